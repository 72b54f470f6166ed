// The duplication commands of the main window, forwarded to the page view
// of the active page window.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/editor/tview.h"

#include <QtWidgets/QAction>

namespace {

const char *const kDupCommands[] = {"Multiple clones...", "Multiple rotation clone..."};

} // namespace

void MainWindow::DupSet()
{
    ForwardToView(&TView::DupSet);
}

void MainWindow::RotateDup()
{
    ForwardToView(&TView::RotateDup);
}

void MainWindow::DoGradient()
{
    ForwardToView(&TView::importMasterLibrary);
}

void MainWindow::ConnectDupCommands()
{
    // The master-library import needs a page window, not a mark.
    if (QAction *xml = FindAction(QStringLiteral("import xml"))) {
        m_setPending.remove(xml);
        connect(xml, &QAction::triggered, this, &MainWindow::DoGradient);
        if (!m_lstWindowActs.contains(xml))
            m_lstWindowActs << xml;
        xml->setEnabled(activeMdiChild() != nullptr);
    }
    void (MainWindow::*const forwards[])() = {&MainWindow::DupSet, &MainWindow::RotateDup};
    for (int i = 0; i < 2; ++i) {
        QAction *action = FindAction(QLatin1String(kDupCommands[i]));
        if (!action)
            continue;
        m_setPending.remove(action);
        connect(action, &QAction::triggered, this, forwards[i]);
        // Nothing is marked before a page is shown.
        action->setEnabled(false);
    }
}

void MainWindow::EnableDupCommands(int markCount)
{
    if (markCount <= 0 || !activeMdiChild())
        return;
    for (const char *text : kDupCommands) {
        QAction *action = FindAction(QLatin1String(text));
        if (action && !m_setPending.contains(action))
            action->setEnabled(true);
    }
}
