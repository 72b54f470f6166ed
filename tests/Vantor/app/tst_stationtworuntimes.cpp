#include "../drivers/stationpeer.h"
#include "demodevice.h"
#include "demoruntime.h"
#include "serverstation.h"

#include "Vantor/core/stationallowlist.h"
#include "Vantor/drivers/stationports.h"
#include "kernel/shape/gvdrawshape.h"

#include <memory>

using DemoDevice::mbpoll;
using DemoDevice::tagValue;

// Two runtimes on the Modbus demo: this process as a client station and a
// second process of this program as the server station that polls a
// pymodbus slave on the demo's port, which logs every write it receives.
// Values travel from the slave to the client's tags, and a client's write
// travels to the slave; a write the client cannot send is told and undone.
class tst_StationTwoRuntimes : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    DemoDevice::WriteLogSlave m_slave{m_dir.filePath(QStringLiteral("writes.log"))};
    QProcess m_server;
    QStringList m_messages;
    std::unique_ptr<DemoRuntime> m_runtime;
    int m_station = 0;
    int m_write = 0;

    QString project(const QString &name, int role)
    {
        return ServerStation::Project(m_dir.filePath(name), role);
    }

    bool startServer()
    {
        QByteArray said;
        return ServerStation::Start(m_server, m_dir.filePath(QStringLiteral("server")), m_station, m_write, said);
    }

    // The client station: the main window on a client copy of the demo.
    static MainWindow *client() { return MainWindow::instance(); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
        m_runtime = std::make_unique<DemoRuntime>(&m_messages);
        // The demo's level, pump (off) and setpoint.
        QVERIFY(m_slave.start(5020,
                              {QStringLiteral("--hr=0=42"), QStringLiteral("--hr=1=0"), QStringLiteral("--hr=2=75")}));
    }
    void cleanupTestCase()
    {
        m_runtime.reset();
        m_server.kill();
        m_server.waitForFinished();
        m_slave.stop();
    }

    void valuesAndWritesBetweenStations()
    {
        m_station = StationPeer::freePort();
        m_write = StationPeer::freePort();
        StationPorts::SetForTest(m_station, m_write);
        project(QStringLiteral("server"), 1);
        QVERIFY(startServer());

        LindrelTime::m_sProjectPath = project(QStringLiteral("client"), 0);
        MainWindow *w = client();
        w->SetAllowList(StationAllowList(QStringList{QStringLiteral("127.0.0.1")}));
        QVERIFY(w->LoadMainData());
        QVERIFY(w->InitApp());
        QTRY_VERIFY_WITH_TIMEOUT(w->IsConnected(), 5000);

        // The slave's value reaches the server's tags and from there, by
        // replication, the client's.
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Level")), 42.0, 10000);
        QVERIFY(mbpoll({QStringLiteral("-r"), QStringLiteral("0"), QStringLiteral("127.0.0.1"), QStringLiteral("61")})
                    .contains(QStringLiteral("Written 1 references")));
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Level")), 61.0, 10000);

        // The client operator's write goes to the server and on to the device.
        QVERIFY(w->WriteDataAsOperator(QStringLiteral("Setpoint"), 123));
        QTRY_VERIFY_WITH_TIMEOUT(mbpoll({QStringLiteral("-r"), QStringLiteral("2"), QStringLiteral("127.0.0.1")})
                                     .contains(QStringLiteral("[2]: \t123")), 10000);
        QVERIFY(m_messages.isEmpty());

        // A remote write outside what the tag takes: the server's event names
        // the station and the tag, and nothing reaches the slave.
        const int sent = m_slave.writes().size();
        w->WriteData(QStringLiteral("Setpoint"), -5);
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += m_server.readAll())
                                     .contains("Refused the remote write of -5 from 127.0.0.1 to Setpoint: "
                                               "outside the range of the tag, 0 to 9999"),
                                 10000);
        QVERIFY(!said.contains("tag["));
        QCOMPARE(m_slave.writes().mid(sent), QStringList());
    }

    // The client's pump switch while its server is away: nothing is sent,
    // the operator is told, and the switch, the lamp and the pipe stay off;
    // the server that comes back gets no late write.
    void switchOnAClientWithoutItsServerIsTold()
    {
        MainWindow *w = client();
        QVERIFY(w->IsConnected());
        w->openGraphPage(QStringLiteral("main.pvg"));
        GraphPage *page = GraphPageManager::getInstance()->getGraphPageById(QStringLiteral("main"));
        QVERIFY(page && page->isVisible());
        CGVDrawShape *pumpSwitch = page->GetCurPage()->FindShapeWithKey1(QStringLiteral("PumpSwitch"));
        QVERIFY(pumpSwitch);
        const GVPPoint c = pumpSwitch->GetSnapRect().Center();
        const QPoint at(c.x, c.y);
        QCOMPARE(tagValue(QStringLiteral("Pump")), 0.0);

        // With the server there, the switch reaches the slave, on and off.
        DemoRuntime::Tap(page, at);
        QTRY_VERIFY_WITH_TIMEOUT(m_slave.writes().contains(QStringLiteral("hr 1 1")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Pump")), 1.0, 10000);
        DemoRuntime::Tap(page, at);
        QTRY_VERIFY_WITH_TIMEOUT(m_slave.writes().contains(QStringLiteral("hr 1 0")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Pump")), 0.0, 10000);
        QVERIFY(m_messages.isEmpty());

        // The server goes.
        m_server.kill();
        m_server.waitForFinished();
        QTRY_VERIFY_WITH_TIMEOUT(!w->IsConnected(), 10000);
        w->redrawTimeout();
        // The switch, the lamp and the pipe, right of the tank.
        const QRect pump(224, 105, 176, 165);
        const QImage before = page->grab(pump).toImage();
        const int sent = m_slave.writes().size();
        const int events = w->Events().size();

        DemoRuntime::Tap(page, at);
        const QString why = QStringLiteral("1 was not written to Pump: no link to the server station 127.0.0.1 on port %1")
                                .arg(m_write);
        QCOMPARE(m_messages, QStringList{why});
        QStringList told;
        for (int i = events; i < w->Events().size(); ++i)
            told << w->Events().at(i).name + QLatin1Char('|') + w->Events().at(i).text;
        QVERIFY2(told.contains(QStringLiteral("Pump|") + why), qPrintable(told.join(QLatin1Char('\n'))));
        QCOMPARE(tagValue(QStringLiteral("Pump")), 0.0);
        // A redraw tick later the screen still shows the pump off.
        w->redrawTimeout();
        QCOMPARE(page->grab(pump).toImage(), before);

        // The server comes back: the slave's level travels again, and no
        // write of the pump ever reached it.
        QVERIFY(startServer());
        // The station tick reconnects; this client has no tick of its own.
        QTRY_VERIFY_WITH_TIMEOUT((w->OnConnectTimer(), w->IsConnected()), 20000);
        QVERIFY(mbpoll({QStringLiteral("-r"), QStringLiteral("0"), QStringLiteral("127.0.0.1"), QStringLiteral("62")})
                    .contains(QStringLiteral("Written 1 references")));
        QTRY_COMPARE_WITH_TIMEOUT(tagValue(QStringLiteral("Level")), 62.0, 20000);
        QCOMPARE(m_slave.writes().mid(sent), QStringList{QStringLiteral("hr 0 62")});
        QCOMPARE(tagValue(QStringLiteral("Pump")), 0.0);
        w->redrawTimeout();
        QCOMPARE(page->grab(pump).toImage(), before);

        m_server.kill();
        m_server.waitForFinished();
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (ServerStation::IsServer())
        return ServerStation::Run({QStringLiteral("127.0.0.1")});
    tst_StationTwoRuntimes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stationtworuntimes.moc"
