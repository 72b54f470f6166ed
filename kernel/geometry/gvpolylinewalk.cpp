/*
 * Finds a position on a polyline by adding up segment lengths until the target distance falls
 * within one, then interpolates inside that segment.
 */
#include "kernel/geometry/gvpolylinewalk.h"

#include "kernel/geometry/gvdrawhelper.h"

#include <QtCore/QList>

bool GVWalkPolyline(const QList<GVPPoint>& points, GVPPoint& a, GVPPoint& b, double& rest, double target)
{
    double walked = 0.0;
    for (int i = 0; i + 1 < points.size(); ++i) {
        a = points[i];
        b = points[i + 1];
        const double next = walked + CGVDrawHelper::Distance(a, b);
        // A target exactly on a shared corner stays with the earlier segment, with rest equal to
        // its full length.
        if (next >= target) {
            rest = target - walked;
            return true;
        }
        walked = next;
    }
    return false;
}

GVPPoint GVPointAlongSegment(const GVPPoint& a, const GVPPoint& b, double rest)
{
    // Offsets in 64 bits: far-apart points would wrap in 32.
    const qint64 dx = qint64(b.x) - a.x;
    const qint64 dy = qint64(b.y) - a.y;
    if (dx == 0)
        return GVPPoint(a.x, CGVDrawHelper::RoundValue(dy < 0 ? a.y - rest : a.y + rest));
    const int x = CGVDrawHelper::RoundValue(a.x + double(dx) * rest / CGVDrawHelper::Distance(a, b));
    // Multiplied before dividing, so the slope keeps its fraction: 2 across with dy 5 and dx 3
    // gives 10 / 3 = 3, not 1 * 2.
    return GVPPoint(x, qint32(a.y + (qint64(x) - a.x) * dy / dx));
}

double GVPolylineLength(const QList<GVPPoint>& points, int segments)
{
    double length = 0.0;
    for (int i = 0; i < segments && i + 1 < points.size(); ++i)
        length += CGVDrawHelper::Distance(points[i], points[i + 1]);
    return length;
}
