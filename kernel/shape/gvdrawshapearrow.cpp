#include "kernel/shape/gvdrawshape.h"

#include <cmath>

namespace {

// The line direction at a head: u runs from `from` to the tip, n is u
// turned a quarter to the left. atan2(0, 0) is 0, so a head without a
// direction points along +x.
struct ArrowFrame
{
    ArrowFrame(const GVPPoint& tip, const GVPPoint& from)
    {
        const double theta = std::atan2(double(tip.y) - from.y, double(tip.x) - from.x);
        ux = std::cos(theta);
        uy = std::sin(theta);
        nx = -uy;
        ny = ux;
    }
    double ux, uy, nx, ny;
};

} // namespace

// Each coordinate is the double offset made float, added to the float of the
// integer base and rounded half away from zero.
#define ARROW_POINT(out, base, ox, oy)                                             \
    do {                                                                           \
        (out).x = MoreNear(float(base.x) + float(ox));                             \
        (out).y = MoreNear(float(base.y) + float(oy));                             \
    } while (0)

int CGVDrawShape::CreateArrow(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const
{
    const ArrowFrame f(tip, from);
    pts[0] = tip;
    ARROW_POINT(pts[2], tip, -l * f.ux, -l * f.uy);
    const GVPPoint mid = pts[2];
    ARROW_POINT(pts[1], mid, -l * f.ux + w * f.nx, -l * f.uy + w * f.ny);
    ARROW_POINT(pts[3], mid, -l * f.ux - w * f.nx, -l * f.uy - w * f.ny);
    return 0;
}

int CGVDrawShape::CreateArrow2(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const
{
    const ArrowFrame f(tip, from);
    pts[0] = tip;
    ARROW_POINT(pts[1], tip, -l * f.ux + w * f.nx, -l * f.uy + w * f.ny);
    ARROW_POINT(pts[2], tip, -l * f.ux - w * f.nx, -l * f.uy - w * f.ny);
    return 0;
}

int CGVDrawShape::CreateArrow3(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const
{
    const ArrowFrame f(tip, from);
    ARROW_POINT(pts[0], tip, -l * f.ux, -l * f.uy);
    ARROW_POINT(pts[1], tip, w * f.nx, w * f.ny);
    ARROW_POINT(pts[2], tip, -w * f.nx, -w * f.ny);
    return 0;
}

int CGVDrawShape::CreateArrow4(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const
{
    const ArrowFrame f(tip, from);
    ARROW_POINT(pts[0], tip, -l * f.ux + w * f.nx, -l * f.uy + w * f.ny);
    ARROW_POINT(pts[1], tip, -l * f.ux - w * f.nx, -l * f.uy - w * f.ny);
    ARROW_POINT(pts[2], tip, -w * f.nx, -w * f.ny);
    ARROW_POINT(pts[3], tip, w * f.nx, w * f.ny);
    return 0;
}

int CGVDrawShape::CreateArrow5(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const
{
    const ArrowFrame f(tip, from);
    pts[0] = tip;
    ARROW_POINT(pts[1], tip, -0.5 * l * f.ux + w * f.nx, -0.5 * l * f.uy + w * f.ny);
    ARROW_POINT(pts[2], tip, -l * f.ux, -l * f.uy);
    ARROW_POINT(pts[3], tip, -0.5 * l * f.ux - w * f.nx, -0.5 * l * f.uy - w * f.ny);
    return 0;
}

int CGVDrawShape::CreateArrow6(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const
{
    const ArrowFrame f(tip, from);
    ARROW_POINT(pts[0], tip, -l * f.ux + w * f.nx, -l * f.uy + w * f.ny);
    ARROW_POINT(pts[1], tip, -w * f.nx, -w * f.ny);
    ARROW_POINT(pts[2], tip, -l * f.ux, -l * f.uy);
    return 0;
}

#undef ARROW_POINT

void CGVDrawShape::GetStartArrowCutLength(GVPPoint& pt, const GVPPoint& a, const GVPPoint& b, const int& cut) const
{
    const GVPPoint v(b.x - a.x, b.y - a.y);
    const double len = v.ManhattanLength();
    if (cut == 0 || len == 0.0)
        return;
    pt.x += RoundValue(v.x / len * cut);
    pt.y += RoundValue(v.y / len * cut);
}

void CGVDrawShape::GetEndArrowCutLength(GVPPoint& pt, const GVPPoint& a, const GVPPoint& b, const int& cut) const
{
    const GVPPoint v(a.x - b.x, a.y - b.y);
    const double len = v.ManhattanLength();
    if (cut == 0 || len == 0.0)
        return;
    pt.x -= RoundValue(v.x / len * cut);
    pt.y -= RoundValue(v.y / len * cut);
}
