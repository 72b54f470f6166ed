/*
 * Implements two interactive drags on marked shapes, a bend around a circle and a four-corner
 * distortion, with a raster of short beziers that shows the deformation. Beg refuses the drag or
 * records the marked rectangle and prepares the drag polygons, so it has to run before Mov. Mov
 * turns the pointer position into parameters held in members, and MovAllPoints derives the preview
 * outlines from the original ones in GetDragPoly0. End applies the same members to the marked
 * objects through the view.
 */
#include "kernel/view/gvdragmethodcrook.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdragview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvpmarklist.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// An extent counted with both edges; negative extents count outward too.
long ImpExtent(long lo, long hi)
{
    const long d = hi - lo;
    return d >= 0 ? d + 1 : d - 1;
}

// The pixel rectangle only decides how many cells there are; the raster itself is laid out in the
// logical coordinates of rect. Without a painter the logical extent is counted instead.
void AddRasterTo(CGVDragView& view, const GVPRect& rect)
{
    GVPRect pixel = rect;
    if (const GVBasePainter* painter = view.GetWinPainter())
        pixel = painter->LogicToPixel(rect);
    quint16 nx = 4, ny = 4;
    ImplDragRasterCounts(pixel, nx, ny);
    for (quint16 i = 0; i < view.GetPageViewCount(); ++i) {
        CGVPageView* pv = view.GetPageViewPvNum(i);
        if (!pv->HasMarkedObj())
            continue;
        // The raster goes into GetDragPoly0 first because MovAllPoints starts from that copy;
        // lines added only to GetDragPoly would vanish at the first move.
        ImplAddDragRaster(pv->GetDragPoly0(), rect, nx, ny);
        pv->GetDragPoly() = pv->GetDragPoly0();
    }
}
} // namespace

void ImplDragRasterCounts(const GVPRect& pixelRect, quint16& nx, quint16& ny)
{
    auto count = [](long lo, long hi, bool empty) -> quint16 {
        // An empty side is caught first, since its edge is a marker and no coordinate. Otherwise 0
        // to 299 makes 300 / 30 = 10 cells, while 0 to 59 is raised from 2 to 4.
        if (empty)
            return 4;
        const long n = std::labs(ImpExtent(lo, hi)) / 30;
        return quint16(qBound(4L, n, 15L));
    };
    nx = count(pixelRect.left, pixelRect.right, pixelRect.right == GVP_RECT_EMPTY);
    ny = count(pixelRect.top, pixelRect.bottom, pixelRect.bottom == GVP_RECT_EMPTY);
}

void ImplAddDragRaster(YPLXPolyPolygon& poly, const GVPRect& rect, quint16 nx, quint16 ny)
{
    if (!nx || !ny)
        return;
    const long w = rect.right == GVP_RECT_EMPTY ? 0 : ImpExtent(rect.left, rect.right);
    const long h = rect.bottom == GVP_RECT_EMPTY ? 0 : ImpExtent(rect.top, rect.bottom);
    const long dx = w / nx, dy = h / ny;
    auto segment = [&poly](const GVPPoint& a, const GVPPoint& b) {
        YPLXPolygon xp(4);
        // Controls at one and two thirds keep the bezier straight until it is bent: from 0 to 25
        // the step is 8, which puts them at 8 and 17.
        const int tx = (b.x - a.x) / 3, ty = (b.y - a.y) / 3;
        xp.Insert(0, a, XPOLY_NORMAL);
        xp.Insert(1, GVPPoint(a.x + tx, a.y + ty), XPOLY_CONTROL);
        xp.Insert(2, GVPPoint(b.x - tx, b.y - ty), XPOLY_CONTROL);
        xp.Insert(3, b, XPOLY_NORMAL);
        poly.Insert(xp);
    };
    for (long j = 0; j <= ny; ++j) {
        const int y = int(rect.top + j * dy);
        for (long i = 0; i < nx; ++i)
            segment(GVPPoint(int(rect.left + i * dx), y), GVPPoint(int(rect.left + (i + 1) * dx), y));
    }
    for (long i = 0; i <= nx; ++i) {
        const int x = int(rect.left + i * dx);
        for (long j = 0; j < ny; ++j)
            segment(GVPPoint(x, int(rect.top + j * dy)), GVPPoint(x, int(rect.top + (j + 1) * dy)));
    }
}

// ---- crook ----

GVPDragCrook::GVPDragCrook(CGVDragView& view)
    : CGVDragMethod(view)
{
}

GVP_DRAGMETHOD_TOKEN(GVPDragCrook)

void GVPDragCrook::TakeComment(QString& comment) const
{
    comment = QStringLiteral("Drag Crook");
    if (m_bValid) {
        comment += QStringLiteral(" (");
        // In a centred drag m_nAngle covers one half of the bend, so it is doubled for display.
        const qint64 a = m_bAtCenter ? std::llabs(2 * m_nAngle) : std::llabs(m_nAngle);
        if (const CGVDataModel* model = m_rView.GetModel())
            model->TakeWinkStr(long(a), comment);
        comment += QLatin1Char(')');
    }
    AppendWithCopy(comment, IsCopy());
}

int GVPDragCrook::Beg()
{
    m_bContortionAllowed = m_rView.IsCrookAllowed(0);
    m_bNoContortionAllowed = m_rView.IsCrookAllowed(1);
    m_bResizeAllowed = m_rView.IsResizeAllowed(0);
    m_bRotateAllowed = m_rView.IsRotateAllowed(0);
    if (!m_bContortionAllowed && !m_bNoContortionAllowed)
        return 0;
    const GVPHdlKind kind = GetDragHdlKind();
    m_bVertical = kind == GVP_HDL_LOWER || kind == GVP_HDL_UPPER;
    m_aMarkRect = GetMarkedRect();
    const bool empty = GVPIsEmptyRect(m_aMarkRect);
    m_aMarkCenter = m_aMarkRect.Center();
    // An empty mark gets size -1, but a real mark can have size 0 along the bend, so Mov tests for
    // 0 before dividing. The size is the plain edge difference: 0 to 1000 gives 1000.
    if (empty) {
        m_nMarkSize = -1;
    } else {
        m_nMarkSize = m_bVertical ? m_aMarkRect.bottom - m_aMarkRect.top : m_aMarkRect.right - m_aMarkRect.left;
        if (m_nMarkSize < 0)
            m_nMarkSize -= 2;
    }
    // The centre starts on the mark's own centre, and End takes an unchanged centre as no bend.
    m_aCenter = m_aMarkCenter;
    m_aStart = DragStat().GetFirstPoint();
    SetDragPolysSeparated();
    AddRasterTo(m_rView, m_aMarkRect);
    Show();
    return 1;
}

// Resizes first and bends second, the same order as in End. sn and cs carry the turn of the bend
// back to callers that rotate a whole block; with a zero radius they keep the values passed in.
void GVPDragCrook::ImpMovPoint(GVPPoint& point, GVPPoint* c1, GVPPoint* c2, const GVPPoint& offset, double& sn,
                               double& cs) const
{
    // The outlines are relative to their page view, so the centre is shifted into that frame.
    const GVPPoint c(m_aCenter.x - offset.x, m_aCenter.y - offset.y);
    if (m_bResize) {
        const YPLFraction one(1, 1);
        for (GVPPoint* p : { &point, c1, c2 }) {
            if (p)
                ResizePoint(*p, c, m_bVertical ? one : m_aFact, m_bVertical ? m_aFact : one);
        }
    }
    if (m_aRad.x == 0 || m_aRad.y == 0)
        return;
    switch (m_eMode) {
    case 1: CrookSlantXPoint(point, c1, c2, c, m_aRad, sn, cs, m_bVertical); break;
    case 2: CrookStretchXPoint(point, c1, c2, c, m_aRad, sn, cs, m_bVertical, m_aMarkRect); break;
    default: CrookRotateXPoint(point, c1, c2, c, m_aRad, sn, cs, m_bVertical); break;
    }
}

void GVPDragCrook::MovPoint(GVPPoint& point, const GVPPoint& offset)
{
    double sn = 0.0, cs = 1.0;
    ImpMovPoint(point, nullptr, nullptr, offset, sn, cs);
}

void GVPDragCrook::MovAllPoints()
{
    for (quint16 i = 0; i < m_rView.GetPageViewCount(); ++i) {
        CGVPageView* pv = m_rView.GetPageViewPvNum(i);
        pv->GetDragPoly() = pv->GetDragPoly0();
        if (!pv->HasMarkedObj())
            continue;
        YPLXPolyPolygon& poly = pv->GetDragPoly();
        const GVPPoint off = pv->GetOffset();
        if (m_bContortion || m_rView.IsNoDragXorPolys()) {
            for (quint16 j = 0; j < poly.Count(); ++j) {
                YPLXPolygon& xp = poly[j];
                const quint16 n = xp.GetPointCount();
                for (quint16 k = 0; k < n; ++k) {
                    // Control points are not moved on their own; they are handed over with the
                    // anchor beside them and follow it.
                    if (xp.IsControl(k))
                        continue;
                    GVPPoint* c1 = k > 0 && xp.IsControl(k - 1) ? &xp[k - 1] : nullptr;
                    GVPPoint* c2 = k + 1 < n && xp.IsControl(k + 1) ? &xp[k + 1] : nullptr;
                    double sn = 0.0, cs = 1.0;
                    ImpMovPoint(xp[k], c1, c2, off, sn, cs);
                }
            }
            continue;
        }
        // Each shape's outlines end with an empty polygon; a group moves as a block.
        quint16 first = 0;
        while (first < poly.Count()) {
            quint16 last = first;
            while (last < poly.Count() && poly[last].GetPointCount())
                ++last;
            GVPRect bound;
            bool any = false;
            for (quint16 j = first; j < last; ++j) {
                const GVPRect b = poly[j].GetBoundRect();
                if (!any)
                    bound = b;
                else
                    bound.Union(b);
                any = true;
            }
            // In block mode only the centre of the group is bent, and the whole group then shifts
            // by the same distance, which keeps its shape. The raster segments behind the last
            // empty polygon have no terminators and so form one block.
            if (any) {
                const GVPPoint m = bound.Center();
                GVPPoint moved = m;
                double sn = 0.0, cs = 1.0;
                ImpMovPoint(moved, nullptr, nullptr, off, sn, cs);
                for (quint16 j = first; j < last; ++j) {
                    // The turn is about the old centre m, so it has to come before the shift.
                    if (m_bRotate)
                        RotateXPoly(poly[j], m, sn, cs);
                    poly[j].Move(moved.x - m.x, moved.y - m.y);
                }
            }
            first = quint16(last + 1);
        }
    }
}

void GVPDragCrook::Mov(const GVPPoint& pos)
{
    CGVDragStat& drag = DragStat();
    if (!drag.CheckMinMoved(pos))
        return;
    m_bAtCenter = 0;
    const int moveOnly = m_rView.IsMoveOnlyDragging();
    const int noContortion = m_rView.IsCrookNoContortion();
    const int ortho = m_rView.CGVSnapView::IsOrtho();
    const qint32 mode = m_rView.GetBendMode();
    // Distortion is used when allowed and not switched off. It is also used, against the user's
    // option, when the undistorted variant is not allowed.
    int contortion;
    if (moveOnly)
        contortion = 0;
    else if (m_bContortionAllowed && !noContortion)
        contortion = 1;
    else
        contortion = !m_bNoContortionAllowed;
    const int resize = m_bResizeAllowed && !ortho && !moveOnly;
    const int rotate = m_bRotateAllowed && !contortion && !moveOnly && mode == 0;

    const GVPPoint q = GetSnapPos(pos);
    // c is the point where the circle touches the mark: its middle for a centred drag, otherwise
    // the edge opposite the handle, which is to stay in place.
    GVPPoint c = m_bVertical ? GVPPoint(m_aStart.x, m_aMarkCenter.y) : GVPPoint(m_aMarkCenter.x, m_aStart.y);
    m_bLft = m_bRgt = m_bUpr = m_bLwr = 0;
    if (m_rView.IsCrookAtCenter()) {
        m_bAtCenter = 1;
    } else {
        switch (GetDragHdlKind()) {
        case GVP_HDL_UPLFT: case GVP_HDL_LEFT: case GVP_HDL_LWLFT: m_bLft = 1; c.x = m_aMarkRect.right; break;
        case GVP_HDL_UPRGT: case GVP_HDL_RIGHT: case GVP_HDL_LWRGT: m_bRgt = 1; c.x = m_aMarkRect.left; break;
        case GVP_HDL_UPPER: m_bUpr = 1; c.y = m_aMarkRect.bottom; break;
        case GVP_HDL_LOWER: m_bLwr = 1; c.y = m_aMarkRect.top; break;
        default: m_bAtCenter = 1; break;
        }
    }
    YPLFraction fact(1, 1);
    const qint64 dx = qint64(q.x) - c.x, dy = qint64(q.y) - c.y;
    bool valid = false;
    qint64 rad = 0;
    qint64 a = 0;
    GVPPoint n = c;
    // The circle passes through c and the pointer q, with its centre straight across from c. For a
    // horizontal crook with dx = 300 and dy = 100 the radius is (900 + 100) / 2 = 500, and q lies
    // 300 and 400 away from the centre, which is again 500. The sign of rad tells the side of the
    // bend. Too flat a pull is not valid: dx = 300 needs a dy of at least 4 either way.
    if (m_bVertical && dx != 0) {
        valid = std::llabs(dy) < 100 * std::llabs(dx);
        rad = (qint64(std::trunc(double(dy) * (double(dy) / double(dx)))) + dx) / 2;
        n = GVPPoint(int(c.x + rad), c.y);
        a = ::GetAngle(GVPPoint(int(q.x - n.x), int(dy)));
    } else if (!m_bVertical && dy != 0) {
        valid = std::llabs(dx) < 100 * std::llabs(dy);
        rad = (qint64(std::trunc(double(dx) * (double(dx) / double(dy)))) + dy) / 2;
        n = GVPPoint(c.x, int(c.y + rad));
        a = ::GetAngle(GVPPoint(int(dx), int(q.y - n.y))) - 9000;
    }
    qint64 g;
    // Handle and bend side decide how the raw angle is turned into the arc from c to q, in
    // hundredths of a degree. The example above, dragged by the right handle, gives about 3687.
    if (m_bAtCenter) {
        if (rad < 0)
            a += 18000;
        if (m_bVertical)
            a = 18000 - a;
        g = std::llabs(NormAngle180(a));
    } else {
        if (rad < 0) {
            if (m_bRgt)
                a += 18000;
            if (m_bLft)
                a = 18000 - a;
            if (m_bLwr)
                a = -a;
        } else {
            if (m_bRgt)
                a = -a;
            if (m_bUpr)
                a = 18000 - a;
            if (m_bLwr)
                a += 18000;
        }
        g = NormAngle360(a);
    }
    qint64 angle = 0;
    // A zero radius is no circle: nothing to divide by, so no bend.
    if (valid && rad != 0) {
        const double u = 2.0 * kPi * double(std::llabs(rad));
        if (resize) {
            // The arc length becomes the new length of the mark, doubled for a centred drag
            // because g spans only one half. An arc of 3687 at radius 500 measures 321, so a mark
            // of size 300 is scaled by 321/300.
            qint64 l = qint64(std::trunc(double(NormAngle360(g)) * u / 36000.0));
            if (m_bAtCenter)
                l *= 2;
            if (m_nMarkSize != 0)
                fact = YPLFraction(long(l), long(m_nMarkSize));
            angle = g;
        } else {
            // Without resizing the mark keeps its length, and angle is half of what that length
            // spans on the circle: size 1000 at radius 500 gives 11459 / 2 = 5729. A result of 0
            // is too flat to bend.
            angle = qint64(std::trunc(double(m_nMarkSize) * 360.0 / u * 100.0)) / 2;
            if (angle == 0)
                valid = false;
        }
    }
    if (rad == 0 || angle == 0 || !valid) {
        valid = false;
        rad = 0;
        // With no bend the drag becomes a straight stretch from c to the pointer. The sign change
        // makes outward positive for the left and upper handles. A mark of size 1000 whose right
        // handle is pulled to 1200 from the left edge gets the factor 1200/1000.
        if (resize && m_nMarkSize != 0) {
            qint64 s = m_bVertical ? dy : dx;
            if (m_bLft || m_bUpr)
                s = -s;
            if (m_bAtCenter)
                s = std::llabs(2 * s);
            fact = YPLFraction(long(s), long(m_nMarkSize));
        }
    }
    m_bValid = valid;
    m_nAngle = angle;
    if (n == m_aCenter && contortion == m_bContortion && fact == m_aFact && moveOnly == m_bCrook
        && rotate == m_bRotate && mode == m_eMode)
        return;
    Hide();
    m_aCenter = n;
    m_bContortion = contortion;
    m_aFact = fact;
    m_bCrook = moveOnly;
    m_bRotate = rotate;
    m_eMode = mode;
    m_aRad = GVPPoint(int(rad), int(rad));
    m_bResize = !(m_aFact == YPLFraction(1, 1)) && m_aFact.GetDenominator() > 0;
    drag.NextMove(q);
    MovAllPoints();
    Show();
}

int GVPDragCrook::End(int copy)
{
    Hide();
    const bool bend = m_aCenter != m_aMarkCenter && m_aRad.x != 0 && m_aRad.y != 0;
    if (m_bResize && m_aFact == YPLFraction(1, 1))
        m_bResize = 0;
    CGVDataModel* model = m_rView.GetModel();
    if (!m_bResize) {
        if (!bend)
            return 0;
    } else {
        // A resize may be followed by a crook, so both share one undo group. BegUndo and EndUndo
        // both depend on m_bResize, which must not change in between.
        QString title = QStringLiteral("Crook");
        AppendWithCopy(title, copy);
        model->BegUndo(title);
        const YPLFraction one(1, 1);
        if (m_bContortion) {
            m_rView.ResizeMarkedObj(m_aCenter, m_bVertical ? one : m_aFact, m_bVertical ? m_aFact : one, copy);
        } else {
            if (copy)
                m_rView.CopyMarkedObj();
            // Undistorted shapes are not scaled; each is moved by the shift that scaling gives its
            // centre. With factor 2, a centre 100 from the fixed point moves by another 100.
            const GVPMarkList& marks = GetMarkList();
            for (unsigned long i = 0; i < marks.GetMarkCount(); ++i) {
                const GVPMark* mark = marks.GetMark(i);
                CGVDrawShape* shape = mark->GetObj();
                if (!shape)
                    continue;
                const GVPPoint off = mark->GetPageView() ? mark->GetPageView()->GetOffset() : GVPPoint(0, 0);
                const GVPPoint c(m_aCenter.x - off.x, m_aCenter.y - off.y);
                const GVPPoint m = shape->GetSnapRect().Center();
                GVPPoint moved = m;
                const YPLFraction one(1, 1);
                ResizePoint(moved, c, m_bVertical ? one : m_aFact, m_bVertical ? m_aFact : one);
                const GVPSize d(moved.x - m.x, moved.y - m.y);
                shape->Move(d);
                AddUndo(new CGVUndoMoveObj(*shape, d));
            }
            // The copies were made before the moves, so the crook below must not copy again.
            copy = 0;
        }
    }
    if (bend) {
        m_rView.CrookMarkedObj(m_aCenter, m_aRad, GVPCrookMode(m_eMode), m_bVertical, !m_bContortion, copy);
        m_rView.SetLastCrookCenter(m_aCenter);
    }
    if (m_bResize)
        m_rView.EndUndo();
    return 1;
}

// ---- distort ----

GVPDragDistort::GVPDragDistort(CGVDragView& view)
    : CGVDragMethod(view)
{
}

GVP_DRAGMETHOD_TOKEN(GVPDragDistort)

void GVPDragDistort::TakeComment(QString& comment) const
{
    comment = QStringLiteral("Drag Distort (");
    const CGVDragStat& drag = DragStat();
    if (const CGVDataModel* model = m_rView.GetModel()) {
        model->TakeMetricStr(long(drag.GetCurrentPoint().x - drag.GetPreviousPoint().x), comment);
        model->TakeMetricStr(long(drag.GetCurrentPoint().y - drag.GetPreviousPoint().y), comment);
    }
    comment += QLatin1Char(')');
    AppendWithCopy(comment, IsCopy());
}

int GVPDragDistort::Beg()
{
    m_bContortionAllowed = m_rView.IsDistortAllowed(0);
    m_bNoContortionAllowed = m_rView.IsDistortAllowed(1);
    if (!m_bContortionAllowed && !m_bNoContortionAllowed)
        return 0;
    // Only corners can be distorted. The index is the corner's position in m_aDistortedRect,
    // clockwise from the upper left.
    switch (GetDragHdlKind()) {
    case GVP_HDL_UPLFT: m_nPolyPt = 0; break;
    case GVP_HDL_UPRGT: m_nPolyPt = 1; break;
    case GVP_HDL_LWRGT: m_nPolyPt = 2; break;
    case GVP_HDL_LWLFT: m_nPolyPt = 3; break;
    default: return 0;
    }
    m_aMarkRect = GetMarkedRect();
    m_aDistortedRect = YPLXPolygon(m_aMarkRect, 0, 0);
    SetDragPolys();
    AddRasterTo(m_rView, m_aMarkRect);
    Show();
    return 1;
}

void GVPDragDistort::MovAllPoints()
{
    if (!m_bContortion)
        return;
    for (quint16 i = 0; i < m_rView.GetPageViewCount(); ++i) {
        CGVPageView* pv = m_rView.GetPageViewPvNum(i);
        if (!pv->HasMarkedObj())
            continue;
        YPLXPolyPolygon& poly = pv->GetDragPoly();
        // Distort maps the marked rectangle onto the dragged quadrilateral, so it needs the
        // original outlines, and both shapes shifted into the frame of the page view.
        poly = pv->GetDragPoly0();
        const GVPPoint off = pv->GetOffset();
        GVPRect rect = m_aMarkRect;
        YPLXPolygon quad(m_aDistortedRect);
        if (off.x || off.y) {
            rect.OffsetRect(-off.x, -off.y);
            quad.Move(-off.x, -off.y);
        }
        poly.Distort(rect, quad);
    }
}

void GVPDragDistort::Mov(const GVPPoint& pos)
{
    CGVDragStat& drag = DragStat();
    if (!drag.CheckMinMoved(pos))
        return;
    GVPPoint q = GetSnapPos(pos);
    if (m_rView.CGVSnapView::IsOrtho())
        OrthoDistance8(drag.GetFirstPoint(), q, m_rView.CGVSnapView::IsBigOrtho());
    const int contortion =
        (m_bContortionAllowed && !m_rView.IsCrookNoContortion()) || !m_bNoContortionAllowed;
    if (contortion == m_bContortion && m_aDistortedRect[m_nPolyPt] == q)
        return;
    Hide();
    m_aDistortedRect[m_nPolyPt] = q;
    // Point 4 closes the outline on point 0, so the two have to stay equal.
    if (m_nPolyPt == 0)
        m_aDistortedRect[4] = q;
    m_bContortion = contortion;
    drag.NextMove(q);
    MovAllPoints();
    Show();
}

int GVPDragDistort::End(int copy)
{
    Hide();
    const CGVDragStat& drag = DragStat();
    if (drag.GetCurrentPoint() == drag.GetPreviousPoint())
        return 0;
    m_rView.DistortMarkedObj(m_aMarkRect, m_aDistortedRect, !m_bContortion, copy);
    return 1;
}
