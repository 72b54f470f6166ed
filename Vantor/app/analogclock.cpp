#include "Vantor/app/analogclock.h"

#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtGui/QPainter>

AnalogClock::AnalogClock(QWidget *parent)
    : QWidget(parent)
{
    updateTimer = new QTimer(this);
    connect(updateTimer, &QTimer::timeout, this, QOverload<>::of(&QWidget::update));
    updateTimer->start(500);
    setWindowTitle(tr("Analog Clock"));
    resize(100, 100);
}

void AnalogClock::paintEvent(QPaintEvent *)
{
    static const QPoint hourHand[3] = {QPoint(7, 8), QPoint(-7, 8), QPoint(0, -40)};
    static const QPoint minuteHand[3] = {QPoint(7, 8), QPoint(-7, 8), QPoint(0, -70)};
    static const QPoint secondHand[3] = {QPoint(3, 4), QPoint(-3, 4), QPoint(0, -80)};
    const QColor hourColor(127, 0, 127);
    const QColor minuteColor(0, 127, 127, 191);
    const QColor secondColor(127, 127, 0, 191);

    const int side = qMin(width(), height());
    if (side < 80)
        return;
    const QTime time = m_clock ? m_clock() : QTime::currentTime();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2, height() / 2);
    painter.scale(side / 200.0, side / 200.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(hourColor);
    painter.save();
    painter.rotate(30.0 * (time.hour() + time.minute() / 60.0));
    painter.drawConvexPolygon(hourHand, 3);
    painter.restore();

    painter.setPen(hourColor);
    for (int i = 0; i < 12; ++i) {
        painter.drawLine(88, 0, 96, 0);
        painter.rotate(30.0);
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(minuteColor);
    painter.save();
    painter.rotate(6.0 * (time.minute() + time.second() / 60.0));
    painter.drawConvexPolygon(minuteHand, 3);
    painter.restore();

    painter.setPen(minuteColor);
    for (int j = 0; j < 60; ++j) {
        if ((j % 5) != 0)
            painter.drawLine(92, 0, 96, 0);
        painter.rotate(6.0);
    }

    painter.setPen(secondColor);
    painter.setBrush(secondColor);
    painter.save();
    painter.rotate(6.0 * time.second());
    painter.drawConvexPolygon(secondHand, 3);
    painter.restore();
}
