#ifndef BITMAPHELPERS_H
#define BITMAPHELPERS_H

// Small pixel helpers shared by the raster operations.

#include "kernel/painter/bitmap.h"
#include "kernel/painter/gvbitmapdata.h"

// Colour of pixel (x, y): its palette entry for a palette access (black for an
// index beyond the palette), else the pixel itself.
inline BitmapGVPColor ImplGetColor(const GVBitmapData& rAcc, qint64 nY, qint64 nX)
{
    const BitmapGVPColor aPix(rAcc.GetPixel(nY, nX));
    if (!rAcc.HasPalette())
        return aPix;
    const quint16 nIndex = aPix.GetIndex();
    return nIndex < rAcc.GetPaletteEntryCount() ? rAcc.GetPaletteColor(nIndex) : BitmapGVPColor(0, 0, 0);
}

// (28 B + 151 G + 77 R) >> 8.
inline quint8 ImplLuminance(const BitmapGVPColor& rColor)
{
    return quint8((quint32(rColor.GetBlue()) * 28 + quint32(rColor.GetGreen()) * 151
                   + quint32(rColor.GetRed()) * 77) >> 8);
}

template <typename T> inline T ImplClamp(T v, T lo, T hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// The rectangle clipped to the pixel area (0, 0)-(w - 1, h - 1); false when
// nothing is left.
bool ImplClipRectToArea(const GVPRect& rRect, qint64 nWidth, qint64 nHeight, GVPRect& rResult);

// A read access on one bitmap and a write access on another, taken in that
// order and released together when the pair goes out of scope.
class ImplAccessPair
{
public:
    ImplAccessPair(Bitmap& rRead, Bitmap& rWrite)
        : mrRead(rRead), mrWrite(rWrite), mpRead(rRead.AcquireReadAccess()),
          mpWrite(mpRead ? rWrite.AcquireWriteAccess() : nullptr)
    {
    }
    ~ImplAccessPair()
    {
        mrRead.ReleaseAccess(mpRead);
        mrWrite.ReleaseAccess(mpWrite);
    }
    ImplAccessPair(const ImplAccessPair&) = delete;
    ImplAccessPair& operator=(const ImplAccessPair&) = delete;

    bool IsValid() const { return mpRead && mpWrite; }
    GVBitmapData* Read() const { return mpRead; }
    BitmapWriteAccess* Write() const { return mpWrite; }

private:
    Bitmap& mrRead;
    Bitmap& mrWrite;
    GVBitmapData* mpRead;
    BitmapWriteAccess* mpWrite;
};

// Copies the source rectangle (clipped here) to the clipped destination
// within one image; false for an empty or identical source.
bool ImplCopyWithinImage(Bitmap& rBmp, const GVPRect& rRectDst, const GVPRect& rRectSrc);

// The bitmap takes a new image and keeps its preferred size and map mode.
inline void ImplTakeImage(Bitmap& rThis, const Bitmap& rNew)
{
    const MapMode aMap(rThis.GetPrefMapMode());
    const GVPSize aSize(rThis.GetPrefSize());
    rThis = rNew;
    rThis.SetPrefMapMode(aMap);
    rThis.SetPrefSize(aSize);
}

// Writes a new image from this bitmap's pixels through fn(read, write) and
// lets the bitmap take it. False, and the bitmap unchanged, when an access
// is refused.
template <typename Fn> bool ImplWriteNewImage(Bitmap& rThis, Bitmap aNewBmp, Fn fn)
{
    {
        const ImplAccessPair aAccess(rThis, aNewBmp);
        if (!aAccess.IsValid())
            return false;
        fn(aAccess.Read(), aAccess.Write());
    }
    ImplTakeImage(rThis, aNewBmp);
    return true;
}

// Writes rNewBmp through fn(write) while this bitmap is read through pRAcc,
// then releases both accesses. False when the write access is refused; the
// caller lets the bitmap take the new image.
template <typename Fn> bool ImplFillNewImage(Bitmap& rThis, GVBitmapData* pRAcc, Bitmap& rNewBmp, Fn fn)
{
    BitmapWriteAccess* pWAcc = rNewBmp.AcquireWriteAccess();
    if (pWAcc) {
        fn(pWAcc);
        rNewBmp.ReleaseAccess(pWAcc);
    }
    rThis.ReleaseAccess(pRAcc);
    return pWAcc != nullptr;
}

#endif // BITMAPHELPERS_H
