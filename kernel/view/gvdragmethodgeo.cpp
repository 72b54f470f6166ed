/*
 * Implements the resize, rotate, shear and mirror drags on marked objects. Beg finds the fixed
 * reference from the handles and stores it in the shared drag state, which the later steps read.
 * Mov reduces the pointer position to factors, an angle or a side of the axis, and redraws the
 * preview between Hide and Show when the drag has changed. MovPoint applies these values to a
 * single point, and End passes them to the view to change the marks themselves.
 */
#include "kernel/view/gvdragmethodgeo.h"

#include "kernel/geometry/geostat.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/view/gvdragview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphdllist.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// Brings a to the nearest multiple of w (w > 0), as integer steps do.
qint64 ImpSnapAngle(qint64 a, qint64 w)
{
    // With steps of 1500, 10000 becomes 10750 / 1500 = 7 steps, or 10500. Division truncates
    // towards zero, so a must not be negative: -1000 would give 0 instead of -1500. Callers pass a
    // normalised or absolute angle.
    return ((a + w / 2) / w) * w;
}
} // namespace

// ---- resize ----

GVPDragResize::GVPDragResize(CGVDragView& view)
    : CGVDragMethod(view)
{
}

GVP_DRAGMETHOD_TOKEN(GVPDragResize)

void GVPDragResize::TakeComment(QString& comment) const
{
    comment = QStringLiteral("Drag Resize");
    const CGVDragStat& drag = DragStat();
    const YPLFraction one(1, 1);
    // An axis is left out when its factor is 1 or the drag began within one unit of the reference,
    // where a percentage says little.
    auto shown = [&](const YPLFraction& f, int start, int ref) {
        int dist = start - ref;
        if (dist == 0)
            dist = 1;
        return !(f == one) && std::abs(dist) != 1;
    };
    const bool x = shown(m_aXFact, drag.GetFirstPoint().x, drag.GetRef1().x);
    const bool y = shown(m_aYFact, drag.GetFirstPoint().y, drag.GetRef1().y);
    const CGVDataModel* model = m_rView.GetModel();
    if (x || y)
        comment += QStringLiteral(" (");
    if (x && model)
        model->TakePercentStr(m_aXFact, comment);
    if (y && !(m_aYFact == m_aXFact)) {
        if (x)
            comment += QLatin1Char(' ');
        if (model)
            model->TakePercentStr(m_aYFact, comment);
    }
    if (x || y)
        comment += QLatin1Char(')');
    AppendWithCopy(comment, IsCopy());
}

int GVPDragResize::Beg()
{
    const GVPHdlKind kind = GetDragHdlKind();
    CGVDragStat& drag = DragStat();
    const GVPHdlList& list = GetHdlList();
    GVPHdl* opposite = nullptr;
    if (kind >= GVP_HDL_UPLFT && kind <= GVP_HDL_LWRGT) {
        // Opposite handles have kinds that add up to 9, so this lookup depends on the order of the
        // enumerators.
        opposite = list.GetHdl(GVPHdlKind(9 - kind));
        if (kind == GVP_HDL_UPPER || kind == GVP_HDL_LOWER)
            drag.SetHorFixed(1);
        if (kind == GVP_HDL_LEFT || kind == GVP_HDL_RIGHT)
            drag.SetVerFixed(1);
    }
    if (opposite && !m_rView.IsResizeAtCenter()) {
        drag.SetRef1(opposite->GetPos());
    } else {
        GVPHdl* h1 = list.GetHdl(GVP_HDL_UPLFT);
        GVPHdl* h8 = list.GetHdl(GVP_HDL_LWRGT);
        // The midpoint of the two outer corners serves as the centre. If the far corner is marked
        // empty there is no midpoint, and the near corner is used.
        if (h1 && h8) {
            const GVPPoint a = h1->GetPos(), b = h8->GetPos();
            if (b.x == GVP_RECT_EMPTY || b.y == GVP_RECT_EMPTY)
                drag.SetRef1(a);
            else
                drag.SetRef1(GVPPoint(a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2));
        } else {
            const GVPRect r = GetMarkedRect();
            drag.SetRef1(r.Center());
        }
    }
    SetDragPolys();
    Show();
    return 1;
}

void GVPDragResize::MovPoint(GVPPoint& point, const GVPPoint& offset)
{
    const GVPPoint& ref = DragStat().GetRef1();
    ResizePoint(point, GVPPoint(ref.x - offset.x, ref.y - offset.y), m_aXFact, m_aYFact);
}

void GVPDragResize::Mov(const GVPPoint& pos)
{
    CGVDragStat& drag = DragStat();
    GVPPoint p = GetSnapPos(pos);
    const GVPPoint s = drag.GetFirstPoint();
    const GVPPoint r = drag.GetRef1();
    YPLFraction maxFact(2147483647, 1);
    GVPRect limit;
    if (TakeLimitRect(limit)) {
        p.x = qBound(limit.left, p.x, limit.right);
        p.y = qBound(limit.top, p.y, limit.bottom);
        const GVPRect mr = GetMarkedRect();
        // Each side of the mark allows at most the factor that takes it to the limit, and the
        // smallest one wins. With the reference at 0, the right edge at 200 and the limit at 500,
        // that is 500/200. Only the keep-ratio case below uses the result.
        auto lower = [&maxFact](long num, long den) {
            if (den <= 0)
                return;
            const YPLFraction f(num, den);
            if (f < maxFact)
                maxFact = f;
        };
        if (r.x > mr.left)
            lower(r.x - limit.left, r.x - mr.left);
        if (mr.right > r.x)
            lower(limit.right - r.x, mr.right - r.x);
        if (r.y > mr.top)
            lower(r.y - limit.top, r.y - mr.top);
        if (mr.bottom > r.y)
            lower(limit.bottom - r.y, mr.bottom - r.y);
    }
    // Each factor is the pointer's distance from the reference over the starting distance. A zero
    // distance becomes 1 to keep the denominator usable, and signs are held apart so that sizes
    // can be compared. A start at -200 and a pointer at 100 give 100/200 with negX set, which ends
    // as -1/2: halved and mirrored.
    qint64 dx = qint64(s.x) - r.x, dy = qint64(s.y) - r.y;
    qint64 mx = qint64(p.x) - r.x, my = qint64(p.y) - r.y;
    if (dx == 0)
        dx = 1;
    if (dy == 0)
        dy = 1;
    if (dx < 0) {
        dx = -dx;
        mx = -mx;
    }
    if (dy < 0) {
        dy = -dy;
        my = -my;
    }
    bool negX = mx < 0, negY = my < 0;
    mx = std::llabs(mx);
    my = std::llabs(my);
    bool keepRatio = m_rView.CGVSnapView::IsOrtho() || !m_rView.IsResizeAllowed(0);
    const bool big = m_rView.CGVSnapView::IsBigOrtho();
    // A fixed axis keeps factor 1, unless the ratio must hold; then it takes over the other axis,
    // sign included.
    if (drag.IsHorFixed()) {
        if (keepRatio) {
            mx = my;
            dx = dy;
            negX = negY;
        } else {
            mx = dx = 1;
            negX = false;
        }
    }
    if (drag.IsVerFixed()) {
        if (keepRatio) {
            my = mx;
            dy = dx;
            negY = negX;
        } else {
            my = dy = 1;
            negY = false;
        }
    }
    if (!drag.IsHorFixed() && !drag.IsVerFixed()) {
        // Both axes take one factor, the larger with the big option and the smaller without. For
        // 300/200 against 120/100 the products are 30000 and 24000, so x is greater: big gives 1.5
        // to both, otherwise both get 1.2. A starting distance of 1 is too short to set a ratio.
        if (dx > 1 && dy > 1 && keepRatio) {
            // Cross products compare mx/dx with my/dy exactly.
            const bool xGreater = mx * dy > my * dx;
            if (xGreater != big) {
                mx = my;
                dx = dy;
            } else {
                my = mx;
                dy = dx;
            }
        } else {
            keepRatio = false;
        }
    }
    YPLFraction xf{ long(mx), long(dx) }, yf{ long(my), long(dy) };
    // The limit is compared with sizes, so it has to come before the signs are put back.
    if (keepRatio && (xf > maxFact || yf > maxFact))
        xf = yf = maxFact;
    if (negX)
        xf = YPLFraction(-xf.GetNumerator(), xf.GetDenominator());
    if (negY)
        yf = YPLFraction(-yf.GetNumerator(), yf.GetDenominator());
    if (!drag.CheckMinMoved(p))
        return;
    const GVPPoint& cur = drag.GetCurrentPoint();
    // Movement along a fixed axis alone changes nothing to draw.
    if (!((p.x != cur.x && !drag.IsHorFixed()) || (p.y != cur.y && !drag.IsVerFixed())))
        return;
    Hide();
    drag.NextMove(p);
    m_aXFact = xf;
    m_aYFact = yf;
    MovAllPoints();
    Show();
}

int GVPDragResize::End(int copy)
{
    Hide();
    const GVPPoint ref = DragStat().GetRef1();
    if (IsDraggingPoints())
        m_rView.ResizeMarkedPoints(ref, m_aXFact, m_aYFact, copy);
    else if (IsDraggingGluePoints())
        m_rView.ResizeMarkedGluePoints(ref, m_aXFact, m_aYFact, copy);
    else
        m_rView.ResizeMarkedObj(ref, m_aXFact, m_aYFact, copy);
    return 1;
}

int GVPDragResize::GetPointer() const
{
    GVPHdl* hdl = GetDragHdl();
    return hdl ? hdl->GetPointer() : 6;
}

// ---- rotate ----

GVPDragRotate::GVPDragRotate(CGVDragView& view)
    : CGVDragMethod(view)
{
}

GVP_DRAGMETHOD_TOKEN(GVPDragRotate)

void GVPDragRotate::TakeComment(QString& comment) const
{
    comment = QStringLiteral("Drag Rotate (");
    qint64 a = NormAngle360(m_nAngle);
    // m_nAngle alone cannot tell a long left turn from a short right one. For -4500 the comment
    // shows 31500, or -4500 when m_bRight is set.
    if (m_bRight && m_nAngle != 0)
        a -= 36000;
    if (const CGVDataModel* model = m_rView.GetModel())
        model->TakeWinkStr(long(a), comment);
    comment += QLatin1Char(')');
    AppendWithCopy(comment, IsCopy());
}

int GVPDragRotate::Beg()
{
    GVPHdl* centre = GetHdlList().GetHdl(GVP_HDL_REF1);
    if (!centre)
        return 0;
    SetDragPolys();
    Show();
    CGVDragStat& drag = DragStat();
    drag.SetRef1(centre->GetPos());
    const GVPPoint& s = drag.GetFirstPoint();
    m_nAngle0 = ::GetAngle(GVPPoint(s.x - drag.GetRef1().x, s.y - drag.GetRef1().y));
    return 1;
}

void GVPDragRotate::MovPoint(GVPPoint& point, const GVPPoint& offset)
{
    const GVPPoint& ref = DragStat().GetRef1();
    RotatePoint(point, GVPPoint(ref.x - offset.x, ref.y - offset.y), m_fSin, m_fCos);
}

void GVPDragRotate::Mov(const GVPPoint& pos)
{
    CGVDragStat& drag = DragStat();
    GVPPoint p = pos;
    if (drag.GetHdl() && drag.GetHdl()->GetPageView()) {
        const GVPPoint& off = drag.GetHdl()->GetPageView()->GetOffset();
        p.x -= off.x;
        p.y -= off.y;
    }
    if (!drag.CheckMinMoved(p))
        return;
    const GVPPoint& r = drag.GetRef1();
    qint64 a = NormAngle360(::GetAngle(GVPPoint(p.x - r.x, p.y - r.y)) - m_nAngle0);
    // When free rotation is not allowed, quarter turns remain, and they take precedence over the
    // user's snap angle.
    if (!m_rView.IsRotateAllowed(0))
        a = ImpSnapAngle(a, 9000);
    else if (m_rView.CGVSnapView::IsAngleSnapEnabled() && m_rView.CGVSnapView::GetSnapAngle() > 0)
        a = ImpSnapAngle(a, m_rView.CGVSnapView::GetSnapAngle());
    a = NormAngle180(a);
    if (a == m_nAngle)
        return;
    // The direction changes only when the drag passes zero: from the first quarter to the last, as
    // from 1000 to -1000, it becomes a right turn, and the reverse clears it. Passing 180 degrees
    // leaves it alone, so the display keeps counting.
    const quint16 oldSector = GetAngleSector(m_nAngle), newSector = GetAngleSector(a);
    if (oldSector == 0 && newSector == 3)
        m_bRight = 1;
    else if (oldSector == 3 && newSector == 0)
        m_bRight = 0;
    m_nAngle = a;
    Hide();
    const double rad = double(a) * kPi / 18000.0;
    m_fSin = std::sin(rad);
    m_fCos = std::cos(rad);
    drag.NextMove(p);
    MovAllPoints();
    Show();
}

int GVPDragRotate::End(int copy)
{
    Hide();
    if (m_nAngle == 0)
        return 1;
    const GVPPoint ref = DragStat().GetRef1();
    if (IsDraggingPoints())
        m_rView.RotateMarkedPoints(ref, long(m_nAngle), copy);
    else if (IsDraggingGluePoints())
        m_rView.RotateMarkedGluePoints(ref, long(m_nAngle), copy);
    else
        m_rView.RotateMarkedObj(ref, long(m_nAngle), copy);
    return 1;
}

// ---- shear ----

GVPDragShear::GVPDragShear(CGVDragView& view, int slant)
    : CGVDragMethod(view)
    , m_bSlant(slant ? 1 : 0)
{
}

GVP_DRAGMETHOD_TOKEN(GVPDragShear)

void GVPDragShear::TakeComment(QString& comment) const
{
    comment = QStringLiteral("Drag Shear (");
    qint64 a = m_nAngle;
    if (m_bUpSideDown)
        a += 18000;
    if (const CGVDataModel* model = m_rView.GetModel())
        model->TakeWinkStr(long(NormAngle180(a)), comment);
    comment += QLatin1Char(')');
    AppendWithCopy(comment, IsCopy());
}

int GVPDragShear::Beg()
{
    // The edge opposite the handle stays fixed. Dragging a left or right edge shears vertically;
    // corners are refused.
    GVPHdlKind refKind;
    switch (GetDragHdlKind()) {
    case GVP_HDL_UPPER: refKind = GVP_HDL_LOWER; break;
    case GVP_HDL_LOWER: refKind = GVP_HDL_UPPER; break;
    case GVP_HDL_LEFT: refKind = GVP_HDL_RIGHT; m_bVertical = 1; break;
    case GVP_HDL_RIGHT: refKind = GVP_HDL_LEFT; m_bVertical = 1; break;
    default: return 0;
    }
    GVPHdl* ref = GetHdlList().GetHdl(refKind);
    if (!ref)
        return 0;
    CGVDragStat& drag = DragStat();
    drag.SetRef1(ref->GetPos());
    const GVPPoint& s = drag.GetFirstPoint();
    m_nAngle0 = ::GetAngle(GVPPoint(s.x - drag.GetRef1().x, s.y - drag.GetRef1().y));
    SetDragPolys();
    Show();
    return 1;
}

void GVPDragShear::MovPoint(GVPPoint& point, const GVPPoint& offset)
{
    const GVPPoint& ref = DragStat().GetRef1();
    const GVPPoint r(ref.x - offset.x, ref.y - offset.y);
    // The resize acts across the shear direction and comes first, the same order as in End.
    if (m_bResize) {
        const YPLFraction one(1, 1);
        ResizePoint(point, r, m_bVertical ? m_aFact : one, m_bVertical ? one : m_aFact);
    }
    ShearPoint(point, r, m_fTan, m_bVertical);
}

void GVPDragShear::Mov(const GVPPoint& q)
{
    CGVDragStat& drag = DragStat();
    if (!drag.CheckMinMoved(q))
        return;
    bool resize = !m_rView.CGVSnapView::IsOrtho();
    const qint64 w = m_rView.CGVSnapView::IsAngleSnapEnabled() ? m_rView.CGVSnapView::GetSnapAngle() : 0;
    const GVPPoint s = drag.GetFirstPoint();
    const GVPPoint r = drag.GetRef1();
    GVPPoint p = q;
    if (!m_bSlant) {
        if (w == 0)
            p = GetSnapPos(p);
        // With ortho on, the pointer is held at its starting distance from the fixed edge, so only
        // the sideways shift counts.
        if (!resize) {
            if (m_bVertical)
                p.x = s.x;
            else
                p.y = s.y;
        }
    }
    const GVPPoint d(p.x - r.x, p.y - r.y);
    qint64 a;
    if (m_bSlant) {
        a = NormAngle180(m_nAngle0 - ::GetAngle(d));
        if (m_bVertical)
            a = NormAngle180(-a);
    } else {
        // The shear angle is the deviation from the perpendicular to the fixed edge. Beyond 90
        // degrees it is folded back by half a turn, so 17000 becomes 35000 and then -1000, and
        // lower and left handles work like upper and right ones.
        a = m_bVertical ? NormAngle180(::GetAngle(d)) : NormAngle180(9000 - ::GetAngle(d));
        if (a < -9000 || a > 9000)
            a = NormAngle180(a + 18000);
    }
    YPLFraction fact = m_aFact;
    if (resize) {
        const GVPPoint ps = w ? GetSnapPos(p) : p;
        if (m_bVertical)
            fact = YPLFraction(ps.x - r.x, s.x - r.x ? s.x - r.x : 1);
        else
            fact = YPLFraction(ps.y - r.y, s.y - r.y ? s.y - r.y : 1);
    }
    // The angle is snapped by its size because ImpSnapAngle needs a value that is not negative.
    qint64 n = a < 0 ? -a : a;
    if (w)
        n = ImpSnapAngle(n, w);
    n = NormAngle360(n);
    const bool upsideDown = n >= 9001 && n <= 26999;
    if (m_bSlant) {
        // A slant keeps the length of the sheared sides, so the mark must get lower by the cosine.
        // At 6000 the factor is 1/2 and the shear shifts by tan 60 times that half height, about
        // 0.87 of the old height, which makes a side of the old length.
        resize = true;
        const double c = std::cos(double(a < 0 ? -n : n) * kPi / 18000.0);
        fact = YPLFraction(c);
        Kuerzen(fact, 10);
        if (upsideDown)
            n -= 18000;
    }
    // The tangent grows without bound towards 90 degrees, so the angle stops at 89.
    if (n > 8900)
        n = 8900;
    if (n < -8900)
        n = -8900;
    n = a < 0 ? -std::llabs(n) : std::llabs(n);
    m_bResize = resize;
    m_bUpSideDown = upsideDown;
    if (n == m_nAngle && fact == m_aFact)
        return;
    m_nAngle = n;
    m_aFact = fact;
    m_fTan = std::tan(double(n) * kPi / 18000.0);
    Hide();
    drag.NextMove(q);
    MovAllPoints();
    Show();
}

int GVPDragShear::End(int copy)
{
    Hide();
    const YPLFraction one(1, 1);
    if (m_bResize && m_aFact == one)
        m_bResize = 0;
    const GVPPoint ref = DragStat().GetRef1();
    const YPLFraction xf = m_bVertical ? m_aFact : one;
    const YPLFraction yf = m_bVertical ? one : m_aFact;
    if (!m_bResize && m_nAngle == 0)
        return 0;
    // Resize and shear form one undo step. The resize has already made the copy, so the shear is
    // told not to copy again.
    if (m_bResize && m_nAngle != 0) {
        QString title = QStringLiteral("Drag Shear");
        AppendWithCopy(title, copy);
        m_rView.GetModel()->BegUndo(title);
        m_rView.ResizeMarkedObj(ref, xf, yf, copy);
        m_rView.ShearMarkedObj(ref, long(m_nAngle), m_bVertical, 0);
        m_rView.EndUndo();
    } else if (m_bResize) {
        m_rView.ResizeMarkedObj(ref, xf, yf, copy);
    } else {
        m_rView.ShearMarkedObj(ref, long(m_nAngle), m_bVertical, copy);
    }
    return 1;
}

// ---- mirror ----

GVPDragMirror::GVPDragMirror(CGVDragView& view)
    : CGVDragMethod(view)
{
}

GVP_DRAGMETHOD_TOKEN(GVPDragMirror)

void GVPDragMirror::TakeComment(QString& comment) const
{
    // The wording names the direction of the flip, not of the axis: an axis with no x difference
    // is upright and swaps left and right.
    if (m_aDif.x == 0)
        comment = QStringLiteral("Mirror Horizontal");
    else if (m_aDif.y == 0)
        comment = QStringLiteral("Mirror Vertical");
    else if (std::abs(m_aDif.y) == std::abs(m_aDif.x))
        comment = QStringLiteral("Mirror Diag");
    else
        comment = QStringLiteral(" Mirror Free");
    AppendWithCopy(comment, IsCopy());
}

bool GVPDragMirror::ImpCheckSide(const GVPPoint& p) const
{
    const GVPPoint& r = DragStat().GetRef1();
    // Measured from the axis direction, one side covers angles from 0 up to but not including
    // 18000. Points on the axis beyond the first reference fall on the other side.
    return NormAngle360(::GetAngle(GVPPoint(p.x - r.x, p.y - r.y)) - m_nAngle) < 18000;
}

int GVPDragMirror::Beg()
{
    GVPHdl* h1 = GetHdlList().GetHdl(GVP_HDL_REF1);
    GVPHdl* h2 = GetHdlList().GetHdl(GVP_HDL_REF2);
    if (!h1 || !h2)
        return 0;
    CGVDragStat& drag = DragStat();
    drag.SetRef1(h1->GetPos());
    drag.SetRef2(h2->GetPos());
    Ref1() = h1->GetPos();
    Ref2() = h2->GetPos();
    m_aDif = GVPPoint(h2->GetPos().x - h1->GetPos().x, h2->GetPos().y - h1->GetPos().y);
    m_nAngle = NormAngle360(::GetAngle(m_aDif));
    // Upright and level axes pass without a check. A difference of 100 by 100 needs only the
    // second permission, while 100 by 50 needs free mirroring as well.
    if (m_aDif.x != 0 && m_aDif.y != 0) {
        const bool free = m_rView.IsMirrorAllowed(0, 0);
        const bool diagonal = std::abs(m_aDif.x) == std::abs(m_aDif.y);
        if (!((free || diagonal) && m_rView.IsMirrorAllowed(1, 0)))
            return 0;
    }
    // This needs the reference and m_nAngle, so both are set first.
    m_bSide0 = ImpCheckSide(drag.GetFirstPoint());
    SetDragPolys();
    Show();
    return 1;
}

void GVPDragMirror::MovPoint(GVPPoint& point, const GVPPoint& offset)
{
    if (!m_bMirrored)
        return;
    const CGVDragStat& drag = DragStat();
    const GVPPoint a(drag.GetRef1().x - offset.x, drag.GetRef1().y - offset.y);
    const GVPPoint b(drag.GetRef2().x - offset.x, drag.GetRef2().y - offset.y);
    MirrorPoint(point, a, b);
}

void GVPDragMirror::Mov(const GVPPoint& p)
{
    CGVDragStat& drag = DragStat();
    if (!drag.CheckMinMoved(p))
        return;
    // Only the side of the axis matters: the preview flips when the pointer crosses it and flips
    // back on return.
    const int mirrored = ImpCheckSide(p) != bool(m_bSide0);
    if (mirrored == m_bMirrored)
        return;
    Hide();
    m_bMirrored = mirrored;
    drag.NextMove(p);
    MovAllPoints();
    Show();
}

int GVPDragMirror::End(int copy)
{
    Hide();
    if (m_bMirrored)
        m_rView.MirrorMarkedObj(DragStat().GetRef1(), DragStat().GetRef2(), copy);
    return 1;
}
