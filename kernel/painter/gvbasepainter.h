/*
 * Declares a painter that turns drawing calls in logical coordinates into work on one core
 * painter. The setters record colour, raster operation, draw mode and clip in members, and pending
 * flags mark the line colour, fill colour and clip that the core painter has yet to receive
 * through the ImplInit steps. One logical unit equals one pixel here, so the way to the device is
 * just the addition of the output offset. Gradients, hatches and device copies rest on the same
 * state and conversion helpers, so a change to either reaches them too.
 */
#ifndef GVBASEPAINTER_H
#define GVBASEPAINTER_H

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/painter/mapmode.h"

// Forward declarations are enough for types used below as references, pointers or return types of
// plain declarations. Code that calls a method returning one of them by value, such as GetBitmap,
// needs the full definition. Types held as members must come from the includes above.
class Bitmap;
class CDC;
class QBrush;
class QFont;
class QPainterPath;
class QPen;
class QString;
class YPLCorePainter;
class YPLGradient;
class YPLHatch;
class YPLLine;
class YPLLineInfo;
class YPLPolygon;
class YPLPolyPolygon;
class YPLXPolygon;
struct XTwoRect;
struct YPLHatchBuffer;

// 0 normal, 1 XOR, 2 black, 3 and 4 the raster colour 0x470000.
enum RasterOp : qint32
{
    ROP_OVERPAINT = 0,
    ROP_XOR = 1,
    ROP_0 = 2,
    ROP_1 = 3,
    ROP_INVERT = 4
};

// Draw-mode bits of the colour substitution.
enum : quint64
{
    // Each value is a single bit, so modes combine with OR: black lines with grey fills is 0x1 |
    // 0x40 = 0x41. In the black, grey, ghosted and white pairs the fill bit is the line bit
    // shifted left by one, for example 0x20 and 0x40. The 64-bit underlying type matches
    // mnDrawMode, so no bit is lost when a combination is stored.
    DRAWMODE_BLACKLINE = 0x1,
    DRAWMODE_BLACKFILL = 0x2,
    DRAWMODE_GRAYLINE = 0x20,
    DRAWMODE_GRAYFILL = 0x40,
    // The one bit here without a line partner; it concerns fills alone.
    DRAWMODE_NOFILL = 0x400,
    DRAWMODE_GHOSTEDLINE = 0x2000,
    DRAWMODE_GHOSTEDFILL = 0x4000,
    DRAWMODE_WHITELINE = 0x100000,
    DRAWMODE_WHITEFILL = 0x200000
};

// The device painter: logical coordinates, colours with pending state,
// raster operations, a clip region and the primitives, over one core painter.
class GVBasePainter
{
public:
    GVBasePainter();
    virtual ~GVBasePainter();
    // Not copyable: a copy would hold the same core painter pointer but its own colour, clip and
    // pending flags, and the two sets would drift apart.
    GVBasePainter(const GVBasePainter&) = delete;
    GVBasePainter& operator=(const GVBasePainter&) = delete;

    void SetDC(CDC* pDC);
    CDC* GetDC() const;
    // Pen, brush or clip changes made through this pointer bypass the members here, so the getters
    // and pending flags know nothing of them.
    YPLCorePainter* GetCorePainter() const { return mpCorePainter; }
    quint16 GetBitCount() const;
    quint64 GetColorCount() const;
    // Static, so it has only the given CDC to work with: no painter's line colour, clip region or
    // output offset is taken into account.
    static void XDrawLine(CDC* pDC, const GVPPoint& rStart, const GVPPoint& rEnd);

    // Colours and raster operation
    void SetLineColor();
    void SetLineColor(const GVPColor& rColor);
    void SetFillColor();
    void SetFillColor(const GVPColor& rColor);
    const GVPColor& GetLineColor() const { return maLineColor; }
    const GVPColor& GetFillColor() const { return maFillColor; }
    // The flag is kept apart from the colour. GetLineColor returns a value even when this is
    // false, so test the flag first; the same goes for the fill pair.
    bool IsLineColor() const { return mbLineColor; }
    bool IsFillColor() const { return mbFillColor; }
    void SetRasterOp(RasterOp eRasterOp);
    RasterOp GetRasterOp() const { return meRasterOp; }
    // Stores the bits and nothing more: maLineColor and maFillColor keep their values and no
    // pending flag is raised here.
    void SetDrawMode(quint64 nDrawMode) { mnDrawMode = nDrawMode; }
    quint64 GetDrawMode() const { return mnDrawMode; }
    void SetPen(const QPen& rPen);
    void SetBrush(const QBrush& rBrush);
    void SetPenAttr(const GVPColor& rColor, qint32 nWidth, qint32 nStyle);
    void SetBrushAttr(qint32 nStyle, const GVPColor& rColor, const GVPColor& rColor2);
    void SetRefPoint();
    void SetRefPoint(const GVPPoint& rRefPoint);
    bool IsRefPoint() const { return mbRefPoint; }
    const GVPPoint& GetRefPoint() const { return maRefPoint; }

    // Clip region, kept in device pixels
    void SetClipRegion();
    void SetClipRegion(const YPLRegion& rRegion);
    void IntersectClipRegion(const GVPRect& rRect);
    void IntersectClipRegion(const YPLRegion& rRegion);
    void MoveClipRegion(qint64 nHorzMove, qint64 nVertMove);
    // Returned by value, so editing the result leaves the painter's clip as it was; hand it back
    // through SetClipRegion to apply a change.
    YPLRegion GetClipRegion() const;
    YPLRegion GetActiveClipRegion() const;
    bool IsClipRegion() const { return mbClipRegion; }
    bool IsOutputClipped() const { return mbOutputClipped; }

    // Primitives in logical coordinates
    void DrawPixel(const GVPPoint& rPt);
    void DrawPixel(const GVPPoint& rPt, const GVPColor& rColor);
    // The array travels without a length, so the caller must make sure pColors covers the points;
    // the callee cannot check it.
    void DrawPixel(const YPLPolygon& rPts, const GVPColor* pColors);
    void DrawPixel(const YPLPolygon& rPts, const GVPColor& rColor);
    void DrawLine(const GVPPoint& rStart, const GVPPoint& rEnd);
    void DrawLine(const GVPPoint& rStart, const GVPPoint& rEnd, const YPLLineInfo& rLineInfo);
    void DrawRect(const GVPRect& rRect);
    // The radii are unsigned. A negative result passed in, such as -1, arrives as
    // 18446744073709551615, so clamp to zero before the call.
    void DrawRect(const GVPRect& rRect, quint64 nHorzRadius, quint64 nVertRadius);
    void DrawEllipse(const GVPRect& rRect);
    void DrawArc(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd);
    void DrawPie(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd);
    void DrawChord(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd);
    void DrawPolyLine(const YPLPolygon& rPoly);
    void DrawPolyLine(const YPLPolygon& rPoly, const YPLLineInfo& rLineInfo);
    void DrawPolygon(const YPLPolygon& rPoly);
    void DrawPolyPolygon(const YPLPolyPolygon& rPolyPoly);
    void Invert(const GVPRect& rRect, quint16 nFlags);
    // Only the polygon form is virtual. A subclass that overrides it hides the rectangle overload
    // by name, and needs a using declaration if callers go through the subclass type.
    virtual void Invert(const YPLPolygon& rPoly, quint16 nFlags);
    // Text at the device point (x, y), its baseline origin, in the font last
    // set; nothing without a device.
    virtual void DrawText(int nX, int nY, const QString& rText);
    GVPColor GetPixel(const GVPPoint& rPt);
    // A new array of one colour per point, owned by the caller.
    GVPColor* GetPixel(const YPLPolygon& rPts);

    // The same with the core painter's current pen and brush, at once.
    void SDrawPixel(const GVPPoint& rPt, const GVPColor& rColor);
    void SDrawLine(const GVPPoint& rStart, const GVPPoint& rEnd);
    void SDrawRect(const GVPRect& rRect);
    void SDrawRect(const GVPRect& rRect, quint64 nHorzRadius, quint64 nVertRadius);
    void SDrawEllipse(const GVPRect& rRect);
    void SDrawArc(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd);
    void SDrawPie(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd);
    void SDrawChord(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd);
    void SDrawPolyLine(const YPLPolygon& rPoly);
    void SDrawPolygon(const YPLPolygon& rPoly);
    void SDrawPolyPolygon(const YPLPolyPolygon& rPolyPoly);

    // Paths in device coordinates with the QPainter's current pen and brush,
    // after a pending clip is rebuilt; nothing without a device.
    void DrawPath(const QPainterPath& rPath);
    void DrawPathOutline(const QPainterPath& rPath);
    // The outline of a bezier polygon, at once; nothing for fewer than two
    // allocated points or no points.
    void DrawXPolygonOutline(const YPLXPolygon& rXPoly);
    void SetFont(const QFont& rFont);

    // Mapping
    void SetMapMode() {}
    // The map mode setters have empty bodies: maMapMode stays as it was, GetMapMode does not
    // reflect the argument, and drawing goes on with one unit per pixel. For another mapping, use
    // the conversions that take a MapMode.
    void SetMapMode(const MapMode&) {}
    void SetRelativeMapMode(const MapMode&) {}
    const MapMode& GetMapMode() const { return maMapMode; }
    void SetPixelOffset(const GVPSize& rOffset);
    GVPSize GetPixelOffset() const;
    // The member starts at 0, so code that divides by the resolution must first know that it has
    // been set.
    qint64 GetDPIX() const { return mnDPIX; }
    qint64 GetDPIY() const { return mnDPIY; }

    // Identity, and the output offset is not included. With mnOutOffX = 10, logical x 5 gives 5
    // here but 15 from ImplLogicXToDevicePixel. Mixing the two kinds of pixel shifts the drawing
    // by the offset.
    GVPPoint LogicToPixel(const GVPPoint& rLogicPt) const { return rLogicPt; }
    GVPSize LogicToPixel(const GVPSize& rLogicSize) const { return rLogicSize; }
    GVPRect LogicToPixel(const GVPRect& rLogicRect) const { return rLogicRect; }
    YPLPolygon LogicToPixel(const YPLPolygon& rLogicPoly) const;
    YPLPolyPolygon LogicToPixel(const YPLPolyPolygon& rLogicPolyPoly) const;
    YPLRegion LogicToPixel(const YPLRegion& rLogicRegion) const { return rLogicRegion; }
    GVPPoint LogicToPixel(const GVPPoint& rLogicPt, const MapMode& rMapMode) const;
    GVPSize LogicToPixel(const GVPSize& rLogicSize, const MapMode& rMapMode) const;
    GVPRect LogicToPixel(const GVPRect& rLogicRect, const MapMode& rMapMode) const;
    YPLPolygon LogicToPixel(const YPLPolygon& rLogicPoly, const MapMode& rMapMode) const;
    YPLPolyPolygon LogicToPixel(const YPLPolyPolygon& rLogicPolyPoly, const MapMode& rMapMode) const;
    YPLRegion LogicToPixel(const YPLRegion& rLogicRegion, const MapMode& rMapMode) const;

    // Identity as well, so these point, size, rectangle and region forms undo their LogicToPixel
    // partners exactly, with no rounding.
    GVPPoint PixelToLogic(const GVPPoint& rDevicePt) const { return rDevicePt; }
    GVPSize PixelToLogic(const GVPSize& rDeviceSize) const { return rDeviceSize; }
    GVPRect PixelToLogic(const GVPRect& rDeviceRect) const { return rDeviceRect; }
    YPLPolygon PixelToLogic(const YPLPolygon& rDevicePoly) const;
    YPLPolyPolygon PixelToLogic(const YPLPolyPolygon& rDevicePolyPoly) const;
    YPLRegion PixelToLogic(const YPLRegion& rDeviceRegion) const { return rDeviceRegion; }
    GVPPoint PixelToLogic(const GVPPoint& rDevicePt, const MapMode& rMapMode) const;
    GVPSize PixelToLogic(const GVPSize& rDeviceSize, const MapMode& rMapMode) const;
    GVPRect PixelToLogic(const GVPRect& rDeviceRect, const MapMode& rMapMode) const;
    YPLPolygon PixelToLogic(const YPLPolygon& rDevicePoly, const MapMode& rMapMode) const;
    YPLPolyPolygon PixelToLogic(const YPLPolyPolygon& rDevicePolyPoly, const MapMode& rMapMode) const;
    YPLRegion PixelToLogic(const YPLRegion& rDeviceRegion, const MapMode& rMapMode) const;

    GVPPoint LogicToLogic(const GVPPoint& rPtSource, const MapMode* pSource, const MapMode* pDest) const;
    GVPSize LogicToLogic(const GVPSize& rSzSource, const MapMode* pSource, const MapMode* pDest) const;
    GVPRect LogicToLogic(const GVPRect& rRectSource, const MapMode* pSource, const MapMode* pDest) const;
    // Works through pX, as nothing is returned, so keep a copy if the source values are still
    // needed. The count is 16 bits: 65535 is the most one call can take, and 65536 would arrive as
    // 0.
    void LogicToLogic(qint64* pX, quint16 nCount, const MapMode* pSource, const MapMode* pDest) const;
    // The static forms take both mappings by reference and cannot read a painter's own state; the
    // pointer forms above are members and can.
    static GVPPoint LogicToLogic(const GVPPoint& rPtSource, const MapMode& rSource, const MapMode& rDest);
    static GVPSize LogicToLogic(const GVPSize& rSzSource, const MapMode& rSource, const MapMode& rDest);
    static GVPRect LogicToLogic(const GVPRect& rRectSource, const MapMode& rSource, const MapMode& rDest);
    static qint64 LogicToLogic(qint64 nLongSource, MapUnit eUnitSource, MapUnit eUnitDest);

    // Device conversions: the output offset only.
    qint64 ImplLogicXToDevicePixel(qint64 nX) const { return nX + mnOutOffX; }
    qint64 ImplLogicYToDevicePixel(qint64 nY) const { return nY + mnOutOffY; }
    // Widths and heights are distances, so the output offset must not be added: with an offset of
    // 10, a width of 5 stays 5 while an x of 5 becomes 15.
    qint64 ImplLogicWidthToDevicePixel(qint64 nWidth) const { return nWidth; }
    qint64 ImplLogicHeightToDevicePixel(qint64 nHeight) const { return nHeight; }
    qint64 ImplDevicePixelToLogicWidth(qint64 nWidth) const { return nWidth; }
    qint64 ImplDevicePixelToLogicHeight(qint64 nHeight) const { return nHeight; }
    GVPPoint ImplLogicToDevicePixel(const GVPPoint& rLogicPt) const;
    GVPSize ImplLogicToDevicePixel(const GVPSize& rLogicSize) const { return rLogicSize; }
    GVPRect ImplLogicToDevicePixel(const GVPRect& rLogicRect) const;
    YPLPolygon ImplLogicToDevicePixel(const YPLPolygon& rLogicPoly) const;
    YPLPolyPolygon ImplLogicToDevicePixel(const YPLPolyPolygon& rLogicPolyPoly) const;
    GVPRect ImplDevicePixelToLogic(const GVPRect& rPixelRect) const;
    // Bridges the two kinds of pixel for regions, which matters because the clip region is kept in
    // device pixels.
    YPLRegion ImplPixelToDevicePixel(const YPLRegion& rRegion) const;

    // Steps shared with the area fills.
    void ImplInitLineColor();
    void ImplInitFillColor();
    void ImplInitClipRegion();
    // Static and handed its core painter, so it cannot update this painter's clip flags itself;
    // the caller has the bool result to act on.
    static bool ImplSelectClipRegion(YPLCorePainter* pCore, const YPLRegion& rRegion);
    void ImplDrawPolygon(const YPLPolygon& rPoly, const YPLPolyPolygon* pClipPolyPoly);
    void ImplDrawPolyPolygon(const YPLPolyPolygon& rPolyPoly, const YPLPolyPolygon* pClipPolyPoly);
    void ImplDrawPolyPolygon(quint16 nPoly, const YPLPolyPolygon& rPolyPoly);

    // Area fills, area copies and the output area
    void DrawGradient(const GVPRect& rRect, const YPLGradient& rGradient);
    void DrawGradient(const YPLPolyPolygon& rPolyPoly, const YPLGradient& rGradient);
    void DrawHatch(const YPLPolyPolygon& rPolyPoly, const YPLHatch& rHatch);
    // Flags: 0x1 dots, 0x2 horizontal lines, 0x4 vertical lines.
    void DrawGrid(const GVPRect& rRect, const GVPSize& rDist, quint64 nFlags);
    // A poly-polygon gradient drawn straight onto this painter, clipped to the outline.
    void ImplDrawClippedGradient(const YPLPolyPolygon& rPolyPoly, const YPLGradient& rGradient);
    void ImplDrawLinearGradient(const GVPRect& rRect, const YPLGradient& rGradient, qint32 bMtf,
                                const YPLPolyPolygon* pClipPolyPoly);
    void ImplDrawComplexGradient(const GVPRect& rRect, const YPLGradient& rGradient, qint32 bMtf,
                                 const YPLPolyPolygon* pClipPolyPoly);
    void ImplDrawHatch(const YPLPolyPolygon& rPolyPoly, const YPLHatch& rHatch, qint32 bMtf);
    // Results come back through the four non-const references, so pass separate variables whose
    // old contents are no longer needed.
    void ImplCalcHatchValues(const GVPRect& rRect, qint64 nDist, quint16 nAngle10, GVPPoint& rPt1,
                             GVPPoint& rPt2, GVPSize& rInc, GVPPoint& rEndPt1);
    void ImplDrawHatchLine(const YPLLine& rLine, const YPLPolyPolygon& rPolyPoly, YPLHatchBuffer& rBuffer,
                           qint32 bMtf);
    // Static, so it can be passed as a plain function pointer to a sort.
    static int ImplHatchCmpFnc(const GVPPoint& rA, const GVPPoint& rB);

    void CopyArea(const GVPPoint& rDestPt, const GVPPoint& rSrcPt, const GVPSize& rSrcSize, quint16 nFlags = 0);
    void DrawOutDev(const GVPPoint& rDestPt, const GVPSize& rDestSize, const GVPPoint& rSrcPt,
                    const GVPSize& rSrcSize);
    void DrawOutDev(const GVPPoint& rDestPt, const GVPSize& rDestSize, const GVPPoint& rSrcPt,
                    const GVPSize& rSrcSize, const GVBasePainter& rOutDev);
    void ImplDrawOutDevDirect(const GVBasePainter* pSrcDev, XTwoRect* pPosAry);
    Bitmap GetBitmap(const GVPPoint& rSrcPt, const GVPSize& rSize) const;
    // The 64-bit members are narrowed to int, so the output area must stay within int range. With
    // the member defaults the result is 99000 by 99000.
    GVPSize GetOutputSizePixel() const { return GVPSize(int(mnOutWidth), int(mnOutHeight)); }
    qint32 GetOutputKind() const { return mnOutputKind; }
    // The output area (offset and size) in device pixels.
    GVPRect ImplOutputArea() const;

protected:
    // Takes a pointer where the public setters take a reference, so a null argument can be told
    // apart from an empty region.
    void ImplSetClipRegion(const YPLRegion* pRegion);

    // Has no default initialiser, unlike the plain flags and numbers below, so the constructor
    // must set it before anything reads it.
    YPLCorePainter* mpCorePainter;
    RasterOp meRasterOp = ROP_OVERPAINT;
    qint32 mnOutputKind = 0;
    quint64 mnDrawMode = 0;
    GVPColor maLineColor;
    GVPColor maFillColor;
    YPLRegion maRegion;
    MapMode maMapMode;
    bool mbMap = false;
    bool mbClipRegion = false;
    bool mbOutputClipped = false;
    bool mbLineColor = true;
    bool mbFillColor = true;
    // The three pending flags start true, so a new painter counts its line colour, fill colour and
    // clip as not yet handed to the core painter. A subclass that writes maLineColor, maFillColor
    // or maRegion directly must raise the matching flag, or drawing may go on with the old
    // setting.
    bool mbInitLineColor = true;
    bool mbInitFillColor = true;
    bool mbInitClipRegion = true;
    bool mbClipRegionSet = false;
    bool mbRefPoint = false;
    // The pixel offset is held in a pixel and a logical form that must agree. It is separate from
    // mnOutOffX and mnOutOffY, and the inline device conversions add only those.
    qint64 mnPixelOffX = 0;
    qint64 mnPixelOffLogicX = 0;
    qint64 mnPixelOffY = 0;
    qint64 mnPixelOffLogicY = 0;
    qint64 mnOutOffX = 0;
    qint64 mnOutOffY = 0;
    qint64 mnOutWidth = 99000;
    qint64 mnOutHeight = 99000;
    qint64 mnDPIX = 0;
    qint64 mnDPIY = 0;
    GVPPoint maRefPoint;
    ImplMapRes maMapRes;
    ImplThresholdRes maThresRes;

private:
    // Windows forms: rectangles, ellipses, arcs, pies and chords go to the
    // core painter's Qt primitives and paths.
    bool ImplHasDevice() const;
    void ImplWinHandColor(bool bLine);
    void ImplWinDrawRect(const GVPRect& rRect);
    void ImplWinDrawRect(const GVPRect& rRect, quint64 nHorzRadius, quint64 nVertRadius);
    void ImplWinSDrawRect(const GVPRect& rRect, quint64 nHorzRound, quint64 nVertRound);
    void ImplWinDrawEllipse(const GVPRect& rRect, bool bClip);
    // Style 1 arc (outline only), 2 pie, 3 chord.
    void ImplWinDrawArcShape(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd, int nStyle,
                             bool bClip);
    void ImplSetColor(bool bLine, quint32 nColor);
    // One routine serves both colours, with bLine choosing between line and fill.
    void ImplInitColor(bool bLine);
    void ImplDrawDevicePoly(const YPLPolygon& rPoly, bool bClosed);
    void ImplDrawDeviceRect(const GVPRect& rRect, quint64 nHorzRadius, quint64 nVertRadius);
    void ImplApplyLineFill(bool bLine, bool bFill);
    void ImplHandPenBrush();
    void ImplDrawShapePolygon(const YPLPolygon& rPoly, bool bFilled);
    // Declared without a body, so the template definition must be visible wherever it is
    // instantiated.
    template <typename MakePoly> void ImplDrawRectShape(const GVPRect& rRect, MakePoly makePoly);
    // The class keyword inside the parameter list also declares YPLLineConverterImpl, which is why
    // it needs no entry among the forward declarations at the top.
    void ImplDrawWidePieces(class YPLLineConverterImpl& rConv);

    // Steps shared by the gradient fills and the device copies.
    bool ImplBeginGradient();
    void ImplDrawGradientBands(const GVPRect& rRect, const YPLGradient& rGradient);
    bool ImplBeginOutDevCopy(const GVPPoint& rDestPt, const GVPSize& rDestSize);
};

// Free functions that depend on no painter state; the argument is const and the result is a new
// polygon.
YPLPolygon ImplSubdivideBezier(const YPLPolygon& rPoly);
YPLPolyPolygon ImplSubdivideBezier(const YPLPolyPolygon& rPolyPoly);

#endif // GVBASEPAINTER_H
