// The shape behaviour, port and tag-link commands of the main window,
// forwarded to the page view of the active page window.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/editor/tview.h"

#include <QtWidgets/QAction>

// Gives eight commands a MainWindow slot that passes the matching TView method to ForwardToView,
// and binds those slots to actions that createActions has already registered. The actions are
// found by their untranslated text, so the table below and createActions must spell them alike.
void MainWindow::StateDesign()
{
    ForwardToView(&TView::StateDesign);
}

void MainWindow::CompDesign()
{
    ForwardToView(&TView::CompDesign);
}

void MainWindow::ReName()
{
    ForwardToView(&TView::ReName);
}

void MainWindow::PageCondition()
{
    ForwardToView(&TView::PageCondition);
}

void MainWindow::PortSet()
{
    ForwardToView(&TView::PortSet);
}

void MainWindow::NewPort()
{
    ForwardToView(&TView::NewPort);
}

void MainWindow::ClearLinks()
{
    ForwardToView(&TView::ClearLinks);
}

void MainWindow::QuickValues()
{
    ForwardToView(&TView::QuickValues);
}

// Needs the three group lists of createActions to be filled, because they decide the starting
// state: "Clear all HMI links" is in none of them and is enabled here, while the other seven wait
// for their group.
void MainWindow::ConnectBehaviourCommands()
{
    const struct
    {
        const char *text;
        void (MainWindow::*slot)();
    } commands[] = {
        {"Multi-State Builder...", &MainWindow::StateDesign},
        {"Composite Graphics Settings...", &MainWindow::CompDesign},
        {"Name...", &MainWindow::ReName},
        {"Page Condition Expression...", &MainWindow::PageCondition},
        {"Port Setting...", &MainWindow::PortSet},
        {"New Port...", &MainWindow::NewPort},
        {"Clear all HMI links", &MainWindow::ClearLinks},
        {"Quickly bind HMI variables", &MainWindow::QuickValues},
    };
    for (const auto &command : commands)
        ConnectGroupedCommand(command.text, command.slot);
}
