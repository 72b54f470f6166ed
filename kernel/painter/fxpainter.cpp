/*
 * Draws lines, rectangles, ellipses, arcs, pies and polygons through a GVBasePainter, in two
 * parallel families of methods. One family fills by the style held here (solid, gradient or
 * hatch); the other, whose methods start with On, uses the painter's SDraw calls and ignores that
 * style. Closed shapes become polygons that are filled first and outlined second, so the outline
 * lies on top of the fill. When Win() is true, rectangles, ellipses, arcs, pies and the X polygons
 * skip these steps and go to the painter as whole shapes or paths. The shape methods need a
 * painter, while the text and device context helpers do nothing without one.
 */
#include "kernel/painter/fxpainter.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplgradient.h"
#include "kernel/geometry/yplhatch.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/mapmode.h"
#include "kernel/painter/yplcorepainter.h"
#include "kernel/painter/yplxlineparam.h"

#include <QtCore/QLine>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

#include <vector>

namespace {

// Marks the absence of a colour. The two Override methods compare against it to switch the line or
// fill style to 0.
const quint32 nNoColor = 0xFFFFFFFF;

// Centre and radii from the rectangle's inclusive extent.
YPLPolygon EllipseOf(const GVPRect& rRect)
{
    // Halving rounds down: a size of 11 and a size of 10 both give a radius of 5.
    const GVPSize aSize = rRect.GetSize();
    return YPLPolygon(rRect.Center(), long(aSize.cx >> 1), long(aSize.cy >> 1), 0);
}

// Asked again on each call and not cached, so a change of mode takes effect with the next shape.
bool Win()
{
    return YPLCorePainter::IsWindowsForm();
}

} // namespace

// The gradient and hatch set here have no effect until mnFillStyle becomes 2 or 3. The painter is
// only referenced: the destructor does not delete it, so it has to outlive the drawing calls.
FXPainter::FXPainter(GVBasePainter* pPainter)
    : maFillGradient(GVPColor(0x000000), GVPColor(0xFFFFFF), YPLXGradientStyle(0), 0, 50, 50, 0, 100, 100, 0)
    , maFillHatch(GVPColor(0), YPLXHatchStyle(0), 20, 0)
    , mpPainter(pPainter)
{
}

FXPainter::~FXPainter()
{
    ImplFreeDash();
}

// Pointer and count are reset together so that they never disagree. A repeated call deletes a null
// pointer, which does nothing.
void FXPainter::ImplFreeDash()
{
    delete[] mpDashArray;
    mpDashArray = nullptr;
    mnDashCount = 0;
}

// --- state -----------------------------------------------------------------

void FXPainter::OverrideLineColor(const GVPColor& rColor)
{
    // An override also drops any line width set before. The style becomes 1 for a real colour and
    // 0 for nNoColor; the poly-polygon methods read it to decide whether to outline at all.
    mnLineWidth = 0;
    mnLineStyle = quint32(rColor) != nNoColor ? 1 : 0;
    mpPainter->SetLineColor(rColor);
}

void FXPainter::OverrideFillColor(const GVPColor& rColor)
{
    // Replaces a gradient (2) or hatch (3) style with solid (1) or none (0). The gradient and
    // hatch parameters themselves are kept.
    mnFillStyle = quint32(rColor) != nNoColor ? 1 : 0;
    mpPainter->SetFillColor(rColor);
}

void FXPainter::SetOffset(const GVPPoint& rOffset)
{
    // Only stores the offset. The painter's origin does not move until the next SetMapMode,
    // whereas GetMapMode subtracts the new value at once.
    if (rOffset != maOffset)
        maOffset = rOffset;
}

MapMode FXPainter::GetMapMode() const
{
    MapMode aMode(mpPainter->GetMapMode());
    const GVPPoint& o = aMode.GetOrigin();
    // Undoes the shift that SetMapMode adds, so callers see the origin they set. With an offset of
    // (10, 5), setting origin (100, 50) stores (110, 55) in the painter, and this returns (100,
    // 50). The new point is complete before SetOrigin runs, so it does not matter if o refers into
    // aMode.
    aMode.SetOrigin(GVPPoint(o.x - maOffset.x, o.y - maOffset.y));
    return aMode;
}

void FXPainter::SetMapMode(const MapMode& rMapMode)
{
    MapMode aMode(rMapMode);
    const GVPPoint& o = aMode.GetOrigin();
    aMode.SetOrigin(GVPPoint(o.x + maOffset.x, o.y + maOffset.y));
    mpPainter->SetMapMode(aMode);
}

void FXPainter::SetPen(const QPen& rPen)
{
    // Goes directly to the core painter and leaves mnLineStyle as it was, so the outline test in
    // the poly-polygon methods does not notice a pen set here.
    mpPainter->GetCorePainter()->SetPen(rPen);
}

void FXPainter::SetBrush(const QBrush& rBrush)
{
    mpPainter->GetCorePainter()->SetBrush(rBrush);
}

void FXPainter::SetPenAttr(const GVPColor& rColor, qint32 nWidth, qint32 nStyle)
{
    mpPainter->SetPenAttr(rColor, nWidth, nStyle);
}

void FXPainter::SetBrushAttr(qint32 nStyle, const GVPColor& rColor, const GVPColor& rColor2)
{
    mpPainter->SetBrushAttr(nStyle, rColor, rColor2);
}

void FXPainter::SetWindingFill(bool bOn)
{
    // Winding fill also paints areas where parts overlap in the same direction; odd-even fill
    // leaves doubly covered areas open.
    if (YPLCorePainter* pCore = mpPainter ? mpPainter->GetCorePainter() : nullptr)
        pCore->SetFillRule(bOn ? Qt::WindingFill : Qt::OddEvenFill);
}

CDC* FXPainter::GetDC() const
{
    return mpPainter ? mpPainter->GetDC() : nullptr;
}

// --- fill and outline steps --------------------------------------------------

void FXPainter::DrawFillPolyPolygon(const YPLPolyPolygon& rPolyPoly, int bRect)
{
    // The shape methods fill through this step, but DrawPointPolygon calls ImpDrawFillPolyPolygon
    // directly, so code added here would not run for it.
    ImpDrawFillPolyPolygon(rPolyPoly, bRect);
}

void FXPainter::OnDrawFillPolyPolygon(const YPLPolyPolygon& rPolyPoly, int bRect)
{
    OnImpDrawFillPolyPolygon(rPolyPoly, bRect);
}

void FXPainter::DrawLinePolygon(const YPLPolygon& rPoly, int bClosed)
{
    ImpDrawLinePolygon(rPoly, bClosed);
}

void FXPainter::OnDrawLinePolygon(const YPLPolygon& rPoly, int bClosed)
{
    OnImpDrawLinePolygon(rPoly, bClosed);
}

// Chooses the fill by mnFillStyle: 0 draws nothing, 1 is solid, 2 a gradient, 3 a hatch. bRect
// matters only to the gradient.
void FXPainter::ImpDrawFillPolyPolygon(const YPLPolyPolygon& rPolyPoly, int bRect)
{
    if (mnFillStyle == 0)
        return;
    // Fills draw no edge; the outline comes after.
    const GVPColor aOldLine = mpPainter->GetLineColor();
    mpPainter->SetLineColor();
    switch (mnFillStyle) {
    case 1:
        mpPainter->DrawPolyPolygon(rPolyPoly);
        break;
    case 2: {
        // The style is carried over by its number, so the two enumerations have to agree in their
        // values.
        YPLGradient aGradient(YPLGradientStyle(maFillGradient.eStyle), maFillGradient.aStartColor,
                              maFillGradient.aEndColor);
        aGradient.SetAngle(quint16(maFillGradient.nAngle));
        aGradient.SetBorder(maFillGradient.nBorder);
        aGradient.SetOfsX(maFillGradient.nOfsX);
        aGradient.SetOfsY(maFillGradient.nOfsY);
        aGradient.SetStartIntensity(maFillGradient.nIntensStart);
        aGradient.SetEndIntensity(maFillGradient.nIntensEnd);
        aGradient.SetSteps(maFillGradient.nStepCount);
        // A plain rectangle equals its own bounding box, so the simpler rectangle call is enough.
        // Rounded or free shapes must pass their polygons, or the gradient would cover the corners
        // too.
        if (bRect)
            mpPainter->DrawGradient(rPolyPoly.GetBoundRect(), aGradient);
        else
            mpPainter->DrawGradient(rPolyPoly, aGradient);
        break;
    }
    case 3: {
        // Style 1 is double and 2 is triple; any other value falls back to single.
        const YPLHatchStyle eStyle = maFillHatch.eStyle == 1 ? YPLHATCH_DOUBLE
            : maFillHatch.eStyle == 2                        ? YPLHATCH_TRIPLE
                                                             : YPLHATCH_SINGLE;
        // The remainder keeps the sign of a negative angle, hence the added turn. This brings the
        // angle into 0 to 3599 before the cast to quint16: 3700 becomes 100, and -450 becomes
        // 3150.
        long nAngle = maFillHatch.nAngle % 3600;
        if (nAngle < 0)
            nAngle += 3600;
        const YPLHatch aHatch(eStyle, maFillHatch.aColor, qint64(maFillHatch.nDistance), quint16(nAngle));
        // The background has to come first, since it would otherwise paint over the hatch lines.
        if (mbHatchBackground)
            mpPainter->DrawPolyPolygon(rPolyPoly);
        mpPainter->DrawHatch(rPolyPoly, aHatch);
        break;
    }
    default:
        // Bitmap fills are not drawn by this painter.
        break;
    }
    // Every case leaves the switch by break, so this line is reached whichever fill was drawn. A
    // return inside a case would leave the outline without its colour.
    mpPainter->SetLineColor(aOldLine);
}

// Does not look at mnFillStyle and leaves the line colour alone, so this fill may stroke its own
// edge. ImplOnFillBeforeOutline deals with that double stroke.
void FXPainter::OnImpDrawFillPolyPolygon(const YPLPolyPolygon& rPolyPoly, int)
{
    mpPainter->SDrawPolyPolygon(rPolyPoly);
}

void FXPainter::ImplOnFillBeforeOutline(const YPLPolyPolygon& rFill, int bRect, const YPLPolygon& rOutline)
{
    // The outline drawn next strokes the edge again; where that stroke covers
    // the fill's own, the fill goes without the pen.
    const quint16 n = rOutline.GetSize();
    YPLCorePainter* pCore = mpPainter->GetCorePainter();
    // The pen is dropped only for a closed ring without point flags. An open triangle A, B, C has
    // an outline of just A-B and B-C, so its fill must keep the pen to draw the edge C-A. A null
    // core painter also ends up here as false, which keeps the later calls on pCore valid.
    const bool bBare = pCore && n >= 3 && !rOutline.HasFlags() && rOutline.GetPoint(0) == rOutline.GetPoint(n - 1)
        && pCore->OutlineCoversEdgeStroke();
    if (bBare)
        pCore->SetFillOnly(true);
    // The switch must enclose this one fill. If it stayed on, the following shapes would lose
    // their edges as well.
    OnDrawFillPolyPolygon(rFill, bRect);
    if (bBare)
        pCore->SetFillOnly(false);
}

void FXPainter::ImpDrawLinePolygon(const YPLPolygon& rPoly, int)
{
    // One point makes no line and is dropped, two points become a single line, more become a
    // polyline. The closed flag is not used: the points alone decide whether the outline returns
    // to its start.
    const quint16 n = rPoly.GetSize();
    if (n == 1)
        return;
    if (n == 2)
        mpPainter->DrawLine(rPoly.GetPoint(0), rPoly.GetPoint(1));
    else
        mpPainter->DrawPolyLine(rPoly);
    DrawLineStartEnd(rPoly);
}

void FXPainter::OnImpDrawLinePolygon(const YPLPolygon& rPoly, int)
{
    // Same cases as ImpDrawLinePolygon, but with the SDraw calls; a change to the point counts
    // belongs in both.
    const quint16 n = rPoly.GetSize();
    if (n == 1)
        return;
    if (n == 2)
        mpPainter->SDrawLine(rPoly.GetPoint(0), rPoly.GetPoint(1));
    else
        mpPainter->SDrawPolyLine(rPoly);
    OnDrawLineStartEnd(rPoly);
}

// Shapes draw their own arrows: the hooks stay empty.
void FXPainter::DrawLineStartEnd(const YPLPolygon&) {}

void FXPainter::OnDrawLineStartEnd(const YPLPolygon&) {}

// --- attribute family ----------------------------------------------------------

void FXPainter::DrawLine(const GVPPoint& rStart, const GVPPoint& rEnd)
{
    // Passes through the polygon step, so a line gets the same start and end hook as any other
    // outline.
    const GVPPoint aPts[2] = {rStart, rEnd};
    DrawLinePolygon(YPLPolygon(2, aPts), 0);
}

void FXPainter::DrawRect(const GVPRect& rRect, quint64 nHorzRadius, quint64 nVertRadius)
{
    if (Win())
        return mpPainter->DrawRect(rRect, nHorzRadius, nVertRadius);
    const YPLPolygon aPoly(rRect, quint32(nHorzRadius), quint32(nVertRadius));
    // The rectangle flag needs both radii to be zero; radii of 5 and 0 already count as a rounded
    // shape.
    DrawFillPolyPolygon(YPLPolyPolygon(aPoly), !nHorzRadius && !nVertRadius);
    DrawLinePolygon(aPoly, 1);
}

void FXPainter::DrawEllipse(const GVPRect& rRect)
{
    if (Win())
        return mpPainter->DrawEllipse(rRect);
    const YPLPolygon aPoly = EllipseOf(rRect);
    DrawFillPolyPolygon(YPLPolyPolygon(aPoly), 0);
    DrawLinePolygon(aPoly, 1);
}

void FXPainter::DrawArc(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd)
{
    if (Win())
        return mpPainter->DrawArc(rRect, rStart, rEnd);
    // An arc encloses no area, so there is no fill step.
    DrawLinePolygon(YPLPolygon(rRect, rStart, rEnd, YPL_POLY_ARC), 0);
}

void FXPainter::DrawPie(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd)
{
    if (Win())
        return mpPainter->DrawPie(rRect, rStart, rEnd);
    const YPLPolygon aPoly(rRect, rStart, rEnd, YPL_POLY_PIE);
    DrawFillPolyPolygon(YPLPolyPolygon(aPoly), 0);
    DrawLinePolygon(aPoly, 1);
}

void FXPainter::DrawPolyLine(const YPLPolygon& rPoly)
{
    DrawLinePolygon(rPoly, 0);
}

void FXPainter::DrawPolygon(const YPLPolygon& rPoly)
{
    DrawFillPolyPolygon(YPLPolyPolygon(rPoly), 0);
    DrawLinePolygon(rPoly, 1);
}

void FXPainter::DrawPolyPolygon(const YPLPolyPolygon& rPolyPoly)
{
    DrawFillPolyPolygon(rPolyPoly, 0);
    // The outline steps do not test the line style themselves, so it is tested here, once for all
    // the polygons.
    if (mnLineStyle == 0)
        return;
    for (quint16 i = 0; i < rPolyPoly.Count(); ++i)
        DrawLinePolygon(rPolyPoly.GetObject(i), 1);
}

// Common path of the X polygon methods outside Windows forms; bOn selects the family. Curves are
// flattened once and the same points serve fill and outline, so the two edges match.
void FXPainter::ImplDrawFlattened(const YPLXPolygon& rXPoly, bool bOn, bool bFill, bool bClosed)
{
    if (!rXPoly.GetPointCount())
        return;
    const YPLPolygon aPoly = XToSimple(rXPoly, mpPainter, 0);
    if (bFill)
        bOn ? ImplOnFillBeforeOutline(YPLPolyPolygon(aPoly), 0, aPoly) : DrawFillPolyPolygon(YPLPolyPolygon(aPoly), 0);
    bOn ? OnDrawLinePolygon(aPoly, bClosed) : DrawLinePolygon(aPoly, bClosed);
}

void FXPainter::ImplDrawFlattenedPolyPolygon(const YPLXPolyPolygon& rXPolyPoly, bool bOn)
{
    YPLPolyPolygon aPolyPoly(16, 16);
    for (quint16 i = 0; i < rXPolyPoly.Count(); ++i) {
        const YPLXPolygon* pXPoly = rXPolyPoly.GetObject(i);
        // Null and empty members are left out of the copy, so its indexes can differ from those of
        // the source.
        if (pXPoly && pXPoly->GetPointCount())
            aPolyPoly.Insert(XToSimple(*pXPoly, mpPainter, 0));
    }
    // All polygons are filled in one call, so that the fill rule can leave holes where they
    // overlap. Filling them one by one would paint the holes over.
    bOn ? OnDrawFillPolyPolygon(aPolyPoly, 0) : DrawFillPolyPolygon(aPolyPoly, 0);
    if (mnLineStyle == 0)
        return;
    for (quint16 i = 0; i < aPolyPoly.Count(); ++i)
        bOn ? OnDrawLinePolygon(aPolyPoly.GetObject(i), 1) : DrawLinePolygon(aPolyPoly.GetObject(i), 1);
}

void FXPainter::DrawYPLXPolygon(const YPLXPolygon& rXPoly)
{
    if (Win())
        return ImplDrawXPath(rXPoly, true);
    ImplDrawFlattened(rXPoly, false, true, true);
}

void FXPainter::DrawYPLXPolyPolygon(const YPLXPolyPolygon& rXPolyPoly)
{
    if (Win())
        return ImplDrawXPath(rXPolyPoly, false);
    ImplDrawFlattenedPolyPolygon(rXPolyPoly, false);
}

void FXPainter::DrawXPolyLine(const YPLXPolygon& rXPoly)
{
    if (Win())
        return ImplDrawXPath(rXPoly, false);
    ImplDrawFlattened(rXPoly, false, false, false);
}

// --- current-pen family --------------------------------------------------------

void FXPainter::OnDrawLine(const GVPPoint& rStart, const GVPPoint& rEnd)
{
    const GVPPoint aPts[2] = {rStart, rEnd};
    OnDrawLinePolygon(YPLPolygon(2, aPts), 0);
}

void FXPainter::OnDrawRect(const GVPRect& rRect, quint64 nHorzRadius, quint64 nVertRadius)
{
    if (Win())
        return mpPainter->DrawRect(rRect, nHorzRadius, nVertRadius);
    const YPLPolygon aPoly(rRect, quint32(nHorzRadius), quint32(nVertRadius));
    // The outline polygon is passed along so that the fill can tell whether its own edge stroke is
    // redundant.
    ImplOnFillBeforeOutline(YPLPolyPolygon(aPoly), !nHorzRadius && !nVertRadius, aPoly);
    OnDrawLinePolygon(aPoly, 1);
}

void FXPainter::OnDrawEllipse(const GVPRect& rRect)
{
    if (Win())
        return mpPainter->DrawEllipse(rRect);
    const YPLPolygon aPoly = EllipseOf(rRect);
    ImplOnFillBeforeOutline(YPLPolyPolygon(aPoly), 0, aPoly);
    OnDrawLinePolygon(aPoly, 1);
}

void FXPainter::OnDrawArc(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd)
{
    if (Win())
        return mpPainter->DrawArc(rRect, rStart, rEnd);
    OnDrawLinePolygon(YPLPolygon(rRect, rStart, rEnd, YPL_POLY_ARC), 0);
}

void FXPainter::OnDrawPie(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd)
{
    if (Win())
        return mpPainter->DrawPie(rRect, rStart, rEnd);
    const YPLPolygon aPoly(rRect, rStart, rEnd, YPL_POLY_PIE);
    ImplOnFillBeforeOutline(YPLPolyPolygon(aPoly), 0, aPoly);
    OnDrawLinePolygon(aPoly, 1);
}

void FXPainter::OnDrawPolyLine(const YPLPolygon& rPoly)
{
    OnDrawLinePolygon(rPoly, 0);
}

void FXPainter::OnDrawPolygon(const YPLPolygon& rPoly)
{
    ImplOnFillBeforeOutline(YPLPolyPolygon(rPoly), 0, rPoly);
    OnDrawLinePolygon(rPoly, 1);
}

void FXPainter::OnDrawPolyPolygon(const YPLPolyPolygon& rPolyPoly)
{
    // Filled without ImplOnFillBeforeOutline, so the pen stays on during the fill even though the
    // rings are stroked again below.
    OnDrawFillPolyPolygon(rPolyPoly, 0);
    if (mnLineStyle == 0)
        return;
    for (quint16 i = 0; i < rPolyPoly.Count(); ++i)
        OnDrawLinePolygon(rPolyPoly.GetObject(i), 1);
}

void FXPainter::OnDrawYPLXPolygon(const YPLXPolygon& rXPoly)
{
    if (Win())
        return ImplDrawXPath(rXPoly, true);
    ImplDrawFlattened(rXPoly, true, true, true);
}

void FXPainter::OnDrawYPLXPolyPolygon(const YPLXPolyPolygon& rXPolyPoly)
{
    if (Win())
        return ImplDrawXPath(rXPolyPoly, true);
    ImplDrawFlattenedPolyPolygon(rXPolyPoly, true);
}

void FXPainter::OnDrawXPolyLine(const YPLXPolygon& rXPoly)
{
    if (Win())
        return ImplDrawXPath(rXPoly, false);
    ImplDrawFlattened(rXPoly, true, false, false);
}

// --- Windows forms: paths, text, clip ---------------------------------------------

void FXPainter::ImplDrawXPath(const YPLXPolygon& rXPoly, bool bFill)
{
    if (!rXPoly.GetPointCount())
        return;
    // Windows forms receive the polygon as a painter path and not as the flattened points used
    // elsewhere. bFill chooses between the path call and the outline-only call.
    QPainterPath aPath;
    rXPoly.GenPath(aPath);
    bFill ? mpPainter->DrawPath(aPath) : mpPainter->DrawPathOutline(aPath);
}

void FXPainter::ImplDrawXPath(const YPLXPolyPolygon& rXPolyPoly, bool bFill)
{
    if (!rXPolyPoly.Count())
        return;
    QPainterPath aPath;
    rXPolyPoly.GenPath(aPath);
    bFill ? mpPainter->DrawPath(aPath) : mpPainter->DrawPathOutline(aPath);
}

void FXPainter::DrawText(int nX, int nY, const QString& rText)
{
    if (mpPainter)
        mpPainter->DrawText(nX, nY, rText);
}

void FXPainter::DrawVerticalText(int nX, int nY, int nWidth, int nHeight, const QString& rText)
{
    CDC* pDC = GetDC();
    if (!pDC)
        return;
    // Nothing between save and restore returns early, so the rotation cannot leak into later
    // drawing.
    pDC->save();
    QTransform aMatrix = pDC->worldTransform();
    // The turn is applied before the existing transform, so the rectangle below is in turned
    // coordinates. Under an identity transform, (10, 20) lands at (20, -10): growing nX moves up
    // the screen and growing nY moves right.
    aMatrix.rotate(-90.0);
    pDC->setWorldTransform(aMatrix, false);
    // QRect built from two points includes both corners, hence the minus one: nX 10 and nWidth 50
    // give 10 to 59, which is 50 wide.
    pDC->drawText(QRect(QPoint(nX, nY), QPoint(nX + nWidth - 1, nY + nHeight - 1)),
                  Qt::AlignRight | Qt::AlignVCenter, rText);
    pDC->restore();
}

void FXPainter::FillRect(const GVPRect& rRect, const QColor& rColor)
{
    // Right and bottom are taken as exclusive here: left 0 and right 100 fill the columns 0 to 99.
    CDC* pDC = GetDC();
    if (pDC)
        pDC->fillRect(QRect(QPoint(rRect.left, rRect.top), QPoint(rRect.right - 1, rRect.bottom - 1)),
                      QBrush(rColor, Qt::SolidPattern));
}

void FXPainter::SetClipRect(const GVPRect& rRect)
{
    // The new rectangle replaces the previous clip and is not intersected with it. It stays in
    // force for later drawing on the same device context.
    CDC* pDC = GetDC();
    if (pDC)
        pDC->setClipRect(QRect(QPoint(rRect.left, rRect.top), QPoint(rRect.right - 1, rRect.bottom - 1)),
                         Qt::ReplaceClip);
}

void FXPainter::SetFont(const QFont& rFont)
{
    if (mpPainter)
        mpPainter->SetFont(rFont);
}

void FXPainter::DrawPointPolygon(const GVPPoint* pPoints, int nCount)
{
    if (!pPoints || nCount <= 0)
        return;
    const YPLPolygon aPoly(quint16(nCount), pPoints);
    ImpDrawFillPolyPolygon(YPLPolyPolygon(aPoly), 0);
    ImpDrawLinePolygon(aPoly, 1);
}

void FXPainter::DrawPointPolyLine(const GVPPoint* pPoints, quint16 nCount)
{
    if (!pPoints || !nCount)
        return;
    ImpDrawLinePolygon(YPLPolygon(nCount, pPoints), 0);
}

// --- other drawing ---------------------------------------------------------------

void FXPainter::FillPoly(const GVPPoint* pPoints, qint32 nCount, const GVPColor& rColor)
{
    // The brush is set before the points are checked, so it changes even when nothing is drawn,
    // and it is not put back afterwards.
    mpPainter->GetCorePainter()->SetBrush(QBrush(UToCr(rColor), Qt::SolidPattern));
    if (nCount <= 0 || !pPoints)
        return;
    // The count is capped before it is narrowed to quint16, because a larger value would wrap
    // around; surplus points are ignored.
    mpPainter->SDrawPolygon(YPLPolygon(quint16(qMin<qint32>(nCount, YPL_POLY_MAXPOINTS)), pPoints));
}

// Draws on the given device context, not on the painter's own. No composition mode is set here, so
// the result depends on the pen and mode already active on pDC.
void FXPainter::DrawXorLine(CDC* pDC, const YPLXPolygon& rXPoly)
{
    if (!pDC || !rXPoly.GetPointCount())
        return;
    const YPLPolygon aPoly = XToSimple(rXPoly);
    const quint16 n = aPoly.GetSize();
    if (n < 2)
        return;
    if (n == 2) {
        const QLine aLine(aPoly.GetPoint(0).x, aPoly.GetPoint(0).y, aPoly.GetPoint(1).x, aPoly.GetPoint(1).y);
        pDC->drawLines(&aLine, 1);
        return;
    }
    // Point flags have to travel with the points. The polyline call below takes positions only and
    // would join them all with straight lines.
    if (aPoly.HasFlags()) {
        ImplRenderPath2(pDC, n, aPoly.GetConstPointAry(), aPoly.GetConstFlagAry());
        return;
    }
    // drawPolyline needs the points as one contiguous QPoint array, which the vector provides for
    // the duration of the call.
    std::vector<QPoint> aPts(n);
    for (quint16 i = 0; i < n; ++i)
        aPts[i] = QPoint(aPoly.GetPoint(i).x, aPoly.GetPoint(i).y);
    pDC->drawPolyline(aPts.data(), int(n));
}

// --- Qt conversions ----------------------------------------------------------------

QRect URect(const GVPRect& rRect)
{
    return QRect(rRect.left, rRect.top, rRect.right, rRect.bottom);
}

QPoint UPoint(const GVPPoint& rPoint)
{
    return QPoint(rPoint.x, rPoint.y);
}

QSize USize(const GVPSize& rSize)
{
    return QSize(rSize.cx, rSize.cy);
}

QColor UColor(const GVPColor& rColor)
{
    // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFC03FB gives 252, 3, 251.
    // The top byte is ignored and alpha is always 255, so nNoColor would come out as opaque white.
    const quint32 c = rColor;
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF), 255);
}
