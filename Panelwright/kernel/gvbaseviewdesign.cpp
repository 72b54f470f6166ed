// Designer members of the base view: its default settings, tolerances that
// follow the overlay pen instead of the painter, the contrast colour of the
// shown page and the page editor's position mapping.
#include "kernel/view/gvbaseview.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvdesignerhost.h"
#include "kernel/view/gvpageview.h"

#include <QtGui/QColor>

void CGVBaseView::ImpDesignerClearVars()
{
    m_nHitTolPix = 12;
    m_nHitTolLog = 12;
    m_nMinMovPix = 3;
    m_nMinMovLog = 5;
    // 0x01AC: page, margin, grid behind the shapes, help lines in front.
    m_bPageVisible = 1;
    m_bPageBorderVisible = 1;
    m_bBordVisible = 0;
    m_bGridVisible = 1;
    m_bGridFront = 0;
    m_bHlplVisible = 1;
    m_bHlplFront = 1;
    m_aGridColor = GVPColor(0);
}

void CGVBaseView::ImpDesignerMapMode()
{
    const int pen = gvFeedbackPenWidth();
    m_nHitTolLog = qint16(6 * pen);
    m_nMinMovLog = qint16(3 * pen);
    // Without a page view there is no background to contrast with: the
    // colour stays as it was.
    CGVPageView* pageView = GetPageViewPvNum(0);
    CGVPage* page = pageView ? pageView->GetPage() : nullptr;
    if (!page)
        return;
    const quint32 rgb = quint32(page->GetBackgroundColor()) & 0xFFFFFF;
    gvSetBorderContrastColor(GVDesignerHost::FeedbackColorFor(QColor(QRgb(rgb))));
}

void CGVBaseView::RedrawOverlays(const YPLRegion& region)
{
    if (!m_pActualPainter || m_pActualPainter->GetOutputKind() == 2)
        return;
    ToggleShownXor(m_pActualPainter, &region);
    DrawRotateHandle(m_pActualPainter);
}

void CGVBaseView::GVLPtoDP(GVPPoint* points, int count) const
{
    GVDesignerHost* host = GVDesignerHost::Get();
    if (host && m_pHostWnd && count > 0)
        host->MapFromScene(m_pHostWnd, points, count);
}

void CGVBaseView::GVLPtoDP2(GVPPoint& a, GVPPoint& b) const
{
    GVLPtoDP(&a, 1);
    GVLPtoDP(&b, 1);
}

void CGVBaseView::GVLPtoDP(YPLXPolygon& polygon) const
{
    // One point at a time: the flags stay where they are.
    for (quint16 i = 0, n = polygon.GetPointCount(); i < n; ++i)
        GVLPtoDP(&polygon[i], 1);
}

void CGVBaseView::GVLPtoDP(YPLXPolyPolygon& polygons) const
{
    for (quint16 i = 0, n = polygons.Count(); i < n; ++i)
        GVLPtoDP(polygons[i]);
}

quint16 CGVBaseView::GetDisplayFlags() const
{
    return quint16((m_bPageVisible ? 0x04 : 0) | (m_bPageBorderVisible ? 0x08 : 0) | (m_bBordVisible ? 0x10 : 0)
                   | (m_bGridVisible ? 0x20 : 0) | (m_bGridFront ? 0x40 : 0) | (m_bHlplVisible ? 0x80 : 0)
                   | (m_bHlplFront ? 0x100 : 0));
}

void CGVBaseView::SetDisplayFlags(quint16 flags)
{
    m_bPageVisible = (flags & 0x04) != 0;
    m_bPageBorderVisible = (flags & 0x08) != 0;
    m_bBordVisible = (flags & 0x10) != 0;
    m_bGridVisible = (flags & 0x20) != 0;
    m_bGridFront = (flags & 0x40) != 0;
    m_bHlplVisible = (flags & 0x80) != 0;
    m_bHlplFront = (flags & 0x100) != 0;
    InvalidateAllWin();
}
