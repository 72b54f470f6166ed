#ifndef XCOLORTABLE_H
#define XCOLORTABLE_H

#include "kernel/items/xpropertytable.h"

class XColorEntry;

class XColorTable : public XPropertyTable
{
public:
    XColorTable(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
                unsigned short resize = 16);
    ~XColorTable() override;

    using XPropertyTable::Get;
    XColorEntry* Get(long index) const;

    bool Create() override;

    // The process-wide standard colours, made on the first call and kept.
    static XColorTable* GetStdColorTable();
};

class XColorList : public XPropertyList
{
public:
    XColorList(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
               unsigned short resize = 16);
    ~XColorList() override;

    using XPropertyList::Get;
    XColorEntry* Get(long index) const;

    bool Create() override;
};

#endif // XCOLORTABLE_H
