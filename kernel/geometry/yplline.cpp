#include "kernel/geometry/yplline.h"

#include "kernel/geometry/yplcontainer.h"

#include <cmath>
#include <cstdlib>

namespace {

double distance(double x0, double y0, double x1, double y1)
{
    return std::hypot(x1 - x0, y1 - y0);
}

bool withinDen(double v, double den)
{
    return den > 0.0 ? (0.0 <= v && v <= den) : (den <= v && v <= 0.0);
}

} // namespace

double YPLLine::length() const
{
    return distance(maStart.x, maStart.y, maEnd.x, maEnd.y);
}

bool YPLLine::Intersection(const YPLLine& o, double& x, double& y) const
{
    const double ax = double(maEnd.x) - maStart.x;
    const double ay = double(maEnd.y) - maStart.y;
    const double bx = double(o.maStart.x) - o.maEnd.x;
    const double by = double(o.maStart.y) - o.maEnd.y;
    const double den = ay * bx - ax * by;
    if (den == 0.0)
        return false;
    const double cx = double(maStart.x) - o.maStart.x;
    const double cy = double(maStart.y) - o.maStart.y;
    const double a = by * cx - bx * cy;
    if (!withinDen(a, den))
        return false;
    const double b = ax * cy - ay * cx;
    if (!withinDen(b, den))
        return false;
    x = maStart.x + a / den * ax;
    y = maStart.y + a / den * ay;
    return true;
}

bool YPLLine::Intersection(const YPLLine& o, GVPPoint& p) const
{
    double x = 0.0;
    double y = 0.0;
    if (!Intersection(o, x, y))
        return false;
    p = GVPPoint(RoundValue(x), RoundValue(y));
    return true;
}

bool YPLLine::Intersection(const GVPRect& r, YPLLine& result) const
{
    if (r.IsInside(maStart) && r.IsInside(maEnd)) {
        result = *this;
        return true;
    }
    const int right = r.right == GVP_RECT_EMPTY ? r.left : r.right;
    const int bottom = r.bottom == GVP_RECT_EMPTY ? r.top : r.bottom;
    const GVPPoint corners[4] = {GVPPoint(r.left, r.top), GVPPoint(right, r.top),
                                 GVPPoint(right, bottom), GVPPoint(r.left, bottom)};
    GVPPoint found[2];
    int count = 0;
    for (int i = 0; i < 4 && count < 2; ++i) {
        const YPLLine edge(corners[i], corners[(i + 1) % 4]);
        if (Intersection(edge, found[count]))
            ++count;
    }
    if (count == 0)
        return false;
    if (count == 2) {
        result = YPLLine(found[0], found[1]);
        return true;
    }
    const GVPPoint& p = found[0];
    GVPPoint other = p;
    if (r.IsInside(maStart) && maStart != p)
        other = maStart;
    else if (r.IsInside(maEnd) && maEnd != p)
        other = maEnd;
    result = YPLLine(p, other);
    return true;
}

GVPPoint YPLLine::NearestPoint(const GVPPoint& p) const
{
    if (maStart == maEnd)
        return maStart;
    const double dx = double(maEnd.x) - maStart.x;
    const double dy = double(maStart.y) - maEnd.y;
    const double t = ((double(maStart.y) - p.y) * dy - (double(maStart.x) - p.x) * dx)
            / (dx * dx + dy * dy);
    if (t < 0.0)
        return maStart;
    if (t > 1.0)
        return maEnd;
    return GVPPoint(RoundValue(maStart.x + t * dx), RoundValue(maStart.y - t * dy));
}

double YPLLine::GetDistance(double x, double y) const
{
    if (maStart == maEnd)
        return distance(maStart.x, maStart.y, x, y);
    const double dx = double(maEnd.x) - maStart.x;
    const double dy = double(maEnd.y) - maStart.y;
    const double acx = maStart.x - x;
    const double acy = maStart.y - y;
    const double l2 = dx * dx + dy * dy;
    const double r = (acy * -dy - acx * dx) / l2;
    const double s = (acy * dx - acx * dy) / l2;
    if (r >= 0.0 && r <= 1.0)
        return s * std::sqrt(l2);
    const double d = r < 0.0 ? distance(maStart.x, maStart.y, x, y) : distance(maEnd.x, maEnd.y, x, y);
    return s < 0.0 ? -d : d;
}

void YPLLine::Enum(const YPLLink& link) const
{
    if (!link.IsSet())
        return;
    GVPPoint pixel(maStart);
    auto report = [&](qint64 x, qint64 y) {
        pixel = GVPPoint(int(x), int(y));
        link.Invoke(&pixel);
    };
    const qint64 x0 = maStart.x;
    const qint64 y0 = maStart.y;
    const qint64 x1 = maEnd.x;
    const qint64 y1 = maEnd.y;
    // Bresenham along the major axis; a vertical or horizontal line walks
    // straight. The end point is reported last.
    const qint64 dx = std::abs(x1 - x0);
    const qint64 dy = std::abs(y1 - y0);
    const qint64 sx = x1 > x0 ? 1 : -1;
    const qint64 sy = y1 > y0 ? 1 : -1;
    qint64 x = x0;
    qint64 y = y0;
    if (dx >= dy) {
        qint64 d = 2 * dy - dx;
        while (x != x1) {
            report(x, y);
            if (d < 0) {
                d += 2 * dy;
            } else {
                d += 2 * (dy - dx);
                y += sy;
            }
            x += sx;
        }
    } else {
        qint64 d = 2 * dx - dy;
        while (y != y1) {
            report(x, y);
            if (d < 0) {
                d += 2 * dx;
            } else {
                d += 2 * (dx - dy);
                x += sx;
            }
            y += sy;
        }
    }
    report(x1, y1);
}

int YPLLine::GetDeltaY() const
{
    return maEnd.y - maStart.y;
}
