// The clipboard commands of the main window, forwarded to the page view of
// the active page window, and their enabled state.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"

#include <QtWidgets/QAction>

// Runs cut, copy, paste and delete on the active page. The three delete slots end in DeleteObj, so
// Delete does the same from the Edit menu and from a context menu. createActions makes the
// actions, ConnectClipboardCommands then binds them and switches cut, copy and delete off, and
// EnableClipboardCommands switches those back on once something is marked.
void MainWindow::Copy()
{
    ForwardToView(&TView::Copy);
}

void MainWindow::Cut()
{
    ForwardToView(&TView::Cut);
}

void MainWindow::Paste()
{
    ForwardToView(&TView::Paste);
}

void MainWindow::DeleteObj()
{
    ForwardToView(&TView::DeleteObj);
}

void MainWindow::DeleteObjItem()
{
    DeleteObj();
}

void MainWindow::DeleteItem()
{
    DeleteObj();
}

void MainWindow::ConnectClipboardCommands()
{
    connect(FindAction(QStringLiteral("&Cut")), &QAction::triggered, this, &MainWindow::Cut);
    connect(FindAction(QStringLiteral("&Copy")), &QAction::triggered, this, &MainWindow::Copy);
    // Paste is left out of the switching off below, as it needs a page window but nothing marked.
    connect(FindAction(QStringLiteral("&Paste")), &QAction::triggered, this, &MainWindow::Paste);
    connect(FindAction(QStringLiteral("Delete")), &QAction::triggered, this, &MainWindow::DeleteObj);
    connect(m_pDeleteItemAct, &QAction::triggered, this, &MainWindow::DeleteItem);
    // Nothing is marked before a page is shown.
    for (QAction *action : {FindAction(QStringLiteral("&Cut")), FindAction(QStringLiteral("&Copy")),
                            FindAction(QStringLiteral("Delete")), m_pDeleteItemAct})
        action->setEnabled(false);
}

// Switches on only: a count of zero, or no active page window, returns early and leaves the
// actions as they were.
void MainWindow::EnableClipboardCommands(int markCount)
{
    if (markCount <= 0 || !activeMdiChild())
        return;
    for (QAction *action : {FindAction(QStringLiteral("&Cut")), FindAction(QStringLiteral("&Copy")),
                            FindAction(QStringLiteral("Delete")), m_pDeleteItemAct}) {
        if (action && !m_setPending.contains(action))
            action->setEnabled(true);
    }
}
