/*
 * Draws a simple round gauge from back to front: value arc, scale, one of four pointers, hub,
 * value, title and overlay. DoDraw moves the origin to the centre and refreshes range, value and
 * most colours in mutable members, so the drawing methods rely on having been called from there.
 * The scale and an opaque hub are kept in m_face and the arcs in m_arcs, while dial() hands the
 * same value, range and angles to whichever pointer is chosen.
 */
#include "shapes/hmi/hmigaugesimpleshape.h"

#include "kernel/items/gvpropids.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmigauge.h"
#include "shapes/hmi/gvhmiface.h"

#include <QtGui/QPainter>

#include <cmath>

CHMIGaugeSimpleShape::CHMIGaugeSimpleShape() = default;

CHMIGaugeSimpleShape::~CHMIGaugeSimpleShape() = default;

void CHMIGaugeSimpleShape::DoDraw(FXPainter& painter) const
{
    const GVPRect& snap = GetSnapRect();
    QPainter* p = painter.GetDC();
    p->save();
    const GVPPoint c = snap.Center();
    p->translate(c.x, c.y);
    minValue = GetMinValue();
    maxValue = GetMaxValue();
    value = GetCurrentValue();
    const qint32 alpha = GetTransparentValue();
    arcBackColor = GVGauge::WithAlpha(m_crBkCache, alpha);
    scaleColor = GVGauge::WithAlpha(m_crShadowPatternCache, alpha);
    pointerColor = GVGauge::WithAlpha(m_crLineCache, alpha);
    valueTextColor = GVGauge::WithAlpha(m_crFontCache, alpha);
    titleColor = GVGauge::WithAlpha(m_crPatternCache, alpha);
    // This start value stays in force if the property call leaves the variable as it is.
    GVPColor blink = 0xFF0000;
    GetPropColorValue(blink, P_ID_BLINK_COLOR);
    arcValueColor = GVGauge::WithAlpha(blink, alpha);
    p->setPen(UToCr(GetFontColor()));
    p->setFont(GetDrawFont());

    // The ticks and the hub do not move with the value: kept as images.
    const int R = GVGauge::Radius(snap);
    drawArc(p);
    drawScale(p);
    // Any other style draws no pointer, but the hub still appears. The hub comes after the pointer
    // so that it covers the pointer's inner end.
    switch (pointerStyle) {
    case 0: drawPointerCircle(p); break;
    case 1: drawPointerIndicator(p); break;
    case 2: drawPointerIndicatorR(p); break;
    case 3: drawPointerTriangle(p); break;
    default: break;
    }
    const auto hub = [this](QPainter* q) {
        // The wider disc, 0.25 of the radius, goes first; in the other order it would lie over the
        // one of 0.2.
        drawRoundCircle(q);
        drawCenterCircle(q);
    };
    // Radius and pointerColor are the only changing inputs of the two discs, so they make up the
    // key. Slot 1 keeps the hub apart from the scale, which uses slot 0.
    if (GVGauge::Opaque({ pointerColor }))
        m_face.Layer(p, 1, (GVHmiFaceKey() << R << pointerColor).Bytes(), GVGauge::Reach(snap), hub);
    else
        hub(p);
    drawValue(p);
    drawTitle(p);
    drawOverlay(p);
    p->translate(-c.x, -c.y);
    p->restore();
}

GVGauge::Dial CHMIGaugeSimpleShape::dial() const
{
    // Built from the refreshed members, so it is only current after DoDraw has read the
    // properties.
    return { value, minValue, maxValue, startAngle, endAngle };
}

void CHMIGaugeSimpleShape::drawArc(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.99);
    // Flat caps end each arc exactly at its angle; round or square ones would reach 5 pixels into
    // the neighbouring arc.
    QPen pen(QBrush(arcValueColor), 10.0, Qt::SolidLine, Qt::FlatCap, Qt::PenJoinStyle(0x1C0));
    const double sweep = 360 - startAngle - endAngle;
    // An open range shows the whole scale as the rest arc.
    double part = 0;
    if (GVHmi::HasRange(minValue, maxValue)) {
        part = (value - minValue) / (maxValue - minValue) * sweep;
        if (markVisible) {
            // A visible mark takes the place of the value in the arc: with markValue 80 in 0 to
            // 100 it covers 216 of 270 degrees in markColor. Pointer and text still show the
            // value.
            part = (markValue - minValue) / (maxValue - minValue) * sweep;
            pen.setColor(markColor);
        }
    }
    const double rest = sweep - part;
    // Inset by half the pen width, so the stroke's outer edge falls on r: for r = 99 the path lies
    // at 94 and the stroke covers 89 to 99.
    const QRectF box(5 - r, 5 - r, 2 * r - 10, 2 * r - 10);
    // Kept as the pixels they set: a value comes back again and again.
    GVHmiArcMask::Part arcs[2];
    // Qt angles run counterclockwise, so the start is worked back from the scale's beginning. With
    // both angles 45 and a quarter of the range, part is 67.5 and the arc runs from 157.5 to 225
    // degrees. 225, the lower left, is fixed for every value, hence Held::End.
    arcs[0] = GVHmiArcMask::Part::Arc(box, GVHmi::ToInt32((270 - startAngle - part) * 16, 0),
                                      GVHmi::ToInt32(part * 16, 0), pen,
                                            GVHmiArcMask::Held::End);
    pen.setColor(arcBackColor);
    // Takes over where the first arc starts: in the same example it runs from -45 to 157.5. Here
    // the start is the fixed side.
    arcs[1] = GVHmiArcMask::Part::Arc(box, GVHmi::ToInt32((270 - startAngle - part - rest) * 16, 0),
                                      GVHmi::ToInt32(rest * 16, 0), pen,
                                            GVHmiArcMask::Held::Start);
    m_arcs.Draw(p, arcs, 2);
}

void CHMIGaugeSimpleShape::drawScale(QPainter* p) const
{
    const int R = GVGauge::Radius(GetSnapRect());
    const int r = GVGauge::Part(R, 0.6);
    // Both tick lengths end at r and differ inward: for R = 100 they run from 50 to 60 and from 55
    // to 60.
    GVGauge::DrawKeptScale(
        p, m_face, 0, startAngle, endAngle, { majorSteps, minorSteps, r - 10, r, 1.5, r - 5, r, 0.5 }, scaleColor,
        GVGauge::Part(R, 0.75), minValue, maxValue, scaleColor, 0, true);
}

void CHMIGaugeSimpleShape::drawPointerCircle(QPainter* p) const
{
    GVGauge::DrawPointerDot(p, dial(), pointerColor, GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.3), 12);
}

void CHMIGaugeSimpleShape::drawPointerIndicator(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.75);
    GVGauge::DrawPointerNeedle(p, dial(), Qt::NoPen, pointerColor, 0.8, 5, r);
}

void CHMIGaugeSimpleShape::drawPointerIndicatorR(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.75);
    GVGauge::DrawPointerNeedleLine(p, dial(), pointerColor, 0.6, 5, r, 4.0);
}

void CHMIGaugeSimpleShape::drawPointerTriangle(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.45);
    GVGauge::DrawPointerTip(p, dial(), Qt::NoPen, pointerColor, 5, r, 10);
}

void CHMIGaugeSimpleShape::drawRoundCircle(QPainter* p) const
{
    GVGauge::DrawDisc(p, GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.25), pointerColor, 0.6);
}

void CHMIGaugeSimpleShape::drawCenterCircle(QPainter* p) const
{
    GVGauge::DrawDisc(p, GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.2), pointerColor);
}

void CHMIGaugeSimpleShape::drawValue(QPainter* p) const
{
    const int R = GVGauge::Radius(GetSnapRect());
    // The box is the whole square around the centre, so the number sits on the hub and has to be
    // drawn after it. It is rounded to a whole number: 49.6 shows as 50.
    GVGauge::DrawText(p, m_face, QRectF(-R, -R, 2 * R, 2 * R), Qt::AlignCenter, valueTextColor, GVGauge::PixelFont(20),
                      QString::number(value, 'f', 0));
}

void CHMIGaugeSimpleShape::drawTitle(QPainter* p) const
{
    const QString shown = GetTitleText();
    if (shown.isEmpty())
        return;
    const int R = GVGauge::Radius(GetSnapRect());
    // The box begins 30 pixels below the centre and ends at the radius, so for R = 100 the title
    // is centred at y = 65.
    GVGauge::DrawText(p, m_face, QRectF(-R, 30, 2 * R, R - 30), Qt::AlignCenter, titleColor, GVGauge::PixelFont(13), shown);
}

void CHMIGaugeSimpleShape::drawOverlay(QPainter* p) const
{
    // Drawn last to lie over everything else. DoDraw does not set overlayColor from the
    // properties, so it keeps its own alpha.
    if (overlayVisible)
        GVGauge::DrawOverlay(p, m_face, GVGauge::Radius(GetSnapRect()), overlayColor);
}
