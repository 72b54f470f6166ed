// Designer searches of a page: shapes near a rectangle and the top shape
// under the pointer.
#include "kernel/model/gvpage.h"

#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvdrawshapeset.h"
#include "kernel/shape/gvphithelper.h"
#include "kernel/shapes/gvgroupshape.h"

namespace {

bool IsGroupShape(const CGVDrawShape* shape)
{
    return shape->IsA(&CGVGroupShape::CreateType);
}

bool Pickable(const CGVDrawShape* shape)
{
    return shape && shape->IsVisible() && !shape->m_bNotMarkable;
}

quint16 Tolerance(int tolerance)
{
    return quint16(qBound(0, tolerance, 0xFFFF));
}

} // namespace

long CGVPage::GetShapesInRect(CGVDrawShapeSet* set, const CRect& rect)
{
    // Shapes that reach into the rectangle, not only those wholly inside:
    // the alignment bands are narrower than most shapes. Unsorted: callers
    // order them by what they look for.
    GVPRect r(rect.left, rect.top, rect.right, rect.bottom);
    r.NormalizeRect();
    if (m_pHitHelper)
        m_pHitHelper->OutRectItems(set, r);
    return set->GetCount();
}

CGVDrawShape* CGVPage::PickTopShape(const GVPPoint& point, int tolerance)
{
    CGVDrawShapeSet candidates;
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
