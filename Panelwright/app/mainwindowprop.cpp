// The shape settings, default, selection, group colour and search commands
// of the main window, forwarded to the page view of the active page window.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/editor/tview.h"

#include <QtWidgets/QAction>

void MainWindow::ShapeProp()
{
    ForwardToView(&TView::ShapeProp);
}

void MainWindow::EditProp()
{
    ForwardToView(&TView::EditProp);
}

void MainWindow::AddAsDefault()
{
    ForwardToView(&TView::AddAsDefault);
}

void MainWindow::AdvSelect()
{
    ForwardToView(&TView::AdvSelect);
}

void MainWindow::ChangeGroupColor()
{
    ForwardToView(&TView::ChangeGroupColor);
}

void MainWindow::FindShape()
{
    ForwardToView(&TView::FindShape);
}

void MainWindow::ConnectPropCommands()
{
    const struct
    {
        const char *text;
        void (MainWindow::*slot)();
    } commands[] = {
        {"Shape Properties...", &MainWindow::ShapeProp},
        {"Properties Editor...", &MainWindow::EditProp},
        {"Default for New Shape", &MainWindow::AddAsDefault},
        {"Advanced selection...", &MainWindow::AdvSelect},
        {"Modify composite graphics color...", &MainWindow::ChangeGroupColor},
        {"Search...", &MainWindow::FindShape},
    };
    for (const auto &command : commands)
        ConnectGroupedCommand(command.text, command.slot);
}
