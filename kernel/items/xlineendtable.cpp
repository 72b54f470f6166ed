#include "kernel/items/xlineendtable.h"

#include "kernel/items/xpropertyentry.h"

XLineEndTable::XLineEndTable(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                             unsigned short resize)
    : XTypedPalette(path, pool, initSize, resize, true)
{
}

bool XLineEndTable::Create()
{
    return false;
}

XLineEndList::XLineEndList(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                           unsigned short resize)
    : XTypedPalette(path, pool, initSize, resize, true)
{
}

bool XLineEndList::Create()
{
    GVPPoint aArrow[3] = {GVPPoint(10, 0), GVPPoint(0, 30), GVPPoint(20, 30)};
    GVPPoint aSquare[4] = {GVPPoint(0, 0), GVPPoint(10, 0), GVPPoint(10, 10), GVPPoint(0, 10)};
    Insert(new XLineEndEntry(YPLXPolygon(aArrow, 3), QStringLiteral("GVX_RESSTR( RID_GVSTR_ARROW )")));
    Insert(new XLineEndEntry(YPLXPolygon(aSquare, 4), QStringLiteral("GVX_RESSTR( RID_GVSTR_SQUARE ) ")));
    Insert(new XLineEndEntry(YPLXPolygon(GVPPoint(0, 0), 100, 100, 0, 3600, 1),
                             QStringLiteral("GVX_RESSTR( RID_GVSTR_CIRCLE ) ")));
    return true;
}
