// The symbol toolbox's dialogs and its new and closed pages.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/dialogs/chmiportsetdialog.h"
#include "Panelwright/dialogs/chmipropeditdlg.h"
#include "Panelwright/dialogs/chmitoolboxfiledlg.h"
#include "Panelwright/dialogs/chmitoolboxsetdlg.h"
#include "Panelwright/dialogs/qhmistatedesigndlg.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "Panelwright/panels/drawer.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtGui/QIcon>

bool MainWindow::EditToolBoxSymbol(QWidget *parent, QString &title, QString &description, int &type, bool &split)
{
    CHMIToolBoxSetDlg dlg(parent);
    dlg.m_sTitle = title;
    dlg.m_sDesc = description;
    dlg.m_nType = type;
    dlg.m_bSplit = split;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return false;
    dlg.Save();
    title = dlg.m_sTitle;
    description = dlg.m_sDesc;
    type = dlg.m_nType;
    split = dlg.m_bSplit;
    return true;
}

bool MainWindow::EditToolBoxStates(QWidget *parent, CGVDrawShape *shape, QString &states)
{
    QHMIStateDesignDlg dlg(parent);
    dlg.m_pShape = shape;
    dlg.m_sTitle = tr("State Design");
    dlg.m_sStates = states;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return false;
    dlg.Save();
    states = dlg.m_sStates;
    return true;
}

void MainWindow::EditToolBoxProperties(QWidget *parent, CGVDrawShape *shape)
{
    CHMIPropEditDlg dlg(parent);
    dlg.m_pShape = shape;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) == QDialog::Accepted)
        dlg.Save();
}

bool MainWindow::AskToolBoxPorts(QWidget *parent, ToolBoxPortRequest &request)
{
    CHMIPortSetDialog dlg(parent);
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return false;
    dlg.Save();
    request.nLeft = dlg.m_ptTopLeft.x();
    request.nTop = dlg.m_ptTopLeft.y();
    request.nRight = dlg.m_ptBottomRight.x();
    request.nBottom = dlg.m_ptBottomRight.y();
    request.bRemoveAll = dlg.m_bRemoveAll;
    request.bEvenSpacing = dlg.m_bAutoSpace;
    request.nSpacing = dlg.m_nSpace;
    request.bLeftOut = dlg.m_bLeftInOut;
    request.bTopOut = dlg.m_bTopInOut;
    request.bRightOut = dlg.m_bRightInOut;
    request.bBottomOut = dlg.m_bBottomInOut;
    request.nInType = dlg.m_nInType;
    request.nOutType = dlg.m_nOutType;
    return true;
}

void MainWindow::NewDrawerPage()
{
    auto *page = new CGVToolBoxWnd;
    page->ConfigurePage(15);
    page->m_pOwner = this;
    page->AddBlankSymbol();
    page->MarkUnchanged();
    m_lstToolBoxPages.append(page);
    const int index = m_pDrawer->addItem(page, tr("New Page"));
    m_pDrawer->setItemIcon(index, QIcon(QStringLiteral(":/images/impress.png")));
    m_pDrawer->setCurrentIndex(index);
}

void MainWindow::CloseDrawerPage()
{
    if (m_pDrawer->count() < 2)
        return;
    m_pDrawer->removeItem(m_pDrawer->currentIndex());
}

QString MainWindow::ChooseToolBoxFiles(QWidget *parent)
{
    CHMIToolBoxFileDlg dlg(parent);
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return QString();
    dlg.Save();
    return dlg.m_sFiles;
}
