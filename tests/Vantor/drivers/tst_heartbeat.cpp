#include "Vantor/drivers/easyclient.h"
#include "stationpeer.h"

#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>

using StationPeer::Peer;

// The heartbeat client against a Python server station: frames taken apart
// across reads, a silent server dropped and reconnected, and the link moved.
class tst_Heartbeat : public QObject
{
    Q_OBJECT
private:
    static QByteArray frame(const QStringList &pairs)
    {
        return StationPeer::hex(QStringList{QStringLiteral("frame")} + pairs);
    }

    // Stops the client's own once-a-second tick, so the test gives the
    // ticks itself and load cannot slip one in between its steps.
    static bool stopOwnTick(EasyClient &client)
    {
        const QList<QTimer *> timers = client.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
        if (timers.size() != 1)
            return false;
        timers.first()->stop();
        return true;
    }

private slots:
    void framesAcrossReads()
    {
        const QByteArray a = frame({QStringLiteral("1:1.5"), QStringLiteral("2:2.5")});
        const QByteArray b = frame({QStringLiteral("3:3")});
        const int port = StationPeer::freePort();
        Peer server(QStringLiteral("serve"), port);
        QVERIFY(server.waitFor(QStringLiteral("ready")));
        QObject owner;
        EasyClient client(&owner);
        QVERIFY(stopOwnTick(client));
        QSignalSpy frames(&client, &EasyClient::frameReceived);
        client.ConnectToHostX(QStringLiteral("127.0.0.1"), quint16(port));
        QVERIFY(server.waitFor(QStringLiteral("connected")));
        QTRY_VERIFY(client.IsConnected());

        // 10 bytes, then the rest: applied once. Any read clears the missed
        // beat of the tick before, which shows the first part was taken on
        // its own.
        client.HeartBeatTimerOut();
        QCOMPARE(client.MissedBeats(), quint16(1));
        server.send(a.left(10));
        QTRY_COMPARE(client.MissedBeats(), quint16(0));
        QCOMPARE(frames.size(), 0);
        server.send(a.mid(10));
        QTRY_COMPARE(frames.size(), 1);
        QCOMPARE(frames.at(0).at(0).toByteArray(), a);

        // Two frames in one read, in order.
        server.send(a + b);
        QTRY_COMPARE(frames.size(), 3);
        QCOMPARE(frames.at(1).at(0).toByteArray(), a);
        QCOMPARE(frames.at(2).at(0).toByteArray(), b);

        // Garbage is dropped, though it still counts as heard; the next
        // frame that starts a read is applied.
        client.HeartBeatTimerOut();
        client.HeartBeatTimerOut();
        QCOMPARE(client.MissedBeats(), quint16(2));
        server.send("00112233445566778899");
        QTRY_COMPARE(client.MissedBeats(), quint16(0));
        QCOMPARE(frames.size(), 3);
        client.HeartBeatTimerOut();
        server.send(b);
        QTRY_COMPARE(frames.size(), 4);
        QCOMPARE(frames.at(3).at(0).toByteArray(), b);
        QCOMPARE(client.MissedBeats(), quint16(0));
        QVERIFY(client.IsConnected());

        // Sending works on a live link only.
        client.SendDataX("hello");
        QVERIFY(server.receivedAtLeast(5));
        QCOMPARE(server.received(), QByteArray("hello"));
    }

    // Three silent ticks keep the link; the fourth drops it and the next
    // one connects again.
    void silentLinkIsDroppedOnTheFourthTick()
    {
        const int port = StationPeer::freePort();
        Peer server(QStringLiteral("serve"), port);
        QVERIFY(server.waitFor(QStringLiteral("ready")));
        QObject owner;
        EasyClient client(&owner);
        QVERIFY(stopOwnTick(client));
        client.ConnectToHostX(QStringLiteral("127.0.0.1"), quint16(port));
        QVERIFY(server.waitFor(QStringLiteral("connected")));
        QTRY_VERIFY(client.IsConnected());
        for (int tick = 1; tick <= 3; ++tick) {
            client.HeartBeatTimerOut();
            QCOMPARE(client.MissedBeats(), quint16(tick));
            QVERIFY(client.IsConnected());
        }
        // Still open at the far end.
        client.SendDataX("up");
        QVERIFY(server.receivedAtLeast(2));
        QVERIFY(!server.lines().contains(QStringLiteral("closed")));

        client.HeartBeatTimerOut();
        QVERIFY(server.waitFor(QStringLiteral("closed")));
        QTRY_VERIFY(!client.IsConnected());
        client.HeartBeatTimerOut();
        QVERIFY(server.waitFor(QStringLiteral("connected")));
        QTRY_VERIFY(client.IsConnected());
        QCOMPARE(client.MissedBeats(), quint16(0));
    }

    // On its own clock: a server that sends nothing is dropped after the
    // fourth silent tick and reconnected on a following one. The silence is
    // timed from the client's own link events, so a slow test cannot shorten
    // it.
    void silentServerIsDroppedAndReconnected()
    {
        const int port = StationPeer::freePort();
        Peer server(QStringLiteral("serve"), port);
        QVERIFY(server.waitFor(QStringLiteral("ready")));
        // Outlive the client: its socket still reports as it closes.
        QElapsedTimer clock;
        qint64 up = -1;
        QList<qint64> silences;
        int reconnects = 0;
        QObject owner;
        EasyClient client(&owner);
        clock.start();
        client.ConnectToHostX(QStringLiteral("127.0.0.1"), quint16(port));
        auto *socket = owner.findChild<QTcpSocket *>();
        QVERIFY(socket);
        connect(socket, &QTcpSocket::connected, socket, [&] {
            up = clock.elapsed();
            if (!silences.isEmpty())
                ++reconnects;
        });
        connect(socket, &QTcpSocket::disconnected, socket, [&] { silences.append(clock.elapsed() - up); });
        QVERIFY(server.waitFor(QStringLiteral("connected")));
        QTRY_VERIFY_WITH_TIMEOUT(!silences.isEmpty(), 20000);
        QVERIFY2(silences.first() > 2500, qPrintable(QString::number(silences.first())));
        QVERIFY(server.waitFor(QStringLiteral("closed")));
        QTRY_VERIFY_WITH_TIMEOUT(reconnects > 0, 20000);
        QVERIFY(client.IsConnected());
        QVERIFY(server.waitFor(QStringLiteral("connected")));
    }

    // The server going away and coming back: the client finds it again.
    void serverRestarts()
    {
        const QByteArray a = frame({QStringLiteral("9:9")});
        const int port = StationPeer::freePort();
        QObject owner;
        EasyClient client(&owner);
        QSignalSpy frames(&client, &EasyClient::frameReceived);
        {
            Peer server(QStringLiteral("serve"), port);
            QVERIFY(server.waitFor(QStringLiteral("ready")));
            client.ConnectToHostX(QStringLiteral("127.0.0.1"), quint16(port));
            QVERIFY(server.waitFor(QStringLiteral("connected")));
            QTRY_VERIFY(client.IsConnected());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!client.IsConnected(), 10000);
        client.SendDataX("lost"); // nothing to send it on
        Peer again(QStringLiteral("serve"), port);
        QVERIFY(again.waitFor(QStringLiteral("ready")));
        // The client's own tick finds it again.
        QVERIFY(again.waitFor(QStringLiteral("connected"), 10000));
        again.send(a);
        QTRY_COMPARE(frames.size(), 1);
        QCOMPARE(again.received(), QByteArray());
    }

    void connectToNewAddressMovesTheLink()
    {
        const int portA = StationPeer::freePort();
        Peer a(QStringLiteral("serve"), portA);
        QVERIFY(a.waitFor(QStringLiteral("ready")));
        const int portB = StationPeer::freePort();
        Peer b(QStringLiteral("serve"), portB);
        QVERIFY(b.waitFor(QStringLiteral("ready")));
        QObject owner;
        EasyClient client(&owner);
        client.ConnectToHostX(QStringLiteral("127.0.0.1"), quint16(portA));
        QVERIFY(a.waitFor(QStringLiteral("connected")));
        QTRY_VERIFY(client.IsConnected());
        client.ConnectToHostX(QStringLiteral("127.0.0.1"), quint16(portB));
        QVERIFY(a.waitFor(QStringLiteral("closed")));
        QVERIFY(b.waitFor(QStringLiteral("connected")));
        QTRY_VERIFY(client.IsConnected());
        QCOMPARE(client.Port(), quint16(portB));
    }
};

QTEST_GUILESS_MAIN(tst_Heartbeat)
#include "tst_heartbeat.moc"
