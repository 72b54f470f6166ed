#ifndef YPLPOLYMATH_H
#define YPLPOLYMATH_H

// Integer conversions shared by the polygon sources.

#include "kernel/geometry/gvprect.h"

#include <limits>

// Toward zero, bounded to the 32-bit coordinate range.
inline int YPLTrunc(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Half away from zero, bounded like YPLTrunc.
inline int YPLRound(double v)
{
    return v > 0.0 ? YPLTrunc(v + 0.5) : -YPLTrunc(0.5 - v);
}

// Inclusive span of an edge pair; 0 for an empty edge.
inline qint64 YPLInclusiveSpan(qint64 nLow, qint64 nHigh)
{
    if (nHigh == GVP_RECT_EMPTY)
        return 0;
    return nHigh >= nLow ? nHigh - nLow + 1 : nHigh - nLow - 1;
}

#endif
