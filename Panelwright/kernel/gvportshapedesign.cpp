// Designer members of the ports: the side of the owner a port sits on, its
// index in the owner's list, the removal of marked ports, the port list's
// one pen and brush in the Windows forms and the eleven marker styles.
#include "kernel/shapes/gvportshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvportmarks.h"

#include <QtGui/QBrush>
#include <QtGui/QPainter>
#include <QtGui/QPen>

namespace {

// Escape direction bits, tested in the order left, top, right, bottom.
constexpr quint16 kEscLeft = 1;
// The values run left, right, top, bottom, while the tests put top before right. With both top and
// right set (6), top wins although right has the lower bit, so a loop over rising bits would
// change the result.
constexpr quint16 kEscRight = 2;
constexpr quint16 kEscTop = 4;
constexpr quint16 kEscBottom = 8;

using GVPortMarks::ClosedPolygon;

// The direction the apex faces on the device, where y grows downwards, so Up means the smaller y.
enum class Towards
{
    Left,
    Right,
    Up,
    Down
};

// Where a marker on the escape side points: away from the shape, or into
// it; the first escape bit in the order left, top, right, bottom counts.
Towards Pointing(quint16 esc, bool into, Towards none)
{
    // With left and top both set (5) the left bit decides: Right for a marker into the shape, Left
    // for one out of it. The caller supplies the result for no bit at all, because that default
    // differs from style to style.
    if (esc & kEscLeft)
        return into ? Towards::Right : Towards::Left;
    if (esc & kEscTop)
        return into ? Towards::Down : Towards::Up;
    if (esc & kEscRight)
        return into ? Towards::Left : Towards::Right;
    if (esc & kEscBottom)
        return into ? Towards::Up : Towards::Down;
    return none;
}

// The triangle of styles 7 (into the shape) and 8 (out of it).
void DrawTriangle(GVBasePainter& painter, bool into, quint16 esc, int x, int y, int s)
{
    // Horizontal triangles: style 7 only shifts its rows down by 2, style 8 widens them.
    const int top = into ? y - s + 2 : y - s - 2;
    // Only the Left and Right cases use these rows. For y = 100 and s = 6, style 7 spans 96 to 108
    // with its apex at 102, and style 8 spans 92 to 108 with its apex at 100.
    const int bottom = y + s + 2;
    const int middle = top + (bottom - top) / 2;
    // Without an escape bit style 7 points left and style 8 points down.
    switch (Pointing(esc, into, into ? Towards::Left : Towards::Down)) {
    case Towards::Left:
        ClosedPolygon(painter, { GVPPoint(x + s, top), GVPPoint(x + s, bottom), GVPPoint(x - s, middle) });
        break;
    case Towards::Right:
        ClosedPolygon(painter, { GVPPoint(x - s, top), GVPPoint(x - s, bottom), GVPPoint(x + s, middle) });
        break;
    // The vertical triangles are the same for both styles: a base of 2 * s + 4 and a height of 2 *
    // s.
    case Towards::Down:
        ClosedPolygon(painter, { GVPPoint(x - s - 2, y - s), GVPPoint(x + s + 2, y - s), GVPPoint(x, y + s) });
        break;
    case Towards::Up:
        ClosedPolygon(painter, { GVPPoint(x - s - 2, y + s), GVPPoint(x + s + 2, y + s), GVPPoint(x, y - s) });
        break;
    }
}

// The open arrowhead of styles 9 (into the shape) and 10 (out of it).
void DrawArrowhead(GVBasePainter& painter, bool into, quint16 esc, int cx, int cy, int s)
{
    // Integer halving: s = 6 and s = 7 both give 6. The arrowhead therefore grows about half as
    // fast with the mark width as the triangle does.
    const int h = s / 2 + 3;
    const int top = into ? cy - h + 2 : cy - h - 2;
    const int bottom = cy + h + 2;
    const int middle = top + (bottom - top) / 2;
    // Both strokes start at the apex and the far side stays open, so the brush plays no part here.
    auto lines = [&](const GVPPoint& apex, const GVPPoint& a, const GVPPoint& b) {
        painter.SDrawLine(apex, a);
        painter.SDrawLine(apex, b);
    };
    // The defaults are not those of the triangle: without an escape bit style 9 points up, where
    // style 7 points left.
    switch (Pointing(esc, into, into ? Towards::Up : Towards::Down)) {
    case Towards::Right:
        lines(GVPPoint(cx + h, middle), GVPPoint(cx - h, top), GVPPoint(cx - h, bottom));
        break;
    case Towards::Left:
        lines(GVPPoint(cx - h, middle), GVPPoint(cx + h, top), GVPPoint(cx + h, bottom));
        break;
    case Towards::Down:
        lines(GVPPoint(cx, cy + h), GVPPoint(cx - h - 2, cy - h), GVPPoint(cx + h + 2, cy - h));
        break;
    case Towards::Up:
        lines(GVPPoint(cx, cy - h), GVPPoint(cx - h - 2, cy + h), GVPPoint(cx + h + 2, cy + h));
        break;
    }
}

} // namespace

// ---- kind, index and side ----

int CGVPortShape::GetIndexInOwner() const
{
    return m_pPortOwner ? m_pPortOwner->FindPortIndex(*this) : -1;
}

// Gives 1 for left, 2 for top, 3 for right, 4 for bottom and 0 for none. Escape bits decide first,
// then the link point's relative place in the owner's snap rectangle, and last fixed bands along
// its edges.
int CGVPortShape::GetSide() const
{
    if (m_nEscDir & kEscLeft)
        return 1;
    if (m_nEscDir & kEscTop)
        return 2;
    if (m_nEscDir & kEscRight)
        return 3;
    if (m_nEscDir & kEscBottom)
        return 4;
    if (!m_pPortOwner)
        return 0;
    const GVPPoint p = GetLinkPoint();
    const GVPRect& r = m_pPortOwner->GetSnapRect();
    // The fractions are 0 at the left or top edge and 1 at the opposite one. They are computed in
    // double, since integer division would cut nearly every inner point down to 0.
    const double rx = (double(p.x) - r.left) / (double(r.right) - r.left);
    const double ry = (double(p.y) - r.top) / (double(r.bottom) - r.top);
    // The order settles the corners. In a 200 by 100 owner at the origin, (12, 8) is left, but
    // (12, 3) is top because its ry of 0.03 is below 0.05. Points beyond the left edge count as
    // left too, as rx has no lower limit.
    if (rx <= 0.1 && ry >= 0.05)
        return 1;
    if (rx >= 0.05) {
        if (ry <= 0.1)
            return 2;
        if (rx >= 0.9 && ry >= 0.05)
            return 3;
        if (ry >= 0.9)
            return 4;
    }
    // The inner rectangle below loses 10 on each side, so 21 is the smallest size that leaves it
    // any extent.
    if (r.bottom - r.top < 21 || r.right - r.left < 21)
        return 0;
    // The bands reach from 5 outside the edge to 10 inside it and catch points the fractions miss
    // on small owners. In a 60 by 60 owner, (8, 30) has an rx of 0.13, yet lies in the left band
    // and gives 1.
    const GVPRect o(r.left - 5, r.top - 5, r.right + 5, r.bottom + 5);
    const GVPRect i(r.left + 10, r.top + 10, r.right - 10, r.bottom - 10);
    if (GVPRect(o.left, o.top + 5, i.left, o.bottom - 5).IsInside(p))
        return 1;
    if (GVPRect(o.left, o.top, o.right, i.top).IsInside(p))
        return 2;
    if (GVPRect(i.right, o.top + 5, o.right, o.bottom - 5).IsInside(p))
        return 3;
    if (GVPRect(o.left, i.bottom, o.right, o.bottom).IsInside(p))
        return 4;
    return 0;
}

void CGVPortShapeList::RemoveMarkedPorts()
{
    // Each round looks for the highest marked index afresh, as the count changes with every
    // deletion. Going from the end, a deletion cannot shift a marked port still to be found: with
    // 1 and 3 marked, 3 goes first and 1 keeps its index.
    for (;;) {
        int highest = -1;
        for (int i = GetCount() - 1; i >= 0 && highest < 0; --i)
            if (GetObject(quint16(i))->m_nRunMark)
                highest = i;
        if (highest < 0)
            return;
        Delete(quint16(highest));
    }
}

// ---- painting ----

void CGVPortShapeList::ImpWindowsDrawAll(GVBasePainter& painter, const CGVDrawShape* owner) const
{
    if (!GetCount())
        return;
    // A painter without a device has nothing to draw on.
    CDC* dc = painter.GetDC();
    if (!dc || !dc->isActive())
        return;
    // The pen and brush follow the global style once for the whole list, whereas the outline in
    // ImpDesignerDraw follows the port's own m_nPortUser1.
    const int style = int(gfxData.m_nPortMarkStyle);
    dc->save();
    if (style == 5 || style == 6) {
        painter.SetPenAttr(GVPColor(0), 1, Qt::SolidLine);
        painter.SetBrush(QBrush(QColor(0, 222, 0, 255), Qt::SolidPattern));
    } else {
        QPen pen;
        pen.setWidth(style == 9 || style == 10 ? 2 : 1);
        pen.setColor(QColor(0, 0, 0, 255));
        painter.SetPen(pen);
        painter.SetBrush(QBrush(QColor(0, 122, 0, 255), Qt::SolidPattern));
    }
    for (quint16 i = 0; i < GetCount(); ++i)
        GetObject(i)->Draw(painter, owner);
    dc->restore();
}

void CGVPortShape::ImpDesignerDraw(GVBasePainter& painter, const CGVDrawShape* shape) const
{
    // The mark width is applied after the conversion to pixels, so the box is not scaled with the
    // position. Without a shape the stored port position is converted as it stands.
    const GVPPoint px = painter.LogicToPixel(shape ? GetAbsolutePos(shape) : m_ptPortPos);
    const int x = px.x, y = px.y;
    const int s = int(gfxData.m_nPortMarkWidth);
    GVPRect box;
    box.CreateFromCenter(px, GVPSize(s, s));
    const int l = box.left, t = box.top, r = box.right, b = box.bottom;
    // The centre is taken from the box, not from px, so the diamond and the arrowhead meet the
    // middle of its sides however the box was rounded.
    const int cx = l + (r - l) / 2, cy = t + (b - t) / 2;
    switch (m_nPortUser1) {
    case 0:
        painter.SDrawRect(box);
        break;
    case 2:
        ClosedPolygon(painter, { GVPPoint(cx, t), GVPPoint(l, cy), GVPPoint(cx, b), GVPPoint(r, cy) });
        break;
    case 3: {
        const int dir = GetNewDirection(px, shape);
        if (dir == 1 || dir == 3)
            ClosedPolygon(painter, { GVPPoint(l, t), GVPPoint(r, t), GVPPoint(cx, b) });
        else
            ClosedPolygon(painter, { GVPPoint(l, t), GVPPoint(l, b), GVPPoint(r, cy) });
        break;
    }
    case 4: {
        // The line runs 2 * s away from the escape side, into the shape: with s = 6 and the left
        // bit it ends at cx + 12. The start value, upwards, serves both the bottom bit and no bit.
        GVPPoint end(cx, cy - 2 * s);
        if (m_nEscDir & kEscLeft)
            end = GVPPoint(cx + 2 * s, cy);
        else if (m_nEscDir & kEscTop)
            end = GVPPoint(cx, cy + 2 * s);
        else if (m_nEscDir & kEscRight)
            end = GVPPoint(cx - 2 * s, cy);
        painter.SDrawLine(GVPPoint(cx, cy), end);
        break;
    }
    // The cross of styles 5 and 6 and its ticks go through the logic-unit line.
    case 5:
        GVPortMarks::Cross(painter, x, y, &GVBasePainter::DrawLine);
        break;
    case 6: {
        GVPortMarks::Cross(painter, x, y, &GVBasePainter::DrawLine);
        if (m_bNoPercent)
            GVPortMarks::AlignTicks(painter, m_nAlign, x, y, &GVBasePainter::DrawLine);
        painter.DrawLine(GVPPoint(x - 2, y - 2), GVPPoint(x + 2, y + 2));
        painter.DrawLine(GVPPoint(x - 2, y + 2), GVPPoint(x + 2, y - 2));
        break;
    }
    case 7:
    case 8:
        DrawTriangle(painter, m_nPortUser1 == 7, m_nEscDir, x, y, s);
        break;
    case 9:
    case 10:
        DrawArrowhead(painter, m_nPortUser1 == 9, m_nEscDir, cx, cy, s);
        break;
    default:
        // Style 1 and every style outside 0-10.
        painter.SDrawEllipse(box);
        break;
    }
}
