#include "kernel/view/gvconnectmaker.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvpmarkview.h"

#include <QtCore/QVector>
#include <QtGui/QPainter>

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

// The target's glue points are drawn as inverted boxes, as the frame is:
// the device painter cannot invert what a port paints, and a second pass
// must give the screen back.
void ImpConnectMaker::Draw(GVBasePainter* painter, int hiding, int keepColours) const
{
    CGVDrawViewUserMarker::Draw(painter, hiding, keepColours);
    const auto* view = dynamic_cast<const GVPMarkView*>(m_pView);
    if (!m_pTarget || !painter || !view)
        return;
    CDC* dc = painter->GetDC();
    if (!dc || !dc->isActive())
        return;
    QVector<GVPPoint> points;
    if (view->IsAutoVertexConnectors())
        for (quint16 i = 0; i < 4; ++i)
            points << m_pTarget->GetVertexGluePoint(i).GetAbsolutePos(m_pTarget);
    if (view->IsAutoCornerConnectors())
        for (quint16 i = 0; i < 4; ++i)
            points << m_pTarget->GetCornerGluePoint(i).GetAbsolutePos(m_pTarget);
    dc->save();
    // Placed through the context's zoom and scroll, as the frame is.
    const QTransform world = dc->worldTransform();
    dc->resetTransform();
    dc->setRenderHint(QPainter::Antialiasing, false);
    dc->setCompositionMode(QPainter::RasterOp_NotDestination);
    dc->setPen(Qt::NoPen);
    dc->setBrush(Qt::black);
    for (const GVPPoint& p : points) {
        const GVPPoint px = painter->ImplLogicToDevicePixel(p);
        const QPoint c = world.map(QPointF(px.x, px.y)).toPoint();
        dc->drawRect(QRect(c.x() - 4, c.y() - 4, 9, 9));
    }
    dc->restore();
}
