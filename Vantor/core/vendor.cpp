/*
 * Runs the exchange cycle of one device: queued tag writes go out first, then a pass reads the
 * tags of the device list. The protocol handler does the actual exchange over the port, while this
 * code adds retries, buffer clearing and the off-line state. A failed exchange puts the device off
 * line, and both passes then stop at passOffLineGate until a reconnect is due and succeeds. The
 * write queue is shared with other threads and guarded by a mutex, which is released before the
 * port is touched.
 */
#include "Vantor/core/vendor.h"

#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/ivendorprotocol.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/runtimehost.h"
#include "Vantor/core/tagdatatype.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/iport.h"
#include "Vantor/drivers/vendorprivate.h"

#include <QtCore/QDateTime>
#include <QtCore/QThread>

#include <algorithm>
#include <cstring>

Vendor::Vendor() = default;

// The call to stop() runs this class's own version, since an overriding class is already destroyed
// here. The queue only borrows tags from the device list, so it is emptied without deleting
// anything.
Vendor::~Vendor()
{
    stop();
    qDeleteAll(m_deviceTagList);
    m_deviceTagList.clear();
    {
        std::lock_guard<std::mutex> lock(m_writeQueueMutex);
        m_writeQueue.clear();
    }
    delete m_port;
    delete m_settings;
}

bool Vendor::open()
{
    return true;
}

bool Vendor::initialize()
{
    if (m_protocol) {
        m_protocol->initialize(this);
        m_protocol->initializeDone(nullptr);
    }
    return true;
}

bool Vendor::start()
{
    m_running = true;
    return true;
}

// Only clears the flag. The passes look at it between tags, so an exchange already under way still
// runs to its end, retries included.
bool Vendor::stop()
{
    m_running = false;
    return true;
}

bool Vendor::isRunning()
{
    return m_running;
}

bool Vendor::close()
{
    if (m_protocol) {
        m_protocol->close(nullptr);
        m_protocol->closeDone(nullptr);
    }
    return true;
}

bool Vendor::isRestart()
{
    return true;
}

// Derived from m_offLine, so a device that has not exchanged anything yet counts as on line, and
// one that failed counts again as soon as passOffLineGate has reconnected.
bool Vendor::isOnLine()
{
    return !m_offLine;
}

QString Vendor::getDeviceName()
{
    return m_settings ? m_settings->m_deviceName : QString();
}

// The port kind selects which settings type to expect. If the object is of another type the cast
// gives null and the name stays empty.
QString Vendor::getPortName()
{
    if (!m_settings)
        return QString();
    if (m_settings->m_portKind == QLatin1String("COM")) {
        auto *com = dynamic_cast<ComDevicePrivate *>(m_settings);
        return com ? com->m_portName : QString();
    }
    if (m_settings->m_portKind == QLatin1String("NET")) {
        auto *net = dynamic_cast<NetDevicePrivate *>(m_settings);
        return net ? QStringLiteral("%1:%2").arg(net->m_host).arg(net->m_port) : QString();
    }
    return QString();
}

IOTag *Vendor::findIOTagByID(const QString &id)
{
    for (IOTag *tag : qAsConst(m_deviceTagList)) {
        if (tag->GetTagID() == id)
            return tag;
    }
    return nullptr;
}

void Vendor::addIOTagToDeviceTagList(IOTag *tag)
{
    m_deviceTagList.append(tag);
}

// A tag queued twice before its turn is written once. Nothing is lost by that, because writeIOTag
// fetches the value when it writes, not when the tag is queued.
void Vendor::addIOTagToDeviceTagWriteQueue(IOTag *tag)
{
    std::lock_guard<std::mutex> lock(m_writeQueueMutex);
    if (!m_writeQueue.contains(tag))
        m_writeQueue.append(tag);
}

void Vendor::clearReadBuffer()
{
    std::memset(m_readBuffer, 0, sizeof m_readBuffer);
}

void Vendor::clearWriteBuffer()
{
    std::memset(m_writeBuffer, 0, sizeof m_writeBuffer);
}

void Vendor::logInfo(const QString &text)
{
    if (RuntimeHost *host = RuntimeHost::instance())
        host->AddNewEvent(QStringLiteral("Info"), text, 1003);
}

// Only a TCP port is reopened. Without a port, or with another type, the answer is true, so the
// next exchange itself shows whether the device is back.
bool Vendor::reconnect()
{
    if (!m_port || m_port->getPortType() != IPort::PortTcp)
        return true;
    logInfo(QStringLiteral("try to reconnect net device[%1]! port name: %2").arg(getDeviceName(), getPortName()));
    return m_port->reOpen();
}

bool Vendor::passOffLineGate()
{
    if (!m_offLine)
        return true;
    const int interval = m_settings ? m_settings->m_reconnectInterval : 0;
    // With an interval of 3000 ms and a failure at 10000, cycles up to 13000 are refused and the
    // one at 13001 tries to reconnect. The short sleep keeps the calling loop from spinning
    // meanwhile.
    if (QDateTime::currentMSecsSinceEpoch() - m_offLineTime <= interval) {
        QThread::msleep(5);
        return false;
    }
    if (!reconnect()) {
        // A failed attempt starts the interval anew, which spaces out the reconnects.
        m_offLineTime = QDateTime::currentMSecsSinceEpoch();
        return false;
    }
    m_offLine = false;
    m_offLineTime = 0;
    return true;
}

void Vendor::exchangeFailed()
{
    // Only the change to off line is logged and timed, so a repeated failure does not push the
    // next reconnect further away.
    if (m_offLine)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    logInfo(QStringLiteral("device[%1] start off line! time: %2 ms").arg(getDeviceName()).arg(now));
    m_onLine = false;
    m_offLine = true;
    m_offLineTime = now;
}

// A missing tag, handler or port counts as success, since false would put the device off line. A
// retry count of 2 allows three attempts in all; beforeReadIOTag runs once ahead of them and
// afterReadIOTag only after a success.
bool Vendor::readIOTag(IOTag *tag)
{
    if (!tag || !m_protocol || !m_port)
        return true;
    clearReadBuffer();
    m_protocol->beforeReadIOTag(this, tag);
    bool ok = m_protocol->readIOTag(this, m_port, tag) == 1;
    const int retries = m_settings ? m_settings->m_retryCount : 0;
    for (int i = 0; !ok && i < retries; ++i)
        ok = m_protocol->readIOTag(this, m_port, tag) == 1;
    if (!ok)
        return false;
    m_protocol->afterReadIOTag(this, tag);
    return true;
}

// False means that the exchange failed after all retries, and writeIOTags then takes the device
// off line. A tag without write permission or a refused value returns true, because neither says
// anything about the device.
bool Vendor::writeIOTag(IOTag *tag)
{
    if (!tag)
        return true;
    const int permission = tag->GetPermissionType();
    if (permission != PERMISSION_READWRITE && permission != PERMISSION_WRITEONLY)
        return true;
    clearWriteBuffer();
    if (tag->GetWriteBuffer())
        std::memset(tag->GetWriteBuffer(), 0, size_t(tag->GetTagBufferLength()));
    if (!m_protocol || !m_port)
        return true;
    if (DBTagObject *live = tag->GetDBTagObject()) {
        bool fits = false;
        const QByteArray bytes = live->GetWriteDataBytes(&fits);
        // A refused value is no write: zeros in its place would be one.
        if (!fits) {
            logInfo(QStringLiteral("device[%1] tag[id: %2] not written: its data type cannot hold the value")
                        .arg(getDeviceName(), tag->GetTagID()));
            return true;
        }
        // The copy stops at the end of the tag's buffer. A shorter value leaves the zeros set
        // above: 2 bytes in a buffer of 4 are followed by two zero bytes.
        const int n = std::min(bytes.size(), tag->GetTagBufferLength());
        if (n > 0)
            std::memcpy(tag->GetWriteBuffer(), bytes.constData(), size_t(n));
    }
    m_protocol->beforeWriteIOTag(this, tag);
    bool ok = m_protocol->writeIOTag(this, m_port, tag) == 1;
    const int retries = m_settings ? m_settings->m_retryCount : 0;
    for (int i = 1; !ok && i <= retries; ++i) {
        logInfo(QStringLiteral("device[%1] try to write tag[id: %2] again! %3/%4")
                    .arg(getDeviceName(), tag->GetTagID()).arg(i).arg(retries));
        ok = m_protocol->writeIOTag(this, m_port, tag) == 1;
    }
    if (!ok)
        return false;
    m_protocol->afterWriteIOTag(this, tag);
    return true;
}

bool Vendor::writeIOTags()
{
    if (!passOffLineGate())
        return false;
    for (;;) {
        IOTag *tag;
        {
            std::lock_guard<std::mutex> lock(m_writeQueueMutex);
            if (!m_running)
                return false;
            if (m_writeQueue.isEmpty())
                return true;
            // The tag leaves the queue before its write, so a failed one is not queued again here;
            // those behind it wait for a later cycle.
            tag = m_writeQueue.takeFirst();
        }
        // The port is used without the lock: other threads may queue
        // writes meanwhile.
        if (writeIOTag(tag)) {
            m_onLine = true;
        } else {
            exchangeFailed();
            return false;
        }
    }
}

bool Vendor::readIOTags()
{
    if (!passOffLineGate())
        return false;
    for (IOTag *tag : qAsConst(m_deviceTagList)) {
        {
            std::lock_guard<std::mutex> lock(m_writeQueueMutex);
            // A waiting write ends the reading pass early, and the next pass starts again at the
            // first tag. A write thus waits for about one tag read instead of the whole list.
            if (!m_writeQueue.isEmpty())
                return true;
        }
        if (!m_running)
            return false;
        if (readIOTag(tag)) {
            m_onLine = true;
        } else {
            exchangeFailed();
            return false;
        }
        // A set delay is at least 5 ms, so 2 sleeps 5 ms; 0 means no pause between tags.
        if (m_settings && m_settings->m_pollDelay > 0)
            QThread::msleep(ulong(std::max(5, m_settings->m_pollDelay)));
    }
    return true;
}

bool Vendor::doLoop()
{
    RealTimeDB &db = RealTimeDB::instance();
    db.addNeedWriteTagToDeviceWriteQueue();
    // The result can be ignored: after a failed write the device is off line, and readIOTags meets
    // the same gate.
    writeIOTags();
    return readIOTags();
}
