#ifndef GVPDXFMATRIX_H
#define GVPDXFMATRIX_H

#include "Panelwright/import/gvpdxfpoint.h"

class GVPPoint;

// Degrees to radians with the drawing format's own value of pi.
constexpr double GV_DXF_PI = 3.14159265359;
constexpr double GV_DXF_DEGREE = GV_DXF_PI / 180.0;

// Transform of row vectors: rows 0-2 are the images of the unit vectors,
// row 3 the translation; column 3 is never used.
class CGVPDXFMatrix
{
public:
    CGVPDXFMatrix() { SetIdentity(); }

    void SetIdentity();
    void SetScaleTranslate(double sx, double sy, double sz, const CGVPDXFPoint& t);
    // Scales, turns counter-clockwise about z by the angle, then moves.
    void SetScaleRotateTranslate(double sx, double sy, double sz, double degrees, const CGVPDXFPoint& t);
    // Object coordinates of an extrusion direction to drawing coordinates.
    void SetArbitraryAxis(const CGVPDXFPoint& n);
    // Drawing coordinates to those of a view looking along -v at t.
    void SetViewPlane(const CGVPDXFPoint& v, const CGVPDXFPoint& t);

    CGVPDXFPoint TransformPoint(const CGVPDXFPoint& p) const;
    // Page point of the transform, each coordinate int(v + 0.5).
    void TransformToDevice(const CGVPDXFPoint& p, GVPPoint& out) const;
    CGVPDXFPoint TransformVector(const CGVPDXFPoint& v) const;
    // a first, then b.
    static CGVPDXFMatrix Multiply(const CGVPDXFMatrix& a, const CGVPDXFMatrix& b);

    // Radii of a circle of radius r when it stays an axis-aligned ellipse;
    // false, leaving rx and ry alone, when it would turn.
    bool CircleRadii(double r, double& rx, double& ry) const;
    int MeanScale(double d) const;
    bool IsMirrored() const;

    double m[4][4];
};

#endif // GVPDXFMATRIX_H
