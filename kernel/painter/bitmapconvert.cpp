/*
 * Converts a bitmap to black and white, grey, palette, 24 bit or ghosted form. Bitmap::Convert
 * picks a worker from the requested conversion and the current bit count, and the plain colour
 * conversions return true at once where the depth already fits. The workers read the old image and
 * fill a second bitmap through a write access instead of editing pixels in place. Going up in
 * depth keeps the palette indices or resolves them to colours. Going down builds a new palette
 * with an octree and spreads each inner pixel's colour error over its neighbours.
 */
#include "kernel/painter/bitmap.h"
#include "kernel/painter/bitmapdithertables.h"
#include "kernel/painter/bitmaphelpers.h"
#include "kernel/painter/octree.h"

#include <algorithm>
#include <vector>

namespace {

// Ordered-dither matrix: a 4 x 4 square refined by itself.
void ImplInitMonoDitherMatrix(quint8 (&rMatrix)[16][16])
{
    static const quint8 pVal[4][4] = {{0, 14, 3, 13}, {11, 5, 8, 6}, {12, 2, 15, 1}, {7, 9, 4, 10}};
    const double fVal = 3.125;
    const double fVal16 = fVal / 16.;
    quint16 aRaw[16][16];
    quint16 nMax = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                for (int l = 0; l < 4; ++l) {
                    // i and j give the coarse value, k and l add a sixteenth of the same pattern,
                    // and 0.5 rounds the sum. For i = 0, j = 1, k = l = 0 this is 0.5 + 14 * 3.125
                    // = 44.25, stored as 44.
                    const quint16 n = quint16(0.5 + pVal[i][j] * fVal + pVal[k][l] * fVal16);
                    // The coarse pair is the place inside a 4 x 4 tile and the fine pair picks the
                    // tile, so neighbouring pixels get very different thresholds while the tiles
                    // differ only slightly.
                    aRaw[(k << 2) + i][(l << 2) + j] = n;
                    nMax = std::max(nMax, n);
                }
    // The largest raw value is 50, from 0.5 + 46.875 + 2.93, so the entries end up in 0 to 254.
    // They must stay below 255: the matrix test is a strict less-than, so luminance 255 passes
    // every entry and luminance 0 passes none.
    const double fScale = 254.0 / nMax;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            rMatrix[y][x] = quint8(aRaw[y][x] * fScale);
}

// Working colour of one pixel plus the error passed to it. Channels are held times 32 in signed
// numbers, so that fractions and values below 0 or above 255 survive until the pixel is written.
struct ImpErrorQuad
{
    qint64 nRed = 0;
    qint64 nGreen = 0;
    qint64 nBlue = 0;

    void Set(const BitmapGVPColor& c)
    {
        nRed = qint64(c.GetRed()) << 5;
        nGreen = qint64(c.GetGreen()) << 5;
        nBlue = qint64(c.GetBlue()) << 5;
    }
    // Added error can push a channel out of range, so it is limited here. 8160 is 255 * 32: -40
    // gives 0, 3340 gives 104 and 9000 gives 255.
    static quint8 Clamp(qint64 v) { return v < 0 ? 0 : (v > 8160 ? 255 : quint8(v >> 5)); }
    BitmapGVPColor Color() const { return BitmapGVPColor(Clamp(nRed), Clamp(nGreen), Clamp(nBlue)); }
};

// Overwrites the row, which also drops any error left from the line it held before. rRow must have
// at least Width() entries.
void ImplLoadErrorRow(const GVBitmapData& rAcc, qint64 nY, std::vector<ImpErrorQuad>& rRow)
{
    for (qint64 x = 0; x < rAcc.Width(); ++x)
        rRow[size_t(x)].Set(ImplGetColor(rAcc, nY, x));
}

// Mono by a luminance threshold, or by the ordered dither matrix.
bool ImplMakeMonoBitmap(Bitmap& rThis, quint8 cThreshold, bool bDither)
{
    return ImplWriteNewImage(
        rThis, Bitmap(rThis.GetSizePixel(), 1), [&](GVBitmapData* pRAcc, BitmapWriteAccess* pWAcc) {
        quint8 aMatrix[16][16];
        if (bDither)
            ImplInitMonoDitherMatrix(aMatrix);
        // Both colours are matched to the new image once, so the loop only has to choose between
        // them.
        const BitmapGVPColor aBlack(pWAcc->GetBestMatchingColor(GVPColor(0x000000)));
        const BitmapGVPColor aWhite(pWAcc->GetBestMatchingColor(GVPColor(0xFFFFFF)));
        const qint64 nWidth = pWAcc->Width();
        const qint64 nHeight = pWAcc->Height();
        for (qint64 y = 0; y < nHeight; ++y)
            for (qint64 x = 0; x < nWidth; ++x) {
                const quint8 cLum = ImplLuminance(ImplGetColor(*pRAcc, y, x));
                // The & 15 repeats the matrix every 16 pixels in both directions. The plain
                // threshold is inclusive: with 128, luminance 128 turns white and 127 black, and a
                // threshold of 0 turns everything white.
                const bool bWhite = bDither ? aMatrix[y & 15][x & 15] < cLum : cLum >= cThreshold;
                pWAcc->SetPixel(y, x, bWhite ? aWhite : aBlack);
            }
    });
}

} // namespace

// Public for the tests of the dither matrix.
void ImplGetMonoDitherMatrix(quint8 (&rMatrix)[16][16])
{
    ImplInitMonoDitherMatrix(rMatrix);
}

bool Bitmap::Convert(BmpConversion eConversion)
{
    const quint16 nBitCount = GetBitCount();
    const GVPColor aTrans(BMP_TRANSPARENT_COLOR);
    switch (eConversion) {
    case BMP_CONVERSION_1BIT_THRESHOLD:
        return ImplMakeMono(128);
    case BMP_CONVERSION_1BIT_MATRIX:
        return ImplMakeMonoDither();
    case BMP_CONVERSION_4BIT_GREYS:
        return ImplMakeGreyscales(16);
    case BMP_CONVERSION_4BIT_COLORS:
        // An image of exactly this depth is left untouched, whatever its palette holds.
        if (nBitCount == 4)
            return true;
        return nBitCount > 4 ? ImplConvertDown(4) : ImplConvertUp(4);
    case BMP_CONVERSION_8BIT_GREYS:
        return ImplMakeGreyscales(256);
    case BMP_CONVERSION_8BIT_COLORS:
        if (nBitCount == 8)
            return true;
        return nBitCount > 8 ? ImplConvertDown(8) : ImplConvertUp(8);
    case BMP_CONVERSION_24BIT:
        return nBitCount >= 24 ? true : ImplConvertUp(24);
    case BMP_CONVERSION_4BIT_TRANS: {
        GVPColor aExtra(aTrans);
        // A 4 bit source also goes down, although its depth stays the same: its 16 entries may all
        // be taken, and reducing to 15 colours frees one for the transparent colour. A source of 3
        // bits or fewer has at most 8 entries, so the last of 16 is free.
        return nBitCount > 3 ? ImplConvertDown(4, &aExtra) : ImplConvertUp(4, &aExtra);
    }
    case BMP_CONVERSION_8BIT_TRANS: {
        GVPColor aExtra(aTrans);
        // The same split for 256 entries: an 8 bit source is reduced to 255 colours first.
        return nBitCount > 7 ? ImplConvertDown(8, &aExtra) : ImplConvertUp(8, &aExtra);
    }
    case BMP_CONVERSION_GHOSTED:
        return ImplConvertGhosted();
    default:
        return false;
    }
}

bool Bitmap::MakeMono(quint8 cThreshold)
{
    return ImplMakeMono(cThreshold);
}

bool Bitmap::ImplMakeMono(quint8 cThreshold)
{
    return ImplMakeMonoBitmap(*this, cThreshold, false);
}

bool Bitmap::ImplMakeMonoDither()
{
    // The 0 is never compared, since the matrix replaces the threshold.
    return ImplMakeMonoBitmap(*this, 0, true);
}

bool Bitmap::ImplMakeGreyscales(quint16 nGreys)
{
    if (nGreys != 16 && nGreys != 256)
        return false;
    GVBitmapData* pRAcc = AcquireReadAccess();
    if (!pRAcc)
        return false;

    const BitmapPalette& rPal = GetGreyPalette(nGreys);
    // An image that already carries this very grey palette needs no new pixels. The read access
    // has to be given back before this early return.
    if (pRAcc->HasPalette() && pRAcc->GetPalette() == rPal) {
        ReleaseAccess(pRAcc);
        return true;
    }

    // Luminance runs from 0 to 255 but a 4 bit index only from 0 to 15, so 200 becomes 200 >> 4 =
    // 12.
    const int nShift = nGreys == 16 ? 4 : 0;
    Bitmap aNewBmp(GetSizePixel(), nGreys == 16 ? 4 : 8, &rPal);
    const bool bWritten = ImplFillNewImage(*this, pRAcc, aNewBmp, [&](BitmapWriteAccess* pWAcc) {
        const qint64 nWidth = pWAcc->Width();
        const qint64 nHeight = pWAcc->Height();
        const quint32 nSrcFormat = pRAcc->GetScanlineFormat();
        // Writing one byte per pixel needs an 8 bit target, and stepping by 3 needs a 24 bit
        // source. Everything else, including 16 greys, takes the slower pixel access below.
        if (pWAcc->GetScanlineFormat() == BMP_FORMAT_8BIT_PAL
            && (nSrcFormat == BMP_FORMAT_24BIT_TC_BGR || nSrcFormat == BMP_FORMAT_24BIT_TC_RGB)) {
            // Straight from the row bytes.
            const bool bBGR = nSrcFormat == BMP_FORMAT_24BIT_TC_BGR;
            for (qint64 y = 0; y < nHeight; ++y) {
                const quint8* pSrc = pRAcc->GetScanline(y);
                quint8* pDst = pWAcc->GetScanline(y);
                for (qint64 x = 0; x < nWidth; ++x, pSrc += 3) {
                    // Green is the middle byte in both orders, so only blue and red swap. The
                    // weights 28, 151 and 77 add up to 256, which makes the shift by 8 bring white
                    // back to exactly 255. The result is used as the palette index, so entry n
                    // must be grey n.
                    const quint32 nB = bBGR ? pSrc[0] : pSrc[2];
                    const quint32 nR = bBGR ? pSrc[2] : pSrc[0];
                    *pDst++ = quint8((nB * 28 + quint32(pSrc[1]) * 151 + nR * 77) >> 8);
                }
            }
        } else {
            for (qint64 y = 0; y < nHeight; ++y)
                for (qint64 x = 0; x < nWidth; ++x)
                    pWAcc->SetPixel(y, x, BitmapGVPColor(quint8(ImplLuminance(ImplGetColor(*pRAcc, y, x)) >> nShift)));
        }
    });
    // On failure the image is not replaced.
    if (!bWritten)
        return false;
    ImplTakeImage(*this, aNewBmp);
    return true;
}

// For targets up to 8 bits the source must have fewer bits than nBitCount, as Convert ensures,
// because indices are carried over unchanged.
bool Bitmap::ImplConvertUp(quint16 nBitCount, GVPColor* pExtColor)
{
    const BitmapPalette aEmptyPal;
    return ImplWriteNewImage(
        *this, Bitmap(GetSizePixel(), nBitCount, &aEmptyPal), [&](GVBitmapData* pRAcc, BitmapWriteAccess* pWAcc) {
        const qint64 nWidth = pWAcc->Width();
        const qint64 nHeight = pWAcc->Height();
        if (nBitCount <= 8) {
            const quint16 nCount = quint16(1 << nBitCount);
            BitmapPalette aPal(nCount);
            const quint16 nOldCount = pRAcc->GetPaletteEntryCount();
            // The old depth limits how many entries can be in use. Capping the shift at 16 keeps
            // it defined for deeper sources.
            const quint16 nOld = quint16(std::min<quint32>(1u << std::min<quint16>(pRAcc->GetBitCount(), 16), nOldCount));
            for (quint16 i = 0; i < nOld && i < nCount; ++i)
                aPal[i] = pRAcc->GetPaletteColor(i);
            // The extra colour takes the last entry, 15 or 255, which no index of a shallower
            // source can reach.
            if (pExtColor)
                aPal[quint16(nCount - 1)] = BitmapGVPColor(*pExtColor);
            pWAcc->SetPalette(aPal);
            // The old entries kept their positions, so the index can be copied without any colour
            // search.
            for (qint64 y = 0; y < nHeight; ++y)
                for (qint64 x = 0; x < nWidth; ++x)
                    pWAcc->SetPixel(y, x, pRAcc->GetPixel(y, x));
        } else {
            for (qint64 y = 0; y < nHeight; ++y)
                for (qint64 x = 0; x < nWidth; ++x)
                    pWAcc->SetPixel(y, x, ImplGetColor(*pRAcc, y, x));
        }
    });
}

// Reduces the colours with an octree palette and Floyd-Steinberg error diffusion. Only two rows of
// working colours are held at a time.
bool Bitmap::ImplConvertDown(quint16 nBitCount, GVPColor* pExtColor)
{
    const BitmapPalette aEmptyPal;
    return ImplWriteNewImage(
        *this, Bitmap(GetSizePixel(), nBitCount, &aEmptyPal), [&](GVBitmapData* pRAcc, BitmapWriteAccess* pWAcc) {

        const quint16 nColors = quint16(1 << nBitCount);
        const qint64 nWidth = pWAcc->Width();
        const qint64 nHeight = pWAcc->Height();
        {
            // One colour fewer is asked for when pExtColor needs a place, for example 15 of 16.
            Octree aOctree(*pRAcc, pExtColor ? quint64(nColors - 1) : nColors);
            BitmapPalette aPal(aOctree.GetPalette());
            const InverseGVPColorMap aColorMap(aPal);

            // Extra entries that the colour map never picks.
            if (pExtColor) {
                // The extra colour lands right behind the octree's colours, so its index depends
                // on how many there are, unlike the fixed last index in ImplConvertUp.
                const quint16 n = aPal.GetEntryCount();
                aPal.SetEntryCount(quint16(n + 1));
                aPal[n] = BitmapGVPColor(*pExtColor);
            }
            // Black and white need two free places. With 16 colours, 14 used entries pass this
            // test and 15 do not.
            if (aPal.GetEntryCount() < nColors - 1) {
                const quint16 n = aPal.GetEntryCount();
                aPal.SetEntryCount(quint16(n + 2));
                aPal[n] = BitmapGVPColor(0, 0, 0);
                aPal[quint16(n + 1)] = BitmapGVPColor(255, 255, 255);
            }
            pWAcc->SetPalette(aPal);

            std::vector<ImpErrorQuad> aErr1(static_cast<size_t>(nWidth));
            std::vector<ImpErrorQuad> aErr2(static_cast<size_t>(nWidth));
            std::vector<ImpErrorQuad>* pQLine1 = &aErr1;
            std::vector<ImpErrorQuad>* pQLine2 = &aErr2;
            ImplLoadErrorRow(*pRAcc, 0, *pQLine1);
            if (nHeight > 1)
                ImplLoadErrorRow(*pRAcc, 1, *pQLine2);

            // The row pointers are captured by reference, so the swap at the end of each line
            // takes effect here. The limited colour is returned too, because the error is measured
            // from it.
            auto write = [&](qint64 y, qint64 x) {
                const BitmapGVPColor aColor((*pQLine1)[size_t(x)].Color());
                const quint16 nIndex = aColorMap.GetBestPaletteIndex(aColor);
                pWAcc->SetPixel(y, x, BitmapGVPColor(quint8(nIndex)));
                return std::make_pair(aColor, nIndex);
            };
            for (qint64 y = 0; y < nHeight; ++y) {
                write(y, 0);
                // The first and last columns are written but pass no error on, so x - 1 and x + 1
                // exist for every pixel that does.
                for (qint64 x = 1; x < nWidth - 1; ++x) {
                    const auto aRes = write(y, x);
                    const BitmapGVPColor& rChosen = aPal[aRes.second];
                    // Both terms are times 32. A red of 100 drawn as 90 leaves 320, split into
                    // 140, 20, 100 and 60, which is again 320. The shift by 4 loses nothing since
                    // the error is a multiple of 32.
                    const qint64 nER = (qint64(aRes.first.GetRed()) << 5) - qint64(rChosen.GetRed()) * 32;
                    const qint64 nEG = (qint64(aRes.first.GetGreen()) << 5) - qint64(rChosen.GetGreen()) * 32;
                    const qint64 nEB = (qint64(aRes.first.GetBlue()) << 5) - qint64(rChosen.GetBlue()) * 32;
                    auto spread = [&](ImpErrorQuad& q, int nWeight) {
                        q.nRed += (nER * nWeight) >> 4;
                        q.nGreen += (nEG * nWeight) >> 4;
                        q.nBlue += (nEB * nWeight) >> 4;
                    };
                    spread((*pQLine1)[size_t(x + 1)], 7);
                    spread((*pQLine2)[size_t(x + 1)], 1);
                    spread((*pQLine2)[size_t(x)], 5);
                    spread((*pQLine2)[size_t(x - 1)], 3);
                }
                // In a one pixel wide image column 0 is also the last column and is already
                // written.
                if (nWidth > 1)
                    write(y, nWidth - 1);

                // The next row becomes the current one with the error it has collected, and the
                // used buffer takes line y + 2. On the last line nothing is loaded, and error put
                // into the second buffer is not read again.
                std::swap(pQLine1, pQLine2);
                if (y + 2 < nHeight)
                    ImplLoadErrorRow(*pRAcc, y + 2, *pQLine2);
            }
        }
    });
}

bool Bitmap::ImplConvertGhosted()
{
    GVBitmapData* pRAcc = AcquireReadAccess();
    if (!pRAcc)
        return false;
    auto ghost = [](const BitmapGVPColor& c) {
        // Halves the channel and sets the top bit, which moves it into the upper half: 0 becomes
        // 128, 100 becomes 178 and 255 stays 255.
        return BitmapGVPColor(quint8((c.GetRed() >> 1) | 0x80), quint8((c.GetGreen() >> 1) | 0x80),
                              quint8((c.GetBlue() >> 1) | 0x80));
    };

    // A palette image only needs its palette ghosted.
    const bool bPal = pRAcc->HasPalette();
    Bitmap aNewBmp;
    if (bPal) {
        const BitmapPalette& rOld = pRAcc->GetPalette();
        BitmapPalette aNewPal(rOld.GetEntryCount());
        for (quint16 i = 0; i < rOld.GetEntryCount(); ++i)
            aNewPal[i] = ghost(rOld[i]);
        aNewBmp = Bitmap(GetSizePixel(), GetBitCount(), &aNewPal);
    } else {
        aNewBmp = Bitmap(GetSizePixel(), 24);
    }
    const bool bWritten = ImplFillNewImage(*this, pRAcc, aNewBmp, [&](BitmapWriteAccess* pWAcc) {
        if (bPal) {
            // CopyBuffer transfers pixels but not the palette, so the old indices now point at the
            // ghosted colours.
            pWAcc->CopyBuffer(*pRAcc);
            return;
        }
        for (qint64 y = 0; y < pWAcc->Height(); ++y)
            for (qint64 x = 0; x < pWAcc->Width(); ++x)
                pWAcc->SetPixel(y, x, ghost(pRAcc->GetPixel(y, x)));
    });
    if (!bWritten)
        return false;
    ImplTakeImage(*this, aNewBmp);
    return true;
}
