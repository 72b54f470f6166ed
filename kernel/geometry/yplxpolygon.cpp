/*
 * Keeps arrays of points with one flag byte per point, where two control points between ordinary
 * points form a cubic Bezier segment. Polygons share a reference-counted YPLXImpPolygon record;
 * methods that change points go through CheckReference first to get a record of their own, apart
 * from operator>>, which replaces the record itself. OpenSpace and InsertSpace make the gaps that
 * the insert and path methods fill. A path is built with MoveFirstTo, followed by LineTo and
 * BezierTo, which continue from aCurrentPoint. GenPath turns the result into a QPainterPath, and
 * the stream operators store and load points and flags.
 */
#include "kernel/geometry/yplxpolygon.h"

#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplpolygon.h"

#include <QtCore/QDataStream>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{

// Truncation toward zero, kept inside the coordinate range.
qint32 TruncCoord(double v)
{
    // True for NaN alone, which fails the range tests below and would make the cast undefined.
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<qint32>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<qint32>::min();
    return qint32(v);
}

bool SamePoint(const GVPPoint& a, const GVPPoint& b)
{
    return a.x == b.x && a.y == b.y;
}

// Clears the half-open range from nFrom up to, but not including, nTo.
void ZeroPoints(GVPPoint* pAry, quint32 nFrom, quint32 nTo)
{
    for (quint32 i = nFrom; i < nTo; ++i)
        pAry[i] = GVPPoint();
}

// The record of YPLXPolygon(Empty), never freed.
YPLXImpPolygon* SharedEmpty()
{
    // This record stays outside the reference counting, so code that touches nRefCount has to
    // compare with SharedEmpty() first.
    static YPLXImpPolygon* const pEmpty = new YPLXImpPolygon(0, 16);
    return pEmpty;
}

} // namespace

// ---------------------------------------------------------------------------
// YPLXImpPolygon

YPLXImpPolygon::YPLXImpPolygon(quint16 nInitSize, quint16 nGrow)
    : nResize(nGrow)
{
    Resize(nInitSize);
}

// Copies capacity, growth step, points and flags. The reference count and a kept old array belong
// to the source and are not taken over.
YPLXImpPolygon::YPLXImpPolygon(const YPLXImpPolygon& rImp)
    : nResize(rImp.nResize)
{
    Resize(rImp.nSize);
    std::copy(rImp.pPointAry, rImp.pPointAry + rImp.nPoints, pPointAry);
    // With no points both arrays may be null, and memcpy must not be given null pointers even for
    // zero bytes.
    if (rImp.nPoints)
        std::memcpy(pFlagAry, rImp.pFlagAry, rImp.nPoints);
    nPoints = rImp.nPoints;
}

YPLXImpPolygon::~YPLXImpPolygon()
{
    delete[] pPointAry;
    delete[] pFlagAry;
    delete[] pOldPointAry;
}

// Changes the capacity; points beyond a smaller size are lost. Growth from a non-zero size goes in
// whole steps of nResize, while a first allocation or a shrink is exact. With nSize 16 and a step
// of 16, asking for 17 gives 16 + 16 * (0 / 16 + 1) = 32, and asking for 33 gives 48.
void YPLXImpPolygon::Resize(quint16 nNewSize, bool bDeletePoints)
{
    if (nNewSize == nSize)
        return;

    quint32 nAlloc = nNewSize;
    if (nSize != 0 && nNewSize > nSize)
    {
        // A growth step of 0 would divide by zero: grow exactly instead.
        const quint32 nStep = nResize ? nResize : 1;
        nAlloc = nSize + nStep * ((nNewSize - nSize - 1) / nStep + 1);
        // The size is 16-bit: cap rather than wrap.
        nAlloc = std::min<quint32>(nAlloc, XPOLY_MAXPOINTS);
    }

    GVPPoint* pOldPoints = pPointAry;
    quint8* pOldFlags = pFlagAry;
    const quint32 nKeep = std::min<quint32>(nSize, nAlloc);

    pPointAry = nAlloc ? new GVPPoint[nAlloc] : nullptr;
    pFlagAry = nAlloc ? new quint8[nAlloc]() : nullptr;
    if (nKeep)
    {
        std::copy(pOldPoints, pOldPoints + nKeep, pPointAry);
        std::memcpy(pFlagAry, pOldFlags, nKeep);
    }
    nSize = quint16(nAlloc);
    if (nPoints > nSize)
        nPoints = nSize;

    delete[] pOldFlags;
    // A kept array lives only until the next resize.
    delete[] pOldPointAry;
    // Reset first, so that the members do not point to freed memory if the new points are not
    // kept.
    pOldPointAry = nullptr;
    bDeleteOldPoints = 0;
    if (bDeletePoints)
    {
        delete[] pOldPoints;
    }
    else
    {
        // Keeps references handed out by an earlier operator[] readable. In aPoly[9] = aPoly[2]
        // the right side may still refer to the old array after the left side has grown the
        // polygon.
        pOldPointAry = pOldPoints;
        bDeleteOldPoints = pOldPoints != nullptr;
    }
}

bool YPLXImpPolygon::InsertSpace(quint16 nPos, quint16 nCount)
{
    // Added in 32 bits, so too many points are refused with nothing changed instead of wrapping
    // around.
    const quint32 nNew = quint32(nPoints) + nCount;
    if (nNew > XPOLY_MAXPOINTS)
        return false;
    if (nNew > nSize)
        Resize(quint16(nNew));
    if (nPos > nPoints)
        nPos = nPoints;
    // The ranges overlap, so the tail is moved from its end backwards. With 4 points, nPos 1 and
    // nCount 3, points 1 to 3 move to 4 to 6 and slots 1 to 3 are cleared.
    std::copy_backward(pPointAry + nPos, pPointAry + nPoints, pPointAry + nNew);
    std::memmove(pFlagAry + nPos + nCount, pFlagAry + nPos, nPoints - nPos);
    ZeroPoints(pPointAry, nPos, nPos + nCount);
    std::memset(pFlagAry + nPos, 0, nCount);
    nPoints = quint16(nNew);
    return true;
}

void YPLXImpPolygon::Remove(quint16 nPos, quint16 nCount)
{
    const quint32 nEnd = quint32(nPos) + nCount;
    // A range that runs past the last point is ignored as a whole, not trimmed.
    if (!nCount || nEnd > nPoints)
        return;
    std::copy(pPointAry + nEnd, pPointAry + nPoints, pPointAry + nPos);
    std::memmove(pFlagAry + nPos, pFlagAry + nEnd, nPoints - nEnd);
    // The vacated tail is cleared because operator[] and SetPointCount can raise nPoints over it
    // again, which would bring the old points back. Removing 2 of 5 points at position 1 moves
    // points 3 and 4 to 1 and 2 and clears slots 3 and 4.
    ZeroPoints(pPointAry, nPoints - nCount, nPoints);
    std::memset(pFlagAry + nPoints - nCount, 0, nCount);
    nPoints = quint16(nPoints - nCount);
}

// ---------------------------------------------------------------------------
// YPLXPolygon: construction and sharing

YPLXPolygon::YPLXPolygon(quint16 nSize, quint16 nResize)
    : pImpXPolygon(new YPLXImpPolygon(nSize, nResize))
{
}

// Allocates nothing for the polygon; the first change gives it a record of its own through
// CheckReference.
YPLXPolygon::YPLXPolygon(NoStorage)
    : pImpXPolygon(SharedEmpty())
{
}

YPLXPolygon::YPLXPolygon(const YPLXPolygon& rPoly)
{
    if (rPoly.pImpXPolygon == SharedEmpty())
    {
        pImpXPolygon = rPoly.pImpXPolygon;
    }
    else if (rPoly.pImpXPolygon->nRefCount < 0xFFFF)
    {
        pImpXPolygon = rPoly.pImpXPolygon;
        ++pImpXPolygon->nRefCount;
    }
    else
    {
        // The 16-bit count is full: a copy of its own instead of a wrap.
        pImpXPolygon = new YPLXImpPolygon(*rPoly.pImpXPolygon);
    }
}

// The flags are copied with the points, so curves in rPoly stay curves.
YPLXPolygon::YPLXPolygon(const YPLPolygon& rPoly)
    : pImpXPolygon(new YPLXImpPolygon(rPoly.GetSize(), 16))
{
    const quint16 n = rPoly.GetSize();
    for (quint16 i = 0; i < n; ++i)
    {
        pImpXPolygon->pPointAry[i] = rPoly.GetPoint(i);
        pImpXPolygon->pFlagAry[i] = rPoly.GetFlags(i);
    }
    pImpXPolygon->nPoints = n;
}

// Passes no flags, which leaves them 0, and asks for the ring to be closed.
YPLXPolygon::YPLXPolygon(GVPPoint* pPoints, const int& nCount)
    : YPLXPolygon(pPoints, nullptr, nCount, 1)
{
}

YPLXPolygon::YPLXPolygon(GVPPoint* pPoints, unsigned char* pFlags, const int& nCount,
                         const int& nClose)
    : pImpXPolygon(nullptr)
{
    // A negative count becomes 0 and a large one is capped before it is narrowed to 16 bits. One
    // slot more than n is allocated where possible, for the closing point.
    const quint16 n = quint16(std::clamp(nCount, 0, int(XPOLY_MAXPOINTS)));
    pImpXPolygon = new YPLXImpPolygon(quint16(std::min<int>(n + 1, XPOLY_MAXPOINTS)), 16);
    if (!n || !pPoints)
        return;
    std::copy(pPoints, pPoints + n, pImpXPolygon->pPointAry);
    if (pFlags)
        std::memcpy(pImpXPolygon->pFlagAry, pFlags, n);
    pImpXPolygon->nPoints = n;
    // Four points whose first and last differ are stored as five. At the maximum count there is no
    // slot left, and the ring stays as given.
    if (nClose && n < XPOLY_MAXPOINTS && !SamePoint(pPoints[0], pPoints[n - 1]))
    {
        pImpXPolygon->pPointAry[n] = pPoints[0];
        pImpXPolygon->pFlagAry[n] = XPOLY_NORMAL;
        pImpXPolygon->nPoints = n + 1;
    }
}

YPLXPolygon::~YPLXPolygon()
{
    Release();
}

// Leaves pImpXPolygon null, so the caller must set a new record at once or be the destructor.
void YPLXPolygon::Release()
{
    if (pImpXPolygon != SharedEmpty() && --pImpXPolygon->nRefCount == 0)
        delete pImpXPolygon;
    pImpXPolygon = nullptr;
}

YPLXPolygon& YPLXPolygon::operator=(const YPLXPolygon& rPoly)
{
    if (rPoly.pImpXPolygon == pImpXPolygon)
        return *this;
    // The new record is obtained before the old one is released, so an allocation that throws
    // leaves this polygon with its points.
    YPLXImpPolygon* pNew = rPoly.pImpXPolygon;
    if (pNew == SharedEmpty())
        ;
    else if (pNew->nRefCount < 0xFFFF)
        ++pNew->nRefCount;
    else
        pNew = new YPLXImpPolygon(*pNew);
    Release();
    pImpXPolygon = pNew;
    return *this;
}

// Makes the record exclusive to this polygon. It must run before pPointAry or pFlagAry is fetched
// for writing, because it may replace the record: a pointer taken earlier would write into the
// points of the other holders.
void YPLXPolygon::CheckReference()
{
    if (pImpXPolygon == SharedEmpty())
    {
        pImpXPolygon = new YPLXImpPolygon(*pImpXPolygon);
    }
    else if (pImpXPolygon->nRefCount > 1)
    {
        --pImpXPolygon->nRefCount;
        pImpXPolygon = new YPLXImpPolygon(*pImpXPolygon);
    }
}

// ---------------------------------------------------------------------------
// Size, points and flags

void YPLXPolygon::SetSize(quint16 nSize)
{
    CheckReference();
    pImpXPolygon->Resize(nSize);
}

void YPLXPolygon::SetPointCount(quint16 nPoints)
{
    CheckReference();
    YPLXImpPolygon& r = *pImpXPolygon;
    if (r.nSize < nPoints)
        r.Resize(nPoints);
    // Dropped slots are cleared so that raising the count later shows empty points instead of the
    // old ones.
    if (nPoints < r.nPoints)
    {
        ZeroPoints(r.pPointAry, nPoints, r.nPoints);
        std::memset(r.pFlagAry + nPoints, 0, r.nPoints - nPoints);
    }
    r.nPoints = nPoints;
}

// Write access that grows the polygon on demand: with 3 points, index 7 raises the count to 8 and
// points 3 to 6 are the cleared slots between. Even a mere read through this overload unshares the
// record and can add points.
GVPPoint& YPLXPolygon::operator[](quint16 nPos)
{
    CheckReference();
    if (nPos == XPOLY_MAXPOINTS)
    {
        // Index 65535 would need 65536 points: writes there are dropped.
        static GVPPoint aDropped;
        // Reset on each call, so that a value written here earlier is not read back.
        aDropped = GVPPoint();
        return aDropped;
    }
    YPLXImpPolygon& r = *pImpXPolygon;
    if (nPos >= r.nSize)
        r.Resize(quint16(nPos + 1), false);
    if (nPos >= r.nPoints)
        r.nPoints = quint16(nPos + 1);
    return r.pPointAry[nPos];
}

// nPos must lie within the allocated arrays, as this neither grows them nor raises the point count
// the way operator[] does.
void YPLXPolygon::SetFlags(quint16 nPos, XPolyFlags eFlags)
{
    CheckReference();
    pImpXPolygon->pFlagAry[nPos] = eFlags;
}

// Symmetric points count as smooth too; CalcSmoothJoin and CalcTangent look at the exact flag to
// tell the two apart.
bool YPLXPolygon::IsSmooth(quint16 nPos) const
{
    const quint8 f = pImpXPolygon->pFlagAry[nPos];
    return f == XPOLY_SMOOTH || f == XPOLY_SYMMTR;
}

bool YPLXPolygon::IsClosed() const
{
    const YPLXImpPolygon& r = *pImpXPolygon;
    // A single point equals itself and so counts as closed, while an empty polygon does not.
    return r.nPoints > 0 && SamePoint(r.pPointAry[0], r.pPointAry[r.nPoints - 1]);
}

double YPLXPolygon::CalcDistance(quint16 nP1, quint16 nP2) const
{
    const GVPPoint& a = pImpXPolygon->pPointAry[nP1];
    const GVPPoint& b = pImpXPolygon->pPointAry[nP2];
    // Widened to 64 bits first, since the difference of two 32-bit coordinates can exceed 32 bits.
    const double dx = double(qint64(a.x) - b.x);
    const double dy = double(qint64(a.y) - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

GVPRect YPLXPolygon::GetBoundRect() const
{
    return XCalcPoly(*this);
}

// Compares points and flags up to the point count; capacity and growth step play no part. Polygons
// sharing a record are equal without a look at the points.
bool YPLXPolygon::operator==(const YPLXPolygon& rPoly) const
{
    const YPLXImpPolygon& a = *pImpXPolygon;
    const YPLXImpPolygon& b = *rPoly.pImpXPolygon;
    if (&a == &b)
        return true;
    if (a.nPoints != b.nPoints)
        return false;
    for (quint16 i = 0; i < a.nPoints; ++i)
    {
        if (!SamePoint(a.pPointAry[i], b.pPointAry[i]) || a.pFlagAry[i] != b.pFlagAry[i])
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Insertion and removal

bool YPLXPolygon::OpenSpace(quint16& rPos, quint16 nCount)
{
    CheckReference();
    // The clamped position goes back to the caller, which then writes at rPos. This is why passing
    // XPOLY_MAXPOINTS means append.
    rPos = std::min(rPos, pImpXPolygon->nPoints);
    return pImpXPolygon->InsertSpace(rPos, nCount);
}

void YPLXPolygon::Insert(quint16 nPos, const GVPPoint& rPt, XPolyFlags eFlags)
{
    const GVPPoint aPt(rPt); // rPt may live in this polygon's array
    if (!OpenSpace(nPos, 1))
        return;
    pImpXPolygon->pPointAry[nPos] = aPt;
    pImpXPolygon->pFlagAry[nPos] = eFlags;
}

void YPLXPolygon::Insert(quint16 nPos, const YPLXPolygon& rPoly)
{
    // Holding the source keeps it intact when it is this polygon itself.
    const YPLXPolygon aSrc(rPoly);
    // When a polygon is inserted into itself, aSrc is a second holder of the record, so
    // CheckReference inside OpenSpace gives this polygon a new one and the source stays unmoved.
    const quint16 n = aSrc.GetPointCount();
    if (!n || !OpenSpace(nPos, n))
        return;
    YPLXImpPolygon& r = *pImpXPolygon;
    std::copy(aSrc.pImpXPolygon->pPointAry, aSrc.pImpXPolygon->pPointAry + n, r.pPointAry + nPos);
    std::memcpy(r.pFlagAry + nPos, aSrc.pImpXPolygon->pFlagAry, n);
}

void YPLXPolygon::Insert(quint16 nPos, const YPLPolygon& rPoly)
{
    const quint16 n = rPoly.GetSize();
    if (!n || !OpenSpace(nPos, n))
        return;
    for (quint16 i = 0; i < n; ++i)
        pImpXPolygon->pPointAry[nPos + i] = rPoly.GetPoint(i);
}

void YPLXPolygon::Remove(quint16 nPos, quint16 nCount)
{
    // Tested before CheckReference, so a refused call does not copy a shared record.
    if (quint32(nPos) + nCount > pImpXPolygon->nPoints)
        return;
    CheckReference();
    pImpXPolygon->Remove(nPos, nCount);
}

// ---------------------------------------------------------------------------
// Path building

void YPLXPolygon::MoveFirstTo(const GVPPoint& rPt)
{
    // Copied because rPt may refer to a point in the array, which Insert can reallocate before
    // aCurrentPoint is set.
    const GVPPoint aPt(rPt);
    Insert(XPOLY_MAXPOINTS, aPt, XPOLY_NORMAL);
    aCurrentPoint = aPt;
}

void YPLXPolygon::LineTo(const GVPPoint& rPt)
{
    // A line of no length adds no point.
    if (SamePoint(rPt, aCurrentPoint))
        return;
    const GVPPoint aPt(rPt);
    Insert(XPOLY_MAXPOINTS, aPt, XPOLY_NORMAL);
    aCurrentPoint = aPt;
}

void YPLXPolygon::BezierTo(const GVPPoint& rCtrl1, const GVPPoint& rCtrl2, const GVPPoint& rEnd)
{
    if (SamePoint(rCtrl1, aCurrentPoint) && SamePoint(rCtrl2, aCurrentPoint)
        && SamePoint(rEnd, aCurrentPoint))
        return;
    // A curve needs a start point, so this does nothing until MoveFirstTo or another insert has
    // supplied one.
    if (!pImpXPolygon->nPoints)
        return;
    const GVPPoint c1(rCtrl1), c2(rCtrl2), e(rEnd);
    CheckReference();
    YPLXImpPolygon& r = *pImpXPolygon;
    const quint16 n = r.nPoints;
    if (!r.InsertSpace(n, 3))
        return;
    // The last point becomes the start of the curve and takes the value of aCurrentPoint. After
    // MoveFirstTo, one call leaves four points flagged smooth, control, control, normal, the
    // pattern GenPath looks for.
    r.pPointAry[n - 1] = aCurrentPoint;
    r.pFlagAry[n - 1] = XPOLY_SMOOTH;
    r.pPointAry[n] = c1;
    r.pFlagAry[n] = XPOLY_CONTROL;
    r.pPointAry[n + 1] = c2;
    r.pFlagAry[n + 1] = XPOLY_CONTROL;
    r.pPointAry[n + 2] = e;
    r.pFlagAry[n + 2] = XPOLY_NORMAL;
    aCurrentPoint = e;
}

// Repeats the first point at the end, which is the form IsClosed tests for.
void YPLXPolygon::Close()
{
    if (!pImpXPolygon->nPoints)
        return;
    const GVPPoint aFirst(pImpXPolygon->pPointAry[0]);
    Insert(XPOLY_MAXPOINTS, aFirst, XPOLY_NORMAL);
}

// ---------------------------------------------------------------------------
// Joins

void YPLXPolygon::CalcSmoothJoin(quint16 nCenter, quint16 nDrag, quint16 nPnt)
{
    CheckReference();
    if (!IsControl(nPnt))
        std::swap(nDrag, nPnt);

    GVPPoint* p = pImpXPolygon->pPointAry;
    qint64 dx = qint64(p[nDrag].x) - p[nCenter].x;
    qint64 dy = qint64(p[nDrag].y) - p[nCenter].y;
    const double fDiv = CalcDistance(nCenter, nDrag);
    // With the dragged point on the centre there is no direction to follow, and the ratio below
    // would divide by zero.
    if (fDiv == 0.0)
        return;
    const double fRatio = CalcDistance(nCenter, nPnt) / fDiv;
    // A smooth centre, or a drag point that is no control point, keeps nPnt at its own distance;
    // otherwise it mirrors nDrag exactly. With the centre at (0,0), nDrag at (10,0) and nPnt at
    // (0,5), the first case gives (-5,0) and the second (-10,0).
    if (GetFlags(nCenter) == XPOLY_SMOOTH || !IsControl(nDrag))
    {
        dx = TruncCoord(fRatio * double(dx));
        dy = TruncCoord(fRatio * double(dy));
    }
    p[nPnt].x = qint32(p[nCenter].x - dx);
    p[nPnt].y = qint32(p[nCenter].y - dy);
}

// Turns both neighbours onto a line through nCenter parallel to the one from nPrev to nNext,
// keeping their distances. With nPrev (0,0), nNext (8,0) and nCenter (0,6), the factors are 10/8
// and 6/8, giving nNext (10,6) and nPrev (-6,6). A symmetric centre uses the mean factor 1 for
// both: (8,6) and (-8,6).
void YPLXPolygon::CalcTangent(quint16 nCenter, quint16 nPrev, quint16 nNext)
{
    CheckReference();
    const double fAbs = CalcDistance(nNext, nPrev);
    if (fAbs == 0.0)
        return;
    GVPPoint* p = pImpXPolygon->pPointAry;
    const double dx = double(qint64(p[nNext].x) - p[nPrev].x);
    const double dy = double(qint64(p[nNext].y) - p[nPrev].y);
    double fNext = CalcDistance(nCenter, nNext) / fAbs;
    double fPrev = CalcDistance(nCenter, nPrev) / fAbs;
    if (GetFlags(nCenter) == XPOLY_SYMMTR)
        fNext = fPrev = (fNext + fPrev) * 0.5;
    const GVPPoint c(p[nCenter]);
    p[nNext].x = qint32(c.x + TruncCoord(dx * fNext));
    p[nNext].y = qint32(c.y + TruncCoord(dy * fNext));
    p[nPrev].x = qint32(c.x - TruncCoord(dx * fPrev));
    p[nPrev].y = qint32(c.y - TruncCoord(dy * fPrev));
}

// Replaces the two middle points of four with control points, so that the curve passes close to
// where those points were. It leaves the points alone if one of the four is already a control
// point, or if the path along them is shorter than 20.
void YPLXPolygon::PointsToBezier(quint16 nFirst)
{
    if (int(nFirst) >= int(pImpXPolygon->nPoints) - 3)
        return;
    for (int i = 0; i < 4; ++i)
    {
        if (IsControl(quint16(nFirst + i)))
            return;
    }
    CheckReference();

    double l1 = CalcDistance(nFirst, nFirst + 1);
    double l2 = l1 + CalcDistance(nFirst + 1, nFirst + 2);
    const double l = l2 + CalcDistance(nFirst + 2, nFirst + 3);
    if (l < 20)
        return;
    // The formulas divide by t1, t2, 1 - t1 and 1 - t2, so coinciding points need their lengths
    // moved apart. If the last three points coincide, l1 = l2 = l = 30 becomes l2 = 29 and l1 =
    // 28.
    if (l2 == l)
        l2 = l2 - 1;
    if (l1 == l)
        l1 = l2 - 1;
    if (l1 <= 0)
        l1 = 1;
    if (l2 <= 0 || l2 == l1)
        l2 = l1 + 1;

    // t1 and t2 are the shares of the path length at the two middle points and serve as their
    // curve parameters. Four points spaced 10 apart on a line give 1/3 and 2/3.
    const double t1 = l1 / l, u1 = 1 - t1, t2 = l2 / l, u2 = 1 - t2;
    const double v = 3 * (1 - (t1 * u2) / (t2 * u1));
    GVPPoint* p = pImpXPolygon->pPointAry + nFirst;

    // Solves the cubic Bezier equation for one axis, with the curve at p1 for t1 and at p2 for t2.
    // c1 comes from eliminating c2 between the two equations, then c2 follows from the second, so
    // the order matters. For 0, 10, 20, 30 the controls come to about 10 and 20.
    auto fit = [&](double p0, double p1, double p2, double p3, double& c1, double& c2) {
        c1 = ((p1 / (t1 * u1 * u1) - p2 * t1 / (t2 * t2 * u1 * u2)) / v)
             - p0 * (u1 / t1 + u2 / t2) / 3 + p3 * (t1 * t2 / (u1 * u2)) / 3;
        c2 = p2 / (3 * t2 * t2 * u2) - p0 * u2 * u2 / (3 * t2 * t2) - c1 * u2 / t2
             - p3 * t2 / (3 * u2);
    };
    double x1, x2, y1, y2;
    fit(p[0].x, p[1].x, p[2].x, p[3].x, x1, x2);
    fit(p[0].y, p[1].y, p[2].y, p[3].y, y1, y2);
    // Stored after both axes are solved, because fit reads the old middle points.
    p[1] = GVPPoint(TruncCoord(x1), TruncCoord(y1));
    p[2] = GVPPoint(TruncCoord(x2), TruncCoord(y2));
    pImpXPolygon->pFlagAry[nFirst + 1] = XPOLY_CONTROL;
    pImpXPolygon->pFlagAry[nFirst + 2] = XPOLY_CONTROL;
}

// ---------------------------------------------------------------------------
// Arrow heads

void YPLXPolygon::GetStartArrowCutLength(GVPPoint& rPt, long nLen) const
{
    if (pImpXPolygon->nPoints < 2)
        return;
    const GVPPoint* p = pImpXPolygon->pPointAry;
    const GVPPoint d(p[1].x - p[0].x, p[1].y - p[0].y);
    const double fLen = d.ManhattanLength();
    if (nLen != 0 && fLen != 0.0)
    {
        // Moves rPt from the start towards the second point, in proportion to nLen. For a first
        // segment from (0,0) to (100,0) with a length of 100, nLen 10 shifts x by 10.
        rPt.x += RoundValue(d.x / fLen * nLen);
        rPt.y += RoundValue(d.y / fLen * nLen);
    }
}

void YPLXPolygon::GetEndArrowCutLength(GVPPoint& rPt, long nLen) const
{
    const quint16 n = pImpXPolygon->nPoints;
    if (n < 2)
        return;
    const GVPPoint* p = pImpXPolygon->pPointAry;
    const GVPPoint d(p[n - 1].x - p[n - 2].x, p[n - 1].y - p[n - 2].y);
    const double fLen = d.ManhattanLength();
    if (nLen != 0 && fLen != 0.0)
    {
        // Subtracts, because d points towards the end and the cut goes back along the last
        // segment.
        rPt.x -= RoundValue(d.x / fLen * nLen);
        rPt.y -= RoundValue(d.y / fLen * nLen);
    }
}

void YPLXPolygon::ShortStartArrow(long nLen)
{
    if (pImpXPolygon->nPoints < 2)
        return;
    CheckReference();
    GVPPoint aPt(pImpXPolygon->pPointAry[0]);
    GetStartArrowCutLength(aPt, nLen);
    pImpXPolygon->pPointAry[0] = aPt;
}

void YPLXPolygon::ShortEndArrow(long nLen)
{
    const quint16 n = pImpXPolygon->nPoints;
    if (n < 2)
        return;
    CheckReference();
    GVPPoint aPt(pImpXPolygon->pPointAry[n - 1]);
    GetEndArrowCutLength(aPt, nLen);
    pImpXPolygon->pPointAry[n - 1] = aPt;
}

// ---------------------------------------------------------------------------
// Transformations

void YPLXPolygon::Move(long nHorzMove, long nVertMove)
{
    // A move by nothing returns before CheckReference and so keeps the record shared.
    if (!nHorzMove && !nVertMove)
        return;
    CheckReference();
    GVPPoint* p = pImpXPolygon->pPointAry;
    for (quint16 i = 0; i < pImpXPolygon->nPoints; ++i)
    {
        p[i].x = qint32(p[i].x + nHorzMove);
        p[i].y = qint32(p[i].y + nVertMove);
    }
}

void YPLXPolygon::Translate(const GVPPoint& rTrans)
{
    // Copied first, since rTrans may be one of the points being moved and would change halfway
    // through the loop.
    const GVPPoint d(rTrans);
    CheckReference();
    GVPPoint* p = pImpXPolygon->pPointAry;
    for (quint16 i = 0; i < pImpXPolygon->nPoints; ++i)
    {
        p[i].x = qint32(qint64(p[i].x) + d.x);
        p[i].y = qint32(qint64(p[i].y) + d.y);
    }
}

void YPLXPolygon::Scale(double fSx, double fSy)
{
    CheckReference();
    GVPPoint* p = pImpXPolygon->pPointAry;
    for (quint16 i = 0; i < pImpXPolygon->nPoints; ++i)
    {
        // Scales about the origin and truncates toward zero: at a factor of 0.5, both 7 and -7
        // lose their fraction and become 3 and -3.
        p[i].x = TruncCoord(p[i].x * fSx);
        p[i].y = TruncCoord(p[i].y * fSy);
    }
}

void YPLXPolygon::Rotate(const GVPPoint& rCenter, double fSin, double fCos)
{
    // The centre may be a point of this polygon, so the loop works with a copy.
    const GVPPoint c(rCenter);
    CheckReference();
    GVPPoint* p = pImpXPolygon->pPointAry;
    for (quint16 i = 0; i < pImpXPolygon->nPoints; ++i)
    {
        const double dx = double(p[i].x) - c.x;
        const double dy = double(p[i].y) - c.y;
        // Adding 0.5 before floor rounds to the nearest unit. With fSin 1 and fCos 0, a point 10
        // to the right of the centre lands 10 above it where y grows downwards.
        p[i].x = TruncCoord(c.x + std::floor(fCos * dx + fSin * dy + 0.5));
        p[i].y = TruncCoord(c.y - std::floor(fSin * dx - fCos * dy + 0.5));
    }
}

void YPLXPolygon::Rotate(const GVPPoint& rCenter, quint16 nAngle)
{
    // The angle is in tenths of a degree: 900 gives pi / 2. Whole turns leave the points
    // untouched.
    const quint16 a = nAngle % 3600;
    if (!a)
        return;
    const double fRad = a * M_PI / 1800.0;
    Rotate(rCenter, std::sin(fRad), std::cos(fRad));
}

void YPLXPolygon::SlantX(long nYRef, double fA, double fB)
{
    CheckReference();
    GVPPoint* p = pImpXPolygon->pPointAry;
    for (quint16 i = 0; i < pImpXPolygon->nPoints; ++i)
    {
        // Taken before y is overwritten, since both new coordinates depend on the old distance.
        // With nYRef 100, fA 0.5 and fB 1, the point (20,110) has dy 10 and becomes (25,110).
        const double dy = double(p[i].y) - nYRef;
        p[i].x = TruncCoord(p[i].x + double(TruncCoord(dy * fA)));
        p[i].y = TruncCoord(nYRef + double(TruncCoord(dy * fB)));
    }
}

void YPLXPolygon::SlantY(long nXRef, double fA, double fB)
{
    CheckReference();
    GVPPoint* p = pImpXPolygon->pPointAry;
    for (quint16 i = 0; i < pImpXPolygon->nPoints; ++i)
    {
        const double dx = double(p[i].x) - nXRef;
        p[i].x = TruncCoord(nXRef + double(TruncCoord(dx * fB)));
        // The shift is subtracted here, unlike in SlantX: with nXRef 0, fA 0.5 and fB 1, the point
        // (10,50) becomes (10,45).
        p[i].y = TruncCoord(p[i].y - double(TruncCoord(dx * fA)));
    }
}

// Maps the reference rectangle onto a four-cornered shape by bilinear interpolation. The corners
// are expected in the order top left, top right, bottom right, bottom left. Points outside the
// rectangle are extrapolated.
void YPLXPolygon::Distort(const GVPRect& rRefRect, const YPLXPolygon& rDistortedRect)
{
    if (rRefRect.bottom == GVP_RECT_EMPTY || rDistortedRect.GetPointCount() < 4)
        return;
    const GVPSize aSize = rRefRect.GetSize();
    const double W = aSize.cx, H = aSize.cy;
    if (W == 0 || H == 0)
        return;
    const YPLXPolygon aQuad(rDistortedRect);
    // Copying the corners out means that a polygon distorted by itself still uses its old corners.
    const GVPPoint q0 = aQuad[0], q1 = aQuad[1], q2 = aQuad[2], q3 = aQuad[3];
    const double fLeft = rRefRect.left, fTop = rRefRect.top;
    CheckReference();
    GVPPoint* p = pImpXPolygon->pPointAry;
    for (quint16 i = 0; i < pImpXPolygon->nPoints; ++i)
    {
        // Relative position in the rectangle, kept in tx and ty because p[i].x is overwritten
        // before y is worked out. At tx = ty = 0.5 the result is the mean of the four corners.
        const double tx = (p[i].x - fLeft) / W, ty = (p[i].y - fTop) / H;
        const double ux = 1 - tx, uy = 1 - ty;
        p[i].x = TruncCoord((tx * q2.x + ux * q3.x) * ty + (ux * q0.x + tx * q1.x) * uy);
        p[i].y = TruncCoord((ty * q3.y + uy * q0.y) * ux + tx * (uy * q1.y + ty * q2.y));
    }
}

// Makes the point with the smallest x the first one, the smaller y deciding ties: (5,0), (1,4),
// (1,2) becomes (1,2), (5,0), (1,4).
void YPLXPolygon::Rotate20()
{
    const quint16 n = pImpXPolygon->nPoints;
    if (n < 2)
        return;
    const GVPPoint* p = pImpXPolygon->pPointAry;
    quint16 nBest = 0;
    for (quint16 i = 1; i < n; ++i)
    {
        const GVPPoint& b = p[nBest];
        if (p[i].x < b.x || (p[i].x == b.x && p[i].y <= b.y))
            nBest = i;
    }
    if (!nBest)
        return;
    CheckReference();
    GVPPoint* w = pImpXPolygon->pPointAry;
    std::rotate(w, w + nBest, w + n);
}

// ---------------------------------------------------------------------------
// Painter path

void YPLXPolygon::GenPath(QPainterPath& rPath) const
{
    const YPLXImpPolygon& r = *pImpXPolygon;
    if (!r.nPoints)
        return;
    const GVPPoint* p = r.pPointAry;
    const quint8* f = r.pFlagAry;
    // Built separately and added at the end, so what rPath already holds is kept.
    QPainterPath aPath;
    aPath.moveTo(p[0].x, p[0].y);
    quint32 i = 1;
    while (i < r.nPoints)
    {
        // A curve needs two control points followed by an ordinary one; a control point outside
        // that pattern is drawn as a line end. The 32-bit index keeps i + 2 from wrapping.
        if (i + 2 < r.nPoints && f[i] == XPOLY_CONTROL && f[i + 1] == XPOLY_CONTROL
            && f[i + 2] != XPOLY_CONTROL)
        {
            aPath.cubicTo(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y);
            i += 3;
        }
        else
        {
            aPath.lineTo(p[i].x, p[i].y);
            ++i;
        }
    }
    if (IsClosed())
        aPath.closeSubpath();
    rPath.addPath(aPath);
}

// ---------------------------------------------------------------------------
// Stream form: 16-bit count, the points, the flag bytes

QDataStream& operator<<(QDataStream& rOStream, const YPLXPolygon& rPoly)
{
    // Only what the reader keeps: its points, its coordinates.
    const YPLXImpPolygon& r = *rPoly.pImpXPolygon;
    // Uses the same limit as operator>>, so what is written here is read back without dropping
    // points.
    const quint16 n = std::min(r.nPoints, XPOLY_MAXREAD);
    rOStream << n;
    for (quint16 i = 0; i < n; ++i)
        rOStream << GVPStoredCoord(r.pPointAry[i].x) << GVPStoredCoord(r.pPointAry[i].y);
    if (n)
        rOStream.writeRawData(reinterpret_cast<const char*>(r.pFlagAry), n);
    return rOStream;
}

QDataStream& operator>>(QDataStream& rIStream, YPLXPolygon& rPoly)
{
    quint16 nCount = 0;
    rIStream >> nCount;
    const quint16 nKeep = std::min(nCount, XPOLY_MAXREAD);

    // A record with no other holder is reused. Otherwise this polygon gives up its share and gets
    // an empty record, which avoids the copy of old points that CheckReference would make.
    if (rPoly.pImpXPolygon != SharedEmpty() && rPoly.pImpXPolygon->nRefCount == 1)
    {
        rPoly.pImpXPolygon->Resize(nKeep);
    }
    else
    {
        if (rPoly.pImpXPolygon != SharedEmpty())
            --rPoly.pImpXPolygon->nRefCount;
        rPoly.pImpXPolygon = new YPLXImpPolygon(nKeep, 16);
    }
    YPLXImpPolygon& r = *rPoly.pImpXPolygon;
    // Resize keeps old contents, so the whole capacity is cleared, not just the part about to be
    // read.
    ZeroPoints(r.pPointAry, 0, r.nSize);
    if (r.nSize)
        std::memset(r.pFlagAry, 0, r.nSize);
    r.nPoints = nKeep;

    // Runs over the full stored count, even beyond nKeep, because the flag bytes follow the last
    // point and the stream has to reach them. With 10 points over the limit, 10 are read and
    // dropped here and 10 flag bytes are skipped below.
    for (quint32 i = 0; i < nCount; ++i)
    {
        qint32 x = 0, y = 0;
        rIStream >> x >> y;
        // A coordinate that fails the check turns the whole point into (0,0), while its place in
        // the count is kept.
        if (!GVPCheckCoord(rIStream, x) || !GVPCheckCoord(rIStream, y))
            x = y = 0;
        if (i < nKeep)
            r.pPointAry[i] = GVPPoint(x, y);
    }
    if (nKeep)
        rIStream.readRawData(reinterpret_cast<char*>(r.pFlagAry), nKeep);
    if (nCount > nKeep)
        rIStream.skipRawData(nCount - nKeep);
    // A short read leaves the status set and the missing flags 0.

    // Never end in a dangling control point.
    while (r.nPoints > 0 && r.pFlagAry[r.nPoints - 1] == XPOLY_CONTROL)
        r.Remove(quint16(r.nPoints - 1), 1);
    return rIStream;
}
