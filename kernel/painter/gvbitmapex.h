/*
 * Declares a bitmap paired with optional transparency and keeps both in one value that can be
 * copied. The type in meTransparent and the flag mbAlpha together decide how maMask is read, and
 * the methods test them before using it. Size queries answer from maSizePixel, which the geometry
 * methods refresh after changing the bitmap.
 */
#ifndef GVBITMAPEX_H
#define GVBITMAPEX_H

#include "kernel/painter/bitmap.h"

class AlphaMask;
class CDC;
class YPLLink;

// The numeric values enter GetChecksum, so renumbering them changes the checksums of the same
// pictures.
enum GVTransparentType : qint32
{
    GV_TRANSPARENT_NONE = 0,
    GV_TRANSPARENT_COLOR = 1,
    GV_TRANSPARENT_BITMAP = 2
};

// A bitmap with an optional transparency: a transparent colour, a 1-bit mask
// (white transparent) or an 8-bit alpha mask. Geometry operations keep the
// mask in step; colour operations act on the bitmap alone.
class GVBitmapEx
{
public:
    GVBitmapEx();
    GVBitmapEx(const GVBitmapEx& rBitmapEx);
    explicit GVBitmapEx(const Bitmap& rBmp);
    // A mask deeper than 1 bit is reduced to one; pass an AlphaMask to keep gradual transparency.
    GVBitmapEx(const Bitmap& rBmp, const Bitmap& rMask);
    GVBitmapEx(const Bitmap& rBmp, const AlphaMask& rAlphaMask);
    // Turns the colour into a mask at once, so GetTransparentType reports the bitmap kind
    // afterwards.
    GVBitmapEx(const Bitmap& rBmp, const GVPColor& rTransparentColor);
    ~GVBitmapEx();

    GVBitmapEx& operator=(const GVBitmapEx& rBitmapEx);
    bool operator==(const GVBitmapEx& rBitmapEx) const;
    bool operator!=(const GVBitmapEx& rBitmapEx) const { return !(*this == rBitmapEx); }
    bool IsEqual(const GVBitmapEx& rBmpEx) const;

    bool isEmpty() const;
    void SetEmpty();
    void Clear();

    bool IsTransparent() const { return meTransparent != GV_TRANSPARENT_NONE; }
    GVTransparentType GetTransparentType() const { return meTransparent; }
    // The flag alone is not enough: it counts only while the object is transparent at all.
    bool IsAlpha() const { return IsTransparent() && mbAlpha; }
    const GVPColor& GetTransparentColor() const { return maTransparentColor; }
    // The cached size, so no bitmap is opened for it.
    const GVPSize& GetSizePixel() const { return maSizePixel; }

    Bitmap GetBitmap(const GVPColor* pTransReplaceColor = nullptr) const;
    Bitmap GetMask() const;
    AlphaMask GetAlpha() const;
    quint64 GetSizeBytes() const;
    quint32 GetChecksum() const;
    GVBitmapEx GetGVPColorTransformedGVBitmapEx(BmpGVPColorMode eColorMode) const;

    bool Invert();
    bool Convert(BmpConversion eConversion);
    bool ReduceGVPColors(quint16 nNewColorCount, BmpReduce eReduce = BMP_REDUCE_SIMPLE);
    bool Dither(quint32 nDitherFlags, const BitmapPalette* pDitherPal = nullptr);
    bool Replace(const GVPColor& rSearchColor, const GVPColor& rReplaceColor, quint32 nTol = 0);
    bool Replace(const GVPColor* pSearchColors, const GVPColor* pReplaceColors, quint32 nColorCount,
                 const quint32* pTols = nullptr);
    // The defaults of 1.0 and 0 stand for no gamma change and no inversion.
    bool Adjust(short nLuminancePercent, short nContrastPercent, short nChannelRPercent,
                short nChannelGPercent, short nChannelBPercent, double fGamma = 1.0, int bInvert = 0);
    bool Filter(BmpFilter eFilter, const BmpFilterParam* pFilterParam = nullptr,
                const YPLLink* pProgress = nullptr);

    bool Mirror(quint32 nMirrorFlags);
    bool Scale(const double& rScaleX, const double& rScaleY, quint32 nScaleFlag = BMP_SCALE_FAST);
    bool Scale(const GVPSize& rNewSize, quint32 nScaleFlag = BMP_SCALE_FAST);
    bool SetSizePixel(const GVPSize& rNewSize);
    // Passing 0xFFFFFFFF as the fill makes the corners transparent, and may give an opaque object
    // a mask.
    bool Rotate(long nAngle10, const GVPColor& rFillColor);
    bool Crop(const GVPRect& rRectPixel);
    // bExpandTransparent matters only when a mask image exists; it does not create one.
    bool Expand(quint32 nDX, quint32 nDY, const GVPColor* pInitColor = nullptr, int bExpandTransparent = 0);
    bool Erase(const GVPColor& rFillColor);
    bool CopyPixel(const GVPRect& rRectDst, const GVPRect& rRectSrc, const GVBitmapEx* pBmpExSrc = nullptr);

    // Drawing a masked bitmap is not part of the engine: these draw nothing.
    void Draw(CDC* pDC, const GVPPoint& rDestPt) const;
    void Draw(CDC* pDC, const GVPPoint& rDestPt, const GVPSize& rDestSize) const;
    void Draw(CDC* pDC, const GVPPoint& rDestPt, const GVPSize& rDestSize, const GVPPoint& rSrcPtPixel,
              const GVPSize& rSrcSizePixel) const;

private:
    // The 1-bit mask of a transparent colour or the mask bitmap.
    Bitmap ImplOwnMask() const;
    // Asked before each geometry step on the mask, because an opaque object or one with a
    // transparent colour has no mask image to move.
    bool ImplHasMaskImage() const
    {
        return meTransparent == GV_TRANSPARENT_BITMAP && !maMask.IsEmpty();
    }

    Bitmap maBitmap;
    // Holds 1-bit or 8-bit data depending on mbAlpha; change the two together.
    Bitmap maMask;
    // Must be read again from maBitmap after each change of its dimensions, since Scale and
    // CopyPixel work from it.
    GVPSize maSizePixel;
    GVPColor maTransparentColor;
    GVTransparentType meTransparent;
    qint32 mbAlpha;
};

#endif // GVBITMAPEX_H
