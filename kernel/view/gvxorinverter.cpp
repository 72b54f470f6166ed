/*
 * Flips the pixels of a box with a NOT raster operation, so that drawing the same box twice
 * restores them. The constructor changes the context's state and the destructor puts it back.
 */
#include "kernel/view/gvxorinverter.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/gvbasepainter.h"

GVXorInverter::GVXorInverter(GVBasePainter& painter)
    : m_rPainter(painter)
{
    CDC* dc = painter.GetDC();
    // Without an active context m_pDC stays null, which turns Invert and the destructor into
    // no-ops.
    if (!dc || !dc->isActive())
        return;
    m_pDC = dc;
    m_pDC->save();
    // Pixel runs are device pixels: a context that zooms and scrolls places
    // them through its own transform first.
    m_World = m_pDC->worldTransform();
    m_pDC->resetTransform();
    m_pDC->setRenderHint(QPainter::Antialiasing, false);
    m_pDC->setCompositionMode(QPainter::RasterOp_NotDestination);
}

GVXorInverter::~GVXorInverter()
{
    if (m_pDC)
        m_pDC->restore();
}

void GVXorInverter::Invert(long x1, long y1, long x2, long y2)
{
    if (!m_pDC)
        return;
    GVPRect r = m_rPainter.ImplLogicToDevicePixel(GVPRect(int(x1), int(y1), int(x2), int(y2)));
    r.Justify();
    // The NOT operation ignores the source colour, so black is only a filler.
    m_pDC->fillRect(m_World.mapRect(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom))), Qt::black);
}
