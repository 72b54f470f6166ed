// The dimension line's painting, hit test, handles, drags and creation.
#include "kernel/shapes/gvmeasureshape.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/items/gvshapepropaction.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/yplxlineparam.h"
#include "kernel/shape/gvpolyhit.h"
#include "kernel/shape/gvxlinegeometry.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvxdragview.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtGui/QBrush>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <cmath>
#include <memory>

namespace {

// A drag without a view falls back to the default view settings, so the code that reads the ortho
// flags needs no null check of its own.
const GVXDragView& ViewOf(const CGVDragStat& drag)
{
    return drag.GetView() ? *drag.GetView() : GVXDragView::Defaults();
}

// Gives -1 when the drag has no handle. BegDrag refuses such a drag, and the switches in
// ImpEvalDrag and EndDrag match no case for it.
int HandleOf(const CGVDragStat& drag)
{
    return drag.GetHdl() ? int(drag.GetHdl()->GetObjHdlNum()) : -1;
}

} // namespace

// ---- painting and hit test ----

int CGVMeasureShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    // A placeholder on a master page counts as painted without drawing anything.
    if ((info.nPaintMode & GVX_PAINTMODE_MASTERPAGE) && m_bPlaceholder)
        return 1;
    // May come back null, so both uses below test it. The shadow is drawn from it first and
    // therefore lies beneath the line.
    std::unique_ptr<GVXLineGeometry> geometry(ImpPrepareLineGeometry(painter, 0));
    if (GetShadow() && geometry) {
        PrepareShadowDC(painter);
        ImpDrawShadowLineGeometry(painter, *geometry);
    }
    // Sets the painter up for the line itself, after PrepareShadowDC may have set it up for the
    // shadow.
    PrepareDC(painter);
    // Places the text rectangle for the text drawn below.
    GetBoundRect();
    const ImpMeasurePoly poly = ImpCurrentGeometry();

    if (IsVisible()) {
        const QPen pen = GetDrawPen();
        // The arrow heads are local polygons, initialised for this paint with the widths that the
        // current geometry worked out.
        YPLXPolygon startEnd(static_cast<const XLineEndsItem&>(GetItem(1004)).GetValue());
        YPLXPolygon endEnd(static_cast<const XLineEndsItem&>(GetItem(1005)).GetValue());
        FXPainter::InitLineStartEnd(startEnd, poly.nArrow1Width,
                                    static_cast<const GVXCntBoolItem&>(GetItem(1008)).GetValue());
        FXPainter::InitLineStartEnd(endEnd, poly.nArrow2Width,
                                    static_cast<const GVXCntBoolItem&>(GetItem(1009)).GetValue());
        // A head needs points, a positive width and a visible pen. It is filled in the pen's
        // colour, so without a pen there would be nothing to match.
        const bool hasStart = startEnd.GetPointCount() > 0 && poly.nArrow1Width > 0 && pen.style() != Qt::NoPen;
        const bool hasEnd = endEnd.GetPointCount() > 0 && poly.nArrow2Width > 0 && pen.style() != Qt::NoPen;
        // A line with its arrow heads, tip at the line's own end, body
        // along the line.
        auto line = [&](const GVPPoint (&seg)[2], bool withStart, bool withEnd) {
            painter.OnDrawLine(seg[0], seg[1]);
            if (!(withStart && hasStart) && !(withEnd && hasEnd))
                return;
            // Heads are filled shapes without an outline. An outline would make them larger than
            // the width they were given.
            painter.SetPen(QPen(Qt::NoPen));
            painter.SetBrush(QBrush(pen.color()));
            YPLXLineParam param;
            if (withStart && hasStart) {
                // The first point is the tip and the second gives the direction. The other end
                // passes the same two points swapped, so the two heads point away from each other.
                param.Init(seg[0], seg[1], 0);
                painter.OnDrawStartEndPoly(seg[0], startEnd, param);
            }
            if (withEnd && hasEnd) {
                param.Init(seg[1], seg[0], 0);
                painter.OnDrawStartEndPoly(seg[1], endEnd, param);
            }
            // The head code switched the pen off. Without this the segments drawn next would be
            // invisible.
            painter.SetPen(pen);
        };
        // An unbroken line carries both heads. A split one has its start head on the first segment
        // and its end head on the second, while the third is plain.
        if (poly.nMainSegCount == 1) {
            line(poly.aMainSeg1, true, true);
        } else {
            line(poly.aMainSeg1, true, false);
            line(poly.aMainSeg2, false, true);
            line(poly.aMainSeg3, false, false);
        }
        line(poly.aExtLine1, false, false);
        line(poly.aExtLine2, false, false);
    }
    if (geometry)
        ImpDrawColorLineGeometry(painter, *geometry);

    if (HasEditText() && IsVisible() && GetWithLabelShow()) {
        // The text centred in its frame, turned with the frame.
        if (QPainter* dc = painter.GetDC()) {
            const GVPRect& r = m_rcText;
            // The frame is stored unturned, so its centre is found first and then transformed. A
            // frame from 100 to 300 across and 50 to 90 down has its centre at (200, 70) before
            // the turn.
            const GVPPoint c = ImpTransformPoint(GVPPoint(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2));
            const QTextOption option = GetTextOption();
            const QFont font = GetDrawFont();
            dc->save();
            dc->setPen(UToCr(GetFontColor()));
            dc->setFont(font);
            dc->translate(c.x, c.y);
            // The rotation is in hundredths of a degree and QPainter turns clockwise for positive
            // angles, hence the sign: 4500 becomes -45 degrees.
            dc->rotate(-double(m_aGeo.rotation) / 100.0);
            const double w = r.right - r.left;
            const double h = r.bottom - r.top;
            // The origin now lies on the text centre, so the frame is laid out around zero: 200 by
            // 40 gives a rectangle starting at (-100, -20).
            QRectF used(-w / 2, -h / 2, w, h);
            gv_draw_text(font, QRectF(-w / 2, -h / 2, w, h), int(option.flags()), &option, m_strCaption, &used, 0,
                         nullptr, 0, dc);
            dc->restore();
        }
    }
    return PaintGluePoints(painter, info);
}

// Tries the main line first, then the two extension lines, and leaves what remains, such as the
// text, to the base class.
CGVDrawShape* CGVMeasureShape::CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    // The layer set is a bit field of 256 layers: layer 10 is bit 2 of byte 1. Larger layer
    // numbers are rejected before they can index past it. A null set means no layer filter.
    if (layers && (m_nLayer > 255 || !(layers->aData[m_nLayer / 8] & (1u << (m_nLayer % 8)))))
        return nullptr;
    // At least half the line width, so a thick line is hit anywhere on its stroke. Tolerance 3 and
    // width 20 give 10, and a point at (100, 100) tests the square from 90 to 110.
    const long t = qMax<long>(tolerance, ImpGetLineWdt() / 2);
    const GVPRect square(int(pt.x - t), int(pt.y - t), int(pt.x + t), int(pt.y + t));
    const ImpMeasurePoly poly = ImpCurrentGeometry();
    bool hit = IsRectTouchesLine(poly.aMainSeg1[0], poly.aMainSeg1[1], square);
    // The second and third segments are looked at only when the main line is split in three.
    if (!hit && poly.nMainSegCount == 3)
        hit = IsRectTouchesLine(poly.aMainSeg2[0], poly.aMainSeg2[1], square)
            || IsRectTouchesLine(poly.aMainSeg3[0], poly.aMainSeg3[1], square);
    if (!hit)
        hit = IsRectTouchesLine(poly.aExtLine1[0], poly.aExtLine1[1], square)
            || IsRectTouchesLine(poly.aExtLine2[0], poly.aExtLine2[1], square);
    if (hit)
        return const_cast<CGVMeasureShape*>(this);
    return CGVTextShape::CheckHit(pt, tolerance, layers);
}

// ---- handles and drags ----

GVPHdl* CGVMeasureShape::GetHdl(quint16 index) const
{
    // The six handles come in pairs, one per measured point: 0 and 1 set the extension lengths, 2
    // and 3 the measured points, 4 and 5 the distance and side of the main line. ImpEvalDrag and
    // EndDrag rely on the same numbers.
    if (index > 5)
        return nullptr;
    const ImpMeasurePoly poly = ImpCurrentGeometry();
    GVPPoint p;
    switch (index) {
    case 0: p = poly.aExtLine1[0]; break;
    case 1: p = poly.aExtLine2[0]; break;
    case 2: p = m_ptMeasure1; break;
    case 3: p = m_ptMeasure2; break;
    case 4: p = poly.aExtLine1[1]; break;
    default: p = poly.aExtLine2[1]; break;
    }
    // The handle is newly allocated on each call and the shape keeps no pointer to it.
    auto* hdl = new GVPHdl(p, GVP_HDL_USER);
    hdl->SetObj(const_cast<CGVMeasureShape*>(this));
    hdl->SetObjHdlNum(index);
    hdl->SetDrehWink(poly.nLineAngle);
    return hdl;
}

// Applies the pointer position to the record and leaves the shape alone, so the live preview and
// the final drop share one calculation. The record must hold the shape's undragged attributes on
// entry.
void CGVMeasureShape::ImpEvalDrag(ImpMeasureRec& rec, const CGVDragStat& drag) const
{
    const GVPPoint v(rec.ptMeasure2.x - rec.ptMeasure1.x, rec.ptMeasure2.y - rec.ptMeasure1.y);
    // Hundredths of a degree to radians: 18000 stands for half a turn.
    const double a = double(GetAngle(v)) * 3.14159265358979323846 / 18000.0;
    const double sn = std::sin(a);
    const double cs = std::cos(a);
    const GVPPoint d = drag.GetCurrentPoint();
    const GVXDragView& view = ViewOf(drag);
    const bool ortho = view.IsOrtho() != 0;
    const int hdl = HandleOf(drag);
    // Returns p.y less the pointer's signed distance from the line through p, measured across it.
    // For a horizontal line with p at (100, 200) and the pointer at (150, 230) it gives 170, so
    // the callers below get a length of 30 or a distance of -30.
    auto along = [&](const GVPPoint& p) {
        const double dx = d.x - p.x;
        const double dy = d.y - p.y;
        return qint64(GVRound(p.y - cs * dy - sn * dx));
    };
    switch (hdl) {
    case 0:
    case 1: {
        const GVPPoint& p = hdl == 0 ? rec.ptMeasure1 : rec.ptMeasure2;
        qint64 len = p.y - along(p);
        // With the main line on the other side, the extension grows the opposite way.
        if (rec.bMeasureBelow)
            len = -len;
        (hdl == 0 ? rec.nExt1Length : rec.nExt2Length) = len;
        // Ortho gives both extension lines the same length.
        if (ortho)
            (hdl == 0 ? rec.nExt2Length : rec.nExt1Length) = len;
        break;
    }
    case 4:
    case 5: {
        const GVPPoint& p = hdl == 4 ? rec.ptMeasure1 : rec.ptMeasure2;
        qint64 dist = along(p) - p.y;
        if (rec.bMeasureBelow)
            dist = -dist;
        // The pointer has crossed the measured line. The distance is kept positive and the side
        // flag flips instead: -30 becomes 30 on the other side.
        if (dist < 0) {
            dist = -dist;
            rec.bMeasureBelow = rec.bMeasureBelow ? 0 : 1;
        }
        // The handle sits at the end of the overhang, so that part is taken off: a distance of 800
        // with an overhang of 200 stores 600. Under ortho the offset stays and only the side can
        // change.
        if (!ortho)
            rec.nMainLineOffset = dist - rec.nExtOverhang;
        break;
    }
    case 2:
    case 3: {
        GVPPoint& moved = hdl == 2 ? rec.ptMeasure1 : rec.ptMeasure2;
        const GVPPoint f = hdl == 2 ? rec.ptMeasure2 : rec.ptMeasure1;
        // Two equal points have no direction to keep, so the moved one follows the pointer freely
        // even under ortho.
        if (!ortho || moved == f) {
            moved = d;
            break;
        }
        const qint64 ox = qint64(moved.x) - f.x;
        const qint64 oy = qint64(moved.y) - f.y;
        const qint64 ex = qint64(d.x) - f.x;
        const qint64 ey = qint64(d.y) - f.y;
        // Level and upright lines stay so. Handling them here also keeps the divisions below from
        // meeting a zero.
        if (oy == 0) {
            moved = GVPPoint(d.x, f.y);
        } else if (ox == 0) {
            moved = GVPPoint(f.x, d.y);
        } else {
            // Keeps the line's direction by scaling it with one of two ratios. With the fixed
            // point at (0, 0), the moved one at (200, 100) and the pointer at (300, 50), the
            // ratios are 1.5 and 0.5: big ortho gives (300, 150), otherwise (100, 50).
            const double rx = double(ex) / double(ox);
            const double ry = double(ey) / double(oy);
            const bool useX = view.IsBigOrtho() ? rx >= ry : rx <= ry;
            if (useX)
                moved = GVPPoint(d.x, int(f.y + std::trunc(double(oy) * rx)));
            else
                moved = GVPPoint(int(f.x + std::trunc(double(ox) * ry)), d.y);
        }
        break;
    }
    default: break;
    }
}

int CGVMeasureShape::BegDrag(CGVDragStat& drag) const
{
    const int hdl = HandleOf(drag);
    if (hdl < 0)
        return 0;
    // Handles 2 and 3 move the measured points; the others change properties of the shape, and the
    // drag is marked accordingly.
    if (hdl != 2 && hdl != 3)
        drag.SetAttributeDrag(1);
    // The record travels with the drag as its user data. MovDrag updates it, TakeDragPoly draws
    // from it, and EndDrag or BrkDrag clears it.
    auto* rec = new ImpMeasureRec;
    ImpTakeAttr(*rec);
    drag.SetUserData(rec);
    return 1;
}

int CGVMeasureShape::MovDrag(CGVDragStat& drag) const
{
    auto* rec = dynamic_cast<ImpMeasureRec*>(drag.GetUserData());
    if (rec) {
        // Starts again from the shape's own attributes on each move. Building on the previous
        // result would flip the side flag back and forth while the pointer stays across the line.
        ImpTakeAttr(*rec);
        ImpEvalDrag(*rec, drag);
    }
    return 1;
}

namespace {

// One undo group per changed property, then the property itself.
void PutWithUndo(CGVMeasureShape& shape, int id, int value, bool boolean)
{
    CGVDataModel* model = shape.GetModel();
    if (model) {
        model->BegUndo(QStringLiteral("Undo"));
        if (boolean)
            model->AddUndo(new CGVShapeBoolAction(&shape, id, value, 1));
        else
            model->AddUndo(new CGVShapeIntAction(&shape, id, value, 1));
        model->EndUndo();
    }
    // The undo action is created before this, while the shape still has its old value. Without a
    // model the property is set with no undo.
    if (boolean)
        shape.PutPropBoolValue(id, value);
    else
        shape.PutPropIntValue(id, value);
}

} // namespace

// Works the result out anew from the shape and the final pointer position and does not read the
// drag's record.
int CGVMeasureShape::EndDrag(CGVDragStat& drag)
{
    const int hdl = HandleOf(drag);
    ImpMeasureRec rec;
    ImpTakeAttr(rec);
    ImpEvalDrag(rec, drag);
    // A second, undragged snapshot: properties equal to it are not written and leave no undo
    // entry.
    ImpMeasureRec old;
    ImpTakeAttr(old);
    switch (hdl) {
    case 2:
        m_ptMeasure1 = rec.ptMeasure1;
        SetTextDirty();
        break;
    case 3:
        m_ptMeasure2 = rec.ptMeasure2;
        SetTextDirty();
        break;
    case 0:
    case 1:
        // Under ortho one handle changes both lengths, so both are compared whichever handle was
        // dragged.
        if (rec.nExt1Length != old.nExt1Length)
            PutWithUndo(*this, P_ID_MEASURE_EXT1_LENGTH, int(rec.nExt1Length), false);
        if (rec.nExt2Length != old.nExt2Length)
            PutWithUndo(*this, P_ID_MEASURE_EXT2_LENGTH, int(rec.nExt2Length), false);
        break;
    case 4:
    case 5:
        if (rec.nMainLineOffset != old.nMainLineOffset)
            PutWithUndo(*this, P_ID_MEASURE_LINE_DIST, int(rec.nMainLineOffset), false);
        if (rec.bMeasureBelow != old.bMeasureBelow)
            PutWithUndo(*this, P_ID_MEASURE_BELOW, rec.bMeasureBelow, true);
        break;
    default: break;
    }
    drag.SetUserData(nullptr);
    SetRectsDirty(0);
    SetChanged();
    return 1;
}

void CGVMeasureShape::BrkDrag(CGVDragStat& drag) const
{
    // The shape itself was not changed during the drag, so dropping the record is enough to cancel
    // it.
    drag.SetUserData(nullptr);
}

void CGVMeasureShape::TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const
{
    // Cleared first, so a drag without a record shows an empty outline and not the previous one.
    poly.Clear();
    const auto* rec = dynamic_cast<const ImpMeasureRec*>(drag.GetUserData());
    if (!rec)
        return;
    ImpMeasurePoly geometry;
    ImpCalcGeometrics(*rec, geometry);
    ImpCalcXPoly(geometry, poly);
}

void CGVMeasureShape::TakeXorPoly(YPLXPolyPolygon& poly, int) const
{
    ImpCalcXPoly(ImpCurrentGeometry(), poly);
}

// ---- creation ----

int CGVMeasureShape::BegCreate(CGVDragStat& drag)
{
    drag.SetOrtho8Allowed(1);
    m_ptMeasure1 = drag.GetFirstPoint();
    m_ptMeasure2 = drag.GetCurrentPoint();
    SetTextDirty();
    return 1;
}

int CGVMeasureShape::MovCreate(CGVDragStat& drag)
{
    const GVPPoint first = drag.GetFirstPoint();
    const GVPPoint last = drag.GetCurrentPoint();
    m_ptMeasure1 = first;
    m_ptMeasure2 = last;
    // The first point becomes the middle and the start is mirrored across it: first (100, 100) and
    // last (130, 120) put the start at (70, 80).
    if (ViewOf(drag).IsCreateFromCenter())
        m_ptMeasure1 = GVPPoint(2 * first.x - last.x, 2 * first.y - last.y);
    SetTextDirty();
    m_bBoundRectDirty = 1;
    m_bSnapRectDirty = 1;
    return 1;
}

int CGVMeasureShape::EndCreate(CGVDragStat& drag, gvpCreateCmd cmd)
{
    SetTextDirty();
    SetRectsDirty(0);
    // Creation is complete on command 2 or once the drag has more than one point. The conditional
    // applies to the whole "or" expression.
    return cmd == 2 || drag.GetPointCount() > 1 ? 1 : 0;
}

void CGVMeasureShape::TakeCreatePoly(const CGVDragStat&, YPLXPolyPolygon& poly) const
{
    // MovCreate writes to the shape itself, so the preview uses its current geometry and not the
    // drag.
    ImpCalcXPoly(ImpCurrentGeometry(), poly);
}
