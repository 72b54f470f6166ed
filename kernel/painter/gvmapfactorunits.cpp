// The map-unit forms of the unit factors: the pixel and system units have no
// fixed size and are measured through an off-screen painter.

#include "kernel/geometry/gvmapfactor.h"

#include "kernel/painter/fxvirpainter.h"
#include "kernel/painter/mapmode.h"

namespace {

YPLFractionPair Both(long nNum, long nDen)
{
    YPLFractionPair p;
    p.x = p.y = YPLFraction(nNum, nDen);
    return p;
}

// Both branches give units per millimetre by dividing a length in units, times 100, by the same
// length in hundredths of a millimetre. If 64 pixels come out as 1693 hundredths, the factor is
// 6400/1693, about 3.78 pixels per millimetre. Other units go through pixels first, so their
// result carries the rounding to whole pixels.
YPLFractionPair Measured(MapUnit eUnit)
{
    FXVirPainter aPainter;
    GVPPoint aLogic;
    long nBase;
    if (eUnit == MAP_PIXEL) {
        aPainter.SetMapMode(MapMode(MAP_100TH_MM));
        aLogic = aPainter.PixelToLogic(GVPPoint(64, 64));
        nBase = 6400;
    } else {
        aPainter.SetMapMode(MapMode(eUnit));
        const GVPPoint aPixel = aPainter.LogicToPixel(GVPPoint(32, 32));
        aPainter.SetMapMode(MapMode(MAP_100TH_MM));
        aLogic = aPainter.PixelToLogic(aPixel);
        nBase = 3200;
    }
    YPLFractionPair p;
    p.x = YPLFraction(nBase, aLogic.x);
    p.y = YPLFraction(nBase, aLogic.y);
    return p;
}

} // namespace

// Counts how many units fill the reference length, an inch for units ImplIsInchUnit accepts and a
// millimetre otherwise, so a result means little without that test beside it. Values outside the
// table count as 1.
YPLFractionPair GetInchOrMM(MapUnit eUnit)
{
    switch (qint32(eUnit)) {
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
    case 12: return Measured(eUnit);
    default: return Both(1, 1);
    }
}

YPLFractionPair GetMapFactor(MapUnit eSource, MapUnit eDest)
{
    // Equal units give exactly 1 here, without measuring through a painter and picking up its
    // rounding.
    if (eSource == eDest)
        return Both(1, 1);
    return ImplMapFactor(GetInchOrMM(eSource), ImplIsInchUnit(eSource), GetInchOrMM(eDest), ImplIsInchUnit(eDest));
}

YPLFractionPair GetMapFactor(MapUnit eSource, FieldUnit eDest)
{
    return ImplMapFactor(GetInchOrMM(eSource), ImplIsInchUnit(eSource), GetInchOrMM(eDest), ImplIsInchUnit(eDest));
}

YPLFractionPair GetMapFactor(FieldUnit eSource, MapUnit eDest)
{
    return ImplMapFactor(GetInchOrMM(eSource), ImplIsInchUnit(eSource), GetInchOrMM(eDest), ImplIsInchUnit(eDest));
}
