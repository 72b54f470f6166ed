// Ports, implied glue points and the connector queries of a shape.
#include "kernel/items/gvglobal.h"
#include "kernel/shape/gvdrawshape.h"

#include "kernel/model/gvbroadcaster.h"
#include "kernel/shape/gvpobjplusdata.h"
#include "kernel/shapes/gvportshape.h"

#include <cmath>
#include <cstdlib>

namespace {

// Node 1 of a link is its start and node 0 its end. The direction tests below go through this
// pair, so swapping the numbers would reverse them all.
CGVDrawShape* StartOf(const CGVDrawShape* link)
{
    return link->GetConnectedNode(1);
}

CGVDrawShape* EndOf(const CGVDrawShape* link)
{
    return link->GetConnectedNode(0);
}

// Also checks against what the caller's list held before, not just against the links added by the
// current call.
void AppendOnce(QList<CGVDrawShape*>& list, CGVDrawShape* shape)
{
    if (!list.contains(shape))
        list.append(shape);
}

using LinkLister = void (CGVDrawShape::*)(QList<CGVDrawShape*>&);
using LinkWalk = int (CGVDrawShape::*)(QList<CGVDrawShape*>&);

// Adds the shapes at the other end of the listed links and walks on from
// each new one. The list is the only record of visited shapes, so cycles end.
int WalkLinks(CGVDrawShape& shape, QList<CGVDrawShape*>& shapes, LinkLister listLinks, LinkWalk walk)
{
    QList<CGVDrawShape*> all;
    (shape.*listLinks)(all);
    // Counts the shapes first reached from this one, not those found deeper: walking the chain
    // A-B-C from A adds B and C but returns 1.
    int count = 0;
    for (CGVDrawShape* link : all) {
        CGVDrawShape* other = shape.GetOtherEndShapeOnLink(link);
        if (other && !shapes.contains(other)) {
            // Must come before the walk goes on, or two shapes linked to each other would recurse
            // without end. The starting shape is not entered by itself, so an undirected walk from
            // A over A-B adds B and then A, unless the caller listed A beforehand.
            shapes.append(other);
            (other->*walk)(shapes);
            ++count;
        }
    }
    return count;
}

// The links of the list that join two shapes.
void AppendJoining(QList<CGVDrawShape*>& links, const QList<CGVDrawShape*>& candidates)
{
    // A link with a loose end is skipped; the rest are appended without a check for links already
    // in the list.
    for (CGVDrawShape* link : candidates)
        if (StartOf(link) && EndOf(link))
            links.append(link);
}

} // namespace

// Implied glue points are offsets from the snap centre in logical units.
static CGVPortShape MakeGluePoint(const CGVDrawShape& shape, const GVPPoint& onBound)
{
    const GVPPoint centre = shape.GetSnapRect().Center();
    CGVPortShape port;
    port.m_nPortType = 0;
    // Marks the position as plain offsets: with the centre at (50, 50), a point at (100, 50) is
    // stored as (50, 0).
    port.m_bNoPercent = 1;
    port.m_ptPortPos = GVPPoint(onBound.x - centre.x, onBound.y - centre.y);
    return port;
}

// The middles of the bound rectangle's sides, clockwise from the top: 0 top, 1 right, 2 bottom, 3
// left. An empty rectangle has no sides to halve, so its four points fall together on its origin.
CGVPortShape CGVDrawShape::GetVertexGluePoint(quint16 index) const
{
    const GVPRect& r = GetBoundRect();
    GVPPoint p(0, 0);
    if (index < 4) {
        if (r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY) {
            p = GVPPoint(r.left, r.top);
        } else {
            const int midX = qMin(r.left, r.right) + std::abs(r.right - r.left) / 2;
            // Halving the difference, not the sum, avoids overflow with large coordinates of the
            // same sign: 100 and 140 give 100 + 20 = 120.
            const int midY = r.top + (r.bottom - r.top) / 2;
            switch (index) {
            case 0: p = GVPPoint(midX, qMin(r.top, r.bottom)); break;
            case 1: p = GVPPoint(qMax(r.left, r.right), midY); break;
            case 2: p = GVPPoint(midX, qMax(r.top, r.bottom)); break;
            default: p = GVPPoint(qMin(r.left, r.right), midY); break;
            }
        }
    }
    return MakeGluePoint(*this, p);
}

CGVPortShape CGVDrawShape::GetCornerGluePoint(quint16 index) const
{
    const GVPRect& r = GetBoundRect();
    // An empty side falls back to the opposite edge, so the marker does not enter the offset as if
    // it were a coordinate. The corners then run clockwise from the top left.
    const int right = r.right == GVP_RECT_EMPTY ? r.left : r.right;
    const int bottom = r.bottom == GVP_RECT_EMPTY ? r.top : r.bottom;
    GVPPoint p(0, 0);
    switch (index) {
    case 0: p = GVPPoint(r.left, r.top); break;
    case 1: p = GVPPoint(right, r.top); break;
    case 2: p = GVPPoint(right, bottom); break;
    case 3: p = GVPPoint(r.left, bottom); break;
    default: break;
    }
    return MakeGluePoint(*this, p);
}

int CGVDrawShape::CreateDefaultPort(double fx, double fy, int escDir)
{
    const GVPRect& r = GetSnapRect();
    // The fractions span the width with both edges counted: from 10 to 19, fx 0.5 gives 10 * 0.5 +
    // 10 = 15, and fx 1 gives 20. Working in double keeps the + 1 from overflowing an int.
    const GVPPoint p(int(std::trunc((double(r.right) + 1 - r.left) * fx + r.left)),
                     int(std::trunc((double(r.bottom) + 1 - r.top) * fy + r.top)));
    return AddNewPort(p, escDir);
}

void CGVDrawShape::AddPort(double fx, double fy, int escDir)
{
    CreateDefaultPort(fx, fy, escDir);
}

int CGVDrawShape::AddNewPort(const GVPPoint& p, int escDir)
{
    // Creates the shape's list if there is none yet, unlike the lookups and removals below, which
    // leave a shape without ports as it is.
    CGVPortShapeList* list = ForceGluePointList();
    const quint16 index = list->Insert(CGVPortShape());
    // The position is set on the object inside the list, after the insertion, and SetAbsolutePos
    // gets the shape because p is absolute while ports are kept relative to their owner.
    CGVPortShape* port = list->GetObject(index);
    port->m_nEscDir = quint16(escDir);
    port->SetAbsolutePos(p, this);
    return index;
}

CGVPortShape* CGVDrawShape::GetPortAt(const int& index)
{
    const CGVPortShapeList* list = GetGluePointList();
    const quint16 i = quint16(index);
    // Null covers both a shape without a list and an index past its end. An index of -1 becomes
    // 65535 in the cast and fails the same test.
    return list && i < list->GetCount() ? list->GetObject(i) : nullptr;
}

void CGVDrawShape::RemovePort(const int& index)
{
    if (CGVPortShapeList* list = GetGluePointList())
        list->Delete(quint16(index));
}

void CGVDrawShape::RemoveAllPorts()
{
    if (CGVPortShapeList* list = GetGluePointList())
        list->Clear();
}

void CGVDrawShape::RemoveAllLinks()
{
    if (m_pPlusData && m_pPlusData->pBroadcast && IsNode())
        m_pPlusData->pBroadcast->Clear();
}

void CGVDrawShape::GetAllPorts(QList<CGVPortShape>& ports)
{
    // The list may already hold another shape's ports, so just the entries added from here on are
    // given this shape as owner.
    const int first = ports.size();
    for (quint16 i = 0; i < 4; ++i)
        ports.append(GetVertexGluePoint(i));
    for (quint16 i = 0; i < 4; ++i)
        ports.append(GetCornerGluePoint(i));
    if (const CGVPortShapeList* list = GetGluePointList())
        for (quint16 i = 0, n = list->GetCount(); i < n; ++i)
            ports.append(*list->GetObject(i));
    for (int i = first; i < ports.size(); ++i)
        ports[i].m_pPortOwner = this;
}

int CGVDrawShape::GetAllPortsCenters(QList<GVPPoint>& centers) const
{
    // Covers the ports stored in the list alone, without the eight implied glue points of
    // GetAllPorts. The result is 1 even if nothing was added.
    if (const CGVPortShapeList* list = GetGluePointList())
        for (quint16 i = 0, n = list->GetCount(); i < n; ++i)
            centers.append(list->GetObject(i)->GetAbsolutePos(this));
    return 1;
}

void CGVDrawShape::GetBoundPts(QList<GVPPoint>& pts)
{
    // The base shape has no such points. The list is emptied here, while the port and link queries
    // append to theirs.
    pts.clear();
}

void CGVDrawShape::GetAllLinks(QList<CGVDrawShape*>& links)
{
    // Links are found as listeners on the shape's broadcaster, so a shape that is not a node, or
    // has no broadcaster yet, has none.
    if (!m_pPlusData || !m_pPlusData->pBroadcast || !IsNode())
        return;
    const CGVBroadcaster& b = *m_pPlusData->pBroadcast;
    for (quint16 i = 0, n = b.GetListenerCount(); i < n; ++i) {
        // Listeners can be of other classes and shapes that are not edges, hence the cast and the
        // IsEdge test. Duplicates are not removed here; the directed queries below do that with
        // AppendOnce.
        auto* shape = dynamic_cast<CGVDrawShape*>(b.GetListener(i));
        if (shape && shape->IsEdge())
            links.append(shape);
    }
}

void CGVDrawShape::GetAllFromLinks(QList<CGVDrawShape*>& links)
{
    QList<CGVDrawShape*> all;
    GetAllLinks(all);
    // The designer's layered layout marks a link it has counted with layer 1001.
    const bool designer = GV_GLOBAL::IsDesignerForm();
    // The skip also reaches GetShapesLinkedFrom and DestinationLinksUnique, which build on this
    // list, but not GetAllToLinks or GetNodesFromThis.
    for (CGVDrawShape* link : all)
        if (StartOf(link) == this && !(designer && link->m_aLayoutState[5] == 1001))
            AppendOnce(links, link);
}

void CGVDrawShape::GetAllToLinks(QList<CGVDrawShape*>& links)
{
    QList<CGVDrawShape*> all;
    GetAllLinks(all);
    for (CGVDrawShape* link : all)
        if (EndOf(link) == this)
            AppendOnce(links, link);
}

int CGVDrawShape::HasLink()
{
    QList<CGVDrawShape*> all;
    GetAllLinks(all);
    return all.isEmpty() ? 0 : 1;
}

int CGVDrawShape::GetOtherPort(CGVPortShape& port, CGVDrawShape* link)
{
    QList<CGVDrawShape*> all;
    GetAllLinks(all);
    // Just links listening to this shape are accepted; for others port is left untouched and the
    // result is 0.
    if (!link || !all.contains(link))
        return 0;
    // The start is tested first, so a link from the shape to itself yields its end port.
    return StartOf(link) == this ? link->ToPort(port) : link->FromPort(port);
}

CGVDrawShape* CGVDrawShape::GetOtherNode(CGVDrawShape* link)
{
    QList<CGVDrawShape*> all;
    GetAllLinks(all);
    if (!link || !all.contains(link))
        return nullptr;
    // A link with a loose far end gives null as well, so null does not prove that the link is
    // foreign to this shape.
    return StartOf(link) == this ? EndOf(link) : StartOf(link);
}

int CGVDrawShape::GetNodesLinked(QList<CGVDrawShape*>& nodes)
{
    QList<CGVDrawShape*> all;
    GetAllLinks(all);
    for (CGVDrawShape* link : all) {
        CGVDrawShape* start = StartOf(link);
        // For a link from the shape to itself both ends are this shape, and it is listed as its
        // own neighbour. Two links to the same node list that node twice.
        CGVDrawShape* other = start != this ? start : EndOf(link);
        if (other)
            nodes.append(other);
    }
    return 1;
}

void CGVDrawShape::GetNodesFromThis(QList<CGVDrawShape*>& nodes)
{
    QList<CGVDrawShape*> all;
    GetAllLinks(all);
    for (CGVDrawShape* link : all)
        if (StartOf(link) == this && EndOf(link))
            nodes.append(EndOf(link));
}

void CGVDrawShape::GetNodesToThis(QList<CGVDrawShape*>& nodes)
{
    QList<CGVDrawShape*> all;
    GetAllLinks(all);
    for (CGVDrawShape* link : all)
        if (EndOf(link) == this && StartOf(link))
            nodes.append(StartOf(link));
}

int CGVDrawShape::GetAllLinkShapes(QList<CGVDrawShape*>& shapes)
{
    // The ports are asked one by one, implied and own alike, and their counts summed. They are
    // temporary copies, so this shape is passed along with each request.
    QList<CGVPortShape> ports;
    GetAllPorts(ports);
    int count = 0;
    for (CGVPortShape& port : ports)
        count += port.GetLinkShapes(shapes, this);
    return count;
}

int CGVDrawShape::GetAllLinkToShapes(QList<CGVDrawShape*>& shapes)
{
    QList<CGVPortShape> ports;
    GetAllPorts(ports);
    int count = 0;
    for (CGVPortShape& port : ports)
        count += port.GetLinkToThisPortShapes(shapes, this);
    return count;
}

int CGVDrawShape::GetAllLinkFromShapes(QList<CGVDrawShape*>& shapes)
{
    QList<CGVPortShape> ports;
    GetAllPorts(ports);
    int count = 0;
    for (CGVPortShape& port : ports)
        count += port.GetLinkFromThisPortShapes(shapes, this);
    return count;
}

CGVDrawShape* CGVDrawShape::GetOtherEndShapeOnLink(CGVDrawShape* link)
{
    if (!link)
        return nullptr;
    // Works from the link's ends alone, without looking through the listeners as GetOtherNode
    // does. A link that does not touch this shape gives null, which ends that branch in WalkLinks.
    if (StartOf(link) == this)
        return EndOf(link);
    if (EndOf(link) == this)
        return StartOf(link);
    return nullptr;
}

CGVPortShape CGVDrawShape::GetOtherEndPortOnLink(CGVDrawShape* link)
{
    CGVPortShape from;
    CGVPortShape to;
    // Both ports must be found even though one is returned. If either is missing, or the link does
    // not touch this shape, the result is a default port.
    if (link && link->FromPort(from) && link->ToPort(to)) {
        if (StartOf(link) == this)
            return to;
        if (EndOf(link) == this)
            return from;
    }
    return CGVPortShape();
}

int CGVDrawShape::GetShapesLinked(QList<CGVDrawShape*>& shapes)
{
    // Passes itself as the next step, so each shape reached is searched by the same rule, here in
    // both directions.
    return WalkLinks(*this, shapes, &CGVDrawShape::GetAllLinks, &CGVDrawShape::GetShapesLinked);
}

int CGVDrawShape::GetShapesLinkedTo(QList<CGVDrawShape*>& shapes)
{
    // Walks against the direction of the links: with A to B to C, starting from C adds B and then
    // A.
    return WalkLinks(*this, shapes, &CGVDrawShape::GetAllToLinks, &CGVDrawShape::GetShapesLinkedTo);
}

int CGVDrawShape::GetShapesLinkedFrom(QList<CGVDrawShape*>& shapes)
{
    // Walks along the links: with A to B to C, starting from A adds B and then C.
    return WalkLinks(*this, shapes, &CGVDrawShape::GetAllFromLinks, &CGVDrawShape::GetShapesLinkedFrom);
}

int CGVDrawShape::IsShapeLinked(CGVDrawShape* shape)
{
    if (!shape)
        return 0;
    QList<CGVDrawShape*> all;
    GetAllLinks(all);
    // Looks at direct links alone; a shape reached through a third one gives 0. GetShapesLinked is
    // the query that goes further.
    for (CGVDrawShape* link : all)
        if (StartOf(link) == shape || EndOf(link) == shape)
            return 1;
    return 0;
}

void CGVDrawShape::SourceLinksUnique(QList<CGVDrawShape*>& links)
{
    QList<CGVDrawShape*> to;
    GetAllToLinks(to);
    // Incoming links with both ends attached. They are distinct among themselves, but one already
    // in the caller's list is added again.
    AppendJoining(links, to);
}

void CGVDrawShape::DestinationLinksUnique(QList<CGVDrawShape*>& links)
{
    QList<CGVDrawShape*> from;
    GetAllFromLinks(from);
    // The same for outgoing links, with the designer form's skip of counted links applied by
    // GetAllFromLinks.
    AppendJoining(links, from);
}
