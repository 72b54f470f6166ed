#ifndef BITMAP_H
#define BITMAP_H

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/painter/mapmode.h"

class CDC;
class CFile;
class ImpBitmap;
class GVBitmapData;
class BitmapWriteAccess;
class QString;

// Scanline formats of a pixel buffer; the top bit of a format word is not
// part of the format.
enum : quint32
{
    BMP_FORMAT_1BIT_MSB_PAL = 0x00001,
    BMP_FORMAT_1BIT_LSB_PAL = 0x00002,
    BMP_FORMAT_4BIT_MSN_PAL = 0x00004,
    BMP_FORMAT_4BIT_LSN_PAL = 0x00008,
    BMP_FORMAT_8BIT_PAL = 0x00010,
    BMP_FORMAT_8BIT_TC_MASK = 0x00020,
    BMP_FORMAT_24BIT_TC_BGR = 0x00080,
    BMP_FORMAT_24BIT_TC_RGB = 0x00100,
    BMP_FORMAT_24BIT_TC_MASK = 0x00200,
    BMP_FORMAT_32BIT_TC_ABGR = 0x00400,
    BMP_FORMAT_32BIT_TC_ARGB = 0x00800,
    BMP_FORMAT_32BIT_TC_BGRA = 0x01000,
    BMP_FORMAT_32BIT_TC_RGBA = 0x02000,
    BMP_FORMAT_32BIT_TC_MASK = 0x04000,
    BMP_FORMAT_16BIT_TC_MSB_MASK = 0x08000,
    BMP_FORMAT_16BIT_TC_LSB_MASK = 0x10000,
    BMP_FORMAT_MASK = 0x7FFFFFFF
};

// One pixel: blue (or the palette index), green, red, index flag.
class BitmapGVPColor
{
public:
    BitmapGVPColor() = default;
    BitmapGVPColor(quint8 cRed, quint8 cGreen, quint8 cBlue)
        : mcBlueOrIndex(cBlue), mcGreen(cGreen), mcRed(cRed), mbIndex(0) {}
    explicit BitmapGVPColor(quint8 cIndex) : mcBlueOrIndex(cIndex), mcGreen(0), mcRed(0), mbIndex(1) {}
    explicit BitmapGVPColor(const GVPColor& rColor)
        : mcBlueOrIndex(quint8(quint32(rColor))), mcGreen(quint8(quint32(rColor) >> 8)),
          mcRed(quint8(quint32(rColor) >> 16)), mbIndex(0) {}

    quint8 GetRed() const { return mcRed; }
    quint8 GetGreen() const { return mcGreen; }
    quint8 GetBlue() const { return mcBlueOrIndex; }
    quint8 GetIndex() const { return mcBlueOrIndex; }
    bool IsIndex() const { return mbIndex != 0; }
    void SetRed(quint8 c) { mcRed = c; }
    void SetGreen(quint8 c) { mcGreen = c; }
    void SetBlue(quint8 c) { mcBlueOrIndex = c; }
    void SetIndex(quint8 c) { mcBlueOrIndex = c; }

    // red << 16 | green << 8 | first byte.
    GVPColor ToColor() const { return GVPColor((quint32(mcRed) << 16) | (quint32(mcGreen) << 8) | mcBlueOrIndex); }
    quint16 GetColorError(const BitmapGVPColor& rColor) const;
    bool operator==(const BitmapGVPColor& rColor) const;
    bool operator!=(const BitmapGVPColor& rColor) const { return !(*this == rColor); }

private:
    quint8 mcBlueOrIndex = 0;
    quint8 mcGreen = 0;
    quint8 mcRed = 0;
    quint8 mbIndex = 0;
};

// Colour table of the palette formats; copies are deep.
class BitmapPalette
{
public:
    BitmapPalette() = default;
    explicit BitmapPalette(quint16 nCount);
    BitmapPalette(const BitmapPalette& rPal);
    BitmapPalette& operator=(const BitmapPalette& rPal);
    ~BitmapPalette();

    quint16 GetEntryCount() const { return mnCount; }
    // Keeps the first min(old, new) entries; new ones are black.
    void SetEntryCount(quint16 nCount);
    const BitmapGVPColor& operator[](quint16 nIndex) const { return mpColors[nIndex]; }
    BitmapGVPColor& operator[](quint16 nIndex) { return mpColors[nIndex]; }
    bool IsPresent() const { return mpColors && mnCount; }
    bool operator==(const BitmapPalette& rPal) const;
    bool operator!=(const BitmapPalette& rPal) const { return !(*this == rPal); }

private:
    BitmapGVPColor* mpColors = nullptr;
    quint16 mnCount = 0;
};

// Decoding parameters of the masked formats; the store fills them.
struct GVPColorMask
{
    quint64 mnRMask = 0;
    quint64 mnGMask = 0;
    quint64 mnBMask = 0;
    qint64 mnRShift = 0;
    qint64 mnGShift = 0;
    qint64 mnBShift = 0;
    qint64 mnROrShift = 0;
    qint64 mnGOrShift = 0;
    qint64 mnBOrShift = 0;
    quint64 mnROr = 0;
    quint64 mnGOr = 0;
    quint64 mnBOr = 0;

    BitmapGVPColor Decode(quint32 nValue) const;
    quint32 Encode(const BitmapGVPColor& rColor) const;
};

// How an image store presents its pixels to an access.
struct BitmapPixelBuffer
{
    quint32 mnFormat = 0;
    qint64 mnWidth = 0;
    qint64 mnHeight = 0;
    quint64 mnScanlineSize = 0;
    quint16 mnBitCount = 0;
    GVPColorMask maColorMask;
    BitmapPalette maPalette;
    quint8* mpBits = nullptr;
};

// Device-independent raster image; copies share the image store.
class Bitmap
{
public:
    Bitmap();
    Bitmap(const GVPSize& rSizePixel, quint16 nBitCount, const BitmapPalette* pPal = nullptr);
    Bitmap(const Bitmap& rBitmap);
    Bitmap& operator=(const Bitmap& rBitmap);
    ~Bitmap();

    void SetEmpty();
    bool IsEmpty() const { return mpImpBmp == nullptr; }
    GVPSize GetSizePixel() const;
    quint16 GetBitCount() const;
    quint64 GetChecksum() const { return 0; }
    bool IsEqual(const Bitmap& rBitmap) const;
    bool HasGreyPalette() const;
    static const BitmapPalette& GetGreyPalette(quint16 nEntries);

    const MapMode& GetPrefMapMode() const { return maPrefMapMode; }
    void SetPrefMapMode(const MapMode& rMapMode) { maPrefMapMode = rMapMode; }
    const GVPSize& GetPrefSize() const { return maPrefSize; }
    void SetPrefSize(const GVPSize& rSize) { maPrefSize = rSize; }

    GVBitmapData* AcquireReadAccess();
    BitmapWriteAccess* AcquireWriteAccess();
    void ReleaseAccess(GVBitmapData* pAccess);

    virtual bool Read(const QString& rFileName);
    virtual bool LoadImageData(CFile* pFile);
    virtual int Stretch(CDC* pDC, int nDestX, int nDestY, int nDestWidth, int nDestHeight, int nSrcX,
                        int nSrcY, int nSrcWidth, int nSrcHeight, unsigned long nRop);
    virtual bool Save(const QString& rFileName);
    Bitmap CreateDisplayBitmap(CDC* pDC);

    ImpBitmap* ImplGetImpBitmap() const { return mpImpBmp; }
    void ImplSetImpBitmap(ImpBitmap* pImpBmp);
    void ImplReleaseRef();
    void ImplAssignWithSize(const Bitmap& rBitmap);

private:
    friend class GVBitmapData;
    // A store shared with other bitmaps is copied before pixels are written.
    void ImplMakeUnique();

    ImpBitmap* mpImpBmp;
    MapMode maPrefMapMode;
    GVPSize maPrefSize;
};

#endif // BITMAP_H
