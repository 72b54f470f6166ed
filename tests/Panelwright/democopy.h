#pragma once

// A copy of the demo project for the designer's tests that hand a project to
// the runtime: light enough for tests that also hold the runtime's classes.
#include "Vantor/core/workspaceobj.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

// The demo in the folder: "main.dat", every page file, an empty picture
// folder and the project file, in a window rather than full screen when
// windowed. Empty when it cannot be made.
inline QString CopyDemoProject(const QString &project, bool windowed)
{
    const QString demo = QStringLiteral(GV_SOURCE_DIR "/demo/");
    // A copy made before in the same place is made again.
    const auto copy = [](const QString &from, const QString &to) {
        QFile::remove(to);
        return QFile::copy(from, to);
    };
    bool ok = QDir().mkpath(project + QStringLiteral("/pagefiles")) && QDir().mkpath(project + QStringLiteral("/resfiles"));
    ok &= copy(demo + QStringLiteral("main.dat"), project + QStringLiteral("/main.dat"));
    for (const QString &page : QDir(demo + QStringLiteral("pagefiles")).entryList({QStringLiteral("*.pvg")}, QDir::Files))
        ok &= copy(demo + QStringLiteral("pagefiles/") + page, project + QStringLiteral("/pagefiles/") + page);
    if (!windowed) {
        ok &= copy(demo + QStringLiteral("demo.dcp"), project + QStringLiteral("/demo.dcp"));
    } else {
        CWorkSpaceObj data;
        ok &= data.OpenDocument(demo + QStringLiteral("demo.dcp"));
        data.m_bFullScreen = false;
        ok &= data.SaveDocument(project + QStringLiteral("/demo.dcp"));
    }
    return ok ? project : QString();
}
