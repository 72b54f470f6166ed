#include "../drivers/stationpeer.h"
#include "demodevice.h"
#include "demoruntime.h"
#include "tests/Vantor/history/pysqlite.h"

#include "Vantor/drivers/stationports.h"

#include <memory>

// The operator sets the Modbus demo's setpoint on its input page while the
// device is away (its pymodbus slave, which logs every write, stopped): the
// lost write is told as an event and kept in the history, and the device
// that comes back gets no late write; the tag shows the device's value again.
class tst_OfflineWrite : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    DemoDevice::WriteLogSlave m_slave{m_dir.filePath(QStringLiteral("writes.log"))};
    int m_port = 0;
    QStringList m_messages;
    std::unique_ptr<DemoRuntime> m_runtime;

    bool startSlave()
    {
        return m_slave.start(m_port,
                             {QStringLiteral("--hr=0=42"), QStringLiteral("--hr=1=1"), QStringLiteral("--hr=2=75")});
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
        StationPorts::SetForTest(0, 0);
        m_runtime = std::make_unique<DemoRuntime>(&m_messages);
        m_port = StationPeer::freePort();
    }
    void cleanupTestCase()
    {
        m_runtime.reset();
        m_slave.stop();
    }

    void writeWhileTheDeviceIsAwayIsTold()
    {
        QVERIFY(startSlave());
        LindrelTime engine(
            DemoDevice::writeProject(m_dir.filePath(QStringLiteral("project")), true, true, m_port));
        QVERIFY(engine.Load(0));
        QVERIFY(engine.Start());
        CGVParamObj *setpoint = theApp()->Project()->FindParamByName(QStringLiteral("Setpoint"));
        QVERIFY(setpoint);
        QTRY_COMPARE_WITH_TIMEOUT(setpoint->m_dCurrentValue, 75.0, 10000);

        const QString device = QStringLiteral("MODBUSTCP_1");
        m_slave.stop();
        QTRY_COMPARE_WITH_TIMEOUT(
            DemoDevice::eventCount(device, QStringLiteral("Device MODBUSTCP_1 does not answer"), 1002), 1, 20000);

        // The operator opens the input page and types 55 into the setpoint box.
        GraphPage *main = DemoRuntime::PageOf(DemoRuntime::Overview);
        QVERIFY(main);
        GraphPage *page = DemoRuntime::Open(main, DemoRuntime::Input);
        QVERIFY(page && page->isVisible());
        m_messages.clear();
        QVERIFY(DemoRuntime::EnterSetpoint(page, QStringLiteral("55")));
        DemoRuntime::Tap(page, QPoint(600, 400));

        // The write the device never got is told, once, on the panel and as
        // an event, and stored; the tag shows the device's 75 again, and so
        // do the value text and the ruler.
        const QString lost = QStringLiteral("value 55 not written to tag Setpoint: the device did not take it");
        QTRY_COMPARE_WITH_TIMEOUT(DemoDevice::eventCount(device, lost, 1002), 1, 20000);
        QTRY_COMPARE(m_messages, QStringList{lost});
        QCOMPARE(setpoint->m_dCurrentValue, 75.0);
        CGVDrawShape *text = page->GetCurPage()->FindShapeWithKey1(QStringLiteral("SetpointText"));
        CGVDrawShape *ruler = page->GetCurPage()->FindShapeWithKey1(QStringLiteral("SetpointBar"));
        QVERIFY(text && ruler);
        page->UpdateParamData(page->GetCurPage());
        QCOMPARE(ruler->GetCurrentValue(), 75.0);
        QCOMPARE(text->GetCurrentValue(), 75.0);
        const QString file = m_dir.filePath(QStringLiteral("project/demo.db"));
        const QString table = QStringLiteral("EVENT") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        QTRY_COMPARE_WITH_TIMEOUT(
            PySqlite::query(file, QStringLiteral("SELECT CONTENT, TAG FROM %1 WHERE TAG LIKE 'value 55 %'").arg(table)),
            (QList<QStringList>{{device, lost}}), 5000);

        // The device comes back: it keeps its own value, no late write
        // reaches it, and the tag shows that value again.
        QVERIFY(startSlave());
        QTRY_COMPARE_WITH_TIMEOUT(
            DemoDevice::eventCount(device, QStringLiteral("Device MODBUSTCP_1 answers again"), 1003), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(setpoint->m_dCurrentValue, 75.0, 10000);
        QTest::qWait(500);
        QCOMPARE(m_slave.writes(), QStringList());
        QCOMPARE(DemoDevice::eventCount(device, lost, 1002), 1);

        engine.Stop();
        engine.Unload();
    }
};

QTEST_MAIN(tst_OfflineWrite)
#include "tst_offlinewrite.moc"
