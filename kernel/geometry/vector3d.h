/*
 * Declares a 3D vector of doubles with public components and value semantics. Compound operators
 * change the vector and return it for chaining; the binary ones leave both operands alone and
 * return a new vector.
 */
#ifndef VECTOR3D_H
#define VECTOR3D_H

class GVPPoint;

class Vector3D
{
public:
    Vector3D() : x(0.0), y(0.0), z(0.0) {}
    Vector3D(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
    // Takes x and y from the point and z from the second argument.
    Vector3D(const GVPPoint& p, double az);

    double GetLength() const;
    double GetXYLength() const;
    double GetXZLength() const;
    double GetYZLength() const;
    void Normalize();

    void Min(const Vector3D& o);
    void Max(const Vector3D& o);
    void Abs();
    void CalcInBetween(const Vector3D& a, const Vector3D& b, double t);

    Vector3D& operator+=(const Vector3D& o);
    Vector3D operator+(const Vector3D& o) const;
    Vector3D& operator-=(const Vector3D& o);
    Vector3D operator-(const Vector3D& o) const;
    Vector3D operator-() const { return Vector3D(-x, -y, -z); }
    // Cross product, this x other.
    Vector3D& operator|=(const Vector3D& o);
    // The | operator binds more loosely than +, - and ==, so a cross product inside a larger
    // expression needs parentheses.
    Vector3D operator|(const Vector3D& o) const;
    double Scalar(const Vector3D& o) const;
    Vector3D& operator*=(const Vector3D& o);
    // Component-wise, not a dot or cross product.
    Vector3D operator*(const Vector3D& o) const;
    // A zero divisor component yields 1.7e308 there.
    Vector3D& operator/=(const Vector3D& o);
    Vector3D operator/(const Vector3D& o) const;
    Vector3D& operator*=(double f);
    Vector3D operator*(double f) const;
    // A zero divisor leaves the vector unchanged.
    Vector3D& operator/=(double f);
    Vector3D operator/(double f) const;
    bool operator==(const Vector3D& o) const;
    bool operator!=(const Vector3D& o) const { return !(*this == o); }

    double x;
    double y;
    double z;
};

#endif // VECTOR3D_H
