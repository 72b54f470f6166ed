#include "kernel/geometry/fpoint.h"

#include <QtCore/QPointF>
#include <QtGui/QTransform>

#include <cmath>

FPoint::FPoint(double x, double y, double dx, double dy, double angle, double sx, double sy, bool invert)
    : xp(x)
    , yp(y)
{
    transform(dx, dy, angle, sx, sy, invert);
}

bool FPoint::operator==(const FPoint& o) const
{
    return std::fabs(xp - o.xp) < 1e-10 && std::fabs(yp - o.yp) < 1e-10;
}

bool FPoint::operator!=(const FPoint& o) const
{
    return std::fabs(xp - o.xp) > 1e-10 || std::fabs(yp - o.yp) > 1e-10;
}

namespace {

QTransform placement(double dx, double dy, double angle, double sx, double sy, bool invert)
{
    QTransform m;
    m.translate(dx, dy);
    m.scale(sx, sy);
    m.rotate(angle);
    return invert ? m.inverted() : m;
}

} // namespace

void FPoint::transform(double dx, double dy, double angle, double sx, double sy, bool invert)
{
    const QTransform m = placement(dx, dy, angle, sx, sy, invert);
    const double x = m.m11() * xp + m.m21() * yp + m.dx();
    const double y = m.m12() * xp + m.m22() * yp + m.dy();
    xp = x;
    yp = y;
}

FPoint FPoint::transformPoint(double dx, double dy, double angle, double sx, double sy, bool invert) const
{
    FPoint p(*this);
    p.transform(dx, dy, angle, sx, sy, invert);
    return p;
}

FPoint FPoint::transformPoint(const QTransform& m, bool invert) const
{
    const QPointF p = (invert ? m.inverted() : m).map(QPointF(xp, yp));
    return FPoint(p.x(), p.y());
}
