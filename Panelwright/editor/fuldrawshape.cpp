/*
 * An undrawn line item whose only visible effect is the area its bounding rectangle covers.
 */
#include "Panelwright/editor/fuldrawshape.h"

FULDrawShape::FULDrawShape(QGraphicsItem *parent)
    : QGraphicsLineItem(parent)
{
}

FULDrawShape::FULDrawShape(const QLineF &line, QGraphicsItem *parent)
    : QGraphicsLineItem(line, parent)
{
}

FULDrawShape::FULDrawShape(qreal x1, qreal y1, qreal x2, qreal y2, QGraphicsItem *parent)
    : QGraphicsLineItem(x1, y1, x2, y2, parent)
{
}

QRectF FULDrawShape::boundingRect() const
{
    const QLineF l = line();
    // Normalize before widening: a line from (10, 10) to (0, 0) has size -10 x -10, and margins of
    // 5 make it (-5, -5, 20, 20).
    return QRectF(l.p1(), QSizeF(l.p2().x() - l.p1().x(), l.p2().y() - l.p1().y()))
        .normalized()
        .adjusted(-m_nMarginX, -m_nMarginY, m_nMarginX, m_nMarginY);
}

void FULDrawShape::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}
