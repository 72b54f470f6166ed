#pragma once

// Shared by the tests that show a page the designer saved in the Vantor
// program: a copy of the demo project whose start page the test replaces,
// and the program's screenshot under an X server.

#include "Vantor/core/workspaceobj.h"
#include "runtimesession.h"
#include "tests/filebytes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

// The strong red 0xC00000 the tests draw lines and texts in, with its
// smoothed edges.
inline bool IsLineRed(QRgb c)
{
    return qRed(c) >= 150 && qGreen(c) <= 110 && qBlue(c) <= 110;
}

// Whether xvfb-run, xdotool and import are on the path.
inline bool HaveXSession()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty();
}

// The demo project in the folder "project" of dir, shown in a window; the
// test saves its page as pagefiles/main.pvg there.
inline QString DemoCopy(const QTemporaryDir& dir)
{
    const QString project = dir.filePath(QStringLiteral("project"));
    QDir().mkpath(project + QStringLiteral("/pagefiles"));
    QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/main.dat"), project + QStringLiteral("/main.dat"));
    QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles/page2.pvg"),
                project + QStringLiteral("/pagefiles/page2.pvg"));
    CWorkSpaceObj demo;
    if (demo.OpenDocument(QStringLiteral(GV_SOURCE_DIR "/demo/demo.dcp"))) {
        demo.m_bFullScreen = false;
        demo.SaveDocument(project + QStringLiteral("/demo.dcp"));
    }
    return project;
}

// Plays the project in the Vantor program under an X server, logged on, and
// grabs the screen after a second; null when the session failed, with what
// it printed in output. GV_KEEP_SHOT names a file to keep the grab in.
inline QImage VantorShot(const QTemporaryDir& dir, const QString& project, QString& output)
{
    QProcess process;
    const QString shot = dir.filePath(QStringLiteral("shot"));
    RuntimeSession::start(process, QStringLiteral(VANTOR_EXE), dir.path(),
                          { project, QStringLiteral("shot"), QStringLiteral("operator"), QStringLiteral("operator"),
                            shot, QStringLiteral("1") });
    // The session's own waits give up within two minutes, saying so.
    if (!process.waitForFinished(170000)) {
        output = QStringLiteral("the session did not end within 170 s: ") + QString::fromUtf8(process.readAll());
        return QImage();
    }
    output = QString::fromUtf8(process.readAll());
    if (!output.contains(QStringLiteral("exit=0")))
        return QImage();
    const QImage image(shot + QStringLiteral("-1.png"));
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        image.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")));
    return image;
}
