/*
 * Runs the drivers of one port in turn on a single thread. Start readies the idle drivers before
 * the thread begins, run cycles through them while m_running holds, and Stop clears that flag
 * first, then stops the drivers and waits for the thread to end.
 */
#include "Vantor/drivers/portthread.h"

#include "Vantor/drivers/ivendor.h"

PortThread::PortThread(const QString &portName, QObject *parent)
    : QThread(parent)
    , m_portName(portName)
{
}

PortThread::~PortThread()
{
    // A stopped thread leaves its drivers alone: they may be gone already.
    if (m_running || isRunning())
        Stop();
}

void PortThread::AddVendor(IVendor *vendor)
{
    m_vendors.append(vendor);
}

void PortThread::Start()
{
    if (m_running)
        return;
    m_running = true;
    for (IVendor *vendor : qAsConst(m_vendors)) {
        if (!vendor->IsRunning()) {
            vendor->Open();
            vendor->Initialize();
            vendor->Start();
        }
    }
    m_busy = 1;
    start();
}

void PortThread::Stop()
{
    m_running = false;
    for (IVendor *vendor : qAsConst(m_vendors)) {
        if (vendor->IsRunning()) {
            vendor->Stop();
            vendor->Close();
        }
    }
    while (m_busy != 0 && isRunning())
        QThread::msleep(5);
    wait();
}

void PortThread::run()
{
    while (m_running) {
        const QList<IVendor *> vendors = m_vendors;
        for (IVendor *vendor : vendors) {
            // Asked before each driver, so that after a Stop the round ends with the DoLoop in
            // hand instead of going through the drivers left.
            if (!m_running)
                break;
            vendor->DoLoop();
        }
        if (m_running)
            QThread::msleep(5);
    }
    m_busy = 0;
}
