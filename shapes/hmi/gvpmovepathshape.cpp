/*
 * Moves a linked shape along this shape's outline so that its place shows the value, and lets the
 * operator drag it to set the value. SetCurrentValue turns a value into a point by its share of
 * the path length, and ValueAt goes the other way. A drag runs through OnLButtonDown, OnMouseMove
 * and OnLButtonUp, which share m_bDragging, m_bMoved and m_dDragValue. Moves only shift the linked
 * shape; the release writes the value once.
 */
#include "shapes/hmi/gvpmovepathshape.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/items/gvpropids.h"
#include "shapes/hmi/gvpathposition.h"

#include <QtCore/QVector>

#include <algorithm>
#include <cmath>

namespace {

bool boolProp(const CGVDrawShape& shape, int id, bool fallback)
{
    // Preset, so the fallback stands when the call leaves v untouched.
    int v = fallback ? 1 : 0;
    shape.GetPropBoolValue(v, id);
    return v != 0;
}

// Moves the shape's centre onto p and repaints where it was and where it is.
void placeCentre(CGVDrawShape& owner, CGVDrawShape& linked, const GVPPoint& p)
{
    // Read before the move, because the old place cannot be asked for afterwards.
    const GVPRect before = linked.GetBoundRect();
    linked.MoveCenterTo(p.x, p.y);
    owner.InvalRect(CGVDrawHelper::GetMaxRectExt(before, linked.GetBoundRect()));
}

} // namespace

CGVPMovePathShape::CGVPMovePathShape(unsigned kind)
    : CGVHmiWidget(kind)
{
}

CGVPMovePathShape::CGVPMovePathShape(unsigned kind, const YPLXPolyPolygon& outlines)
    : CGVHmiWidget(kind, outlines)
{
}

CGVPMovePathShape::CGVPMovePathShape(unsigned kind, const YPLXPolygon& outline)
    : CGVHmiWidget(kind, outline)
{
}

CGVPMovePathShape::CGVPMovePathShape(const GVPPoint& a, const GVPPoint& b)
    : CGVHmiWidget(a, b)
{
}

CGVPMovePathShape::CGVPMovePathShape(unsigned kind, GVPPoint* points, int count, const int& closed)
    : CGVHmiWidget(kind, points, count, closed)
{
}

CGVPMovePathShape::~CGVPMovePathShape() = default;

int CGVPMovePathShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    // The path is drawn only in design mode; otherwise nothing is painted, yet the answer is still
    // 1.
    if (IsDesignMode())
        return CGVPathShape::Paint(painter, info);
    return 1;
}

QString CGVPMovePathShape::GetLinkPathShape() const
{
    QString name;
    if (!GetPropStringValue(name, P_ID_LINK_MOVE_PATH_SHAPE))
        return QString();
    return name;
}

void CGVPMovePathShape::SetLinkPathShape(const QString& name)
{
    PutPropStringValue(P_ID_LINK_MOVE_PATH_SHAPE, name);
}

void CGVPMovePathShape::DoAddCustProp()
{
    CGVHmiWidget::DoAddCustProp();
    GVHmiAddCustProp(m_lstCustProps, P_ID_ALLOW_CLICKONPATH, 0, 1);
}

void CGVPMovePathShape::AssignOwn(const CGVDrawShape&)
{
    // A copy starts without a drag and without a link, which is then looked up again from its own
    // link name.
    m_bDragging = 0;
    m_bMoved = false;
    m_link.Drop();
}

void CGVPMovePathShape::SetCurrentValue(const double& value)
{
    if (!GetModel() || IsDesignMode())
        return;
    const bool designer = GVHmi::IsDesignerForm();
    if (designer && value == m_dCurrentValue)
        return;
    const double max = GetMaxValue();
    const double min = GetMinValue();
    // For 0 to 100, 120 becomes 100 and -5 becomes 0. The argument order matters: with NaN both
    // comparisons fail and std::max returns its first argument, min.
    m_dCurrentValue = value > max ? max : std::max(min, value);
    if (!designer) {
        m_strEditText.SetNumber(m_dCurrentValue);
        DoCurrentValueChange(value);
    }
    // While the operator drags it, the linked shape stays under the finger;
    // the value is shown once the drag ends.
    if (held())
        return;

    CGVDrawShape* linked = m_link.Resolve(*this, GetLinkPathShape());
    if (linked) {
        const double span = max - min;
        // The span divides the path length below, so equal ends or a NaN end stop here.
        if (span == 0 || std::isnan(span))
            return;
        QList<GVPPoint> points;
        GetPoints(points);
        const double along = value - min;
        GVPPoint p;
        bool found = false;
        // A path 300 long over the range 0 to 100 has scale 3, so value 25 lies at distance 75.
        // From the maximum upward the last point is taken directly, without measuring.
        if (span > along) {
            found = GVCountCenter(points, along, p, CGVDrawHelper::CalcLineLength2(&points) / span);
        } else if (!points.isEmpty()) {
            p = points.last();
            found = true;
        }
        if (found)
            placeCentre(*this, *linked, p);
    }
    NotifyValueChange(value);
}

void CGVPMovePathShape::SetSimpleValue(const double& value)
{
    // A drag that ends on the value it started from is not passed on.
    if (value != m_dCurrentValue)
        CGVHmiWidget::SetSimpleValue(value);
}

// Asked at the press, at moves and again at the release, because the properties it reads can
// change while the button is held.
bool CGVPMovePathShape::MayDrag() const
{
    return GetModel() && !IsDesignMode() && !GetLinkPathShape().isEmpty() && boolProp(*this, P_ID_ENABLE_DRAG, true)
        && !boolProp(*this, P_ID_DISABLED, false);
}

bool CGVPMovePathShape::ValueAt(const CPoint& point, double& value, GVPPoint& at) const
{
    QList<GVPPoint> points;
    GetPoints(points);
    const int n = points.size();
    if (n < 1)
        return false;
    const QVector<GVPPoint> array = points.toVector();
    const GVPPoint pointer(point.x, point.y);
    // First the path point nearest the pointer, then the index of the segment that holds it; the
    // distance along the path needs both.
    at = CGVDrawHelper::GetNearToPolygonPoint(array.constData(), n, 0, 1.0, &pointer);
    const int seg = CGVDrawHelper::GetPointOnPoly2(array.constData(), n, at, 0);
    if (seg < 0)
        return false;
    const double total = CGVDrawHelper::CalcLineLength(array.constData(), n);
    const double max = GetMaxValue();
    const double min = GetMinValue();
    const double span = max - min;
    // The comparison of span with itself fails only for NaN. A path without length would be a zero
    // divisor below.
    if (total <= 0 || !(span == span))
        return false;
    const double d = CGVDrawHelper::Distance(points[seg], at) + GVXCalcLineLength(array.constData(), seg);
    // The inverse of SetCurrentValue: 75 along a path of 300 over 0 to 100 gives 25.
    const double u = min + span * d / total;
    double w = u > max ? max : std::max(min, u);
    double step = 1.0;
    GetPropDoubleValue(step, P_ID_GAUGE_STEP_VALUE);
    // The ends are exempt, so a maximum of 100 stays reachable with step 30, while 70 becomes 60.
    // Steps are multiples counted from zero. With equal ends w equals max, so the division by span
    // below is not reached.
    if (w != max && w != min && boolProp(*this, P_ID_ENABLE_GAUGE_STEP, false) && step > 0) {
        w = GVHmi::ToInt32(w / step, 0) * step;
        // The point is found again so that the linked shape stands at the stepped value, not under
        // the pointer.
        GVCountCenter(points, w - min, at, CGVDrawHelper::CalcLineLength2(&points) / span);
    }
    // As the page takes it, the linked shape standing at that value.
    const double taken = GVHmi::DraggedValue(*this, w);
    if (taken != w && span != 0) {
        w = taken;
        GVCountCenter(points, w - min, at, CGVDrawHelper::CalcLineLength2(&points) / span);
    }
    value = w;
    return true;
}

void CGVPMovePathShape::OnLButtonDown(unsigned, CPoint point)
{
    // The page may have just linked the pressed shape: watch it at once.
    m_link.Sync();
    // Cleared before the checks, so a refused press cannot keep the move mark of an earlier drag.
    m_bMoved = false;
    if (!MayDrag())
        return;
    CGVDrawShape* linked = m_link.Resolve(*this, GetLinkPathShape());
    if (!linked)
        return;
    // With clicks on the path allowed any press starts the drag; otherwise it has to hit the
    // linked shape.
    if (boolProp(*this, P_ID_ALLOW_CLICKONPATH, true))
        m_bDragging = 1;
    else
        m_bDragging = linked->GetSnapRect().PtInRect(GVPPoint(point.x, point.y)) ? 1 : 0;
}

void CGVPMovePathShape::OnMouseMove(unsigned, CPoint point)
{
    CGVDrawShape* linked = m_link.Sync();
    if (!linked || m_bDragging != 1 || !MayDrag())
        return;
    double w = 0;
    GVPPoint q;
    if (!ValueAt(point, w, q))
        return;
    // The linked shape shows the value; the page hears of it at the release.
    m_dDragValue = w;
    m_bMoved = true;
    const GVPRect before = linked->GetBoundRect();
    linked->MoveCenterTo(q.x, q.y);
    InvalRect(CGVDrawHelper::GetMaxRectExt(before, linked->GetSnapRect()));
}

void CGVPMovePathShape::OnLButtonUp(unsigned, CPoint point)
{
    // Read before the flags are cleared, since held() depends on both. They must be cleared before
    // a value is set, or SetCurrentValue would take the drag as still running and leave the linked
    // shape where it is.
    const bool moved = held();
    m_bMoved = false;
    const bool may = MayDrag();
    if (!may) {
        m_bDragging = 0;
        // A drag that may no longer write shows the value again.
        if (moved)
            SetCurrentValue(m_dCurrentValue);
        return;
    }
    if (moved) {
        // One value for the whole drag, the one the linked shape shows.
        m_bDragging = 0;
        SetSimpleValue(m_dDragValue);
        return;
    }
    // From here on it is a click without a drag: the value jumps to the clicked place, provided
    // clicks on the path are allowed or the pointer is on the linked shape.
    CGVDrawShape* linked = m_link.Resolve(*this, GetLinkPathShape());
    if (linked && !boolProp(*this, P_ID_ALLOW_CLICKONPATH, true)
        && !linked->GetSnapRect().PtInRect(GVPPoint(point.x, point.y))) {
        m_bDragging = 0;
        return;
    }
    m_bDragging = 0;
    double w = 0;
    GVPPoint q;
    if (ValueAt(point, w, q) && w != m_dCurrentValue)
        SetSimpleValue(w);
}

bool CGVPMovePathShape::held() const
{
    // A press alone does not count; until a move has produced a value, SetCurrentValue may still
    // place the linked shape.
    return m_bDragging == 1 && m_bMoved;
}

CGVDrawShape* CGVPMovePathShape::UpdateNow()
{
    if (IsDesignMode())
        return nullptr;
    return GVHmiFindLinked(*this, GetLinkPathShape());
}
