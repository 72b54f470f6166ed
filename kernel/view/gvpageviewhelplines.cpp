/*
 * Keeps a page view's help lines in the list behind m_pHelpLines and asks for a repaint of the
 * places a change affects. The area to repaint is worked out from the stored entry, so a changed
 * or deleted line has its old place invalidated while the list still holds it. Drawing hands the
 * whole list to the painter together with the page view's offset.
 */
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvbaseview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphelpline.h"

void CGVPageView::SetHelpLines(const GVPHelpLineList& lines)
{
    *m_pHelpLines = lines;
    InvalidateAllWin();
}

void CGVPageView::SetHelpLine(quint16 index, const GVPHelpLine& line)
{
    if (index >= m_pHelpLines->GetCount())
        return;
    GVPHelpLine& old = (*m_pHelpLines)[index];
    if (old == line)
        return;
    // A vertical line depends on x alone, so moving it from (500, 0) to (500, 900) is stored
    // without a repaint.
    bool shows = old.GetKind() != line.GetKind();
    if (!shows) {
        switch (line.GetKind()) {
        case GVPHELPLINE_VERTICAL:
            shows = old.GetPos().x != line.GetPos().x;
            break;
        case GVPHELPLINE_HORIZONTAL:
            shows = old.GetPos().y != line.GetPos().y;
            break;
        default:
            shows = true;
            break;
        }
    }
    if (shows)
        ImpInvalidateHelpLineArea(index);
    // old refers to the list entry itself, so the second invalidation measures the new place.
    old = line;
    if (shows)
        ImpInvalidateHelpLineArea(index);
}

void CGVPageView::DeleteHelpLine(quint16 index)
{
    if (index >= m_pHelpLines->GetCount())
        return;
    ImpInvalidateHelpLineArea(index);
    m_pHelpLines->Delete(index);
}

void CGVPageView::InsertHelpLine(const GVPHelpLine& line, quint16 pos)
{
    // A position past the end appends: 9 in a list of three becomes 3.
    pos = qMin(pos, m_pHelpLines->GetCount());
    m_pHelpLines->Insert(line, pos);
    if (m_pView->IsHlplVisible())
        ImpInvalidateHelpLineArea(pos);
}

void CGVPageView::ImpInvalidateHelpLineArea(quint16 index) const
{
    GVBasePainter* painter = m_pView->GetWinPainter();
    if (!m_pView->IsHlplVisible() || index >= m_pHelpLines->GetCount() || !painter || painter->GetOutputKind() != 1)
        return;
    GVPRect r = (*m_pHelpLines)[index].GetBoundRect(*painter);
    const GVPSize one = painter->PixelToLogic(GVPSize(1, 1));
    r.InflateRect(one.cx, one.cy, one.cx, one.cy);
    r.OffsetRect(m_aOffset.x, m_aOffset.y);
    m_pView->InvalidateAllWin(r, 0);
}

void CGVPageView::DrawHelplines(GVBasePainter& painter)
{
    m_pHelpLines->DrawAll(painter, m_aOffset);
}
