/*
 * Checks two containers that hand out numeric indices: YPLUniqueIndex, which stores plain
 * pointers, and YPLUniqueIdContainer, which stores reference-counted id records. The first group
 * follows how indices are assigned, refused, walked and compared, with a start index that forms
 * the lower bound. The second group counts references: the container holds one to each record and
 * each YPLUniqueIdRef another, and a record only the container holds is dropped at the next
 * collection. Several expectations depend on the exact number and order of earlier creations.
 */
#include "kernel/geometry/ypluniqueindex.h"

#include <QtTest/QtTest>

#include <vector>

namespace {

// No test dereferences these addresses; they only have to be distinct and not null.
void* Item(unsigned long n)
{
    return reinterpret_cast<void*>(static_cast<quintptr>(n * 16 + 8));
}

} // namespace

class tst_YPLUniqueIndex : public QObject
{
    Q_OBJECT

private slots:
    void indicesMoveOnBeforeReuse();
    void insertAtIndex_data();
    void insertAtIndex();
    void refusals();
    void walkSkipsFreeSlots();
    void copyAndCompare();
    void createIds();
    void collectionEveryFiftyCreations();
    void createIdProt();
    void clearAllAndCopies();
};

// A freed index is not handed out again at once. After 100 is removed the next insert still gets
// 103, and only when the slots up to 103 are taken does the search return to 100. With all four
// slots full, the next index is 104.
void tst_YPLUniqueIndex::indicesMoveOnBeforeReuse()
{
    YPLUniqueIndex aIndex(100, 2, 2);
    QCOMPARE(aIndex.Insert(Item(1)), 100UL);
    QCOMPARE(aIndex.Insert(Item(2)), 101UL);
    QCOMPARE(aIndex.Insert(Item(3)), 102UL); // the array grows
    QCOMPARE(aIndex.Remove(100), Item(1));
    QCOMPARE(aIndex.Insert(Item(4)), 103UL); // the hint has moved on
    QCOMPARE(aIndex.Insert(Item(5)), 100UL); // the scan wraps
    QCOMPARE(aIndex.Count(), 4UL);
    QCOMPARE(aIndex.Insert(Item(6)), 104UL);
}

void tst_YPLUniqueIndex::insertAtIndex_data()
{
    QTest::addColumn<unsigned long>("index");
    QTest::addColumn<unsigned long>("result");
    QTest::addColumn<unsigned long>("count");
    QTest::addColumn<bool>("replaced");
    // Start index 10; slots 10 and 11 occupied, 12 free, array of 4 slots.
    QTest::newRow("free slot counts") << 12UL << 12UL << 3UL << false;
    // Index 11 already holds Item(2), so the new item takes its place and the count stays at 2.
    QTest::newRow("occupied slot keeps the count") << 11UL << 11UL << 2UL << true;
    // Index 30 is slot 20 counted from the start index 10, well past the four slots present.
    QTest::newRow("beyond the array grows it") << 30UL << 30UL << 3UL << false;
    QTest::newRow("below the start index refused") << 9UL << 0xFFFFUL << 2UL << false;
}

void tst_YPLUniqueIndex::insertAtIndex()
{
    QFETCH(unsigned long, index);
    QFETCH(unsigned long, result);
    QFETCH(unsigned long, count);
    QFETCH(bool, replaced);
    YPLUniqueIndex aIndex(10, 4, 4);
    aIndex.Insert(Item(1));
    aIndex.Insert(Item(2));
    QCOMPARE(aIndex.Insert(index, Item(7)), result);
    QCOMPARE(aIndex.Count(), count);
    if (result != 0xFFFF) {
        QCOMPARE(aIndex.Get(index), Item(7));
        QVERIFY(aIndex.IsIndexValid(index));
    }
    // Item(2) can no longer be found only in the row that overwrote its slot.
    QCOMPARE(aIndex.GetIndex(Item(2)), replaced ? 0xFFFFUL : 11UL);
    // Removing everything brings the count back to zero, never below.
    for (unsigned long i = 10; i < 40; ++i)
        aIndex.Remove(i);
    // The loop covers 10 to 39, mostly free slots, and so shows that removing from a free slot
    // does not lower the count.
    QCOMPARE(aIndex.Count(), 0UL);
}

void tst_YPLUniqueIndex::refusals()
{
    YPLUniqueIndex aIndex(5, 2, 2);
    QCOMPARE(aIndex.Insert(nullptr), 0xFFFFUL);
    QCOMPARE(aIndex.Insert(6, nullptr), 0xFFFFUL);
    QCOMPARE(aIndex.Count(), 0UL);
    QCOMPARE(aIndex.Insert(Item(1)), 5UL);
    // Three kinds of miss: below the start index, a free slot within the array, and far beyond its
    // end.
    QVERIFY(!aIndex.Remove(4));
    QVERIFY(!aIndex.Remove(6));
    QVERIFY(!aIndex.Remove(500));
    QVERIFY(!aIndex.Replace(6, Item(2)));   // free slot
    QVERIFY(!aIndex.Replace(5, nullptr));   // null item
    QCOMPARE(aIndex.Replace(5, Item(2)), Item(1));
    QCOMPARE(aIndex.Get(5), Item(2));
    QVERIFY(!aIndex.Get(4));
    QVERIFY(!aIndex.Get(500));
    // A search for null must not report a free slot as a match.
    QCOMPARE(aIndex.GetIndex(nullptr), 0xFFFFUL);
    QCOMPARE(aIndex.GetIndex(Item(1)), 0xFFFFUL);
    // The UL suffix selects the overload that takes an index rather than an item.
    QVERIFY(!aIndex.Seek(6UL));
    QCOMPARE(aIndex.Count(), 1UL);
}

void tst_YPLUniqueIndex::walkSkipsFreeSlots()
{
    YPLUniqueIndex aIndex(0, 8, 8);
    for (unsigned long i = 2; i <= 6; i += 2)
        aIndex.Insert(i, Item(i));
    std::vector<void*> aForward;
    for (void* p = aIndex.First(); p; p = aIndex.Next())
        aForward.push_back(p);
    QCOMPARE(aForward, (std::vector<void*>{Item(2), Item(4), Item(6)}));
    // The walk ended with a null result, but the cursor still stands on the last item.
    QCOMPARE(aIndex.GetCurIndex(), 6UL);
    std::vector<void*> aBackward;
    for (void* p = aIndex.Last(); p; p = aIndex.Prev())
        aBackward.push_back(p);
    QCOMPARE(aBackward, (std::vector<void*>{Item(6), Item(4), Item(2)}));
    QCOMPARE(aIndex.Seek(Item(4)), Item(4));
    QCOMPARE(aIndex.GetCurIndex(), 4UL);
    QCOMPARE(aIndex.Seek(6UL), Item(6));
    aIndex.Remove(6);
    // Removing the current item leaves no current index, unlike YPLTable, where a neighbouring
    // pair becomes current.
    QCOMPARE(aIndex.GetCurIndex(), 0xFFFFUL);

    YPLUniqueIndex aEmpty(0, 4, 4);
    QVERIFY(!aEmpty.First());
    QVERIFY(!aEmpty.Last());
    QVERIFY(!aEmpty.Next());
}

void tst_YPLUniqueIndex::copyAndCompare()
{
    YPLUniqueIndex aIndex(3, 4, 4);
    aIndex.Insert(Item(1));
    aIndex.Insert(Item(2));
    YPLUniqueIndex aCopy(aIndex);
    QVERIFY(aCopy == aIndex);
    QCOMPARE(aCopy.Insert(Item(3)), 5UL);
    QVERIFY(!(aCopy == aIndex));
    aCopy.Remove(5);
    // Equality depends on the contents, not on the history: the copy has already handed out 5 and
    // still compares equal once that entry is gone.
    QVERIFY(aCopy == aIndex);
    // Two empty containers differ if their start indices differ.
    QVERIFY(!(YPLUniqueIndex(4, 4, 4) == YPLUniqueIndex(3, 4, 4)));
}

void tst_YPLUniqueIndex::createIds()
{
    YPLUniqueIdContainer aIds(1, 4, 4);
    const YPLUniqueIdRef aFirst = aIds.CreateId();
    const YPLUniqueIdRef aSecond = aIds.CreateId();
    QCOMPARE(aFirst.GetId(), 1UL);
    QCOMPARE(aSecond.GetId(), 2UL);
    QCOMPARE(aFirst.GetRefCount(), quint16(2)); // container and handle
    {
        const YPLUniqueIdRef aShared(aFirst);
        QCOMPARE(aFirst.GetRefCount(), quint16(3));
    }
    QCOMPARE(aFirst.GetRefCount(), quint16(2));

    // A free id belongs to no container, so its handle holds the only reference and the count of
    // aIds stays at 2.
    const YPLUniqueIdRef aFree = YPLUniqueIdContainer::CreateFreeId(77);
    QCOMPARE(aFree.GetId(), 77UL);
    QCOMPARE(aFree.GetRefCount(), quint16(1));
    QVERIFY(!aIds.IsIndexValid(77));
    QCOMPARE(aIds.Count(), 2UL);
}

void tst_YPLUniqueIndex::collectionEveryFiftyCreations()
{
    YPLUniqueIdContainer aIds(0, 16, 16);
    std::vector<YPLUniqueIdRef> aKept;
    for (int i = 0; i < 51; ++i) {
        YPLUniqueIdRef aRef = aIds.CreateId();
        // Keeps the handles for 0, 10, 20, 30, 40 and 50. The other 45 records lose theirs when
        // aRef goes out of scope.
        if (i % 10 == 0)
            aKept.push_back(aRef);
    }
    QCOMPARE(aIds.Count(), 51UL);
    QCOMPARE(aKept.size(), size_t(6));
    // The 52nd creation first releases what only the container holds.
    const YPLUniqueIdRef aNew = aIds.CreateId();
    // 51 records less the 45 unheld ones, plus the new one, make 7.
    QCOMPARE(aIds.Count(), 7UL);
    for (const YPLUniqueIdRef& rRef : aKept) {
        QVERIFY(aIds.IsIndexValid(rRef.GetId()));
        QCOMPARE(rRef.GetRefCount(), quint16(2));
    }
    QVERIFY(aIds.IsIndexValid(aNew.GetId()));
}

void tst_YPLUniqueIndex::createIdProt()
{
    YPLUniqueIdContainer aIds(10, 4, 4);
    // Reaching 13 from a start of 10 also creates 10, 11 and 12, which explains the count of 4.
    const YPLUniqueIdRef aRef = aIds.CreateIdProt(13);
    QCOMPARE(aRef.GetId(), 13UL);
    QCOMPARE(aRef.GetRefCount(), quint16(2));
    // The records made on the way stay until the next collection.
    QCOMPARE(aIds.Count(), 4UL);
    QVERIFY(aIds.IsIndexValid(10));
    QVERIFY(aIds.IsIndexValid(12));

    // An id that exists is shared instead of created again, so this handle brings the count to
    // three: container, aRef and aAgain.
    const YPLUniqueIdRef aAgain = aIds.CreateIdProt(13);
    QCOMPARE(aAgain.GetId(), 13UL);
    QCOMPARE(aRef.GetRefCount(), quint16(3));
    QCOMPARE(aIds.Count(), 4UL);

    QVERIFY(!aIds.CreateIdProt(9).IsValid());
    QCOMPARE(aIds.Count(), 4UL);

    // With false, only records without an outside handle go; aRef and aAgain keep 13 alive.
    aIds.Clear(false);
    QCOMPARE(aIds.Count(), 1UL);
    QVERIFY(aIds.IsIndexValid(13));
}

void tst_YPLUniqueIndex::clearAllAndCopies()
{
    // Declared outside the block so that it outlives the container that made its record.
    YPLUniqueIdRef aHeld;
    {
        YPLUniqueIdContainer aIds(0, 4, 4);
        aHeld = aIds.CreateId();
        aIds.CreateId();
        {
            // Copies share the records instead of duplicating them, so each further container adds
            // one reference, and its destructor takes that one away again.
            const YPLUniqueIdContainer aCopy(aIds);
            QCOMPARE(aCopy.Count(), 2UL);
            QCOMPARE(aHeld.GetRefCount(), quint16(3));
            YPLUniqueIdContainer aAssigned(5, 4, 4);
            aAssigned = aIds;
            QCOMPARE(aHeld.GetRefCount(), quint16(4));
        }
        QCOMPARE(aHeld.GetRefCount(), quint16(2));
        // With true, the container gives up held records too, leaving aHeld as the sole owner.
        aIds.Clear(true);
        QCOMPARE(aIds.Count(), 0UL);
        QCOMPARE(aHeld.GetRefCount(), quint16(1));
    }
    QCOMPARE(aHeld.GetId(), 0UL);
}

QTEST_MAIN(tst_YPLUniqueIndex)
#include "tst_ypluniqueindex.moc"
