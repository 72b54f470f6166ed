#include "Vantor/app/hmidlg.h"

#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "kernel/model/gvpage.h"

#include <QtCore/QFileInfo>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QHBoxLayout>

CHMIDlg::CHMIDlg(const QString &pageName, QWidget *parent)
    : QDialog(parent)
{
    m_pPage = new GraphPage(QRectF(0, 0, 300, 300), this);
    LoadScreen(pageName);
    if (MainWindow *window = theApp())
        window->SetDialogPage(m_pPage);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pPage);
}

CHMIDlg::~CHMIDlg()
{
    MainWindow *window = theApp();
    if (window && window->DialogPage() == m_pPage)
        window->SetDialogPage(nullptr);
}

void CHMIDlg::LoadScreen(const QString &pageName)
{
    const QString folder = theApp() ? theApp()->GetPvgPath() : QString();
    const QString path = folder + pageName;
    if (!path.toLower().endsWith(QLatin1String(".pvg")) || !QFileInfo(path).isFile())
        return;
    if (!m_pPage->loadFile(path))
        return;
    m_strPageName = pageName;
    m_pPage->SetOwnerDlg(this);
    m_pPage->SwitchPage(0);
    CGVPage *page = m_pPage->GetCurPage();
    if (!page)
        return;
    const int width = page->GetWdt();
    const int height = page->GetHgt();
    m_pPage->openGraphPage();
    m_pPage->resize(width, height);
    m_pPage->setFileName(pageName);
    m_pPage->setGraphPageId(pageName);
    m_pPage->DoShow();
    m_pPage->RunCode(page->m_strOpenScript, false);
    if (MainWindow *window = theApp())
        window->ExeConditionExp(page->m_strOpenCondition);
    resize(width, height);
    // Where the screen layout placed the page.
    move(page->m_ptWindowPos.x, page->m_ptWindowPos.y);
}

void CHMIDlg::accept()
{
    if (CGVPage *page = m_pPage->GetCurPage()) {
        m_pPage->RunCode(page->m_strCloseScript, false);
        if (MainWindow *window = theApp())
            window->ExeConditionExp(page->m_strCloseCondition);
    }
    MainWindow *window = theApp();
    if (window && window->DialogPage() == m_pPage)
        window->SetDialogPage(nullptr);
    QDialog::accept();
}

void CHMIDlg::Close()
{
    if (isVisible())
        QDialog::accept();
}

void CHMIDlg::closeEvent(QCloseEvent *event)
{
    event->accept();
}
