// The screen-layout editor's view of the main window: one page item per
// open page window, pages opened from the layout window, and the window
// itself.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/chmipagelayoutdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/layoutitems.h"
#include "Panelwright/editor/tview.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/model/gvpage.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

namespace {

GraphicsRectItem *MakePageItem(MdiChild *child)
{
    TView *view = child ? child->GetView() : nullptr;
    CGVPage *page = view ? view->GetPage() : nullptr;
    if (!page)
        return nullptr;
    auto *item = new GraphicsRectItem(QRect(0, 0, page->GetWdt(), page->GetHgt()), false);
    item->setPos(page->m_ptWindowPos.x, page->m_ptWindowPos.y);
    item->page = page;
    item->pageScene = child->GetScene();
    item->pageView = view;
    item->image = view->GrabPageImage();
    item->caption = child->PageTitle();
    return item;
}

} // namespace

void MainWindow::CollectPageItems(QList<GraphicsRectItem *> &items)
{
    for (QMdiSubWindow *window : m_pMdiArea->subWindowList()) {
        // Windows closed and waiting for their delete are not open.
        if (window->isHidden())
            continue;
        // The cast gives null for a subwindow that is no page window, and MakePageItem answers
        // null with null. The list is appended to and not cleared first.
        if (GraphicsRectItem *item = MakePageItem(qobject_cast<MdiChild *>(window)))
            items.append(item);
    }
}

GraphicsRectItem *MainWindow::OpenLayoutPage(const QString &path)
{
    const QFileInfo file(path);
    if (file.fileName().isEmpty() || !file.isFile())
        return nullptr;
    const auto find = [&]() -> MdiChild * {
        for (QMdiSubWindow *window : m_pMdiArea->subWindowList()) {
            auto *child = qobject_cast<MdiChild *>(window);
            if (child && ShowsPageFile(child, path) && !child->isHidden())
                return child;
        }
        return nullptr;
    };
    // An open page is used as it stands, with its unsaved changes. Otherwise the file is opened
    // and looked up again, because OpenPageFile returns only a bool; if opening failed, the second
    // search finds nothing and the result is null.
    MdiChild *child = find();
    if (!child) {
        OpenPageFile(path);
        child = find();
    }
    return MakePageItem(child);
}

bool MainWindow::LayoutScreenSize(int *width, int *height) const
{
    // Without a project both outputs stay untouched, so the caller must test the result before
    // using them.
    if (!m_pProject)
        return false;
    *width = m_pProject->m_nRunWidth;
    *height = m_pProject->m_nRunHeight;
    return true;
}

void MainWindow::OpenPageLayout()
{
    CHMIPageLayoutDlg dlg(this);
    RunHMIDialog(dlg);
}
