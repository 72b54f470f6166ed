/*
 * Checks the geometry helpers on integer points and rectangles: hit tests, distances, nearest
 * points, lengths, bounds and ray crossings. The rows pin details that differ between similar
 * functions, above all whether a result is rounded or truncated and whether it is clamped to the
 * segment. Polygon hits go through a CGVPolyHitCalc, which is filled first, passed to
 * GVPCheckPolyHit and then asked for IsHit(). Hand-made cases are backed by a table read from a
 * text file, and the last test goes to the limits of 32-bit coordinates.
 */
#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/yplpolygon.h"

#include "gvptestformat.h"
#include "testhelpers.h"

#include <QtTest/QtTest>

namespace {
// Prepares a hit test: the rectangle's edges become the search area and isLine selects how the
// points are treated. Both callers pass 0 for a closed polygon. The result is valid after
// GVPCheckPolyHit has run on it.
CGVPolyHitCalc calc(const GVPRect& r, int isLine)
{
    CGVPolyHitCalc h;
    h.x1 = r.left;
    h.x2 = r.right;
    h.y1 = r.top;
    h.y2 = r.bottom;
    h.isLine = isLine;
    return h;
}
} // namespace

class tst_GVDrawHelperGeometry : public QObject
{
    Q_OBJECT

private slots:
    void rectHitPoints_data();
    void rectHitPoints();
    void closedPolygonHit_data();
    void closedPolygonHit();
    void hitAgainstShapely_data();
    void hitAgainstShapely();
    void ptInRect_data();
    void ptInRect();
    void distanceToLine_data();
    void distanceToLine();
    void nearestPointOnLine_data();
    void nearestPointOnLine();
    void getNearestPointOnLine_data();
    void getNearestPointOnLine();
    void nearToPolygonPoint_data();
    void nearToPolygonPoint();
    void pointOnPoly2_data();
    void pointOnPoly2();
    void lineLengthAndBounds();
    void maxRectExt_data();
    void maxRectExt();
    void crossesRay_data();
    void crossesRay();
    void extremeCoordinates();
};

void tst_GVDrawHelperGeometry::rectHitPoints_data()
{
    QTest::addColumn<GVPPoint>("a");
    QTest::addColumn<GVPPoint>("b");
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<bool>("hit");

    // The rectangle spans x 5 to 10 and y 0 to 10. The diagonal from (0, -5) to (15, 15) is at y
    // 1.67 where x is 5 and at y 8.33 where x is 10, so it hits although both ends lie outside.
    // The one from (0, 3) to (3, 0) ends before x reaches 5.
    const GVPRect r(5, 0, 10, 10);
    QTest::newRow("crosses both sides") << GVPPoint(0, 5) << GVPPoint(20, 5) << r << true;
    QTest::newRow("passes below") << GVPPoint(0, 20) << GVPPoint(20, 20) << r << false;
    QTest::newRow("first end inside, crossing the right edge")
        << GVPPoint(6, 6) << GVPPoint(30, 6) << r << true;
    QTest::newRow("last end inside") << GVPPoint(30, 6) << GVPPoint(6, 6) << r << true;
    QTest::newRow("vertical through") << GVPPoint(7, -5) << GVPPoint(7, 50) << r << true;
    QTest::newRow("vertical left of it") << GVPPoint(2, -5) << GVPPoint(2, 50) << r << false;
    QTest::newRow("diagonal through") << GVPPoint(0, -5) << GVPPoint(15, 15) << r << true;
    QTest::newRow("diagonal missing the corner") << GVPPoint(0, 3) << GVPPoint(3, 0) << r << false;
    QTest::newRow("fully left") << GVPPoint(-10, 2) << GVPPoint(-1, 8) << r << false;
}

void tst_GVDrawHelperGeometry::rectHitPoints()
{
    QFETCH(GVPPoint, a);
    QFETCH(GVPPoint, b);
    QFETCH(GVPRect, rect);
    QFETCH(bool, hit);
    QCOMPARE(CGVDrawHelper::RectHitPoints(a, b, rect), hit);
}

void tst_GVDrawHelperGeometry::closedPolygonHit_data()
{
    QTest::addColumn<QVector<GVPPoint>>("poly");
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<bool>("hit");

    const QVector<GVPPoint> square = points({0, 0, 100, 0, 100, 100, 0, 100});
    // No edge touches this rectangle, so testing edges is not enough; the polygon's interior has
    // to count as well.
    QTest::newRow("rectangle inside the polygon") << square << GVPRect(40, 40, 60, 60) << true;
    QTest::newRow("rectangle outside") << square << GVPRect(140, 40, 160, 60) << false;
    QTest::newRow("rectangle over an edge") << square << GVPRect(90, 40, 110, 60) << true;
    QTest::newRow("polygon inside the rectangle") << square << GVPRect(-10, -10, 200, 200) << true;
    // One outline draws both squares: it returns to (0, 0), steps to (30, 30) and walks the inner
    // square in the opposite direction. The closing edge from (30, 30) to (0, 0) retraces that
    // step, so the two cancel out in a crossing count. The area from 30 to 70 is therefore
    // outside.
    const QVector<GVPPoint> ring = points({0, 0, 100, 0, 100, 100, 0, 100, 0, 0,
                                           30, 30, 30, 70, 70, 70, 70, 30, 30, 30});
    QTest::newRow("rectangle in a hole of the outline") << ring << GVPRect(40, 40, 60, 60) << false;
    // The hypotenuse is the line x + y = 100. The nearest corner of the first rectangle sums to
    // 120, so it misses even though it lies within the triangle's bounds. The farthest corner of
    // the second sums to 40, so it is inside.
    const QVector<GVPPoint> triangle = points({0, 0, 100, 0, 0, 100});
    QTest::newRow("beyond the hypotenuse") << triangle << GVPRect(60, 60, 70, 70) << false;
    QTest::newRow("before the hypotenuse") << triangle << GVPRect(10, 10, 20, 20) << true;
}

void tst_GVDrawHelperGeometry::closedPolygonHit()
{
    QFETCH(QVector<GVPPoint>, poly);
    QFETCH(GVPRect, rect);
    QFETCH(bool, hit);
    CGVPolyHitCalc h = calc(rect, 0);
    // The point count is passed as 16 bits, which limits an outline to 65535 points.
    GVPCheckPolyHit(YPLPolygon(quint16(poly.size()), poly.constData()), h);
    QCOMPARE(h.IsHit(), hit);
}

void tst_GVDrawHelperGeometry::hitAgainstShapely_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("fields");
    for (const char* kind : {"seg", "poly"})
    {
        const QList<QStringList> rows = readTable(QStringLiteral("polyhit_table.txt"), QLatin1String(kind));
        // Rows are numbered from 0 within each kind, so a failure named "poly 3" leads to the
        // fourth poly row of the table.
        for (int i = 0; i < rows.size(); ++i)
            QTest::addRow("%s %d", kind, i) << QString::fromLatin1(kind) << rows[i];
    }
}

void tst_GVDrawHelperGeometry::hitAgainstShapely()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, fields);
    // Four rectangle edges, the hit flag and two points of two numbers make 9 fields. With fewer,
    // the fixed indexes below or pts[1] would run past the end.
    QVERIFY(fields.size() >= 9);
    const GVPRect rect(fields[0].toInt(), fields[1].toInt(), fields[2].toInt(), fields[3].toInt());
    const bool hit = fields[4] == QLatin1String("1");
    QVector<GVPPoint> pts;
    // Coordinates start after the flag and are read in pairs; the i + 1 test keeps a single number
    // left at the end from being read as half a point.
    for (int i = 5; i + 1 < fields.size(); i += 2)
        pts.append(GVPPoint(fields[i].toInt(), fields[i + 1].toInt()));
    if (kind == QLatin1String("seg"))
    {
        QCOMPARE(CGVDrawHelper::RectHitPoints(pts[0], pts[1], rect), hit);
        return;
    }
    CGVPolyHitCalc h = calc(rect, 0);
    GVPCheckPolyHit(YPLPolygon(quint16(pts.size()), pts.constData()), h);
    QCOMPARE(h.IsHit(), hit);
}

// Edges belong to the rectangle, so (10, 10) is inside 0 to 10. With left 10 and right 0 no x can
// satisfy both limits, so a reversed rectangle contains nothing.
void tst_GVDrawHelperGeometry::ptInRect_data()
{
    QTest::addColumn<GVPPoint>("p");
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<bool>("inside");
    QTest::newRow("on the corner") << GVPPoint(10, 10) << GVPRect(0, 0, 10, 10) << true;
    QTest::newRow("reversed edges are not reordered") << GVPPoint(10, 10) << GVPRect(10, 10, 0, 0) << false;
    QTest::newRow("outside") << GVPPoint(11, 5) << GVPRect(0, 0, 10, 10) << false;
}

void tst_GVDrawHelperGeometry::ptInRect()
{
    QFETCH(GVPPoint, p);
    QFETCH(GVPRect, rect);
    QFETCH(bool, inside);
    QCOMPARE(CGVDrawHelper::GVPtInRect(p, rect), inside);
}

// Beside the segment, half the width is taken off and the result stops at 0: 3 - 1 = 2 for width
// 2, while 3 - 5 becomes 0 for width 10. Past an end, the distance to that end counts in full:
// offsets 3 and 4 give 5.
void tst_GVDrawHelperGeometry::distanceToLine_data()
{
    QTest::addColumn<GVPPoint>("p");
    QTest::addColumn<GVPPoint>("a");
    QTest::addColumn<GVPPoint>("b");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("distance");

    QTest::newRow("foot inside, half width taken off") << GVPPoint(5, 3) << GVPPoint(0, 0) << GVPPoint(10, 0) << 2.0 << 2.0;
    QTest::newRow("wide line covers the point") << GVPPoint(5, 3) << GVPPoint(0, 0) << GVPPoint(10, 0) << 10.0 << 0.0;
    QTest::newRow("before a: no width") << GVPPoint(-3, 4) << GVPPoint(0, 0) << GVPPoint(10, 0) << 2.0 << 5.0;
    QTest::newRow("beyond b: no width") << GVPPoint(13, 4) << GVPPoint(0, 0) << GVPPoint(10, 0) << 2.0 << 5.0;
    QTest::newRow("a equals b") << GVPPoint(3, 4) << GVPPoint(0, 0) << GVPPoint(0, 0) << 2.0 << 5.0;
    // The foot (1.5, 1.5) is rounded to (2, 2) before measuring.
    QTest::newRow("foot rounded to whole units") << GVPPoint(0, 3) << GVPPoint(0, 0) << GVPPoint(10, 10) << 0.0 << std::sqrt(5.0);
}

void tst_GVDrawHelperGeometry::distanceToLine()
{
    QFETCH(GVPPoint, p);
    QFETCH(GVPPoint, a);
    QFETCH(GVPPoint, b);
    QFETCH(double, width);
    QFETCH(double, distance);
    // The call takes the line's ends first and the point last, unlike the column order.
    QCOMPARE(CGVDrawHelper::DistanceToLine(&a, &b, width, &p), distance);
}

// The line is treated as infinite, so the foot may lie outside a and b. In the last row it falls
// behind a, at -0.15 of the way to b, which is (1.5, 1.5) and rounds to (2, 2). If a equals b
// there is no direction, and that point is the answer.
void tst_GVDrawHelperGeometry::nearestPointOnLine_data()
{
    QTest::addColumn<GVPPoint>("p");
    QTest::addColumn<GVPPoint>("a");
    QTest::addColumn<GVPPoint>("b");
    QTest::addColumn<GVPPoint>("nearest");
    QTest::newRow("foot inside") << GVPPoint(5, 5) << GVPPoint(0, 0) << GVPPoint(10, 0) << GVPPoint(5, 0);
    QTest::newRow("foot beyond the segment") << GVPPoint(15, 5) << GVPPoint(0, 0) << GVPPoint(10, 0) << GVPPoint(15, 0);
    QTest::newRow("a equals b") << GVPPoint(15, 5) << GVPPoint(1, 2) << GVPPoint(1, 2) << GVPPoint(1, 2);
    QTest::newRow("rounded half away from zero") << GVPPoint(0, 3) << GVPPoint(0, 0) << GVPPoint(-10, -10) << GVPPoint(2, 2);
}

void tst_GVDrawHelperGeometry::nearestPointOnLine()
{
    QFETCH(GVPPoint, p);
    QFETCH(GVPPoint, a);
    QFETCH(GVPPoint, b);
    QFETCH(GVPPoint, nearest);
    QCOMPARE(CGVDrawHelper::NearestPointOnLine(p, a, b), nearest);
}

// Unlike NearestPointOnLine, this one stays on the segment: when the foot falls outside, it gives
// the nearer end and returns 0. For (20, 11) the foot is (15.5, 15.5), so the answer is (10, 10).
// It also cuts off fractions instead of rounding them, so the two functions are not
// interchangeable.
void tst_GVDrawHelperGeometry::getNearestPointOnLine_data()
{
    QTest::addColumn<GVPPoint>("p");
    QTest::addColumn<GVPPoint>("a");
    QTest::addColumn<GVPPoint>("b");
    QTest::addColumn<GVPPoint>("nearest");
    QTest::addColumn<int>("onSegment");
    QTest::newRow("horizontal, beyond b") << GVPPoint(15, 5) << GVPPoint(0, 0) << GVPPoint(10, 0) << GVPPoint(10, 0) << 0;
    QTest::newRow("horizontal, inside") << GVPPoint(5, 5) << GVPPoint(0, 0) << GVPPoint(10, 0) << GVPPoint(5, 0) << 1;
    QTest::newRow("vertical, above the ends") << GVPPoint(3, -7) << GVPPoint(0, 10) << GVPPoint(0, 0) << GVPPoint(0, 0) << 0;
    QTest::newRow("vertical, inside") << GVPPoint(3, 7) << GVPPoint(0, 10) << GVPPoint(0, 0) << GVPPoint(0, 7) << 1;
    QTest::newRow("slanted, before a") << GVPPoint(-5, 0) << GVPPoint(0, 0) << GVPPoint(10, 10) << GVPPoint(0, 0) << 0;
    QTest::newRow("slanted, beyond b") << GVPPoint(20, 11) << GVPPoint(0, 0) << GVPPoint(10, 10) << GVPPoint(10, 10) << 0;
    // The foot (-1.5, -1.5) truncates toward zero to (-1, -1).
    QTest::newRow("slanted, truncated") << GVPPoint(0, -3) << GVPPoint(0, 0) << GVPPoint(-10, -10) << GVPPoint(-1, -1) << 1;
}

void tst_GVDrawHelperGeometry::getNearestPointOnLine()
{
    QFETCH(GVPPoint, p);
    QFETCH(GVPPoint, a);
    QFETCH(GVPPoint, b);
    QFETCH(GVPPoint, nearest);
    QFETCH(int, onSegment);
    // No row expects (99, 99), so the check also shows that the point is written when the return
    // value is 0.
    GVPPoint out(99, 99);
    QCOMPARE(CGVDrawHelper::GetNearestPointOnLine(a, b, p, out), onSegment);
    QCOMPARE(out, nearest);
}

// The path runs right along y = 0 to (10, 0) and then along x = 10 to (10, 10). From (12, 3) the
// second segment is 2 away and the first about 3.6. Mode 0 keeps the result on the segment, so a
// point past the end gets the end itself.
void tst_GVDrawHelperGeometry::nearToPolygonPoint_data()
{
    QTest::addColumn<GVPPoint>("p");
    QTest::addColumn<int>("mode");
    QTest::addColumn<GVPPoint>("nearest");
    QTest::newRow("mode 0, second segment") << GVPPoint(12, 3) << 0 << GVPPoint(10, 3);
    QTest::newRow("mode 1, second segment") << GVPPoint(12, 3) << 1 << GVPPoint(10, 3);
    QTest::newRow("mode 0, beyond the end") << GVPPoint(12, 30) << 0 << GVPPoint(10, 10);
    // Mode 1 takes the foot on the infinite line of the nearest segment.
    QTest::newRow("mode 1, beyond the end") << GVPPoint(12, 30) << 1 << GVPPoint(10, 30);
}

void tst_GVDrawHelperGeometry::nearToPolygonPoint()
{
    QFETCH(GVPPoint, p);
    QFETCH(int, mode);
    QFETCH(GVPPoint, nearest);
    const QVector<GVPPoint> line = points({0, 0, 10, 0, 10, 10});
    QCOMPARE(CGVDrawHelper::GetNearToPolygonPoint(line.constData(), line.size(), mode, 1, &p), nearest);
    // A single point makes no segment, so the point asked about comes back unchanged.
    QCOMPARE(CGVDrawHelper::GetNearToPolygonPoint(line.constData(), 1, mode, 1, &p), p);
}

// The index names the segment by its first point, and -1 means none. Mode 0 accepts a segment near
// the point, while mode 1 takes the nearest one at any distance: (50, 50) is about 64 from the
// first segment and 56.6 from the second, giving 1. At the shared corner both distances are 0 and
// the lower index wins.
void tst_GVDrawHelperGeometry::pointOnPoly2_data()
{
    QTest::addColumn<GVPPoint>("p");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::newRow("on the second segment") << GVPPoint(10, 3) << 0 << 3 << 1;
    QTest::newRow("next to the first segment") << GVPPoint(4, 1) << 0 << 3 << 0;
    QTest::newRow("far away") << GVPPoint(50, 50) << 0 << 3 << -1;
    QTest::newRow("far away, nearest line") << GVPPoint(50, 50) << 1 << 3 << 1;
    QTest::newRow("corner: first of equals") << GVPPoint(10, 0) << 1 << 3 << 0;
    QTest::newRow("one point") << GVPPoint(0, 0) << 0 << 1 << -1;
}

void tst_GVDrawHelperGeometry::pointOnPoly2()
{
    QFETCH(GVPPoint, p);
    QFETCH(int, mode);
    QFETCH(int, count);
    QFETCH(int, index);
    const QVector<GVPPoint> line = points({0, 0, 10, 0, 10, 10});
    QCOMPARE(CGVDrawHelper::GetPointOnPoly2(line.constData(), count, p, mode), index);
}

void tst_GVDrawHelperGeometry::lineLengthAndBounds()
{
    // The steps are 5 (offsets 3 and 4) and 6, so the length is 11. A null array or fewer than two
    // points gives 0.
    const QVector<GVPPoint> line = points({0, 0, 3, 4, 3, 10});
    QCOMPARE(CGVDrawHelper::CalcLineLength(line.constData(), line.size()), 11.0);
    QCOMPARE(CGVDrawHelper::CalcLineLength(nullptr, 3), 0.0);
    QCOMPARE(CGVDrawHelper::CalcLineLength(line.constData(), 1), 0.0);
    const QList<GVPPoint> list = line.toList();
    QCOMPARE(CGVDrawHelper::CalcLineLength2(&list), 11.0);

    const QList<GVPPoint> two = {GVPPoint(5, 1), GVPPoint(-2, 7)};
    QCOMPARE(CGVDrawHelper::GetBoundRect(&two), GVPRect(-2, 1, 5, 7));
    const QList<GVPPoint> none;
    // An empty list gives a rectangle whose right and bottom lie below its left and top, so it
    // must not be used as a real area.
    QCOMPARE(CGVDrawHelper::GetBoundRect(&none), GVPRect(0, 0, -32767, -32767));

    // Touching counts: these two share just the point (10, 10). A gap of one unit is enough to
    // separate the next pair.
    QVERIFY(CGVDrawHelper::Intersection(GVPRect(0, 0, 10, 10), GVPRect(10, 10, 20, 20)));
    QVERIFY(!CGVDrawHelper::Intersection(GVPRect(0, 0, 10, 10), GVPRect(11, 0, 20, 20)));
}

// A rectangle without extent is left out of the union, so the point at (50, 50) does not stretch
// the result and a zero rectangle does not pull it to the origin. Reversed edges are put in order
// first: 10 to 0 is read as 0 to 10, which joined with 5 to 20 gives 0 to 20.
void tst_GVDrawHelperGeometry::maxRectExt_data()
{
    QTest::addColumn<GVPRect>("a");
    QTest::addColumn<GVPRect>("b");
    QTest::addColumn<GVPRect>("merged");
    QTest::newRow("zero first") << GVPRect(0, 0, 0, 0) << GVPRect(1, 2, 3, 4) << GVPRect(1, 2, 3, 4);
    QTest::newRow("reversed first") << GVPRect(10, 10, 0, 0) << GVPRect(5, 5, 20, 20) << GVPRect(0, 0, 20, 20);
    QTest::newRow("point second") << GVPRect(1, 2, 3, 4) << GVPRect(50, 50, 50, 50) << GVPRect(1, 2, 3, 4);
    QTest::newRow("disjoint") << GVPRect(-5, 0, 0, 5) << GVPRect(10, -3, 12, 1) << GVPRect(-5, -3, 12, 5);
}

void tst_GVDrawHelperGeometry::maxRectExt()
{
    QFETCH(GVPRect, a);
    QFETCH(GVPRect, b);
    QFETCH(GVPRect, merged);
    QCOMPARE(CGVDrawHelper::GetMaxRectExt(a, b), merged);
}

// At y = 5 the segment is at x = 5. The ray from x = 8 reaches it, the one from x = 2 starts past
// it, and a start exactly on it counts as crossing. At y = -1 the ray misses the segment's span
// from 0 to 10.
void tst_GVDrawHelperGeometry::crossesRay_data()
{
    QTest::addColumn<GVPPoint>("p");
    QTest::addColumn<bool>("crosses");
    // Segment (0, 0)-(10, 10): the ray runs left from p.
    QTest::newRow("right of the segment") << GVPPoint(8, 5) << true;
    QTest::newRow("left of the segment") << GVPPoint(2, 5) << false;
    QTest::newRow("on the segment") << GVPPoint(5, 5) << true;
    QTest::newRow("above its span") << GVPPoint(8, -1) << false;
}

void tst_GVDrawHelperGeometry::crossesRay()
{
    QFETCH(GVPPoint, p);
    QFETCH(bool, crosses);
    QCOMPARE(GVPLine_crosses_ray(GVPPoint(0, 0), GVPPoint(10, 10), p), crosses);
    // Swapping the ends must not change the answer.
    QCOMPARE(GVPLine_crosses_ray(GVPPoint(10, 10), GVPPoint(0, 0), p), crosses);
}

void tst_GVDrawHelperGeometry::extremeCoordinates()
{
    // Offsets across the whole 32-bit range must neither wrap nor overflow.
    const GVPPoint lo(-2147483647 - 1, -2147483647 - 1), hi(2147483647, 2147483647);
    // The segment climbs 10 units over the full width, so near x = 0 it is about 5 above the
    // lowest value, just within the rectangle's top edge at 1 above it.
    QVERIFY(CGVDrawHelper::RectHitPoints(lo, GVPPoint(2147483647, -2147483647 - 1 + 10), GVPRect(-10, -2147483647, 10, 2147483647)));
    // Each axis differs by 4294967295, more than a 32-bit int can hold, so the subtraction needs a
    // wider type.
    QCOMPARE(CGVDrawHelper::Distance(lo, hi), std::sqrt(2.0) * 4294967295.0);
    // The line is y = x, so the origin is its own nearest point; any precision lost in the large
    // products would show up here as an offset.
    QCOMPARE(CGVDrawHelper::NearestPointOnLine(GVPPoint(0, 0), lo, hi), GVPPoint(0, 0));
}

QTEST_MAIN(tst_GVDrawHelperGeometry)
#include "tst_gvdrawhelpergeometry.moc"
