// The three Modbus transports against pymodbus slaves: TCP on a loopback
// port, RTU and ASCII over socat pseudo-terminal pairs. Each serial slave
// also serves its register map on a TCP port, where mbpoll presets and
// inspects values while the driver runs.

#include "modbuspeers.h"
#include "modbustesttag.h"

#include "Vantor/drivers/comport.h"
#include "Vantor/drivers/modbusascii.h"
#include "Vantor/drivers/modbusrtu.h"
#include "Vantor/drivers/netport.h"
#include "Vantor/drivers/tcpipmodbus.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

// Coil or input states, first bit first, of bytes taken least significant
// bit first.
QStringList coilBits(const QByteArray &hex)
{
    // Takes hex text and unpacks each byte from bit 0 upwards, the order in which Modbus packs
    // coils. "c0" is 11000000 in binary, so it gives six "0" entries followed by two "1" entries.
    // Bytes stay in the order written, so a value given least significant byte first puts its bit
    // 0 on the first coil.
    QStringList bits;
    for (char byte : QByteArray::fromHex(hex)) {
        for (int i = 0; i < 8; ++i)
            bits.append((uchar(byte) >> i) & 1 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return bits;
}

// Values every slave starts with in its input registers and discrete inputs.
const QStringList kPresets = {
    "--ir", "0:H:4660", "--ir", "1:h:-2", "--ir", "2:i:-70000", "--ir", "4:I:3000000000",
    "--ir", "6:f:-2.5", "--ir", "8:d:1234.5", "--ir", "12:q:-5000000000", "--ir", "16:Q:9000000000",
    "--ir", "20:H:200", "--ir", "21:H:1", "--ir", "22:s:ABCDEFGH", "--ir", "26:H:0x4142",
    "--ir", "27:x:1234567890123456", "--di", "0:1", "--di", "8:1010110000000001",
    "--di", "32:01011010", "--di", "40:" + coilBits("000020c0").join(QString()),
    "--di", "80:" + coilBits("00000000004a9340").join(QString()),
};

} // namespace

// Runs the same rows over three long-lived transports. initTestCase() fills the map once, and the
// text before the slash in a row's name picks the entry a test works on. Slaves keep their
// registers between tests, so a test that pauses or stops a slave has to bring it back before it
// ends.
class tst_ModbusDrivers : public QObject
{
    Q_OBJECT

    struct Transport
    {
        // Members are destroyed in reverse order, and that order matters here. The protocol holds
        // a plain pointer to the port, so it has to go first; the port then closes before the
        // terminal pair it may be using, and the slave process goes last.
        peers::Process slave;
        peers::SerialPair pair;
        std::unique_ptr<IPort> port;
        std::unique_ptr<Modbus> protocol;
        int inspectPort = 0; // where mbpoll reaches the same registers
        // Kept after the first start so that restartedSlave() can launch the slave again with the
        // same port numbers and terminal.
        QStringList slaveArgs;
    };
    // Entries are created in place with operator[] and are not moved afterwards, so references to
    // a Transport and the port pointer inside its protocol stay valid until clear().
    std::map<QString, Transport> m_transports;

    // For the row "rtu/AI Word16" this cuts out "rtu". at() throws when the key is missing, so the
    // function is only usable from tests that have data rows named after a transport; a test
    // without rows has to name its entry itself.
    Transport &transport() { return m_transports.at(QString::fromLatin1(QTest::currentDataTag()).section('/', 0, 0)); }
    Modbus &protocol() { return *transport().protocol; }
    void addTransportColumn() {}
    // Calls the given function once for each transport name. The function has to put that name and
    // a slash at the start of every row it adds, because transport() finds its entry from there.
    template <typename Rows>
    void crossRows(Rows rows)
    {
        for (const char *t : {"tcp", "rtu", "ascii"})
            rows(QByteArray(t));
    }
    bool startSlave(Transport &t)
    {
        // Success takes two steps: the process reports "ready", and then its TCP port accepts
        // connections. The second wait applies to serial slaves too, since mbpoll reaches their
        // registers through that port.
        if (!t.slave.start(QStringLiteral("/usr/bin/python3"), t.slaveArgs, "ready"))
            return false;
        return peers::waitForTcp(t.inspectPort);
    }
    // A read that the slave answers, retried while a restarted slave comes up.
    bool readsAgain(IOTag &tag, int withinMs)
    {
        // The limit decides whether another attempt may begin, not when the function returns. An
        // attempt begun just before the limit still runs its full length, so the total can exceed
        // withinMs by one failed read and one pause.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < withinMs) {
            if (protocol().readData(&tag) == 1)
                return true;
            QThread::msleep(20);
        }
        return false;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();

    void readEveryType_data();
    void readEveryType();
    void readPresetByMbpoll_data();
    void readPresetByMbpoll();
    void writeEveryType_data();
    void writeEveryType();
    void blockRead_data();
    void blockRead();
    void exceptionReply_data();
    void exceptionReply();
    void silentSlaveThenRecovery_data();
    void silentSlaveThenRecovery();
    void restartedSlave_data();
    void restartedSlave();
    void tcpTransactionIdsCountUp();
    void tcpSlaveDownAtStart();
};

// Builds port and protocol for all transports first and starts the slaves in the last loop. A
// failed check here makes Qt Test skip the test functions, so they can rely on all three entries
// being present.
void tst_ModbusDrivers::initTestCase()
{
    {
        Transport &t = m_transports["tcp"];
        // On TCP the driver and mbpoll share this one port; the serial slaves below use theirs for
        // mbpoll alone.
        t.inspectPort = peers::freeTcpPort();
        t.slaveArgs = QStringList{peers::slaveScript(), "--tcp", QString::number(t.inspectPort)} + kPresets;
        auto *port = new NetPort(QStringLiteral("LocalHost"), 502);
        // No slave is running yet at this point, so open() has to succeed without a peer. The
        // address and port number passed here are the ones the slave is later started on, unlike
        // those given to the constructor.
        QVERIFY(port->open(QStringLiteral("Net"), {QStringLiteral("127.0.0.1"), QString::number(t.inspectPort)}));
        t.port.reset(port);
        t.protocol.reset(new TCPIPModbus);
    }
    const char *framers[] = {"rtu", "ascii"};
    for (int i = 0; i < 2; ++i) {
        Transport &t = m_transports[framers[i]];
        // The pair has to be running before its two ends are used: far() goes into the slave's
        // arguments, and near() becomes the driver's side.
        QVERIFY(t.pair.start());
        t.inspectPort = peers::freeTcpPort();
        t.slaveArgs = QStringList{peers::slaveScript(), "--serial", t.pair.far(), "--framer", framers[i],
                                  "--tcp", QString::number(t.inspectPort)} + kPresets;
        // Gives COM31 for RTU and COM32 for ASCII. The mapping to the pseudo-terminal has to be in
        // place before open(), which is handed only the COM name.
        const QString name = QStringLiteral("COM%1").arg(31 + i);
        SerialPortReMappingTestAccess::map(name, t.pair.near());
        t.port.reset(new ComPort);
        QVERIFY(t.port->open(name, {"19200", "8", "N", "1"}));
        if (i == 0)
            t.protocol.reset(new ModbusRTU);
        else
            t.protocol.reset(new ModbusASCII);
    }
    for (auto &entry : m_transports) {
        // The protocol does not own the port; the Transport does. Both are connected before the
        // slave starts, so a test can read as soon as startSlave() returns.
        entry.second.protocol->setPort(entry.second.port.get());
        QVERIFY2(startSlave(entry.second), qPrintable(entry.first));
    }
}

void tst_ModbusDrivers::cleanupTestCase()
{
    m_transports.clear();
}

void tst_ModbusDrivers::readEveryType_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("length");
    // Example: input register 0 is preset to 4660, which is 0x1234, so the buffer holds 34 12. For
    // 32 bits, -70000 is 0xFFFEEE90; the slave keeps 0xEE90 in register 2 and 0xFFFE in register
    // 3, and the buffer reads 90 ee fe ff.
    QTest::addColumn<QByteArray>("expected"); // the read buffer, least significant byte first
    // The inputs from 8 on are preset to 1010110000000001. Bits 0, 2, 4, 5 and 15 are set, which
    // makes 0x8035 and the buffer 35 80. Strings and BCD are the exception to least significant
    // byte first: their register bytes stay in the order sent.
    crossRows([](const QByteArray &t) {
        // The lambda returns a pointer because a deduced return type would drop the reference, and
        // QTestData cannot be copied. newRow() keeps its own copy of the name, so the temporary
        // byte array may die at once.
        auto row = [&t](const char *name) { return &QTest::newRow((t + "/" + name).constData()); };
        *row("AI Word16") << "AI" << int(TAG_DT_WORD16) << 0 << 2 << QByteArray::fromHex("3412");
        *row("AI Short16") << "AI" << int(TAG_DT_SHORT16) << 1 << 2 << QByteArray::fromHex("feff");
        *row("AI Long32, low word first") << "AI" << int(TAG_DT_LONG32) << 2 << 4 << QByteArray::fromHex("90eefeff");
        *row("AI Dword32") << "AI" << int(TAG_DT_DWORD32) << 4 << 4 << QByteArray::fromHex("005ed0b2");
        *row("AI Float") << "AI" << int(TAG_DT_FLOAT) << 6 << 4 << QByteArray::fromHex("000020c0");
        *row("AI Double") << "AI" << int(TAG_DT_DOUBLE) << 8 << 8 << QByteArray::fromHex("00000000004a9340");
        *row("AI LongLong64") << "AI" << int(TAG_DT_LONGLONG64) << 12 << 8 << QByteArray::fromHex("000efad5feffffff");
        *row("AI DwordDword64") << "AI" << int(TAG_DT_DWORDDWORD64) << 16 << 8 << QByteArray::fromHex("001a711802000000");
        *row("AI Byte8 is the register's low byte") << "AI" << int(TAG_DT_BYTE8) << 20 << 1 << QByteArray::fromHex("c8");
        *row("AI Char8") << "AI" << int(TAG_DT_CHAR8) << 20 << 1 << QByteArray::fromHex("c8");
        *row("AI Bit1") << "AI" << int(TAG_DT_BIT1) << 21 << 1 << QByteArray::fromHex("01");
        *row("AI String keeps text order") << "AI" << int(TAG_DT_STRING) << 22 << 8 << QByteArray("ABCDEFGH");
        *row("AI ASCII2") << "AI" << int(TAG_DT_ASCII2) << 26 << 2 << QByteArray::fromHex("4241");
        *row("AI BCD keeps its bytes") << "AI" << int(TAG_DT_BCD) << 27 << 8 << QByteArray::fromHex("1234567890123456");
        *row("DI Bit1") << "DI" << int(TAG_DT_BIT1) << 0 << 1 << QByteArray::fromHex("01");
        *row("DI Word16, first input is bit 0") << "DI" << int(TAG_DT_WORD16) << 8 << 2 << QByteArray::fromHex("3580");
        *row("DI Byte8") << "DI" << int(TAG_DT_BYTE8) << 32 << 1 << QByteArray::fromHex("5a");
        *row("DI Float") << "DI" << int(TAG_DT_FLOAT) << 40 << 4 << QByteArray::fromHex("000020c0");
        *row("DI Double") << "DI" << int(TAG_DT_DOUBLE) << 80 << 8 << QByteArray::fromHex("00000000004a9340");
    });
}

void tst_ModbusDrivers::readEveryType()
{
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, address);
    QFETCH(int, length);
    QFETCH(QByteArray, expected);
    TestTag t(area, type, address, length);
    // 1 is the result of a successful read; the other tests meet 0 for a reply that was refused
    // and -2 for one that did not come in time.
    QCOMPARE(protocol().readData(&t.tag), 1);
    // Compared as hex text so that a mismatch prints readable bytes.
    QCOMPARE(t.readBytes(expected.size()).toHex(), expected.toHex());
}

void tst_ModbusDrivers::readPresetByMbpoll_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("mbpollType");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QByteArray>("expected");
    // Coils and holding registers have no presets in the slave's arguments, so mbpoll writes them
    // during the test. For "DO Word16" the first eight coils are 1,1,0,0,0,0,1,1; read with the
    // first as bit 0 they make 0xc3, and the next eight make 0xa5.
    crossRows([](const QByteArray &t) {
        auto row = [&t](const char *name) { return &QTest::newRow((t + "/" + name).constData()); };
        *row("AO Word16") << "AO" << int(TAG_DT_WORD16) << 100 << "4" << QStringList{"48879"} << QByteArray::fromHex("efbe");
        *row("AO Long32") << "AO" << int(TAG_DT_LONG32) << 102 << "4:int" << QStringList{"-70000"} << QByteArray::fromHex("90eefeff");
        *row("AO Float") << "AO" << int(TAG_DT_FLOAT) << 104 << "4:float" << QStringList{"3.25"} << QByteArray::fromHex("00005040");
        *row("DO Bit1") << "DO" << int(TAG_DT_BIT1) << 100 << "0" << QStringList{"1"} << QByteArray::fromHex("01");
        *row("DO Word16") << "DO" << int(TAG_DT_WORD16) << 110 << "0"
                          << QStringList{"1", "1", "0", "0", "0", "0", "1", "1", "1", "0", "1", "0", "0", "1", "0", "1"}
                          << QByteArray::fromHex("c3a5");
    });
}

void tst_ModbusDrivers::readPresetByMbpoll()
{
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, address);
    QFETCH(QString, mbpollType);
    QFETCH(QStringList, values);
    QFETCH(QByteArray, expected);
    // The value enters through the slave's TCP port even when the driver is on a serial line. The
    // driver's own write path is not involved, so a failure points to reading.
    QVERIFY(peers::mbpollWrite(transport().inspectPort, mbpollType, address, values));
    TestTag t(area, type, address);
    QCOMPARE(protocol().readData(&t.tag), 1);
    QCOMPARE(t.readBytes(expected.size()).toHex(), expected.toHex());
}

void tst_ModbusDrivers::writeEveryType_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mbpollType");
    QTest::addColumn<QStringList>("seen");       // what mbpoll reads back
    QTest::addColumn<QByteArray>("readBack");    // what the driver reads back
    // The coils of 0xa5c3, bit 0 first: the low byte c3 fills the first eight entries and a5 the
    // other eight.
    const QStringList wordBits{"1", "1", "0", "0", "0", "0", "1", "1", "1", "0", "1", "0", "0", "1", "0", "1"};
    // Worked example for "DO Float": 1.5 is 0x3FC00000, stored as 00 00 c0 3f. Sent bit 0 first,
    // that is sixteen zeros, then six zeros and two ones from c0, then six ones and two zeros from
    // 3f, hence 22 zeros, 8 ones and 2 zeros. "AO Double" shows the register side: -0.125 is
    // 0xBFC0000000000000, and only the last of its four registers is not zero.
    crossRows([&wordBits](const QByteArray &t) {
        auto row = [&t](const char *name) { return &QTest::newRow((t + "/" + name).constData()); };
        *row("AO Word16") << "AO" << int(TAG_DT_WORD16) << 200 << QVariant(48879) << "4" << QStringList{"48879"} << QByteArray::fromHex("efbe");
        *row("AO Short16") << "AO" << int(TAG_DT_SHORT16) << 201 << QVariant(-1234) << "4:hex" << QStringList{"0xFB2E"} << QByteArray::fromHex("2efb");
        *row("AO Long32") << "AO" << int(TAG_DT_LONG32) << 202 << QVariant(-70000) << "4:int" << QStringList{"-70000"} << QByteArray::fromHex("90eefeff");
        *row("AO Dword32") << "AO" << int(TAG_DT_DWORD32) << 204 << QVariant(3000000000u) << "4:hex" << QStringList{"0x5E00", "0xB2D0"} << QByteArray::fromHex("005ed0b2");
        *row("AO Float") << "AO" << int(TAG_DT_FLOAT) << 206 << QVariant(1.5) << "4:float" << QStringList{"1.5"} << QByteArray::fromHex("0000c03f");
        *row("AO Double") << "AO" << int(TAG_DT_DOUBLE) << 208 << QVariant(-0.125) << "4:hex" << QStringList{"0x0000", "0x0000", "0x0000", "0xBFC0"} << QByteArray::fromHex("000000000000c0bf");
        *row("AO LongLong64") << "AO" << int(TAG_DT_LONGLONG64) << 212 << QVariant(qlonglong(-2)) << "4:hex" << QStringList{"0xFFFE", "0xFFFF", "0xFFFF", "0xFFFF"} << QByteArray::fromHex("feffffffffffffff");
        *row("AO DwordDword64") << "AO" << int(TAG_DT_DWORDDWORD64) << 216 << QVariant(qulonglong(0x0123456789abcdefULL)) << "4:hex" << QStringList{"0xCDEF", "0x89AB", "0x4567", "0x0123"} << QByteArray::fromHex("efcdab8967452301");
        *row("AO Byte8 is the register's low byte") << "AO" << int(TAG_DT_BYTE8) << 220 << QVariant(200) << "4" << QStringList{"200"} << QByteArray::fromHex("c8");
        *row("AO Char8") << "AO" << int(TAG_DT_CHAR8) << 221 << QVariant(65) << "4" << QStringList{"65"} << QByteArray::fromHex("41");
        *row("AO Bit1") << "AO" << int(TAG_DT_BIT1) << 222 << QVariant(1) << "4" << QStringList{"1"} << QByteArray::fromHex("01");
        *row("AO ASCII2") << "AO" << int(TAG_DT_ASCII2) << 223 << QVariant(0x4142) << "4" << QStringList{"16706"} << QByteArray::fromHex("4241");
        *row("AO String in text order") << "AO" << int(TAG_DT_STRING) << 224 << QVariant(QByteArray("ABCDEFGH")) << "4:hex" << QStringList{"0x4142", "0x4344", "0x4546", "0x4748"} << QByteArray("ABCDEFGH");
        *row("DO Bit1 on") << "DO" << int(TAG_DT_BIT1) << 200 << QVariant(1) << "0" << QStringList{"1"} << QByteArray::fromHex("01");
        *row("DO Bit1 off") << "DO" << int(TAG_DT_BIT1) << 201 << QVariant(0) << "0" << QStringList{"0"} << QByteArray::fromHex("00");
        *row("DO Word16, bit 0 to the first coil") << "DO" << int(TAG_DT_WORD16) << 210 << QVariant(0xa5c3) << "0" << wordBits << QByteArray::fromHex("c3a5");
        *row("DO Byte8 writes all eight coils") << "DO" << int(TAG_DT_BYTE8) << 230 << QVariant(0x5a) << "0" << QStringList{"0", "1", "0", "1", "1", "0", "1", "0"} << QByteArray::fromHex("5a");
        *row("DO Float") << "DO" << int(TAG_DT_FLOAT) << 240 << QVariant(1.5) << "0"
                         << (QVector<QString>(22, "0").toList() + QVector<QString>(8, "1").toList() + QStringList{"0", "0"})
                         << QByteArray::fromHex("0000c03f");
        *row("DO Short16") << "DO" << int(TAG_DT_SHORT16) << 320 << QVariant(-2) << "0" << coilBits("feff") << QByteArray::fromHex("feff");
        *row("DO Char8") << "DO" << int(TAG_DT_CHAR8) << 340 << QVariant(65) << "0" << coilBits("41") << QByteArray::fromHex("41");
        *row("DO Dword32") << "DO" << int(TAG_DT_DWORD32) << 350 << QVariant(3000000000u) << "0" << coilBits("005ed0b2") << QByteArray::fromHex("005ed0b2");
        *row("DO ASCII2") << "DO" << int(TAG_DT_ASCII2) << 390 << QVariant(0x4142) << "0" << coilBits("4241") << QByteArray::fromHex("4241");
        *row("DO Double") << "DO" << int(TAG_DT_DOUBLE) << 400 << QVariant(-0.125) << "0" << coilBits("000000000000c0bf") << QByteArray::fromHex("000000000000c0bf");
        *row("DO LongLong64") << "DO" << int(TAG_DT_LONGLONG64) << 470 << QVariant(qlonglong(-2)) << "0" << coilBits("feffffffffffffff") << QByteArray::fromHex("feffffffffffffff");
        *row("DO DwordDword64") << "DO" << int(TAG_DT_DWORDDWORD64) << 540 << QVariant(qulonglong(0x0123456789abcdefULL)) << "0" << coilBits("efcdab8967452301") << QByteArray::fromHex("efcdab8967452301");
        *row("DO String") << "DO" << int(TAG_DT_STRING) << 610 << QVariant(QByteArray("AB")) << "0" << coilBits("4142000000000000") << QByteArray::fromHex("4142000000000000");
        *row("DO Long32") << "DO" << int(TAG_DT_LONG32) << 280 << QVariant(-70000) << "0"
                          << (QStringList() << "0" << "0" << "0" << "0" << "1" << "0" << "0" << "1" << "0" << "1" << "1" << "1" << "0" << "1" << "1" << "1"
                                            << "0" << "1" << "1" << "1" << "1" << "1" << "1" << "1" << "1" << "1" << "1" << "1" << "1" << "1" << "1" << "1")
                          << QByteArray::fromHex("90eefeff");
    });
}

void tst_ModbusDrivers::writeEveryType()
{
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, address);
    QFETCH(QVariant, value);
    QFETCH(QString, mbpollType);
    QFETCH(QStringList, seen);
    QFETCH(QByteArray, readBack);
    TestTag t(area, type, address, readBack.size());
    // The value to send is not an argument of writeData(); it has to be placed in the tag's live
    // data beforehand.
    t.live.SetData(value, false);
    QVERIFY(protocol().isCanWrite(&t.tag));
    QCOMPARE(protocol().writeData(&t.tag), 1);
    // Checked with mbpoll before the driver reads back. If the driver swapped words the same way
    // in both directions, its own read would still match and only this comparison would show it.
    // The count is in values of the mbpoll type: one "4:int" covers two registers, while "4:hex"
    // lists each register.
    QCOMPARE(peers::mbpollRead(transport().inspectPort, mbpollType, address, seen.size()), seen);
    QCOMPARE(protocol().readData(&t.tag), 1);
    QCOMPARE(t.readBytes(readBack.size()).toHex(), readBack.toHex());
}

void tst_ModbusDrivers::blockRead_data()
{
    // Qt Test needs a column before rows can be added. The row carries no data; its name alone
    // selects the transport.
    QTest::addColumn<int>("unused");
    crossRows([](const QByteArray &t) { QTest::newRow((t + "/AI tags 0 to 27").constData()) << 0; });
}

void tst_ModbusDrivers::blockRead()
{
    // Neighbouring input registers become one block read; each member's
    // bytes sit at twice its register distance from the block start.
    QList<IOTag *> list;
    // Held through pointers because the list below stores the address of each tag; TestTag objects
    // placed directly in the vector would move when it grows.
    std::vector<std::unique_ptr<TestTag>> tags;
    const std::pair<int, int> members[] = {{0, TAG_DT_WORD16}, {2, TAG_DT_LONG32}, {6, TAG_DT_FLOAT}, {8, TAG_DT_DOUBLE}, {26, TAG_DT_ASCII2}};
    for (const auto &m : members) {
        tags.emplace_back(new TestTag(QStringLiteral("AI"), m.second, m.first));
        list.append(&tags.back()->tag);
    }
    Modbus::insertBlockReadTagToReadList(list);
    QCOMPARE(list.size(), int(std::size(members)) + 1);
    // The call puts the new block tag at the front of the list. It was allocated there and nothing
    // else here deletes it, so the test takes ownership.
    std::unique_ptr<IOTag> block(list.first());
    QCOMPARE(block->GetTagID(), QStringLiteral("block_3x_0000"));
    QCOMPARE(block->GetRegisterAddress(), 0);
    // The last member is one register wide at 26, so the block runs from 0 to 26 inclusive: 27
    // registers, 54 bytes. Registers between the members are part of the read as well.
    QCOMPARE(block->GetTagBufferLength(), 2 * 27);
    // The block is read before its members, because the loop below compares their bytes with what
    // this read left in the block's buffer.
    QCOMPARE(protocol().readData(block.get()), 1);
    for (auto &t : tags) {
        QCOMPARE(t->tag.getBlockReadTag(), block.get());
        QCOMPARE(protocol().readData(&t->tag), 1);
        // For the Double at register 8 this gives offset 16, and its eight bytes end at 23. The
        // same register distance would be wrong as a byte offset, since each register takes two
        // bytes.
        const int at = 2 * (t->tag.GetRegisterAddress() - block->GetRegisterAddress());
        const int n = t->tag.GetDataTypeLength();
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(block->GetReadBuffer()) + at, n).toHex(), t->readBytes(n).toHex());
    }
}

void tst_ModbusDrivers::exceptionReply_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("answered"); // by an exception reply
    // A Long32 or Float at 9999 also needs register 10000, and a Word16 there needs inputs up to
    // 10014. The Bit1 row covers a single coil, so it has to start at 10000 itself to miss the
    // map.
    crossRows([](const QByteArray &t) {
        auto row = [&t](const char *name) { return &QTest::newRow((t + "/" + name).constData()); };
        *row("AI read past the map") << "AI" << int(TAG_DT_LONG32) << 9999 << false << true;
        *row("DI read past the map") << "DI" << int(TAG_DT_WORD16) << 9999 << false << true;
        *row("AO write past the map") << "AO" << int(TAG_DT_FLOAT) << 9999 << true << true;
        *row("DO write past the map") << "DO" << int(TAG_DT_BIT1) << 10000 << true << true;
        // pymodbus answers function 0 on TCP and ASCII, and not at all on RTU.
        *row("unknown area reads function 0") << "XX" << int(TAG_DT_WORD16) << 0 << false << false;
    });
}

void tst_ModbusDrivers::exceptionReply()
{
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, address);
    QFETCH(bool, write);
    QFETCH(bool, answered);
    TestTag bad(area, type, address);
    // Used by the write rows only; a read ignores it.
    bad.live.SetData(QVariant(1), false);
    QElapsedTimer clock;
    clock.start();
    const int result = write ? protocol().writeData(&bad.tag) : protocol().readData(&bad.tag);
    if (answered) {
        // The exception is a reply that fails, told without waiting out the
        // reply time-out.
        QCOMPARE(result, 0);
        const int timeoutMs = QByteArray(QTest::currentDataTag()).startsWith("rtu") ? int(ModbusRTU::TimeoutMs)
                                                                                   : int(TCPIPModbus::TimeoutMs);
        QVERIFY2(clock.elapsed() < timeoutMs, qPrintable(QString::number(clock.elapsed())));
    } else {
        // The transports differ in what they return for this request, so the check asks only that
        // it does not count as a success.
        QVERIFY(result != 1);
    }
    // A normal read right after the failure shows that nothing of the failed exchange is left over
    // to be taken for the next reply.
    TestTag good(QStringLiteral("AI"), TAG_DT_WORD16, 0);
    QCOMPARE(protocol().readData(&good.tag), 1);
    QCOMPARE(good.readBytes(2).toHex(), QByteArray("3412"));
}

void tst_ModbusDrivers::silentSlaveThenRecovery_data()
{
    // Each protocol has its own reply time-out, so these rows are written out instead of going
    // through crossRows(). The slash may end the name, as transport() uses only the part before
    // it.
    QTest::addColumn<int>("timeoutMs");
    QTest::newRow("tcp/") << int(TCPIPModbus::TimeoutMs);
    QTest::newRow("rtu/") << int(ModbusRTU::TimeoutMs);
    QTest::newRow("ascii/") << int(ModbusASCII::TimeoutMs);
}

void tst_ModbusDrivers::silentSlaveThenRecovery()
{
    QFETCH(int, timeoutMs);
    Transport &t = transport();
    TestTag first(QStringLiteral("AI"), TAG_DT_WORD16, 0);
    TestTag second(QStringLiteral("AI"), TAG_DT_WORD16, 26);
    // Pausing leaves the process and its connections in place, so the request is delivered but
    // goes unanswered. That is a different case from restartedSlave(), where the slave is gone.
    t.slave.pause();
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(protocol().readData(&first.tag), -2);
    // The lower bound shows that the driver waited for the reply instead of failing at once; the
    // upper bound catches a driver that goes on waiting.
    QVERIFY(clock.elapsed() >= timeoutMs);
    QVERIFY(clock.elapsed() < 3 * timeoutMs + 300);
    // The slave wakes and answers the old request; that late answer must
    // not become the next tag's value.
    t.slave.resume();
    // Both tags ask for one holding of the same size from the same station and function, and an
    // RTU or ASCII reply does not name its register. Only the value tells them apart: register 26
    // holds 0x4142 and register 0 holds 0x1234, so a late reply taken by mistake would show as 34
    // 12.
    QCOMPARE(protocol().readData(&second.tag), 1);
    QCOMPARE(second.readBytes(2).toHex(), QByteArray("4241"));
    QCOMPARE(protocol().readData(&first.tag), 1);
    QCOMPARE(first.readBytes(2).toHex(), QByteArray("3412"));
}

void tst_ModbusDrivers::restartedSlave_data()
{
    QTest::addColumn<int>("unused");
    QTest::newRow("tcp/") << 0;
    QTest::newRow("rtu/") << 0;
    QTest::newRow("ascii/") << 0;
}

void tst_ModbusDrivers::restartedSlave()
{
    Transport &t = transport();
    TestTag tag(QStringLiteral("AI"), TAG_DT_FLOAT, 6);
    QCOMPARE(protocol().readData(&tag.tag), 1);
    t.slave.stop();
    // Only success is ruled out, because a closed TCP connection and a quiet serial line need not
    // fail with the same result.
    QVERIFY(protocol().readData(&tag.tag) != 1);
    // The driver's port is not reopened and the terminal pair keeps running, so the driver has to
    // recover by itself on the port object it already has.
    QVERIFY(startSlave(t));
    QVERIFY(readsAgain(tag.tag, 2 * NetPort::kMaxRetryMs + 2000));
    // Register pair 6 is preset to -2.5, which is 0xC0200000.
    QCOMPARE(tag.readBytes(4).toHex(), QByteArray("000020c0"));
}

void tst_ModbusDrivers::tcpTransactionIdsCountUp()
{
    // There are no data rows here, so transport() has no name to work from and the entry is
    // fetched directly. The cast holds because initTestCase() puts a TCPIPModbus under this key.
    auto &tcp = static_cast<TCPIPModbus &>(*m_transports.at("tcp").protocol);
    TestTag tag(QStringLiteral("AI"), TAG_DT_WORD16, 0);
    // Earlier tests have already used up ids on this connection, so only the difference can be
    // checked.
    const quint16 before = tcp.transactionId();
    QCOMPARE(tcp.readData(&tag.tag), 1);
    QCOMPARE(tcp.readData(&tag.tag), 1);
    // The sum is computed as int, so the cast brings it back to 16 bits: after 65535 the expected
    // id is 1, not 65537.
    QCOMPARE(tcp.transactionId(), quint16(before + 2));
}

void tst_ModbusDrivers::tcpSlaveDownAtStart()
{
    // Nobody listens yet: reads fail at once instead of staying dead, and
    // the driver is connected on a later pass once the slave is up.
    const int tcp = peers::freeTcpPort();
    // open() is not called on this port, so the reads themselves have to bring the connection up.
    // The port is declared before the protocol that points to it and therefore outlives it.
    NetPort port(QStringLiteral("127.0.0.1"), tcp);
    TCPIPModbus protocol;
    protocol.setPort(&port);
    TestTag tag(QStringLiteral("AI"), TAG_DT_WORD16, 0);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(protocol.readData(&tag.tag), -2);
    // All three reads together have to stay under this limit, so none of them may sit through a
    // long connection attempt.
    QVERIFY(clock.elapsed() < 500);
    peers::Process slave;
    QVERIFY(slave.start(QStringLiteral("/usr/bin/python3"),
                        QStringList{peers::slaveScript(), "--tcp", QString::number(tcp)} + kPresets, "ready"));
    clock.restart();
    bool up = false;
    // Being ready does not mean the driver connects on the very next read, so reads are repeated
    // until one succeeds. The limit is based on the port's own retry constant and follows it if
    // that changes.
    while (!up && clock.elapsed() < NetPort::kMaxRetryMs + 2000) {
        up = protocol.readData(&tag.tag) == 1;
        QThread::msleep(10);
    }
    QVERIFY(up);
    QCOMPARE(tag.readBytes(2).toHex(), QByteArray("3412"));
}

// The test class is declared in this source file, so the code moc generates for it has to be
// included below, after the class is complete.
QTEST_MAIN(tst_ModbusDrivers)
#include "tst_modbusdrivers.moc"
