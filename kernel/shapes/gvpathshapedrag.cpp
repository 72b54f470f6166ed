// Dragging single points, control points and marked points of a path.
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/impgvppathdragdata.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplbigint.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvphdllist.h"
#include "kernel/view/gvxdragview.h"

#include <cmath>

// Steps back one stored index. A closed outline stores its first point again at index last, so
// stepping back from 0 has to skip that copy: with five stored points (last = 4) the result is 3,
// not 4. For an open outline index 0 yields last, which is no real neighbour; the drag data
// constructor therefore asks only when the point is not the first.
quint16 GetPrevPnt(quint16 i, quint16 last, bool closed)
{
    if (i > 0)
        return quint16(i - 1);
    return closed && last > 0 ? quint16(last - 1) : last;
}

// Counterpart of GetPrevPnt. In a closed outline with last = 4, the successor of 3 is 0, because
// index 4 only repeats point 0. Any index at or past last also gives 0, so an open outline needs
// the caller to rule out its final point first.
quint16 GetNextPnt(quint16 i, quint16 last, bool closed)
{
    if (i + 1 > last)
        return 0;
    if (!closed)
        return quint16(i + 1);
    return i + 1 < last ? quint16(i + 1) : 0;
}

// Works out the neighbourhood of the dragged point once, so that the move, preview and end steps
// need no end-of-path or wrap-around logic of their own. The outlines are kept by address and must
// outlive this object. Each early return leaves m_bValid unset, which the callers test before
// using any other field.
ImpGVPPathDragData::ImpGVPPathDragData(const YPLXPolyPolygon& outlines, bool closed, const GVPHdl& hdl, bool multi)
    : m_aWindow(5, 16)
    , m_pOrig(&outlines)
{
    m_bClosed = closed;
    // Several marked points need no window: a full copy of the outlines is shifted as a whole.
    // None of the index fields below are filled in this mode, so code has to test m_bMultiPoint
    // before reading them.
    if (multi) {
        m_bMultiPoint = 1;
        m_aMoved = outlines;
        m_bValid = 1;
        return;
    }
    m_nPoly = hdl.GetPolyNum();
    if (m_nPoly >= outlines.Count())
        return;
    const YPLXPolygon& poly = *outlines.GetObject(m_nPoly);
    m_nPoint = hdl.GetPointNum();
    m_nPointCount = poly.GetPointCount();
    if (m_nPointCount == 0 || (closed && m_nPointCount == 1) || m_nPoint >= m_nPointCount)
        return;
    m_nLastIndex = quint16(m_nPointCount - 1);
    m_bIsFirst = !closed && m_nPoint == 0;
    m_bIsLast = !closed && m_nPoint == m_nLastIndex;
    // Three stored points in a closed outline are only two distinct ones, so previous and next
    // would be the same point. Treating point 0 as first and point 1 (last - 1) as last gives each
    // of them a single neighbour. With fewer than three stored points there is no neighbour on
    // either side.
    if (closed && m_nPointCount <= 3) {
        m_bIsFirst = m_nPointCount < 3 || m_nPoint == 0;
        m_bIsLast = m_nPointCount < 3 || m_nPoint == m_nLastIndex - 1;
    }
    // Where a neighbour is absent, the index repeats the nearer one instead of leaving the
    // outline. For point 0 of an open four-point path the five indices become 0, 0, 0, 1, 2. The
    // m_bIs and m_bPrevIs/m_bNextIs flags tell later code which entries are such repeats.
    m_nPrev = m_bIsFirst ? m_nPoint : GetPrevPnt(m_nPoint, m_nLastIndex, closed);
    m_nNext = m_bIsLast ? m_nPoint : GetNextPnt(m_nPoint, m_nLastIndex, closed);
    m_bPrevIsFirst = m_bIsFirst || (!closed && m_nPrev == 0);
    m_bNextIsLast = m_bIsLast || (!closed && m_nNext == m_nLastIndex);
    m_nPrevPrev = m_bPrevIsFirst ? m_nPrev : GetPrevPnt(m_nPrev, m_nLastIndex, closed);
    m_nNextNext = m_bNextIsLast ? m_nNext : GetNextPnt(m_nNext, m_nLastIndex, closed);
    m_bControl = hdl.IsPlusHdl();
    if (m_bControl) {
        // A control point preceded by another control is the second one of its curve, so its base
        // point follows it. In the sequence point 0, control 1, control 2, point 3, dragging 2
        // gives base 3, while dragging 1 gives base 0.
        m_bControlBeforeBase = poly.IsControl(m_nPrev);
        m_bControlAfterBase = !m_bControlBeforeBase;
    } else {
        m_bPrevIsControl = !m_bIsFirst && !m_bPrevIsFirst && poly.IsControl(m_nPrev);
        m_bNextIsControl = !m_bIsLast && !m_bNextIsLast && poly.IsControl(m_nNext);
    }
    // From here on there are two index sets: the fields ending in 0 address the stored outline,
    // the plain ones address the five-point window, where the dragged point always sits at 2. The
    // outline indices have to be saved before the plain fields are overwritten, and before
    // ResetPoly, which reads the saved set.
    m_nPrevPrev0 = m_nPrevPrev;
    m_nPrev0 = m_nPrev;
    m_nPoint0 = m_nPoint;
    m_nNext0 = m_nNext;
    m_nNextNext0 = m_nNextNext;
    m_nPrevPrev = 0;
    m_nPrev = 1;
    m_nPoint = 2;
    m_nNext = 3;
    m_nNextNext = 4;
    m_bEliminate = 0;
    ResetPoly(poly);
    m_bValid = 1;
}

// Refills the window with coordinates and flags from the outline. Every move starts from this
// fresh state, so rounding and smooth-join corrections do not add up over a long drag.
void ImpGVPPathDragData::ResetPoly(const YPLXPolygon& outline)
{
    const quint16 at[5] = { m_nPrevPrev0, m_nPrev0, m_nPoint0, m_nNext0, m_nNextNext0 };
    m_aWindow = YPLXPolygon(5, 16);
    for (quint16 k = 0; k < 5; ++k)
        m_aWindow.Insert(k, outline[at[k]], outline.GetFlags(at[k]));
}

namespace {

// Gives null when the drag carries no user data or data of another type, so each caller has to
// test the result.
ImpGVPPathDragData* DragData(const CGVDragStat& drag)
{
    return dynamic_cast<ImpGVPPathDragData*>(drag.GetUserData());
}

const GVXDragView& ViewOf(const CGVDragStat& drag)
{
    return drag.GetView() ? *drag.GetView() : GVXDragView::Defaults();
}

// The orthogonal candidate for pos beside the neighbour q of pnt.
bool OrthoCandidate(const GVPPoint& pnt, const GVPPoint& q, const GVPPoint& pos, bool big, GVPPoint& out)
{
    // The result stays on the line through q and the point's old position. Both axes give a scale
    // factor along that line, and big picks the larger one, otherwise the smaller. With q = (0,0),
    // pnt = (100,50) and pos = (200,75) the factors are 2 and 1.5: big yields (200,100), not big
    // yields (150,75). When pnt and q coincide there is no direction and hence no candidate.
    const GVPPoint d0(pnt.x - q.x, pnt.y - q.y);
    if (d0.x == 0 && d0.y == 0)
        return false;
    GVPPoint d(pos.x - q.x, pos.y - q.y);
    // A horizontal or vertical segment has one zero component, which must not be divided by. Its
    // factor is set to 0 and the other axis is forced, so a horizontal segment keeps y at q.y and
    // follows only the x of pos.
    const bool hor = d0.y == 0;
    const bool ver = d0.x == 0;
    const double xf = ver ? 0.0 : double(d.x) / d0.x;
    const double yf = hor ? 0.0 : double(d.y) / d0.y;
    const bool useX = hor || (!ver && (xf > yf) == big);
    const bool useY = ver || (!hor && (xf <= yf) == big);
    if (useX)
        d.y = int(d0.y * xf);
    if (useY)
        d.x = int(d0.x * yf);
    out = GVPPoint(q.x + d.x, q.y + d.y);
    return true;
}

} // namespace

// Creates the drag data and hands it to the drag only when it turned out valid; otherwise it is
// deleted here and 0 refuses the drag. More than one marked point of the owner switches to
// multi-point mode, but grabbing a control point or a plus handle leaves the list empty and moves
// just that one.
int CGVPathShape::ImpBegPointDrag(const YPLXPolyPolygon& outlines, bool closed, const CGVDrawShape* owner,
                                  CGVDragStat& drag)
{
    const GVPHdl* hdl = drag.GetHdl();
    if (!hdl)
        return 0;
    QList<const GVPHdl*> marked;
    bool isControl = false;
    if (hdl->GetPolyNum() < outlines.Count()) {
        const YPLXPolygon& poly = *outlines.GetObject(hdl->GetPolyNum());
        isControl = hdl->GetPointNum() < poly.GetPointCount() && poly.IsControl(hdl->GetPointNum());
    }
    if (!isControl && !hdl->IsPlusHdl() && hdl->GetHdlList()) {
        const GVPHdlList& list = *hdl->GetHdlList();
        for (quint32 i = 0; i < list.GetHdlCount(); ++i) {
            const GVPHdl* h = list.GetObject(i);
            if (h && h->IsSelected() && h->GetObj() == owner && !h->IsPlusHdl())
                marked.append(h);
        }
    }
    auto* data = new ImpGVPPathDragData(outlines, closed, *hdl, marked.size() > 1);
    if (!data->m_bValid) {
        delete data;
        return 0;
    }
    // The handles are stored as pointers, so they must stay alive until the drag ends; each move
    // reads their outline and point numbers again.
    if (data->m_bMultiPoint)
        data->m_aHandles = marked;
    drag.SetUserData(data);
    return 1;
}

// Frame drags go to the base class in every step of the drag, and point drags go to the static
// helpers. BegDrag builds the drag data, MovDrag updates only that data, TakeDragPoly draws from
// it, and EndDrag writes it into m_aOutlines, while BrkDrag just drops it.
int CGVPathShape::BegDrag(CGVDragStat& drag) const
{
    if (drag.IsFrameDrag())
        return CGVTextShape::BegDrag(drag);
    return ImpBegPointDrag(m_aOutlines, IsClosedKind(m_nPathKind), this, drag);
}

int CGVPathShape::MovDrag(CGVDragStat& drag) const
{
    if (drag.IsFrameDrag())
        return CGVTextShape::MovDrag(drag);
    return ImpMovPointDrag(m_aOutlines, drag);
}

// Takes the outlines as const and puts the whole result into the drag data. Each call computes
// from the undragged outlines and the current pointer position, so calls can be repeated or
// skipped without changing the outcome.
int CGVPathShape::ImpMovPointDrag(const YPLXPolyPolygon& outlines, CGVDragStat& drag)
{
    ImpGVPPathDragData* d = DragData(drag);
    if (!d || !d->m_bValid)
        return 0;
    if (d->m_bMultiPoint) {
        const GVPPoint start = drag.GetFirstPoint();
        const GVPPoint now = drag.GetCurrentPoint();
        const GVPPoint delta(now.x - start.x, now.y - start.y);
        d->m_aMoved = outlines;
        if (delta.x == 0 && delta.y == 0)
            return 1;
        const auto shift = [&delta](GVPPoint p) { return GVPPoint(p.x + delta.x, p.y + delta.y); };
        // Every new position is taken from the undragged polygon f, never from m. A point reached
        // twice, say once as a marked point and once through its neighbour, is thus still shifted
        // by one delta only.
        for (const GVPHdl* h : d->m_aHandles) {
            const quint16 w = h->GetPolyNum();
            if (w >= outlines.Count())
                continue;
            const YPLXPolygon& f = *outlines.GetObject(w);
            YPLXPolygon& m = d->m_aMoved[w];
            const quint16 e = h->GetPointNum();
            const quint16 n = f.GetPointCount();
            if (e >= n)
                continue;
            m[e] = shift(f[e]);
            // Controls next to a marked point travel with it, which keeps the tangents at that
            // point unchanged.
            if (e > 0 && f.IsControl(quint16(e - 1)))
                m[quint16(e - 1)] = shift(f[quint16(e - 1)]);
            // When the final stored point coincides with point 0, it and the control before it
            // must follow, or the outline would tear open at the seam. The test compares
            // coordinates and does not look at the closed state.
            if (e == 0 && n > 1 && f[quint16(n - 1)] == f[0]) {
                m[quint16(n - 1)] = shift(f[quint16(n - 1)]);
                if (n > 2 && f.IsControl(quint16(n - 2)))
                    m[quint16(n - 2)] = shift(f[quint16(n - 2)]);
            }
            if (e + 1 < n && f.IsControl(quint16(e + 1)))
                m[quint16(e + 1)] = shift(f[quint16(e + 1)]);
        }
        return 1;
    }

    d->ResetPoly(*outlines.GetObject(d->m_nPoly));
    YPLXPolygon& win = d->m_aWindow;
    const GVXDragView& view = ViewOf(drag);
    GVPPoint now = drag.GetCurrentPoint();
    // Snapping is limited to neighbours joined by a straight segment, since a control next to the
    // point means there is no line to keep. An open path may use its one neighbour at an end, and
    // a closed one needs more than two stored points.
    if (!d->m_bControl && view.IsOrtho()) {
        const bool closed = d->m_bClosed;
        const bool usePrev = closed ? d->m_nPointCount > 2 && !d->m_bPrevIsControl
                                    : d->m_nPointCount >= 2 && !d->m_bIsFirst && !d->m_bPrevIsControl;
        const bool useNext = closed ? d->m_nPointCount > 2 && !d->m_bNextIsControl
                                    : d->m_nPointCount >= 2 && !d->m_bIsLast && !d->m_bNextIsControl;
        const bool big = view.IsBigOrtho() != 0;
        GVPPoint a, b;
        const bool hasA = usePrev && OrthoCandidate(win[d->m_nPoint], win[d->m_nPrev], now, big, a);
        const bool hasB = useNext && OrthoCandidate(win[d->m_nPoint], win[d->m_nNext], now, big, b);
        // With a candidate on both sides the one nearer to the pointer wins; squared distances are
        // enough for that comparison.
        if (hasA && hasB)
            now = GetQDist(a, now) < GetQDist(b, now) ? a : b;
        else if (hasA)
            now = a;
        else if (hasB)
            now = b;
        // The snapped position goes back into the drag, because GetDragComment and the preview of
        // outlines with fewer than three points read the current point from there.
        drag.GetCurrentPoint() = now;
    }
    drag.SetActionRect(GVPRect(now.x, now.y, now.x, now.y));
    // Only a point between two straight segments can be eliminated. At the ends of an open path,
    // or beside a control, removing it would not leave a plain line between its neighbours.
    if (!d->m_bControl && view.IsEliminatePolyPoints() && !d->m_bIsFirst && !d->m_bIsLast && !d->m_bPrevIsControl
        && !d->m_bNextIsControl) {
        const GVPPoint& nx = win[d->m_nNext];
        const GVPPoint& pv = win[d->m_nPrev];
        const qint64 a1 = GetAngle(GVPPoint(nx.x - now.x, nx.y - now.y));
        const qint64 a2 = GetAngle(GVPPoint(now.x - pv.x, now.y - pv.y));
        d->m_bEliminate = std::llabs(a1 - a2) <= view.GetEliminatePolyPointLimitAngle();
        // A point about to vanish is placed halfway between its neighbours: (0,0) and (100,0) put
        // it at (50,0). The flag stays in the drag data for the preview, the comment text and
        // EndDrag.
        if (d->m_bEliminate)
            now = GVPPoint((nx.x + pv.x) / 2, (nx.y + pv.y) / 2);
    }
    // The difference has to be taken before the window entry is overwritten, since the adjoining
    // controls are moved by it further down.
    const GVPPoint diff(now.x - win[d->m_nPoint].x, now.y - win[d->m_nPoint].y);
    win[d->m_nPoint] = now;
    const auto moveBy = [&win, &diff](quint16 i) { win[i] = GVPPoint(win[i].x + diff.x, win[i].y + diff.y); };
    // For a dragged control, the smooth base also ties the control on its far side, so that one is
    // recomputed. The base itself does not move.
    if (d->m_bControl) {
        const quint16 base = d->m_bControlAfterBase ? d->m_nPrev : d->m_nNext;
        const quint16 opposite = d->m_bControlAfterBase ? d->m_nPrevPrev : d->m_nNextNext;
        if (win.IsSmooth(base))
            win.CalcSmoothJoin(base, d->m_nPoint, opposite);
    } else {
        if (d->m_bPrevIsControl)
            moveBy(d->m_nPrev);
        if (d->m_bNextIsControl)
            moveBy(d->m_nNext);
        // A smooth point with a curve on one side and a straight segment on the other must keep
        // the control in line with that segment. The drag has turned the segment, so the join is
        // recalculated with the straight neighbour as reference.
        if (win.IsSmooth(d->m_nPoint)) {
            if (d->m_bPrevIsControl && !d->m_bNextIsControl && !d->m_bIsLast)
                win.CalcSmoothJoin(d->m_nPoint, d->m_nNext, d->m_nPrev);
            if (d->m_bNextIsControl && !d->m_bPrevIsControl && !d->m_bIsFirst)
                win.CalcSmoothJoin(d->m_nPoint, d->m_nPrev, d->m_nNext);
        }
        // The same dependency one step further out: the straight segment to a smooth neighbour has
        // turned, so the control beyond that neighbour is adjusted. This is why the window reaches
        // two points to each side.
        if (!d->m_bIsFirst && !d->m_bPrevIsFirst && !d->m_bPrevIsControl && win.IsSmooth(d->m_nPrev)
            && win.IsControl(d->m_nPrevPrev))
            win.CalcSmoothJoin(d->m_nPrev, d->m_nPoint, d->m_nPrevPrev);
        if (!d->m_bIsLast && !d->m_bNextIsLast && !d->m_bNextIsControl && win.IsSmooth(d->m_nNext)
            && win.IsControl(d->m_nNextNext))
            win.CalcSmoothJoin(d->m_nNext, d->m_nPoint, d->m_nNextNext);
    }
    return 1;
}

// Commits the drag. Multi-point mode replaces the whole path through SetPathPoly; a single point
// is written back from the window, and the kind and rectangles are updated afterwards.
int CGVPathShape::EndDrag(CGVDragStat& drag)
{
    if (drag.IsFrameDrag())
        return CGVDrawShape::EndDrag(drag);
    ImpGVPPathDragData* d = DragData(drag);
    if (!d)
        return 0;
    if (d->m_bMultiPoint) {
        // The moved outlines are copied out before the user data is cleared, and d is not used
        // after that.
        const YPLXPolyPolygon moved = d->m_aMoved;
        drag.SetUserData(nullptr);
        SetPathPoly(moved);
        return 1;
    }
    if (!d->m_bValid)
        return 0;
    const GVPHdl* hdl = drag.GetHdl();
    const GVPRect old = m_pUserCall ? GetBoundRect() : GVPRect();
    SendRepaintBroadcast(0);
    const bool wasLine = m_nPathKind == 2;
    GVPPoint old0, old1;
    // The old end points are remembered here because applying the drag overwrites them, and the
    // flip test below compares both states.
    if (wasLine) {
        old0 = (*m_aOutlines.GetObject(0))[0];
        old1 = (*m_aOutlines.GetObject(0))[1];
    }
    ImpApplyPointDrag(m_aOutlines, IsClosedKind(m_nPathKind), *d, hdl);
    // The flag is read before the user data goes, and the deletion follows the write-back so that
    // it works on the updated outline.
    const bool eliminate = d->m_bEliminate;
    drag.SetUserData(nullptr);
    if (eliminate && hdl)
        NbcDelPoint(hdl->GetObjHdlNum());
    ImpForceKind();
    SetRectsDirty(0);
    // The count is tested again because elimination may have removed a point. The outline flips
    // horizontally when the left-right order of its two points changes: from x = 0 and 100,
    // dragging the first to 150 reverses it. Glue points are then mirrored at a vertical axis
    // through the centre, and for a vertical flip at a horizontal one; the offset of 1000 only
    // gives the axis its direction.
    if (wasLine && m_aOutlines.Count() && m_aOutlines.GetObject(0)->GetPointCount() == 2) {
        const GVPPoint p0 = (*m_aOutlines.GetObject(0))[0];
        const GVPPoint p1 = (*m_aOutlines.GetObject(0))[1];
        const GVPRect& snap = GetSnapRect();
        GVPPoint c(snap.left, snap.top);
        if (snap.right != GVP_RECT_EMPTY && snap.bottom != GVP_RECT_EMPTY)
            c = GVPPoint((snap.left + snap.right) / 2, (snap.top + snap.bottom) / 2);
        if ((old1.x < old0.x) != (p1.x < p0.x))
            NbcMirrorGluePoints(c, GVPPoint(c.x, c.y + 1000));
        if ((old1.y < old0.y) != (p1.y < p0.y))
            NbcMirrorGluePoints(c, GVPPoint(c.x + 1000, c.y));
    }
    ImpNotifyChange(old);
    return 1;
}

void CGVPathShape::ImpApplyPointDrag(YPLXPolyPolygon& outlines, bool closed, const ImpGVPPathDragData& data,
                                     const GVPHdl* hdl)
{
    const ImpGVPPathDragData* d = &data;
    // An outline index that is not below the count falls back to outline 0.
    quint16 o = hdl ? hdl->GetPolyNum() : 0;
    if (o >= outlines.Count())
        o = 0;
    if (!outlines.Count())
        return;
    YPLXPolygon& poly = outlines[o];
    const YPLXPolygon& win = d->m_aWindow;
    // Coordinates and flags are written together, and indices outside the outline are skipped.
    const auto put = [&](quint16 to, quint16 from) {
        if (to < poly.GetPointCount()) {
            poly[to] = win[from];
            poly.SetFlags(to, win.GetFlags(from));
        }
    };
    // The outer entries are written first and the dragged point last. In a small closed outline
    // one stored point can fill two window slots: with four stored points, dragging 0 makes point
    // 1 both second-previous and next. The later write from the nearer slot, which holds the
    // updated position, must win. Slots that only repeat an end point are left out.
    if (!d->m_bPrevIsFirst)
        put(d->m_nPrevPrev0, d->m_nPrevPrev);
    if (!d->m_bNextIsLast)
        put(d->m_nNextNext0, d->m_nNextNext);
    if (!d->m_bIsFirst)
        put(d->m_nPrev0, d->m_nPrev);
    if (!d->m_bIsLast)
        put(d->m_nNext0, d->m_nNext);
    put(d->m_nPoint0, d->m_nPoint);
    // The window indices step around the closing copy, so it is renewed from point 0 to keep the
    // closed outline's first and last entries equal.
    if (closed && poly.GetPointCount() > 1) {
        poly[quint16(poly.GetPointCount() - 1)] = GVPPoint(poly[0]);
        poly.SetFlags(quint16(poly.GetPointCount() - 1), poly.GetFlags(0));
    }
}

// A point drag has touched nothing but its own data, so dropping that data is all it takes to
// cancel.
void CGVPathShape::BrkDrag(CGVDragStat& drag) const
{
    if (drag.IsFrameDrag()) {
        CGVTextShape::BrkDrag(drag);
        return;
    }
    drag.SetUserData(nullptr);
}

void CGVPathShape::TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& out) const
{
    if (drag.IsFrameDrag()) {
        CGVTextShape::TakeDragPoly(drag, out);
        return;
    }
    ImpTakePointDragPoly(m_aOutlines, drag, out);
}

// Builds the preview: first the affected part of the outline, then up to four lines from points to
// their controls. Without valid drag data out stays empty, and in multi-point mode it is the
// complete shifted copy.
void CGVPathShape::ImpTakePointDragPoly(const YPLXPolyPolygon& outlines, const CGVDragStat& drag,
                                        YPLXPolyPolygon& out)
{
    out.Clear();
    const ImpGVPPathDragData* d = DragData(drag);
    if (!d || !d->m_bValid)
        return;
    if (d->m_bMultiPoint) {
        out = d->m_aMoved;
        return;
    }
    const YPLXPolygon& o = *outlines.GetObject(d->m_nPoly);
    // Outlines this short are shown whole with the one point replaced, which avoids trimming a
    // window made mostly of repeats.
    if (o.GetPointCount() < 3) {
        YPLXPolygon copy(o);
        if (d->m_nPoint0 < copy.GetPointCount())
            copy[d->m_nPoint0] = drag.GetCurrentPoint();
        out.Insert(copy);
        return;
    }
    const YPLXPolygon& win = d->m_aWindow;
    YPLXPolygon w(win);
    YPLXPolygon l1(2, 16), l2(2, 16), l3(2, 16), l4(2, 16);
    const auto line = [](YPLXPolygon& l, const GVPPoint& a, const GVPPoint& b) {
        l.Insert(0, a, XPOLY_NORMAL);
        l.Insert(1, b, XPOLY_NORMAL);
    };
    const auto front = [&w](const GVPPoint& p, XPolyFlags f) { w.Insert(0, p, f); };
    const auto back = [&w](const GVPPoint& p, XPolyFlags f) { w.Insert(w.GetPointCount(), p, f); };
    const auto dropFirst = [&w]() { if (w.GetPointCount()) w.Remove(0, 1); };
    const auto dropLast = [&w]() { if (w.GetPointCount()) w.Remove(quint16(w.GetPointCount() - 1), 1); };
    // Held as int so that subtracting 1 or 2 near the start gives a negative number instead of
    // wrapping; the range checks below rely on that.
    const int pp0 = d->m_nPrevPrev0;
    const int nn0 = d->m_nNextNext0;
    const int on = o.GetPointCount();
    if (d->m_bControl) {
        const quint16 base = d->m_bControlAfterBase ? d->m_nPrev : d->m_nNext;
        line(l1, win[base], win[d->m_nPoint]);
        if (d->m_bControlAfterBase) {
            line(l2, win[d->m_nNextNext], win[d->m_nNext]);
            // A smooth base alters the preceding curve too, so its start and first control are
            // added to show it complete. For points 0, 3, 6 with controls 1, 2, 4, 5, dragging
            // control 4 has pp0 = 2, and adding 1 and then 0 in front gives 0 to 6 in order.
            // Otherwise the outermost window entry is no part of the dragged curve and is dropped.
            if (win.IsSmooth(d->m_nPrev) && !d->m_bPrevIsFirst && win.IsControl(d->m_nPrevPrev) && pp0 >= 2) {
                front(o[quint16(pp0 - 1)], XPOLY_CONTROL);
                front(o[quint16(pp0 - 2)], XPOLY_NORMAL);
                line(l3, win[d->m_nPrev], win[d->m_nPrevPrev]);
                line(l4, o[quint16(pp0 - 2)], o[quint16(pp0 - 1)]);
            } else {
                dropFirst();
            }
        } else {
            line(l2, win[d->m_nPrevPrev], win[d->m_nPrev]);
            if (win.IsSmooth(d->m_nNext) && !d->m_bNextIsLast && win.IsControl(d->m_nNextNext) && nn0 + 2 < on) {
                back(o[quint16(nn0 + 1)], XPOLY_CONTROL);
                back(o[quint16(nn0 + 2)], XPOLY_NORMAL);
                line(l3, win[d->m_nNext], win[d->m_nNextNext]);
                line(l4, o[quint16(nn0 + 2)], o[quint16(nn0 + 1)]);
            } else {
                dropLast();
            }
        }
    } else {
        // Window entry 2 is the dragged point, and without it the preview joins its neighbours
        // directly. It must go before entries are added in front, which would shift the index.
        if (d->m_bEliminate)
            w.Remove(2, 1);
        // The window has to begin at a real point, never inside a curve. If the curve ends at the
        // dragged point, only its start is missing; if it ends at the previous point, a control
        // and the start are missing. At an open end, entries 0 and 1 both repeat the dragged
        // point, hence the second drop.
        if (d->m_bPrevIsControl && pp0 >= 1) {
            front(o[quint16(pp0 - 1)], XPOLY_NORMAL);
        } else if (!d->m_bIsFirst && !d->m_bPrevIsFirst && win.IsControl(d->m_nPrevPrev) && pp0 >= 2) {
            front(o[quint16(pp0 - 1)], XPOLY_CONTROL);
            front(o[quint16(pp0 - 2)], XPOLY_NORMAL);
        } else {
            dropFirst();
            if (d->m_bIsFirst)
                dropFirst();
        }
        if (d->m_bNextIsControl && nn0 + 1 < on) {
            back(o[quint16(nn0 + 1)], XPOLY_NORMAL);
        } else if (!d->m_bIsLast && !d->m_bNextIsLast && win.IsControl(d->m_nNextNext) && nn0 + 2 < on) {
            back(o[quint16(nn0 + 1)], XPOLY_CONTROL);
            back(o[quint16(nn0 + 2)], XPOLY_NORMAL);
        } else {
            dropLast();
            if (d->m_bIsLast)
                dropLast();
        }
        // In a small closed outline the extended window overlaps itself. With points 0 and 3,
        // controls 1 and 2 and the closing copy 4, dragging 0 builds 0 1 2 3 0 1 2 3. The front
        // copies of 2 and 3 carry the adjusted join, so they replace the last two entries;
        // removing the first three then leaves 3 0 1 2 3.
        if (d->m_bClosed && w.GetPointCount() > on && w.GetPointCount() > 3 && w.IsControl(1)) {
            const quint16 n = w.GetPointCount();
            w[quint16(n - 2)] = GVPPoint(w[2]);
            w.SetFlags(quint16(n - 2), w.GetFlags(2));
            w[quint16(n - 1)] = GVPPoint(w[3]);
            w.SetFlags(quint16(n - 1), w.GetFlags(3));
            w.Remove(0, 3);
        }
    }
    out.Insert(w);
    for (const YPLXPolygon* l : { &l1, &l2, &l3, &l4 })
        if (l->GetPointCount() > 1)
            out.Insert(*l);
}

// Reports the offset from the drag start, followed by length and angle towards the neighbours for
// a single point. The text is empty for undo, and for a point about to be eliminated.
QString CGVPathShape::GetDragComment(const CGVDragStat& drag, int undo, int create) const
{
    if (create)
        return ImpGetCreateComment(drag);
    if (drag.IsFrameDrag())
        return CGVTextShape::GetDragComment(drag, undo, create);
    const ImpGVPPathDragData* d = DragData(drag);
    if (!d || !d->m_bValid || undo || !m_pModel || !drag.GetHdl())
        return QString();
    if (!d->m_bMultiPoint && d->m_bEliminate)
        return QString();
    const GVPPoint now = drag.GetCurrentPoint();
    const GVPPoint start = drag.GetFirstPoint();
    QString out;
    QString v;
    m_pModel->TakeMetricStr(now.x - start.x, v);
    out += QStringLiteral("dx=") + v;
    m_pModel->TakeMetricStr(now.y - start.y, v);
    out += QStringLiteral(" dy=") + v;
    if (d->m_bMultiPoint)
        return out;
    const auto lengthAndAngle = [&](const GVPPoint& from) {
        const GVPPoint dv(now.x - from.x, now.y - from.y);
        m_pModel->TakeMetricStr(long(GetLen(dv)), v);
        out += QStringLiteral(" l=") + v;
        m_pModel->TakeWinkStr(long(GetAngle(dv)), v);
        out += QLatin1Char(' ') + v;
    };
    const YPLXPolygon& poly = *m_aOutlines.GetObject(d->m_nPoly);
    const int i = d->m_nPoint0;
    const int n = poly.GetPointCount();
    if (d->m_bControl) {
        // Works on stored indices: if the next entry is also a control, this is the first of the
        // pair and its base lies before it, otherwise after it.
        const int base = i + 1 < n && poly.IsControl(quint16(i + 1)) ? i - 1 : i + 1;
        if (base >= 0 && base < n)
            lengthAndAngle(poly[quint16(base)]);
        return out;
    }
    const bool closed = d->m_bClosed;
    const int distinct = closed && n > 1 ? n - 1 : n;
    if (distinct <= 1)
        return out;
    int prev = i - 1;
    int next = i + 1;
    // The repeated closing point does not count as a neighbour. With five stored points, point 0
    // has prev = 3, not 4. With only two distinct points there is no wrapping, since both
    // directions would describe the same segment.
    if (closed && distinct > 2) {
        if (prev < 0)
            prev = distinct - 1;
        if (next >= distinct)
            next = 0;
    }
    // Only straight segments are described; a neighbour that is a control is passed over.
    if (prev >= 0 && prev < n && !poly.IsControl(quint16(prev)))
        lengthAndAngle(poly[quint16(prev)]);
    if (next >= 0 && next < distinct && !poly.IsControl(quint16(next)))
        lengthAndAngle(poly[quint16(next)]);
    return out;
}
