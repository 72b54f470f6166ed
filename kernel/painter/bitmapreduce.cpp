/*
 * Cuts a bitmap down to a given number of colours. Bitmap::ReduceGVPColors settles the trivial
 * cases and picks an octree, the most frequent colour cells or a median cut. Each method gathers
 * colours from the pixels, builds a palette, and then writes a new image that holds the best
 * palette index for each pixel. The old image has to stay readable until that last pass ends, so
 * the bitmap takes the new one at the very end and is unchanged when an access is refused.
 */
#include "kernel/painter/bitmap.h"
#include "kernel/painter/bitmaphelpers.h"
#include "kernel/painter/octree.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A colour cell and its pixel count. mnIndex packs the cell's three 4-bit channel levels and still
// identifies it after sorting.
struct PopularColorCount
{
    qint32 mnIndex;
    quint32 mnCount;
};

} // namespace

// Most frequent first.
int ImplPopularCmpFnc(const void* p1, const void* p2)
{
    const quint32 n1 = static_cast<const PopularColorCount*>(p1)->mnCount;
    const quint32 n2 = static_cast<const PopularColorCount*>(p2)->mnCount;
    return n1 < n2 ? 1 : (n1 == n2 ? 0 : -1);
}

// Set records first, brighter first among them.
int ImplGVPColorSetCmpFnc(const void* p1, const void* p2)
{
    const ImpColorSet* pA = static_cast<const ImpColorSet*>(p1);
    const ImpColorSet* pB = static_cast<const ImpColorSet*>(p2);
    if (pA->mbSet && pB->mbSet) {
        const quint8 cA = ImplLuminance(pA->maColor);
        const quint8 cB = ImplLuminance(pB->maColor);
        return cA > cB ? -1 : (cA < cB ? 1 : 0);
    }
    if (pA->mbSet)
        return -1;
    if (pB->mbSet)
        return 1;
    // Two unset records compare equal, so their order among themselves is left open.
    return 0;
}

bool Bitmap::ReduceGVPColors(quint16 nColorCount, BmpReduce eReduce)
{
    const quint16 nBitCount = GetBitCount();
    if (!nBitCount)
        return false;
    // A depth that cannot show more than nColorCount colours needs no work: 4 bits with a count of
    // 16 or more returns true. From 16 bits up the test cannot hold, as a quint16 does not reach 1
    // << 16.
    if (nBitCount < 16 && nColorCount >= (1u << nBitCount))
        return true;
    if (!nColorCount)
        return false;
    if (eReduce == BMP_REDUCE_SIMPLE)
        return ImplReduceSimple(nColorCount);
    if (eReduce == BMP_REDUCE_POPULAR)
        return ImplReducePopular(nColorCount);
    return ImplReduceMedian(nColorCount);
}

bool Bitmap::ImplReduceSimple(quint16 nColorCount)
{
    // The limit is 256 because the pixels are written as 8-bit indices.
    const quint16 nColors = nColorCount > 255 ? 256 : nColorCount;
    const quint16 nBitCount = nColors <= 2 ? 1 : (nColors <= 16 ? 4 : 8);

    GVBitmapData* pRAcc = AcquireReadAccess();
    if (!pRAcc)
        return false;
    // The octree is built through pRAcc, so the read access must be held here. rPal is a reference
    // obtained from aOct, which therefore has to outlive its uses.
    Octree aOct(*pRAcc, nColors);
    const BitmapPalette& rPal = aOct.GetPalette();
    Bitmap aNewBmp(GetSizePixel(), nBitCount, &rPal);
    // ImplFillNewImage releases pRAcc on success and on failure alike, so neither path below
    // releases it.
    const bool bWritten = ImplFillNewImage(*this, pRAcc, aNewBmp, [&](BitmapWriteAccess* pWAcc) {
        const qint64 nWidth = pRAcc->Width();
        const qint64 nHeight = pRAcc->Height();
        for (qint64 y = 0; y < nHeight; ++y)
            for (qint64 x = 0; x < nWidth; ++x)
                pWAcc->SetPixel(y, x, BitmapGVPColor(quint8(aOct.GetBestPaletteIndex(ImplGetColor(*pRAcc, y, x)))));
    });
    if (!bWritten)
        return false;
    ImplTakeImage(*this, aNewBmp);
    return true;
}

bool Bitmap::ImplReducePopular(quint16 nColCount)
{
    GVBitmapData* pRAcc = AcquireReadAccess();
    if (!pRAcc)
        return false;

    const quint16 nEntries = std::min<quint16>(nColCount, 256);
    const quint16 nBitCount = nColCount < 17 ? 4 : 8;
    // Four bits per channel give 16 * 16 * 16 = 4096 cells.
    std::vector<PopularColorCount> aCount(4096);
    for (qint32 i = 0; i < 4096; ++i)
        aCount[size_t(i)] = {i, 0};

    const qint64 nWidth = pRAcc->Width();
    const qint64 nHeight = pRAcc->Height();
    // Joins the upper four bits of red, green and blue: (0x12, 0x34, 0x56) falls into cell 0x135.
    auto cell = [](const BitmapGVPColor& c) {
        return ((quint32(c.GetRed()) >> 4) << 8) | ((quint32(c.GetGreen()) >> 4) << 4)
               | (quint32(c.GetBlue()) >> 4);
    };
    for (qint64 y = 0; y < nHeight; ++y)
        for (qint64 x = 0; x < nWidth; ++x)
            ++aCount[cell(ImplGetColor(*pRAcc, y, x))].mnCount;

    std::sort(aCount.begin(), aCount.end(), [](const PopularColorCount& a, const PopularColorCount& b) {
        return ImplPopularCmpFnc(&a, &b) < 0;
    });

    BitmapPalette aPal(nEntries);
    // After sorting, a position is a rank and no longer a cell number, so the cell comes from
    // mnIndex. Its colour is the cell's darkest corner: 0x135 gives (0x10, 0x30, 0x50). If fewer
    // than nEntries cells are in use, cells with a count of 0 fill the rest.
    for (quint16 n = 0; n < nEntries; ++n) {
        const quint32 c = quint32(aCount[n].mnIndex);
        aPal[n] = BitmapGVPColor(quint8((c >> 8) << 4), quint8(((c >> 4) & 15) << 4), quint8((c & 15) << 4));
    }

    Bitmap aNewBmp(GetSizePixel(), nBitCount, &aPal);
    const bool bWritten = ImplFillNewImage(*this, pRAcc, aNewBmp, [&](BitmapWriteAccess* pWAcc) {
        // The palette search runs once per cell instead of once per pixel. Red must be the outer
        // loop and blue the inner one, so that nIndex matches the numbers made by cell().
        std::vector<quint8> aIndexMap(4096);
        quint32 nIndex = 0;
        for (quint32 r = 0; r < 256; r += 16)
            for (quint32 g = 0; g < 256; g += 16)
                for (quint32 b = 0; b < 256; b += 16)
                    aIndexMap[nIndex++] = quint8(pWAcc->GetBestPaletteIndex(BitmapGVPColor(quint8(r), quint8(g), quint8(b))));

        for (qint64 y = 0; y < nHeight; ++y)
            for (qint64 x = 0; x < nWidth; ++x)
                pWAcc->SetPixel(y, x, BitmapGVPColor(aIndexMap[cell(ImplGetColor(*pRAcc, y, x))]));
    });
    if (!bWritten)
        return false;
    ImplTakeImage(*this, aNewBmp);
    return true;
}

bool Bitmap::ImplReduceMedian(quint16 nColCount)
{
    quint16 nColors = nColCount;
    quint16 nBitCount = 4;
    if (nColors >= 17) {
        nBitCount = 8;
        nColors = std::min<quint16>(nColors, 256);
    }

    return ImplWriteNewImage(
        *this, Bitmap(GetSizePixel(), nBitCount), [&](GVBitmapData* pRAcc, BitmapWriteAccess* pWAcc) {

        // Five bits per channel give 32 levels each and 32768 cells.
        std::vector<quint64> aColBuf(32768, 0);
        const qint64 nWidth = pRAcc->Width();
        const qint64 nHeight = pRAcc->Height();
        auto cell = [](const BitmapGVPColor& c) {
            return ((quint32(c.GetRed()) >> 3) << 10) | ((quint32(c.GetGreen()) >> 3) << 5)
                   | (quint32(c.GetBlue()) >> 3);
        };
        for (qint64 y = 0; y < nHeight; ++y)
            for (qint64 x = 0; x < nWidth; ++x)
                ++aColBuf[cell(ImplGetColor(*pRAcc, y, x))];

        BitmapPalette aPal(pWAcc->GetPaletteEntryCount());
        quint16 nIndex = 0;
        // The first box spans all levels 0 to 31, and the pixel total passed along equals the sum
        // of its cell counts.
        ImplMedianCut(aColBuf.data(), aPal, 0, 31, 0, 31, 0, 31, nColors,
                      quint64(nWidth) * quint64(nHeight), nIndex);

        // Pixels are matched to the finished palette by their full colour, not by the box they
        // were counted in.
        const InverseGVPColorMap aMap(aPal);
        pWAcc->SetPalette(aPal);
        for (qint64 y = 0; y < nHeight; ++y)
            for (qint64 x = 0; x < nWidth; ++x)
                pWAcc->SetPixel(y, x, BitmapGVPColor(quint8(aMap.GetBestPaletteIndex(ImplGetColor(*pRAcc, y, x)))));
    });
}

// Splits a box of cells, bounds inclusive, until each part yields one palette entry. nPixels must
// be the exact count inside the box, and nColors at least 1. The colour budget is halved at each
// split and rounded down, so 5 leads to 2 + 2 and at most 4 entries.
void Bitmap::ImplMedianCut(quint64* pColBuf, BitmapPalette& rPal, long nR1, long nR2, long nG1,
                           long nG2, long nB1, long nB2, quint64 nColors, quint64 nPixels,
                           quint16& rIndex)
{
    // An empty box adds no entry, and the averages below would divide by zero.
    if (!nPixels)
        return;
    auto at = [pColBuf](long r, long g, long b) -> quint64 {
        return pColBuf[(quint32(r) << 10) | (quint32(g) << 5) | quint32(b)];
    };
    auto put = [&](quint32 r, quint32 g, quint32 b) {
        // rIndex keeps counting past the end of the palette, but such a colour is dropped.
        if (rIndex < rPal.GetEntryCount())
            rPal[rIndex] = BitmapGVPColor(quint8(r), quint8(g), quint8(b));
        ++rIndex;
    };

    if (nR1 == nR2 && nG1 == nG2 && nB1 == nB2) {
        if (at(nR1, nG1, nB1))
            put(quint32(nR1) << 3, quint32(nG1) << 3, quint32(nB1) << 3);
        return;
    }

    // One entry stands for the whole box, with the mean weighted by count: three pixels at red
    // level 10 and one at 20 give 50 / 4 = 12, stored as 12 << 3 = 96.
    if (nColors == 1 || nPixels == 1) {
        quint64 nRSum = 0, nGSum = 0, nBSum = 0;
        for (long r = nR1; r <= nR2; ++r)
            for (long g = nG1; g <= nG2; ++g)
                for (long b = nB1; b <= nB2; ++b) {
                    const quint64 n = at(r, g, b);
                    nRSum += quint64(r) * n;
                    nGSum += quint64(g) * n;
                    nBSum += quint64(b) * n;
                }
        put(quint32(nRSum / nPixels) << 3, quint32(nGSum / nPixels) << 3,
            quint32(nBSum / nPixels) << 3);
        return;
    }

    // Split along the longest axis at the median plane.
    const long nRLen = nR2 - nR1;
    const long nGLen = nG2 - nG1;
    const long nBLen = nB2 - nB1;
    int nAxis = 0; // 0 red, 1 green, 2 blue
    // Blue must be strictly longest to be chosen, and red wins a tie with green. The chosen axis
    // spans at least two planes, since a single cell has returned above.
    if (nBLen > nGLen && nBLen > nRLen)
        nAxis = 2;
    else if (nGLen > nRLen)
        nAxis = 1;

    long aLo[3] = {nR1, nG1, nB1};
    long aHi[3] = {nR2, nG2, nB2};
    auto planeCount = [&](long nPlane) {
        long aPLo[3] = {aLo[0], aLo[1], aLo[2]};
        long aPHi[3] = {aHi[0], aHi[1], aHi[2]};
        aPLo[nAxis] = aPHi[nAxis] = nPlane;
        quint64 n = 0;
        for (long r = aPLo[0]; r <= aPHi[0]; ++r)
            for (long g = aPLo[1]; g <= aPHi[1]; ++g)
                for (long b = aPLo[2]; b <= aPHi[2]; ++b)
                    n += at(r, g, b);
        return n;
    };

    const quint64 nTest = nPixels >> 1;
    quint64 nPixOld = 0;
    quint64 nPixNew = 0;
    long nPlane = aLo[nAxis] - 1;
    // Adds planes until half the pixels are covered. At least two pixels remain here, so nTest is
    // 1 or more and the loop runs at least once. Counts of 3, 1, 4, 2 stop at the third plane with
    // nPixNew = 8.
    while (nPixNew < nTest && nPlane < aHi[nAxis]) {
        ++nPlane;
        nPixOld = nPixNew;
        nPixNew += planeCount(nPlane);
    }

    long aLowHi[3] = {aHi[0], aHi[1], aHi[2]};
    long aUpLo[3] = {aLo[0], aLo[1], aLo[2]};
    quint64 nLowPixels;
    // The plane reached normally closes the lower box. If it is the last one, the upper box would
    // be empty, so the plane goes there instead: counts of 1, 1, 8 split into 2 and 8. Both boxes
    // are shorter than before, which ends the recursion.
    if (nPlane < aHi[nAxis]) {
        aLowHi[nAxis] = nPlane;
        aUpLo[nAxis] = nPlane + 1;
        nLowPixels = nPixNew;
    } else {
        aLowHi[nAxis] = nPlane - 1;
        aUpLo[nAxis] = nPlane;
        nLowPixels = nPixOld;
    }
    const quint64 nHalf = nColors >> 1;
    ImplMedianCut(pColBuf, rPal, aLo[0], aLowHi[0], aLo[1], aLowHi[1], aLo[2], aLowHi[2], nHalf,
                  nLowPixels, rIndex);
    ImplMedianCut(pColBuf, rPal, aUpLo[0], aHi[0], aUpLo[1], aHi[1], aUpLo[2], aHi[2], nHalf,
                  nPixels - nLowPixels, rIndex);
}
