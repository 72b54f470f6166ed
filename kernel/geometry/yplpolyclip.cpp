// Clipping, optimizing and bezier flattening of YPLPolygon.
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplpolymath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// --- clipping filters ----------------------------------------------------------

class ImplPointFilter
{
public:
    // Filters form a chain: one Input may pass no point, one or several to the next filter.
    // LastPoint comes after the final point, so that a stage can close its outline or trim its
    // buffer.
    virtual ~ImplPointFilter() = default;
    virtual void LastPoint() = 0;
    virtual void Input(const GVPPoint& rPoint) = 0;
};

// Each side has its own bit, so a pair tells a filter which axis to test, while a single bit names
// the side on which a point lies outside. The value 0 is left free to mean inside.
enum : int
{
    EDGE_LEFT = 1,
    EDGE_TOP = 2,
    EDGE_RIGHT = 4,
    EDGE_BOTTOM = 8,
    EDGE_HORZ = EDGE_RIGHT | EDGE_LEFT,
    EDGE_VERT = EDGE_TOP | EDGE_BOTTOM
};

// L + num * mul / div for a crossing; exact even when the product leaves
// 64 bits (then rounded half up, as the wide path always was).
qint64 ImplCrossCoord(qint64 nBase, qint64 nNum, qint64 nMul, qint64 nDiv)
{
    // The builtin returns true when the product does not fit, which selects the 128-bit path. When
    // it fits, the division cuts toward zero: base 10 with 5 * 3 / 4 gives 10 + 3 = 13.
    qint64 nProd;
    if (!__builtin_mul_overflow(nNum, nMul, &nProd))
        return nBase + nProd / nDiv;
    __int128 nWide = __int128(nNum) * nMul;
    __int128 nDen = nDiv;
    // Moving the sign into the numerator leaves a positive denominator, on which the correction
    // for negative remainders below relies.
    if (nDen < 0) {
        nWide = -nWide;
        nDen = -nDen;
    }
    // Adding half a divisor and rounding down gives half up. For -8 / 3, nTwice is -16 + 3 = -13;
    // dividing by 6 cuts to -2 with remainder -1, so the quotient is lowered to -3.
    __int128 nTwice = 2 * nWide + nDen;
    __int128 nQuot = nTwice / (2 * nDen);
    if (nTwice % (2 * nDen) < 0)
        --nQuot;
    // A quotient outside 64 bits cannot be cast, so the crossing falls back to the base
    // coordinate.
    if (nQuot > std::numeric_limits<qint64>::max() || nQuot < std::numeric_limits<qint64>::min())
        return nBase;
    return nBase + qint64(nQuot);
}

// Clips the point stream against two parallel limits on one axis. It remembers the previous point
// and its side, and passes on inside points plus the crossings where an edge enters or leaves the
// band, in path order. Two of these in a row, one for each axis, clip against a rectangle.
class ImplEdgePointFilter : public ImplPointFilter
{
public:
    ImplEdgePointFilter(int nEdges, qint64 nLow, qint64 nHigh, ImplPointFilter& rNext)
        : mrNextFilter(rNext), mnLow(nLow), mnHigh(nHigh), mnEdges(nEdges)
    {
    }

    // Points exactly on a limit count as inside: with limits 0 and 10, x = 10 gives 0 and x = 11
    // gives EDGE_RIGHT.
    int VisibleSide(const GVPPoint& rPt) const
    {
        if (mnEdges & EDGE_HORZ)
            return rPt.x < mnLow ? EDGE_LEFT : rPt.x > mnHigh ? EDGE_RIGHT : 0;
        return rPt.y < mnLow ? EDGE_TOP : rPt.y > mnHigh ? EDGE_BOTTOM : 0;
    }

    // Cuts the edge from maLastPoint to rPt at the limit named by nEdge. Input calls it only for
    // points on different sides, so they differ on the tested axis and the divisor is not 0. From
    // (0,0) to (10,20) with the bottom limit at 10, x is 0 + 10 * 10 / 20 = 5, giving (5,10).
    GVPPoint EdgeSection(const GVPPoint& rPt, int nEdge) const
    {
        const GVPPoint& rL = maLastPoint;
        if (nEdge & EDGE_VERT) {
            const qint64 nY = nEdge == EDGE_TOP ? mnLow : mnHigh;
            const qint64 nX = rPt.x == rL.x ? rL.x
                                            : ImplCrossCoord(rL.x, qint64(rPt.x) - rL.x, nY - rL.y,
                                                             qint64(rPt.y) - rL.y);
            return GVPPoint(int(nX), int(nY));
        }
        const qint64 nX = nEdge == EDGE_LEFT ? mnLow : mnHigh;
        const qint64 nY = rPt.y == rL.y ? rL.y
                                        : ImplCrossCoord(rL.y, qint64(rPt.y) - rL.y, nX - rL.x,
                                                         qint64(rPt.x) - rL.x);
        return GVPPoint(int(nX), int(nY));
    }

    void Input(const GVPPoint& rPoint) override
    {
        // Two successive points on the same outer side produce no output; the other cases below
        // emit a point or a crossing.
        const int nOutside = VisibleSide(rPoint);
        if (mbFirst) {
            maFirstPoint = rPoint;
            mbFirst = false;
            if (!nOutside)
                mrNextFilter.Input(rPoint);
        } else if (rPoint == maLastPoint) {
            // A repeated point forms no edge, so the stored point and side can stay as they are.
            return;
        } else if (!nOutside) {
            if (mnLastOutside)
                mrNextFilter.Input(EdgeSection(rPoint, mnLastOutside));
            mrNextFilter.Input(rPoint);
        } else if (!mnLastOutside) {
            mrNextFilter.Input(EdgeSection(rPoint, nOutside));
        } else if (nOutside != mnLastOutside) {
            // The edge jumps over the whole band. With limits 0 and 10 and an edge from x = -5 to
            // x = 15, the crossing at 0 is sent before the one at 10, which keeps the direction of
            // the path.
            mrNextFilter.Input(EdgeSection(rPoint, mnLastOutside));
            mrNextFilter.Input(EdgeSection(rPoint, nOutside));
        }
        // Updated only after the crossings are sent, because EdgeSection takes the start of the
        // edge from maLastPoint.
        maLastPoint = rPoint;
        mnLastOutside = nOutside;
    }

    void LastPoint() override
    {
        // Feeding the first point again yields the crossing on the closing edge. If both ends lie
        // on the same side, the closing edge crosses no limit and nothing needs to be added.
        // Without any input, mbFirst is still set and the stage only forwards the call.
        if (!mbFirst && VisibleSide(maFirstPoint) != mnLastOutside)
            Input(maFirstPoint);
        mrNextFilter.LastPoint();
    }

private:
    GVPPoint maFirstPoint;
    GVPPoint maLastPoint;
    ImplPointFilter& mrNextFilter;
    const qint64 mnLow;
    const qint64 mnHigh;
    const int mnEdges;
    int mnLastOutside = 0;
    bool mbFirst = true;
};

// Collects the filtered points; the output stops at the point cap.
class ImplPolygonPointFilter : public ImplPointFilter
{
public:
    explicit ImplPolygonPointFilter(quint16 nPreSize) : maPoly(nPreSize) {}

    void Input(const GVPPoint& rPoint) override
    {
        // Successive equal points are merged, for instance when a crossing falls on the corner
        // that was just stored.
        if (mnSize && rPoint == maPoly.GetPoint(mnSize - 1))
            return;
        if (mnSize >= YPL_POLY_MAXPOINTS)
            return;
        ++mnSize;
        // The buffer starts at the size of the input, and clipping can produce more points than
        // that, so it grows by one when full.
        if (mnSize > maPoly.GetSize())
            maPoly.SetSize(quint16(mnSize));
        maPoly[quint16(mnSize - 1)] = rPoint;
    }

    void LastPoint() override
    {
        // Cuts off the unused tail of the preallocated buffer. If no point got through, the
        // polygon ends up with size 0.
        if (mnSize < maPoly.GetSize())
            maPoly.SetSize(quint16(mnSize));
    }

    YPLPolygon maPoly;

private:
    quint32 mnSize = 0;
};

// --- bezier flattening ------------------------------------------------------

// Appends up to the point cap.
class ImplPointSink
{
public:
    void Add(const GVPPoint& rPt)
    {
        if (maPoints.size() < YPL_POLY_MAXPOINTS)
            maPoints.push_back(rPt);
    }
    // The pointer is good only until the next Add that stores a point, because the vector may move
    // its data.
    const GVPPoint* Last() const { return maPoints.empty() ? nullptr : &maPoints.back(); }
    YPLPolygon Result() const { return YPLPolygon(quint16(maPoints.size()), maPoints.data()); }

private:
    std::vector<GVPPoint> maPoints;
};

inline bool ImplIsEndFlag(quint8 nFlag)
{
    return nFlag != YPL_POLY_CONTROL;
}

// Appends only the start point of each flat piece, never the end point of the curve. The right
// half starts where the left one ends, so nothing is stored twice, and the caller has to add the
// final end point.
void ImplAdaptiveSubdivide(ImplPointSink& rSink, double d2, int nDepth, double fOld,
                           double x1, double y1, double x2, double y2,
                           double x3, double y3, double x4, double y4)
{
    // fOld is the flatness measured by the calling level. The depth limit ends the recursion even
    // when the measure does not fall to the tolerance.
    if (nDepth <= 127 && fOld > d2) {
        // Compares each control point with the point one third or two thirds along the chord and
        // takes the larger squared distance. For (0,0), (0,30), (90,30), (90,0) the first gives
        // (-30)² + 30² = 1800, and so does the second. No root is needed, since d2 is squared as
        // well.
        const double fDx1 = x2 - x1 - (x4 - x1) / 3.0;
        const double fDy1 = y2 - y1 - (y4 - y1) / 3.0;
        const double fDx2 = x3 - x1 - 2.0 * (x4 - x1) / 3.0;
        const double fDy2 = y3 - y1 - 2.0 * (y4 - y1) / 3.0;
        const double fFlat = std::max(fDx1 * fDx1 + fDy1 * fDy1, fDx2 * fDx2 + fDy2 * fDy2);
        if (fFlat >= d2) {
            // Halves the curve by repeated midpoints. In the example above the two halves meet at
            // (45, 22.5).
            const double x12 = (x1 + x2) / 2, y12 = (y1 + y2) / 2;
            const double x23 = (x2 + x3) / 2, y23 = (y2 + y3) / 2;
            const double x34 = (x3 + x4) / 2, y34 = (y3 + y4) / 2;
            const double x1223 = (x12 + x23) / 2, y1223 = (y12 + y23) / 2;
            const double x2334 = (x23 + x34) / 2, y2334 = (y23 + y34) / 2;
            const double xm = (x1223 + x2334) / 2, ym = (y1223 + y2334) / 2;
            ImplAdaptiveSubdivide(rSink, d2, nDepth + 1, fFlat, x1, y1, x12, y12, x1223, y1223, xm, ym);
            ImplAdaptiveSubdivide(rSink, d2, nDepth + 1, fFlat, xm, ym, x2334, y2334, x34, y34, x4, y4);
            return;
        }
    }
    rSink.Add(GVPPoint(YPLRound(x1), YPLRound(y1)));
}

} // namespace

// --- Clip -------------------------------------------------------------------

void YPLPolygon::Clip(const GVPRect& rRect, bool bPolygon)
{
    GVPRect aRect(rRect);
    // The edge filters compare with a low and a high limit, so left and top must be the smaller
    // values.
    aRect.Justify();
    const quint16 n = GetSize();

    // Built from the end backwards, because each filter keeps a reference to its successor. Points
    // pass the top and bottom limits first, then left and right, then the collector.
    ImplPolygonPointFilter aPolygon(n);
    ImplEdgePointFilter aHorzFilter(EDGE_HORZ, aRect.left, aRect.right, aPolygon);
    ImplEdgePointFilter aVertFilter(EDGE_VERT, aRect.top, aRect.bottom, aHorzFilter);

    for (quint16 i = 0; i < n; ++i)
        aVertFilter.Input(GetPoint(i));
    // A closed shape sends LastPoint through the whole chain, so the closing edge is clipped too.
    // An open line skips the edge filters and only trims the collector; otherwise a closing edge
    // would be added to it.
    if (bPolygon || (n && GetPoint(0) == GetPoint(n - 1)))
        aVertFilter.LastPoint();
    else
        aPolygon.LastPoint();

    *this = aPolygon.maPoly;
}

// --- Optimize ---------------------------------------------------------------

void YPLPolygon::Optimize(quint32 nOptimizeFlags, const YPLPolyOptimizeData* pData)
{
    if (!nOptimizeFlags || !GetSize())
        return;

    // Edge reduction first drops repeated points through a nested call. It scales its tolerance by
    // the mean of width and height, measured before that call, and uses 50 percent when no data is
    // given.
    if (nOptimizeFlags & YPL_POLY_OPTIMIZE_EDGES) {
        const GVPRect aBound = GetBoundRect();
        const double fArea = double(YPLInclusiveSpan(aBound.left, aBound.right)
                                    + YPLInclusiveSpan(aBound.top, aBound.bottom)) * 0.5;
        const quint16 nPercent = pData ? quint16(pData->nValue) : 50;
        Optimize(YPL_POLY_OPTIMIZE_NO_SAME);
        ImplReduceEdges(*this, fArea, nPercent);
    } else if (nOptimizeFlags & (YPL_POLY_OPTIMIZE_REDUCE | YPL_POLY_OPTIMIZE_NO_SAME)) {
        const quint64 nReduce = (nOptimizeFlags & YPL_POLY_OPTIMIZE_REDUCE) ? (pData ? pData->nValue : 4) : 0;
        const GVPPoint* p = GetConstPointAry();
        // Trailing copies of the first point are dropped here, so a closed polygon leaves this
        // step open. The close flag further down can add the point again.
        quint16 nSize = GetSize();
        while (nSize > 1 && p[nSize - 1] == p[0])
            --nSize;
        std::vector<GVPPoint> aKept;
        aKept.reserve(nSize);
        aKept.push_back(p[0]);
        for (quint16 i = 1; i < nSize; ++i) {
            const GVPPoint& rLast = aKept.back();
            if (p[i] == rLast)
                continue;
            // Distance is measured from the last kept point, not from the direct neighbour, so
            // small steps add up. With the default of 4, the points (0,0), (3,0), (6,0) lose (3,0)
            // at distance 3 but keep (6,0) at distance 6.
            if (nReduce) {
                const double fDx = double(p[i].x) - rLast.x, fDy = double(p[i].y) - rLast.y;
                if (quint64(YPLRound(std::sqrt(fDx * fDx + fDy * fDy))) <= nReduce)
                    continue;
            }
            aKept.push_back(p[i]);
        }
        // Only the points are passed on, so the rebuilt polygon has no flags. A single remaining
        // point counts as nothing and clears the polygon.
        if (aKept.size() < 2)
            Clear();
        else
            *this = YPLPolygon(quint16(aKept.size()), aKept.data());
    }

    const quint16 nSize = GetSize();
    if (nSize < 2)
        return;
    if (nOptimizeFlags & YPL_POLY_OPTIMIZE_CLOSE) {
        // The first point is passed as a temporary copy, which stays readable while Insert
        // replaces the point array. With both the close and open flags set, a polygon that is open
        // here gets closed and one that is closed gets opened.
        if (GetPoint(0) != GetPoint(nSize - 1)) {
            Insert(nSize, GVPPoint(GetPoint(0)));
            return;
        }
        if (!(nOptimizeFlags & YPL_POLY_OPTIMIZE_OPEN))
            return;
    }
    if ((nOptimizeFlags & YPL_POLY_OPTIMIZE_OPEN) && GetPoint(0) == GetPoint(nSize - 1)) {
        quint16 nKeep = nSize;
        while (nKeep > 1 && GetPoint(nKeep - 1) == GetPoint(0))
            --nKeep;
        if (nKeep < 2)
            Clear();
        else
            SetSize(nKeep);
    }
}

// Removes points that hardly change the outline, in passes over alternate points. Each changing
// pass drops at least one point, and two passes in a row without a change end the loop, so points
// of both parities have been tried by then.
void YPLPolygon::ImplReduceEdges(YPLPolygon& rPoly, const double& rArea, quint16 nPercent)
{
    // A higher percentage is stricter: 50 gives a bound of 1000, while 100 gives 0.
    const double fBound = 2000.0 * (100 - int(nPercent)) * 0.01;
    const double fRad = 0.01745329251994;
    quint32 nNumNoChange = 0;
    quint32 nNumRuns = 0;

    auto unitDot = [](double ax, double ay, double bx, double by) {
        const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
        return (ax * bx + ay * by) / (la * lb);
    };
    // Turn in degrees, signed by the cross product; 0 on a straight line or
    // a zero-length edge.
    auto turn = [&](double ax, double ay, double bx, double by, bool bStraightIsZero) {
        if ((!ax && !ay) || (!bx && !by))
            return 0.0;
        const double fDot = unitDot(ax, ay, bx, by);
        if (bStraightIsZero && std::fabs(fDot) > 0.9999999 && std::fabs(fDot) < 1.0000001)
            return 0.0;
        // Rounding can push the cosine slightly beyond 1, where acos would return NaN, hence the
        // clamp.
        const double fAcos = std::acos(std::max(-1.0, std::min(1.0, fDot)));
        return ax * by - ay * bx >= 0.0 ? fAcos / fRad : fAcos / -fRad;
    };

    while (nNumNoChange < 2) {
        const quint16 nPntCnt = rPoly.GetSize();
        const GVPPoint* p = rPoly.GetConstPointAry();
        std::vector<GVPPoint> aKept;
        aKept.reserve(nPntCnt);
        bool bChangeInThisRun = false;

        for (quint16 n = 0; n < nPntCnt; ++n) {
            bool bDeletePoint = false;
            // The run counter shifts the choice between odd and even indices after each pass.
            // Neighbours are read from the unchanged array p, so a removal does not affect the
            // other decisions of the same pass.
            if ((n + nNumRuns) % 2) {
                const quint16 nIndPrev = n ? n - 1 : nPntCnt - 1;
                const quint16 nIndPrevPrev = nIndPrev ? nIndPrev - 1 : nPntCnt - 1;
                const quint16 nIndNext = n + 1 < nPntCnt ? n + 1 : 0;
                const quint16 nIndNextNext = nIndNext + 1 < nPntCnt ? nIndNext + 1 : 0;
                const double x1 = double(p[nIndPrev].x) - p[nIndPrevPrev].x, y1 = double(p[nIndPrev].y) - p[nIndPrevPrev].y;
                const double x2 = double(p[n].x) - p[nIndPrev].x, y2 = double(p[n].y) - p[nIndPrev].y;
                const double x3 = double(p[nIndNext].x) - p[n].x, y3 = double(p[nIndNext].y) - p[n].y;
                const double x4 = double(p[nIndNextNext].x) - p[nIndNext].x, y4 = double(p[nIndNextNext].y) - p[nIndNext].y;
                const double d1 = std::hypot(x1, y1), d2 = std::hypot(x2, y2);
                const double d3 = std::hypot(x3, y3), d4 = std::hypot(x4, y4);

                if (!d2 || !d3) {
                    // Coincides with a neighbour: dropping it keeps the outline.
                    bDeletePoint = true;
                } else {
                    const double fDot = unitDot(x2, y2, x3, y3);
                    if (std::fabs(fDot) > 0.9999999 && std::fabs(fDot) < 1.0000001) {
                        bDeletePoint = true;
                    } else {
                        const double fDistB = std::hypot(double(p[nIndNext].x) - p[nIndPrev].x,
                                                         double(p[nIndNext].y) - p[nIndPrev].y);
                        const double fLenWithB = d2 + d3;
                        // Compares the way through the point with the direct way between its
                        // neighbours. A right-angled corner with two legs of 10 gives 20 / 14.142
                        // = 1.41421356, which lies just under the zigzag limit below.
                        const double fLenFact = fDistB ? fLenWithB / fDistB : 1.0;
                        const double fTurnThis = turn(x2, y2, x3, y3, false);
                        const double fTurnPrev = turn(x1, y1, x2, y2, true);
                        const double fTurnNext = turn(x3, y3, x4, y4, true);
                        const bool bZigzag = (fTurnPrev > 0 && fTurnThis < 0 && fTurnNext > 0)
                                             || (fTurnPrev < 0 && fTurnThis > 0 && fTurnNext < 0);
                        if (bZigzag) {
                            if (fLenFact < 1.4142136623730952 && (d4 + d1) / fLenWithB * 2000.0 > fBound)
                                bDeletePoint = true;
                        } else {
                            // The allowed turn shrinks as the neighbours move apart. With bound
                            // 1000, size 400 and the points (0,0), (100,1), (200,0), the detour
                            // gives nLenFact 50, below 1000. The turn is about 1.15 degrees, and
                            // the limit is (1 - sqrt(200 / 400)) * 10 = 2.93 degrees, so the
                            // middle point goes.
                            double fRelLen = rArea > 0.0 ? 1.0 - std::sqrt(fDistB / rArea) : 0.0;
                            fRelLen = std::max(0.0, std::min(1.0, fRelLen));
                            const double fFactor = 1000000.0 * (fLenFact - 1.0) + 0.5;
                            // Limited before the cast, because converting a double that does not
                            // fit into the integer type is undefined.
                            const quint32 nLenFact = fFactor >= 4294967295.0 ? 0xFFFFFFFFu : quint32(fFactor);
                            if (fBound > double(nLenFact) && std::fabs(fTurnThis) <= fRelLen * fBound * 0.01)
                                bDeletePoint = true;
                        }
                    }
                }
            }
            if (bDeletePoint)
                bChangeInThisRun = true;
            else
                aKept.push_back(p[n]);
        }

        // A lone point finds itself as its neighbour and would be deleted. The test for an empty
        // result keeps it and counts the pass as unchanged.
        if (bChangeInThisRun && !aKept.empty()) {
            rPoly = YPLPolygon(quint16(aKept.size()), aKept.data());
            ++nNumRuns;
            nNumNoChange = 0;
        } else {
            ++nNumRuns;
            ++nNumNoChange;
        }
    }
}

// --- bezier flattening ------------------------------------------------------

void YPLPolygon::AdaptiveSubdivide(YPLPolygon& rResult, double d) const
{
    if (!HasFlags()) {
        rResult = *this;
        return;
    }
    const quint16 nSize = GetSize();
    const GVPPoint* p = GetConstPointAry();
    const double d2 = d * d;
    // Points are gathered in the sink and assigned at the end, so rResult may be this polygon
    // itself.
    ImplPointSink aSink;
    for (quint32 i = 0; i < nSize;) {
        if (i + 3 < nSize && ImplIsEndFlag(GetFlags(i)) && GetFlags(i + 1) == YPL_POLY_CONTROL
            && GetFlags(i + 2) == YPL_POLY_CONTROL && ImplIsEndFlag(GetFlags(i + 3))) {
            // Passing d2 + 1 as the earlier flatness lets the first level pass its test and
            // measure the curve.
            ImplAdaptiveSubdivide(aSink, d2, 0, d2 + 1.0, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y,
                                  p[i + 2].x, p[i + 2].y, p[i + 3].x, p[i + 3].y);
            // Steps onto the end point of the curve, which then starts the next curve or is added
            // as a plain point. This supplies the end point that the subdivision leaves out.
            i += 3;
        } else {
            aSink.Add(p[i]);
            ++i;
        }
    }
    rResult = aSink.Result();
}

void YPLPolygon::GetSimple(YPLPolygon& rResult, long) const
{
    if (!HasFlags()) {
        rResult = *this;
        return;
    }
    const quint16 nSize = GetSize();
    const GVPPoint* p = GetConstPointAry();
    ImplPointSink aSink;
    for (quint32 i = 0; i < nSize;) {
        if (i + 3 < nSize && GetFlags(i) == YPL_POLY_NORMAL && GetFlags(i + 1) == YPL_POLY_CONTROL
            && GetFlags(i + 2) == YPL_POLY_CONTROL && GetFlags(i + 3) == YPL_POLY_NORMAL) {
            // The constructor takes end point, control point, end point, control point, so the
            // last two array entries are swapped here.
            const YPLPolygon aBezier(p[i], p[i + 1], p[i + 3], p[i + 2], 25);
            aSink.Add(aBezier.GetPoint(0));
            for (quint16 j = 1; j < aBezier.GetSize(); ++j)
                if (aBezier.GetPoint(j) != *aSink.Last())
                    aSink.Add(aBezier.GetPoint(j));
            i += 3;
        } else {
            aSink.Add(p[i]);
            ++i;
        }
    }
    rResult = aSink.Result();
}
