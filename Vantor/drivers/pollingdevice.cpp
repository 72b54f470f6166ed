#include "Vantor/drivers/pollingdevice.h"

#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/runtimehost.h"
#include "Vantor/core/tag.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/iport.h"
#include "Vantor/drivers/vendorprivate.h"

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QStringList>
#include <QtCore/QThread>

#include <algorithm>
#include <cstring>

PollingDevice::PollingDevice(IPort *port, int floorMs, const char *openFailText)
    : m_floorMs(floorMs)
    , m_openFailText(openFailText)
{
    m_port = port;
}

PollingDevice::~PollingDevice()
{
    {
        std::lock_guard<std::mutex> lock(m_writeQueueMutex);
        m_writeQueue.clear();
    }
    delete m_settings;
    delete m_port;
}

bool PollingDevice::LoadData(const QString &deviceName)
{
    delete m_settings;
    // Without a definition there is nothing to open: a TCP port would
    // otherwise report an empty host as opened.
    bool opened;
    if (m_port->getPortType() == IPort::PortTcp) {
        auto *net = new NetDevicePrivate;
        m_settings = net;
        opened = net->LoadData(deviceName)
            && m_port->open(QStringLiteral("Net"), {net->m_host, QString::number(net->m_port)});
    } else {
        auto *com = new ComDevicePrivate;
        m_settings = com;
        const bool loaded = com->LoadData(deviceName);
        replyTimeoutLoaded(com->m_replyTimeoutMs);
        opened = loaded
            && m_port->open(com->m_portName,
                            {QString::number(com->m_baudRate), QString::number(com->m_dataBits),
                             com->m_parity, QString::number(double(com->m_stopBits), 'g', 6)});
    }
    if (!opened) {
        // The host's event goes to the daily log; without a host the
        // warning is the one record.
        const QString text = QString::fromUtf8(m_openFailText);
        if (RuntimeHost *host = RuntimeHost::instance())
            host->AddNewEvent(QStringLiteral("Run_Logger"), text, 1002);
        else
            qWarning().noquote() << text;
    }
    return opened;
}

QString PollingDevice::GetDeviceName()
{
    return m_settings ? m_settings->m_deviceName : QString();
}

QString PollingDevice::GetPortName()
{
    if (auto *net = dynamic_cast<NetDevicePrivate *>(m_settings))
        return QStringLiteral("%1:%2").arg(net->m_host).arg(net->m_port);
    if (auto *com = dynamic_cast<ComDevicePrivate *>(m_settings))
        return com->m_portName;
    return QString();
}

int PollingDevice::pauseAfterTagMs() const
{
    return qMax(m_floorMs, m_settings ? m_settings->m_pollDelay : 0);
}

bool PollingDevice::Stop()
{
    m_running = false;
    return true;
}

bool PollingDevice::writeQueueEmpty()
{
    std::lock_guard<std::mutex> lock(m_writeQueueMutex);
    return m_writeQueue.isEmpty();
}

void PollingDevice::pause(int ms)
{
    QElapsedTimer clock;
    clock.start();
    for (qint64 left = ms; left > 0 && m_running; left = ms - clock.elapsed())
        QThread::msleep(ulong(qMin<qint64>(left, 5)));
}

void PollingDevice::readDone(IOTag *, bool) {}

void PollingDevice::replyTimeoutLoaded(int) {}

bool PollingDevice::WriteIOTags()
{
    for (;;) {
        QueuedWrite write;
        {
            std::lock_guard<std::mutex> lock(m_writeQueueMutex);
            if (m_writeQueue.isEmpty())
                return true;
            if (!m_running)
                return false;
            write = m_writeQueue.takeFirst();
        }
        IOTag *tag = write.tag;
        tag->setSending(write.value, write.bytes);
        const bool taken = WriteIOTag(tag);
        tag->clearSending();
        // Not retried: a second attempt might repeat a write the device did
        // take. The operator is told, and the event goes to the history.
        if (!taken)
            writeFailed(tag, write.value);
        else if (DBTagObject *live = tag->GetDBTagObject())
            live->WriteTaken(write.value);
    }
}

void PollingDevice::writeFailed(IOTag *tag, const QVariant &written)
{
    DBTagObject *live = tag->GetDBTagObject();
    const Tag *definition = live ? live->GetTagDefinition() : nullptr;
    const QString name = definition && !definition->m_strName.isEmpty() ? definition->m_strName : tag->GetTagID();
    // The tag shows what the device holds, not the value it refused; a
    // later write of it still queued is what the operator set last.
    if (live && !writeQueued(tag))
        live->WriteRefused();
    const QString text =
        QStringLiteral("value %1 not written to tag %2: the device did not take it").arg(written.toString(), name);
    // The host's event goes to the daily log; without a host the warning
    // is the one record.
    if (RuntimeHost *host = RuntimeHost::instance())
        host->WriteNotTaken(GetDeviceName(), tag->GetTagID(), written.toDouble(), text);
    else
        qWarning().noquote() << QStringLiteral("%1: %2").arg(GetDeviceName(), text);
}

bool PollingDevice::ReadIOTags()
{
    // A pass cut short by a write goes on where it stopped, so that writes
    // coming faster than a whole pass cannot keep the last tags unread.
    for (int i = qMin(m_nextTag, m_deviceTagList.size()); i < m_deviceTagList.size(); ++i) {
        m_nextTag = i;
        if (!writeQueueEmpty())
            return true; // the writes go first
        if (!m_running)
            return false;
        m_failureCount = ReadIOTag(m_deviceTagList.at(i)) ? 0 : m_failureCount + 1;
        noteOnline();
        if (m_settings)
            pause(pauseAfterTagMs());
    }
    m_nextTag = 0;
    return true;
}

void PollingDevice::noteOnline()
{
    const bool online = IsOnLine();
    if (online != m_bOfflineTold)
        return;
    m_bOfflineTold = !online;
    if (RuntimeHost *host = RuntimeHost::instance())
        host->DeviceStatusChanged(GetDeviceName(), online);
}

bool PollingDevice::ReadIOTag(IOTag *tag)
{
    const int permission = tag->GetPermissionType();
    if (permission != PERMISSION_READWRITE && permission != PERMISSION_READONLY)
        return true;
    std::memset(m_exchangeBuffer + ReadHalf, 0, WriteHalf - ReadHalf);
    if (tag->GetReadBuffer())
        std::memset(tag->GetReadBuffer(), 0, size_t(tag->GetTagBufferLength()));
    if (!protocolCanRead(tag))
        return false;
    const bool ok = protocolRead(tag) == 1;
    readDone(tag, ok);
    if (!ok)
        return false;
    DBTagObject *live = tag->GetDBTagObject();
    // A write of this tag queued while the read was on the line is newer than
    // what it brought: the tag keeps the written value until a later read.
    if (live && !writeQueued(tag))
        live->SetData(QByteArray(reinterpret_cast<const char *>(tag->GetReadBuffer()), tag->GetTagBufferLength()));
    return true;
}

bool PollingDevice::writeQueued(IOTag *tag)
{
    std::lock_guard<std::mutex> lock(m_writeQueueMutex);
    return std::any_of(m_writeQueue.cbegin(), m_writeQueue.cend(),
                       [tag](const QueuedWrite &write) { return write.tag == tag; });
}

bool PollingDevice::WriteIOTag(IOTag *tag)
{
    const int permission = tag->GetPermissionType();
    if (permission != PERMISSION_READWRITE && permission != PERMISSION_WRITEONLY)
        return true;
    std::memset(m_exchangeBuffer + WriteHalf, 0, ExchangeBufferSize - WriteHalf);
    if (tag->GetWriteBuffer())
        std::memset(tag->GetWriteBuffer(), 0, size_t(tag->GetTagBufferLength()));
    if (!protocolCanWrite(tag))
        return false;
    return protocolWrite(tag) == 1;
}
