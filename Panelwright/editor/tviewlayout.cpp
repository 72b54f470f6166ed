// The page editor's automatic layouts of the whole page.
#include "Panelwright/editor/tview.h"

#include "Panelwright/import/gvplayeredlayout.h"
#include "Panelwright/import/gvptablelayout.h"
#include "kernel/geometry/yplcontainer.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"

namespace {

// Unmarks everything and runs the layout on every shape of the page, in page
// order, inside one "Undo Layout" step that holds the old and the new
// rectangle of every shape but the connectors, so that redo repeats the
// layout.
template <typename Run>
void LayOutPage(TView &tview, Run run)
{
    CGVDrawView *view = tview.GetDrawView();
    CGVDataModel *model = tview.GetModel();
    CGVPage *page = tview.GetPage();
    if (!view || !model || !page)
        return;
    view->UnmarkAll();
    QList<CGVDrawShape *> shapes;
    YPLContainer sorted(1024, 16, 16);
    for (unsigned long i = 0, n = page->count(); i < n; ++i) {
        CGVDrawShape *shape = page->GetObj(i);
        shapes.append(shape);
        // A layout never moves a connector: it follows its ends, in undo and
        // redo as well. Setting its rectangle back would stretch its route.
        if (!CGVPLayoutManager::IsConnector(shape))
            sorted.Insert(shape);
    }
    HMIVertSort(sorted).DoSort();
    model->BegUndo(QStringLiteral("Undo Layout"));
    QList<CGVUndoPosObj *> records;
    for (quint32 i = 0, n = sorted.Count(); i < n; ++i) {
        auto *shape = static_cast<CGVDrawShape *>(sorted.GetObject(i));
        auto *undo = new CGVUndoPosObj(*shape);
        undo->m_rcOld = shape->GetSnapRect();
        undo->m_rcNew = undo->m_rcOld;
        model->AddUndo(undo);
        records.append(undo);
    }
    run(page, shapes);
    for (CGVUndoPosObj *undo : records)
        undo->m_rcNew = undo->GetShape()->GetSnapRect();
    view->EndUndo();
    tview.Redraw();
}

} // namespace

void TView::TableLayout()
{
    LayOutPage(*this, [](CGVPage *page, const QList<CGVDrawShape *> &shapes) {
        CGVPTableLayout layout;
        layout.m_szLayout = GVPSize(page->GetWdt(), page->GetHgt());
        layout.SetLayoutShapes(page, shapes);
        layout.DoLayout();
    });
}

void TView::GraphLayout()
{
    LayOutPage(*this, [](CGVPage *page, const QList<CGVDrawShape *> &shapes) {
        // Orientation, layering mode, order mode, layer unit, column unit,
        // crossing sweeps and a value the engine keeps unread.
        const int orientation = 1, layering = 1, order = 2, layerUnit = 60, columnUnit = 30, sweeps = 3, reserved = 0;
        CGVPLayeredLayout layout;
        layout.SetLayoutShapes(page, shapes);
        layout.DoLayeredLayout(orientation, layering, order, layerUnit, columnUnit, sweeps, reserved);
    });
}
