/*
 * Draws a panel meter around the centre of its snap rectangle. DoDraw moves the origin there and
 * refreshes range, value and colours in mutable members, which the drawing methods then read;
 * those methods depend on both steps having run. Ring and scale go through m_face as kept images,
 * and pointer and text follow on top.
 */
#include "shapes/hmi/hmigaugepanelshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmigauge.h"
#include "shapes/hmi/gvhmiface.h"

#include <QtGui/QPainter>

CHMIGaugePanelShape::CHMIGaugePanelShape() = default;

CHMIGaugePanelShape::~CHMIGaugePanelShape() = default;

void CHMIGaugePanelShape::DoDraw(FXPainter& painter) const
{
    QPainter* p = painter.GetDC();
    // Bracketed so no pen or brush of the pass reaches the next shape.
    p->save();
    const GVPPoint c = GetSnapRect().Center();
    p->translate(c.x, c.y);
    // Refreshed before the keys are built, because ScaleKey takes the range.
    minValue = GetMinValue();
    maxValue = GetMaxValue();
    value = GetCurrentValue();
    const qint32 alpha = GetTransparentValue();
    scaleColor = GVGauge::WithAlpha(m_crPatternCache, alpha);
    pointerColor = GVGauge::WithAlpha(m_crLineCache, alpha);
    textColor = GVGauge::WithAlpha(m_crFontCache, alpha);
    // The ring and the ticks do not move with the value: kept as images,
    // and both with what they were drawn over.
    const int R = GVGauge::Radius(GetSnapRect());
    // The key holds each input of drawRing: radius, width, colour and both angles. A new input
    // there belongs here too, or a kept ring would go on showing the old look.
    const QByteArray ringKey = (GVHmiFaceKey() << R << ringWidth << ringColor << startAngle << endAngle).Bytes();
    m_face.Under(p, GVGauge::kUnderLayer,
                 GVGauge::ScaleKey(p, m_face, ringKey, startAngle, endAngle, majorSteps, minorSteps, scalePrecision,
                                   minValue, maxValue, { scaleColor }),
                 GVGauge::Reach(GetSnapRect()), [&](QPainter* q) {
                     if (GVGauge::Opaque({ ringColor }))
                         m_face.Layer(q, 1, ringKey, GVGauge::Reach(GetSnapRect()), [this](QPainter* r) { drawRing(r); });
                     else
                         drawRing(q);
                     drawScale(q);
                 });
    drawPointer(p);
    drawValue(p);
    p->translate(-c.x, -c.y);
    p->restore();
}

void CHMIGaugePanelShape::drawRing(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.7) - ringWidth;
    const int sweep = 360 - startAngle - endAngle;
    p->save();
    QPen pen;
    pen.setCapStyle(Qt::FlatCap);
    pen.setWidth(ringWidth);
    pen.setColor(ringColor);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    // Qt counts sixteenths of a degree counterclockwise from three o'clock. With both angles 45
    // the sweep is 270 and the start -45, so the arc runs from lower right over the top to lower
    // left, leaving 90 degrees open below.
    p->drawArc(QRect(-r, -r, 2 * r, 2 * r), (270 - startAngle - sweep) * 16, sweep * 16);
    p->restore();
}

void CHMIGaugePanelShape::drawScale(QPainter* p) const
{
    const int R = GVGauge::Radius(GetSnapRect());
    const int r = GVGauge::Part(R, 0.8);
    GVGauge::DrawKeptScale(p, m_face, 0, startAngle, endAngle,
                           { majorSteps, minorSteps, r - 8, r + 5, 1.5, r - 8, r - 3, 0.5 }, scaleColor,
                           GVGauge::Part(R, 0.95), minValue, maxValue, scaleColor, scalePrecision);
}

void CHMIGaugePanelShape::drawPointer(QPainter* p) const
{
    double degrees = 0;
    if (!GVGauge::PointerTurn(value, minValue, maxValue, startAngle, endAngle, degrees))
        return;
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.7);
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(pointerColor);
    // The tip at (0, r) points down before turning, so startAngle counts clockwise from six
    // o'clock; 45 puts it at the lower left.
    p->rotate(startAngle);
    p->rotate(degrees);
    const QPoint pts[4] = { QPoint(-5, 0), QPoint(0, -8), QPoint(5, 0), QPoint(0, r) };
    p->drawConvexPolygon(pts, 4);
    p->restore();
}

QString CHMIGaugePanelShape::valueText() const
{
    // The two-string arg fills both places in one pass, so a %1 inside the unit stays as text.
    // 12.34 with one decimal and unit V gives "12.3 V".
    return QStringLiteral("%1 %2").arg(QStringLiteral("%1").arg(value, 0, 'f', valuePrecision, QLatin1Char(' ')), unit);
}

void CHMIGaugePanelShape::drawValue(QPainter* p) const
{
    const int R = GVGauge::Radius(GetSnapRect());
    p->save();
    p->setPen(textColor);
    QFont font;
    font.setPixelSize(15);
    p->setFont(font);
    // For R = 100 this box spans y 28.6 to 57.1 and the caption's 40 to 80; they overlap, but the
    // centred lines sit near 43 and 60.
    m_face.BoxText(p, QRectF(-R, R / 3.5, 2 * R, R / 3.5), Qt::AlignCenter, valueText());
    font.setPixelSize(12);
    p->setFont(font);
    m_face.BoxText(p, QRectF(-R, R / 2.5, 2 * R, R / 2.5), Qt::AlignCenter, GetTitleText());
    p->restore();
}
