/*
 * Keeps a list of polygons behind a reference-counted record and orients, prunes and converts
 * them. Copying a list only shares the record; CheckReference gives a list its own record before a
 * change, so other copies keep what they had. A record owns its polygon objects and deletes them
 * on Clear or destruction, while Remove and Replace hand the caller a polygon by value.
 * SetDirections finds nesting depth through the two outline helpers; RemoveContainedPolygons
 * relies on the polygons' own containment test.
 */
#include "kernel/geometry/gvpcompletewatcher.h"

#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"

#include <vector>

namespace {

const unsigned short kBlockSize = 1024;

bool liesOnOutline(const GVPSmallWatcher& rPoly, const Vector3D& rPnt)
{
    const quint16 n = rPoly.GetPointCount();
    for (quint16 i = 0; i < n; ++i) {
        const Vector3D& rStart = rPoly[i];
        if (GVPCutPointsCoincide(rStart, rPnt))
            return true;
        const Vector3D& rEnd = rPoly[quint16(i + 1 < n ? i + 1 : 0)];
        if (GVPSmallWatcher::FindPointInLine(rPnt, rStart, rEnd - rStart))
            return true;
    }
    return false;
}

// The point of rPoly that tells whether it lies inside rOther. Pieces of one
// path may share edges and corners with each other, and a point on the other's
// outline counts as inside or outside depending on the side it touches; so the
// first vertex, else the first edge midpoint, off that outline is taken, and the
// first point when there is none (the two outlines coincide).
Vector3D nestingProbe(const GVPSmallWatcher& rPoly, const GVPSmallWatcher& rOther)
{
    const quint16 n = rPoly.GetPointCount();
    for (quint16 i = 0; i < n; ++i) {
        if (!liesOnOutline(rOther, rPoly[i]))
            return rPoly[i];
    }
    for (quint16 i = 0; i < n; ++i) {
        const Vector3D aMid = (rPoly[i] + rPoly[quint16(i + 1 < n ? i + 1 : 0)]) * 0.5;
        if (!liesOnOutline(rOther, aMid))
            return aMid;
    }
    // Needs at least one point; SetDirections skips polygons without points before it gets here.
    return rPoly[0];
}

} // namespace

GVPCompleteData::GVPCompleteData(quint16 nInitSize, quint16 nResize) : aList(kBlockSize, nInitSize, nResize) {}

GVPCompleteData::GVPCompleteData(const GVPCompleteData& rData) : aList(rData.aList)
{
    // The copied list still holds the source's pointers. Each slot gets its own object, or both
    // records would delete the same polygons. The reference count is not copied and starts at 1.
    for (unsigned long i = 0; i < aList.Count(); ++i)
        aList.Replace(new GVPSmallWatcher(*rData.Get(i)), i);
}

GVPCompleteData::~GVPCompleteData()
{
    Clear();
}

void GVPCompleteData::Clear()
{
    for (unsigned long i = 0; i < aList.Count(); ++i)
        delete Get(i);
    aList.Clear();
}

// ---------------------------------------------------------------------------

GVPCompleteWatcher::GVPCompleteWatcher(quint16 nInitSize, quint16 nResize)
    : pImp(new GVPCompleteData(nInitSize, nResize))
{
}

GVPCompleteWatcher::GVPCompleteWatcher(const GVPSmallWatcher& rPoly) : pImp(new GVPCompleteData(4, 4))
{
    pImp->aList.Insert(new GVPSmallWatcher(rPoly), YPL_NO_POSITION);
}

GVPCompleteWatcher::GVPCompleteWatcher(const GVPCompleteWatcher& rList) : pImp(rList.pImp)
{
    ++pImp->nRefCount;
}

GVPCompleteWatcher::GVPCompleteWatcher(const YPLXPolygon& rPoly, double fScale)
    : pImp(new GVPCompleteData(4, 4))
{
    pImp->aList.Insert(new GVPSmallWatcher(rPoly, fScale), YPL_NO_POSITION);
}

GVPCompleteWatcher::GVPCompleteWatcher(const YPLXPolyPolygon& rPolyPoly, double fScale)
    : pImp(new GVPCompleteData(16, 16))
{
    for (quint16 i = 0; i < rPolyPoly.Count(); ++i)
        pImp->aList.Insert(new GVPSmallWatcher(*rPolyPoly.GetObject(i), fScale), YPL_NO_POSITION);
}

GVPCompleteWatcher::~GVPCompleteWatcher()
{
    ReleaseData();
}

void GVPCompleteWatcher::ReleaseData()
{
    if (--pImp->nRefCount == 0)
        delete pImp;
}

GVPCompleteWatcher& GVPCompleteWatcher::operator=(const GVPCompleteWatcher& rList)
{
    // Counted up before the release: on self-assignment a count of 1 goes to 2 and back, rather
    // than to 0, which would delete the record still in use.
    ++rList.pImp->nRefCount;
    ReleaseData();
    pImp = rList.pImp;
    return *this;
}

void GVPCompleteWatcher::CheckReference()
{
    // With three lists on one record, the writer leaves it at a count of 2 and goes on with a copy
    // counted 1. A record with one user is changed in place.
    if (pImp->nRefCount > 1) {
        --pImp->nRefCount;
        pImp = new GVPCompleteData(*pImp);
    }
}

quint16 GVPCompleteWatcher::Count() const
{
    // Capped to fit 16 bits, so indices stay below 0xFFFF, which is free to mean the end of the
    // list or no index.
    return quint16(qMin<unsigned long>(pImp->aList.Count(), 0xFFFF));
}

const GVPSmallWatcher& GVPCompleteWatcher::GetObject(quint16 nPos) const
{
    if (nPos < Count())
        return *pImp->Get(nPos);
    static const GVPSmallWatcher aEmpty(4, 4);
    return aEmpty;
}

GVPSmallWatcher& GVPCompleteWatcher::operator[](quint16 nPos)
{
    // Detaches even for a mere read, since the caller can write through the returned reference.
    CheckReference();
    if (nPos < Count())
        return *pImp->Get(nPos);
    // The new polygon goes to the end whatever nPos was: with two polygons, index 7 creates index
    // 2.
    GVPSmallWatcher* pNew = new GVPSmallWatcher(4, 4);
    pImp->aList.Insert(pNew, YPL_NO_POSITION);
    return *pNew;
}

void GVPCompleteWatcher::Insert(const GVPCompleteWatcher& rList, quint16 nPos)
{
    // Taken first: the other list may be this one.
    std::vector<GVPSmallWatcher*> aNew;
    const quint16 nCount = rList.Count();
    aNew.reserve(nCount);
    // Stops once old and new polygons together reach 0xFFFF, the most that Count can report.
    for (quint16 i = 0; i < nCount && Count() + aNew.size() < 0xFFFF; ++i)
        aNew.push_back(new GVPSmallWatcher(*rList.pImp->Get(i)));
    CheckReference();
    unsigned long nAt = nPos == 0xFFFF ? YPL_NO_POSITION : nPos;
    for (GVPSmallWatcher* p : aNew) {
        pImp->aList.Insert(p, nAt);
        // Moves on so the order is kept: A, B put at 1 into X, Y gives X, A, B, Y.
        if (nAt != YPL_NO_POSITION)
            ++nAt;
    }
}

GVPSmallWatcher GVPCompleteWatcher::Remove(quint16 nPos)
{
    CheckReference();
    GVPSmallWatcher* p = static_cast<GVPSmallWatcher*>(pImp->aList.Remove(nPos));
    if (!p)
        return GVPSmallWatcher(4, 4);
    GVPSmallWatcher aOld(*p);
    delete p;
    return aOld;
}

GVPSmallWatcher GVPCompleteWatcher::Replace(const GVPSmallWatcher& rPoly, quint16 nPos)
{
    CheckReference();
    if (nPos >= Count())
        return GVPSmallWatcher(4, 4);
    GVPSmallWatcher* p = static_cast<GVPSmallWatcher*>(pImp->aList.Replace(new GVPSmallWatcher(rPoly), nPos));
    GVPSmallWatcher aOld(*p);
    delete p;
    return aOld;
}

void GVPCompleteWatcher::Clear()
{
    // A shared record is left to its other users and swapped for an empty one, which saves cloning
    // polygons only to delete them.
    if (pImp->nRefCount > 1) {
        --pImp->nRefCount;
        pImp = new GVPCompleteData(4, 4);
    } else {
        pImp->Clear();
    }
}

bool GVPCompleteWatcher::operator==(const GVPCompleteWatcher& rList) const
{
    if (pImp == rList.pImp)
        return true;
    const quint16 nCount = Count();
    if (nCount != rList.Count())
        return false;
    for (quint16 i = 0; i < nCount; ++i) {
        if (*pImp->Get(i) != *rList.pImp->Get(i))
            return false;
    }
    return true;
}

// Makes outer polygons clockwise, as IsClockwise judges it for rNormal, and alternates with depth:
// an outline, its hole and an island in the hole have depths 0, 1 and 2 and end up clockwise,
// counterclockwise, clockwise. The first polygon at depth 0 then moves to the front.
void GVPCompleteWatcher::SetDirections(const Vector3D& rNormal)
{
    CheckReference();
    const quint16 nCount = Count();
    if (!nCount)
        return;
    quint16 nFirstOuter = 0xFFFF;
    for (quint16 i = 0; i < nCount; ++i) {
        GVPSmallWatcher& rPoly = *pImp->Get(i);
        // A polygon without points has no direction and nests nowhere.
        if (!rPoly.GetPointCount())
            continue;
        const bool bClockwise = rPoly.IsClockwise(rNormal);
        quint16 nNesting = 0;
        for (quint16 j = 0; j < nCount; ++j) {
            if (j == i)
                continue;
            const GVPSmallWatcher& rOther = *pImp->Get(j);
            if (rOther.IsInside(nestingProbe(rPoly, rOther), false))
                ++nNesting;
        }
        if (((nNesting & 1) != 0) == bClockwise)
            rPoly.FlipDirection();
        if (!nNesting && nFirstOuter == 0xFFFF)
            nFirstOuter = i;
    }
    // The others keep their order: hole, outline, island becomes outline, hole, island.
    if (nFirstOuter != 0xFFFF && nFirstOuter != 0)
        pImp->aList.Insert(pImp->aList.Remove(nFirstOuter), 0UL);
}

void GVPCompleteWatcher::FlipDirections()
{
    CheckReference();
    for (quint16 i = 0; i < Count(); ++i)
        pImp->Get(i)->FlipDirection();
}

void GVPCompleteWatcher::RemoveDoublePoints()
{
    CheckReference();
    for (quint16 i = 0; i < Count(); ++i)
        pImp->Get(i)->RemoveDoublePoints();
}

// Compares a pair at most once, testing both directions. With bAll a polygon inside another is
// removed; without it, only if it is also clockwise for the normal (0, 0, 1). Where two polygons
// contain each other, the one at i is tried first and just one of them goes. Returns the number
// removed.
quint16 GVPCompleteWatcher::RemoveContainedPolygons(bool bAll, bool bTouch)
{
    if (Count() < 2)
        return 0;
    CheckReference();
    const Vector3D aUp(0.0, 0.0, 1.0);
    auto removeAt = [this](quint16 nPos) { delete static_cast<GVPSmallWatcher*>(pImp->aList.Remove(nPos)); };
    quint16 nRemoved = 0;
    quint16 i = 0;
    while (i < Count()) {
        bool bRemovedI = false;
        quint16 j = i + 1;
        while (j < Count()) {
            const GVPSmallWatcher& rI = *pImp->Get(i);
            const GVPSmallWatcher& rJ = *pImp->Get(j);
            if (rJ.IsInside(rI, bTouch)) {
                if (bAll || rI.IsClockwise(aUp)) {
                    removeAt(i);
                    bRemovedI = true;
                    ++nRemoved;
                    // The object behind rI is deleted and the next polygon now sits at i, so the
                    // inner loop ends and i is not advanced.
                    break;
                }
                if (rI.IsInside(rJ, bTouch) && rJ.IsClockwise(aUp)) {
                    removeAt(j);
                    ++nRemoved;
                    // The next polygon has slid into slot j, so j stays and both references are
                    // fetched again.
                    continue;
                }
            } else if (rI.IsInside(rJ, bTouch) && (bAll || rJ.IsClockwise(aUp))) {
                removeAt(j);
                ++nRemoved;
                continue;
            }
            ++j;
        }
        if (!bRemovedI)
            ++i;
    }
    return nRemoved;
}

YPLXPolyPolygon GVPCompleteWatcher::GetXPolyPolygon() const
{
    YPLXPolyPolygon aResult(16, 16);
    for (quint16 i = 0; i < Count(); ++i)
        aResult.Insert(pImp->Get(i)->GetYPLXPolygon());
    return aResult;
}

YPLPolyPolygon GVPCompleteWatcher::GetPolyPolygon() const
{
    YPLPolyPolygon aResult(16, 16);
    for (quint16 i = 0; i < Count(); ++i)
        aResult.Insert(pImp->Get(i)->GetPolygon());
    return aResult;
}
