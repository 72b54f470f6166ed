/*
 * Paints a ring gauge: a pie slice sized by the value's share of its range, smaller discs over its
 * middle so that just a rim stays visible, and the value as centred text. DoDraw hands one pixel
 * rectangle to all the steps, and each shrinks it around the same centre. Their order matters,
 * because each disc hides the middle of what was painted before it.
 */
#include "shapes/hmi/hmiprogressringshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/painter/fxpainter.h"

#include <QtGui/QPainter>

namespace {

// The box of size (sw, sh) centred on r, as the figure's rectangle.
QRect centredBox(const QRect& r, int sw, int sh)
{
    GVPRect box;
    box.CreateFromCenter(GVPPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2), GVPSize(sw, sh));
    // QRect's corners are inclusive while the figure's right and bottom lie one past the last
    // pixel, hence the - 1.
    return QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
}

QColor opaque(GVPColor c)
{
    return UToCr(c);
}

void fillEllipse(QPainter* p, const QRect& box, const QColor& colour)
{
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(colour);
    p->drawEllipse(box);
    p->restore();
}

} // namespace

CHMIProgressRingShape::CHMIProgressRingShape()
{
    m_szPreferred = GVPSize(200, 200);
    m_dCurrentValue = 20.0;
}

CHMIProgressRingShape::~CHMIProgressRingShape() = default;

void CHMIProgressRingShape::DoDraw(FXPainter& painter) const
{
    const GVPRect& s = GetSnapRect();
    const QRect q(QPoint(s.left, s.top), QPoint(s.right - 1, s.bottom - 1));
    QPainter* p = painter.GetDC();
    p->save();
    p->setPen(opaque(m_crFontCache));
    p->setFont(GetDrawFont());
    PrepareDC(painter);
    drawBg(p, q);
    drawRing(p, q);
    // Without padding drawPadding and drawCircle would fill the same box, so the first is skipped.
    if (ringPadding > 0)
        drawPadding(p, q);
    drawCircle(p, q);
    drawValue(p, q);
    p->restore();
}

void CHMIProgressRingShape::drawBg(QPainter* p, const QRect& r) const
{
    QColor colour = opaque(m_crBkCache);
    // The low byte of the transparency becomes the alpha, for this layer alone.
    colour.setAlpha(m_nTransparencyCache & 0xFF);
    fillEllipse(p, centredBox(r, r.width(), r.height()), colour);
}

void CHMIProgressRingShape::drawRing(QPainter* p, const QRect& r) const
{
    const double minimum = GetMinValue();
    const double maximum = GetMaxValue();
    // An open range has no share to fill: the ring shows its background.
    if (!GVHmi::HasRange(minimum, maximum))
        return;
    // With a range of 0 to 100, a value of 25 gives 90 degrees. The value is not clamped to the
    // range first.
    double sweep = (GetCurrentValue() - minimum) / (maximum - minimum) * 360.0;
    if (!clockwise)
        sweep = -sweep;
    const QRect box = centredBox(r, r.width() - ringPadding, r.height() - ringPadding);
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(opaque(m_crPatternCache));
    // drawPie counts in sixteenths of a degree, counterclockwise from 3 o'clock. The slice
    // therefore starts at startAngle - sweep and runs back to startAngle: with 90 and a sweep of
    // 90 it covers 0 to 90, from 12 to 3 o'clock. A negated sweep mirrors it to the other side.
    p->drawPie(QRectF(box.left(), box.top(), box.width(), box.height()),
               GVHmi::ToInt32((startAngle - sweep) * 16.0, 0), GVHmi::ToInt32(sweep * 16.0, 0));
    p->restore();
}

void CHMIProgressRingShape::drawPadding(QPainter* p, const QRect& r) const
{
    fillEllipse(p, centredBox(r, r.width() - ringPadding - ringWidth, r.height() - ringPadding - ringWidth),
                opaque(m_crShadowPatternCache));
}

void CHMIProgressRingShape::drawCircle(QPainter* p, const QRect& r) const
{
    fillEllipse(p, centredBox(r, r.width() - ringWidth - 2 * ringPadding, r.height() - ringWidth - 2 * ringPadding),
                opaque(m_crShadowCache));
}

QString CHMIProgressRingShape::valueText() const
{
    const double minimum = GetMinValue();
    const double maximum = GetMaxValue();
    // The plain value needs no range, so it is handled first. As a percentage, 20 in a range of 0
    // to 80 reads 25%, and an open range gives an empty text that drawValue skips.
    if (!showPercent)
        return QStringLiteral("%1").arg(GetCurrentValue(), 0, 'f', precision, QLatin1Char(' '));
    if (!GVHmi::HasRange(minimum, maximum))
        return QString();
    return QStringLiteral("%1%").arg((GetCurrentValue() - minimum) * 100.0 / (maximum - minimum), 0, 'f', precision,
                                     QLatin1Char(' '));
}

void CHMIProgressRingShape::drawValue(QPainter* p, const QRect& r) const
{
    const QString text = valueText();
    if (text.isEmpty())
        return;
    p->save();
    p->setPen(opaque(m_crFontCache));
    p->setFont(GetDrawFont());
    // The same box as in drawCircle, so the text is centred on the inner disc.
    p->drawText(centredBox(r, r.width() - ringWidth - 2 * ringPadding, r.height() - ringWidth - 2 * ringPadding),
                Qt::AlignCenter, text);
    p->restore();
}
