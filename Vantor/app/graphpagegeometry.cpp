#include "Vantor/app/graphpagegeometry.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/gvpolylinewalk.h"
#include "kernel/geometry/gvprect.h"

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
    GVPPoint start;
    GVPPoint end;
    double rest = 0;
    GVGetLabelPoint2(points, start, end, rest, fraction * length);
    point = GVPointAlongSegment(start, end, rest);
}

void GVCountPosition2(const CPoint &centre, GVPRect &rect, int width, int height)
{
    rect.left = int(centre.x - width * 0.5);
    rect.top = int(centre.y - height * 0.5);
    rect.right = int(centre.x + width * 0.5);
    rect.bottom = int(centre.y + height * 0.5);
}
