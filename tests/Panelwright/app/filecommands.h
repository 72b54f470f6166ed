#pragma once

// The designer's File commands as a user gives them, and the peer programs
// that judge the files they write.

#include "Panelwright/app/mainwindow.h"

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <algorithm>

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

// A PDF's sheet as pdftoppm draws it at 96 dpi (into stem.png), and where
// a page of the size stands on it: filling the sheet one way, centred the
// other.
struct PdfSheet
{
    QImage image; // null where pdftoppm drew none
    double scale = 0;
    QSize fitted;
    QPoint at;

    PdfSheet(const QString &pdf, const QString &stem, const QSize &size)
    {
        if (!Run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                                              QStringLiteral("-singlefile"), pdf, stem}))
            return;
        image = QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        if (image.isNull())
            return;
        scale = std::min(image.width() / double(size.width()), image.height() / double(size.height()));
        fitted = QSize(qRound(size.width() * scale), qRound(size.height() * scale));
        at = QPoint((image.width() - fitted.width()) / 2, (image.height() - fitted.height()) / 2);
    }

    // What the sheet shows of the page.
    QImage page() const { return image.copy(QRect(at, fitted)); }
    // The page's rectangle as it stands in page().
    QRect scaled(const QRect &r) const
    {
        return QRect(QPoint(qRound(r.left() * scale), qRound(r.top() * scale)),
                     QPoint(qRound(r.right() * scale), qRound(r.bottom() * scale)));
    }
};

} // namespace
