/*
 * Runs MessageTransfer as listener and as sender over a local socket, against socat, a Python
 * script and a second object of its own class. A message travels as a four-byte big-endian length
 * and that many bytes of UTF-8, and the listener answers with a bare "ack". The listener works
 * from the test thread's event loop, so the tests wait in ways that keep that loop turning while
 * the peer runs as a separate process or thread. Refused lengths, short bodies, missing listeners
 * and the socket file's permissions are covered as well.
 */
#include "Vantor/drivers/messagetransfer.h"

#include <QtTest/QtTest>

#include <atomic>
#include <thread>
#include <unistd.h>

namespace {

const QString kPeer = QStringLiteral(GV_TEST_DATA_DIR "/local_peer.py");

// The process id keeps two runs of this test at the same time off each other's sockets.
QString uniqueName(const char *what)
{
    return QStringLiteral("tst_messagetransfer.%1.%2").arg(getpid()).arg(QLatin1String(what));
}

QByteArray frameOf(const QByteArray &bytes)
{
    // QDataStream writes big-endian by default, so "hello" becomes 00 00 00 05 and its five bytes.
    // The body is appended by hand because streaming a QByteArray would put a second length in
    // front of it.
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out << quint32(bytes.size());
    return frame + bytes;
}

// Starts a peer that writes `frame` to the listener and prints, in hex,
// what it gets back. The caller keeps the event loop running meanwhile.
void startSender(QProcess &peer, const QString &path, const QByteArray &frame, const char *holdSeconds = "5")
{
    peer.start(QStringLiteral("/usr/bin/python3"),
               {kPeer, QStringLiteral("send"), path, QLatin1String(holdSeconds)});
    QVERIFY(peer.waitForStarted());
    peer.write(frame.toHex());
    peer.closeWriteChannel();
}

// Waits with qWaitFor() and not waitForFinished(), which would block the event loop the listener
// needs to answer the peer. After 10 s the peer is killed, and what it printed so far is returned.
QByteArray finishedOutput(QProcess &peer)
{
    if (!QTest::qWaitFor([&] { return peer.state() == QProcess::NotRunning; }, 10000)) {
        peer.kill();
        peer.waitForFinished();
    }
    return peer.readAllStandardOutput().trimmed();
}

} // namespace

class tst_MessageTransfer : public QObject
{
    Q_OBJECT

private slots:
    void socatPeerIsAcknowledged();
    void independentSenderIsDelivered_data();
    void independentSenderIsDelivered();
    void sendWritesLengthAndUtf8_data();
    void sendWritesLengthAndUtf8();
    void sendFailsOnWrongAnswer();
    void roundTripBetweenTwoObjects();
    void noListenerGivesFalseAfterBothWaits();
    void oversizedLengthIsRefused();
    void messageCutShortIsDeliveredAsReceived();
    void listenerIsForThisUserOnly();
};

void tst_MessageTransfer::socatPeerIsAcknowledged()
{
    MessageTransfer listener(true, uniqueName("socat"));
    QSignalSpy received(&listener, &MessageTransfer::messageReceived);
    QProcess socat;
    // printf turns the octal escapes into the length 5. After the end of its input socat would
    // soon quit; -t2 gives the answer up to two seconds to arrive.
    socat.start(QStringLiteral("sh"), {QStringLiteral("-c"),
        QStringLiteral("printf '\\000\\000\\000\\005hello' | socat -t2 - UNIX-CONNECT:%1").arg(listener.fullServerName())});
    QVERIFY(socat.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 5000);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("hello"));
    QCOMPARE(finishedOutput(socat), QByteArray("ack"));
}

void tst_MessageTransfer::independentSenderIsDelivered_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QByteArray("hello");
    QTest::newRow("empty message") << QByteArray();
    QTest::newRow("non-ASCII") << QString::fromUtf8("Grüße, 温度 ≥ 5 °C 🌡").toUtf8();
    // The body is exactly kMaxMessageBytes long, so a length equal to the constant must still be
    // accepted.
    QTest::newRow("just under the bound") << QByteArray(int(MessageTransfer::kMaxMessageBytes), 'x');
}

void tst_MessageTransfer::independentSenderIsDelivered()
{
    QFETCH(QByteArray, bytes);
    MessageTransfer listener(true, uniqueName("deliver"));
    QSignalSpy received(&listener, &MessageTransfer::messageReceived);
    QProcess peer;
    startSender(peer, listener.fullServerName(), frameOf(bytes));
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 5000);
    QCOMPARE(received.at(0).at(0).toString(), QString::fromUtf8(bytes));
    QCOMPARE(finishedOutput(peer), QByteArray("ack").toHex());
}

void tst_MessageTransfer::sendWritesLengthAndUtf8_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("hello") << QStringLiteral("hello") << QByteArray("0000000568656c6c6f");
    QTest::newRow("empty is a length of 0") << QString() << QByteArray("00000000");
    // The length counts bytes, not characters: two characters become c3a4 and e282ac, five bytes.
    QTest::newRow("non-ASCII in UTF-8") << QString::fromUtf8("ä€") << QByteArray("00000005c3a4e282ac");
}

void tst_MessageTransfer::sendWritesLengthAndUtf8()
{
    QFETCH(QString, message);
    QFETCH(QByteArray, frame);
    const QString name = uniqueName("send");
    // The sender is given the bare name and the script the full path, so this must match the place
    // where MessageTransfer looks for the name.
    const QString path = QDir::tempPath() + QLatin1Char('/') + name;
    QProcess peer;
    peer.start(QStringLiteral("/usr/bin/python3"), {kPeer, QStringLiteral("listen"), path, QStringLiteral("61636b")});
    QVERIFY(peer.waitForReadyRead(5000));
    QCOMPARE(peer.readLine().trimmed(), QByteArray("ready"));

    MessageTransfer sender(false, name);
    QVERIFY(sender.sendMessage(message, 2000));
    QCOMPARE(finishedOutput(peer), frame);
}

void tst_MessageTransfer::sendFailsOnWrongAnswer()
{
    const QString name = uniqueName("nak");
    const QString path = QDir::tempPath() + QLatin1Char('/') + name;
    QProcess peer;
    // 6e616b is "nak" in hex. The message does arrive, but sendMessage() must report success for
    // "ack" alone.
    peer.start(QStringLiteral("/usr/bin/python3"), {kPeer, QStringLiteral("listen"), path, QStringLiteral("6e616b")});
    QVERIFY(peer.waitForReadyRead(5000));
    MessageTransfer sender(false, name);
    QVERIFY(!sender.sendMessage(QStringLiteral("x"), 2000));
    finishedOutput(peer);
}

void tst_MessageTransfer::roundTripBetweenTwoObjects()
{
    const QString name = uniqueName("pair");
    MessageTransfer listener(true, name);
    QSignalSpy received(&listener, &MessageTransfer::messageReceived);
    const QStringList messages{QStringLiteral("first"), QString(), QString::fromUtf8("Ωmega")};
    std::atomic<int> acknowledged{0};
    std::atomic<bool> done{false};
    // sendMessage() blocks until it is answered, while the listener needs this thread's event
    // loop, so the sender lives in a thread of its own and is created there.
    std::thread sending([&] {
        MessageTransfer sender(false, name);
        for (const QString &m : messages)
            acknowledged += sender.sendMessage(m, 3000) ? 1 : 0;
        done = true;
    });
    const bool finished = QTest::qWaitFor([&] { return done.load(); }, 10000);
    // Join before the first QVERIFY: a failed check returns from the function, and destroying a
    // thread that is still joinable ends the program.
    sending.join();
    QVERIFY(finished);
    QCOMPARE(acknowledged.load(), 3);
    QCOMPARE(received.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(received.at(i).at(0).toString(), messages.at(i));
}

void tst_MessageTransfer::noListenerGivesFalseAfterBothWaits()
{
    MessageTransfer sender(false, uniqueName("nobody"));
    QElapsedTimer clock;
    clock.start();
    // The 400 ms are split into two waits of 200; with the pause that makes 650 ms, and the lower
    // bound leaves 10 ms for timer rounding.
    QVERIFY(!sender.sendMessage(QStringLiteral("lost"), 400));
    // 200 ms, a 250 ms pause, 200 ms again.
    QVERIFY2(clock.elapsed() >= 640, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
}

void tst_MessageTransfer::oversizedLengthIsRefused()
{
    // Refused on the length alone, before a byte of the body is read.
    MessageTransfer listener(true, uniqueName("oversized"));
    QSignalSpy received(&listener, &MessageTransfer::messageReceived);
    // The lengths are 4294967295 and 1048577, one more than 1 MiB. ignoreMessage() also demands
    // the warning: the test fails if it is not printed.
    for (const QByteArray &head : {QByteArray::fromHex("ffffffff"), QByteArray::fromHex("00100001")}) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QtLocalPeer: Message of \\d+ bytes refused$")));
        QProcess peer;
        startSender(peer, listener.fullServerName(), head + QByteArray("hello"));
        QCOMPARE(finishedOutput(peer), QByteArray()); // closed without "ack"
        QCOMPARE(received.size(), 0);
    }
    // The listener goes on serving.
    QProcess peer;
    startSender(peer, listener.fullServerName(), frameOf("after"));
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 5000);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("after"));
    QCOMPARE(finishedOutput(peer), QByteArray("ack").toHex());
}

void tst_MessageTransfer::messageCutShortIsDeliveredAsReceived()
{
    MessageTransfer listener(true, uniqueName("short"));
    QSignalSpy received(&listener, &MessageTransfer::messageReceived);
    QProcess peer;
    // Ten bytes announced, five sent, the connection kept open.
    startSender(peer, listener.fullServerName(), QByteArray::fromHex("0000000a") + "hello", "6");
    // The peer does not close, so the listener has to give up waiting for the other five bytes by
    // itself, and it still acknowledges what came.
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 6000);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("hello"));
    QCOMPARE(finishedOutput(peer), QByteArray("ack").toHex());
}

void tst_MessageTransfer::listenerIsForThisUserOnly()
{
    MessageTransfer listener(true, uniqueName("perm"));
    const QString path = listener.fullServerName();
    const QFileInfo info(path);
    QVERIFY(info.exists());
    QCOMPARE(info.ownerId(), uint(getuid()));
    QCOMPARE(int(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                       | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)), 0);
    if (getuid() != 0)
        QSKIP("another user can be taken only by root");
    // Blocking the event loop is fine here: the kernel completes a connect to a listening socket
    // before the listener accepts it, so the file's mode alone decides the outcome.
    auto connectAsNobody = [&] {
        QProcess peer;
        peer.start(QStringLiteral("/usr/bin/python3"), {kPeer, QStringLiteral("connect-as"), path, QStringLiteral("65534")});
        peer.waitForFinished(5000);
        return peer.readAllStandardOutput().trimmed();
    };
    QCOMPARE(connectAsNobody(), QByteArray("refused"));
    // The same socket open to all is reached: the refusal is the mode's doing.
    QFile::setPermissions(path, QFile::Permissions(0x7777));
    QCOMPARE(connectAsNobody(), QByteArray("connected"));
}

QTEST_MAIN(tst_MessageTransfer)
#include "tst_messagetransfer.moc"
