// The path's painting with arrows and shadow, its hit test and its
// conversion into a path of curves or lines.
#include "kernel/shapes/gvpathshape.h"

#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/fxvirpainter.h"
#include "kernel/shape/gvpolyhit.h"
#include "kernel/shape/gvxlinegeometry.h"
#include "kernel/shapes/impgvshapepaint.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>

#include <memory>

int CGVPathShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    // Returning 1 here counts as success: a placeholder on a master page pass is skipped, text and
    // glue points included.
    if ((info.nPaintMode & GVX_PAINTMODE_MASTERPAGE) && m_bPlaceholder)
        return 1;
    // The unique_ptr owns the prepared geometry and releases it on each return path. It can be
    // null, so both uses below test it first.
    std::unique_ptr<GVXLineGeometry> geometry(ImpPrepareLineGeometry(painter, 0));
    const bool visible = IsVisible() != 0;
    const bool closed = IsClosedKind(m_nPathKind);
    // Winding is set only for closed kinds. It is switched on before the shadow, so shadow and
    // figure fill by the same rule, and off again before the text is painted.
    const bool winding = closed && IsWindingFill();
    if (winding)
        painter.SetWindingFill(true);

    if (!IsHideContour()) {
        if (GetShadow()) {
            // The shadow is a moved copy, so the shape's own outlines stay where they are.
            YPLXPolyPolygon shadow(m_aOutlines);
            shadow.Move(GetShadowOffsetX(), GetShadowOffsetY());
            PrepareShadowDC(painter);
            if (visible) {
                if (closed)
                    painter.OnDrawYPLXPolyPolygon(shadow);
                else
                    for (quint16 o = 0; o < shadow.Count(); ++o)
                        painter.OnDrawXPolyLine(shadow[o]);
            }
            // The line geometry does not depend on visible: it is drawn for the shadow and again
            // for the figure even when the fill and outlines are skipped.
            if (geometry)
                ImpDrawShadowLineGeometry(painter, *geometry);
        }

        PrepareDC(painter);
        if (visible) {
            if (closed) {
                // Arrows are drawn only for exactly one open outline. Zero outlines also take the
                // loop, which then draws nothing, so GetObject(0) is not called on an empty set.
                painter.OnDrawYPLXPolyPolygon(m_aOutlines);
            } else if (m_aOutlines.Count() != 1) {
                for (quint16 o = 0; o < m_aOutlines.Count(); ++o)
                    painter.OnDrawXPolyLine(*m_aOutlines.GetObject(o));
            } else {
                ImpGVShapePaint::DrawArrowedLine(*this, painter, *m_aOutlines.GetObject(0), GetStartArrowType(),
                                                 GetEndArrowType());
            }
        }
        if (geometry)
            ImpDrawColorLineGeometry(painter, *geometry);
    }
    if (winding)
        painter.SetWindingFill(false);

    if (visible && HasEditText() && !CGVTextShape::Paint(painter, info))
        return 0;
    return PaintGluePoints(painter, info);
}

CGVDrawShape* CGVPathShape::CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    // The mask holds one bit per layer: layer 10 is bit 2 of byte 1. Without a mask the layer is
    // not tested.
    if (layers && (m_nLayer > 255 || !(layers->aData[m_nLayer / 8] & (1u << (m_nLayer % 8)))))
        return nullptr;
    // The designer picks with a fixed square; the runtime with the tolerance,
    // at least half the line width.
    const long t = GV_GLOBAL::IsDesignerForm() ? kDesignerHitReach : qMax<long>(tolerance, ImpGetLineWdt() / 2);
    const GVPRect area(int(pt.x - t), int(pt.y - t), int(pt.x + t), int(pt.y + t));
    const bool frame = IsTextFrame() != 0;
    bool hit = false;
    // An unfilled closed path that is no text frame is hit only along its outlines, not in its
    // interior.
    if (IsClosedKind(m_nPathKind) && (frame || HasFill())) {
        YPLPolyPolygon flat;
        for (quint16 o = 0; o < m_aOutlines.Count(); ++o)
            flat.Insert(XToSimple(*m_aOutlines.GetObject(o)));
        hit = IsRectTouchesPoly(flat, area);
        // Where outlines overlap, a winding fill is filled as it is painted.
        if (!hit && IsWindingFill()) {
            // This second test takes the exact point, without the tolerance.
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            for (quint16 o = 0; o < flat.Count(); ++o) {
                const YPLPolygon& poly = flat.GetObject(o);
                QPolygonF points;
                for (quint16 k = 0; k < poly.GetSize(); ++k)
                    points << QPointF(poly.GetPoint(k).x, poly.GetPoint(k).y);
                path.addPolygon(points);
                path.closeSubpath();
            }
            hit = path.contains(QPointF(pt.x, pt.y));
        }
    } else {
        for (quint16 o = 0; o < m_aOutlines.Count() && !hit; ++o)
            hit = IsRectTouchesLine(XToSimple(*m_aOutlines.GetObject(o)), area);
    }
    // Text is asked only after the figure itself was missed.
    if (!hit && !frame && HasEditText())
        return CGVTextShape::CheckHit(pt, tolerance, layers);
    return hit ? const_cast<CGVPathShape*>(this) : nullptr;
}

CGVDrawShape* CGVPathShape::DoConvertToPolyObj(int bezier) const
{
    CGVDrawShape* made = ImpConvertMakeObj(m_aOutlines, IsClosedKind(m_nPathKind), bezier, 0);
    // The type is checked before the cast. Any other object, or null, goes on to ImpConvertAddText
    // without segment conversion.
    if (made && made->IsA(&CGVPathShape::CreateType))
        static_cast<CGVPathShape*>(made)->ConvertAllSegments(bezier ? GVP_PATH_CURVE : GVP_PATH_LINE);
    return ImpConvertAddText(made, bezier);
}
