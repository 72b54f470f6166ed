#include "shapes/hmi/hmigaugecarshape.h"

#include "kernel/items/gvpropids.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmigauge.h"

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
    GetPropColorValue(blink, P_ID_BLINK_COLOR);
    innerColor = GVGauge::WithAlpha(blink, alpha);
    coverColor = GVGauge::WithAlpha(m_crShadowPatternCache, alpha);
    scaleColor = GVGauge::WithAlpha(m_crPatternCache, alpha);
    pointerColor = GVGauge::WithAlpha(m_crLineCache, alpha);
    textColor = GVGauge::WithAlpha(m_crFontCache, alpha);

    drawOuterCircle(p);
    drawInnerCircle(p);
    drawColorPie(p);
    drawCoverCircle(p);
    drawScale(p);
    drawScaleNum(p);
    switch (pointerStyle) {
    case 0: drawPointerCircle(p); break;
    case 1: drawPointerIndicator(p); break;
    case 2: drawPointerIndicatorR(p); break;
    case 3: drawPointerTriangle(p); break;
    default: break;
    }
    drawRoundCircle(p);
    drawCenterCircle(p);
    drawValue(p);
    drawOverlay(p);
    p->translate(-c.x, -c.y);
    p->restore();
}

bool CHMIGaugeCarShape::turnToValue(QPainter* p) const
{
    double degrees = 0;
    if (!GVGauge::PointerTurn(value, minValue, maxValue, startAngle, endAngle, degrees))
        return false;
    p->rotate(startAngle);
    p->rotate(degrees);
    return true;
}

namespace {

void disc(QPainter* p, int r, const QColor& colour)
{
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(colour);
    p->drawEllipse(QRect(-r, -r, 2 * r, 2 * r));
    p->restore();
}

} // namespace

void CHMIGaugeCarShape::drawOuterCircle(QPainter* p) const
{
    disc(p, GVGauge::Radius(GetSnapRect()), outerColor);
}

void CHMIGaugeCarShape::drawInnerCircle(QPainter* p) const
{
    disc(p, GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.9), innerColor);
}

void CHMIGaugeCarShape::drawColorPie(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.6);
    const QRect box(-r, -r, 2 * r, 2 * r);
    const double sweep = 360 - startAngle - endAngle;
    p->save();
    p->setPen(Qt::NoPen);
    if (pieStyle == 0) {
        const double p1 = 0.7 * sweep;
        const double p2 = 0.15 * sweep;
        p->setBrush(pieStartColor);
        p->drawPie(box, GVHmi::ToInt32((270 - startAngle - p1) * 16, 0), GVHmi::ToInt32(p1 * 16, 0));
        p->setBrush(pieMiddleColor);
        p->drawPie(box, GVHmi::ToInt32((270 - startAngle - p1 - p2) * 16 + 3, 0), GVHmi::ToInt32(p2 * 16, 0));
        p->setBrush(pieEndColor);
        p->drawPie(box, GVHmi::ToInt32((270 - startAngle - p1 - 2 * p2) * 16 + 6, 0), GVHmi::ToInt32(p2 * 16, 0));
    } else if (pieStyle == 1 && GVHmi::HasRange(minValue, maxValue)) {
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
    disc(p, GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.5), coverColor);
}

void CHMIGaugeCarShape::drawScale(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.72);
    GVGauge::DrawTicks(p, startAngle, endAngle, { majorSteps, minorSteps, r - 10, r, 1.5, r - 5, r, 0.5 },
                       scaleColor);
}

void CHMIGaugeCarShape::drawScaleNum(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.82);
    const int decimals = precision;
    GVGauge::DrawNumbers(p, startAngle, endAngle, majorSteps, r, minValue, maxValue, scaleColor, [decimals](double n) {
        return QStringLiteral("%1").arg(n, 0, 'f', decimals, QLatin1Char(' '));
    });
}

void CHMIGaugeCarShape::drawPointerCircle(QPainter* p) const
{
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(pointerColor);
    if (turnToValue(p)) {
        const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.3);
        p->drawEllipse(QRect(-6, r + 6, 12, 12));
    }
    p->restore();
}

void CHMIGaugeCarShape::drawTriangle(QPainter* p, int r, double opacity) const
{
    p->save();
    p->setOpacity(opacity);
    p->setPen(Qt::NoPen);
    p->setBrush(pointerColor);
    if (turnToValue(p)) {
        const QPoint pts[3] = { QPoint(-5, 0), QPoint(5, 0), QPoint(0, r) };
        p->drawConvexPolygon(pts, 3);
    }
    p->restore();
}

void CHMIGaugeCarShape::drawPointerIndicator(QPainter* p) const
{
    drawTriangle(p, GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.75), 0.8);
}

void CHMIGaugeCarShape::drawPointerIndicatorR(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.75);
    p->save();
    QPen pen(pointerColor);
    pen.setWidth(1);
    p->setPen(pen);
    p->setBrush(pointerColor);
    if (turnToValue(p)) {
        const QPoint pts[3] = { QPoint(-5, 0), QPoint(5, 0), QPoint(0, r) };
        p->drawConvexPolygon(pts, 3);
        pen.setWidthF(4.0);
        pen.setCapStyle(Qt::RoundCap);
        p->setPen(pen);
        p->drawLine(0, 0, 0, r);
    }
    p->restore();
}

void CHMIGaugeCarShape::drawPointerTriangle(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.38);
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(pointerColor);
    if (turnToValue(p)) {
        const QPoint pts[3] = { QPoint(-5, r), QPoint(5, r), QPoint(0, r + 10) };
        p->drawConvexPolygon(pts, 3);
    }
    p->restore();
}

void CHMIGaugeCarShape::drawRoundCircle(QPainter* p) const
{
    const int h = hubRadius;
    p->save();
    p->setOpacity(0.8);
    p->setPen(Qt::NoPen);
    p->setBrush(pointerColor);
    p->drawEllipse(QRect(-(h + 3), -(h + 3), 2 * h + 6, 2 * h + 6));
    p->restore();
}

void CHMIGaugeCarShape::drawCenterCircle(QPainter* p) const
{
    disc(p, hubRadius, centerColor);
}

void CHMIGaugeCarShape::drawValue(QPainter* p) const
{
    const int R = GVGauge::Radius(GetSnapRect());
    p->save();
    p->setPen(textColor);
    QFont font;
    font.setPixelSize(18);
    p->setFont(font);
    p->drawText(QRectF(-R, -R, 2 * R, 2 * R), Qt::AlignCenter,
                QStringLiteral("%1").arg(value, 0, 'f', precision, QLatin1Char(' ')));
    p->restore();
}

void CHMIGaugeCarShape::drawOverlay(QPainter* p) const
{
    if (overlayVisible)
        GVGauge::DrawOverlay(p, GVGauge::Radius(GetSnapRect()), overlayColor);
}
