// Ready-made bezier outlines: rounded rectangles, ellipses and arcs, fitted
// point lists, and the sampled cubic spline.

#include "kernel/geometry/yplxpolygon.h"

#include "kernel/geometry/gvmatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{

// Control-arm factor of a quarter ellipse.
constexpr double kKappa = 0.552284749;

// NaN becomes 0 and other values are clamped, because casting a double that does not fit qint32 is
// undefined. The cast drops the fraction: -2.7 gives -2.
qint32 Trunc(double v)
{
    if (!(v == v))
        return 0;
    return qint32(std::clamp(v, -2147483648.0, 2147483647.0));
}

// Half extent of one rectangle axis for the corner radii.
long HalfExtent(qint32 nLow, qint32 nHigh)
{
    if (nHigh == GVP_RECT_EMPTY)
        return 0;
    if (nHigh >= nLow)
        return (qint64(nHigh) - nLow) / 2;
    return (qint64(nHigh) - nLow - 2) / 2;
}

} // namespace

// Splits the cubic segment at nPos in place and keeps one part: up to fT with bCalcFirst,
// otherwise from fT on. Does nothing unless all four points exist. For x values 0, 0, 100, 100 and
// fT 0.5, keeping the second part gives 50, 75, 100, 100.
void YPLXPolygon::SubdivideBezier(quint16 nPos, bool bCalcFirst, double fT)
{
    if (quint32(nPos) + 3 >= pImpXPolygon->nPoints)
        return;
    CheckReference();
    GVPPoint* p = pImpXPolygon->pPointAry + nPos;
    const double t = fT, u = 1 - fT;
    auto cubic = [&](double a, double b, double c, double d) {
        return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
    };
    if (!bCalcFirst)
    {
        // Each point is overwritten only after the last formula that needs its old value, so the
        // order must stay 0, 1, 2 here and 3, 2, 1 in the other branch.
        p[0] = GVPPoint(Trunc(cubic(p[0].x, p[1].x, p[2].x, p[3].x)),
                        Trunc(cubic(p[0].y, p[1].y, p[2].y, p[3].y)));
        p[1] = GVPPoint(Trunc(u * u * p[1].x + 2 * t * u * p[2].x + t * t * p[3].x),
                        Trunc(u * u * p[1].y + 2 * t * u * p[2].y + t * t * p[3].y));
        p[2] = GVPPoint(Trunc(u * p[2].x + t * p[3].x), Trunc(u * p[2].y + t * p[3].y));
    }
    else
    {
        p[3] = GVPPoint(Trunc(cubic(p[0].x, p[1].x, p[2].x, p[3].x)),
                        Trunc(cubic(p[0].y, p[1].y, p[2].y, p[3].y)));
        p[2] = GVPPoint(Trunc(u * u * p[0].x + 2 * t * u * p[1].x + t * t * p[2].x),
                        Trunc(u * u * p[0].y + 2 * t * u * p[1].y + t * t * p[2].y));
        p[1] = GVPPoint(Trunc(u * p[0].x + t * p[1].x), Trunc(u * p[0].y + t * p[1].y));
    }
}

// Writes a quarter ellipse as four points from nFirst on, then trims it to nStart and nEnd. With
// centre (0, 0), radii 100 and 50, arms 55 and 27 and quadrant 0 the points are (100, 0), (100,
// -27), (55, -50), (0, -50). The flags of the two end points are left to the caller.
void YPLXPolygon::GenBezArc(const GVPPoint& rCenter, long nRx, long nRy, long nHx, long nHy,
                            quint16 nStart, quint16 nEnd, quint16 nQuad, quint16 nFirst)
{
    const quint32 nLast = quint32(nFirst) + 3;
    if (nLast >= XPOLY_MAXPOINTS)
        return;
    // Copied because rCenter may refer to a point of this polygon, whose array can be replaced
    // below.
    const GVPPoint c(rCenter);
    CheckReference();
    YPLXImpPolygon& r = *pImpXPolygon;
    if (nLast >= r.nSize)
        r.Resize(quint16(nLast + 1));
    if (nLast >= r.nPoints)
        r.nPoints = quint16(nLast + 1);

    GVPPoint* p = r.pPointAry + nFirst;
    p[0] = c;
    p[3] = c;
    if (nQuad == 1 || nQuad == 2)
    {
        nRx = -nRx;
        nHx = -nHx;
    }
    if (nQuad == 0 || nQuad == 1)
    {
        nRy = -nRy;
        nHy = -nHy;
    }
    // Quadrants 0 and 2 start on the horizontal axis, 1 and 3 on the vertical.
    const bool bHorz = nQuad == 0 || nQuad == 2;
    auto shift = [](GVPPoint& rPt, bool bX, long nBy) {
        if (bX)
            rPt.x = qint32(rPt.x + nBy);
        else
            rPt.y = qint32(rPt.y + nBy);
    };
    shift(p[0], bHorz, bHorz ? nRx : nRy);
    shift(p[3], !bHorz, bHorz ? nRy : nRx);
    p[1] = p[0];
    p[2] = p[3];
    shift(p[1], !bHorz, bHorz ? nHy : nHx);
    shift(p[2], bHorz, bHorz ? nHx : nHy);

    // Trimmed by the curve parameter, not by the true angle.
    if (nStart > 0)
        SubdivideBezier(nFirst, false, double(nStart) / 900.0);
    // The first cut has already moved the start, so the end is rescaled to what remains: 300 to
    // 600 cuts at 1/3, then at 300/600 = 0.5. nStart has to be below 900 here.
    if (nEnd < 900)
        SubdivideBezier(nFirst, true, double(nEnd - nStart) / double(900 - nStart));
    r.pFlagAry[nFirst + 1] = XPOLY_CONTROL;
    r.pFlagAry[nFirst + 2] = XPOLY_CONTROL;
}

// Cuts the next quadrant's share off the range, moves rStart to the following quadrant boundary
// and returns true for the last share. From 300 to 1200 the first call gives 300 to 900 and false,
// the second 0 to 300 and true.
bool YPLXPolygon::CheckAngles(quint16& rStart, quint16 nEnd, quint16& rA1, quint16& rA2)
{
    if (rStart == 3600)
    {
        rStart = 0;
        if (nEnd == 0)
        {
            rA1 = 0;
            rA2 = 900;
            rStart = 900;
            return false;
        }
    }
    // An end of 0 stands for the full turn; no start lies below 0, so the last share would never
    // be reported.
    if (nEnd == 0)
        nEnd = 3600;
    const quint16 nOld = rStart;
    const quint16 m = quint16((rStart / 900) * 900 + 900);
    rA2 = (rStart < nEnd && nEnd < m) ? quint16(nEnd - m + 900) : 900;
    rA1 = quint16(rStart - m + 900);
    rStart = m;
    return nOld < nEnd && m >= nEnd;
}

// Chains quarter arcs that share their end points, so nPos advances by 3. A range such as 600 to
// 300 goes the long way round in five pieces: 16 points, plus the centre as the 17th.
YPLXPolygon::YPLXPolygon(const GVPPoint& rCenter, long nRx, long nRy, quint16 nStart,
                         quint16 nEnd, int bClose)
    : YPLXPolygon(17, 16)
{
    nStart %= 3600;
    if (nEnd > 3600)
        nEnd %= 3600;
    const bool bFull = nStart == 0 && nEnd == 3600;
    const long nHx = long(Trunc(nRx * kKappa));
    const long nHy = long(Trunc(nRy * kKappa));

    quint16 nPos = 0;
    // The range always ends within five quadrants; the bound only guards.
    for (int nPieces = 0; nPieces < 8; ++nPieces)
    {
        // Read before CheckAngles moves nStart on. At 3600 the division gives 4, which is quadrant
        // 0 again.
        quint16 nQuad = nStart / 900;
        if (nQuad == 4)
            nQuad = 0;
        quint16 a1 = 0, a2 = 0;
        const bool bLast = CheckAngles(nStart, nEnd, a1, a2);
        GenBezArc(rCenter, nRx, nRy, nHx, nHy, a1, a2, nQuad, nPos);
        if (bLast)
            break;
        pImpXPolygon->pFlagAry[nPos + 3] = XPOLY_SMOOTH;
        nPos += 3;
    }

    // A partial range is closed through the centre, placed after the last arc point. A full
    // ellipse already ends on its first point, so bClose changes nothing there.
    if (!bFull && bClose)
    {
        (*this)[quint16(nPos + 4)] = rCenter;
    }
    else if (bFull)
    {
        pImpXPolygon->pFlagAry[0] = XPOLY_SMOOTH;
        pImpXPolygon->pFlagAry[nPos + 3] = XPOLY_SMOOTH;
    }
}

YPLXPolygon::YPLXPolygon(const GVPRect& rRect, long nRx, long nRy)
    : YPLXPolygon(17, 16)
{
    const long nHalfW = HalfExtent(rRect.left, rRect.right);
    const long nHalfH = HalfExtent(rRect.top, rRect.bottom);
    nRx = std::min(nRx, nHalfW);
    if (nRx)
        nRy = std::min(nRy, nHalfH);

    // An empty right or bottom edge counts as the left or top edge.
    const qint32 nLeft = rRect.left, nTop = rRect.top;
    const qint32 nRight = rRect.right == GVP_RECT_EMPTY ? nLeft : rRect.right;
    const qint32 nBottom = rRect.bottom == GVP_RECT_EMPTY ? nTop : rRect.bottom;

    YPLXImpPolygon& r = *pImpXPolygon;
    if (nRx && nRy)
    {
        // Negated so that the outline runs clockwise on the page.
        const long nRxNeg = -nRx;
        const long nHx = long(Trunc(-nRx * kKappa));
        const long nHy = long(Trunc(nRy * kKappa));
        const GVPPoint aCenters[4] = {
            GVPPoint(qint32(nLeft + nRx), qint32(nTop + nRy)),
            GVPPoint(qint32(nRight - nRx), qint32(nTop + nRy)),
            GVPPoint(qint32(nRight - nRx), qint32(nBottom - nRy)),
            GVPPoint(qint32(nLeft + nRx), qint32(nBottom - nRy)),
        };
        // Runs from top left over top right and bottom right to bottom left. Each corner has four
        // entries of its own, so the straight edges lie between entries 3 and 4, 7 and 8, 11 and
        // 12, and 15 and 16.
        for (quint16 j = 0; j < 4; ++j)
        {
            GenBezArc(aCenters[j], nRxNeg, nRy, nHx, nHy, 0, 900, j, quint16(4 * j));
            r.pFlagAry[4 * j] = XPOLY_SMOOTH;
            r.pFlagAry[4 * j + 3] = XPOLY_SMOOTH;
        }
        const GVPPoint aFirst(r.pPointAry[0]);
        (*this)[16] = aFirst;
    }
    else
    {
        (*this)[0] = GVPPoint(nLeft, nTop);
        (*this)[1] = GVPPoint(nRight, nTop);
        (*this)[2] = GVPPoint(nRight, nBottom);
        (*this)[3] = GVPPoint(nLeft, nBottom);
        (*this)[4] = GVPPoint(nLeft, nTop);
    }
}

YPLXPolygon::YPLXPolygon(const GVPRect& rRect, GVPPoint* pPoints, unsigned char* pFlags,
                         const int& nCount, const int& nClose)
    : YPLXPolygon(pPoints, pFlags, nCount, nClose)
{
    const quint16 n = quint16(std::clamp(nCount, 0, int(XPOLY_MAXPOINTS)));
    if (!n || !pPoints)
        return;
    // More points than were passed in means that a closing point has been appended.
    const bool bClosed = pImpXPolygon->nPoints > n;

    const GVPRect b = GetBoundRect();
    // Bounds without extent would divide by zero, so that axis keeps its scale.
    const double sx = b.right != b.left
                          ? double(qint64(rRect.right) - rRect.left) / double(qint64(b.right) - b.left)
                          : 1.0;
    const double sy = b.bottom != b.top
                          ? double(qint64(rRect.bottom) - rRect.top) / double(qint64(b.bottom) - b.top)
                          : 1.0;

    CGVMatrix aMatrix;
    // Scales about the top left corner of the bounds, then moves that corner to the target. With
    // bounds 10 to 30 and target 100 to 140, x = 20 becomes 30 by the factor 2 and then 120.
    aMatrix.Move(-b.left, -b.top);
    aMatrix.Resize(sx, sy);
    aMatrix.Move(b.left, b.top);
    aMatrix.Move(double(rRect.left) - b.left, double(rRect.top) - b.top);
    // Leaves the closing point out; it is copied from the first point afterwards so that the two
    // match exactly.
    aMatrix.ChangeValue(pImpXPolygon->pPointAry, n);
    if (bClosed)
        pImpXPolygon->pPointAry[n] = pImpXPolygon->pPointAry[0];
}

// Finds the second derivatives M at the points, 0 at both ends, by a forward and a backward pass,
// then samples each interval. Points (0, 0), (10, 10), (20, 0) with 2 samples give M = 0, -0.3, 0
// and the output (0, 0), (5, 6), (10, 10), (15, 6), (20, 0).
void GVPCubicSpline(YPLXPolygon& rIn, int nIntervals, int nSamples, YPLXPolygon& rOut)
{
    const int m = nIntervals;
    const int k = nSamples;
    // Needs at least one sample and m + 1 input points.
    if (m < 1 || k < 1 || m >= rIn.GetPointCount())
        return;

    std::vector<double> x(m + 1), y(m + 1), h(m), r(m + 1), s(m + 1), M(m + 1);
    // The const reference selects the read-only element access, which does not grow the input.
    const YPLXPolygon& rSrc = rIn;
    for (int i = 0; i <= m; ++i)
    {
        x[i] = rSrc[quint16(i)].x;
        y[i] = rSrc[quint16(i)].y;
    }
    for (int i = 0; i < m; ++i)
    {
        h[i] = x[i + 1] - x[i];
        // Equal or falling x would divide by zero.
        if (!(h[i] > 0))
            return;
    }

    r[0] = -0.0;
    s[0] = 0;
    for (int i = 0; i < m; ++i)
    {
        if (i + 1 < m)
        {
            // Puts M[i] = r[i] * M[i + 1] + s[i] into the equation of the next point. As r lies
            // above -1 and sigma below 1, p stays above 1 and can divide.
            const double sigma = h[i] / (h[i + 1] + h[i]);
            const double p = r[i] * sigma + 2;
            r[i + 1] = -(1 - sigma) / p;
            const double e = ((y[i + 2] - y[i + 1]) / h[i + 1] - (y[i + 1] - y[i]) / h[i]) * 6
                             / (h[i] + h[i + 1]);
            s[i + 1] = (e - sigma * s[i]) / p;
        }
        else
        {
            const double p = r[i] * 0 + 2;
            r[m] = -1 / p;
            s[m] = 0;
        }
    }

    M[m] = s[m];
    for (int j = m - 1; j >= 0; --j)
        M[j] = r[j] * M[j + 1] + s[j];

    for (int j = 0; j < m; ++j)
    {
        // The step is a whole number: a width of 10 with 3 samples gives 0, 3, 6, and the
        // remainder falls before the next point. X restarts at each input point, so the loss does
        // not add up.
        const qint64 nStep = (qint64(x[j + 1]) - qint64(x[j])) / k;
        qint64 X = qint64(x[j]);
        for (int n = 0; n < k; ++n, X += nStep)
        {
            const double t = double(X) - x[j];
            const double Y = t * ((y[j + 1] - y[j]) / h[j] - (2 * M[j] + M[j + 1]) * h[j] / 6
                                  + ((M[j + 1] - M[j]) / (6 * h[j]) * t + 0.5 * M[j]) * t)
                             + y[j];
            const qint64 nIdx = qint64(j) * k + n;
            if (nIdx >= XPOLY_MAXPOINTS)
                return;
            rOut[quint16(nIdx)] = GVPPoint(Trunc(double(X)), Trunc(Y));
        }
    }
    // The loop stops short of the last input point, which is added here unchanged, making m * k +
    // 1 points.
    const qint64 nLast = qint64(m) * k;
    if (nLast < XPOLY_MAXPOINTS)
        rOut[quint16(nLast)] = GVPPoint(qint32(x[m]), qint32(y[m]));
}
