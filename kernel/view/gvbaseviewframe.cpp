#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvbaseview.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvrollrect.h"

// Bound once the view is whole: views are draw views, which they are not
// yet while the base constructor runs.
FrameAnimator& CGVBaseView::ImpFrameAnimator()
{
    if (!m_pFrameAnimator)
        m_pFrameAnimator = new FrameAnimator(static_cast<CGVDrawView*>(this));
    return *m_pFrameAnimator;
}

void CGVBaseView::ImpDeleteFrameAnimator()
{
    delete m_pFrameAnimator;
    m_pFrameAnimator = nullptr;
}

void CGVBaseView::ImpResetFrameAnimator()
{
    ImpFrameAnimator().SetPhase(0);
    ImpFrameAnimator().SetDashLength(8);
    ImpFrameAnimator().SetMode(0);
}

void CGVBaseView::ImpStopFrameAnimator()
{
    ImpFrameAnimator().Stop();
}

void CGVBaseView::DrawEncirclement(GVBasePainter* painter)
{
    if (!m_bEncirclement)
        return;
    ImpFrameAnimator().SetFirstPoint(m_aDragStat.GetFirstPoint());
    ImpFrameAnimator().SetSecondPoint(m_aDragStat.GetCurrentPoint());
    ImpFrameAnimator().Invert(painter);
}
