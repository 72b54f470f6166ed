#include "Panelwright/panels/myqlabel.h"

#include <QtGui/QPainter>

MyQLabel::MyQLabel(QWidget *parent)
    : QLabel(parent)
{
}

void MyQLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);

    QPainter painter(this);
    painter.setPen(QPen(QColor(221, 80, 68), 1));
    const int cx = width() / 2;
    const int cy = height() / 2;
    // A square around the picked pixel at (cx + 4, cy + 16), with four arms
    // that leave the pixel itself free.
    painter.drawRect(cx, cy + 12, 8, 8);
    painter.drawLine(cx - 9, cy + 16, cx, cy + 16);
    painter.drawLine(cx + 9, cy + 16, cx + 18, cy + 16);
    painter.drawLine(cx + 4, cy + 3, cx + 4, cy + 12);
    painter.drawLine(cx + 4, cy + 21, cx + 4, cy + 30);
}
