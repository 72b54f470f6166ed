/*
 * Draws barcode primitives through a QPainter that the caller owns. beginDrawing() saves the
 * painter state and takes the current pen colour, the drawing methods use that colour for pen or
 * brush, and endDrawing() restores the state. The begin and end calls must be paired on the same
 * painter. Without a painter the drawing calls do nothing.
 */
#include "gvbarcodeqtrenderer.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QTextLayout>
#include <QVector>

namespace gvbarcode {

struct QtRenderer::Private
{
    QPainter *painter = nullptr;
    QColor color;
};

QtRenderer::QtRenderer() : d(new Private) {}

QtRenderer::QtRenderer(QPainter *painter) : d(new Private) { d->painter = painter; }

QtRenderer::~QtRenderer() { delete d; }

QPainter *QtRenderer::painter() const { return d->painter; }

QtRenderer &QtRenderer::setPainter(QPainter *painter)
{
    d->painter = painter;
    return *this;
}

void QtRenderer::beginDrawing(double, double)
{
    if (!d->painter)
        return;
    d->painter->save();
    // Remembered here because the drawing methods replace the pen, drawBox() even with none.
    d->color = d->painter->pen().color();
}

void QtRenderer::endDrawing()
{
    if (!d->painter)
        return;
    d->painter->restore();
}

void QtRenderer::drawLine(double x, double y, double w, double h)
{
    if (!d->painter)
        return;
    // flat caps: the stroke covers exactly x to x + w and y to y + h
    d->painter->setPen(QPen(QBrush(d->color), w, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    // A pen stroke is centred on its path, hence the shift by w / 2: x = 9 and w = 1.44 draw at
    // 9.72 and cover 9 to 10.44.
    d->painter->drawLine(QPointF(x + w / 2, y), QPointF(x + w / 2, y + h));
}

void QtRenderer::drawBox(double x, double y, double w, double h)
{
    if (!d->painter)
        return;
    // An outline would enlarge the box beyond w by h.
    d->painter->setPen(Qt::NoPen);
    d->painter->setBrush(QBrush(d->color));
    d->painter->drawRect(QRectF(x, y, w, h));
}

void QtRenderer::drawText(double x, double y, double size, const std::string &text)
{
    if (!d->painter)
        return;
    d->painter->setPen(QPen(d->color));
    QFont font;
    font.setStyleHint(QFont::Monospace, QFont::PreferDefault);
    font.setFamily(QStringLiteral("monospace"));
    // Qt accepts only positive point sizes; otherwise the font keeps its default size. A size of
    // 12 gives 9 points.
    if (size * 0.75 > 0)
        font.setPointSizeF(size * 0.75);
    const QString string = QString::fromUtf8(text.data(), int(text.size()));
    const QFontMetricsF metrics(font);
    // The given x is the centre of the text and y its baseline, while the layout is drawn from its
    // top left corner.
    x -= metrics.horizontalAdvance(string) / 2;
    y -= metrics.ascent();
    QTextLayout layout(string, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    layout.draw(d->painter, QPointF(x, y), QVector<QTextLayout::FormatRange>(), QRectF());
}

// The radius runs to the middle of the stroke: r = 10 and w = 2 cover 9 to 11.
void QtRenderer::drawRing(double x, double y, double r, double w)
{
    if (!d->painter)
        return;
    d->painter->setPen(QPen(QBrush(d->color), w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Clears any brush left by drawBox() or drawHexagon(), which would fill the ring.
    d->painter->setBrush(Qt::NoBrush);
    d->painter->drawEllipse(QRectF(x - r, y - r, 2 * r, 2 * r));
}

void QtRenderer::drawHexagon(double x, double y, double h)
{
    if (!d->painter)
        return;
    d->painter->setPen(Qt::NoPen);
    d->painter->setBrush(QBrush(d->color));
    QPolygonF polygon;
    // The point (x, y) is the top corner and h the full height; 0.433 is about a quarter of the
    // square root of 3, which makes the hexagon regular with sides of h / 2.
    polygon << QPointF(x, y) << QPointF(x + 0.433 * h, y + 0.25 * h) << QPointF(x + 0.433 * h, y + 0.75 * h)
            << QPointF(x, y + h) << QPointF(x - 0.433 * h, y + 0.75 * h) << QPointF(x - 0.433 * h, y + 0.25 * h);
    d->painter->drawPolygon(polygon, Qt::OddEvenFill);
}

} // namespace gvbarcode
