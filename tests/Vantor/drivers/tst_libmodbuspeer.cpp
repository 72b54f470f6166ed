// The TCP and RTU transports against a libmodbus slave, which checks frames
// more strictly than pymodbus (byte counts against quantities, lengths).

#include "modbuspeers.h"
#include "modbustesttag.h"

#include "Vantor/drivers/comport.h"
#include "Vantor/drivers/modbusrtu.h"
#include "Vantor/drivers/netport.h"
#include "Vantor/drivers/tcpipmodbus.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

// Start values handed to both slaves. Registers 2 and 3, low word first, make 0xfffeee90, which is
// -70000; registers 6 and 7 make 0xc0200000, the float -2.5. The bits from 8 on fill a word from
// its lowest bit: 10101100 gives 0x35 and 00000001 gives 0x80, hence the bytes 3580 in
// reads_data().
const QStringList kPresets = {"ir:0:1234", "ir:2:ee90", "ir:3:fffe", "ir:6:0000", "ir:7:c020", "di:8:1010110000000001"};

} // namespace

class tst_LibmodbusPeer : public QObject
{
    Q_OBJECT
    peers::Process m_tcpSlave;
    peers::Process m_rtuSlave;
    peers::SerialPair m_pair;
    int m_tcpPort = 0;
    // The ports are owned here, while the protocols get bare pointers through setPort(). Members
    // are destroyed in reverse order of declaration, so the protocols below go before the ports
    // they point to.
    std::unique_ptr<NetPort> m_net;
    std::unique_ptr<ComPort> m_com;
    TCPIPModbus m_tcp;
    ModbusRTU m_rtu;

    // Picks the driver by the start of the row's name: "tcp" takes m_tcp, anything else m_rtu.
    // Without rows there is no tag and the result is m_rtu, so writesSeenByMbpoll() names m_tcp
    // itself.
    Modbus &protocol()
    {
        return QByteArray(QTest::currentDataTag()).startsWith("tcp") ? static_cast<Modbus &>(m_tcp) : m_rtu;
    }
    template <typename Rows>
    void bothTransports(Rows rows)
    {
        for (const char *t : {"tcp", "rtu"})
            rows(QByteArray(t));
    }

private slots:
    void initTestCase();
    void reads_data();
    void reads();
    void writes_data();
    void writes();
    void writesSeenByMbpoll();
    void exceptionThenGoodRead_data();
    void exceptionThenGoodRead();
};

// The order matters: the port number and the serial pair must exist before the slaves that are
// given them, and COM29 must be mapped to the pair's near end before ComPort opens that name.
void tst_LibmodbusPeer::initTestCase()
{
    m_tcpPort = peers::freeTcpPort();
    QVERIFY(m_tcpSlave.start(QStringLiteral(GV_LIBMODBUS_SLAVE), QStringList{"tcp", QString::number(m_tcpPort)} + kPresets, "ready"));
    m_net.reset(new NetPort(QStringLiteral("127.0.0.1"), m_tcpPort));
    m_tcp.setPort(m_net.get());
    QVERIFY(m_pair.start());
    QVERIFY(m_rtuSlave.start(QStringLiteral(GV_LIBMODBUS_SLAVE), QStringList{"rtu", m_pair.far()} + kPresets, "ready"));
    SerialPortReMappingTestAccess::map(QStringLiteral("COM29"), m_pair.near());
    m_com.reset(new ComPort);
    QVERIFY(m_com->open(QStringLiteral("COM29"), {"19200", "8", "N", "1"}));
    m_rtu.setPort(m_com.get());
}

void tst_LibmodbusPeer::reads_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("expected");
    bothTransports([](const QByteArray &t) {
        // Returns a pointer because a deduced return type would copy the QTestData, which cannot
        // be copied. The joined name may be a temporary, since newRow() keeps its own copy.
        auto row = [&t](const char *name) { return &QTest::newRow((t + "/" + name).constData()); };
        *row("AI Word16") << "AI" << int(TAG_DT_WORD16) << 0 << QByteArray::fromHex("3412");
        *row("AI Long32") << "AI" << int(TAG_DT_LONG32) << 2 << QByteArray::fromHex("90eefeff");
        *row("AI Float") << "AI" << int(TAG_DT_FLOAT) << 6 << QByteArray::fromHex("000020c0");
        *row("AI Byte8 asks one register") << "AI" << int(TAG_DT_BYTE8) << 0 << QByteArray::fromHex("34");
        *row("DI Word16") << "DI" << int(TAG_DT_WORD16) << 8 << QByteArray::fromHex("3580");
        *row("DI Bit1") << "DI" << int(TAG_DT_BIT1) << 8 << QByteArray::fromHex("01");
    });
}

void tst_LibmodbusPeer::reads()
{
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, address);
    QFETCH(QByteArray, expected);
    TestTag t(area, type, address);
    QCOMPARE(protocol().readData(&t.tag), 1);
    QCOMPARE(t.readBytes(expected.size()).toHex(), expected.toHex());
}

void tst_LibmodbusPeer::writes_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("readBack");
    // The ranges written do not overlap: the double takes registers 104 to 107 and the string 110
    // to 112, the word of bits 110 to 125 and the long 140 to 171. A new row needs a free range
    // too.
    bothTransports([](const QByteArray &t) {
        auto row = [&t](const char *name) { return &QTest::newRow((t + "/" + name).constData()); };
        *row("AO Word16") << "AO" << int(TAG_DT_WORD16) << 100 << QVariant(0xbeef) << QByteArray::fromHex("efbe");
        *row("AO Byte8") << "AO" << int(TAG_DT_BYTE8) << 101 << QVariant(0x7f) << QByteArray::fromHex("7f");
        *row("AO Float") << "AO" << int(TAG_DT_FLOAT) << 102 << QVariant(1.5) << QByteArray::fromHex("0000c03f");
        *row("AO Double") << "AO" << int(TAG_DT_DOUBLE) << 104 << QVariant(-0.125) << QByteArray::fromHex("000000000000c0bf");
        *row("AO String") << "AO" << int(TAG_DT_STRING) << 110 << QVariant(QByteArray("ABCDEF")) << QByteArray("ABCDEF");
        *row("DO Bit1") << "DO" << int(TAG_DT_BIT1) << 100 << QVariant(1) << QByteArray::fromHex("01");
        *row("DO Word16") << "DO" << int(TAG_DT_WORD16) << 110 << QVariant(0xa5c3) << QByteArray::fromHex("c3a5");
        *row("DO Byte8") << "DO" << int(TAG_DT_BYTE8) << 130 << QVariant(0x81) << QByteArray::fromHex("81");
        *row("DO Long32") << "DO" << int(TAG_DT_LONG32) << 140 << QVariant(-70000) << QByteArray::fromHex("90eefeff");
    });
}

void tst_LibmodbusPeer::writes()
{
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, address);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, readBack);
    TestTag t(area, type, address, readBack.size());
    t.live.SetData(value, false);
    QCOMPARE(protocol().writeData(&t.tag), 1);
    QCOMPARE(protocol().readData(&t.tag), 1);
    QCOMPARE(t.readBytes(readBack.size()).toHex(), readBack.toHex());
}

// An error made alike in writing and reading, such as swapped words, would cancel out in writes().
// A second program decoding the same registers shows it.
void tst_LibmodbusPeer::writesSeenByMbpoll()
{
    // mbpoll reads the TCP slave's registers after the driver wrote them.
    TestTag f(QStringLiteral("AO"), TAG_DT_FLOAT, 200);
    f.live.SetData(QVariant(-7.25), false);
    QCOMPARE(m_tcp.writeData(&f.tag), 1);
    QCOMPARE(peers::mbpollRead(m_tcpPort, QStringLiteral("4:float"), 200), QStringList{"-7.25"});
    TestTag l(QStringLiteral("AO"), TAG_DT_LONG32, 202);
    l.live.SetData(QVariant(-123456), false);
    QCOMPARE(m_tcp.writeData(&l.tag), 1);
    QCOMPARE(peers::mbpollRead(m_tcpPort, QStringLiteral("4:int"), 202), QStringList{"-123456"});
    TestTag c(QStringLiteral("DO"), TAG_DT_BYTE8, 210);
    c.live.SetData(QVariant(0x06), false);
    QCOMPARE(m_tcp.writeData(&c.tag), 1);
    // 0x06 is 00000110 and its lowest bit goes to the lowest address, so bits 211 and 212 are set.
    // The extra parentheses keep the macro from splitting its argument at the commas in the
    // braces.
    QCOMPARE(peers::mbpollRead(m_tcpPort, QStringLiteral("0"), 210, 8), (QStringList{"0", "1", "1", "0", "0", "0", "0", "0"}));
}

void tst_LibmodbusPeer::exceptionThenGoodRead_data()
{
    // QtTest wants a column before it takes rows, so this one exists without being fetched; the
    // row name alone selects the transport.
    QTest::addColumn<int>("unused");
    QTest::newRow("tcp/") << 0;
    QTest::newRow("rtu/") << 0;
}

void tst_LibmodbusPeer::exceptionThenGoodRead()
{
    // A double covers four registers, here 9998 to 10001, and the driver must return 0 for it. The
    // next read on the same transport must still give register 0's 0x1234, so nothing of the
    // failed exchange may be taken for its reply.
    TestTag bad(QStringLiteral("AI"), TAG_DT_DOUBLE, 9998);
    QCOMPARE(protocol().readData(&bad.tag), 0);
    TestTag good(QStringLiteral("AI"), TAG_DT_WORD16, 0);
    QCOMPARE(protocol().readData(&good.tag), 1);
    QCOMPARE(good.readBytes(2).toHex(), QByteArray("3412"));
}

QTEST_MAIN(tst_LibmodbusPeer)
#include "tst_libmodbuspeer.moc"
