/*
 * Builds and applies the transforms that take drawing geometry to other coordinate systems and to
 * whole page units. Each setter replaces the whole matrix, so transforms are combined with
 * Multiply, not by calling setters in turn. Points go through the vector transform and then gain
 * the translation of row 3, while directions skip that step. CircleRadii, MeanScale and IsMirrored
 * read the finished matrix to tell what it does to circles, lengths and orientation.
 */
#include "gvpdxfmatrix.h"

#include "kernel/geometry/gvprect.h"

#include <cmath>

namespace {

CGVPDXFPoint Cross(const CGVPDXFPoint& a, const CGVPDXFPoint& b)
{
    CGVPDXFPoint c;
    c.x = a.y * b.z - a.z * b.y;
    c.y = a.z * b.x - a.x * b.z;
    c.z = a.x * b.y - a.y * b.x;
    return c;
}

double Dot(const CGVPDXFPoint& a, const CGVPDXFPoint& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

CGVPDXFPoint Vec(double x, double y, double z)
{
    CGVPDXFPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

// Length of a unit vector's image, which is the scale along that axis; column 3 is left out.
double RowLength(const double row[4])
{
    return std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
}

// int(v + 0.5) truncated toward zero, as the page coordinates are made;
// values no integer holds stop at the ends of the range.
int ToDevice(double v)
{
    // For example 2.5 gives 3, -0.7 gives 0 and -2.7 gives -2.
    const double r = v + 0.5;
    // Only NaN differs from itself. It has to be caught here, as converting NaN or an out-of-range
    // double to int is undefined.
    if (!(r == r))
        return 0;
    if (r >= 2147483647.0)
        return 2147483647;
    if (r <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(r);
}

} // namespace

void CGVPDXFMatrix::SetIdentity()
{
    for (auto& row : m)
        for (double& v : row)
            v = 0.0;
    m[0][0] = m[1][1] = m[2][2] = 1.0;
}

void CGVPDXFMatrix::SetScaleTranslate(double sx, double sy, double sz, const CGVPDXFPoint& t)
{
    for (auto& row : m)
        for (double& v : row)
            v = 0.0;
    m[0][0] = sx;
    m[1][1] = sy;
    m[2][2] = sz;
    m[3][0] = t.x;
    m[3][1] = t.y;
    m[3][2] = t.z;
    m[3][3] = t.w;
}

void CGVPDXFMatrix::SetScaleRotateTranslate(double sx, double sy, double sz, double degrees,
                                            const CGVPDXFPoint& t)
{
    // Fills the z scale and the translation and zeroes the rest; the x and y block is then
    // overwritten. With sx = 2 and 90 degrees, (1, 0) lands at about (0, 2) before the move.
    SetScaleTranslate(sx, sy, sz, t);
    const double a = degrees * GV_DXF_DEGREE;
    const double c = std::cos(a);
    const double s = std::sin(a);
    m[0][0] = sx * c;
    m[0][1] = sx * s;
    m[1][0] = -sy * s;
    m[1][1] = sy * c;
}

void CGVPDXFMatrix::SetArbitraryAxis(const CGVPDXFPoint& n)
{
    const double limit = 1.0 / 64.0;
    // A normal close to the z axis is crossed with y instead, because its cross product with z
    // would be nearly zero and give no stable direction. The normal (0, 0, 1) yields the identity;
    // (0, 0, -1) yields rows (-1, 0, 0), (0, 1, 0) and (0, 0, -1), so x changes sign.
    const CGVPDXFPoint ax = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? Cross(Vec(0, 1, 0), n)
                                                                                 : Cross(Vec(0, 0, 1), n);
    const CGVPDXFPoint r0 = ax.Normalized();
    const CGVPDXFPoint r1 = Cross(n, r0).Normalized();
    const CGVPDXFPoint r2 = n.Normalized();
    const CGVPDXFPoint rows[3] = { r0, r1, r2 };
    for (auto& row : m)
        for (double& v : row)
            v = 0.0;
    for (int r = 0; r < 3; ++r) {
        m[r][0] = rows[r].x;
        m[r][1] = rows[r].y;
        m[r][2] = rows[r].z;
    }
}

void CGVPDXFMatrix::SetViewPlane(const CGVPDXFPoint& v, const CGVPDXFPoint& t)
{
    const CGVPDXFPoint d = v.Normalized();
    CGVPDXFPoint X = Vec(1.0, 0.0, 0.0);
    // Makes X horizontal and perpendicular to d; when d.x is 0 the world x axis already is. For d
    // = (0.6, 0.8, 0) the sign test gives X = (-0.8, 0.6, 0), whose product with d is 0.
    if (d.x != 0.0) {
        const double len = std::sqrt(d.x * d.x + d.y * d.y);
        const double l = std::fabs(d.x) / len;
        double h = std::fabs(d.y) / len;
        if (l * d.x * d.y > 0.0)
            h = -h;
        X = Vec(h, l, 0.0);
    }
    // The cross product of d and X, shortened because X.z is 0.
    CGVPDXFPoint Y = Vec(-d.z * X.y, d.z * X.x, d.x * X.y - d.y * X.x);
    // Turns the view by half a turn so that its Y does not point down. Negating both axes keeps
    // the handedness; negating one would mirror the view.
    if (Y.z < 0.0) {
        X = Vec(-X.x, -X.y, -X.z);
        Y = Vec(-Y.x, -Y.y, -Y.z);
    }
    for (auto& row : m)
        for (double& val : row)
            val = 0.0;
    const CGVPDXFPoint axes[3] = { X, Y, d };
    const CGVPDXFPoint negT = Vec(-t.x, -t.y, -t.z);
    // The axes go into columns, not rows as in SetArbitraryAxis, so the matrix leads into the
    // view's system. Row 3 makes t itself land on the origin.
    for (int c = 0; c < 3; ++c) {
        m[0][c] = axes[c].x;
        m[1][c] = axes[c].y;
        m[2][c] = axes[c].z;
        m[3][c] = Dot(negT, axes[c]);
    }
}

CGVPDXFPoint CGVPDXFMatrix::TransformPoint(const CGVPDXFPoint& p) const
{
    CGVPDXFPoint r = TransformVector(p);
    r.x += m[3][0];
    r.y += m[3][1];
    r.z += m[3][2];
    return r;
}

void CGVPDXFMatrix::TransformToDevice(const CGVPDXFPoint& p, GVPPoint& out) const
{
    const CGVPDXFPoint r = TransformPoint(p);
    out.x = ToDevice(r.x);
    out.y = ToDevice(r.y);
}

CGVPDXFPoint CGVPDXFMatrix::TransformVector(const CGVPDXFPoint& v) const
{
    return Vec(v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0], v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
               v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]);
}

CGVPDXFMatrix CGVPDXFMatrix::Multiply(const CGVPDXFMatrix& a, const CGVPDXFMatrix& b)
{
    CGVPDXFMatrix r;
    for (int row = 0; row < 4; ++row) {
        const CGVPDXFPoint in = Vec(a.m[row][0], a.m[row][1], a.m[row][2]);
        // Rows 0 to 2 are directions and must not pick up b's translation; row 3 is a position and
        // must. If a moves by (1, 0, 0) and b doubles, row 3 becomes (2, 0, 0); in the other order
        // it stays (1, 0, 0).
        const CGVPDXFPoint out = row < 3 ? b.TransformVector(in) : b.TransformPoint(in);
        r.m[row][0] = out.x;
        r.m[row][1] = out.y;
        r.m[row][2] = out.z;
        r.m[row][3] = 0.0;
    }
    return r;
}

bool CGVPDXFMatrix::CircleRadii(double r, double& rx, double& ry) const
{
    const double len0 = RowLength(m[0]);
    const double len1 = RowLength(m[1]);
    // The tolerance follows the matrix's own scale, at 0.1 percent of the summed row lengths. When
    // both rows are zero it is 0, and the <= still accepts them, with radii of 0.
    const double e = 0.001 * (len0 + len1);
    auto small = [e](double v) { return std::fabs(v) <= e; };
    if (small(m[0][1]) && small(m[0][2]) && small(m[1][0]) && small(m[1][2])) {
        rx = std::fabs(r * m[0][0]);
        ry = std::fabs(r * m[1][1]);
        return true;
    }
    // A quarter turn swaps the axes: scales 2 and 3 turned by 90 degrees give rx = 3r and ry = 2r.
    if (small(m[0][0]) && small(m[0][2]) && small(m[1][1]) && small(m[1][2])) {
        rx = std::fabs(r * m[1][0]);
        ry = std::fabs(r * m[0][1]);
        return true;
    }
    // With equal scales the angle does not matter, as a circle stays a circle; the mean evens out
    // the tolerated difference.
    if (small(len0 - len1) && small(m[0][2]) && small(m[1][2])) {
        rx = ry = std::fabs(r * (len0 + len1) / 2.0);
        return true;
    }
    return false;
}

int CGVPDXFMatrix::MeanScale(double d) const
{
    const double s0 = std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1]);
    const double s1 = std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]);
    // Depth is ignored and the sign of d dropped: d = -3 with scales 2 and 4 gives 9. Results
    // below 0.5 become 0.
    return ToDevice(std::fabs(d) * (s0 + s1) / 2.0);
}

bool CGVPDXFMatrix::IsMirrored() const
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
                       - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
                       + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // A negative determinant means the handedness flips: scales (-1, 1, 1) mirror, while (-1, -1,
    // 1) are only a half turn.
    return det < 0.0;
}
