// The connector's handles, the drag of an end or a segment, interactive
// creation and the preview while joined shapes are dragged.
#include "kernel/shapes/gvlinkshape.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvcreateview.h"
#include "kernel/view/gvdragmethodown.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphdledge.h"

namespace {

// What a drag works on: every move starts again from the connector's state.
class ImpLinkDragData : public GVPDragUserData
{
public:
    YPLXPolygon aTrack { 16, 16 };
    // Copies of both ends, so a drag can try out targets while the connector keeps its joins and
    // registrations.
    GVPObjConnection aCon1;
    GVPObjConnection aCon2;
    gvpLinkInfoRec aInfo;
    // Points at aCon1 or aCon2 of this same object, and stays null while a segment is dragged.
    GVPObjConnection* pDragCon = nullptr;
};

ImpLinkDragData* DragData(const CGVDragStat& drag)
{
    // Null when no data is set or it is of another type, as after a drag that never began; callers
    // must test it.
    return dynamic_cast<ImpLinkDragData*>(drag.GetUserData());
}

// The view that shows where a dragged or created end would attach.
CGVCreateView* MarkerView(const CGVDragStat& drag)
{
    // Null for a view of another kind, in which case no marker is shown or hidden.
    return dynamic_cast<CGVCreateView*>(drag.GetView());
}

void HideMarker(const CGVDragStat& drag)
{
    if (CGVCreateView* view = MarkerView(drag))
        view->HideConnectMarker();
}

// The middle of a segment, whatever its points: a damaged file may put
// them at the ends of the range.
GVPPoint Middle(const GVPPoint& a, const GVPPoint& b)
{
    return GVPPoint(int((qint64(a.x) + b.x) / 2), int((qint64(a.y) + b.y) / 2));
}

int LineCount(quint16 count)
{
    // The first line of a side has no handle, so 3 lines give 2 handles, and both 1 and 0 give
    // none.
    return count > 0 ? count - 1 : 0;
}

} // namespace

// ---- handles ----

quint16 CGVLinkShape::GetHdlCount() const
{
    // The count must match the numbering in GetHdl: 0 and 1 are the ends, then come the start
    // side, the end side and the middle line. With 2 start lines, 3 end lines and a middle line
    // that makes 2 + 1 + 2 + 1 = 6.
    if (IsFreePolyline())
        return ImpFreeHdlCount();
    const int n = m_pEdgeTrack->GetPointCount();
    if (n == 0)
        return 0;
    const int style = GetLinkStyle();
    if ((style == 0 || style == 3) && n >= 4)
        return quint16(2 + LineCount(m_aEdgeInfo.nStartLines) + LineCount(m_aEdgeInfo.nEndLines)
                       + (m_aEdgeInfo.nMiddleLine != -1 ? 1 : 0));
    // Here a bend gets a handle only if the end next to it is joined.
    if (style == 1 && n == 4)
        return quint16(2 + (GetConnectedNode(1) ? 1 : 0) + (GetConnectedNode(0) ? 1 : 0));
    return 2;
}

GVPHdl* CGVLinkShape::GetHdl(quint16 index) const
{
    if (IsFreePolyline())
        return ImpFreeHdl(index);
    const int n = m_pEdgeTrack->GetPointCount();
    if (n == 0)
        return nullptr;
    const YPLXPolygon& t = *m_pEdgeTrack;
    // The handle is newly allocated and passes to the caller. It wants a non-const object, hence
    // the cast in this const method.
    auto make = [this, index](const GVPPoint& at, int code) {
        auto* hdl = new ImpEdgeHdl(at, GVP_HDL_POLY);
        hdl->SetObj(const_cast<CGVLinkShape*>(this));
        hdl->SetObjHdlNum(index);
        hdl->SetLineCode(code);
        return hdl;
    };
    if (index <= 1) {
        const GVPObjConnection& con = index == 0 ? m_aCon1 : m_aCon2;
        ImpEdgeHdl* hdl = make(t[quint16(index == 0 ? 0 : n - 1)], GVP_LINK_MIDDLE);
        // An end attached to the shape's centre gets a slightly larger handle.
        if (con.pObj && con.bBestVertex)
            hdl->Set1PixMore(true);
        return hdl;
    }
    const int style = GetLinkStyle();
    if (style == 0 || style == 3) {
        const int o1 = LineCount(m_aEdgeInfo.nStartLines);
        const int o2 = LineCount(m_aEdgeInfo.nEndLines);
        const int k = index - 2;
        int seg = -1;
        int code = GVP_LINK_MIDDLE;
        if (k < o1) {
            // Segment 0 touches the start and cannot be moved sideways, so the first handle sits
            // on segment 1.
            seg = k + 1;
            code = k == 0 ? GVP_LINK_START2 : GVP_LINK_START3;
        } else if (k - o1 < o2) {
            const int k2 = k - o1;
            // Counted back from the end, leaving out the last segment: with 6 points k2 = 0 gives
            // segment 3, between points 3 and 4.
            seg = n - k2 - 3;
            code = k2 == 0 ? GVP_LINK_END2 : GVP_LINK_END3;
        } else if (k - o1 - o2 == 0 && m_aEdgeInfo.nMiddleLine != -1) {
            seg = m_aEdgeInfo.nMiddleLine;
        }
        // The line numbers come from m_aEdgeInfo and may not fit the present track. Such a handle
        // is null, so callers must expect null even below GetHdlCount.
        if (seg <= 0 || seg + 1 >= n)
            return nullptr;
        const GVPPoint& a = t[quint16(seg)];
        const GVPPoint& b = t[quint16(seg + 1)];
        return make(Middle(a, b), code);
    }
    if (style == 1 && n == 4) {
        // With a free start the first bend has no handle, so index 2 moves on to the second one: j
        // = 3, point t[2].
        const int j = GetConnectedNode(1) ? index : index + 1;
        if (j < 2 || j > 3)
            return nullptr;
        return make(t[quint16(j - 1)], j == 2 ? GVP_LINK_START2 : GVP_LINK_END2);
    }
    return nullptr;
}

// ---- dragging a handle ----

int CGVLinkShape::BegDrag(CGVDragStat& drag) const
{
    if (IsFreePolyline())
        return ImpFreeBegDrag(drag);
    const GVPHdl* hdl = drag.GetHdl();
    if (!hdl)
        return 0;
    drag.SetAttributeDrag(1);
    auto* data = new ImpLinkDragData;
    data->aTrack = *m_pEdgeTrack;
    data->aCon1 = m_aCon1;
    data->aCon2 = m_aCon2;
    data->aInfo = m_aEdgeInfo;
    const quint16 num = hdl->GetObjHdlNum();
    if (num <= 1) {
        drag.SetGeoAndAttributeDrag(1);
        drag.SetNoSnap(1);
        // Must point into the drag data and not at the member, or moving the mouse would change
        // the real connection.
        data->pDragCon = num == 0 ? &data->aCon1 : &data->aCon2;
    }
    drag.SetUserData(data);
    return 1;
}

int CGVLinkShape::MovDrag(CGVDragStat& drag) const
{
    if (IsFreePolyline())
        return ImpFreeMovDrag(drag);
    ImpLinkDragData* data = DragData(drag);
    const GVPHdl* hdl = drag.GetHdl();
    if (!data || !hdl)
        return 0;
    const GVPPoint p = drag.GetCurrentPoint();
    data->aTrack = *m_pEdgeTrack;
    data->aInfo = m_aEdgeInfo;
    const quint16 num = hdl->GetObjHdlNum();
    if (num <= 1) {
        // Freed first, so without a page view the end counts as unattached and simply follows the
        // mouse.
        data->pDragCon->pObj = nullptr;
        if (CGVPageView* pv = drag.GetPageView()) {
            // Passing this connector keeps the finder from offering it as its own target.
            ImpFindConnector(p, *pv, *data->pDragCon, this);
            if (CGVCreateView* view = MarkerView(drag))
                view->SetConnectMarker(*data->pDragCon, *pv);
        }
        const int n = data->aTrack.GetPointCount();
        if (n == 0)
            data->aTrack.Insert(0, p, XPOLY_NORMAL);
        else
            data->aTrack[quint16(num == 0 ? 0 : n - 1)] = p;
        // Line offsets belong to the old route and make no sense once an end moves.
        data->aInfo.ClearOffsets();
    } else if (const auto* edge = dynamic_cast<const ImpEdgeHdl*>(hdl)) {
        const GVPPoint& first = drag.GetFirstPoint();
        // Measured from where the drag began and added to the connector's own offset, so moves do
        // not pile up: from x = 100 to 130 with an offset of 10 gives 40.
        const long amount = edge->IsHorzDrag() ? p.x - first.x : p.y - first.y;
        const int code = edge->GetLineCode();
        const long was = data->aInfo.ImpGetLineVersatz(code, data->aTrack);
        data->aInfo.ImpSetLineVersatz(code, data->aTrack, was + amount);
    }
    // Routes with the drag copies of ends and info; EndDrag later takes over this result without
    // routing again.
    data->aTrack = ImpCalcEdgeTrack(data->aTrack, data->aCon1, data->aCon2, &data->aInfo);
    return 1;
}

int CGVLinkShape::EndDrag(CGVDragStat& drag)
{
    if (IsFreePolyline())
        return ImpFreeEndDrag(drag);
    HideMarker(drag);
    ImpLinkDragData* data = DragData(drag);
    const GVPHdl* hdl = drag.GetHdl();
    if (!data || !hdl)
        return 0;
    const quint16 num = hdl->GetObjHdlNum();
    // Shared by the refused and the completed drag. It drops the drag data, so anything needed
    // from there must be copied out before. The dirty flag is cleared here because ConnectToNode
    // sets it, though the track taken over is already routed.
    auto finish = [this, &drag]() {
        ImpSetEdgeInfoToAttr();
        drag.SetUserData(nullptr);
        m_bEdgeTrackUserDefined = 0;
        m_bEdgeTrackDirty = 0;
        SetChanged();
        SetRectsDirty(0);
        SendRepaintBroadcast();
    };
    int locked = 0;
    // Only the two ends can be locked; for a segment handle the value stays 0.
    if (num <= 1)
        GetPropBoolValue(locked, num == 0 ? 2012 : 2013);
    if (locked) {
        // A locked end refuses the drag and the connector stays as it was.
        finish();
        return 0;
    }
    const GVPRect old = m_pUserCall ? GetBoundRect() : GVPRect();
    // Sent while the old track is still in place; finish sends it again for the new one, so both
    // areas are repainted.
    SendRepaintBroadcast();
    *m_pEdgeTrack = data->aTrack;
    m_aEdgeInfo = data->aInfo;
    if (num <= 1) {
        GVPObjConnection& end = num == 0 ? m_aCon1 : m_aCon2;
        // Must come before the copy below. It takes the registration off the old shape, which it
        // finds through the member; copying first would overwrite that pointer and leave the old
        // shape notifying this connector. The copy then brings the glue point id and flags.
        ConnectToNode(num == 0 ? 1 : 0, data->pDragCon->pObj);
        end = *data->pDragCon;
    }
    finish();
    SendUserCall(GVP_USERCALL_RESIZE, old);
    return 1;
}

void CGVLinkShape::BrkDrag(CGVDragStat& drag) const
{
    if (IsFreePolyline()) {
        ImpFreeBrkDrag(drag);
        return;
    }
    HideMarker(drag);
    // Nothing needs restoring, since the moves worked on the copies alone.
    drag.SetUserData(nullptr);
}

QString CGVLinkShape::GetDragComment(const CGVDragStat&, int, int) const
{
    return QStringLiteral("drag");
}

void CGVLinkShape::TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const
{
    if (IsFreePolyline()) {
        ImpFreeTakeDragPoly(drag, poly);
        return;
    }
    poly.Clear();
    // Without drag data the outline stays empty.
    if (const ImpLinkDragData* data = DragData(drag))
        poly.Insert(data->aTrack);
}

// ---- creation ----

void CGVLinkShape::ImpFindAndConnect(const GVPPoint& p, CGVPageView& pageView, int tail)
{
    // The finder rewrites the whole end: leave the old shape first so that
    // its listener registration goes with it.
    DisconnectFromNode(tail);
    GVPObjConnection& con = tail ? m_aCon1 : m_aCon2;
    ImpFindConnector(p, pageView, con, this);
    CGVDrawShape* target = con.pObj;
    // ConnectToNode begins by leaving the shape in pObj, and this connector is not registered with
    // the finder's target yet. Hence the pointer is taken out and handed over, while the id and
    // flags the finder wrote stay in the record.
    con.pObj = nullptr;
    ConnectToNode(tail, target);
}

int CGVLinkShape::BegCreate(CGVDragStat& drag)
{
    drag.SetNoSnap(1);
    m_pEdgeTrack->SetPointCount(0);
    // The track starts with two points, the press and the current position, so the router has both
    // ends from the outset.
    m_pEdgeTrack->Insert(0, drag.GetFirstPoint(), XPOLY_NORMAL);
    m_pEdgeTrack->Insert(1, drag.GetCurrentPoint(), XPOLY_NORMAL);
    if (CGVPageView* pv = drag.GetPageView())
        ImpFindAndConnect(drag.GetFirstPoint(), *pv, 1);
    *m_pEdgeTrack = ImpCalcEdgeTrack(*m_pEdgeTrack, m_aCon1, m_aCon2, &m_aEdgeInfo);
    SetRectsDirty(0);
    return 1;
}

int CGVLinkShape::MovCreate(CGVDragStat& drag)
{
    const int n = m_pEdgeTrack->GetPointCount();
    if (n == 0)
        m_pEdgeTrack->Insert(0, drag.GetCurrentPoint(), XPOLY_NORMAL);
    else
        (*m_pEdgeTrack)[quint16(n - 1)] = drag.GetCurrentPoint();
    if (CGVPageView* pv = drag.GetPageView()) {
        ImpFindAndConnect(drag.GetCurrentPoint(), *pv, 0);
        if (CGVCreateView* view = MarkerView(drag))
            view->SetConnectMarker(m_aCon2, *pv);
    }
    SetRectsDirty(0);
    *m_pEdgeTrack = ImpCalcEdgeTrack(*m_pEdgeTrack, m_aCon1, m_aCon2, &m_aEdgeInfo);
    // Joining a target has just set this flag, but the track is freshly routed.
    m_bEdgeTrackDirty = 0;
    return 1;
}

int CGVLinkShape::EndCreate(CGVDragStat& drag, gvpCreateCmd cmd)
{
    HideMarker(drag);
    SetRectsDirty(0);
    // Unless cmd is 2, a single point is not enough to finish, and nothing is joined or stored.
    if (cmd != 2 && drag.GetPointCount() <= 1)
        return 0;
    // The shape pointer is passed by value, so it survives the disconnect at the start of
    // ConnectToNode and the same shape is registered anew. A joined end also marks the track for
    // another routing.
    ConnectToNode(1, m_aCon1.pObj);
    ConnectToNode(0, m_aCon2.pObj);
    m_aCon1.ResetTemp();
    m_aCon2.ResetTemp();
    ImpSetEdgeInfoToAttr();
    return 1;
}

int CGVLinkShape::BckCreate(CGVDragStat& drag)
{
    HideMarker(drag);
    return 0;
}

void CGVLinkShape::BrkCreate(CGVDragStat& drag)
{
    HideMarker(drag);
}

void CGVLinkShape::TakeCreatePoly(const CGVDragStat&, YPLXPolyPolygon& poly) const
{
    poly.Clear();
    // Creation routes directly in the member, so the track itself is the preview.
    poly.Insert(*m_pEdgeTrack);
}

void CGVLinkShape::NspToggleEdgeXor(const CGVDragStat& drag, FXPainter& painter, int tail1, int tail2,
                                    int detail) const
{
    // Own-shape drags and handle moves do not move joined shapes.
    CGVDragMethod* method = drag.GetDragMethod();
    if (!method || method->IsA(&GVPDragObjOwn::CreateType) || method->IsA(&GVPDragMovHdl::CreateType))
        return;
    // The connector's points are page points; the method's reference
    // points are view points.
    const GVPPoint offset = drag.GetPageView() ? drag.GetPageView()->GetOffset() : GVPPoint(0, 0);
    if (detail && method->IsMoveOnly()) {
        // Route as if the joined shapes already stood where they are dragged.
        GVPObjConnection con1(m_aCon1);
        GVPObjConnection con2(m_aCon2);
        // Here tail1 and tail2 say whether the shape at each end is being moved; they do not
        // select an end as tail does elsewhere. Only the copies are shifted, so the preview leaves
        // the connector alone.
        if (tail1)
            method->MovPoint(con1.aObjOfs, offset);
        if (tail2)
            method->MovPoint(con2.aObjOfs, offset);
        // The router gets a pointer to this info and may write to it, so it works on a copy.
        gvpLinkInfoRec info(m_aEdgeInfo);
        painter.DrawXPolyLine(ImpCalcEdgeTrack(*m_pEdgeTrack, con1, con2, &info));
        return;
    }
    // Rubber band: one straight line between the ends.
    const YPLXPolygon& track = *m_pEdgeTrack;
    const quint16 n = track.GetPointCount();
    const auto endOf = [&](const GVPObjConnection& con, quint16 at) {
        // An end without a fixed glue point is drawn from the shape's centre, the others from the
        // track's own end. An empty track gives (0, 0) instead of reading a missing point.
        if (con.pObj && (con.bBestConnection || con.bBestVertex))
            return con.pObj->GetSnapRect().Center();
        return n ? track[at] : GVPPoint(0, 0);
    };
    GVPPoint p1 = endOf(m_aCon1, 0);
    // With no points n - 1 would wrap to 65535 as a quint16, so 0 is passed.
    GVPPoint p2 = endOf(m_aCon2, quint16(n ? n - 1 : 0));
    if (tail1)
        method->MovPoint(p1, offset);
    if (tail2)
        method->MovPoint(p2, offset);
    if (GVBasePainter* device = painter.mpPainter)
        device->DrawLine(p1, p2);
}
