/*
 * Checks that YPLTable keeps unique unsigned long keys in ascending order, each paired with a
 * pointer. The data-driven cases build a fresh table, insert keys out of order and compare the
 * refusals, positions and free keys that come back. Keys() reads a table out through its own
 * First/Next cursor, so the order checks depend on the walk that walking() examines step by step.
 * The last case runs random edits beside a std::map and demands the same answers from both.
 */
#include "kernel/geometry/ypltable.h"

#include <QtTest/QtTest>

#include <map>

namespace {

// Turns a number into a made-up address that is never dereferenced. The added 8 keeps Item(0) from
// being null, which the tests read as "nothing found".
void* Item(unsigned long n)
{
    return reinterpret_cast<void*>(static_cast<quintptr>(n * 16 + 8));
}

// Moves the table's cursor, hence the non-const reference. Each key is looked up from its item, so
// the items in one table must be distinct.
QList<unsigned long> Keys(YPLTable& rTable)
{
    QList<unsigned long> aKeys;
    for (void* p = rTable.First(); p; p = rTable.Next())
        aKeys << rTable.GetKey(p);
    return aKeys;
}

void Fill(YPLTable& rTable, const QList<unsigned long>& rKeys)
{
    for (unsigned long n : rKeys)
        rTable.Insert(n, Item(n));
}

} // namespace

// Lets QVariant carry the list, which addColumn and QFETCH rely on.
Q_DECLARE_METATYPE(QList<unsigned long>)

class tst_YPLTable : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row.
    void insertKeepsKeyOrder_data();
    void insertKeepsKeyOrder();
    void searchKey_data();
    void searchKey();
    void uniqueKey_data();
    void uniqueKey();
    void lookups();
    void walking();
    void randomEditsMatchAMap();
};

void tst_YPLTable::insertKeepsKeyOrder_data()
{
    QTest::addColumn<QList<unsigned long>>("keys");
    QTest::addColumn<QList<unsigned long>>("sorted");
    QTest::addColumn<int>("refused");
    QTest::newRow("three keys") << QList<unsigned long>{5, 1, 3} << QList<unsigned long>{1, 3, 5} << 0;
    QTest::newRow("existing key refused")
            << QList<unsigned long>{5, 1, 3, 3} << QList<unsigned long>{1, 3, 5} << 1;
    // The two highest 32-bit values and 0 would come out in the wrong order if keys were compared
    // as signed numbers or by subtraction.
    QTest::newRow("large keys") << QList<unsigned long>{4294967295UL, 0, 4294967294UL}
            << QList<unsigned long>{0, 4294967294UL, 4294967295UL} << 0;
    QList<unsigned long> aMany;
    // Since 61 is prime, the 60 products leave 60 different remainders in a scattered order: 0,
    // 37, 13, 50 and so on. Only 24 is missing, so the repeated 0, 30 and 59 further down really
    // are duplicates.
    for (unsigned long i = 0; i < 60; ++i)
        aMany << (i * 37) % 61;
    QList<unsigned long> aSortedMany = aMany;
    std::sort(aSortedMany.begin(), aSortedMany.end());
    QTest::newRow("beyond the linear scan") << aMany << aSortedMany << 0;
    QTest::newRow("beyond the linear scan, repeated")
            << aMany + QList<unsigned long>{0, 30, 59} << aSortedMany << 3;
}

void tst_YPLTable::insertKeepsKeyOrder()
{
    QFETCH(QList<unsigned long>, keys);
    QFETCH(QList<unsigned long>, sorted);
    QFETCH(int, refused);
    YPLTable aTable;
    int nRefused = 0;
    for (unsigned long n : keys) {
        if (!aTable.Insert(n, Item(n)))
            ++nRefused;
    }
    QCOMPARE(nRefused, refused);
    QCOMPARE(aTable.Count(), static_cast<unsigned long>(sorted.size()));
    QCOMPARE(Keys(aTable), sorted);
    for (unsigned long n : sorted)
        QCOMPARE(aTable.Get(n), Item(n));
}

void tst_YPLTable::searchKey_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<unsigned long>("key");
    QTest::addColumn<unsigned long>("found");
    QTest::addColumn<unsigned long>("insertAt");
    // Keys 10, 20, 30, ...
    QTest::newRow("present") << 3 << 20UL << 1UL << 1UL;
    // Key 25 belongs between 20 at position 1 and 30 at position 2, so it would be inserted at 2.
    QTest::newRow("between") << 3 << 25UL << 0xFFFFUL << 2UL;
    QTest::newRow("below the first") << 3 << 5UL << 0xFFFFUL << 0UL;
    QTest::newRow("above the last") << 3 << 35UL << 0xFFFFUL << 3UL;
    QTest::newRow("empty table") << 0 << 35UL << 0xFFFFUL << 0UL;
    QTest::newRow("many, present") << 100 << 770UL << 76UL << 76UL;
    QTest::newRow("many, between") << 100 << 775UL << 0xFFFFUL << 77UL;
    QTest::newRow("many, last") << 100 << 1000UL << 99UL << 99UL;
    QTest::newRow("many, above") << 100 << 1001UL << 0xFFFFUL << 100UL;
}

void tst_YPLTable::searchKey()
{
    QFETCH(int, entries);
    QFETCH(unsigned long, key);
    QFETCH(unsigned long, found);
    QFETCH(unsigned long, insertAt);
    YPLTable aTable;
    for (int i = 1; i <= entries; ++i)
        aTable.Insert(i * 10, Item(i));
    // A preset that no row expects shows whether the search wrote its output on a miss as well.
    unsigned long nPos = 12345;
    QCOMPARE(aTable.SearchKey(key, &nPos), found);
    QCOMPARE(nPos, insertAt);
    unsigned long nIndex = 12345;
    // SearchKey counts pairs while ImplGetIndex counts single entries, two to a pair. Key 20 is
    // pair 1 and entry 2; the not-found value 0xFFFF is not doubled.
    QCOMPARE(aTable.ImplGetIndex(key, &nIndex), found == 0xFFFF ? 0xFFFFUL : found * 2);
    QCOMPARE(nIndex, insertAt * 2);
    QCOMPARE(aTable.IsKeyValid(key), found != 0xFFFF);
}

void tst_YPLTable::uniqueKey_data()
{
    QTest::addColumn<QList<unsigned long>>("keys");
    QTest::addColumn<unsigned long>("start");
    QTest::addColumn<unsigned long>("expected");
    QTest::newRow("empty table gives the start") << QList<unsigned long>{} << 7UL << 7UL;
    // The last key plus one wins over lower gaps: 2 is free and allowed by the start, yet the
    // answer is 5 + 1 = 6.
    QTest::newRow("last key plus one") << QList<unsigned long>{5, 1, 3} << 2UL << 6UL;
    QTest::newRow("start above all keys") << QList<unsigned long>{1, 2} << 10UL << 10UL;
    // With 4294967294 as the last key there is no room left at the end, so the search climbs from
    // the start: 1, 2 and 3 are taken, 4 is free.
    QTest::newRow("first gap above the start")
            << QList<unsigned long>{1, 2, 3, 4294967294UL} << 1UL << 4UL;
    QTest::newRow("unused start") << QList<unsigned long>{1, 2, 3, 4294967295UL} << 5UL << 5UL;
    // Zero reports that no key was found.
    QTest::newRow("no free key below the limit")
            << QList<unsigned long>{4294967293UL, 4294967294UL, 4294967295UL} << 4294967293UL << 0UL;
}

void tst_YPLTable::uniqueKey()
{
    QFETCH(QList<unsigned long>, keys);
    QFETCH(unsigned long, start);
    QFETCH(unsigned long, expected);
    YPLTable aTable;
    Fill(aTable, keys);
    QCOMPARE(aTable.GetUniqueKey(start), expected);
}

void tst_YPLTable::lookups()
{
    YPLTable aTable;
    Fill(aTable, {4, 8, 15, 16, 23, 42});
    QCOMPARE(aTable.Get(15), Item(15));
    QVERIFY(!aTable.Get(14));
    QCOMPARE(aTable.GetKey(Item(23)), 23UL);
    QCOMPARE(aTable.GetKey(Item(99)), 0xFFFFUL);
    QCOMPARE(aTable.Replace(16, Item(99)), Item(16));
    QCOMPARE(aTable.GetKey(Item(99)), 16UL);
    // Replacing under an absent key must not insert it; the count of 5 after one removal from six
    // confirms that.
    QVERIFY(!aTable.Replace(17, Item(1)));
    QCOMPARE(aTable.Remove(8), Item(8));
    QVERIFY(!aTable.Remove(8));
    QCOMPARE(aTable.Count(), 5UL);
    QCOMPARE(Keys(aTable), (QList<unsigned long>{4, 15, 16, 23, 42}));
    aTable.Clear();
    QCOMPARE(aTable.Count(), 0UL);
    QVERIFY(!aTable.First());
}

void tst_YPLTable::walking()
{
    YPLTable aTable;
    QVERIFY(!aTable.First());
    QVERIFY(!aTable.Next());
    QVERIFY(!aTable.GetCurObject());
    Fill(aTable, {30, 10, 20});
    QCOMPARE(aTable.Last(), Item(30));
    // Running off either end returns null but leaves the cursor on the last pair reached, so
    // Prev() continues from 30.
    QVERIFY(!aTable.Next());
    QCOMPARE(aTable.GetCurObject(), Item(30));
    QCOMPARE(aTable.Prev(), Item(20));
    QCOMPARE(aTable.Prev(), Item(10));
    QVERIFY(!aTable.Prev());
    QCOMPARE(aTable.GetCurObject(), Item(10));
    QCOMPARE(aTable.Seek(20UL), Item(20));
    QCOMPARE(aTable.Next(), Item(30));
    // A failed Seek leaves the cursor where it was.
    QVERIFY(!aTable.Seek(25UL));
    QCOMPARE(aTable.GetCurObject(), Item(30));
    QCOMPARE(aTable.Seek(Item(10)), Item(10));
    // Removing the current pair leaves a pair current, not an item entry.
    aTable.Last();
    aTable.Remove(30);
    QCOMPARE(aTable.GetCurObject(), Item(20));
    QCOMPARE(aTable.GetKey(aTable.GetCurObject()), 20UL);
}

void tst_YPLTable::randomEditsMatchAMap()
{
    YPLTable aTable(4, 4);
    std::map<unsigned long, void*> aModel;
    // The fixed seed gives the same sequence of edits on each run, so a failure can be repeated.
    QRandomGenerator aRandom(11);
    for (int nStep = 0; nStep < 4000; ++nStep) {
        const unsigned long nKey = aRandom.bounded(200);
        // Two draws out of three insert. With only 200 possible keys, duplicates and removals of
        // absent keys both occur often.
        if (aRandom.bounded(3) < 2) {
            // Must be worked out before emplace adds the key to the model.
            const bool bNew = aModel.find(nKey) == aModel.end();
            QCOMPARE(aTable.Insert(nKey, Item(nKey)), bNew);
            aModel.emplace(nKey, Item(nKey));
        } else {
            const auto it = aModel.find(nKey);
            QCOMPARE(aTable.Remove(nKey), it == aModel.end() ? nullptr : it->second);
            if (it != aModel.end())
                aModel.erase(it);
        }
        QCOMPARE(aTable.Count(), static_cast<unsigned long>(aModel.size()));
        const unsigned long nProbe = aRandom.bounded(200);
        QCOMPARE(aTable.IsKeyValid(nProbe), aModel.count(nProbe) == 1);
    }
    QList<unsigned long> aExpected;
    // std::map iterates in ascending key order, the order the table's walk must give.
    for (const auto& rPair : aModel)
        aExpected << rPair.first;
    QCOMPARE(Keys(aTable), aExpected);
}

QTEST_MAIN(tst_YPLTable)
#include "tst_ypltable.moc"
