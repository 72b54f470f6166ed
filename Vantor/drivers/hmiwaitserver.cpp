/*
 * Accepts TCP links, cuts their bytes into fixed-size records and emits a signal for each record
 * that holds a numeric write. newConnection checks the peer against the station list and the link
 * limits, readyRead gathers and decodes, and closeLink undoes the bookkeeping. The link tables,
 * the list and the limits have no lock: they belong to the server's thread, and calls from other
 * threads are posted there. Calls that return a result or replace a setting wait until that has
 * run.
 */
#include "Vantor/drivers/hmiwaitserver.h"

#include "Vantor/core/runtimehost.h"
#include "Vantor/drivers/refusallog.h"
#include "Vantor/drivers/remotewriterecord.h"
#include "Vantor/drivers/stationports.h"

#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <cerrno>

#include <sys/socket.h>

namespace
{
// Whether the station reset the link: it gave up on this server (which hung)
// and withdrew what it sent. A reset does not take back bytes that already
// wait to be read, so they would still be carried out, late.
bool withdrawn(const QTcpSocket *socket)
{
    int error = 0;
    socklen_t size = sizeof error;
    // Reading SO_ERROR also clears it, so the caller has to act on the first true. A failed query,
    // such as one on a closed descriptor, counts as not withdrawn.
    return ::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_ERROR, &error, &size) == 0
        && error == ECONNRESET;
}
}

HMIWaitServer::HMIWaitServer(QObject *parent)
    : QObject(nullptr), m_pThread(new QThread), m_pServer(new QTcpServer(this)), m_pRefusals(new RefusalLog(this))
{
    // The server runs on its own thread, so it cannot have a parent; the
    // parent only ends it.
    if (parent)
        connect(parent, &QObject::destroyed, this, [this] { delete this; }, Qt::DirectConnection);
    m_pThread->setObjectName(QStringLiteral("remote write server"));
    connect(m_pServer, &QTcpServer::newConnection, this, &HMIWaitServer::newConnection);
    // Qt stops accepting when the system refuses a link (no descriptor
    // left); without trying again no station would get in once it has one.
    connect(m_pServer, &QTcpServer::acceptError, this, [this] {
        // The server is the timer's context object, so a retry still waiting when the server is
        // deleted is dropped with it.
        QTimer::singleShot(200, m_pServer, [server = m_pServer] { server->resumeAccepting(); });
    });
    m_pThread->start();
    // The TCP server and the refusal log are children of this object and move along with it; the
    // QThread object itself stays behind.
    moveToThread(m_pThread);
}

HMIWaitServer::~HMIWaitServer()
{
    // Sockets and timers have to be torn down on the thread they live on. The blocking call
    // finishes that before the thread is told to quit, and it would deadlock if the destructor ran
    // on the server's own thread.
    if (m_pThread->isRunning()) {
        QMetaObject::invokeMethod(this, [this] {
            // The accepted sockets are the server's children: they go
            // before it, or the list would point at freed sockets.
            for (QTcpSocket *socket : m_links.keys()) {
                // abort() can emit disconnected, which runs closeLink and erases the entry from
                // m_links. The loop survives that because keys() returned a copy.
                socket->abort();
                delete socket;
            }
            m_links.clear();
            m_linkCount.clear();
            delete m_pServer;
            m_pServer = nullptr;
            // Its timer belongs to this thread.
            delete m_pRefusals;
            m_pRefusals = nullptr;
        }, Qt::BlockingQueuedConnection);
        m_pThread->quit();
        m_pThread->wait();
    }
    delete m_pThread;
}

void HMIWaitServer::SetAllowList(const StationAllowList &list)
{
    // A blocking call to the thread one is already on would never return, hence the direct call in
    // that case.
    QMetaObject::invokeMethod(this, [this, list] { m_allowList = list; },
                              QThread::currentThread() == thread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
}

void HMIWaitServer::SetLinkLimits(int perStation, int total)
{
    QMetaObject::invokeMethod(this, [this, perStation, total] {
        m_nLinksPerStation = perStation;
        m_nLinks = total;
    }, QThread::currentThread() == thread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
}

void HMIWaitServer::SetRefusalInterval(int ms)
{
    QMetaObject::invokeMethod(this, [this, ms] { m_pRefusals->SetInterval(ms); },
                              QThread::currentThread() == thread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
}

void HMIWaitServer::RefuseWrite(const QString &station, const QString &text)
{
    // Queued rather than blocking, so the caller does not wait for the log; the lambda holds its
    // own copies of both texts.
    QMetaObject::invokeMethod(this, [this, station, text] {
        if (m_pRefusals)
            m_pRefusals->Refuse(station, QStringLiteral("remote writes"), text);
    }, QThread::currentThread() == thread() ? Qt::DirectConnection : Qt::QueuedConnection);
}

bool HMIWaitServer::StartNow(int port, QString *error)
{
    bool listening = false;
    QString why;
    // The lambda writes to this function's locals by reference, which holds only because the call
    // waits for it.
    QMetaObject::invokeMethod(this, [this, port, &listening, &why] {
        m_pServer->setProxy(QNetworkProxy::NoProxy);
        listening = m_pServer->listen(QHostAddress::Any, quint16(port));
        if (!listening)
            why = m_pServer->errorString();
    }, QThread::currentThread() == thread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
    // On success this clears the caller's text, as why is still empty.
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
    // One signal may stand for several waiting links, so the queue is emptied each time.
    while (QTcpSocket *socket = m_pServer->nextPendingConnection()) {
        const QHostAddress peer = socket->peerAddress();
        if (!m_allowList.IsAllowed(peer)) {
            const QString address = StationAllowList::AddressText(peer);
            // An unlisted address gets one event for the lifetime of this object, however often it
            // tries again.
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
        const QString address = StationAllowList::AddressText(peer);
        const int open = m_linkCount.value(address);
        // Both bounds are tested before the new link is counted: with 4 allowed per station, the
        // fourth finds 3 open and gets in, the fifth finds 4 and is refused. Refused sockets never
        // enter the tables, so closing them needs no count taken back.
        if (open >= m_nLinksPerStation || m_links.size() >= qMin(m_nLinks, StationPorts::LinkRoom())) {
            m_pRefusals->Refuse(address, QStringLiteral("links"),
                                open >= m_nLinksPerStation
                                    ? QStringLiteral("Refused a remote-write link from %1: it holds %2 already")
                                          .arg(address)
                                          .arg(open)
                                    : QStringLiteral("Refused a remote-write link from %1: %2 links are open")
                                          .arg(address)
                                          .arg(m_links.size()));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QTcpSocket::readyRead, this, &HMIWaitServer::readyRead);
        connect(socket, &QTcpSocket::disconnected, this, &HMIWaitServer::disconnected);
        m_links.insert(socket, Link{address, QByteArray()});
        m_linkCount[address] = open + 1;
    }
}

void HMIWaitServer::readyRead()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    const auto link = m_links.find(socket);
    if (!socket || link == m_links.end())
        return;
    QByteArray &buffer = link->buffer;
    buffer.append(socket->readAll());
    // Tested after the bytes are gathered but before any is decoded, so a reset link's records can
    // be counted for the log while none is carried out. With 96-byte records, 200 waiting bytes
    // are reported as 2.
    if (withdrawn(socket)) {
        if (const int records = buffer.size() / RemoteWriteRecord::Size)
            m_pRefusals->Refuse(link->address, QStringLiteral("remote writes"),
                                QStringLiteral("Dropped %1 remote write record(s) that %2 withdrew")
                                    .arg(records)
                                    .arg(link->address));
        // Without this, abort() would call disconnected() and closeLink would run twice for the
        // same socket.
        socket->disconnect(this);
        socket->abort();
        closeLink(socket);
        return;
    }
    int used = 0;
    // TCP keeps no record boundaries, so a read may end inside a record. Of 250 bytes, two records
    // use 192 and the other 58 stay in the buffer for the next read.
    while (buffer.size() - used >= RemoteWriteRecord::Size) {
        const RemoteWriteRecord record = RemoteWriteRecord::Decode(buffer.constData() + used);
        // Advanced before the checks below, so a skipped or refused record is still consumed.
        used += RemoteWriteRecord::Size;
        if (!record.IsWrite())
            continue;
        double value = 0;
        if (record.Number(value)) {
            emit writeRequested(record.name, value, link->address);
        } else {
            // Writing anything in its place (0 starts or stops equipment)
            // would be worse than writing nothing.
            m_pRefusals->Refuse(link->address, QStringLiteral("remote writes"),
                                QStringLiteral("Refused the remote write from %1 to %2: \"%3\" is not a number")
                                    .arg(link->address, record.name, record.value));
        }
    }
    buffer.remove(0, used);
}

void HMIWaitServer::disconnected()
{
    if (auto *socket = qobject_cast<QTcpSocket *>(sender()))
        closeLink(socket);
}

void HMIWaitServer::closeLink(QTcpSocket *socket)
{
    const auto link = m_links.find(socket);
    if (link != m_links.end()) {
        const auto count = m_linkCount.find(link->address);
        // The count needs the link's address, so it is lowered before the link is erased. An entry
        // that reaches 0 is removed, which keeps the table to stations with open links.
        if (count != m_linkCount.end() && --count.value() <= 0)
            m_linkCount.erase(count);
        m_links.erase(link);
    }
    // Deferred because this can run inside a signal of the same socket.
    socket->deleteLater();
}
