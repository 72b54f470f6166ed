#ifndef ALPHAMASK_H
#define ALPHAMASK_H

#include "kernel/painter/bitmap.h"

// Per-pixel transparency: an 8-bit grey bitmap whose index is the
// transparency, 0 opaque and 255 fully transparent. It converts itself back
// to 8-bit greys after every change.
class AlphaMask : private Bitmap
{
public:
    AlphaMask();
    explicit AlphaMask(const Bitmap& rBitmap);
    AlphaMask(const AlphaMask& rAlphaMask);
    AlphaMask(const GVPSize& rSizePixel, const quint8* pEraseTransparency = nullptr);
    ~AlphaMask();

    AlphaMask& operator=(const Bitmap& rBitmap);
    AlphaMask& operator=(const AlphaMask& rAlphaMask);

    const Bitmap& ImplGetBitmap() const { return *this; }
    void ImplSetBitmap(const Bitmap& rBitmap);
    Bitmap GetBitmap() const { return ImplGetBitmap(); }

    using Bitmap::AcquireReadAccess;
    using Bitmap::AcquireWriteAccess;
    using Bitmap::GetBitCount;
    using Bitmap::GetSizePixel;
    using Bitmap::IsEmpty;
    using Bitmap::SetEmpty;

    // Releases the access and converts back to 8-bit greys.
    bool ReleaseAccess(GVBitmapData* pAccess);

    bool Erase(quint8 cTransparency);
    bool Invert();
    bool Mirror(quint32 nMirrorFlags);
    bool Crop(const GVPRect& rRectPixel);
    bool Expand(quint32 nDX, quint32 nDY, const quint8* pInitTransparency = nullptr);
    bool CopyPixel(const GVPRect& rRectDst, const GVPRect& rRectSrc, const AlphaMask* pAlphaSrc = nullptr);
    bool Rotate(long nAngle10, quint8 cFillTransparency);
    bool Scale(const GVPSize& rNewSize, quint32 nScaleFlag = BMP_SCALE_FAST);
    bool Scale(const double& rScaleX, const double& rScaleY, quint32 nScaleFlag = BMP_SCALE_FAST);
    bool Replace(const Bitmap& rMask, quint8 cReplaceTransparency);
    bool Replace(quint8 cSearchTransparency, quint8 cReplaceTransparency, quint32 nTol = 0);
    bool Replace(const quint8* pSearchTransparencies, const quint8* pReplaceTransparencies,
                 quint32 nColorCount, const quint32* pTols = nullptr);

private:
    friend class Bitmap;
    bool ImplToGreys() { return Convert(BMP_CONVERSION_8BIT_GREYS); }
};

#endif // ALPHAMASK_H
