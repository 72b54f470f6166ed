#include "kernel/view/gvlibplacement.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdragview.h"
#include "kernel/view/gvpageview.h"

#include <cstdlib>

namespace
{
// Byte 0, bit 2 of the transform information: free resizing.
constexpr quint8 kResizeFreeBit = 0x04;
} // namespace

// ---- placing at the shape's own size ----

ImpgvpCreateLibObjMove::ImpgvpCreateLibObjMove(CGVDragView& view, GVXCreateFeedback& create)
    : GVPDragMove(view)
    , m_rCreate(create)
{
}

GVP_DRAGMETHOD_TOKEN(ImpgvpCreateLibObjMove)

void ImpgvpCreateLibObjMove::Draw()
{
    m_rCreate.DrawCreateObj(GetDragWin(), 0);
}

void ImpgvpCreateLibObjMove::Show()
{
    m_rCreate.ShowCreateObj(GetDragWin());
}

void ImpgvpCreateLibObjMove::Hide()
{
    m_rCreate.HideCreateObj(GetDragWin());
}

int ImpgvpCreateLibObjMove::Beg()
{
    CGVDrawShape* shape = CreateObj();
    CGVPageView* pv = CreatePV();
    if (!shape || !pv)
        return 0;
    CGVDragStat& drag = DragStat();
    YPLXPolyPolygon& poly0 = pv->GetDragPoly0();
    poly0.Clear();
    shape->TakeXorPoly(poly0, 1);
    m_aSnapRect = shape->GetSnapRect();
    m_aCenter = m_aSnapRect.Center();
    poly0.Move(-m_aCenter.x, -m_aCenter.y);
    pv->GetDragPoly() = poly0;
    pv->GetDragPoly().Move(drag.GetFirstPoint().x, drag.GetFirstPoint().y);
    drag.SetNoSnap(1);
    drag.NextPoint(false);
    Show();
    return 1;
}

void ImpgvpCreateLibObjMove::MovAllPoints()
{
    CGVPageView* pv = CreatePV();
    if (!pv)
        return;
    pv->GetDragPoly() = pv->GetDragPoly0();
    pv->GetDragPoly().Move(DragStat().GetCurrentPoint().x, DragStat().GetCurrentPoint().y);
}

void ImpgvpCreateLibObjMove::Mov(const GVPPoint& p)
{
    CGVDragStat& drag = DragStat();
    if (!drag.CheckMinMoved(p))
        return;
    GVPRect moved = m_aSnapRect;
    moved.OffsetRect(p.x - m_aCenter.x, p.y - m_aCenter.y);
    qint32 ex = 0, ey = 0;
    m_rView.SnapRect(moved, CreatePV(), ex, ey);
    const GVPPoint q(p.x + ex, p.y + ey);
    if (q == drag.GetCurrentPoint())
        return;
    moved.OffsetRect(ex, ey);
    drag.SetActionRect(moved);
    Hide();
    drag.NextMove(q);
    MovAllPoints();
    Show();
}

int ImpgvpCreateLibObjMove::End(int)
{
    Hide();
    CGVDrawShape* shape = CreateObj();
    const CGVDragStat& drag = DragStat();
    if (!shape || !drag.IsMinMoved())
        return 0;
    shape->NbcMove(GVPSize(drag.GetCurrentPoint().x - m_aCenter.x, drag.GetCurrentPoint().y - m_aCenter.y));
    return 1;
}

// ---- placing by sizing ----

ImpgvpCreateLibObjResize::ImpgvpCreateLibObjResize(CGVDragView& view, GVXCreateFeedback& create)
    : GVPDragResize(view)
    , m_rCreate(create)
{
}

GVP_DRAGMETHOD_TOKEN(ImpgvpCreateLibObjResize)

void ImpgvpCreateLibObjResize::Draw()
{
    m_rCreate.DrawCreateObj(GetDragWin(), 0);
}

void ImpgvpCreateLibObjResize::Show()
{
    m_rCreate.ShowCreateObj(GetDragWin());
}

void ImpgvpCreateLibObjResize::Hide()
{
    m_rCreate.HideCreateObj(GetDragWin());
}

int ImpgvpCreateLibObjResize::Beg()
{
    CGVDrawShape* shape = CreateObj();
    CGVPageView* pv = CreatePV();
    if (!shape || !pv)
        return 0;
    CGVDragStat& drag = DragStat();
    const GVPRect r = shape->GetSnapRect();
    const GVPSize d(drag.GetFirstPoint().x - r.left, drag.GetFirstPoint().y - r.top);
    shape->NbcMove(d);
    m_aSnapRect = r;
    m_aSnapRect.OffsetRect(d.cx, d.cy);
    quint8 info[3] = { 0xFF, 0xFF, 0xFD };
    shape->TakeObjInfo(info);
    m_bKeepProportions = (info[0] & kResizeFreeBit) == 0;
    pv->GetDragPoly0().Clear();
    shape->TakeXorPoly(pv->GetDragPoly0(), 1);
    pv->GetDragPoly().Clear();
    drag.NextPoint(false);
    Show();
    return 1;
}

void ImpgvpCreateLibObjResize::MovAllPoints()
{
    CGVPageView* pv = CreatePV();
    if (!pv)
        return;
    YPLXPolyPolygon& poly = pv->GetDragPoly();
    poly = pv->GetDragPoly0();
    if (m_rView.IsCreate1stPointAsCenter())
        poly.Move(-((m_aSnapRect.right - m_aSnapRect.left + 1) / 2), -((m_aSnapRect.bottom - m_aSnapRect.top + 1) / 2));
    ResizeXPoly(poly, DragStat().GetFirstPoint(), m_aXFact, m_aYFact);
}

void ImpgvpCreateLibObjResize::Mov(const GVPPoint& pos)
{
    CGVDragStat& drag = DragStat();
    if (!drag.CheckMinMoved(pos))
        return;
    const GVPPoint q = m_rView.GetSnapPos(pos, CreatePV());
    const bool keepRatio = m_bKeepProportions || m_rView.CGVSnapView::IsOrtho();
    const GVPPoint& s = drag.GetFirstPoint();
    const long dx = q.x - s.x, dy = q.y - s.y;
    long w = m_aSnapRect.right - m_aSnapRect.left, h = m_aSnapRect.bottom - m_aSnapRect.top;
    const bool centre = m_rView.IsCreate1stPointAsCenter();
    if (centre) {
        w /= 2;
        h /= 2;
    }
    if (w == 0)
        w = 1;
    if (h == 0)
        h = 1;
    YPLFraction xf(std::labs(dx), w), yf(std::labs(dy), h);
    if (keepRatio) {
        if ((xf < yf) == bool(m_rView.CGVSnapView::IsBigOrtho()))
            xf = yf;
        else
            yf = xf;
    }
    if (dx < 0)
        xf = YPLFraction(-xf.GetNumerator(), xf.GetDenominator());
    if (dy < 0)
        yf = YPLFraction(-yf.GetNumerator(), yf.GetDenominator());
    // The first move counts even at the shape's own size (factors 1/1), or
    // that placement would end as if nothing happened.
    if (xf == m_aXFact && yf == m_aYFact && drag.GetCurrentPoint() != s)
        return;
    m_aXFact = xf;
    m_aYFact = yf;
    GVPRect action = m_aSnapRect;
    if (centre)
        action.OffsetRect(-((action.right - action.left + 1) / 2), -((action.bottom - action.top + 1) / 2));
    ResizeRect(action, s, xf, yf);
    drag.SetActionRect(action);
    Hide();
    drag.NextMove(q);
    MovAllPoints();
    Show();
}

int ImpgvpCreateLibObjResize::End(int)
{
    Hide();
    CGVDrawShape* shape = CreateObj();
    const CGVDragStat& drag = DragStat();
    if (!shape || drag.GetCurrentPoint() == drag.GetFirstPoint())
        return 0;
    if (m_rView.IsCreate1stPointAsCenter()) {
        const GVPRect r = shape->GetSnapRect();
        shape->NbcMove(GVPSize(-((r.right - r.left + 1) / 2), -((r.bottom - r.top + 1) / 2)));
    }
    shape->NbcResize(drag.GetFirstPoint(), m_aXFact, m_aYFact);
    return 1;
}
