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
