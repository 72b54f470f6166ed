/*
 * Implements a 2D vector that stores x and y and derives length and angle from them when asked.
 * The polar setters and rotate write both coordinates anew through cosine and sine; setMagnitude2d
 * and rotate thereby inherit getAngle's rule that a near-zero vector has angle 0. The list
 * searches measure straight-line distance and share one starting bound. Clamping helpers and the
 * streaming of integer pairs stand beside the vector.
 */
#include "kernel/geometry/gvpfloat.h"

#include "kernel/geometry/gvprect.h"

#include <QtCore/QDataStream>
#include <QtCore/QList>

#include <algorithm>
#include <cmath>

namespace {
const double kPi = 3.14159265358979323846;
// Starting bound of the closest-point searches, and the distance reported for an empty list.
const double kFarAway = 1e300;
}

void GVPFloat::setPolar(double r, double angle)
{
    x = r * std::cos(angle);
    y = r * std::sin(angle);
}

double GVPFloat::getMagnitude() const
{
    return std::sqrt(x * x + y * y);
}

void GVPFloat::setAngle(double angle)
{
    setPolar(getMagnitude(), angle);
}

void GVPFloat::setMagnitude2d(double m)
{
    // A zero vector has angle 0 here, so it ends up on the x axis: (0, 0) with m = 5 becomes (5,
    // 0).
    setPolar(m, getAngle());
}

GVPFloat GVPFloat::getLerp(const GVPFloat& o, double t) const
{
    // t is not limited to 0..1; values outside extend the line past the end points.
    return GVPFloat(x + (o.x - x) * t, y + (o.y - y) * t);
}

bool GVPFloat::equalsFuzzy(const GVPFloat& o, double tol) const
{
    // Strict comparison per axis: with tol 0 even equal points fail.
    return std::abs(x - o.x) < tol && std::abs(y - o.y) < tol;
}

double GVPFloat::getDistanceTo(const GVPFloat& o) const
{
    return GVPFloat(x - o.x, y - o.y).getMagnitude();
}

GVPFloat GVPFloat::scale(const GVPFloat& f, const GVPFloat& c)
{
    if (c.x == 0.0 && c.y == 0.0) {
        x *= f.x;
        y *= f.y;
    } else {
        x = c.x + (x - c.x) * f.x;
        y = c.y + (y - c.y) * f.y;
    }
    return *this;
}

GVPFloat GVPFloat::scale(double s, const GVPFloat& c)
{
    return scale(GVPFloat(s, s), c);
}

GVPFloat GVPFloat::getNormalized() const
{
    // Needs a non-zero length; 0 / 0 leaves NaN in both coordinates.
    const double m = getMagnitude();
    return GVPFloat(x / m, y / m);
}

GVPFloat GVPFloat::normalize()
{
    *this = getNormalized();
    return *this;
}

double GVPFloat::getDotProduct(const GVPFloat& a, const GVPFloat& b)
{
    return a.x * b.x + a.y * b.y;
}

double GVPFloat::getAngle() const
{
    const double m = getMagnitude();
    // Written as a negation so a NaN length also returns 0.
    if (!(m > 1e-6))
        return 0.0;
    const double c = x / m;
    double a;
    // Rounding can push x / m just past 1 or -1, where acos gives NaN.
    if (c >= 1.0)
        a = 0.0;
    else if (c < -1.0)
        a = kPi;
    else
        a = std::acos(c);
    // acos covers only 0 to pi; a vector below the x axis takes the rest of the circle. (0, -1)
    // gives acos(0) = pi / 2, then 3 pi / 2.
    if (y < 0.0)
        a = 2.0 * kPi - a;
    return a;
}

double GVPFloat::getAngleTo(const GVPFloat& o) const
{
    return GVPFloat(o.x - x, o.y - y).getAngle();
}

GVPFloat GVPFloat::rotate(double a)
{
    // Length and angle are both taken before x changes.
    const double m = getMagnitude();
    const double g = getAngle() + a;
    x = m * std::cos(g);
    y = m * std::sin(g);
    return *this;
}

GVPFloat GVPFloat::rotate(double a, const GVPFloat& c)
{
    // (3, 1) turned by pi / 2 about (1, 1): the offset (2, 0) becomes (0, 2), the result (1, 3).
    GVPFloat v(x - c.x, y - c.y);
    v.rotate(a);
    x = c.x + v.x;
    y = c.y + v.y;
    return *this;
}

double GVPFloat::getAngleToPlaneXY() const
{
    return getMagnitude() < 1e-4 ? kPi / 2.0 : 0.0;
}

GVPFloat GVPFloat::getMinimum(const GVPFloat& a, const GVPFloat& b)
{
    return GVPFloat(std::min(a.x, b.x), std::min(a.y, b.y));
}

GVPFloat GVPFloat::getMaximum(const GVPFloat& a, const GVPFloat& b)
{
    return GVPFloat(std::max(a.x, b.x), std::max(a.y, b.y));
}

GVPFloat GVPFloat::getAverage(const GVPFloat& a, const GVPFloat& b)
{
    return GVPFloat((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

GVPFloat GVPFloat::getFloor() const
{
    return GVPFloat(std::floor(x), std::floor(y));
}

GVPFloat GVPFloat::getCeil() const
{
    return GVPFloat(std::ceil(x), std::ceil(y));
}

GVPFloat& GVPFloat::operator+=(const GVPFloat& o)
{
    x += o.x;
    y += o.y;
    return *this;
}

GVPFloat& GVPFloat::operator-=(const GVPFloat& o)
{
    x -= o.x;
    y -= o.y;
    return *this;
}

GVPFloat& GVPFloat::operator+=(const tagGVFLOAT& o)
{
    return *this += GVPFloat(o.x, o.y);
}

GVPFloat& GVPFloat::operator-=(const tagGVFLOAT& o)
{
    return *this -= GVPFloat(o.x, o.y);
}

GVPFloat GVPFloat::move(const GVPFloat& d)
{
    *this += d;
    return *this;
}

GVPFloat& GVPFloat::operator/=(double s)
{
    x /= s;
    y /= s;
    return *this;
}

GVPFloat& GVPFloat::operator+=(const tagPOINT& p)
{
    x += p.x;
    y += p.y;
    return *this;
}

GVPFloat& GVPFloat::operator-=(const tagPOINT& p)
{
    x -= p.x;
    y -= p.y;
    return *this;
}

bool GVPFloat::operator==(const tagPOINT& p) const
{
    return x == double(p.x) && y == double(p.y);
}

GVPFloat& GVPFloat::operator=(const tagGVFLOAT& o)
{
    x = o.x;
    y = o.y;
    return *this;
}

GVPFloat& GVPFloat::operator=(const tagPOINT& p)
{
    // A float holds whole numbers exactly up to 2^24, so 16777217 arrives as 16777216.
    x = double(float(p.x));
    y = double(float(p.y));
    return *this;
}

GVPFloat GVPFloat::operator+(const tagPOINT& p) const
{
    // 1.5 + (-3) = -1.5 gives -1, where rounding down would give -2.
    return GVPFloat(std::trunc(x + p.x), std::trunc(y + p.y));
}

double GVPFloat::getClosestDistance(const QList<GVPFloat>& list, int n) const
{
    const int count = std::min(list.size(), n);
    double best = kFarAway;
    for (int i = 0; i < count; ++i)
        best = std::min(best, getDistanceTo(list.at(i)));
    return best;
}

int GVPFloat::getClosestIndex(const QList<GVPFloat>& list) const
{
    double best = kFarAway;
    int index = -1;
    for (int i = 0; i < list.size(); ++i) {
        const double d = getDistanceTo(list.at(i));
        // Strict, so the first of equally near points wins.
        if (d < best) {
            best = d;
            index = i;
        }
    }
    return index;
}

GVPFloat GVPFloat::getClosest(const QList<GVPFloat>& list) const
{
    const int i = getClosestIndex(list);
    // An empty list yields (-1, -1), which could also be a real point; getClosestIndex tells the
    // two apart with its -1.
    return i < 0 ? GVPFloat(-1.0, -1.0) : list.at(i);
}

double XDistance(GVPFloat a, GVPFloat b)
{
    return a.getDistanceTo(b);
}

double gvp_clamp(double v, double low, double high)
{
    // NaN fails both tests and comes back unchanged.
    if (v < low)
        return low;
    if (high < v)
        return high;
    return v;
}

int gvp_clamp(int v, int low, int high)
{
    if (v < low)
        return low;
    if (high < v)
        return high;
    return v;
}

QDataStream& operator<<(QDataStream& s, const YPLPair& p)
{
    return s << static_cast<qint32>(p.first) << static_cast<qint32>(p.second);
}

QDataStream& operator>>(QDataStream& s, YPLPair& p)
{
    qint32 a = 0;
    qint32 b = 0;
    s >> a >> b;
    p.first = a;
    p.second = b;
    return s;
}
