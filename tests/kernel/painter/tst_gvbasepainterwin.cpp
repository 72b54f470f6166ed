// The core and device painters in the Windows forms: every figure is judged
// against the same figure drawn by the plain QPainter call, pixel for pixel.

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/yplcorepainter.h"

#include <QtGui/QImage>
#include <QtGui/QPainterPath>
#include <QtTest/QtTest>

#include <functional>

namespace {

// Marks a colour as switched off. Through turns it into the setter call without an argument, so it
// must not be used as a real colour value.
const quint32 nOff = 0xFFFFFFFF;
const QColor aLine(0, 0, 255);
const QColor aFill(0, 200, 0);

// Both sides of a comparison start from this white sheet. QImage equality also looks at size and
// format, so the two sides must keep sharing it; figures are placed to fit within 120 by 90.
QImage Blank()
{
    QImage aImage(120, 90, QImage::Format_ARGB32);
    aImage.fill(Qt::white);
    return aImage;
}

// A GVPRect's right and bottom are taken as exclusive, while a QRect built from two points
// includes both corners, hence the minus one. (10, 12, 70, 52) becomes the corners (10, 12) and
// (69, 51), which is 60 wide and 40 high.
QRect QtRect(const GVPRect& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// QRectF takes a width and a height instead of a last pixel, so nothing is subtracted: (10, 12,
// 70, 52) again gives 60 by 40, the same size as QtRect.
QRectF QtRectF(const GVPRect& r)
{
    return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Through a device painter whose line and fill colours are set (nOff: off).
QImage Through(const std::function<void(GVBasePainter&)>& rPaint, quint32 nLine = 0x0000FF,
               quint32 nFill = 0x00C800)
{
    // The default colours equal aLine and aFill (0xC8 is 200), so a call without colour arguments
    // can be compared with Plain's defaults.
    QImage aImage = Blank();
    CDC aDC(&aImage);
    GVBasePainter aPainter;
    aPainter.SetDC(&aDC);
    // The colours are set after the device is attached and before the callback runs, so a callback
    // can still replace the pen, the brush or either colour for its own case.
    nLine == nOff ? aPainter.SetLineColor() : aPainter.SetLineColor(GVPColor(nLine));
    nFill == nOff ? aPainter.SetFillColor() : aPainter.SetFillColor(GVPColor(nFill));
    rPaint(aPainter);
    // Painting has to be finished before the image is handed out and its pixels compared.
    aDC.end();
    return aImage;
}

// The plain QPainter with a pen of width 1 and a solid brush (or none).
QImage Plain(const std::function<void(QPainter&)>& rPaint, bool bLine = true, bool bFill = true)
{
    QImage aImage = Blank();
    QPainter aPainter(&aImage);
    // Pen and brush are set before the callback, which may change them again when the expected
    // picture needs several states.
    aPainter.setPen(bLine ? QPen(QBrush(aLine), 1, Qt::SolidLine) : QPen(Qt::NoPen));
    aPainter.setBrush(bFill ? QBrush(aFill) : QBrush(Qt::NoBrush));
    rPaint(aPainter);
    aPainter.end();
    return aImage;
}

bool IsBlank(const QImage& rImage)
{
    QImage aBlank = Blank();
    return rImage == aBlank;
}

// The expected arc outline comes from YPLXPolygon itself. The arc tests therefore check how the
// painter draws this path, not whether the polygon's own geometry is right.
QPainterPath ArcPath(const GVPRect& r, const GVPPoint& s, const GVPPoint& e, int nStyle)
{
    QPainterPath aPath;
    YPLXPolygon(r, s, e, nStyle).GenPath(aPath);
    return aPath;
}

using BaseCall = std::function<void(GVBasePainter&)>;
using CoreCall = std::function<void(YPLCorePainter&)>;
using PlainCall = std::function<void(QPainter&)>;

} // namespace

// addColumn and QFETCH pass values through Qt's metatype system, which has to know these types.
// The macro must stand at global scope, so it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(BaseCall)
Q_DECLARE_METATYPE(CoreCall)
Q_DECLARE_METATYPE(GVPPoint)
Q_DECLARE_METATYPE(PlainCall)

class TestGVBasePainterWin : public QObject
{
    Q_OBJECT

private slots:
    // The switch is static and so shared by all painters in the process. It is set once before the
    // first test and cleared after the last; a test that changes it has to put it back, as
    // linuxFormUnchanged does.
    void initTestCase() { YPLCorePainter::SetWindowsForm(true); }
    void cleanupTestCase() { YPLCorePainter::SetWindowsForm(false); }

    void coreFigures_data();
    void coreFigures();
    void coreChangedForms();
    void colourHandOver();
    void rectShapes_data();
    void rectShapes();
    void arcShapes_data();
    void arcShapes();
    void paths();
    void pendingClip_data();
    void pendingClip();
    void emptyGeometry_data();
    void emptyGeometry();
    void noDevice();
    void textAndFont();
    void linuxFormUnchanged();
};

// --- core painter --------------------------------------------------------------

void TestGVBasePainterWin::coreFigures_data()
{
    // "call" draws through the core painter and "plain" draws the expected figure. "filled" tells
    // whether the expected side gets a brush; the core painter is given one in either case, so a
    // false row shows that the brush was left out.
    QTest::addColumn<CoreCall>("call");
    QTest::addColumn<PlainCall>("plain");
    QTest::addColumn<bool>("filled");

    const GVPRect r(10, 12, 70, 52);
    QTest::newRow("FillRect ends before right and bottom")
        << CoreCall([r](YPLCorePainter& c) { c.FillRect(r); })
        << PlainCall([r](QPainter& p) { p.drawRect(QtRect(r)); }) << true;
    QTest::newRow("FrameRect")
        << CoreCall([r](YPLCorePainter& c) { c.FrameRect(r); })
        << PlainCall([r](QPainter& p) { p.drawRect(QtRect(r)); }) << false;
    QTest::newRow("FillEllipse")
        << CoreCall([r](YPLCorePainter& c) { c.FillEllipse(r); })
        << PlainCall([r](QPainter& p) { p.drawEllipse(QtRect(r)); }) << true;
    QTest::newRow("FrameEllipse")
        << CoreCall([r](YPLCorePainter& c) { c.FrameEllipse(r); })
        << PlainCall([r](QPainter& p) { p.drawEllipse(QtRect(r)); }) << false;
    // Relative roundness is a percentage of half the side. For this 60 by 40 rectangle, 40 gives
    // 40% of 30 = 12 pixels and 60 gives 60% of 20 = 12 pixels.
    QTest::newRow("FillRoundRect roundness")
        << CoreCall([r](YPLCorePainter& c) { c.FillRoundRect(r, 40, 60); })
        << PlainCall([r](QPainter& p) { p.drawRoundedRect(QtRectF(r), 40, 60, Qt::RelativeSize); }) << true;
    QTest::newRow("FrameRoundRect roundness")
        << CoreCall([r](YPLCorePainter& c) { c.FrameRoundRect(r, 40, 60); })
        << PlainCall([r](QPainter& p) { p.drawRoundedRect(QtRectF(r), 40, 60, Qt::RelativeSize); }) << false;
    // The same call with Qt::AbsoluteSize reads the numbers as radii in pixels, here 15 across and
    // 8 down.
    QTest::newRow("FillRoundRect radii")
        << CoreCall(
               [r](YPLCorePainter& c) { c.FillRoundRect(r, 15, 8, Qt::AbsoluteSize); })
        << PlainCall([r](QPainter& p) { p.drawRoundedRect(QtRectF(r), 15, 8, Qt::AbsoluteSize); }) << true;
    // Width and height are used as given: 61 by 41 from (10, 12) covers the corners (10, 12) to
    // (70, 52) inclusive, because 70 - 10 + 1 = 61 and 52 - 12 + 1 = 41.
    QTest::newRow("DrawRect x y w h")
        << CoreCall([](YPLCorePainter& c) { c.DrawRect(10, 12, 61, 41); })
        << PlainCall([](QPainter& p) { p.drawRect(QRect(QPoint(10, 12), QPoint(70, 52))); }) << true;
    QPainterPath aPath;
    aPath.moveTo(5, 5);
    aPath.cubicTo(100, 0, 0, 80, 110, 85);
    aPath.closeSubpath();
    QTest::newRow("DrawPath fills and outlines")
        << CoreCall([aPath](YPLCorePainter& c) { c.DrawPath(aPath); })
        << PlainCall([aPath](QPainter& p) { p.drawPath(aPath); }) << true;
    QTest::newRow("FillPath as DrawPath")
        << CoreCall([aPath](YPLCorePainter& c) { c.FillPath(aPath); })
        << PlainCall([aPath](QPainter& p) { p.drawPath(aPath); }) << true;
    QTest::newRow("DrawPolyPolygonBezier outline only")
        << CoreCall([aPath](YPLCorePainter& c) { c.DrawPolyPolygonBezier(aPath); })
        << PlainCall([aPath](QPainter& p) { p.drawPath(aPath); }) << false;
    // The call names 60 as the end, yet the expected line runs to 61. The row covers a horizontal
    // line only and says nothing about how other directions are lengthened.
    QTest::newRow("DrawLine lengthened by one, no brush")
        << CoreCall([](YPLCorePainter& c) { c.DrawLine(10, 20, 60, 20); })
        << PlainCall([](QPainter& p) { p.drawLine(10, 20, 61, 20); }) << false;
}

void TestGVBasePainterWin::coreFigures()
{
    QFETCH(CoreCall, call);
    QFETCH(PlainCall, plain);
    QFETCH(bool, filled);

    // This image is built by hand instead of with Through, because the figures go to a
    // YPLCorePainter and the state of the CDC is inspected after the call.
    QImage aImage = Blank();
    CDC aDC(&aImage);
    YPLCorePainter aCore;
    aCore.SetDC(&aDC);
    aCore.SetPen(QPen(QBrush(aLine), 1, Qt::SolidLine));
    aCore.SetBrush(QBrush(aFill));
    call(aCore);
    // An outline gives the QPainter its brush back.
    QCOMPARE(aDC.brush().style(), Qt::SolidPattern);
    // The brush is read above while the painter is still active; the image is compared only after
    // painting has ended.
    aDC.end();
    QCOMPARE(aImage, Plain(plain, true, filled));
}

void TestGVBasePainterWin::coreChangedForms()
{
    // Without the apply flag polygons take the QPainter's pen and brush, not
    // the stored ones; with it the stored ones.
    const GVPPoint aTri[3] = {GVPPoint(10, 10), GVPPoint(80, 20), GVPPoint(30, 70)};
    for (const bool bApply : {false, true}) {
        QImage aImage = Blank();
        CDC aDC(&aImage);
        YPLCorePainter aCore;
        aCore.SetDC(&aDC);
        // Red is stored in the core painter for both passes, so red in the picture shows that the
        // stored colours were used, and blue with green shows the QPainter's own.
        aCore.SetLineColor(0xFF0000);
        aCore.SetFillColor(0xFF0000);
        aCore.SetApply(bApply);
        // These come after the core setters on purpose: whatever those may have put into the
        // QPainter is replaced, and only the apply flag decides which colours the polygon gets.
        aDC.setPen(QPen(aLine));
        aDC.setBrush(QBrush(aFill));
        aCore.DrawPolygon(3, aTri);
        aDC.end();
        const QImage aExpected = Plain([&](QPainter& p) {
            if (bApply) {
                // The stored pen is expected to be 3 wide although the test sets no width.
                // GVBasePainter's line colour, by contrast, gives a pen of width 1, as
                // colourHandOver checks.
                p.setPen(QPen(QBrush(Qt::red), 3));
                p.setBrush(Qt::red);
            }
            p.drawPolygon(QPolygon({QPoint(10, 10), QPoint(80, 20), QPoint(30, 70)}), Qt::OddEvenFill);
        });
        QCOMPARE(aImage, aExpected);
    }

    // A coloured pixel is drawn with the QPainter's pen; GetPixel reads 0.
    QImage aImage = Blank();
    CDC aDC(&aImage);
    YPLCorePainter aCore;
    aCore.SetDC(&aDC);
    aDC.setPen(QPen(aLine));
    aCore.DrawPixel(5, 6, QColor(Qt::red));
    // Zero is returned even for the pixel just drawn, so GetPixel cannot serve to verify a
    // drawing; the colour is read from the image below instead.
    QCOMPARE(aCore.GetPixel(5, 6), 0u);
    aDC.end();
    // Blue is expected although red was passed: the colour argument does not reach the pixel.
    QCOMPARE(aImage.pixelColor(5, 6), aLine);
}

// The pen and brush are read from the CDC straight after each setter, with no drawing in between.
// A painter that put off the hand-over until the next figure would fail here.
void TestGVBasePainterWin::colourHandOver()
{
    // The QPainter holds the latest line and fill state at once.
    QImage aImage = Blank();
    CDC aDC(&aImage);
    // A pen that no later setter produces, so that an unwanted change on attaching would show.
    aDC.setPen(QPen(Qt::red, 3));
    GVBasePainter aPainter;
    aPainter.SetDC(&aDC);
    // Attaching leaves the QPainter's own pen alone.
    QCOMPARE(aDC.pen(), QPen(Qt::red, 3));
    // A new painter's colours are black: setting black still reaches the QPainter.
    aPainter.SetFillColor(GVPColor(0));
    // A fresh QPainter has no brush. If the setter returned early because black equals the stored
    // colour, the brush would still be empty here.
    QCOMPARE(aDC.brush(), QBrush(Qt::black));
    aPainter.SetLineColor(GVPColor(0));
    QCOMPARE(aDC.pen(), QPen(QBrush(Qt::black), 1, Qt::SolidLine));
    aPainter.SetLineColor(GVPColor(0x0000FF));
    QCOMPARE(aDC.pen(), QPen(QBrush(aLine), 1, Qt::SolidLine));
    aPainter.SetFillColor(GVPColor(0x00C800));
    QCOMPARE(aDC.brush(), QBrush(aFill));
    // The same colour again replaces a pen set in between.
    aPainter.SetPen(QPen(Qt::red, 5));
    aPainter.SetLineColor(GVPColor(0x0000FF));
    QCOMPARE(aDC.pen(), QPen(QBrush(aLine), 1, Qt::SolidLine));
    // Without an argument the setter switches the line off, which must reach the QPainter as a pen
    // of style NoPen; the fill works alike with NoBrush.
    aPainter.SetLineColor();
    QCOMPARE(aDC.pen().style(), Qt::NoPen);
    aPainter.SetFillColor();
    QCOMPARE(aDC.brush().style(), Qt::NoBrush);
    aDC.end();
}

// --- device painter: rectangles and ellipses -------------------------------------

void TestGVBasePainterWin::rectShapes_data()
{
    // "line" and "fill" go to Through, "penOn" and "brushOn" to Plain. They are separate because
    // some rows switch both colours off and still expect a pen or brush that the call sets itself.
    QTest::addColumn<BaseCall>("call");
    QTest::addColumn<quint32>("line");
    QTest::addColumn<quint32>("fill");
    QTest::addColumn<PlainCall>("plain");
    QTest::addColumn<bool>("penOn");
    QTest::addColumn<bool>("brushOn");

    const GVPRect r(10, 12, 90, 62);
    // DrawRect reaches its right and bottom edges, FillRect stops before them.
    QTest::newRow("DrawRect plain, filled")
        << BaseCall([r](GVBasePainter& p) { p.DrawRect(r); }) << 0x0000FFu << 0x00C800u
        << PlainCall([](QPainter& p) { p.drawRect(QRect(QPoint(10, 12), QPoint(90, 62))); }) << true << true;
    // Swapped edges give the same picture as the ordered rectangle. Pies, arcs and chords are not
    // held to this: emptyGeometry expects an upside-down chord to draw nothing.
    QTest::newRow("DrawRect plain, reversed edges normalised")
        << BaseCall([](GVBasePainter& p) { p.DrawRect(GVPRect(90, 62, 10, 12)); }) << 0x0000FFu << 0x00C800u
        << PlainCall([](QPainter& p) { p.drawRect(QRect(QPoint(10, 12), QPoint(90, 62))); }) << true << true;
    // Through has already switched both colours off when the call sets its own pen and brush. The
    // plain DrawRect still outlines and fills with them, so it goes by the QPainter's state and
    // not by the colour switches.
    QTest::newRow("DrawRect plain, no line or fill bit asked")
        << BaseCall([](GVBasePainter& p) {
               p.SetPen(QPen(QBrush(aLine), 1));
               p.SetBrush(QBrush(aFill));
               p.DrawRect(GVPRect(10, 12, 90, 62));
           })
        << nOff << nOff << PlainCall([](QPainter& p) { p.drawRect(QRect(QPoint(10, 12), QPoint(90, 62))); })
        << true << true;
    QTest::newRow("DrawRect radii 0 0")
        << BaseCall([r](GVBasePainter& p) { p.DrawRect(r, 0, 0); }) << 0x0000FFu << 0x00C800u
        << PlainCall([](QPainter& p) { p.drawRect(QRect(QPoint(10, 12), QPoint(90, 62))); }) << true << true;
    // With radii the expected size changes: the plain call covers 81 by 51, from (10, 12) to (90,
    // 62) inclusive, while the rounded one is 80 by 50.
    QTest::newRow("DrawRect radii 15 15, filled")
        << BaseCall([r](GVBasePainter& p) { p.DrawRect(r, 15, 15); }) << 0x0000FFu << 0x00C800u
        << PlainCall([r](QPainter& p) { p.drawRoundedRect(QtRectF(r), 15, 15, Qt::AbsoluteSize); }) << true
        << true;
    QTest::newRow("DrawRect radii 20 6, fill off")
        << BaseCall([r](GVBasePainter& p) { p.DrawRect(r, 20, 6); }) << 0x0000FFu << nOff
        << PlainCall([r](QPainter& p) { p.drawRoundedRect(QtRectF(r), 20, 6, Qt::AbsoluteSize); }) << true
        << false;
    QTest::newRow("SDrawRect 0 0 filled ends before edges")
        << BaseCall([r](GVBasePainter& p) { p.SDrawRect(r, 0, 0); }) << 0x0000FFu << 0x00C800u
        << PlainCall([r](QPainter& p) { p.drawRect(QtRect(r)); }) << true << true;
    QTest::newRow("SDrawRect 0 0 fill off outlines")
        << BaseCall([r](GVBasePainter& p) { p.SDrawRect(r, 0, 0); }) << 0x0000FFu << nOff
        << PlainCall([r](QPainter& p) { p.drawRect(QtRect(r)); }) << true << false;
    // These numbers are percentages, unlike the radii of DrawRect: 30% of half of 80 gives 12
    // pixels across, and 50% of half of 50 gives 12.5 down.
    QTest::newRow("SDrawRect roundness 30 50")
        << BaseCall([r](GVBasePainter& p) { p.SDrawRect(r, 30, 50); }) << 0x0000FFu << 0x00C800u
        << PlainCall([r](QPainter& p) { p.drawRoundedRect(QtRectF(r), 30, 50, Qt::RelativeSize); }) << true
        << true;
    // One non-zero value is enough to leave the plain rectangle branch. Qt draws square corners
    // when either radius is zero, so the expected picture is still a rectangle.
    QTest::newRow("SDrawRect roundness 10 0 takes the round road")
        << BaseCall([r](GVBasePainter& p) { p.SDrawRect(r, 10, 0); }) << 0x0000FFu << nOff
        << PlainCall([r](QPainter& p) { p.drawRoundedRect(QtRectF(r), 10, 0, Qt::RelativeSize); }) << true
        << false;
    QTest::newRow("DrawEllipse filled")
        << BaseCall([r](GVBasePainter& p) { p.DrawEllipse(r); }) << 0x0000FFu << 0x00C800u
        << PlainCall([r](QPainter& p) { p.drawEllipse(QtRect(r)); }) << true << true;
    QTest::newRow("DrawEllipse fill off")
        << BaseCall([r](GVBasePainter& p) { p.DrawEllipse(r); }) << 0x0000FFu << nOff
        << PlainCall([r](QPainter& p) { p.drawEllipse(QtRect(r)); }) << true << false;
    // Unlike the plain DrawRect, the ellipse is drawn here by its outline alone. The pen has to be
    // set inside the call, since Through switches the line off before it.
    QTest::newRow("DrawEllipse line and fill off outlines with the pen")
        << BaseCall([r](GVBasePainter& p) {
               p.SetPen(QPen(QBrush(aLine), 1));
               p.DrawEllipse(r);
           })
        << nOff << nOff << PlainCall([r](QPainter& p) { p.drawEllipse(QtRect(r)); }) << true << false;
    QTest::newRow("SDrawEllipse filled")
        << BaseCall([r](GVBasePainter& p) { p.SDrawEllipse(r); }) << 0x0000FFu << 0x00C800u
        << PlainCall([r](QPainter& p) { p.drawEllipse(QtRect(r)); }) << true << true;
}

void TestGVBasePainterWin::rectShapes()
{
    QFETCH(BaseCall, call);
    QFETCH(quint32, line);
    QFETCH(quint32, fill);
    QFETCH(PlainCall, plain);
    QFETCH(bool, penOn);
    QFETCH(bool, brushOn);
    // The colours given to the painter under test and the pen and brush of the expected side come
    // from different columns, so a row must keep the two in agreement.
    QCOMPARE(Through(call, line, fill), Plain(plain, penOn, brushOn));
}

// --- device painter: arcs, pies and chords -------------------------------------------

void TestGVBasePainterWin::arcShapes_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("style");
    QTest::addColumn<GVPPoint>("start");
    QTest::addColumn<GVPPoint>("end");
    QTest::addColumn<bool>("fill");

    // Members: 0 DrawArc, 1 SDrawArc, 2 DrawPie, 3 SDrawPie, 4 DrawChord, 5 SDrawChord.
    const char* aNames[] = {"DrawArc", "SDrawArc", "DrawPie", "SDrawPie", "DrawChord", "SDrawChord"};
    // Indexed by member, in step with aNames and the switch in arcShapes. The value is the style
    // handed to YPLXPolygon: 1 arc, 2 pie, 3 chord.
    const int aStyles[] = {1, 1, 2, 2, 3, 3};
    // The points lie mostly off the ellipse in (10, 12, 100, 62), such as (50, 0) above its top
    // edge, so they act as directions. The first two entries hold the same points swapped, so
    // confusing start and end would change the picture.
    const struct
    {
        const char* name;
        GVPPoint s, e;
    } aDirs[] = {{"right to top", GVPPoint(100, 37), GVPPoint(50, 0)},
                 {"top to right", GVPPoint(50, 0), GVPPoint(100, 37)},
                 {"lower left to upper left", GVPPoint(0, 80), GVPPoint(0, 0)},
                 {"upper right to lower right", GVPPoint(110, 5), GVPPoint(110, 70)}};
    for (int m = 0; m < 6; ++m)
        for (const auto& d : aDirs)
            for (const bool bFill : {true, false}) {
                // Arcs are expected without a brush in either case, so they run only with fill on.
                // That leaves 2 x 4 arc rows and 4 x 4 x 2 pie and chord rows, 40 in all.
                if (aStyles[m] == 1 && !bFill)
                    continue;
                QTest::addRow("%s %s%s", aNames[m], d.name, bFill ? "" : ", fill off")
                    << m << aStyles[m] << d.s << d.e << bFill;
            }
}

void TestGVBasePainterWin::arcShapes()
{
    QFETCH(int, member);
    QFETCH(int, style);
    QFETCH(GVPPoint, start);
    QFETCH(GVPPoint, end);
    QFETCH(bool, fill);

    const GVPRect r(10, 12, 100, 62);
    const QImage aDrawn = Through(
        [&](GVBasePainter& p) {
            switch (member) {
            case 0: p.DrawArc(r, start, end); break;
            case 1: p.SDrawArc(r, start, end); break;
            case 2: p.DrawPie(r, start, end); break;
            case 3: p.SDrawPie(r, start, end); break;
            case 4: p.DrawChord(r, start, end); break;
            default: p.SDrawChord(r, start, end); break;
            }
        },
        0x0000FF, fill ? 0x00C800 : nOff);
    // Arcs are outlines; pies and chords fill with the brush when fill is on.
    const QPainterPath aPath = ArcPath(r, start, end, style);
    // With an empty path the expected image would be blank, and a painter that draws nothing would
    // pass the comparison below.
    QVERIFY(!aPath.isEmpty());
    // For an arc the painter has its fill colour set, yet the expected side has no brush: this
    // proves that the arc ignores the fill.
    QCOMPARE(aDrawn, Plain([&](QPainter& p) { p.drawPath(aPath); }, true, style != 1 && fill));
}

// --- paths ----------------------------------------------------------------------------

void TestGVBasePainterWin::paths()
{
    QPainterPath aRing;
    aRing.addRect(10, 10, 80, 60);

    // DrawPath fills and outlines, DrawPathOutline leaves the inside alone.
    QCOMPARE(Through([&](GVBasePainter& p) { p.DrawPath(aRing); }),
             Plain([&](QPainter& p) { p.drawPath(aRing); }));
    const QImage aOutline = Through([&](GVBasePainter& p) { p.DrawPathOutline(aRing); });
    QCOMPARE(aOutline, Plain([&](QPainter& p) { p.drawPath(aRing); }, true, false));
    // (50, 40) is the centre of the rectangle. It must stay white although Through has set a fill
    // colour.
    QCOMPARE(aOutline.pixelColor(50, 40), QColor(Qt::white));

    // An outline followed by a fill of the same colours: the fill keeps its brush.
    QPainterPath aInner;
    // The ellipse spans 30 to 70 by 20 to 60, wholly inside the rectangle, so its fill shows up
    // against an interior that must have stayed white.
    aInner.addEllipse(30, 20, 40, 40);
    // No colour is set between the two figures. If the outline left the brush switched off, the
    // ellipse would come out unfilled.
    QCOMPARE(Through([&](GVBasePainter& p) {
                 p.DrawPathOutline(aRing);
                 p.DrawPath(aInner);
             }),
             Plain([&](QPainter& p) {
                 p.setBrush(Qt::NoBrush);
                 p.drawPath(aRing);
                 p.setBrush(aFill);
                 p.drawPath(aInner);
             }));

    // The outline of a bezier polygon.
    YPLXPolygon aXPoly(16, 16);
    // Points 1 and 2 are flagged as control points, so the four points form one curve from (10,
    // 80) to (100, 80) instead of three straight sides.
    aXPoly[0] = GVPPoint(10, 80);
    aXPoly[1] = GVPPoint(30, 0);
    aXPoly.SetFlags(1, XPOLY_CONTROL);
    aXPoly[2] = GVPPoint(80, 0);
    aXPoly.SetFlags(2, XPOLY_CONTROL);
    aXPoly[3] = GVPPoint(100, 80);
    QPainterPath aXPath;
    aXPoly.GenPath(aXPath);
    QCOMPARE(Through([&](GVBasePainter& p) { p.DrawXPolygonOutline(aXPoly); }),
             Plain([&](QPainter& p) { p.drawPath(aXPath); }, true, false));
}

// --- clip, empty geometry, no device -----------------------------------------------

void TestGVBasePainterWin::pendingClip_data()
{
    // "rebuilds" tells whether the call brings a pending clip region up to date. The rows expect
    // this from the members without the leading S and not from those with it.
    QTest::addColumn<BaseCall>("call");
    QTest::addColumn<bool>("rebuilds");

    const GVPRect r(10, 10, 60, 50);
    QPainterPath aPath;
    aPath.addRect(10, 10, 40, 40);
    const GVPPoint s(60, 30), e(35, 10);
    QTest::newRow("DrawPath") << BaseCall([aPath](GVBasePainter& p) { p.DrawPath(aPath); }) << true;
    QTest::newRow("DrawPathOutline") << BaseCall([aPath](GVBasePainter& p) { p.DrawPathOutline(aPath); }) << true;
    QTest::newRow("DrawRect") << BaseCall([r](GVBasePainter& p) { p.DrawRect(r); }) << true;
    QTest::newRow("DrawRect radii") << BaseCall([r](GVBasePainter& p) { p.DrawRect(r, 5, 5); }) << true;
    QTest::newRow("DrawEllipse") << BaseCall([r](GVBasePainter& p) { p.DrawEllipse(r); }) << true;
    QTest::newRow("DrawArc") << BaseCall([=](GVBasePainter& p) { p.DrawArc(r, s, e); }) << true;
    QTest::newRow("DrawPie") << BaseCall([=](GVBasePainter& p) { p.DrawPie(r, s, e); }) << true;
    QTest::newRow("DrawChord") << BaseCall([=](GVBasePainter& p) { p.DrawChord(r, s, e); }) << true;
    QTest::newRow("SDrawRect") << BaseCall([r](GVBasePainter& p) { p.SDrawRect(r, 5, 5); }) << false;
    QTest::newRow("SDrawEllipse") << BaseCall([r](GVBasePainter& p) { p.SDrawEllipse(r); }) << false;
    QTest::newRow("SDrawArc") << BaseCall([=](GVBasePainter& p) { p.SDrawArc(r, s, e); }) << false;
    QTest::newRow("SDrawPie") << BaseCall([=](GVBasePainter& p) { p.SDrawPie(r, s, e); }) << false;
    QTest::newRow("SDrawChord") << BaseCall([=](GVBasePainter& p) { p.SDrawChord(r, s, e); }) << false;
}

void TestGVBasePainterWin::pendingClip()
{
    QFETCH(BaseCall, call);
    QFETCH(bool, rebuilds);
    // An empty clip region, once rebuilt, marks the output clipped.
    Through([&](GVBasePainter& p) {
        // Setting the region only leaves it pending: the painter must not report clipped output
        // until a drawing call has rebuilt the clip.
        p.SetClipRegion(YPLRegion(REGION_EMPTY));
        // A failing check returns from the lambda only, not from the test function. Through then
        // finishes as usual, and Qt Test has already recorded the failure.
        QVERIFY(!p.IsOutputClipped());
        call(p);
        QCOMPARE(p.IsOutputClipped(), rebuilds);
    });
}

void TestGVBasePainterWin::emptyGeometry_data()
{
    QTest::addColumn<BaseCall>("call");
    // GVP_RECT_EMPTY in right or bottom marks a missing edge. aEmpty lacks both and aNoRight only
    // the right one; neither may be drawn as a figure reaching to that number.
    const GVPRect aEmpty(0, 0, GVP_RECT_EMPTY, GVP_RECT_EMPTY);
    const GVPRect aNoRight(5, 5, GVP_RECT_EMPTY, 40);
    const GVPPoint s(60, 30), e(35, 10);
    QTest::newRow("DrawRect empty") << BaseCall([=](GVBasePainter& p) { p.DrawRect(aEmpty); });
    QTest::newRow("DrawRect no right edge") << BaseCall([=](GVBasePainter& p) { p.DrawRect(aNoRight, 4, 4); });
    QTest::newRow("SDrawRect empty") << BaseCall([=](GVBasePainter& p) { p.SDrawRect(aEmpty, 0, 0); });
    QTest::newRow("DrawEllipse empty") << BaseCall([=](GVBasePainter& p) { p.DrawEllipse(aEmpty); });
    QTest::newRow("SDrawEllipse empty") << BaseCall([=](GVBasePainter& p) { p.SDrawEllipse(aNoRight); });
    QTest::newRow("DrawArc empty") << BaseCall([=](GVBasePainter& p) { p.DrawArc(aEmpty, s, e); });
    QTest::newRow("DrawPie zero width")
        << BaseCall([=](GVBasePainter& p) { p.DrawPie(GVPRect(20, 10, 20, 50), s, e); });
    // The bottom, 10, lies above the top, 50. The chord is expected to draw nothing instead of
    // putting the edges in order.
    QTest::newRow("SDrawChord upside down")
        << BaseCall([=](GVBasePainter& p) { p.SDrawChord(GVPRect(10, 50, 60, 10), s, e); });
    // A usable pen is set after the line colour is switched off, and still nothing may appear: the
    // arc obeys the line switch, whereas a plain DrawRect would use the pen.
    QTest::newRow("DrawArc line off")
        << BaseCall([=](GVBasePainter& p) {
               p.SetLineColor();
               p.SetPen(QPen(aLine));
               p.DrawArc(GVPRect(10, 10, 60, 50), s, e);
           });
    QTest::newRow("DrawPath empty path") << BaseCall([](GVBasePainter& p) { p.DrawPath(QPainterPath()); });
    QTest::newRow("DrawXPolygonOutline no points")
        << BaseCall([](GVBasePainter& p) { p.DrawXPolygonOutline(YPLXPolygon()); });
    // A single point has no segment to outline, so not even a dot is expected.
    QTest::newRow("DrawXPolygonOutline size 1")
        << BaseCall([](GVBasePainter& p) {
               YPLXPolygon aOne(1, 1);
               aOne[0] = GVPPoint(5, 5);
               p.DrawXPolygonOutline(aOne);
           });
}

void TestGVBasePainterWin::emptyGeometry()
{
    QFETCH(BaseCall, call);
    // Through runs with line and fill on, so a figure drawn by mistake would leave coloured
    // pixels.
    QVERIFY(IsBlank(Through(call)));
}

void TestGVBasePainterWin::noDevice()
{
    // Without a device nothing is drawn and nothing breaks.
    GVBasePainter aPainter;
    const GVPRect r(10, 10, 60, 50);
    const GVPPoint s(60, 30), e(35, 10);
    QPainterPath aPath;
    aPath.addRect(10, 10, 40, 40);
    // Style 2 builds a pie, so the outline call below gets a polygon with real points and is not
    // stopped merely by an empty one.
    YPLXPolygon aXPoly(GVPRect(10, 10, 60, 50), s, e, 2);
    aPainter.SetLineColor(GVPColor(0x0000FF));
    aPainter.SetFillColor(GVPColor(0x00C800));
    aPainter.SetFont(QFont());
    aPainter.DrawPath(aPath);
    aPainter.DrawPathOutline(aPath);
    aPainter.DrawText(10, 10, QStringLiteral("text"));
    aPainter.DrawRect(r);
    aPainter.DrawRect(r, 5, 5);
    aPainter.SDrawRect(r, 5, 5);
    aPainter.SDrawRect(r, 0, 0);
    aPainter.DrawEllipse(r);
    aPainter.SDrawEllipse(r);
    aPainter.DrawArc(r, s, e);
    aPainter.DrawPie(r, s, e);
    aPainter.DrawChord(r, s, e);
    aPainter.SDrawArc(r, s, e);
    aPainter.SDrawPie(r, s, e);
    aPainter.SDrawChord(r, s, e);
    aPainter.DrawXPolygonOutline(aXPoly);
    aPainter.DrawLine(s, e);
    // The calls above have no result to compare; they pass by returning. This check adds that none
    // of them gave the painter a device.
    QCOMPARE(aPainter.GetDC(), nullptr);

    YPLCorePainter aCore;
    aCore.DrawLine(0, 0, 5, 5);
    aCore.FillRect(r);
    aCore.FrameRoundRect(r, 3, 3);
    aCore.DrawText(1, 1, QStringLiteral("x"));
    // Success is reported even without a device, so the return value does not tell whether
    // anything was drawn.
    QVERIFY(aCore.DrawPolyPolygonBezier(aPath));
    QCOMPARE(aCore.GetPixel(1, 1), 0u);
}

void TestGVBasePainterWin::textAndFont()
{
    QFont aFont;
    // A size in pixels keeps the text independent of the image's resolution.
    aFont.setPixelSize(20);
    aFont.setBold(true);
    const QImage aDrawn = Through([&](GVBasePainter& p) {
        p.SetFont(aFont);
        p.DrawText(10, 40, QStringLiteral("Pump 1"));
    });
    const QImage aPlain = Plain([&](QPainter& p) {
        p.setFont(aFont);
        // QPainter takes this point as the left end of the baseline and draws text with its pen.
        // The match therefore also shows that DrawText uses the line colour.
        p.drawText(QPoint(10, 40), QStringLiteral("Pump 1"));
    });
    QCOMPARE(aDrawn, aPlain);
    // Two blank images would be equal too, so this makes sure that text was really drawn.
    QVERIFY(!IsBlank(aDrawn));
}

void TestGVBasePainterWin::linuxFormUnchanged()
{
    // The Linux form keeps its polygons: an ellipse is drawn as the integer
    // polygon, not as Qt's ellipse.
    YPLCorePainter::SetWindowsForm(false);
    const GVPRect r(10, 12, 90, 62);
    // The fill is off, so the images can differ only in the outline, where the integer polygon and
    // Qt's curve part.
    const QImage aLinux = Through([r](GVBasePainter& p) { p.DrawEllipse(r); }, 0x0000FF, nOff);
    // Nothing is checked between the two switches, so a failed comparison cannot leave the Linux
    // form on for the tests that follow.
    YPLCorePainter::SetWindowsForm(true);
    const QImage aWindows = Through([r](GVBasePainter& p) { p.DrawEllipse(r); }, 0x0000FF, nOff);
    QVERIFY(aLinux != aWindows);
    QCOMPARE(aWindows, Plain([r](QPainter& p) { p.drawEllipse(QtRect(r)); }, true, false));
}

// The generated main creates the application object that fonts and text drawing need. The moc file
// is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestGVBasePainterWin)
#include "tst_gvbasepainterwin.moc"
