#include "kernel/items/xpropertytable.h"

#include "kernel/items/gvxitempool.h"
#include "kernel/items/xpropertyentry.h"
#include <QtGui/QImage>

const char pszStandard[] = "standard";

namespace {

// A palette made without a pool gets one over the line and fill attributes.
GVBaseItemPool* ImpPool(GVBaseItemPool* pool)
{
    return pool ? pool : new GVBaseItemPool(1000, 1066, 1);
}

} // namespace

XPropertyTable::XPropertyTable(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                               unsigned short resize)
    : m_strName(QLatin1String(pszStandard)), m_strPath(path), m_pPool(ImpPool(pool)), m_aTable(initSize, resize),
      m_bOwnPool(pool ? 0 : 1), m_nInitSize(initSize), m_nResize(resize)
{
}

XPropertyTable::~XPropertyTable()
{
    Clear();
    delete m_pBmpTable;
    if (m_bOwnPool)
        delete m_pPool;
}

void XPropertyTable::MakeBitmapTable()
{
    if (!m_pBmpTable)
        m_pBmpTable = new YPLTable(m_nInitSize, m_nResize);
}

bool XPropertyTable::Load()
{
    return false;
}

bool XPropertyTable::Save()
{
    return false;
}

bool XPropertyTable::CreateBitmapsForUI()
{
    return false;
}

QImage* XPropertyTable::CreateBitmapForUI(long, int)
{
    return nullptr;
}

void XPropertyTable::ImpMakeDefaults() const
{
    if (!m_bTableDirty)
        return;
    // Cleared first: Create counts and inserts through this same table.
    m_bTableDirty = 0;
    XPropertyTable* pThis = const_cast<XPropertyTable*>(this);
    if (!pThis->Load())
        pThis->Create();
}

void XPropertyTable::ImpMakeBitmaps() const
{
    if (!m_bBitmapsDirty)
        return;
    // Defaults first: made after the flag is cleared, each would render its
    // preview on insertion and then again with the rest.
    ImpMakeDefaults();
    m_bBitmapsDirty = 0;
    const_cast<XPropertyTable*>(this)->CreateBitmapsForUI();
}

long XPropertyTable::Count() const
{
    ImpMakeDefaults();
    return long(m_aTable.Count());
}

XPropertyEntry* XPropertyTable::Get(long index) const
{
    ImpMakeDefaults();
    return index < 0 ? nullptr : static_cast<XPropertyEntry*>(m_aTable.GetObjectAt(quint32(index)));
}

long XPropertyTable::Get(const QString& name) const
{
    ImpMakeDefaults();
    for (unsigned long i = 0; i < m_aTable.Count(); ++i) {
        if (static_cast<XPropertyEntry*>(m_aTable.GetObjectAt(i))->GetName() == name)
            return long(i);
    }
    return -1;
}

QImage* XPropertyTable::GetBitmap(long index) const
{
    if (!m_pBmpTable)
        return nullptr;
    ImpMakeBitmaps();
    return index < 0 ? nullptr : static_cast<QImage*>(m_pBmpTable->GetObjectAt(quint32(index)));
}

void XPropertyTable::SetName(const QString& name)
{
    if (!name.isEmpty())
        m_strName = name;
}

bool XPropertyTable::Insert(long key, XPropertyEntry* entry)
{
    if (!m_aTable.Insert(quint32(key), entry))
        return false;
    if (m_pBmpTable && !m_bBitmapsDirty) {
        const long nPos = long(m_aTable.SearchKey(quint32(key)));
        m_pBmpTable->Insert(quint32(key), CreateBitmapForUI(nPos, 1));
    }
    return true;
}

XPropertyEntry* XPropertyTable::Replace(long key, XPropertyEntry* entry)
{
    if (!m_aTable.IsKeyValid(quint32(key)))
        return nullptr;
    XPropertyEntry* pOld = static_cast<XPropertyEntry*>(m_aTable.Replace(quint32(key), entry));
    if (m_pBmpTable && !m_bBitmapsDirty) {
        const long nPos = long(m_aTable.SearchKey(quint32(key)));
        QImage* pNew = CreateBitmapForUI(nPos, 1);
        if (m_pBmpTable->IsKeyValid(quint32(key)))
            delete static_cast<QImage*>(m_pBmpTable->Replace(quint32(key), pNew));
        else
            m_pBmpTable->Insert(quint32(key), pNew);
    }
    return pOld;
}

XPropertyEntry* XPropertyTable::Remove(long key)
{
    if (m_pBmpTable && !m_bBitmapsDirty)
        delete static_cast<QImage*>(m_pBmpTable->Remove(quint32(key)));
    return static_cast<XPropertyEntry*>(m_aTable.Remove(quint32(key)));
}

void XPropertyTable::ImpClearBitmaps()
{
    if (!m_pBmpTable)
        return;
    for (unsigned long i = 0; i < m_pBmpTable->Count(); ++i)
        delete static_cast<QImage*>(m_pBmpTable->GetObjectAt(i));
    m_pBmpTable->Clear();
}

void XPropertyTable::Clear()
{
    for (unsigned long i = 0; i < m_aTable.Count(); ++i)
        delete static_cast<XPropertyEntry*>(m_aTable.GetObjectAt(i));
    m_aTable.Clear();
    ImpClearBitmaps();
}

XPropertyList::XPropertyList(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                             unsigned short resize)
    : m_strName(QLatin1String(pszStandard)), m_strPath(path), m_pPool(ImpPool(pool)), m_aList(1024, initSize, resize),
      m_bOwnPool(pool ? 0 : 1), m_nInitSize(initSize), m_nResize(resize)
{
}

XPropertyList::~XPropertyList()
{
    Clear();
    delete m_pBmpList;
    if (m_bOwnPool)
        delete m_pPool;
}

void XPropertyList::MakeBitmapList()
{
    if (!m_pBmpList)
        m_pBmpList = new YPLContainer(1024, m_nInitSize, m_nResize);
}

bool XPropertyList::Load()
{
    return false;
}

bool XPropertyList::Save()
{
    return false;
}

bool XPropertyList::CreateBitmapsForUI()
{
    if (!m_pBmpList)
        return false;
    // A preview per entry, nulls included, so that GetBitmap(i) stays the
    // preview of entry i.
    const long nCount = Count();
    for (long i = 0; i < nCount; ++i)
        m_pBmpList->Insert(CreateBitmapForUI(i, 0), quint32(i));
    return true;
}

QImage* XPropertyList::CreateBitmapForUI(long, int)
{
    return nullptr;
}

void XPropertyList::ImpMakeDefaults() const
{
    if (!m_bListDirty)
        return;
    m_bListDirty = 0;
    XPropertyList* pThis = const_cast<XPropertyList*>(this);
    if (!pThis->Load())
        pThis->Create();
}

void XPropertyList::ImpMakeBitmaps() const
{
    if (!m_bBitmapsDirty)
        return;
    // Defaults first: made after the flag is cleared, each would render its
    // preview on insertion and then again with the rest.
    ImpMakeDefaults();
    m_bBitmapsDirty = 0;
    const_cast<XPropertyList*>(this)->CreateBitmapsForUI();
}

long XPropertyList::Count() const
{
    ImpMakeDefaults();
    return long(m_aList.Count());
}

XPropertyEntry* XPropertyList::Get(long index) const
{
    ImpMakeDefaults();
    return index < 0 ? nullptr : static_cast<XPropertyEntry*>(m_aList.GetObject(quint32(index)));
}

long XPropertyList::Get(const QString& name) const
{
    ImpMakeDefaults();
    for (unsigned long i = 0; i < m_aList.Count(); ++i) {
        if (static_cast<XPropertyEntry*>(m_aList.GetObject(i))->GetName() == name)
            return long(i);
    }
    return -1;
}

QImage* XPropertyList::GetBitmap(long index) const
{
    if (!m_pBmpList)
        return nullptr;
    ImpMakeBitmaps();
    return index < 0 ? nullptr : static_cast<QImage*>(m_pBmpList->GetObject(quint32(index)));
}

void XPropertyList::SetName(const QString& name)
{
    if (!name.isEmpty())
        m_strName = name;
}

void XPropertyList::Insert(XPropertyEntry* entry, long position)
{
    const unsigned long nCount = m_aList.Count();
    const unsigned long nPos = position < 0 || quint32(position) > nCount ? nCount : quint32(position);
    m_aList.Insert(entry, nPos);
    if (m_pBmpList && !m_bBitmapsDirty) {
        const unsigned long nAt = qMin<unsigned long>(nPos, m_aList.Count() - 1);
        m_pBmpList->Insert(CreateBitmapForUI(long(nAt), 1), nAt);
    }
}

XPropertyEntry* XPropertyList::Replace(XPropertyEntry* entry, long position)
{
    if (position < 0 || quint32(position) >= m_aList.Count())
        return nullptr;
    XPropertyEntry* pOld = static_cast<XPropertyEntry*>(m_aList.Replace(entry, quint32(position)));
    if (m_pBmpList && !m_bBitmapsDirty) {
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
    if (position < 0)
        return nullptr;
    if (m_pBmpList && !m_bBitmapsDirty)
        delete static_cast<QImage*>(m_pBmpList->Remove(quint32(position)));
    return static_cast<XPropertyEntry*>(m_aList.Remove(quint32(position)));
}

void XPropertyList::ImpClearBitmaps()
{
    if (!m_pBmpList)
        return;
    for (unsigned long i = 0; i < m_pBmpList->Count(); ++i)
        delete static_cast<QImage*>(m_pBmpList->GetObject(i));
    m_pBmpList->Clear();
}

void XPropertyList::Clear()
{
    for (unsigned long i = 0; i < m_aList.Count(); ++i)
        delete static_cast<XPropertyEntry*>(m_aList.GetObject(i));
    m_aList.Clear();
    ImpClearBitmaps();
}
