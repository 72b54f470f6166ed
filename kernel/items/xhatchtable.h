#ifndef XHATCHTABLE_H
#define XHATCHTABLE_H

#include "kernel/items/xpropertytable.h"

class XHatchEntry;

class XHatchTable : public XPropertyTable
{
public:
    XHatchTable(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
                unsigned short resize = 16);
    ~XHatchTable() override;

    using XPropertyTable::Get;
    XHatchEntry* Get(long index) const;

    bool Create() override;
};

class XHatchList : public XPropertyList
{
public:
    XHatchList(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
               unsigned short resize = 16);
    ~XHatchList() override;

    using XPropertyList::Get;
    XHatchEntry* Get(long index) const;

    bool Create() override;
};

#endif // XHATCHTABLE_H
