/*
 * Draws a progress bar in the lower third of its box and, above the bar's end, a small box with a
 * pointer and the value as text. DoDraw turns the snap rectangle into a QRect and lays down the
 * track first, which stands alone when the range is open. The tip and the filled bar follow, both
 * placed from fraction(), so they stay in step.
 */
#include "shapes/hmi/hmiprogresstipshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/painter/fxpainter.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygon>

CHMIProgressTipShape::CHMIProgressTipShape() = default;

CHMIProgressTipShape::~CHMIProgressTipShape() = default;

// Divides by the width of the range, so HasRange must hold first, as DoDraw sees to. Nothing is
// clamped here.
double CHMIProgressTipShape::fraction() const
{
    const double minimum = GetMinValue();
    const double maximum = GetMaxValue();
    return (GetCurrentValue() - minimum) / (maximum - minimum);
}

QString CHMIProgressTipShape::tipText() const
{
    return showPercent ? QStringLiteral("%1%").arg(100.0 * fraction(), 0, 'f', 0)
                       : QStringLiteral("%1").arg(GetCurrentValue(), 0, 'f', 0);
}

void CHMIProgressTipShape::DoDraw(FXPainter& painter) const
{
    const GVPRect& s = GetSnapRect();
    // QRect counts both corners in: a snap rectangle from 0 to 200 becomes columns 0 to 199.
    const QRect r(QPoint(s.left, s.top), QPoint(s.right - 1, s.bottom - 1));
    QPainter* p = painter.GetDC();
    drawBg(p, r);
    // Without a range the value has no place on the track: the track alone.
    if (!GVHmi::HasRange(GetMinValue(), GetMaxValue()))
        return;
    drawTip(p, r);
    drawValue(p, r);
}

void CHMIProgressTipShape::drawBg(QPainter* p, const QRect& r) const
{
    const int band = r.height() / 3;
    QColor colour = UToCr(m_crBkCache);
    colour.setAlpha(m_nTransparencyCache & 0xFF);
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(colour);
    p->drawRoundedRect(QRectF(r.left() + tipWidth, r.top() + 2 * band, r.width() - 2 * tipWidth, band), radius,
                       radius, Qt::AbsoluteSize);
    p->restore();
}

void CHMIProgressTipShape::drawValue(QPainter* p, const QRect& r) const
{
    const int band = r.height() / 3;
    const int length = GVHmi::ToInt32(fraction() * (r.width() - 2 * tipWidth), 0);
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(UToCr(GetFontColor()));
    p->drawRoundedRect(QRectF(r.left() + tipWidth, r.top() + 2 * band, length, band), radius, radius,
                       Qt::AbsoluteSize);
    p->restore();
}

void CHMIProgressTipShape::drawTip(QPainter* p, const QRect& r) const
{
    const double f = fraction();
    const int m = tipWidth;
    const int th = GVHmi::ToInt32(r.height() / 2.1, 0);
    // The box is 2 * m wide, so starting here centres it on the bar's end: 260 wide at half the
    // range, x is left + 100 and the middle left + 130, where the bar, inset by 30, ends too.
    const int x = r.left() + GVHmi::ToInt32((r.width() - 2 * m) * f, 0);
    const QRectF box(x, r.top(), 2 * m, th);
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(UToCr(GetPatternColor()));
    p->drawRoundedRect(box, 2, 2);
    const int cx = (x + (x + 2 * m - 1)) / 2;
    const int yb = r.top() + th;
    p->drawPolygon(QPolygon({ QPoint(cx - 5, yb), QPoint(cx + 5, yb), QPoint(cx, yb + 5) }));
    p->setPen(UToCr(GetFontColor()));
    p->drawText(box, Qt::AlignCenter, tipText());
    p->restore();
}
