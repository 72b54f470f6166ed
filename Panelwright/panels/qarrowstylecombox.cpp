/*
 * Paints each arrow style as a 100 pixel shaft with filled or open heads. paintEvent splits the
 * code into a head shape and the ends that carry it, and drawHead turns each end into the points
 * CalcArrowPoints works out from the shaft's direction.
 */
#include "Panelwright/panels/qarrowstylecombox.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygonF>

#include <cmath>

namespace {

// Narrowed to float, then rounded half away from zero.
int roundPoint(double v)
{
    return int(std::lround(float(v)));
}

// The order matters: paintEvent casts a computed number to this type.
enum Head { NoHead, Open, Notched, Triangle };

void drawHead(QPainter &painter, Head head, QPoint tip, QPoint from)
{
    const std::array<QPoint, 4> p = QArrowStyleEditor::CalcArrowPoints(tip, from);
    switch (head) {
    case Open:
        painter.drawLine(p[0], p[1]);
        painter.drawLine(p[0], p[3]);
        break;
    case Notched:
        painter.drawPolygon(QPolygonF({QPointF(p[0]), QPointF(p[1]), QPointF(p[2]), QPointF(p[3])}), Qt::OddEvenFill);
        break;
    case Triangle:
        painter.drawPolygon(QPolygonF({QPointF(p[0]), QPointF(p[1]), QPointF(p[3])}), Qt::OddEvenFill);
        break;
    case NoHead:
        break;
    }
}

} // namespace

std::array<QPoint, 4> QArrowStyleEditor::CalcArrowPoints(QPoint tip, QPoint from)
{
    const double theta = std::atan2(double(tip.y() - from.y()), double(tip.x() - from.x()));
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // The notch lies 8 back from the tip, the barbs another 8 back and 5 to each side. Tip
    // (100,10) from (0,10) gives notch (92,10) and barbs (84,15) and (84,5).
    const QPoint notch(roundPoint(tip.x() - 8 * c), roundPoint(tip.y() - 8 * s));
    return {tip,
            QPoint(roundPoint(notch.x() - 8 * c - 5 * s), roundPoint(notch.y() - 8 * s + 5 * c)),
            notch,
            QPoint(roundPoint(notch.x() - 8 * c + 5 * s), roundPoint(notch.y() - 8 * s - 5 * c))};
}

void QArrowStyleEditor::paintEvent(QPaintEvent *)
{
    if (m_value < 0 || m_value > 9)
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.setBrush(Qt::black);
    const int y = height() / 2;
    const QPoint start(0, y);
    const QPoint end(100, y);
    if (m_value > 0) {
        // Codes run in threes per head: 5 gives (5-1)/3+1 = 2, Notched, and (5-1)%3 = 1, the end
        // only; 9 is a triangle at both ends.
        const Head head = Head((m_value - 1) / 3 + 1);
        const int ends = (m_value - 1) % 3; // 0 start, 1 end, 2 both
        if (ends != 1)
            drawHead(painter, head, start, end);
        if (ends != 0)
            drawHead(painter, head, end, start);
    }
    painter.drawLine(start, end);
}

QArrowStyleCombox::QArrowStyleCombox(QWidget *parent)
    : PenPickerCombo(parent)
{
    Build();
}
