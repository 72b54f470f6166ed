/*
 * Builds line-end heads as small point arrays, shortens line ends to make room for them, and
 * paints heads, a drag-mode button and glue points. OnDrawArrow picks a size and a kind, has one
 * CreateArrow variant fill a local array from the tip and the line direction, then strokes or
 * fills those points in array order. That order is therefore a contract between builder and
 * painter. The painting methods write to the caller's painter, and the geometry helpers change
 * just the points handed to them.
 */
#include "kernel/shape/gvdrawshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvdragmode.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtGui/QBrush>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <cmath>

namespace {

// The line direction at a head: u runs from `from` to the tip, n is u
// turned a quarter to the left. atan2(0, 0) is 0, so a head without a
// direction points along +x.
struct ArrowFrame
{
    // Each coordinate is widened to double before the subtraction, so points far apart cannot
    // overflow an integer.
    ArrowFrame(const GVPPoint& tip, const GVPPoint& from)
    {
        const double theta = std::atan2(double(tip.y) - from.y, double(tip.x) - from.x);
        ux = std::cos(theta);
        uy = std::sin(theta);
        nx = -uy;
        ny = ux;
    }
    // Both vectors have length 1 and are perpendicular, so multiplying by l or w gives a distance
    // along or across the line.
    double ux, uy, nx, ny;
};

} // namespace

// Each coordinate is the double offset made float, added to the float of the
// integer base and rounded half away from zero.
#define ARROW_POINT(out, base, ox, oy)                                             \
    do {                                                                           \
        (out).x = MoreNear(float(base.x) + float(ox));                             \
        (out).y = MoreNear(float(base.y) + float(oy));                             \
    } while (0)

// Notched head; pts needs room for four points: tip, barb, notch, barb. With tip (100,0), from
// (0,0), l 10 and w 7, the notch is (90,0) and the barbs are (80,7) and (80,-7), so the head
// reaches back 2 * l, and w is half its width.
int CGVDrawShape::CreateArrow(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const
{
    const ArrowFrame f(tip, from);
    pts[0] = tip;
    ARROW_POINT(pts[2], tip, -l * f.ux, -l * f.uy);
    // The barbs are measured from the already rounded notch, so they keep their offset to it on
    // slanted lines.
    const GVPPoint mid = pts[2];
    ARROW_POINT(pts[1], mid, -l * f.ux + w * f.nx, -l * f.uy + w * f.ny);
    ARROW_POINT(pts[3], mid, -l * f.ux - w * f.nx, -l * f.uy - w * f.ny);
    return 0;
}

// Plain triangle of three points, with its base l behind the tip, half as deep as the barbs of
// CreateArrow.
int CGVDrawShape::CreateArrow2(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const
{
    const ArrowFrame f(tip, from);
    pts[0] = tip;
    ARROW_POINT(pts[1], tip, -l * f.ux + w * f.nx, -l * f.uy + w * f.ny);
    ARROW_POINT(pts[2], tip, -l * f.ux - w * f.nx, -l * f.uy - w * f.ny);
    return 0;
}

// Reversed triangle: the flat side passes through the tip and the apex lies l back on the line.
int CGVDrawShape::CreateArrow3(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const
{
    const ArrowFrame f(tip, from);
    ARROW_POINT(pts[0], tip, -l * f.ux, -l * f.uy);
    ARROW_POINT(pts[1], tip, w * f.nx, w * f.ny);
    ARROW_POINT(pts[2], tip, -w * f.nx, -w * f.ny);
    return 0;
}

// Rectangle from the tip to l behind it, 2 * w across. The corners run round the edge; swapping
// two neighbours would make the outline cross itself.
int CGVDrawShape::CreateArrow4(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const
{
    const ArrowFrame f(tip, from);
    ARROW_POINT(pts[0], tip, -l * f.ux + w * f.nx, -l * f.uy + w * f.ny);
    ARROW_POINT(pts[1], tip, -l * f.ux - w * f.nx, -l * f.uy - w * f.ny);
    ARROW_POINT(pts[2], tip, -w * f.nx, -w * f.ny);
    ARROW_POINT(pts[3], tip, w * f.nx, w * f.ny);
    return 0;
}

// Diamond with its widest part halfway back. The factor 0.5 keeps the product in double, so an odd
// l of 5 gives 2.5 before rounding, not 2.
int CGVDrawShape::CreateArrow5(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const
{
    const ArrowFrame f(tip, from);
    pts[0] = tip;
    ARROW_POINT(pts[1], tip, -0.5 * l * f.ux + w * f.nx, -0.5 * l * f.uy + w * f.ny);
    ARROW_POINT(pts[2], tip, -l * f.ux, -l * f.uy);
    ARROW_POINT(pts[3], tip, -0.5 * l * f.ux - w * f.nx, -0.5 * l * f.uy - w * f.ny);
    return 0;
}

// These three points are no polygon: the first two are the ends of a slanted stroke crossing the
// line l / 2 behind the tip, and the third is the point on the line l back.
int CGVDrawShape::CreateArrow6(GVPPoint* pts, int w, int l, const GVPPoint& tip, const GVPPoint& from) const
{
    const ArrowFrame f(tip, from);
    ARROW_POINT(pts[0], tip, -l * f.ux + w * f.nx, -l * f.uy + w * f.ny);
    ARROW_POINT(pts[1], tip, -w * f.nx, -w * f.ny);
    ARROW_POINT(pts[2], tip, -l * f.ux, -l * f.uy);
    return 0;
}

#undef ARROW_POINT

// Moves pt by cut along the direction from a to b. For a (0,0), b (100,0) and cut 10, pt.x grows
// by 10; a negative cut moves it the other way.
void CGVDrawShape::GetStartArrowCutLength(GVPPoint& pt, const GVPPoint& a, const GVPPoint& b, const int& cut) const
{
    const GVPPoint v(b.x - a.x, b.y - a.y);
    const double len = v.ManhattanLength();
    // Coinciding points give no direction, and this test also prevents a division by zero, so pt
    // stays as it was.
    if (cut == 0 || len == 0.0)
        return;
    pt.x += RoundValue(v.x / len * cut);
    pt.y += RoundValue(v.y / len * cut);
}

// The vector is reversed and then subtracted, so pt again moves from a towards b. For a (100,0), b
// (0,0) and cut 10, pt.x falls by 10.
void CGVDrawShape::GetEndArrowCutLength(GVPPoint& pt, const GVPPoint& a, const GVPPoint& b, const int& cut) const
{
    const GVPPoint v(a.x - b.x, a.y - b.y);
    const double len = v.ManhattanLength();
    if (cut == 0 || len == 0.0)
        return;
    pt.x -= RoundValue(v.x / len * cut);
    pt.y -= RoundValue(v.y / len * cut);
}

// ---- drawing heads, tips and glue points ----

namespace {

// Repeats the first point at the end so that a polyline closes. The buffer holds five points, so n
// must be from 1 to 4.
YPLPolygon closedRing(const GVPPoint* pts, int n)
{
    GVPPoint ring[5];
    for (int i = 0; i < n; ++i)
        ring[i] = pts[i];
    ring[n] = pts[0];
    return YPLPolygon(quint16(n + 1), ring);
}

} // namespace

void CGVDrawShape::OnDrawArrow(FXPainter& painter, GVPPoint& tip, GVPPoint& from, int kind) const
{
    // The head grows with the line width so that thick lines do not swallow it: length 6 and width
    // 2 give l = 10, and w comes from 6.6.
    const int l = GetArrowLength() + 2 * GetLineWidth();
    const int w = RoundValue(l * 0.66);
    const GVPColor colour = GetLineColor();
    GVPPoint pts[4];

    // No pen is set here, so the stroke depends on the painter's state, whereas filled passes the
    // line colour itself.
    auto outline = [&](int n) {
        painter.SetBrush(QBrush(Qt::NoBrush));
        painter.OnDrawPolyLine(closedRing(pts, n));
    };
    auto filled = [&](int n) { painter.FillPoly(pts, n, colour); };
    auto circle = [&]() {
        GVPRect r;
        // The centre is the tip itself, so the circle also extends beyond the end of the line.
        r.CreateFromCenter(tip, GVPSize(2 * l, 2 * l));
        painter.OnDrawEllipse(r);
    };

    switch (kind) {
    case 1:
        // Two separate strokes from the tip leave the head open; the notch in pts[2] goes unused.
        CreateArrow(pts, w, l, tip, from);
        painter.OnDrawLine(pts[0], pts[1]);
        painter.OnDrawLine(pts[0], pts[3]);
        break;
    case 2: CreateArrow(pts, w, l, tip, from); filled(4); break;
    case 3: {
        CreateArrow(pts, w, l, tip, from);
        // Overwriting the notch with the second barb turns the four points into a solid triangle 2
        // * l deep.
        pts[2] = pts[3];
        filled(3);
        break;
    }
    case 4: CreateArrow(pts, w, l, tip, from); outline(4); break;
    case 5: CreateArrow2(pts, w, l, tip, from); outline(3); break;
    case 6: CreateArrow2(pts, w, l, tip, from); filled(3); break;
    case 7: CreateArrow3(pts, w, l, tip, from); outline(3); break;
    case 8: CreateArrow3(pts, w, l, tip, from); filled(3); break;
    case 9: CreateArrow4(pts, w, l, tip, from); outline(4); break;
    case 10: CreateArrow4(pts, w, l, tip, from); filled(4); break;
    case 11:
        painter.SetBrush(QBrush(Qt::NoBrush));
        circle();
        break;
    case 12:
        painter.SetBrush(QBrush(UToCr(colour), Qt::SolidPattern));
        circle();
        break;
    case 13: CreateArrow5(pts, w, l, tip, from); outline(4); break;
    case 14: CreateArrow5(pts, w, l, tip, from); filled(4); break;
    case 15:
        CreateArrow6(pts, w, l, tip, from);
        painter.OnDrawLine(tip, pts[2]);
        painter.OnDrawLine(pts[0], pts[1]);
        break;
    // An unlisted kind, such as 0, draws nothing.
    default: break;
    }
}

int CGVDrawShape::DrawTips(FXPainter& painter, const GVXPaintInfoRec&) const
{
    if (!GVDragModeProvider::DragModeOn())
        return 1;
    QPainter* dc = painter.GetDC();
    if (!dc)
        return 1;
    const GVPRect& snap = GetSnapRect();
    // The button is centred on the top edge, 10 left of the right corner: right 100 and top 50
    // give a square from (80,40), 20 wide and high.
    const QRect button(snap.right - 10 - 10, snap.top - 10, 20, 20);
    // Saving and restoring keeps the red pen and grey brush from leaking into later drawing.
    dc->save();
    dc->setPen(QPen(QBrush(Qt::red), 2));
    dc->setBrush(QBrush(QColor(191, 191, 191), Qt::SolidPattern));
    dc->drawEllipse(button);
    // The bar sits at half height, which is the top edge of the snap rectangle again: 40 + 10 =
    // 50.
    const int middle = button.top() + button.height() / 2;
    dc->drawLine(button.left(), middle, button.right(), middle);
    dc->restore();
    return 1;
}

int CGVDrawShape::PaintGluePoints(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    // Only the shapes of the list being edited show their glue points.
    if (info.pPV) {
        // Without an entered list the page itself counts as the list being edited. When pPV is
        // null this check is skipped and the glue points are drawn regardless.
        const GVPObjList* current = info.pEnteredList ? info.pEnteredList : static_cast<GVPObjList*>(m_pPage);
        if (current != m_pObjList)
            return 1;
    }
    if (const CGVPortShapeList* ports = GetGluePointList())
        if (painter.mpPainter)
            ports->DrawAll(*painter.mpPainter, this);
    return 1;
}
