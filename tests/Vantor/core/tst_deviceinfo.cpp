/*
 * Checks DeviceInfo against a hand-written byte image of two devices, one serial and one network.
 * Saving objects with known fields must give exactly those bytes, and loading the bytes must give
 * the fields back and save to the same bytes again. The other tests reuse the image, cut it short
 * or replace its head to cover lookups, unknown kinds and damaged input. The streams keep
 * QDataStream's defaults, so integers are big-endian and strings are UTF-16 behind a byte length.
 */
#include "Vantor/core/deviceinfo.h"

#include <QtTest>

namespace
{
// One serial and one network device, field by field from the file layout.
const char *const TwoDevicesHex =
    "00000002"                                     // count
    "00000001"                                     // kind: serial
    "00000001" "ffffffff" "000000060052005f0031"   // id 1, text 2 null, name "R_1"
    "00000004" "00000000" "000000020078"           // number 4, protocol "", text 6 "x"
    "00000007" "00000008" "00000009" "01" "0000000b"   // numbers 7-9, flag 10, number 11
    "000000220043004f004d0031007c0039003600300030007c0038007c0031007c004e007c0030"
    "000000080043004f004d0031"                     // port "COM1"
    "00002580" "00000008"                          // 9600 baud, 8 data bits
    "3ff8000000000000"                             // stop bits 1.5 as a double
    "00000002004e" "00000000"                      // parity "N", last number
    "00000002"                                     // kind: network
    "00000002" "00000000" "000000060054005f0032"   // id 2, text 2 "", name "T_2"
    "00000000" "ffffffff" "ffffffff"
    "00000000" "00000000" "00000000" "00" "00000000"
    "000000160031002e0032002e0033002e0034007c003500300032"   // "1.2.3.4|502"
    "0000000e0031002e0032002e0033002e0034"         // address
    "000001f6" "ffffffff" "ffffffff";              // port 502, text null, number -1

// Serialises into memory, so the layout can be compared byte for byte without a file.
QByteArray save(const DeviceInfo &info)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    info.save(s);
    return out;
}
}

class TestDeviceInfo : public QObject
{
    Q_OBJECT

private slots:
    void writesTheFileLayout();
    void readsItBack();
    void noDevices();
    void lookups();
    void unknownKindHasNoBody();
    void negativeCount();
    void truncated_data();
    void truncated();
};

void TestDeviceInfo::writesTheFileLayout()
{
    DeviceInfo info;
    auto *com = new ComDevice;
    com->m_nID = 1;
    com->m_strName = "R_1";
    com->m_nNumber4 = 4;
    com->m_strProtocol = "";
    com->m_strText6 = "x";
    com->m_nNumber7 = 7;
    com->m_nNumber8 = 8;
    com->m_nNumber9 = 9;
    com->m_bFlag10 = true;
    com->m_nNumber11 = 11;
    // The settings text says 1 stop bit while the separate field below is set to 1.5. Both must
    // appear in the output as given, which shows that neither is derived from the other.
    com->m_strPortSettings = "COM1|9600|8|1|N|0";
    com->m_strPort = "COM1";
    com->m_nBaudRate = 9600;
    com->m_nDataBits = 8;
    com->m_fStopBits = 1.5f;
    com->m_strParity = "N";
    // This text has no place in the expected bytes, so a save that included it would fail the
    // comparison.
    com->m_strProperty = "not stored";
    info.insert(com);
    auto *net = new NetDevice;
    net->m_nID = 2;
    // Set to empty on purpose: an empty string is stored as length 00000000, while the null text
    // of the serial device is stored as ffffffff.
    net->m_strText2 = "";
    net->m_strName = "T_2";
    net->m_strPortSettings = "1.2.3.4|502";
    net->m_strAddress = "1.2.3.4";
    net->m_nPort = 502;
    net->m_nNumber = -1;
    info.insert(net);
    // toHex gives lower-case digits, so the expected text must be lower case as well.
    QCOMPARE(save(info).toHex(), QByteArray(TwoDevicesHex));
}

void TestDeviceInfo::readsItBack()
{
    const QByteArray bytes = QByteArray::fromHex(TwoDevicesHex);
    QDataStream s(bytes);
    DeviceInfo info;
    // If the load appended instead of replacing, the list would hold three entries rather than
    // two.
    info.insert(new DeviceInfoObject);   // replaced by the read
    QVERIFY(info.load(s));
    QCOMPARE(info.list().size(), 2);
    auto *com = dynamic_cast<ComDevice *>(info.list()[0]);
    auto *net = dynamic_cast<NetDevice *>(info.list()[1]);
    QVERIFY(com && net);
    QCOMPARE(com->m_nKind, 1);
    QCOMPARE(com->m_nNumber8, 8);
    QCOMPARE(com->m_fStopBits, 1.5f);
    QVERIFY(com->m_strText2.isNull());
    // Null and empty must stay apart after loading, or the final save could not reproduce the
    // original bytes.
    QVERIFY(!com->m_strProtocol.isNull() && com->m_strProtocol.isEmpty());
    QVERIFY(com->m_strProperty.isEmpty());
    QCOMPARE(net->m_strAddress, QString("1.2.3.4"));
    QCOMPARE(net->m_nNumber, -1);
    QCOMPARE(save(info), bytes);
}

void TestDeviceInfo::noDevices()
{
    DeviceInfo info;
    QCOMPARE(save(info).toHex(), QByteArray("00000000"));
}

void TestDeviceInfo::lookups()
{
    const QByteArray bytes = QByteArray::fromHex(TwoDevicesHex);
    QDataStream s(bytes);
    DeviceInfo info;
    QVERIFY(info.load(s));
    QCOMPARE(info.getDeviceInfoObjectByName("T_2"), info.list()[1]);
    QVERIFY(!info.getDeviceInfoObjectByName("t_2"));   // device names are exact
    QVERIFY(!info.getDeviceInfoObjectByName("T_2 "));
    QCOMPARE(info.getDeviceInfoObjectByID(1), info.list()[0]);
    QVERIFY(!info.getDeviceInfoObjectByID(3));
    // After this the network device with id 2 moves to index 0, so the calls below act on it and
    // the largest id left is 2.
    QCOMPARE(info.del(info.list()[0]), 0);
    QCOMPARE(info.list().size(), 1);
    QCOMPARE(info.update(info.list()[0]), 0);
    // The largest id left; a new definition takes the next.
    QCOMPARE(info.getLastInsertId(), info.list()[0]->m_nID);
    QVERIFY(info.getLastInsertId() > 0);
    QCOMPARE(info.delAll(), 0);
    QVERIFY(info.list().isEmpty());
    QCOMPARE(info.getLastInsertId(), 0);
}

void TestDeviceInfo::unknownKindHasNoBody()
{
    // Count 2: kind 7 (nothing follows it), then a plain record.
    DeviceInfo one;
    auto *plain = new DeviceInfoObject;
    plain->m_strName = "P_1";
    one.insert(plain);
    // mid(4) drops the saved count, leaving just the plain record behind the new count and the
    // bare kind 7. The unknown kind uses up one of the two announced entries without adding a
    // device.
    QByteArray bytes = QByteArray::fromHex("00000002" "00000007") + save(one).mid(4);
    QDataStream s(bytes);
    DeviceInfo info;
    QVERIFY(info.load(s));
    QCOMPARE(info.list().size(), 1);
    QCOMPARE(info.list()[0]->m_strName, QString("P_1"));
    QCOMPARE(info.list()[0]->m_nKind, 0);
}

void TestDeviceInfo::negativeCount()
{
    // Read as a signed 32-bit number, the count is -1, which must make the load fail rather than
    // pass as an empty list.
    const QByteArray bytes = QByteArray::fromHex("ffffffff");
    QDataStream s(bytes);
    DeviceInfo info;
    QVERIFY(!info.load(s));
    QVERIFY(info.list().isEmpty());
}

// Each row gives the number of bytes kept. 8 is the 4-byte count plus the 4-byte kind, and 20 ends
// right behind the length of the first name, before its characters.
void TestDeviceInfo::truncated_data()
{
    QTest::addColumn<int>("keep");
    QTest::newRow("inside the count") << 2;
    QTest::newRow("after the first kind") << 8;
    QTest::newRow("inside a name") << 20;
    QTest::newRow("inside the stop bits") << 110;
    // Two hex digits make one byte, so half the text length is the full size. Cutting one byte
    // damages the last number of the second device and leaves the first one whole.
    QTest::newRow("one byte short") << int(strlen(TwoDevicesHex) / 2 - 1);
}

void TestDeviceInfo::truncated()
{
    QFETCH(int, keep);
    const QByteArray bytes = QByteArray::fromHex(TwoDevicesHex).left(keep);
    QDataStream s(bytes);
    DeviceInfo info;
    QVERIFY(!info.load(s));
    // Only whole records are kept.
    QVERIFY(info.list().size() <= 1);
}

QTEST_MAIN(TestDeviceInfo)
#include "tst_deviceinfo.moc"
