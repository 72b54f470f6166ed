/*
 * Keeps map modes as shared, reference-counted records and converts coordinates between logical
 * units and pixels. ImplCalcMapResolution turns a mode and a resolution into offsets and a
 * fraction per axis, and ImplCalcBigIntThreshold derives from these the limits below which 64-bit
 * arithmetic cannot overflow. ImplLogicToPixel and ImplPixelToLogic take both results, so the
 * thresholds must be computed again whenever the fraction or the resolution changes. Values beyond
 * a limit go through YPLBigInt, and a result that does not fit comes back as 0.
 */
#include "kernel/painter/mapmode.h"

#include "kernel/geometry/yplbigint.h"

#include <limits>

// Numerator over denominator is the length of one unit in inches, indexed by MapUnit: a centimetre
// is 50/127 inch, a twip 1/1440. Both tables must keep the order of the enum.
const qint64 aImplNumeratorAry[11] = {1, 1, 5, 50, 1, 1, 1, 1, 1, 1, 1};
const qint64 aImplDenominatorAry[11] = {2540, 254, 127, 127, 1000, 100, 10, 1, 72, 1440, 1};

namespace {

const qint64 nMax64 = std::numeric_limits<qint64>::max();

YPLBigInt Big(qint64 n)
{
    return YPLBigInt::FromInt64(n);
}

// A big result that leaves the small form does not fit and gives 0.
qint64 Fit(const YPLBigInt& rVal)
{
    // The big form has to be tested first, because the conversion to long is meaningful only for a
    // value in the small form.
    return rVal.IsBig() ? 0 : qint64(long(rVal));
}

YPLBigInt Mul(qint64 a, qint64 b)
{
    YPLBigInt v = Big(a);
    v *= Big(b);
    return v;
}

bool IsNegative(const YPLBigInt& rVal)
{
    return rVal < YPLBigInt(0);
}

qint64 Abs(qint64 n)
{
    return n < 0 ? -n : n;
}

ImplMapMode* StaticRecords()
{
    // One slot for each MapUnit value from 0 to 14. The records live as long as the program and
    // must not be deleted.
    static ImplMapMode aRecords[15];
    return aRecords;
}

// v + h for v not negative, v - h otherwise; skipped where it would overflow.
qint64 AddHalf(qint64 v, qint64 h)
{
    // The room left is measured by subtraction from the limit, as v + h itself could already
    // overflow. Skipping the half near the limit costs at most one unit of rounding.
    if (v >= 0)
        return v <= nMax64 - Abs(h) ? v + h : v;
    return v >= std::numeric_limits<qint64>::min() + Abs(h) ? v - h : v;
}

} // namespace

ImplMapMode::ImplMapMode()
    : mnRefCount(1), meUnit(MAP_PIXEL), maScaleX(1, 1), maScaleY(1, 1), mbSimple(0)
{
}

ImplMapMode::ImplMapMode(const ImplMapMode& rImpl)
    : mnRefCount(1), meUnit(rImpl.meUnit), maOrigin(rImpl.maOrigin), maScaleX(rImpl.maScaleX),
      maScaleY(rImpl.maScaleY), mbSimple(0)
{
}

// A slot is filled on the first request for its unit and reused afterwards, with mbSimple telling
// whether that has happened. The reference count of 0 marks the record as static: copying,
// assignment and release leave it alone.
const ImplMapMode* ImplGetStaticMapMode(MapUnit eUnit)
{
    ImplMapMode* pImpl = &StaticRecords()[qBound(0, int(eUnit), 14)];
    if (!pImpl->mbSimple) {
        pImpl->meUnit = eUnit;
        pImpl->maOrigin = GVPPoint(0, 0);
        pImpl->maScaleX = YPLFraction(1, 1);
        pImpl->maScaleY = YPLFraction(1, 1);
        pImpl->mnRefCount = 0;
        pImpl->mbSimple = 1;
    }
    return pImpl;
}

// The const_cast does not lead to writes into the static record, since the setters call
// ImplMakeUnique first and that replaces a record whose count is 0.
MapMode::MapMode() : mpImplMapMode(const_cast<ImplMapMode*>(ImplGetStaticMapMode(MAP_PIXEL))) {}

MapMode::MapMode(MapUnit eUnit) : mpImplMapMode(const_cast<ImplMapMode*>(ImplGetStaticMapMode(eUnit))) {}

MapMode::MapMode(MapUnit eUnit, const GVPPoint& rOrigin, const YPLFraction& rScaleX,
                 const YPLFraction& rScaleY)
    : mpImplMapMode(new ImplMapMode)
{
    mpImplMapMode->meUnit = eUnit;
    mpImplMapMode->maOrigin = rOrigin;
    mpImplMapMode->maScaleX = rScaleX;
    mpImplMapMode->maScaleY = rScaleY;
}

MapMode::MapMode(const MapMode& rMapMode) : mpImplMapMode(rMapMode.mpImplMapMode)
{
    if (mpImplMapMode->mnRefCount)
        ++mpImplMapMode->mnRefCount;
}

MapMode::~MapMode()
{
    ImplRelease(mpImplMapMode);
}

void MapMode::ImplRelease(ImplMapMode* pImpl)
{
    // A static record is neither counted down nor deleted.
    if (!pImpl->mnRefCount)
        return;
    if (pImpl->mnRefCount == 1)
        delete pImpl;
    else
        --pImpl->mnRefCount;
}

MapMode& MapMode::operator=(const MapMode& rMapMode)
{
    // The new record is counted before the old one is released. In the other order, assigning a
    // mode to itself would delete the record when its count is 1.
    if (rMapMode.mpImplMapMode->mnRefCount)
        ++rMapMode.mpImplMapMode->mnRefCount;
    ImplRelease(mpImplMapMode);
    mpImplMapMode = rMapMode.mpImplMapMode;
    return *this;
}

// Gives this mode a record of its own before a write. A count of 1 means nobody else sees it; a
// higher count or a static record leads to a copy, which starts with count 1 and mbSimple 0, so a
// changed mode no longer reports IsSimple.
void MapMode::ImplMakeUnique()
{
    if (mpImplMapMode->mnRefCount == 1)
        return;
    // The old record survives this step, because its count was at least 2, and can still be copied
    // below.
    if (mpImplMapMode->mnRefCount)
        --mpImplMapMode->mnRefCount;
    mpImplMapMode = new ImplMapMode(*mpImplMapMode);
}

void MapMode::SetMapUnit(MapUnit eUnit)
{
    ImplMakeUnique();
    mpImplMapMode->meUnit = eUnit;
}

void MapMode::SetOrigin(const GVPPoint& rOrigin)
{
    ImplMakeUnique();
    mpImplMapMode->maOrigin = rOrigin;
}

void MapMode::SetScaleX(const YPLFraction& rScaleX)
{
    ImplMakeUnique();
    mpImplMapMode->maScaleX = rScaleX;
}

void MapMode::SetScaleY(const YPLFraction& rScaleY)
{
    ImplMakeUnique();
    mpImplMapMode->maScaleY = rScaleY;
}

bool MapMode::operator==(const MapMode& rMapMode) const
{
    // Sharing a record settles the question quickly. Otherwise the values decide, and mbSimple is
    // left out, so a mode built by hand can equal a static one.
    if (mpImplMapMode == rMapMode.mpImplMapMode)
        return true;
    const ImplMapMode& a = *mpImplMapMode;
    const ImplMapMode& b = *rMapMode.mpImplMapMode;
    return a.meUnit == b.meUnit && a.maOrigin == b.maOrigin && a.maScaleX == b.maScaleX
           && a.maScaleY == b.maScaleY;
}

bool MapMode::IsDefault() const
{
    return *this == MapMode();
}

// Returns nN1 * nN2 / (nD1 * nD2), giving up precision until the fraction becomes valid. Signs are
// taken off first and collected in nSign, so the halving deals with magnitudes only.
YPLFraction ImplMakeFraction(qint64 nN1, qint64 nN2, qint64 nD1, qint64 nD2)
{
    YPLFraction aInvalid(1, 1);
    aInvalid *= YPLFraction(1, 0);
    // A zero denominator (a hostile stream can carry one) never becomes valid
    // by halving: give it up before the loop.
    if (nD1 == 0 || nD2 == 0)
        return aInvalid;
    long nSign = 1;
    for (qint64* p : {&nN1, &nN2, &nD1, &nD2}) {
        if (*p < 0) {
            *p = -*p;
            nSign = -nSign;
        }
    }
    YPLFraction aFrac(long(nSign * nN1), long(nD1));
    aFrac *= YPLFraction(long(nN2), long(nD2));
    while (!aFrac.IsValid()) {
        // With every factor down to 1 or 0 further halving changes nothing, and the loop would not
        // end.
        if (nN1 <= 1 && nN2 <= 1 && nD1 <= 1 && nD2 <= 1)
            return aInvalid;
        // The larger factor of each pair is halved, which loses the least relative precision.
        // Rounding up keeps a nonzero factor from reaching 0: 5 becomes 3, 2, then 1.
        if (nN1 > nN2)
            nN1 = (nN1 + 1) / 2;
        else
            nN2 = (nN2 + 1) / 2;
        if (nD1 > nD2)
            nD1 = (nD1 + 1) / 2;
        else
            nD2 = (nD2 + 1) / 2;
        aFrac = YPLFraction(long(nSign * nN1), long(nD1));
        aFrac *= YPLFraction(long(nN2), long(nD2));
    }
    return aFrac;
}

namespace {

// Offset of a relative mode: the old offset scaled back, rounded.
qint64 RelativeOffset(qint64 nOfs, const YPLFraction& rScale)
{
    const qint64 n = rScale.GetNumerator();
    if (n == 0)
        return 0;
    YPLBigInt v = Mul(nOfs, rScale.GetDenominator());
    // Half the numerator is added with the sign that rounds to nearest, exact halves going up:
    // offset 7 with scale 2/1 gives (7 + 1) / 2 = 4, and -7 gives -7 / 2 = -3.
    if ((nOfs < 0) == (n < 0))
        v += Big(n / 2);
    else if (nOfs < 0)
        v -= Big((n - 1) / 2);
    else
        v -= Big((n + 1) / 2);
    v /= Big(n);
    return Fit(v);
}

} // namespace

// The result r is also input. A relative mode reads its old offsets, and units outside the table
// and the pixel case keep its old fraction, so the caller must have filled it beforehand for
// these.
void ImplCalcMapResolution(const MapMode& rMapMode, qint64 nDPIX, qint64 nDPIY, ImplMapRes& r)
{
    const MapUnit eUnit = rMapMode.GetMapUnit();
    const GVPPoint& rOrigin = rMapMode.GetOrigin();
    if (eUnit >= MAP_100TH_MM && eUnit <= MAP_TWIP) {
        r.mnMapScNumX = r.mnMapScNumY = aImplNumeratorAry[eUnit];
        r.mnMapScDenomX = r.mnMapScDenomY = aImplDenominatorAry[eUnit];
        r.mnMapOfsX = rOrigin.x;
        r.mnMapOfsY = rOrigin.y;
    } else if (eUnit == MAP_PIXEL) {
        r.mnMapScNumX = r.mnMapScNumY = 1;
        // The resolution as denominator cancels the multiplication by it later, so one logical
        // unit stays one pixel.
        r.mnMapScDenomX = nDPIX;
        r.mnMapScDenomY = nDPIY;
        r.mnMapOfsX = rOrigin.x;
        r.mnMapOfsY = rOrigin.y;
    } else if (eUnit == MAP_RELATIVE) {
        r.mnMapOfsX = RelativeOffset(r.mnMapOfsX, rMapMode.GetScaleX()) + rOrigin.x;
        r.mnMapOfsY = RelativeOffset(r.mnMapOfsY, rMapMode.GetScaleY()) + rOrigin.y;
    } else {
        r.mnMapOfsX = rOrigin.x;
        r.mnMapOfsY = rOrigin.y;
    }
    // A scale with a zero or negative denominator is invalid: the mapping
    // falls back to the smallest scale instead of dividing by it.
    auto combine = [](qint64& rNum, qint64& rDen, const YPLFraction& rScale) {
        // The scale is multiplied onto the unit's fraction: 1/1440 with a scale of 1/2 becomes
        // 1/2880.
        const YPLFraction aFrac = rScale.IsValid()
            ? ImplMakeFraction(rNum, rScale.GetNumerator(), rDen, rScale.GetDenominator())
            : ImplMakeFraction(0, 0, 0, 0);
        rNum = aFrac.IsValid() ? aFrac.GetNumerator() : 0;
        rDen = aFrac.GetDenominator();
        // A zero numerator would become a zero divisor in ImplPixelToLogic, so the smallest
        // positive fraction replaces it.
        if (rNum == 0) {
            rNum = 1;
            rDen = nMax64;
        }
    };
    combine(r.mnMapScNumX, r.mnMapScDenomX, rMapMode.GetScaleX());
    combine(r.mnMapScNumY, r.mnMapScDenomY, rMapMode.GetScaleY());
}

void ImplCalcBigIntThreshold(qint64 nDPIX, qint64 nDPIY, const ImplMapRes& r, ImplThresholdRes& t)
{
    auto calc = [](qint64 nDPI, qint64 nNum, qint64 nDen, qint64& rL2P, qint64& rP2L) {
        // Here nNum * nDPI would overflow or there is no resolution. A threshold of 0 sends every
        // value to the big integers, as no magnitude is below 0.
        if (nDPI == 0 || nMax64 / Abs(nDPI) < Abs(nNum)) {
            rL2P = rP2L = 0;
            return;
        }
        const qint64 p = nNum * nDPI;
        const qint64 d = nDen;
        // The rounding half is reserved before dividing. For twips at 96 dpi p is 96 and d is
        // 1440, so n * 96 + 720 stays within 64 bits for each n below the limit.
        rL2P = p == 0 ? nMax64 : Abs((nMax64 - d / 2) / p);
        rP2L = d == 0 ? nMax64 : qint64(quint64(nMax64 - p / 2) / quint64(d));
    };
    calc(nDPIX, r.mnMapScNumX, r.mnMapScDenomX, t.mnThresLogToPixX, t.mnThresPixToLogX);
    calc(nDPIY, r.mnMapScNumY, r.mnMapScDenomY, t.mnThresLogToPixY, t.mnThresPixToLogY);
}

qint64 ImplLogicToPixel(qint64 n, qint64 nDPI, qint64 nMapNum, qint64 nMapDenom, qint64 nThres)
{
    if (nMapDenom == 0)
        return 0;
    if (Abs(n) < nThres) {
        const qint64 v = n * nDPI * nMapNum;
        // Rounds to nearest with exact halves going up. At 72 dpi, 10 twips give (720 + 720) /
        // 1440 = 1, while -10 give (-720 - 719) / 1440 = 0.
        return n >= 0 ? (v + nMapDenom / 2) / nMapDenom : (v - (nMapDenom - 1) / 2) / nMapDenom;
    }
    YPLBigInt v = Mul(n, nDPI);
    v *= Big(nMapNum);
    if (IsNegative(v))
        v -= Big((nMapDenom - 1) / 2);
    else
        v += Big(nMapDenom / 2);
    v /= Big(nMapDenom);
    return Fit(v);
}

qint64 ImplPixelToLogic(qint64 n, qint64 nDPI, qint64 nMapNum, qint64 nMapDenom, qint64 nThres)
{
    if (nDPI == 0 || nMapNum == 0)
        return 0; // no resolution: nothing to divide by
    if (Abs(n) < nThres) {
        const qint64 d = nDPI * nMapNum;
        const qint64 v = n * nMapDenom;
        // The exclusive or is not negative exactly when v and d have the same sign bit. One pixel
        // at 96 dpi in twips is (1440 + 48) / 96 = 15.
        return (v ^ d) >= 0 ? (v + d / 2) / d : (v - (d + 1) / 2) / d;
    }
    YPLBigInt d = Mul(nDPI, nMapNum);
    YPLBigInt v = Mul(n, nMapDenom);
    const bool bVNeg = IsNegative(v);
    const bool bDNeg = IsNegative(d);
    // Half the divisor must push v away from zero. When both are negative, d / 2 is negative too
    // and is added; when only d is negative, it is subtracted.
    YPLBigInt aHalf = d;
    if (bVNeg && bDNeg) {
        aHalf /= Big(2);
        v += aHalf;
    } else if (bVNeg) {
        aHalf -= Big(1);
        aHalf /= Big(2);
        v -= aHalf;
    } else if (bDNeg) {
        aHalf += Big(1);
        aHalf /= Big(2);
        v -= aHalf;
    } else {
        aHalf /= Big(2);
        v += aHalf;
    }
    v /= d;
    return Fit(v);
}

qint64 ImplScaleFive(qint64 nValue, qint64 a, qint64 b, qint64 c, qint64 d)
{
    if (!nValue || !a || !b || !c || !d)
        return 0;
    // Each product is checked by division before it is formed. If a * b, its product with nValue,
    // or c * d could overflow, the big integers below take over.
    if (nMax64 / Abs(a) >= Abs(b)) {
        const qint64 ab = a * b;
        if (nMax64 / Abs(ab) >= Abs(nValue) && nMax64 / Abs(c) >= Abs(d)) {
            const qint64 cd = c * d;
            return AddHalf(nValue * ab, cd / 2) / cd;
        }
    }
    YPLBigInt v = Mul(nValue, a);
    v *= Big(b);
    YPLBigInt cd = Mul(c, d);
    YPLBigInt h = cd;
    h /= Big(2);
    if (IsNegative(v))
        v -= h;
    else
        v += h;
    v /= cd;
    return Fit(v);
}

qint64 ImplScaleThree(qint64 nValue, qint64 a, qint64 b)
{
    if (!nValue || !a || !b)
        return 0;
    const qint64 h = b / 2;
    if (Abs(a) <= nMax64 / Abs(nValue)) {
        // Halves move away from zero for a positive b: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7
        // gives -4.
        return AddHalf(nValue * a, h) / b;
    }
    YPLBigInt v = Mul(nValue, a);
    if (IsNegative(v))
        v -= Big(h);
    else
        v += Big(h);
    v /= Big(b);
    return Fit(v);
}
