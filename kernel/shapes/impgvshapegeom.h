#pragma once

// Small rectangle and point helpers the shape source units share.

#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplpolymath.h"
#include "kernel/shapes/gvtextshape.h"

#include <cstdlib>

namespace ImpGVShapeGeom {

inline bool IsEmptyEdge(int v)
{
    return v == GVP_RECT_EMPTY;
}

// Unsigned inclusive extent of one axis; 0 for an empty edge.
inline long InclusiveExtent(int lo, int hi)
{
    return long(std::llabs(YPLInclusiveSpan(lo, hi)));
}

// The turned offset is rounded, not the turned point.
inline GVPPoint RotateAbout(const GVPPoint& p, const GVPPoint& c, double sn, double cs)
{
    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    return GVPPoint(int(c.x + GVRound(cs * dx + sn * dy)), int(c.y + GVRound(cs * dy - sn * dx)));
}

// A moved copy; empty edges stay empty.
inline GVPRect Moved(GVPRect r, int dx, int dy)
{
    r.OffsetRect(dx, dy);
    return r;
}

} // namespace ImpGVShapeGeom
