/*
 * Draws the mirror axis between two handles that it points to but does not own, and leaves hit
 * testing to the base handle.
 */
#include "kernel/view/gvphdlline.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/gvbasepainter.h"

#include <QtGui/QPainter>

GVPHdlLine::~GVPHdlLine() = default;

void GVPHdlLine::CreateB2dIAObject()
{
    GetRidOfIAObject();
}

bool GVPHdlLine::IsHit(const GVPPoint& p, const GVPSize& size) const
{
    return GVPHdl::IsHit(p, size);
}

void GVPHdlLine::Draw(GVBasePainter& painter, const GVPSize&) const
{
    CDC* dc = painter.GetDC();
    if (!dc || !m_pHdl1 || !m_pHdl2)
        return;
    // Both positions are read at each paint, so the axis follows its handles when they move.
    const GVPPoint a = painter.LogicToPixel(m_pHdl1->GetPos());
    const GVPPoint b = painter.LogicToPixel(m_pHdl2->GetPos());
    dc->drawLine(a.x, a.y, b.x, b.y);
}
