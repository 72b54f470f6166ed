/*
 * Implements double-precision 3D vector arithmetic. The compound operators do the work in place,
 * and each binary form copies the left operand and applies its compound partner, so a change to
 * one carries over to the other. Division by zero is caught before it happens, by component or by
 * scalar.
 */
#include "kernel/geometry/vector3d.h"

#include "kernel/geometry/gvprect.h"

#include <algorithm>
#include <cmath>

namespace {

const double kHuge = 1.7e308;

// Square root that is exact for 0 and 1.
double rootOf(double s)
{
    return (s == 0.0 || s == 1.0) ? s : std::sqrt(s);
}

// The sign of the dividend is not looked at: -3 / 0 and 0 / 0 both give kHuge.
double quotient(double a, double b)
{
    return b != 0.0 ? a / b : kHuge;
}

// Equal ends return exactly that value. t is not limited to 0..1; from 2 to 4, t = 1.5 gives 5.
double between(double a, double b, double t)
{
    return a == b ? a : a + (b - a) * t;
}

} // namespace

Vector3D::Vector3D(const GVPPoint& p, double az) : x(p.x), y(p.y), z(az) {}

double Vector3D::GetLength() const { return rootOf(x * x + y * y + z * z); }
double Vector3D::GetXYLength() const { return rootOf(x * x + y * y); }
double Vector3D::GetXZLength() const { return rootOf(x * x + z * z); }
double Vector3D::GetYZLength() const { return rootOf(y * y + z * z); }

// (3, 4, 0) has the squared length 25 and becomes (0.6, 0.8, 0). A zero vector stays zero, as it
// has no direction to keep.
void Vector3D::Normalize()
{
    const double s = x * x + y * y + z * z;
    if (s == 0.0 || s == 1.0)
        return;
    const double l = std::sqrt(s);
    if (l != 0.0) {
        x /= l;
        y /= l;
        z /= l;
    }
}

// Works per component, so (1, 5, 2) with (3, 4, 2) becomes (1, 4, 2), which is neither input.
// Together with Max it can grow a bounding box point by point.
void Vector3D::Min(const Vector3D& o)
{
    x = std::min(x, o.x);
    y = std::min(y, o.y);
    z = std::min(z, o.z);
}

void Vector3D::Max(const Vector3D& o)
{
    x = std::max(x, o.x);
    y = std::max(y, o.y);
    z = std::max(z, o.z);
}

void Vector3D::Abs()
{
    if (x < 0.0)
        x = -x;
    if (y < 0.0)
        y = -y;
    if (z < 0.0)
        z = -z;
}

void Vector3D::CalcInBetween(const Vector3D& a, const Vector3D& b, double t)
{
    x = between(a.x, b.x, t);
    y = between(a.y, b.y, t);
    z = between(a.z, b.z, t);
}

Vector3D& Vector3D::operator+=(const Vector3D& o)
{
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
}

Vector3D Vector3D::operator+(const Vector3D& o) const
{
    Vector3D r(*this);
    return r += o;
}

Vector3D& Vector3D::operator-=(const Vector3D& o)
{
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
}

Vector3D Vector3D::operator-(const Vector3D& o) const
{
    Vector3D r(*this);
    return r -= o;
}

// All three components are computed from the old values before the assignment, so the vector may
// also be its own operand; the result is then zero for finite components.
Vector3D& Vector3D::operator|=(const Vector3D& o)
{
    *this = Vector3D(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
    return *this;
}

Vector3D Vector3D::operator|(const Vector3D& o) const
{
    Vector3D r(*this);
    return r |= o;
}

double Vector3D::Scalar(const Vector3D& o) const
{
    return x * o.x + y * o.y + z * o.z;
}

// Multiplies component by component; Scalar gives the dot product.
Vector3D& Vector3D::operator*=(const Vector3D& o)
{
    x *= o.x;
    y *= o.y;
    z *= o.z;
    return *this;
}

Vector3D Vector3D::operator*(const Vector3D& o) const
{
    Vector3D r(*this);
    return r *= o;
}

Vector3D& Vector3D::operator/=(const Vector3D& o)
{
    x = quotient(x, o.x);
    y = quotient(y, o.y);
    z = quotient(z, o.z);
    return *this;
}

Vector3D Vector3D::operator/(const Vector3D& o) const
{
    Vector3D r(*this);
    return r /= o;
}

Vector3D& Vector3D::operator*=(double f)
{
    x *= f;
    y *= f;
    z *= f;
    return *this;
}

Vector3D Vector3D::operator*(double f) const
{
    Vector3D r(*this);
    return r *= f;
}

// The divisor is passed by value, so a component of this same vector can serve as f.
Vector3D& Vector3D::operator/=(double f)
{
    if (f != 0.0) {
        x /= f;
        y /= f;
        z /= f;
    }
    return *this;
}

Vector3D Vector3D::operator/(double f) const
{
    Vector3D r(*this);
    return r /= f;
}

// Exact comparison without tolerance: results that differ by rounding are unequal, and a NaN
// component makes a vector differ even from itself.
bool Vector3D::operator==(const Vector3D& o) const
{
    return x == o.x && y == o.y && z == o.z;
}
