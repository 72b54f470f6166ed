#include "Vantor/app/graphpagegeometry.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/gvprect.h"

#include <cmath>

void GVGetLabelPoint2(const QList<GVPPoint> &points, GVPPoint &start, GVPPoint &end, double &rest,
                      double distance)
{
    // Never leave the outputs unset: a distance past the path or a list
    // too short to have a segment gives its last point.
    if (points.isEmpty()) {
        start = end = GVPPoint(0, 0);
        rest = 0;
        return;
    }
    double walked = 0;
    for (int i = 1; i < points.size(); ++i) {
        const double length = CGVDrawHelper::Distance(points[i - 1], points[i]);
        if (walked + length >= distance) {
            start = points[i - 1];
            end = points[i];
            rest = distance - walked;
            return;
        }
        walked += length;
    }
    start = end = points.last();
    rest = 0;
}

void GVCountCenter2(const QList<GVPPoint> &points, double fraction, GVPPoint &point, double length)
{
    GVPPoint start;
    GVPPoint end;
    double rest = 0;
    GVGetLabelPoint2(points, start, end, rest, fraction * length);
    if (start.x == end.x) {
        point.x = start.x;
        point.y = end.y < start.y ? CGVDrawHelper::RoundValue(start.y - rest)
                                  : CGVDrawHelper::RoundValue(start.y + rest);
        return;
    }
    const qint64 dx = qint64(end.x) - start.x;
    const qint64 dy = qint64(end.y) - start.y;
    point.x = CGVDrawHelper::RoundValue(double(dx) * rest / std::sqrt(double(dx * dx + dy * dy)) + start.x);
    point.y = int((qint64(point.x) - start.x) * dy / dx + start.y);
}

void GVCountPosition2(const CPoint &centre, GVPRect &rect, int width, int height)
{
    rect.left = int(centre.x - width * 0.5);
    rect.top = int(centre.y - height * 0.5);
    rect.right = int(centre.x + width * 0.5);
    rect.bottom = int(centre.y + height * 0.5);
}

double GVPolylineLength(const QList<GVPPoint> &points)
{
    double length = 0;
    for (int i = 1; i < points.size(); ++i)
        length += CGVDrawHelper::Distance(points[i - 1], points[i]);
    return length;
}
