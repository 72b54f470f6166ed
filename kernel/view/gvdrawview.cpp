#include "kernel/view/gvdrawview.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvpageview.h"

#include <QtCore/QList>

CGVDrawView::CGVDrawView(CGVDataModel* model, QWidget* widget)
    : CGVDragView(model, widget)
{
    onAccessibilityOptionsChanged();
    SetGridFront(0);
    SetHlplFront(0);
    SetGridSize(GVPSize(30, 30));
}

CGVDrawView::CGVDrawView(CGVDataModel* model)
    : CGVDragView(model, nullptr)
{
    onAccessibilityOptionsChanged();
}

CGVDrawView::~CGVDrawView() = default;

void* CGVDrawView::CreateType()
{
    return nullptr;
}

bool CGVDrawView::IsOf(GVPHintType type)
{
    return type == &CGVDrawView::CreateType;
}

GVPHintType CGVDrawView::Type() const
{
    return &CGVDrawView::CreateType;
}

bool CGVDrawView::IsA(GVPHintType type) const
{
    return IsOf(type) || CGVDragView::IsA(type);
}

void CGVDrawView::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    const auto* simple = dynamic_cast<const CGVSimpleHint*>(&hint);
    if (simple && simple->GetId() == 16384)
        onAccessibilityOptionsChanged();
    CGVDragView::Notify(b, hint);
}

CGVDrawShape* CGVDrawView::HitTest(const GVPPoint& point) const
{
    CGVPageView* pageView = GetPageViewPvNum(0);
    CGVPage* page = pageView ? pageView->GetPage() : nullptr;
    if (!page)
        return nullptr;
    return page->HitTest(CPoint(point.x, point.y), 8);
}

// Picks at the view's logical hit tolerance on the first page view; the
// mark view's fuller picking takes this over when it arrives.
CGVDrawShape* CGVDrawView::PickShape(const CPoint& point) const
{
    CGVPageView* pageView = GetPageViewPvNum(0);
    CGVPage* page = pageView ? pageView->GetPage() : nullptr;
    if (!page)
        return nullptr;
    return page->HitTest(point, int(GetHitTolLogic()));
}

void CGVDrawView::OnLButtonDown(unsigned flags, const CPoint& point)
{
    if (IsDesignMode())
        return;
    CGVDrawShape* shape = PickShape(point);
    SetCurrentShape(shape);
    if (shape)
        shape->OnLButtonDown(flags, point);
}

void CGVDrawView::OnRButtonDown(unsigned flags, const CPoint& point)
{
    if (IsDesignMode())
        return;
    CGVDrawShape* shape = PickShape(point);
    SetCurrentShape(shape);
    if (shape)
        shape->OnRButtonDown(flags, point);
}

void CGVDrawView::OnLButtonUp(unsigned flags, const CPoint& point)
{
    if (CGVDrawShape* shape = GetCurrentShape())
        shape->OnLButtonUp(flags, point);
}

void CGVDrawView::OnRButtonUp(unsigned flags, const CPoint& point)
{
    if (CGVDrawShape* shape = GetCurrentShape())
        shape->OnRButtonUp(flags, point);
}

void CGVDrawView::OnRButtonDblClk(unsigned flags, const CPoint& point)
{
    if (CGVDrawShape* shape = GetCurrentShape())
        shape->OnRButtonDblClk(flags, point);
}

void CGVDrawView::OnMouseLeave(unsigned flags, const CPoint& point)
{
    if (CGVDrawShape* shape = GetCurrentShape())
        shape->OnMouseLeave(flags, point);
}

void CGVDrawView::OnMouseMove(unsigned flags, const CPoint& point)
{
    if (CGVDrawShape* shape = GetCurrentShape())
        shape->OnMouseMove(flags, point);
}

void CGVDrawView::OnLButtonDblClk(unsigned, const CPoint&)
{
}

void CGVDrawView::OnKeyDown(unsigned key, unsigned repeat, unsigned flags)
{
    if (CGVDrawShape* shape = GetCurrentShape())
        shape->OnKeyDown(key, repeat, flags);
}

void CGVDrawView::OnKeyUp(unsigned key, unsigned repeat, unsigned flags)
{
    if (CGVDrawShape* shape = GetCurrentShape())
        shape->OnKeyUp(key, repeat, flags);
}

CGVDrawShape* CGVDrawView::GetSelectedCGVDrawShape() const
{
    QList<CGVDrawShape*> marked;
    GetAllSelectShapes(marked);
    return marked.size() == 1 ? marked.first() : nullptr;
}
