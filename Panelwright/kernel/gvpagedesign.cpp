// Designer members of a page: scaling to a new screen size, the page
// picture and connecting two ports.
#include "kernel/model/gvpage.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvphithelper.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvxpaintinforec.h"

#include <climits>

int CGVPage::ScaleToScreen(const YPLFraction& xFact, const YPLFraction& yFact, int adjustFont, int enlarge,
                           int fontStep)
{
    const GVPPoint origin(0, 0);
    GVPRect area(m_ptWindowPos, GVPSize(m_nWdt, m_nHgt));
    ResizeRect(area, origin, xFact, yFact);
    const GVPPoint pos(area.left, area.top);
    const qint32 w = area.right - area.left;
    const qint32 h = area.bottom - area.top;
    const bool changed = pos != m_ptWindowPos || w != m_nWdt || h != m_nHgt;
    m_ptWindowPos = pos;
    m_nWdt = w;
    m_nHgt = h;

    // Connectors follow the shapes they join.
    for (unsigned long i = 0, n = count(); i < n; ++i) {
        CGVDrawShape* shape = GetObj(i);
        if (!shape || shape->IsEdge())
            continue;
        shape->Resize(origin, xFact, yFact);
        // The index below takes the stored rectangle; bring it up to date.
        shape->GetSnapRect();
        if (adjustFont) {
            const qint64 size = qint64(shape->GetPointSize()) + (enlarge ? fontStep : -qint64(fontStep));
            shape->SetPointSize(int(qBound<qint64>(1, size, INT_MAX)));
        }
    }
    if (m_pHitHelper)
        m_pHitHelper->CreatePage(GVPRect(0, 0, m_nWdt, m_nHgt), this);
    // The shapes mark the document changed as they resize; an empty page
    // must not lose its new size either.
    if (changed)
        SetChanged();
    return 1;
}

void CGVPage::PrintDraw(GVBasePainter* device, FXPainter* painter, const GVPRect& rect)
{
    if (!device || !painter)
        return;
    // The shape painter goes back to its own device: the picture's may not
    // outlive the call.
    GVBasePainter* previous = painter->mpPainter;
    painter->mpPainter = device;
    GVXPaintInfoRec info;
    info.aDirtyRect = rect;
    info.aCheckRect = rect;
    info.bPrinter = 1;
    device->SetLineColor();
    device->SetFillColor(GetBackgroundColor());
    device->DrawRect(rect);
    PrintDraw(*painter, info, 0);
    painter->mpPainter = previous;
}

CGVLinkShape* CGVPage::ConnectPorts(CGVPortShape* from, CGVPortShape* to, int linkStyle)
{
    if (!from || !to)
        return nullptr;
    YPLXPolygon track(2, 16);
    track.Insert(0, from->GetAbsolutePos(from->m_pPortOwner), XPOLY_NORMAL);
    track.Insert(1, to->GetAbsolutePos(to->m_pPortOwner), XPOLY_NORMAL);
    auto* link = new CGVLinkShape(track);
    link->SetInserted(1);
    link->SetModel(GetModel());
    link->SetPage(this);
    link->PutPropIntValue(P_SHAPE_LINK_STYLE, linkStyle);
    link->ConnectFromPort(from);
    link->ConnectToPort(to);
    link->ImpRecalcEdgeTrack();
    InsertObject(link, 0xFFFF, nullptr);
    return link;
}

void CGVPage::Clear()
{
    GVPObjList::Clear();
    DoUpdate();
}
