#ifndef BITMAP_H
#define BITMAP_H

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/painter/bitmaptypes.h"
#include "kernel/painter/mapmode.h"

class AlphaMask;
class CDC;
class YPLLink;
class YPLPolyPolygon;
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


    // Raster operations; each returns false and leaves the bitmap as it was
    // when an access is refused.
    // Colour conversion (bitmapconvert.cpp)
    bool Convert(BmpConversion eConversion);
    bool MakeMono(quint8 cThreshold);
    bool ImplMakeMono(quint8 cThreshold);
    bool ImplMakeMonoDither();
    bool ImplMakeGreyscales(quint16 nGreys);
    bool ImplConvertUp(quint16 nBitCount, GVPColor* pExtColor = nullptr);
    bool ImplConvertDown(quint16 nBitCount, GVPColor* pExtColor = nullptr);
    bool ImplConvertGhosted();

    // Editing (bitmapedit.cpp)
    bool Erase(const GVPColor& rFillColor);
    bool Invert();
    bool Mirror(quint32 nMirrorFlags);
    bool Rotate(long nAngle10, const GVPColor& rFillColor);
    bool Crop(const GVPRect& rRectPixel);
    bool Expand(quint32 nDX, quint32 nDY, const GVPColor* pInitColor = nullptr);
    bool Replace(const Bitmap& rMask, const GVPColor& rReplaceColor);
    bool CombineSimple(const Bitmap& rMask, BmpCombine eCombine);
    bool Adjust(short nLuminancePercent, short nContrastPercent, short nChannelRPercent,
                short nChannelGPercent, short nChannelBPercent, double fGamma = 1.0, int bInvert = 0);
    bool ImplSolarize(const BmpFilterParam* pFilterParam, const YPLLink* pProgress);
    Bitmap CreateMask(const GVPColor& rTransColor, quint32 nTol = 0) const;

    // Alpha masks (alphamask.cpp)
    bool Replace(const AlphaMask& rAlpha, const GVPColor& rMergeColor);
    bool Blend(const AlphaMask& rAlpha, const GVPColor& rBackgroundColor);

    // Copying, scaling and colour replacement (bitmapscale.cpp)
    bool CopyPixel(const GVPRect& rRectDst, const GVPRect& rRectSrc, const Bitmap* pBmpSrc = nullptr);
    bool Replace(const GVPColor& rSearchColor, const GVPColor& rReplaceColor, quint32 nTol = 0);
    bool Replace(const GVPColor* pSearchColors, const GVPColor* pReplaceColors, quint32 nColorCount,
                 const quint32* pTols = nullptr);
    Bitmap GetGVPColorTransformedBitmap(BmpGVPColorMode eColorMode) const;
    bool Scale(const double& rScaleX, const double& rScaleY, quint32 nScaleFlag = BMP_SCALE_FAST);
    bool Scale(const GVPSize& rNewSize, quint32 nScaleFlag = BMP_SCALE_FAST);
    bool SetSizePixel(const GVPSize& rNewSize);
    bool ImplScaleFast(const double& rScaleX, const double& rScaleY);
    bool ImplScaleInterpolate(const double& rScaleX, const double& rScaleY);

    // Dithering (bitmapdither.cpp)
    bool Dither(quint32 nDitherFlags, const BitmapPalette* pDitherPal = nullptr);
    bool ImplDitherMatrix(const BitmapPalette* pDitherPal);
    bool ImplDitherFloyd(const BitmapPalette* pDitherPal);
    bool ImplDitherFloyd16();

    // Colour reduction (bitmapreduce.cpp)
    bool ReduceGVPColors(quint16 nNewColorCount, BmpReduce eReduce = BMP_REDUCE_SIMPLE);
    bool ImplReduceSimple(quint16 nColorCount);
    bool ImplReducePopular(quint16 nColorCount);
    bool ImplReduceMedian(quint16 nColorCount);
    void ImplMedianCut(quint64* pColBuf, BitmapPalette& rPal, long nR1, long nR2, long nG1, long nG2,
                       long nB1, long nB2, quint64 nColors, quint64 nPixels, quint16& rIndex);

    // Filters (bitmapfilter.cpp)
    bool Filter(BmpFilter eFilter, const BmpFilterParam* pFilterParam = nullptr,
                const YPLLink* pProgress = nullptr);
    bool ImplConvolute3(const qint64* pMatrix, qint64 nDivisor, const BmpFilterParam* pFilterParam,
                        const YPLLink* pProgress);
    bool ImplMedianFilter(const BmpFilterParam* pFilterParam, const YPLLink* pProgress);
    bool ImplSobelGrey(const BmpFilterParam* pFilterParam, const YPLLink* pProgress);
    bool ImplEmbossGrey(const BmpFilterParam* pFilterParam, const YPLLink* pProgress);
    bool ImplSepia(const BmpFilterParam* pFilterParam, const YPLLink* pProgress);
    bool ImplMosaic(const BmpFilterParam* pFilterParam, const YPLLink* pProgress);
    bool ImplPopArt(const BmpFilterParam* pFilterParam, const YPLLink* pProgress);

    // Vectorizing (implvectorizer.cpp)
    bool Vectorize(YPLPolyPolygon& rPolyPoly, quint32 nFlags = 0, const YPLLink* pProgress = nullptr);

private:
    // Sobel and emboss: a function of the nine greys of each 3 x 3 window.
    bool ImplGreyWindowFilter(quint8 (*pFn)(const qint64* pGrey, const void* pData), const void* pData);
    friend class GVBitmapData;
    // A store shared with other bitmaps is copied before pixels are written.
    void ImplMakeUnique();

    ImpBitmap* mpImpBmp;
    MapMode maPrefMapMode;
    GVPSize maPrefSize;
};

// Search and replacement colours of a colour transform (arrays owned by the
// caller); null arrays and 0 for a transform without colours.
void GetGVPColorTransformArrays(ImageGVPColorTransform eTrans, GVPColor*& rpSrcColor,
                                GVPColor*& rpDstColor, quint32& rColorCount);

#endif // BITMAP_H
