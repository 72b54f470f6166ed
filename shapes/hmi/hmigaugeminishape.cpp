/*
 * Paints a small round gauge with a ring of ticks that light up with the value, and lets the mouse
 * turn its pointer. DoDraw stores the range, value and colours in mutable fields, which the
 * helpers, the tick logic and the range used by setPressedValue read afterwards. litTicks decides
 * which ticks are lit, and the scale is then drawn through a colour callback, so the same drawing
 * code serves the kept image and direct painting. A drag lives in dragValue until the button is
 * released, when SetSimpleValue receives it.
 */
#include "shapes/hmi/hmigaugeminishape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmigauge.h"
#include "shapes/hmi/gvhmiface.h"

#include <QtGui/QPainter>

namespace {

// The pointer's turn at point, a whole turn clockwise from straight below
// the centre, where it wraps.
double turnAt(const QPointF& point, const GVPRect& rect)
{
    // A press angle of 0 gives 180, straight above the centre, and the angles pi and -pi give 0
    // and 360, the two sides of the wrap.
    return 180 - GVGauge::PressAngle(point, rect) * 180 / 3.141592653589793;
}

} // namespace

CHMIGaugeMiniShape::CHMIGaugeMiniShape() = default;

CHMIGaugeMiniShape::~CHMIGaugeMiniShape() = default;

void CHMIGaugeMiniShape::DoDraw(FXPainter& painter) const
{
    QPainter* p = painter.GetDC();
    const GVPPoint c = GetSnapRect().Center();
    p->translate(c.x, c.y);
    minValue = GetMinValue();
    maxValue = GetMaxValue();
    // Held, the pointer shows the dragged value; let go, the shape's own.
    value = held() ? dragValue : GetCurrentValue();
    const qint32 alpha = GetTransparentValue();
    borderColor = GVGauge::WithAlpha(m_crLineCache, alpha);
    dialColor = GVGauge::WithAlpha(m_crBkCache, alpha);
    tickColor = GVGauge::WithAlpha(m_crFontCache, alpha);
    activeColor = GVGauge::WithAlpha(m_crPatternCache, alpha);
    // The ticks keep their places and the dial stays: which ticks are lit is
    // all that changes with the value. The dial's ring and disc, drawn over
    // the ticks' inner ends, are the last two parts of the same image.
    const int R = GVGauge::Radius(GetSnapRect());
    // The list holds one entry more than tickCount. With 20 steps there are 21 ticks, parts 0 to
    // 20; the ring is part 21 and the disc part 22. The numbering must agree in both callbacks
    // below.
    const QVector<bool> lit = litTicks();
    const int ticks = lit.size();
    // The key holds geometry only, since colours are asked for part by part. A new field that
    // moves or resizes a tick or the disc has to be added to it.
    m_face.Parts(
        p, 0, (GVHmiFaceKey() << R << startAngle << endAngle << tickCount).Bytes(), R + 8, ticks + 2,
        [this, ticks](QPainter* q, const std::function<QColor(int)>& colourOf) {
            drawScale(q, colourOf);
            drawBgCircle(q, colourOf(ticks), colourOf(ticks + 1));
        },
        [this, &lit, ticks](int i) {
            return i < ticks ? (lit[i] ? activeColor : tickColor) : i == ticks ? borderColor : dialColor;
        });
    // Drawn before the pointer, which therefore lies on top of the hub; both take their colour
    // from pointerColour().
    drawCenterCircle(p);
    switch (pointerStyle) {
    case 0: drawPointerLine(p); break;
    case 1: drawPointerIndicator(p); break;
    case 2: drawPointerIndicatorR(p); break;
    case 3: drawPointerTriangle(p); break;
    default: break;
    }
    drawValue(p);
    p->translate(-c.x, -c.y);
}

void CHMIGaugeMiniShape::OnPressed()
{
    dragged = false;
}

void CHMIGaugeMiniShape::OnLButtonDown(unsigned flags, CPoint point)
{
    CGVHmiWidget::OnLButtonDown(flags, point);
    // The turn is followed from where the pointer was taken.
    turn.Take(turnAt(QPointF(point.x, point.y), GetBoundRect()));
}

void CHMIGaugeMiniShape::OnMouseMove(unsigned flags, CPoint point)
{
    // A disabled gauge keeps its press tracking but takes no value.
    if (m_press.mousePressed && !GVGauge::IsDisabled(*this))
        setPressedValue(QPointF(point.x, point.y), GetBoundRect());
    CGVHmiWidget::OnMouseMove(flags, point);
}

void CHMIGaugeMiniShape::OnLButtonUp(unsigned flags, CPoint point)
{
    // Taken before dragged is cleared, because held() would be false afterwards and the dragged
    // value would never be set.
    const bool moved = held();
    dragged = false;
    turn.Release();
    CGVHmiWidget::OnLButtonUp(flags, point);
    // One value for the whole drag, the one the pointer showed.
    if (moved && !GVGauge::IsDisabled(*this))
        SetSimpleValue(dragValue);
}

bool CHMIGaugeMiniShape::held() const
{
    return m_press.mousePressed && dragged;
}

void CHMIGaugeMiniShape::setPressedValue(const QPointF& point, const GVPRect& rect)
{
    // An open range has no value to pick.
    if (!GVHmi::HasRange(minValue, maxValue))
        return;
    // The range is spread over the whole 360 degrees, not over the scale's sweep: from -100 to
    // 100, a turn of 90 gives -50 and a turn of 180 gives 0.
    double v = (maxValue - minValue) / 360 * turn.Follow(turnAt(point, rect), 360) + minValue;
    if (minValue >= v)
        v = minValue;
    else if (maxValue <= v)
        v = maxValue;
    dragValue = GVGauge::AtDecimals(GVHmi::DraggedValue(*this, v), precision);
    dragged = true;
}

GVGauge::Dial CHMIGaugeMiniShape::dial() const
{
    return { value, minValue, maxValue, startAngle, endAngle };
}

bool CHMIGaugeMiniShape::tickLit(int i, double valueAngle, double acc) const
{
    const double mid = minValue + (maxValue - minValue) * 0.5;
    if (doubleSided) {
        const int half = tickCount / 2;
        // Ticks light between the middle and the value. With -100 to 100, 20 steps and a sweep of
        // 270, a tick is 13.5 degrees; the value 50 stands at 202.5 and lights ticks 10 to 15.
        bool lit = i < half ? !(valueAngle > acc) : !(valueAngle < acc);
        if (i < half && value == minValue)
            lit = true;
        // The middle tick belongs to the upper half, so the test above leaves it dark for lower
        // values. The value -50 stands at 67.5 and lights ticks 5 to 9; this adds tick 10.
        if (value <= mid && i == tickCount / 2)
            lit = true;
        // Must come last: exactly in the middle nothing is lit, although the rules above have just
        // lit the middle tick.
        if (value == mid)
            lit = false;
        return lit;
    }
    bool lit = valueAngle >= acc;
    // Tick 0 sits at angle 0 and would otherwise be lit even at the minimum.
    if (value == minValue)
        lit = false;
    return lit;
}

QVector<bool> CHMIGaugeMiniShape::litTicks() const
{
    const double sweep = 360 - startAngle - endAngle;
    const double step = sweep / tickCount;
    const bool ranged = GVHmi::HasRange(minValue, maxValue);
    // Without a range the division is skipped and the angle is not used, as the loop below leaves
    // those ticks dark.
    const double valueAngle = ranged ? sweep / (maxValue - minValue) * (value - minValue) : 0.0;
    // Both ends of the scale carry a tick, hence the extra one. A negative tickCount cannot
    // produce a negative size.
    QVector<bool> lit(qMax(0, tickCount + 1));
    double acc = 0.0;
    for (int i = 0; i < lit.size(); ++i) {
        // An open range lights nothing.
        lit[i] = ranged && tickLit(i, valueAngle, acc);
        acc += step;
    }
    return lit;
}

void CHMIGaugeMiniShape::drawScale(QPainter* p) const
{
    const QVector<bool> lit = litTicks();
    drawScale(p, [this, &lit](int i) { return lit.value(i) ? activeColor : tickColor; });
}

void CHMIGaugeMiniShape::drawScale(QPainter* p, const std::function<QColor(int)>& colourOf) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.96);
    const double sweep = 360 - startAngle - endAngle;
    const double step = sweep / tickCount;
    p->save();
    // Each tick is drawn straight down from the centre and the painter is turned between them,
    // clockwise. With the default angles the first stands at 45 degrees, lower left, and the last
    // at 45 + 270 = 315, lower right.
    p->rotate(startAngle);
    QPen pen;
    pen.setWidthF(5.0);
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i <= tickCount; ++i) {
        pen.setColor(colourOf(i));
        p->setPen(pen);
        p->drawLine(QPointF(0, r - 10), QPointF(0, r));
        p->rotate(step);
    }
    p->restore();
}

void CHMIGaugeMiniShape::drawBgCircle(QPainter* p) const
{
    drawBgCircle(p, borderColor, dialColor);
}

void CHMIGaugeMiniShape::drawBgCircle(QPainter* p, const QColor& border, const QColor& dial) const
{
    // On a small gauge the disc hides the inner ends of the ticks: at R = 40 it reaches 30, while
    // the ticks start at 28.
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.75);
    p->save();
    QPen pen;
    pen.setWidthF(5.0);
    pen.setColor(border);
    p->setPen(pen);
    p->setBrush(dial);
    p->drawEllipse(QRect(-r, -r, 2 * r, 2 * r));
    p->restore();
}

QColor CHMIGaugeMiniShape::pointerColour() const
{
    const double mid = minValue + (maxValue - minValue) * 0.5;
    // The middle is worked out as in tickLit, so the pointer takes the border colour at exactly
    // the value where no tick is lit.
    return doubleSided && value == mid ? borderColor : activeColor;
}

void CHMIGaugeMiniShape::drawCenterCircle(QPainter* p) const
{
    GVGauge::DrawDisc(p, GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.15), pointerColour());
}

void CHMIGaugeMiniShape::drawPointerLine(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.62);
    p->save();
    if (GVGauge::TurnToValue(p, dial())) {
        // The round cap adds half the pen's width: at R = 100 the line ends at 62 and its tip at
        // 67, short of the dial's ring.
        p->setPen(QPen(QBrush(pointerColour()), 10.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        p->drawLine(0, 0, 0, r);
    }
    p->restore();
}

void CHMIGaugeMiniShape::drawPointerIndicator(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.65);
    GVGauge::DrawPointerNeedle(p, dial(), QPen(pointerColour(), 1), pointerColour(), 0.8, 8, r);
}

void CHMIGaugeMiniShape::drawPointerIndicatorR(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.62);
    GVGauge::DrawPointerNeedleLine(p, dial(), pointerColour(), 0.6, 8, r, 7.0);
}

void CHMIGaugeMiniShape::drawPointerTriangle(QPainter* p) const
{
    const int R = GVGauge::Radius(GetSnapRect());
    const int t = GVGauge::Part(R, 0.25);
    // t / 2 is an integer division: at R = 100, t is 25 and the half is 12.
    GVGauge::DrawPointerTip(p, dial(), QPen(pointerColour()), pointerColour(), t / 2, GVGauge::Part(R, 0.4), t);
}

void CHMIGaugeMiniShape::drawValue(QPainter* p) const
{
    if (!valueVisible)
        return;
    const int R = GVGauge::Radius(GetSnapRect());
    GVGauge::DrawText(p, m_face, QRect(-R, -R, 2 * R, GVGauge::Part(R, 1.65)), Qt::AlignHCenter | Qt::AlignBottom, Qt::white,
                      GVGauge::PixelFont(qMax(1, GVGauge::Part(R, 0.3))), QString::number(value, 'f', precision));
}
