/*
 * Draws a pipe as a grey line with coloured dashes on top and moves the dashes by a timer.
 * SetCurrentValue registers or unregisters that timer according to the value, OnTimer passes
 * matching ticks to DoAnimate, and DoAnimate advances the phase that DoDraw uses as dash offset.
 * The timer id is the shared switch: -1 means none is registered.
 */
#include "shapes/hmi/gvwaterlineshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygon>

CGVWaterLineShape::CGVWaterLineShape(unsigned kind)
    : CGVHmiWidget(kind)
{
}

CGVWaterLineShape::CGVWaterLineShape(unsigned kind, const YPLXPolyPolygon& outlines)
    : CGVHmiWidget(kind, outlines)
{
}

CGVWaterLineShape::CGVWaterLineShape(unsigned kind, const YPLXPolygon& outline)
    : CGVHmiWidget(kind, outline)
{
}

CGVWaterLineShape::CGVWaterLineShape(const GVPPoint& a, const GVPPoint& b)
    : CGVHmiWidget(a, b)
{
}

CGVWaterLineShape::CGVWaterLineShape(unsigned kind, GVPPoint* points, int count, const int& closed)
    : CGVHmiWidget(kind, points, count, closed)
{
}

CGVWaterLineShape::~CGVWaterLineShape() = default;

void CGVWaterLineShape::SetCurrentValue(const double& value)
{
    // The designer's water line takes values as any shape: it never runs.
    if (GVHmi::IsDesignerForm()) {
        CGVHmiWidget::SetCurrentValue(value);
        return;
    }
    m_dCurrentValue = value;
    // Decides on the whole part: 0.5 counts as 0 and stops the flow, while -3 matches neither
    // branch and leaves the timer alone. The value is stored and announced in all these cases.
    const qint32 n = GVHmi::ToInt32(value, -1);
    if (n > 0) {
        PutPropBoolValue(P_ID_GAUGE_AUTO_START, 1);
        // In design mode a positive value starts no timer and ends one that is still registered.
        if (IsDesignMode()) {
            if (m_nFlashTimerId != -1) {
                UnregisterTimerEvent(m_nFlashTimerId);
                m_nFlashTimerId = -1;
                UpdateControl();
            }
        } else if (m_nFlashTimerId < 1) {
            // Without a host page this gives 0; the next positive value tries again.
            m_nFlashTimerId = RegisterTimerEvent(this, 500);
        }
    } else if (n == 0) {
        PutPropBoolValue(P_ID_GAUGE_AUTO_START, 0);
        if (m_nFlashTimerId != -1) {
            UnregisterTimerEvent(m_nFlashTimerId);
            m_nFlashTimerId = -1;
        }
    }
    DoCurrentValueChange(value);
    NotifyValueChange(value);
}

void CGVWaterLineShape::OnTimer(int id)
{
    // Ticks with another timer's id must not move the dashes.
    if (id == m_nFlashTimerId)
        DoAnimate();
}

void CGVWaterLineShape::DoAnimate()
{
    // The offset counts in pen widths, so a step is 5.5 widths whatever the line width. From 0,
    // the 1819th step reaches 10004.5 and starts over at 0, which keeps the number bounded.
    m_dFlowPhase += 5.5;
    if (m_dFlowPhase > 10000.0)
        m_dFlowPhase = 0.0;
    UpdateControl();
}

void CGVWaterLineShape::DoDraw(FXPainter& painter) const
{
    QList<GVPPoint> points;
    GetPoints(points);
    if (points.isEmpty())
        return;
    QPolygon line;
    for (const GVPPoint& p : qAsConst(points))
        line << QPoint(p.x, p.y);
    QPainter* dc = painter.GetDC();
    const int width = GetLineWidth();
    const GVPColor colour = GetLineColor();
    dc->save();
    // Drawn first and 3 wider, so a rim of 1.5 stays visible on either side of the flow and grey
    // shows between the dashes.
    dc->setPen(QPen(Qt::gray, width + 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    dc->setBrush(Qt::NoBrush);
    dc->drawPolyline(line);
    QPen flow(UToCr(colour), width, Qt::SolidLine,
              Qt::RoundCap, Qt::RoundJoin);
    // Replaces the solid style given above. Lengths are in pen widths: at width 4 a dash is 16
    // long and a gap 32, before the round caps extend each dash.
    flow.setDashPattern({ 4, 8, 4, 8 });
    flow.setDashOffset(m_dFlowPhase);
    dc->setPen(flow);
    dc->drawPolyline(line);
    dc->restore();
}
