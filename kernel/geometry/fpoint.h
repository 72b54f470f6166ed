#ifndef FPOINT_H
#define FPOINT_H

class QTransform;

// Point of two doubles used by the vector import and its geometry. Equality
// is tolerant: coordinates within 1e-10 of each other match.
class FPoint
{
public:
    FPoint() = default;
    FPoint(double x, double y) : xp(x), yp(y) {}
    // (x, y) mapped at once through transform().
    FPoint(double x, double y, double dx, double dy, double angle, double sx, double sy, bool invert = false);

    double x() const { return xp; }
    double y() const { return yp; }
    void setX(double x) { xp = x; }
    void setY(double y) { yp = y; }
    void setXY(double x, double y) { xp = x, yp = y; }

    // Both tests are strict, so a difference of exactly 1e-10, or a NaN,
    // makes neither hold.
    bool operator==(const FPoint& o) const;
    bool operator!=(const FPoint& o) const;
    FPoint& operator+=(const FPoint& o) { xp += o.xp, yp += o.yp; return *this; }
    FPoint& operator-=(const FPoint& o) { xp -= o.xp, yp -= o.yp; return *this; }

    bool isNull() const { return xp == 0 && yp == 0; }

    // Rotates by angle degrees, then scales, then translates (or the inverse
    // of all three); only the affine part of the transform is used.
    void transform(double dx, double dy, double angle, double sx, double sy, bool invert);
    FPoint transformPoint(double dx, double dy, double angle, double sx, double sy, bool invert) const;
    // Full mapping through m, perspective included.
    FPoint transformPoint(const QTransform& m, bool invert) const;

private:
    double xp = 0;
    double yp = 0;
};

inline FPoint operator+(FPoint a, const FPoint& b)
{
    return a += b;
}

inline FPoint operator-(FPoint a, const FPoint& b)
{
    return a -= b;
}

inline FPoint operator*(double f, const FPoint& p)
{
    return FPoint(f * p.x(), f * p.y());
}

#endif // FPOINT_H
