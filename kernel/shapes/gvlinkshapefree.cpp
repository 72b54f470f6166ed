// The connector as a free polyline: inserting a point leaves the routed
// mode for good, and from then on its points are edited by the path
// shape's rules. Also the style entries and the start look of a new
// connector, joining an end to a given port and re-binding after a copy.
#include "kernel/shapes/gvlinkshape.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/shapes/impgvppathdragdata.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvphdl.h"

#include <QtCore/QList>

namespace {

// The track as the one open outline the path rules work on.
YPLXPolyPolygon OutlinesOf(const YPLXPolygon& track)
{
    YPLXPolyPolygon outlines;
    outlines.Insert(track);
    return outlines;
}

ImpGVPPathDragData* PointDragData(const CGVDragStat& drag)
{
    return dynamic_cast<ImpGVPPathDragData*>(drag.GetUserData());
}

} // namespace

// ---- start look and style entries ----

void CGVLinkShape::DoInit()
{
    SetLineColor(GVPColor(0x2F75B5));
    SetLineWidth(2);
    SetPenStyle(1);
    SetStateString(QStringLiteral("Line@Spline"));
    SetStateType(QStringLiteral("Line"));
}

void CGVLinkShape::DoSubMenuChange(const int& index, const QString& name)
{
    SetStateType(name);
    // A routed connector keeps its link style: the router owns it.
    if (!m_nRouted)
        PutPropIntValue(P_SHAPE_LINK_STYLE, index != 0 ? 5 : 2);
}

// ---- joining an end to a port ----

void CGVLinkShape::ImpConnectEndToPort(int tail, const CGVPortShape* port)
{
    if (!port || !port->m_pPortOwner)
        return;
    ConnectToNode(tail, port->m_pPortOwner);
    GVPObjConnection& con = tail ? m_aCon1 : m_aCon2;
    if (con.pObj != port->m_pPortOwner)
        return;
    con.nConId = port->m_nPortId;
    // The end names that very port: no vertex search, no vertex or corner.
    con.bBestConnection = 1;
    con.bBestVertex = 0;
    con.bAutoVertex = 0;
    con.bAutoCorner = 0;
}

void CGVLinkShape::ConnectFromPort(CGVPortShape* port)
{
    ImpConnectEndToPort(1, port);
}

void CGVLinkShape::ConnectToPort(CGVPortShape* port)
{
    ImpConnectEndToPort(0, port);
}

// ---- re-binding after a copy ----

void CGVLinkShape::AfterRead(const QList<CGVDrawShape*>& shapes)
{
    CGVTextShape::AfterRead();
    for (GVPObjConnection* con : { &m_aCon1, &m_aCon2 }) {
        const qint32 index = con->nReserved;
        if (index < 0) {
            con->AfterRead(*this);
            continue;
        }
        // An index from a pasted or damaged record may lie past the list:
        // that end stays free rather than read beyond it.
        con->DropPendingRef();
        con->pObj = index < shapes.size() ? shapes.at(index) : nullptr;
    }
    ImpListenToEnds();
}

// ---- points of the free polyline ----

int CGVLinkShape::IsPolyObj() const
{
    return GV_GLOBAL::IsWindowsForm() ? 1 : 0;
}

bool CGVLinkShape::FindPolyPnt(quint16 hdl, quint16& outline, quint16& point, bool controls) const
{
    return CGVPathShape::ImpFindPolyPnt(OutlinesOf(*m_pEdgeTrack), false, hdl, outline, point, controls);
}

void CGVLinkShape::ImpEnterFreeMode()
{
    const int kind = GetLinkStyle();
    if (kind == 0 || kind == 1) {
        PutPropIntValue(P_SHAPE_LINK_STYLE, 2);
    } else if (kind == 3 || kind == 4) {
        for (quint16 i = 0, n = m_pEdgeTrack->GetPointCount(); i < n; ++i)
            m_pEdgeTrack->SetFlags(i, XPOLY_NORMAL);
        PutPropIntValue(P_SHAPE_LINK_STYLE, 5);
    }
    m_nRouted = 0;
}

int CGVLinkShape::NbcInsPoint(const GVPPoint& p, int newOutline, int atHandle, int& insNextAfter)
{
    ImpUndirtyEdgeTrack();
    ImpEnterFreeMode();
    if (newOutline) {
        insNextAfter = 1;
        return NbcInsPoint(0, p, 0, newOutline, atHandle);
    }
    quint16 hdl = 0;
    int after = 0;
    if (!CGVPathShape::ImpFindInsertPlace(OutlinesOf(*m_pEdgeTrack), false, p, hdl, after, insNextAfter))
        return 0xFFFF;
    return NbcInsPoint(hdl, p, after, 0, atHandle);
}

int CGVLinkShape::NbcInsPoint(quint16 hdl, const GVPPoint& p, int after, int, int atHandle)
{
    YPLXPolyPolygon outlines = OutlinesOf(*m_pEdgeTrack);
    const quint16 count = CGVPathShape::ImpGetHdlCount(outlines, false);
    if (count == 0)
        return 0xFFFF;
    if (hdl >= count)
        hdl = quint16(count - 1);
    const int result = CGVPathShape::ImpInsPointAt(outlines, false, hdl, p, after, atHandle);
    if (result != 0xFFFF) {
        *m_pEdgeTrack = *outlines.GetObject(0);
        SetRectsDirty(0);
    }
    return result;
}

int CGVLinkShape::NbcDelPoint(quint16 hdl)
{
    YPLXPolyPolygon outlines = OutlinesOf(*m_pEdgeTrack);
    const quint16 count = CGVPathShape::ImpGetHdlCount(outlines, false);
    // The two ends stay. With control points the last handle is not the
    // last point, so the ends are counted in handles.
    if (hdl == 0 || hdl + 1 >= count)
        return 1;
    if (CGVPathShape::ImpDelPoint(outlines, false, hdl) && outlines.Count()) {
        *m_pEdgeTrack = *outlines.GetObject(0);
        SetRectsDirty(0);
    }
    return 1;
}

quint16 CGVLinkShape::ImpFreeHdlCount() const
{
    return CGVPathShape::ImpGetHdlCount(OutlinesOf(*m_pEdgeTrack), false);
}

GVPHdl* CGVLinkShape::ImpFreeHdl(quint16 index) const
{
    quint16 o = 0, i = 0;
    if (!FindPolyPnt(index, o, i))
        return nullptr;
    GVPHdl* hdl = CGVPathShape::ImpNewPointHdl((*m_pEdgeTrack)[i], o, i, index);
    hdl->SetObj(const_cast<CGVLinkShape*>(this));
    return hdl;
}

// ---- dragging points of the free polyline ----

int CGVLinkShape::ImpFreeBegDrag(CGVDragStat& drag) const
{
    if (drag.IsFrameDrag())
        return CGVTextShape::BegDrag(drag);
    return CGVPathShape::ImpBegPointDrag(OutlinesOf(*m_pEdgeTrack), false, this, drag);
}

int CGVLinkShape::ImpFreeMovDrag(CGVDragStat& drag) const
{
    if (drag.IsFrameDrag())
        return CGVTextShape::MovDrag(drag);
    return CGVPathShape::ImpMovPointDrag(OutlinesOf(*m_pEdgeTrack), drag);
}

int CGVLinkShape::ImpFreeEndDrag(CGVDragStat& drag)
{
    if (drag.IsFrameDrag())
        return CGVTextShape::EndDrag(drag);
    ImpGVPPathDragData* d = PointDragData(drag);
    if (!d || !d->m_bValid)
        return 0;
    const GVPRect old = m_pUserCall ? GetBoundRect() : GVPRect();
    SendRepaintBroadcast();
    YPLXPolyPolygon outlines = OutlinesOf(*m_pEdgeTrack);
    if (d->m_bMultiPoint)
        outlines = d->m_aMoved;
    else
        CGVPathShape::ImpApplyPointDrag(outlines, false, *d, drag.GetHdl());
    const bool eliminate = !d->m_bMultiPoint && d->m_bEliminate;
    const GVPHdl* hdl = drag.GetHdl();
    const quint16 num = hdl ? hdl->GetObjHdlNum() : 0;
    drag.SetUserData(nullptr);
    if (outlines.Count())
        *m_pEdgeTrack = *outlines.GetObject(0);
    if (eliminate && hdl)
        NbcDelPoint(num);
    m_bEdgeTrackDirty = 0;
    SetChanged();
    SetRectsDirty(0);
    SendRepaintBroadcast();
    SendUserCall(GVP_USERCALL_RESIZE, old);
    return 1;
}

void CGVLinkShape::ImpFreeBrkDrag(CGVDragStat& drag) const
{
    if (drag.IsFrameDrag()) {
        CGVTextShape::BrkDrag(drag);
        return;
    }
    drag.SetUserData(nullptr);
}

void CGVLinkShape::ImpFreeTakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const
{
    if (drag.IsFrameDrag()) {
        CGVTextShape::TakeDragPoly(drag, poly);
        return;
    }
    CGVPathShape::ImpTakePointDragPoly(OutlinesOf(*m_pEdgeTrack), drag, poly);
}
