// The point-edit view: possibilities and commands on the marked points of
// path shapes.
#include "kernel/view/gvpolyeditview.h"

#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvundoaction.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/shape/gvpobjusercall.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/view/gvpageview.h"

#include <cmath>

namespace {

// Gives null for a marked shape that is not a path shape, so callers test the result and skip such
// marks instead of assuming a type.
const CGVPathShape* pathOf(const GVPMark& mark)
{
    return dynamic_cast<const CGVPathShape*>(mark.GetObj());
}

// A missing list and an empty one both count as no marked points. Callers rely on a true result
// when they dereference GetMarkedPoints() without a further check.
bool hasMarkedPoints(const GVPMark& mark)
{
    const GVXUShortCont* ids = mark.GetMarkedPoints();
    return ids && ids->GetCount();
}

bool isClosed(const CGVPathShape& path)
{
    return CGVPathShape::IsClosedKind(path.m_nPathKind);
}

// The single outline of more than two points, or null.
const YPLXPolygon* singleOutline(const CGVPathShape& path)
{
    const YPLXPolyPolygon& outlines = path.GetPathPoly();
    if (outlines.Count() != 1 || outlines.GetObject(0)->GetPointCount() <= 2)
        return nullptr;
    return outlines.GetObject(0);
}

} // namespace

CGVPolyEditView::ImpResizeArgs CGVPolyEditView::ImpMakeResize(const GVPPoint& ref, const YPLFraction& xFact,
                                                              const YPLFraction& yFact)
{
    // ImpResizePoint divides by these denominators, so a zero must not get through.
    const auto den = [](const YPLFraction& f) { return f.GetDenominator() ? f.GetDenominator() : 1L; };
    return ImpResizeArgs{ ref, xFact.GetNumerator(), den(xFact), yFact.GetNumerator(), den(yFact) };
}

CGVPolyEditView::ImpRotateArgs CGVPolyEditView::ImpMakeRotate(const GVPPoint& ref, long angle)
{
    // Angles are in hundredths of a degree: 9000 gives pi/2, so sine 1 and cosine 0. Both are
    // worked out once here rather than for each point.
    const double a = double(angle) * M_PI / 18000.0;
    return ImpRotateArgs{ ref, std::sin(a), std::cos(a) };
}

// The untyped pointer must refer to a GVPSize. Each transform casts to its own argument type, so
// function and data have to be passed on as a matching pair.
void CGVPolyEditView::ImpMovePoint(GVPPoint& p, const void* offset)
{
    const auto& d = *static_cast<const GVPSize*>(offset);
    p.x += d.cx;
    p.y += d.cy;
}

// Rounding half away from zero.
void CGVPolyEditView::ImpResizePoint(GVPPoint& p, const void* args)
{
    const auto& a = *static_cast<const ImpResizeArgs*>(args);
    // Only the distance from the reference is scaled and rounded, which keeps results symmetric
    // about it. With reference 100 and factor 3/2, 105 becomes 100 + 8 = 108 and 95 becomes 100 -
    // 8 = 92.
    p.x = int(a.ref.x + std::lround(double(a.xNum) * (p.x - a.ref.x) / double(a.xDen)));
    p.y = int(a.ref.y + std::lround(double(a.yNum) * (p.y - a.ref.y) / double(a.yDen)));
}

void CGVPolyEditView::ImpRotatePoint(GVPPoint& p, const void* args)
{
    const auto& a = *static_cast<const ImpRotateArgs*>(args);
    // Both distances are taken before p.x is overwritten, because the new y depends on the old x.
    // With the reference at the origin and an angle of 9000, (10, 0) becomes (0, -10).
    const double dx = p.x - a.ref.x;
    const double dy = p.y - a.ref.y;
    p.x = int(std::lround(a.ref.x + a.cs * dx + a.sn * dy));
    p.y = int(std::lround(a.ref.y + a.cs * dy - a.sn * dx));
}

CGVPolyEditView::CGVPolyEditView(CGVDataModel* model, QWidget* widget)
    : CGVEditView(model, widget)
{
    // The two bit-fields have no initializer in the class and would be indeterminate without this
    // call.
    ImpClearPolyPossibilities();
}

CGVPolyEditView::~CGVPolyEditView() = default;

void CGVPolyEditView::ImpClearPolyPossibilities()
{
    m_bSetMarkedPointsSmoothPossible = 0;
    m_bSetMarkedSegmentsKindPossible = 0;
    m_eMarkedPointsSmooth = 0;
    m_eMarkedSegmentsKind = 0;
}

GVPPathSmoothKind CGVPolyEditView::GetMarkedPointsSmooth() const
{
    ImpForcePossibilities();
    return GVPPathSmoothKind(m_eMarkedPointsSmooth);
}

GVPPathSegmentKind CGVPolyEditView::GetMarkedSegmentsKind() const
{
    ImpForcePossibilities();
    return GVPPathSegmentKind(m_eMarkedSegmentsKind);
}

// Compares each marked point, and the segment after it, with the first one found. The kinds are
// reported only if all agree; otherwise they keep the 0 set by the clearing at the start, which
// also covers the early return.
void CGVPolyEditView::ImpCheckPolyPossibilities()
{
    ImpClearPolyPossibilities();
    if (!m_aMark.GetMarkCount() || ImpIsFrameHandles())
        return;
    bool anyPoint = false;
    bool anySegment = false;
    bool smoothMixed = false;
    bool segmentMixed = false;
    XPolyFlags refFlag = XPOLY_NORMAL;
    bool refCurve = false;
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark& mark = *m_aMark.GetMark(i);
        const CGVPathShape* path = pathOf(mark);
        if (!path || !hasMarkedPoints(mark))
            continue;
        m_bSetMarkedPointsSmoothPossible = 1;
        const bool closed = isClosed(*path);
        if (closed)
            m_bSetMarkedSegmentsKindPossible = 1;
        const GVXUShortCont& ids = *mark.GetMarkedPoints();
        for (unsigned long k = 0; k < ids.GetCount(); ++k) {
            quint16 outline = 0;
            quint16 pnt = 0;
            if (!path->FindPolyPnt(ids.GetObject(k), outline, pnt))
                continue;
            const YPLXPolygon& poly = *path->GetPathPoly().GetObject(outline);
            const quint16 count = poly.GetPointCount();
            // The last point of an open outline starts no segment, so it counts for smoothing but
            // not for the segment kind.
            const bool hasNext = closed || pnt + 1 < count;
            if (hasNext)
                m_bSetMarkedSegmentsKindPossible = 1;
            const XPolyFlags flag = poly.GetFlags(pnt);
            if (!anyPoint) {
                refFlag = flag;
                anyPoint = true;
            } else if (flag != refFlag) {
                smoothMixed = true;
            }
            if (!hasNext)
                continue;
            // A closed outline repeats its first point at the end, so the successor of the last
            // index is 1, not 0: with 5 points, index 4 is followed by 1. A control point in that
            // place means the segment is a curve.
            const quint16 next = pnt + 1 < count ? quint16(pnt + 1) : quint16(count > 1 ? 1 : 0);
            const bool curve = poly.IsControl(next);
            if (!anySegment) {
                refCurve = curve;
                anySegment = true;
            } else if (curve != refCurve) {
                segmentMixed = true;
            }
        }
    }
    // The numbers match GVPPathSmoothKind, as the getter casts them straight to it. A flag other
    // than these three leaves 0.
    if (anyPoint && !smoothMixed)
        m_eMarkedPointsSmooth = refFlag == XPOLY_NORMAL ? 1 : refFlag == XPOLY_SMOOTH ? 2 : refFlag == XPOLY_SYMMTR ? 3 : 0;
    if (anySegment && !segmentMixed)
        m_eMarkedSegmentsKind = refCurve ? 2 : 1;
}

// Worked out from the marks on each call, without the cached possibilities. A closed single
// outline qualifies with any marked point; an open one needs a marked point between its ends. Of 4
// points, 1 and 2 qualify, 0 and 3 do not.
bool CGVPolyEditView::IsRipUpAtMarkedPointsPossible() const
{
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark& mark = *m_aMark.GetMark(i);
        const CGVPathShape* path = pathOf(mark);
        if (!path || !hasMarkedPoints(mark))
            continue;
        const YPLXPolygon* poly = singleOutline(*path);
        if (!poly)
            continue;
        if (isClosed(*path))
            return true;
        const GVXUShortCont& ids = *mark.GetMarkedPoints();
        for (unsigned long k = 0; k < ids.GetCount(); ++k) {
            quint16 outline = 0;
            quint16 pnt = 0;
            if (path->FindPolyPnt(ids.GetObject(k), outline, pnt) && pnt > 0 && pnt + 1 < poly->GetPointCount())
                return true;
        }
    }
    return false;
}

bool CGVPolyEditView::IsOpenCloseMarkedObjectsPossible() const
{
    if (!m_aMark.GetMarkCount())
        return false;
    const CGVPathShape* path = pathOf(*m_aMark.GetMark(0));
    if (!path)
        return false;
    const YPLXPolyPolygon& outlines = path->GetPathPoly();
    // One outline with more than two points is enough here, whereas singleOutline also demands
    // that it be the only one.
    for (quint16 k = 0; k < outlines.Count(); ++k)
        if (outlines.GetObject(k)->GetPointCount() > 2)
            return true;
    return false;
}

int CGVPolyEditView::GetMarkedObjectsClosedState() const
{
    bool open = false;
    bool closed = false;
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const CGVPathShape* path = pathOf(*m_aMark.GetMark(i));
        // Shapes that are not paths, or have several outlines, have no say in the state. If
        // nothing else is marked, the result is 2.
        if (!path || !singleOutline(*path))
            continue;
        (isClosed(*path) ? closed : open) = true;
    }
    if (open && closed)
        return 0;
    return open ? 1 : 2;
}

void CGVPolyEditView::DeleteMarkedPoints()
{
    ImpDeleteMarkedPoints(QStringLiteral("Delete Marked Points"), QString(), GVP_REPEAT_NONE);
}

void CGVPolyEditView::RipUpAtMarkedPoints()
{
    ImpRipUpAtMarkedPoints(QStringLiteral("RipUp Points"), QString(), GVP_REPEAT_NONE);
}

void CGVPolyEditView::CloseMarkedObjects(int toggle, int open, long openDistance)
{
    if (!m_aMark.GetMarkCount() || !m_pModel)
        return;
    // From here on the loop only skips and never returns, so the undo bracket is always closed by
    // EndUndo().
    m_pModel->BegUndo(QStringLiteral("Close Mark Object"));
    bool handled = false;
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
        auto* path = dynamic_cast<CGVPathShape*>(shape);
        const bool closed = path ? isClosed(*path) : shape->m_bClosed != 0;
        // Without toggle, only shapes in the opposite state pass: open = 0 picks the open ones to
        // close, open = 1 the closed ones to open. That is why ToggleClosed below ends in the
        // requested state.
        if (!toggle && !(shape->IsPolyObj() && closed == (open != 0)))
            continue;
        m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        if (path)
            path->ToggleClosed(openDistance);
        else if (!open)
            shape->Shut();
        handled = true;
    }
    EndUndo();
    if (handled) {
        MarkPoints(nullptr, 1);
        MarkListHasChanged();
    }
}

void CGVPolyEditView::ShutMarkedObjects()
{
    CloseMarkedObjects(0, 0, 0);
}

// Must run inside an undo bracket with a model present, which the three callers see to. The points
// are changed in a copy of the outlines that is written back once per path, so FindPolyPnt keeps
// working on the unchanged path during the loop.
void CGVPolyEditView::ImpTransformMarkedPoints(PointTransform transform, const void* data)
{
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark& mark = *m_aMark.GetMark(i);
        auto* path = const_cast<CGVPathShape*>(pathOf(mark));
        if (!path || !hasMarkedPoints(mark))
            continue;
        m_pModel->AddUndo(new CGVUndoGeoObj(*path));
        const GVPPoint ofs = ImpOffset(mark);
        // The offset brings the point into the coordinates of the reference point and is removed
        // again afterwards. With offset 10, reference 0 and factor 2, a stored 5 goes 15, 30, 20.
        // For a plain move it cancels out.
        const auto apply = [&](GVPPoint& p) {
            p.x += ofs.x;
            p.y += ofs.y;
            transform(p, data);
            p.x -= ofs.x;
            p.y -= ofs.y;
        };
        const bool closed = isClosed(*path);
        YPLXPolyPolygon outlines(path->GetPathPoly());
        const GVXUShortCont& ids = *mark.GetMarkedPoints();
        for (unsigned long k = 0; k < ids.GetCount(); ++k) {
            quint16 outline = 0;
            quint16 pnt = 0;
            if (!path->FindPolyPnt(ids.GetObject(k), outline, pnt))
                continue;
            YPLXPolygon& poly = outlines[outline];
            const quint16 count = poly.GetPointCount();
            const bool wraps = pnt == 0 && closed && count > 1;
            apply(poly[pnt]);
            // Control points directly beside a marked point go with it, so the curve follows. For
            // the first point of a closed outline the one before it sits ahead of the repeated end
            // point: with 7 points, index 5.
            if (pnt > 0 && poly.IsControl(quint16(pnt - 1)))
                apply(poly[quint16(pnt - 1)]);
            else if (wraps && count > 2 && poly.IsControl(quint16(count - 2)))
                apply(poly[quint16(count - 2)]);
            if (pnt + 1 < count && poly.IsControl(quint16(pnt + 1)))
                apply(poly[quint16(pnt + 1)]);
            // Keeps the repeated end point equal to the first; otherwise the closed outline would
            // come apart at its start.
            if (wraps)
                poly[quint16(count - 1)] = GVPPoint(poly[0]);
        }
        path->SetPathPoly(outlines);
    }
}

void CGVPolyEditView::MoveMarkedPoints(const GVPSize& offset, int)
{
    if (!m_pModel)
        return;
    UndirtyMrkPnt();
    m_pModel->BegUndo(QStringLiteral("Move Points"), GetDescriptionOfMarkedPoints(), GVP_REPEAT_MOVE);
    ImpTransformMarkedPoints(ImpMovePoint, &offset);
    EndUndo();
    AdjustMarkHdl();
}

void CGVPolyEditView::ResizeMarkedPoints(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact,
                                         int)
{
    if (!m_pModel)
        return;
    UndirtyMrkPnt();
    m_pModel->BegUndo(QStringLiteral("Resize Points"), GetDescriptionOfMarkedPoints(), GVP_REPEAT_RESIZE);
    // The arguments live on the stack, which is enough because the transform is finished with them
    // when the call returns.
    const ImpResizeArgs args = ImpMakeResize(ref, xFact, yFact);
    ImpTransformMarkedPoints(ImpResizePoint, &args);
    EndUndo();
    AdjustMarkHdl();
}

void CGVPolyEditView::RotateMarkedPoints(const GVPPoint& ref, long angle, int)
{
    if (!m_pModel)
        return;
    UndirtyMrkPnt();
    m_pModel->BegUndo(QStringLiteral("Rotate Points"), GetDescriptionOfMarkedPoints(), GVP_REPEAT_ROTATE);
    const ImpRotateArgs args = ImpMakeRotate(ref, angle);
    ImpTransformMarkedPoints(ImpRotatePoint, &args);
    EndUndo();
    AdjustMarkHdl();
}

void CGVPolyEditView::SetMarkedSegmentsKind(GVPPathSegmentKind kind)
{
    // Rejects DONTCARE and values outside the enum. The check also keeps the later table lookup
    // within its four entries.
    if (kind < GVPPATHSEGMENT_LINE || kind > GVPPATHSEGMENT_TOGGLE)
        return;
    ImpSetMarkedPointsKind(1, kind, QStringLiteral("Set Kind"));
}

void CGVPolyEditView::SetMarkedPointsSmooth(GVPPathSmoothKind kind)
{
    if (kind < GVPPATHSMOOTH_ANGULAR || kind > GVPPATHSMOOTH_SYMMETRIC)
        return;
    ImpSetMarkedPointsKind(0, kind, QStringLiteral("Smooth"));
}

void CGVPolyEditView::ImpSetMarkedPointsKind(int segment, int value, const QString& comment)
{
    if (!HasMarkedPoints() || !m_pModel)
        return;
    // Both tables are indexed by the enum value. Entry 0 is only a filler, since the two public
    // setters refuse 0.
    static const GVPPathType segmentTypes[] = { GVP_PATH_TOGGLE, GVP_PATH_LINE, GVP_PATH_CURVE, GVP_PATH_TOGGLE };
    static const XPolyFlags smoothFlags[] = { XPOLY_NORMAL, XPOLY_NORMAL, XPOLY_SMOOTH, XPOLY_SYMMTR };
    m_aMark.ForceSort();
    m_pModel->BegUndo(comment);
    for (unsigned long i = m_aMark.GetMarkCount(); i-- > 0;) {
        GVPMark& mark = *m_aMark.GetMark(i);
        auto* path = const_cast<CGVPathShape*>(pathOf(mark));
        if (!path || !hasMarkedPoints(mark))
            continue;
        GVXUShortCont& ids = *mark.GetMarkedPoints();
        // The backward walk below needs the ids in ascending order.
        if (!ids.IsSorted())
            ids.Sort();
        m_pModel->AddUndo(new CGVUndoGeoObj(*path));
        // Taken before the points change, because the user call at the end reports the former
        // bounds. A shape outside an object list passes an empty rectangle.
        const GVPRect old = path->GetObjList() ? path->GetBoundRect() : GVPRect();
        // Goes from the highest id down, so that points added or removed by converting a segment
        // do not shift the ones still to be handled.
        for (unsigned long k = ids.GetCount(); k-- > 0;) {
            quint16 outline = 0;
            quint16 pnt = 0;
            if (!path->FindPolyPnt(ids.GetObject(k), outline, pnt))
                continue;
            if (segment)
                path->ImpConvertSegment(outline, pnt, segmentTypes[value], 0);
            else
                path->ImpSetSmoothFlag(outline, pnt, smoothFlags[value]);
        }
        // The follow-up work is done once per path, after its last point, and the notifications
        // come after the kind and rectangles have been dealt with.
        path->ImpForceKind();
        path->SetRectsDirty();
        path->SetChanged();
        path->BroadcastObjectChange();
        path->SendUserCall(GVP_USERCALL_RESIZE, old);
    }
    EndUndo();
}
