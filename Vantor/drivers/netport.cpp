#include "Vantor/drivers/netport.h"

#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>

#include <cstring>

namespace {

QString hostText(const QString &host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("127.0.0.1") : host;
}

} // namespace

NetPort::NetPort(const QString &host, int port) : m_host(hostText(host)), m_port(port) {}

NetPort::~NetPort()
{
    releaseSocket();
}

bool NetPort::open(QString name, QStringList settings)
{
    if (name.isEmpty() || settings.size() != 2)
        return false;
    m_host = hostText(settings.at(0));
    m_port = settings.at(1).toInt();
    m_sinceFailure.invalidate();
    m_retryMs = 0;
    return true;
}

void NetPort::releaseSocket()
{
    if (m_socket && m_socket->thread() == QThread::currentThread())
        m_socket->abort();
    delete m_socket;
    m_socket = nullptr;
}

QTcpSocket *NetPort::getSocket()
{
    releaseSocket();
    m_socket = new QTcpSocket;
    m_socket->setReadBufferSize(10000);
    return m_socket;
}

bool NetPort::reOpen()
{
    QTcpSocket *socket = getSocket();
    // Unbuffered: requests and replies go straight through the socket.
    socket->connectToHost(QHostAddress(m_host), quint16(m_port), QIODevice::ReadWrite | QIODevice::Unbuffered);
    const bool ok = socket->waitForConnected(1000);
    if (ok) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_sinceFailure.invalidate();
        m_retryMs = 0;
    } else {
        m_sinceFailure.start();
        m_retryMs = m_retryMs == 0 ? kFirstRetryMs : qMin(2 * m_retryMs, kMaxRetryMs);
    }
    return ok;
}

void NetPort::dropBroken()
{
    // A connection reset by the peer can leave the socket claiming to be
    // connected while every write fails: drop it, so that the next exchange
    // connects again as after an orderly close.
    releaseSocket();
}

QTcpSocket *NetPort::connectedSocket()
{
    if (m_socket && m_socket->thread() == QThread::currentThread()
        && m_socket->state() == QAbstractSocket::ConnectedState)
        return m_socket;
    // Down, never made, or made by a thread that has ended: connect again
    // unless the last attempt failed too recently.
    if (m_sinceFailure.isValid() && m_sinceFailure.elapsed() < m_retryMs)
        return nullptr;
    return reOpen() ? m_socket : nullptr;
}

int NetPort::read(uchar *buffer, int length, int timeoutMs)
{
    if (length <= 0)
        return 0;
    QTcpSocket *socket = connectedSocket();
    if (!socket)
        return 0;
    QElapsedTimer clock;
    clock.start();
    int got = 0;
    while (got < length) {
        const qint64 n = socket->read(reinterpret_cast<char *>(buffer) + got, length - got);
        if (n > 0) {
            got += int(n);
            continue;
        }
        if (n < 0) {
            dropBroken();
            break;
        }
        const qint64 left = timeoutMs - clock.elapsed();
        if (left < 0 || socket->state() != QAbstractSocket::ConnectedState)
            break;
        socket->waitForReadyRead(int(left) + 1);
    }
    return got;
}

int NetPort::write(uchar *buffer, int length, int timeoutMs)
{
    QTcpSocket *socket = connectedSocket();
    if (!socket)
        return 0;
    if (socket->bytesAvailable() > 0)
        socket->readAll();
    const qint64 n = socket->write(reinterpret_cast<const char *>(buffer), length);
    if (n <= 0) {
        dropBroken();
        return 0;
    }
    while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(timeoutMs)) {
    }
    // Counts as written once the answer starts to arrive (a hang-up wakes
    // the wait too, but brings no bytes).
    if (socket->bytesAvailable() <= 0)
        socket->waitForReadyRead(timeoutMs);
    return socket->bytesAvailable() > 0 ? int(n) : 0;
}

bool NetPort::close()
{
    if (m_socket && m_socket->thread() == QThread::currentThread())
        m_socket->close();
    return true;
}

int NetPort::getPortType()
{
    return PortTcp;
}
