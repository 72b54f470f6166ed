// The designer's lines in the issues dock, what a click on one opens, and
// small services of the main window: help, toolbox page names.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/drawer.h"
#include "Vantor/history/issue.h"
#include "Vantor/history/issuesmodel.h"
#include "Vantor/history/logginginterface.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

void MainWindow::AddIssue(const QString &text, const QString &detail, int type, int category,
                          const QString &status)
{
    Issue::Severity severity;
    switch (type) {
    case 0: severity = Issue::Information; break;
    case 1: severity = Issue::Warning; break;
    case 2: severity = Issue::Error; break;
    default: return;
    }
    QString line = text + QLatin1Char('-') + detail;
    if (!status.isEmpty())
        line += QLatin1Char('-') + status;
    Issue issue(severity, line);
    issue.category = category;
    issue.text = text;
    issue.detail = detail;
    issue.status = status;
    IssuesModel::instance(); // the model listens from its first use on
    LoggingInterface::instance()->report(issue);
}

void MainWindow::ClearIssues()
{
    IssuesModel::instance()->clear();
}

void MainWindow::GetDrawerPageNames(QStringList &names) const
{
    for (int i = 0; i < m_pDrawer->count(); ++i)
        names.append(m_pDrawer->itemText(i));
}

void MainWindow::ShowHelp()
{
    // A local file URL: a folder path already starts with "/" here.
    QDesktopServices::openUrl(QUrl::fromLocalFile(GetAppDirPath() + QStringLiteral("/Doc/index.htm")));
}

namespace
{
bool OpensPage(int category)
{
    return category == 4 || category == 5 || category == 6;
}
}

bool MainWindow::OpenIssuePage(const Issue &issue)
{
    // Without a project the name would be taken from the working folder.
    if (!IsProjectOpen())
        return false;
    return OpenPageFile(m_strProjectFolder + QStringLiteral("pagefiles/") + issue.text);
}

void MainWindow::IssueClicked(const Issue &issue)
{
    if (!OpensPage(issue.category))
        return;
    const bool opened = OpenIssuePage(issue);
    if (issue.category != 4)
        return;
    // A window just opened takes its size from pending layouts and fits the
    // page into itself when first painted; centring before both would be
    // undone.
    MdiChild *child = activeMdiChild();
    TView *view = child ? child->GetView() : nullptr;
    if (opened && view) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        view->viewport()->repaint();
    }
    CGVDrawView *drawView = view ? view->GetDrawView() : nullptr;
    if (!drawView)
        return;
    if (CGVDrawShape *shape = drawView->SelectShapeByName(issue.status)) {
        const GVPRect &rect = shape->GetSnapRect();
        QPoint middle(rect.left, rect.top);
        if (rect.right != GVP_RECT_EMPTY && rect.bottom != GVP_RECT_EMPTY)
            middle = QPoint(rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2);
        view->centerOn(QPointF(middle));
    }
    view->Redraw();
}

void MainWindow::IssueDoubleClicked(const Issue &issue)
{
    switch (issue.category) {
    case 1:
    case 3: ProjectSettings(); return;
    case 2: VariableManager(); return;
    case 4:
        IssueClicked(issue);
        if (MdiChild *child = activeMdiChild())
            child->GetView()->ChangeText();
        return;
    case 5:
    case 6: {
        OpenIssuePage(issue);
        MdiChild *child = activeMdiChild();
        if (!child)
            return;
        if (issue.category == 5)
            child->PageSet();
        else
            child->GetView()->PageCondition();
        return;
    }
    default: return;
    }
}
