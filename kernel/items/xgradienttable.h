/*
 * Declares two palettes of XGradientEntry: a table without built-in entries, and a list that can
 * fill itself with samples and draw previews.
 */
#ifndef XGRADIENTTABLE_H
#define XGRADIENTTABLE_H

#include "kernel/items/xpropertytable.h"

// Enough for the declarations here; the implementation includes the full entry type.
class XGradientEntry;

class XGradientTable : public XTypedPalette<XPropertyTable, XGradientEntry>
{
public:
    XGradientTable(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
                   unsigned short resize = 16);

    bool Create() override;
};

class XGradientList : public XTypedPalette<XPropertyList, XGradientEntry>
{
public:
    XGradientList(const QString& path, GVBaseItemPool* pool = nullptr, unsigned short initSize = 16,
                  unsigned short resize = 16);

    bool Create() override;
    // Previews: a new image of the entry at index, owned by the caller.
    QImage* CreateBitmapForUI(long index, int dropTools) override;
};

#endif // XGRADIENTTABLE_H
