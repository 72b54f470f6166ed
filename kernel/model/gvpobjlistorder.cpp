/*
 * Exchanges or moves shapes in the bottom-first order while keeping each shape's back links and
 * order number in step with its place. The moving pair splits the work: the Nbc variant only
 * reorders, the other adds hints and the changed mark.
 */
#include "kernel/model/gvpobjlist.h"

#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/shape/gvdrawshape.h"

CGVDrawShape* GVPObjList::NbcReplaceObject(CGVDrawShape* shape, unsigned long pos)
{
    if (!shape || pos >= m_aList.Count())
        return nullptr;
    CGVDrawShape* old = GetObj(pos);
    // The old shape loses its links before the new one gets its own; from here on the returned
    // pointer is the caller's to keep or delete.
    old->SetInserted(0);
    old->SetObjList(nullptr);
    old->SetPage(nullptr);
    m_aList.Replace(shape, pos);
    shape->m_nOrdNum = quint32(pos);
    shape->SetObjList(this);
    shape->SetPage(m_pPage);
    shape->SetInserted(1);
    return old;
}

CGVDrawShape* GVPObjList::ReplaceObject(CGVDrawShape* shape, unsigned long pos)
{
    // The qualified name calls this class's version even when a derived list overrides it.
    return GVPObjList::NbcReplaceObject(shape, pos);
}

CGVDrawShape* GVPObjList::NbcSetObjectOrdNum(unsigned long from, unsigned long to)
{
    const unsigned long n = m_aList.Count();
    if (from >= n || to >= n)
        return nullptr;
    auto* shape = GetObj(from);
    if (from == to)
        return shape;
    // The target counts in the list after removal: moving 0 to 2 in A B C D gives B C A D.
    m_aList.Remove(from);
    m_aList.Insert(shape, to);
    shape->m_nOrdNum = quint32(to);
    // Only the moved shape is renumbered here; its neighbours' numbers are stale until
    // recalculated.
    m_bObjOrdNumsDirty = 1;
    return shape;
}

CGVDrawShape* GVPObjList::SetObjectOrdNum(unsigned long from, unsigned long to)
{
    const unsigned long n = m_aList.Count();
    if (from >= n || to >= n)
        return nullptr;
    // An unmoved shape causes no hints and leaves the model's changed mark alone.
    if (from == to)
        return GetObj(from);
    CGVDrawShape* shape = GetObj(from);
    const bool tell = m_pModel && shape->GetPage();
    // Sent once with the shape at its old place and again after the move.
    if (tell)
        m_pModel->Broadcast(CGVHint(*shape));
    NbcSetObjectOrdNum(from, to);
    if (tell)
        m_pModel->Broadcast(CGVHint(*shape));
    if (m_pModel)
        m_pModel->SetChanged(1);
    return shape;
}
