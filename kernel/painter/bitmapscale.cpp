/*
 * Copies, recolours and scales bitmap pixels. CopyPixel takes a rectangle from another image,
 * first raising the target's depth where the source has more, or passes a copy within one image to
 * ImplCopyWithinImage, which handles overlap. Replace exchanges colours by tolerance ranges and
 * also serves the high-contrast transform. Scale leads to ImplScaleFast, which repeats or drops
 * pixels, or to ImplScaleInterpolate, which blends neighbours in two passes and falls back on the
 * fast method. Apart from the copy within one image, these operations build their result in a
 * separate bitmap and take it at the end.
 */
#include "kernel/painter/bitmap.h"
#include "kernel/painter/bitmaphelpers.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Halves go away from zero.
qint64 ImplRoundSize(double f)
{
    // The cast truncates, so a half is added to the magnitude first: 2.5 gives 3 and -2.5 gives
    // -3.
    return f > 0.0 ? qint64(f + 0.5) : -qint64(0.5 - f);
}

// A box in colour space with inclusive bounds per channel, and the colour that replaces whatever
// falls inside it.
struct ImplColorRange
{
    qint64 nMinR, nMaxR, nMinG, nMaxG, nMinB, nMaxB;
    BitmapGVPColor aReplace;

    bool Contains(const BitmapGVPColor& c) const
    {
        return c.GetRed() >= nMinR && c.GetRed() <= nMaxR && c.GetGreen() >= nMinG
               && c.GetGreen() <= nMaxG && c.GetBlue() >= nMinB && c.GetBlue() <= nMaxB;
    }
};

} // namespace

// Copies w x h pixels within one image in an order that never reads a pixel
// already overwritten.
static void ImplCopyArea(BitmapWriteAccess& rAcc, const GVPRect& rSrcRect, const GVPRect& rDstRect,
                         qint64 nW, qint64 nH)
{
    // The direction is chosen per axis from where the target lies. Moving three pixels one column
    // to the right copies offsets 2, 1, 0; going from the left would overwrite the second pixel
    // before it was read and repeat the first one.
    const bool bLeftToRight = rDstRect.left <= rSrcRect.left;
    const bool bTopToBottom = rDstRect.top <= rSrcRect.top;
    for (qint64 i = 0; i < nH; ++i) {
        const qint64 nY = bTopToBottom ? i : nH - 1 - i;
        for (qint64 j = 0; j < nW; ++j) {
            const qint64 nX = bLeftToRight ? j : nW - 1 - j;
            rAcc.SetPixel(rDstRect.top + nY, rDstRect.left + nX,
                          rAcc.GetPixel(rSrcRect.top + nY, rSrcRect.left + nX));
        }
    }
}

bool Bitmap::CopyPixel(const GVPRect& rRectDst, const GVPRect& rRectSrc, const Bitmap* pBmpSrc)
{
    const GVPSize aSizePix(GetSizePixel());
    GVPRect aRectDst;
    // The target is clipped once here for both branches; nothing left means false before any
    // access or copy.
    if (!ImplClipRectToArea(rRectDst, aSizePix.cx, aSizePix.cy, aRectDst))
        return false;

    // Bitmaps that share one image object count as the same image and go to the overlap-aware copy
    // at the end.
    if (pBmpSrc && pBmpSrc->ImplGetImpBitmap() != ImplGetImpBitmap()) {
        // Widening and copying happen on a copy, taken only on success.
        Bitmap aWork(*this);
        Bitmap aSrc(*pBmpSrc);
        const quint16 nSrcBitCount = aSrc.GetBitCount();
        const quint16 nDstBitCount = aWork.GetBitCount();
        // A shallower target is widened so that it has room for the source's colours. nNextIndex
        // is the first palette slot for added colours: 16 for an 8-bit source, 2 for a 4-bit
        // source over a 1-bit target. It stays 0 after widening to 24 bits, where there is no
        // palette to extend.
        if (nSrcBitCount > nDstBitCount) {
            int nNextIndex = 0;
            if (nSrcBitCount > 8 && nDstBitCount < 24) {
                if (!aWork.Convert(BMP_CONVERSION_24BIT))
                    return false;
            } else if (nSrcBitCount == 8 && nDstBitCount < 8) {
                if (!aWork.Convert(BMP_CONVERSION_8BIT_COLORS))
                    return false;
                nNextIndex = 16;
            } else if (nSrcBitCount == 4 && nDstBitCount < 4) {
                if (!aWork.Convert(BMP_CONVERSION_4BIT_COLORS))
                    return false;
                nNextIndex = 2;
            }

            if (nNextIndex) {
                GVBitmapData* pSrcAcc = aSrc.AcquireReadAccess();
                BitmapWriteAccess* pDstAcc = aWork.AcquireWriteAccess();
                if (!pSrcAcc || !pDstAcc) {
                    aSrc.ReleaseAccess(pSrcAcc);
                    aWork.ReleaseAccess(pDstAcc);
                    return false;
                }
                const quint16 nSrcCount = pSrcAcc->GetPaletteEntryCount();
                const quint16 nDstCount = pDstAcc->GetPaletteEntryCount();
                // Size of the target's palette before widening. A source colour found among those
                // entries needs no new slot.
                const quint16 nOldCount = quint16(1u << nDstBitCount);
                // Adding stops when the target palette is full: a 4-bit target widened to 8 bits
                // has 240 slots from index 16 on, while the source may bring 256 colours. Those
                // left out get the best existing entry in the index map below.
                for (quint16 i = 0; i < nSrcCount && i < nDstCount && nNextIndex < nDstCount; ++i) {
                    const BitmapGVPColor& rSrcCol = pSrcAcc->GetPaletteColor(i);
                    bool bFound = false;
                    for (quint16 j = 0; j < nOldCount && j < nDstCount && !bFound; ++j)
                        bFound = rSrcCol == pDstAcc->GetPaletteColor(j);
                    if (!bFound)
                        pDstAcc->SetPaletteColor(quint16(nNextIndex++), rSrcCol);
                }
                aSrc.ReleaseAccess(pSrcAcc);
                aWork.ReleaseAccess(pDstAcc);
            }
        }

        const GVPSize aSrcSize(aSrc.GetSizePixel());
        GVPRect aRectSrc;
        if (!ImplClipRectToArea(rRectSrc, aSrcSize.cx, aSrcSize.cy, aRectSrc))
            return false;
        GVBitmapData* pReadAcc = aSrc.AcquireReadAccess();
        // The write access is requested after the read access succeeds. In the failure branch the
        // write pointer is therefore null, and the read access is the one to release.
        BitmapWriteAccess* pWriteAcc = pReadAcc ? aWork.AcquireWriteAccess() : nullptr;
        if (!pReadAcc || !pWriteAcc) {
            aSrc.ReleaseAccess(pReadAcc);
            return false;
        }
        // The rectangles include their right and bottom edges, hence the + 1. Nothing is scaled;
        // the smaller extent decides. Source columns 0 to 9 and target columns 5 to 7 give min(9,
        // 2) + 1 = 3.
        const qint64 nWidth = std::min(aRectSrc.right - aRectSrc.left, aRectDst.right - aRectDst.left) + 1;
        const qint64 nHeight = std::min(aRectSrc.bottom - aRectSrc.top, aRectDst.bottom - aRectDst.top) + 1;
        const qint64 nSrcX = aRectSrc.left, nSrcY = aRectSrc.top;
        const qint64 nDstX = aRectDst.left, nDstY = aRectDst.top;
        if (pReadAcc->HasPalette() && pWriteAcc->HasPalette()) {
            // One lookup per source entry; indices beyond the palette become 0.
            const quint16 nCount = pReadAcc->GetPaletteEntryCount();
            std::vector<quint8> aMap(256, 0);
            for (quint16 i = 0; i < nCount && i < 256; ++i)
                aMap[i] = quint8(pWriteAcc->GetBestPaletteIndex(pReadAcc->GetPaletteColor(i)));
            for (qint64 y = 0; y < nHeight; ++y)
                for (qint64 x = 0; x < nWidth; ++x)
                    pWriteAcc->SetPixel(nDstY + y, nDstX + x,
                                        BitmapGVPColor(aMap[pReadAcc->GetPixel(nSrcY + y, nSrcX + x).GetIndex()]));
        } else if (pReadAcc->HasPalette()) {
            // The target stores colours here, so a source index has to be turned into its palette
            // colour first.
            for (qint64 y = 0; y < nHeight; ++y)
                for (qint64 x = 0; x < nWidth; ++x)
                    pWriteAcc->SetPixel(nDstY + y, nDstX + x, ImplGetColor(*pReadAcc, nSrcY + y, nSrcX + x));
        } else {
            // Pixels without a palette are colours already and are copied as they are. The
            // widening above has brought a target shallower than such a source to 24 bits.
            for (qint64 y = 0; y < nHeight; ++y)
                for (qint64 x = 0; x < nWidth; ++x)
                    pWriteAcc->SetPixel(nDstY + y, nDstX + x, pReadAcc->GetPixel(nSrcY + y, nSrcX + x));
        }
        aSrc.ReleaseAccess(pReadAcc);
        aWork.ReleaseAccess(pWriteAcc);
        if (nWidth <= 0 || nHeight <= 0)
            return false;
        *this = aWork;
        return true;
    }

    return ImplCopyWithinImage(*this, aRectDst, rRectSrc);
}

// Reads and writes go through a single write access on the image itself. The target rectangle is
// used as given, so the caller must have clipped it.
bool ImplCopyWithinImage(Bitmap& rBmp, const GVPRect& rRectDst, const GVPRect& rRectSrc)
{
    const GVPSize aSizePix(rBmp.GetSizePixel());
    GVPRect aRectSrc;
    // The comparison uses the clipped source. If it equals the target, the method returns false
    // before taking an access, as no pixel would change.
    if (!ImplClipRectToArea(rRectSrc, aSizePix.cx, aSizePix.cy, aRectSrc) || aRectSrc == rRectDst)
        return false;
    BitmapWriteAccess* pWriteAcc = rBmp.AcquireWriteAccess();
    if (!pWriteAcc)
        return false;
    const qint64 nWidth = std::min(aRectSrc.right - aRectSrc.left, rRectDst.right - rRectDst.left) + 1;
    const qint64 nHeight = std::min(aRectSrc.bottom - aRectSrc.top, rRectDst.bottom - rRectDst.top) + 1;
    ImplCopyArea(*pWriteAcc, aRectSrc, rRectDst, nWidth, nHeight);
    rBmp.ReleaseAccess(pWriteAcc);
    return true;
}

bool Bitmap::Replace(const GVPColor& rSearchColor, const GVPColor& rReplaceColor, quint32 nTol)
{
    // The array version reads one element behind each pointer, so the addresses of the parameters
    // serve as arrays of length 1.
    return Replace(&rSearchColor, &rReplaceColor, 1, &nTol);
}

bool Bitmap::Replace(const GVPColor* pSearchColors, const GVPColor* pReplaceColors,
                     quint32 nColorCount, const quint32* pTols)
{
    // A 1-bit image gets room for other colours first; on a copy, so that a
    // refused access leaves it as it was.
    Bitmap aWork(*this);
    if (aWork.GetBitCount() == 1 && !aWork.Convert(BMP_CONVERSION_4BIT_COLORS))
        return false;
    BitmapWriteAccess* pAcc = aWork.AcquireWriteAccess();
    if (!pAcc)
        return false;

    // The ranges are computed once before the scan. A null pTols means a tolerance of 0, an exact
    // match.
    std::vector<ImplColorRange> aRanges(nColorCount);
    for (quint32 i = 0; i < nColorCount; ++i) {
        const BitmapGVPColor aCol(pSearchColors[i]);
        const qint64 nTol = pTols ? qint64(pTols[i]) : 0;
        // The 64-bit tolerance keeps the bounds from wrapping before they are clamped: red 250
        // with tolerance 10 gives 240 to 255.
        aRanges[i] = {ImplClamp<qint64>(aCol.GetRed() - nTol, 0, 255), ImplClamp<qint64>(aCol.GetRed() + nTol, 0, 255),
                      ImplClamp<qint64>(aCol.GetGreen() - nTol, 0, 255), ImplClamp<qint64>(aCol.GetGreen() + nTol, 0, 255),
                      ImplClamp<qint64>(aCol.GetBlue() - nTol, 0, 255), ImplClamp<qint64>(aCol.GetBlue() + nTol, 0, 255),
                      BitmapGVPColor(pReplaceColors[i])};
    }
    // The first matching range wins, so the order of the search colours matters where ranges
    // overlap.
    auto find = [&](const BitmapGVPColor& c) -> const ImplColorRange* {
        for (const ImplColorRange& r : aRanges)
            if (r.Contains(c))
                return &r;
        return nullptr;
    };

    // With a palette it is enough to recolour the entries; the pixel indices stay. Each entry is
    // tested once against its old colour, so a list with black to white and white to black swaps
    // the two instead of undoing the first change.
    if (pAcc->HasPalette()) {
        for (quint16 i = 0; i < pAcc->GetPaletteEntryCount(); ++i)
            if (const ImplColorRange* pRange = find(pAcc->GetPaletteColor(i)))
                pAcc->SetPaletteColor(i, pRange->aReplace);
    } else {
        for (qint64 y = 0; y < pAcc->Height(); ++y)
            for (qint64 x = 0; x < pAcc->Width(); ++x)
                if (const ImplColorRange* pRange = find(pAcc->GetPixel(y, x)))
                    pAcc->SetPixel(y, x, pRange->aReplace);
    }
    aWork.ReleaseAccess(pAcc);
    *this = aWork;
    return true;
}

// The arrays are allocated with new[] and belong to the caller, who must free them with delete[].
// Source and target colours pair up by position.
void GetGVPColorTransformArrays(ImageGVPColorTransform eTrans, GVPColor*& rpSrcColor,
                                GVPColor*& rpDstColor, quint32& rColorCount)
{
    if (eTrans == GVPCOLOR_TRANSFORM_HIGHCONTRAST) {
        // Black and white trade places, and the other two colours become white.
        rpSrcColor = new GVPColor[4]{GVPColor(0x000000), GVPColor(0xFFFFFF), GVPColor(0x000080), GVPColor(0x0000FF)};
        rpDstColor = new GVPColor[4]{GVPColor(0xFFFFFF), GVPColor(0x000000), GVPColor(0xFFFFFF), GVPColor(0xFFFFFF)};
        rColorCount = 4;
    } else {
        // Null pointers with a count of 0 can still go through the caller's delete[], which does
        // nothing for null.
        rpSrcColor = nullptr;
        rpDstColor = nullptr;
        rColorCount = 0;
    }
}

// The changes are made on a copy, so this bitmap stays as it is. A mode that neither branch
// handles returns the default-constructed bitmap.
Bitmap Bitmap::GetGVPColorTransformedBitmap(BmpGVPColorMode eColorMode) const
{
    Bitmap aRet;
    if (eColorMode == BMP_COLORMODE_HIGHCONTRAST) {
        GVPColor* pSrcColors = nullptr;
        GVPColor* pDstColors = nullptr;
        quint32 nColorCount = 0;
        aRet = *this;
        GetGVPColorTransformArrays(GVPCOLOR_TRANSFORM_HIGHCONTRAST, pSrcColors, pDstColors, nColorCount);
        // The null tolerance pointer limits the replacement to exact matches.
        aRet.Replace(pSrcColors, pDstColors, nColorCount, nullptr);
        delete[] pSrcColors;
        delete[] pDstColors;
    } else if (eColorMode == BMP_COLORMODE_MONOCHROME_BLACK || eColorMode == BMP_COLORMODE_MONOCHROME_WHITE) {
        aRet = *this;
        aRet.MakeMono(128);
    }
    return aRet;
}

bool Bitmap::Scale(const double& rScaleX, const double& rScaleY, quint32 nScaleFlag)
{
    // Factors of exactly 1 succeed before the flag is looked at. Otherwise a flag that is neither
    // fast nor interpolate returns false.
    if (rScaleX == 1.0 && rScaleY == 1.0)
        return true;
    if (nScaleFlag == BMP_SCALE_FAST)
        return ImplScaleFast(rScaleX, rScaleY);
    if (nScaleFlag == BMP_SCALE_INTERPOLATE)
        return ImplScaleInterpolate(rScaleX, rScaleY);
    return false;
}

bool Bitmap::Scale(const GVPSize& rNewSize, quint32 nScaleFlag)
{
    const GVPSize aSize(GetSizePixel());
    // An empty bitmap counts as done, which also keeps the divisions below from dividing by zero.
    if (!aSize.cx || !aSize.cy)
        return true;
    // The target size travels as a factor and is multiplied back later, where ImplRoundSize
    // absorbs the floating-point error: 3 pixels scaled to 10 give 3 * (10 / 3.0), which rounds to
    // 10.
    return Scale(double(rNewSize.cx) / aSize.cx, double(rNewSize.cy) / aSize.cy, nScaleFlag);
}

bool Bitmap::SetSizePixel(const GVPSize& rNewSize)
{
    return Scale(rNewSize, BMP_SCALE_FAST);
}

bool Bitmap::ImplScaleFast(const double& rScaleX, const double& rScaleY)
{
    const GVPSize aSizePix(GetSizePixel());
    const qint64 nNewWidth = ImplRoundSize(aSizePix.cx * rScaleX);
    const qint64 nNewHeight = ImplRoundSize(aSizePix.cy * rScaleY);
    if (nNewWidth <= 0 || nNewHeight <= 0)
        return false;

    GVBitmapData* pReadAcc = AcquireReadAccess();
    if (!pReadAcc)
        return false;
    // The new image has the same depth and palette, so pixel values can be copied without looking
    // up colours.
    const BitmapPalette aPal(pReadAcc->GetPalette());
    Bitmap aNewBmp(GVPSize(int(nNewWidth), int(nNewHeight)), GetBitCount(), &aPal);
    BitmapWriteAccess* pWriteAcc = aNewBmp.AcquireWriteAccess();
    bool bRet = false;
    // The position maps divide by the new length minus 1, so a width or height of 1 is left out.
    // bRet then stays false and the bitmap keeps its image.
    if (pWriteAcc && nNewWidth > 1 && nNewHeight > 1) {
        const qint64 nWidth = pReadAcc->Width();
        const qint64 nHeight = pReadAcc->Height();
        std::vector<qint64> aMapX(static_cast<size_t>(nNewWidth)), aMapY(static_cast<size_t>(nNewHeight));
        // Integer mapping that takes the first column to the first and the last to the last: 4
        // columns scaled to 7 read 0, 0, 1, 1, 2, 2, 3.
        for (qint64 x = 0; x < nNewWidth; ++x)
            aMapX[size_t(x)] = x * (nWidth - 1) / (nNewWidth - 1);
        for (qint64 y = 0; y < nNewHeight; ++y)
            aMapY[size_t(y)] = y * (nHeight - 1) / (nNewHeight - 1);
        const quint64 nScanSize = pWriteAcc->GetScanlineSize();
        qint64 nY = 0;
        while (nY < nNewHeight) {
            const qint64 nSrcY = aMapY[size_t(nY)];
            for (qint64 x = 0; x < nNewWidth; ++x)
                pWriteAcc->SetPixel(nY, x, pReadAcc->GetPixel(nSrcY, aMapX[size_t(x)]));
            // Rows of the same source row are copies of the finished one.
            while (nY + 1 < nNewHeight && aMapY[size_t(nY + 1)] == nSrcY) {
                // The map does not decrease, so target rows with the same source row are
                // neighbours. Copying the previous scanline whole replaces the pixel loop for
                // them.
                std::memcpy(pWriteAcc->GetScanline(nY + 1), pWriteAcc->GetScanline(nY), nScanSize);
                ++nY;
            }
            ++nY;
        }
        bRet = true;
    }
    // Both accesses end before the new image is assigned, on failure as well as on success.
    aNewBmp.ReleaseAccess(pWriteAcc);
    ReleaseAccess(pReadAcc);
    if (bRet)
        ImplAssignWithSize(aNewBmp);
    return bRet;
}

namespace {

// One linear pass with 10-bit fractions, along rows (bHorz) or columns, from
// a read access into a 24-bit bitmap of the new length.
bool ImplInterpolatePass(GVBitmapData& rReadAcc, Bitmap& rNewBmp, qint64 nNewLen, bool bHorz)
{
    BitmapWriteAccess* pWriteAcc = rNewBmp.AcquireWriteAccess();
    if (!pWriteAcc)
        return false;
    // nLen runs along the direction being scaled and nOther across it. The two lambdas below swap
    // the coordinates, so one loop serves rows and columns.
    const qint64 nLen = bHorz ? rReadAcc.Width() : rReadAcc.Height();
    const qint64 nOther = bHorz ? rReadAcc.Height() : rReadAcc.Width();
    auto color = [&](qint64 nOtherPos, qint64 nPos) {
        return bHorz ? ImplGetColor(rReadAcc, nOtherPos, nPos) : ImplGetColor(rReadAcc, nPos, nOtherPos);
    };
    auto put = [&](qint64 nOtherPos, qint64 nPos, const BitmapGVPColor& c) {
        if (bHorz)
            pWriteAcc->SetPixel(nOtherPos, nPos, c);
        else
            pWriteAcc->SetPixel(nPos, nOtherPos, c);
    };

    std::vector<qint64> aIndex(static_cast<size_t>(nNewLen)), aFrac(static_cast<size_t>(nNewLen));
    if (nLen > 1) {
        // Spreads the new positions evenly from the first source pixel to the last. The division
        // needs nNewLen to be at least 2, which the caller ensures.
        const double fStep = double(nLen - 1) / double(nNewLen - 1);
        for (qint64 i = 0; i < nNewLen; ++i) {
            const double f = i * fStep;
            // The index stops at nLen - 2 so that the neighbour at index + 1 exists. Going from 3
            // to 5 pixels, the step is 0.5: i = 3 gives index 1 and fraction 512, while i = 4
            // gives index 1 and fraction 1024, which is the last pixel in full.
            const qint64 nIdx = ImplClamp<qint64>(qint64(f), 0, nLen - 2);
            aIndex[size_t(i)] = nIdx;
            aFrac[size_t(i)] = qint64((f - nIdx) * 1024.0);
        }
    }
    // Fixed-point blend: 100 and 200 with fraction 512 give (102400 + 51200) >> 10 = 150.
    // Fractions from 0 to 1024 keep the result between c0 and c1, so it fits into quint8.
    auto lerp = [](qint64 c0, qint64 c1, qint64 nFrac) { return quint8(((c0 << 10) + (c1 - c0) * nFrac) >> 10); };

    for (qint64 nO = 0; nO < nOther; ++nO) {
        // A single source pixel has no neighbour to blend with, so its colour is repeated along
        // the new length.
        if (nLen == 1) {
            const BitmapGVPColor c(color(nO, 0));
            for (qint64 i = 0; i < nNewLen; ++i)
                put(nO, i, c);
            continue;
        }
        for (qint64 i = 0; i < nNewLen; ++i) {
            const BitmapGVPColor c0(color(nO, aIndex[size_t(i)]));
            const BitmapGVPColor c1(color(nO, aIndex[size_t(i)] + 1));
            const qint64 nFrac = aFrac[size_t(i)];
            put(nO, i, BitmapGVPColor(lerp(c0.GetRed(), c1.GetRed(), nFrac),
                                      lerp(c0.GetGreen(), c1.GetGreen(), nFrac),
                                      lerp(c0.GetBlue(), c1.GetBlue(), nFrac)));
        }
    }
    rNewBmp.ReleaseAccess(pWriteAcc);
    return true;
}

} // namespace

bool Bitmap::ImplScaleInterpolate(const double& rScaleX, const double& rScaleY)
{
    const GVPSize aSizePix(GetSizePixel());
    const qint64 nNewWidth = ImplRoundSize(aSizePix.cx * rScaleX);
    const qint64 nNewHeight = ImplRoundSize(aSizePix.cy * rScaleY);
    // A pass needs a new length of at least 2, so smaller targets go to ImplScaleFast, which
    // decides the result for them.
    if (nNewWidth < 2 || nNewHeight < 2)
        return ImplScaleFast(rScaleX, rScaleY);

    // Both passes finish before the bitmap takes the result.
    GVBitmapData* pReadAcc = AcquireReadAccess();
    if (!pReadAcc)
        return ImplScaleFast(rScaleX, rScaleY);
    // The first pass changes the width and keeps the height; the second reads that intermediate
    // image and changes the height. Both use 24 bits, as blended colours need not be in the old
    // palette.
    Bitmap aHorz(GVPSize(int(nNewWidth), aSizePix.cy), 24);
    const bool bHorz = ImplInterpolatePass(*pReadAcc, aHorz, nNewWidth, true);
    // The read access ends before a possible fallback, because ImplScaleFast takes its own. The
    // bitmap still holds its original image then, so the fallback starts from unscaled pixels.
    ReleaseAccess(pReadAcc);
    if (!bHorz)
        return ImplScaleFast(rScaleX, rScaleY);

    GVBitmapData* pHorzAcc = aHorz.AcquireReadAccess();
    if (!pHorzAcc)
        return ImplScaleFast(rScaleX, rScaleY);
    Bitmap aFinal(GVPSize(int(nNewWidth), int(nNewHeight)), 24);
    const bool bVert = ImplInterpolatePass(*pHorzAcc, aFinal, nNewHeight, false);
    // Released before the result is checked, so that the fallback and the success path both leave
    // no access open on the intermediate image.
    aHorz.ReleaseAccess(pHorzAcc);
    if (!bVert)
        return ImplScaleFast(rScaleX, rScaleY);
    ImplAssignWithSize(aFinal);
    return true;
}
