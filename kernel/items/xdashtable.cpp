#include "kernel/items/xdashtable.h"

#include "kernel/items/xpropertyentry.h"

XDashTable::XDashTable(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                       unsigned short resize)
    : XTypedPalette(path, pool, initSize, resize, true)
{
}

bool XDashTable::Create()
{
    return false;
}

XDashList::XDashList(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                     unsigned short resize)
    : XTypedPalette(path, pool, initSize, resize, true)
{
}

bool XDashList::Create()
{
    const QString strName = QStringLiteral("GVX_RES( RID_GVSTR_LINESTYLE )");
    const YPLXDashStyle eRect = YPLXDashStyle(0);
    Insert(new XDashEntry(YPLXDash(eRect, 1, 50, 1, 50, 50), strName));
    Insert(new XDashEntry(YPLXDash(eRect, 1, 500, 1, 500, 500), strName));
    Insert(new XDashEntry(YPLXDash(eRect, 2, 50, 3, 250, 120), strName));
    return true;
}
