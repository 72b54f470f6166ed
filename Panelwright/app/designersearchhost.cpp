/*
 * Counts the replacement lines while passing every line on, with its arguments unchanged, to the
 * issues list.
 */
#include "Panelwright/app/designersearchhost.h"

#include "Panelwright/app/mainwindow.h"

void DesignerSearchHost::AddIssue(const QString& source, const QString& text, int type, int kind,
                                  const QString& detail)
{
    if (kind == 7)
        ++m_nReplacements;
    MainWindow::AddIssue(source, text, type, kind, detail);
}
