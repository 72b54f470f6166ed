/*
 * Paints a gauge around the centre of its snap rectangle: arcs and scale first, then the pointer,
 * the hub over it and the value text last. DoDraw copies range, value and colours from the shape's
 * properties into mutable fields, and the draw methods read those, so they depend on that refresh
 * and on the origin being at the centre. Parts that stay the same between values go through
 * m_face, and the arcs through m_arcs, to be reused from one paint to the next.
 */
#include "shapes/hmi/hmigaugearcshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmigauge.h"
#include "shapes/hmi/gvhmiface.h"

#include <QtGui/QPainter>

#include <algorithm>

CHMIGaugeArcShape::CHMIGaugeArcShape() = default;

CHMIGaugeArcShape::~CHMIGaugeArcShape() = default;

void CHMIGaugeArcShape::DoDraw(FXPainter& painter) const
{
    QPainter* p = painter.GetDC();
    p->save();
    const GVPPoint c = GetSnapRect().Center();
    // With the origin at the centre, the draw methods can use radii and symmetric boxes directly.
    p->translate(c.x, c.y);
    minValue = GetMinValue();
    maxValue = GetMaxValue();
    value = GetCurrentValue();
    const qint32 alpha = GetTransparentValue();
    arcColor = GVGauge::WithAlpha(m_crBkCache, alpha);
    scaleColor = GVGauge::WithAlpha(m_crPatternCache, alpha);
    scaleTextColor = GVGauge::WithAlpha(m_crShadowPatternCache, alpha);
    pointerColor = GVGauge::WithAlpha(m_crLineCache, alpha);
    textColor = GVGauge::WithAlpha(m_crFontCache, alpha);
    p->setPen(UToCr(GetFontColor()));
    p->setFont(GetDrawFont());
    // The ticks and the hub do not move with the value: kept as images.
    const int R = GVGauge::Radius(GetSnapRect());
    drawArc(p);
    drawScale(p);
    // A style outside 0 to 3 leaves the gauge without a pointer; the hub and value still appear.
    switch (pointerStyle) {
    case 0: drawPointerCircle(p); break;
    case 1: drawPointerIndicator(p); break;
    case 2: drawPointerIndicatorR(p); break;
    case 3: drawPointerTriangle(p); break;
    default: break;
    }
    const auto hub = [this](QPainter* q) {
        drawRoundCircle(q);
        drawCenterCircle(q);
    };
    // The key has to name whatever the hub's look depends on, here the radius and the pointer
    // colour. A new input to either disc belongs in it too, or an old image would be shown. A
    // translucent colour takes the direct path.
    if (GVGauge::Opaque({ pointerColor }))
        m_face.Layer(p, 1, (GVHmiFaceKey() << R << pointerColor).Bytes(), GVGauge::Reach(GetSnapRect()), hub);
    else
        hub(p);
    drawValue(p);
    p->translate(-c.x, -c.y);
    p->restore();
}

// Bundles the fields as DoDraw last set them, so the pointer, whatever its style, uses the same
// value, range and angles.
GVGauge::Dial CHMIGaugeArcShape::dial() const
{
    return { value, minValue, maxValue, startAngle, endAngle };
}

// Splits the sweep at the value into two arcs that meet there, at two radii. Qt counts angles
// counter-clockwise from the right in sixteenths of a degree, so 270 is the bottom and the gauge
// fills clockwise from the lower left. With both angles at 45 and 25 in a range of 0 to 100, the
// sweep is 270 and part is 67.5: the first arc covers 157.5 to 225 degrees, the second -45 to
// 157.5.
void CHMIGaugeArcShape::drawArc(QPainter* p) const
{
    const int R = GVGauge::Radius(GetSnapRect());
    const double sweep = 360 - startAngle - endAngle;
    // HasRange guards the division; without a range part is 0 and the second arc takes the whole
    // sweep.
    const double part = GVHmi::HasRange(minValue, maxValue) ? (value - minValue) / (maxValue - minValue) * sweep : 0.0;
    const double rest = sweep - part;
    QPen pen;
    pen.setColor(arcColor);
    pen.setWidthF(2.0);
    // Kept as the pixels they set: a value comes back again and again.
    GVHmiArcMask::Part arcs[4];
    int n = 0;
    for (double f : { 0.98, 0.9 }) {
        const int r = GVGauge::Part(R, f);
        const QRect box(-r, -r, 2 * r, 2 * r);
        // This arc ends at 270 - startAngle whatever the value, so its end is the held one. The
        // second arc begins at the fixed far end of the sweep, so there it is the start.
        arcs[n++] = GVHmiArcMask::Part::Arc(box, GVHmi::ToInt32((270 - startAngle - part) * 16, 0),
                                            GVHmi::ToInt32(part * 16, 0), pen,
                                            GVHmiArcMask::Held::End);
        arcs[n++] = GVHmiArcMask::Part::Arc(box, GVHmi::ToInt32((270 - startAngle - part - rest) * 16, 0),
                                            GVHmi::ToInt32(rest * 16, 0), pen,
                                            GVHmiArcMask::Held::Start);
    }
    m_arcs.Draw(p, arcs, n);
}

void CHMIGaugeArcShape::drawScale(QPainter* p) const
{
    const int R = GVGauge::Radius(GetSnapRect());
    const int r = GVGauge::Part(R, 0.97);
    // Long and short ticks both end at r, just inside the outer arc, and the numbers sit further
    // in at 0.75 of the radius.
    GVGauge::DrawKeptScale(p, m_face, 0, startAngle, endAngle, { majorSteps, minorSteps, r - 12, r, 1.5, r - 5, r, 1.0 },
                           scaleColor, GVGauge::Part(R, 0.75), minValue, maxValue, scaleTextColor,
                           precision);
}

void CHMIGaugeArcShape::drawPointerCircle(QPainter* p) const
{
    GVGauge::DrawPointerDot(p, dial(), pointerColor, GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.3), 16);
}

void CHMIGaugeArcShape::drawPointerIndicator(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.75);
    GVGauge::DrawPointerNeedle(p, dial(), Qt::NoPen, pointerColor, 0.8, 5, r);
}

void CHMIGaugeArcShape::drawPointerIndicatorR(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.75);
    GVGauge::DrawPointerNeedleLine(p, dial(), pointerColor, p->opacity(), 5, r, 4.0);
}

void CHMIGaugeArcShape::drawPointerTriangle(QPainter* p) const
{
    const int R = GVGauge::Radius(GetSnapRect());
    GVGauge::DrawPointerTip(p, dial(), Qt::NoPen, pointerColor, 5, GVGauge::Part(R, 0.55), GVGauge::Part(R, 0.1));
}

void CHMIGaugeArcShape::drawRoundCircle(QPainter* p) const
{
    GVGauge::DrawDisc(p, GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.12), pointerColor, 0.5);
}

void CHMIGaugeArcShape::drawCenterCircle(QPainter* p) const
{
    GVGauge::DrawDisc(p, 8, pointerColor);
}

void CHMIGaugeArcShape::drawValue(QPainter* p) const
{
    const GVPRect& s = GetSnapRect();
    const int R = GVGauge::Radius(s);
    const int M = std::min(s.right - s.left, s.bottom - s.top);
    // The box hangs below the centre and follows the shorter side: for 200 it starts 50 down and
    // is 33 high, by integer division. The font size is fixed and does not follow the shape.
    GVGauge::DrawText(p, m_face, QRectF(-R, M / 4, 2 * R, M / 6), Qt::AlignCenter, textColor, GVGauge::PixelFont(30),
                      GVGauge::Fixed(value, precision));
}
