// Device-side tags, device settings from the project's device definitions,
// the driver interface's common members and the byte helpers.

#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/bytehelpers.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/ivendor.h"
#include "Vantor/drivers/vendorprivate.h"

#include <QtTest/QtTest>

class tst_DriverInterface : public QObject
{
    Q_OBJECT
private slots:
    void dataTypeLength_data();
    void dataTypeLength();
    void tagDefaultsAndAssignment();
    void properties_data();
    void properties();
    void comSettings_data();
    void comSettings();
    void netSettings();
    void unknownDevice();
    void vendorTagListAndQueue();
    void checkSums();
    void wordOrder();
    void hexText();
    void decimalAndBcd_data();
    void decimalAndBcd();
};

void tst_DriverInterface::dataTypeLength_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("length");
    const int buffer = 24;
    const int expected[] = {0, 1, 1, 1, 2, 2, 4, 4, 8, 8, 4, 8, 2, buffer, buffer, buffer, buffer};
    for (int type = 0; type <= 16; ++type)
        QTest::newRow(qPrintable(QStringLiteral("type %1").arg(type))) << type << expected[type];
}

void tst_DriverInterface::dataTypeLength()
{
    QFETCH(int, type);
    QFETCH(int, length);
    IOTag tag;
    tag.SetTagBufferLength(24);
    tag.SetDataType(type);
    QCOMPARE(tag.GetDataTypeLength(), length);
}

void tst_DriverInterface::tagDefaultsAndAssignment()
{
    IOTag a;
    QCOMPARE(a.GetTagBufferLength(), 0);
    QVERIFY(!a.GetDBTagObject());
    QVERIFY(!a.getBlockReadTag());
    QVERIFY(!a.isReadBlockReadTagSuccess());
    QVERIFY(a.getBlockReadTagId().isEmpty());
    a.SetDeviceName(QStringLiteral("MODBUSRTU_1"));
    a.SetPermissionType(2);
    a.SetDeviceAddress(17);
    a.SetRegisterArea(QStringLiteral("AO"));
    a.SetRegisterAddress(100);
    a.SetDataType(10);
    a.SetOffset(3);
    a.SetMaxValue(9);
    a.SetMinValue(-9);
    a.SetInitializeValue(4);
    a.SetScale(0.5f);
    a.SetInFrameAddress(6);
    a.SetTagID(QStringLiteral("T1"));
    a.SetTagBufferLength(8);
    a.GetReadBuffer()[0] = 0x55;
    a.setBlockReadTagId(QStringLiteral("block_4x_0000"));
    a.setReadBlockReadTagSuccess(true);
    a.setBlockReadTag(&a);

    IOTag b;
    b = a;
    QCOMPARE(b.GetDeviceName(), QStringLiteral("MODBUSRTU_1"));
    QCOMPARE(b.GetPermissionType(), 2);
    QCOMPARE(b.GetDeviceAddress(), 17);
    QCOMPARE(b.GetRegisterArea(), QStringLiteral("AO"));
    QCOMPARE(b.GetRegisterAddress(), 100);
    QCOMPARE(b.GetDataType(), 10);
    QCOMPARE(b.GetOffset(), 3);
    QCOMPARE(b.GetMaxValue(), 9);
    QCOMPARE(b.GetMinValue(), -9);
    QCOMPARE(b.GetInitializeValue(), 4);
    QCOMPARE(b.GetScale(), 0.5f);
    QCOMPARE(b.GetInFrameAddress(), 6);
    QCOMPARE(b.GetTagID(), QStringLiteral("T1"));
    QCOMPARE(b.GetTagBufferLength(), 8);
    // Fresh buffers, and the block-read fields are not copied.
    QVERIFY(b.GetReadBuffer() != a.GetReadBuffer());
    QCOMPARE(int(b.GetReadBuffer()[0]), 0);
    QVERIFY(b.getBlockReadTagId().isEmpty());
    QVERIFY(!b.isReadBlockReadTagSuccess());
    QVERIFY(!b.getBlockReadTag());
}

void tst_DriverInterface::properties_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantMap>("map");
    QTest::newRow("skips items without exactly one =") << "a=1|b=2=3||c=" << QVariantMap{{"a", "1"}, {"c", ""}};
    QTest::newRow("a later key wins") << "k=1|k=2" << QVariantMap{{"k", "2"}};
    QTest::newRow("nothing trimmed") << " k = v " << QVariantMap{{" k ", " v "}};
    QTest::newRow("empty text") << "" << QVariantMap();
}

void tst_DriverInterface::properties()
{
    QFETCH(QString, text);
    QFETCH(QVariantMap, map);
    QMap<QString, QVariant> got{{"stale", 1}};
    VendorPrivate::parsePropertiesFromString(text, got);
    QCOMPARE(got, map);
}

void tst_DriverInterface::comSettings_data()
{
    QTest::addColumn<QString>("portSettings");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("dataBits");
    QTest::addColumn<float>("stopBits");
    QTest::addColumn<QString>("parity");
    QTest::newRow("six items") << "COM2|9600|8|1|N|0" << "COM2" << 9600 << 8 << 1.0f << "N";
    QTest::newRow("one and a half stop bits") << "COM5|19200|7|1.5|E|0" << "COM5" << 19200 << 7 << 1.5f << "E";
    QTest::newRow("five items load no port") << "COM2|9600|8|1|N" << "" << 0 << 0 << 0.0f << "";
}

void tst_DriverInterface::comSettings()
{
    QFETCH(QString, portSettings);
    QFETCH(QString, port);
    QFETCH(int, baud);
    QFETCH(int, dataBits);
    QFETCH(float, stopBits);
    QFETCH(QString, parity);
    CWorkSpaceObj project;
    auto *def = new ComDevice;
    def->m_strName = QStringLiteral("MODBUSRTU_A");
    def->m_nNumber8 = 50;
    def->m_strPortSettings = portSettings;
    def->m_strProperty = QStringLiteral("x=1");
    project.Devices().insert(def);
    ComDevicePrivate settings;
    QVERIFY(settings.LoadData(QStringLiteral("MODBUSRTU_A")));
    QCOMPARE(settings.m_portKind, QStringLiteral("COM"));
    QCOMPARE(settings.m_deviceName, QStringLiteral("MODBUSRTU_A"));
    QCOMPARE(settings.m_pollDelay, 50);
    QCOMPARE(settings.m_retryCount, 1);
    QCOMPARE(settings.m_reconnectInterval, 5);
    QCOMPARE(settings.m_properties.value("x").toString(), QStringLiteral("1"));
    QCOMPARE(settings.m_portName, port);
    QCOMPARE(settings.m_baudRate, baud);
    QCOMPARE(settings.m_dataBits, dataBits);
    QCOMPARE(settings.m_stopBits, stopBits);
    QCOMPARE(settings.m_parity, parity);
}

void tst_DriverInterface::netSettings()
{
    CWorkSpaceObj project;
    auto *def = new NetDevice;
    def->m_strName = QStringLiteral("MODBUSTCP_A");
    def->m_strPortSettings = QStringLiteral("192.168.0.7|502|any|0");
    project.Devices().insert(def);
    NetDevicePrivate settings;
    QVERIFY(settings.LoadData(QStringLiteral("MODBUSTCP_A")));
    QCOMPARE(settings.m_portKind, QStringLiteral("NET"));
    QCOMPARE(settings.m_host, QStringLiteral("192.168.0.7"));
    QCOMPARE(settings.m_port, 502);
    QCOMPARE(settings.m_third, QStringLiteral("any"));
}

void tst_DriverInterface::unknownDevice()
{
    CWorkSpaceObj project;
    auto *def = new NetDevice;
    def->m_strName = QStringLiteral("MODBUSTCP_A");
    project.Devices().insert(def);
    NetDevicePrivate settings;
    QVERIFY(!settings.LoadData(QStringLiteral("modbustcp_a"))); // names match exactly
    QVERIFY(settings.m_deviceName.isEmpty());
    QVERIFY(settings.m_portKind.isEmpty());
}

void tst_DriverInterface::vendorTagListAndQueue()
{
    struct Vendor : IVendor
    {
        int queued()
        {
            std::lock_guard<std::mutex> lock(m_writeQueueMutex);
            return m_writeQueue.size();
        }
        void fail(int n) { m_failureCount = n; }
    };
    QPointer<IOTag> a = new IOTag;
    QPointer<IOTag> b = new IOTag;
    a->SetTagID(QStringLiteral("A"));
    b->SetTagID(QStringLiteral("B"));
    {
        Vendor v;
        v.AddIOTagToDeviceTagList(a);
        v.AddIOTagToDeviceTagList(b);
        v.AddIOTagToDeviceTagList(a);
        QCOMPARE(v.FindIOTagByID(QStringLiteral("B")), b.data());
        QVERIFY(!v.FindIOTagByID(QStringLiteral("b")));
        v.AddIOTagToDeviceTagWriteQueue(a);
        v.AddIOTagToDeviceTagWriteQueue(a);
        QCOMPARE(v.queued(), 2);
        QVERIFY(v.IsOnLine());
        v.fail(4);
        QVERIFY(v.IsOnLine());
        v.fail(5);
        QVERIFY(!v.IsOnLine());
        QVERIFY(v.IsRestart());
        QVERIFY(!v.IsRunning());
        v.Start();
        QVERIFY(v.IsRunning());
    } // deletes each tag once, queued or not
    QVERIFY(a.isNull());
    QVERIFY(b.isNull());
}

void tst_DriverInterface::checkSums()
{
    const uchar data[] = {0x01, 0xff, 0x10};
    QCOMPARE(AddCheckSum(data, 3), 0x110u);
    QCOMPARE(AddCheckSum(data, 0), 0u);
    QCOMPARE(XorCheckSum(data, 3), uchar(0xee));
    QCOMPARE(XorCheckSum(data, 0), uchar(0));
}

void tst_DriverInterface::wordOrder()
{
    uchar words[] = {1, 2, 3, 4, 5, 6};
    RecoverSelfWordData(words, 6);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(words), 6).toHex(), QByteArray("050603040102"));
    uchar swap[] = {1, 2, 3, 4, 5};
    _RecoverSelfWordData(swap, 5);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(swap), 5).toHex(), QByteArray("0201040305"));
    const uchar src[] = {1, 2, 3};
    uchar dst[3];
    RecoverData(src, dst, 3);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(dst), 3).toHex(), QByteArray("030201"));
    RecoverSelfData(dst, 3);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(dst), 3).toHex(), QByteArray("010203"));
    uchar le[4];
    SetDataAsWord(le, 0x1234);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(le), 2).toHex(), QByteArray("3412"));
    QCOMPARE(GetDataAsWord(le), quint16(0x1234));
    SetDataAsquint32(le, 0x12345678);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(le), 4).toHex(), QByteArray("78563412"));
    QCOMPARE(GetDataAsquint32(le), quint32(0x12345678));
}

void tst_DriverInterface::hexText()
{
    const uchar data[] = {0x1a, 0x05};
    uchar text[4];
    MakeCodeToAsii(data, text, 2);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(text), 4), QByteArray("1A05"));
    uchar back[2];
    MakeAsiiToCode(text, back, 2);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(back), 2).toHex(), QByteArray("1a05"));
}

void tst_DriverInterface::decimalAndBcd_data()
{
    QTest::addColumn<QString>("helper");
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("result");
    QTest::newRow("BCD 1234 in 3 bytes") << "bcd" << 1234u << 3 << QByteArray::fromHex("001234") << 2;
    QTest::newRow("BCD 123 in 2 bytes") << "bcd" << 123u << 2 << QByteArray::fromHex("0123") << 2;
    QTest::newRow("BCD 0") << "bcd" << 0u << 2 << QByteArray::fromHex("0000") << 0;
    QTest::newRow("BCD too wide keeps the low digits") << "bcd" << 123456u << 2 << QByteArray::fromHex("3456") << 2;
    QTest::newRow("decimal 42 in 5") << "asc" << 42u << 5 << QByteArray("00042") << 2;
    QTest::newRow("decimal 0 in 3") << "asc" << 0u << 3 << QByteArray("000") << 0;
    QTest::newRow("decimal 12345 in 3 drops the high digits") << "asc" << 12345u << 3 << QByteArray("345") << 3;
}

void tst_DriverInterface::decimalAndBcd()
{
    QFETCH(QString, helper);
    QFETCH(uint, value);
    QFETCH(int, width);
    QFETCH(QByteArray, bytes);
    QFETCH(int, result);
    uchar buf[8];
    std::fill(buf, buf + 8, uchar(0xee));
    const int n = helper == QLatin1String("bcd") ? SetWordToBcdData(buf, value, width) : SetWordToAscData(buf, value, width);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buf), width).toHex(), bytes.toHex());
    QCOMPARE(n, result);
    QCOMPARE(int(buf[width]), 0xee);
    if (helper == QLatin1String("bcd") && value < 10000)
        QCOMPARE(GetWordAsBcdData(buf, width), quint32(value));
    QCOMPARE(HEX_to_BCD(0x59), 59);
    QCOMPARE(GetWordAsBcdData(buf, 0), quint32(0));
}

QTEST_MAIN(tst_DriverInterface)
#include "tst_driverinterface.moc"
