/*
 * Does integer point and rectangle arithmetic by way of doubles: points turn in polar form, and
 * results are rounded back to whole coordinates, so repeated rotations accumulate rounding error.
 * Rotation rests on the angle measurement, which runs from 0 up to a full turn. The polygon test
 * and the wait cursor hand over to the hit calculator and to Qt.
 */
#include "kernel/geometry/gvpvectorops.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplpolygon.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Half away from zero; the cast truncates toward zero.
int RoundAway(double v)
{
    // 2.5 gives 3 and -2.5 gives -3, so opposite vectors round to opposite points.
    return v > 0 ? int(v + 0.5) : -int(0.5 - v);
}

} // namespace

double GVPPoint::GetDotProduct(const GVPPoint& other) const
{
    return double(x) * double(other.x) + double(y) * double(other.y);
}

double GVPPoint::GetAngle() const
{
    const double length = std::sqrt(double(x) * x + double(y) * y);
    // A zero vector has no direction; it reports 0 and avoids the division below.
    if (length <= 0.000001)
        return 0;
    const double c = x / length;
    double a;
    // Rounding may push the quotient past 1 or -1, where acos would return NaN.
    if (c >= 1)
        a = 0;
    else if (c < -1)
        a = M_PI;
    else
        a = std::acos(c);
    // acos covers only half a turn; (0, -1) gives a quarter turn, mirrored here to three quarters.
    return y < 0 ? kTwoPi - a : a;
}

double GVPPoint::GetAngleTo(const GVPPoint& target) const
{
    return GVPPoint(target.x - x, target.y - y).GetAngle();
}

GVPPoint GVPPoint::Rotate(double angle)
{
    const double length = std::sqrt(double(x) * x + double(y) * y);
    // Length and angle must both be taken before x is overwritten.
    const double base = GetAngle();
    x = RoundAway(std::cos(base + angle) * length);
    y = RoundAway(length * std::sin(base + angle));
    return *this;
}

GVPPoint GVPPoint::RotateAround(const GVPPoint& centre, double angle)
{
    GVPPoint v(x - centre.x, y - centre.y);
    v.Rotate(angle);
    x = v.x + centre.x;
    y = v.y + centre.y;
    return *this;
}

void GVPPoint::SetPolar(double length, double angle)
{
    x = RoundAway(std::cos(angle) * length);
    y = RoundAway(length * std::sin(angle));
}

void GVPRect::MoveTo(const GVPPoint& topLeft)
{
    // The far edges move first, while left and top still hold the old corner; this keeps width and
    // height.
    right += topLeft.x - left;
    bottom += topLeft.y - top;
    left = topLeft.x;
    top = topLeft.y;
}

bool GVPIsRectTouchesPoly(const YPLPolygon& poly, const GVPRect& rect)
{
    CGVPolyHitCalc calc;
    calc.x1 = rect.left;
    calc.x2 = rect.right;
    calc.y1 = rect.top;
    calc.y2 = rect.bottom;
    GVPCheckPolyHit(poly, calc);
    return calc.IsHit();
}

void BeginWaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void EndWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
