#include "kernel/model/gvpage.h"

#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvphithelper.h"

CGVPage::CGVPage(CGVDataModel* model, int masterPage)
    : GVPObjList(model, this)
    , m_bMaster(masterPage ? 1 : 0)
{
    m_nListKind = masterPage ? 17 : 16;
    m_pHitHelper = new CGVPHitHelper;
    m_pHitHelper->CreatePage(GVPRect(0, 0, 10, 10), this);
}

void CGVPage::DoAddTree(CGVDrawShape* shape)
{
    if (!shape)
        return;
    if (m_pHitHelper) {
        // Entering twice would leave entries under an outdated rectangle.
        if (shape->m_bInHitTree)
            m_pHitHelper->removeLeaf(shape);
        m_pHitHelper->insertLeaf(shape);
    }
    shape->m_bInHitTree = 1;
}

void CGVPage::DoDelTree(CGVDrawShape* shape)
{
    if (!shape)
        return;
    if (m_pHitHelper)
        m_pHitHelper->removeLeaf(shape);
    shape->m_bInHitTree = 0;
}

void CGVPage::NbcInsertObject(CGVDrawShape* shape, unsigned long pos, const GVXInsertReason* reason)
{
    GVPObjList::NbcInsertObject(shape, pos, reason);
    DoAddTree(shape);
}

CGVDrawShape* CGVPage::NbcRemoveObject(unsigned long pos)
{
    CGVDrawShape* shape = GVPObjList::NbcRemoveObject(pos);
    DoDelTree(shape);
    return shape;
}
