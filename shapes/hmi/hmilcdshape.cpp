/*
 * Paints one decimal digit as up to seven lit polygons over a gradient panel. DoDraw moves the
 * origin to the shape's top-left corner, refreshes the colours and the digit, then has drawBg fill
 * the panel and drawNumber lay the lit segments over it. Both helpers read those mutable members
 * and draw from (0, 0), so they depend on DoDraw having run its setup first.
 */
#include "shapes/hmi/hmilcdshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmiwidgetframe.h"
#include "shapes/hmi/gvhmiwidgettools.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPolygonF>

namespace {

// Segments lit per digit, bit 0 upper left to bit 6 lower right in the
// drawing order below.
enum Segment { UpperLeft = 1, Top = 2, UpperRight = 4, Middle = 8, LowerLeft = 16, Bottom = 32, LowerRight = 64 };

// Indexed by the digit itself, one mask per entry; 7 is Top | UpperRight | LowerRight = 2 + 4 + 64
// = 70.
const quint8 kDigits[10] = {
    UpperLeft | Top | UpperRight | LowerLeft | Bottom | LowerRight,
    UpperRight | LowerRight,
    Top | UpperRight | Middle | LowerLeft | Bottom,
    Top | UpperRight | Middle | Bottom | LowerRight,
    UpperLeft | UpperRight | Middle | LowerRight,
    UpperLeft | Top | Middle | Bottom | LowerRight,
    UpperLeft | Top | Middle | LowerLeft | Bottom | LowerRight,
    Top | UpperRight | LowerRight,
    UpperLeft | Top | UpperRight | Middle | LowerLeft | Bottom | LowerRight,
    UpperLeft | Top | UpperRight | Middle | Bottom | LowerRight,
};

} // namespace

CHMILCDShape::CHMILCDShape()
{
    m_szPreferred = GVPSize(80, 120);
}

CHMILCDShape::~CHMILCDShape() = default;

void CHMILCDShape::DoDraw(FXPainter& painter) const
{
    QPainter* dc = painter.GetDC();
    if (!dc)
        return;
    const GVPRect& r = GetSnapRect();
    dc->save();
    dc->translate(r.left, r.top);
    // The colours are taken anew on each paint, so the initial values in the header last only
    // until the first one.
    m_crBgTop = GVHmi::ShapeColor(*this, m_crBkCache);
    m_crBgBottom = GVHmi::ShapeColor(*this, m_crPatternCache);
    m_crSegTop = GVHmi::ShapeColor(*this, m_crFontCache);
    m_crSegBottom = GVHmi::ShapeColor(*this, m_crLineCache);
    // NaN and values beyond int32 light nothing, as any value outside 0-9.
    m_nNumber = GVHmi::ToInt32(GetCurrentValue(), -1);
    drawBg(dc);
    drawNumber(dc);
    dc->translate(-r.left, -r.top);
    dc->restore();
}

void CHMILCDShape::drawBg(QPainter* painter) const
{
    const GVPRect& r = GetSnapRect();
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    painter->save();
    painter->setPen(Qt::NoPen);
    QLinearGradient gradient(0, 0, 0, h);
    gradient.setColorAt(0, m_crBgTop);
    gradient.setColorAt(1, m_crBgBottom);
    painter->setBrush(gradient);
    // QRect takes inclusive corners, so w - 1 and h - 1 give a rectangle exactly w by h.
    painter->drawRect(QRect(QPoint(0, 0), QPoint(w - 1, h - 1)));
    painter->restore();
}

void CHMILCDShape::drawNumber(QPainter* painter) const
{
    // Keeps the index into the ten-entry table valid; the -1 that DoDraw falls back to also ends
    // here and leaves a bare panel.
    if (m_nNumber < 0 || m_nNumber > 9)
        return;
    const GVPRect& r = GetSnapRect();
    const int W = r.right - r.left;
    const int H = r.bottom - r.top;
    const double m = m_nMargin;
    // Whole-number divisions: at the preferred 80 by 120, the stroke t is 8, a is 4, b is 2 and
    // the middle line c is 60.
    const int t = W / 10;
    const int a = H / 30;
    const int b = W / 30;
    const int c = H / 2;
    const double ht = t * 0.5;
    auto poly = [](std::initializer_list<QPointF> points) { return QPolygonF(QVector<QPointF>(points)); };
    // The array order has to match the Segment bits, because the loop below pairs polygon i with
    // bit i. At 80 by 120 with margin 20 the upper left polygon is (20, 20), (28, 28), (28, 54),
    // (24, 58), (20, 54); its tip ends 2 above the tip of the middle segment at (24, 60), which
    // leaves the gap between them.
    const QPolygonF segments[7] = {
        // upper left
        poly({ QPointF(m, m), QPointF(m + t, m + 2 * a), QPointF(m + t, c - a - b), QPointF(m + ht, c - b),
               QPointF(m, c - a - b) }),
        // top
        poly({ QPointF(m + b, m), QPointF(m + t + b, m + 2 * a), QPointF(W - m - t - b, m + 2 * a),
               QPointF(W - m - b, m) }),
        // upper right
        poly({ QPointF(W - m - t, m + 2 * a), QPointF(W - m, m), QPointF(W - m, c - a - b),
               QPointF(W - m - ht, c - b), QPointF(W - m - t, c - a - b) }),
        // middle
        poly({ QPointF(m + ht, c), QPointF(m + t, c - a), QPointF(W - m - t, c - a), QPointF(W - m - ht, c),
               QPointF(W - m - t, c + a), QPointF(m + t, c + a) }),
        // lower left
        poly({ QPointF(m, c + a + b), QPointF(m + ht, c + b), QPointF(m + t, c + a + b),
               QPointF(m + t, H - m - 2 * a), QPointF(m, H - m) }),
        // bottom
        poly({ QPointF(m + b, H - m), QPointF(m + t + b, H - m - 2 * a), QPointF(W - m - t - b, H - m - 2 * a),
               QPointF(W - m - b, H - m) }),
        // lower right
        poly({ QPointF(W - m - t, c + a + b), QPointF(W - m - ht, c + b), QPointF(W - m, c + a + b),
               QPointF(W - m, H - m), QPointF(W - m - t, H - m - 2 * a) }),
    };
    painter->save();
    painter->setPen(Qt::NoPen);
    // One gradient serves all the segments, so they shade as a single surface from top to bottom
    // and not one by one.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_crSegTop);
    gradient.setColorAt(1, m_crSegBottom);
    painter->setBrush(gradient);
    const quint8 lit = kDigits[m_nNumber];
    for (int i = 0; i < 7; ++i)
        if (lit & (1 << i))
            painter->drawPolygon(segments[i], Qt::OddEvenFill);
    painter->restore();
}
