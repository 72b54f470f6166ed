/*
 * Paints a round gauge about the centre of its snap rectangle and turns mouse drags into values.
 * DoDraw first copies the range, value and colours into mutable fields; the draw helpers and
 * setPressedValue then work on what the last paint stored. While the pointer is dragged, moves
 * fill dragValue, which the next paint shows in place of the shape's own value, and the button's
 * release passes it to SetSimpleValue. The helpers expect the painter's origin at the gauge's
 * centre, with y growing downwards.
 */
#include "shapes/hmi/hmigaugedialshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmigauge.h"
#include "shapes/hmi/gvhmiface.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

namespace {

// The pointer's turn at point, clockwise in degrees from the scale's start;
// straight down, in the middle of the gap, the turn wraps.
double turnAt(const QPointF& point, const GVPRect& rect, double sweep)
{
    // A press angle of 0 lands in the middle of the scale: with 45 degrees cut off at both ends
    // the sweep is 270 and the turn is 135. A turn below 0 or above the sweep lies in the gap,
    // which the clamp in setPressedValue brings back to an end.
    return -GVGauge::PressAngle(point, rect) * 180 / 3.1415926 + 0.5 * sweep;
}

} // namespace

CHMIGaugeDialShape::CHMIGaugeDialShape() = default;

CHMIGaugeDialShape::~CHMIGaugeDialShape() = default;

void CHMIGaugeDialShape::DoDraw(FXPainter& painter) const
{
    QPainter* p = painter.GetDC();
    const GVPPoint c = GetSnapRect().Center();
    // The shift is undone by hand at the end, not by save and restore, so whatever is drawn in
    // between must leave the painter's transform as it found it.
    p->translate(c.x, c.y);
    minValue = GetMinValue();
    maxValue = GetMaxValue();
    // Held, the pointer shows the dragged value; let go, the shape's own.
    value = held() ? dragValue : GetCurrentValue();
    const qint32 alpha = GetTransparentValue();
    darkColor = GVGauge::WithAlpha(m_crPatternCache, alpha);
    lightColor = GVGauge::WithAlpha(m_crBkCache, alpha);
    textColor = GVGauge::WithAlpha(m_crFontCache, alpha);
    // The scale and the shaded discs do not move with the value: kept as
    // images (the discs as they come out on the page), and both with what
    // they were drawn over.
    // The discs lie within the radius: a box that tight fits a window's clip.
    const int R = GVGauge::Radius(GetSnapRect());
    const int reach = R + 4;
    // Radius and both colours decide how the discs look. The same bytes go into the scale's key,
    // because the discs are drawn inside that layer and it must be redone when they change.
    const QByteArray discs = (GVHmiFaceKey() << R << darkColor << lightColor).Bytes();
    m_face.Under(p, GVGauge::kUnderLayer,
                 GVGauge::ScaleKey(p, m_face, discs, startAngle, endAngle, majorSteps, minorSteps, precision, minValue,
                                   maxValue, { textColor }),
                 GVGauge::Reach(GetSnapRect()), [&](QPainter* q) {
                     drawScale(q);
                     m_face.Solid(q, 1, discs, reach, [this](QPainter* r) {
                         drawBorderCircle(r);
                         drawBgCircle(r);
                     });
                 });
    // The pointer comes after the discs and before the knob, so the knob covers its inner end. An
    // unknown style draws no pointer but leaves the rest of the gauge intact.
    switch (pointerStyle) {
    case 0: drawPointerCircle(p); break;
    case 1: drawPointerIndicator(p); break;
    case 2: drawPointerIndicatorR(p); break;
    case 3: drawPointerTriangle(p); break;
    default: break;
    }
    // valueVisible belongs in the key because drawCenterCircle draws nothing when it is off;
    // without it, switching the value on or off would not change the key.
    m_face.Solid(p, 2, (GVHmiFaceKey() << R << darkColor << lightColor << valueVisible).Bytes(), reach,
                 [this](QPainter* q) { drawCenterCircle(q); });
    drawValue(p);
    p->translate(-c.x, -c.y);
}

void CHMIGaugeDialShape::OnPressed()
{
    dragged = false;
}

void CHMIGaugeDialShape::OnLButtonDown(unsigned flags, CPoint point)
{
    CGVHmiWidget::OnLButtonDown(flags, point);
    // The turn is followed from where the pointer was taken.
    turn.Take(turnAt(QPointF(point.x, point.y), GetSnapRect(), 360 - startAngle - endAngle));
}

void CHMIGaugeDialShape::OnMouseMove(unsigned flags, CPoint point)
{
    // A disabled gauge keeps its press tracking but takes no value.
    if (m_press.mousePressed && !GVGauge::IsDisabled(*this))
        setPressedValue(QPointF(point.x, point.y), GetSnapRect());
    CGVHmiWidget::OnMouseMove(flags, point);
}

void CHMIGaugeDialShape::OnLButtonUp(unsigned flags, CPoint point)
{
    // This has to be read before dragged is cleared, since held() depends on it. A click without a
    // move gives false and sets no value.
    const bool moved = held();
    dragged = false;
    turn.Release();
    CGVHmiWidget::OnLButtonUp(flags, point);
    // One value for the whole drag, the one the pointer showed.
    if (moved && !GVGauge::IsDisabled(*this))
        SetSimpleValue(dragValue);
}

bool CHMIGaugeDialShape::held() const
{
    return m_press.mousePressed && dragged;
}

void CHMIGaugeDialShape::setPressedValue(const QPointF& point, const GVPRect& rect)
{
    // Returning here leaves dragged untouched, so a press on a gauge without a range does not
    // count as a drag.
    if (!GVHmi::HasRange(minValue, maxValue))
        return;
    const double sweep = 360 - startAngle - endAngle;
    // With a range of 0 to 100 and a sweep of 270, a turn of 135 gives 50. A turn of 297 gives
    // 110, which is clamped to 100.
    double v = turn.Follow(turnAt(point, rect, sweep), sweep) * (maxValue - minValue) / sweep + minValue;
    if (minValue >= v)
        v = minValue;
    else if (maxValue <= v)
        v = maxValue;
    dragValue = GVGauge::AtDecimals(GVHmi::DraggedValue(*this, v), precision);
    dragged = true;
}

GVGauge::Dial CHMIGaugeDialShape::dial() const
{
    return { value, minValue, maxValue, startAngle, endAngle };
}

void CHMIGaugeDialShape::drawScale(QPainter* p) const
{
    const int R = GVGauge::Radius(GetSnapRect());
    const int r = GVGauge::Part(R, 0.8);
    // At R = 100, r is 80: the two kinds of tick get 72 to 80 and 72 to 77, so they share their
    // inner radius and differ in length and width.
    GVGauge::DrawKeptScale(p, m_face, 0, startAngle, endAngle, { majorSteps, minorSteps, r - 8, r, 1.5, r - 8, r - 3, 0.5 },
                           textColor, GVGauge::Part(R, 0.9), minValue, maxValue, textColor, precision);
}

void CHMIGaugeDialShape::shadedDisc(QPainter* p, int r, const QColor& top, const QColor& bottom) const
{
    // The gradient runs over the disc's full height, from -r at the top to r at the bottom.
    QLinearGradient gradient(0, -r, 0, r);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    GVGauge::DrawDisc(p, r, gradient);
}

void CHMIGaugeDialShape::drawBorderCircle(QPainter* p) const
{
    shadedDisc(p, GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.7), darkColor, lightColor);
}

void CHMIGaugeDialShape::drawBgCircle(QPainter* p) const
{
    // Smaller than the border disc and shaded the other way round, so a ring of a tenth of the
    // radius stays visible. It must be drawn second, or the border disc would cover it.
    shadedDisc(p, GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.6), lightColor, darkColor);
}

void CHMIGaugeDialShape::drawPointerCircle(QPainter* p) const
{
    const int R = GVGauge::Radius(GetSnapRect());
    const int h = GVGauge::Part(R, 0.15);
    const int o = GVGauge::Part(R, 0.1);
    p->save();
    p->setPen(Qt::NoPen);
    if (GVGauge::TurnToValue(p, dial())) {
        QLinearGradient gradient(0, 0, 2 * h, 2 * h);
        gradient.setColorAt(0, darkColor);
        gradient.setColorAt(1, lightColor);
        p->setBrush(gradient);
        // At R = 100, h is 15 and o is 10, so the circle spans y from 25 to 55 along the turned
        // axis. The line below starts at its centre, y = 40, and ends at 50, still inside the
        // circle.
        p->drawEllipse(QRect(-h, h + o, 2 * h, 2 * h));
        p->setPen(QPen(QBrush(darkColor), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        p->drawLine(0, 2 * h + o, 0, 2 * h + o + 10);
    }
    p->restore();
}

void CHMIGaugeDialShape::drawPointerIndicator(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.55);
    GVGauge::DrawPointerNeedle(p, dial(), Qt::NoPen, darkColor, 0.8, 5, r);
}

void CHMIGaugeDialShape::drawPointerIndicatorR(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.55);
    GVGauge::DrawPointerNeedleLine(p, dial(), darkColor, 0.6, 5, r, 4.0);
}

void CHMIGaugeDialShape::drawPointerTriangle(QPainter* p) const
{
    const int R = GVGauge::Radius(GetSnapRect());
    const int t = GVGauge::Part(R, 0.1);
    GVGauge::DrawPointerTip(p, dial(), Qt::NoPen, darkColor, t / 2, GVGauge::Part(R, 0.45), t);
}

void CHMIGaugeDialShape::drawCenterCircle(QPainter* p) const
{
    if (valueVisible)
        shadedDisc(p, GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.15), darkColor, lightColor);
}

void CHMIGaugeDialShape::drawValue(QPainter* p) const
{
    if (!valueVisible)
        return;
    const int R = GVGauge::Radius(GetSnapRect());
    // The text keeps its 12 pixels whatever the gauge's size; only the box it is centred in
    // follows the radius.
    QFont font = GVGauge::PixelFont(12);
    font.setWeight(75);
    GVGauge::DrawText(p, m_face, QRectF(-R, -R, 2 * R, 2 * R), Qt::AlignCenter, textColor, font,
                      GVGauge::Fixed(value, precision));
}
