#include "Vantor/drivers/netport.h"

#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>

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
    m_pendingBegin = m_pendingEnd = 0;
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
    // Unbuffered: Qt holds no bytes of its own; the port reads and writes the
    // descriptor itself.
    socket->connectToHost(QHostAddress(m_host), quint16(m_port), QIODevice::ReadWrite | QIODevice::Unbuffered);
    const bool ok = socket->waitForConnected(1000);
    if (ok)
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // A link counts as good only once a reply comes over it: a server that
    // takes every link and drops it before answering is tried at the same
    // growing intervals as one that refuses them.
    m_sinceFailure.start();
    m_retryMs = m_retryMs == 0 ? kFirstRetryMs : qMin(2 * m_retryMs, kMaxRetryMs);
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

bool NetPort::receive(QTcpSocket *socket, int timeoutMs)
{
    const int fd = int(socket->socketDescriptor());
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        pollfd wait = {fd, POLLIN, 0};
        const qint64 left = timeoutMs - clock.elapsed();
        const int ready = left < 0 ? 0 : ::poll(&wait, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = ::recv(fd, m_pending, sizeof m_pending, MSG_DONTWAIT);
        if (n > 0) {
            m_pendingBegin = 0;
            m_pendingEnd = int(n);
            return true;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            continue;
        // Closed by the peer (a hang-up wakes the wait but brings no bytes)
        // or reset.
        dropBroken();
        return false;
    }
}

void NetPort::dropPending()
{
    m_pendingBegin = m_pendingEnd = 0;
    if (!m_socket)
        return;
    const int fd = int(m_socket->socketDescriptor());
    // A short receive has emptied the socket; a closed or broken one shows
    // on the answer's wait.
    while (::recv(fd, m_pending, sizeof m_pending, MSG_DONTWAIT) == ssize_t(sizeof m_pending)) {
    }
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
    for (;;) {
        const int n = qMin(length - got, m_pendingEnd - m_pendingBegin);
        std::memcpy(buffer + got, m_pending + m_pendingBegin, size_t(n));
        m_pendingBegin += n;
        got += n;
        if (got == length)
            break;
        const qint64 left = timeoutMs - clock.elapsed();
        if (left < 0 || !receive(socket, int(left) + 1))
            break;
    }
    return got;
}

int NetPort::write(uchar *buffer, int length, int timeoutMs)
{
    QTcpSocket *socket = connectedSocket();
    if (!socket)
        return 0;
    dropPending();
    const int fd = int(socket->socketDescriptor());
    QElapsedTimer clock;
    clock.start();
    for (int sent = 0; sent < length;) {
        const ssize_t n = ::send(fd, buffer + sent, size_t(length - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += int(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        const qint64 left = timeoutMs - clock.elapsed();
        pollfd wait = {fd, POLLOUT, 0};
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && left >= 0 && ::poll(&wait, 1, int(left)) >= 0)
            continue;
        dropBroken();
        return 0;
    }
    // Counts as written once the answer starts to arrive.
    return receive(socket, timeoutMs) ? length : 0;
}

bool NetPort::close()
{
    if (m_socket && m_socket->thread() == QThread::currentThread())
        m_socket->close();
    return true;
}

void NetPort::replied()
{
    m_sinceFailure.invalidate();
    m_retryMs = 0;
}

int NetPort::getPortType()
{
    return PortTcp;
}
