// Designer members of the draw view: its start values, the page editor's
// position mapping, the picks the editor uses on press and double-click,
// Escape and the deletion of a selected help line.
#include "kernel/view/gvdrawview.h"

#include "kernel/geometry/yplfraction.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdesignerhost.h"
#include "kernel/view/gvpageview.h"

namespace {

// The tolerance of the designer's hit test on the marked shapes.
constexpr quint16 kMarkedHitTol = 8;
// How far around a shape PickShapeNear looks.
constexpr int kNearTol = 25;

} // namespace

void CGVDrawView::ImpDesignerStartValues()
{
    // Help lines in front of the shapes: the designer's display flags 0x01AC.
    SetHlplFront(1);
    SetGridSize(GVPSize(32, 32));
    SetSnapGridSize(GVPSize(16, 16));
    SetSnapGridWidth(YPLFraction(16, 1), YPLFraction(16, 1));
    SnapMove();
}

void CGVDrawView::GVDPtoLP(GVPPoint* points, int count) const
{
    if (GVDesignerHost* host = GVDesignerHost::Get())
        host->MapToScene(GetWnd(), points, count);
}

void CGVDrawView::ImpDesignerListChanged(const CGVBaseHint& hint)
{
    if (!hint.IsA(&CGVHint::CreateType))
        return;
    const int kind = static_cast<const CGVHint&>(hint).m_nKind;
    if (kind != 8 && kind != 9)
        return;
    GVDesignerHost* host = GVDesignerHost::Get();
    CGVPageView* pageView = GetPageViewCount() ? GetPageViewPvNum(0) : nullptr;
    if (host && pageView)
        host->FillObjectsTree(pageView->GetPage());
}

CGVDrawShape* CGVDrawView::ImpDesignerHitTest(const GVPPoint& point) const
{
    QList<CGVDrawShape*> marked;
    GetAllSelectShapes(marked);
    for (CGVDrawShape* shape : qAsConst(marked))
        if (shape && shape->CheckHit(point, kMarkedHitTol, nullptr))
            return shape;
    return nullptr;
}

CGVDrawShape* CGVDrawView::PickTopShape(const GVPPoint& point) const
{
    CGVPageView* pageView = GetPageViewPvNum(0);
    CGVPage* page = pageView ? pageView->GetPage() : nullptr;
    return page ? page->PickTopShape(point, GetDesignerSnapDistance() / 2) : nullptr;
}

CGVDrawShape* CGVDrawView::PickTopShapeInGroup(const GVPPoint& point) const
{
    CGVPageView* pageView = GetPageViewPvNum(0);
    CGVPage* page = pageView ? pageView->GetPage() : nullptr;
    return page ? page->PickTopShapeInGroup(point, GetDesignerSnapDistance() / 2) : nullptr;
}

CGVDrawShape* CGVDrawView::PickShapeNear(int, const GVPPoint& point) const
{
    return FindObjAtPoint(point, kNearTol);
}

void CGVDrawView::CancelAction()
{
    if (IsAction())
        BrkAction();
}

void CGVDrawView::ImpDeleteSelectedHelpLine()
{
    CGVPageView* pageView = GetPageViewPvNum(0);
    if (!pageView)
        return;
    const int index = pageView->GetFirstSelectedHelpLine();
    if (index >= 0)
        pageView->DeleteHelpLine(quint16(index));
}

void CGVDrawView::ImpDesignerCloneMarked()
{
    if (!GetMarkedObjCount() || !GetModel())
        return;
    BrkAction();
    GetModel()->BegUndo(QStringLiteral("Clone Marked Obj"));
    CopyMarkedObj();
    EndUndo();
}

int CGVPageView::GetFirstSelectedHelpLine() const
{
    const GVPHelpLineList& lines = GetHelpLines();
    for (quint16 i = 0, n = lines.GetCount(); i < n; ++i)
        if (lines[i].IsSelected())
            return i;
    return -1;
}
