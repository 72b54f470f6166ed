/*
 * Exercises YPLXPolygon through its public calls: storage growth, copy-on-write, editing, Bezier
 * geometry, transforms, painter paths and the byte format of its stream. Polygons go in as text
 * through xpoly and come back through xtext, one "x y flag" group per point, where a flag left out
 * of the input reads as 0. The flags seen in the texts are 0 normal, 1 smooth, 2 control and 3
 * symmetric. A function with a partner ending in _data runs once per row of that partner, and its
 * QFETCH names and types must match the partner's columns. The tests share no state, so they can
 * run in any order or alone.
 */
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "xpolytestutil.h"

#include <QtGui/QPainterPath>
#include <QtTest/QtTest>

#include <cmath>
#include <vector>

// Qt Test finds the test functions through the private slots, so a new test has to be declared
// there as well as defined. A slot whose name ends in _data is not run as a test itself but
// supplies rows to the slot with the rest of the name.
class tst_YPLXPolygon : public QObject
{
    Q_OBJECT

private slots:
    void growth_data();
    void growth();
    void growthNeverWraps();
    void copyOnWrite();
    void arrayConstructors_data();
    void arrayConstructors();
    void fromPolygon();
    void pathBuilding();
    void insertRemove_data();
    void insertRemove();
    void smoothJoin_data();
    void smoothJoin();
    void tangent_data();
    void tangent();
    void pointsToBezier();
    void pointsToBezierTooShort();
    void arrows_data();
    void arrows();
    void transforms_data();
    void transforms();
    void unchangedTransformsStayShared();
    void equality();
    void genPath();
    void boundRect();
    void streamFixtures_data();
    void streamFixtures();
    void streamRefusesFarCoordinates();
    void streamWritesWhatIsRead_data();
    void streamWritesWhatIsRead();
    void streamReadOnly_data();
    void streamReadOnly();
    void streamReadCapsAndStaysInStep();
    void streamTruncated_data();
    void streamTruncated();
    void streamReadIntoShared();
    void emptyWithoutStorage();
};

// A setCount of -1 skips the SetPointCount call; 0 or more sets that count before the appends
// start. The growth step is 16 in each row.
void tst_YPLXPolygon::growth_data()
{
    QTest::addColumn<int>("initSize");
    QTest::addColumn<int>("appends");
    QTest::addColumn<int>("setCount");
    QTest::addColumn<int>("expectedSize");

    // Sixteen points fill the first allocation. The 17th finds no room and adds one step, 16 + 16
    // = 32.
    QTest::newRow("17 appends to 16/16 grow one step") << 16 << 17 << -1 << 32;
    QTest::newRow("16 appends fit") << 16 << 16 << -1 << 16;
    QTest::newRow("SetPointCount from size 0 is exact") << 0 << 0 << 5 << 5;
    // SetPointCount(5) on a polygon of size 0 allocates exactly 5 slots and leaves no spare. The
    // next append therefore has to grow by the step, 5 + 16 = 21.
    QTest::newRow("insert after exact count grows by a step") << 0 << 1 << 5 << 21;
}

// Builds the polygon in the order constructor, SetPointCount, appends. The order matters, since
// the exact allocation made by SetPointCount decides whether the first append must grow.
void tst_YPLXPolygon::growth()
{
    QFETCH(int, initSize);
    QFETCH(int, appends);
    QFETCH(int, setCount);
    QFETCH(int, expectedSize);

    YPLXPolygon aPoly(quint16(initSize), 16);
    if (setCount >= 0)
        aPoly.SetPointCount(quint16(setCount));
    // Position 0xFFFF lies past the end for these counts, so the insert becomes an append.
    for (int i = 0; i < appends; ++i)
        aPoly.Insert(0xFFFF, GVPPoint(i, -i), XPOLY_NORMAL);
    QCOMPARE(int(aPoly.GetSize()), expectedSize);
    // qMax turns the -1 of a skipped SetPointCount into 0 points.
    QCOMPARE(int(aPoly.GetPointCount()), qMax(setCount, 0) + appends);
    QVERIFY(tailIsZero(aPoly));
}

// Counts and sizes are 16-bit, so 65535 is the ceiling for both. An operation that would pass it
// is dropped as a whole or capped, depending on the call.
void tst_YPLXPolygon::growthNeverWraps()
{
    // A step past 65535 is capped, not wrapped to a tiny size.
    YPLXPolygon aStep(16, 16);
    // Sets up a size of 65520, where one step of 16 makes 65536, which is 0 in 16 bits. The append
    // must get the capped size of 65535 and still store its point at index 65520.
    aStep.SetPointCount(65520);
    aStep.Insert(0xFFFF, GVPPoint(1, 2), XPOLY_NORMAL);
    QCOMPARE(int(aStep.GetSize()), 65535);
    QCOMPARE(int(aStep.GetPointCount()), 65521);
    QCOMPARE(aStep[65520].x, 1);

    YPLXPolygon aFull(16, 16);
    aFull.SetPointCount(65535);
    // The flag on the last point is a marker. If one of the refused calls below shifted or
    // overwrote the tail, the check of index 65534 would show it.
    aFull.SetFlags(65534, XPOLY_SMOOTH);
    // There is no room to shift the points up, so the insert does nothing and point 0 keeps its
    // zero coordinates instead of becoming (7, 7).
    aFull.Insert(0, GVPPoint(7, 7), XPOLY_NORMAL);
    QCOMPARE(int(aFull.GetPointCount()), 65535);
    QCOMPARE(aFull[0].x, 0);
    // Each of these calls would add at least one point to a full polygon, and each must leave the
    // count alone. Inserting a polygon, starting a path, a line, a curve and closing are tried in
    // turn.
    aFull.Insert(0xFFFF, xpoly("1 1, 2 2"));
    aFull.MoveFirstTo(GVPPoint(3, 3));
    aFull.LineTo(GVPPoint(4, 4));
    aFull.BezierTo(GVPPoint(5, 5), GVPPoint(6, 6), GVPPoint(7, 7));
    aFull.Close();
    QCOMPARE(int(aFull.GetPointCount()), 65535);
    QCOMPARE(int(aFull.GetFlags(65534)), int(XPOLY_SMOOTH));

    // Index 65535 cannot exist: the write is dropped.
    aFull[65535] = GVPPoint(9, 9);
    QCOMPARE(int(aFull.GetPointCount()), 65535);
    QCOMPARE(aFull[65534].x, 0);

    // 40000 + 40000 = 80000 points do not fit, and the insert is refused entirely, not filled up
    // to 65535. The source is the target itself, so a partial insert would also read points it had
    // just moved.
    YPLXPolygon aHalf(16, 16);
    aHalf.SetPointCount(40000);
    aHalf.Insert(5, aHalf);
    QCOMPARE(int(aHalf.GetPointCount()), 40000);

    // 70000 cast to 16 bits would give 4464 points; the constructor must cap at 65535 instead. The
    // first point differs from the rest so that a closing copy of it would be noticed: the last
    // point must still be the input's (1, 1), as no slot is left for closing.
    std::vector<GVPPoint> aPoints(70000, GVPPoint(1, 1));
    aPoints[0] = GVPPoint(0, 0);
    const int n = 70000;
    const YPLXPolygon aBig(aPoints.data(), n);
    QCOMPARE(int(aBig.GetPointCount()), 65535);
    QCOMPARE(aBig[65534].x, 1);
}

// Copies share one record until one of them is written to. Equal addresses from DoGetPointAry are
// the evidence of sharing, and unchanged text in the source is the evidence that a write separated
// the two first.
void tst_YPLXPolygon::copyOnWrite()
{
    YPLXPolygon aOrig = xpoly("0 0, 10 0, 10 10");
    YPLXPolygon aCopy(aOrig);
    QVERIFY(aCopy == aOrig);
    QCOMPARE(aCopy.DoGetPointAry(), aOrig.DoGetPointAry());

    // Writing a flag must detach just as writing a point does, since points and flags belong to
    // the same shared record.
    aCopy.SetFlags(1, XPOLY_CONTROL);
    QCOMPARE(int(aOrig.GetFlags(1)), 0);
    QVERIFY(aCopy != aOrig);

    YPLXPolygon aOther;
    aOther = aOrig;
    // The non-const index operator hands out a writable reference, so it has to detach before
    // returning it. Otherwise this assignment would show up in aOrig too.
    aOther[2] = GVPPoint(-1, -1);
    QCOMPARE(xtext(aOrig), QStringLiteral("0 0 0, 10 0 0, 10 10 0"));
    QCOMPARE(xtext(aOther), QStringLiteral("0 0 0, 10 0 0, -1 -1 0"));

    // If assignment released the old record before taking hold of the new one, assigning a polygon
    // to itself could free the points it is about to keep.
    const YPLXPolygon& rSame = aOther;
    aOther = rSame; // self-assignment keeps the record
    QCOMPARE(int(aOther.GetPointCount()), 3);

    // The 16-bit share count never wraps: a full record hands out own copies.
    {
        // With aOrig these 65534 copies make 65535 holders of one record, the largest value of a
        // 16-bit count. aCopy and aOther detached above and do not add to it.
        std::vector<YPLXPolygon> aMany(65534, aOrig);
        const YPLXPolygon aOneMore(aOrig);
        YPLXPolygon aAssigned;
        aAssigned = aOrig;
        // The next copy and the next assignment can't be counted any more, so both get their own
        // storage with equal contents. The last element of aMany still shares.
        QVERIFY(aOneMore.DoGetPointAry() != aOrig.DoGetPointAry());
        QVERIFY(aAssigned.DoGetPointAry() != aOrig.DoGetPointAry());
        QVERIFY(aOneMore == aOrig);
        QCOMPARE(aMany.back().DoGetPointAry(), aOrig.DoGetPointAry());
    }
    // The whole block of copies has been destroyed by now. aOrig must still own its points, which
    // would fail if the count had reached zero too early.
    QCOMPARE(xtext(aOrig), QStringLiteral("0 0 0, 10 0 0, 10 10 0"));
}

// Covers two constructors. Without flags the polygon is closed by default and the close column has
// no effect; with flags the close argument decides.
void tst_YPLXPolygon::arrayConstructors_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<bool>("withFlags");
    QTest::addColumn<int>("close");
    QTest::addColumn<QString>("expected");

    QTest::newRow("open triangle gets closed") << "0 0, 10 0, 10 10" << false << 1
                                               << "0 0 0, 10 0 0, 10 10 0, 0 0 0";
    // The last point already equals the first, so no further closing point is added.
    QTest::newRow("closed stays as is") << "0 0, 10 0, 0 0" << false << 1 << "0 0 0, 10 0 0, 0 0 0";
    QTest::newRow("flags kept, close asked") << "0 0 0, 5 0 2, 10 5 2, 10 10 0" << true << 1
                                             << "0 0 0, 5 0 2, 10 5 2, 10 10 0, 0 0 0";
    // With close 0 the same four points stay open, although the last one differs from the first.
    QTest::newRow("flags kept, open") << "0 0 0, 5 0 2, 10 5 2, 10 10 0" << true << 0
                                      << "0 0 0, 5 0 2, 10 5 2, 10 10 0";
    // With no points there is no first point to repeat, so a request to close must leave the
    // polygon empty.
    QTest::newRow("no points") << "" << true << 1 << "";
}

void tst_YPLXPolygon::arrayConstructors()
{
    QFETCH(QString, points);
    QFETCH(bool, withFlags);
    QFETCH(int, close);
    QFETCH(QString, expected);

    const YPLXPolygon aSrc = xpoly(points);
    const int n = aSrc.GetPointCount();
    // Copies points and flags into plain arrays, because the constructors under test take raw
    // pointers and a count. For the empty row both ranges have length 0.
    std::vector<GVPPoint> aPts(aSrc.GetConstPointAry(), aSrc.GetConstPointAry() + n);
    std::vector<unsigned char> aFlags(aSrc.DoGetFlagAry(), aSrc.DoGetFlagAry() + n);
    const YPLXPolygon aPoly = withFlags
                                  ? YPLXPolygon(aPts.data(), aFlags.data(), n, close)
                                  : YPLXPolygon(aPts.data(), n);
    QCOMPARE(xtext(aPoly), expected);
    // The constructors reserve one slot for a closing point, used or not. The closed three-point
    // input therefore has size 4 and the empty one size 1.
    QCOMPARE(int(aPoly.GetSize()), n + 1);
}

// A YPLPolygon made from a rectangle is already closed, with five points for four corners.
// Conversion allocates exactly that number, without the spare slot of the array constructors.
void tst_YPLXPolygon::fromPolygon()
{
    YPLPolygon aPlain(GVPRect(0, 0, 10, 5));
    QCOMPARE(xtext(YPLXPolygon(aPlain)), QStringLiteral("0 0 0, 10 0 0, 10 5 0, 0 5 0, 0 0 0"));
    // The constructor carries the control flag over, so point 1 reads back as 2.
    aPlain.SetFlags(1, YPL_POLY_CONTROL);
    const YPLXPolygon aX(aPlain);
    QCOMPARE(int(aX.GetFlags(1)), 2);
    QCOMPARE(int(aX.GetSize()), 5);

    YPLXPolygon aInto = xpoly("1 1 1, 2 2 1");
    // Insert behaves differently from the constructor here: the inserted points get flag 0, and
    // (10, 0) loses the control flag it has in aPlain. The points around the gap keep their own
    // flag 1.
    aInto.Insert(1, aPlain);
    QCOMPARE(xtext(aInto), QStringLiteral("1 1 1, 0 0 0, 10 0 0, 10 5 0, 0 5 0, 0 0 0, 2 2 1"));
}

// Paths are built from a current point that MoveFirstTo sets and LineTo and BezierTo advance.
// Until MoveFirstTo has run, lines and curves have nothing to start from and are dropped.
void tst_YPLXPolygon::pathBuilding()
{
    YPLXPolygon aPoly;
    aPoly.LineTo(GVPPoint(0, 0));
    QCOMPARE(int(aPoly.GetPointCount()), 0);
    aPoly.MoveFirstTo(GVPPoint(0, 0));
    QCOMPARE(int(aPoly.GetPointCount()), 1);

    YPLXPolygon aCurve;
    aCurve.BezierTo(GVPPoint(1, 1), GVPPoint(2, 2), GVPPoint(3, 3)); // no start point yet
    QCOMPARE(int(aCurve.GetPointCount()), 0);
    aCurve.MoveFirstTo(GVPPoint(5, 5));
    // The start and the three new points coincide, so the curve has no extent and adds nothing.
    aCurve.BezierTo(GVPPoint(5, 5), GVPPoint(5, 5), GVPPoint(5, 5));
    QCOMPARE(int(aCurve.GetPointCount()), 1);
    // A real segment adds three points: two with the control flag and a normal end point. The
    // start point reads back as smooth.
    aCurve.BezierTo(GVPPoint(10, 0), GVPPoint(20, 0), GVPPoint(30, 5));
    QCOMPARE(xtext(aCurve), QStringLiteral("5 5 1, 10 0 2, 20 0 2, 30 5 0"));
    // A line to the current point (30, 5) is dropped. The text below therefore holds that point
    // once, followed directly by (30, 20).
    aCurve.LineTo(GVPPoint(30, 5));
    aCurve.LineTo(GVPPoint(30, 20));
    QCOMPARE(aCurve.GetCurrentPoint().y, 20);
    aCurve.LineTo(GVPPoint(5, 5));
    aCurve.Close(); // appends even when already closed
    QCOMPARE(xtext(aCurve), QStringLiteral("5 5 1, 10 0 2, 20 0 2, 30 5 0, 30 20 0, 5 5 0, 5 5 0"));
    QCOMPARE(aCurve.GetCurrentPoint().y, 5);

    // Closing repeats the first point, and an empty polygon has none.
    YPLXPolygon aEmpty;
    aEmpty.Close();
    QCOMPARE(int(aEmpty.GetPointCount()), 0);

    // Copies start with the current point at (0, 0).
    const YPLXPolygon aCopy(aCurve);
    // The points are copied but the current point is not: aCurve stands at (5, 5) here. Code that
    // goes on building a copied path cannot rely on its position.
    QCOMPARE(aCopy.GetCurrentPoint().x, 0);
}

// The op column selects the call made by insertRemove. Column n is the number of points to remove
// and is ignored by the inserts.
void tst_YPLXPolygon::insertRemove_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    const QString seven = QStringLiteral("0 0, 1 1, 2 2, 3 3, 4 4, 5 5, 6 6");
    QTest::newRow("insert at 0xFFFF appends") << "0 0, 1 1" << "point" << 0xFFFF << 0
                                              << "0 0 0, 1 1 0, 9 9 3";
    QTest::newRow("insert at 0") << "0 0, 1 1" << "point" << 0 << 0 << "9 9 3, 0 0 0, 1 1 0";
    QTest::newRow("insert in the middle") << "0 0, 1 1" << "point" << 1 << 0
                                          << "0 0 0, 9 9 3, 1 1 0";
    QTest::newRow("insert polygon beyond count appends") << "0 0, 1 1" << "poly" << 40 << 0
                                                          << "0 0 0, 1 1 0, 7 7 2, 8 8 0";
    QTest::newRow("insert polygon at 1") << "0 0, 1 1" << "poly" << 1 << 0
                                         << "0 0 0, 7 7 2, 8 8 0, 1 1 0";
    // The source must be held unchanged while the target shifts. Splitting 0, 1 at index 1 and
    // putting 0, 1 in between gives 0, 0, 1, 1.
    QTest::newRow("insert itself") << "0 0, 1 1" << "self" << 1 << 0
                                   << "0 0 0, 0 0 0, 1 1 0, 1 1 0";
    // 5 + 3 = 8 runs past the 7 points, and the removal is refused instead of being cut to the two
    // points that exist.
    QTest::newRow("remove 3 from 5 of 7 does nothing") << seven << "remove" << 5 << 3
                                                       << "0 0 0, 1 1 0, 2 2 0, 3 3 0, 4 4 0, 5 5 0, 6 6 0";
    // 5 + 2 = 7 reaches exactly the end, the largest removal allowed from index 5.
    QTest::newRow("remove 2 from 5 of 7") << seven << "remove" << 5 << 2
                                          << "0 0 0, 1 1 0, 2 2 0, 3 3 0, 4 4 0";
    QTest::newRow("remove from the start") << seven << "remove" << 0 << 3
                                           << "3 3 0, 4 4 0, 5 5 0, 6 6 0";
}

void tst_YPLXPolygon::insertRemove()
{
    QFETCH(QString, start);
    QFETCH(QString, op);
    QFETCH(int, pos);
    QFETCH(int, n);
    QFETCH(QString, expected);

    YPLXPolygon aPoly = xpoly(start);
    // Shares the record with aPoly before the edit, so each row also checks that the edit detaches
    // and leaves the earlier copy as it was.
    const YPLXPolygon aBefore(aPoly);
    const QString aBeforeText = xtext(aPoly);
    if (op == QLatin1String("point"))
        aPoly.Insert(quint16(pos), GVPPoint(9, 9), XPOLY_SYMMTR);
    else if (op == QLatin1String("poly"))
        aPoly.Insert(quint16(pos), xpoly("7 7 2, 8 8 0"));
    else if (op == QLatin1String("self"))
        aPoly.Insert(quint16(pos), aPoly);
    else
        aPoly.Remove(quint16(pos), quint16(n));
    QCOMPARE(xtext(aPoly), expected);
    QCOMPARE(xtext(aBefore), aBeforeText);
    QVERIFY(tailIsZero(aPoly));
}

// Point 1 is the centre of the join; drag and pnt are the indices of its two arms. The centre's
// flag decides how the far arm follows the dragged one.
void tst_YPLXPolygon::smoothJoin_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("drag");
    QTest::addColumn<int>("pnt");
    QTest::addColumn<QString>("expected");

    // The dragged arm points straight down from (10, 0), so the other arm must point straight up.
    // It keeps its own length of 10 and ends at (10, -10).
    QTest::newRow("smooth keeps the opposite arm length") << "0 0 2, 10 0 1, 10 20 2" << 2 << 0
                                                          << "10 -10 2, 10 0 1, 10 20 2";
    // Same geometry, but a symmetric centre also copies the length of 20, which gives (10, -20).
    QTest::newRow("symmetric mirrors the dragged point") << "0 0 2, 10 0 3, 10 20 2" << 2 << 0
                                                         << "10 -20 2, 10 0 3, 10 20 2";
    // Point 0 is not a control point and may not move. The dragged point is turned instead: it
    // keeps its length of 10 and continues the line from (0, 0) through (10, 0) to (20, 0).
    QTest::newRow("fixed other side corrects the dragged side") << "0 0 0, 10 0 1, 10 10 2" << 2 << 0
                                                                << "0 0 0, 10 0 1, 20 0 2";
    // An arm of length 0 has no direction to continue, and normalising it would divide by zero.
    QTest::newRow("dragged point on the centre does nothing") << "0 0 2, 10 0 1, 10 0 2" << 2 << 0
                                                              << "0 0 2, 10 0 1, 10 0 2";
}

void tst_YPLXPolygon::smoothJoin()
{
    QFETCH(QString, start);
    QFETCH(int, drag);
    QFETCH(int, pnt);
    QFETCH(QString, expected);

    YPLXPolygon aPoly = xpoly(start);
    aPoly.CalcSmoothJoin(1, quint16(drag), quint16(pnt));
    QCOMPARE(xtext(aPoly), expected);
}

// The arms around (10, 10) are turned parallel to the chord from (0, 0) to (30, 0), one to each
// side. For a smooth centre they keep their lengths of 14.14 and 22.36, which gives x = 10 - 14 =
// -4 and x = 10 + 22 = 32.
void tst_YPLXPolygon::tangent_data()
{
    QTest::addColumn<int>("centreFlag");
    QTest::addColumn<QString>("expected");

    // Arms sqrt(200) and sqrt(500) against the chord of 30.
    QTest::newRow("smooth keeps each arm's share") << 1 << "-4 10 2, 10 10 1, 32 10 2";
    // The mean of both arms is (14.14 + 22.36) / 2 = 18.25, so both points end up 18 units from
    // the centre, at -8 and 28.
    QTest::newRow("symmetric takes the mean share") << 3 << "-8 10 2, 10 10 3, 28 10 2";
}

void tst_YPLXPolygon::tangent()
{
    QFETCH(int, centreFlag);
    QFETCH(QString, expected);

    YPLXPolygon aPoly = xpoly(QStringLiteral("0 0 2, 10 10 %1, 30 0 2").arg(centreFlag));
    aPoly.CalcTangent(1, 0, 2);
    QCOMPARE(xtext(aPoly), expected);

    // Both neighbours lie on the same point. The chord has length 0 and gives no tangent
    // direction, so the points must stay where they are.
    YPLXPolygon aSame = xpoly("5 5 2, 10 10 1, 5 5 2");
    aSame.CalcTangent(1, 0, 2);
    QCOMPARE(xtext(aSame), QStringLiteral("5 5 2, 10 10 1, 5 5 2"));
}

// Four plain points become one cubic segment: the ends stay, and the two inner points are replaced
// by control points chosen so that the curve runs through their old places.
void tst_YPLXPolygon::pointsToBezier()
{
    const GVPPoint P[4] = {GVPPoint(0, 0), GVPPoint(300, 400), GVPPoint(700, 400), GVPPoint(1000, 0)};
    YPLXPolygon aPoly(16, 16);
    for (quint16 i = 0; i < 4; ++i)
        aPoly.Insert(0xFFFF, P[i], XPOLY_NORMAL);
    aPoly.PointsToBezier(0);
    QCOMPARE(int(aPoly.GetFlags(1)), 2);
    QCOMPARE(int(aPoly.GetFlags(2)), 2);
    QCOMPARE(aPoly[0].x, 0);
    QCOMPARE(aPoly[3].x, 1000);

    // The curve passes through the old inner points at parameters
    // proportional to the chord lengths.
    const double l = 500 + 400 + 500;
    // The chords are 500, 400 and 500 long, 1400 in total, so the old inner points belong to the
    // parameters 500/1400 = 0.357 and 900/1400 = 0.643.
    const double ts[2] = {500 / l, 900 / l};
    for (int k = 0; k < 2; ++k)
    {
        const double t = ts[k], u = 1 - t;
        // Evaluates the cubic from the four stored points in Bernstein form, for x when c is 0 and
        // for y otherwise.
        auto at = [&](int c) {
            auto v = [&](int i) { return double(c ? aPoly[quint16(i)].y : aPoly[quint16(i)].x); };
            return u * u * u * v(0) + 3 * t * u * u * v(1) + 3 * t * t * u * v(2) + t * t * t * v(3);
        };
        // Control points have whole coordinates, so the curve can miss the old point slightly.
        // Their weights add up to 3tu, at most 0.75, so losing a fraction of a unit in them stays
        // well within the tolerance of 2.
        QVERIFY2(std::fabs(at(0) - P[k + 1].x) < 2.0, qPrintable(QString::number(at(0))));
        QVERIFY2(std::fabs(at(1) - P[k + 1].y) < 2.0, qPrintable(QString::number(at(1))));
    }
}

// Inputs that must come back untouched. Here the three chords add up to 5 + 5 + 9 = 19 units.
void tst_YPLXPolygon::pointsToBezierTooShort()
{
    YPLXPolygon aShort = xpoly("0 0, 5 0, 10 0, 19 0");
    aShort.PointsToBezier(0);
    QCOMPARE(xtext(aShort), QStringLiteral("0 0 0, 5 0 0, 10 0 0, 19 0 0"));

    // A cubic segment takes four points from the given index on, and this polygon has three.
    YPLXPolygon aThree = xpoly("0 0, 50 0, 100 0");
    aThree.PointsToBezier(0);
    QCOMPARE(xtext(aThree), QStringLiteral("0 0 0, 50 0 0, 100 0 0"));

    // Point 1 is already a control point, so the four points aren't plain path points that could
    // be fitted.
    YPLXPolygon aControl = xpoly("0 0, 50 50 2, 100 0, 150 50");
    aControl.PointsToBezier(0);
    QCOMPARE(xtext(aControl), QStringLiteral("0 0 0, 50 50 2, 100 0 0, 150 50 0"));
}

// The end point moves 10 units along its own segment, which leaves room for an arrowhead. The
// remaining points stay.
void tst_YPLXPolygon::arrows_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<QString>("expected");

    QTest::newRow("start along x") << "0 0, 100 0" << true << "10 0 0, 100 0 0";
    QTest::newRow("end along x") << "0 0, 100 0" << false << "0 0 0, 90 0 0";
    // The segment is 50 long, so the point moves by 10/50 = 0.2 of (30, 40), which is (6, 8).
    QTest::newRow("start on a diagonal") << "0 0, 30 40" << true << "6 8 0, 30 40 0";
    // The last segment alone counts: 0.2 of (30, 40) is taken off (60, 80), giving (54, 72).
    QTest::newRow("end on a diagonal") << "0 0, 30 40, 60 80" << false << "0 0 0, 30 40 0, 54 72 0";
    // A segment of length 0 has no direction to move along, so the points stay where they are.
    QTest::newRow("zero-length start") << "5 5, 5 5" << true << "5 5 0, 5 5 0";
    QTest::newRow("one point") << "5 5" << false << "5 5 0";
}

void tst_YPLXPolygon::arrows()
{
    QFETCH(QString, start);
    QFETCH(bool, atStart);
    QFETCH(QString, expected);

    YPLXPolygon aPoly = xpoly(start);
    if (atStart)
        aPoly.ShortStartArrow(10);
    else
        aPoly.ShortEndArrow(10);
    QCOMPARE(xtext(aPoly), expected);
}

void tst_YPLXPolygon::transforms_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("expected");

    // Mixed signs and a control point in the middle: the results must round correctly on both
    // sides of zero and keep the flags.
    const QString tri = QStringLiteral("10 0 0, 0 20 2, -5 -7 0");
    QTest::newRow("move") << tri << "move" << "13 -4 0, 3 16 2, -2 -11 0";
    QTest::newRow("translate") << tri << "translate" << "11 2 0, 1 22 2, -4 -5 0";
    // 1.5 becomes 1 and -1.5 becomes -1, while 3.5 becomes 3. Rounding down would give -2 for the
    // negative value.
    QTest::newRow("scale truncates toward zero") << "3 -3, 10 7" << "scale" << "1 -1 0, 5 3 0";
    // Angles are in tenths of a degree. With y growing downwards, (10, 0) on the right goes to (0,
    // -10) above the centre, so (x, y) becomes (y, -x).
    QTest::newRow("rotate 900 turns counter-clockwise on screen") << tri << "rot900"
                                                                  << "0 -10 0, 20 0 2, -7 5 0";
    QTest::newRow("rotate 1800 about (10, 10)") << "10 0, 0 20" << "rot1800c" << "10 20 0, 20 0 0";
    QTest::newRow("rotate 4500 is rotate 900") << tri << "rot4500" << "0 -10 0, 20 0 2, -7 5 0";
    // x shifts by half of y: 0 + 10 = 10 for the second point. For the third, -5 - 3.5 lands on
    // -8, as it does when the offset is cut to 3 before it is added.
    QTest::newRow("slant x") << tri << "slantx" << "10 0 0, 10 20 2, -8 -7 0";
    // y shifts against half of x. The third point gets -7 + 2.5 and lands on -5, which again fits
    // an offset cut to 2; truncating the sum would give -4.
    QTest::newRow("slant y") << tri << "slanty" << "10 -5 0, 0 20 2, -5 -5 0";
    // The rectangle 0..9 counts as 10 units wide, so x = 10 maps fully onto the far corner. (0, 0)
    // goes to the quadrilateral's first corner (10, 0), (10, 0) to the second at (0, 0), and the
    // middle stays.
    QTest::newRow("distort onto a mirrored square") << "0 0, 5 5 2, 10 0" << "distort"
                                                    << "10 0 0, 5 5 2, 0 0 0";
    // The points rotate but the flags stay at their positions: the order becomes old points 2, 3,
    // 0, 1, while the flags still read 0, 2, 2, 0.
    QTest::newRow("rotate20 starts at the leftmost, topmost point") << "5 5 0, 0 3 2, 0 1 2, 7 7 0"
                                                                     << "rotate20"
                                                                     << "0 1 0, 7 7 2, 5 5 2, 0 3 0";
    // Points 0 and 2 tie for leftmost and topmost. Starting at 2 puts both zeros in front;
    // starting at 0 would have left the order unchanged.
    QTest::newRow("rotate20 takes the later of equal points") << "0 0, 5 5, 0 0" << "rotate20"
                                                               << "0 0 0, 0 0 0, 5 5 0";
}

void tst_YPLXPolygon::transforms()
{
    QFETCH(QString, start);
    QFETCH(QString, op);
    QFETCH(QString, expected);

    YPLXPolygon aPoly = xpoly(start);
    // Holds the same record during the transform, so a transform that forgot to detach would
    // change this copy too.
    const YPLXPolygon aShared(aPoly);
    if (op == QLatin1String("move"))
        aPoly.Move(3, -4);
    else if (op == QLatin1String("translate"))
        aPoly.Translate(GVPPoint(1, 2));
    else if (op == QLatin1String("scale"))
        aPoly.Scale(0.5, 0.5);
    else if (op == QLatin1String("rot900"))
        aPoly.Rotate(GVPPoint(0, 0), quint16(900));
    else if (op == QLatin1String("rot4500"))
        aPoly.Rotate(GVPPoint(0, 0), quint16(4500));
    else if (op == QLatin1String("rot1800c"))
        aPoly.Rotate(GVPPoint(10, 10), quint16(1800));
    else if (op == QLatin1String("slantx"))
        aPoly.SlantX(0, 0.5, 1.0);
    else if (op == QLatin1String("slanty"))
        aPoly.SlantY(0, 0.5, 1.0);
    else if (op == QLatin1String("distort"))
        aPoly.Distort(GVPRect(0, 0, 9, 9), xpoly("10 0, 0 0, 0 10, 10 10"));
    else if (op == QLatin1String("rotate20"))
        aPoly.Rotate20();
    QCOMPARE(xtext(aPoly), expected);
    QCOMPARE(xtext(aShared), xtext(xpoly(start)));
}

// A transform that changes nothing must not detach, or mere calls would cost a copy of the points.
// 3600 tenths of a degree is a full turn and counts as 0.
void tst_YPLXPolygon::unchangedTransformsStayShared()
{
    YPLXPolygon aPoly = xpoly("1 2, 3 4");
    YPLXPolygon aCopy(aPoly);
    aCopy.Rotate(GVPPoint(5, 5), quint16(3600));
    aCopy.Rotate(GVPPoint(5, 5), quint16(0));
    aCopy.Move(0, 0);
    QCOMPARE(aCopy.DoGetPointAry(), aPoly.DoGetPointAry());

    // Distort with an empty reference or a short quadrilateral leaves the points.
    aCopy.Distort(GVPRect(), xpoly("0 0, 1 0, 1 1, 0 1"));
    aCopy.Distort(GVPRect(0, 0, 9, 9), xpoly("0 0, 1 0, 1 1"));
    // The text is compared here, not the address, so these two Distort calls promise unchanged
    // points but not continued sharing.
    QCOMPARE(xtext(aCopy), QStringLiteral("1 2 0, 3 4 0"));
}

void tst_YPLXPolygon::equality()
{
    YPLXPolygon a = xpoly("0 0, 5 0 2, 10 5 2, 10 10");
    YPLXPolygon b(64, 8);
    // b was created with a different size and step and gets its points by insertion, so a and b
    // hold equal points in separate records.
    b.Insert(0, a);
    QVERIFY(a == b); // sizes and growth steps do not matter
    b.SetFlags(3, XPOLY_SMOOTH);
    QVERIFY(a != b);
    b.SetFlags(3, XPOLY_NORMAL);
    b[3] = GVPPoint(10, 11);
    QVERIFY(a != b);
    // A common beginning is not enough: the point counts must agree as well.
    QVERIFY(xpoly("1 1") != xpoly("1 1, 1 1"));
}

void tst_YPLXPolygon::genPath()
{
    // A normal point followed by two control points and an end point becomes one cubicTo. Qt
    // stores that as three elements, which with the moveTo makes 4, and element 3 holds the end
    // point.
    QPainterPath aCurve;
    xpoly("0 0 0, 5 0 2, 10 5 2, 10 10 0").GenPath(aCurve);
    QCOMPARE(aCurve.elementCount(), 4);
    QCOMPARE(aCurve.elementAt(0).type, QPainterPath::MoveToElement);
    QCOMPARE(aCurve.elementAt(1).type, QPainterPath::CurveToElement);
    QCOMPARE(QPointF(aCurve.elementAt(3)), QPointF(10, 10));

    QPainterPath aLines;
    // One control point alone cannot form a cubic segment, so it is treated as a corner and
    // reached by a line.
    xpoly("0 0 0, 5 0 2, 10 10 0").GenPath(aLines);
    QCOMPARE(aLines.elementCount(), 3);
    QCOMPARE(aLines.elementAt(1).type, QPainterPath::LineToElement);
    QCOMPARE(aLines.elementAt(2).type, QPainterPath::LineToElement);

    QPainterPath aClosed;
    // The last point already returns to the start, so closing adds no fifth element. (8, 3) lies
    // inside the triangle because y is smaller than x there.
    xpoly("0 0, 10 0, 10 10, 0 0").GenPath(aClosed);
    QCOMPARE(aClosed.elementCount(), 4);
    QVERIFY(aClosed.contains(QPointF(8, 3)));

    QPainterPath aNone;
    YPLXPolygon().GenPath(aNone);
    QVERIFY(aNone.isEmpty());
}

void tst_YPLXPolygon::boundRect()
{
    // The bounds follow the curve, not its control points. y reaches its maximum at t = 0.5 with 3
    // * 0.25 * 100 = 75, well short of the control points at 100.
    QCOMPARE(rtext(xpoly("0 0, 0 100 2, 100 100 2, 100 0").GetBoundRect()),
             QStringLiteral("0 0 100 75"));
    // -32767 in right and bottom is how an empty rectangle shows up.
    QCOMPARE(rtext(YPLXPolygon().GetBoundRect()), QStringLiteral("0 0 -32767 -32767"));
    QCOMPARE(rtext(xpoly("5 -3, -2 8, 4 4").GetBoundRect()), QStringLiteral("-2 -3 5 8"));
}

// The layout is a 16-bit count, then x and y of all points as 32-bit big-endian integers, then one
// flag byte per point. A polygon thus takes 2 + 9 * count bytes, with the flags after the last
// point, not beside their points.
void tst_YPLXPolygon::streamFixtures_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("empty") << "" << hex("0000") << "";
    QTest::newRow("two points, negative y")
        << "0 0 0, 10 -1 0"
        << hex("0002, 00000000 00000000, 0000000A FFFFFFFF, 00 00") << "0 0 0, 10 -1 0";
    QTest::newRow("one cubic segment")
        << "0 0 0, 5 0 2, 10 5 2, 10 10 1"
        << hex("0004, 00000000 00000000, 00000005 00000000, 0000000A 00000005,"
               "0000000A 0000000A, 00 02 02 01")
        << "0 0 0, 5 0 2, 10 5 2, 10 10 1";
    // 1000000 is 000F4240 in hex and -1000000 is FFF0BDC0 in two's complement. Both ends of the
    // range are still valid.
    QTest::newRow("coordinates at the readers' limit")
        << "1000000 -1000000 3"
        << hex("0001, 000F4240 FFF0BDC0, 03") << "1000000 -1000000 3";
    // Past the limit the writer stores the limit, which the reader takes.
    QTest::newRow("just past the limit")
        << "1000001 -1000001 0, 2000000 5 0"
        << hex("0002, 000F4240 FFF0BDC0, 000F4240 00000005, 00 00") << "1000000 -1000000 0, 1000000 5 0";
    // The smallest 32-bit integer has no positive counterpart in 32 bits, so this row also covers
    // a limit check that would work on the absolute value.
    QTest::newRow("largest coordinates")
        << "2147483647 -2147483648 3"
        << hex("0001, 000F4240 FFF0BDC0, 03") << "1000000 -1000000 3";
}

void tst_YPLXPolygon::streamFixtures()
{
    QFETCH(QString, points);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readBack);

    const YPLXPolygon aPoly = xpoly(points);
    // Hex text makes a failed comparison readable in the test log.
    QCOMPARE(streamed(aPoly).toHex(), bytes.toHex());

    YPLXPolygon aRead;
    QDataStream aIn(bytes);
    aIn >> aRead;
    QVERIFY(aIn.atEnd());
    QCOMPARE(aIn.status(), QDataStream::Ok);
    QCOMPARE(xtext(aRead), readBack);
    // Writing what was read gives the same bytes, also for the rows whose coordinates were
    // limited: the first write already changed them, and a second one finds nothing left to limit.
    QCOMPARE(streamed(aRead).toHex(), bytes.toHex());
}

// A coordinate the reader refuses marks the stream corrupt: only files not
// written by the writer hold one.
void tst_YPLXPolygon::streamRefusesFarCoordinates()
{
    YPLXPolygon aRead;
    // 000F4241 is 1000001, one past the limit. The polygon keeps its one point, but at (0, 0)
    // instead of the refused position.
    QDataStream aIn(hex("0001, 000F4241 00000000, 00"));
    aIn >> aRead;
    QCOMPARE(aIn.status(), QDataStream::ReadCorruptData);
    QCOMPARE(xtext(aRead), QStringLiteral("0 0 0"));
}

// The writer keeps as many points as the reader: a polygon past the read
// limit is written with the points a read keeps, so a second save of the
// read polygon writes the same bytes.
void tst_YPLXPolygon::streamWritesWhatIsRead_data()
{
    // The count is what the polygon holds, kept is what reaches the stream. 65520 is the most that
    // is written.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("kept");
    QTest::newRow("at the limit") << 65520 << 65520;
    QTest::newRow("past the limit") << 65521 << 65520;
    QTest::newRow("largest polygon") << 65535 << 65520;
}

void tst_YPLXPolygon::streamWritesWhatIsRead()
{
    QFETCH(int, count);
    QFETCH(int, kept);
    YPLXPolygon aPoly(16, 16);
    aPoly.SetPointCount(quint16(count));
    // Steps of 40 pass the coordinate limit from index 25001 on, so large counts test the limit on
    // points and the limit on coordinates together.
    for (int i = 0; i < count; ++i)
        aPoly[quint16(i)] = GVPPoint(i * 40, -i * 40);
    const QByteArray aBytes = streamed(aPoly);
    // Points and flags must both stop at the kept number, and the stored count must agree with
    // them, or the read below would run out of step.
    QCOMPARE(aBytes.size(), 2 + kept * 9);

    YPLXPolygon aRead;
    QDataStream aIn(aBytes);
    aIn >> aRead;
    QCOMPARE(aIn.status(), QDataStream::Ok);
    QVERIFY(aIn.atEnd());
    QCOMPARE(int(aRead.GetPointCount()), kept);
    // Points past the coordinate limit come back at the limit.
    QCOMPARE(aRead[quint16(kept - 1)], GVPPoint(qMin((kept - 1) * 40, GVP_COORD_LIMIT),
                                                qMax(-(kept - 1) * 40, -GVP_COORD_LIMIT)));
    // 24999 * 40 = 999960 is still under the limit and must come back exact.
    QCOMPARE(aRead[24999], GVPPoint(999960, -999960));
    QCOMPARE(streamed(aRead), aBytes);
}

// Byte sequences that read successfully but do not all come back as they were stored. A control
// point at the end has no curve to belong to, so trailing ones are removed, down to an empty
// polygon if nothing else remains.
void tst_YPLXPolygon::streamReadOnly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("trailing control point dropped")
        << hex("0002, 00000000 00000000, 0000000A FFFFFFFF, 00 02") << "0 0 0";
    QTest::newRow("all control points dropped")
        << hex("0002, 00000001 00000001, 00000002 00000002, 02 02") << "";
    QTest::newRow("unknown flag values are kept as bytes")
        << hex("0001, 00000001 00000002, 07") << "1 2 7";
}

void tst_YPLXPolygon::streamReadOnly()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);

    // The target starts with three points, so the read must replace its contents and not append to
    // them.
    YPLXPolygon aRead = xpoly("9 9, 8 8, 7 7");
    QDataStream aIn(bytes);
    aIn >> aRead;
    QCOMPARE(aIn.status(), QDataStream::Ok);
    // Dropped control points have been consumed from the stream all the same.
    QVERIFY(aIn.atEnd());
    QCOMPARE(xtext(aRead), expected);
    QVERIFY(tailIsZero(aRead));
}

// The count exceeds the reader's cap by 10. The surplus 80 bytes of coordinates and 10 bytes of
// flags must be skipped, so that flags are not taken from coordinate bytes and whatever follows
// the polygon still reads correctly.
void tst_YPLXPolygon::streamReadCapsAndStaysInStep()
{
    const int n = 65530;
    QByteArray aBytes;
    {
        QDataStream aOut(&aBytes, QIODevice::WriteOnly);
        aOut << quint16(n);
        for (int i = 0; i < n; ++i)
            aOut << qint32(i) << qint32(-i);
        // Alternating flags reveal a shift by an odd number of bytes: index 65519 is odd and must
        // read 1.
        for (int i = 0; i < n; ++i)
            aOut << quint8(i % 2 ? 1 : 0);
        // This value follows the polygon directly and reads back whole only if the reader stopped
        // at exactly the right byte.
        aOut << qint32(0x12345678);
    }
    YPLXPolygon aRead;
    QDataStream aIn(aBytes);
    aIn >> aRead;
    QCOMPARE(int(aRead.GetPointCount()), 65520);
    QCOMPARE(aRead[65519].x, 65519);
    QCOMPARE(aRead[65519].y, -65519);
    QCOMPARE(int(aRead.GetFlags(65519)), 1);
    qint32 nMarker = 0;
    aIn >> nMarker;
    QCOMPARE(nMarker, qint32(0x12345678));
    QCOMPARE(aIn.status(), QDataStream::Ok);
}

// maxCount is an upper bound, not the expected count: a reader may keep fewer points when the data
// runs out.
void tst_YPLXPolygon::streamTruncated_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("maxCount");

    const QByteArray full = hex("0004, 00000000 00000000, 00000005 00000000, 0000000A 00000005,"
                                "0000000A 0000000A, 00 02 02 01");
    QTest::newRow("cut inside the count") << full.left(1) << 0;
    QTest::newRow("cut after the count") << full.left(2) << 4;
    // 13 bytes are the count, one whole point of 8 bytes and 3 bytes of the next.
    QTest::newRow("cut inside a point") << full.left(13) << 4;
    // Cuts off the last two of the four flag bytes.
    QTest::newRow("cut inside the flags") << full.left(full.size() - 2) << 4;
    // Two bytes claim 65535 points. The result must stay within the cap of 65520, and the missing
    // data must show in the stream status.
    QTest::newRow("huge count, no data") << hex("FFFF") << 65520;
    QTest::newRow("huge count, some data") << hex("FFF0 00000001 00000002 0000") << 65520;
}

void tst_YPLXPolygon::streamTruncated()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, maxCount);

    YPLXPolygon aRead = xpoly("1 1, 2 2");
    QDataStream aIn(bytes);
    aIn >> aRead;
    QCOMPARE(aIn.status(), QDataStream::ReadPastEnd);
    QVERIFY(aRead.GetPointCount() <= maxCount);
    QVERIFY(aRead.GetPointCount() <= aRead.GetSize());
    // Missing flags read as 0: no dangling control point at the end.
    if (aRead.GetPointCount())
        QVERIFY(!aRead.IsControl(quint16(aRead.GetPointCount() - 1)));
}

// Reading into a polygon that shares its record has to detach first, or aOrig would receive the
// streamed point. The new size is exactly the count read, with no spare slots.
void tst_YPLXPolygon::streamReadIntoShared()
{
    YPLXPolygon aOrig = xpoly("1 1, 2 2, 3 3");
    YPLXPolygon aTarget(aOrig);
    QDataStream aIn(hex("0001, 00000009 00000009, 00"));
    aIn >> aTarget;
    QCOMPARE(xtext(aTarget), QStringLiteral("9 9 0"));
    QCOMPARE(xtext(aOrig), QStringLiteral("1 1 0, 2 2 0, 3 3 0"));
    QCOMPARE(int(aTarget.GetSize()), 1);
}

// Empty polygons without storage share one record that no write reaches:
// each behaves as YPLXPolygon(0, 16), more than 65535 of them included.
void tst_YPLXPolygon::emptyWithoutStorage()
{
    // 70000 holders are more than a 16-bit count can express, so the shared empty record cannot
    // depend on being counted.
    std::vector<YPLXPolygon> aMany(70000, YPLXPolygon(YPLXPolygon::Empty));
    for (const YPLXPolygon& p : { aMany.front(), aMany.back() }) {
        QCOMPARE(int(p.GetPointCount()), 0);
        QCOMPARE(int(p.GetSize()), 0);
        QVERIFY(!p.DoGetPointAry());
        QVERIFY(p == YPLXPolygon(quint16(0), quint16(16)));
    }
    YPLXPolygon aWritten(aMany[5]);
    // Writing past the end extends the polygon to three points, with zeros filling the gap at 0
    // and 1. It must do so in storage of its own.
    aWritten[2] = GVPPoint(4, 5);
    QCOMPARE(xtext(aWritten), QStringLiteral("0 0 0, 0 0 0, 4 5 0"));
    YPLXPolygon aAssigned = xpoly("1 1, 2 2");
    // Assigning an empty polygon drops the old points and leaves aAssigned on the shared record,
    // so the insert below is the first write from there.
    aAssigned = aMany[6];
    aAssigned.Insert(0, GVPPoint(7, 7), XPOLY_CONTROL);
    YPLXPolygon aStreamed(YPLXPolygon::Empty);
    QDataStream aIn(hex("0001, 00000009 00000009, 00"));
    aIn >> aStreamed;
    QCOMPARE(xtext(aStreamed), QStringLiteral("9 9 0"));
    // Destroying one holder must not release the record that the others still use.
    aMany.pop_back();
    // After a write, an insert and a stream read that each started from the shared record, old and
    // new empties must still be empty. A write that had reached the record would show up in them
    // all at once.
    for (const YPLXPolygon& p : { aMany.front(), aMany.back(), YPLXPolygon(YPLXPolygon::Empty) }) {
        QCOMPARE(int(p.GetPointCount()), 0);
        QVERIFY(!p.DoGetPointAry());
    }
    // Growth after the first write is that of YPLXPolygon(0, 16).
    YPLXPolygon aGrown(YPLXPolygon::Empty), aPlain(quint16(0), quint16(16));
    // 20 appends cross a growth step, and comparing the sizes after each one also catches a step
    // taken too early or too late.
    for (int i = 0; i < 20; ++i) {
        aGrown.Insert(XPOLY_MAXPOINTS, GVPPoint(i, i), XPOLY_NORMAL);
        aPlain.Insert(XPOLY_MAXPOINTS, GVPPoint(i, i), XPOLY_NORMAL);
        QCOMPARE(aGrown.GetSize(), aPlain.GetSize());
    }
}

QTEST_MAIN(tst_YPLXPolygon)
#include "tst_yplxpolygon.moc"
