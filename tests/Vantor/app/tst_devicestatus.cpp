/*
 * Runs the engine against a real slave process and checks three traces of a device's loss and
 * return: the engine's own events, the captured log and the SQLite history read back through
 * PySqlite. initTestCase picks the port first, since both the slave and the written project are
 * given it. The test then stops and restarts the slave and waits with timeouts, as the engine
 * notices either change in its own time. One temporary folder holds the settings, the project and
 * its history.
 */
#include "../drivers/stationpeer.h"
#include "tests/Vantor/history/pysqlite.h"

#include "Vantor/core/lindreltime.h"
#include "Vantor/drivers/stationports.h"
#include "kernel/geometry/gvmessagebox.h"

#include "demodevice.h"
#include "logcapture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

// The engine on the Modbus demo, its device moved to a free loopback port,
// against the demo's pymodbus slave: stopping the slave is told as a lost
// device, starting it again as a device that answers again, each as an
// event, its one log line and the device's row of the history file.
class tst_DeviceStatus : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QProcess m_slave;
    // Stays the same across a restart of the slave, so the engine finds the device again where its
    // project says it is.
    int m_port = 0;

    bool startSlave() { return DemoDevice::startSlave(m_slave, {QStringLiteral("--port"), QString::number(m_port)}); }
    void stopSlave()
    {
        m_slave.kill();
        // Waiting for the process to end lets m_slave be started again and leaves nothing
        // answering on the port.
        m_slave.waitForFinished();
    }

    QString deviceRow() const
    {
        // Every row is taken, so a second device in the table would fail the comparisons too; an
        // empty table gives an empty string.
        const QList<QStringList> rows = PySqlite::query(m_dir.filePath(QStringLiteral("project/demo.db")),
                                                        QStringLiteral("SELECT NAME, DSCR, STATUS FROM device"));
        QStringList out;
        for (const QStringList &row : rows)
            out.append(row.join(QLatin1Char('|')));
        return out.join(QLatin1Char('\n'));
    }
    static QString updateTime(const QString &file)
    {
        // Names no device, so it relies on the table holding a single row.
        return PySqlite::value(file, QStringLiteral("SELECT UPDATETIME FROM device"));
    }
    static int eventCount(const QString &text)
    {
        int n = 0;
        for (const tagEventData &e : theApp()->Events())
            n += e.text == text ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
        StationPorts::SetForTest(0, 0);
        m_port = StationPeer::freePort();
        GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
        LindrelTimeHost::setFactory([]() -> LindrelTimeHost * { return MainWindow::instance(); });
    }
    void cleanupTestCase()
    {
        delete theApp();
        LindrelTimeHost::setFactory(nullptr);
        GVSetMessageBoxHook({});
        // A failed check leaves the test early, so the slave may still be running here.
        stopSlave();
    }

    void lostDeviceIsToldAndItsReturnToo()
    {
        QVERIFY(startSlave());
        LindrelTime engine(DemoDevice::writeProject(m_dir.filePath(QStringLiteral("project")), true, false, m_port));
        QVERIFY(engine.Load(0));
        QVERIFY(engine.Start());
        const QString file = m_dir.filePath(QStringLiteral("project/demo.db"));
        // The device table holds the project's device from the start.
        QCOMPARE(deviceRow(), QStringLiteral("MODBUSTCP_1|ModbusTCP|1"));
        CGVParamObj *level = theApp()->Project()->FindParamByName(QStringLiteral("Level"));
        QVERIFY(level);
        // Reading 42 proves the device was answering, so what follows is a real loss and not a
        // device that never connected.
        QTRY_COMPARE_WITH_TIMEOUT(level->m_dCurrentValue, 42.0, 10000);

        const QString lost = QStringLiteral("Device MODBUSTCP_1 does not answer");
        const QString back = QStringLiteral("Device MODBUSTCP_1 answers again");
        // In place before the slave stops, to catch the lines of both changes.
        LogCapture log;
        stopSlave();
        // The wait ends at the first such event; the exact counts further down catch repeats.
        QTRY_VERIFY_WITH_TIMEOUT(DemoDevice::eventCount(QStringLiteral("MODBUSTCP_1"), lost, 1002) > 0, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(deviceRow(), QStringLiteral("MODBUSTCP_1|ModbusTCP|0"), 5000);
        const QString lostAt = updateTime(file);
        // An empty or differently written time parses as invalid and fails here.
        QVERIFY2(QDateTime::fromString(lostAt, QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid(), qPrintable(lostAt));
        // Still away: told once.
        QTest::qWait(1500);
        QCOMPARE(eventCount(lost), 1);

        QVERIFY(startSlave());
        QTRY_VERIFY_WITH_TIMEOUT(DemoDevice::eventCount(QStringLiteral("MODBUSTCP_1"), back, 1003) > 0, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(deviceRow(), QStringLiteral("MODBUSTCP_1|ModbusTCP|1"), 5000);
        // The return must not tell the loss a second time.
        QCOMPARE(eventCount(lost), 1);
        QCOMPARE(eventCount(back), 1);
        // Comparing whole lists also fails on a second matching line.
        QCOMPARE(LogCapture::matching(lost), QStringList{QStringLiteral("Event 1002 MODBUSTCP_1: ") + lost});
        QCOMPARE(LogCapture::matching(back), QStringList{QStringLiteral("Event 1003 MODBUSTCP_1: ") + back});
        // Both are in the history's event table too.
        const QDate today = QDate::currentDate();
        // The event table is named by day, and ordering by ONLYNUM expects the loss before the
        // return.
        QTRY_COMPARE_WITH_TIMEOUT(
            PySqlite::query(file, QStringLiteral("SELECT CONTENT, TAG FROM EVENT%1 WHERE CONTENT='MODBUSTCP_1' "
                                                 "ORDER BY ONLYNUM")
                                      .arg(today.toString(QStringLiteral("yyyyMMdd")))),
            (QList<QStringList>{{QStringLiteral("MODBUSTCP_1"), lost}, {QStringLiteral("MODBUSTCP_1"), back}}), 5000);

        engine.Stop();
        engine.Unload();
    }
};

QTEST_MAIN(tst_DeviceStatus)
#include "tst_devicestatus.moc"
