#include "kernel/items/xhatchtable.h"

#include "kernel/items/xpropertyentry.h"

XHatchTable::XHatchTable(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                         unsigned short resize)
    : XTypedPalette(path, pool, initSize, resize, true)
{
}

bool XHatchTable::Create()
{
    return false;
}

XHatchList::XHatchList(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                       unsigned short resize)
    : XTypedPalette(path, pool, initSize, resize, true)
{
}

bool XHatchList::Create()
{
    const QString strName = QStringLiteral("GVX_RES( RID_GVSTR_HATCH )");
    Insert(new XHatchEntry(YPLXHatch(0x000000, YPLXHatchStyle(0), 100, 0), strName));
    Insert(new XHatchEntry(YPLXHatch(0x800000, YPLXHatchStyle(1), 80, 450), strName));
    Insert(new XHatchEntry(YPLXHatch(0x000080, YPLXHatchStyle(2), 120, 0), strName));
    return true;
}
