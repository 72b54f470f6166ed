#include "kernel/view/gvpageview.h"

void CGVPageView::DrawHelplines(GVBasePainter&)
{
}
