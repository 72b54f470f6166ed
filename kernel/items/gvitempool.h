#pragma once

#include "kernel/items/gvppoolitem.h"

#include <QtCore/QString>

#include <vector>

class CGVBroadcaster;
class GVPPoolItemArray_Impl;
struct GVItemPool_Impl;

// One entry per which-id of a pool's range. Flag 1: shareable, Put hands out
// an existing equal item; flag 2: never pooled, Put hands out an unkept copy.
struct GVPXItemInfo
{
    quint16 _nSID = 0;
    quint16 _nFlags = 0;
};

constexpr quint16 GV_ITEMFLAG_SHAREABLE = 1;
constexpr quint16 GV_ITEMFLAG_NOTPOOLED = 2;

// Which-ids 5000 and above are slot ids; items of 4000-4999 stay pooled at
// count 0 until Cleanup.
constexpr quint16 GV_FIRST_SLOT_ID = 5000;
constexpr quint16 GV_FIRST_KEPT_WHICH = 4000;

// Keeps the attribute items that item sets refer to, shared and counted by
// which-id, and a default item per which-id. Pools chain: a which-id outside
// this pool's range goes to the secondary pool.
class CGVItemPool
{
public:
    CGVItemPool(const QString& name, unsigned short first, unsigned short last, const GVPXItemInfo* infos,
                GVPPoolItem** staticDefaults = nullptr, int loadRefCounts = 1);
    CGVItemPool(const CGVItemPool& other, int cloneDefaults);
    CGVItemPool& operator=(const CGVItemPool&) = delete;
    virtual ~CGVItemPool();

    virtual GVPMapUnit GetMetric(unsigned short which) const;
    virtual int GetPresentation(const GVPPoolItem& item, GVPXItemPresentation kind, GVPMapUnit unit,
                                QString& text, const int* intl) const;
    virtual CGVItemPool* Clone() const;
    // The pool's copy of the item under which (0: its own which-id), counted.
    virtual const GVPPoolItem& Put(const GVPPoolItem& item, unsigned short which = 0);
    // Releases one reference to a copy handed out by Put.
    virtual void Remove(const GVPPoolItem& item);
    // The pool default of the covering pool when set, else its static default;
    // null for a which-id no pool of the chain covers.
    virtual const GVPPoolItem* GetDefaultItem(unsigned short which) const;
    virtual bool Load(QDataStream& stream);
    virtual QDataStream& Store(QDataStream& stream) const;

    const QString& GetName() const { return m_strName; }
    GVPPoolItem** GetStaticDefaults() const { return m_ppStaticDefaults; }
    unsigned short GetFirstWhich() const { return m_nStart; }
    unsigned short GetLastWhich() const { return m_nEnd; }
    CGVItemPool* GetSecondaryPool() const { return m_pSecondary; }
    CGVItemPool* GetMasterPool() const { return m_pMaster; }
    // The which-id pairs of the whole chain, 0-terminated; null before FreezeIdRanges.
    const unsigned short* GetFrozenIdRanges() const { return m_pFrozenIdRanges; }

    void SetSecondaryPool(CGVItemPool* secondary);
    void FreezeIdRanges();
    void FillItemIdRanges_Impl(unsigned short*& list) const;
    void SetDefaults(GVPPoolItem** defaults);
    void ReleaseDefaults(int deleteThem);
    static void ReleaseDefaults(GVPPoolItem** defaults, unsigned short n, int deleteThem);
    static GVPPoolItem** GetDefItems(GVPPoolItem** defaults);
    void SetDefaultMetric(GVPMapUnit unit);
    void SetFileFormatVersion(unsigned short version);
    unsigned short GetFileFormatVersion() const { return m_nFileFormatVersion; }
    void SetPoolDefaultItem(const GVPPoolItem& item);
    void ResetPoolDefaultItem(unsigned short which);
    const GVPPoolItem* GetPoolDefaultItem(unsigned short which) const;
    bool IsItemFlag(unsigned short which, unsigned short flag) const;
    unsigned short GetItemCount(unsigned short which) const;
    // Index 65534 gives the static default.
    const GVPPoolItem* GetItem(unsigned short which, unsigned short index) const;
    unsigned short GetWhich(unsigned short id, int searchSecondaries = 1) const;
    unsigned short GetTrueWhich(unsigned short id, int searchSecondaries = 1) const;
    unsigned short GetSlotId(unsigned short which, int searchSecondaries = 1) const;
    unsigned short GetTrueSlotId(unsigned short which, int searchSecondaries = 1) const;
    unsigned short GetNewWhich(unsigned short which) const { return which; }
    bool IsInRange(unsigned short which) const { return which >= m_nStart && which <= m_nEnd; }
    bool IsInVersionsRange(unsigned short which) const;
    bool IsInStoringRange(unsigned short which) const;
    bool IsCurrentVersionLoading() const;

    // Item records of item-set streams.
    unsigned short GetSurrogate(const GVPPoolItem* item) const;
    int StoreSurrogate(QDataStream& stream, const GVPPoolItem* item) const;
    const GVPPoolItem* LoadSurrogate(QDataStream& stream, unsigned short& which, unsigned short slotId,
                                     const CGVItemPool* refPool);
    int StoreItem(QDataStream& stream, const GVPPoolItem& item, int direct) const;
    const GVPPoolItem* LoadItem(QDataStream& stream, int direct, const CGVItemPool* refPool);

    void LoadCompleted();
    void Cleanup();
    void Delete();
    CGVBroadcaster& BC();

    // The pool of the chain whose range holds which, or null.
    CGVItemPool* FindPool(unsigned short which) const;

protected:
    const GVPXItemInfo* m_pItemInfos;

private:
    GVPPoolItemArray_Impl*& ArrayOf(unsigned short which) const;
    unsigned short CountOf() const { return static_cast<unsigned short>(m_nEnd - m_nStart + 1); }
    const GVPPoolItem* ResolveSurrogate(quint16 s, unsigned short& which, unsigned short slotId,
                                        const CGVItemPool* refPool);
    const GVPPoolItem& PutUnkept(const GVPPoolItem& item, unsigned short which);
    bool IsOwnStaticDefault(const GVPPoolItem& item) const;
    void DeleteZeroCountItems(bool setItemsOnly);

    QString m_strName;
    unsigned short m_nStart;
    unsigned short m_nEnd;
    unsigned short m_nFileFormatVersion;
    GVItemPool_Impl* m_pImp;
    GVPPoolItem** m_ppStaticDefaults;
    GVPPoolItem** m_ppPoolDefaults;
    CGVItemPool* m_pSecondary;
    CGVItemPool* m_pMaster;
    unsigned short* m_pFrozenIdRanges;
    int m_bLoadRefCounts;
    // A cloned pool owns the copies of the static defaults it made.
    bool m_bOwnsStaticDefaults = false;
    GVPXItemInfo* m_pOwnedItemInfos = nullptr;
};

// Drops the top byte of a colour.
inline unsigned int RGB_Color(unsigned int c)
{
    return c & 0xFFFFFF;
}

// Version maps of a pool; no pool of the system holds any.
class gvxPoolVersionArr_Impl
{
public:
    ~gvxPoolVersionArr_Impl();
    void DeleteAndDestroy(unsigned short start, unsigned short n);
    std::vector<unsigned short*> m_aMaps;
};
