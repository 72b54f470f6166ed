// Drawings converted into page shapes: the page transform, every entity
// kind, blocks and the limits that keep a bad drawing from running away.
#include "Panelwright/import/gvpdxfconverter.h"
#include "Panelwright/import/gvpdxffile.h"
#include "Panelwright/import/gvpdxftextentities.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvtextshape.h"

#include "dxftestutil.h"
#include "tests/boundedrun.h"

#include <cmath>

#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>
#include <QtTest/QtTest>

#include <cmath>

// Runs small drawings, written as text inside the tests, through reading and conversion and checks
// the page shapes that come out: their kind, points, colours, frames and captions. Drawing wraps
// entities, blocks and tables into a complete file, Converted reads and converts it and owns the
// shapes, and Points and Text make an outline comparable. A conversion ends in one of two ways: ok
// is 1 and the shapes are kept, or ok is 0 with an error text and no shapes. Inputs that might run
// on without end go through BoundedRun first and are then converted again for their results.
class TestDxfConverter : public QObject
{
    Q_OBJECT

private slots:
    void pageTransform();
    void scaleGuard_data();
    void scaleGuard();
    void failures_data();
    void failures();
    void kinds_data();
    void kinds();
    void arcs_data();
    void arcs();
    void solidsAreFilled();
    void faceEdges();
    void bulgesBecomeArcs();
    void ellipseOutline();
    void ellipseParameters_data();
    void ellipseParameters();
    void arcAngles_data();
    void arcAngles();
    void zeroRadiusArcStaysInPlace();
    void outOfRangeIsRefused_data();
    void outOfRangeIsRefused();
    void longOutlinesAreSplit();
    void longHatchOutlineKeepsEveryPoint_data();
    void longHatchOutlineKeepsEveryPoint();
    void blockLayersAndColours();
    void runawayBlocks();
    void doublingBlocksAreBounded();
    void shapeLimit();
    void plainTextFrame();
    void textKeepsItsSemicolons();
    void attribFrames();
    void dimensions();
};

namespace {

// Page units to a drawing unit, equal to the default option of Converted. Expected positions are
// worked out with it, so the two have to change together.
const double S = 2.0;
// A larger option for outlines checked to a fine tolerance.
const double E = 2.0 * 72.0 / 25.4;

// A drawing with extents (0, 0)-(100, 50) unless others are given.
QByteArray Drawing(const QByteArray& entities, const QByteArray& extents = "0|0|100|50",
                   const QByteArray& blocks = QByteArray(), const QByteArray& tables = QByteArray())
{
    // Four fields: least x, least y, greatest x, greatest y. The pieces are joined with "|" here,
    // so an argument must not end in one; tests that build their text in a loop chop the last one
    // off.
    const QList<QByteArray> e = extents.split('|');
    QByteArray s = "0|SECTION|2|HEADER|9|$EXTMIN|10|" + e[0] + "|20|" + e[1] + "|30|0|9|$EXTMAX|10|" + e[2]
                   + "|20|" + e[3] + "|30|0|0|ENDSEC|";
    if (!tables.isEmpty())
        s += "0|SECTION|2|TABLES|" + tables + "|0|ENDSEC|";
    if (!blocks.isEmpty())
        s += "0|SECTION|2|BLOCKS|" + blocks + "|0|ENDSEC|";
    s += "0|SECTION|2|ENTITIES|" + entities + "|0|ENDSEC|0|EOF";
    return DxfLines(s);
}

// One drawing read and converted, with both results kept for the test. The destructor deletes the
// shapes, so a test must not delete them itself or copy this object, as the copy would delete them
// again.
struct Converted
{
    explicit Converted(const QByteArray& bytes, double option = 2.0, int maxShapes = CGVPDXFConverter::MaxShapes)
    {
        read = ReadDxf(file, bytes);
        // Has to be set before Convert, which works to this limit.
        converter.m_maxShapes = maxShapes;
        ok = converter.Convert(&file, option);
    }
    ~Converted() { qDeleteAll(converter.m_shapes); }
    int count() const { return converter.m_shapes.size(); }
    CGVDrawShape* at(int i) const { return converter.m_shapes.at(i); }
    // Null when the shape is not a CGVPathShape. Points does not check for that, so the count or
    // kind is compared first where it may vary.
    CGVPathShape* path(int i) const { return dynamic_cast<CGVPathShape*>(at(i)); }

    // Declared before the converter and therefore destroyed after it, so the pointer given to
    // Convert stays good for the converter's whole life.
    CGVPDXFFile file;
    CGVPDXFConverter converter;
    int read = 0;
    int ok = 0;
};

// Copies one outline out of the shape; an outline that does not exist gives an empty list.
QVector<GVPPoint> Points(const CGVPathShape* shape, int outline = 0)
{
    QVector<GVPPoint> out;
    const YPLXPolygon* poly = shape->GetPathPoly().GetObject(quint16(outline));
    // The 16-bit counter is enough because an outline holds at most 65,535 points, as
    // longOutlinesAreSplit checks. With one point more it would wrap to 0 and never reach the end.
    for (quint16 i = 0; poly && i < poly->GetPointCount(); ++i)
        out.append((*poly)[i]);
    return out;
}

// Comparing strings rather than lists makes a failed check print the whole outline.
QString Text(const QVector<GVPPoint>& points)
{
    QStringList parts;
    for (const GVPPoint& p : points)
        parts << QStringLiteral("%1,%2").arg(p.x).arg(p.y);
    return parts.join(QLatin1Char(' '));
}

// Rounds to the nearest unit for values from zero up, which is what the expected positions are.
// Below zero the cast cuts towards zero: -3 would give int(-2.5) = -2.
int Page(double v)
{
    return int(v + 0.5);
}

} // namespace

void TestDxfConverter::pageTransform()
{
    Converted c(Drawing("0|LINE|10|0|20|50|11|100|21|0"));
    QCOMPARE(c.ok, 1);
    QCOMPARE(c.count(), 1);
    QCOMPARE(c.path(0)->GetObjIdentifier(), quint16(2));
    // The options dialog's 2: two page units to a drawing unit.
    QCOMPARE(Text(Points(c.path(0))), QStringLiteral("0,0 200,100"));
    QCOMPARE(c.converter.m_shapes.size(), 1);
}

void TestDxfConverter::scaleGuard_data()
{
    QTest::addColumn<QByteArray>("width");
    QTest::addColumn<double>("scale");

    // Past a width bound the option is replaced, not reduced: 50000.5 wide gives 0.1 * 50000.5, or
    // 5000 units, where 2.0 times 0.1 would give 10000. The bound itself still keeps the option.
    QTest::newRow("50000 keeps the option") << QByteArray("50000") << 2.0;
    QTest::newRow("above 50000") << QByteArray("50000.5") << 0.1;
    QTest::newRow("above 500000") << QByteArray("500000.5") << 0.01;
}

void TestDxfConverter::scaleGuard()
{
    QFETCH(QByteArray, width);
    QFETCH(double, scale);
    Converted c(Drawing("0|LINE|10|0|20|0|11|" + width + "|21|0", "0|0|" + width + "|10"), 2.0);
    QCOMPARE(c.ok, 1);
    const double s = scale;
    QCOMPARE(Points(c.path(0)).at(1).x, Page(s * width.toDouble()));
}

void TestDxfConverter::failures_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("no extents") << DxfLines("0|SECTION|2|ENTITIES|0|ENDSEC|0|EOF");
    // Both y extents are 5, so the drawing has width but no height.
    QTest::newRow("flat extents") << Drawing("0|LINE|10|0|20|5|11|100|21|5", "0|5|100|5");
}

void TestDxfConverter::failures()
{
    QFETCH(QByteArray, bytes);
    Converted c(bytes, 3.0);
    QCOMPARE(c.ok, 0);
    QCOMPARE(c.count(), 0);
    QVERIFY(!c.converter.m_error.isEmpty());
}

void TestDxfConverter::kinds_data()
{
    QTest::addColumn<QByteArray>("entity");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("points");

    // Drawing coordinates to page text, with y turned over inside the 50 units of height. The
    // kinds expected below are 2 for a line, 4 for a circle, 8 for a closed outline and 9 for an
    // open one. An empty point list means that just the kind is checked.
    const auto p = [](double x, double y) { return QStringLiteral("%1,%2").arg(Page(S * x)).arg(Page(S * (50 - y))); };
    // A TRACE gives its corners in zigzag order, so the third and fourth change places to go round
    // the rectangle. Taken as they come, (0, 10) before (10, 10), the outline would cross itself.
    QTest::newRow("trace order 1 2 4 3")
        << QByteArray("0|TRACE|10|0|20|0|11|10|21|0|12|0|22|10|13|10|23|10") << 1 << 8
        << QStringList({ p(0, 0), p(10, 0), p(10, 10), p(0, 10), p(0, 0) }).join(' ');
    QTest::newRow("polyline of one vertex")
        << QByteArray("0|POLYLINE|66|1|70|0|0|VERTEX|10|1|20|1|0|SEQEND") << 0 << 0 << QString();
    QTest::newRow("closed polyline of four")
        << QByteArray("0|POLYLINE|66|1|70|1|0|VERTEX|10|0|20|0|0|VERTEX|10|30|20|0|0|VERTEX|10|30|20|20|"
                      "0|VERTEX|10|0|20|20|0|SEQEND")
        << 1 << 8 << QStringList({ p(0, 0), p(30, 0), p(30, 20), p(0, 20), p(0, 0) }).join(' ');
    QTest::newRow("open light polyline")
        << QByteArray("0|LWPOLYLINE|90|3|70|0|10|0|20|0|10|10|20|0|10|10|20|10") << 1 << 9
        << QStringList({ p(0, 0), p(10, 0), p(10, 10) }).join(' ');
    QTest::newRow("closed light polyline")
        << QByteArray("0|LWPOLYLINE|90|3|70|1|10|0|20|0|10|10|20|0|10|10|20|10") << 1 << 8
        << QStringList({ p(0, 0), p(10, 0), p(10, 10), p(0, 0) }).join(' ');
    QTest::newRow("empty light polyline") << QByteArray("0|LWPOLYLINE|90|0|70|0") << 0 << 0 << QString();
    QTest::newRow("leader") << QByteArray("0|LEADER|76|3|10|0|20|0|10|5|20|5|10|9|20|5") << 1 << 9
                            << QStringList({ p(0, 0), p(5, 5), p(9, 5) }).join(' ');
    QTest::newRow("paper space left out") << QByteArray("0|LINE|67|1|10|0|20|0|11|1|21|1") << 0 << 0 << QString();
    QTest::newRow("point is a small circle") << QByteArray("0|POINT|10|7|20|8") << 1 << 4 << QString();
    // An extrusion of (0, 0, -1) mirrors x and leaves y alone: -10 becomes 10 and -20 becomes 20.
    QTest::newRow("downward extrusion mirrors")
        << QByteArray("0|LINE|10|-10|20|0|11|-20|21|10|210|0|220|0|230|-1") << 1 << 2
        << QStringList({ p(10, 0), p(20, 10) }).join(' ');
    QTest::newRow("ellipse") << QByteArray("0|ELLIPSE|10|50|20|25|11|10|21|0|40|0.5|41|0|42|1.570796") << 1
                             << 9 << QString();
}

void TestDxfConverter::kinds()
{
    QFETCH(QByteArray, entity);
    QFETCH(int, count);
    QFETCH(int, kind);
    QFETCH(QString, points);
    Converted c(Drawing(entity));
    QCOMPARE(c.ok, 1);
    QCOMPARE(c.count(), count);
    // Nothing to draw is still a success, with ok at 1. Returning here keeps at(0) from reaching
    // into an empty list.
    if (!count)
        return;
    QCOMPARE(int(c.at(0)->GetObjIdentifier()), kind);
    if (!points.isEmpty())
        QCOMPARE(Text(Points(c.path(0))), points);
}

void TestDxfConverter::arcs_data()
{
    QTest::addColumn<QByteArray>("entity");
    QTest::addColumn<int>("pointsAtLeast");
    QTest::addColumn<int>("pointsAtMost");
    QTest::addColumn<double>("tolerance");

    // Flattened arcs round each point; the kernel's arcs come from its
    // integer frame and lie up to two units inside.
    QTest::newRow("4 degrees: two points") << QByteArray("0|ARC|10|50|20|25|40|10|50|0|51|4") << 2 << 2 << 1.0;
    QTest::newRow("350 to 10: a kernel arc") << QByteArray("0|ARC|10|50|20|25|40|10|50|350|51|10") << 3 << 1000
                                             << 2.0;
    QTest::newRow("10 to 10: the full turn") << QByteArray("0|ARC|10|50|20|25|40|10|50|10|51|10") << 3 << 1000
                                             << 2.0;
}

void TestDxfConverter::arcs()
{
    QFETCH(QByteArray, entity);
    QFETCH(int, pointsAtLeast);
    QFETCH(int, pointsAtMost);
    QFETCH(double, tolerance);
    Converted c(Drawing(entity));
    QCOMPARE(c.count(), 1);
    const QVector<GVPPoint> points = Points(c.path(0));
    QVERIFY2(points.size() >= pointsAtLeast && points.size() <= pointsAtMost, qPrintable(Text(points)));
    // Every point lies on the circle, within one unit.
    const double cx = S * 50;
    const double cy = S * 25;
    for (const GVPPoint& pt : points)
        QVERIFY2(std::fabs(std::hypot(pt.x - cx, pt.y - cy) - S * 10) <= tolerance, qPrintable(Text(points)));
}

void TestDxfConverter::solidsAreFilled()
{
    // The third and fourth corners are the same point, so the solid has three corners, and the
    // closing point makes four. The line after it checks that the solid's fill does not carry over
    // to the next shape.
    Converted c(Drawing("0|SOLID|62|1|10|0|20|0|11|10|21|0|12|0|22|10|13|0|23|10|0|LINE|62|5|10|0|20|0|11|1|21|1"));
    QCOMPARE(c.count(), 2);
    QCOMPARE(Points(c.path(0)).size(), 4); // a triangle, closed
    QCOMPARE(c.at(0)->GetBrushType(), 1);
    QCOMPARE(quint32(c.at(0)->GetBkColor()), 0xFF0000u);
    QVERIFY(!c.at(0)->GetTransparent());
    QCOMPARE(quint32(c.at(1)->GetBkColor()), 0xFFFFFFu);
    QVERIFY(c.at(1)->GetTransparent());
}

void TestDxfConverter::faceEdges()
{
    // Flag 1 hides the first edge. The three that remain can no longer be one closed outline, so
    // each becomes a line of its own; with no edge hidden the face stays in one piece.
    Converted hidden(Drawing("0|3DFACE|70|1|10|0|20|0|11|10|21|0|12|10|22|10|13|0|23|10"));
    QCOMPARE(hidden.count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(int(hidden.at(i)->GetObjIdentifier()), 2);
    Converted whole(Drawing("0|3DFACE|70|0|10|0|20|0|11|10|21|0|12|10|22|10|13|0|23|10"));
    QCOMPARE(whole.count(), 1);
    QCOMPARE(int(whole.at(0)->GetObjIdentifier()), 8);
}

void TestDxfConverter::bulgesBecomeArcs()
{
    // A half circle from (0, 25) to (20, 25) around (10, 25).
    Converted c(Drawing("0|LWPOLYLINE|90|2|70|0|10|0|20|25|42|1|10|20|20|25"));
    QCOMPARE(c.count(), 1);
    const QVector<GVPPoint> points = Points(c.path(0));
    QVERIFY(points.size() > 10);
    QCOMPARE(points.first(), GVPPoint(0, Page(S * 25)));
    QCOMPARE(points.last(), GVPPoint(Page(S * 20), Page(S * 25)));
    for (const GVPPoint& pt : points) {
        QVERIFY2(std::fabs(std::hypot(pt.x - S * 10, pt.y - S * 25) - S * 10) <= 1.5, qPrintable(Text(points)));
        // Counter-clockwise in the drawing: below the chord on the page.
        QVERIFY(pt.y >= Page(S * 25) - 1);
    }
}

void TestDxfConverter::ellipseOutline()
{
    // Option E is needed for the tolerance of 0.02. With it the short half axis is about 56.7 page
    // units, and rounding by half a unit shifts a point by 0.009 of that. At option 2 the axis
    // would be 20 units and the same rounding 0.025.
    Converted c(Drawing("0|ELLIPSE|10|50|20|25|11|20|21|0|40|0.5|41|0|42|6.283185307"), E);
    QCOMPARE(c.count(), 1);
    const QVector<GVPPoint> points = Points(c.path(0));
    // The point counts here and in ellipseParameters_data fit the sweep divided by 0.01, rounded
    // up, plus one: 2 pi gives 629 steps and 630 points, half a turn 315 steps and 316 points.
    QCOMPARE(points.size(), 630);
    for (const GVPPoint& pt : points) {
        // Measured from the centre in units of the half axes, 20 and 0.5 * 20, so that a point on
        // the ellipse lies at distance 1.
        const double x = (pt.x - E * 50) / (E * 20);
        const double y = (pt.y - E * 25) / (E * 10);
        QVERIFY2(std::fabs(std::hypot(x, y) - 1.0) < 0.02, qPrintable(Text({ pt })));
    }
}

// Parameters of any size end in one bounded outline on the ellipse: the
// turn is taken modulo 2 pi, so the sweep and the points stay within one
// turn. Each conversion first runs in a child under time and memory bounds.
void TestDxfConverter::ellipseParameters_data()
{
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<int>("points");

    // A count of -1 marks rows that are held to the range of 2 to 630 alone. Near 1e19
    // neighbouring doubles are 2048 apart, so adding 2 pi again and again would not change the
    // value, and a loop that does so would never end.
    QTest::newRow("end -1e19") << QByteArray("41|0|42|-1e19") << -1;
    // Start and end are equal, which means a whole ellipse and not an empty one.
    QTest::newRow("start 1e15") << QByteArray("41|1e15|42|1e15") << 630;
    QTest::newRow("start 1e15, end 0") << QByteArray("41|1e15|42|0") << -1;
    QTest::newRow("both 1e20") << QByteArray("41|1e20|42|-1e20") << -1;
    // The end is pi below the start. One turn added brings the sweep to pi, hence 316 points.
    QTest::newRow("end before start: half a turn") << QByteArray("41|4.71238898038469|42|1.5707963267949") << 316;
    // 20.42 is three turns and pi / 2. The whole turns are dropped, and 158 steps for the quarter
    // give 159 points.
    QTest::newRow("three turns on: a quarter") << QByteArray("41|0|42|20.420352248333657") << 159;
    // 2 pi rounded up, as CAD programs write a whole ellipse: a full turn.
    QTest::newRow("end 6.28318530718: whole") << QByteArray("41|0|42|6.28318530718") << 630;
    QTest::newRow("end 2 pi below start: whole") << QByteArray("41|1|42|-5.28318530718") << 630;
    // From -6 on to 6 is 12 - 2 pi, not more than a turn cut to one.
    QTest::newRow("start -6, end 6") << QByteArray("41|-6|42|6") << 573;
}

void TestDxfConverter::ellipseParameters()
{
    QFETCH(QByteArray, params);
    QFETCH(int, points);
    const QByteArray drawing = Drawing("0|ELLIPSE|10|50|20|25|11|20|21|0|40|0.5|" + params);
    // The run in the child only tells whether the conversion ends within its bounds. Its shapes
    // are not available here, so the same drawing is converted again below, once that is known to
    // end.
    const BoundedOutcome run = BoundedRun([&] { Converted c(drawing, E); }, 20, 512ll << 20);
    QVERIFY2(run.finished, qPrintable(QStringLiteral("stopped by signal %1").arg(run.signal)));

    Converted c(drawing, E);
    QCOMPARE(c.ok, 1);
    QCOMPARE(c.count(), 1);
    const QVector<GVPPoint> outline = Points(c.path(0));
    if (points >= 0)
        QCOMPARE(outline.size(), points);
    QVERIFY2(outline.size() >= 2 && outline.size() <= 630, qPrintable(QString::number(outline.size())));
    for (const GVPPoint& pt : outline) {
        const double x = (pt.x - E * 50) / (E * 20);
        const double y = (pt.y - E * 25) / (E * 10);
        QVERIFY2(std::fabs(std::hypot(x, y) - 1.0) < 0.02, qPrintable(Text({ pt })));
    }
}

// Arc angles of any size sweep at most one turn, in one step.
void TestDxfConverter::arcAngles_data()
{
    QTest::addColumn<QByteArray>("angles");

    // As with the ellipse, such angles cannot be brought into range by adding 360 repeatedly: at
    // 1e19 the sum would be the same number again.
    QTest::newRow("end -1e19") << QByteArray("50|0|51|-1e19");
    QTest::newRow("start 1e15") << QByteArray("50|1e15|51|3");
    QTest::newRow("both 1e20") << QByteArray("50|1e20|51|-1e20");
}

void TestDxfConverter::arcAngles()
{
    QFETCH(QByteArray, angles);
    const QByteArray drawing = Drawing("0|ARC|10|50|20|25|40|10|" + angles);
    const BoundedOutcome run = BoundedRun([&] { Converted c(drawing); }, 20, 512ll << 20);
    QVERIFY2(run.finished, qPrintable(QStringLiteral("stopped by signal %1").arg(run.signal)));
    Converted c(drawing);
    QCOMPARE(c.ok, 1);
    QCOMPARE(c.count(), 1);
    const QVector<GVPPoint> outline = Points(c.path(0));
    // An empty outline would pass the loop below without a single check.
    QVERIFY(!outline.isEmpty());
    for (const GVPPoint& pt : outline)
        QVERIFY2(std::fabs(std::hypot(pt.x - S * 50, pt.y - S * 25) - S * 10) < 3.0, qPrintable(Text({ pt })));
}

// An arc of no radius is a dot at its centre: it neither turns into an
// empty outline nor moves the rest of the drawing.
void TestDxfConverter::zeroRadiusArcStaysInPlace()
{
    // The line after the arc has the same points as in pageTransform, so its position shows
    // whether the dot moved anything.
    Converted c(Drawing("0|ARC|10|50|20|25|40|0|50|0|51|90|0|LINE|10|0|20|50|11|100|21|0"));
    QCOMPARE(c.ok, 1);
    QCOMPARE(c.count(), 2);
    const QVector<GVPPoint> dot = Points(c.path(0));
    QVERIFY(!dot.isEmpty());
    for (const GVPPoint& pt : dot)
        QCOMPARE(pt, GVPPoint(Page(S * 50), Page(S * 25)));
    // The bounding box is checked apart from the points, since it could be displaced while they
    // are right. Two units are allowed around (100, 50).
    const GVPRect bounds = c.at(0)->GetBoundRect();
    QVERIFY2(std::abs(bounds.left - Page(S * 50)) <= 2 && std::abs(bounds.top - Page(S * 25)) <= 2,
             qPrintable(QStringLiteral("%1 %2").arg(bounds.left).arg(bounds.top)));
    QCOMPARE(Text(Points(c.path(1))), QStringLiteral("0,0 200,100"));
}

// What would land beyond the page's range is refused with a reason, and no
// shape is kept.
void TestDxfConverter::outOfRangeIsRefused_data()
{
    QTest::addColumn<QByteArray>("entities");
    QTest::addColumn<QByteArray>("extents");

    // The oversized value is in turn a radius, an end point, the extents, an axis and a text
    // position, so the limit has to hold for each of these ways onto the page.
    QTest::newRow("arc of radius 1e15") << QByteArray("0|ARC|10|50|20|25|40|1e15|50|0|51|90") << QByteArray("0|0|100|50");
    QTest::newRow("circle of radius 1e15") << QByteArray("0|CIRCLE|10|50|20|25|40|1e15") << QByteArray("0|0|100|50");
    QTest::newRow("line to 1e19") << QByteArray("0|LINE|10|0|20|0|11|1e19|21|0") << QByteArray("0|0|100|50");
    QTest::newRow("extents of 1e19") << QByteArray("0|LINE|10|0|20|0|11|10|21|10") << QByteArray("-1e19|-1e19|1e19|1e19");
    QTest::newRow("ellipse axis 1e19") << QByteArray("0|ELLIPSE|10|50|20|25|11|1e19|21|0|40|0.5|41|0|42|1")
                                       << QByteArray("0|0|100|50");
    QTest::newRow("text at 1e19") << QByteArray("0|TEXT|10|1e19|20|0|40|2|1|far") << QByteArray("0|0|100|50");
}

void TestDxfConverter::outOfRangeIsRefused()
{
    QFETCH(QByteArray, entities);
    QFETCH(QByteArray, extents);
    // An ordinary line follows the bad entity. It must not survive either: the drawing is refused
    // as a whole, not merely without the entity at fault.
    Converted c(Drawing(entities + "|0|LINE|10|0|20|0|11|1|21|1", extents));
    // Reading succeeds, so the refusal comes from the conversion.
    QCOMPARE(c.read, 1);
    QCOMPARE(c.ok, 0);
    QCOMPARE(c.count(), 0);
    QVERIFY2(c.converter.m_error.contains(QString::number(CGVPDXFConverter::MaxCoordinate)),
             qPrintable(c.converter.m_error));
}

void TestDxfConverter::longOutlinesAreSplit()
{
    QByteArray lw = "0|LWPOLYLINE|90|70000|70|0";
    // The points walk over a grid of 100 by 50, inside the extents, and no two in a row are equal,
    // so none could be merged away before counting.
    for (int i = 0; i < 70000; ++i)
        lw += "|10|" + QByteArray::number(i % 100) + "|20|" + QByteArray::number((i / 100) % 50);
    Converted c(Drawing(lw));
    QCOMPARE(c.ok, 1);
    QCOMPARE(c.count(), 2);
    const QVector<GVPPoint> a = Points(c.path(0));
    const QVector<GVPPoint> b = Points(c.path(1));
    QCOMPARE(a.size(), 65535);
    // The second outline starts with the last point of the first, which keeps the line unbroken.
    // The shared point is counted twice: 65,535 + 4,466 - 1 = 70,000.
    QCOMPARE(a.size() + b.size() - 1, 70000);
    QCOMPARE(a.last(), b.first());
}

void TestDxfConverter::longHatchOutlineKeepsEveryPoint_data()
{
    QTest::addColumn<int>("vertices");
    QTest::addColumn<int>("pieces");
    // Each piece also stores its closing point, so 65,535 vertices would need 65,536 places. The
    // first piece takes 65,534 of them, and each later one at most 65,532 more, because it repeats
    // the first point and the last one before it. So 140,000 need three pieces: 65,534 + 65,532 +
    // 8,934.
    QTest::newRow("one point more than an outline holds") << 65535 << 2;
    QTest::newRow("70,000 points") << 70000 << 2;
    QTest::newRow("three pieces") << 140000 << 3;
}

// A hatch boundary beyond what one polygon holds is filled as a fan of
// pieces that cover exactly its area, and drawn as lines of its own.
void TestDxfConverter::longHatchOutlineKeepsEveryPoint()
{
    QFETCH(int, vertices);
    QFETCH(int, pieces);
    // A star of alternating radii, so that the outline is far from convex.
    QByteArray hatch = "0|HATCH|70|1|91|1|92|2|93|" + QByteArray::number(vertices);
    for (int i = 0; i < vertices; ++i) {
        const double a = 2 * M_PI * i / vertices, r = i % 2 ? 4000 : 10000;
        hatch += "|10|" + QByteArray::number(12000 + r * std::cos(a), 'f', 3) + "|20|"
                 + QByteArray::number(12000 + r * std::sin(a), 'f', 3);
    }
    hatch += "|75|0";
    Converted c(Drawing(hatch, "0|0|24000|24000"));
    QCOMPARE(c.ok, 1);
    QVERIFY(c.count() >= 2);
    CGVPathShape* fill = c.path(0);
    QVERIFY(fill);
    QCOMPARE(fill->GetBrushType(), 1);
    // The fill has no outline of its own, as that would also draw the cuts between the pieces
    // across the star.
    QCOMPARE(fill->IsNullPen(), 1);
    const YPLXPolyPolygon& outlines = fill->GetPathPoly();
    QCOMPARE(int(outlines.Count()), pieces);
    // Every point of the boundary is in the fan, in order.
    QVector<GVPPoint> fan;
    for (quint16 o = 0; o < outlines.Count(); ++o) {
        const QVector<GVPPoint> part = Points(fill, o);
        QVERIFY(part.size() <= 65535);
        QCOMPARE(part.first(), Points(fill, 0).first());
        // Without the first point and the closing one; the next piece
        // starts where this one ended.
        fan += part.mid(o == 0 ? 0 : 2, part.size() - (o == 0 ? 1 : 3));
    }
    QCOMPARE(fan.size(), vertices);
    // The area the pieces fill together is the boundary's, under both rules.
    QPolygonF boundary;
    for (const GVPPoint& p : qAsConst(fan))
        boundary << QPointF(p.x, p.y);
    // The cut between two pieces is passed once in each direction, so it cancels out. A piece
    // joined at a wrong point would leave an overlap or a gap, and the two fill rules treat an
    // overlap differently.
    QPainterPath joined;
    for (quint16 o = 0; o < outlines.Count(); ++o) {
        QPolygonF part;
        for (const GVPPoint& p : Points(fill, o))
            part << QPointF(p.x, p.y);
        joined.addPolygon(part);
        joined.closeSubpath();
    }
    const QRectF box = boundary.boundingRect();
    int inside = 0;
    for (int k = 0; k < 400; ++k) {
        // Spreads 400 samples over the box in a fixed pattern, the same in every run. 7919 shares
        // no factor with 400, so each column is used once. The quarter keeps samples off the left
        // and top edges of the box.
        const QPointF at(box.left() + (k * 7919 % 400) / 400.0 * box.width() + 0.25,
                         box.top() + (k * 104729 % 397) / 397.0 * box.height() + 0.25);
        const bool want = boundary.containsPoint(at, Qt::OddEvenFill);
        inside += want;
        joined.setFillRule(Qt::OddEvenFill);
        QCOMPARE(joined.contains(at), want);
        joined.setFillRule(Qt::WindingFill);
        QCOMPARE(joined.contains(at), want);
    }
    // Guards against an empty proof: if nearly all samples fell outside the star, the comparisons
    // above would say little.
    QVERIFY(inside > 40);
    // The boundary itself is drawn by lines that hold all its points.
    int drawn = 0;
    for (int i = 1; i < c.count(); ++i) {
        CGVPathShape* line = c.path(i);
        QVERIFY(line);
        QCOMPARE(line->GetBrushType(), 0);
        QCOMPARE(quint32(line->GetLineColor()), quint32(fill->GetLineColor()));
        drawn += Points(line).size();
    }
    // The closed boundary has one point more than its vertices, and each of the count - 2 joints
    // between lines is stored twice. With 70,000 vertices and two lines that is 70,000 + 1 + 1.
    QCOMPARE(drawn, vertices + 1 + (c.count() - 2));
}

void TestDxfConverter::blockLayersAndColours()
{
    const QByteArray tables = "0|TABLE|2|LAYER|0|LAYER|2|0|62|7|6|CONTINUOUS|0|LAYER|2|Walls|62|3|6|DASHED|0|ENDTAB";
    const QByteArray blocks = "0|BLOCK|2|B|10|0|20|0|0|LINE|8|0|10|0|20|0|11|1|21|0|0|LINE|8|0|62|0|6|BYBLOCK|"
                              "10|0|20|0|11|0|21|1|0|ENDBLK";
    // The insert's layer, colour and line type all differ from one another and from layer "0", so
    // each result below can have come from one source alone. The block's first line leaves its
    // colour to the layer and turns out in colour 3 of "Walls", not in the insert's 5.
    Converted c(Drawing("0|INSERT|8|Walls|62|5|6|DASHDOT|2|B|10|10|20|10|0|LINE|8|0|10|0|20|0|11|1|21|1",
                        "0|0|100|50", blocks, tables));
    QCOMPARE(c.ok, 1);
    QCOMPARE(c.count(), 3);
    // Layer "0" inside the block takes the insert's layer...
    QCOMPARE(quint32(c.at(0)->GetLineColor()), 0x00FF00u);
    QCOMPARE(c.at(0)->GetPenStyle(), 2);
    // ...BYBLOCK the insert's own colour and line type...
    QCOMPARE(quint32(c.at(1)->GetLineColor()), 0x0000FFu);
    QCOMPARE(c.at(1)->GetPenStyle(), 4);
    // ...and after the block, layer "0" is itself again.
    QCOMPARE(quint32(c.at(2)->GetLineColor()), 0xFFFFFFu);
    QCOMPARE(c.at(2)->GetPenStyle(), 1);
    // Placed at the insertion point.
    QCOMPARE(Points(c.path(0)).first(), GVPPoint(Page(S * 10), Page(S * 40)));
}

void TestDxfConverter::runawayBlocks()
{
    // A block that inserts itself is an error that names the block, unlike the chain below, which
    // is cut off at the depth limit and still succeeds.
    Converted self(Drawing("0|INSERT|2|A|10|0|20|0",
                           "0|0|100|50", "0|BLOCK|2|A|10|0|20|0|0|LINE|10|0|20|0|11|1|21|1|0|INSERT|2|A|10|1|20|1|0|ENDBLK"));
    QCOMPARE(self.ok, 0);
    QCOMPARE(self.count(), 0);
    QVERIFY(self.converter.m_error.contains(QLatin1String("A")));

    // A chain of 100 blocks, each inserting the next: expanded 64 deep.
    QByteArray chain;
    for (int i = 0; i < 100; ++i)
        chain += "0|BLOCK|2|B" + QByteArray::number(i) + "|10|0|20|0|0|LINE|10|0|20|0|11|1|21|1|0|INSERT|2|B"
                 + QByteArray::number(i + 1) + "|10|0|20|0|0|ENDBLK|";
    chain.chop(1);
    Converted deep(Drawing("0|INSERT|2|B0|10|0|20|0", "0|0|100|50", chain));
    QCOMPARE(deep.ok, 1);
    // Each level adds one line, so the number of shapes is the number of levels expanded, B0 to
    // B63.
    QCOMPARE(deep.count(), CGVPDXFConverter::MaxInsertDepth);
}

// Blocks that each insert the next twice, 64 levels deep, would expand 2^63
// times: the expansion stops at the shape limit and the drawing is refused.
void TestDxfConverter::doublingBlocksAreBounded()
{
    QByteArray blocks;
    for (int i = 0; i < 64; ++i)
        blocks += "0|BLOCK|2|D" + QByteArray::number(i) + "|10|0|20|0|0|INSERT|2|D" + QByteArray::number(i + 1)
                  + "|10|0|20|0|0|INSERT|2|D" + QByteArray::number(i + 1) + "|10|1|20|1|0|ENDBLK|";
    // D64 would be the 65th level, one beyond those that the chain in runawayBlocks expands. Its
    // point need never be made, so a limit that counts finished shapes alone would not stop this
    // drawing: the expansion itself has to be bounded too.
    blocks += "0|BLOCK|2|D64|10|0|20|0|0|POINT|10|1|20|1|0|ENDBLK";
    const QByteArray drawing = Drawing("0|INSERT|2|D0|10|0|20|0", "0|0|100|50", blocks);
    const BoundedOutcome run = BoundedRun([&] { Converted c(drawing); }, 20, 512ll << 20);
    QVERIFY2(run.finished, qPrintable(QStringLiteral("stopped by signal %1").arg(run.signal)));
    Converted c(drawing);
    QCOMPARE(c.read, 1);
    QCOMPARE(c.ok, 0);
    QCOMPARE(c.count(), 0);
    // The error has to give the limit as QString::number writes it.
    QVERIFY2(c.converter.m_error.contains(QString::number(CGVPDXFConverter::MaxShapes)),
             qPrintable(c.converter.m_error));

    // Eight levels, 2^8 points: well inside the bound, all made.
    QByteArray small;
    // Here both inserts have the same position, so all 256 points coincide. They are still counted
    // one by one, and none is dropped as a duplicate.
    for (int i = 0; i < 8; ++i)
        small += "0|BLOCK|2|D" + QByteArray::number(i) + "|10|0|20|0|0|INSERT|2|D" + QByteArray::number(i + 1)
                 + "|10|0|20|0|0|INSERT|2|D" + QByteArray::number(i + 1) + "|10|0|20|0|0|ENDBLK|";
    small += "0|BLOCK|2|D8|10|0|20|0|0|POINT|10|1|20|1|0|ENDBLK";
    Converted fine(Drawing("0|INSERT|2|D0|10|0|20|0", "0|0|100|50", small));
    QCOMPARE(fine.ok, 1);
    QCOMPARE(fine.count(), 256);
}

void TestDxfConverter::shapeLimit()
{
    QByteArray block = "0|BLOCK|2|Ten|10|0|20|0";
    for (int i = 0; i < 10; ++i)
        block += "|0|LINE|10|0|20|0|11|1|21|" + QByteArray::number(i);
    block += "|0|ENDBLK";
    QByteArray inserts;
    for (int i = 0; i < 11; ++i)
        inserts += "0|INSERT|2|Ten|10|0|20|0|";
    inserts.chop(1);
    // Eleven inserts of ten lines make 110 shapes against a limit of 100. The whole drawing is
    // refused, and the first hundred are not kept.
    Converted over(Drawing(inserts, "0|0|100|50", block), 2.0, 100);
    QCOMPARE(over.ok, 0);
    QCOMPARE(over.count(), 0);
    QVERIFY(over.converter.m_error.contains(QLatin1String("100")));
    // Cutting off the last insert leaves exactly 100 shapes, which is still allowed. The ten
    // inserts do not count towards that number.
    Converted atLimit(Drawing(inserts.left(inserts.lastIndexOf("|0|INSERT")), "0|0|100|50", block), 2.0, 100);
    QCOMPARE(atLimit.ok, 1);
    QCOMPARE(atLimit.count(), 100);
}

void TestDxfConverter::plainTextFrame()
{
    CGVPDXFTextEntity text;
    text.m_insert.x = 100;
    text.m_insert.y = 200;
    text.m_height = 10;
    text.m_text = QStringLiteral("Tank 1");
    CGVPDXFFile file;
    CGVPDXFConverter converter;
    converter.m_pFile = &file;
    // Called directly with a default matrix, so the insertion point (100, 200) reaches the frame
    // without scaling or turning y over.
    converter.ConvertText(text, CGVPDXFMatrix());
    QCOMPARE(converter.m_shapes.size(), 1);
    CGVDrawShape* shape = converter.m_shapes.first();
    // Left on the baseline, as a TEXT without justifications stands: the
    // first letter at the insertion point, past the shape's text margin.
    QCOMPARE(shape->GetSnapRect(), GVPRect(90, 175, 190, 200));
    QCOMPARE(shape->GetTextHorzAlignment(), 0u);
    QCOMPARE(shape->GetTextVertAlignment(), 2u);
    QCOMPARE(shape->GetObjectCaption(), QStringLiteral("Tank 1"));
    // There is no Converted here to own the shapes, so they are deleted by hand.
    qDeleteAll(converter.m_shapes);
}

void TestDxfConverter::textKeepsItsSemicolons()
{
    // A semicolon ends a formatting code in MTEXT, where "\fSans;" and the braces disappear and
    // "Title" is left. In TEXT and ATTRIB it is an ordinary character, also as the last one of the
    // text.
    Converted c(Drawing("0|TEXT|10|10|20|10|40|2|1|Pressure; bar|0|TEXT|10|10|20|20|40|2|1|End;|"
                        "0|MTEXT|10|10|20|30|40|2|1|{\\fSans;Title}|"
                        "0|ATTRIB|10|10|20|40|40|2|2|T|1|a;b;c|70|0"));
    QCOMPARE(c.count(), 4);
    const QStringList texts = { QStringLiteral("Pressure; bar"), QStringLiteral("End;"), QStringLiteral("Title"),
                                QStringLiteral("a;b;c") };
    for (int i = 0; i < 4; ++i)
        QCOMPARE(c.at(i)->GetObjectCaption(), texts.at(i));
}

void TestDxfConverter::attribFrames()
{
    // Flag 70 of 1 hides the first attribute, so two shapes remain. Both stand at the same point
    // and differ in group 72: given as 1, the frame starts at the point; left out, it starts 30
    // page units before it.
    Converted c(Drawing("0|ATTRIB|10|10|20|10|40|2|2|T|1|hidden|70|1|0|ATTRIB|10|10|20|10|40|2|2|T|1|left|70|0|72|1|"
                        "0|ATTRIB|10|10|20|10|40|2|2|T|1|centre|70|0"));
    QCOMPARE(c.count(), 2);
    const GVPPoint p(Page(S * 10), Page(S * 40));
    QCOMPARE(c.at(0)->GetSnapRect().left, p.x);
    QCOMPARE(c.at(1)->GetSnapRect().left, p.x - 30);
}

void TestDxfConverter::dimensions()
{
    Converted c(Drawing("0|DIMENSION|70|0|50|90|1|12.5|10|0|20|0|13|10|23|0|14|10|24|10|"
                        "0|DIMENSION|8|X|62|3|70|2|10|0|20|0|13|10|23|0|14|10|24|10|"
                        "0|DIMENSION|70|4|10|0|20|0|15|5|25|5|"
                        "0|DIMENSION|70|6|10|0|20|0"));
    // Four dimensions but three shapes: the last one, of type 6, draws nothing and is no error.
    QCOMPARE(c.count(), 3);
    const auto p = [](double x, double y) { return GVPPoint(Page(S * x), Page(S * (50 - y))); };
    QCOMPARE(Points(c.path(0)).first(), p(0, 0));
    QCOMPARE(c.at(0)->GetFormatName(), QStringLiteral("12.5"));
    const QVector<GVPPoint> angular = Points(c.path(1));
    // Three corners and the closing point, a closed triangle. It is expected in 0x0000FF although
    // the entity itself carries colour 3.
    QCOMPARE(angular.size(), 4);
    QCOMPARE(angular.first(), angular.last());
    QCOMPARE(quint32(c.at(1)->GetLineColor()), 0x0000FFu);
    QCOMPARE(int(c.at(2)->GetObjIdentifier()), 2);
}

// As the class is declared in a .cpp file, its moc output is included below.
QTEST_MAIN(TestDxfConverter)
#include "tst_dxfconverter.moc"
