/*
 * Keeps one entry per which-id of a zero-ended list of id ranges: null for unset,
 * GV_INVALID_POOL_ITEM for don't care, otherwise a pointer to an item. The entries lie in one flat
 * array, and IndexOf and GetWhichByPos translate between id and position. Lookups can go on to the
 * parent sets and the pool defaults when the own entry is unset. Items with which-id 0 belong to
 * the set, which clones and deletes them; other items are shared with the pool. m_nCount is the
 * number of non-null entries, don't-care marks included, so code that changes the array must keep
 * it in step.
 */
#include "kernel/items/gvpxitemset.h"

#include "kernel/items/gvitempool.h"
#include "kernel/items/gvitemtype.h"
#include "kernel/items/gvpnumranges.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>

#include <cstring>

namespace {

// Tells a real item from the two entries that must not be dereferenced: null and the don't-care
// mark.
bool IsItem(const GVPPoolItem* entry)
{
    return entry && entry != GV_INVALID_POOL_ITEM;
}

// Copies the pairs and the closing 0 into a new array the caller owns. A null or empty list gives
// {0}, so the copy can be walked like any other list.
unsigned short* CopyRanges(const unsigned short* list)
{
    unsigned short n = Count_Impl(list);
    auto* copy = new unsigned short[n + 1];
    if (n)
        std::memcpy(copy, list, n * sizeof(unsigned short));
    copy[n] = 0;
    return copy;
}

// Answer for a which-id no pool of the chain covers.
const GVPPoolItem& UncoveredItem()
{
    // A static object, because Get and InheritedOrDefault return a reference that has to outlive
    // the call.
    static const CGVXVoidItem item(0);
    return item;
}

} // namespace

// Counts the numbers before the closing 0, not the ids: {10, 12, 20, 21, 0} gives 4. It steps by
// pairs, so each start needs its end and 0 cannot start a range.
unsigned short Count_Impl(const unsigned short* list)
{
    unsigned short n = 0;
    for (const unsigned short* p = list; p && *p; p += 2)
        n += 2;
    return n;
}

// Counts the ids covered, both ends of a range included, which is the size of the entry array:
// {10, 12, 20, 21, 0} gives 3 + 2 = 5. The sum is narrowed to 16 bits, so a list must cover fewer
// than 65536 ids.
unsigned short Capacity_Impl(const unsigned short* list)
{
    unsigned int n = 0;
    for (const unsigned short* p = list; p && *p; p += 2)
        n += p[1] - p[0] + 1;
    return static_cast<unsigned short>(n);
}

// Builds a zero-ended list from single numbers and returns how many ids it covers. The caller
// starts and ends args and owns the array put in out. First 10, last 12, next 20 and args 21, 0
// give {10, 12, 20, 21, 0} and the result 5.
unsigned short InitializeRanges_Impl(unsigned short*& out, va_list args, unsigned short first, unsigned short last,
                                     unsigned short next)
{
    std::vector<unsigned short> values{first, last};
    unsigned short value = next;
    while (value) {
        values.push_back(value);
        // Arguments narrower than int arrive promoted in a variable argument list, so they are
        // fetched as int.
        value = static_cast<unsigned short>(va_arg(args, int));
    }
    // A start without an end is dropped: 10, 12, 20 leaves only the range 10 to 12.
    if (values.size() % 2)
        values.pop_back();
    unsigned int total = 0;
    for (size_t i = 0; i + 1 < values.size(); i += 2)
        total += values[i + 1] - values[i] + 1;
    out = new unsigned short[values.size() + 1];
    std::copy(values.begin(), values.end(), out);
    out[values.size()] = 0;
    return static_cast<unsigned short>(total);
}

// ---- construction ----

GVPXItemSet::GVPXItemSet(CGVItemPool& pool)
    : m_pPool(&pool)
    , m_ppItems(new const GVPPoolItem*[1]())
    , m_pWhichRanges(new unsigned short[1]{0})
{
}

GVPXItemSet::GVPXItemSet(CGVItemPool& pool, unsigned short first, unsigned short last)
    : m_pPool(&pool)
{
    // A reversed pair would give a range size of zero or less, so it is put in order first.
    if (last < first)
        std::swap(first, last);
    InitRanges_Impl(first, last);
}

GVPXItemSet::GVPXItemSet(CGVItemPool& pool, const unsigned short* list)
    : m_pPool(&pool)
{
    InitRanges_Impl(list);
}

// The numbers after next are ints and must end with a 0, the only sign of where they stop; next
// itself may be that 0. Only the first pair is put in order here.
GVPXItemSet::GVPXItemSet(CGVItemPool& pool, int first, int last, int next, ...)
    : m_pPool(&pool)
{
    if (last < first)
        std::swap(first, last);
    if (!next) {
        InitRanges_Impl(quint16(first), quint16(last));
        return;
    }
    va_list args;
    va_start(args, next);
    InitRanges_Impl(args, quint16(first), quint16(last), quint16(next));
    va_end(args);
}

GVPXItemSet::GVPXItemSet(CGVItemPool& pool, int)
    : m_pPool(&pool)
{
    if (const unsigned short* frozen = pool.GetFrozenIdRanges()) {
        // The pool's frozen list is shared, not copied. The cast only fits the member's type, and
        // FreeRanges recognises the pointer and does not delete it.
        m_pWhichRanges = const_cast<unsigned short*>(frozen);
    } else {
        pool.FillItemIdRanges_Impl(m_pWhichRanges);
    }
    // The trailing () sets each entry to null, which means unset.
    m_ppItems = new const GVPPoolItem*[qMax<unsigned short>(TotalCount(), 1)]();
}

// Both sets release their entries later, so the copy needs its own hold on each item. Unset
// entries, marks and static defaults are copied as they are. Items with which-id 0 are cloned,
// because each set deletes its own. Shareable items other than defaults get one more reference,
// and the rest go through the pool's Put.
GVPXItemSet::GVPXItemSet(const GVPXItemSet& other)
    : m_pPool(other.m_pPool)
    , m_pParent(other.m_pParent)
    , m_pWhichRanges(CopyRanges(other.m_pWhichRanges))
    , m_nCount(other.m_nCount)
{
    unsigned short n = TotalCount();
    m_ppItems = new const GVPPoolItem*[qMax<unsigned short>(n, 1)]();
    for (unsigned short i = 0; i < n; ++i) {
        const GVPPoolItem* src = other.m_ppItems[i];
        if (!IsItem(src)) {
            m_ppItems[i] = src;
        } else if (src->m_nKind == GV_KIND_STATIC_DEFAULT) {
            m_ppItems[i] = src;
        } else if (src->m_nWhich == 0) {
            m_ppItems[i] = src->Clone();
        } else if (m_pPool->IsItemFlag(src->m_nWhich, GV_ITEMFLAG_SHAREABLE) && !GVIsDefaultItem(*src)) {
            const_cast<GVPPoolItem*>(src)->m_nRefCount++;
            m_ppItems[i] = src;
        } else {
            m_ppItems[i] = &m_pPool->Put(*src);
        }
    }
}

void GVPXItemSet::InitRanges_Impl(unsigned short first, unsigned short last)
{
    m_pWhichRanges = new unsigned short[3]{first, last, 0};
    m_ppItems = new const GVPPoolItem*[qMax<unsigned short>(TotalCount(), 1)]();
}

void GVPXItemSet::InitRanges_Impl(const unsigned short* list)
{
    m_pWhichRanges = CopyRanges(list);
    m_ppItems = new const GVPPoolItem*[qMax<unsigned short>(TotalCount(), 1)]();
}

void GVPXItemSet::InitRanges_Impl(va_list args, unsigned short first, unsigned short last, unsigned short next)
{
    InitializeRanges_Impl(m_pWhichRanges, args, first, last, next);
    m_ppItems = new const GVPPoolItem*[qMax<unsigned short>(TotalCount(), 1)]();
}

// Releases the entries without calling Changed. Default items are skipped, items with which-id 0
// are deleted, and a pooled item goes to the pool's Remove only when its count is below 2;
// otherwise the count just drops by one.
GVPXItemSet::~GVPXItemSet()
{
    unsigned short n = TotalCount();
    for (unsigned short i = 0; i < n; ++i) {
        const GVPPoolItem* item = m_ppItems[i];
        if (!IsItem(item) || GVIsDefaultItem(*item))
            continue;
        if (item->m_nWhich == 0)
            delete item;
        else if (item->m_nRefCount < 2)
            m_pPool->Remove(*item);
        else
            const_cast<GVPPoolItem*>(item)->m_nRefCount--;
    }
    delete[] m_ppItems;
    FreeRanges();
}

void GVPXItemSet::FreeRanges()
{
    // A list that is not the pool's frozen one was allocated for this set alone.
    if (m_pWhichRanges != m_pPool->GetFrozenIdRanges())
        delete[] m_pWhichRanges;
    m_pWhichRanges = nullptr;
}

// ---- lookup ----

int GVPXItemSet::IndexOf(unsigned short which) const
{
    // base is the position of the current range's first id. With {10, 12, 20, 21, 0}, id 21 passes
    // the first range (base 3) and yields 3 + 21 - 20 = 4; id 15 lies in no range and yields -1.
    int base = 0;
    for (const unsigned short* p = m_pWhichRanges; p && *p; p += 2) {
        if (which >= p[0] && which <= p[1])
            return base + which - p[0];
        base += p[1] - p[0] + 1;
    }
    return -1;
}

// The inverse of IndexOf: with {10, 12, 20, 21, 0}, position 4 gives 20 + (4 - 3) = 21. A position
// past the end gives 0, which Put refuses as an id.
unsigned short GVPXItemSet::GetWhichByPos(unsigned short pos) const
{
    unsigned int base = 0;
    for (const unsigned short* p = m_pWhichRanges; p && *p; p += 2) {
        unsigned int size = p[1] - p[0] + 1;
        if (pos < base + size)
            return static_cast<unsigned short>(p[0] + (pos - base));
        base += size;
    }
    return 0;
}

// Compares the lists as written, so the same ids split differently, as in {10, 12, 0} and {10, 11,
// 12, 12, 0}, count as different.
bool GVPXItemSet::SameRanges(const GVPXItemSet& other) const
{
    unsigned short n = Count_Impl(m_pWhichRanges);
    return n == Count_Impl(other.m_pWhichRanges)
        && (n == 0 || std::memcmp(m_pWhichRanges, other.m_pWhichRanges, n * sizeof(unsigned short)) == 0);
}

// Takes the value from the nearest set that holds the id, then from the pool default, then from an
// empty placeholder, so there is a result even for an unknown id. A disabled id gives its
// placeholder item.
const GVPPoolItem& GVPXItemSet::Get(unsigned short which, int searchParents) const
{
    for (const GVPXItemSet* set = this; set; set = set->m_pParent) {
        if (set->m_nCount) {
            int i = set->IndexOf(which);
            if (i >= 0) {
                const GVPPoolItem* entry = set->m_ppItems[i];
                // Don't care hides the parents' values as well: the search stops and the pool
                // default is returned.
                if (entry == GV_INVALID_POOL_ITEM)
                    break;
                if (entry)
                    return *entry;
            }
        }
        if (!searchParents)
            break;
    }
    const GVPPoolItem* def = m_pPool->GetDefaultItem(which);
    return def ? *def : UncoveredItem();
}

// What a reader gets while the own entry is unset. ClearEntry passes it to Changed as the new
// value, Put as the old one.
const GVPPoolItem& GVPXItemSet::InheritedOrDefault(unsigned short which) const
{
    if (m_pParent)
        return m_pParent->Get(which, 1);
    const GVPPoolItem* def = m_pPool->GetDefaultItem(which);
    return def ? *def : UncoveredItem();
}

// Reports the first entry found on the way up the parents. An id that is covered but unset gives
// GV_ITEM_DEFAULT, an id no searched set covers gives GV_ITEM_UNKNOWN. *item is written only for
// GV_ITEM_SET, so callers set it to null beforehand.
unsigned short GVPXItemSet::GetItemState(unsigned short which, int searchParents, const GVPPoolItem** item) const
{
    unsigned short result = GV_ITEM_UNKNOWN;
    for (const GVPXItemSet* set = this; set; set = searchParents ? set->m_pParent : nullptr) {
        int i = set->IndexOf(which);
        // A set without the id does not end the search, and a GV_ITEM_DEFAULT found lower down is
        // kept.
        if (i < 0)
            continue;
        result = GV_ITEM_DEFAULT;
        const GVPPoolItem* entry = set->m_ppItems[i];
        if (!entry)
            continue;
        if (entry == GV_INVALID_POOL_ITEM)
            return GV_ITEM_DONTCARE;
        if (entry->IsA(&CGVXVoidItem::CreateType))
            return GV_ITEM_DISABLED;
        if (item)
            *item = entry;
        return GV_ITEM_SET;
    }
    return result;
}

const GVPPoolItem* GVPXItemSet::GetItem(unsigned short whichOrSlot, int searchParents, GVPItemType type) const
{
    unsigned short which = m_pPool->GetWhich(whichOrSlot, 1);
    const GVPPoolItem* item = nullptr;
    unsigned short state = GetItemState(which, searchParents, &item);
    // With searchParents 0 an unset id yields null, so the caller can tell that this set holds no
    // value of its own. Ids from GV_FIRST_SLOT_ID up get no default either way.
    if (state == GV_ITEM_DEFAULT && which < GV_FIRST_SLOT_ID && searchParents)
        item = m_pPool->GetDefaultItem(which);
    else if (state != GV_ITEM_SET)
        item = nullptr;
    if (item && type && !item->IsA(type))
        return nullptr;
    return item;
}

// ---- changing entries ----

void GVPXItemSet::Changed(const GVPPoolItem&, const GVPPoolItem&)
{
}

// Gives up the set's hold on an item that leaves the array. Null and the don't-care mark are
// accepted and ignored.
void GVPXItemSet::ReleaseItem(const GVPPoolItem* item)
{
    if (!IsItem(item))
        return;
    if (item->m_nWhich == 0)
        delete item;
    else
        m_pPool->Remove(*item);
}

// The entry must not be null, or m_nCount would fall below the real number. It is emptied and
// counted out before Changed runs, and the old item is released afterwards, so Changed can still
// read it.
void GVPXItemSet::ClearEntry(unsigned short which, const GVPPoolItem*& entry)
{
    const GVPPoolItem* old = entry;
    entry = nullptr;
    --m_nCount;
    if (!IsItem(old))
        return;
    if (which < GV_FIRST_SLOT_ID)
        Changed(*old, InheritedOrDefault(which));
    ReleaseItem(old);
}

const GVPPoolItem* GVPXItemSet::Put(const GVPPoolItem& item)
{
    return Put(item, item.m_nWhich);
}

// Stores the item under the id and returns the new entry. Null comes back for id 0, an id outside
// the ranges, the very item already stored there or an equal value. Replacing an entry with an
// item of which-id 0 takes effect but also returns null.
const GVPPoolItem* GVPXItemSet::Put(const GVPPoolItem& item, unsigned short which)
{
    if (!which)
        return nullptr;
    int i = IndexOf(which);
    if (i < 0)
        return nullptr;
    // A reference to the array element, so assigning to entry changes the set.
    const GVPPoolItem*& entry = m_ppItems[i];
    if (!entry) {
        ++m_nCount;
        // An item with which-id 0 stays out of the pool; the set owns the clone.
        if (item.m_nWhich == 0) {
            entry = item.Clone();
            return entry;
        }
        entry = &m_pPool->Put(item, which);
        if (which < GV_FIRST_SLOT_ID)
            Changed(InheritedOrDefault(which), *entry);
        return entry;
    }
    if (entry == &item)
        return nullptr;
    if (item.m_nWhich == 0) {
        const GVPPoolItem* old = entry;
        entry = item.Clone();
        ReleaseItem(old);
        return nullptr;
    }
    // The mark is no object and a placeholder holds no value, so there is nothing to compare with
    // or to report to Changed.
    if (entry == GV_INVALID_POOL_ITEM || entry->m_nWhich == 0) {
        const GVPPoolItem* old = entry;
        entry = &m_pPool->Put(item, which);
        ReleaseItem(old);
        return entry;
    }
    if (item == *entry)
        return nullptr;
    // The new value is stored before the old one is released, so both are alive while Changed
    // runs.
    const GVPPoolItem* old = entry;
    entry = &m_pPool->Put(item, which);
    if (which < GV_FIRST_SLOT_ID)
        Changed(*old, *entry);
    ReleaseItem(old);
    return entry;
}

// Enters the caller's own object instead of a pool copy, except for a pool default, which goes
// through the pool's Put. The object gets one more reference, unless it is a static default, and
// has to live as long as the entry. Returns 1 on a change and does not call Changed.
int GVPXItemSet::PutDirect(const GVPPoolItem& item)
{
    int i = IndexOf(item.m_nWhich);
    if (i < 0)
        return 0;
    const GVPPoolItem*& entry = m_ppItems[i];
    if (IsItem(entry)) {
        if (item == *entry)
            return 0;
        ReleaseItem(entry);
    } else if (!entry) {
        // A don't-care mark was counted when it was set, so only an unset entry adds one.
        ++m_nCount;
    }
    if (item.m_nKind == GV_KIND_POOL_DEFAULT) {
        entry = &m_pPool->Put(item);
    } else {
        entry = &item;
        if (item.m_nKind != GV_KIND_STATIC_DEFAULT)
            const_cast<GVPPoolItem&>(item).m_nRefCount++;
    }
    return 1;
}

void GVPXItemSet::DisableItem(unsigned short which)
{
    // The temporary has which-id 0, so Put stores a clone owned by the set, and GetItemState
    // reports the id as GV_ITEM_DISABLED.
    Put(CGVXVoidItem(0), which);
}

// Marks the id as don't care. The mark counts as an entry, so m_nCount rises only if the id was
// unset; an id outside the ranges is ignored.
void GVPXItemSet::InvalidateItem(unsigned short which)
{
    int i = IndexOf(which);
    if (i < 0)
        return;
    const GVPPoolItem*& entry = m_ppItems[i];
    if (!entry) {
        entry = GV_INVALID_POOL_ITEM;
        ++m_nCount;
    } else if (entry != GV_INVALID_POOL_ITEM) {
        const GVPPoolItem* old = entry;
        entry = GV_INVALID_POOL_ITEM;
        ReleaseItem(old);
    }
}

void GVPXItemSet::InvalidateAllItems()
{
    unsigned short n = TotalCount();
    for (unsigned short i = 0; i < n; ++i)
        m_ppItems[i] = GV_INVALID_POOL_ITEM;
    m_nCount = n;
}

// Clears one id, or the whole set when which is 0, and returns how many entries were cleared,
// marks included.
unsigned short GVPXItemSet::ClearItem(unsigned short which)
{
    if (!m_nCount)
        return 0;
    if (which) {
        int i = IndexOf(which);
        if (i < 0 || !m_ppItems[i])
            return 0;
        ClearEntry(which, m_ppItems[i]);
        return 1;
    }
    // Saved first, as ClearEntry lowers m_nCount with each entry.
    unsigned short before = m_nCount;
    unsigned short n = TotalCount();
    for (unsigned short i = 0; i < n; ++i)
        if (m_ppItems[i])
            ClearEntry(GetWhichByPos(i), m_ppItems[i]);
    return before;
}

// Turns don't-care marks into stored pool defaults (hardDefault) or into unset entries, which
// follow the parents again. A stored default takes the place of a counted mark, so m_nCount falls
// only where the entry becomes null.
void GVPXItemSet::ClearInvalidItems(int hardDefault)
{
    unsigned short n = TotalCount();
    for (unsigned short i = 0; i < n; ++i) {
        if (m_ppItems[i] != GV_INVALID_POOL_ITEM)
            continue;
        if (hardDefault) {
            unsigned short which = GetWhichByPos(i);
            const GVPPoolItem* def = m_pPool->GetDefaultItem(which);
            m_ppItems[i] = def ? &m_pPool->Put(*def, which) : nullptr;
            if (!def)
                --m_nCount;
        } else {
            m_ppItems[i] = nullptr;
            --m_nCount;
        }
    }
}

// Copies the entries the other set itself holds; its unset ids leave this set's entries alone. A
// mark is copied as a mark or, with invalidAsDefault, clears the id. The result covers what Put
// and ClearItem report, not new marks.
int GVPXItemSet::Put(const GVPXItemSet& set, int invalidAsDefault)
{
    if (!set.m_nCount)
        return 0;
    int changed = 0;
    unsigned short n = set.TotalCount();
    for (unsigned short i = 0; i < n; ++i) {
        const GVPPoolItem* entry = set.m_ppItems[i];
        if (!entry)
            continue;
        // The id is taken from the position, because the item of a disabled entry carries which-id
        // 0.
        unsigned short which = set.GetWhichByPos(i);
        if (entry == GV_INVALID_POOL_ITEM) {
            if (invalidAsDefault)
                changed |= ClearItem(which) ? 1 : 0;
            else
                InvalidateItem(which);
        } else if (Put(*entry, which)) {
            changed = 1;
        }
    }
    return changed;
}

// Copies real items like Put, and lets the caller choose what marks (dontCareAs) and unset ids
// (defaultAs) become. GV_ITEM_DEFAULT clears the id here, GV_ITEM_SET stores the source pool's
// default, GV_ITEM_DONTCARE sets the mark, and other values leave the entry alone.
void GVPXItemSet::PutExtended(const GVPXItemSet& set, unsigned short dontCareAs, unsigned short defaultAs)
{
    unsigned short n = set.TotalCount();
    for (unsigned short i = 0; i < n; ++i) {
        const GVPPoolItem* entry = set.m_ppItems[i];
        unsigned short which = set.GetWhichByPos(i);
        if (IsItem(entry)) {
            Put(*entry, which);
            continue;
        }
        // Only null and the mark get this far, so a non-null entry is a mark.
        switch (entry ? dontCareAs : defaultAs) {
        case GV_ITEM_DEFAULT:
            ClearItem(which);
            break;
        case GV_ITEM_SET:
            if (const GVPPoolItem* def = set.m_pPool->GetDefaultItem(which))
                Put(*def, which);
            break;
        case GV_ITEM_DONTCARE:
            InvalidateItem(which);
            break;
        default:
            break;
        }
    }
}

// Replaces the whole contents. The shallow form copies the other set's own entries, marks
// included. The deep form walks this set's ids and takes the values found in the other set or its
// parents, so ids that are don't care or disabled there end up unset here.
int GVPXItemSet::Set(const GVPXItemSet& set, int deep)
{
    if (m_nCount)
        ClearItem(0);
    if (!deep)
        return Put(set, 0);
    int changed = 0;
    CGVWhichIter iter(*this);
    for (unsigned short which = iter.FirstWhich(); which; which = iter.NextWhich()) {
        const GVPPoolItem* item = nullptr;
        if (set.GetItemState(which, 1, &item) == GV_ITEM_SET && Put(*item, item->m_nWhich))
            changed = 1;
    }
    return changed;
}

void GVPXItemSet::Intersect(const GVPXItemSet& set)
{
    if (!m_nCount)
        return;
    // A set without entries has nothing in common with this one, so all entries go.
    if (!set.m_nCount) {
        ClearItem(0);
        return;
    }
    ClearByOther_Impl(set, false);
}

void GVPXItemSet::Differentiate(const GVPXItemSet& set)
{
    if (!m_nCount || !set.m_nCount)
        return;
    ClearByOther_Impl(set, true);
}

// Clears the own entries that the other set holds (inSet) or does not know.
void GVPXItemSet::ClearByOther_Impl(const GVPXItemSet& set, bool inSet)
{
    unsigned short n = TotalCount();
    // Equal range lists give an id the same position in both sets, so the entries can be tested by
    // index without a lookup.
    bool same = SameRanges(set);
    for (unsigned short i = 0; i < n; ++i) {
        if (!m_ppItems[i])
            continue;
        unsigned short which = GetWhichByPos(i);
        const bool drop = same ? (set.m_ppItems[i] != nullptr) == inSet
                               : set.GetItemState(which, 0) == (inSet ? GV_ITEM_SET : GV_ITEM_UNKNOWN);
        if (drop)
            ClearEntry(which, m_ppItems[i]);
    }
}

// Folds source into *entry so that a value survives only while the sources agree. With
// ignoreDefaults 0, null stands for the default: an unset entry stays unset for a source equal to
// the pool default and becomes don't care for another one. With ignoreDefaults set, an unset entry
// takes over the source's value, and a null source changes nothing.
void MergeItem_Impl(CGVItemPool* pool, unsigned short& count, const GVPPoolItem** entry,
                    const GVPPoolItem* source, int ignoreDefaults)
{
    const GVPPoolItem* target = *entry;
    auto equalsDefault = [pool](const GVPPoolItem& item) {
        const GVPPoolItem* def = pool->GetDefaultItem(item.m_nWhich);
        return def && item == *def;
    };
    // The old item is handed back before the mark overwrites its pointer, and the count rises only
    // if the entry was unset.
    auto becomeDontCare = [&]() {
        if (IsItem(*entry))
            pool->Remove(**entry);
        if (!*entry)
            ++count;
        *entry = GV_INVALID_POOL_ITEM;
    };
    // Once sources have disagreed, a later one cannot undo it.
    if (target == GV_INVALID_POOL_ITEM)
        return;
    if (!source) {
        if (target && !ignoreDefaults && !equalsDefault(*target))
            becomeDontCare();
    } else if (source == GV_INVALID_POOL_ITEM) {
        if (!target || !ignoreDefaults || !equalsDefault(*target))
            becomeDontCare();
    } else if (!target) {
        if (ignoreDefaults) {
            *entry = &pool->Put(*source);
            ++count;
        } else {
            const GVPPoolItem* def = pool->GetDefaultItem(source->m_nWhich);
            if (!def || !(*def == *source))
                becomeDontCare();
        }
    } else if (!(*target == *source)) {
        becomeDontCare();
    }
}

void GVPXItemSet::MergeValue(const GVPPoolItem& item, int ignoreDefaults)
{
    int i = IndexOf(item.m_nWhich);
    if (i >= 0)
        MergeItem_Impl(m_pPool, m_nCount, &m_ppItems[i], &item, ignoreDefaults);
}

// Merges by position when the range lists match. Otherwise it goes by id over the other set's
// ranges and searches that set's parents too; MergeValue and InvalidateItem pass over ids this set
// does not cover.
void GVPXItemSet::MergeValues(const GVPXItemSet& set, int ignoreDefaults)
{
    if (!Count_Impl(m_pWhichRanges) && !Count_Impl(set.m_pWhichRanges))
        return;
    if (SameRanges(set)) {
        unsigned short n = TotalCount();
        for (unsigned short i = 0; i < n; ++i)
            MergeItem_Impl(m_pPool, m_nCount, &m_ppItems[i], set.m_ppItems[i], ignoreDefaults);
        return;
    }
    CGVWhichIter iter(set);
    for (unsigned short which = iter.FirstWhich(); which; which = iter.NextWhich()) {
        const GVPPoolItem* item = nullptr;
        switch (set.GetItemState(which, 1, &item)) {
        case GV_ITEM_SET:
            MergeValue(*item, ignoreDefaults);
            break;
        case GV_ITEM_DONTCARE:
            InvalidateItem(which);
            break;
        default:
            if (!ignoreDefaults)
                if (const GVPPoolItem* def = set.m_pPool->GetDefaultItem(which))
                    MergeValue(*def, 0);
            break;
        }
    }
}

// Cheap tests come first: parent, pool and counts, then the raw pointers, since sets that hold the
// very same items need no comparison of values.
bool GVPXItemSet::operator==(const GVPXItemSet& other) const
{
    if (m_pParent != other.m_pParent || m_pPool != other.m_pPool || m_nCount != other.m_nCount
        || TotalCount() != other.TotalCount())
        return false;
    unsigned short n = TotalCount();
    if (SameRanges(other)) {
        if (n == 0 || std::memcmp(m_ppItems, other.m_ppItems, n * sizeof(const GVPPoolItem*)) == 0)
            return true;
        for (unsigned short i = 0; i < n; ++i) {
            const GVPPoolItem* a = m_ppItems[i];
            const GVPPoolItem* b = other.m_ppItems[i];
            if (a == b)
                continue;
            if (!IsItem(a) || !IsItem(b))
                return false;
            // For shareable items a different pointer already counts as a difference; the others
            // are compared by value.
            if (m_pPool->IsItemFlag(GetWhichByPos(i), GV_ITEMFLAG_SHAREABLE))
                return false;
            if (!(*a == *b))
                return false;
        }
        return true;
    }
    CGVWhichIter iter(*this);
    for (unsigned short which = iter.FirstWhich(); which; which = iter.NextWhich()) {
        const GVPPoolItem* a = nullptr;
        const GVPPoolItem* b = nullptr;
        if (GetItemState(which, 0, &a) != other.GetItemState(which, 0, &b))
            return false;
        if (a == b)
            continue;
        if (!a)
            return false;
        if (m_pPool->IsItemFlag(which, GV_ITEMFLAG_SHAREABLE) && !(b && *a == *b))
            return false;
    }
    return true;
}

// A null pool means the set's own, where the copy constructor carries over the marks as well. For
// another pool the values are entered one by one, and only GV_ITEM_SET entries are taken: ids that
// are don't care or disabled start unset.
GVPXItemSet* GVPXItemSet::Clone(int withItems, CGVItemPool* pool) const
{
    if (pool && pool != m_pPool) {
        auto* set = new GVPXItemSet(*pool, m_pWhichRanges);
        if (withItems) {
            CGVWhichIter iter(*this);
            for (unsigned short which = iter.FirstWhich(); which; which = iter.NextWhich()) {
                const GVPPoolItem* item = nullptr;
                if (GetItemState(which, 0, &item) == GV_ITEM_SET)
                    set->Put(*item, item->m_nWhich);
            }
        }
        return set;
    }
    if (withItems)
        return new GVPXItemSet(*this);
    return new GVPXItemSet(*m_pPool, m_pWhichRanges);
}

// ---- ranges ----

void GVPXItemSet::SetRanges(const unsigned short* list)
{
    unsigned short nNew = Count_Impl(list);
    if (list == m_pWhichRanges
        || (nNew == Count_Impl(m_pWhichRanges)
            && (nNew == 0 || std::memcmp(list, m_pWhichRanges, nNew * sizeof(unsigned short)) == 0)))
        return;
    // The new array is filled in the order of the new list before the old one goes. From {10, 12,
    // 0} to {11, 13, 0}, the entries of 11 and 12 move to positions 0 and 1, 13 starts unset and
    // 10 is dropped.
    unsigned short capacity = Capacity_Impl(list);
    auto** entries = new const GVPPoolItem*[qMax<unsigned short>(capacity, 1)]();
    unsigned short newCount = 0;
    if (m_nCount) {
        unsigned short pos = 0;
        for (const unsigned short* p = list; p && *p; p += 2) {
            // w is wider than an id, so the loop also ends for a range that reaches 65535.
            for (unsigned int w = p[0]; w <= p[1]; ++w, ++pos) {
                const GVPPoolItem* item = nullptr;
                switch (GetItemState(quint16(w), 0, &item)) {
                case GV_ITEM_SET:
                    // Cloned, because the release loop below deletes the old object.
                    if (item->m_nWhich == 0)
                        entries[pos] = item->Clone();
                    else {
                        // The new array takes its reference before the old entries are released,
                        // so a value carried over is held throughout.
                        if (!GVIsDefaultItem(*item))
                            const_cast<GVPPoolItem*>(item)->m_nRefCount++;
                        entries[pos] = item;
                    }
                    break;
                case GV_ITEM_DISABLED:
                    entries[pos] = new CGVXVoidItem(0);
                    break;
                case GV_ITEM_DONTCARE:
                    entries[pos] = GV_INVALID_POOL_ITEM;
                    break;
                default:
                    break;
                }
                if (entries[pos])
                    ++newCount;
            }
        }
        unsigned short n = TotalCount();
        for (unsigned short i = 0; i < n; ++i)
            ReleaseItem(m_ppItems[i]);
    }
    delete[] m_ppItems;
    m_ppItems = entries;
    m_nCount = newCount;
    FreeRanges();
    // The frozen list must be kept by pointer, as FreeRanges recognises it by its address.
    if (list == m_pPool->GetFrozenIdRanges())
        m_pWhichRanges = const_cast<unsigned short*>(list);
    else
        m_pWhichRanges = CopyRanges(list);
}

void GVPXItemSet::MergeRange(unsigned short first, unsigned short last)
{
    // A single id that is already covered, whether unset or holding a value, needs no new array.
    if (first == last) {
        unsigned short state = GetItemState(first, 0);
        if (state == GV_ITEM_DEFAULT || state == GV_ITEM_SET)
            return;
    }
    GVPNumRanges ranges(m_pWhichRanges);
    ranges += GVPNumRanges(first, last);
    SetRanges(ranges.GetRanges() ? ranges.GetRanges() : GVPNumRanges(0, 0).GetRanges());
}

// ---- streams ----

QDataStream& GVPXItemSet::Store(QDataStream& stream, int direct) const
{
    // The count comes first in the stream but is known only after StoreItem has accepted or
    // refused each item, so the records are gathered in a buffer. Unset and don't-care entries are
    // not written.
    QByteArray records;
    qint16 n = 0;
    {
        QDataStream out(&records, QIODevice::WriteOnly);
        // The buffer's bytes go into the target unchanged and are read back with its settings, so
        // both streams must encode alike.
        out.setVersion(stream.version());
        out.setByteOrder(stream.byteOrder());
        unsigned short total = TotalCount();
        for (unsigned short i = 0; i < total; ++i)
            if (IsItem(m_ppItems[i]) && m_pPool->StoreItem(out, *m_ppItems[i], direct))
                ++n;
    }
    stream << n;
    // Written raw, because streaming the QByteArray itself would put a length in front.
    stream.writeRawData(records.constData(), records.size());
    return stream;
}

QDataStream& GVPXItemSet::Load(QDataStream& stream, int direct, const CGVItemPool* refPool)
{
    // Loaded items join the present entries: an id already held gets the new item, the others
    // stay, and Changed is not called.
    qint16 n = 0;
    stream >> n;
    for (qint16 k = 0; k < n && stream.status() == QDataStream::Ok; ++k) {
        const GVPPoolItem* item = m_pPool->LoadItem(stream, direct, refPool ? refPool : m_pPool);
        // A record that yields no item still uses up one of the n.
        if (!item)
            continue;
        int i = IndexOf(item->m_nWhich);
        if (i < 0) {
            // The pool handed this item out, so it is given back when the set has no place for it.
            ReleaseItem(item);
            continue;
        }
        if (m_ppItems[i])
            ReleaseItem(m_ppItems[i]);
        else
            ++m_nCount;
        m_ppItems[i] = item;
    }
    return stream;
}

// ---- iterators ----

GVPXItemIter::GVPXItemIter(const GVPXItemSet& set)
    : m_rSet(set)
    , m_nStart(1)
    , m_nEnd(0)
    , m_nCurrent(1)
{
    // The initial values 1, 0 and 1 describe an empty walk: NextItem sees 1 >= 0 and PrevItem 1 >=
    // 1, so both return null.
    if (!set.m_nCount)
        return;
    unsigned short n = set.TotalCount();
    unsigned short i = 0;
    // Finds the first and, below, the last non-null entry once, as the bounds of the walk.
    // Don't-care marks are non-null and are returned too, so a caller has to test for them before
    // using the pointer.
    while (i < n && !set.m_ppItems[i])
        ++i;
    m_nStart = m_nCurrent = i;
    unsigned short j = static_cast<unsigned short>(n - 1);
    while (j > i && !set.m_ppItems[j])
        --j;
    m_nEnd = j;
}

const GVPPoolItem* GVPXItemIter::GetCurItem() const
{
    return m_rSet.m_nCount ? m_rSet.m_ppItems[m_nCurrent] : nullptr;
}

const GVPPoolItem* GVPXItemIter::FirstItem()
{
    m_nCurrent = m_nStart;
    return GetCurItem();
}

const GVPPoolItem* GVPXItemIter::NextItem()
{
    if (m_nCurrent >= m_nEnd)
        return nullptr;
    // The loop stops short of m_nEnd, whose entry was non-null when the iterator was built and is
    // returned without a test.
    while (++m_nCurrent < m_nEnd)
        if (m_rSet.m_ppItems[m_nCurrent])
            return m_rSet.m_ppItems[m_nCurrent];
    m_nCurrent = m_nEnd;
    return m_rSet.m_ppItems[m_nEnd];
}

const GVPPoolItem* GVPXItemIter::PrevItem()
{
    if (m_nStart >= m_nCurrent)
        return nullptr;
    // The loop would already have returned the entry at m_nStart if that were 1 or more, so
    // reaching position 0 means that the walk starts there.
    while (--m_nCurrent >= 1)
        if (m_rSet.m_ppItems[m_nCurrent])
            return m_rSet.m_ppItems[m_nCurrent];
    m_nCurrent = 0;
    return m_rSet.m_ppItems[0];
}

CGVWhichIter::CGVWhichIter(const GVPXItemSet& set, unsigned short lower, unsigned short upper)
    : m_pRanges(set.m_pWhichRanges)
    , m_pStart(set.m_pWhichRanges)
    , m_nOfs(0)
    , m_nLower(lower)
    , m_nUpper(upper)
{
    // With a lower bound the iterator moves to the first id within bounds; without one it stands
    // at the start of the first range.
    if (lower)
        FirstWhich();
}

unsigned short CGVWhichIter::FirstWhich()
{
    m_pRanges = m_pStart;
    m_nOfs = 0;
    if (!m_pRanges || !*m_pRanges)
        return 0;
    if (InBounds(m_pRanges[0]))
        return m_pRanges[0];
    return NextWhich();
}

// Steps to the next id within the bounds. With {10, 12, 20, 21, 0}, 12 is followed by 20. At the
// end m_pRanges rests on the closing 0, so further calls keep returning 0.
unsigned short CGVWhichIter::NextWhich()
{
    while (m_pRanges && *m_pRanges) {
        if (unsigned(m_pRanges[0]) + m_nOfs < m_pRanges[1]) {
            ++m_nOfs;
        } else {
            m_pRanges += 2;
            m_nOfs = 0;
            if (!*m_pRanges)
                return 0;
        }
        unsigned short which = static_cast<unsigned short>(m_pRanges[0] + m_nOfs);
        if (InBounds(which))
            return which;
    }
    return 0;
}

// Steps back across ranges: in {10, 12, 20, 21, 0}, 20 is preceded by 12, offset 2 of the first
// range. After NextWhich has run off the end, a call enters the last range at its upper end, here
// 21.
unsigned short CGVWhichIter::PrevWhich()
{
    while (m_pRanges && *m_pStart) {
        if (m_nOfs > 0) {
            --m_nOfs;
        } else {
            if (m_pRanges == m_pStart)
                return 0;
            m_pRanges -= 2;
            m_nOfs = static_cast<unsigned short>(m_pRanges[1] - m_pRanges[0]);
        }
        unsigned short which = static_cast<unsigned short>(m_pRanges[0] + m_nOfs);
        if (InBounds(which))
            return which;
    }
    return 0;
}

unsigned short CGVWhichIter::LastWhich()
{
    if (!m_pStart || !*m_pStart)
        return 0;
    m_pRanges = m_pStart;
    // Two places on is the start of the next range or the closing 0, so the loop stops at the last
    // pair.
    while (m_pRanges[2])
        m_pRanges += 2;
    m_nOfs = static_cast<unsigned short>(m_pRanges[1] - m_pRanges[0]);
    unsigned short which = m_pRanges[1];
    // The last id may lie above the upper bound; PrevWhich then searches downwards from it.
    return InBounds(which) ? which : PrevWhich();
}
