#include "Vantor/drivers/hmiwaitserver.h"

#include "Vantor/core/runtimehost.h"
#include "Vantor/drivers/remotewriterecord.h"

#include <QtCore/QThread>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

HMIWaitServer::HMIWaitServer(QObject *parent) : QObject(nullptr), m_pThread(new QThread), m_pServer(new QTcpServer(this))
{
    // The server runs on its own thread, so it cannot have a parent; the
    // parent only ends it.
    if (parent)
        connect(parent, &QObject::destroyed, this, [this] { delete this; }, Qt::DirectConnection);
    m_pThread->setObjectName(QStringLiteral("remote write server"));
    connect(m_pServer, &QTcpServer::newConnection, this, &HMIWaitServer::newConnection);
    m_pThread->start();
    moveToThread(m_pThread);
}

HMIWaitServer::~HMIWaitServer()
{
    if (m_pThread->isRunning()) {
        QMetaObject::invokeMethod(this, [this] {
            // The accepted sockets are the server's children: they go
            // before it, or the list would point at freed sockets.
            for (QTcpSocket *socket : m_buffers.keys()) {
                socket->abort();
                delete socket;
            }
            m_buffers.clear();
            delete m_pServer;
            m_pServer = nullptr;
        }, Qt::BlockingQueuedConnection);
        m_pThread->quit();
        m_pThread->wait();
    }
    delete m_pThread;
}

void HMIWaitServer::SetAllowList(const StationAllowList &list)
{
    QMetaObject::invokeMethod(this, [this, list] { m_allowList = list; },
                              QThread::currentThread() == thread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
}

bool HMIWaitServer::StartNow(int port, QString *error)
{
    bool listening = false;
    QString why;
    QMetaObject::invokeMethod(this, [this, port, &listening, &why] {
        m_pServer->setProxy(QNetworkProxy::NoProxy);
        listening = m_pServer->listen(QHostAddress::Any, quint16(port));
        if (!listening)
            why = m_pServer->errorString();
    }, QThread::currentThread() == thread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
    if (error)
        *error = why;
    return listening;
}

bool HMIWaitServer::IsListening() const
{
    bool listening = false;
    QMetaObject::invokeMethod(const_cast<HMIWaitServer *>(this), [this, &listening] {
        listening = m_pServer && m_pServer->isListening();
    }, QThread::currentThread() == thread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
    return listening;
}

void HMIWaitServer::newConnection()
{
    while (QTcpSocket *socket = m_pServer->nextPendingConnection()) {
        const QHostAddress peer = socket->peerAddress();
        if (!m_allowList.IsAllowed(peer)) {
            const QString address = StationAllowList::AddressText(peer);
            if (!m_setLogged.contains(address)) {
                m_setLogged.insert(address);
                if (RuntimeHost *host = RuntimeHost::instance())
                    host->AddNewEvent(QStringLiteral("Server"),
                                      QStringLiteral("Refused remote writes from %1: not on the station list").arg(address),
                                      1004);
            }
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QTcpSocket::readyRead, this, &HMIWaitServer::readyRead);
        connect(socket, &QTcpSocket::disconnected, this, &HMIWaitServer::disconnected);
        m_buffers.insert(socket, QByteArray());
    }
}

void HMIWaitServer::readyRead()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket || !m_buffers.contains(socket))
        return;
    QByteArray &buffer = m_buffers[socket];
    buffer.append(socket->readAll());
    int used = 0;
    while (buffer.size() - used >= RemoteWriteRecord::Size) {
        const RemoteWriteRecord record = RemoteWriteRecord::Decode(buffer.constData() + used);
        used += RemoteWriteRecord::Size;
        if (!record.IsWrite())
            continue;
        double value = 0;
        if (record.Number(value)) {
            emit writeRequested(record.name, value);
        } else if (RuntimeHost *host = RuntimeHost::instance()) {
            // Writing anything in its place (0 starts or stops equipment)
            // would be worse than writing nothing.
            host->AddNewEvent(QStringLiteral("Server"),
                              QStringLiteral("Refused the remote write from %1 to %2: \"%3\" is not a number")
                                  .arg(StationAllowList::AddressText(socket->peerAddress()), record.name, record.value),
                              1004);
        }
    }
    buffer.remove(0, used);
}

void HMIWaitServer::disconnected()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    m_buffers.remove(socket);
    socket->deleteLater();
}
