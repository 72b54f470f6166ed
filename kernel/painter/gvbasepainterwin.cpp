// The device painter's figures in the Windows forms (designer and Windows
// runtime): Qt's own primitives and paths with the QPainter's current pen
// and brush, in place of the kernel's integer polygons.
#include "kernel/painter/gvbasepainter.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/painter/yplcorepainter.h"

#include <QtGui/QPainterPath>

namespace {

bool IsEmptyRect(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

qint64 Extent(qint64 nFrom, qint64 nTo)
{
    return nTo >= nFrom ? nTo - nFrom + 1 : nTo - nFrom - 1;
}

} // namespace

bool GVBasePainter::ImplHasDevice() const
{
    return mpCorePainter && mpCorePainter->GetDC();
}

// The QPainter always holds the latest line and fill state: a solid pen of
// width 1 in the line colour and a solid brush in the fill colour, or none.
void GVBasePainter::ImplWinHandColor(bool bLine)
{
    YPLCorePainter& rCore = *mpCorePainter;
    if (bLine) {
        const QPen& rPen = rCore.GetPen();
        rCore.SetPen(rPen.style() == Qt::NoPen ? QPen(Qt::NoPen) : QPen(QBrush(rPen.color()), 1, Qt::SolidLine));
    } else {
        const QBrush& rBrush = rCore.GetBrush();
        rCore.SetBrush(rBrush.style() == Qt::NoBrush ? QBrush(Qt::NoBrush)
                                                     : QBrush(rBrush.color(), Qt::SolidPattern));
    }
}

void GVBasePainter::DrawPath(const QPainterPath& rPath)
{
    if (!ImplHasDevice())
        return;
    if (mbInitClipRegion)
        ImplInitClipRegion();
    mpCorePainter->FillPath(rPath);
}

void GVBasePainter::DrawPathOutline(const QPainterPath& rPath)
{
    if (!ImplHasDevice())
        return;
    if (mbInitClipRegion)
        ImplInitClipRegion();
    mpCorePainter->DrawPolyPolygonBezier(rPath);
}

void GVBasePainter::DrawText(int nX, int nY, const QString& rText)
{
    if (ImplHasDevice())
        mpCorePainter->DrawText(nX, nY, rText);
}

void GVBasePainter::SetFont(const QFont& rFont)
{
    if (mpCorePainter)
        mpCorePainter->SetFont(rFont);
}

void GVBasePainter::DrawXPolygonOutline(const YPLXPolygon& rXPoly)
{
    if (rXPoly.GetSize() <= 1 || !ImplHasDevice() || !rXPoly.GetPointCount())
        return;
    QPainterPath aPath;
    rXPoly.GenPath(aPath);
    mpCorePainter->DrawPolyPolygonBezier(aPath);
}

void GVBasePainter::ImplWinDrawRect(const GVPRect& rRect)
{
    GVPRect r = ImplLogicToDevicePixel(rRect);
    if (IsEmptyRect(r) || !ImplHasDevice())
        return;
    r.Justify();
    if (mbInitClipRegion)
        ImplInitClipRegion();
    mpCorePainter->DrawRect(r.left, r.top, Extent(r.left, r.right), Extent(r.top, r.bottom));
}

// Round corners take radii in device pixels.
void GVBasePainter::ImplWinDrawRect(const GVPRect& rRect, quint64 nHorzRadius, quint64 nVertRadius)
{
    const GVPRect r = ImplLogicToDevicePixel(rRect);
    if (IsEmptyRect(r) || !ImplHasDevice())
        return;
    if (mbInitClipRegion)
        ImplInitClipRegion();
    if (!nHorzRadius && !nVertRadius) {
        mpCorePainter->DrawRect(r.left, r.top, Extent(r.left, r.right), Extent(r.top, r.bottom));
        return;
    }
    if (mbFillColor)
        mpCorePainter->FillRoundRect(r, qint64(nHorzRadius), qint64(nVertRadius), Qt::AbsoluteSize);
    else
        mpCorePainter->FrameRoundRect(r, qint64(nHorzRadius), qint64(nVertRadius), Qt::AbsoluteSize);
}

// Round corners take Qt roundness values, as the controls and mark handles
// that call it expect.
void GVBasePainter::ImplWinSDrawRect(const GVPRect& rRect, quint64 nHorzRound, quint64 nVertRound)
{
    const GVPRect r = ImplLogicToDevicePixel(rRect);
    if (IsEmptyRect(r) || !ImplHasDevice())
        return;
    if (nHorzRound || nVertRound) {
        if (mbFillColor)
            mpCorePainter->FillRoundRect(r, qint64(nHorzRound), qint64(nVertRound), Qt::RelativeSize);
        else
            mpCorePainter->FrameRoundRect(r, qint64(nHorzRound), qint64(nVertRound), Qt::RelativeSize);
        return;
    }
    if (mbFillColor)
        mpCorePainter->FillRect(r);
    else
        mpCorePainter->FrameRect(r);
}

// The line colour is not asked: with fill off the ellipse is outlined with
// the QPainter's pen whatever it is.
void GVBasePainter::ImplWinDrawEllipse(const GVPRect& rRect, bool bClip)
{
    const GVPRect r = ImplLogicToDevicePixel(rRect);
    if (IsEmptyRect(r) || !ImplHasDevice())
        return;
    if (bClip && mbInitClipRegion)
        ImplInitClipRegion();
    if (mbFillColor)
        mpCorePainter->FillEllipse(r);
    else
        mpCorePainter->FrameEllipse(r);
}

void GVBasePainter::ImplWinDrawArcShape(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd,
                                        int nStyle, bool bClip)
{
    const GVPRect r = ImplLogicToDevicePixel(rRect);
    if (IsEmptyRect(r) || !ImplHasDevice())
        return;
    if (bClip && mbInitClipRegion)
        ImplInitClipRegion();
    const YPLXPolygon aXPoly(r, rStart, rEnd, nStyle);
    if (aXPoly.GetSize() <= 1)
        return;
    QPainterPath aPath;
    aXPoly.GenPath(aPath);
    if (nStyle != 1 && mbFillColor)
        mpCorePainter->FillPath(aPath);
    else
        mpCorePainter->DrawPolyPolygonBezier(aPath);
}
