#pragma once

// What the tests of the panel's station server share: the running project
// and a new one's package on disk, and the server on a loopback port.

#include "Vantor/drivers/tcpserver.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtNetwork/QHostAddress>
#include <QtTest/QtTest>

namespace StationKit {

// The file with its folders made on the way.
inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The panel's running project alone in its folder: "main.dat" naming
// "old.dcp", that file, and the page "pages/a.pvg" when one is given.
inline void OldProject(const QString &folder, const QByteArray &dcp, const QByteArray &page = QByteArray())
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    WriteFile(folder + QStringLiteral("/main.dat"), "old.dcp\n");
    WriteFile(folder + QStringLiteral("/old.dcp"), dcp);
    if (!page.isNull())
        WriteFile(folder + QStringLiteral("/pages/a.pvg"), page);
}

// A new project "new.dcp" of those bytes with a start page, in a RunApp
// tree under the source folder, packed by GNU tar.
inline QByteArray PackedNewProject(const QString &source, const QByteArray &dcp)
{
    WriteFile(source + QStringLiteral("/RunApp/main.dat"), "new.dcp\n");
    WriteFile(source + QStringLiteral("/RunApp/new.dcp"), dcp);
    WriteFile(source + QStringLiteral("/RunApp/pagefiles/start.pvg"), "page");
    QProcess tar;
    tar.start(QStringLiteral("/bin/tar"),
              {QStringLiteral("-C"), source, QStringLiteral("-cf"), QStringLiteral("-"), QStringLiteral("RunApp")});
    tar.waitForFinished(20000);
    return tar.readAllStandardOutput();
}

// The server over the project folder on a free loopback port, 127.0.0.1
// its one listed station and the operator's answer awaited 300 ms; false
// when it does not listen.
inline bool Serve(TcpServer &server, const QString &project)
{
    server.SetAllowList(StationAllowList(QStringList{QStringLiteral("127.0.0.1")}));
    server.SetProjectDir(project);
    server.SetConfirmTimeout(300);
    return server.listen(QHostAddress::LocalHost, 0);
}

// Deletes the server and lets the last events of its links pass.
inline void Drop(TcpServer *&server)
{
    delete server;
    server = nullptr;
    QTest::qWait(20);
}

} // namespace StationKit
