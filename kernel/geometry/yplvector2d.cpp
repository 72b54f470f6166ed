/*
 * Scales a vector in place, skipping the root when the squared length is 0 or 1.
 */
#include "kernel/geometry/yplvector2d.h"

#include <cmath>

YPLVector2D& YPLVector2D::Normalize()
{
    const double s = x * x + y * y;
    if (s == 0.0 || s == 1.0)
        return *this;
    const double l = std::sqrt(s);
    if (l != 0.0) {
        x /= l;
        y /= l;
    }
    return *this;
}
