#include "kernel/items/gvppropertycache.h"

#include "kernel/items/gvuserproperties.h"

#include <QtCore/QDataStream>
#include <QtCore/QDebug>

CGVPPropertyCache* CGVPPropertyCache::m_psPropertyCache = nullptr;
CGVPPropertyExtCache* CGVPPropertyExtCache::m_psPropertyCache = nullptr;

// Built in this order; destroyed in reverse, the interning cache first.
CGVPPropertyCache gfxCache;
CGVPPropertyExtCache gfxExtCache;

// Smallest record: id, null name, kind, null second name.
static const qint64 kMinRecordBytes = 16;

static bool readCount(QDataStream& s, qint32& n)
{
    s >> n;
    if (s.status() != QDataStream::Ok)
        return false;
    if (n <= 0)
        return true;
    // A count the stream cannot hold is corrupt; refuse it before allocating.
    const QIODevice* dev = s.device();
    if (dev && !dev->isSequential() && qint64(n) * kMinRecordBytes > dev->bytesAvailable()) {
        s.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

// Appends the records of a table; stops at the first one that cannot be read.
static bool readRecords(QDataStream& s, CGVPropertyItemSet& items, QList<int>* indexMap)
{
    qint32 n = 0;
    if (!readCount(s, n))
        return false;
    for (qint32 i = 0; i < n; ++i) {
        auto* prop = new CGVUserProperties;
        if (!prop->Serialize(s, 0)) {
            delete prop;
            return false;
        }
        items.AddTail(prop);
        if (indexMap)
            indexMap->append(-1);
    }
    return true;
}

static bool storeRecords(QDataStream& s, const CGVPropertyItemSet& items)
{
    bool ok = true;
    s << qint32(items.GetCount());
    for (int i = 0, n = items.GetCount(); i < n; ++i) {
        GVPPoolItem* item = items.GetObject(i);
        if (!item->IsA(&CGVUserProperties::CreateType)) {
            qWarning("property table: item %d is no property item", i);
            s << qint32(0) << QString() << qint32(0) << qint32(0) << QString();
            ok = false;
            continue;
        }
        auto* prop = static_cast<CGVUserProperties*>(item);
        if (!prop->Serialize(s, 1)) {
            qWarning("property table: the value of property %d (kind %d) cannot be stored",
                     int(prop->GetPropId()), int(prop->Value().nKind));
            ok = false;
        }
    }
    return ok && s.status() == QDataStream::Ok;
}

CGVPPropertyExtCache::CGVPPropertyExtCache()
    : m_bDirty(0)
    , m_bSearch(1)
{
    m_psPropertyCache = this;
}

CGVPPropertyExtCache::~CGVPPropertyExtCache()
{
    for (int i = 0, n = m_aItems.GetCount(); i < n; ++i)
        delete m_aItems.GetObject(i);
    m_aItems.RemoveAll();
    if (m_psPropertyCache == this)
        m_psPropertyCache = nullptr;
}

GVPPoolItem* CGVPPropertyExtCache::FindOrAdd(GVPPoolItem* item)
{
    int index = -1;
    return FindOrAddNew(item, index);
}

namespace {

// Only plain property items are indexed by value; items of other classes
// keep their own equality and are compared one by one.
bool isPlainProperty(const GVPPoolItem* item)
{
    return item->Type() == &CGVUserProperties::CreateType;
}

// Agrees with CGVUserProperties::IsEqual: equal items hash alike (names
// are left out; items that differ only by them share a chain).
uint valueHash(const CGVUserProperties& p)
{
    const FANY& v = p.Value();
    uint h = qHash(uint(p.GetPropId()) << 8 ^ uint(v.nKind));
    switch (v.nKind) {
    case 0: return qHash(v.bVal, h);
    case 1: return qHash(v.strVal, h);
    case 2: return qHash(v.nVal, h);
    case 3: return v.fVal == 0.0f ? h : qHash(v.fVal, h);
    case 4: return v.dVal == 0.0 ? h : qHash(v.dVal, h);
    case 5: return qHash(quint32(v.crVal), h);
    case 6: return qHash(v.dwVal, h);
    default: return h;
    }
}

} // namespace

namespace {

// The first slot to probe for a hash in a table of 2^bits slots.
size_t firstSlot(uint hash, int bits)
{
    return size_t((quint64(hash) * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

} // namespace

void CGVPPropertyExtCache::ResizeSlots(size_t minEntries)
{
    int bits = 6;
    while ((size_t(1) << bits) < 2 * minEntries)
        ++bits;
    std::vector<quint64> old;
    old.swap(m_aSlots);
    m_aSlots.assign(size_t(1) << bits, 0);
    m_nSlotBits = bits;
    m_nHashed = 0;
    for (quint64 slot : old)
        if (slot)
            InsertSlot(uint(slot >> 32), int(quint32(slot)) - 1);
}

void CGVPPropertyExtCache::InsertSlot(uint hash, int index)
{
    const size_t mask = m_aSlots.size() - 1;
    size_t i = firstSlot(hash, m_nSlotBits);
    while (m_aSlots[i])
        i = (i + 1) & mask;
    m_aSlots[i] = quint64(hash) << 32 | quint32(index + 1);
    ++m_nHashed;
}

void CGVPPropertyExtCache::IndexItem(int index)
{
    GVPPoolItem* item = m_aItems.GetObject(index);
    if (!isPlainProperty(item)) {
        m_aOthers.append(index);
        return;
    }
    if (size_t(m_nHashed + 1) * 2 > m_aSlots.size())
        ResizeSlots(size_t(m_nHashed + 1) * 2);
    InsertSlot(valueHash(*static_cast<CGVUserProperties*>(item)), index);
}

void CGVPPropertyExtCache::IndexItems()
{
    m_aSlots.clear();
    m_aOthers.clear();
    const int n = m_aItems.GetCount();
    ResizeSlots(size_t(n));
    for (int i = 0; i < n; ++i)
        IndexItem(i);
    m_nIndexed = n;
}

// The first cached item equal to item, in list order, or -1.
int CGVPPropertyExtCache::FindIndexed(GVPPoolItem* item)
{
    if (m_nIndexed != m_aItems.GetCount())
        IndexItems();
    if (!isPlainProperty(item)) {
        for (int i = 0, n = m_aItems.GetCount(); i < n; ++i)
            if (m_aItems.GetObject(i)->IsEqual(item))
                return i;
        return -1;
    }
    // A plain property item can only equal a plain one of the same hash,
    // or an item of another class that judges equality its own way.
    int found = -1;
    const uint hash = valueHash(*static_cast<CGVUserProperties*>(item));
    const size_t mask = m_aSlots.size() - 1;
    for (size_t s = firstSlot(hash, m_nSlotBits); m_aSlots[s]; s = (s + 1) & mask) {
        if (uint(m_aSlots[s] >> 32) != hash)
            continue;
        const int i = int(quint32(m_aSlots[s])) - 1;
        if ((found < 0 || i < found) && m_aItems.GetObject(i)->IsEqual(item))
            found = i;
    }
    for (int i : qAsConst(m_aOthers)) {
        if (found >= 0 && i > found)
            break;
        if (m_aItems.GetObject(i)->IsEqual(item))
            return i;
    }
    return found;
}

GVPPoolItem* CGVPPropertyExtCache::FindOrAddNew(GVPPoolItem* item, int& index)
{
    m_bDirty = 1;
    if (m_bSearch) {
        const int i = FindIndexed(item);
        if (i >= 0) {
            index = i;
            return m_aItems.GetObject(i);
        }
    }
    GVPPoolItem* clone = item->Clone();
    index = m_aItems.AddTail(clone);
    if (m_nIndexed == index) {
        IndexItem(index);
        m_nIndexed = index + 1;
    }
    return clone;
}

GVPPoolItem* CGVPPropertyExtCache::FindPropertyNew(const long& index)
{
    return m_aItems.GetObject(int(index));
}

int CGVPPropertyExtCache::FindExist(const int& id, const int& kind)
{
    for (int i = 0, n = m_aItems.GetCount(); i < n; ++i) {
        GVPPoolItem* item = m_aItems.GetObject(i);
        if (item->IsA(&CGVUserProperties::CreateType) && item->GetPropId() == id
            && static_cast<CGVUserProperties*>(item)->Value().nKind != kind)
            return 1;
    }
    return 0;
}

void CGVPPropertyExtCache::ClearAll()
{
    if (!m_bDirty)
        return;
    m_aItems.RemoveIf([](GVPPoolItem* item) {
        if (item->GetRefCount() > 1)
            return false;
        delete item;
        return true;
    });
    m_bDirty = 0;
    m_nIndexed = -1;
}

void CGVPPropertyExtCache::DestroyInstance()
{
    ClearAll();
    m_aItems.RemoveAll();
    m_nIndexed = -1;
}

bool CGVPPropertyExtCache::Serialize(QDataStream& s, const int& store)
{
    if (store)
        return storeRecords(s, m_aItems);
    ClearAll();
    m_aItems.RemoveAll();
    m_nIndexed = -1;
    return readRecords(s, m_aItems, nullptr);
}

CGVPPropertyCache::CGVPPropertyCache()
    : m_bDeferDelete(0)
{
    m_psPropertyCache = this;
}

CGVPPropertyCache::~CGVPPropertyCache()
{
    m_lstIndexMap.clear();
    m_aRecords.RemoveAll();
    m_aParked.RemoveAll();
    if (m_psPropertyCache == this)
        m_psPropertyCache = nullptr;
}

long CGVPPropertyCache::FindAndAdd(GVPPoolItem* item)
{
    if (m_hashRecords.size() != m_aRecords.GetCount()) {
        // Filled or emptied elsewhere: index it again, the first entry winning.
        m_hashRecords.clear();
        for (int i = 0, n = m_aRecords.GetCount(); i < n; ++i)
            if (!m_hashRecords.contains(m_aRecords.GetObject(i)))
                m_hashRecords.insert(m_aRecords.GetObject(i), i);
        // A list holding an item twice keeps being searched in order.
        if (m_hashRecords.size() != m_aRecords.GetCount()) {
            const int index = m_aRecords.IndexOf(item);
            return index >= 0 ? index : m_aRecords.AddTail(item);
        }
    }
    const auto it = m_hashRecords.constFind(item);
    if (it != m_hashRecords.constEnd())
        return it.value();
    const int index = m_aRecords.AddTail(item);
    m_hashRecords.insert(item, index);
    return index;
}

GVPPoolItem* CGVPPropertyCache::FindProperty(const long& index)
{
    return m_aRecords.GetObject(int(index));
}

void CGVPPropertyCache::ClearAll()
{
    m_aRecords.RemoveAll();
    m_hashRecords.clear();
    m_lstIndexMap.clear();
    // No interned index is in use between documents: a long-running process
    // drops the items that only the interning cache still holds.
    // Releases do not mark the cache dirty, so the sweep is forced here.
    if (CGVPPropertyExtCache* ext = CGVPPropertyExtCache::m_psPropertyCache) {
        ext->m_bDirty = 1;
        ext->ClearAll();
    }
}

void CGVPPropertyCache::DestroyInstance()
{
    m_aRecords.RemoveAll();
    m_hashRecords.clear();
    m_lstIndexMap.clear();
}

void CGVPPropertyCache::ClearAndClean()
{
    for (int i = 0, n = m_aRecords.GetCount(); i < n; ++i) {
        GVPPoolItem* record = m_aRecords.GetObject(i);
        if (m_bDeferDelete)
            m_aParked.AddTail(record);
        else
            delete record;
    }
    ClearAll();
}

bool CGVPPropertyCache::Serialize(QDataStream& s, int store)
{
    if (store)
        return storeRecords(s, m_aRecords);
    ClearAll();
    if (readRecords(s, m_aRecords, &m_lstIndexMap))
        return true;
    ClearAndClean();
    return false;
}

GVPPoolItem* CGVPPropertyCache::ResolveIndex(int index)
{
    CGVPPropertyExtCache* ext = CGVPPropertyExtCache::m_psPropertyCache;
    if (index < 0 || !ext)
        return nullptr;
    if (index < m_lstIndexMap.size() && m_lstIndexMap.at(index) >= 0)
        return ext->FindPropertyNew(m_lstIndexMap.at(index));
    GVPPoolItem* record = FindProperty(index);
    if (!record)
        return nullptr;
    int interned = -1;
    GVPPoolItem* item = ext->FindOrAddNew(record, interned);
    if (index < m_lstIndexMap.size())
        m_lstIndexMap[index] = interned;
    return item;
}
