// The connector's attachment: joining and leaving shapes, the target finder,
// the link queries and the glue points a connector offers other connectors.
#include "kernel/shapes/gvlinkshape.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvbaseview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvpmarkview.h"

#include <cstdlib>

// Joins a connector's two ends to shapes and answers what they are joined to. A nonzero tail means
// m_aCon1 and the first track point, zero means m_aCon2 and the last one. Joining drops the old
// shape first, so a null target just frees the end, and the listener registration follows the
// shape pointer. The finder only fills in a connection record and registers nothing, so its
// callers must do the joining. The glue point methods at the end let a connector serve as a target
// itself.
void CGVLinkShape::ConnectToNode(int tail, CGVDrawShape* shape)
{
    DisconnectFromNode(tail);
    // A connector never joins itself: it would listen to its own changes.
    if (!shape || shape == this)
        return;
    shape->AddListener(*this);
    (tail ? m_aCon1 : m_aCon2).pObj = shape;
    m_bEdgeTrackUserDefined = 0;
    m_bEdgeTrackDirty = 1;
}

void CGVLinkShape::DisconnectFromNode(int tail)
{
    GVPObjConnection& con = tail ? m_aCon1 : m_aCon2;
    if (!con.pObj)
        return;
    // Each end holds its own registration, so two ends may share a shape.
    con.pObj->RemoveListener(*this);
    con.pObj = nullptr;
}

CGVDrawShape* CGVLinkShape::GetConnectedNode(int tail) const
{
    // The stored shape alone is not enough: an end that ImpIsJoined rejects counts as free here,
    // while GetOtherNode looks at the bare pointers.
    CGVDrawShape* shape = (tail ? m_aCon1 : m_aCon2).pObj;
    return shape && ImpIsJoined(tail ? m_aCon1 : m_aCon2) ? shape : nullptr;
}

CGVDrawShape* CGVLinkShape::GetOtherNode(CGVDrawShape* shape)
{
    // With one end free there is no other shape, whichever one is asked about. If both ends share
    // a shape, that same shape is the answer.
    if (!m_aCon1.pObj || !m_aCon2.pObj)
        return nullptr;
    if (shape == m_aCon1.pObj)
        return m_aCon2.pObj;
    if (shape == m_aCon2.pObj)
        return m_aCon1.pObj;
    return nullptr;
}

int CGVLinkShape::FromPort(CGVPortShape& port)
{
    // On a free end the caller's port stays untouched, so the result must be checked before the
    // port is read.
    if (!m_aCon1.pObj)
        return 0;
    m_aCon1.GetPort(port);
    return 1;
}

int CGVLinkShape::ToPort(CGVPortShape& port)
{
    if (!m_aCon2.pObj)
        return 0;
    m_aCon2.GetPort(port);
    return 1;
}

int CGVLinkShape::IsFromPort(const CGVPortShape& port)
{
    CGVPortShape own;
    // The order matters: on a free end FromPort answers 0 and the unfilled port is never compared.
    return FromPort(own) && own.IsSameGluePoint(port) ? 1 : 0;
}

int CGVLinkShape::IsToPort(const CGVPortShape& port)
{
    CGVPortShape own;
    return ToPort(own) && own.IsSameGluePoint(port) ? 1 : 0;
}

CGVDrawShape* CGVLinkShape::GetLinkShape(const CGVPortShape* port)
{
    if (!port)
        return nullptr;
    CGVPortShape start, end;
    const bool hasStart = m_aCon1.GetPort(start);
    const bool hasEnd = m_aCon2.GetPort(end);
    // A port at the start yields the shape at the end, and the reverse. The start is tested first
    // and wins if both ends use the same glue point. The result is null when the opposite end is
    // free.
    if (hasStart && start.IsSameGluePoint(*port))
        return m_aCon2.pObj;
    if (hasEnd && end.IsSameGluePoint(*port))
        return m_aCon1.pObj;
    return nullptr;
}

// Tests by position, not by the stored id: the track's end point must equal one of the shape's
// glue points exactly.
int CGVLinkShape::CheckNodeConnection(int tail) const
{
    const GVPObjConnection& con = tail ? m_aCon1 : m_aCon2;
    const int n = m_pEdgeTrack->GetPointCount();
    if (!con.pObj || con.pObj->GetPage() != GetPage() || n == 0)
        return 0;
    const GVPPoint p = (*m_pEdgeTrack)[quint16(tail ? 0 : n - 1)];
    if (const CGVPortShapeList* list = con.pObj->GetGluePointList())
        for (quint16 i = 0; i < list->GetCount(); ++i)
            if (list->GetObject(i)->GetAbsolutePos(con.pObj) == p)
                return 1;
    // Numbers 0 to 3 are the vertices and 4 to 7 the corners, so i = 5 asks for corner 1.
    for (quint16 i = 0; i < 8; ++i) {
        const CGVPortShape g = i < 4 ? con.pObj->GetVertexGluePoint(i) : con.pObj->GetCornerGluePoint(quint16(i - 4));
        if (g.GetAbsolutePos(con.pObj) == p)
            return 1;
    }
    return 0;
}

// ---- the target finder ----

int CGVLinkShape::ImpFindConnector(const GVPPoint& p, CGVPageView& pageView, GVPObjConnection& con,
                                   const CGVLinkShape* edited, GVBasePainter* painter, int)
{
    // Cleared before any early return, so a miss leaves an empty record and not the previous
    // target.
    con.ResetVars();
    // The designer asks each shape for the glue point under the mouse.
    if (GV_GLOBAL::IsDesignerForm())
        return ImpDesignerFindConnector(p, pageView, con, edited, painter);
    CGVBaseView& view = pageView.GetView();
    if (!painter)
        painter = view.GetWinPainter();
    const GVPObjList* list = pageView.GetObjList();
    if (!painter || !list)
        return 0;
    const auto* markView = dynamic_cast<const GVPMarkView*>(&view);
    const int pixels = markView ? markView->GetMarkHdlSizePixel() : 7;
    // The reach is set in pixels and converted, so it keeps its size on screen at any zoom.
    const GVPSize tol = painter->PixelToLogic(GVPSize(pixels, pixels));
    const GVPRect area(p.x - tol.cx, p.y - tol.cy, p.x + tol.cx, p.y + tol.cy);
    // Half the reach, but at least 1: a tol.cx of 7 gives 3, while 1 would give 0 and is raised.
    const quint16 hitTol = quint16(qMax(tol.cx / 2, 1));
    const bool vertexOn = markView ? markView->IsAutoVertexConnectors() != 0 : true;
    const bool cornerOn = markView ? markView->IsAutoCornerConnectors() != 0 : false;
    // Takes away the centre and the body hit; ports, vertices and corners can still be caught.
    const bool suppress = edited && edited->m_bSuppressDefaultConnect;
    const GVSetOfByte& layers = pageView.GetVisibleLayers();

    GVPObjConnection test;
    bool found = false;
    // Runs from the end of the list and stops at the first shape that catches the point. The index
    // is signed because an empty list starts it at -1.
    for (long i = long(list->count()) - 1; i >= 0 && !found; --i) {
        CGVDrawShape* shape = list->GetObj(quint32(i));
        if (!shape || shape == edited || !shape->IsNode())
            continue;
        const quint16 layer = shape->GetLayer();
        // One bit per layer: layer 10 is bit 2 of byte 1. Numbers above 255 are refused before
        // they can index past the set.
        if (layer > 255 || !(layers.aData[layer / 8] & (1u << (layer % 8))))
            continue;
        if (!shape->GetBoundRect().IsOver(area))
            continue;
        test.ResetVars();
        const bool edge = shape->IsEdge() != 0;
        const CGVPortShapeList* ports = shape->GetGluePointList();
        const int k = ports ? ports->GetCount() : 0;
        bool portFound = false;
        quint64 best = 0xFFFFFFFFull;
        // One counter runs over the shape's own ports, four vertices, four corners and the centre.
        // With k = 2 these are 0-1, 2-5, 6-9 and 10.
        for (int c = 0; c < k + 9; ++c) {
            GVPPoint at;
            quint16 id = 0;
            const bool isVertex = c >= k && c < k + 4;
            const bool isCorner = c >= k + 4 && c < k + 8;
            const bool isCentre = c == k + 8;
            if (c < k) {
                const CGVPortShape* port = ports->GetObject(quint16(c));
                at = port->GetAbsolutePos(shape);
                id = port->m_nPortId;
            } else if (isVertex) {
                if (portFound || !vertexOn)
                    continue;
                id = quint16(c - k);
                at = shape->GetVertexGluePoint(id).GetAbsolutePos(shape);
            } else if (isCorner) {
                if (portFound || !cornerOn)
                    continue;
                id = quint16(c - k - 4);
                at = shape->GetCornerGluePoint(id).GetAbsolutePos(shape);
            } else {
                // Another connector offers no centre, just its ports and its vertex and corner
                // points.
                if (portFound || edge || suppress)
                    continue;
                at = shape->GetBoundRect().Center();
            }
            if (!area.IsInside(at))
                continue;
            found = true;
            // Ports come first in the count, so one port in reach shuts out vertices, corners and
            // centre, even nearer ones.
            if (c < k)
                portFound = true;
            // Horizontal plus vertical distance, taken in 64 bits so the subtraction cannot
            // overflow. On a tie the earlier candidate stays.
            const quint64 d = quint64(std::llabs(qint64(at.x) - p.x)) + quint64(std::llabs(qint64(at.y) - p.y));
            if (d < best) {
                best = d;
                test.pObj = shape;
                test.nConId = id;
                test.bAutoCorner = isCorner;
                test.bAutoVertex = isVertex;
                test.bBestConnection = 0;
                test.bBestVertex = isCentre;
            }
        }
        // Last resort when no point was in reach: a hit on the body joins the shape without naming
        // a point, which getGluePointIndex reports as -1.
        if (!found && !edge && !suppress && shape->CheckHit(p, hitTol, &layers)) {
            test.pObj = shape;
            test.bBestConnection = 1;
            found = true;
        }
    }
    if (found)
        con = test;
    return found ? 1 : 0;
}

// ---- glue point by number ----

void CGVLinkShape::setGluePointIndex(int tail, int index)
{
    GVPObjConnection& con = tail ? m_aCon1 : m_aCon2;
    // Index 4 names port id 0: the numbering getGluePointIndex answers. A
    // port that does not exist changes nothing, not even the flags.
    if (index >= 4) {
        const CGVPortShapeList* list = con.pObj ? con.pObj->GetGluePointList() : nullptr;
        // The range test must precede the cast: index 65540 would otherwise wrap round to port id
        // 0.
        if (!list || index - 4 > 0xFFFF || list->FindGluePoint(quint16(index - 4)) == 0xFFFF)
            return;
    }
    SendRepaintBroadcast();
    con.bAutoVertex = index >= 0 && index <= 3;
    // A negative index gives up the fixed point and leaves the choice open.
    con.bBestConnection = con.bBestVertex = index < 0;
    if (index <= 3) {
        con.nConId = quint16(index < 0 ? 0 : index);
    } else {
        con.nConId = quint16(index - 4);
        // A port id read as a corner number would name another glue point.
        con.bAutoCorner = 0;
    }
    SetChanged();
    SetRectsDirty(0);
    ImpRecalcEdgeTrack();
    m_bEdgeTrackDirty = 1;
}

int CGVLinkShape::getGluePointIndex(int tail) const
{
    const GVPObjConnection& con = tail ? m_aCon1 : m_aCon2;
    // The order of the tests decides: an open choice answers -1 whatever nConId holds, a vertex
    // answers 0 to 3, and port id 3 answers 7.
    if (con.bBestConnection)
        return -1;
    if (con.bAutoVertex)
        return con.nConId;
    return con.nConId + 4;
}

// ---- the connector as a target ----

CGVPortShape CGVLinkShape::GetVertexGluePoint(quint16 index) const
{
    const GVPPoint ref = GetSnapRect().Center();
    GVPPoint at = ref;
    const int n = m_pEdgeTrack->GetPointCount();
    if (n > 0) {
        const YPLXPolygon& t = *m_pEdgeTrack;
        // Vertices 2 and 3 stand for the start and the end, but only while that end is free.
        // Otherwise they fall back to the middle of the track, like 0 and 1.
        if (index == 2 && !GetConnectedNode(1))
            at = t[0];
        else if (index == 3 && !GetConnectedNode(0))
            at = t[quint16(n - 1)];
        else if (n % 2)
            at = t[quint16(n / 2)];
        else
            at = GVPPoint((t[quint16(n / 2 - 1)].x + t[quint16(n / 2)].x) / 2,
                          (t[quint16(n / 2 - 1)].y + t[quint16(n / 2)].y) / 2);
    }
    CGVPortShape port;
    // Stored as an offset from the snap rectangle's centre; an empty track gives (0, 0), the
    // centre itself.
    port.m_ptPortPos = GVPPoint(at.x - ref.x, at.y - ref.y);
    port.m_nEscDir = 0;
    port.m_nPortId = 0;
    port.m_nAlign = 0;
    port.m_bNoPercent = 1;
    port.m_bReallyAbsolute = 0;
    port.m_nPortType = 0;
    return port;
}

CGVPortShape CGVLinkShape::GetCornerGluePoint(quint16 index) const
{
    // A connector has no corners of its own, so the numbers mean the same as for vertices.
    return GetVertexGluePoint(index);
}
