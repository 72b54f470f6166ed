#pragma once

// A runtime killed and started again over one project, as a second process
// of the test's program: the server project with its tag "Level", the
// process started in a mode of the test's and the runtime's start-up
// without the logon in it.

#include "projectfixture.h"

#include "Vantor/app/mainwindow.h"
#include "Vantor/core/lindreltime.h"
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

#include <functional>

namespace AlarmRuntime {

// A server project in dir that keeps its alarms, with the tag "Level"
// (a double held in memory) and the user Op (password "pw"); level, where
// given, sets the tag up and adds to the project.
inline QString Project(const QString &dir, const std::function<void(CWorkSpaceObj &, CGVParamObj *)> &level)
{
    QDir().mkpath(dir);
    CWorkSpaceObj project;
    project.m_bFullScreen = false;
    project.m_nStationRole = 1;
    project.m_bSaveAlarms = true;
    CGVParamObj *tag = Fixture::addTag(&project, QStringLiteral("Level"), Fixture::Double, 0,
                                       CGVParamObj::KindRealTime, 7);
    tag->m_strIOConnect = QStringLiteral("Memory"); // not simulated
    if (level)
        level(project, tag);
    Fixture::addUser(&project, QStringLiteral("Op"), QStringLiteral("pw"));
    project.SaveDocument(dir + QStringLiteral("/p.dcp"));
    QFile main(dir + QStringLiteral("/main.dat"));
    if (main.open(QIODevice::WriteOnly))
        main.write("p.dcp\n");
    return dir;
}

// The runtime started on the project in dir, in the mode given.
inline void Start(QProcess &runtime, const QString &dir, const QString &mode)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ALARM_RUNTIME_DIR"), dir);
    env.insert(QStringLiteral("ALARM_RUNTIME_MODE"), mode);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    runtime.setProcessEnvironment(env);
    runtime.setProcessChannelMode(QProcess::MergedChannels);
    runtime.start(QCoreApplication::applicationFilePath(), QStringList());
}

// Started as Start starts it and waited for until it says word; false where
// it ends first or says nothing of the kind for timeout ms. said gets all it
// said.
inline bool StartUntil(QProcess &runtime, const QString &dir, const QString &mode, const QByteArray &word,
                       int timeout, QByteArray &said)
{
    Start(runtime, dir, mode);
    if (!runtime.waitForStarted())
        return false;
    QTest::qWaitFor([&] { return (said += runtime.readAll()).contains(word) || runtime.state() != QProcess::Running; },
                    timeout);
    return said.contains(word) && runtime.state() == QProcess::Running;
}

// True in the process Start started.
inline bool IsRuntime()
{
    return qEnvironmentVariableIsSet("ALARM_RUNTIME_DIR");
}

// The mode the runtime was started in.
inline QString Mode()
{
    return qEnvironmentVariable("ALARM_RUNTIME_MODE");
}

// The runtime's start-up in the process Start started: the engine loaded
// and started on its project, with no station ports and every question
// answered Yes.
inline bool Begin()
{
    StationPorts::SetForTest(0, 0);
    QStandardPaths::setTestModeEnabled(true);
    GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
    const QString dir = qEnvironmentVariable("ALARM_RUNTIME_DIR");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir + QStringLiteral("/settings"));
    LindrelTimeHost::setFactory([]() -> LindrelTimeHost * { return MainWindow::instance(); });
    auto *engine = new LindrelTime(dir);
    if (!engine->Load(0) || !engine->Start())
        return false;
    g_pLindrelTime = engine;
    return true;
}

} // namespace AlarmRuntime
