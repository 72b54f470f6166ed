/*
 * Edits and searches a plain vector of item pointers, leaving reference counts and ownership to
 * the caller.
 */
#include "kernel/items/gvpropertyitemset.h"

CGVPropertyItemSet::CGVPropertyItemSet() = default;

int CGVPropertyItemSet::AddTail(GVPPoolItem* item)
{
    m_aItems.push_back(item);
    return GetCount() - 1;
}

void CGVPropertyItemSet::AddHead(GVPPoolItem* item)
{
    m_aItems.insert(m_aItems.begin(), item);
}

void CGVPropertyItemSet::AddTail(const CGVPropertyItemSet& list)
{
    // The copy lets a set be appended to itself; inserting a vector's own range into it is
    // undefined behaviour.
    const std::vector<GVPPoolItem*> items = list.m_aItems;
    m_aItems.insert(m_aItems.end(), items.begin(), items.end());
}

void CGVPropertyItemSet::AddHead(const CGVPropertyItemSet& list)
{
    const std::vector<GVPPoolItem*> items = list.m_aItems;
    m_aItems.insert(m_aItems.begin(), items.begin(), items.end());
}

GVPPoolItem* CGVPropertyItemSet::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    GVPPoolItem* item = m_aItems[size_t(index)];
    // Later items move down one index, so indexes kept elsewhere go stale.
    m_aItems.erase(m_aItems.begin() + index);
    return item;
}

int CGVPropertyItemSet::IndexOf(const GVPPoolItem* item) const
{
    for (int i = 0, n = GetCount(); i < n; ++i)
        if (m_aItems[size_t(i)] == item)
            return i;
    return -1;
}
