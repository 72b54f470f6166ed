// Long serial replies at 9,600 baud with a new device's settings from the
// designer ("COM1|9600|8|1|No Check|50"): a slave on the far end of a socat
// pseudo-terminal pair sends its characters at the line's rate, so a reply
// of 125 registers takes 266 ms on the wire (532 ms in ASCII). The driver
// waits for as long as the reply needs on the line plus the device's answer
// time.

#include "modbuspeers.h"
#include "modbustesttag.h"

#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/comport.h"
#include "Vantor/drivers/lineguard.h"
#include "Vantor/drivers/mitsubishidevice.h"
#include "Vantor/drivers/modbusasciidevice.h"
#include "Vantor/drivers/modbusrtudevice.h"

#include <QtTest/QtTest>

#include <limits>
#include <memory>

namespace {

const QString kNewDeviceSettings = QStringLiteral("COM1|9600|8|1|No Check|50");

// A device of the project, its line on the near end of the pair.
void addSerialDevice(CWorkSpaceObj &project, const QString &name, const QString &protocol,
                     const QString &settings)
{
    auto *def = new ComDevice;
    def->m_strName = name;
    def->m_strProtocol = protocol;
    def->m_strPortSettings = settings;
    project.Devices().insert(def);
}

std::unique_ptr<PollingDevice> makeDevice(const QString &framer)
{
    if (framer == QLatin1String("rtu"))
        return std::make_unique<ModbusRTUDevice>();
    if (framer == QLatin1String("ascii"))
        return std::make_unique<ModbusASCIIDevice>();
    return std::make_unique<MitsubishiDevice>();
}

int protocolRead(PollingDevice &device, const QString &framer, IOTag *tag)
{
    if (framer == QLatin1String("rtu"))
        return static_cast<ModbusRTUDevice &>(device).protocol().readData(tag);
    if (framer == QLatin1String("ascii"))
        return static_cast<ModbusASCIIDevice &>(device).protocol().readData(tag);
    return static_cast<MitsubishiDevice &>(device).protocol().readData(tag);
}

// What the slave serves: Modbus register r holds 0x1000 + r (stored least
// significant byte first), FX byte a holds a & 0xff.
QByteArray expectedBytes(const QString &framer, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        if (framer == QLatin1String("fx"))
            bytes.append(char(i & 0xff));
        else if (i % 2 == 0)
            bytes.append(char((i / 2) & 0xff));
        else
            bytes.append(char(0x10 + (i / 2 >> 8)));
    }
    return bytes;
}

} // namespace

class tst_SerialReplyWait : public QObject
{
    Q_OBJECT

    peers::SerialPair m_pair;
    peers::Process m_slave;

    bool startSlave(const QString &framer)
    {
        return m_slave.start(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral(GV_TEST_DATA_DIR "/late_slave.py"), m_pair.far(),
                              QStringLiteral("--framer"), framer, QStringLiteral("--baud"), QStringLiteral("9600"),
                              QStringLiteral("--char-bits"), QStringLiteral("10")},
                             "ready");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pair.start());
        SerialPortReMappingTestAccess::map(QStringLiteral("COM1"), m_pair.near());
    }

    // The largest blocks: 125 registers (the most one Modbus read may ask
    // for) and 254 FX bytes (the most the FX driver asks for in one read).
    void largestBlock_data()
    {
        QTest::addColumn<QString>("framer");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("bytes");
        QTest::newRow("RTU, 125 registers") << "rtu" << "ModbusRTU_1" << "ModbusRTU" << "AI" << 250;
        QTest::newRow("ASCII, 125 registers") << "ascii" << "ModbusASCII_1" << "ModbusASCII" << "AI" << 250;
        QTest::newRow("FX, 254 bytes") << "fx" << "FX2N" << "FxProtocol" << "D" << 254;
    }
    void largestBlock()
    {
        QFETCH(QString, framer);
        QFETCH(QString, device);
        QFETCH(QString, protocol);
        QFETCH(QString, area);
        QFETCH(int, bytes);
        QVERIFY(startSlave(framer));
        CWorkSpaceObj project;
        addSerialDevice(project, device, protocol, kNewDeviceSettings);
        std::unique_ptr<PollingDevice> driver = makeDevice(framer);
        QVERIFY(driver->LoadData(device));
        QCOMPARE(static_cast<ComPort *>(driver->port())->baudRate(), 9600);

        TestTag block(area, TAG_DT_BLOCK, 0, bytes);
        // One read: a reply that came only on a second would be the late
        // reply of the first.
        QCOMPARE(protocolRead(*driver, framer, &block.tag), 1);
        QCOMPARE(block.readBytes(bytes).toHex(), expectedBytes(framer, bytes).toHex());
        m_slave.stop();
    }

    // The tag grouping's block of 100 registers on the device's polling
    // road: both ends of the block reach their live tags.
    void groupedBlockReachesTags()
    {
        QVERIFY(startSlave(QStringLiteral("rtu")));
        CWorkSpaceObj project;
        addSerialDevice(project, QStringLiteral("ModbusRTU_1"), QStringLiteral("ModbusRTU"), kNewDeviceSettings);
        ModbusRTUDevice driver;
        QVERIFY(driver.LoadData(QStringLiteral("ModbusRTU_1")));
        DBTagObject first(QStringLiteral("first"), TAG_DT_WORD16, PERMISSION_READWRITE, 2, QVariant(0), TAG_TYPE_IO,
                          nullptr);
        DBTagObject last(QStringLiteral("last"), TAG_DT_WORD16, PERMISSION_READWRITE, 2, QVariant(0), TAG_TYPE_IO,
                         nullptr);
        for (auto [live, address] : {std::make_pair(&first, 0), std::make_pair(&last, 99)}) {
            auto *tag = new IOTag;
            tag->SetTagID(live->GetID());
            tag->SetDeviceAddress(1);
            tag->SetRegisterArea(QStringLiteral("AI"));
            tag->SetRegisterAddress(address);
            tag->SetDataType(TAG_DT_WORD16);
            tag->SetTagBufferLength(8);
            tag->SetDBTagObject(live);
            driver.AddIOTagToDeviceTagList(tag);
        }
        driver.Start();
        IOTag *block = driver.FindIOTagByID(QStringLiteral("block_3x_0000"));
        QVERIFY(block);
        QCOMPARE(block->GetTagBufferLength(), 200);
        // Members of a failed block are read one by one: the block itself
        // must come through, on the first pass.
        driver.ReadIOTags();
        QVERIFY(block->isReadBlockReadTagSuccess());
        QCOMPARE(first.GetData().toInt(), 0x1000);
        QCOMPARE(last.GetData().toInt(), 0x1063);
        driver.Stop();
        m_slave.stop();
    }

    // The characters' time on the line follows its rate and frame format.
    void transferTime_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("ms");
        QTest::newRow("9600 8N1, RTU reply of 125 registers") << QStringList{"9600", "8", "N", "1"} << 255 << 266;
        QTest::newRow("9600 8N1, ASCII reply of 125 registers") << QStringList{"9600", "8", "N", "1"} << 511 << 533;
        QTest::newRow("9600 7E1, ten bits a character") << QStringList{"9600", "7", "E", "1"} << 96 << 100;
        QTest::newRow("19200 8E2") << QStringList{"19200", "8", "E", "2"} << 192 << 120;
        QTest::newRow("115200 8N1, one byte") << QStringList{"115200", "8", "N", "1"} << 1 << 1;
        QTest::newRow("nothing") << QStringList{"9600", "8", "N", "1"} << 0 << 0;
    }
    void transferTime()
    {
        QFETCH(QStringList, settings);
        QFETCH(int, bytes);
        QFETCH(int, ms);
        ComPort port;
        QVERIFY(port.open(QStringLiteral("COM1"), settings));
        QCOMPARE(port.transferMs(bytes), ms);
    }

    // A read given the longest wait there is still takes the bytes that
    // come; the device's answer time itself stays within its bound.
    void longestWait()
    {
        ComPort port;
        QVERIFY(port.open(QStringLiteral("COM1"), {"9600", "8", "N", "1"}));
        QFile far(m_pair.far());
        QVERIFY(far.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
        QCOMPARE(far.write("\x5a", 1), qint64(1));
        uchar byte = 0;
        QCOMPARE(port.read(&byte, 1, std::numeric_limits<int>::max()), 1);
        QCOMPARE(byte, uchar(0x5a));

        LineGuard line;
        line.setReplyTimeoutMs(std::numeric_limits<int>::max());
        QCOMPARE(line.replyTimeoutMs(), int(LineGuard::MaxAnswerMs));
        line.setReplyTimeoutMs(-5);
        QCOMPARE(line.replyWaitMs(100), 100);
    }
};

QTEST_MAIN(tst_SerialReplyWait)
#include "tst_serialreplywait.moc"
