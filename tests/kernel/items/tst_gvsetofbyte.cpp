/*
 * Checks a 256-bit set of byte values and an axis-aligned box against hand-worked results. The set
 * tests fill the bit array directly through setOf, so the queries are judged without relying on
 * the class's own way of adding members. The _data functions supply rows that Qt Test feeds, one
 * at a time, to the function of the same name.
 */
#include "kernel/items/gvsetofbyte.h"

#include <QtTest/QtTest>

// QFETCH carries column values through QVariant, so Vector3D must be known as a metatype before
// the tables use it.
Q_DECLARE_METATYPE(Vector3D)

class tst_GVSetOfByte : public QObject
{
    Q_OBJECT

private slots:
    void queries_data();
    void queries();
    void setOperations();
    void volumes_data();
    void volumes();
    void unionWithEmptyChangesNothing();
};

// Members must lie in 0 to 255. Value 200 lands in byte 25, bit 0, and value 3 in byte 0, bit 3.
static GVSetOfByte setOf(const QList<int>& members)
{
    GVSetOfByte s;
    for (int m : members)
        s.aData[m / 8] |= quint8(1 << (m % 8));
    return s;
}

// Both ends are included, so range(0, 254) yields 255 values.
static QList<int> range(int from, int to)
{
    QList<int> l;
    for (int i = from; i <= to; ++i)
        l << i;
    return l;
}

void tst_GVSetOfByte::queries_data()
{
    QTest::addColumn<QList<int>>("members");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("full");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("setBits");   // GetSetBit(0), (1), (2)
    QTest::addColumn<QList<int>>("clearBits"); // GetClearBit(0), (3)

    QTest::newRow("empty set") << QList<int>() << true << false << 0 << QList<int>{ 0, 0, 0 } << QList<int>{ 0, 3 };
    // Positions count from 0 in ascending order. The clear values begin 0, 1, 2, 4, so
    // GetClearBit(3) gives 4. A third member does not exist, and the answer is then 0, the same
    // number as a real member 0.
    QTest::newRow("3 and 200") << QList<int>{ 3, 200 } << false << false << 2 << QList<int>{ 3, 200, 0 }
                               << QList<int>{ 0, 4 };
    QTest::newRow("layers 0-254, 255 no layer") << range(0, 254) << false << false << 255
                                                << QList<int>{ 0, 1, 2 } << QList<int>{ 255, 0 };
    QTest::newRow("full") << range(0, 255) << false << true << 256 << QList<int>{ 0, 1, 2 } << QList<int>{ 0, 0 };
    QTest::newRow("only 255") << QList<int>{ 255 } << false << false << 1 << QList<int>{ 255, 0, 0 }
                              << QList<int>{ 0, 3 };
}

void tst_GVSetOfByte::queries()
{
    QFETCH(QList<int>, members);
    QFETCH(bool, empty);
    QFETCH(bool, full);
    QFETCH(int, count);
    QFETCH(QList<int>, setBits);
    QFETCH(QList<int>, clearBits);
    const GVSetOfByte s = setOf(members);
    QCOMPARE(s.isEmpty(), empty);
    QCOMPARE(s.IsFull(), full);
    QCOMPARE(int(s.GetSetCount()), count);
    QCOMPARE(int(s.GetClearCount()), 256 - count);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(int(s.GetSetBit(quint16(i))), setBits.at(i));
    QCOMPARE(int(s.GetClearBit(0)), clearBits.at(0));
    QCOMPARE(int(s.GetClearBit(3)), clearBits.at(1));
    // Holds for every row, the empty set included: this position comes back unchanged instead of
    // as 0.
    QCOMPARE(int(s.GetSetBit(65535)), 65535);
}

void tst_GVSetOfByte::setOperations()
{
    GVSetOfByte a = setOf({ 1, 9, 100 });
    a &= setOf({ 9, 100, 200 });
    QCOMPARE(a.GetSetCount(), quint16(2));
    QCOMPARE(a.GetSetBit(0), quint16(9));
    // The intersection left {9, 100}; adding 0 and 255 makes {0, 9, 100, 255}, so position 3 is
    // 255.
    a |= setOf({ 0, 255 });
    QCOMPARE(a.GetSetCount(), quint16(4));
    QCOMPARE(a.GetSetBit(3), quint16(255));
}

void tst_GVSetOfByte::volumes_data()
{
    QTest::addColumn<Vector3D>("pos");
    QTest::addColumn<Vector3D>("size");
    QTest::addColumn<int>("centred");
    QTest::addColumn<Vector3D>("min");
    QTest::addColumn<Vector3D>("max");
    // With centred set, half the size goes to each side of pos; otherwise pos is the minimum
    // corner.
    QTest::newRow("centred") << Vector3D(0, 0, 0) << Vector3D(2, 4, 6) << 1 << Vector3D(-1, -2, -3) << Vector3D(1, 2, 3);
    QTest::newRow("from corner") << Vector3D(1, 1, 1) << Vector3D(2, 4, 6) << 0 << Vector3D(1, 1, 1) << Vector3D(3, 5, 7);
}

void tst_GVSetOfByte::volumes()
{
    QFETCH(Vector3D, pos);
    QFETCH(Vector3D, size);
    QFETCH(int, centred);
    QFETCH(Vector3D, min);
    QFETCH(Vector3D, max);
    const GVVector3D v(pos, size, centred);
    QVERIFY(v.aMinVec == min);
    QVERIFY(v.aMaxVec == max);
    QVERIFY(v.IsValid());
    QVERIFY(v.GetSize() == size);
    // Both corners count as inside.
    QVERIFY(v.IsInside(max));
    QVERIFY(v.IsInside(min));
    QVERIFY(!v.IsInside(Vector3D(max.x, max.y, max.z + 0.5)));
}

void tst_GVSetOfByte::unionWithEmptyChangesNothing()
{
    GVVector3D v;
    QVERIFY(!v.IsValid());
    v.Union(Vector3D(1, 2, 3));
    QVERIFY(v.IsValid());
    QVERIFY(v.aMinVec == Vector3D(1, 2, 3));
    QVERIFY(v.aMaxVec == Vector3D(1, 2, 3));
    // A single point makes a valid box of zero size, unlike a fresh box, which is invalid.
    QVERIFY(v.GetSize() == Vector3D(0, 0, 0));
    v.Union(GVVector3D());
    QVERIFY(v.aMinVec == Vector3D(1, 2, 3));
    // This box spans (-1, 5, 0) to (0, 6, 1), and the union takes the smaller minimum and larger
    // maximum on each axis separately.
    v.Union(GVVector3D(Vector3D(-1, 5, 0), Vector3D(1, 1, 1), 0));
    QVERIFY(v.aMinVec == Vector3D(-1, 2, 0));
    QVERIFY(v.aMaxVec == Vector3D(1, 6, 3));
    v.Reset();
    QVERIFY(!v.IsValid());
}

QTEST_MAIN(tst_GVSetOfByte)
#include "tst_gvsetofbyte.moc"
