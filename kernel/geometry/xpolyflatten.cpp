#include "kernel/geometry/xpolyflatten.h"

#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace
{

// Points i .. i + 3 form a curve when i + 3 is a valid index and i + 1 is a
// control point.
bool IsSegment(const YPLXPolygon& rXPoly, quint32 i)
{
    return i + 3 < rXPoly.GetPointCount() && rXPoly.IsControl(quint16(i + 1));
}

void Widen(GVPRect& rRect, const GVPPoint& p)
{
    rRect.left = std::min(rRect.left, p.x);
    rRect.right = std::max(rRect.right, p.x);
    rRect.top = std::min(rRect.top, p.y);
    rRect.bottom = std::max(rRect.bottom, p.y);
}

bool InsideEdges(const GVPRect& r, const GVPPoint& p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

bool Between(qint32 v, qint32 a, qint32 b)
{
    return a <= b ? (a <= v && v <= b) : (b <= v && v <= a);
}

YPLXPolygon Segment(const YPLXPolygon& rXPoly, quint16 i)
{
    YPLXPolygon aBez(4, 16);
    for (quint16 k = 0; k < 4; ++k)
    {
        aBez[k] = rXPoly[quint16(i + k)];
        aBez.SetFlags(k, rXPoly.GetFlags(quint16(i + k)));
    }
    return aBez;
}

} // namespace

qint64 XToBezierStepCount(const YPLXPolygon& rXPoly, quint16 nIndex,
                          const GVBasePainter* pPainter, quint16 nRough)
{
    if (!pPainter && !nRough)
        return 10;
    const GVPPoint& p0 = rXPoly[nIndex];
    const GVPPoint& p1 = rXPoly[quint16(nIndex + 1)];
    const GVPPoint& p2 = rXPoly[quint16(nIndex + 2)];
    const GVPPoint& p3 = rXPoly[quint16(nIndex + 3)];
    const qint64 aExt[6] = {
        std::llabs(qint64(p2.x) - p1.x),     std::llabs(qint64(p2.y) - p1.y),
        2 * std::llabs(qint64(p1.x) - p0.x), 2 * std::llabs(qint64(p1.y) - p0.y),
        2 * std::llabs(qint64(p3.x) - p2.x), 2 * std::llabs(qint64(p3.y) - p2.y),
    };
    qint64 m = *std::max_element(aExt, aExt + 6);
    // With a painter the extent is a 32-bit value: capped, never wrapped.
    if (pPainter)
        m = std::min<qint64>(m, std::numeric_limits<qint32>::max());
    return m / (nRough ? nRough : 25) + 4;
}

void XToBezier(const YPLXPolygon& rXPoly, quint16 nIndex, YPLPolygon& rPoly,
               quint16 nPolyIndex, qint64 nPieces)
{
    if (nPolyIndex > XPOLY_MAXFLAT)
        return;
    // Never write past the target.
    const qint64 nRoom = qint64(rPoly.GetSize()) - 1 - nPolyIndex;
    if (nRoom < 0)
        return;
    nPieces = std::min(nPieces, nRoom);

    const GVPPoint p0 = rXPoly[nIndex];
    const GVPPoint p1 = rXPoly[quint16(nIndex + 1)];
    const GVPPoint p2 = rXPoly[quint16(nIndex + 2)];
    const GVPPoint p3 = rXPoly[quint16(nIndex + 3)];

    rPoly[nPolyIndex] = p0;
    const qint64 n = nPieces;
    const double fDiv = double(n) * double(n) * double(n);
    const double x1 = double(3 * qint64(p1.x)), y1 = double(3 * qint64(p1.y));
    const double x2 = double(3 * qint64(p2.x)), y2 = double(3 * qint64(p2.y));
    for (qint64 k = 1; k < n; ++k)
    {
        const qint64 u = n - k;
        const double a = double(u * u * u), b = double(k * u * u), c = double(k * k * u),
                     d = double(k * k * k);
        const double x = (a * p0.x + b * x1 + c * x2 + d * p3.x) / fDiv;
        const double y = (a * p0.y + b * y1 + c * y2 + d * p3.y) / fDiv;
        rPoly[quint16(nPolyIndex + k)] = GVPPoint(qint32(x), qint32(y));
    }
    if (nRoom >= 1)
        rPoly[quint16(nPolyIndex + std::max<qint64>(n, 1))] = p3;
}

YPLPolygon XToSimple(const YPLXPolygon& rXPoly, const GVBasePainter* pPainter, quint16 nRough)
{
    const quint16 nCount = rXPoly.GetPointCount();
    if (!nCount)
        return YPLPolygon();
    const quint32 nLast = nCount - 1u;

    // Counting pass, so that the result is allocated once.
    qint64 nTotal = 1;
    for (quint32 i = 0; i < nLast && nTotal < XPOLY_MAXFLAT;)
    {
        if (IsSegment(rXPoly, i))
        {
            nTotal += XToBezierStepCount(rXPoly, quint16(i), pPainter, nRough);
            i += 3;
        }
        else
        {
            ++nTotal;
            ++i;
        }
    }
    const quint16 nSize = quint16(std::min<qint64>(nTotal, XPOLY_MAXFLAT));

    YPLPolygon aPoly(nSize);
    aPoly[0] = rXPoly[0];
    quint32 s = 0, t = 0;
    while (s < nLast && t + 1 < nSize)
    {
        if (IsSegment(rXPoly, s))
        {
            qint64 c = XToBezierStepCount(rXPoly, quint16(s), pPainter, nRough);
            if (t + c >= nSize)
                c = nSize - 1 - t;
            XToBezier(rXPoly, quint16(s), aPoly, quint16(t), c);
            t += quint32(std::max<qint64>(c, 1));
            s += 3;
        }
        else
        {
            ++s;
            aPoly[quint16(t + 1)] = rXPoly[quint16(s)];
            ++t;
        }
    }
    return aPoly;
}

GVPRect XCalcPoly(const YPLXPolygon& rXPoly, const GVBasePainter*)
{
    const quint16 nCount = rXPoly.GetPointCount();
    if (!nCount)
        return GVPRect();
    const GVPPoint& p0 = rXPoly[0];
    GVPRect aRect(p0.x, p0.y, p0.x, p0.y);
    bool bControl = false;
    for (quint16 i = nCount - 1; i >= 1; --i)
    {
        if (rXPoly.IsControl(i))
            bControl = true;
        else
            Widen(aRect, rXPoly[i]);
    }
    if (rXPoly.IsControl(0))
        bControl = true;
    if (!bControl)
        return aRect;

    const quint32 nLast = nCount - 1u;
    for (quint32 i = 0; i < nLast;)
    {
        if (IsSegment(rXPoly, i))
        {
            XOutIterateBezier(Segment(rXPoly, quint16(i)), aRect, 8);
            i += 3;
        }
        else
        {
            ++i;
            Widen(aRect, rXPoly[quint16(i)]);
        }
    }
    return aRect;
}

void XOutIterateBezier(const YPLXPolygon& rBez, GVPRect& rRect, quint16 nDepth)
{
    if (InsideEdges(rRect, rBez[0]) && InsideEdges(rRect, rBez[1])
        && InsideEdges(rRect, rBez[2]) && InsideEdges(rRect, rBez[3]))
        return;
    if (nDepth && !IsBezierStraight(rBez))
    {
        YPLXPolygon aHalf(4, 16);
        aHalf.SetPointCount(4);
        SplitBezier(rBez, aHalf, 1);
        XOutIterateBezier(aHalf, rRect, quint16(nDepth - 1));
        aHalf[0] = aHalf[3];
        SplitBezier(rBez, aHalf, 0);
        XOutIterateBezier(aHalf, rRect, quint16(nDepth - 1));
    }
    else
    {
        Widen(rRect, rBez[3]);
    }
}

void SplitBezier(const YPLXPolygon& rBez, YPLXPolygon& rSplit, int bFirstHalf)
{
    // Signed 32-bit arithmetic, division truncating toward zero.
    const GVPPoint p0 = rBez[0], p1 = rBez[1], p2 = rBez[2], p3 = rBez[3];
    auto mix = [](std::initializer_list<qint64> aTerms, qint64 nDiv) {
        qint64 n = 0;
        for (qint64 v : aTerms)
            n += v;
        return qint32(n / nDiv);
    };
    if (bFirstHalf)
    {
        rSplit[0] = p0;
        rSplit[1] = GVPPoint(mix({p0.x, p1.x}, 2), mix({p0.y, p1.y}, 2));
        rSplit[2] = GVPPoint(mix({p0.x, 2 * qint64(p1.x), p2.x}, 4), mix({p0.y, 2 * qint64(p1.y), p2.y}, 4));
        rSplit[3] = GVPPoint(mix({p0.x, 3 * qint64(p1.x), 3 * qint64(p2.x), p3.x}, 8),
                             mix({p0.y, 3 * qint64(p1.y), 3 * qint64(p2.y), p3.y}, 8));
    }
    else
    {
        rSplit[1] = GVPPoint(mix({p1.x, 2 * qint64(p2.x), p3.x}, 4), mix({p1.y, 2 * qint64(p2.y), p3.y}, 4));
        rSplit[2] = GVPPoint(mix({p2.x, p3.x}, 2), mix({p2.y, p3.y}, 2));
        rSplit[3] = p3;
    }
}

int IsBezierStraight(const YPLXPolygon& rBez)
{
    const GVPPoint p0 = rBez[0], p1 = rBez[1], p2 = rBez[2], p3 = rBez[3];
    const qint64 dx = qint64(p3.x) - p0.x;
    const qint64 dy = qint64(p3.y) - p0.y;
    const qint64 D = std::max(std::llabs(dx), std::llabs(dy));
    if (D == 0)
        return 0;
    // Exact cross products: 33-bit differences need 128-bit integers.
    for (const GVPPoint* p : {&p1, &p2})
    {
        __int128 nCross = __int128(dy) * (qint64(p->x) - p0.x) - __int128(dx) * (qint64(p->y) - p0.y);
        if (nCross < 0)
            nCross = -nCross;
        if (nCross >= D)
            return 0;
    }
    if (p3.x != p0.x && (!Between(p1.x, p0.x, p3.x) || !Between(p2.x, p0.x, p3.x)))
        return 0;
    if (p3.y != p0.y && (!Between(p1.y, p0.y, p3.y) || !Between(p2.y, p0.y, p3.y)))
        return 0;
    return 1;
}

YPLPolygon ImplSubdivideBezier2(const YPLPolygon& rPoly)
{
    YPLPolygon aResult;
    rPoly.AdaptiveSubdivide(aResult, 1.0);
    return aResult;
}
