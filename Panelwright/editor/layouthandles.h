#ifndef LAYOUTHANDLES_H
#define LAYOUTHANDLES_H

#include <QtWidgets/QGraphicsRectItem>

// A resize handle (numbers 1 to 8) or control point (9 and up) of a
// screen-layout item; a child of the item, 10 screen pixels at any zoom.
class SizeHandleRect : public QGraphicsRectItem
{
public:
    SizeHandleRect(QGraphicsItem *parent, int handleNumber, bool isControlPoint);

    // 0 hides the handle, 1 and 2 show it; other values keep the visibility.
    void setHandleState(int state);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    int handleNumber;
    bool isControlPoint;
    int handleState = 0;
};

#endif // LAYOUTHANDLES_H
