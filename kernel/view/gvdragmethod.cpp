/*
 * Runs an interactive drag as XOR feedback over the marked shapes, points or glue points, then
 * applies the result as one edit. The base class forwards to the drag view for state, handles and
 * snapping, and draws the drag polygons of each page view that has marks. The move drag prepares
 * those polygons in Beg, rebuilds them from their untouched originals on each accepted Mov, and
 * hands the final shift to the view in End. Because the drawing is XOR, the outline has to be
 * hidden before its polygons change and shown again afterwards.
 */
#include "kernel/view/gvdragmethod.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvdragview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphdllist.h"
#include "kernel/view/gvrollrect.h"

#include <cstdlib>

void CGVDragMethod::AppendWithCopy(QString& comment, int copy)
{
    if (copy)
        comment += QStringLiteral(" With Copy");
}

// ---- base ----

CGVDragMethod::CGVDragMethod(CGVDragView& view)
    : m_rView(view)
{
}

CGVDragMethod::~CGVDragMethod() = default;

// The address of this function is the class token that Type returns and IsOf compares; the null
// result carries no meaning.
void* CGVDragMethod::CreateType()
{
    return nullptr;
}

// Ends the chain of type tests: a derived class compares its own token first and then asks its
// base, so a move drag also answers true for this token.
bool CGVDragMethod::IsOf(GVPDragMethodType type)
{
    return type == &CGVDragMethod::CreateType;
}

GVPDragMethodType CGVDragMethod::Type() const
{
    return &CGVDragMethod::CreateType;
}

bool CGVDragMethod::IsA(GVPDragMethodType type) const
{
    return IsOf(type);
}

CGVDragStat& CGVDragMethod::DragStat() const
{
    return m_rView.GetDragStat();
}

GVPHdl* CGVDragMethod::GetDragHdl() const
{
    return m_rView.GetDragHdl();
}

GVPHdlKind CGVDragMethod::GetDragHdlKind() const
{
    return m_rView.GetDragHdlKind();
}

CGVDrawShape* CGVDragMethod::GetDragObj() const
{
    // The shape of the grabbed handle wins; the marked shape of the view is the fallback when
    // there is no handle or the handle has no shape.
    GVPHdl* hdl = GetDragHdl();
    if (hdl && hdl->GetObj())
        return hdl->GetObj();
    return m_rView.GetMarkedObjectShape();
}

CGVPageView* CGVDragMethod::GetDragPV() const
{
    GVPHdl* hdl = GetDragHdl();
    if (hdl && hdl->GetPageView())
        return hdl->GetPageView();
    return m_rView.GetMarkedObjectPageView();
}

GVPPoint& CGVDragMethod::Ref1() const
{
    return m_rView.ImpRef1();
}

GVPPoint& CGVDragMethod::Ref2() const
{
    return m_rView.ImpRef2();
}

GVPHdlList& CGVDragMethod::GetHdlList() const
{
    return m_rView.GetHdlList();
}

GVPMarkList& CGVDragMethod::GetMarkList() const
{
    return m_rView.GetMarkList();
}

GVBasePainter* CGVDragMethod::GetDragWin() const
{
    return m_rView.GetActionPainter();
}

void CGVDragMethod::AddUndo(CGVUndoAction* action) const
{
    if (CGVDataModel* model = m_rView.GetModel())
        model->AddUndo(action);
}

void CGVDragMethod::SetStripes(bool on) const
{
    FrameAnimator* animator = m_rView.GetFrameAnimator();
    const quint8 mode = animator->GetMode();
    // Changes bit 0 alone, so the other mode bits of the animator survive: mode 6 becomes 7 when
    // on and 6 again when off.
    animator->SetMode(on ? quint8(mode | 1) : quint8(mode & ~1));
}

void CGVDragMethod::SetDragPolys() const
{
    m_rView.SetDragPolys(0, 0);
}

void CGVDragMethod::SetDragPolysSeparated() const
{
    m_rView.SetDragPolys(0, 1);
}

int CGVDragMethod::IsDragLimit() const
{
    return m_rView.IsDragLimit();
}

const GVPRect& CGVDragMethod::GetDragLimitRect() const
{
    return m_rView.GetDragLimitRect();
}

GVPPoint CGVDragMethod::GetSnapPos(const GVPPoint& point) const
{
    // Snapping is done in the page view of the marked object, which need not be the page view that
    // GetDragPV takes from the handle.
    return m_rView.GetSnapPos(point, m_rView.GetMarkedObjectPageView());
}

quint16 CGVDragMethod::SnapPos(GVPPoint& point, int moveSnap) const
{
    return m_rView.SnapPos(point, m_rView.GetMarkedObjectPageView(), moveSnap);
}

GVPRect CGVDragMethod::GetMarkedRect() const
{
    if (IsDraggingPoints())
        return m_rView.GetMarkedPointsRect();
    if (IsDraggingGluePoints())
        return m_rView.GetMarkedGluePointsRect();
    return m_rView.GetMarkedObjRect();
}

bool CGVDragMethod::TakeLimitRect(GVPRect& rect) const
{
    const GVPRect& work = m_rView.GetWorkArea();
    // A work area lacking a right or bottom edge counts as not set. When neither limit exists the
    // function returns false and leaves rect as the caller passed it.
    const bool hasWork = work.right != GVP_RECT_EMPTY && work.bottom != GVP_RECT_EMPTY;
    if (hasWork && IsDragLimit()) {
        rect = work;
        rect.Intersection(GetDragLimitRect());
    } else if (hasWork) {
        rect = work;
    } else if (IsDragLimit()) {
        rect = GetDragLimitRect();
    } else {
        return false;
    }
    return true;
}

int CGVDragMethod::IsCopy() const
{
    return m_rView.IsDragWithCopy();
}

void CGVDragMethod::Draw()
{
    m_rView.DrawDragObj(GetDragWin(), 1);
}

void CGVDragMethod::Show()
{
    // Drawing is skipped while the outline is already shown, since a second XOR pass would erase
    // it. Hide makes the opposite test, because there the second pass is what removes the outline.
    if (!DragStat().IsShown())
        Draw();
    m_rView.ShowDragObj(GetDragWin());
}

void CGVDragMethod::Hide()
{
    if (DragStat().IsShown())
        Draw();
    m_rView.HideDragObj(GetDragWin());
}

void CGVDragMethod::Brk()
{
    // Cancelling only takes the feedback away; the shapes themselves are not changed before End.
    Hide();
}

void CGVDragMethod::MovPoint(GVPPoint&, const GVPPoint&) {}

void CGVDragMethod::MovAllPoints()
{
    // Page views without marks are skipped, as they have no part in this drag.
    for (quint16 i = 0; i < m_rView.GetPageViewCount(); ++i) {
        CGVPageView* pv = m_rView.GetPageViewPvNum(i);
        if (!pv->HasMarkedObj())
            continue;
        YPLXPolyPolygon& poly = pv->GetDragPoly();
        // Each pass starts from the original polygon, so MovPoint must apply the whole
        // transformation since the start of the drag, not the step since the last pointer
        // position. Errors from rounding therefore do not add up.
        poly = pv->GetDragPoly0();
        const GVPPoint offset = pv->GetOffset();
        for (quint16 j = 0; j < poly.Count(); ++j) {
            YPLXPolygon& xp = poly[j];
            for (quint16 k = 0; k < xp.GetPointCount(); ++k)
                MovPoint(xp[k], offset);
        }
    }
}

namespace
{
bool IsHorz(const GVPPoint& a, const GVPPoint& b)
{
    // Two equal points are neither horizontal nor vertical, so an outline with a zero-length edge
    // is not taken for a rectangle.
    return a.y == b.y && a.x != b.x;
}

bool IsVert(const GVPPoint& a, const GVPPoint& b)
{
    return a.x == b.x && a.y != b.y;
}

// An axis-parallel closed rectangle of five or six points, or false.
bool ImpIsRectPoly(const YPLXPolygon& p, GVPRect& rect)
{
    const quint16 n = p.GetPointCount();
    if ((n != 5 && n != 6) || p.IsControl(1) || p[0] != p[n - 1])
        return false;
    // With five points the four edges must alternate between horizontal and vertical; the first
    // edge decides which kind comes first.
    if (n == 5) {
        const bool firstHorz = IsHorz(p[0], p[1]);
        for (quint16 i = 0; i < 4; ++i) {
            const bool horz = (i % 2 == 0) == firstHorz;
            if (horz ? !IsHorz(p[i], p[i + 1]) : !IsVert(p[i], p[i + 1]))
                return false;
        }
        rect = p.GetBoundRect();
        return true;
    }
    // Six points describe a rectangle whose outline starts within a horizontal edge, for example
    // (5,0) (10,0) (10,10) (0,10) (0,0) (5,0). Points 2 and 4, here (10,10) and (0,0), are then
    // opposite corners, and Justify puts them in order.
    for (quint16 i = 0; i < 5; ++i)
        if (i % 2 == 0 ? !IsHorz(p[i], p[i + 1]) : !IsVert(p[i], p[i + 1]))
            return false;
    rect = GVPRect(p[2].x, p[2].y, p[4].x, p[4].y);
    rect.Justify();
    return true;
}
} // namespace

void CGVDragMethod::DrawXor(FXPainter& painter, int full) const
{
    GVBasePainter* base = painter.mpPainter;
    long half = 0;
    if (IsDraggingGluePoints())
        half = 3;
    else if (IsDraggingPoints())
        half = GetHdlList().GetHdlSize();
    // The half size is given in pixels and converted to logical units, so the point markers keep
    // their size on screen at different zoom levels.
    const GVPSize d = base->PixelToLogic(GVPSize(int(half), int(half)));
    // The designer's view has set its feedback colour already.
    if (!GV_GLOBAL::IsDesignerForm())
        base->SetLineColor(gvColorDrag);
    for (quint16 i = 0; i < m_rView.GetPageViewCount(); ++i) {
        CGVPageView* pv = m_rView.GetPageViewPvNum(i);
        if (!pv->HasMarkedObj())
            continue;
        const GVPPoint off = pv->GetOffset();
        painter.SetOffset(off);
        // Works on a copy, because the shift by the page view offset is for drawing only and must
        // not reach the stored drag polygon.
        YPLXPolyPolygon poly(pv->GetDragPoly());
        // The painter does not apply its offset to what it draws.
        if (off.x || off.y)
            poly.Move(off.x, off.y);
        for (quint16 j = 0; j < poly.Count(); ++j) {
            const YPLXPolygon& xp = poly[j];
            // Dragged points are drawn as markers instead of an outline: a diagonal cross for a
            // glue point, a square of four lines for a polygon point.
            if (IsDraggingGluePoints() || IsDraggingPoints()) {
                for (quint16 k = 0; k < xp.GetPointCount(); ++k) {
                    const GVPPoint& p = xp[k];
                    const GVPPoint tl(p.x - d.cx, p.y - d.cy), br(p.x + d.cx, p.y + d.cy);
                    if (IsDraggingGluePoints()) {
                        painter.DrawLine(tl, br);
                        painter.DrawLine(GVPPoint(tl.x, br.y), GVPPoint(br.x, tl.y));
                    } else {
                        painter.DrawLine(tl, GVPPoint(br.x, tl.y));
                        painter.DrawLine(GVPPoint(tl.x, br.y), br);
                        painter.DrawLine(tl, GVPPoint(tl.x, br.y));
                        painter.DrawLine(GVPPoint(br.x, tl.y), br);
                    }
                }
                continue;
            }
            GVPRect rect;
            if (base->GetOutputKind() == 1 && ImpIsRectPoly(xp, rect))
                painter.DrawRect(rect);
            else
                painter.DrawXPolyLine(xp);
        }
    }
    // The loop leaves the offset of the last page view in the painter, so it is cleared before the
    // edges are drawn.
    painter.SetOffset(GVPPoint(0, 0));
    m_rView.ImpDrawEdgeXor(painter, full);
}

// ---- move ----

GVPDragMove::GVPDragMove(CGVDragView& view)
    : CGVDragMethod(view)
{
}

GVP_DRAGMETHOD_TOKEN(GVPDragMove)

void GVPDragMove::TakeComment(QString& comment) const
{
    comment = QStringLiteral("Drag Mode (");
    const CGVDragStat& drag = DragStat();
    if (CGVDataModel* model = m_rView.GetModel()) {
        model->TakeMetricStr(long(drag.GetCurrentPoint().x - drag.GetPreviousPoint().x), comment);
        model->TakeMetricStr(long(drag.GetCurrentPoint().y - drag.GetPreviousPoint().y), comment);
    }
    comment += QLatin1Char(')');
    // Inserting a point or glue point never copies, so the suffix is left out then, in step with
    // End.
    AppendWithCopy(comment, IsCopy() && !m_rView.IsInsObjPoint() && !m_rView.IsInsGluePoint());
}

int GVPDragMove::Beg()
{
    // The polygons must be set up before Show, which draws them.
    SetDragPolys();
    SetStripes(true);
    DragStat().SetActionRect(GetMarkedRect());
    Show();
    return 1;
}

void GVPDragMove::MovAllPoints()
{
    const CGVDragStat& drag = DragStat();
    const long dx = drag.GetCurrentPoint().x - drag.GetPreviousPoint().x;
    const long dy = drag.GetCurrentPoint().y - drag.GetPreviousPoint().y;
    for (quint16 i = 0; i < m_rView.GetPageViewCount(); ++i) {
        CGVPageView* pv = m_rView.GetPageViewPvNum(i);
        if (!pv->HasMarkedObj())
            continue;
        // Moves whole polygons by one shift, which gives the same result as calling MovPoint for
        // each point.
        pv->GetDragPoly() = pv->GetDragPoly0();
        pv->GetDragPoly().Move(dx, dy);
    }
}

void GVPDragMove::MovPoint(GVPPoint& point, const GVPPoint&)
{
    // The page view offset is not needed, since a plain shift does not depend on where the origin
    // lies.
    const CGVDragStat& drag = DragStat();
    point.x += drag.GetCurrentPoint().x - drag.GetPreviousPoint().x;
    point.y += drag.GetCurrentPoint().y - drag.GetPreviousPoint().y;
}

namespace
{
// Keeps [lo, hi] moved by d inside [limLo, limHi]; no movement when the
// range already spans the limit.
int ImpLimitAxis(int start, int q, int lo, int hi, int limLo, int limHi)
{
    if (lo <= limLo && hi >= limHi)
        return start;
    const int d = q - start;
    // With start 100, q 150, a range of 80 to 120 and a limit of 0 to 150, the upper edge would
    // land on 170. The result is 130, which puts that edge exactly on 150.
    if (lo + d < limLo)
        return q + (limLo - (lo + d));
    if (hi + d > limHi)
        return q - ((hi + d) - limHi);
    return q;
}
} // namespace

// Turns a pointer position into the new end point q of the move. The order matters: snapping and
// alignment propose a position, ortho straightens it, and the limits come after them so that they
// can still pull it back. Only a q that differs from the current point changes the feedback.
void GVPDragMove::Mov(const GVPPoint& pos)
{
    // The best snap is searched afresh for each position; an axis on which nothing snaps keeps a
    // correction of zero.
    m_nBestXSnap = m_nBestYSnap = 0;
    m_bXSnapped = m_bYSnapped = 0;
    GVPPoint p = pos;
    CGVDragStat& drag = DragStat();
    // Removes the page view offset of the handle, so that p can be compared with the first point
    // and the marked rectangle.
    if (drag.GetHdl() && drag.GetHdl()->GetPageView()) {
        const GVPPoint& off = drag.GetHdl()->GetPageView()->GetOffset();
        p.x -= off.x;
        p.y -= off.y;
    }
    const GVPRect r = GetMarkedRect();
    const GVPPoint& s = drag.GetFirstPoint();
    const int dx = p.x - s.x, dy = p.y - s.y;
    // The empty marker in right or bottom is not a coordinate. Such a rectangle is treated as the
    // single point at its left top, and all the test points fall together there.
    const bool empty = GVPIsEmptyRect(r);
    const int l = r.left + dx, t = r.top + dy;
    const int rr = (empty ? r.left : r.right) + dx, b = (empty ? r.top : r.bottom) + dy;
    const GVPPoint centre = empty ? GVPPoint(l, t) : GVPPoint(r.left + (r.right - r.left) / 2 + dx,
                                                              r.top + (r.bottom - r.top) / 2 + dy);
    struct Test
    {
        GVPPoint p;
        int option;
    };
    // The designer lines moved shapes up by its alignment snap below, in
    // place of the centre-line snap of the moving centre.
    const bool designer = GV_GLOBAL::IsDesignerForm();
    // The top left corner and the centre are tested in either setting; the other three corners are
    // added unless the view restricts move snapping.
    QVector<Test> tests = { { GVPPoint(l, t), 0 }, { centre, designer ? 0 : 1 } };
    if (!m_rView.IsMoveSnapOnlyTopLeft())
        tests += { { GVPPoint(rr, t), 0 }, { GVPPoint(l, b), 0 }, { GVPPoint(rr, b), 0 } };
    for (const Test& test : tests) {
        GVPPoint snapped = test.p;
        const quint16 bits = SnapPos(snapped, test.option);
        // Bit 1 reports a snap in x and bit 2 one in y. The smallest correction wins for each axis
        // separately, so x may come from one corner and y from another. If one corner snaps from
        // 97 to 100 and another from 210 to 208, the corrections are 3 and -2, and -2 is used. On
        // a tie the earlier test point stays.
        if (bits & 1) {
            const qint64 e = qint64(snapped.x) - test.p.x;
            if (!m_bXSnapped || std::llabs(e) < std::llabs(m_nBestXSnap)) {
                m_nBestXSnap = e;
                m_bXSnapped = 1;
            }
        }
        if (bits & 2) {
            const qint64 e = qint64(snapped.y) - test.p.y;
            if (!m_bYSnapped || std::llabs(e) < std::llabs(m_nBestYSnap)) {
                m_nBestYSnap = e;
                m_bYSnapped = 1;
            }
        }
    }
    GVPPoint q(int(p.x + m_nBestXSnap), int(p.y + m_nBestYSnap));
    if (designer && !empty) {
        // The alignment offset is computed from the rectangle after the snap correction, so it
        // adds to that correction.
        const GVPRect moved(r.left + q.x - s.x, r.top + q.y - s.y, r.right + q.x - s.x, r.bottom + q.y - s.y);
        const GVPPoint align = m_rView.GetAlignSnapOffset(moved);
        q.x += align.x;
        q.y += align.y;
    }
    if (m_rView.CGVSnapView::IsOrtho())
        OrthoDistance8(s, q, m_rView.CGVSnapView::IsBigOrtho());
    // Tests the pointer p, not the corrected q, so a jump caused by snapping alone does not count
    // as the minimum movement.
    if (!drag.CheckMinMoved(p))
        return;
    GVPRect limit;
    if (TakeLimitRect(limit) && !empty) {
        q.x = ImpLimitAxis(s.x, q.x, r.left, r.right, limit.left, limit.right);
        q.y = ImpLimitAxis(s.y, q.y, r.top, r.bottom, limit.top, limit.bottom);
    }
    if (IsDraggingGluePoints()) {
        // Keeps each marked glue point inside the bounds of its shape by cutting the common shift.
        // With a right bound of 100 and a shift of 80, a point at 40 cuts the shift to 60, and a
        // next point at 70 cuts it further to 30.
        int ex = q.x - s.x, ey = q.y - s.y;
        const GVPMarkList& marks = GetMarkList();
        for (unsigned long m = 0; m < marks.GetMarkCount(); ++m) {
            const GVPMark* mark = marks.GetMark(m);
            const GVXUShortCont* ids = mark->GetMarkedGluePoints();
            CGVDrawShape* shape = mark->GetObj();
            const CGVPortShapeList* ports = shape ? shape->GetGluePointList() : nullptr;
            if (!ids || !ports)
                continue;
            const GVPRect bound = shape->GetBoundRect();
            for (unsigned long k = 0; k < ids->GetCount(); ++k) {
                const quint16 at = ports->FindGluePoint(ids->GetObject(k));
                // An id that is no longer in the list of the shape is passed over.
                if (at == 0xFFFF)
                    continue;
                const GVPPoint a = ports->GetObject(at)->GetAbsolutePos(shape);
                // Both tests of an axis use the shift as it stood before this point, while the
                // corrected shift carries over to the next point.
                const int x0 = ex, y0 = ey;
                if (a.x + x0 < bound.left)
                    ex = bound.left - a.x;
                if (a.x + x0 > bound.right)
                    ex -= a.x + x0 - bound.right;
                if (a.y + y0 < bound.top)
                    ey = bound.top - a.y;
                if (a.y + y0 > bound.bottom)
                    ey -= a.y + y0 - bound.bottom;
            }
        }
        q = GVPPoint(s.x + ex, s.y + ey);
    }
    // The limits correct x and y independently and can break the ortho direction, so it is applied
    // once more.
    if (m_rView.CGVSnapView::IsOrtho())
        OrthoDistance8(s, q, 0);
    // An unchanged position leaves the outline alone and avoids a needless erase and redraw.
    if (q == drag.GetCurrentPoint())
        return;
    // Hide has to come before the drag point and the polygons change: XOR erases the old outline
    // only if exactly the same lines are drawn again.
    Hide();
    drag.NextMove(q);
    MovAllPoints();
    // Starts from the marked rectangle, not the last action rectangle, because the shift covers
    // the whole move.
    GVPRect moved = r;
    moved.OffsetRect(drag.GetCurrentPoint().x - drag.GetPreviousPoint().x,
                     drag.GetCurrentPoint().y - drag.GetPreviousPoint().y);
    drag.SetActionRect(moved);
    Show();
}

int GVPDragMove::End(int copy)
{
    // The feedback goes first, while the polygons still match what is on screen and before the
    // edit changes the shapes.
    Hide();
    if (m_rView.IsInsObjPoint() || m_rView.IsInsGluePoint())
        copy = 0;
    const CGVDragStat& drag = DragStat();
    const GVPSize size(drag.GetCurrentPoint().x - drag.GetPreviousPoint().x,
                       drag.GetCurrentPoint().y - drag.GetPreviousPoint().y);
    // The kind of the grabbed handle picks the edit command, just as it picks the rectangle in
    // GetMarkedRect.
    if (IsDraggingPoints())
        m_rView.MoveMarkedPoints(size, copy);
    else if (IsDraggingGluePoints())
        m_rView.MoveMarkedGluePoints(size, copy);
    else
        m_rView.MoveMarkedObj(size, copy);
    return 1;
}

int GVPDragMove::GetPointer() const
{
    return IsDraggingPoints() || IsDraggingGluePoints() ? 38 : 6;
}
