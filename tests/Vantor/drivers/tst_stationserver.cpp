#include "../core/recordinghost.h"
#include "Vantor/drivers/hmiwaitserver.h"
#include "Vantor/drivers/hmiwriteclient.h"
#include "Vantor/drivers/remotewriterecord.h"
#include "Vantor/drivers/tcpserver.h"
#include "Vantor/drivers/tcpsocket.h"
#include "stationpeer.h"

#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>

#include <cerrno>
#include <fcntl.h>

using StationPeer::Peer;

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

    // The limit counts connected stations: with limit 1 the second is
    // still taken, the third is closed at once.
    void connectionLimit()
    {
        TcpServer server(nullptr, 1);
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
        QCOMPARE(writes.at(0), (QVariantList{QStringLiteral("level"), 12.5}));
        QCOMPARE(writes.at(1), (QVariantList{QStringLiteral("next"), 2.0}));
        QCOMPARE(writes.at(2), (QVariantList{QStringLiteral("last"), -1.0}));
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
        QCOMPARE(fields, QStringLiteral("0\nlevel\n3.14"));

        server.command(QStringLiteral("close"));
        QTRY_COMPARE(lost.size(), 1);
        QVERIFY(!client.IsConnected());
        QVERIFY(!client.writeData(record));
    }
};

QTEST_MAIN(tst_StationServer)
#include "tst_stationserver.moc"
