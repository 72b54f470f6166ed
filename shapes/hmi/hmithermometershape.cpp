/*
 * Draws a thermometer in fixed layout units and shrinks the whole drawing when the shape is too
 * small for them. DoDraw sets up the painter and rectangle, then drawThermometer paints
 * background, scale, empty tube and filled column in that order, so the column lies on top of the
 * tube. The geometry comes from the margin, centre offset and bulb radius fields, and the scale
 * and the column must derive their positions from these in the same way for the ticks to match the
 * level.
 */
#include "shapes/hmi/hmithermometershape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

CHMIThermometerShape::CHMIThermometerShape()
{
    m_szPreferred = GVPSize(80, 280);
    m_dCurrentValue = 20.0;
}

CHMIThermometerShape::~CHMIThermometerShape() = default;

QSize CHMIThermometerShape::LayoutSize()
{
    // The width is the centre offset 80 plus the bulb radius 40, the right edge of the bulb;
    // changing either field means changing this too.
    return QSize(120, 120);
}

void CHMIThermometerShape::DoDraw(FXPainter& painter) const
{
    const GVPRect& s = GetSnapRect();
    // QRect's corners are inclusive, hence the - 1: r.width() is then exactly s.right - s.left.
    QRect r(QPoint(s.left, s.top), QPoint(s.right - 1, s.bottom - 1));
    QPainter* p = painter.GetDC();
    if (!p || r.width() <= 0 || r.height() <= 0)
        return;
    // The tube, the bulb and the scale need a rectangle of the layout's
    // size; a smaller one gets the same drawing scaled down, so the shape
    // never draws outside what marks it, hits it and exports it.
    const double fit = std::min({1.0, double(r.width()) / LayoutSize().width(),
                                 double(r.height()) / LayoutSize().height()});
    p->save();
    // The rectangle grows by the factor the painter shrinks by. An 80 x 280 shape has fit 80 / 120
    // = 2/3, so the drawing is laid out in 120 x 420 units and lands in 80 x 280 again.
    if (fit < 1.0) {
        p->translate(r.left(), r.top());
        p->scale(fit, fit);
        r = QRect(0, 0, int(std::lround(r.width() / fit)), int(std::lround(r.height() / fit)));
    }
    drawThermometer(p, r);
    p->restore();
}

void CHMIThermometerShape::drawThermometer(QPainter* p, const QRect& r) const
{
    drawBg(p, r);
    // Without a range the scale and the column have no place: the tube
    // stays empty.
    const bool ranged = GVHmi::HasRange(GetMinValue(), GetMaxValue());
    if (ranged) {
        if (m_nRulerSides == 1 || m_nRulerSides == 3)
            drawRuler(p, 0, r);
        if (m_nRulerSides == 2 || m_nRulerSides == 3)
            drawRuler(p, 1, r);
    }
    drawBarBg(p, r);
    if (ranged)
        drawBar(p, r);
    drawValue(p, r);
}

void CHMIThermometerShape::drawBg(QPainter* p, const QRect& r) const
{
    p->save();
    p->setPen(Qt::NoPen);
    const int alpha = m_nTransparencyCache & 0xFF;
    QColor top = UToCr(m_crBkCache);
    QColor bottom = UToCr(m_crPatternCache);
    top.setAlpha(alpha);
    bottom.setAlpha(alpha);
    QLinearGradient gradient(r.left(), r.top(), r.left(), r.top() + r.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p->setBrush(gradient);
    p->drawRect(QRectF(r.left(), r.top(), r.width(), r.height()));
    p->restore();
}

void CHMIThermometerShape::drawBarBg(QPainter* p, const QRect& r) const
{
    p->save();
    p->setPen(Qt::NoPen);
    GVPColor pipe(0xFFFFFF);
    GetPropColorValue(pipe, GV_PIPE_COLOR);
    p->setBrush(UToCr(pipe));
    const int c = r.left() + m_nCenterOffset;
    const int rad = m_nBulbRadius;
    QPainterPath path;
    // The tube runs down into the bulb; winding fill paints the overlap, which the default
    // odd-even rule would leave as a hole.
    path.setFillRule(Qt::WindingFill);
    path.addRect(c - 20, r.top() + m_nTopMargin, 40, r.bottom() - r.top() - 59);
    path.addEllipse(c - rad, r.bottom() - 2 * rad - 1, 2 * rad, 2 * rad);
    p->drawPath(path);
    p->restore();
}

void CHMIThermometerShape::drawBar(QPainter* p, const QRect& r) const
{
    const double minimum = GetMinValue();
    const double maximum = GetMaxValue();
    const double v = GetCurrentValue();
    const int m = m_nTopMargin;
    const int rad = m_nBulbRadius;
    const int c = r.left() + m_nCenterOffset;
    const int h = r.height();
    // Pixels per unit of value. With height 420 and a range of 0 to 100 this is (420 - 20 - 80) /
    // 100 = 3.2.
    const double scale = double(h - 2 * m - 2 * rad) / (maximum - minimum);

    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(UToCr(GetLineColor()));
    int g = rad / 6;
    if (g <= 1)
        g = 2;
    const double d = (v - minimum) * scale;
    const int o = h - m - 2 * rad;
    // The + 5 matches the start of the scale in drawRuler, so the column's top meets the tick of
    // its value. At height 420, range 0 to 100 and value 20, d is 64 and o is 330, which puts the
    // top 271 below r's top.
    const int top = GVHmi::ToInt32(r.top() + o - d, r.top()) + 5;
    // Grows by as much as the top rises, so the column's lower end stays put inside the bulb: in
    // the example above 360 + 40 - 266 = 134, and 271 + 134 = 405 whatever the value.
    const int height = (r.bottom() - r.top() - 59 + rad) - GVHmi::ToInt32(o - d, 0);
    const QRect bulb(c - rad + g, r.bottom() - 2 * rad - 1 + g, 2 * (rad - g), 2 * (rad - g));
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRect(c - 15, top, 30, height);
    path.addEllipse(bulb);
    p->drawPath(path);

    // The value fits the bulb: a longer number gets a smaller font, never
    // a cut one.
    const QString text = valueText();
    QFont font;
    int pixels = std::max(1, int(0.55 * 2 * (rad - g)));
    font.setPixelSize(pixels);
    const int room = std::max(1, bulb.width() - 2 * g);
    // Each pass shrinks the font in proportion to the overshoot: at 37 pixels, a text 100 wide in
    // a room of 56 goes to 37 * 56 / 100 = 20. The loop measures again because widths do not scale
    // exactly, and stops at 6 pixels even if the text is still too wide.
    for (int width = QFontMetrics(font).horizontalAdvance(text); width > room && pixels > 6;
         width = QFontMetrics(font).horizontalAdvance(text)) {
        pixels = std::max(6, pixels * room / width);
        font.setPixelSize(pixels);
        if (pixels == 6)
            break;
    }
    p->setFont(font);
    p->setPen(Qt::white);
    p->drawText(bulb, Qt::AlignCenter, text);
    p->restore();
}

void CHMIThermometerShape::drawRuler(QPainter* p, int side, const QRect& r) const
{
    const double minimum = GetMinValue();
    const double maximum = GetMaxValue();
    const int m = m_nTopMargin;
    const int rad = m_nBulbRadius;
    const int c = r.left() + m_nCenterOffset;
    const double scale = double(r.height() - 2 * m - 2 * rad) / (maximum - minimum);
    const int x = side == 0 ? c - 25 : c + 25;
    const int y0 = r.top() + m + 5;
    const int dir = side == 0 ? -1 : 1;

    p->save();
    p->setPen(UToCr(m_crFontCache));
    p->setFont(GetDrawFont());
    // Ends where the minimum's tick falls: at height 420 both lie 335 below r's top.
    p->drawLine(x, y0, x, r.bottom() - 2 * rad - 4);
    const int fontHeight = QFontMetrics(p->font()).height();
    // At least 1, otherwise v would never fall below the minimum and the loop would not end.
    const int step = std::max(1, m_nTickStep);
    double y = y0;
    // Walks from the maximum at the top down to the minimum. With step 5 and scale 3.2, ticks are
    // 16 apart; 100, 80 and 60 get long ticks with labels, 95, 90 and 85 short ones.
    for (qint64 v = GVHmi::ToInt32(maximum, 0); double(v) >= minimum; v -= step, y += step * scale) {
        // The test for 0 comes first because it guards the modulo; an interval of 0 gives short
        // ticks without labels.
        if (m_nMajorInterval == 0 || v % m_nMajorInterval != 0) {
            p->drawLine(QPointF(x + dir * 7, y), QPointF(x, y));
            continue;
        }
        p->drawLine(QPointF(x + dir * 10, y), QPointF(x, y));
        // Raises the text by a third of the font height, so that it sits beside its tick rather
        // than below it.
        const int top = GVHmi::ToInt32(y - fontHeight / 3, 0);
        const QString text = QString::number(double(v), 'f', m_nLabelDecimals);
        if (side == 0)
            p->drawText(QRect(GVHmi::ToInt32(x - 45.0, 0), top, 40, 35), Qt::AlignRight | Qt::AlignTop, text);
        else
            p->drawText(QRect(GVHmi::ToInt32(x + 15.0, 0), top, 40, 35), Qt::AlignLeft | Qt::AlignTop, text);
    }
    p->restore();
}
