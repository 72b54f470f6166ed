#include "../core/recordinghost.h"
#include "Vantor/drivers/hmiwaitserver.h"
#include "Vantor/drivers/hmiwriteclient.h"
#include "Vantor/drivers/remotewriterecord.h"
#include "Vantor/drivers/stationports.h"
#include "Vantor/drivers/tcpserver.h"
#include "Vantor/drivers/tcpsocket.h"
#include "stationpeer.h"

#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>

using StationPeer::Peer;

namespace
{
// A Python station that opens idle links, each from the loopback address
// it is given, and tells how many of them the server has closed.
class Flood
{
public:
    // Opens the links at once, or with onGo when go() is called.
    Flood(int port, const QStringList &links, bool onGo = false)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{QStringLiteral(GV_SOURCE_DIR "/tests/Vantor/drivers/link_flood.py")};
        if (onGo)
            args << QStringLiteral("--on-go");
        m_process.start(QStringLiteral("/usr/bin/python3"), args << QString::number(port) << links);
        m_process.waitForStarted();
    }
    void go()
    {
        m_process.write("go\n");
        m_process.waitForBytesWritten();
    }
    ~Flood()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }
    // The number of links that got through, or -1.
    int opened()
    {
        const QStringList words = line().split(QLatin1Char(' '));
        return words.size() == 2 && words.first() == QLatin1String("open") ? words.last().toInt() : -1;
    }
    // The number of links the server has closed so far, or -1.
    int closedNow()
    {
        m_process.write("count\n");
        const QStringList words = line().split(QLatin1Char(' '));
        return words.size() == 4 ? words.at(1).toInt() : -1;
    }
    // Waits until the server has closed that many links; the number it has
    // closed (less when the flood ended or the server is stuck).
    int closedReaches(int expected)
    {
        QElapsedTimer timer;
        timer.start();
        int closed = closedNow();
        while (closed < expected && m_process.state() == QProcess::Running && timer.elapsed() < GiveUpMs) {
            QTest::qWait(50);
            closed = closedNow();
        }
        if (closed < expected)
            qWarning("Gave up after %lld ms waiting for the server to close %d links of the flood: it closed %d",
                     timer.elapsed(), expected, closed);
        return closed;
    }

    void send(const QByteArray &bytes)
    {
        m_process.write("send " + bytes.toHex() + '\n');
        line();
    }

private:
    // Only a stuck server or flood takes this long.
    enum { GiveUpMs = 90000 };

    QString line()
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_process.canReadLine() && m_process.state() == QProcess::Running && timer.elapsed() < GiveUpMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            m_process.waitForReadyRead(20);
        }
        if (!m_process.canReadLine())
            qWarning("Gave up after %lld ms waiting for a line from link_flood.py: it is %s and sent \"%s\"",
                     timer.elapsed(), m_process.state() == QProcess::Running ? "running" : "ended",
                     m_process.readAll().constData());
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    QProcess m_process;
};

QByteArray writeRecord(const QString &name, const QString &value)
{
    RemoteWriteRecord record;
    record.name = name;
    record.value = value;
    return record.Encode();
}

// The descriptor limit under which the process has that many free.
rlim_t limitLeaving(int free)
{
    int fd = 0;
    for (int left = free; left > 0; ++fd)
        left -= fcntl(fd, F_GETFD) == -1;
    return rlim_t(fd);
}

QStringList loopbackStations(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("127.0.0.%1").arg(i);
    return list;
}
}

// The station server, the remote-write server and the remote-write client
// on loopback against a Python station.
class tst_StationServer : public QObject
{
    Q_OBJECT
private:
    RecordingHost m_host;
    const StationAllowList m_loopback{QStringList{QStringLiteral("127.0.0.1")}};

    static QByteArray frame(const QStringList &pairs)
    {
        return StationPeer::hex(QStringList{QStringLiteral("frame")} + pairs);
    }

    // The refused links the events count: the first of a station's
    // interval is a line that starts with first, the rest are counted in
    // "Refused <n> more links from ..." lines.
    int refusedLinksLogged(const QString &first) const
    {
        const QRegularExpression more(QStringLiteral("^Server\\|Refused (\\d+) more links from "));
        int count = 0;
        for (const QString &event : m_host.events()) {
            const QRegularExpressionMatch match = more.match(event);
            count += match.hasMatch() ? match.captured(1).toInt() : event.startsWith(first);
        }
        return count;
    }

private slots:
    void init() { m_host.clear(); }

    void broadcastReachesListedStations()
    {
        TcpServer server(nullptr, 10000);
        server.SetAllowList(m_loopback);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        Peer a(QStringLiteral("connect"), server.serverPort());
        Peer b(QStringLiteral("connect"), server.serverPort());
        QVERIFY(a.waitFor(QStringLiteral("connected")));
        QVERIFY(b.waitFor(QStringLiteral("connected")));
        QTRY_COMPARE(server.StationCount(), 2);

        const QByteArray one = frame({QStringLiteral("1:1.5"), QStringLiteral("2:7")});
        const QByteArray two = frame({QStringLiteral("3:-2")});
        server.BroadcastData(one.constData(), one.size());
        server.BroadcastData(two.constData(), two.size());
        server.BroadcastData(two.constData(), 0); // nothing
        QVERIFY(a.receivedAtLeast(one.size() + two.size()));
        QVERIFY(b.receivedAtLeast(one.size() + two.size()));
        QCOMPARE(a.received(), one + two);
        QCOMPARE(b.received(), one + two);

        // A station that leaves is removed; the other one still gets frames.
        a.command(QStringLiteral("quit"));
        QTRY_COMPARE(server.StationCount(), 1);
        b.clearReceived();
        server.BroadcastData(one.constData(), one.size());
        QVERIFY(b.receivedAtLeast(one.size()));
        QCOMPARE(b.received(), one);
    }

    void unlistedStationsAreClosed_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::newRow("empty list: loopback is not trusted") << QStringList{};
        QTest::newRow("another address") << QStringList{QStringLiteral("10.1.2.3")};
    }
    void unlistedStationsAreClosed()
    {
        QFETCH(QStringList, list);
        TcpServer server(nullptr, 10000);
        server.SetAllowList(StationAllowList(list));
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        for (int i = 0; i < 2; ++i) {
            Peer peer(QStringLiteral("connect"), server.serverPort());
            QVERIFY(peer.waitFor(QStringLiteral("closed")));
            QCOMPARE(server.StationCount(), 0);
        }
        // Logged once per address.
        QCOMPARE(m_host.events().size(), 1);
        QVERIFY(m_host.events().first().startsWith(QStringLiteral("Server|Refused station 127.0.0.1")));
    }

    // A station that does not read is dropped after its own time-out; the
    // broadcast never waits for it and the other station gets everything.
    void stalledStationIsDropped()
    {
        TcpServer server(nullptr, 10000);
        server.SetAllowList(m_loopback);
        server.SetWriteTimeout(500);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QTcpSocket stalled;
        stalled.setReadBufferSize(1);
        stalled.connectToHost(QHostAddress::LocalHost, server.serverPort());
        QVERIFY(stalled.waitForConnected());
        QTcpSocket reader;
        qint64 got = 0;
        connect(&reader, &QTcpSocket::readyRead, this, [&] { got += reader.readAll().size(); });
        reader.connectToHost(QHostAddress::LocalHost, server.serverPort());
        QVERIFY(reader.waitForConnected());
        QTRY_COMPARE(server.StationCount(), 2);

        const QByteArray big(16 * 1024 * 1024, 'f');
        server.BroadcastData(big.constData(), big.size());
        QTRY_COMPARE_WITH_TIMEOUT(server.StationCount(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(got, qint64(big.size()), 10000);
        QCOMPARE(reader.state(), QAbstractSocket::ConnectedState);
    }

    // A station that leaves frees its descriptor on the link's thread, and
    // the system gives the same number to the next station before the
    // server has heard of the first one leaving. That late notice must end
    // the closed link, not the new one.
    void lateNoticeSparesTheLinkWithItsDescriptor()
    {
        TcpServer server(nullptr, 10000);
        server.SetAllowList(m_loopback);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QSignalSpy accepted(&server, &TcpServer::connectClient);
        QSignalSpy left(&server, &TcpServer::sockDisConnect);
        Peer first(QStringLiteral("connect"), server.serverPort());
        QVERIFY(first.waitFor(QStringLiteral("connected")));
        QTRY_COMPARE(accepted.size(), 1);
        const int descriptor = accepted.at(0).at(0).toInt();
        // The second station waits in the backlog, not yet accepted.
        server.pauseAccepting();
        Peer second(QStringLiteral("connect"), server.serverPort());
        QVERIFY(second.waitFor(QStringLiteral("connected")));

        // From here on the server's thread takes no events until the second
        // station is in: the first one's notice has to wait for it.
        first.command(QStringLiteral("close"));
        QElapsedTimer timer;
        timer.start();
        bool freed = false;
        while (!freed && timer.elapsed() < 10000) {
            freed = fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
            if (!freed)
                QThread::msleep(10);
        }
        QVERIFY(freed);
        QThread::msleep(200); // the link's thread posts its notice
        server.resumeAccepting();
        QVERIFY(server.waitForNewConnection(10000));
        QCOMPARE(accepted.size(), 2);
        QCOMPARE(accepted.at(1).at(0).toInt(), descriptor);

        QTRY_COMPARE(left.size(), 1);
        QCOMPARE(left.at(0).at(0).toInt(), descriptor);
        QTest::qWait(200);
        QCOMPARE(server.StationCount(), 1);
        const QByteArray one = frame({QStringLiteral("1:2.5")});
        server.BroadcastData(one.constData(), one.size());
        QVERIFY(second.receivedAtLeast(one.size()));
        QCOMPARE(second.received(), one);
        QVERIFY(!second.lines().contains(QStringLiteral("closed")));

        // When the second one leaves, its own notice ends it.
        second.command(QStringLiteral("close"));
        QTRY_COMPARE(left.size(), 2);
        QTRY_COMPARE(server.StationCount(), 0);
    }

    // A link deleted while connected closes without a notice: its owner
    // knows, and a notice sent from a half-destroyed socket is garbage.
    void deletedLinkSendsNoNotice()
    {
        const int port = StationPeer::freePort();
        Peer peer(QStringLiteral("serve"), port);
        QVERIFY(peer.waitFor(QStringLiteral("ready")));
        QObject owner;
        auto *socket = new TcpSocket(&owner);
        socket->connectToHost(QHostAddress::LocalHost, quint16(port));
        QVERIFY(socket->waitForConnected());
        QVERIFY(peer.waitFor(QStringLiteral("connected")));
        qRegisterMetaType<QThread *>();
        QSignalSpy closed(socket, &TcpSocket::sockDisConnect);
        delete socket;
        QVERIFY(peer.waitFor(QStringLiteral("closed")));
        QCOMPARE(closed.size(), 0);
    }

    // The limit counts connected stations: with limit 2 the second is
    // still taken, the third is closed at once.
    void connectionLimit()
    {
        TcpServer server(nullptr, 2);
        server.SetAllowList(m_loopback);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QTcpSocket s1, s2, s3;
        s1.connectToHost(QHostAddress::LocalHost, server.serverPort());
        QTRY_COMPARE(server.StationCount(), 1);
        s2.connectToHost(QHostAddress::LocalHost, server.serverPort());
        QTRY_COMPARE(server.StationCount(), 2);
        s3.connectToHost(QHostAddress::LocalHost, server.serverPort());
        QTRY_COMPARE(s3.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(server.StationCount(), 2);
        QCOMPARE(s1.state(), QAbstractSocket::ConnectedState);
    }

    // Station links past a station's bound or the server's are closed at
    // once and logged once per interval; those held keep their frames, and
    // another listed station still gets in.
    void stationLinksPastTheBoundsAreClosedAtOnce_data()
    {
        QTest::addColumn<int>("perStation");
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("late");
        QTest::newRow("one station past its own bound")
            << int(TcpServer::DefaultLinksPerStation) << int(TcpServer::DefaultLinks)
            << QStringList{QStringLiteral("127.0.0.1:12")} << int(TcpServer::DefaultLinksPerStation) << "127.0.0.2";
        QTest::newRow("all stations past the total")
            << 2 << 5
            << QStringList{QStringLiteral("127.0.0.1:2"), QStringLiteral("127.0.0.2:2"), QStringLiteral("127.0.0.3:2"),
                           QStringLiteral("127.0.0.4:2")}
            << 5 << "";
    }
    void stationLinksPastTheBoundsAreClosedAtOnce()
    {
        QFETCH(int, perStation);
        QFETCH(int, total);
        QFETCH(QStringList, links);
        QFETCH(int, kept);
        QFETCH(QString, late);
        TcpServer server;
        server.SetAllowList(StationAllowList(loopbackStations(5)));
        server.SetLinkLimits(perStation, total);
        server.SetRefusalInterval(500);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        int asked = 0;
        for (const QString &link : links)
            asked += link.section(QLatin1Char(':'), 1).toInt();
        {
            Flood flood(server.serverPort(), links);
            QCOMPARE(flood.opened(), asked);
            QCOMPARE(flood.closedReaches(asked - kept), asked - kept);
            QTRY_COMPARE(server.StationCount(), kept);
            QTest::qWait(200);
            QCOMPARE(flood.closedNow(), asked - kept);
            QCOMPARE(server.StationCount(), kept);
            if (!late.isEmpty()) {
                QTcpSocket other;
                other.bind(QHostAddress(late));
                other.connectToHost(QHostAddress::LocalHost, server.serverPort());
                QVERIFY(other.waitForConnected());
                QTRY_COMPARE(server.StationCount(), kept + 1);
            }
        }
        QTRY_COMPARE(server.StationCount(), 0);

        // Logged once per station and interval, the rest counted.
        QTRY_COMPARE(refusedLinksLogged(QStringLiteral("Server|Refused a station link")), asked - kept);
        QVERIFY2(m_host.events().size() <= 2 * links.size(), qPrintable(m_host.events().join(QLatin1Char('\n'))));
    }

    // One station's flood of links on the station port, more than the
    // process has descriptors left, leaves the process its descriptors:
    // files open, a device link connects and another station gets in. (The
    // flood stays within the listen backlog, so every link reaches the
    // server at once.)
    void stationFloodLeavesDescriptors()
    {
        rlimit saved;
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &saved), 0);
        TcpServer stations;
        stations.SetAllowList(StationAllowList(loopbackStations(2)));
        QVERIFY(stations.listen(QHostAddress::LocalHost, 0));
        QTcpServer device;
        QVERIFY(device.listen(QHostAddress::LocalHost, 0));
        // The flood starts first: starting a process takes descriptors.
        Flood flood(stations.serverPort(), {QStringLiteral("127.0.0.1:48")}, true);
        rlimit tight = saved;
        tight.rlim_cur = limitLeaving(40);
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &tight), 0);
        struct Restore
        {
            rlimit limit;
            ~Restore() { setrlimit(RLIMIT_NOFILE, &limit); }
        } restore{saved};
        flood.go();
        const int opened = flood.opened();
        QCOMPARE(opened, 48);
        const int kept = TcpServer::DefaultLinksPerStation;
        QCOMPARE(flood.closedReaches(opened - kept), opened - kept);
        QCOMPARE(stations.StationCount(), kept);

        QTemporaryDir dir;
        std::vector<std::unique_ptr<QFile>> files;
        for (int i = 0; i < 20; ++i) {
            files.emplace_back(new QFile(dir.filePath(QString::number(i))));
            QVERIFY2(files.back()->open(QIODevice::WriteOnly), qPrintable(files.back()->errorString()));
        }
        QTcpSocket toDevice;
        toDevice.connectToHost(QHostAddress::LocalHost, device.serverPort());
        QVERIFY(toDevice.waitForConnected());
        QTcpSocket station;
        station.bind(QHostAddress(QStringLiteral("127.0.0.2")));
        station.connectToHost(QHostAddress::LocalHost, stations.serverPort());
        QVERIFY(station.waitForConnected());
        QTRY_COMPARE(stations.StationCount(), kept + 1);
    }

    // Many stations, each within its own bound, together more than the
    // descriptors left: each server holds at most a quarter of the
    // process's descriptors, and files still open.
    void linksStayBelowTheDescriptors_data()
    {
        QTest::addColumn<bool>("remoteWrites");
        QTest::newRow("station port") << false;
        QTest::newRow("remote-write port") << true;
    }
    void linksStayBelowTheDescriptors()
    {
        QFETCH(bool, remoteWrites);
        rlimit saved;
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &saved), 0);
        const StationAllowList stations(loopbackStations(12));
        TcpServer server;
        HMIWaitServer writes;
        int port = 0;
        if (remoteWrites) {
            writes.SetAllowList(stations);
            port = StationPeer::freePort();
            QVERIFY(writes.StartNow(port));
        } else {
            server.SetAllowList(stations);
            QVERIFY(server.listen(QHostAddress::LocalHost, 0));
            port = server.serverPort();
        }
        QStringList links;
        for (int i = 1; i <= 12; ++i)
            links << QStringLiteral("127.0.0.%1:4").arg(i);
        Flood flood(port, links, true);
        rlimit tight = saved;
        tight.rlim_cur = limitLeaving(40);
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &tight), 0);
        struct Restore
        {
            rlimit limit;
            ~Restore() { setrlimit(RLIMIT_NOFILE, &limit); }
        } restore{saved};
        const int room = StationPorts::LinkRoom();
        QVERIFY2(room < 40, qPrintable(QString::number(room)));
        flood.go();
        QCOMPARE(flood.opened(), 48);
        QCOMPARE(flood.closedReaches(48 - room), 48 - room);
        if (!remoteWrites)
            QCOMPARE(server.StationCount(), room);
        QTemporaryDir dir;
        std::vector<std::unique_ptr<QFile>> files;
        for (int i = 0; i < 15; ++i) {
            files.emplace_back(new QFile(dir.filePath(QString::number(i))));
            QVERIFY2(files.back()->open(QIODevice::WriteOnly), qPrintable(files.back()->errorString()));
        }
    }

    // A project sent block by block: 8 bytes, then 520, per call.
    void projectGoesOutInBlocks()
    {
        const int port = StationPeer::freePort();
        Peer peer(QStringLiteral("serve"), port);
        QVERIFY(peer.waitFor(QStringLiteral("ready")));
        QObject owner;
        TcpSocket socket(&owner);
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        QVERIFY(socket.waitForConnected());
        QVERIFY(peer.waitFor(QStringLiteral("connected")));
        QByteArray package(1000, '\0');
        for (int i = 0; i < package.size(); ++i)
            package[i] = char((i * 7 + 1) % 251);
        socket.SetPackage(package);
        QVERIFY(socket.IsSending());
        socket.transferFilePackage();
        QVERIFY(socket.IsSending());
        socket.transferFilePackage();
        QVERIFY(!socket.IsSending());
        socket.transferFilePackage(); // idle: nothing
        socket.flush();
        const QByteArray expected = StationPeer::hex({QStringLiteral("blocks"), QStringLiteral("1000"), QStringLiteral("3")});
        QCOMPARE(expected.size(), 2 * 528);
        QVERIFY(peer.receivedAtLeast(expected.size()));
        QTest::qWait(50);
        QCOMPARE(peer.received().toHex(), expected.toHex());
    }

    void remoteWritesAreHandedOn()
    {
        HMIWaitServer server;
        server.SetAllowList(m_loopback);
        const int port = StationPeer::freePort();
        QVERIFY(server.StartNow(port));
        QVERIFY(server.IsListening());
        QSignalSpy writes(&server, &HMIWaitServer::writeRequested);

        Peer peer(QStringLiteral("connect"), port);
        QVERIFY(peer.waitFor(QStringLiteral("connected")));
        auto record = [](int cmd, const QString &name, const QString &value) {
            return StationPeer::hex({QStringLiteral("record"), QString::number(cmd), name, value, QString()});
        };
        // Several in one read, in order; a command 1, an empty name and a
        // value that is no number change nothing; a record split over two
        // reads counts once.
        const QByteArray split = record(0, QStringLiteral("last"), QStringLiteral("-1"));
        peer.send(record(0, QStringLiteral("level"), QStringLiteral("12.5")) + record(1, QStringLiteral("level"), QStringLiteral("9"))
                  + record(0, QString(), QStringLiteral("9")) + record(0, QStringLiteral("Pump"), QStringLiteral("abc"))
                  + record(0, QStringLiteral("next"), QStringLiteral("2")) + split.left(50));
        QVERIFY(peer.waitFor(QStringLiteral("sent")));
        QTRY_COMPARE(writes.size(), 2);
        QTest::qWait(100);
        QCOMPARE(writes.size(), 2);
        peer.send(split.mid(50));
        QTRY_COMPARE(writes.size(), 3);
        const QString station = QStringLiteral("127.0.0.1");
        QCOMPARE(writes.at(0), (QVariantList{QStringLiteral("level"), 12.5, station}));
        QCOMPARE(writes.at(1), (QVariantList{QStringLiteral("next"), 2.0, station}));
        QCOMPARE(writes.at(2), (QVariantList{QStringLiteral("last"), -1.0, station}));
        QCOMPARE(m_host.events(),
                 QStringList{QStringLiteral("Server|Refused the remote write from 127.0.0.1 to Pump: \"abc\" is not a number|1004")});
    }

    // Ending the server while a station's link is open closes that link;
    // the sockets it holds must not outlive the listener that made them.
    void remoteWriteServerEndsWithOpenLinks()
    {
        auto *server = new HMIWaitServer;
        server->SetAllowList(m_loopback);
        const int port = StationPeer::freePort();
        QVERIFY(server->StartNow(port));
        QSignalSpy writes(server, &HMIWaitServer::writeRequested);
        Peer peer(QStringLiteral("connect"), port);
        QVERIFY(peer.waitFor(QStringLiteral("connected")));
        peer.send(StationPeer::hex({QStringLiteral("record"), QStringLiteral("0"), QStringLiteral("level"),
                                    QStringLiteral("5"), QString()}));
        // The write came through: the server holds the link.
        QTRY_COMPARE(writes.size(), 1);
        delete server;
        QVERIFY(peer.waitFor(QStringLiteral("closed")));
        QTcpServer again;
        QVERIFY(again.listen(QHostAddress::Any, quint16(port)));
    }

    // Links past a station's bound or the server's are closed at once; those
    // held keep working, and a closed one makes room again.
    void linksPastTheBoundsAreClosedAtOnce_data()
    {
        QTest::addColumn<int>("perStation");
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("late");
        QTest::newRow("one station past its own bound")
            << int(HMIWaitServer::DefaultLinksPerStation) << int(HMIWaitServer::DefaultLinks)
            << QStringList{QStringLiteral("127.0.0.1:12")} << int(HMIWaitServer::DefaultLinksPerStation) << "127.0.0.1";
        QTest::newRow("all stations past the total")
            << 2 << 5
            << QStringList{QStringLiteral("127.0.0.1:2"), QStringLiteral("127.0.0.2:2"), QStringLiteral("127.0.0.3:2"),
                           QStringLiteral("127.0.0.4:2")}
            << 5 << "127.0.0.5";
    }
    void linksPastTheBoundsAreClosedAtOnce()
    {
        QFETCH(int, perStation);
        QFETCH(int, total);
        QFETCH(QStringList, links);
        QFETCH(int, kept);
        QFETCH(QString, late);
        HMIWaitServer server;
        server.SetAllowList(StationAllowList(loopbackStations(5)));
        server.SetLinkLimits(perStation, total);
        server.SetRefusalInterval(500);
        const int port = StationPeer::freePort();
        QVERIFY(server.StartNow(port));
        QSignalSpy writes(&server, &HMIWaitServer::writeRequested);
        int asked = 0;
        for (const QString &link : links)
            asked += link.section(QLatin1Char(':'), 1).toInt();
        {
            Flood flood(port, links);
            QCOMPARE(flood.opened(), asked);
            QCOMPARE(flood.closedReaches(asked - kept), asked - kept);
            QTest::qWait(200);
            QCOMPARE(flood.closedNow(), asked - kept);

            // Held full: a further link from a listed station is refused.
            QTcpSocket refused;
            refused.bind(QHostAddress(late));
            refused.connectToHost(QHostAddress::LocalHost, quint16(port));
            QVERIFY(refused.waitForConnected());
            refused.write(writeRecord(QStringLiteral("late"), QStringLiteral("1")));
            QTRY_COMPARE(refused.state(), QAbstractSocket::UnconnectedState);
        }
        // The flood's links are gone: the server takes and serves one again.
        QTcpSocket station;
        station.connectToHost(QHostAddress::LocalHost, quint16(port));
        QVERIFY(station.waitForConnected());
        station.write(writeRecord(QStringLiteral("level"), QStringLiteral("7")));
        QTRY_COMPARE(writes.size(), 1);
        QCOMPARE(writes.first(), (QVariantList{QStringLiteral("level"), 7.0, QStringLiteral("127.0.0.1")}));
        QTest::qWait(100);
        QCOMPARE(writes.size(), 1);

        // Logged once per station and interval, the rest counted: every
        // refused link is in the log, in a few lines.
        QTRY_COMPARE(refusedLinksLogged(QStringLiteral("Server|Refused a remote-write link")), asked - kept + 1);
        QVERIFY2(m_host.events().size() <= 2 * links.size() + 2, qPrintable(m_host.events().join(QLatin1Char('\n'))));
    }

    // A station that floods the port with links leaves the process room for
    // the others: a new station link on the station port is taken, and a
    // listed station's write on a new link comes through.
    void floodLeavesDescriptorsForOtherLinks()
    {
        rlimit saved;
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &saved), 0);
        rlimit tight = saved;
        tight.rlim_cur = limitLeaving(150);
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &tight), 0);
        struct Restore
        {
            rlimit limit;
            ~Restore() { setrlimit(RLIMIT_NOFILE, &limit); }
        } restore{saved};

        HMIWaitServer writes;
        writes.SetAllowList(StationAllowList(loopbackStations(2)));
        const int writePort = StationPeer::freePort();
        QString why;
        QVERIFY2(writes.StartNow(writePort, &why), qPrintable(why));
        QSignalSpy written(&writes, &HMIWaitServer::writeRequested);
        TcpServer stations(nullptr, 10000);
        stations.SetAllowList(m_loopback);
        QVERIFY(stations.listen(QHostAddress::LocalHost, 0));

        // More links than the process has descriptors left, each of them
        // taken by the server: all but those it holds closed.
        Flood flood(writePort, {QStringLiteral("127.0.0.1:400")});
        QCOMPARE(flood.opened(), 400);
        const int kept = HMIWaitServer::DefaultLinksPerStation;
        QCOMPARE(flood.closedReaches(400 - kept), 400 - kept);

        QTcpSocket station;
        station.connectToHost(QHostAddress::LocalHost, stations.serverPort());
        QVERIFY(station.waitForConnected());
        QTRY_COMPARE(stations.StationCount(), 1);

        QTcpSocket writer;
        writer.bind(QHostAddress(QStringLiteral("127.0.0.2")));
        writer.connectToHost(QHostAddress::LocalHost, quint16(writePort));
        QVERIFY(writer.waitForConnected());
        writer.write(writeRecord(QStringLiteral("valve"), QStringLiteral("1")));
        QTRY_COMPARE(written.size(), 1);
        QCOMPARE(written.first(), (QVariantList{QStringLiteral("valve"), 1.0, QStringLiteral("127.0.0.2")}));
    }

    // With no descriptor left the system refuses the server's accept; once
    // there is one again, the link waiting meanwhile is taken and served.
    void linkWaitingForADescriptorIsTakenLater()
    {
        HMIWaitServer server;
        server.SetAllowList(m_loopback);
        const int port = StationPeer::freePort();
        QVERIFY(server.StartNow(port));
        QSignalSpy writes(&server, &HMIWaitServer::writeRequested);

        rlimit saved;
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &saved), 0);
        // The flood starts first: starting a process takes descriptors.
        Flood flood(port, {QStringLiteral("127.0.0.1:3")}, true);
        rlimit tight = saved;
        tight.rlim_cur = limitLeaving(2);
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &tight), 0);
        flood.go();
        const int opened = flood.opened();
        QTest::qWait(500);
        setrlimit(RLIMIT_NOFILE, &saved);
        QCOMPARE(opened, 3);
        flood.send(writeRecord(QStringLiteral("level"), QStringLiteral("4")));
        QTRY_COMPARE(writes.size(), 3);
    }

    // A station that keeps sending writes that cannot be taken is logged
    // once per interval with the count, not once per record.
    void refusedWritesAreLoggedOncePerInterval()
    {
        HMIWaitServer server;
        server.SetAllowList(m_loopback);
        server.SetRefusalInterval(400);
        const int port = StationPeer::freePort();
        QVERIFY(server.StartNow(port));
        QSignalSpy writes(&server, &HMIWaitServer::writeRequested);
        QTcpSocket station;
        station.connectToHost(QHostAddress::LocalHost, quint16(port));
        QVERIFY(station.waitForConnected());
        QByteArray burst;
        for (int i = 0; i < 20000; ++i)
            burst += writeRecord(QStringLiteral("Setpoint"), QStringLiteral("x"));
        station.write(burst + writeRecord(QStringLiteral("Setpoint"), QStringLiteral("3")));
        QTRY_COMPARE_WITH_TIMEOUT(writes.size(), 1, 10000);
        QTRY_COMPARE(m_host.events().size(), 2);
        const QStringList events = m_host.events();
        QCOMPARE(events.first(),
                 QStringLiteral("Server|Refused the remote write from 127.0.0.1 to Setpoint: \"x\" is not a number|1004"));
        QCOMPARE(events.last(), QStringLiteral("Server|Refused 19999 more remote writes from 127.0.0.1 in the last 0.4 s; "
                                               "the last: Refused the remote write from 127.0.0.1 to Setpoint: \"x\" "
                                               "is not a number|1004"));
        // Quiet from then on: nothing more is logged, and a later refusal is
        // logged at once again.
        QTest::qWait(1000);
        QCOMPARE(m_host.events().size(), 2);
        station.write(writeRecord(QStringLiteral("Setpoint"), QStringLiteral("y")));
        QTRY_COMPARE(m_host.events().size(), 3);
        QVERIFY(m_host.events().last().contains(QStringLiteral("\"y\" is not a number")));
    }

    void unlistedWritesChangeNothing()
    {
        HMIWaitServer server;
        const int port = StationPeer::freePort();
        QVERIFY(server.StartNow(port));
        QSignalSpy writes(&server, &HMIWaitServer::writeRequested);
        for (int i = 0; i < 2; ++i) {
            Peer peer(QStringLiteral("connect"), port);
            QVERIFY(peer.waitFor(QStringLiteral("connected")));
            peer.send(StationPeer::hex({QStringLiteral("record"), QStringLiteral("0"), QStringLiteral("level"),
                                        QStringLiteral("5"), QString()}));
            QVERIFY(peer.waitFor(QStringLiteral("closed")));
        }
        QTest::qWait(100);
        QCOMPARE(writes.size(), 0);
        QTRY_COMPARE(m_host.events().size(), 1);
        QVERIFY(m_host.events().first().startsWith(QStringLiteral("Server|Refused remote writes from 127.0.0.1")));
    }

    void writeClientSendsWhenConnected()
    {
        HMIWriteClient client;
        QSignalSpy finished(&client, &HMIWriteClient::connectFinished);
        QSignalSpy lost(&client, &HMIWriteClient::linkLost);
        const QByteArray record = [] {
            RemoteWriteRecord r;
            r.name = QStringLiteral("level");
            r.value = RemoteWriteRecord::FormatValue(3.14159);
            return r.Encode();
        }();
        QVERIFY(!client.writeData(record)); // never connected
        QVERIFY(!client.connectToHost(QString(), 1));

        // Nobody listens: the attempt fails without blocking the caller.
        const int port = StationPeer::freePort();
        QVERIFY(client.connectToHost(QStringLiteral("127.0.0.1"), port));
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY(!client.IsConnected());

        Peer server(QStringLiteral("serve"), port);
        QVERIFY(server.waitFor(QStringLiteral("ready")));
        QVERIFY(client.connectToHost(QStringLiteral("127.0.0.1"), port));
        QVERIFY(server.waitFor(QStringLiteral("connected")));
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(finished.at(1).at(0).toBool(), true);
        QVERIFY(client.IsConnected());
        QVERIFY(client.writeData(record));
        QVERIFY(server.receivedAtLeast(96));
        const QString fields = StationPeer::run({QStringLiteral("unrecord"), QString::fromLatin1(server.received().toHex())});
        QCOMPARE(fields, QStringLiteral("0\nlevel\n3.14159"));

        server.command(QStringLiteral("close"));
        QTRY_COMPARE(lost.size(), 1);
        QVERIFY(!client.IsConnected());
        QVERIFY(!client.writeData(record));
    }
};

QTEST_MAIN(tst_StationServer)
#include "tst_stationserver.moc"
