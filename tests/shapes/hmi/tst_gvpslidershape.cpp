#include "kernel/items/gvpropids.h"
#include "shapes/hmi/gvpslidershape.h"
#include "tests/kernel/shape/testhostview.h"
#include "hmipixels.h"

#include <QtTest/QtTest>

using namespace HmiPixels;

namespace {

const QRgb kRule = qRgb(255, 0, 0);

// A slider at (0, 0)-(w, 80) on a recording host, painted once so that its
// knob can be grabbed.
struct Slider
{
    Slider(int w, double min, double max)
    {
        shape.NbcSetSnapRect(GVPRect(0, 0, w, 80));
        shape.SetMinValue(min);
        shape.SetMaxValue(max);
        shape.SetLineColor(GVPColor(0xFF0000));
        shape.SetBrushType(0);
        shape.SetParentWnd(&host);
        shape.m_strName = QStringLiteral("s");
    }
    QImage paint()
    {
        shape.DoPreProp();
        return draw(shape.GetSnapRect().right + 20, 100, [this](FXPainter& p) { shape.DoDraw(p); });
    }
    // Press on the knob where the last paint put it, then move to x.
    void drag(int x)
    {
        const QPointF knob = shape.m_rcKnob.center();
        shape.OnLButtonDown(0, CPoint(qRound(knob.x()), qRound(knob.y())));
        shape.OnMouseMove(0, CPoint(x, 50));
    }
    void release(int x) { shape.OnLButtonUp(0, CPoint(x, 50)); }
    QStringList writes() const { return host.log.filter(QStringLiteral("DoEventDragSlider")); }

    TestHostView host;
    CGVPSliderShape shape;
};

// Runs of the colour along one row: the ticks a row crosses.
int runs(const QImage& image, int y, QRgb colour)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == colour && (x == 0 || image.pixel(x - 1, y) != colour))
            ++n;
    return n;
}

} // namespace

// The slider: its knob shows the value, dragging it sets a new one when it
// is let go, and its rule of ticks.
class tst_GVPSliderShape : public QObject
{
    Q_OBJECT

private slots:
    void constructed();
    void drag_data();
    void drag();
    void moveOutsideTheRuleStopsAtItsEnd_data();
    void moveOutsideTheRuleStopsAtItsEnd();
    void pressBeforeThePaintCannotGrab();
    void disabledSliderDoesNotMove();
    void noValueWithoutARangeOrARule_data();
    void noValueWithoutARangeOrARule();
    void equalValueWritesNothing();
    void valueFromTheTagMovesTheKnob_data();
    void valueFromTheTagMovesTheKnob();
    void heldKnobStaysWithTheHand();
    void tipValueIsTheWrittenValue();
    void longTicksEveryTenth();
    void wideRangeThinsTheTicks();
    void grooveStyles_data();
    void grooveStyles();
};

void tst_GVPSliderShape::constructed()
{
    CGVPSliderShape s;
    QCOMPARE(s.m_szPreferred, GVPSize(200, 80));
    QCOMPARE(s.GetCheckStyle(), 0);
    QCOMPARE(s.m_dKnobX, 20.0);
    QVERIFY(s.m_rcKnob.isEmpty());
}

void tst_GVPSliderShape::drag_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("value");
    QTest::newRow("middle") << 0.0 << 100.0 << 120 << 50.0;
    QTest::newRow("rule start") << 0.0 << 100.0 << 20 << 0.0;
    QTest::newRow("rule end") << 0.0 << 100.0 << 220 << 100.0;
    QTest::newRow("negative minimum") << -50.0 << 50.0 << 70 << -25.0;
}

void tst_GVPSliderShape::drag()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, x);
    QFETCH(double, value);
    Slider s(240, min, max);
    s.shape.m_dCurrentValue = 1234;
    s.paint();
    // The value past the maximum stands at the rule's end.
    QCOMPARE(s.shape.m_dKnobX, 220.0);
    s.drag(x);
    QVERIFY(s.shape.m_bPressed);
    QCOMPARE(s.shape.m_dKnobX, double(x));
    QCOMPARE(s.shape.m_dDragValue, value);
    // Held, nothing is written and the shape keeps its value.
    QVERIFY(s.writes().isEmpty());
    QCOMPARE(s.shape.GetCurrentValue(), 1234.0);
    s.release(x);
    QVERIFY(!s.shape.m_bPressed);
    QCOMPARE(s.shape.GetCurrentValue(), value);
    QCOMPARE(s.writes(), QStringList{ QStringLiteral("DoEventDragSlider s %1").arg(value) });
}

void tst_GVPSliderShape::moveOutsideTheRuleStopsAtItsEnd_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("knob");
    QTest::addColumn<double>("value");
    QTest::newRow("past the end") << 230 << 220.0 << 100.0;
    QTest::newRow("past the shape's right edge") << 400 << 220.0 << 100.0;
    QTest::newRow("before the start") << 5 << 20.0 << 0.0;
    QTest::newRow("left of the shape") << -60 << 20.0 << 0.0;
}

void tst_GVPSliderShape::moveOutsideTheRuleStopsAtItsEnd()
{
    QFETCH(int, x);
    QFETCH(double, knob);
    QFETCH(double, value);
    Slider s(240, 0, 100);
    s.shape.m_dCurrentValue = 50;
    s.paint();
    // Near the end first: the move past it still gives the end itself.
    s.drag(x > 120 ? 208 : 32);
    s.shape.OnMouseMove(0, CPoint(x, 50));
    QCOMPARE(s.shape.m_dDragValue, value);
    QCOMPARE(s.shape.m_dKnobX, knob);
    s.release(x);
    QCOMPARE(s.writes(), QStringList{ QStringLiteral("DoEventDragSlider s %1").arg(value) });
}

void tst_GVPSliderShape::pressBeforeThePaintCannotGrab()
{
    Slider s(240, 0, 100);
    s.drag(120);
    s.release(120);
    QVERIFY(!s.shape.m_bPressed);
    QVERIFY(s.writes().isEmpty());
}

void tst_GVPSliderShape::disabledSliderDoesNotMove()
{
    Slider s(240, 0, 100);
    s.shape.PutPropBoolValue(P_ID_DISABLED, 1);
    s.paint();
    s.drag(120);
    s.release(120);
    QVERIFY(s.writes().isEmpty());
    QCOMPARE(s.shape.m_dKnobX, 20.0);
}

void tst_GVPSliderShape::noValueWithoutARangeOrARule_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("max");
    QTest::newRow("empty range") << 240 << 0.0;
    QTest::newRow("rule of no length") << 40 << 100.0;
}

void tst_GVPSliderShape::noValueWithoutARangeOrARule()
{
    QFETCH(int, width);
    QFETCH(double, max);
    Slider s(width, 0, max);
    s.shape.m_dCurrentValue = 7;
    s.paint();
    s.shape.m_rcKnob = QRectF(0, 0, 300, 80);
    s.drag(20);
    QVERIFY(s.shape.m_bPressed);
    s.release(20);
    QCOMPARE(s.shape.GetCurrentValue(), 7.0);
    QVERIFY(s.writes().isEmpty());
}

void tst_GVPSliderShape::equalValueWritesNothing()
{
    // Taken and let go, or dragged away and back to its value: no write.
    Slider s(240, 0, 100);
    s.shape.SetCurrentValue(50);
    s.paint();
    s.drag(120);
    s.release(120);
    s.paint();
    s.drag(150);
    s.shape.OnMouseMove(0, CPoint(120, 50));
    s.release(120);
    QVERIFY(s.writes().isEmpty());
    QCOMPARE(s.shape.GetCurrentValue(), 50.0);
}

void tst_GVPSliderShape::valueFromTheTagMovesTheKnob_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("shown");
    QTest::addColumn<int>("knob");
    QTest::newRow("75") << 75.0 << 75.0 << 170;
    QTest::newRow("40") << 40.0 << 40.0 << 100;
    QTest::newRow("past the maximum") << 170.0 << 100.0 << 220;
    QTest::newRow("below the minimum") << -5.0 << 0.0 << 20;
}

void tst_GVPSliderShape::valueFromTheTagMovesTheKnob()
{
    QFETCH(double, value);
    QFETCH(double, shown);
    QFETCH(int, knob);
    Slider s(240, 0, 100);
    s.shape.SetCurrentValue(value);
    QCOMPARE(s.shape.GetCurrentValue(), shown);
    QCOMPARE(s.shape.GetEditText(), QString::number(shown, 'f', 2));
    QVERIFY(s.host.log.contains(QStringLiteral("DoCurrentValueChange s %1").arg(value)));
    // The knob's pointer, in the slider-top colour, stands at the value.
    s.shape.SetShadowColor(GVPColor(0x00FF00));
    const QImage image = s.paint();
    QCOMPARE(s.shape.m_dKnobX, double(knob));
    QCOMPARE(image.pixel(knob, 40), qRgb(0, 255, 0));
    QVERIFY(image.pixel(knob + 8, 40) != qRgb(0, 255, 0));
    QVERIFY(s.writes().isEmpty());
}

void tst_GVPSliderShape::heldKnobStaysWithTheHand()
{
    Slider s(240, 0, 100);
    s.paint();
    s.drag(120);
    // The tag changes under the operator's hand: the knob stays in it.
    s.shape.SetCurrentValue(75);
    s.paint();
    QCOMPARE(s.shape.m_dKnobX, 120.0);
    QCOMPARE(s.shape.m_dDragValue, 50.0);
    s.release(120);
    QCOMPARE(s.writes(), QStringList{ QStringLiteral("DoEventDragSlider s 50") });
}

void tst_GVPSliderShape::tipValueIsTheWrittenValue()
{
    // 133 of 200 units over 0..100 is 66.5: the tip shows 67, and 67 is written.
    Slider s(240, 0, 100);
    s.paint();
    s.drag(153);
    QCOMPARE(s.shape.m_dDragValue, 67.0);
    s.release(153);
    QCOMPARE(s.writes(), QStringList{ QStringLiteral("DoEventDragSlider s 67") });
}

void tst_GVPSliderShape::longTicksEveryTenth()
{
    Slider s(200, 0, 100);
    const QImage image = s.paint();
    // Row 26 lies above the short ticks (40 - 11) and above the pointer.
    QCOMPARE(runs(image, 26, kRule), 11);
    QVERIFY(runs(image, 32, kRule) > 50);
}

void tst_GVPSliderShape::wideRangeThinsTheTicks()
{
    Slider s(240, 0, 10000000);
    const QImage image = s.paint();
    // Still ticks, never more than one a unit of rule; the long ones carry labels.
    const int ticks = runs(image, 32, kRule);
    QVERIFY(ticks > 0);
    QVERIFY(ticks <= 201);
}

void tst_GVPSliderShape::grooveStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("knob");
    QTest::newRow("box knob") << 1 << true;
    QTest::newRow("round knob") << 2 << true;
    QTest::newRow("unknown style has no knob") << 4 << false;
}

void tst_GVPSliderShape::grooveStyles()
{
    QFETCH(int, style);
    QFETCH(bool, knob);
    Slider s(240, 0, 100);
    s.shape.SetCheckStyle(style);
    s.shape.SetShadowColor(GVPColor(0x00FF00));
    const QImage image = s.paint();
    // The groove: filled in the shadow colour along the rule, no ticks above it.
    QCOMPARE(image.pixel(120, 40), qRgb(0, 255, 0));
    QCOMPARE(runs(image, 26, kRule), 0);
    QCOMPARE(!s.shape.m_rcKnob.isEmpty(), knob);
}

QTEST_MAIN(tst_GVPSliderShape)
#include "tst_gvpslidershape.moc"
