/*
 * Exercises item sets, which hold pool items under which-ids laid out by pairs of inclusive
 * ranges. Most tests build a pool chain, put items into one or more sets, and then check three
 * things together: the state of an entry, the count of filled entries, and the references or slots
 * left in the pool. An entry can be empty, set, don't-care or disabled, and lookups may go on to a
 * parent set and then to the pool default. Sets use the pool they were built on, so the pool is
 * created first and outlives them. Ranges, iterators, set items and the stored form are tested on
 * the same footing.
 */
#include "fixture.h"
#include "itemtesthelpers.h"

#include "kernel/items/gvitempool.h"
#include "kernel/items/gvpnumranges.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvsetitem.h"
#include "kernel/items/gvxitempool.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

// Records every change the set reports.
class RecordingSet : public GVPXItemSet
{
public:
    using GVPXItemSet::GVPXItemSet;
    // Keeps addresses only. A replaced item may already have left the pool when a test looks at
    // the list, so the pointers are for comparing, not for reading through.
    void Changed(const GVPPoolItem& old, const GVPPoolItem& now) override
    {
        changes.append(qMakePair(&old, &now));
    }
    QList<QPair<const GVPPoolItem*, const GVPPoolItem*>> changes;
};

// The cast is unchecked, so the caller must pass an item that really implements the enum
// interface.
quint16 enumOf(const GVPPoolItem& item)
{
    return static_cast<const GVPEnumItemInterface&>(item).GetEnumValue();
}

// Reads through parents and falls back to the pool default, so 1 can mean an empty or a don't-care
// entry as well as a stored 1. Tests that must tell these apart also check the state or the count.
quint16 fillStyle(const GVPXItemSet& set)
{
    return static_cast<const XFillStyleItem&>(set.Get(1018)).GetEnumValue();
}

// Copies a zero-terminated list without its terminator; a null list gives an empty vector, so sets
// and ranges without pairs compare like the others.
QVector<unsigned short> values(const unsigned short* list)
{
    QVector<unsigned short> v;
    for (const unsigned short* p = list; p && *p; ++p)
        v << *p;
    return v;
}

} // namespace

typedef std::function<void(GVPXItemSet&)> SetFiller;
Q_DECLARE_METATYPE(SetFiller)

class tst_GVPXItemSet : public QObject
{
    Q_OBJECT

private slots:
    void constructors();
    void putSemantics();
    void putNotifiesChanges();
    void getFollowsParentsAndDontCare();
    void itemStates();
    void clearAndInvalidate();
    void mergeTable_data();
    void mergeTable();
    void mergeValuesAcrossRanges();
    void intersectAndDifferentiate();
    void equality();
    void copyAndClone();
    void setRanges();
    void putSetAndExtended();
    void putDirect();
    void storeAndLoad();
    void storeSkipsUnstorable();
    void surrogatesCountTheReader();
    void whichIter();
    void itemIter();
    void numRanges_data();
    void numRanges();
    void setItems();
    void privateItemsAreOwned();
    void slotIdsAreNotReported();
    void mergeRangeOfOneCoveredId();
};

// Covers the ways to give a set its ranges: none, one pair, a list ended by 0, and the pool's own
// ranges.
void tst_GVPXItemSet::constructors()
{
    StandardChain chain;
    GVPXItemSet none(*chain.master);
    QCOMPARE(none.TotalCount(), quint16(0));
    QVERIFY(!none.Put(XLineStyleItem(YPLXLineStyle(0))));

    // Bounds given the wrong way round are put in order, and both ends count: 1078 - 1000 + 1 =
    // 79.
    GVPXItemSet swapped(*chain.master, 1078, 1000);
    QCOMPARE(values(swapped.GetRanges()), (QVector<unsigned short>{1000, 1078}));
    QCOMPARE(swapped.TotalCount(), quint16(79));

    // Pairs stay in the order given, here with 100 to 101 last, because positions follow that
    // order. The first pair fills positions 0 to 78, so position 79 is 1097, the start of the
    // second. One past the last position answers 0.
    GVPXItemSet varargs(*chain.master, 1000, 1078, 1097, 1125, 1214, 1214, 100, 101, 0);
    QCOMPARE(values(varargs.GetRanges()), (QVector<unsigned short>{1000, 1078, 1097, 1125, 1214, 1214, 100, 101}));
    QCOMPARE(varargs.TotalCount(), quint16(79 + 29 + 1 + 2));
    QCOMPARE(varargs.GetWhichByPos(79), quint16(1097));
    QCOMPARE(varargs.GetWhichByPos(varargs.TotalCount()), quint16(0));

    // A lone 0 takes the ranges of the whole pool chain. Once the pool has frozen its ranges, a
    // new set points at the pool's array itself, which the pointer comparison below checks.
    GVPXItemSet all(*chain.master, 0);
    QCOMPARE(values(all.GetRanges()), (QVector<unsigned short>{1000, 1294, 100, 101}));
    chain.master->FreezeIdRanges();
    GVPXItemSet frozen(*chain.master, 0);
    QCOMPARE(frozen.GetRanges(), chain.master->GetFrozenIdRanges());
}

// A put returns the stored item only when it changed something, and null when the value was
// already there or the which-id is refused. The pool checks make sure that refused puts leave no
// reference behind.
void tst_GVPXItemSet::putSemantics()
{
    StandardChain chain;
    GVPXItemSet set(*chain.master, 1000, 1100);
    const GVPPoolItem* stored = set.Put(XFillStyleItem(YPLXFillStyle(2)));
    QVERIFY(stored);
    QCOMPARE(set.Count(), quint16(1));
    // The very object, or an equal item: nothing changes.
    QVERIFY(!set.Put(*stored));
    QVERIFY(!set.Put(XFillStyleItem(YPLXFillStyle(2))));
    // Still one reference after two refused puts: neither added one that it failed to give back.
    QCOMPARE(stored->GetRefCount(), size_t(1));
    // A different item replaces it and gives the old one back to the pool.
    const GVPPoolItem* other = set.Put(XFillStyleItem(YPLXFillStyle(3)));
    QVERIFY(other && other != stored);
    // The set held the last reference to the old style, so its pool slot 0 is empty after the
    // replacement.
    QCOMPARE(chain.master->GetItem(1018, 0), nullptr);
    QCOMPARE(fillStyle(set), quint16(3));
    // Signed 32-bit items never compare equal: every put is a change.
    QVERIFY(set.Put(XLineWidthItem(5L)));
    QVERIFY(set.Put(XLineWidthItem(5L)));
    // The count includes emptied slots: the second width went into slot 1 while slot 0 was still
    // in use, and slot 0 was freed afterwards.
    QCOMPARE(chain.master->GetItemCount(1002), quint16(2));
    QCOMPARE(chain.master->GetItem(1002, 0), nullptr);
    // Outside the ranges, or which 0.
    QVERIFY(!set.Put(CGVXVoidItem(1200)));
    QVERIFY(!set.Put(XFillStyleItem(YPLXFillStyle(1)), 0));
    // A private item (which-id 0) under a which-id of the set.
    QVERIFY(set.Put(CGVXUInt16Item(0, 9), 1050));
    // The three entries are the fill style at 1018, the line width at 1002 and the private item at
    // 1050.
    QCOMPARE(set.Count(), quint16(3));
}

// Notifications carry effective values. Where the set has no entry of its own, the old or new side
// is what the parent supplies, not a null or the pool default.
void tst_GVPXItemSet::putNotifiesChanges()
{
    StandardChain chain;
    GVPXItemSet parent(*chain.master, 1000, 1100);
    parent.Put(XFillStyleItem(YPLXFillStyle(3)));
    RecordingSet set(*chain.master, 1000, 1100);
    set.SetParent(&parent);

    const GVPPoolItem* first = set.Put(XFillStyleItem(YPLXFillStyle(0)));
    QCOMPARE(set.changes.size(), 1);
    // The parent's item with value 3 is reported as the old one, since that was the visible value
    // before the first put.
    QCOMPARE(set.changes[0].first, &parent.Get(1018, 0));
    QCOMPARE(set.changes[0].second, first);

    const GVPPoolItem* second = set.Put(XFillStyleItem(YPLXFillStyle(2)));
    QCOMPARE(set.changes.size(), 2);
    QCOMPARE(set.changes[1].second, second);

    set.ClearItem(1018);
    QCOMPARE(set.changes.size(), 3);
    QCOMPARE(set.changes[2].first, second);
    // Clearing uncovers the parent's item again, so that item is the new value.
    QCOMPARE(set.changes[2].second, &parent.Get(1018, 0));

    // A don't-care entry receives an item without a notification.
    set.InvalidateItem(1018);
    set.Put(XFillStyleItem(YPLXFillStyle(1)));
    QCOMPARE(set.changes.size(), 3);
    set.SetParent(nullptr);
}

// Shows which entries hide the parent: an empty one lets its value 3 through, a don't-care one
// gives the pool default 1 instead, and a disabled one gives a void item.
void tst_GVPXItemSet::getFollowsParentsAndDontCare()
{
    StandardChain chain;
    GVPXItemSet parent(*chain.master, 1000, 1100);
    parent.Put(XFillStyleItem(YPLXFillStyle(3)));
    GVPXItemSet set(*chain.master, 1000, 1100);
    set.SetParent(&parent);

    QCOMPARE(fillStyle(set), quint16(3));
    QCOMPARE(static_cast<const XFillStyleItem&>(set.Get(1018, 0)).GetEnumValue(), quint16(1)); // pool default
    set.InvalidateItem(1018);
    QCOMPARE(fillStyle(set), quint16(1));
    set.DisableItem(1018);
    QVERIFY(set.Get(1018).IsA(&CGVXVoidItem::CreateType));
    // A which-id no pool covers still answers.
    QVERIFY(set.Get(3000).IsA(&CGVXVoidItem::CreateType));
}

// The set covers 1000 to 1050 and its parent 1000 to 1100. Unknown therefore means that neither
// covers the id, while an id covered by the parent alone but empty there is a default.
void tst_GVPXItemSet::itemStates()
{
    StandardChain chain;
    GVPXItemSet parent(*chain.master, 1000, 1100);
    const GVPPoolItem* p = parent.Put(XFillStyleItem(YPLXFillStyle(3)));
    GVPXItemSet set(*chain.master, 1000, 1050);
    set.SetParent(&parent);

    const GVPPoolItem* found = nullptr;
    QCOMPARE(set.GetItemState(1200, 1), quint16(GV_ITEM_UNKNOWN));
    QCOMPARE(set.GetItemState(1080, 1), quint16(GV_ITEM_DEFAULT)); // only the parent covers it
    QCOMPARE(set.GetItemState(1019, 1), quint16(GV_ITEM_DEFAULT));
    QCOMPARE(set.GetItemState(1018, 1, &found), quint16(GV_ITEM_SET));
    QCOMPARE(found, p);
    // Without the parent search, the same id that was just reported as set is only a default.
    QCOMPARE(set.GetItemState(1018, 0), quint16(GV_ITEM_DEFAULT));
    set.InvalidateItem(1018);
    QCOMPARE(set.GetItemState(1018, 1), quint16(GV_ITEM_DONTCARE));
    set.DisableItem(1019);
    QCOMPARE(set.GetItemState(1019, 1), quint16(GV_ITEM_DISABLED));

    // GetItem: pool default for a default state, class check.
    QVERIFY(set.GetItem(1002, 1)->IsA(&XLineWidthItem::CreateType));
    // The pool default is offered only when parents are searched; asking for the set's own item
    // gives null.
    QCOMPARE(set.GetItem(1002, 0), nullptr);
    // The default under 1000 is a line style, so asking for a fill style there gives null rather
    // than an item of the wrong class.
    QCOMPARE(set.GetItem(1000, 1, &XFillStyleItem::CreateType), nullptr);
    set.SetParent(nullptr);
}

// Don't-care entries count as filled, so the clear of all entries (which-id 0) returns 3 for two
// items and one invalidated entry.
void tst_GVPXItemSet::clearAndInvalidate()
{
    StandardChain chain;
    GVPXItemSet set(*chain.master, 1000, 1100);
    set.Put(XFillStyleItem(YPLXFillStyle(2)));
    set.Put(XLineWidthItem(4L));
    set.InvalidateItem(1000);
    QCOMPARE(set.Count(), quint16(3));
    QCOMPARE(set.ClearItem(0), quint16(3));
    QCOMPARE(set.Count(), quint16(0));
    QCOMPARE(chain.master->GetItem(1018, 0), nullptr);
    QCOMPARE(set.ClearItem(1018), quint16(0));

    set.InvalidateItem(1018);
    set.InvalidateItem(1019);
    // With 1, don't-care entries become pool defaults, which still count: 1018 and 1019 give 2.
    // With 0, further down, they are emptied, so invalidating 1018 again and clearing it leaves
    // only 1019.
    set.ClearInvalidItems(1);
    QCOMPARE(set.Count(), quint16(2));
    QCOMPARE(fillStyle(set), quint16(1));
    set.InvalidateItem(1018);
    set.ClearInvalidItems(0);
    QCOMPARE(set.Count(), quint16(1));
}

// Rows: target state, source state, ignore_defaults -> target state after.
// Values: "empty", "dc" (don't care), "default" (the pool default value),
// "A", "B" (two fill styles), "width" (a signed item: never equal).
void tst_GVPXItemSet::mergeTable_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("ignoreDefaults");
    QTest::addColumn<QString>("result");

    QTest::newRow("empty + empty") << "empty" << "empty" << 0 << "empty";
    QTest::newRow("empty + dc") << "empty" << "dc" << 0 << "dc";
    // An empty target entry stands for the pool default, so a source item equal to that default is
    // no conflict and nothing has to be stored.
    QTest::newRow("empty + default value keeps empty") << "empty" << "default" << 0 << "empty";
    // The empty entry means fill style 1 and the source brings 2, so the two disagree. When
    // defaults are ignored, as in the next row, emptiness is no opinion and the source value is
    // taken.
    QTest::newRow("empty + A") << "empty" << "A" << 0 << "dc";
    QTest::newRow("empty + A ignoring defaults takes A") << "empty" << "A" << 1 << "A";
    QTest::newRow("dc + A") << "dc" << "A" << 0 << "dc";
    QTest::newRow("dc + empty") << "dc" << "empty" << 1 << "dc";
    QTest::newRow("A + empty") << "A" << "empty" << 0 << "dc";
    QTest::newRow("A + empty ignoring defaults") << "A" << "empty" << 1 << "A";
    QTest::newRow("default + empty") << "default" << "empty" << 0 << "default";
    QTest::newRow("A + dc") << "A" << "dc" << 0 << "dc";
    QTest::newRow("A + dc ignoring defaults") << "A" << "dc" << 1 << "dc";
    // With defaults ignored, a stored value equal to the pool default survives a don't-care
    // source, while style A in the row above does not.
    QTest::newRow("default + dc ignoring defaults") << "default" << "dc" << 1 << "default";
    QTest::newRow("A + A") << "A" << "A" << 0 << "A";
    QTest::newRow("A + B") << "A" << "B" << 0 << "dc";
    // Merging asks the items whether they are equal, and these say no even to themselves, so one
    // shared pointer still ends as don't-care. Comparing whole sets differs: there the same
    // pointer is enough.
    QTest::newRow("width + same pooled width") << "width" << "width" << 0 << "dc";
}

// The target is filled first, so that a width source can be given the very item the target holds.
// All states act on one which-id, 1002 for widths and 1018 for fill styles.
void tst_GVPXItemSet::mergeTable()
{
    QFETCH(QString, target);
    QFETCH(QString, source);
    QFETCH(int, ignoreDefaults);
    QFETCH(QString, result);

    StandardChain chain;
    const bool width = target == QLatin1String("width");
    const unsigned short which = width ? 1002 : 1018;
    auto fill = [&](GVPXItemSet& set, const QString& state, const GVPPoolItem* share) -> const GVPPoolItem* {
        if (state == QLatin1String("dc"))
            set.InvalidateItem(which);
        else if (state == QLatin1String("default"))
            return set.Put(XFillStyleItem(YPLXFillStyle(1)));
        else if (state == QLatin1String("A"))
            return set.Put(XFillStyleItem(YPLXFillStyle(2)));
        else if (state == QLatin1String("B"))
            return set.Put(XFillStyleItem(YPLXFillStyle(3)));
        else if (state == QLatin1String("width"))
            return share ? (set.PutDirect(*share), share) : set.Put(XLineWidthItem(4L));
        return nullptr;
    };
    GVPXItemSet t(*chain.master, 1000, 1100);
    GVPXItemSet s(*chain.master, 1000, 1100);
    const GVPPoolItem* shared = fill(t, target, nullptr);
    fill(s, source, shared);
    t.MergeValues(s, ignoreDefaults);

    const GVPPoolItem* item = nullptr;
    unsigned short state = t.GetItemState(which, 0, &item);
    // The count is needed here: the value read from an empty entry is the same as that of a stored
    // default, but only the stored one counts.
    if (result == QLatin1String("empty")) {
        QCOMPARE(state, quint16(GV_ITEM_DEFAULT));
        QCOMPARE(t.Count(), quint16(0));
    } else if (result == QLatin1String("dc")) {
        QCOMPARE(state, quint16(GV_ITEM_DONTCARE));
        QCOMPARE(t.Count(), quint16(1));
    } else {
        QCOMPARE(state, quint16(GV_ITEM_SET));
        // Only the results A and default get here: A is fill style 2, and the pool default is 1.
        quint16 expected = result == QLatin1String("A") ? 2 : 1;
        QCOMPARE(static_cast<const XFillStyleItem*>(item)->GetEnumValue(), expected);
    }
}

// The source covers just 1018 and 1019 inside a wider target, so the merge has to match entries by
// which-id: 1018 is position 0 in one set and 18 in the other.
void tst_GVPXItemSet::mergeValuesAcrossRanges()
{
    StandardChain chain;
    GVPXItemSet target(*chain.master, 1000, 1100);
    GVPXItemSet source(*chain.master, 1018, 1019);
    // The first which-id of the other set's first pair is visited too.
    source.Put(XFillStyleItem(YPLXFillStyle(3)));
    target.MergeValues(source, 0);
    QCOMPARE(target.GetItemState(1018, 0), quint16(GV_ITEM_DONTCARE));
    QCOMPARE(target.GetItemState(1019, 0), quint16(GV_ITEM_DEFAULT));

    GVPXItemSet target2(*chain.master, 1000, 1100);
    target2.MergeValues(source, 1);
    QCOMPARE(fillStyle(target2), quint16(3));
    QCOMPARE(target2.Count(), quint16(1));

    // The merged value of two shapes' sets: equal styles stay, others don't care.
    GVPXItemSet a(*chain.master, 1000, 1100), b(*chain.master, 1000, 1100), merged(*chain.master, 1000, 1100);
    a.Put(XFillStyleItem(YPLXFillStyle(2)));
    a.Put(XLineStyleItem(YPLXLineStyle(2)));
    b.Put(XFillStyleItem(YPLXFillStyle(3)));
    b.Put(XLineStyleItem(YPLXLineStyle(2)));
    // The order and the flags matter. The first merge ignores defaults and so adopts the values of
    // a; the second must not ignore them, so that it finds conflicts. Fill style 2 against 3
    // becomes don't-care, while line style 2 against 2 stays.
    merged.MergeValues(a, 1);
    merged.MergeValues(b, 0);
    QCOMPARE(merged.GetItemState(1018, 0), quint16(GV_ITEM_DONTCARE));
    QCOMPARE(static_cast<const XLineStyleItem&>(merged.Get(1000)).GetEnumValue(), quint16(2));
}

void tst_GVPXItemSet::intersectAndDifferentiate()
{
    StandardChain chain;
    GVPXItemSet set(*chain.master, 1000, 1100);
    set.Put(XFillStyleItem(YPLXFillStyle(2)));
    set.Put(XLineStyleItem(YPLXLineStyle(2)));
    set.InvalidateItem(1019);

    GVPXItemSet other(*chain.master, 1000, 1100);
    other.Put(XLineStyleItem(YPLXLineStyle(0)));
    GVPXItemSet copy(set);
    // What counts is whether the other set has an entry, not its value: line style 2 is kept
    // although the other holds 0. The fill style and the don't-care entry have no counterpart and
    // go.
    copy.Intersect(other);
    QCOMPARE(copy.Count(), quint16(1));
    QCOMPARE(copy.GetItemState(1000, 0), quint16(GV_ITEM_SET));

    GVPXItemSet narrow(*chain.master, 1018, 1018);
    GVPXItemSet copy2(set);
    narrow.Put(XFillStyleItem(YPLXFillStyle(0)));
    copy2.Intersect(narrow);
    // Outside the other set's ranges is removed; in range but empty is kept.
    QCOMPARE(copy2.Count(), quint16(1));
    QCOMPARE(copy2.GetItemState(1018, 0), quint16(GV_ITEM_SET));

    GVPXItemSet copy3(set);
    // The reverse choice: 1000 is removed because the other set has it, and the fill style and the
    // don't-care entry at 1019 remain.
    copy3.Differentiate(other);
    QCOMPARE(copy3.Count(), quint16(2));
    QCOMPARE(copy3.GetItemState(1000, 0), quint16(GV_ITEM_DEFAULT));

    GVPXItemSet empty(*chain.master, 1000, 1100);
    GVPXItemSet copy4(set);
    copy4.Intersect(empty);
    QCOMPARE(copy4.Count(), quint16(0));
}

// Entries match when they hold the same pointer or equal items. The widths show the difference:
// two separate puts of 3 make the sets unequal, while a copied set shares the pointers and is
// equal.
void tst_GVPXItemSet::equality()
{
    StandardChain chain;
    GVPXItemSet a(*chain.master, 1000, 1100), b(*chain.master, 1000, 1100);
    QVERIFY(a == b);
    a.Put(XFillStyleItem(YPLXFillStyle(2)));
    b.Put(XFillStyleItem(YPLXFillStyle(2)));
    QVERIFY(a == b); // one shared pool item
    a.Put(XLineWidthItem(3L));
    b.Put(XLineWidthItem(3L));
    QVERIFY(!(a == b)); // signed items never compare equal
    GVPXItemSet c(a);
    QVERIFY(c == a); // the same pointers
    b.SetParent(&a);
    QVERIFY(!(a == b));
    b.SetParent(nullptr);

    // The same ranges in another order do not matter, as entries are compared by which-id: 1018
    // sits at position 18 in d and at 20 in e.
    GVPXItemSet d(*chain.master, 1000, 1100, 100, 101, 0), e(*chain.master, 100, 101, 1000, 1100, 0);
    d.Put(XFillStyleItem(YPLXFillStyle(2)));
    e.Put(XFillStyleItem(YPLXFillStyle(2)));
    QVERIFY(d == e);
}

// A copy on the same pool shares the items and takes its own reference to each, which it gives
// back when it is destroyed. A disabled entry is copied as a state, without any item.
void tst_GVPXItemSet::copyAndClone()
{
    StandardChain chain;
    GVPXItemSet set(*chain.master, 1000, 1100);
    const GVPPoolItem* style = set.Put(XFillStyleItem(YPLXFillStyle(2)));
    const GVPPoolItem* width = set.Put(XLineWidthItem(8L));
    set.DisableItem(1019);
    {
        GVPXItemSet copy(set);
        QCOMPARE(style->GetRefCount(), size_t(2));
        QCOMPARE(copy.Count(), quint16(3));
        QCOMPARE(copy.GetItemState(1019, 0), quint16(GV_ITEM_DISABLED));
    }
    QCOMPARE(style->GetRefCount(), size_t(1));
    QCOMPARE(width->GetRefCount(), size_t(1));

    StandardChain other;
    // Cloning onto another pool must create items there, so the value is the same but the address
    // is not. The caller owns the clone, and it is declared after the second chain so that it is
    // destroyed before that pool.
    std::unique_ptr<GVPXItemSet> moved(set.Clone(1, other.master));
    QCOMPARE(moved->GetPool(), other.master);
    QCOMPARE(moved->GetItemState(1018, 0), quint16(GV_ITEM_SET));
    QVERIFY(&moved->Get(1018) != style);
    QCOMPARE(fillStyle(*moved), quint16(2));

    // With 0 the clone has the same ranges but no entries.
    std::unique_ptr<GVPXItemSet> empty(set.Clone(0));
    QCOMPARE(empty->Count(), quint16(0));
    QCOMPARE(empty->TotalCount(), set.TotalCount());
}

// Changing ranges moves entries to new positions without losing those still covered, and gives the
// others back to the pool.
void tst_GVPXItemSet::setRanges()
{
    StandardChain chain;
    GVPXItemSet set(*chain.master, 1000, 1100);
    set.Put(XFillStyleItem(YPLXFillStyle(2)));
    set.Put(XLineStyleItem(YPLXLineStyle(0)));
    set.InvalidateItem(1019);
    const unsigned short list[] = {1010, 1020, 100, 101, 0};
    set.SetRanges(list);
    // 1010 to 1020 is 11 ids, and 100 to 101 adds 2. The fill style and the don't-care mark
    // survive; the line style at 1000 falls outside, so its pool slot is empty below.
    QCOMPARE(set.TotalCount(), quint16(13));
    QCOMPARE(set.Count(), quint16(2));
    QCOMPARE(fillStyle(set), quint16(2));
    QCOMPARE(set.GetItemState(1019, 0), quint16(GV_ITEM_DONTCARE));
    QCOMPARE(set.GetItemState(1000, 0), quint16(GV_ITEM_UNKNOWN));
    QCOMPARE(chain.master->GetItem(1000, 0), nullptr);

    // 1021 follows directly on 1020, so the pairs join into 1010 to 1030. The result is sorted,
    // which moves 100 to the front, and the fill style must follow its which-id to the new
    // position.
    set.MergeRange(1021, 1030);
    QCOMPARE(values(set.GetRanges()), (QVector<unsigned short>{100, 101, 1010, 1030}));
    QCOMPARE(fillStyle(set), quint16(2));
}

void tst_GVPXItemSet::putSetAndExtended()
{
    StandardChain chain;
    GVPXItemSet src(*chain.master, 1000, 1100);
    src.Put(XFillStyleItem(YPLXFillStyle(2)));
    src.InvalidateItem(1000);
    GVPXItemSet dst(*chain.master, 1000, 1100);
    dst.Put(XLineStyleItem(YPLXLineStyle(2)));
    // With 1, a don't-care entry in the source counts as default and clears the target's line
    // style at 1000. With 0, as for dst2, the don't-care mark itself is carried over.
    QCOMPARE(dst.Put(src, 1), 1);
    QCOMPARE(dst.GetItemState(1000, 0), quint16(GV_ITEM_DEFAULT));
    QCOMPARE(fillStyle(dst), quint16(2));

    GVPXItemSet dst2(*chain.master, 1000, 1100);
    dst2.Put(src, 0);
    QCOMPARE(dst2.GetItemState(1000, 0), quint16(GV_ITEM_DONTCARE));

    GVPXItemSet dst3(*chain.master, 1000, 1001);
    // The first state says what a don't-care source entry becomes, the second what an empty one
    // becomes. So 1000 reads as the pool default 1, and 1001 turns don't-care.
    dst3.PutExtended(src, GV_ITEM_SET, GV_ITEM_DONTCARE);
    QCOMPARE(static_cast<const XLineStyleItem&>(dst3.Get(1000)).GetEnumValue(), quint16(1));
    QCOMPARE(dst3.GetItemState(1001, 0), quint16(GV_ITEM_DONTCARE));

    GVPXItemSet parent(*chain.master, 1000, 1100);
    parent.Put(XLineStyleItem(YPLXLineStyle(0)));
    GVPXItemSet child(*chain.master, 1000, 1100);
    child.SetParent(&parent);
    GVPXItemSet flat(*chain.master, 1000, 1100);
    // The 1 makes the call look through the parents, so the inherited line style 0 becomes an
    // entry of the flat set and no longer depends on the parent link.
    QCOMPARE(flat.Set(child, 1), 1);
    QCOMPARE(static_cast<const XLineStyleItem&>(flat.Get(1000, 0)).GetEnumValue(), quint16(0));
    child.SetParent(nullptr);
}

// Puts the given object itself into the set instead of asking the pool for a matching one, so the
// pointer read back is the one passed in.
void tst_GVPXItemSet::putDirect()
{
    StandardChain chain;
    GVPXItemSet set(*chain.master, 1000, 1100);
    const GVPPoolItem* def = chain.master->GetDefaultItem(1018);
    QCOMPARE(set.PutDirect(*def), 1);
    QCOMPARE(&set.Get(1018, 0), def);
    // Default items are not counted: the marker value in their count must be unchanged by the put.
    QCOMPARE(def->GetRefCount(), size_t(0xFFFFFFFF));
    const GVPPoolItem& pooled = chain.master->Put(XFillStyleItem(YPLXFillStyle(3)));
    QCOMPARE(set.PutDirect(pooled), 1);
    // One reference belongs to the direct pool put above and one to the set. The first is given
    // back by hand at the end of this test; the set gives back its own.
    QCOMPARE(pooled.GetRefCount(), size_t(2));
    // An equal value is already stored, so the call returns 0 and does not take the temporary.
    QCOMPARE(set.PutDirect(XFillStyleItem(YPLXFillStyle(3))), 0);
    QCOMPARE(set.PutDirect(CGVXVoidItem(1500)), 0);
    chain.master->Remove(pooled);
}

// Stores one set in two forms: 0 writes surrogates, which mean something only in the pool that
// holds the items, and 1 writes the items themselves, so that any pool with the same ids can read
// them.
void tst_GVPXItemSet::storeAndLoad()
{
    StandardChain chain;
    GVPXItemSet set(*chain.master, 1000, 1024);
    set.Put(XLineStyleItem(YPLXLineStyle(2)));
    set.Put(XLineWidthItem(7L));
    set.InvalidateItem(1018); // don't-care entries are not written

    QByteArray surrogates, direct;
    {
        QDataStream out(&surrogates, QIODevice::WriteOnly);
        set.Store(out, 0);
        QDataStream out2(&direct, QIODevice::WriteOnly);
        set.Store(out2, 1);
    }
    QCOMPARE(surrogates.toHex(), hexFixture("set_surrogates").toHex());
    QCOMPARE(direct.toHex(), hexFixture("set_direct").toHex());

    // Surrogates resolve within the same pool.
    GVPXItemSet back(*chain.master, 1000, 1024);
    QDataStream in(surrogates);
    back.Load(in, 0);
    QVERIFY(in.atEnd());
    // The same address, not just an equal value: the surrogate leads back to the existing pool
    // item.
    QCOMPARE(&back.Get(1000, 0), &set.Get(1000, 0));
    QCOMPARE(back.Count(), quint16(2));

    // The own form reads into another pool.
    StandardChain other;
    GVPXItemSet fresh(*other.master, 1000, 1024);
    QDataStream in2(direct);
    fresh.Load(in2, 1);
    QVERIFY(in2.atEnd());
    QCOMPARE(static_cast<const XLineStyleItem&>(fresh.Get(1000)).GetEnumValue(), quint16(2));
    QCOMPARE(static_cast<const XLineWidthItem&>(fresh.Get(1002)).GetValue(), 7);

    // An item outside the reading set's ranges is given back.
    GVPXItemSet small(*other.master, 1000, 1000);
    QDataStream in3(direct);
    small.Load(in3, 1);
    QCOMPARE(small.Count(), quint16(1));
    // Slot 0 is the width of the set loaded before. The small set's load put a second one into
    // slot 1 and then released it, because 1002 is outside its range; the count keeps the emptied
    // slot.
    QCOMPARE(other.master->GetItemCount(1002), quint16(2));
    QCOMPARE(other.master->GetItem(1002, 1), nullptr);

    GVPXItemSet empty(*chain.master, 1000, 1024);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    empty.Store(out);
    QCOMPARE(bytes.toHex(), hexFixture("set_empty").toHex());
}

void tst_GVPXItemSet::storeSkipsUnstorable()
{
    StandardChain chain;
    GVPXItemSet set(*chain.master, 1000, 1000, 5000, 5000, 0);
    set.Put(XLineStyleItem(YPLXLineStyle(2)));
    set.Put(CGVXUInt16Item(0x1234, 3), 5000);
    QCOMPARE(set.Count(), quint16(2));
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    set.Store(out, 1);
    // The leading two bytes are the number of items. It must be 1, what was really written, and
    // not the 2 the set holds, or a reader would look for an item that is not there.
    QCOMPARE(bytes.left(2).toHex(), QByteArray("0001"));
}

// A pool that loads reference counts as stored (the global shape pool):
// a set read by surrogates still holds its own reference.
void tst_GVPXItemSet::surrogatesCountTheReader()
{
    auto* master = new GVXItemPool(1000, 1294, 1);
    auto* secondary = new EditEngineItemPool(1);
    master->SetSecondaryPool(secondary);
    {
        GVPXItemSet set(*master, 1000, 1024);
        const GVPPoolItem* style = set.Put(XLineStyleItem(YPLXLineStyle(2)));
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        set.Store(out, 0);
        {
            GVPXItemSet back(*master, 1000, 1024);
            QDataStream in(bytes);
            back.Load(in, 0);
            QCOMPARE(&back.Get(1000, 0), style);
            QCOMPARE(style->GetRefCount(), size_t(2));
        }
        QCOMPARE(style->GetRefCount(), size_t(1));
        QCOMPARE(enumOf(set.Get(1000, 0)), quint16(2));
    }
    // The sets are gone by now because of the inner block, so no set is left to release items into
    // a deleted pool.
    delete master;
    delete secondary;
}

// Walks which-ids, filled or not, in the order of the ranges rather than by number: 1002 is
// followed by 100. The answer 0 marks the end, and asking again still gives 0.
void tst_GVPXItemSet::whichIter()
{
    StandardChain chain;
    GVPXItemSet set(*chain.master, 1000, 1002, 100, 101, 0);
    CGVWhichIter iter(set);
    QVector<unsigned short> seen;
    for (unsigned short w = iter.FirstWhich(); w; w = iter.NextWhich())
        seen << w;
    QCOMPARE(seen, (QVector<unsigned short>{1000, 1001, 1002, 100, 101}));
    QCOMPARE(iter.NextWhich(), quint16(0));
    QCOMPARE(iter.LastWhich(), quint16(101));
    QCOMPARE(iter.PrevWhich(), quint16(100));
    // Going back from 100 crosses into the previous pair and lands on its last id.
    QCOMPARE(iter.PrevWhich(), quint16(1002));

    CGVWhichIter bounded(set, 1001, 1001);
    QCOMPARE(bounded.FirstWhich(), quint16(1001));
    QCOMPARE(bounded.NextWhich(), quint16(0));

    GVPXItemSet none(*chain.master);
    CGVWhichIter empty(none);
    QCOMPARE(empty.FirstWhich(), quint16(0));
}

// Visits only filled entries, by position: 1005 in a set starting at 1000 is position 5.
void tst_GVPXItemSet::itemIter()
{
    StandardChain chain;
    GVPXItemSet set(*chain.master, 1000, 1100);
    const GVPPoolItem* only = set.Put(XLineStartCenterItem(1), 1005);
    GVPXItemIter iter(set);
    QCOMPARE(iter.GetFirstPos(), quint16(5));
    QCOMPARE(iter.GetLastPos(), quint16(5));
    QCOMPARE(iter.GetCurItem(), only);
    QCOMPARE(iter.NextItem(), nullptr);

    set.Put(XFillStyleItem(YPLXFillStyle(2)));
    set.InvalidateItem(1050);
    GVPXItemIter three(set);
    QCOMPARE(three.GetCurItem(), only);
    QVERIFY(three.NextItem()->IsA(&XFillStyleItem::CreateType));
    // A don't-care entry is visited too, but as a marker pointer, so a caller has to compare
    // against it before using the item.
    QCOMPARE(three.NextItem(), GV_INVALID_POOL_ITEM);
    QVERIFY(three.IsAtEnd());
    QCOMPARE(three.NextItem(), nullptr);
    // The step past the end above returned null without moving, so going back from the entry at
    // 1050 gives the fill style at 1018.
    QVERIFY(three.PrevItem()->IsA(&XFillStyleItem::CreateType));

    GVPXItemSet none(*chain.master, 1000, 1100);
    GVPXItemIter empty(none);
    QCOMPARE(empty.GetCurItem(), nullptr);
    QCOMPARE(empty.NextItem(), nullptr);
}

typedef QVector<unsigned short> Ranges;

// Each list is made of inclusive pairs, which is why 1 to 5 and 6 to 9 touch and join, while a
// missing 6 keeps two pairs apart.
void tst_GVPXItemSet::numRanges_data()
{
    QTest::addColumn<Ranges>("left");
    QTest::addColumn<QChar>("op");
    QTest::addColumn<Ranges>("right");
    QTest::addColumn<Ranges>("result");
    QTest::newRow("union of touching pairs") << Ranges{1, 5} << QChar('+') << Ranges{6, 9} << Ranges{1, 9};
    QTest::newRow("union with a gap") << Ranges{1, 5} << QChar('+') << Ranges{7, 9} << Ranges{1, 5, 7, 9};
    QTest::newRow("union of overlaps") << Ranges{1, 5, 20, 30} << QChar('+') << Ranges{3, 22} << Ranges{1, 30};
    QTest::newRow("union with empty") << Ranges{1, 5} << QChar('+') << Ranges{} << Ranges{1, 5};
    QTest::newRow("empty takes the union") << Ranges{} << QChar('+') << Ranges{2, 3} << Ranges{2, 3};
    QTest::newRow("intersection") << Ranges{1, 9} << QChar('/') << Ranges{4, 12} << Ranges{4, 9};
    QTest::newRow("intersection with empty") << Ranges{1, 9} << QChar('/') << Ranges{} << Ranges{};
    // Each overlap gives its own pair: 1 to 5 with 4 to 12 gives 4 to 5, 10 to 20 with 4 to 12
    // gives 10 to 12, and 10 to 20 with 18 to 30 gives 18 to 20.
    QTest::newRow("intersection of several") << Ranges{1, 5, 10, 20} << QChar('/') << Ranges{4, 12, 18, 30}
                                             << Ranges{4, 5, 10, 12, 18, 20};
    // Taking 4 to 6 out of the middle leaves 1 to 3 and 7 to 9; both new bounds lie one outside
    // the removed pair.
    QTest::newRow("difference splits") << Ranges{1, 9} << QChar('-') << Ranges{4, 6} << Ranges{1, 3, 7, 9};
    QTest::newRow("difference cuts the end") << Ranges{1, 9} << QChar('-') << Ranges{5, 9} << Ranges{1, 4};
    QTest::newRow("difference removes all") << Ranges{3, 5} << QChar('-') << Ranges{1, 5} << Ranges{};
    QTest::newRow("difference with empty") << Ranges{3, 5} << QChar('-') << Ranges{} << Ranges{3, 5};
}

void tst_GVPXItemSet::numRanges()
{
    QFETCH(Ranges, left);
    QFETCH(QChar, op);
    QFETCH(Ranges, right);
    QFETCH(Ranges, result);
    // The terminator is appended to a by-value copy, so the expected list stays without it and can
    // be compared with the output of values().
    auto make = [](Ranges r) {
        r << 0;
        return GVPNumRanges(r.constData());
    };
    GVPNumRanges a = make(left);
    GVPNumRanges b = make(right);
    if (op == QLatin1Char('+'))
        a += b;
    else if (op == QLatin1Char('-'))
        a -= b;
    else
        a /= b;
    QCOMPARE(values(a.GetRanges()), result);
    QVERIFY(a == make(result));
    // Intersects must agree with whether an intersection leaves any pair. The left side is built
    // anew because a has been changed by the operator under test.
    QCOMPARE(make(left).Intersects(b), !values((GVPNumRanges(make(left)) /= b).GetRanges()).isEmpty());

    GVPNumRanges c(1, 9);
    QVERIFY(c.Contains(1) && c.Contains(9) && !c.Contains(10));
    QCOMPARE(c.Count(), quint16(9));
    GVPNumRanges d(1, 3, 10, 12, 0);
    QCOMPARE(d.Count(), quint16(6));
}

// A set item is a pool item that carries a whole item set. It is taken through cloning, storing,
// reading back and pooling, and must stay equal to the original. The clone and the item read back
// belong to the test and are destroyed before the chain.
void tst_GVPXItemSet::setItems()
{
    StandardChain chain;
    XLineAttrSetItem line(chain.master);
    QCOMPARE(line.GetPropId(), quint16(1017));
    QCOMPARE(line.GetItemSet().TotalCount(), quint16(17));
    line.GetItemSet().Put(XLineStyleItem(YPLXLineStyle(2)));
    line.GetItemSet().Put(XLineColorItem(QStringLiteral("Red"), 0xFF0000));

    std::unique_ptr<GVPPoolItem> copy(line.Clone());
    QVERIFY(copy->IsA(&XLineAttrSetItem::CreateType));
    QVERIFY(*copy == line); // the same shared pool items

    QByteArray bytes = [&] {
        QByteArray b;
        QDataStream out(&b, QIODevice::WriteOnly);
        line.Store(out, 0);
        return b;
    }();
    QDataStream in(bytes);
    // The existing item serves as the factory: it reads a new item of its kind from the stream and
    // leaves the stream exactly at its end.
    std::unique_ptr<GVPPoolItem> read(line.Create(in, 0));
    QVERIFY(in.atEnd());
    QCOMPARE(read->GetPropId(), quint16(1017));
    QVERIFY(*read == line);

    // Pooled set items: the pool frees them, and their items, with itself.
    const GVPPoolItem& pooled = chain.master->Put(line);
    // The pool keeps a copy, so the local item can go out of scope on its own.
    QVERIFY(&pooled != &line);
    QCOMPARE(static_cast<const CGVSetItem&>(pooled).GetItemSet().GetPool(), chain.master);

    XFillAttrSetItem fill(chain.master);
    GVXCircSetItem circ(chain.master);
    QCOMPARE(fill.GetItemSet().TotalCount(), quint16(29));
    QCOMPARE(circ.GetItemSet().TotalCount(), quint16(7));
    QCOMPARE(circ.GetPropId(), quint16(1179));
    QVERIFY(!(fill == circ));
}

// An item with which-id 0 is private: the set stores its own copy under the slot's id and the copy
// keeps id 0.
void tst_GVPXItemSet::privateItemsAreOwned()
{
    StandardChain chain;
    GVPXItemSet set(*chain.master, 1000, 1100);
    CGVXUInt16Item privateItem(0, 5);
    const GVPPoolItem* stored = set.Put(privateItem, 1050);
    QVERIFY(stored && stored != &privateItem);
    QCOMPARE(stored->GetPropId(), quint16(0));
    // A private item replacing another: the old copy is deleted (ASan watches).
    QVERIFY(!set.Put(CGVXUInt16Item(0, 6), 1050));
    // A pool item replacing a private one.
    QVERIFY(set.Put(CGVXUInt16Item(1050, 7)));
    // Only the last put reached the pool; a count of 1 shows that the private items before it
    // never did.
    QCOMPARE(chain.master->GetItemCount(1050), quint16(1));
}

// Ids from 5000 on are slot ids here. The stored copy takes the id of its slot, 5003 instead of 7,
// and putting, replacing and clearing it call no change handler.
void tst_GVPXItemSet::slotIdsAreNotReported()
{
    StandardChain chain;
    RecordingSet set(*chain.master, 5000, 5010);
    const GVPPoolItem* item = set.Put(CGVXUInt16Item(7, 1), 5003);
    QVERIFY(item);
    QCOMPARE(item->GetPropId(), quint16(5003));
    set.Put(CGVXUInt16Item(7, 2), 5003);
    set.ClearItem(5003);
    QVERIFY(set.changes.isEmpty());
    // Slot ids are not resolved to pool defaults.
    QCOMPARE(set.GetItem(5004, 1), nullptr);
}

void tst_GVPXItemSet::mergeRangeOfOneCoveredId()
{
    StandardChain chain;
    GVPXItemSet set(*chain.master, 1000, 1010);
    const unsigned short* before = set.GetRanges();
    set.MergeRange(1005, 1005);
    // The same pointer, not just the same pairs: merging an id that is already covered leaves the
    // range array in place.
    QCOMPARE(set.GetRanges(), before);
    set.MergeRange(1011, 1011);
    QCOMPARE(values(set.GetRanges()), (QVector<unsigned short>{1000, 1011}));
    set.InvalidateAllItems();
    // Every entry is don't-care and counts as filled, including the one just added for 1011, so
    // both numbers are 12.
    QCOMPARE(set.Count(), set.TotalCount());
    QCOMPARE(set.GetItemState(1011, 0), quint16(GV_ITEM_DONTCARE));
}

QTEST_MAIN(tst_GVPXItemSet)
#include "tst_gvpxitemset.moc"
