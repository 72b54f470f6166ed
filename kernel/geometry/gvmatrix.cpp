/*
 * Implements homogeneous points and affine 2D transforms on row vectors, so the offset sits in the
 * third row and the third column takes no part in mapping. A transform usually starts as gv_M, is
 * built up by moves, resizes, rotations and shears whose order matters, and then maps points
 * forward with ChangeValue or back with ChangeValueBack. Scale, angle and offset are read back out
 * of the entries. Methods that write entries also set the changed flag, which a direct write to
 * the public array does not.
 */
#include "kernel/geometry/gvmatrix.h"

#include <algorithm>
#include <cmath>

// m22 is 0, not the 1 of a textbook identity. HasNoChange compares all nine entries with this
// table, so a matrix built with m22 = 1 counts as changed.
const double gv_M[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 0.0}};

namespace {

const double kPi = 3.14159265358979323846;

// Interpolates one component, keeping a exactly where both agree.
double between(double a, double b, double t)
{
    return a != b ? a + (b - a) * t : a;
}

double gvConvertX(const double (&m)[3][3], double x, double y)
{
    return m[0][0] * x + m[1][0] * y + m[2][0];
}

double gvConvertY(const double (&m)[3][3], double x, double y)
{
    return m[0][1] * x + m[1][1] * y + m[2][1];
}

double gvGetXResize(const double (&m)[3][3])
{
    // Row 0 is where a unit step along x lands, so its length is the x scale: entries 3 and 4 give
    // 5. The root drops the sign, which is taken from the diagonal entry.
    const double r = std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1]);
    return m[0][0] < 0.0 ? -r : r;
}

double gvGetYResize(const double (&m)[3][3])
{
    const double r = std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]);
    return m[1][1] < 0.0 ? -r : r;
}

void gvOutx(const double (&m)[3][3], GVPPoint& p)
{
    // Solves the two mapping equations by determinant. With scales 2 and 4 and offset (10, 20),
    // the point (16, 28) gives d = 8, u = 0.75, v = 1 and so (3, 2). Both u and v are taken before
    // p is overwritten.
    const double d = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    const double u = (p.x - m[2][0]) / d;
    const double v = (p.y - m[2][1]) / d;
    p.x = RoundValue(m[1][1] * u - m[1][0] * v);
    p.y = RoundValue(m[0][0] * v - m[0][1] * u);
}

} // namespace

// ---- M3D ----------------------------------------------------------------

void M3D::ImplHomogenize()
{
    // With w zero there is no finite point to scale to, so the values stay as they are.
    if (w != 0.0) {
        x /= w;
        y /= w;
        w = 1.0;
    }
}

void M3D::CalcInBetween(const M3D& a, const M3D& b, double t)
{
    x = between(a.x, b.x, t);
    y = between(a.y, b.y, t);
    w = between(a.w, b.w, t);
}

void M3D::CalcMiddle(const M3D& a, const M3D& b)
{
    auto middle = [](double p, double q) { return p != q ? (p + q) / 2.0 : p; };
    x = middle(a.x, b.x);
    y = middle(a.y, b.y);
    w = middle(a.w, b.w);
}

void M3D::CalcMiddle(const M3D& a, const M3D& b, const M3D& c)
{
    auto middle = [](double p, double q, double r) {
        return (p == q && q == r) ? p : (p + q + r) / 3.0;
    };
    x = middle(a.x, b.x, c.x);
    y = middle(a.y, b.y, c.y);
    w = middle(a.w, b.w, c.w);
}

void M3D::Min(const M3D& o)
{
    // Coordinates compare only at equal w, so the argument is scaled in a copy and this point in
    // place, which can change its w.
    M3D other(o);
    if (other.w != 1.0)
        other.ImplHomogenize();
    if (w != 1.0)
        ImplHomogenize();
    x = std::min(x, other.x);
    y = std::min(y, other.y);
}

void M3D::Max(const M3D& o)
{
    M3D other(o);
    if (other.w != 1.0)
        other.ImplHomogenize();
    if (w != 1.0)
        ImplHomogenize();
    x = std::max(x, other.x);
    y = std::max(y, other.y);
}

void M3D::Abs()
{
    x = std::abs(x);
    y = std::abs(y);
}

M3D& M3D::operator+=(const M3D& o)
{
    // Different w need a common denominator: (2, 0, 2) plus (3, 0, 4) gives x = 2 x 4 + 3 x 2 = 14
    // and w = 8, which is 1 + 0.75. The other branches leave out multiplications by 1.
    if (w != 1.0 && o.w != 1.0) {
        x = x * o.w + o.x * w;
        y = y * o.w + o.y * w;
        w = w * o.w;
    } else if (o.w != 1.0) {
        x = x * o.w + o.x;
        y = y * o.w + o.y;
        w = o.w;
    } else if (w != 1.0) {
        x += o.x * w;
        y += o.y * w;
    } else {
        x += o.x;
        y += o.y;
    }
    return *this;
}

M3D& M3D::operator-=(const M3D& o)
{
    if (w != 1.0 && o.w != 1.0) {
        x = x * o.w - o.x * w;
        y = y * o.w - o.y * w;
        w = w * o.w;
    } else if (o.w != 1.0) {
        x = x * o.w - o.x;
        y = y * o.w - o.y;
        w = o.w;
    } else if (w != 1.0) {
        x -= o.x * w;
        y -= o.y * w;
    } else {
        x -= o.x;
        y -= o.y;
    }
    return *this;
}

M3D M3D::operator+(const M3D& o) const
{
    M3D r(*this);
    return r += o;
}

M3D M3D::operator-(const M3D& o) const
{
    M3D r(*this);
    return r -= o;
}

M3D& M3D::operator*=(const M3D& o)
{
    x *= o.x;
    y *= o.y;
    w *= o.w;
    return *this;
}

M3D& M3D::operator/=(const M3D& o)
{
    // One zero component blocks the whole division, so the point is not left half divided.
    if (o.x != 0.0 && o.y != 0.0 && o.w != 0.0) {
        x /= o.x;
        y /= o.y;
        w /= o.w;
    }
    return *this;
}

M3D M3D::operator*(const M3D& o) const
{
    M3D r(*this);
    return r *= o;
}

M3D M3D::operator/(const M3D& o) const
{
    M3D r(*this);
    return r /= o;
}

M3D& M3D::operator*=(double s)
{
    // The position is x / w, so a smaller w enlarges it: (4, 6, 1) times 2 gets w = 0.5 and stands
    // for (8, 12).
    w /= s;
    return *this;
}

M3D& M3D::operator/=(double s)
{
    if (s != 0.0)
        w *= s;
    return *this;
}

M3D M3D::operator*(double s) const
{
    M3D r(*this);
    return r *= s;
}

M3D M3D::operator/(double s) const
{
    M3D r(*this);
    return r /= s;
}

bool M3D::operator==(const M3D& o) const
{
    // Cross-multiplying compares positions without dividing: (2, 4, 2) equals (1, 2, 1). The test
    // is exact, with no tolerance.
    const double lx = o.w == 1.0 ? x : x * o.w;
    const double ly = o.w == 1.0 ? y : y * o.w;
    const double rx = w == 1.0 ? o.x : o.x * w;
    const double ry = w == 1.0 ? o.y : o.y * w;
    return lx == rx && ly == ry;
}

// ---- CGVMatrix ----------------------------------------------------------

CGVMatrix::CGVMatrix()
{
    InitMatrix();
}

CGVMatrix::CGVMatrix(double m00, double m01, double m02, double m10, double m11, double m12,
                     double m20, double m21, double m22)
{
    InitMatrix(m00, m01, m02, m10, m11, m12, m20, m21, m22);
}

CGVMatrix::CGVMatrix(const M3D& r0, const M3D& r1, const M3D& r2)
{
    InitMatrix(r0.x, r0.y, r0.w, r1.x, r1.y, r1.w, r2.x, r2.y, r2.w);
}

CGVMatrix::CGVMatrix(const CGVMatrix& o)
{
    std::copy(&o.m[0][0], &o.m[0][0] + 9, &m[0][0]);
    // The flag is set, not copied, so a copy counts as changed whatever its source says.
    changed = 1;
}

CGVMatrix& CGVMatrix::operator=(const CGVMatrix& o)
{
    std::copy(&o.m[0][0], &o.m[0][0] + 9, &m[0][0]);
    changed = 1;
    return *this;
}

void CGVMatrix::ZeroMatrix()
{
    std::fill(&m[0][0], &m[0][0] + 9, 0.0);
    changed = 1;
}

void CGVMatrix::InitMatrix(double m00, double m01, double m02, double m10, double m11, double m12,
                           double m20, double m21, double m22)
{
    m[0][0] = m00;
    m[0][1] = m01;
    m[0][2] = m02;
    m[1][0] = m10;
    m[1][1] = m11;
    m[1][2] = m12;
    m[2][0] = m20;
    m[2][1] = m21;
    m[2][2] = m22;
    changed = 1;
}

void CGVMatrix::InitMatrix()
{
    std::copy(&gv_M[0][0], &gv_M[0][0] + 9, &m[0][0]);
    changed = 1;
}

bool CGVMatrix::HasNoChange() const
{
    return std::equal(&m[0][0], &m[0][0] + 9, &gv_M[0][0]);
}

double CGVMatrix::Trace() const
{
    // Adds up all nine entries, not just the diagonal; gv_M gives 2.
    double sum = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            sum += m[i][j];
    return sum;
}

void CGVMatrix::Transpose()
{
    // Starting past the diagonal swaps each pair once; a full loop would swap it back. The offset
    // moves to the third column, where mapping ignores it.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            std::swap(m[i][j], m[j][i]);
    changed = 1;
}

CGVMatrix& CGVMatrix::operator+=(const CGVMatrix& o)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] += o.m[i][j];
    changed = 1;
    return *this;
}

CGVMatrix& CGVMatrix::operator-=(const CGVMatrix& o)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] -= o.m[i][j];
    changed = 1;
    return *this;
}

CGVMatrix CGVMatrix::operator+(const CGVMatrix& o) const
{
    CGVMatrix r(*this);
    return r += o;
}

CGVMatrix CGVMatrix::operator-(const CGVMatrix& o) const
{
    CGVMatrix r(*this);
    return r -= o;
}

CGVMatrix& CGVMatrix::operator*=(double f)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] *= f;
    changed = 1;
    return *this;
}

CGVMatrix& CGVMatrix::operator/=(double f)
{
    if (f != 0.0) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[i][j] /= f;
    }
    changed = 1;
    return *this;
}

CGVMatrix CGVMatrix::operator*(double f) const
{
    CGVMatrix r(*this);
    return r *= f;
}

CGVMatrix CGVMatrix::operator/(double f) const
{
    CGVMatrix r(*this);
    return r /= f;
}

CGVMatrix& CGVMatrix::operator*=(const CGVMatrix& b)
{
    const double (&a)[3][3] = m;
    // The results wait in locals because a refers to m and b may be this same matrix, so early
    // writes would spoil later terms. If this matrix doubles and b moves x by 5, p20 = 2 x 5 = 10:
    // the move happens first and is doubled.
    const double p00 = a[0][0] * b.m[0][0] + a[1][0] * b.m[0][1];
    const double p10 = a[0][0] * b.m[1][0] + a[1][0] * b.m[1][1];
    const double p20 = a[0][0] * b.m[2][0] + a[1][0] * b.m[2][1] + a[2][0];
    const double p01 = a[0][1] * b.m[0][0] + a[1][1] * b.m[0][1];
    const double p11 = a[0][1] * b.m[1][0] + a[1][1] * b.m[1][1];
    const double p21 = a[0][1] * b.m[2][0] + a[1][1] * b.m[2][1] + a[2][1];
    InitMatrix(p00, p01, 0.0, p10, p11, 0.0, p20, p21, 0.0);
    return *this;
}

CGVMatrix CGVMatrix::operator*(const CGVMatrix& o) const
{
    CGVMatrix r(*this);
    return r *= o;
}

bool CGVMatrix::operator==(const CGVMatrix& o) const
{
    return std::equal(&m[0][0], &m[0][0] + 9, &o.m[0][0]);
}

void CGVMatrix::Move(double dx, double dy)
{
    m[2][0] += dx;
    m[2][1] += dy;
    changed = 1;
}

void CGVMatrix::Move(const GVPPoint& d)
{
    Move(d.x, d.y);
}

void CGVMatrix::Resize(double sx, double sy)
{
    if (sx == 1.0 && sy == 1.0)
        return;
    // Whole columns are scaled, offset included: Move(10, 0) then Resize(2, 1) leaves an offset of
    // 20, the other order 10.
    m[0][0] *= sx;
    m[1][0] *= sx;
    m[2][0] *= sx;
    m[0][1] *= sy;
    m[1][1] *= sy;
    m[2][1] *= sy;
    changed = 1;
}

void CGVMatrix::Resize(const GVPSize& s)
{
    Resize(s.cx, s.cy);
}

void CGVMatrix::Rotate(double s, double c)
{
    // (X, Y) becomes (X c - Y s, X s + Y c).
    InitMatrix(m[0][0] * c - m[0][1] * s, m[0][0] * s + m[0][1] * c, 0.0,
               m[1][0] * c - m[1][1] * s, m[1][0] * s + m[1][1] * c, 0.0,
               m[2][0] * c - m[2][1] * s, m[2][0] * s + m[2][1] * c, 0.0);
}

void CGVMatrix::Rotate(double angle)
{
    double s;
    double c;
    // Quarter turns get exact values because the cosine of a rounded pi / 2 is not quite 0. Four
    // turns of 900 thus bring gv_M back exactly.
    if (angle == -900.0) {
        s = -1.0;
        c = 0.0;
    } else if (angle == 900.0) {
        s = 1.0;
        c = 0.0;
    } else {
        gvpRecalcSinCos(angle, s, c);
    }
    Rotate(s, c);
}

// Both sums read the old entries, so neither shear sees the other's result. The determinant is
// multiplied by 1 - a b, so a b = 1 leaves a mapping that cannot be inverted.
void CGVMatrix::Shear(double a, double b)
{
    // (X, Y) becomes (X + a Y, Y + b X).
    InitMatrix(m[0][0] + a * m[0][1], m[0][1] + b * m[0][0], 0.0,
               m[1][0] + a * m[1][1], m[1][1] + b * m[1][0], 0.0,
               m[2][0] + a * m[2][1], m[2][1] + b * m[2][0], 0.0);
}

// The angle is in radians, as std::tan takes it, unlike the tenths of a degree used by Rotate.
void CGVMatrix::SkewX(double angle)
{
    Shear(std::tan(angle), 0.0);
}

void CGVMatrix::SkewY(double angle)
{
    Shear(0.0, std::tan(angle));
}

void CGVMatrix::ShearX(double s)
{
    *this *= CGVMatrix(1.0, 0.0, 0.0, s, 1.0, 0.0, 0.0, 0.0, 0.0);
}

void CGVMatrix::ShearY(double s)
{
    *this *= CGVMatrix(1.0, s, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0);
}

void CGVMatrix::GetResizeValue(double& sx, double& sy) const
{
    sx = gvGetXResize(m);
    sy = gvGetYResize(m);
}

bool CGVMatrix::IsShapeResized() const
{
    double sx;
    double sy;
    GetResizeValue(sx, sy);
    return sx != 1.0 || sy != 1.0;
}

bool CGVMatrix::IsShapeStretched() const
{
    double sx;
    double sy;
    GetResizeValue(sx, sy);
    // Signs count too, so a mirror on one axis (1 and -1) is a stretch.
    return sx != sy;
}

double CGVMatrix::GetSimpleRotateValue() const
{
    double sx;
    double sy;
    GetResizeValue(sx, sy);
    CGVMatrix unit(*this);
    unit.Resize(1.0 / sx, 1.0 / sy);
    // With equal scales and no shear, m00 is now the cosine and m01 the sine. The arc cosine gives
    // no direction, so the sign comes from the sine: after Rotate(-300) they are 0.866 and -0.5,
    // and the result is about -300.
    double a = std::acos(unit.m[0][0]);
    if (std::asin(unit.m[0][1]) < 0.0)
        a = -a;
    return a * 10.0 * 180.0 / kPi;
}

int CGVMatrix::GetRotateValue() const
{
    return RoundValue(GetSimpleRotateValue());
}

bool CGVMatrix::IsShapeRotated() const
{
    return GetRotateValue() != 0;
}

void CGVMatrix::GetMoveValue(GVPPoint& p) const
{
    p.x = RoundValue(m[2][0]);
    p.y = RoundValue(m[2][1]);
}

bool CGVMatrix::IsTransValueExist() const
{
    return m[2][0] != 0.0 || m[2][1] != 0.0;
}

void CGVMatrix::ChangeValue(GVPPoint& p) const
{
    // Both inputs are saved because the second formula still needs x after p.x is overwritten.
    // Chained calls add up rounding; ChangeValue2 avoids that by keeping doubles.
    const double x = p.x;
    const double y = p.y;
    p.x = RoundValue(gvConvertX(m, x, y));
    p.y = RoundValue(gvConvertY(m, x, y));
}

void CGVMatrix::ChangeValue(GVPPoint* points, int count) const
{
    if (!points)
        return;
    for (int i = 0; i < count; ++i)
        ChangeValue(points[i]);
}

void CGVMatrix::ChangeValue(GVPSize& s) const
{
    GVPPoint p(s.cx, s.cy);
    ChangeValue(p);
    s.cx = p.x;
    s.cy = p.y;
}

void CGVMatrix::ChangeValue2(double& x, double& y) const
{
    const double ox = x;
    const double oy = y;
    x = gvConvertX(m, ox, oy);
    y = gvConvertY(m, ox, oy);
}

void CGVMatrix::SetValue(double& x, double& y) const
{
    ChangeValue2(x, y);
}

void CGVMatrix::ChangeValueBack(GVPPoint& p) const
{
    gvOutx(m, p);
}

void CGVMatrix::ChangeValueBack(GVPPoint* points, int count) const
{
    if (!points)
        return;
    for (int i = 0; i < count; ++i)
        gvOutx(m, points[i]);
}

void gvpRecalcSinCos(double angle, double& s, double& c)
{
    if (angle == 0.0) {
        s = 0.0;
        c = 1.0;
    } else if (angle == 1800.0) {
        s = 0.0;
        c = -1.0;
    } else {
        // The factor is pi / 1800, radians per tenth of a degree: 450 becomes about 0.7854.
        const double r = angle * 0.0017453292519943296;
        s = std::sin(r);
        c = std::cos(r);
    }
}
