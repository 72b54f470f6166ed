#pragma once

#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplpolypolygon.h"

// Edge of the clip rectangle.
enum YPLXCPolyEdge
{
    YPLXCPOLY_LEFT = 0,
    YPLXCPOLY_TOP = 1,
    YPLXCPOLY_RIGHT = 2,
    YPLXCPOLY_BOTTOM = 3
};

// Clips an integer polygon against an axis-parallel rectangle, one edge after
// the other. The user fills both fields; clipping leaves them as they are.
class YPLXClipPolygon
{
public:
    YPLXClipPolygon() = default;
    YPLXClipPolygon(const YPLPolygon& rPoly, const GVPRect& rRect) : aPoly(rPoly), aRect(rRect) {}

    // On the edge counts as inside.
    bool Inside(const GVPPoint& rPt, YPLXCPolyEdge eEdge) const;
    // Where the segment meets the edge's line; only called for segments that cross it.
    GVPPoint Intersect(const GVPPoint& rP1, const GVPPoint& rP2, YPLXCPolyEdge eEdge) const;
    // The polygon clipped against one edge, as an open ring.
    YPLPolygon ClipEdge(const YPLPolygon& rPoly, YPLXCPolyEdge eEdge) const;
    // Clipped against all four edges, without repeated points.
    YPLPolygon GetClippedPolygon() const;

    YPLPolygon aPoly;
    GVPRect aRect;
};

class YPLXClipPolyPolygon
{
public:
    YPLXClipPolyPolygon() = default;
    YPLXClipPolyPolygon(const YPLPolyPolygon& rPolyPoly, const GVPRect& rRect) : aPolyPoly(rPolyPoly), aRect(rRect) {}

    // Members that clip to two points or fewer are left out.
    YPLPolyPolygon GetClippedPolyPolygon() const;

    YPLPolyPolygon aPolyPoly;
    GVPRect aRect;
};
