#include "../drivers/stationpeer.h"
#include "demodevice.h"
#include "demoruntime.h"

#include "Vantor/drivers/stationports.h"

#include <memory>

// The Modbus demo with its device on a port where nothing answers, from the
// start: the setpoint the operator types is told as lost, on the panel and
// as an event, and the page goes on showing the value it showed before,
// never the one the device did not take.
class tst_OfflineStartWrite : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QStringList m_messages;
    std::unique_ptr<DemoRuntime> m_runtime;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
        StationPorts::SetForTest(0, 0);
        m_runtime = std::make_unique<DemoRuntime>(&m_messages);
    }
    void cleanupTestCase() { m_runtime.reset(); }

    void lostWriteLeavesThePageAsItWas()
    {
        LindrelTime engine(DemoDevice::writeProject(m_dir.filePath(QStringLiteral("project")), true, true,
                                                    StationPeer::freePort()));
        QVERIFY(engine.Load(0));
        QVERIFY(engine.Start());
        const QString device = QStringLiteral("MODBUSTCP_1");
        QTRY_COMPARE_WITH_TIMEOUT(
            DemoDevice::eventCount(device, QStringLiteral("Device MODBUSTCP_1 does not answer"), 1002), 1, 20000);
        CGVParamObj *setpoint = theApp()->Project()->FindParamByName(QStringLiteral("Setpoint"));
        QVERIFY(setpoint);

        // The operator opens the input page by its button.
        GraphPage *main = DemoRuntime::PageOf(DemoRuntime::Overview);
        QVERIFY(main);
        GraphPage *page = DemoRuntime::Open(main, DemoRuntime::Input);
        QVERIFY(page && page->isVisible());
        QApplication::setActiveWindow(page);
        CGVDrawShape *text = page->GetCurPage()->FindShapeWithKey1(QStringLiteral("SetpointText"));
        CGVDrawShape *ruler = page->GetCurPage()->FindShapeWithKey1(QStringLiteral("SetpointBar"));
        QVERIFY(text && ruler);
        page->UpdateParamData(page->GetCurPage());
        const double before = setpoint->m_dCurrentValue;
        QCOMPARE(setpoint->m_dInitValue, before);
        QCOMPARE(ruler->GetCurrentValue(), before);
        const QImage shownBefore = page->grab().toImage();

        // 50 into the setpoint box, ended by Return.
        m_messages.clear();
        QVERIFY(DemoRuntime::EnterSetpoint(page, QStringLiteral("50")));
        DemoRuntime::Tap(page, QPoint(600, 400));

        // Told once where the operator is, and as the device's event.
        const QString lost = QStringLiteral("value 50 not written to tag Setpoint: the device did not take it");
        QTRY_COMPARE_WITH_TIMEOUT(DemoDevice::eventCount(device, lost, 1002), 1, 20000);
        QTRY_COMPARE(m_messages, QStringList{lost});
        // The tag, "Setpoint now" and the ruler show what they showed before.
        QTRY_COMPARE(setpoint->m_dCurrentValue, before);
        page->UpdateParamData(page->GetCurPage());
        QCOMPARE(ruler->GetCurrentValue(), before);
        QCOMPARE(text->GetCurrentValue(), before);
        QCOMPARE(page->grab().toImage(), shownBefore);

        engine.Stop();
        engine.Unload();
    }
};

QTEST_MAIN(tst_OfflineStartWrite)
#include "tst_offlinestartwrite.moc"
