#ifndef GVMATRIX_H
#define GVMATRIX_H

#include "kernel/geometry/gvprect.h"

// Homogeneous 2D point (x, y, w) representing (x / w, y / w); also a matrix
// row when a CGVMatrix is built from three of them.
class M3D
{
public:
    M3D() : x(0.0), y(0.0), w(1.0) {}
    M3D(double ax, double ay, double aw = 1.0) : x(ax), y(ay), w(aw) {}
    M3D(const GVPPoint& p, double aw) : x(p.x), y(p.y), w(aw) {}

    void ImplHomogenize();
    void CalcInBetween(const M3D& a, const M3D& b, double t);
    void CalcMiddle(const M3D& a, const M3D& b);
    void CalcMiddle(const M3D& a, const M3D& b, const M3D& c);
    void Min(const M3D& o);
    void Max(const M3D& o);
    void Abs();

    M3D& operator+=(const M3D& o);
    M3D& operator-=(const M3D& o);
    M3D operator+(const M3D& o) const;
    M3D operator-(const M3D& o) const;
    M3D operator-() const { return M3D(x, y, -w); }
    M3D& operator*=(const M3D& o);
    M3D& operator/=(const M3D& o);
    M3D operator*(const M3D& o) const;
    M3D operator/(const M3D& o) const;
    M3D& operator*=(double s);
    M3D& operator/=(double s);
    M3D operator*(double s) const;
    M3D operator/(double s) const;
    bool operator==(const M3D& o) const;
    bool operator!=(const M3D& o) const { return !(*this == o); }

    double x;
    double y;
    double w;
};

// Affine transform of logical points: X = m00 x + m10 y + m20,
// Y = m01 x + m11 y + m21. Building operations act after the mapping held.
class CGVMatrix
{
public:
    CGVMatrix();
    CGVMatrix(double m00, double m01, double m02, double m10, double m11, double m12,
              double m20, double m21, double m22);
    CGVMatrix(const M3D& r0, const M3D& r1, const M3D& r2);
    CGVMatrix(const CGVMatrix& o);
    CGVMatrix& operator=(const CGVMatrix& o);
    virtual ~CGVMatrix() {}

    void ZeroMatrix();
    void InitMatrix(double m00, double m01, double m02, double m10, double m11, double m12,
                    double m20, double m21, double m22);
    void InitMatrix();
    bool HasNoChange() const;
    double Trace() const;
    void Transpose();

    CGVMatrix& operator+=(const CGVMatrix& o);
    CGVMatrix& operator-=(const CGVMatrix& o);
    CGVMatrix operator+(const CGVMatrix& o) const;
    CGVMatrix operator-(const CGVMatrix& o) const;
    CGVMatrix& operator*=(double f);
    CGVMatrix& operator/=(double f);
    CGVMatrix operator*(double f) const;
    CGVMatrix operator/(double f) const;
    // Product whose mapping applies o first, then this matrix.
    CGVMatrix& operator*=(const CGVMatrix& o);
    CGVMatrix operator*(const CGVMatrix& o) const;
    bool operator==(const CGVMatrix& o) const;
    bool operator!=(const CGVMatrix& o) const { return !(*this == o); }

    void Move(double dx, double dy);
    void Move(const GVPPoint& d);
    void MoveX(double d) { Move(d, 0.0); }
    void MoveY(double d) { Move(0.0, d); }
    void Resize(double sx, double sy);
    void Resize(const GVPSize& s);
    void ResizeX(double f) { Resize(f, 1.0); }
    void ResizeY(double f) { Resize(1.0, f); }
    void Rotate(double s, double c);
    // Tenths of a degree; positive turns clockwise with y pointing down.
    void Rotate(double angle);
    void Shear(double a, double b);
    void SkewX(double angle);
    void SkewY(double angle);
    // These shears act before the mapping already held.
    void ShearX(double s);
    void ShearY(double s);

    void GetResizeValue(double& sx, double& sy) const;
    bool IsShapeResized() const;
    bool IsShapeStretched() const;
    double GetSimpleRotateValue() const;
    int GetRotateValue() const;
    bool IsShapeRotated() const;
    void GetMoveValue(GVPPoint& p) const;
    bool IsTransValueExist() const;

    void ChangeValue(GVPPoint& p) const;
    void ChangeValue(GVPPoint* points, int count) const;
    // Treated like a point, translation included.
    void ChangeValue(GVPSize& s) const;
    void ChangeValue2(double& x, double& y) const;
    void SetValue(double& x, double& y) const;
    // Inverse mapping; needs a non-zero determinant.
    void ChangeValueBack(GVPPoint& p) const;
    void ChangeValueBack(GVPPoint* points, int count) const;

    double m[3][3];
    qint32 changed;
};

// The unchanged state: m00 = m11 = 1, every other entry 0 (m22 too).
extern const double gv_M[3][3];

// Sine and cosine of an angle in tenths of a degree; 0 and 1800 are exact.
void gvpRecalcSinCos(double angle, double& s, double& c);

#endif // GVMATRIX_H
