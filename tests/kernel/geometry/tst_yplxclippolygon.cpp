/*
 * Checks the clipping of polygons against a rectangle, from single steps up to whole
 * poly-polygons. Inside, Intersect and ClipEdge are tried on their own, then GetClippedPolygon is
 * compared point by point with small worked examples. For larger shapes, initTestCase sends
 * oracleCases() to a Shapely script once and keeps the answers in m_reference; againstShapely then
 * compares areas, since rounding to whole coordinates rules out an exact match. The rectangle
 * includes all four of its edges throughout, and result rings are open: the first point is not
 * repeated at the end.
 */
#include "kernel/geometry/yplxclippolygon.h"
#include "polytestutil.h"
#include "shapelyoracle.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest/QtTest>

#include <cmath>

// Needed for PointList columns in the data tables.
Q_DECLARE_METATYPE(PointList)

namespace {

// Shoelace formula: the cross products of neighbouring points add up to twice the signed area. A
// 10 by 10 square gives 200, hence 100. The modulo closes the ring, fabs makes the direction of
// travel irrelevant, and an empty list gives 0.
double areaOf(const PointList& pts)
{
    double twice = 0.0;
    for (int i = 0; i < pts.size(); ++i) {
        const QPoint& p = pts[i];
        const QPoint& q = pts[(i + 1) % pts.size()];
        // Converting to double before multiplying keeps large coordinates from overflowing int.
        twice += double(p.x()) * q.y() - double(q.x()) * p.y();
    }
    return std::fabs(twice) / 2.0;
}

// Includes the closing edge. The result scales the area tolerance, because an outline whose points
// shift by up to half a unit can gain or lose area in proportion to its length.
double perimeterOf(const PointList& pts)
{
    double length = 0.0;
    for (int i = 0; i < pts.size(); ++i)
        length += std::hypot(pts[(i + 1) % pts.size()].x() - pts[i].x(), pts[(i + 1) % pts.size()].y() - pts[i].y());
    return length;
}

struct OracleCase
{
    // Also the key under which the reference answer is looked up, so it must be unique in the
    // list.
    const char* id;
    PointList points;
    QVector<int> rect; // left, top, right, bottom
};

// The static list is built on the first call and lives until the program ends, so references to
// its elements stay valid. Test rows refer to a case by its position here.
const QVector<OracleCase>& oracleCases()
{
    static const QVector<OracleCase> cases{
        {"square over the left edge", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {5, -5, 20, 20}},
        {"square over a corner", {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}, {0, 0, 100, 100}},
        {"triangle cutting three edges", {{-20, 50}, {50, -20}, {120, 50}}, {0, 0, 100, 100}},
        {"diamond through the corners", {{50, -50}, {150, 50}, {50, 150}, {-50, 50}}, {0, 0, 100, 100}},
        {"rectangle wholly inside the polygon", {{-10, -10}, {200, -5}, {210, 210}, {-20, 200}}, {0, 0, 100, 100}},
        {"polygon wholly inside", {{10, 10}, {90, 20}, {50, 80}}, {0, 0, 100, 100}},
        {"polygon wholly outside", {{110, 10}, {190, 20}, {150, 80}}, {0, 0, 100, 100}},
        {"U shape crossing one edge twice",
         {{10, -30}, {30, -30}, {30, 60}, {70, 60}, {70, -30}, {90, -30}, {90, 90}, {10, 90}}, {0, 0, 100, 100}},
        {"slanted edges off the grid", {{-13, 7}, {41, -29}, {117, 33}, {61, 131}, {3, 97}}, {0, 0, 100, 100}},
        {"counter-clockwise input", {{-50, 50}, {50, 50}, {50, -50}, {-50, -50}}, {0, 0, 100, 100}},
        {"repeated closing point", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {5, -5, 20, 20}},
    };
    return cases;
}

} // namespace

class tst_YPLXClipPolygon : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the first test, so the reference answers are ready when
    // the comparisons run.
    void initTestCase();
    void againstShapely_data();
    void againstShapely();
    void clippedPoints_data();
    void clippedPoints();
    void inside_data();
    void inside();
    void intersect_data();
    void intersect();
    void clipEdgeKeepsAnOpenRing();
    void polyPolygonDropsEmptyAndSliverMembers();
    void clippingLeavesTheInputAlone();

private:
    // Answers of the script by case id, written by initTestCase and only read afterwards.
    QJsonObject m_reference;
};

void tst_YPLXClipPolygon::initTestCase()
{
    QJsonArray cases;
    for (const OracleCase& c : oracleCases()) {
        QJsonArray pts;
        for (const QPoint& p : c.points)
            pts.append(QJsonArray{p.x(), p.y()});
        // The field names and the order of the four rectangle values form the contract with the
        // script.
        cases.append(QJsonObject{{"id", c.id},
                                 {"kind", "clip-polygon"},
                                 {"points", pts},
                                 {"rect", QJsonArray{c.rect[0], c.rect[1], c.rect[2], c.rect[3]}}});
    }
    runShapelyOracle(QStringLiteral(GV_TEST_DATA_DIR "/polyclip_oracle.py"), cases, &m_reference);
}

void tst_YPLXClipPolygon::againstShapely_data()
{
    addOracleCaseRows(oracleCases());
}

void tst_YPLXClipPolygon::againstShapely()
{
    QFETCH(int, index);
    const OracleCase& c = oracleCases()[index];
    const GVPRect rect(c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
    const PointList ours = pointsOf(YPLXClipPolygon(makePoly(c.points), rect).GetClippedPolygon());
    // Only the area is compared, as the script's points need not start at the same corner or lie
    // on whole coordinates.
    const double expected = m_reference.value(c.id).toObject().value("area").toDouble();
    // Every crossing is rounded to the grid: half a unit along the outline at most.
    QVERIFY2(std::fabs(areaOf(ours) - expected) <= 0.5 * perimeterOf(ours) + 1e-9,
             qPrintable(QString("area %1, shapely %2").arg(areaOf(ours)).arg(expected)));
    // Rounding must not push a point out of the rectangle, not even by one unit.
    for (const QPoint& p : ours) {
        QVERIFY(p.x() >= rect.left && p.x() <= rect.right);
        QVERIFY(p.y() >= rect.top && p.y() <= rect.bottom);
    }
    // Neighbours are compared within the list here; the pair formed by the last and first point
    // follows separately.
    for (int i = 1; i < ours.size(); ++i)
        QVERIFY2(ours[i] != ours[i - 1], "repeated consecutive point");
    // first() and last() require a list that is not empty, and a polygon wholly outside gives an
    // empty one.
    if (!ours.isEmpty())
        QVERIFY(ours.first() != ours.last());
}

void tst_YPLXClipPolygon::clippedPoints_data()
{
    QTest::addColumn<PointList>("points");
    // The constructor taking two corner points is used because right() and bottom() then return
    // exactly the values given, without a width or height to convert.
    QTest::addColumn<QRect>("rect"); // left, top, right, bottom through QRect's corners
    QTest::addColumn<PointList>("expected");
    const PointList square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    QTest::newRow("square over the left edge") << square << QRect(QPoint(5, -5), QPoint(20, 20))
                                               << PointList{{5, 0}, {10, 0}, {10, 10}, {5, 10}};
    // The input repeats its first point at the end, yet the result must equal that of the open
    // square.
    QTest::newRow("repeated closing point") << (PointList(square) << QPoint(0, 0))
                                            << QRect(QPoint(5, -5), QPoint(20, 20))
                                            << PointList{{5, 0}, {10, 0}, {10, 10}, {5, 10}};
    QTest::newRow("wholly inside") << square << QRect(QPoint(-1, -1), QPoint(11, 11)) << square;
    QTest::newRow("wholly outside") << square << QRect(QPoint(20, 20), QPoint(30, 30)) << PointList{};
    // Fewer than three points enclose nothing, so the result is empty even though both lie inside.
    QTest::newRow("two points") << PointList{{0, 0}, {10, 10}} << QRect(QPoint(-5, -5), QPoint(20, 20))
                                << PointList{};
    // A sliver keeps its two distinct points; the poly-polygon clipper drops it.
    QTest::newRow("touching along an edge only")
        << square << QRect(QPoint(10, 0), QPoint(20, 10)) << PointList{{10, 0}, {10, 10}};
    // The crossing at y = 4/3 goes to the grid as trunc(4/3 + 0.5) = 1.
    QTest::newRow("crossing moved to the grid")
        << PointList{{0, 0}, {3, 0}, {3, 2}} << QRect(QPoint(0, 0), QPoint(2, 2)) << PointList{{2, 1}, {0, 0}, {2, 0}};
}

// The comparison depends on order, so the expected lists also fix the starting point. A ring whose
// first corner is cut off begins with the crossing where the outline enters the rectangle.
void tst_YPLXClipPolygon::clippedPoints()
{
    QFETCH(PointList, points);
    QFETCH(QRect, rect);
    QFETCH(PointList, expected);
    const GVPRect clip(rect.left(), rect.top(), rect.right(), rect.bottom());
    QCOMPARE(pointsOf(YPLXClipPolygon(makePoly(points), clip).GetClippedPolygon()), expected);
}

// Each row tests a point against one edge only. Points on an edge count as inside, and y grows
// downwards, so "above the top edge" means a smaller y.
void tst_YPLXClipPolygon::inside_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("edge");
    QTest::addColumn<bool>("inside");
    QTest::newRow("left of the left edge") << QPoint(-1, 5) << int(YPLXCPOLY_LEFT) << false;
    QTest::newRow("on the left edge") << QPoint(0, 5) << int(YPLXCPOLY_LEFT) << true;
    QTest::newRow("above the top edge") << QPoint(5, -1) << int(YPLXCPOLY_TOP) << false;
    QTest::newRow("on the top edge") << QPoint(5, 0) << int(YPLXCPOLY_TOP) << true;
    QTest::newRow("on the right edge") << QPoint(10, 5) << int(YPLXCPOLY_RIGHT) << true;
    QTest::newRow("right of the right edge") << QPoint(11, 5) << int(YPLXCPOLY_RIGHT) << false;
    QTest::newRow("on the bottom edge") << QPoint(5, 10) << int(YPLXCPOLY_BOTTOM) << true;
    QTest::newRow("below the bottom edge") << QPoint(5, 11) << int(YPLXCPOLY_BOTTOM) << false;
    // Far outside to the left and above, but still on the inner side of the right edge, which is
    // all that is asked.
    QTest::newRow("far out, other side") << QPoint(-100, -100) << int(YPLXCPOLY_RIGHT) << true;
}

void tst_YPLXClipPolygon::inside()
{
    QFETCH(QPoint, point);
    QFETCH(int, edge);
    QFETCH(bool, inside);
    // The polygon can stay empty because the answer depends only on the rectangle, the point and
    // the edge.
    const YPLXClipPolygon clip(YPLPolygon(), GVPRect(0, 0, 10, 10));
    QCOMPARE(clip.Inside(GVPPoint(point.x(), point.y()), YPLXCPolyEdge(edge)), inside);
}

void tst_YPLXClipPolygon::intersect_data()
{
    QTest::addColumn<QPoint>("p1");
    QTest::addColumn<QPoint>("p2");
    QTest::addColumn<int>("edge");
    QTest::addColumn<QPoint>("expected");
    // The line passes x = 0 halfway between its ends, so y is halfway between 0 and 10. The
    // reversed row demands the same point for swapped ends.
    QTest::newRow("left edge, either direction") << QPoint(-10, 0) << QPoint(10, 10) << int(YPLXCPOLY_LEFT)
                                                 << QPoint(0, 5);
    QTest::newRow("left edge, reversed") << QPoint(10, 10) << QPoint(-10, 0) << int(YPLXCPOLY_LEFT) << QPoint(0, 5);
    QTest::newRow("top edge") << QPoint(0, -10) << QPoint(10, 10) << int(YPLXCPOLY_TOP) << QPoint(5, 0);
    // At x = 10 the line has y = 1.5; adding a half and truncating gives 2.
    QTest::newRow("right edge rounds half up") << QPoint(0, 0) << QPoint(20, 3) << int(YPLXCPOLY_RIGHT)
                                               << QPoint(10, 2);
    QTest::newRow("bottom edge") << QPoint(0, 0) << QPoint(4, 20) << int(YPLXCPOLY_BOTTOM) << QPoint(2, 10);
    // Truncation toward zero after adding a half: -2.5 becomes -2.
    QTest::newRow("negative crossing truncates toward zero")
        << QPoint(-5, -10) << QPoint(-5, 10) << int(YPLXCPOLY_TOP) << QPoint(-4, 0);
}

void tst_YPLXClipPolygon::intersect()
{
    QFETCH(QPoint, p1);
    QFETCH(QPoint, p2);
    QFETCH(int, edge);
    QFETCH(QPoint, expected);
    const YPLXClipPolygon clip(YPLPolygon(), GVPRect(0, 0, 10, 10));
    const GVPPoint cut = clip.Intersect(GVPPoint(p1.x(), p1.y()), GVPPoint(p2.x(), p2.y()), YPLXCPolyEdge(edge));
    QCOMPARE(QPoint(cut.x, cut.y), expected);
}

// Cuts against one edge at a time, ignoring the other three. An edge that removes nothing must
// return the same points in the same order, and a two-point input gives an empty polygon.
void tst_YPLXClipPolygon::clipEdgeKeepsAnOpenRing()
{
    const YPLXClipPolygon clip(YPLPolygon(), GVPRect(5, -5, 20, 20));
    const YPLPolygon square = makePoly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    QCOMPARE(pointsOf(clip.ClipEdge(square, YPLXCPOLY_LEFT)), (PointList{{5, 0}, {10, 0}, {10, 10}, {5, 10}}));
    QCOMPARE(pointsOf(clip.ClipEdge(square, YPLXCPOLY_TOP)), pointsOf(square));
    QCOMPARE(pointsOf(clip.ClipEdge(makePoly({{0, 0}, {10, 0}}), YPLXCPOLY_TOP)), PointList{});
}

void tst_YPLXClipPolygon::polyPolygonDropsEmptyAndSliverMembers()
{
    YPLPolyPolygon polys;
    polys.Insert(makePoly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    polys.Insert(makePoly({{50, 50}, {60, 50}, {60, 60}}));
    // Only its corner (10, 5)-(10, 7) touches the rectangle: two distinct points.
    polys.Insert(makePoly({{10, 5}, {20, 6}, {10, 7}}));
    // The corner at x = -5 is replaced by the two crossings with x = 0: y = 5 on the side from (5,
    // 8) and y = 2 on the level side.
    polys.Insert(makePoly({{-5, 2}, {5, 2}, {5, 8}}));

    const YPLPolyPolygon clipped = YPLXClipPolyPolygon(polys, GVPRect(0, 0, 10, 10)).GetClippedPolyPolygon();
    // The second and third members disappear and the rest close up, so the fourth input is found
    // at index 1.
    QCOMPARE(int(clipped.Count()), 2);
    QCOMPARE(pointsOf(clipped.GetObject(0)), (PointList{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    QCOMPARE(pointsOf(clipped.GetObject(1)), (PointList{{0, 5}, {0, 2}, {5, 2}, {5, 8}}));

    YPLPolyPolygon outside;
    outside.Insert(makePoly({{50, 50}, {60, 50}, {60, 60}}));
    outside.Insert(makePoly({{-50, -50}, {-40, -50}, {-40, -40}}));
    // If no member survives, the result is an empty poly-polygon.
    QCOMPARE(int(YPLXClipPolyPolygon(outside, GVPRect(0, 0, 10, 10)).GetClippedPolyPolygon().Count()), 0);
}

// Clipping works on a copy: the stored polygon and rectangle keep their values, so a second call
// on the same object gives the same points.
void tst_YPLXClipPolygon::clippingLeavesTheInputAlone()
{
    const PointList pts{{-5, -5}, {15, -5}, {15, 15}, {-5, 15}};
    YPLXClipPolygon clip(makePoly(pts), GVPRect(0, 0, 10, 10));
    const YPLPolygon first = clip.GetClippedPolygon();
    QCOMPARE(pointsOf(clip.aPoly), pts);
    QCOMPARE(pointsOf(clip.GetClippedPolygon()), pointsOf(first));
    QCOMPARE(clip.aRect, GVPRect(0, 0, 10, 10));
}

// The guiless variant creates only a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_YPLXClipPolygon)
#include "tst_yplxclippolygon.moc"
