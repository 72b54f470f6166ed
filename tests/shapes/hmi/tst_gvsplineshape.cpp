/*
 * Checks the spline shape at two levels: the control points it calculates from its knots, and the
 * pixels it draws from a path. The calculation is compared with hand-solved cases, with a separate
 * Python solver, and with the smoothness equations that define the curve. The drawing tests set
 * path and colour, call DoPreProp, and then paint through PrepareDC and DoDraw into an image whose
 * pixels are examined. The random knots come from fixed seeds, so a failure repeats on the next
 * run.
 */
#include "kernel/model/gvdatamodel.h"
#include "shapes/hmi/gvsplineshape.h"
#include "hmipixels.h"

#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

using namespace HmiPixels;

namespace {

// Knots are the points the curve passes through. Each segment between two knots gets one entry in
// first and one in second, so both end up one shorter than knots.
void controls(const QVector<QPointF>& knots, QVector<QPointF>& first, QVector<QPointF>& second)
{
    CGVSplineShape::calculateControlPoints(knots, &first, &second);
}

bool near(const QPointF& a, const QPointF& b, double eps = 1e-7)
{
    return std::fabs(a.x() - b.x()) <= eps && std::fabs(a.y() - b.y()) <= eps;
}

QVector<QPointF> randomKnots(QRandomGenerator& rng, int count)
{
    QVector<QPointF> knots;
    for (int i = 0; i < count; ++i)
        knots << QPointF(rng.bounded(2000.0) - 1000.0, rng.bounded(2000.0) - 1000.0);
    return knots;
}

} // namespace

// The spline: its control points against an independent solve, the
// smoothness they promise, and the curve drawn through the knots.
class tst_GVSplineShape : public QObject
{
    Q_OBJECT

private slots:
    void straightSegment();
    void threeKnots();
    void matchesIndependentSolve_data();
    void matchesIndependentSolve();
    void smoothAtEveryKnot_data();
    void smoothAtEveryKnot();
    void drawsThroughTheKnots();
    void drawsNothingWithoutTwoKnots_data();
    void drawsNothingWithoutTwoKnots();
    void closingKeepsTheIdentifier();
};

void tst_GVSplineShape::straightSegment()
{
    QVector<QPointF> first;
    QVector<QPointF> second;
    controls({ QPointF(0, 0), QPointF(30, 60) }, first, second);
    // A single segment is a straight line with its controls at one and two thirds: 30/3 and 60/3
    // give (10, 20), and twice that gives (20, 40).
    QCOMPARE(first, QVector<QPointF>{ QPointF(10, 20) });
    QCOMPARE(second, QVector<QPointF>{ QPointF(20, 40) });
}

void tst_GVSplineShape::threeKnots()
{
    QVector<QPointF> first;
    QVector<QPointF> second;
    controls({ QPointF(0, 0), QPointF(100, 100), QPointF(200, 0) }, first, second);
    QCOMPARE(first.size(), 2);
    // For x the first controls solve 2a + b = 0 + 2*100 and 2a + 7b = 8*100 + 200, so b = 400/3
    // and a = 100/3. The second controls follow as 2*100 - 400/3 = 200/3 and (200 + 400/3)/2 =
    // 500/3.
    QVERIFY(near(first[0], QPointF(100.0 / 3, 50)));
    QVERIFY(near(first[1], QPointF(400.0 / 3, 100)));
    QVERIFY(near(second[0], QPointF(200.0 / 3, 100)));
    QVERIFY(near(second[1], QPointF(500.0 / 3, 50)));
}

void tst_GVSplineShape::matchesIndependentSolve_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<quint32>("seed");
    for (int count : { 3, 4, 7, 25, 200 })
        QTest::newRow(qPrintable(QStringLiteral("%1 knots").arg(count))) << count << quint32(count * 7919);
}

void tst_GVSplineShape::matchesIndependentSolve()
{
    QFETCH(int, count);
    QFETCH(quint32, seed);
    QRandomGenerator rng(seed);
    const QVector<QPointF> knots = randomKnots(rng, count);
    QByteArray input;
    // Seventeen significant digits carry a double through text unchanged, so both solvers work on
    // the same knots.
    for (const QPointF& k : knots)
        input += QByteArray::number(k.x(), 'g', 17) + ' ' + QByteArray::number(k.y(), 'g', 17) + '\n';
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(SPLINE_SOLVE_SCRIPT) });
    QVERIFY(python.waitForStarted());
    python.write(input);
    // Closing the channel gives the script its end of input; a script that reads to the end would
    // otherwise wait until the timeout.
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(python.exitCode(), 0);
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    QVector<QPointF> first;
    QVector<QPointF> second;
    controls(knots, first, second);
    // The script prints one line per first control point. Comparing the counts before the loop
    // keeps first[i] in range.
    QCOMPARE(lines.size(), first.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QList<QByteArray> xy = lines[i].split(' ');
        const QPointF expected(xy[0].toDouble(), xy[1].toDouble());
        QVERIFY2(near(first[i], expected, 1e-6), qPrintable(QStringLiteral("control %1").arg(i)));
    }
}

void tst_GVSplineShape::smoothAtEveryKnot_data()
{
    QTest::addColumn<int>("count");
    for (int count : { 3, 5, 40 })
        QTest::newRow(qPrintable(QStringLiteral("%1 knots").arg(count))) << count;
}

void tst_GVSplineShape::smoothAtEveryKnot()
{
    QFETCH(int, count);
    QRandomGenerator rng{ quint32(count) };
    const QVector<QPointF> p = randomKnots(rng, count);
    QVector<QPointF> f;
    QVector<QPointF> s;
    controls(p, f, s);
    // n is the number of segments. The two equations at each of the n - 1 inner knots and the two
    // at the ends make 2n, as many as there are controls, so together they allow only one
    // solution.
    const int n = count - 1;
    for (int i = 1; i < n; ++i) {
        // First derivative: the controls either side of a knot mirror each other.
        QVERIFY(near(s[i - 1] + f[i], 2 * p[i], 1e-6));
        // Second derivative: f(i-1) - 2 s(i-1) = s(i) - 2 f(i).
        QVERIFY(near(f[i - 1] - 2 * s[i - 1], s[i] - 2 * f[i], 1e-6));
    }
    // Natural ends: no curvature at the first and the last knot.
    QVERIFY(near(p[0] - 2 * f[0] + s[0], QPointF(0, 0), 1e-6));
    QVERIFY(near(p[n] - 2 * s[n - 1] + f[n - 1], QPointF(0, 0), 1e-6));
}

void tst_GVSplineShape::drawsThroughTheKnots()
{
    GVPPoint points[] = { GVPPoint(10, 110), GVPPoint(110, 10), GVPPoint(210, 110) };
    CGVSplineShape spline(141, points, 3, 0);
    spline.SetLineWidth(1);
    spline.SetLineColor(GVPColor(0xFF0000));
    spline.DoPreProp();
    const QImage image = draw(230, 130, [&spline](FXPainter& p) {
        spline.PrepareDC(p);
        spline.DoDraw(p);
    });
    const QRgb red = qRgb(255, 0, 0);
    for (const GVPPoint& k : points) {
        // A hit within one pixel of the knot is enough, since rounding of the curve may move the
        // line that far.
        bool hit = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                hit = hit || image.pixel(k.x + dx, k.y + dy) == red;
        QVERIFY2(hit, qPrintable(QStringLiteral("knot %1,%2").arg(k.x).arg(k.y)));
    }
    // A curve, not the polyline: the middle of the first chord stays clear.
    QVERIFY(image.pixel(60, 60) != red);
    // From x = 10 to x = 210 the curve crosses 201 columns, so an unbroken line has more than 200
    // red pixels.
    QVERIFY(count(image, red) > 200);
}

void tst_GVSplineShape::drawsNothingWithoutTwoKnots_data()
{
    QTest::addColumn<int>("outlines");
    QTest::addColumn<int>("points");
    QTest::newRow("empty path") << 0 << 0;
    QTest::newRow("single knot") << 1 << 1;
    // Two outlines of three knots each also draw nothing, although either alone would be enough
    // for a curve.
    QTest::newRow("two outlines") << 2 << 3;
}

void tst_GVSplineShape::drawsNothingWithoutTwoKnots()
{
    QFETCH(int, outlines);
    QFETCH(int, points);
    CGVSplineShape spline;
    YPLXPolyPolygon poly;
    // The rows take their knot count from this array, so it must not exceed three.
    GVPPoint p[] = { GVPPoint(0, 0), GVPPoint(50, 50), GVPPoint(90, 10) };
    for (int i = 0; i < outlines; ++i)
        poly.Insert(YPLXPolygon(p, nullptr, points, 0));
    spline.NbcSetPathPoly(poly);
    spline.SetLineColor(GVPColor(0xFF0000));
    spline.DoPreProp();
    const QImage image = draw(100, 100, [&spline](FXPainter& p) {
        spline.PrepareDC(p);
        spline.DoDraw(p);
    });
    QCOMPARE(count(image, qRgb(255, 255, 255)), 100 * 100);
}

void tst_GVSplineShape::closingKeepsTheIdentifier()
{
    GVPPoint p[] = { GVPPoint(0, 0), GVPPoint(50, 50), GVPPoint(90, 10) };
    CGVSplineShape spline;
    QCOMPARE(spline.m_nPathKind, 141u);
    YPLXPolyPolygon poly;
    poly.Insert(YPLXPolygon(p, nullptr, 3, 0));
    spline.NbcSetPathPoly(poly);
    // Closing a creation turns the polyline kind into the polygon kind 8;
    // the shape stays a spline and still draws through its knots.
    spline.ImpSetClosed(true);
    QCOMPARE(spline.m_nPathKind, 8u);
    QCOMPARE(int(spline.GetObjIdentifier()), 141);
    QList<GVPPoint> knots;
    spline.GetPoints(knots);
    // The last knot inserted was (90, 10). After closing, the list ends at the starting knot,
    // which brings the curve back to its beginning.
    QCOMPARE(knots.last(), GVPPoint(0, 0));
}

QTEST_MAIN(tst_GVSplineShape)
#include "tst_gvsplineshape.moc"
