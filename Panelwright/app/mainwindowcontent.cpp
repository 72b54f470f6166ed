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
    for (const auto &command : commands)
        ConnectGroupedCommand(command.text, command.slot);
}
