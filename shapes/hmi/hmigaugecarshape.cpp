/*
 * Paints a round gauge in layers from the back: two discs, a coloured pie whose middle is covered
 * to leave a band, the scale, the pointer, the hub, the value and an overlay. DoDraw first copies
 * range, value and colours into mutable fields that the draw methods then read, with the origin at
 * the centre. What does not depend on the value is kept as images, each found by a key built from
 * its inputs. The pie style decides how much can be kept, because in style 1 the band moves with
 * the value.
 */
#include "shapes/hmi/hmigaugecarshape.h"

#include "kernel/items/gvpropids.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmigauge.h"
#include "shapes/hmi/gvhmiface.h"

#include <QtGui/QPainter>

CHMIGaugeCarShape::CHMIGaugeCarShape() = default;

CHMIGaugeCarShape::~CHMIGaugeCarShape() = default;

void CHMIGaugeCarShape::DoDraw(FXPainter& painter) const
{
    QPainter* p = painter.GetDC();
    // The pass leaves the painter as it found it; the numbers use the
    // font the painter holds on entry.
    p->save();
    const GVPPoint c = GetSnapRect().Center();
    p->translate(c.x, c.y);
    minValue = GetMinValue();
    maxValue = GetMaxValue();
    value = GetCurrentValue();
    const qint32 alpha = GetTransparentValue();
    outerColor = GVGauge::WithAlpha(m_crBkCache, alpha);
    GVPColor blink = 0xFF0000;
    // The inner disc takes its colour from the blink colour property.
    GetPropColorValue(blink, P_ID_BLINK_COLOR);
    innerColor = GVGauge::WithAlpha(blink, alpha);
    coverColor = GVGauge::WithAlpha(m_crShadowPatternCache, alpha);
    scaleColor = GVGauge::WithAlpha(m_crPatternCache, alpha);
    pointerColor = GVGauge::WithAlpha(m_crLineCache, alpha);
    textColor = GVGauge::WithAlpha(m_crFontCache, alpha);

    // The dial, the ticks and the hub do not move with the value (the colour
    // pie does in its second style): kept as images.
    const int R = GVGauge::Radius(GetSnapRect());
    const int reach = GVGauge::Reach(GetSnapRect());
    // Style 1 splits the pie at the value, so neither the pie nor the cover disc above it can be
    // part of the kept dial.
    const bool pieMoves = pieStyle == 1;
    const auto dial = [this, pieMoves](QPainter* q) {
        drawOuterCircle(q);
        drawInnerCircle(q);
        if (!pieMoves) {
            drawColorPie(q);
            drawCoverCircle(q);
        }
    };
    // Lists what the dial lambda draws from: radius, pie style, angles and colours. The value is
    // left out because the pie that depends on it is not in the image. Anything new that the dial
    // reads must be added here, or an old image would be reused.
    const QByteArray dialKey = (GVHmiFaceKey() << R << outerColor << innerColor << pieStyle << startAngle << endAngle
                                               << pieStartColor << pieMiddleColor << pieEndColor << coverColor)
                                   .Bytes();
    const auto face = [&](QPainter* q) {
        // One translucent colour among these is enough to have the dial drawn directly.
        if (GVGauge::Opaque({ outerColor, innerColor, pieStartColor, pieMiddleColor, pieEndColor, coverColor }))
            m_face.Layer(q, 1, dialKey, reach, dial);
        else
            dial(q);
        // A moving pie goes over the kept discs, then the cover hides its middle, and the scale
        // follows in either style. Another order would cover the band or the ticks.
        if (pieMoves) {
            drawColorPie(q);
            drawCoverCircle(q);
        }
        drawScale(q);
    };
    // The dial and the scale lie first on the page: kept with what they
    // were drawn over, unless the pie moves.
    if (!pieMoves)
        m_face.Under(p, GVGauge::kUnderLayer,
                     GVGauge::ScaleKey(p, m_face, dialKey, startAngle, endAngle, majorSteps, minorSteps, precision,
                                       minValue, maxValue, { scaleColor }),
                     GVGauge::Reach(GetSnapRect()), face);
    else
        face(p);
    // A style outside 0 to 3 draws no pointer.
    switch (pointerStyle) {
    case 0: drawPointerCircle(p); break;
    case 1: drawPointerIndicator(p); break;
    case 2: drawPointerIndicatorR(p); break;
    case 3: drawPointerTriangle(p); break;
    default: break;
    }
    // The wider disc comes first, so that the centre disc leaves a rim of it showing.
    const auto hub = [this](QPainter* q) {
        drawRoundCircle(q);
        drawCenterCircle(q);
    };
    // The hub has a fixed pixel radius, so hubRadius stands in the key where the dial has R.
    if (GVGauge::Opaque({ pointerColor, centerColor }))
        m_face.Layer(p, 2, (GVHmiFaceKey() << hubRadius << pointerColor << centerColor).Bytes(), reach, hub);
    else
        hub(p);
    drawValue(p);
    drawOverlay(p);
    p->translate(-c.x, -c.y);
    p->restore();
}

GVGauge::Dial CHMIGaugeCarShape::dial() const
{
    return { value, minValue, maxValue, startAngle, endAngle };
}

void CHMIGaugeCarShape::drawOuterCircle(QPainter* p) const
{
    GVGauge::DrawDisc(p, GVGauge::Radius(GetSnapRect()), outerColor);
}

void CHMIGaugeCarShape::drawInnerCircle(QPainter* p) const
{
    GVGauge::DrawDisc(p, GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.9), innerColor);
}

// Fills pies that drawCoverCircle later reduces to a band. Angles are in sixteenths of a degree,
// counter-clockwise from the right, with 270 at the bottom. Styles other than 0 and 1 draw
// nothing, and so does style 1 without a range.
void CHMIGaugeCarShape::drawColorPie(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.6);
    const QRect box(-r, -r, 2 * r, 2 * r);
    const double sweep = 360 - startAngle - endAngle;
    p->save();
    p->setPen(Qt::NoPen);
    if (pieStyle == 0) {
        // The sweep is shared 70, 15 and 15 percent, clockwise from the lower left. With both
        // angles at 45 it is 270, which gives pies of 189, 40.5 and 40.5 degrees: from 225 down to
        // 36, then to -4.5, then to -45.
        const double p1 = 0.7 * sweep;
        const double p2 = 0.15 * sweep;
        p->setBrush(pieStartColor);
        p->drawPie(box, GVHmi::ToInt32((270 - startAngle - p1) * 16, 0), GVHmi::ToInt32(p1 * 16, 0));
        p->setBrush(pieMiddleColor);
        // The added 3, and the 6 for the last pie, turn each one slightly back over its neighbour.
        // In the 270 degree case this pie ends at 579 sixteenths while the first begins at 576, so
        // no gap shows between the colours.
        p->drawPie(box, GVHmi::ToInt32((270 - startAngle - p1 - p2) * 16 + 3, 0), GVHmi::ToInt32(p2 * 16, 0));
        p->setBrush(pieEndColor);
        p->drawPie(box, GVHmi::ToInt32((270 - startAngle - p1 - 2 * p2) * 16 + 6, 0), GVHmi::ToInt32(p2 * 16, 0));
    } else if (pieStyle == 1 && GVHmi::HasRange(minValue, maxValue)) {
        // With 25 in a range of 0 to 100 and a sweep of 270, part is 67.5: the start colour covers
        // 157.5 to 225 degrees and the end colour the other 202.5. The middle colour is not used
        // in this style.
        const double part = (value - minValue) / (maxValue - minValue) * sweep;
        const double rest = sweep - part;
        p->setBrush(pieStartColor);
        p->drawPie(box, GVHmi::ToInt32((270 - startAngle - part) * 16, 0), GVHmi::ToInt32(part * 16, 0));
        p->setBrush(pieEndColor);
        p->drawPie(box, GVHmi::ToInt32((270 - startAngle - part - rest) * 16, 0), GVHmi::ToInt32(rest * 16, 0));
    }
    p->restore();
}

void CHMIGaugeCarShape::drawCoverCircle(QPainter* p) const
{
    // At 0.5 of the radius over a pie of 0.6, it leaves a band a tenth of the radius wide.
    GVGauge::DrawDisc(p, GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.5), coverColor);
}

void CHMIGaugeCarShape::drawScale(QPainter* p) const
{
    const int R = GVGauge::Radius(GetSnapRect());
    const int r = GVGauge::Part(R, 0.72);
    // Ticks end at 0.72 of the radius, outside the colour band, and the numbers lie beyond them at
    // 0.82. Both use scaleColor.
    GVGauge::DrawKeptScale(p, m_face, 0, startAngle, endAngle, { majorSteps, minorSteps, r - 10, r, 1.5, r - 5, r, 0.5 },
                           scaleColor, GVGauge::Part(R, 0.82), minValue, maxValue, scaleColor,
                           precision);
}

void CHMIGaugeCarShape::drawPointerCircle(QPainter* p) const
{
    GVGauge::DrawPointerDot(p, dial(), pointerColor, GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.3), 12);
}

void CHMIGaugeCarShape::drawPointerIndicator(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.75);
    GVGauge::DrawPointerNeedle(p, dial(), Qt::NoPen, pointerColor, 0.8, 5, r);
}

void CHMIGaugeCarShape::drawPointerIndicatorR(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.75);
    GVGauge::DrawPointerNeedleLine(p, dial(), pointerColor, p->opacity(), 5, r, 4.0);
}

void CHMIGaugeCarShape::drawPointerTriangle(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.38);
    GVGauge::DrawPointerTip(p, dial(), Qt::NoPen, pointerColor, 5, r, 10);
}

void CHMIGaugeCarShape::drawRoundCircle(QPainter* p) const
{
    // With a hubRadius of 15 this disc has radius 18, so a rim of 3 pixels stays visible around
    // the centre disc.
    GVGauge::DrawDisc(p, hubRadius + 3, pointerColor, 0.8);
}

void CHMIGaugeCarShape::drawCenterCircle(QPainter* p) const
{
    GVGauge::DrawDisc(p, hubRadius, centerColor);
}

void CHMIGaugeCarShape::drawValue(QPainter* p) const
{
    const int R = GVGauge::Radius(GetSnapRect());
    // The box is centred on the dial, so the number lands on the hub; it has to be drawn after it.
    GVGauge::DrawText(p, m_face, QRectF(-R, -R, 2 * R, 2 * R), Qt::AlignCenter, textColor, GVGauge::PixelFont(18),
                      GVGauge::Fixed(value, precision));
}

void CHMIGaugeCarShape::drawOverlay(QPainter* p) const
{
    if (overlayVisible)
        GVGauge::DrawOverlay(p, m_face, GVGauge::Radius(GetSnapRect()), overlayColor);
}
