/*
 * Checks the lines and dots that DrawHatch and DrawGrid hand to the core painter, and in several
 * tests the pixels that result. Most tests pass a lambda to Draw, which runs it on a fresh image
 * and returns the image with copies of the recorded lines and pixels. Two tests also call
 * ImplDrawHatchLine on a bare painter, to feed one chosen line through the crossing and pairing
 * step. QtTest runs each function ending in _data first, and its rows supply the values that the
 * test of the same name fetches.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplhatch.h"
#include "kernel/geometry/yplline.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/yplhatchbuffer.h"

#include "paintertesthelpers.h"
#include "recordingpainter.h"

#include "tests/kernel/geometry/gvptestformat.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <functional>
#include <set>

namespace {

using Paint = std::function<void(RecordingPainter&)>;

// What is left of a Draw call once its painter is gone. Both vectors keep the recording order,
// which the tests rely on when they compare neighbouring lines or the first dot.
struct Result
{
    QImage maImage;
    QVector<QLine> maLines;
    QVector<QPoint> maPixels;
};

// The painter and its drawing context live only inside this call. State such as the current pen
// therefore has to be checked within the lambda, as drawModeColours does.
Result Draw(const Paint& rPaint, int w = 60, int h = 60)
{
    Result aResult;
    aResult.maImage = Canvas(w, h);
    CDC aDC(&aResult.maImage);
    RecordingPainter aPainter;
    aPainter.SetDC(&aDC);
    rPaint(aPainter);
    // Painting on the image ends here, before the image is handed back to the caller for reading.
    aDC.end();
    aResult.maLines = aPainter.Core().maLines;
    aResult.maPixels = aPainter.Core().maPixels;
    return aResult;
}

// The outline runs through r and b themselves, so horizontal lines across Square(5, 5, 54, 54) end
// at x = 54.
YPLPolyPolygon Square(int l, int t, int r, int b)
{
    return YPLPolyPolygon(YPLPolygon(GVPRect(l, t, r, b)));
}

// 'h' horizontal, 'v' vertical, 'r' rising (y falls as x grows), 'f' falling;
// stubs of two pixels or less at the corners do not count.
QString Directions(const QVector<QLine>& rLines)
{
    // The set drops repeats and sorts the letters, so expected strings must be alphabetical:
    // horizontal, vertical and rising lines give "hrv", in whatever order they were drawn.
    std::set<QChar> aSet;
    for (const QLine& l : rLines) {
        // A slanted line that clips a corner can round to a dash such as dx = 1, dy = 0, which
        // would otherwise be counted as horizontal.
        if (std::abs(l.dx()) <= 2 && std::abs(l.dy()) <= 2)
            continue;
        const int dx = l.dx(), dy = l.dy();
        // The axis-parallel cases must come first, since the sign test below would put a zero
        // delta in one of the slanted groups. As y grows downward, opposite signs mean rising: dx
        // = 10, dy = -10 gives 'r'.
        aSet.insert(dy == 0 ? QLatin1Char('h') : dx == 0 ? QLatin1Char('v')
                        : (dx > 0) != (dy > 0)       ? QLatin1Char('r')
                                                     : QLatin1Char('f'));
    }
    QString s;
    for (QChar c : aSet)
        s += c;
    return s;
}

// A zigzag top edge over n teeth: a horizontal line through its middle
// crosses it n + 2 times.
YPLPolyPolygon Zigzag(int n)
{
    // n + 1 points for the top edge and two for the bottom corners. The crossing count relies on
    // an even n: the top edge then ends at y = 0, so the right side spans y = 0 to 40 and is
    // crossed as well. The point indexes are 16 bits wide, which bounds n.
    YPLPolygon aPoly(quint16(n + 3));
    for (int i = 0; i <= n; ++i)
        aPoly[quint16(i)] = GVPPoint(2 * i, (i % 2) ? 20 : 0);
    aPoly[quint16(n + 1)] = GVPPoint(2 * n, 40);
    aPoly[quint16(n + 2)] = GVPPoint(0, 40);
    return YPLPolyPolygon(aPoly);
}

} // namespace

// QtTest stores data columns as QVariant values, so these types have to be known to the meta-type
// system before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(YPLHatch)
Q_DECLARE_METATYPE(YPLPolyPolygon)
Q_DECLARE_METATYPE(GVPSize)

class tst_GVBasePainterHatch : public QObject
{
    Q_OBJECT

private slots:
    void directions_data();
    void directions();
    void equivalentAngles_data();
    void equivalentAngles();
    void distance_data();
    void distance();
    void crossingsAtVertices();
    void holesAreLeftOut();
    void moreThan1024Crossings();
    void drawModeColours_data();
    void drawModeColours();
    void nothingToHatch();
    void gridDots_data();
    void gridDots();
    void gridLines();
    void gridOutsideOutput_data();
    void gridOutsideOutput();
};

void tst_GVBasePainterHatch::directions_data()
{
    QTest::addColumn<YPLHatch>("hatch");
    QTest::addColumn<QString>("directions");
    // Angles are tenths of a degree, turning counter-clockwise on screen. A double hatch adds the
    // perpendicular, so 300 brings a falling line at 1200; a triple one adds a further line at 450
    // to the first.
    QTest::newRow("single 0") << YPLHatch(YPLHATCH_SINGLE, 0, 8, 0) << "h";
    QTest::newRow("single 900") << YPLHatch(YPLHATCH_SINGLE, 0, 8, 900) << "v";
    QTest::newRow("single 450 rises") << YPLHatch(YPLHATCH_SINGLE, 0, 8, 450) << "r";
    QTest::newRow("single 3150 falls") << YPLHatch(YPLHATCH_SINGLE, 0, 8, 3150) << "f";
    QTest::newRow("single 600 steep") << YPLHatch(YPLHATCH_SINGLE, 0, 8, 600) << "r";
    QTest::newRow("double 0") << YPLHatch(YPLHATCH_DOUBLE, 0, 8, 0) << "hv";
    QTest::newRow("double 300") << YPLHatch(YPLHATCH_DOUBLE, 0, 8, 300) << "fr";
    QTest::newRow("triple 0 adds 450") << YPLHatch(YPLHATCH_TRIPLE, 0, 8, 0) << "hrv";
    QTest::newRow("triple 900 adds 1350") << YPLHatch(YPLHATCH_TRIPLE, 0, 8, 900) << "fhv";
}

void tst_GVBasePainterHatch::directions()
{
    QFETCH(YPLHatch, hatch);
    QFETCH(QString, directions);
    const Result r = Draw([&](RecordingPainter& p) { p.DrawHatch(Square(5, 5, 54, 54), hatch); });
    QCOMPARE(Directions(r.maLines), directions);
    QVERIFY(r.maLines.size() >= 5);
    // Lines are cut at the area's edges.
    for (const QLine& l : r.maLines)
        for (const QPoint& q : {l.p1(), l.p2()})
            QVERIFY2(q.x() >= 5 && q.x() <= 54 && q.y() >= 5 && q.y() <= 54, qPrintable(QString::number(q.x())));
}

// Angles reduce modulo 1800 into -899..900.
void tst_GVBasePainterHatch::equivalentAngles_data()
{
    QTest::addColumn<quint16>("angle");
    QTest::addColumn<quint16>("same");
    QTest::newRow("1800 is 0") << quint16(1800) << quint16(0);
    QTest::newRow("2700 is 900") << quint16(2700) << quint16(900);
    // Both sides reduce to the same negative angle: 1350 - 1800 = -450, and 3150 - 2 * 1800 =
    // -450.
    QTest::newRow("1350 is 3150") << quint16(1350) << quint16(3150);
    QTest::newRow("2250 is 450") << quint16(2250) << quint16(450);
}

void tst_GVBasePainterHatch::equivalentAngles()
{
    QFETCH(quint16, angle);
    QFETCH(quint16, same);
    const YPLPolyPolygon aArea = Square(3, 7, 50, 41);
    const Result a = Draw([&](RecordingPainter& p) { p.DrawHatch(aArea, YPLHatch(YPLHATCH_SINGLE, 0, 7, angle)); });
    const Result b = Draw([&](RecordingPainter& p) { p.DrawHatch(aArea, YPLHatch(YPLHATCH_SINGLE, 0, 7, same)); });
    QVERIFY(!a.maLines.isEmpty());
    // Compares end points and order too, so equivalent angles must yield the identical sequence of
    // lines, not just the same slope.
    QCOMPARE(a.maLines, b.maLines);
}

// Horizontal lines step by the distance, at least 5 pixels.
void tst_GVBasePainterHatch::distance_data()
{
    QTest::addColumn<qint64>("distance");
    QTest::addColumn<int>("step");
    QTest::newRow("10") << qint64(10) << 10;
    QTest::newRow("5") << qint64(5) << 5;
    QTest::newRow("2 becomes 5") << qint64(2) << 5;
    QTest::newRow("0 becomes 5") << qint64(0) << 5;
}

void tst_GVBasePainterHatch::distance()
{
    QFETCH(qint64, distance);
    QFETCH(int, step);
    const Result r = Draw([&](RecordingPainter& p) {
        p.DrawHatch(Square(5, 5, 54, 54), YPLHatch(YPLHATCH_SINGLE, 0xFF0000, distance, 0));
    });
    // No reference point is set, so the test leaves open where the first line falls and asks only
    // for a minimum: 4 lines at step 10, 9 at step 5.
    QVERIFY(r.maLines.size() >= 50 / step - 1);
    for (int i = 1; i < r.maLines.size(); ++i)
        QCOMPARE(r.maLines[i].y1() - r.maLines[i - 1].y1(), step);
    for (const QLine& l : r.maLines) {
        QCOMPARE(l.x1(), 5);
        QCOMPARE(l.x2(), 54);
        QCOMPARE(Rgb(r.maImage, 30, l.y1()), 0xFF0000u);
    }
}

// With the reference point at the origin the lines run at y = 0, 10, 20...
// A line that only touches a vertex adds nothing; one that passes through
// vertices where the outline crosses it adds each once.
void tst_GVBasePainterHatch::crossingsAtVertices()
{
    const GVPPoint aDiamond[4] = {{20, 0}, {40, 20}, {20, 40}, {0, 20}};
    const Result r = Draw([&](RecordingPainter& p) {
        // Pins the lines to multiples of 10. Those at y = 0 and y = 40 only touch the top and
        // bottom tips, while y = 20 runs through the left and right corners and must give one full
        // line from 0 to 40.
        p.SetRefPoint(GVPPoint(0, 0));
        p.DrawHatch(YPLPolyPolygon(YPLPolygon(4, aDiamond)), YPLHatch(YPLHATCH_SINGLE, 0, 10, 0));
    });
    QCOMPARE(r.maLines, (QVector<QLine>{QLine(10, 10, 30, 10), QLine(0, 20, 40, 20), QLine(10, 30, 30, 30)}));

    // A line through one vertex only (a corner of a square) is a single
    // crossing: dropped, as an odd last point.
    RecordingPainter p;
    YPLHatchBuffer aBuffer;
    const YPLPolyPolygon aSquare = Square(0, 0, 10, 10);
    p.ImplDrawHatchLine(YPLLine(GVPPoint(-5, 5), GVPPoint(5, -5)), aSquare, aBuffer, 0);
    QVERIFY(p.Core().maLines.isEmpty());
    // The same buffer is used again: finding exactly one line, from 0 to 10, also shows that the
    // lone point of the previous call was not carried over into the pairing.
    p.ImplDrawHatchLine(YPLLine(GVPPoint(-5, 3), GVPPoint(20, 3)), aSquare, aBuffer, 0);
    QCOMPARE(p.Core().maLines, QVector<QLine>{QLine(0, 3, 10, 3)});
    // Crossings are ordered by x first, and y decides only when x is equal. (2, 0) therefore sorts
    // after (1, 5) despite its smaller y.
    QCOMPARE(GVBasePainter::ImplHatchCmpFnc(GVPPoint(1, 5), GVPPoint(1, 5)), 0);
    QCOMPARE(GVBasePainter::ImplHatchCmpFnc(GVPPoint(2, 0), GVPPoint(1, 5)), 1);
    QCOMPARE(GVBasePainter::ImplHatchCmpFnc(GVPPoint(1, 6), GVPPoint(1, 5)), 1);
    QCOMPARE(GVBasePainter::ImplHatchCmpFnc(GVPPoint(1, 4), GVPPoint(1, 5)), -1);
}

void tst_GVBasePainterHatch::holesAreLeftOut()
{
    YPLPolyPolygon aFrame = Square(0, 0, 50, 50);
    aFrame.Insert(YPLPolygon(GVPRect(20, 20, 30, 30)));
    const Result r = Draw([&](RecordingPainter& p) {
        // Puts lines at y = 5, 15, 25 and so on, clear of the hole's edges at 20 and 30. At y = 25
        // the crossings 0, 20, 30 and 50 pair up as 0-20 and 30-50, leaving the hole empty.
        p.SetRefPoint(GVPPoint(0, 5));
        p.DrawHatch(aFrame, YPLHatch(YPLHATCH_SINGLE, 0, 10, 0));
    });
    QVERIFY(r.maLines.contains(QLine(0, 25, 20, 25)));
    QVERIFY(r.maLines.contains(QLine(30, 25, 50, 25)));
    QVERIFY(r.maLines.contains(QLine(0, 15, 50, 15)));
}

// 1402 crossings on one line: every one of them is kept and paired.
void tst_GVBasePainterHatch::moreThan1024Crossings()
{
    const YPLPolyPolygon aZigzag = Zigzag(1400);
    RecordingPainter p;
    YPLHatchBuffer aBuffer;
    p.ImplDrawHatchLine(YPLLine(GVPPoint(-5, 10), GVPPoint(2805, 10)), aZigzag, aBuffer, 0);
    // The slopes are crossed at x = 1, 3, ... 2799, which makes 1400, and the two sides add x = 0
    // and x = 2800. Sorted and paired, they give 701 lines, from 0-1 to 2799-2800.
    QCOMPARE(int(aBuffer.maPoints.size()), 1402);
    QCOMPARE(p.Core().maLines.size(), 701);
    QCOMPARE(p.Core().maLines.first(), QLine(0, 10, 1, 10));
    QCOMPARE(p.Core().maLines.last(), QLine(2799, 10, 2800, 10));

    // The whole hatch over it, into an image wide enough to see the last teeth.
    const Result r = Draw([&](RecordingPainter& q) {
        q.DrawHatch(aZigzag, YPLHatch(YPLHATCH_TRIPLE, 0x0000FF, 6, 0));
    }, 2810, 45);
    QVERIFY(r.maLines.size() > 1400);
    int nRightmost = 0;
    for (const QLine& l : r.maLines)
        nRightmost = std::max({nRightmost, l.x1(), l.x2()});
    // 2800 is the right side of the shape (2 * 1400), so the hatch has to reach the far end and
    // not go past it.
    QCOMPARE(nRightmost, 2800);
}

void tst_GVBasePainterHatch::drawModeColours_data()
{
    QTest::addColumn<quint64>("mode");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("as given") << quint64(0) << 0xFF0000u;
    QTest::newRow("black") << quint64(0x1) << 0x000000u;
    QTest::newRow("white") << quint64(0x100000) << 0xFFFFFFu;
    // Red has luminance 77 * 255 >> 8 = 76, or 0x4C. Ghosting halves a channel and adds 0x80: 0xFF
    // stays 0xFF, 0 becomes 0x80, and the grey 0x4C becomes 0xA6.
    QTest::newRow("grey") << quint64(0x20) << 0x4C4C4Cu;
    QTest::newRow("ghosted") << quint64(0x2000) << 0xFF8080u;
    QTest::newRow("grey ghosted") << quint64(0x20 | 0x2000) << 0xA6A6A6u;
}

void tst_GVBasePainterHatch::drawModeColours()
{
    QFETCH(quint64, mode);
    QFETCH(quint32, colour);
    Draw([&](RecordingPainter& p) {
        p.SetDrawMode(mode);
        p.DrawHatch(Square(5, 5, 54, 54), YPLHatch(YPLHATCH_SINGLE, 0xFF0000, 10, 0));
        // Checked inside the lambda because the pen belongs to the live painter. A failing
        // QCOMPARE returns from the lambda only, but QtTest still records the failure.
        QCOMPARE(p.GetCorePainter()->GetPen().color().rgb() & 0xFFFFFF, colour);
        QVERIFY(!p.Core().maLines.isEmpty());
    });
}

void tst_GVBasePainterHatch::nothingToHatch()
{
    const Result r = Draw([](RecordingPainter& p) {
        p.DrawHatch(YPLPolyPolygon(), YPLHatch(YPLHATCH_TRIPLE, 0, 5, 0));
        YPLPolyPolygon aEmpty;
        aEmpty.Insert(YPLPolygon());
        p.DrawHatch(aEmpty, YPLHatch(YPLHATCH_TRIPLE, 0, 5, 0));
        // The empty clip has to come last, as it stays in force for whatever follows. The square
        // after it would be hatched without this line.
        p.IntersectClipRegion(GVPRect());
        p.DrawHatch(Square(5, 5, 54, 54), YPLHatch(YPLHATCH_TRIPLE, 0, 5, 0));
    });
    QVERIFY(r.maLines.isEmpty());
    QVERIFY(IsBlank(r.maImage));
}

// Single pixels in the line colour at every step from the rectangle's
// top-left corner.
void tst_GVBasePainterHatch::gridDots_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<GVPSize>("step");
    QTest::addColumn<quint64>("flags");
    QTest::addColumn<int>("dots");
    // Flag 1 asks for dots, 2 for horizontal lines and 4 for vertical ones. Both edges of the
    // rectangle count: 0, 10, 20 and 30 fit in 0..39, giving 4 * 4 dots.
    QTest::newRow("10 by 10") << GVPRect(0, 0, 39, 39) << GVPSize(10, 10) << quint64(1) << 16;
    QTest::newRow("step 0 is 1") << GVPRect(2, 2, 6, 6) << GVPSize(0, 0) << quint64(1) << 25;
    QTest::newRow("negative step is 1") << GVPRect(2, 2, 6, 3) << GVPSize(-4, -1) << quint64(1) << 10;
    QTest::newRow("dots win over lines") << GVPRect(0, 0, 39, 39) << GVPSize(10, 10) << quint64(1 | 2 | 4) << 16;
    // Columns at x = 3, 15, 27, 39 and rows at y = 1, 8, 15 make 4 * 3 dots; the next positions,
    // 51 and 22, lie beyond the rectangle.
    QTest::newRow("uneven steps") << GVPRect(3, 1, 50, 20) << GVPSize(12, 7) << quint64(1) << 12;
}

void tst_GVBasePainterHatch::gridDots()
{
    QFETCH(GVPRect, rect);
    QFETCH(GVPSize, step);
    QFETCH(quint64, flags);
    QFETCH(int, dots);
    const Result r = Draw([&](RecordingPainter& p) {
        p.SetLineColor(0x00AA00);
        p.DrawGrid(rect, step, flags);
    });
    QVERIFY(r.maLines.isEmpty());
    QCOMPARE(r.maPixels.size(), dots);
    // Counting pixels in the image as well shows that the dots are distinct, take the line colour
    // and cover one pixel each.
    QCOMPARE(CountColor(r.maImage, 0x00AA00), dots);
    QCOMPARE(r.maPixels.first(), QPoint(rect.left, rect.top));
}

void tst_GVBasePainterHatch::gridLines()
{
    const Result h = Draw([](RecordingPainter& p) { p.DrawGrid(GVPRect(0, 5, 39, 39), GVPSize(10, 10), 2); });
    QCOMPARE(h.maLines, (QVector<QLine>{QLine(0, 5, 39, 5), QLine(0, 15, 39, 15), QLine(0, 25, 39, 25),
                                        QLine(0, 35, 39, 35)}));
    // The core painter reaches one pixel further along axis-parallel lines.
    QCOMPARE(Row(h.maImage, 15, 0x000000, 0, 41), QString(41, QLatin1Char('#')) + QLatin1Char('.'));
    QCOMPARE(Row(h.maImage, 16, 0x000000, 0, 40), QString(41, QLatin1Char('.')));

    const Result v = Draw([](RecordingPainter& p) { p.DrawGrid(GVPRect(0, 5, 39, 39), GVPSize(20, 10), 4); });
    QCOMPARE(v.maLines, (QVector<QLine>{QLine(0, 5, 0, 39), QLine(20, 5, 20, 39)}));
    const Result both = Draw([](RecordingPainter& p) { p.DrawGrid(GVPRect(0, 5, 39, 39), GVPSize(20, 10), 6); });
    // Flags 2 and 4 combine: four horizontal lines at y = 5 to 35 and two vertical ones at x = 0
    // and 20.
    QCOMPARE(both.maLines.size(), 6);
    QVERIFY(both.maPixels.isEmpty());
}

// Rectangles that reach beyond, or miss, the output area: positions start at
// the rectangle's grid and stay within the output area.
void tst_GVBasePainterHatch::gridOutsideOutput_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<GVPSize>("step");
    QTest::addColumn<int>("dots");
    QTest::addColumn<QPoint>("first");
    // The grid keeps the rectangle's phase, so the first position can lie less than one step
    // before 0. From -95 in steps of 10 that is -5, followed by 5, 15, 25 and 35: 5 * 5 dots.
    QTest::newRow("left of the output") << GVPRect(-95, -95, 39, 39) << GVPSize(10, 10) << 25 << QPoint(-5, -5);
    // Stepping by 7 from -100000 reaches -5, then 2, 9 and so on up to 44, which makes 8 positions
    // each way. With step 1 the positions are 0 to 50 inclusive, hence 51 * 51.
    QTest::newRow("huge rectangle") << GVPRect(-100000, -100000, 100000, 100000) << GVPSize(7, 7) << 64
                                    << QPoint(-5, -5);
    QTest::newRow("huge rectangle, step 1") << GVPRect(-100000, -100000, 100000, 100000) << GVPSize(1, 1)
                                            << 51 * 51 << QPoint(0, 0);
    QTest::newRow("misses above left") << GVPRect(-500, -500, -400, -400) << GVPSize(1, 1) << 0 << QPoint();
    QTest::newRow("misses below right") << GVPRect(200, 200, 300, 300) << GVPSize(3, 3) << 0 << QPoint();
    QTest::newRow("empty rectangle") << GVPRect() << GVPSize(3, 3) << 0 << QPoint();
}

void tst_GVBasePainterHatch::gridOutsideOutput()
{
    QFETCH(GVPRect, rect);
    QFETCH(GVPSize, step);
    QFETCH(int, dots);
    QFETCH(QPoint, first);
    const Result r = Draw([&](RecordingPainter& p) {
        // Smaller than the 60 x 60 canvas, so that the output size, not the image, is what limits
        // the grid.
        p.SetOutputSize(50, 50);
        p.DrawGrid(rect, step, 1);
        p.DrawGrid(rect, step, 6);
    });
    QCOMPARE(r.maPixels.size(), dots);
    if (dots) {
        QCOMPARE(r.maPixels.first(), first);
        for (const QPoint& q : r.maPixels)
            QVERIFY(q.x() <= 50 && q.y() <= 50);
    } else {
        // Only the second DrawGrid call, with flags 6, can record lines; a rectangle that is empty
        // or misses the output must give neither dots nor lines.
        QVERIFY(r.maLines.isEmpty());
    }
}

QTEST_MAIN(tst_GVBasePainterHatch)
#include "tst_gvbasepainterhatch.moc"
