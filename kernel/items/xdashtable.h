#ifndef XDASHTABLE_H
#define XDASHTABLE_H

#include "kernel/items/xpropertytable.h"

class XDashEntry;

class XDashTable : public XTypedPalette<XPropertyTable, XDashEntry>
{
public:
    XDashTable(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
               unsigned short resize = 16);

    bool Create() override;
};

class XDashList : public XTypedPalette<XPropertyList, XDashEntry>
{
public:
    XDashList(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
              unsigned short resize = 16);

    bool Create() override;
    // Previews: a new image of the entry at index, owned by the caller.
    QImage* CreateBitmapForUI(long index, int dropTools) override;
};

#endif // XDASHTABLE_H
