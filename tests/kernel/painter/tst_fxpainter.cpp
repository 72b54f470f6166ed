/*
 * Draws through FXPainter onto small images and checks the pixels, either by counting red, blue or
 * white ones or by comparing whole images. Two families of calls are covered: the OnDraw... ones
 * use the current pen and brush, while the plain Draw... ones use the line and fill colours of the
 * device painter behind mpPainter, which OverrideLineColor and OverrideFillColor set. One shared
 * table pairs the calls of both families, so the same shapes run through each. State is set inside
 * the callback given to DrawOnShapePainter before the shape is drawn, and the image it returns is
 * examined afterwards.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/mapmode.h"
#include "kernel/painter/yplcorepainter.h"

#include "paintertesthelpers.h"

#include <QtTest/QtTest>

#include <functional>

namespace {

using ShapePaint = std::function<void(FXPainter&)>;

// A thin red pen and a blue brush for the current-pen family.
void RedOnBlue(FXPainter& p)
{
    // Red marks edges and blue marks insides in the pixel counts, so the two must stay pure
    // colours.
    p.SetPen(QPen(QBrush(QColor(255, 0, 0)), 1, Qt::SolidLine));
    p.SetBrush(QBrush(QColor(0, 0, 255), Qt::SolidPattern));
}

YPLXPolygon Curve()
{
    // A closed shape: the curve runs from (5,30) to (35,30) and the line returns to the start. The
    // control points at y = 5 are not touched; the curve peaks at (30 + 3 * 5 + 3 * 5 + 30) / 8 =
    // 11.25.
    YPLXPolygon aPoly;
    aPoly.MoveFirstTo(GVPPoint(5, 30));
    aPoly.BezierTo(GVPPoint(5, 5), GVPPoint(35, 5), GVPPoint(35, 30));
    aPoly.LineTo(GVPPoint(5, 30));
    return aPoly;
}

} // namespace

// The tables store these types in QVariant columns. The macro specialises a Qt template and
// therefore has to stand outside any namespace.
Q_DECLARE_METATYPE(ShapePaint)
Q_DECLARE_METATYPE(YPLPolygon)
Q_DECLARE_METATYPE(YPLXPolygon)

class tst_FXPainter : public QObject
{
    Q_OBJECT

    static void primitives_data();

private slots:
    void defaults();
    // Qt Test finds a table by the slot's name, so both tests get a _data slot of their own that
    // forwards to the shared table.
    void currentPenPrimitives_data() { primitives_data(); }
    void currentPenPrimitives();
    void attributePrimitives_data() { primitives_data(); }
    void attributePrimitives();
    void overrideNoneLine();
    void fillDrawsNoEdgeAndRestoresLine();
    void fillStyleNoneDrawsNothing();
    void linePolygonSizes_data();
    void linePolygonSizes();
    void ellipseRadiiAndCentre();
    void emptyBezierMembersAreSkipped();
    void offsetShiftsMapOrigin();
    void fillPolyKeepsPen();
    void xorLine_data();
    void xorLine();
    void qtConversions();
    void outlineOnceLooksAsTwice_data();
    void outlineOnceLooksAsTwice();
};

void tst_FXPainter::defaults()
{
    // Declared before the FXPainter, which keeps a pointer to it, so that it is destroyed after
    // it.
    GVBasePainter aDevice;
    FXPainter p(&aDevice);
    QCOMPARE(p.mpPainter, &aDevice);
    QCOMPARE(p.GetLineStyle(), 1);
    QCOMPARE(quint32(p.GetLineColor()), 0u);
    QCOMPARE(p.GetLineWidth(), qint64(0));
    QCOMPARE(p.GetFillStyle(), 1);
    QCOMPARE(quint32(p.GetFillColor()), 0u);
    QCOMPARE(p.GetHatchBackground(), 0);
    QVERIFY(!p.GetDashArray());
    QCOMPARE(p.GetOffset(), GVPPoint(0, 0));
    const YPLXGradient g = p.GetFillGradient();
    QCOMPARE(g, YPLXGradient(0x000000, 0xFFFFFF, YPLXGradientStyle(0), 0, 50, 50, 0, 100, 100, 0));
    QCOMPARE(p.GetFillHatch(), YPLXHatch(0, YPLXHatchStyle(0), 20, 0));
    // A device painter made without arguments has no CDC to hand out.
    QCOMPARE(p.GetDC(), static_cast<CDC*>(nullptr));
}

// Filled primitives show the brush (or fill colour) inside and the pen (or
// line colour) on the edge; open ones show only the edge. Each row gives the
// current-pen call and its attribute twin.
void tst_FXPainter::primitives_data()
{
    QTest::addColumn<ShapePaint>("onPaint");
    QTest::addColumn<ShapePaint>("attrPaint");
    QTest::addColumn<bool>("filled");
    // The lambdas are stored in the table and run after this function has returned, so they
    // capture these shapes by value; a reference would dangle.
    const GVPRect r(5, 5, 34, 34);
    // The two points that bound the arc and the pie.
    const GVPPoint s(34, 30), e(34, 10);
    const GVPPoint a[3] = {{5, 35}, {20, 5}, {35, 35}};
    const YPLPolygon aTri(3, a);
    QTest::newRow("rect") << ShapePaint([=](FXPainter& p) { p.OnDrawRect(r); })
                          << ShapePaint([=](FXPainter& p) { p.DrawRect(r); }) << true;
    QTest::newRow("rounded rect") << ShapePaint([=](FXPainter& p) { p.OnDrawRect(r, 6, 6); })
                                  << ShapePaint([=](FXPainter& p) { p.DrawRect(r, 6, 6); }) << true;
    QTest::newRow("ellipse") << ShapePaint([=](FXPainter& p) { p.OnDrawEllipse(r); })
                             << ShapePaint([=](FXPainter& p) { p.DrawEllipse(r); }) << true;
    QTest::newRow("pie") << ShapePaint([=](FXPainter& p) { p.OnDrawPie(r, s, e); })
                         << ShapePaint([=](FXPainter& p) { p.DrawPie(r, s, e); }) << true;
    QTest::newRow("polygon") << ShapePaint([=](FXPainter& p) { p.OnDrawPolygon(aTri); })
                             << ShapePaint([=](FXPainter& p) { p.DrawPolygon(aTri); }) << true;
    QTest::newRow("poly-polygon")
        << ShapePaint([=](FXPainter& p) { p.OnDrawPolyPolygon(YPLPolyPolygon(YPLPolygon(r))); })
        << ShapePaint([=](FXPainter& p) { p.DrawPolyPolygon(YPLPolyPolygon(YPLPolygon(r))); }) << true;
    QTest::newRow("bezier polygon") << ShapePaint([](FXPainter& p) { p.OnDrawYPLXPolygon(Curve()); })
                                    << ShapePaint([](FXPainter& p) { p.DrawYPLXPolygon(Curve()); }) << true;
    QTest::newRow("bezier poly-polygon")
        << ShapePaint([](FXPainter& p) { p.OnDrawYPLXPolyPolygon(YPLXPolyPolygon(Curve())); })
        << ShapePaint([](FXPainter& p) { p.DrawYPLXPolyPolygon(YPLXPolyPolygon(Curve())); }) << true;
    // From here on the shapes are open. The polyline row traces the same rectangle as the filled
    // rows and must still leave its inside unpainted.
    QTest::newRow("line") << ShapePaint([](FXPainter& p) { p.OnDrawLine(GVPPoint(5, 20), GVPPoint(34, 20)); })
                          << ShapePaint([](FXPainter& p) { p.DrawLine(GVPPoint(5, 20), GVPPoint(34, 20)); })
                          << false;
    QTest::newRow("polyline") << ShapePaint([=](FXPainter& p) { p.OnDrawPolyLine(YPLPolygon(r)); })
                              << ShapePaint([=](FXPainter& p) { p.DrawPolyLine(YPLPolygon(r)); }) << false;
    QTest::newRow("arc") << ShapePaint([=](FXPainter& p) { p.OnDrawArc(r, s, e); })
                         << ShapePaint([=](FXPainter& p) { p.DrawArc(r, s, e); }) << false;
    QTest::newRow("bezier polyline") << ShapePaint([](FXPainter& p) { p.OnDrawXPolyLine(Curve()); })
                                     << ShapePaint([](FXPainter& p) { p.DrawXPolyLine(Curve()); }) << false;
}

void tst_FXPainter::currentPenPrimitives()
{
    QFETCH(ShapePaint, onPaint);
    QFETCH(bool, filled);
    const QImage aImage = DrawOnShapePainter([&](FXPainter& p) {
        RedOnBlue(p);
        onPaint(p);
    });
    // The limits are loose so that exact rasterisation does not matter. Comparing "more than 50
    // blue" with the flag checks both ways: filled shapes must pass the limit and open ones must
    // stay at or below it.
    QVERIFY(CountColor(aImage, nRed) > 10);
    QCOMPARE(CountColor(aImage, nBlue) > 50, filled);
    // The corner lies outside the shapes, which start at 5, and must keep the white canvas.
    QCOMPARE(Rgb(aImage, 0, 0), 0xFFFFFFu);
}

// The attribute family draws with the device painter's colours, set here by
// the overrides; the caller's pen and brush play no part.
void tst_FXPainter::attributePrimitives()
{
    QFETCH(ShapePaint, attrPaint);
    QFETCH(bool, filled);
    const QImage aImage = DrawOnShapePainter([&](FXPainter& p) {
        // Green is a trap: were the current pen or brush used, the last check would find green
        // pixels.
        p.SetPen(QPen(Qt::green));
        p.SetBrush(QBrush(Qt::green));
        p.OverrideLineColor(nRed);
        p.OverrideFillColor(nBlue);
        attrPaint(p);
    });
    QVERIFY(CountColor(aImage, nRed) > 10);
    QCOMPARE(CountColor(aImage, nBlue) > 50, filled);
    QCOMPARE(CountColor(aImage, 0x00FF00), 0);
}

void tst_FXPainter::overrideNoneLine()
{
    GVBasePainter aDevice;
    FXPainter p(&aDevice);
    p.OverrideLineColor(nRed);
    QCOMPARE(p.GetLineStyle(), 1);
    // A width that has to vanish again: overriding with 0xFFFFFFFF sets the style to 0 and the
    // width back to 0, and turns the device line off as well.
    p.SetLineWidth(7);
    p.OverrideLineColor(0xFFFFFFFF);
    QCOMPARE(p.GetLineStyle(), 0);
    QCOMPARE(p.GetLineWidth(), qint64(0));
    QVERIFY(!aDevice.IsLineColor());
    p.OverrideFillColor(0xFFFFFFFF);
    QCOMPARE(p.GetFillStyle(), 0);
    QVERIFY(!aDevice.IsFillColor());
    // A real colour brings the fill style back from 0 to 1 without a further call.
    p.OverrideFillColor(nBlue);
    QCOMPARE(p.GetFillStyle(), 1);
    QCOMPARE(quint32(aDevice.GetFillColor()), nBlue);

    // Line style 0 (the device line switched back on behind the painter's
    // back): poly-polygons skip their outlines, single polygons still draw theirs.
    const auto aLineStyleNone = [](FXPainter& q) {
        // The order matters. The override switches off both FXPainter's line style and the device
        // line; the direct call at the end then turns on the device line alone. The other way
        // round, the override would switch that off again and neither shape could show red.
        q.OverrideLineColor(0xFFFFFFFF);
        q.OverrideFillColor(nBlue);
        q.mpPainter->SetLineColor(nRed);
    };
    const YPLPolygon aRect(GVPRect(5, 5, 34, 34));
    const QImage aPolyPoly = DrawOnShapePainter([&](FXPainter& q) {
        aLineStyleNone(q);
        q.DrawPolyPolygon(YPLPolyPolygon(aRect));
    });
    QCOMPARE(CountColor(aPolyPoly, nRed), 0);
    // The rectangle spans 30 by 30 pixels, about 900, so 500 asks for a real fill.
    QVERIFY(CountColor(aPolyPoly, nBlue) > 500);
    const QImage aPoly = DrawOnShapePainter([&](FXPainter& q) {
        aLineStyleNone(q);
        q.DrawPolygon(aRect);
    });
    QVERIFY(CountColor(aPoly, nRed) > 50);
}

// The fill runs with the device line off and sets the line back after.
void tst_FXPainter::fillDrawsNoEdgeAndRestoresLine()
{
    GVBasePainter* pDevice = nullptr;
    const QImage aImage = DrawOnShapePainter([&](FXPainter& p) {
        pDevice = p.mpPainter;
        p.OverrideLineColor(nRed);
        p.OverrideFillColor(nBlue);
        p.DrawFillPolyPolygon(YPLPolyPolygon(YPLPolygon(GVPRect(5, 5, 34, 34))), 0);
        // A failing check inside the lambda returns from the lambda only; the test is marked as
        // failed but goes on to the image checks.
        QVERIFY(pDevice->IsLineColor());
        QCOMPARE(quint32(pDevice->GetLineColor()), nRed);
    });
    QCOMPARE(CountColor(aImage, nRed), 0);
    QCOMPARE(Rgb(aImage, 20, 20), nBlue);
    // (5,5) is the rectangle's corner: the fill reaches the edge itself, where an outline would
    // have been red.
    QCOMPARE(Rgb(aImage, 5, 5), nBlue);
}

void tst_FXPainter::fillStyleNoneDrawsNothing()
{
    const QImage aImage = DrawOnShapePainter([](FXPainter& p) {
        p.OverrideLineColor(0xFFFFFFFF);
        p.OverrideFillColor(0xFFFFFFFF);
        // Sets the device's fill colour directly, leaving FXPainter's own fill style at 0. The
        // blank image proves that the style decides, not the device's colour.
        p.mpPainter->SetFillColor(nBlue);
        p.DrawRect(GVPRect(5, 5, 34, 34));
        p.DrawEllipse(GVPRect(5, 5, 34, 34));
    });
    QVERIFY(IsBlank(aImage));
}

// One point draws nothing, two a line, more (or none) a polyline.
void tst_FXPainter::linePolygonSizes_data()
{
    QTest::addColumn<YPLPolygon>("poly");
    QTest::addColumn<bool>("drawn");
    const GVPPoint a[3] = {{5, 5}, {30, 5}, {30, 30}};
    QTest::newRow("empty") << YPLPolygon() << false;
    // The constructor takes the count first, so these rows use the first one, two or three points
    // of the same array.
    QTest::newRow("one point") << YPLPolygon(1, a) << false;
    QTest::newRow("two points") << YPLPolygon(2, a) << true;
    QTest::newRow("three points") << YPLPolygon(3, a) << true;
}

void tst_FXPainter::linePolygonSizes()
{
    QFETCH(YPLPolygon, poly);
    QFETCH(bool, drawn);
    // Both families must treat the point count alike. The attribute call needs the override
    // because it ignores the red pen.
    for (bool bOn : {false, true}) {
        const QImage aImage = DrawOnShapePainter([&](FXPainter& p) {
            RedOnBlue(p);
            if (bOn) {
                p.OnDrawLinePolygon(poly, 0);
            } else {
                p.OverrideLineColor(nRed);
                p.DrawLinePolygon(poly, 1);
            }
        });
        QCOMPARE(CountColor(aImage, nRed) > 0, drawn);
        // The blue brush is set in both passes, yet even three points must not be filled.
        QCOMPARE(CountColor(aImage, nBlue), 0);
    }
}

// (0,0)-(9,5): radii 5 and 3 about (4,2).
void tst_FXPainter::ellipseRadiiAndCentre()
{
    const QImage aShape = DrawOnShapePainter([](FXPainter& p) {
        RedOnBlue(p);
        // Same size as in the example, moved by 10: 10 by 6 pixels give radii 5 and 3, and the
        // centre (14.5, 12.5) is cut to (14,12). The expected image draws that ellipse directly on
        // the device painter with the same pen and brush.
        p.OnDrawEllipse(GVPRect(10, 10, 19, 15));
    });
    const QImage aExpected = DrawOnShapePainter([](FXPainter& p) {
        RedOnBlue(p);
        p.mpPainter->SDrawPolygon(YPLPolygon(GVPPoint(14, 12), 5, 3));
    });
    QVERIFY(CountColor(aShape, nRed) > 0);
    QCOMPARE(aShape, aExpected);
}

void tst_FXPainter::emptyBezierMembersAreSkipped()
{
    const QImage aEmpty = DrawOnShapePainter([](FXPainter& p) {
        RedOnBlue(p);
        p.OnDrawYPLXPolygon(YPLXPolygon());
        p.OnDrawXPolyLine(YPLXPolygon());
        p.OverrideLineColor(nRed);
        // Needs the line override above: the attribute family must have a visible line colour for
        // a blank image to mean something.
        p.DrawYPLXPolygon(YPLXPolygon());
    });
    QVERIFY(IsBlank(aEmpty));

    YPLXPolyPolygon aMixed;
    // Empty members stand before and after the curve, so neither a leading nor a trailing one may
    // disturb its drawing.
    aMixed.Insert(YPLXPolygon());
    aMixed.Insert(Curve());
    aMixed.Insert(YPLXPolygon());
    const QImage aImage = DrawOnShapePainter([&](FXPainter& p) {
        RedOnBlue(p);
        p.OnDrawYPLXPolyPolygon(aMixed);
    });
    const QImage aSingle = DrawOnShapePainter([](FXPainter& p) {
        RedOnBlue(p);
        p.OnDrawYPLXPolyPolygon(YPLXPolyPolygon(Curve()));
    });
    QCOMPARE(aImage, aSingle);
}

void tst_FXPainter::offsetShiftsMapOrigin()
{
    GVBasePainter aDevice;
    FXPainter p(&aDevice);
    p.SetOffset(GVPPoint(30, -20));
    QCOMPARE(p.GetOffset(), GVPPoint(30, -20));
    // The origin is the offset negated: (30,-20) gives (-30,20), while the map unit remains that
    // of the device.
    QCOMPARE(p.GetMapMode().GetOrigin(), GVPPoint(-30, 20));
    QCOMPARE(p.GetMapMode().GetMapUnit(), aDevice.GetMapMode().GetMapUnit());
    // The device painter keeps its own map mode; the offset draws nothing differently.
    p.SetMapMode(MapMode(MAP_MM, GVPPoint(5, 5), YPLFraction(1, 1), YPLFraction(1, 1)));
    QCOMPARE(aDevice.GetMapMode().GetOrigin(), GVPPoint(0, 0));
    // The same rectangle with and without an offset must give identical images.
    const QImage a = DrawOnShapePainter([](FXPainter& q) {
        RedOnBlue(q);
        q.SetOffset(GVPPoint(7, 7));
        q.OnDrawRect(GVPRect(5, 5, 20, 20));
    });
    const QImage b = DrawOnShapePainter([](FXPainter& q) {
        RedOnBlue(q);
        q.OnDrawRect(GVPRect(5, 5, 20, 20));
    });
    QCOMPARE(a, b);
}

void tst_FXPainter::fillPolyKeepsPen()
{
    const GVPPoint a[4] = {{5, 5}, {30, 5}, {30, 30}, {5, 30}};
    const QImage aImage = DrawOnShapePainter([&](FXPainter& p) {
        // With no pen set, the fill has to come from FillPoly's own colour argument. The check
        // after the call makes sure that no pen or style of its own is left behind on the core
        // painter.
        p.SetPen(QPen(Qt::NoPen));
        p.FillPoly(a, 4, GVPColor(0x00FF00));
        QCOMPARE(p.mpPainter->GetCorePainter()->GetPen().style(), Qt::NoPen);
        // A count of 0 must draw nothing; red is used so that it would stand out from the green.
        p.FillPoly(a, 0, GVPColor(nRed));
    });
    QCOMPARE(Rgb(aImage, 15, 15), 0x00FF00u);
    QCOMPARE(CountColor(aImage, nRed), 0);
}

void tst_FXPainter::xorLine_data()
{
    QTest::addColumn<YPLXPolygon>("poly");
    QTest::addColumn<int>("minPixels");
    YPLXPolygon aOne;
    aOne.MoveFirstTo(GVPPoint(5, 5));
    // Copied first and then extended, so aOne keeps its single point.
    YPLXPolygon aTwo(aOne);
    aTwo.LineTo(GVPPoint(30, 5));
    QTest::newRow("empty") << YPLXPolygon() << 0;
    QTest::newRow("one point") << aOne << 0;
    // A lower bound, as (5,5) to (30,5) covers about 26 pixels. A bound of 0 has another meaning
    // in the test: exactly no red pixel.
    QTest::newRow("two points") << aTwo << 20;
    QTest::newRow("curve") << Curve() << 40;
}

void tst_FXPainter::xorLine()
{
    QFETCH(YPLXPolygon, poly);
    QFETCH(int, minPixels);
    QImage aImage = Canvas();
    {
        // The CDC lives in its own scope so that painting on the image has ended before the pixels
        // are counted.
        CDC aDC(&aImage);
        aDC.setPen(QPen(QColor(255, 0, 0), 1));
        FXPainter::DrawXorLine(&aDC, poly);
        // A null CDC must be accepted and do nothing.
        FXPainter::DrawXorLine(nullptr, poly);
    }
    const int n = CountColor(aImage, nRed);
    if (minPixels)
        QVERIFY2(n >= minPixels, qPrintable(QString::number(n)));
    else
        QCOMPARE(n, 0);
}

void tst_FXPainter::qtConversions()
{
    QCOMPARE(URect(GVPRect(0, 0, 640, 480)), QRect(0, 0, 640, 480));
    // The four numbers pass over as they are, so the third and fourth become QRect's width and
    // height. That is why right() below is 10 + 30 - 1 = 39.
    QCOMPARE(URect(GVPRect(10, 20, 30, 40)), QRect(10, 20, 30, 40));
    QCOMPARE(URect(GVPRect(10, 20, 30, 40)).right(), 39);
    QCOMPARE(UPoint(GVPPoint(-3, 7)), QPoint(-3, 7));
    QCOMPARE(USize(GVPSize(12, 34)), QSize(12, 34));
    QCOMPARE(UColor(GVPColor(0x123456)), QColor(0x12, 0x34, 0x56, 255));
    // The top byte does not become the alpha; the result is opaque with or without it.
    QCOMPARE(UColor(GVPColor(0xFF123456)).alpha(), 255);
}

// A filled figure of the current-pen family strokes its edge with the fill
// and again with the outline; where the second stroke covers the first, the
// fill goes without the pen. Whatever the pen and the painter's state, the
// pixels stay those of the two strokes, drawn here step by step.
void tst_FXPainter::outlineOnceLooksAsTwice_data()
{
    QTest::addColumn<QPen>("pen");
    // Picks what paint() changes on the CDC: 0 nothing, 1 antialiasing, 2 half opacity, 3 a shift
    // by a fraction of a pixel, 4 half scale, 5 xor.
    QTest::addColumn<int>("state");
    const Qt::PenStyle styles[] = { Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine };
    // Width 0 is Qt's cosmetic pen, one pixel wide under any scale. Each width gets 14 rows, 98 in
    // all.
    for (int width : { 0, 1, 2, 3, 5, 8, 13 }) {
        for (Qt::PenStyle style : styles) {
            QPen pen(QColor(200, 30, 60), width, style);
            QTest::addRow("width %d style %d", width, int(style)) << pen << 0;
        }
        QPen dashes(QColor(20, 90, 160), width);
        dashes.setDashPattern(QVector<qreal>{ 2, 2, 2, 2 });
        QTest::addRow("width %d custom dashes", width) << dashes << 0;
        // A pen for which one stroke is not enough: black at alpha 128 over white gives about 127,
        // and a second stroke about 63. Leaving out the first stroke would show.
        QTest::addRow("width %d half-transparent", width) << QPen(QColor(0, 0, 0, 128), width) << 0;
        QPen flat(QColor(0, 128, 0), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        QTest::addRow("width %d flat caps, mitred", width) << flat << 0;
        QPen round(QColor(0, 128, 0), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        QTest::addRow("width %d round caps and joins", width) << round << 0;
        QTest::addRow("width %d antialiased", width) << QPen(QColor(90, 60, 30), width) << 1;
        QTest::addRow("width %d half opacity", width) << QPen(QColor(90, 60, 30), width) << 2;
        QTest::addRow("width %d moved", width) << QPen(QColor(90, 60, 30), width) << 3;
        QTest::addRow("width %d halved", width) << QPen(QColor(90, 60, 30), width) << 4;
        // Under xor a second stroke cancels the first, so dropping one of them would change the
        // picture completely.
        QTest::addRow("width %d xor", width) << QPen(QColor(90, 60, 30), width) << 5;
    }
}

void tst_FXPainter::outlineOnceLooksAsTwice()
{
    QFETCH(QPen, pen);
    QFETCH(int, state);
    YPLXPolygon turned(GVPRect(120, 20, 170, 50), 0, 0);
    // Turned about its own centre, (145,35), so its edges are slanted and do not follow the pixel
    // grid.
    turned.Rotate(GVPPoint(145, 35), quint16(300));
    const GVPRect box(10, 10, 70, 50);
    const GVPRect ring(90, 70, 150, 140);
    const GVPPoint pieFrom(190, 150), pieTo(130, 100);
    const YPLPolygon rounded(GVPRect(20, 80, 75, 130), 9, 9);
    // Its edges cross each other, and the first point is repeated to close it.
    const GVPPoint star[6] = { { 20, 150 }, { 60, 190 }, { 30, 195 }, { 70, 150 }, { 10, 175 }, { 20, 150 } };
    // Each call starts from a fresh canvas and sets up the painter in the same way; only the route
    // to the pixels differs.
    const auto paint = [&](bool twice) {
        QImage image = Canvas(200, 200);
        PaintOnShapePainter(image, [&](FXPainter& p) {
            // The state goes on the CDC before any figure is drawn and applies to all of them.
            CDC* dc = p.GetDC();
            dc->setRenderHint(QPainter::Antialiasing, state == 1);
            if (state == 2)
                dc->setOpacity(0.5);
            if (state == 3)
                dc->translate(3.5, -2.25);
            if (state == 4)
                dc->scale(0.5, 0.5);
            if (state == 5)
                dc->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            p.SetPen(pen);
            p.SetBrush(QBrush(QColor(40, 200, 220)));
            // The two strokes spelled out: the fill call paints the inside and strokes the edge
            // with the current pen, and the line call strokes that edge again. The outline has to
            // come second, as it goes over the fill.
            const auto figure = [&](const YPLPolygon& poly, int bRect) {
                p.OnDrawFillPolyPolygon(YPLPolyPolygon(poly), bRect);
                p.OnDrawLinePolygon(poly, 1);
            };
            if (twice) {
                figure(YPLPolygon(box, 0, 0), 1);
                figure(rounded, 0);
                // Does by hand what OnDrawEllipse derives from the rectangle: half the size of
                // ring, 30 and 35, as radii around its centre.
                figure(YPLPolygon(ring.Center(), long(ring.GetSize().cx >> 1), long(ring.GetSize().cy >> 1), 0), 0);
                figure(YPLPolygon(GVPRect(120, 110, 190, 190), pieFrom, pieTo, YPL_POLY_PIE), 0);
                figure(YPLPolygon(6, star), 0);
                // The line and fill calls take simple polygons, so the bezier polygon is flattened
                // first.
                figure(XToSimple(turned, p.mpPainter, 0), 0);
            } else {
                // The figures and their order must match the branch above. The boxes of the
                // ellipse and the pie overlap, so a different order could change pixels where they
                // meet.
                p.OnDrawRect(box);
                p.OnDrawPolygon(rounded);
                p.OnDrawEllipse(ring);
                p.OnDrawPie(GVPRect(120, 110, 190, 190), pieFrom, pieTo);
                p.OnDrawPolygon(YPLPolygon(6, star));
                p.OnDrawYPLXPolygon(turned);
            }
        });
        return image;
    };
    const QImage once = paint(false);
    // Guards against two blank images passing as equal: some of the 40000 pixels must have been
    // painted.
    QVERIFY(CountColor(once, 0xFFFFFF) < 200 * 200);
    QCOMPARE(once, paint(true));
}

// Provides main() and runs the slots; the moc include has to follow the class that it completes.
QTEST_MAIN(tst_FXPainter)
#include "tst_fxpainter.moc"
