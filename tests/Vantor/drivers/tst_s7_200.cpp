/*
 * Checks an S7-200 PPI driver from two sides. The static frame builders write into local buffers,
 * which are compared with fixed telegrams or handed to text2pcap and tshark for an outside
 * reading. The other tests run whole jobs through m_port against m_peer, a scripted controller
 * whose memory is poked before a read and peeked after a write. Line, peer and port live for the
 * whole run, so a test that counts frames clears the peer's log first and sets the delays or the
 * fault it wants before it starts a job.
 */
#include "Vantor/core/dbtagobject.h"
#include "Vantor/drivers/comport.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/s7_200.h"

#include "ppipeer.h"
#include "plctestutil.h"
#include "scriptedresponder.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

using namespace plc;

namespace {

// The FDL rules every SD2 telegram keeps: SD2 LE LEr SD2, FCS the sum of
// DA..DU mod 256, ED 0x16.
void checkSd2(const QByteArray &f)
{
    // Nine bytes is the shortest SD2 telegram: four of header, DA, SA and FC, then FCS and ED. The
    // check comes first because the fixed indexes below rely on it; a failure returns from this
    // helper, not from the test that called it.
    QVERIFY(f.size() >= 9);
    QCOMPARE(uchar(f.at(0)), uchar(0x68));
    QCOMPARE(uchar(f.at(3)), uchar(0x68));
    // LE counts DA to the last DU, so the four header bytes, FCS and ED stay out. The 33-byte read
    // request for VW100 carries 33 - 6 = 27 = 0x1B.
    QCOMPARE(int(uchar(f.at(1))), f.size() - 6);
    QCOMPARE(f.at(2), f.at(1));
    // Index 4 is DA and size - 3 is the last byte before the FCS. For a sum over 02 01 5C the
    // result would be 5F.
    QCOMPARE(uchar(f.at(f.size() - 2)), PpiPeer::fcs(f, 4, f.size() - 3));
    QCOMPARE(uchar(f.at(f.size() - 1)), uchar(0x16));
}

} // namespace

// Slots run in the order they are declared, and the first frame count test depends on that: no
// slot before it sends a job over m_port.
class TestS7_200 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void varSpec_data();
    void varSpec();
    void requestFrames();
    void pollFrame();
    void refusedTags_data();
    void refusedTags();
    void dissectorDecodesJobs_data();
    void dissectorDecodesJobs();

    void frameCountBitAlternatesPerStation();
    void frameCountBitSharedByDriversOfOneLine();
    void readOverLine_data();
    void readOverLine();
    void writeOverLine_data();
    void writeOverLine();
    void faultyAnswers_data();
    void faultyAnswers();

private:
    // The line's callback reaches m_peer through this, and members are destroyed in reverse order
    // of declaration, which would end m_peer before m_line. cleanupTestCase therefore releases the
    // port and the line while the peer still exists.
    std::unique_ptr<ResponderLine> m_line;
    PpiPeer m_peer;
    std::unique_ptr<ComPort> m_port;
};

void TestS7_200::initTestCase()
{
    m_line = std::make_unique<ResponderLine>();
    // The responder has to serve the name COM8 before the port opens it. What m_peer.answer
    // returns is the controller's side of the conversation.
    QVERIFY(m_line->start("COM8", &PpiPeer::frameLength, [this](const QByteArray &f) { return m_peer.answer(f); }));
    m_port = std::make_unique<ComPort>();
    QVERIFY(m_port->open(QStringLiteral("COM8"), {"9600", "8", "E", "1"}));
}

void TestS7_200::cleanupTestCase()
{
    // The port goes first, while the line it was opened on is still up.
    m_port.reset();
    m_line.reset();
}

void TestS7_200::varSpec_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("write");
    QTest::addColumn<QByteArray>("spec");

    // The last three bytes are a bit address, most significant first: byte 100 * 8 = 800 =
    // 0x000320. Before them stand the area code and the two-byte DB number, which is 1 for V and 0
    // for the other areas here.
    QTest::newRow("VW100: DB 1, area 0x84, start 800") << "V" << 5 << 100 << 0 << false << hex("12 0A 10 04 00 01 00 01 84 00 03 20");
    QTest::newRow("I0.3: the offset is the bit") << "I" << 1 << 0 << 3 << false << hex("12 0A 10 01 00 01 00 00 81 00 00 03");
    QTest::newRow("QB1 byte") << "Q" << 3 << 1 << 0 << true << hex("12 0A 10 02 00 01 00 00 82 00 00 08");
    QTest::newRow("MD4 long") << "M" << 6 << 4 << 0 << false << hex("12 0A 10 06 00 01 00 00 83 00 00 20");
    // A float travels with the same transport size, 06, as the long above; 200 * 8 = 1600 = 0x640.
    QTest::newRow("VD200 float") << "V" << 10 << 200 << 0 << false << hex("12 0A 10 06 00 01 00 01 84 00 06 40");
    QTest::newRow("AQW2 word") << "AQ" << 5 << 2 << 0 << true << hex("12 0A 10 04 00 01 00 00 07 00 00 10");
    QTest::newRow("AIW4 word") << "AI" << 5 << 4 << 0 << false << hex("12 0A 10 04 00 01 00 00 06 00 00 20");
    // Timers, counters and HC are addressed by their number, without the factor of 8: T5 ends in
    // 05, not in 0x28. When read, their transport size equals the area code.
    QTest::newRow("T5 read as timer") << "T" << 5 << 5 << 0 << false << hex("12 0A 10 1F 00 01 00 00 1F 00 00 05");
    // A write of the same timer changes the transport size to 04, a word, while area and address
    // stay. That is why makeVarSpec needs the write flag.
    QTest::newRow("T5 written as a word") << "T" << 5 << 5 << 0 << true << hex("12 0A 10 04 00 01 00 00 1F 00 00 05");
    QTest::newRow("C7 read as counter") << "C" << 5 << 7 << 0 << false << hex("12 0A 10 1E 00 01 00 00 1E 00 00 07");
    QTest::newRow("HC2") << "HC" << 7 << 2 << 0 << false << hex("12 0A 10 20 00 01 00 00 20 00 00 02");
}

void TestS7_200::varSpec()
{
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, address);
    QFETCH(int, offset);
    QFETCH(bool, write);
    QFETCH(QByteArray, spec);
    auto tag = makeTag(area, type, address, offset);
    uchar out[S7_200::VarSpecLength];
    S7_200::makeVarSpec(out, tag.get(), write);
    QCOMPARE(bytes(out, S7_200::VarSpecLength), spec);
}

void TestS7_200::requestFrames()
{
    uchar out[S7_200::BufferSize];
    auto vw100 = makeTag("V", TAG_DT_WORD16, 100);
    // The last argument shows up in both reference bytes of the PDU: 1 gives 01 01 here and 2
    // gives 02 02 in the write below. The parameter length 0x0E is the function code, the item
    // count and the 12-byte variable specification.
    const int len = S7_200::makeReadRequest(out, vw100.get(), 0x7C, 1);
    QCOMPARE(bytes(out, len), hex("68 1B 1B 68 02 01 7C 32 01 00 00 01 01 00 0E 00 00 04 01 12 0A 10 04 00 01 00 01 84 00 03 20 A0 16"));
    checkSd2(bytes(out, len));

    auto qb1 = makeTag("Q", TAG_DT_BYTE8, 1);
    const int wlen = S7_200::makeWriteRequest(out, qb1.get(), hex("5A"), 0x5C, 2);
    // One data byte on top of 37 fixed ones. The data length 05 in the frame covers 00 04 00 08
    // and the value 5A, where 0008 is the value's length in bits.
    QCOMPARE(wlen, 1 + 37);
    QCOMPARE(bytes(out, wlen), hex("68 20 20 68 02 01 5C 32 01 00 00 02 02 00 0E 00 05 05 01 12 0A 10 02 00 01 00 00 82 00 00 08 00 04 00 08 5A CE 16"));
    checkSd2(bytes(out, wlen));
}

void TestS7_200::pollFrame()
{
    uchar out[6];
    // A poll is a short SD1 telegram with no length bytes; its check sum is 02 + 01 + 5C = 5F.
    QCOMPARE(S7_200::makePoll(out, 2, 0x5C), 6);
    QCOMPARE(bytes(out, 6), hex("10 02 01 5C 5F 16"));
}

void TestS7_200::refusedTags_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("canRead");
    QTest::addColumn<bool>("canWrite");

    // Both answers depend on area and type together: a word in T or C may be written, a T bit may
    // not, and HC and AI refuse writes.
    QTest::newRow("V word") << "V" << 5 << true << true;
    QTest::newRow("unknown area") << "X" << 5 << false << false;
    QTest::newRow("HC is read only") << "HC" << 7 << true << false;
    QTest::newRow("AI is read only") << "AI" << 5 << true << false;
    QTest::newRow("T bit is not written") << "T" << 1 << true << false;
    QTest::newRow("C word is written") << "C" << 5 << true << true;
    QTest::newRow("a double has no transport size") << "V" << 11 << false << false;
    QTest::newRow("a string has no transport size") << "V" << 13 << false << false;
}

void TestS7_200::refusedTags()
{
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(bool, canRead);
    QFETCH(bool, canWrite);
    auto tag = makeTag(area, type, 0);
    // No port is set, so the answers have to come from the tag alone.
    S7_200 s7;
    QCOMPARE(s7.isCanRead(tag.get()), canRead);
    QCOMPARE(s7.isCanWrite(tag.get()), canWrite);
}

void TestS7_200::dissectorDecodesJobs_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QVariant>("value"); // null for a read
    QTest::addColumn<QStringList>("lines");

    // The expected lines are a selection of the dissector's output; their order does not matter,
    // but each one has to match a whole line.
    QTest::newRow("read VW100") << "V" << 5 << 100 << 0 << QVariant()
        << QStringList{"Function: Read Var (0x04)", "Item [1]: (DB 1.DBX 100.0 WORD 1)", "Area: Data blocks (DB) (0x84)",
                       "DB number: 1", "Address: 0x000320", "Transport size: WORD (4)"};
    QTest::newRow("read I0.3") << "I" << 1 << 0 << 3 << QVariant()
        << QStringList{"Function: Read Var (0x04)", "Item [1]: (I 0.3 BIT 1)"};
    QTest::newRow("read MD4") << "M" << 6 << 4 << 0 << QVariant()
        << QStringList{"Item [1]: (M 4.0 DWORD 1)", "Area: Flags (M) (0x83)"};
    QTest::newRow("write QB1") << "Q" << 3 << 1 << 0 << QVariant(0x5A)
        << QStringList{"Function: Write Var (0x05)", "Item [1]: (Q 1.0 BYTE 1)", "Data: 5a"};
    QTest::newRow("write VW10 most significant first") << "V" << 5 << 10 << 0 << QVariant(0x1234)
        << QStringList{"Function: Write Var (0x05)", "Item [1]: (DB 1.DBX 10.0 WORD 1)", "Data: 1234"};
    // The bit's transport size in the data part is 0x03, while the item in the request part names
    // BIT by its own code.
    QTest::newRow("write Q0.5 bit") << "Q" << 1 << 0 << 5 << QVariant(1)
        << QStringList{"Item [1]: (Q 0.5 BIT 1)", "Transport size: BIT (0x03)", "Data: 01"};
}

void TestS7_200::dissectorDecodesJobs()
{
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, address);
    QFETCH(int, offset);
    QFETCH(QVariant, value);
    QFETCH(QStringList, lines);
    auto tag = makeTag(area, type, address, offset);
    uchar out[S7_200::BufferSize];
    int len;
    if (value.isNull()) {
        len = S7_200::makeReadRequest(out, tag.get(), 0x7C, 7);
    } else {
        // The live tag turns the value into the bytes of its data type, the same road a write from
        // a running project takes through writeData in the tests further down.
        DBTagObject live("w", eTagDataType(type), PERMISSION_READWRITE, tag->GetDataTypeLength(), 0, TAG_TYPE_IO, nullptr);
        live.SetData(value, false);
        len = S7_200::makeWriteRequest(out, tag.get(), live.GetWriteDataBytes(), 0x7C, 7);
    }
    const QByteArray frame = bytes(out, len);
    checkSd2(frame);

    // The S7 PDU (from 0x32 to the FCS) in TPKT and COTP, as the
    // dissector expects it on TCP port 102.
    const QByteArray pdu = frame.mid(7, len - 9);
    // Four bytes of TPKT, whose length is still 0, and three of COTP data header. The PDU was cut
    // from index 7, behind SD2 header, DA, SA and FC, and without FCS and ED.
    QByteArray packet = hex("03 00 00 00 02 F0 80") + pdu;
    // TPKT's length includes its own header. The VW100 read gives 24 + 7 = 31 = 0x1F; setting the
    // low byte alone is enough for packets below 256 bytes.
    packet[3] = char(packet.size());
    QTemporaryDir dir;
    QFile text(dir.filePath("job.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("000000 " + packet.toHex(' ') + "\n");
    // Closing flushes the dump to disk before text2pcap opens it by name.
    text.close();
    QProcess tool;
    // The -T option wraps the bytes in dummy TCP headers from port 1102 to port 102, the port by
    // which tshark finds the S7 dissector.
    tool.start("text2pcap", {"-q", "-T", "1102,102", text.fileName(), dir.filePath("job.pcap")});
    QVERIFY(tool.waitForFinished(20000));
    QCOMPARE(tool.exitCode(), 0);
    tool.start("tshark", {"-r", dir.filePath("job.pcap"), "-V", "-O", "s7comm"});
    QVERIFY(tool.waitForFinished(30000));
    const QString decoded = QString::fromUtf8(tool.readAllStandardOutput());
    QVERIFY2(decoded.contains("S7 Communication"), qPrintable(decoded));
    QStringList got;
    for (const QString &l : decoded.split('\n'))
        got.append(l.trimmed());
    // Comparing whole trimmed lines keeps "DB number: 1" from matching a line such as "DB number:
    // 10".
    for (const QString &line : lines)
        QVERIFY2(got.contains(line), qPrintable(line + "\n" + decoded));
}

void TestS7_200::frameCountBitAlternatesPerStation()
{
    S7_200 s7;
    s7.setPort(m_port.get());
    auto st2 = makeTag("V", TAG_DT_WORD16, 0, 0, 2);
    auto st3 = makeTag("V", TAG_DT_WORD16, 2, 0, 3);
    m_peer.clearLog();
    // Three frames are an odd number, so station 2's next job has to open with 0x5C. A driver that
    // restarted every job at 0x7C would pass with two frames per job but repeat itself here.
    m_peer.setE5BeforeAnswer(1); // one "not ready" per job: request, two polls
    QCOMPARE(s7.readData(st2.get()), 1);
    m_peer.setE5BeforeAnswer(0); // request, one poll
    QCOMPARE(s7.readData(st3.get()), 1);
    QCOMPARE(s7.readData(st2.get()), 1);
    QCOMPARE(s7.readData(st3.get()), 1);
    QCOMPARE(s7.readData(st2.get()), 1);

    // The codes 0x7C and 0x5C differ in the frame count bit, 0x20, alone. Station 2 should see 7C
    // 5C 7C, then 5C 7C, then 5C 7C, whatever was sent to station 3 in between.
    const QList<uchar> two = m_peer.functionCodes(2);
    QCOMPARE(two.size(), 3 + 2 + 2);
    QCOMPARE(two.at(0), uchar(0x7C)); // first request
    QCOMPARE(two.at(1), uchar(0x5C)); // first poll
    QCOMPARE(two.at(2), uchar(0x7C)); // next
    for (int i = 1; i < two.size(); ++i)
        QVERIFY2(two.at(i) != two.at(i - 1), qPrintable(QString::number(i)));
    const QList<uchar> three = m_peer.functionCodes(3);
    QCOMPARE(three.size(), 4);
    // Station 3 starts at 0x7C although three frames had already gone to station 2, so the bit is
    // kept per station and not per line.
    QCOMPARE(three.at(0), uchar(0x7C));
    for (int i = 1; i < three.size(); ++i)
        QVERIFY(three.at(i) != three.at(i - 1));
}

void TestS7_200::frameCountBitSharedByDriversOfOneLine()
{
    // Two devices on one line may address the same controller; the bit it
    // sees must still alternate, or it repeats its previous answer.
    S7_200 first, second;
    first.setPort(m_port.get());
    second.setPort(m_port.get());
    auto tag = makeTag("V", TAG_DT_WORD16, 0, 0, 4);
    m_peer.clearLog();
    // With its own count, the first driver would end on 0x7C and the second would start on 0x7C, a
    // repeat at index 3. Nine frames in strict alternation need a state both drivers share through
    // the port.
    m_peer.setE5BeforeAnswer(1); // three frames per job
    QCOMPARE(first.readData(tag.get()), 1);
    QCOMPARE(second.readData(tag.get()), 1);
    QCOMPARE(first.readData(tag.get()), 1);
    m_peer.setE5BeforeAnswer(0);
    const QList<uchar> four = m_peer.functionCodes(4);
    QCOMPARE(four.size(), 9);
    for (int i = 1; i < four.size(); ++i)
        QVERIFY2(four.at(i) != four.at(i - 1), qPrintable(QString::number(i)));
}

void TestS7_200::readOverLine_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("areaCode");
    QTest::addColumn<int>("memOffset");
    QTest::addColumn<QByteArray>("memory");
    QTest::addColumn<QByteArray>("buffer");

    // The memory column is the controller's order, most significant byte first; the buffer column
    // is the tag's, least significant first. 0x1234 is therefore expected as 34 12.
    QTest::newRow("VW100") << "V" << 5 << 100 << 0 << 0x84 << 100 << hex("1234") << hex("3412");
    QTest::newRow("VD8 float") << "V" << 10 << 8 << 0 << 0x84 << 8 << hex("3FC00000") << hex("0000C03F");
    // Bit 3 of 0x08 is set and bit 2 is clear. The buffer receives 01 or 00, not the masked byte.
    QTest::newRow("I0.3 set") << "I" << 1 << 0 << 3 << 0x81 << 0 << hex("08") << hex("01");
    QTest::newRow("I0.2 clear") << "I" << 1 << 0 << 2 << 0x81 << 0 << hex("08") << hex("00");
    QTest::newRow("MB3 byte") << "M" << 3 << 3 << 0 << 0x83 << 3 << hex("A5") << hex("A5");
    // A timer takes five bytes in the peer's memory, so T5 starts at 5 * 5 = 25. Bytes 3 and 4
    // hold 0x012C = 300, stored in the buffer as 2C 01.
    QTest::newRow("T5 value from bytes 3 and 4") << "T" << 5 << 5 << 0 << 0x1F << 25 << hex("02 00 00 01 2C") << hex("2C01");
    QTest::newRow("T5 bit from status 0x02") << "T" << 1 << 5 << 0 << 0x1F << 25 << hex("02 00 00 01 2C") << hex("01");
    // A counter takes three bytes, so C7 starts at 7 * 3 = 21; its value 0x002A = 42 follows the
    // status byte.
    QTest::newRow("C7 value from bytes 1 and 2") << "C" << 5 << 7 << 0 << 0x1E << 21 << hex("10 00 2A") << hex("2A00");
    QTest::newRow("C7 bit from status 0x10") << "C" << 1 << 7 << 0 << 0x1E << 21 << hex("10 00 2A") << hex("01");
    QTest::newRow("HC1 from bytes 1 to 4") << "HC" << 7 << 1 << 0 << 0x20 << 5 << hex("00 12 34 56 78") << hex("78563412");
}

void TestS7_200::readOverLine()
{
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, address);
    QFETCH(int, offset);
    QFETCH(int, areaCode);
    QFETCH(int, memOffset);
    QFETCH(QByteArray, memory);
    QFETCH(QByteArray, buffer);
    m_peer.poke(uchar(areaCode), memOffset, memory);
    S7_200 s7;
    s7.setPort(m_port.get());
    auto tag = makeTag(area, type, address, offset);
    // A result of 1 means the job succeeded; the faulty answers below give 0 or -2.
    QCOMPARE(s7.readData(tag.get()), 1);
    QCOMPARE(bytes(tag->GetReadBuffer(), buffer.size()), buffer);
}

void TestS7_200::writeOverLine_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("areaCode");
    QTest::addColumn<int>("memOffset");
    QTest::addColumn<QByteArray>("memory");

    QTest::newRow("QB1 0x5A") << "Q" << 3 << 1 << 0 << QVariant(0x5A) << 0x82 << 1 << hex("5A");
    QTest::newRow("VW20 most significant first") << "V" << 5 << 20 << 0 << QVariant(0x1234) << 0x84 << 20 << hex("1234");
    QTest::newRow("VD40 long") << "V" << 6 << 40 << 0 << QVariant(-2) << 0x84 << 40 << hex("FFFFFFFE");
    // The whole byte is compared, so bit 5 has to arrive as 0x20 and the other bits have to be 0.
    QTest::newRow("Q0.5 on") << "Q" << 1 << 0 << 5 << QVariant(1) << 0x82 << 0 << hex("20");
    // T3 starts at 3 * 5 = 15. The preset 300 = 0x012C belongs in bytes 3 and 4, and the three
    // bytes before it are expected to be 0.
    QTest::newRow("T3 preset") << "T" << 5 << 3 << 0 << QVariant(300) << 0x1F << 15 << hex("00 00 00 01 2C");
    QTest::newRow("C4 preset") << "C" << 5 << 4 << 0 << QVariant(42) << 0x1E << 12 << hex("00 00 2A");
}

void TestS7_200::writeOverLine()
{
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, address);
    QFETCH(int, offset);
    QFETCH(QVariant, value);
    QFETCH(int, areaCode);
    QFETCH(int, memOffset);
    QFETCH(QByteArray, memory);
    S7_200 s7;
    s7.setPort(m_port.get());
    auto tag = makeTag(area, type, address, offset);
    DBTagObject live("w", eTagDataType(type), PERMISSION_READWRITE, tag->GetDataTypeLength(), 0, TAG_TYPE_IO, nullptr);
    live.SetData(value, false);
    // writeData takes no value argument; it gets what it sends from the live tag attached here, so
    // this has to come before the call.
    tag->SetDBTagObject(&live);
    QCOMPARE(s7.writeData(tag.get()), 1);
    QCOMPARE(m_peer.peek(uchar(areaCode), memOffset, memory.size()), memory);
}

void TestS7_200::faultyAnswers_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("maxMs");
    QTest::addColumn<bool>("checkWrite"); // time-outs are shown once, by the read

    QTest::newRow("no acknowledgement") << int(PpiPeer::NoAck) << 0 << 3500 << false;
    QTest::newRow("30 times not ready") << int(PpiPeer::EndlessE5) << 0 << 2500 << true;
    // A bad check sum is the one fault a read reports as -2. A write answers 0 to it, as to the
    // other faults, which is why the result column applies to the read alone.
    QTest::newRow("wrong check sum") << int(PpiPeer::BadFcs) << -2 << 1000 << true;
    QTest::newRow("return code 0x0A") << int(PpiPeer::ReturnCode0A) << 0 << 1000 << true;
    QTest::newRow("answer to another job") << int(PpiPeer::StaleReference) << 0 << 1000 << true;
    QTest::newRow("answer stops short") << int(PpiPeer::Short) << 0 << 3500 << false;
}

void TestS7_200::faultyAnswers()
{
    QFETCH(int, fault);
    QFETCH(int, result);
    QFETCH(int, maxMs);
    QFETCH(bool, checkWrite);
    S7_200 s7;
    s7.setPort(m_port.get());
    auto tag = makeTag("V", TAG_DT_WORD16, 60);
    m_peer.poke(0x84, 60, hex("0102"));
    m_peer.clearLog();
    QElapsedTimer clock;
    clock.start();
    // The armed fault spoils a single job: the good read further down succeeds without anything
    // being disarmed, and the write part has to arm it again.
    m_peer.arm(PpiPeer::Fault(fault));
    QCOMPARE(s7.readData(tag.get()), result);
    QVERIFY2(clock.elapsed() < maxMs, qPrintable(QString::number(clock.elapsed())));
    // Checked before the next read, whose own poll would raise the count. The log was cleared
    // above, so the polls are those of the failed job.
    if (fault == PpiPeer::EndlessE5)
        QCOMPARE(m_peer.polls(), S7_200::MaxPolls);
    // The line is clean for the next job.
    QCOMPARE(s7.readData(tag.get()), 1);
    // The poked 01 02 has to arrive swapped as 02 01, which shows that the second read took its
    // own answer and not remains of the faulty one.
    QCOMPARE(bytes(tag->GetReadBuffer(), 2), hex("0201"));

    if (!checkWrite)
        return;
    DBTagObject live("w", TAG_DT_WORD16, PERMISSION_READWRITE, 2, 0, TAG_TYPE_IO, nullptr);
    live.SetData(7, false);
    tag->SetDBTagObject(&live);
    m_peer.arm(PpiPeer::Fault(fault));
    QCOMPARE(s7.writeData(tag.get()), 0);
    QCOMPARE(s7.writeData(tag.get()), 1); // and the next write goes through
}

QTEST_MAIN(TestS7_200)
#include "tst_s7_200.moc"
