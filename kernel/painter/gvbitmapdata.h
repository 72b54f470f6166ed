/*
 * Gives access to the pixels of a Bitmap without the caller knowing its storage format. GetPixel
 * and SetPixel find the row through mpScanBuf, then call the function held in mFncGetPixel or
 * mFncSetPixel, handing it the column and the shared colour mask. The size and format queries read
 * mpBuffer and answer 0 when there is none, while palette, row and pixel access use their pointers
 * unchecked, so IsValid has to be asked first. BitmapWriteAccess builds on the same buffer and
 * adds row copying, drawing and palette changes.
 */
#ifndef GVBITMAPDATA_H
#define GVBITMAPDATA_H

#include "kernel/painter/bitmap.h"

class YPLPolygon;
class YPLPolyPolygon;
class YPLRegion;

using FncGetPixel = BitmapGVPColor (*)(const quint8* pScanline, qint64 nX, const GVPColorMask& rMask);
using FncSetPixel = void (*)(quint8* pScanline, qint64 nX, const BitmapGVPColor& rColor,
                             const GVPColorMask& rMask);

// Pastes the format name into one getter and one setter whose signatures match FncGetPixel and
// FncSetPixel. They are static, so their plain addresses fit those pointer types; a member
// function with a hidden this would not.
#define GV_DECL_PIXEL_FUNCS(name)                                                                  \
    static BitmapGVPColor GetPixelFor_##name(const quint8* pScanline, qint64 nX,                   \
                                             const GVPColorMask& rMask);                           \
    static void SetPixelFor_##name(quint8* pScanline, qint64 nX, const BitmapGVPColor& rColor,     \
                                   const GVPColorMask& rMask);

// Read access to the pixels of a bitmap.
class GVBitmapData
{
public:
    explicit GVBitmapData(Bitmap& rBitmap);
    GVBitmapData(Bitmap& rBitmap, int bModify);
    virtual ~GVBitmapData();
    // A copy would hold the same raw mpBuffer and mpScanBuf pointers as its source, so copying is
    // ruled out.
    GVBitmapData(const GVBitmapData&) = delete;
    GVBitmapData& operator=(const GVBitmapData&) = delete;

    // After this, treat row pointers taken from GetScanline as stale and ask IsValid again before
    // touching pixels.
    void Flush() { ImplDestroy(); }
    void ReAccess(int) {}

    bool IsValid() const { return mpBuffer != nullptr; }
    qint64 Width() const { return mpBuffer ? mpBuffer->mnWidth : 0; }
    qint64 Height() const { return mpBuffer ? mpBuffer->mnHeight : 0; }
    quint16 GetBitCount() const { return mpBuffer ? mpBuffer->mnBitCount : 0; }
    // The mask drops the other bits of mnFormat, so the result can be compared directly with a
    // plain format value.
    quint32 GetScanlineFormat() const { return mpBuffer ? (mpBuffer->mnFormat & BMP_FORMAT_MASK) : 0; }
    quint64 GetScanlineSize() const { return mpBuffer ? mpBuffer->mnScanlineSize : 0; }
    const GVPColorMask& GetColorMask() const { return maColorMask; }

    bool HasPalette() const { return mpBuffer && mpBuffer->maPalette.IsPresent(); }
    // Dereferences mpBuffer without a check: call it only when IsValid holds, and use HasPalette
    // to learn whether entries exist.
    const BitmapPalette& GetPalette() const { return mpBuffer->maPalette; }
    quint16 GetPaletteEntryCount() const { return HasPalette() ? mpBuffer->maPalette.GetEntryCount() : 0; }
    // Neither the buffer nor nIndex is checked here; keep nIndex below GetPaletteEntryCount.
    const BitmapGVPColor& GetPaletteColor(quint16 nIndex) const { return mpBuffer->maPalette[nIndex]; }
    quint16 GetBestPaletteIndex(const BitmapGVPColor& rColor) const;
    // The palette index of the colour when there is a palette, else the colour.
    BitmapGVPColor GetBestMatchingColor(const GVPColor& rColor) const;

    // No range check: nY must lie from 0 to Height() - 1. The pointer is writable even though the
    // method is const.
    quint8* GetScanline(qint64 nY) const { return mpScanBuf[nY]; }
    // The indirect call spares a format switch per pixel. It needs a valid buffer and an nX below
    // Width().
    BitmapGVPColor GetPixel(qint64 nY, qint64 nX) const { return mFncGetPixel(mpScanBuf[nY], nX, maColorMask); }
    void SetPixel(qint64 nY, qint64 nX, const BitmapGVPColor& rColor)
    {
        // On a bitmap with a palette the value to pass is an index, which is what
        // GetBestMatchingColor returns.
        mFncSetPixel(mpScanBuf[nY], nX, rColor, maColorMask);
    }

    bool ImplSetAccessPointers(unsigned long nFormat);

    GV_DECL_PIXEL_FUNCS(1BIT_MSB_PAL)
    GV_DECL_PIXEL_FUNCS(1BIT_LSB_PAL)
    GV_DECL_PIXEL_FUNCS(4BIT_MSN_PAL)
    GV_DECL_PIXEL_FUNCS(4BIT_LSN_PAL)
    GV_DECL_PIXEL_FUNCS(8BIT_PAL)
    GV_DECL_PIXEL_FUNCS(8BIT_TC_MASK)
    GV_DECL_PIXEL_FUNCS(24BIT_TC_BGR)
    GV_DECL_PIXEL_FUNCS(24BIT_TC_RGB)
    GV_DECL_PIXEL_FUNCS(24BIT_TC_MASK)
    GV_DECL_PIXEL_FUNCS(32BIT_TC_ABGR)
    GV_DECL_PIXEL_FUNCS(32BIT_TC_ARGB)
    GV_DECL_PIXEL_FUNCS(32BIT_TC_BGRA)
    GV_DECL_PIXEL_FUNCS(32BIT_TC_RGBA)
    GV_DECL_PIXEL_FUNCS(32BIT_TC_MASK)
    GV_DECL_PIXEL_FUNCS(16BIT_TC_MSB_MASK)
    GV_DECL_PIXEL_FUNCS(16BIT_TC_LSB_MASK)

protected:
    void ImplCreate(Bitmap& rBitmap);
    void ImplDestroy();

    Bitmap maBitmap;
    BitmapPixelBuffer* mpBuffer = nullptr;
    // Row start pointers indexed by nY, so callers need not work out an address from the scanline
    // size.
    quint8** mpScanBuf = nullptr;
    // Handed to the pixel functions on each call, since they are static and cannot reach the
    // object.
    GVPColorMask maColorMask;
    // Both function pointers start null and are called unchecked, so they must be set before the
    // first GetPixel or SetPixel.
    FncGetPixel mFncGetPixel = nullptr;
    FncSetPixel mFncSetPixel = nullptr;
    qint32 mbModify = 0;
};

#undef GV_DECL_PIXEL_FUNCS

// Write access; its drawing operations keep a line and a fill colour.
class BitmapWriteAccess : public GVBitmapData
{
public:
    explicit BitmapWriteAccess(Bitmap& rBitmap);
    ~BitmapWriteAccess() override;

    // Drawing into the pixels (bitmapdraw.cpp). Colours are kept in the
    // buffer's terms; 0xFF000000 and above mean none.
    void SetLineGVPColor();
    void SetLineGVPColor(const GVPColor& rColor);
    GVPColor GetLineGVPColor() const;
    void SetFillGVPColor();
    void SetFillGVPColor(const GVPColor& rColor);
    GVPColor GetFillGVPColor() const;

    // Takes the source row from another accessor, which knows its own format and size; the
    // overload below needs both spelled out for a raw row.
    void CopyScanline(long nY, const GVBitmapData& rReadAcc);
    // A foreign row: only the pixels its byte size holds are read.
    void CopyScanline(long nY, const quint8* pScanline, unsigned long nSrcScanlineFormat,
                      unsigned long nSrcScanlineSize);
    void CopyBuffer(const GVBitmapData& rReadAcc);

    void DrawLine(const GVPPoint& rStart, const GVPPoint& rEnd);
    void FillRect(const GVPRect& rRect);
    void Erase(const GVPColor& rColor);
    void DrawRect(const GVPRect& rRect);
    void FillPolygon(const YPLPolygon& rPoly);
    void DrawPolygon(const YPLPolygon& rPoly);
    void FillPolyPolygon(const YPLPolyPolygon& rPolyPoly);
    void DrawPolyPolygon(const YPLPolyPolygon& rPolyPoly);

    void SetPalette(const BitmapPalette& rPal);
    void SetPaletteEntryCount(quint16 nCount);
    void SetPaletteColor(quint16 nIndex, const BitmapGVPColor& rColor);

private:
    bool ImplDrawOutline() const;
    void ImplFillRegion(YPLRegion& rRegion);
    void ImplDrawPolyLine(const YPLPolygon& rPoly);

protected:
    BitmapGVPColor* mpLineColor = nullptr;
    BitmapGVPColor* mpFillColor = nullptr;
};

#endif // GVBITMAPDATA_H
