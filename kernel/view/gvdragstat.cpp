/*
 * Keeps the points of one mouse gesture and derives from them whether it has really moved, its
 * scale factors and the rectangle it spans. The last point in the list follows the pointer, and
 * the one before it is the fixed point that the move is measured from. Reset comes first in a
 * gesture, as it leaves the single point that the other methods build on.
 */
#include "kernel/view/gvdragstat.h"

#include "kernel/geometry/yplfraction.h"
#include "kernel/view/gvxdragview.h"

CGVDragStat::CGVDragStat()
    : m_ptRef1(0, 0)
    , m_ptRef2(0, 0)
    , m_ptPrevPos(0, 0)
    , m_ptPrevRawPos(0, 0)
    , m_ptRawPos(0, 0)
{
    Reset();
}

CGVDragStat::~CGVDragStat() = default;

void CGVDragStat::Reset()
{
    m_pHdl = nullptr;
    m_pView = nullptr;
    m_pPageView = nullptr;
    m_pDragMethod = nullptr;
    m_bShown = m_bMinMoved = m_bHorFixed = m_bVerFixed = m_bNoSnap = 0;
    m_bOrtho4Allowed = m_bOrtho8Allowed = 0;
    m_bAttributeDrag = m_bGeoAndAttributeDrag = m_bMouseUp = m_bFrameDrag = 0;
    m_nMinMove = 1;
    Clear(true);
    m_rcAction = GVPRect();
}

void CGVDragStat::Reset(const GVPPoint& p)
{
    Reset();
    m_aPoints.first() = p;
    m_ptPrevPos = m_ptPrevRawPos = m_ptRawPos = p;
}

void CGVDragStat::Clear(bool leaveOne)
{
    m_pUserData.reset();
    m_aPoints.clear();
    if (leaveOne)
        m_aPoints.append(GVPPoint(0, 0));
}

void CGVDragStat::NextMove(const GVPPoint& p)
{
    // The old values are saved before the new point overwrites them.
    m_ptPrevRawPos = m_ptRawPos;
    m_ptPrevPos = GetCurrentPoint();
    m_ptRawPos = p;
    GetCurrentPoint() = KorregPos(p, GetPreviousPoint());
}

void CGVDragStat::NextPoint(bool keepRaw)
{
    // Held by value, because append may move the storage of the list.
    const GVPPoint v = keepRaw ? m_ptRawPos : GetCurrentPoint();
    m_aPoints.append(KorregPos(m_ptRawPos, v));
    m_aPoints[m_aPoints.size() - 2] = v;
}

void CGVDragStat::PrevPoint()
{
    if (m_aPoints.size() < 2)
        return;
    m_aPoints.remove(m_aPoints.size() - 2);
    GetCurrentPoint() = m_ptRawPos;
}

bool CGVDragStat::CheckMinMoved(const GVPPoint& p)
{
    if (m_bMinMoved)
        return true;
    const GVPPoint& prev = GetPreviousPoint();
    // Widened to 64 bits so that the subtraction can't overflow. Once set, the flag stays set even
    // if the pointer comes back.
    if (qAbs(qint64(p.x) - prev.x) >= m_nMinMove || qAbs(qint64(p.y) - prev.y) >= m_nMinMove)
        m_bMinMoved = 1;
    return m_bMinMoved;
}

YPLFraction CGVDragStat::GetXFact() const
{
    if (m_bHorFixed)
        return YPLFraction(1, 1);
    // With reference 100, previous point 200 and current point 250, the factor is 150/100. A zero
    // distance is replaced by 1 to keep the denominator valid.
    const long den = long(GetPreviousPoint().x) - m_ptRef1.x;
    return YPLFraction(long(GetCurrentPoint().x) - m_ptRef1.x, den == 0 ? 1 : den);
}

YPLFraction CGVDragStat::GetYFact() const
{
    if (m_bVerFixed)
        return YPLFraction(1, 1);
    const long den = long(GetPreviousPoint().y) - m_ptRef1.y;
    return YPLFraction(long(GetCurrentPoint().y) - m_ptRef1.y, den == 0 ? 1 : den);
}

void CGVDragStat::TakeCreateRect(GVPRect& r) const
{
    const GVPPoint& first = GetFirstPoint();
    const GVPPoint& second = m_aPoints.size() > 1 ? m_aPoints[1] : GetCurrentPoint();
    r = GVPRect(first.x, first.y, second.x, second.y);
    // The first point becomes the centre: from 10 to 30, the left side goes to 2 * 10 - 30 = -10
    // while the right stays at 30.
    if (m_pView && m_pView->IsCreate1stPointAsCenter()) {
        r.left = 2 * r.left - r.right;
        r.top = 2 * r.top - r.bottom;
    }
}

GVPPoint CGVDragStat::KorregPos(const GVPPoint& p, const GVPPoint&) const
{
    return p;
}
