// View commands forwarded to the page view of the active page window.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/editor/tview.h"

void MainWindow::FitSel()
{
    ForwardToView(&TView::FitSel);
}
