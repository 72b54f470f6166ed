#include "Vantor/drivers/tcpserver.h"

#include "Vantor/core/lindreltime.h"
#include "Vantor/core/runtimehost.h"
#include "Vantor/drivers/packageturn.h"
#include "Vantor/drivers/projectinstaller.h"
#include "Vantor/drivers/refusallog.h"
#include "Vantor/drivers/stationports.h"
#include "Vantor/drivers/sysruntimeevent.h"
#include "Vantor/drivers/tcpsocket.h"
#include "Vantor/drivers/threadhandle.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtWidgets/QMessageBox>

namespace
{
void logEvent(const QString &name, const QString &text, int code)
{
    if (RuntimeHost *host = RuntimeHost::instance())
        host->AddNewEvent(name, text, code);
}
}

TcpServer::TcpServer(QObject *parent, int limit)
    : QTcpServer(parent), m_nLimit(limit), m_pRefusals(new RefusalLog(this)),
      m_pTurn(QSharedPointer<PackageTurn>::create())
{
    // Qt stops accepting when the system refuses a link (no descriptor
    // left); without trying again no station would get in once it has one.
    connect(this, &QTcpServer::acceptError, this,
            [this] { QTimer::singleShot(200, this, [this] { resumeAccepting(); }); });
}

void TcpServer::SetLinkLimits(int perStation, int total)
{
    m_nLinksPerStation = perStation;
    m_nLimit = total;
}

void TcpServer::SetRefusalInterval(int ms)
{
    m_pRefusals->SetInterval(ms);
}

TcpServer::~TcpServer()
{
    emit sentDisConnect(-1);
    m_mapStations.clear();
    waitForWorker();
}

QString TcpServer::ProjectDir() const
{
    if (!m_strProjectDir.isEmpty())
        return m_strProjectDir;
    if (!LindrelTime::m_sProjectPath.isEmpty())
        return LindrelTime::m_sProjectPath;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/RunApp");
}

void TcpServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new TcpSocket(descriptor, nullptr);
    const QHostAddress peer = socket->peerAddress();
    const QString address = StationAllowList::AddressText(peer);
    if (!m_allowList.IsAllowed(peer)) {
        if (!m_setLogged.contains(address)) {
            m_setLogged.insert(address);
            logEvent(QStringLiteral("Server"), QStringLiteral("Refused station %1: not on the station list").arg(address), 1004);
        }
        socket->abort();
        delete socket;
        return;
    }
    const int open = m_linkCount.value(address);
    if (open >= m_nLinksPerStation || m_mapStations.size() >= qMin(m_nLimit, StationPorts::LinkRoom())) {
        m_pRefusals->Refuse(address, QStringLiteral("links"),
                            open >= m_nLinksPerStation
                                ? QStringLiteral("Refused a station link from %1: it holds %2 already").arg(address).arg(open)
                                : QStringLiteral("Refused a station link from %1: %2 links are open")
                                      .arg(address)
                                      .arg(m_mapStations.size()));
        socket->abort();
        delete socket;
        return;
    }
    QThread *thread = ThreadHandle::getClass().getThread();
    const quint16 port = socket->peerPort();
    socket->SetWriteTimeout(m_nWriteTimeoutMs);
    socket->SetPackageTurn(m_pTurn);
    socket->SetPackageTimeout(m_nPackageTimeoutMs);
    socket->SetPackageTimeLimit(m_nPackageLimitMs);
    // The notice names its link by number, so a late one can never take
    // a newer link that got the same descriptor, or a deleted socket.
    const quint64 link = ++m_nLastLink;
    connect(socket, &TcpSocket::sockDisConnect, this,
            [this, link](int descriptor, const QString &address, quint16 port, QThread *thread) {
                sockDisConnectSlot(link, descriptor, address, port, thread);
            });
    connect(this, &TcpServer::sentDisConnect, socket, &TcpSocket::disConTcp);
    connect(socket, &TcpSocket::reStartRuntime, this, &TcpServer::reStartRuntime);
    connect(socket, &TcpSocket::packageReceived, this, &TcpServer::onPackageReceived);
    connect(socket, &TcpSocket::packageFailed, this, &TcpServer::onPackageFailed);
    connect(socket, &TcpSocket::uploadRequested, this, &TcpServer::onUploadRequested);
    connect(this, &TcpServer::packageAnswer, socket, &TcpSocket::answerPackage);
    connect(this, &TcpServer::uploadAnswer, socket, &TcpSocket::answerUpload);
    socket->moveToThread(thread);
    m_mapStations.insert(link, Station{socket, int(descriptor), address});
    m_linkCount[address] = open + 1;
    emit connectClient(int(descriptor), address, port);
}

void TcpServer::BroadcastData(const char *data, int length)
{
    if (length <= 0 || !data)
        return;
    const QByteArray frame(data, length);
    // Each station's socket writes on its own thread; a stalled one is
    // dropped by its own timer without holding up the others.
    for (const Station &station : qAsConst(m_mapStations))
        QMetaObject::invokeMethod(station.socket, "queueFrame", Qt::QueuedConnection, Q_ARG(QByteArray, frame));
}

void TcpServer::sockDisConnectSlot(quint64 link, int descriptor, const QString &address, quint16 port, QThread *thread)
{
    // A link that clear() let go has deleted itself and was counted off.
    const auto it = m_mapStations.find(link);
    if (it == m_mapStations.end())
        return;
    // Only the server deletes a station's socket, so a queued frame never
    // reaches a deleted one.
    it->socket->deleteLater();
    const auto count = m_linkCount.find(it->address);
    if (count != m_linkCount.end() && --count.value() <= 0)
        m_linkCount.erase(count);
    m_mapStations.erase(it);
    ThreadHandle::getClass().removeThread(thread);
    emit sockDisConnect(descriptor, address, port);
}

void TcpServer::clear()
{
    emit sentDisConnect(-1);
    ThreadHandle::getClass().clear();
    m_mapStations.clear();
    m_linkCount.clear();
}

void TcpServer::reStartRuntime()
{
    if (!g_pLindrelTime)
        return;
    SysRuntimeEvent restart(LindrelTime::EventRestart);
    QCoreApplication::sendEvent(g_pLindrelTime, &restart);
}

void TcpServer::refuse(const QString &reason)
{
    logEvent(QStringLiteral("Error"), QStringLiteral("Project download refused: %1").arg(reason), 1002);
    emit packageRefused(reason);
}

void TcpServer::onPackageFailed(const QString &sender, const QString &reason)
{
    // A station may send damaged package after damaged package: told once
    // per interval, the others counted.
    const QString why = QStringLiteral("%1 from %2").arg(reason, sender);
    m_pRefusals->Refuse(sender, QStringLiteral("damaged downloads"),
                        QStringLiteral("Project download refused: %1").arg(why), QStringLiteral("Error"), 1002);
    emit packageRefused(why);
}

namespace
{
// Hands the package turn on once a package is dealt with, whichever way,
// and its bytes are freed: queued, Done runs after the call that holds
// them has ended. The restart may take the server with it, so the
// application carries the call.
struct TurnDone
{
    QSharedPointer<PackageTurn> turn;
    ~TurnDone()
    {
        if (turn)
            QMetaObject::invokeMethod(QCoreApplication::instance(), [held = turn] { held->Done(); }, Qt::QueuedConnection);
    }
};
}

void TcpServer::onPackageReceived(const QByteArray &package, const QString &sender)
{
    auto done = std::make_shared<TurnDone>();
    done->turn = m_pTurn;
    // The link's answer: 0 once installed, 5 otherwise, for a station that
    // asked before its blocks.
    const int descriptor = senderDescriptor();
    if (!m_allowList.IsAllowed(QHostAddress(sender))) {
        emit packageAnswer(descriptor, false);
        refuse(QStringLiteral("%1 is not on the station list").arg(sender));
        return;
    }
    if (m_bInstalling) {
        emit packageAnswer(descriptor, false);
        refuse(QStringLiteral("another download from %1 is under way").arg(sender));
        return;
    }
    m_bInstalling = true;
    const int answer = GVTimedQuestionBox(
        QStringLiteral("The station %1 sends a new project (%2 bytes). Replace the running project and restart?")
            .arg(sender)
            .arg(package.size()),
        m_nConfirmTimeoutMs);
    if (answer != QMessageBox::Yes) {
        m_bInstalling = false;
        emit packageAnswer(descriptor, false);
        refuse(QStringLiteral("the operator did not allow the project from %1").arg(sender));
        return;
    }
    // Stored, checked and unpacked on a thread of its own: a package of
    // many members takes a while, and the panel plays on meanwhile. Only
    // the swap and the restart, once it is ready, are the GUI thread's.
    const QString dir = ProjectDir();
    auto result = std::make_shared<Unpacking>();
    waitForWorker();
    m_pWorker = QThread::create([package, dir, result] {
        const QString archive = TcpSocket::saveToFile(package);
        if (archive.isEmpty()) {
            result->error = QStringLiteral("the package cannot be stored");
        } else {
            result->prepared = ProjectInstaller::Prepare(archive, dir, &result->error);
            QFile::remove(archive);
        }
    });
    connect(m_pWorker, &QThread::finished, this, [this, result, done, descriptor, sender, dir] {
        QString error = result->error;
        const bool ok = result->prepared && ProjectInstaller::Commit(*result->prepared, &error);
        m_bInstalling = false;
        emit packageAnswer(descriptor, ok);
        if (!ok) {
            refuse(error);
        } else {
            logEvent(QStringLiteral("Info"), QStringLiteral("New project from %1 installed").arg(sender), 1003);
            emit packageInstalled(dir);
        }
        // What is left, a replaced project of many files among it, goes
        // on the worker's thread too.
        disposeOnWorker(std::move(result->prepared));
        if (ok)
            reStartRuntime();
    });
    m_pWorker->start();
}

void TcpServer::waitForWorker()
{
    if (!m_pWorker)
        return;
    m_pWorker->wait();
    delete m_pWorker;
    m_pWorker = nullptr;
}

void TcpServer::disposeOnWorker(std::unique_ptr<ProjectInstaller::Prepared> prepared)
{
    // Called from the worker's own finished notice: that thread has ended
    // and goes once the notice is handled.
    m_pWorker->deleteLater();
    m_pWorker = nullptr;
    if (!prepared)
        return;
    auto held = std::make_shared<std::unique_ptr<ProjectInstaller::Prepared>>(std::move(prepared));
    m_pWorker = QThread::create([held] { held->reset(); });
    m_pWorker->start();
}

int TcpServer::senderDescriptor() const
{
    // Only compared, never followed: the link lives on its own thread.
    const QObject *link = sender();
    for (const Station &station : m_mapStations) {
        if (station.socket == link)
            return station.descriptor;
    }
    return -1;
}

void TcpServer::refuseUpload(int descriptor, const QString &reason)
{
    emit uploadAnswer(descriptor, QByteArray());
    logEvent(QStringLiteral("Error"), QStringLiteral("Project upload refused: %1").arg(reason), 1002);
    emit uploadRefused(reason);
}

void TcpServer::onUploadRequested(const QString &sender)
{
    const int descriptor = senderDescriptor();
    if (descriptor < 0)
        return;
    if (!m_allowList.IsAllowed(QHostAddress(sender))) {
        refuseUpload(descriptor, QStringLiteral("%1 is not on the station list").arg(sender));
        return;
    }
    if (m_bInstalling) {
        refuseUpload(descriptor, QStringLiteral("a download is under way while %1 asks").arg(sender));
        return;
    }
    m_bInstalling = true;
    const int answer = GVTimedQuestionBox(
        QStringLiteral("The station %1 asks for the running project. Send it?").arg(sender), m_nConfirmTimeoutMs);
    if (answer != QMessageBox::Yes) {
        m_bInstalling = false;
        refuseUpload(descriptor, QStringLiteral("the operator did not allow %1 to fetch the project").arg(sender));
        return;
    }
    QString error;
    const QByteArray package = ProjectInstaller::Pack(ProjectDir(), &error);
    m_bInstalling = false;
    if (package.isEmpty()) {
        refuseUpload(descriptor, error);
        return;
    }
    logEvent(QStringLiteral("Info"), QStringLiteral("Project sent to %1").arg(sender), 1003);
    emit uploadAnswer(descriptor, package);
    emit projectSent(sender);
}
