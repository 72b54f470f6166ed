/*
 * Keeps the open page widgets in one static list and fans work out over it: parameter refreshes,
 * alarms, events and closing. The update loops walk the list in insertion order and skip hidden
 * pages. releaseInstance and HideMarked delete pages, so the list acts as the owner of its
 * entries, and both take pages off it before deleting them. HideAllNeeds and HideAllFocus differ
 * only in the test they hand to HideMarked.
 */
#include "Vantor/app/graphpagemanager.h"

#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/workspaceobj.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

GraphPageManager *GraphPageManager::instance_ = nullptr;
QList<GraphPage *> GraphPageManager::graphPageList_;

namespace {
// The list is unlocked: only the GUI thread may touch it.
void assertGuiThread()
{
    Q_ASSERT_X(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
               "GraphPageManager", "used outside the GUI thread");
}
}

GraphPageManager *GraphPageManager::getInstance()
{
    assertGuiThread();
    if (!instance_)
        instance_ = new GraphPageManager;
    return instance_;
}

void GraphPageManager::releaseInstance()
{
    assertGuiThread();
    // Deletion runs over a copy with the shared list already empty, so a page that calls
    // removeGraphPage while dying cannot disturb the loop.
    const QList<GraphPage *> pages = graphPageList_;
    graphPageList_.clear();
    qDeleteAll(pages);
}

void GraphPageManager::addGraphPage(GraphPage *page)
{
    assertGuiThread();
    graphPageList_.append(page);
}

void GraphPageManager::removeGraphPage(GraphPage *page)
{
    assertGuiThread();
    graphPageList_.removeOne(page);
}

int GraphPageManager::getIndexByGraphPage(GraphPage *page) const
{
    // Gives -1 for a page that is not listed. An index goes stale once an earlier page is removed.
    return graphPageList_.indexOf(page);
}

GraphPage *GraphPageManager::getGraphPageById(const QString &id) const
{
    assertGuiThread();
    for (GraphPage *page : graphPageList_) {
        if (page && page->getGraphPageId() == id)
            return page;
    }
    return nullptr;
}

void GraphPageManager::UpdateAllPages()
{
    assertGuiThread();
    for (GraphPage *page : graphPageList_) {
        if (!page || !page->isVisible() || !page->GetCurPage())
            continue;
        page->UpdateParamData(page->GetCurPage());
        page->update();
    }
}

void GraphPageManager::UpdateAlarmPages(const GVP_WARNINGDATA &alarm)
{
    assertGuiThread();
    for (GraphPage *page : graphPageList_) {
        if (!page || !page->isVisible())
            continue;
        page->UpdateAlarmContrl(alarm);
        page->update();
    }
}

void GraphPageManager::UpdateEventPages(const tagEventData &event)
{
    assertGuiThread();
    for (GraphPage *page : graphPageList_) {
        if (!page || !page->isVisible())
            continue;
        page->UpdateEventControl(event);
        page->update();
    }
}

template <typename Test>
void GraphPageManager::HideMarked(Test test)
{
    assertGuiThread();
    QList<GraphPage *> kept;
    QList<GraphPage *> closed;
    const QList<GraphPage *> pages = graphPageList_;
    for (GraphPage *page : pages) {
        if (page && test(page))
            closed.append(page);
        else
            kept.append(page);
    }
    MainWindow *app = theApp();
    CWorkSpaceObj *project = app ? app->GetWorkSpace() : nullptr;
    // Without a main window or a workspace the pages count as resident and none is deleted. The
    // test has already run on the listed pages by then.
    const bool resident = project ? project->m_bKeepPages : true;
    if (resident)
        return;
    // The list must shrink first, so that no lookup during the deletions can return a dying page.
    graphPageList_ = kept;
    qDeleteAll(closed);
}

void GraphPageManager::HideAllNeeds()
{
    HideMarked([](GraphPage *page) { return page->closeNeed(); });
}

void GraphPageManager::HideAllFocus(const QString &fileName)
{
    HideMarked([&fileName](GraphPage *page) { return page->closeFocus(fileName); });
}
