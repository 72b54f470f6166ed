#pragma once

#include "kernel/items/gvppoolitem.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>

#include <memory>

// The bytes of an item's record.
inline QByteArray storeRecord(const GVPPoolItem& item, unsigned short version = 0)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    item.Store(out, version);
    return bytes;
}

// An item read from bytes through a default item of its which-id.
inline std::unique_ptr<GVPPoolItem> createFrom(const GVPPoolItem& def, const QByteArray& bytes,
                                               unsigned short version = 0, bool* atEnd = nullptr)
{
    QDataStream in(bytes);
    std::unique_ptr<GVPPoolItem> item(def.Create(in, version));
    if (atEnd)
        *atEnd = in.atEnd() && in.status() == QDataStream::Ok;
    return item;
}

#include "kernel/items/gvxitempool.h"

// The chain every model builds: shape attributes with the text pool behind.
struct StandardChain
{
    StandardChain()
        : master(new GVXItemPool(1000, 1294, 0))
        , secondary(new EditEngineItemPool(0))
    {
        master->SetSecondaryPool(secondary);
    }
    ~StandardChain()
    {
        delete master;
        delete secondary;
    }
    StandardChain(const StandardChain&) = delete;
    StandardChain& operator=(const StandardChain&) = delete;
    CGVItemPool* master;
    CGVItemPool* secondary;
};
