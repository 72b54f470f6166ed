/*
 * Records which copy belongs to which original, then rewires the copied connectors. The pairs must
 * be complete before CopyConnections runs, because it looks up each connected shape among the
 * originals and takes the copy at the same index as the new target.
 */
#include "kernel/view/yplclonelist.h"

#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvlinkshape.h"

YPLCloneList::YPLCloneList()
    : m_aOriginalList(1024, 16, 16)
    , m_aCloneList(1024, 16, 16)
{
}

YPLCloneList::~YPLCloneList() = default;

void YPLCloneList::AddPair(const CGVDrawShape* original, CGVDrawShape* clone)
{
    // The container takes non-const pointers; GetOriginal gives the const back to callers.
    m_aOriginalList.Insert(const_cast<CGVDrawShape*>(original), m_aOriginalList.Count());
    m_aCloneList.Insert(clone, m_aCloneList.Count());
    const GVPObjList* originals = original ? original->GetSubList() : nullptr;
    const GVPObjList* clones = clone ? clone->GetSubList() : nullptr;
    // Members are matched by index alone, so groups of unequal size stay paired only as wholes.
    if (!originals || !clones || !originals->count() || originals->count() != clones->count())
        return;
    for (unsigned long i = 0; i < originals->count(); ++i)
        AddPair(originals->GetObj(i), clones->GetObj(i));
}

const CGVDrawShape* YPLCloneList::GetOriginal(unsigned long index) const
{
    return static_cast<const CGVDrawShape*>(m_aOriginalList.GetObject(index));
}

CGVDrawShape* YPLCloneList::GetClone(unsigned long index) const
{
    return static_cast<CGVDrawShape*>(m_aCloneList.GetObject(index));
}

void YPLCloneList::CopyConnections() const
{
    for (unsigned long i = 0; i < Count(); ++i) {
        const auto* original = dynamic_cast<const CGVLinkShape*>(GetOriginal(i));
        auto* clone = dynamic_cast<CGVLinkShape*>(GetClone(i));
        // Most shapes are not connectors; both sides must be one before their ends can be
        // compared.
        if (!original || !clone)
            continue;
        for (int end : { 1, 0 }) {
            CGVDrawShape* node = original->GetConnectedNode(end);
            if (!node)
                continue;
            const unsigned long k = m_aOriginalList.GetPos(node);
            if (k == YPL_NO_POSITION)
                continue;
            CGVDrawShape* target = GetClone(k);
            // An end that already sits on the right copy is not connected again.
            if (clone->GetConnectedNode(end) != target)
                clone->ConnectToNode(end, target);
        }
    }
}
