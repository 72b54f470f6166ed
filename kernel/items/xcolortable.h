/*
 * Declares two palettes of XColorEntry, one based on XPropertyTable and one on XPropertyList; only
 * the table can fill itself with built-in colours.
 */
#ifndef XCOLORTABLE_H
#define XCOLORTABLE_H

#include "kernel/items/xpropertytable.h"

// The forward declaration keeps xpropertyentry.h out of this header; the code that creates entries
// includes it.
class XColorEntry;

class XColorTable : public XTypedPalette<XPropertyTable, XColorEntry>
{
public:
    XColorTable(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
                unsigned short resize = 16);

    bool Create() override;

    // The process-wide standard colours, made on the first call and kept.
    static XColorTable* GetStdColorTable();
};

class XColorList : public XTypedPalette<XPropertyList, XColorEntry>
{
public:
    XColorList(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
               unsigned short resize = 16);

    bool Create() override;
};

#endif // XCOLORTABLE_H
