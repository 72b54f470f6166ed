// The main window's part of the page find and replace.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/app/designersearchhost.h"

void MainWindow::InstallSearchHost()
{
    m_pSearchHost = new DesignerSearchHost;
    GVTextSearchHost::SetCurrent(m_pSearchHost);
}

void MainWindow::RemoveSearchHost()
{
    delete m_pSearchHost; // leaves the current host when it was this one
    m_pSearchHost = nullptr;
}

bool MainWindow::FindText(const QString &text, const QString &pattern) const
{
    return m_pSearchHost->FindText(text, pattern);
}

QString MainWindow::ReplaceText(const QString &text, const QString &pattern, const QString &replacement) const
{
    return m_pSearchHost->ReplaceText(text, pattern, replacement);
}

void MainWindow::AddIssue(const QString &source, const QString &text, int type, int kind, const QString &detail)
{
    m_pSearchHost->AddIssue(source, text, type, kind, detail);
}

bool MainWindow::IgnoreCase() const
{
    return m_pSearchHost->IgnoreCase();
}

void MainWindow::SetIgnoreCase(bool on)
{
    m_pSearchHost->SetIgnoreCase(on);
}
