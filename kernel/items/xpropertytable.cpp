/*
 * Keeps palettes of named entries, by key or by position, with an optional preview image beside
 * each entry. Both are filled on demand: Count and Get first call ImpMakeDefaults, which tries
 * Load and then Create, and GetBitmap calls ImpMakeBitmaps, which sees to the defaults before it
 * renders. Until the previews are made, changes touch only the entries; afterwards Insert, Replace
 * and Remove also update the preview under the same key or position. The stores hold untyped
 * pointers, so the palette itself deletes what they contain.
 */
#include "kernel/items/xpropertytable.h"

#include "kernel/items/gvxitempool.h"
#include "kernel/items/xpreviewtools.h"
#include "kernel/items/xpropertyentry.h"
#include <QtGui/QImage>

#include <type_traits>

const char pszStandard[] = "standard";

namespace {

// A palette made without a pool gets one over the line and fill attributes.
GVBaseItemPool* ImpPool(GVBaseItemPool* pool)
{
    return pool ? pool : new GVBaseItemPool(1000, 1066, 1);
}

// Tables and lists hold their entries and previews the same way; only the
// positional access is named differently.
void* ImpAt(const YPLTable& store, unsigned long index)
{
    return store.GetObjectAt(index);
}

void* ImpAt(const YPLContainer& store, unsigned long index)
{
    return store.GetObject(index);
}

template <class T, class TStore>
T* ImpGet(const TStore& store, long index)
{
    // Negative positions are turned away before the cast, which would make 4294967295 of -1.
    return index < 0 ? nullptr : static_cast<T*>(ImpAt(store, quint32(index)));
}

template <class TStore>
long ImpFind(const TStore& store, const QString& name)
{
    for (unsigned long i = 0; i < store.Count(); ++i) {
        // A linear search by exact, case-sensitive name. The first of several equal names wins,
        // and the entries must not be null.
        if (static_cast<XPropertyEntry*>(ImpAt(store, i))->GetName() == name)
            return long(i);
    }
    return -1;
}

template <class T, class TStore>
void ImpDeleteAll(TStore& store)
{
    // The store knows only void pointers, so T has to be the type that was put in for the right
    // destructor to run. Null previews are harmless to delete.
    for (unsigned long i = 0; i < store.Count(); ++i)
        delete static_cast<T*>(ImpAt(store, i));
    store.Clear();
}

} // namespace

// ---- what tables and lists share ----

XPropertyPalette::XPropertyPalette(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                                   unsigned short resize)
    : m_nInitSize(initSize), m_nResize(resize), m_strName(QLatin1String(pszStandard)), m_strPath(path),
      m_pPool(ImpPool(pool)), m_bOwnPool(pool ? 0 : 1)
{
}

XPropertyPalette::~XPropertyPalette()
{
    // Set only when the constructor was given no pool; a pool passed in stays with its owner.
    if (m_bOwnPool)
        delete m_pPool;
}

bool XPropertyPalette::Load()
{
    // False sends ImpMakeDefaults on to Create; an override that returns true takes the place of
    // the defaults.
    return false;
}

bool XPropertyPalette::Save()
{
    return false;
}

bool XPropertyPalette::CreateBitmapsForUI()
{
    return false;
}

QImage* XPropertyPalette::CreateBitmapForUI(long, int)
{
    return nullptr;
}

void XPropertyPalette::SetName(const QString& name)
{
    // An empty name is ignored, so the palette keeps the one it has.
    if (!name.isEmpty())
        m_strName = name;
}

void XPropertyPalette::ImpMakeDefaults() const
{
    // Nothing sets the flag again, so a palette cleared after its first read stays empty instead
    // of getting its defaults back.
    if (!m_bTableDirty)
        return;
    // Cleared first: Create counts and inserts through this same palette.
    m_bTableDirty = 0;
    XPropertyPalette* pThis = const_cast<XPropertyPalette*>(this);
    if (!pThis->Load())
        pThis->Create();
}

void XPropertyPalette::ImpMakeBitmaps() const
{
    if (!m_bBitmapsDirty)
        return;
    // Defaults first: made after the flag is cleared, each would render its
    // preview on insertion and then again with the rest.
    ImpMakeDefaults();
    // Stays cleared whatever the call below returns; from here on the changing methods keep the
    // previews in step one at a time.
    m_bBitmapsDirty = 0;
    const_cast<XPropertyPalette*>(this)->CreateBitmapsForUI();
}

// ---- keyed table ----

XPropertyTable::XPropertyTable(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                               unsigned short resize)
    : XPropertyPalette(path, pool, initSize, resize), m_aTable(initSize, resize)
{
}

XPropertyTable::~XPropertyTable()
{
    // Has to run while both stores still exist, since Clear walks them to find the objects to
    // delete.
    Clear();
    delete m_pBmpTable;
}

void XPropertyTable::MakeBitmapTable()
{
    if (!m_pBmpTable)
        m_pBmpTable = new YPLTable(m_nInitSize, m_nResize);
}

long XPropertyTable::Count() const
{
    ImpMakeDefaults();
    return long(m_aTable.Count());
}

XPropertyEntry* XPropertyTable::Get(long index) const
{
    // The index is a position in the table, not the key that Insert was given.
    ImpMakeDefaults();
    return ImpGet<XPropertyEntry>(m_aTable, index);
}

long XPropertyTable::Get(const QString& name) const
{
    ImpMakeDefaults();
    return ImpFind(m_aTable, name);
}

QImage* XPropertyTable::GetBitmap(long index) const
{
    if (!m_pBmpTable)
        return nullptr;
    ImpMakeBitmaps();
    return ImpGet<QImage>(*m_pBmpTable, index);
}

bool XPropertyTable::Insert(long key, XPropertyEntry* entry)
{
    // The entry goes in first because the preview is rendered from the table. Keys are cut to 32
    // bits, so -1 is stored as 4294967295.
    if (!m_aTable.Insert(quint32(key), entry))
        return false;
    if (m_pBmpTable && ImpBitmapsMade()) {
        // Previews are rendered by position but stored by key, so the key is looked up again after
        // the insertion.
        const long nPos = long(m_aTable.SearchKey(quint32(key)));
        m_pBmpTable->Insert(quint32(key), CreateBitmapForUI(nPos, 1));
    }
    return true;
}

XPropertyEntry* XPropertyTable::Replace(long key, XPropertyEntry* entry)
{
    if (!m_aTable.IsKeyValid(quint32(key)))
        return nullptr;
    // Swapped before the preview is rendered, so that the new image shows the new entry.
    XPropertyEntry* pOld = static_cast<XPropertyEntry*>(m_aTable.Replace(quint32(key), entry));
    if (m_pBmpTable && ImpBitmapsMade()) {
        const long nPos = long(m_aTable.SearchKey(quint32(key)));
        QImage* pNew = CreateBitmapForUI(nPos, 1);
        // The key may have an entry but no preview yet; then the image is inserted, as there is
        // none to replace and delete.
        if (m_pBmpTable->IsKeyValid(quint32(key)))
            delete static_cast<QImage*>(m_pBmpTable->Replace(quint32(key), pNew));
        else
            m_pBmpTable->Insert(quint32(key), pNew);
    }
    return pOld;
}

XPropertyEntry* XPropertyTable::Remove(long key)
{
    // The preview is deleted here, while the entry itself is handed back undeleted.
    if (m_pBmpTable && ImpBitmapsMade())
        delete static_cast<QImage*>(m_pBmpTable->Remove(quint32(key)));
    return static_cast<XPropertyEntry*>(m_aTable.Remove(quint32(key)));
}

void XPropertyTable::Clear()
{
    ImpDeleteAll<XPropertyEntry>(m_aTable);
    if (m_pBmpTable)
        ImpDeleteAll<QImage>(*m_pBmpTable);
}

// ---- positional list ----

XPropertyList::XPropertyList(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                             unsigned short resize)
    : XPropertyPalette(path, pool, initSize, resize), m_aList(1024, initSize, resize)
{
}

XPropertyList::~XPropertyList()
{
    Clear();
    delete m_pBmpList;
}

void XPropertyList::MakeBitmapList()
{
    if (!m_pBmpList)
        m_pBmpList = new YPLContainer(1024, m_nInitSize, m_nResize);
}

bool XPropertyList::CreateBitmapsForUI()
{
    if (!m_pBmpList)
        return false;
    // A preview per entry, nulls included, so that GetBitmap(i) stays the
    // preview of entry i.
    const long nCount = Count();
    // Passing 0 lets the drawing tools be kept from one entry to the next; they are dropped once
    // after the loop. Single changes pass 1 instead.
    for (long i = 0; i < nCount; ++i)
        m_pBmpList->Insert(CreateBitmapForUI(i, 0), quint32(i));
    m_pPreview.reset();
    return true;
}

long XPropertyList::Count() const
{
    ImpMakeDefaults();
    return long(m_aList.Count());
}

XPropertyEntry* XPropertyList::Get(long index) const
{
    ImpMakeDefaults();
    return ImpGet<XPropertyEntry>(m_aList, index);
}

long XPropertyList::Get(const QString& name) const
{
    ImpMakeDefaults();
    return ImpFind(m_aList, name);
}

QImage* XPropertyList::GetBitmap(long index) const
{
    if (!m_pBmpList)
        return nullptr;
    ImpMakeBitmaps();
    return ImpGet<QImage>(*m_pBmpList, index);
}

void XPropertyList::Insert(XPropertyEntry* entry, long position)
{
    const unsigned long nCount = m_aList.Count();
    // With 5 entries, position 2 stays 2, while -1, 5 and 9 all become 5 and append.
    const unsigned long nPos = position < 0 || quint32(position) > nCount ? nCount : quint32(position);
    m_aList.Insert(entry, nPos);
    if (m_pBmpList && ImpBitmapsMade()) {
        // The entry is already counted: after an append to 5 entries both values are 5, and the
        // preview is taken from the last entry.
        const unsigned long nAt = qMin<unsigned long>(nPos, m_aList.Count() - 1);
        m_pBmpList->Insert(CreateBitmapForUI(long(nAt), 1), nAt);
    }
}

XPropertyEntry* XPropertyList::Replace(XPropertyEntry* entry, long position)
{
    // Unlike Insert, the end is no valid position: with 5 entries only 0 to 4 are accepted.
    if (position < 0 || quint32(position) >= m_aList.Count())
        return nullptr;
    XPropertyEntry* pOld = static_cast<XPropertyEntry*>(m_aList.Replace(entry, quint32(position)));
    if (m_pBmpList && ImpBitmapsMade()) {
        QImage* pNew = CreateBitmapForUI(position, 1);
        if (quint32(position) < m_pBmpList->Count())
            delete static_cast<QImage*>(m_pBmpList->Replace(pNew, quint32(position)));
        else
            m_pBmpList->Insert(pNew, quint32(position));
    }
    return pOld;
}

XPropertyEntry* XPropertyList::Remove(long position)
{
    // Refused before the cast to unsigned would turn it into a huge position.
    if (position < 0)
        return nullptr;
    if (m_pBmpList && ImpBitmapsMade())
        delete static_cast<QImage*>(m_pBmpList->Remove(quint32(position)));
    return static_cast<XPropertyEntry*>(m_aList.Remove(quint32(position)));
}

void XPropertyList::Clear()
{
    ImpDeleteAll<XPropertyEntry>(m_aList);
    if (m_pBmpList)
        ImpDeleteAll<QImage>(*m_pBmpList);
}

// ---- one entry class ----

template <class TPalette, class TEntry>
XTypedPalette<TPalette, TEntry>::XTypedPalette(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                                               unsigned short resize, bool previews)
    : TPalette(path, pool, initSize, resize)
{
    if (!previews)
        return;
    // Decided at compile time, because a table has no MakeBitmapList and a list no
    // MakeBitmapTable; an ordinary if would not compile.
    if constexpr (std::is_same<TPalette, XPropertyTable>::value)
        this->MakeBitmapTable();
    else
        this->MakeBitmapList();
}

template <class TPalette, class TEntry>
TEntry* XTypedPalette<TPalette, TEntry>::Get(long index) const
{
    // The cast is unchecked and relies on only TEntry objects having been inserted; null stays
    // null.
    return static_cast<TEntry*>(TPalette::Get(index));
}

// The template's bodies are visible only here, so a palette over a further entry class needs its
// own line in this list to link.
template class XTypedPalette<XPropertyTable, XColorEntry>;
template class XTypedPalette<XPropertyList, XColorEntry>;
template class XTypedPalette<XPropertyTable, XLineEndEntry>;
template class XTypedPalette<XPropertyList, XLineEndEntry>;
template class XTypedPalette<XPropertyTable, XDashEntry>;
template class XTypedPalette<XPropertyList, XDashEntry>;
template class XTypedPalette<XPropertyTable, XHatchEntry>;
template class XTypedPalette<XPropertyList, XHatchEntry>;
template class XTypedPalette<XPropertyTable, XGradientEntry>;
template class XTypedPalette<XPropertyList, XGradientEntry>;
