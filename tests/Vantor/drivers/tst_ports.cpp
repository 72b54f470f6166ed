// Serial ports over a socat pseudo-terminal pair (speed and stop bits checked
// with stty), TCP ports against a small loopback peer, and the port name table.

#include "modbuspeers.h"

#include "Vantor/drivers/comport.h"
#include "Vantor/drivers/netport.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>

#include <atomic>

namespace {

QStringList g_warnings;
// Keeps warnings and anything graver, and passes nothing on to the previous handler, so the
// messages do not appear in the test log while this one is installed.
void recordWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(text);
}

// Accepts connections one after another and answers every request with the
// next scripted reply; closes a connection when a reply is empty.
class TcpPeer : public QThread
{
public:
    explicit TcpPeer(int port) : m_port(port) {}
    // Asks run() to end and waits for it. This has to happen here, while the members that run()
    // uses still exist, and because a QThread must not be destroyed while it runs. The socket
    // waits in run() last 20 ms each, so an idle peer notices the flag quickly.
    ~TcpPeer() override
    {
        stopping = true;
        wait();
    }
    // The peer thread takes these from the front without a lock, so fill the list before the
    // thread starts. An empty entry, or a list that has run out, makes the peer hang up on the
    // next request.
    QList<QByteArray> replies;
    // Each reply goes out in pieces of this many bytes (0: whole), with a
    // pause between them.
    int piece = 0;
    int piecePauseMs = 0;
    std::atomic<int> accepted{0};
    std::atomic<bool> stopping{false};
    std::atomic<bool> listening{false};

    // Returns once the server accepts connections, so that a client's first attempt is not
    // refused. Gives false after 5 s, which is also how a failed listen() shows.
    bool startListening()
    {
        start();
        QElapsedTimer clock;
        clock.start();
        while (!listening && clock.elapsed() < 5000)
            QThread::msleep(5);
        return listening;
    }

protected:
    void run() override
    {
        // Created inside run() so that the server and its sockets belong to the peer thread, which
        // is the one that uses them.
        QTcpServer server;
        if (!server.listen(QHostAddress(QStringLiteral("127.0.0.1")), quint16(m_port)))
            return;
        listening = true;
        while (!stopping) {
            if (!server.waitForNewConnection(20))
                continue;
            // The socket is a child of the server; owning it here deletes it at the end of each
            // pass, before the server goes. One connection is served at a time, and a further one
            // waits until this one has closed.
            std::unique_ptr<QTcpSocket> s(server.nextPendingConnection());
            ++accepted;
            while (!stopping && s->state() == QAbstractSocket::ConnectedState) {
                if (!s->waitForReadyRead(20))
                    continue;
                // The content is ignored: whatever has arrived counts as one request and uses up
                // one reply. A request arriving in two parts could use up two, which is why the
                // tests here send a single byte.
                s->readAll();
                const QByteArray reply = replies.isEmpty() ? QByteArray() : replies.takeFirst();
                if (reply.isEmpty()) {
                    s->disconnectFromHost();
                    break;
                }
                // A 12-byte reply with piece 6 goes out as two writes, at 0 and 6, with one pause
                // between them; with piece 0 it is a single write. The reply is not empty here, so
                // the step is at least 1 and the loop advances.
                const int step = piece > 0 ? piece : reply.size();
                for (int at = 0; at < reply.size(); at += step) {
                    if (at > 0)
                        QThread::msleep(ulong(piecePauseMs));
                    s->write(reply.mid(at, step));
                    s->waitForBytesWritten(1000);
                }
            }
        }
    }

private:
    int m_port;
};

QString stty(const QString &device)
{
    QProcess p;
    p.start(QStringLiteral("stty"), {QStringLiteral("-F"), device, QStringLiteral("-a")});
    p.waitForFinished(5000);
    return QString::fromLatin1(p.readAllStandardOutput());
}

// Whether stty lists the flag plain (true) or with a leading '-' (false).
bool sttyFlag(const QString &text, const QString &flag)
{
    // The flag must have white space or an end of the text on both sides. In "-cstopb" the
    // character before the name is '-', so it does not match; a flag that is not listed at all
    // gives false too.
    return QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(flag)).match(text).hasMatch();
}

} // namespace

// The serial tests share one pseudo-terminal pair: the port under test opens the near end as
// COM30, and a test plays the device by writing to the far end. The TCP tests each take a free
// port and, where they need an answer, run their own TcpPeer.
class tst_Ports : public QObject
{
    Q_OBJECT
    peers::SerialPair m_pair;

private slots:
    void initTestCase();
    void portNames_data();
    void portNames();
    void comOpenRefused_data();
    void comOpenRefused();
    void comLineSettings_data();
    void comLineSettings();
    void comPendingBytes();
    void comReadTimesOut();
    void comWriteDropsPending();
    void netHostAndSettings();
    void netSurplusDroppedByNextWrite_data();
    void netSurplusDroppedByNextWrite();
    void netReplyInPieces_data();
    void netReplyInPieces();
    void netDownAtStartThenUp();
    void netDroppedConnectionIsMadeAgain();
    void netReconnectBacksOff();
    void linesReleasedWhereTheyLived();
};

// Runs before the other tests; if the pair does not start, Qt Test skips them all, as COM30 would
// lead nowhere.
void tst_Ports::initTestCase()
{
    QVERIFY(m_pair.start());
    SerialPortReMappingTestAccess::map(QStringLiteral("COM30"), m_pair.near());
}

// COMn stands for ttyS(n-1), with n from 1 to 32 and the name in capitals. Any other name in the
// table gives an empty path rather than an error.
void tst_Ports::portNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("COM1") << "COM1" << "/dev/ttyS0";
    QTest::newRow("COM2") << "COM2" << "/dev/ttyS1";
    QTest::newRow("COM32") << "COM32" << "/dev/ttyS31";
    QTest::newRow("COM0") << "COM0" << "";
    QTest::newRow("COM33") << "COM33" << "";
    QTest::newRow("lower case com1") << "com1" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_Ports::portNames()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    SerialPortReMapping table;
    QCOMPARE(table.getSerialPortName(name), path);
    QCOMPARE(&SerialPortReMapping::instance(), &SerialPortReMapping::instance());
}

// Each row spoils one thing. The rows about settings use the mapped COM30, so the refusal can only
// come from the settings, which must be exactly four.
void tst_Ports::comOpenRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("settings");
    const QStringList good{"9600", "8", "N", "1"};
    QTest::newRow("empty name") << "" << good;
    QTest::newRow("five settings") << "COM30" << QStringList{"9600", "8", "N", "1", "0"};
    QTest::newRow("three settings") << "COM30" << QStringList{"9600", "8", "N"};
    QTest::newRow("COM0 has no device") << "COM0" << good;
    QTest::newRow("COM33 has no device") << "COM33" << good;
    QTest::newRow("com30 in lower case") << "com30" << good;
    QTest::newRow("nine data bits") << "COM30" << QStringList{"9600", "9", "N", "1"};
}

// A refused open must leave the port unusable but harmless to call: write reports 0 bytes and
// close reports false.
void tst_Ports::comOpenRefused()
{
    QFETCH(QString, name);
    QFETCH(QStringList, settings);
    ComPort port;
    QVERIFY(!port.open(name, settings));
    uchar b[4];
    QCOMPARE(port.write(b, 4, 10), 0);
    QVERIFY(!port.close());
}

// Parity is given as its QSerialPort number: 0 none, 2 even, 3 odd. Text that is not recognised,
// such as "Odd check", falls back to no parity, and 1.5 stop bits to one, without open() failing.
void tst_Ports::comLineSettings_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<int>("parity"); // QSerialPort::Parity
    QTest::addColumn<bool>("cstopb");
    QTest::newRow("9600 8 N 1") << QStringList{"9600", "8", "N", "1"} << "9600" << 0 << false;
    QTest::newRow("odd parity by letter") << QStringList{"19200", "8", "O", "1"} << "19200" << 3 << false;
    QTest::newRow("odd parity by its Chinese name") << QStringList{"19200", "8", QString::fromUtf8("奇校验"), "1"} << "19200" << 3 << false;
    QTest::newRow("even parity by its Chinese name") << QStringList{"19200", "8", QString::fromUtf8("偶校验"), "1"} << "19200" << 2 << false;
    QTest::newRow("Odd check is no parity") << QStringList{"9600", "8", "Odd check", "1"} << "9600" << 0 << false;
    QTest::newRow("1.5 stop bits stay one") << QStringList{"9600", "8", "E", "1.5"} << "9600" << 2 << false;
    QTest::newRow("2 stop bits") << QStringList{"9600", "8", "N", "2"} << "9600" << 0 << true;
    QTest::newRow("2.0 stop bits") << QStringList{"9600", "8", "N", "2.0"} << "9600" << 0 << true;
}

void tst_Ports::comLineSettings()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, speed);
    QFETCH(int, parity);
    QFETCH(bool, cstopb);
    ComPort port;
    QVERIFY(port.open(QStringLiteral("COM30"), settings));
    QCOMPARE(port.getPortType(), 1);
    uchar b[1];
    port.read(b, 1, 0); // the line opens at its first exchange
    const QString line = stty(m_pair.near());
    QVERIFY2(line.contains(QStringLiteral("speed %1 baud").arg(speed)), qPrintable(line));
    QCOMPARE(sttyFlag(line, "cstopb"), cstopb);
    // A pseudo-terminal keeps no parity, so that is checked on the port.
    QCOMPARE(port.parity(), parity);
    QVERIFY(port.close());
}

void tst_Ports::comPendingBytes()
{
    ComPort port;
    QVERIFY(port.open(QStringLiteral("COM30"), {"19200", "8", "N", "1"}));
    uchar buf[16] = {};
    // A read with no waiting time, done only to open the line before the far end writes.
    port.read(buf, 1, 0);
    QFile far(m_pair.far());
    QVERIFY(far.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    far.write("0123456789");
    QCOMPARE(port.read(buf, 4, 500), 4);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buf), 4), QByteArray("0123"));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(port.read(buf, 6, 500), 6);
    // The six bytes left over from the first read are already there, so the read must return long
    // before its 500 ms are up.
    QVERIFY(clock.elapsed() < 100);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buf), 6), QByteArray("456789"));
}

void tst_Ports::comReadTimesOut()
{
    ComPort port;
    QVERIFY(port.open(QStringLiteral("COM30"), {"19200", "8", "N", "1"}));
    uchar buf[4];
    QElapsedTimer clock;
    // This is the port's first exchange, so the measured time includes opening the line; the 40 ms
    // of slack has to cover that as well.
    clock.start();
    QCOMPARE(port.read(buf, 4, 50), 0);
    QVERIFY(clock.elapsed() >= 50);
    QVERIFY(clock.elapsed() < 50 + 40);
}

void tst_Ports::comWriteDropsPending()
{
    ComPort port;
    QVERIFY(port.open(QStringLiteral("COM30"), {"19200", "8", "N", "1"}));
    uchar buf[8] = {'a', 'b'};
    port.read(buf, 1, 0);
    QFile far(m_pair.far());
    QVERIFY(far.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    far.write("stale");
    QCOMPARE(port.read(buf, 2, 500), 2); // three bytes stay pending
    // Must throw away the pending "ale" before sending. Otherwise the read below would return
    // those three bytes instead of "new", and a driver would take an old answer for the current
    // one.
    QCOMPARE(port.write(buf, 2, 100), 2);
    QVERIFY(far.waitForReadyRead(500) || far.bytesAvailable() >= 0);
    far.write("new");
    QCOMPARE(port.read(buf, 3, 500), 3);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buf), 3), QByteArray("new"));
}

void tst_Ports::netHostAndSettings()
{
    NetPort port(QStringLiteral("LocalHost"), 502);
    QCOMPARE(port.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(port.getPortType(), 2);
    // open() wants a name and exactly two settings, host and port. A refused call must leave the
    // earlier address in place, as the checks after it show.
    QVERIFY(!port.open(QStringLiteral("Net"), {"10.0.0.1", "503", "x"}));
    QVERIFY(!port.open(QString(), {"10.0.0.1", "503"}));
    QCOMPARE(port.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(port.port(), 502);
    // Succeeds although this test runs no listener: open() only takes over the address, and the
    // connection is made by a later write.
    QVERIFY(port.open(QStringLiteral("Net"), {"localhost", "1502"}));
    QCOMPARE(port.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(port.port(), 1502);
    QVERIFY(port.open(QStringLiteral("Net"), {"192.168.1.20", "502"}));
    QCOMPARE(port.host(), QStringLiteral("192.168.1.20"));
    QVERIFY(port.close());
}

void tst_Ports::netSurplusDroppedByNextWrite_data()
{
    QTest::addColumn<int>("surplus");
    QTest::newRow("a few bytes") << 4;
    QTest::newRow("more than one receive takes") << 1500;
}

void tst_Ports::netSurplusDroppedByNextWrite()
{
    QFETCH(int, surplus);
    const int tcp = peers::freeTcpPort();
    TcpPeer peer(tcp);
    peer.replies = {QByteArray("AAAAAAAA") + QByteArray(surplus, 'x'), QByteArray("BBBBBBBB")};
    QVERIFY(peer.startListening());
    NetPort port(QStringLiteral("127.0.0.1"), tcp);
    uchar buf[16] = {'?'};
    // A NetPort write waits for the answer to begin and returns the count sent only then; the
    // bytes themselves are fetched by read().
    QCOMPARE(port.write(buf, 1, 1000), 1);
    QCOMPARE(port.read(buf, 8, 1000), 8);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buf), 8), QByteArray("AAAAAAAA"));
    QThread::msleep(50); // the whole surplus is in
    // Has to discard all the surplus first, or the next read would return eight 'x' bytes. In the
    // larger row 1500 bytes are left over, so emptying the socket takes more than one receive.
    QCOMPARE(port.write(buf, 1, 1000), 1);
    QCOMPARE(port.read(buf, 8, 1000), 8);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buf), 8), QByteArray("BBBBBBBB"));
    // No answer: the write counts as 0, a read gives nothing.
    QCOMPARE(port.write(buf, 1, 100), 0);
    QCOMPARE(port.read(buf, 8, 100), 0);
}

// The replies are 12 bytes long and each read must return exactly readLength, so that value has to
// divide 12. In the last row the second read covers bytes 4 to 7 and so spans the gap between the
// two pieces at byte 6.
void tst_Ports::netReplyInPieces_data()
{
    QTest::addColumn<int>("piece");
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<int>("readLength"); // of each read after the write
    QTest::newRow("halves, one read") << 6 << 30 << 12;
    QTest::newRow("byte by byte, one read") << 1 << 5 << 12;
    QTest::newRow("halves, head and rest") << 6 << 30 << 4;
}

void tst_Ports::netReplyInPieces()
{
    // The write returns on the first piece; the reads gather the rest.
    QFETCH(int, piece);
    QFETCH(int, pauseMs);
    QFETCH(int, readLength);
    const int tcp = peers::freeTcpPort();
    TcpPeer peer(tcp);
    peer.piece = piece;
    peer.piecePauseMs = pauseMs;
    peer.replies = {QByteArray("0123456789ab"), QByteArray("cdefghijklmn")};
    QVERIFY(peer.startListening());
    NetPort port(QStringLiteral("127.0.0.1"), tcp);
    // The second reply shows that the first was consumed whole: a byte left behind or lost would
    // shift it.
    for (const QByteArray &expected : {QByteArray("0123456789ab"), QByteArray("cdefghijklmn")}) {
        uchar buf[16] = {'?'};
        QCOMPARE(port.write(buf, 1, 1000), 1);
        QByteArray got;
        while (got.size() < expected.size()) {
            const int n = port.read(buf, readLength, 1000);
            QCOMPARE(n, readLength);
            got += QByteArray(reinterpret_cast<char *>(buf), n);
        }
        QCOMPARE(got, expected);
    }
}

void tst_Ports::netDownAtStartThenUp()
{
    const int tcp = peers::freeTcpPort();
    NetPort port(QStringLiteral("127.0.0.1"), tcp);
    uchar buf[8] = {'?'};
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(port.write(buf, 1, 100), 0);
        QCOMPARE(port.read(buf, 1, 100), 0);
    }
    // Waiting out all ten calls of 100 ms would take the full second.
    QVERIFY(clock.elapsed() < 1000); // a refused or throttled connect costs no time-out
    TcpPeer peer(tcp);
    peer.replies = {QByteArray("up")};
    peer.start();
    clock.restart();
    int got = 0;
    // The failed attempts above may have lengthened the back-off, so the loop allows its maximum
    // plus a margin. Writes made during the back-off return 0 at once, hence the short sleep.
    while (got == 0 && clock.elapsed() < NetPort::kMaxRetryMs + 2000) {
        if (port.write(buf, 1, 200) == 1)
            got = port.read(buf, 2, 500);
        else
            QThread::msleep(20);
    }
    QCOMPARE(got, 2);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buf), 2), QByteArray("up"));
}

void tst_Ports::netDroppedConnectionIsMadeAgain()
{
    const int tcp = peers::freeTcpPort();
    TcpPeer peer(tcp);
    peer.replies = {QByteArray("one"), QByteArray(), QByteArray("two")};
    QVERIFY(peer.startListening());
    NetPort port(QStringLiteral("127.0.0.1"), tcp);
    uchar buf[8] = {'?'};
    QCOMPARE(port.write(buf, 1, 1000), 1);
    QCOMPARE(port.read(buf, 3, 1000), 3);
    // Without this the dropped link could count as one that never brought a whole reply, and the
    // port would back off instead of reconnecting in the next write.
    port.replied(); // the protocol took it for its reply: the link was good
    QCOMPARE(port.write(buf, 1, 300), 0); // the peer hangs up instead of answering
    QCOMPARE(port.read(buf, 3, 100), 0);
    QCOMPARE(port.write(buf, 1, 1000), 1);
    QCOMPARE(port.read(buf, 3, 1000), 3);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buf), 3), QByteArray("two"));
    // The first connection and the one made after the hang-up; the failed write and read in
    // between opened no other.
    QCOMPARE(peer.accepted, 2);
}

void tst_Ports::netReconnectBacksOff()
{
    const int tcp = peers::freeTcpPort();
    NetPort port(QStringLiteral("127.0.0.1"), tcp);
    uchar buf[4] = {'?'};
    QElapsedTimer sinceFailure;
    QCOMPARE(port.write(buf, 1, 100), 0); // refused
    sinceFailure.start();
    TcpPeer peer(tcp);
    peer.replies = {QByteArray("ok")};
    QVERIFY(peer.startListening());
    // Up now, but the next attempt waits for the back-off to pass.
    QCOMPARE(port.write(buf, 1, 100), 0);
    QVERIFY(sinceFailure.elapsed() < NetPort::kFirstRetryMs);
    // Shows that the write returned 0 without trying to connect, since the peer was already
    // listening.
    QCOMPARE(int(peer.accepted), 0);
    while (port.write(buf, 1, 500) == 0 && sinceFailure.elapsed() < 3000)
        QThread::msleep(10);
    QVERIFY(sinceFailure.elapsed() >= NetPort::kFirstRetryMs);
    QCOMPARE(port.read(buf, 2, 500), 2);
    // The writes repeated during the back-off never reached the peer; only the one after it
    // connected.
    QCOMPARE(int(peer.accepted), 1);
}

void tst_Ports::linesReleasedWhereTheyLived()
{
    // Lines made on a port thread go with that thread; destroying the ports
    // afterwards on this thread must not touch them from here.
    const int tcp = peers::freeTcpPort();
    TcpPeer peer(tcp);
    peer.replies = {QByteArray("x")};
    QVERIFY(peer.startListening());
    auto *com = new ComPort;
    auto *net = new NetPort(QStringLiteral("127.0.0.1"), tcp);
    // Called on this thread, but it opens no line yet. The first exchange does that, and it
    // happens in the worker, so the line belongs to the worker thread.
    QVERIFY(com->open(QStringLiteral("COM30"), {"19200", "8", "N", "1"}));
    std::unique_ptr<QThread> worker(QThread::create([com, net] {
        uchar b[4] = {'?'};
        com->write(b, 1, 10);
        com->read(b, 1, 10);
        net->write(b, 1, 1000);
        net->read(b, 1, 1000);
    }));
    // The handler is in place before the worker starts and stays until both ports are deleted, so
    // it catches Qt's warnings about objects used or destroyed from the wrong thread at either
    // moment.
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarnings);
    worker->start();
    // The thread must have ended before the ports are deleted, since its end is what releases the
    // lines.
    QVERIFY(worker->wait(5000));
    delete com;
    delete net;
    qInstallMessageHandler(previous);
    QCOMPARE(g_warnings, QStringList());
}

QTEST_MAIN(tst_Ports)
#include "tst_ports.moc"
