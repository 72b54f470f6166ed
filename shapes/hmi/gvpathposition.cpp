#include "shapes/hmi/gvpathposition.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/gvprect.h"

#include <cmath>

double GVXCalcLineLength(const GVPPoint* points, int k)
{
    if (!points)
        return 0.0;
    double length = 0.0;
    for (int i = 0; i < k; ++i)
        length += CGVDrawHelper::Distance(points[i], points[i + 1]);
    return length;
}

bool GVGetLabelPoint(const QList<GVPPoint>& points, GVPPoint& a, GVPPoint& b, double& remainder, double target)
{
    double walked = 0.0;
    for (int i = 0; i + 1 < points.size(); ++i) {
        a = points[i];
        b = points[i + 1];
        const double next = walked + CGVDrawHelper::Distance(a, b);
        if (next >= target) {
            remainder = target - walked;
            return true;
        }
        walked = next;
    }
    return false;
}

bool GVCountCenter(const QList<GVPPoint>& points, double value, GVPPoint& result, double scale)
{
    if (points.size() < 2)
        return false;
    GVPPoint a;
    GVPPoint b;
    double r = 0.0;
    if (!GVGetLabelPoint(points, a, b, r, value * scale)) {
        result = b;
        return true;
    }
    const qint32 dx = b.x - a.x;
    const qint32 dy = b.y - a.y;
    if (dx == 0) {
        result.x = a.x;
        result.y = CGVDrawHelper::RoundValue(dy < 0 ? a.y - r : a.y + r);
        return true;
    }
    // Squares in 64 bits: a long segment would overflow 32.
    const double len = std::sqrt(double(qint64(dx) * dx + qint64(dy) * dy));
    result.x = CGVDrawHelper::RoundValue(dx * r / len + a.x);
    result.y = qint32(qint64(result.x - a.x) * dy / dx + a.y);
    return true;
}

void GVCountPosition(const GVPPoint& centre, GVPRect& rect, int width, int height)
{
    rect.left = qint32(std::trunc(centre.x - width * 0.5));
    rect.top = qint32(std::trunc(centre.y - height * 0.5));
    rect.right = qint32(std::trunc(centre.x + width * 0.5));
    rect.bottom = qint32(std::trunc(centre.y + height * 0.5));
}
