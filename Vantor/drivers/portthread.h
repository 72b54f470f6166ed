#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QThread>

#include <atomic>

class IVendor;

// The polling thread of one port: runs the DoLoop of each of its drivers
// in turn, so the exchanges of devices sharing a line never overlap.
class PortThread : public QThread
{
    Q_OBJECT
public:
    explicit PortThread(const QString &portName, QObject *parent = nullptr);
    ~PortThread() override;

    QString portName() const { return m_portName; }
    // Before Start only; the drivers stay owned by the caller.
    void AddVendor(IVendor *vendor);
    bool IsRunning() const { return m_running; }

    // Opens, initialises and starts the drivers that are not running, then
    // the thread. A second Start while running does nothing.
    void Start();
    // Stops the drivers and returns when the thread has finished.
    void Stop();

protected:
    void run() override;

private:
    const QString m_portName;
    QList<IVendor *> m_vendors;
    std::atomic<bool> m_running{false};
    std::atomic<int> m_busy{0};
};
