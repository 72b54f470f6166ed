#include "kernel/items/gvpropertyitemset.h"

CGVPropertyItemSet::CGVPropertyItemSet()
    : m_aItems(1024, 64, 64)
{
}

int CGVPropertyItemSet::AddTail(GVPPoolItem* item)
{
    m_aItems.Insert(item, m_aItems.Count());
    return GetCount() - 1;
}

void CGVPropertyItemSet::AddHead(GVPPoolItem* item)
{
    m_aItems.Insert(item, 0UL);
}

void CGVPropertyItemSet::AddTail(const CGVPropertyItemSet& list)
{
    for (int i = 0, n = list.GetCount(); i < n; ++i)
        AddTail(list.GetObject(i));
}

void CGVPropertyItemSet::AddHead(const CGVPropertyItemSet& list)
{
    for (int i = list.GetCount() - 1; i >= 0; --i)
        AddHead(list.GetObject(i));
}

GVPPoolItem* CGVPropertyItemSet::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return static_cast<GVPPoolItem*>(m_aItems.Remove(static_cast<unsigned long>(index)));
}

GVPPoolItem* CGVPropertyItemSet::GetObject(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return static_cast<GVPPoolItem*>(m_aItems.GetObject(static_cast<unsigned long>(index)));
}

int CGVPropertyItemSet::IndexOf(const GVPPoolItem* item) const
{
    for (int i = 0, n = GetCount(); i < n; ++i)
        if (GetObject(i) == item)
            return i;
    return -1;
}
