#ifndef XDASHTABLE_H
#define XDASHTABLE_H

#include "kernel/items/xpreviewtools.h"
#include "kernel/items/xpropertytable.h"

#include <memory>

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
    // Previews: a new image of the entry at index, owned by the caller.
    QImage* CreateBitmapForUI(long index, int dropTools) override;
    bool CreateBitmapsForUI() override;

private:
    // Made by the first preview; dropped after a batch of previews.
    std::unique_ptr<XPreviewTools> m_pPreview;
};

#endif // XDASHTABLE_H
