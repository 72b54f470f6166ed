// The circle family's handles, angle drag and four-point creation.
#include "kernel/shapes/gvarccircshape.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/shapes/impgvshapegeom.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvxdragview.h"

#include <cstdlib>

namespace {

using namespace ImpGVShapeGeom;

// A drag without a view falls back to the default view settings, so callers can use the reference
// without a null test.
const GVXDragView& ViewOf(const CGVDragStat& drag)
{
    return drag.GetView() ? *drag.GetView() : GVXDragView::Defaults();
}

// Rounds to the nearest step by adding half a step before the integer division. With a step of
// 1500, 2300 becomes 3050 / 1500 = 2 steps, so 3000. The result is normalised again because
// rounding up near a full turn can reach 36000. A step of 0 leaves the angle alone, which also
// avoids dividing by it.
qint64 SnapAngle(const CGVDragStat& drag, qint64 angle)
{
    const GVXDragView& view = ViewOf(drag);
    const qint64 s = view.GetSnapAngle();
    if (view.IsAngleSnapEnabled() && s != 0)
        angle = NormAngle360(s * ((angle + s / 2) / s));
    return angle;
}

// Only the two handles GetHdl makes for the angles have this kind. The drag methods below pass
// other drags on to the base class or treat them as a change of frame.
bool IsAngleDrag(const CGVDragStat& drag)
{
    return drag.GetHdl() && drag.GetHdl()->GetKind() == GVP_HDL_CIRC;
}

// The angle a handle drag has reached.
class ImpCircDragAngle : public GVPDragUserData
{
public:
    qint64 nAngle = 0;
};

} // namespace

// The state of one interactive creation, refreshed from the drag's points.
class ImpCircUser : public GVPDragUserData
{
public:
    void SetCreateParams(const CGVDragStat& drag);

    GVPRect m_rcCreate;
    GVPPoint m_ptCenter { 0, 0 };
    GVPPoint m_ptStart { 0, 0 };
    GVPPoint m_ptEnd { 0, 0 };
    // Half the longer side, rounded up: sides of 101 and 60 give 51.
    qint64 m_nMaxRadius = 0;
    qint64 m_nHeight = 0;
    qint64 m_nWidth = 0;
    qint64 m_nStart = 0;
    qint64 m_nEnd = 0;
};

// The first points span the frame, the third sets the start angle and the fourth the end angle.
// Without a third point the sweep is the full turn, and an angle point not yet given rests on the
// centre. Everything is recalculated from the drag on each call, so stepping back a point leaves
// no old angle behind.
void ImpCircUser::SetCreateParams(const CGVDragStat& drag)
{
    drag.TakeCreateRect(m_rcCreate);
    CGVTextShape::ImpJustifyRect(m_rcCreate);
    m_ptCenter = m_rcCreate.Center();
    m_nWidth = qint64(m_rcCreate.right) - m_rcCreate.left;
    m_nHeight = qint64(m_rcCreate.bottom) - m_rcCreate.top;
    m_nMaxRadius = (qMax(m_nWidth, m_nHeight) + 1) / 2;
    m_nStart = 0;
    m_nEnd = 36000;
    const quint32 n = drag.GetPointCount();
    if (n > 2) {
        qint64 x = qint64(drag.GetPoint(2).x) - m_ptCenter.x;
        qint64 y = qint64(drag.GetPoint(2).y) - m_ptCenter.y;
        // A flat frame has no extent on this axis, so the offset along it is dropped. The scaling
        // below divides by the shorter side only when that is not zero.
        if (m_nWidth == 0)
            x = 0;
        if (m_nHeight == 0)
            y = 0;
        // Stretching the shorter axis turns the ellipse into a circle, on which the pointer's
        // direction is the shape's angle. In a frame 200 wide and 100 high, the offset (50, -25)
        // becomes (50, -50), which is 4500.
        if (m_nWidth >= m_nHeight && m_nHeight != 0)
            y = y * m_nWidth / m_nHeight;
        if (m_nWidth < m_nHeight && m_nWidth != 0)
            x = x * m_nHeight / m_nWidth;
        m_nStart = SnapAngle(drag, NormAngle360(GetAngle(GVPPoint(int(x), int(y)))));
        // The point is taken from the snapped angle, so it lies on the ellipse and not under the
        // pointer.
        m_ptStart = CGVArcCircShape::GetWinkPnt(m_rcCreate, long(m_nStart));
        // Until a fourth point exists the end equals the start, so the sweep is empty at this
        // stage.
        m_nEnd = m_nStart;
    } else {
        m_ptStart = m_ptCenter;
    }
    if (n > 3) {
        qint64 x = qint64(drag.GetPoint(3).x) - m_ptCenter.x;
        qint64 y = qint64(drag.GetPoint(3).y) - m_ptCenter.y;
        if (m_nWidth < m_nHeight)
            x = BigMulDiv(long(x), long(m_nHeight), long(m_nWidth));
        else
            y = BigMulDiv(long(y), long(m_nWidth), long(m_nHeight));
        m_nEnd = SnapAngle(drag, NormAngle360(GetAngle(GVPPoint(int(x), int(y)))));
        m_ptEnd = CGVArcCircShape::GetWinkPnt(m_rcCreate, long(m_nEnd));
    } else {
        m_ptEnd = m_ptCenter;
    }
}

namespace {

// Gives null when the drag holds no data or data of another class.
ImpCircUser* CreateUser(const CGVDragStat& drag)
{
    return dynamic_cast<ImpCircUser*>(drag.GetUserData());
}

} // namespace

// ---- handles ----

GVPHdl* CGVArcCircShape::GetHdl(quint16 index) const
{
    // Indexes 0 and 1 stand for the start and end angle, 2 to 9 for the frame handles 1 to 8 of
    // the base class. A full ellipse has no angle handles, so its index 0 becomes 2 and yields
    // frame handle 1.
    quint16 n = index;
    if (m_nCircKind == 4)
        n = quint16(n + 2);
    if (n > 9 || m_bResizeProtect)
        return nullptr;
    if (n >= 2) {
        GVPHdl* hdl = CGVRectShape::GetHdl(quint16(n - 1));
        if (hdl)
            hdl->SetPointNum(0);
        return hdl;
    }
    // GetWinkPnt knows only the plain frame, so the point is transformed afterwards to sit on the
    // shape as displayed.
    const GVPPoint p = GetWinkPnt(m_rcText, long(n == 0 ? m_nStartAngle : m_nEndAngle));
    auto* hdl = new GVPHdl(ImpTransformPoint(p), GVP_HDL_CIRC);
    hdl->SetObj(const_cast<CGVArcCircShape*>(this));
    hdl->SetDrehWink(m_aGeo.rotation);
    // EndDrag and TakeDragPoly tell the angles apart by this number: 1 is the start, 2 the end.
    // Frame handles carry 0.
    hdl->SetPointNum(quint16(n + 1));
    return hdl;
}

// ---- the angle drag ----

long CGVArcCircShape::ImpGetDragAngle(const CGVDragStat& drag, const GVPPoint& point) const
{
    // The pointer is taken back into the plain frame, about its top left corner: first the
    // rotation is undone by the negated sine, then the shear. The order matters, as the shear
    // offset depends on the height above or below the corner in the unrotated frame.
    const GVPPoint ref(m_rcText.left, m_rcText.top);
    GVPPoint p = point;
    if (m_aGeo.rotation != 0)
        p = RotateAbout(p, ref, -m_aGeo.sinRotation, m_aGeo.cosRotation);
    if (m_aGeo.shear != 0 && p.y != ref.y)
        p.x += int(GVRound((p.y - ref.y) * m_aGeo.tanShear));
    const GVPPoint c = m_rcText.Center();
    qint64 x = qint64(p.x) - c.x;
    qint64 y = qint64(p.y) - c.y;
    const long w = m_rcText.right - m_rcText.left;
    const long h = m_rcText.bottom - m_rcText.top;
    // The shorter axis is stretched as in creation, so that both gestures give the same angle for
    // the same point. With a width of 100 and a height of 200, the offset (25, -50) becomes (50,
    // -50) and gives 4500.
    if (w < h)
        x = BigMulDiv(long(x), h, w);
    else
        y = BigMulDiv(long(y), w, h);
    return long(SnapAngle(drag, NormAngle360(GetAngle(GVPPoint(int(x), int(y))))));
}

int CGVArcCircShape::BegDrag(CGVDragStat& drag) const
{
    if (!IsAngleDrag(drag))
        return CGVTextShape::BegDrag(drag);
    drag.SetUserData(new ImpCircDragAngle);
    const quint16 num = drag.GetHdl()->GetPointNum();
    if (num == 1 || num == 2)
        drag.SetNoSnap(1);
    return 1;
}

// The shape stays unchanged during the drag; the angle is kept in the drag's data, where
// TakeDragPoly and GetDragComment read it. Returning 0 for an equal snapped angle reports that
// there is nothing new to show.
int CGVArcCircShape::MovDrag(CGVDragStat& drag) const
{
    if (!IsAngleDrag(drag))
        return CGVTextShape::MovDrag(drag);
    auto* datum = dynamic_cast<ImpCircDragAngle*>(drag.GetUserData());
    if (!datum) {
        datum = new ImpCircDragAngle;
        drag.SetUserData(datum);
    }
    const long angle = ImpGetDragAngle(drag, drag.GetCurrentPoint());
    if (angle == datum->nAngle)
        return 0;
    datum->nAngle = angle;
    return 1;
}

int CGVArcCircShape::EndDrag(CGVDragStat& drag)
{
    if (!IsAngleDrag(drag)) {
        const int done = CGVTextShape::EndDrag(drag);
        SetXPolyDirty();
        ImpSetCircInfoToAttr();
        return done;
    }
    // The angle is calculated afresh from the last point, so the result does not depend on a
    // preceding MovDrag.
    const long angle = ImpGetDragAngle(drag, drag.GetCurrentPoint());
    if (drag.GetHdl()->GetPointNum() == 1)
        m_nStartAngle = angle;
    else if (drag.GetHdl()->GetPointNum() == 2)
        m_nEndAngle = angle;
    // Caches are marked stale and the items updated before the broadcast, so that whoever reacts
    // to it finds the new angle.
    SetRectsDirty(0);
    SetXPolyDirty();
    ImpSetCircInfoToAttr();
    SetChanged();
    SendRepaintBroadcast(0);
    return 1;
}

void CGVArcCircShape::BrkDrag(CGVDragStat& drag) const
{
    CGVTextShape::BrkDrag(drag);
}

QString CGVArcCircShape::GetDragComment(const CGVDragStat& drag, int undo, int create) const
{
    if (create) {
        QString text = QStringLiteral("drag");
        const quint32 n = drag.GetPointCount();
        if (m_nCircKind != 4 && n > 2) {
            // A local state is filled here, which leaves the drag's own data untouched. With three
            // points the start angle is shown, with more the end angle.
            ImpCircUser user;
            user.SetCreateParams(drag);
            text += QLatin1Char('(') + GetWinkStr(long(n == 3 ? user.m_nStart : user.m_nEnd)) + QLatin1Char(')');
        }
        return text;
    }
    if (!IsAngleDrag(drag))
        return CGVTextShape::GetDragComment(drag, undo, create);
    const auto* datum = dynamic_cast<const ImpCircDragAngle*>(drag.GetUserData());
    return QLatin1Char('(') + GetWinkStr(long(datum ? datum->nAngle : 0)) + QLatin1Char(')');
}

namespace {

void AppendOutline(YPLXPolyPolygon& poly, YPLXPolygon outline, bool arc)
{
    // A closed kind repeats its first point at the end, while an open arc keeps its gap. The point
    // is copied before Insert changes the polygon it comes from, and an empty outline is left
    // empty because it has no first point to read.
    const quint16 n = outline.GetPointCount();
    if (!arc && n != 0)
        outline.Insert(n, GVPPoint(outline[0]), outline.GetFlags(0));
    poly.Insert(outline);
}

} // namespace

void CGVArcCircShape::TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const
{
    poly.Clear();
    GVPRect rect = m_rcText;
    long start = long(m_nStartAngle);
    long end = long(m_nEndAngle);
    // An angle drag keeps the frame and replaces one angle; any other drag keeps both angles and
    // changes the frame.
    if (IsAngleDrag(drag)) {
        const auto* datum = dynamic_cast<const ImpCircDragAngle*>(drag.GetUserData());
        const long angle = long(datum ? datum->nAngle : 0);
        if (drag.GetHdl()->GetPointNum() == 1)
            start = angle;
        else
            end = angle;
    } else {
        rect = ImpDragCalcRect(drag);
    }
    AppendOutline(poly, ImpCalcXPoly(rect, start, end), m_nCircKind == 6);
}

void CGVArcCircShape::TakeXorPoly(YPLXPolyPolygon& poly, int) const
{
    poly.Clear();
    AppendOutline(poly, ImpCalcXPoly(m_rcText, long(m_nStartAngle), long(m_nEndAngle)), m_nCircKind == 6);
}

void CGVArcCircShape::TakeContour(YPLXPolyPolygon& contour) const
{
    CGVRectShape::TakeContour(contour);
}

// ---- creation ----

void CGVArcCircShape::ImpSetCreateParams(CGVDragStat& drag) const
{
    // The state is created on first use and then refreshed. MovCreate and EndCreate dereference it
    // untested, so they must call this first.
    ImpCircUser* user = CreateUser(drag);
    if (!user) {
        user = new ImpCircUser;
        drag.SetUserData(user);
    }
    user->SetCreateParams(drag);
}

int CGVArcCircShape::BegCreate(CGVDragStat& drag)
{
    drag.SetOrtho4Allowed(1);
    GVPRect rect(drag.GetFirstPoint().x, drag.GetFirstPoint().y, drag.GetCurrentPoint().x,
                 drag.GetCurrentPoint().y);
    ImpJustifyRect(rect);
    drag.SetActionRect(rect);
    m_rcText = rect;
    ImpSetCreateParams(drag);
    return 1;
}

int CGVArcCircShape::MovCreate(CGVDragStat& drag)
{
    ImpSetCreateParams(drag);
    const ImpCircUser& user = *CreateUser(drag);
    drag.SetActionRect(user.m_rcCreate);
    m_rcText = user.m_rcCreate;
    m_nStartAngle = user.m_nStart;
    m_nEndAngle = user.m_nEnd;
    m_bBoundRectDirty = 1;
    m_bSnapRectDirty = 1;
    SetXPolyDirty();
    // The items are written only once the fourth point has given a real end angle.
    if (drag.GetPointCount() > 3)
        ImpSetCircInfoToAttr();
    return 1;
}

int CGVArcCircShape::EndCreate(CGVDragStat& drag, gvpCreateCmd cmd)
{
    ImpSetCreateParams(drag);
    const ImpCircUser& user = *CreateUser(drag);
    const quint32 n = drag.GetPointCount();
    // With this command and fewer than four points the shape turns into a full ellipse, for which
    // two points are enough.
    if (cmd == 2 && n < 4) {
        m_nCircKind = 4;
        ImpKindChanged();
    }
    bool result;
    if (m_nCircKind == 4) {
        result = n >= 2;
        if (result)
            m_rcText = user.m_rcCreate;
    } else {
        // Once the frame is set, the remaining points only choose angles, so the point snap and
        // the ortho constraint are switched off.
        drag.SetNoSnap(n >= 2 ? 1 : 0);
        drag.SetOrtho4Allowed(n < 2 ? 1 : 0);
        result = n >= 4;
        if (result) {
            m_rcText = user.m_rcCreate;
            m_nStartAngle = user.m_nStart;
            m_nEndAngle = user.m_nEnd;
        }
    }
    ImpKindChanged();
    SetRectsDirty(0);
    SetXPolyDirty();
    ImpSetCircInfoToAttr();
    // The state is dropped only when creation is complete; otherwise the next point continues with
    // it. Nothing may read the reference above after this.
    if (result)
        drag.SetUserData(nullptr);
    return result ? 1 : 0;
}

// Stepping back below three points returns to drawing the frame, so snapping and the ortho
// constraint come back. The result is 0 for a full ellipse, which has no angle points to step
// through.
int CGVArcCircShape::BckCreate(CGVDragStat& drag)
{
    const quint32 n = drag.GetPointCount();
    drag.SetNoSnap(n >= 3 ? 1 : 0);
    drag.SetOrtho4Allowed(n < 3 ? 1 : 0);
    return m_nCircKind != 4 ? 1 : 0;
}

void CGVArcCircShape::BrkCreate(CGVDragStat& drag)
{
    drag.SetUserData(nullptr);
}

void CGVArcCircShape::TakeCreatePoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const
{
    ImpCircUser user;
    user.SetCreateParams(drag);
    poly.Clear();
    const quint32 n = drag.GetPointCount();
    // While the start angle is being chosen, the whole ellipse is shown with a line from the
    // centre to the start point. The real outline follows from the fourth point on.
    if (m_nCircKind == 4 || n <= 3) {
        const long rx = InclusiveExtent(user.m_rcCreate.left, user.m_rcCreate.right) / 2;
        const long ry = InclusiveExtent(user.m_rcCreate.top, user.m_rcCreate.bottom) / 2;
        poly.Insert(YPLXPolygon(user.m_ptCenter, rx, ry, 0, 3600, 1));
        if (n == 3) {
            YPLXPolygon radius(2);
            radius.Insert(0, user.m_ptCenter, XPOLY_NORMAL);
            radius.Insert(1, user.m_ptStart, XPOLY_NORMAL);
            poly.Insert(radius);
        }
        return;
    }
    AppendOutline(poly, ImpCalcXPoly(user.m_rcCreate, long(user.m_nStart), long(user.m_nEnd)), m_nCircKind == 6);
}
