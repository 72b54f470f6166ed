/*
 * Runs a shared, growing polygon of Vector3D points through its conversions, storage rules and
 * geometry queries, and compares the results with literal values. Input comes either from integer
 * screen polygons, whose y changes sign on the way in and out, or directly from point lists in
 * cutter coordinates. The storage tests tell reading from writing: a const read leaves size and
 * sharing alone, while a write may grow the array and must not show in other copies. The geometry
 * tests are mostly tables, with touching, empty and out-of-range cases beside the plain ones.
 */
#include "cutterpolytestutil.h"
#include "polytestutil.h"

#include "kernel/geometry/gvpsmallwatcher.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"

#include <QtTest/QtTest>

// Qt Test keeps table cells in QVariant, so CutPoints must be a known metatype before addColumn
// and QFETCH can use it.
Q_DECLARE_METATYPE(CutPoints)

namespace {

// Reference direction for IsClockwise: a polygon whose normal has z = 1 counts as clockwise
// against it, one with z = -1 does not.
const Vector3D kUp(0.0, 0.0, 1.0);
// The screen square (0,0)-(10,10) in cutter coordinates: clockwise.
const CutPoints kSquare{{0, 0}, {10, 0}, {10, -10}, {0, -10}};

} // namespace

// Qt Test pairs slots by name: a slot ending in _data fills the table, and its namesake then runs
// once for each row. Renaming one of a pair without the other breaks the link.
class tst_GVPSmallWatcher : public QObject
{
    Q_OBJECT

private slots:
    void fromBezierPolygon_data();
    void fromBezierPolygon();
    void toPolygonTruncates();
    void copiesShareUntilChanged();
    void writableAccessGrowsByTheStep();
    void referenceStaysReadableAcrossGrowth();
    void pointCountAndRemove();
    void readingPastTheCapacityChangesNothing();
    void equality();
    void lengthAndExtremePoint_data();
    void lengthAndExtremePoint();
    void normalAndClockwise_data();
    void normalAndClockwise();
    void removeDoublePoints_data();
    void removeDoublePoints();
    void pointInside_data();
    void pointInside();
    void polygonInside();
    void pointInLine_data();
    void pointInLine();
    void findCut_data();
    void findCut();
    void findCutOfEdges();
};

void tst_GVPSmallWatcher::fromBezierPolygon_data()
{
    QTest::addColumn<QVector<QPoint>>("input");
    QTest::addColumn<double>("scale");
    QTest::addColumn<CutPoints>("points");
    QTest::addColumn<bool>("closed");
    // The last point equals the first, so it is not stored but turned into the closed flag: four
    // points in, three out. The y of (10,10) becomes -10.
    QTest::newRow("closing point dropped") << QVector<QPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 0}} << 1.0
                                           << CutPoints{{0, 0}, {10, 0}, {10, -10}} << true;
    QTest::newRow("scale 2") << QVector<QPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 0}} << 2.0
                             << CutPoints{{0, 0}, {20, 0}, {20, -20}} << true;
    QTest::newRow("open outline") << QVector<QPoint>{{0, 0}, {10, 0}, {10, 10}} << 1.0
                                  << CutPoints{{0, 0}, {10, 0}, {10, -10}} << false;
    // The closing rule applies from two points on: the second (3,4) is taken as the repeat of the
    // first, which leaves one point in a closed polygon.
    QTest::newRow("two equal points close") << QVector<QPoint>{{3, 4}, {3, 4}} << 1.0 << CutPoints{{3, -4}} << true;
    // A lone point is trivially equal to itself as first and last, yet it must be neither dropped
    // nor taken as a closing point.
    QTest::newRow("one point stays open") << QVector<QPoint>{{3, 4}} << 1.0 << CutPoints{{3, -4}} << false;
    QTest::newRow("empty") << QVector<QPoint>{} << 1.0 << CutPoints{} << false;
}

void tst_GVPSmallWatcher::fromBezierPolygon()
{
    QFETCH(QVector<QPoint>, input);
    QFETCH(double, scale);
    QFETCH(CutPoints, points);
    QFETCH(bool, closed);
    YPLXPolygon bezier = bezierPoly(input);
    // The guard keeps index 1 inside the input, since the one-point and empty rows have no second
    // point.
    if (input.size() > 1)
        bezier.SetFlags(1, XPOLY_CONTROL); // control points are vertices too
    const GVPSmallWatcher poly(bezier, scale);
    QCOMPARE(cutterPoints(poly), points);
    QCOMPARE(poly.IsClosed(), closed);
    for (quint16 i = 0; i < poly.GetPointCount(); ++i)
        QCOMPARE(poly[i].z, 0.0);
}

void tst_GVPSmallWatcher::toPolygonTruncates()
{
    const GVPSmallWatcher poly(bezierPoly({{0, 0}, {10, 0}, {10, 10}, {0, 0}}), 1.0);
    // The way back undoes both changes: y is negated again and the first point is repeated at the
    // end because the polygon is closed, so three stored points give four.
    QCOMPARE(pointsOf(poly.GetPolygon()), (PointList{{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
    const GVPSmallWatcher scaled(bezierPoly({{0, 0}, {10, 0}, {10, 10}, {0, 0}}), 2.0);
    QCOMPARE(pointsOf(scaled.GetPolygon()), (PointList{{0, 0}, {20, 0}, {20, 20}, {0, 0}}));

    // Truncation toward zero, and no repeated point for an open polygon.
    const GVPSmallWatcher open = cutterPoly({{2.9, -3.9}, {-2.9, 3.9}}, false);
    // The values tell truncation from other roundings: 2.9 gives 2 where rounding to nearest gives
    // 3, and -2.9 gives -2 where rounding down gives -3.
    QCOMPARE(pointsOf(open.GetPolygon()), (PointList{{2, 3}, {-2, -3}}));
    const YPLXPolygon bezier = open.GetYPLXPolygon();
    QCOMPARE(int(bezier.GetPointCount()), 2);
    QCOMPARE(bezier[1], GVPPoint(-2, -3));
    QCOMPARE(int(bezier.GetFlags(1)), int(XPOLY_NORMAL));
}

void tst_GVPSmallWatcher::copiesShareUntilChanged()
{
    GVPSmallWatcher a = cutterPoly(kSquare);
    GVPSmallWatcher b(a);
    GVPSmallWatcher c(4, 4);
    // The target starts with its own storage of four slots; assignment must replace that with the
    // storage of the source.
    c = a;
    // Equal element addresses prove that both objects use one array. The casts select the const
    // operator[], so the check itself does not ask for write access.
    QVERIFY(&static_cast<const GVPSmallWatcher&>(a)[0] == &static_cast<const GVPSmallWatcher&>(b)[0]);

    b.FlipDirection();
    QCOMPARE(cutterPoints(a), kSquare);
    QCOMPARE(cutterPoints(c), kSquare);
    // Flipping reverses the whole list, so the former last point (0,-10) comes first. Only b
    // changes, and its closed flag survives.
    QCOMPARE(cutterPoints(b), (CutPoints{{0, -10}, {10, -10}, {10, 0}, {0, 0}}));
    QVERIFY(b.IsClosed());

    // Setting the flag it already has does not unshare.
    c.SetClosed(true);
    QVERIFY(&static_cast<const GVPSmallWatcher&>(a)[0] == &static_cast<const GVPSmallWatcher&>(c)[0]);
    c.SetClosed(false);
    QVERIFY(a.IsClosed());
    QVERIFY(!c.IsClosed());
    // Writing through the non-const operator[] must stay within c, so the first point of a is
    // still the origin.
    c[0] = Vector3D(1, 1, 0);
    QCOMPARE(a[0], Vector3D(0, 0, 0));
}

void tst_GVPSmallWatcher::writableAccessGrowsByTheStep()
{
    GVPSmallWatcher poly(4, 4);
    QCOMPARE(int(poly.GetSize()), 4);
    // Index 9 needs ten slots, and growth goes in steps of 4 from 4: 8 is too small, so the size
    // becomes 12. The count becomes index + 1 = 10, and the skipped points read as zero.
    poly[9] = Vector3D(9, 9, 0);
    QCOMPARE(int(poly.GetSize()), 12);
    QCOMPARE(int(poly.GetPointCount()), 10);
    QCOMPARE(poly[5], Vector3D());

    // Shrinking the storage below the count cuts the count too: ten points become three.
    poly.SetSize(3);
    QCOMPARE(int(poly.GetSize()), 3);
    QCOMPARE(int(poly.GetPointCount()), 3);

    // An empty record grows to exactly the asked size.
    GVPSmallWatcher empty(0, 4);
    empty[2] = Vector3D(1, 2, 0);
    QCOMPARE(int(empty.GetSize()), 3);
}

void tst_GVPSmallWatcher::referenceStaysReadableAcrossGrowth()
{
    GVPSmallWatcher poly(4, 4);
    poly[0] = Vector3D(7, 8, 0);
    const Vector3D& first = static_cast<const GVPSmallWatcher&>(poly)[0];
    // The right side refers into the old four-slot array, and its value is copied only after
    // poly[20] has made room. The old storage must therefore outlive the growth, or the copy would
    // read freed memory.
    poly[20] = first; // grows the array while the reference is read
    QCOMPARE(poly[20], Vector3D(7, 8, 0));
    QCOMPARE(int(poly.GetPointCount()), 21);
}

void tst_GVPSmallWatcher::pointCountAndRemove()
{
    GVPSmallWatcher poly = cutterPoly({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
    GVPSmallWatcher shared(poly);
    // The arguments are a position and a number of points: indices 1 and 2 go, and the rest move
    // up. The copy taken before keeps all five.
    poly.Remove(1, 2);
    QCOMPARE(cutterPoints(poly), (CutPoints{{1, 1}, {4, 4}, {5, 5}}));
    QCOMPARE(cutterPoints(shared).size(), 5);
    // Position 2 is valid, but five points from there pass the count of three. The call is refused
    // as a whole and not shortened to the points that exist.
    poly.Remove(2, 5); // beyond the count: nothing
    QCOMPARE(cutterPoints(poly).size(), 3);

    // Going down to one point and up again must not bring back the old (4,4) and (5,5): points
    // gained by raising the count are zero.
    poly.SetPointCount(1);
    poly.SetPointCount(3);
    QCOMPARE(cutterPoints(poly), (CutPoints{{1, 1}, {0, 0}, {0, 0}}));
    poly.SetPointCount(40);
    QVERIFY(poly.GetSize() >= 40);
    QCOMPARE(poly[39], Vector3D());
}

void tst_GVPSmallWatcher::readingPastTheCapacityChangesNothing()
{
    const GVPSmallWatcher poly = cutterPoly(kSquare);
    const quint16 size = poly.GetSize();
    // A const read beyond the storage yields a zero point. It cannot grow the array, so size and
    // count must stay as they were.
    QCOMPARE(poly[quint16(size + 5)], Vector3D());
    QCOMPARE(poly.GetSize(), size);
    QCOMPARE(int(poly.GetPointCount()), 4);

    GVPSmallWatcher grown(4, 4);
    // Index 65535 would need a count of 65536, which does not fit in 16 bits, so the write leaves
    // the polygon empty.
    grown[0xFFFF] = Vector3D(1, 1, 1); // no count reaches this index
    QCOMPARE(int(grown.GetPointCount()), 0);
}

void tst_GVPSmallWatcher::equality()
{
    const GVPSmallWatcher a = cutterPoly(kSquare);
    QVERIFY(a == cutterPoly(kSquare));
    QVERIFY(a == cutterPoly(kSquare, false)); // the closed flag is not compared
    // The three points match the start of the square, so only the different count makes the
    // polygons unequal.
    QVERIFY(a != cutterPoly({{0, 0}, {10, 0}, {10, -10}}));
    QVERIFY(a != cutterPoly({{0, 0}, {10, 0}, {10, -10}, {0, -10.5}}));
    GVPSmallWatcher withZ = cutterPoly(kSquare);
    // The x and y values still agree here, which shows that z takes part in the comparison.
    withZ[1].z = 1.0;
    QVERIFY(a != withZ);
}

void tst_GVPSmallWatcher::lengthAndExtremePoint_data()
{
    QTest::addColumn<CutPoints>("points");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("extreme");
    // A closed polygon also counts the edge from the last point to the first: 4 * 10 = 40, against
    // 30 when open. The extreme point has the smallest x, then the smallest y: points 0 and 3
    // share x = 0, and -10 beats 0, giving index 3.
    QTest::newRow("closed square") << kSquare << true << 40.0 << 3;
    QTest::newRow("open square") << kSquare << false << 30.0 << 3;
    QTest::newRow("single point") << CutPoints{{5, 5}} << true << 0.0 << 0;
    // Index 0 is also the answer for an empty polygon, so the index alone does not tell a caller
    // that a point exists.
    QTest::newRow("no points") << CutPoints{} << true << 0.0 << 0;
    // Three points have x = 0 with y values 5, -2 and 7, so index 2 wins. The length is the sum of
    // the three open edges, the last running from y = -2 to y = 7.
    QTest::newRow("equal x, smaller y wins") << CutPoints{{0, 5}, {3, 4}, {0, -2}, {0, 7}} << false
                                             << std::hypot(3, 1) + std::hypot(3, 6) + 9.0 << 2;
}

void tst_GVPSmallWatcher::lengthAndExtremePoint()
{
    QFETCH(CutPoints, points);
    QFETCH(bool, closed);
    QFETCH(double, length);
    QFETCH(int, extreme);
    const GVPSmallWatcher poly = cutterPoly(points, closed);
    QCOMPARE(poly.length(), length);
    QCOMPARE(int(poly.GetHighestEdge()), extreme);
}

void tst_GVPSmallWatcher::normalAndClockwise_data()
{
    QTest::addColumn<CutPoints>("points");
    QTest::addColumn<double>("nz");
    QTest::addColumn<bool>("clockwise");
    // The sign follows the clockwise sense seen with y up: clockwise gives z = 1. This is the
    // opposite of the usual right-hand rule, so a cross product cannot be swapped in without
    // minding its sign.
    QTest::newRow("screen square") << kSquare << 1.0 << true;
    QTest::newRow("reversed square") << CutPoints{{0, -10}, {10, -10}, {10, 0}, {0, 0}} << -1.0 << false;
    // Points that span no area have no orientation of their own; they get the fixed normal z = -1
    // and so count as not clockwise.
    QTest::newRow("collinear points") << CutPoints{{0, 0}, {5, 0}, {10, 0}} << -1.0 << false;
    QTest::newRow("two points") << CutPoints{{0, 0}, {5, 5}} << -1.0 << false;
    // The extreme point (0,-10) is stored twice, so one of its neighbours is at distance zero. The
    // orientation has to come from the nearest points that differ.
    QTest::newRow("repeats at the extreme point") << CutPoints{{0, -10}, {0, -10}, {0, 0}, {10, 0}, {10, -10}}
                                                  << 1.0 << true;
    QTest::newRow("all points equal") << CutPoints{{1, 1}, {1, 1}, {1, 1}} << -1.0 << false;
}

void tst_GVPSmallWatcher::normalAndClockwise()
{
    QFETCH(CutPoints, points);
    QFETCH(double, nz);
    QFETCH(bool, clockwise);
    const GVPSmallWatcher poly = cutterPoly(points);
    const Vector3D normal = poly.GetNormal();
    QCOMPARE(normal.x, 0.0);
    QCOMPARE(normal.y, 0.0);
    QCOMPARE(normal.z, nz);
    QCOMPARE(poly.IsClockwise(kUp), clockwise);
}

void tst_GVPSmallWatcher::removeDoublePoints_data()
{
    QTest::addColumn<CutPoints>("points");
    QTest::addColumn<CutPoints>("expected");
    QTest::addColumn<bool>("closed");
    // Two kinds of repeat are removed: the second (0,0) follows an equal point, and the last (0,0)
    // equals the first. The latter also sets the closed flag.
    QTest::newRow("repeats and a closing point") << CutPoints{{0, 0}, {0, 0}, {5, 0}, {5, 5}, {0, 0}}
                                                 << CutPoints{{0, 0}, {5, 0}, {5, 5}} << true;
    // Removal stops at three points even though the remaining ones are still equal.
    QTest::newRow("never below three points") << CutPoints{{1, 1}, {1, 1}, {1, 1}, {1, 1}}
                                              << CutPoints{{1, 1}, {1, 1}, {1, 1}} << true;
    QTest::newRow("nothing to remove") << CutPoints{{0, 0}, {5, 0}, {5, 5}} << CutPoints{{0, 0}, {5, 0}, {5, 5}}
                                       << false;
    // A run of three equal points shrinks to one. The ends differ, so the polygon stays open.
    QTest::newRow("run in the middle") << CutPoints{{0, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 5}, {0, 5}}
                                       << CutPoints{{0, 0}, {5, 0}, {5, 5}, {0, 5}} << false;
    QTest::newRow("empty") << CutPoints{} << CutPoints{} << false;
}

void tst_GVPSmallWatcher::removeDoublePoints()
{
    QFETCH(CutPoints, points);
    QFETCH(CutPoints, expected);
    QFETCH(bool, closed);
    // The polygon starts open, so a closed result can only come from RemoveDoublePoints.
    GVPSmallWatcher poly = cutterPoly(points, false);
    // This copy shares the points before the call and must still hold the full list afterwards.
    const GVPSmallWatcher before(poly);
    poly.RemoveDoublePoints();
    QCOMPARE(cutterPoints(poly), expected);
    QCOMPARE(poly.IsClosed(), closed);
    QCOMPARE(cutterPoints(before), points);
}

void tst_GVPSmallWatcher::pointInside_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<bool>("inside");
    QTest::newRow("centre") << QPointF(5, -5) << false << true;
    QTest::newRow("centre, touch") << QPointF(5, -5) << true << true;
    QTest::newRow("vertex, touch") << QPointF(0, 0) << true << true;
    // Without touch a point on a vertex counts as outside; the row above has the same point with
    // touch and expects inside.
    QTest::newRow("vertex, no touch") << QPointF(0, 0) << false << false;
    QTest::newRow("outside left") << QPointF(-1, -5) << false << false;
    QTest::newRow("outside right") << QPointF(11, -5) << true << false;
    QTest::newRow("outside below") << QPointF(5, -11) << false << false;
    // The point lies 0.00000001 to the right of the vertex (10,-10), strictly outside, but close
    // enough to count as touching.
    QTest::newRow("within the tolerance of a vertex") << QPointF(10.00000001, -10) << true << true;
}

void tst_GVPSmallWatcher::pointInside()
{
    QFETCH(QPointF, point);
    QFETCH(bool, touch);
    QFETCH(bool, inside);
    QCOMPARE(cutterPoly(kSquare).IsInside(Vector3D(point.x(), point.y(), 0.0), touch), inside);
    // A polygon without points contains nothing, whatever the touch argument says.
    QVERIFY(!cutterPoly({}).IsInside(Vector3D(point.x(), point.y(), 0.0), touch));
}

void tst_GVPSmallWatcher::polygonInside()
{
    const GVPSmallWatcher square = cutterPoly(kSquare);
    QVERIFY(square.IsInside(cutterPoly({{2, -2}, {8, -2}, {8, -8}}), false));
    // All corners of the inner polygon lie on corners of the outer one, so this case relies on
    // touch being true.
    QVERIFY(square.IsInside(cutterPoly(kSquare), true));
    // One corner outside is enough to fail: (18,-2) lies beyond the right side at x = 10.
    QVERIFY(!square.IsInside(cutterPoly({{2, -2}, {18, -2}, {8, -8}}), true));
    // With no points to lie outside, an empty polygon counts as inside.
    QVERIFY(square.IsInside(cutterPoly({}), false));
}

void tst_GVPSmallWatcher::pointInLine_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("direction");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("t");
    // The third value is a direction, not an end point; the line ends at start + direction. The
    // result t is the fraction of the way: 5 / 10 = 0.5.
    QTest::newRow("middle of a horizontal line") << QPointF(5, 0) << QPointF(0, 0) << QPointF(10, 0) << true << 0.5;
    // Both ends are excluded, so a hit has t strictly between 0 and 1.
    QTest::newRow("start point") << QPointF(0, 0) << QPointF(0, 0) << QPointF(10, 0) << false << 0.0;
    QTest::newRow("end point") << QPointF(10, 0) << QPointF(0, 0) << QPointF(10, 0) << false << 0.0;
    QTest::newRow("beside a horizontal line") << QPointF(5, 1) << QPointF(0, 0) << QPointF(10, 0) << false << 0.0;
    // The x direction is zero here, so t has to come from y: 2 / 8 = 0.25.
    QTest::newRow("on a vertical line") << QPointF(3, 2) << QPointF(3, 0) << QPointF(0, 8) << true << 0.25;
    QTest::newRow("beside a vertical line") << QPointF(3.1, 2) << QPointF(3, 0) << QPointF(0, 8) << false << 0.0;
    QTest::newRow("on a diagonal") << QPointF(3, 6) << QPointF(0, 0) << QPointF(4, 8) << true << 0.75;
    // The axes disagree, 3 / 4 against 5 / 8, so the point is not on the line.
    QTest::newRow("off a diagonal") << QPointF(3, 5) << QPointF(0, 0) << QPointF(4, 8) << false << 0.0;
    QTest::newRow("degenerate line") << QPointF(0, 0) << QPointF(0, 0) << QPointF(0, 0) << false << 0.0;
}

void tst_GVPSmallWatcher::pointInLine()
{
    QFETCH(QPointF, point);
    QFETCH(QPointF, start);
    QFETCH(QPointF, direction);
    QFETCH(bool, found);
    QFETCH(double, t);
    // No valid t is negative, so a remaining -1 shows that a miss leaves the output untouched.
    double cut = -1.0;
    QCOMPARE(GVPSmallWatcher::FindPointInLine(Vector3D(point.x(), point.y(), 0), Vector3D(start.x(), start.y(), 0),
                                              Vector3D(direction.x(), direction.y(), 0), &cut),
             found);
    if (found)
        QCOMPARE(cut, t);
    else
        QCOMPARE(cut, -1.0);
}

void tst_GVPSmallWatcher::findCut_data()
{
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("d1");
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<QPointF>("d2");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("result");
    QTest::addColumn<double>("ta");
    QTest::addColumn<double>("tb");
    // The bits select which meetings count: 1 for a meeting inside an edge, 2 and 4 for the starts
    // of A and B, 8 and 16 for their ends. The result holds the bits that apply, and ta and tb are
    // the positions along each edge.
    QTest::newRow("crossing diagonals") << QPointF(0, 0) << QPointF(10, 10) << QPointF(0, 10) << QPointF(10, -10) << 1
                                        << 1 << 0.5 << 0.5;
    // The end of A is the start of B, but only bit 1 is asked for, so the meeting is not reported.
    QTest::newRow("meeting only at an end point") << QPointF(0, 0) << QPointF(5, 0) << QPointF(5, 0) << QPointF(0, 5)
                                                  << 1 << 0 << 0.0 << 0.0;
    // Both edges end at (5,0): 0 + 5 for A, 10 - 5 and 10 - 10 for B. The result is 8 + 16 = 24.
    QTest::newRow("common end points") << QPointF(0, 0) << QPointF(5, 0) << QPointF(10, 10) << QPointF(-5, -10)
                                       << (8 | 16) << 24 << 1.0 << 1.0;
    QTest::newRow("common start points") << QPointF(0, 0) << QPointF(5, 0) << QPointF(0, 0) << QPointF(0, 5)
                                         << (2 | 4) << 6 << 0.0 << 0.0;
    QTest::newRow("start of A at the end of B") << QPointF(0, 0) << QPointF(5, 0) << QPointF(3, 3)
                                                << QPointF(-3, -3) << (2 | 16) << 18 << 0.0 << 1.0;
    QTest::newRow("end of A at the start of B") << QPointF(0, 0) << QPointF(5, 0) << QPointF(5, 0) << QPointF(0, 5)
                                                << (4 | 8) << 12 << 1.0 << 0.0;
    // An end point lying within the other edge needs two bits, here 1 for the inside of B and 2
    // for the start of A. B is met halfway, at 5 / 10.
    QTest::newRow("start of A inside B") << QPointF(5, 0) << QPointF(0, 5) << QPointF(0, 0) << QPointF(10, 0)
                                         << (1 | 2) << 3 << 0.0 << 0.5;
    QTest::newRow("start of B inside A") << QPointF(0, 0) << QPointF(10, 0) << QPointF(2, 0) << QPointF(0, 5)
                                         << (1 | 4) << 5 << 0.2 << 0.0;
    QTest::newRow("end of A inside B") << QPointF(5, 5) << QPointF(0, -5) << QPointF(0, 0) << QPointF(10, 0)
                                       << (1 | 8) << 9 << 1.0 << 0.5;
    QTest::newRow("end of B inside A") << QPointF(0, 0) << QPointF(10, 0) << QPointF(4, 4) << QPointF(0, -4)
                                       << (1 | 16) << 17 << 0.4 << 1.0;
    // The same two edges as in the row for the start of A inside B, but without bit 1 the inside
    // of B does not count, so bit 2 alone finds nothing.
    QTest::newRow("touching without bit 1") << QPointF(5, 0) << QPointF(0, 5) << QPointF(0, 0) << QPointF(10, 0) << 2
                                            << 0 << 0.0 << 0.0;
    QTest::newRow("parallel") << QPointF(0, 0) << QPointF(10, 0) << QPointF(0, 1) << QPointF(10, 0) << 1 << 0 << 0.0
                              << 0.0;
    // The infinite lines meet at (5,5), but B ends at (2,8); its position would be 5 / 2 = 2.5,
    // past the end.
    QTest::newRow("lines cross beyond B") << QPointF(0, 0) << QPointF(10, 10) << QPointF(0, 10) << QPointF(2, -2)
                                          << 1 << 0 << 0.0 << 0.0;
    QTest::newRow("no bits") << QPointF(0, 0) << QPointF(10, 10) << QPointF(0, 10) << QPointF(10, -10) << 0 << 0
                             << 0.0 << 0.0;
}

void tst_GVPSmallWatcher::findCut()
{
    QFETCH(QPointF, p1);
    QFETCH(QPointF, d1);
    QFETCH(QPointF, p2);
    QFETCH(QPointF, d2);
    QFETCH(int, bits);
    QFETCH(int, result);
    QFETCH(double, ta);
    QFETCH(double, tb);
    double a = -1.0, b = -1.0;
    QCOMPARE(int(GVPSmallWatcher::FindCut(Vector3D(p1.x(), p1.y(), 0), Vector3D(d1.x(), d1.y(), 0),
                                          Vector3D(p2.x(), p2.y(), 0), Vector3D(d2.x(), d2.y(), 0), quint16(bits), &a,
                                          &b)),
             result);
    // The positions have a meaning only with a hit, so the zeros in the rows without one are not
    // compared.
    if (result) {
        QCOMPARE(a, ta);
        QCOMPARE(b, tb);
    }
}

void tst_GVPSmallWatcher::findCutOfEdges()
{
    // A bow tie: edge 0 crosses edge 2 at (5, -5).
    const GVPSmallWatcher bowTie = cutterPoly({{0, 0}, {10, -10}, {10, 0}, {0, -10}});
    double a = 0.0, b = 0.0;
    QCOMPARE(int(bowTie.FindCut(0, 2, 1, &a, &b)), 1);
    QCOMPARE(a, 0.5);
    QCOMPARE(b, 0.5);
    // An edge does not cut itself, and index 4 is past the last of the four edges; both give 0,
    // whichever argument holds the bad index.
    QCOMPARE(int(bowTie.FindCut(0, 0)), 0);
    QCOMPARE(int(bowTie.FindCut(0, 4)), 0);
    QCOMPARE(int(bowTie.FindCut(4, 0)), 0);
    // The last edge closes the polygon at point 0 and meets edge 0 there.
    QCOMPARE(int(bowTie.FindCut(3, 0, 8 | 2 | 4 | 16)), 12);

    const GVPSmallWatcher bar = cutterPoly({{-5, -5}, {15, -5}, {15, -6}, {-5, -6}});
    // Edge 0 of the bar runs from x = -5 to 15 at y = -5 and passes (5,-5): 5 / 10 along the first
    // edge and 10 / 20 along the second.
    QCOMPARE(int(bowTie.FindCut(0, bar, 0, 1, &a, &b)), 1);
    QCOMPARE(a, 0.5);
    QCOMPARE(b, 0.5);
    // The edge index into the second polygon is checked against that polygon as well.
    QCOMPARE(int(bowTie.FindCut(0, bar, 4)), 0);
}

// The guiless main creates only a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(tst_GVPSmallWatcher)
#include "tst_gvpsmallwatcher.moc"
