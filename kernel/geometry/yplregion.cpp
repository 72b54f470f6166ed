/*
 * Implements pixel-set arithmetic on regions that are held either as a polygon list or as
 * horizontal bands of spans. Most changes follow one path: turn a polygon into bands, get a record
 * of one's own, cut bands at the operand's rows, edit the spans in them, and let ImplFinish tidy
 * the result. Empty and null regions are two static records recognised by address, so code must
 * replace them before editing and never free them. Handles share records through a reference
 * count, and queries may swap a polygon for bands even on a const region.
 */
#include "kernel/geometry/yplregion.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplregionband.h"

#include <limits>
#include <utility>
#include <vector>

namespace {

// Shared by every empty and every null handle; recognised by identity.
YPLImplRegion aImplEmptyRegion;
// Acts as "no limit" in Intersect, where it takes over the other operand, whereas the empty region
// stays empty. Union, XOr and Exclude treat both static records alike.
YPLImplRegion aImplNullRegion;

// A count of 0 marks a record as not counted, so copying a handle leaves it alone. This object is
// defined after both records in the same file, which guarantees that they are constructed before
// their counts are cleared.
struct StaticCounts
{
    StaticCounts()
    {
        aImplEmptyRegion.mnRefCount = 0;
        aImplNullRegion.mnRefCount = 0;
    }
} aStaticCounts;

bool IsEmptyRect(const GVPRect& r)
{
    // The marker value in either edge is enough to make a rectangle empty.
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

GVPRect Ordered(const GVPRect& r)
{
    GVPRect a(r);
    a.NormalizeRect();
    return a;
}

qint64 ScaleEdge(qint64 n, double f)
{
    // A factor of 0 leaves the coordinate as it is rather than collapsing it: 8 scaled by 1.5
    // gives 12, while 8 scaled by 0 stays 8.
    return f != 0.0 ? CGVDrawHelper::RoundValue(double(n) * f) : n;
}

// The span under the cursor as position and extent.
bool CursorRect(const YPLRegionInfo& rInfo, qint64& rX, qint64& rY, qint64& rWidth, qint64& rHeight)
{
    rX = rInfo.mpCurrSep->mnXLeft;
    rY = rInfo.mpCurrBand->mnYTop;
    // Spans and bands include both ends, hence the + 1: a span from 10 to 14 is 5 wide.
    rWidth = rInfo.mpCurrSep->mnXRight - rInfo.mpCurrSep->mnXLeft + 1;
    rHeight = rInfo.mpCurrBand->mnYBottom - rInfo.mpCurrBand->mnYTop + 1;
    return true;
}

} // namespace

YPLRegion::YPLRegion() : mpImplRegion(&aImplEmptyRegion) {}

YPLRegion::YPLRegion(RegionType eType)
    : mpImplRegion(eType == REGION_NULL ? &aImplNullRegion : &aImplEmptyRegion)
{
}

YPLRegion::YPLRegion(const GVPRect& rRect) : mpImplRegion(&aImplEmptyRegion)
{
    ImplCreateRectRegion(rRect);
}

YPLRegion::YPLRegion(const YPLPolygon& rPoly) : mpImplRegion(&aImplEmptyRegion)
{
    ImplCreatePolyPolyRegion(YPLPolyPolygon(rPoly));
}

YPLRegion::YPLRegion(const YPLPolyPolygon& rPolyPoly) : mpImplRegion(&aImplEmptyRegion)
{
    ImplCreatePolyPolyRegion(rPolyPoly);
}

YPLRegion::YPLRegion(const YPLRegion& rRegion) : mpImplRegion(rRegion.mpImplRegion)
{
    if (mpImplRegion->mnRefCount)
        ++mpImplRegion->mnRefCount;
}

YPLRegion::~YPLRegion()
{
    ImplRelease();
}

bool YPLRegion::ImplIsStatic() const
{
    return mpImplRegion == &aImplEmptyRegion || mpImplRegion == &aImplNullRegion;
}

void YPLRegion::ImplRelease()
{
    if (ImplIsStatic())
        return;
    if (mpImplRegion->mnRefCount == 1)
        delete mpImplRegion;
    else
        --mpImplRegion->mnRefCount;
}

void YPLRegion::ImplSetImpl(YPLImplRegion* pImpl)
{
    // Takes over the reference held by pImpl. The old record may be deleted here, so pImpl must
    // not be the current one, and anything still needed from the old one has to be copied first.
    ImplRelease();
    mpImplRegion = pImpl;
}

void YPLRegion::ImplMakeUnique()
{
    // Static records are passed over here, so a caller that wants to edit one must first install a
    // new YPLImplRegion.
    if (ImplIsStatic() || mpImplRegion->mnRefCount == 1)
        return;
    --mpImplRegion->mnRefCount;
    mpImplRegion = new YPLImplRegion(*mpImplRegion);
    // The remembered band is a pointer into a band list, so the copy starts without one.
    mpImplRegion->mpLastCheckedBand = nullptr;
}

void YPLRegion::ImplMakeBands()
{
    if (mpImplRegion->mpPolyPoly)
        ImplPolyPolyRegionToBandRegion();
}

void YPLRegion::ImplFinish()
{
    // A false result means that no bands are left. The handle then has to move to the static empty
    // record, because GetType and ImplIsStatic recognise emptiness by address alone.
    if (!mpImplRegion->OptimizeBandList())
        SetEmpty();
}

YPLRegion& YPLRegion::operator=(const YPLRegion& rRegion)
{
    // The source is counted before the old record is released; in a self-assignment the release
    // would otherwise delete the record being assigned.
    if (rRegion.mpImplRegion->mnRefCount)
        ++rRegion.mpImplRegion->mnRefCount;
    ImplRelease();
    mpImplRegion = rRegion.mpImplRegion;
    return *this;
}

YPLRegion& YPLRegion::operator=(const GVPRect& rRect)
{
    ImplRelease();
    // Parks the handle on a static record, so the release inside ImplCreateRectRegion does nothing
    // instead of dropping the old record a second time.
    mpImplRegion = &aImplEmptyRegion;
    ImplCreateRectRegion(rRect);
    return *this;
}

void YPLRegion::SetEmpty()
{
    ImplSetImpl(&aImplEmptyRegion);
}

void YPLRegion::SetNull()
{
    ImplSetImpl(&aImplNullRegion);
}

void YPLRegion::ImplCreateRectRegion(const GVPRect& rRect)
{
    if (IsEmptyRect(rRect)) {
        ImplSetImpl(&aImplEmptyRegion);
        return;
    }
    const GVPRect r = Ordered(rRect);
    YPLImplRegion* pImpl = new YPLImplRegion;
    pImpl->mpFirstBand = new YPLRegionBandImpl(r.top, r.bottom);
    pImpl->mpFirstBand->Union(r.left, r.right);
    // Set by hand because no ImplFinish pass runs here, and GetType relies on this count to report
    // a rectangle.
    pImpl->mnRectCount = 1;
    ImplSetImpl(pImpl);
}

void YPLRegion::ImplCreatePolyPolyRegion(const YPLPolyPolygon& rPolyPoly)
{
    const GVPRect aBound = rPolyPoly.GetBoundRect();
    if (!rPolyPoly.Count() || IsEmptyRect(aBound)) {
        ImplSetImpl(&aImplEmptyRegion);
        return;
    }
    // Bounds that are one column or one row wide enclose no area, so the region becomes that line
    // of pixels as a rectangle at once.
    if (aBound.left == aBound.right || aBound.top == aBound.bottom) {
        ImplCreateRectRegion(aBound);
        return;
    }
    ImplSetImpl(new YPLImplRegion(rPolyPoly));
}

void YPLRegion::ImplPolyPolyRegionToBandRegion()
{
    if (!mpImplRegion->mpPolyPoly)
        return;
    // A copy is needed because the next line may delete the record that owns the polygon list.
    const YPLPolyPolygon aPolyPoly(*mpImplRegion->mpPolyPoly);
    ImplSetImpl(&aImplEmptyRegion);
    const GVPRect aBound = Ordered(aPolyPoly.GetBoundRect());
    if (!aPolyPoly.Count() || IsEmptyRect(aPolyPoly.GetBoundRect()))
        return;
    YPLImplRegion* pImpl = new YPLImplRegion;
    mpImplRegion = pImpl;
    // The range has one spare row on either side of the bounds: rows 10 to 20 give 9 to 21.
    pImpl->CreateBandRange(qint64(aBound.top) - 1, qint64(aBound.bottom) + 1);
    qint64 nLineId = 0;
    for (quint16 i = 0; i < aPolyPoly.Count(); ++i) {
        const YPLPolygon& rPoly = aPolyPoly.GetObject(i);
        const quint16 n = rPoly.GetSize();
        if (n < 3)
            continue;
        // The outline's edges in order, closed back to the first point.
        std::vector<std::pair<GVPPoint, GVPPoint>> aEdges;
        for (quint16 j = 1; j < n; ++j)
            aEdges.emplace_back(rPoly.GetPoint(j - 1), rPoly.GetPoint(j));
        // An outline that already repeats its first point gets no closing edge, which would have
        // no length.
        if (rPoly.GetPoint(n - 1) != rPoly.GetPoint(0))
            aEdges.emplace_back(rPoly.GetPoint(n - 1), rPoly.GetPoint(0));
        const size_t nEdges = aEdges.size();
        // Edge numbers run on across outlines so that no two edges share one: a triangle takes 0
        // to 2 and the next outline starts at 3.
        const qint64 nFirstId = nLineId;
        nLineId += qint64(nEdges);
        // An edge ends at the joint of the next edge that leaves its row:
        // horizontal runs between them belong to that joint.
        auto sloped = [&](size_t k) { return aEdges[k].first.y != aEdges[k].second.y; };
        // For the rectangle (0,0), (10,0), (10,5), (0,5), edges 1 and 3 are the vertical ones.
        // Edge 1 skips horizontal edge 2 and ends at joint 3; edge 3 wraps past edge 0 and ends at
        // joint 1. The value stays -1 only if the whole outline lies in one row.
        std::vector<qint64> aEndJoint(nEdges, -1);
        for (size_t k = 0; k < nEdges; ++k) {
            for (size_t m = 1; m <= nEdges; ++m) {
                const size_t nNext = (k + m) % nEdges;
                if (sloped(nNext)) {
                    aEndJoint[k] = nFirstId + qint64(nNext);
                    break;
                }
            }
        }
        for (size_t k = 0; k < nEdges; ++k) {
            const GVPPoint& a = aEdges[k].first;
            const GVPPoint& b = aEdges[k].second;
            pImpl->InsertLine(a.x, a.y, b.x, b.y, nFirstId + qint64(k), nFirstId + qint64(k), aEndJoint[k]);
        }
    }
    // Runs after all outlines have been inserted, so that each band works on the edges of the
    // whole list together.
    for (YPLRegionBandImpl* p = pImpl->mpFirstBand; p; p = p->mpNextBand)
        p->ProcessPoints();
    ImplFinish();
}

void YPLRegion::Move(qint64 nHorzMove, qint64 nVertMove)
{
    if (ImplIsStatic())
        return;
    ImplMakeUnique();
    // A polygon region is moved as a polygon and stays one, so no conversion to bands is paid for
    // here.
    if (mpImplRegion->mpPolyPoly) {
        mpImplRegion->mpPolyPoly->Move(long(nHorzMove), long(nVertMove));
        return;
    }
    for (YPLRegionBandImpl* p = mpImplRegion->mpFirstBand; p; p = p->mpNextBand) {
        if (nVertMove) {
            p->mnYTop += nVertMove;
            p->mnYBottom += nVertMove;
        }
        if (nHorzMove) {
            for (YPLBandSpan* s = p->mpFirstSep; s; s = s->mpNextSep) {
                s->mnXLeft += nHorzMove;
                s->mnXRight += nHorzMove;
            }
        }
    }
    // A shift keeps the band form; the pass only recounts.
    ImplFinish();
}

void YPLRegion::Scale(double fScaleX, double fScaleY)
{
    if (ImplIsStatic())
        return;
    ImplMakeUnique();
    if (mpImplRegion->mpPolyPoly) {
        mpImplRegion->mpPolyPoly->Scale(fScaleX, fScaleY);
        return;
    }
    // Rounded edges can make bands overlap or touch and spans meet or swap:
    // the scaled rectangles are united again into the canonical band form.
    std::vector<GVPRect> aRects;
    for (YPLRegionBandImpl* p = mpImplRegion->mpFirstBand; p; p = p->mpNextBand) {
        const qint64 t = ScaleEdge(p->mnYTop, fScaleY);
        const qint64 b = ScaleEdge(p->mnYBottom, fScaleY);
        for (YPLBandSpan* s = p->mpFirstSep; s; s = s->mpNextSep)
            aRects.emplace_back(int(ScaleEdge(s->mnXLeft, fScaleX)), int(t),
                                int(ScaleEdge(s->mnXRight, fScaleX)), int(b));
    }
    // The rectangles were collected beforehand because installing the new record releases the
    // bands they came from.
    YPLImplRegion* pImpl = new YPLImplRegion;
    ImplSetImpl(pImpl);
    for (const GVPRect& r : aRects) {
        // A negative factor swaps the edges: rows 2 to 5 scaled by -1 become -2 to -5, and
        // ordering them gives -5 to -2.
        const GVPRect o = Ordered(r);
        pImpl->Union(o.left, o.top, o.right, o.bottom);
    }
    ImplFinish();
}

template <typename Op>
bool YPLRegion::ImplCombineRect(const GVPRect& rRect, Op op)
{
    if (IsEmptyRect(rRect))
        return true;
    // The order matters: conversion may itself end in the static empty record, so the static test
    // has to follow it. A static record is shared by many handles and is replaced by a new one,
    // never edited.
    ImplMakeBands();
    if (ImplIsStatic())
        ImplSetImpl(new YPLImplRegion);
    else
        ImplMakeUnique();
    op(mpImplRegion, Ordered(rRect));
    ImplFinish();
    return true;
}

bool YPLRegion::Union(const GVPRect& rRect)
{
    return ImplCombineRect(rRect, [](YPLImplRegion* p, const GVPRect& r) { p->Union(r.left, r.top, r.right, r.bottom); });
}

bool YPLRegion::Intersect(const GVPRect& rRect)
{
    if (IsEmptyRect(rRect)) {
        SetEmpty();
        return true;
    }
    ImplMakeBands();
    if (mpImplRegion == &aImplEmptyRegion)
        return true;
    // Intersecting "no limit" with a rectangle leaves just the rectangle.
    if (mpImplRegion == &aImplNullRegion) {
        *this = rRect;
        return true;
    }
    ImplMakeUnique();
    const GVPRect r = Ordered(rRect);
    // Cuts bands at the rectangle's edges so that each lies wholly inside or outside its rows.
    // With rows 5 to 8, a band from 0 to 9 becomes 0 to 4, 5 to 8 and 9 to 9, and the simple row
    // test below is enough.
    mpImplRegion->InsertBands(r.top, r.bottom);
    for (YPLRegionBandImpl* p = mpImplRegion->mpFirstBand; p; p = p->mpNextBand) {
        if (p->mnYBottom < r.top || p->mnYTop > r.bottom)
            p->Intersect(1, 0); // nothing left: the band goes with the optimisation
        else
            p->Intersect(r.left, r.right);
    }
    ImplFinish();
    return true;
}

bool YPLRegion::Exclude(const GVPRect& rRect)
{
    if (IsEmptyRect(rRect))
        return true;
    ImplMakeBands();
    if (ImplIsStatic())
        return true;
    ImplMakeUnique();
    const GVPRect r = Ordered(rRect);
    mpImplRegion->Exclude(r.left, r.top, r.right, r.bottom);
    ImplFinish();
    return true;
}

bool YPLRegion::XOr(const GVPRect& rRect)
{
    return ImplCombineRect(rRect, [](YPLImplRegion* p, const GVPRect& r) { p->XOr(r.left, r.top, r.right, r.bottom); });
}

namespace {

// For every band of the other region: band boundaries for its rows here,
// then op(band here within those rows, the other band).
template <typename Op>
void ForBandsOf(const YPLImplRegion* pOther, YPLImplRegion* pThis, Op op)
{
    // After the cut, the bands here that fall within the other band's rows match its edges. Bands
    // that start above it are skipped, and the first one that ends below it stops the loop, which
    // relies on top-to-bottom order.
    for (const YPLRegionBandImpl* ob = pOther->mpFirstBand; ob; ob = ob->mpNextBand) {
        pThis->InsertBands(ob->mnYTop, ob->mnYBottom);
        for (YPLRegionBandImpl* p = pThis->mpFirstBand; p; p = p->mpNextBand) {
            if (p->mnYTop < ob->mnYTop)
                continue;
            if (p->mnYBottom > ob->mnYBottom)
                break;
            op(p, ob);
        }
    }
}

template <typename Op>
void ForEachSpan(const YPLImplRegion* pOther, YPLImplRegion* pThis, Op op)
{
    ForBandsOf(pOther, pThis, [&](YPLRegionBandImpl* p, const YPLRegionBandImpl* ob) {
        for (const YPLBandSpan* s = ob->mpFirstSep; s; s = s->mpNextSep)
            op(p, s);
    });
}

} // namespace

template <typename Op>
bool YPLRegion::ImplCombine(const YPLRegion& rRegion, Op op)
{
    // Working on a second handle keeps the argument in its own form, as only the copy is
    // converted. It also covers a region combined with itself: the extra reference makes
    // ImplMakeUnique clone the record, so the spans being read are not the ones being changed.
    YPLRegion aOther(rRegion);
    ImplMakeBands();
    aOther.ImplMakeBands();
    if (aOther.ImplIsStatic())
        return true;
    if (ImplIsStatic())
        ImplSetImpl(new YPLImplRegion);
    else
        ImplMakeUnique();
    // The operation is applied one span at a time, which is right for XOr as well because the
    // spans within a band are disjoint.
    ForEachSpan(aOther.mpImplRegion, mpImplRegion, op);
    ImplFinish();
    return true;
}

bool YPLRegion::Union(const YPLRegion& rRegion)
{
    return ImplCombine(rRegion, [](YPLRegionBandImpl* p, const YPLBandSpan* s) { p->Union(s->mnXLeft, s->mnXRight); });
}

bool YPLRegion::Exclude(const YPLRegion& rRegion)
{
    YPLRegion aOther(rRegion);
    ImplMakeBands();
    aOther.ImplMakeBands();
    if (aOther.ImplIsStatic() || ImplIsStatic())
        return true;
    ImplMakeUnique();
    // Band by band of the other region, ending early once nothing is left.
    for (const YPLRegionBandImpl* ob = aOther.mpImplRegion->mpFirstBand; ob; ob = ob->mpNextBand) {
        YPLImplRegion aOne;
        aOne.mpFirstBand = new YPLRegionBandImpl(*ob);
        ForEachSpan(&aOne, mpImplRegion,
                    [](YPLRegionBandImpl* p, const YPLBandSpan* s) { p->Exclude(s->mnXLeft, s->mnXRight); });
        // Tidying after each band keeps the list short and shows at once when the region has been
        // used up.
        if (!mpImplRegion->OptimizeBandList()) {
            SetEmpty();
            return true;
        }
    }
    return true;
}

bool YPLRegion::XOr(const YPLRegion& rRegion)
{
    return ImplCombine(rRegion, [](YPLRegionBandImpl* p, const YPLBandSpan* s) { p->XOr(s->mnXLeft, s->mnXRight); });
}

bool YPLRegion::Intersect(const YPLRegion& rRegion)
{
    if (mpImplRegion == rRegion.mpImplRegion)
        return true;
    YPLRegion aOther(rRegion);
    ImplMakeBands();
    aOther.ImplMakeBands();
    // Nothing can be cut from an empty region, and a null operand sets no limit.
    if (mpImplRegion == &aImplEmptyRegion || aOther.mpImplRegion == &aImplNullRegion)
        return true;
    if (aOther.mpImplRegion == &aImplEmptyRegion) {
        SetEmpty();
        return true;
    }
    if (mpImplRegion == &aImplNullRegion) {
        *this = aOther;
        return true;
    }
    // The region with fewer rectangles drives the loop.
    if (mpImplRegion->mnRectCount + 2 < aOther.mpImplRegion->mnRectCount) {
        YPLRegion aResult(aOther);
        aResult.Intersect(*this);
        *this = aResult;
        return true;
    }
    ImplMakeUnique();
    // Cleared before the cutting pass and tested after it. A band whose flag is still false by
    // then is emptied, so this method depends on the band's own Exclude to raise the flag.
    for (YPLRegionBandImpl* p = mpImplRegion->mpFirstBand; p; p = p->mpNextBand)
        p->mbTouched = false;
    // One step inside the limits of qint64, so adding or subtracting 1 at these ends doesn't
    // overflow.
    const qint64 nMin = std::numeric_limits<qint64>::min() + 1;
    const qint64 nMax = std::numeric_limits<qint64>::max() - 1;
    ForBandsOf(aOther.mpImplRegion, mpImplRegion, [&](YPLRegionBandImpl* p, const YPLRegionBandImpl* ob) {
        // Cut away everything around the other band's spans.
        qint64 nFree = nMin;
        for (const YPLBandSpan* s = ob->mpFirstSep; s; s = s->mpNextSep) {
            // For spans 10 to 20 and 30 to 40 this removes everything up to 9 and then 21 to 29;
            // the call after the loop removes 41 onwards.
            p->Exclude(nFree, s->mnXLeft - 1);
            nFree = s->mnXRight + 1;
        }
        p->Exclude(nFree, nMax);
    });
    for (YPLRegionBandImpl* p = mpImplRegion->mpFirstBand; p; p = p->mpNextBand)
        if (!p->mbTouched)
            p->Intersect(1, 0);
    ImplFinish();
    return true;
}

RegionType YPLRegion::GetType() const
{
    if (mpImplRegion == &aImplEmptyRegion)
        return REGION_EMPTY;
    if (mpImplRegion == &aImplNullRegion)
        return REGION_NULL;
    // Even a rectangular polygon counts as complex until it has been converted; after that its
    // rectangle count decides.
    if (mpImplRegion->mpPolyPoly)
        return REGION_COMPLEX;
    return mpImplRegion->mnRectCount == 1 ? REGION_RECTANGLE : REGION_COMPLEX;
}

GVPRect YPLRegion::GetBoundRect() const
{
    if (ImplIsStatic())
        return GVPRect();
    if (mpImplRegion->mpPolyPoly)
        return mpImplRegion->mpPolyPoly->GetBoundRect();
    const YPLRegionBandImpl* pFirst = mpImplRegion->mpFirstBand;
    if (!pFirst)
        return GVPRect();
    qint64 nLeft = std::numeric_limits<qint64>::max();
    qint64 nRight = std::numeric_limits<qint64>::min();
    const YPLRegionBandImpl* pLast = pFirst;
    for (const YPLRegionBandImpl* p = pFirst; p; p = p->mpNextBand) {
        pLast = p;
        if (!p->mpFirstSep)
            continue;
        // Spans run from left to right, so the first gives the band's left edge and the last its
        // right edge. In the same way the first and last bands give top and bottom.
        nLeft = std::min(nLeft, p->mpFirstSep->mnXLeft);
        const YPLBandSpan* s = p->mpFirstSep;
        while (s->mpNextSep)
            s = s->mpNextSep;
        nRight = std::max(nRight, s->mnXRight);
    }
    return GVPRect(int(nLeft), int(pFirst->mnYTop), int(nRight), int(pLast->mnYBottom));
}

quint64 YPLRegion::GetRectCount() const
{
    // Conversion changes the form and not the pixel set, which is why it is allowed on a const
    // region. HasPolyPolygon returns false afterwards, and band pointers taken earlier must not be
    // used again.
    const_cast<YPLRegion*>(this)->ImplMakeBands();
    return ImplIsStatic() ? 0 : mpImplRegion->mnRectCount;
}

bool YPLRegion::HasPolyPolygon() const
{
    return mpImplRegion->mpPolyPoly != nullptr;
}

YPLPolyPolygon YPLRegion::GetPolyPolygon() const
{
    if (mpImplRegion->mpPolyPoly)
        return *mpImplRegion->mpPolyPoly;
    return YPLPolyPolygon(16, 16);
}

bool YPLRegion::IsInside(const GVPPoint& rPoint) const
{
    const_cast<YPLRegion*>(this)->ImplMakeBands();
    if (ImplIsStatic())
        return false;
    // Bands don't overlap, so the first one that contains the row settles the answer.
    for (const YPLRegionBandImpl* p = mpImplRegion->mpFirstBand; p; p = p->mpNextBand)
        if (p->mnYTop <= rPoint.y && rPoint.y <= p->mnYBottom)
            return p->IsInside(rPoint.x);
    return false;
}

bool YPLRegion::IsInside(const GVPRect& rRect) const
{
    if (IsEmptyRect(rRect) || ImplIsStatic())
        return false;
    YPLRegion aRegion(rRect);
    // The rectangle is inside if nothing of it remains once this region is removed: columns 0 to 9
    // less 0 to 5 leave 6 to 9, so the answer is false.
    aRegion.Exclude(*this);
    return aRegion.IsEmpty();
}

bool YPLRegion::IsOver(const GVPRect& rRect) const
{
    if (ImplIsStatic())
        return false;
    YPLRegion aRegion(rRect);
    aRegion.Intersect(*this);
    return !aRegion.IsEmpty();
}

RegionOverlapType YPLRegion::GetOverlapType(const GVPRect& rRect) const
{
    if (IsEmptyRect(rRect) || ImplIsStatic())
        return REGION_OUTSIDE;
    if (GetRectCount() > 1)
        return REGION_OVER;
    if (IsInside(rRect))
        return REGION_INSIDE;
    return IsOver(rRect) ? REGION_OVER : REGION_OUTSIDE;
}

bool YPLRegion::operator==(const YPLRegion& rRegion) const
{
    if (mpImplRegion == rRegion.mpImplRegion)
        return true;
    if (ImplIsStatic() || rRegion.ImplIsStatic())
        return false;
    // Two polygon regions are compared as polygons; only a mixed pair is brought to bands.
    if (mpImplRegion->mpPolyPoly && rRegion.mpImplRegion->mpPolyPoly)
        return mpImplRegion->mpPolyPoly->IsEqual(*rRegion.mpImplRegion->mpPolyPoly);
    const_cast<YPLRegion*>(this)->ImplMakeBands();
    const_cast<YPLRegion&>(rRegion).ImplMakeBands();
    // The static tests are repeated because conversion may have turned either side into the empty
    // region.
    if (mpImplRegion == rRegion.mpImplRegion)
        return true;
    if (ImplIsStatic() || rRegion.ImplIsStatic())
        return false;
    const YPLRegionBandImpl* a = mpImplRegion->mpFirstBand;
    const YPLRegionBandImpl* b = rRegion.mpImplRegion->mpFirstBand;
    for (; a && b; a = a->mpNextBand, b = b->mpNextBand)
        if (a->mnYTop != b->mnYTop || a->mnYBottom != b->mnYBottom || !a->SameSpans(*b))
            return false;
    return !a && !b;
}

bool YPLRegion::ImplGetFirstRect(YPLRegionInfo& rInfo, qint64& rX, qint64& rY, qint64& rWidth,
                                 qint64& rHeight) const
{
    const_cast<YPLRegion*>(this)->ImplMakeBands();
    if (ImplIsStatic() || !mpImplRegion->mpFirstBand)
        return false;
    rInfo.mpCurrBand = mpImplRegion->mpFirstBand;
    rInfo.mpCurrSep = rInfo.mpCurrBand->mpFirstSep;
    if (!rInfo.mpCurrSep)
        return false;
    return CursorRect(rInfo, rX, rY, rWidth, rHeight);
}

bool YPLRegion::ImplGetNextRect(YPLRegionInfo& rInfo, qint64& rX, qint64& rY, qint64& rWidth,
                                qint64& rHeight) const
{
    // When the walk ends the cursor holds a null pointer, so further calls keep returning false.
    if (!rInfo.mpCurrBand || !rInfo.mpCurrSep)
        return false;
    rInfo.mpCurrSep = rInfo.mpCurrSep->mpNextSep;
    if (!rInfo.mpCurrSep) {
        rInfo.mpCurrBand = rInfo.mpCurrBand->mpNextBand;
        if (!rInfo.mpCurrBand)
            return false;
        rInfo.mpCurrSep = rInfo.mpCurrBand->mpFirstSep;
        if (!rInfo.mpCurrSep)
            return false;
    }
    return CursorRect(rInfo, rX, rY, rWidth, rHeight);
}

YPLRegionEnumState* YPLRegion::BeginEnumRects()
{
    ImplMakeBands();
    if (ImplIsStatic())
        return nullptr;
    YPLRegionEnumState* pState = new YPLRegionEnumState;
    // This extra handle raises the reference count, so a later change to the region works on a
    // clone or another record and the stored band pointers stay valid. Bands must already exist at
    // this point, as converting afterwards would replace the record.
    pState->mpRegion = new YPLRegion(*this);
    pState->mpCurrBand = mpImplRegion->mpFirstBand;
    pState->mpCurrSep = pState->mpCurrBand ? pState->mpCurrBand->mpFirstSep : nullptr;
    return pState;
}

bool YPLRegion::GetEnumRects(YPLRegionEnumState* pState, GVPRect& rRect)
{
    if (!pState || !pState->mpCurrBand)
        return false;
    // BeginEnumRects already stands on the first span, so the first call reports it without moving
    // on.
    if (pState->mbFirst) {
        pState->mbFirst = 0;
    } else {
        pState->mpCurrSep = pState->mpCurrSep ? pState->mpCurrSep->mpNextSep : nullptr;
        if (!pState->mpCurrSep) {
            pState->mpCurrBand = pState->mpCurrBand->mpNextBand;
            if (!pState->mpCurrBand)
                return false;
            pState->mpCurrSep = pState->mpCurrBand->mpFirstSep;
        }
    }
    if (!pState->mpCurrSep)
        return false;
    rRect = GVPRect(int(pState->mpCurrSep->mnXLeft), int(pState->mpCurrBand->mnYTop),
                    int(pState->mpCurrSep->mnXRight), int(pState->mpCurrBand->mnYBottom));
    return true;
}

void YPLRegion::EndEnumRects(YPLRegionEnumState* pState)
{
    if (!pState)
        return;
    delete pState->mpRegion;
    delete pState;
}

void YPLRegion::ImplBeginAddRect()
{
    ImplSetImpl(new YPLImplRegion);
}

bool YPLRegion::ImplAddRect(const GVPRect& rRect)
{
    // A static record here means that ImplBeginAddRect was not called, or that the region was
    // emptied since; the rectangle is ignored.
    if (IsEmptyRect(rRect) || ImplIsStatic())
        return true;
    const GVPRect r = Ordered(rRect);
    YPLRegionBandImpl* pLast = mpImplRegion->mpLastCheckedBand;
    // Only the latest band is compared, so rectangles with the same rows must arrive one after
    // another. Rows 0 to 4 twice and then 5 to 9 make two bands, the first with both spans united.
    if (!pLast || pLast->mnYTop != r.top || pLast->mnYBottom != r.bottom) {
        YPLRegionBandImpl* pNew = new YPLRegionBandImpl(r.top, r.bottom);
        pNew->mpPrevBand = pLast;
        (pLast ? pLast->mpNextBand : mpImplRegion->mpFirstBand) = pNew;
        pLast = pNew;
        mpImplRegion->mpLastCheckedBand = pNew;
    }
    pLast->Union(r.left, r.right);
    return true;
}

void YPLRegion::ImplEndAddRect()
{
    if (ImplIsStatic())
        return;
    YPLImplRegion* pImpl = mpImplRegion;
    YPLRegionBandImpl* pFirst = pImpl->mpFirstBand;
    if (!pFirst) {
        SetEmpty();
        return;
    }
    // A single band needs no merging with neighbours, so counting its spans is enough.
    if (!pFirst->mpNextBand) {
        pImpl->mnRectCount = pFirst->SpanCount();
        pImpl->mpLastCheckedBand = nullptr;
        return;
    }
    if (pFirst->mpNextBand->mnYTop < pFirst->mnYTop) {
        // Added bottom-up: turn the list round.
        YPLRegionBandImpl* pPrev = nullptr;
        for (YPLRegionBandImpl* p = pFirst; p;) {
            YPLRegionBandImpl* pNext = p->mpNextBand;
            // Swaps both links of each band, with pNext saved first because mpNextBand is
            // overwritten. The last band visited becomes the new head, and only then is the list
            // in the top-to-bottom order that ImplFinish and the searches expect.
            p->mpNextBand = pPrev;
            p->mpPrevBand = pNext;
            pPrev = p;
            p = pNext;
        }
        pImpl->mpFirstBand = pPrev;
    }
    ImplFinish();
}
