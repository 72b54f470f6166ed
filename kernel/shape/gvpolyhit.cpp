/*
 * Tests whether a rectangle touches a polygon or line, and whether a point lies inside a polygon.
 * Curved polygons are flattened first, so both kinds share the same tests. Rectangle tests feed an
 * ImpPolyHitCalc record through CheckPolyHit and then ask it for the result. Point tests count the
 * edges to the left of the point, and sets of polygons combine these answers by parity.
 */
#include "kernel/shape/gvpolyhit.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"

namespace
{

ImpPolyHitCalc MakeCalc(const GVPRect& rect, int line)
{
    ImpPolyHitCalc calc;
    calc.x1 = rect.left;
    calc.x2 = rect.right;
    calc.y1 = rect.top;
    calc.y2 = rect.bottom;
    calc.isLine = line;
    return calc;
}

bool IsDecided(const ImpPolyHitCalc& calc)
{
    return calc.edge || calc.intersect || calc.pointInRect;
}

YPLPolygon Flatten(const YPLXPolygon& poly, GVBasePainter* painter)
{
    return XToSimple(poly, painter, 0);
}

bool RectTouches(const YPLPolygon& poly, const GVPRect& rect, int line)
{
    ImpPolyHitCalc calc = MakeCalc(rect, line);
    CheckPolyHit(poly, calc);
    return calc.IsHit();
}

// Feeds the polygons into one record until it is decided; getPoly(i) gives
// polygon i, flattened only when its turn comes.
template <typename GetPoly>
bool RectTouchesAll(quint16 count, GetPoly getPoly, const GVPRect& rect, int line)
{
    // One record serves the whole set, so what one polygon leaves in it carries over to the next
    // and IsHit answers for all of them together.
    ImpPolyHitCalc calc = MakeCalc(rect, line);
    for (quint16 i = 0; i < count && !IsDecided(calc); ++i)
        CheckPolyHit(getPoly(i), calc);
    return calc.IsHit();
}

template <typename GetPoly>
bool PointInsideAll(quint16 count, GetPoly getPoly, const GVPPoint& pt)
{
    // Each polygon around the point flips the answer: inside an outer ring and also inside its
    // hole gives true, then false. A point on any border ends the loop with true, so the border of
    // a hole still counts as inside.
    bool inside = false;
    for (quint16 i = 0; i < count; ++i) {
        const int where = CheckPointTouchesPoly(getPoly(i), pt);
        if (where == 2)
            return true;
        if (where == 1)
            inside = !inside;
    }
    return inside;
}

YPLPolygon XPolyAt(const YPLXPolyPolygon& poly, quint16 i, GVBasePainter* painter)
{
    const YPLXPolygon* x = poly.GetObject(i);
    // A null entry is treated as an empty polygon, which keeps the loops free of null checks.
    return x ? Flatten(*x, painter) : YPLPolygon();
}

} // namespace

void CheckPolyHit(const YPLPolygon& poly, ImpPolyHitCalc& calc)
{
    GVPCheckPolyHit(poly, calc);
}

bool IsRectTouchesPoly(const YPLPolygon& poly, const GVPRect& rect)
{
    return RectTouches(poly, rect, 0);
}

bool IsRectTouchesPoly(const YPLPolyPolygon& poly, const GVPRect& rect)
{
    // The spelled-out return type matters: without it the lambda would return a copy of each
    // polygon.
    return RectTouchesAll(poly.Count(), [&](quint16 i) -> const YPLPolygon& { return poly.GetObject(i); },
                          rect, 0);
}

bool IsRectTouchesPoly(const YPLXPolygon& poly, const GVPRect& rect, GVBasePainter* painter)
{
    return RectTouches(Flatten(poly, painter), rect, 0);
}

bool IsRectTouchesPoly(const YPLXPolyPolygon& poly, const GVPRect& rect, GVBasePainter* painter)
{
    return RectTouchesAll(poly.Count(), [&](quint16 i) { return XPolyAt(poly, i, painter); }, rect, 0);
}

bool IsRectTouchesLine(const GVPPoint& a, const GVPPoint& b, const GVPRect& rect)
{
    const GVPPoint pts[2] = {a, b};
    return RectTouches(YPLPolygon(2, pts), rect, 1);
}

bool IsRectTouchesLine(const YPLPolygon& poly, const GVPRect& rect)
{
    return RectTouches(poly, rect, 1);
}

bool IsRectTouchesLine(const YPLPolyPolygon& poly, const GVPRect& rect)
{
    return RectTouchesAll(poly.Count(), [&](quint16 i) -> const YPLPolygon& { return poly.GetObject(i); },
                          rect, 1);
}

bool IsRectTouchesLine(const YPLXPolygon& poly, const GVPRect& rect, GVBasePainter* painter)
{
    return RectTouches(Flatten(poly, painter), rect, 1);
}

bool IsRectTouchesLine(const YPLXPolyPolygon& poly, const GVPRect& rect, GVBasePainter* painter)
{
    return RectTouchesAll(poly.Count(), [&](quint16 i) { return XPolyAt(poly, i, painter); }, rect, 1);
}

// Returns 2 on the border, 1 inside and 0 outside, by counting the edges that a ray running left
// from the point crosses.
int CheckPointTouchesPoly(const YPLPolygon& poly, const GVPPoint& pt)
{
    const quint16 n = poly.GetSize();
    if (n < 2)
        return 0;
    const GVPPoint* pts = poly.GetConstPointAry();
    // Widened to 64 bits so that differences between far apart coordinates do not overflow.
    const qint64 x = pt.x;
    const qint64 y = pt.y;
    int crossings = 0;
    // Starting from the last point adds the closing edge, so the polygon need not repeat its first
    // point.
    const GVPPoint* prev = &pts[n - 1];
    for (quint16 i = 0; i < n; prev = &pts[i], ++i) {
        const GVPPoint& cur = pts[i];
        // Orders the ends top first, and left first when level. An edge then gives the same
        // rounded crossing whichever way it was drawn, and the level-edge test below can rely on
        // tx <= bx.
        const bool prevFirst = prev->y < cur.y || (prev->y == cur.y && prev->x <= cur.x);
        const qint64 tx = prevFirst ? prev->x : cur.x;
        const qint64 ty = prevFirst ? prev->y : cur.y;
        const qint64 bx = prevFirst ? cur.x : prev->x;
        const qint64 by = prevFirst ? cur.y : prev->y;

        if (tx == bx && x == tx && ty <= y && y <= by)
            return 2;
        if (ty == by && y == ty && tx <= x && x <= bx)
            return 2;
        // Either end: a vertex below both its edges is the top end of neither.
        if ((x == tx && y == ty) || (x == bx && y == by))
            return 2;
        // The top end counts and the bottom end does not, so a vertex joining two descending edges
        // is crossed once: of edges from y 0 to 10 and 10 to 20, only the second counts at y 10.
        // Level edges drop out here too, so by - ty below is never 0.
        if (ty > y || y >= by)
            continue;
        // With both ends left of the point the edge is surely crossed, and with neither it surely
        // is not; only a mixed edge needs its crossing computed.
        const bool topLeft = tx < x;
        const bool bottomLeft = bx < x;
        if (topLeft && bottomLeft) {
            ++crossings;
        } else if (topLeft || bottomLeft) {
            // For the edge (0,0) to (10,10) and the point (6,5), cx is 0 + 10 * 5 / 10 = 5, left
            // of 6, so it counts; the point (5,5) is on the border. The division drops fractions,
            // so a point less than one unit off a slanted edge can also count as border.
            const qint64 cx = tx + GVPMulDivTrunc(bx - tx, y - ty, by - ty);
            if (cx == x)
                return 2;
            if (cx < x)
                ++crossings;
        }
    }
    return crossings & 1;
}

bool IsPointInsidePoly(const YPLPolygon& poly, const GVPPoint& pt)
{
    // Both 1 and 2 count, so border points are inside.
    return CheckPointTouchesPoly(poly, pt) != 0;
}

bool IsPointInsidePoly(const YPLPolyPolygon& poly, const GVPPoint& pt)
{
    return PointInsideAll(poly.Count(), [&](quint16 i) -> const YPLPolygon& { return poly.GetObject(i); }, pt);
}

bool IsPointInsidePoly(const YPLXPolygon& poly, const GVPPoint& pt, GVBasePainter* painter)
{
    return IsPointInsidePoly(Flatten(poly, painter), pt);
}

bool IsPointInsidePoly(const YPLXPolyPolygon& poly, const GVPPoint& pt, GVBasePainter* painter)
{
    return PointInsideAll(poly.Count(), [&](quint16 i) { return XPolyAt(poly, i, painter); }, pt);
}
