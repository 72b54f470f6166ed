#pragma once

#include <QtWidgets/QGraphicsLineItem>

// The page scene's tracker line: never drawn, its bounding rectangle,
// widened by the two margins, is what the views repaint around the mouse
// path while shapes are created or dragged.
class FULDrawShape : public QGraphicsLineItem
{
public:
    enum { Type = UserType + 6 };

    explicit FULDrawShape(QGraphicsItem *parent = nullptr);
    FULDrawShape(const QLineF &line, QGraphicsItem *parent = nullptr);
    FULDrawShape(qreal x1, qreal y1, qreal x2, qreal y2, QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return Type; }

    int m_nMarginX = 5;
    int m_nMarginY = 5;
};
