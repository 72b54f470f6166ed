#ifndef XGRADIENTTABLE_H
#define XGRADIENTTABLE_H

#include "kernel/items/xpropertytable.h"

class XGradientEntry;

class XGradientTable : public XPropertyTable
{
public:
    XGradientTable(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
                   unsigned short resize = 16);
    ~XGradientTable() override;

    using XPropertyTable::Get;
    XGradientEntry* Get(long index) const;

    bool Create() override;
};

class XGradientList : public XPropertyList
{
public:
    XGradientList(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
                  unsigned short resize = 16);
    ~XGradientList() override;

    using XPropertyList::Get;
    XGradientEntry* Get(long index) const;

    bool Create() override;
};

#endif // XGRADIENTTABLE_H
