#include "Panelwright/app/designersearchhost.h"

#include "Panelwright/app/mainwindow.h"

void DesignerSearchHost::AddIssue(const QString& source, const QString& text, int type, int kind,
                                  const QString& detail)
{
    MainWindow::AddIssue(source, text, type, kind, detail);
}
