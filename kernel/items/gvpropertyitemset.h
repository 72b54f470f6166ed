#pragma once

#include <cstddef>
#include <vector>

class GVPPoolItem;

// Ordered list of item pointers. It never deletes what it holds.
class CGVPropertyItemSet
{
public:
    CGVPropertyItemSet();

    int GetCount() const { return int(m_aItems.size()); }
    bool isEmpty() const { return m_aItems.empty(); }
    // Appends and returns the new item's index.
    int AddTail(GVPPoolItem* item);
    void AddHead(GVPPoolItem* item);
    void AddTail(const CGVPropertyItemSet& list);
    void AddHead(const CGVPropertyItemSet& list);
    // Removes (does not delete) and returns the item; null when out of range.
    GVPPoolItem* RemoveAt(int index);
    GVPPoolItem* RemoveHead() { return RemoveAt(0); }
    GVPPoolItem* RemoveTail() { return RemoveAt(GetCount() - 1); }
    void RemoveAll() { m_aItems.clear(); }
    GVPPoolItem* GetObject(int index) const
    {
        return index >= 0 && index < GetCount() ? m_aItems[size_t(index)] : nullptr;
    }
    GVPPoolItem* GetHead() const { return GetObject(0); }
    GVPPoolItem* GetTail() const { return GetObject(GetCount() - 1); }
    // Index of the item (pointer identity), -1 when absent.
    int IndexOf(const GVPPoolItem* item) const;
    // Takes out, in one pass, the items for which drop returns true, and
    // hands each to it; the others keep their order.
    template <typename Drop>
    void RemoveIf(Drop drop)
    {
        size_t kept = 0;
        for (GVPPoolItem* item : m_aItems)
            if (!drop(item))
                m_aItems[kept++] = item;
        m_aItems.resize(kept);
    }

private:
    std::vector<GVPPoolItem*> m_aItems;
};
