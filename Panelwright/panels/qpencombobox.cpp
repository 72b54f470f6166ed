/*
 * Paints a width sample as a 45 pixel line, or as a single dot when the display flag is zero.
 */
#include "Panelwright/panels/qpencombobox.h"

#include <QtGui/QPainter>

void QPenCssEditor::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, m_value));
    const int y = height() / 2;
    if (m_displayFlag != 0)
        painter.drawLine(0, y, 45, y);
    else
        painter.drawPoint(22, y);
}

QPenCombobox::QPenCombobox(QWidget *parent)
    : PenPickerCombo(parent)
{
    Build();
}
