/*
 * Keeps the cutter's polygons as shared, reference-counted point arrays and answers geometric
 * questions about them: length, orientation, containment and edge cuts. Methods that alter points
 * or the closed flag call CheckReference first, which gives the polygon its own copy while others
 * share the record. Storage growth can leave the replaced array parked for one more step;
 * CheckPointDelete, called at the start of most operations, frees it. Integer polygons come in
 * with y negated and go out through GetPolygon, which negates y again and truncates. Edge cuts are
 * worked out by the static FindCut from start points and direction vectors, and the overloads
 * taking edge indices only prepare its arguments.
 */
#include "kernel/geometry/gvpsmallwatcher.h"

#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

const double kEps = GVP_CUT_EPSILON;

// Accepts positions along an edge from 1e-7 up to 0.9999999, so a hit at either end of the edge is
// not an interior one. NaN fails the comparison and is refused.
bool interior(double t)
{
    return t >= kEps && t <= 0.9999999;
}

// Cutter coordinates back to integers: truncation, held inside the integer
// range so that a stray huge value cannot overflow the conversion.
int truncated(double v)
{
    // NaN passes through a clamp unchanged and has no defined conversion to int, so it is caught
    // first. Otherwise 3.9 gives 3 and -3.9 gives -3.
    if (!(v == v))
        return 0;
    const double fMax = std::numeric_limits<int>::max();
    const double fMin = std::numeric_limits<int>::min();
    return int(std::trunc(std::clamp(v, fMin, fMax)));
}

void zeroPoints(Vector3D* p, int n)
{
    for (int i = 0; i < n; ++i)
        p[i] = Vector3D();
}

} // namespace

// Counts crossings of a ray running from the tested point towards larger x; each crossing flips
// bInside, so an odd number means inside. With bTouch, a vertex coinciding with the point settles
// the answer as inside and stops the walk.
bool GVPInsideTest::Edge(const Vector3D& rP, const Vector3D& rQ)
{
    if (bTouch && GVPCutPointsCoincide(rP, aPnt)) {
        bInside = true;
        return false;
    }
    // An edge matters only when its ends lie on different sides of the point's height. A vertex
    // level with the point counts as above, so two edges meeting there are not both counted when
    // the outline passes through. This also keeps the divisor below from being zero.
    const bool bQAbove = rQ.y - aPnt.y > -kEps;
    if (bQAbove == (rP.y - aPnt.y > -kEps))
        return true;
    const bool bQRight = rQ.x - aPnt.x > -kEps;
    // With both ends on the same side in x, the crossing needs no division: to the right it flips
    // the state, to the left it is ignored.
    if (bQRight == (rP.x - aPnt.x > -kEps)) {
        if (bQRight)
            bInside = !bInside;
        return true;
    }
    // The x where the edge meets the point's height. For P (0,0), Q (4,4) and the point (1,2) it
    // is 0 - (0 - 2) * 4 / 4 = 2, right of 1, so the state flips. Without bTouch, a crossing up to
    // the tolerance left of the point still counts.
    const double fCx = rP.x - (rP.y - aPnt.y) * (rQ.x - rP.x) / (rQ.y - rP.y);
    if (bTouch ? aPnt.x < fCx : fCx - aPnt.x > -kEps)
        bInside = !bInside;
    return true;
}

// ---------------------------------------------------------------------------

GVPSmallData::GVPSmallData(quint16 nInitSize, quint16 nNewResize) : nResize(nNewResize)
{
    Resize(nInitSize, true);
}

// The copy starts with a reference count of one and no parked array, whatever the source had.
// Capacity, growth step, points and closed flag are taken over.
GVPSmallData::GVPSmallData(GVPSmallData& rData) : nResize(rData.nResize)
{
    rData.CheckPointDelete();
    Resize(rData.nSize, true);
    nPoints = rData.nPoints;
    std::copy(rData.pPointAry, rData.pPointAry + nPoints, pPointAry);
    SetClosedFlag(rData.IsClosed());
}

GVPSmallData::~GVPSmallData()
{
    delete[] pPointAry;
    delete[] pOldPointAry;
}

// Ends the life of the parked array: point references into it must not be used after this call.
void GVPSmallData::CheckPointDelete()
{
    if (nFlags & FlagDeleteOld) {
        delete[] pOldPointAry;
        pOldPointAry = nullptr;
        nFlags &= ~FlagDeleteOld;
    }
}

void GVPSmallData::SetClosedFlag(bool bClosed)
{
    if (bClosed)
        nFlags |= FlagClosed;
    else
        nFlags &= ~FlagClosed;
}

// Reallocates to the new capacity and keeps the points that fit. Growth from a non-zero capacity
// goes in whole steps of nResize: from 16 with step 16, a request for 20 gives 32. A first
// allocation and a reduction take the exact size.
void GVPSmallData::Resize(quint16 nNewSize, bool bDeletePoints)
{
    if (nNewSize == nSize)
        return;
    // There is room for one parked array only, so an earlier one has to go before this call may
    // park another.
    CheckPointDelete();
    int nTarget = nNewSize;
    if (nSize && nSize < nNewSize) {
        const int nStep = nResize ? nResize : 1;
        nTarget = nSize + nStep * ((nNewSize - nSize + nStep - 1) / nStep);
        // The capacity is stored in 16 bits; rounding up to a step must not carry it past 65535.
        nTarget = std::min(nTarget, 0xFFFF);
    }
    Vector3D* pOld = pPointAry;
    pPointAry = nTarget ? new Vector3D[nTarget] : nullptr;
    const int nKeep = std::min<int>(nSize, nTarget);
    if (pOld)
        std::copy(pOld, pOld + nKeep, pPointAry);
    nSize = quint16(nTarget);
    if (nPoints > nSize)
        nPoints = nSize;
    // With bDeletePoints false the old array is parked instead of freed, which keeps a reference
    // handed out just before readable.
    if (bDeletePoints || !pOld) {
        delete[] pOld;
    } else {
        pOldPointAry = pOld;
        nFlags |= FlagDeleteOld;
    }
}

// Opens a gap of zero points at nPos; a position past the count appends instead.
bool GVPSmallData::InsertSpace(quint16 nPos, quint16 nCount)
{
    const int nNew = int(nPoints) + nCount;
    if (nNew > 0xFFFF)
        return false;
    if (nNew > nSize)
        Resize(quint16(nNew), true);
    const quint16 nFrom = std::min(nPos, nPoints);
    // Source and target overlap and the points shift upwards, so they are moved from the last one
    // down; a forward move would overwrite points not yet moved.
    std::move_backward(pPointAry + nFrom, pPointAry + nPoints, pPointAry + nPoints + nCount);
    zeroPoints(pPointAry + nFrom, nCount);
    nPoints = quint16(nNew);
    return true;
}

// A range reaching past the count is ignored as a whole, not shortened. Removing 2 points at
// position 1 from 5 moves points 3 and 4 to 1 and 2, then clears slots 3 and 4 to keep unused
// entries zero.
void GVPSmallData::Remove(quint16 nPos, quint16 nCount)
{
    if (int(nPos) + nCount > nPoints)
        return;
    std::move(pPointAry + nPos + nCount, pPointAry + nPoints, pPointAry + nPos);
    nPoints = quint16(nPoints - nCount);
    zeroPoints(pPointAry + nPoints, nCount);
}

// ---------------------------------------------------------------------------

GVPSmallWatcher::GVPSmallWatcher(quint16 nInitSize, quint16 nResize)
    : pImp(new GVPSmallData(nInitSize, nResize))
{
}

GVPSmallWatcher::GVPSmallWatcher(const GVPSmallWatcher& rPoly) : pImp(rPoly.pImp)
{
    ++pImp->nRefCount;
}

GVPSmallWatcher::GVPSmallWatcher(const YPLXPolygon& rPoly, double fScale)
    : pImp(new GVPSmallData(rPoly.GetPointCount(), 4))
{
    quint16 nCount = rPoly.GetPointCount();
    for (quint16 i = 0; i < nCount; ++i) {
        const GVPPoint& rPt = rPoly[i];
        if (fScale == 1.0)
            pImp->pPointAry[i] = Vector3D(rPt.x, -double(rPt.y), 0.0);
        else
            pImp->pPointAry[i] = Vector3D(rPt.x * fScale, -rPt.y * fScale, 0.0);
    }
    // Four points whose last equals the first become three points and the closed flag. The dropped
    // slot is cleared because entries past the count must be zero.
    if (nCount >= 2 && rPoly[0] == rPoly[nCount - 1]) {
        pImp->SetClosedFlag(true);
        --nCount;
        pImp->pPointAry[nCount] = Vector3D();
    }
    pImp->nPoints = nCount;
}

GVPSmallWatcher::~GVPSmallWatcher()
{
    ReleaseData();
}

void GVPSmallWatcher::ReleaseData()
{
    if (--pImp->nRefCount == 0)
        delete pImp;
}

GVPSmallWatcher& GVPSmallWatcher::operator=(const GVPSmallWatcher& rPoly)
{
    // The source is counted up before the old record is released, so self-assignment cannot drop
    // the count to zero and delete the record in use.
    ++rPoly.pImp->nRefCount;
    ReleaseData();
    pImp = rPoly.pImp;
    return *this;
}

// Detaches this polygon before a change. The old record has at least one other owner, so it
// survives the decrement and can still be copied from.
void GVPSmallWatcher::CheckReference()
{
    if (pImp->nRefCount > 1) {
        --pImp->nRefCount;
        pImp = new GVPSmallData(*pImp);
    }
}

void GVPSmallWatcher::SetClosed(bool bClosed)
{
    if (IsClosed() == bClosed)
        return;
    CheckReference();
    pImp->SetClosedFlag(bClosed);
}

void GVPSmallWatcher::SetSize(quint16 nNewSize)
{
    CheckReference();
    pImp->Resize(nNewSize, true);
}

// Points added by raising the count read as zero, since unused slots are kept zero; lowering it
// clears the slots given up.
void GVPSmallWatcher::SetPointCount(quint16 nPoints)
{
    CheckReference();
    pImp->CheckPointDelete();
    if (nPoints > pImp->nSize)
        pImp->Resize(nPoints, true);
    if (nPoints < pImp->nPoints)
        zeroPoints(pImp->pPointAry + nPoints, pImp->nPoints - nPoints);
    pImp->nPoints = nPoints;
}

void GVPSmallWatcher::Remove(quint16 nPos, quint16 nCount)
{
    CheckReference();
    pImp->CheckPointDelete();
    pImp->Remove(nPos, nCount);
}

const Vector3D& GVPSmallWatcher::operator[](quint16 nPos) const
{
    static const Vector3D aNone;
    pImp->CheckPointDelete();
    // Reading beyond the capacity yields the zero point and changes nothing.
    return nPos < pImp->nSize ? pImp->pPointAry[nPos] : aNone;
}

// Access through a non-const polygon counts as a write: it detaches shared data and raises the
// point count to nPos + 1, even if the caller only reads.
Vector3D& GVPSmallWatcher::operator[](quint16 nPos)
{
    CheckReference();
    pImp->CheckPointDelete();
    if (nPos == 0xFFFF) {
        // No count can reach this index; the write goes to a scratch point.
        static Vector3D aScratch;
        aScratch = Vector3D();
        return aScratch;
    }
    // The replaced array is parked here, so in an assignment between two points of one polygon the
    // source reference outlives the growth. The next access frees it.
    if (nPos >= pImp->nSize)
        pImp->Resize(quint16(nPos + 1), false);
    if (nPos >= pImp->nPoints)
        pImp->nPoints = quint16(nPos + 1);
    return pImp->pPointAry[nPos];
}

// Compares the points in order; the closed flag and the capacity play no part, nor is a different
// starting vertex matched.
bool GVPSmallWatcher::operator==(const GVPSmallWatcher& rPoly) const
{
    if (pImp == rPoly.pImp)
        return true;
    if (pImp->nPoints != rPoly.pImp->nPoints)
        return false;
    return std::equal(pImp->pPointAry, pImp->pPointAry + pImp->nPoints, rPoly.pImp->pPointAry);
}

// Adds the edge from last to first point only for a closed polygon: (0,0), (3,4) measures 5 open
// and 10 closed.
double GVPSmallWatcher::length() const
{
    pImp->CheckPointDelete();
    const quint16 n = pImp->nPoints;
    const Vector3D* p = pImp->pPointAry;
    if (n < 2)
        return 0.0;
    double fLen = 0.0;
    for (quint16 i = 1; i < n; ++i)
        fLen += (p[i] - p[i - 1]).GetLength();
    if (IsClosed())
        fLen += (p[0] - p[n - 1]).GetLength();
    return fLen;
}

// Returns the index of the vertex with the smallest x, ties going to smaller y, then smaller z;
// among equal points the first wins. GetNormal relies on this being an extreme corner of the
// outline.
quint16 GVPSmallWatcher::GetHighestEdge() const
{
    pImp->CheckPointDelete();
    const quint16 n = pImp->nPoints;
    const Vector3D* p = pImp->pPointAry;
    quint16 nBest = 0;
    if (n < 2)
        return 0;
    for (quint16 i = 1; i < n; ++i) {
        const Vector3D& b = p[nBest];
        if (p[i].x < b.x || (p[i].x == b.x && (p[i].y < b.y || (p[i].y == b.y && p[i].z < b.z))))
            nBest = i;
    }
    return nBest;
}

// Takes the normal from the two edges meeting at the extreme vertex, where the outline cannot bend
// inwards. Fewer than three points, coinciding neighbours or a product too short to normalise give
// (0, 0, -1).
Vector3D GVPSmallWatcher::GetNormal() const
{
    const Vector3D aDefault(0.0, 0.0, -1.0);
    const quint16 n = pImp->nPoints;
    if (n <= 2)
        return aDefault;
    const quint16 nMid = GetHighestEdge();
    const Vector3D* p = pImp->pPointAry;
    const Vector3D& rM = p[nMid];
    quint16 nPrev = nMid, nNext = nMid;
    // Repeated points would give an edge of zero length, so the walk goes on to the nearest
    // differing neighbour, at most once round.
    for (quint16 k = 1; k < n; ++k) {
        nPrev = nPrev ? nPrev - 1 : n - 1;
        if (p[nPrev] != rM)
            break;
    }
    for (quint16 k = 1; k < n; ++k) {
        nNext = nNext + 1 < n ? nNext + 1 : 0;
        if (p[nNext] != rM)
            break;
    }
    const Vector3D& rC = p[nPrev];
    const Vector3D& rD = p[nNext];
    if (rM == rC || rM == rD || rC == rD)
        return aDefault;
    Vector3D aNormal = (rC - rM) | (rD - rM);
    const double fLen = aNormal.GetLength();
    if (fLen < kEps || fLen == 0.0)
        return aDefault;
    if (fLen != 1.0)
        aNormal /= fLen;
    return aNormal;
}

// The answer is relative to the normal passed in: true when both normals point to the same side or
// are perpendicular.
bool GVPSmallWatcher::IsClockwise(const Vector3D& rNormal) const
{
    return GetNormal().Scalar(rNormal) >= 0.0;
}

void GVPSmallWatcher::FlipDirection()
{
    CheckReference();
    pImp->CheckPointDelete();
    std::reverse(pImp->pPointAry, pImp->pPointAry + pImp->nPoints);
}

void GVPSmallWatcher::RemoveDoublePoints()
{
    CheckReference();
    pImp->CheckPointDelete();
    Vector3D* p = pImp->pPointAry;
    quint16 n = pImp->nPoints;
    if (!n)
        return;
    // Trailing copies of the first point go first and turn into the closed flag. Both passes stop
    // at three points, so duplicates may remain in a small polygon.
    while (n > 3 && p[n - 1] == p[0]) {
        --n;
        p[n] = Vector3D();
        pImp->SetClosedFlag(true);
    }
    pImp->nPoints = n;
    // Running from the end keeps the indices still to be visited valid after a removal. For A B B
    // C A, the first pass leaves A B B C and this one A B C.
    for (int i = n - 1; i >= 1 && pImp->nPoints > 3; --i) {
        if (p[i] == p[i - 1])
            pImp->Remove(quint16(i), 1);
    }
}

bool GVPSmallWatcher::IsInside(const Vector3D& rPnt, bool bTouch) const
{
    pImp->CheckPointDelete();
    const quint16 n = pImp->nPoints;
    const Vector3D* p = pImp->pPointAry;
    GVPInsideTest aTest(rPnt, bTouch);
    // The predecessor of point 0 is the last point, so the outline is tested as a ring whether or
    // not the closed flag is set. No points means not inside.
    for (quint16 i = 0; i < n; ++i) {
        if (!aTest.Edge(p[i], p[i ? i - 1 : n - 1]))
            break;
    }
    return aTest.Result();
}

bool GVPSmallWatcher::IsInside(const GVPSmallWatcher& rPoly, bool bTouch) const
{
    const quint16 n = rPoly.GetPointCount();
    for (quint16 i = 0; i < n; ++i) {
        if (!IsInside(rPoly.pImp->pPointAry[i], bTouch))
            return false;
    }
    return true;
}

YPLPolygon GVPSmallWatcher::GetPolygon() const
{
    pImp->CheckPointDelete();
    const quint16 n = pImp->nPoints;
    // The first point is repeated at the end for a closed polygon, unless there are no points or
    // 65535 of them, where one more would overflow the 16-bit count.
    const bool bClose = IsClosed() && n && n < 0xFFFF;
    YPLPolygon aPoly(quint16(n + (bClose ? 1 : 0)));
    for (quint16 i = 0; i < n; ++i)
        aPoly[i] = GVPPoint(truncated(pImp->pPointAry[i].x), truncated(-pImp->pPointAry[i].y));
    if (bClose)
        aPoly[n] = aPoly.GetPoint(0);
    return aPoly;
}

YPLXPolygon GVPSmallWatcher::GetYPLXPolygon() const
{
    return YPLXPolygon(GetPolygon());
}

// Solves rPnt = rStart + t * rDir and succeeds only for t in the interior of the edge. With both
// components of rDir usable, the t from x and the t from y must agree: (2,2) on start (0,0),
// direction (4,4) gives 0.5 twice. The negated comparisons also turn NaN away.
bool GVPSmallWatcher::FindPointInLine(const Vector3D& rPnt, const Vector3D& rStart, const Vector3D& rDir,
                                      double* pCut)
{
    const bool bX = std::fabs(rDir.x) >= kEps;
    const bool bY = std::fabs(rDir.y) >= kEps;
    double t = 0.0;
    if (!bX && !bY)
        return false;
    if (bX && !bY) {
        if (!(std::fabs(rPnt.y - rStart.y) < kEps))
            return false;
        t = (rPnt.x - rStart.x) / rDir.x;
    } else if (bX && bY) {
        const double tx = (rPnt.x - rStart.x) / rDir.x;
        const double ty = (rPnt.y - rStart.y) / rDir.y;
        if (!(std::fabs(tx - ty) < kEps))
            return false;
        t = (tx + ty) / 2.0;
    } else {
        if (!(std::fabs(rPnt.x - rStart.x) < kEps))
            return false;
        t = (rPnt.y - rStart.y) / rDir.y;
    }
    if (!interior(t))
        return false;
    if (pCut)
        *pCut = t;
    return true;
}

// Tests in a fixed order: coinciding ends, an end on the other edge's interior, then a true
// crossing. The first match wins, and the requested bits in nTest decide which tests run.
// Coinciding ends are reported without CutCross, an end on an interior with it. The cut positions
// are fractions of rD1 and rD2.
quint16 GVPSmallWatcher::FindCut(const Vector3D& rP1, const Vector3D& rD1, const Vector3D& rP2,
                                 const Vector3D& rD2, quint16 nTest, double* pCut1, double* pCut2)
{
    auto answer = [&](quint16 nResult, double fA, double fB) {
        if (pCut1)
            *pCut1 = fA;
        if (pCut2)
            *pCut2 = fB;
        return nResult;
    };
    if (!(nTest & (CutCross | CutStartAOnB | CutStartBOnA | CutEndAOnB | CutEndBOnA)))
        return 0;
    const Vector3D aE1 = rP1 + rD1;
    const Vector3D aE2 = rP2 + rD2;
    if ((nTest & (CutStartAOnB | CutEndAOnB)) && (nTest & (CutStartBOnA | CutEndBOnA))) {
        if ((nTest & CutStartAOnB) && (nTest & CutStartBOnA) && GVPCutPointsCoincide(rP1, rP2))
            return answer(CutStartAOnB | CutStartBOnA, 0.0, 0.0);
        if ((nTest & CutEndAOnB) && (nTest & CutEndBOnA) && GVPCutPointsCoincide(aE1, aE2))
            return answer(CutEndAOnB | CutEndBOnA, 1.0, 1.0);
        if ((nTest & CutStartAOnB) && (nTest & CutEndBOnA) && GVPCutPointsCoincide(rP1, aE2))
            return answer(CutStartAOnB | CutEndBOnA, 0.0, 1.0);
        if ((nTest & CutStartBOnA) && (nTest & CutEndAOnB) && GVPCutPointsCoincide(aE1, rP2))
            return answer(CutStartBOnA | CutEndAOnB, 1.0, 0.0);
    }
    if (!(nTest & CutCross))
        return 0;
    double t = 0.0;
    if ((nTest & CutStartAOnB) && FindPointInLine(rP1, rP2, rD2, &t))
        return answer(CutCross | CutStartAOnB, 0.0, t);
    if ((nTest & CutStartBOnA) && FindPointInLine(rP2, rP1, rD1, &t))
        return answer(CutCross | CutStartBOnA, t, 0.0);
    if ((nTest & CutEndAOnB) && FindPointInLine(aE1, rP2, rD2, &t))
        return answer(CutCross | CutEndAOnB, 1.0, t);
    if ((nTest & CutEndBOnA) && FindPointInLine(aE2, rP1, rD1, &t))
        return answer(CutCross | CutEndBOnA, t, 1.0);

    // Near-zero means parallel directions, which have no single crossing. For A from (0,0) along
    // (4,0) and B from (2,-1) along (0,2), fDet is 8, fA is 4 / 8 = 0.5 and fB is 1 / 2 = 0.5, so
    // the edges cross.
    const double fDet = rD1.x * rD2.y - rD1.y * rD2.x;
    if (std::fabs(fDet) <= kEps)
        return 0;
    const double fA = ((rP2.x - rP1.x) * rD2.y + (rP1.y - rP2.y) * rD2.x) / fDet;
    if (!interior(fA))
        return 0;
    double fB = 0.0;
    // Dividing by the larger component of rD2 keeps the quotient accurate and avoids a zero
    // divisor on horizontal or vertical edges.
    if (std::fabs(rD2.x) >= std::fabs(rD2.y)) {
        if (std::fabs(rD2.x) > kEps)
            fB = (fA * rD1.x + rP1.x - rP2.x) / rD2.x;
    } else if (std::fabs(rD2.y) > kEps) {
        fB = (fA * rD1.y + rP1.y - rP2.y) / rD2.y;
    }
    // A miss on the second edge returns 0 yet still stores both positions, while the earlier exits
    // with 0 leave them untouched; the result decides whether they mean a cut.
    return answer(interior(fB) ? CutCross : 0, fA, fB);
}

// The last edge wraps round to point 0. The vector is not normalised, so cut positions run from 0
// to 1 along the edge. The index must be below the point count, which FindCut checks beforehand.
Vector3D GVPSmallWatcher::EdgeDirection(quint16 nEdge) const
{
    const quint16 nNext = nEdge + 1 < pImp->nPoints ? nEdge + 1 : 0;
    return pImp->pPointAry[nNext] - pImp->pPointAry[nEdge];
}

quint16 GVPSmallWatcher::FindCut(quint16 nEdge1, quint16 nEdge2, quint16 nTest, double* pCut1,
                                 double* pCut2) const
{
    return FindCut(nEdge1, *this, nEdge2, nTest, pCut1, pCut2);
}

quint16 GVPSmallWatcher::FindCut(quint16 nEdge1, const GVPSmallWatcher& rPoly, quint16 nEdge2, quint16 nTest,
                                 double* pCut1, double* pCut2) const
{
    if (nEdge1 >= GetPointCount() || nEdge2 >= rPoly.GetPointCount())
        return 0;
    if (&rPoly == this && nEdge1 == nEdge2)
        return 0;
    pImp->CheckPointDelete();
    rPoly.pImp->CheckPointDelete();
    return FindCut(EdgeStart(nEdge1), EdgeDirection(nEdge1), rPoly.EdgeStart(nEdge2), rPoly.EdgeDirection(nEdge2),
                   nTest, pCut1, pCut2);
}
