// The main window's pages: opening, switching, the back stack, closing and
// the page history.
#include "Vantor/app/mainwindow.h"

#include "Vantor/app/graphpage.h"
#include "Vantor/app/graphpagemanager.h"
#include "Vantor/app/hmipvgdlg.h"
#include "Vantor/core/hmiopenlist.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QMessageBox>

namespace {

// The id under which the page manager knows a page: "main.PVG" gives "main", and a name without
// the ending is kept as it is.
QString pageIdOf(const QString &name)
{
    QString id = name;
    if (id.endsWith(QLatin1String(".pvg"), Qt::CaseInsensitive))
        id.chop(4);
    return id;
}

// Shows the page widget where its first page lies, at that page's size.
void placePage(GraphPage *page)
{
    // A page without a model or a first page keeps the geometry it has.
    CGVDataModel *model = page->GetCurrentModel();
    CGVPage *first = model ? model->GetPage(0) : nullptr;
    if (!first)
        return;
    page->setGeometry(first->m_ptWindowPos.x, first->m_ptWindowPos.y, first->GetWdt(), first->GetHgt());
}

void showMissingPage(const QString &path)
{
    AfxMessageBox1(QStringLiteral("The main screen: %1 does not exist, please check and try again!").arg(path));
}

// The file is there but holds no page the runtime can read.
void showDamagedPage(const QString &path)
{
    AfxMessageBox1(QStringLiteral("The main screen: %1 cannot be read: the page file is damaged").arg(path));
}

} // namespace

void MainWindow::redrawTimeout()
{
    GraphPageManager::getInstance()->UpdateAllPages();
}

// Works in two passes: the names are checked first, and the shown pages are hidden only when at
// least one of them can be opened.
void MainWindow::openMultiPages(const QString &pages)
{
    if (m_pWorkSpace && !m_pWorkSpace->m_bFullScreen)
        show();
    else
        showFullScreen();
    QStringList names = pages.split(QLatin1Char('|'));
    if (names.isEmpty())
        names.append(pages);
    // A page that cannot be opened, for want of its file or of the user's
    // right, leaves the shown pages where they are.
    QStringList opening;
    for (const QString &name : qAsConst(names)) {
        const QString path = GetPvgPath() + name;
        // Names without the .pvg ending are passed over without a message.
        if (!path.toLower().endsWith(QLatin1String(".pvg")))
            continue;
        if (!QFileInfo::exists(path))
            showMissingPage(path);
        else if (AllowOpen(name))
            opening << name;
    }
    if (opening.isEmpty())
        return;
    GraphPageManager::getInstance()->HideAllNeeds();
    for (const QString &name : qAsConst(opening))
        openGraphPage(name);
}

// Closes the visible pages that the present user may not open and, if that leaves none in view,
// opens a replacement.
void MainWindow::CheckShownPages()
{
    if (!m_pCurUser || !m_pWorkSpace)
        return;
    // The names are gathered first because ClosePageOf can take pages out of the manager's list,
    // which must not happen while the loop walks it.
    QStringList refused;
    bool kept = false;
    for (GraphPage *page : GraphPageManager::getInstance()->getGraphPageList()) {
        if (!page || !page->isVisible())
            continue;
        if (m_pCurUser->AllowOpen(page->getFileName()))
            kept = true;
        else
            refused << page->getFileName();
    }
    for (const QString &name : qAsConst(refused)) {
        AddNewEvent(QStringLiteral("Open Page"),
                    QStringLiteral("Page %1 closed: the user %2 may not open it").arg(name, m_pCurUser->m_strName), 1003);
        // The logon may come from this page's own menu: it goes once that
        // has returned.
        ClosePageOf(name, true);
    }
    // One page that may stay is enough; a replacement is looked for only when all the visible
    // pages were refused.
    if (refused.isEmpty() || kept)
        return;
    // In its place the user's start page, else the first page they may open.
    QStringList candidates = m_pWorkSpace->StartPages();
    candidates += CUserObj::SplitAllowedPages(m_pCurUser->m_strAllowPages);
    // The first candidate that is both allowed and on disk wins. If there is none, nothing is
    // opened.
    for (const QString &name : qAsConst(candidates)) {
        if (m_pCurUser->AllowOpen(name) && QFileInfo::exists(GetPvgPath() + name)) {
            openGraphPage(name);
            return;
        }
    }
}

// Brings a loaded page to the front or loads it from its file. The file, its ending and the user's
// right are checked before either.
void MainWindow::openGraphPage(const QString &name)
{
    const QString path = GetPvgPath() + name;
    if (!QFileInfo::exists(path)) {
        showMissingPage(path);
        return;
    }
    if (!path.toLower().endsWith(QLatin1String(".pvg")))
        return;
    const QString id = pageIdOf(name);
    if (!AllowOpen(name))
        return;
    GraphPageManager *manager = GraphPageManager::getInstance();
    // A page that was preloaded or only hidden is found here and used again without reading its
    // file; its init code runs again on each such opening.
    if (GraphPage *open = manager->getGraphPageById(id)) {
        m_pCurGraphPage = open;
        open->show();
        // Pages that stay open when another opens lie over each other: the
        // one the operator goes to comes in front.
        open->raise();
        placePage(open);
        open->DoInitCode();
        return;
    }
    auto *page = new GraphPage(QRectF(), this);
    // A page file that exists but cannot be read opens nothing: there is
    // no page to place the widget from.
    if (!page->loadFile(path) || page->GetCurrentModel()->GetPageCount() == 0) {
        delete page;
        AddNewEvent(QStringLiteral("Open Page"), QStringLiteral("Cannot read page file ") + name, 1003);
        showDamagedPage(path);
        return;
    }
    page->setProjectPath(projpath_);
    manager->addGraphPage(page);
    // The first page is selected and the widget placed, then name and id are set, all before
    // openGraphPage and DoInitCode run. The page is shown last, so it appears in its final place.
    page->SwitchPage(0);
    placePage(page);
    page->setFileName(name);
    page->setGraphPageId(id);
    page->openGraphPage();
    page->DoInitCode();
    page->show();
    // Only a freshly loaded page is entered; one found open above returned before this point.
    if (m_pOpenList)
        m_pOpenList->InsertOpenFile(GV_OPEN_WIN{ name, QDateTime::currentDateTime() });
}

void MainWindow::switchGraphPage(const QString &id)
{
    GraphPage *found = GraphPageManager::getInstance()->getGraphPageById(id);
    if (!found) {
        openGraphPage(id);
        return;
    }
    // The page being left is pushed even when it is null, which is why returnGraphPage tests the
    // entry it takes off.
    m_lstBackPages.append(m_pCurGraphPage);
    if (m_pCurGraphPage)
        m_pCurGraphPage->closeGraphPage();
    m_pCurGraphPage = found;
    found->show();
    found->raise();
    placePage(found);
}

// With an empty stack the current page stays in view. Otherwise it is hidden, not deleted, and the
// last page pushed takes its place.
void MainWindow::returnGraphPage()
{
    if (!m_pCurGraphPage || m_lstBackPages.isEmpty())
        return;
    m_pCurGraphPage->hide();
    m_pCurGraphPage->closeGraphPage();
    GraphPage *back = m_lstBackPages.takeLast();
    if (back) {
        back->show();
        back->raise();
        m_pCurGraphPage = back;
    }
}

void MainWindow::closePage(const QString &name)
{
    ClosePageOf(name, false);
}

// Closes a page in one of two ways. A resident page is hidden and stays with the manager, so
// openGraphPage can show it again; any other is removed and destroyed. With later set, the
// destruction waits for the event loop, so code of the page that is still running can return
// first.
void MainWindow::ClosePageOf(const QString &name, bool later)
{
    const QString id = QFileInfo(name).fileName().section(QLatin1Char('.'), 0, 0);
    GraphPageManager *manager = GraphPageManager::getInstance();
    GraphPage *page = manager->getGraphPageById(id);
    if (!page)
        return;
    // Without a workspace pages count as resident, so nothing is destroyed.
    const bool resident = m_pWorkSpace ? m_pWorkSpace->m_bKeepPages : true;
    if (resident) {
        page->hide();
        page->DoCloseCode();
        return;
    }
    page->DoCloseCode();
    // The manager, the back stack and the current page all hold this pointer, so each lets go of
    // it before the page is destroyed.
    manager->removeGraphPage(page);
    m_lstBackPages.removeAll(page);
    if (m_pCurGraphPage == page)
        m_pCurGraphPage = nullptr;
    if (later) {
        page->hide();
        page->deleteLater();
    } else {
        delete page;
    }
}

void MainWindow::unLoadGraphPages()
{
    GraphPageManager::releaseInstance();
    // These are plain pointers to the manager's pages, so they are dropped along with it.
    m_pCurGraphPage = nullptr;
    m_lstBackPages.clear();
}

void MainWindow::OpenFilePrev()
{
    // Going through openGraphPage means that a page from the history still has to exist and be
    // allowed to the user. The same holds for OpenFileNext.
    if (m_pOpenList && m_pOpenList->IsPreviousPossible())
        openGraphPage(m_pOpenList->GetPreviousOpenFile().m_strName);
}

void MainWindow::OpenFileNext()
{
    if (m_pOpenList && m_pOpenList->IsNextPossible())
        openGraphPage(m_pOpenList->GetNextOpenFile().m_strName);
}

// Compares the full file name with regard to case; hidden pages count as open too.
bool MainWindow::isGraphPageOpen(const QString &fileName) const
{
    for (GraphPage *page : GraphPageManager::getInstance()->getGraphPageList()) {
        if (page && page->getFileName() == fileName)
            return true;
    }
    return false;
}

// Takes the page over: it goes to the manager on success and is deleted when the file is already
// open, so the caller must not touch it after false.
bool MainWindow::createDocument(GraphPage *page, const QString &fileName)
{
    if (!page)
        return false;
    if (isGraphPageOpen(fileName)) {
        GVMessageBox(this, QMessageBox::Information, QStringLiteral("Error for opening file!"),
                     QStringLiteral("File is opened!"), QMessageBox::Ok);
        delete page;
        return false;
    }
    m_pCurGraphPage = page;
    GraphPageManager::getInstance()->addGraphPage(page);
    if (m_pOpenList)
        m_pOpenList->InsertOpenFile(GV_OPEN_WIN{ fileName, QDateTime::currentDateTime() });
    return true;
}

// The list is no project path: every page keeps the one the project gave.
void MainWindow::loadGraphPages(const QString &pages)
{
    GraphPageManager *manager = GraphPageManager::getInstance();
    for (const QString &name : pages.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString path = GetPvgPath() + name;
        const QString id = pageIdOf(name);
        // Pages that are missing or already loaded are skipped without a message, as are
        // unreadable ones below.
        if (!QFileInfo::exists(path) || manager->getGraphPageById(id))
            continue;
        auto *page = new GraphPage(QRectF(), this);
        if (!page->loadFile(path) || page->GetCurrentModel()->GetPageCount() == 0) {
            delete page;
            continue;
        }
        page->setProjectPath(projpath_);
        page->SwitchPage(0);
        placePage(page);
        page->setFileName(name);
        page->setGraphPageId(id);
        // The page waits hidden and its init code is not run here; openGraphPage finds it by its
        // id, shows it and runs that code.
        page->hide();
        manager->addGraphPage(page);
    }
}

void MainWindow::updateGraphPageViewInfo(const QString &path)
{
    if (m_pCurGraphPage)
        m_pCurGraphPage->setGraphPageId(QFileInfo(path).baseName());
}

// Resolves "page.element" on the current page only: "main.pump" needs main to be current. A
// reference with no dot or more than one gives null, as does one to another page, even if that is
// loaded.
QObject *MainWindow::FindElement(const QString &ref) const
{
    const QStringList parts = ref.split(QLatin1Char('.'));
    if (parts.size() != 2 || !m_pCurGraphPage || m_pCurGraphPage->getGraphPageId() != parts.at(0))
        return nullptr;
    return m_pCurGraphPage->getElement(parts.at(1));
}

void MainWindow::moveControlElement(const QString &ref, int, int)
{
    FindElement(ref);
}

void MainWindow::startBlinkElement(const QString &ref)
{
    FindElement(ref);
}

void MainWindow::stopBlinkElement(const QString &ref)
{
    FindElement(ref);
}

void MainWindow::enableElement(const QString &ref)
{
    FindElement(ref);
}

void MainWindow::disableElement(const QString &ref)
{
    FindElement(ref);
}

void MainWindow::showControlElement(const QString &ref)
{
    FindElement(ref);
}

void MainWindow::hideControlElement(const QString &ref)
{
    FindElement(ref);
}

// The page dialog over the visible pages; the names chosen, none when cancelled.
QStringList MainWindow::ChoosePages(bool close)
{
    CHMIPvgDlg dlg(this);
    dlg.m_bClose = close;
    for (GraphPage *page : GraphPageManager::getInstance()->getGraphPageList()) {
        if (page && page->isVisible())
            dlg.m_lstOpenPages.append(page->getFileName());
    }
    dlg.m_strPath = GetPvgPath();
    // The fields are set before UpdateData, and Save runs before the result is read.
    dlg.UpdateData();
    if (dlg.exec() != QDialog::Accepted)
        return {};
    dlg.Save();
    return dlg.m_strResult.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

void MainWindow::OnOpen()
{
    for (const QString &name : ChoosePages(false))
        openGraphPage(name);
}

void MainWindow::OnClose()
{
    // The loop runs over a list of names, not of pages, so closing pages does not disturb it.
    for (const QString &name : ChoosePages(true))
        closePage(name);
}
