#include "Vantor/drivers/comport.h"

#include "Vantor/drivers/serialportremapping.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <QtSerialPort/QSerialPort>

#include <cstring>
#include <limits>

namespace {

QSerialPort::Parity parityFromText(const QString &text)
{
    if (text == QLatin1String("O") || text == QString::fromUtf8("奇校验"))
        return QSerialPort::OddParity;
    if (text == QLatin1String("E") || text == QString::fromUtf8("偶校验"))
        return QSerialPort::EvenParity;
    return QSerialPort::NoParity;
}

} // namespace

ComPort::ComPort() = default;

ComPort::~ComPort()
{
    releaseLine();
}

bool ComPort::open(QString name, QStringList settings)
{
    if (name.isEmpty() || settings.size() != 4)
        return false;
    releaseLine();
    m_pending.clear();
    m_devicePath = SerialPortReMapping::instance().getSerialPortName(name);
    m_baudRate = settings.at(0).toInt();
    m_dataBits = settings.at(1).toInt();
    m_parity = parityFromText(settings.at(2));
    const int stop = int(settings.at(3).toFloat() * 10);
    m_stopBits = stop == 20 ? QSerialPort::TwoStop : QSerialPort::OneStop;
    m_configured = true;
    // Check the line here so that a port that does not open is reported
    // while the project loads; the port thread opens its own.
    const bool ok = openLine() != nullptr;
    releaseLine();
    m_configured = ok;
    return ok;
}

QSerialPort *ComPort::openLine()
{
    if (!m_configured || m_devicePath.isEmpty())
        return nullptr;
    auto *serial = new QSerialPort;
    serial->setPortName(m_devicePath);
    serial->setBaudRate(m_baudRate);
    serial->setDataBits(QSerialPort::DataBits(m_dataBits));
    serial->setParity(QSerialPort::Parity(m_parity));
    serial->setStopBits(QSerialPort::StopBits(m_stopBits));
    serial->setFlowControl(QSerialPort::NoFlowControl);
    if (m_dataBits < 5 || m_dataBits > 8 || !serial->open(QIODevice::ReadWrite)) {
        delete serial;
        return nullptr;
    }
    m_serial = serial;
    return serial;
}

void ComPort::releaseLine()
{
    // Silent once the line's thread has ended: its notifiers went with it.
    delete m_serial;
    m_serial = nullptr;
}

QSerialPort *ComPort::line()
{
    if (m_serial && m_serial->thread() == QThread::currentThread())
        return m_serial;
    // First exchange on this thread, or the line failed; an old line may
    // belong to a port thread that has ended.
    releaseLine();
    return openLine();
}

void ComPort::dropFailedLine(QSerialPort *serial)
{
    // A device that went away (an unplugged adapter, the far end of a pty)
    // leaves a line that never reads again: the next exchange opens it anew
    // and finds the device once it is back.
    const QSerialPort::SerialPortError error = serial->error();
    if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError)
        releaseLine();
}

bool ComPort::reOpen()
{
    if (!m_serial || !m_serial->isOpen())
        return true;
    m_serial->close();
    return m_serial->open(QIODevice::ReadWrite);
}

int ComPort::read(uchar *buffer, int length, int timeoutMs)
{
    if (length <= 0)
        return 0;
    QSerialPort *serial = line();
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (m_pending.size() >= length)
            break;
        if (serial && serial->bytesAvailable() > 0) {
            m_pending.append(serial->readAll());
            continue;
        }
        const qint64 left = timeoutMs - clock.elapsed();
        if (left < 0) {
            length = m_pending.size();
            break;
        }
        if (!serial) {
            QThread::msleep(5);
        } else if (!serial->waitForReadyRead(int(qMin<qint64>(left + 1, std::numeric_limits<int>::max())))
                   && serial->error() != QSerialPort::TimeoutError) {
            // The line failed (device gone): hand out what is pending.
            length = qMin(length, m_pending.size());
            dropFailedLine(serial);
            break;
        }
    }
    std::memcpy(buffer, m_pending.constData(), size_t(length));
    m_pending.remove(0, length);
    return length;
}

int ComPort::write(uchar *buffer, int length, int timeoutMs)
{
    QSerialPort *serial = line();
    m_pending.clear();
    if (!serial)
        return 0;
    serial->readAll();
    serial->clear(QSerialPort::Input);
    const qint64 n = serial->write(reinterpret_cast<const char *>(buffer), length);
    while (serial->bytesToWrite() > 0 && serial->waitForBytesWritten(qMax(timeoutMs, 100))) {
    }
    if (n < 0 || serial->bytesToWrite() > 0)
        dropFailedLine(serial);
    return n < 0 ? 0 : int(n);
}

bool ComPort::close()
{
    m_pending.clear();
    if (!m_serial || !m_serial->isOpen())
        return false;
    // Another thread's line is closed when it is released.
    if (m_serial->thread() == QThread::currentThread())
        m_serial->close();
    return true;
}

int ComPort::getPortType()
{
    return PortSerial;
}

int ComPort::transferMs(int bytes) const
{
    if (bytes <= 0 || m_baudRate <= 0)
        return 0;
    const qint64 bits = 1 + m_dataBits + (m_parity == QSerialPort::NoParity ? 0 : 1)
        + (m_stopBits == QSerialPort::TwoStop ? 2 : 1);
    const qint64 ms = (qint64(bytes) * bits * 1000 + m_baudRate - 1) / m_baudRate;
    return int(qMin<qint64>(ms, std::numeric_limits<int>::max()));
}
