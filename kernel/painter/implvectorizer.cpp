/*
 * Turns the black areas of a bitmap into polygons. ImplExpand marks the borders of black runs in a
 * map four times as fine, ImplCalculate scans that map row by row, and ImplGetChain follows a
 * contour it meets into an ImplChain of direction codes, which the chain converts to points in
 * bitmap pixels. The map is the state shared by scan and trace: cells turn from contour to done as
 * they are followed, and the scan reads the done cells to tell outer outlines from holes.
 * ImplVectorize then limits the number of polygons and orients them by nesting depth.
 */
#include "kernel/painter/implvectorizer.h"

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/yplcontainer.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/painter/gvbitmapdata.h"

#include <algorithm>
#include <cstring>

namespace {

struct ImplMove
{
    int nDX;
    int nDY;
};

// Codes 0 to 3 step right, up, left and down, with y growing downwards; 4 to 7 are the diagonals.
// The order matters twice: ImplGetChain tries straight steps before diagonal ones, and the pair
// codes in ImplEndAdd are built from these indices.
const ImplMove aImplMove[8] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1},
                               {1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
// Indexed by the same codes, these give the neighbour on the inner or outer side of a step: for a
// step right, the cell below is inner and the cell above is outer.
const ImplMove aImplMoveInner[8] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0},
                                    {0, 1}, {1, 0}, {0, -1}, {-1, 0}};
const ImplMove aImplMoveOuter[8] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0},
                                    {-1, 0}, {0, 1}, {1, 0}, {0, -1}};

// Crossing test with half-open edges: exact for the axis-parallel outlines
// here, where a ray along a row would run through vertices and edges.
bool ImplIsInside(const YPLPolygon& rPoly, const GVPPoint& rPt)
{
    const quint16 n = rPoly.GetSize();
    bool bInside = false;
    for (quint16 i = 0, j = quint16(n - 1); i < n; j = i++) {
        const GVPPoint& a = rPoly.GetPoint(i);
        const GVPPoint& b = rPoly.GetPoint(j);
        // A vertex level with the point counts for one of two edges passing through it: for y = 4,
        // the edge from 0 to 4 is not crossed, but the one from 4 to 8 is. Horizontal edges fail
        // the test, so the division below cannot be by zero.
        if ((a.y > rPt.y) != (b.y > rPt.y)) {
            const double fX = a.x + double(rPt.y - a.y) * double(b.x - a.x) / double(b.y - a.y);
            if (rPt.x < fX)
                bInside = !bInside;
        }
    }
    return n >= 3 && bInside;
}

// The percentage travels in the pointer value itself, so a handler must cast it back and not
// dereference it.
void ImplReport(const YPLLink* pProgress, quintptr nPercent)
{
    if (pProgress && pProgress->IsSet())
        pProgress->Invoke(reinterpret_cast<void*>(nPercent));
}

} // namespace

// ---------------------------------------------------------------------------

ImplVectMap::ImplVectMap(qint64 nWidth, qint64 nHeight)
    : mnWidth(nWidth), mnHeight(nHeight), mnBmpWidth(quint64(nWidth >> 2) + 1)
{
    // Four cells share a byte, and the extra byte covers a remainder: a width of 10 takes 3 bytes.
    // The () clears the map, as ImplExpand marks contour cells and relies on the rest being free.
    mpBuf = new quint8[mnBmpWidth * quint64(nHeight)]();
    mpScan = new quint8*[quint64(nHeight)];
    for (qint64 y = 0; y < nHeight; ++y)
        mpScan[y] = mpBuf + quint64(y) * mnBmpWidth;
}

ImplVectMap::~ImplVectMap()
{
    delete[] mpBuf;
    delete[] mpScan;
}

// ---------------------------------------------------------------------------

void ImplPointArray::ImplSetSize(quint64 nSize)
{
    // The old points are dropped, not carried over, and the real size falls to 0 until
    // ImplSetRealSize is called after filling.
    delete[] mpArray;
    mpArray = new GVPPoint[nSize];
    mnSize = nSize;
    mnRealSize = 0;
}

void ImplPointArray::ImplCreatePoly(YPLPolygon& rPoly) const
{
    if (mnRealSize <= YPL_POLY_MAXPOINTS) {
        rPoly = YPLPolygon(quint16(mnRealSize), mpArray);
        return;
    }
    // Every k-th point, so the thinned outline follows the whole chain.
    const quint64 nStep = (mnRealSize + YPL_POLY_MAXPOINTS - 1) / YPL_POLY_MAXPOINTS;
    // Rounding the step up keeps the count within YPL_POLY_MAXPOINTS; one point too many already
    // makes the step 2 and drops about half of them.
    std::vector<GVPPoint> aKept;
    aKept.reserve(YPL_POLY_MAXPOINTS);
    for (quint64 i = 0; i < mnRealSize; i += nStep)
        aKept.push_back(mpArray[i]);
    rPoly = YPLPolygon(quint16(aKept.size()), aKept.data());
}

// ---------------------------------------------------------------------------

ImplChain::ImplChain(quint64 nInitCount, qint64 nResize)
    : mnArraySize(nInitCount ? nInitCount : 1), mnCount(0), mnResize(nResize)
{
    mpCodes = new quint8[mnArraySize];
}

// A negative mnResize doubles the array and other values add at least one code, so there is room
// after the call. Doubling relies on the constructor having raised a size of 0 to 1.
void ImplChain::ImplGetSpace()
{
    const quint64 nOldArraySize = mnArraySize;
    mnArraySize = mnResize < 0 ? mnArraySize << 1 : mnArraySize + quint64(std::max<qint64>(mnResize, 1));
    quint8* pNewCodes = new quint8[mnArraySize];
    std::memcpy(pNewCodes, mpCodes, nOldArraySize);
    delete[] mpCodes;
    mpCodes = pNewCodes;
}

void ImplChain::ImplBeginAdd(const GVPPoint& rStartPt)
{
    maPoly = YPLPolygon();
    maStartPt = rStartPt;
    mnCount = 0;
}

// Replays the codes from the start point and leaves the polygon in maPoly. VECT_INSIDE and
// VECT_OUTSIDE shift the outline one cell to that side; other flags keep the traced cells
// themselves. A chain without steps gives an empty polygon.
void ImplChain::ImplEndAdd(quint32 nFlag)
{
    if (!mnCount) {
        maPoly = YPLPolygon();
        return;
    }

    ImplPointArray aArr;
    if (nFlag & (VECT_INSIDE | VECT_OUTSIDE)) {
        const bool bInner = (nFlag & VECT_INSIDE) != 0;
        const ImplMove* pMoveOther = bInner ? aImplMoveInner : aImplMoveOuter;
        // A pair of successive codes adds at most three points and the closing point adds one, so
        // 5 codes need room for 3 * 4 + 1 = 13.
        aArr.ImplSetSize(3 * (mnCount - 1) + 1);
        quint64 n = 0;
        long nX = maStartPt.x;
        long nY = maStartPt.y;
        auto add = [&](long x, long y) { aArr[n++] = GVPPoint(int(x), int(y)); };

        for (quint64 i = 0; i + 1 < mnCount; ++i) {
            const quint8 m = mpCodes[i];
            const quint8 k = mpCodes[i + 1];
            nX += aImplMove[m].nDX;
            nY += aImplMove[m].nDY;
            // (nX, nY) is now the cell where step m ends and step k begins, and the two codes form
            // a two-digit number: 23 is left then down, 3 is right then down.
            const int nPair = m * 10 + k;
            if (bInner) {
                switch (nPair) {
                // These turns bend towards the inner side, where the shifted lines meet without a
                // point for this cell.
                case 3: case 32: case 21: case 10:
                    break;
                // Left then down bends away from the inner side, so the outline goes round the
                // corner: at (10, 10) it passes (10, 9), (9, 9) and (9, 10).
                case 23: add(nX, nY - 1); add(nX - 1, nY - 1); add(nX - 1, nY); break;
                case 30: add(nX - 1, nY); add(nX - 1, nY + 1); add(nX, nY + 1); break;
                case 1: add(nX, nY + 1); add(nX + 1, nY + 1); add(nX + 1, nY); break;
                case 12: add(nX + 1, nY + 1); add(nX + 1, nY - 1); add(nX, nY - 1); break;
                case 70: add(nX - 1, nY); add(nX, nY + 1); break;
                case 41: add(nX, nY + 1); add(nX + 1, nY); break;
                default: add(nX + pMoveOther[m].nDX, nY + pMoveOther[m].nDY); break;
                }
            } else {
                switch (nPair) {
                case 1: case 12: case 23: case 30:
                    break;
                case 3: add(nX, nY - 1); add(nX + 1, nY - 1); add(nX + 1, nY); break;
                case 32: add(nX + 1, nY); add(nX + 1, nY + 1); add(nX, nY + 1); break;
                case 21: add(nX, nY + 1); add(nX - 1, nY + 1); add(nX - 1, nY); break;
                case 10: add(nX - 1, nY); add(nX - 1, nY - 1); add(nX, nY - 1); break;
                case 73: add(nX, nY - 1); add(nX + 1, nY); break;
                case 62: add(nX + 1, nY); add(nX, nY + 1); break;
                default: add(nX + pMoveOther[m].nDX, nY + pMoveOther[m].nDY); break;
                }
            }
        }
        // The last code has no successor and is left out of the loop; the start point, shifted
        // diagonally to the chosen side, closes the outline instead.
        if (bInner)
            add(long(maStartPt.x) + 1, long(maStartPt.y) + 1);
        else
            add(long(maStartPt.x) - 1, long(maStartPt.y) - 1);
        aArr.ImplSetRealSize(n);
    } else {
        aArr.ImplSetSize(mnCount + 1);
        long nX = maStartPt.x;
        long nY = maStartPt.y;
        aArr[0] = maStartPt;
        for (quint64 i = 0; i < mnCount; ++i) {
            nX += aImplMove[mpCodes[i]].nDX;
            nY += aImplMove[mpCodes[i]].nDY;
            aArr[i + 1] = GVPPoint(int(nX), int(nY));
        }
        aArr.ImplSetRealSize(mnCount + 1);
    }
    ImplPostProcess(aArr);
}

void ImplChain::ImplPostProcess(const ImplPointArray& rArr)
{
    const quint64 nCount = rArr.ImplGetRealSize();
    ImplPointArray aNew1;
    aNew1.ImplSetSize(nCount);
    quint64 n = 0;
    for (quint64 i = 0; i < nCount; ++i) {
        // Map cells go back to pixels here. Black pixels 3 to 5 have their sides at columns 13 and
        // 26; shifted inside to 14 and 25 these give 3 and 5, while unshifted they give 2 and 6,
        // the pixels just outside. Several cells fold into one pixel, hence the test for repeats.
        const GVPPoint aPt(((rArr[i].x + 2) >> 2) - 1, ((rArr[i].y + 2) >> 2) - 1);
        if (!n || aPt != aNew1[n - 1])
            aNew1[n++] = aPt;
    }

    // Runs of points along one axis keep only their end points.
    ImplPointArray aNew2;
    aNew2.ImplSetSize(n);
    quint64 m = 0;
    if (n) {
        aNew2[m++] = aNew1[0];
        quint64 i = 1;
        while (i < n) {
            const GVPPoint& rLast = aNew2[m - 1];
            quint64 j = i;
            // From (1,1), the points (2,1) and (3,1) share its y, so j runs on to (3,1) and just
            // that one is kept. A point sharing neither coordinate is kept as it is.
            if (aNew1[j].x == rLast.x) {
                while (j + 1 < n && aNew1[j + 1].x == rLast.x)
                    ++j;
            } else if (aNew1[j].y == rLast.y) {
                while (j + 1 < n && aNew1[j + 1].y == rLast.y)
                    ++j;
            }
            aNew2[m++] = aNew1[j];
            i = j + 1;
        }
    }
    aNew2.ImplSetRealSize(m);
    aNew2.ImplCreatePoly(maPoly);
}

// ---------------------------------------------------------------------------

bool ImplVectorizer::ImplVectorize(const Bitmap& rColorBmp, YPLPolyPolygon& rPolyPoly,
                                   quint32 nFlags, const YPLLink* pProgress)
{
    ImplReport(pProgress, 10);

    ImplVectMap* pMap = nullptr;
    {
        // Thresholding rewrites the bitmap, so it is done on a local copy, which goes away before
        // the tracing starts.
        Bitmap aBmp(rColorBmp);
        if (aBmp.GetBitCount() > 1)
            aBmp.Convert(BMP_CONVERSION_1BIT_THRESHOLD);
        ImplReport(pProgress, 30);
        GVBitmapData* pRAcc = aBmp.AcquireReadAccess();
        pMap = ImplExpand(pRAcc, GVPColor(0x000000));
        aBmp.ReleaseAccess(pRAcc);
    }
    ImplReport(pProgress, 60);

    if (!pMap) {
        ImplReport(pProgress, 100);
        return false;
    }

    std::vector<YPLPolygon> aPolys;
    ImplCalculate(pMap, aPolys, 0, nFlags);
    delete pMap;
    ImplLimitPolyPoly(aPolys);

    // Cleared after the map is known to exist, so a failed call leaves the caller's polygons as
    // they were.
    rPolyPoly.Clear();
    for (const YPLPolygon& rPoly : aPolys)
        rPolyPoly.Insert(rPoly);
    if (nFlags & BMP_VECTORIZE_REDUCE_EDGES)
        rPolyPoly.Optimize(YPL_POLY_OPTIMIZE_EDGES);

    // Outer outlines right-oriented, holes left-oriented.
    const quint16 nCount = rPolyPoly.Count();
    // Reversing a polygon below changes neither its bounds nor what lies inside it, so the bounds
    // can be taken once and the depths stay right while the loop replaces entries.
    std::vector<GVPRect> aBounds(nCount);
    for (quint16 i = 0; i < nCount; ++i)
        aBounds[i] = rPolyPoly.GetObject(i).GetBoundRect();
    qint32 nFirstPoly = -1;
    for (quint16 i = 0; i < nCount; ++i) {
        const YPLPolygon& rPoly = rPolyPoly.GetObject(i);
        const quint16 nSize = rPoly.GetSize();
        quint16 nDepth = 0;
        if (nSize) {
            const GVPPoint aFirst = rPoly.GetPoint(0);
            for (quint16 j = 0; j < nCount; ++j)
                if (j != i && aBounds[j].IsInside(aFirst)
                    && ImplIsInside(rPolyPoly.GetObject(j), aFirst))
                    ++nDepth;
        }
        // The depth counts the other polygons around this one's first point. A ring has depth 0
        // outside and 1 for its hole, and an island in that hole has 2, so odd depths are holes.
        const bool bHole = (nDepth & 1) != 0;
        // Equality means the wrong direction: a hole that runs right or an outer outline that runs
        // left. The points are then reversed along with their flags.
        if (nSize && rPoly.IsRightOrientated() == bHole) {
            YPLPolygon aNew(nSize);
            const bool bFlags = rPoly.HasFlags();
            for (quint16 k = 0; k < nSize; ++k) {
                aNew[k] = rPoly.GetPoint(nSize - 1 - k);
                if (bFlags)
                    aNew.SetFlags(k, rPoly.GetFlags(nSize - 1 - k));
            }
            rPolyPoly.Replace(aNew, i);
        }
        if (!nDepth && nFirstPoly < 0)
            nFirstPoly = i;
    }
    // Moves the first outline of depth 0 to the front. The copy is needed because Remove takes the
    // entry out of the list; 0 is already in place and -1 means none was found.
    if (nFirstPoly > 0) {
        const YPLPolygon aFirst(rPolyPoly.GetObject(quint16(nFirstPoly)));
        rPolyPoly.Remove(quint16(nFirstPoly));
        rPolyPoly.Insert(aFirst, 0);
    }

    ImplReport(pProgress, 100);
    return true;
}

// The caller owns the returned map; missing access or an empty bitmap gives null.
ImplVectMap* ImplVectorizer::ImplExpand(GVBitmapData* pRAcc, const GVPColor& rColor)
{
    if (!pRAcc || !pRAcc->Width() || !pRAcc->Height())
        return nullptr;

    const qint64 nOldWidth = pRAcc->Width();
    const qint64 nOldHeight = pRAcc->Height();
    // Marks fall between 1 and 4 * w + 2, so the outermost rows and columns stay free. That margin
    // lets the tracing look at neighbours without range checks.
    ImplVectMap* pMap = new ImplVectMap(4 * nOldWidth + 4, 4 * nOldHeight + 4);
    const BitmapGVPColor aTest(pRAcc->GetBestMatchingColor(rColor));
    auto matches = [&](qint64 y, qint64 x) { return pRAcc->GetPixel(y, x) == aTest; };

    for (qint64 y = 0; y < nOldHeight; ++y) {
        // This pass marks the left and right sides of horizontal runs, the next one the tops and
        // bottoms of vertical runs. A lone pixel at 0 gets columns 1 and 6 over rows 2 to 5, then
        // rows 1 and 6 over columns 2 to 5, so its corners join by diagonal steps.
        const qint64 nTop = 4 * y + 2;
        qint64 x = 0;
        while (x < nOldWidth) {
            while (x < nOldWidth && !matches(y, x))
                ++x;
            if (x == nOldWidth)
                break;
            const qint64 nStart = x;
            while (x < nOldWidth && matches(y, x))
                ++x;
            for (qint64 k = 0; k < 4; ++k) {
                pMap->SetCont(nTop + k, 4 * nStart + 1);
                pMap->SetCont(nTop + k, 4 * (x - 1) + 6);
            }
        }
    }
    for (qint64 x = 0; x < nOldWidth; ++x) {
        const qint64 nLeft = 4 * x + 2;
        qint64 y = 0;
        while (y < nOldHeight) {
            while (y < nOldHeight && !matches(y, x))
                ++y;
            if (y == nOldHeight)
                break;
            const qint64 nStart = y;
            while (y < nOldHeight && matches(y, x))
                ++y;
            for (qint64 k = 0; k < 4; ++k) {
                pMap->SetCont(4 * nStart + 1, nLeft + k);
                pMap->SetCont(4 * (y - 1) + 6, nLeft + k);
            }
        }
    }
    return pMap;
}

void ImplVectorizer::ImplCalculate(ImplVectMap* pMap, std::vector<YPLPolygon>& rPolys,
                                   quint8 cReduce, quint32 nFlags)
{
    const qint64 nWidth = pMap->Width();
    const qint64 nHeight = pMap->Height();
    for (qint64 nY = 0; nY < nHeight; ++nY) {
        qint64 nX = 0;
        // A row starts outside any area, in the free margin, so the first contour met there is an
        // outer one.
        bool bInner = true;
        while (nX < nWidth) {
            while (nX < nWidth && pMap->IsFree(nY, nX))
                ++nX;
            if (nX == nWidth)
                break;

            if (pMap->IsCont(nY, nX)) {
                ImplChain aChain;
                const GVPPoint aStartPt{int(nX), int(nY)};
                aChain.ImplBeginAdd(aStartPt);
                ImplGetChain(pMap, aStartPt, aChain);
                if (nFlags & BMP_VECTORIZE_INNER)
                    aChain.ImplEndAdd(bInner ? VECT_INSIDE : VECT_OUTSIDE);
                else
                    aChain.ImplEndAdd(bInner ? VECT_PLAIN_INSIDE : VECT_PLAIN_OUTSIDE);

                const YPLPolygon& rPoly = aChain.ImplGetPoly();
                if (rPoly.GetSize() > 2) {
                    if (cReduce) {
                        const GVPRect aBound(rPoly.GetBoundRect());
                        if (aBound.right - aBound.left + 1 > cReduce
                            && aBound.bottom - aBound.top + 1 > cReduce)
                            rPolys.push_back(rPoly);
                    } else {
                        rPolys.push_back(rPoly);
                    }
                }
                // A trace that came back has marked its start cell done, so this loop stays put
                // and the next pass handles the run as traced, changing sides. A start cell the
                // trace did not return to is skipped.
                while (nX < nWidth && pMap->IsCont(nY, nX))
                    ++nX;
            } else {
                // A run of traced cells: crossing it changes sides.
                const qint64 nStartX = nX;
                while (nX < nWidth && pMap->IsDone(nY, nX))
                    ++nX;
                const qint64 nEndX = nX - 1;
                // A single cell is crossed outright. A longer run is crossed if the contour leaves
                // it upwards at one end and downwards at the other; the top edge of a box goes
                // down at both ends, so the side stays the same.
                if (nStartX == nEndX
                    || ImplIsUp(pMap, nY, nStartX) != ImplIsUp(pMap, nY, nEndX))
                    bInner = !bInner;
            }
        }
    }
}

// The start cell is left unmarked, so the trace can step back onto it and close the outline.
// Trying the last direction first keeps straight stretches straight.
bool ImplVectorizer::ImplGetChain(ImplVectMap* pMap, const GVPPoint& rStartPt, ImplChain& rChain)
{
    qint64 nActX = rStartPt.x;
    qint64 nActY = rStartPt.y;
    quint8 nLastDir = 0;
    for (;;) {
        bool bFound = false;
        qint64 nTryX = nActX + aImplMove[nLastDir].nDX;
        qint64 nTryY = nActY + aImplMove[nLastDir].nDY;
        if (pMap->IsCont(nTryY, nTryX)) {
            bFound = true;
        } else {
            for (quint8 nDir = 0; nDir < 8; ++nDir) {
                if (nDir == nLastDir)
                    continue;
                nTryX = nActX + aImplMove[nDir].nDX;
                nTryY = nActY + aImplMove[nDir].nDY;
                if (pMap->IsCont(nTryY, nTryX)) {
                    nLastDir = nDir;
                    bFound = true;
                    break;
                }
            }
        }
        if (!bFound)
            break;
        rChain.ImplAdd(nLastDir);
        // Marking a cell as it is entered stops the trace from turning back and makes it end once
        // no contour neighbour is left.
        pMap->SetDone(nTryY, nTryX);
        nActX = nTryX;
        nActY = nTryY;
    }
    return true;
}

// A straight neighbour decides before the diagonal ones; with no done cell above, the answer is
// down.
bool ImplVectorizer::ImplIsUp(ImplVectMap* pMap, qint64 nY, qint64 nX) const
{
    if (pMap->IsDone(nY - 1, nX))
        return true;
    if (pMap->IsDone(nY + 1, nX))
        return false;
    return pMap->IsDone(nY - 1, nX - 1) || pMap->IsDone(nY - 1, nX + 1);
}

void ImplVectorizer::ImplLimitPolyPoly(std::vector<YPLPolygon>& rPolys)
{
    if (rPolys.size() <= VECT_POLY_MAX)
        return;
    // Filters the full list with a growing minimum extent until few enough remain. A polygon from
    // x = 3 to 5 has extent 2, so it passes rounds 1 and 2 and goes in round 3.
    for (qint64 nReduce = 1;; ++nReduce) {
        std::vector<YPLPolygon> aNew;
        for (const YPLPolygon& rPoly : rPolys) {
            if (!rPoly.GetSize())
                continue;
            const GVPRect aBound(rPoly.GetBoundRect());
            if (qint64(aBound.right) - aBound.left >= nReduce
                && qint64(aBound.bottom) - aBound.top >= nReduce)
                aNew.push_back(rPoly);
        }
        if (aNew.size() <= VECT_POLY_MAX) {
            rPolys.swap(aNew);
            return;
        }
    }
}

// ---------------------------------------------------------------------------

bool Bitmap::Vectorize(YPLPolyPolygon& rPolyPoly, quint32 nFlags, const YPLLink* pProgress)
{
    ImplVectorizer aVectorizer;
    return aVectorizer.ImplVectorize(*this, rPolyPoly, nFlags, pProgress);
}
