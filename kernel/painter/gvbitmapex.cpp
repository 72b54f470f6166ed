/*
 * Implements a bitmap that carries its transparency in a second image, where black is opaque and
 * white is transparent. Geometry methods change maBitmap first, repeat the step on maMask only if
 * that succeeded, and then read maSizePixel back from the bitmap. Colour methods pass straight to
 * maBitmap. CopyPixel is the most involved path, because source and target may be opaque, masked
 * or alpha, and the target's mask has to be brought to a fitting kind before pixels are copied
 * into it.
 */
#include "kernel/painter/gvbitmapex.h"

#include "kernel/painter/alphamask.h"
#include "kernel/painter/gvpcrc32.h"

namespace {

// Feeds the value in low byte first, so the checksum does not depend on the byte order of the
// machine: 0x01020304 goes in as 04, 03, 02, 01. The running nCrc is passed in, so calls can be
// chained.
quint32 ImplCrcOfValue(quint32 nCrc, quint32 nValue)
{
    const quint8 aBytes[4] = {quint8(nValue), quint8(nValue >> 8), quint8(nValue >> 16), quint8(nValue >> 24)};
    return gvp_crc32(nCrc, aBytes, 4);
}

// Black means opaque in a mask, so this is the starting mask for an object that had no
// transparency.
Bitmap ImplBlackMask(const GVPSize& rSize)
{
    Bitmap aMask(rSize, 1);
    aMask.Erase(GVPColor(0x000000));
    return aMask;
}

AlphaMask ImplOpaqueAlpha(const GVPSize& rSize)
{
    // Alpha values count transparency here, not coverage: 0 is fully opaque and 255 fully
    // transparent.
    const quint8 cOpaque = 0;
    return AlphaMask(rSize, &cOpaque);
}

} // namespace

GVBitmapEx::GVBitmapEx()
    : maTransparentColor(0), meTransparent(GV_TRANSPARENT_NONE), mbAlpha(0)
{
}

GVBitmapEx::GVBitmapEx(const GVBitmapEx&) = default;

GVBitmapEx::GVBitmapEx(const Bitmap& rBmp)
    : maBitmap(rBmp), maSizePixel(rBmp.GetSizePixel()), maTransparentColor(0),
      meTransparent(GV_TRANSPARENT_NONE), mbAlpha(0)
{
}

// An empty rMask gives an opaque object rather than one marked as masked with nothing to apply.
GVBitmapEx::GVBitmapEx(const Bitmap& rBmp, const Bitmap& rMask)
    : maBitmap(rBmp), maMask(rMask), maSizePixel(rBmp.GetSizePixel()), maTransparentColor(0),
      meTransparent(rMask.IsEmpty() ? GV_TRANSPARENT_NONE : GV_TRANSPARENT_BITMAP), mbAlpha(0)
{
    // Only pure white stays transparent.
    if (!maMask.IsEmpty() && maMask.GetBitCount() != 1)
        maMask.ImplMakeMono(255);
}

// The 8-bit image is kept as it is, and mbAlpha is what later tells it from a 1-bit mask. An empty
// alpha mask leaves the object opaque.
GVBitmapEx::GVBitmapEx(const Bitmap& rBmp, const AlphaMask& rAlphaMask)
    : maBitmap(rBmp), maMask(rAlphaMask.ImplGetBitmap()), maSizePixel(rBmp.GetSizePixel()),
      maTransparentColor(0),
      meTransparent(rAlphaMask.IsEmpty() ? GV_TRANSPARENT_NONE : GV_TRANSPARENT_BITMAP),
      mbAlpha(rAlphaMask.IsEmpty() ? 0 : 1)
{
}

GVBitmapEx::GVBitmapEx(const Bitmap& rBmp, const GVPColor& rTransparentColor)
    : maBitmap(rBmp), maSizePixel(rBmp.GetSizePixel()), maTransparentColor(rTransparentColor),
      meTransparent(GV_TRANSPARENT_BITMAP), mbAlpha(0)
{
    // The mask is worked out once, with tolerance 0, so only exact matches become transparent. The
    // type is therefore GV_TRANSPARENT_BITMAP, and later geometry steps move this mask along with
    // the pixels.
    maMask = maBitmap.CreateMask(maTransparentColor, 0);
}

GVBitmapEx::~GVBitmapEx() = default;

GVBitmapEx& GVBitmapEx::operator=(const GVBitmapEx& rBitmapEx)
{
    if (&rBitmapEx != this) {
        maBitmap = rBitmapEx.maBitmap;
        maMask = rBitmapEx.maMask;
        maSizePixel = rBitmapEx.maSizePixel;
        maTransparentColor = rBitmapEx.maTransparentColor;
        meTransparent = rBitmapEx.meTransparent;
        mbAlpha = rBitmapEx.mbAlpha;
    }
    return *this;
}

// Compares what ImplGetImpBitmap returns for each bitmap instead of walking the pixels; use
// IsEqual to compare through Bitmap::IsEqual. The mask and alpha flag count only for the mask
// type, the colour only for the colour type.
bool GVBitmapEx::operator==(const GVBitmapEx& rBitmapEx) const
{
    if (meTransparent != rBitmapEx.meTransparent
        || maBitmap.ImplGetImpBitmap() != rBitmapEx.maBitmap.ImplGetImpBitmap()
        || maSizePixel != rBitmapEx.maSizePixel)
        return false;
    if (meTransparent == GV_TRANSPARENT_NONE)
        return true;
    if (meTransparent == GV_TRANSPARENT_COLOR)
        return quint32(maTransparentColor) == quint32(rBitmapEx.maTransparentColor);
    return maMask.ImplGetImpBitmap() == rBitmapEx.maMask.ImplGetImpBitmap() && mbAlpha == rBitmapEx.mbAlpha;
}

bool GVBitmapEx::IsEqual(const GVBitmapEx& rBmpEx) const
{
    return meTransparent == rBmpEx.meTransparent && mbAlpha == rBmpEx.mbAlpha
           && maBitmap.IsEqual(rBmpEx.maBitmap) && maMask.IsEqual(rBmpEx.maMask);
}

bool GVBitmapEx::isEmpty() const
{
    // A mask alone is enough to make the object non-empty, so methods that need pixels test
    // maBitmap.IsEmpty() instead.
    return maBitmap.IsEmpty() && maMask.IsEmpty();
}

void GVBitmapEx::SetEmpty()
{
    maBitmap.SetEmpty();
    maMask.SetEmpty();
    // The cached size and the type must be reset with the images, or the object would still report
    // its old dimensions and transparency. maTransparentColor keeps its value.
    maSizePixel = GVPSize();
    meTransparent = GV_TRANSPARENT_NONE;
    mbAlpha = 0;
}

void GVBitmapEx::Clear()
{
    SetEmpty();
}

// Works on a copy, so the object itself is not altered. With a null pTransReplaceColor, or for an
// opaque object, the pixels come back unchanged; otherwise the transparent parts take the given
// colour, chosen by the kind of transparency.
Bitmap GVBitmapEx::GetBitmap(const GVPColor* pTransReplaceColor) const
{
    Bitmap aRetBmp(maBitmap);
    if (pTransReplaceColor && meTransparent != GV_TRANSPARENT_NONE) {
        if (meTransparent == GV_TRANSPARENT_COLOR)
            aRetBmp.Replace(maBitmap.CreateMask(maTransparentColor, 0), *pTransReplaceColor);
        else if (IsAlpha())
            aRetBmp.Replace(GetAlpha(), *pTransReplaceColor);
        else
            aRetBmp.Replace(maMask, *pTransReplaceColor);
    }
    return aRetBmp;
}

Bitmap GVBitmapEx::GetMask() const
{
    Bitmap aRet(maMask);
    // An alpha mask is cut down to 1 bit with the threshold the mask constructor uses: 255 stays
    // transparent, while a half transparent 128 becomes opaque.
    if (IsAlpha())
        aRet.ImplMakeMono(255);
    return aRet;
}

AlphaMask GVBitmapEx::GetAlpha() const
{
    AlphaMask aAlpha;
    // A stored alpha image is handed over directly; a 1-bit mask goes through the assignment from
    // Bitmap instead.
    if (IsAlpha())
        aAlpha.ImplSetBitmap(maMask);
    else
        aAlpha = maMask;
    return aAlpha;
}

quint64 GVBitmapEx::GetSizeBytes() const
{
    auto bytes = [](const Bitmap& rBmp) {
        const GVPSize aSize(rBmp.GetSizePixel());
        // Widened before multiplying so large sizes do not overflow 32 bits. Row padding is not
        // counted: 10 by 10 pixels at 24 bits give 2400 >> 3 = 300 bytes, and a 1-bit mask adds
        // 100 >> 3 = 12.
        return (quint64(aSize.cx) * quint64(aSize.cy) * rBmp.GetBitCount()) >> 3;
    };
    quint64 nSizeBytes = bytes(maBitmap);
    if (meTransparent == GV_TRANSPARENT_BITMAP)
        nSizeBytes += bytes(maMask);
    return nSizeBytes;
}

quint32 GVBitmapEx::GetChecksum() const
{
    quint32 nCrc = quint32(maBitmap.GetChecksum());
    // Type and alpha flag are mixed in so that the same pixels with a different kind of
    // transparency give a different input to the checksum.
    nCrc = ImplCrcOfValue(nCrc, quint32(meTransparent));
    nCrc = ImplCrcOfValue(nCrc, mbAlpha ? 1u : 0u);
    if (ImplHasMaskImage())
        nCrc = ImplCrcOfValue(nCrc, quint32(maMask.GetChecksum()));
    return nCrc;
}

// Modes other than the three handled here return an empty object, not a copy.
GVBitmapEx GVBitmapEx::GetGVPColorTransformedGVBitmapEx(BmpGVPColorMode eColorMode) const
{
    GVBitmapEx aRet;
    if (eColorMode == BMP_COLORMODE_HIGHCONTRAST) {
        aRet = *this;
        aRet.maBitmap = maBitmap.GetGVPColorTransformedBitmap(eColorMode);
    } else if (eColorMode == BMP_COLORMODE_MONOCHROME_BLACK || eColorMode == BMP_COLORMODE_MONOCHROME_WHITE) {
        aRet = *this;
        aRet.maBitmap = aRet.maBitmap.GetGVPColorTransformedBitmap(eColorMode);
        if (!aRet.maMask.IsEmpty()) {
            // The order matters: the mask takes over the shape of the monochrome picture before
            // that picture is erased. Pixels that came out white become transparent, black ones
            // keep their old mask value, and the bitmap is then one solid colour showing through
            // what is left.
            aRet.maMask.CombineSimple(aRet.maBitmap, BMP_COMBINE_OR);
            aRet.maBitmap.Erase(eColorMode == BMP_COLORMODE_MONOCHROME_BLACK ? GVPColor(0x000000)
                                                                             : GVPColor(0xFFFFFF));
        }
    }
    return aRet;
}

// This and the colour operations down to Filter return false on an empty bitmap without calling
// into it, and leave the mask alone because no pixel moves.
bool GVBitmapEx::Invert()
{
    return !maBitmap.IsEmpty() && maBitmap.Invert();
}

bool GVBitmapEx::Convert(BmpConversion eConversion)
{
    return !maBitmap.IsEmpty() && maBitmap.Convert(eConversion);
}

bool GVBitmapEx::ReduceGVPColors(quint16 nNewColorCount, BmpReduce eReduce)
{
    return !maBitmap.IsEmpty() && maBitmap.ReduceGVPColors(nNewColorCount, eReduce);
}

bool GVBitmapEx::Dither(quint32 nDitherFlags, const BitmapPalette* pDitherPal)
{
    return !maBitmap.IsEmpty() && maBitmap.Dither(nDitherFlags, pDitherPal);
}

bool GVBitmapEx::Replace(const GVPColor& rSearchColor, const GVPColor& rReplaceColor, quint32 nTol)
{
    return !maBitmap.IsEmpty() && maBitmap.Replace(rSearchColor, rReplaceColor, nTol);
}

bool GVBitmapEx::Replace(const GVPColor* pSearchColors, const GVPColor* pReplaceColors,
                         quint32 nColorCount, const quint32* pTols)
{
    return !maBitmap.IsEmpty() && maBitmap.Replace(pSearchColors, pReplaceColors, nColorCount, pTols);
}

bool GVBitmapEx::Adjust(short nLuminancePercent, short nContrastPercent, short nChannelRPercent,
                        short nChannelGPercent, short nChannelBPercent, double fGamma, int bInvert)
{
    return !maBitmap.IsEmpty()
           && maBitmap.Adjust(nLuminancePercent, nContrastPercent, nChannelRPercent, nChannelGPercent,
                              nChannelBPercent, fGamma, bInvert);
}

bool GVBitmapEx::Filter(BmpFilter eFilter, const BmpFilterParam* pFilterParam, const YPLLink* pProgress)
{
    return !maBitmap.IsEmpty() && maBitmap.Filter(eFilter, pFilterParam, pProgress);
}

bool GVBitmapEx::Mirror(quint32 nMirrorFlags)
{
    if (maBitmap.IsEmpty())
        return false;
    // The mask follows only after success; mirroring it alone would put the transparent areas over
    // the wrong pixels.
    const bool bRet = maBitmap.Mirror(nMirrorFlags);
    if (bRet && ImplHasMaskImage())
        maMask.Mirror(nMirrorFlags);
    return bRet;
}

bool GVBitmapEx::Scale(const double& rScaleX, const double& rScaleY, quint32 nScaleFlag)
{
    if (maBitmap.IsEmpty())
        return false;
    const bool bRet = maBitmap.Scale(rScaleX, rScaleY, nScaleFlag);
    if (bRet && ImplHasMaskImage())
        maMask.Scale(rScaleX, rScaleY, BMP_SCALE_FAST);
    // Read back rather than computed from the factors, so the cached size has whatever rounding
    // Bitmap applied, and stays right when scaling failed.
    maSizePixel = maBitmap.GetSizePixel();
    return bRet;
}

bool GVBitmapEx::Scale(const GVPSize& rNewSize, quint32 nScaleFlag)
{
    if (maBitmap.IsEmpty())
        return false;
    // Guards the divisions below; an object with a zero side is left unchanged and counts as
    // success.
    if (!maSizePixel.cx || !maSizePixel.cy)
        return true;
    // The cast keeps the fraction: going from 100 to 50 pixels gives 0.5, where integer division
    // would give 0.
    return Scale(double(rNewSize.cx) / maSizePixel.cx, double(rNewSize.cy) / maSizePixel.cy, nScaleFlag);
}

bool GVBitmapEx::SetSizePixel(const GVPSize& rNewSize)
{
    return Scale(rNewSize, BMP_SCALE_FAST);
}

bool GVBitmapEx::Rotate(long nAngle10, const GVPColor& rFillColor)
{
    if (maBitmap.IsEmpty())
        return false;
    bool bRet;
    // The value 0xFFFFFFFF is no colour but a request for transparent corners. With a real colour
    // the bitmap's corners are painted, and an existing mask still gets white ones.
    if (quint32(rFillColor) != 0xFFFFFFFFu) {
        bRet = maBitmap.Rotate(nAngle10, rFillColor);
        if (bRet && ImplHasMaskImage())
            maMask.Rotate(nAngle10, GVPColor(0xFFFFFF));
    } else if (meTransparent == GV_TRANSPARENT_COLOR) {
        bRet = maBitmap.Rotate(nAngle10, maTransparentColor);
    } else {
        // An opaque object gets its mask only when the rotation succeeds.
        bRet = maBitmap.Rotate(nAngle10, GVPColor(0x000000));
        if (bRet && meTransparent == GV_TRANSPARENT_NONE) {
            // Built from maSizePixel while that still holds the size before rotation, so the mask
            // matches the unrotated picture. Setting the type next makes the test below true, and
            // the rotation then adds the white, transparent corners.
            maMask = ImplBlackMask(maSizePixel);
            meTransparent = GV_TRANSPARENT_BITMAP;
        }
        if (bRet && ImplHasMaskImage())
            maMask.Rotate(nAngle10, GVPColor(0xFFFFFF));
    }
    maSizePixel = maBitmap.GetSizePixel();
    return bRet;
}

bool GVBitmapEx::Crop(const GVPRect& rRectPixel)
{
    if (maBitmap.IsEmpty())
        return false;
    const bool bRet = maBitmap.Crop(rRectPixel);
    if (bRet && ImplHasMaskImage())
        maMask.Crop(rRectPixel);
    maSizePixel = maBitmap.GetSizePixel();
    return bRet;
}

bool GVBitmapEx::Expand(quint32 nDX, quint32 nDY, const GVPColor* pInitColor, int bExpandTransparent)
{
    if (maBitmap.IsEmpty())
        return false;
    const bool bRet = maBitmap.Expand(nDX, nDY, pInitColor);
    if (bRet && ImplHasMaskImage()) {
        // The added border is opaque unless the caller asks for transparency; white marks
        // transparent in the mask.
        const GVPColor aColor(bExpandTransparent ? 0xFFFFFF : 0x000000);
        maMask.Expand(nDX, nDY, &aColor);
    }
    maSizePixel = maBitmap.GetSizePixel();
    return bRet;
}

bool GVBitmapEx::Erase(const GVPColor& rFillColor)
{
    if (maBitmap.IsEmpty())
        return false;
    const bool bRet = maBitmap.Erase(rFillColor);
    if (bRet && ImplHasMaskImage()) {
        // The top byte of the colour is read as transparency and spread over the three channels as
        // a grey: 0x80FF0000 gives 0x80, so the mask is filled with 0x808080. A top byte of 0
        // makes the area opaque.
        const quint32 nTrans = quint32(rFillColor) >> 24;
        maMask.Erase(nTrans ? GVPColor(nTrans * 0x010101u) : GVPColor(0x000000));
    }
    return bRet;
}

bool GVBitmapEx::CopyPixel(const GVPRect& rRectDst, const GVPRect& rRectSrc, const GVBitmapEx* pBmpExSrc)
{
    if (maBitmap.IsEmpty())
        return false;

    // Without a usable source the copy stays within this object, and its mask repeats the same
    // move.
    if (!pBmpExSrc || pBmpExSrc->isEmpty()) {
        const bool bRet = maBitmap.CopyPixel(rRectDst, rRectSrc);
        if (bRet && ImplHasMaskImage())
            maMask.CopyPixel(rRectDst, rRectSrc);
        return bRet;
    }

    const bool bRet = maBitmap.CopyPixel(rRectDst, rRectSrc, &pBmpExSrc->maBitmap);
    if (!bRet)
        return false;

    // Copies an alpha source into this object's alpha mask.
    auto copyAlpha = [&](const AlphaMask& rSrcAlpha) {
        // The mask is wrapped as alpha, changed and stored back, so maMask must already hold an
        // alpha image when this runs.
        AlphaMask aAlpha;
        aAlpha.ImplSetBitmap(maMask);
        aAlpha.CopyPixel(rRectDst, rRectSrc, &rSrcAlpha);
        maMask = aAlpha.ImplGetBitmap();
    };
    // The 1-bit mask of a transparent source; a transparent colour gives its mask.
    const Bitmap aSrcMask(pBmpExSrc->meTransparent == GV_TRANSPARENT_COLOR
                              ? pBmpExSrc->maBitmap.CreateMask(pBmpExSrc->maTransparentColor, 0)
                              : pBmpExSrc->maMask);

    if (pBmpExSrc->IsAlpha()) {
        if (!IsAlpha()) {
            // The target has to become alpha first, since a 1-bit mask cannot hold the source's
            // intermediate values. An existing mask is converted so its transparent parts survive;
            // an opaque target starts with all zeros.
            maMask = IsTransparent() ? AlphaMask(ImplOwnMask()).ImplGetBitmap()
                                     : ImplOpaqueAlpha(maSizePixel).ImplGetBitmap();
            meTransparent = GV_TRANSPARENT_BITMAP;
            mbAlpha = 1;
        }
        copyAlpha(pBmpExSrc->GetAlpha());
    } else if (pBmpExSrc->IsTransparent()) {
        if (IsAlpha()) {
            // The target keeps its finer alpha, so the source's 1-bit mask is converted up
            // instead.
            copyAlpha(AlphaMask(aSrcMask));
        } else {
            // Starting from black keeps the pixels outside rRectDst opaque once the object turns
            // into a masked one.
            if (!IsTransparent())
                maMask = ImplBlackMask(maSizePixel);
            else
                maMask = ImplOwnMask();
            meTransparent = GV_TRANSPARENT_BITMAP;
            maMask.CopyPixel(rRectDst, rRectSrc, &aSrcMask);
        }
    } else if (IsAlpha()) {
        // An opaque source must also clear old transparency in the target rectangle, or the new
        // pixels would stay hidden. The mask has the source's size so that rRectSrc fits it.
        copyAlpha(ImplOpaqueAlpha(pBmpExSrc->maSizePixel));
    } else if (IsTransparent()) {
        maMask = ImplOwnMask();
        meTransparent = GV_TRANSPARENT_BITMAP;
        const Bitmap aOpaque(ImplBlackMask(pBmpExSrc->maSizePixel));
        maMask.CopyPixel(rRectDst, rRectSrc, &aOpaque);
    }
    return bRet;
}

// Gives one form of mask for both kinds of transparency. For an opaque object it returns maMask as
// it stands, so callers test IsTransparent first.
Bitmap GVBitmapEx::ImplOwnMask() const
{
    if (meTransparent == GV_TRANSPARENT_COLOR)
        return maBitmap.CreateMask(maTransparentColor, 0);
    return maMask;
}

void GVBitmapEx::Draw(CDC*, const GVPPoint&) const {}
void GVBitmapEx::Draw(CDC*, const GVPPoint&, const GVPSize&) const {}
void GVBitmapEx::Draw(CDC*, const GVPPoint&, const GVPSize&, const GVPPoint&, const GVPSize&) const {}
