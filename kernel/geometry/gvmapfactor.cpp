/*
 * Converts between length units with fractions and also describes a unit as a decimal power with a
 * multiplier and a divisor. GetMapFactor fetches a count for both units from GetInchOrMM, and
 * ImplMapFactor divides the two and crosses between inch and millimetre where the sides differ.
 * GetMeterOrInch is a separate path with its own tables, which fill the caller's variables through
 * Set. Nothing is stored between calls, so their order does not matter.
 */
#include "kernel/geometry/gvmapfactor.h"

// The map-unit forms of GetInchOrMM and GetMapFactor measure through an
// off-screen painter; they live with the painter.

namespace {

YPLFractionPair Both(long nNum, long nDen)
{
    YPLFractionPair p;
    p.x = p.y = YPLFraction(nNum, nDen);
    return p;
}

// Writes all five outputs together, so no table entry can leave an old value in a caller's
// variable.
void Set(qint16 nDecimals, qint64 nMul, qint64 nDiv, int bMetric, int bInch, qint16& rDecimals, qint64& rMul,
         qint64& rDiv, int& rbMetric, int& rbInch)
{
    rDecimals = nDecimals;
    rMul = nMul;
    rDiv = nDiv;
    rbMetric = bMetric;
    rbInch = bInch;
}

} // namespace

bool ImplIsInchUnit(MapUnit eUnit)
{
    // Relies on the numeric order: 4 to 9 run from 1/1000 inch to twip, and pixel and system units
    // fall outside.
    return qint32(eUnit) >= 4 && qint32(eUnit) <= 9;
}

bool ImplIsInchUnit(FieldUnit eUnit)
{
    // Twip to mile must stay contiguous in the enum; an imperial unit placed elsewhere would be
    // converted as metric.
    return eUnit >= FUNIT_TWIP && eUnit <= FUNIT_MILE;
}

YPLFractionPair ImplMapFactor(const YPLFractionPair& rSource, bool bSourceInch, const YPLFractionPair& rDest,
                              bool bDestInch)
{
    YPLFractionPair f;
    // Both sides count units per base length, so destination over source converts: cm to mm is 1 /
    // (1/10) = 10.
    f.x = rDest.x;
    f.x /= rSource.x;
    f.y = rDest.y;
    f.y /= rSource.y;
    // An inch is 25.4 mm, held as 127/5 to stay a fraction. Inch to cm gives 1/10 x 127/5 =
    // 127/50, or 2.54.
    if (bSourceInch && !bDestInch) {
        f.x *= YPLFraction(127, 5);
        f.y *= YPLFraction(127, 5);
    } else if (!bSourceInch && bDestInch) {
        f.x *= YPLFraction(5, 127);
        f.y *= YPLFraction(5, 127);
    }
    return f;
}

YPLFractionPair GetInchOrMM(FieldUnit eUnit)
{
    switch (eUnit) {
    case FUNIT_NONE: return Both(1, 1);
    case FUNIT_MM: return Both(1, 1);
    case FUNIT_CM: return Both(1, 10);
    case FUNIT_M: return Both(1, 1000);
    case FUNIT_KM: return Both(1, 1000000);
    case FUNIT_TWIP: return Both(1440, 1);
    case FUNIT_POINT: return Both(72, 1);
    case FUNIT_PICA: return Both(6, 1);
    case FUNIT_INCH: return Both(1, 1);
    case FUNIT_FOOT: return Both(1, 12);
    case FUNIT_MILE: return Both(1, 63360);
    case FUNIT_CUSTOM:
    case FUNIT_PERCENT: return Both(1, 1);
    case FUNIT_100TH_MM: return Both(100, 1);
    }
    return Both(1, 1);
}

YPLFractionPair GetMapFactor(FieldUnit eSource, FieldUnit eDest)
{
    if (eSource == eDest)
        return Both(1, 1);
    return ImplMapFactor(GetInchOrMM(eSource), ImplIsInchUnit(eSource), GetInchOrMM(eDest), ImplIsInchUnit(eDest));
}

void GetMeterOrInch(MapUnit eUnit, qint16& rDecimals, qint64& rMul, qint64& rDiv, int& rbMetric, int& rbInch)
{
    switch (qint32(eUnit)) {
    case 0: return Set(5, 1, 1, 1, 0, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case 1: return Set(4, 1, 1, 1, 0, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case 2: return Set(3, 1, 1, 1, 0, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case 3: return Set(2, 1, 1, 1, 0, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case 4: return Set(3, 1, 1, 0, 1, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case 5: return Set(2, 1, 1, 0, 1, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case 6: return Set(1, 1, 1, 0, 1, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case 7: return Set(0, 1, 1, 0, 1, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case 8: return Set(0, 1, 72, 0, 1, rDecimals, rMul, rDiv, rbMetric, rbInch);
    // 1440 twips per inch are split into the divisor 144 and one decimal.
    case 9: return Set(1, 1, 144, 0, 1, rDecimals, rMul, rDiv, rbMetric, rbInch);
    default: return Set(0, 1, 1, 0, 0, rDecimals, rMul, rDiv, rbMetric, rbInch);
    }
}

void GetMeterOrInch(FieldUnit eUnit, qint16& rDecimals, qint64& rMul, qint64& rDiv, int& rbMetric, int& rbInch)
{
    switch (eUnit) {
    case FUNIT_NONE: return Set(0, 1, 1, 0, 0, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case FUNIT_MM: return Set(3, 1, 1, 1, 0, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case FUNIT_CM: return Set(2, 1, 1, 1, 0, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case FUNIT_M: return Set(0, 1, 1, 1, 0, rDecimals, rMul, rDiv, rbMetric, rbInch);
    // Negative decimals raise the power: -3 stands for 1000 metres.
    case FUNIT_KM: return Set(-3, 1, 1, 1, 0, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case FUNIT_TWIP: return Set(1, 1, 144, 0, 1, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case FUNIT_POINT: return Set(0, 1, 72, 0, 1, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case FUNIT_PICA: return Set(0, 1, 6, 0, 1, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case FUNIT_INCH: return Set(0, 1, 1, 0, 1, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case FUNIT_FOOT: return Set(0, 12, 1, 0, 1, rDecimals, rMul, rDiv, rbMetric, rbInch);
    // 63360 inches per mile are split into 6336 and one power of ten, hence -1.
    case FUNIT_MILE: return Set(-1, 6336, 1, 0, 1, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case FUNIT_CUSTOM: return Set(0, 1, 1, 0, 0, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case FUNIT_PERCENT: return Set(2, 1, 1, 0, 0, rDecimals, rMul, rDiv, rbMetric, rbInch);
    case FUNIT_100TH_MM: return Set(5, 1, 1, 1, 0, rDecimals, rMul, rDiv, rbMetric, rbInch);
    }
    // Values outside the enum get the same answer as FUNIT_NONE.
    Set(0, 1, 1, 0, 0, rDecimals, rMul, rDiv, rbMetric, rbInch);
}
