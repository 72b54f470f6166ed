#include "Vantor/drivers/easyclient.h"
#include "stationpeer.h"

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

private slots:
    void framesAcrossReads()
    {
        const int port = StationPeer::freePort();
        Peer server(QStringLiteral("serve"), port);
        QVERIFY(server.waitFor(QStringLiteral("ready")));
        QObject owner;
        EasyClient client(&owner);
        QSignalSpy frames(&client, &EasyClient::frameReceived);
        client.ConnectToHostX(QStringLiteral("127.0.0.1"), quint16(port));
        QVERIFY(server.waitFor(QStringLiteral("connected")));
        QTRY_VERIFY(client.IsConnected());

        const QByteArray a = frame({QStringLiteral("1:1.5"), QStringLiteral("2:2.5")});
        const QByteArray b = frame({QStringLiteral("3:3")});

        // 10 bytes, then the rest: applied once.
        server.send(a.left(10));
        QVERIFY(server.waitFor(QStringLiteral("sent")));
        QTest::qWait(150);
        QCOMPARE(frames.size(), 0);
        server.send(a.mid(10));
        QTRY_COMPARE(frames.size(), 1);
        QCOMPARE(frames.at(0).at(0).toByteArray(), a);

        // Two frames in one read, in order.
        server.send(a + b);
        QTRY_COMPARE(frames.size(), 3);
        QCOMPARE(frames.at(1).at(0).toByteArray(), a);
        QCOMPARE(frames.at(2).at(0).toByteArray(), b);

        // Garbage is dropped; the next frame that starts a read is applied.
        server.send("00112233445566778899");
        QVERIFY(server.waitFor(QStringLiteral("sent")));
        QTest::qWait(150);
        server.send(b);
        QTRY_COMPARE(frames.size(), 4);
        QCOMPARE(frames.at(3).at(0).toByteArray(), b);
        QCOMPARE(client.MissedBeats(), quint16(0));

        // Sending works on a live link only.
        client.SendDataX("hello");
        QVERIFY(server.receivedAtLeast(5));
        QCOMPARE(server.received(), QByteArray("hello"));
    }

    // A server that sends nothing is dropped after the fourth silent tick
    // and reconnected on a following one.
    void silentServerIsDroppedAndReconnected()
    {
        const int port = StationPeer::freePort();
        Peer server(QStringLiteral("serve"), port);
        QVERIFY(server.waitFor(QStringLiteral("ready")));
        QObject owner;
        EasyClient client(&owner);
        client.ConnectToHostX(QStringLiteral("127.0.0.1"), quint16(port));
        QVERIFY(server.waitFor(QStringLiteral("connected")));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(server.waitFor(QStringLiteral("closed"), 8000));
        QVERIFY2(timer.elapsed() > 2500, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(server.waitFor(QStringLiteral("connected"), 4000));
        QTRY_VERIFY(client.IsConnected());
    }

    // The server going away and coming back: the client finds it again.
    void serverRestarts()
    {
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
        QTRY_VERIFY(!client.IsConnected());
        client.SendDataX("lost"); // nothing to send it on
        Peer again(QStringLiteral("serve"), port);
        QVERIFY(again.waitFor(QStringLiteral("ready")));
        QVERIFY(again.waitFor(QStringLiteral("connected"), 4000));
        const QByteArray a = frame({QStringLiteral("9:9")});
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
