// Designer additions to creating shapes with the mouse: a plain click makes a
// shape of the tool's default size, and a new shape goes to the editor's
// edit-by-kind entry.
#include "kernel/view/gvcreateview.h"

#include "kernel/items/gvvisualproxy.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdesignerhost.h"

bool CGVCreateView::ImpDesignerPlainClick()
{
    CGVVisualProxy* factory = PVDraw();
    const quint16 id = m_nCurrentIdent;
    GVPPoint size;
    if (factory->IsTextTool(id) || id == 28) {
        size = GVPPoint(90, 32);
    } else if (!factory->IsLineType(id) && !factory->IsPolyLineType(id) && !factory->IsPolygonType(id)
               && !factory->IsEdgeTool(id)) {
        size = GVPPoint(120, 120);
    } else {
        // A line, polyline, polygon or connector needs its points drawn.
        return false;
    }
    const GVPPoint first = m_aDragStat.GetFirstPoint();
    const GVPPoint second(first.x + size.x, first.y + size.y);
    // As if the user had dragged there.
    m_aDragStat.CheckMinMoved(second);
    m_aDragStat.NextPoint();
    m_aDragStat.NextMove(second);
    m_pCurrentCreate->MovCreate(m_aDragStat);
    return true;
}

void CGVCreateView::ImpDesignerEditNew(CGVDrawShape* shape)
{
    if (GVDesignerHost* host = GVDesignerHost::Get())
        host->EditShapeOnDoubleClick(GetWnd(), shape);
}
