// The export and import commands of the main window, forwarded to the page
// view of the active page window.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/editor/tview.h"

#include <QtWidgets/QAction>

void MainWindow::ExportSvg()
{
    ForwardToView(&TView::exportPageSvg);
}

void MainWindow::ExportImage()
{
    ForwardToView(&TView::exportPageImage);
}

void MainWindow::ExportDXF()
{
    ForwardToView(&TView::exportPageDxf);
}

void MainWindow::SaveSymbol()
{
    ForwardToView(&TView::saveSymbolFile);
}

void MainWindow::LoadSymbol()
{
    ForwardToView(&TView::loadSymbolFile);
}

void MainWindow::ImportSvg()
{
    ForwardToView(&TView::ImportSvg);
}

void MainWindow::ImportDXF()
{
    ForwardToView(&TView::importDxfIntoPage);
}

void MainWindow::ConnectExportCommands()
{
    const struct
    {
        const char *text;
        void (MainWindow::*slot)();
        // Follows the page-window group rather than always on.
        bool window;
    } commands[] = {
        {"Save metafile...", &MainWindow::SaveSymbol, false},
        {"Open metafile...", &MainWindow::LoadSymbol, false},
        {"Import Svg...", &MainWindow::ImportSvg, true},
        {"Import DXF...", &MainWindow::ImportDXF, true},
        {"Export as SVG...", &MainWindow::ExportSvg, false},
        {"Export as image...", &MainWindow::ExportImage, true},
        {"Export as DXF...", &MainWindow::ExportDXF, false},
    };
    for (const auto &command : commands) {
        QAction *action = FindAction(QLatin1String(command.text));
        if (!action)
            continue;
        m_setPending.remove(action);
        connect(action, &QAction::triggered, this, command.slot);
        // The page-window group enables the others once a page window is active.
        action->setEnabled(!command.window);
    }
}
