/*
 * Carries connect and write requests from any caller to a socket that lives on a private thread.
 * The public calls check what they can at once and queue the rest; doConnect and doWrite then run
 * in the order queued. The atomic m_bConnected is the one piece of state both sides share, and the
 * connect timer doubles as the mark that an attempt is under way.
 */
#include "Vantor/drivers/hmiwriteclient.h"

#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QTcpSocket>

#include <sys/socket.h>

HMIWriteClient::HMIWriteClient(QObject *parent) : QObject(nullptr), m_pThread(new QThread)
{
    // Lives on its own thread, so the parent only ends it.
    if (parent)
        connect(parent, &QObject::destroyed, this, [this] { delete this; }, Qt::DirectConnection);
    m_pThread->setObjectName(QStringLiteral("remote write client"));
    m_pThread->start();
    moveToThread(m_pThread);
}

HMIWriteClient::~HMIWriteClient()
{
    QMetaObject::invokeMethod(this, [this] {
        if (m_pSocket) {
            m_pSocket->disconnectFromHost();
            m_pSocket->abort();
        }
        delete m_pSocket;
        m_pSocket = nullptr;
        // Deleted after the socket, whose error handler uses the timer.
        delete m_pConnectTimer;
        m_pConnectTimer = nullptr;
    }, QThread::currentThread() == thread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
    m_pThread->quit();
    m_pThread->wait();
    delete m_pThread;
}

bool HMIWriteClient::connectToHost(const QString &host, int port)
{
    if (host.isEmpty())
        return false;
    QMetaObject::invokeMethod(this, [this, host, port] { doConnect(host, port); }, Qt::QueuedConnection);
    // True means only that the attempt was queued.
    return true;
}

bool HMIWriteClient::writeData(const QByteArray &data)
{
    // The link can still fall before the queued write runs, so doWrite checks again.
    if (!m_bConnected.load())
        return false;
    QMetaObject::invokeMethod(this, [this, data] { doWrite(data); }, Qt::QueuedConnection);
    return true;
}

void HMIWriteClient::Withdraw()
{
    // Down at once, so that no write is queued behind the withdrawn ones.
    m_bConnected.store(false);
    QMetaObject::invokeMethod(this, [this] {
        if (!m_pSocket)
            return;
        // An attempt cut off here ends without a connectFinished.
        m_pConnectTimer->stop();
        const qintptr descriptor = m_pSocket->socketDescriptor();
        if (descriptor != -1) {
            // No lingering: the close is a reset, which the server sees
            // before it reads what waits on the link.
            const linger reset{1, 0};
            ::setsockopt(int(descriptor), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        }
        m_pSocket->abort();
    }, Qt::QueuedConnection);
}

void HMIWriteClient::setConnected(bool connected)
{
    // Only a change from up to down is reported. After Withdraw has stored false, the socket's own
    // disconnected signal finds nothing to change and stays quiet.
    const bool was = m_bConnected.exchange(connected);
    if (was && !connected)
        emit linkLost();
}

void HMIWriteClient::doConnect(const QString &host, int port)
{
    if (!m_pSocket) {
        // Created on the first attempt rather than in the constructor, so that both objects belong
        // to the client's thread.
        m_pSocket = new QTcpSocket;
        m_pConnectTimer = new QTimer;
        m_pConnectTimer->setSingleShot(true);
        connect(m_pConnectTimer, &QTimer::timeout, this, [this] {
            if (m_pSocket->state() != QAbstractSocket::ConnectedState) {
                m_pSocket->abort();
                emit connectFinished(false);
            }
        });
        connect(m_pSocket, &QTcpSocket::connected, this, [this] {
            m_pConnectTimer->stop();
            setConnected(true);
            emit connectFinished(true);
        });
        connect(m_pSocket, &QTcpSocket::disconnected, this, [this] { setConnected(false); });
        connect(m_pSocket, &QAbstractSocket::errorOccurred, this, [this] {
            // Read before the timer is stopped: an active timer means the error ends an attempt,
            // an idle one that it hit an established link.
            const bool attempt = m_pConnectTimer->isActive();
            m_pConnectTimer->stop();
            setConnected(m_pSocket->state() == QAbstractSocket::ConnectedState);
            if (attempt)
                emit connectFinished(false);
        });
    }
    m_pSocket->abort();
    // If the old link was up, linkLost is emitted for it before the new attempt starts.
    setConnected(false);
    m_pSocket->setProxy(QNetworkProxy::NoProxy);
    // Started before connectToHost, so an error raised at once still counts as a failed attempt.
    // It also restarts the time for an attempt that replaces an older one.
    m_pConnectTimer->start(ConnectTimeoutMs);
    m_pSocket->connectToHost(host, quint16(port), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void HMIWriteClient::doWrite(const QByteArray &data)
{
    if (!m_pSocket || m_pSocket->state() != QAbstractSocket::ConnectedState) {
        // The bytes are dropped, not kept for the next link.
        setConnected(false);
        return;
    }
    m_pSocket->write(data);
}
