// Area fills of the device painter: gradients, hatches and the grid.

#include "kernel/painter/gvbasepainter.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplgradient.h"
#include "kernel/geometry/yplhatch.h"
#include "kernel/geometry/yplline.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/painter/fxvirpainter.h"
#include "kernel/painter/yplhatchbuffer.h"
#include "kernel/painter/yplcorepainter.h"

#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Each constant is a single bit of mnDrawMode, so modes can be combined. The gradient calls test
// the one that suppresses drawing first, then the flat colours, and apply grey and ghosting to the
// colours last.
const quint64 DRAWMODE_BLACKGRADIENT = 0x10;
const quint64 DRAWMODE_GRAYGRADIENT = 0x200;
const quint64 DRAWMODE_NOGRADIENT = 0x1000;
const quint64 DRAWMODE_GHOSTEDGRADIENT = 0x20000;
const quint64 DRAWMODE_WHITEGRADIENT = 0x1000000;
const quint64 DRAWMODE_SETTINGSGRADIENT = 0x10000000;

// Turns tenths of a degree into radians: 900 gives about 1.5708, a right angle.
const double F_PI1800 = 0.001745329251994;

bool IsEmptyRect(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

// Counts both ends and keeps the direction in the sign: 0 to 9 gives 10, 9 to 0 gives -10. The
// result is never 0, so emptiness has to be found through the edge marker.
qint64 Extent(qint64 nFrom, qint64 nTo)
{
    return nTo >= nFrom ? nTo - nFrom + 1 : nTo - nFrom - 1;
}

// Inclusive width and height, 0 for an empty edge.
qint64 Width(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY ? 0 : Extent(r.left, r.right);
}

qint64 Height(const GVPRect& r)
{
    return r.bottom == GVP_RECT_EMPTY ? 0 : Extent(r.top, r.bottom);
}

quint32 Grey(quint32 c)
{
    // The weights add up to 256, which the shift by 8 divides out again: white stays 255, and pure
    // red becomes 77 * 255 / 256, cut to 76.
    const quint32 l = (77 * ((c >> 16) & 0xFF) + 151 * ((c >> 8) & 0xFF) + 28 * (c & 0xFF)) >> 8;
    return (l << 16) | (l << 8) | l;
}

quint32 Ghost(quint32 c)
{
    // Halving and setting the top bit moves a channel into the range 128 to 255: 0 becomes 128 and
    // 255 stays 255. Doing it twice lightens further, as 128 becomes 192.
    const quint32 r = (((c >> 16) & 0xFF) >> 1) | 0x80;
    const quint32 g = (((c >> 8) & 0xFF) >> 1) | 0x80;
    const quint32 b = ((c & 0xFF) >> 1) | 0x80;
    return (r << 16) | (g << 8) | b;
}

// Half away from zero.
qint64 Round(double f)
{
    return qint64(f > 0.0 ? f + 0.5 : f - 0.5);
}

quint8 Clamp(qint64 n)
{
    return quint8(n < 0 ? 0 : n > 255 ? 255 : n);
}

// One colour as three channels scaled by an intensity in percent.
struct Channels
{
    // Wide and signed, because the same type also holds differences between colours, which can be
    // negative or, when doubled, exceed 255. Clamping is left to Color.
    qint64 r, g, b;

    Channels(quint32 c, quint16 nIntensity)
        : r(qint64((c >> 16) & 0xFF) * nIntensity / 100)
        , g(qint64((c >> 8) & 0xFF) * nIntensity / 100)
        , b(qint64(c & 0xFF) * nIntensity / 100)
    {
    }
    Channels(qint64 ar, qint64 ag, qint64 ab) : r(ar), g(ag), b(ab) {}
    quint32 Color() const { return (quint32(Clamp(r)) << 16) | (quint32(Clamp(g)) << 8) | Clamp(b); }
    qint64 MaxAbs() const { return std::max({std::llabs(r), std::llabs(g), std::llabs(b)}); }
};

// start + delta * num / den per channel, truncating toward zero.
quint32 Blend(const Channels& s, const Channels& d, qint64 num, qint64 den)
{
    // Multiplying before dividing keeps the fraction until the end: 0 + 255 * 1 / 4 gives 63. The
    // divisor must not be 0.
    return Channels(s.r + d.r * num / den, s.g + d.g * num / den, s.b + d.b * num / den).Color();
}

// The step rule shared by both gradient forms.
qint64 StepCount(quint16 nStepCount, qint64 nExtent, bool bFine, qint64 nMaxDelta)
{
    qint64 n = nStepCount;
    // A count set in the gradient wins; 0 asks for one derived from the size. An extent of 600
    // gives 60 fine steps, 800 gives 40; in the coarse case 40 gives 20 and 200 gives 50.
    if (!n) {
        if (bFine)
            n = nExtent < 800 ? nExtent / 10 : nExtent / 20;
        else
            n = nExtent < 50 ? nExtent / 2 : nExtent / 4;
    }
    // At least two steps, but no more than the largest channel difference, since further bands
    // would repeat a colour. Equal colours end at one step. The result is thus at least 1, and
    // callers may divide by it.
    n = std::max<qint64>(n, 2);
    if (nMaxDelta < n)
        n = nMaxDelta ? nMaxDelta : 1;
    return n;
}

// Widens the rectangle so that it still covers itself once rotated.
void WidenForRotation(GVPRect& r, double w, double h, quint16 nAngle)
{
    // The box around a rotated w by h rectangle is c * w + s * h wide, and half of the excess goes
    // to each side. A square of 100 at 45 degrees needs 141.4, so each side moves out by 21. An
    // angle of 0 changes nothing.
    const double c = std::fabs(std::cos(nAngle * F_PI1800));
    const double s = std::fabs(std::sin(nAngle * F_PI1800));
    const qint64 dx = qint64((c * w + s * h - w) * 0.5 + 0.5);
    const qint64 dy = qint64((c * h + s * w - h) * 0.5 + 0.5);
    r.left = int(r.left - dx);
    r.right = int(r.right + dx);
    r.top = int(r.top - dy);
    r.bottom = int(r.bottom + dy);
}

YPLPolygon Rotated(const GVPRect& r, const GVPPoint& rCenter, quint16 nAngle)
{
    YPLPolygon aPoly(r);
    if (nAngle)
        aPoly.Rotate(rCenter, nAngle);
    return aPoly;
}

YPLGradient GreyAndGhost(const YPLGradient& rGradient, quint64 nMode)
{
    // Works on a copy, so the gradient of the caller keeps its colours. When both modes are set,
    // the grey value is what gets ghosted: pure red turns into 76 and then into 166.
    YPLGradient aGradient(rGradient);
    if (!(nMode & (DRAWMODE_GRAYGRADIENT | DRAWMODE_GHOSTEDGRADIENT)))
        return aGradient;
    quint32 s = aGradient.GetStartColor();
    quint32 e = aGradient.GetEndColor();
    if (nMode & DRAWMODE_GRAYGRADIENT) {
        s = Grey(s);
        e = Grey(e);
    }
    if (nMode & DRAWMODE_GHOSTEDGRADIENT) {
        s = Ghost(s);
        e = Ghost(e);
    }
    aGradient.SetStartColor(s);
    aGradient.SetEndColor(e);
    return aGradient;
}

// Keeps the QPainter of the context inside a rectangle for one gradient: the
// core painter does not clip, and rotated bands reach well beyond the area.
class GradientClip
{
public:
    // With no active QPainter the pointer stays null, and neither constructor nor destructor
    // touches anything. Otherwise the object has to live until the last band is drawn, because its
    // end restores the previous clip.
    GradientClip(CDC* pDC, const GVPRect& r) : mpDC(pDC && pDC->isActive() ? pDC : nullptr)
    {
        if (!mpDC)
            return;
        mpDC->save();
        // QRect takes two corner points as inclusive, which matches the inclusive edges of the
        // rectangle. Intersecting keeps whatever clip was already in force.
        mpDC->setClipRect(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)), Qt::IntersectClip);
    }
    // Clips to an outline instead, odd-even like every polygon fill here.
    GradientClip(CDC* pDC, const YPLPolyPolygon& rPolyPoly) : mpDC(pDC && pDC->isActive() ? pDC : nullptr)
    {
        if (!mpDC)
            return;
        QPainterPath aPath;
        // Under this rule a polygon lying inside another one is a hole, and the bands leave it
        // open.
        aPath.setFillRule(Qt::OddEvenFill);
        for (quint16 i = 0; i < rPolyPoly.Count(); ++i) {
            const YPLPolygon& rPoly = rPolyPoly.GetObject(i);
            QPolygon aPoly;
            for (quint16 j = 0; j < rPoly.GetSize(); ++j)
                aPoly << QPoint(rPoly.GetPoint(j).x, rPoly.GetPoint(j).y);
            aPath.addPolygon(aPoly);
            aPath.closeSubpath();
        }
        mpDC->save();
        mpDC->setClipPath(aPath, Qt::IntersectClip);
    }
    ~GradientClip()
    {
        if (mpDC)
            mpDC->restore();
    }
    // A copy would call restore a second time for a single save and unbalance the state stack of
    // the QPainter.
    GradientClip(const GradientClip&) = delete;
    GradientClip& operator=(const GradientClip&) = delete;

private:
    // Borrowed from the core painter and not deleted here.
    CDC* mpDC;
};

} // namespace

// --- gradients -------------------------------------------------------------

void GVBasePainter::DrawGradient(const GVPRect& rRect, const YPLGradient& rGradient)
{
    if (mnDrawMode & DRAWMODE_NOGRADIENT)
        return;
    // A flat fill replaces the gradient. Black wins when both bits are set, and ghosted black is
    // 0x808080, the value Ghost gives for 0; white needs no such case because ghosting leaves it
    // white.
    if (mnDrawMode & (DRAWMODE_BLACKGRADIENT | DRAWMODE_WHITEGRADIENT)) {
        GVPColor aColor(0xFFFFFF);
        if (mnDrawMode & DRAWMODE_BLACKGRADIENT)
            aColor = (mnDrawMode & DRAWMODE_GHOSTEDGRADIENT) ? 0x808080 : 0x000000;
        SetLineColor(aColor);
        SetFillColor(aColor);
        DrawRect(rRect);
        return;
    }
    const YPLGradient aGradient = GreyAndGhost(rGradient, mnDrawMode);

    GVPRect aRect = ImplLogicToDevicePixel(rRect);
    aRect.Justify();
    if (IsEmptyRect(aRect))
        return;
    IntersectClipRegion(rRect);
    // Taken before the rectangle grows by a pixel on each side: the bands may run over the edge,
    // while the clip holds them to the exact area.
    const GVPRect aArea = aRect;
    aRect.InflateRect(1, 1, 1, 1);

    // The null test comes first because ImplBeginGradient uses the core painter without checking
    // it.
    if (!mpCorePainter || !ImplBeginGradient())
        return;
    // Built after ImplBeginGradient on purpose: a clip put on the QPainter after the save here
    // would be lost again at the restore, although it no longer counts as pending.
    const GradientClip aClip(mpCorePainter->GetDC(), aArea);
    ImplDrawGradientBands(aRect, aGradient);
}

void GVBasePainter::DrawGradient(const YPLPolyPolygon& rPolyPoly, const YPLGradient& rGradient)
{
    // The count is tested first, so that object 0 is only asked for when there is one.
    if (!rPolyPoly.Count() || !rPolyPoly.GetObject(0).GetSize() || (mnDrawMode & DRAWMODE_NOGRADIENT))
        return;
    // One more mode than in the rectangle form leads to a flat fill here. On its own it gives
    // black; white is used only when its bit is set and the black bit is not.
    if (mnDrawMode & (DRAWMODE_BLACKGRADIENT | DRAWMODE_WHITEGRADIENT | DRAWMODE_SETTINGSGRADIENT)) {
        quint32 c = 0x000000;
        if ((mnDrawMode & DRAWMODE_WHITEGRADIENT) && !(mnDrawMode & DRAWMODE_BLACKGRADIENT))
            c = 0xFFFFFF;
        if (mnDrawMode & DRAWMODE_GHOSTEDGRADIENT)
            c = Ghost(c);
        SetLineColor(c);
        SetFillColor(c);
        DrawPolyPolygon(rPolyPoly);
        return;
    }
    const YPLGradient aGradient = GreyAndGhost(rGradient, mnDrawMode);

    if (mnOutputKind == 2) {
        // Printers: the bands clipped to the outline by the device itself.
        const GVPRect aOut = ImplDevicePixelToLogic(ImplOutputArea());
        if (!IsEmptyRect(aOut))
            ImplDrawClippedGradient(rPolyPoly, aGradient);
        return;
    }

    // Screen: two XOR passes of the gradient around a black fill of the area
    // in a scratch painter cancel outside the area and leave it inside.
    const YPLPolyPolygon aPolyPoly = LogicToPixel(rPolyPoly);
    // Two rectangles are kept: the bound of the whole shape, which decides where the bands lie,
    // and its visible part, which is all the scratch painter has to hold.
    const GVPRect aBound = aPolyPoly.GetBoundRect();
    GVPRect aDstRect(0, 0, int(mnOutWidth), int(mnOutHeight));
    aDstRect.Intersection(aBound);
    if (IsEmptyRect(aDstRect))
        return;
    FXVirPainter aVDev(0);
    const GVPSize aDstSize = aDstRect.GetSize();
    if (!aVDev.SetOutputSizePixel(aDstSize, 1)) {
        // No scratch painter to cancel the bands outside the outline: draw
        // them here, clipped to it, rather than leave the shape unfilled.
        ImplDrawClippedGradient(rPolyPoly, aGradient);
        return;
    }
    const GVPPoint aDstPt(aDstRect.left, aDstRect.top);
    // The rectangles are already in device pixels, so mapping is off while this painter is the
    // source, or they would be converted twice. The old state returns right after the copy.
    const bool bOldMap = mbMap;
    mbMap = false;
    // Starts the scratch painter with the pixels now under the shape, because those outside the
    // outline must come back unchanged.
    aVDev.DrawOutDev(GVPPoint(0, 0), aDstSize, aDstPt, aDstSize, *this);
    mbMap = bOldMap;
    MapMode aMap(aVDev.GetMapMode());
    // Moves the origin so that device coordinates of this painter can be used on the scratch
    // painter: with the visible part at 120, 80, that point lands on 0, 0.
    aMap.SetOrigin(GVPPoint(-aDstPt.x, -aDstPt.y));
    aVDev.SetMapMode(aMap);
    aVDev.SetRasterOp(ROP_XOR);
    // Both passes must use the same rectangle and gradient to cancel. For a background of 0x5A and
    // a band of 0x33, the first pass gives 0x69; outside the shape the second returns 0x5A, while
    // inside the cleared 0 becomes 0x33.
    aVDev.DrawGradient(aBound, aGradient);
    aVDev.SetFillColor(GVPColor(0));
    aVDev.SetRasterOp(ROP_0);
    aVDev.DrawPolyPolygon(aPolyPoly);
    aVDev.SetRasterOp(ROP_XOR);
    aVDev.DrawGradient(aBound, aGradient);
    // Drops the shifted origin, so that 0, 0 in the copy back means the top left pixel of the
    // scratch painter again.
    aVDev.SetMapMode(MapMode(aMap.GetMapUnit()));
    mbMap = false;
    DrawOutDev(aDstPt, aDstSize, GVPPoint(0, 0), aDstSize, aVDev);
    mbMap = bOldMap;
}

void GVBasePainter::ImplDrawClippedGradient(const YPLPolyPolygon& rPolyPoly, const YPLGradient& rGradient)
{
    // Bound and outline are both converted to device pixels, since the core painter and its
    // QPainter are used directly from here on.
    GVPRect aRect = ImplLogicToDevicePixel(rPolyPoly.GetBoundRect());
    aRect.Justify();
    if (IsEmptyRect(aRect) || !mpCorePainter || !ImplBeginGradient())
        return;
    const GradientClip aClip(mpCorePainter->GetDC(), ImplLogicToDevicePixel(rPolyPoly));
    ImplDrawGradientBands(aRect, rGradient);
}

// Readies the core painter for gradient bands: the clip set, no outline,
// the fill colour to be set again afterwards. False when all is clipped.
bool GVBasePainter::ImplBeginGradient()
{
    if (mbInitClipRegion)
        ImplInitClipRegion();
    if (mbOutputClipped)
        return false;
    // The outline is switched off for the bands, and the pending flag makes the next outlined
    // drawing set its colour again. With no line colour and nothing pending there is no outline to
    // remove.
    if (mbLineColor || mbInitLineColor) {
        mpCorePainter->SetLineColor();
        mbInitLineColor = true;
    }
    // Bands set their colours straight on the core painter, past the fill colour this painter
    // remembers, so that one has to be sent again later.
    mbInitFillColor = true;
    return true;
}

void GVBasePainter::ImplDrawGradientBands(const GVPRect& rRect, const YPLGradient& rGradient)
{
    // Linear and axial gradients are parallel bands; the other styles are nested shapes around a
    // centre.
    if (rGradient.GetStyle() == YPLGRADIENT_LINEAR || rGradient.GetStyle() == YPLGRADIENT_AXIAL)
        ImplDrawLinearGradient(rRect, rGradient, 0, nullptr);
    else
        ImplDrawComplexGradient(rRect, rGradient, 0, nullptr);
}

void GVBasePainter::ImplDrawLinearGradient(const GVPRect& rRect, const YPLGradient& rGradient, qint32 bMtf,
                                           const YPLPolyPolygon* pClipPolyPoly)
{
    // Angles are in tenths of a degree, so 3650 is the same as 50.
    const quint16 nAngle = rGradient.GetAngle() % 3600;
    const bool bLinear = rGradient.GetStyle() == YPLGRADIENT_LINEAR;

    GVPRect aRect(rRect);
    aRect.InflateRect(1, 1, 1, 1);
    WidenForRotation(aRect, double(Width(aRect)), double(Height(aRect)), nAngle);
    // The full extent after widening is kept, as the border band starts at this top and the last
    // axial band ends at this bottom.
    const qint64 nTop0 = aRect.top;
    const qint64 nBottom0 = aRect.bottom;
    // The centre of the rectangle passed in. Border and bands all turn about this one point, so
    // they stay parallel and adjoining.
    const GVPPoint aCenter = rRect.Center();

    // The band area, less the border.
    const qint64 nBorder = qint64(rGradient.GetBorder()) * Height(aRect) / 100;
    qint64 nBandTop = aRect.top;
    qint64 nBandBottom = aRect.bottom;
    // A linear gradient has its border at the top only, an axial one splits it over both ends: 20
    // lines are 20 at the top, or 10 and 10.
    if (bLinear) {
        nBandTop += nBorder;
    } else {
        nBandTop += nBorder / 2;
        nBandBottom -= nBorder / 2;
    }

    const Channels aStart(rGradient.GetStartColor(), rGradient.GetStartIntensity());
    const Channels aEnd(rGradient.GetEndColor(), rGradient.GetEndIntensity());
    // An axial gradient runs through the whole colour range in half of its bands, so its
    // difference is doubled.
    const qint64 nFactor = bLinear ? 1 : 2;
    const Channels aDelta((aEnd.r - aStart.r) * nFactor, (aEnd.g - aStart.g) * nFactor,
                          (aEnd.b - aStart.b) * nFactor);

    const qint64 nBandHeight = Extent(nBandTop, nBandBottom);
    qint64 nSteps = StepCount(rGradient.GetSteps(), nBandHeight, mnOutputKind == 2 || bMtf, aDelta.MaxAbs());
    // An odd count gives an even number of axial bands with the extra one below: 9 steps make 10
    // bands, 5 toward the start colour and 5 back to the end colour.
    if (!bLinear && !(nSteps & 1))
        ++nSteps;

    // Kept as a fraction and summed up, so that rounding does not add up over the bands: 100 lines
    // in 8 steps advance by 12.5, with tops at 0, 12, 25, 37 and so on.
    const double fScanInc = double(nBandHeight) / double(nSteps);
    double fScanLine = double(nBandTop);

    // The border band.
    GVPRect aBand(aRect.left, int(nTop0), aRect.right, int(nBandTop));
    // The border takes the colour of the outer edge, which for an axial gradient is the end
    // colour, as the start colour lies in the middle.
    mpCorePainter->SetFillColor(bLinear ? aStart.Color() : aEnd.Color());
    ImplDrawPolygon(Rotated(aBand, aCenter, nAngle), pClipPolyPoly);

    // The additional axial band begins where the steps end and is stretched to the full bottom,
    // which covers the lower border.
    const qint64 nBands = bLinear ? nSteps : nSteps + 1;
    const qint64 nHalf = nSteps / 2;
    for (qint64 k = 1; k <= nBands; ++k) {
        const qint64 j = k - 1;
        aBand.top = int(qint64(fScanLine));
        fScanLine += fScanInc;
        aBand.bottom = (!bLinear && k == nBands) ? int(nBottom0) : int(qint64(fScanLine));
        quint32 nColor;
        // The divisor is one more than the step count: black to white in 4 steps gives 0, 51, 102
        // and 153.
        if (bLinear)
            nColor = Blend(aStart, aDelta, j, nSteps + 1);
        else if (j <= nHalf)
            nColor = Blend(aEnd, Channels(-aDelta.r, -aDelta.g, -aDelta.b), j, nSteps + 2);
        else
            nColor = Blend(aStart, aDelta, j - nHalf, nSteps + 2);
        mpCorePainter->SetFillColor(nColor);
        ImplDrawPolygon(Rotated(aBand, aCenter, nAngle), pClipPolyPoly);
    }
}

void GVBasePainter::ImplDrawComplexGradient(const GVPRect& rRect, const YPLGradient& rGradient, qint32 bMtf,
                                            const YPLPolyPolygon* pClipPolyPoly)
{
    const Channels aStart(rGradient.GetStartColor(), rGradient.GetStartIntensity());
    const Channels aEnd(rGradient.GetEndColor(), rGradient.GetEndIntensity());
    const Channels aDelta(aEnd.r - aStart.r, aEnd.g - aStart.g, aEnd.b - aStart.b);
    const quint16 nAngle = rGradient.GetAngle() % 3600;
    const YPLGradientStyle eStyle = rGradient.GetStyle();

    GVPRect aRect(rRect);
    // Only squares and rectangles are widened, since their corners turn with the angle. Radial and
    // elliptical shapes get their size from the unrotated rectangle below.
    if (eStyle == YPLGRADIENT_SQUARE || eStyle == YPLGRADIENT_RECT)
        WidenForRotation(aRect, double(Width(rRect)), double(Height(rRect)), nAngle);

    const qint64 nRectW = Width(aRect);
    const qint64 nRectH = Height(aRect);
    qint64 w = nRectW;
    qint64 h = nRectH;
    // The circle needs the diagonal as its diameter to reach the corners: 300 by 400 gives 500.
    // The ellipse gets there by scaling both axes by about the square root of 2, so 100 becomes
    // 141.
    if (eStyle == YPLGRADIENT_RADIAL) {
        w = h = qint64(std::sqrt(double(w) * w + double(h) * h) + 0.5);
    } else if (eStyle == YPLGRADIENT_ELLIPTICAL) {
        w = qint64(1.4142 * double(w) + 0.5);
        h = qint64(1.4142 * double(h) + 0.5);
    } else if (eStyle == YPLGRADIENT_SQUARE) {
        w = h = std::max(w, h);
    }
    // The offsets are percentages of the rectangle: 50 puts the centre in the middle, at 100 for a
    // left edge of 0 and a width of 200.
    const GVPPoint aCenter(int(aRect.left + nRectW * rGradient.GetOfsX() / 100),
                           int(aRect.top + nRectH * rGradient.GetOfsY() / 100));
    // The border shrinks the outermost shape, 200 at 10 percent to 180, and what lies outside it
    // keeps the start colour.
    w -= rGradient.GetBorder() * w / 100;
    h -= rGradient.GetBorder() * h / 100;
    const qint64 nLeft = aCenter.x - (w >> 1);
    const qint64 nTop = aCenter.y - (h >> 1);

    const qint64 nMinRect = std::min(w, h);
    const qint64 nSteps = StepCount(rGradient.GetSteps(), nMinRect, mnOutputKind == 2 || bMtf, aDelta.MaxAbs());
    // Halved because each step moves both opposite sides: a shorter side of 100 in 10 steps moves
    // every side by 5.
    const double fScanInc = (double(nMinRect) / double(nSteps)) * 0.5;
    // Full shapes may be painted over each other only when a later fill replaces the earlier one.
    // Otherwise rings are used, because under XOR stacked fills would mix their colours.
    const bool bOverlay = meRasterOp == ROP_OVERPAINT && mnOutputKind == 1 && !bMtf;

    quint32 nColor = aStart.Color();
    mpCorePainter->SetFillColor(nColor);
    YPLPolyPolygon aRing(2, 2);
    if (bOverlay) {
        GVPRect aFirst(rRect);
        aFirst.InflateRect(1, 1, 1, 1);
        ImplDrawPolygon(YPLPolygon(aFirst), pClipPolyPoly);
    } else {
        // Both slots must exist before the loop replaces them. Slot 0 is the outer outline and
        // slot 1 the inner one, and the first pass moves the whole rectangle from slot 1 into slot
        // 0.
        aRing.Insert(YPLPolygon(rRect));
        aRing.Insert(YPLPolygon(rRect));
    }

    double fLeft = double(nLeft), fTop = double(nTop);
    double fRight = double(nLeft + w - 1), fBottom = double(nTop + h - 1);
    qint64 nRings = 0;
    for (qint64 i = 1; i < nSteps; ++i) {
        fLeft += fScanInc;
        fTop += fScanInc;
        fRight -= fScanInc;
        fBottom -= fScanInc;
        const GVPRect aStep{int(qint64(fLeft)), int(qint64(fTop)), int(qint64(fRight)), int(qint64(fBottom))};
        // The longer side sets no step count, so rounding or a narrow shape can collapse first; a
        // crossed rectangle ends the loop.
        if (aStep.right < aStep.left || aStep.bottom < aStep.top)
            break;
        YPLPolygon aShape;
        if (eStyle == YPLGRADIENT_RADIAL || eStyle == YPLGRADIENT_ELLIPTICAL)
            aShape = YPLPolygon(aStep.Center(), long(Width(aStep) / 2), long(Height(aStep) / 2), 0);
        else
            aShape = YPLPolygon(aStep);
        if (nAngle)
            aShape.Rotate(aCenter, nAngle);

        // An overlaid shape is filled at once in its own colour, while a ring is filled in the
        // colour set one pass earlier. With 4 steps the overlay uses 2/4, 3/4 and 4/4 on the start
        // colour, and the rings use the start colour, 1/4 and 2/4 before the core takes the end
        // colour.
        nColor = Blend(aStart, aDelta, bOverlay ? i + 1 : i, nSteps);
        if (bOverlay) {
            mpCorePainter->SetFillColor(nColor);
            ImplDrawPolygon(aShape, pClipPolyPoly);
        } else {
            // Copied because slot 1, where it comes from, is replaced two lines further on.
            const YPLPolygon aOuter(aRing.GetObject(1));
            aRing.Replace(aOuter, 0);
            aRing.Replace(aShape, 1);
            ImplDrawPolyPolygon(aRing, pClipPolyPoly);
            ++nRings;
            mpCorePainter->SetFillColor(nColor);
        }
    }
    if (bOverlay)
        return;
    const YPLPolygon& rInner = aRing.GetObject(1);
    if (IsEmptyRect(rInner.GetBoundRect()))
        return;
    // Without a ring, as with equal colours, the fill is still the start colour, and the whole
    // rectangle is painted in it.
    if (nRings)
        mpCorePainter->SetFillColor(aEnd.Color());
    ImplDrawPolygon(rInner, pClipPolyPoly);
}

// --- hatches ---------------------------------------------------------------

void GVBasePainter::DrawHatch(const YPLPolyPolygon& rPolyPoly, const YPLHatch& rHatch)
{
    // The black, white, grey and ghosted line modes reach the hatch colour
    // through SetLineColor below; converting it here as well would ghost it twice.
    YPLHatch aHatch(rHatch);
    if (!mpCorePainter)
        return;
    if (mbInitClipRegion)
        ImplInitClipRegion();
    if (mbOutputClipped || !rPolyPoly.Count())
        return;

    YPLPolyPolygon aPolyPoly = LogicToPixel(rPolyPoly);
    // ImplDrawHatchLine judges a hit on a corner by the points next to it, so a repeated point
    // would stand in for the real neighbour.
    aPolyPoly.Optimize(YPL_POLY_OPTIMIZE_NO_SAME);
    // Converted while mapping is still on; from the switch below, all hatch values count as
    // pixels.
    aHatch.SetDistance(ImplLogicWidthToDevicePixel(aHatch.GetDistance()));

    const bool bOldMap = mbMap;
    mbMap = false;
    SetLineColor(aHatch.GetColor());
    // Sent to the core painter at once, because the hatch lines are drawn on it directly.
    ImplInitLineColor();
    ImplDrawHatch(aPolyPoly, aHatch, 0);
    mbMap = bOldMap;
}

void GVBasePainter::ImplDrawHatch(const YPLPolyPolygon& rPolyPoly, const YPLHatch& rHatch, qint32 bMtf)
{
    GVPRect aRect(rPolyPoly.GetBoundRect());
    if (IsEmptyRect(aRect))
        return;
    aRect.Justify();
    aRect.InflateRect(1, 1, 1, 1);
    // Lines closer than 5 pixels are spread to 5, which also rules out a zero or negative distance
    // in the step calculation.
    const qint64 nDist = std::max<qint64>(rHatch.GetDistance(), 5);

    // Shared by all lines of all passes, so the list of points need not be allocated anew for each
    // line.
    YPLHatchBuffer aBuffer;

    const auto aPass = [&](quint16 nAngle) {
        GVPPoint aPt1, aPt2, aEndPt1;
        GVPSize aInc;
        ImplCalcHatchValues(aRect, nDist, nAngle, aPt1, aPt2, aInc, aEndPt1);
        // A step of 0 would never reach the end point.
        if (!aInc.cx && !aInc.cy)
            return;
        // The first line is drawn before any test. One part of the step is 0 and that coordinate
        // equals the one of the end point, so the other coordinate ends the loop.
        do {
            ImplDrawHatchLine(YPLLine(aPt1, aPt2), rPolyPoly, aBuffer, bMtf);
            aPt1.x += aInc.cx;
            aPt1.y += aInc.cy;
            aPt2.x += aInc.cx;
            aPt2.y += aInc.cy;
        } while (aEndPt1.x >= aPt1.x && aEndPt1.y >= aPt1.y);
    };

    const quint16 nAngle = rHatch.GetAngle();
    aPass(nAngle);
    // The further passes turn by 90 and then 45 degrees: a triple hatch at 300 draws 300, 1200 and
    // 750.
    if (rHatch.GetStyle() == YPLHATCH_DOUBLE || rHatch.GetStyle() == YPLHATCH_TRIPLE) {
        aPass(quint16((nAngle + 900) % 3600));
        if (rHatch.GetStyle() == YPLHATCH_TRIPLE)
            aPass(quint16((nAngle + 450) % 3600));
    }
}

void GVBasePainter::ImplCalcHatchValues(const GVPRect& rRect, qint64 nDist, quint16 nAngle10, GVPPoint& rPt1,
                                        GVPPoint& rPt2, GVPSize& rInc, GVPPoint& rEndPt1)
{
    GVPRect aRect(rRect);
    if (aRect.right == GVP_RECT_EMPTY)
        aRect.right = aRect.left;
    if (aRect.bottom == GVP_RECT_EMPTY)
        aRect.bottom = aRect.top;
    const qint64 nL = aRect.left, nT = aRect.top, nR = aRect.right, nB = aRect.bottom;
    const GVPPoint aRef = mbRefPoint ? ImplLogicToDevicePixel(maRefPoint) : GVPPoint(aRect.left, aRect.top);

    // Lines half a turn apart are the same, so the angle is brought into -899 to 900: 1350 becomes
    // -450. The branches below depend on this range.
    qint64 nAngle = nAngle10 % 1800;
    if (nAngle > 900)
        nAngle -= 1800;

    // Moves by the remainder that puts the first line on the reference grid.
    const auto aAlign = [](qint64 nPos, qint64 nRefPos, qint64 nStep) -> qint64 {
        if (nStep <= 0)
            return 0;
        // For a reference of 10 and a step of 5, position 23 moves back by 3 to 20, and position 7
        // by 2 to 5. The move is always backward, by at most one step, so no gap opens at the
        // starting edge.
        return nPos >= nRefPos ? (nPos - nRefPos) % nStep : nStep - (nRefPos - nPos) % nStep;
    };

    if (nAngle == 0) {
        rInc = GVPSize(0, int(nDist));
        rPt1 = GVPPoint(int(nL), int(nT));
        rPt2 = GVPPoint(int(nR), int(nT));
        rEndPt1 = GVPPoint(int(nL), int(nB));
        const qint64 o = aAlign(nT, aRef.y, nDist);
        rPt1.y = int(rPt1.y - o);
        rPt2.y = int(rPt2.y - o);
    } else if (nAngle == 900) {
        rInc = GVPSize(int(nDist), 0);
        rPt1 = GVPPoint(int(nL), int(nT));
        rPt2 = GVPPoint(int(nL), int(nB));
        rEndPt1 = GVPPoint(int(nR), int(nT));
        const qint64 o = aAlign(nL, aRef.x, nDist);
        rPt1.x = int(rPt1.x - o);
        rPt2.x = int(rPt2.x - o);
    } else if (std::llabs(nAngle) > 450) {
        const double fAngle = F_PI1800 * double(std::llabs(nAngle));
        const double fTan = std::tan(fAngle);
        const qint64 nXOff = Round(double(nB - nT) / fTan);
        // The step runs along the axis, not across the lines, so it is longer than the distance:
        // 10 at 60 degrees is 10 / 0.866, rounded to 12.
        const qint64 nStep = Round(double(nDist) / std::sin(fAngle));
        rInc = GVPSize(int(nStep), 0);
        qint64 nPX;
        if (nAngle > 0) {
            rPt1 = GVPPoint(int(nL), int(nT));
            rPt2 = GVPPoint(int(nL - nXOff), int(nB));
            // Extended by the slant of a line, because lines starting beyond the right edge still
            // cross the rectangle lower down or higher up.
            rEndPt1 = GVPPoint(int(nR + nXOff), int(nT));
            // The x at which the line through the reference point passes the height of the first
            // point; aligning to it puts the whole set on the reference grid.
            nPX = Round(aRef.x - double(rPt1.y - aRef.y) / fTan);
        } else {
            rPt1 = GVPPoint(int(nL), int(nB));
            rPt2 = GVPPoint(int(nL - nXOff), int(nT));
            rEndPt1 = GVPPoint(int(nR + nXOff), int(nB));
            nPX = Round(aRef.x + double(rPt1.y - aRef.y) / fTan);
        }
        const qint64 o = aAlign(rPt1.x, nPX, nStep);
        rPt1.x = int(rPt1.x - o);
        rPt2.x = int(rPt2.x - o);
    } else {
        const double fAngle = F_PI1800 * double(std::llabs(nAngle));
        const double fTan = std::tan(fAngle);
        const qint64 nYOff = Round(double(nR - nL) * fTan);
        const qint64 nStep = Round(double(nDist) / std::cos(fAngle));
        rInc = GVPSize(0, int(nStep));
        qint64 nPY;
        // The starting side follows the sign, so that the first line always rises from its start
        // and lies above the rectangle but for that one corner.
        if (nAngle > 0) {
            rPt1 = GVPPoint(int(nL), int(nT));
            rPt2 = GVPPoint(int(nR), int(nT - nYOff));
            rEndPt1 = GVPPoint(int(nL), int(nB + nYOff));
            nPY = Round(aRef.y - double(rPt1.x - aRef.x) * fTan);
        } else {
            rPt1 = GVPPoint(int(nR), int(nT));
            rPt2 = GVPPoint(int(nL), int(nT - nYOff));
            rEndPt1 = GVPPoint(int(nR), int(nB + nYOff));
            nPY = Round(aRef.y + double(rPt1.x - aRef.x) * fTan);
        }
        const qint64 o = aAlign(rPt1.y, nPY, nStep);
        rPt1.y = int(rPt1.y - o);
        rPt2.y = int(rPt2.y - o);
    }
}

void GVBasePainter::ImplDrawHatchLine(const YPLLine& rLine, const YPLPolyPolygon& rPolyPoly,
                                      YPLHatchBuffer& rBuffer, qint32)
{
    std::vector<GVPPoint>& rPts = rBuffer.maPoints;
    // The buffer still holds the points of the previous line.
    rPts.clear();
    const double fEps = 0.0000001;
    for (quint16 i = 0; i < rPolyPoly.Count(); ++i) {
        const YPLPolygon& rPoly = rPolyPoly.GetObject(i);
        const quint16 nCount = rPoly.GetSize();
        if (nCount < 2)
            continue;
        YPLLine aCur(rPoly.GetPoint(0), GVPPoint());
        // The index wraps to close the polygon: 4 points give the edges 0-1, 1-2, 2-3 and 3-0. The
        // counter is wider than the point count, as a 16-bit one could not pass 65535 and would
        // never end the loop.
        for (quint32 j = 1; j <= nCount; ++j) {
            aCur.SetEnd(rPoly.GetPoint(quint16(j % nCount)));
            double fX = 0.0, fY = 0.0;
            if (rLine.Intersection(aCur, fX, fY)) {
                bool bAdd = false;
                const GVPPoint& rS = aCur.GetStart();
                const GVPPoint& rE = aCur.GetEnd();
                // A corner belongs to two edges and could be counted twice, which would upset the
                // pairing below. It is counted here, at the start of an edge, only if the points
                // before and after lie on different sides of the line; a mere tip adds nothing.
                if (std::fabs(fX - rS.x) <= fEps && std::fabs(fY - rS.y) <= fEps) {
                    const GVPPoint& rPrev = rPoly.GetPoint(quint16(j > 1 ? j - 2 : nCount - 1));
                    const double fPrev = rLine.GetDistance(rPrev.x, rPrev.y);
                    const double fCur = rLine.GetDistance(rE.x, rE.y);
                    bAdd = (fPrev <= 0.0 && fCur > 0.0) || (fPrev > 0.0 && fCur < 0.0);
                } else if (std::fabs(fX - rE.x) <= fEps && std::fabs(fY - rE.y) <= fEps) {
                    // A hit on the end of an edge counts only when the following edge runs along
                    // the hatch line and this edge comes from the positive side.
                    const GVPPoint& rNext = rPoly.GetPoint(quint16((j + 1) % nCount));
                    bAdd = std::fabs(rLine.GetDistance(rNext.x, rNext.y)) <= fEps
                        && rLine.GetDistance(rS.x, rS.y) > 0.0;
                } else {
                    bAdd = true;
                }
                if (bAdd)
                    rPts.push_back(GVPPoint(int(Round(fX)), int(Round(fY))));
            }
            aCur.SetStart(aCur.GetEnd());
        }
    }
    if (rPts.size() < 2)
        return;
    // Sorting by x and then y orders the points along a straight line. Equal points must compare
    // as not less, which std::sort requires.
    std::sort(rPts.begin(), rPts.end(),
              [](const GVPPoint& a, const GVPPoint& b) { return ImplHatchCmpFnc(a, b) < 0; });
    // The line is inside between the first and second point, outside up to the third, and so on: 4
    // points give two strokes with a hole between them. A last point without a partner is left
    // out.
    for (size_t k = 0; k + 1 < rPts.size(); k += 2)
        mpCorePainter->DrawLine(rPts[k].x, rPts[k].y, rPts[k + 1].x, rPts[k + 1].y);
}

int GVBasePainter::ImplHatchCmpFnc(const GVPPoint& rA, const GVPPoint& rB)
{
    if (rA.x > rB.x || (rA.x == rB.x && rA.y > rB.y))
        return 1;
    if (rA.x == rB.x && rA.y == rB.y)
        return 0;
    return -1;
}

// --- grid --------------------------------------------------------------------

void GVBasePainter::DrawGrid(const GVPRect& rRect, const GVPSize& rDist, quint64 nFlags)
{
    GVPRect aOut(GVPPoint(0, 0), PixelToLogic(GVPSize(int(mnOutWidth), int(mnOutHeight))));
    aOut.Intersection(rRect);
    if (mbInitClipRegion)
        ImplInitClipRegion();
    if (mbOutputClipped || !mpCorePainter)
        return;
    // A rectangle that misses the output area has no grid position in it.
    if (IsEmptyRect(aOut))
        return;

    // A distance of 0 would divide by zero below and keep the loops from advancing.
    const qint64 nDistX = std::max<qint64>(rDist.cx, 1);
    const qint64 nDistY = std::max<qint64>(rDist.cy, 1);
    qint64 nX = rRect.left;
    qint64 nY = rRect.top;
    // Skips whole steps outside the output area but stays on the grid of the rectangle: from -95
    // with a distance of 10 and an area starting at 0, nine steps lead to -5.
    if (aOut.left > nX)
        nX += ((aOut.left - nX) / nDistX) * nDistX;
    if (aOut.top > nY)
        nY += ((aOut.top - nY) / nDistY) * nDistY;

    // Sized from the output area, and filled no further than that size.
    const qint64 nHorzCount = Extent(aOut.left, aOut.right) / nDistX + 2;
    const qint64 nVertCount = Extent(aOut.top, aOut.bottom) / nDistY + 2;
    std::vector<qint64> aHorzBuf;
    std::vector<qint64> aVertBuf;
    aHorzBuf.reserve(size_t(nHorzCount));
    aVertBuf.reserve(size_t(nVertCount));
    // Positions are stored in device pixels, converted while mapping is still on.
    for (qint64 y = nY; y <= aOut.bottom && qint64(aVertBuf.size()) < nVertCount; y += nDistY)
        aVertBuf.push_back(ImplLogicYToDevicePixel(y));
    for (qint64 x = nX; x <= aOut.right && qint64(aHorzBuf.size()) < nHorzCount; x += nDistX)
        aHorzBuf.push_back(ImplLogicXToDevicePixel(x));

    if (mbInitLineColor)
        ImplInitLineColor();
    if (mbInitFillColor)
        ImplInitFillColor();
    // Grid dots are single pixels and lines one pixel wide: a thin pen of the
    // line colour, marked pending so that the next outline takes its own again.
    if (mbLineColor)
        mpCorePainter->SetPen(QPen(QBrush(QColor(int((quint32(maLineColor) >> 16) & 0xFF),
                                                 int((quint32(maLineColor) >> 8) & 0xFF),
                                                 int(quint32(maLineColor) & 0xFF))),
                                   1, Qt::SolidLine));
    else
        mpCorePainter->SetPen(QPen(Qt::NoPen));
    mbInitLineColor = true;
    const bool bOldMap = mbMap;
    mbMap = false;
    // Dots exclude lines: with this bit set the other two are not looked at. Without it, rows and
    // columns can be drawn together.
    if (nFlags & 0x1) {
        for (qint64 y : aVertBuf)
            for (qint64 x : aHorzBuf)
                mpCorePainter->DrawPixel(x, y);
    } else {
        if ((nFlags & 0x2) && !aHorzBuf.empty()) {
            const qint64 nX2 = ImplLogicXToDevicePixel(aOut.right);
            for (qint64 y : aVertBuf)
                mpCorePainter->DrawLine(aHorzBuf.front(), y, nX2, y);
        }
        if ((nFlags & 0x4) && !aVertBuf.empty()) {
            const qint64 nY2 = ImplLogicYToDevicePixel(aOut.bottom);
            for (qint64 x : aHorzBuf)
                mpCorePainter->DrawLine(x, aVertBuf.front(), x, nY2);
        }
    }
    mbMap = bOldMap;
}
