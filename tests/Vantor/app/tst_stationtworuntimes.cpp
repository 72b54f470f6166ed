#include "../drivers/stationpeer.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/stationallowlist.h"
#include "Vantor/core/timertask.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/stationports.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

// Two runtimes on the Modbus demo: this process as a client station and a
// second process of this program as the server station that polls the
// demo's pymodbus slave. Values travel from the slave to the client's tags,
// and a client's write travels to the slave.
class tst_StationTwoRuntimes : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QProcess m_slave;
    QProcess m_server;

    QString project(const QString &name, int role)
    {
        const QString dir = m_dir.filePath(name);
        QDir().mkpath(dir);
        QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/modbus/main.dat"), dir + QStringLiteral("/main.dat"));
        CWorkSpaceObj demo;
        demo.OpenDocument(QStringLiteral(GV_SOURCE_DIR "/demo/modbus/demo.dcp"));
        demo.m_nStationRole = role;
        demo.m_strServerAddress = QStringLiteral("127.0.0.1");
        demo.m_bFullScreen = false;
        demo.SaveDocument(dir + QStringLiteral("/demo.dcp"));
        return dir;
    }

    static QString mbpoll(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral("mbpoll"), QStringList{QStringLiteral("-m"), QStringLiteral("tcp"), QStringLiteral("-p"),
                                                      QStringLiteral("5020"), QStringLiteral("-a"), QStringLiteral("1"),
                                                      QStringLiteral("-t"), QStringLiteral("4"), QStringLiteral("-0"),
                                                      QStringLiteral("-1")}
                                              + args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    static double tagValue(const QString &name)
    {
        CGVParamObj *tag = theApp() && theApp()->Project() ? theApp()->Project()->FindParamByName(name) : nullptr;
        return tag ? tag->m_dCurrentValue : -1;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
        GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
        m_slave.setProcessChannelMode(QProcess::MergedChannels);
        m_slave.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(GV_SOURCE_DIR "/demo/modbus/slave.py")});
        QVERIFY(m_slave.waitForStarted());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += m_slave.readAll()).contains("ready") || m_slave.state() != QProcess::Running, 10000);
        QVERIFY2(m_slave.state() == QProcess::Running, said.constData());
    }
    void cleanupTestCase()
    {
        delete theApp();
        GVSetMessageBoxHook({});
        for (QProcess *p : {&m_server, &m_slave}) {
            p->kill();
            p->waitForFinished();
        }
    }

    void valuesAndWritesBetweenStations()
    {
        const int station = StationPeer::freePort();
        const int write = StationPeer::freePort();
        StationPorts::SetForTest(station, write);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("STATION_SERVER_DIR"), project(QStringLiteral("server"), 1));
        env.insert(QStringLiteral("STATION_PORTS"), QStringLiteral("%1,%2").arg(station).arg(write));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(m_server.waitForStarted());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += m_server.readAll()).contains("server ready") || m_server.state() != QProcess::Running,
                                 10000);
        QVERIFY2(m_server.state() == QProcess::Running, said.constData());

        // The client station: the main window on a client copy of the demo.
        LindrelTime::m_sProjectPath = project(QStringLiteral("client"), 0);
        MainWindow *w = MainWindow::instance();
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

        m_server.kill();
        m_server.waitForFinished();
    }
};

namespace
{
// The server station: the runtime's start-up without the logon, on the
// project and ports it is given.
int runServerStation()
{
    const QStringList ports = qEnvironmentVariable("STATION_PORTS").split(QLatin1Char(','));
    StationPorts::SetForTest(ports.value(0).toInt(), ports.value(1).toInt());
    QStandardPaths::setTestModeEnabled(true);
    GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qEnvironmentVariable("STATION_SERVER_DIR") + "/settings");
    {
        QSettings settings(MainWindow::SettingsFile(), QSettings::IniFormat);
        StationAllowList::Store(settings, {QStringLiteral("127.0.0.1")});
    }
    LindrelTimeHost::setFactory([]() -> LindrelTimeHost * { return MainWindow::instance(); });
    auto *engine = new LindrelTime(qEnvironmentVariable("STATION_SERVER_DIR"));
    if (!engine->Load(0) || !engine->Start())
        return 1;
    g_pLindrelTime = engine;
    TimerTask task;
    std::printf("server ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("STATION_SERVER_DIR"))
        return runServerStation();
    tst_StationTwoRuntimes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stationtworuntimes.moc"
