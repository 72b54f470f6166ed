#include "layerenginekit.h"

#include "kernel/shapes/gvportshape.h"

#include <QtTest/QtTest>

// The layered layout engine's columns, compaction and shape placement: the
// worked examples, the pass limits, group shifting and the link ends.
class tst_LayerColumns : public QObject
{
    Q_OBJECT

private slots:
    void halfWidths_data();
    void halfWidths();
    void initialColumnsPackEachLayer();
    void loneNodeKeepsItsColumn();
    void exchangeKeepsOuterEdges();
    void alignmentStopsAfterThirtyPasses();
    void completeBipartiteGraphFinishes();
    void removeFreeColumns();
    void mergeColumnsNoLayerUsesBoth();
    void shiftGroupsAcrossColumn_data();
    void shiftGroupsAcrossColumn();
    void compactByColumnsByCost_data();
    void compactByColumnsByCost();
    void relabelLongChain();
    void placeShapes_data();
    void placeShapes();
    void wideShapeDoesNotReachOverItsNeighbour();
    void tallShapeDoesNotReachIntoTheNextLayer_data();
    void tallShapeDoesNotReachIntoTheNextLayer();
    void longLinksReanchoredOnTheirPorts();
};

namespace {

// A rectangle that counts the moves made on it.
class CountingRect : public CGVRectShape
{
public:
    using CGVRectShape::CGVRectShape;
    void Move(const GVPSize& size) override
    {
        ++moves;
        CGVRectShape::Move(size);
    }
    int moves = 0;
};

// n rectangles of the given widths, one layer each as given, columns as
// given, without links.
void Lay(LayerPage& p, LayerEngine& engine, const QList<int>& widths, const QList<int>& layers,
         const QList<int>& columns)
{
    for (int w : widths)
        p.Node(w, 50);
    p.Load(engine);
    LayerPage::SetLayers(engine, layers);
    for (int i = 0; i < columns.size(); ++i)
        LayerEngine::Column(p.nodes[i]) = columns[i];
    engine.NormalizeColumns();
}

QList<int> Columns(const QList<CGVDrawShape*>& nodes)
{
    QList<int> out;
    for (CGVDrawShape* n : nodes)
        out.append(LayerEngine::Column(n));
    return out;
}

// Whether two nodes of one layer cover a common column, or their shapes
// a common stretch across the layer.
QString Overlap(LayerEngine& engine)
{
    for (int layer = 0; layer <= engine.m_nTopLayer; ++layer) {
        const QList<CGVDrawShape*> seq = engine.GetLayerGroup(layer)->m_aShapes;
        for (int j = 1; j < seq.size(); ++j) {
            CGVDrawShape* l = seq[j - 1];
            CGVDrawShape* r = seq[j];
            if (LayerEngine::Column(r) - LayerEngine::Column(l) < engine.GetHalfWidth(l) + engine.GetHalfWidth(r) + 1)
                return QStringLiteral("columns of layer %1 at %2").arg(layer).arg(j);
            if (r->GetSnapRect().left < l->GetSnapRect().right)
                return QStringLiteral("shapes of layer %1 at %2").arg(layer).arg(j);
        }
    }
    return QString();
}

} // namespace

void tst_LayerColumns::halfWidths_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("halfWidth");
    QTest::addColumn<int>("halfHeight");

    // Column unit 30, layer unit 60.
    QTest::newRow("100 wide: round(50 / 30) + 1") << 1 << 100 << 50 << 3 << 1;
    QTest::newRow("45 wide: round(0.75) + 1") << 1 << 45 << 120 << 2 << 2;
    QTest::newRow("orientation 0 reads the height across") << 0 << 100 << 45 << 2 << 2;
}

void tst_LayerColumns::halfWidths()
{
    QFETCH(int, orientation);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, halfWidth);
    QFETCH(int, halfHeight);
    LayerPage p;
    CGVDrawShape* node = p.Node(width, height);
    LayerEngine engine;
    p.Load(engine);
    engine.m_nOrientation = orientation;
    QCOMPARE(engine.GetHalfWidth(node), halfWidth);
    QCOMPARE(engine.GetHalfHeight(node), halfHeight);
}

void tst_LayerColumns::initialColumnsPackEachLayer()
{
    // Half widths 2, 1, 3 in layer 0 and 3 alone in layer 1.
    LayerPage p;
    LayerEngine engine;
    Lay(p, engine, { 60, 20, 100, 100 }, { 0, 0, 0, 1 }, {});
    engine.AssignInitialColumns();
    QCOMPARE(Columns(p.nodes), (QList<int> { 2, 6, 11, 3 }));
    QCOMPARE(engine.m_nColumnExtent, 14);
}

void tst_LayerColumns::loneNodeKeepsItsColumn()
{
    LayerPage p;
    LayerEngine engine;
    Lay(p, engine, { 100, 100 }, { 0, 0 }, { 3, 20 });
    QCOMPARE(engine.ShiftLayerNodes(0, 0), 0);
    QCOMPARE(Columns(p.nodes), (QList<int> { 3, 20 }));
}

void tst_LayerColumns::exchangeKeepsOuterEdges()
{
    // Above: u over column 40. Below: a (half width 1) at 10 linked from u,
    // then b (half width 3) at 30: swapping brings a nearer to u.
    LayerPage p;
    CGVDrawShape* u = p.Node(100);
    CGVDrawShape* a = p.Node(20);
    CGVDrawShape* b = p.Node(100);
    p.Link(u, a);
    LayerEngine engine;
    p.Load(engine);
    LayerPage::RunToOrdering(engine);
    LayerEngine::Column(u) = 40;
    LayerEngine::Column(a) = 10;
    LayerEngine::Column(b) = 30;
    QCOMPARE(engine.ExchangeNeighbours(0, 0, 0, -1), 0);
    QCOMPARE(engine.ExchangeNeighbours(0, 0, 1, -1), 1);
    // b keeps a's left edge 9, a keeps b's right edge 33.
    QCOMPARE(LayerEngine::Column(b), 12);
    QCOMPARE(LayerEngine::Column(a), 32);
    QCOMPARE(engine.GetLayerGroup(0)->m_aShapes, (QList<CGVDrawShape*> { b, a }));
    QCOMPARE(LayerEngine::Order(b), 0);
    QCOMPARE(LayerEngine::Order(a), 1);
    QCOMPARE(engine.ExchangeNeighbours(0, 0, 1, -1), 0);
}

void tst_LayerColumns::alignmentStopsAfterThirtyPasses()
{
    // 40 nodes packed in layer 0 (half width 1, three columns apart), each
    // below its own node of layer 1 far to the right. Every pass frees room
    // for one more node, so 30 passes leave the first ten where they were.
    const int n = 40;
    LayerPage p;
    QList<CGVDrawShape*> upper;
    QList<CGVDrawShape*> lower;
    for (int k = 0; k < n; ++k)
        upper.append(p.Node(20));
    for (int k = 0; k < n; ++k)
        lower.append(p.Node(20));
    for (int k = 0; k < n; ++k)
        p.Link(upper[k], lower[k]);
    LayerEngine engine;
    p.Load(engine);
    LayerPage::RunToOrdering(engine);
    for (int k = 0; k < n; ++k) {
        QCOMPARE(LayerEngine::Column(lower[k]), 1 + 3 * k);
        LayerEngine::Column(upper[k]) = 1000 + 3 * k;
    }
    QCOMPARE(engine.AlignLayerToMedians(0, -1), 1);
    for (int k = 0; k < n; ++k)
        QCOMPARE(LayerEngine::Column(lower[k]), k < 10 ? 1 + 3 * k : 1000 + 3 * k);
    // It stopped at the limit, not because it was done.
    QCOMPARE(engine.AlignLayerToMedians(0, -1), 1);
    for (int k = 0; k < n; ++k)
        QCOMPARE(LayerEngine::Column(lower[k]), LayerEngine::Column(upper[k]));
    QCOMPARE(engine.AlignLayerToMedians(0, -1), 0);
}

void tst_LayerColumns::completeBipartiteGraphFinishes()
{
    // Every one of 30 nodes linked to every one of 30 others: the column
    // phase must come to an end and leave two clean rows.
    LayerPage p;
    for (int i = 0; i < 60; ++i)
        p.Node(100, 50);
    for (int i = 0; i < 30; ++i)
        for (int j = 30; j < 60; ++j)
            p.Link(p.nodes[i], p.nodes[j]);
    LayerEngine engine;
    p.Load(engine);
    engine.DoLayout();
    QCOMPARE(engine.m_nTopLayer, 1);
    const int upperTop = p.nodes[0]->GetSnapRect().top;
    const int lowerTop = p.nodes[30]->GetSnapRect().top;
    QVERIFY(upperTop < lowerTop);
    for (int i = 0; i < 60; ++i)
        QCOMPARE(p.nodes[i]->GetSnapRect().top, i < 30 ? upperTop : lowerTop);
    const QString overlap = Overlap(engine);
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
}

void tst_LayerColumns::removeFreeColumns()
{
    // Half width 1 at columns 1 (layer 0) and 10 (layer 1), columns 3 to 8 free.
    LayerPage p;
    LayerEngine engine;
    Lay(p, engine, { 20, 20 }, { 0, 1 }, { 1, 10 });
    QCOMPARE(engine.RemoveFreeColumn(5, 0), 0);
    QCOMPARE(engine.RemoveFreeColumn(1, 1), 0);
    engine.RemoveFreeColumns();
    QCOMPARE(Columns(p.nodes), (QList<int> { 1, 4 }));
    QCOMPARE(engine.m_nColumnExtent, 5);
}

void tst_LayerColumns::mergeColumnsNoLayerUsesBoth()
{
    // Layer 0 covers 0 to 2, layer 1 covers 4 to 6: column 3 goes, then
    // 2 and 3 merge, and layer 1 ends at 2 to 4.
    LayerPage p;
    LayerEngine engine;
    Lay(p, engine, { 20, 20 }, { 0, 1 }, { 1, 5 });
    QCOMPARE(engine.MergeColumns(1, 1), 0);
    engine.CompactColumns();
    QCOMPARE(Columns(p.nodes), (QList<int> { 1, 3 }));
    QCOMPARE(engine.m_nColumnExtent, 4);
}

void tst_LayerColumns::shiftGroupsAcrossColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("linkYZ");
    QTest::addColumn<int>("moved");
    QTest::addColumn<QList<int>>("columns");

    // Layer 0: g at 1, x at 4, y at 7, each touching the next; layer 1: z at 12.
    QTest::newRow("left: touching groups stay, a free one moves") << 2 << 1 << false << 1 << QList<int> { 1, 4, 7, 11 };
    QTest::newRow("left: a group linked to a staying one stays") << 2 << 1 << true << 0 << QList<int> { 1, 4, 7, 12 };
    QTest::newRow("right: all left of z move") << 11 << -1 << false << 1 << QList<int> { 2, 5, 8, 12 };
    QTest::newRow("direction 0 moves nothing") << 2 << 0 << false << 0 << QList<int> { 1, 4, 7, 12 };
}

void tst_LayerColumns::shiftGroupsAcrossColumn()
{
    QFETCH(int, column);
    QFETCH(int, direction);
    QFETCH(bool, linkYZ);
    QFETCH(int, moved);
    QFETCH(QList<int>, columns);

    LayerPage p;
    for (int i = 0; i < 4; ++i)
        p.Node(20, 50);
    if (linkYZ)
        p.Link(p.nodes[3], p.nodes[2]);
    LayerEngine engine;
    p.Load(engine);
    LayerPage::SetLayers(engine, { 0, 0, 0, 1 });
    engine.InitLinkState();
    const QList<int> start { 1, 4, 7, 12 };
    for (int i = 0; i < 4; ++i)
        LayerEngine::Column(p.nodes[i]) = start[i];
    engine.NormalizeColumns();
    QCOMPARE(engine.m_nColumnExtent, 13);
    QCOMPARE(engine.ShiftGroupsAcrossColumn(column, direction), moved);
    QCOMPARE(Columns(p.nodes), columns);
}

void tst_LayerColumns::compactByColumnsByCost_data()
{
    QTest::addColumn<QString>("costs");
    QTest::addColumn<int>("column");

    // After packing: a at 1 (layer 0), b at 3 (layer 1); b can move left.
    QTest::newRow("a shift at the same cost is kept") << "equal" << 2;
    QTest::newRow("a shift that costs more is undone") << "raise" << 3;
    QTest::newRow("shifts go on while they pay") << "lower" << 1;
}

void tst_LayerColumns::compactByColumnsByCost()
{
    QFETCH(QString, costs);
    QFETCH(int, column);

    // Costs as the row says: the same, one more after every shift that
    // moved, or one less per shift so far.
    struct ScriptedEngine : LayerEngine
    {
        int ShiftGroupsAcrossColumn(int c, int direction) override
        {
            const int moved = LayerEngine::ShiftGroupsAcrossColumn(c, direction);
            lastMoved = moved != 0;
            shifts += moved;
            return moved;
        }
        float GetTotalLinkCost(int) override
        {
            const bool raise = lastMoved;
            lastMoved = false;
            if (mode == QLatin1String("raise"))
                return raise ? 6.0f : 5.0f;
            if (mode == QLatin1String("lower"))
                return 5.0f - float(shifts);
            return 5.0f;
        }
        QString mode;
        bool lastMoved = false;
        int shifts = 0;
    };
    LayerPage p;
    ScriptedEngine engine;
    engine.mode = costs;
    Lay(p, engine, { 20, 20 }, { 0, 1 }, { 1, 4 });
    engine.CompactByColumns(1);
    QCOMPARE(LayerEngine::Column(p.nodes[0]), 1);
    QCOMPARE(LayerEngine::Column(p.nodes[1]), column);
}

void tst_LayerColumns::relabelLongChain()
{
    // 100,000 linked nodes relabelled from one end, and downstream only
    // from the middle: no stack runs out.
    const int n = 100000;
    LayerPage p(true);
    for (int i = 0; i < n; ++i)
        p.Node(10, 10);
    for (int i = 0; i + 1 < n; ++i)
        p.Link(p.nodes[i], p.nodes[i + 1]);
    LayerEngine engine;
    p.Load(engine);
    for (CGVDrawShape* node : p.nodes)
        LayerEngine::GroupMark(node) = -1;
    engine.RelabelConnected(p.nodes[n / 2], 7, -1, 1, 0);
    for (int i = 0; i < n; ++i)
        QCOMPARE(LayerEngine::GroupMark(p.nodes[i]), i < n / 2 ? -1 : 7);
    engine.RelabelConnected(p.nodes.last(), 5, 7, 0, 1);
    engine.RelabelConnected(p.nodes.last(), 5, -1, 0, 1);
    for (int i = 0; i < n; ++i)
        QCOMPARE(LayerEngine::GroupMark(p.nodes[i]), i < n / 2 ? -1 : 5);
}

void tst_LayerColumns::placeShapes_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QList<QPoint>>("corners");

    // Layers 0, 1, 2 with half heights 1, 2, 1: positions 1, 5, 9, total
    // 11; every node at column 0; column unit 30, layer unit 60.
    QTest::newRow("0: layer 0 at the right") << 0 << QList<QPoint> { { 600, 30 }, { 360, 30 }, { 120, 30 } };
    QTest::newRow("1: layer 0 at the bottom") << 1 << QList<QPoint> { { 30, 600 }, { 30, 360 }, { 30, 120 } };
    QTest::newRow("2: layer 0 at the left") << 2 << QList<QPoint> { { 120, 30 }, { 360, 30 }, { 600, 30 } };
    QTest::newRow("3: layer 0 at the top") << 3 << QList<QPoint> { { 30, 120 }, { 30, 360 }, { 30, 600 } };
}

void tst_LayerColumns::placeShapes()
{
    QFETCH(int, orientation);
    QFETCH(QList<QPoint>, corners);

    LayerPage p;
    const bool across = orientation == 1 || orientation == 3;
    QList<CountingRect*> rects;
    for (int extent : { 50, 120, 50 }) {
        // The extent along the layer axis decides the half height.
        const int w = across ? 100 : extent;
        const int h = across ? extent : 100;
        auto* rect = new CountingRect(GVPRect(700, 700, 700 + w, 700 + h));
        rect->SetPage(p.page);
        p.page->InsertObject(rect);
        p.nodes.append(rect);
        rects.append(rect);
    }
    LayerEngine engine;
    p.Load(engine);
    engine.m_nOrientation = orientation;
    LayerPage::SetLayers(engine, { 0, 1, 2 });
    for (CGVDrawShape* n : p.nodes)
        LayerEngine::Column(n) = 0;
    engine.PlaceShapes();
    for (int i = 0; i < 3; ++i) {
        const GVPRect& r = rects[i]->GetSnapRect();
        QCOMPARE(QPoint(r.left, r.top), corners[i]);
        QCOMPARE(rects[i]->moves, 1);
    }
    // Already in place: no move at all.
    engine.PlaceShapes();
    for (CountingRect* rect : rects)
        QCOMPARE(rect->moves, 1);
}

void tst_LayerColumns::wideShapeDoesNotReachOverItsNeighbour()
{
    // 400 wide (half width 8) at column 8, then 30 wide (half width 2) at
    // column 19: the grid keeps them apart, but the wide one's right edge
    // 670 lies past the narrow one's corner 600.
    LayerPage p;
    LayerEngine engine;
    Lay(p, engine, { 400, 30, 100 }, { 0, 0, 1 }, { 8, 19, 3 });
    engine.PlaceShapes();
    QCOMPARE(p.nodes[0]->GetSnapRect().left, 270);
    // Put one column unit beyond it instead.
    QCOMPARE(p.nodes[1]->GetSnapRect().left, 700);
    QCOMPARE(p.nodes[2]->GetSnapRect().left, 120);
}

void tst_LayerColumns::tallShapeDoesNotReachIntoTheNextLayer_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QList<QPoint>>("corners");

    // Layer 1 holds a shape 700 long along the layers (half height 7), layer
    // 0 one 50 long: positions 1 and 10, total 18. The long one's corner
    // lies 8 units from its layer's edge, short of its 700.
    QTest::newRow("0: layer 0 pushed right") << 0 << QList<QPoint> { { 1240, 30 }, { 480, 30 } };
    QTest::newRow("1: layer 0 pushed down") << 1 << QList<QPoint> { { 30, 1240 }, { 30, 480 } };
    QTest::newRow("3: layer 1 keeps clear of layer 0") << 3 << QList<QPoint> { { 30, 120 }, { 30, 660 } };
    QTest::newRow("2: layer 1 keeps clear of layer 0") << 2 << QList<QPoint> { { 120, 30 }, { 660, 30 } };
}

void tst_LayerColumns::tallShapeDoesNotReachIntoTheNextLayer()
{
    QFETCH(int, orientation);
    QFETCH(QList<QPoint>, corners);
    LayerPage p;
    const bool across = orientation == 1 || orientation == 3;
    p.Node(across ? 100 : 50, across ? 50 : 100);
    p.Node(across ? 100 : 700, across ? 700 : 100);
    LayerEngine engine;
    p.Load(engine);
    engine.m_nOrientation = orientation;
    LayerPage::SetLayers(engine, { 0, 1 });
    for (CGVDrawShape* n : p.nodes)
        LayerEngine::Column(n) = 0;
    engine.PlaceShapes();
    for (int i = 0; i < 2; ++i)
        QCOMPARE(QPoint(p.nodes[i]->GetSnapRect().left, p.nodes[i]->GetSnapRect().top), corners[i]);
}

void tst_LayerColumns::longLinksReanchoredOnTheirPorts()
{
    // a to b to c, and a straight to c over two layers.
    LayerPage p;
    CGVDrawShape* a = p.Node();
    CGVDrawShape* b = p.Node();
    CGVDrawShape* c = p.Node();
    CGVLinkShape* ab = p.Link(a, b);
    p.Link(b, c);
    CGVLinkShape* ac = p.Link(a, c);
    LayerEngine engine;
    p.Load(engine);
    LayerPage::RunToOrdering(engine);
    QCOMPARE(LayerEngine::ShortMark(ab), 1);
    QCOMPARE(LayerEngine::ShortMark(ac), 0);
    const QList<GVPPoint> drawn { GVPPoint(5, 5), GVPPoint(700, 300), GVPPoint(9, 9) };
    ac->SetPoints(drawn);
    ab->SetPoints(drawn);
    QList<GVPPoint> before;
    ab->GetPoints(before);
    QList<GVPPoint> acBefore;
    ac->GetPoints(acBefore);
    QCOMPARE(acBefore.size(), 3);
    CGVPortShape from;
    CGVPortShape to;
    QVERIFY(ac->FromPort(from));
    QVERIFY(ac->ToPort(to));
    QVERIFY(acBefore.first() != from.GetAbsolutePos(a));
    QVERIFY(acBefore.last() != to.GetAbsolutePos(c));

    engine.UpdateLinkEnds();
    QList<GVPPoint> after;
    ab->GetPoints(after);
    QCOMPARE(after, before);
    ac->GetPoints(after);
    QCOMPARE(after.size(), acBefore.size());
    QCOMPARE(after.first(), from.GetAbsolutePos(a));
    QCOMPARE(after.last(), to.GetAbsolutePos(c));
    QCOMPARE(after[1], acBefore[1]);
}

QTEST_GUILESS_MAIN(tst_LayerColumns)
#include "tst_layercolumns.moc"
