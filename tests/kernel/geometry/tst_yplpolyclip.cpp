/*
 * Checks clipping, optimizing and curve flattening of YPLPolygon, partly against answers computed
 * by a Shapely script and partly against literal point lists. The cases for the script live in one
 * table, oracleCases: initTestCase sends them as JSON in a single batch and stores the reply in
 * m_reference, and againstShapely then finds its case by row index and the answer by case id. The
 * other slots do not read the reply. Polygons are built with makePoly and read back with pointsOf,
 * so comparisons are made on plain lists.
 */
#include "kernel/geometry/yplpolygon.h"
#include "polytestutil.h"
#include "shapelyoracle.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QtTest/QtTest>

#include <cmath>

Q_DECLARE_METATYPE(PointList)
Q_DECLARE_METATYPE(FlagList)

namespace {

// One question for the script. The id doubles as row name and as key into the reply, so it has to
// be unique. rect is filled for the two clip kinds and flags for the curves; the other cases leave
// them empty.
struct OracleCase
{
    const char* id;
    const char* kind; // clip-polygon, clip-polyline, simplify, curve
    PointList points;
    FlagList flags;
    QVector<int> rect; // left, top, right, bottom
};

// The largest 32-bit int. Between -BIG and BIG a difference reaches 4294967294, and the product of
// two such differences, about 1.8e19, no longer fits a signed 64-bit number.
const int BIG = 2147483647;

// Four cubic quarters of a circle of radius 1000 about (0, 0).
PointList circleCurve()
{
    // Each quarter adds two control points and an end point, which makes 1 + 4 * 3 = 13 points.
    // The flags in the case table have to follow the same pattern: 0, then 2, 2, 0 four times.
    const int k = 552; // 1000 * 0.5523, the usual circle constant
    return {{1000, 0}, {1000, -k}, {k, -1000}, {0, -1000}, {-k, -1000}, {-1000, -k}, {-1000, 0},
            {-1000, k}, {-k, 1000}, {0, 1000}, {k, 1000}, {1000, k}, {1000, 0}};
}

const QVector<OracleCase>& oracleCases()
{
    // Built once, so references into it stay valid and row indexes keep their meaning. In the clip
    // cases the crossings fall on whole coordinates: the triangle side from (-20, 50) to (50, -20)
    // meets x = 0 at y = 30. A new case with fractional crossings would be rounded and miss the
    // exact area or length check.
    static const QVector<OracleCase> cases{
        {"square over a corner", "clip-polygon", {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}, {}, {0, 0, 100, 100}},
        {"triangle cutting three edges", "clip-polygon", {{-20, 50}, {50, -20}, {120, 50}}, {}, {0, 0, 100, 100}},
        {"diamond through the corners", "clip-polygon", {{50, -50}, {150, 50}, {50, 150}, {-50, 50}}, {}, {0, 0, 100, 100}},
        {"rectangle wholly inside a polygon", "clip-polygon", {{-10, -10}, {200, -5}, {210, 210}, {-20, 200}}, {}, {0, 0, 100, 100}},
        {"polygon wholly inside", "clip-polygon", {{10, 10}, {90, 20}, {50, 80}}, {}, {0, 0, 100, 100}},
        {"polygon wholly outside", "clip-polygon", {{110, 10}, {190, 20}, {150, 80}}, {}, {0, 0, 100, 100}},
        {"U shape crossing one edge twice", "clip-polygon",
         {{10, -30}, {30, -30}, {30, 60}, {70, 60}, {70, -30}, {90, -30}, {90, 90}, {10, 90}}, {}, {0, 0, 100, 100}},
        {"arch split into two pieces", "clip-polygon",
         {{10, 120}, {10, -30}, {90, -30}, {90, 120}, {70, 120}, {70, -10}, {30, -10}, {30, 120}}, {}, {0, 0, 100, 100}},
        {"reversed rectangle edges", "clip-polygon", {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}, {}, {100, 100, 0, 0}},
        {"counter-clockwise input", "clip-polygon", {{-50, 50}, {50, 50}, {50, -50}, {-50, -50}}, {}, {0, 0, 100, 100}},
        {"crossings beyond 64-bit products", "clip-polygon", {{-BIG, -BIG}, {BIG, BIG}, {-BIG, BIG}}, {}, {0, 0, 100, 100}},
        {"polyline entering once", "clip-polyline", {{-10, 5}, {20, 5}}, {}, {0, 0, 10, 10}},
        {"polyline leaving and re-entering", "clip-polyline",
         {{-10, 20}, {50, 20}, {50, -20}, {80, -20}, {80, 50}, {120, 50}}, {}, {0, 0, 100, 100}},
        {"diagonal polyline", "clip-polyline", {{-50, -50}, {150, 150}}, {}, {0, 0, 100, 100}},
        {"collinear point on an edge", "simplify", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, {}, {}},
        {"midpoints on every edge", "simplify",
         {{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}, {50, 100}, {0, 100}, {0, 50}}, {}, {}},
        {"triangle with runs of collinear points", "simplify",
         {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {150, 150}, {100, 100}, {50, 50}}, {}, {}},
        {"hexagon keeps its corners", "simplify",
         {{100, 0}, {300, 0}, {400, 170}, {300, 340}, {100, 340}, {0, 170}}, {}, {}},
        {"circle of four cubics", "curve", circleCurve(), {0, 2, 2, 0, 2, 2, 0, 2, 2, 0, 2, 2, 0}, {}},
        {"flat wave", "curve", {{0, 0}, {300, -400}, {600, 400}, {900, 0}, {900, 300}, {0, 300}}, {0, 2, 2, 0, 0, 0}, {}},
    };
    return cases;
}

// Projects the point on the segment and clamps the position t to 0..1, so beyond an end the
// distance goes to that end. For (13, 4) and a segment from (0, 0) to (10, 0), t = 1.3 becomes 1
// and the result is hypot(3, 4) = 5. A segment of no length uses t = 0.
double segmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Distance from a point to the nearest segment of the rings.
double distanceToRings(const QPoint& p, const QJsonArray& rings)
{
    // With no rings this huge start value is returned, which fails a nearness check.
    double best = 1e300;
    for (const QJsonValue& ring : rings) {
        const QJsonArray pts = ring.toArray();
        for (int i = 0; i < pts.size(); ++i) {
            const QJsonArray a = pts[i].toArray();
            // The last point is paired with itself. This does not close an open line by mistake,
            // and a ring of a single point is still measured.
            const QJsonArray b = pts[i + 1 < pts.size() ? i + 1 : i].toArray();
            best = std::min(best, segmentDistance(p.x(), p.y(), a[0].toDouble(), a[1].toDouble(),
                                                  b[0].toDouble(), b[1].toDouble()));
        }
    }
    return best;
}

// The first corner is repeated at the end because distanceToRings does not join the last point to
// the first.
QJsonArray rectRing(const QVector<int>& r)
{
    auto pt = [](int x, int y) { return QJsonArray{x, y}; };
    return QJsonArray{QJsonArray{pt(r[0], r[1]), pt(r[2], r[1]), pt(r[2], r[3]), pt(r[0], r[3]), pt(r[0], r[1])}};
}

// Drops order and repeats, so two outlines match whatever their start point or direction. Callers
// that care about repeats have to compare the counts as well.
QSet<QPair<int, int>> pointSet(const PointList& pts)
{
    QSet<QPair<int, int>> set;
    for (const QPoint& p : pts)
        set.insert({p.x(), p.y()});
    return set;
}

double polylineLength(const PointList& pts)
{
    double len = 0;
    for (int i = 1; i < pts.size(); ++i)
        len += std::hypot(double(pts[i].x()) - pts[i - 1].x(), double(pts[i].y()) - pts[i - 1].y());
    return len;
}

} // namespace

class tst_YPLPolyClip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void againstShapely_data();
    void againstShapely();
    void clipExamples_data();
    void clipExamples();
    void optimize_data();
    void optimize();
    void reduceEdgesOnRings();
    void flattening_data();
    void flattening();
    void flatteningStaysOnTheCurve();
    void flatteningIsCapped();

private:
    // Filled by initTestCase, which Qt Test runs before the other slots, and only read after that.
    QJsonObject m_reference;
};

void tst_YPLPolyClip::initTestCase()
{
    QJsonArray cases;
    for (const OracleCase& c : oracleCases()) {
        QJsonArray pts, flags, rect;
        for (const QPoint& p : c.points)
            pts.append(QJsonArray{p.x(), p.y()});
        for (int f : c.flags)
            flags.append(f);
        for (int v : c.rect)
            rect.append(v);
        cases.append(QJsonObject{{"id", c.id}, {"kind", c.kind}, {"points", pts}, {"flags", flags}, {"rect", rect}});
    }
    runShapelyOracle(QStringLiteral(GV_TEST_DATA_DIR "/polyclip_oracle.py"), cases, &m_reference);
}

void tst_YPLPolyClip::againstShapely_data()
{
    addOracleCaseRows(oracleCases());
}

// Curves and simplify cases are checked in their own branches and return early; what follows
// handles the two clip kinds, the ones with a filled rect.
void tst_YPLPolyClip::againstShapely()
{
    QFETCH(int, index);
    const OracleCase& c = oracleCases()[index];
    const QJsonObject ref = m_reference.value(c.id).toObject();
    const QJsonArray rings = ref.value("rings").toArray();
    const QString kind = c.kind;
    YPLPolygon poly = makePoly(c.points, c.flags);

    if (kind == "curve") {
        const double length = ref.value("length").toDouble();
        YPLPolygon adaptive, simple;
        // The last argument is the allowed distance from the curve, and the area limit below uses
        // the same 1.0. GetArea is halved in these checks because it gives twice the area.
        poly.AdaptiveSubdivide(adaptive, 1.0);
        poly.GetSimple(simple);
        QVERIFY(!adaptive.HasFlags() && !simple.HasFlags());
        // Points within the tolerance of the curve move the area by at most
        // the outline length times that tolerance.
        QVERIFY2(std::fabs(adaptive.GetArea() / 2 - ref.value("area").toDouble()) <= length * 1.0,
                 qPrintable(QString("%1 vs %2").arg(adaptive.GetArea() / 2).arg(ref.value("area").toDouble())));
        QVERIFY(std::fabs(simple.GetArea() / 2 - ref.value("area").toDouble()) <= length * 1.0);
        return;
    }

    if (kind == "simplify") {
        poly.Optimize(YPL_POLY_OPTIMIZE_EDGES);
        QCOMPARE(poly.GetArea() / 2, ref.value("area").toDouble());
        PointList expected;
        const QJsonArray ring = rings.at(0).toArray();
        // The reference ring ends with a copy of its first point, which the optimized polygon does
        // not have, so the last entry is skipped.
        for (int i = 0; i + 1 < ring.size(); ++i)
            expected << QPoint(ring[i].toArray()[0].toInt(), ring[i].toArray()[1].toInt());
        // The start point and direction may differ from the reference. The count check after it
        // catches a vertex that appears twice, which the sets would hide.
        QCOMPARE(pointSet(pointsOf(poly)), pointSet(expected));
        QCOMPARE(int(poly.GetSize()), expected.size());
        return;
    }

    poly.Clip(GVPRect(c.rect[0], c.rect[1], c.rect[2], c.rect[3]), kind == "clip-polygon");
    const PointList ours = pointsOf(poly);
    QVERIFY(!poly.HasFlags());
    for (int i = 1; i < ours.size(); ++i)
        QVERIFY2(ours[i] != ours[i - 1], "repeated consecutive point");

    if (rings.isEmpty()) {
        QCOMPARE(ours.size(), 0);
        return;
    }
    // Every vertex of the reference is one of ours.
    const QSet<QPair<int, int>> ourSet = pointSet(ours);
    for (const QJsonValue& ring : rings)
        for (const QJsonValue& v : ring.toArray()) {
            const double x = v.toArray()[0].toDouble(), y = v.toArray()[1].toDouble();
            // Our points are whole numbers while the reply holds doubles, so these are rounded
            // before the lookup.
            QVERIFY2(ourSet.contains({int(std::lround(x)), int(std::lround(y))}),
                     qPrintable(QString("reference vertex (%1, %2) missing").arg(x).arg(y)));
        }
    // Each of our points lies on the reference outline or, where the filters
    // bridge separate pieces, on the rectangle.
    const QJsonArray rectOutline = rectRing(c.rect);
    for (const QPoint& p : ours)
        QVERIFY2(distanceToRings(p, rings) < 1e-6 || distanceToRings(p, rectOutline) < 1e-6,
                 qPrintable(QString("point (%1, %2) off the outline").arg(p.x()).arg(p.y())));

    // Clipping keeps separate pieces in one point list, joined along the rectangle. For a polygon
    // the joins run out and back and add no area: the split arch still gives 2 * 20 * 100 = 4000.
    // For a polyline they would add length, such as the 30 units from (50, 0) to (80, 0), so the
    // length is compared just for a single piece.
    if (kind == "clip-polygon")
        QCOMPARE(poly.GetArea() / 2, ref.value("area").toDouble());
    else if (rings.size() == 1)
        QCOMPARE(polylineLength(ours), ref.value("length").toDouble());
}

void tst_YPLPolyClip::clipExamples_data()
{
    QTest::addColumn<PointList>("points");
    QTest::addColumn<bool>("polygonMode");
    QTest::addColumn<PointList>("expected");
    QTest::newRow("polyline to its inside part")
        << PointList{{-10, 5}, {20, 5}} << false << PointList{{0, 5}, {10, 5}};
    // These rows compare full lists, so the first point and the direction of the result are fixed
    // too.
    QTest::newRow("square around the rectangle gives its corners")
        << PointList{{-5, -5}, {15, -5}, {15, 15}, {-5, 15}} << true
        << PointList{{10, 10}, {0, 10}, {0, 0}, {10, 0}};
    QTest::newRow("all left gives nothing") << PointList{{-9, 1}, {-5, 5}, {-7, 9}} << false << PointList{};
    QTest::newRow("all above in polygon mode gives nothing") << PointList{{1, -9}, {5, -5}, {9, -7}} << true << PointList{};
    // First and last point are equal, so the line counts as a ring even in polyline mode. Its
    // sides pass exactly through the rectangle's corners, which gives four points, and the first
    // one is not repeated at the end.
    QTest::newRow("closed polyline is closed through the filters")
        << PointList{{-5, 5}, {5, -5}, {15, 5}, {5, 15}, {-5, 5}} << false
        << PointList{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    QTest::newRow("open polyline keeps its open end")
        << PointList{{-5, 5}, {5, -5}, {15, 5}} << false << PointList{{0, 0}, {10, 0}};
    // The shape lies above the rectangle and shares just the stretch from (2, 0) to (8, 0) with
    // it. Edges count as inside, so those two points survive without enclosing an area.
    QTest::newRow("touching along an edge leaves two points")
        << PointList{{0, -5}, {10, -5}, {8, 0}, {2, 0}} << true << PointList{{8, 0}, {2, 0}};
    QTest::newRow("empty stays empty") << PointList{} << true << PointList{};
    QTest::newRow("single inside point") << PointList{{3, 3}} << true << PointList{{3, 3}};
    QTest::newRow("edges are inside") << PointList{{0, 0}, {10, 0}, {10, 10}} << true << PointList{{0, 0}, {10, 0}, {10, 10}};
}

void tst_YPLPolyClip::clipExamples()
{
    QFETCH(PointList, points);
    QFETCH(bool, polygonMode);
    QFETCH(PointList, expected);
    YPLPolygon poly = makePoly(points, FlagList(points.size(), 0));
    poly.Clip(GVPRect(0, 0, 10, 10), polygonMode);
    QCOMPARE(pointsOf(poly), expected);
    QVERIFY(!poly.HasFlags());
}

// Options are written as bits. By the row names 1 opens, 2 closes, 4 drops repeats, 8 reduces by
// distance and 16 reduces edges, so 6 is 4 and 2 together.
void tst_YPLPolyClip::optimize_data()
{
    QTest::addColumn<PointList>("points");
    QTest::addColumn<FlagList>("flags");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("value"); // -1: no data
    QTest::addColumn<PointList>("expected");
    QTest::addColumn<bool>("keepsFlags");
    const PointList repeats{{0, 0}, {0, 0}, {5, 0}, {5, 5}, {0, 0}};
    QTest::newRow("drop repeats and closing points") << repeats << FlagList{} << 4 << -1
                                                     << PointList{{0, 0}, {5, 0}, {5, 5}} << false;
    // Repeats go first, along with the old closing point, and closing then adds the first point
    // again. The other order would lose the new closing point.
    QTest::newRow("drop repeats then close") << repeats << FlagList{} << 6 << -1
                                             << PointList{{0, 0}, {5, 0}, {5, 5}, {0, 0}} << false;
    QTest::newRow("reduce by the default distance 4") << PointList{{0, 0}, {3, 0}, {10, 0}} << FlagList{} << 8 << -1
                                                      << PointList{{0, 0}, {10, 0}} << false;
    // (3, 0) is 3 away from the start and stays at limit 2, though the default of 4 drops it in
    // the row before. (12, 0) is exactly 2 from (10, 0) and goes.
    QTest::newRow("reduce by a given distance") << PointList{{0, 0}, {3, 0}, {10, 0}, {12, 0}} << FlagList{} << 8 << 2
                                                << PointList{{0, 0}, {3, 0}, {10, 0}} << false;
    // (1, 1) and (2, 2) are about 1.4 and 2.8 from the start, both under 4. The one point left is
    // not kept as a polygon.
    QTest::newRow("reduce to one point is empty") << PointList{{0, 0}, {1, 1}, {2, 2}} << FlagList{} << 8 << -1
                                                  << PointList{} << false;
    QTest::newRow("open three equal points") << PointList{{1, 1}, {1, 1}, {1, 1}} << FlagList{} << 1 << -1
                                             << PointList{} << false;
    QTest::newRow("open removes trailing closing points")
        << PointList{{0, 0}, {5, 0}, {5, 5}, {0, 0}, {0, 0}} << FlagList{0, 2, 2, 0, 0} << 1 << -1
        << PointList{{0, 0}, {5, 0}, {5, 5}} << true;
    QTest::newRow("close keeps flags") << PointList{{0, 0}, {5, 0}, {5, 5}} << FlagList{0, 1, 0} << 2 << -1
                                       << PointList{{0, 0}, {5, 0}, {5, 5}, {0, 0}} << true;
    QTest::newRow("close on a closed polygon does nothing")
        << PointList{{0, 0}, {5, 0}, {0, 0}} << FlagList{} << 2 << -1 << PointList{{0, 0}, {5, 0}, {0, 0}} << false;
    // With both bits set on a closed polygon, opening wins and the closing point is not put back.
    QTest::newRow("close and open opens a closed polygon")
        << PointList{{0, 0}, {5, 0}, {5, 5}, {0, 0}} << FlagList{} << 3 << -1 << PointList{{0, 0}, {5, 0}, {5, 5}} << false;
    QTest::newRow("no options do nothing") << repeats << FlagList{} << 0 << -1 << repeats << false;
    QTest::newRow("edge reduction with the default percentage")
        << PointList{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}} << FlagList{} << 16 << -1
        << PointList{{0, 0}, {10, 0}, {10, 10}, {0, 10}} << false;
    QTest::newRow("edge reduction first drops repeats")
        << PointList{{0, 0}, {0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}} << FlagList{} << 16 << -1
        << PointList{{0, 0}, {10, 0}, {10, 10}, {0, 10}} << false;
    // The inside of this shape lies towards larger y, so -3 bends the top side outwards, while the
    // 3 in the next row is a dent. The value 0 is passed on as real data, unlike -1.
    QTest::newRow("edge reduction keeps an outward bend along a whole edge")
        << PointList{{0, 0}, {500, -3}, {1000, 0}, {1000, 1000}, {0, 1000}} << FlagList{} << 16 << 0
        << PointList{{0, 0}, {500, -3}, {1000, 0}, {1000, 1000}, {0, 1000}} << false;
    QTest::newRow("edge reduction drops an inward dent between corners")
        << PointList{{0, 0}, {500, 3}, {1000, 0}, {1000, 1000}, {0, 1000}} << FlagList{} << 16 << 50
        << PointList{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}} << false;
    // The shoulders at x = 400 and 600 go while the tip of the bump at (500, -2) stays.
    QTest::newRow("edge reduction drops the zigzag shoulders of a bump")
        << PointList{{0, 0}, {400, 0}, {500, -2}, {600, 0}, {1000, 0}, {1000, 1000}, {0, 1000}} << FlagList{} << 16 << 50
        << PointList{{0, 0}, {500, -2}, {1000, 0}, {1000, 1000}, {0, 1000}} << false;
}

void tst_YPLPolyClip::optimize()
{
    QFETCH(PointList, points);
    QFETCH(FlagList, flags);
    QFETCH(int, options);
    QFETCH(int, value);
    QFETCH(PointList, expected);
    QFETCH(bool, keepsFlags);
    YPLPolygon poly = makePoly(points, flags);
    YPLPolyOptimizeData data;
    // For -1 the cast gives a huge number, but it is not used: a negative value passes a null
    // pointer below, which selects the built-in default.
    data.nValue = quint64(value);
    poly.Optimize(quint32(options), value < 0 ? nullptr : &data);
    QCOMPARE(pointsOf(poly), expected);
    QCOMPARE(poly.HasFlags(), keepsFlags);
    if (keepsFlags)
        QCOMPARE(poly.GetFlags(1), quint8(flags[1]));
}

void tst_YPLPolyClip::reduceEdgesOnRings()
{
    // Degenerate inputs end without looping and keep a valid polygon.
    for (const PointList& pts : {PointList{}, PointList{{1, 1}}, PointList{{1, 1}, {1, 1}},
                                 PointList{{0, 0}, {9, 9}}, PointList{{0, 0}, {0, 0}, {4, 0}, {4, 0}}}) {
        YPLPolygon poly = makePoly(pts);
        // Called directly because Optimize would first drop the repeated points, and these inputs
        // are meant to reach the reduction as they are.
        YPLPolygon::ImplReduceEdges(poly, 0.0, 50);
        QVERIFY(poly.GetSize() <= pts.size());
    }
    // A fine circle keeps a recognisable outline.
    YPLPolygon circle(GVPPoint(0, 0), 1000, 1000, 256);
    const double area = circle.GetArea();
    circle.Optimize(YPL_POLY_OPTIMIZE_EDGES);
    // For scale, a regular octagon inside a circle covers about 90 percent of its area, so both
    // limits describe roughly the same coarsest outline. The factor 2 in GetArea cancels out in
    // the comparison.
    QVERIFY(circle.GetSize() >= 8);
    QVERIFY(circle.GetArea() > area * 0.9);
}

void tst_YPLPolyClip::flattening_data()
{
    QTest::addColumn<PointList>("points");
    QTest::addColumn<FlagList>("flags");
    QTest::addColumn<PointList>("adaptive");
    QTest::addColumn<int>("simpleCount"); // -1: same as the input
    const PointList straight{{0, 0}, {3, 0}, {6, 0}, {9, 0}};
    // The curve is flat, so the adaptive result is just its two ends. GetSimple gives 11 points:
    // the ten whole positions from 0 to 9, and the end point once more.
    QTest::newRow("straight quadruple") << straight << FlagList{0, 2, 2, 0} << PointList{{0, 0}, {9, 0}} << 11;
    // End points flagged 1 still form a curve for AdaptiveSubdivide, whereas GetSimple copies the
    // four points as they are.
    QTest::newRow("smooth end points") << straight << FlagList{1, 2, 2, 1} << PointList{{0, 0}, {9, 0}} << -1;
    QTest::newRow("controls without an end") << PointList{{0, 0}, {3, 0}, {6, 0}} << FlagList{0, 2, 2}
                                             << PointList{{0, 0}, {3, 0}, {6, 0}} << -1;
    QTest::newRow("line points are copied")
        << PointList{{0, 0}, {50, 50}, {0, 50}} << FlagList{0, 0, 0} << PointList{{0, 0}, {50, 50}, {0, 50}} << -1;
}

void tst_YPLPolyClip::flattening()
{
    QFETCH(PointList, points);
    QFETCH(FlagList, flags);
    QFETCH(PointList, adaptive);
    QFETCH(int, simpleCount);
    const YPLPolygon poly = makePoly(points, flags);
    YPLPolygon result;
    poly.AdaptiveSubdivide(result, 1.0);
    QCOMPARE(pointsOf(result), adaptive);
    QVERIFY(!result.HasFlags());
    // result still holds the adaptive points here, so the call has to replace them and not append.
    poly.GetSimple(result);
    QCOMPARE(int(result.GetSize()), simpleCount < 0 ? points.size() : simpleCount);
    QVERIFY(!result.HasFlags());
    if (simpleCount < 0)
        QCOMPARE(pointsOf(result), points);

    // Without flags both hand back the same record.
    const YPLPolygon plain = makePoly(points);
    plain.AdaptiveSubdivide(result, 1.0);
    QVERIFY(result == plain);
    plain.GetSimple(result);
    QVERIFY(result == plain);
}

void tst_YPLPolyClip::flatteningStaysOnTheCurve()
{
    const PointList pts{{0, 0}, {0, -800}, {1200, 800}, {1200, 0}};
    const YPLPolygon poly = makePoly(pts, {0, 2, 2, 0});
    // Evaluates the cubic at t, with c = 0 for x and 1 for y. It is computed from the control
    // points alone, independent of the code under test.
    auto curve = [&](double t, int c) {
        const double u = 1 - t;
        auto v = [&](int i) { return double(c ? pts[i].y() : pts[i].x()); };
        return u * u * u * v(0) + 3 * u * u * t * v(1) + 3 * u * t * t * v(2) + t * t * t * v(3);
    };
    PointList dense;
    for (int i = 0; i <= 4000; ++i)
        dense << QPoint(int(std::lround(curve(i / 4000.0, 0))), int(std::lround(curve(i / 4000.0, 1))));
    auto distance = [&](const QPoint& p) {
        double best = 1e300;
        for (const QPoint& q : dense)
            best = std::min(best, std::hypot(double(p.x() - q.x()), double(p.y() - q.y())));
        return best;
    };

    YPLPolygon adaptive;
    poly.AdaptiveSubdivide(adaptive, 1.0);
    QVERIFY(adaptive.GetSize() > 10);
    // The limit is the tolerance of 1.0 plus half a unit, as both the result and the dense samples
    // are rounded to whole coordinates.
    for (const QPoint& p : pointsOf(adaptive))
        QVERIFY(distance(p) <= 1.5);

    YPLPolygon simple;
    poly.GetSimple(simple);
    const PointList s = pointsOf(simple);
    QVERIFY(s.size() <= 26);
    QCOMPARE(s.last(), QPoint(1200, 0));
    QCOMPARE(s[s.size() - 2], QPoint(1200, 0)); // the end point follows the last sample
    // The final pair is left out of the check for repeats, because there the end point is expected
    // twice.
    for (int i = 1; i + 1 < s.size(); ++i)
        QVERIFY(s[i] != s[i - 1]);
    for (const QPoint& p : s)
        QVERIFY(distance(p) <= 1.5);
}

void tst_YPLPolyClip::flatteningIsCapped()
{
    // 21844 wide curves flatten to far more than 65535 points: the result
    // stops at the cap instead of wrapping its count.
    const int segments = 21844;
    // This is 21844 * 3 + 1 = 65533 points. One more curve would need 65536, which a quint16 turns
    // into 0.
    YPLPolygon poly(quint16(segments * 3 + 1));
    // Neighbouring curves share an end point: index 3 * i ends one curve and starts the next. The
    // loop therefore leaves the very last end point to be set after it.
    for (int i = 0; i < segments; ++i) {
        poly[quint16(3 * i)] = GVPPoint(0, 0);
        poly[quint16(3 * i + 1)] = GVPPoint(0, -100000);
        poly[quint16(3 * i + 2)] = GVPPoint(100000, -100000);
        poly.SetFlags(quint16(3 * i + 1), YPL_POLY_CONTROL);
        poly.SetFlags(quint16(3 * i + 2), YPL_POLY_CONTROL);
    }
    poly[quint16(segments * 3)] = GVPPoint(0, 0);
    YPLPolygon result;
    poly.AdaptiveSubdivide(result, 1.0);
    QCOMPARE(result.GetSize(), quint16(0xFFFF));
    QCOMPARE(result.GetPoint(0), GVPPoint(0, 0));

    // Clipping a long zigzag adds crossings beyond the cap.
    YPLPolygon zigzag(quint16(0xFFFF));
    // Each of the 65534 sides runs between x = -100 and 100 and crosses both -10 and 10, about
    // 131000 crossings in all. The y values stay within the rectangle, so top and bottom cut
    // nothing.
    for (int i = 0; i < 0xFFFF; ++i)
        zigzag[quint16(i)] = GVPPoint(i % 2 ? 100 : -100, i);
    zigzag.Clip(GVPRect(-10, 0, 10, 0xFFFF), false);
    QCOMPARE(zigzag.GetSize(), quint16(0xFFFF));
}

QTEST_MAIN(tst_YPLPolyClip)
#include "tst_yplpolyclip.moc"
