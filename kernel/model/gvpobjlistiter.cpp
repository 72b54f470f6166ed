/*
 * Flattens a shape list into a private array when the iterator is made, then steps an index
 * through that array in either direction. Groups are descended into by recursion, so shapes at any
 * depth end up in one sequence.
 */
#include "kernel/model/gvpobjlistiter.h"

#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"

GVPObjListIter::GVPObjListIter(const GVPObjList& list, GVXIterMode mode, int backwards)
    : m_aShapes(1024, 64, 64)
    , m_bReverse(backwards ? 1 : 0)
{
    Collect(list, mode);
    Reset();
}

GVPObjListIter::GVPObjListIter(const CGVDrawShape& shape, GVXIterMode mode, int backwards)
    : m_aShapes(1024, 64, 64)
    , m_bReverse(backwards ? 1 : 0)
{
    // Without a sub-list nothing is collected and the walk is empty at once.
    if (const GVPObjList* sub = shape.GetSubList())
        Collect(*sub, mode);
    Reset();
}

void GVPObjListIter::Collect(const GVPObjList& list, GVXIterMode mode)
{
    for (unsigned long i = 0; i < list.count(); ++i) {
        CGVDrawShape* shape = list.GetObj(i);
        const GVPObjList* sub = mode == GVX_IM_FLAT ? nullptr : shape->GetSubList();
        // A group goes in ahead of its members, so a reverse walk meets the members first. Without
        // groups, an empty group adds nothing.
        if (!sub || mode == GVX_IM_DEEPWITHGROUPS)
            m_aShapes.Insert(shape, 0xFFFFFFFFul);
        if (sub)
            Collect(*sub, mode);
    }
}

void GVPObjListIter::Reset()
{
    // Reverse starts one past the last entry because Next decrements before reading: three shapes
    // come out as 2, 1, 0.
    m_nIndex = m_bReverse ? qint32(m_aShapes.Count()) : 0;
}

bool GVPObjListIter::IsMore() const
{
    return m_bReverse ? m_nIndex > 0 : quint32(m_nIndex) < m_aShapes.Count();
}

CGVDrawShape* GVPObjListIter::Next()
{
    if (m_bReverse)
        return m_nIndex > 0 ? static_cast<CGVDrawShape*>(m_aShapes.GetObject(quint32(--m_nIndex))) : nullptr;
    return static_cast<CGVDrawShape*>(m_aShapes.GetObject(quint32(m_nIndex++)));
}
