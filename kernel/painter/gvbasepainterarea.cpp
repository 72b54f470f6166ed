// Pixel copies of the device painter. The core painter copies nothing; the
// rectangles are computed and clipped here and handed on.

#include "kernel/painter/gvbasepainter.h"

#include "kernel/painter/bitmap.h"
#include "kernel/painter/xtworect.h"
#include "kernel/painter/yplcorepainter.h"

namespace {

// Either edge alone marks the rectangle as empty, so this is tested before an edge is used in
// arithmetic: the marker is not a coordinate.
bool IsEmptyRect(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

// Half away from zero.
qint64 Round(double f)
{
    // The cast cuts toward zero, so half a unit is first added away from zero: 2.5 becomes 3 and
    // -2.5 becomes -3.
    return qint64(f > 0.0 ? f + 0.5 : f - 0.5);
}

// Clips the source of the record to the output area; false when nothing of
// it is left. With bScaleDest the destination shrinks in proportion.
bool ClipSource(XTwoRect& r, const GVPRect& rOut, bool bScaleDest)
{
    // Right and bottom are origin plus size, the same form ImplOutputArea uses, so that
    // subtracting the clipped edge from the old one below gives the overhang.
    const GVPRect aOld(int(r.mnSrcX), int(r.mnSrcY), int(r.mnSrcX + r.mnSrcWidth), int(r.mnSrcY + r.mnSrcHeight));
    GVPRect aSrc(aOld);
    aSrc.Intersection(rOut);
    if (IsEmptyRect(aSrc))
        return false;
    // Only the extent is trimmed here; the origins stay as they were. With source x 90, width 20
    // and an area ending at 100, the old right edge is 110, so 10 comes off and 10 remain. A
    // destination width of 40 then becomes 10 * 40 / 20 = 20.
    if (r.mnSrcX + r.mnSrcWidth - 1 > rOut.right) {
        // Saved because the scaling divides by the width before the trim. With bScaleDest it must
        // not be 0, which the callers check beforehand.
        const qint64 nOld = r.mnSrcWidth;
        r.mnSrcWidth -= qint64(aOld.right) - aSrc.right;
        if (bScaleDest)
            r.mnDestWidth = r.mnSrcWidth * r.mnDestWidth / nOld;
    }
    if (r.mnSrcY + r.mnSrcHeight - 1 > rOut.bottom) {
        const qint64 nOld = r.mnSrcHeight;
        r.mnSrcHeight -= qint64(aOld.bottom) - aSrc.bottom;
        if (bScaleDest)
            r.mnDestHeight = r.mnSrcHeight * r.mnDestHeight / nOld;
    }
    return true;
}

} // namespace

GVPRect GVBasePainter::ImplOutputArea() const
{
    // An offset of 10 and a width of 100 give a right edge of 110. ClipSource relies on this form
    // for the area it clips against.
    return GVPRect(int(mnOutOffX), int(mnOutOffY), int(mnOutOffX + mnOutWidth), int(mnOutOffY + mnOutHeight));
}

void GVBasePainter::CopyArea(const GVPPoint& rDestPt, const GVPPoint& rSrcPt, const GVPSize& rSrcSize, quint16)
{
    if (mnOutputKind == 2)
        return;
    // The copy must replace pixels whatever raster operation is set, so the old one is put back at
    // the end. A return added between the two calls would leave the painter overpainting.
    const RasterOp eOldRop = meRasterOp;
    SetRasterOp(ROP_OVERPAINT);
    if (mbInitClipRegion)
        ImplInitClipRegion();
    // Tested only after a pending clip region has been set up, since until then the flag may
    // describe the previous clip.
    if (!mbOutputClipped) {
        const qint64 w = ImplLogicWidthToDevicePixel(rSrcSize.cx);
        const qint64 h = ImplLogicHeightToDevicePixel(rSrcSize.cy);
        if (w && h) {
            XTwoRect aPosAry;
            aPosAry.mnSrcX = ImplLogicXToDevicePixel(rSrcPt.x);
            aPosAry.mnSrcY = ImplLogicYToDevicePixel(rSrcPt.y);
            aPosAry.mnDestX = ImplLogicXToDevicePixel(rDestPt.x);
            aPosAry.mnDestY = ImplLogicYToDevicePixel(rDestPt.y);
            aPosAry.mnSrcWidth = w;
            aPosAry.mnSrcHeight = h;
            // The destination extents are still unset here, so ClipSource must not scale them.
            // They are taken from the clipped source afterwards, which keeps the copy at one to
            // one.
            if (ClipSource(aPosAry, ImplOutputArea(), false)) {
                aPosAry.mnDestWidth = aPosAry.mnSrcWidth;
                aPosAry.mnDestHeight = aPosAry.mnSrcHeight;
                // A null source stands for this painter itself, as in ImplDrawOutDevDirect.
                mpCorePainter->CopyBits(&aPosAry, nullptr);
            }
        }
    }
    SetRasterOp(eOldRop);
}

void GVBasePainter::DrawOutDev(const GVPPoint& rDestPt, const GVPSize& rDestSize, const GVPPoint& rSrcPt,
                               const GVPSize& rSrcSize)
{
    if (mnOutputKind == 2)
        return;
    if (!ImplBeginOutDevCopy(rDestPt, rDestSize))
        return;
    XTwoRect aPosAry;
    aPosAry.mnSrcWidth = ImplLogicWidthToDevicePixel(rSrcSize.cx);
    aPosAry.mnSrcHeight = ImplLogicHeightToDevicePixel(rSrcSize.cy);
    aPosAry.mnDestWidth = ImplLogicWidthToDevicePixel(rDestSize.cx);
    aPosAry.mnDestHeight = ImplLogicHeightToDevicePixel(rDestSize.cy);
    // A zero extent has nothing to copy, and a zero source extent would be the divisor in
    // ClipSource.
    if (!aPosAry.mnSrcWidth || !aPosAry.mnSrcHeight || !aPosAry.mnDestWidth || !aPosAry.mnDestHeight)
        return;
    aPosAry.mnSrcX = ImplLogicXToDevicePixel(rSrcPt.x);
    aPosAry.mnSrcY = ImplLogicYToDevicePixel(rSrcPt.y);
    aPosAry.mnDestX = ImplLogicXToDevicePixel(rDestPt.x);
    aPosAry.mnDestY = ImplLogicYToDevicePixel(rDestPt.y);
    if (ClipSource(aPosAry, ImplOutputArea(), true))
        mpCorePainter->CopyBits(&aPosAry, nullptr);
}

void GVBasePainter::DrawOutDev(const GVPPoint& rDestPt, const GVPSize& rDestSize, const GVPPoint& rSrcPt,
                               const GVPSize& rSrcSize, const GVBasePainter& rOutDev)
{
    if (mnOutputKind == 2 || rOutDev.mnOutputKind == 2)
        return;
    if (!ImplBeginOutDevCopy(rDestPt, rDestSize))
        return;
    XTwoRect aPosAry;
    // The source is converted with the mapping of rOutDev and the destination with that of this
    // painter, as the two may differ in scale and origin.
    aPosAry.mnSrcX = rOutDev.ImplLogicXToDevicePixel(rSrcPt.x);
    aPosAry.mnSrcY = rOutDev.ImplLogicYToDevicePixel(rSrcPt.y);
    aPosAry.mnSrcWidth = rOutDev.ImplLogicWidthToDevicePixel(rSrcSize.cx);
    aPosAry.mnSrcHeight = rOutDev.ImplLogicHeightToDevicePixel(rSrcSize.cy);
    aPosAry.mnDestX = ImplLogicXToDevicePixel(rDestPt.x);
    aPosAry.mnDestY = ImplLogicYToDevicePixel(rDestPt.y);
    aPosAry.mnDestWidth = ImplLogicWidthToDevicePixel(rDestSize.cx);
    aPosAry.mnDestHeight = ImplLogicHeightToDevicePixel(rDestSize.cy);
    ImplDrawOutDevDirect(&rOutDev, &aPosAry);
}

// An inverting copy inverts the destination rectangle instead; false when
// that is done or all is clipped.
bool GVBasePainter::ImplBeginOutDevCopy(const GVPPoint& rDestPt, const GVPSize& rDestSize)
{
    if (meRasterOp == ROP_INVERT) {
        // The result of an inversion does not depend on source pixels, so the source rectangle is
        // not even looked at.
        DrawRect(GVPRect(rDestPt.x, rDestPt.y, rDestPt.x + rDestSize.cx, rDestPt.y + rDestSize.cy));
        return false;
    }
    if (mbInitClipRegion)
        ImplInitClipRegion();
    return !mbOutputClipped;
}

void GVBasePainter::ImplDrawOutDevDirect(const GVBasePainter* pSrcDev, XTwoRect* pPosAry)
{
    if (!pSrcDev || !pPosAry || !pPosAry->mnSrcWidth || !pPosAry->mnSrcHeight || !pPosAry->mnDestWidth
        || !pPosAry->mnDestHeight)
        return;
    if (!mpCorePainter)
        return;
    YPLCorePainter* pSrcCore = nullptr;
    // The source core stays null when both painters are the same; a different painter without a
    // core painter has no pixels to give, and the copy is dropped.
    if (pSrcDev != this) {
        pSrcCore = pSrcDev->mpCorePainter;
        if (!pSrcCore)
            return;
    }
    // The limit is the output area of the source painter, because it is the pixels read that must
    // exist.
    if (ClipSource(*pPosAry, pSrcDev->ImplOutputArea(), true))
        mpCorePainter->CopyBits(pPosAry, pSrcCore);
}

Bitmap GVBasePainter::GetBitmap(const GVPPoint& rSrcPt, const GVPSize& rSize) const
{
    // Reading back would need an off-screen painter with an output size,
    // which none can take: every area gives the empty bitmap.
    Q_UNUSED(rSrcPt);
    Q_UNUSED(rSize);
    return Bitmap();
}

quint64 ImplAdjustTwoRect(XTwoRect& r, const GVPSize& rSizePix)
{
    quint64 nMirrFlags = 0;
    // A negative extent means mirroring. Destination x 99 with width -100 becomes x 0 with width
    // 100, the same pixels 0 to 99; x is moved first because it needs the signed width. The source
    // is measured from the opposite edge: in a bitmap 50 wide, x 10 with width 20 becomes 50 - 10
    // - 20 = 20.
    if (r.mnDestWidth < 0) {
        r.mnDestX += r.mnDestWidth + 1;
        r.mnDestWidth = -r.mnDestWidth;
        r.mnSrcX = rSizePix.cx - r.mnSrcX - r.mnSrcWidth;
        nMirrFlags |= XTWORECT_MIRROR_HORZ;
    }
    if (r.mnDestHeight < 0) {
        r.mnDestY += r.mnDestHeight + 1;
        r.mnDestHeight = -r.mnDestHeight;
        r.mnSrcY = rSizePix.cy - r.mnSrcY - r.mnSrcHeight;
        nMirrFlags |= XTWORECT_MIRROR_VERT;
    }
    if (r.mnSrcX >= 0 && r.mnSrcX < rSizePix.cx && r.mnSrcY >= 0 && r.mnSrcY < rSizePix.cy
        && r.mnSrcX + r.mnSrcWidth <= rSizePix.cx && r.mnSrcY + r.mnSrcHeight <= rSizePix.cy)
        return nMirrFlags;

    GVPRect aSrc(int(r.mnSrcX), int(r.mnSrcY), int(r.mnSrcX + r.mnSrcWidth), int(r.mnSrcY + r.mnSrcHeight));
    aSrc.Intersection(GVPRect(0, 0, rSizePix.cx, rSizePix.cy));
    if (IsEmptyRect(aSrc)) {
        // No overlap is reported through four zero extents; the return value carries only the
        // mirror flags.
        r.mnSrcWidth = r.mnSrcHeight = r.mnDestWidth = r.mnDestHeight = 0;
        return nMirrFlags;
    }
    // The ratio compares the gaps between pixels, so first and last pixels match: 10 source pixels
    // on 19 give 18 / 9 = 2. A single pixel has no gap and gets 0 instead of a division by zero.
    const double fX = r.mnSrcWidth > 1 ? double(r.mnDestWidth - 1) / double(r.mnSrcWidth - 1) : 0.0;
    const double fY = r.mnSrcHeight > 1 ? double(r.mnDestHeight - 1) / double(r.mnSrcHeight - 1) : 0.0;
    // What is cut off in front of the source moves the destination by its scaled length: 3 columns
    // at a ratio of 2 move it by 6.
    const qint64 nDX = Round(double(aSrc.left - r.mnSrcX) * fX);
    const qint64 nDY = Round(double(aSrc.top - r.mnSrcY) * fY);
    // The old origins are overwritten below but still needed to place the far edges of the
    // destination.
    const qint64 nOldSrcX = r.mnSrcX;
    const qint64 nOldSrcY = r.mnSrcY;
    r.mnDestX += nDX;
    r.mnDestY += nDY;
    r.mnSrcX = aSrc.left;
    r.mnSrcY = aSrc.top;
    r.mnSrcWidth = aSrc.right >= aSrc.left ? aSrc.right - aSrc.left + 1 : aSrc.right - aSrc.left - 1;
    r.mnSrcHeight = aSrc.bottom >= aSrc.top ? aSrc.bottom - aSrc.top + 1 : aSrc.bottom - aSrc.top - 1;
    r.mnDestWidth = Round(fX * double(aSrc.right - nOldSrcX)) - nDX + 1;
    r.mnDestHeight = Round(fY * double(aSrc.bottom - nOldSrcY)) - nDY + 1;
    return nMirrFlags;
}
