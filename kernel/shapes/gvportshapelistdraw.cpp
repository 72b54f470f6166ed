/*
 * Draws port markers at a fixed pixel size around each port's converted position. DrawAll marks
 * all ports of a shape in the style held by the owner, while Draw marks a single port in the
 * global style; both hand over to another routine first, for Windows forms and for the designer
 * respectively. Chevron markers also need the side of the owner the port lies on, which GetDirMode
 * finds in logical units before anything is drawn in pixels.
 */
#include "kernel/shapes/gvportshape.h"

#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvportmarks.h"

#include <QtGui/QBrush>
#include <QtGui/QPen>

#include <algorithm>
#include <cmath>

namespace {

using GVPortMarks::ClosedPolygon;

// Two strokes from the corners a and b to the apex.
void chevron(GVBasePainter& painter, const GVPPoint& a, const GVPPoint& b, const GVPPoint& apex)
{
    painter.SDrawLine(a, apex);
    painter.SDrawLine(b, apex);
}

// Style 9 points into the shape and any other style out of it, so the same side swaps its base
// corners and apex. Side 2 in style 9 at (100, 50) with e 8 runs from (90, 42) and (110, 42) to
// (100, 58).
void drawChevron(GVBasePainter& painter, int style, int side, int cx, int cy, int e)
{
    int l, t, r, b;
    if (side == 2 || side == 4) {
        l = cx - e - 2;
        r = cx + e + 2;
        t = cy - e;
        b = cy + e;
    } else {
        l = cx - e;
        r = cx + e;
        t = style == 9 ? cy - e + 2 : cy - e - 2;
        b = cy + e + 2;
    }
    const GVPPoint topMid((l + r) / 2, t), bottomMid((l + r) / 2, b);
    const GVPPoint leftMid(l, (t + b) / 2), rightMid(r, (t + b) / 2);
    const bool into = style == 9;
    switch (side) {
    case 2:
        if (into)
            chevron(painter, GVPPoint(l, t), GVPPoint(r, t), bottomMid);
        else
            chevron(painter, GVPPoint(l, b), GVPPoint(r, b), topMid);
        break;
    case 4:
        if (into)
            chevron(painter, GVPPoint(l, b), GVPPoint(r, b), topMid);
        else
            chevron(painter, GVPPoint(l, t), GVPPoint(r, t), bottomMid);
        break;
    case 1:
        if (into)
            chevron(painter, GVPPoint(l, t), GVPPoint(l, b), rightMid);
        else
            chevron(painter, GVPPoint(r, t), GVPPoint(r, b), leftMid);
        break;
    // Takes side 3 and also 5, so a port near the centre is drawn like one on the right.
    default:
        if (into)
            chevron(painter, GVPPoint(r, t), GVPPoint(r, b), leftMid);
        else
            chevron(painter, GVPPoint(l, t), GVPPoint(l, b), rightMid);
        break;
    }
}

} // namespace

// Measures the distance to each of the four edge lines, then settles corners by the rectangle's
// proportions and other points by the nearest edge.
int CGVPortShapeList::GetDirMode(const GVPPoint& p, const GVPRect& rect)
{
    const double dL = std::fabs(double(rect.left) - p.x);
    const double dT = std::fabs(double(rect.top) - p.y);
    const double dR = std::fabs(double(rect.right) - p.x);
    const double dB = std::fabs(double(rect.bottom) - p.y);
    // Nearly equal distances on both axes mean the centre. A rectangle of zero size has equal
    // distances for any point and gives 5 too.
    if (std::fabs(dR - dL) < 4 && std::fabs(dB - dT) < 4)
        return 5;
    const double m = std::min({ dL, dT, dR, dB });
    const bool wide = rect.right - rect.left >= rect.bottom - rect.top;
    // Near a corner two edges are within 3 of each other, and the longer extent decides: a wide or
    // square rectangle answers left or right, a tall one top or bottom. In 200 by 100, the point
    // (1, 0) gives 1; in 100 by 200 it gives 2.
    auto close = [m](double d) { return std::fabs(d - m) < 3; };

    // The exact comparison of doubles holds, as m is a copy of one of the four.
    if (dT == m) {
        if (close(dL))
            return wide ? 1 : 2;
        if (close(dR))
            return wide ? 3 : 2;
    } else if (dB == m) {
        if (close(dL))
            return wide ? 1 : 4;
        if (close(dR))
            return wide ? 3 : 4;
    } else if (dL == m) {
        if (close(dT))
            return wide ? 1 : 2;
        if (close(dB))
            return wide ? 1 : 4;
    } else {
        if (close(dT))
            return wide ? 3 : 2;
        if (close(dB))
            return wide ? 3 : 4;
    }
    // No corner is near here. On a tie, as in the middle of a thin rectangle, the order of the
    // tests decides: top, bottom, left, right.
    if (std::min({ dL, dR, dB }) >= dT)
        return 2;
    if (std::min({ dT, dL, dR }) >= dB)
        return 4;
    if (std::min({ dT, dR, dB }) >= dL)
        return 1;
    if (std::min({ dT, dL, dB }) >= dR)
        return 3;
    return 4;
}

void CGVPortShapeList::DrawAll(GVBasePainter& painter, const CGVDrawShape* owner) const
{
    if (GV_GLOBAL::IsWindowsForm()) {
        ImpWindowsDrawAll(painter, owner);
        return;
    }
    const quint16 count = GetCount();
    if (!count)
        return;
    // Without an owner the style stays at 6, the cross.
    int style = 6;
    if (owner)
        owner->GetPropIntValue(style, P_ID_PORTTYPE);
    const int w = int(gfxData.m_nPortMarkWidth);
    const int h = int(gfxData.m_nPortMarkHeight);
    const int e = w / 2 + 3;
    const bool cross = style == 5 || style == 6;
    // Crosses get a wide white pen as an underlay for the thin blue lines drawn after the loop;
    // the other styles are outlined in dark grey.
    painter.SetPen(QPen(QBrush(cross ? QColor(255, 255, 255) : QColor(79, 79, 79)), 3, Qt::SolidLine));

    QList<GVPPoint> centres;
    for (quint16 i = 0; i < count; ++i) {
        const CGVPortShape* port = GetObject(i);
        const GVPPoint logical = port->GetAbsolutePos(owner);
        const GVPPoint px = painter.LogicToPixel(logical);
        const int x = px.x;
        const int y = px.y;
        GVPRect box;
        box.CreateFromCenter(px, GVPSize(w, h));
        const int cx = box.left + (box.right - box.left) / 2;
        const int cy = box.top + (box.bottom - box.top) / 2;
        // Built from halves so the marker is symmetrical about its centre: a width of 7 gives 3
        // pixels on either side.
        const GVPRect mark(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
        centres << px;

        switch (style) {
        case 0: painter.SDrawRect(mark, 2, 2); break;
        case 1: {
            painter.SetBrush(QBrush(QColor(0, 222, 71), Qt::SolidPattern));
            painter.SDrawEllipse(mark);
            GVPRect inner = mark;
            inner.DeflateRect(5, 5, 5, 5);
            painter.SDrawEllipse(inner);
            break;
        }
        case 2:
            ClosedPolygon(painter, { GVPPoint(cx, cy + h / 2), GVPPoint(cx - w / 2, cy), GVPPoint(cx, cy - h / 2),
                                     GVPPoint(cx + w / 2, cy) });
            break;
        case 3:
            ClosedPolygon(painter, { GVPPoint(cx, cy - h / 2), GVPPoint(cx - w / 2, cy + h / 2),
                                     GVPPoint(cx + w / 2, cy + h / 2) });
            break;
        case 4:
            ClosedPolygon(painter, { GVPPoint(cx, cy + h / 2), GVPPoint(cx - w / 2, cy - h / 2),
                                     GVPPoint(cx + w / 2, cy - h / 2) });
            break;
        case 5:
        case 6:
            GVPortMarks::Cross(painter, x, y, &GVBasePainter::SDrawLine);
            break;
        case 7:
            ClosedPolygon(painter, { GVPPoint(cx + w / 2, cy), GVPPoint(cx - w / 2, cy + h / 2),
                                     GVPPoint(cx - w / 2, cy - h / 2) });
            break;
        case 8:
            ClosedPolygon(painter, { GVPPoint(cx - w / 2, cy), GVPPoint(cx + w / 2, cy + h / 2),
                                     GVPPoint(cx + w / 2, cy - h / 2) });
            break;
        case 9:
        // The side is found from the logical point, since the snap rectangle is logical as well.
        // Without an owner the zero-size rectangle gives 5.
        case 10:
            drawChevron(painter, style, GetDirMode(logical, owner ? owner->GetSnapRect() : GVPRect(x, y, x, y)), cx,
                        cy, e);
            break;
        default: break;
        }

        // Only ports with a fixed offset show their alignment sides; percent ports get no ticks.
        if (port->m_bNoPercent)
            GVPortMarks::AlignTicks(painter, port->m_nAlign, x, y, &GVBasePainter::SDrawLine);
    }

    // A second pass over all centres, so that the white underlay of one port cannot cover the blue
    // cross of a neighbour drawn earlier.
    if (cross) {
        painter.SetPen(QPen(QBrush(QColor(0, 0, 255)), 1, Qt::SolidLine));
        for (const GVPPoint& c : qAsConst(centres)) {
            painter.SDrawLine(GVPPoint(c.x - 2, c.y - 2), GVPPoint(c.x + 2, c.y + 2));
            painter.SDrawLine(GVPPoint(c.x + 2, c.y - 2), GVPPoint(c.x - 2, c.y + 2));
        }
    }
}

void CGVPortShape::Draw(GVBasePainter& painter, const CGVDrawShape* shape) const
{
    if (GV_GLOBAL::IsDesignerForm()) {
        ImpDesignerDraw(painter, shape);
        return;
    }
    // The box is laid out after the conversion to pixels, so its 4 pixels to each side do not
    // depend on the zoom.
    const GVPPoint px = painter.LogicToPixel(GetAbsolutePos(shape));
    const int x = px.x;
    const int y = px.y;
    const GVPRect box(x - 4, y - 4, x + 4, y + 4);
    const GVPColor blue(0x0000FF);
    // Styles other than 0 to 3 and 6 draw nothing here, although DrawAll knows more of them.
    switch (gfxData.m_nPortMarkStyle) {
    case 0:
        painter.SetLineColor(blue);
        painter.SetFillColor(blue);
        painter.SDrawRect(box);
        break;
    case 1:
        painter.SetLineColor(blue);
        painter.SetFillColor(blue);
        painter.SDrawEllipse(box);
        break;
    case 2:
        painter.SetLineColor(blue);
        painter.SetFillColor(blue);
        ClosedPolygon(painter, { GVPPoint(x, box.top), GVPPoint(box.left, y), GVPPoint(x, box.bottom),
                                 GVPPoint(box.right, y) });
        break;
    case 3: {
        painter.SetLineColor(blue);
        painter.SetFillColor(blue);
        const int side = GetNewDirection(GetAbsolutePos(shape), shape);
        // Ports above and below the centre share the triangle pointing down; left, right and near
        // the centre share the one pointing right.
        if (side == 1 || side == 3)
            ClosedPolygon(painter, { GVPPoint(box.left, box.top), GVPPoint(box.right, box.top), GVPPoint(x, box.bottom) });
        else
            ClosedPolygon(painter, { GVPPoint(box.left, box.top), GVPPoint(box.left, box.bottom), GVPPoint(box.right, y) });
        break;
    }
    case 6:
        painter.SetLineColor(GVPColor(0xFFFFFF));
        // The white strokes run one pixel to either side of the two blue diagonals. They also
        // cross those diagonals near the centre, so blue has to be drawn last to stay unbroken.
        GVPortMarks::Cross(painter, x, y, &GVBasePainter::SDrawLine);
        if (m_bNoPercent)
            GVPortMarks::AlignTicks(painter, m_nAlign, x, y, &GVBasePainter::SDrawLine);
        painter.SetLineColor(blue);
        painter.SDrawLine(GVPPoint(x - 2, y - 2), GVPPoint(x + 2, y + 2));
        painter.SDrawLine(GVPPoint(x - 2, y + 2), GVPPoint(x + 2, y - 2));
        break;
    default: break;
    }
}
