#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvbaseview.h"

void CGVBaseView::ImpResetFrameAnimator()
{
}

void CGVBaseView::ImpStopFrameAnimator()
{
}

void CGVBaseView::DrawEncirclement(GVBasePainter*)
{
}

void CGVBaseView::ImpCreateFrameAnimator()
{
}

void CGVBaseView::ImpDeleteFrameAnimator()
{
}
