#ifndef GVPDXFPOINT_H
#define GVPDXFPOINT_H

// A point or vector of a DXF record; w is carried along and stays 0.
struct CGVPDXFPoint
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;

    double Length() const;
    // Unit vector of the same direction; the zero vector gives (1, 0, 0).
    CGVPDXFPoint Normalized() const;
    // Direction of (x, y) in degrees, -180 to 180.
    double Angle() const;
};

#endif // GVPDXFPOINT_H
