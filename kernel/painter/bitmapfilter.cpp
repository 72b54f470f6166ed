/*
 * Applies a chosen image effect to a bitmap, with Bitmap::Filter picking the worker. Smoothing,
 * sharpening and noise removal work on 3 x 3 windows of colours, Sobel and emboss on 3 x 3 windows
 * of grey levels; both read through the same edge maps, so border pixels need no special case.
 * These window filters write to a second image, because a pixel already filtered must not feed its
 * neighbours' windows. Sepia turns brightness into an index to a tinted palette, pop art rotates
 * palette colours, and mosaic averages tiles.
 */
#include "kernel/painter/bitmap.h"
#include "kernel/painter/bitmaphelpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Ties a palette index to its pixel count, so that the index stays known after sorting by count.
struct PopArtEntry
{
    quint16 mnIndex;
    quint32 mnCount;
};

// Column or row map of a 3 x 3 window that repeats the image edge.
std::vector<qint64> ImplEdgeMap(qint64 nLen)
{
    // Entry i + 1 holds the source position for coordinate i, which covers the coordinates -1 to
    // nLen. For nLen = 3 the map is 0, 0, 1, 2, 2.
    std::vector<qint64> a(static_cast<size_t>(nLen + 2));
    a[0] = 0;
    for (qint64 i = 0; i < nLen; ++i)
        a[size_t(i + 1)] = i;
    a[size_t(nLen + 1)] = nLen - 1;
    return a;
}

// Runs fn(y, x, window) for every pixel, the window holding the nine colours
// row by row, read through the edge maps from three row buffers.
template <typename Fn> void ImplForEachWindow(const GVBitmapData& rAcc, Fn fn)
{
    // The three buffers form a ring: nTop names the one with the upper window row, and the other
    // two follow modulo 3. Moving down one pixel row therefore loads one buffer instead of three.
    const qint64 nWidth = rAcc.Width();
    const qint64 nHeight = rAcc.Height();
    const std::vector<qint64> aMapX(ImplEdgeMap(nWidth));
    const std::vector<qint64> aMapY(ImplEdgeMap(nHeight));
    std::vector<BitmapGVPColor> aRows[3];
    // A buffer has nWidth + 2 entries, so window column c of pixel x is at x + c and needs no
    // bounds test.
    auto load = [&](std::vector<BitmapGVPColor>& rRow, qint64 nY) {
        rRow.resize(size_t(nWidth + 2));
        for (qint64 i = 0; i < nWidth + 2; ++i)
            rRow[size_t(i)] = ImplGetColor(rAcc, nY, aMapX[size_t(i)]);
    };
    for (int r = 0; r < 3; ++r)
        load(aRows[r], aMapY[size_t(r)]);
    int nTop = 0;
    BitmapGVPColor aWin[9];
    for (qint64 y = 0; y < nHeight; ++y) {
        for (qint64 x = 0; x < nWidth; ++x) {
            for (int r = 0; r < 3; ++r) {
                // With nTop = 2, the upper, middle and lower window rows are in buffers 2, 0 and
                // 1.
                const std::vector<BitmapGVPColor>& rRow = aRows[(nTop + r) % 3];
                for (int c = 0; c < 3; ++c)
                    aWin[r * 3 + c] = rRow[size_t(x + c)];
            }
            // aWin is refilled for the next pixel, so fn must not keep the pointer.
            fn(y, x, aWin);
        }
        // The buffer leaving the window takes the row entering it. With nHeight = 4 the map is 0,
        // 0, 1, 2, 3, 3, and the step from y = 2 loads entry 5, which repeats row 3. After the
        // last row the load must be skipped, since entry y + 3 would be past the end of the map.
        if (y + 1 < nHeight) {
            load(aRows[nTop], aMapY[size_t(y + 3)]);
            nTop = (nTop + 1) % 3;
        }
    }
}

// Uses the sign convention of qsort in falling order: the larger count gives -1 and goes to the
// front.
int ImplPopArtCmpFncImpl(const PopArtEntry& a, const PopArtEntry& b)
{
    return a.mnCount < b.mnCount ? 1 : (a.mnCount == b.mnCount ? 0 : -1);
}

} // namespace

int ImplPopArtCmpFnc(const void* p1, const void* p2)
{
    return ImplPopArtCmpFncImpl(*static_cast<const PopArtEntry*>(p1), *static_cast<const PopArtEntry*>(p2));
}

// Emboss, sepia and mosaic read the parameter block if its own meFilter matches, and use defaults
// for a null or mismatched one. An unknown filter returns false and leaves the bitmap untouched.
bool Bitmap::Filter(BmpFilter eFilter, const BmpFilterParam* pFilterParam, const YPLLink* pProgress)
{
    switch (eFilter) {
    case BMP_FILTER_SMOOTH: {
        // The weights add up to the divisor 17, so an even area keeps its colour.
        const qint64 pSmoothMatrix[] = {1, 2, 1, 2, 5, 2, 1, 2, 1};
        return ImplConvolute3(pSmoothMatrix, 17, pFilterParam, pProgress);
    }
    case BMP_FILTER_SHARPEN: {
        // The weights add up to 16 - 8 = 8, again the divisor. A centre of 200 among neighbours of
        // 100 gives (3200 - 800) / 8 = 300, which is later cut to 255.
        const qint64 pSharpenMatrix[] = {-1, -1, -1, -1, 16, -1, -1, -1, -1};
        return ImplConvolute3(pSharpenMatrix, 8, pFilterParam, pProgress);
    }
    case BMP_FILTER_REMOVENOISE:
        return ImplMedianFilter(pFilterParam, pProgress);
    case BMP_FILTER_SOBEL_GREY:
        return ImplSobelGrey(pFilterParam, pProgress);
    case BMP_FILTER_EMBOSS_GREY:
        return ImplEmbossGrey(pFilterParam, pProgress);
    case BMP_FILTER_SOLARIZE:
        return ImplSolarize(pFilterParam, pProgress);
    case BMP_FILTER_SEPIA:
        return ImplSepia(pFilterParam, pProgress);
    case BMP_FILTER_MOSAIC:
        return ImplMosaic(pFilterParam, pProgress);
    case BMP_FILTER_POPART:
        return ImplPopArt(pFilterParam, pProgress);
    default:
        return false;
    }
}

bool Bitmap::ImplConvolute3(const qint64* pMatrix, qint64 nDivisor, const BmpFilterParam*, const YPLLink*)
{
    return ImplWriteNewImage(
        *this, Bitmap(GetSizePixel(), 24), [&](GVBitmapData* pReadAcc, BitmapWriteAccess* pWriteAcc) {
        // Holds each weight times each channel value at k * 256 + v, so the pixel loop adds table
        // entries and does not multiply by weights.
        std::vector<qint64> aKeyVal(9 * 256);
        for (int k = 0; k < 9; ++k)
            for (int v = 0; v < 256; ++v)
                aKeyVal[size_t(k * 256 + v)] = pMatrix[k] * v;
        // A divisor of 0 counts as 1, which keeps the divisions below defined.
        const qint64 nDiv = nDivisor ? nDivisor : 1;
        ImplForEachWindow(*pReadAcc, [&](qint64 y, qint64 x, const BitmapGVPColor* pWin) {
            qint64 nR = 0, nG = 0, nB = 0;
            for (int k = 0; k < 9; ++k) {
                nR += aKeyVal[size_t(k * 256 + pWin[k].GetRed())];
                nG += aKeyVal[size_t(k * 256 + pWin[k].GetGreen())];
                nB += aKeyVal[size_t(k * 256 + pWin[k].GetBlue())];
            }
            // The clamp has to come before the narrowing: negative weights can push a sum below 0
            // or above 255, and quint8 would wrap it.
            pWriteAcc->SetPixel(y, x, BitmapGVPColor(quint8(ImplClamp<qint64>(nR / nDiv, 0, 255)),
                                                     quint8(ImplClamp<qint64>(nG / nDiv, 0, 255)),
                                                     quint8(ImplClamp<qint64>(nB / nDiv, 0, 255))));
        });
    });
}

bool Bitmap::ImplMedianFilter(const BmpFilterParam*, const YPLLink*)
{
    return ImplWriteNewImage(
        *this, Bitmap(GetSizePixel(), 24), [&](GVBitmapData* pReadAcc, BitmapWriteAccess* pWriteAcc) {
        ImplForEachWindow(*pReadAcc, [&](qint64 y, qint64 x, const BitmapGVPColor* pWin) {
            quint8 aR[9], aG[9], aB[9];
            for (int k = 0; k < 9; ++k) {
                aR[k] = pWin[k].GetRed();
                aG[k] = pWin[k].GetGreen();
                aB[k] = pWin[k].GetBlue();
            }
            // The median of nine values is the fifth smallest, which nth_element puts at index 4
            // without a full sort. The channels are handled separately, so the result can be a
            // colour that none of the nine pixels has.
            std::nth_element(aR, aR + 4, aR + 9);
            std::nth_element(aG, aG + 4, aG + 9);
            std::nth_element(aB, aB + 4, aB + 9);
            pWriteAcc->SetPixel(y, x, BitmapGVPColor(aR[4], aG[4], aB[4]));
        });
    });
}

// pFn is a plain function pointer, so the lambdas passed here capture nothing and get their
// settings through pData, which must stay valid until this method returns.
bool Bitmap::ImplGreyWindowFilter(quint8 (*pFn)(const qint64* pGrey, const void* pData), const void* pData)
{
    // Greys on a copy, so that a later failure leaves the bitmap as it was.
    Bitmap aGrey(*this);
    if (!aGrey.ImplMakeGreyscales(256))
        return false;
    GVBitmapData* pReadAcc = aGrey.AcquireReadAccess();
    if (!pReadAcc)
        return false;
    // The new image gets the palette of the grey copy. Indices read from the copy serve as grey
    // levels, and the value from pFn is written as an index into that same palette.
    const BitmapPalette aPal(pReadAcc->GetPalette());
    Bitmap aNewBmp(GetSizePixel(), 8, &aPal);
    BitmapWriteAccess* pWriteAcc = aNewBmp.AcquireWriteAccess();
    if (!pWriteAcc) {
        aGrey.ReleaseAccess(pReadAcc);
        return false;
    }
    const qint64 nWidth = pReadAcc->Width();
    const qint64 nHeight = pReadAcc->Height();
    const std::vector<qint64> aMapX(ImplEdgeMap(nWidth));
    const std::vector<qint64> aMapY(ImplEdgeMap(nHeight));
    qint64 aGreys[9];
    for (qint64 y = 0; y < nHeight; ++y)
        for (qint64 x = 0; x < nWidth; ++x) {
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    aGreys[r * 3 + c] = pReadAcc->GetPixel(aMapY[size_t(y + r)], aMapX[size_t(x + c)]).GetIndex();
            pWriteAcc->SetPixel(y, x, BitmapGVPColor(pFn(aGreys, pData)));
        }
    aNewBmp.ReleaseAccess(pWriteAcc);
    aGrey.ReleaseAccess(pReadAcc);
    ImplTakeImage(*this, aNewBmp);
    return true;
}

bool Bitmap::ImplSobelGrey(const BmpFilterParam*, const YPLLink*)
{
    return ImplGreyWindowFilter(
        [](const qint64* g, const void*) {
            // nSum1 sets the right column against the left and nSum2 the upper row against the
            // lower, with the middle entries counted twice. A left column of 0 and a right column
            // of 10, in three equal rows, give 40 and 0, so 255 - 40 = 215 is written.
            const qint64 nSum1 = -g[0] + g[2] - 2 * g[3] + 2 * g[5] - g[6] + g[8];
            const qint64 nSum2 = g[0] + 2 * g[1] + g[2] - g[6] - 2 * g[7] - g[8];
            const qint64 nMag = qint64(std::sqrt(double(nSum1 * nSum1 + nSum2 * nSum2)));
            // Capping at 255 before the subtraction keeps the result in range. Flat areas become
            // white and strong edges black.
            return quint8(255 - std::min<qint64>(nMag, 255));
        },
        nullptr);
}

namespace {

// Light values computed once per call and handed to the window function: the horizontal light
// parts scaled by 255, the constant height term of the dot product, and the result for a window
// without slope.
struct EmbossLight
{
    qint64 nLx;
    qint64 nLy;
    qint64 nNzLz;
    quint8 cFlat;
};

qint64 ImplRoundHalfAway(double f)
{
    return f > 0.0 ? qint64(f + 0.5) : -qint64(0.5 - f);
}

} // namespace

bool Bitmap::ImplEmbossGrey(const BmpFilterParam* pFilterParam, const YPLLink*)
{
    // Without matching parameters the light comes from straight above, an elevation of 90 degrees
    // in radians.
    double fAzim = 0.0;
    double fElev = 1.5707963267946;
    if (pFilterParam && pFilterParam->meFilter == BMP_FILTER_EMBOSS_GREY) {
        // The angles arrive in hundredths of a degree: 4500 becomes 45 degrees, about 0.785
        // radians.
        fAzim = pFilterParam->maEmbossAngles.mnAzimuthAngle100 * 0.01 * 0.01745329251994;
        fElev = pFilterParam->maEmbossAngles.mnElevationAngle100 * 0.01 * 0.01745329251994;
    }
    const qint64 nLz = ImplRoundHalfAway(std::sin(fElev) * 255.0);
    const EmbossLight aLight{ImplRoundHalfAway(std::cos(fAzim) * std::cos(fElev) * 255.0),
                             ImplRoundHalfAway(std::sin(fAzim) * std::cos(fElev) * 255.0), 382 * nLz,
                             quint8(ImplClamp<qint64>(nLz, 0, 255))};
    return ImplGreyWindowFilter(
        [](const qint64* g, const void* pData) {
            const EmbossLight& rL = *static_cast<const EmbossLight*>(pData);
            // Slopes of the grey surface: left column minus right, and lower row minus upper. Each
            // lies between -765 and 765.
            const qint64 nX = g[0] + g[3] + g[6] - g[2] - g[5] - g[8];
            const qint64 nY = g[6] + g[7] + g[8] - g[0] - g[1] - g[2];
            // Without slope the formula below reduces to 382 * nLz / 382 = nLz, which cFlat
            // already holds in clamped form.
            if (!nX && !nY)
                return rL.cFlat;
            const qint64 nDot = nX * rL.nLx + nY * rL.nLy + rL.nNzLz;
            if (nDot < 0)
                return quint8(0);
            // 145924 is 382 * 382, so the root is the length of the surface normal (nX, nY, 382).
            // For light from above, nX = 382 and nY = 0 give 97410 / 540.2, which truncates to
            // 180.
            const double f = double(nDot) / std::sqrt(double(nX * nX + nY * nY + 145924));
            return f <= 0.0 ? quint8(0) : (f >= 255.0 ? quint8(255) : quint8(f));
        },
        &aLight);
}

bool Bitmap::ImplSepia(const BmpFilterParam* pFilterParam, const YPLLink*)
{
    // The factor counts in ten-thousandths, so the default 9000 equals a setting of 10 percent.
    qint64 nSepia = 9000;
    if (pFilterParam && pFilterParam->meFilter == BMP_FILTER_SEPIA)
        nSepia = 10000 - 100 * std::min<qint64>(pFilterParam->mcSepiaPercent, 100);
    BitmapPalette aSepiaPal(256);
    for (qint64 i = 0; i < 256; ++i) {
        // Red keeps the full level while green and blue shrink: at 9000, level 200 becomes (200,
        // 180, 180).
        const quint8 c = quint8(i * nSepia / 10000);
        aSepiaPal[quint16(i)] = BitmapGVPColor(quint8(i), c, c);
    }
    return ImplWriteNewImage(
        *this, Bitmap(GetSizePixel(), 8, &aSepiaPal), [&](GVBitmapData* pReadAcc, BitmapWriteAccess* pWriteAcc) {
        // The luminance is used directly as palette index. Its weights add up to 256, so after the
        // shift by 8 it stays within 0 to 255.
        for (qint64 y = 0; y < pReadAcc->Height(); ++y)
            for (qint64 x = 0; x < pReadAcc->Width(); ++x)
                pWriteAcc->SetPixel(y, x, BitmapGVPColor(ImplLuminance(ImplGetColor(*pReadAcc, y, x))));
    });
}

bool Bitmap::ImplMosaic(const BmpFilterParam* pFilterParam, const YPLLink*)
{
    quint64 nTileWidth = 4;
    quint64 nTileHeight = 4;
    if (pFilterParam && pFilterParam->meFilter == BMP_FILTER_MOSAIC) {
        // A tile size of 0 is raised to 1, because the tile loops advance by it and would not end.
        nTileWidth = std::max<quint64>(pFilterParam->maMosaicTileSize.mnTileWidth, 1);
        nTileHeight = std::max<quint64>(pFilterParam->maMosaicTileSize.mnTileHeight, 1);
    }
    if (nTileWidth == 1 && nTileHeight == 1)
        return true;

    Bitmap aNewBmp;
    GVBitmapData* pReadAcc = nullptr;
    BitmapWriteAccess* pWriteAcc = nullptr;
    // Above 8 bits an average can be stored in the pixel itself. A palette might not contain it,
    // so shallower images are written to a new 24-bit one.
    const bool bInPlace = GetBitCount() > 8;
    if (bInPlace) {
        pWriteAcc = AcquireWriteAccess();
        // One access can serve both purposes because a tile is summed completely before it is
        // overwritten, and tiles do not overlap.
        pReadAcc = pWriteAcc;
    } else {
        pReadAcc = AcquireReadAccess();
        aNewBmp = Bitmap(GetSizePixel(), 24);
        pWriteAcc = aNewBmp.AcquireWriteAccess();
    }
    if (!pReadAcc || !pWriteAcc) {
        if (!bInPlace) {
            ReleaseAccess(pReadAcc);
            aNewBmp.ReleaseAccess(pWriteAcc);
        }
        return false;
    }

    const qint64 nWidth = pReadAcc->Width();
    const qint64 nHeight = pReadAcc->Height();
    for (qint64 nTop = 0; nTop < nHeight; nTop += qint64(nTileHeight)) {
        // Tiles at the right and lower edges are cut to the image, and the average uses the cut
        // area. Width 10 with tile width 4 gives columns 0-3, 4-7 and 8-9.
        const qint64 nBottom = std::min<qint64>(nTop + qint64(nTileHeight), nHeight);
        for (qint64 nLeft = 0; nLeft < nWidth; nLeft += qint64(nTileWidth)) {
            const qint64 nRight = std::min<qint64>(nLeft + qint64(nTileWidth), nWidth);
            quint64 nSumR = 0, nSumG = 0, nSumB = 0;
            for (qint64 y = nTop; y < nBottom; ++y)
                for (qint64 x = nLeft; x < nRight; ++x) {
                    const BitmapGVPColor c(ImplGetColor(*pReadAcc, y, x));
                    nSumR += c.GetRed();
                    nSumG += c.GetGreen();
                    nSumB += c.GetBlue();
                }
            const double fArea = 1.0 / double((nBottom - nTop) * (nRight - nLeft));
            const BitmapGVPColor aAvg(quint8(nSumR * fArea), quint8(nSumG * fArea), quint8(nSumB * fArea));
            for (qint64 y = nTop; y < nBottom; ++y)
                for (qint64 x = nLeft; x < nRight; ++x)
                    pWriteAcc->SetPixel(y, x, aAvg);
        }
    }

    if (bInPlace) {
        ReleaseAccess(pWriteAcc);
    } else {
        ReleaseAccess(pReadAcc);
        aNewBmp.ReleaseAccess(pWriteAcc);
        ImplTakeImage(*this, aNewBmp);
    }
    return true;
}

bool Bitmap::ImplPopArt(const BmpFilterParam*, const YPLLink*)
{
    // The colour reduction runs on a copy, so a refused access changes nothing.
    Bitmap aWork(*this);
    if (aWork.GetBitCount() > 8 && !aWork.Convert(BMP_CONVERSION_8BIT_COLORS))
        return false;
    BitmapWriteAccess* pWriteAcc = aWork.AcquireWriteAccess();
    if (!pWriteAcc)
        return false;

    // One record per possible index: 2, 16 or 256 for 1, 4 or 8 bits.
    const quint32 nEntryCount = 1u << std::min<quint16>(pWriteAcc->GetBitCount(), 8);
    std::vector<PopArtEntry> aEntries(nEntryCount);
    for (quint32 n = 0; n < nEntryCount; ++n)
        aEntries[n] = {quint16(n), 0};
    for (qint64 y = 0; y < pWriteAcc->Height(); ++y)
        for (qint64 x = 0; x < pWriteAcc->Width(); ++x) {
            const quint8 nIndex = pWriteAcc->GetPixel(y, x).GetIndex();
            if (nIndex < nEntryCount)
                ++aEntries[nIndex].mnCount;
        }
    std::sort(aEntries.begin(), aEntries.end(),
              [](const PopArtEntry& a, const PopArtEntry& b) { return ImplPopArtCmpFncImpl(a, b) < 0; });

    // Counts fall along the sorted list, so the records after nLast have no pixels and stay out of
    // the rotation.
    quint32 nLast = 0;
    for (quint32 n = 0; n < nEntryCount; ++n)
        if (aEntries[n].mnCount)
            nLast = n;

    const quint16 nPalCount = pWriteAcc->GetPaletteEntryCount();
    auto colorOf = [&](quint32 nRecord) {
        const quint16 nIndex = aEntries[nRecord].mnIndex;
        return nIndex < nPalCount ? pWriteAcc->GetPaletteColor(nIndex) : BitmapGVPColor(0, 0, 0);
    };
    // Each used index takes the colour of the next less frequent one, and the last takes the
    // first. If 5, 2, 7 is the order by count, 5 gets the colour of 2, 2 that of 7, and 7 that of
    // 5. The first colour must be saved because the loop overwrites it at once; the pixels keep
    // their indices.
    const BitmapGVPColor aFirst(colorOf(0));
    for (quint32 n = 0; n < nLast; ++n)
        pWriteAcc->SetPaletteColor(aEntries[n].mnIndex, colorOf(n + 1));
    pWriteAcc->SetPaletteColor(aEntries[nLast].mnIndex, aFirst);

    aWork.ReleaseAccess(pWriteAcc);
    *this = aWork;
    return true;
}
