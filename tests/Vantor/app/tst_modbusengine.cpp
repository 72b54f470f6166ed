#include "Vantor/app/mainwindow.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvmessagebox.h"

#include "demodevice.h"

#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

using DemoDevice::mbpoll;
using DemoDevice::tagValue;

// The engine on the Modbus demo against the demo's pymodbus slave: values
// set on the slave with mbpoll reach the tags and expressions, and writes
// reach the slave.
class tst_ModbusEngine : public QObject
{
    Q_OBJECT
private:
    QProcess m_slave;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(DemoDevice::startSlave(m_slave));
        const QString project = m_dir.filePath(QStringLiteral("project"));
        QDir().mkpath(project);
        for (const char *name : {"main.dat", "demo.dcp"})
            QVERIFY(QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/modbus/") + QLatin1String(name),
                                project + QLatin1Char('/') + QLatin1String(name)));
        GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
        LindrelTimeHost::setFactory([]() -> LindrelTimeHost * { return MainWindow::instance(); });
    }
    void cleanupTestCase()
    {
        delete theApp();
        LindrelTimeHost::setFactory(nullptr);
        GVSetMessageBoxHook({});
        m_slave.kill();
        m_slave.waitForFinished();
    }

    void valuesWritesAndRestart()
    {
        LindrelTime engine(m_dir.filePath(QStringLiteral("project")));
        QVERIFY(engine.Load(0));
        QCOMPARE(engine.Vendors().size(), 1);
        QCOMPARE(engine.PortNames(), QStringList{QStringLiteral("127.0.0.1:5020")});
        QVERIFY(engine.Start());
        QCOMPARE(tagValue(QStringLiteral("running")), 1.0);   // the start expression ran

        // The slave's preset values arrive.
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Level")), 42.0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Setpoint")), 75.0, 10000);

        // A value set on the slave reaches the tag and the expressions.
        QVERIFY(mbpoll({QStringLiteral("-r"), QStringLiteral("0"), QStringLiteral("127.0.0.1"), QStringLiteral("95")})
                    .contains(QStringLiteral("Written 1 references")));
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Level")), 95.0, 10000);
        double sum = 0;
        QVERIFY(theApp()->GetExpressValue(QStringLiteral("Level+Setpoint"), sum));
        QCOMPARE(sum, 170.0);
        QCOMPARE(theApp()->DoAllConditions(), 0);
        QCOMPARE(tagValue(QStringLiteral("high")), 1.0);

        // A write goes to the device.
        theApp()->WriteData(QStringLiteral("Setpoint"), 123);
        QTRY_VERIFY_WITH_TIMEOUT(mbpoll({QStringLiteral("-r"), QStringLiteral("2"), QStringLiteral("127.0.0.1")})
                                     .contains(QStringLiteral("[2]: \t123")), 10000);

        // A restart loads again and polls on.
        QEvent restart(QEvent::Type(LindrelTime::EventRestart));
        QVERIFY(QCoreApplication::sendEvent(&engine, &restart));
        QCOMPARE(engine.PortThreads().size(), 1);
        QVERIFY(mbpoll({QStringLiteral("-r"), QStringLiteral("0"), QStringLiteral("127.0.0.1"), QStringLiteral("12")})
                    .contains(QStringLiteral("Written 1 references")));
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Level")), 12.0, 10000);

        engine.Stop();
        QCOMPARE(tagValue(QStringLiteral("running")), 0.0);   // the exit expression ran
        engine.Unload();
    }
};

QTEST_MAIN(tst_ModbusEngine)
#include "tst_modbusengine.moc"
