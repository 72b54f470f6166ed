#pragma once

#include "kernel/geometry/yplfraction.h"

// Map units (defined with the map mode): 0 1/100 mm, 1 1/10 mm, 2 mm, 3 cm,
// 4 1/1000 inch, 5 1/100 inch, 6 1/10 inch, 7 inch, 8 point, 9 twip,
// 10 pixel, 11 and 12 system units.
enum MapUnit : qint32;

// Units in which values are shown to the user.
enum FieldUnit : qint32
{
    FUNIT_NONE = 0,
    FUNIT_MM = 1,
    FUNIT_CM = 2,
    FUNIT_M = 3,
    FUNIT_KM = 4,
    FUNIT_TWIP = 5,
    FUNIT_POINT = 6,
    FUNIT_PICA = 7,
    FUNIT_INCH = 8,
    FUNIT_FOOT = 9,
    FUNIT_MILE = 10,
    FUNIT_CUSTOM = 11,
    FUNIT_PERCENT = 12,
    FUNIT_100TH_MM = 13
};

// A factor per axis.
struct YPLFractionPair
{
    YPLFraction x = YPLFraction(1, 1);
    YPLFraction y = YPLFraction(1, 1);
};

// How many of the unit make one millimetre (metric) or one inch (imperial).
// The pixel and system map units are measured through an off-screen painter.
YPLFractionPair GetInchOrMM(FieldUnit eUnit);
YPLFractionPair GetInchOrMM(MapUnit eUnit);

// The exact factor that takes a length in the source unit to the destination unit.
YPLFractionPair GetMapFactor(MapUnit eSource, MapUnit eDest);
YPLFractionPair GetMapFactor(FieldUnit eSource, FieldUnit eDest);
YPLFractionPair GetMapFactor(MapUnit eSource, FieldUnit eDest);
YPLFractionPair GetMapFactor(FieldUnit eSource, MapUnit eDest);

// One unit is mul / div times ten to the power -decimals metres (metric set)
// or inches (inch set); neither is set for units without a length.
void GetMeterOrInch(MapUnit eUnit, qint16& rDecimals, qint64& rMul, qint64& rDiv, int& rbMetric, int& rbInch);
void GetMeterOrInch(FieldUnit eUnit, qint16& rDecimals, qint64& rMul, qint64& rDiv, int& rbMetric, int& rbInch);

// b / a per axis, with the millimetres per inch between imperial and metric.
YPLFractionPair ImplMapFactor(const YPLFractionPair& rSource, bool bSourceInch, const YPLFractionPair& rDest,
                              bool bDestInch);
bool ImplIsInchUnit(MapUnit eUnit);
bool ImplIsInchUnit(FieldUnit eUnit);
