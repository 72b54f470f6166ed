// Frame handles and the drag and create gestures of a plain rectangular shape.
#include "kernel/shape/gvdrawshape.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvphdllist.h"

#include <cstdlib>

namespace {

void SetToRectPoly(YPLXPolyPolygon& poly, const GVPRect& rect)
{
    poly.Clear();
    poly.Insert(YPLXPolygon(rect, 0, 0));
}

// A reduced ratio of two magnitudes; a zero denominator is kept as it is.
struct Ratio
{
    qint64 num;
    qint64 den;
};

qint64 Gcd(qint64 a, qint64 b)
{
    while (b != 0) {
        const qint64 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

Ratio MakeRatio(qint64 num, qint64 den)
{
    num = std::llabs(num);
    den = std::llabs(den);
    if (den != 0) {
        const qint64 g = Gcd(num, den);
        if (g > 1) {
            num /= g;
            den /= g;
        }
    }
    return Ratio{ num, den };
}

bool IsLess(const Ratio& a, const Ratio& b)
{
    if (a.den == 0 || b.den == 0)
        return false;
    return __int128(a.num) * b.den < __int128(b.num) * a.den;
}

// value * num / den exactly; a zero den leaves the product undivided and a
// quotient beyond 64 bits counts as 0.
qint64 ScaleBy(qint64 value, const Ratio& r)
{
    __int128 p = __int128(value) * r.num;
    if (r.den != 0)
        p /= r.den;
    if (p > __int128(INT64_MAX) || p < __int128(INT64_MIN))
        return 0;
    return qint64(p);
}

bool Negative(qint64 v)
{
    return v < 0;
}

} // namespace

quint16 CGVDrawShape::GetCreatePointer() const
{
    return 5;
}

void CGVDrawShape::TakeXorPoly(YPLXPolyPolygon& poly, int) const
{
    SetToRectPoly(poly, GetBoundRect());
}

quint16 CGVDrawShape::GetHdlCount() const
{
    return 8;
}

GVPHdl* CGVDrawShape::GetHdl(quint16 index) const
{
    if (m_bResizeProtect || index > 7)
        return nullptr;
    const GVPRect& r = GetSnapRect();
    const bool emptyR = r.right == GVP_RECT_EMPTY;
    const bool emptyB = r.bottom == GVP_RECT_EMPTY;
    const int right = emptyR ? r.left : r.right;
    const int bottom = emptyB ? r.top : r.bottom;
    const int midX = qMin(r.left, r.right) + std::abs(r.right - r.left) / 2;
    const int midY = r.top + (r.bottom - r.top) / 2;
    const GVPPoint corner(r.left, r.top);
    GVPPoint p;
    switch (index) {
    case 0: p = GVPPoint(r.left, r.top); break;
    case 1: p = emptyR || emptyB ? corner : GVPPoint(midX, qMin(r.top, r.bottom)); break;
    case 2: p = GVPPoint(right, r.top); break;
    case 3: p = emptyR || emptyB ? corner : GVPPoint(qMin(r.left, r.right), midY); break;
    case 4: p = emptyR || emptyB ? corner : GVPPoint(qMax(r.left, r.right), midY); break;
    case 5: p = GVPPoint(r.left, bottom); break;
    case 6: p = emptyR || emptyB ? corner : GVPPoint(midX, qMax(r.top, r.bottom)); break;
    default: p = GVPPoint(right, bottom); break;
    }
    return new GVPHdl(p, GVPHdlKind(index + 1));
}

GVPPoint CGVDrawShape::GetRotatePoint(int distance)
{
    GVPRect r;
    TakeUnrotatedSnapRect(r);
    if (r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY)
        return GVPPoint(r.left - distance, r.top - distance);
    r.InflateRect(distance, distance, distance, distance);
    return GVPPoint(qMin(r.left, r.right) + std::abs(r.right - r.left) / 2, qMin(r.top, r.bottom));
}

GVPSize CGVDrawShape::GetRotateSize()
{
    const GVPRect& r = GetSnapRect();
    auto extent = [](int from, int to) {
        if (to == GVP_RECT_EMPTY)
            return 0;
        return to >= from ? to - from + 1 : to - from - 1;
    };
    return GVPSize(extent(r.left, r.right), extent(r.top, r.bottom));
}

quint16 CGVDrawShape::GetPlusHdlCount(const GVPHdl&) const
{
    return 0;
}

GVPHdl* CGVDrawShape::GetPlusHdl(const GVPHdl&, quint16) const
{
    return nullptr;
}

void CGVDrawShape::AddToHdlList(GVPHdlList& list) const
{
    for (quint16 i = 0, n = GetHdlCount(); i < n; ++i)
        list.AddHdl(GetHdl(i));
}

int CGVDrawShape::BegDrag(CGVDragStat& drag) const
{
    const GVPHdl* hdl = drag.GetHdl();
    if (m_bResizeProtect || !hdl)
        return 0;
    return hdl->GetKind() >= GVP_HDL_UPLFT && hdl->GetKind() <= GVP_HDL_LWRGT ? 1 : 0;
}

int CGVDrawShape::MovDrag(CGVDragStat&) const
{
    return 1;
}

int CGVDrawShape::EndDrag(CGVDragStat& drag)
{
    const GVPRect r = ImpDragCalcRect(drag);
    if (r != GetSnapRect())
        SetSnapRect(r);
    return 1;
}

QString CGVDrawShape::GetDragComment(const CGVDragStat&, int, int) const
{
    return QString();
}

void CGVDrawShape::TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const
{
    SetToRectPoly(poly, ImpDragCalcRect(drag));
}

int CGVDrawShape::BegCreate(CGVDragStat& drag)
{
    drag.SetOrtho4Allowed(1);
    const GVPPoint& a = drag.GetFirstPoint();
    const GVPPoint& b = drag.GetCurrentPoint();
    GVPRect r(a.x, a.y, b.x, b.y);
    r.Justify();
    drag.SetActionRect(r);
    m_rcSnap = r;
    return 1;
}

int CGVDrawShape::MovCreate(CGVDragStat& drag)
{
    drag.TakeCreateRect(m_rcSnap);
    drag.SetActionRect(m_rcSnap);
    m_rcSnap.Justify();
    m_bBoundRectDirty = 1;
    m_bSnapRectDirty = 1;
    return 1;
}

int CGVDrawShape::EndCreate(CGVDragStat& drag, gvpCreateCmd cmd)
{
    drag.TakeCreateRect(m_rcSnap);
    m_rcSnap.Justify();
    SetRectsDirty(0);
    if (cmd == 2)
        return 1;
    return drag.GetPointCount() > 1 ? 1 : 0;
}

int CGVDrawShape::BckCreate(CGVDragStat&)
{
    return 0;
}

void CGVDrawShape::TakeCreatePoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const
{
    GVPRect r;
    drag.TakeCreateRect(r);
    r.Justify();
    SetToRectPoly(poly, r);
}

GVPRect CGVDrawShape::ImpDragCalcRect(const CGVDragStat& drag) const
{
    GVPRect r = GetSnapRect();
    const qint64 oL = r.left, oT = r.top, oR = r.right, oB = r.bottom;
    const GVPPoint& m = drag.GetCurrentPoint();
    const int kind = drag.GetHdl() ? int(drag.GetHdl()->GetKind()) : 0;

    const bool moveL = kind == 1 || kind == 4 || kind == 6;
    const bool moveR = kind == 3 || kind == 5 || kind == 8;
    const bool moveT = kind == 1 || kind == 2 || kind == 3;
    const bool moveB = kind == 6 || kind == 7 || kind == 8;
    if (moveL)
        r.left = m.x;
    if (moveR)
        r.right = m.x;
    if (moveT)
        r.top = m.y;
    if (moveB)
        r.bottom = m.y;

    const GVXDragView* view = drag.GetView();
    if (view && view->IsOrtho()) {
        const qint64 dx0 = oR - oL, dy0 = oB - oT;
        const qint64 dx1 = qint64(r.right) - r.left, dy1 = qint64(r.bottom) - r.top;
        const Ratio xf = MakeRatio(dx1, dx0);
        const Ratio yf = MakeRatio(dy1, dy0);
        const bool corner = kind == 1 || kind == 3 || kind == 6 || kind == 8;
        if (corner) {
            if (IsLess(xf, yf) == bool(view->IsBigOrtho())) {
                qint64 w = ScaleBy(dx0, yf);
                if (Negative(dx1) != Negative(dx0))
                    w = -w;
                if (moveL)
                    r.left = int(r.right - w);
                if (moveR)
                    r.right = int(r.left + w);
            } else {
                qint64 h = ScaleBy(dy0, xf);
                if (Negative(dy1) != Negative(dy0))
                    h = -h;
                if (moveT)
                    r.top = int(r.bottom - h);
                if (moveB)
                    r.bottom = int(r.top + h);
            }
        } else if ((kind == 4 || kind == 5) && xf.den != 0) {
            const qint64 h = ScaleBy(dy0, xf);
            r.top = int(oT - (h - dy0) / 2);
            r.bottom = int(r.top + h);
        } else if ((kind == 2 || kind == 7) && yf.den != 0) {
            const qint64 w = ScaleBy(dx0, yf);
            r.left = int(oL - (w - dx0) / 2);
            r.right = int(r.left + w);
        }
    }
    r.Justify();
    return r;
}

void CGVDrawShape::ToggleEdgeXor(const CGVDragStat& drag, FXPainter& painter, int tail1, int tail2, int detail) const
{
    painter.OverrideLineColor(GVPColor(0));
    painter.OverrideFillColor(GVPColor(0xFFFFFFFF));
    GVBasePainter* device = painter.mpPainter;
    const RasterOp oldOp = device->GetRasterOp();
    device->SetRasterOp(ROP_INVERT);
    NspToggleEdgeXor(drag, painter, tail1, tail2, detail);
    device->SetRasterOp(oldOp);
}
