/*
 * Checks how an item pool copies, shares, counts and frees the items put into it, and how a master
 * pool passes ids on to its secondary. Most tests build a StandardChain, whose master covers 1000
 * to 1294 and whose secondary covers 100 and 101. Put returns a reference to an item held on the
 * caller's behalf, and Remove gives that reference back. Sharing is checked by comparing
 * addresses, slots by GetItem with an index, and lifetimes by reference counts. Items that a test
 * does not remove are left for the pool to free.
 */
#include "fixture.h"
#include "itemtesthelpers.h"

#include "kernel/items/fany.h"
#include "kernel/items/gvitempool.h"
#include "kernel/items/gvitemtype.h"
#include "kernel/items/gvxitempool.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvbroadcaster.h"
#include "kernel/model/gvhint.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>

// Makes a new item for a number. The caller owns the result and has to delete it.
typedef std::function<GVPPoolItem*(int)> ValueFactory;
// QTest keeps row data in QVariant, which needs the type declared before it can be used as a
// column.
Q_DECLARE_METATYPE(ValueFactory)

namespace {

// A small pool over 4490-4510 with flags given per which-id.
struct KeptPool
{
    // Both ends of the range count, so there are 4510 - 4490 + 1 = 21 ids. An id's place in the
    // arrays is its distance from 4490.
    KeptPool()
    {
        for (auto& info : infos)
            info = GVPXItemInfo{0, 0};
        // Index 10 is the one shareable id, 4500. The other ids keep flags of 0.
        infos[4500 - 4490]._nFlags = GV_ITEMFLAG_SHAREABLE;
        // The array and its items all come from new and must outlive this constructor, as the pool
        // works with them until the destructor calls ReleaseDefaults.
        GVPPoolItem** defaults = new GVPPoolItem*[21];
        for (int i = 0; i < 21; ++i)
            defaults[i] = new CGVXUInt16Item(quint16(4490 + i), 0);
        pool.reset(new CGVItemPool(QStringLiteral("kept"), 4490, 4510, infos, defaults));
    }
    ~KeptPool()
    {
        // The pool empties itself before its defaults are released. Both calls run before the
        // unique_ptr deletes the pool, because members are destroyed after the destructor's body.
        pool->Delete();
        pool->ReleaseDefaults(1);
    }
    // Declared before the pool and therefore destroyed after it, so the table that the pool was
    // given stays valid for the pool's whole life.
    GVPXItemInfo infos[21];
    std::unique_ptr<CGVItemPool> pool;
};

// Counts the simple hints with id 1 that reach it.
class DyingListener : public CGVListener
{
public:
    void Notify(CGVBroadcaster&, const CGVBaseHint& hint) override
    {
        // The type test has to come first, because the static_cast does not check what kind of
        // hint it gets.
        if (!hint.IsA(&CGVHint::CreateType) && static_cast<const CGVSimpleHint&>(hint).GetId() == 1)
            ++dying;
    }
    int dying = 0;
};

} // namespace

// The slots run in this order, but they build their pools afresh, so no test depends on what an
// earlier one left behind.
class tst_GVItemPool : public QObject
{
    Q_OBJECT

private slots:
    void sharedItemsAreOneObject();
    void unequalItemsGetOwnCopies();
    void slotIdsAreNotKept();
    void removeOfDefaultsAndStrangers();
    void freedSlotIsReused();
    void keptRangeNeedsCleanup();
    void standardDefaults_data();
    void standardDefaults();
    void defaultsAreMarked();
    void frozenRanges();
    void secondaryChaining();
    void poolDefaults();
    void clonedPoolOwnsItsDefaults();
    void slotMapping();
    void rgbColour();
    void deleteTellsListeners();
    void storeAndLoadCounts();
    void sharingByValue_data();
    void sharingByValue();
    void equalityAcrossClasses();
    void unequalItemsFillFreedSlots();
};

void tst_GVItemPool::sharedItemsAreOneObject()
{
    StandardChain chain;
    CGVItemPool& pool = *chain.master;
    // The argument is a temporary that dies with this statement, so the reference returned has to
    // be to the pool's own copy.
    const GVPPoolItem& a = pool.Put(XLineStyleItem(YPLXLineStyle(2)));
    const GVPPoolItem& b = pool.Put(XLineStyleItem(YPLXLineStyle(2)));
    QCOMPARE(&a, &b);
    // One object with two references fills a single slot, which is why the item count is 1 while
    // the reference count is 2.
    QCOMPARE(a.GetRefCount(), size_t(2));
    QCOMPARE(pool.GetItemCount(1000), quint16(1));
    // Putting the pooled copy itself counts it again.
    QCOMPARE(&pool.Put(a), &a);
    QCOMPARE(a.GetRefCount(), size_t(3));
    pool.Remove(a);
    pool.Remove(a);
    // Three puts were made and two were given back, so one reference still holds the item in slot
    // 0. The next Remove drops the last one and empties the slot.
    QCOMPARE(pool.GetItem(1000, 0), &a);
    pool.Remove(a);
    QCOMPARE(pool.GetItem(1000, 0), nullptr);
}

void tst_GVItemPool::unequalItemsGetOwnCopies()
{
    StandardChain chain;
    CGVItemPool& pool = *chain.master;
    XLineWidthItem width(5L);
    const GVPPoolItem& a = pool.Put(width);
    // Even the same object put twice gives two pooled copies, since line widths do not compare
    // equal.
    const GVPPoolItem& b = pool.Put(width);
    QVERIFY(&a != &b);
    QCOMPARE(a.GetRefCount(), size_t(1));
    QCOMPARE(pool.GetItemCount(1002), quint16(2));
    pool.Remove(a);
    pool.Remove(b);
}

void tst_GVItemPool::slotIdsAreNotKept()
{
    StandardChain chain;
    CGVItemPool& pool = *chain.master;
    // 5000 lies outside both ranges, so the item gets a reference but no slot, and the count for
    // that id stays 0. It must still be given back through Remove.
    const GVPPoolItem& item = pool.Put(CGVXUInt16Item(5000, 3));
    QCOMPARE(item.GetRefCount(), size_t(1));
    QCOMPARE(pool.GetItemCount(5000), quint16(0));
    pool.Remove(item); // deletes it; ASan checks it happens once

    // A which-id outside the chain is handled the same way.
    const GVPPoolItem& stranger = pool.Put(CGVXUInt16Item(3000, 3));
    QCOMPARE(stranger.GetRefCount(), size_t(1));
    QCOMPARE(pool.GetDefaultItem(3000), nullptr);
    pool.Remove(stranger);
}

void tst_GVItemPool::removeOfDefaultsAndStrangers()
{
    StandardChain chain;
    CGVItemPool& pool = *chain.master;
    const GVPPoolItem* def = pool.GetDefaultItem(1000);
    // Removing a default has no effect: it stays in place and keeps the special count 0xFFFFFFFF.
    pool.Remove(*def);
    QCOMPARE(pool.GetDefaultItem(1000), def);
    QCOMPARE(def->GetRefCount(), size_t(0xFFFFFFFF));

    const GVPPoolItem& pooled = pool.Put(XLineStyleItem(YPLXLineStyle(0)));
    XLineStyleItem stranger(YPLXLineStyle(0));
    // The extra reference would drop to 0 if Remove wrongly released this item.
    stranger.AddRef();
    // Remove goes by address, not by value: this item equals the pooled one, yet neither count may
    // change.
    pool.Remove(stranger);
    QCOMPARE(stranger.GetRefCount(), size_t(1));
    QCOMPARE(pooled.GetRefCount(), size_t(1));
    pool.Remove(pooled);
}

void tst_GVItemPool::freedSlotIsReused()
{
    StandardChain chain;
    CGVItemPool& pool = *chain.master;
    // 1183 (layer id) is neither shareable nor never pooled.
    const GVPPoolItem& first = pool.Put(CGVLayerIdItem(1));
    const GVPPoolItem& second = pool.Put(CGVLayerIdItem(1));
    // The values are equal, but without the shareable flag they are not merged.
    QVERIFY(&first != &second);
    pool.Remove(first);
    QCOMPARE(pool.GetItem(1183, 0), nullptr);
    const GVPPoolItem& third = pool.Put(CGVLayerIdItem(2));
    QCOMPARE(pool.GetItem(1183, 0), &third);
    // The third item took over slot 0 beside the second in slot 1, so the count is 2 and not 3.
    QCOMPARE(pool.GetItemCount(1183), quint16(2));
    pool.Remove(second);
    pool.Remove(third);
}

void tst_GVItemPool::keptRangeNeedsCleanup()
{
    KeptPool kept;
    CGVItemPool& pool = *kept.pool;
    const GVPPoolItem& item = pool.Put(CGVXUInt16Item(4500, 7));
    // In this range the last Remove brings the count to 0 but leaves the item in its slot, unlike
    // the ids of the standard chain. Cleanup is what frees it.
    pool.Remove(item);
    QCOMPARE(pool.GetItem(4500, 0), &item);
    QCOMPARE(item.GetRefCount(), size_t(0));
    // A put of an equal item finds the kept one.
    QCOMPARE(&pool.Put(CGVXUInt16Item(4500, 7)), &item);
    // Gives back the reference from the second put, since the item has to be at 0 again for
    // Cleanup to drop it.
    pool.Remove(item);
    pool.Cleanup();
    QCOMPARE(pool.GetItem(4500, 0), nullptr);
}

void tst_GVItemPool::standardDefaults_data()
{
    QTest::addColumn<int>("which");
    // The address of the creating function identifies the class. It travels as void*, which
    // QVariant can hold, and is cast back in the test.
    QTest::addColumn<void*>("type");
    QTest::addColumn<int>("value");
    QTest::newRow("line width") << 1002 << (void*)&XLineWidthItem::CreateType << 0;
    QTest::newRow("circle end angle") << 1174 << (void*)&GVXAngleItem::CreateType << 36000;
    QTest::newRow("placeholder 1017") << 1017 << (void*)&CGVXVoidItem::CreateType << 0;
    // Id 100 belongs to the secondary, so this row shows that the master passes the question on.
    QTest::newRow("text placeholder 100") << 100 << (void*)&CGVXVoidItem::CreateType << 0;
    QTest::newRow("corner radius") << 1097 << (void*)&GVXMetricItem::CreateType << 20;
    QTest::newRow("fill style") << 1018 << (void*)&XFillStyleItem::CreateType << 1;
    QTest::newRow("transform reference 2 y") << 1213 << (void*)&GVXMetricItem::CreateType << 10;
}

void tst_GVItemPool::standardDefaults()
{
    QFETCH(int, which);
    QFETCH(void*, type);
    QFETCH(int, value);
    StandardChain chain;
    const GVPPoolItem* def = chain.master->GetDefaultItem(quint16(which));
    QVERIFY(def);
    QCOMPARE(int(def->GetPropId()), which);
    QVERIFY(def->IsA(reinterpret_cast<GVPItemType>(type)));
    FANY v;
    // The value is compared when the item can supply one. Otherwise the row passes on the id and
    // the class alone.
    if (def->QueryValue(v, 0))
        QCOMPARE(v.nVal, value);
}

void tst_GVItemPool::defaultsAreMarked()
{
    StandardChain chain;
    const GVPPoolItem* colour = chain.master->GetDefaultItem(1019);
    QCOMPARE(quint32(static_cast<const XFillColorItem*>(colour)->GetValue()), 0x00B8FFu);
    // The count 0xFFFFFFFF and the kind 65534 together mark a built-in default.
    QCOMPARE(colour->GetRefCount(), size_t(0xFFFFFFFF));
    QCOMPARE(quint16(colour->m_nKind), quint16(65534));
    const auto* gradient = static_cast<const XFillGradientItem*>(chain.master->GetDefaultItem(1020));
    QCOMPARE(quint32(gradient->GetValue().aEndColor), 0xFFFFFFu);
    QCOMPARE(gradient->GetValue().nOfsX, quint16(50));
    // The kind also works as a slot number: asking for item 65534 returns the default instead of
    // looking for a slot that far out.
    QCOMPARE(chain.master->GetItem(1019, 65534), colour);
}

void tst_GVItemPool::frozenRanges()
{
    StandardChain chain;
    // The list does not exist until FreezeIdRanges builds it.
    QVERIFY(!chain.master->GetFrozenIdRanges());
    chain.master->FreezeIdRanges();
    const unsigned short* list = chain.master->GetFrozenIdRanges();
    QVector<unsigned short> values;
    // The list holds first and last id of each pool, master before secondary, and ends with a 0.
    // Here that is two pairs and the 0, five numbers in all.
    for (int i = 0; i < 5; ++i)
        values << list[i];
    QCOMPARE(values, (QVector<unsigned short>{1000, 1294, 100, 101, 0}));
}

void tst_GVItemPool::secondaryChaining()
{
    auto* master = new GVXItemPool(1000, 1294, 0);
    auto* secondary = new EditEngineItemPool(0);
    // Attaching also tells the secondary who its master is. Passing nullptr undoes this and makes
    // the secondary its own master again.
    master->SetSecondaryPool(secondary);
    QCOMPARE(secondary->GetMasterPool(), master);
    master->SetSecondaryPool(nullptr);
    QCOMPARE(secondary->GetMasterPool(), secondary);
    // Once detached, the master can no longer answer for ids of the former secondary.
    QCOMPARE(master->GetDefaultItem(100), nullptr);
    delete secondary;
    delete master;

    // A secondary deleted first leaves its master's chain.
    StandardChain chain;
    auto* third = new EditEngineItemPool(0);
    // Given a master, the new pool joins the end of the chain: it becomes the secondary of
    // chain.secondary, while its master is the head.
    GVBaseItemPool* base = new GVBaseItemPool(chain.master, 2000, 2010, 0);
    QCOMPARE(chain.secondary->GetSecondaryPool(), base);
    QCOMPARE(base->GetMasterPool(), chain.master);
    delete base;
    QCOMPARE(chain.secondary->GetSecondaryPool(), nullptr);
    delete third;
}

void tst_GVItemPool::poolDefaults()
{
    StandardChain chain;
    CGVItemPool& pool = *chain.master;
    pool.SetPoolDefaultItem(XLineWidthItem(30L));
    const GVPPoolItem* def = pool.GetDefaultItem(1002);
    QCOMPARE(pool.GetPoolDefaultItem(1002), def);
    // The kind 65535 tells a default set by the user of the pool from a built-in one, which has
    // 65534.
    QCOMPARE(quint16(def->m_nKind), quint16(65535));
    QCOMPARE(def->GetRefCount(), size_t(0xFFFFFFFF));
    // Replacing frees the previous one; ASan sees every one freed once.
    pool.SetPoolDefaultItem(XLineWidthItem(40L));
    // From here on def points to a freed item, so the new default is fetched again.
    QCOMPARE(static_cast<const XLineWidthItem*>(pool.GetDefaultItem(1002))->GetValue(), 40);
    pool.SetPoolDefaultItem(CGVXVoidItem(101)); // lands in the secondary
    QVERIFY(pool.GetPoolDefaultItem(101));
    pool.ResetPoolDefaultItem(1002);
    // Resetting uncovers the built-in default, so the width goes from 30 to 40 and back to 0.
    QCOMPARE(static_cast<const XLineWidthItem*>(pool.GetDefaultItem(1002))->GetValue(), 0);
    pool.SetPoolDefaultItem(CGVXVoidItem(3000)); // no pool covers it
    QCOMPARE(pool.GetPoolDefaultItem(3000), nullptr);
}

void tst_GVItemPool::clonedPoolOwnsItsDefaults()
{
    std::unique_ptr<CGVItemPool> clone;
    {
        // The original chain is destroyed at the end of this block, before the clone is used. A
        // default merely shared with it would be gone by then.
        StandardChain chain;
        chain.master->SetPoolDefaultItem(XLineStyleItem(YPLXLineStyle(0)));
        clone.reset(chain.master->Clone());
    }
    const GVPPoolItem* def = clone->GetDefaultItem(1019);
    QVERIFY(def);
    QCOMPARE(quint16(def->m_nKind), quint16(65534));
    // The default set on the original before cloning has been carried over.
    QCOMPARE(static_cast<const XLineStyleItem*>(clone->GetDefaultItem(1000))->GetEnumValue(), quint16(0));
    QVERIFY(clone->GetSecondaryPool());
    QVERIFY(clone->GetDefaultItem(100));
    const GVPPoolItem& put = clone->Put(XFillStyleItem(YPLXFillStyle(2)));
    clone->Remove(put);
    // Fetched before the clone goes away, because the clone is the way to reach it. A master does
    // not delete its secondary, so the test has to.
    CGVItemPool* secondary = clone->GetSecondaryPool();
    clone.reset();
    delete secondary;
}

void tst_GVItemPool::slotMapping()
{
    StandardChain chain;
    CGVItemPool& pool = *chain.master;
    QCOMPARE(pool.GetWhich(1002), quint16(1002));
    // An id without a mapping comes back unchanged from GetWhich and GetSlotId. The True variants
    // return 0 instead, so a caller can tell that there is no mapping.
    QCOMPARE(pool.GetWhich(6000), quint16(6000));
    QCOMPARE(pool.GetTrueWhich(6000), quint16(0));
    QCOMPARE(pool.GetTrueWhich(1002), quint16(0));
    QCOMPARE(pool.GetSlotId(1002), quint16(1002));
    QCOMPARE(pool.GetSlotId(100), quint16(100));
    // With 0 as the second argument the secondary is not asked, so its id 100 gives 0 here and 100
    // in the call above.
    QCOMPARE(pool.GetSlotId(100, 0), quint16(0));
    QCOMPARE(pool.GetSlotId(0), quint16(0));
    QCOMPARE(pool.GetSlotId(5001), quint16(5001));
    QCOMPARE(pool.GetTrueSlotId(1002), quint16(0));
    QVERIFY(pool.IsItemFlag(1000, GV_ITEMFLAG_SHAREABLE));
    QVERIFY(!pool.IsItemFlag(1183, GV_ITEMFLAG_SHAREABLE));
    // Even an empty set of flags gives false for an id that no pool in the chain covers.
    QVERIFY(!pool.IsItemFlag(3000, 0));
}

void tst_GVItemPool::rgbColour()
{
    // The top byte is dropped: 0x12345678 becomes 0x345678.
    QCOMPARE(RGB_Color(0xFFFFFFFFu), 0xFFFFFFu);
    QCOMPARE(RGB_Color(0x12345678u), 0x345678u);
}

void tst_GVItemPool::deleteTellsListeners()
{
    // Declared outside the block so that it is still alive to hear the pool being destroyed.
    DyingListener listener;
    {
        StandardChain chain;
        listener.StartListening(chain.master->BC());
        const GVPPoolItem& kept = chain.master->Put(XFillStyleItem(YPLXFillStyle(0)));
        Q_UNUSED(kept); // left to the pool: it frees it with itself
    }
    QCOMPARE(listener.dying, 2); // the dying hint, then the broadcaster going away
}

void tst_GVItemPool::storeAndLoadCounts()
{
    StandardChain chain;
    CGVItemPool& pool = *chain.master;
    const GVPPoolItem& style = pool.Put(XLineStyleItem(YPLXLineStyle(2)));
    // The style now has two references and the fill gets one, so the stored record covers both
    // cases.
    pool.Put(style);
    const GVPPoolItem& fill = pool.Put(XFillStyleItem(YPLXFillStyle(0)));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        pool.Store(out);
    }
    QCOMPARE(bytes.toHex(), hexFixture("pool_store").toHex());

    // Loading counts one extra reference until it completes.
    QDataStream in(bytes);
    QVERIFY(pool.Load(in));
    // Loading takes the style from 2 to 3 references. An item put while loading starts at 2
    // instead of 1, and LoadCompleted takes one off both.
    QCOMPARE(style.GetRefCount(), size_t(3));
    const GVPPoolItem& loaded = pool.Put(XFillStyleItem(YPLXFillStyle(3)));
    QCOMPARE(loaded.GetRefCount(), size_t(2));
    pool.LoadCompleted();
    QCOMPARE(style.GetRefCount(), size_t(2));
    QCOMPARE(fill.GetRefCount(), size_t(1));
    QCOMPARE(loaded.GetRefCount(), size_t(1));
    // After LoadCompleted a new item starts at a single reference again.
    const GVPPoolItem& after = pool.Put(XFillStyleItem(YPLXFillStyle(4)));
    QCOMPARE(after.GetRefCount(), size_t(1));
}

void tst_GVItemPool::sharingByValue_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<ValueFactory>("make");
    QTest::newRow("line colours") << 1003 << ValueFactory([](int i) -> GVPPoolItem* {
        // The factor is odd, so the products stay different after the cut to 24 bits. For i = 1
        // the colour is 0x020406.
        return new XLineColorItem(QString(), GVPColor(quint32(0x010203 * (i + 1)) & 0xFFFFFF));
    });
    // The same colour under names and list indexes of its own.
    QTest::newRow("named colours") << 1003 << ValueFactory([](int i) -> GVPPoolItem* {
        // Odd numbers make items with a list index and even ones items with a name such as c0 or
        // c2, so the colour alone must not decide equality.
        if (i % 2)
            return new XLineColorItem(long(i), GVPColor(0x00FF00));
        return new XLineColorItem(QStringLiteral("c%1").arg(i), GVPColor(0x00FF00));
    });
    QTest::newRow("numbers") << 1100 << ValueFactory([](int i) -> GVPPoolItem* {
        return new CGVXUInt16Item(1100, quint16(i));
    });
    QTest::newRow("texts") << 1100 << ValueFactory([](int i) -> GVPPoolItem* {
        return new CGVXStringItem(1100, QStringLiteral("t%1").arg(i));
    });
}

// Values put again find their pooled item; values whose item went are
// pooled anew in the slot it left, while the others stay shared.
void tst_GVItemPool::sharingByValue()
{
    QFETCH(int, which);
    QFETCH(ValueFactory, make);
    StandardChain chain;
    CGVItemPool& pool = *chain.master;
    const int n = 300;
    // The made item is deleted on return, and the reference is to the pooled one. The return type
    // is written out because a lambda would otherwise return a copy, whose address is useless
    // here.
    auto put = [&](int i) -> const GVPPoolItem& {
        std::unique_ptr<GVPPoolItem> item(make(i));
        return pool.Put(*item, quint16(which));
    };
    QVector<const GVPPoolItem*> pooled;
    for (int i = 0; i < n; ++i)
        pooled << &put(i);
    // Putting the values again must find the same objects, so they now have two references each.
    for (int i = 0; i < n; ++i)
        QCOMPARE(&put(i), pooled[i]);
    QCOMPARE(pool.GetItemCount(quint16(which)), quint16(n));
    for (int i = 0; i < n; i += 3) {
        // Two references are held, so two calls are needed to empty the slot. The loop frees slots
        // 0, 3, 6 up to 297.
        pool.Remove(*pooled[i]);
        pool.Remove(*pooled[i]);
        QCOMPARE(pool.GetItem(quint16(which), quint16(i)), nullptr);
    }
    // Values are put in rising order and a new item takes the lowest free slot, so value 3 returns
    // to slot 3. Another order would mix up values and slots.
    for (int i = 0; i < n; ++i) {
        const GVPPoolItem& again = put(i);
        if (i % 3)
            QCOMPARE(&again, pooled[i]);
        QCOMPARE(pool.GetItem(quint16(which), quint16(i)), &again);
        QCOMPARE(pool.GetSurrogate(&again), quint16(i));
    }
    // The hundred freed slots were filled again and none was added at the end.
    QCOMPARE(pool.GetItemCount(quint16(which)), quint16(n));
}

// The pooled item's own equality decides, also for an item of another class.
void tst_GVItemPool::equalityAcrossClasses()
{
    StandardChain chain;
    CGVItemPool& pool = *chain.master;
    const GVPPoolItem& plain = pool.Put(YPXStringItem(1100, QStringLiteral("a")));
    QCOMPARE(&pool.Put(CGVXStringItem(1100, QStringLiteral("a"))), &plain);
    QVERIFY(&pool.Put(CGVXStringItem(1100, QStringLiteral("b"))) != &plain);
    // The same check with the two classes swapped, so that the other one's comparison is used.
    const GVPPoolItem& derived = pool.Put(CGVXStringItem(1101, QStringLiteral("a")));
    QCOMPARE(&pool.Put(YPXStringItem(1101, QStringLiteral("a"))), &derived);

    // An item equal to every other comes first: it is handed out for any value.
    const GVPPoolItem& any = pool.Put(CGVXVoidItem(1102));
    // The void item accepts any value, so no item with 9 is pooled and the count stays at 1.
    QCOMPARE(&pool.Put(CGVXUInt16Item(1102, 9)), &any);
    QCOMPARE(pool.GetItemCount(1102), quint16(1));
    // Behind an item of a value, it still answers for other values.
    const GVPPoolItem& seven = pool.Put(CGVXUInt16Item(1103, 7));
    const GVPPoolItem& other = pool.Put(CGVXVoidItem(1103));
    // The pooled number does not regard itself as equal to a void item, so the void item gets a
    // slot of its own behind it.
    QVERIFY(&other != &seven);
    QCOMPARE(&pool.Put(CGVXUInt16Item(1103, 7)), &seven);
    // The search passes over 7, which does not match 8, and stops at the void item in the next
    // slot.
    QCOMPARE(&pool.Put(CGVXUInt16Item(1103, 8)), &other);
}

// Line widths never compare equal: each put has its own copy, in the first
// free slot.
void tst_GVItemPool::unequalItemsFillFreedSlots()
{
    StandardChain chain;
    CGVItemPool& pool = *chain.master;
    QVector<const GVPPoolItem*> widths;
    for (int i = 0; i < 5; ++i)
        widths << &pool.Put(XLineWidthItem(5L));
    QCOMPARE(pool.GetItemCount(1002), quint16(5));
    // Freed in the order 3, 1 on purpose: the next put must go to slot 1, the lowest, and not to
    // the one freed first.
    pool.Remove(*widths[3]);
    pool.Remove(*widths[1]);
    const GVPPoolItem& a = pool.Put(XLineWidthItem(5L));
    const GVPPoolItem& b = pool.Put(XLineWidthItem(5L));
    const GVPPoolItem& c = pool.Put(XLineWidthItem(5L));
    QCOMPARE(pool.GetItem(1002, 1), &a);
    QCOMPARE(pool.GetItem(1002, 3), &b);
    // With no gap left the third item goes to the end, into slot 5, which brings the count to 6.
    QCOMPARE(pool.GetItem(1002, 5), &c);
    QCOMPARE(pool.GetSurrogate(&b), quint16(3));
    QCOMPARE(pool.GetSurrogate(widths[4]), quint16(4));
    QCOMPARE(pool.GetItemCount(1002), quint16(6));
}

// Supplies main and runs the slots. The moc output is included below because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(tst_GVItemPool)
#include "tst_gvitempool.moc"
