#ifndef XLINEENDTABLE_H
#define XLINEENDTABLE_H

#include "kernel/items/xpropertytable.h"

class XLineEndEntry;

class XLineEndTable : public XPropertyTable
{
public:
    XLineEndTable(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
                  unsigned short resize = 16);
    ~XLineEndTable() override;

    using XPropertyTable::Get;
    XLineEndEntry* Get(long index) const;

    bool Create() override;
};

class XLineEndList : public XPropertyList
{
public:
    XLineEndList(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
                 unsigned short resize = 16);
    ~XLineEndList() override;

    using XPropertyList::Get;
    XLineEndEntry* Get(long index) const;

    bool Create() override;
};

#endif // XLINEENDTABLE_H
