/*
 * Keeps a pixel region as a list of bands, sorted by row and not overlapping, each with its own
 * sorted list of column spans; rows and columns are inclusive at both ends. An outline goes in
 * through CreateBandRange, which makes one band per row, and InsertLine, which leaves crossings in
 * those bands; ProcessPoints then pairs a band's crossings into spans. Rectangles go in through
 * InsertBands, which cuts the bands at the rectangle's rows so that a span operation can run on
 * whole bands. OptimizeBandList then drops empty bands, joins equal neighbours and recounts
 * mnRectCount.
 */
#include "kernel/geometry/yplregionband.h"

#include "kernel/geometry/yplpolypolygon.h"

#include <algorithm>
#include <utility>
#include <vector>

YPLRegionBandImpl::YPLRegionBandImpl(qint64 nYTop, qint64 nYBottom)
    : mnYTop(nYTop), mnYBottom(nYBottom)
{
}

YPLRegionBandImpl::YPLRegionBandImpl(const YPLRegionBandImpl& rBand)
    : mnYTop(rBand.mnYTop), mnYBottom(rBand.mnYBottom), mbTouched(rBand.mbTouched)
{
    // ppTail points at the link to fill next, so the copies keep the source order and the first
    // span needs no special case.
    YPLBandSpan** ppTail = &mpFirstSep;
    for (const YPLBandSpan* p = rBand.mpFirstSep; p; p = p->mpNextSep) {
        *ppTail = new YPLBandSpan(*p);
        (*ppTail)->mpNextSep = nullptr;
        ppTail = &(*ppTail)->mpNextSep;
    }
}

YPLRegionBandImpl::~YPLRegionBandImpl()
{
    ClearSpans();
    ClearPoints();
}

void YPLRegionBandImpl::ClearSpans()
{
    while (mpFirstSep) {
        YPLBandSpan* pNext = mpFirstSep->mpNextSep;
        delete mpFirstSep;
        mpFirstSep = pNext;
    }
}

void YPLRegionBandImpl::ClearPoints()
{
    while (mpFirstBandPoint) {
        YPLBandCrossing* pNext = mpFirstBandPoint->mpNextBandPoint;
        delete mpFirstBandPoint;
        mpFirstBandPoint = pNext;
    }
}

// Keeps the crossings sorted by nX. False means that the edge already has a crossing in this band
// and that one stays as it is.
bool YPLRegionBandImpl::InsertPoint(qint64 nX, qint64 nLineId, bool bEndPoint, LineType eLineType,
                                     qint64 nJoint)
{
    YPLBandCrossing* pPrev = nullptr;
    for (YPLBandCrossing* p = mpFirstBandPoint; p; pPrev = p, p = p->mpNextBandPoint) {
        if (p->mnLineId != nLineId)
            continue;
        // One crossing per edge and row; its end point wins.
        if (!bEndPoint || p->mbEndPoint)
            return false;
        // A lone crossing has no neighbours to be sorted against, so it is changed in place.
        // Otherwise the old one is taken out and a new one is sorted in, since the end point may
        // lie in another column.
        if (p == mpFirstBandPoint && !p->mpNextBandPoint) {
            p->mnX = nX;
            p->mbEndPoint = true;
            p->mnJoint = nJoint;
            return true;
        }
        (pPrev ? pPrev->mpNextBandPoint : mpFirstBandPoint) = p->mpNextBandPoint;
        delete p;
        break;
    }
    YPLBandCrossing* pNew = new YPLBandCrossing;
    pNew->mnX = nX;
    pNew->mnLineId = nLineId;
    pNew->mbEndPoint = bEndPoint;
    pNew->meLineType = eLineType;
    pNew->mnJoint = nJoint;
    YPLBandCrossing** ppPos = &mpFirstBandPoint;
    while (*ppPos && (*ppPos)->mnX < nX)
        ppPos = &(*ppPos)->mpNextBandPoint;
    pNew->mpNextBandPoint = *ppPos;
    *ppPos = pNew;
    return true;
}

// Turns the crossings into spans by the even-odd rule and frees them, so a second call adds
// nothing. Crossings at 2, 5, 7 and 9 become the spans 2..5 and 7..9.
void YPLRegionBandImpl::ProcessPoints()
{
    // Where the outline passes a vertex (or a horizontal run) in one vertical
    // direction, its two end points count once. Only end points of the same
    // joint pair up: neighbouring end points of different vertices stay.
    for (YPLBandCrossing* p = mpFirstBandPoint; p; p = p->mpNextBandPoint) {
        if (!p->mbEndPoint)
            continue;
        // The partner need not be the direct neighbour: crossings of other edges can lie between
        // the two. At a peak or a dip the two edges differ in meLineType, so both end points stay
        // and the number of crossings remains even.
        for (YPLBandCrossing *pPrev = p, *q = p->mpNextBandPoint; q; pPrev = q, q = q->mpNextBandPoint) {
            if (q->mbEndPoint && q->mnJoint == p->mnJoint && q->meLineType == p->meLineType) {
                pPrev->mpNextBandPoint = q->mpNextBandPoint;
                delete q;
                break;
            }
        }
    }
    // Each step uses up two crossings; a last one without a partner yields no span.
    for (YPLBandCrossing* p = mpFirstBandPoint; p && p->mpNextBandPoint;
         p = p->mpNextBandPoint->mpNextBandPoint)
        Union(p->mnX, p->mpNextBandPoint->mnX);
    ClearPoints();
}

// Sorts the new span in by its left column and leaves the merging to OptimizeBand. With 1..3 and
// 8..9 present, adding 4..7 first joins 1..3 to 1..7 and then 8..9 to 1..9.
void YPLRegionBandImpl::Union(qint64 nXLeft, qint64 nXRight)
{
    YPLBandSpan* pNew = new YPLBandSpan;
    pNew->mnXLeft = nXLeft;
    pNew->mnXRight = nXRight;
    if (!mpFirstSep) {
        mpFirstSep = pNew;
        return;
    }
    YPLBandSpan** ppPos = &mpFirstSep;
    while (*ppPos && (*ppPos)->mnXLeft < nXLeft)
        ppPos = &(*ppPos)->mpNextSep;
    pNew->mpNextSep = *ppPos;
    *ppPos = pNew;
    OptimizeBand();
}

// Clips each span to the range, so 2..5 cut with 4..10 leaves 4..5. Spans that miss the range are
// only marked here; OptimizeBand unlinks and deletes them after the walk.
void YPLRegionBandImpl::Intersect(qint64 nXLeft, qint64 nXRight)
{
    for (YPLBandSpan* p = mpFirstSep; p; p = p->mpNextSep) {
        if (p->mnXRight < nXLeft || p->mnXLeft > nXRight) {
            p->mbRemoved = true;
        } else {
            p->mnXLeft = std::max(p->mnXLeft, nXLeft);
            p->mnXRight = std::min(p->mnXRight, nXRight);
        }
    }
    mbTouched = true;
    OptimizeBand();
}

// A span can lie inside the range and go, stick out on both sides and split, or lose its right or
// left part.
void YPLRegionBandImpl::Exclude(qint64 nXLeft, qint64 nXRight)
{
    for (YPLBandSpan* p = mpFirstSep; p; p = p->mpNextSep) {
        if (p->mbRemoved || p->mnXRight < nXLeft || p->mnXLeft > nXRight)
            continue;
        if (p->mnXLeft >= nXLeft && p->mnXRight <= nXRight) {
            p->mbRemoved = true;
        } else if (p->mnXLeft < nXLeft && p->mnXRight > nXRight) {
            // The range lies strictly inside the span: taking 4..6 out of 1..9 leaves 1..3 in p
            // and 7..9 in pRest. The walk goes on behind pRest, which is already clear of the
            // range.
            YPLBandSpan* pRest = new YPLBandSpan;
            pRest->mnXLeft = nXRight + 1;
            pRest->mnXRight = p->mnXRight;
            pRest->mpNextSep = p->mpNextSep;
            p->mnXRight = nXLeft - 1;
            p->mpNextSep = pRest;
            p = pRest;
        } else if (p->mnXLeft < nXLeft) {
            p->mnXRight = nXLeft - 1;
        } else {
            p->mnXLeft = nXRight + 1;
        }
    }
    mbTouched = true;
    OptimizeBand();
}

// The uncovered gaps must be collected before Exclude changes the spans they are measured against.
// With 2..4 and 7..8, a range of 3..10 gives the gaps 5..6 and 9..10; Exclude leaves 2..2, and the
// two gaps are then added.
void YPLRegionBandImpl::XOr(qint64 nXLeft, qint64 nXRight)
{
    // (spans outside the range) plus (range pixels no span covers)
    std::vector<std::pair<qint64, qint64>> aAdd;
    // First column of the range that no span seen so far covers. This works in one pass because
    // the spans are sorted by their left column.
    qint64 nFree = nXLeft;
    for (YPLBandSpan* p = mpFirstSep; p; p = p->mpNextSep) {
        if (p->mbRemoved || p->mnXRight < nXLeft || p->mnXLeft > nXRight)
            continue;
        if (p->mnXLeft > nFree)
            aAdd.emplace_back(nFree, p->mnXLeft - 1);
        nFree = std::max(nFree, p->mnXRight + 1);
    }
    if (nFree <= nXRight)
        aAdd.emplace_back(nFree, nXRight);
    Exclude(nXLeft, nXRight);
    for (const auto& r : aAdd)
        Union(r.first, r.second);
}

bool YPLRegionBandImpl::OptimizeBand()
{
    YPLBandSpan** ppPos = &mpFirstSep;
    while (*ppPos) {
        YPLBandSpan* p = *ppPos;
        if (p->mbRemoved || p->mnXRight < p->mnXLeft) {
            *ppPos = p->mpNextSep;
            delete p;
            continue;
        }
        YPLBandSpan* pNext = p->mpNextSep;
        // A dead neighbour must not widen p; it is deleted when the walk reaches it. After a merge
        // ppPos stays put, so that the wider p is tested against its next neighbour too.
        if (pNext && !pNext->mbRemoved && pNext->mnXRight >= pNext->mnXLeft
            && p->mnXRight >= pNext->mnXLeft - 1) {
            p->mnXRight = std::max(p->mnXRight, pNext->mnXRight);
            p->mpNextSep = pNext->mpNextSep;
            delete pNext;
            continue;
        }
        ppPos = &p->mpNextSep;
    }
    return mpFirstSep != nullptr;
}

bool YPLRegionBandImpl::IsInside(qint64 nX) const
{
    for (const YPLBandSpan* p = mpFirstSep; p; p = p->mpNextSep)
        if (p->mnXLeft <= nX && nX <= p->mnXRight)
            return true;
    return false;
}

quint64 YPLRegionBandImpl::SpanCount() const
{
    quint64 n = 0;
    for (const YPLBandSpan* p = mpFirstSep; p; p = p->mpNextSep)
        ++n;
    return n;
}

// Compares the lists pair by pair, and both must end together. Equal coverage shows up as equal
// lists only once the spans are merged.
bool YPLRegionBandImpl::SameSpans(const YPLRegionBandImpl& rBand) const
{
    const YPLBandSpan* a = mpFirstSep;
    const YPLBandSpan* b = rBand.mpFirstSep;
    for (; a && b; a = a->mpNextSep, b = b->mpNextSep)
        if (a->mnXLeft != b->mnXLeft || a->mnXRight != b->mnXRight)
            return false;
    return !a && !b;
}

// ---------------------------------------------------------------------------

YPLImplRegion::YPLImplRegion() = default;

// The record owns its copy of the polygon and starts without bands.
YPLImplRegion::YPLImplRegion(const YPLPolyPolygon& rPolyPoly)
    : mpPolyPoly(new YPLPolyPolygon(rPolyPoly))
{
}

// A deep copy: polygon and bands are duplicated, while the reference count starts at 1 and
// mpLastCheckedBand at null, as it must not point into the source's list.
YPLImplRegion::YPLImplRegion(const YPLImplRegion& rImpl)
    : mnRectCount(rImpl.mnRectCount),
      mpPolyPoly(rImpl.mpPolyPoly ? new YPLPolyPolygon(*rImpl.mpPolyPoly) : nullptr)
{
    YPLRegionBandImpl* pPrev = nullptr;
    for (const YPLRegionBandImpl* p = rImpl.mpFirstBand; p; p = p->mpNextBand) {
        YPLRegionBandImpl* pNew = new YPLRegionBandImpl(*p);
        pNew->mpPrevBand = pPrev;
        (pPrev ? pPrev->mpNextBand : mpFirstBand) = pNew;
        pPrev = pNew;
    }
}

YPLImplRegion::~YPLImplRegion()
{
    DeleteBands();
    delete mpPolyPoly;
}

// The cached band has to be forgotten along with the list, or the next InsertPoint would start at
// a deleted band.
void YPLImplRegion::DeleteBands()
{
    while (mpFirstBand) {
        YPLRegionBandImpl* pNext = mpFirstBand->mpNextBand;
        delete mpFirstBand;
        mpFirstBand = pNext;
    }
    mpLastCheckedBand = nullptr;
}

// Replaces the bands by one for each row, because a band keeps one crossing per edge and so can
// stand for only a single row while edges are traced. If nYTop is greater than nYBottom, the list
// ends up empty.
void YPLImplRegion::CreateBandRange(qint64 nYTop, qint64 nYBottom)
{
    DeleteBands();
    YPLRegionBandImpl* pPrev = nullptr;
    for (qint64 y = nYTop; y <= nYBottom; ++y) {
        YPLRegionBandImpl* pNew = new YPLRegionBandImpl(y, y);
        pNew->mpPrevBand = pPrev;
        (pPrev ? pPrev->mpNextBand : mpFirstBand) = pNew;
        pPrev = pNew;
    }
    mpLastCheckedBand = mpFirstBand;
}

// Traces the edge with integer steps and leaves one crossing in each row it passes that has a
// band. Both ends are flagged as end points and carry their joints, which ProcessPoints needs to
// match them with the adjoining edge.
void YPLImplRegion::InsertLine(qint64 nSX, qint64 nSY, qint64 nEX, qint64 nEY, qint64 nLineId,
                               qint64 nStartJoint, qint64 nEndJoint)
{
    if (nSY == nEY)
        return; // horizontal edges (and single points) leave no crossing
    const LineType eType = nSY > nEY ? LINE_DESCENDING : LINE_ASCENDING;
    if (nSX == nEX) {
        const qint64 nStep = nSY < nEY ? 1 : -1;
        for (qint64 y = nSY;; y += nStep) {
            // Rows between the ends are passed nEndJoint as well, but InsertPoint replaces the
            // joint by -1 for anything that is not an end point.
            InsertPoint(nSX, y, nLineId, y == nSY || y == nEY, eType, y == nSY ? nStartJoint : nEndJoint);
            if (y == nEY)
                break;
        }
        return;
    }
    const qint64 nDX = std::abs(nEX - nSX);
    const qint64 nDY = std::abs(nEY - nSY);
    const qint64 nStepX = nEX > nSX ? 1 : -1;
    const qint64 nStepY = nEY > nSY ? 1 : -1;
    qint64 x = nSX, y = nSY;
    // Steep edge: each step changes the row, so each row gets exactly one point. From (0,0) to
    // (1,3) the columns are 0, 0, 1, 1. The test for the side step must come before d is updated.
    if (nDX < nDY) {
        qint64 d = 2 * nDX - nDY;
        while (y != nEY) {
            InsertPoint(x, y, nLineId, y == nSY, eType, nStartJoint);
            y += nStepY;
            if (d >= 0)
                x += nStepX;
            d += d < 0 ? 2 * nDX : 2 * (nDX - nDY);
        }
    } else {
        // Flat edge: several steps can share a row, and the first point there is kept. From (0,0)
        // to (10,2) row 0 keeps x = 0, row 1 keeps 3, and row 2 first gets 8.
        qint64 d = 2 * nDY - nDX;
        while (x != nEX) {
            InsertPoint(x, y, nLineId, x == nSX, eType, nStartJoint);
            x += nStepX;
            if (d >= 0)
                y += nStepY;
            d += d < 0 ? 2 * nDY : 2 * (nDY - nDX);
        }
    }
    // The loops stop short of the end. On a flat edge this point replaces the crossing already
    // left in the last row, in the example above 8 by 10.
    InsertPoint(nEX, nEY, nLineId, true, eType, nEndJoint);
}

// Starts at the band of the previous hit and walks down or up from there, which is short because
// an edge moves by at most one row per step. The result tells whether a band holds the row, not
// whether that band accepted the crossing.
bool YPLImplRegion::InsertPoint(qint64 nX, qint64 nY, qint64 nLineId, bool bEndPoint, LineType eLineType,
                                qint64 nJoint)
{
    YPLRegionBandImpl* p = mpLastCheckedBand ? mpLastCheckedBand : mpFirstBand;
    if (p && nY >= p->mnYTop) {
        while (p && nY > p->mnYBottom)
            p = p->mpNextBand;
    } else {
        while (p && nY < p->mnYTop)
            p = p->mpPrevBand;
    }
    // The row lies outside the list or in a gap between bands. The search position goes back to
    // the first band, so the next call has a valid start.
    if (!p || nY < p->mnYTop || nY > p->mnYBottom) {
        mpLastCheckedBand = mpFirstBand;
        return false;
    }
    p->InsertPoint(nX, nLineId, bEndPoint, eLineType, bEndPoint ? nJoint : -1);
    mpLastCheckedBand = p;
    return true;
}

// Cuts pBand in two and returns the lower part; 0..9 split at 4 gives 0..3 and 4..9. nRow must be
// above mnYTop and at most mnYBottom, or one part would have no rows. Both parts keep the spans,
// so the covered pixels don't change.
YPLRegionBandImpl* YPLImplRegion::SplitAt(YPLRegionBandImpl* pBand, qint64 nRow)
{
    YPLRegionBandImpl* pLower = new YPLRegionBandImpl(*pBand);
    pLower->mnYTop = nRow;
    pBand->mnYBottom = nRow - 1;
    pLower->mpNextBand = pBand->mpNextBand;
    pLower->mpPrevBand = pBand;
    if (pBand->mpNextBand)
        pBand->mpNextBand->mpPrevBand = pLower;
    pBand->mpNextBand = pLower;
    return pLower;
}

// Only adds empty bands and cuts existing ones, so coverage stays the same. With one band 5..9,
// the rows 3..7 give a new 3..4 and the parts 5..7 and 8..9.
void YPLImplRegion::InsertBands(qint64 nTop, qint64 nBottom)
{
    auto insertAfter = [this](YPLRegionBandImpl* pPrev, qint64 t, qint64 b) {
        YPLRegionBandImpl* pNew = new YPLRegionBandImpl(t, b);
        pNew->mpPrevBand = pPrev;
        // A reference to the link itself, so inserting at the head and behind a band is the same
        // code.
        YPLRegionBandImpl*& rNextLink = pPrev ? pPrev->mpNextBand : mpFirstBand;
        pNew->mpNextBand = rNextLink;
        if (rNextLink)
            rNextLink->mpPrevBand = pNew;
        rNextLink = pNew;
        return pNew;
    };
    if (!mpFirstBand) {
        insertAfter(nullptr, nTop, nBottom);
        return;
    }
    if (nTop < mpFirstBand->mnYTop)
        insertAfter(nullptr, nTop, std::min(nBottom, mpFirstBand->mnYTop - 1));
    YPLRegionBandImpl* pLast = nullptr;
    for (YPLRegionBandImpl* p = mpFirstBand; p; p = p->mpNextBand) {
        // p moves on to the lower part, so the next test can cut that one again: for rows 3..5 a
        // band 0..9 becomes 0..2, 3..9 and then 3..5, 6..9.
        if (p->mnYTop < nTop && nTop <= p->mnYBottom)
            p = SplitAt(p, nTop);
        if (p->mnYTop <= nBottom && nBottom < p->mnYBottom)
            SplitAt(p, nBottom + 1);
        YPLRegionBandImpl* pNext = p->mpNextBand;
        // Fills only the requested part of a gap: between 0..1 and 8..9 the rows 3..5 get a band,
        // while 2, 6 and 7 stay without one.
        if (pNext && p->mnYBottom + 1 < pNext->mnYTop) {
            const qint64 t = std::max(p->mnYBottom + 1, nTop);
            const qint64 b = std::min(pNext->mnYTop - 1, nBottom);
            if (t <= b)
                p = insertAfter(p, t, b);
        }
        pLast = p;
    }
    // pLast is set, as an empty list returned earlier. The max keeps rows above nTop out: after a
    // last band 0..1, the rows 4..6 add 4..6 and not 2..6.
    if (pLast->mnYBottom < nBottom)
        insertAfter(pLast, std::max(pLast->mnYBottom + 1, nTop), nBottom);
}

namespace {

// Visits bands that lie wholly within the rows, so InsertBands must have cut the list at nTop and
// nBottom first; a band straddling either row would be passed over. The break relies on the row
// order.
template <typename Op>
void ForBandsWithin(YPLRegionBandImpl* pFirst, qint64 nTop, qint64 nBottom, Op op)
{
    for (YPLRegionBandImpl* p = pFirst; p; p = p->mpNextBand) {
        if (p->mnYTop < nTop)
            continue;
        if (p->mnYBottom > nBottom)
            break;
        op(p);
    }
}

} // namespace

void YPLImplRegion::Union(qint64 nLeft, qint64 nTop, qint64 nRight, qint64 nBottom)
{
    InsertBands(nTop, nBottom);
    ForBandsWithin(mpFirstBand, nTop, nBottom, [&](YPLRegionBandImpl* p) { p->Union(nLeft, nRight); });
}

// Rows that had no band get an empty one here, which stays until OptimizeBandList removes it.
void YPLImplRegion::Exclude(qint64 nLeft, qint64 nTop, qint64 nRight, qint64 nBottom)
{
    InsertBands(nTop, nBottom);
    ForBandsWithin(mpFirstBand, nTop, nBottom, [&](YPLRegionBandImpl* p) { p->Exclude(nLeft, nRight); });
}

void YPLImplRegion::XOr(qint64 nLeft, qint64 nTop, qint64 nRight, qint64 nBottom)
{
    InsertBands(nTop, nBottom);
    ForBandsWithin(mpFirstBand, nTop, nBottom, [&](YPLRegionBandImpl* p) { p->XOr(nLeft, nRight); });
}

// Brings the list to its shortest form and returns whether any rectangle is left. Rows 0, 1 and 2
// that each hold the span 2..5 end as one band 0..2 and count as one rectangle.
bool YPLImplRegion::OptimizeBandList()
{
    mnRectCount = 0;
    YPLRegionBandImpl* pPrev = nullptr;
    YPLRegionBandImpl* p = mpFirstBand;
    auto unlink = [&](YPLRegionBandImpl* pBand) {
        (pBand->mpPrevBand ? pBand->mpPrevBand->mpNextBand : mpFirstBand) = pBand->mpNextBand;
        if (pBand->mpNextBand)
            pBand->mpNextBand->mpPrevBand = pBand->mpPrevBand;
        delete pBand;
    };
    while (p) {
        YPLRegionBandImpl* pNext = p->mpNextBand;
        // The back link is renewed before unlink can use it to reach the preceding band.
        p->mpPrevBand = pPrev;
        if (p->IsEmpty() || p->mnYBottom < p->mnYTop) {
            unlink(p);
            p = pNext;
            continue;
        }
        // p is not advanced after a join, so a whole run of equal bands collapses into it and its
        // spans are counted once, when no more neighbours fit.
        if (pNext && p->mnYBottom + 1 == pNext->mnYTop && p->SameSpans(*pNext)) {
            p->mnYBottom = pNext->mnYBottom;
            pNext->mpPrevBand = p;
            unlink(pNext);
            continue;
        }
        mnRectCount += p->SpanCount();
        pPrev = p;
        p = pNext;
    }
    // The cached band may be among those just deleted.
    mpLastCheckedBand = nullptr;
    return mnRectCount != 0;
}
