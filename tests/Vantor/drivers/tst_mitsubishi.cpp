/*
 * Checks the Mitsubishi driver at two levels. The request builders, the address mapping and the
 * reply check are compared with literal frames, without a line. The rest goes through COM7, where
 * a responder passes complete frames to m_peer, whose memory the tests fill with poke() and
 * inspect with peek(). The line, port and driver are made once and shared, so the order of the
 * tests counts: the greeting test must see the first exchange, and the last test gives up the
 * shared driver and port so that a MitsubishiDevice can open COM7 itself.
 */
#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/drivers/comport.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/mitsubishi.h"
#include "Vantor/drivers/mitsubishidevice.h"

#include "fxpeer.h"
#include "plctestutil.h"
#include "scriptedresponder.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QtTest>

#include <memory>

using namespace plc;

class TestMitsubishi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Over the line; the greeting is due once per process, so this runs first.
    void greetingOncePerDirection();

    void readRequest_data();
    void readRequest();
    void writeRequest_data();
    void writeRequest();
    void forceRequest_data();
    void forceRequest();
    void refusedTags_data();
    void refusedTags();
    void replyCheck_data();
    void replyCheck();

    void readOverLine_data();
    void readOverLine();
    void writeOverLine_data();
    void writeOverLine();
    void faultyReplies_data();
    void faultyReplies();
    void nakThenRetryOnNextPass();

private:
    int readWith(IOTag *tag) { return m_fx->readData(tag); }

    std::unique_ptr<ResponderLine> m_line;
    FxPeer m_peer;
    std::unique_ptr<ComPort> m_port;
    std::unique_ptr<Mitsubishi> m_fx;
};

void TestMitsubishi::initTestCase()
{
    m_line = std::make_unique<ResponderLine>();
    QVERIFY(m_line->start("COM7", &FxPeer::frameLength, [this](const QByteArray &f) { return m_peer.answer(f); }));
    m_port = std::make_unique<ComPort>();
    QVERIFY(m_port->open(QStringLiteral("COM7"), {"9600", "7", "E", "1"}));
    m_fx = std::make_unique<Mitsubishi>();
    m_fx->setPort(m_port.get());
}

// The driver goes before the port it points to. The line goes here and not in the destructor,
// because its callback uses m_peer, and m_peer, declared after m_line, would be destroyed first.
void TestMitsubishi::cleanupTestCase()
{
    m_fx.reset();
    m_port.reset();
    m_line.reset();
}

// Six frames are expected: the refused greeting, the second read, the greeting before the first
// write, two writes and the last read. The refusal costs the first read its result, yet the
// greeting is not repeated, so reading and writing greet once each.
void TestMitsubishi::greetingOncePerDirection()
{
    auto tag = makeTag("D", TAG_DT_WORD16, 100);
    m_peer.poke(0x10C8, hex("3412"));
    m_peer.setRefuseEnq(true);
    QCOMPARE(m_fx->readData(tag.get()), 0); // refused greeting
    m_peer.setRefuseEnq(false);
    QCOMPARE(m_fx->readData(tag.get()), 1); // not greeted again
    QCOMPARE(QByteArray(reinterpret_cast<char *>(tag->GetReadBuffer()), 2), hex("3412"));

    DBTagObject live("w", TAG_DT_WORD16, PERMISSION_READWRITE, 2, 0, TAG_TYPE_IO, nullptr);
    live.SetData(7, false);
    tag->SetDBTagObject(&live);
    QCOMPARE(m_fx->writeData(tag.get()), 1);
    QCOMPARE(m_fx->writeData(tag.get()), 1);
    QCOMPARE(m_fx->readData(tag.get()), 1);

    QList<QByteArray> frames = m_line->responder().frames();
    QCOMPARE(frames.count(QByteArray(1, 0x05)), 2);
    QCOMPARE(frames.size(), 6);
    QCOMPARE(frames.at(0), QByteArray(1, 0x05));
    QCOMPARE(frames.at(1), hex("02 30 31 30 43 38 30 32 03 37 31"));
    QCOMPARE(frames.at(2), QByteArray(1, 0x05)); // first write greets
    m_line->responder().clearFrames();
}

void TestMitsubishi::readRequest_data()
{
    QTest::addColumn<QString>("area");
    // Types are given as eTagDataType numbers; in these rows 1 is a bit, 3 a byte, 5 a word, 6 a
    // long, 10 a float and 11 a double.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("byteAddress");

    QTest::newRow("D100 word: the worked example") << "D" << 5 << 100 << 0 << hex("02 30 31 30 43 38 30 32 03 37 31") << 0x10C8;
    QTest::newRow("offset adds to the address") << "D" << 5 << 90 << 10 << hex("02 30 31 30 43 38 30 32 03 37 31") << 0x10C8;
    // Bits are read by the byte: M starts at 0x0100 and 10 / 8 is 1, so one byte at 0x0101 is
    // asked for.
    QTest::newRow("M10 bit reads the byte holding it") << "M" << 1 << 10 << 0 << hex("02 30 30 31 30 31 30 31 03 35 36") << 0x0101;

    struct Row { const char *name, *area; int type, n, addr, count; };
    // Word areas advance two bytes per number, so T5 is 0x0800 + 10. C32 advances four and starts
    // at number 200, so 201 is 0x0C04. Bit areas advance one byte per eight numbers: the C32 200
    // bit is 0x01C0 + 25 = 0x01D9. The last D word is 0x1000 + 2 * 30719 = 0xFFFE.
    const Row rows[] = {
        {"X10 bit", "X", 1, 10, 0x0081, 1},
        {"Y16 word", "Y", 5, 16, 0x00A2, 2},
        {"S8 byte", "S", 3, 8, 0x0001, 1},
        {"T5 word", "T", 5, 5, 0x080A, 2},
        {"T5 bit is a contact", "T", 1, 5, 0x00C0, 1},
        {"C16 3 word", "C16", 5, 3, 0x0A06, 2},
        {"C32 200 long is the first", "C32", 6, 200, 0x0C00, 4},
        {"C32 201 long", "C32", 6, 201, 0x0C04, 4},
        {"C32 200 bit", "C32", 1, 200, 0x01D9, 1},
        {"D0 float", "D", 10, 0, 0x1000, 4},
        {"D7 double", "D", 11, 7, 0x100E, 8},
        {"unknown area as a bit area", "Z", 3, 16, 0x0002, 1},
        {"last D word that fits", "D", 5, 30719, 0xFFFE, 2},
    };
    for (const Row &r : rows) {
        QByteArray f = "0" + QByteArray::number(r.addr, 16).toUpper().rightJustified(4, '0')
            + QByteArray::number(r.count, 16).toUpper().rightJustified(2, '0') + "\x03";
        // The sum covers the characters after STX up to and including ETX, so it is taken before
        // STX is put in front, and it wraps at 256. For D0 float, "0100004" and ETX add up to
        // 0x158, sent as "58".
        uchar sum = 0;
        for (char c : f)
            sum += uchar(c);
        f = "\x02" + f + QByteArray(1, char(sum)).toHex().toUpper();
        QTest::newRow(r.name) << r.area << r.type << r.n << 0 << f << r.addr;
    }
}

void TestMitsubishi::readRequest()
{
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, address);
    QFETCH(int, offset);
    QFETCH(QByteArray, frame);
    QFETCH(int, byteAddress);
    auto tag = makeTag(area, type, address, offset);
    quint16 a = 0;
    int count = 0;
    QVERIFY(Mitsubishi::byteRange(tag.get(), &a, &count));
    QCOMPARE(int(a), byteAddress);
    uchar out[32];
    const int len = Mitsubishi::makeReadRequest(out, a, count);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(out), len), frame);
}

void TestMitsubishi::writeRequest_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("frame");

    // The address is sent high digit first, as "10C8", but the data in memory order, so 0x1234
    // goes out as "3412". The leading "1" marks a write, where a read has "0".
    QTest::newRow("D100 word, least significant byte first")
        << "D" << 5 << 100 << QVariant(0x1234) << hex("02 31 31 30 43 38 30 32 33 34 31 32 03 33 43");
    QTest::newRow("C32 201 long at 0x0C04")
        << "C32" << 6 << 201 << QVariant(0x12345678) << hex("02 31 30 43 30 34 30 34 37 38 35 36 33 34 31 32 03 31 33");
}

void TestMitsubishi::writeRequest()
{
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, address);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, frame);
    auto tag = makeTag(area, type, address);
    quint16 a = 0;
    int count = 0;
    QVERIFY(Mitsubishi::byteRange(tag.get(), &a, &count));
    DBTagObject live("w", eTagDataType(type), PERMISSION_READWRITE, count, 0, TAG_TYPE_IO, nullptr);
    live.SetData(value, false);
    // Kept in a variable because the request builder gets a pointer into it.
    const QByteArray bytes = live.GetWriteDataBytes();
    uchar out[64];
    const int len = Mitsubishi::makeWriteRequest(out, a, reinterpret_cast<const uchar *>(bytes.constData()), count);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(out), len), frame);
}

void TestMitsubishi::forceRequest_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QByteArray>("frame");

    // A force command names a bit number, not a byte address, and sends its low byte first: Y1 is
    // 0x0501, sent as "0105". Bit numbers are the area's byte address times eight, as 0x00A0 * 8 =
    // 0x0500 for Y. "7" switches on and "8" off. The characters of this frame and ETX add up to
    // 0x100, so the sum is "00".
    QTest::newRow("Y1 on: the worked example") << "Y" << 1 << true << hex("02 37 30 31 30 35 03 30 30");
    QTest::newRow("M0 off, low byte first") << "M" << 0 << false << hex("02 38 30 30 30 38 03 30 33");
    QTest::newRow("T0 on") << "T" << 0 << true << hex("02 37 30 30 30 36 03 30 30");
    QTest::newRow("C0 on") << "C16" << 0 << true << hex("02 37 30 30 30 45 03 30 46");
    QTest::newRow("S0 on") << "S" << 0 << true << hex("02 37 30 30 30 30 03 46 41");
}

void TestMitsubishi::forceRequest()
{
    QFETCH(QString, area);
    QFETCH(int, address);
    QFETCH(bool, on);
    QFETCH(QByteArray, frame);
    auto tag = makeTag(area, TAG_DT_BIT1, address);
    quint16 bit = 0;
    QVERIFY(Mitsubishi::bitAddress(tag.get(), &bit));
    uchar out[16];
    const int len = Mitsubishi::makeForceRequest(out, bit, on);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(out), len), frame);
}

void TestMitsubishi::refusedTags_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("canRead");
    QTest::addColumn<bool>("canWrite");

    QTest::newRow("X bit is input only") << "X" << 1 << 0 << true << false;
    QTest::newRow("X word is input only") << "X" << 5 << 0 << true << false;
    QTest::newRow("C32 dword is refused") << "C32" << 7 << 200 << true << false;
    QTest::newRow("C32 long is written") << "C32" << 6 << 200 << true << true;
    QTest::newRow("Y bit is forced") << "Y" << 1 << 1 << true << true;
    // Number 199 would give 0x0C00 - 4 = 0x0BFC, inside the 16-bit counters. D30720 would give
    // 0x1000 + 61440 = 0x10000, which wraps to 0 in 16 bits. The string needs a count of 256, but
    // two hex digits end at 255.
    QTest::newRow("C32 below 200 would hit C16") << "C32" << 6 << 199 << false << false;
    QTest::newRow("D beyond the 16-bit space") << "D" << 5 << 30720 << false << false;
    QTest::newRow("a 256-byte string does not fit a frame") << "D" << 13 << 0 << false << false;
}

void TestMitsubishi::refusedTags()
{
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, address);
    QFETCH(bool, canRead);
    QFETCH(bool, canWrite);
    auto tag = makeTag(area, type, address);
    // A string's size is not fixed by its type, so the row's 256 bytes are set on the tag.
    if (type == TAG_DT_STRING)
        tag->SetTagBufferLength(256);
    // No port is set: both checks judge the tag alone.
    Mitsubishi fx;
    QCOMPARE(fx.isCanRead(tag.get()), canRead);
    QCOMPARE(fx.isCanWrite(tag.get()), canWrite);
}

void TestMitsubishi::replyCheck_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("good");

    // 0x1234 stored at D100: "3412", sum of '3','4','1','2',ETX = 0xCD.
    QTest::newRow("good") << hex("02 33 34 31 32 03 43 44") << true;
    QTest::newRow("no STX") << hex("06 33 34 31 32 03 43 44") << false;
    QTest::newRow("no ETX") << hex("02 33 34 31 32 04 43 44") << false;
    QTest::newRow("wrong sum") << hex("02 33 34 31 32 03 43 45") << false;
    QTest::newRow("a data character changed") << hex("02 33 34 31 33 03 43 44") << false;
    QTest::newRow("lower-case sum") << hex("02 33 34 31 32 03 63 64") << true;
    // Characters that are not hex digits, each with a sum that matches.
    QTest::newRow("data ZZ*!") << hex("02 5A 5A 2A 21 03 30 32") << false;
    QTest::newRow("data with a space") << hex("02 33 34 31 20 03 42 42") << false;
    QTest::newRow("sum character T, read as D") << hex("02 33 34 31 32 03 43 54") << false;
}

void TestMitsubishi::replyCheck()
{
    // The 2 counts data bytes, so the reply is 1 + 4 + 1 + 2 = 8 characters long. The function is
    // not told the length; the caller must have that many in the buffer.
    QFETCH(QByteArray, reply);
    QFETCH(bool, good);
    QCOMPARE(Mitsubishi::checkReadReply(reinterpret_cast<const uchar *>(reply.constData()), 2), good);
}

void TestMitsubishi::readOverLine_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("byteAddress");
    QTest::addColumn<QByteArray>("memory");
    QTest::addColumn<QByteArray>("buffer");

    QTest::newRow("D200 word") << "D" << 5 << 200 << 0x1190 << hex("CDAB") << hex("CDAB");
    // M10 is bit 2 of the byte at 0x0101, and 04 has just that bit set. The tag gets 01 or 00, not
    // the byte that was read.
    QTest::newRow("M10 bit set") << "M" << 1 << 10 << 0x0101 << hex("04") << hex("01");
    QTest::newRow("M11 bit clear") << "M" << 1 << 11 << 0x0101 << hex("04") << hex("00");
    QTest::newRow("D10 float") << "D" << 10 << 10 << 0x1014 << hex("0000C03F") << hex("0000C03F");
    QTest::newRow("C32 202 long") << "C32" << 6 << 202 << 0x0C08 << hex("78563412") << hex("78563412");
}

void TestMitsubishi::readOverLine()
{
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, address);
    QFETCH(int, byteAddress);
    QFETCH(QByteArray, memory);
    QFETCH(QByteArray, buffer);
    m_peer.poke(byteAddress, memory);
    auto tag = makeTag(area, type, address);
    QCOMPARE(readWith(tag.get()), 1);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(tag->GetReadBuffer()), buffer.size()), buffer);
}

void TestMitsubishi::writeOverLine_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("byteAddress");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("D300 word") << "D" << 5 << 300 << QVariant(0x5678) << 0x1258 << hex("0000") << hex("7856");
    QTest::newRow("Y1 forced on") << "Y" << 1 << 1 << QVariant(1) << 0x00A0 << hex("00") << hex("02");
    // M8 and M9 share a byte: 03 must become 01, which a write of the whole byte from the tag's 0
    // would not give.
    QTest::newRow("M9 forced off keeps M8") << "M" << 1 << 9 << QVariant(0) << 0x0101 << hex("03") << hex("01");
    QTest::newRow("C32 203 long") << "C32" << 6 << 203 << QVariant(-2) << 0x0C0C << hex("00000000") << hex("FEFFFFFF");
}

void TestMitsubishi::writeOverLine()
{
    QFETCH(QString, area);
    QFETCH(int, type);
    QFETCH(int, address);
    QFETCH(QVariant, value);
    QFETCH(int, byteAddress);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    m_peer.poke(byteAddress, before);
    auto tag = makeTag(area, type, address);
    DBTagObject live("w", eTagDataType(type), PERMISSION_READWRITE, tag->GetDataTypeLength(), 0, TAG_TYPE_IO, nullptr);
    live.SetData(value, false);
    tag->SetDBTagObject(&live);
    QCOMPARE(m_fx->writeData(tag.get()), 1);
    // The peer's memory is checked before the read back, so an address mistaken alike in both
    // directions still shows.
    QCOMPARE(m_peer.peek(byteAddress, after.size()), after);
    // and it reads back
    QCOMPARE(readWith(tag.get()), 1);
    // A bit tag holds 0 or 1 while the row's last column is the whole byte: after M9 is forced off
    // the byte is 01, but the tag must read 0.
    if (type != TAG_DT_BIT1)
        QCOMPARE(QByteArray(reinterpret_cast<char *>(tag->GetReadBuffer()), after.size()), after);
    else
        QCOMPARE(int(tag->GetReadBuffer()[0]), value.toInt());
}

void TestMitsubishi::faultyReplies_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("readResult");
    QTest::addColumn<int>("writeResult");
    QTest::addColumn<int>("maxMs");

    // A read gives 0 when a bad answer came and -2 when it did not come in full; a write gives 0
    // for silence too. The time limit applies to the read: 500 ms leaves no room for waiting, 1500
    // ms allows one time-out.
    QTest::newRow("NAK fails at once") << int(FxPeer::Nak) << 0 << 0 << 500;
    QTest::newRow("wrong sum") << int(FxPeer::BadSum) << 0 << 1 << 500;
    QTest::newRow("reply stops short") << int(FxPeer::Short) << -2 << 1 << 1500;
    QTest::newRow("silence costs one time-out") << int(FxPeer::Silent) << -2 << 0 << 1500;
}

void TestMitsubishi::faultyReplies()
{
    QFETCH(int, fault);
    QFETCH(int, readResult);
    QFETCH(int, writeResult);
    QFETCH(int, maxMs);
    auto tag = makeTag("D", TAG_DT_WORD16, 50);
    DBTagObject live("w", TAG_DT_WORD16, PERMISSION_READWRITE, 2, 0, TAG_TYPE_IO, nullptr);
    live.SetData(9, false);
    tag->SetDBTagObject(&live);

    QElapsedTimer clock;
    clock.start();
    m_peer.arm(FxPeer::Fault(fault));
    QCOMPARE(readWith(tag.get()), readResult);
    QVERIFY2(clock.elapsed() < maxMs, qPrintable(QString::number(clock.elapsed())));
    // The next exchange is not confused by what the fault left on the line.
    m_peer.poke(0x1064, hex("2A00"));
    // D50 is at 0x1064. The value was put there after the fault, so 0x2A can come from a fresh
    // reply but not from a late or leftover one. It also shows that an armed fault is used up by
    // one exchange.
    QCOMPARE(readWith(tag.get()), 1);
    QCOMPARE(int(tag->GetReadBuffer()[0]), 0x2A);

    // A write's only answer is ACK or NAK; a sum or a short frame only
    // concerns read replies.
    m_peer.arm(FxPeer::Fault(fault));
    QCOMPARE(m_fx->writeData(tag.get()), writeResult);
}

void TestMitsubishi::nakThenRetryOnNextPass()
{
    // Through the device class: the refused read counts as a failure and is
    // asked again on the next pass. The line is the device's own now.
    m_fx.reset();
    // The driver went first, as it points to this port. COM7 has to be free before the device
    // opens it; m_line stays up to answer.
    m_port.reset();
    CWorkSpaceObj project;
    auto *def = new ComDevice;
    def->m_strName = QStringLiteral("FXPROTOCOL_1");
    // Stop bits come before parity here, the other way round from the list given to
    // ComPort::open() in initTestCase().
    def->m_strPortSettings = QStringLiteral("COM7|9600|7|1|E|0");
    project.Devices().insert(def);

    MitsubishiDevice device;
    QVERIFY(device.LoadData(QStringLiteral("FXPROTOCOL_1")));
    QCOMPARE(device.GetPortName(), QStringLiteral("COM7"));
    QCOMPARE(device.pauseAfterTagMs(), 10);
    // release() ends the unique_ptr's ownership, since the device is handed the bare pointer
    // below.
    auto *tag = makeTag("D", TAG_DT_WORD16, 400).release();
    tag->SetTagID(QStringLiteral("d400"));
    DBTagObject live("d400", TAG_DT_WORD16, PERMISSION_READWRITE, 2, 0, TAG_TYPE_IO, nullptr);
    tag->SetDBTagObject(&live);
    device.AddIOTagToDeviceTagList(tag);
    device.Start();
    m_peer.poke(0x1320, hex("3930")); // 12345

    m_peer.arm(FxPeer::Nak);
    // A refused read does not make the pass fail: DoLoop() still returns true, the failure is
    // counted and the live value stays 0. The good second pass sets the count back to 0 and
    // delivers 0x3039, which is 12345.
    QVERIFY(device.DoLoop());
    QCOMPARE(device.failureCount(), 1);
    QCOMPARE(live.GetData().toInt(), 0);
    QVERIFY(device.DoLoop());
    QCOMPARE(device.failureCount(), 0);
    QCOMPARE(live.GetData().toInt(), 12345);
    device.Stop();
}

QTEST_MAIN(TestMitsubishi)
#include "tst_mitsubishi.moc"
