/*
 * Paints a style sample as a 62 pixel line, one pixel wide, at mid-height.
 */
#include "Panelwright/panels/qpenstylecombox.h"

#include <QtGui/QPainter>

void QPenStyleEditor::paintEvent(QPaintEvent *)
{
    QPen pen(Qt::black, 1);
    switch (m_value) {
    case 1: pen.setStyle(Qt::SolidLine); break;
    case 2: pen.setStyle(Qt::DashLine); break;
    case 3: pen.setStyle(Qt::DotLine); break;
    case 4: pen.setStyle(Qt::DashDotLine); break;
    case 5: pen.setStyle(Qt::DashDotDotLine); break;
    // Dash lengths count in pen widths, so at width 1 this is two pixels on, two off.
    case 6: pen.setDashPattern({2, 2, 2, 2}); break;
    // Any other code draws with no pen, leaving the sample blank.
    default: pen.setStyle(Qt::NoPen); break;
    }
    QPainter painter(this);
    painter.setPen(pen);
    const int y = height() / 2;
    painter.drawLine(0, y, 62, y);
}

QPenStyleCombox::QPenStyleCombox(QWidget *parent)
    : PenPickerCombo(parent)
{
    Build();
}
