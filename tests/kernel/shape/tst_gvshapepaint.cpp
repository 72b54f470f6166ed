/*
 * Checks what shapes put on the canvas: pens, brushes, shadows, arrow heads and text, along with
 * the line geometry helpers behind them. Most tests set properties on a shape, run DoPreProp, then
 * draw through a shape painter into a small white image and compare single pixels or the whole
 * image with one drawn directly by Qt. PrepareDC or PrepareShadowDC has to come before the drawing
 * call, since it puts the shape's pen and brush on the painter. Other tests read the pen, brush or
 * dash array without drawing. The fill images live in the shared gfxData, which is set up once
 * before the first test.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplxdash.h"
#include "kernel/items/baseproperties.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdragmode.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvxlinegeometry.h"
#include "kernel/view/gvxpaintinforec.h"

#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>
#include <functional>

namespace {

// Colours are written 0xRRGGBB without an alpha byte, which is why rgb() masks pixels before they
// are compared with them.
const GVPColor kRed = 0xFF0000;
const GVPColor kGreen = 0x00FF00;
const GVPColor kBlue = 0x0000FF;

using ShapePaint = std::function<void(const CGVDrawShape&, FXPainter&)>;

QImage canvas(int w, int h)
{
    // Expected and painted images both start from this format and this white fill, so whole images
    // can be compared with QCOMPARE.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// Paints through a shape painter on a device painter into a white canvas.
QImage paint(const CGVDrawShape& shape, const ShapePaint& body, int w = 130, int h = 130)
{
    QImage image = canvas(w, h);
    PaintOnShapePainter(image, [&](FXPainter& painter) { body(shape, painter); });
    return image;
}

// The body as shape classes draw it: their pen and brush, then the outline.
QImage paintBody(const CGVDrawShape& shape)
{
    return paint(shape, [](const CGVDrawShape& s, FXPainter& p) {
        s.PrepareDC(p);
        p.OnDrawRect(s.GetBoundRect(), 0, 0);
    });
}

quint32 rgb(const QImage& image, int x, int y)
{
    // Drops the alpha byte, so 0xFFFF0000 reads as 0xFF0000. The point must lie inside the image.
    return image.pixel(x, y) & 0xFFFFFF;
}

// Compares channel by channel, each within the tolerance; alpha is left out.
bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString rgbText(QRgb c)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// A shape filling (10,10)-(110,110) with no outline.
void fillShape(CGVDrawShape& s, int brushType)
{
    // Right and bottom are exclusive: 111 makes 110 the last covered pixel, so the shape is 101
    // pixels wide and high.
    s.NbcSetSnapRect(GVPRect(10, 10, 111, 111));
    // A line width of 0 gives no pen at all, so the pixels at the edge belong to the fill.
    s.SetLineWidth(0);
    s.SetBkColor(kRed);
    s.SetPatternColor(kGreen);
    s.SetShadowPatternColor(kBlue);
    s.SetBrushType(brushType);
    // Runs after the setters so that the pen and brush reflect them. Tests that change the line or
    // the transparency afterwards call it again.
    s.DoPreProp();
}

// A shape whose rotation a test chooses.
// A shape with attribute items of its own.
class AttrShape : public CGVDrawShape
{
public:
    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override
    {
        return new yplx::properties::AttributeProperties(*this);
    }
};

class TurnedShape : public CGVDrawShape
{
public:
    // The angle is in hundredths of a degree: 4500 stands for 45 degrees.
    long GetRotateAngle() const override { return nAngle; }
    long nAngle = 0;
};

class DragMode : public GVDragModeProvider
{
public:
    bool IsDragMode() const override { return bOn; }
    bool bOn = false;
};

} // namespace

Q_DECLARE_METATYPE(Qt::PenStyle)
Q_DECLARE_METATYPE(Qt::BrushStyle)

class tst_GVShapePaint : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this slot once before all others, so gfxData is ready when the image brushes
    // take their tiles from it.
    void initTestCase() { gfxData.InitBitmap(); }
    void penStyles_data();
    void penStyles();
    void penPixelsMatchQt_data();
    void penPixelsMatchQt();
    void hatchBrushes_data();
    void hatchBrushes();
    void solidAndEmptyBrushes_data();
    void solidAndEmptyBrushes();
    void gradientBrushes_data();
    void gradientBrushes();
    void gradientsSpanTheSnapRectLessOne();
    void imageBrushes_data();
    void imageBrushes();
    void alphaFromTheTransparencyLowByte_data();
    void alphaFromTheTransparencyLowByte();
    void selectionPen_data();
    void selectionPen();
    void shadowContext();
    void basePaintDrawsTheBoundRect();
    void fillAndLineQueries();
    void dotDashArray_data();
    void dotDashArray();
    void lineStylePack();
    void draftLineItems();
    void patternTransform();
    void arrowHeads_data();
    void arrowHeads();
    void arrowBrushStaysSet();
    void hideButtonOnlyInDragMode();
    void centredText();
    void textTurnsWithTheShape();
    void invisibleTextDrawsNothing();
    void textIntoARectangle();
    void leftAnchoredTextColours_data();
    void leftAnchoredTextColours();
};

void tst_GVShapePaint::penStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("nullPen");
    QTest::addColumn<Qt::PenStyle>("expected");

    QTest::newRow("1 solid") << 1 << 2 << 0 << Qt::SolidLine;
    QTest::newRow("2 dash") << 2 << 2 << 0 << Qt::DashLine;
    QTest::newRow("3 dot") << 3 << 2 << 0 << Qt::DotLine;
    QTest::newRow("4 dash-dot") << 4 << 2 << 0 << Qt::DashDotLine;
    QTest::newRow("5 dash-dot-dot") << 5 << 2 << 0 << Qt::DashDotDotLine;
    QTest::newRow("6 custom dash") << 6 << 2 << 0 << Qt::CustomDashLine;
    // Styles outside 1 to 6 draw no line; 7, 0 and -1 cover both ends of that range.
    QTest::newRow("7 is none") << 7 << 2 << 0 << Qt::NoPen;
    QTest::newRow("0 is none") << 0 << 2 << 0 << Qt::NoPen;
    QTest::newRow("-1 is none") << -1 << 2 << 0 << Qt::NoPen;
    // Qt draws a pen of width 0 as a one pixel line, so a line of no width has to come out as
    // NoPen to stay invisible.
    QTest::newRow("width 0 is none") << 1 << 0 << 0 << Qt::NoPen;
    QTest::newRow("null pen is none") << 1 << 2 << 1 << Qt::NoPen;
}

void tst_GVShapePaint::penStyles()
{
    QFETCH(int, style);
    QFETCH(int, width);
    QFETCH(int, nullPen);
    QFETCH(Qt::PenStyle, expected);

    CGVDrawShape s;
    s.SetPenStyle(style);
    s.SetLineWidth(width);
    s.SetNullPen(nullPen);
    // Three different bytes, so swapped red and blue channels would show up in the colour check.
    s.SetLineColor(0x123456);
    s.SetTransparentValue(200);
    s.DoPreProp();
    const QPen pen = s.GetDrawPen();
    QCOMPARE(pen.style(), expected);
    // Width and colour are carried over even in the rows whose style ends up as NoPen.
    QCOMPARE(pen.width(), width);
    QCOMPARE(pen.color(), QColor(0x12, 0x34, 0x56, 200));
    // Qt counts dash patterns in pen widths, so at width 2 each dash and each gap is 4 pixels
    // long.
    if (expected == Qt::CustomDashLine)
        QCOMPARE(pen.dashPattern(), (QVector<qreal>{ 2, 2, 2, 2 }));
}

void tst_GVShapePaint::penPixelsMatchQt_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("width");
    QTest::addColumn<QVector<qreal>>("pattern"); // empty: solid; {0}: nothing drawn

    QTest::newRow("solid") << 1 << 1 << QVector<qreal>{};
    QTest::newRow("dash") << 2 << 1 << QVector<qreal>{ 4, 2 };
    QTest::newRow("dot") << 3 << 1 << QVector<qreal>{ 1, 2 };
    QTest::newRow("dash-dot") << 4 << 1 << QVector<qreal>{ 4, 2, 1, 2 };
    QTest::newRow("dash-dot-dot") << 5 << 1 << QVector<qreal>{ 4, 2, 1, 2, 1, 2 };
    QTest::newRow("custom 2,2") << 6 << 1 << QVector<qreal>{ 2, 2 };
    // The pattern scales with the pen: at width 3 the dash is 12 pixels long and the gap 6.
    QTest::newRow("wide dash") << 2 << 3 << QVector<qreal>{ 4, 2 };
    QTest::newRow("none") << 0 << 1 << QVector<qreal>{ 0 };
}

// The line on the canvas against the same line drawn by Qt with the
// pattern written out by hand.
void tst_GVShapePaint::penPixelsMatchQt()
{
    QFETCH(int, style);
    QFETCH(int, width);
    QFETCH(QVector<qreal>, pattern);

    CGVDrawShape s;
    s.SetPenStyle(style);
    s.SetLineWidth(width);
    s.SetLineColor(kBlue);
    s.SetBrushType(0);
    s.DoPreProp();
    const QImage got = paint(s, [](const CGVDrawShape& sh, FXPainter& p) {
        sh.PrepareDC(p);
        p.OnDrawLine(GVPPoint(5, 20), GVPPoint(120, 20));
    });

    QImage want = canvas(130, 130);
    // A pattern of a single 0 marks a row where nothing is drawn, and the expected image stays
    // white. An empty pattern can't serve for that, as it already means a solid line.
    if (pattern != QVector<qreal>{ 0 }) {
        QPainter q(&want);
        QPen pen(QColor(0, 0, 255), width);
        if (pattern.isEmpty())
            pen.setStyle(Qt::SolidLine);
        else
            pen.setDashPattern(pattern);
        q.setPen(pen);
        q.drawLine(5, 20, 121, 20); // the device painter ends axis lines one further
    }
    QCOMPARE(got, want);
    if (pattern == QVector<qreal>{ 0 })
        QCOMPARE(got, canvas(130, 130));
}

void tst_GVShapePaint::hatchBrushes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Qt::BrushStyle>("expected");

    QTest::newRow("3 dense 1") << 3 << Qt::Dense1Pattern;
    QTest::newRow("4 dense 2") << 4 << Qt::Dense2Pattern;
    QTest::newRow("5 dense 3") << 5 << Qt::Dense3Pattern;
    QTest::newRow("6 dense 4") << 6 << Qt::Dense4Pattern;
    QTest::newRow("7 dense 5") << 7 << Qt::Dense5Pattern;
    QTest::newRow("8 dense 6") << 8 << Qt::Dense6Pattern;
    QTest::newRow("9 horizontal") << 9 << Qt::HorPattern;
    // Types 9 and 10 share one pattern, so from 11 on the hatch styles are shifted by one against
    // the type number.
    QTest::newRow("10 horizontal too") << 10 << Qt::HorPattern;
    QTest::newRow("11 vertical") << 11 << Qt::VerPattern;
    QTest::newRow("12 cross") << 12 << Qt::CrossPattern;
    QTest::newRow("13 backward diagonal") << 13 << Qt::BDiagPattern;
    QTest::newRow("14 forward diagonal") << 14 << Qt::FDiagPattern;
    QTest::newRow("15 diagonal cross") << 15 << Qt::DiagCrossPattern;
}

void tst_GVShapePaint::hatchBrushes()
{
    QFETCH(int, type);
    QFETCH(Qt::BrushStyle, expected);

    CGVDrawShape s;
    fillShape(s, type);
    QCOMPARE(s.GetDrawBrush().style(), expected);
    // The hatch is drawn in the background colour; the pattern colour set by fillShape is not used
    // here.
    QCOMPARE(s.GetDrawBrush().color(), QColor(255, 0, 0));

    const QImage got = paintBody(s);
    QImage want = canvas(130, 130);
    {
        QPainter q(&want);
        q.setPen(Qt::NoPen);
        q.setBrush(QBrush(QColor(255, 0, 0), expected));
        // Without a pen Qt fills exactly 101 by 101 pixels, from 10 to 110, the same area as the
        // shape.
        q.drawRect(QRect(10, 10, 101, 101));
    }
    // Compares pixels 15 to 104 in both directions and leaves the border out. The hatch has to
    // match pixel for pixel, so a shifted pattern origin would fail too.
    QCOMPARE(got.copy(15, 15, 90, 90), want.copy(15, 15, 90, 90));
}

void tst_GVShapePaint::solidAndEmptyBrushes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<quint32>("inside");

    QTest::newRow("0 none") << 0 << 0xFFFFFFu;
    QTest::newRow("1 background") << 1 << 0xFF0000u;
    QTest::newRow("2 pattern") << 2 << 0x00FF00u;
}

void tst_GVShapePaint::solidAndEmptyBrushes()
{
    QFETCH(int, type);
    QFETCH(quint32, inside);

    CGVDrawShape s;
    fillShape(s, type);
    const QImage got = paintBody(s);
    // Two points close to opposite corners and the centre, so a fill that covers just part of the
    // shape is noticed.
    for (const QPoint p : { QPoint(12, 12), QPoint(60, 60), QPoint(108, 108) })
        QCOMPARE(rgb(got, p.x(), p.y()), inside);
    QCOMPARE(rgb(got, 5, 5), 0xFFFFFFu);
}

namespace {

// Where a gradient row is sampled and what it must show there.
struct GradientSample
{
    QPoint at;
    char colour; // 'B', 'P', 'S', or 'm' for a mix that is none of them
};

// Steps the fraction f of the way from a to b, rounded to whole pixels: from (10,10) to (110,110)
// with 0.2 gives (30,30). 0 gives a and 1 gives b.
QPoint along(const QPoint& a, const QPoint& b, double f)
{
    return QPoint(qRound(a.x() + (b.x() - a.x()) * f), qRound(a.y() + (b.y() - a.y()) * f));
}

} // namespace

void tst_GVShapePaint::gradientBrushes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("axis");
    QTest::addColumn<QString>("colours");
    QTest::addColumn<double>("mid");
    QTest::addColumn<bool>("reflect");

    struct Row
    {
        int t;
        // v runs from top to bottom, h from left to right, d from the top left to the bottom right
        // corner and a from the top right to the bottom left. r runs outwards from the centre and
        // c turns around it.
        const char* axis;
        // The colours in order along the axis: B is the background colour (red here), P the
        // pattern colour (green) and S the shadow pattern colour (blue).
        const char* colours;
        // Position of the middle colour as a fraction of the axis. It is 0 in the rows with two
        // colours, where no middle is sampled.
        double mid;
        bool reflect;
    };
    const Row rows[] = {
        { 16, "v", "PB", 0, false },    { 17, "v", "BP", 0, false },    { 18, "h", "PB", 0, false },
        { 19, "h", "BP", 0, false },    { 20, "v", "PBP", 0.5, false }, { 21, "v", "BPB", 0.5, false },
        { 22, "h", "PBP", 0.5, false }, { 23, "h", "BPB", 0.5, false }, { 24, "d", "PB", 0, false },
        { 25, "d", "BP", 0, false },    { 26, "a", "PB", 0, false },    { 27, "a", "BP", 0, false },
        { 28, "r", "BPB", 0.4, false }, { 29, "r", "PBP", 0.4, false }, { 30, "r", "BPS", 0.4, false },
        { 31, "r", "PBS", 0.4, false }, { 32, "h", "PBS", 0.5, false }, { 33, "h", "BPS", 0.5, false },
        { 34, "v", "PBS", 0.5, false }, { 35, "a", "BPS", 0.5, false }, { 36, "d", "BPS", 0.5, false },
        { 37, "v", "BPS", 0.2, true },  { 38, "h", "BPS", 0.2, true },  { 39, "d", "BPS", 0.2, true },
        { 40, "a", "BPS", 0.2, true },  { 41, "v", "BPS", 0.8, true },  { 42, "h", "BPS", 0.8, true },
        { 43, "d", "BPS", 0.8, true },  { 44, "a", "BPS", 0.8, true },  { 45, "r", "PBS", 0.8, false },
        { 46, "r", "BPS", 0.2, false }, { 47, "c", "PBS", 0.5, false }, { 48, "h", "BPS", 0.33, true },
    };
    // The row is named after the brush type, so a failing row shows directly which type is wrong.
    // The table covers 16 to 48 without gaps.
    for (const Row& r : rows)
        QTest::newRow(qPrintable(QString::number(r.t)))
            << r.t << QString::fromLatin1(r.axis) << QString::fromLatin1(r.colours) << r.mid << r.reflect;
}

void tst_GVShapePaint::gradientBrushes()
{
    QFETCH(int, type);
    QFETCH(QString, axis);
    QFETCH(QString, colours);
    QFETCH(double, mid);
    QFETCH(bool, reflect);

    CGVDrawShape s;
    fillShape(s, type);
    const QBrush brush = s.GetDrawBrush();
    QVERIFY(brush.gradient());
    // The reflecting rows are all linear and their gradient spans the whole shape, so no pixel
    // inside can tell the spreads apart; the brush itself is asked instead.
    QCOMPARE(brush.gradient()->spread(), reflect ? QGradient::ReflectSpread : QGradient::PadSpread);
    const QImage got = paintBody(s);

    // The gradient spans (10,10)-(110,110): the snap rectangle less one.
    const QPoint tl(10, 10), tr(110, 10), bl(10, 110), br(110, 110), c(60, 60);
    QList<QPair<QPoint, QChar>> samples;
    const QChar first = colours.at(0);
    const QChar last = colours.at(colours.size() - 1);
    if (axis == QLatin1String("r")) {
        // The radius is 50 pixels, so a middle stop at 0.4 is sampled 20 pixels right of the
        // centre, at (80,60). The last sample at x = 109 sits one pixel inside the rim.
        samples << qMakePair(c, first) << qMakePair(QPoint(60 + qRound(mid * 50), 60), colours.at(1))
                << qMakePair(QPoint(109, 60), last);
    } else if (axis == QLatin1String("c")) {
        // Counter-clockwise from 45 degrees: start just above the ray, the
        // middle stop opposite it, the end just below it.
        auto ray = [](double deg, double r) {
            const double a = deg * M_PI / 180.0;
            // Image rows grow downwards, so the sine is subtracted to make angles run
            // counter-clockwise. 52 degrees at radius 40 lands on (85,28).
            return QPoint(qRound(60 + r * std::cos(a)), qRound(60 - r * std::sin(a)));
        };
        // 52 and 38 degrees are 7 degrees to either side of the seam, about 2 percent of the turn.
        // That is close enough to the end colours for the tolerance and avoids the hard jump on
        // the seam itself.
        samples << qMakePair(ray(52, 40), first) << qMakePair(ray(225, 40), colours.at(1))
                << qMakePair(ray(38, 40), last);
    } else {
        QPoint a, b;
        if (axis == QLatin1String("v")) {
            // Any column would do, because a vertical gradient has one colour per row; the check
            // further down confirms that.
            a = QPoint(40, 10);
            b = QPoint(40, 110);
        } else if (axis == QLatin1String("h")) {
            a = tl;
            b = tr;
        } else if (axis == QLatin1String("d")) {
            a = tl;
            b = br;
        } else {
            a = tr;
            b = bl;
        }
        samples << qMakePair(a, first) << qMakePair(b, last);
        if (colours.size() == 3)
            samples << qMakePair(along(a, b, mid), colours.at(1));
        // Across the axis the colour does not change.
        if (axis == QLatin1String("v"))
            QVERIFY(near(got.pixel(12, 70), got.pixel(108, 70), 2));
        // A point near the top and one near the bottom of the same column must agree to within 2
        // per channel.
        if (axis == QLatin1String("h"))
            QVERIFY(near(got.pixel(70, 12), got.pixel(70, 108), 2));
    }

    auto colourOf = [](QChar c) {
        return c == QLatin1Char('B') ? qRgb(255, 0, 0) : c == QLatin1Char('P') ? qRgb(0, 255, 0) : qRgb(0, 0, 255);
    };
    for (const auto& sample : qAsConst(samples)) {
        const QRgb have = got.pixel(sample.first);
        const QRgb want = colourOf(sample.second);
        // The tolerance of 24 absorbs the offset between a pixel and the exact stop. In type 38
        // the first two colours are 20 pixels apart, so one pixel changes a channel by about 13.
        QVERIFY2(near(have, want, 24), qPrintable(QStringLiteral("at %1,%2: %3, want %4")
                                                      .arg(sample.first.x())
                                                      .arg(sample.first.y())
                                                      .arg(rgbText(have), rgbText(want))));
    }
}

void tst_GVShapePaint::gradientsSpanTheSnapRectLessOne()
{
    CGVDrawShape s;
    fillShape(s, 18); // horizontal, P to B
    // Moved after fillShape has finished, so the check also shows that the brush follows the
    // current rectangle and not the earlier one.
    s.NbcSetSnapRect(GVPRect(10, 10, 20, 30));
    const QBrush brush = s.GetDrawBrush();
    // The cast is valid because type 18 is a linear gradient; a radial or conical type would need
    // its own class.
    const auto* g = static_cast<const QLinearGradient*>(brush.gradient());
    QCOMPARE(g->start(), QPointF(10, 10));
    // The exclusive right edge of 20 puts the last stop at 19.
    QCOMPARE(g->finalStop(), QPointF(19, 10));
    // QRect corners are inclusive, so the result is 10 wide and 20 high, the same size as the
    // exclusive rectangle it came from.
    QCOMPARE(UToQ1(GVPRect(10, 10, 20, 30)), QRect(QPoint(10, 10), QPoint(19, 29)));
}

void tst_GVShapePaint::imageBrushes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Qt::BrushStyle>("expected");

    // Types 49 to 84 map to image indexes 0 to 35, and the same subtraction of 49 is used below to
    // fetch the tile.
    for (int t = 49; t <= 84; ++t)
        QTest::newRow(qPrintable(QStringLiteral("%1 image %2").arg(t).arg(t - 49))) << t << Qt::TexturePattern;
    // Types outside the known range, negative ones included, fall back to a solid fill in the
    // background colour.
    QTest::newRow("85 past the images fills solid") << 85 << Qt::SolidPattern;
    QTest::newRow("-1 fills solid") << -1 << Qt::SolidPattern;
    QTest::newRow("1000 fills solid") << 1000 << Qt::SolidPattern;
}

void tst_GVShapePaint::imageBrushes()
{
    QFETCH(int, type);
    QFETCH(Qt::BrushStyle, expected);

    CGVDrawShape s;
    fillShape(s, type);
    const QBrush brush = s.GetDrawBrush();
    QCOMPARE(brush.style(), expected);
    if (expected == Qt::TexturePattern) {
        // Converted to the canvas format, so that reading a pixel gives the same layout on both
        // sides.
        const QImage tile = gfxData.GetFillAt(type - 49)->toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage got = paintBody(s);
        // Textures tile from the painter's origin.
        for (const QPoint p : { QPoint(20, 20), QPoint(47, 33), QPoint(90, 100) })
            QCOMPARE(got.pixel(p) & 0xFFFFFF, tile.pixel(p.x() % tile.width(), p.y() % tile.height()) & 0xFFFFFF);
    } else {
        QCOMPARE(brush.color(), QColor(255, 0, 0));
    }
}

void tst_GVShapePaint::alphaFromTheTransparencyLowByte_data()
{
    QTest::addColumn<int>("transparency");
    QTest::addColumn<int>("alpha");

    QTest::newRow("255 opaque") << 255 << 255;
    QTest::newRow("0 invisible") << 0 << 0;
    // Only the low byte counts: 256 is 0x100, whose low byte is 0, so the shape vanishes instead
    // of turning opaque.
    QTest::newRow("256 acts as 0") << 256 << 0;
    QTest::newRow("128 half") << 128 << 128;
}

void tst_GVShapePaint::alphaFromTheTransparencyLowByte()
{
    QFETCH(int, transparency);
    QFETCH(int, alpha);

    CGVDrawShape s;
    fillShape(s, 1);
    // A real outline, so the alpha check covers the pen as well and an alpha of 0 must hide line
    // and fill alike.
    s.SetLineWidth(3);
    s.PutPropIntValue(1717, transparency);
    s.DoPreProp();
    QCOMPARE(s.GetDrawPen().color().alpha(), alpha);
    QCOMPARE(s.GetDrawBrush().color().alpha(), alpha);

    const QImage got = paintBody(s);
    const QRgb inside = got.pixel(60, 60);
    if (alpha == 0) {
        QCOMPARE(got, canvas(130, 130));
    } else {
        // Red over white at the given alpha.
        const int gb = 255 - alpha;
        // Red keeps 255 over white while green and blue drop by the alpha: 128 gives
        // (255,127,127). The 2 allows for rounding in the blend.
        QVERIFY2(near(inside, qRgb(255, gb, gb), 2), qPrintable(rgbText(inside)));
    }

    // The shadow carries the same alpha.
    s.SetShadowColor(kBlue);
    s.DoPreProp();
    const QImage shadow = paint(s, [](const CGVDrawShape& sh, FXPainter& p) {
        sh.PrepareShadowDC(p);
        p.OnDrawRect(GVPRect(10, 10, 111, 111), 0, 0);
    });
    // Blue over white works the same way with the other two channels: 128 gives (127,127,255).
    if (alpha == 0)
        QCOMPARE(shadow, canvas(130, 130));
    else
        QVERIFY(near(shadow.pixel(60, 60), qRgb(255 - alpha, 255 - alpha, 255), 2));
}

void tst_GVShapePaint::selectionPen_data()
{
    QTest::addColumn<int>("penStyle");
    QTest::addColumn<int>("alt");
    QTest::addColumn<Qt::PenStyle>("style");
    QTest::addColumn<QColor>("colour");

    // A shape without a pen still gets a solid line while selected, otherwise the selection would
    // not show on it.
    QTest::newRow("no pen outlined solid") << 0 << 0 << Qt::SolidLine << QColor(255, 0, 255);
    QTest::newRow("dash kept") << 2 << 0 << Qt::DashLine << QColor(255, 0, 255);
    QTest::newRow("alternative colour") << 1 << 1 << Qt::SolidLine << QColor(255, 51, 120);
}

void tst_GVShapePaint::selectionPen()
{
    QFETCH(int, penStyle);
    QFETCH(int, alt);
    QFETCH(Qt::PenStyle, style);
    QFETCH(QColor, colour);

    CGVDrawShape s;
    fillShape(s, 0);
    s.SetLineWidth(3);
    s.SetLineColor(kBlue);
    s.SetPenStyle(penStyle);
    s.PutPropIntValue(1717, 100); // the selection ignores the shape's alpha
    s.DoPreProp();
    // Set after DoPreProp: PrepareDC takes the selection flags into account when it draws, so the
    // stored pen need not be rebuilt.
    s.m_bSelected = 1;
    s.m_bAltSelectColor = alt;

    const QImage got = paint(s, [](const CGVDrawShape& sh, FXPainter& p) {
        sh.PrepareDC(p);
        // The line colour set above is blue, but the expected line has the selection colour. Width
        // 3 and a visible pen style are kept from the shape.
        p.OnDrawLine(GVPPoint(10, 50), GVPPoint(120, 50));
    });
    QImage want = canvas(130, 130);
    {
        QPainter q(&want);
        q.setPen(QPen(colour, 3, style));
        // Ends at 121 and not 120, because the device painter draws axis lines one further.
        q.drawLine(10, 50, 121, 50);
    }
    QCOMPARE(got, want);
}

void tst_GVShapePaint::shadowContext()
{
    CGVDrawShape s;
    fillShape(s, 1);
    // A pen of width 4 centred on the edge at x = 10 would reach out to x = 8, so the white pixel
    // there proves that the shadow has no outline.
    s.SetLineWidth(4);
    s.SetShadowColor(0x404040);
    s.DoPreProp();
    const QImage got = paint(s, [](const CGVDrawShape& sh, FXPainter& p) {
        sh.PrepareShadowDC(p);
        p.OnDrawRect(GVPRect(10, 10, 111, 111), 0, 0);
    });
    // No outline: the edge has the shadow colour like the inside.
    QCOMPARE(rgb(got, 60, 60), 0x404040u);
    QCOMPARE(rgb(got, 10, 60), 0x404040u);
    QCOMPARE(rgb(got, 8, 60), 0xFFFFFFu);
}

void tst_GVShapePaint::basePaintDrawsTheBoundRect()
{
    CGVDrawShape s;
    fillShape(s, 1);
    // The shape's own blue line and red fill differ from the dark red and yellow expected below,
    // so drawing with them would fail.
    s.SetLineWidth(1);
    s.SetLineColor(kBlue);
    s.DoPreProp();
    int result = 0;
    const QImage got = paint(s, [&](const CGVDrawShape& sh, FXPainter& p) {
        result = sh.Paint(p, GVXPaintInfoRec());
    });
    QCOMPARE(result, 1);
    // A shape class without its own painting shows as a dark red, yellow box:
    // the override colours reach the current pen and brush at once.
    QCOMPARE(rgb(got, 10, 60), 0x800000u);
    QCOMPARE(rgb(got, 60, 10), 0x800000u);
    QCOMPARE(rgb(got, 60, 60), 0xFFFF00u);
    QCOMPARE(rgb(got, 5, 5), 0xFFFFFFu);
}

void tst_GVShapePaint::fillAndLineQueries()
{
    AttrShape s;
    QCOMPARE(s.IsTransparent(0), 0);
    // Style 0 counts as no fill, and 3 as a fill; the line styles below are checked in the same
    // manner with 0 and 2.
    s.SetItem(XFillStyleItem(YPLXFillStyle(0)));
    QCOMPARE(s.HasFillStyle(), 0);
    s.SetItem(XFillStyleItem(YPLXFillStyle(3)));
    QCOMPARE(s.HasFillStyle(), 1);
    s.SetItem(XLineStyleItem(YPLXLineStyle(0)));
    QCOMPARE(s.LineGeometryUsageIsNecessary(), 0);
    s.SetItem(XLineStyleItem(YPLXLineStyle(2)));
    QCOMPARE(s.LineGeometryUsageIsNecessary(), 1);
}

void tst_GVShapePaint::dotDashArray_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("dots");
    QTest::addColumn<int>("dotLen");
    QTest::addColumn<int>("dashes");
    QTest::addColumn<int>("dashLen");
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("width");
    QTest::addColumn<QVector<double>>("expected");

    // Each dot or dash is followed by its gap. Relative lengths are percentages of the line width;
    // at width 0 the unit is 26.95, and a length of 0 means one full unit. The gap is 50 percent,
    // or 13.475.
    QTest::newRow("relative, hairline, dot length 0")
        << 2 << 1 << 0 << 0 << 0 << 50 << 0 << QVector<double>{ 26.95, 50 * 26.95 / 100 };
    // With width 4, the dot of 100 percent is 4, the dash of 200 percent is 8 and both gaps of 50
    // percent are 2.
    QTest::newRow("relative to width 4")
        << 3 << 1 << 100 << 1 << 200 << 50 << 4 << QVector<double>{ 4, 2, 8, 2 };
    // The dash of 10 is raised to the minimum of 26.95, while the gap of 40 is taken as it stands.
    QTest::newRow("absolute dash of 10 grows to 26.95")
        << 0 << 0 << 0 << 1 << 10 << 40 << 3 << QVector<double>{ 26.95, 40 };
    // Two dots give two pairs. Dot length and gap are both 0 and take the line width of 30.
    QTest::newRow("absolute zero lengths take the width")
        << 1 << 2 << 0 << 0 << 0 << 0 << 30 << QVector<double>{ 30, 30, 30, 30 };
    QTest::newRow("absolute zero lengths, hairline")
        << 0 << 1 << 0 << 0 << 0 << 100 << 0 << QVector<double>{ 26.95, 100 };
    QTest::newRow("neither dots nor dashes") << 0 << 0 << 10 << 0 << 10 << 10 << 3 << QVector<double>{};
}

void tst_GVShapePaint::dotDashArray()
{
    QFETCH(int, style);
    QFETCH(int, dots);
    QFETCH(int, dotLen);
    QFETCH(int, dashes);
    QFETCH(int, dashLen);
    QFETCH(int, distance);
    QFETCH(int, width);
    QFETCH(QVector<double>, expected);

    const YPLXDash dash{ YPLXDashStyle(style), quint16(dots), quint32(dotLen), quint16(dashes), quint32(dashLen),
                        quint32(distance) };
    // Preset with a stray value to prove that old content is removed; the row without dots and
    // dashes must end up empty with a total of 0.
    std::vector<double> out{ 99.0 };
    const double full = ImpCreateDotDashArray(out, dash, width);
    QCOMPARE(int(out.size()), expected.size());
    double sum = 0;
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY2(qAbs(out[size_t(i)] - expected[i]) < 1e-9, qPrintable(QString::number(out[size_t(i)])));
        sum += expected[i];
    }
    QVERIFY(qAbs(full - sum) < 1e-9);
}

void tst_GVShapePaint::lineStylePack()
{
    AttrShape s;
    s.SetItem(XLineWidthItem(8));
    s.SetItem(XLineStartWidthItem(-50)); // half the line width
    s.SetItem(XLineEndWidthItem(12));
    s.SetItem(XLineStartCenterItem(1));
    // Style 1 is solid and sets the SOLID_LINE flag, yet the dash array below is still filled from
    // the dash item.
    s.SetItem(XLineStyleItem(YPLXLineStyle(1)));
    s.SetItem(XLineDashItem(QString(), YPLXDash(YPLXDashStyle(2), 1, 100, 0, 0, 50)));

    const ImpLineStyleParameterPack pack(s.GetMergedItemSet(), false);
    QCOMPARE(pack.nLineWidth, 8);
    QCOMPARE(pack.nStartWidth, 4);
    QCOMPARE(pack.nEndWidth, 12);
    QCOMPARE(pack.fDegreeStepWidth, 10.0);
    QCOMPARE(pack.nFlags, quint32(ImpLineStyleParameterPack::START_CENTERED | ImpLineStyleParameterPack::SOLID_LINE));
    // The dot is 100 percent of width 8 and the gap 50 percent, so the array holds 8 and 4 and the
    // full length is 12.
    QCOMPARE(pack.aDotDashArray, (std::vector<double>{ 8, 4 }));
    QCOMPARE(pack.fFullDotDashLen, 12.0);

    // A hairline measures its dashes without the width.
    const ImpLineStyleParameterPack hair(s.GetMergedItemSet(), true);
    QVERIFY(hair.nFlags & ImpLineStyleParameterPack::FORCE_HAIRLINE);
    QCOMPARE(hair.aDotDashArray.front(), 26.95);

    // Line pieces: only polygons of two or more points.
    YPLXPolyPolygon line, area;
    // The creator adds its pieces to line and area, so both have to outlive it.
    ImpLineGeometryCreator creator(pack, line, area, 0);
    YPLXPolygon one;
    one.MoveFirstTo(GVPPoint(1, 1));
    YPLXPolygon two = one;
    two.LineTo(GVPPoint(5, 5));
    creator.ImpCreateLineGeometry(one);
    // A single point makes no line and is dropped without a trace; the two-point polygon below
    // adds exactly one piece.
    QCOMPARE(line.Count(), quint16(0));
    creator.ImpCreateLineGeometry(two);
    QCOMPARE(line.Count(), quint16(1));
    QCOMPARE(area.Count(), quint16(0));

    // The last two arguments are the one-pixel and two-pixel switches; with 1 and 0 just the first
    // force flag is set. The width comes from the pack.
    const GVXLineGeometry geometry(line, area, pack, 1, 0);
    QCOMPARE(geometry.nForceFlags, quint32(GVXLineGeometry::FORCE_ONE_PIXEL));
    QCOMPARE(geometry.nLineWidth, 8);
    QCOMPARE(geometry.aLinePolyPolygon.Count(), quint16(1));

    // A plain shape offers no line geometry: the first call gives null and the second 0. The
    // locals are declared from the image up to the painter, so they are destroyed in reverse and
    // nothing outlives what it draws on.
    CGVDrawShape none;
    QImage image = canvas(10, 10);
    CDC dc(&image);
    GVBasePainter device;
    device.SetDC(&dc);
    FXPainter painter(&device);
    QVERIFY(!none.ImpPrepareLineGeometry(painter, 0));
    QCOMPARE(none.ImpAddLineGeomteryForMiteredLines(), 0);
}

void tst_GVShapePaint::draftLineItems()
{
    CGVDrawShape s;
    // The set covers ids 1000 to 1016, which includes all four items read back below. Each cast
    // has to fit the item type stored under that id.
    GVPXItemSet set(CGVDrawShape::GetGlobalDrawObjectItemPool(), 1000, 1016);
    s.ImpPrepareLocalItemSetForDraftLine(set);
    // A draft line is solid, has width 0 and is light grey, whatever the shape's own line looks
    // like.
    QCOMPARE(static_cast<const XLineStyleItem&>(set.Get(1000)).GetValue(), quint16(1));
    QCOMPARE(static_cast<const CGVXMetricItem&>(set.Get(1002)).GetValue(), 0);
    QCOMPARE(static_cast<const XColorItem&>(set.Get(1003)).GetValue(), GVPColor(0xC0C0C0));
    QCOMPARE(static_cast<const CGVXUInt16Item&>(set.Get(1010)).GetValue(), quint16(0));
}

void tst_GVShapePaint::patternTransform()
{
    CGVDrawShape s;
    // A fresh shape starts with 100 in the first two slots and 0 in the rest.
    const double fresh[7] = { 100, 100, 0, 0, 0, 0, 0 };
    for (int i = 0; i < 7; ++i)
        QCOMPARE(s.m_aPatternTransform[i], fresh[i]);
    s.setPatternTransform(50, 75, 3, 4, 30, 6, 7);
    // All seven values differ, so two arguments stored in the wrong order would be caught.
    const double set[7] = { 50, 75, 3, 4, 30, 6, 7 };
    for (int i = 0; i < 7; ++i)
        QCOMPARE(s.m_aPatternTransform[i], set[i]);
}

void tst_GVShapePaint::arrowHeads_data()
{
    // Kinds 1 to 15 draw a head; 0 and 16, just outside that range, draw nothing.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<QPoint>>("coloured");
    QTest::addColumn<QList<QPoint>>("white");

    // Tip (100,50) from (20,50); L = 10, W = 7.
    QTest::newRow("0 none") << 0 << QList<QPoint>{} << QList<QPoint>{ { 100, 50 }, { 95, 50 } };
    QTest::newRow("16 none") << 16 << QList<QPoint>{} << QList<QPoint>{ { 100, 50 }, { 95, 50 } };
    // The tails spread W = 7 to both sides of the line, from 43 to 57, and the white points on the
    // axis show that the back is open.
    QTest::newRow("1 open V") << 1 << QList<QPoint>{ { 100, 50 }, { 81, 57 }, { 81, 43 } }
                              << QList<QPoint>{ { 90, 50 }, { 85, 50 } };
    // The notch at the back sets the dart apart from the triangle: (85,50) stays white here but is
    // filled in kind 3.
    QTest::newRow("2 filled dart") << 2 << QList<QPoint>{ { 97, 50 }, { 86, 54 } }
                                   << QList<QPoint>{ { 85, 50 }, { 78, 50 } };
    QTest::newRow("3 filled triangle") << 3 << QList<QPoint>{ { 97, 50 }, { 85, 50 } } << QList<QPoint>{ { 78, 50 } };
    QTest::newRow("4 dart outline") << 4 << QList<QPoint>{ { 100, 50 }, { 90, 50 } }
                                    << QList<QPoint>{ { 94, 50 }, { 85, 50 } };
    QTest::newRow("5 triangle outline") << 5 << QList<QPoint>{ { 100, 50 }, { 90, 50 } }
                                        << QList<QPoint>{ { 94, 50 } };
    QTest::newRow("6 triangle filled") << 6 << QList<QPoint>{ { 94, 50 }, { 91, 55 } }
                                       << QList<QPoint>{ { 88, 50 } };
    QTest::newRow("7 base triangle outline") << 7 << QList<QPoint>{ { 90, 50 }, { 100, 50 } }
                                             << QList<QPoint>{ { 96, 50 } };
    QTest::newRow("8 base triangle filled") << 8 << QList<QPoint>{ { 96, 50 } } << QList<QPoint>{ { 88, 50 } };
    QTest::newRow("9 rectangle outline") << 9 << QList<QPoint>{ { 90, 50 }, { 100, 50 } }
                                         << QList<QPoint>{ { 95, 50 } };
    QTest::newRow("10 rectangle filled") << 10 << QList<QPoint>{ { 95, 50 }, { 95, 56 } }
                                         << QList<QPoint>{ { 88, 50 } };
    // Circle and disc are centred on the tip with radius L = 10, so the ink reaches past the tip
    // to x = 110. The other heads sampled here lie behind it.
    QTest::newRow("11 circle") << 11 << QList<QPoint>{ { 100, 40 }, { 110, 50 } } << QList<QPoint>{ { 100, 50 } };
    QTest::newRow("12 disc") << 12 << QList<QPoint>{ { 100, 50 }, { 105, 45 } } << QList<QPoint>{ { 100, 38 } };
    QTest::newRow("13 diamond outline") << 13 << QList<QPoint>{ { 100, 50 }, { 90, 50 } }
                                        << QList<QPoint>{ { 95, 50 } };
    QTest::newRow("14 diamond filled") << 14 << QList<QPoint>{ { 95, 50 }, { 95, 55 } }
                                       << QList<QPoint>{ { 88, 50 } };
    QTest::newRow("15 slash") << 15 << QList<QPoint>{ { 95, 50 }, { 91, 56 } } << QList<QPoint>{ { 88, 50 } };
}

void tst_GVShapePaint::arrowHeads()
{
    QFETCH(int, kind);
    QFETCH(QList<QPoint>, coloured);
    QFETCH(QList<QPoint>, white);

    CGVDrawShape s;
    s.SetArrowLength(6);
    s.SetLineWidth(2);
    s.SetLineColor(kBlue);
    const QImage got = paint(s, [kind](const CGVDrawShape& sh, FXPainter& p) {
        // Starts without a brush, so a filled head proves that OnDrawArrow sets one itself.
        p.SetPen(QPen(QColor(0, 0, 255), 1));
        p.SetBrush(QBrush(Qt::NoBrush));
        GVPPoint tip(100, 50), from(20, 50);
        sh.OnDrawArrow(p, tip, from, kind);
    });
    // Coloured points may sit one pixel off the rasterised edge.
    auto inkNear = [&got](const QPoint& pt) {
        // Searches the 3 by 3 block around the point for pure blue. The white points get no such
        // slack and must match exactly.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (rgb(got, pt.x() + dx, pt.y() + dy) == 0x0000FFu)
                    return true;
        return false;
    };
    for (const QPoint& pt : qAsConst(coloured))
        QVERIFY2(inkNear(pt), qPrintable(QStringLiteral("%1,%2").arg(pt.x()).arg(pt.y())));
    for (const QPoint& pt : qAsConst(white))
        QVERIFY2(rgb(got, pt.x(), pt.y()) == 0xFFFFFFu, qPrintable(QStringLiteral("%1,%2").arg(pt.x()).arg(pt.y())));
    // A kind without a head must leave the whole canvas untouched, not merely the sampled points.
    if (coloured.isEmpty())
        QCOMPARE(got, canvas(130, 130));
}

void tst_GVShapePaint::arrowBrushStaysSet()
{
    CGVDrawShape s;
    s.SetArrowLength(6);
    s.SetLineWidth(2);
    s.SetLineColor(kGreen);
    // Sets a red brush, draws the arrow in the corner and then a rectangle well away from it. The
    // pixel at (75,75) shows which brush the arrow left behind; red would mean that the brush was
    // put back.
    auto bodyAfter = [&s](int kind) {
        return paint(s, [kind](const CGVDrawShape& sh, FXPainter& p) {
            p.SetPen(QPen(Qt::NoPen));
            p.SetBrush(QBrush(QColor(255, 0, 0)));
            GVPPoint tip(10, 10), from(0, 10);
            sh.OnDrawArrow(p, tip, from, kind);
            p.OnDrawRect(GVPRect(50, 50, 100, 100), 0, 0);
        });
    };
    // A disc leaves the solid line colour behind, a circle no brush at all.
    QCOMPARE(rgb(bodyAfter(12), 75, 75), 0x00FF00u);
    QCOMPARE(rgb(bodyAfter(11), 75, 75), 0xFFFFFFu);
    // The outlined triangle clears the brush like the circle does, and the filled one below leaves
    // the line colour like the disc.
    QCOMPARE(rgb(bodyAfter(5), 75, 75), 0xFFFFFFu);
    QCOMPARE(rgb(bodyAfter(6), 75, 75), 0x00FF00u);
}

void tst_GVShapePaint::hideButtonOnlyInDragMode()
{
    DragMode mode;
    GVDragModeProvider::Register(&mode);
    CGVDrawShape s;
    s.NbcSetSnapRect(GVPRect(20, 40, 100, 100));
    int result = 0;
    auto tips = [&]() {
        return paint(s, [&result](const CGVDrawShape& sh, FXPainter& p) { result = sh.DrawTips(p, GVXPaintInfoRec()); });
    };
    const QImage off = tips();
    // DrawTips reports 1 even when it has nothing to draw, so the result alone does not tell
    // whether the button is visible.
    QCOMPARE(result, 1);
    QCOMPARE(off, canvas(130, 130));

    mode.bOn = true;
    // Reset, so that the 1 checked next comes from the second call and not from the first.
    result = 0;
    const QImage on = tips();
    QCOMPARE(result, 1);
    // A grey circle on (90,40) with a red bar across it.
    QCOMPARE(rgb(on, 90, 35), 0xBFBFBFu);
    QCOMPARE(rgb(on, 90, 40), 0xFF0000u);
    QCOMPARE(rgb(on, 84, 40), 0xFF0000u);
    QCOMPARE(rgb(on, 90, 25), 0xFFFFFFu);
    // The provider holds the address of a local, so it is unregistered before mode goes out of
    // scope.
    GVDragModeProvider::Register(nullptr);
}

namespace {

// Grows the box by one pixel rectangle for each pixel that isn't pure white. A blank image gives
// an empty rectangle, since uniting with an empty QRect returns the other one.
QRect inkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (rgb(image, x, y) != 0xFFFFFFu)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Draws with DoDrawText3 when leftAnchored is set and with DoDrawText otherwise, and passes the
// return value on if the caller gave a pointer for it.
QImage text(const CGVDrawShape& s, const QString& t, const GVPRect& r, int* result = nullptr, bool leftAnchored = false)
{
    return paint(s, [&](const CGVDrawShape& sh, FXPainter& p) {
        const int n = leftAnchored ? sh.DoDrawText3(p, t, r) : sh.DoDrawText(p, t, r);
        if (result)
            *result = n;
    });
}

void textShape(CGVDrawShape& s)
{
    // Qt picks a substitute when the font is not installed, so glyph sizes may differ; the
    // position checks allow a few pixels.
    s.SetFaceName(QStringLiteral("DejaVu Sans"));
    s.SetPointSize(14);
    s.SetFontColor(kBlue);
    s.DoPreProp();
}

} // namespace

void tst_GVShapePaint::centredText()
{
    TurnedShape s;
    textShape(s);
    // Preset to -1, which is neither of the two values checked below, so an unset result can't
    // pass.
    int result = -1;
    const QImage got = text(s, QStringLiteral("MMMM"), GVPRect(0, 0, 120, 120), &result);
    QCOMPARE(result, 1);
    const QRect box = inkBox(got);
    QVERIFY(!box.isEmpty());
    // Capitals have no descenders, so their ink is not quite centred in the line; the vertical
    // limit is therefore wider than the horizontal one.
    QVERIFY2(qAbs(box.center().x() - 60) <= 2 && qAbs(box.center().y() - 60) <= 4,
             qPrintable(QStringLiteral("%1,%2").arg(box.center().x()).arg(box.center().y())));

    QCOMPARE(text(s, QString(), GVPRect(0, 0, 120, 120), &result), canvas(130, 130));
    // Empty text returns 0, unlike hidden text, which returns 1 without drawing.
    QCOMPARE(result, 0);
}

void tst_GVShapePaint::textTurnsWithTheShape()
{
    TurnedShape s;
    textShape(s);
    const GVPRect r(0, 0, 120, 120);
    const QImage flat = text(s, QStringLiteral("MMMMMM"), r);
    s.nAngle = 4599; // 45.99 degrees turns by 45 whole degrees
    const QImage turned = text(s, QStringLiteral("MMMMMM"), r);
    s.nAngle = 4500;
    // Equal images for 4599 and 4500 show that the fraction of a degree is cut off, not rounded up
    // to 46.
    QCOMPARE(turned, text(s, QStringLiteral("MMMMMM"), r));
    QVERIFY(turned != flat);
    // Turned counter-clockwise on screen: the ink runs from lower left to upper right.
    const QRect box = inkBox(turned);
    QVERIFY(box.height() > inkBox(flat).height() * 2);
    // Counts ink in the left quarter of the box, below and above its middle. Image rows grow
    // downwards, so a larger y is lower on screen.
    int leftLow = 0, leftHigh = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x < box.left() + box.width() / 4; ++x)
            if (rgb(turned, x, y) != 0xFFFFFFu)
                (y > box.center().y() ? leftLow : leftHigh)++;
    QVERIFY(leftLow > leftHigh);
}

void tst_GVShapePaint::invisibleTextDrawsNothing()
{
    CGVDrawShape s;
    textShape(s);
    // Set after DoPreProp and still obeyed, so visibility is looked at when the text is drawn.
    s.SetVisible(0);
    int result = -1;
    QCOMPARE(text(s, QStringLiteral("Hidden"), GVPRect(0, 0, 120, 120), &result), canvas(130, 130));
    QCOMPARE(result, 1);
    QCOMPARE(text(s, QStringLiteral("Hidden"), GVPRect(0, 0, 120, 120), &result, true), canvas(130, 130));
    QCOMPARE(result, 1);

    // The painter's state comes back unchanged either way.
    for (int visible : { 0, 1 }) {
        s.SetVisible(visible);
        paint(s, [](const CGVDrawShape& sh, FXPainter& p) {
            // Both text calls work on this one QPainter, so a rotation, shift or font they left
            // behind would spill into whatever is drawn next.
            QPainter* dc = p.GetDC();
            const QFont before = dc->font();
            sh.DoDrawText(p, QStringLiteral("x"), GVPRect(10, 10, 50, 50));
            sh.DoDrawText3(p, QStringLiteral("x"), GVPRect(10, 10, 50, 50));
            QVERIFY(dc->transform().isIdentity());
            QCOMPARE(dc->font(), before);
        });
    }
}

void tst_GVShapePaint::textIntoARectangle()
{
    CGVDrawShape s;
    textShape(s);
    s.PutPropIntValue(1717, 255);
    QImage image = canvas(130, 130);
    {
        // The inner scope ends the painter before the image is read.
        CDC dc(&image);
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        // The rectangle covers 20 to 119 across and 30 to 99 down. The colour passed is 0, but the
        // check below looks for blue, the shape's font colour.
        s.DoDrawText2(&dc, QRect(QPoint(20, 30), QPoint(119, 99)), QStringLiteral("Level"), option, GVPColor(0));
        // The painter comes back as it was handed over.
        QCOMPARE(dc.pen().color(), QColor(Qt::black));
    }
    const QRect box = inkBox(image);
    // Ink must start within 4 pixels of the left edge and 10 of the top; the extra room at the top
    // is for the space fonts keep above the letters.
    QVERIFY(box.left() >= 20 && box.top() >= 30 && box.left() <= 24 && box.top() <= 40);
    bool blue = false;
    // One pixel of pure blue is enough, since antialiased edges are mixed with white. Both loops
    // stop as soon as it is found.
    for (int y = box.top(); y <= box.bottom() && !blue; ++y)
        for (int x = box.left(); x <= box.right() && !blue; ++x)
            blue = rgb(image, x, y) == 0x0000FFu;
    QVERIFY(blue);
}

void tst_GVShapePaint::leftAnchoredTextColours_data()
{
    QTest::addColumn<int>("disabled");
    QTest::addColumn<int>("highlight");
    QTest::addColumn<quint32>("colour");

    QTest::newRow("font colour, opaque") << 0 << 0 << 0x0000FFu;
    QTest::newRow("disabled is grey") << 1 << 0 << 0xC0C0C0u;
    // Both flags are set here, so red instead of grey settles which of them takes precedence.
    QTest::newRow("highlight wins over disabled") << 1 << 1 << 0xFF0000u;
}

void tst_GVShapePaint::leftAnchoredTextColours()
{
    QFETCH(int, disabled);
    QFETCH(int, highlight);
    QFETCH(quint32, colour);

    CGVDrawShape s;
    textShape(s);
    s.PutPropIntValue(1717, 60); // DoDrawText3 draws opaque all the same
    s.PutPropBoolValue(1733, disabled);
    s.m_bHighlight = highlight;
    s.DoPreProp();
    const QImage got = text(s, QStringLiteral("IIII"), GVPRect(30, 20, 120, 100), nullptr, true);
    QVERIFY(qAbs(got.width()) > 0);
    bool found = false;
    for (int y = 0; y < got.height() && !found; ++y)
        for (int x = 0; x < got.width() && !found; ++x)
            found = rgb(got, x, y) == colour;
    // Text blended at an alpha of 60 would hold no pixel of the exact colour, so finding one also
    // proves that it is opaque.
    QVERIFY(found);
    // The text starts at the left edge, centred on the middle of it.
    const QRect box = inkBox(got);
    QVERIFY2(box.left() >= 30 && box.left() <= 34, qPrintable(QString::number(box.left())));
    // The middle of the rectangle is (20 + 100) / 2 = 60.
    QVERIFY(qAbs(box.center().y() - 60) <= 4);
}

// Supplies a main function with an application object, which fonts and pixmaps need. The moc
// output is included below because the Q_OBJECT class is defined in this source and not in a
// header.
QTEST_MAIN(tst_GVShapePaint)
#include "tst_gvshapepaint.moc"
