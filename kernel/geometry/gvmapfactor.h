#pragma once

#include "kernel/geometry/yplfraction.h"

// A factor per axis.
struct YPLFractionPair
{
    YPLFraction x = YPLFraction(1, 1);
    YPLFraction y = YPLFraction(1, 1);
};

// Map units: 0 1/100 mm, 1 1/10 mm, 2 mm, 3 cm, 4 1/1000 inch, 5 1/100 inch,
// 6 1/10 inch, 7 inch, 8 point, 9 twip, 10 pixel, 11 and 12 system units.
// How many of the unit make one millimetre (metric) or one inch (imperial);
// the pixel and system units count as 1/100 mm.
YPLFractionPair GetInchOrMM(qint32 mapUnit);
// The exact factor that takes a length in the source unit to the destination unit.
YPLFractionPair GetMapFactor(qint32 source, qint32 dest);
