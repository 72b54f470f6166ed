#include "kernel/view/gvconnectmaker.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvpmarkview.h"

ImpConnectMaker::ImpConnectMaker(CGVBaseView* view)
    : CGVDrawViewUserMarker(view)
{
}

ImpConnectMaker::~ImpConnectMaker()
{
    // Hidden here, while the override still draws the glue points away.
    if (IsVisible())
        Hide();
}

void ImpConnectMaker::SetTargetObject(const CGVDrawShape* shape)
{
    if (shape == m_pTarget)
        return;
    if (IsVisible()) {
        Hide();
        m_pTarget = shape;
        Show();
    } else {
        m_pTarget = shape;
    }
}

bool ImpConnectMaker::IsShownAt(const GVPRect& rect, quint16 pixelDistance) const
{
    return IsVisible() && m_pRect && *m_pRect == rect && m_nPixelDistance == pixelDistance;
}

void ImpConnectMaker::Draw(GVBasePainter* painter, int hiding, int keepColours) const
{
    CGVDrawViewUserMarker::Draw(painter, hiding, keepColours);
    const auto* view = dynamic_cast<const GVPMarkView*>(m_pView);
    if (!m_pTarget || !painter || !view)
        return;
    const RasterOp oldRop = painter->GetRasterOp();
    painter->SetRasterOp(ROP_INVERT);
    const GVPColor line = painter->GetLineColor();
    const GVPColor fill = painter->GetFillColor();
    const bool lineOn = painter->IsLineColor();
    const bool fillOn = painter->IsFillColor();
    if (view->IsAutoVertexConnectors())
        for (quint16 i = 0; i < 4; ++i)
            m_pTarget->GetVertexGluePoint(i).Draw(*painter, m_pTarget);
    if (view->IsAutoCornerConnectors())
        for (quint16 i = 0; i < 4; ++i)
            m_pTarget->GetCornerGluePoint(i).Draw(*painter, m_pTarget);
    if (!keepColours) {
        lineOn ? painter->SetLineColor(line) : painter->SetLineColor();
        if (fillOn != painter->IsFillColor() || fill != painter->GetFillColor())
            fillOn ? painter->SetFillColor(fill) : painter->SetFillColor();
    }
    painter->SetRasterOp(oldRop);
}
