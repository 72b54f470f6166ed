/*
 * Finds the shapes at a point or in a rectangle of a page and picks the one a click means. The
 * page's hit index supplies candidates, GVX_ZOrderSort puts them in ascending m_nPaintPos, and
 * PickTopLevel walks them from the end, so that the topmost is tried first. HitTest and
 * HitTestNoGroup share that walk and differ just in the test function they pass. GVDoHitComposite
 * goes down into a group through the group's own list and uses neither index nor sort.
 */
#include "kernel/model/gvpage.h"

#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvdrawshapeset.h"
#include "kernel/shape/gvphithelper.h"
#include "kernel/shapes/gvgroupshape.h"

#include <utility>

namespace
{

// Larger sets are left unsorted.
const long kMaxZOrderSort = 20000;

void Swap(CGVDrawShapeSet* set, long a, long b)
{
    if (a == b)
        return;
    CGVDrawShape* s = set->GetAt(a);
    set->SetAt(a, set->GetAt(b));
    set->SetAt(b, s);
}

// The middle element is brought to the front as pivot; smaller keys are
// gathered behind it, then the pivot goes to the end of that run. The middle
// pivot keeps sorted and reversed sets (the usual cases) from quadratic
// time; the smaller part recurses and the larger loops, so the stack stays
// shallow.
void ZOrderSort(CGVDrawShapeSet* set, long first, long last)
{
    // Keys 4 1 3 2 5 take 3 as pivot and become 3 1 4 2 5; gathering 1 and 2 gives 3 1 2 4 5, and
    // the last swap gives 2 1 3 4 5 with store at 2. Equal keys stay behind the pivot and can
    // change their relative order. An empty range, such as 0 to -1 for an empty set, ends at once.
    while (first < last) {
        Swap(set, first, first + (last - first) / 2);
        const qint32 pivot = set->GetAt(first)->m_nPaintPos;
        long store = first;
        for (long i = first + 1; i <= last; ++i) {
            if (set->GetAt(i)->m_nPaintPos < pivot)
                Swap(set, ++store, i);
        }
        Swap(set, first, store);
        if (store - first < last - store) {
            ZOrderSort(set, first, store - 1);
            first = store + 1;
        } else {
            ZOrderSort(set, store + 1, last);
            last = store - 1;
        }
    }
}

long FillNormalised(CGVDrawShapeSet* set, const CRect& rect, CGVPHitHelper* index,
                    void (CGVPHitHelper::*query)(CGVDrawShapeSet*, const GVPRect&))
{
    GVPRect r(rect.left, rect.top, rect.right, rect.bottom);
    r.NormalizeRect();
    // Without a hit index the set stays as the caller passed it, but it is still sorted and
    // counted.
    if (index)
        (index->*query)(set, r);
    CGVPage::GVX_ZOrderSort(set);
    return set->GetCount();
}

bool IsGroup(const CGVDrawShape* shape)
{
    return shape->IsA(&CGVGroupShape::CreateType);
}

// The shape's own hit test; a group's is its group hit test.
bool HitsShape(const CGVDrawShape* shape, const GVPPoint& pt, int tolerance)
{
    // Clamped before the cast, because a plain cast to 16 bits would turn 65536 into 0 and -1 into
    // 65535.
    const quint16 tol = quint16(qBound(0, tolerance, 0xFFFF));
    if (IsGroup(shape))
        return static_cast<const CGVGroupShape*>(shape)->HitOnIt2(pt, tol) != 0;
    return shape->HitOnIt(CPoint(pt.x, pt.y), int(tol)) != 0;
}

// A group is hit where one of its members is.
bool HitsShapeNoGroup(const CGVDrawShape* shape, const GVPPoint& pt, int tolerance)
{
    return shape->HitOnIt(CPoint(pt.x, pt.y), qBound(0, tolerance, 0xFFFF)) != 0;
}

bool Pickable(const CGVDrawShape* shape)
{
    return shape->IsVisible() && !shape->m_bNotMarkable;
}

// The topmost visible, markable top-level candidate at the point that hits answers for.
CGVDrawShape* PickTopLevel(CGVPage* page, CPoint point, int tolerance,
                           bool (*hits)(const CGVDrawShape*, const GVPPoint&, int))
{
    if (page->count() == 0)
        return nullptr;
    const GVPPoint pt(point);
    GVPRect all;
    // Unites the bounds of all shapes so that a point far from everything is turned down without
    // asking the index. The first non-empty bound is assigned rather than united, since the start
    // value is itself the empty mark.
    for (unsigned long i = 0, n = page->count(); i < n; ++i) {
        const GVPRect& r = page->GetObj(i)->GetCurrentBoundRect();
        if (r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY)
            continue;
        if (all.right == GVP_RECT_EMPTY)
            all = r;
        else
            all.Union(r);
    }
    if (all.right == GVP_RECT_EMPTY || !CGVPage::GVPGenHitRect(pt, tolerance).IsIntersection(all))
        return nullptr;

    CGVDrawShapeSet candidates;
    // The index is asked with twice the tolerance, 6 for a tolerance of 3, so it yields a coarse
    // choice; the hits test below then decides with the tolerance itself.
    page->ShapesAtPt(&candidates, point, int(double(tolerance) * 2));
    for (long i = candidates.GetCount() - 1; i >= 0; --i) {
        CGVDrawShape* shape = candidates.GetAt(i);
        if (!shape || !Pickable(shape))
            continue;
        if (hits(shape, pt, tolerance))
            return shape;
    }
    return nullptr;
}

} // namespace

void CGVPage::ShapesAtPt(CGVDrawShapeSet* set, const CPoint& pt, const int& tolerance)
{
    if (m_pHitHelper)
        m_pHitHelper->PointItems(set, GVPPoint(pt), tolerance);
    GVX_ZOrderSort(set);
}

long CGVPage::ShapesInRect(CGVDrawShapeSet* set, const CRect& rect)
{
    return FillNormalised(set, rect, m_pHitHelper, &CGVPHitHelper::InRectItems);
}

long CGVPage::ShapesOutRect(CGVDrawShapeSet* set, const CRect& rect)
{
    return FillNormalised(set, rect, m_pHitHelper, &CGVPHitHelper::OutRectItems);
}

// Sorts in place by m_nPaintPos, smallest first. Callers that want the topmost shape must
// therefore read the set from its end.
void CGVPage::GVX_ZOrderSort(CGVDrawShapeSet* set)
{
    if (!set || set->GetCount() > kMaxZOrderSort)
        return;
    ZOrderSort(set, 0, set->GetCount() - 1);
}

// The point 100, 50 with a tolerance of 3 gives the rectangle 97, 47, 103, 53.
GVPRect CGVPage::GVPGenHitRect(const GVPPoint& pt, int tolerance)
{
    return GVPRect(pt.x - tolerance, pt.y - tolerance, pt.x + tolerance, pt.y + tolerance);
}

CGVDrawShape* CGVPage::HitTest(CPoint point, const int& tolerance)
{
    return PickTopLevel(this, point, tolerance, &HitsShape);
}

CGVDrawShape* CGVPage::HitTestNoGroup(CPoint point, const int& tolerance)
{
    return PickTopLevel(this, point, tolerance, &HitsShapeNoGroup);
}

// Children are tried from index 0 upwards and the first hit wins. A nested group is settled by the
// recursion, which tests its members and then the group itself, so the loop goes straight on when
// that finds nothing.
CGVDrawShape* CGVPage::GVDoHitComposite(CGVDrawShape* group, CPoint point, const int& tolerance)
{
    if (!group)
        return nullptr;
    const GVPPoint pt(point);
    if (GVPObjList* sub = group->GetSubList()) {
        for (unsigned long i = 0, n = sub->count(); i < n; ++i) {
            CGVDrawShape* child = sub->GetObj(i);
            if (IsGroup(child)) {
                if (CGVDrawShape* hit = GVDoHitComposite(child, point, tolerance))
                    return hit;
                continue;
            }
            if (Pickable(child) && child->GetCurrentBoundRect().IsInside(pt) && HitsShape(child, pt, tolerance))
                return child;
        }
    }
    // Reached when no child was hit: the group then answers for itself if the point lies in its
    // bound and its group hit test agrees.
    if (group->GetCurrentBoundRect().IsInside(pt) && HitsShape(group, pt, tolerance))
        return group;
    return nullptr;
}
