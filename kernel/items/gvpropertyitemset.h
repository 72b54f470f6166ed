#pragma once

#include "kernel/geometry/yplcontainer.h"

class GVPPoolItem;

// Ordered list of item pointers. It never deletes what it holds.
class CGVPropertyItemSet
{
public:
    CGVPropertyItemSet();

    int GetCount() const { return int(m_aItems.Count()); }
    bool isEmpty() const { return m_aItems.Count() == 0; }
    // Appends and returns the new item's index.
    int AddTail(GVPPoolItem* item);
    void AddHead(GVPPoolItem* item);
    void AddTail(const CGVPropertyItemSet& list);
    void AddHead(const CGVPropertyItemSet& list);
    // Removes (does not delete) and returns the item; null when out of range.
    GVPPoolItem* RemoveAt(int index);
    GVPPoolItem* RemoveHead() { return RemoveAt(0); }
    GVPPoolItem* RemoveTail() { return RemoveAt(GetCount() - 1); }
    void RemoveAll() { m_aItems.Clear(); }
    GVPPoolItem* GetObject(int index) const;
    GVPPoolItem* GetHead() const { return GetObject(0); }
    GVPPoolItem* GetTail() const { return GetObject(GetCount() - 1); }
    // Index of the item (pointer identity), -1 when absent.
    int IndexOf(const GVPPoolItem* item) const;

private:
    YPLContainer m_aItems;
};
