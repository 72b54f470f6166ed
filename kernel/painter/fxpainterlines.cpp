// Line ends, wide lines and dashed lines of the shape painter.

#include "kernel/painter/fxpainter.h"

#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/yplxlineparam.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool IsEmptyRect(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

// Half away from zero.
qint64 Round(double f)
{
    return qint64(f > 0.0 ? f + 0.5 : f - 0.5);
}

GVPPoint Offset(const GVPPoint& p, qint64 dx, qint64 dy)
{
    return GVPPoint(int(p.x + dx), int(p.y + dy));
}

} // namespace

// Scales the line end in place so that its box becomes nWidth wide, with the reference point at
// the origin, and returns the scaled height, halved when centred. A box from (0, 0) to (10, 20)
// with nWidth 30 and no centring has its reference at (5, 0): the point (10, 20) becomes (15, 60)
// and the length is 21 * 30 / 10 = 63.
qint64 FXPainter::InitLineStartEnd(YPLXPolygon& rLineEnd, qint64 nWidth, qint32 bCentered)
{
    const GVPRect r = rLineEnd.GetBoundRect();
    // At least 1 because it divides below: a line end that is one vertical stroke has no width.
    const qint64 nW = r.right == GVP_RECT_EMPTY ? 1 : std::max<qint64>(1, qint64(r.right) - r.left);
    GVPPoint aRef(r.left, r.top);
    if (!IsEmptyRect(r)) {
        if (bCentered)
            aRef = GVPPoint(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
        else
            aRef = GVPPoint(std::min(r.left, r.right) + std::abs((r.right - r.left) / 2), std::min(r.top, r.bottom));
    }
    for (quint16 i = 0; i < rLineEnd.GetPointCount(); ++i) {
        GVPPoint& p = rLineEnd[i];
        p.x = int(qint64(qint32((qint64(p.x) - aRef.x) * nWidth)) / nW);
        p.y = int(qint64(qint32((qint64(p.y) - aRef.y) * nWidth)) / nW);
    }
    const qint64 nH = r.bottom == GVP_RECT_EMPTY ? 0 : qint64(r.bottom) - r.top + 1;
    qint64 nLen = nH * nWidth / nW;
    if (bCentered)
        nLen >>= 1;
    return nLen;
}

namespace {

// The line end turned along the segment and moved to the point, flattened.
YPLPolygon PlaceLineEnd(const GVPPoint& rPoint, const YPLXPolygon& rLineEnd, const YPLXLineParam& rParam,
                        const GVBasePainter* pPainter)
{
    YPLXPolygon aEnd(rLineEnd);
    // A record of zero length has no direction, so the turn is left out rather than dividing by
    // zero. Turning comes before moving because the pivot is the origin, where InitLineStartEnd
    // puts the reference point.
    if (rParam.fLength > 0.0)
        aEnd.Rotate(GVPPoint(0, 0), double(rParam.nDx) / rParam.fLength, double(rParam.nDy) / rParam.fLength);
    aEnd.Move(rPoint.x, rPoint.y);
    return XToSimple(aEnd, pPainter, 0);
}

} // namespace

void FXPainter::DrawStartEndPoly(const GVPPoint& rPoint, const YPLXPolygon& rLineEnd, const YPLXLineParam& rParam)
{
    mpPainter->DrawPolygon(PlaceLineEnd(rPoint, rLineEnd, rParam, mpPainter));
}

void FXPainter::OnDrawStartEndPoly(const GVPPoint& rPoint, const YPLXPolygon& rLineEnd,
                                   const YPLXLineParam& rParam)
{
    mpPainter->SDrawPolygon(PlaceLineEnd(rPoint, rLineEnd, rParam, mpPainter));
}

// Shifts the end corners that DrawFatLine has just stored so that they meet the next segment, then
// takes the record on to that segment. If the next point coincides with rPoint nothing changes:
// bJoinDone stays 0 and the next segment starts with square corners.
void FXPainter::CalcFatLineJoin(const GVPPoint& rPoint, const GVPPoint& rNext, YPLXLineParam& rParam)
{
    const qint64 dx = qint64(rNext.x) - rPoint.x;
    const qint64 dy = qint64(rNext.y) - rPoint.y;
    if (!dx && !dy)
        return;
    const double fLen = std::sqrt(double(dx) * dx + double(dy) * dy);
    const double w = double(mnLineWidth);
    // The normal of the next segment, as long as the line is wide: width 10 and a step of (30, 40)
    // give (8, -6).
    const qint64 t = Round(double(dy) * w / fLen);
    const qint64 v = -Round(double(dx) * w / fLen);
    const qint64 h = rParam.nNormX;
    const qint64 l = rParam.nNormY;

    // Half the tangent of half the turning angle, taken from the difference and the sum of the two
    // normals. A right angle gives 0.5, and 0.7 is passed at about 109 degrees. An exact reversal
    // makes the sum zero, so the factor stays 0 instead of dividing by it.
    double fB = 0.0;
    const double s = double(h + t) * double(h + t) + double(l + v) * double(l + v);
    if (s > 0.0)
        fB = 0.5 * std::sqrt((double(t - h) * double(t - h) + double(v - l) * double(v - l)) / s);
    const bool bSharp = fB > 0.7;
    bool bPrevShorter = false;
    // A shift longer than the shorter of the two segments would run past its other end, so it is
    // dropped.
    if (bSharp && w * fB > std::min(rParam.fLength, fLen)) {
        fB = 0.0;
        bPrevShorter = rParam.fLength < fLen;
    }
    const qint64 nD = Round(double(l) * fB);
    const qint64 nG = Round(fB * double(h));

    // The sign tells to which side the path turns. It needs the old direction, so it must be taken
    // before the record is overwritten below.
    const qint64 nTurn = dy * rParam.nDx - dx * rParam.nDy;
    rParam.bBevel = 0;
    if (!bSharp) {
        // The outer corner moves forward and the inner one back by the same amount. With width 10,
        // a segment from (0, 0) to (100, 0) followed by one straight to (100, 50) moves corner 1
        // from (100, -5) to (105, -5) and corner 2 from (100, 5) to (95, 5).
        const qint64 ox = nTurn < 0 ? nD : -nD;
        const qint64 oy = nTurn < 0 ? -nG : nG;
        rParam.aLineCorner1 = Offset(rParam.aLineCorner1, ox, oy);
        rParam.aLineCorner2 = Offset(rParam.aLineCorner2, -ox, -oy);
        rParam.aLineCorner3 = rParam.aLineCorner1;
    } else if (nTurn < 0) {
        const GVPPoint aOld1 = rParam.aLineCorner1;
        const GVPPoint aOld2 = rParam.aLineCorner2;
        rParam.aLineCorner3 = bPrevShorter ? aOld2 : Offset(aOld1, nD, -nG);
        rParam.aLineCorner1 = aOld2;
        rParam.aLineCorner2 = Offset(rPoint, -t / 2, -v / 2);
        // Tells DrawFatLine to end the current segment at corners 3 and 1 instead of 1 and 2.
        rParam.bBevel = 1;
    } else {
        rParam.aLineCorner2 = bPrevShorter ? rParam.aLineCorner1 : Offset(rParam.aLineCorner2, nD, -nG);
        rParam.aLineCorner3 = Offset(rPoint, t / 2, v / 2);
    }
    rParam.bJoinDone = 1;
    rParam.fLength = fLen;
    rParam.nDx = dx;
    rParam.nDy = dy;
    rParam.nNormX = t;
    rParam.nNormY = v;
}

namespace {

// Walks one segment piece by piece along the dash array (or in one piece
// without one) and calls the sink with each piece's ends and entry index.
template <typename Sink>
void WalkPattern(const qint64* pDash, const GVPPoint& rStart, const GVPPoint& rEnd, YPLXLineParam& rParam,
                 Sink aSink)
{
    const qint64 dx = qint64(rEnd.x) - rStart.x;
    const qint64 dy = qint64(rEnd.y) - rStart.y;
    const double fLen = std::sqrt(double(dx) * dx + double(dy) * dy);
    // A zero entry ends the dash array, and the index then wraps to the first entry.
    const auto aNextIdx = [pDash](qint64 nIdx) { return pDash[nIdx + 1] ? nIdx + 1 : 0; };

    qint64 nIdx = 0;
    qint64 nPiece = -1;
    if (pDash) {
        nIdx = rParam.nPatIdx;
        nPiece = rParam.nPatRemain;
        // The entry begun on the previous segment is used up, so the next one starts; a negative
        // index means that the pattern has not begun yet.
        if (nPiece <= 0) {
            nIdx = nIdx < 0 ? 0 : aNextIdx(nIdx);
            nPiece = pDash[nIdx];
        }
    }
    GVPPoint aCur(rStart);
    double fCarryX = 0.0, fCarryY = 0.0;
    for (;;) {
        const double f = (nPiece < 0 || fLen <= 0.0) ? 1.0 : double(nPiece) / fLen;
        // The fraction cut off by the integer step is carried into the next piece, so that errors
        // do not add up. Pieces of 7 along (30, 40) step 4.2 by 5.6, drawn as (4, 5), and then 4.4
        // by 6.2, drawn as (4, 6).
        const double fX = double(dx) * f + fCarryX;
        const double fY = double(dy) * f + fCarryY;
        const qint64 ix = qint64(fX);
        const qint64 iy = qint64(fY);
        fCarryX = fX - double(ix);
        fCarryY = fY - double(iy);
        const GVPPoint aNext = Offset(aCur, ix, iy);
        const bool bReached = nPiece < 0 || (!dx && !dy) || (dx > 0 && aNext.x >= rEnd.x)
            || (dx < 0 && aNext.x <= rEnd.x) || (dy > 0 && aNext.y >= rEnd.y) || (dy < 0 && aNext.y <= rEnd.y);
        if (bReached) {
            qint64 nRemain = 0;
            const qint64 nAlong = std::max(std::llabs(ix), std::llabs(iy));
            if (nAlong && nPiece > 0) {
                const qint64 nOver = std::llabs(ix) >= std::llabs(iy) ? std::llabs(qint64(aNext.x) - rEnd.x)
                                                                     : std::llabs(qint64(aNext.y) - rEnd.y);
                // The overshoot along the longer axis, turned back into pattern length for the
                // next segment. On a horizontal segment of 10 with entries 7 and 7, the second
                // piece would end at 14, so 4 of it remain.
                nRemain = nOver * nPiece / nAlong;
            }
            aSink(aCur, rEnd, nIdx, true);
            rParam.nPatIdx = nIdx;
            rParam.nPatRemain = nRemain;
            return;
        }
        aSink(aCur, aNext, nIdx, false);
        aCur = aNext;
        nIdx = aNextIdx(nIdx);
        nPiece = pDash[nIdx];
    }
}

} // namespace

void FXPainter::DrawPatternLine(const GVPPoint& rStart, const GVPPoint& rEnd, YPLXLineParam& rParam)
{
    WalkPattern(mpDashArray, rStart, rEnd, rParam,
                [this](const GVPPoint& a, const GVPPoint& b, qint64 nIdx, bool) {
                    // Even entries are dashes and odd ones gaps. Without a dash array the index is
                    // 0 and the whole segment is drawn.
                    if (!(nIdx & 1))
                        mpPainter->DrawLine(a, b);
                });
}

void FXPainter::DrawFatLine(const GVPPoint& rStart, const GVPPoint& rEnd, const GVPPoint* pNext,
                            YPLXLineParam& rParam)
{
    // Copied before CalcFatLineJoin replaces the normal in the record with that of the next
    // segment.
    const qint64 nx = rParam.nNormX, ny = rParam.nNormY;
    GVPPoint aS1, aS2, aS5;
    if (rParam.bJoinDone) {
        aS1 = rParam.aLineCorner1;
        aS2 = rParam.aLineCorner2;
        aS5 = rParam.aLineCorner3;
    } else {
        aS1 = Offset(rStart, nx / 2, ny / 2);
        aS2 = Offset(rStart, -(nx / 2), -(ny / 2));
        aS5 = aS1;
    }
    rParam.aLineCorner1 = Offset(rEnd, nx / 2, ny / 2);
    rParam.aLineCorner2 = Offset(rParam.aLineCorner1, -nx, -ny);
    rParam.aLineCorner3 = rParam.aLineCorner1;
    rParam.bJoinDone = 0;
    rParam.bBevel = 0;
    // The dash walk runs on a copy: the join below takes the record on to
    // the next segment.
    YPLXLineParam aWalk(rParam);
    if (pNext)
        CalcFatLineJoin(rEnd, *pNext, rParam);
    const GVPPoint aE1 = rParam.bBevel ? rParam.aLineCorner3 : rParam.aLineCorner1;
    const GVPPoint aE2 = rParam.bBevel ? rParam.aLineCorner1 : rParam.aLineCorner2;

    WalkPattern(mpDashArray, rStart, rEnd, aWalk,
                [&](const GVPPoint& a, const GVPPoint& b, qint64 nIdx, bool bLast) {
                    GVPPoint p1 = Offset(a, nx / 2, ny / 2), p2 = Offset(a, -(nx / 2), -(ny / 2)), p5 = p1;
                    // The first piece takes the corners left by the previous join and the last
                    // piece those of the coming one; pieces in between are cut square.
                    if (a == rStart) {
                        p1 = aS1;
                        p2 = aS2;
                        p5 = aS5;
                    }
                    const GVPPoint q1 = bLast ? aE1 : Offset(b, nx / 2, ny / 2);
                    const GVPPoint q2 = bLast ? aE2 : Offset(b, -(nx / 2), -(ny / 2));
                    if (nIdx & 1)
                        return;
                    const GVPPoint aPts[5] = {p1, q1, q2, p2, p5};
                    mpPainter->DrawPolygon(YPLPolygon(5, aPts));
                });
    // Only the pattern position comes back from the copy, so that the dashes run on across the
    // corner.
    rParam.nPatIdx = aWalk.nPatIdx;
    rParam.nPatRemain = aWalk.nPatRemain;
}
