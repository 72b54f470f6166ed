// The designer's connector target finder: each shape under the mouse is
// asked for its port, glue point, centre or body, the topmost first.
#include "kernel/shapes/gvlinkshape.h"

#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvpgluehit.h"
#include "kernel/view/gvpageview.h"

int CGVLinkShape::ImpDesignerFindConnector(const GVPPoint& p, CGVPageView& pageView, GVPObjConnection& con,
                                           const CGVLinkShape* edited, GVBasePainter* painter)
{
    const GVPObjList* list = pageView.GetObjList();
    if (!list)
        return 0;
    const GVPGluePick pick = GVPGluePick::FromView(pageView, painter);
    // A connector that keeps off the shapes' centres and bodies.
    const bool suppress = edited && edited->m_bSuppressDefaultConnect;
    for (long i = long(list->count()) - 1; i >= 0; --i) {
        CGVDrawShape* shape = list->GetObj(quint32(i));
        if (!shape || shape == edited)
            continue;
        GVPGlueHit hit;
        if (!shape->HitGluePoint(p, pick, hit))
            continue;
        if (suppress && (hit.nFlags & (GVPGlueHit::Body | GVPGlueHit::Centre)))
            continue;
        con.ResetVars();
        con.pObj = shape;
        con.nConId = hit.nId;
        con.bAutoVertex = (hit.nFlags & GVPGlueHit::Vertex) ? 1 : 0;
        con.bAutoCorner = (hit.nFlags & GVPGlueHit::Corner) ? 1 : 0;
        con.bBestVertex = (hit.nFlags & GVPGlueHit::Centre) ? 1 : 0;
        con.bBestConnection = (hit.nFlags & GVPGlueHit::Body) ? 1 : 0;
        return 1;
    }
    return 0;
}
