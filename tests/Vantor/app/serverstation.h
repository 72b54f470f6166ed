#pragma once

// Two runtimes of one test program on the Modbus demo: the test's process
// as the client station, and a second process of the same program as the
// server station that polls the device and takes the client's writes.

#include "Vantor/app/mainwindow.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/stationallowlist.h"
#include "Vantor/core/timertask.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/stationports.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

#include <cstdio>
#include <functional>

namespace ServerStation {

// A copy of the Modbus demo in dir for a station of the role (0 client,
// 1 server) whose server is 127.0.0.1, windowed; change, where given, alters
// the project before it is saved.
inline QString Project(const QString &dir, int role, const std::function<void(CWorkSpaceObj &)> &change = {})
{
    QDir().mkpath(dir + QStringLiteral("/pagefiles"));
    QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/modbus/main.dat"), dir + QStringLiteral("/main.dat"));
    // The client shows the demo's pages; the server, a process without
    // the shape kinds, shows none.
    const QDir pages(QStringLiteral(GV_SOURCE_DIR "/demo/modbus/pagefiles"));
    for (const QString &page : pages.entryList({QStringLiteral("*.pvg")}, QDir::Files))
        if (role == 0)
            QFile::copy(pages.filePath(page), dir + QStringLiteral("/pagefiles/") + page);
    CWorkSpaceObj demo;
    demo.OpenDocument(QStringLiteral(GV_SOURCE_DIR "/demo/modbus/demo.dcp"));
    demo.m_nStationRole = role;
    demo.m_strServerAddress = QStringLiteral("127.0.0.1");
    demo.m_bFullScreen = false;
    if (change)
        change(demo);
    demo.SaveDocument(dir + QStringLiteral("/demo.dcp"));
    return dir;
}

// The server station started on the project in dir and the ports given,
// and waited for until it is ready; what it prints is added to said.
inline bool Start(QProcess &server, const QString &dir, int station, int write, QByteArray &said)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("STATION_SERVER_DIR"), dir);
    env.insert(QStringLiteral("STATION_PORTS"), QStringLiteral("%1,%2").arg(station).arg(write));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    server.setProcessEnvironment(env);
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!server.waitForStarted())
        return false;
    if (!QTest::qWaitFor([&] { return (said += server.readAll()).contains("server ready")
                                      || server.state() != QProcess::Running; }, 10000)
        || server.state() != QProcess::Running) {
        qWarning("%s", said.constData());
        return false;
    }
    return true;
}

// True in the process Start started.
inline bool IsServer()
{
    return qEnvironmentVariableIsSet("STATION_SERVER_DIR");
}

// The server station: the runtime's start-up without the logon, on the
// project and ports it is given, taking links from the stations allowed;
// started, where given, readies the engine that started and says whether
// it could.
inline int Run(const QStringList &allowed, const std::function<bool()> &started = {})
{
    const QStringList ports = qEnvironmentVariable("STATION_PORTS").split(QLatin1Char(','));
    StationPorts::SetForTest(ports.value(0).toInt(), ports.value(1).toInt());
    QStandardPaths::setTestModeEnabled(true);
    GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       qEnvironmentVariable("STATION_SERVER_DIR") + QStringLiteral("/settings"));
    {
        QSettings settings(MainWindow::SettingsFile(), QSettings::IniFormat);
        StationAllowList::Store(settings, allowed);
    }
    LindrelTimeHost::setFactory([]() -> LindrelTimeHost * { return MainWindow::instance(); });
    auto *engine = new LindrelTime(qEnvironmentVariable("STATION_SERVER_DIR"));
    if (!engine->Load(0) || !engine->Start() || (started && !started()))
        return 1;
    g_pLindrelTime = engine;
    TimerTask task;
    std::printf("server ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

} // namespace ServerStation
