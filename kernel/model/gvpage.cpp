#include "kernel/model/gvpage.h"

#include "kernel/shape/gvdrawshape.h"

CGVPage::CGVPage(CGVDataModel* model, int masterPage)
    : GVPObjList(model, this)
    , m_bMaster(masterPage ? 1 : 0)
{
    m_nListKind = masterPage ? 17 : 16;
}

void CGVPage::DoAddTree(CGVDrawShape* shape)
{
    if (shape)
        shape->m_bInHitTree = 1;
}

void CGVPage::DoDelTree(CGVDrawShape* shape)
{
    if (shape)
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
