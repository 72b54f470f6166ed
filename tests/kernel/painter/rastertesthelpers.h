#ifndef RASTERTESTHELPERS_H
#define RASTERTESTHELPERS_H

// Small fixtures of the raster-operation tests: bitmaps built from colour
// rows and read back as colours or palette indices.

#include "kernel/painter/bitmap.h"
#include "kernel/painter/gvbitmapdata.h"

#include <QtCore/QVector>
#include <functional>

// Colour of pixel (x, y): its palette entry for a palette bitmap.
inline quint32 PixelColor(Bitmap& rBmp, int x, int y)
{
    GVBitmapData* pAcc = rBmp.AcquireReadAccess();
    if (!pAcc)
        return 0xFFFFFFFF;
    BitmapGVPColor c = pAcc->GetPixel(y, x);
    if (pAcc->HasPalette())
        c = pAcc->GetPaletteColor(c.GetIndex());
    rBmp.ReleaseAccess(pAcc);
    return quint32(c.ToColor()) & 0xFFFFFF;
}

inline int PixelIndex(Bitmap& rBmp, int x, int y)
{
    GVBitmapData* pAcc = rBmp.AcquireReadAccess();
    if (!pAcc)
        return -1;
    const int n = pAcc->GetPixel(y, x).GetIndex();
    rBmp.ReleaseAccess(pAcc);
    return n;
}

// All colours row by row.
inline QVector<quint32> Colors(Bitmap& rBmp)
{
    QVector<quint32> a;
    const GVPSize s = rBmp.GetSizePixel();
    GVBitmapData* pAcc = rBmp.AcquireReadAccess();
    if (!pAcc)
        return a;
    for (int y = 0; y < s.cy; ++y)
        for (int x = 0; x < s.cx; ++x) {
            BitmapGVPColor c = pAcc->GetPixel(y, x);
            if (pAcc->HasPalette())
                c = pAcc->GetPaletteColor(c.GetIndex());
            a << (quint32(c.ToColor()) & 0xFFFFFF);
        }
    rBmp.ReleaseAccess(pAcc);
    return a;
}

// A bitmap whose pixel (x, y) gets fn(x, y) as colour (best match for palette bitmaps).
inline Bitmap MakeBitmap(int w, int h, quint16 nBits, const std::function<quint32(int, int)>& fn,
                         const BitmapPalette* pPal = nullptr)
{
    Bitmap aBmp(GVPSize(w, h), nBits, pPal);
    BitmapWriteAccess* pAcc = aBmp.AcquireWriteAccess();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pAcc->SetPixel(y, x, pAcc->GetBestMatchingColor(GVPColor(fn(x, y))));
    aBmp.ReleaseAccess(pAcc);
    return aBmp;
}

inline Bitmap Uniform(int w, int h, quint16 nBits, quint32 nColor)
{
    return MakeBitmap(w, h, nBits, [nColor](int, int) { return nColor; });
}

inline BitmapPalette Palette(const QVector<quint32>& rColors)
{
    BitmapPalette aPal(quint16(rColors.size()));
    for (int i = 0; i < rColors.size(); ++i)
        aPal[quint16(i)] = BitmapGVPColor(GVPColor(rColors[i]));
    return aPal;
}

inline BitmapPalette PaletteOf(Bitmap& rBmp)
{
    GVBitmapData* pAcc = rBmp.AcquireReadAccess();
    BitmapPalette aPal;
    if (pAcc) {
        aPal = pAcc->GetPalette();
        rBmp.ReleaseAccess(pAcc);
    }
    return aPal;
}

#endif // RASTERTESTHELPERS_H
