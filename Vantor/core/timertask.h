#ifndef VANTOR_CORE_TIMERTASK_H
#define VANTOR_CORE_TIMERTASK_H

#include <QObject>

#include <functional>

class CTimerTaskHost;
class QDateTime;
class QTimer;

// The runtime's one-second heartbeat on the GUI thread: simulated, system
// and cyclic tags, the date and time tags of the tag database, then the
// host's timer expression, conditions, station and history ticks.
class TimerTask : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // A null host means the registered CTimerTaskHost. Starts ticking at once.
    explicit TimerTask(QObject *parent = nullptr, CTimerTaskHost *host = nullptr);
    ~TimerTask() override;

    void Data_TimerFunction();
    // An empty clock is the system clock.
    void SetClock(const Clock &clock) { m_clock = clock; }

public slots:
    void timerUpdate();

private:
    CTimerTaskHost *Host() const;
    QDateTime Now() const;

    QTimer *m_pTimer;
    CTimerTaskHost *m_pHost;
    Clock m_clock;
};

#endif
