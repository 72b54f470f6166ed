// The edit view: moving, resizing, rotating, mirroring, shearing, bending
// and distorting the marked shapes, and carrying them to another page.
#include "kernel/view/gveditview.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplbigint.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvshapepropaction.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvundoobjlist.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/model/gvpobjlistiter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/view/gvpageview.h"

#include <cmath>
#include <vector>

namespace {

// Carries out the geometric changes on the marked shapes. The transforms follow one pattern: leave
// early without marks or a model, open an undo bracket, copy the shapes if asked, then walk the
// mark list and record each shape before changing it. Reference points arrive in view coordinates
// and are shifted by the offset of each mark. Bending and distorting go through helpers that
// choose between reshaping the outline and treating the shape as a whole. The angle getters at the
// end serve the geometry items, and the last method hands shapes that have left their page to
// another page view.
bool isEmpty(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

// An empty rectangle yields its top left corner, since its right and bottom hold a marker and
// would give a meaningless middle.
GVPPoint centreOf(const GVPRect& r)
{
    if (isEmpty(r))
        return GVPPoint(r.left, r.top);
    return GVPPoint(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
}

// Takes a view point into the coordinates of a mark when o is the offset of that mark.
GVPPoint minus(const GVPPoint& p, const GVPPoint& o)
{
    return GVPPoint(p.x - o.x, p.y - o.y);
}

QString withCopy(const QString& title, int copy)
{
    return copy ? title + QStringLiteral(" With Copy") : title;
}

// (value * mul) / div truncated toward zero, without overflow on the way.
long scaleExact(long value, long mul, long div)
{
    // Multiplying first keeps the precision: 3 * 10 / 4 gives 7, where 3 / 4 * 10 in integers
    // would give 0. div must not be 0, which the caller checks.
    YPLBigInt a(value);
    a *= YPLBigInt(mul);
    a /= YPLBigInt(div);
    return long(a);
}

// -2.5 becomes -3 and 2.5 becomes 3, so turning left and turning right by the same amount round
// alike.
long roundHalfAway(double v)
{
    return long(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

// c and radius must be in the same coordinates as the points. Only the stretch mode looks at r.
void crookPoly(YPLXPolygon& poly, const GVPPoint& c, const GVPPoint& radius, GVPCrookMode mode, int vertical,
               const GVPRect& r)
{
    switch (mode) {
    case GVPCROOK_ROTATE: CrookRotatePoly(poly, c, radius, vertical); break;
    case GVPCROOK_SLANT: CrookSlantPoly(poly, c, radius, vertical); break;
    case GVPCROOK_STRETCH: CrookStretchPoly(poly, c, radius, vertical, r); break;
    }
}

void crookPoly(YPLXPolyPolygon& poly, const GVPPoint& c, const GVPPoint& radius, GVPCrookMode mode, int vertical,
               const GVPRect& r)
{
    switch (mode) {
    case GVPCROOK_ROTATE: CrookRotatePoly(poly, c, radius, vertical); break;
    case GVPCROOK_SLANT: CrookSlantPoly(poly, c, radius, vertical); break;
    case GVPCROOK_STRETCH: CrookStretchPoly(poly, c, radius, vertical, r); break;
    }
}

// Copies the points in index order. setPoints relies on that order to put each one back in its
// place.
YPLXPolygon pointsOf(const CGVDrawShape& shape)
{
    const quint32 n = shape.GetPointCount();
    std::vector<GVPPoint> pts(n);
    for (quint32 i = 0; i < n; ++i)
        pts[i] = shape.GetPoint(quint16(i));
    return YPLXPolygon(pts.data(), int(n));
}

// Writes to existing indices only, so poly must have no more points than the shape it came from.
void setPoints(CGVDrawShape& shape, const YPLXPolygon& poly)
{
    for (quint16 i = 0; i < poly.GetPointCount(); ++i)
        shape.SetPoint(poly[i], i);
}

// Tries three ways in turn. A path has its whole outline bent unless noContortion is set, another
// polygon shape has its points bent, and whatever is left keeps its form and is only moved, and
// turned if rotateOk.
void crookObj(CGVDrawShape& shape, const GVPPoint& c, const GVPPoint& radius, GVPCrookMode mode, int vertical,
              int noContortion, bool rotateOk, const GVPRect& r)
{
    auto* path = dynamic_cast<CGVPathShape*>(&shape);
    if (path && !noContortion) {
        YPLXPolyPolygon outlines(path->GetPathPoly());
        crookPoly(outlines, c, radius, mode, vertical, r);
        path->SetPathPoly(outlines);
        return;
    }
    // A path held back by noContortion must not end up here, as bending its points would distort
    // it after all.
    if (!path && shape.IsPolyObj() && shape.GetPointCount() > 0) {
        YPLXPolygon poly = pointsOf(shape);
        crookPoly(poly, c, radius, mode, vertical, r);
        setPoints(shape, poly);
        return;
    }
    // The crook functions change bent in place, so c0 keeps the old centre for the rotation and
    // for the offset.
    const GVPPoint c0 = centreOf(shape.GetSnapRect());
    GVPPoint bent = c0;
    // With a zero radius on either axis no bend is computed. bent then equals c0, and the move
    // below has offset 0.
    if (radius.x != 0 && radius.y != 0) {
        double sn = 0.0, cs = 1.0, angle = 0.0;
        switch (mode) {
        case GVPCROOK_ROTATE: angle = CrookRotateXPoint(bent, nullptr, nullptr, c, radius, sn, cs, vertical); break;
        case GVPCROOK_SLANT: angle = CrookSlantXPoint(bent, nullptr, nullptr, c, radius, sn, cs, vertical); break;
        case GVPCROOK_STRETCH:
            angle = CrookStretchXPoint(bent, nullptr, nullptr, c, radius, sn, cs, vertical, r);
            break;
        }
        // The angle comes back in radians and Rotate wants hundredths of a degree: pi / 2 becomes
        // 9000. The turn is made about the old centre, so it leaves the centre in place and the
        // move below can carry it to bent.
        if (rotateOk)
            shape.Rotate(c0, roundHalfAway(angle * 18000.0 / M_PI), sn, cs);
    }
    shape.Move(GVPSize(bent.x - c0.x, bent.y - c0.y));
}

// A path under noContortion goes to the second branch and is distorted through its points if it
// counts as a polygon shape. A shape that is neither a path nor a polygon stays as it is.
void distortObj(CGVDrawShape& shape, const GVPRect& rect, const YPLXPolygon& quad, int noContortion)
{
    auto* path = dynamic_cast<CGVPathShape*>(&shape);
    if (path && !noContortion) {
        YPLXPolyPolygon outlines(path->GetPathPoly());
        outlines.Distort(rect, quad);
        path->SetPathPoly(outlines);
    } else if (shape.IsPolyObj()) {
        YPLXPolygon poly = pointsOf(shape);
        poly.Distort(rect, quad);
        setPoints(shape, poly);
    }
}

} // namespace

void CGVEditView::MoveMarkedObj(const GVPSize& offset, int copy)
{
    if (!m_aMark.GetMarkCount() || !m_pModel)
        return;
    // The mark description is passed before any copy is made, so it describes the shapes as they
    // were marked by the user.
    m_pModel->BegUndo(QStringLiteral("Move Shapes"), m_aMark.GetMarkDescription(), GVP_REPEAT_MOVE);
    if (copy)
        CopyMarkedObj();
    // The list is read after CopyMarkedObj, so the move applies to whatever that call left marked.
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
        // The offset alone is enough to take a move back, so no full geometry is stored. It is a
        // difference and, unlike a reference point, needs no shift by the mark's offset.
        m_pModel->AddUndo(new CGVUndoMoveObj(*shape, offset));
        shape->Move(offset);
    }
    EndUndo();
}

void CGVEditView::ResizeMarkedObj(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact, int copy)
{
    if (!m_aMark.GetMarkCount() || !m_pModel)
        return;
    m_pModel->BegUndo(QStringLiteral("Resize Shapes"));
    if (copy)
        CopyMarkedObj();
    // The designer keeps a resize as the snap rectangle wherever that alone
    // brings the shape back; others keep their whole geometry.
    const bool designer = GV_GLOBAL::IsDesignerForm();
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark& mark = *m_aMark.GetMark(i);
        CGVDrawShape* shape = mark.GetObj();
        if (designer && CGVUndoSizeObj::RestoresResize(*shape, double(xFact), double(yFact)))
            m_pModel->AddUndo(new CGVUndoSizeObj(*shape));
        else
            m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        // The shift is made for each mark, because marked shapes can lie in page views with
        // different offsets. One shared point would be wrong for some of them.
        shape->Resize(minus(ref, ImpOffset(mark)), xFact, yFact);
    }
    EndUndo();
}

void CGVEditView::RotateMarkedObj(const GVPPoint& centre, long angle, int copy)
{
    if (!m_aMark.GetMarkCount() || !m_pModel)
        return;
    m_pModel->BegUndo(QStringLiteral("Rotate Shapes"));
    if (copy)
        CopyMarkedObj();
    // angle is in hundredths of a degree: 9000 gives pi / 2. Sine and cosine are worked out once,
    // so all shapes turn by exactly the same values.
    const double a = double(angle) * M_PI / 18000.0;
    const double sn = std::sin(a);
    const double cs = std::cos(a);
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark& mark = *m_aMark.GetMark(i);
        CGVDrawShape* shape = mark.GetObj();
        m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        shape->Rotate(minus(centre, ImpOffset(mark)), angle, sn, cs);
    }
    EndUndo();
}

void CGVEditView::MirrorMarkedObj(const GVPPoint& p1, const GVPPoint& p2, int copy)
{
    if (!m_aMark.GetMarkCount() || !m_pModel)
        return;
    // Only the direction of the axis picks the undo title. An upright axis (dx 0) swaps left and
    // right and is called horizontal. An axis from (0, 0) to (5, -5) counts as diagonal, since the
    // lengths are compared without sign.
    const long dx = long(p2.x) - p1.x;
    const long dy = long(p2.y) - p1.y;
    QString title;
    if (dx == 0)
        title = QStringLiteral("Mirror Horizontal");
    else if (dy == 0)
        title = QStringLiteral("Mirror Vertical");
    else if (std::labs(dx) == std::labs(dy))
        title = QStringLiteral("Mirror Diag");
    else
        title = QStringLiteral("Mirror Free");
    m_pModel->BegUndo(withCopy(title, copy));
    if (copy)
        CopyMarkedObj();
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark& mark = *m_aMark.GetMark(i);
        CGVDrawShape* shape = mark.GetObj();
        // The snapshot is needed before Mirror, which works on the shape in place.
        m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        shape->Mirror(minus(p1, ImpOffset(mark)), minus(p2, ImpOffset(mark)));
    }
    EndUndo();
}

void CGVEditView::MirrorMarkedObjHorizontal(int copy)
{
    // The centre is taken before any copy is made. The second point lies one unit below it, which
    // is enough to define an upright axis and makes dx 0 in MirrorMarkedObj.
    const GVPPoint c = centreOf(GetMarkedObjRect());
    MirrorMarkedObj(c, GVPPoint(c.x, c.y + 1), copy);
}

void CGVEditView::MirrorMarkedObjVertical(int copy)
{
    const GVPPoint c = centreOf(GetMarkedObjRect());
    // One unit to the right gives a level axis, so dy is 0 and the title becomes the vertical one.
    MirrorMarkedObj(c, GVPPoint(c.x + 1, c.y), copy);
}

void CGVEditView::ShearMarkedObj(const GVPPoint& ref, long angle, int vertical, int copy)
{
    if (!m_aMark.GetMarkCount() || !m_pModel)
        return;
    m_pModel->BegUndo(withCopy(QStringLiteral("Shear Shapes"), copy));
    if (copy)
        CopyMarkedObj();
    // Shared by all shapes like the sine and cosine of a rotation. The angle has to stay short of
    // 9000 either way, where the tangent has no finite value.
    const double tn = std::tan(double(angle) * M_PI / 18000.0);
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark& mark = *m_aMark.GetMark(i);
        CGVDrawShape* shape = mark.GetObj();
        m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        shape->Shear(minus(ref, ImpOffset(mark)), angle, tn, vertical);
    }
    EndUndo();
}

void CGVEditView::CrookMarkedObj(const GVPPoint& centre, const GVPPoint& radius, GVPCrookMode mode, int vertical,
                                 int noContortion, int copy)
{
    if (!m_aMark.GetMarkCount() || !m_pModel)
        return;
    // Measured before copying and before the first shape is bent, so all shapes are bent against
    // the same rectangle.
    const GVPRect r = GetMarkedObjRect();
    // Shapes turn along the curve only if they keep their form, the mode is rotate and rotation is
    // allowed. In the other modes they are moved without a turn.
    const bool rotateOk = noContortion && mode == GVPCROOK_ROTATE && IsRotateAllowed(0);
    m_pModel->BegUndo(withCopy(QStringLiteral("Crook Shapes"), copy));
    if (copy)
        CopyMarkedObj();
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark& mark = *m_aMark.GetMark(i);
        CGVDrawShape* shape = mark.GetObj();
        m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        const GVPPoint c = minus(centre, ImpOffset(mark));
        // With noContortion a group is carried as one piece. Otherwise the iterator descends to
        // the shapes inside and skips the group objects, so each outline is bent by itself. The
        // undo taken above is for the marked group as a whole.
        if (!shape->GetSubList() || noContortion) {
            crookObj(*shape, c, radius, mode, vertical, noContortion, rotateOk, r);
        } else {
            GVPObjListIter it(*shape, GVX_IM_DEEPNOGROUPS);
            while (it.IsMore())
                crookObj(*it.Next(), c, radius, mode, vertical, 0, rotateOk, r);
        }
    }
    EndUndo();
}

void CGVEditView::DistortMarkedObj(const GVPRect& rect, const YPLXPolygon& quad, int noContortion, int copy)
{
    if (!m_aMark.GetMarkCount() || !m_pModel)
        return;
    m_pModel->BegUndo(withCopy(QStringLiteral("Distor Shapes"), copy));
    if (copy)
        CopyMarkedObj();
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark& mark = *m_aMark.GetMark(i);
        CGVDrawShape* shape = mark.GetObj();
        m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        // Rectangle and target polygon are copied for each mark, since the shift below must not
        // add up from one shape to the next.
        GVPRect r = rect;
        YPLXPolygon q(quad);
        const GVPPoint off = ImpOffset(mark);
        if (off.x || off.y) {
            r.left -= off.x;
            r.top -= off.y;
            // The empty marker is a special value and not a coordinate. Shifting it would turn an
            // empty rectangle into one with a real edge.
            if (r.right != GVP_RECT_EMPTY)
                r.right -= off.x;
            if (r.bottom != GVP_RECT_EMPTY)
                r.bottom -= off.y;
            q.Move(-off.x, -off.y);
        }
        // As in CrookMarkedObj, a group is either handled whole or shape by shape with contortion
        // allowed.
        if (noContortion || !shape->GetSubList()) {
            distortObj(*shape, r, q, noContortion);
        } else {
            GVPObjListIter it(*shape, GVX_IM_DEEPNOGROUPS);
            while (it.IsMore())
                distortObj(*it.Next(), r, q, 0);
        }
    }
    EndUndo();
}

void CGVEditView::SetMarkedObjRect(const GVPRect& rect, int copy)
{
    // An empty target or an empty marked rectangle gives no scale, so both cases end before an
    // undo bracket is opened.
    if (isEmpty(rect) || !m_aMark.GetMarkCount() || !m_pModel)
        return;
    const GVPRect r0 = GetMarkedObjRect();
    if (isEmpty(r0))
        return;
    // Old and new extents are fixed before the loop. Measuring again inside it would mix in the
    // shapes already placed.
    const long w0 = long(r0.right) - r0.left;
    const long h0 = long(r0.bottom) - r0.top;
    const long w1 = long(rect.right) - rect.left;
    const long h1 = long(rect.bottom) - rect.top;
    m_pModel->BegUndo(QStringLiteral("Edit Shape Position"));
    if (copy)
        CopyMarkedObj();
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
        m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        GVPRect s = shape->GetSnapRect();
        if (isEmpty(s))
            continue;
        // A shape that fills the old rectangle takes the new one exactly, without going through
        // the scaling.
        if (s == r0) {
            s = rect;
        } else {
            // Each edge is moved to the old origin, scaled and moved to the new one. With r0 from
            // 100 to 300 and rect from 10 to 110, a shape from 150 to 200 becomes 50 to 100, then
            // 25 to 50, then 35 to 60.
            s.OffsetRect(-r0.left, -r0.top);
            // A zero width cannot be scaled, so the shape takes the full new width. The height
            // below follows the same rule.
            if (w0 == 0) {
                s.left = 0;
                s.right = int(w1);
            } else {
                s.left = int(scaleExact(s.left, w1, w0));
                // Right is scaled as an edge and not as a width, so two shapes that share an edge
                // still share it after the truncation.
                s.right = int(scaleExact(s.right, w1, w0));
            }
            if (h0 == 0) {
                s.top = 0;
                s.bottom = int(h1);
            } else {
                s.top = int(scaleExact(s.top, h1, h0));
                s.bottom = int(scaleExact(s.bottom, h1, h0));
            }
            s.OffsetRect(rect.left, rect.top);
        }
        shape->SetSnapRect(s);
    }
    EndUndo();
}

// Returns 0 for no marks, for shapes that are all unrotated and for shapes with different angles.
// Callers cannot tell these apart.
long CGVEditView::GetMarkedObjRotate() const
{
    const unsigned long n = m_aMark.GetMarkCount();
    if (!n)
        return 0;
    const long angle = m_aMark.GetMark(0)->GetObj()->GetRotateAngle();
    for (unsigned long i = 1; i < n; ++i)
        if (m_aMark.GetMark(i)->GetObj()->GetRotateAngle() != angle)
            return 0;
    return angle;
}

long CGVEditView::GetMarkedObjShear() const
{
    const unsigned long n = m_aMark.GetMarkCount();
    if (!n)
        return 0;
    const long angle = m_aMark.GetMark(0)->GetObj()->GetShearAngle(0);
    for (unsigned long i = 1; i < n; ++i)
        if (m_aMark.GetMark(i)->GetObj()->GetShearAngle(0) != angle)
            return 0;
    // Held to 89 degrees either way, the same limit that SetGeoAttrToMarked puts on the wanted
    // angle, so the two can be compared.
    return std::max(-8900L, std::min(8900L, angle));
}

void CGVEditView::ForceMarkedObjToAnotherPage()
{
    // The mark view drops the mark of a shape that leaves its page view's
    // list, so the walk runs over a copy and the marks are put right after.
    const GVPMarkList marks(m_aMark);
    QList<QPair<CGVDrawShape*, CGVPageView*>> carried;
    for (unsigned long i = 0; i < marks.GetMarkCount(); ++i) {
        const GVPMark* mark = marks.GetMark(i);
        CGVDrawShape* shape = mark->GetObj();
        CGVPageView* oldPv = mark->GetPageView();
        if (!shape || !oldPv)
            continue;
        GVPRect b = shape->GetBoundRect();
        // The bounding rectangle is in page coordinates. Adding the offset brings it into the
        // view, where it can be compared with the page rectangles.
        b.OffsetRect(oldPv->GetOffset().x, oldPv->GetOffset().y);
        // A shape that still touches its own page stays there, even if it reaches over another
        // page as well.
        if (oldPv->GetPageRect().IsOver(b))
            continue;
        CGVPageView* newPv = nullptr;
        // Runs from the last page view to the first and stops at the first hit, so the highest
        // index wins where pages overlap.
        for (int k = GetPageViewCount(); k-- > 0 && !newPv;) {
            CGVPageView* pv = GetPageViewPvNum(quint16(k));
            if (pv->GetPageRect().IsOver(b))
                newPv = pv;
        }
        GVPObjList* oldList = oldPv->GetObjList();
        GVPObjList* newList = newPv ? newPv->GetObjList() : nullptr;
        // Without a page under it the shape stays where it is. The last test leaves out shapes
        // that sit in another list, such as that of a group, because RemoveObject below works on
        // the page's own list.
        if (!newList || !oldList || shape->GetObjList() != oldList)
            continue;
        // Earlier undo actions keep the shape's list and place; the carry
        // is recorded too, so that undoing them finds the shape where they
        // left it.
        if (carried.isEmpty() && m_pModel)
            m_pModel->BegUndo();
        carried << qMakePair(shape, newPv);
        // Recorded while the shape is still in its list. The insert further down is recorded after
        // the fact, when the shape has its new place.
        if (m_pModel)
            m_pModel->AddUndo(new CGVUndoRemoveObj(*shape));
        oldList->RemoveObject(shape->GetOrdNum());
        const GVPPoint o1 = oldPv->GetOffset();
        const GVPPoint o2 = newPv->GetOffset();
        // Keeps the shape at the same spot in the view. From offset 0 to offset 21000 a shape at
        // 22000 moves by -21000 to 1000, and 21000 + 1000 is 22000 again.
        const GVPSize delta(o1.x - o2.x, o1.y - o2.y);
        if (m_pModel)
            m_pModel->AddUndo(new CGVUndoMoveObj(*shape, delta));
        shape->Move(delta);
        // The name is asked for before the insertion and must be unique in the new list, where
        // another shape may already use the old one.
        const QString key = newList->GetUniqueName(shape);
        if (m_pModel)
            m_pModel->AddUndo(new CGVShapeStringAction(shape, 1002, key));
        shape->SetKeyId1(key);
        GVXInsertReason reason;
        reason.eReason = 5;
        newList->InsertObject(shape, GVPObjList::kAtEnd, &reason);
        if (m_pModel)
            m_pModel->AddUndo(new CGVUndoInsertObj(*shape));
        // One rectangle covers the old and the new place, as the shape has not moved within the
        // view.
        InvalidateAllWin(b, 0);
    }
    // The undo bracket is opened with the first carried shape, so with none there is nothing to
    // close and the marks are unchanged.
    if (carried.isEmpty())
        return;
    for (const auto& moved : carried) {
        const unsigned long at = m_aMark.FindObject(moved.first);
        if (at != YPL_NO_POSITION) {
            // A mark that survived still names the old page view. It is pointed at the new one,
            // and the list is flagged for sorting because an entry was changed in place.
            m_aMark.GetMark(at)->SetPageView(moved.second);
            m_aMark.SetUnsorted();
        } else {
            // The mark was dropped on removal, so it is made anew and the shape stays marked for
            // the user.
            m_aMark.InsertEntry(GVPMark(moved.first, moved.second));
        }
    }
    if (m_pModel)
        EndUndo();
    MarkListHasChanged();
}
