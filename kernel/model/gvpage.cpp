#include "kernel/model/gvpage.h"

#include "kernel/model/gvdatamodel.h"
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

quint16 CGVPage::GetPageNum() const
{
    if (!m_bInserted)
        return 0;
    if (m_pModel && m_pModel->IsPageNumsDirty(m_bMaster))
        m_pModel->RecalcPageNums(m_bMaster);
    return m_nPageNum;
}

void CGVPage::InsertMasterPage(quint16 pageNum, quint16 pos)
{
    m_aMasters.Insert(new CGVMasterPageDescriptor(pageNum), pos);
    if (m_pModel)
        m_pModel->SetChanged(1);
}

void CGVPage::RemoveMasterPage(quint16 pos)
{
    if (pos >= m_aMasters.GetCount())
        return;
    m_aMasters.Remove(pos);
    if (m_pModel)
        m_pModel->SetChanged(1);
}

void CGVPage::ImpMasterPageInserted(quint16 pageNum)
{
    for (quint16 i = 0; i < m_aMasters.GetCount(); ++i)
        if (m_aMasters[i].m_nPgNum >= pageNum)
            ++m_aMasters[i].m_nPgNum;
}

void CGVPage::ImpMasterPageRemoved(quint16 pageNum)
{
    for (int i = m_aMasters.GetCount() - 1; i >= 0; --i) {
        const quint16 n = m_aMasters[quint16(i)].m_nPgNum;
        if (n == pageNum)
            RemoveMasterPage(quint16(i));
        else if (n > pageNum)
            --m_aMasters[quint16(i)].m_nPgNum;
    }
}

void CGVPage::ImpMasterPageMoved(quint16 from, quint16 to)
{
    for (quint16 i = 0; i < m_aMasters.GetCount(); ++i) {
        quint16& n = m_aMasters[i].m_nPgNum;
        if (n == from) {
            n = to;
            continue;
        }
        if (n > from)
            --n;
        if (n >= to)
            ++n;
    }
}
