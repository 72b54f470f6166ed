/*
 * Checks a growable array of pointers: how its capacity grows and shrinks, what inserting,
 * removing and replacing do at the edges, and where the 16-bit count stops. The pointers are
 * made-up addresses that each carry a small number and are stored and compared but not
 * dereferenced. Fill appends the numbers 0, 1, 2 and so on, and Content turns an array back into
 * numbers, so expected contents can be written as plain lists. Table-driven cases run once for
 * each row that the matching _data method adds.
 */
#include "kernel/painter/fxptrarr.h"

#include <QtTest/QtTest>

namespace {

void* P(quintptr n)
{
    // Number 0 becomes address 8 and number 3 becomes 32, so no small number turns into a null
    // pointer.
    return reinterpret_cast<void*>(n * 8 + 8);
}

QList<quintptr> Content(const FXPtrarr& rArr)
{
    QList<quintptr> aList;
    // Needs pointers made by P in every slot: a null entry would wrap below zero and come back as
    // a huge number.
    for (quint16 i = 0; i < rArr.Count(); ++i)
        aList << (reinterpret_cast<quintptr>(rArr[i]) - 8) / 8;
    return aList;
}

void Fill(FXPtrarr& rArr, int n)
{
    for (int i = 0; i < n; ++i)
        rArr.Insert(P(i), rArr.Count());
}

int Visit(void*& rElement, void* pArg)
{
    QList<quintptr>& rSeen = *static_cast<QList<quintptr>*>(pArg);
    rSeen << (reinterpret_cast<quintptr>(rElement) - 8) / 8;
    // The size already includes the element just added, so the first two calls return 1 and the
    // third returns 0.
    return rSeen.size() < 3 ? 1 : 0; // stop after the third call
}

} // namespace

class tst_FXPtrarr : public QObject
{
    Q_OBJECT

private slots:
    void growth_data();
    void growth();
    void insertAndRemove_data();
    void insertAndRemove();
    void insertFromOther_data();
    void insertFromOther();
    void replace();
    void forEach_data();
    void forEach();
    void getPos();
    void neverPast65535();
};

void tst_FXPtrarr::growth_data()
{
    QTest::addColumn<int>("initSize");
    QTest::addColumn<QList<int>>("capacities"); // after each append
    QTest::newRow("doubling from nothing") << 0 << QList<int>{1, 2, 4, 4, 8, 8, 8, 8, 16};
    // The three slots from the constructor are used up first; the fourth append then doubles 3 to
    // 6 and the seventh doubles 6 to 12.
    QTest::newRow("initial storage first") << 3 << QList<int>{3, 3, 3, 6, 6, 6, 12};
}

void tst_FXPtrarr::growth()
{
    QFETCH(int, initSize);
    QFETCH(QList<int>, capacities);
    FXPtrarr aArr(static_cast<quint8>(initSize));
    QCOMPARE(int(aArr.GetFree()), initSize);
    for (int i = 0; i < capacities.size(); ++i) {
        QVERIFY(aArr.Insert(P(i), aArr.Count()));
        // Used plus free slots give the capacity. Both 16-bit values are promoted to int, so the
        // sum cannot wrap.
        QCOMPARE(aArr.Count() + aArr.GetFree(), capacities[i]);
    }
}

void tst_FXPtrarr::insertAndRemove_data()
{
    QTest::addColumn<int>("fill");
    QTest::addColumn<int>("removePos");
    QTest::addColumn<int>("removeCount");
    QTest::addColumn<QList<quintptr>>("content");
    QTest::addColumn<int>("capacity");
    // Storage is cut to the exact count once free slots outnumber used ones: 3 used against 5 free
    // gives a capacity of 3. With 4 against 4, as in the next row, it stays at 8.
    QTest::newRow("five of a full eight shrink to three") << 8 << 0 << 5 << QList<quintptr>{5, 6, 7} << 3;
    QTest::newRow("half in use keeps the storage") << 8 << 2 << 4 << QList<quintptr>{0, 1, 6, 7} << 8;
    QTest::newRow("last element") << 8 << 7 << 1 << QList<quintptr>{0, 1, 2, 3, 4, 5, 6} << 8;
    QTest::newRow("nothing for a zero count") << 4 << 1 << 0 << QList<quintptr>{0, 1, 2, 3} << 4;
    // From position 2 there are two entries left, so a count of 9 acts like 2.
    QTest::newRow("run past the end is cut") << 4 << 2 << 9 << QList<quintptr>{0, 1} << 4;
    QTest::newRow("position past the end") << 4 << 4 << 1 << QList<quintptr>{0, 1, 2, 3} << 4;
    QTest::newRow("everything frees the storage") << 4 << 0 << 4 << QList<quintptr>{} << 0;
}

void tst_FXPtrarr::insertAndRemove()
{
    QFETCH(int, fill);
    QFETCH(int, removePos);
    QFETCH(int, removeCount);
    QFETCH(QList<quintptr>, content);
    QFETCH(int, capacity);
    FXPtrarr aArr;
    Fill(aArr, fill);
    aArr.Remove(static_cast<quint16>(removePos), static_cast<quint16>(removeCount));
    QCOMPARE(Content(aArr), content);
    QCOMPARE(aArr.Count() + aArr.GetFree(), capacity);
    // The array stays usable: the next insert grows by doubling.
    QVERIFY(aArr.Insert(P(9), 0));
    QCOMPARE(Content(aArr), QList<quintptr>{9} + content);
}

void tst_FXPtrarr::insertFromOther_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<quintptr>>("content");
    // Target [0, 1], source [10, 11, 12, 13].
    QTest::newRow("end 0xFFFF takes the rest") << 1 << 1 << 0xFFFF << QList<quintptr>{0, 11, 12, 13, 1};
    // The end is exclusive: first 0 and end 2 copy entries 0 and 1 of the source, which are 10 and
    // 11.
    QTest::newRow("a run at the end") << 2 << 0 << 2 << QList<quintptr>{0, 1, 10, 11};
    QTest::newRow("empty run") << 0 << 2 << 2 << QList<quintptr>{0, 1};
    QTest::newRow("first beyond end") << 0 << 3 << 1 << QList<quintptr>{0, 1};
}

void tst_FXPtrarr::insertFromOther()
{
    QFETCH(int, pos);
    QFETCH(int, first);
    QFETCH(int, end);
    QFETCH(QList<quintptr>, content);
    FXPtrarr aArr, aSource;
    Fill(aArr, 2);
    for (int i = 10; i < 14; ++i)
        aSource.Insert(P(i), aSource.Count());
    aArr.Insert(aSource, static_cast<quint16>(pos), static_cast<quint16>(first), static_cast<quint16>(end));
    QCOMPARE(Content(aArr), content);
    QCOMPARE(Content(aSource), (QList<quintptr>{10, 11, 12, 13}));
}

void tst_FXPtrarr::replace()
{
    FXPtrarr aArr;
    Fill(aArr, 4);
    aArr.Replace(P(7), 1);
    aArr.Replace(P(8), 4); // beyond the count: nothing
    QCOMPARE(Content(aArr), (QList<quintptr>{0, 7, 2, 3}));
    void* aRun[] = {P(20), P(21), P(22)};
    aArr.Replace(aRun, 2, 0);
    QCOMPARE(Content(aArr), (QList<quintptr>{20, 21, 2, 3}));
    // Slots 2 and 3 take 20 and 21; the third pointer has no slot left and the array does not
    // grow.
    aArr.Replace(aRun, 3, 2); // cut at the count
    QCOMPARE(Content(aArr), (QList<quintptr>{20, 21, 20, 21}));
    aArr.Replace(nullptr, 2, 0);
    QCOMPARE(aArr.Count(), quint16(4));

    // A run without a source opens slots the caller fills.
    aArr.Insert(nullptr, 2, 1);
    // Both opened slots must be filled before Content reads them. The entries from position 1 on
    // have moved up by two.
    aArr[1] = P(30);
    aArr[2] = P(31);
    QCOMPARE(Content(aArr), (QList<quintptr>{20, 30, 31, 21, 20, 21}));
    // Self insert copies before the storage moves.
    aArr.Insert(aArr, 0, 0, 0xFFFF);
    QCOMPARE(Content(aArr), (QList<quintptr>{20, 30, 31, 21, 20, 21, 20, 30, 31, 21, 20, 21}));
}

void tst_FXPtrarr::forEach_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<quintptr>>("seen");
    QTest::newRow("stops at the first zero") << 1 << 6 << QList<quintptr>{1, 2, 3};
    QTest::newRow("short run") << 4 << 6 << QList<quintptr>{4, 5};
    // With six entries, an end of 7 cancels the whole run instead of being cut to 6.
    QTest::newRow("end above the count calls nothing") << 0 << 7 << QList<quintptr>{};
    QTest::newRow("empty run") << 3 << 3 << QList<quintptr>{};
}

void tst_FXPtrarr::forEach()
{
    QFETCH(int, first);
    QFETCH(int, end);
    QFETCH(QList<quintptr>, seen);
    FXPtrarr aArr;
    Fill(aArr, 6);
    QList<quintptr> aSeen;
    aArr._ForEach(static_cast<quint16>(first), static_cast<quint16>(end), &Visit, &aSeen);
    QCOMPARE(aSeen, seen);
}

void tst_FXPtrarr::getPos()
{
    FXPtrarr aArr;
    QCOMPARE(aArr.GetPos(P(1)), -1);
    Fill(aArr, 3);
    aArr.Insert(P(2), 0);
    // The array is now [2, 0, 1, 2], so P(2) occurs twice and the lowest position is reported.
    QCOMPARE(aArr.GetPos(P(2)), 0);
    QCOMPARE(aArr.GetPos(P(1)), 2);
    QCOMPARE(aArr.GetPos(P(5)), -1);
    void* aRaw[] = {P(4), P(5), P(5)};
    QCOMPARE(FXPtrarrPlain(aRaw, 3).GetPos(P(5)), 1);
    QCOMPARE(FXPtrarrPlain().GetPos(P(5)), -1);
}

// The 16-bit count must never wrap: growth stops at 65535 entries.
void tst_FXPtrarr::neverPast65535()
{
    FXPtrarr aArr;
    QVERIFY(aArr.Insert(nullptr, 40000, 0));
    QVERIFY(aArr.Insert(P(1), 0));
    QCOMPARE(aArr.Count(), quint16(40001));
    QCOMPARE(aArr.Count() + aArr.GetFree(), 65535); // doubling capped
    // 40001 + 25535 is 65536, which a 16-bit count would turn into 0, so the insert has to refuse
    // and leave the count alone.
    QVERIFY(!aArr.Insert(nullptr, 25535, 0));       // one too many
    QCOMPARE(aArr.Count(), quint16(40001));
    // Opening the slots at position 1 keeps P(1) at index 0. 40001 + 25533 is 65534, which leaves
    // one slot for P(2) at index 65534.
    QVERIFY(aArr.Insert(nullptr, 25533, 1));
    QVERIFY(aArr.Insert(P(2), aArr.Count()));
    QCOMPARE(aArr.Count(), quint16(65535));
    QCOMPARE(aArr.GetFree(), quint16(0));
    QVERIFY(!aArr.Insert(P(3), 0));
    QVERIFY(!aArr.Insert(P(3), aArr.Count()));
    QCOMPARE(aArr.Count(), quint16(65535));
    QCOMPARE(aArr[0], P(1));
    QCOMPARE(aArr[65534], P(2));
    // Removing one entry makes room for exactly one more, so a full array can be used again.
    aArr.Remove(0, 1);
    QVERIFY(aArr.Insert(P(3), 0));
    QCOMPARE(aArr.Count(), quint16(65535));
}

QTEST_MAIN(tst_FXPtrarr)
#include "tst_fxptrarr.moc"
