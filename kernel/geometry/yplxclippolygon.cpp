/*
 * Cuts integer polygons down to an axis-parallel rectangle by the Sutherland-Hodgman scheme.
 * GetClippedPolygon sends the ring through ClipEdge once per rectangle edge, each pass working on
 * the output of the one before, and then drops repeated points. ClipEdge asks Inside about both
 * ends of a side and Intersect for the crossing. The poly-polygon class runs this on its members
 * one by one.
 */
#include "kernel/geometry/yplxclippolygon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Truncation toward zero, held inside the integer range.
int truncated(double v)
{
    // Clamping comes before the cast because converting a double outside the int range is
    // undefined.
    const double fMax = std::numeric_limits<int>::max();
    const double fMin = std::numeric_limits<int>::min();
    return int(std::trunc(std::clamp(v, fMin, fMax)));
}

YPLPolygon polygonOf(const std::vector<GVPPoint>& rPoints)
{
    if (rPoints.empty())
        return YPLPolygon();
    // The point count is 16-bit, so a longer list is cut at 65535 points instead of wrapping.
    return YPLPolygon(quint16(std::min<size_t>(rPoints.size(), 0xFFFF)), rPoints.data());
}

} // namespace

bool YPLXClipPolygon::Inside(const GVPPoint& rPt, YPLXCPolyEdge eEdge) const
{
    switch (eEdge) {
    case YPLXCPOLY_LEFT:
        return rPt.x >= aRect.left;
    case YPLXCPOLY_TOP:
        return rPt.y >= aRect.top;
    case YPLXCPOLY_RIGHT:
        return rPt.x <= aRect.right;
    case YPLXCPOLY_BOTTOM:
        return rPt.y <= aRect.bottom;
    }
    return false;
}

GVPPoint YPLXClipPolygon::Intersect(const GVPPoint& rP1, const GVPPoint& rP2, YPLXCPolyEdge eEdge) const
{
    if (eEdge == YPLXCPOLY_TOP || eEdge == YPLXCPOLY_BOTTOM) {
        const double ye = eEdge == YPLXCPOLY_TOP ? aRect.top : aRect.bottom;
        // Ordering the ends by y gives the same crossing whichever way the segment is walked. From
        // (0,0) to (10,20) with the edge at 10, x is 0 + 10 * (10/20) + 0.5 = 5.5, stored as 5.
        const GVPPoint& a = rP1.y < rP2.y ? rP1 : rP2;
        const GVPPoint& b = rP1.y < rP2.y ? rP2 : rP1;
        const double x = a.x + (ye - a.y) * ((double(b.x) - a.x) / (double(b.y) - a.y)) + 0.5;
        return GVPPoint(truncated(x), int(ye));
    }
    const double xe = eEdge == YPLXCPOLY_LEFT ? aRect.left : aRect.right;
    const GVPPoint& a = rP1.x < rP2.x ? rP1 : rP2;
    const GVPPoint& b = rP1.x < rP2.x ? rP2 : rP1;
    const double y = a.y + (double(b.y) - a.y) / (double(b.x) - a.x) * (xe - a.x) + 0.5;
    return GVPPoint(int(xe), truncated(y));
}

YPLPolygon YPLXClipPolygon::ClipEdge(const YPLPolygon& rPoly, YPLXCPolyEdge eEdge) const
{
    const quint16 n = rPoly.GetSize();
    if (n <= 2)
        return YPLPolygon();
    std::vector<GVPPoint> aOut;
    aOut.reserve(size_t(n) + n / 2 + 1);
    // Starting with the last point makes the closing side, from last to first, count like the
    // others.
    GVPPoint aPrev = rPoly.GetPoint(n - 1);
    for (quint16 i = 0; i < n; ++i) {
        const GVPPoint& rCur = rPoly.GetPoint(i);
        const bool bCurIn = Inside(rCur, eEdge);
        const bool bPrevIn = Inside(aPrev, eEdge);
        if (bCurIn) {
            if (!bPrevIn)
                aOut.push_back(Intersect(aPrev, rCur, eEdge));
            aOut.push_back(rCur);
        } else if (bPrevIn) {
            aOut.push_back(Intersect(aPrev, rCur, eEdge));
        }
        aPrev = rCur;
    }
    return polygonOf(aOut);
}

YPLPolygon YPLXClipPolygon::GetClippedPolygon() const
{
    YPLPolygon q = ClipEdge(aPoly, YPLXCPOLY_LEFT);
    q = ClipEdge(q, YPLXCPOLY_TOP);
    q = ClipEdge(q, YPLXCPOLY_RIGHT);
    q = ClipEdge(q, YPLXCPOLY_BOTTOM);
    const quint16 s = q.GetSize();
    if (s <= 2)
        return YPLPolygon();
    std::vector<GVPPoint> r;
    r.reserve(s);
    r.push_back(q.GetPoint(0));
    if (q.GetPoint(1) != q.GetPoint(0))
        r.push_back(q.GetPoint(1));
    for (quint16 i = 2; i + 1 < s; ++i) {
        const GVPPoint& p = q.GetPoint(i);
        // A point equal to the one before last is a spike, A B A, and is dropped like a direct
        // repeat.
        const bool bRepeat = p == r.back() || (r.size() >= 2 && p == r[r.size() - 2]);
        if (!bRepeat)
            r.push_back(p);
    }
    // The last point is checked against the last one kept as well, so that a
    // sliver does not come out as three points of which two are equal.
    if (q.GetPoint(s - 1) != r.front() && q.GetPoint(s - 1) != r.back())
        r.push_back(q.GetPoint(s - 1));
    return polygonOf(r);
}

YPLPolyPolygon YPLXClipPolyPolygon::GetClippedPolyPolygon() const
{
    YPLPolyPolygon aResult(16, 16);
    for (quint16 i = 0; i < aPolyPoly.Count(); ++i) {
        const YPLPolygon aClipped = YPLXClipPolygon(aPolyPoly.GetObject(i), aRect).GetClippedPolygon();
        // Removing repeats can leave fewer than three points, so the size is tested again here.
        if (aClipped.GetSize() > 2)
            aResult.Insert(aClipped);
    }
    return aResult;
}
