/*
 * Turns drawing calls in logic coordinates into calls of the core painter, which it owns, by
 * adding the output offset. The Draw family works with state kept here: colours, raster operation
 * and clip region are stored with pending flags, and the next drawing call applies what is pending
 * before it draws. The SDraw family skips that step and uses the pen, brush and clip that the core
 * painter already holds. Round shapes become polygons, wide and dashed lines are split into pieces
 * by a line converter, and bezier polygons are flattened when the core painter declines them. On
 * the Windows forms several shapes branch off to ImplWin methods at once.
 */
#include "kernel/painter/gvbasepainter.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/ypllineconverter.h"
#include "kernel/geometry/ypllineinfo.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/painter/yplcorepainter.h"

#include <QtGui/QPainterPath>

#include <vector>

namespace {

// Marks the absence of a colour. The code below treats every value above 0xFFFFFF as no colour.
const quint32 nNoColor = 0xFFFFFFFF;

bool Win()
{
    return YPLCorePainter::IsWindowsForm();
}

bool IsEmptyRect(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

// Both edges count, so 10 to 19 is 10 units and 19 to 10 is -10; the result is never 0.
qint64 Extent(qint64 nFrom, qint64 nTo)
{
    return nTo >= nFrom ? nTo - nFrom + 1 : nTo - nFrom - 1;
}

// The top byte of the value is dropped and the alpha is always 255.
QColor Opaque(quint32 c)
{
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF), 255);
}

// The draw-mode substitution of a line (bLine) or fill colour.
quint32 Substitute(quint32 c, quint64 nMode, bool bLine)
{
    const quint64 nBlack = bLine ? DRAWMODE_BLACKLINE : DRAWMODE_BLACKFILL;
    const quint64 nWhite = bLine ? DRAWMODE_WHITELINE : DRAWMODE_WHITEFILL;
    const quint64 nGray = bLine ? DRAWMODE_GRAYLINE : DRAWMODE_GRAYFILL;
    const quint64 nGhost = bLine ? DRAWMODE_GHOSTEDLINE : DRAWMODE_GHOSTEDFILL;
    // Lines have no such mode: with 0 here the branch for it below cannot be taken.
    const quint64 nNoFill = bLine ? quint64(0) : quint64(DRAWMODE_NOFILL);
    // Without a mode that concerns this kind of colour, or without a colour at all, the value
    // passes unchanged.
    if (!(nMode & (nBlack | nWhite | nGray | nGhost | nNoFill)) || c > 0xFFFFFF)
        return c;
    // One replacement at most is made, black winning over white, white over gray and gray over no
    // fill. Ghosting comes afterwards and works on the replaced colour.
    if (nMode & nBlack) {
        c = 0;
    } else if (nMode & nWhite) {
        c = 0xFFFFFF;
    } else if (nMode & nGray) {
        const quint32 r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        // The weights add up to 256, so white stays 255 after the shift. Pure red gives 77 * 255
        // >> 8 = 76 in each channel.
        const quint32 l = (28 * b + 77 * r + 151 * g) >> 8;
        c = (l << 16) | (l << 8) | l;
    } else if (nMode & nNoFill) {
        c = nNoColor;
    }
    if (nMode & nGhost) {
        // Halves each channel and lifts it into the upper half of the range: 0x00 becomes 0x80,
        // 0x40 becomes 0xA0 and 0xFF stays 0xFF.
        const quint32 r = (((c >> 16) & 0xFF) >> 1) | 0x80;
        const quint32 g = (((c >> 8) & 0xFF) >> 1) | 0x80;
        const quint32 b = ((c & 0xFF) >> 1) | 0x80;
        c = (r << 16) | (g << 8) | b;
    }
    return c;
}

} // namespace

YPLPolygon ImplSubdivideBezier(const YPLPolygon& rPoly)
{
    YPLPolygon aResult;
    rPoly.AdaptiveSubdivide(aResult, 1.0);
    return aResult;
}

YPLPolyPolygon ImplSubdivideBezier(const YPLPolyPolygon& rPolyPoly)
{
    // The result has one polygon for each source polygon, in the same order.
    YPLPolyPolygon aResult(rPolyPoly.Count(), 16);
    for (quint16 i = 0; i < rPolyPoly.Count(); ++i)
        aResult.Insert(ImplSubdivideBezier(rPolyPoly.GetObject(i)));
    return aResult;
}

// The core painter is created here and deleted in the destructor. A null region means that nothing
// is clipped, unlike an empty region, which clips all output away.
GVBasePainter::GVBasePainter() : mpCorePainter(new YPLCorePainter), maRegion(REGION_NULL)
{
    maMapRes.mnMapScNumX = maMapRes.mnMapScNumY = 1;
    maMapRes.mnMapScDenomX = maMapRes.mnMapScDenomY = 1;
}

GVBasePainter::~GVBasePainter()
{
    delete mpCorePainter;
}

void GVBasePainter::SetDC(CDC* pDC)
{
    if (!mpCorePainter)
        return;
    mpCorePainter->SetDC(pDC);
}

CDC* GVBasePainter::GetDC() const
{
    return mpCorePainter ? mpCorePainter->GetDC() : nullptr;
}

quint16 GVBasePainter::GetBitCount() const
{
    return mpCorePainter ? mpCorePainter->GetBitCount() : 0;
}

quint64 GVBasePainter::GetColorCount() const
{
    // 24 bits give 16777216 colours; without a core painter the bit count is 0 and the result 1.
    return quint64(1) << GetBitCount();
}

// Draws straight on the given context: no offset is added, and no colour or clip of this painter
// is applied.
void GVBasePainter::XDrawLine(CDC* pDC, const GVPPoint& rStart, const GVPPoint& rEnd)
{
    if (pDC)
        pDC->drawLine(rStart.x, rStart.y, rEnd.x, rEnd.y);
}

// --- colours ---------------------------------------------------------------

void GVBasePainter::SetLineColor()
{
    ImplSetColor(true, nNoColor);
}

void GVBasePainter::SetLineColor(const GVPColor& rColor)
{
    ImplSetColor(true, quint32(rColor));
}

void GVBasePainter::SetFillColor()
{
    ImplSetColor(false, nNoColor);
}

void GVBasePainter::SetFillColor(const GVPColor& rColor)
{
    ImplSetColor(false, quint32(rColor));
}

// The colour reaches the core painter at once (for the SDraw family) and is
// marked pending for the raster operation of the next Draw.
void GVBasePainter::ImplSetColor(bool bLine, quint32 nColor)
{
    // The draw mode is applied here and the replaced colour is what gets stored, so a later change
    // of mode does not reach a colour already set.
    const quint32 c = Substitute(nColor, mnDrawMode, bLine);
    bool& rOn = bLine ? mbLineColor : mbFillColor;
    GVPColor& rStored = bLine ? maLineColor : maFillColor;
    bool& rPending = bLine ? mbInitLineColor : mbInitFillColor;
    // The Windows forms hand the colour to the QPainter even when it is the
    // one already held: a pen or brush set since must give way to it.
    if (c > 0xFFFFFF) {
        if (rOn || Win()) {
            rOn = false;
            rStored = GVPColor(nNoColor);
            rPending = true;
            bLine ? mpCorePainter->SetLineColor() : mpCorePainter->SetFillColor();
            if (Win())
                ImplWinHandColor(bLine);
        }
        return;
    }
    // Repeating the current colour costs nothing and leaves the pending flag as it is.
    if (rOn && quint32(rStored) == c && !Win())
        return;
    rOn = true;
    rStored = GVPColor(c);
    rPending = true;
    bLine ? mpCorePainter->SetLineColor(c) : mpCorePainter->SetFillColor(c);
    if (Win())
        ImplWinHandColor(bLine);
}

void GVBasePainter::SetRasterOp(RasterOp eRasterOp)
{
    if (eRasterOp == meRasterOp)
        return;
    // The raster operation decides how ImplInitColor hands the colours over, so both have to be
    // applied again even though neither has changed.
    mbInitLineColor = mbInitFillColor = true;
    meRasterOp = eRasterOp;
    mpCorePainter->SetXORMode(eRasterOp == ROP_XOR || eRasterOp == ROP_INVERT ? 1 : 0);
}

void GVBasePainter::SetPen(const QPen& rPen)
{
    // Goes directly to the core painter. The stored line colour and its pending flag are left
    // alone, so a colour still pending is applied over this pen by the next Draw call that uses
    // lines.
    mpCorePainter->SetPen(rPen);
}

void GVBasePainter::SetBrush(const QBrush& rBrush)
{
    mpCorePainter->SetBrush(rBrush);
}

void GVBasePainter::SetPenAttr(const GVPColor& rColor, qint32 nWidth, qint32 nStyle)
{
    mpCorePainter->SetPen(QPen(QBrush(Opaque(rColor)), nWidth, Qt::PenStyle(nStyle)));
}

void GVBasePainter::SetBrushAttr(qint32 nStyle, const GVPColor& rColor, const GVPColor&)
{
    mpCorePainter->SetBrush(QBrush(Opaque(rColor), Qt::BrushStyle(nStyle)));
}

void GVBasePainter::SetRefPoint()
{
    mbRefPoint = false;
    maRefPoint = GVPPoint(0, 0);
}

void GVBasePainter::SetRefPoint(const GVPPoint& rRefPoint)
{
    // The flag is kept apart from the point because (0, 0) is a valid reference; the line
    // converters get the point only while the flag is set.
    mbRefPoint = true;
    maRefPoint = rRefPoint;
}

void GVBasePainter::ImplInitLineColor()
{
    ImplInitColor(true);
}

void GVBasePainter::ImplInitFillColor()
{
    ImplInitColor(false);
}

// Passes the stored line or fill colour to the core painter in the form the raster operation
// needs, then clears the pending flag. ROP_0, ROP_1 and ROP_INVERT ignore the stored colour and
// select a fixed one by number. ROP_XOR uses the normal colour, since SetRasterOp has already
// switched the core painter to XOR mode.
void GVBasePainter::ImplInitColor(bool bLine)
{
    const bool bOn = bLine ? mbLineColor : mbFillColor;
    const quint32 c = quint32(bLine ? maLineColor : maFillColor) & 0xFFFFFF;
    YPLCorePainter& rCore = *mpCorePainter;
    if (!bOn) {
        bLine ? rCore.SetLineColor() : rCore.SetFillColor();
    } else if (meRasterOp == ROP_0 || meRasterOp == ROP_1 || meRasterOp == ROP_INVERT) {
        const quint16 n = meRasterOp == ROP_0 ? 0 : meRasterOp == ROP_1 ? 1 : 2;
        bLine ? rCore.SetROPLineColor(n) : rCore.SetROPFillColor(n);
    } else {
        bLine ? rCore.SetLineColor(c) : rCore.SetFillColor(c);
    }
    if (Win())
        ImplWinHandColor(bLine);
    (bLine ? mbInitLineColor : mbInitFillColor) = false;
}

// --- clip region -----------------------------------------------------------

void GVBasePainter::ImplSetClipRegion(const YPLRegion* pRegion)
{
    // A region replaces the current one and a null pointer removes it. The core painter is not
    // touched here: the flag set at the end makes the next drawing call pass the change on.
    if (pRegion) {
        maRegion = *pRegion;
        mbClipRegion = true;
    } else {
        // There was no clip region, so nothing has to be passed on.
        if (!mbClipRegion)
            return;
        maRegion = YPLRegion(REGION_NULL);
        mbClipRegion = false;
    }
    mbInitClipRegion = true;
}

void GVBasePainter::SetClipRegion()
{
    ImplSetClipRegion(nullptr);
}

void GVBasePainter::SetClipRegion(const YPLRegion& rRegion)
{
    if (rRegion.IsNull()) {
        ImplSetClipRegion(nullptr);
        return;
    }
    // The region is kept in pixels, and GetClipRegion converts it back. It therefore stays in
    // place on the device when the mapping changes later.
    const YPLRegion aRegion = LogicToPixel(rRegion);
    ImplSetClipRegion(&aRegion);
}

void GVBasePainter::IntersectClipRegion(const GVPRect& rRect)
{
    maRegion.Intersect(ImplLogicToDevicePixel(rRect));
    mbClipRegion = true;
    mbInitClipRegion = true;
}

void GVBasePainter::IntersectClipRegion(const YPLRegion& rRegion)
{
    // A null region stands for no restriction, so the current clip stays as it is.
    if (rRegion.IsNull())
        return;
    maRegion.Intersect(LogicToPixel(rRegion));
    mbClipRegion = true;
    mbInitClipRegion = true;
}

void GVBasePainter::MoveClipRegion(qint64 nHorzMove, qint64 nVertMove)
{
    // Without a clip region there is nothing to move, and no update is made pending.
    if (!mbClipRegion)
        return;
    maRegion.Move(ImplLogicWidthToDevicePixel(nHorzMove), ImplLogicHeightToDevicePixel(nVertMove));
    mbInitClipRegion = true;
}

YPLRegion GVBasePainter::GetClipRegion() const
{
    return PixelToLogic(maRegion);
}

YPLRegion GVBasePainter::GetActiveClipRegion() const
{
    return GetClipRegion();
}

bool GVBasePainter::ImplSelectClipRegion(YPLCorePainter* pCore, const YPLRegion& rRegion)
{
    YPLRegion aRegion(rRegion);
    pCore->BeginSetClipRegion(aRegion.GetRectCount());
    // Turns false as soon as one rectangle is refused, yet the remaining ones are still added,
    // because the call stands before bOk in the condition.
    bool bOk = true;
    YPLRegionInfo aInfo;
    qint64 x, y, w, h;
    for (bool b = aRegion.ImplGetFirstRect(aInfo, x, y, w, h); b;
         b = aRegion.ImplGetNextRect(aInfo, x, y, w, h))
        bOk = pCore->UnionClipRegion(x, y, w, h) && bOk;
    pCore->EndSetClipRegion();
    return bOk;
}

// Brings the core painter's clip in line with the stored region. An empty region is not sent as
// rectangles; it only sets mbOutputClipped, which methods such as Invert and GetPixel test before
// they go on. With no region the core painter is reset, but only if a clip was set before.
void GVBasePainter::ImplInitClipRegion()
{
    if (mbClipRegion) {
        if (maRegion.GetType() == REGION_EMPTY) {
            mbOutputClipped = true;
        } else {
            mbOutputClipped = false;
            ImplSelectClipRegion(mpCorePainter, maRegion);
        }
        mbClipRegionSet = true;
    } else {
        if (mbClipRegionSet) {
            mpCorePainter->ResetClipRegion();
            mbClipRegionSet = false;
        }
        mbOutputClipped = false;
    }
    mbInitClipRegion = false;
}

void GVBasePainter::ImplHandPenBrush()
{
    mpCorePainter->SetPen(mpCorePainter->GetPen());
    mpCorePainter->SetBrush(mpCorePainter->GetBrush());
}

// Applies what is pending before a Draw call. The clip is always brought up to date, the colours
// only when the caller uses them: a colour not asked for stays pending for a later call. Each step
// clears its own flag, so repeated drawing with unchanged state costs only the tests.
void GVBasePainter::ImplApplyLineFill(bool bLine, bool bFill)
{
    if (mbInitClipRegion)
        ImplInitClipRegion();
    if (bLine && mbInitLineColor)
        ImplInitLineColor();
    if (bFill && mbInitFillColor)
        ImplInitFillColor();
}

// --- device conversions ----------------------------------------------------

GVPPoint GVBasePainter::ImplLogicToDevicePixel(const GVPPoint& rLogicPt) const
{
    return GVPPoint(int(ImplLogicXToDevicePixel(rLogicPt.x)), int(ImplLogicYToDevicePixel(rLogicPt.y)));
}

namespace {

GVPRect MovedRect(const GVPRect& r, qint64 dx, qint64 dy)
{
    // The empty mark is a special value of right or bottom. Adding an offset to it would turn it
    // into an ordinary coordinate, and the callers would no longer see the rectangle as empty.
    if (IsEmptyRect(r))
        return r;
    return GVPRect(int(r.left + dx), int(r.top + dy), int(r.right + dx), int(r.bottom + dy));
}

// Polygons are copied only when there is an offset to add.
template <typename T>
T Moved(const T& rValue, qint64 dx, qint64 dy)
{
    if (!dx && !dy)
        return rValue;
    T aCopy(rValue);
    aCopy.Move(long(dx), long(dy));
    return aCopy;
}

} // namespace

GVPRect GVBasePainter::ImplLogicToDevicePixel(const GVPRect& rLogicRect) const
{
    return MovedRect(rLogicRect, mnOutOffX, mnOutOffY);
}

YPLPolygon GVBasePainter::ImplLogicToDevicePixel(const YPLPolygon& rLogicPoly) const
{
    return Moved(rLogicPoly, mnOutOffX, mnOutOffY);
}

YPLPolyPolygon GVBasePainter::ImplLogicToDevicePixel(const YPLPolyPolygon& rLogicPolyPoly) const
{
    return Moved(rLogicPolyPoly, mnOutOffX, mnOutOffY);
}

GVPRect GVBasePainter::ImplDevicePixelToLogic(const GVPRect& rPixelRect) const
{
    return MovedRect(rPixelRect, -mnOutOffX, -mnOutOffY);
}

YPLRegion GVBasePainter::ImplPixelToDevicePixel(const YPLRegion& rRegion) const
{
    if (!mnOutOffX && !mnOutOffY)
        return rRegion;
    return Moved(rRegion, mnOutOffX + mnPixelOffX, mnOutOffY + mnPixelOffY);
}

// --- Draw family -----------------------------------------------------------

void GVBasePainter::DrawPixel(const GVPPoint& rPt)
{
    if (!mbLineColor)
        return;
    ImplApplyLineFill(true, false);
    const GVPPoint p = ImplLogicToDevicePixel(rPt);
    mpCorePainter->DrawPixel(p.x, p.y);
}

void GVBasePainter::DrawPixel(const GVPPoint& rPt, const GVPColor& rColor)
{
    ImplApplyLineFill(false, false);
    const GVPPoint p = ImplLogicToDevicePixel(rPt);
    // A colour given with the call has not passed through ImplSetColor, so the draw mode is
    // applied here.
    mpCorePainter->DrawPixel(p.x, p.y, Opaque(Substitute(quint32(rColor), mnDrawMode, true)));
}

// Draws each point in its own colour, or in the line colour when pColors is null. Otherwise
// pColors must hold at least as many entries as rPts has points.
void GVBasePainter::DrawPixel(const YPLPolygon& rPts, const GVPColor* pColors)
{
    if (!rPts.GetSize())
        return;
    ImplApplyLineFill(false, false);
    if (mbOutputClipped)
        return;
    const YPLPolygon aPts = ImplLogicToDevicePixel(rPts);
    for (quint16 i = 0; i < aPts.GetSize(); ++i) {
        const quint32 c = pColors ? quint32(pColors[i]) : quint32(maLineColor);
        mpCorePainter->DrawPixel(aPts.GetPoint(i).x, aPts.GetPoint(i).y,
                                 Opaque(Substitute(c, mnDrawMode, true)));
    }
}

void GVBasePainter::DrawPixel(const YPLPolygon& rPts, const GVPColor& rColor)
{
    if (quint32(rColor) == nNoColor || !rPts.GetSize())
        return;
    // Repeats the colour once for each point, so that the overload with a colour array can do the
    // work.
    std::vector<GVPColor> aColors(rPts.GetSize(), rColor);
    DrawPixel(rPts, aColors.data());
}

void GVBasePainter::DrawLine(const GVPPoint& rStart, const GVPPoint& rEnd)
{
    // A line without a line colour is invisible, so not even the pending state is applied.
    if (!mbLineColor)
        return;
    ImplApplyLineFill(true, false);
    const GVPPoint a = ImplLogicToDevicePixel(rStart);
    const GVPPoint b = ImplLogicToDevicePixel(rEnd);
    mpCorePainter->DrawLine(a.x, a.y, b.x, b.y);
}

// Draws a wide line as filled polygons: the line colour serves as fill and the outline is switched
// off, since it would make the line wider. Coordinates must already be device pixels and the clip
// must be up to date, as only colours are handled here.
void GVBasePainter::ImplDrawWidePieces(YPLLineConverterImpl& rConv)
{
    // Both colours are saved first because the setters below overwrite the stored values.
    const GVPColor aOldLine = maLineColor;
    const GVPColor aOldFill = maFillColor;
    SetLineColor();
    // The pieces go directly to the core painter, past ImplApplyLineFill, so the pending colours
    // are applied by hand.
    ImplInitLineColor();
    SetFillColor(aOldLine);
    ImplInitFillColor();
    for (const YPLPolygon* p = rConv.ImplGetFirst(); p; p = rConv.ImplGetNext())
        mpCorePainter->DrawPolygon(p->GetSize(), p->GetConstPointAry());
    // Restoring marks the colours as pending where needed. A fill switched off by SetFillColor()
    // comes back switched off, because its stored value is the no-colour mark.
    SetLineColor(aOldLine);
    SetFillColor(aOldFill);
}

void GVBasePainter::DrawLine(const GVPPoint& rStart, const GVPPoint& rEnd, const YPLLineInfo& rLineInfo)
{
    // Width 0 and solid is the default line, left to the plain overload.
    if (rLineInfo.GetWidth() == 0 && rLineInfo.GetStyle() == YPLLINE_SOLID) {
        DrawLine(rStart, rEnd);
        return;
    }
    if (!mbLineColor || rLineInfo.GetStyle() == YPLLINE_NONE)
        return;
    if (mbInitClipRegion)
        ImplInitClipRegion();
    const YPLLineInfo aInfo(rLineInfo);
    const GVPPoint a = ImplLogicToDevicePixel(rStart);
    const GVPPoint b = ImplLogicToDevicePixel(rEnd);
    // Wide or dashed lines go through the converter, which splits the two-point polygon into
    // pieces. A solid line of width 1 falls through to the single call at the end.
    if (aInfo.GetWidth() > 1 || aInfo.GetStyle() == YPLLINE_DASH) {
        const GVPPoint aPts[2] = {a, b};
        YPLLineConverterImpl aConv(YPLPolygon(2, aPts), aInfo, mbRefPoint ? &maRefPoint : nullptr);
        if (aInfo.GetWidth() <= 1) {
            if (mbInitLineColor)
                ImplInitLineColor();
            // Thin dashes come as pieces of two points, each drawn as one line with the current
            // pen.
            for (const YPLPolygon* p = aConv.ImplGetFirst(); p; p = aConv.ImplGetNext())
                mpCorePainter->DrawLine(p->GetPoint(0).x, p->GetPoint(0).y, p->GetPoint(1).x,
                                        p->GetPoint(1).y);
        } else {
            ImplDrawWidePieces(aConv);
        }
        return;
    }
    if (mbInitLineColor)
        ImplInitLineColor();
    mpCorePainter->DrawLine(a.x, a.y, b.x, b.y);
}

void GVBasePainter::DrawRect(const GVPRect& rRect)
{
    if (Win())
        return ImplWinDrawRect(rRect);
    if (!mbLineColor && !mbFillColor)
        return;
    GVPRect r = ImplLogicToDevicePixel(rRect);
    if (IsEmptyRect(r))
        return;
    ImplApplyLineFill(true, true);
    // Puts the edges in order, so that both extents below are positive: left 10 and right 19 give
    // a width of 10.
    r.Justify();
    mpCorePainter->DrawRect(r.left, r.top, Extent(r.left, r.right), Extent(r.top, r.bottom));
}

void GVBasePainter::ImplDrawShapePolygon(const YPLPolygon& rPoly, bool bFilled)
{
    // Without a fill the outline is drawn as a polyline, so the polygon has to end at its starting
    // point for the outline to close.
    if (bFilled)
        mpCorePainter->DrawPolygon(rPoly.GetSize(), rPoly.GetConstPointAry());
    else
        mpCorePainter->DrawPolyLine(rPoly.GetSize(), rPoly.GetConstPointAry());
}

void GVBasePainter::DrawRect(const GVPRect& rRect, quint64 nHorzRadius, quint64 nVertRadius)
{
    if (Win())
        return ImplWinDrawRect(rRect, nHorzRadius, nVertRadius);
    if (!mbLineColor && !mbFillColor)
        return;
    const GVPRect r = ImplLogicToDevicePixel(rRect);
    if (IsEmptyRect(r))
        return;
    ImplApplyLineFill(true, true);
    ImplDrawDeviceRect(r, nHorzRadius, nVertRadius);
}

// Square corners go to the core painter as they are, round ones as a polygon.
void GVBasePainter::ImplDrawDeviceRect(const GVPRect& r, quint64 nHorzRadius, quint64 nVertRadius)
{
    if (!nHorzRadius && !nVertRadius) {
        mpCorePainter->DrawRect(r.left, r.top, Extent(r.left, r.right), Extent(r.top, r.bottom));
        return;
    }
    const YPLPolygon aPoly(r, quint32(nHorzRadius), quint32(nVertRadius));
    // A polygon of fewer than two points has no edge to draw.
    if (aPoly.GetSize() > 1)
        ImplDrawShapePolygon(aPoly, mbFillColor);
}

namespace {

// The radii are half of the inclusive extent, the centre half of the plain difference. A rectangle
// from 0 to 9 gives centre 4 and radius 5.
YPLPolygon EllipsePolygon(const GVPRect& r)
{
    const GVPPoint aCenter(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
    const long nRadX = long(Extent(r.left, r.right) >> 1);
    const long nRadY = long(Extent(r.top, r.bottom) >> 1);
    return YPLPolygon(aCenter, nRadX, nRadY, 0);
}

} // namespace

// Outlined, and filled when there is a fill colour: the polygon that
// makePoly builds from the device rectangle.
template <typename MakePoly>
void GVBasePainter::ImplDrawRectShape(const GVPRect& rRect, MakePoly makePoly)
{
    // Shared path of ellipse, pie and chord. The builder gets the rectangle after the offset has
    // been added, and runs only when there is a colour to draw with and the rectangle is not
    // empty.
    if (!mbLineColor && !mbFillColor)
        return;
    const GVPRect r = ImplLogicToDevicePixel(rRect);
    if (IsEmptyRect(r))
        return;
    ImplApplyLineFill(true, mbFillColor);
    ImplDrawShapePolygon(makePoly(r), mbFillColor);
}

void GVBasePainter::DrawEllipse(const GVPRect& rRect)
{
    if (Win())
        return ImplWinDrawEllipse(rRect, true);
    ImplDrawRectShape(rRect, EllipsePolygon);
}

void GVBasePainter::DrawArc(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd)
{
    // An arc has no area, so the fill colour plays no part: it is neither tested nor applied, and
    // may stay pending.
    if (!mbLineColor)
        return;
    if (Win())
        return ImplWinDrawArcShape(rRect, rStart, rEnd, YPL_POLY_ARC, true);
    const GVPRect r = ImplLogicToDevicePixel(rRect);
    if (IsEmptyRect(r))
        return;
    ImplApplyLineFill(true, false);
    const YPLPolygon aPoly(r, rStart, rEnd, YPL_POLY_ARC);
    mpCorePainter->DrawPolyLine(aPoly.GetSize(), aPoly.GetConstPointAry());
}

void GVBasePainter::DrawPie(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd)
{
    if (Win())
        return ImplWinDrawArcShape(rRect, rStart, rEnd, YPL_POLY_PIE, true);
    // The lambda holds the two points by reference, which is enough because it is used up within
    // this call.
    ImplDrawRectShape(rRect, [&](const GVPRect& r) { return YPLPolygon(r, rStart, rEnd, YPL_POLY_PIE); });
}

void GVBasePainter::DrawChord(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd)
{
    if (Win())
        return ImplWinDrawArcShape(rRect, rStart, rEnd, YPL_POLY_CHORD, true);
    ImplDrawRectShape(rRect, [&](const GVPRect& r) { return YPLPolygon(r, rStart, rEnd, YPL_POLY_CHORD); });
}

void GVBasePainter::DrawPolyLine(const YPLPolygon& rPoly)
{
    if (!mbLineColor || rPoly.GetSize() < 2)
        return;
    // Must come before ImplHandPenBrush, which sets the pen and brush the core painter holds at
    // that moment; in the other order it would hand on the previous colours.
    ImplApplyLineFill(true, false);
    // The bezier route draws with the QPainter's own pen: hand it the
    // colours just applied.
    ImplHandPenBrush();
    ImplDrawDevicePoly(ImplLogicToDevicePixel(rPoly), false);
}

// Flagged polygons go the bezier route, flattened when the core declines.
void GVBasePainter::ImplDrawDevicePoly(const YPLPolygon& rPoly, bool bClosed)
{
    YPLCorePainter& rCore = *mpCorePainter;
    if (rPoly.HasFlags()) {
        const bool bDone = bClosed
            ? rCore.DrawPolygonBezier(rPoly.GetSize(), rPoly.GetConstPointAry(), rPoly.GetConstFlagAry())
            : rCore.DrawPolyLineBezier(rPoly.GetSize(), rPoly.GetConstPointAry(), rPoly.GetConstFlagAry());
        if (bDone)
            return;
        // Flattening is the fallback only: the curve is replaced by short straight edges and drawn
        // like a polygon without flags.
        ImplDrawShapePolygon(ImplSubdivideBezier(rPoly), bClosed);
        return;
    }
    ImplDrawShapePolygon(rPoly, bClosed);
}

// Draws with width and dashes, on a copy of the line info scaled to device pixels. Thin solid
// lines go out as one polyline, thin dashes piece by piece, and lines wider than one pixel as
// filled polygons.
void GVBasePainter::DrawPolyLine(const YPLPolygon& rPoly, const YPLLineInfo& rLineInfo)
{
    if (rLineInfo.GetWidth() == 0 && rLineInfo.GetStyle() == YPLLINE_SOLID) {
        DrawPolyLine(rPoly);
        return;
    }
    if (!mbLineColor || rPoly.GetSize() < 2 || rLineInfo.GetStyle() == YPLLINE_NONE)
        return;
    YPLPolygon aPoly = ImplLogicToDevicePixel(rPoly);
    // Flattened after the conversion, so the subdivision works on device coordinates. The
    // converter and the plain polyline call below take points only, without flags.
    if (aPoly.HasFlags())
        aPoly = ImplSubdivideBezier(aPoly);
    if (mbInitClipRegion)
        ImplInitClipRegion();
    // The polyline would be clipped away entirely, so the splitting into dashes is spared.
    if (mbOutputClipped)
        return;
    YPLLineInfo aInfo(rLineInfo);
    if (aInfo.GetStyle() == YPLLINE_DASH) {
        // A length that scales down to 0 is raised to 1 so that the dots do not vanish. A kind of
        // dash with no count or no length is switched off altogether; the dash lengths below
        // follow the same rule.
        if (aInfo.GetDotCount() && aInfo.GetDotLen())
            aInfo.SetDotLen(qMax<qint64>(ImplLogicWidthToDevicePixel(aInfo.GetDotLen()), 1));
        else
            aInfo.SetDotCount(0);
        if (aInfo.GetDashCount() && aInfo.GetDashLen())
            aInfo.SetDashLen(qMax<qint64>(ImplLogicWidthToDevicePixel(aInfo.GetDashLen()), 1));
        else
            aInfo.SetDashCount(0);
        aInfo.SetDistance(ImplLogicWidthToDevicePixel(aInfo.GetDistance()));
        // With no dash or dot left, or with gaps that scale to 0, the pattern would have no
        // visible breaks, so the line is drawn solid.
        if ((!aInfo.GetDashCount() && !aInfo.GetDotCount()) || !aInfo.GetDistance())
            aInfo.SetStyle(YPLLINE_SOLID);
    }
    aInfo.SetWidth(ImplLogicWidthToDevicePixel(aInfo.GetWidth()));
    const GVPPoint* pRef = mbRefPoint ? &maRefPoint : nullptr;
    // The test uses the scaled width, so a line that is wide in logic units may still be drawn
    // thin.
    if (aInfo.GetWidth() <= 1) {
        if (mbInitLineColor)
            ImplInitLineColor();
        if (aInfo.GetStyle() == YPLLINE_DASH) {
            YPLLineConverterImpl aConv(aPoly, aInfo, pRef);
            for (const YPLPolygon* p = aConv.ImplGetFirst(); p; p = aConv.ImplGetNext())
                mpCorePainter->DrawPolyLine(p->GetSize(), p->GetConstPointAry());
        } else {
            mpCorePainter->DrawPolyLine(aPoly.GetSize(), aPoly.GetConstPointAry());
        }
        return;
    }
    YPLLineConverterImpl aConv(aPoly, aInfo, pRef);
    ImplDrawWidePieces(aConv);
}

void GVBasePainter::DrawPolygon(const YPLPolygon& rPoly)
{
    // One of the two colours is enough: an outline without fill and a fill without outline are
    // both drawn.
    if ((!mbLineColor && !mbFillColor) || rPoly.GetSize() < 2)
        return;
    ImplApplyLineFill(true, true);
    ImplHandPenBrush();
    ImplDrawDevicePoly(ImplLogicToDevicePixel(rPoly), true);
}

void GVBasePainter::DrawPolyPolygon(const YPLPolyPolygon& rPolyPoly)
{
    const quint16 nPoly = rPolyPoly.Count();
    if ((!mbLineColor && !mbFillColor) || !nPoly)
        return;
    ImplApplyLineFill(true, true);
    if (nPoly == 1) {
        // DrawPolygon adds the offset itself, so it gets the polygon in logic coordinates; only
        // the case of several polygons is converted here.
        if (rPolyPoly.GetObject(0).GetSize() > 1)
            DrawPolygon(rPolyPoly.GetObject(0));
        return;
    }
    ImplDrawPolyPolygon(nPoly, ImplLogicToDevicePixel(rPolyPoly));
}

// Draws device polygons as one figure, leaving out those without points. A single one left is
// drawn as a polygon; several go into one path, so that they are filled together and not one over
// the other.
void GVBasePainter::ImplDrawPolyPolygon(quint16, const YPLPolyPolygon& rPolyPoly)
{
    std::vector<quint16> aWithPoints;
    bool bFlags = false;
    for (quint16 i = 0; i < rPolyPoly.Count(); ++i) {
        if (!rPolyPoly.GetObject(i).GetSize())
            continue;
        aWithPoints.push_back(i);
        bFlags = bFlags || rPolyPoly.GetObject(i).HasFlags();
    }
    if (aWithPoints.empty())
        return;
    if (aWithPoints.size() == 1) {
        const YPLPolygon& rPoly = rPolyPoly.GetObject(aWithPoints.front());
        // The call sits in the condition because the core painter may decline the curve; the
        // flattened polygon below is then drawn instead.
        if (rPoly.HasFlags()
            && mpCorePainter->DrawPolygonBezier(rPoly.GetSize(), rPoly.GetConstPointAry(),
                                                rPoly.GetConstFlagAry()))
            return;
        const YPLPolygon aPoly = rPoly.HasFlags() ? ImplSubdivideBezier(rPoly) : rPoly;
        mpCorePainter->DrawPolygon(aPoly.GetSize(), aPoly.GetConstPointAry());
        return;
    }
    QPainterPath aPath;
    YPLPolyPolygon(rPolyPoly).GenPath(aPath);
    if (!bFlags) {
        mpCorePainter->DrawPolyPolygon(aPath);
        return;
    }
    // If the curves are declined, the flattened figure runs through this method again. The
    // recursion ends because it relies on ImplSubdivideBezier returning polygons without flags.
    if (!mpCorePainter->DrawPolyPolygonBezier(aPath)) {
        const YPLPolyPolygon aFlat = ImplSubdivideBezier(rPolyPoly);
        ImplDrawPolyPolygon(aFlat.Count(), aFlat);
    }
}

// Draws polygons already in device coordinates, cut to a clip figure if one is given. No offset,
// colour or clip region is applied here, so the caller has to do that first.
void GVBasePainter::ImplDrawPolyPolygon(const YPLPolyPolygon& rPolyPoly, const YPLPolyPolygon* pClipPolyPoly)
{
    YPLPolyPolygon aDraw(rPolyPoly);
    if (pClipPolyPoly) {
        YPLPolyPolygon aClipped;
        rPolyPoly.GetIntersection(*pClipPolyPoly, aClipped);
        aDraw = aClipped;
    }
    // The count is taken after the intersection, which may leave fewer or more polygons than were
    // passed in.
    if (aDraw.Count() == 1) {
        const YPLPolygon& rPoly = aDraw.GetObject(0);
        if (rPoly.GetSize() > 1)
            mpCorePainter->DrawPolygon(rPoly.GetSize(), rPoly.GetConstPointAry());
        return;
    }
    std::vector<quint16> aWithPoints;
    for (quint16 i = 0; i < aDraw.Count(); ++i)
        if (aDraw.GetObject(i).GetSize())
            aWithPoints.push_back(i);
    // The intersection may be empty, and then nothing is drawn.
    if (aWithPoints.empty())
        return;
    if (aWithPoints.size() == 1) {
        const YPLPolygon& rPoly = aDraw.GetObject(aWithPoints.front());
        mpCorePainter->DrawPolygon(rPoly.GetSize(), rPoly.GetConstPointAry());
        return;
    }
    QPainterPath aPath;
    aDraw.GenPath(aPath);
    mpCorePainter->DrawPolyPolygon(aPath);
}

void GVBasePainter::ImplDrawPolygon(const YPLPolygon& rPoly, const YPLPolyPolygon* pClipPolyPoly)
{
    // Clipping works on polygon sets, so the polygon is wrapped as a set of one.
    if (pClipPolyPoly) {
        ImplDrawPolyPolygon(YPLPolyPolygon(rPoly), pClipPolyPoly);
        return;
    }
    if (rPoly.GetSize() > 1)
        mpCorePainter->DrawPolygon(rPoly.GetSize(), rPoly.GetConstPointAry());
}

void GVBasePainter::Invert(const GVPRect& rRect, quint16 nFlags)
{
    GVPRect r = ImplLogicToDevicePixel(rRect);
    if (IsEmptyRect(r))
        return;
    // Inverting uses neither pen nor brush, so only the clip region is brought up to date.
    ImplApplyLineFill(false, false);
    if (mbOutputClipped)
        return;
    r.Justify();
    // Only the two lowest bits of the flags are passed on: 7 arrives as 3.
    mpCorePainter->Invert(r.left, r.top, Extent(r.left, r.right), Extent(r.top, r.bottom), quint16(nFlags & 3));
}

void GVBasePainter::Invert(const YPLPolygon& rPoly, quint16)
{
    if (rPoly.GetSize() < 2 || (!mbLineColor && !mbFillColor))
        return;
    ImplApplyLineFill(true, true);
    const YPLPolygon aPoly = ImplLogicToDevicePixel(rPoly);
    mpCorePainter->Invert(aPoly.GetSize(), aPoly.GetConstPointAry(), 4);
}

GVPColor GVBasePainter::GetPixel(const GVPPoint& rPt)
{
    ImplApplyLineFill(false, false);
    // Applying the state comes first because it sets mbOutputClipped. Black is returned when the
    // clip leaves nothing visible, so it cannot be told from a black pixel.
    if (mbOutputClipped)
        return GVPColor(0);
    const GVPPoint p = ImplLogicToDevicePixel(rPt);
    return GVPColor(mpCorePainter->GetPixel(p.x, p.y) & 0xFFFFFF);
}

// Returns a new array with one colour for each point, in the order of the points; the caller owns
// it and frees it with delete[]. The result is null when there are no points or when the clip
// region is empty.
GVPColor* GVBasePainter::GetPixel(const YPLPolygon& rPts)
{
    if (!rPts.GetSize())
        return nullptr;
    ImplApplyLineFill(false, false);
    if (mbOutputClipped)
        return nullptr;
    const YPLPolygon aPts = ImplLogicToDevicePixel(rPts);
    GVPColor* pColors = new GVPColor[aPts.GetSize()];
    for (quint16 i = 0; i < aPts.GetSize(); ++i)
        pColors[i] = GVPColor(mpCorePainter->GetPixel(aPts.GetPoint(i).x, aPts.GetPoint(i).y) & 0xFFFFFF);
    return pColors;
}

// --- SDraw family: the core painter's pen and brush as they are ------------

void GVBasePainter::SDrawPixel(const GVPPoint& rPt, const GVPColor& rColor)
{
    // Only the offset is added; unlike DrawPixel, the draw mode does not change the colour.
    const GVPPoint p = ImplLogicToDevicePixel(rPt);
    mpCorePainter->DrawPixel(p.x, p.y, Opaque(rColor));
}

// Pending colours and a pending clip region stay pending: the line is drawn with what the core
// painter holds now, even if no line colour is set here.
void GVBasePainter::SDrawLine(const GVPPoint& rStart, const GVPPoint& rEnd)
{
    const GVPPoint a = ImplLogicToDevicePixel(rStart);
    const GVPPoint b = ImplLogicToDevicePixel(rEnd);
    mpCorePainter->DrawLine(a.x, a.y, b.x, b.y);
}

void GVBasePainter::SDrawRect(const GVPRect& rRect)
{
    GVPRect r = ImplLogicToDevicePixel(rRect);
    if (IsEmptyRect(r))
        return;
    // Needed for the same reason as in DrawRect: reversed edges would give negative extents.
    r.Justify();
    mpCorePainter->DrawRect(r.left, r.top, Extent(r.left, r.right), Extent(r.top, r.bottom));
}

void GVBasePainter::SDrawRect(const GVPRect& rRect, quint64 nHorzRadius, quint64 nVertRadius)
{
    if (Win())
        return ImplWinSDrawRect(rRect, nHorzRadius, nVertRadius);
    const GVPRect r = ImplLogicToDevicePixel(rRect);
    if (!IsEmptyRect(r))
        ImplDrawDeviceRect(r, nHorzRadius, nVertRadius);
}

void GVBasePainter::SDrawEllipse(const GVPRect& rRect)
{
    if (Win())
        return ImplWinDrawEllipse(rRect, false);
    const GVPRect r = ImplLogicToDevicePixel(rRect);
    // Whether the shape is closed and filled still depends on mbFillColor, not on the brush in the
    // core painter. The same holds for the pie and the chord below.
    if (!IsEmptyRect(r))
        ImplDrawShapePolygon(EllipsePolygon(r), mbFillColor);
}

void GVBasePainter::SDrawArc(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd)
{
    if (Win())
        return ImplWinDrawArcShape(rRect, rStart, rEnd, YPL_POLY_ARC, false);
    const GVPRect r = ImplLogicToDevicePixel(rRect);
    if (IsEmptyRect(r))
        return;
    const YPLPolygon aPoly(r, rStart, rEnd, YPL_POLY_ARC);
    // Drawn as an open line, so the brush in the core painter has no effect on it.
    mpCorePainter->DrawPolyLine(aPoly.GetSize(), aPoly.GetConstPointAry());
}

void GVBasePainter::SDrawPie(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd)
{
    if (Win())
        return ImplWinDrawArcShape(rRect, rStart, rEnd, YPL_POLY_PIE, false);
    const GVPRect r = ImplLogicToDevicePixel(rRect);
    if (!IsEmptyRect(r))
        ImplDrawShapePolygon(YPLPolygon(r, rStart, rEnd, YPL_POLY_PIE), mbFillColor);
}

void GVBasePainter::SDrawChord(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd)
{
    if (Win())
        return ImplWinDrawArcShape(rRect, rStart, rEnd, YPL_POLY_CHORD, false);
    const GVPRect r = ImplLogicToDevicePixel(rRect);
    if (!IsEmptyRect(r))
        ImplDrawShapePolygon(YPLPolygon(r, rStart, rEnd, YPL_POLY_CHORD), mbFillColor);
}

void GVBasePainter::SDrawPolyLine(const YPLPolygon& rPoly)
{
    // One point makes no line, so shorter input is ignored. Curves take the bezier route as in
    // DrawPolyLine, but without the pen and brush being handed over again.
    if (rPoly.GetSize() >= 2)
        ImplDrawDevicePoly(ImplLogicToDevicePixel(rPoly), false);
}

void GVBasePainter::SDrawPolygon(const YPLPolygon& rPoly)
{
    if (rPoly.GetSize() >= 2)
        ImplDrawDevicePoly(ImplLogicToDevicePixel(rPoly), true);
}

void GVBasePainter::SDrawPolyPolygon(const YPLPolyPolygon& rPolyPoly)
{
    const quint16 nPoly = rPolyPoly.Count();
    if (!nPoly)
        return;
    // SDrawPolygon adds the offset and checks the number of points itself, so the single polygon
    // goes there unconverted.
    if (nPoly == 1) {
        SDrawPolygon(rPolyPoly.GetObject(0));
        return;
    }
    ImplDrawPolyPolygon(nPoly, ImplLogicToDevicePixel(rPolyPoly));
}
