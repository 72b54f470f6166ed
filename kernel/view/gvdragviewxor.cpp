/*
 * Builds the polygons that stand for the marked shapes during a drag, puts the drag feedback on
 * screen and takes it off, and routes the action protocol to the running drag. SetDragPolys fills
 * the drag polygons of the page views, while DrawDragObj prepares a painter and leaves the drawing
 * itself to the drag method's DrawXor. The shown flag in m_aDragStat is shared by nearly all of
 * it: showing, hiding and toggling test it first. Because inverted feedback is erased by drawing
 * it again, a setting that changes its look is switched between the method's Hide and Show.
 */
#include "kernel/view/gvdragview.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvcaptionshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvdragmethodcrook.h"
#include "kernel/view/gvdragmethodgeo.h"
#include "kernel/view/gvdragmethodown.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvxorinverter.h"

#include <QtGui/QImage>

#include <cmath>

namespace
{
// A drag method is recognised by the address of its class's CreateType function, compared with
// what Type() returns. A null method matches nothing, so callers such as IsOrthoDesired need no
// check of their own.
bool IsType(const CGVDragMethod* method, GVPDragMethodType type)
{
    return method && method->Type() == type;
}

// The 49-point frame of a rectangle: 16 on-curve points clockwise from the
// top-left corner, each segment a bezier with its controls on the edge.
YPLXPolygon ImpFramePoly(const GVPRect& rect)
{
    // A missing right or bottom edge collapses that direction onto the left or top edge with
    // extent 0. Otherwise the edges are inclusive: 0 to 100 gives a width of 101.
    const long l = rect.left, t = rect.top;
    const long r = rect.right == GVP_RECT_EMPTY ? l : rect.right;
    const long b = rect.bottom == GVP_RECT_EMPTY ? t : rect.bottom;
    const long w = rect.right == GVP_RECT_EMPTY ? 0 : r - l + 1;
    const long h = rect.bottom == GVP_RECT_EMPTY ? 0 : b - t + 1;
    // e and k are the control point distances along horizontal and vertical edges, cut to whole
    // units. A width of 101 gives e = 8, a height of 51 gives k = 4.
    const long e = long(std::trunc(double(w) * 0.087898847775));
    const long k = long(std::trunc(double(h) * 0.087898847775));
    const long mx = l + (r - l) / 2, my = t + (b - t) / 2;
    const long qx1 = (l + mx) / 2, qx2 = (mx + r) / 2, qy1 = (t + my) / 2, qy2 = (my + b) / 2;
    // The top-left corner is repeated as the 17th entry, so the loop can read ring[i + 1] for the
    // last segment and the outline closes.
    const GVPPoint ring[17] = {
        GVPPoint(l, t),   GVPPoint(qx1, t), GVPPoint(mx, t),   GVPPoint(qx2, t),   GVPPoint(r, t),
        GVPPoint(r, qy1), GVPPoint(r, my),  GVPPoint(r, qy2),  GVPPoint(r, b),     GVPPoint(qx2, b),
        GVPPoint(mx, b),  GVPPoint(qx1, b), GVPPoint(l, b),    GVPPoint(l, qy2),   GVPPoint(l, my),
        GVPPoint(l, qy1), GVPPoint(l, t),
    };
    // 16 segments store a start point and two controls each, 48 points, and the closing point
    // makes 49.
    YPLXPolygon poly(49);
    quint16 n = 0;
    for (int i = 0; i < 16; ++i) {
        const GVPPoint& a = ring[i];
        const GVPPoint& z = ring[i + 1];
        poly.Insert(n++, a, XPOLY_NORMAL);
        // The control points step in from each end along the edge.
        const int sx = z.x > a.x ? 1 : (z.x < a.x ? -1 : 0);
        // Each segment is horizontal or vertical, so one of sx and sy is 0 and only e or k takes
        // effect. For a rectangle from (0,0) to (100,50), the first segment is (0,0), (8,0),
        // (17,0), (25,0).
        const int sy = z.y > a.y ? 1 : (z.y < a.y ? -1 : 0);
        poly.Insert(n++, GVPPoint(int(a.x + sx * e), int(a.y + sy * k)), XPOLY_CONTROL);
        poly.Insert(n++, GVPPoint(int(z.x - sx * e), int(z.y - sy * k)), XPOLY_CONTROL);
    }
    poly.Insert(n, ring[16], XPOLY_NORMAL);
    return poly;
}
} // namespace

// ---- drag polygons ----

void CGVDragView::SetDragPolys(int reset, int separate)
{
    // Three outcomes: a reset empties the polygons of all page views, a point or glue point drag
    // collects just the marked points, and other drags take the shape outlines or, beyond the
    // limits, one frame per page view.
    const int kind = m_eDragHdl;
    if (!reset && (kind == GVP_HDL_POLY || kind == GVP_HDL_GLUE)) {
        for (quint16 i = 0; i < GetPageViewCount(); ++i) {
            CGVPageView* pv = GetPageViewPvNum(i);
            if (!pv->HasMarkedObj())
                continue;
            YPLXPolyPolygon& poly0 = pv->GetDragPoly0();
            poly0.Clear();
            // The mark list spans all page views, so each page view picks out its own marks. Each
            // shape with marked points adds one polygon, in mark order.
            for (unsigned long m = 0; m < m_aMark.GetMarkCount(); ++m) {
                const GVPMark* mark = m_aMark.GetMark(m);
                if (mark->GetPageView() != pv)
                    continue;
                const GVXUShortCont* ids = kind == GVP_HDL_POLY ? mark->GetMarkedPoints() : mark->GetMarkedGluePoints();
                if (!ids || !ids->GetCount())
                    continue;
                CGVDrawShape* shape = mark->GetObj();
                YPLXPolygon xp(quint16(ids->GetCount()));
                for (unsigned long k = 0; k < ids->GetCount(); ++k) {
                    const quint16 id = ids->GetObject(k);
                    GVPPoint p(0, 0);
                    if (kind == GVP_HDL_GLUE) {
                        const CGVPortShapeList* ports = shape ? shape->GetGluePointList() : nullptr;
                        // 0xFFFF stands for both "no glue point list" and "id not in the list".
                        const quint16 at = ports ? ports->FindGluePoint(id) : 0xFFFF;
                        if (at != 0xFFFF)
                            p = ports->GetObject(at)->GetAbsolutePos(shape);
                    } else if (const auto* path = dynamic_cast<const CGVPathShape*>(shape)) {
                        quint16 outline = 0, point = 0;
                        if (path->FindPolyPnt(id, outline, point))
                            p = path->GetPathPoly().GetObject(outline)->operator[](point);
                    }
                    // Inserted even when the id was not found, then as (0,0), so that point k of
                    // the polygon keeps belonging to the k-th marked id.
                    xp.Insert(xp.GetPointCount(), p, XPOLY_NORMAL);
                }
                poly0.Insert(xp);
            }
            pv->GetDragPoly() = poly0;
        }
        return;
    }
    // Checked first because it spares asking the shapes for outlines at all. The limit itself is
    // still allowed: with the default of 100, 100 marked shapes pass and 101 get frames.
    bool tooMany = m_bNoDragXorPolys || GetMarkedObjCount() > m_nDragXorPolyLimit;
    if (!reset && !tooMany) {
        // The totals run across all page views together, so the limits hold for the whole drag and
        // not for each page.
        quint64 polyTotal = 0, pointTotal = 0;
        for (quint16 i = 0; i < GetPageViewCount() && !tooMany; ++i) {
            CGVPageView* pv = GetPageViewPvNum(i);
            if (!pv->HasMarkedObj())
                continue;
            YPLXPolyPolygon& poly0 = pv->GetDragPoly0();
            poly0.Clear();
            bool first = true;
            for (unsigned long m = 0; m < m_aMark.GetMarkCount(); ++m) {
                const GVPMark* mark = m_aMark.GetMark(m);
                if (mark->GetPageView() != pv || !mark->GetObj())
                    continue;
                YPLXPolyPolygon outline;
                mark->GetObj()->TakeXorPoly(outline, 0);
                polyTotal += outline.Count();
                for (quint16 j = 0; j < outline.Count(); ++j)
                    pointTotal += outline[j].GetPointCount();
                // Leaving here may keep some page views filled with outlines and one half filled.
                // That does no harm, since the frame loop below clears and refills each page view
                // that has marks.
                if (polyTotal > m_nDragXorPolyLimit || pointTotal > m_nDragXorPointLimit) {
                    tooMany = true;
                    break;
                }
                for (quint16 j = 0; j < outline.Count(); ++j) {
                    YPLXPolygon& xp = outline[j];
                    // A three-point outline that returns to its start is a line there and back;
                    // dropping the last point leaves a single stretch. (0,0), (10,0), (0,0)
                    // becomes (0,0), (10,0).
                    if (xp.GetPointCount() == 3 && xp[0] == xp[2])
                        xp.Remove(2, 1);
                }
                // An empty polygon marks the border between two shapes' outlines. It goes in
                // before each shape but the first of the page view, so three shapes give two
                // separators.
                if (!first && separate)
                    poly0.Insert(YPLXPolygon());
                poly0.Insert(outline);
                first = false;
            }
            pv->GetDragPoly() = poly0;
        }
        if (!tooMany)
            return;
    }
    for (quint16 i = 0; i < GetPageViewCount(); ++i) {
        CGVPageView* pv = GetPageViewPvNum(i);
        // A reset also covers page views without marked shapes, which may still hold polygons from
        // marks they no longer have.
        if (reset) {
            pv->GetDragPoly().Clear();
            pv->GetDragPoly0().Clear();
            continue;
        }
        if (!pv->HasMarkedObj())
            continue;
        pv->GetDragPoly0().Clear();
        // One frame around the page view's marked snap rectangle replaces all outlines, so the
        // cost no longer depends on the number of shapes.
        pv->GetDragPoly0().Insert(ImpFramePoly(pv->GetMarkSnap()));
        pv->GetDragPoly() = pv->GetDragPoly0();
    }
}

// ---- feedback ----

void CGVDragView::ShowDragObj(GVBasePainter* painter)
{
    // Does nothing when already shown: a second inversion would wipe the feedback out. With a null
    // painter only the state changes.
    if (!m_pDragMethod || m_aDragStat.IsShown())
        return;
    m_aDragStat.SetShown(1);
    if (painter)
        ImpSetShownXorVisible(1);
}

void CGVDragView::HideDragObj(GVBasePainter* painter)
{
    if (!m_pDragMethod || !m_aDragStat.IsShown())
        return;
    m_aDragStat.SetShown(0);
    if (painter)
        ImpSetShownXorVisible(0);
}

// Draws the feedback once without touching the shown flag, so the caller must keep flag and screen
// in step. There are three ways to draw: plainly in the designer, with an inverting raster op on
// output of another kind than 1, and through a mask on a window.
void CGVDragView::DrawDragObj(GVBasePainter* painter, int full) const
{
    GVBasePainter* target = painter ? painter : GetWinPainter();
    // A window painter outside a paint event has nothing to draw on.
    if (!m_pDragMethod || !target || !target->GetDC() || !target->GetDC()->isActive())
        return;
    // Set before each of the three DrawXor calls below, so the method knows the window it draws
    // for.
    m_pDragMethod->m_pWin = GetWnd();
    if (GV_GLOBAL::IsDesignerForm()) {
        // The designer's page is repainted under its feedback, which shows
        // plainly in the line colour its toggle set.
        CDC* dc = target->GetDC();
        // The save and restore pair keeps the antialiasing switch from reaching whatever is
        // painted next on this device context.
        dc->save();
        dc->setRenderHint(QPainter::Antialiasing, false);
        target->SetFillColor();
        YPLXPainter xpainter(target);
        m_pDragMethod->DrawXor(xpainter, full);
        dc->restore();
        return;
    }
    if (target->GetOutputKind() != 1) {
        // Only the raster op is put back afterwards; the painter keeps the line and fill colours
        // set here.
        const RasterOp rop = target->GetRasterOp();
        target->SetRasterOp(ROP_INVERT);
        target->SetLineColor(gvColorDrag);
        target->SetFillColor();
        YPLXPainter xpainter(target);
        m_pDragMethod->DrawXor(xpainter, full);
        target->SetRasterOp(rop);
        return;
    }
    // On a window the feedback is drawn into a mask first and the mask's
    // pixels are inverted once each: a second pass restores every pixel,
    // whatever overlaps within the outlines.
    GVPSize size = target->GetOutputSizePixel();
    // A painter without a usable output size falls back to the size of the device it paints on, so
    // the mask covers the whole target.
    if (size.cx <= 0 || size.cy <= 0) {
        const QPaintDevice* device = target->GetDC()->device();
        size = GVPSize(device->width(), device->height());
    }
    // Device position of the logical zero point. The mask painter is shifted by it and the runs
    // are shifted back: with an origin of (20,10), logical (5,5) lands on mask pixel (25,15) and
    // is inverted at (5,5) again.
    const GVPPoint origin = target->ImplLogicToDevicePixel(GVPPoint(0, 0));
    QImage mask(size.cx, size.cy, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // The inner scope destroys this device context, and so ends painting on the mask, before
        // its pixels are read.
        CDC dc(&mask);
        dc.translate(origin.x, origin.y);
        GVBasePainter maskPainter;
        maskPainter.SetDC(&dc);
        maskPainter.SetLineColor(gvColorDrag);
        maskPainter.SetFillColor();
        YPLXPainter xpainter(&maskPainter);
        m_pDragMethod->DrawXor(xpainter, full);
    }
    GVXorInverter inverter(*target);
    for (int y = 0; y < mask.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        // x is advanced in the body, by one over a transparent pixel or past a whole run.
        for (int x = 0; x < mask.width();) {
            if (!qAlpha(line[x])) {
                ++x;
                continue;
            }
            // end is the last covered pixel, inclusive. With pixels 3, 4 and 5 set, one call
            // inverts 3 to 5 and x goes on at 6.
            int end = x;
            while (end + 1 < mask.width() && qAlpha(line[end + 1]))
                ++end;
            inverter.Invert(x - origin.x, y - origin.y, end - origin.x, y - origin.y);
            x = end + 1;
        }
    }
}

void CGVDragView::ToggleShownXor(GVBasePainter* painter, const YPLRegion* region)
{
    CGVExchangeView::ToggleShownXor(painter, region);
    if (GV_GLOBAL::IsDesignerForm()) {
        ImpDesignerToggleShownXor(painter);
        return;
    }
    // A handle being moved by GVPDragMovHdl is left out of this redraw. Without a painter nothing
    // is drawn either, so DrawDragObj never falls back to the window painter from here.
    if (m_pDragMethod && m_aDragStat.IsShown() && !IsType(m_pDragMethod, &GVPDragMovHdl::CreateType)) {
        if (painter) {
            painter->SetLineColor(gvColorDrag);
            DrawDragObj(painter, 1);
        }
    }
}

// Draws the connectors attached to the marked shapes as part of the feedback. It needs a running
// drag, at least one such connector and one of the two edge dragging settings switched on.
void CGVDragView::ImpDrawEdgeXor(FXPainter& painter, int) const
{
    const GVPMarkList& edges = GetEdgesOfMarkedNodes();
    const unsigned long n = edges.GetMarkCount();
    if (!m_pDragMethod)
        return;
    const bool moveOnly = m_pDragMethod->IsMoveOnly();
    bool pointDrag;
    if ((m_bRubberEdgeDragging || m_bDetailedEdgeDragging) && n != 0) {
        pointDrag = m_eDragHdl == GVP_HDL_POLY || m_eDragHdl == GVP_HDL_GLUE;
    } else {
        if (moveOnly)
            return;
        // Reached with no connectors or both settings off; setting pointDrag makes the function
        // return below.
        pointDrag = true;
    }
    // Connectors follow only drags that move, resize, rotate or mirror whole shapes, or whose
    // method calls itself move-only.
    if (!moveOnly && !IsType(m_pDragMethod, &GVPDragMove::CreateType)
        && !IsType(m_pDragMethod, &GVPDragResize::CreateType) && !IsType(m_pDragMethod, &GVPDragRotate::CreateType)
        && !IsType(m_pDragMethod, &GVPDragMirror::CreateType))
        return;
    if (pointDrag)
        return;
    // Detailed drawing needs a move-only drag and few connectors; otherwise the rubber form is
    // tried with its own limit. With both settings on and the default limits, a move with 10
    // connectors is detailed, with 11 it is rubber, and with 101 none are drawn.
    const bool detailed = m_bDetailedEdgeDragging && moveOnly && n <= m_nDetailedEdgeDraggingLimit;
    if (!detailed && !(m_bRubberEdgeDragging && n <= m_nRubberEdgeDraggingLimit))
        return;
    for (unsigned long i = 0; i < n; ++i) {
        const GVPMark* mark = edges.GetMark(i);
        CGVDrawShape* edge = mark->GetObj();
        if (!edge)
            continue;
        edge->SetParentWnd(GetWnd());
        edge->NspToggleEdgeXor(m_aDragStat, painter, mark->IsCon1(), mark->IsCon2(), detailed);
    }
}

// ---- settings ----

void CGVDragView::SetNoDragXorPolys(int on)
{
    // Reduced to 0 or 1 because the flag is a single bit: a 2 would be stored as 0.
    on = on ? 1 : 0;
    if (int(m_bNoDragXorPolys) == on)
        return;
    if (!m_pDragMethod) {
        m_bNoDragXorPolys = on;
        return;
    }
    const bool shown = m_aDragStat.IsShown();
    // The old feedback must go before the polygons are rebuilt, as it can only be erased with the
    // outlines it was drawn with.
    if (shown)
        m_pDragMethod->Hide();
    m_bNoDragXorPolys = on;
    SetDragPolys(0, IsType(m_pDragMethod, &GVPDragCrook::CreateType));
    // The rebuilt polygons come from the shapes themselves, so the method has to bring them to the
    // current drag state before they are shown.
    m_pDragMethod->MovAllPoints();
    if (shown)
        m_pDragMethod->Show();
}

void CGVDragView::SetDragStripes(int on)
{
    if (m_pDragMethod && m_aDragStat.IsShown()) {
        m_pDragMethod->Hide();
        m_bDragStripes = on ? 1 : 0;
        m_pDragMethod->Show();
    } else {
        m_bDragStripes = on ? 1 : 0;
    }
}

void CGVDragView::SetDragHdlHide(int on)
{
    m_bNoDragHdl = on ? 1 : 0;
    // The setting is always stored, but the handles change at once only during a drag with
    // m_bDragHdl clear, and not while mirroring or rotating.
    if (m_pDragMethod && !m_bDragHdl && !IsType(m_pDragMethod, &GVPDragMirror::CreateType)
        && !IsType(m_pDragMethod, &GVPDragRotate::CreateType)) {
        if (on)
            HideMarkHdl(m_pActionPainter);
        else
            ShowMarkHdl(m_pActionPainter);
    }
}

namespace
{
// Runs store exactly once in either case. When feedback is visible it is hidden first, because
// ImpDrawEdgeXor reads these settings on each drawing and would otherwise erase other lines than
// it drew.
template <typename Store>
void ImpRedrawAround(CGVDragMethod* method, bool shown, Store store)
{
    if (method && shown) {
        method->Hide();
        store();
        method->Show();
    } else {
        store();
    }
}
} // namespace

void CGVDragView::SetRubberEdgeDragging(int on)
{
    on = on ? 1 : 0;
    if (int(m_bRubberEdgeDragging) == on)
        return;
    const quint32 n = GetEdgesOfMarkedNodesCount();
    // Above the limit no rubber connectors are on screen, so the flag can change without a redraw.
    const bool redraw = n != 0 && IsDragObj() && n <= m_nRubberEdgeDraggingLimit;
    ImpRedrawAround(m_pDragMethod, redraw && m_aDragStat.IsShown(), [&] { m_bRubberEdgeDragging = on; });
}

void CGVDragView::SetDetailedEdgeDragging(int on)
{
    on = on ? 1 : 0;
    if (int(m_bDetailedEdgeDragging) == on)
        return;
    const quint32 n = GetEdgesOfMarkedNodesCount();
    const bool redraw = n != 0 && IsDragObj() && n <= m_nDetailedEdgeDraggingLimit;
    ImpRedrawAround(m_pDragMethod, redraw && m_aDragStat.IsShown(), [&] { m_bDetailedEdgeDragging = on; });
}

void CGVDragView::SetRubberEdgeDraggingLimit(unsigned short limit)
{
    if (limit == m_nRubberEdgeDraggingLimit)
        return;
    const quint32 n = GetEdgesOfMarkedNodesCount();
    // Redraws only if the new limit changes the answer for the current count. With 40 connectors,
    // going from 100 to 30 needs a redraw, going from 100 to 50 does not.
    const bool redraw = n != 0 && m_bRubberEdgeDragging && IsDragObj()
        && (n <= m_nRubberEdgeDraggingLimit) != (n <= limit);
    ImpRedrawAround(m_pDragMethod, redraw && m_aDragStat.IsShown(), [&] { m_nRubberEdgeDraggingLimit = limit; });
}

void CGVDragView::SetDetailedEdgeDraggingLimit(unsigned short limit)
{
    if (limit == m_nDetailedEdgeDraggingLimit)
        return;
    const quint32 n = GetEdgesOfMarkedNodesCount();
    // The same crossing test for the detailed limit: with 8 connectors, 10 to 5 redraws and 10 to
    // 20 does not.
    const bool redraw = n != 0 && m_bDetailedEdgeDragging && IsDragObj()
        && (n <= m_nDetailedEdgeDraggingLimit) != (n <= limit);
    ImpRedrawAround(m_pDragMethod, redraw && m_aDragStat.IsShown(), [&] { m_nDetailedEdgeDraggingLimit = limit; });
}

// ---- queries ----

void CGVDragView::TakeActionRect(GVPRect& rect) const
{
    if (!m_pDragMethod) {
        CGVExchangeView::TakeActionRect(rect);
        return;
    }
    // The drag state's own rectangle comes first, then the bounds of the drag polygons, and last
    // the current point, so a running drag yields a position even with nothing to measure.
    rect = m_aDragStat.GetActionRect();
    if (GVPIsEmptyRect(rect)) {
        bool any = false;
        for (quint16 i = 0; i < GetPageViewCount(); ++i) {
            CGVPageView* pv = GetPageViewPvNum(i);
            if (!pv->HasMarkedObj())
                continue;
            GVPRect b = pv->GetDragPoly().GetBoundRect();
            if (GVPIsEmptyRect(b))
                continue;
            // Polygon bounds are relative to their page view; adding its offset makes bounds from
            // several page views comparable before they are united.
            b.OffsetRect(pv->GetOffset().x, pv->GetOffset().y);
            // The first bounds are assigned rather than united, as rect is still empty at that
            // point.
            if (!any)
                rect = b;
            else
                rect.Union(b);
            any = true;
        }
    }
    if (GVPIsEmptyRect(rect)) {
        const GVPPoint& p = m_aDragStat.GetCurrentPoint();
        rect = GVPRect(p.x, p.y, p.x, p.y);
    }
}

int CGVDragView::TakeDragObjAnchorPos(GVPPoint& pos, int topRight) const
{
    GVPRect r;
    TakeActionRect(r);
    pos = GVPPoint(r.left, r.top);
    // Without a right edge the left one stays, so the empty marker never gets into pos.
    if (topRight && r.right != GVP_RECT_EMPTY)
        pos.x = r.right;
    // pos is filled in either way; the return value is 1 only when a single shape is dragged as a
    // whole, not by its points, glue points or a moved handle.
    if (GetMarkedObjCount() == 1 && IsDragObj() && m_eDragHdl != GVP_HDL_POLY && m_eDragHdl != GVP_HDL_GLUE
        && !IsType(m_pDragMethod, &GVPDragMovHdl::CreateType)) {
        const auto* caption = dynamic_cast<const CGVCaptionShape*>(GetMarkedObjByIndex(0));
        // When a caption runs its own drag, the anchor is the tail position, and topRight no
        // longer matters.
        if (caption && IsType(m_pDragMethod, &GVPDragObjOwn::CreateType))
            pos = caption->GetTailPos();
        return 1;
    }
    return 0;
}

int CGVDragView::IsMoveOnlyDragObj(int exactMove) const
{
    if (!m_pDragMethod || m_eDragHdl == GVP_HDL_POLY || m_eDragHdl == GVP_HDL_GLUE)
        return 0;
    // The exact test accepts GVPDragMove alone, while the loose one takes the method's own word.
    if (exactMove)
        return IsType(m_pDragMethod, &GVPDragMove::CreateType);
    return m_pDragMethod->IsMoveOnly();
}

int CGVDragView::IsOrthoDesired() const
{
    if (!IsType(m_pDragMethod, &GVPDragObjOwn::CreateType) && !IsType(m_pDragMethod, &GVPDragResize::CreateType))
        return 0;
    return CGVExchangeView::IsOrthoDesired();
}

// ---- action protocol ----

bool CGVDragView::IsAction() const
{
    return CGVExchangeView::IsAction() || m_pDragMethod != nullptr;
}

void CGVDragView::MovAction(const GVPPoint& point)
{
    CGVExchangeView::MovAction(point);
    if (m_pDragMethod) {
        MovDragObj(point);
        RefreshAllIAOManagers();
    }
}

void CGVDragView::EndAction()
{
    // The drag is finished before the base classes end their action, whereas moving and breaking
    // off call the base first.
    if (m_pDragMethod) {
        EndDragObj(0);
        RefreshAllIAOManagers();
    }
    CGVExchangeView::EndAction();
}

void CGVDragView::BckAction()
{
    CGVExchangeView::BckAction();
    // Stepping back has no partial form for a drag: it breaks the drag off just as BrkAction does.
    BrkDragObj();
    RefreshAllIAOManagers();
}

void CGVDragView::BrkAction()
{
    CGVExchangeView::BrkAction();
    BrkDragObj();
    RefreshAllIAOManagers();
}
