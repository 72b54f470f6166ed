// Switching the page between design mode and test mode, and the two test
// commands that join shapes with connectors.
#include "Panelwright/editor/tview.h"

#include "Panelwright/editor/editorhost.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpmarklist.h"

#include <QtGui/QImage>
#include <QtWidgets/QAction>

namespace {

// Flips the page between design and test mode and connects shapes through their ports. DesignMode
// reads the mode from the model, switches it through the view and, when design mode ends, resets
// marks, tool and drag state; the Design Mode action's check mark follows. OnTest1 joins two
// marked shapes, while OnTest creates its own. Both pass their ports to JoinPorts.
const quint32 kSelectInventor = 100;

void CheckDesignModeAction(bool on)
{
    if (EditorHost *host = EditorHost::Get()) {
        // setChecked emits toggled but not triggered, so a slot on triggered is not run by this
        // update.
        if (QAction *action = host->FindAction(QStringLiteral("Design Mode")))
            action->setChecked(on);
    }
}

// Joins two ports, each taken with the shape that holds it.
void JoinPorts(CGVPage *page, CGVDrawShape *a, CGVPortShape *from, CGVDrawShape *b, CGVPortShape *to, int style)
{
    // A missing port ends the join quietly, so callers may pass the result of GetPortAt untested.
    if (!page || !from || !to)
        return;
    // The owners are set first, so that ConnectPorts finds both ports already tied to their
    // shapes.
    from->m_pPortOwner = a;
    to->m_pPortOwner = b;
    page->ConnectPorts(from, to, style);
}

} // namespace

void TView::DesignMode()
{
    CGVDataModel *model = GetModel();
    CGVDrawView *view = GetDrawView();
    if (!model || !view)
        return;
    // Any running edit is closed while the old mode still holds.
    EndEditing(0, CPoint(0, 0));
    const bool wasDesign = model->IsDesignMode();
    view->SetDesignMode(wasDesign ? 0 : 1);
    if (!wasDesign) {
        view->InvalidateAllWin();
        CheckDesignModeAction(true);
        return;
    }
    // Test mode: ports are not shown and nothing stays marked or armed.
    view->SetGlueVisible(0);
    view->InvalidateAllWin();
    view->SetCurrentObj(0, kSelectInventor);
    view->SetEditMode(GVPEDITMODE_EDIT);
    view->CheckEdgeMode();
    view->UnmarkAllObj(nullptr);
    view->SetDragMode(GVPDRAG_MOVE);
    SetTool(0);
    view->SetGlueVisible2(0);
    CheckDesignModeAction(false);
    if (CGVPage *page = GetPage()) {
        QStringList names;
        page->CollectNames(names);
    }
    Redraw();
}

void TView::OnTest1()
{
    CGVDrawView *view = GetDrawView();
    CGVPage *page = GetPage();
    if (!view || !page)
        return;
    const GVPMarkList &marks = view->GetMarkList();
    // Exactly two marks are needed; the first mark becomes the start of the connector.
    if (marks.GetMarkCount() != 2)
        return;
    CGVDrawShape *a = marks.GetMark(0)->GetObj();
    CGVDrawShape *b = marks.GetMark(1)->GetObj();
    if (!a || !b)
        return;
    JoinPorts(page, a, a->GetPortAt(0), b, b->GetPortAt(0), 2);
    Redraw();
}

void TView::OnTest()
{
    CGVPage *page = GetPage();
    CGVDataModel *model = GetModel();
    if (!page || !model)
        return;
    auto *first = new CGVRectShape(GVPRect(40, 40, 120, 120));
    first->SetModel(model);
    first->SetKeyId1(page->GetUniqueName(first));
    // The port pointers are kept for JoinPorts, which runs once both rectangles are on the page.
    CGVPortShape *right = first->AddRightPort();
    page->InsertObject(first, 0xFFFF);

    auto *second = new CGVRectShape(GVPRect(340, 290, 420, 370));
    second->SetModel(model);
    second->SetKeyId1(page->GetUniqueName(second));
    CGVPortShape *left = second->AddLeftPort();
    page->InsertObject(second, 0xFFFF);

    // The picture's file name is fixed; without the file it stays empty.
    auto *picture = new CGVImageShape(QImage(QStringLiteral("c:\\Temp\\22.gif")), GVPRect(240, 390, 320, 470));
    picture->SetModel(model);
    picture->SetKeyId1(page->GetUniqueName(picture));
    page->InsertObject(picture, 0xFFFF);

    JoinPorts(page, first, right, second, left, 3);
    Redraw();
}
