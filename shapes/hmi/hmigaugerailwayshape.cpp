/*
 * Draws a round gauge as a stack of layers whose order makes the picture: outer discs, the value's
 * sector, inner discs that cover the sector's middle, then marks and text. DoDraw first moves the
 * origin to the centre and refreshes the mutable range, value and colours that the drawing methods
 * read. Discs and opaque marks are kept as images keyed by what they depend on, and the sector is
 * kept apart in m_arcs.
 */
#include "shapes/hmi/hmigaugerailwayshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmigauge.h"
#include "shapes/hmi/gvhmiface.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <cmath>

CHMIGaugeRailwayShape::CHMIGaugeRailwayShape()
{
    m_szPreferred = GVPSize(200, 200);
}

CHMIGaugeRailwayShape::~CHMIGaugeRailwayShape() = default;

void CHMIGaugeRailwayShape::DoDraw(FXPainter& painter) const
{
    QPainter* p = painter.GetDC();
    p->save();
    const GVPPoint c = GetSnapRect().Center();
    p->translate(c.x, c.y);
    const int R = GVGauge::Radius(GetSnapRect());
    minValue = GetMinValue();
    maxValue = GetMaxValue();
    value = GetCurrentValue();
    const qint32 alpha = GetTransparentValue();
    arcColor = GVGauge::WithAlpha(m_crPatternCache, alpha);
    textColor = GVGauge::WithAlpha(m_crFontCache, alpha);
    p->setFont(GetDrawFont());
    p->setPen(UToCr(GetFontColor()));
    // The shaded rings under and over the share are opaque: kept as they
    // come out on the page.
    const int reach = GVGauge::Reach(GetSnapRect());
    // The radius alone is enough as a key, since the disc colours are constants in the code. Both
    // Solid calls share it and are told apart by their slots, 1 and 2.
    const QByteArray rings = (GVHmiFaceKey() << R).Bytes();
    // The rings lie within the radius: a box that tight fits a window's clip.
    m_face.Solid(p, 1, rings, R + 4, [this, R](QPainter* q) {
        // Drawn from the largest disc to the smallest, because each one covers the middle of the
        // one before and leaves only a rim of it.
        drawCircle(q, GVGauge::Part(R, 0.99), QColor(120, 120, 120), QColor(30, 30, 30));
        drawCircle(q, GVGauge::Part(R, 0.90), QColor(20, 20, 20), QColor(120, 120, 120));
        drawCircle(q, GVGauge::Part(R, 0.89), QColor(40, 40, 40), QColor(40, 40, 40));
    });
    drawPercent(p);
    // Must follow drawPercent: for R = 100 the sector reaches 89 and this disc covers it up to 75,
    // which turns the pie into a band 14 wide.
    m_face.Solid(p, 2, rings, R + 4, [this, R](QPainter* q) {
        drawCircle(q, GVGauge::Part(R, 0.75), QColor(250, 250, 250), QColor(250, 250, 250));
        drawCircle(q, GVGauge::Part(R, 0.74), QColor(230, 230, 230), QColor(200, 200, 200));
        drawCircle(q, GVGauge::Part(R, 0.65), QColor(25, 25, 25), QColor(30, 30, 30));
        drawCircle(q, GVGauge::Part(R, 0.64), QColor(50, 50, 50), QColor(50, 50, 50));
    });
    // The marks and the fixed pointers do not move with the value: kept as
    // an image.
    const auto marks = [this](QPainter* q) {
        drawLine(q);
        drawPointer(q);
    };
    // The key needs textColor for the lines of drawLine; the triangles of drawPointer have a
    // constant colour. A colour that is not opaque is drawn directly at each paint.
    if (GVGauge::Opaque({ textColor }))
        m_face.Layer(p, 0, (GVHmiFaceKey() << R << textColor).Bytes(), reach, marks);
    else
        marks(p);
    drawText(p);
    p->translate(-c.x, -c.y);
    p->restore();
}

void CHMIGaugeRailwayShape::drawCircle(QPainter* p, int r, const QColor& top, const QColor& bottom) const
{
    p->save();
    p->setPen(Qt::NoPen);
    // The gradient runs from the top edge to the bottom edge of this disc, so two equal colours
    // give a flat one.
    QLinearGradient gradient(0, -r, 0, r);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p->setBrush(gradient);
    p->drawEllipse(QRect(-r, -r, 2 * r, 2 * r));
    p->restore();
}

void CHMIGaugeRailwayShape::drawPercent(QPainter* p) const
{
    // An open range has no share to show.
    if (!GVHmi::HasRange(minValue, maxValue))
        return;
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.89);
    // A value of 25 in 0 to 100 gives 90 degrees: the pie starts at 0, three o'clock, and spans 90
    // counterclockwise up to twelve. The end at twelve stays put for every value while the start
    // moves, hence Held::End.
    const double angle = (value - minValue) / (maxValue - minValue) * 360;
    // Kept as the pixels it sets: a value comes back again and again.
    const GVHmiArcMask::Part pie = GVHmiArcMask::Part::Pie(
        QRectF(-r, -r, 2 * r, 2 * r), GVHmi::ToInt32(16 * (90 - angle), 0), GVHmi::ToInt32(angle * 16, 0), arcColor,
        GVHmiArcMask::Held::End);
    m_arcs.Draw(p, &pie, 1);
}

void CHMIGaugeRailwayShape::drawLine(QPainter* p) const
{
    const double R = GVGauge::Radius(GetSnapRect());
    const int o = int(std::trunc(0.88 * R));
    const int i = o - int(std::trunc(0.12 * R));
    p->save();
    p->setPen(QPen(textColor, 1));
    // The line points down before turning, so 135 clockwise puts it 45 degrees left of twelve. The
    // second rotation adds to the first: 245 in all, 65 degrees right of twelve. For R = 100 each
    // mark runs from 76 to 88.
    p->rotate(135);
    p->drawLine(0, i, 0, o);
    p->rotate(110);
    p->drawLine(0, i, 0, o);
    p->restore();
}

void CHMIGaugeRailwayShape::drawPointer(QPainter* p) const
{
    const int g = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.66);
    const QPoint pts[3] = { QPoint(-4, g), QPoint(4, g), QPoint(0, g + 8) };
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(30, 30, 30));
    // The same two turns as in drawLine, so each triangle points outward at its mark; change them
    // together. For R = 100 the tip is at 74, just inside the line's start at 76.
    p->rotate(135);
    p->drawConvexPolygon(pts, 3);
    p->rotate(110);
    p->drawConvexPolygon(pts, 3);
    p->restore();
}

QString CHMIGaugeRailwayShape::valueText(double value)
{
    // Negative values match neither range and get no decimals. The choice is made before rounding,
    // so 9.999 prints as "10.00".
    int decimals = 0;
    if (value >= 0 && value < 10)
        decimals = 2;
    else if (value >= 10 && value < 100)
        decimals = 1;
    return QStringLiteral("%1").arg(value, 0, 'f', decimals);
}

void CHMIGaugeRailwayShape::drawText(QPainter* p) const
{
    const double R = GVGauge::Radius(GetSnapRect());
    p->save();
    p->setPen(textColor);
    QFont font = GetDrawFont();
    font.setPointSize(GetPointSize() + 4);
    p->setFont(font);
    m_face.BoxText(p, QRectF(-R, -R, 2 * R, 2 * R), Qt::AlignCenter, valueText(value));
    // A pixel size replaces the point size set above, so title and unit stay at 12 pixels while
    // the value follows the shape's font size.
    font.setPixelSize(12);
    p->setFont(font);
    // The box starts at the top but is only 1.35 R high, which centres the title 0.325 R above the
    // middle, clear of the value.
    m_face.BoxText(p, QRectF(-R, -R, 2 * R, 1.35 * R), Qt::AlignCenter, GetTitleText());
    m_face.BoxText(p, QRectF(0, 0, 0.5 * R, 0.6 * R), Qt::AlignRight | Qt::AlignVCenter, unit);
    p->restore();
}

double CHMIGaugeRailwayShape::twoPtDistance(const QPointF& a, const QPointF& b)
{
    return std::sqrt((a.x() - b.x()) * (a.x() - b.x()) + (a.y() - b.y()) * (a.y() - b.y()));
}
