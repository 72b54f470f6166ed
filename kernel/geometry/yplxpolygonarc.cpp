// Bezier polygons from point arrays and arcs, elliptic arcs as cubic
// segments, and the nearest point of a bezier polygon's point chain.
#include "kernel/geometry/yplxpolygon.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/yplpolygon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The quarter-circle constant 4 (sqrt 2 - 1) / 3.
const double fKappa = 0.5522847498;
const double fDegToRad = 3.14159265358979323846 / 180.0;

int Round(double v)
{
    return CGVDrawHelper::RoundValue(v);
}

bool IsEmptyRect(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

} // namespace

// The record gets one entry more than the input so that the closing point fits. With 65535 points
// there is no spare entry, and the size test further down then leaves the closing point out. Null
// points or a count of 0 give a polygon without points.
YPLXPolygon::YPLXPolygon(const GVPPoint* pPoints, quint16 nCount, int bBezier, int bClose)
    : pImpXPolygon(new YPLXImpPolygon(quint16(nCount < XPOLY_MAXPOINTS ? nCount + 1 : nCount), 16))
{
    if (!pPoints || !nCount)
        return;
    YPLXImpPolygon& r = *pImpXPolygon;
    for (quint16 i = 0; i < nCount; ++i) {
        r.pPointAry[i] = pPoints[i];
        r.pFlagAry[i] = XPOLY_NORMAL;
    }
    r.nPoints = nCount;
    bool bRepeatFirst = !bBezier || bClose;
    if (bBezier) {
        // Counts the complete segments: 7 points give 2 and the flags 3 2 2 3 2 2 0. With 8 points
        // it is still 2, and the extra point stays normal.
        const quint16 m = quint16((nCount - 1) / 3);
        for (quint16 k = 0; k < m; ++k) {
            r.pFlagAry[3 * k] = XPOLY_SYMMTR;
            r.pFlagAry[3 * k + 1] = XPOLY_CONTROL;
            r.pFlagAry[3 * k + 2] = XPOLY_CONTROL;
        }
        if (!bClose)
            r.pFlagAry[0] = XPOLY_NORMAL;
    }
    const GVPPoint& rFirst = r.pPointAry[0];
    const GVPPoint& rLast = r.pPointAry[nCount - 1];
    if (bRepeatFirst && (rFirst.x != rLast.x || rFirst.y != rLast.y) && nCount < r.nSize) {
        r.pPointAry[nCount] = rFirst;
        r.pFlagAry[nCount] = XPOLY_NORMAL;
        r.nPoints = quint16(nCount + 1);
    }
}

YPLXPolygon YPLXPolygon::BuildLinkPath(const GVPPoint* pPoints, int nCount, int bBezier, int bClose)
{
    // Clamped before the cast, which would wrap otherwise: 65537 would become 1 point. A negative
    // count becomes 0.
    const quint16 n = quint16(std::clamp(nCount, 0, int(XPOLY_MAXPOINTS)));
    return YPLXPolygon(pPoints, n, bBezier, bClose);
}

YPLXPolygon::YPLXPolygon(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd, int nStyle)
    : pImpXPolygon(nullptr)
{
    const YPLPolyStyle eStyle = nStyle == 2 ? YPL_POLY_PIE : nStyle == 3 ? YPL_POLY_CHORD : YPL_POLY_ARC;
    // Built before any allocation because its size decides the record's size. The record pointer
    // is null until then, so both ways out have to set it.
    const YPLPolygon aPoly(rRect, rStart, rEnd, eStyle);
    const quint16 n = aPoly.GetSize();
    if (!n) {
        pImpXPolygon = new YPLXImpPolygon(16, 16);
        return;
    }
    pImpXPolygon = new YPLXImpPolygon(n, 16);
    for (quint16 i = 0; i < n; ++i) {
        pImpXPolygon->pPointAry[i] = aPoly.GetPoint(i);
        pImpXPolygon->pFlagAry[i] = XPOLY_NORMAL;
    }
    pImpXPolygon->nPoints = n;
}

GVPPoint CalcArcBezierPoints(const GVPRect& rRect, int nStartAngle, int nSweepAngle, GVPPoint* pOut,
                             int& rnOutCount)
{
    rnOutCount = 0;
    if (IsEmptyRect(rRect))
        return GVPPoint(0, 0);

    // A full ellipse from angle 0 takes its extreme points from the rectangle's own edges, so an
    // odd width loses nothing to the halving. Its last point equals the returned start. A full
    // turn from another angle, or a sweep of -360, takes the general way below.
    if (nStartAngle == 0 && nSweepAngle >= 360) {
        const int rx = (rRect.right - rRect.left) / 2;
        const int ry = (rRect.bottom - rRect.top) / 2;
        const int cx = rRect.left + rx;
        const int cy = rRect.top + ry;
        const double kx = fKappa * rx;
        const double ky = fKappa * ry;
        const int l = rRect.left, t = rRect.top, r = rRect.right, b = rRect.bottom;
        const GVPPoint aPts[12] = {
            {r, Round(cy + ky)}, {Round(cx + kx), b}, {cx, b},
            {Round(cx - kx), b}, {l, Round(cy + ky)}, {l, cy},
            {l, Round(cy - ky)}, {Round(cx - kx), t}, {cx, t},
            {Round(cx + kx), t}, {r, Round(cy - ky)}, {r, cy}};
        for (int i = 0; i < 12; ++i)
            pOut[i] = aPts[i];
        rnOutCount = 12;
        return GVPPoint(r, cy);
    }

    const double rx = (double(rRect.right) - rRect.left) / 2.0;
    const double ry = (double(rRect.bottom) - rRect.top) / 2.0;
    const int cx = (rRect.left + rRect.right) / 2;
    const int cy = (rRect.top + rRect.bottom) / 2;
    // Limits the result to four segments, which are the 12 points pOut must have room for.
    const int nSweep = nSweepAngle > 360 ? 360 : nSweepAngle < -360 ? -360 : nSweepAngle;

    // The sine is negated because y grows downward: in the rectangle 0, 0, 100, 100 an angle of 90
    // gives (50, 0), the top.
    auto pointAt = [&](double fDeg) {
        const double a = fDeg * fDegToRad;
        return GVPPoint(cx + Round(rx * std::cos(a)), cy + Round(-ry * std::sin(a)));
    };
    const GVPPoint aStart = pointAt(nStartAngle);
    if (nSweep == 0)
        return aStart;

    // Rounds up so that no segment spans more than 90 degrees: a sweep of 90 gives 1 segment, 100
    // gives 2 of 50 degrees.
    const int n = (std::abs(nSweep) + 89) / 90;
    const double s = double(nSweep) / n;
    const double sigma = nSweep > 0 ? 1.0 : -1.0;
    // The control arm shrinks in proportion to the segment's whole degrees: 50 degrees take 50/90
    // of the quarter-circle constant, about 0.307.
    const double fK = fKappa * std::trunc(std::fabs(s)) / 90.0;
    // The control point at the rounded distance along the rounded tangent.
    auto along = [&](const GVPPoint& rFrom, double fDeg, double fDir) {
        const double a = fDeg * fDegToRad;
        const int tx = Round(sigma * (-rx * std::sin(a)));
        const int ty = Round(sigma * (-ry * std::cos(a)));
        const double fLen = std::sqrt(double(tx) * tx + double(ty) * ty);
        // A zero tangent, as with both radii 0, would divide by zero below, so the control point
        // falls on the end point itself.
        if (fLen == 0.0)
            return rFrom;
        const int nDist = Round(fK * fLen);
        return GVPPoint(Round(rFrom.x + fDir * nDist * tx / fLen), Round(rFrom.y + fDir * nDist * ty / fLen));
    };
    // Both ends are worked out from the angle, so rounding does not add up from segment to
    // segment. The second control point lies backward from p3, hence the direction -1.
    for (int i = 0; i < n; ++i) {
        const double a0 = nStartAngle + i * s;
        const double a1 = a0 + s;
        const GVPPoint p0 = pointAt(a0);
        const GVPPoint p3 = pointAt(a1);
        pOut[3 * i] = along(p0, a0, 1.0);
        pOut[3 * i + 1] = along(p3, a1, -1.0);
        pOut[3 * i + 2] = p3;
    }
    rnOutCount = 3 * n;
    return aStart;
}

void YPLXPolygon::AddArcPoints(const GVPRect& rRect, int nStartAngle, int nSweepAngle)
{
    // Tested here as well because CalcArcBezierPoints answers (0, 0) for an empty rectangle, and
    // LineTo would draw a line there.
    if (IsEmptyRect(rRect))
        return;
    GVPPoint aPts[12];
    int nCount = 0;
    // The inner call fills aPts and nCount before LineTo runs. With a sweep of 0 nothing but this
    // line is added.
    LineTo(CalcArcBezierPoints(rRect, nStartAngle, nSweepAngle, aPts, nCount));
    for (int i = 0; i + 2 < nCount; i += 3)
        BezierTo(aPts[i], aPts[i + 1], aPts[i + 2]);
}

CPoint YPLXPolygon::GetNearestPoint(const GVPPoint& rPt) const
{
    const quint16 n = GetPointCount();
    if (!n)
        return CPoint();
    const GVPPoint* p = GetConstPointAry();
    GVPPoint aBest = p[0];
    double fBest = std::numeric_limits<double>::max();
    if (n == 1)
        return CPoint(aBest.x, aBest.y);
    for (quint16 i = 0; i + 1 < n; ++i) {
        GVPPoint aOn;
        NearestPointOnSegment(p[i], p[i + 1], rPt, aOn);
        const double d = CGVDrawHelper::Distance(aOn, rPt);
        // The strict comparison keeps the earliest edge when several are equally near.
        if (d < fBest) {
            fBest = d;
            aBest = aOn;
        }
    }
    return CPoint(aBest.x, aBest.y);
}

bool YPLXPolygon::AllPointsEqual() const
{
    const quint16 n = GetPointCount();
    const GVPPoint* p = GetConstPointAry();
    for (quint16 i = 1; i < n; ++i)
        if (p[i].x != p[i - 1].x || p[i].y != p[i - 1].y)
            return false;
    return true;
}
