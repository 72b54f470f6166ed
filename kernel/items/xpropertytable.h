#ifndef XPROPERTYTABLE_H
#define XPROPERTYTABLE_H

#include "kernel/geometry/yplcontainer.h"
#include "kernel/geometry/ypltable.h"

#include <QtCore/QString>

#include <memory>

class QImage;
class GVBaseItemPool;
class XPreviewTools;
class XPropertyEntry;

// Name every palette starts with.
extern const char pszStandard[];

// What keyed tables and positional lists of named attribute entries share:
// name, path, pool, and the defaults and previews made on first use.
class XPropertyPalette
{
public:
    XPropertyPalette(const XPropertyPalette&) = delete;
    XPropertyPalette& operator=(const XPropertyPalette&) = delete;
    virtual ~XPropertyPalette();

    // Palettes are not persisted: both return false.
    virtual bool Load();
    virtual bool Save();
    // Makes the default entries; false for palettes without defaults.
    virtual bool Create() = 0;
    virtual bool CreateBitmapsForUI();
    // A new preview image of the entry at position index, owned by the caller.
    virtual QImage* CreateBitmapForUI(long index, int dropTools);

    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name);
    const QString& GetPath() const { return m_strPath; }
    GVBaseItemPool* GetPool() const { return m_pPool; }

protected:
    XPropertyPalette(const QString& path, GVBaseItemPool* pool, unsigned short initSize, unsigned short resize);

    void ImpMakeDefaults() const;
    void ImpMakeBitmaps() const;
    // Once the previews are made, each change renders or drops its own.
    bool ImpBitmapsMade() const { return !m_bBitmapsDirty; }

    unsigned short m_nInitSize;
    unsigned short m_nResize;

private:
    QString m_strName;
    QString m_strPath;
    GVBaseItemPool* m_pPool;
    mutable int m_bTableDirty = 1;
    mutable int m_bBitmapsDirty = 1;
    int m_bOwnPool;
};

// Palette of named attribute entries held under integer keys. It owns its
// entries and previews; the defaults are made on the first Count or Get.
class XPropertyTable : public XPropertyPalette
{
public:
    ~XPropertyTable() override;

    long Count() const;
    XPropertyEntry* Get(long index) const;
    long Get(const QString& name) const;
    QImage* GetBitmap(long index) const;

    // False, and the caller keeps the entry, when the key is taken.
    bool Insert(long key, XPropertyEntry* entry);
    // The old entry, now the caller's; null (entry not taken) for an unknown key.
    XPropertyEntry* Replace(long key, XPropertyEntry* entry);
    // The entry, now the caller's; null for an unknown key.
    XPropertyEntry* Remove(long key);
    // Deletes every entry and preview.
    void Clear();

protected:
    XPropertyTable(const QString& path, GVBaseItemPool* pool, unsigned short initSize, unsigned short resize);
    // Only palettes that keep previews call this from their constructor.
    void MakeBitmapTable();

private:
    YPLTable m_aTable;
    YPLTable* m_pBmpTable = nullptr;
};

// The same palette with its entries held by position.
class XPropertyList : public XPropertyPalette
{
public:
    ~XPropertyList() override;

    bool CreateBitmapsForUI() override;

    long Count() const;
    XPropertyEntry* Get(long index) const;
    long Get(const QString& name) const;
    QImage* GetBitmap(long index) const;

    // Before position; at or beyond the end appends.
    void Insert(XPropertyEntry* entry, long position = YPL_NO_POSITION);
    // The old entry, now the caller's; null (entry not taken) out of range.
    XPropertyEntry* Replace(XPropertyEntry* entry, long position);
    XPropertyEntry* Remove(long position);
    // Deletes every entry and preview.
    void Clear();

protected:
    XPropertyList(const QString& path, GVBaseItemPool* pool, unsigned short initSize, unsigned short resize);
    void MakeBitmapList();

    // What lists with previews draw them with: made by the first preview,
    // dropped after a batch of previews.
    std::unique_ptr<XPreviewTools> m_pPreview;

private:
    YPLContainer m_aList;
    YPLContainer* m_pBmpList = nullptr;
};

// A table or list whose entries are all of one class TEntry: Get by
// position returns that class. With previews the palette keeps them from
// its construction on. Instantiated in xpropertytable.cpp for the five
// entry classes.
template <class TPalette, class TEntry>
class XTypedPalette : public TPalette
{
public:
    using TPalette::Get;
    TEntry* Get(long index) const;

protected:
    XTypedPalette(const QString& path, GVBaseItemPool* pool, unsigned short initSize, unsigned short resize,
                  bool previews);
};

#endif // XPROPERTYTABLE_H
