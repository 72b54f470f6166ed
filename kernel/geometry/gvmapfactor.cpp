#include "kernel/geometry/gvmapfactor.h"

namespace {

bool IsImperial(qint32 unit)
{
    return unit >= 4 && unit <= 9;
}

YPLFractionPair Both(long num, long den)
{
    YPLFractionPair p;
    p.x = p.y = YPLFraction(num, den);
    return p;
}

} // namespace

YPLFractionPair GetInchOrMM(qint32 mapUnit)
{
    switch (mapUnit) {
    case 0: return Both(100, 1);
    case 1: return Both(10, 1);
    case 2: return Both(1, 1);
    case 3: return Both(1, 10);
    case 4: return Both(1000, 1);
    case 5: return Both(100, 1);
    case 6: return Both(10, 1);
    case 7: return Both(1, 1);
    case 8: return Both(72, 1);
    case 9: return Both(1440, 1);
    case 10:
    case 11:
    case 12: return Both(100, 1);
    default: return Both(1, 1);
    }
}

YPLFractionPair GetMapFactor(qint32 source, qint32 dest)
{
    if (source == dest)
        return Both(1, 1);
    YPLFractionPair a = GetInchOrMM(source);
    YPLFractionPair b = GetInchOrMM(dest);
    YPLFractionPair f;
    f.x = b.x;
    f.x /= a.x;
    f.y = b.y;
    f.y /= a.y;
    if (IsImperial(source) && !IsImperial(dest)) {
        f.x *= YPLFraction(127, 5);
        f.y *= YPLFraction(127, 5);
    } else if (!IsImperial(source) && IsImperial(dest)) {
        f.x *= YPLFraction(5, 127);
        f.y *= YPLFraction(5, 127);
    }
    return f;
}
