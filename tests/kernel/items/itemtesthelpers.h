#pragma once

#include "kernel/items/gvppoolitem.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QMetaType>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

// Makes a fresh item for each data row that needs one.
typedef std::function<GVPPoolItem*()> ItemFactory;
Q_DECLARE_METATYPE(ItemFactory)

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

// Checks the item's record at its current version against the expected
// bytes, and that those bytes read back, to the end, as an item of its kind.
inline void checkRecord(const GVPPoolItem& item, const QByteArray& expected, std::unique_ptr<GVPPoolItem>* back)
{
    const unsigned short version = item.GetVersion(0);
    QCOMPARE(storeRecord(item, version).toHex(), expected.toHex());

    bool atEnd = false;
    *back = createFrom(item, expected, version, &atEnd);
    QVERIFY(atEnd);
    QVERIFY((*back)->Type() == item.Type());
    QCOMPARE((*back)->GetPropId(), item.GetPropId());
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
