/*
 * Checks the arithmetic and the drawing behind wide lines, their joins and ends, and flagged point
 * paths. The table tests use small polygons and segments whose results can be worked out by hand;
 * the rest look at line parameters, recorded polygons and lines, or chosen pixels of a 60 x 60
 * canvas. A YPLXLineParam links the steps: Init fills it for one segment, and the join and drawing
 * calls then work from it, so it has to be set up for a segment first.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/yplxlineparam.h"

#include "paintertesthelpers.h"
#include "recordingpainter.h"

#include "tests/kernel/geometry/gvptestformat.h"

#include <QtGui/QPainterPath>
#include <QtTest/QtTest>

#include <vector>

namespace {

// Writes each point to the next index of a polygon that starts empty, so it relies on the
// non-const index operator to extend the polygon.
YPLXPolygon Points(std::initializer_list<GVPPoint> aPts)
{
    YPLXPolygon aPoly;
    quint16 i = 0;
    for (const GVPPoint& p : aPts)
        aPoly[i++] = p;
    return aPoly;
}

QVector<QPoint> Corners(const YPLXPolygon& rPoly)
{
    QVector<QPoint> a;
    for (quint16 i = 0; i < rPoly.GetPointCount(); ++i)
        a.append(QPoint(rPoly[i].x, rPoly[i].y));
    return a;
}

QImage Path(quint64 n, const GVPPoint* pPts, const quint8* pFlags)
{
    QImage aImage = Canvas(60, 60);
    CDC aDC(&aImage);
    aDC.setPen(QPen(Qt::black, 1));
    ImplRenderPath2(&aDC, n, pPts, pFlags);
    aDC.end();
    return aImage;
}

} // namespace

Q_DECLARE_METATYPE(YPLXPolygon)
Q_DECLARE_METATYPE(QVector<QPoint>)

class tst_FXPainterLines : public QObject
{
    Q_OBJECT

private slots:
    void initLineStartEnd_data();
    void initLineStartEnd();
    void lineParamInit_data();
    void lineParamInit();
    void renderPath();
    void lineEndAlongSegment();
    void joins();
    void wideLine();
    void patternLineWithoutDashes();
};

void tst_FXPainterLines::initLineStartEnd_data()
{
    QTest::addColumn<YPLXPolygon>("end");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<int>("centred");
    QTest::addColumn<QVector<QPoint>>("points");
    QTest::addColumn<qint64>("length");
    const YPLXPolygon aTri = Points({{0, 0}, {10, 20}, {-10, 20}});
    // The triangle is 20 wide, so a width of 40 scales it by 2: (10, 20) becomes (20, 40). The
    // expected length 42 fits the height counted with both end rows, 21 * 2.
    QTest::newRow("triangle, tip at the top") << aTri << qint64(40) << 0
                                              << QVector<QPoint>{{0, 0}, {20, 40}, {-20, 40}} << qint64(42);
    // Centring moves the scaled shape up by half its height of 40, so y runs from -20 to 20, and
    // halves the length to 21.
    QTest::newRow("triangle, centred") << aTri << qint64(40) << 1
                                       << QVector<QPoint>{{0, -20}, {20, 20}, {-20, 20}} << qint64(21);
    // The shape is first brought to the origin, centred in x and with its top at 0. At scale 5 /
    // 10 the half width 5 becomes 2.5, expected as 2 on both sides: the fraction is dropped
    // towards zero.
    QTest::newRow("moved square") << Points({{100, 100}, {110, 100}, {110, 110}, {100, 110}}) << qint64(5) << 0
                                   << QVector<QPoint>{{-2, 0}, {2, 0}, {2, 5}, {-2, 5}} << qint64(5);
    // A shape without width is scaled as if it were 1 wide, so the factor is 10 and the height
    // goes from 9 to 90.
    QTest::newRow("zero width shape") << Points({{3, 0}, {3, 9}}) << qint64(10) << 0
                                      << QVector<QPoint>{{0, 0}, {0, 90}} << qint64(100);
    QTest::newRow("no points") << YPLXPolygon() << qint64(10) << 0 << QVector<QPoint>{} << qint64(0);
}

void tst_FXPainterLines::initLineStartEnd()
{
    QFETCH(YPLXPolygon, end);
    QFETCH(qint64, width);
    QFETCH(int, centred);
    QFETCH(QVector<QPoint>, points);
    QFETCH(qint64, length);
    YPLXPolygon aEnd(end);
    QCOMPARE(FXPainter::InitLineStartEnd(aEnd, width, centred), length);
    QCOMPARE(Corners(aEnd), points);
}

void tst_FXPainterLines::lineParamInit_data()
{
    QTest::addColumn<GVPPoint>("from");
    QTest::addColumn<GVPPoint>("to");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<GVPPoint>("normal");
    QTest::addColumn<GVPPoint>("corner1");
    QTest::addColumn<GVPPoint>("corner2");
    // The normal is (dy, -dx) * width / length, corner1 is the end point plus half of it, and
    // corner2 is corner1 minus the whole normal. Here (0, -10) * 4 / 10 gives (0, -4), then (10,
    // -2) and (10, 2).
    QTest::newRow("right") << GVPPoint(0, 0) << GVPPoint(10, 0) << qint64(4) << GVPPoint(0, -4) << GVPPoint(10, -2)
                           << GVPPoint(10, 2);
    QTest::newRow("down") << GVPPoint(5, 5) << GVPPoint(5, 25) << qint64(6) << GVPPoint(6, 0) << GVPPoint(8, 25)
                          << GVPPoint(2, 25);
    // Half of 5 is cut to 2, and the other corner is 2 - 5 = -3, so the corners still lie the full
    // width apart.
    QTest::newRow("odd width") << GVPPoint(0, 0) << GVPPoint(0, 10) << qint64(5) << GVPPoint(5, 0)
                               << GVPPoint(2, 10) << GVPPoint(-3, 10);
    QTest::newRow("diagonal") << GVPPoint(0, 0) << GVPPoint(30, 40) << qint64(10) << GVPPoint(8, -6)
                              << GVPPoint(34, 37) << GVPPoint(26, 43);
    // With length 0 there is no direction: the normal is zero and both corners fall on the point
    // itself.
    QTest::newRow("zero length") << GVPPoint(7, 7) << GVPPoint(7, 7) << qint64(10) << GVPPoint(0, 0)
                                 << GVPPoint(7, 7) << GVPPoint(7, 7);
}

void tst_FXPainterLines::lineParamInit()
{
    QFETCH(GVPPoint, from);
    QFETCH(GVPPoint, to);
    QFETCH(qint64, width);
    QFETCH(GVPPoint, normal);
    QFETCH(GVPPoint, corner1);
    QFETCH(GVPPoint, corner2);
    YPLXLineParam r;
    // Leftovers as from an earlier segment, to show that Init resets the pattern position and both
    // join flags.
    r.nPatIdx = 5;
    r.nPatRemain = 9;
    r.bJoinDone = r.bBevel = 1;
    r.Init(from, to, width);
    QCOMPARE(r.nPatIdx, qint64(-1));
    QCOMPARE(r.nPatRemain, qint64(0));
    QCOMPARE(r.bJoinDone, 0);
    QCOMPARE(r.bBevel, 0);
    QCOMPARE(GVPPoint(int(r.nNormX), int(r.nNormY)), normal);
    QCOMPARE(r.aLineCorner1, corner1);
    QCOMPARE(r.aLineCorner3, corner1);
    QCOMPARE(r.aLineCorner2, corner2);
    QCOMPARE(r.nDx, qint64(to.x - from.x));
    QCOMPARE(r.fLength, std::hypot(double(to.x - from.x), double(to.y - from.y)));
}

// Flags 0, 2, 2, 0 make one cubic curve; a control point with too few
// points after it is skipped.
void tst_FXPainterLines::renderPath()
{
    const GVPPoint aPts[4] = {{5, 50}, {5, 5}, {55, 5}, {55, 50}};
    const quint8 aCubic[4] = {0, 2, 2, 0};
    QImage aExpected = Canvas(60, 60);
    {
        CDC aDC(&aExpected);
        aDC.setPen(QPen(Qt::black, 1));
        QPainterPath aPath;
        aPath.moveTo(5, 50);
        aPath.cubicTo(5, 5, 55, 5, 55, 50);
        aDC.drawPath(aPath);
    }
    QCOMPARE(Path(4, aPts, aCubic), aExpected);

    const quint8 aPlain[4] = {0, 0, 0, 0};
    const QImage aLines = Path(4, aPts, aPlain);
    // The straight path runs along y = 5 and passes this pixel, while the cubic rises only to y =
    // 16.25 at its middle: 50 / 4 + 5 * 3 / 4.
    QCOMPARE(Rgb(aLines, 30, 5), 0x000000u);
    QVERIFY(aLines != aExpected);

    // Point 2 is a control point with one point after it: skipped, so the
    // path runs 0 - 1 - 3.
    const quint8 aShort[4] = {0, 0, 2, 0};
    const QImage aSkipped = Path(4, aPts, aShort);
    // The line from (5, 5) to (55, 50) crosses x = 30 at y = 27.5, hence white here and black in
    // row 27.
    QCOMPARE(Rgb(aSkipped, 30, 5), 0xFFFFFFu);
    QCOMPARE(Rgb(aSkipped, 30, 27), 0x000000u);

    QVERIFY(IsBlank(Path(0, aPts, aCubic)));
    ImplRenderPath2(nullptr, 4, aPts, aCubic);
}

// A line end pointing down, tip at the origin, placed at the end of a
// segment that runs down: the shape sits below the point.
void tst_FXPainterLines::lineEndAlongSegment()
{
    YPLXPolygon aArrow = Points({{0, 0}, {10, 20}, {-10, 20}});
    FXPainter::InitLineStartEnd(aArrow, 20, 0);
    YPLXLineParam r;
    r.Init(GVPPoint(30, 0), GVPPoint(30, 30), 2);
    // Both variants must place the shape alike: OnDrawStartEndPoly runs with the painter's pen and
    // brush, DrawStartEndPoly with the device's line and fill colours.
    for (bool bOn : {false, true}) {
        QImage aImage = Canvas(60, 60);
        CDC aDC(&aImage);
        RecordingPainter aDevice;
        aDevice.SetDC(&aDC);
        FXPainter p(&aDevice);
        if (bOn) {
            p.SetPen(QPen(Qt::NoPen));
            p.SetBrush(QBrush(Qt::red));
            p.OnDrawStartEndPoly(GVPPoint(30, 30), aArrow, r);
        } else {
            aDevice.SetLineColor();
            aDevice.SetFillColor(0xFF0000);
            p.DrawStartEndPoly(GVPPoint(30, 30), aArrow, r);
        }
        aDC.end();
        QCOMPARE(aDevice.Core().maPolygons.size(), 1);
        QVERIFY(CountColor(aImage, 0xFF0000) > 50);
        QCOMPARE(Rgb(aImage, 30, 25), 0xFFFFFFu);
        const QVector<QPoint>& rPts = aDevice.Core().maPolygons.first().maPoints;
        // With the tip at (30, 30), 20 long and 10 to either side, x runs from 20 to 40 and y from
        // 30 to 50.
        for (const QPoint& q : rPts)
            QVERIFY(q.y() >= 30 && q.y() <= 50 && q.x() >= 20 && q.x() <= 40);
    }
}

void tst_FXPainterLines::joins()
{
    GVBasePainter aDevice;
    FXPainter p(&aDevice);
    p.SetLineWidth(4);

    // Straight on: the corners stay where the first segment put them.
    YPLXLineParam r;
    r.Init(GVPPoint(0, 0), GVPPoint(10, 0), 4);
    p.CalcFatLineJoin(GVPPoint(10, 0), GVPPoint(20, 0), r);
    QCOMPARE(r.bJoinDone, 1);
    QCOMPARE(r.bBevel, 0);
    QCOMPARE(r.aLineCorner1, GVPPoint(10, -2));
    QCOMPARE(r.aLineCorner2, GVPPoint(10, 2));
    QCOMPARE(r.nDx, qint64(10));

    // A right angle is not sharp (factor 0.5): the corners mitre out by half
    // the width on the outer side and in on the inner one.
    r.Init(GVPPoint(0, 0), GVPPoint(10, 0), 4);
    p.CalcFatLineJoin(GVPPoint(10, 0), GVPPoint(10, 10), r);
    QCOMPARE(r.bBevel, 0);
    // The half normals of both segments, (0, -2) and (2, 0), add up to (2, -2), which is added to
    // (10, 0) for corner1 and subtracted for corner2.
    QCOMPARE(r.aLineCorner1, GVPPoint(12, -2));
    QCOMPARE(r.aLineCorner2, GVPPoint(8, 2));
    QCOMPARE(r.aLineCorner3, r.aLineCorner1);
    // After the join r describes the next segment: (10, 0) * 4 / 10 = (4, 0).
    QCOMPARE(GVPPoint(int(r.nNormX), int(r.nNormY)), GVPPoint(4, 0));

    // Turning back on itself is sharp.
    r.Init(GVPPoint(0, 0), GVPPoint(50, 0), 4);
    p.CalcFatLineJoin(GVPPoint(50, 0), GVPPoint(0, 2), r);
    QVERIFY(r.bJoinDone);

    // No next point: nothing changes.
    r.Init(GVPPoint(0, 0), GVPPoint(10, 0), 4);
    p.CalcFatLineJoin(GVPPoint(10, 0), GVPPoint(10, 0), r);
    QCOMPARE(r.bJoinDone, 0);
}

// A wide line without dashes is one band of its width; a polyline joins
// its bands.
void tst_FXPainterLines::wideLine()
{
    QImage aImage = Canvas(60, 60);
    CDC aDC(&aImage);
    RecordingPainter aDevice;
    aDevice.SetDC(&aDC);
    aDevice.SetLineColor();
    aDevice.SetFillColor(0x0000FF);
    FXPainter p(&aDevice);
    p.SetLineWidth(6);
    YPLXLineParam r;
    r.Init(GVPPoint(10, 20), GVPPoint(50, 20), 6);
    const GVPPoint aNext(50, 50);
    // Given aNext, the first call works out the join and leaves the shared corners in r. The
    // second call starts from them, so both need the same r, in this order; nullptr marks the last
    // segment.
    p.DrawFatLine(GVPPoint(10, 20), GVPPoint(50, 20), &aNext, r);
    p.DrawFatLine(GVPPoint(50, 20), GVPPoint(50, 50), nullptr, r);
    aDC.end();
    QCOMPARE(aDevice.Core().maPolygons.size(), 2);
    QCOMPARE(aDevice.Core().maPolygons.first().maPoints.size(), 5);
    for (int y = 17; y <= 22; ++y)
        QCOMPARE(Rgb(aImage, 30, y), 0x0000FFu);
    QCOMPARE(Rgb(aImage, 30, 15), 0xFFFFFFu);
    QCOMPARE(Rgb(aImage, 30, 24), 0xFFFFFFu);
    // Around x = 50 a width of 6 covers columns 47 to 52. Pixel (52, 18) lies past the end of the
    // first band and above the start of the second, so only the join can colour it.
    for (int x = 47; x <= 52; ++x)
        QCOMPARE(Rgb(aImage, x, 35), 0x0000FFu);
    // The outer corner is filled.
    QCOMPARE(Rgb(aImage, 52, 18), 0x0000FFu);
}

void tst_FXPainterLines::patternLineWithoutDashes()
{
    RecordingPainter aDevice;
    aDevice.SetLineColor(0xFF0000);
    FXPainter p(&aDevice);
    YPLXLineParam r;
    r.Init(GVPPoint(3, 4), GVPPoint(40, 17), 1);
    p.DrawPatternLine(GVPPoint(3, 4), GVPPoint(40, 17), r);
    QCOMPARE(aDevice.Core().maLines, QVector<QLine>{QLine(3, 4, 40, 17)});
    // A segment of no length is still passed on as a line, so the count goes to 2.
    p.DrawPatternLine(GVPPoint(8, 8), GVPPoint(8, 8), r);
    QCOMPARE(aDevice.Core().maLines.size(), 2);
}

QTEST_MAIN(tst_FXPainterLines)
#include "tst_fxpainterlines.moc"
