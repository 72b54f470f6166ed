/*
 * Measures a point as a vector from the origin; length and unit vector include z, the angle does
 * not.
 */
#include "gvpdxfpoint.h"

#include "Panelwright/import/gvpdxfmatrix.h"

#include <cmath>

double CGVPDXFPoint::Length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

CGVPDXFPoint CGVPDXFPoint::Normalized() const
{
    const double len = Length();
    CGVPDXFPoint unit;
    if (len == 0.0) {
        unit.x = 1.0;
        return unit;
    }
    unit.x = x / len;
    unit.y = y / len;
    unit.z = z / len;
    return unit;
}

double CGVPDXFPoint::Angle() const
{
    // Using atan2 keeps the quadrant and allows x = 0: (0, 2) gives about 90.
    return std::atan2(y, x) * 180.0 / GV_DXF_PI;
}
