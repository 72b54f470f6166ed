// Modbus frames against hex fixtures (check sums from pymodbus's own CRC and
// LRC functions), the area tables, block grouping, and replies that fail
// their checks, played through a scripted port.

#include "modbustesttag.h"
#include "scriptedport.h"

#include "Vantor/drivers/modbusascii.h"
#include "Vantor/drivers/modbusrtu.h"
#include "Vantor/drivers/tcpipmodbus.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

// Returns a new protocol on each call, so no state carries over between rows; the TCP frames below
// depend on this, as they expect the first transaction id to be 1. Any name other than "rtu" or
// "ascii" gives TCP, so a misspelt one would not be noticed here.
std::unique_ptr<Modbus> makeProtocol(const QString &transport)
{
    if (transport == QLatin1String("rtu"))
        return std::make_unique<ModbusRTU>();
    if (transport == QLatin1String("ascii"))
        return std::make_unique<ModbusASCII>();
    return std::make_unique<TCPIPModbus>();
}

// "AI:5:10" is an AI tag of type 5 at register 10.
QList<IOTag *> makeTags(const QString &spec)
{
    // Each item needs all three fields, since they are taken by index without a check. The caller
    // owns the tags and deletes them.
    QList<IOTag *> tags;
    for (const QString &item : spec.split(QLatin1Char(','))) {
        const QStringList p = item.split(QLatin1Char(':'));
        auto *tag = new IOTag;
        // The whole item text serves as the id, so the expected links can name a tag by the same
        // text that created it.
        tag->SetTagID(item);
        tag->SetRegisterArea(p.at(0));
        tag->SetDataType(p.at(1).toInt());
        tag->SetRegisterAddress(p.at(2).toInt());
        // Eight bytes are enough for the widest numeric types, the 64-bit ones.
        tag->SetTagBufferLength(8);
        tags.append(tag);
    }
    return tags;
}

} // namespace

// Needs no slave: frames are compared as bytes, and replies come from a scripted port. Data types
// appear as plain numbers in the rows, for example 1 for Bit1, 5 for Word16 and 11 for Double.
class tst_ModbusFrames : public QObject
{
    Q_OBJECT
private slots:
    void requestFrames_data();
    void requestFrames();
    void areaTable_data();
    void areaTable();
    void checkSums();
    void blockGrouping_data();
    void blockGrouping();
    void blockTagFields();
    void replies_data();
    void replies();
};

void tst_ModbusFrames::requestFrames_data()
{
    QTest::addColumn<QString>("transport");
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("frame");
    // The length of the normal reply. Reading one register on RTU gives station, function, byte
    // count, two data bytes and two CRC bytes: 7. ASCII sends two characters for each byte, with
    // one LRC byte instead of the CRC, plus the colon and line end: 2 * 6 + 3 = 15. TCP has a
    // six-byte header and no check sum: 6 + 5 = 11.
    QTest::addColumn<int>("expected");
    const int R = MODBUS_READ, W = MODBUS_WRITE;
    // fromHex() skips characters that are not hex digits, so the blanks in the longer frames only
    // separate the fields.
    auto hex = [](const char *h) { return QByteArray::fromHex(h); };
    QTest::newRow("rtu read Word16 AO") << "rtu" << "AO" << 5 << 0 << 1 << R << QVariant() << hex("010300000001840a") << 7;
    QTest::newRow("rtu write Bit1 DO on") << "rtu" << "DO" << 1 << 0x13 << 17 << W << QVariant(1) << hex("11050013ff007f6f") << 8;
    QTest::newRow("rtu write Bit1 DO off") << "rtu" << "DO" << 1 << 0x13 << 17 << W << QVariant(0) << hex("1105001300003e9f") << 8;
    QTest::newRow("rtu write Bit1 DO 2 is off") << "rtu" << "DO" << 1 << 0x13 << 17 << W << QVariant(2) << hex("1105001300003e9f") << 8;
    // 1.0 is 0x3F800000. The low word 0000 goes out first and 3f80 second, each register with its
    // high byte first.
    QTest::newRow("rtu write Float AO 1.0") << "rtu" << "AO" << 10 << 0 << 1 << W << QVariant(1.0) << hex("0110000000020400003f80e3ff") << 8;
    QTest::newRow("rtu read Byte8 AO asks one register") << "rtu" << "AO" << 3 << 0x14 << 1 << R << QVariant() << hex("010300140001c40e") << 7;
    QTest::newRow("rtu write Word16 AO") << "rtu" << "AO" << 5 << 0 << 1 << W << QVariant(1) << hex("010600000001480a") << 8;
    QTest::newRow("ascii read Word16 AO") << "ascii" << "AO" << 5 << 0 << 1 << R << QVariant() << QByteArray(":010300000001FB\r\n") << 15;
    QTest::newRow("ascii write Bit1 DO") << "ascii" << "DO" << 1 << 0 << 1 << W << QVariant(1) << QByteArray(":01050000FF00FB\r\n") << 17;
    QTest::newRow("tcp read Word16 AO, first id 1") << "tcp" << "AO" << 5 << 0 << 1 << R << QVariant() << hex("000100000006010300000001") << 11;
    // 70000 is 0x00011170, sent as 1170 0001. The header's length field counts from the unit on:
    // unit, function, two address bytes, two quantity bytes, the byte count and four data bytes
    // make 0x0b.
    QTest::newRow("tcp write Long32 AO") << "tcp" << "AO" << 6 << 100 << 2 << W << QVariant(70000) << hex("0001000000 0b 02 10 0064 0002 04 1170 0001") << 12;
    QTest::newRow("tcp write Double AO") << "tcp" << "AO" << 11 << 0 << 1 << W << QVariant(1234.5) << hex("0001000000 0f 01 10 0000 0004 08 0000 0000 4a00 4093") << 12;
    // 0x8001 has bits 0 and 15 set. Coils are packed with the first one in the lowest bit, so the
    // data bytes are 01 80, while a register would carry 80 01.
    QTest::newRow("tcp write Word16 DO packs bits") << "tcp" << "DO" << 5 << 8 << 1 << W << QVariant(0x8001) << hex("0001000000 09 01 0f 0008 0010 02 01 80") << 12;
    QTest::newRow("tcp read Word16 DO") << "tcp" << "DO" << 5 << 8 << 1 << R << QVariant() << hex("000100000006 01 01 0008 0010") << 11;
}

void tst_ModbusFrames::requestFrames()
{
    QFETCH(QString, transport);
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, address);
    QFETCH(int, station);
    QFETCH(int, mode);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, frame);
    QFETCH(int, expected);
    TestTag t(area, type, address, 0, station);
    t.live.SetData(value, false);
    auto protocol = makeProtocol(transport);
    uchar out[Modbus::BufferSize] = {};
    quint16 expectedLength = 0;
    // Builds the frame without a port, so nothing is sent. The return value is the length of the
    // request, and the last argument receives the length of the reply to wait for.
    const int n = protocol->makeMessagePackage(out, &t.tag, _TModbus_ReadWrite(mode), &expectedLength);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(out), n).toHex(), frame.toHex());
    QCOMPARE(int(expectedLength), expected);
}

void tst_ModbusFrames::areaTable_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cpuMem");
    QTest::addColumn<int>("readCode");
    QTest::addColumn<int>("writeCode");
    // Coils and inputs are counted in bits, so a Double takes 64; registers hold two bytes, so it
    // takes 4, and a single byte is rounded up to 1. The quantity also decides the write code: 5
    // or 6 for one item, 15 or 16 for several.
    QTest::addColumn<int>("quantity");
    QTest::addColumn<bool>("canWrite");
    QTest::newRow("DO Bit1: one coil") << "DO" << 1 << 1 << 1 << 5 << 1 << true;
    QTest::newRow("DO Byte8: eight coils, written together") << "DO" << 3 << 1 << 1 << 15 << 8 << true;
    QTest::newRow("DO Word16") << "DO" << 5 << 1 << 1 << 15 << 16 << true;
    QTest::newRow("DO Double") << "DO" << 11 << 1 << 1 << 15 << 64 << true;
    QTest::newRow("DI Float") << "DI" << 10 << 2 << 2 << 0 << 32 << false;
    QTest::newRow("AI Long32") << "AI" << 6 << 3 << 4 << 0 << 2 << false;
    QTest::newRow("AO Word16") << "AO" << 5 << 4 << 3 << 6 << 1 << true;
    QTest::newRow("AO Byte8 rounds up to a register") << "AO" << 3 << 4 << 3 << 6 << 1 << true;
    QTest::newRow("AO Bit1 rounds up to a register") << "AO" << 1 << 4 << 3 << 6 << 1 << true;
    QTest::newRow("AO Float") << "AO" << 10 << 4 << 3 << 16 << 2 << true;
    QTest::newRow("AO Double") << "AO" << 11 << 4 << 3 << 16 << 4 << true;
    // For an unknown area the codes and the quantity are 0, yet isCanWrite() says true: in this
    // table only DI and AI refuse a write.
    QTest::newRow("lower-case area is unknown") << "ao" << 5 << 0 << 0 << 0 << 0 << true;
    QTest::newRow("other area") << "X" << 5 << 0 << 0 << 0 << 0 << true;
}

void tst_ModbusFrames::areaTable()
{
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, cpuMem);
    QFETCH(int, readCode);
    QFETCH(int, writeCode);
    QFETCH(int, quantity);
    QFETCH(bool, canWrite);
    TestTag t(area, type, 0);
    QCOMPARE(Modbus::getCpuMem(area), cpuMem);
    QCOMPARE(Modbus::getFuncode(&t.tag, MODBUS_READ), readCode);
    QCOMPARE(Modbus::getFuncode(&t.tag, MODBUS_WRITE), writeCode);
    // 3 is neither read nor write, and such a mode has to give function 0 whatever the area.
    QCOMPARE(Modbus::getFuncode(&t.tag, _TModbus_ReadWrite(3)), 0);
    QCOMPARE(Modbus::getRegNum(&t.tag), quantity);
    for (const char *transport : {"rtu", "ascii", "tcp"}) {
        auto protocol = makeProtocol(transport);
        QCOMPARE(protocol->isCanWrite(&t.tag), canWrite);
        QVERIFY(protocol->isCanRead(&t.tag));
    }
}

void tst_ModbusFrames::checkSums()
{
    const QByteArray frame = QByteArray::fromHex("010300000001840a");
    const auto *bytes = reinterpret_cast<const uchar *>(frame.constData());
    // The result has the byte sent first in its upper half: the frame ends in 84 0a and the
    // function returns 0x840a. Code that appends the CRC has to write the upper byte first.
    QCOMPARE(ModbusRTU::crc16(bytes, 6), quint16(0x840a));
    // With no bytes to process, the CRC keeps its starting value.
    QCOMPARE(ModbusRTU::crc16(bytes, 0), quint16(0xffff));
    // The length given here includes the two CRC bytes, unlike the 6 passed to crc16() above.
    QVERIFY(ModbusRTU::messageCheck(bytes, 8));
    QByteArray broken = frame;
    broken[7] = char(0x0b);
    QVERIFY(!ModbusRTU::messageCheck(reinterpret_cast<const uchar *>(broken.constData()), 8));
    const QByteArray lrc = QByteArray::fromHex("0103021234b4");
    // 01 + 03 + 02 + 12 + 34 is 0x4c, and the LRC is what brings the sum to zero in eight bits:
    // 0x100 - 0x4c = 0xb4. It is taken over the binary bytes, not over the hex characters on the
    // line.
    QCOMPARE(ModbusASCII::getLRC(reinterpret_cast<const uchar *>(lrc.constData()), 5), uchar(0xb4));
    // With length 0 the pointer must not be read.
    QCOMPARE(ModbusASCII::getLRC(nullptr, 0), uchar(0));
    QVERIFY(ModbusASCII::messageCheck(reinterpret_cast<const uchar *>(lrc.constData()), 6));
}

void tst_ModbusFrames::blockGrouping_data()
{
    QTest::addColumn<QString>("tags");
    // Blocks go in at the front one after another, so the list shows them in reverse: the highest
    // window of an area comes before the lower ones, and AO, the last area handled, comes first.
    QTest::addColumn<QStringList>("blocks"); // id@start+buffer length, in list order
    QTest::addColumn<QStringList>("links");  // member tag -> its block
    QTest::newRow("one DO tag at 10: no block") << "DO:1:10" << QStringList() << QStringList();
    QTest::newRow("one DO tag at 3000: second window") << "DO:1:3000" << QStringList{"block_0x_0001@3000+1"}
                                                       << QStringList{"DO:1:3000>block_0x_0001"};
    QTest::newRow("two AI words") << "AI:5:0,AI:5:10" << QStringList{"block_3x_0000@0+22"}
                                  << QStringList{"AI:5:0>block_3x_0000", "AI:5:10>block_3x_0000"};
    // The rows fit windows of 100 registers: 250 falls into the third window, number 2, and the
    // empty one from 100 to 199 keeps number 1 for itself.
    QTest::newRow("empty middle window uses up its number") << "AI:5:0,AI:5:250"
        << QStringList{"block_3x_0002@250+2", "block_3x_0000@0+2"}
        << QStringList{"AI:5:0>block_3x_0000", "AI:5:250>block_3x_0002"};
    // The 32-bit tag at 99 covers registers 99 and 100 and so belongs to both windows. The first
    // block grows to 0 to 100, 101 registers or 202 bytes; the second starts early and runs from
    // 99 to 150, 52 registers or 104 bytes. The tag ends up linked to the second.
    QTest::newRow("a tag across two windows links to the later") << "AI:5:0,AI:5:150,AI:6:99"
        << QStringList{"block_3x_0001@99+104", "block_3x_0000@0+202"}
        << QStringList{"AI:5:0>block_3x_0000", "AI:5:150>block_3x_0001", "AI:6:99>block_3x_0001"};
    QTest::newRow("one DI tag: no block") << "DI:1:5" << QStringList() << QStringList();
    QTest::newRow("other areas: no block") << "X:5:0,X:5:1" << QStringList() << QStringList();
    // Buffer lengths are in bytes: AI registers 1 to 3 take 6, while DI inputs 1 and 2 are two
    // bits and fit into 1.
    QTest::newRow("areas in order DO, DI, AI, AO") << "AO:5:1,AO:5:2,DI:1:1,DI:1:2,AI:5:1,AI:5:3"
        << QStringList{"block_4x_0000@1+4", "block_3x_0000@1+6", "block_1x_0000@1+1"}
        << QStringList{"AO:5:1>block_4x_0000", "DI:1:2>block_1x_0000", "AI:5:3>block_3x_0000"};
}

void tst_ModbusFrames::blockGrouping()
{
    QFETCH(QString, tags);
    QFETCH(QStringList, blocks);
    QFETCH(QStringList, links);
    QList<IOTag *> list = makeTags(tags);
    // Copies the pointers, not the tags, so it records the order before the blocks are inserted.
    const QList<IOTag *> original = list;
    Modbus::insertBlockReadTagToReadList(list);
    QStringList got;
    for (int i = 0; i < blocks.size(); ++i) {
        IOTag *b = list.at(i);
        got.append(QStringLiteral("%1@%2+%3").arg(b->GetTagID()).arg(b->GetRegisterAddress()).arg(b->GetTagBufferLength()));
    }
    QCOMPARE(got, blocks);
    // Everything after the expected blocks has to be the original tags in their old order, which
    // also rules out an extra block.
    QCOMPARE(list.mid(blocks.size()), original);
    for (const QString &link : links) {
        IOTag *member = nullptr;
        for (IOTag *t : original)
            member = t->GetTagID() == link.section('>', 0, 0) ? t : member;
        QVERIFY(member && member->getBlockReadTag());
        QCOMPARE(member->getBlockReadTag()->GetTagID(), link.section('>', 1));
        QCOMPARE(member->getBlockReadTagId(), link.section('>', 1));
        // Grouping only sets up the links. No block has been read yet, so no member may report
        // that its block was read.
        QVERIFY(!member->isReadBlockReadTagSuccess());
    }
    // The list holds the inserted blocks as well as the tags, so this frees both; the copy in
    // original points to the same tags and must not be deleted too.
    qDeleteAll(list);
}

void tst_ModbusFrames::blockTagFields()
{
    QList<IOTag *> list = makeTags(QStringLiteral("AO:5:4,AO:10:6"));
    // Set on the first tag only. The checks below show that the block takes its device name,
    // address and permission from there.
    list.first()->SetDeviceName(QStringLiteral("MODBUSTCP_1"));
    list.first()->SetDeviceAddress(7);
    list.first()->SetPermissionType(1);
    Modbus::insertBlockReadTagToReadList(list);
    // first() now returns the block; before the insertion it was the tag at register 4.
    IOTag *block = list.first();
    QCOMPARE(block->GetDeviceName(), QStringLiteral("MODBUSTCP_1"));
    QCOMPARE(block->GetDeviceAddress(), 7);
    QCOMPARE(block->GetPermissionType(), 1);
    QCOMPARE(block->GetRegisterArea(), QStringLiteral("AO"));
    QCOMPARE(block->GetDataType(), 15);
    QCOMPARE(block->GetMaxValue(), 65536);
    QCOMPARE(block->GetInFrameAddress(), -1);
    QCOMPARE(block->GetScale(), 1.0f);
    // Members carry the id of their block here, while the block itself carries the fixed word
    // "block".
    QCOMPARE(block->getBlockReadTagId(), QStringLiteral("block"));
    QVERIFY(!block->GetDBTagObject());
    // Read as 3 registers from 4, its reply bytes swapped per register.
    QCOMPARE(Modbus::getRegNum(block), 4);
    // The word at 4 and the two-register Float at 6 span registers 4 to 7, two bytes each.
    QCOMPARE(block->GetTagBufferLength(), 8);
    qDeleteAll(list);
}

void tst_ModbusFrames::replies_data()
{
    QTest::addColumn<QString>("transport");
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("reply");
    // 1 is a good reply, 0 one that arrived but was refused, and -2 one that did not arrive in
    // full.
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("buffer"); // the read buffer's first bytes afterwards
    const int R = MODBUS_READ, W = MODBUS_WRITE;
    auto hex = [](const char *h) { return QByteArray::fromHex(h); };
    // A failed read must leave the tag's buffer as it was, which is zero at the start.
    const QByteArray untouched = hex("0000");
    QTest::newRow("rtu good") << "rtu" << "AO" << 5 << R << hex("0103021234b533") << 1 << hex("3412");
    QTest::newRow("rtu wrong CRC") << "rtu" << "AO" << 5 << R << hex("0103021234b534") << 0 << untouched;
    QTest::newRow("rtu stops short") << "rtu" << "AO" << 5 << R << hex("01030212") << -2 << untouched;
    QTest::newRow("rtu no reply") << "rtu" << "AO" << 5 << R << QByteArray() << -2 << untouched;
    QTest::newRow("rtu other station") << "rtu" << "AO" << 5 << R << hex("0203021234b533") << 0 << untouched;
    QTest::newRow("rtu other function") << "rtu" << "AO" << 5 << R << hex("0104021234b533") << 0 << untouched;
    QTest::newRow("rtu byte count not asked for") << "rtu" << "AO" << 5 << R << hex("01030412345532") << 0 << untouched;
    // The function code comes back with its top bit set, 0x83 for 0x03. This reply has 5 bytes
    // where 7 are expected, yet it has to give 0 and not -2, so the driver must recognise an
    // exception before it waits for the full length.
    QTest::newRow("rtu exception") << "rtu" << "AO" << 5 << R << hex("018302c0f1") << 0 << untouched;
    QTest::newRow("rtu Double read") << "rtu" << "AO" << 11 << R << hex("01030812345678abcdef01f0d6") << 1 << hex("34127856cdab01ef");
    QTest::newRow("rtu Double short: failure, not zero bytes") << "rtu" << "AO" << 11 << R << hex("0103081234") << -2 << untouched;
    // The data byte 0x35 has several bits set, but only the lowest belongs to the coil asked for,
    // so the buffer gets 01.
    QTest::newRow("rtu DO Bit1") << "rtu" << "DO" << 1 << R << hex("01010135919f") << 1 << hex("01");
    QTest::newRow("rtu write echo") << "rtu" << "AO" << 5 << W << hex("010600000001480a") << 1 << untouched;
    // A reply to a write repeats the address and value. Here it reports 2 where 1 was sent, so it
    // does not confirm the write.
    QTest::newRow("rtu write echo of another value") << "rtu" << "AO" << 5 << W << hex("010600000002080b") << 0 << untouched;
    QTest::newRow("ascii good") << "ascii" << "AO" << 5 << R << QByteArray(":0103021234B4\r\n") << 1 << hex("3412");
    QTest::newRow("ascii lower-case digits") << "ascii" << "AO" << 5 << R << QByteArray(":0103021234b4\r\n") << 1 << hex("3412");
    QTest::newRow("ascii wrong LRC") << "ascii" << "AO" << 5 << R << QByteArray(":0103021234B5\r\n") << 0 << untouched;
    QTest::newRow("ascii stops short") << "ascii" << "AO" << 5 << R << QByteArray(":01030212") << -2 << untouched;
    // Characters that are not hex digits but decode like the right ones, so
    // that the LRC matches.
    QTest::newRow("ascii G read as 0") << "ascii" << "AO" << 5 << R << QByteArray(":G103021234B4\r\n") << 0 << untouched;
    QTest::newRow("ascii g read as 0") << "ascii" << "AO" << 5 << R << QByteArray(":0103021234B4\r\n").replace(1, 1, "g") << 0 << untouched;
    QTest::newRow("ascii ! read as 1") << "ascii" << "AO" << 5 << R << QByteArray(":010302!234B4\r\n") << 0 << untouched;
    // The text has the full 15 characters, so it is refused for its first character and not for
    // being short.
    QTest::newRow("ascii no colon") << "ascii" << "AO" << 5 << R << QByteArray("00103021234B4\r\n") << 0 << untouched;
    QTest::newRow("ascii DwordDword64 short") << "ascii" << "AO" << 9 << R << QByteArray(":010308") << -2 << untouched;
    QTest::newRow("tcp good") << "tcp" << "AO" << 5 << R << hex("000100000005010302abcd") << 1 << hex("cdab");
    // The first reply has id 0 and the value 0x1111, the second has id 1, which is the one in use.
    // The driver has to skip the whole first frame and find the start of the next in the same
    // data.
    QTest::newRow("tcp late reply to an older id is passed over") << "tcp" << "AO" << 5 << R
        << hex("0000000000050103021111" "000100000005010302abcd") << 1 << hex("cdab");
    QTest::newRow("tcp only a late reply") << "tcp" << "AO" << 5 << R << hex("0000000000050103021111") << -2 << untouched;
    QTest::newRow("tcp other unit") << "tcp" << "AO" << 5 << R << hex("000100000005020302abcd") << 0 << untouched;
    QTest::newRow("tcp exception") << "tcp" << "AO" << 5 << R << hex("000100000003018302") << 0 << untouched;
    QTest::newRow("tcp LongLong64 short") << "tcp" << "AO" << 8 << R << hex("00010000000b01030812345678") << -2 << untouched;
    // Coil bytes already arrive lowest first, so they are stored as sent; register bytes are
    // swapped.
    QTest::newRow("tcp DO Word16") << "tcp" << "DO" << 5 << R << hex("0001000000050101020180") << 1 << hex("0180");
    QTest::newRow("tcp write echo") << "tcp" << "AO" << 5 << W << hex("000100000006010600000001") << 1 << untouched;
    QTest::newRow("tcp write exception") << "tcp" << "AO" << 5 << W << hex("000100000003018602") << 0 << untouched;
}

void tst_ModbusFrames::replies()
{
    QFETCH(QString, transport);
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(QByteArray, reply);
    QFETCH(int, result);
    QFETCH(QByteArray, buffer);
    TestTag t(area, type, 0);
    // The write rows depend on this value: their good echoes carry 0001. Read rows do not use it.
    t.live.SetData(QVariant(1), false);
    ScriptedPort port;
    port.replies.append(reply);
    auto protocol = makeProtocol(transport);
    protocol->setPort(&port);
    // A null port must leave the earlier one in place; the exchange below needs it.
    protocol->setPort(nullptr); // ignored
    QCOMPARE(protocol->getPort(), static_cast<IPort *>(&port));
    QCOMPARE(mode == MODBUS_READ ? protocol->readData(&t.tag) : protocol->writeData(&t.tag), result);
    // Checked after failures and writes as well, where the buffer has to be unchanged.
    QCOMPARE(t.readBytes(buffer.size()).toHex(), buffer.toHex());
}

QTEST_MAIN(tst_ModbusFrames)
#include "tst_modbusframes.moc"
