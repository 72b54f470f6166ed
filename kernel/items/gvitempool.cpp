/*
 * Stores attribute items by which-id, one slot array per id, and hands out counted references to
 * them. For shareable ids Put looks for an equal pooled item and raises its count, else it files a
 * clone; Remove takes one count back and frees the item or leaves it at zero until Cleanup. Pools
 * form a chain through m_pSecondary, each with its own range of ids, and m_pMaster names the head.
 * Items are streamed as a pool slot or in full, and between Load and LoadCompleted pooled items
 * may carry one extra reference.
 */
#include "kernel/items/gvitempool.h"

#include "kernel/items/gvitemtype.h"
#include "kernel/items/gvsetitem.h"
#include "kernel/model/gvbroadcaster.h"
#include "kernel/model/gvhint.h"
#include "kernel/painter/fxptrarr.h"

#include <QtCore/QDataStream>
#include <QtCore/QHash>

#include <algorithm>

// The items of one which-id; null entries are free slots. Every write goes
// through Set or Append, which keep the slot in each item and index the
// slots by a hash of the items' values, so that sharing an item
// does not compare it with every item of the which-id.
class GVPPoolItemArray_Impl
{
public:
    GVPPoolItemArray_Impl() : m_aItems(0, 5) {}

    quint16 Count() const { return m_aItems.Count(); }
    GVPPoolItem* At(quint16 i) const { return static_cast<GVPPoolItem*>(m_aItems[i]); }
    // The slot number in an item may be stale or belong to another pool, so it counts only if that
    // slot really holds this object. This spares a search through the array.
    int GetPos(const GVPPoolItem* item) const
    {
        const quint16 i = item->m_nPoolSlot;
        return i < Count() && At(i) == item ? i : -1;
    }

    // The old item has to be alive here, as Unindex asks it for its type and hash; callers
    // therefore clear the slot first and delete the item after. For the same reason an item whose
    // key is Hash must not change its value while it is pooled, or its old entry stays in the
    // index.
    void Set(quint16 i, GVPPoolItem* item)
    {
        if (GVPPoolItem* old = At(i))
            Unindex(old, i);
        m_aItems[i] = item;
        if (item)
            Index(item, i);
    }
    bool Append(GVPPoolItem* item)
    {
        const quint16 i = Count();
        // Indexed only once it is in the array: a refused item must leave no entry behind.
        if (!m_aItems.Insert(item, i))
            return false;
        Index(item, i);
        return true;
    }

    // The first slot, in slot order, whose item equals item, or -1.
    int FindEqual(const GVPPoolItem& item) const
    {
        uint hash = 0;
        const GVPPoolKey key = item.PoolKey(hash);
        // The indexes answer only while every item is of item's own class
        // and indexed: only then is the same operator== asked throughout.
        const bool indexed = key != GVPPoolKey::None && m_nUnkeyed == 0
            && (m_hashTypes.isEmpty() || (m_hashTypes.size() == 1 && m_hashTypes.contains(quintptr(item.Type()))));
        if (!indexed) {
            for (quint16 i = 0; i < Count(); ++i)
                if (GVPPoolItem* entry = At(i))
                    if (*entry == item)
                        return i;
            return -1;
        }
        if (key == GVPPoolKey::Unequal)
            return -1;
        // Several items may share a hash and they come in no slot order, so the lowest slot that
        // matches is kept: with equals in slots 7 and 3 the answer is 3, as the plain scan would
        // give. Slots above the best so far are not compared.
        int found = -1;
        for (auto it = m_hashValues.constFind(hash); it != m_hashValues.constEnd() && it.key() == hash; ++it)
            if ((found < 0 || it.value() < found) && *At(it.value()) == item)
                found = it.value();
        return found;
    }

    // The first null slot at or after the first that can be free, or -1.
    int FirstFree()
    {
        // nFirstFree is just a lower bound, so it is moved past filled slots before use; at
        // Count() there is no gap and the caller appends.
        while (nFirstFree < Count() && At(nFirstFree))
            ++nFirstFree;
        return nFirstFree < Count() ? nFirstFree : -1;
    }

    // No slot below it is free.
    quint16 nFirstFree = 0;

private:
    void Index(GVPPoolItem* item, quint16 i)
    {
        item->m_nPoolSlot = i;
        ++m_hashTypes[quintptr(item->Type())];
        uint hash = 0;
        switch (item->PoolKey(hash)) {
        case GVPPoolKey::None: ++m_nUnkeyed; break;
        case GVPPoolKey::Hash: m_hashValues.insert(hash, i); break;
        case GVPPoolKey::Unequal: break;
        }
    }
    void Unindex(GVPPoolItem* item, quint16 i)
    {
        const auto type = m_hashTypes.find(quintptr(item->Type()));
        // Dropped at zero, since FindEqual reads the size of this table as the number of classes
        // present.
        if (type != m_hashTypes.end() && --type.value() == 0)
            m_hashTypes.erase(type);
        uint hash = 0;
        switch (item->PoolKey(hash)) {
        case GVPPoolKey::None: --m_nUnkeyed; break;
        case GVPPoolKey::Hash: m_hashValues.remove(hash, i); break;
        case GVPPoolKey::Unequal: break;
        }
        // Set also comes here when it replaces one item by another; a bound that is too low merely
        // costs FirstFree a step.
        if (i < nFirstFree)
            nFirstFree = i;
    }

    FXPtrarr m_aItems;
    QHash<quintptr, int> m_hashTypes;
    QMultiHash<uint, int> m_hashValues;
    int m_nUnkeyed = 0;
};

struct GVItemPool_Impl
{
    CGVBroadcaster aBC;
    std::vector<GVPPoolItemArray_Impl*> aArrays;
    qint16 nVersion = 0;
    // The version found by Load; while it differs from nVersion, LoadItem maps which-ids through
    // GetNewWhich.
    qint16 nLoadingVersion = 0;
    // The count a newly filed item starts with: 1, or 2 between Load and LoadCompleted.
    quint16 nInitRefCount = 1;
    quint16 nVerStart = 0;
    quint16 nVerEnd = 0;
    quint16 nStoringStart = 0;
    quint16 nStoringEnd = 0;
    qint8 nMajorVer = 0;
    qint8 nMinorVer = 0;
    quint32 eDefMetric = 9;
    qint32 nStoringSetItemPass = 0;
    mutable qint32 bStreaming = 0;
};

namespace {

// Leaves out items at zero and defaults, which carry GV_DEFAULT_REFCOUNT in place of a count.
bool IsCounted(const GVPPoolItem& item)
{
    return item.m_nRefCount >= 1 && item.m_nRefCount < GV_DEFAULT_REFCOUNT;
}

void MarkDefault(GVPPoolItem* item, short kind)
{
    item->m_nKind = kind;
    item->m_nRefCount = GV_DEFAULT_REFCOUNT;
}

} // namespace

CGVItemPool::CGVItemPool(const QString& name, unsigned short first, unsigned short last, const GVPXItemInfo* infos,
                         GVPPoolItem** staticDefaults, int loadRefCounts)
    : m_pItemInfos(infos)
    , m_strName(name)
    , m_nStart(first)
    , m_nEnd(last)
    , m_nFileFormatVersion(0)
    , m_pImp(new GVItemPool_Impl)
    , m_ppStaticDefaults(nullptr)
    , m_ppPoolDefaults(new GVPPoolItem*[CountOf()]())
    , m_pSecondary(nullptr)
    , m_pMaster(this)
    , m_pFrozenIdRanges(nullptr)
    , m_bLoadRefCounts(loadRefCounts)
{
    // The pool stands alone at first as its own master. It borrows infos and staticDefaults, which
    // have to outlive it, and starts with no arrays: Put makes one at the first item of an id.
    m_pImp->aArrays.assign(CountOf(), nullptr);
    m_pImp->nVerStart = m_pImp->nStoringStart = first;
    m_pImp->nVerEnd = m_pImp->nStoringEnd = last;
    if (staticDefaults)
        SetDefaults(staticDefaults);
}

// Copies the set-up, not the pooled items. Null goes to the delegated constructor so that the
// defaults are not marked there, as the code below either clones them or shares the other pool's
// array; a shared array has to outlive the clone.
CGVItemPool::CGVItemPool(const CGVItemPool& other, int cloneDefaults)
    : CGVItemPool(other.m_strName, other.m_nStart, other.m_nEnd, other.m_pItemInfos, nullptr,
                  other.m_bLoadRefCounts)
{
    // The table may belong to the other pool's class: the clone keeps its own copy.
    if (other.m_pItemInfos) {
        m_pOwnedItemInfos = new GVPXItemInfo[CountOf()];
        std::copy(other.m_pItemInfos, other.m_pItemInfos + CountOf(), m_pOwnedItemInfos);
        m_pItemInfos = m_pOwnedItemInfos;
    }
    m_pImp->nVersion = other.m_pImp->nVersion;
    m_pImp->nVerStart = other.m_pImp->nVerStart;
    m_pImp->nVerEnd = other.m_pImp->nVerEnd;
    m_pImp->eDefMetric = other.m_pImp->eDefMetric;
    if (cloneDefaults && other.m_ppStaticDefaults) {
        m_ppStaticDefaults = new GVPPoolItem*[CountOf()]();
        for (unsigned short i = 0; i < CountOf(); ++i) {
            if (const GVPPoolItem* def = other.m_ppStaticDefaults[i]) {
                m_ppStaticDefaults[i] = def->Clone();
                MarkDefault(m_ppStaticDefaults[i], GV_KIND_STATIC_DEFAULT);
            }
        }
        m_bOwnsStaticDefaults = true;
    } else {
        m_ppStaticDefaults = other.m_ppStaticDefaults;
    }
    // Pool defaults are cloned in either case, because each pool deletes its own.
    for (unsigned short i = 0; i < CountOf(); ++i) {
        if (const GVPPoolItem* def = other.m_ppPoolDefaults[i]) {
            m_ppPoolDefaults[i] = def->Clone();
            MarkDefault(m_ppPoolDefaults[i], GV_KIND_POOL_DEFAULT);
        }
    }
    if (other.m_pSecondary)
        SetSecondaryPool(other.m_pSecondary->Clone());
}

// Items go first, while the id tables and defaults that their removal consults still exist.
// Secondary pools are unlinked, not deleted: in a chain A, B, C the end of B leaves A without a
// secondary and makes C its own master.
CGVItemPool::~CGVItemPool()
{
    Delete();
    // A pool that is its master's secondary leaves the chain.
    if (m_pMaster && m_pMaster != this) {
        for (CGVItemPool* p = m_pMaster; p; p = p->m_pSecondary) {
            if (p->m_pSecondary == this) {
                p->m_pSecondary = nullptr;
                break;
            }
        }
    }
    for (CGVItemPool* p = m_pSecondary; p; p = p->m_pSecondary)
        if (p->m_pMaster == m_pMaster || p->m_pMaster == this)
            p->m_pMaster = m_pSecondary;
    if (m_bOwnsStaticDefaults)
        ReleaseDefaults(1);
    delete[] m_ppPoolDefaults;
    delete[] m_pFrozenIdRanges;
    delete[] m_pOwnedItemInfos;
    delete m_pImp;
}

GVPMapUnit CGVItemPool::GetMetric(unsigned short) const
{
    return GVPMapUnit(m_pImp->eDefMetric);
}

int CGVItemPool::GetPresentation(const GVPPoolItem& item, GVPXItemPresentation kind, GVPMapUnit unit,
                                 QString& text, const int* intl) const
{
    return item.GetPresentation(kind, GetMetric(item.m_nWhich), unit, text, intl);
}

CGVItemPool* CGVItemPool::Clone() const
{
    return new CGVItemPool(*this, 0);
}

CGVItemPool* CGVItemPool::FindPool(unsigned short which) const
{
    for (const CGVItemPool* p = this; p; p = p->m_pSecondary)
        if (p->IsInRange(which))
            return const_cast<CGVItemPool*>(p);
    return nullptr;
}

// The caller must have checked the range: with a start of 100, id 103 is index 3. It returns a
// reference so that Put can store a new array there.
GVPPoolItemArray_Impl*& CGVItemPool::ArrayOf(unsigned short which) const
{
    return m_pImp->aArrays[which - m_nStart];
}

// The copy belongs to no array; its count of 1 is the caller's, and Remove deletes it when that is
// given back.
const GVPPoolItem& CGVItemPool::PutUnkept(const GVPPoolItem& item, unsigned short which)
{
    GVPPoolItem* copy = item.Clone();
    copy->m_nWhich = which;
    copy->m_nKind = 0;
    copy->m_nRefCount = 1;
    return *copy;
}

// The caller keeps item and gets a reference that it gives back with Remove. Ids at or above
// GV_FIRST_SLOT_ID, ids outside the chain and ids flagged GV_ITEMFLAG_NOTPOOLED yield private
// copies; the rest go through the slot array of their id.
const GVPPoolItem& CGVItemPool::Put(const GVPPoolItem& item, unsigned short which)
{
    if (which == 0)
        which = item.m_nWhich;
    if (which >= GV_FIRST_SLOT_ID)
        return PutUnkept(item, which);
    if (!IsInRange(which)) {
        if (m_pSecondary)
            return m_pSecondary->Put(item, which);
        return PutUnkept(item, which);
    }
    quint16 flags = m_pItemInfos ? m_pItemInfos[which - m_nStart]._nFlags : 0;
    if (flags & GV_ITEMFLAG_NOTPOOLED)
        return PutUnkept(item, which);

    GVPPoolItemArray_Impl*& arr = ArrayOf(which);
    if (!arr)
        arr = new GVPPoolItemArray_Impl;

    int freeSlot = -1;
    if (flags & GV_ITEMFLAG_SHAREABLE) {
        // An item already filed here is counted again as it stands, even if its operator== denies
        // equality with itself, as that of CGVCntInt32Item does.
        if (IsCounted(item) && arr->GetPos(&item) >= 0) {
            const_cast<GVPPoolItem&>(item).m_nRefCount++;
            return item;
        }
        const int equal = arr->FindEqual(item);
        if (equal >= 0) {
            // The match may stand at zero if its id is kept; the increment brings it back into
            // use.
            GVPPoolItem* entry = arr->At(quint16(equal));
            entry->m_nRefCount++;
            return *entry;
        }
        freeSlot = arr->FirstFree();
    } else {
        // Ids that are not shareable get a new copy on every Put, with no search.
        freeSlot = arr->FirstFree();
        arr->nFirstFree = freeSlot >= 0 ? quint16(freeSlot) : arr->Count();
    }

    GVPPoolItem* copy = item.Clone();
    copy->m_nWhich = which;
    copy->m_nKind = 0;
    copy->m_nRefCount = m_pImp->nInitRefCount;
    if (freeSlot >= 0)
        arr->Set(quint16(freeSlot), copy);
    else if (!arr->Append(copy)) {
        // The array is full: the copy stays unkept.
        copy->m_nRefCount = 1;
    }
    return *copy;
}

bool CGVItemPool::IsOwnStaticDefault(const GVPPoolItem& item) const
{
    return m_ppStaticDefaults && IsInRange(item.m_nWhich) && m_ppStaticDefaults[item.m_nWhich - m_nStart] == &item;
}

void CGVItemPool::Remove(const GVPPoolItem& constItem)
{
    GVPPoolItem& item = const_cast<GVPPoolItem&>(constItem);
    // Defaults are never counted.
    if (GVIsDefaultItem(item))
        return;
    unsigned short which = item.m_nWhich;
    CGVItemPool* pool = which < GV_FIRST_SLOT_ID ? FindPool(which) : nullptr;
    if (!pool || pool->IsItemFlag(which, GV_ITEMFLAG_NOTPOOLED)) {
        if (item.m_nRefCount > 1)
            --item.m_nRefCount;
        else
            delete &item;
        return;
    }
    GVPPoolItemArray_Impl* arr = pool->ArrayOf(which);
    int pos = arr ? arr->GetPos(&item) : -1;
    if (pos < 0)
        return;
    if (item.m_nRefCount > 0)
        --item.m_nRefCount;
    // Lowered even if the item stays, which is allowed as FirstFree steps over filled slots.
    if (pos < arr->nFirstFree)
        arr->nFirstFree = quint16(pos);
    // Items with ids from GV_FIRST_KEPT_WHICH on stay filed at zero, keeping their slot until
    // Cleanup, and Put can share them again. Those with lower ids are freed at once.
    if (item.m_nRefCount == 0 && which < GV_FIRST_KEPT_WHICH) {
        arr->Set(quint16(pos), nullptr);
        delete &item;
    }
}

// A pool default hides the static one. Null is possible, so callers have to test.
const GVPPoolItem* CGVItemPool::GetDefaultItem(unsigned short which) const
{
    if (!IsInRange(which))
        return m_pSecondary ? m_pSecondary->GetDefaultItem(which) : nullptr;
    unsigned short i = which - m_nStart;
    if (m_ppPoolDefaults[i])
        return m_ppPoolDefaults[i];
    return m_ppStaticDefaults ? m_ppStaticDefaults[i] : nullptr;
}

// The old secondary becomes the head of its own chain, and the new one with all behind it takes
// over this pool's master. If A swaps B for C with D behind it, B becomes its own master while C
// and D get A. A null argument just detaches.
void CGVItemPool::SetSecondaryPool(CGVItemPool* secondary)
{
    if (m_pSecondary) {
        CGVItemPool* oldSecondary = m_pSecondary;
        for (CGVItemPool* p = oldSecondary; p; p = p->m_pSecondary)
            p->m_pMaster = oldSecondary;
    }
    CGVItemPool* master = m_pMaster ? m_pMaster : this;
    for (CGVItemPool* p = secondary; p; p = p->m_pSecondary)
        p->m_pMaster = master;
    m_pSecondary = secondary;
}

// Writes first and last id for each pool and a closing 0: ranges 100 to 120 and 200 to 210 become
// 100, 120, 200, 210, 0. The caller must free the list with delete[].
void CGVItemPool::FillItemIdRanges_Impl(unsigned short*& list) const
{
    int pools = 0;
    for (const CGVItemPool* p = this; p; p = p->m_pSecondary)
        ++pools;
    list = new unsigned short[2 * pools + 1];
    int n = 0;
    for (const CGVItemPool* p = this; p; p = p->m_pSecondary) {
        list[n++] = p->m_nStart;
        list[n++] = p->m_nEnd;
    }
    list[n] = 0;
}

void CGVItemPool::FreezeIdRanges()
{
    delete[] m_pFrozenIdRanges;
    m_pFrozenIdRanges = nullptr;
    FillItemIdRanges_Impl(m_pFrozenIdRanges);
}

// Takes the array without copying it and marks its items, so from then on they are not counted.
void CGVItemPool::SetDefaults(GVPPoolItem** defaults)
{
    m_ppStaticDefaults = defaults;
    if (!defaults)
        return;
    for (unsigned short i = 0; i < CountOf(); ++i)
        if (defaults[i])
            MarkDefault(defaults[i], GV_KIND_STATIC_DEFAULT);
}

// With deleteThem the pointer is cleared too, or the destructor could free the array a second
// time. Without it the items lose their default mark but stay attached.
void CGVItemPool::ReleaseDefaults(int deleteThem)
{
    if (!m_ppStaticDefaults)
        return;
    ReleaseDefaults(m_ppStaticDefaults, CountOf(), deleteThem);
    if (deleteThem) {
        m_ppStaticDefaults = nullptr;
        m_bOwnsStaticDefaults = false;
    }
}

void CGVItemPool::ReleaseDefaults(GVPPoolItem** defaults, unsigned short n, int deleteThem)
{
    if (!defaults)
        return;
    for (unsigned short i = 0; i < n; ++i) {
        if (GVPPoolItem* def = defaults[i]) {
            def->m_nRefCount = 0;
            def->m_nKind = 0;
            if (deleteThem)
                delete def;
        }
    }
    if (deleteThem)
        delete[] defaults;
}

GVPPoolItem** CGVItemPool::GetDefItems(GVPPoolItem** defaults)
{
    if (defaults)
        return defaults;
    return new GVPPoolItem*[2]{new CGVXVoidItem(100), new CGVXVoidItem(101)};
}

void CGVItemPool::SetDefaultMetric(GVPMapUnit unit)
{
    m_pImp->eDefMetric = unit;
}

void CGVItemPool::SetFileFormatVersion(unsigned short version)
{
    for (CGVItemPool* p = this; p; p = p->m_pSecondary)
        p->m_nFileFormatVersion = version;
}

void CGVItemPool::SetPoolDefaultItem(const GVPPoolItem& item)
{
    CGVItemPool* pool = FindPool(item.m_nWhich);
    if (!pool)
        return;
    GVPPoolItem*& slot = pool->m_ppPoolDefaults[item.m_nWhich - pool->m_nStart];
    // Cloned before the old default is deleted, since item may be that very object.
    GVPPoolItem* copy = item.Clone();
    copy->m_nWhich = item.m_nWhich;
    MarkDefault(copy, GV_KIND_POOL_DEFAULT);
    if (slot) {
        slot->m_nKind = 0;
        delete slot;
    }
    slot = copy;
}

// GetDefaultItem falls back to the static default afterwards; pointers to the deleted one are
// dead.
void CGVItemPool::ResetPoolDefaultItem(unsigned short which)
{
    CGVItemPool* pool = FindPool(which);
    if (!pool)
        return;
    GVPPoolItem*& slot = pool->m_ppPoolDefaults[which - pool->m_nStart];
    delete slot;
    slot = nullptr;
}

const GVPPoolItem* CGVItemPool::GetPoolDefaultItem(unsigned short which) const
{
    CGVItemPool* pool = FindPool(which);
    return pool ? pool->m_ppPoolDefaults[which - pool->m_nStart] : nullptr;
}

bool CGVItemPool::IsItemFlag(unsigned short which, unsigned short flag) const
{
    CGVItemPool* pool = FindPool(which);
    if (!pool || !pool->m_pItemInfos)
        return false;
    // All bits of flag must be set: flags 5 pass for 4 but not for 6.
    return (pool->m_pItemInfos[which - pool->m_nStart]._nFlags & flag) == flag;
}

unsigned short CGVItemPool::GetItemCount(unsigned short which) const
{
    CGVItemPool* pool = FindPool(which);
    GVPPoolItemArray_Impl* arr = pool ? pool->ArrayOf(which) : nullptr;
    return arr ? arr->Count() : 0;
}

const GVPPoolItem* CGVItemPool::GetItem(unsigned short which, unsigned short index) const
{
    CGVItemPool* pool = FindPool(which);
    if (!pool)
        return nullptr;
    if (index == 65534)
        return pool->m_ppStaticDefaults ? pool->m_ppStaticDefaults[which - pool->m_nStart] : nullptr;
    GVPPoolItemArray_Impl* arr = pool->ArrayOf(which);
    return arr && index < arr->Count() ? arr->At(index) : nullptr;
}

// Falls back to id itself, where GetTrueWhich answers 0 for an id that no table lists.
unsigned short CGVItemPool::GetWhich(unsigned short id, int searchSecondaries) const
{
    if (id < GV_FIRST_SLOT_ID)
        return id;
    unsigned short which = GetTrueWhich(id, searchSecondaries);
    return which ? which : id;
}

unsigned short CGVItemPool::GetTrueWhich(unsigned short id, int searchSecondaries) const
{
    if (id < GV_FIRST_SLOT_ID)
        return 0;
    for (const CGVItemPool* p = this; p; p = searchSecondaries ? p->m_pSecondary : nullptr) {
        if (p->m_pItemInfos)
            for (unsigned short i = 0; i < p->CountOf(); ++i)
                if (p->m_pItemInfos[i]._nSID == id)
                    return static_cast<unsigned short>(p->m_nStart + i);
    }
    return 0;
}

// The reverse of GetWhich: an id without a slot id is its own answer, but one outside the searched
// pools gives 0.
unsigned short CGVItemPool::GetSlotId(unsigned short which, int searchSecondaries) const
{
    if (which == 0 || which >= GV_FIRST_SLOT_ID)
        return which;
    for (const CGVItemPool* p = this; p; p = searchSecondaries ? p->m_pSecondary : nullptr) {
        if (p->IsInRange(which)) {
            unsigned short sid = p->m_pItemInfos ? p->m_pItemInfos[which - p->m_nStart]._nSID : 0;
            return sid ? sid : which;
        }
    }
    return 0;
}

unsigned short CGVItemPool::GetTrueSlotId(unsigned short which, int searchSecondaries) const
{
    if (which == 0 || which >= GV_FIRST_SLOT_ID)
        return 0;
    for (const CGVItemPool* p = this; p; p = searchSecondaries ? p->m_pSecondary : nullptr)
        if (p->IsInRange(which))
            return p->m_pItemInfos ? p->m_pItemInfos[which - p->m_nStart]._nSID : 0;
    return 0;
}

bool CGVItemPool::IsInVersionsRange(unsigned short which) const
{
    return which >= m_pImp->nVerStart && which <= m_pImp->nVerEnd;
}

bool CGVItemPool::IsInStoringRange(unsigned short which) const
{
    return which >= m_pImp->nStoringStart && which <= m_pImp->nStoringEnd;
}

// One pool with a differing version is enough for LoadItem to translate ids.
bool CGVItemPool::IsCurrentVersionLoading() const
{
    for (const CGVItemPool* p = this; p; p = p->m_pSecondary)
        if (p->m_pImp->nLoadingVersion != p->m_pImp->nVersion)
            return false;
    return true;
}

// A surrogate is the item's slot number, or 65534 for a default, or 65520 for an item in no array.
unsigned short CGVItemPool::GetSurrogate(const GVPPoolItem* item) const
{
    if (GVIsDefaultItem(*item))
        return 65534;
    CGVItemPool* pool = FindPool(item->m_nWhich);
    GVPPoolItemArray_Impl* arr = pool ? pool->ArrayOf(item->m_nWhich) : nullptr;
    int pos = arr ? arr->GetPos(item) : -1;
    return pos >= 0 ? quint16(pos) : 65520;
}

// Returns 1 when the surrogate is all there is to write, and 0 after writing -1, read back as
// 65535, which tells the reader that the item's own form follows.
int CGVItemPool::StoreSurrogate(QDataStream& stream, const GVPPoolItem* item) const
{
    if (!item) {
        stream << qint16(-16); // 65520
        return 1;
    }
    if (IsItemFlag(item->m_nWhich, GV_ITEMFLAG_SHAREABLE)) {
        stream << qint16(GetSurrogate(item));
        return 1;
    }
    stream << qint16(-1);
    return 0;
}

const GVPPoolItem* CGVItemPool::LoadSurrogate(QDataStream& stream, unsigned short& which, unsigned short slotId,
                                              const CGVItemPool* refPool)
{
    quint16 s = 0;
    stream >> s;
    return ResolveSurrogate(s, which, slotId, refPool);
}

const GVPPoolItem* CGVItemPool::ResolveSurrogate(quint16 s, unsigned short& which, unsigned short slotId,
                                                 const CGVItemPool* refPool)
{
    // Here which stays as it was, so a caller can still read the item itself under that id; 65520
    // below sets it to 0, meaning there is no item.
    if (s == 65535)
        return nullptr;
    if (s == 65520) {
        which = 0;
        return nullptr;
    }
    const CGVItemPool* ref = refPool ? refPool : this;
    if (ref->m_strName.isEmpty()) {
        if (!slotId)
            return nullptr;
        which = GetWhich(slotId, 1);
        if (which == 0 || which >= GV_FIRST_SLOT_ID)
            return nullptr;
    }
    CGVItemPool* pool = FindPool(which);
    if (pool) {
        if (s == 65534) {
            if (pool->m_ppStaticDefaults && pool->m_ppStaticDefaults[which - pool->m_nStart])
                return pool->m_ppStaticDefaults[which - pool->m_nStart];
        } else if (GVPPoolItemArray_Impl* arr = pool->ArrayOf(which)) {
            if (s < arr->Count() && arr->At(s)) {
                GVPPoolItem* entry = arr->At(s);
                if (ref != m_pMaster)
                    return &Put(*entry);
                // The reader holds a reference of its own and gives it back
                // later, also when counts are loaded as stored: the pool
                // stream carries no counts to load.
                entry->m_nRefCount++;
                return entry;
            }
        }
    }
    which = 0;
    return nullptr;
}

// Record: int16 which-id, int16 slot id; without direct a surrogate follows.
// An item's own form follows as int16 version, int32 byte length and the
// item's Store bytes, so that a reader can skip what it cannot use.
int CGVItemPool::StoreItem(QDataStream& stream, const GVPPoolItem& item, int direct) const
{
    unsigned short which = item.m_nWhich;
    if (which >= GV_FIRST_SLOT_ID)
        return 0;
    const CGVItemPool* pool = nullptr;
    for (const CGVItemPool* p = this; p && !pool; p = p->m_pSecondary)
        if (p->IsInStoringRange(which))
            pool = p;
    if (!pool)
        return 0;
    // 65535 stands for a file format in which the item has no form; nothing is written then, just
    // as for ids that no pool may store.
    unsigned short version = item.GetVersion(m_nFileFormatVersion);
    if (version == 65535)
        return 0;
    stream << qint16(which) << qint16(pool->GetSlotId(which, 1));
    if (!direct && StoreSurrogate(stream, &item))
        return 1;
    // Stored to memory first, because the length goes ahead of the bytes. A CGVCntInt32Item
    // written with direct takes 14 bytes: 2 for each of the two ids, 2 for the version, 4 for the
    // length and 4 for the value.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The buffer must follow the outer stream's settings, or LoadItem would decode the bytes
        // otherwise than they were written.
        out.setVersion(stream.version());
        out.setByteOrder(stream.byteOrder());
        item.Store(out, version);
    }
    stream << qint16(version) << qint32(bytes.size());
    stream.writeRawData(bytes.constData(), bytes.size());
    return 1;
}

// Returns null for what it cannot use. A refPool of all one bits asks for an item that is not
// pooled: the caller gets it with count 0 and owns it. Another non-null refPool supplies ids,
// versions and defaults, while a new item is still put into this pool.
const GVPPoolItem* CGVItemPool::LoadItem(QDataStream& stream, int direct, const CGVItemPool* refPool)
{
    quint16 which = 0, slotId = 0;
    stream >> which >> slotId;
    bool refIsPool = refPool && refPool != reinterpret_cast<const CGVItemPool*>(~quintptr(0));
    CGVItemPool* search = refIsPool ? const_cast<CGVItemPool*>(refPool) : this;

    auto skipOwnForm = [&stream]() {
        qint16 version = 0;
        qint32 len = 0;
        stream >> version >> len;
        if (len > 0)
            stream.skipRawData(len);
    };

    bool known = false;
    for (CGVItemPool* p = search; p; p = p->m_pSecondary)
        known = known || p->IsInVersionsRange(which);
    // A record with an unknown id still has to be read to its end, so that the next one starts at
    // the right byte.
    if (!known) {
        if (!direct) {
            quint16 s = 0;
            stream >> s;
            if (s == 65535)
                skipOwnForm();
        } else {
            skipOwnForm();
        }
        return nullptr;
    }
    if (!search->IsCurrentVersionLoading())
        which = search->GetNewWhich(which);
    if (!direct) {
        if (which == 0)
            return nullptr;
        quint16 s = 0;
        stream >> s;
        // Only the surrogate 65535 announces an own form.
        if (s != 65535)
            return search->ResolveSurrogate(s, which, slotId, refIsPool ? refPool : nullptr);
    }
    if (which == 0)
        return nullptr;
    const GVPPoolItem* def = search->GetDefaultItem(which);
    qint16 version = 0;
    qint32 len = 0;
    stream >> version >> len;
    if (!def || stream.status() != QDataStream::Ok) {
        if (len > 0)
            stream.skipRawData(len);
        return nullptr;
    }
    QByteArray bytes(qMax(len, 0), Qt::Uninitialized);
    if (len > 0 && stream.readRawData(bytes.data(), len) != len)
        return nullptr;
    // The item reads from its own bytes, so Create cannot run past the record into the next one.
    QDataStream in(bytes);
    in.setVersion(stream.version());
    in.setByteOrder(stream.byteOrder());
    // The version the record was written with, so nothing it holds is lost.
    GVPPoolItem* created = def->Create(in, quint16(version));
    if (!created)
        return nullptr;
    created->m_nWhich = which;
    created->m_nKind = 0;
    // At 0 Put cannot take it for a filed item and returns a clone or an equal one, so the delete
    // below does not hit the result.
    created->m_nRefCount = 0;
    if (refPool == reinterpret_cast<const CGVItemPool*>(~quintptr(0)))
        return created;
    const GVPPoolItem& put = Put(*created);
    delete created;
    return &put;
}

// Clears slots without shrinking the arrays, so the other items keep their slot numbers. Each slot
// is read afresh, since deleting a set may free items in slots still to come.
void CGVItemPool::DeleteZeroCountItems(bool setItemsOnly)
{
    for (unsigned short i = 0; i < CountOf(); ++i) {
        GVPPoolItemArray_Impl* arr = m_pImp->aArrays[i];
        if (!arr)
            continue;
        // Set items are known by their default or by themselves.
        const GVPPoolItem* def = GetDefaultItem(static_cast<unsigned short>(m_nStart + i));
        const bool setDefault = def && def->IsA(&CGVSetItem::CreateType);
        for (quint16 j = 0; j < arr->Count(); ++j) {
            GVPPoolItem* item = arr->At(j);
            if (setItemsOnly && item && !setDefault && !item->IsA(&CGVSetItem::CreateType))
                continue;
            if (item && item->m_nRefCount == 0) {
                arr->Set(j, nullptr);
                delete item;
            }
        }
    }
}

void CGVItemPool::Cleanup()
{
    DeleteZeroCountItems(true);
    DeleteZeroCountItems(false);
}

// An item at 4 goes back to 3; one at 1, whose users all let go during loading, is deleted. With
// nInitRefCount back at 1, a second call changes nothing.
void CGVItemPool::LoadCompleted()
{
    for (CGVItemPool* p = this; p; p = p->m_pSecondary) {
        if (p->m_pImp->nInitRefCount <= 1)
            continue;
        for (GVPPoolItemArray_Impl* arr : p->m_pImp->aArrays) {
            if (!arr)
                continue;
            for (quint16 j = 0; j < arr->Count(); ++j) {
                GVPPoolItem* item = arr->At(j);
                if (item && item->m_nRefCount > 0 && --item->m_nRefCount == 0) {
                    arr->Set(j, nullptr);
                    delete item;
                }
            }
        }
        p->m_pImp->nInitRefCount = 1;
    }
}

void CGVItemPool::Delete()
{
    bool hasArrays = false;
    for (GVPPoolItemArray_Impl* arr : m_pImp->aArrays)
        hasArrays = hasArrays || arr;
    if (hasArrays) {
        // Sent before anything is freed. The arrays are removed below, so a further call, such as
        // the destructor's, does not broadcast again.
        m_pImp->aBC.Broadcast(CGVSimpleHint(1));
        for (GVPPoolItemArray_Impl* arr : m_pImp->aArrays)
            if (arr)
                for (quint16 j = 0; j < arr->Count(); ++j)
                    if (GVPPoolItem* item = arr->At(j))
                        item->m_nRefCount = 0;
        // Set items first: their sets give back references to other items.
        Cleanup();
        for (GVPPoolItemArray_Impl*& arr : m_pImp->aArrays) {
            delete arr;
            arr = nullptr;
        }
    }
    // These lie outside the arrays, and DeleteZeroCountItems needed them until now to recognise
    // set items.
    for (unsigned short i = 0; i < CountOf(); ++i) {
        delete m_ppPoolDefaults[i];
        m_ppPoolDefaults[i] = nullptr;
    }
}

CGVBroadcaster& CGVItemPool::BC()
{
    return m_pImp->aBC;
}

// Pool stream: header (two int16 zeros, by the first pool of a chain only),
// version, name, then per shareable which-id with items: which-id, version,
// the number of counts that follow and the counts (or kind words of
// defaults); then which-id and version of each pool default.
QDataStream& CGVItemPool::Store(QDataStream& stream) const
{
    bool header = m_pMaster == this || !m_pMaster || !m_pMaster->m_pImp->bStreaming;
    for (const CGVItemPool* p = m_pMaster; p && !header; p = p->m_pSecondary)
        header = !p->m_pImp->bStreaming;
    if (header)
        stream << qint16(0) << qint16(0);
    m_pImp->bStreaming = 1;
    stream << qint16(m_pImp->nVersion) << m_strName;
    // Ordinary items come first, set items in the second pass; ids without a static default are
    // left out.
    for (int pass = 0; pass < 2; ++pass) {
        for (unsigned short i = 0; i < CountOf(); ++i) {
            unsigned short which = static_cast<unsigned short>(m_nStart + i);
            const GVPPoolItem* def = m_ppStaticDefaults ? m_ppStaticDefaults[i] : nullptr;
            bool isSet = def && def->IsA(&CGVSetItem::CreateType);
            if ((pass == 1) != isSet || !def)
                continue;
            unsigned short version = def->GetVersion(m_nFileFormatVersion);
            GVPPoolItemArray_Impl* arr = m_pImp->aArrays[i];
            if (version == 65535 || !arr || !IsItemFlag(which, GV_ITEMFLAG_SHAREABLE))
                continue;
            // Free slots and items at zero are left out, so the number written can be below the
            // slot count.
            QVector<quint16> counts;
            for (quint16 j = 0; j < arr->Count(); ++j) {
                const GVPPoolItem* item = arr->At(j);
                if (item && item->m_nRefCount)
                    counts.append(item->m_nRefCount == GV_DEFAULT_REFCOUNT ? quint16(item->m_nKind)
                                                                           : quint16(item->m_nRefCount));
            }
            stream << qint16(which) << qint16(version) << qint16(counts.size());
            for (quint16 c : counts)
                stream << c;
        }
    }
    for (unsigned short i = 0; i < CountOf(); ++i) {
        const GVPPoolItem* def = m_ppPoolDefaults[i];
        if (def && def->GetVersion(m_nFileFormatVersion) != 65535)
            stream << qint16(m_nStart + i) << qint16(def->GetVersion(m_nFileFormatVersion));
    }
    m_pImp->bStreaming = 0;
    return stream;
}

// The pool stream holds no item values: reading takes the header, version
// and name and checks that the name is this pool's.
bool CGVItemPool::Load(QDataStream& stream)
{
    // Items put while loading start with 2; LoadCompleted takes the extra
    // reference back from every item again.
    if (!m_bLoadRefCounts) {
        // Items pooled before the load get the extra reference too, as LoadCompleted takes one
        // from all alike. That call is also needed when Load returns false, since the counts are
        // already raised.
        for (GVPPoolItemArray_Impl* arr : m_pImp->aArrays)
            if (arr)
                for (quint16 j = 0; j < arr->Count(); ++j)
                    if (GVPPoolItem* item = arr->At(j))
                        item->m_nRefCount++;
        m_pImp->nInitRefCount = 2;
    }
    bool first = m_pMaster == this || !m_pMaster;
    if (first) {
        // Two version bytes and two pad bytes: the 4 bytes that Store writes as two int16 zeros.
        stream >> m_pImp->nMajorVer >> m_pImp->nMinorVer;
        qint8 pad = 0;
        stream >> pad >> pad;
        if (m_pMaster && m_pMaster != this) {
            m_pMaster->m_pImp->nMajorVer = m_pImp->nMajorVer;
            m_pMaster->m_pImp->nMinorVer = m_pImp->nMinorVer;
        }
    }
    QString name;
    stream >> m_pImp->nLoadingVersion >> name;
    return stream.status() == QDataStream::Ok && name == m_strName;
}

gvxPoolVersionArr_Impl::~gvxPoolVersionArr_Impl()
{
    DeleteAndDestroy(0, static_cast<unsigned short>(m_aMaps.size()));
}

// Clamps n to what is there: with 5 maps, a start of 3 and an n of 10 delete maps 3 and 4. The
// maps are owned by this object and must come from new[].
void gvxPoolVersionArr_Impl::DeleteAndDestroy(unsigned short start, unsigned short n)
{
    if (n == 0 || start >= m_aMaps.size())
        return;
    size_t end = qMin(m_aMaps.size(), size_t(start) + n);
    for (size_t i = start; i < end; ++i)
        delete[] m_aMaps[i];
    m_aMaps.erase(m_aMaps.begin() + start, m_aMaps.begin() + end);
}
