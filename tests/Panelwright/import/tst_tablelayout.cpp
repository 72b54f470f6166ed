#include "Panelwright/import/gvptablelayout.h"
#include "tests/Panelwright/import/layouttestkit.h"

#include <QtTest/QtTest>

using Sizes = QList<QSize>;
using Points = QList<QPoint>;
Q_DECLARE_METATYPE(Sizes)
Q_DECLARE_METATYPE(Points)

namespace {

// Start corners that no layout target shares.
QPoint startOf(int i)
{
    return QPoint(503 + 13 * i, 401 + 17 * i);
}

Sizes repeat(int n, QSize size)
{
    Sizes sizes;
    for (int i = 0; i < n; ++i)
        sizes << size;
    return sizes;
}

} // namespace

class tst_TableLayout : public QObject
{
    Q_OBJECT

private slots:
    void setLayoutShapes();
    void closingShift();
    void closingShiftEmptyPage();
    void placement_data();
    void placement();
    void shapeAtTargetNotMoved();
};

void tst_TableLayout::setLayoutShapes()
{
    LinkPage a;
    LinkPage b;
    CGVDrawShape* r1 = addShape(a.page, 0, 0, 50, 50);
    CGVDrawShape* r2 = addShape(a.page, 100, 0, 50, 50);
    CGVLinkShape* link = addLink(a.page, r1, r2);

    CGVPTableLayout layout;
    QCOMPARE(layout.SetLayoutShapes(a.page, {}), 0);
    QVERIFY(layout.m_aNodes.isEmpty() && layout.m_aLinks.isEmpty());
    QCOMPARE(layout.m_pPage, a.page);

    // Connectors only: every one in the link list, no node.
    QCOMPARE(layout.SetLayoutShapes(a.page, { link }), 0);
    QCOMPARE(layout.m_aLinks, QList<CGVDrawShape*>{ link });
    QCOMPARE(layout.m_bHasNodes, 0);

    // A second call replaces both lists and the page; order is kept.
    CGVDrawShape* r3 = addShape(b.page, 0, 0, 10, 10);
    QCOMPARE(layout.SetLayoutShapes(b.page, { r3, link, r2, r1 }), 1);
    QCOMPARE(layout.m_pPage, b.page);
    QCOMPARE(layout.m_aNodes, (QList<CGVDrawShape*>{ r3, r2, r1 }));
    QCOMPARE(layout.m_aLinks, QList<CGVDrawShape*>{ link });
    QCOMPARE(layout.m_bHasNodes, 1);

    // Defaults every layout starts from.
    CGVPTableLayout fresh;
    QCOMPARE(fresh.m_fHorzSpacing, 10.0f);
    QCOMPARE(fresh.m_fVertSpacing, 10.0f);
    QCOMPARE(fresh.m_nEngineOption, 1);
    QCOMPARE(fresh.m_nMode, 1);
    QCOMPARE(fresh.m_nFillOrder, 0);
    QCOMPARE(QSize(fresh.m_szLayout.cx, fresh.m_szLayout.cy), QSize(500, 600));
    QCOMPARE(QSize(fresh.m_szMaxGrid.cx, fresh.m_szMaxGrid.cy), QSize(1000, 1000));
}

void tst_TableLayout::closingShift()
{
    // Only two of the three shapes are laid out; the third, and the connector
    // between the first two, are left to the shift.
    LinkPage p;
    CountingRect* a = addShape(p.page, 300, 300, 100, 50);
    CountingRect* b = addShape(p.page, 500, 300, 100, 50);
    CountingRect* other = addShape(p.page, -70, 900, 30, 30);
    CGVLinkShape* link = addLink(p.page, a, b);
    ProbedLayout<CGVPTableLayout> layout;
    layout.m_szLayout = GVPSize(800, 600);
    layout.SetLayoutShapes(p.page, { a, link, b });
    layout.DoLayout();

    QCOMPARE(layout.reports, (QList<int>{ 0, 100 }));
    QCOMPARE(pointsText(layout.beforeShift), QStringLiteral("0,0 110,0"));
    // The untouched shape reaches furthest left, so the offset comes from it
    // and the top from the laid-out row.
    QCOMPARE(drawingOrigin(p.page), QPoint(40, 40));
    const QPoint offset(40 - -70, 40 - 0);
    QCOMPARE(topLeft(a), QPoint(0, 0) + offset);
    QCOMPARE(topLeft(b), QPoint(110, 0) + offset);
    QCOMPARE(topLeft(other), QPoint(-70, 900) + offset);
    QCOMPARE(other->moves, 1);
    // The connector follows its ends without being moved itself: its ends
    // stay on the two shapes.
    const GVPRect& lr = link->GetCurrentBoundRect();
    QVERIFY(lr.left >= topLeft(a).x() && lr.right <= topLeft(b).x() + 100);
}

void tst_TableLayout::closingShiftEmptyPage()
{
    // A page of an open connector only is left as it is.
    LinkPage p;
    CGVLinkShape* link = makeLink(20, p.page);
    p.page->InsertObject(link);
    link->SetPoints({ GVPPoint(300, 300), GVPPoint(500, 420) });
    const QByteArray before = listBytes(*p.page);
    CGVPTableLayout layout;
    QCOMPARE(layout.SetLayoutShapes(p.page, pageShapes(p.page)), 0);
    layout.DoLayout();
    QCOMPARE(listBytes(*p.page), before);
    // Without any page nothing happens either.
    CGVPTableLayout none;
    none.DoLayout();
}

void tst_TableLayout::placement_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("fillOrder");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<Sizes>("sizes");
    // Top-left corners before the closing shift; empty: none is placed.
    QTest::addColumn<Points>("expected");

    QTest::newRow("fitted grid: five 100x50 then one 150x80 on 800x600")
        << 1 << 0 << QSize(800, 600) << (repeat(5, QSize(100, 50)) << QSize(150, 80))
        << Points{ { 25, 0 }, { 160, 0 }, { 270, 0 }, { 380, 0 }, { 490, 0 }, { 0, 60 } };
    QTest::newRow("fitted grid: a shape wider than the page places nothing")
        << 1 << 0 << QSize(800, 600) << Sizes{ { 900, 50 }, { 100, 50 } } << Points{};
    QTest::newRow("fitted grid: one shape in its own cell")
        << 1 << 0 << QSize(800, 600) << Sizes{ { 100, 50 } } << Points{ { 0, 0 } };
    QTest::newRow("fitted grid: column by column")
        << 1 << 1 << QSize(500, 200) << Sizes{ { 100, 50 }, { 80, 70 }, { 60, 30 }, { 40, 40 } }
        << Points{ { 0, 0 }, { 10, 60 }, { 110, 10 }, { 120, 75 } };
    QTest::newRow("fitted grid: rows beyond the area grow on")
        << 1 << 0 << QSize(230, 70) << repeat(5, QSize(100, 50))
        << Points{ { 0, 0 }, { 110, 0 }, { 0, 60 }, { 110, 60 }, { 0, 120 } };
    QTest::newRow("uniform grid: smaller shapes centred, odd rest right and below")
        << 0 << 0 << QSize(300, 600) << Sizes{ { 100, 50 }, { 61, 21 }, { 100, 50 }, { 50, 50 } }
        << Points{ { 0, 0 }, { 129, 14 }, { 0, 60 }, { 135, 60 } };
    QTest::newRow("uniform grid: column by column")
        << 0 << 1 << QSize(500, 130) << repeat(4, QSize(100, 50))
        << Points{ { 0, 0 }, { 0, 60 }, { 110, 0 }, { 110, 60 } };
    QTest::newRow("uniform grid: no column fits, a row each")
        << 0 << 0 << QSize(50, 600) << repeat(3, QSize(100, 50))
        << Points{ { 0, 0 }, { 0, 60 }, { 0, 120 } };
    QTest::newRow("flow: width 1000, 300 wide shapes, four in the first row")
        << 2 << 0 << QSize(1000, 600)
        << Sizes{ { 300, 40 }, { 300, 70 }, { 300, 50 }, { 300, 60 }, { 300, 30 } }
        << Points{ { 0, 0 }, { 300, 0 }, { 600, 0 }, { 900, 0 }, { 0, 70 } };
    QTest::newRow("flow: column by column")
        << 2 << 1 << QSize(1000, 100) << Sizes{ { 50, 60 }, { 70, 60 }, { 30, 20 } }
        << Points{ { 0, 0 }, { 0, 60 }, { 70, 0 } };
    QTest::newRow("unknown mode places nothing")
        << 3 << 0 << QSize(800, 600) << repeat(2, QSize(100, 50)) << Points{};
}

void tst_TableLayout::placement()
{
    QFETCH(int, mode);
    QFETCH(int, fillOrder);
    QFETCH(QSize, area);
    QFETCH(Sizes, sizes);
    QFETCH(Points, expected);

    LinkPage p;
    Points starts;
    for (int i = 0; i < sizes.size(); ++i) {
        starts << startOf(i);
        addShape(p.page, starts[i].x(), starts[i].y(), sizes[i].width(), sizes[i].height());
    }
    // A connector among the shapes is no cell of the table.
    addLink(p.page, p.page->GetObj(0), p.page->GetObj(sizes.size() - 1));

    ProbedLayout<CGVPTableLayout> layout;
    layout.m_nMode = mode;
    layout.m_nFillOrder = fillOrder;
    layout.m_szLayout = GVPSize(area.width(), area.height());
    QCOMPARE(layout.SetLayoutShapes(p.page, pageShapes(p.page)), 1);
    QCOMPARE(layout.m_aNodes.size(), sizes.size());
    layout.DoLayout();

    QCOMPARE(layout.reports, (QList<int>{ 0, 100 }));
    QCOMPARE(pointsText(layout.beforeShift), pointsText(expected.isEmpty() ? starts : expected));
    // Then the whole drawing begins at (40, 40), every shape moved alike.
    QCOMPARE(drawingOrigin(p.page), QPoint(40, 40));
    const QPoint offset = topLeft(layout.m_aNodes[0]) - layout.beforeShift[0];
    for (int i = 0; i < sizes.size(); ++i)
        QCOMPARE(topLeft(layout.m_aNodes[i]), layout.beforeShift[i] + offset);
}

void tst_TableLayout::shapeAtTargetNotMoved()
{
    // The first shape is at its cell already, the second is not; the probe
    // counts the moves at 100, before the shift.
    LinkPage p;
    CountingRect* a = addShape(p.page, 0, 0, 100, 50);
    CountingRect* b = addShape(p.page, 300, 300, 100, 50);
    struct Probe : CGVPTableLayout
    {
        void OnLayoutProgress(int& percent) override
        {
            if (percent == 100)
                for (CGVDrawShape* s : m_aNodes)
                    moves << static_cast<CountingRect*>(s)->moves;
        }
        QList<int> moves;
    } layout;
    layout.m_szLayout = GVPSize(800, 600);
    layout.SetLayoutShapes(p.page, pageShapes(p.page));
    layout.DoLayout();
    QCOMPARE(layout.moves, (QList<int>{ 0, 1 }));
    QCOMPARE(topLeft(a), QPoint(40, 40));
    QCOMPARE(topLeft(b), QPoint(150, 40));
}

QTEST_MAIN(tst_TableLayout)
#include "tst_tablelayout.moc"
