// The page editor's path and point commands: closing and opening paths,
// frame or point handles, point insertion, and the kernel's point edits on
// the marked points of the marked paths.
#include "Panelwright/editor/tview.h"

#include "Panelwright/editor/editorhost.h"

#include "kernel/items/gvundoobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtWidgets/QAction>

namespace {

// Open distances: the close command's and the point editor's.
const long kCloseShapeDistance = 8;
const long kClosePathDistance = 12;

// The shell's checkable command shows the state the view is in now.
void ShowChecked(const char *command, bool on)
{
    EditorHost *host = EditorHost::Get();
    if (QAction *action = host ? host->FindAction(QLatin1String(command)) : nullptr)
        action->setChecked(on);
}

} // namespace

void TView::CloseShape()
{
    CGVDrawView *view = GetDrawView();
    if (!view || view->IsAction())
        return;
    // The first mark only: a marked path behind it is not looked at.
    if (!dynamic_cast<CGVPathShape *>(view->GetMarkedObjByIndex(0)))
        return;
    ClosePath(QStringLiteral("Close Shape"), kCloseShapeDistance);
}

void TView::BezierClose()
{
    CGVDrawView *view = GetDrawView();
    if (!view || view->GetMarkedObjCount() != 1 || !dynamic_cast<CGVPathShape *>(view->GetMarkedObjByIndex(0)))
        return;
    ClosePath(QStringLiteral("Close Path"), kClosePathDistance);
}

void TView::ClosePath(const QString &title, long openDistance)
{
    CGVDrawView *view = GetDrawView();
    CGVDataModel *model = GetModel();
    auto *path = view && model ? dynamic_cast<CGVPathShape *>(view->GetMarkedObjByIndex(0)) : nullptr;
    if (!path)
        return;
    model->BegUndo(title);
    view->MarkPoints(nullptr, 1);
    model->AddUndo(new CGVUndoGeoObj(*path));
    path->ToggleClosed(openDistance);
    view->EndUndo();
    Redraw();
}

void TView::EditPoint()
{
    if (CGVDrawView *view = GetDrawView()) {
        view->SetFrameHandles(!view->IsFrameHandles());
        ShowChecked("Vertex Edit", !view->IsFrameHandles());
        Redraw();
    }
}

void TView::BezierInsertPoint()
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return;
    m_bezierMode = m_bezierMode == 1001 ? 1002 : 1001;
    view->SetInsPointMode(m_bezierMode == 1002);
    ShowChecked("Insert Point", m_bezierMode == 1002);
    Redraw();
}

void TView::BezierDelPoint()
{
    if (CGVDrawView *view = GetDrawView()) {
        view->DeleteMarkedPoints();
        Redraw();
    }
}

void TView::BezierRipPoint()
{
    if (CGVDrawView *view = GetDrawView()) {
        view->RipUpAtMarkedPoints();
        Redraw();
    }
}

void TView::BezierConvert()
{
    if (CGVDrawView *view = GetDrawView()) {
        view->SetMarkedSegmentsKind(GVPPATHSEGMENT_TOGGLE);
        Redraw();
    }
}

void TView::BezierAngular()
{
    if (CGVDrawView *view = GetDrawView()) {
        view->SetMarkedPointsSmooth(GVPPATHSMOOTH_ANGULAR);
        Redraw();
    }
}

void TView::BezierAsym()
{
    if (CGVDrawView *view = GetDrawView()) {
        view->SetMarkedPointsSmooth(GVPPATHSMOOTH_ASYMMETRIC);
        Redraw();
    }
}

void TView::BezierSym()
{
    if (CGVDrawView *view = GetDrawView()) {
        view->SetMarkedPointsSmooth(GVPPATHSMOOTH_SYMMETRIC);
        Redraw();
    }
}
