/*
 * Checks the point and rectangle hit tests for polygons, polypolygons and their bezier
 * counterparts against known answers. Outlines are written as plain point lists, and small
 * builders turn one list into the different polygon types, so a single expected answer can be put
 * to several overloads. Some answers come from a text table read at run time, the others are
 * written out by hand. For closed shapes a border counts as hit, and overlapping polygons combine
 * by parity: an area covered twice is outside.
 */
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/shape/gvpolyhit.h"

#include <QtCore/QFile>
#include <QtCore/QPoint>
#include <QtCore/QTextStream>
#include <QtCore/QVector>
#include <QtTest/QtTest>

using PointList = QVector<QPoint>;
using Rings = QVector<PointList>;
Q_DECLARE_METATYPE(Rings)
Q_DECLARE_METATYPE(GVPRect)

namespace
{

// The first point is not repeated at the end: the closing edge stays implied, which is what lets
// the tests tell closed from open outlines. Counts and indexes are 16-bit, so a ring can hold at
// most 65535 points.
YPLPolygon makePoly(const PointList& pts)
{
    YPLPolygon poly(quint16(pts.size()));
    for (int i = 0; i < pts.size(); ++i)
        poly[quint16(i)] = GVPPoint(pts[i].x(), pts[i].y());
    return poly;
}

YPLPolyPolygon makePolyPoly(const Rings& rings)
{
    YPLPolyPolygon out;
    for (const PointList& r : rings)
        out.Insert(makePoly(r));
    return out;
}

// The same outline as bezier polygons without curves.
YPLXPolyPolygon makeXPolyPoly(const Rings& rings)
{
    YPLXPolyPolygon out;
    for (const PointList& r : rings)
        out.Insert(YPLXPolygon(makePoly(r)));
    return out;
}

const Rings kSquare{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}};
// Both rings run the same way round, so parity and not direction makes the second one a hole:
// (50,50) lies in two rings and is outside, (10,50) lies in one and is inside.
const Rings kSquareWithHole{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{30, 30}, {70, 30}, {70, 70}, {30, 70}}};
const Rings kTriangle{{{0, 0}, {100, 0}, {50, 100}}};

// One table row written by gen_hittest_table.py (shapely's answers).
struct OracleRow
{
    QString kind;
    QVector<int> query;
    // For kind "pt" this is the exact CheckPointTouchesPoly result: 0 outside, 1 inside, 2 on the
    // outline. For the other kinds only zero or non-zero matters.
    int answer = 0;
    Rings rings;
};

// Fields on a line are kind, query numbers, answer, ring count, then for each ring its point count
// and that many x y pairs. So "pt 5 5 1 1 3 0 0 20 0 0 20" asks about (5,5) in one three-point
// ring and expects 1. A file that can't be opened gives an empty vector, which the caller has to
// check.
QVector<OracleRow> readOracle()
{
    QVector<OracleRow> rows;
    QFile file(QStringLiteral(GV_TEST_DATA_DIR "/hittest_table.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.isEmpty())
            continue;
        OracleRow row;
        row.kind = f[0];
        // The first letter decides how many numbers are read, so a rectangle kind must begin with
        // r and a point kind must not, or the later fields would shift.
        const int nQuery = row.kind.startsWith(QLatin1Char('r')) ? 4 : 2;
        int i = 1;
        for (int k = 0; k < nQuery; ++k)
            row.query << f[i++].toInt();
        row.answer = f[i++].toInt();
        const int nRings = f[i++].toInt();
        for (int r = 0; r < nRings; ++r) {
            const int n = f[i++].toInt();
            PointList pts;
            for (int p = 0; p < n; ++p, i += 2)
                pts << QPoint(f[i].toInt(), f[i + 1].toInt());
            row.rings << pts;
        }
        rows << row;
    }
    return rows;
}

} // namespace

// Qt Test pairs slots by name: a slot ending in _data fills the table for the slot without that
// ending, which then runs once per row.
class tst_GVPolyHit : public QObject
{
    Q_OBJECT

private slots:
    void shapelyTable_data();
    void shapelyTable();
    void rectAgainstClosedAndOpen_data();
    void rectAgainstClosedAndOpen();
    void pointTouchesPoly_data();
    void pointTouchesPoly();
    void pointInsideNestedPolygons_data();
    void pointInsideNestedPolygons();
    void exactProductsOnLargeCoordinates();
    void bezierOutlinesAreFlattened();
};

void tst_GVPolyHit::shapelyTable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVector<int>>("query");
    QTest::addColumn<int>("answer");
    QTest::addColumn<Rings>("rings");
    const QVector<OracleRow> rows = readOracle();
    // Without rows the test function would have nothing to compare, so a lost table has to fail
    // here, before any row is added.
    QVERIFY2(rows.size() > 1000, "hittest_table.txt is missing or short");
    int n = 0;
    for (const OracleRow& row : rows) {
        const QByteArray name = QStringLiteral("%1 %2").arg(row.kind).arg(++n).toLatin1();
        QTest::newRow(name.constData()) << row.kind << row.query << row.answer << row.rings;
    }
}

void tst_GVPolyHit::shapelyTable()
{
    QFETCH(QString, kind);
    QFETCH(QVector<int>, query);
    QFETCH(int, answer);
    QFETCH(Rings, rings);

    const YPLPolyPolygon polys = makePolyPoly(rings);
    const YPLXPolyPolygon xpolys = makeXPolyPoly(rings);
    // rings[0] alone and the whole set are held to the same answer here, so such a row should
    // carry just one ring. CheckPointTouchesPoly tells inside from on the outline;
    // IsPointInsidePoly counts both as inside.
    if (kind == QLatin1String("pt")) {
        const GVPPoint pt(query[0], query[1]);
        const YPLPolygon poly = makePoly(rings[0]);
        QCOMPARE(CheckPointTouchesPoly(poly, pt), answer);
        QCOMPARE(IsPointInsidePoly(poly, pt), answer != 0);
        QCOMPARE(IsPointInsidePoly(YPLXPolygon(poly), pt, nullptr), answer != 0);
        QCOMPARE(IsPointInsidePoly(polys, pt), answer != 0);
    } else if (kind == QLatin1String("ptpoly")) {
        const GVPPoint pt(query[0], query[1]);
        QCOMPARE(IsPointInsidePoly(polys, pt), answer != 0);
        QCOMPARE(IsPointInsidePoly(xpolys, pt, nullptr), answer != 0);
    } else if (kind == QLatin1String("rpoly")) {
        const GVPRect rect(query[0], query[1], query[2], query[3]);
        QCOMPARE(IsRectTouchesPoly(polys, rect), answer != 0);
        QCOMPARE(IsRectTouchesPoly(xpolys, rect, nullptr), answer != 0);
        if (rings.size() == 1) {
            QCOMPARE(IsRectTouchesPoly(makePoly(rings[0]), rect), answer != 0);
            QCOMPARE(IsRectTouchesPoly(YPLXPolygon(makePoly(rings[0])), rect, nullptr), answer != 0);
        }
    } else {
        // Any kind not named above lands here as an open polyline test, and it needs the four
        // query numbers that a leading r brings.
        const GVPRect rect(query[0], query[1], query[2], query[3]);
        QCOMPARE(IsRectTouchesLine(polys, rect), answer != 0);
        QCOMPARE(IsRectTouchesLine(xpolys, rect, nullptr), answer != 0);
        if (rings.size() == 1) {
            QCOMPARE(IsRectTouchesLine(makePoly(rings[0]), rect), answer != 0);
            QCOMPARE(IsRectTouchesLine(YPLXPolygon(makePoly(rings[0])), rect, nullptr), answer != 0);
            if (rings[0].size() == 2) {
                const GVPPoint a(rings[0][0].x(), rings[0][0].y());
                const GVPPoint b(rings[0][1].x(), rings[0][1].y());
                QCOMPARE(IsRectTouchesLine(a, b, rect), answer != 0);
            }
        }
    }
}

// closedHit is for the filled shape with its closing edge, openHit for the drawn segments alone.
// They differ where a rectangle lies wholly in the area or meets just the closing edge.
void tst_GVPolyHit::rectAgainstClosedAndOpen_data()
{
    QTest::addColumn<Rings>("rings");
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<bool>("closedHit");
    QTest::addColumn<bool>("openHit");

    QTest::newRow("inside the area: only the closed outline") << kSquare << GVPRect(40, 40, 60, 60) << true << false;
    QTest::newRow("around the whole outline") << kSquare << GVPRect(-10, -10, 110, 110) << true << true;
    QTest::newRow("touches a vertex with its corner") << kSquare << GVPRect(100, 100, 120, 120) << true << true;
    QTest::newRow("touches a vertex with its side") << kTriangle << GVPRect(40, 100, 60, 120) << true << true;
    // Rectangle sides are inclusive: the side at y = 0 meets the edge at y = 0, while y = -1 in
    // the next row misses it.
    QTest::newRow("touches an edge with its side") << kSquare << GVPRect(40, -20, 60, 0) << true << true;
    QTest::newRow("one unit off an edge") << kSquare << GVPRect(40, -20, 60, -1) << false << false;
    // The closing edge runs from (50,100) back to (0,0) and passes (25,50). A rectangle with equal
    // corners still covers that one point and must not be taken as empty.
    QTest::newRow("a point rectangle on the closing edge") << kTriangle << GVPRect(25, 50, 25, 50) << true << false;
    QTest::newRow("a point rectangle on a sloped edge") << kTriangle << GVPRect(75, 50, 75, 50) << true << true;
    QTest::newRow("touches the first point of the polyline") << kTriangle << GVPRect(-10, -10, 0, 0) << true << true;
    QTest::newRow("holds both ends of an edge") << kSquare << GVPRect(-10, 0, 110, 20) << true << true;
    QTest::newRow("empty polygon") << Rings{PointList{}} << GVPRect(-1000, -1000, 1000, 1000) << false << false;
    QTest::newRow("one-point polygon on the border") << Rings{{{10, 10}}} << GVPRect(10, 0, 20, 10) << true << true;
    QTest::newRow("one-point polygon outside") << Rings{{{10, 10}}} << GVPRect(11, 0, 20, 10) << false << false;
    // The closing segment from (0,100) back to (0,0) exists only when closed.
    QTest::newRow("on the closing segment") << kSquare << GVPRect(-5, 40, 5, 60) << true << false;
    QTest::newRow("inside the hole") << kSquareWithHole << GVPRect(40, 40, 60, 60) << false << false;
    // The hole has a closing edge of its own, from (30,70) back to (30,30), and the open test
    // leaves that out too.
    QTest::newRow("over the hole's closing border") << kSquareWithHole << GVPRect(25, 40, 35, 60) << true << false;
    QTest::newRow("over the hole's first border") << kSquareWithHole << GVPRect(40, 25, 60, 35) << true << true;
    QTest::newRow("between hole and outer square") << kSquareWithHole << GVPRect(5, 5, 20, 20) << true << false;
    QTest::newRow("second polygon only") << Rings{{{0, 0}, {10, 0}, {10, 10}}, {{50, 50}, {90, 50}, {90, 90}, {50, 90}}}
                                         << GVPRect(60, 60, 70, 70) << true << false;
}

void tst_GVPolyHit::rectAgainstClosedAndOpen()
{
    QFETCH(Rings, rings);
    QFETCH(GVPRect, rect);
    QFETCH(bool, closedHit);
    QFETCH(bool, openHit);

    QCOMPARE(IsRectTouchesPoly(makePolyPoly(rings), rect), closedHit);
    QCOMPARE(IsRectTouchesLine(makePolyPoly(rings), rect), openHit);
    if (rings.size() == 1) {
        QCOMPARE(IsRectTouchesPoly(makePoly(rings[0]), rect), closedHit);
        QCOMPARE(IsRectTouchesLine(makePoly(rings[0]), rect), openHit);
    }
}

void tst_GVPolyHit::pointTouchesPoly_data()
{
    QTest::addColumn<PointList>("poly");
    QTest::addColumn<QPoint>("pt");
    QTest::addColumn<int>("where");

    QTest::newRow("inside") << kTriangle[0] << QPoint(50, 50) << 1;
    QTest::newRow("outside to the left") << kTriangle[0] << QPoint(-5, 50) << 0;
    QTest::newRow("outside above the apex") << kTriangle[0] << QPoint(50, 101) << 0;
    QTest::newRow("on a horizontal edge") << kTriangle[0] << QPoint(30, 0) << 2;
    QTest::newRow("on a vertical edge") << kSquare[0] << QPoint(100, 30) << 2;
    // Neither end of the edge is at this height, so its x has to be worked out: 50 * 50 / 100 =
    // 25, the same as the point's.
    QTest::newRow("on a computed crossing") << kTriangle[0] << QPoint(25, 50) << 2;
    QTest::newRow("on a top vertex") << kTriangle[0] << QPoint(0, 0) << 2;
    // (50,100) is the lower end of both its edges; it is on the outline all the same.
    QTest::newRow("on a vertex below both its edges") << kTriangle[0] << QPoint(50, 100) << 2;
    QTest::newRow("level with a vertex, outside") << kTriangle[0] << QPoint(120, 0) << 0;
    // A single point has no edge to lie on, so even its own position gives 0, whereas a rectangle
    // over a one-point polygon does count as a hit.
    QTest::newRow("one point") << PointList{{5, 5}} << QPoint(5, 5) << 0;
    QTest::newRow("no points") << PointList{} << QPoint(0, 0) << 0;
    QTest::newRow("two points: on the segment") << PointList{{0, 0}, {10, 10}} << QPoint(5, 5) << 2;
}

void tst_GVPolyHit::pointTouchesPoly()
{
    QFETCH(PointList, poly);
    QFETCH(QPoint, pt);
    QFETCH(int, where);
    const GVPPoint p(pt.x(), pt.y());
    QCOMPARE(CheckPointTouchesPoly(makePoly(poly), p), where);
    QCOMPARE(IsPointInsidePoly(makePoly(poly), p), where != 0);
}

void tst_GVPolyHit::pointInsideNestedPolygons_data()
{
    QTest::addColumn<Rings>("rings");
    QTest::addColumn<QPoint>("pt");
    QTest::addColumn<bool>("inside");

    QTest::newRow("inside both: outside") << kSquareWithHole << QPoint(50, 50) << false;
    QTest::newRow("inside the outer only") << kSquareWithHole << QPoint(10, 50) << true;
    // This point is on the hole's border and inside the outer square. Counting it as inside both
    // would make it outside by parity, so being on a border has to win.
    QTest::newRow("on the inner border") << kSquareWithHole << QPoint(30, 50) << true;
    QTest::newRow("on the outer border") << kSquareWithHole << QPoint(0, 50) << true;
    QTest::newRow("outside both") << kSquareWithHole << QPoint(150, 50) << false;
    QTest::newRow("no polygons") << Rings{} << QPoint(0, 0) << false;
}

void tst_GVPolyHit::pointInsideNestedPolygons()
{
    QFETCH(Rings, rings);
    QFETCH(QPoint, pt);
    QFETCH(bool, inside);
    const GVPPoint p(pt.x(), pt.y());
    QCOMPARE(IsPointInsidePoly(makePolyPoly(rings), p), inside);
    QCOMPARE(IsPointInsidePoly(makeXPolyPoly(rings), p, nullptr), inside);
}

void tst_GVPolyHit::exactProductsOnLargeCoordinates()
{
    // (dx * dy) overflows 32 bits here; a wrapped product would misplace the crossing.
    const PointList diag{{0, 0}, {100000, 100000}, {0, 100000}};
    // At half height the product is 50000 * 100000 = 5,000,000,000, above the unsigned 32-bit
    // limit of 4,294,967,295. The true crossing is x = 50000, and the next two checks move the
    // point one unit off it, to the inside and to the outside.
    QCOMPARE(CheckPointTouchesPoly(makePoly(diag), GVPPoint(50000, 50000)), 2);
    QCOMPARE(CheckPointTouchesPoly(makePoly(diag), GVPPoint(50000, 50001)), 1);
    QCOMPARE(CheckPointTouchesPoly(makePoly(diag), GVPPoint(50001, 50000)), 0);
    QVERIFY(IsRectTouchesPoly(makePoly(diag), GVPRect(49990, 50001, 49999, 50009)));
    QVERIFY(!IsRectTouchesPoly(makePoly(diag), GVPRect(50001, 49990, 50009, 49999)));

    // Differences of extreme coordinates take 33 bits, their products more than 64.
    const int lo = -2147483647 - 1;
    const int hi = 2147483647;
    const PointList huge{{lo, lo}, {hi, hi - 1}, {lo, hi}};
    // On row 0 the closing edge gives the left limit, x = lo, and the first edge the right one,
    // about x = 0.5. So -1 lies between them and 2 lies beyond.
    QCOMPARE(CheckPointTouchesPoly(makePoly(huge), GVPPoint(-1, 0)), 1);
    QCOMPARE(CheckPointTouchesPoly(makePoly(huge), GVPPoint(2, 0)), 0);
    // The crossing at y = 0 lies at x = 0.5: truncated, it is the point's.
    QCOMPARE(CheckPointTouchesPoly(makePoly(huge), GVPPoint(0, 0)), 2);
    QCOMPARE(CheckPointTouchesPoly(makePoly(huge), GVPPoint(lo, 0)), 2);
    // Near the top the product of the differences passes 2^64.
    QCOMPARE(CheckPointTouchesPoly(makePoly(huge), GVPPoint(hi - 7, hi - 2)), 1);
    // The first edge crosses row hi - 2 just short of x = hi - 1, so hi - 7 above is inside and hi
    // is outside.
    QCOMPARE(CheckPointTouchesPoly(makePoly(huge), GVPPoint(hi, hi - 2)), 0);
}

void tst_GVPolyHit::bezierOutlinesAreFlattened()
{
    // One cubic arch from (0,0) to (100,0) reaching y = 75 at its middle;
    // its control points stand at y = 100.
    YPLXPolygon arch;
    // Normal, control, control, normal makes up one cubic segment; the straight line from (100,0)
    // back to (0,0) is only implied.
    arch.Insert(0, GVPPoint(0, 0), XPOLY_NORMAL);
    arch.Insert(1, GVPPoint(0, 100), XPOLY_CONTROL);
    arch.Insert(2, GVPPoint(100, 100), XPOLY_CONTROL);
    arch.Insert(3, GVPPoint(100, 0), XPOLY_NORMAL);

    // Between x = 45 and x = 55 the curve keeps y over 74, so a rectangle ending at 72 lies wholly
    // within the arch: hit as an area, missed as a line further down.
    QVERIFY(IsRectTouchesPoly(arch, GVPRect(45, 65, 55, 72), nullptr));
    // This lies between the curve and its control points. Taking those as corners would give a 100
    // by 100 square and a false hit.
    QVERIFY(!IsRectTouchesPoly(arch, GVPRect(45, 80, 55, 95), nullptr));
    QVERIFY(!IsRectTouchesLine(arch, GVPRect(45, 65, 55, 72), nullptr));
    QVERIFY(IsRectTouchesLine(arch, GVPRect(45, 70, 55, 80), nullptr));
    QVERIFY(IsPointInsidePoly(arch, GVPPoint(50, 70), nullptr));
    QVERIFY(!IsPointInsidePoly(arch, GVPPoint(50, 85), nullptr));

    // A second polygon is flattened only when its turn comes; the answers
    // run on across both.
    YPLXPolyPolygon two;
    two.Insert(arch);
    two.Insert(YPLXPolygon(makePoly(kSquare[0])));
    // Outside the arch but inside the square, so covered once and hit. The rectangle on the next
    // line is within both, covered twice, and misses.
    QVERIFY(IsRectTouchesPoly(two, GVPRect(45, 80, 55, 95), nullptr));
    QVERIFY(!IsRectTouchesPoly(two, GVPRect(45, 65, 55, 72), nullptr));
    // Parity plays no part in the open test: touching the curve of the first polygon is enough,
    // whatever the second covers.
    QVERIFY(IsRectTouchesLine(two, GVPRect(45, 70, 55, 80), nullptr));
    QVERIFY(!IsPointInsidePoly(two, GVPPoint(50, 70), nullptr));
    QVERIFY(IsPointInsidePoly(two, GVPPoint(50, 85), nullptr));
}

QTEST_GUILESS_MAIN(tst_GVPolyHit)
#include "tst_gvpolyhit.moc"
