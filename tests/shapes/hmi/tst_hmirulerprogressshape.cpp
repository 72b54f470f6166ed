/*
 * Paints the ruler progress bar into images and compares pixels, in two groups. The first group
 * fixes the drawing itself: fill edge, ticks, labels and corners, on a bar of known size and
 * colours. The second group turns GVHmiFace off to get a reference drawn whole, then turns it on
 * and demands the same image from the paint that makes the kept pixels and from the one that
 * reuses them. That switch is shared by all tests, so cleanup() turns it on again after each test
 * function or data row.
 */
#include "kernel/items/gvpropids.h"
#include "shapes/hmi/gvhmiface.h"
#include "shapes/hmi/hmirulerprogressshape.h"
#include "tests/shapes/hmi/hmigaugetesthelpers.h"
#include "tests/shapes/hmi/hmipixels.h"
#include "tests/shapes/hmi/hmishapewindow.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace GaugeTest;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);

// A 180 x 60 bar: box red, progress green, lines blue, labels black.
void makeBar(CHMIRulerProgressShape& bar, int style)
{
    // With the default range of 0 to 100, a width of 180 gives 1.8 pixels per unit of value; the
    // pixel positions in the drawing tests rest on this.
    bar.NbcSetLogicRect(GVPRect(0, 0, 180, 60));
    bar.SetShadowColor(GVPColor(0xFF0000));
    bar.SetBkColor(GVPColor(0x00FF00));
    bar.SetLineColor(GVPColor(0x0000FF));
    bar.SetLineWidth(1);
    bar.SetFontColor(GVPColor(0x000000));
    // A negative style sets nothing, which leaves the bar at its default style 0.
    if (style >= 0)
        bar.PutPropIntValue(P_ID_CHECKBOX_STYLE, style);
}

// The label band: the rows between the ticks and the far edge.
QRect labelBand(bool top)
{
    // Rows 16 to 57 for a ruler at the top, 1 to 42 for one at the bottom: past the longest tick
    // of 15 and inside the frame. Columns 1 to 178 leave out the blue frame at both sides.
    return top ? QRect(1, 16, 178, 42) : QRect(1, 1, 178, 42);
}

// What the band holds besides the box and progress fills: the labels.
QSet<QPair<int, int>> labelInk(const QImage& image, bool top)
{
    // Only positions are collected, so two label drawings compare equal even if their text colours
    // differ. Blended glyph edges count as ink too, since anything but pure red or green does.
    QSet<QPair<int, int>> ink;
    const QRect band = labelBand(top);
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (at(image, x, y) != kRed && at(image, x, y) != kGreen)
                ink.insert({ x, y });
    return ink;
}

// The labels as the device painter draws them in the line colour (the
// ruler's pen) over the same fills, at the ruler's baseline rule.
QImage expectedLabels(const QFont& font, const QList<int>& values, bool top, int filled)
{
    QImage image = Canvas(180, 60);
    image.fill(kRed);
    CDC p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Repeats the bar's fill under the text: value 20 fills 20 x 1.8 = 36 columns. A glyph edge
    // blends with what lies beneath it, so the ground has to match the bar's.
    p.fillRect(QRect(0, 0, filled, 60), QColor(kGreen));
    p.setFont(font);
    p.setPen(QColor(kBlue));
    const QFontMetrics metrics(font);
    for (int v : values) {
        const QString text = QString::number(v);
        const double x = v * 1.8;
        const double w = metrics.horizontalAdvance(text);
        const double h = metrics.height();
        // Each label is centred on its tick: 20 sits at x = 36, less half the text width. For a
        // text height of 16, the baseline is 16 + 15 = 31 under a top ruler and 59 - 8 - 15 = 36
        // over a bottom one.
        p.drawText(QPointF(x - 0.5 * w, top ? h + 15 : 59 - 0.5 * h - 15), text);
    }
    p.end();
    return image;
}

// A page of `format` with the bar at its place, the page moved by offset,
// over what `ground` paints first (a plain blue by default), under `clip`
// (device pixels) when one is given.
struct Page
{
    QSize size = QSize(480, 360);
    QImage::Format format = QImage::Format_RGB32;
    QPointF offset;
    // Runs before the clip and the offset are set, so it paints in page pixels and covers the page
    // whatever the bar's place.
    std::function<void(QPainter&)> ground;
    QRect clip;

    QImage paint(CGVDrawShape& shape) const
    {
        shape.DoPreProp();
        QImage image(size, format);
        image.fill(QColor(40, 120, 200));
        CDC dc(&image);
        dc.setRenderHint(QPainter::Antialiasing, false);
        if (ground)
            ground(dc);
        // A null rectangle means no clip. It is set before the translation, because afterwards the
        // rectangle would move along with the offset.
        if (!clip.isNull())
            dc.setClipRect(clip);
        dc.translate(offset);
        PaintOnPage(dc, shape);
        dc.end();
        return image;
    }

    // Drawn whole, as without anything kept.
    QImage drawn(CGVDrawShape& shape) const
    {
        // Afterwards the switch is turned on, not put back to its former state, so a paint that
        // follows this call works with kept pixels.
        GVHmiFace::SetEnabled(false);
        const QImage image = paint(shape);
        GVHmiFace::SetEnabled(true);
        return image;
    }
};

// Drawn whole, then twice with what the bar keeps (made, then used): the
// same pixels each time.
void checkKept(CHMIRulerProgressShape& bar, const Page& page, const QString& where)
{
    // The reference comes first, with keeping off, so the next paint is the first that can meet
    // pixels kept before the caller's last change. A failing QVERIFY2 leaves only this function,
    // which is why callers with loops ask currentTestFailed() themselves.
    const QImage drawn = page.drawn(bar);
    const QImage first = page.paint(bar);
    QVERIFY2(first == drawn, qPrintable(where + QStringLiteral(": first paint") + HmiPixels::firstDifference(drawn, first)));
    const QImage again = page.paint(bar);
    QVERIFY2(again == drawn, qPrintable(where + QStringLiteral(": kept paint") + HmiPixels::firstDifference(drawn, again)));
}

void placeBar(CHMIRulerProgressShape& bar, const QSize& size, int style)
{
    // Starts at (23, 31) rather than at the origin, so that mixing up shape and page coordinates
    // shows in the pixels.
    bar.NbcSetLogicRect(GVPRect(23, 31, 23 + size.width(), 31 + size.height()));
    bar.SetCheckStyle(style);
}

} // namespace

// Lets QFETCH and addColumn carry the format. The macro specializes a Qt template and so has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QImage::Format)

// The ruler progress bar painted into images and judged by its pixels.
class tst_HmiRulerProgressShape : public QObject
{
    Q_OBJECT

private slots:
    void newBar();
    void fillEdgeFollowsValue_data();
    void fillEdgeFollowsValue();
    void topRulerTicksAndLabels();
    void bottomRuler();
    void ticksOfARange_data();
    void ticksOfARange();
    void styleCorners_data();
    void styleCorners();
    void openRangeDrawsBoxAndOneTick();
    void cleanup() { GVHmiFace::SetEnabled(true); }
    void keptLooksAsDrawn_data();
    void keptLooksAsDrawn();
    void keptOverAChangingPage();
    void changesAreDrawnAtOnce_data();
    void changesAreDrawnAtOnce();
    void keptUnderAClip();
    void keptInAWindow();
};

void tst_HmiRulerProgressShape::newBar()
{
    CHMIRulerProgressShape bar;
    QCOMPARE(bar.GetCheckStyle(), 0);
    QCOMPARE(bar.GetCurrentValue(), 20.0);
    QCOMPARE(bar.m_szPreferred, GVPSize(180, 60));
    QCOMPARE(int(bar.GetObjIdentifier()), 128);
}

void tst_HmiRulerProgressShape::fillEdgeFollowsValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("lastFilled");
    // 20 x 1.8 = 36 filled columns, numbered 0 to 35; -1 in the next row stands for no filled
    // column.
    QTest::newRow("new bar: 36 of 180") << 20.0 << 35;
    QTest::newRow("minimum: nothing") << 0.0 << -1;
    QTest::newRow("maximum: all") << 100.0 << 179;
    // 33.33 x 1.8 = 59.994 is cut to 59 columns, so the last filled one is 58; rounding would make
    // it 59.
    QTest::newRow("truncates 33.33 x 1.8") << 33.33 << 58;
}

void tst_HmiRulerProgressShape::fillEdgeFollowsValue()
{
    QFETCH(double, value);
    QFETCH(int, lastFilled);
    CHMIRulerProgressShape bar;
    // Style 2 has no ruler, so row 40 holds nothing but the box and its fill.
    makeBar(bar, 2);
    bar.SetCurrentValue(value);
    const QImage image = paint(bar, 180, 60);
    // Columns 0 and 179 belong to the blue frame and are skipped; for the maximum the last column
    // looked at is therefore 178.
    for (int x = 1; x < 179; ++x)
        QVERIFY2(at(image, x, 40) == (x <= lastFilled ? kGreen : kRed), qPrintable(QString::number(x)));
}

void tst_HmiRulerProgressShape::topRulerTicksAndLabels()
{
    CHMIRulerProgressShape bar;
    makeBar(bar, -1);
    const QImage image = paint(bar, 180, 60);
    // Ticks every 9 units: 6 long, 10 at the odd tens, 15 at multiples of 20.
    for (int x = 1; x < 179; ++x) {
        // Row 3 is crossed by every tick, row 8 only by those 10 or 15 long, and row 12 only by
        // those of 15. The spacings 9, 18 and 36 are 5, 10 and 20 units of value at 1.8 pixels
        // each.
        QVERIFY2((at(image, x, 3) == kBlue) == (x % 9 == 0), qPrintable(QString::number(x)));
        QVERIFY2((at(image, x, 8) == kBlue) == (x % 18 == 0), qPrintable(QString::number(x)));
        QVERIFY2((at(image, x, 12) == kBlue) == (x % 36 == 0), qPrintable(QString::number(x)));
    }
    QCOMPARE(at(image, 90, 0), kBlue);
    bar.DoPreProp();
    // The labels 0 and 100 are not in the list: the ends of the range carry none, and half of such
    // a label would show up as extra ink in the band.
    QCOMPARE(labelInk(image, true), labelInk(expectedLabels(bar.GetDrawFont(), { 20, 40, 60, 80 }, true, 36), true));
}

void tst_HmiRulerProgressShape::bottomRuler()
{
    CHMIRulerProgressShape bar;
    makeBar(bar, 1);
    const QImage image = paint(bar, 180, 60);
    for (int x = 1; x < 179; ++x) {
        // The same depths counted from the bottom row 59: row 56 is 3 in and meets every tick, row
        // 47 is 12 in and meets only the long ones.
        QVERIFY2((at(image, x, 56) == kBlue) == (x % 9 == 0), qPrintable(QString::number(x)));
        QVERIFY2((at(image, x, 47) == kBlue) == (x % 36 == 0), qPrintable(QString::number(x)));
        QVERIFY(at(image, x, 3) != kBlue);
    }
    bar.DoPreProp();
    QCOMPARE(labelInk(image, false), labelInk(expectedLabels(bar.GetDrawFont(), { 20, 40, 60, 80 }, false, 36), false));
}

void tst_HmiRulerProgressShape::ticksOfARange_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("ticks6");
    QTest::addColumn<int>("ticks10");
    QTest::addColumn<int>("ticks15");
    QTest::addColumn<bool>("labels");
    // Ticks go in steps of 5 from the minimum, not from a round number: 3, 8, 13 up to 103. None
    // is a multiple of 10, so all 21 are short and no label appears.
    QTest::newRow("3..103: all short, no label") << 3.0 << 103.0 << 21 << 0 << 0 << false;
    // The 21 ticks split into five multiples of 20 (-40 to 40), six odd tens (-50, -30, -10, 10,
    // 30, 50) and the ten values between.
    QTest::newRow("-50..50") << -50.0 << 50.0 << 10 << 6 << 5 << true;
    QTest::newRow("0..100") << 0.0 << 100.0 << 10 << 5 << 6 << true;
}

void tst_HmiRulerProgressShape::ticksOfARange()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, ticks6);
    QFETCH(int, ticks10);
    QFETCH(int, ticks15);
    QFETCH(bool, labels);
    CHMIRulerProgressShape bar;
    makeBar(bar, 0);
    bar.SetMinValue(minimum);
    bar.SetMaxValue(maximum);
    // At the minimum nothing is filled, so ticks and labels lie on the plain red box.
    bar.SetCurrentValue(minimum);
    const QImage image = paint(bar, 181, 60);
    // Count tick columns by the length reached (x 0 and 180 are the box edges too).
    int n6 = 0, n10 = 0, n15 = 0;
    // The 19 ticks inside the box, at x = 9 to 171. The two at the ends are added below from their
    // values, because the blue frame hides their length.
    for (int k = 1; k < 20; ++k) {
        const int x = 9 * k;
        QCOMPARE(at(image, x, 3), kBlue);
        // The longest comes first, as a tick of 15 also covers row 8 and would otherwise count as
        // one of 10.
        if (at(image, x, 12) == kBlue)
            ++n15;
        else if (at(image, x, 8) == kBlue)
            ++n10;
        else
            ++n6;
    }
    // Add the two end ticks as their values say.
    auto lengthOf = [](int v) { return v % 20 == 0 ? 15 : (v % 10 == 0 ? 10 : 6); };
    // The remainder keeps the sign of a negative value, but comparing it with 0 still works: -50 %
    // 20 is -10 and -50 % 10 is 0, which gives length 10.
    for (int v : { int(minimum), int(maximum) })
        (lengthOf(v) == 15 ? n15 : (lengthOf(v) == 10 ? n10 : n6))++;
    QCOMPARE(n6, ticks6);
    QCOMPARE(n10, ticks10);
    QCOMPARE(n15, ticks15);
    QCOMPARE(!labelInk(image, true).isEmpty(), labels);
}

void tst_HmiRulerProgressShape::styleCorners_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("rounded");
    QTest::addColumn<bool>("ruler");
    QTest::newRow("3 rounded, no ruler") << 3 << true << false;
    QTest::newRow("2 square, no ruler") << 2 << false << false;
    // A style without a look of its own draws like style 2: square and without a ruler.
    QTest::newRow("7 square, no ruler") << 7 << false << false;
    QTest::newRow("0 square, ruler") << 0 << false << true;
}

void tst_HmiRulerProgressShape::styleCorners()
{
    QFETCH(int, style);
    QFETCH(bool, rounded);
    QFETCH(bool, ruler);
    CHMIRulerProgressShape bar;
    makeBar(bar, style);
    // A full bar brings the fill into the corners, so a white corner shows that both the box and
    // the fill follow the rounding.
    bar.SetCurrentValue(100);
    const QImage image = paint(bar, 180, 60);
    // Radius 15: the corner pixel (2, 2) lies outside the rounded box.
    QCOMPARE(at(image, 2, 2) == kWhite, rounded);
    // From the arc's centre at (15, 15), the point (2, 2) is about 18.4 away, beyond the radius.
    // This is the same case at the opposite corner.
    QCOMPARE(at(image, 177, 57) == kWhite, rounded);
    QCOMPARE(at(image, 90, 30), kGreen);
    // x = 9 is the first tick inside the box.
    QCOMPARE(at(image, 9, 3) == kBlue, ruler);
}

void tst_HmiRulerProgressShape::openRangeDrawsBoxAndOneTick()
{
    CHMIRulerProgressShape bar;
    makeBar(bar, 0);
    bar.SetMinValue(50);
    bar.SetMaxValue(50);
    // Written to the field instead of through SetCurrentValue, so that 70 stands in the bar
    // whatever the setter does with a value outside the range.
    bar.m_dCurrentValue = 70;
    const QImage image = paint(bar, 180, 60);
    // With minimum and maximum equal there is no span to take a share of, so even a value above
    // both must fill nothing.
    QCOMPARE(CountColor(image, 0x00FF00), 0);
    QCOMPARE(at(image, 90, 30), kRed);
    for (int x = 1; x < 179; ++x)
        QVERIFY(at(image, x, 5) != kBlue);
    QVERIFY(labelInk(image, true).isEmpty());
}

void tst_HmiRulerProgressShape::keptLooksAsDrawn_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage::Format>("format");
    // Sizes where the labels lie in the box, and where they or the ticks
    // reach past it (over the page, where they blend).
    const QSize sizes[] = { QSize(56, 56), QSize(180, 60), QSize(137, 91), QSize(200, 30), QSize(31, 12) };
    for (int style : { 0, 1, 2, 3, 6 })
        for (const QSize& size : sizes)
            for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied })
                QTest::newRow(qPrintable(QStringLiteral("style %1, %2x%3, %4")
                                             .arg(style)
                                             .arg(size.width())
                                             .arg(size.height())
                                             .arg(format == QImage::Format_RGB32 ? "RGB32" : "ARGB32 premultiplied")))
                    << style << size << format;
}

// At values from below the range to far past it, at whole and fractional
// places, and at places the page's edges cut.
void tst_HmiRulerProgressShape::keptLooksAsDrawn()
{
    QFETCH(int, style);
    QFETCH(QSize, size);
    QFETCH(QImage::Format, format);
    CHMIRulerProgressShape bar;
    placeBar(bar, size, style);
    // Added to the bar's own place at (23, 31): -40 puts its left edge at -17, and 440 puts it at
    // 463 on a page 480 wide, so both are cut. The pair 2.5 and 0.25 places it between pixels.
    const QPointF offsets[] = { QPointF(0, 0), QPointF(17, -9), QPointF(301, 205), QPointF(2.5, 0.25),
                                QPointF(-40, -20), QPointF(440, 10) };
    // The order matters, since one bar goes through all values: the 64 after the NaN shows that no
    // trace of the unusable value is left in the kept pixels.
    const double values[] = { 0,   0.4,  20,  33.33, 55.5, 99.9, 100, 100.6, 130, 1e6, -5,
                              std::numeric_limits<double>::quiet_NaN(), 64 };
    Page page;
    page.format = format;
    for (const QPointF& offset : offsets) {
        page.offset = offset;
        for (double value : values) {
            bar.SetCurrentValue(value);
            checkKept(bar, page, QStringLiteral("offset %1,%2, value %3").arg(offset.x()).arg(offset.y()).arg(value));
            if (QTest::currentTestFailed())
                return;
        }
        // Past the range, the bar reaches past the box.
        for (double value : { 130.0, 1e6, -40.0 }) {
            bar.m_dCurrentValue = value;
            checkKept(bar, page,
                      QStringLiteral("offset %1,%2, value %3 set straight").arg(offset.x()).arg(offset.y()).arg(value));
            if (QTest::currentTestFailed())
                return;
        }
    }
}

// What lies under the bar changes from paint to paint: a gradient that
// moves, a disc under one end, a page of another colour.
void tst_HmiRulerProgressShape::keptOverAChangingPage()
{
    for (int style : { 0, 1, 2 }) {
        CHMIRulerProgressShape bar;
        placeBar(bar, QSize(200, 30), style);
        Page page;
        for (int step = 0; step < 6; ++step) {
            // step is captured by value because the function is stored in the page and run at each
            // paint. The three paints of one check therefore see the same ground, while the next
            // step brings another one under pixels kept from this one.
            page.ground = [step](QPainter& p) {
                QLinearGradient gradient(QPointF(step * 37, 0), QPointF(step * 37 + 120, 90));
                gradient.setColorAt(0, QColor(250, 20 * step, 0));
                gradient.setColorAt(1, QColor(0, 200, 40 * step));
                p.fillRect(QRect(0, 0, 480, 360), gradient);
                p.setBrush(QColor(255, 255, 0, 100 + 20 * step));
                // The disc's centre moves from x = 20 to 170 at y = 40, so it passes beneath the
                // bar, which covers x 23 to 223 and y 31 to 61.
                p.drawEllipse(QPoint(20 + 30 * step, 40), 25, 25);
            };
            bar.SetCurrentValue(10.0 + 17.0 * step);
            checkKept(bar, page, QStringLiteral("style %1, step %2").arg(style).arg(step));
            if (QTest::currentTestFailed())
                return;
        }
    }
}

using Change = std::function<void(CHMIRulerProgressShape&)>;
Q_DECLARE_METATYPE(Change)

void tst_HmiRulerProgressShape::changesAreDrawnAtOnce_data()
{
    QTest::addColumn<int>("style");
    for (int style : { 0, 1, 2 })
        QTest::newRow(qPrintable(QStringLiteral("style %1").arg(style))) << style;
}

// Every change of what the kept pixels show is drawn on the next paint,
// and what is kept again after it stands for the drawing.
void tst_HmiRulerProgressShape::changesAreDrawnAtOnce()
{
    QFETCH(int, style);
    CHMIRulerProgressShape bar;
    placeBar(bar, QSize(180, 60), style);
    bar.SetCurrentValue(40);
    Page page;
    QImage last = page.paint(bar);
    // Only styles 0 and 1 draw ticks and labels; for the others a change to those, or to the font,
    // need not alter the picture.
    const bool ruler = style == 0 || style == 1;
    struct Step
    {
        const char* what;
        Change change;
        // True demands that the picture differs from the one before the change, which proves that
        // the step tests something. False demands nothing of that kind.
        bool shows;
    };
    // The steps add up on one bar, each starting from what the earlier ones left. "decimals again"
    // and "opaque again" undo an earlier step, so moving an entry can change what the later ones
    // show.
    const Step steps[] = {
        { "value", [](CHMIRulerProgressShape& b) { b.SetCurrentValue(70); }, true },
        { "decimals", [](CHMIRulerProgressShape& b) { b.labelDecimals = 1; }, ruler },
        { "label interval", [](CHMIRulerProgressShape& b) { b.majorInterval = 40; }, ruler },
        { "tick step", [](CHMIRulerProgressShape& b) { b.tickStep = 10; }, ruler },
        { "decimals again", [](CHMIRulerProgressShape& b) { b.labelDecimals = 0; }, ruler },
        { "line colour", [](CHMIRulerProgressShape& b) { b.SetLineColor(GVPColor(0xC02020)); }, true },
        { "box colour", [](CHMIRulerProgressShape& b) { b.SetShadowColor(GVPColor(0x30C050)); }, true },
        { "bar colour", [](CHMIRulerProgressShape& b) { b.SetBkColor(GVPColor(0x2020F0)); }, true },
        { "line width", [](CHMIRulerProgressShape& b) { b.SetLineWidth(3); }, true },
        { "dashed line", [](CHMIRulerProgressShape& b) { b.SetPenStyle(2); }, true },
        { "point size", [](CHMIRulerProgressShape& b) { b.SetPointSize(14); }, ruler },
        { "italic", [](CHMIRulerProgressShape& b) { b.SetItalic(1); }, ruler },
        { "maximum", [](CHMIRulerProgressShape& b) { b.SetMaxValue(200); }, true },
        { "minimum", [](CHMIRulerProgressShape& b) { b.SetMinValue(-20); }, true },
        { "moved", [](CHMIRulerProgressShape& b) { b.NbcSetLogicRect(GVPRect(60, 80, 240, 140)); }, true },
        { "resized", [](CHMIRulerProgressShape& b) { b.NbcSetLogicRect(GVPRect(60, 80, 300, 125)); }, true },
        { "half transparent", [](CHMIRulerProgressShape& b) { b.SetTransparentValue(128); }, true },
        { "opaque again", [](CHMIRulerProgressShape& b) { b.SetTransparentValue(255); }, true },
        { "hatched bar", [](CHMIRulerProgressShape& b) { b.SetBrushType(3); }, true },
        { "solid bar", [](CHMIRulerProgressShape& b) { b.SetBrushType(1); }, true },
        // Assigned a copy of itself: looks the same.
        { "copied", [](CHMIRulerProgressShape& b) {
              // Goes through the assignment operator twice, out to a new bar and back, so anything
              // kept has to survive or be made again without a change in looks.
              CHMIRulerProgressShape other;
              other = b;
              b = other;
          },
          false },
    };
    for (const Step& step : steps) {
        step.change(bar);
        // Taken after the change and with keeping off. The paint that follows is the first with
        // keeping on since the change, so stale pixels would show there.
        const QImage drawn = page.drawn(bar);
        if (step.shows)
            QVERIFY2(drawn != last, step.what);
        const QImage first = page.paint(bar);
        QVERIFY2(first == drawn, qPrintable(QStringLiteral("%1: first paint").arg(step.what)
                                            + HmiPixels::firstDifference(drawn, first)));
        const QImage again = page.paint(bar);
        QVERIFY2(again == drawn, qPrintable(QStringLiteral("%1: kept paint").arg(step.what)
                                            + HmiPixels::firstDifference(drawn, again)));
        last = drawn;
    }
    // The page's edge, then a larger page: the part it cut is drawn.
    for (const QSize& size : { QSize(150, 100), QSize(480, 360), QSize(150, 100) }) {
        // By now the bar covers (60, 80) to (300, 125), so the 150 x 100 page cuts it at the right
        // and below. Pixels kept from that page lack the cut part and must not be taken as whole
        // on the 480 x 360 one.
        page.size = size;
        checkKept(bar, page, QStringLiteral("page %1x%2").arg(size.width()).arg(size.height()));
    }
}

// Under a clip holding the bar, then one cutting it, then none: each paint
// leaves what drawing it whole under that clip does.
void tst_HmiRulerProgressShape::keptUnderAClip()
{
    for (int style : { 0, 1, 2 }) {
        CHMIRulerProgressShape bar;
        placeBar(bar, QSize(180, 60), style);
        Page page;
        // The bar covers x 23 to 203 and y 31 to 91. The first two clips hold all of it, the third
        // leaves columns 70 to 129, the fourth rows 45 to 74, and the null rectangle means no
        // clip.
        for (const QRect& clip : { QRect(0, 0, 300, 200), QRect(10, 20, 300, 200), QRect(70, 0, 60, 200),
                                   QRect(0, 45, 300, 30), QRect() }) {
            page.clip = clip;
            for (double value : { 15.0, 50.0, 120.0 }) {
                bar.SetCurrentValue(value);
                checkKept(bar, page, QStringLiteral("style %1, clip %2,%3 %4x%5, value %6")
                                         .arg(style)
                                         .arg(clip.x())
                                         .arg(clip.y())
                                         .arg(clip.width())
                                         .arg(clip.height())
                                         .arg(value));
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }
}

// A runtime window paints the bar into its backing store's image.
void tst_HmiRulerProgressShape::keptInAWindow()
{
    for (int style : { 0, 1 }) {
        CHMIRulerProgressShape bar;
        placeBar(bar, QSize(180, 60), style);
        // Declared after the bar and so destroyed before it, which keeps the window from outliving
        // the shape it was given. At 260 x 140 it shows the whole bar.
        ShapeWindow window(bar);
        window.resize(260, 140);
        for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
            // 64.5 comes twice: the second time the value has not changed since the last kept
            // paint, and the result must still match a drawing made whole.
            for (double value : { 10.0, 64.5, 64.5, 90.0, 100.0 }) {
                bar.SetCurrentValue(value);
                // The reference is grabbed from the same window in the same format, so the keeping
                // is the only difference between the images.
                GVHmiFace::SetEnabled(false);
                const QImage drawn = GrabWindow(window, format);
                GVHmiFace::SetEnabled(true);
                const QImage first = GrabWindow(window, format);
                const QImage again = GrabWindow(window, format);
                const QString where = QStringLiteral("style %1, format %2, value %3").arg(style).arg(int(format)).arg(value);
                QVERIFY2(first == drawn, qPrintable(where + HmiPixels::firstDifference(drawn, first)));
                QVERIFY2(again == drawn, qPrintable(where + HmiPixels::firstDifference(drawn, again)));
            }
        }
    }
}

QTEST_MAIN(tst_HmiRulerProgressShape)
#include "tst_hmirulerprogressshape.moc"
