// Frame handles and the drag and create gestures of a plain rectangular shape.
#include "kernel/shape/gvdrawshape.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvframehandles.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvphdllist.h"

#include <cstdlib>

namespace {

// Clearing first means a poly reused between mouse moves ends up with this one rectangle and no
// leftovers of the last one.
void SetToRectPoly(YPLXPolyPolygon& poly, const GVPRect& rect)
{
    poly.Clear();
    poly.Insert(YPLXPolygon(rect, 0, 0));
}

} // namespace

quint16 CGVDrawShape::GetCreatePointer() const
{
    return 5;
}

void CGVDrawShape::TakeXorPoly(YPLXPolyPolygon& poly, int) const
{
    SetToRectPoly(poly, GetBoundRect());
}

quint16 CGVDrawShape::GetHdlCount() const
{
    return 8;
}

GVPHdl* CGVDrawShape::GetHdl(quint16 index) const
{
    if (m_bResizeProtect || index > 7)
        return nullptr;
    // The kind is the index plus one, so index 0 gives kind 1 and index 7 gives kind 8. The handle
    // is newly allocated on each call and the shape keeps no pointer to it.
    return new GVPHdl(GVFrameHandles::Point(GetSnapRect(), index), GVPHdlKind(index + 1));
}

GVPPoint CGVDrawShape::GetRotatePoint(int distance)
{
    GVPRect r;
    TakeUnrotatedSnapRect(r);
    // The marker must be caught before inflating, which would shift it into an ordinary
    // coordinate. An empty rectangle gets its point up and left of its origin instead.
    if (r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY)
        return GVPPoint(r.left - distance, r.top - distance);
    r.InflateRect(distance, distance, distance, distance);
    // The point sits centred above the shape: a rectangle from (10, 10) to (30, 30) with distance
    // 5 grows to (5, 5)-(35, 35) and gives (20, 5).
    return GVPPoint(qMin(r.left, r.right) + std::abs(r.right - r.left) / 2, qMin(r.top, r.bottom));
}

GVPSize CGVDrawShape::GetRotateSize()
{
    const GVPRect& r = GetSnapRect();
    // Both edges count as part of the extent, so 10 to 19 gives 10. A reversed pair keeps its
    // sign, 19 to 10 giving -10, and an empty side gives 0.
    auto extent = [](int from, int to) {
        if (to == GVP_RECT_EMPTY)
            return 0;
        return to >= from ? to - from + 1 : to - from - 1;
    };
    return GVPSize(extent(r.left, r.right), extent(r.top, r.bottom));
}

quint16 CGVDrawShape::GetPlusHdlCount(const GVPHdl&) const
{
    return 0;
}

GVPHdl* CGVDrawShape::GetPlusHdl(const GVPHdl&, quint16) const
{
    return nullptr;
}

void CGVDrawShape::AddToHdlList(GVPHdlList& list) const
{
    for (quint16 i = 0, n = GetHdlCount(); i < n; ++i)
        list.AddHdl(GetHdl(i));
}

int CGVDrawShape::BegDrag(CGVDragStat& drag) const
{
    const GVPHdl* hdl = drag.GetHdl();
    if (m_bResizeProtect || !hdl)
        return 0;
    // A range test on the kind, so it depends on the frame handles staying contiguous in the enum
    // from GVP_HDL_UPLFT to GVP_HDL_LWRGT.
    return hdl->GetKind() >= GVP_HDL_UPLFT && hdl->GetKind() <= GVP_HDL_LWRGT ? 1 : 0;
}

int CGVDrawShape::MovDrag(CGVDragStat&) const
{
    return 1;
}

int CGVDrawShape::EndDrag(CGVDragStat& drag)
{
    // The same calculation feeds TakeDragPoly, so the shape lands where the drag outline was.
    // SetSnapRect is left out when the gesture changed nothing.
    const GVPRect r = ImpDragCalcRect(drag);
    if (r != GetSnapRect())
        SetSnapRect(r);
    return 1;
}

QString CGVDrawShape::GetDragComment(const CGVDragStat&, int, int) const
{
    return QString();
}

void CGVDrawShape::TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const
{
    SetToRectPoly(poly, ImpDragCalcRect(drag));
}

int CGVDrawShape::BegCreate(CGVDragStat& drag)
{
    drag.SetOrtho4Allowed(1);
    const GVPPoint& a = drag.GetFirstPoint();
    const GVPPoint& b = drag.GetCurrentPoint();
    GVPRect r(a.x, a.y, b.x, b.y);
    // Dragging up and left gives reversed corners: from (30, 40) to (10, 20) this turns the
    // rectangle into (10, 20)-(30, 40).
    r.Justify();
    drag.SetActionRect(r);
    m_rcSnap = r;
    return 1;
}

int CGVDrawShape::MovCreate(CGVDragStat& drag)
{
    drag.TakeCreateRect(m_rcSnap);
    // The action rectangle is set before Justify and so keeps the drag's own direction, while the
    // shape stores the ordered one.
    drag.SetActionRect(m_rcSnap);
    m_rcSnap.Justify();
    // m_rcSnap was written directly instead of through SetSnapRect, so the cached rectangles have
    // to be marked stale by hand.
    m_bBoundRectDirty = 1;
    m_bSnapRectDirty = 1;
    return 1;
}

int CGVDrawShape::EndCreate(CGVDragStat& drag, gvpCreateCmd cmd)
{
    drag.TakeCreateRect(m_rcSnap);
    m_rcSnap.Justify();
    SetRectsDirty(0);
    // Command 2 completes the shape whatever the point count; other commands report success only
    // from the second point on.
    if (cmd == 2)
        return 1;
    return drag.GetPointCount() > 1 ? 1 : 0;
}

int CGVDrawShape::BckCreate(CGVDragStat&)
{
    return 0;
}

void CGVDrawShape::TakeCreatePoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const
{
    GVPRect r;
    drag.TakeCreateRect(r);
    r.Justify();
    SetToRectPoly(poly, r);
}

GVPRect CGVDrawShape::ImpDragCalcRect(const CGVDragStat& drag) const
{
    // A copy, because KeepAspect needs the proportions from before MoveEdges changed the
    // rectangle.
    const GVPRect before = GetSnapRect();
    GVPRect r = before;
    const int kind = drag.GetHdl() ? int(drag.GetHdl()->GetKind()) : 0;
    GVFrameHandles::MoveEdges(r, kind, drag.GetCurrentPoint());
    const GVXDragView* view = drag.GetView();
    if (view && view->IsOrtho())
        GVFrameHandles::KeepAspect(r, before, kind, view->IsBigOrtho());
    // Comes last because a handle pulled past the opposite edge leaves the rectangle reversed, and
    // the callers store or draw it as it is returned.
    r.Justify();
    return r;
}

void CGVDrawShape::ToggleEdgeXor(const CGVDragStat& drag, FXPainter& painter, int tail1, int tail2, int detail) const
{
    painter.OverrideLineColor(GVPColor(0));
    painter.OverrideFillColor(GVPColor(0xFFFFFFFF));
    GVBasePainter* device = painter.mpPainter;
    // Inverting lets a second identical drawing erase the first. The old raster operation is put
    // back because the device goes on being used for normal painting.
    const RasterOp oldOp = device->GetRasterOp();
    device->SetRasterOp(ROP_INVERT);
    NspToggleEdgeXor(drag, painter, tail1, tail2, detail);
    device->SetRasterOp(oldOp);
}
