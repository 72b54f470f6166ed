// The circle family's painting and hit test.
#include "kernel/shapes/gvarccircshape.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplbigint.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvpolyhit.h"
#include "kernel/shapes/impgvshapegeom.h"
#include "kernel/view/gvxpaintinforec.h"

#include <cstdlib>

namespace {

using namespace ImpGVShapeGeom;

// The square of a 64-bit value may not fit into 64 bits, so it is formed as a big integer.
YPLBigInt Square(qint64 v)
{
    YPLBigInt b = YPLBigInt::FromInt64(v);
    YPLBigInt r = b;
    r *= b;
    return r;
}

} // namespace

int CGVArcCircShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if ((info.nPaintMode & GVX_PAINTMODE_MASTERPAGE) && m_bPlaceholder)
        return 1;
    const bool visible = IsVisible() != 0;
    const bool outline = PaintNeedsXPoly() != 0;
    const bool arc = m_nCircKind == 6;

    // The shadow comes first so that the shape covers it. An open arc draws none.
    if (GetShadow()) {
        PrepareShadowDC(painter);
        if (visible) {
            const int sx = GetShadowOffsetX();
            const int sy = GetShadowOffsetY();
            if (!outline) {
                painter.OnDrawEllipse(Moved(m_rcText, sx, sy));
            } else if (!arc) {
                // A copy is moved, which keeps the shape's cached outline in place.
                YPLXPolygon shadow(GetXPoly());
                shadow.Move(sx, sy);
                painter.OnDrawYPLXPolygon(shadow);
            }
        }
    }

    PrepareDC(painter);
    if (visible) {
        if (!outline)
            painter.OnDrawEllipse(m_rcText);
        else if (arc)
            painter.OnDrawXPolyLine(GetXPoly());
        else
            painter.OnDrawYPLXPolygon(GetXPoly());
    }

    if (HasEditText() && !CGVTextShape::Paint(painter, info))
        return 0;
    return PaintGluePoints(painter, info);
}

CGVDrawShape* CGVArcCircShape::CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    // Each layer is one bit: layer 10 is bit 2 of byte 1. With a layer set given, a number above
    // 255 is never hit.
    if (layers && (m_nLayer > 255 || !(layers->aData[m_nLayer / 8] & (1u << (m_nLayer % 8)))))
        return nullptr;
    // The edge test reads the angle points that the bound rectangle caches.
    GetBoundRect();
    auto* self = const_cast<CGVArcCircShape*>(this);
    const bool filled = m_nCircKind == 6 ? false : (IsTextFrame() ? true : HasFill() != 0);

    const long iw = InclusiveExtent(m_rcText.left, m_rcText.right);
    const long ih = InclusiveExtent(m_rcText.top, m_rcText.bottom);
    long wm = iw - 1;
    long hm = ih - 1;
    // These limits decide whether the filled area is large enough to hit without tolerance. A
    // sector under 9000 gets 0 and so keeps its tolerance, and one under 27000 counts half the
    // frame: a width of 200 gives 100 for a sweep of 18000.
    if (m_nCircKind == 5) {
        const qint64 sweep = NormAngle360(m_nEndAngle - m_nStartAngle);
        if (sweep < 9000) {
            wm = 0;
            hm = 0;
        } else if (sweep < 27000) {
            wm /= 2;
            hm /= 2;
        }
    }
    long tol = tolerance;
    if (filled && qint16(tolerance) < wm && qint16(tolerance) < hm && std::llabs(m_aGeo.shear) <= 4500)
        tol = 0;
    // Half the line width is the least tolerance, so a thick line is hit across its full breadth.
    tol = qMax(tol, ImpGetLineWdt() / 2);

    const GVPPoint lt(m_rcText.left, m_rcText.top);
    double px = double(pt.x) - lt.x;
    double py = double(pt.y) - lt.y;
    qint64 x = qint64(px);
    qint64 y = qint64(py);
    if (m_aGeo.rotation != 0) {
        // Rotation and then shear are undone, so the rest of the test works in the plain frame,
        // relative to its top left corner.
        const double sn = -m_aGeo.sinRotation;
        const double cs = m_aGeo.cosRotation;
        const qint64 rx = GVRound(cs * px + sn * py);
        const qint64 ry = GVRound(cs * py - sn * px);
        x = rx;
        y = ry;
    }
    if (m_aGeo.shear != 0 && y != 0)
        x += GVRound(double(y) * m_aGeo.tanShear);

    // Radii of at least 1 keep the scaling below from dividing by zero on a flat frame.
    const long xr = qMax(1L, iw / 2);
    const long yr = qMax(1L, ih / 2);
    x -= xr;
    y -= yr;
    // The unscaled offset is kept for the tests against straight edges, which use true distances.
    const qint64 qx = x;
    const qint64 qy = y;
    qint64 radius = xr;
    // The shorter axis is stretched until the ellipse is a circle, and the tolerance grows with it
    // where that axis dominates. With radii 100 and 50, tolerance 3 and offset (10, -52), y
    // becomes -104 and the tolerance 6; the point lies within the ring from 94 to 106 and is hit.
    if (yr < xr) {
        y = BigMulDiv(long(y), xr, yr);
        if (std::llabs(x) < std::llabs(y))
            tol = long(BigMulDiv(tol, xr, yr));
        radius = xr;
    } else if (xr < yr) {
        x = BigMulDiv(long(x), yr, xr);
        if (std::llabs(y) < std::llabs(x))
            tol = long(BigMulDiv(tol, yr, xr));
        radius = yr;
    }

    const YPLBigInt outer = Square(radius + tol);
    // An inner radius of 0 means that the band reaches the centre, so every point within the outer
    // circle is a hit, whatever the kind.
    qint64 inner = radius - tol;
    if (inner < 1)
        inner = 0;
    const YPLBigInt innerSq = Square(inner);
    YPLBigInt d = Square(x);
    d += Square(y);

    bool hit = false;
    if (!(d > outer)) {
        if (inner == 0) {
            hit = true;
        } else if (m_nCircKind == 4) {
            hit = filled || !(d < innerSq);
        } else {
            const qint64 s = m_nStartAngle;
            qint64 theta = NormAngle360(GetAngle(GVPPoint(int(x), int(y))));
            qint64 e = m_nEndAngle;
            // Angles below the start are lifted by a full turn so that a sweep across three
            // o'clock compares correctly. From 30000 to 6000 the end becomes 42000; a point at
            // 3000 becomes 39000 and is inside, one at 20000 becomes 56000 and is not.
            if (theta < s)
                theta += 36000;
            if (e < s)
                e += 36000;
            const bool inSweep = theta <= e;
            // A filled cut lies on the arc's side of its chord: inside the
            // sweep only its rim band is hit here, the area by the outline.
            const bool areaBySweep = filled && m_nCircKind != 7;
            if (inSweep && (areaBySweep || !(d < innerSq))) {
                hit = true;
            } else {
                // Off the rim, a box around the point is tested against the straight edges: two
                // radii for a sector, the chord for a cut. The angle points are made relative to
                // the centre to match the offset.
                const GVPRect q(int(qx - tol), int(qy - tol), int(qx + tol), int(qy + tol));
                const GVPPoint centre(int(m_rcText.left + xr), int(m_rcText.top + yr));
                const GVPPoint a1(m_ptStart.x - centre.x, m_ptStart.y - centre.y);
                const GVPPoint a2(m_ptEnd.x - centre.x, m_ptEnd.y - centre.y);
                if (m_nCircKind == 5) {
                    hit = IsRectTouchesLine(GVPPoint(0, 0), a1, q) || IsRectTouchesLine(GVPPoint(0, 0), a2, q);
                } else if (m_nCircKind == 7) {
                    // The outline is the one that is painted, so it is compared with the original
                    // point and not the one turned back.
                    hit = IsRectTouchesLine(a1, a2, q)
                        || (filled && IsPointInsidePoly(XToSimple(self->GetXPoly()), pt));
                }
            }
        }
    }
    if (hit)
        return self;
    if (HasEditText())
        return CGVTextShape::CheckHit(pt, tolerance, layers);
    return nullptr;
}
