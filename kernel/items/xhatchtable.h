#ifndef XHATCHTABLE_H
#define XHATCHTABLE_H

#include "kernel/items/xpropertytable.h"

class XHatchEntry;

class XHatchTable : public XTypedPalette<XPropertyTable, XHatchEntry>
{
public:
    XHatchTable(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
                unsigned short resize = 16);

    bool Create() override;
};

class XHatchList : public XTypedPalette<XPropertyList, XHatchEntry>
{
public:
    XHatchList(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
               unsigned short resize = 16);

    bool Create() override;
    // Previews: a new image of the entry at index, owned by the caller.
    QImage* CreateBitmapForUI(long index, int dropTools) override;
};

#endif // XHATCHTABLE_H
