#include "shapes/hmi/gvwndcontrolshape.h"

#include "shapes/controls/gveditcontrol.h"

CGVWndControlShape::CGVWndControlShape() = default;

CGVWndControlShape::~CGVWndControlShape() = default;

void CGVWndControlShape::DoDraw(FXPainter& painter) const
{
    GVHmi::DrawWindowPlaceholder(*this, painter);
}

int CGVWndControlShape::CreateWnd(QWidget* host, unsigned long style)
{
    if (m_pWidget)
        return 1;
    // The designer shows the static look only: it never hosts a live widget.
    if (GVHmi::IsDesignerForm())
        return 0;
    if (!host)
        return 0;
    auto* control = new CGVEditControl(host, this);
    m_pWidget = control;
    return control->CreateControl(host, 101, style, GetSnapRect());
}
