/*
 * Runs the rubber band from start to end and draws the view's overlays on and off. The action
 * functions forward to the band functions, which share m_aDragStat for the points and the shown
 * state and m_pActionPainter for the target. Drawing the frame a second time takes it away, so
 * each hide must happen with the same points and painter as the show before it.
 */
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvbaseview.h"
#include "kernel/view/gvdrawviewusermarker.h"

// The base view's own action: the rubber band, and the XOR overlays drawn
// again on top of every repaint.

bool CGVBaseView::IsAction() const
{
    return m_bEncirclement;
}

void CGVBaseView::MovAction(const GVPPoint& point)
{
    if (m_bEncirclement)
        MovEncirclement(point);
}

void CGVBaseView::EndAction()
{
    // The resulting rectangle is dropped here; a caller that needs it calls EndEncirclement itself
    // or reads TakeActionRect first.
    if (m_bEncirclement)
        EndEncirclement(0);
}

void CGVBaseView::BckAction()
{
    BrkEncirclement();
}

void CGVBaseView::BrkAction()
{
    BrkEncirclement();
}

void CGVBaseView::TakeActionRect(GVPRect& rect) const
{
    if (!m_bEncirclement)
        return;
    const GVPPoint& a = m_aDragStat.GetFirstPoint();
    const GVPPoint& b = m_aDragStat.GetCurrentPoint();
    // The corners stay in drag order: a drag from (100, 80) to (40, 20) gives 100, 80, 40, 20,
    // with no Justify as in EndEncirclement.
    rect = GVPRect(a.x, a.y, b.x, b.y);
}

void CGVBaseView::BegEncirclement(const GVPPoint& point, GVBasePainter* painter, qint16 minMove)
{
    // Must come first: an older band can be removed only while its points and painter are still
    // stored. The call is virtual, so a derived view's own action is cancelled too.
    BrkAction();
    m_aDragStat.Reset(point);
    const qint16 logic = ImpGetMinMovLogic(minMove);
    m_aDragStat.SetMinMove(quint16(logic == 0 ? 1 : logic));
    // A minimum move of 0 counts as already reached, so the band is shown at once below instead of
    // waiting for the first move.
    if (minMove == 0)
        m_aDragStat.SetMinMoved(1);
    ImpResetFrameAnimator();
    m_aDragStat.NextPoint();
    m_bEncirclement = 1;
    m_pActionPainter = painter;
    if (m_aDragStat.IsMinMoved())
        ShowEncirclement(painter);
}

void CGVBaseView::MovEncirclement(const GVPPoint& point)
{
    if (!m_bEncirclement)
        return;
    // The frame on screen was drawn with the old point, so it goes before NextMove replaces that
    // point.
    if (m_aDragStat.IsMinMoved())
        HideEncirclement(m_pActionPainter);
    m_aDragStat.NextMove(point);
    if (m_aDragStat.CheckMinMoved(point))
        ShowEncirclement(m_pActionPainter);
}

GVPRect CGVBaseView::EndEncirclement(int noJustify)
{
    // A press that never moved far enough yields a default rectangle, and no frame has to be
    // removed.
    if (!m_bEncirclement || !m_aDragStat.IsMinMoved()) {
        m_bEncirclement = 0;
        return GVPRect();
    }
    // Hiding comes before the flag is cleared, since HideEncirclement does nothing once the flag
    // is 0.
    HideEncirclement(m_pActionPainter);
    m_bEncirclement = 0;
    const GVPPoint& a = m_aDragStat.GetFirstPoint();
    const GVPPoint& b = m_aDragStat.GetCurrentPoint();
    GVPRect r(a.x, a.y, b.x, b.y);
    if (!noJustify)
        r.Justify();
    return r;
}

void CGVBaseView::BrkEncirclement()
{
    if (!m_bEncirclement)
        return;
    HideEncirclement(m_pActionPainter);
    m_bEncirclement = 0;
}

void CGVBaseView::ShowEncirclement(GVBasePainter* painter)
{
    // The shown test keeps calls paired; a second draw would erase the frame while the record says
    // it is visible.
    if (!m_bEncirclement || m_aDragStat.IsShown())
        return;
    DrawEncirclement(painter);
    m_aDragStat.SetShown(1);
}

void CGVBaseView::HideEncirclement(GVBasePainter* painter)
{
    if (!m_bEncirclement || !m_aDragStat.IsShown())
        return;
    ImpStopFrameAnimator();
    DrawEncirclement(painter);
    m_aDragStat.SetShown(0);
}

void CGVBaseView::ToggleShownXor(GVBasePainter* painter, const YPLRegion*)
{
    if (m_bEncirclement && m_aDragStat.IsShown())
        DrawEncirclement(painter);
    for (const CGVDrawViewUserMarker* marker : m_aUserMarkers)
        if (marker->IsVisible())
            marker->Draw(painter, 0, IsRestoreColors() ? 0 : 1);
}

void CGVBaseView::ShowShownXor(int on)
{
    on = on ? 1 : 0;
    // The same toggle serves both directions, so it may run only when the state really changes.
    if (m_bShownXorVisible == on)
        return;
    ToggleShownXor(m_pWinPainter, nullptr);
    DrawRotateHandle(m_pWinPainter);
    m_bShownXorVisible = on;
}
