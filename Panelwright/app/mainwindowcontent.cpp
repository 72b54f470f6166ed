// The shape settings and content-editor commands of the main window,
// forwarded to the page view of the active page window.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"

#include <QtWidgets/QAction>

void MainWindow::ChangeText()
{
    ForwardToView(&TView::ChangeText);
}

void MainWindow::ChangeImage()
{
    ForwardToView(&TView::ChangeImage);
}

void MainWindow::EditShapeOnDoubleClick(QWidget *editor, CGVDrawShape *shape)
{
    TView *view = qobject_cast<TView *>(editor);
    if (!view) {
        MdiChild *child = activeMdiChild();
        view = child ? child->GetView() : nullptr;
    }
    if (!view || !shape)
        return;
    view->EditShapeOnDoubleClick(shape);
    view->UpdateUndoActions();
}

void MainWindow::ConnectContentCommands()
{
    const struct
    {
        const char *text;
        void (MainWindow::*slot)();
    } commands[] = {
        {"HMI settings...", &MainWindow::ChangeText},
        {"Graphic state...", &MainWindow::ChangeImage},
    };
    for (const auto &command : commands) {
        QAction *action = FindAction(QLatin1String(command.text));
        if (!action)
            continue;
        m_setPending.remove(action);
        // Grouped commands follow their group from here on.
        const bool grouped = m_lstWindowActs.contains(action) || m_lstSelectionActs.contains(action)
                             || m_lstProjectActs.contains(action);
        action->setEnabled(!grouped);
        connect(action, &QAction::triggered, this, command.slot);
    }
}
