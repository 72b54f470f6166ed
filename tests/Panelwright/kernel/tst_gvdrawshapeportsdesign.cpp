/*
 * Builds small shapes in memory, adds ports to them and checks what the port, snapping and glue
 * functions return. The tests with hand-computed numbers mostly use a bare rectangle (Box), while
 * the outline comparison takes four real shapes from MakeShape. The form is global state, switched
 * to designer before each test and back to the Linux runtime after it. Expected outline positions
 * come from a Python script: a data function sends it the flattened polygons and query points as
 * JSON and turns its answers into rows, so that comparison needs Python and the script on the
 * machine.
 */
#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvpgluehit.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "tests/kernel/geometry/gvptestformat.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <memory>

// The designer's port members of a shape: own and side ports, the two port
// kinds, quick ports and reference points, edge, vertex and outline
// snapping (against shapely), outline ports and the glue-point hit test.
class tst_GVDrawShapePortsDesign : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around every test function and again around every data row. A
    // slot named like a test with _data at the end supplies that test's rows, so the two must be
    // renamed together.
    void init();
    void cleanup();
    void ownPorts();
    void sidePorts_data();
    void sidePorts();
    void sidePortsSkipLinkedAndAppend();
    void kinds();
    void quickPortsAndReferencePoints_data();
    void quickPortsAndReferencePoints();
    void referencePointsOfEmptyRect();
    void findPortIndex();
    void allPortsLinkedAndSide();
    void hooks();
    void edgeMiddles_data();
    void edgeMiddles();
    void outlineAgainstShapely_data();
    void outlineAgainstShapely();
    void outlinePort();
    void hitGluePoint_data();
    void hitGluePoint();
    void hitGluePointLayersAndLinks();
};

namespace {

// The plainest shape to hang ports on: its rectangle is set directly, so expected port positions
// can be worked out from the constructor's numbers alone.
class Box : public CGVDrawShape
{
public:
    explicit Box(const GVPRect& r) { NbcSetSnapRect(r); }
};

// A port of the given kind at a fraction of the snap rectangle.
CGVPortShape* AddPortOfKind(CGVDrawShape& s, double fx, double fy, int kind, int esc = 0)
{
    // CreateDefaultPort answers an index, which GetPortAt turns into a pointer into the shape's
    // own list. Callers keep these pointers while adding further ports, so the tests rely on ports
    // not moving in memory when the list grows.
    CGVPortShape* p = s.GetPortAt(s.CreateDefaultPort(fx, fy, esc));
    p->m_nPortUser2 = kind;
    return p;
}

// A stand-in connector: a link whose start listens at the shape's port.
class FakeLink : public CGVDrawShape
{
public:
    // The port is copied, so the link keeps describing it as it was at construction; later changes
    // to the shape's port don't reach m_aPort.
    FakeLink(CGVDrawShape* node, const CGVPortShape& port)
        : m_pNode(node)
        , m_aPort(port)
    {
        // Registering as a listener is what ties the link to the node. The node pointer is not
        // owned and is used again in the destructor, so the node must outlive the link.
        node->AddListener(*this);
    }
    ~FakeLink() override { m_pNode->RemoveListener(*this); }
    int IsEdge() const override { return 1; }
    // Only one end is attached: a non-zero argument gives the node, zero gives null, as for a
    // connector whose other end hangs free.
    CGVDrawShape* GetConnectedNode(int tail) const override { return tail ? m_pNode : nullptr; }
    int FromPort(CGVPortShape& port) override
    {
        port = m_aPort;
        return 1;
    }

private:
    CGVDrawShape* m_pNode;
    CGVPortShape m_aPort;
};

// Turns the shape's contour into plain polygons, one for each polygon in the contour and in the
// same order. These are the vertices handed to the script, so kernel and script judge the same
// flattened outline, curves included.
QList<YPLPolygon> Flat(const CGVDrawShape& shape)
{
    YPLXPolyPolygon x;
    shape.TakeXorPoly(x, 0);
    QList<YPLPolygon> out;
    for (quint16 i = 0; i < x.Count(); ++i)
        out.append(XToSimple(*x.GetObject(i)));
    return out;
}

// Called once while the rows are built and again for each row, so a name must give the same
// geometry every time; otherwise the script's answers would belong to another shape. A name that
// matches none of the three tests below falls through to the polygon.
std::unique_ptr<CGVDrawShape> MakeShape(const QString& kind)
{
    if (kind == "rect")
        return std::unique_ptr<CGVDrawShape>(new CGVRectShape(GVPRect(100, 80, 340, 220)));
    if (kind == "ellipse")
        return std::unique_ptr<CGVDrawShape>(new CGVArcCircShape(4, GVPRect(100, 80, 340, 220)));
    if (kind == "polyline") {
        GVPPoint pts[] = { GVPPoint(60, 300), GVPPoint(180, 120), GVPPoint(260, 260), GVPPoint(420, 90),
                           GVPPoint(470, 330) };
        return std::unique_ptr<CGVDrawShape>(new CGVPathShape(6, pts, 5, 0));
    }
    // Four corners given as five points: the last repeats the first, (50, 50), which closes the
    // ring. The polyline above ends at a point of its own instead.
    GVPPoint pts[] = { GVPPoint(50, 50), GVPPoint(300, 20), GVPPoint(380, 260), GVPPoint(120, 310),
                       GVPPoint(50, 50) };
    return std::unique_ptr<CGVDrawShape>(new CGVPathShape(8, pts, 5, 1));
}

// One query point with the script's three answers. Each plain int is the value the kernel function
// should return, and the matching At member is the point it should write.
struct Expected
{
    GVPPoint pt;
    int outline = 0;
    GVPPoint outlineAt;
    // Set by the script for points whose outline answer is not to be compared; the edge and vertex
    // answers of that row are still checked.
    bool skipOutline = false;
    int vertex = 0;
    GVPPoint vertexAt;
    int edges = 0;
    GVPPoint edgesAt;
};

} // namespace

// Lets Expected travel in a QVariant, which addColumn and QFETCH need. The macro specialises a Qt
// template, so it has to stand at global scope, after the type is complete.
Q_DECLARE_METATYPE(Expected)

void tst_GVDrawShapePortsDesign::init()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

void tst_GVDrawShapePortsDesign::cleanup()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

void tst_GVDrawShapePortsDesign::ownPorts()
{
    Box s(GVPRect(0, 0, 100, 50));
    QList<GVPPoint> pts;
    // The result is 1 even for a shape with no ports, so callers must look at the list and not at
    // the return value to learn whether there are any.
    QCOMPARE(s.GetOwnPortPositions(pts), 1);
    QVERIFY(pts.isEmpty());
    s.AddLeftPort();
    s.AddRightPort();
    QCOMPARE(s.GetOwnPortPositions(pts), 1);
    QCOMPARE(pts, (QList<GVPPoint>{ GVPPoint(0, 25), GVPPoint(100, 25) }));

    // Entries already in the list get this shape as their owner too.
    Box other(GVPRect(0, 0, 10, 10));
    CGVPortShape stranger;
    stranger.m_pPortOwner = &other;
    QList<CGVPortShape*> ports{ &stranger };
    // The list holds a port of another shape beforehand. Two own ports are appended behind it,
    // giving three, and the stranger's owner changes from other to s; pass a list with foreign
    // ports only if that is acceptable.
    s.GetOwnPorts(ports);
    QCOMPARE(ports.size(), 3);
    for (CGVPortShape* p : ports)
        QCOMPARE(p->m_pPortOwner, static_cast<CGVDrawShape*>(&s));
    QCOMPARE(ports[1], s.GetPortAt(0));
}

void tst_GVDrawShapePortsDesign::sidePorts_data()
{
    QTest::addColumn<int>("side");
    // Rows name ports by index because the shape does not exist yet when the rows are built; the
    // test turns the indices into pointers.
    QTest::addColumn<QList<int>>("indices");
    // Ports: 0 left (escape), 1 top (escape), 2 right (escape), 3 bottom
    // (escape), 4 at the left quarter of the bottom without escape, 5 centre.
    QTest::newRow("side 0 adds nothing") << 0 << QList<int>{};
    QTest::newRow("side 5 adds nothing") << 5 << QList<int>{};
    QTest::newRow("left") << 1 << QList<int>{ 0 };
    QTest::newRow("top") << 2 << QList<int>{ 1 };
    QTest::newRow("right") << 3 << QList<int>{ 2 };
    QTest::newRow("bottom, by escape and by position") << 4 << QList<int>{ 3, 4 };
}

void tst_GVDrawShapePortsDesign::sidePorts()
{
    QFETCH(int, side);
    QFETCH(QList<int>, indices);
    Box s(GVPRect(0, 0, 200, 100));
    s.AddLeftPort();
    s.AddTopPort();
    s.AddRightPort();
    s.AddBottomPort();
    // Without escape directions the side comes from the stored position:
    // these two keep page points.
    s.GetPortAt(s.CreateDefaultPort(0.3, 1, 0))->SetReallyAbsolute(1, &s);
    s.AddCentrePort()->SetReallyAbsolute(1, &s);
    QList<CGVPortShape*> out;
    s.GetSidePorts(out, side);
    QList<CGVPortShape*> expected;
    for (int i : indices)
        expected.append(s.GetPortAt(i));
    // Compares pointers in order, so the result has to be the shape's own ports, not copies, in
    // the order of the port list.
    QCOMPARE(out, expected);
}

void tst_GVDrawShapePortsDesign::sidePortsSkipLinkedAndAppend()
{
    Box s(GVPRect(0, 0, 200, 100));
    CGVPortShape* left = s.AddLeftPort();
    // Sits at four fifths of the left edge with escape 1, the same escape as the left port, so
    // side 1 holds two ports and one remains when the other is linked.
    CGVPortShape* low = s.GetPortAt(s.CreateDefaultPort(0, 0.8, 1));
    CGVPortShape marker;
    QList<CGVPortShape*> out{ &marker };
    s.GetSidePorts(out, 1);
    QCOMPARE(out, (QList<CGVPortShape*>{ &marker, left, low }));
    {
        // The inner block limits the link's life. While it exists the left port counts one link
        // and GetSidePorts leaves it out; at the closing brace the destructor removes the
        // listener, and the last call finds both ports again.
        FakeLink link(&s, *left);
        QCOMPARE(left->GetLinkCount(&s), 1);
        out.clear();
        s.GetSidePorts(out, 1);
        QCOMPARE(out, QList<CGVPortShape*>{ low });
    }
    out.clear();
    s.GetSidePorts(out, 1);
    QCOMPARE(out.size(), 2);
}

void tst_GVDrawShapePortsDesign::kinds()
{
    Box s(GVPRect(0, 0, 100, 100));
    QCOMPARE(s.GetFirstKindOnePort(), nullptr);
    QCOMPARE(s.CountKindOnePorts(), 0);
    QCOMPARE(s.SetFirstKindOnePortValue(3.0), nullptr);
    QCOMPARE(s.GetKindOnePortValue(0), 0.0);
    // The kinds are interleaved on purpose. An index counts only ports of its own kind: one1 is
    // the fourth port in the shape's list but number 1 of kind one, and two1 is the fifth but
    // number 1 of kind two. The kind 0 port between them counts for neither.
    CGVPortShape* one0 = AddPortOfKind(s, 0, 0.2, 1);
    CGVPortShape* two0 = AddPortOfKind(s, 1, 0.2, 2);
    AddPortOfKind(s, 0.5, 0.5, 0);
    CGVPortShape* one1 = AddPortOfKind(s, 0, 0.8, 1);
    CGVPortShape* two1 = AddPortOfKind(s, 1, 0.8, 2);
    QCOMPARE(s.CountKindOnePorts(), 2);
    QCOMPARE(s.CountKindTwoPorts(), 2);
    QCOMPARE(s.GetKindOnePortAt(0), one0);
    QCOMPARE(s.GetKindOnePortAt(1), one1);
    QCOMPARE(s.GetKindOnePortAt(2), nullptr);
    QCOMPARE(s.GetKindTwoPortAt(1), two1);
    QCOMPARE(s.GetFirstKindTwoPort(), two0);
    // A negative index answers null just as one past the end does, so callers need no range check
    // of their own before asking.
    QCOMPARE(s.GetKindOnePortAt(-1), nullptr);

    QCOMPARE(s.SetFirstKindOnePortValue(1.5), one0);
    QCOMPARE(s.SetKindOnePortValue(1, -2.25), one1);
    QCOMPARE(s.GetKindOnePortValue(0), 1.5);
    QCOMPARE(s.GetKindOnePortValue(1), -2.25);
    // A missing port answers 0 and a setter that finds none changes nothing.
    QCOMPARE(s.GetKindOnePortValue(5), 0.0);
    QCOMPARE(s.SetKindOnePortValue(5, 9.0), nullptr);
    QCOMPARE(s.SetFirstKindTwoPortValue(7.0), two0);
    QCOMPARE(s.SetKindTwoPortValue(1, 8.0), two1);
    QCOMPARE(two0->m_dPortValue, 7.0);
    QCOMPARE(two1->m_dPortValue, 8.0);
    QCOMPARE(s.SetKindTwoPortValue(2, 1.0), nullptr);
    // The values of kind two were written at the same indices 0 and 1 as those of kind one. The
    // first port still holding 1.5 shows that the two numberings do not write into each other.
    QCOMPARE(one0->m_dPortValue, 1.5);
}

void tst_GVDrawShapePortsDesign::quickPortsAndReferencePoints_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<GVPPoint>("at");
    QTest::addColumn<int>("esc");
    // Fractions of width + 1 and height + 1 of (10, 20)-(110, 70).
    QTest::newRow("centre") << 0 << GVPPoint(60, 45) << 0;
    QTest::newRow("left") << 1 << GVPPoint(10, 45) << 1;
    QTest::newRow("top") << 2 << GVPPoint(60, 20) << 4;
    QTest::newRow("right") << 3 << GVPPoint(110, 45) << 2;
    QTest::newRow("bottom") << 4 << GVPPoint(60, 70) << 8;
}

void tst_GVDrawShapePortsDesign::quickPortsAndReferencePoints()
{
    QFETCH(int, which);
    QFETCH(GVPPoint, at);
    QFETCH(int, esc);
    Box s(GVPRect(10, 20, 110, 70));
    using Add = CGVPortShape* (CGVDrawShape::*)();
    // Both arrays follow the order centre, left, top, right, bottom, and the data rows pick from
    // them by number. Reordering one without the other and the rows pairs an adder with the wrong
    // getter.
    const Add adders[] = { &CGVDrawShape::AddCentrePort, &CGVDrawShape::AddLeftPort, &CGVDrawShape::AddTopPort,
                           &CGVDrawShape::AddRightPort, &CGVDrawShape::AddBottomPort };
    const Add getters[] = { &CGVDrawShape::GetCenterPort, &CGVDrawShape::GetLeftPort, &CGVDrawShape::GetTopPort,
                            &CGVDrawShape::GetRightPort, &CGVDrawShape::GetBottomPort };
    // The getters only search: on a shape without ports they answer null and do not create one.
    for (Add get : getters)
        QCOMPARE((s.*get)(), nullptr);
    CGVPortShape* port = (s.*adders[which])();
    QVERIFY(port);
    QCOMPARE(port, s.GetPortAt(0));
    QCOMPARE(port->GetAbsolutePos(&s), at);
    QCOMPARE(int(port->m_nEscDir), esc);
    // A getter finds a port by where it lies. The reference points here are at least 25 units
    // apart, as (60, 45) and (60, 20) are, so a single port can satisfy one getter and the other
    // four must answer null.
    for (int i = 0; i < 5; ++i)
        QCOMPARE((s.*getters[i])(), i == which ? port : nullptr);
    // The reference square is 12 x 12: 6 off still counts, 7 does not.
    port->m_bNoPercent = 1;
    // With both flags set the stored position is taken as a page point, which lets the next lines
    // move the port by whole units. For the left row, (10, 45), the port goes to (16, 39) and is
    // still found, then to (17, 45) and is not.
    port->m_bReallyAbsolute = 1;
    port->m_ptPortPos = GVPPoint(at.x + 6, at.y - 6);
    QCOMPARE((s.*getters[which])(), port);
    port->m_ptPortPos = GVPPoint(at.x + 7, at.y);
    QCOMPARE((s.*getters[which])(), nullptr);
}

void tst_GVDrawShapePortsDesign::referencePointsOfEmptyRect()
{
    // Only left and top are real coordinates here. The port lies 3 right of and 2 above (40, 30),
    // and the top, right and centre getters all accept it, so none of them may compute with the
    // empty marker as if it were a coordinate.
    Box s(GVPRect(40, 30, GVP_RECT_EMPTY, GVP_RECT_EMPTY));
    CGVPortShape p;
    p.m_bReallyAbsolute = 1;
    p.m_ptPortPos = GVPPoint(43, 28);
    s.ForceGluePointList()->Insert(p);
    QVERIFY(s.GetTopPort());
    QVERIFY(s.GetRightPort());
    QVERIFY(s.GetCenterPort());
}

void tst_GVDrawShapePortsDesign::findPortIndex()
{
    Box s(GVPRect(0, 0, 100, 100));
    QCOMPARE(s.FindPortIndex(CGVPortShape()), -1); // no port list
    s.AddLeftPort();
    s.AddRightPort();
    s.AddBottomPort();
    // The search compares by value, so a copy finds the port it was made from. That is what lets
    // code holding only a copied port get back to its index.
    CGVPortShape copy(*s.GetPortAt(1));
    QCOMPARE(s.FindPortIndex(copy), 1);
    // Style and kind are not compared; position, escape, id, alignment and flags are.
    copy.m_nPortUser1 = 9;
    copy.m_nPortUser2 = 2;
    QCOMPARE(s.FindPortIndex(copy), 1);
    // GetIndexInOwner searches through the owner pointer, so the owner has to be set on the copy
    // first.
    copy.m_pPortOwner = &s;
    QCOMPARE(copy.GetIndexInOwner(), 1);
    using Change = void (*)(CGVPortShape&);
    const Change changes[] = { [](CGVPortShape& p) { p.m_ptPortPos.x += 1; },
                               [](CGVPortShape& p) { p.m_nEscDir = 1; },
                               [](CGVPortShape& p) { p.m_nPortId = 99; },
                               [](CGVPortShape& p) { p.m_nAlign = 1; },
                               [](CGVPortShape& p) { p.m_bNoPercent = !p.m_bNoPercent; },
                               [](CGVPortShape& p) { p.m_bReallyAbsolute = !p.m_bReallyAbsolute; } };
    // Each round starts from a fresh copy of the bottom port and alters one field, so a failure
    // points to the field that is no longer compared. The altered copy must not match the left or
    // right port either; escape 1 alone, for instance, does not make it the left port, because the
    // position still differs.
    for (Change change : changes) {
        CGVPortShape other(*s.GetPortAt(2));
        change(other);
        QCOMPARE(s.FindPortIndex(other), -1);
    }
}

void tst_GVDrawShapePortsDesign::allPortsLinkedAndSide()
{
    Box s(GVPRect(0, 0, 100, 100));
    // The eight vertex and corner glue points carry no link.
    QCOMPARE(s.AllPortsLinked(), 0);
    // No port means side 0; the four real sides use the same numbers 1 to 4 that GetSidePorts
    // takes.
    QCOMPARE(s.PortSide(nullptr), 0);
    QCOMPARE(s.PortSide(s.AddLeftPort()), 1);
    QCOMPARE(s.PortSide(s.AddTopPort()), 2);
    QCOMPARE(s.PortSide(s.AddRightPort()), 3);
    QCOMPARE(s.PortSide(s.AddBottomPort()), 4);
}

void tst_GVDrawShapePortsDesign::hooks()
{
    // On a plain shape these functions are empty defaults: adding a glue point is refused with -1
    // for either second argument, and preparing glue points does not create a list, so the pointer
    // must still be null.
    Box s(GVPRect(0, 0, 100, 100));
    CGVPortShape p;
    QCOMPARE(s.AddGluePointAt(p, 0), -1);
    QCOMPARE(s.AddGluePointAt(p, 1), -1);
    s.PrepareGluePoints();
    QCOMPARE(s.GetGluePointList(), nullptr);
}

void tst_GVDrawShapePortsDesign::edgeMiddles_data()
{
    // The distances in the row names add the offsets in x and y: (220, 20) is 20 + 20 = 40 from
    // (200, 0). The left middle has a shorter reach than the other three, taking 31 but not 40.
    // When it refuses (20, 170), the left edge, 20 away, still takes the point: x becomes 0 and y
    // stays 170.
    QTest::addColumn<GVPPoint>("in");
    QTest::addColumn<GVPPoint>("out");
    QTest::addColumn<int>("snapped");
    // (0, 0)-(400, 300): middles top (200, 0), right (400, 150), bottom (200, 300), left (0, 150).
    QTest::newRow("40 from the top middle snaps") << GVPPoint(220, 20) << GVPPoint(200, 0) << 1;
    QTest::newRow("40 from the left middle does not") << GVPPoint(40, 150) << GVPPoint(40, 150) << 0;
    QTest::newRow("40 from the left middle, diagonal, pulls to the line")
        << GVPPoint(20, 170) << GVPPoint(0, 170) << 1;
    QTest::newRow("31 from the left middle snaps") << GVPPoint(-31, 150) << GVPPoint(0, 150) << 1;
    QTest::newRow("40 from the right middle snaps") << GVPPoint(440, 150) << GVPPoint(400, 150) << 1;
    QTest::newRow("40 from the bottom middle snaps") << GVPPoint(200, 340) << GVPPoint(200, 300) << 1;
    QTest::newRow("inside, far from the edges") << GVPPoint(200, 150) << GVPPoint(200, 150) << 0;
}

void tst_GVDrawShapePortsDesign::edgeMiddles()
{
    QFETCH(GVPPoint, in);
    QFETCH(GVPPoint, out);
    QFETCH(int, snapped);
    Box s(GVPRect(0, 0, 400, 300));
    // Starts at a point no row expects, so the comparison shows that the output is written on a
    // miss too. It then holds the input point unchanged.
    GVPPoint got(-1, -1);
    QCOMPARE(s.SnapToShapeEdges(got, in), snapped);
    QCOMPARE(got, out);
}

void tst_GVDrawShapePortsDesign::outlineAgainstShapely_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Expected>("expected");
    QByteArray input;
    QList<QPair<QString, QList<GVPPoint>>> cases;
    // The fixed seed gives the same points, and with them the same row names, on every run, so a
    // failing row can be run again by name.
    QRandomGenerator rng(107);
    for (const QString kind : { QStringLiteral("rect"), QStringLiteral("ellipse"), QStringLiteral("polyline"),
                                QStringLiteral("polygon") }) {
        auto shape = MakeShape(kind);
        // The vertices go two ways: ring by ring into the JSON for the script, and all together
        // into outline, from which the close points are picked.
        const QList<YPLPolygon> polys = Flat(*shape);
        QJsonArray jpolys;
        QList<GVPPoint> outline;
        for (const YPLPolygon& poly : polys) {
            QJsonArray ring;
            for (quint16 i = 0; i < poly.GetSize(); ++i) {
                ring.append(QJsonArray{ poly.GetPoint(i).x, poly.GetPoint(i).y });
                outline.append(poly.GetPoint(i));
            }
            jpolys.append(ring);
        }
        const GVPRect r = shape->GetSnapRect();
        QList<GVPPoint> points;
        // Anywhere around the shape, and close to its outline.
        for (int i = 0; i < 40; ++i)
            points.append(GVPPoint(r.left - 80 + int(rng.bounded(r.right - r.left + 160)),
                                   r.top - 80 + int(rng.bounded(r.bottom - r.top + 160))));
        // Odd turns start from a vertex, even turns from a quarter of the way between two
        // vertices: (100, 80) and (340, 220) give (160, 115), which lies inside the rectangle.
        // Both are then shifted by -20 to 20 in x and y. The index bound leaves out the last
        // collected vertex.
        for (int i = 0; i < 40; ++i) {
            const GVPPoint a = outline.at(int(rng.bounded(outline.size() - 1)));
            const GVPPoint b = outline.at(int(rng.bounded(outline.size() - 1)));
            const GVPPoint mid((a.x * 3 + b.x) / 4, (a.y * 3 + b.y) / 4);
            const GVPPoint near = i % 2 ? a : mid;
            points.append(GVPPoint(near.x - 20 + int(rng.bounded(41)), near.y - 20 + int(rng.bounded(41))));
        }
        QJsonArray jpoints;
        for (const GVPPoint& p : points)
            jpoints.append(QJsonArray{ p.x, p.y });
        // The centre is sent as the kernel computes it, so the script has no need to round an odd
        // extent in its own way.
        const GVPPoint c = r.Center();
        QJsonObject o{ { "polys", jpolys },
                       { "snap", QJsonArray{ r.left, r.top, r.right, r.bottom } },
                       { "centre", QJsonArray{ c.x, c.y } },
                       { "points", jpoints } };
        // Compact JSON holds no line break, so each shape takes exactly one line and the newline
        // can serve as the separator. cases grows in step, which is how answer line c is matched
        // to its shape later.
        input += QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
        cases.append({ kind, points });
    }
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             { QStringLiteral(GV_TEST_DATA_DIR "/fixtures/outlinesnap_oracle.py") });
    QVERIFY(py.waitForStarted());
    py.write(input);
    // Closes the script's standard input. A reader that waits for the end of its input would
    // otherwise never finish, and the wait below would run into its limit of 60 seconds.
    py.closeWriteChannel();
    QVERIFY(py.waitForFinished(60000));
    QVERIFY2(py.exitCode() == 0, py.readAllStandardError().constData());
    const QList<QByteArray> lines = py.readAllStandardOutput().split('\n');
    // At least as many lines, not exactly as many, because splitting after a final newline yields
    // an extra empty entry.
    QVERIFY(lines.size() >= cases.size());
    // An answer is an array of result, x and y, so the coordinates are at 1 and 2 and the result
    // at 0 is read separately. Rounding to the nearest unit gives the whole numbers the kernel
    // works in.
    auto point = [](const QJsonArray& a) {
        return GVPPoint(int(std::lround(a.at(1).toDouble())), int(std::lround(a.at(2).toDouble())));
    };
    for (int c = 0; c < cases.size(); ++c) {
        const QJsonArray answers = QJsonDocument::fromJson(lines.at(c)).array();
        // Also catches a line that is not valid JSON: it parses to an empty array, whose size
        // cannot equal the 80 points sent.
        QCOMPARE(answers.size(), cases[c].second.size());
        for (int i = 0; i < answers.size(); ++i) {
            const QJsonObject a = answers.at(i).toObject();
            Expected e;
            e.pt = cases[c].second.at(i);
            e.outline = a["outline"].toArray().at(0).toInt();
            e.outlineAt = point(a["outline"].toArray());
            e.skipOutline = a["skip_outline"].toBool();
            e.vertex = a["vertex"].toArray().at(0).toInt();
            e.vertexAt = point(a["vertex"].toArray());
            e.edges = a["edges"].toArray().at(0).toInt();
            e.edgesAt = point(a["edges"].toArray());
            const QByteArray name = QStringLiteral("%1 (%2, %3)").arg(cases[c].first).arg(e.pt.x).arg(e.pt.y).toUtf8();
            QTest::newRow(name.constData()) << cases[c].first << e;
        }
    }
}

void tst_GVDrawShapePortsDesign::outlineAgainstShapely()
{
    QFETCH(QString, kind);
    QFETCH(Expected, expected);
    auto shape = MakeShape(kind);
    GVPPoint got;
    QCOMPARE(shape->SnapToShapeEdges(got, expected.pt), expected.edges);
    QCOMPARE(got, expected.edgesAt);
    QCOMPARE(shape->SnapToOutlineVertex(got, expected.pt), expected.vertex);
    QCOMPARE(got, expected.vertexAt);
    // Checked last because a row marked to skip it returns early; a check placed after that return
    // would silently not run for such rows. Edge and vertex positions must match exactly, and only
    // this projection gets a tolerance.
    const int outline = shape->GetOutlinePoint(got, expected.pt);
    if (expected.skipOutline)
        return;
    QCOMPARE(outline, expected.outline);
    // The kernel rounds the projection to whole units.
    QVERIFY2(std::abs(got.x - expected.outlineAt.x) <= 1 && std::abs(got.y - expected.outlineAt.y) <= 1,
             qPrintable(QStringLiteral("(%1, %2) for (%3, %4)")
                            .arg(got.x)
                            .arg(got.y)
                            .arg(expected.outlineAt.x)
                            .arg(expected.outlineAt.y)));
}

void tst_GVDrawShapePortsDesign::outlinePort()
{
    CGVRectShape s(GVPRect(0, 0, 400, 300));
    CGVPortShape port;
    // Nowhere near the outline.
    QCOMPARE(s.GetOutlinePort(GVPPoint(200, 150), port), 0);
    // On the right edge, far from its middle: stays where it was projected.
    port.m_nRunMark = 5;
    // The point lies 5 to the right of the edge x = 400 and is projected straight onto it. The
    // right middle, (400, 150), is 110 further down and too far away to pull it.
    QCOMPARE(s.GetOutlinePort(GVPPoint(405, 40), port), 1);
    // Kept in 1/10000 of the extent: within a unit.
    const GVPPoint at = port.GetAbsolutePos(&s);
    QCOMPARE(at.x, 400);
    QVERIFY(std::abs(at.y - 40) <= 1);
    // An outline port has no escape direction and keeps its position relative to the shape's
    // extent rather than as a page point.
    QCOMPARE(int(port.m_nEscDir), 0);
    QCOMPARE(int(port.m_bNoPercent), 0);
    QCOMPARE(port.m_pPortOwner, static_cast<CGVDrawShape*>(&s));
    // Near the top middle: pulled onto it.
    QCOMPARE(s.GetOutlinePort(GVPPoint(230, 5), port), 1);
    // From (230, 5) the top middle (200, 0) is 30 + 5 = 35 away, inside the 40 that the edge
    // middle rows accept for the top.
    QCOMPARE(port.GetAbsolutePos(&s), GVPPoint(200, 0));
    // A marked shape offers no outline port.
    s.m_bSelected = 1;
    // The same point gave a port above, so the mark alone makes the difference.
    QCOMPARE(s.GetOutlinePort(GVPPoint(405, 40), port), 0);
}

void tst_GVDrawShapePortsDesign::hitGluePoint_data()
{
    QTest::addColumn<GVPPoint>("pt");
    QTest::addColumn<bool>("vertex");
    QTest::addColumn<bool>("corner");
    QTest::addColumn<int>("result");
    QTest::addColumn<GVPPoint>("at");
    // Ids are counted separately for each sort of glue point: id 1 is the left port in one row and
    // a corner in another. Only together with the flags does an id name a point. Here a port has
    // flags 0, the body 0x01, the centre 0x02, the top vertex 0x10 and the corner 0x20.
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("flags");
    // (100, 100)-(300, 200) with a port at its left middle (100, 150), id 1,
    // and one at (300, 110), id 2; handle size 7.
    QTest::newRow("left port") << GVPPoint(103, 152) << true << false << 1 << GVPPoint(100, 150) << 1 << 0;
    QTest::newRow("right port beats the corner") << GVPPoint(300, 107) << true << true << 1 << GVPPoint(300, 110)
                                                 << 2 << 0;
    // From (300, 101) the corner is 1 away and the port at (300, 110) is 9 away. With corners off,
    // the port is still too far and the hit falls back to the body, which answers the queried
    // point itself. From (300, 104) the port is 6 away and is taken.
    QTest::newRow("corner nearer than the port") << GVPPoint(300, 101) << true << true << 1
                                                 << GVPPoint(300, 100) << 1 << 0x20;
    QTest::newRow("corner off: the port is out of reach") << GVPPoint(300, 101) << true << false << 1
                                                          << GVPPoint(300, 101) << 0 << 0x01;
    QTest::newRow("corner off, port in reach") << GVPPoint(300, 104) << true << false << 1 << GVPPoint(300, 110)
                                               << 2 << 0;
    QTest::newRow("top vertex") << GVPPoint(198, 103) << true << false << 1 << GVPPoint(200, 100) << 0 << 0x10;
    QTest::newRow("top vertex off: the body") << GVPPoint(198, 103) << false << false << 1 << GVPPoint(198, 103)
                                              << 0 << 0x01;
    QTest::newRow("centre") << GVPPoint(202, 146) << true << false << 1 << GVPPoint(200, 150) << 0 << 0x02;
    QTest::newRow("body") << GVPPoint(150, 180) << true << false << 1 << GVPPoint(150, 180) << 0 << 0x01;
    QTest::newRow("outside") << GVPPoint(90, 90) << true << true << 0 << GVPPoint(0, 0) << 0 << 0;
}

void tst_GVDrawShapePortsDesign::hitGluePoint()
{
    QFETCH(GVPPoint, pt);
    QFETCH(bool, vertex);
    QFETCH(bool, corner);
    QFETCH(int, result);
    QFETCH(GVPPoint, at);
    QFETCH(int, id);
    QFETCH(int, flags);
    Box s(GVPRect(100, 100, 300, 200));
    s.AddLeftPort();
    // A tenth of the way down the right edge, which lands on y = 110: close enough to the top
    // right corner for the two to compete.
    s.GetPortAt(s.CreateDefaultPort(1, 0.1, 2));
    // A premise of the rows: the bounds equal the snap rectangle, so (90, 90) is 10 units outside
    // both.
    QCOMPARE(s.GetBoundRect(), GVPRect(100, 100, 300, 200));
    GVPGluePick pick;
    pick.bVertexGlue = vertex;
    pick.bCornerGlue = corner;
    GVPGlueHit hit;
    QCOMPARE(s.HitGluePoint(pt, pick, hit), result);
    if (!result) {
        // On a miss only the null shape is promised. The position, id and flags of such a row are
        // placeholders and are not compared.
        QCOMPARE(hit.pShape, nullptr);
        return;
    }
    QCOMPARE(hit.pShape, static_cast<CGVDrawShape*>(&s));
    QCOMPARE(hit.ptPos, at);
    QCOMPARE(int(hit.nId), id);
    QCOMPARE(int(hit.nFlags), flags);
}

void tst_GVDrawShapePortsDesign::hitGluePointLayersAndLinks()
{
    Box s(GVPRect(100, 100, 300, 200));
    s.AddLeftPort();
    GVPGluePick pick;
    GVSetOfByte layers;
    pick.pLayers = &layers;
    GVPGlueHit hit;
    // An empty layer set hides the shape even at the exact position of its port. Setting the
    // lowest bit of the first byte lets the same query succeed.
    QCOMPARE(s.HitGluePoint(GVPPoint(100, 150), pick, hit), 0);
    layers.aData[0] = 1;
    QCOMPARE(s.HitGluePoint(GVPPoint(100, 150), pick, hit), 1);

    // A link offers no centre and no body.
    class Link : public Box
    {
    public:
        Link()
            : Box(GVPRect(100, 100, 300, 200))
        {
        }
        // This override is the one difference from Box, for which (150, 180) is a body hit in the
        // rows above; the zeros below therefore come from being a link.
        int IsEdge() const override { return 1; }
    } link;
    pick.pLayers = nullptr;
    pick.bVertexGlue = false;
    QCOMPARE(link.HitGluePoint(GVPPoint(200, 150), pick, hit), 0);
    QCOMPARE(link.HitGluePoint(GVPPoint(150, 180), pick, hit), 0);
}

QTEST_MAIN(tst_GVDrawShapePortsDesign)
#include "tst_gvdrawshapeportsdesign.moc"
