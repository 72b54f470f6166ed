/*
 * Draws into, copies into and changes the palette of a bitmap through its write access. The line
 * and fill colours are heap objects owned by the access, and a null pointer means that kind of
 * drawing is off. Shapes break down into simpler calls: polygons become a region, the region
 * becomes rectangles for FillRect, and outlines become DrawLine calls, with SetPixel at the
 * bottom. Clipping to the image happens in those lower steps, so shapes may reach outside it.
 * Colours are matched to the bitmap when they are set, so the palette should be in place before
 * that.
 */
#include "kernel/painter/gvbitmapdata.h"

#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplregion.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// How to read a row that did not come from a bitmap. mnBits is used as a divisor, so it must not
// be 0 when there is a getter.
struct ForeignFormat
{
    FncGetPixel mpGetter;
    quint32 mnBits;
};

// Getter and bits per pixel of a scanline format, or no getter.
ForeignFormat ImplForeignFormat(quint32 nFormat)
{
    // The mask strips flag bits outside the format itself. An unknown format yields a null getter,
    // which the caller has to test before it divides by the bit count.
    switch (nFormat & BMP_FORMAT_MASK) {
    case BMP_FORMAT_1BIT_MSB_PAL: return {GVBitmapData::GetPixelFor_1BIT_MSB_PAL, 1};
    case BMP_FORMAT_1BIT_LSB_PAL: return {GVBitmapData::GetPixelFor_1BIT_LSB_PAL, 1};
    case BMP_FORMAT_4BIT_MSN_PAL: return {GVBitmapData::GetPixelFor_4BIT_MSN_PAL, 4};
    case BMP_FORMAT_4BIT_LSN_PAL: return {GVBitmapData::GetPixelFor_4BIT_LSN_PAL, 4};
    case BMP_FORMAT_8BIT_PAL: return {GVBitmapData::GetPixelFor_8BIT_PAL, 8};
    case BMP_FORMAT_8BIT_TC_MASK: return {GVBitmapData::GetPixelFor_8BIT_TC_MASK, 8};
    case BMP_FORMAT_24BIT_TC_BGR: return {GVBitmapData::GetPixelFor_24BIT_TC_BGR, 24};
    case BMP_FORMAT_24BIT_TC_RGB: return {GVBitmapData::GetPixelFor_24BIT_TC_RGB, 24};
    case BMP_FORMAT_24BIT_TC_MASK: return {GVBitmapData::GetPixelFor_24BIT_TC_MASK, 24};
    case BMP_FORMAT_32BIT_TC_ABGR: return {GVBitmapData::GetPixelFor_32BIT_TC_ABGR, 32};
    case BMP_FORMAT_32BIT_TC_ARGB: return {GVBitmapData::GetPixelFor_32BIT_TC_ARGB, 32};
    case BMP_FORMAT_32BIT_TC_BGRA: return {GVBitmapData::GetPixelFor_32BIT_TC_BGRA, 32};
    case BMP_FORMAT_32BIT_TC_RGBA: return {GVBitmapData::GetPixelFor_32BIT_TC_RGBA, 32};
    case BMP_FORMAT_32BIT_TC_MASK: return {GVBitmapData::GetPixelFor_32BIT_TC_MASK, 32};
    case BMP_FORMAT_16BIT_TC_MSB_MASK: return {GVBitmapData::GetPixelFor_16BIT_TC_MSB_MASK, 16};
    case BMP_FORMAT_16BIT_TC_LSB_MASK: return {GVBitmapData::GetPixelFor_16BIT_TC_LSB_MASK, 16};
    default: return {nullptr, 0};
    }
}

// Replaces an owned colour with a copy of pNew, or clears it. The old object is deleted first, so
// pNew must not point to it.
void ImplSetColor(BitmapGVPColor*& rpColor, const BitmapGVPColor* pNew)
{
    delete rpColor;
    rpColor = pNew ? new BitmapGVPColor(*pNew) : nullptr;
}

GVPColor ImplGetColor(const BitmapGVPColor* pColor)
{
    // The value returned for no colour has the top byte 0xFF, which the setters in turn read as no
    // colour, so a saved setting can be put back.
    return pColor ? pColor->ToColor() : GVPColor(0xFF000000);
}

} // namespace

// --- colours ---------------------------------------------------------------

void BitmapWriteAccess::SetLineGVPColor()
{
    ImplSetColor(mpLineColor, nullptr);
}

void BitmapWriteAccess::SetLineGVPColor(const GVPColor& rColor)
{
    // A top byte of 0xFF means fully transparent and switches lines off.
    if ((quint32(rColor) & 0xFF000000u) == 0xFF000000u) {
        ImplSetColor(mpLineColor, nullptr);
        return;
    }
    // The match is made now and not at drawing time. A later palette change does not update it,
    // and the getter returns the matched colour, which may differ from rColor.
    const BitmapGVPColor aColor(GetBestMatchingColor(rColor));
    ImplSetColor(mpLineColor, &aColor);
}

GVPColor BitmapWriteAccess::GetLineGVPColor() const
{
    return ImplGetColor(mpLineColor);
}

void BitmapWriteAccess::SetFillGVPColor()
{
    ImplSetColor(mpFillColor, nullptr);
}

void BitmapWriteAccess::SetFillGVPColor(const GVPColor& rColor)
{
    // The fill colour follows the same rules as the line colour.
    if ((quint32(rColor) & 0xFF000000u) == 0xFF000000u) {
        ImplSetColor(mpFillColor, nullptr);
        return;
    }
    const BitmapGVPColor aColor(GetBestMatchingColor(rColor));
    ImplSetColor(mpFillColor, &aColor);
}

GVPColor BitmapWriteAccess::GetFillGVPColor() const
{
    return ImplGetColor(mpFillColor);
}

// --- copying ---------------------------------------------------------------

void BitmapWriteAccess::CopyScanline(long nY, const GVBitmapData& rReadAcc)
{
    if (!mpBuffer || !rReadAcc.IsValid())
        return;
    // Raw bytes can be copied if the layout is the same and the source row fits. Otherwise the
    // pixels are transferred one by one, up to the narrower width. nY is not checked and must be a
    // row of both images.
    if (GetScanlineFormat() == rReadAcc.GetScanlineFormat()
        && GetScanlineSize() >= rReadAcc.GetScanlineSize()) {
        std::memcpy(GetScanline(nY), rReadAcc.GetScanline(nY), rReadAcc.GetScanlineSize());
        return;
    }
    const qint64 nWidth = std::min(Width(), rReadAcc.Width());
    for (qint64 x = 0; x < nWidth; ++x)
        SetPixel(nY, x, rReadAcc.GetPixel(nY, x));
}

void BitmapWriteAccess::CopyScanline(long nY, const quint8* pScanline,
                                     unsigned long nSrcScanlineFormat,
                                     unsigned long nSrcScanlineSize)
{
    if (!mpBuffer || !pScanline)
        return;
    // The shorter of the two rows limits the copy, so neither buffer is overrun.
    const quint64 nCount = std::min<quint64>(GetScanlineSize(), nSrcScanlineSize);
    if (!nCount)
        return;
    if (GetScanlineFormat() == (nSrcScanlineFormat & BMP_FORMAT_MASK)) {
        std::memcpy(GetScanline(nY), pScanline, nCount);
        return;
    }
    const ForeignFormat aFormat = ImplForeignFormat(quint32(nSrcScanlineFormat));
    if (!aFormat.mpGetter)
        return;
    // Only the pixels the given bytes hold are read.
    const qint64 nWidth = std::min<qint64>(Width(), qint64(quint64(nSrcScanlineSize) * 8 / aFormat.mnBits));
    const GVPColorMask aMask;
    for (qint64 x = 0; x < nWidth; ++x)
        SetPixel(nY, x, aFormat.mpGetter(pScanline, x, aMask));
}

void BitmapWriteAccess::CopyBuffer(const GVBitmapData& rReadAcc)
{
    if (!mpBuffer || !rReadAcc.IsValid())
        return;
    const qint64 nHeight = std::min(Height(), rReadAcc.Height());
    // The sizes must be equal here, not just large enough, because the length copied is that of
    // this image's rows, which a shorter source row could not supply. Rows are copied singly, so
    // each side finds its own row addresses.
    if (GetScanlineFormat() == rReadAcc.GetScanlineFormat()
        && GetScanlineSize() == rReadAcc.GetScanlineSize()) {
        for (qint64 y = 0; y < nHeight; ++y)
            std::memcpy(GetScanline(y), rReadAcc.GetScanline(y), GetScanlineSize());
        return;
    }
    for (qint64 y = 0; y < nHeight; ++y)
        CopyScanline(long(y), rReadAcc);
}

// --- drawing ---------------------------------------------------------------

void BitmapWriteAccess::DrawLine(const GVPPoint& rStart, const GVPPoint& rEnd)
{
    if (!mpLineColor || !mpBuffer)
        return;
    const BitmapGVPColor aColor(*mpLineColor);
    const qint64 nW = Width();
    const qint64 nH = Height();
    // Each pixel is tested on its own, so end points may lie outside the image. The loops still
    // walk the full length of the line.
    auto plot = [&](qint64 x, qint64 y) {
        if (x >= 0 && y >= 0 && x < nW && y < nH)
            SetPixel(y, x, aColor);
    };

    const qint64 x1 = rStart.x, y1 = rStart.y, x2 = rEnd.x, y2 = rEnd.y;
    if (x1 == x2) {
        const qint64 nStep = y2 >= y1 ? 1 : -1;
        // The end test comes after plotting, so both ends are drawn and a line whose ends coincide
        // sets one pixel.
        for (qint64 y = y1;; y += nStep) {
            plot(x1, y);
            if (y == y2)
                break;
        }
        return;
    }
    if (y1 == y2) {
        const qint64 nStep = x2 >= x1 ? 1 : -1;
        for (qint64 x = x1;; x += nStep) {
            plot(x, y1);
            if (x == x2)
                break;
        }
        return;
    }

    const qint64 nDX = std::llabs(x2 - x1);
    const qint64 nDY = std::llabs(y2 - y1);
    // Bresenham's method, stepping along the longer axis. The ends are swapped where needed so
    // that this axis runs upwards, which makes a line cover the same pixels in either direction.
    if (nDX >= nDY) {
        qint64 nX, nY, nEndX, nEndY;
        if (x1 < x2) {
            nX = x1; nY = y1; nEndX = x2; nEndY = y2;
        } else {
            nX = x2; nY = y2; nEndX = x1; nEndY = y1;
        }
        const qint64 nDYStep = nY < nEndY ? 1 : -1;
        const qint64 nDPos = 2 * nDY;
        const qint64 nDNeg = 2 * (nDY - nDX);
        // nD tells when the short axis has to step. From (0, 0) to (4, 2) it starts at 0 with
        // steps of 4 and -4, and the pixels are (0, 0), (1, 1), (2, 1), (3, 2) and (4, 2).
        qint64 nD = 2 * nDY - nDX;
        for (; nX <= nEndX; ++nX) {
            plot(nX, nY);
            if (nD < 0) {
                nD += nDPos;
            } else {
                nD += nDNeg;
                nY += nDYStep;
            }
        }
    } else {
        qint64 nX, nY, nEndX, nEndY;
        // The same scheme with x and y exchanged for steep lines. y1 and y2 differ here, as
        // horizontal lines have already returned.
        if (y1 < y2) {
            nX = x1; nY = y1; nEndX = x2; nEndY = y2;
        } else {
            nX = x2; nY = y2; nEndX = x1; nEndY = y1;
        }
        const qint64 nDXStep = nX < nEndX ? 1 : -1;
        const qint64 nDPos = 2 * nDX;
        const qint64 nDNeg = 2 * (nDX - nDY);
        qint64 nD = 2 * nDX - nDY;
        for (; nY <= nEndY; ++nY) {
            plot(nX, nY);
            if (nD < 0) {
                nD += nDPos;
            } else {
                nD += nDNeg;
                nX += nDXStep;
            }
        }
    }
}

void BitmapWriteAccess::FillRect(const GVPRect& rRect)
{
    if (!mpFillColor || !mpBuffer || !Width() || !Height())
        return;
    // The marker for an empty side is an ordinary number to the comparisons below, so it has to be
    // caught before clipping.
    if (rRect.right == GVP_RECT_EMPTY || rRect.bottom == GVP_RECT_EMPTY)
        return;
    const qint64 nLeft = std::max<qint64>(rRect.left, 0);
    const qint64 nTop = std::max<qint64>(rRect.top, 0);
    // Right and bottom are inclusive, hence the - 1: in an image 10 wide, a right edge of 20
    // becomes 9. If the rectangle lies outside or is inverted, the loops do not run.
    const qint64 nRight = std::min<qint64>(rRect.right, Width() - 1);
    const qint64 nBottom = std::min<qint64>(rRect.bottom, Height() - 1);
    const BitmapGVPColor aColor(*mpFillColor);
    for (qint64 y = nTop; y <= nBottom; ++y)
        for (qint64 x = nLeft; x <= nRight; ++x)
            SetPixel(y, x, aColor);
}

void BitmapWriteAccess::Erase(const GVPColor& rColor)
{
    // A copy is needed because SetFillGVPColor deletes the current object. The copy is put back
    // afterwards, so the caller's fill colour survives. With a fully transparent rColor there is
    // no fill colour and the pixels stay as they are.
    BitmapGVPColor* pOldFill = mpFillColor ? new BitmapGVPColor(*mpFillColor) : nullptr;
    SetFillGVPColor(rColor);
    FillRect(GVPRect(0, 0, int(Width() - 1), int(Height() - 1)));
    delete mpFillColor;
    mpFillColor = pOldFill;
}

bool BitmapWriteAccess::ImplDrawOutline() const
{
    // An outline in the fill colour is skipped, counting on the fill to have painted it.
    return mpLineColor && (!mpFillColor || !(*mpLineColor == *mpFillColor));
}

void BitmapWriteAccess::DrawRect(const GVPRect& rRect)
{
    if (mpFillColor)
        FillRect(rRect);
    if (!ImplDrawOutline())
        return;
    // An empty side collapses onto left or top. FillRect paints nothing for such a rectangle, but
    // the outline still shows as a line or a single point.
    const int nRight = rRect.right == GVP_RECT_EMPTY ? rRect.left : rRect.right;
    const int nBottom = rRect.bottom == GVP_RECT_EMPTY ? rRect.top : rRect.bottom;
    const GVPPoint aTL(rRect.left, rRect.top);
    const GVPPoint aTR(nRight, rRect.top);
    const GVPPoint aBR(nRight, nBottom);
    const GVPPoint aBL(rRect.left, nBottom);
    DrawLine(aTL, aTR);
    DrawLine(aTR, aBR);
    DrawLine(aBR, aBL);
    DrawLine(aBL, aTL);
}

void BitmapWriteAccess::ImplFillRegion(YPLRegion& rRegion)
{
    // Clips the caller's region in place, so it should be a temporary one. Clipping first also
    // spares the enumeration from returning rectangles outside the image.
    rRegion.Intersect(GVPRect(0, 0, int(Width() - 1), int(Height() - 1)));
    if (rRegion.IsEmpty())
        return;
    YPLRegionEnumState* pState = rRegion.BeginEnumRects();
    GVPRect aRect;
    while (rRegion.GetEnumRects(pState, aRect))
        FillRect(aRect);
    // Ends the enumeration begun above; the early return for an empty region comes before it
    // starts, so the two calls stay paired.
    rRegion.EndEnumRects(pState);
}

void BitmapWriteAccess::ImplDrawPolyLine(const YPLPolygon& rPoly)
{
    const quint16 nSize = rPoly.GetSize();
    if (!nSize)
        return;
    for (quint16 i = 0; i + 1 < nSize; ++i)
        DrawLine(rPoly.GetPoint(i), rPoly.GetPoint(quint16(i + 1)));
    // Closes the outline unless the last point already repeats the first. A polygon of a single
    // point has no segment and draws nothing.
    if (rPoly.GetPoint(quint16(nSize - 1)) != rPoly.GetPoint(0))
        DrawLine(rPoly.GetPoint(quint16(nSize - 1)), rPoly.GetPoint(0));
}

void BitmapWriteAccess::FillPolygon(const YPLPolygon& rPoly)
{
    if (!rPoly.GetSize() || !mpFillColor || !mpBuffer)
        return;
    YPLRegion aRegion(rPoly);
    ImplFillRegion(aRegion);
}

void BitmapWriteAccess::DrawPolygon(const YPLPolygon& rPoly)
{
    // The fill goes first so that the outline is painted over it.
    if (mpFillColor)
        FillPolygon(rPoly);
    if (ImplDrawOutline())
        ImplDrawPolyLine(rPoly);
}

void BitmapWriteAccess::FillPolyPolygon(const YPLPolyPolygon& rPolyPoly)
{
    if (!rPolyPoly.Count() || !mpFillColor || !mpBuffer)
        return;
    // All polygons go into one region, so YPLRegion decides how overlapping ones combine; filling
    // them one by one could give another result.
    YPLRegion aRegion(rPolyPoly);
    ImplFillRegion(aRegion);
}

void BitmapWriteAccess::DrawPolyPolygon(const YPLPolyPolygon& rPolyPoly)
{
    if (mpFillColor)
        FillPolyPolygon(rPolyPoly);
    if (!ImplDrawOutline())
        return;
    // Each polygon is outlined and closed on its own, with no line joining it to the next.
    for (quint16 i = 0; i < rPolyPoly.Count(); ++i)
        ImplDrawPolyLine(rPolyPoly.GetObject(i));
}

// --- palette ---------------------------------------------------------------

void BitmapWriteAccess::SetPalette(const BitmapPalette& rPal)
{
    // Pixel indices are not touched, so existing pixels take on the colours of the new entries.
    if (mpBuffer)
        mpBuffer->maPalette = rPal;
}

void BitmapWriteAccess::SetPaletteEntryCount(quint16 nCount)
{
    if (mpBuffer)
        mpBuffer->maPalette.SetEntryCount(nCount);
}

void BitmapWriteAccess::SetPaletteColor(quint16 nIndex, const BitmapGVPColor& rColor)
{
    // An index past the end is ignored and does not enlarge the palette; SetPaletteEntryCount has
    // to be called first for that.
    if (mpBuffer && nIndex < mpBuffer->maPalette.GetEntryCount())
        mpBuffer->maPalette[nIndex] = rColor;
}
