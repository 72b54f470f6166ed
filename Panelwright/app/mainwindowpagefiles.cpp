// The page commands on the page file of the active page window: adding,
// duplicating and deleting pages and opening the pages a shape links to.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"

void MainWindow::AddNewPage()
{
    ForwardToView(&TView::AddNewPage);
}

void MainWindow::DupPage()
{
    ForwardToView(&TView::DupPage);
}

void MainWindow::DelPage()
{
    ForwardToView(&TView::DelPage);
}

void MainWindow::OpenPage()
{
    // The window it opens becomes active and sets Undo and Redo by itself.
    if (MdiChild *child = activeMdiChild())
        child->GetView()->OpenPage();
}
