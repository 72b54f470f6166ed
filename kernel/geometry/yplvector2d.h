#pragma once

// 2D vector of doubles; the edge reduction normalises edge directions with it.
class YPLVector2D
{
public:
    YPLVector2D() = default;
    YPLVector2D(double fX, double fY) : x(fX), y(fY) {}

    // Scales to length 1; a zero or unit vector stays as it is.
    YPLVector2D& Normalize();

    double x = 0.0;
    double y = 0.0;
};
