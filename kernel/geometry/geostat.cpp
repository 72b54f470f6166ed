/*
 * Transforms integer points and the polygons built from them: scaling, rotating, shearing,
 * mirroring and bending, with helpers for angles, lengths, snapping and rounded division. The
 * arithmetic sits in functions for one point, which work on the offset from a reference point; the
 * polygon versions apply them through ForEachPoint, ForEachMember or CrookWalk, which obtain
 * writable arrays first. Angles are in hundredths of a degree and, with y growing downwards,
 * positive ones turn counterclockwise. GeoStat caches the sine, cosine and tangent of its angles,
 * so RecalcSinCos and RecalcTan must follow a change of rotation or shear before Rect2Poly reads
 * them.
 */
#include "kernel/geometry/geostat.h"

#include "kernel/geometry/yplbigint.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplpolymath.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"

#include <algorithm>
#include <cmath>

namespace
{

const double kPi18000 = 0.00017453292519943296; // pi / 18000

// Unshared point arrays for in-place edits.
GVPPoint* WritablePoints(YPLPolygon& rPoly, quint16& rCount)
{
    rCount = rPoly.GetSize();
    return rCount ? rPoly.ImplGetPointAry() : nullptr;
}

GVPPoint* WritablePoints(YPLXPolygon& rPoly, quint16& rCount)
{
    rCount = rPoly.GetPointCount();
    // An empty polygon has no element 0 to touch below, so it leaves here with a null array.
    if (!rCount)
        return nullptr;
    rPoly[0]; // the writable access unshares the record
    return rPoly.DoGetPointAry();
}

// The array and count are taken once, so fn may change coordinates but must not add or remove
// points.
template <typename Poly, typename Fn>
void ForEachPoint(Poly& rPoly, Fn fn)
{
    quint16 n = 0;
    GVPPoint* pPts = WritablePoints(rPoly, n);
    for (quint16 i = 0; i < n; ++i)
        fn(pPts[i]);
}

template <typename PolyPoly, typename Fn>
void ForEachMember(PolyPoly& rPolyPoly, Fn fn)
{
    for (quint16 i = 0; i < rPolyPoly.Count(); ++i)
        fn(rPolyPoly[i]);
}

// Offsets in doubles: integer differences of extreme coordinates would wrap.
inline double Off(qint32 v, qint32 ref)
{
    return double(v) - double(ref);
}

inline qint32 Clamp32(qint64 v)
{
    // The lower bound is written as a difference to avoid a literal outside the int range.
    return qint32(std::clamp<qint64>(v, -2147483647 - 1, 2147483647));
}

// Numerator and denominator of a scaling factor, 0 / 0 read as 0 / 1.
inline void Factor(const YPLFraction& rF, double& rNum, double& rDen)
{
    rNum = double(rF.GetNumerator());
    rDen = rF.GetDenominator() ? double(rF.GetDenominator()) : 1.0;
}

inline qint32 ResizeCoord(qint32 v, qint32 ref, double num, double den)
{
    // The sum is formed in 64 bits and then limited, so a large factor ends at the edge of the
    // range instead of wrapping. With v 30, ref 10 and factor 3/2 the result is 10 + 30 = 40.
    return Clamp32(qint64(ref) + YPLRound(Off(v, ref) * num / den));
}

} // namespace

void ResizePoint(GVPPoint& rPnt, const GVPPoint& rRef, const YPLFraction& xFact, const YPLFraction& yFact)
{
    double xn, xd, yn, yd;
    Factor(xFact, xn, xd);
    Factor(yFact, yn, yd);
    rPnt.x = ResizeCoord(rPnt.x, rRef.x, xn, xd);
    rPnt.y = ResizeCoord(rPnt.y, rRef.y, yn, yd);
}

// With sn 1 and cs 0 an offset of (10,0) becomes (0,-10), a quarter turn counterclockwise on
// screen. Passing -sn turns the point back. Both offsets are read before either coordinate is
// written.
void RotatePoint(GVPPoint& rPnt, const GVPPoint& rRef, double sn, double cs)
{
    const double dx = Off(rPnt.x, rRef.x);
    const double dy = Off(rPnt.y, rRef.y);
    rPnt.x = YPLRound(rRef.x + cs * dx + sn * dy);
    rPnt.y = YPLRound(rRef.y + cs * dy - sn * dx);
}

// Horizontal shear moves x by the height difference: 100 below the reference with tn 0.5 moves a
// point 50 to the left. Vertical shear does the same with the axes exchanged. Points level with
// the reference stay put.
void ShearPoint(GVPPoint& rPnt, const GVPPoint& rRef, double tn, int bVShear)
{
    if (!bVShear)
    {
        if (rPnt.y != rRef.y)
            rPnt.x = Clamp32(qint64(rPnt.x) - YPLRound(Off(rPnt.y, rRef.y) * tn));
    }
    else if (rPnt.x != rRef.x)
    {
        rPnt.y = Clamp32(qint64(rPnt.y) - YPLRound(Off(rPnt.x, rRef.x) * tn));
    }
}

namespace
{

using CrookFn = double (*)(GVPPoint&, GVPPoint*, GVPPoint*, const GVPPoint&, const GVPPoint&,
                           double&, double&, int);

// Walks (incoming control, point, outgoing control) triples.
template <typename Fn>
void CrookWalk(YPLXPolygon& rPoly, Fn fn)
{
    const quint16 n = rPoly.GetPointCount();
    if (!n)
        return;
    rPoly[0]; // unshare before taking pointers into the array
    GVPPoint* pPts = rPoly.DoGetPointAry();
    // Wider than the point count, so stepping past the last index cannot wrap round to 0.
    quint32 i = 0;
    while (i < n)
    {
        GVPPoint* pC1 = nullptr;
        GVPPoint* pPnt = nullptr;
        GVPPoint* pC2 = nullptr;
        // A control here has not been claimed by the point before it, so it leads into the next
        // point. For point, control, control, point the walk yields (none, 0, 1) and then (2, 3,
        // none). A control in the last place has no point after it and is handled as a point.
        if (i + 1 < n && rPoly.IsControl(quint16(i)))
        {
            pC1 = &pPts[i];
            pPnt = &pPts[i + 1];
            i += 2;
        }
        else
        {
            pPnt = &pPts[i];
            ++i;
        }
        if (i < n && rPoly.IsControl(quint16(i)))
        {
            pC2 = &pPts[i];
            ++i;
        }
        fn(*pPnt, pC1, pC2);
    }
}

// Sets the bend angle's coordinate of rPnt to the centre and rotates it.
double BendPoint(GVPPoint& rPnt, const GVPPoint& rCenter, const GVPPoint& rRad, double& rSin,
                 double& rCos, int bVert)
{
    // The angle is distance divided by radius, so length along the bend becomes arc length. With
    // centre (0,0) and radii 100, the point (-50,-100) gives 0.5 rad, is moved to (0,-100) and
    // rotates to (-48,-88). The radius used as divisor must not be zero.
    double a;
    if (bVert)
    {
        a = Off(rPnt.y, rCenter.y) / rRad.y;
        rPnt.y = rCenter.y;
    }
    else
    {
        a = Off(rCenter.x, rPnt.x) / rRad.x;
        rPnt.x = rCenter.x;
    }
    rSin = std::sin(a);
    rCos = std::cos(a);
    RotatePoint(rPnt, rCenter, rSin, rCos);
    return a;
}

} // namespace

void GeoStat::RecalcSinCos()
{
    // Gives exact values for the unrotated case.
    if (rotation == 0)
    {
        sinRotation = 0.0;
        cosRotation = 1.0;
        return;
    }
    const double a = double(rotation) * kPi18000;
    sinRotation = std::sin(a);
    cosRotation = std::cos(a);
}

void GeoStat::RecalcTan()
{
    tanShear = shear == 0 ? 0.0 : std::tan(double(shear) * kPi18000);
}

// ---------------------------------------------------------------------------
// Move, resize, rotate, shear, mirror

void MoveXPoly(YPLXPolygon& rPoly, const GVPSize& rSize)
{
    rPoly.Move(rSize.cx, rSize.cy);
}

void MoveXPoly(YPLXPolyPolygon& rPoly, const GVPSize& rSize)
{
    rPoly.Move(rSize.cx, rSize.cy);
}

void ResizePoly(YPLPolygon& rPoly, const GVPPoint& rRef, const YPLFraction& xFact, const YPLFraction& yFact)
{
    ForEachPoint(rPoly, [&](GVPPoint& p) { ResizePoint(p, rRef, xFact, yFact); });
}

void ResizePoly(YPLPolyPolygon& rPoly, const GVPPoint& rRef, const YPLFraction& xFact, const YPLFraction& yFact)
{
    ForEachMember(rPoly, [&](YPLPolygon& p) { ResizePoly(p, rRef, xFact, yFact); });
}

void ResizeXPoly(YPLXPolygon& rPoly, const GVPPoint& rRef, const YPLFraction& xFact, const YPLFraction& yFact)
{
    ForEachPoint(rPoly, [&](GVPPoint& p) { ResizePoint(p, rRef, xFact, yFact); });
}

void ResizeXPoly(YPLXPolyPolygon& rPoly, const GVPPoint& rRef, const YPLFraction& xFact, const YPLFraction& yFact)
{
    ForEachMember(rPoly, [&](YPLXPolygon& p) { ResizeXPoly(p, rRef, xFact, yFact); });
}

void ResizeRect(GVPRect& rRect, const GVPPoint& rRef, const YPLFraction& xFact, const YPLFraction& yFact,
                int bNoJustify)
{
    // A zero denominator keeps a zero-width edge pair apart, on the side
    // the factor's sign points to.
    const auto fix = [](const YPLFraction& rF, qint32& rLow, qint32& rHigh) {
        // A usable fraction passes through and leaves the edges alone.
        if (rF.GetDenominator() != 0)
            return rF;
        const long n = rF.GetNumerator();
        if (n < 0)
        {
            if (rHigh == rLow)
                rLow = Clamp32(qint64(rLow) - 1);
            // The sign has already chosen which edge moves, so the factor turns positive. With
            // both edges and the reference at 10, -3/0 first gives 9 and 10, then scaling by 3
            // gives 7 and 10.
            return YPLFraction(n, -1);
        }
        if (rHigh == rLow)
            rHigh = Clamp32(qint64(rHigh) + 1);
        return YPLFraction(n, 1);
    };
    // Both calls may move edges, so they have to come before the edges are scaled.
    const YPLFraction fx = fix(xFact, rRect.left, rRect.right);
    const YPLFraction fy = fix(yFact, rRect.top, rRect.bottom);
    double xn, xd, yn, yd;
    Factor(fx, xn, xd);
    Factor(fy, yn, yd);
    rRect.left = ResizeCoord(rRect.left, rRef.x, xn, xd);
    rRect.right = ResizeCoord(rRect.right, rRef.x, xn, xd);
    rRect.top = ResizeCoord(rRect.top, rRef.y, yn, yd);
    rRect.bottom = ResizeCoord(rRect.bottom, rRef.y, yn, yd);
    // A negative factor leaves the edges in swapped order; callers that need to see the flip pass
    // bNoJustify.
    if (!bNoJustify)
        rRect.Justify();
}

void RotatePoly(YPLPolygon& rPoly, const GVPPoint& rRef, double sn, double cs)
{
    ForEachPoint(rPoly, [&](GVPPoint& p) { RotatePoint(p, rRef, sn, cs); });
}

void RotatePoly(YPLPolyPolygon& rPoly, const GVPPoint& rRef, double sn, double cs)
{
    ForEachMember(rPoly, [&](YPLPolygon& p) { RotatePoly(p, rRef, sn, cs); });
}

void RotateXPoly(YPLXPolygon& rPoly, const GVPPoint& rRef, double sn, double cs)
{
    ForEachPoint(rPoly, [&](GVPPoint& p) { RotatePoint(p, rRef, sn, cs); });
}

void RotateXPoly(YPLXPolyPolygon& rPoly, const GVPPoint& rRef, double sn, double cs)
{
    ForEachMember(rPoly, [&](YPLXPolygon& p) { RotateXPoly(p, rRef, sn, cs); });
}

void ShearPoly(YPLPolygon& rPoly, const GVPPoint& rRef, double tn, int bVShear)
{
    ForEachPoint(rPoly, [&](GVPPoint& p) { ShearPoint(p, rRef, tn, bVShear); });
}

void ShearPoly(YPLPolyPolygon& rPoly, const GVPPoint& rRef, double tn, int bVShear)
{
    ForEachMember(rPoly, [&](YPLPolygon& p) { ShearPoly(p, rRef, tn, bVShear); });
}

void ShearXPoly(YPLXPolygon& rPoly, const GVPPoint& rRef, double tn, int bVShear)
{
    ForEachPoint(rPoly, [&](GVPPoint& p) { ShearPoint(p, rRef, tn, bVShear); });
}

void ShearXPoly(YPLXPolyPolygon& rPoly, const GVPPoint& rRef, double tn, int bVShear)
{
    ForEachMember(rPoly, [&](YPLXPolygon& p) { ShearXPoly(p, rRef, tn, bVShear); });
}

// Vertical, horizontal and diagonal axes are handled exactly in integers. Other axes go through
// GetAngle, whose rounding to a hundredth of a degree can shift distant points slightly.
void MirrorPoint(GVPPoint& rPnt, const GVPPoint& rRef1, const GVPPoint& rRef2)
{
    const qint64 mx = qint64(rRef2.x) - rRef1.x;
    const qint64 my = qint64(rRef2.y) - rRef1.y;
    const qint64 px = qint64(rPnt.x) - rRef1.x;
    const qint64 py = qint64(rPnt.y) - rRef1.y;
    // Two equal reference points also end up here and act as a vertical axis.
    if (mx == 0)
    {
        rPnt.x = Clamp32(2 * qint64(rRef1.x) - rPnt.x);
    }
    else if (my == 0)
    {
        rPnt.y = Clamp32(2 * qint64(rRef1.y) - rPnt.y);
    }
    else if (mx == my)
    {
        // On this diagonal the offsets trade places: about (0,0), the point (3,1) becomes (1,3).
        // On the other diagonal they also change sign, giving (-1,-3).
        rPnt.x = Clamp32(rRef1.x + py);
        rPnt.y = Clamp32(rRef1.y + px);
    }
    else if (mx == -my)
    {
        rPnt.x = Clamp32(rRef1.x - py);
        rPnt.y = Clamp32(rRef1.y - px);
    }
    else
    {
        // Turn the offset by twice the angle between it and the line.
        const qint64 g = GetAngle(GVPPoint(Clamp32(mx), Clamp32(my)));
        const qint64 h = GetAngle(GVPPoint(Clamp32(px), Clamp32(py)));
        // A line at 3000 and a point at 1000 give a turn of 4000, which puts the point at 5000,
        // equally far on the other side.
        const double a = double(2 * (g - h)) * kPi18000;
        GVPPoint aOff(Clamp32(px), Clamp32(py));
        RotatePoint(aOff, GVPPoint(0, 0), std::sin(a), std::cos(a));
        rPnt.x = Clamp32(qint64(aOff.x) + rRef1.x);
        rPnt.y = Clamp32(qint64(aOff.y) + rRef1.y);
    }
}

void MirrorPoly(YPLPolygon& rPoly, const GVPPoint& rRef1, const GVPPoint& rRef2)
{
    ForEachPoint(rPoly, [&](GVPPoint& p) { MirrorPoint(p, rRef1, rRef2); });
}

void MirrorPoly(YPLPolyPolygon& rPoly, const GVPPoint& rRef1, const GVPPoint& rRef2)
{
    ForEachMember(rPoly, [&](YPLPolygon& p) { MirrorPoly(p, rRef1, rRef2); });
}

void MirrorXPoly(YPLXPolygon& rPoly, const GVPPoint& rRef1, const GVPPoint& rRef2)
{
    ForEachPoint(rPoly, [&](GVPPoint& p) { MirrorPoint(p, rRef1, rRef2); });
}

void MirrorXPoly(YPLXPolyPolygon& rPoly, const GVPPoint& rRef1, const GVPPoint& rRef2)
{
    ForEachMember(rPoly, [&](YPLXPolygon& p) { MirrorXPoly(p, rRef1, rRef2); });
}

void MirrorRect(GVPRect& rRect, const GVPPoint&, const GVPPoint&, int bNoJustify)
{
    if (!bNoJustify)
        rRect.Justify();
}

// ---------------------------------------------------------------------------
// Bending

double CrookRotateXPoint(GVPPoint& rPnt, GVPPoint* pC1, GVPPoint* pC2, const GVPPoint& rCenter,
                         const GVPPoint& rRad, double& rSin, double& rCos, int bVert)
{
    // Kept because BendPoint overwrites the point, while the controls are measured from where it
    // was.
    const qint32 x0 = rPnt.x, y0 = rPnt.y;
    const double a = BendPoint(rPnt, rCenter, rRad, rSin, rCos, bVert);
    for (GVPPoint* pC : {pC1, pC2})
    {
        if (!pC)
            continue;
        if (bVert)
            pC->y = Clamp32(qint64(rCenter.y) + YPLRound(Off(pC->y, y0) / rRad.x * Off(rCenter.x, pC->x)));
        else
            pC->x = Clamp32(qint64(rCenter.x) + YPLRound(Off(rCenter.y, pC->y) / rRad.y * Off(pC->x, x0)));
        RotatePoint(*pC, rCenter, rSin, rCos);
    }
    return a;
}

// Bends everything on the start line and puts the distance from that line back afterwards, so
// cross lines stay upright instead of fanning out. With centre (0,0) and radii 100, the point
// (-50,-130) bends as (-50,-100) to (-48,-88) and ends at (-48,-118).
double CrookSlantXPoint(GVPPoint& rPnt, GVPPoint* pC1, GVPPoint* pC2, const GVPPoint& rCenter,
                        const GVPPoint& rRad, double& rSin, double& rCos, int bVert)
{
    const qint32 x0 = rPnt.x, y0 = rPnt.y;
    // The coordinate across the bend is kept as a distance from the start line.
    const qint64 nStart = bVert ? qint64(rCenter.x) - rRad.x : qint64(rCenter.y) - rRad.y;
    const auto across = [bVert](GVPPoint& p) -> qint32& { return bVert ? p.x : p.y; };
    GVPPoint* aPts[3] = {&rPnt, pC1, pC2};
    qint64 aDist[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k)
    {
        if (!aPts[k])
            continue;
        aDist[k] = across(*aPts[k]) - nStart;
        across(*aPts[k]) = Clamp32(nStart);
    }
    const double a = BendPoint(rPnt, rCenter, rRad, rSin, rCos, bVert);
    for (GVPPoint* pC : {pC1, pC2})
    {
        if (!pC)
            continue;
        // Shifts the control along with the point, so its offset along the bend is unchanged when
        // both rotate by the same angle.
        if (bVert)
            pC->y = Clamp32(qint64(pC->y) + rCenter.y - y0);
        else
            pC->x = Clamp32(qint64(pC->x) + rCenter.x - x0);
        RotatePoint(*pC, rCenter, rSin, rCos);
    }
    for (int k = 0; k < 3; ++k)
    {
        if (aPts[k])
            across(*aPts[k]) = Clamp32(across(*aPts[k]) + aDist[k]);
    }
    return a;
}

// Slants first, then keeps only a share of the point's vertical shift, from none at the top of
// rRefRect to all of it at the bottom. A quarter of the way down, a shift of 40 shrinks to 10. The
// share applies only when bVert is not set, and rRefRect must then have a height.
double CrookStretchXPoint(GVPPoint& rPnt, GVPPoint* pC1, GVPPoint* pC2, const GVPPoint& rCenter,
                          const GVPPoint& rRad, double& rSin, double& rCos, int bVert,
                          const GVPRect& rRefRect)
{
    const qint32 y0 = rPnt.y;
    CrookSlantXPoint(rPnt, pC1, pC2, rCenter, rRad, rSin, rCos, bVert);
    if (!bVert)
    {
        const double f = Off(y0, rRefRect.top) / Off(rRefRect.bottom, rRefRect.top);
        rPnt.y = Clamp32(qint64(y0) + YPLRound(f * Off(rPnt.y, y0)));
    }
    return 0.0;
}

void CrookRotatePoly(YPLXPolygon& rPoly, const GVPPoint& rCenter, const GVPPoint& rRad, int bVert)
{
    // These only receive the sine and cosine of each point; nothing here reads them.
    double s, c;
    CrookWalk(rPoly, [&](GVPPoint& p, GVPPoint* c1, GVPPoint* c2) {
        CrookRotateXPoint(p, c1, c2, rCenter, rRad, s, c, bVert);
    });
}

void CrookRotatePoly(YPLXPolyPolygon& rPoly, const GVPPoint& rCenter, const GVPPoint& rRad, int bVert)
{
    ForEachMember(rPoly, [&](YPLXPolygon& p) { CrookRotatePoly(p, rCenter, rRad, bVert); });
}

void CrookSlantPoly(YPLXPolygon& rPoly, const GVPPoint& rCenter, const GVPPoint& rRad, int bVert)
{
    double s, c;
    CrookWalk(rPoly, [&](GVPPoint& p, GVPPoint* c1, GVPPoint* c2) {
        CrookSlantXPoint(p, c1, c2, rCenter, rRad, s, c, bVert);
    });
}

void CrookSlantPoly(YPLXPolyPolygon& rPoly, const GVPPoint& rCenter, const GVPPoint& rRad, int bVert)
{
    ForEachMember(rPoly, [&](YPLXPolygon& p) { CrookSlantPoly(p, rCenter, rRad, bVert); });
}

void CrookStretchPoly(YPLXPolygon& rPoly, const GVPPoint& rCenter, const GVPPoint& rRad, int bVert,
                      const GVPRect& rRefRect)
{
    double s, c;
    CrookWalk(rPoly, [&](GVPPoint& p, GVPPoint* c1, GVPPoint* c2) {
        CrookStretchXPoint(p, c1, c2, rCenter, rRad, s, c, bVert, rRefRect);
    });
}

void CrookStretchPoly(YPLXPolyPolygon& rPoly, const GVPPoint& rCenter, const GVPPoint& rRad, int bVert,
                      const GVPRect& rRefRect)
{
    ForEachMember(rPoly, [&](YPLXPolygon& p) { CrookStretchPoly(p, rCenter, rRad, bVert, rRefRect); });
}

// ---------------------------------------------------------------------------
// Angles, lengths, snapping

qint64 GetAngle(const GVPPoint& rPnt)
{
    if (rPnt.y == 0)
        return rPnt.x < 0 ? -18000 : 0;
    if (rPnt.x == 0)
        return rPnt.y > 0 ? -9000 : 9000;
    return YPLRound(std::atan2(-double(rPnt.y), double(rPnt.x)) / kPi18000);
}

qint64 NormAngle360(qint64 a)
{
    // The remainder keeps the sign of a, so -100 stays -100 and needs the full turn added to
    // become 35900.
    a %= 36000;
    return a < 0 ? a + 36000 : a;
}

qint64 NormAngle180(qint64 a)
{
    a = NormAngle360(a);
    // The range is -18000 up to, but not including, 18000, so 18000 itself becomes -18000.
    return a >= 18000 ? a - 36000 : a;
}

quint16 GetAngleSector(qint64 a)
{
    // Quarters are numbered 0 to 3, each including its lower bound, so 9000 falls into 1.
    return quint16(NormAngle360(a) / 9000);
}

qint64 GetLen(const GVPPoint& rPnt)
{
    // Squaring in doubles avoids integer overflow; a result beyond 32 bits is capped, otherwise it
    // is rounded to the nearest unit.
    const double x = rPnt.x, y = rPnt.y;
    const double len = std::sqrt(x * x + y * y);
    if (len > 2147483647.0)
        return 2147483647;
    return qint64(len + 0.5);
}

namespace
{

// Equal distances from rPt0: the larger one wins when bBigOrtho is 1.
void OrthoSquare(const GVPPoint& rPt0, GVPPoint& rPt, qint64 dx, qint64 dy, int bBigOrtho)
{
    const qint64 ax = dx < 0 ? -dx : dx;
    const qint64 ay = dy < 0 ? -dy : dy;
    // The comparison works only if bBigOrtho is exactly 0 or 1. An offset of (30,-10) becomes
    // (30,-30) with 1 and (10,-10) with 0, each coordinate keeping its sign.
    if (int(ax < ay) == bBigOrtho)
        rPt.x = Clamp32(rPt0.x + (dx < 0 ? -ay : ay));
    else
        rPt.y = Clamp32(rPt0.y + (dy < 0 ? -ax : ax));
}

} // namespace

// Snaps to the nearer of the axes and diagonals, changing to an axis once one offset is at least
// twice the other. (30,10) becomes (30,0), while (30,20) becomes (30,30) with bBigOrtho 1 and
// (20,20) with 0. Offsets already on such a direction are left alone.
void OrthoDistance8(const GVPPoint& rPt0, GVPPoint& rPt, int bBigOrtho)
{
    const qint64 dx = qint64(rPt.x) - rPt0.x;
    const qint64 dy = qint64(rPt.y) - rPt0.y;
    const qint64 ax = dx < 0 ? -dx : dx;
    const qint64 ay = dy < 0 ? -dy : dy;
    if (dx == 0 || dy == 0 || ax == ay)
        return;
    if (ax >= 2 * ay)
        rPt.y = rPt0.y;
    else if (ay >= 2 * ax)
        rPt.x = rPt0.x;
    else
        OrthoSquare(rPt0, rPt, dx, dy, bBigOrtho);
}

void OrthoDistance4(const GVPPoint& rPt0, GVPPoint& rPt, int bBigOrtho)
{
    OrthoSquare(rPt0, rPt, qint64(rPt.x) - rPt0.x, qint64(rPt.y) - rPt0.y, bBigOrtho);
}

// ---------------------------------------------------------------------------
// Rectangle and outline

YPLPolygon Rect2Poly(const GVPRect& rRect, const GeoStat& rGeo)
{
    // An empty extent collapses onto the left or top edge, so the marker value never enters the
    // outline as a coordinate.
    const qint32 r = rRect.right == GVP_RECT_EMPTY ? rRect.left : rRect.right;
    const qint32 b = rRect.bottom == GVP_RECT_EMPTY ? rRect.top : rRect.bottom;
    const GVPPoint aPts[5] = {GVPPoint(rRect.left, rRect.top), GVPPoint(r, rRect.top), GVPPoint(r, b),
                              GVPPoint(rRect.left, b), GVPPoint(rRect.left, rRect.top)};
    YPLPolygon aPoly(5, aPts);
    const GVPPoint aRef(rRect.left, rRect.top);
    // Shear comes before rotation, both about the top left corner. Poly2Rect relies on this order
    // when it takes the rotation off first.
    if (rGeo.shear != 0)
        ShearPoly(aPoly, aRef, rGeo.tanShear, 0);
    if (rGeo.rotation != 0)
        RotatePoly(aPoly, aRef, rGeo.sinRotation, rGeo.cosRotation);
    return aPoly;
}

void Poly2Rect(const YPLPolygon& rPol, GVPRect& rRect, GeoStat& rGeo)
{
    // With fewer than four points the rectangle and rGeo keep their old values.
    if (rPol.GetSize() < 4)
        return;
    const GVPPoint& p0 = rPol.GetPoint(0);
    const auto offset = [&p0](const GVPPoint& p) {
        return GVPPoint(Clamp32(qint64(p.x) - p0.x), Clamp32(qint64(p.y) - p0.y));
    };
    // The first edge is the top side: its direction is the rotation, and turned back to horizontal
    // its x is the width.
    GVPPoint aTop = offset(rPol.GetPoint(1));
    rGeo.rotation = NormAngle360(GetAngle(aTop));
    rGeo.RecalcSinCos();
    if (rGeo.rotation != 0)
        RotatePoint(aTop, GVPPoint(0, 0), -rGeo.sinRotation, rGeo.cosRotation);
    const qint64 w = aTop.x;

    GVPPoint v = offset(rPol.GetPoint(3));
    if (rGeo.rotation != 0)
        RotatePoint(v, GVPPoint(0, 0), -rGeo.sinRotation, rGeo.cosRotation);
    qint64 h = v.y;
    // A side pointing straight down has angle -9000, giving 36000 and thus no shear. The side
    // (-50,100) has -11657, giving 38657, which normalises to 2657; its tangent of 0.5 matches
    // what ShearPoint did.
    qint64 sh = 27000 - GetAngle(v);
    GVPPoint o = p0;
    if (v.y < 0)
    {
        // Mirrored outline: the corner is the fourth point.
        h = -h;
        sh = 45000 - GetAngle(v);
        o = rPol.GetPoint(3);
    }
    sh = NormAngle180(sh);
    if (sh < -9000 || sh > 9000)
        sh = NormAngle180(sh + 18000);
    // A flat side comes out at 9000 either way, where the tangent has no usable value, so the
    // shear stops at 89 degrees.
    rGeo.shear = std::clamp<qint64>(sh, -8900, 8900);
    rGeo.RecalcTan();
    rRect = GVPRect(o.x, o.y, Clamp32(o.x + w), Clamp32(o.y + h));
}

// ---------------------------------------------------------------------------
// Exact arithmetic

qint64 BigMulDiv(long nMul1, long nMul2, long nDiv)
{
    // Division by zero is answered with the largest 32-bit value.
    if (nDiv == 0)
        return 2147483647;
    const auto in32 = [](long v) { return static_cast<long long>(Clamp32(v)); };
    YPLBigInt aVal(in32(nMul1));
    aVal *= YPLBigInt(in32(nMul2));
    const YPLBigInt aDiv(in32(nDiv));
    // Half the divisor, carrying the divisor's sign, moves the product away from zero so that the
    // division rounds to nearest. 7 * 3 / 2 becomes 22 / 2 = 11, and -7 * 3 / 2 becomes -22 / 2 =
    // -11.
    const YPLBigInt aHalf(in32(nDiv) / 2);
    const bool bProdNeg = aVal < YPLBigInt(0);
    if (bProdNeg == (nDiv < 0))
        aVal += aHalf;
    else
        aVal -= aHalf;
    aVal /= aDiv;
    // A quotient still reported as big is returned as 0, not as a limit value.
    if (aVal.IsBig())
        return 0;
    return static_cast<long>(aVal);
}

void Kuerzen(YPLFraction& rF, unsigned nDigits)
{
    rF.ReduceInaccurate(nDigits);
}
