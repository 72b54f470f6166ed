// Designer searches of a page: shapes near a rectangle, the top shape
// under the pointer and the ports a connector end may snap to.
#include "kernel/model/gvpage.h"

#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/shape/gvdrawshapeset.h"
#include "kernel/shape/gvphithelper.h"
#include "kernel/shapes/gvgroupshape.h"

#include <cmath>

namespace {

// PickTopShapeInGroup relies on this test before it casts a shape to CGVGroupShape.
bool IsGroupShape(const CGVDrawShape* shape)
{
    return shape->IsA(&CGVGroupShape::CreateType);
}

// Accepts null. A hidden or not markable shape is passed over, so a pick goes on to the shapes
// beneath it.
bool Pickable(const CGVDrawShape* shape)
{
    return shape && shape->IsVisible() && !shape->m_bNotMarkable;
}

// Clamps before narrowing: 70000 becomes 65535 instead of wrapping to 4464, and a negative
// tolerance becomes 0.
quint16 Tolerance(int tolerance)
{
    return quint16(qBound(0, tolerance, 0xFFFF));
}

// The shape's port nearest the point within the tolerance; false when none.
bool NearestPort(CGVDrawShape* shape, const GVPPoint& point, int tolerance, GVPPoint& at, double& distance)
{
    const GVPRect b = shape->GetBoundRect();
    // An unset edge holds a marker value, not a coordinate, so it must not enter the arithmetic
    // below.
    if (b.right == GVP_RECT_EMPTY || b.bottom == GVP_RECT_EMPTY)
        return false;
    // The edges may be reversed, hence the minimum and maximum. Bounds of 100 to 200 with a
    // tolerance of 30 reach from 70 to 230; points outside are refused before the ports are
    // collected.
    const GVPRect reach(qMin(b.left, b.right) - tolerance, qMin(b.top, b.bottom) - tolerance,
                        qMax(b.left, b.right) + tolerance, qMax(b.top, b.bottom) + tolerance);
    if (!reach.IsInside(point))
        return false;
    QList<CGVPortShape> ports;
    shape->GetAllPorts(ports);
    bool found = false;
    for (const CGVPortShape& p : qAsConst(ports)) {
        const GVPPoint pos = p.GetAbsolutePos(shape);
        const double d = std::hypot(double(pos.x) - point.x, double(pos.y) - point.y);
        // The strict comparison keeps the earlier of two equally distant ports. The outputs are
        // written only when a port qualifies.
        if (d <= tolerance && (!found || d < distance)) {
            found = true;
            distance = d;
            at = pos;
        }
    }
    return found;
}

} // namespace

long CGVPage::GetShapesInRect(CGVDrawShapeSet* set, const CRect& rect)
{
    // Shapes that reach into the rectangle, not only those wholly inside:
    // the alignment bands are narrower than most shapes. Unsorted: callers
    // order them by what they look for.
    GVPRect r(rect.left, rect.top, rect.right, rect.bottom);
    r.NormalizeRect();
    // Without a hit helper the set stays as the caller passed it.
    if (m_pHitHelper)
        m_pHitHelper->OutRectItems(set, r);
    return set->GetCount();
}

CGVDrawShape* CGVPage::PickTopShape(const GVPPoint& point, int tolerance)
{
    CGVDrawShapeSet candidates;
    // The candidates are gathered with twice the tolerance; CheckHit with the single tolerance
    // then decides, from the last candidate backwards.
    ShapesAtPt(&candidates, CPoint(point.x, point.y), tolerance * 2);
    for (long i = candidates.GetCount() - 1; i >= 0; --i) {
        CGVDrawShape* shape = candidates.GetAt(i);
        if (Pickable(shape) && shape->CheckHit(point, Tolerance(tolerance), nullptr))
            return shape;
    }
    return nullptr;
}

CGVDrawShape* CGVPage::PickTopShapeInGroup(const GVPPoint& point, int tolerance)
{
    CGVDrawShapeSet candidates;
    ShapesAtPt(&candidates, CPoint(point.x, point.y), tolerance * 2);
    for (long i = candidates.GetCount() - 1; i >= 0; --i) {
        CGVDrawShape* shape = candidates.GetAt(i);
        if (!Pickable(shape))
            continue;
        if (IsGroupShape(shape)) {
            // A group that is not hit does not block the shapes beneath it. One that is hit ends
            // the search, with the member under the point or, if none answers, the group itself.
            if (!static_cast<CGVGroupShape*>(shape)->HitOnIt2(point, Tolerance(tolerance)))
                continue;
            CGVDrawShape* member = shape->CheckHit(point, Tolerance(tolerance), nullptr);
            return member ? member : shape;
        }
        if (shape->CheckHit(point, Tolerance(tolerance), nullptr))
            return shape;
    }
    return nullptr;
}

// The result is left in the target's m_bPortFound and m_ptFoundPort. A miss does not clear them,
// so a caller that needs a fresh flag resets it first.
bool CGVPage::FindTargetPort(CGVDrawShape* target, const GVPPoint& point, int tolerance)
{
    if (!target)
        return false;
    GVPPoint at;
    double distance = 0;
    if (!NearestPort(target, point, qMax(0, tolerance), at, distance))
        return false;
    target->m_bPortFound = 1;
    target->m_ptFoundPort = at;
    return true;
}

bool CGVPage::FindPortNear(const GVPPoint& point, int mode, int tolerance, GVPPoint& port)
{
    tolerance = qMax(0, tolerance);
    bool found = false;
    double best = 0;
    // Top shape first, so that it wins a tie.
    for (unsigned long k = count(); k > 0; --k) {
        CGVDrawShape* shape = GetObj(k - 1);
        if (!shape || !shape->IsVisible())
            continue;
        GVPPoint at;
        double distance = 0;
        if (!NearestPort(shape, point, tolerance, at, distance) || (found && distance >= best))
            continue;
        found = true;
        best = distance;
        port = at;
        // Mode 1 compares all visible shapes; other modes stop at the topmost one with a port in
        // reach. With ports 20 away on the top shape and 5 away on a lower one, mode 1 gives the
        // lower one's.
        if (mode != 1)
            break;
    }
    return found;
}
