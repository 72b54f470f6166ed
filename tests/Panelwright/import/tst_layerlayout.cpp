// The layered layout's engine state, layering and command object: layers of
// small graphs, the node order, the layer groups and arrangements, and walks
// over a 100,000-node chain.
#include "Panelwright/import/gvplayeredlayout.h"
#include "Panelwright/import/gvplayerlayouthelper.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/items/gvglobal.h"
#include "kernel/shapes/gvgroupshape.h"
#include "tests/kernel/shapes/linktestkit.h"

#include <QtCore/QHash>
#include <QtTest/QtTest>

#include <memory>
#include <vector>

namespace {

using Engine = CGVPLayerLayoutHelper;

QList<CGVDrawShape*> pageShapes(const CGVPage* page)
{
    QList<CGVDrawShape*> shapes;
    for (unsigned long i = 0; i < page->count(); ++i)
        shapes.append(page->GetObj(i));
    return shapes;
}

// The top-left corner of the union of the page's non-connector bounds.
QPoint drawingOrigin(const CGVPage* page)
{
    GVPRect bounds;
    for (unsigned long i = 0; i < page->count(); ++i)
        if (!CGVPLayoutManager::IsConnector(page->GetObj(i)))
            bounds.Union(page->GetObj(i)->GetCurrentBoundRect());
    return QPoint(bounds.left, bounds.top);
}

// A page of named rectangles joined by connectors, described as
// "A B C" and "A>B B>C".
struct Graph
{
    LinkPage lp;
    QHash<QString, CGVDrawShape*> shape;
    QList<CGVDrawShape*> nodes;
    QList<CGVDrawShape*> links;
    QStringList linkNames;

    Graph(const QString& names, const QString& edges, int w = 60, int h = 30)
    {
        int x = 0;
        for (const QString& n : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            CGVDrawShape* s = addRect(lp.page, GVPRect(x, 0, x + w, h));
            x += w + 20;
            shape.insert(n, s);
            nodes.append(s);
        }
        for (const QString& e : edges.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList ends = e.split(QLatin1Char('>'));
            links.append(addLink(lp.page, shape.value(ends.at(0)), shape.value(ends.at(1))));
            linkNames.append(e);
        }
    }

    // An engine holding these nodes and links in their given order, every
    // shape reset as a run starts.
    void fill(Engine& engine) const
    {
        for (CGVDrawShape* s : nodes)
            s->ResetLayoutState();
        for (CGVDrawShape* l : links)
            l->ResetLayoutState();
        engine.m_aNodes = nodes;
        engine.m_aLinks = links;
        engine.m_bHasNodes = 1;
    }

    QString layers() const
    {
        QStringList parts;
        for (auto it = shape.constBegin(); it != shape.constEnd(); ++it)
            parts << it.key() + QString::number(Engine::Layer(it.value()));
        parts.sort();
        return parts.join(QLatin1Char(' '));
    }

    QString reversed() const
    {
        QStringList parts;
        for (int i = 0; i < links.size(); ++i)
            if (Engine::ReversedMark(links.at(i)))
                parts << linkNames.at(i);
        return parts.join(QLatin1Char(' '));
    }

    QString nameOf(const CGVDrawShape* s) const { return shape.key(const_cast<CGVDrawShape*>(s)); }

    QString names(const QList<CGVDrawShape*>& list) const
    {
        QStringList parts;
        for (const CGVDrawShape* s : list)
            parts << nameOf(s);
        return parts.join(QLatin1Char(' '));
    }
};

// Records what the engine reports while it runs.
class ProgressEngine : public CGVPLayerLayoutHelper
{
public:
    void OnLayoutProgress(int& percent) override { reports.append(percent); }
    QList<int> reports;
};

} // namespace

class tst_LayerLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layering_data();
    void layering();
    void minimumSpanTwiceOnlyAtFirst();
    void nodeOrderBySources();
    void linksTakenByTheCommand();
    void layerGroupsOfEveryWidth();
    void layerGroupFollowsNodeList();
    void arrangementSaveAndRestore();
    void halfExtents_data();
    void halfExtents();
    void progressReports();
    void noNodesNoWork();
    void relabelFloods_data();
    void relabelFloods();
    void longChain_data();
    void longChain();
};

void tst_LayerLayout::initTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
}

void tst_LayerLayout::layering_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("edges");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("cycleMode");
    QTest::addColumn<QString>("layers");
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("reversed");

    QTest::newRow("chain from the sinks") << "A B C" << "A>B B>C" << 1 << 0 << "A2 B1 C0" << 2 << "";
    QTest::newRow("chain from the sources") << "A B C" << "A>B B>C" << 2 << 0 << "A2 B1 C0" << 2 << "";
    QTest::newRow("chain listed sink first") << "C B A" << "A>B B>C" << 1 << 0 << "A2 B1 C0" << 2 << "";
    QTest::newRow("parallel links span two") << "A B" << "A>B A>B" << 1 << 0 << "A2 B0" << 2 << "";
    QTest::newRow("parallel links from the sources") << "A B" << "A>B A>B" << 2 << 0 << "A2 B0" << 2 << "";
    QTest::newRow("3-cycle depth-first") << "A B C" << "A>B B>C C>A" << 1 << 0 << "A2 B1 C0" << 2 << "C>A";
    QTest::newRow("3-cycle greedy") << "A B C" << "A>B B>C C>A" << 1 << 1 << "A2 B1 C0" << 2 << "C>A";
    QTest::newRow("two-cycle keeps the later link") << "A B" << "A>B B>A" << 1 << 0 << "A1 B0" << 1 << "B>A";
    QTest::newRow("lone node on top from the sources") << "A B D" << "A>B" << 2 << 0 << "A1 B0 D1" << 1 << "";
    QTest::newRow("lone node at the bottom from the sinks") << "A B D" << "A>B" << 1 << 0 << "A1 B0 D0" << 1 << "";
    QTest::newRow("isolated nodes from the sinks") << "A B C" << "" << 1 << 0 << "A0 B0 C0" << 0 << "";
    QTest::newRow("isolated nodes from the sources") << "A B C" << "" << 2 << 0 << "A0 B0 C0" << 0 << "";
    QTest::newRow("diamond") << "A B C D" << "A>B A>C B>D C>D" << 1 << 0 << "A2 B1 C1 D0" << 2 << "";
    QTest::newRow("short cut lies long") << "A B C" << "A>B B>C A>C" << 1 << 0 << "A2 B1 C0" << 2 << "";
    QTest::newRow("sources start the search") << "B C A" << "A>B B>C C>B" << 1 << 0 << "A2 B1 C0" << 2 << "C>B";
    // Balanced layering lifts a sink that hangs loose under its source.
    QTest::newRow("balanced lifts a loose sink") << "S X Y Z" << "S>X S>Y Y>Z" << 3 << 0 << "S2 X1 Y1 Z0" << 2 << "";
    QTest::newRow("balanced keeps a chain") << "A B C" << "A>B B>C" << 0 << 0 << "A2 B1 C0" << 2 << "";
    QTest::newRow("balanced isolated nodes") << "A B" << "" << 3 << 0 << "A0 B0" << 0 << "";
}

void tst_LayerLayout::layering()
{
    QFETCH(QString, names);
    QFETCH(QString, edges);
    QFETCH(int, mode);
    QFETCH(int, cycleMode);
    Graph g(names, edges);
    Engine engine;
    g.fill(engine);
    engine.m_nLayeringMode = mode;
    engine.m_nCycleMode = cycleMode;
    engine.BreakCycles();
    engine.AssignLayersAndTop();
    QTEST(g.layers(), "layers");
    QTEST(int(engine.m_nTopLayer), "top");
    QTEST(g.reversed(), "reversed");
    // Every link runs down by at least one layer in its layering direction.
    for (CGVDrawShape* link : g.links) {
        const bool rev = Engine::ReversedMark(link);
        CGVDrawShape* from = rev ? Engine::LinkEnd(link) : Engine::LinkStart(link);
        CGVDrawShape* to = rev ? Engine::LinkStart(link) : Engine::LinkEnd(link);
        QVERIFY2(Engine::Layer(from) > Engine::Layer(to), qPrintable(g.layers()));
    }
}

void tst_LayerLayout::minimumSpanTwiceOnlyAtFirst()
{
    Graph g(QStringLiteral("A B C"), QStringLiteral("A>B A>B B>C"));
    Engine engine;
    g.fill(engine);
    QCOMPARE(engine.GetMinimumSpan(g.links.at(0)), 2);
    QCOMPARE(engine.GetMinimumSpan(g.links.at(0)), 1);
    QCOMPARE(engine.GetMinimumSpan(g.links.at(1)), 2);
    QCOMPARE(engine.GetMinimumSpan(g.links.at(2)), 1);
    QCOMPARE(int(Engine::Layer(g.links.at(2))), 1001);
    // The shape reset of the next run clears the asked mark.
    g.links.at(0)->ResetLayoutState();
    QCOMPARE(engine.GetMinimumSpan(g.links.at(0)), 2);
}

void tst_LayerLayout::nodeOrderBySources()
{
    // A has 2 incoming links, B none, C one, D none, E five; F feeds them.
    Graph g(QStringLiteral("A B C D E F"), QStringLiteral("F>A F>A F>C F>E F>E F>E F>E F>E"));
    CGVPLayeredLayout layout;
    QCOMPARE(layout.SetLayoutShapes(g.lp.page, pageShapes(g.lp.page)), 1);
    QCOMPARE(g.names(layout.m_aNodes), QStringLiteral("B D F C A E"));
    QCOMPARE(layout.m_aLinks.size(), 8);
    QCOMPARE(layout.m_bHasNodes, 1);
}

void tst_LayerLayout::linksTakenByTheCommand()
{
    Graph g(QStringLiteral("A B"), QStringLiteral("A>B B>B"));
    // An open-ended connector and one into a group member.
    CGVLinkShape* open = makeLink(20, g.lp.page);
    g.lp.page->InsertObject(open);
    open->ConnectToNode(1, g.shape.value(QStringLiteral("A")));
    auto* group = new CGVGroupShape;
    group->SetPage(g.lp.page);
    g.lp.page->InsertObject(group);
    auto* member = new CGVRectShape(GVPRect(300, 300, 340, 330));
    group->GetSubList()->InsertObject(member);
    CGVLinkShape* intoGroup = addLink(g.lp.page, g.shape.value(QStringLiteral("B")), member);
    QVERIFY(intoGroup->ToNode() == member);
    for (CGVDrawShape* s : pageShapes(g.lp.page))
        s->m_aLayoutState[5] = 7;
    CGVPLayeredLayout layout;
    layout.SetLayoutShapes(g.lp.page, pageShapes(g.lp.page));
    QCOMPARE(layout.m_aLinks, (QList<CGVDrawShape*> { g.links.at(0) }));
    QVERIFY(!layout.m_aLinks.contains(open));
    QCOMPARE(layout.m_aNodes.size(), 3);
    // Every given shape was reset, connectors with their own values.
    for (CGVDrawShape* s : pageShapes(g.lp.page))
        QCOMPARE(int(Engine::Layer(s)), 0);
    QCOMPARE(QList<qint32>(open->m_aLayout, open->m_aLayout + 7), (QList<qint32> { 1, 0, 0, 0, 0, 1, 1 }));

    // Only links among shapes of the page's own list reach the engine; no
    // shapes but connectors gives nothing to lay out.
    LinkPage empty;
    CGVPLayeredLayout none;
    QCOMPARE(none.SetLayoutShapes(empty.page, {}), 0);
    QCOMPARE(none.SetLayoutShapes(empty.page, { open }), 0);
    QVERIFY(none.m_aLinks.isEmpty());
}

void tst_LayerLayout::layerGroupsOfEveryWidth()
{
    // Layers of 0 to 60 nodes: a layer of 50 nodes or more must not read
    // past the sets created so far.
    LinkPage lp;
    Engine engine;
    QList<int> widths { 1, 3, 0, 50, 60, 49, 51, 2 };
    for (int layer = 0; layer < widths.size(); ++layer)
        for (int i = 0; i < widths.at(layer); ++i) {
            CGVDrawShape* s = addRect(lp.page, GVPRect(i, layer, i + 10, layer + 10));
            s->ResetLayoutState();
            Engine::Layer(s) = layer;
            engine.m_aNodes.append(s);
        }
    for (int layer = widths.size() - 1; layer >= 0; --layer) {
        CGVPShapeSet* set = engine.GetLayerGroup(layer);
        QVERIFY(set);
        QCOMPARE(set->m_aShapes.size(), widths.at(layer));
        for (CGVDrawShape* s : set->m_aShapes)
            QCOMPARE(int(Engine::Layer(s)), layer);
        QVERIFY(engine.m_aLayerGroups.size() > widths.at(layer));
        QCOMPARE(engine.m_aLayerGroups.size() % 50, 0);
        engine.PutLayerGroup(layer, set);
    }
    QCOMPARE(engine.m_aLayerGroups.size(), 100);
    // Layers with no node, below or above the rest.
    QCOMPARE(engine.GetLayerGroup(widths.size() + 3)->m_aShapes.size(), 0);
    QCOMPARE(engine.GetLayerGroup(-1)->m_aShapes.size(), 0);
    engine.ResetEngine();
    QVERIFY(engine.m_aLayerGroups.isEmpty());
    QCOMPARE(engine.GetLayerGroup(4)->m_aShapes.size(), 60);
}

void tst_LayerLayout::layerGroupFollowsNodeList()
{
    Graph g(QStringLiteral("A B C D E"), QString());
    Engine engine;
    g.fill(engine);
    const QList<int> layers { 0, 1, 0, 1, 0 };
    for (int i = 0; i < layers.size(); ++i)
        Engine::Layer(g.nodes.at(i)) = layers.at(i);
    QCOMPARE(g.names(engine.GetLayerGroup(0)->m_aShapes), QStringLiteral("A C E"));
    QCOMPARE(g.names(engine.GetLayerGroup(1)->m_aShapes), QStringLiteral("B D"));
    // A swap in the node list within a layer is the layer's new sequence.
    engine.m_aNodes.swapItemsAt(0, 4);
    QCOMPARE(g.names(engine.GetLayerGroup(0)->m_aShapes), QStringLiteral("E C A"));
    // A move across layers as well.
    engine.m_aNodes.move(1, 4);
    QCOMPARE(g.names(engine.GetLayerGroup(0)->m_aShapes), QStringLiteral("E C A"));
    QCOMPARE(g.names(engine.GetLayerGroup(1)->m_aShapes), QStringLiteral("D B"));
    // A layer changed by hand shows once the engine is reset.
    Engine::Layer(g.shape.value(QStringLiteral("C"))) = 1;
    engine.ResetEngine();
    QCOMPARE(g.names(engine.GetLayerGroup(1)->m_aShapes), QStringLiteral("C D B"));
    // Restoring an arrangement with other layers shows at once.
    QList<int> saved;
    engine.SaveArrangement(saved);
    Engine::Layer(g.shape.value(QStringLiteral("C"))) = 0;
    engine.ResetEngine();
    QCOMPARE(g.names(engine.GetLayerGroup(1)->m_aShapes), QStringLiteral("D B"));
    engine.RestoreArrangement(saved);
    QCOMPARE(g.names(engine.GetLayerGroup(1)->m_aShapes), QStringLiteral("C D B"));
}

void tst_LayerLayout::arrangementSaveAndRestore()
{
    Graph g(QStringLiteral("A B C"), QString());
    Engine engine;
    g.fill(engine);
    auto set = [&](const QList<int>& values) {
        for (int i = 0; i < 3; ++i) {
            Engine::Layer(g.nodes.at(i)) = values.at(3 * i);
            Engine::Column(g.nodes.at(i)) = values.at(3 * i + 1);
            Engine::Order(g.nodes.at(i)) = values.at(3 * i + 2);
        }
    };
    auto state = [&]() {
        QList<int> v;
        for (CGVDrawShape* s : g.nodes)
            v << Engine::Layer(s) << Engine::Column(s) << Engine::Order(s);
        return v;
    };
    QList<int> saved { 99 };
    set({ 1, 2, 3, 4, 5, 6, 7, 8, 9 });
    engine.SaveArrangement(saved);
    QCOMPARE(saved, (QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    QList<int> other;
    set({ 0, 0, 0, 1, 1, 1, 2, 2, 2 });
    engine.SaveArrangement(other);
    set({ 5, 5, 5, 5, 5, 5, 5, 5, 5 });
    engine.SaveArrangement(saved);
    set({ 0, 9, 0, 0, 9, 0, 0, 9, 0 });
    // Two saves into one list: the second holds.
    engine.RestoreArrangement(saved);
    QCOMPARE(state(), QVector<int>(9, 5).toList());
    engine.RestoreArrangement(other);
    QCOMPARE(state(), (QList<int> { 0, 0, 0, 1, 1, 1, 2, 2, 2 }));
    // The node list keeps its new sequence; the numbers go by position.
    engine.m_aNodes.swapItemsAt(0, 2);
    engine.RestoreArrangement(other);
    QCOMPARE(engine.m_aNodes.first(), g.nodes.at(2));
    QCOMPARE(int(Engine::Layer(g.nodes.at(2))), 0);
    QCOMPARE(int(Engine::Layer(g.nodes.at(0))), 2);
    // A list that holds nothing restores nothing rather than reading past it.
    const QList<int> before = state();
    QList<int> empty;
    engine.RestoreArrangement(empty);
    QList<int> shortList { 7, 7, 7, 7 };
    engine.RestoreArrangement(shortList);
    QCOMPARE(int(Engine::Layer(g.nodes.at(2))), 7);
    QCOMPARE(int(Engine::Layer(g.nodes.at(1))), before.at(3));
}

void tst_LayerLayout::halfExtents_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("halfWidth");
    QTest::addColumn<int>("halfHeight");
    // Column unit 30, layer unit 60.
    QTest::newRow("100 wide across rows") << 1 << 100 << 40 << 3 << 1;
    QTest::newRow("45 wide rounds 0.75 up") << 1 << 45 << 30 << 2 << 1;
    QTest::newRow("15 wide rounds 0.25 down") << 3 << 15 << 90 << 1 << 2;
    QTest::newRow("half a column rounds away") << 1 << 30 << 60 << 2 << 2;
    QTest::newRow("columns along the height") << 0 << 100 << 45 << 2 << 2;
    QTest::newRow("orientation 2 as 0") << 2 << 180 << 100 << 3 << 3;
    QTest::newRow("empty shape") << 1 << 0 << 0 << 1 << 1;
}

void tst_LayerLayout::halfExtents()
{
    QFETCH(int, orientation);
    QFETCH(int, width);
    QFETCH(int, height);
    LinkPage lp;
    CGVDrawShape* s = addRect(lp.page, GVPRect(10, 10, 10 + width, 10 + height));
    Engine engine;
    engine.m_nOrientation = orientation;
    engine.m_nColumnUnit = 30;
    engine.m_nLayerUnit = 60;
    QTEST(engine.GetHalfWidth(s), "halfWidth");
    QTEST(engine.GetHalfHeight(s), "halfHeight");
}

void tst_LayerLayout::progressReports()
{
    Graph g(QStringLiteral("A B C"), QStringLiteral("A>B"));
    ProgressEngine engine;
    g.fill(engine);
    engine.DoLayout();
    QCOMPARE(engine.reports, (QList<int> { 0, 10, 25, 30, 35, 40, 60, 85, 100 }));
}

void tst_LayerLayout::noNodesNoWork()
{
    Graph g(QStringLiteral("A B"), QStringLiteral("A>B"));
    {
        ProgressEngine engine;
        g.fill(engine);
        engine.m_bHasNodes = 0;
        engine.DoLayout();
        QVERIFY(engine.reports.isEmpty());
        QCOMPARE(int(Engine::Layer(g.nodes.at(0))), 0);
        QCOMPARE(int(Engine::ReversedMark(g.links.at(0))), 1);
    }
    {
        ProgressEngine engine;
        g.fill(engine);
        engine.m_aNodes.clear();
        engine.DoLayout();
        QVERIFY(engine.reports.isEmpty());
    }
    // Without nodes only the closing shift runs: the drawing, as it was,
    // begins at (40, 40).
    const QPoint origin = drawingOrigin(g.lp.page);
    const QPoint a = QPoint(g.nodes.at(0)->GetSnapRect().left, g.nodes.at(0)->GetSnapRect().top);
    const QPoint b = QPoint(g.nodes.at(1)->GetSnapRect().left, g.nodes.at(1)->GetSnapRect().top);
    CGVPLayeredLayout layout;
    QCOMPARE(layout.SetLayoutShapes(g.lp.page, { g.links.at(0) }), 0);
    layout.DoLayeredLayout(1, 1, 2, 60, 30, 3, 0);
    QCOMPARE(drawingOrigin(g.lp.page), QPoint(40, 40));
    const QPoint shift = QPoint(40, 40) - origin;
    QCOMPARE(QPoint(g.nodes.at(0)->GetSnapRect().left, g.nodes.at(0)->GetSnapRect().top), a + shift);
    QCOMPARE(QPoint(g.nodes.at(1)->GetSnapRect().left, g.nodes.at(1)->GetSnapRect().top), b + shift);
}

void tst_LayerLayout::relabelFloods_data()
{
    QTest::addColumn<int>("out");
    QTest::addColumn<int>("in");
    QTest::addColumn<QString>("marked");
    // Chain A>B>C>D with a loose link A>D; start at B.
    QTest::newRow("down") << 1 << 0 << "B C D";
    QTest::newRow("up") << 0 << 1 << "A B";
    QTest::newRow("both") << 1 << 1 << "A B C D";
    QTest::newRow("neither") << 0 << 0 << "B";
}

void tst_LayerLayout::relabelFloods()
{
    QFETCH(int, out);
    QFETCH(int, in);
    Graph g(QStringLiteral("A B C D"), QStringLiteral("A>B B>C C>D A>D"));
    Engine engine;
    g.fill(engine);
    engine.m_nLayeringMode = 1;
    engine.BreakCycles();
    engine.AssignLayersAndTop();
    QCOMPARE(g.layers(), QStringLiteral("A3 B2 C1 D0"));
    for (CGVDrawShape* s : g.nodes)
        Engine::GroupMark(s) = -1;
    // A node already carrying another label stops the flood.
    engine.RelabelTight(g.shape.value(QStringLiteral("B")), 4, -1, out, in);
    QStringList marked;
    for (CGVDrawShape* s : g.nodes)
        if (Engine::GroupMark(s) == 4)
            marked << g.nameOf(s);
    QTEST(marked.join(QLatin1Char(' ')), "marked");
    // Through every link, loose ones too.
    for (CGVDrawShape* s : g.nodes)
        Engine::GroupMark(s) = -1;
    engine.MarkConnected(g.shape.value(QStringLiteral("D")), 2, 0, 1);
    for (CGVDrawShape* s : g.nodes)
        QCOMPARE(int(Engine::GroupMark(s)), 2);
}

void tst_LayerLayout::longChain_data()
{
    // walk: 0 layering only, 1 the first orders as well, 2 the whole run.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("orderMode");
    QTest::addColumn<int>("walk");
    QTest::addColumn<int>("length");
    QTest::newRow("from the sinks") << 1 << 2 << 0 << 100000;
    QTest::newRow("from the sources") << 2 << 2 << 0 << 100000;
    QTest::newRow("orders from the top") << 1 << 0 << 1 << 100000;
    QTest::newRow("orders from the bottom") << 1 << 1 << 1 << 100000;
    // Column improvement renormalises all columns per layer, so the whole
    // run on one node per layer grows with the square of the length.
    QTest::newRow("whole run") << 1 << 2 << 2 << 3000;
}

void tst_LayerLayout::longChain()
{
    // A chain of 100,000 nodes: every walk keeps its own stack.
    QFETCH(int, mode);
    QFETCH(int, orderMode);
    QFETCH(int, walk);
    QFETCH(int, length);
    const int n = 100000;
    // Kept off any page (whose hit index is not what this measures) and
    // shared by the rows; the connectors go first at the end.
    struct Chain
    {
        std::vector<std::unique_ptr<CGVDrawShape>> links;
        std::vector<std::unique_ptr<CGVDrawShape>> nodes;
    };
    static Chain chain;
    static QList<CGVDrawShape*> nodes;
    static QList<CGVDrawShape*> links;
    if (nodes.isEmpty()) {
        for (int i = 0; i < n; ++i) {
            chain.nodes.emplace_back(new CGVRectShape(GVPRect(0, 0, 40, 20)));
            nodes.append(chain.nodes.back().get());
        }
        for (int i = 0; i + 1 < n; ++i) {
            CGVLinkShape* link = makeLink();
            chain.links.emplace_back(link);
            link->ConnectToNode(1, nodes.at(i));
            link->ConnectToNode(0, nodes.at(i + 1));
            links.append(link);
        }
    }
    // The first `length` nodes; a shorter chain's last node keeps its link
    // to the rest, which is no engine link.
    const QList<CGVDrawShape*> used = nodes.mid(0, length);
    Engine engine;
    for (CGVDrawShape* s : nodes)
        s->ResetLayoutState();
    for (CGVDrawShape* l : links)
        l->ResetLayoutState();
    // Listed sink first, so the search starts in the middle of nothing.
    for (int i = length - 1; i >= 0; --i)
        engine.m_aNodes.append(used.at(i));
    engine.m_aLinks = links.mid(0, length - 1);
    engine.m_bHasNodes = 1;
    engine.m_nLayeringMode = mode;
    engine.m_nOrderMode = orderMode;
    engine.m_nOrientation = 1;
    engine.m_nLayerUnit = 60;
    engine.m_nColumnUnit = 30;
    engine.m_nSweepRepeats = 3;
    if (walk == 2) {
        engine.DoLayout();
        QCOMPARE(int(engine.m_nTopLayer), length - 1);
        // One column, one row per layer (height 20 is one half step), the
        // source on top.
        QCOMPARE(used.first()->GetSnapRect().left, used.last()->GetSnapRect().left);
        QCOMPARE(used.at(1)->GetSnapRect().top - used.first()->GetSnapRect().top, 180);
        QCOMPARE(used.last()->GetSnapRect().top - used.first()->GetSnapRect().top, 180 * (length - 1));
        return;
    }
    engine.BreakCycles();
    engine.AssignLayersAndTop();
    QCOMPARE(int(engine.m_nTopLayer), n - 1);
    QCOMPARE(int(Engine::Layer(nodes.first())), n - 1);
    QCOMPARE(int(Engine::Layer(nodes.at(n / 2))), n - 1 - n / 2);
    QCOMPARE(int(Engine::PreNumber(nodes.first())), 0);
    QCOMPARE(int(Engine::PostNumber(nodes.first())), 2 * n - 1);
    for (CGVDrawShape* l : links)
        QVERIFY(!Engine::ReversedMark(l));
    if (walk == 1) {
        engine.InitLinkState();
        engine.BuildLayerCounts();
        for (CGVDrawShape* s : nodes)
            QCOMPARE(int(Engine::Order(s)), 0);
        QCOMPARE(engine.m_aLayerCounts, QVector<int>(n, 1).toList());
        return;
    }
    for (CGVDrawShape* s : nodes)
        Engine::GroupMark(s) = -1;
    engine.RelabelTight(nodes.first(), 3, -1, 1, 0);
    QCOMPARE(int(Engine::GroupMark(nodes.last())), 3);
    QCOMPARE(engine.GetLayerGroup(n / 2)->m_aShapes, (QList<CGVDrawShape*> { nodes.at(n - 1 - n / 2) }));
    QCOMPARE(engine.GetLayerGroup(0)->m_aShapes, (QList<CGVDrawShape*> { nodes.last() }));
}

QTEST_MAIN(tst_LayerLayout)
#include "tst_layerlayout.moc"
