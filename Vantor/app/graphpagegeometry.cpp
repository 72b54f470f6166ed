#include "Vantor/app/graphpagegeometry.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/gvpolylinewalk.h"
#include "kernel/geometry/gvprect.h"
#include "shapes/hmi/gvpathposition.h"

void GVGetLabelPoint2(const QList<GVPPoint> &points, GVPPoint &start, GVPPoint &end, double &rest,
                      double distance)
{
    if (GVWalkPolyline(points, start, end, rest, distance))
        return;
    // Never leave the outputs unset: a distance past the path or a list
    // too short to have a segment gives its last point.
    start = end = points.isEmpty() ? GVPPoint(0, 0) : points.last();
    rest = 0;
}

void GVCountCenter2(const QList<GVPPoint> &points, double fraction, GVPPoint &point, double length)
{
    // The path position's walk; a list too short to walk gives its last point.
    if (!GVCountCenter(points, fraction, point, length))
        point = points.isEmpty() ? GVPPoint(0, 0) : points.last();
}

void GVCountPosition2(const CPoint &centre, GVPRect &rect, int width, int height)
{
    GVCountPosition(GVPPoint(centre), rect, width, height);
}
