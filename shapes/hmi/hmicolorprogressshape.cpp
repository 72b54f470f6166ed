/*
 * Paints a horizontal progress bar with a percentage box at its right end. DoDraw copies the
 * shape's range, value and colours into mutable members, and drawBar and valueText read them only
 * from there, so the copies have to be refreshed before either runs.
 */
#include "shapes/hmi/hmicolorprogressshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/painter/fxpainter.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>

namespace {

QColor withAlpha(GVPColor c, int alpha)
{
    QColor colour = UToCr(c);
    // Only the low 8 bits count, which keeps the alpha within 0 to 255.
    colour.setAlpha(alpha & 0xFF);
    return colour;
}

} // namespace

CHMIColorProgressShape::CHMIColorProgressShape()
{
    m_szPreferred = GVPSize(200, 80);
}

CHMIColorProgressShape::~CHMIColorProgressShape() = default;

void CHMIColorProgressShape::DoDraw(FXPainter& painter) const
{
    QPainter* p = painter.GetDC();
    const GVPRect& s = GetSnapRect();
    p->save();
    p->translate(s.left, s.top);
    minValue = GetMinValue();
    maxValue = GetMaxValue();
    value = GetCurrentValue();
    textColor = withAlpha(m_crFontCache, m_nTransparencyCache);
    bgColor = withAlpha(m_crBkCache, m_nTransparencyCache);
    barColor = withAlpha(m_crPatternCache, m_nTransparencyCache);
    p->setFont(GetDrawFont());
    p->setPen(UToCr(GetFontColor()));
    drawBar(p);
    p->translate(-s.left, -s.top);
    p->restore();
}

QString CHMIColorProgressShape::valueText() const
{
    // Divides by the range, so drawBar asks for it only after HasRange has accepted the range. A
    // value of 30 in 20 to 70 gives 10 * 100 / 50 = 20%.
    return QStringLiteral("%1%").arg((value - minValue) * 100.0 / (maxValue - minValue), 0, 'f', decimal);
}

void CHMIColorProgressShape::drawBar(QPainter* p) const
{
    const int w = width();
    const int h = height();
    const int sp = space;
    const double r = radius;
    const bool ranged = GVHmi::HasRange(minValue, maxValue);
    p->save();
    QFont font = GetDrawFont();
    font.setPointSize(std::max(1, GetPointSize() - 2));
    p->setFont(font);
    // Wide enough for the largest text the range can give.
    const int b = p->fontMetrics().horizontalAdvance(QStringLiteral("%1%").arg(maxValue, 0, 'f', decimal)) + 10;

    // Three gaps of sp separate left edge, track, box and right edge. With w = 200, sp = 5 and b =
    // 50 the track runs from 5 to 140 and the box from 145 to 195.
    const QRectF box(w - sp - b, sp, b, h - 2 * sp);
    p->setPen(bgColor);
    p->setBrush(bgColor);
    p->drawRoundedRect(box, r, r, Qt::AbsoluteSize);
    if (ranged) {
        p->setPen(textColor);
        p->drawText(box, Qt::AlignCenter, valueText());
    }

    p->setPen(Qt::NoPen);
    p->setBrush(bgColor);
    p->drawRoundedRect(QRectF(sp, sp, w - 3 * sp - b, h - 2 * sp), r, r, Qt::AbsoluteSize);
    if (ranged) {
        const double unit = double(w - 3 * sp - b) / (maxValue - minValue);
        p->setBrush(barColor);
        p->drawRoundedRect(QRectF(sp, sp, (value - minValue) * unit, h - 2 * sp), r, r, Qt::AbsoluteSize);
    }
    p->restore();
}
