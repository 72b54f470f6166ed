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
    if (text.isEmpty() || pattern.isEmpty())
        return QString();
    return m_pSearchHost->ReplaceText(text, pattern, replacement);
}

QString MainWindow::ReplaceText(QString &text, const QString &pattern, const QString &replacement) const
{
    if (text.isEmpty() || pattern.isEmpty())
        return QString();
    text = m_pSearchHost->ReplaceText(text, pattern, replacement);
    return text;
}

bool MainWindow::IgnoreCase() const
{
    return m_pSearchHost->IgnoreCase();
}

void MainWindow::SetIgnoreCase(bool on)
{
    m_pSearchHost->SetIgnoreCase(on);
}
