#ifndef XDASHTABLE_H
#define XDASHTABLE_H

#include "kernel/items/xpropertytable.h"

class XDashEntry;

class XDashTable : public XPropertyTable
{
public:
    XDashTable(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
               unsigned short resize = 16);
    ~XDashTable() override;

    using XPropertyTable::Get;
    XDashEntry* Get(long index) const;

    bool Create() override;
};

class XDashList : public XPropertyList
{
public:
    XDashList(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
              unsigned short resize = 16);
    ~XDashList() override;

    using XPropertyList::Get;
    XDashEntry* Get(long index) const;

    bool Create() override;
};

#endif // XDASHTABLE_H
