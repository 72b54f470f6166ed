/*
 * Checks a vector of untyped pointers whose slots may be free, with Qt Test. A slot holding null
 * counts towards size() but not towards GetCount(), and the tests follow both numbers through
 * insertion, resizing, sorting and searching. RefVector keeps the given pointers and is compared
 * by address, while IntVector stores copies and is compared by value, with -1 standing for a free
 * slot. Both count deletions, which shows when the vector frees an item and when it merely moves
 * or releases one.
 */
#include "gvtabletesthelpers.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <random>

namespace {

// The data rows store the addresses of these integers until their test runs, so they need static
// lifetime. Slots are compared by address, not by value.
int gA = 1, gB = 2, gC = 3;

// Comparison that calls every pair equal: the sort then keeps the order the
// compaction left.
class FlatVector : public RefVector
{
public:
    using RefVector::RefVector;

protected:
    // Zero means equal, so the sort finds no pair to reorder by value.
    int CompareItems(void*, void*) override { return 0; }
};

// Walks size() and not GetCount(), so free slots show up as null at their own index.
QList<void*> slotsOf(const GVTableVector& v)
{
    QList<void*> out;
    for (quint32 i = 0; i < v.size(); ++i)
        out << v.at(i);
    return out;
}

} // namespace

typedef QList<void*> PtrList;
// Makes the pointer list known to Qt's meta-type system as a data column type. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(PtrList)

class tst_GVTableVector : public QObject
{
    Q_OBJECT

private slots:
    void insertIntoSlot_data();
    void insertIntoSlot();
    void removeAndTake();
    void resize_data();
    void resize();
    void fillAndExpand();
    void searches_data();
    void searches();
    void equality();
    void copyAndAssign();
    void sortCompactsFirst_data();
    void sortCompactsFirst();
    void sortMatchesStdSort();
    void binarySearch_data();
    void binarySearch();
    void clearDeletesItems();
};

void tst_GVTableVector::insertIntoSlot_data()
{
    QTest::addColumn<PtrList>("before");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("result");
    QTest::addColumn<PtrList>("after");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("deleted");
    // item: 0 null, 1 gA, 2 gB
    QTest::newRow("into a free slot") << PtrList{nullptr, nullptr} << 1 << 1 << true << PtrList{nullptr, &gA} << 1 << 0;
    QTest::newRow("same item again changes nothing") << PtrList{&gA, nullptr} << 0 << 1 << true << PtrList{&gA, nullptr} << 1 << 0;
    // The same pointer may occupy two slots: gB replaces gA in slot 0, both slots count, and one
    // deletion is recorded.
    QTest::newRow("over another item deletes it") << PtrList{&gA, &gB} << 0 << 2 << true << PtrList{&gB, &gB} << 2 << 1;
    QTest::newRow("null over an item empties the slot") << PtrList{&gA, &gB} << 1 << 0 << true << PtrList{&gA, nullptr} << 1 << 1;
    QTest::newRow("null into a free slot") << PtrList{&gA, nullptr} << 1 << 0 << true << PtrList{&gA, nullptr} << 1 << 0;
    // Slot 2 equals the size and is refused; insert() does not grow the vector.
    QTest::newRow("slot beyond the size refused") << PtrList{&gA, nullptr} << 2 << 2 << false << PtrList{&gA, nullptr} << 1 << 0;
}

void tst_GVTableVector::insertIntoSlot()
{
    QFETCH(PtrList, before);
    QFETCH(int, slot);
    QFETCH(int, item);
    QFETCH(bool, result);
    QFETCH(PtrList, after);
    QFETCH(int, count);
    QFETCH(int, deleted);
    void* aItems[3] = {nullptr, &gA, &gB};
    RefVector v(quint32(before.size()));
    // Slots start out free, so loading the row deletes nothing and nDeleted later reflects the
    // tested call alone.
    for (int i = 0; i < before.size(); ++i)
        v.insert(quint32(i), before[i]);
    QCOMPARE(v.insert(quint32(slot), aItems[item]), result);
    QCOMPARE(slotsOf(v), after);
    QCOMPARE(int(v.GetCount()), count);
    QCOMPARE(v.nDeleted, deleted);
}

void tst_GVTableVector::removeAndTake()
{
    RefVector v(3);
    v.insert(0, &gA);
    v.insert(2, &gB);
    // Removing from a free slot succeeds but deletes nothing; just an index outside the size, such
    // as 3 below, makes it fail.
    QVERIFY(v.remove(1));
    QCOMPARE(v.nDeleted, 0);
    QVERIFY(v.remove(0));
    QCOMPARE(v.nDeleted, 1);
    QCOMPARE(int(v.GetCount()), 1);
    QVERIFY(!v.remove(3));
    QCOMPARE(v.take(2), static_cast<void*>(&gB));
    QCOMPARE(v.nDeleted, 1);
    QCOMPARE(int(v.GetCount()), 0);
    // take() gives null both for a slot already emptied and for an index beyond the size, so the
    // result does not tell them apart.
    QVERIFY(!v.take(2));
    QVERIFY(!v.take(7));
    // Removing and taking free the slots but never shrink the vector.
    QCOMPARE(int(v.size()), 3);
}

void tst_GVTableVector::resize_data()
{
    QTest::addColumn<int>("newSize");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("deleted");
    QTest::newRow("same size") << 4 << QList<int>{10, -1, 30, 40} << 0;
    QTest::newRow("grow adds free slots") << 6 << QList<int>{10, -1, 30, 40, -1, -1} << 0;
    // Slots 2 and 3 go, and with them 30 and 40: two deletions.
    QTest::newRow("shrink deletes the tail") << 2 << QList<int>{10, -1} << 2;
    QTest::newRow("shrink over a free slot") << 3 << QList<int>{10, -1, 30} << 1;
    // Four slots but three items, so three deletions: the free slot has nothing to delete.
    QTest::newRow("zero frees all") << 0 << QList<int>{} << 3;
}

void tst_GVTableVector::resize()
{
    QFETCH(int, newSize);
    QFETCH(QList<int>, values);
    QFETCH(int, deleted);
    // The starting layout is [10, free, 30, 40].
    IntVector v(4);
    int a = 10, c = 30, d = 40;
    v.insert(0, &a);
    v.insert(2, &c);
    v.insert(3, &d);
    QVERIFY(v.resize(quint32(newSize)));
    QCOMPARE(v.values(), values);
    QCOMPARE(v.counts.nDeleted, deleted);
    // Items in the rows are positive and free slots are -1, so counting the values from 0 upwards
    // gives the expected item count.
    QCOMPARE(int(v.GetCount()), int(std::count_if(values.begin(), values.end(), [](int x) { return x >= 0; })));
}

void tst_GVTableVector::fillAndExpand()
{
    int n = 7;
    IntVector v;
    QVERIFY(v.fill(&n, 3));
    QCOMPARE(v.values(), (QList<int>{7, 7, 7}));
    QCOMPARE(v.counts.nNew, 3);
    // Each slot holds its own copy.
    QVERIFY(v.at(0) != v.at(1));

    int m = 5;
    // Without a size the vector keeps its three slots and replaces their items, deleting the three
    // old copies.
    QVERIFY(v.fill(&m));
    QCOMPARE(v.values(), (QList<int>{5, 5, 5}));
    QCOMPARE(v.counts.nDeleted, 3);

    // Index 5 lies beyond the size of 3, so the vector grows to 6 slots and leaves 3 and 4 free.
    QVERIFY(v.InsertExpand(5, &n));
    QCOMPARE(v.values(), (QList<int>{5, 5, 5, -1, -1, 7}));
    // Within the size it replaces the item in place and does not grow.
    QVERIFY(v.InsertExpand(1, &n));
    QCOMPARE(v.values(), (QList<int>{5, 7, 5, -1, -1, 7}));
    QCOMPARE(int(v.GetCount()), 4);

    RefVector r;
    // A null item sets the size but fills nothing: two slots, no items.
    QVERIFY(r.fill(nullptr, 2));
    QCOMPARE(int(r.size()), 2);
    QCOMPARE(int(r.GetCount()), 0);
}

void tst_GVTableVector::searches_data()
{
    QTest::addColumn<int>("probe");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("findRef");
    QTest::addColumn<int>("find");
    QTest::addColumn<int>("containsRef");
    QTest::addColumn<int>("contains");
    // Slots: [gA, null, copy of 2 (not gB), gB, null]; probe 0 null, 1 gA, 2 gB, 3 an unknown 2
    QTest::newRow("null finds the first free slot") << 0 << 0 << 1 << 1 << 2 << 2;
    QTest::newRow("null from after the first free slot") << 0 << 2 << 4 << 4 << 2 << 2;
    // The pointer is stored in slot 3, but by value the equal copy in slot 2 comes first.
    QTest::newRow("item by pointer and by value") << 2 << 0 << 3 << 2 << 1 << 2;
    QTest::newRow("equal value, other pointer") << 3 << 0 << -1 << 2 << 0 << 2;
    QTest::newRow("first item") << 1 << 0 << 0 << 0 << 1 << 1;
    QTest::newRow("start past the item") << 1 << 1 << -1 << -1 << 1 << 1;
    // A start beyond the size finds nothing instead of failing. The counts take no start index and
    // still cover all slots.
    QTest::newRow("start beyond the size") << 2 << 9 << -1 << -1 << 1 << 2;
}

void tst_GVTableVector::searches()
{
    QFETCH(int, probe);
    QFETCH(int, start);
    QFETCH(int, findRef);
    QFETCH(int, find);
    QFETCH(int, containsRef);
    QFETCH(int, contains);
    int a = 1, b = 2, other = 2;
    IntVector v(5);
    v.insert(0, &a);
    v.insert(2, &b);
    // Inserting b a second time makes another copy, so slots 2 and 3 hold equal values at
    // different addresses.
    v.insert(3, &b);
    // Items are copies; look up with the stored pointers.
    void* pA = v.at(0);
    void* pB = v.at(3);
    void* aProbes[4] = {nullptr, pA, pB, &other};
    QCOMPARE(v.FindRef(aProbes[probe], quint32(start)), findRef);
    QCOMPARE(v.find(aProbes[probe], quint32(start)), find);
    QCOMPARE(int(v.ContainsRef(aProbes[probe])), containsRef);
    QCOMPARE(int(v.Contains(aProbes[probe])), contains);
}

void tst_GVTableVector::equality()
{
    int a = 1, b = 2, a2 = 1;
    IntVector x(3), y(3);
    x.insert(0, &a);
    x.insert(2, &b);
    y.insert(0, &a2);
    y.insert(2, &b);
    QVERIFY(x == y);
    // The same items with an extra one in slot 1 differ; emptying that slot makes the vectors
    // equal again.
    y.insert(1, &a);
    QVERIFY(!(x == y));
    y.remove(1);
    QVERIFY(x == y);
    // The new fourth slot is free, yet the size takes part in the comparison and the vectors
    // differ.
    QVERIFY(y.resize(4));
    QVERIFY(!(x == y));

    // Default comparison: pointers.
    RefVector p(2), q(2);
    p.insert(0, &gA);
    q.insert(0, &gA);
    QVERIFY(p == q);
    q.insert(0, &gB);
    QVERIFY(!(p == q));
}

void tst_GVTableVector::copyAndAssign()
{
    int a = 4, b = 9;
    IntVector v(3);
    v.insert(0, &a);
    v.insert(2, &b);
    IntVector copy(v);
    QCOMPARE(copy.values(), v.values());
    QCOMPARE(int(copy.GetCount()), 2);
    QVERIFY(copy.at(0) != v.at(0));
    // Two items are copied; the free slot between them stays free and creates nothing.
    QCOMPARE(copy.counts.nNew, 2);

    IntVector other(1);
    other.insert(0, &b);
    other = v;
    QCOMPARE(other.values(), (QList<int>{4, -1, 9}));
    QCOMPARE(other.counts.nDeleted, 1);
    // Self-assignment must keep the items: freeing them first would leave nothing to copy from.
    other = other;
    QCOMPARE(other.values(), (QList<int>{4, -1, 9}));
    QCOMPARE(other.counts.nDeleted, 1);
}

void tst_GVTableVector::sortCompactsFirst_data()
{
    QTest::addColumn<PtrList>("before");
    QTest::addColumn<PtrList>("after");
    QTest::newRow("[A, null, B, null]") << PtrList{&gA, nullptr, &gB, nullptr} << PtrList{&gA, &gB, nullptr, nullptr};
    QTest::newRow("holes filled from the back")
            << PtrList{&gA, nullptr, nullptr, &gB, &gC, nullptr} << PtrList{&gA, &gC, &gB, nullptr, nullptr, nullptr};
    QTest::newRow("leading hole") << PtrList{nullptr, &gA} << PtrList{&gA, nullptr};
    QTest::newRow("no holes") << PtrList{&gC, &gB, &gA} << PtrList{&gC, &gB, &gA};
    QTest::newRow("all free") << PtrList{nullptr, nullptr} << PtrList{nullptr, nullptr};
}

void tst_GVTableVector::sortCompactsFirst()
{
    QFETCH(PtrList, before);
    QFETCH(PtrList, after);
    FlatVector v(quint32(before.size()));
    for (int i = 0; i < before.size(); ++i)
        v.insert(quint32(i), before[i]);
    v.sort();
    QCOMPARE(slotsOf(v), after);
    // Compaction moves pointers between slots and must not free them.
    QCOMPARE(v.nDeleted, 0);
}

void tst_GVTableVector::sortMatchesStdSort()
{
    std::mt19937 rng(1234);
    for (int round = 0; round < 20; ++round) {
        const int n = int(rng() % 40) + 1;
        // Braces are needed: with parentheses this line would declare a function taking a quint32
        // named n.
        IntVector v{quint32(n)};
        QList<int> expected;
        for (int i = 0; i < n; ++i) {
            // Leaves about a quarter of the slots free, so compaction and sorting are tested
            // together.
            if (rng() % 4 == 0)
                continue;
            int value = int(rng() % 10);
            v.insert(quint32(i), &value);
            expected << value;
        }
        std::sort(expected.begin(), expected.end());
        // Free slots end up behind all items, so the expected list is padded with -1 up to the
        // vector's size.
        while (expected.size() < n)
            expected << -1;
        v.sort();
        QCOMPARE(v.values(), expected);
    }
}

void tst_GVTableVector::binarySearch_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("probe");
    QTest::addColumn<int>("index");
    // Any of the three 2s would match, but the search must go on to the lowest index, 1.
    QTest::newRow("three equal in a row give the first") << QList<int>{1, 2, 2, 2, 3} << 2 << 1;
    QTest::newRow("all equal") << QList<int>{5, 5, 5, 5} << 5 << 0;
    QTest::newRow("first") << QList<int>{1, 2, 3} << 1 << 0;
    QTest::newRow("last") << QList<int>{1, 2, 3} << 3 << 2;
    QTest::newRow("missing") << QList<int>{1, 2, 4} << 3 << -1;
    QTest::newRow("above all") << QList<int>{1, 2, 4} << 9 << -1;
    // The free slots behind the items must steer the search to the left, so 4 is found at index 1.
    QTest::newRow("free slots count as greater") << QList<int>{1, 4, -1, -1} << 4 << 1;
    QTest::newRow("missing among free slots") << QList<int>{1, 4, -1, -1} << 7 << -1;
    QTest::newRow("empty vector") << QList<int>{} << 1 << -1;
}

void tst_GVTableVector::binarySearch()
{
    QFETCH(QList<int>, values);
    QFETCH(int, probe);
    QFETCH(int, index);
    IntVector v{quint32(values.size())};
    // The rows are already in ascending order with free slots last, as the binary search requires;
    // nothing is sorted here.
    for (int i = 0; i < values.size(); ++i) {
        if (values[i] >= 0)
            v.insert(quint32(i), &values[i]);
    }
    QCOMPARE(v.BSearch(&probe), index);
    // Null is never found, even where free slots exist, unlike with find().
    QCOMPARE(v.BSearch(nullptr), -1);
}

void tst_GVTableVector::clearDeletesItems()
{
    int a = 1, b = 2;
    IntVector v(4);
    v.insert(1, &a);
    v.insert(3, &b);
    v.clear();
    QCOMPARE(v.counts.nDeleted, 2);
    QCOMPARE(int(v.size()), 0);
    QCOMPARE(int(v.GetCount()), 0);
    // With no slots left, reading index 0 gives null.
    QVERIFY(!v.at(0));
    // Usable again after clearing.
    QVERIFY(v.InsertExpand(2, &a));
    QCOMPARE(v.values(), (QList<int>{-1, -1, 1}));
}

// Defines main(), so this file builds into a test executable of its own, separate from the list
// test.
QTEST_MAIN(tst_GVTableVector)
#include "tst_gvtablevector.moc"
