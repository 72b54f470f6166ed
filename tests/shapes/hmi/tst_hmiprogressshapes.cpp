/*
 * Paints five value displays (ring, thermometer, water tank, colour bar and tip) into images and
 * compares pixels with positions worked out from value and range. Tests give each part its own
 * flat colour, so one pixel tells which part was drawn there, and text is checked by comparing its
 * black or coloured pixels with a reference drawing. Further tests repeat this at other scales,
 * compare number texts with Python's formatting, and follow a tag's value through a runtime page
 * to the screen.
 */
#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/hmi/hmicolorprogressshape.h"
#include "shapes/hmi/hmiprogressringshape.h"
#include "shapes/hmi/hmiprogresstipshape.h"
#include "shapes/hmi/hmithermometershape.h"
#include "shapes/hmi/hmiwaterprogressshape.h"
#include "tests/Vantor/app/projectfixture.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>
#include <functional>

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kCyan = qRgb(0, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// The shape painted through its paint frame onto a white canvas; `scale`
// zooms the device painter the way a zoomed page would.
QImage paintShape(CGVDrawShape& shape, int w, int h, double scale = 1.0)
{
    // One call means one DoPreProp and one Paint. waterPhaseWraps counts on this, since each paint
    // of the water moves its waves a step.
    shape.DoPreProp();
    QImage image = Canvas(w, h);
    PaintOnShapePainter(image, [&](FXPainter& painter) {
        // The scale goes on the device painter while the shape keeps its logical rectangle, so the
        // caller must size the canvas to match: a 200 wide shape at 0.5 needs 100 pixels.
        painter.GetDC()->scale(scale, scale);
        shape.Paint(painter, GVXPaintInfoRec());
    });
    return image;
}

QRgb at(const QImage& image, int x, int y)
{
    // The alpha byte is forced to 0xFF, as qRgb sets it in the colours above, so that a comparison
    // depends on red, green and blue alone.
    return image.pixel(x, y) | 0xFF000000u;
}

// The pixels text leaves in box, drawn black and centred in font: what the
// shape must leave there too.
QSet<QPair<int, int>> textInk(const QString& text, const QFont& font, const QRect& box, int w, int h)
{
    QImage image = Canvas(w, h);
    {
        // The inner block ends the painter before the pixels are read. Smoothing is off so that a
        // glyph's pixels are fully black; grey edge pixels would not count as ink.
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter, text);
    }
    QSet<QPair<int, int>> ink;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (at(image, x, y) == kBlack)
                ink.insert({ x, y });
    return ink;
}

// Returns positions in image coordinates, so sets taken from different boxes can be compared as
// long as the text lies in both. Whatever else has the colour inside the box counts too, hence the
// tests keep the text colour apart from the colours around it.
QSet<QPair<int, int>> inkOf(const QImage& image, const QRect& box, QRgb colour = kBlack)
{
    QSet<QPair<int, int>> ink;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (at(image, x, y) == colour)
                ink.insert({ x, y });
    return ink;
}

// A point at `radius` from (cx, cy) at `degrees`, counted as Qt counts
// them: anticlockwise from three o'clock, y growing downwards.
QPoint polar(int cx, int cy, double radius, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    // For centre (99, 99) and radius 70, 0 degrees gives (169, 99) and 90 degrees gives (99, 29):
    // the sine is subtracted because y grows downwards.
    return QPoint(int(std::lround(cx + radius * std::cos(a))), int(std::lround(cy - radius * std::sin(a))));
}

// Gives each layer a colour of its own: red for the empty part of the ring, green for the filled
// part, blue for the band inside it, yellow for the inner disc and black for the text.
void colourRing(CHMIProgressRingShape& ring)
{
    ring.SetBkColor(GVPColor(0xFF0000));
    ring.SetPatternColor(GVPColor(0x00FF00));
    ring.SetShadowPatternColor(GVPColor(0x0000FF));
    ring.SetShadowColor(GVPColor(0xFFFF00));
    ring.SetFontColor(GVPColor(0x000000));
}

} // namespace

// The value displays of the widget family, painted into images and judged
// by their pixels, and on a runtime page fed by tags.
class tst_HmiProgressShapes : public QObject
{
    Q_OBJECT

private slots:
    void ringFillsTheValueShare_data();
    void ringFillsTheValueShare();
    void ringLayersAndPercentText();
    void ringScalesWithThePainter();
    void ringWithoutRangeShowsNoShare();
    void ringDefaultsSurviveCopyButNotReload();

    void thermometerColumnFollowsValue_data();
    void thermometerColumnFollowsValue();
    void thermometerScale_data();
    void thermometerScale();
    void thermometerFitsItsRectangle_data();
    void thermometerFitsItsRectangle();
    void thermometerNumberFitsTheBulb_data();
    void thermometerNumberFitsTheBulb();
    void thermometerWithoutRange();

    void waterLevelAndText_data();
    void waterLevelAndText();
    void waterPhaseWraps_data();
    void waterPhaseWraps();

    void colourBarCoversItsShare_data();
    void colourBarCoversItsShare();

    void tipPositionAndText_data();
    void tipPositionAndText();
    void tipTransparencyOnlyOnTrack();
    void tipWithoutRange();

    void shapesScaleWithThePage_data();
    void shapesScaleWithThePage();
    void numberTextsAsPythonFormats_data();
    void numberTextsAsPythonFormats();

    void valueRoadRepaintsWidgets();
};

void tst_HmiProgressShapes::ringFillsTheValueShare_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<double>("filledFrom");
    QTest::addColumn<double>("filledTo");
    // Angles in Qt's degrees; the sector always touches the start angle 90.
    QTest::newRow("new ring: 72 degrees clockwise") << 0.0 << 100.0 << 20.0 << true << 18.0 << 90.0;
    // The sweep is (value - minimum) / (maximum - minimum) * 360 from the start angle. 20 of
    // 0..100 gives 72 degrees: clockwise from 90 down to 18, anticlockwise up to 162. 100 of
    // 50..150 is half the range and gives 180 degrees, from 90 to -90.
    QTest::newRow("anticlockwise mirrors") << 0.0 << 100.0 << 20.0 << false << 90.0 << 162.0;
    QTest::newRow("minimum counts") << 50.0 << 150.0 << 100.0 << true << -90.0 << 90.0;
    QTest::newRow("at the minimum nothing") << 50.0 << 150.0 << 50.0 << true << 90.0 << 90.0;
    QTest::newRow("at the maximum all") << 0.0 << 10.0 << 10.0 << true << -270.0 << 90.0;
}

void tst_HmiProgressShapes::ringFillsTheValueShare()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, value);
    QFETCH(bool, clockwise);
    QFETCH(double, filledFrom);
    QFETCH(double, filledTo);
    CHMIProgressRingShape ring;
    ring.NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    colourRing(ring);
    ring.SetMinValue(minimum);
    ring.SetMaxValue(maximum);
    ring.SetCurrentValue(value);
    ring.clockwise = clockwise;
    const QImage image = paintShape(ring, 200, 200);
    // Around the ring's middle circle (radius 70), 5 degrees away from the
    // sector's edges on either side.
    for (double a = -355.0; a <= 360.0; a += 5.0) {
        // The sector's bounds may be negative, so "outside" tries a in several whole turns. For
        // the sector 18 to 90, a = 50 must be filled and a = 300 empty. a = -310 is the same
        // direction as 50 but not between the bounds, so it is neither and goes unjudged, as do
        // angles within 2 degrees of an edge. The full ring is judged from -265 to 85.
        const double norm = a;
        bool inside = norm > filledFrom + 2 && norm < filledTo - 2;
        bool outside = true;
        for (double k = -720.0; k <= 720.0; k += 360.0)
            if (norm + k >= filledFrom - 2 && norm + k <= filledTo + 2)
                outside = false;
        // (99, 99) is the centre of pixels 0 to 199, rounded down.
        const QPoint p = polar(99, 99, 70, a);
        if (inside)
            QVERIFY2(at(image, p.x(), p.y()) == kGreen, qPrintable(QStringLiteral("filled at %1").arg(a)));
        else if (outside)
            QVERIFY2(at(image, p.x(), p.y()) == kRed, qPrintable(QStringLiteral("empty at %1").arg(a)));
    }
}

void tst_HmiProgressShapes::ringLayersAndPercentText()
{
    CHMIProgressRingShape ring;
    ring.NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    colourRing(ring);
    ring.SetMinValue(50);
    ring.SetMaxValue(150);
    ring.SetCurrentValue(100);
    QImage image = paintShape(ring, 200, 200);
    // Outer disc to 100, ring to 80, band to 60, inner disc to 40.
    QCOMPARE(at(image, 99, 99 + 90), kRed);
    QCOMPARE(at(image, 99, 99 + 50), kBlue);
    QCOMPARE(at(image, 99, 99 + 35), kYellow);
    QCOMPARE(at(image, 2, 2), kWhite);
    // The share of the range, not of the maximum: 50 %.
    ring.DoPreProp();
    // The ink is searched in the square around the inner disc, while the reference text is centred
    // in a box one pixel up and left. Both sets hold image coordinates, so only the text's own
    // place matters.
    const QRect disc(60, 60, 80, 80);
    QCOMPARE(inkOf(image, disc), textInk(QStringLiteral("50%"), ring.GetDrawFont(), QRect(59, 59, 80, 80), 200, 200));

    // Without the percent sign the ring shows the value itself, 100, and not its share of the
    // range, which would be 50.
    ring.showPercent = false;
    ring.precision = 2;
    image = paintShape(ring, 200, 200);
    QCOMPARE(inkOf(image, disc), textInk(QStringLiteral("100.00"), ring.GetDrawFont(), QRect(59, 59, 80, 80), 200, 200));

    // Padding 0: no band, the inner disc reaches w - ringWidth.
    ring.ringPadding = 0;
    image = paintShape(ring, 200, 200);
    QCOMPARE(at(image, 99, 99 + 70), kYellow);
    QCOMPARE(at(image, 99, 99 + 95), kGreen);
}

void tst_HmiProgressShapes::ringScalesWithThePainter()
{
    CHMIProgressRingShape ring;
    ring.NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    colourRing(ring);
    const QImage image = paintShape(ring, 100, 100, 0.5);
    QCOMPARE(at(image, 49, 49 + 45), kRed);
    QCOMPARE(at(image, 49, 49 + 25), kBlue);
    // The default value 20 fills 18 to 90 degrees, and 54 is the middle of that. The radii 45, 25
    // and 35 are half of those used at full size.
    const QPoint filled = polar(49, 49, 35, 54);
    QCOMPARE(at(image, filled.x(), filled.y()), kGreen);
}

void tst_HmiProgressShapes::ringWithoutRangeShowsNoShare()
{
    CHMIProgressRingShape ring;
    ring.NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    colourRing(ring);
    ring.SetMinValue(10);
    ring.SetMaxValue(10);
    const QImage image = paintShape(ring, 200, 200);
    // With minimum equal to maximum there is no share to work out. The filled sector and the text
    // must both be missing, while the plain layers are still drawn.
    QCOMPARE(inkOf(image, image.rect(), kGreen).size(), 0);
    QCOMPARE(inkOf(image, QRect(60, 60, 80, 80)).size(), 0);
    QCOMPARE(at(image, 99, 99 + 35), kYellow);
}

void tst_HmiProgressShapes::ringDefaultsSurviveCopyButNotReload()
{
    CHMIProgressRingShape ring;
    QCOMPARE(ring.GetCurrentValue(), 20.0);
    QCOMPARE(ring.startAngle, 90);
    QVERIFY(ring.showPercent);
    QCOMPARE(ring.m_szPreferred, GVPSize(200, 200));
    CHMIProgressRingShape other;
    other.ringPadding = 10;
    other.clockwise = false;
    ring.ringWidth = 7;
    ring = other;
    // The second assignment goes through the base class, as when only a CGVDrawShape reference is
    // at hand. The other ring's padding and direction differ from the defaults, so a copy of
    // either would show in the checks.
    static_cast<CGVDrawShape&>(ring) = other;
    // Assignment copies the shape, not the ring's own members.
    QCOMPARE(ring.ringWidth, 7);
    QCOMPARE(ring.ringPadding, 40);
    QVERIFY(ring.clockwise);

    QByteArray bytes;
    {
        // The block closes the writing stream before the bytes are read back.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        ring.WriteData(out);
    }
    CHMIProgressRingShape read;
    QDataStream in(bytes);
    read.ReadData(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    // Reading must use up exactly what was written. The width 7 is not among the stored data, so
    // the ring read back has its constructor's 40.
    QVERIFY(in.atEnd());
    QCOMPARE(read.ringWidth, 40);
}

void tst_HmiProgressShapes::thermometerColumnFollowsValue_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("top");
    // The column starts at 15 + (maximum - value) / (maximum - minimum) * 180. 20 of 0..100 gives
    // 15 + 0.8 * 180 = 159, and 0 of -50..50 gives 15 + 90 = 105.
    QTest::newRow("new: 20 of 0..100") << 0.0 << 100.0 << 20.0 << 159;
    QTest::newRow("maximum: level with the top tick") << 0.0 << 100.0 << 100.0 << 15;
    QTest::newRow("minimum: a stub from the bottom tick") << 0.0 << 100.0 << 0.0 << 195;
    QTest::newRow("half of -50..50") << -50.0 << 50.0 << 0.0 << 105;
}

void tst_HmiProgressShapes::thermometerColumnFollowsValue()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, value);
    QFETCH(int, top);
    CHMIThermometerShape t;
    t.NbcSetLogicRect(GVPRect(0, 0, 120, 280));
    t.SetLineColor(GVPColor(0x0000FF));
    t.PutPropColorValue(GV_PIPE_COLOR, GVPColor(0x00FFFF));
    t.SetMinValue(minimum);
    t.SetMaxValue(maximum);
    // 20 is what a new thermometer holds, so that row leaves the value alone and tests the default
    // as well.
    if (value != 20.0)
        t.SetCurrentValue(value);
    const QImage image = paintShape(t, 120, 300);
    // Down the tube's centre line: pipe, then the column from `top` on.
    int first = -1;
    // Takes the first pixel of the column's colour going down; if there is none, first stays -1
    // and the comparison fails.
    for (int y = 10; y < 279 && first < 0; ++y)
        if (at(image, 80, y) == kBlue)
            first = y;
    QCOMPARE(first, top);
    QCOMPARE(at(image, 80, 10), kCyan);
    QCOMPARE(at(image, 80, 264), kBlue);
    // The bulb: inner disc of the column's colour, ring of pipe colour.
    QCOMPARE(at(image, 80 - 37, 238), kCyan);
    QCOMPARE(at(image, 65, 238), kBlue);
    QCOMPARE(at(image, 60, 100), kCyan);
    // No background colour is set here, so the point just right of the tube is compared with one
    // further out: equal colours mean the tube has ended before x 101.
    QCOMPARE(at(image, 101, 100), at(image, 110, 100));
}

void tst_HmiProgressShapes::thermometerScale_data()
{
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QList<int>>("majors");
    QTest::addColumn<QList<int>>("minors");
    // y of each tick: 15 + (max - v) * 180 / max.
    QTest::newRow("0..100") << 100.0 << QList<int>{ 15, 51, 87, 123, 159, 195 } << QList<int>{ 24, 33, 42, 186 };
    // A unit is 1.2 pixels high here, so the long ticks at 27 and 51 belong to 140 and 120. Long
    // ticks go by multiples of 20 and short ones by multiples of 5, which leaves 150 itself, at y
    // 15, with a short tick.
    QTest::newRow("0..150: 150 is no multiple") << 150.0 << QList<int>{ 27, 51, 195 } << QList<int>{ 15, 21, 189 };
}

void tst_HmiProgressShapes::thermometerScale()
{
    QFETCH(double, maximum);
    QFETCH(QList<int>, majors);
    QFETCH(QList<int>, minors);
    CHMIThermometerShape t;
    t.NbcSetLogicRect(GVPRect(0, 0, 120, 280));
    t.SetFontColor(GVPColor(0xFF0000));
    t.SetMaxValue(maximum);
    const QImage image = paintShape(t, 120, 300);
    // The scale line at x 55 from 15 to 195.
    QCOMPARE(at(image, 55, 15), kRed);
    QCOMPARE(at(image, 55, 195), kRed);
    QVERIFY(at(image, 55, 200) != kRed);
    // A long tick covers both x 49 and x 46, whereas a short one covers 49 but stops before 47.
    for (int y : majors) {
        QVERIFY2(at(image, 49, y) == kRed, qPrintable(QStringLiteral("long tick at %1").arg(y)));
        QVERIFY2(at(image, 46, y) == kRed, qPrintable(QStringLiteral("long tick at %1").arg(y)));
    }
    for (int y : minors) {
        QVERIFY2(at(image, 49, y) == kRed, qPrintable(QStringLiteral("short tick at %1").arg(y)));
        QVERIFY2(at(image, 47, y) != kRed, qPrintable(QStringLiteral("short tick at %1").arg(y)));
    }
    // No tick belongs at 28 in either table: 0..100 has its nearest at 24 and 33, and 0..150 has
    // one at 27, so this also catches a tick that is too thick.
    QVERIFY(at(image, 49, 28) != kRed);
}

void tst_HmiProgressShapes::thermometerNumberFitsTheBulb_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("two digits") << 58.0;
    QTest::newRow("a decimal") << 59.7;
    QTest::newRow("hundreds with decimals") << 100.25;
    QTest::newRow("negative") << -12.5;
}

// The white number stays inside the bulb whatever its length, on a dark
// backdrop where any figure outside would show.
void tst_HmiProgressShapes::thermometerNumberFitsTheBulb()
{
    QFETCH(double, value);
    CHMIThermometerShape t;
    t.NbcSetLogicRect(GVPRect(0, 0, 120, 190));
    t.SetBkColor(GVPColor(0x000000));
    t.SetPatternColor(GVPColor(0x000000));
    // The scale's figures are black as well, which leaves the white number as the one bright thing
    // on the picture.
    t.SetFontColor(GVPColor(0x000000));
    t.SetLineColor(GVPColor(0x0000FF));
    t.PutPropColorValue(GV_PIPE_COLOR, GVPColor(0x000080));
    t.SetMinValue(-20);
    t.SetMaxValue(120);
    t.SetCurrentValue(value);
    const QImage image = paintShape(t, 140, 200);
    // Bulb: centre 80 right of the left edge and its radius above the
    // bottom; the number's disc has radius 40 - 40 / 6.
    const QPoint centre(80, 189 - 40);
    // 40 - 40 / 6 is about 33.3, taken up to 34 to allow for rounding to pixels.
    const int radius = 34;
    int ink = 0;
    for (int y = 0; y < 190; ++y)
        for (int x = 0; x < 120; ++x) {
            const QColor c(image.pixel(x, y));
            // Pure blue has no red or green, so column and bulb are passed over and only nearly
            // white pixels count as figures.
            if (c.red() < 160 || c.green() < 160)
                continue;
            ++ink;
            const int dx = x - centre.x(), dy = y - centre.y();
            QVERIFY2(dx * dx + dy * dy <= radius * radius,
                     qPrintable(QStringLiteral("figure at %1,%2 outside the bulb").arg(x).arg(y)));
        }
    // Without a minimum of ink, a thermometer that drew no number at all would pass.
    QVERIFY(ink > 40);
}

void tst_HmiProgressShapes::thermometerFitsItsRectangle_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::newRow("the new shape's 80 x 280") << QRect(20, 10, 80, 280);
    QTest::newRow("narrow") << QRect(20, 10, 40, 280);
    QTest::newRow("low") << QRect(20, 10, 160, 90);
    QTest::newRow("the layout's own size") << QRect(20, 10, 120, 120);
}

// Whatever its rectangle, the thermometer draws inside it: the tube, the
// bulb and the scale scaled down to fit, the column still in the tube.
void tst_HmiProgressShapes::thermometerFitsItsRectangle()
{
    QFETCH(QRect, rect);
    CHMIThermometerShape t;
    // QRect's right() and bottom() name the last pixel inside, GVPRect's edges the first one
    // outside, hence the + 1: a left of 20 and a width of 80 end at 100.
    t.NbcSetLogicRect(GVPRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1));
    t.SetBkColor(GVPColor(0xFFFFFF));
    t.SetPatternColor(GVPColor(0xFFFFFF));
    t.SetLineColor(GVPColor(0x0000FF));
    t.SetFontColor(GVPColor(0xFF0000));
    t.PutPropColorValue(GV_PIPE_COLOR, GVPColor(0x00FFFF));
    const QImage image = paintShape(t, 260, 320);
    int blue = 0, cyan = 0, red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = at(image, x, y);
            if (c == kWhite)
                continue;
            // Backdrop and pattern are white, so each pixel that is not white belongs to the
            // drawing and must lie in the rectangle.
            QVERIFY2(rect.contains(x, y), qPrintable(QStringLiteral("drawn at %1,%2").arg(x).arg(y)));
            blue += c == kBlue;
            cyan += c == kCyan;
            // Scaled numbers are smoothed: reddish, seldom pure red.
            red += qRed(c) > 150 && qGreen(c) < 120 && qBlue(c) < 120;
        }
    }
    // Column, tube and scale must all be present; otherwise a blank picture would meet the bounds
    // check above.
    QVERIFY2(blue > 100 && cyan > 50 && red > 10, qPrintable(QStringLiteral("%1 %2 %3").arg(blue).arg(cyan).arg(red)));
    // The bulb stands at the foot, in the middle of the drawing's width.
    const double fit = std::min({1.0, rect.width() / 120.0, rect.height() / 120.0});
    // The layout needs 120 by 120 and shrinks by fit below that. At 80 x 280 fit is 2/3, so the
    // bulb is looked for at x 20 + 53 = 73 and y 10 + 252 = 262. The height is divided by fit
    // first because the 41 above the foot is a length in the unscaled layout.
    const QPoint bulb(rect.left() + int(80 * fit), rect.top() + int((rect.height() / fit - 41) * fit));
    QCOMPARE(at(image, bulb.x(), bulb.y()), kBlue);
}

void tst_HmiProgressShapes::thermometerWithoutRange()
{
    CHMIThermometerShape t;
    t.NbcSetLogicRect(GVPRect(0, 0, 120, 280));
    t.SetLineColor(GVPColor(0x0000FF));
    t.SetFontColor(GVPColor(0xFF0000));
    t.PutPropColorValue(GV_PIPE_COLOR, GVPColor(0x00FFFF));
    t.SetMinValue(5);
    t.SetMaxValue(5);
    const QImage image = paintShape(t, 120, 300);
    QCOMPARE(inkOf(image, image.rect(), kBlue).size(), 0);
    // An empty range leaves no place for a tick or a level, so scale and column both vanish and
    // the bare tube remains.
    QCOMPARE(inkOf(image, image.rect(), kRed).size(), 0);
    QCOMPARE(at(image, 80, 150), kCyan);
}

void tst_HmiProgressShapes::waterLevelAndText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("dryAbove");
    QTest::addColumn<int>("wetBelow");
    QTest::addColumn<QString>("text");
    // At 20 the level is 200 - 40 = 160. The rows between 154 and 166 are left unjudged, as the
    // waves rise and fall there.
    QTest::newRow("new: 20") << 20.0 << 154 << 166 << "20%";
    QTest::newRow("33.9 truncates") << 33.9 << 126 << 138 << "33%";
    // The last judged row is 180, so a wetBelow of 181 asks for no water at all; in the next row a
    // dryAbove of -1 asks for water everywhere.
    QTest::newRow("minimum: dry") << 0.0 << 180 << 181 << "0%";
    QTest::newRow("maximum: full") << 100.0 << -1 << 1 << "100%";
}

void tst_HmiProgressShapes::waterLevelAndText()
{
    QFETCH(double, value);
    QFETCH(int, dryAbove);
    QFETCH(int, wetBelow);
    QFETCH(QString, text);
    CHMIWaterProgressShape w;
    w.NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    w.SetPatternColor(GVPColor(0x808080));
    w.SetBkColor(GVPColor(0x0000FF));
    w.SetFontColor(GVPColor(0x000000));
    if (value != 20.0)
        w.SetCurrentValue(value);
    const QImage image = paintShape(w, 200, 200);
    const QRgb tank = qRgb(128, 128, 128);
    // Down x = 20, clear of the text: tank above the waves, water below.
    // Rows 30 to 180 lie inside the disc at x = 50.
    for (int y = 30; y <= 180; ++y) {
        if (y <= dryAbove)
            QVERIFY2(at(image, 20 + 30, y) == tank, qPrintable(QStringLiteral("dry at %1").arg(y)));
        else if (y >= wetBelow)
            QVERIFY2(at(image, 20 + 30, y) != tank, qPrintable(QStringLiteral("wet at %1").arg(y)));
    }
    QFont font = w.GetDrawFont();
    // The water's text is ten points larger than the draw font, so the reference must be too. The
    // ink is compared over the whole image, so stray black pixels also fail.
    font.setPointSize(w.GetPointSize() + 10);
    QCOMPARE(inkOf(image, QRect(0, 0, 200, 200)), textInk(text, font, QRect(0, 0, 200, 200), 200, 200));
}

void tst_HmiProgressShapes::waterPhaseWraps_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("wrapAfter");
    // The wrap point depends on the shape's size: 100 more in width moves it by 25.
    QTest::newRow("200 x 200") << 200 << 100.0;
    QTest::newRow("300 x 200") << 300 << 125.0;
}

void tst_HmiProgressShapes::waterPhaseWraps()
{
    QFETCH(int, width);
    QFETCH(double, wrapAfter);
    CHMIWaterProgressShape w;
    w.NbcSetLogicRect(GVPRect(0, 0, width, 200));
    w.DoPreProp();
    double last = 0.0;
    bool wrapped = false;
    for (int i = 0; i < 400 && !wrapped; ++i) {
        paintShape(w, 20, 20);
        if (w.offset == 0.0) {
            // At the wrap, the last phase must still be within the limit and one more step of 0.6
            // beyond it. For 100 that is 99.6, since 100.2 would be too far; the limit 125 is
            // reached from 124.8. A wrap that comes early or late fails.
            QVERIFY(last <= wrapAfter && last + 0.6 > wrapAfter);
            wrapped = true;
        } else {
            // Repeated addition of 0.6 gathers small rounding errors, so the phases are compared
            // with a tolerance.
            QVERIFY(qAbs(w.offset - (last + 0.6)) < 1e-9);
            last = w.offset;
        }
    }
    QVERIFY(wrapped);
}

void tst_HmiProgressShapes::colourBarCoversItsShare_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("value");
    QTest::newRow("50 of 0..100") << 0.0 << 50.0;
    // Both rows are half of their range, (75 - 50) / (100 - 50) = 0.5, so the test can expect half
    // a track and "50%" each time. If the minimum were ignored, the second row would fill three
    // quarters.
    QTest::newRow("75 of 50..100") << 50.0 << 75.0;
}

void tst_HmiProgressShapes::colourBarCoversItsShare()
{
    QFETCH(double, minimum);
    QFETCH(double, value);
    CHMIColorProgressShape bar;
    bar.NbcSetLogicRect(GVPRect(0, 0, 200, 80));
    bar.SetBkColor(GVPColor(0xFF0000));
    bar.SetPatternColor(GVPColor(0x00FF00));
    bar.SetFontColor(GVPColor(0x000000));
    bar.SetMinValue(minimum);
    bar.SetCurrentValue(value);
    const QImage image = paintShape(bar, 200, 80);
    // Along the middle row: the bar from x 5, then the track, a gap of 5, the box.
    int barEnd = 5;
    while (at(image, barEnd, 40) == kGreen)
        ++barEnd;
    int trackEnd = barEnd;
    while (at(image, trackEnd, 40) == kRed)
        ++trackEnd;
    QVERIFY(barEnd > 5);
    // Twice the bar must equal the track; one pixel of slack allows for a track of odd length.
    QVERIFY(qAbs((barEnd - 5) * 2 - (trackEnd - 5)) <= 1);
    QCOMPARE(at(image, trackEnd + 2, 40), kWhite);
    QCOMPARE(at(image, trackEnd + 6, 10), kRed);
    QCOMPARE(at(image, 194, 10), kRed);
    QCOMPARE(at(image, 196, 10), kWhite);
    QCOMPARE(at(image, 100, 3), kWhite);
    QCOMPARE(at(image, 100, 76), kWhite);
    // The box is as wide as the maximum's text plus 10, with 50 % in it.
    bar.DoPreProp();
    QFont font = bar.GetDrawFont();
    font.setPointSize(bar.GetPointSize() - 2);
    const int b = QFontMetrics(font).horizontalAdvance(QStringLiteral("100%")) + 10;
    // The track ends where the box's width b, its margin of 5 and the gap of 5 are taken from 200.
    // Since b comes from "100%" and not from the text shown, the track keeps its length when the
    // value changes.
    QCOMPARE(trackEnd, 190 - b);
    QCOMPARE(inkOf(image, QRect(195 - b, 5, b, 70)), textInk(QStringLiteral("50%"), font, QRect(195 - b, 5, b, 70), 200, 80));
}

void tst_HmiProgressShapes::tipPositionAndText_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("barEnd");
    QTest::addColumn<QString>("text");
    // The box is 60 wide and travels over 300 - 60 = 240: a quarter of the range gives left = 60.
    // The bar below ends under the middle of the box, at left + 30 = 90.
    QTest::newRow("25 of 0..100") << 0.0 << 100.0 << 25.0 << true << 60 << 90 << "25%";
    QTest::newRow("minimum counts: middle of its travel") << 50.0 << 150.0 << 100.0 << true << 120 << 150 << "50%";
    QTest::newRow("at the maximum: right end") << 50.0 << 150.0 << 150.0 << true << 240 << 270 << "100%";
    QTest::newRow("50..100 stays inside") << 50.0 << 100.0 << 100.0 << true << 240 << 270 << "100%";
    QTest::newRow("0 at the left end") << 0.0 << 100.0 << 0.0 << true << 0 << 30 << "0%";
    // With the percent sign off, only the text changes: the place still follows the share, 0.426 *
    // 240 = 102 after truncation, while the text rounds 42.6 to 43.
    QTest::newRow("plain value rounds") << 0.0 << 100.0 << 42.6 << false << 102 << 132 << "43";
    QTest::newRow("37.6 rounds") << 0.0 << 100.0 << 37.6 << true << 90 << 120 << "38%";
}

void tst_HmiProgressShapes::tipPositionAndText()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, value);
    QFETCH(bool, percent);
    QFETCH(int, left);
    QFETCH(int, barEnd);
    QFETCH(QString, text);
    CHMIProgressTipShape tip;
    tip.NbcSetLogicRect(GVPRect(0, 0, 300, 60));
    tip.SetBkColor(GVPColor(0xFF0000));
    tip.SetPatternColor(GVPColor(0x00FF00));
    tip.SetFontColor(GVPColor(0x0000FF));
    tip.SetMinValue(minimum);
    tip.SetMaxValue(maximum);
    tip.SetCurrentValue(value);
    tip.showPercent = percent;
    const QImage image = paintShape(tip, 320, 70);
    // The box: 60 wide, 28 high (60 / 2.1), from `left` at the top.
    int first = -1;
    for (int x = 0; x < 320 && first < 0; ++x)
        if (at(image, x, 10) == kGreen)
            first = x;
    QCOMPARE(first, left);
    QCOMPARE(at(image, left + 59, 14), kGreen);
    QCOMPARE(at(image, left + 60, 14), kWhite);
    QCOMPARE(at(image, left + 30, 27), kGreen);
    QCOMPARE(at(image, left + 29, 30), kGreen); // the pointer
    // The value bar in the lower third, from 30 to 30 + its length.
    QCOMPARE(at(image, barEnd - 1, 50), value == minimum ? kWhite : kBlue);
    // At the right end the track stops together with the bar at 270, so there is no empty part to
    // look at.
    if (barEnd < 270)
        QCOMPARE(at(image, barEnd + 1, 50), kRed);
    const QRect box(left, 0, 60, 28);
    // The tip writes in the painter's own font.
    QCOMPARE(inkOf(image, box, kBlue), textInk(text, QFont(), box, 320, 70));
}

void tst_HmiProgressShapes::tipTransparencyOnlyOnTrack()
{
    CHMIProgressTipShape tip;
    tip.NbcSetLogicRect(GVPRect(0, 0, 300, 60));
    tip.SetBkColor(GVPColor(0xFF0000));
    tip.SetPatternColor(GVPColor(0x00FF00));
    tip.SetFontColor(GVPColor(0x0000FF));
    tip.SetTransparentValue(128);
    tip.SetCurrentValue(50);
    const QImage image = paintShape(tip, 320, 70);
    // An opacity of 128 out of 255 lets 255 - 128 = 127 of the white canvas through in green and
    // blue. The bar and the box keep their full colours.
    QCOMPARE(at(image, 250, 50), qRgb(255, 127, 127));
    QCOMPARE(at(image, 50, 50), kBlue);
    QCOMPARE(at(image, 125, 5), kGreen);
}

void tst_HmiProgressShapes::tipWithoutRange()
{
    CHMIProgressTipShape tip;
    tip.NbcSetLogicRect(GVPRect(0, 0, 300, 60));
    tip.SetBkColor(GVPColor(0xFF0000));
    tip.SetPatternColor(GVPColor(0x00FF00));
    tip.SetMinValue(100);
    const QImage image = paintShape(tip, 320, 70);
    // Raising the minimum to 100 leaves the new tip without a range: the box, which has no place
    // to stand, is gone, but the track is still drawn.
    QCOMPARE(inkOf(image, image.rect(), kGreen).size(), 0);
    QCOMPARE(at(image, 150, 50), kRed);
}

void tst_HmiProgressShapes::shapesScaleWithThePage_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("thermometer column") << "thermometer" << QPoint(80, 230) << kBlue;
    QTest::newRow("thermometer tube") << "thermometer" << QPoint(80, 100) << kCyan;
    // Water blends over the tank: its colour is read from the 1:1 image.
    QTest::newRow("water") << "water" << QPoint(100, 180) << QRgb(0);
    QTest::newRow("water tank") << "water" << QPoint(100, 30) << qRgb(128, 128, 128);
    QTest::newRow("colour bar") << "colour" << QPoint(12, 40) << kGreen;
    QTest::newRow("tip box") << "tip" << QPoint(64, 8) << kGreen;
    QTest::newRow("tip track") << "tip" << QPoint(180, 50) << kRed;
}

void tst_HmiProgressShapes::shapesScaleWithThePage()
{
    QFETCH(QString, shape);
    QFETCH(QPoint, point);
    QFETCH(QRgb, colour);
    CHMIThermometerShape thermometer;
    thermometer.SetLineColor(GVPColor(0x0000FF));
    thermometer.PutPropColorValue(GV_PIPE_COLOR, GVPColor(0x00FFFF));
    CHMIWaterProgressShape water;
    water.SetPatternColor(GVPColor(0x808080));
    water.SetBkColor(GVPColor(0x0000FF));
    water.SetCurrentValue(50);
    CHMIColorProgressShape colourBar;
    colourBar.SetBkColor(GVPColor(0xFF0000));
    colourBar.SetPatternColor(GVPColor(0x00FF00));
    colourBar.SetCurrentValue(50);
    CHMIProgressTipShape tip;
    tip.SetBkColor(GVPColor(0xFF0000));
    tip.SetPatternColor(GVPColor(0x00FF00));
    tip.SetCurrentValue(25);
    CGVDrawShape* s = &thermometer;
    GVPRect rect(0, 0, 120, 280);
    if (shape == "water") {
        s = &water;
        rect = GVPRect(0, 0, 200, 200);
    } else if (shape == "colour") {
        s = &colourBar;
        rect = GVPRect(0, 0, 200, 80);
    } else if (shape == "tip") {
        s = &tip;
        rect = GVPRect(0, 0, 300, 60);
    }
    s->NbcSetLogicRect(rect);
    const QImage full = paintShape(*s, 320, 300);
    const QImage half = paintShape(*s, 160, 150, 0.5);
    const QImage twice = paintShape(*s, 640, 600, 2.0);
    // A colour of 0 marks the water row; the other rows use qRgb, whose alpha is never 0. The
    // blended colour is taken from the full-size image and must differ from tank and canvas, or
    // the row would pass without water. The point lies 80 below the level, clear of the waves,
    // which move on with each paint.
    if (colour == 0) {
        colour = at(full, point.x(), point.y());
        QVERIFY(colour != qRgb(128, 128, 128) && colour != kWhite);
    }
    QCOMPARE(at(full, point.x(), point.y()), colour);
    // The table's coordinates are all even, so halving them loses nothing.
    QCOMPARE(at(half, point.x() / 2, point.y() / 2), colour);
    QCOMPARE(at(twice, point.x() * 2, point.y() * 2), colour);
}

void tst_HmiProgressShapes::numberTextsAsPythonFormats_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    // Python's expression over v, lo and hi gives the text the shape must show.
    QTest::addColumn<QString>("python");
    QTest::newRow("ring percent") << "ring" << 0.0 << 100.0 << 20.0 << 0 << "'%.0f%%' % ((v - lo) * 100 / (hi - lo))";
    // 83.33333 - 50 is a third of the range, shown as "33.33%" with two digits.
    QTest::newRow("ring percent of 50..150") << "ring" << 50.0 << 150.0 << 83.33333 << 2
                                             << "'%.2f%%' % ((v - lo) * 100 / (hi - lo))";
    QTest::newRow("ring plain value") << "ringvalue" << 0.0 << 100.0 << 12.3456 << 1 << "'%.1f' % v";
    QTest::newRow("thermometer 37.5") << "thermometer" << 0.0 << 100.0 << 37.5 << 0 << "'%g' % v";
    QTest::newRow("thermometer 20") << "thermometer" << 0.0 << 100.0 << 20.0 << 0 << "'%g' % v";
    // The '%g' format keeps six significant digits and changes to an exponent for large numbers:
    // 1234567 becomes 1.23457e+06.
    QTest::newRow("thermometer large") << "thermometer" << 0.0 << 1e7 << 1234567.0 << 0 << "'%g' % v";
    QTest::newRow("thermometer small") << "thermometer" << 0.0 << 1.0 << 0.000123456 << 0 << "'%g' % v";
    QTest::newRow("water truncates") << "water" << 0.0 << 100.0 << 33.9 << 0
                                     << "'%.0f%%' % ((int(v) - int(lo)) / (int(hi) - int(lo)) * 100)";
    // Value and limits are truncated before the division, and the result is rounded: 21.7 of
    // 10..40 gives (21 - 10) / 30 = 36.67 %, shown as "37%".
    QTest::newRow("water of 10..40") << "water" << 10.0 << 40.0 << 21.7 << 0
                                     << "'%.0f%%' % ((int(v) - int(lo)) / (int(hi) - int(lo)) * 100)";
    QTest::newRow("colour bar decimals") << "colour" << 0.0 << 300.0 << 100.0 << 1
                                         << "'%.1f%%' % ((v - lo) * 100 / (hi - lo))";
    QTest::newRow("tip percent") << "tip" << 0.0 << 100.0 << 37.6 << 0 << "'%.0f%%' % (100 * (v - lo) / (hi - lo))";
    QTest::newRow("tip plain") << "tipvalue" << 0.0 << 100.0 << 42.6 << 0 << "'%.0f' % v";
}

void tst_HmiProgressShapes::numberTextsAsPythonFormats()
{
    QFETCH(QString, shape);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(QString, python);
    CHMIProgressRingShape ring;
    CHMIThermometerShape thermometer;
    CHMIWaterProgressShape water;
    CHMIColorProgressShape colour;
    CHMIProgressTipShape tip;
    // The names "ring" and "ringvalue" match no branch and keep this default; "tip" and "tipvalue"
    // share one branch. The suffix only turns the percent sign off further down.
    CGVDrawShape* s = &ring;
    if (shape == "thermometer")
        s = &thermometer;
    else if (shape == "water")
        s = &water;
    else if (shape == "colour")
        s = &colour;
    else if (shape.startsWith("tip"))
        s = &tip;
    s->NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    s->SetMinValue(minimum);
    s->SetMaxValue(maximum);
    s->SetCurrentValue(value);
    ring.precision = digits;
    ring.showPercent = shape != "ringvalue";
    colour.decimal = digits;
    tip.showPercent = shape != "tipvalue";
    // The water and colour texts come from the values of the last paint.
    paintShape(*s, 10, 10);
    QString text;
    if (s == &ring)
        text = ring.valueText();
    else if (s == &thermometer)
        text = thermometer.valueText();
    else if (s == &water)
        text = water.valueText();
    else if (s == &colour)
        text = colour.valueText();
    else
        text = tip.tipText();

    QProcess py;
    // 17 significant digits carry a double over without loss, so Python works with the same
    // numbers. The four arguments go in together, which leaves the % signs inside the expression
    // untouched.
    const QString program = QStringLiteral("v, lo, hi = %1, %2, %3\nprint(%4)")
                                .arg(QString::number(value, 'g', 17), QString::number(minimum, 'g', 17),
                                     QString::number(maximum, 'g', 17), python);
    py.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), program });
    // Fails as well when the interpreter cannot be started, so the test needs Python at this path.
    QVERIFY(py.waitForFinished(10000));
    QCOMPARE(text, QString::fromUtf8(py.readAllStandardOutput()).trimmed());
}

void tst_HmiProgressShapes::valueRoadRepaintsWidgets()
{
    auto* window = new MainWindow;
    Fixture::addTag(window->Project(), QStringLiteral("level"), Fixture::Double, 0);
    window->InitParser();
    auto* page = new GraphPage;
    // Large enough to show all five shapes, which reach to x 680 and y 400.
    page->resize(700, 400);
    CGVPage* sheet = page->GetCurrentModel()->GetPage(0);

    auto* ring = new CHMIProgressRingShape;
    ring->NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    colourRing(*ring);
    auto* bar = new CHMIColorProgressShape;
    bar->NbcSetLogicRect(GVPRect(220, 0, 420, 80));
    bar->SetBkColor(GVPColor(0xFF0000));
    bar->SetPatternColor(GVPColor(0x00FF00));
    auto* tip = new CHMIProgressTipShape;
    tip->NbcSetLogicRect(GVPRect(220, 100, 520, 160));
    tip->SetPatternColor(GVPColor(0x00FF00));
    auto* thermo = new CHMIThermometerShape;
    thermo->NbcSetLogicRect(GVPRect(560, 0, 680, 280));
    thermo->SetLineColor(GVPColor(0x0000FF));
    auto* water = new CHMIWaterProgressShape;
    water->NbcSetLogicRect(GVPRect(0, 200, 200, 400));
    water->SetPatternColor(GVPColor(0x808080));
    for (CGVDrawShape* s : std::initializer_list<CGVDrawShape*>{ ring, bar, tip, thermo, water }) {
        // All five shapes name the same tag, so one change of its value must reach each of them.
        s->PutPropStringValue(P_ID_VALUE_CONDITION, QStringLiteral("level"));
        sheet->InsertObject(s);
    }
    page->SwitchPage(0);
    auto grab = [&] { return page->grab().toImage().convertToFormat(QImage::Format_RGB32); };

    CGVParamObj* level = window->Project()->FindParamByName(QStringLiteral("level"));
    // The value is set on the tag and not on the shapes; UpdateParamData carries it to them, and
    // the grab then paints the page.
    level->m_dCurrentValue = 10;
    page->UpdateParamData(sheet);
    QImage image = grab();
    // Three o'clock on the ring. At 10 the sector runs from 90 to 54 degrees and misses it; at 80
    // it sweeps 288 degrees and covers it.
    const QPoint ringLow = polar(99, 99, 70, 0);
    QCOMPARE(at(image, ringLow.x(), ringLow.y()), kRed);
    QCOMPARE(at(image, 220 + 60, 40), kRed);
    // The tip's box starts at 220 + 0.1 * 240 = 244 for the value 10 and at 220 + 0.8 * 240 = 412
    // for 80, so the second grab must find it gone from here.
    QCOMPARE(at(image, 244 + 4, 104), kGreen);
    QCOMPARE(at(image, 640, 150), kWhite);
    QVERIFY(at(image, 30, 200 + 150) == qRgb(128, 128, 128));

    level->m_dCurrentValue = 80;
    page->UpdateParamData(sheet);
    image = grab();
    QCOMPARE(at(image, ringLow.x(), ringLow.y()), kGreen);
    QCOMPARE(at(image, 220 + 60, 40), kGreen);
    QCOMPARE(at(image, 244 + 4, 104), kWhite);
    QCOMPARE(at(image, 412 + 4, 104), kGreen);
    // The thermometer's column starts at y 177 for 10 and at y 51 for 80, so y 150 lies above it
    // first and inside it now. In the tank the level rises from 180 to 40 below the top, past the
    // point at 150.
    QCOMPARE(at(image, 640, 150), kBlue);
    QVERIFY(at(image, 30, 200 + 150) != qRgb(128, 128, 128));

    // The page has no parent to delete it, and it goes before the window, whose project holds the
    // tag that its shapes name.
    delete page;
    delete window;
}

QTEST_MAIN(tst_HmiProgressShapes)
#include "tst_hmiprogressshapes.moc"
