#pragma once

#include "kernel/items/gvppoolitem.h"

#include <cstdarg>

class CGVItemPool;
class QDataStream;

// Item states of GetItemState and PutExtended.
enum : unsigned short {
    GV_ITEM_UNKNOWN = 0,
    GV_ITEM_DISABLED = 1,
    GV_ITEM_DONTCARE = 16,
    GV_ITEM_DEFAULT = 32,
    GV_ITEM_SET = 48
};

// The reserved entry value of a don't-care entry.
#define GV_INVALID_POOL_ITEM reinterpret_cast<const GVPPoolItem*>(~quintptr(0))

// Number of values before the terminating 0, and number of which-ids covered.
unsigned short Count_Impl(const unsigned short* list);
unsigned short Capacity_Impl(const unsigned short* list);

// Collects first, last, next and the following arguments up to a 0 into a new
// list; returns the number of which-ids it covers.
unsigned short InitializeRanges_Impl(unsigned short*& out, va_list args, unsigned short first,
                                     unsigned short last, unsigned short next);

// At most one item per which-id of its ranges, held in the set's pool. An
// entry is empty (the default applies), don't care, disabled or an item.
class GVPXItemSet
{
public:
    explicit GVPXItemSet(CGVItemPool& pool);
    GVPXItemSet(CGVItemPool& pool, unsigned short first, unsigned short last);
    GVPXItemSet(CGVItemPool& pool, const unsigned short* list);
    GVPXItemSet(CGVItemPool& pool, int first, int last, int next, ...);
    // Every which-id of the pool chain.
    GVPXItemSet(CGVItemPool& pool, int);
    GVPXItemSet(const GVPXItemSet& other);
    GVPXItemSet& operator=(const GVPXItemSet&) = delete;

    virtual void Changed(const GVPPoolItem& old, const GVPPoolItem& now);
    virtual ~GVPXItemSet();
    virtual GVPXItemSet* Clone(int withItems = 1, CGVItemPool* pool = nullptr) const;
    virtual void DisableItem(unsigned short which);
    virtual void InvalidateItem(unsigned short which);
    virtual unsigned short ClearItem(unsigned short which = 0);
    virtual void ClearInvalidItems(int hardDefault = 0);
    virtual const GVPPoolItem* Put(const GVPPoolItem& item, unsigned short which);
    virtual int Put(const GVPXItemSet& set, int invalidAsDefault = 1);
    virtual int Set(const GVPXItemSet& set, int deep = 1);
    virtual void Intersect(const GVPXItemSet& set);
    virtual void MergeValues(const GVPXItemSet& set, int ignoreDefaults = 0);
    virtual void Differentiate(const GVPXItemSet& set);
    virtual void MergeValue(const GVPPoolItem& item, int ignoreDefaults = 0);
    virtual QDataStream& Load(QDataStream& stream, int direct = 0, const CGVItemPool* refPool = nullptr);
    virtual QDataStream& Store(QDataStream& stream, int direct = 0) const;
    virtual bool operator==(const GVPXItemSet& other) const;
    bool operator!=(const GVPXItemSet& other) const { return !(*this == other); }

    const GVPPoolItem* Put(const GVPPoolItem& item);
    int PutDirect(const GVPPoolItem& item);
    void PutExtended(const GVPXItemSet& set, unsigned short dontCareAs, unsigned short defaultAs);
    unsigned short GetItemState(unsigned short which, int searchParents = 1,
                                const GVPPoolItem** item = nullptr) const;
    // The item in effect: own, a parent's, else the pool default.
    const GVPPoolItem& Get(unsigned short which, int searchParents = 1) const;
    const GVPPoolItem* GetItem(unsigned short whichOrSlot, int searchParents = 1, GVPItemType type = nullptr) const;
    unsigned short TotalCount() const { return Capacity_Impl(m_pWhichRanges); }
    unsigned short Count() const { return m_nCount; }
    unsigned short GetWhichByPos(unsigned short pos) const;
    void SetRanges(const unsigned short* list);
    void MergeRange(unsigned short first, unsigned short last);
    void InvalidateAllItems();

    // Calls f with each item the set holds itself (neither don't care nor
    // disabled) in which-id order. False, calling nothing, when the ranges
    // are not ascending and apart.
    template <typename F>
    bool ForEachOwnItem(F f) const
    {
        int last = 0;
        for (const unsigned short* p = m_pWhichRanges; p && *p; p += 2) {
            if (p[0] <= last || p[1] < p[0])
                return false;
            last = p[1];
        }
        for (unsigned short i = 0, n = TotalCount(); i < n; ++i) {
            const GVPPoolItem* entry = m_ppItems[i];
            if (entry && entry != GV_INVALID_POOL_ITEM && !entry->IsA(&CGVXVoidItem::CreateType))
                f(*entry);
        }
        return true;
    }

    CGVItemPool* GetPool() const { return m_pPool; }
    const GVPXItemSet* GetParent() const { return m_pParent; }
    void SetParent(const GVPXItemSet* parent) { m_pParent = parent; }
    const unsigned short* GetRanges() const { return m_pWhichRanges; }

protected:
    void InitRanges_Impl(unsigned short first, unsigned short last);
    void InitRanges_Impl(const unsigned short* list);
    void InitRanges_Impl(va_list args, unsigned short first, unsigned short last, unsigned short next);

private:
    friend class GVPXItemIter;
    friend class CGVWhichIter;
    friend void MergeItem_Impl(CGVItemPool*, unsigned short&, const GVPPoolItem**, const GVPPoolItem*, int);

    // Index of which's entry, or -1 when the ranges do not hold it.
    int IndexOf(unsigned short which) const;
    bool SameRanges(const GVPXItemSet& other) const;
    // The item in effect for which once the own entry gives none.
    const GVPPoolItem& InheritedOrDefault(unsigned short which) const;
    void ReleaseItem(const GVPPoolItem* item);
    void ClearEntry(unsigned short which, const GVPPoolItem*& entry);
    void ClearByOther_Impl(const GVPXItemSet& set, bool inSet);
    void FreeRanges();

    CGVItemPool* m_pPool;
    const GVPXItemSet* m_pParent = nullptr;
    const GVPPoolItem** m_ppItems = nullptr;
    unsigned short* m_pWhichRanges = nullptr;
    unsigned short m_nCount = 0;
};

// Merges one source entry into one target entry, keeping the target's count.
void MergeItem_Impl(CGVItemPool* pool, unsigned short& count, const GVPPoolItem** entry,
                    const GVPPoolItem* source, int ignoreDefaults);

// Walks the present entries of a set (items and don't-care entries).
class GVPXItemIter
{
public:
    explicit GVPXItemIter(const GVPXItemSet& set);
    const GVPPoolItem* FirstItem();
    const GVPPoolItem* NextItem();
    const GVPPoolItem* PrevItem();
    const GVPPoolItem* GetCurItem() const;
    bool IsAtEnd() const { return m_nCurrent == m_nEnd; }
    unsigned short GetCurPos() const { return m_nCurrent; }
    unsigned short GetFirstPos() const { return m_nStart; }
    unsigned short GetLastPos() const { return m_nEnd; }

private:
    const GVPXItemSet& m_rSet;
    unsigned short m_nStart;
    unsigned short m_nEnd;
    unsigned short m_nCurrent;
};

// Walks the which-ids of a set's ranges within [lower, upper].
class CGVWhichIter
{
public:
    CGVWhichIter(const GVPXItemSet& set, unsigned short lower = 0, unsigned short upper = 65535);
    unsigned short FirstWhich();
    unsigned short NextWhich();
    unsigned short PrevWhich();
    unsigned short LastWhich();

private:
    bool InBounds(unsigned short which) const { return which >= m_nLower && which <= m_nUpper; }

    const unsigned short* m_pRanges;
    const unsigned short* m_pStart;
    unsigned short m_nOfs;
    unsigned short m_nLower;
    unsigned short m_nUpper;
};
