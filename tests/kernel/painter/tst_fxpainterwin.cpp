// The shape painter in the Windows forms: bezier geometry as one Qt path with
// the current pen and brush, Qt's rectangles and ellipses, text, fills and
// clips, judged against the plain QPainter calls pixel for pixel.

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/yplcorepainter.h"

#include <QtGui/QImage>
#include <QtGui/QPainterPath>
#include <QtTest/QtTest>

#include <functional>

namespace {

// These match the raw colours handed to OverrideLineColor and OverrideFillColor in Through: 200 is
// 0xC8, so both sides of a comparison paint the same blue and green.
const QColor aLine(0, 0, 255);
const QColor aFill(0, 200, 0);

// Common starting image of both sides, so size and format agree in comparisons. The fill is needed
// because a new QImage has uninitialised pixels.
QImage Blank(int w = 140, int h = 100)
{
    QImage aImage(w, h, QImage::Format_ARGB32);
    aImage.fill(Qt::white);
    return aImage;
}

// Through a shape painter whose line and fill colours are blue and green
// (or off), with optional pen and brush set afterwards.
QImage Through(const std::function<void(FXPainter&)>& rPaint, bool bLine = true, bool bFill = true,
               int w = 140, int h = 100)
{
    QImage aImage = Blank(w, h);
    CDC aDC(&aImage);
    GVBasePainter aDevice;
    aDevice.SetDC(&aDC);
    FXPainter aPainter(&aDevice);
    aPainter.OverrideLineColor(bLine ? GVPColor(0x0000FF) : GVPColor(0xFFFFFFFF));
    aPainter.OverrideFillColor(bFill ? GVPColor(0x00C800) : GVPColor(0xFFFFFFFF));
    // Runs after the colours are set, so a callback may replace the pen and brush. Painting has to
    // end before the image is returned.
    rPaint(aPainter);
    aDC.end();
    return aImage;
}

// Reference side: the same blue one-pixel pen and green brush set directly on a QPainter, with no
// shape painter between. A callback that wants an outline alone has to turn the brush off itself.
QImage Plain(const std::function<void(QPainter&)>& rPaint, int w = 140, int h = 100)
{
    QImage aImage = Blank(w, h);
    QPainter aPainter(&aImage);
    aPainter.setPen(QPen(QBrush(aLine), 1, Qt::SolidLine));
    aPainter.setBrush(QBrush(aFill));
    rPaint(aPainter);
    aPainter.end();
    return aImage;
}

// A closed outline of two cubic segments and a straight piece.
YPLXPolygon Blob()
{
    // Seven points are a start plus two groups of two control points and an end, 1 + 2 * 3. The
    // second curve ends at (40, 80), so a straight piece back to (20, 50) closes the outline.
    const GVPPoint aPts[7] = {GVPPoint(20, 50), GVPPoint(20, 0),  GVPPoint(120, 0), GVPPoint(120, 50),
                              GVPPoint(120, 95), GVPPoint(60, 95), GVPPoint(40, 80)};
    return YPLXPolygon(aPts, 7, 1, 1);
}

YPLXPolyPolygon TwoRings()
{
    YPLXPolyPolygon aRings;
    const GVPPoint aOuter[5] = {GVPPoint(10, 10), GVPPoint(130, 10), GVPPoint(130, 90), GVPPoint(10, 90),
                                GVPPoint(10, 10)};
    const GVPPoint aInner[5] = {GVPPoint(40, 30), GVPPoint(100, 30), GVPPoint(100, 70), GVPPoint(40, 70),
                                GVPPoint(40, 30)};
    aRings.Insert(YPLXPolygon(aOuter, 5, 0, 0));
    aRings.Insert(YPLXPolygon(aInner, 5, 0, 0));
    return aRings;
}

// The references take their path from the geometry's own GenPath, so a comparison judges pen,
// brush and drawing calls rather than the course of the curves.
template <typename T>
QPainterPath PathOf(const T& rGeometry)
{
    QPainterPath aPath;
    rGeometry.GenPath(aPath);
    return aPath;
}

// The first column from the left in row y that holds the colour, or -1.
int FirstInRow(const QImage& rImage, int y, const QColor& rColor)
{
    for (int x = 0; x < rImage.width(); ++x)
        if (rImage.pixelColor(x, y) == rColor)
            return x;
    return -1;
}

using ShapeCall = std::function<void(FXPainter&)>;
using PlainCall = std::function<void(QPainter&)>;

} // namespace

// Qt Test keeps table cells as QVariant, so these types must be known to the meta-type system. The
// macro specialises a Qt template and has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ShapeCall)
Q_DECLARE_METATYPE(GVPRect)
Q_DECLARE_METATYPE(PlainCall)

class TestFXPainterWin : public QObject
{
    Q_OBJECT

private slots:
    // The form is a static switch, not a setting of one painter, so it is set before the first
    // test and cleared after the last. A test that changes it has to set it to true again for
    // those that follow.
    void initTestCase() { YPLCorePainter::SetWindowsForm(true); }
    void cleanupTestCase() { YPLCorePainter::SetWindowsForm(false); }

    void bezierPaths_data();
    void bezierPaths();
    void emptyGeometry_data();
    void emptyGeometry();
    void primitives_data();
    void primitives();
    void roundRectRadii();
    void verticalText();
    void fillRect_data();
    void fillRect();
    void clipRect();
    void pointPolygons();
    void polygonHooks();
    void noDevice();
};

// Each row pairs a shape painter call with the QPainter calls expected to give the same image. The
// lambdas capture by value because they run after this function has returned and its locals are
// gone.
void TestFXPainterWin::bezierPaths_data()
{
    QTest::addColumn<ShapeCall>("call");
    QTest::addColumn<PlainCall>("plain");

    // Differs from the one-pixel reference pen in width, style, cap and join, so a setting that
    // gets lost shows in the pixels.
    const QPen aDashed(QBrush(aLine), 5, Qt::DashLine, Qt::FlatCap, Qt::RoundJoin);
    const QBrush aHatch(Qt::red, Qt::Dense4Pattern);
    const YPLXPolygon aBlob = Blob();
    const QPainterPath aBlobPath = PathOf(aBlob);
    const YPLXPolyPolygon aRings = TwoRings();
    const QPainterPath aRingPath = PathOf(aRings);

    // Width, dashes and joins from the Qt pen, the fill from the current brush.
    QTest::newRow("OnDrawYPLXPolygon dashed width 5, filled")
        << ShapeCall([=](FXPainter& p) {
               p.SetPen(aDashed);
               p.SetBrush(aHatch);
               p.OnDrawYPLXPolygon(aBlob);
           })
        << PlainCall([=](QPainter& p) {
               p.setPen(aDashed);
               p.setBrush(aHatch);
               p.drawPath(aBlobPath);
           });
    QTest::newRow("DrawYPLXPolygon filled")
        << ShapeCall([=](FXPainter& p) { p.DrawYPLXPolygon(aBlob); })
        << PlainCall([=](QPainter& p) { p.drawPath(aBlobPath); });
    QTest::newRow("DrawXPolyLine outline")
        << ShapeCall([=](FXPainter& p) { p.DrawXPolyLine(aBlob); })
        << PlainCall([=](QPainter& p) {
               // QPainter fills a path whenever a brush is set, so the outline rows have to switch
               // it off in the reference.
               p.setBrush(Qt::NoBrush);
               p.drawPath(aBlobPath);
           });
    QTest::newRow("OnDrawXPolyLine dashed outline")
        << ShapeCall([=](FXPainter& p) {
               p.SetPen(aDashed);
               p.OnDrawXPolyLine(aBlob);
           })
        << PlainCall([=](QPainter& p) {
               p.setPen(aDashed);
               p.setBrush(Qt::NoBrush);
               p.drawPath(aBlobPath);
           });
    QTest::newRow("DrawYPLXPolyPolygon two rings outlined")
        << ShapeCall([=](FXPainter& p) { p.DrawYPLXPolyPolygon(aRings); })
        << PlainCall([=](QPainter& p) {
               p.setBrush(Qt::NoBrush);
               p.drawPath(aRingPath);
           });
    QTest::newRow("OnDrawYPLXPolyPolygon two rings filled")
        << ShapeCall([=](FXPainter& p) { p.OnDrawYPLXPolyPolygon(aRings); })
        << PlainCall([=](QPainter& p) { p.drawPath(aRingPath); });
    // The second call redraws the same outline over the first, so one filled path is expected. The
    // row also shows that the outline call puts the brush back: left off, the rings would stay
    // unfilled.
    QTest::newRow("rings outlined and then filled")
        << ShapeCall([=](FXPainter& p) {
               p.DrawYPLXPolyPolygon(aRings);
               p.OnDrawYPLXPolyPolygon(aRings);
           })
        << PlainCall([=](QPainter& p) { p.drawPath(aRingPath); });
}

void TestFXPainterWin::bezierPaths()
{
    QFETCH(ShapeCall, call);
    QFETCH(PlainCall, plain);
    const QImage aDrawn = Through(call);
    QCOMPARE(aDrawn, Plain(plain));
}

void TestFXPainterWin::emptyGeometry_data()
{
    QTest::addColumn<ShapeCall>("call");
    const YPLXPolygon aNone;
    const YPLXPolyPolygon aNoRings;
    QTest::newRow("DrawYPLXPolygon") << ShapeCall([=](FXPainter& p) { p.DrawYPLXPolygon(aNone); });
    QTest::newRow("OnDrawYPLXPolygon") << ShapeCall([=](FXPainter& p) { p.OnDrawYPLXPolygon(aNone); });
    QTest::newRow("DrawXPolyLine") << ShapeCall([=](FXPainter& p) { p.DrawXPolyLine(aNone); });
    QTest::newRow("OnDrawXPolyLine") << ShapeCall([=](FXPainter& p) { p.OnDrawXPolyLine(aNone); });
    QTest::newRow("DrawYPLXPolyPolygon") << ShapeCall([=](FXPainter& p) { p.DrawYPLXPolyPolygon(aNoRings); });
    QTest::newRow("OnDrawYPLXPolyPolygon")
        << ShapeCall([=](FXPainter& p) { p.OnDrawYPLXPolyPolygon(aNoRings); });
}

void TestFXPainterWin::emptyGeometry()
{
    QFETCH(ShapeCall, call);
    // A pending empty clip would be rebuilt by any path drawing: it stays
    // pending, so no call was made.
    const QImage aDrawn = Through([&](FXPainter& p) {
        p.mpPainter->SetClipRegion(YPLRegion(REGION_EMPTY));
        call(p);
        QVERIFY(!p.mpPainter->IsOutputClipped());
    });
    QCOMPARE(aDrawn, Blank());
}

void TestFXPainterWin::primitives_data()
{
    QTest::addColumn<ShapeCall>("call");
    QTest::addColumn<PlainCall>("plain");

    const GVPRect r(10, 10, 120, 80);
    // GVPRect takes the right and bottom edges, while QRect built from two points includes the
    // second one. So q covers x from 10 to 119 and is 110 wide, as 120 - 10.
    const QRect q(QPoint(10, 10), QPoint(119, 79));
    // Seen from the centre (65, 45), s lies straight to the right and e straight above; they bound
    // the pie and the arc.
    const GVPPoint s(120, 45), e(65, 10);
    QPainterPath aPie;
    YPLXPolygon(r, s, e, 2).GenPath(aPie);
    QPainterPath aArc;
    YPLXPolygon(r, s, e, 1).GenPath(aArc);
    // The rectangle is expected one pixel larger than the ellipses: from 10 up to and including
    // 120, that is 111 wide instead of 110.
    QTest::newRow("DrawRect") << ShapeCall([=](FXPainter& p) { p.DrawRect(r); })
                              << PlainCall([](QPainter& p) { p.drawRect(QRect(QPoint(10, 10), QPoint(120, 80))); });
    QTest::newRow("OnDrawRect radii 12 6")
        << ShapeCall([=](FXPainter& p) { p.OnDrawRect(r, 12, 6); })
        << PlainCall([](QPainter& p) { p.drawRoundedRect(QRectF(10, 10, 110, 70), 12, 6, Qt::AbsoluteSize); });
    QTest::newRow("DrawEllipse") << ShapeCall([=](FXPainter& p) { p.DrawEllipse(r); })
                                 << PlainCall([=](QPainter& p) { p.drawEllipse(q); });
    QTest::newRow("OnDrawEllipse") << ShapeCall([=](FXPainter& p) { p.OnDrawEllipse(r); })
                                   << PlainCall([=](QPainter& p) { p.drawEllipse(q); });
    QTest::newRow("DrawPie") << ShapeCall([=](FXPainter& p) { p.DrawPie(r, s, e); })
                             << PlainCall([=](QPainter& p) { p.drawPath(aPie); });
    QTest::newRow("OnDrawPie") << ShapeCall([=](FXPainter& p) { p.OnDrawPie(r, s, e); })
                               << PlainCall([=](QPainter& p) { p.drawPath(aPie); });
    QTest::newRow("DrawArc") << ShapeCall([=](FXPainter& p) { p.DrawArc(r, s, e); })
                             << PlainCall([=](QPainter& p) {
                                    // Qt closes an open path for filling, so with a brush the
                                    // reference arc would come out as a filled segment.
                                    p.setBrush(Qt::NoBrush);
                                    p.drawPath(aArc);
                                });
    QTest::newRow("OnDrawArc") << ShapeCall([=](FXPainter& p) { p.OnDrawArc(r, s, e); })
                               << PlainCall([=](QPainter& p) {
                                      p.setBrush(Qt::NoBrush);
                                      p.drawPath(aArc);
                                  });
}

void TestFXPainterWin::primitives()
{
    QFETCH(ShapeCall, call);
    QFETCH(PlainCall, plain);
    QCOMPARE(Through(call), Plain(plain));
}

void TestFXPainterWin::roundRectRadii()
{
    // A corner radius of 15 on a 400 x 100 rectangle: the filled area's
    // left edge per row follows the Linux form's polygon within one pixel
    // (roundness percentages would give corners of 30 x 7.5).
    const GVPRect r(10, 10, 410, 110);
    // Paints the same rectangle in either form, then sets the Windows form again, which the other
    // tests rely on. Line drawing is off, so the first green pixel in a row is the edge of the
    // area itself.
    auto paint = [&](bool bWindows) {
        YPLCorePainter::SetWindowsForm(bWindows);
        const QImage aImage = Through([&](FXPainter& p) { p.OnDrawRect(r, 15, 15); }, false, true, 420, 120);
        YPLCorePainter::SetWindowsForm(true);
        return aImage;
    };
    const QImage aWindows = paint(true);
    const QImage aLinux = paint(false);
    for (int y = 10; y <= 30; ++y) {
        const int nWin = FirstInRow(aWindows, y, aFill);
        const int nLinux = FirstInRow(aLinux, y, aFill);
        // FirstInRow gives -1 for a row without fill. Two such results would differ by 0 and pass
        // the next check, hence this one.
        QVERIFY2(nWin >= 0 && nLinux >= 0, qPrintable(QString::number(y)));
        QVERIFY2(std::abs(nWin - nLinux) <= 1,
                 qPrintable(QStringLiteral("row %1: %2 against %3").arg(y).arg(nWin).arg(nLinux)));
    }
    // The top row starts about 15 pixels in, the row 8 below within 3.
    QVERIFY(std::abs(FirstInRow(aWindows, 10, aFill) - 23) <= 3);
    // On a circle of radius 15 the middle of row 18 lies 6.5 above the centre at y = 25: sqrt(225
    // - 42.25) is about 13.5, so the edge is about 1.5 in, near x = 11.5.
    QVERIFY(FirstInRow(aWindows, 18, aFill) <= 13);
}

void TestFXPainterWin::verticalText()
{
    QFont aFont;
    aFont.setPixelSize(14);
    const QString aText = QStringLiteral("Level");
    // The rotation by -90 degrees turns (x, y) into (y, -x), so the text rectangle covers x 10 to
    // 40 and y -110 to 0. Shifted by (20, 130) that is x 30 to 60 and y 20 to 130, inside the
    // image.
    const QTransform aWorld = QTransform::fromTranslate(20, 130);

    QImage aImage = Blank(140, 160);
    CDC aDC(&aImage);
    aDC.setWorldTransform(aWorld);
    aDC.setFont(aFont);
    GVBasePainter aDevice;
    aDevice.SetDC(&aDC);
    FXPainter aPainter(&aDevice);
    aPainter.OverrideLineColor(GVPColor(0x0000FF));
    // Taken after the colour override, so the comparison below covers only what DrawVerticalText
    // changes.
    const QPen aPenBefore = aDC.pen();
    aPainter.DrawVerticalText(0, 10, 110, 30, aText);
    // World matrix, pen and font as they were; the save stack is balanced.
    QCOMPARE(aDC.worldTransform(), aWorld);
    QCOMPARE(aDC.pen(), aPenBefore);
    QCOMPARE(aDC.font(), aFont);
    aDC.end();

    QImage aPlain = Blank(140, 160);
    QPainter p(&aPlain);
    p.setWorldTransform(aWorld);
    p.setFont(aFont);
    p.setPen(QPen(QBrush(aLine), 1));
    p.rotate(-90);
    p.drawText(QRect(0, 10, 110, 30), 0x82, aText);
    p.end();
    QCOMPARE(aImage, aPlain);
    // Two blank images would also be equal; this makes sure that text was painted.
    QVERIFY(aImage != Blank(140, 160));
}

void TestFXPainterWin::fillRect_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<QRect>("expected");
    // GVPRect holds edges, QRect here position and size: columns 10 to 59 and rows 20 to 49 give
    // 50 x 30.
    QTest::newRow("ends before right and bottom") << GVPRect(10, 20, 60, 50) << QRect(10, 20, 50, 30);
    QTest::newRow("right equals left fills nothing") << GVPRect(30, 20, 30, 50) << QRect();
    QTest::newRow("one pixel") << GVPRect(5, 6, 6, 7) << QRect(5, 6, 1, 1);
}

void TestFXPainterWin::fillRect()
{
    QFETCH(GVPRect, rect);
    QFETCH(QRect, expected);
    // The current pen and brush are ignored and stay.
    const QImage aDrawn = Through([&](FXPainter& p) {
        p.SetPen(QPen(Qt::black, 4));
        p.FillRect(rect, QColor(Qt::red));
        QCOMPARE(p.GetDC()->pen(), QPen(Qt::black, 4));
        QCOMPARE(p.GetDC()->brush(), QBrush(aFill));
    });
    QImage aPlain = Blank();
    // The null QRect of the empty row stands for no painting at all. The temporary QPainter ends
    // with its statement, so the image is complete for the comparison.
    if (!expected.isNull())
        QPainter(&aPlain).fillRect(expected, Qt::red);
    QCOMPARE(aDrawn, aPlain);
}

void TestFXPainterWin::clipRect()
{
    // The clip is replaced, not intersected.
    const QImage aDrawn = Through([](FXPainter& p) {
        // This clip and the next do not overlap, so an intersection would leave the image white.
        p.GetDC()->setClipRect(QRect(0, 0, 20, 20));
        p.SetClipRect(GVPRect(50, 40, 90, 70));
        p.FillRect(GVPRect(0, 0, 140, 100), QColor(Qt::red));
    });
    QImage aPlain = Blank();
    // The fill covers the whole image, so the red area shows the clip itself: 90 - 50 = 40 wide
    // and 70 - 40 = 30 high.
    QPainter(&aPlain).fillRect(QRect(50, 40, 40, 30), Qt::red);
    QCOMPARE(aDrawn, aPlain);
}

void TestFXPainterWin::pointPolygons()
{
    const GVPPoint aTri[3] = {GVPPoint(10, 10), GVPPoint(110, 20), GVPPoint(40, 90)};
    // A filled triangle with a closed outline, as the attribute family draws
    // the same polygon.
    const QImage aPolygon = Through([&](FXPainter& p) { p.DrawPointPolygon(aTri, 3); });
    const QImage aSame = Through([&](FXPainter& p) {
        const YPLPolygon aPoly(3, aTri);
        p.ImpDrawFillPolyPolygon(YPLPolyPolygon(aPoly), 0);
        p.ImpDrawLinePolygon(aPoly, 1);
    });
    QCOMPARE(aPolygon, aSame);
    QCOMPARE(aPolygon.pixelColor(50, 40), aFill);

    // Two segments, no closing one and no fill.
    const QImage aLine = Through([&](FXPainter& p) { p.DrawPointPolyLine(aTri, 3); });
    // aLine is the image here and hides the colour of the same name. (50, 40) lies inside the
    // triangle, and (25, 50) halfway along the closing side from (40, 90) to (10, 10), which must
    // not be drawn.
    QCOMPARE(aLine.pixelColor(50, 40), QColor(Qt::white));
    QCOMPARE(aLine.pixelColor(25, 50), QColor(Qt::white));
    // (60, 15) is the middle of the first segment. Comparing it with the start point would also
    // hold on a white image, so the next check rules that out.
    QCOMPARE(aLine.pixelColor(60, 15), aLine.pixelColor(10, 10));
    QVERIFY(aLine.pixelColor(10, 10) != QColor(Qt::white));

    // Nothing for no points.
    QCOMPARE(Through([&](FXPainter& p) {
                 p.DrawPointPolygon(aTri, 0);
                 p.DrawPointPolyLine(nullptr, 3);
             }),
             Blank());
}

void TestFXPainterWin::polygonHooks()
{
    // The fourth point repeats the first, so a polyline through all four closes the triangle;
    // taking only three of them gives an open line.
    const GVPPoint aTri[4] = {GVPPoint(10, 10), GVPPoint(110, 20), GVPPoint(40, 90), GVPPoint(10, 10)};
    const YPLPolygon aPoly(4, aTri);
    const QPolygon aQ({QPoint(10, 10), QPoint(110, 20), QPoint(40, 90), QPoint(10, 10)});
    // The direct poly-polygon drawing with the current pen and brush, then
    // the closed outline.
    QCOMPARE(Through([&](FXPainter& p) { p.OnDrawPolygon(aPoly); }),
             Plain([&](QPainter& p) {
                 p.drawPolygon(aQ, Qt::OddEvenFill);
                 p.drawPolyline(aQ);
             }));
    QCOMPARE(Through([&](FXPainter& p) { p.OnDrawPolyLine(YPLPolygon(3, aTri)); }),
             Plain([&](QPainter& p) { p.drawPolyline(QPolygon({QPoint(10, 10), QPoint(110, 20), QPoint(40, 90)})); }));
    // With line drawing off only the fill remains.
    QCOMPARE(Through([&](FXPainter& p) { p.OnDrawPolyPolygon(YPLPolyPolygon(aPoly)); }, false, true),
             Plain([&](QPainter& p) {
                 p.setPen(Qt::NoPen);
                 p.drawPolygon(aQ, Qt::OddEvenFill);
             }));
}

void TestFXPainterWin::noDevice()
{
    // No SetDC follows, so GetDC gives null and the calls have nothing to paint on. They are
    // expected to return quietly; a crash would be the failure.
    GVBasePainter aDevice;
    FXPainter aPainter(&aDevice);
    const GVPRect r(10, 10, 60, 50);
    const GVPPoint aTri[3] = {GVPPoint(10, 10), GVPPoint(110, 20), GVPPoint(40, 90)};
    aPainter.SetFont(QFont());
    aPainter.DrawText(5, 5, QStringLiteral("x"));
    aPainter.DrawVerticalText(5, 5, 40, 20, QStringLiteral("x"));
    aPainter.FillRect(r, Qt::red);
    aPainter.SetClipRect(r);
    aPainter.OnDrawRect(r, 5, 5);
    aPainter.DrawEllipse(r);
    aPainter.DrawPie(r, GVPPoint(0, 0), GVPPoint(5, 5));
    aPainter.OnDrawYPLXPolygon(Blob());
    aPainter.OnDrawYPLXPolyPolygon(TwoRings());
    aPainter.DrawXPolyLine(Blob());
    aPainter.DrawPointPolygon(aTri, 3);
    aPainter.DrawPointPolyLine(aTri, 3);
    QCOMPARE(aPainter.GetDC(), nullptr);

    // One step further: there is no base painter at all, so even asking for the device starts from
    // a null pointer.
    FXPainter aDetached(nullptr);
    QCOMPARE(aDetached.GetDC(), nullptr);
    aDetached.DrawVerticalText(5, 5, 40, 20, QStringLiteral("x"));
    aDetached.FillRect(r, Qt::red);
    aDetached.DrawText(1, 1, QStringLiteral("x"));
}

QTEST_MAIN(TestFXPainterWin)
#include "tst_fxpainterwin.moc"
