/*
 * Declares two palettes of XLineEndEntry objects, one over XPropertyTable and one over
 * XPropertyList, each given a path and filled by its own Create(); the list alone also declares
 * the call that makes preview images.
 */
#ifndef XLINEENDTABLE_H
#define XLINEENDTABLE_H

#include "kernel/items/xpropertytable.h"

class XLineEndEntry;

class XLineEndTable : public XTypedPalette<XPropertyTable, XLineEndEntry>
{
public:
    XLineEndTable(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
                  unsigned short resize = 16);

    bool Create() override;
};

class XLineEndList : public XTypedPalette<XPropertyList, XLineEndEntry>
{
public:
    XLineEndList(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
                 unsigned short resize = 16);

    bool Create() override;
    // Previews: a new image of the entry at index, owned by the caller.
    QImage* CreateBitmapForUI(long index, int dropTools) override;
};

#endif // XLINEENDTABLE_H
