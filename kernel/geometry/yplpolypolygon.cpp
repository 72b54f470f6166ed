/*
 * Keeps an ordered list of polygons in a reference-counted record that several handles can share.
 * Changes to a filled list go through ImplMakeUnique first, so other handles keep the old
 * contents, while Clear and ImplRead let go of a shared record and start a new one. Geometry
 * changes run member by member through ImplForEach, and queries loop over the members without
 * detaching. The pointer array is created late: a record may promise mnSize slots while mpPolyAry
 * is still null, and Insert allocates them on first use.
 */
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplpolymath.h"
#include "kernel/geometry/yplshared.h"

#include <QDataStream>

#include <algorithm>
#include <cmath>

namespace {

// Keeps slot counts between 1 and the list maximum. The lower bound matters for the growth step:
// with a step of 0, a full list would "grow" to its old size and Insert would write past the
// array.
quint16 ImplBoundSlots(quint16 n)
{
    return n == 0 ? 1 : std::min(n, YPL_POLYPOLY_MAXCOUNT);
}

} // namespace

// --- record -----------------------------------------------------------------

YPLImplPolyPolygon::YPLImplPolyPolygon(quint16 nInitSize, quint16 nResize)
    : mnSize(nInitSize), mnResize(nResize)
{
}

// Deep copy at list level: the new record owns its own YPLPolygon objects. The array gets mnSize
// slots, not just mnCount, because Insert trusts mnSize as the real capacity. A record whose array
// is not yet allocated stays that way in the copy.
YPLImplPolyPolygon::YPLImplPolyPolygon(const YPLImplPolyPolygon& rImpl)
    : mnCount(rImpl.mnCount), mnSize(rImpl.mnSize), mnResize(rImpl.mnResize)
{
    if (rImpl.mpPolyAry) {
        mpPolyAry = new YPLPolygon*[mnSize];
        for (quint16 i = 0; i < mnCount; ++i)
            mpPolyAry[i] = new YPLPolygon(*rImpl.mpPolyAry[i]);
    }
}

YPLImplPolyPolygon::~YPLImplPolyPolygon()
{
    // Slots from mnCount upward hold no owned pointers and may be uninitialised, so only the first
    // mnCount are deleted.
    for (quint16 i = 0; i < mnCount; ++i)
        delete mpPolyAry[i];
    delete[] mpPolyAry;
}

// --- handle -----------------------------------------------------------------

YPLPolyPolygon::YPLPolyPolygon(quint16 nInitSize, quint16 nResize)
    : mpImplPolyPolygon(new YPLImplPolyPolygon(ImplBoundSlots(nInitSize), ImplBoundSlots(nResize)))
{
}

// An empty polygon gives an empty list, not a list with one empty member. Otherwise the array has
// exactly one slot, so the next Insert grows it to 1 + 16 = 17.
YPLPolyPolygon::YPLPolyPolygon(const YPLPolygon& rPoly)
{
    if (!rPoly.GetSize()) {
        mpImplPolyPolygon = new YPLImplPolyPolygon(16, 16);
        return;
    }
    mpImplPolyPolygon = new YPLImplPolyPolygon(1, 16);
    mpImplPolyPolygon->mpPolyAry = new YPLPolygon*[1];
    mpImplPolyPolygon->mpPolyAry[0] = new YPLPolygon(rPoly);
    mpImplPolyPolygon->mnCount = 1;
}

// pPtAry holds the points of all polygons back to back, and pPointCountAry says how many belong to
// each. Counts 4 and 3 make the second polygon start at point 4. Polygons beyond the list maximum
// are ignored, and the members get no flags.
YPLPolyPolygon::YPLPolyPolygon(quint16 nPoly, const quint16* pPointCountAry, const GVPPoint* pPtAry)
{
    nPoly = std::min(nPoly, YPL_POLYPOLY_MAXCOUNT);
    mpImplPolyPolygon = new YPLImplPolyPolygon(nPoly, 16);
    if (!nPoly)
        return;
    mpImplPolyPolygon->mpPolyAry = new YPLPolygon*[nPoly];
    for (quint16 i = 0; i < nPoly; ++i) {
        mpImplPolyPolygon->mpPolyAry[i] = new YPLPolygon(pPointCountAry[i], pPtAry);
        // Raised one by one, so mnCount covers only slots that already hold a polygon.
        mpImplPolyPolygon->mnCount = i + 1;
        pPtAry += pPointCountAry[i];
    }
}

YPLPolyPolygon::YPLPolyPolygon(const YPLPolyPolygon& rPolyPoly)
    : mpImplPolyPolygon(yplShare(rPolyPoly.mpImplPolyPolygon))
{
}

YPLPolyPolygon::~YPLPolyPolygon()
{
    yplRelease(mpImplPolyPolygon);
}

void YPLPolyPolygon::ImplMakeUnique()
{
    yplMakeUnique(mpImplPolyPolygon);
}

YPLPolyPolygon& YPLPolyPolygon::operator=(const YPLPolyPolygon& rPolyPoly)
{
    yplAssign(mpImplPolyPolygon, rPolyPoly.mpImplPolyPolygon);
    return *this;
}

void YPLPolyPolygon::Clear()
{
    const quint16 nResize = mpImplPolyPolygon->mnResize;
    // Other handles still use this record, so its members must stay; this handle just moves to a
    // new empty one.
    if (mpImplPolyPolygon->nRefCount > 1) {
        yplRelease(mpImplPolyPolygon);
        mpImplPolyPolygon = new YPLImplPolyPolygon(nResize, nResize);
        return;
    }
    for (quint16 i = 0; i < mpImplPolyPolygon->mnCount; ++i)
        delete mpImplPolyPolygon->mpPolyAry[i];
    delete[] mpImplPolyPolygon->mpPolyAry;
    mpImplPolyPolygon->mpPolyAry = nullptr;
    mpImplPolyPolygon->mnCount = 0;
    // With the array gone, mnSize becomes the capacity that the next Insert will allocate.
    mpImplPolyPolygon->mnSize = nResize;
}

// Inserts a copy of rPoly before nPos; any position past the end appends. A full list is left
// unchanged.
void YPLPolyPolygon::Insert(const YPLPolygon& rPoly, quint16 nPos)
{
    if (Count() >= YPL_POLYPOLY_MAXCOUNT)
        return;
    ImplMakeUnique();
    YPLImplPolyPolygon& rImpl = *mpImplPolyPolygon;
    nPos = std::min(nPos, rImpl.mnCount);
    if (!rImpl.mpPolyAry && rImpl.mnSize)
        rImpl.mpPolyAry = new YPLPolygon*[rImpl.mnSize];
    // Growth adds mnResize slots, so 16 full slots with a step of 16 become 32. The sum is taken
    // in 32 bits so that it can't wrap before being capped. Only pointers move; the polygons stay
    // where they are, so rPoly remains valid even if it is a member of this list.
    if (rImpl.mnCount == rImpl.mnSize) {
        const quint16 nNewSize = quint16(std::min<quint32>(quint32(rImpl.mnCount) + rImpl.mnResize,
                                                           YPL_POLYPOLY_MAXCOUNT));
        YPLPolygon** pNewAry = new YPLPolygon*[nNewSize];
        std::copy(rImpl.mpPolyAry, rImpl.mpPolyAry + rImpl.mnCount, pNewAry);
        delete[] rImpl.mpPolyAry;
        rImpl.mpPolyAry = pNewAry;
        rImpl.mnSize = nNewSize;
    }
    YPLPolygon* pNew = new YPLPolygon(rPoly);
    // Source and target overlap, so the copy runs from the end. With 3 members and nPos 1,
    // pointers 2 and 1 move to slots 3 and 2, freeing slot 1.
    std::copy_backward(rImpl.mpPolyAry + nPos, rImpl.mpPolyAry + rImpl.mnCount,
                       rImpl.mpPolyAry + rImpl.mnCount + 1);
    rImpl.mpPolyAry[nPos] = pNew;
    ++rImpl.mnCount;
}

// nPos must be below Count(); it isn't checked. Later members move down one index, and the
// capacity stays as it was.
void YPLPolyPolygon::Remove(quint16 nPos)
{
    ImplMakeUnique();
    YPLImplPolyPolygon& rImpl = *mpImplPolyPolygon;
    delete rImpl.mpPolyAry[nPos];
    std::copy(rImpl.mpPolyAry + nPos + 1, rImpl.mpPolyAry + rImpl.mnCount, rImpl.mpPolyAry + nPos);
    --rImpl.mnCount;
}

void YPLPolyPolygon::Replace(const YPLPolygon& rPoly, quint16 nPos)
{
    ImplMakeUnique();
    // Copied before the old member is deleted, because rPoly may be that very member.
    YPLPolygon* pNew = new YPLPolygon(rPoly);
    delete mpImplPolyPolygon->mpPolyAry[nPos];
    mpImplPolyPolygon->mpPolyAry[nPos] = pNew;
}

// Detaches even if the caller only reads; GetObject serves for reading. The reference ends when
// that member is removed or replaced, or the list is cleared.
YPLPolygon& YPLPolyPolygon::operator[](quint16 nPos)
{
    ImplMakeUnique();
    return *mpImplPolyPolygon->mpPolyAry[nPos];
}

// --- operations on all members ----------------------------------------------

template <typename Op>
void YPLPolyPolygon::ImplForEach(Op op)
{
    // Detaching once up front is enough for the whole pass, and it happens even when op changes
    // nothing. Callers that can tell there is no work return before coming here.
    ImplMakeUnique();
    for (quint16 i = 0; i < mpImplPolyPolygon->mnCount; ++i)
        op(*mpImplPolyPolygon->mpPolyAry[i]);
}

void YPLPolyPolygon::Clip(const GVPRect& rRect)
{
    if (!Count())
        return;
    ImplForEach([&rRect](YPLPolygon& rPoly) { rPoly.Clip(rRect, true); });
    // Fewer than 3 points enclose no area, so such remains are dropped. Going backwards keeps the
    // indexes still to be visited valid when Remove shifts later members down.
    for (quint16 i = Count(); i-- > 0;)
        if (GetObject(i).GetSize() < 3)
            Remove(i);
}

// Edge reduction is handled here instead of in YPLPolygon::Optimize, so that all members are
// measured against the box of the whole list and not each against its own.
void YPLPolyPolygon::Optimize(quint32 nOptimizeFlags, const YPLPolyOptimizeData* pData)
{
    if (!nOptimizeFlags)
        return;
    double fArea = 0.0;
    quint16 nPercent = 50;
    const bool bEdges = nOptimizeFlags & YPL_POLY_OPTIMIZE_EDGES;
    if (bEdges) {
        const GVPRect aBound = GetBoundRect();
        // Mean of the box's width and height, taken before any member changes. A box from 0 to 99
        // by 0 to 49 gives (100 + 50) * 0.5 = 75.
        fArea = double(YPLInclusiveSpan(aBound.left, aBound.right)
                       + YPLInclusiveSpan(aBound.top, aBound.bottom)) * 0.5;
        if (pData)
            nPercent = quint16(pData->nValue);
    }
    // The edge bit is masked out because the loop below does that step itself; passing it on would
    // reduce each member a second time.
    const quint32 nOther = nOptimizeFlags & ~quint32(YPL_POLY_OPTIMIZE_EDGES);
    ImplForEach([&](YPLPolygon& rPoly) {
        if (bEdges) {
            rPoly.Optimize(YPL_POLY_OPTIMIZE_NO_SAME);
            YPLPolygon::ImplReduceEdges(rPoly, fArea, nPercent);
        }
        if (nOther)
            rPoly.Optimize(nOther, pData);
    });
}

void YPLPolyPolygon::AdaptiveSubdivide(YPLPolyPolygon& rResult, double d) const
{
    const YPLPolyPolygon aSource(*this); // the result may be this list
    // If rResult is this list, aSource holds a second reference, so Clear takes a new record and
    // the members being read survive.
    rResult.Clear();
    YPLPolygon aPoly;
    for (quint16 i = 0; i < aSource.Count(); ++i) {
        aSource.GetObject(i).AdaptiveSubdivide(aPoly, d);
        rResult.Insert(aPoly);
    }
}

void YPLPolyPolygon::GetSimple(YPLPolyPolygon& rResult, long nDistance) const
{
    const YPLPolyPolygon aSource(*this);
    rResult.Clear();
    YPLPolygon aPoly;
    for (quint16 i = 0; i < aSource.Count(); ++i) {
        aSource.GetObject(i).GetSimple(aPoly, nDistance);
        rResult.Insert(aPoly);
    }
}

void YPLPolyPolygon::GetIntersection(const YPLPolyPolygon&, YPLPolyPolygon&) const {}
void YPLPolyPolygon::GetUnion(const YPLPolyPolygon&, YPLPolyPolygon&) const {}
void YPLPolyPolygon::GetDifference(const YPLPolyPolygon&, YPLPolyPolygon&) const {}
void YPLPolyPolygon::GetXOR(const YPLPolyPolygon&, YPLPolyPolygon&) const {}

void YPLPolyPolygon::Move(long nHorzMove, long nVertMove)
{
    if (!nHorzMove && !nVertMove)
        return;
    ImplForEach([=](YPLPolygon& rPoly) { rPoly.Move(nHorzMove, nVertMove); });
}

void YPLPolyPolygon::Translate(const GVPPoint& rTrans)
{
    ImplForEach([&](YPLPolygon& rPoly) { rPoly.Translate(rTrans); });
}

void YPLPolyPolygon::Scale(double fScaleX, double fScaleY)
{
    ImplForEach([=](YPLPolygon& rPoly) { rPoly.Scale(fScaleX, fScaleY); });
}

void YPLPolyPolygon::Rotate(const GVPPoint& rCenter, double fSin, double fCos)
{
    ImplForEach([&](YPLPolygon& rPoly) { rPoly.Rotate(rCenter, fSin, fCos); });
}

void YPLPolyPolygon::Rotate(const GVPPoint& rCenter, quint16 nAngle10)
{
    nAngle10 %= 3600;
    if (!nAngle10)
        return;
    // The factor is pi / 1800, radians per tenth of a degree: 900 gives about 1.5708, a right
    // angle. Sine and cosine are computed once for all members.
    const double fAngle = 0.001745329251994 * nAngle10;
    Rotate(rCenter, std::sin(fAngle), std::cos(fAngle));
}

void YPLPolyPolygon::SlantX(long nYRef, double fSin, double fCos)
{
    ImplForEach([=](YPLPolygon& rPoly) { rPoly.SlantX(nYRef, fSin, fCos); });
}

void YPLPolyPolygon::SlantY(long nXRef, double fSin, double fCos)
{
    ImplForEach([=](YPLPolygon& rPoly) { rPoly.SlantY(nXRef, fSin, fCos); });
}

void YPLPolyPolygon::Distort(const GVPRect& rRefRect, const YPLPolygon& rDistortedRect)
{
    ImplForEach([&](YPLPolygon& rPoly) { rPoly.Distort(rRefRect, rDistortedRect); });
}

// --- queries ----------------------------------------------------------------

GVPRect YPLPolyPolygon::GetBoundRect() const
{
    GVPRect aBound;
    // Empty members are skipped so that they can't affect the union; a list without points returns
    // the default rectangle.
    for (quint16 i = 0; i < Count(); ++i)
        if (GetObject(i).GetSize())
            aBound.Union(GetObject(i).GetBoundRect());
    return aBound;
}

bool YPLPolyPolygon::IsRect() const
{
    return Count() == 1 && GetObject(0).IsRect();
}

void YPLPolyPolygon::GenPath(QPainterPath& rPath) const
{
    for (quint16 i = 0; i < Count(); ++i)
        GetObject(i).GenPath(rPath);
}

// Compares by position, so the same polygons in another order are not equal.
bool YPLPolyPolygon::IsEqual(const YPLPolyPolygon& rPolyPoly) const
{
    if (Count() != rPolyPoly.Count())
        return false;
    for (quint16 i = 0; i < Count(); ++i)
        if (!GetObject(i).IsEqual(rPolyPoly.GetObject(i)))
            return false;
    return true;
}

// --- streams ----------------------------------------------------------------

void YPLPolyPolygon::ImplWrite(QDataStream& rOStream, bool bFlagged) const
{
    // The count comes first, then each member in the form bFlagged selects. The form itself isn't
    // recorded in the stream, so ImplRead must be called with the same bFlagged.
    rOStream << Count();
    for (quint16 i = 0; i < Count(); ++i) {
        if (bFlagged)
            GetObject(i).Write(rOStream);
        else
            rOStream << GetObject(i);
    }
}

void YPLPolyPolygon::ImplRead(QDataStream& rIStream, bool bFlagged)
{
    quint16 nCount = 0;
    rIStream >> nCount;
    // The old contents are given up even if reading fails; the handle then ends with an empty list
    // or the members read so far.
    yplRelease(mpImplPolyPolygon);
    if (!nCount || rIStream.status() != QDataStream::Ok) {
        mpImplPolyPolygon = new YPLImplPolyPolygon(16, 16);
        return;
    }
    // Only as many members as a list can hold are kept; the rest are read
    // to stay in step. A damaged member ends the list.
    const quint16 nKeep = std::min(nCount, YPL_POLYPOLY_MAXCOUNT);
    mpImplPolyPolygon = new YPLImplPolyPolygon(nKeep, 16);
    mpImplPolyPolygon->mpPolyAry = new YPLPolygon*[nKeep];
    YPLPolygon aPoly;
    // The status is tested before each member, so the one during which the stream fails is still
    // stored as aPoly then stands. With a count of 5 and a failure in the third, the list ends
    // with 3 members.
    for (quint16 i = 0; i < nCount && rIStream.status() == QDataStream::Ok; ++i) {
        if (bFlagged)
            aPoly.Read(rIStream);
        else
            rIStream >> aPoly;
        if (i < nKeep) {
            mpImplPolyPolygon->mpPolyAry[i] = new YPLPolygon(aPoly);
            mpImplPolyPolygon->mnCount = i + 1;
        }
    }
}

void YPLPolyPolygon::Read(QDataStream& rIStream)
{
    ImplRead(rIStream, true);
}

void YPLPolyPolygon::Write(QDataStream& rOStream) const
{
    ImplWrite(rOStream, true);
}

// Plain form, without flag bytes; Read and Write use the flagged one, and the two can't be mixed.
QDataStream& operator>>(QDataStream& rIStream, YPLPolyPolygon& rPolyPoly)
{
    rPolyPoly.ImplRead(rIStream, false);
    return rIStream;
}

QDataStream& operator<<(QDataStream& rOStream, const YPLPolyPolygon& rPolyPoly)
{
    rPolyPoly.ImplWrite(rOStream, false);
    return rOStream;
}
