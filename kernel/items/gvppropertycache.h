#pragma once

#include "kernel/items/gvpropertyitemset.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QVector>

#include <vector>

class GVPPoolItem;
class QDataStream;

// Process-wide interning cache: one item per distinct (property id, value).
// Shapes keep the cached item, so equal settings of many shapes share it.
class CGVPPropertyExtCache
{
public:
    CGVPPropertyExtCache();
    virtual ~CGVPPropertyExtCache();

    // The cached item equal to item, else a clone of it appended to the cache.
    // Reference counts are left alone; the caller keeps its own item.
    GVPPoolItem* FindOrAdd(GVPPoolItem* item);
    GVPPoolItem* FindOrAddNew(GVPPoolItem* item, int& index);
    GVPPoolItem* FindPropertyNew(const long& index);
    int FindExist(const int& id, const int& kind);
    // Deletes the items only the cache still holds. Interned indexes move,
    // so it runs only between documents (see CGVPPropertyCache).
    void ClearAll();
    void DestroyInstance();
    bool Serialize(QDataStream& stream, const int& store);

    int GetCount() const { return m_aItems.GetCount(); }

    quint32 m_bDirty;
    quint32 m_bSearch;
    CGVPropertyItemSet m_aItems;

    static CGVPPropertyExtCache* m_psPropertyCache;

private:
    // Value index over m_aItems, so interning does not compare with every
    // cached item. Rebuilt whenever the list changed behind its back.
    void IndexItems();
    void IndexItem(int index);
    int FindIndexed(GVPPoolItem* item);
    void InsertSlot(uint hash, int index);
    void ResizeSlots(size_t minEntries);

    // Open addressing, one word per entry: the value hash above, the item
    // index + 1 below; 0 marks a free slot. At most half full.
    std::vector<quint64> m_aSlots;
    int m_nSlotBits = 0;
    int m_nHashed = 0;
    QVector<int> m_aOthers;
    int m_nIndexed = -1;
};

// The property table of a page file: filled and emptied within one write or read.
class CGVPPropertyCache
{
public:
    CGVPPropertyCache();
    virtual ~CGVPPropertyCache();

    long FindAndAdd(GVPPoolItem* item);
    GVPPoolItem* FindProperty(const long& index);
    void ClearAll();
    void DestroyInstance();
    void ClearAndClean();
    // Writing returns false when some value could not be stored in full;
    // reading returns false for a corrupt or short table, which is then left empty.
    bool Serialize(QDataStream& stream, int store);
    // The interned item for the record index of a shape record, or null for
    // an index that names no record.
    GVPPoolItem* ResolveIndex(int index);

    int GetCount() const { return m_aRecords.GetCount(); }

    quint32 m_bDeferDelete;
    CGVPropertyItemSet m_aRecords;
    QList<int> m_lstIndexMap;
    CGVPropertyItemSet m_aParked;

    static CGVPPropertyCache* m_psPropertyCache;

private:
    // Position of each record by address, so writing a page is linear.
    QHash<const GVPPoolItem*, int> m_hashRecords;
};

extern CGVPPropertyCache gfxCache;
extern CGVPPropertyExtCache gfxExtCache;
