/*
 * Draws the small grips of a layout item: a yellow square for resizing, a green circle for a
 * control point. Handles start hidden, and the owning item shows or hides them through
 * setHandleState and places them with setPos.
 */
#include "Panelwright/editor/layouthandles.h"

#include <QtGui/QPainter>

namespace {
const qreal kControlPointDiameter = 16.0;
}

SizeHandleRect::SizeHandleRect(QGraphicsItem *parent, int handleNumber, bool isControlPoint)
    : QGraphicsRectItem(-5, -5, 10, 10, parent)
    , handleNumber(handleNumber)
    , isControlPoint(isControlPoint)
{
    // Keeps the grip the same size on screen whatever the view's zoom or the parent's scale; its
    // position still follows the parent.
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setAcceptHoverEvents(true);
    setVisible(false);
}

void SizeHandleRect::setHandleState(int state)
{
    if (state == handleState)
        return;
    if (state == 0)
        setVisible(false);
    else if (state == 1 || state == 2)
        setVisible(true);
    handleState = state;
}

// A control point's circle is wider than the 10 x 10 hit rectangle; the
// repaint area has to cover it or a moved point leaves traces behind.
QRectF SizeHandleRect::boundingRect() const
{
    if (!isControlPoint)
        return QGraphicsRectItem::boundingRect();
    // Half of 16 plus half the one-pixel pen is 8.5, so the repaint area is 17 x 17 around the
    // centre.
    const qreal half = kControlPointDiameter / 2 + 0.5;
    const QPointF c = rect().center();
    return QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half);
}

void SizeHandleRect::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter->setBrush(QColor(255, 255, 0));
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (isControlPoint) {
        painter->setPen(QPen(Qt::red, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::green);
        const qreal half = kControlPointDiameter / 2;
        const QPointF c = rect().center();
        painter->drawEllipse(QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half));
    } else {
        painter->drawRect(rect());
    }
    painter->restore();
}
