// Drivers against peers that go away and come back: a TCP slave that resets
// its connection or stops answering without closing it, and a serial line
// whose device vanishes.

#include "modbuspeers.h"
#include "modbustesttag.h"

#include "Vantor/drivers/comport.h"
#include "Vantor/drivers/modbusrtu.h"
#include "Vantor/drivers/netport.h"
#include "Vantor/drivers/tcpipmodbus.h"

#include <QtTest/QtTest>

namespace {

QStringList g_warnings;
void recordWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(text);
}

quint16 word(TestTag &tag)
{
    const QByteArray b = tag.readBytes(2);
    return quint16(uchar(b[0]) | uchar(b[1]) << 8);
}

} // namespace

class tst_PortRecovery : public QObject
{
    Q_OBJECT
private slots:
    void tcpSlaveFault_data();
    void tcpSlaveFault();
    void tcpLinksDroppedBeforeReply();
    void serialDeviceVanishes();
};

void tst_PortRecovery::tcpSlaveFault_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("awayMs");
    QTest::addColumn<int>("backWithinMs"); // after the first failed read
    // Back within the slave's absence plus one step of the back-off.
    QTest::newRow("reset and away") << QStringLiteral("--reset") << 600 << 600 + NetPort::kMaxRetryMs / 2 + 1000;
    // Silent past two reply time-outs, then it answers every held request.
    QTest::newRow("silent, then late answers") << QStringLiteral("--mute") << 2500 << 2500 + 1000;
}

void tst_PortRecovery::tcpSlaveFault()
{
    QFETCH(QString, fault);
    QFETCH(int, awayMs);
    QFETCH(int, backWithinMs);
    const int tcp = peers::freeTcpPort();
    peers::Process slave;
    QVERIFY(slave.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(GV_TEST_DATA_DIR "/tcp_fault_slave.py"), QString::number(tcp), fault,
                         QStringLiteral("--after"), QStringLiteral("3"), QStringLiteral("--away"),
                         QString::number(awayMs)},
                        "ready"));
    NetPort port(QStringLiteral("127.0.0.1"), tcp);
    TCPIPModbus protocol;
    protocol.setPort(&port);
    TestTag tag(QStringLiteral("AI"), TAG_DT_WORD16, 5);

    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarnings);
    int before = 0;
    QList<quint16> wrong;
    QElapsedTimer clock;
    QElapsedTimer sinceFault;
    clock.start();
    bool back = false;
    while (!back && clock.elapsed() < 10000) {
        if (protocol.readData(&tag.tag) == 1) {
            const quint16 value = word(tag);
            if (value == 0x0105)
                ++before;
            else if (value == 0x0205)
                back = true;
            else
                wrong.append(value);
        } else if (!sinceFault.isValid()) {
            sinceFault.start();
        }
        QThread::msleep(10);
    }
    qInstallMessageHandler(previous);
    QCOMPARE(before, 3);
    QCOMPARE(wrong, QList<quint16>());
    QVERIFY(back);
    QVERIFY2(sinceFault.elapsed() < backWithinMs,
             qPrintable(QString::number(sinceFault.elapsed())));
    QCOMPARE(g_warnings, QStringList());
}

// A slave that takes every link and resets it halfway through its answer:
// each link that brings no whole reply makes the port wait longer before the
// next, as a refused connection does, and the first whole reply ends that.
void tst_PortRecovery::tcpLinksDroppedBeforeReply()
{
    const int tcp = peers::freeTcpPort();
    QProcess slave;
    slave.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(GV_TEST_DATA_DIR "/tcp_fault_slave.py"),
                                                     QString::number(tcp), QStringLiteral("--drop"),
                                                     QStringLiteral("4")});
    QVERIFY(slave.waitForStarted());
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += slave.readAllStandardOutput()).contains("ready"), 10000);
    NetPort port(QStringLiteral("127.0.0.1"), tcp);
    TCPIPModbus protocol;
    protocol.setPort(&port);
    TestTag tag(QStringLiteral("AI"), TAG_DT_WORD16, 5);

    QElapsedTimer clock;
    clock.start();
    int reads = 0;
    bool good = false;
    while (!good && clock.elapsed() < 60000) {
        ++reads;
        good = protocol.readData(&tag.tag) == 1;
        if (!good)
            QThread::msleep(10);
    }
    const qint64 elapsed = clock.elapsed();
    QVERIFY(good);
    QCOMPARE(word(tag), quint16(0x0205));
    slave.waitForReadyRead(100);
    said += slave.readAllStandardOutput();
    // Four dropped links and the good one; the reads between them made none.
    QCOMPARE(said.count("link "), 5);
    QVERIFY2(reads > 5, qPrintable(QString::number(reads)));
    // Waited at least 250 + 500 + 1000 + 2000 ms before the fifth link.
    const int backOff = NetPort::kFirstRetryMs * (1 + 2 + 4 + 8);
    QVERIFY2(elapsed >= backOff, qPrintable(QString::number(elapsed)));
    // Now the link is good: reads go on over it.
    QCOMPARE(protocol.readData(&tag.tag), 1);
    slave.kill();
    slave.waitForFinished();
}

void tst_PortRecovery::serialDeviceVanishes()
{
    peers::SerialPair pair;
    QVERIFY(pair.start());
    const QStringList slaveArgs{peers::slaveScript(), QStringLiteral("--serial"), pair.far(),
                                QStringLiteral("--ir"), QStringLiteral("0:H:4660")};
    peers::Process slave;
    QVERIFY(slave.start(QStringLiteral("/usr/bin/python3"), slaveArgs, "ready"));
    SerialPortReMappingTestAccess::map(QStringLiteral("COM41"), pair.near());
    ComPort port;
    QVERIFY(port.open(QStringLiteral("COM41"), {"19200", "8", "N", "1"}));
    ModbusRTU protocol;
    protocol.setPort(&port);
    TestTag tag(QStringLiteral("AI"), TAG_DT_WORD16, 0);
    QCOMPARE(protocol.readData(&tag.tag), 1);
    QCOMPARE(word(tag), quint16(4660));

    slave.stop();
    pair.stop();
    for (int i = 0; i < 3; ++i)
        QVERIFY(protocol.readData(&tag.tag) != 1);

    QVERIFY(pair.start());
    QVERIFY(slave.start(QStringLiteral("/usr/bin/python3"), slaveArgs, "ready"));
    QElapsedTimer clock;
    clock.start();
    bool back = false;
    while (!back && clock.elapsed() < 3000)
        back = protocol.readData(&tag.tag) == 1;
    QVERIFY(back);
    QCOMPARE(word(tag), quint16(4660));
}

QTEST_MAIN(tst_PortRecovery)
#include "tst_portrecovery.moc"
