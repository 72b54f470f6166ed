/*
 * Paints the round gauges into images and judges them by the colour found at a given angle and
 * radius around the centre. Most tests give each part its own colour, set a value and sample
 * circles on which that part alone should show. Value texts and dragged values are compared with
 * the output of small Python programs. The clock reads a settable time source, so its hands can be
 * checked at a fixed time. The last test compares whole pictures with recorded ones, which a run
 * with an environment variable set writes anew.
 */
#include "kernel/items/gvpropids.h"
#include "shapes/hmi/gvhmigauge.h"
#include "shapes/hmi/hmigaugearcshape.h"
#include "shapes/hmi/hmigaugecarshape.h"
#include "shapes/hmi/hmigaugeclockshape.h"
#include "shapes/hmi/hmigaugedialshape.h"
#include "shapes/hmi/hmigaugeminishape.h"
#include "shapes/hmi/hmigaugepanelshape.h"
#include "shapes/hmi/hmigaugerailwayshape.h"
#include "shapes/hmi/hmigaugesimpleshape.h"
#include "tests/shapes/hmi/hmigaugetesthelpers.h"

#include <QtCore/QTime>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <memory>

using namespace GaugeTest;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kWhite = qRgb(255, 255, 255);
// The centre of the 200 x 200 rectangle that most tests use; the railway gauge has its own, as its
// rectangle is wider.
const QPointF kCentre(100, 100);

// Asks for a clear lead of blue over the other channels, not an exact colour, so blended edge
// pixels of a slanted pointer still count.
bool bluish(QRgb c)
{
    return qBlue(c) - qRed(c) > 80 && qBlue(c) - qGreen(c) > 80;
}

bool reddish(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

// Distance of two angles in degrees on the circle.
double angleGap(double a, double b)
{
    // The shorter way round: 359 and 1 differ by 358, and the smaller of 358 and 2 is 2.
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// Held outside fixedTime because the time source is a plain function without arguments; a test
// moves the clock by assigning here and calling updateTime again.
QTime s_time;
QTime fixedTime()
{
    return s_time;
}

// Gives a new gauge with its default properties, owned by the caller. A kind that matches no name
// falls through to the railway gauge, so a misspelt name does not fail here.
std::unique_ptr<CGVDrawShape> makeGauge(const QString& kind)
{
    if (kind == "simple")
        return std::make_unique<CHMIGaugeSimpleShape>();
    if (kind == "car")
        return std::make_unique<CHMIGaugeCarShape>();
    if (kind == "panel")
        return std::make_unique<CHMIGaugePanelShape>();
    if (kind == "arc")
        return std::make_unique<CHMIGaugeArcShape>();
    if (kind == "mini")
        return std::make_unique<CHMIGaugeMiniShape>();
    if (kind == "dial")
        return std::make_unique<CHMIGaugeDialShape>();
    if (kind == "clock")
        return std::make_unique<CHMIGaugeClockShape>();
    return std::make_unique<CHMIGaugeRailwayShape>();
}

// The class's own pass, without the paint frame.
void drawOnly(CGVDrawShape& s, FXPainter& painter)
{
    // The first cast that succeeds decides. A gauge type without a branch would draw nothing, and
    // the painter checks that follow would then hold without having tested it, so a new kind needs
    // an entry here as well as in makeGauge.
    if (auto* g = dynamic_cast<CHMIGaugeSimpleShape*>(&s))
        g->DoDraw(painter);
    else if (auto* g = dynamic_cast<CHMIGaugeCarShape*>(&s))
        g->DoDraw(painter);
    else if (auto* g = dynamic_cast<CHMIGaugePanelShape*>(&s))
        g->DoDraw(painter);
    else if (auto* g = dynamic_cast<CHMIGaugeArcShape*>(&s))
        g->DoDraw(painter);
    else if (auto* g = dynamic_cast<CHMIGaugeMiniShape*>(&s))
        g->DoDraw(painter);
    else if (auto* g = dynamic_cast<CHMIGaugeDialShape*>(&s))
        g->DoDraw(painter);
    else if (auto* g = dynamic_cast<CHMIGaugeClockShape*>(&s))
        g->DoDraw(painter);
    else if (auto* g = dynamic_cast<CHMIGaugeRailwayShape*>(&s))
        g->DoDraw(painter);
}

} // namespace

// The round gauges painted into images and judged by their pixels.
class tst_HmiGauges : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each test function and data row, also after a failed one, so a fixed
    // time does not leak into the next test.
    void cleanup() { CHMIGaugeClockShape::SetTimeSource(nullptr); }

    void simpleArcsSplitAtTheValue();
    void simplePointerAngle_data();
    void simplePointerAngle();
    void simpleSquareInWideRectangle();

    void carBandAndDiscs();
    void panelRingAndValueText_data();
    void panelRingAndValueText();
    void arcOutlines();
    void passesLeaveThePainterAsFound_data();
    void passesLeaveThePainterAsFound();

    void miniTicksLight_data();
    void miniTicksLight();
    void pressedValueAsPython_data();
    void pressedValueAsPython();
    void disabledGaugeTakesNoDrag_data();
    void disabledGaugeTakesNoDrag();

    void clockHandsAtAFixedTime();
    void clockSecondStyles();
    void clockTimerWithoutHost();

    void railwaySectorAndTexts_data();
    void railwaySectorAndTexts();

    void openRangeDrawsStaticParts_data();
    void openRangeDrawsStaticParts();

    void pointerStylesAsRecorded_data();
    void pointerStylesAsRecorded();
};

void tst_HmiGauges::simpleArcsSplitAtTheValue()
{
    CHMIGaugeSimpleShape gauge;
    gauge.NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    gauge.SetBkColor(GVPColor(0xFF0000));
    gauge.PutPropColorValue(P_ID_BLINK_COLOR, GVPColor(0x00FF00));
    // Half of the range 0 to 100, which puts the change of colour at the top. Qt counts angles in
    // sixteenths of a degree, counterclockwise from three o'clock: 1440 is 90 degrees and a span
    // of 2160 is 135, so the value arc runs from 90 to 225 and the rest from -45 to 90. The loops
    // stay two degrees or more off these ends, where colours may blend.
    gauge.SetCurrentValue(50);
    const QImage image = paint(gauge, 200, 200);
    // Arc circle of radius 94 with a 10-unit pen: sample its outer half.
    // The value arc: 1440 for 2160 sixteenths, the top to the scale start.
    for (double a = 92; a <= 223; a += 1)
        QVERIFY2(at(image, qtAngle(kCentre, 96, a)) == kGreen, qPrintable(QString::number(a)));
    // The rest: -720 for 2160, the scale end up to the top.
    for (double a = -43; a <= 88; a += 1)
        QVERIFY2(at(image, qtAngle(kCentre, 96, a)) == kRed, qPrintable(QString::number(a)));
    // The gap below the hub stays empty.
    for (double a = 228; a <= 312; a += 1)
        QVERIFY2(at(image, qtAngle(kCentre, 96, a)) == kWhite, qPrintable(QString::number(a)));
}

void tst_HmiGauges::simplePointerAngle_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("clockwiseFromTop");
    // 45 degrees past straight down, then the value's share of 270.
    QTest::newRow("minimum: lower left") << 0.0 << 225.0;
    QTest::newRow("middle: straight up") << 50.0 << 0.0;
    QTest::newRow("maximum: lower right") << 100.0 << 135.0;
    QTest::newRow("quarter") << 25.0 << 292.5;
    // Not clamped while drawing: 45 + 405 degrees from straight down.
    QTest::newRow("150 past the end: left") << 150.0 << 270.0;
}

void tst_HmiGauges::simplePointerAngle()
{
    QFETCH(double, value);
    QFETCH(double, clockwiseFromTop);
    CHMIGaugeSimpleShape gauge;
    gauge.NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    // Blue goes to the pointer through the line colour, which is what bluish looks for below.
    gauge.SetLineColor(GVPColor(0x0000FF));
    // Set as the page may hand it, past the base's clamp.
    gauge.m_dCurrentValue = value;
    const QImage image = paint(gauge, 200, 200);
    // Between the hub (25) and the ticks (50) only the pointer draws.
    const QList<double> runs = runsOnCircle(image, kCentre, 40, bluish);
    // Ends the test when nothing or more than one pointer is found, so first() is never called on
    // an empty list.
    QCOMPARE(runs.size(), 1);
    QVERIFY2(angleGap(runs.first(), clockwiseFromTop) < 1.5, qPrintable(QString::number(runs.first())));
}

// A gauge in a 300 x 100 rectangle must draw itself in the centred square of side 100, x from 100
// to 200. The second gauge is given just that square, and both are painted on canvases of equal
// size, so the images can be compared whole.
void tst_HmiGauges::simpleSquareInWideRectangle()
{
    CHMIGaugeSimpleShape wide;
    wide.NbcSetLogicRect(GVPRect(0, 0, 300, 100));
    CHMIGaugeSimpleShape square;
    square.NbcSetLogicRect(GVPRect(100, 0, 200, 100));
    for (CHMIGaugeSimpleShape* g : { &wide, &square }) {
        g->SetBkColor(GVPColor(0xFF0000));
        g->SetCurrentValue(30);
    }
    QCOMPARE(paint(wide, 300, 100), paint(square, 300, 100));
}

void tst_HmiGauges::carBandAndDiscs()
{
    CHMIGaugeCarShape car;
    car.NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    car.SetBkColor(GVPColor(0x0000FF));
    car.PutPropColorValue(P_ID_BLINK_COLOR, GVPColor(0x00FF00));
    car.SetShadowPatternColor(GVPColor(0xFF0000));
    // Painted with the default value; the discs are sampled at 250 degrees, which lies in the gap
    // below the hub, outside the three pieces of the band.
    const QImage image = paint(car, 200, 200);
    // Outer disc 100, inner disc 90, band 50..60, cover below 50.
    QCOMPARE(at(image, qtAngle(kCentre, 95, 250)), qRgb(0, 0, 255));
    QCOMPARE(at(image, qtAngle(kCentre, 80, 250)), kGreen);
    QCOMPARE(at(image, qtAngle(kCentre, 40, 250)), kRed);
    // The three pieces: 36..225, -4.3..36.2 and -44.6..-4.1 degrees.
    QCOMPARE(at(image, qtAngle(kCentre, 55, 200)), qRgb(24, 189, 155));
    // 55 is the middle of the band's 50 to 60, and 16 degrees lies well inside the second piece,
    // away from where it meets its neighbours.
    QCOMPARE(at(image, qtAngle(kCentre, 55, 16)), qRgb(218, 218, 0));
    QCOMPARE(at(image, qtAngle(kCentre, 55, -25)), qRgb(255, 107, 107));
    // The band does not follow the value.
    car.SetCurrentValue(90);
    QCOMPARE(at(paint(car, 200, 200), qtAngle(kCentre, 55, 200)), qRgb(24, 189, 155));
}

// The second column is a Python expression over v that gives the expected text: 12.345 becomes "12
// V" and -3.2 becomes "-3 V". 99.5 is a tie on which rounding half up and Python's rounding to
// even agree, both giving 100.
void tst_HmiGauges::panelRingAndValueText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("python");
    QTest::newRow("12.345 without decimals") << 12.345 << "'%.0f V' % v";
    QTest::newRow("rounds half up") << 99.5 << "'%.0f V' % v";
    QTest::newRow("negative") << -3.2 << "'%.0f V' % v";
}

void tst_HmiGauges::panelRingAndValueText()
{
    QFETCH(double, value);
    QFETCH(QString, python);
    CHMIGaugePanelShape panel;
    panel.NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    // Lowered before the value is set, as the base clamps a value to the range and -3.2 would
    // otherwise not survive.
    panel.SetMinValue(-100);
    panel.SetCurrentValue(value);
    const QImage image = paint(panel, 200, 200);
    QCOMPARE(panel.valueText(), GaugeTest::python(QStringLiteral("v = %1\nprint(%2)").arg(pyNumber(value), python)));
    // The ring: radius 70 - 10 = 60, width 10, over the whole scale only.
    QCOMPARE(at(image, qtAngle(kCentre, 60, 90)), qRgb(54, 192, 254));
    QCOMPARE(at(image, qtAngle(kCentre, 60, 220)), qRgb(54, 192, 254));
    // Straight down is in the gap of the scale, so the ring must not close there.
    QCOMPARE(at(image, qtAngle(kCentre, 60, 270)), kWhite);
}

// The angles sampled lie halfway between steps of 2.7 degrees counted from the scale start at 225:
// 225 - 9.5 x 2.7 = 199.35, and likewise 49.5 steps give 91.35 and 94.5 steps give -30.15.
void tst_HmiGauges::arcOutlines()
{
    CHMIGaugeArcShape arc;
    arc.NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    arc.SetBkColor(GVPColor(0xFF0000));
    arc.SetCurrentValue(70);
    const QImage image = paint(arc, 200, 200);
    // Two thin outlines at 98 and 90 along the whole scale, whatever the value.
    auto near = [&](double radius, double a) {
        // Looks up to 1.5 units to either side in half steps, since a thin line may not give its
        // pure colour at the exact radius.
        for (double r = radius - 1.5; r <= radius + 1.5; r += 0.5)
            if (at(image, qtAngle(kCentre, r, a)) == kRed)
                return true;
        return false;
    };
    // Between the ticks, which cross the inner outline.
    for (double a : { 199.35, 91.35, -30.15 }) {
        QVERIFY(near(98, a));
        QVERIFY(near(90, a));
        QVERIFY(at(image, qtAngle(kCentre, 94, a)) != kRed);
    }
    // The outline stops with the scale and leaves the bottom open.
    QVERIFY(!near(98, 270));
}

void tst_HmiGauges::passesLeaveThePainterAsFound_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* k : { "simple", "car", "panel", "arc", "mini", "dial", "clock", "railway" })
        QTest::newRow(k) << QString::fromLatin1(k);
}

// A pass that changes the font, pen, brush, transform or opacity has to put it back, or the next
// thing drawn with the same painter would inherit it.
void tst_HmiGauges::passesLeaveThePainterAsFound()
{
    QFETCH(QString, kind);
    auto gauge = makeGauge(kind);
    gauge->NbcSetLogicRect(GVPRect(10, 10, 110, 110));
    gauge->SetCurrentValue(40);
    // Needed here because drawOnly goes past Paint, so the shape is prepared by hand.
    gauge->DoPreProp();
    QImage image = Canvas(120, 120);
    PaintOnShapePainter(image, [&](FXPainter& painter) {
        // The painter gets a font size, pen and brush that differ from a new painter's, so a pass
        // that resets to defaults instead of restoring is caught too.
        QPainter* p = painter.GetDC();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(23);
        p->setFont(font);
        p->setPen(QPen(Qt::magenta, 3));
        p->setBrush(Qt::cyan);
        // Taken from the painter instead of assumed to be the identity, since PaintOnShapePainter
        // may have set a transform of its own.
        const QTransform transform = p->transform();
        const QFont before = p->font();
        // The pass itself, past the paint frame that prepares each shape.
        drawOnly(*gauge, painter);
        QCOMPARE(p->font(), before);
        QCOMPARE(p->pen(), QPen(Qt::magenta, 3));
        QCOMPARE(p->brush(), QBrush(Qt::cyan));
        QCOMPARE(p->transform(), transform);
        QCOMPARE(p->opacity(), 1.0);
    });
}

// 21 ticks share the range, so a tick stands for 10 units and tick 10 for the value 0. Lit are the
// ticks from the middle to the value: -50 is tick (-50 + 100) / 10 = 5, which lights 5 to 10.
void tst_HmiGauges::miniTicksLight_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("firstLit");
    QTest::addColumn<int>("lastLit");
    // With both limits at -1 no index from 0 to 20 can be lit.
    QTest::newRow("middle: none lit") << 0.0 << -1 << -1;
    QTest::newRow("-50: 5 to the middle") << -50.0 << 5 << 10;
    QTest::newRow("50: the middle to 15") << 50.0 << 10 << 15;
    QTest::newRow("minimum: 0 to the middle") << -100.0 << 0 << 10;
    QTest::newRow("maximum: the middle to 20") << 100.0 << 10 << 20;
}

void tst_HmiGauges::miniTicksLight()
{
    QFETCH(double, value);
    QFETCH(int, firstLit);
    QFETCH(int, lastLit);
    CHMIGaugeMiniShape mini;
    mini.NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    // The range comes before the value, so that a negative value is not clamped away.
    mini.SetMinValue(-100);
    mini.SetMaxValue(100);
    // Green is the lit colour, red the unlit one and blue the border, so a sampled tick tells its
    // state by colour alone.
    mini.SetPatternColor(GVPColor(0x00FF00));
    mini.SetFontColor(GVPColor(0xFF0000));
    mini.SetLineColor(GVPColor(0x0000FF));
    mini.SetCurrentValue(value);
    const QImage image = paint(mini, 200, 200);
    // Tick i at 45 + 13.5 i degrees clockwise from straight down, 86..96.
    for (int i = 0; i <= 20; ++i) {
        // The step is 270 / 20 = 13.5 degrees. The 180 turns an angle from straight down into one
        // from the top: tick 10 comes to 360, straight up. Radius 91 is the middle of the tick's
        // 86 to 96.
        const QRgb c = at(image, clockwise(kCentre, 91, 180 + 45 + 13.5 * i));
        const bool lit = i >= firstLit && i <= lastLit;
        QVERIFY2(c == (lit ? kGreen : kRed), qPrintable(QStringLiteral("tick %1").arg(i)));
    }
    // At the exact middle the hub takes the border colour.
    QCOMPARE(at(image, 100, 100), value == 0.0 ? qRgb(0, 0, 255) : kGreen);
}

// The points cover the four main directions, the diagonals, the centre itself, where the angle has
// no direction, and both sides of straight down, where atan2 jumps from one end of its range to
// the other.
void tst_HmiGauges::pressedValueAsPython_data()
{
    QTest::addColumn<bool>("dial");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    const QList<QPointF> points{ { 100, 50 },   { 50, 100 },  { 150, 100 }, { 100, 150 }, { 99, 150 },
                                 { 101, 150 },  { 64.6, 135.4 }, { 135.4, 135.4 }, { 70, 40 }, { 180, 20 },
                                 { 100, 100 },  { 100.25, 100 }, { 0, 199 } };
    // Both gauges get the same points, so a row's name carries the gauge and the point to stay
    // unique.
    for (bool dial : { false, true })
        for (const QPointF& p : points)
            QTest::addRow("%s at (%g, %g)", dial ? "dial" : "mini", p.x(), p.y()) << dial << p.x() << p.y();
}

// With a = atan2(-dx, -dy), a press straight above the centre gives a = 0: the mini gauge gets 200
// / 360 x 180 - 100 = 0, the dial 135 x 100 / 270 = 50. Just left of straight down, at (99, 150),
// a is about 178.9 degrees: the mini gauge gets about -99.4, while the dial's result falls below
// its minimum and is clamped to 0.
void tst_HmiGauges::pressedValueAsPython()
{
    QFETCH(bool, dial);
    QFETCH(double, x);
    QFETCH(double, y);
    CHMIGaugeMiniShape mini;
    CHMIGaugeDialShape dialGauge;
    CGVDrawShape& gauge = dial ? static_cast<CGVDrawShape&>(dialGauge) : mini;
    gauge.NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    const double lo = dial ? 0 : -100;
    const double hi = 100;
    gauge.SetMinValue(lo);
    gauge.SetMaxValue(hi);
    paint(gauge, 10, 10);
    // A mark far outside the range, written straight to the field because the setter would clamp
    // it. If setPressedValue stored its result in the shape, the last check would no longer find
    // it.
    gauge.m_dCurrentValue = -12345;
    if (dial)
        dialGauge.setPressedValue(QPointF(x, y), GVPRect(0, 0, 200, 200));
    else
        mini.setPressedValue(QPointF(x, y), GVPRect(0, 0, 200, 200));
    // The dial spreads its range over 270 degrees and the mini gauge over the full 360, hence two
    // formulas. The dial's also uses a shorter value of pi.
    const QString formula = dial ? QStringLiteral("(-a * 180 / 3.1415926 + 0.5 * 270) * (hi - lo) / 270 + lo")
                                 : QStringLiteral("(hi - lo) / 360 * (180 - a * 180 / 3.141592653589793) + lo");
    // The pointer stands for the value at the gauge's decimals (the dial's
    // 0, the mini gauge's 1), rounded half away from zero.
    const QString program = QStringLiteral("import math\nlo, hi = %1, %2\ndx, dy = float(%3) - 100.0, float(%4) - 100.0\n"
                                           "a = math.atan2(-dx, -dy)\nv = %5\nv = lo if lo >= v else (hi if hi <= v else v)\n"
                                           "s = 10.0 ** %6\nv = math.copysign(math.floor(abs(v * s) + 0.5), v) / s\n"
                                           "print(repr(v))")
                                .arg(pyNumber(lo), pyNumber(hi), pyNumber(x), pyNumber(y), formula)
                                .arg(dial ? 0 : 1);
    const double expected = GaugeTest::python(program).toDouble();
    QCOMPARE(dial ? dialGauge.dragValue : mini.dragValue, expected);
    // Held only: the shape's value waits for the release.
    QCOMPARE(gauge.GetCurrentValue(), -12345.0);
}

void tst_HmiGauges::disabledGaugeTakesNoDrag_data()
{
    QTest::addColumn<bool>("dial");
    QTest::newRow("mini") << false;
    QTest::newRow("dial") << true;
}

// Runs a whole drag twice, first disabled and then enabled. The second half shows that the same
// kind of gesture does change the value, so the first half cannot pass just because the mouse
// calls have no effect.
void tst_HmiGauges::disabledGaugeTakesNoDrag()
{
    QFETCH(bool, dial);
    auto gauge = makeGauge(dial ? "dial" : "mini");
    gauge->NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    gauge->SetMinValue(-100);
    paint(*gauge, 10, 10);
    gauge->SetCurrentValue(20);
    gauge->PutPropBoolValue(P_ID_DISABLED, 1);
    // Press, move and release all go to the disabled gauge, so none of the three may let the drag
    // through.
    gauge->OnLButtonDown(1, CPoint(100, 50));
    gauge->OnMouseMove(1, CPoint(20, 100));
    gauge->OnLButtonUp(1, CPoint(20, 100));
    QCOMPARE(gauge->GetCurrentValue(), 20.0);
    gauge->PutPropBoolValue(P_ID_DISABLED, 0);
    // Above the centre of the rectangle the gauge hits on.
    const GVPPoint c = dial ? gauge->GetSnapRect().Center() : gauge->GetBoundRect().Center();
    // The move ends at the centre's own x, straight above it, which is the middle of -100 to 100.
    // The value stays 20 during the move and becomes 0 on release.
    gauge->OnLButtonDown(1, CPoint(100, 50));
    gauge->OnMouseMove(1, CPoint(c.x, 20));
    QCOMPARE(gauge->GetCurrentValue(), 20.0);
    gauge->OnLButtonUp(1, CPoint(c.x, 20));
    QCOMPARE(gauge->GetCurrentValue(), 0.0);
}

void tst_HmiGauges::clockHandsAtAFixedTime()
{
    // Hour: 15 x 30 + 30 x 0.5 = 465, which is 105 on the dial. Minute: 30 x 6 + 45 x 0.1 = 184.5.
    // Second: 45.5 x 6 = 273, so the half second counts too.
    s_time = QTime(15, 30, 45, 500);
    CHMIGaugeClockShape::SetTimeSource(fixedTime);
    CHMIGaugeClockShape clock;
    clock.NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    // Face, pattern and lines are white or grey, so the red hands are what reddish can find.
    clock.SetBkColor(GVPColor(0xFFFFFF));
    clock.SetPatternColor(GVPColor(0xC0C0C0));
    clock.SetLineColor(GVPColor(0xC0C0C0));
    clock.PutPropColorValue(P_ID_BLINK_COLOR, GVPColor(0xFF0000));
    clock.updateTime();
    const QImage image = paint(clock, 200, 200);
    // Hour 465 (105), minute 184.5, second 273 degrees from twelve o'clock;
    // the hands reach 40, 60 and 70.
    auto expect = [&](double radius, QList<double> angles) {
        const QList<double> runs = runsOnCircle(image, kCentre, radius, reddish);
        // A failed check returns from this lambda, not from the test, so the calls for the other
        // radii still run.
        QCOMPARE(runs.size(), angles.size());
        for (double a : angles) {
            bool found = false;
            for (double r : runs)
                found = found || angleGap(r, a) < 2.5;
            QVERIFY2(found, qPrintable(QStringLiteral("no hand at %1 on radius %2").arg(a).arg(radius)));
        }
    };
    // Each radius lies between two hand lengths: 30 crosses all three hands, 50 is past the hour
    // hand's 40, and 66 is past the minute hand's 60, leaving the second hand.
    expect(30, { 105.0, 184.5, 273.0 });
    expect(50, { 184.5, 273.0 });
    expect(66, { 273.0 });
}

void tst_HmiGauges::clockSecondStyles()
{
    s_time = QTime(1, 2, 10, 0);
    // Set before the clock is made: the angle is checked before any call of updateTime, so the
    // constructor must already have read the time. 10 seconds x 6 = 60 degrees.
    CHMIGaugeClockShape::SetTimeSource(fixedTime);
    CHMIGaugeClockShape clock;
    QCOMPARE(clock.secondStyle, 0);
    QVERIFY(!clock.secondTimer);
    QCOMPARE(clock.secondAngle, 60.0);
    // Style 1 leads by 5 degrees and touches no timer it was not given.
    clock.secondStyle = 1;
    clock.updateTime();
    QCOMPARE(clock.secondAngle, 65.0);
    // Style 3 freezes the angle.
    clock.secondStyle = 3;
    s_time = QTime(1, 2, 20, 0);
    clock.updateTime();
    // 20 seconds would stand at 120 degrees, yet the angle keeps its last value while sec goes on
    // being read.
    QCOMPARE(clock.secondAngle, 65.0);
    QCOMPARE(clock.sec, 20);
}

// The clock's value acts as a switch for its automatic start: 1 turns it on, while 0.7 turns it
// off. Turning it on without a host must neither fail nor leave a positive timer id behind, before
// or after a paint.
void tst_HmiGauges::clockTimerWithoutHost()
{
    CHMIGaugeClockShape clock;
    clock.NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    clock.SetCurrentValue(1);
    int on = 0;
    QVERIFY(clock.GetPropBoolValue(on, P_ID_GAUGE_AUTO_START));
    QCOMPARE(on, 1);
    // Without a host no timer id is given.
    QVERIFY(clock.m_nFlashTimerId <= 0);
    paint(clock, 200, 200);
    QVERIFY(clock.m_nFlashTimerId <= 0);
    clock.SetCurrentValue(0.7);
    // on still holds 1 from the call above, so the 0 compared next has to come from this call.
    clock.GetPropBoolValue(on, P_ID_GAUGE_AUTO_START);
    QCOMPARE(on, 0);
    QCOMPARE(clock.m_nFlashTimerId, -1);
    clock.SetCurrentValue(-3);
    QCOMPARE(clock.m_nFlashTimerId, -1);
    // The value is kept as given although it is negative; the clock does not clamp it.
    QCOMPARE(clock.GetCurrentValue(), -3.0);
}

// The number of decimals depends on the size of the value: two below 10, one at 25, none at 100 or
// for a negative value. 9.999 shows that the unrounded value decides: it keeps two decimals and
// reads "10.00".
void tst_HmiGauges::railwaySectorAndTexts_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("python");
    QTest::newRow("7.5 with two decimals") << 0.0 << 7.5 << "'%.2f' % v";
    QTest::newRow("25 with one") << 0.0 << 25.0 << "'%.1f' % v";
    QTest::newRow("100 with none") << 0.0 << 100.0 << "'%.0f' % v";
    QTest::newRow("negative with none") << -10.0 << -5.0 << "'%.0f' % v";
    QTest::newRow("just below 10") << 0.0 << 9.999 << "'%.2f' % v";
}

void tst_HmiGauges::railwaySectorAndTexts()
{
    QFETCH(double, minimum);
    QFETCH(double, value);
    QFETCH(QString, python);
    CHMIGaugeRailwayShape railway;
    QCOMPARE(railway.m_szPreferred, GVPSize(200, 200));
    // Wider than high, so the gauge must centre itself: the circle's centre is at x 150, and the
    // height of 200 sets its size.
    railway.NbcSetLogicRect(GVPRect(0, 0, 300, 200));
    railway.SetMinValue(minimum);
    railway.SetPatternColor(GVPColor(0x00FF00));
    railway.SetCurrentValue(value);
    const QImage image = paint(railway, 300, 200);
    QCOMPARE(CHMIGaugeRailwayShape::valueText(value),
             GaugeTest::python(QStringLiteral("v = %1\nprint(%2)").arg(pyNumber(value), python)));
    // The sector between radius 75 and 89 grows clockwise from twelve.
    const QPointF centre(150, 100);
    // The sector's end in degrees clockwise from the top: 25 of 100 gives 90, and -5 in the range
    // -10 to 100 gives 5 / 110 x 360, about 16.4.
    const double share = (value - minimum) / (100 - minimum) * 360;
    // Sampled off the two marks at 65 and 315 degrees.
    for (double a = 2; a < 360; a += 10) {
        // Samples within 3 degrees of the sector's end are left out, as the pixel there may be
        // blended. For an end at 90 this drops the sample at 92.
        if (std::fabs(a - share) < 3)
            continue;
        const QRgb c = at(image, clockwise(centre, 82, a));
        // Checks both ways: samples before the end must be green and those after it must not.
        QVERIFY2((c == kGreen) == (a < share), qPrintable(QString::number(a)));
    }
}

// The clock is not in the list, as it shows the time and not a share of a range.
void tst_HmiGauges::openRangeDrawsStaticParts_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* k : { "simple", "car", "panel", "arc", "mini", "dial", "railway" })
        QTest::newRow(k) << QString::fromLatin1(k);
}

// Minimum and maximum are equal here, so a share computed as (value - minimum) / (maximum -
// minimum) would divide by zero. The gauges must still draw their fixed parts, and nothing that
// moves with the value.
void tst_HmiGauges::openRangeDrawsStaticParts()
{
    QFETCH(QString, kind);
    auto gauge = makeGauge(kind);
    gauge->NbcSetLogicRect(GVPRect(0, 0, 200, 200));
    gauge->SetMinValue(50);
    gauge->SetMaxValue(50);
    gauge->SetBkColor(GVPColor(0xFF0000));
    // Values the base never clamps here, as a loaded page may hold them;
    // both show the same text.
    gauge->m_dCurrentValue = 50.21;
    const QImage first = paint(*gauge, 200, 200);
    gauge->m_dCurrentValue = 50.24;
    const QImage second = paint(*gauge, 200, 200);
    // 50.21 and 50.24 read the same at one decimal or none, so a difference between the images
    // could only come from a part placed by the value.
    QCOMPARE(first, second);
    QVERIFY(!IsBlank(first));
    if (kind == "simple") // the whole scale as the rest arc
        QCOMPARE(at(first, qtAngle(kCentre, 96, 90)), kRed);
    // No drag value either.
    if (auto* mini = dynamic_cast<CHMIGaugeMiniShape*>(gauge.get()))
        mini->setPressedValue(QPointF(100, 10), GVPRect(0, 0, 200, 200));
    if (auto* dial = dynamic_cast<CHMIGaugeDialShape*>(gauge.get()))
        dial->setPressedValue(QPointF(100, 10), GVPRect(0, 0, 200, 200));
    QCOMPARE(gauge->GetCurrentValue(), 50.24);
}

namespace {

// Returns whether the shape is of this gauge type, so that calls can be chained until one fits; a
// shape of another type is left unchanged.
template <class Gauge>
bool setPointerStyle(CGVDrawShape& s, int style)
{
    auto* g = dynamic_cast<Gauge*>(&s);
    if (g)
        g->pointerStyle = style;
    return g;
}

// Every pointer style of the gauge, lit in its own colours, side by side.
QImage pointerStrip(const QString& kind)
{
    const int side = 150;
    // Four squares of 150 side by side, 600 x 150 in all. The gauges are placed at different x in
    // the same image, so one picture holds the four styles.
    QImage strip = Canvas(4 * side, side);
    for (int style = 0; style < 4; ++style) {
        auto gauge = makeGauge(kind);
        // The || chain stops at the first type that fits, and its result is not used. A kind
        // missing from the chain would be drawn four times with its default style.
        setPointerStyle<CHMIGaugeSimpleShape>(*gauge, style) || setPointerStyle<CHMIGaugeCarShape>(*gauge, style)
            || setPointerStyle<CHMIGaugeArcShape>(*gauge, style) || setPointerStyle<CHMIGaugeDialShape>(*gauge, style)
            || setPointerStyle<CHMIGaugeMiniShape>(*gauge, style);
        // The mini gauge's value and the simple gauge's title are switched on so that the recorded
        // pictures cover these texts as well.
        if (auto* mini = dynamic_cast<CHMIGaugeMiniShape*>(gauge.get()))
            mini->valueVisible = true;
        if (auto* simple = dynamic_cast<CHMIGaugeSimpleShape*>(gauge.get()))
            simple->title = QStringLiteral("Flow");
        gauge->NbcSetLogicRect(GVPRect(style * side, 0, (style + 1) * side, side));
        gauge->SetBkColor(GVPColor(0x204080));
        gauge->SetLineColor(GVPColor(0x0000FF));
        gauge->SetPatternColor(GVPColor(0x00A000));
        gauge->SetShadowPatternColor(GVPColor(0xC06000));
        // The values 30, 40, 50 and 60 give each style its own pointer position.
        gauge->SetCurrentValue(30 + 10 * style);
        gauge->DoPreProp();
        PaintOnShapePainter(strip, [&](FXPainter& painter) { gauge->Paint(painter, GVXPaintInfoRec()); });
    }
    return strip;
}

} // namespace

void tst_HmiGauges::pointerStylesAsRecorded_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* k : { "simple", "car", "arc", "mini", "dial" })
        QTest::newRow(k) << QString::fromLatin1(k);
}

// The drawings as recorded in gaugepointers/; GV_RECORD_GAUGES=1 records them anew.
void tst_HmiGauges::pointerStylesAsRecorded()
{
    QFETCH(QString, kind);
    const QString file = QStringLiteral(GV_TEST_DATA_DIR "/gaugepointers/%1.png").arg(kind);
    // Both images are brought to the same format, without alpha, so that the comparison rests on
    // colour and not on how the PNG was stored.
    const QImage strip = pointerStrip(kind).convertToFormat(QImage::Format_RGB32);
    // When recording, the new file is read back and compared below, so such a run proves that the
    // file was written, not that the drawing is right. The pictures should be looked at before
    // they are kept.
    if (qEnvironmentVariableIsSet("GV_RECORD_GAUGES"))
        QVERIFY(strip.save(file));
    const QImage recorded = QImage(file).convertToFormat(QImage::Format_RGB32);
    // A missing or unreadable file gives a null image; the message names the path it was looked
    // for at.
    QVERIFY2(!recorded.isNull(), qPrintable(file));
    // Compared pixel by pixel with no tolerance, so another font or another way of smoothing edges
    // also makes this fail.
    QCOMPARE(strip, recorded);
}

// The moc output is included at the end because the Q_OBJECT class is defined in this source and
// not in a header; it needs the complete class above it.
QTEST_MAIN(tst_HmiGauges)
#include "tst_hmigauges.moc"
