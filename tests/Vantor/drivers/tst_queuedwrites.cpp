#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/portthread.h"
#include "Vantor/drivers/tcpipmodbusdevice.h"

#include "modbuspeers.h"
#include "plctestutil.h"
#include "tests/modbuspeer.h"

#include <QtTest/QtTest>

#include <memory>
#include <vector>

// Writes set through the tag database faster than the line sends them, all
// queued before the port thread sends the first: the pymodbus slave's write
// log must hold each value the operator set, once, in the order set.
class TestQueuedWrites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eachWriteKeepsItsValue_data();
    void eachWriteKeepsItsValue();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ModbusPeer::WriteLogSlave> m_slave;
    CWorkSpaceObj m_project;
    int m_port = 0;
};

namespace {

struct Bound {
    const char *id;
    const char *area;
    int address;
    int type;
};
// The last one marks the end of a row's writes.
const Bound kTags[] = {
    {"coil", "DO", 2, TAG_DT_BIT1},
    {"reg", "AO", 3, TAG_DT_WORD16},
    {"other", "AO", 4, TAG_DT_WORD16},
    {"mark", "AO", 9, TAG_DT_WORD16},
};
const char kDevice[] = "MODBUSTCP_QUEUE";

} // namespace

void TestQueuedWrites::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_port = peers::freeTcpPort();
    m_slave.reset(new ModbusPeer::WriteLogSlave(m_dir.filePath(QStringLiteral("writes.log"))));
    QVERIFY2(m_slave->start(m_port), "the pymodbus write-log slave (tests/Vantor/app/entry_slave.py) did not start");
    auto *def = new NetDevice;
    def->m_strName = QString::fromLatin1(kDevice);
    def->m_strPortSettings = QStringLiteral("127.0.0.1|%1|x|0").arg(m_port);
    m_project.Devices().insert(def);
}

void TestQueuedWrites::cleanupTestCase()
{
    m_slave.reset();
}

void TestQueuedWrites::eachWriteKeepsItsValue_data()
{
    QTest::addColumn<QStringList>("set");
    QTest::addColumn<QStringList>("logged");

    QTest::newRow("coil on, off, on") << QStringList{"coil=1", "coil=0", "coil=1"}
                                      << QStringList{"co 2 1", "co 2 0", "co 2 1"};
    QTest::newRow("a pulse: on, off") << QStringList{"coil=1", "coil=0"} << QStringList{"co 2 1", "co 2 0"};
    QTest::newRow("register 1, 2, 3") << QStringList{"reg=1", "reg=2", "reg=3"}
                                      << QStringList{"hr 3 1", "hr 3 2", "hr 3 3"};
    QTest::newRow("two registers interleaved") << QStringList{"reg=10", "other=20", "reg=11", "other=21"}
                                               << QStringList{"hr 3 10", "hr 4 20", "hr 3 11", "hr 4 21"};
    QTest::newRow("coil and register interleaved") << QStringList{"coil=1", "reg=7", "coil=0", "reg=8"}
                                                   << QStringList{"co 2 1", "hr 3 7", "co 2 0", "hr 3 8"};
    // Each entry is one write, even of the value before it.
    QTest::newRow("the same value twice") << QStringList{"reg=5", "reg=5"} << QStringList{"hr 3 5", "hr 3 5"};
}

void TestQueuedWrites::eachWriteKeepsItsValue()
{
    QFETCH(QStringList, set);
    QFETCH(QStringList, logged);

    TCPIPModbusDevice device;
    QVERIFY(device.LoadData(QString::fromLatin1(kDevice)));
    std::vector<std::unique_ptr<DBTagObject>> live;
    for (const Bound &b : kTags) {
        const QString id = QString::fromLatin1(b.id);
        auto *tag = new IOTag;
        tag->SetTagID(id);
        tag->SetDeviceName(QString::fromLatin1(kDevice));
        tag->SetDeviceAddress(1);
        tag->SetRegisterArea(QString::fromLatin1(b.area));
        tag->SetRegisterAddress(b.address);
        tag->SetDataType(b.type);
        tag->SetPermissionType(PERMISSION_WRITEONLY);
        tag->SetTagBufferLength(8);
        live.push_back(std::make_unique<DBTagObject>(id, eTagDataType(b.type), PERMISSION_WRITEONLY,
                                                     b.type == TAG_DT_BIT1 ? 1 : 2, 0, TAG_TYPE_IO, nullptr));
        live.back()->SetVendor(&device);
        tag->SetDBTagObject(live.back().get());
        RealTimeDB::rtdb.insert(id, live.back().get());
        device.AddIOTagToDeviceTagList(tag);
    }
    const int before = m_slave->writes().size();

    // All set and queued in one go, before the port thread runs: none has
    // gone out when the next is set.
    for (const QString &step : set) {
        const QStringList parts = step.split(QLatin1Char('='));
        RealTimeDB::SetData(parts.at(0), parts.at(1).toInt());
    }
    // A last write behind them: once it is in the log, every write queued
    // before it has had its turn.
    RealTimeDB::SetData(QStringLiteral("mark"), 999);
    const QString markLine = QStringLiteral("hr 9 999");

    PortThread thread(device.GetPortName());
    thread.AddVendor(&device);
    thread.Start();
    QStringList got;
    const bool marked = plc::waitFor(
        [&] {
            got = m_slave->writes().mid(before);
            return got.contains(markLine);
        },
        60000, 5);
    thread.Stop();
    for (const Bound &b : kTags)
        RealTimeDB::rtdb.remove(QString::fromLatin1(b.id));
    QVERIFY2(marked, qPrintable(QStringLiteral("waited 60 s for the write %1; the slave logged: %2")
                                    .arg(markLine, got.join(QStringLiteral(", ")))));
    got.removeOne(markLine);
    QVERIFY2(got == logged, qPrintable(QStringLiteral("logged: %1; expected: %2")
                                           .arg(got.join(QStringLiteral(", ")), logged.join(QStringLiteral(", ")))));
    // The tag holds the last value set.
    const QStringList last = set.last().split(QLatin1Char('='));
    for (const auto &tag : live)
        if (tag->GetID() == last.at(0))
            QCOMPARE(tag->GetData().toInt(), last.at(1).toInt());
}

QTEST_MAIN(TestQueuedWrites)
#include "tst_queuedwrites.moc"
