/*
 * Implements two drag methods: one moves the view's reference handles, the other lets a single
 * shape carry out its own drag. In both, Mov first corrects the pointer position by snapping and
 * angle rules, leaves early if the corrected point equals the current one, and otherwise hides the
 * feedback, stores the point in the shared drag record and shows the feedback again. Nothing is
 * final until End, which writes the reference points to the view or asks the shape to finish and
 * records the undo. The hide, change, show order matters because the old picture has to be removed
 * while the state it was drawn from still holds.
 */
#include "kernel/view/gvdragmethodown.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvmeasureshape.h"
#include "kernel/view/gvdragview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphdllist.h"

#include <cmath>
#include <memory>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// A rectangle without extent, used as the action area when a single handle moves.
GVPRect PointRect(const GVPPoint& p)
{
    return GVPRect(p.x, p.y, p.x, p.y);
}
} // namespace

// ---- handle move ----

GVPDragMovHdl::GVPDragMovHdl(CGVDragView& view)
    : CGVDragMethod(view)
{
}

GVP_DRAGMETHOD_TOKEN(GVPDragMovHdl)

void GVPDragMovHdl::TakeComment(QString& comment) const
{
    comment = QStringLiteral("Mov Handle");
    AppendWithCopy(comment, IsCopy());
}

int GVPDragMovHdl::Beg()
{
    CGVDragStat& drag = DragStat();
    GVPHdl* hdl = GetDragHdl();
    if (!hdl)
        return 0;
    // Remembers where the handle started; Brk puts it back to this position.
    drag.SetRef1(hdl->GetPos());
    drag.SetShown(!drag.IsShown());
    if (GetDragHdlKind() == GVP_HDL_MIRX) {
        GVPHdl* h1 = GetHdlList().GetHdl(GVP_HDL_REF1);
        GVPHdl* h2 = GetHdlList().GetHdl(GVP_HDL_REF2);
        if (!h1 || !h2)
            return 0;
        // The axis is dragged as a whole, so the action area spans both of its ends. Without both
        // end handles there is no axis to move and the drag is refused.
        drag.SetActionRect(GVPRect(h1->GetPos().x, h1->GetPos().y, h2->GetPos().x, h2->GetPos().y));
    } else {
        drag.SetActionRect(PointRect(hdl->GetPos()));
    }
    return 1;
}

void GVPDragMovHdl::Show()
{
    const GVPHdlList& list = GetHdlList();
    if (!DragStat().IsShown() && list.IsFineHdl()) {
        // The number 0xFFFF is taken as "not in the list". When fine handles are in use, feedback
        // is not started for a handle that the list no longer holds.
        auto inList = [&list](GVPHdl* h) { return h && list.GetHdlNum(h) != 0xFFFF; };
        if (GetDragHdlKind() == GVP_HDL_MIRX) {
            if (!inList(list.GetHdl(GVP_HDL_REF1)) || !inList(list.GetHdl(GVP_HDL_REF2)))
                return;
        } else if (!inList(GetDragHdl())) {
            return;
        }
    }
    CGVDragMethod::Show();
}

void GVPDragMovHdl::Hide()
{
    CGVDragMethod::Hide();
}

void GVPDragMovHdl::Mov(const GVPPoint& pos)
{
    CGVDragStat& drag = DragStat();
    // Tested with the uncorrected position, so snapping can't make a tiny movement count as a
    // drag.
    if (!drag.CheckMinMoved(pos))
        return;
    GVPPoint p = pos;
    GVPHdlList& list = GetHdlList();
    const GVPPoint& s = drag.GetFirstPoint();
    if (GetDragHdlKind() == GVP_HDL_MIRX) {
        GVPHdl* h1 = list.GetHdl(GVP_HDL_REF1);
        GVPHdl* h2 = list.GetHdl(GVP_HDL_REF2);
        if (!h1 || !h2)
            return;
        // The view's reference points stay unchanged until End, so each step shifts both ends from
        // their starting places and rounding or snapping does not add up from step to step.
        const GVPPoint& r1 = Ref1();
        const GVPPoint& r2 = Ref2();
        if (!drag.IsNoSnap()) {
            qint32 bx = 0, by = 0;
            int fx = 0, fy = 0;
            const int ddx = p.x - s.x, ddy = p.y - s.y;
            // Both shifted ends are offered to the snap check with the same correction and flags.
            // One common correction is then added to the pointer, which keeps the length and
            // direction of the axis.
            m_rView.CheckSnap(GVPPoint(r1.x + ddx, r1.y + ddy), nullptr, bx, by, fx, fy);
            m_rView.CheckSnap(GVPPoint(r2.x + ddx, r2.y + ddy), nullptr, bx, by, fx, fy);
            if (fx)
                p.x += bx;
            if (fy)
                p.y += by;
        }
        if (p == drag.GetCurrentPoint())
            return;
        Hide();
        drag.NextMove(p);
        const int ex = drag.GetCurrentPoint().x - s.x, ey = drag.GetCurrentPoint().y - s.y;
        h1->SetPos(GVPPoint(r1.x + ex, r1.y + ey));
        h2->SetPos(GVPPoint(r2.x + ex, r2.y + ey));
        // The axis handle depends on the two ends, so it is touched after they have moved.
        if (GVPHdl* axis = list.GetHdl(GVP_HDL_MIRX))
            axis->Touch();
        Show();
        drag.SetActionRect(GVPRect(h1->GetPos().x, h1->GetPos().y, h2->GetPos().x, h2->GetPos().y));
        return;
    }
    if (!drag.IsNoSnap())
        SnapPos(p, 0);
    // Step width in hundredths of a degree, 0 for a free angle. The mirror permissions can force
    // it to 4500 (45 degrees) or 9000 (90 degrees), whatever snap angle the user has set.
    qint64 w = m_rView.CGVSnapView::IsAngleSnapEnabled() ? m_rView.CGVSnapView::GetSnapAngle() : 0;
    bool nineties = false;
    if (m_rView.IsMirrorAllowed(1, 1)) {
        if (!m_rView.IsMirrorAllowed(0, 0)) {
            w = 4500;
            if (!m_rView.IsMirrorAllowed(1, 0)) {
                w = 9000;
                nineties = true;
            }
        }
    }
    // Ortho also means 45 degree steps, but it must not loosen a limit of 90 degrees.
    if (!nineties && m_rView.CGVSnapView::IsOrtho() && w != 9000)
        w = 4500;
    if (w != 0) {
        // The angle is measured around the opposite axis end. If there is no such handle, there is
        // nothing to measure from and the position stays free.
        GVPHdl* other = list.GetHdl(GetDragHdlKind() == GVP_HDL_REF1 ? GVP_HDL_REF2 : GVP_HDL_REF1);
        if (other) {
            const GVPPoint c = other->GetPos();
            const qint64 a = NormAngle360(::GetAngle(GVPPoint(p.x - c.x, p.y - c.y)));
            // Rounds to the nearest step. With w = 4500, an angle of 5000 gives 7250 / 4500 = 1
            // and so 4500, while 6800 gives 9050 / 4500 = 2 and so 9000.
            const qint64 b = NormAngle360(((a + w / 2) / w) * w);
            // Only the difference is turned. A full turn more or less in b - a does no harm, since
            // sine and cosine repeat after 36000.
            const double rad = double(b - a) * kPi / 18000.0;
            const double sn = std::sin(rad), cs = std::cos(rad);
            const double dx = p.x - c.x, dy = p.y - c.y;
            p.x = RoundValue(c.x + cs * dx + sn * dy);
            p.y = RoundValue(c.y + cs * dy - sn * dx);
            // Rounding can leave the point one unit off the axis, so for right angles the
            // coordinate is copied from the centre.
            if (w == 9000) {
                if (b == 0 || b == 18000)
                    p.y = c.y;
                if (b == 9000 || b == 27000)
                    p.x = c.x;
            } else if (w == 4500) {
                OrthoDistance8(c, p, 1);
            }
        }
    }
    if (p == drag.GetCurrentPoint())
        return;
    Hide();
    drag.NextMove(p);
    if (GVPHdl* hdl = GetDragHdl())
        hdl->SetPos(drag.GetCurrentPoint());
    if (GVPHdl* axis = list.GetHdl(GVP_HDL_MIRX))
        axis->Touch();
    Show();
    drag.SetActionRect(PointRect(p));
}

int GVPDragMovHdl::End(int)
{
    const CGVDragStat& drag = DragStat();
    switch (GetDragHdlKind()) {
    case GVP_HDL_REF1:
        m_rView.SetRef1(drag.GetCurrentPoint());
        break;
    case GVP_HDL_REF2:
        m_rView.SetRef2(drag.GetCurrentPoint());
        break;
    case GVP_HDL_MIRX: {
        const int dx = drag.GetCurrentPoint().x - drag.GetFirstPoint().x;
        const int dy = drag.GetCurrentPoint().y - drag.GetFirstPoint().y;
        // Both points are copied before the first setter runs, so the second one is not affected
        // by it. A drag from (10, 10) to (15, 10) shifts both ends by 5 in x.
        const GVPPoint r1 = Ref1(), r2 = Ref2();
        m_rView.SetRef1(GVPPoint(r1.x + dx, r1.y + dy));
        m_rView.SetRef2(GVPPoint(r2.x + dx, r2.y + dy));
        break;
    }
    default:
        break;
    }
    return 1;
}

void GVPDragMovHdl::Brk()
{
    Hide();
    if (GVPHdl* hdl = GetDragHdl())
        hdl->SetPos(DragStat().GetRef1());
    if (GVPHdl* axis = GetHdlList().GetHdl(GVP_HDL_MIRX))
        axis->Touch();
    Draw();
}

int GVPDragMovHdl::GetPointer() const
{
    GVPHdl* hdl = GetDragHdl();
    return hdl ? hdl->GetPointer() : 28;
}

// ---- the shape's own drag ----

GVPDragObjOwn::GVPDragObjOwn(CGVDragView& view)
    : CGVDragMethod(view)
{
}

GVP_DRAGMETHOD_TOKEN(GVPDragObjOwn)

void GVPDragObjOwn::TakeComment(QString& comment) const
{
    if (CGVDrawShape* shape = GetDragObj())
        comment = shape->GetDragComment(DragStat(), 0, 0);
}

int GVPDragObjOwn::Beg()
{
    CGVDrawShape* shape = GetDragObj();
    if (!shape)
        return 0;
    // A group dragged by a handle starts without asking the shape's BegDrag; a plain move of a
    // group still asks it.
    if (dynamic_cast<CGVGroupShape*>(shape) && GetDragHdlKind() != GVP_HDL_MOVE)
        return 1;
    return shape->BegDrag(DragStat());
}

void GVPDragObjOwn::Mov(const GVPPoint& q)
{
    CGVPageView* pv = GetDragPV();
    if (!pv)
        return;
    CGVDragStat& drag = DragStat();
    GVPPoint p = q;
    if (!drag.IsNoSnap())
        SnapPos(p, 0);
    if (m_rView.CGVSnapView::IsOrtho()) {
        // The eight-direction rule is tried first, so it wins when the shape allows both.
        if (drag.IsOrtho8Allowed())
            OrthoDistance8(drag.GetFirstPoint(), p, m_rView.CGVSnapView::IsBigOrtho());
        else if (drag.IsOrtho4Allowed())
            OrthoDistance4(drag.GetFirstPoint(), p, m_rView.CGVSnapView::IsBigOrtho());
    }
    // With a handle, the point is turned into page coordinates. With a page offset of 100, a
    // pointer at 350 becomes 250, and DrawXor adds the 100 again.
    if (drag.GetHdl()) {
        p.x -= pv->GetOffset().x;
        p.y -= pv->GetOffset().y;
    }
    CGVDrawShape* shape = GetDragObj();
    if (!shape || !drag.CheckMinMoved(q) || p == drag.GetCurrentPoint())
        return;
    Hide();
    drag.NextMove(p);
    // The shape updates itself from the record first; only then does it deliver the outline, which
    // replaces the one of the previous step.
    shape->MovDrag(drag);
    pv->GetDragPoly().Clear();
    shape->TakeDragPoly(drag, pv->GetDragPoly());
    Show();
}

int GVPDragObjOwn::End(int)
{
    Hide();
    CGVDrawShape* shape = GetDragObj();
    if (!shape)
        return 0;
    CGVDragStat& drag = DragStat();
    // While a point is being inserted, no undo is recorded here: the view already holds one from
    // before the insertion and files it in EndDragObj.
    if (m_rView.IsInsObjPoint())
        return shape->EndDrag(drag);
    if (drag.IsAttributeDrag()) {
        if (GetDragHdlKind() == GVP_HDL_CIRC || dynamic_cast<CGVMeasureShape*>(shape))
            return shape->EndDrag(drag);
        // The undo objects are made before EndDrag so that they capture the old state. If EndDrag
        // fails, the unique pointers discard them.
        std::unique_ptr<CGVUndoAttrObj> attr(new CGVUndoAttrObj(*shape));
        if (drag.IsGeoAndAttributeDrag()) {
            std::unique_ptr<CGVUndoGeoObj> geo(new CGVUndoGeoObj(*shape));
            const int result = shape->EndDrag(drag);
            if (!result)
                return 0;
            CGVDataModel* model = m_rView.GetModel();
            // Geometry and attributes go into one undo bracket, so a single undo step takes both
            // back. The comment has to be read before release() empties the pointer.
            model->BegUndo(attr->GetComment());
            model->AddUndo(attr.release());
            model->AddUndo(geo.release());
            m_rView.EndUndo();
            return result;
        }
        const int result = shape->EndDrag(drag);
        if (result)
            AddUndo(attr.release());
        return result;
    }
    std::unique_ptr<CGVUndoGeoObj> geo(new CGVUndoGeoObj(*shape));
    const int result = shape->EndDrag(drag);
    if (result)
        AddUndo(geo.release());
    return result;
}

int GVPDragObjOwn::GetPointer() const
{
    GVPHdl* hdl = GetDragHdl();
    return hdl ? hdl->GetPointer() : 6;
}

void GVPDragObjOwn::DrawXor(FXPainter& painter, int) const
{
    CGVPageView* pv = GetDragPV();
    if (!pv)
        return;
    // Works on a copy, so the stored outline stays in page coordinates however often it is drawn.
    YPLXPolyPolygon poly(pv->GetDragPoly());
    const GVPPoint off = pv->GetOffset();
    if (off.x || off.y)
        poly.Move(off.x, off.y);
    for (quint16 i = 0; i < poly.Count(); ++i)
        painter.DrawXPolyLine(poly[i]);
}
