/*
 * Paints a disc filled with two moving waves up to the current value, and the percentage over it.
 * DoDraw first copies range, value and colours into mutable fields; the drawing methods and
 * valueText work from those, so they need a DoDraw before them to show current data. The wave
 * phase is also kept in the object and moves on with each paint that draws the water, so the
 * motion depends on how often the shape is painted.
 */
#include "shapes/hmi/hmiwaterprogressshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/painter/fxpainter.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The disc: the largest square centred in the shape.
struct Disc
{
    int s, x0, y0, x1, y1;
};

Disc discOf(int w, int h)
{
    const int s = std::min(w, h);
    // A 200 x 100 shape gives s = 100, x from 50 to 150 and y from 0 to 100.
    return { s, (w - s) / 2, (h - s) / 2, (w + s) / 2, (h + s) / 2 };
}

QColor withAlpha(GVPColor c, int alpha)
{
    QColor colour = UToCr(c);
    colour.setAlpha(alpha & 0xFF);
    return colour;
}

} // namespace

CHMIWaterProgressShape::CHMIWaterProgressShape()
{
    m_szPreferred = GVPSize(200, 200);
    m_dCurrentValue = 20.0;
}

CHMIWaterProgressShape::~CHMIWaterProgressShape() = default;

void CHMIWaterProgressShape::DoDraw(FXPainter& painter) const
{
    QPainter* p = painter.GetDC();
    const GVPRect& s = GetSnapRect();
    p->save();
    p->translate(s.left, s.top);
    maxValue = GVHmi::ToInt32(GetMaxValue(), 0);
    minValue = GVHmi::ToInt32(GetMinValue(), 0);
    // Must follow the line that sets minValue, which is passed in here.
    value = GVHmi::ToInt32(GetCurrentValue(), minValue);
    bgColor = withAlpha(m_crPatternCache, m_nTransparencyCache);
    usedColor = withAlpha(m_crBkCache, m_nTransparencyCache);
    textColor = withAlpha(m_crFontCache, m_nTransparencyCache);
    p->setFont(GetDrawFont());
    p->setPen(UToCr(GetFontColor()));
    drawBg(p);
    // The truncated range can close (0 to 0.5): then only the tank shows
    // and the waves stand still.
    if (maxValue != minValue) {
        drawProgress(p);
        drawValue(p);
    }
    p->translate(-s.left, -s.top);
    p->restore();
}

void CHMIWaterProgressShape::drawBg(QPainter* p) const
{
    const Disc d = discOf(width(), height());
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(bgColor);
    p->drawEllipse(QRect(d.x0, d.y0, d.s, d.s));
    p->restore();
}

void CHMIWaterProgressShape::drawProgress(QPainter* p) const
{
    const Disc d = discOf(width(), height());
    if (d.s <= 0)
        return;
    // The y of the water line, measured downwards: value 20 in a range of 0 to 100 on a disc of
    // 200 at y0 = 0 gives 0.8 * 200 = 160.
    const double level = (1.0 - double(value - minValue) / double(maxValue - minValue)) * d.s + d.y0;
    const double omega = waterDensity * M_PI / d.x1;
    const double amplitude = waterHeight * d.y1;
    // Restarts once it passes half of x1; at x1 = 200 that takes about 167 paints.
    offset += 0.6;
    if (d.x1 / 2 < offset)
        offset = 0.0;

    QPainterPath a;
    QPainterPath b;
    a.moveTo(d.x0, d.y1);
    b.moveTo(d.x0, d.y1);
    for (int x = d.x0; x <= d.x1; ++x) {
        const double t = omega * x + offset;
        double ya = amplitude * std::sin(t) + level;
        // Shifted by omega * x1 / 2, which is half a period at a density of 2, so one wave crests
        // where the other dips.
        double yb = amplitude * std::sin(omega * (d.x1 / 2) + t) + level;
        // At both ends of the range the waves go flat, so the minimum shows no water at all and
        // the maximum a full disc without ripples.
        if (value == minValue)
            ya = yb = d.y1;
        if (value == maxValue)
            ya = yb = d.y0;
        a.lineTo(x, ya);
        b.lineTo(x, yb);
    }
    // Back to the bottom edge, so that filling the path covers everything below the wave.
    a.lineTo(d.x1, d.y1);
    b.lineTo(d.x1, d.y1);
    QPainterPath clip;
    clip.addEllipse(QRectF(d.x0, d.y0, d.s, d.s));

    p->save();
    p->setPen(Qt::NoPen);
    QColor water = usedColor;
    // The two fixed alphas replace the shape's transparency set in usedColor; the second wave is
    // denser and covers the first.
    water.setAlpha(100);
    p->setBrush(water);
    p->drawPath(clip.intersected(a));
    water.setAlpha(200);
    p->setBrush(water);
    p->drawPath(clip.intersected(b));
    p->restore();
}

void CHMIWaterProgressShape::drawValue(QPainter* p) const
{
    p->save();
    p->setPen(textColor);
    QFont font = GetDrawFont();
    // Ten points above the shape's own size, and at least 1 because QFont takes only positive
    // point sizes.
    font.setPointSize(std::max(1, GetPointSize() + 10));
    p->setFont(font);
    p->drawText(QRectF(0, 0, width(), height()), Qt::AlignCenter, valueText());
    p->restore();
}

QString CHMIWaterProgressShape::valueText() const
{
    const double percent = double(value - minValue) / double(maxValue - minValue) * 100.0;
    return QStringLiteral("%1%").arg(percent, 0, 'f', 0);
}
