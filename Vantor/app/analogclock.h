#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QTime;
class QTimer;

// A clock face with hour, minute and second hands showing the local time,
// repainted every 500 ms. Below 80 pixels it paints nothing.
class AnalogClock : public QWidget
{
public:
    using Clock = std::function<QTime()>;

    explicit AnalogClock(QWidget *parent = nullptr);

    // An empty clock is the system's local time.
    void SetClock(const Clock &clock) { m_clock = clock; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *updateTimer;
    Clock m_clock;
};
