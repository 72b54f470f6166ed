/*
 * Checks the glue points of a shape and the questions it answers about connectors attached to it.
 * A shape offers four edge middles and four corners by itself and can be given further ports.
 * Connectors join two nodes, and the shape finds them through its listeners, sorting them into
 * outgoing (their tail is here) and incoming ones. The tests place nodes on one shared page, join
 * them with real connectors and compare the lists of connectors, neighbours and far ports.
 * Connectors must be destroyed before the nodes they join.
 */
#include "kernel/model/gvbroadcaster.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shape/gvpobjplusdata.h"
#include "kernel/shapes/gvportshape.h"

#include "tests/kernel/geometry/gvptestformat.h"
#include "tests/kernel/shape/shapetestkit.h"

#include <memory>

namespace {

// The nodes and connectors of a test live on one page, so that the
// connectors count their ends as joined.
CGVPage* linkPage()
{
    // Both statics are built on the first call and shared by the tests that follow. The model
    // comes first because the page is allocated from it.
    static CGVDataModel model;
    static CGVPage* page = [] {
        CGVPage* p = model.AllocPage(0);
        model.InsertPage(p);
        return p;
    }();
    return page;
}

// Names how a connection's number is read: as one of the edge middles, one of the corners, or the
// id of an added port.
enum class Glue { Vertex, Corner, Port };

// Joins one end of the connector to a glue point of the node by number.
void attach(CGVLinkShape& l, bool tail, CGVDrawShape& node, Glue kind, quint16 id)
{
    // The page is set before connecting, since an end counts as joined only when connector and
    // node share one.
    l.SetPage(linkPage());
    l.ConnectToNode(tail ? 1 : 0, &node);
    GVPObjConnection& con = tail ? l.m_aCon1 : l.m_aCon2;
    // The flags that let the connector choose a glue point itself are cleared, so the number given
    // here decides. These fields are written after ConnectToNode so that they have the last word.
    con.bBestConnection = con.bBestVertex = 0;
    // For a port both automatic flags stay 0, and nConId is then a port id instead of a position
    // number.
    con.bAutoVertex = kind == Glue::Vertex;
    con.bAutoCorner = kind == Glue::Corner;
    con.nConId = id;
}

// A listener that is a shape but not an edge.
class PlainShapeListener : public CGVDrawShape
{
};

// Stands in for a shape that can be connected to but does not count as a node, which the link
// methods check through IsNode.
class NoNode : public CGVDrawShape
{
public:
    int IsNode() const override { return 0; }
};

// Keeps a shape on the shared page for the length of a test. The shape is a member and not owned
// by the page, so the destructor has to take it out; otherwise the page would keep a pointer to a
// dead object.
struct Node
{
    explicit Node(const GVPRect& r = GVPRect(0, 0, 100, 50))
    {
        shape.NbcSetSnapRect(r);
        linkPage()->InsertObject(&shape);
    }
    ~Node()
    {
        // The list is null if the shape is on no page, and then there is nothing to remove.
        if (GVPObjList* list = shape.GetObjList())
            list->NbcRemoveObject(shape.GetOrdNum());
    }
    CGVDrawShape shape;
};

// Links are declared after the nodes they join so that they go first.
std::unique_ptr<CGVLinkShape> link(CGVDrawShape& from, CGVDrawShape& to)
{
    auto l = std::make_unique<CGVLinkShape>();
    // The connector leaves the right middle of the first node (vertex 1) and arrives at the left
    // middle of the second (vertex 3). The port offsets expected later depend on these numbers.
    attach(*l, true, from, Glue::Vertex, 1);
    attach(*l, false, to, Glue::Vertex, 3);
    return l;
}

} // namespace

class tst_GVDrawShapePorts : public QObject
{
    Q_OBJECT

private slots:
    void impliedGluePoints_data();
    void impliedGluePoints();
    void allPortsWithoutPortList();
    void addAndRemovePorts();
    void linkDirections();
    void loneEndIsSkipped();
    void shapesLinkedWalkOnce();
    void otherListenersAreNoLinks();
    void removeAllLinks();
    void linksThroughPorts();
};

void tst_GVDrawShapePorts::impliedGluePoints_data()
{
    QTest::addColumn<GVPRect>("bound");
    QTest::addColumn<bool>("corner");
    QTest::addColumn<int>("index");
    QTest::addColumn<GVPPoint>("offset");
    // Offsets are measured from the centre, here (50, 25). Vertices run clockwise from the top
    // middle, corners clockwise from the top left, so vertex 0 at (50, 0) is stored as (0, -25).
    const GVPRect r(0, 0, 100, 50);
    QTest::newRow("vertex 0, top middle") << r << false << 0 << GVPPoint(0, -25);
    QTest::newRow("vertex 1, right middle") << r << false << 1 << GVPPoint(50, 0);
    QTest::newRow("vertex 2, bottom middle") << r << false << 2 << GVPPoint(0, 25);
    QTest::newRow("vertex 3, left middle") << r << false << 3 << GVPPoint(-50, 0);
    QTest::newRow("corner 0") << r << true << 0 << GVPPoint(-50, -25);
    QTest::newRow("corner 2") << r << true << 2 << GVPPoint(50, 25);
    QTest::newRow("corner 3") << r << true << 3 << GVPPoint(-50, 25);
    // An index past 3 yields the point (0, 0), which less the centre (50, 25) is (-50, -25).
    QTest::newRow("vertex past the end is the origin") << r << false << 4 << GVPPoint(-50, -25);
    // The centre of (0, 0, 5, 3) truncates to (2, 1), so the right middle (5, 1) is 3 away, not
    // 2.5.
    QTest::newRow("odd extents truncate") << GVPRect(0, 0, 5, 3) << false << 1 << GVPPoint(3, 0);
    QTest::newRow("reversed edges, vertex on the upper edge")
        << GVPRect(100, 50, 0, 0) << false << 0 << GVPPoint(0, -25);
    // An empty rectangle has its centre and glue points all at the top-left point, so the offset
    // is zero and the empty marker never enters the result.
    QTest::newRow("empty, vertex at the corner") << GVPRect(10, 20, GVP_RECT_EMPTY, GVP_RECT_EMPTY) << false << 2
                                                 << GVPPoint(0, 0);
    QTest::newRow("empty, far corner at the corner") << GVPRect(10, 20, GVP_RECT_EMPTY, GVP_RECT_EMPTY) << true
                                                     << 2 << GVPPoint(0, 0);
}

void tst_GVDrawShapePorts::impliedGluePoints()
{
    QFETCH(GVPRect, bound);
    QFETCH(bool, corner);
    QFETCH(int, index);
    QFETCH(GVPPoint, offset);
    Node n(bound);
    const CGVPortShape p = corner ? n.shape.GetCornerGluePoint(quint16(index))
                                  : n.shape.GetVertexGluePoint(quint16(index));
    QCOMPARE(p.m_ptPortPos, offset);
    // The offset is in plain units and must not be scaled with the shape, unlike that of an added
    // port. The remaining fields stay neutral, so an implied point cannot be mistaken for an added
    // one.
    QCOMPARE(int(p.m_bNoPercent), 1);
    QCOMPARE(int(p.m_nAlign), 0);
    QCOMPARE(int(p.m_nEscDir), 0);
    QCOMPARE(int(p.m_nPortId), 0);
    QCOMPARE(p.m_nPortType, 0);
    QVERIFY(p.m_sPortName.isEmpty());
}

void tst_GVDrawShapePorts::allPortsWithoutPortList()
{
    Node n;
    QList<CGVPortShape> ports;
    n.shape.GetAllPorts(ports);
    QCOMPARE(ports.size(), 8);
    for (const CGVPortShape& p : ports)
        QCOMPARE(p.m_pPortOwner, &n.shape);
    // The vertices come first and the corners follow from index 4, so index 6 is corner 2, the
    // bottom right.
    QCOMPARE(ports[1].GetAbsolutePos(&n.shape), GVPPoint(100, 25));
    QCOMPARE(ports[6].GetAbsolutePos(&n.shape), GVPPoint(100, 50));
    QList<GVPPoint> centres;
    // The call succeeds but returns no points: it covers added ports, not the eight implied ones.
    QCOMPARE(n.shape.GetAllPortsCenters(centres), 1);
    QVERIFY(centres.isEmpty());
    QVERIFY(!n.shape.GetGluePointList());
    QVERIFY(!n.shape.GetPortAt(0));
    // Removing from a shape that never had a port list is accepted and does nothing.
    n.shape.RemovePort(0);
    n.shape.RemoveAllPorts();
    // The leftover point shows that GetBoundPts clears the list it is given.
    QList<GVPPoint> pts{ GVPPoint(1, 1) };
    n.shape.GetBoundPts(pts);
    QVERIFY(pts.isEmpty());
}

void tst_GVDrawShapePorts::addAndRemovePorts()
{
    // Right and bottom edges count inclusively: 0.5 of (0, 0, 99, 49) is (50, 25),
    // kept as 1/10000 of the extent from the centre (49, 24).
    Node odd(GVPRect(0, 0, 99, 49));
    odd.shape.CreateDefaultPort(0.5, 0.5, 0);
    // The port is one unit right of and below the centre. Scaled by the extents this is 10000 / 99
    // = 101 and 10000 / 49 = 204 in whole numbers.
    QCOMPARE(odd.shape.GetPortAt(0)->m_ptPortPos, GVPPoint(10000 / 99, 10000 / 49));

    // Extents of 10000 make one scaled step equal one unit, so positions come back without
    // rounding loss: 0.25 of 10001 truncates to 2500.
    Node n(GVPRect(0, 0, 10000, 10000));
    n.shape.CreateDefaultPort(0.25, 0.75, 0x12002);
    n.shape.AddPort(0.0, 0.5, 1);
    QCOMPARE(int(n.shape.GetGluePointList()->GetCount()), 2);
    CGVPortShape* centre = n.shape.GetPortAt(0);
    QVERIFY(centre);
    QCOMPARE(centre->GetAbsolutePos(&n.shape), GVPPoint(2500, 7500));
    // The direction field holds 16 bits, so the top digit of 0x12002 is dropped.
    QCOMPARE(int(centre->m_nEscDir), 0x2002);
    QCOMPARE(n.shape.GetPortAt(1)->GetAbsolutePos(&n.shape), GVPPoint(0, 5000));
    QVERIFY(n.shape.GetPortAt(0)->m_nPortId != n.shape.GetPortAt(1)->m_nPortId);
    QVERIFY(!n.shape.GetPortAt(2));

    QList<CGVPortShape> ports;
    n.shape.GetAllPorts(ports);
    QCOMPARE(ports.size(), 10);
    // Added ports follow the eight implied ones in the order they were added.
    QCOMPARE(ports[8].GetAbsolutePos(&n.shape), GVPPoint(2500, 7500));
    QList<GVPPoint> centres;
    n.shape.GetAllPortsCenters(centres);
    QCOMPARE(centres, (QList<GVPPoint>{ GVPPoint(2500, 7500), GVPPoint(0, 5000) }));

    // An index past the end removes nothing.
    n.shape.RemovePort(5);
    QCOMPARE(int(n.shape.GetGluePointList()->GetCount()), 2);
    n.shape.RemovePort(0);
    // The remaining port moves up to index 0. Indexes are therefore not stable, which is why
    // connectors refer to ports by id.
    QCOMPARE(n.shape.GetPortAt(0)->GetAbsolutePos(&n.shape), GVPPoint(0, 5000));
    n.shape.RemoveAllPorts();
    QVERIFY2(n.shape.GetGluePointList(), "the emptied list stays");
    QCOMPARE(int(n.shape.GetGluePointList()->GetCount()), 0);
}

void tst_GVDrawShapePorts::linkDirections()
{
    Node a, b, c;
    auto ab = link(a.shape, b.shape);
    QList<CGVDrawShape*> list;

    a.shape.GetAllFromLinks(list);
    QCOMPARE(list, (QList<CGVDrawShape*>{ ab.get() }));
    list.clear();
    a.shape.GetAllToLinks(list);
    QVERIFY(list.isEmpty());
    b.shape.GetAllToLinks(list);
    // The second call must not add the connector again: the list is collected without duplicates.
    b.shape.GetAllToLinks(list);
    QCOMPARE(list, (QList<CGVDrawShape*>{ ab.get() }));

    list.clear();
    a.shape.GetNodesFromThis(list);
    QCOMPARE(list, (QList<CGVDrawShape*>{ &b.shape }));
    list.clear();
    a.shape.GetNodesToThis(list);
    QVERIFY(list.isEmpty());
    b.shape.GetNodesToThis(list);
    QCOMPARE(list, (QList<CGVDrawShape*>{ &a.shape }));
    list.clear();
    QCOMPARE(b.shape.GetNodesLinked(list), 1);
    QCOMPARE(list, (QList<CGVDrawShape*>{ &a.shape }));

    // The answer depends on who asks: each end gets the opposite one, and a shape at neither end
    // gets null.
    QCOMPARE(a.shape.GetOtherEndShapeOnLink(ab.get()), &b.shape);
    QCOMPARE(b.shape.GetOtherEndShapeOnLink(ab.get()), &a.shape);
    QVERIFY(!c.shape.GetOtherEndShapeOnLink(ab.get()));
    QVERIFY(!a.shape.GetOtherEndShapeOnLink(nullptr));
    QCOMPARE(a.shape.GetOtherNode(ab.get()), &b.shape);
    QVERIFY(!c.shape.GetOtherNode(ab.get()));

    list.clear();
    // Sources are connectors arriving at the shape and destinations those leaving it, so the same
    // connector is a source for one node and a destination for the other.
    b.shape.SourceLinksUnique(list);
    QCOMPARE(list, (QList<CGVDrawShape*>{ ab.get() }));
    list.clear();
    a.shape.DestinationLinksUnique(list);
    QCOMPARE(list, (QList<CGVDrawShape*>{ ab.get() }));
    list.clear();
    a.shape.SourceLinksUnique(list);
    QVERIFY(list.isEmpty());

    QCOMPARE(a.shape.HasLink(), 1);
    QCOMPARE(c.shape.HasLink(), 0);
    QCOMPARE(a.shape.IsShapeLinked(&b.shape), 1);
    QCOMPARE(a.shape.IsShapeLinked(&c.shape), 0);
    QCOMPARE(a.shape.IsShapeLinked(nullptr), 0);

    // The port at the far end of the connector, as the connector holds it.
    CGVPortShape port;
    QCOMPARE(a.shape.GetOtherPort(port, ab.get()), 1);
    // Seen from the tail, the far port is vertex 3 of the other node, 50 left of its centre. From
    // the head it is vertex 1 of the first node, 50 to the right.
    QCOMPARE(port.m_ptPortPos, GVPPoint(-50, 0));
    QCOMPARE(b.shape.GetOtherPort(port, ab.get()), 1);
    QCOMPARE(port.m_ptPortPos, GVPPoint(50, 0));
    QCOMPARE(c.shape.GetOtherPort(port, ab.get()), 0);
    QCOMPARE(a.shape.GetOtherEndPortOnLink(ab.get()).m_ptPortPos, GVPPoint(-50, 0));
    QCOMPARE(b.shape.GetOtherEndPortOnLink(ab.get()).m_ptPortPos, GVPPoint(50, 0));
    // A shape at neither end gets a port at (0, 0) instead of an error, so callers that must tell
    // the difference should use GetOtherPort and its result.
    QCOMPARE(c.shape.GetOtherEndPortOnLink(ab.get()).m_ptPortPos, GVPPoint(0, 0));
}

void tst_GVDrawShapePorts::loneEndIsSkipped()
{
    Node a;
    CGVLinkShape loose;
    attach(loose, true, a.shape, Glue::Corner, 0);
    // A connector with one free end still counts for HasLink, but the directional lists need both
    // ends joined and leave it out.
    QCOMPARE(a.shape.HasLink(), 1);
    QList<CGVDrawShape*> list;
    a.shape.DestinationLinksUnique(list);
    QVERIFY(list.isEmpty());
    a.shape.GetNodesFromThis(list);
    QVERIFY(list.isEmpty());
    // With no shape at the far end the returned port equals a default one in position and type.
    const CGVPortShape port = a.shape.GetOtherEndPortOnLink(&loose);
    QCOMPARE(port.m_ptPortPos, GVPPoint(0, 0));
    QCOMPARE(port.m_nPortType, CGVPortShape().m_nPortType);
    CGVPortShape other;
    QCOMPARE(a.shape.GetOtherPort(other, &loose), 0);
}

void tst_GVDrawShapePorts::shapesLinkedWalkOnce()
{
    Node a, b, c;
    auto ab = link(a.shape, b.shape);
    auto bc = link(b.shape, c.shape);
    QList<CGVDrawShape*> list;
    QCOMPARE(a.shape.GetShapesLinked(list), 1);
    // The walk goes both ways along connectors: from the first node it reaches the second, and
    // from there back to the first and on to the third. The start is therefore in its own result.
    QCOMPARE(list, (QList<CGVDrawShape*>{ &b.shape, &a.shape, &c.shape }));

    list.clear();
    QCOMPARE(a.shape.GetShapesLinkedFrom(list), 1);
    // Following just the outgoing direction, nothing leads back, so the start is absent.
    QCOMPARE(list, (QList<CGVDrawShape*>{ &b.shape, &c.shape }));
    list.clear();
    QCOMPARE(c.shape.GetShapesLinkedTo(list), 1);
    QCOMPARE(list, (QList<CGVDrawShape*>{ &b.shape, &a.shape }));

    // A cycle ends because the list records every visited shape.
    auto ca = link(c.shape, a.shape);
    list.clear();
    QCOMPARE(a.shape.GetShapesLinkedFrom(list), 1);
    // The start is not recorded in advance. It enters the list when the third node leads back to
    // it, and the walk stops there.
    QCOMPARE(list, (QList<CGVDrawShape*>{ &b.shape, &c.shape, &a.shape }));
}

void tst_GVDrawShapePorts::otherListenersAreNoLinks()
{
    Node a, b;
    HintRecorder hints;
    PlainShapeListener plain;
    // Two listeners that are no connectors are registered first, one not even a shape, so the
    // search has to pass over them to reach the real link.
    a.shape.AddListener(hints);
    a.shape.AddListener(plain);
    auto ab = link(a.shape, b.shape);
    QList<CGVDrawShape*> list;
    a.shape.GetAllLinks(list);
    QCOMPARE(list, (QList<CGVDrawShape*>{ ab.get() }));
    // Both are destroyed before the node, so they must be taken off its listener list while they
    // still exist.
    a.shape.RemoveListener(hints);
    a.shape.RemoveListener(plain);
}

void tst_GVDrawShapePorts::removeAllLinks()
{
    NoNode island;
    island.NbcSetSnapRect(GVPRect(0, 0, 10, 10));
    Node b;
    auto l = link(island, b.shape);
    // For a shape that is no node this call does nothing: the connector stays registered, although
    // GetAllLinks reports none.
    island.RemoveAllLinks();
    QVERIFY2(island.m_pPlusData->pBroadcast->HasListeners(), "a shape that is no node keeps its listeners");
    QList<CGVDrawShape*> list;
    island.GetAllLinks(list);
    QVERIFY2(list.isEmpty(), "a shape that is no node has no links");

    Node a;
    auto ab = link(a.shape, b.shape);
    a.shape.RemoveAllLinks();
    QVERIFY(!a.shape.m_pPlusData->pBroadcast->HasListeners());
    QCOMPARE(a.shape.HasLink(), 0);
    // Only this node's end is cut. The connector still exists and remains attached to the other
    // node.
    QCOMPARE(b.shape.HasLink(), 1);
    // The connector still points to a node it is no longer registered with, so the pointer is
    // cleared by hand before the connector is destroyed.
    ab->m_aCon1.pObj = nullptr;
}

void tst_GVDrawShapePorts::linksThroughPorts()
{
    Node a, b;
    a.shape.CreateDefaultPort(1.0, 0.5, 2);
    CGVLinkShape l;
    // The connection stores the port's id, not its index 0.
    attach(l, true, a.shape, Glue::Port, a.shape.GetPortAt(0)->m_nPortId);
    attach(l, false, b.shape, Glue::Vertex, 3);
    QList<CGVDrawShape*> list;
    QCOMPARE(a.shape.GetAllLinkFromShapes(list), 1);
    QCOMPARE(list, (QList<CGVDrawShape*>{ &b.shape }));
    list.clear();
    // A's own left vertex has the same value as the end's glue point on B.
    QCOMPARE(a.shape.GetAllLinkToShapes(list), 0);
    QCOMPARE(b.shape.GetAllLinkToShapes(list), 1);
    QCOMPARE(list, (QList<CGVDrawShape*>{ &a.shape }));
    list.clear();
    QCOMPARE(a.shape.GetAllLinkShapes(list), 1);
    // The list is deliberately not cleared between the two calls, so it collects one neighbour
    // from each side.
    QCOMPARE(b.shape.GetAllLinkShapes(list), 1);
    QCOMPARE(list, (QList<CGVDrawShape*>{ &b.shape, &a.shape }));

    // Port-level queries name the connectors at exactly that glue point.
    CGVPortShape port = *a.shape.GetPortAt(0);
    QCOMPARE(port.IsAlreadyLinked(&a.shape), 1);
    QCOMPARE(port.m_pPortOwner, &a.shape);
    QCOMPARE(port.GetLinkCount(&a.shape), 1);
    // The top-right corner has no connector, even though the node itself is linked through its
    // port. Without a shape to ask, the answer is also 0.
    CGVPortShape corner = a.shape.GetCornerGluePoint(1);
    QCOMPARE(corner.IsAlreadyLinked(&a.shape), 0);
    QCOMPARE(corner.IsAlreadyLinked(nullptr), 0);
}

QTEST_GUILESS_MAIN(tst_GVDrawShapePorts)
#include "tst_gvdrawshapeports.moc"
