#include "kernel/painter/bitmap.h"
#include "kernel/painter/bitmaphelpers.h"

#include "kernel/geometry/yplpolygon.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Rounds half away from zero.
qint64 ImplRound(double f)
{
    return f > 0.0 ? qint64(f + 0.5) : -qint64(0.5 - f);
}

BitmapGVPColor ImplInvert(const BitmapGVPColor& c)
{
    return BitmapGVPColor(quint8(~c.GetRed()), quint8(~c.GetGreen()), quint8(~c.GetBlue()));
}

// The pixel area clipped from a rectangle; false when nothing is left.
bool ImplClipToArea(const GVPRect& rRect, qint64 nWidth, qint64 nHeight, GVPRect& rResult)
{
    if (rRect.right == GVP_RECT_EMPTY || rRect.bottom == GVP_RECT_EMPTY || nWidth <= 0 || nHeight <= 0)
        return false;
    const qint64 nLeft = std::max<qint64>(std::min(rRect.left, rRect.right), 0);
    const qint64 nTop = std::max<qint64>(std::min(rRect.top, rRect.bottom), 0);
    const qint64 nRight = std::min<qint64>(std::max(rRect.left, rRect.right), nWidth - 1);
    const qint64 nBottom = std::min<qint64>(std::max(rRect.top, rRect.bottom), nHeight - 1);
    if (nLeft > nRight || nTop > nBottom)
        return false;
    rResult = GVPRect(int(nLeft), int(nTop), int(nRight), int(nBottom));
    return true;
}

// An image of the bitmap's depth and palette in another size.
Bitmap ImplSameDepth(const Bitmap& rThis, const GVBitmapData& rReadAcc, qint64 nWidth, qint64 nHeight)
{
    const BitmapPalette aPal(rReadAcc.GetPalette());
    return Bitmap(GVPSize(int(nWidth), int(nHeight)), rThis.GetBitCount(), &aPal);
}

// fn(mask, write, width, height) over the area that a copy of the mask and
// the bitmap both cover. False when an access is refused.
template <typename Fn> bool ImplWithMask(Bitmap& rThis, const Bitmap& rMask, Fn fn)
{
    Bitmap aMask(rMask);
    const ImplAccessPair aAccess(aMask, rThis);
    if (!aAccess.IsValid())
        return false;
    GVBitmapData* pMaskAcc = aAccess.Read();
    BitmapWriteAccess* pAcc = aAccess.Write();
    fn(pMaskAcc, pAcc, std::min(pMaskAcc->Width(), pAcc->Width()), std::min(pMaskAcc->Height(), pAcc->Height()));
    return true;
}

} // namespace

bool ImplClipRectToArea(const GVPRect& rRect, qint64 nWidth, qint64 nHeight, GVPRect& rResult)
{
    return ImplClipToArea(rRect, nWidth, nHeight, rResult);
}

bool Bitmap::Erase(const GVPColor& rFillColor)
{
    BitmapWriteAccess* pWAcc = AcquireWriteAccess();
    if (!pWAcc)
        return false;

    const quint32 nFormat = pWAcc->GetScanlineFormat();
    const BitmapGVPColor aColor(rFillColor);
    int nByte = -1;
    switch (nFormat) {
    case BMP_FORMAT_1BIT_MSB_PAL:
    case BMP_FORMAT_1BIT_LSB_PAL:
        nByte = pWAcc->GetBestPaletteIndex(aColor) ? 0xFF : 0x00;
        break;
    case BMP_FORMAT_4BIT_MSN_PAL:
    case BMP_FORMAT_4BIT_LSN_PAL: {
        const quint16 nIndex = pWAcc->GetBestPaletteIndex(aColor);
        nByte = quint8(nIndex | (nIndex << 4));
        break;
    }
    case BMP_FORMAT_8BIT_PAL:
        nByte = quint8(pWAcc->GetBestPaletteIndex(aColor));
        break;
    case BMP_FORMAT_24BIT_TC_BGR:
    case BMP_FORMAT_24BIT_TC_RGB:
        if (aColor.GetRed() == aColor.GetGreen() && aColor.GetRed() == aColor.GetBlue())
            nByte = aColor.GetRed();
        break;
    default:
        break;
    }

    if (nByte >= 0) {
        for (qint64 y = 0; y < pWAcc->Height(); ++y)
            std::memset(pWAcc->GetScanline(y), nByte, pWAcc->GetScanlineSize());
    } else {
        // The top byte is no part of the colour here, as in the byte fills.
        pWAcc->SetFillGVPColor(GVPColor(quint32(rFillColor) & 0xFFFFFFu));
        pWAcc->FillRect(GVPRect(0, 0, int(pWAcc->Width() - 1), int(pWAcc->Height() - 1)));
    }
    ReleaseAccess(pWAcc);
    return true;
}

bool Bitmap::Invert()
{
    BitmapWriteAccess* pWAcc = AcquireWriteAccess();
    if (!pWAcc)
        return false;
    if (pWAcc->HasPalette()) {
        for (quint16 i = 0; i < pWAcc->GetPaletteEntryCount(); ++i)
            pWAcc->SetPaletteColor(i, ImplInvert(pWAcc->GetPaletteColor(i)));
    } else {
        for (qint64 y = 0; y < pWAcc->Height(); ++y)
            for (qint64 x = 0; x < pWAcc->Width(); ++x)
                pWAcc->SetPixel(y, x, ImplInvert(pWAcc->GetPixel(y, x)));
    }
    ReleaseAccess(pWAcc);
    return true;
}

bool Bitmap::Mirror(quint32 nMirrorFlags)
{
    const bool bHorz = (nMirrorFlags & BMP_MIRROR_HORZ) != 0;
    const bool bVert = (nMirrorFlags & BMP_MIRROR_VERT) != 0;
    if (!bHorz && !bVert)
        return true;
    BitmapWriteAccess* pAcc = AcquireWriteAccess();
    if (!pAcc)
        return false;
    const qint64 nWidth = pAcc->Width();
    const qint64 nHeight = pAcc->Height();
    auto mirrorRow = [&](qint64 y) {
        for (qint64 nX = 0, nOther = nWidth - 1; nX < nWidth / 2; ++nX, --nOther) {
            const BitmapGVPColor aTemp(pAcc->GetPixel(y, nX));
            pAcc->SetPixel(y, nX, pAcc->GetPixel(y, nOther));
            pAcc->SetPixel(y, nOther, aTemp);
        }
    };

    if (bHorz && !bVert) {
        for (qint64 y = 0; y < nHeight; ++y)
            mirrorRow(y);
    } else if (bVert && !bHorz) {
        const quint64 nScanSize = pAcc->GetScanlineSize();
        std::vector<quint8> aBuffer(nScanSize);
        for (qint64 nY = 0, nOther = nHeight - 1; nY < nHeight / 2; ++nY, --nOther) {
            std::memcpy(aBuffer.data(), pAcc->GetScanline(nY), nScanSize);
            std::memcpy(pAcc->GetScanline(nY), pAcc->GetScanline(nOther), nScanSize);
            std::memcpy(pAcc->GetScanline(nOther), aBuffer.data(), nScanSize);
        }
    } else {
        for (qint64 nY = 0, nOtherY = nHeight - 1; nY < nHeight / 2; ++nY, --nOtherY)
            for (qint64 nX = 0, nOtherX = nWidth - 1; nX < nWidth; ++nX, --nOtherX) {
                const BitmapGVPColor aTemp(pAcc->GetPixel(nY, nX));
                pAcc->SetPixel(nY, nX, pAcc->GetPixel(nOtherY, nOtherX));
                pAcc->SetPixel(nOtherY, nOtherX, aTemp);
            }
        if (nHeight & 1)
            mirrorRow(nHeight / 2);
    }
    ReleaseAccess(pAcc);
    return true;
}

bool Bitmap::Rotate(long nAngle10, const GVPColor& rFillColor)
{
    nAngle10 %= 3600;
    if (nAngle10 < 0)
        nAngle10 += 3600;
    if (!nAngle10)
        return true;
    if (nAngle10 == 1800)
        return Mirror(BMP_MIRROR_HORZ | BMP_MIRROR_VERT);

    GVBitmapData* pReadAcc = AcquireReadAccess();
    if (!pReadAcc)
        return false;
    const qint64 nWidth = pReadAcc->Width();
    const qint64 nHeight = pReadAcc->Height();
    const BitmapPalette aPal(pReadAcc->GetPalette());
    Bitmap aRotatedBmp;
    bool bWritten = false;

    if (nAngle10 == 900 || nAngle10 == 2700) {
        aRotatedBmp = Bitmap(GVPSize(int(nHeight), int(nWidth)), GetBitCount(), &aPal);
        BitmapWriteAccess* pWAcc = aRotatedBmp.AcquireWriteAccess();
        if (pWAcc) {
            for (qint64 y = 0; y < nWidth; ++y)
                for (qint64 x = 0; x < nHeight; ++x) {
                    if (nAngle10 == 900)
                        pWAcc->SetPixel(y, x, pReadAcc->GetPixel(x, nWidth - 1 - y));
                    else
                        pWAcc->SetPixel(y, x, pReadAcc->GetPixel(nHeight - 1 - x, y));
                }
            aRotatedBmp.ReleaseAccess(pWAcc);
            bWritten = true;
        }
    } else {
        YPLPolygon aPoly(GVPRect(0, 0, int(nWidth), int(nHeight)));
        aPoly.Rotate(GVPPoint(0, 0), quint16(nAngle10));
        const GVPRect aNewBound(aPoly.GetBoundRect());
        const qint64 nNewWidth = qint64(aNewBound.right) - aNewBound.left + 1;
        const qint64 nNewHeight = qint64(aNewBound.bottom) - aNewBound.top + 1;
        aRotatedBmp = Bitmap(GVPSize(int(nNewWidth), int(nNewHeight)), GetBitCount(), &aPal);
        BitmapWriteAccess* pWAcc = aRotatedBmp.AcquireWriteAccess();
        if (pWAcc) {
            const double fCosAngle = std::cos(nAngle10 * 0.001745329251994);
            const double fSinAngle = std::sin(nAngle10 * 0.001745329251994);
            std::vector<qint64> aCosX(static_cast<size_t>(nNewWidth)), aSinX(static_cast<size_t>(nNewWidth));
            std::vector<qint64> aCosY(static_cast<size_t>(nNewHeight)), aSinY(static_cast<size_t>(nNewHeight));
            for (qint64 x = 0; x < nNewWidth; ++x) {
                const double f = double(x + aNewBound.left) * 64.0;
                aCosX[size_t(x)] = ImplRound(fCosAngle * f);
                aSinX[size_t(x)] = ImplRound(fSinAngle * f);
            }
            for (qint64 y = 0; y < nNewHeight; ++y) {
                const double f = double(y + aNewBound.top) * 64.0;
                aCosY[size_t(y)] = ImplRound(fCosAngle * f);
                aSinY[size_t(y)] = ImplRound(fSinAngle * f);
            }
            const BitmapGVPColor aFill(pWAcc->GetBestMatchingColor(rFillColor));
            for (qint64 y = 0; y < nNewHeight; ++y)
                for (qint64 x = 0; x < nNewWidth; ++x) {
                    const qint64 nUnRotX = (aCosX[size_t(x)] - aSinY[size_t(y)]) >> 6;
                    const qint64 nUnRotY = (aSinX[size_t(x)] + aCosY[size_t(y)]) >> 6;
                    if (nUnRotX >= 0 && nUnRotX < nWidth && nUnRotY >= 0 && nUnRotY < nHeight)
                        pWAcc->SetPixel(y, x, pReadAcc->GetPixel(nUnRotY, nUnRotX));
                    else
                        pWAcc->SetPixel(y, x, aFill);
                }
            aRotatedBmp.ReleaseAccess(pWAcc);
            bWritten = true;
        }
    }
    ReleaseAccess(pReadAcc);

    // An image whose pixels were never written is not taken.
    if (!bWritten || aRotatedBmp.IsEmpty())
        return false;
    ImplAssignWithSize(aRotatedBmp);
    return true;
}

bool Bitmap::Crop(const GVPRect& rRectPixel)
{
    const GVPSize aSize(GetSizePixel());
    GVPRect aRect;
    if (!ImplClipToArea(rRectPixel, aSize.cx, aSize.cy, aRect))
        return false;
    GVBitmapData* pReadAcc = AcquireReadAccess();
    if (!pReadAcc)
        return false;
    const qint64 nNewWidth = qint64(aRect.right) - aRect.left + 1;
    const qint64 nNewHeight = qint64(aRect.bottom) - aRect.top + 1;
    Bitmap aNewBmp(ImplSameDepth(*this, *pReadAcc, nNewWidth, nNewHeight));
    const bool bWritten = ImplFillNewImage(*this, pReadAcc, aNewBmp, [&](BitmapWriteAccess* pWAcc) {
        for (qint64 y = 0; y < nNewHeight; ++y)
            for (qint64 x = 0; x < nNewWidth; ++x)
                pWAcc->SetPixel(y, x, pReadAcc->GetPixel(y + aRect.top, x + aRect.left));
    });
    if (!bWritten)
        return false;
    ImplAssignWithSize(aNewBmp);
    return true;
}

bool Bitmap::Expand(quint32 nDX, quint32 nDY, const GVPColor* pInitColor)
{
    if (!nDX && !nDY)
        return false;
    GVBitmapData* pReadAcc = AcquireReadAccess();
    if (!pReadAcc)
        return false;
    const qint64 nWidth = pReadAcc->Width();
    const qint64 nHeight = pReadAcc->Height();
    const qint64 nNewWidth = nWidth + nDX;
    const qint64 nNewHeight = nHeight + nDY;
    Bitmap aNewBmp(ImplSameDepth(*this, *pReadAcc, nNewWidth, nNewHeight));
    const bool bWritten = ImplFillNewImage(*this, pReadAcc, aNewBmp, [&](BitmapWriteAccess* pWAcc) {
        const BitmapGVPColor aFill(pInitColor ? pWAcc->GetBestMatchingColor(*pInitColor) : BitmapGVPColor());
        for (qint64 y = 0; y < nHeight; ++y) {
            pWAcc->CopyScanline(long(y), *pReadAcc);
            if (pInitColor && nDX)
                for (qint64 x = nWidth; x < nNewWidth; ++x)
                    pWAcc->SetPixel(y, x, aFill);
        }
        if (pInitColor && nDY)
            for (qint64 y = nHeight; y < nNewHeight; ++y)
                for (qint64 x = 0; x < nNewWidth; ++x)
                    pWAcc->SetPixel(y, x, aFill);
    });
    if (!bWritten)
        return false;
    ImplAssignWithSize(aNewBmp);
    return true;
}

bool Bitmap::Replace(const Bitmap& rMask, const GVPColor& rReplaceColor)
{
    return ImplWithMask(*this, rMask, [&](GVBitmapData* pMaskAcc, BitmapWriteAccess* pAcc, qint64 nWidth, qint64 nHeight) {
        const BitmapGVPColor aMaskWhite(pMaskAcc->GetBestMatchingColor(GVPColor(0xFFFFFF)));
        const BitmapGVPColor aColor(rReplaceColor);
        BitmapGVPColor aReplace(aColor);

        if (pAcc->HasPalette()) {
            const quint16 nActColors = pAcc->GetPaletteEntryCount();
            const quint32 nMaxColors = 1u << std::min<quint16>(pAcc->GetBitCount(), 16);
            const quint16 nBest = pAcc->GetBestPaletteIndex(aColor);
            aReplace = BitmapGVPColor(quint8(nBest));
            const BitmapGVPColor& rEntry = pAcc->GetPaletteColor(nBest);
            if (rEntry.GetRed() != aColor.GetRed() || rEntry.GetGreen() != aColor.GetGreen()
                || rEntry.GetBlue() != aColor.GetBlue()) {
                if (nActColors < nMaxColors) {
                    pAcc->SetPaletteEntryCount(quint16(nActColors + 1));
                    pAcc->SetPaletteColor(nActColors, aColor);
                    aReplace = BitmapGVPColor(quint8(nActColors));
                } else {
                    std::vector<bool> aFlags(nMaxColors, false);
                    for (qint64 y = 0; y < nHeight; ++y)
                        for (qint64 x = 0; x < nWidth; ++x)
                            aFlags[pAcc->GetPixel(y, x).GetIndex()] = true;
                    for (quint32 i = 0; i < nMaxColors && i < nActColors; ++i)
                        if (!aFlags[i]) {
                            pAcc->SetPaletteColor(quint16(i), aColor);
                            aReplace = BitmapGVPColor(quint8(i));
                        }
                }
            }
        }

        for (qint64 y = 0; y < nHeight; ++y)
            for (qint64 x = 0; x < nWidth; ++x)
                if (pMaskAcc->GetPixel(y, x) == aMaskWhite)
                    pAcc->SetPixel(y, x, aReplace);
    });
}

bool Bitmap::CombineSimple(const Bitmap& rMask, BmpCombine eCombine)
{
    if (quint32(eCombine) > BMP_COMBINE_NXOR)
        return true;
    return ImplWithMask(*this, rMask, [&](GVBitmapData* pMaskAcc, BitmapWriteAccess* pAcc, qint64 nWidth, qint64 nHeight) {
        const BitmapGVPColor aBlack(pAcc->GetBestMatchingColor(GVPColor(0x000000)));
        const BitmapGVPColor aWhite(pAcc->GetBestMatchingColor(GVPColor(0xFFFFFF)));
        const BitmapGVPColor aMaskBlack(pMaskAcc->GetBestMatchingColor(GVPColor(0x000000)));

        for (qint64 y = 0; y < nHeight; ++y)
            for (qint64 x = 0; x < nWidth; ++x) {
                const bool bImageSet = !(pAcc->GetPixel(y, x) == aBlack);
                bool bMaskSet = false;
                if (eCombine != BMP_COMBINE_INVERT)
                    bMaskSet = !(pMaskAcc->GetPixel(y, x) == aMaskBlack);
                bool bWhite = false;
                switch (eCombine) {
                case BMP_COMBINE_COPY: bWhite = bMaskSet; break;
                case BMP_COMBINE_INVERT: bWhite = !bImageSet; break;
                case BMP_COMBINE_AND: bWhite = bMaskSet && bImageSet; break;
                case BMP_COMBINE_NAND: bWhite = !(bMaskSet && bImageSet); break;
                case BMP_COMBINE_OR: bWhite = bMaskSet || bImageSet; break;
                case BMP_COMBINE_NOR: bWhite = !(bMaskSet || bImageSet); break;
                case BMP_COMBINE_XOR: bWhite = bMaskSet != bImageSet; break;
                case BMP_COMBINE_NXOR: bWhite = bMaskSet == bImageSet; break;
                }
                pAcc->SetPixel(y, x, bWhite ? aWhite : aBlack);
            }
    });
}

bool Bitmap::Adjust(short nLuminancePercent, short nContrastPercent, short nChannelRPercent,
                    short nChannelGPercent, short nChannelBPercent, double fGamma, int bInvert)
{
    if (!nLuminancePercent && !nContrastPercent && !nChannelRPercent && !nChannelGPercent
        && !nChannelBPercent && fGamma == 1.0 && !bInvert)
        return true;
    BitmapWriteAccess* pAcc = AcquireWriteAccess();
    if (!pAcc)
        return false;

    double fM;
    if (nContrastPercent >= 0)
        fM = 128.0 / (128.0 - 1.27 * std::min<short>(nContrastPercent, 100));
    else if (nContrastPercent >= -100)
        fM = (128.0 + 1.27 * nContrastPercent) / 128.0;
    else
        fM = 1.0 / 128.0;
    const double fOff = ImplClamp<short>(nLuminancePercent, -100, 100) * 2.55 + 128.0 - fM * 128.0;
    const double fROff = nChannelRPercent * 2.55 + fOff;
    const double fGOff = nChannelGPercent * 2.55 + fOff;
    const double fBOff = nChannelBPercent * 2.55 + fOff;
    const double fGammaExp = (fGamma <= 0.0 || fGamma > 10.0) ? 1.0 : 1.0 / fGamma;
    const bool bGamma = fGammaExp != 1.0;

    quint8 aMapR[256], aMapG[256], aMapB[256];
    auto entry = [&](double f) {
        qint64 n = ImplClamp<qint64>(ImplRound(f), 0, 255);
        if (bGamma)
            n = ImplClamp<qint64>(ImplRound(std::pow(n / 255.0, fGammaExp) * 255.0), 0, 255);
        if (bInvert)
            n = 255 - n;
        return quint8(n);
    };
    for (int n = 0; n < 256; ++n) {
        aMapR[n] = entry(n * fM + fROff);
        aMapG[n] = entry(n * fM + fGOff);
        aMapB[n] = entry(n * fM + fBOff);
    }

    auto map = [&](const BitmapGVPColor& c) {
        return BitmapGVPColor(aMapR[c.GetRed()], aMapG[c.GetGreen()], aMapB[c.GetBlue()]);
    };
    if (pAcc->HasPalette()) {
        for (quint16 i = 0; i < pAcc->GetPaletteEntryCount(); ++i)
            pAcc->SetPaletteColor(i, map(pAcc->GetPaletteColor(i)));
    } else if (pAcc->GetScanlineFormat() == BMP_FORMAT_24BIT_TC_BGR
               || pAcc->GetScanlineFormat() == BMP_FORMAT_24BIT_TC_RGB) {
        const bool bBGR = pAcc->GetScanlineFormat() == BMP_FORMAT_24BIT_TC_BGR;
        const quint8* pFirst = bBGR ? aMapB : aMapR;
        const quint8* pThird = bBGR ? aMapR : aMapB;
        for (qint64 y = 0; y < pAcc->Height(); ++y) {
            quint8* p = pAcc->GetScanline(y);
            for (qint64 x = 0; x < pAcc->Width(); ++x, p += 3) {
                p[0] = pFirst[p[0]];
                p[1] = aMapG[p[1]];
                p[2] = pThird[p[2]];
            }
        }
    } else {
        for (qint64 y = 0; y < pAcc->Height(); ++y)
            for (qint64 x = 0; x < pAcc->Width(); ++x)
                pAcc->SetPixel(y, x, map(pAcc->GetPixel(y, x)));
    }
    ReleaseAccess(pAcc);
    return true;
}

bool Bitmap::ImplSolarize(const BmpFilterParam* pFilterParam, const YPLLink*)
{
    BitmapWriteAccess* pWAcc = AcquireWriteAccess();
    if (!pWAcc)
        return false;
    const quint8 cThreshold = (pFilterParam && pFilterParam->meFilter == BMP_FILTER_SOLARIZE)
                                  ? pFilterParam->mcSolarGreyThreshold
                                  : 128;
    if (pWAcc->HasPalette()) {
        for (quint16 i = 0; i < pWAcc->GetPaletteEntryCount(); ++i) {
            const BitmapGVPColor c(pWAcc->GetPaletteColor(i));
            if (ImplLuminance(c) >= cThreshold)
                pWAcc->SetPaletteColor(i, ImplInvert(c));
        }
    } else {
        for (qint64 y = 0; y < pWAcc->Height(); ++y)
            for (qint64 x = 0; x < pWAcc->Width(); ++x) {
                const BitmapGVPColor c(pWAcc->GetPixel(y, x));
                if (ImplLuminance(c) >= cThreshold)
                    pWAcc->SetPixel(y, x, ImplInvert(c));
            }
    }
    ReleaseAccess(pWAcc);
    return true;
}

Bitmap Bitmap::CreateMask(const GVPColor& rTransColor, quint32 nTol) const
{
    Bitmap aSource(*this);
    Bitmap aNewBmp(GetSizePixel(), 1);
    BitmapWriteAccess* pWAcc = aNewBmp.AcquireWriteAccess();
    GVBitmapData* pReadAcc = aSource.AcquireReadAccess();
    if (!pWAcc || !pReadAcc) {
        aNewBmp.ReleaseAccess(pWAcc);
        aSource.ReleaseAccess(pReadAcc);
        return Bitmap();
    }

    const BitmapGVPColor aBlack(pWAcc->GetBestMatchingColor(GVPColor(0x000000)));
    const BitmapGVPColor aWhite(pWAcc->GetBestMatchingColor(GVPColor(0xFFFFFF)));
    const qint64 nWidth = pReadAcc->Width();
    const qint64 nHeight = pReadAcc->Height();
    if (!nTol) {
        const BitmapGVPColor aTest(pReadAcc->GetBestMatchingColor(rTransColor));
        const quint32 nFormat = pReadAcc->GetScanlineFormat();
        const bool bPalRows = nFormat == BMP_FORMAT_8BIT_PAL || nFormat == BMP_FORMAT_4BIT_MSN_PAL
                              || nFormat == BMP_FORMAT_4BIT_LSN_PAL;
        if (bPalRows) {
            // Indices straight from the rows; bits straight into an MSB-first mask.
            const quint8 cIndex = aTest.GetIndex();
            const bool bBits = pWAcc->GetScanlineFormat() == BMP_FORMAT_1BIT_MSB_PAL && aWhite.GetIndex() == 1;
            for (qint64 y = 0; y < nHeight; ++y) {
                const quint8* pSrc = pReadAcc->GetScanline(y);
                quint8* pDst = pWAcc->GetScanline(y);
                for (qint64 x = 0; x < nWidth; ++x) {
                    quint8 c = pSrc[nFormat == BMP_FORMAT_8BIT_PAL ? x : x >> 1];
                    if (nFormat == BMP_FORMAT_4BIT_MSN_PAL)
                        c = (x & 1) ? (c & 0x0F) : (c >> 4);
                    else if (nFormat == BMP_FORMAT_4BIT_LSN_PAL)
                        c = (x & 1) ? (c >> 4) : (c & 0x0F);
                    const bool bWhite = c == cIndex;
                    if (bBits) {
                        const quint8 cBit = quint8(0x80 >> (x & 7));
                        pDst[x >> 3] = bWhite ? quint8(pDst[x >> 3] | cBit) : quint8(pDst[x >> 3] & ~cBit);
                    } else {
                        pWAcc->SetPixel(y, x, bWhite ? aWhite : aBlack);
                    }
                }
            }
        } else {
            for (qint64 y = 0; y < nHeight; ++y)
                for (qint64 x = 0; x < nWidth; ++x)
                    pWAcc->SetPixel(y, x, pReadAcc->GetPixel(y, x) == aTest ? aWhite : aBlack);
        }
    } else {
        const BitmapGVPColor aCol(rTransColor);
        const qint64 nTolerance = qint64(nTol);
        auto lo = [&](quint8 c) { return ImplClamp<qint64>(c - nTolerance, 0, 255); };
        auto hi = [&](quint8 c) { return ImplClamp<qint64>(c + nTolerance, 0, 255); };
        const qint64 nMinR = lo(aCol.GetRed()), nMaxR = hi(aCol.GetRed());
        const qint64 nMinG = lo(aCol.GetGreen()), nMaxG = hi(aCol.GetGreen());
        const qint64 nMinB = lo(aCol.GetBlue()), nMaxB = hi(aCol.GetBlue());
        for (qint64 y = 0; y < nHeight; ++y)
            for (qint64 x = 0; x < nWidth; ++x) {
                const BitmapGVPColor c(ImplGetColor(*pReadAcc, y, x));
                const bool bIn = c.GetRed() >= nMinR && c.GetRed() <= nMaxR && c.GetGreen() >= nMinG
                                 && c.GetGreen() <= nMaxG && c.GetBlue() >= nMinB && c.GetBlue() <= nMaxB;
                pWAcc->SetPixel(y, x, bIn ? aWhite : aBlack);
            }
    }
    aNewBmp.ReleaseAccess(pWAcc);
    aSource.ReleaseAccess(pReadAcc);
    aNewBmp.SetPrefSize(GetPrefSize());
    aNewBmp.SetPrefMapMode(GetPrefMapMode());
    return aNewBmp;
}
