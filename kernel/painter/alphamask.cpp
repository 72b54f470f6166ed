#include "kernel/painter/alphamask.h"

#include "kernel/painter/bitmaphelpers.h"

#include <vector>

namespace {

GVPColor ImplGrey(quint8 c)
{
    return GVPColor(quint32(c) * 0x010101u);
}

// fn(write) on the 8-bit grey pixels; false, and the mask as it was, for
// any other depth or a refused access.
template <typename Fn> bool ImplEditGreys(AlphaMask& rMask, Fn fn)
{
    // Checked first, so that a refusal does not convert the mask on release.
    if (rMask.GetBitCount() != 8)
        return false;
    BitmapWriteAccess* pAcc = rMask.AcquireWriteAccess();
    if (!pAcc)
        return false;
    const bool bGreys = pAcc->GetBitCount() == 8;
    if (bGreys)
        fn(pAcc);
    rMask.ReleaseAccess(pAcc);
    return bGreys;
}

} // namespace

AlphaMask::AlphaMask() = default;

AlphaMask::AlphaMask(const Bitmap& rBitmap) : Bitmap(rBitmap)
{
    if (!rBitmap.IsEmpty())
        ImplToGreys();
}

AlphaMask::AlphaMask(const AlphaMask& rAlphaMask) : Bitmap(rAlphaMask) {}

AlphaMask::AlphaMask(const GVPSize& rSizePixel, const quint8* pEraseTransparency)
    : Bitmap(rSizePixel, 8, &Bitmap::GetGreyPalette(256))
{
    if (pEraseTransparency)
        Bitmap::Erase(ImplGrey(*pEraseTransparency));
}

AlphaMask::~AlphaMask() = default;

AlphaMask& AlphaMask::operator=(const Bitmap& rBitmap)
{
    Bitmap::operator=(rBitmap);
    if (!rBitmap.IsEmpty())
        ImplToGreys();
    return *this;
}

AlphaMask& AlphaMask::operator=(const AlphaMask& rAlphaMask)
{
    Bitmap::operator=(rAlphaMask);
    return *this;
}

void AlphaMask::ImplSetBitmap(const Bitmap& rBitmap)
{
    Bitmap::operator=(rBitmap);
}

bool AlphaMask::ReleaseAccess(GVBitmapData* pAccess)
{
    if (!pAccess)
        return false;
    Bitmap::ReleaseAccess(pAccess);
    return ImplToGreys();
}

bool AlphaMask::Erase(quint8 cTransparency)
{
    return Bitmap::Erase(ImplGrey(cTransparency));
}

bool AlphaMask::Crop(const GVPRect& rRectPixel)
{
    return Bitmap::Crop(rRectPixel);
}

bool AlphaMask::Expand(quint32 nDX, quint32 nDY, const quint8* pInitTransparency)
{
    if (!pInitTransparency)
        return Bitmap::Expand(nDX, nDY, nullptr);
    const GVPColor aColor(ImplGrey(*pInitTransparency));
    return Bitmap::Expand(nDX, nDY, &aColor);
}

bool AlphaMask::Mirror(quint32 nMirrorFlags)
{
    return Bitmap::Mirror(nMirrorFlags);
}

bool AlphaMask::Rotate(long nAngle10, quint8 cFillTransparency)
{
    return Bitmap::Rotate(nAngle10, ImplGrey(cFillTransparency));
}

bool AlphaMask::Scale(const GVPSize& rNewSize, quint32 nScaleFlag)
{
    const bool bRet = Bitmap::Scale(rNewSize, nScaleFlag);
    if (bRet && nScaleFlag == BMP_SCALE_INTERPOLATE)
        ImplToGreys();
    return bRet;
}

bool AlphaMask::Scale(const double& rScaleX, const double& rScaleY, quint32 nScaleFlag)
{
    const bool bRet = Bitmap::Scale(rScaleX, rScaleY, nScaleFlag);
    if (bRet && nScaleFlag == BMP_SCALE_INTERPOLATE)
        ImplToGreys();
    return bRet;
}

bool AlphaMask::Replace(const quint8* pSearchTransparencies, const quint8* pReplaceTransparencies,
                        quint32 nColorCount, const quint32* pTols)
{
    std::vector<GVPColor> aSearch(nColorCount), aReplace(nColorCount);
    for (quint32 i = 0; i < nColorCount; ++i) {
        aSearch[i] = ImplGrey(pSearchTransparencies[i]);
        aReplace[i] = ImplGrey(pReplaceTransparencies[i]);
    }
    if (!Bitmap::Replace(aSearch.data(), aReplace.data(), nColorCount, pTols))
        return false;
    return ImplToGreys();
}

bool AlphaMask::Invert()
{
    return ImplEditGreys(*this, [](BitmapWriteAccess* pAcc) {
        quint8 aMap[256];
        for (int i = 0; i < 256; ++i)
            aMap[i] = quint8(255 - i);
        for (qint64 y = 0; y < pAcc->Height(); ++y)
            for (qint64 x = 0; x < pAcc->Width(); ++x)
                pAcc->SetPixel(y, x, BitmapGVPColor(aMap[pAcc->GetPixel(y, x).GetIndex()]));
    });
}

bool AlphaMask::Replace(const Bitmap& rMask, quint8 cReplaceTransparency)
{
    // In a grey palette the grey of a byte is exactly the entry of that index.
    if (!Bitmap::Replace(rMask, ImplGrey(cReplaceTransparency)))
        return false;
    ImplToGreys();
    return true;
}

bool AlphaMask::Replace(quint8 cSearchTransparency, quint8 cReplaceTransparency, quint32)
{
    return ImplEditGreys(*this, [&](BitmapWriteAccess* pAcc) {
        const qint64 nWidth = pAcc->Width();
        if (pAcc->GetScanlineFormat() == BMP_FORMAT_8BIT_PAL) {
            for (qint64 y = 0; y < pAcc->Height(); ++y) {
                quint8* p = pAcc->GetScanline(y);
                for (qint64 x = 0; x < nWidth; ++x)
                    if (p[x] == cSearchTransparency)
                        p[x] = cReplaceTransparency;
            }
        } else {
            const BitmapGVPColor aReplace(cReplaceTransparency);
            for (qint64 y = 0; y < pAcc->Height(); ++y)
                for (qint64 x = 0; x < nWidth; ++x)
                    if (pAcc->GetPixel(y, x).GetIndex() == cSearchTransparency)
                        pAcc->SetPixel(y, x, aReplace);
        }
    });
}

bool AlphaMask::CopyPixel(const GVPRect& rRectDst, const GVPRect& rRectSrc, const AlphaMask* pAlphaSrc)
{
    const GVPSize aSize(GetSizePixel());
    GVPRect aRectDst;
    if (!ImplClipRectToArea(rRectDst, aSize.cx, aSize.cy, aRectDst))
        return false;

    if (pAlphaSrc && pAlphaSrc->ImplGetImpBitmap() != ImplGetImpBitmap()) {
        AlphaMask aSrc(*pAlphaSrc);
        const GVPSize aSrcSize(aSrc.GetSizePixel());
        GVPRect aRectSrc;
        if (!ImplClipRectToArea(rRectSrc, aSrcSize.cx, aSrcSize.cy, aRectSrc))
            return false;
        GVBitmapData* pReadAcc = aSrc.AcquireReadAccess();
        if (!pReadAcc)
            return false;
        BitmapWriteAccess* pWriteAcc = AcquireWriteAccess();
        if (!pWriteAcc) {
            aSrc.Bitmap::ReleaseAccess(pReadAcc);
            return false;
        }
        const qint64 nW = std::min(aRectSrc.right - aRectSrc.left, aRectDst.right - aRectDst.left) + 1;
        const qint64 nH = std::min(aRectSrc.bottom - aRectSrc.top, aRectDst.bottom - aRectDst.top) + 1;
        for (qint64 y = 0; y < nH; ++y)
            for (qint64 x = 0; x < nW; ++x)
                pWriteAcc->SetPixel(aRectDst.top + y, aRectDst.left + x,
                                    pReadAcc->GetPixel(aRectSrc.top + y, aRectSrc.left + x));
        aSrc.Bitmap::ReleaseAccess(pReadAcc);
        ReleaseAccess(pWriteAcc);
        return nW > 0 && nH > 0;
    }

    return ImplCopyWithinImage(*this, aRectDst, rRectSrc);
}

// --- bitmap operations through an alpha mask -------------------------------

bool Bitmap::Replace(const AlphaMask& rAlpha, const GVPColor& rMergeColor)
{
    Bitmap aNewBmp(GetSizePixel(), 24);
    AlphaMask aAlpha(rAlpha);
    GVBitmapData* pAcc = AcquireReadAccess();
    GVBitmapData* pAlphaAcc = aAlpha.AcquireReadAccess();
    BitmapWriteAccess* pNewAcc = aNewBmp.AcquireWriteAccess();
    bool bRet = false;
    if (pAcc && pAlphaAcc && pNewAcc) {
        const BitmapGVPColor aMerge(rMergeColor);
        const qint64 nWidth = pNewAcc->Width();
        const qint64 nHeight = pNewAcc->Height();
        const qint64 nMaskWidth = std::min(nWidth, pAlphaAcc->Width());
        const qint64 nMaskHeight = std::min(nHeight, pAlphaAcc->Height());
        auto merge = [](qint64 c, qint64 k, qint64 t) { return quint8(((c - k) * t + ((k << 8) | c)) >> 8); };
        for (qint64 y = 0; y < nHeight; ++y)
            for (qint64 x = 0; x < nWidth; ++x) {
                BitmapGVPColor aCol(ImplGetColor(*pAcc, y, x));
                // Pixels the mask does not cover keep their colour.
                if (y < nMaskHeight && x < nMaskWidth) {
                    const qint64 t = 255 - qint64(pAlphaAcc->GetPixel(y, x).GetIndex());
                    aCol = BitmapGVPColor(merge(aCol.GetRed(), aMerge.GetRed(), t),
                                          merge(aCol.GetGreen(), aMerge.GetGreen(), t),
                                          merge(aCol.GetBlue(), aMerge.GetBlue(), t));
                }
                pNewAcc->SetPixel(y, x, aCol);
            }
        bRet = true;
    }
    ReleaseAccess(pAcc);
    aAlpha.Bitmap::ReleaseAccess(pAlphaAcc);
    aNewBmp.ReleaseAccess(pNewAcc);
    if (bRet)
        ImplTakeImage(*this, aNewBmp);
    return bRet;
}

bool Bitmap::Blend(const AlphaMask& rAlpha, const GVPColor& rBackgroundColor)
{
    // Works on a copy so that a refused access leaves the bitmap as it was.
    Bitmap aWork(*this);
    if (aWork.GetBitCount() <= 8 && !aWork.Convert(BMP_CONVERSION_24BIT))
        return false;
    AlphaMask aAlpha(rAlpha);
    GVBitmapData* pAlphaAcc = aAlpha.AcquireReadAccess();
    BitmapWriteAccess* pAcc = aWork.AcquireWriteAccess();
    bool bRet = false;
    if (pAlphaAcc && pAcc) {
        const BitmapGVPColor aBack(rBackgroundColor);
        const qint64 nWidth = std::min(pAlphaAcc->Width(), pAcc->Width());
        const qint64 nHeight = std::min(pAlphaAcc->Height(), pAcc->Height());
        auto blend = [](qint64 p, qint64 c, qint64 t) { return quint8(((p - c) * t + c * 256 + p) >> 8); };
        for (qint64 y = 0; y < nHeight; ++y)
            for (qint64 x = 0; x < nWidth; ++x) {
                const qint64 t = 255 - qint64(pAlphaAcc->GetPixel(y, x).GetIndex());
                const BitmapGVPColor c(pAcc->GetPixel(y, x));
                pAcc->SetPixel(y, x, BitmapGVPColor(blend(c.GetRed(), aBack.GetRed(), t),
                                                    blend(c.GetGreen(), aBack.GetGreen(), t),
                                                    blend(c.GetBlue(), aBack.GetBlue(), t)));
            }
        bRet = true;
    }
    aAlpha.Bitmap::ReleaseAccess(pAlphaAcc);
    aWork.ReleaseAccess(pAcc);
    if (bRet)
        *this = aWork;
    return bRet;
}
