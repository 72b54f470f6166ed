// Printing, the design-mode switch and the two test commands of the main
// window, forwarded to the page view of the active page window.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"
#include "kernel/model/gvdatamodel.h"

#include <QtWidgets/QAction>

void MainWindow::printPage()
{
    ForwardToView(&TView::printPage);
}

void MainWindow::PrintPreview()
{
    ForwardToView(&TView::PrintPreview);
}

void MainWindow::printPagePdf()
{
    ForwardToView(&TView::printPagePdf);
}

void MainWindow::DesignMode()
{
    ForwardToView(&TView::DesignMode);
    // Without a page window the click changes nothing, so neither does the check.
    bool design = true;
    if (MdiChild *child = activeMdiChild()) {
        if (CGVDataModel *model = child->GetView()->GetModel())
            design = model->IsDesignMode();
    }
    if (QAction *action = FindAction(QStringLiteral("Design Mode")))
        action->setChecked(design);
}

void MainWindow::OnTest1()
{
    ForwardToView(&TView::OnTest1);
}

void MainWindow::OnTest()
{
    ForwardToView(&TView::OnTest);
}

void MainWindow::ConnectPrintCommands()
{
    const struct
    {
        const char *text;
        void (MainWindow::*slot)();
    } commands[] = {
        {"Print(&P)...", &MainWindow::printPage},   {"Print Preview(&v)...", &MainWindow::PrintPreview},
        {"Export to PDF...", &MainWindow::printPagePdf}, {"Design Mode", &MainWindow::DesignMode},
        {"&Test1", &MainWindow::OnTest1},           {"&Test2", &MainWindow::OnTest},
    };
    for (const auto &command : commands) {
        QAction *action = FindAction(QLatin1String(command.text));
        if (!action)
            continue;
        m_setPending.remove(action);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, command.slot);
    }
}
