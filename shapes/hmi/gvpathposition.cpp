/*
 * Measures polylines and finds points along them, leaving the walking to shared geometry helpers
 * and adding the point counts, scaling and fallback at the end.
 */
#include "shapes/hmi/gvpathposition.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/gvpolylinewalk.h"
#include "kernel/geometry/gvprect.h"

#include <cmath>

double GVXCalcLineLength(const GVPPoint* points, int k)
{
    // k counts segments, CalcLineLength points.
    return k > 0 ? CGVDrawHelper::CalcLineLength(points, k + 1) : 0.0;
}

bool GVGetLabelPoint(const QList<GVPPoint>& points, GVPPoint& a, GVPPoint& b, double& remainder, double target)
{
    return GVWalkPolyline(points, a, b, remainder, target);
}

bool GVCountCenter(const QList<GVPPoint>& points, double value, GVPPoint& result, double scale)
{
    if (points.size() < 2)
        return false;
    GVPPoint a;
    GVPPoint b;
    double r = 0.0;
    // A value of 25 at scale 2 looks for distance 50. When the walk runs past the end, b is the
    // path's last point; the size test above ensures that b was written.
    result = GVGetLabelPoint(points, a, b, r, value * scale) ? GVPointAlongSegment(a, b, r) : b;
    return true;
}

void GVCountPosition(const GVPPoint& centre, GVPRect& rect, int width, int height)
{
    // Truncation goes toward zero, so the width can vary: width 5 gives 7 and 12 around centre 10,
    // but -2 and 2 around centre 0.
    rect.left = qint32(std::trunc(centre.x - width * 0.5));
    rect.top = qint32(std::trunc(centre.y - height * 0.5));
    rect.right = qint32(std::trunc(centre.x + width * 0.5));
    rect.bottom = qint32(std::trunc(centre.y + height * 0.5));
}
