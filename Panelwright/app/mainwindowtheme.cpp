// The colour theme of the active page window and the style table command.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/editor/tview.h"

#include <QtWidgets/QAction>

void MainWindow::ColorTheme()
{
    ForwardToView(&TView::ColorTheme);
}

void MainWindow::ConnectThemeCommands()
{
    if (QAction *theme = FindAction(QStringLiteral("Color Configuration"))) {
        m_setPending.remove(theme);
        // It works on the active page window.
        if (!m_lstWindowActs.contains(theme))
            m_lstWindowActs << theme;
        theme->setEnabled(activeMdiChild() != nullptr);
        connect(theme, &QAction::triggered, this, &MainWindow::ColorTheme);
    }
    if (QAction *styles = FindAction(QStringLiteral("Styles..."))) {
        m_setPending.remove(styles);
        styles->setEnabled(true);
        connect(styles, &QAction::triggered, this, &MainWindow::Styles);
    }
}
