// The point-by-point, line and freehand creation gestures of a path, with
// the line, rectangle and arc forms shown while the tool is switched.
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/impgvppathcreateuser.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvxdragview.h"

#include <cmath>

namespace {

// Adds half a unit away from zero before the cast cuts off the fraction, so both signs round
// alike: 2.5 gives 3 and -2.5 gives -3. A plain cast would pull every computed arc and corner
// point toward zero.
long RoundAway(double v)
{
    return long(v < 0 ? v - 0.5 : v + 0.5);
}

bool IsLineKind(unsigned k)
{
    return PVDraw()->IsLineType(quint16(k)) != 0;
}

bool IsPolyLineKind(unsigned k)
{
    return PVDraw()->IsPolyLineType(quint16(k)) != 0;
}

bool IsPolygonKind(unsigned k)
{
    return PVDraw()->IsPolygonType(quint16(k)) != 0;
}

// The kinds that gather points while the pointer moves. The same test turns snapping off in
// BegCreate and MovCreate and leaves length and angle out of the drag comment.
bool IsFreehand(qint32 k)
{
    return k == 12 || k == 13;
}

// Falls back to the default view options, so callers can read a setting without a null check. Code
// that needs the painter or the current tool asks the drag for its view and tests the pointer
// itself.
const GVXDragView& ViewOf(const CGVDragStat& drag)
{
    return drag.GetView() ? *drag.GetView() : GVXDragView::Defaults();
}

// Projection of v onto the direction (dx, dy), one of two candidates.
GVPPoint Project(const GVPPoint& v, long dx, long dy, bool bigOrtho)
{
    // The two axis cases must come first, because the candidates below divide by dy and by dx.
    if (dy == 0)
        return GVPPoint(v.x, 0);
    if (dx == 0)
        return GVPPoint(0, v.y);
    // Candidate a keeps v.y and b keeps v.x; the one with the smaller coordinate sum wins unless
    // bigOrtho asks for the larger. For v (10, 4) on direction (1, 1) they are (4, 4) and (10,
    // 10), so the result is (4, 4), or (10, 10) with bigOrtho.
    const GVPPoint a(int(BigMulDiv(v.y, dx, dy)), v.y);
    const GVPPoint b(v.x, int(BigMulDiv(v.x, dy, dx)));
    const long la = std::labs(a.x) + std::labs(a.y);
    const long lb = std::labs(b.x) + std::labs(b.y);
    return (la <= lb) != bigOrtho ? a : b;
}

// Turns the four points from i into a bezier segment and smooths the join
// with the segment before it.
void MakeBezier(YPLXPolygon& poly, int act)
{
    // act is the last point of the segment, so it must be at least 3. With act 6 the segment runs
    // from 3 to 6 and its control points are 4 and 5.
    poly.PointsToBezier(quint16(act - 3));
    poly.SetFlags(quint16(act - 1), XPOLY_CONTROL);
    poly.SetFlags(quint16(act - 2), XPOLY_CONTROL);
    // A join exists only if an earlier segment ends at act - 3 with a control point before it.
    // Then the tangent at the join is evened out and the point marked smooth; after a straight
    // segment the corner stays as it is.
    if (act > 5 && poly.IsControl(quint16(act - 4))) {
        poly.CalcTangent(quint16(act - 3), quint16(act - 4), quint16(act - 2));
        poly.SetFlags(quint16(act - 3), XPOLY_SMOOTH);
    }
}

} // namespace

// Clears the form choice but leaves the computed points in place. Without it a form from an
// earlier move would still be drawn by GetFormPoly after the kind or the point count has changed.
void ImpPathCreateUser::ResetFormFlags()
{
    m_bCircleMode = 0;
    m_bLineMode = 0;
    m_bRectMode = 0;
}

// Bends the segment p1 to p2 so that it either continues the direction t of the segment before it
// or stands at a right angle to it. With no length or no direction the line form stays off and the
// end remains p2.
void ImpPathCreateUser::CalcLine(const GVPPoint& p1, const GVPPoint& p2, const GVPPoint& t, const GVXDragView& view)
{
    m_ptLineStart = p1;
    m_ptLineEnd = p2;
    m_bLine90 = 0;
    if (p1 == p2 || (t.x == 0 && t.y == 0)) {
        m_bLineMode = 0;
        return;
    }
    const GVPPoint v(p2.x - p1.x, p2.y - p1.y);
    const bool big = view.IsBigOrtho() != 0;
    // a and b become the corrections that carry p2 onto the direction and onto its perpendicular.
    GVPPoint a = Project(v, t.x, t.y, big);
    a = GVPPoint(a.x - v.x, a.y - v.y);
    GVPPoint b = Project(v, t.y, -t.x, big);
    b = GVPPoint(b.x - v.x, b.y - v.y);
    const long qa = std::labs(a.x) + std::labs(a.y);
    const long qb = std::labs(b.x) + std::labs(b.y);
    // The right angle is taken only when continuing straight would move the end more than twice as
    // far. With t (10, 0) and v (3, 8) the corrections measure 8 and 3, and 8 > 6 picks the
    // perpendicular; v (3, 5) gives 5 and 3 and continues straight. Ortho in the view rules the
    // right angle out.
    m_bLine90 = view.IsOrtho() ? 0 : (qa > 2 * qb ? 1 : 0);
    const GVPPoint& d = m_bLine90 ? b : a;
    m_ptLineEnd = GVPPoint(m_ptLineEnd.x + d.x, m_ptLineEnd.y + d.y);
    m_bLineMode = 1;
}

// Builds two sides of a rectangle: the first runs from p1 along the direction t, the second from
// its end at a right angle to p2. Only the middle corner has to be computed, by projecting p2 - p1
// onto t.
void ImpPathCreateUser::CalcRect(const GVPPoint& p1, const GVPPoint& p2, const GVPPoint& t, const GVXDragView& view)
{
    m_ptRect1 = p1;
    m_ptRect2 = p1;
    m_ptRect3 = p2;
    if (p1 == p2 || (t.x == 0 && t.y == 0)) {
        m_bRectMode = 0;
        return;
    }
    const GVPPoint v(p2.x - p1.x, p2.y - p1.y);
    GVPPoint o;
    if (t.y == 0) {
        o = GVPPoint(v.x, 0);
    } else if (t.x == 0) {
        o = GVPPoint(0, v.y);
    } else {
        // Splits v into a point on the line through t at the same x and a vertical rest h, then
        // adds the part of h that lies along t. For t (10, 10) and v (10, 0), y0 is 10 and h is
        // -10, which puts the corner at (5, 5). The angle is negated because y grows downward here
        // while angles turn the other way.
        const long y0 = long(BigMulDiv(v.x, t.y, t.x));
        const long h = v.y - y0;
        const double w = -double(GetAngle(t)) * M_PI / 18000.0;
        const double g = h * std::sin(w);
        o = GVPPoint(int(v.x + RoundAway(g * std::cos(w))), int(y0 + RoundAway(g * std::sin(w))));
    }
    m_ptRect2 = GVPPoint(m_ptRect2.x + o.x, m_ptRect2.y + o.y);
    // Ortho makes the two sides equally long, by the longer one with big ortho and by the shorter
    // one otherwise. Sides (10, 0) and (0, 4) become 4 by 4, or 10 by 10 with big ortho. As the
    // sides are perpendicular, the x of one is compared with the y of the other.
    if (view.IsOrtho()) {
        const GVPPoint d1(m_ptRect2.x - m_ptRect1.x, m_ptRect2.y - m_ptRect1.y);
        const GVPPoint d2(m_ptRect3.x - m_ptRect2.x, m_ptRect3.y - m_ptRect2.y);
        const bool longer = std::labs(d1.x) + std::labs(d1.y) > std::labs(d2.x) + std::labs(d2.y);
        if (longer == (view.IsBigOrtho() != 0)) {
            long x = std::labs(d1.y) - std::labs(d2.x);
            long y = std::labs(d1.x) - std::labs(d2.y);
            if (d2.x < 0)
                x = -x;
            if (d2.y < 0)
                y = -y;
            m_ptRect3 = GVPPoint(int(m_ptRect3.x + x), int(m_ptRect3.y + y));
        } else {
            // Here the first side changes its length, so the third corner must move by the same
            // amount or the second side would no longer be perpendicular.
            long x = std::labs(d2.y) - std::labs(d1.x);
            long y = std::labs(d2.x) - std::labs(d1.y);
            if (d1.x < 0)
                x = -x;
            if (d1.y < 0)
                y = -y;
            m_ptRect2 = GVPPoint(int(m_ptRect2.x + x), int(m_ptRect2.y + y));
            m_ptRect3 = GVPPoint(int(m_ptRect3.x + x), int(m_ptRect3.y + y));
        }
    }
    m_bRectMode = 1;
}

// Finds the arc that leaves p1 in the direction t and ends at p2. Angles are in hundredths of a
// degree, and the sign of the sweep tells which way the arc turns.
void ImpPathCreateUser::CalcCircle(const GVPPoint& p1, const GVPPoint& p2, const GVPPoint& t, const GVXDragView& view)
{
    const qint64 a = GetAngle(t);
    m_ptCircleStart = p1;
    m_ptCircleEnd = p2;
    m_ptCircleCentre = p1;
    // c is the angle between tangent and chord; the arc sweeps twice that angle and its radius is
    // chord / (2 cos e). A chord of 100 at c = 4500 gives radius 71 and sweep 9000. A chord
    // straight ahead or straight back makes the cosine zero, so no radius is computed then.
    const qint64 c = NormAngle360(GetAngle(GVPPoint(p2.x - p1.x, p2.y - p1.y)) - a);
    const qint64 e = NormAngle360(9000 - c);
    const bool straight = e == 9000 || e == 27000;
    qint64 r = 0;
    if (!straight)
        r = std::llabs(RoundAway(double(GetLen(GVPPoint(p2.x - p1.x, p2.y - p1.y))) / std::cos(e * M_PI / 18000.0) * 0.5));
    qint64 along;
    // The centre lies at a right angle to the tangent, on the side the chord turns to, and the
    // start angle is the opposite direction as seen from the centre. For c = 31500 the sweep
    // becomes -9000.
    if (c > 17999) {
        m_nCircleStart = NormAngle360(a + 9000);
        m_nCircleSweep = -NormAngle360(36000 - 2 * c);
        along = a - 9000;
    } else {
        m_nCircleStart = NormAngle360(a - 9000);
        m_nCircleSweep = NormAngle360(2 * c);
        along = a + 9000;
    }
    const double w = along * M_PI / 18000.0;
    m_ptCircleCentre.x += int(RoundAway(r * std::cos(w)));
    m_ptCircleCentre.y -= int(RoundAway(r * std::sin(w)));
    // Rounds the sweep to the nearest multiple of the snap angle, handling each sign apart since
    // integer division truncates: with 1500, a sweep of 4000 becomes 4500 and -4000 becomes -4500.
    // The flag tells GetCirclePoly that the arc no longer has to end at p2.
    if (view.IsAngleSnapEnabled()) {
        m_bAngleSnapped = 1;
        const qint64 s = view.GetSnapAngle();
        if (s != 0) {
            const qint64 sweep = m_nCircleSweep;
            if (sweep >= 0)
                m_nCircleSweep = NormAngle360(s * ((sweep + s / 2) / s));
            else
                m_nCircleSweep = -NormAngle360(s * ((s / 2 - sweep) / s));
        }
    } else {
        m_bAngleSnapped = 0;
    }
    m_nCircleRadius = r;
    m_bCircleMode = r != 0 && !straight && std::llabs(m_nCircleSweep) > 4 ? 1 : 0;
}

// Turns the stored arc into an outline running from the start point. The polygon constructor takes
// tenths of a degree, hence the + 5 and the division by 10.
YPLXPolygon ImpPathCreateUser::GetCirclePoly() const
{
    YPLXPolygon arc(16, 16);
    const long r = long(m_nCircleRadius);
    if (m_nCircleSweep >= 0) {
        arc = YPLXPolygon(m_ptCircleCentre, r, r, quint16((m_nCircleStart + 5) / 10),
                          quint16((m_nCircleStart + m_nCircleSweep + 5) / 10), 0);
    } else {
        // A negative sweep is built from its end to its start and then copied backwards with its
        // flags, so the outline still begins at the start point. Normalising keeps the angle from
        // going negative before the unsigned cast: start 1000 with sweep -2000 gives -995, then
        // 35005, then 3500.
        const YPLXPolygon forward(m_ptCircleCentre, r, r,
                                  quint16(NormAngle360(m_nCircleStart + m_nCircleSweep + 5) / 10),
                                  quint16((m_nCircleStart + 5) / 10), 0);
        const quint16 n = forward.GetPointCount();
        for (quint16 i = 0; i < n; ++i)
            arc.Insert(i, forward[quint16(n - 1 - i)], forward.GetFlags(quint16(n - 1 - i)));
    }
    if (arc.GetPointCount() == 0)
        return arc;
    // Rounded radius and angles can miss the true ends by a little, so the known points are
    // written back. The end is left alone after angle snapping, because the snapped arc stops
    // somewhere else than p2.
    arc[0] = m_ptCircleStart;
    arc.SetFlags(0, XPOLY_SMOOTH);
    if (!m_bAngleSnapped)
        arc[quint16(arc.GetPointCount() - 1)] = m_ptCircleEnd;
    return arc;
}

// Gives the outline of the one form that is switched on, or an empty one if none is. The first
// point is smooth where the form continues the segment before it, and a corner for a line at a
// right angle.
YPLXPolygon ImpPathCreateUser::GetFormPoly() const
{
    YPLXPolygon form(16, 16);
    if (m_bCircleMode)
        return GetCirclePoly();
    if (m_bLineMode) {
        form.Insert(0, m_ptLineStart, m_bLine90 ? XPOLY_NORMAL : XPOLY_SMOOTH);
        form.Insert(1, m_ptLineEnd, XPOLY_NORMAL);
    } else if (m_bRectMode) {
        form.Insert(0, m_ptRect1, XPOLY_SMOOTH);
        form.Insert(1, m_ptRect2, XPOLY_NORMAL);
        if (m_ptRect3 != m_ptRect2)
            form.Insert(2, m_ptRect3, XPOLY_NORMAL);
    }
    return form;
}

// Gives null when the drag carries no creation data or data of another type, so callers test the
// result. The gesture's state lives in the drag, not in the shape.
ImpPathCreateUser* CGVPathShape::ImpCreateUser(const CGVDragStat& drag)
{
    return dynamic_cast<ImpPathCreateUser*>(drag.GetUserData());
}

// Starts the gesture: one outline in the shape and the creation data in the drag. From then on the
// last point of the last outline is the one under the pointer; MovCreate moves it, EndCreate fixes
// it and adds the next, and BckCreate takes one back.
int CGVPathShape::BegCreate(CGVDragStat& drag)
{
    drag.SetOrtho8Allowed(1);
    drag.SetNoSnap(IsFreehand(qint32(m_nPathKind)) ? 1 : 0);
    m_aOutlines.Clear();
    YPLXPolygon first(16, 16);
    first.Insert(0, drag.GetFirstPoint(), XPOLY_NORMAL);
    const GVXDragView& view = ViewOf(drag);
    const bool pointByPoint = view.IsCreatePointByPoint()
        && (IsPolygonKind(m_nPathKind) || IsPolyLineKind(m_nPathKind) || m_nPathKind == 10 || m_nPathKind == 11);
    // Outside point-by-point mode the outline needs a second point at once, as the first stays
    // fixed and the second follows the pointer.
    if (!pointByPoint)
        first.Insert(1, drag.GetCurrentPoint(), XPOLY_NORMAL);
    m_aOutlines.Insert(first);
    auto* user = new ImpPathCreateUser;
    // The start kind stays fixed for the whole gesture, while the current kind follows the tool
    // chosen in the view.
    user->m_nStartKind = qint32(m_nPathKind);
    user->m_nCurrentKind = qint32(m_nPathKind);
    drag.SetUserData(user);
    return 1;
}

int CGVPathShape::MovCreate(CGVDragStat& drag)
{
    ImpPathCreateUser* user = ImpCreateUser(drag);
    if (!user || m_aOutlines.Count() == 0)
        return 0;
    const GVXDragView* view = drag.GetView();
    YPLXPolygon& poly = m_aOutlines[quint16(m_aOutlines.Count() - 1)];

    // The user may pick another tool in mid-gesture. Ids 4 to 7 all continue as kind 6, and an id
    // that fits no case leaves the kind unchanged.
    if (view && view->GetEditMode() == 1 && view->GetCurrentObjInventor() == 100
        && qint32(view->GetCurrentObjIdentifier()) != user->m_nCurrentKind) {
        const unsigned id = view->GetCurrentObjIdentifier();
        bool switched = true;
        if (IsLineKind(id) || IsPolyLineKind(id) || IsPolygonKind(id) || id == 3 || (id >= 10 && id <= 15))
            user->m_nCurrentKind = qint32(id);
        else if (id >= 4 && id <= 7)
            user->m_nCurrentKind = 6;
        else
            switched = false;
        if (switched) {
            // Once set, the mixed flag holds until the gesture ends and disables the shortcuts for
            // plain lines and freehand. Bezier runs are counted afresh from the last point: with 5
            // points the start is 4, and the next segment is complete at point 7.
            user->m_bMixedCreate = 1;
            user->m_nBezierStart = poly.GetPointCount() ? quint16(poly.GetPointCount() - 1) : 0;
        }
    }

    const GVPPoint now = drag.GetCurrentPoint();
    int act;
    // After EndCreate has closed an outline, the new one has a single point. The first move with
    // the button down restarts it at the previous position and gives it a second point to drag.
    if (m_aOutlines.Count() >= 2 && !drag.IsMouseUp() && poly.GetPointCount() <= 1) {
        poly[0] = drag.GetPrevPos();
        poly[1] = now;
        act = 1;
    } else {
        act = int(poly.GetPointCount()) - 1;
        if (act < 0) {
            poly[0] = drag.GetPrevPos();
            act = 0;
        }
    }
    const qint32 kind = user->m_nCurrentKind;
    drag.SetNoSnap(IsFreehand(kind) ? 1 : 0);
    drag.SetOrtho8Allowed(kind != 6 && kind != 3 && (kind != 2 || !user->m_bMixedCreate) ? 1 : 0);
    poly[quint16(act)] = now;

    if (!user->m_bMixedCreate && user->m_nStartKind == 2) {
        poly[0] = drag.GetFirstPoint();
        // The first point is mirrored through the pressed point, which stays the centre: pressed
        // at (10, 10) with the pointer at (15, 12), the line starts at (5, 8).
        if (ViewOf(drag).IsCreate1stPointAsCenter()) {
            const GVPPoint& s = drag.GetFirstPoint();
            poly[0] = GVPPoint(2 * s.x - now.x, 2 * s.y - now.y);
        }
    }

    if (IsFreehand(kind)) {
        user->m_nBezierStart = quint16(qMin(int(user->m_nBezierStart), act));
        if (drag.IsMouseUp() || act == 0) {
            user->m_nBezierStart = quint16(act);
        } else {
            // The least distance between recorded points comes from the view in pixels and is
            // never below 1 unit, so a pointer at rest adds nothing. A move that is short on both
            // axes ends here.
            long m = 1;
            if (view) {
                m = view->GetFreeHandMinDistPix();
                if (const GVBasePainter* painter = view->GetPainter())
                    m = painter->PixelToLogic(GVPSize(int(m), 0)).cx;
            }
            if (m < 1)
                m = 1;
            const GVPPoint& before = poly[quint16(act - 1)];
            if (std::labs(long(before.x) - now.x) < m && std::labs(long(before.y) - now.y) < m)
                return 0;
            // Every third point after the bezier start completes a segment, so with start 0 the
            // points 3, 6 and 9 do. The conversion comes before the insert, while act is still the
            // last point.
            const int run = act - user->m_nBezierStart;
            if (run > 2 && run % 3 == 0)
                MakeBezier(poly, act);
            poly.Insert(quint16(act + 1), now, XPOLY_NORMAL);
            drag.NextPoint();
        }
    }

    user->ResetFormFlags();
    // The forms need the segment before the current one for its direction, so they start with the
    // third point.
    if (act > 1) {
        const GVPPoint p1 = poly[quint16(act - 1)];
        const GVPPoint p2 = poly[quint16(act)];
        const GVPPoint t(p1.x - poly[quint16(act - 2)].x, p1.y - poly[quint16(act - 2)].y);
        if (kind == 6)
            user->CalcCircle(p1, p2, t, ViewOf(drag));
        else if (kind == 2)
            user->CalcLine(p1, p2, t, ViewOf(drag));
        else if (kind == 3)
            user->CalcRect(p1, p2, t, ViewOf(drag));
    }

    SetRectsDirty(0);
    ImpForceKind();
    // Every other start kind is kept unrotated. The sine and cosine are derived from the angle and
    // must be recomputed whenever it is set.
    if (user->m_nStartKind != 2) {
        m_aGeo.rotation = 0;
        m_aGeo.RecalcSinCos();
    }
    return 1;
}

// Ends one step of the gesture: command 0 fixes the point, 1 closes the outline and begins
// another, 2 finishes the path. A result of 1 means the shape is complete; the creation data is
// released only then.
int CGVPathShape::EndCreate(CGVDragStat& drag, gvpCreateCmd cmd)
{
    ImpPathCreateUser* user = ImpCreateUser(drag);
    if (!user || m_aOutlines.Count() == 0)
        return 0;
    const GVPPoint now = drag.GetCurrentPoint();
    {
        YPLXPolygon& poly = m_aOutlines[quint16(m_aOutlines.Count() - 1)];
        if (poly.GetPointCount())
            poly[quint16(poly.GetPointCount() - 1)] = now;
    }
    int result = cmd == 2;

    // A plain line is complete as soon as the drag has more than one point, whatever the command.
    if (!user->m_bMixedCreate && user->m_nStartKind == 2) {
        if (drag.GetPointCount() > 1)
            result = 1;
        if (result)
            drag.SetUserData(nullptr);
        ImpForceKind();
        return result;
    }

    bool close = false;
    const GVXDragView* view = drag.GetView();
    if (view && view->GetPainter() && view->IsAutoClosePolys() && !view->IsCreatePointByPoint()) {
        // The pixel distance is converted to drawing units with a floor of 1. Both axes must lie
        // within it: with 5, an end at (5, -5) from the first point closes the path and one at (6,
        // 0) does not.
        long d = view->GetPainter()->PixelToLogic(GVPSize(view->GetAutoCloseDistPix(), 0)).cx;
        if (d < 1)
            d = 1;
        const GVPPoint& s = drag.GetFirstPoint();
        close = std::labs(long(s.x) - now.x) <= d && std::labs(long(s.y) - now.y) <= d;
    }

    if (!user->m_bMixedCreate && IsFreehand(user->m_nStartKind)) {
        if (drag.GetPointCount() > 1 || cmd == 2) {
            if (close || IsClosedKind(m_nPathKind))
                ImpSetClosed(true);
            drag.SetUserData(nullptr);
            result = 1;
        } else {
            result = 0;
        }
        ImpForceKind();
        m_aGeo.rotation = 0;
        m_aGeo.RecalcSinCos();
        return result;
    }

    if (cmd == 0 || cmd == 1) {
        YPLXPolygon& poly = m_aOutlines[quint16(m_aOutlines.Count() - 1)];
        const int last = int(poly.GetPointCount()) - 1;
        // The last point was just set to the pointer, so an equal point before it means a repeated
        // click in place; a further point would only add an empty segment.
        if (!(last >= 1 && poly[quint16(last - 1)] == now)) {
            user->m_nBezierStart = quint16(qMin(int(user->m_nBezierStart), qMax(last, 0)));
            const int run = last - user->m_nBezierStart;
            if ((user->m_nCurrentKind == 10 || user->m_nCurrentKind == 11) && run > 2 && run % 3 == 0)
                MakeBezier(poly, last);
            poly.Insert(quint16(last + 1), now, XPOLY_NORMAL);
        }
        // The moving point is put on the first one before closing. The next outline gets a single
        // point, which MovCreate completes.
        if (cmd == 1 && poly.GetPointCount() > 1) {
            poly[quint16(poly.GetPointCount() - 1)] = GVPPoint(poly[0]);
            ImpSetClosed(true);
            YPLXPolygon next(16, 16);
            next.Insert(0, now, XPOLY_NORMAL);
            m_aOutlines.Insert(next);
        }
    }
    const bool designer = GV_GLOBAL::IsDesignerForm();
    if (cmd == 2 && designer && (user->m_nCurrentKind == 10 || user->m_nCurrentKind == 11))
        ImpDesignerFinishBezier(m_aOutlines[quint16(m_aOutlines.Count() - 1)]);
    if (cmd == 2 && m_aOutlines.Count())
        ImpDropDoubledEnd(m_aOutlines[quint16(m_aOutlines.Count() - 1)]);
    // Runs backwards so that a removal does not shift the indexes still to come. Until the path is
    // finished the last outline is spared, since it may rightly have only one point.
    for (int o = int(m_aOutlines.Count()) - 1; o >= 0; --o) {
        if (o == int(m_aOutlines.Count()) - 1 && cmd != 2)
            continue;
        if (m_aOutlines.GetObject(quint16(o))->GetPointCount() < 2)
            m_aOutlines.Remove(quint16(o));
    }
    user->ResetFormFlags();
    if (cmd == 2) {
        drag.SetUserData(nullptr);
        if (designer)
            m_rcText = m_aOutlines.GetBoundRect();
        if (close || IsClosedKind(m_nPathKind))
            ImpSetClosed(true);
        ImpForceKind();
        SetRectsDirty(0);
    }
    return result;
}

// A curve counts as doubled when its two control points coincide; both go together with the end
// point, so 7 points become 4. After a straight segment only the repeated last point goes.
void CGVPathShape::ImpDropDoubledEnd(YPLXPolygon& poly)
{
    const int n = poly.GetPointCount();
    if (n < 2)
        return;
    if (poly.IsControl(quint16(n - 2))) {
        if (n >= 3 && poly[quint16(n - 3)] == poly[quint16(n - 2)])
            poly.Remove(quint16(n - 3), 3);
    } else if (poly[quint16(n - 2)] == poly[quint16(n - 1)]) {
        poly.Remove(quint16(n - 1), 1);
    }
}

// Takes back the last point and any control points left at the end, then hands the new last point
// to the pointer. The result is 0 once no outline is left.
int CGVPathShape::BckCreate(CGVDragStat& drag)
{
    if (m_aOutlines.Count() == 0)
        return 0;
    const quint16 lastOutline = quint16(m_aOutlines.Count() - 1);
    YPLXPolygon& poly = m_aOutlines[lastOutline];
    if (poly.GetPointCount())
        poly.Remove(quint16(poly.GetPointCount() - 1), 1);
    int n = poly.GetPointCount();
    if (n > 2 && poly.IsControl(quint16(n - 1))) {
        poly.Remove(quint16(n - 1), 1);
        n = poly.GetPointCount();
        if (n > 0 && poly.IsControl(quint16(n - 1)))
            poly.Remove(quint16(n - 1), 1);
    }
    n = poly.GetPointCount();
    // A curve before the removed point loses its control points and becomes a straight segment
    // again. From A, control, control, B, P the outline shrinks to A, B, and B then follows the
    // pointer.
    if (n > 3 && poly.IsControl(quint16(n - 2))) {
        poly.Remove(quint16(n - 2), 1);
        n = poly.GetPointCount();
        if (n > 1 && poly.IsControl(quint16(n - 2)))
            poly.Remove(quint16(n - 2), 1);
    }
    if (poly.GetPointCount() < 2)
        m_aOutlines.Remove(lastOutline);
    // Looked up anew, because the outline edited above may just have been removed; the one before
    // it is then continued.
    if (m_aOutlines.Count()) {
        YPLXPolygon& last = m_aOutlines[quint16(m_aOutlines.Count() - 1)];
        last[quint16(last.GetPointCount() - 1)] = drag.GetCurrentPoint();
    }
    if (ImpPathCreateUser* user = ImpCreateUser(drag))
        user->ResetFormFlags();
    return m_aOutlines.Count() != 0 ? 1 : 0;
}

// With both the outlines and the creation data gone, a later MovCreate or EndCreate returns 0.
void CGVPathShape::BrkCreate(CGVDragStat& drag)
{
    m_aOutlines.Clear();
    drag.SetUserData(nullptr);
}

// Works on a copy, so the form is only shown and the shape's own outlines keep the straight
// segment.
void CGVPathShape::TakeCreatePoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const
{
    poly = m_aOutlines;
    if (ViewOf(drag).IsCreatePointByPoint())
        return;
    const ImpPathCreateUser* user = ImpCreateUser(drag);
    if (!user || poly.Count() == 0 || !(user->m_bCircleMode || user->m_bLineMode || user->m_bRectMode))
        return;
    YPLXPolygon& last = poly[quint16(poly.Count() - 1)];
    const quint16 n = last.GetPointCount();
    // The form brings its own start and end, so both points of the segment in progress go: of 5
    // points, 3 and 4 are replaced.
    last.Remove(quint16(n >= 2 ? n - 2 : 0), quint16(qMin<int>(2, n)));
    last.Insert(last.GetPointCount(), user->GetFormPoly());
}

quint16 CGVPathShape::GetCreatePointer() const
{
    const unsigned k = m_nPathKind;
    if (IsLineKind(k))
        return 53;
    if (IsPolyLineKind(k) || IsPolygonKind(k) || k == 22 || k == 23)
        return 55;
    if (k == 10 || k == 11)
        return 56;
    if (k >= 12 && k <= 15)
        return 61;
    return 5;
}

// Measures from the previous point to the pointer, or to the corrected end of the line form so
// that the text matches what is drawn. From (10, 10) to (13, 14) the values are dx 3, dy 4 and
// length 5 before the model formats them.
QString CGVPathShape::ImpGetCreateComment(const CGVDragStat& drag) const
{
    const ImpPathCreateUser* user = ImpCreateUser(drag);
    if (!user || !m_pModel)
        return QString();
    QString out;
    QString v;
    if (user->m_bCircleMode) {
        m_pModel->TakeWinkStr(long(std::llabs(user->m_nCircleSweep)), v);
        out += v + QLatin1Char(' ');
        m_pModel->TakeMetricStr(long(user->m_nCircleRadius), v);
        out += QStringLiteral("r=") + v + QLatin1Char(' ');
    }
    const GVPPoint p = drag.GetPreviousPoint();
    const GVPPoint n = user->m_bLineMode ? user->m_ptLineEnd : drag.GetCurrentPoint();
    const GVPPoint d(n.x - p.x, n.y - p.y);
    m_pModel->TakeMetricStr(d.x, v);
    out += QStringLiteral("dx=") + v;
    m_pModel->TakeMetricStr(d.y, v);
    out += QStringLiteral(" dy=") + v;
    if (!IsFreehand(qint32(m_nPathKind))) {
        m_pModel->TakeMetricStr(long(GetLen(d)), v);
        out += QStringLiteral(" l=") + v;
        m_pModel->TakeWinkStr(long(GetAngle(d)), v);
        out += QLatin1Char(' ') + v;
    }
    return out;
}
