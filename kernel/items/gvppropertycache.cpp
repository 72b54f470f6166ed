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

GVPPoolItem* CGVPPropertyExtCache::FindOrAddNew(GVPPoolItem* item, int& index)
{
    m_bDirty = 1;
    if (m_bSearch) {
        for (int i = 0, n = m_aItems.GetCount(); i < n; ++i) {
            GVPPoolItem* cached = m_aItems.GetObject(i);
            if (cached->IsEqual(item)) {
                index = i;
                return cached;
            }
        }
    }
    GVPPoolItem* clone = item->Clone();
    index = m_aItems.AddTail(clone);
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
    for (int i = m_aItems.GetCount() - 1; i >= 0; --i) {
        GVPPoolItem* item = m_aItems.GetObject(i);
        if (item->GetRefCount() <= 1)
            delete m_aItems.RemoveAt(i);
    }
    m_bDirty = 0;
}

void CGVPPropertyExtCache::DestroyInstance()
{
    ClearAll();
    m_aItems.RemoveAll();
}

bool CGVPPropertyExtCache::Serialize(QDataStream& s, const int& store)
{
    if (store)
        return storeRecords(s, m_aItems);
    ClearAll();
    m_aItems.RemoveAll();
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
    const int index = m_aRecords.IndexOf(item);
    if (index >= 0)
        return index;
    return m_aRecords.AddTail(item);
}

GVPPoolItem* CGVPPropertyCache::FindProperty(const long& index)
{
    return m_aRecords.GetObject(int(index));
}

void CGVPPropertyCache::ClearAll()
{
    m_aRecords.RemoveAll();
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
