#pragma once

#include "Vantor/core/stationallowlist.h"
#include "Vantor/drivers/projectinstaller.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtNetwork/QTcpServer>

#include <memory>

class PackageTurn;
class QThread;
class TcpSocket;

class RefusalLog;

// The station server: accepts the listed stations, sends them replication
// frames and takes a project package from them. Its sockets live on the
// pool threads; the server and its map belong to the GUI thread. The links
// it holds are bounded per station and in all, below the descriptors the
// process has (StationPorts::LinkRoom); the rest are closed at once, and
// what it refuses a station is logged once per interval.
class TcpServer : public QTcpServer
{
    Q_OBJECT
public:
    enum { DefaultLinksPerStation = 4, DefaultLinks = 64 };

    // Holds at most limit links in all (and DefaultLinksPerStation from
    // one station).
    explicit TcpServer(QObject *parent = nullptr, int limit = DefaultLinks);
    ~TcpServer() override;

    void SetLinkLimits(int perStation, int total);
    // Refusals from one station are logged once per this many ms.
    void SetRefusalInterval(int ms);

    void SetAllowList(const StationAllowList &list) { m_allowList = list; }
    // Where a downloaded project goes; by default the engine's project folder.
    void SetProjectDir(const QString &dir) { m_strProjectDir = dir; }
    QString ProjectDir() const;
    // How long a station may hold back its frames before it is dropped.
    void SetWriteTimeout(int ms) { m_nWriteTimeoutMs = ms; }
    // How long the operator has to allow a download before it is refused.
    void SetConfirmTimeout(int ms) { m_nConfirmTimeoutMs = ms; }
    // How long a station putting a package together may send nothing
    // before it is dropped and the next one gets its turn.
    void SetPackageTimeout(int ms) { m_nPackageTimeoutMs = ms; }
    // How long a station may hold the turn for one package in all: below
    // the 75 s a designer waits for an answer, so one waiting behind it is
    // still served.
    void SetPackageTimeLimit(int ms) { m_nPackageLimitMs = ms; }

    // Queues the frame to every station; never waits for one.
    void BroadcastData(const char *data, int length);
    int StationCount() const { return m_mapStations.size(); }

public slots:
    void clear();
    void reStartRuntime();

signals:
    void connectClient(int descriptor, const QString &address, quint16 port);
    void sockDisConnect(int descriptor, const QString &address, quint16 port);
    void sentDisConnect(int descriptor);
    void readData(int descriptor, const QString &address, quint16 port, const QByteArray &data);
    void sentData(const QByteArray &data, int descriptor);
    // A package was unpacked in place of the project, or refused.
    void packageInstalled(const QString &projectDir);
    void packageRefused(const QString &reason);
    // The running project went to a station, or its request was refused.
    void projectSent(const QString &station);
    void uploadRefused(const QString &reason);
    // To the links: the verdict on one link's download or upload request.
    void packageAnswer(int descriptor, bool installed);
    void uploadAnswer(int descriptor, const QByteArray &package);

protected:
    void incomingConnection(qintptr descriptor) override;

private slots:
    void onPackageReceived(const QByteArray &package, const QString &sender);
    void onPackageFailed(const QString &sender, const QString &reason);
    void onUploadRequested(const QString &sender);

private:
    // What the worker thread made of a package.
    struct Unpacking
    {
        std::unique_ptr<ProjectInstaller::Prepared> prepared;
        QString error;
    };
    // Joins the worker thread of the last package, if any.
    void waitForWorker();
    // Lets a new worker thread delete what an install left.
    void disposeOnWorker(std::unique_ptr<ProjectInstaller::Prepared> prepared);

    // A link has closed: it leaves the map and its thread's count.
    void sockDisConnectSlot(quint64 link, int descriptor, const QString &address, quint16 port, QThread *thread);
    void refuse(const QString &reason);
    void refuseUpload(int descriptor, const QString &reason);
    // The descriptor of the link that sent the signal being handled.
    int senderDescriptor() const;

    struct Station
    {
        TcpSocket *socket = nullptr;
        int descriptor = -1;
        QString address;
    };
    // Under a number of the server's own, not the descriptor: the system
    // hands a closed link's descriptor to the next station at once, while
    // the closed link's notice may still be on its way here.
    QMap<quint64, Station> m_mapStations;
    quint64 m_nLastLink = 0;
    int m_nLimit;
    int m_nLinksPerStation = DefaultLinksPerStation;
    // Open links per station address.
    QHash<QString, int> m_linkCount;
    RefusalLog *m_pRefusals;
    StationAllowList m_allowList;
    QSet<QString> m_setLogged;
    QString m_strProjectDir;
    int m_nWriteTimeoutMs = 30000;
    int m_nConfirmTimeoutMs = 60000;
    int m_nPackageTimeoutMs = 30000;
    int m_nPackageLimitMs = 60000;
    // One package is put together at a time; the sockets share it, and it
    // outlives the server while they do.
    QSharedPointer<PackageTurn> m_pTurn;
    bool m_bInstalling = false;
    // Unpacks a package off the GUI thread, then removes what is left.
    QThread *m_pWorker = nullptr;
};
