#pragma once

// The designer's File commands as a user gives them, and the peer programs
// that judge the files they write.

#include "Panelwright/app/mainwindow.h"

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtTest/QtTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace {

// The File menu's entry clicked with the mouse, as a user chooses it.
inline bool Choose(MainWindow &w, const QString &text)
{
    QAction *action = w.Command(text);
    QMenu *file = w.Menus().value(0);
    if (!action || !file || !file->actions().contains(action))
        return false;
    QMenuBar *bar = w.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(file->menuAction()).center());
    if (!QTest::qWaitFor([file] { return file->isVisible(); }, 5000))
        return false;
    const QRect entry = file->actionGeometry(action);
    if (!file->rect().contains(entry))
        return false;
    QTest::mouseClick(file, Qt::LeftButton, Qt::NoModifier, entry.center());
    // A disabled entry keeps the menu open.
    if (file->isVisible())
        file->close();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// The program run to its end; true when it ended by itself with 0.
inline bool Run(const QString &program, const QStringList &args, QByteArray *out = nullptr,
                QByteArray *err = nullptr)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(120000))
        return false;
    if (out)
        *out = process.readAllStandardOutput();
    if (err)
        *err = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace
