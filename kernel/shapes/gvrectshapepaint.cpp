// The rectangle's painting, hit test, capabilities and conversion.
#include "kernel/shapes/gvrectshape.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/yplcorepainter.h"
#include "kernel/shape/gvpolyhit.h"
#include "kernel/shapes/impgvshapegeom.h"
#include "kernel/view/gvxpaintinforec.h"

namespace {

using namespace ImpGVShapeGeom;

// The Windows forms draw a rectangle over its right and bottom edges as
// well, one unit more than the same frame filled as an outline; a unit in
// from them it covers what the Linux runtime and a path of its corners
// cover.
GVPRect PaintedFrame(const GVPRect& r)
{
    // An empty, reversed or GVP_RECT_EMPTY frame goes through unchanged, since taking a unit off
    // would reverse it or spoil the marker. A frame from 0 to 100 is drawn from 0 to 99.
    if (!YPLCorePainter::IsWindowsForm() || r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY
        || r.right <= r.left || r.bottom <= r.top)
        return r;
    return GVPRect(r.left, r.top, r.right - 1, r.bottom - 1);
}

} // namespace

// Paints back to front: shadow, body, text, glue points. A failure while painting the text returns
// 0 and leaves the glue points out; a placeholder on a master page counts as painted.
int CGVRectShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if ((info.nPaintMode & GVX_PAINTMODE_MASTERPAGE) && m_bPlaceholder)
        return 1;
    // This has to come before PaintNeedsXPoly, so that the choice between outline and plain
    // rectangle is made on the checked shear.
    if (IsTextFrame() && m_aGeo.shear != 0) {
        const_cast<CGVRectShape*>(this)->ImpCheckShear();
        const_cast<CGVRectShape*>(this)->SetRectsDirty(0);
    }
    const long radius = GetEckenradius();
    const bool visible = IsVisible() != 0;
    const bool outline = PaintNeedsXPoly(radius) != 0;

    // The offsets are read only for a shadow: most shapes have none.
    const bool shadow = GetShadow() != 0;
    const int sx = shadow ? GetShadowOffsetX() : 0;
    const int sy = shadow ? GetShadowOffsetY() : 0;
    // A shadow with both offsets 0 would lie exactly under the body, so it is not drawn.
    if (shadow && (sx != 0 || sy != 0)) {
        PrepareShadowDC(painter);
        if (visible) {
            if (outline) {
                // A copy is moved, because the body below is drawn from GetXPoly at its own place.
                YPLXPolygon shadow(GetXPoly());
                shadow.Move(sx, sy);
                painter.OnDrawYPLXPolygon(shadow);
            } else {
                painter.OnDrawRect(PaintedFrame(Moved(m_rcText, sx, sy)), 0, 0);
            }
        }
    }

    PrepareDC(painter);
    if (visible) {
        if (outline)
            painter.OnDrawYPLXPolygon(GetXPoly());
        else
            painter.OnDrawRect(PaintedFrame(m_rcText), 0, 0);
    }

    if (HasEditText() && !CGVTextShape::Paint(painter, info))
        return 0;
    return PaintGluePoints(painter, info);
}

CGVDrawShape* CGVRectShape::CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    return ImpCheckHit(pt, tolerance, layers, 0, 0);
}

// Tests one frame, the body's or the shadow's. A filled one is hit anywhere inside; an unfilled
// one only where its outline touches a square reaching tol to each side of the point.
bool CGVRectShape::ImpHitArea(const GVPRect& area, const GVPPoint& pt, long tol, long radius, bool filled) const
{
    if (m_aGeo.rotation == 0 && m_aGeo.shear == 0 && radius == 0 && filled)
        return area.IsInside(pt);
    YPLPolygon poly;
    // The caller has already inflated a filled area by tol, so the radius grows with it and the
    // corner keeps its centre: radius 50 with tol 10 becomes 60.
    if (radius != 0) {
        poly = XToSimple(ImpCalcXPoly(area, filled ? radius + tol : radius));
    } else {
        poly = YPLPolygon(area);
        const GVPPoint ref(m_rcText.left, m_rcText.top);
        // Shear comes before rotation; swapped, the two would give a different outline.
        ShearPoly(poly, ref, m_aGeo.tanShear, 0);
        RotatePoly(poly, ref, m_aGeo.sinRotation, m_aGeo.cosRotation);
    }
    if (filled)
        return IsPointInsidePoly(poly, pt);
    const GVPRect square(int(pt.x - tol), int(pt.y - tol), int(pt.x + tol), int(pt.y + tol));
    return IsRectTouchesLine(poly, square);
}

CGVDrawShape* CGVRectShape::ImpCheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers,
                                        int forceFilled, int forceTolerance) const
{
    // One bit per layer: layer 10 is bit 2 of byte 1. Numbers above 255 are refused before they
    // can index the set; a null set lets every layer through.
    if (layers && (m_nLayer > 255 || !(layers->aData[m_nLayer / 8] & (1u << (m_nLayer % 8)))))
        return nullptr;
    const bool frame = IsTextFrame() != 0;
    const bool filled = forceFilled || HasFill() || frame;
    const long halfWidth = HasLine() ? ImpGetLineWdt() / 2 : 0;

    long tol = tolerance;
    const long w = InclusiveExtent(m_rcText.left, m_rcText.right);
    const long h = InclusiveExtent(m_rcText.top, m_rcText.bottom);
    const qint16 signedTol = qint16(tolerance);
    // A filled shape larger than the tolerance is hit exactly, without a margin. With tolerance 5
    // an extent of 100 drops it, while an extent of 4 keeps it so that a tiny shape can still be
    // caught.
    if (filled && signedTol < w - 1 && signedTol < h - 1 && std::abs(m_aGeo.shear) <= 4500 && !forceTolerance
        && !frame)
        tol = 0;
    // Runs after the reset above, so a thick border still counts: a line width of 20 gives a tol
    // of 10 even on a large filled shape.
    if (!frame && halfWidth > tol)
        tol = halfWidth;

    GVPRect area = m_rcText;
    if (tol != 0 && filled)
        area.InflateRect(int(tol), int(tol), int(tol), int(tol));

    if (filled || HasLine() || frame) {
        const long radius = GetEckenradius();
        int dx = 0, dy = 0;
        ImpGetShadowDist(dx, dy);
        if (ImpHitArea(area, pt, tol, radius, filled) || ImpHitArea(Moved(area, dx, dy), pt, tol, radius, filled))
            return const_cast<CGVRectShape*>(this);
    }
    if (HasEditText() && !frame)
        return CGVTextShape::CheckHit(pt, tolerance, layers);
    return nullptr;
}

CGVDrawShape* CGVRectShape::DoConvertToPolyObj(int bezier) const
{
    YPLXPolygon outline = ImpCalcXPoly(m_rcText, GetEckenradius());
    // Start and end at the bottom-left corner instead of the bottom centre.
    outline.Remove(0, 1);
    // The count is taken after the removal: 10 points leave 9, and point 8 becomes a copy of point
    // 0, flags included, which keeps the outline closed.
    const quint16 last = quint16(outline.GetPointCount() - 1);
    outline[last] = GVPPoint(outline[0]);
    outline.SetFlags(last, outline.GetFlags(0));
    if (IsTextFrame() && !HasFill() && !HasLine())
        return nullptr;
    return ImpConvertMakeObj(YPLXPolyPolygon(outline), 1, bezier, 0);
}
