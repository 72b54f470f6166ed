#include "layerenginekit.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

// The layered layout engine's link marks, first orders, neighbour medians and
// crossing reduction, on pages of rectangles and connectors. Crossing counts
// of random graphs are checked against a networkx script.
class tst_LayerOrdering : public QObject
{
    Q_OBJECT

private slots:
    void crossings_data();
    void crossings();
    void medians_data();
    void medians();
    void sortKeepsUnlinkedNodesInPlace();
    void reduceWithoutGainKeepsArrangement();
    void firstOrders_data();
    void firstOrders();
    void orderingLongChainFromBothEnds();
    void crossingCountsMatchNetworkx();
};

namespace {

using Pairs = QList<QPair<int, int>>;

// Layer and order of every node, in the page's node order.
QList<QPair<int, int>> LayersAndOrders(const QList<CGVDrawShape*>& nodes)
{
    QList<QPair<int, int>> out;
    for (CGVDrawShape* n : nodes)
        out.append({ LayerEngine::Layer(n), LayerEngine::Order(n) });
    return out;
}

// Whether every layer stands in the node list in the order of its columns
// and its order numbers, so that the drawing, the counts and the neighbour
// steps all see one sequence.
bool SequencesAgree(LayerEngine& engine)
{
    for (int layer = 0; layer <= engine.m_nTopLayer; ++layer) {
        const QList<CGVDrawShape*> seq = engine.GetLayerGroup(layer)->m_aShapes;
        for (int j = 0; j < seq.size(); ++j) {
            if (LayerEngine::Order(seq[j]) != j)
                return false;
            if (j > 0 && LayerEngine::Column(seq[j - 1]) >= LayerEngine::Column(seq[j]))
                return false;
        }
    }
    return true;
}

} // namespace

void tst_LayerOrdering::crossings_data()
{
    QTest::addColumn<int>("nodes");
    QTest::addColumn<Pairs>("links");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("afterSweep");
    QTest::addColumn<int>("afterReduce");

    // Nodes 0, 1 above 2, 3 in node-list order.
    QTest::newRow("A1 to B2 and A2 to B1 cross once") << 4 << Pairs { { 0, 3 }, { 1, 2 } } << 1 << 0 << 0;
    QTest::newRow("two links of one node never cross") << 3 << Pairs { { 0, 2 }, { 0, 1 } } << 0 << 0 << 0;
    // Two chains 0-2-4 and 1-3-5 and two long links across them.
    QTest::newRow("links over two layers are not counted")
        << 6 << Pairs { { 0, 2 }, { 1, 3 }, { 2, 4 }, { 3, 5 }, { 0, 5 }, { 1, 4 } } << 0 << 0 << 0;
    // 3 back to 1 is reversed and drawn beside 1 to 3: both cross 0 to 2.
    QTest::newRow("a reversed link counts where it is drawn")
        << 4 << Pairs { { 0, 3 }, { 1, 2 }, { 2, 1 } } << 2 << 0 << 0;
    QTest::newRow("no links") << 3 << Pairs {} << 0 << 0 << 0;
}

void tst_LayerOrdering::crossings()
{
    QFETCH(int, nodes);
    QFETCH(Pairs, links);
    QFETCH(int, before);
    QFETCH(int, afterSweep);
    QFETCH(int, afterReduce);

    LayerPage p;
    for (int i = 0; i < nodes; ++i)
        p.Node();
    for (const auto& l : links)
        p.Link(p.nodes[l.first], p.nodes[l.second]);
    LayerEngine engine;
    p.Load(engine);
    LayerPage::RunToOrdering(engine);
    QCOMPARE(engine.CountCrossings(), before);

    // One bottom-up sweep: each layer follows the one below it.
    for (int layer = 0; layer <= engine.m_nTopLayer; ++layer)
        engine.SortLayerByMedian(layer, 1);
    QCOMPARE(engine.CountCrossings(), afterSweep);
    QVERIFY(SequencesAgree(engine));

    LayerPage::RunToOrdering(engine);
    engine.ReduceCrossings();
    QCOMPARE(engine.CountCrossings(), afterReduce);
    QVERIFY(SequencesAgree(engine));
}

void tst_LayerOrdering::medians_data()
{
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<float>("median");
    QTest::addColumn<float>("barycenter");

    QTest::newRow("3, 7, 9: the middle one") << QList<int> { 9, 3, 7 } << 7.0f << float(19.0 / 3.0);
    QTest::newRow("3 and 7: their mean") << QList<int> { 7, 3 } << 5.0f << 5.0f;
    QTest::newRow("2 and 3: a half") << QList<int> { 3, 2 } << 2.5f << 2.5f;
    QTest::newRow("one") << QList<int> { 4 } << 4.0f << 4.0f;
    QTest::newRow("none") << QList<int> {} << -1.0f << -1.0f;
}

void tst_LayerOrdering::medians()
{
    QFETCH(QList<int>, columns);
    QFETCH(float, median);
    QFETCH(float, barycenter);

    LayerPage p;
    CGVDrawShape* top = p.Node();
    QList<CGVDrawShape*> lower;
    for (int i = 0; i < columns.size(); ++i) {
        lower.append(p.Node());
        p.Link(top, lower.last());
    }
    LayerEngine engine;
    p.Load(engine);
    LayerPage::RunToOrdering(engine);
    for (int i = 0; i < columns.size(); ++i)
        LayerEngine::Column(lower[i]) = columns[i];
    const int layer = LayerEngine::Layer(top);
    const int position = engine.GetLayerGroup(layer)->m_aShapes.indexOf(top);
    QList<float> list;
    engine.GetMedians(list, layer, 1);
    QCOMPARE(list.size(), engine.GetLayerGroup(layer)->m_aShapes.size());
    QCOMPARE(list[position], median);
    engine.GetBarycenters(list, layer, 1);
    QCOMPARE(list[position], barycenter);
}

void tst_LayerOrdering::sortKeepsUnlinkedNodesInPlace()
{
    // Layer 0: i1, l1, i2, l2, i3 with i* unlinked; above them a and b, with
    // a to l2 and b to l1 crossing.
    LayerPage p;
    CGVDrawShape* a = p.Node();
    CGVDrawShape* b = p.Node();
    CGVDrawShape* i1 = p.Node();
    CGVDrawShape* l1 = p.Node();
    CGVDrawShape* i2 = p.Node();
    CGVDrawShape* l2 = p.Node();
    CGVDrawShape* i3 = p.Node();
    p.Link(a, l2);
    p.Link(b, l1);
    LayerEngine engine;
    p.Load(engine);
    LayerPage::RunToOrdering(engine);
    QCOMPARE(engine.GetLayerGroup(0)->m_aShapes, (QList<CGVDrawShape*> { i1, l1, i2, l2, i3 }));
    QCOMPARE(engine.CountCrossings(), 1);

    QCOMPARE(engine.SortLayerByMedian(0, -1), 1);
    const QList<CGVDrawShape*> expected { i1, l2, l1, i2, i3 };
    QCOMPARE(engine.GetLayerGroup(0)->m_aShapes, expected);
    // The node list itself carries the new sequence, in the layer's places.
    QCOMPARE(engine.m_aNodes, (QList<CGVDrawShape*> { a, b, i1, l2, l1, i2, i3 }));
    for (int j = 0; j < expected.size(); ++j) {
        QCOMPARE(LayerEngine::Order(expected[j]), j);
        // 100 wide at column unit 30: half width 3, packed 7 apart.
        QCOMPARE(LayerEngine::Column(expected[j]), 3 + 7 * j);
    }
    QCOMPARE(engine.CountCrossings(), 0);
    // Sorted already: nothing moves.
    QCOMPARE(engine.SortLayerByMedian(0, -1), 0);
}

void tst_LayerOrdering::reduceWithoutGainKeepsArrangement()
{
    // Two chains and a lone node: nothing to gain, so every layer, column and
    // order number stays.
    LayerPage p;
    for (int i = 0; i < 7; ++i)
        p.Node(i == 3 ? 200 : 100);
    p.Link(p.nodes[0], p.nodes[2]);
    p.Link(p.nodes[2], p.nodes[4]);
    p.Link(p.nodes[1], p.nodes[3]);
    p.Link(p.nodes[3], p.nodes[5]);
    LayerEngine engine;
    p.Load(engine);
    LayerPage::RunToOrdering(engine);
    QCOMPARE(engine.CountCrossings(), 0);
    QList<int> before;
    engine.SaveArrangement(before);
    engine.ReduceCrossings();
    QList<int> after;
    engine.SaveArrangement(after);
    QCOMPARE(after, before);
    QVERIFY(SequencesAgree(engine));
}

void tst_LayerOrdering::firstOrders_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("orders");

    // Node list r, b, a, d, c; links r-a, r-b, a-c, b-d.
    QTest::newRow("0: depth first from the top layer") << 0 << QList<int> { 0, 1, 0, 1, 0 };
    QTest::newRow("1: depth first from the bottom layer") << 1 << QList<int> { 0, 0, 1, 0, 1 };
    QTest::newRow("2: node-list order") << 2 << QList<int> { 0, 0, 1, 0, 1 };
}

void tst_LayerOrdering::firstOrders()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, orders);

    LayerPage p;
    CGVDrawShape* r = p.Node();
    CGVDrawShape* b = p.Node();
    CGVDrawShape* a = p.Node();
    CGVDrawShape* d = p.Node();
    CGVDrawShape* c = p.Node();
    p.Link(r, a);
    p.Link(r, b);
    p.Link(a, c);
    p.Link(b, d);
    LayerEngine engine;
    p.Load(engine);
    engine.m_nOrderMode = mode;
    LayerPage::RunToOrdering(engine);
    QList<int> got;
    for (CGVDrawShape* n : p.nodes)
        got.append(LayerEngine::Order(n));
    QCOMPARE(got, orders);
    QCOMPARE(engine.m_aLayerCounts, (QList<int> { 2, 2, 1 }));
    QCOMPARE(engine.m_nWidestLayer, 0);
    QCOMPARE(engine.m_nNarrowestLayer, 2);
    QCOMPARE(engine.m_nWidestLastIndex, 1);
    // The depth-first modes number only; the node list keeps its sequence.
    QCOMPARE(engine.m_aNodes, p.nodes);
}

void tst_LayerOrdering::orderingLongChainFromBothEnds()
{
    // A chain of 100,000 nodes numbered from either end: one walk covers the
    // whole chain, without running out of stack.
    struct CountingEngine : LayerEngine
    {
        void OrderFromNodeDown(CGVDrawShape* node) override
        {
            ++walks;
            LayerEngine::OrderFromNodeDown(node);
        }
        void OrderFromNodeUp(CGVDrawShape* node) override
        {
            ++walks;
            LayerEngine::OrderFromNodeUp(node);
        }
        int walks = 0;
    };
    const int n = 100000;
    LayerPage p(true);
    for (int i = 0; i < n; ++i)
        p.Node(10, 10);
    for (int i = 0; i + 1 < n; ++i)
        p.Link(p.nodes[i], p.nodes[i + 1]);
    QCOMPARE(LayerEngine::LinkEnd(p.links.last()), p.nodes.last());
    CountingEngine engine;
    p.Load(engine);
    QList<int> layers;
    for (int i = 0; i < n; ++i)
        layers.append(n - 1 - i);
    LayerPage::SetLayers(engine, layers);
    for (int mode : { 0, 1 }) {
        engine.walks = 0;
        engine.m_nOrderMode = mode;
        engine.InitLinkState();
        engine.BuildLayerCounts();
        QCOMPARE(engine.walks, 1);
        for (CGVDrawShape* node : p.nodes)
            QCOMPARE(LayerEngine::Order(node), 0);
    }
}

void tst_LayerOrdering::crossingCountsMatchNetworkx()
{
    // Random graphs, cycles, parallel links and lone nodes included; each is
    // dumped with its layers and orders before and after ReduceCrossings.
    QRandomGenerator random(113);
    QJsonArray dumps;
    QList<int> counts;
    for (int g = 0; g < 50; ++g) {
        LayerPage p;
        const int n = 4 + random.bounded(16);
        for (int i = 0; i < n; ++i)
            p.Node(40 + 20 * random.bounded(6), 30 + 10 * random.bounded(4));
        const int m = random.bounded(2 * n);
        for (int k = 0; k < m; ++k) {
            const int a = random.bounded(n);
            const int b = random.bounded(n);
            if (a != b)
                p.Link(p.nodes[a], p.nodes[b]);
        }
        LayerEngine engine;
        p.Load(engine);
        LayerPage::RunToOrdering(engine);
        auto dump = [&](const char* stage) {
            QJsonArray layers;
            QJsonArray orders;
            for (CGVDrawShape* node : p.nodes) {
                layers.append(LayerEngine::Layer(node));
                orders.append(LayerEngine::Order(node));
            }
            QJsonArray links;
            for (CGVDrawShape* link : p.links)
                links.append(QJsonArray { p.nodes.indexOf(LayerEngine::LinkStart(link)),
                                          p.nodes.indexOf(LayerEngine::LinkEnd(link)) });
            const int count = engine.CountCrossings();
            counts.append(count);
            dumps.append(QJsonObject { { "graph", g },
                                       { "stage", stage },
                                       { "layers", layers },
                                       { "orders", orders },
                                       { "links", links },
                                       { "count", count } });
        };
        QVERIFY(SequencesAgree(engine));
        dump("before");
        engine.ReduceCrossings();
        QVERIFY2(SequencesAgree(engine), qPrintable(QStringLiteral("graph %1").arg(g)));
        dump("after");
    }

    QProcess script;
    script.start(QStringLiteral("/usr/bin/python3"),
                 { QStringLiteral(GV_TEST_DATA_DIR "/layer_crossings.py") });
    QVERIFY(script.waitForStarted(30000));
    script.write(QJsonDocument(dumps).toJson(QJsonDocument::Compact));
    script.closeWriteChannel();
    QVERIFY(script.waitForFinished(120000));
    QVERIFY2(script.exitCode() == 0, script.readAllStandardError().constData());
    const QStringList lines = QString::fromUtf8(script.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), counts.size());
    int crossed = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(lines[i].toInt(), counts[i]);
        crossed += counts[i];
        // After ReduceCrossings never more than before.
        if (i % 2 == 1)
            QVERIFY2(counts[i] <= counts[i - 1], qPrintable(QStringLiteral("graph %1").arg(i / 2)));
    }
    // The graphs are tangled enough to show something.
    QVERIFY(crossed > 0);
}

QTEST_GUILESS_MAIN(tst_LayerOrdering)
#include "tst_layerordering.moc"
