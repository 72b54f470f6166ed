/*
 * Checks the base painter by drawing on an image and reading pixels back, and by asking a painter
 * for its state where no pixels are needed. DrawOnDevice runs a piece of paint code and returns
 * the image; Rgb reads one pixel, Row turns a stretch of a row into '#' and '.' text, and
 * CountColor counts the pixels of a colour. The cases follow line and fill colours, raster
 * operations, clip regions and line styles from the painter's setters to the core painter's pen
 * and brush. Methods with the SDraw prefix use that pen and brush directly, so they are tested
 * with pending painter state that must not matter.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/ypllineinfo.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/yplcorepainter.h"

#include "paintertesthelpers.h"

#include "tests/kernel/geometry/polytestutil.h"

#include <QtTest/QtTest>

#include <functional>

using Paint = std::function<void(GVBasePainter&)>;

// Lets a piece of paint code be a column of a test table.
Q_DECLARE_METATYPE(Paint)

class tst_GVBasePainter : public QObject
{
    Q_OBJECT

private slots:
    void newPainterState();
    void primitives_data();
    void primitives();
    void lineAndFillSwitches();
    void sameColourIsNotPending();
    void rasterOps_data();
    void rasterOps();
    void rectangleEdges();
    void emptyClipSilences();
    void clipRegionBookkeeping();
    void pixelArrays();
    void styledLines();
    void wideLineRestoresColours();
    void drawModeSubstitution_data();
    void drawModeSubstitution();
    void sdrawUsesCorePenAndBrush_data();
    void sdrawUsesCorePenAndBrush();
    void outputWithoutContext();
    void invertMarks();
    void wideDashedPolyLine();
};

void tst_GVBasePainter::newPainterState()
{
    GVBasePainter aPainter;
    QVERIFY(aPainter.IsLineColor());
    QVERIFY(aPainter.IsFillColor());
    QCOMPARE(quint32(aPainter.GetLineColor()), 0u);
    QCOMPARE(aPainter.GetRasterOp(), ROP_OVERPAINT);
    QVERIFY(!aPainter.IsClipRegion());
    QVERIFY(aPainter.GetClipRegion().IsNull());
    QCOMPARE(aPainter.GetBitCount(), quint16(8));
    // 8 bits give 2 to the power of 8, or 256, colours.
    QCOMPARE(aPainter.GetColorCount(), quint64(256));

    // The first Draw brings black line and fill: a filled 10 x 10 square.
    const QImage aImage = DrawOnDevice([](GVBasePainter& p) { p.DrawRect(GVPRect(10, 10, 19, 19)); });
    QCOMPARE(Rgb(aImage, 15, 15), 0u);
    QCOMPARE(Rgb(aImage, 10, 10), 0u);
    // Right and bottom belong to the rectangle, so the pixel at (19, 19) is still painted.
    QCOMPARE(Rgb(aImage, 19, 19), 0u);
    QCOMPARE(Rgb(aImage, 25, 25), 0xFFFFFFu);
}

void tst_GVBasePainter::primitives_data()
{
    QTest::addColumn<Paint>("paint");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    QTest::addColumn<quint32>("colour");

    // Switches the line off, so a red pixel proves that the shape was filled. The lambda is
    // captured by value because the row runs after this method has returned and its locals are
    // gone.
    auto filled = [](std::function<void(GVBasePainter&)> f) {
        return Paint([f](GVBasePainter& p) {
            p.SetLineColor();
            p.SetFillColor(nRed);
            f(p);
        });
    };
    QTest::newRow("rect") << filled([](GVBasePainter& p) { p.DrawRect(GVPRect(5, 5, 30, 30)); })
                          << QPoint(6, 6) << QPoint(31, 31) << nRed;
    // With rounded corners (6, 6) stays white. The next row has radius 0, and there the same pixel
    // is red.
    QTest::newRow("rounded rect") << filled([](GVBasePainter& p) { p.DrawRect(GVPRect(5, 5, 30, 30), 8, 8); })
                                  << QPoint(17, 17) << QPoint(6, 6) << nRed;
    QTest::newRow("rounded rect zero radius") << filled([](GVBasePainter& p) { p.DrawRect(GVPRect(5, 5, 30, 30), 0, 0); })
                                              << QPoint(6, 6) << QPoint(31, 31) << nRed;
    QTest::newRow("ellipse") << filled([](GVBasePainter& p) { p.DrawEllipse(GVPRect(5, 5, 35, 35)); })
                             << QPoint(20, 20) << QPoint(7, 7) << nRed;
    // The pie runs from the right end of the ellipse to its top and covers the upper right
    // quarter. The white pixel lies opposite, in the lower left quarter.
    QTest::newRow("pie") << filled([](GVBasePainter& p) {
        p.DrawPie(GVPRect(5, 5, 35, 35), GVPPoint(35, 20), GVPPoint(20, 5));
    }) << QPoint(26, 14) << QPoint(14, 26) << nRed;
    // The chord keeps what lies between the arc and the straight line from (35, 20) to (20, 5).
    // (22, 18) would be part of the pie but is on the centre side of that line, so it stays white.
    QTest::newRow("chord") << filled([](GVBasePainter& p) {
        p.DrawChord(GVPRect(5, 5, 35, 35), GVPPoint(35, 20), GVPPoint(20, 5));
    }) << QPoint(29, 11) << QPoint(22, 18) << nRed;
    QTest::newRow("polygon") << filled([](GVBasePainter& p) {
        p.DrawPolygon(makePoly({{5, 5}, {35, 5}, {5, 35}}));
    }) << QPoint(10, 10) << QPoint(30, 30) << nRed;
    // Both outlines run in the same direction, so the hole shows that overlaps are filled by the
    // even-odd rule; filling by winding would paint (20, 20).
    QTest::newRow("poly-polygon with hole") << filled([](GVBasePainter& p) {
        YPLPolyPolygon aPP;
        aPP.Insert(makePoly({{5, 5}, {35, 5}, {35, 35}, {5, 35}}));
        aPP.Insert(makePoly({{15, 15}, {25, 15}, {25, 25}, {15, 25}}));
        p.DrawPolyPolygon(aPP);
    }) << QPoint(8, 8) << QPoint(20, 20) << nRed;
    QTest::newRow("bezier polygon") << filled([](GVBasePainter& p) {
        YPLPolygon aPoly = makePoly({{5, 35}, {10, 0}, {30, 0}, {35, 35}});
        // Points 1 and 2 become control points, which turns the side from (5, 35) to (35, 35) into
        // one curve.
        aPoly.SetFlags(1, YPL_POLY_CONTROL);
        aPoly.SetFlags(2, YPL_POLY_CONTROL);
        p.DrawPolygon(aPoly);
    }) << QPoint(20, 20) << QPoint(4, 4) << nRed;

    // The counterpart of filled: the fill is off, so any blue pixel comes from a line or an
    // outline.
    auto lined = [](std::function<void(GVBasePainter&)> f) {
        return Paint([f](GVBasePainter& p) {
            p.SetLineColor(nBlue);
            p.SetFillColor();
            f(p);
        });
    };
    // The pixel after the end point, at x = 36, is painted too.
    QTest::newRow("line") << lined([](GVBasePainter& p) { p.DrawLine(GVPPoint(5, 20), GVPPoint(35, 20)); })
                          << QPoint(36, 20) << QPoint(20, 25) << nBlue;
    QTest::newRow("polyline") << lined([](GVBasePainter& p) {
        p.DrawPolyLine(makePoly({{5, 5}, {35, 5}, {35, 35}}));
    }) << QPoint(35, 20) << QPoint(5, 35) << nBlue;
    QTest::newRow("bezier polyline") << lined([](GVBasePainter& p) {
        // The middle of this curve is at y = (35 + 3 * 5 + 3 * 5 + 35) / 8 = 12.5, which is why
        // row 12 is tested. Without the control flags the top side would run along row 5.
        YPLPolygon aPoly = makePoly({{5, 35}, {5, 5}, {35, 5}, {35, 35}});
        aPoly.SetFlags(1, YPL_POLY_CONTROL);
        aPoly.SetFlags(2, YPL_POLY_CONTROL);
        p.DrawPolyLine(aPoly);
    }) << QPoint(20, 12) << QPoint(20, 20) << nBlue;
    QTest::newRow("arc") << lined([](GVBasePainter& p) {
        p.DrawArc(GVPRect(5, 5, 35, 35), GVPPoint(35, 20), GVPPoint(20, 5));
    }) << QPoint(31, 9) << QPoint(9, 31) << nBlue;
    QTest::newRow("open ellipse") << lined([](GVBasePainter& p) { p.DrawEllipse(GVPRect(5, 5, 35, 35)); })
                                  << QPoint(5, 20) << QPoint(20, 20) << nBlue;
    QTest::newRow("pixel") << lined([](GVBasePainter& p) {
        // Set after the line colour, the one-pixel pen stays in force, so the neighbour at x = 8
        // remains white.
        p.SetPenAttr(nBlue, 1, Qt::SolidLine);
        p.DrawPixel(GVPPoint(7, 9));
    }) << QPoint(7, 9) << QPoint(8, 9) << nBlue;
    QTest::newRow("pixel in colour") << Paint([](GVBasePainter& p) {
        p.SetPenAttr(nGreen, 1, Qt::SolidLine);
        // Outside XOR mode the colour argument has no effect: the pixel takes the green of the
        // pen, not the red passed in.
        p.DrawPixel(GVPPoint(7, 9), GVPColor(nRed));
    }) << QPoint(7, 9) << QPoint(9, 9) << nGreen;
}

void tst_GVBasePainter::primitives()
{
    QFETCH(Paint, paint);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    QFETCH(quint32, colour);
    const QImage aImage = DrawOnDevice(paint);
    QCOMPARE(Rgb(aImage, inside.x(), inside.y()), colour);
    QCOMPARE(Rgb(aImage, outside.x(), outside.y()), 0xFFFFFFu);
}

void tst_GVBasePainter::lineAndFillSwitches()
{
    QImage aImage = DrawOnDevice([](GVBasePainter& p) {
        p.SetLineColor();
        p.SetFillColor(nGreen);
        p.DrawLine(GVPPoint(0, 2), GVPPoint(39, 2));
        p.DrawRect(GVPRect(10, 10, 19, 19));
    });
    // No black pixel means that the default line colour did not slip in after the line was
    // switched off.
    QCOMPARE(CountColor(aImage, 0), 0);
    // 10 x 10 pixels: the fill reaches the right and bottom edges without help from an outline.
    QCOMPARE(CountColor(aImage, nGreen), 100); // fill only, no outline
    aImage = DrawOnDevice([](GVBasePainter& p) {
        p.SetLineColor();
        // Setting a colour also switches the line back on.
        p.SetLineColor(nRed);
        p.SetFillColor();
        p.DrawLine(GVPPoint(0, 2), GVPPoint(30, 2));
        p.DrawRect(GVPRect(10, 10, 19, 19));
    });
    QCOMPARE(Rgb(aImage, 15, 2), nRed);
    QCOMPARE(Rgb(aImage, 10, 15), nRed);
    QCOMPARE(Rgb(aImage, 15, 15), 0xFFFFFFu);
    // Neither line nor fill: nothing at all.
    aImage = DrawOnDevice([](GVBasePainter& p) {
        // Values above 0xFFFFFF are not colours and switch the line or fill off.
        p.SetLineColor(GVPColor(0x1000000));
        p.SetFillColor(GVPColor(0xFFFFFFFF));
        // A failing QVERIFY returns from the lambda and not from the test, so the checks after the
        // drawing still run.
        QVERIFY(!p.IsLineColor() && !p.IsFillColor());
        p.DrawRect(GVPRect(10, 10, 19, 19));
        p.DrawEllipse(GVPRect(10, 10, 19, 19));
        p.DrawPolygon(makePoly({{1, 1}, {30, 1}, {1, 30}}));
    });
    QVERIFY(IsBlank(aImage));
}

void tst_GVBasePainter::sameColourIsNotPending()
{
    GVBasePainter aPainter;
    aPainter.SetLineColor(nRed);
    // Changes the core painter's pen behind the painter's back. If the next SetLineColor passed
    // its unchanged red on, the green would be gone.
    aPainter.SetPen(QPen(QColor(nGreen), 1));
    aPainter.SetLineColor(nRed); // unchanged: no call reaches the core painter
    // rgb() has the opacity in its top byte, which the mask removes before comparing.
    QCOMPARE(aPainter.GetCorePainter()->GetPen().color().rgb() & 0xFFFFFF, nGreen);
    aPainter.SetLineColor(nBlue);
    QCOMPARE(aPainter.GetCorePainter()->GetPen().color().rgb() & 0xFFFFFF, nBlue);
}

void tst_GVBasePainter::rasterOps_data()
{
    QTest::addColumn<int>("rop");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<int>("xorMode");
    QTest::newRow("normal") << int(ROP_OVERPAINT) << nRed << 0;
    QTest::newRow("black") << int(ROP_0) << 0u << 0;
    QTest::newRow("raster colour") << int(ROP_1) << 0x470000u << 0;
    QTest::newRow("invert") << int(ROP_INVERT) << 0x470000u << 1;
    QTest::newRow("xor paints its colour") << int(ROP_XOR) << nRed << 1;
}

void tst_GVBasePainter::rasterOps()
{
    QFETCH(int, rop);
    QFETCH(quint32, colour);
    QFETCH(int, xorMode);
    // Starts at a value that no row expects, so the check fails if the lambda does not get as far
    // as setting it.
    int nXor = -1;
    const QImage aImage = DrawOnDevice([&](GVBasePainter& p) {
        p.SetLineColor(nRed);
        p.SetFillColor(nRed);
        // With the normal colours already applied, the second rectangle comes out right only if
        // the change of raster operation makes line and fill apply again.
        p.DrawRect(GVPRect(0, 0, 3, 3)); // colours applied before the change
        p.SetRasterOp(RasterOp(rop));
        p.DrawRect(GVPRect(10, 10, 20, 20));
        nXor = p.GetCorePainter()->GetXORMode();
    });
    QCOMPARE(Rgb(aImage, 15, 15), colour);
    QCOMPARE(Rgb(aImage, 10, 15), colour);
    QCOMPARE(nXor, xorMode);
}

void tst_GVBasePainter::rectangleEdges()
{
    QImage aImage = DrawOnDevice([](GVBasePainter& p) {
        p.SetLineColor();
        // A bottom edge marked as empty makes the whole rectangle empty, so neither fill nor
        // outline appears.
        p.DrawRect(GVPRect(10, 10, 20, GVP_RECT_EMPTY));
    });
    QVERIFY(IsBlank(aImage));
    aImage = DrawOnDevice([](GVBasePainter& p) {
        p.SetLineColor();
        p.DrawRect(GVPRect(10, 10, 0, 0)); // drawn as (0,0)-(10,10)
    });
    // Reordered, the edges run from 0 to 10 inclusive, which gives 11 x 11 = 121 pixels.
    QCOMPARE(CountColor(aImage, 0), 121);
    QCOMPARE(Rgb(aImage, 0, 0), 0u);
    QCOMPARE(Rgb(aImage, 10, 10), 0u);
}

void tst_GVBasePainter::emptyClipSilences()
{
    // Starts at 1 so that the 0 returned under the empty clip can be told from a value that was
    // not set.
    GVPColor nPixel = 1;
    const QImage aImage = DrawOnDevice([&](GVBasePainter& p) {
        p.IntersectClipRegion(GVPRect(0, 0, 5, 5));
        // The two rectangles do not overlap, so the clip region exists but is empty, which differs
        // from having no clip region.
        p.IntersectClipRegion(GVPRect(20, 20, 25, 25));
        QVERIFY(p.IsClipRegion());
        QVERIFY(p.GetClipRegion().IsEmpty());
        nPixel = p.GetPixel(GVPPoint(1, 1));
        QVERIFY(p.IsOutputClipped());
        p.Invert(GVPRect(2, 2, 30, 30), 0);
        p.DrawPixel(makePoly({{3, 3}}), GVPColor(nRed));
        p.DrawPolyLine(makePoly({{1, 30}, {35, 30}}), YPLLineInfo(YPLLINE_DASH, 0));
        p.SetLineColor(nBlue);
        p.DrawLine(GVPPoint(0, 38), GVPPoint(38, 38)); // lines are not clipped
    });
    QCOMPARE(quint32(nPixel), 0u);
    QCOMPARE(CountColor(aImage, 0), 0);
    QCOMPARE(CountColor(aImage, nRed), 0);
    QCOMPARE(Rgb(aImage, 20, 38), nBlue);
    QCOMPARE(Rgb(aImage, 20, 30), 0xFFFFFFu);
}

void tst_GVBasePainter::clipRegionBookkeeping()
{
    GVBasePainter aPainter;
    aPainter.SetClipRegion(YPLRegion(GVPRect(0, 0, 9, 9)));
    QVERIFY(aPainter.IsClipRegion());
    aPainter.MoveClipRegion(5, 5);
    QCOMPARE(aPainter.GetClipRegion().GetBoundRect(), GVPRect(5, 5, 14, 14));
    QCOMPARE(aPainter.GetActiveClipRegion().GetBoundRect(), GVPRect(5, 5, 14, 14));
    // A null region means no restriction: intersecting with it changes nothing, while setting it,
    // as below, removes the clip.
    aPainter.IntersectClipRegion(YPLRegion(REGION_NULL));
    QCOMPARE(aPainter.GetClipRegion().GetBoundRect(), GVPRect(5, 5, 14, 14));
    aPainter.SetClipRegion(YPLRegion(REGION_NULL));
    QVERIFY(!aPainter.IsClipRegion());
    // Moving without a clip region must not create one.
    aPainter.MoveClipRegion(5, 5);
    QVERIFY(aPainter.GetClipRegion().IsNull());

    // A clip region does not restrict drawing: only an empty one silences.
    const QImage aImage = DrawOnDevice([](GVBasePainter& p) {
        p.SetClipRegion(YPLRegion(GVPRect(0, 0, 1, 1)));
        p.SetLineColor();
        p.DrawRect(GVPRect(10, 10, 19, 19));
        QVERIFY(!p.IsOutputClipped());
        p.SetClipRegion();
    });
    // All 10 x 10 pixels are painted although the clip region covers no more than the square from
    // (0, 0) to (1, 1).
    QCOMPARE(CountColor(aImage, 0), 100);
    // The temporary painter lives until the end of the full expression, so its core painter is
    // valid during the call.
    QCOMPARE(GVBasePainter::ImplSelectClipRegion(GVBasePainter().GetCorePainter(),
                                                 YPLRegion(GVPRect(0, 0, 3, 3))),
             true);
}

void tst_GVBasePainter::pixelArrays()
{
    const YPLPolygon aPts = makePoly({{2, 2}, {4, 4}, {6, 6}});
    QImage aImage = DrawOnDevice([&](GVBasePainter& p) {
        p.SetPenAttr(nBlue, 1, Qt::SolidLine);
        // This value stands for no colour, so nothing is drawn even though a blue pen is set.
        p.DrawPixel(aPts, GVPColor(0xFFFFFFFF));
    });
    QVERIFY(IsBlank(aImage));
    aImage = DrawOnDevice([&](GVBasePainter& p) {
        p.SetLineColor(nRed);
        p.SetRasterOp(ROP_XOR); // the core painter takes each pixel's colour in XOR mode
        // Without a colour array the points are drawn in the line colour.
        p.DrawPixel(aPts, nullptr);
        const GVPColor aColors[3] = {nRed, nGreen, nBlue};
        // Colours go with points by index: the second point, (12, 2), is green and the third, (14,
        // 2), is blue.
        p.DrawPixel(makePoly({{10, 2}, {12, 2}, {14, 2}}), aColors);
        GVPColor* pRead = p.GetPixel(aPts);
        QVERIFY(pRead);
        QCOMPARE(quint32(pRead[0]), 0u); // the core painter reads nothing back
        // The array returned by GetPixel belongs to the caller and is released with delete[]. An
        // empty polygon yields null instead.
        delete[] pRead;
    });
    QCOMPARE(Rgb(aImage, 4, 4), nRed);
    QCOMPARE(Rgb(aImage, 12, 2), nGreen);
    QCOMPARE(Rgb(aImage, 14, 2), nBlue);
    GVBasePainter aPainter;
    QVERIFY(!aPainter.GetPixel(YPLPolygon()));
    // One polygon with one point: nothing.
    aImage = DrawOnDevice([](GVBasePainter& p) {
        YPLPolyPolygon aPP;
        aPP.Insert(makePoly({{5, 5}}));
        p.DrawPolyPolygon(aPP);
    });
    QVERIFY(IsBlank(aImage));
}

void tst_GVBasePainter::styledLines()
{
    // Dashes of a thin line: 10 on, 5 off, drawn from the end point back.
    YPLLineInfo aDash(YPLLINE_DASH, 0);
    aDash.SetDashCount(1);
    aDash.SetDashLen(10);
    aDash.SetDistance(5);
    QImage aImage = DrawOnDevice([&](GVBasePainter& p) {
        p.SetPenAttr(0, 1, Qt::SolidLine);
        p.SetLineColor(nRed);
        p.DrawLine(GVPPoint(0, 20), GVPPoint(39, 20), aDash);
    });
    // Pieces 39-29, 24-14, 9-0, each drawn one further with the 3-pixel pen.
    QCOMPARE(Row(aImage, 20, nRed, 10, 30), QString("#.##############.####"));

    // Aligned to a reference point: the pattern starts there.
    aImage = DrawOnDevice([&](GVBasePainter& p) {
        p.SetLineColor(nRed);
        // The dash that starts at the reference point shows from 2 to 14. The pattern repeats
        // after 10 + 5 = 15 pixels, so the next one starts at 18 and shows from 17 because of the
        // pen's width.
        p.SetRefPoint(GVPPoint(3, 0));
        p.DrawPolyLine(makePoly({{0, 20}, {39, 20}}), aDash);
    });
    QCOMPARE(Row(aImage, 20, nRed, 0, 18), QString("..#############..##"));

    // A dashed line without dashes or dots is drawn solid.
    YPLLineInfo aNoDash(YPLLINE_DASH, 0);
    aNoDash.SetDistance(5);
    aImage = DrawOnDevice([&](GVBasePainter& p) {
        p.SetLineColor(nRed);
        p.DrawPolyLine(makePoly({{0, 20}, {39, 20}}), aNoDash);
    });
    // Columns 2 to 37 inclusive are 36 pixels, all painted.
    QCOMPARE(Row(aImage, 20, nRed, 2, 37), QString(36, '#'));

    // Style none draws nothing, solid width 0 is the plain line.
    aImage = DrawOnDevice([&](GVBasePainter& p) {
        p.DrawLine(GVPPoint(0, 20), GVPPoint(39, 20), YPLLineInfo(YPLLINE_NONE, 0));
        // The style decides before the width does: neither the thin nor the wide line leaves a
        // mark.
        p.DrawPolyLine(makePoly({{0, 10}, {39, 10}}), YPLLineInfo(YPLLINE_NONE, 3));
    });
    QVERIFY(IsBlank(aImage));
}

void tst_GVBasePainter::wideLineRestoresColours()
{
    GVPColor aLine, aFill;
    // Starts as true, so the check below fails unless the painter really reports its fill as off.
    bool bFillOn = true;
    const QImage aImage = DrawOnDevice([&](GVBasePainter& p) {
        p.SetLineColor(nRed);
        p.SetFillColor();
        // A wide line is drawn as a filled shape, which needs the line colour as fill for a
        // moment. Afterwards the red line and the switched-off fill must both be back.
        p.DrawLine(GVPPoint(5, 10), GVPPoint(35, 10), YPLLineInfo(YPLLINE_SOLID, 5));
        p.DrawPolyLine(makePoly({{5, 25}, {20, 25}, {20, 38}}), YPLLineInfo(YPLLINE_SOLID, 5));
        aLine = p.GetLineColor();
        aFill = p.GetFillColor();
        bFillOn = p.IsFillColor();
    });
    QCOMPARE(quint32(aLine), nRed);
    QVERIFY(!bFillOn);
    QCOMPARE(quint32(aFill), 0xFFFFFFFFu);
    // Half width 2: the outline runs from row 8 to row 12 and fills rows
    // 8 to 11; square caps; filled in the line colour.
    QCOMPARE(Rgb(aImage, 20, 8), nRed);
    QCOMPARE(Rgb(aImage, 20, 11), nRed);
    QCOMPARE(Rgb(aImage, 20, 13), 0xFFFFFFu);
    // The square cap adds half the width before the start point: 5 - 2 = 3.
    QCOMPARE(Rgb(aImage, 3, 10), nRed);
    // Lies on the downward leg of the polyline, whereas (10, 30) is beside it.
    QCOMPARE(Rgb(aImage, 20, 30), nRed);
    QCOMPARE(Rgb(aImage, 10, 30), 0xFFFFFFu);
    QCOMPARE(CountColor(aImage, 0), 0);
}

void tst_GVBasePainter::drawModeSubstitution_data()
{
    QTest::addColumn<quint64>("mode");
    QTest::addColumn<quint32>("line");
    QTest::addColumn<quint32>("fill");
    QTest::addColumn<quint32>("fillAfter");
    QTest::newRow("black fill") << quint64(DRAWMODE_BLACKFILL) << nRed << nGreen << 0u;
    QTest::newRow("white fill") << quint64(DRAWMODE_WHITEFILL) << nRed << nGreen << 0xFFFFFFu;
    // The weights 28, 77 and 151 for blue, red and green add up to 256, so the shift by 8 divides
    // by their sum. For 0x336699 that is 23613 >> 8 = 92, or 0x5C, and the multiplication repeats
    // it in all three channels: 0x5C5C5C.
    QTest::newRow("grey fill") << quint64(DRAWMODE_GRAYFILL) << nRed << 0x336699u
                               << ((28u * 0x99 + 77u * 0x33 + 151u * 0x66) >> 8) * 0x010101u;
    // Each channel is halved and its top bit set: 0x20 becomes 0x10 and then 0x90, 0x40 becomes
    // 0xA0 and 0x60 becomes 0xB0.
    QTest::newRow("ghosted fill") << quint64(DRAWMODE_GHOSTEDFILL) << nRed << 0x204060u << 0x90A0B0u;
    // Alone, the no-fill mode switches the fill off, as the last row shows; together with ghosting
    // it gives white instead.
    QTest::newRow("no fill ghosted is white") << quint64(DRAWMODE_NOFILL | DRAWMODE_GHOSTEDFILL) << nRed
                                              << nGreen << 0xFFFFFFu;
    QTest::newRow("no fill") << quint64(DRAWMODE_NOFILL) << nRed << nGreen << 0xFFFFFFFFu;
}

void tst_GVBasePainter::drawModeSubstitution()
{
    QFETCH(quint64, mode);
    QFETCH(quint32, line);
    QFETCH(quint32, fill);
    QFETCH(quint32, fillAfter);
    GVBasePainter aPainter;
    aPainter.SetDrawMode(mode);
    aPainter.SetLineColor(line);
    aPainter.SetFillColor(fill);
    QCOMPARE(quint32(aPainter.GetLineColor()), line); // fill bits leave lines alone
    QCOMPARE(quint32(aPainter.GetFillColor()), fillAfter);
    // Colours go up to 0xFFFFFF; the larger value in the no-fill row stands for a fill that is
    // off.
    QCOMPARE(aPainter.IsFillColor(), fillAfter <= 0xFFFFFF);
}

void tst_GVBasePainter::sdrawUsesCorePenAndBrush_data()
{
    QTest::addColumn<Paint>("paint");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("rect") << Paint([](GVBasePainter& p) { p.SDrawRect(GVPRect(5, 5, 30, 30)); })
                          << QPoint(15, 15) << nGreen;
    QTest::newRow("rounded rect") << Paint([](GVBasePainter& p) { p.SDrawRect(GVPRect(5, 5, 30, 30), 5, 5); })
                                  << QPoint(15, 15) << nGreen;
    QTest::newRow("ellipse") << Paint([](GVBasePainter& p) { p.SDrawEllipse(GVPRect(5, 5, 35, 35)); })
                             << QPoint(20, 20) << nGreen;
    QTest::newRow("pie") << Paint([](GVBasePainter& p) {
        p.SDrawPie(GVPRect(5, 5, 35, 35), GVPPoint(35, 20), GVPPoint(20, 5));
    }) << QPoint(26, 14) << nGreen;
    QTest::newRow("chord") << Paint([](GVBasePainter& p) {
        p.SDrawChord(GVPRect(5, 5, 35, 35), GVPPoint(35, 20), GVPPoint(20, 5));
    }) << QPoint(29, 11) << nGreen;
    QTest::newRow("polygon") << Paint([](GVBasePainter& p) { p.SDrawPolygon(makePoly({{5, 5}, {35, 5}, {5, 35}})); })
                             << QPoint(10, 10) << nGreen;
    QTest::newRow("poly-polygon") << Paint([](GVBasePainter& p) {
        YPLPolyPolygon aPP;
        // The tested pixel lies in the second polygon, so drawing just the first one would fail.
        aPP.Insert(makePoly({{2, 2}, {12, 2}, {2, 12}}));
        aPP.Insert(makePoly({{20, 20}, {38, 20}, {20, 38}}));
        p.SDrawPolyPolygon(aPP);
    }) << QPoint(25, 25) << nGreen;
    QTest::newRow("line") << Paint([](GVBasePainter& p) { p.SDrawLine(GVPPoint(2, 20), GVPPoint(30, 20)); })
                          << QPoint(31, 20) << nBlue;
    QTest::newRow("polyline") << Paint([](GVBasePainter& p) { p.SDrawPolyLine(makePoly({{2, 20}, {30, 20}})); })
                              << QPoint(15, 20) << nBlue;
    QTest::newRow("arc") << Paint([](GVBasePainter& p) {
        p.SDrawArc(GVPRect(5, 5, 35, 35), GVPPoint(35, 20), GVPPoint(20, 5));
    }) << QPoint(33, 12) << nBlue;
    // The red argument is ignored and the pixel takes the blue of the pen.
    QTest::newRow("pixel") << Paint([](GVBasePainter& p) { p.SDrawPixel(GVPPoint(3, 3), nRed); })
                           << QPoint(3, 3) << nBlue;
}

void tst_GVBasePainter::sdrawUsesCorePenAndBrush()
{
    QFETCH(Paint, paint);
    QFETCH(QPoint, inside);
    QFETCH(quint32, colour);
    const QImage aImage = DrawOnDevice([&](GVBasePainter& p) {
        // An empty clip, pending colours and a raster operation do not matter.
        p.IntersectClipRegion(GVPRect());
        // Under this raster operation the ordinary drawing methods paint black. The count of black
        // pixels below therefore shows whether it reached the SDraw methods.
        p.SetRasterOp(ROP_0);
        p.SetPenAttr(nBlue, 3, Qt::SolidLine);
        // Green is the brush's drawing colour. Red is its second colour, which a solid pattern
        // does not show.
        p.SetBrushAttr(Qt::SolidPattern, nGreen, nRed);
        paint(p);
    });
    QCOMPARE(Rgb(aImage, inside.x(), inside.y()), colour);
    QCOMPARE(CountColor(aImage, 0), 0);
}

void tst_GVBasePainter::outputWithoutContext()
{
    // No context has been set, so every drawing call here must return without doing anything.
    GVBasePainter aPainter;
    aPainter.DrawRect(GVPRect(0, 0, 5, 5));
    aPainter.DrawLine(GVPPoint(0, 0), GVPPoint(5, 5), YPLLineInfo(YPLLINE_SOLID, 4));
    aPainter.SDrawEllipse(GVPRect(0, 0, 5, 5));
    QVERIFY(!aPainter.GetDC());
    QImage aImage = Canvas(10, 10);
    CDC aDC(&aImage);
    // Draws straight into the context it is given and needs no painter object. The end point at x
    // = 9 is painted as well.
    GVBasePainter::XDrawLine(&aDC, GVPPoint(0, 0), GVPPoint(9, 0));
    // Drawing has to be finished before the image is read.
    aDC.end();
    QCOMPARE(Rgb(aImage, 9, 0), 0u);
}

void tst_GVBasePainter::invertMarks()
{
    // A rectangle is framed with a dotted black line, a polygon outlined in
    // solid black; nothing is inverted.
    const QImage aImage = DrawOnDevice([](GVBasePainter& p) {
        // Reordered, the frame runs from 4 to 25, so its top edge lies in row 4.
        p.Invert(GVPRect(25, 25, 4, 4), 0xFFFF); // reordered
        p.SetFillColor();
        p.Invert(makePoly({{2, 36}, {20, 36}, {20, 38}}), 0);
    });
    QCOMPARE(Rgb(aImage, 14, 14), 0xFFFFFFu);
    const QString aTop = Row(aImage, 4, 0, 4, 25);
    // The stretch is 22 pixels long. Fewer than 14 black ones rule out a solid line, and the
    // pattern asks for dots with two-pixel gaps. The text is printed if the check fails.
    QVERIFY2(aTop.contains("#..#..#") && aTop.count(QLatin1Char('#')) < 14, qPrintable(aTop));
    QCOMPARE(Rgb(aImage, 10, 36), 0u);
    QCOMPARE(Rgb(aImage, 3, 30), 0xFFFFFFu);
    GVBasePainter aPainter;
    aPainter.Invert(GVPRect(), 0); // empty: nothing to do, no context needed
}

void tst_GVBasePainter::wideDashedPolyLine()
{
    YPLLineInfo aInfo(YPLLINE_DASH, 4);
    aInfo.SetDashCount(1);
    aInfo.SetDashLen(10);
    aInfo.SetDistance(5);
    const QImage aImage = DrawOnDevice([&](GVBasePainter& p) {
        p.SetLineColor(nBlue);
        p.DrawPolyLine(makePoly({{0, 20}, {30, 20}}), aInfo);
    });
    // Square dashes two pixels either side of the line: 32-22, 17-7, 2-0.
    QCOMPARE(Row(aImage, 20, nBlue, 0, 33), QString("##.....##########.....##########.."));
    QCOMPARE(Rgb(aImage, 25, 18), nBlue);
    // The dash reaches from row 18 to row 22, and its last row stays white for the same reason.
    QCOMPARE(Rgb(aImage, 25, 22), 0xFFFFFFu);
    QCOMPARE(CountColor(aImage, 0), 0); // no outline of their own
}

QTEST_MAIN(tst_GVBasePainter)
#include "tst_gvbasepainter.moc"
