#include "shapes/hmi/hmigaugearcshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmigauge.h"

#include <QtGui/QPainter>

#include <algorithm>

CHMIGaugeArcShape::CHMIGaugeArcShape() = default;

CHMIGaugeArcShape::~CHMIGaugeArcShape() = default;

void CHMIGaugeArcShape::DoDraw(FXPainter& painter) const
{
    QPainter* p = painter.GetDC();
    p->save();
    const GVPPoint c = GetSnapRect().Center();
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
    drawArc(p);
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
    p->translate(-c.x, -c.y);
    p->restore();
}

bool CHMIGaugeArcShape::turnToValue(QPainter* p) const
{
    double degrees = 0;
    if (!GVGauge::PointerTurn(value, minValue, maxValue, startAngle, endAngle, degrees))
        return false;
    p->rotate(startAngle);
    p->rotate(degrees);
    return true;
}

void CHMIGaugeArcShape::drawArc(QPainter* p) const
{
    const int R = GVGauge::Radius(GetSnapRect());
    const double sweep = 360 - startAngle - endAngle;
    const double part = GVHmi::HasRange(minValue, maxValue) ? (value - minValue) / (maxValue - minValue) * sweep : 0.0;
    const double rest = sweep - part;
    p->save();
    QPen pen;
    pen.setColor(arcColor);
    pen.setWidthF(2.0);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    for (double f : { 0.98, 0.9 }) {
        const int r = GVGauge::Part(R, f);
        const QRect box(-r, -r, 2 * r, 2 * r);
        p->drawArc(box, GVHmi::ToInt32((270 - startAngle - part) * 16, 0), GVHmi::ToInt32(part * 16, 0));
        p->drawArc(box, GVHmi::ToInt32((270 - startAngle - part - rest) * 16, 0), GVHmi::ToInt32(rest * 16, 0));
    }
    p->restore();
}

void CHMIGaugeArcShape::drawScale(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.97);
    GVGauge::DrawTicks(p, startAngle, endAngle, { majorSteps, minorSteps, r - 12, r, 1.5, r - 5, r, 1.0 }, scaleColor);
}

void CHMIGaugeArcShape::drawScaleNum(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.75);
    const int decimals = precision;
    GVGauge::DrawNumbers(p, startAngle, endAngle, majorSteps, r, minValue, maxValue, scaleTextColor,
                         [decimals](double n) { return QStringLiteral("%1").arg(n, 0, 'f', decimals, QLatin1Char(' ')); });
}

void CHMIGaugeArcShape::drawPointerCircle(QPainter* p) const
{
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(pointerColor);
    if (turnToValue(p)) {
        const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.3);
        p->drawEllipse(QRect(-8, r + 8, 16, 16));
    }
    p->restore();
}

void CHMIGaugeArcShape::drawPointerIndicator(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.75);
    p->save();
    p->setOpacity(0.8);
    p->setPen(Qt::NoPen);
    p->setBrush(pointerColor);
    if (turnToValue(p)) {
        const QPoint pts[3] = { QPoint(-5, 0), QPoint(5, 0), QPoint(0, r) };
        p->drawConvexPolygon(pts, 3);
    }
    p->restore();
}

void CHMIGaugeArcShape::drawPointerIndicatorR(QPainter* p) const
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

void CHMIGaugeArcShape::drawPointerTriangle(QPainter* p) const
{
    const int R = GVGauge::Radius(GetSnapRect());
    const int r = GVGauge::Part(R, 0.55);
    const int t = GVGauge::Part(R, 0.1);
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(pointerColor);
    if (turnToValue(p)) {
        const QPoint pts[3] = { QPoint(-5, r), QPoint(5, r), QPoint(0, r + t) };
        p->drawConvexPolygon(pts, 3);
    }
    p->restore();
}

void CHMIGaugeArcShape::drawRoundCircle(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.12);
    p->save();
    p->setOpacity(0.5);
    p->setPen(Qt::NoPen);
    p->setBrush(pointerColor);
    p->drawEllipse(QRect(-r, -r, 2 * r, 2 * r));
    p->restore();
}

void CHMIGaugeArcShape::drawCenterCircle(QPainter* p) const
{
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(pointerColor);
    p->drawEllipse(QRect(-8, -8, 16, 16));
    p->restore();
}

void CHMIGaugeArcShape::drawValue(QPainter* p) const
{
    const GVPRect& s = GetSnapRect();
    const int R = GVGauge::Radius(s);
    const int M = std::min(s.right - s.left, s.bottom - s.top);
    p->save();
    p->setPen(textColor);
    QFont font;
    font.setPixelSize(30);
    p->setFont(font);
    p->drawText(QRectF(-R, M / 4, 2 * R, M / 6), Qt::AlignCenter,
                QStringLiteral("%1").arg(value, 0, 'f', precision, QLatin1Char(' ')));
    p->restore();
}
