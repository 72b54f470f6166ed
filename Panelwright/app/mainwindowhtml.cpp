// The HTML site export and the web preview of the main window, forwarded to
// the page view of the active page window.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/editor/tview.h"

#include <QtWidgets/QAction>

void MainWindow::exportPageHtml()
{
    ForwardToView(&TView::exportPageHtml);
}

void MainWindow::previewPageInBrowser()
{
    ForwardToView(&TView::previewPageInBrowser);
}

void MainWindow::ConnectHtmlCommands()
{
    QAction *html = FindAction(QStringLiteral("Export as Html..."));
    QAction *web = FindAction(QStringLiteral("View the screen in Web"));
    connect(html, &QAction::triggered, this, &MainWindow::exportPageHtml);
    connect(web, &QAction::triggered, this, &MainWindow::previewPageInBrowser);
    // Both work on the active page window.
    for (QAction *action : {html, web}) {
        m_setPending.remove(action);
        if (!m_lstWindowActs.contains(action))
            m_lstWindowActs << action;
        action->setEnabled(activeMdiChild() != nullptr);
    }
}
