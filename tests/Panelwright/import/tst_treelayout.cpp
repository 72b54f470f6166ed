#include "Panelwright/import/gvprandomlayout.h"
#include "Panelwright/import/gvptreelayout.h"
#include "tests/Panelwright/import/layouttestkit.h"

#include <QtTest/QtTest>

#include <memory>

using Points = QList<QPoint>;
Q_DECLARE_METATYPE(Points)

namespace {

// A page of 100 x 40 shapes named by letters and the connectors of
// "AB BC ..." (from the first letter to the second), built in that order.
struct TreePage
{
    TreePage(const QString& shapes, const QString& links, QSize size = QSize(100, 40))
    {
        for (int i = 0; i < shapes.size(); ++i)
            byName[shapes[i]] = addShape(p.page, 700 + 9 * i, 600 + 7 * i, size.width(), size.height());
        for (const QString& l : links.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            addGluedLink(p.page, byName[l[0]], byName[l[1]]);
        order = shapes;
    }
    QList<CGVDrawShape*> nodes() const
    {
        QList<CGVDrawShape*> out;
        for (QChar c : order)
            out << byName[c];
        return out;
    }
    LinkPage p;
    QMap<QChar, CountingRect*> byName;
    QString order;
};

} // namespace

class tst_TreeLayout : public QObject
{
    Q_OBJECT

private slots:
    void tree_data();
    void tree();
    void moveProtectedRoot();
    void longChain();
    void random();
    void densityRandom();
};

void tst_TreeLayout::tree_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<QString>("shapes");
    QTest::addColumn<QString>("links");
    // Corners before the closing shift, in the order of the shapes; empty:
    // nothing is placed.
    QTest::addColumn<Points>("expected");

    QTest::newRow("side by side: chain") << false << false << "ABC" << "AB BC"
                                         << Points{ { 20, 20 }, { 170, 20 }, { 320, 20 } };
    QTest::newRow("side by side: root with two leaves")
        << false << false << "RAB" << "RA RB" << Points{ { 20, 70 }, { 170, 20 }, { 170, 120 } };
    QTest::newRow("side by side reversed: chain")
        << false << true << "ABC" << "AB BC" << Points{ { 600, 20 }, { 450, 20 }, { 300, 20 } };
    QTest::newRow("side by side: a shape reached twice is placed at its first visit")
        << false << false << "RABC" << "RA RB AC BC"
        << Points{ { 20, 70 }, { 170, 20 }, { 170, 120 }, { 320, 20 } };
    QTest::newRow("side by side: a cycle stops at the marked shape")
        << false << false << "RAB" << "RA AB BA" << Points{ { 20, 20 }, { 170, 20 }, { 320, 20 } };
    QTest::newRow("side by side: the root is the first source, a shape apart stays")
        << false << false << "XRAB" << "RA AB" << Points{ { 700, 600 }, { 20, 20 }, { 170, 20 }, { 320, 20 } };
    QTest::newRow("below: chain") << true << false << "ABC" << "AB BC"
                                  << Points{ { 20, 20 }, { 20, 110 }, { 20, 200 } };
    QTest::newRow("below: root with two leaves")
        << true << false << "RAB" << "RA RB" << Points{ { 100, 20 }, { 20, 110 }, { 180, 110 } };
    QTest::newRow("below reversed: chain") << true << true << "ABC" << "AB BC"
                                           << Points{ { 20, 500 }, { 20, 410 }, { 20, 320 } };
    QTest::newRow("no connectors: no root") << false << false << "AB" << "" << Points{};
}

void tst_TreeLayout::tree()
{
    QFETCH(bool, vertical);
    QFETCH(bool, reversed);
    QFETCH(QString, shapes);
    QFETCH(QString, links);
    QFETCH(Points, expected);

    TreePage t(shapes, links);
    Points starts;
    for (CGVDrawShape* s : t.nodes())
        starts << topLeft(s);
    std::unique_ptr<CGVPLayoutManager> layout;
    QList<QPoint>* before = nullptr;
    QList<int>* reports = nullptr;
    if (vertical) {
        auto* l = new ProbedLayout<CGVPVertLayout>(reversed);
        before = &l->beforeShift;
        reports = &l->reports;
        layout.reset(l);
    } else {
        auto* l = new ProbedLayout<CGVPHorzLayout>(reversed);
        before = &l->beforeShift;
        reports = &l->reports;
        layout.reset(l);
    }
    // The whole page, connectors included, as a command would pass it.
    layout->SetLayoutShapes(t.p.page, pageShapes(t.p.page));
    // Levels left over from an earlier run must not stop the walk.
    for (CGVDrawShape* s : t.nodes())
        s->m_aLayoutState[5] = 0;
    layout->DoLayout();

    QCOMPARE(*reports, (QList<int>{ 0, 100 }));
    QCOMPARE(pointsText(*before), pointsText(expected.isEmpty() ? starts : expected));
    QCOMPARE(drawingOrigin(t.p.page), QPoint(40, 40));
    for (CGVDrawShape* s : t.nodes())
        QCOMPARE(s->m_aLayoutState[5], 0);
}

void tst_TreeLayout::moveProtectedRoot()
{
    // P would be the first root but is move-protected; R's tree is drawn,
    // P and its successor keep their places. A protected shape inside the
    // tree is placed like the others.
    TreePage t("PXRAB", "PX RA AB");
    t.byName['P']->SetMoveProtect(1);
    t.byName['B']->SetMoveProtect(1);
    ProbedLayout<CGVPHorzLayout> layout(false);
    layout.SetLayoutShapes(t.p.page, pageShapes(t.p.page));
    QCOMPARE(layout.FindRootShape(), t.byName['R']);
    layout.DoLayout();
    QCOMPARE(pointsText(layout.beforeShift),
             QStringLiteral("700,600 709,607 20,20 170,20 320,20"));
}

void tst_TreeLayout::longChain()
{
    // A chain far deeper than a call stack could hold one frame per shape.
    const int n = 100000;
    LinkPage p;
    // The page's hit index covers where the chain ends up, so that it stays
    // spread out.
    p.page->SetSize(GVPSize(6000, 60 * n + 100));
    CGVDrawShape* previous = nullptr;
    QList<CGVDrawShape*> nodes;
    for (int i = 0; i < n; ++i) {
        CGVDrawShape* s = addShape(p.page, (i % 300) * 20, (i / 300) * 20, 10, 10);
        nodes << s;
        if (previous)
            addGluedLink(p.page, previous, s);
        previous = s;
    }
    ProbedLayout<CGVPVertLayout> layout(false);
    layout.SetLayoutShapes(p.page, pageShapes(p.page));
    layout.DoLayout();
    // Each level is 10 + 50 below the one before.
    QCOMPARE(layout.beforeShift.first(), QPoint(20, 20));
    QCOMPARE(layout.beforeShift[1], QPoint(20, 80));
    QCOMPARE(layout.beforeShift.last().x(), 20);
    QCOMPARE(layout.beforeShift.last().y(), 20 + 60 * (n - 1));
    QCOMPARE(drawingOrigin(p.page), QPoint(40, 40));
    // The page's hit index piles a chain this long into few cells, and taking
    // each shape out of it one by one would cost more than the whole layout:
    // the shapes leave the index unasked.
    for (unsigned long i = 0; i < p.page->count(); ++i)
        p.page->GetObj(i)->m_rcHitIndex = GVPRect();
}

void tst_TreeLayout::random()
{
    LinkPage p;
    QList<CountingRect*> shapes;
    for (int i = 0; i < 40; ++i)
        shapes << addShape(p.page, 2000 + i, 3000 + i, 20, 10);
    shapes[3]->SetMoveProtect(1);
    shapes[17]->SetMoveProtect(1);
    addLink(p.page, shapes[0], shapes[1]);
    ProbedLayout<CGVPRandomLayout> layout;
    layout.SetLayoutShapes(p.page, pageShapes(p.page));
    layout.DoLayout();
    QCOMPARE(layout.reports, (QList<int>{ 0, 100 }));
    for (int i = 0; i < shapes.size(); ++i) {
        const QPoint at = layout.beforeShift[i];
        if (i == 3 || i == 17) {
            QCOMPARE(at, QPoint(2000 + i, 3000 + i));
            QCOMPARE(shapes[i]->moves, 1); // the closing shift only
        } else {
            QVERIFY2(at.x() >= 0 && at.x() <= 1000 && at.y() >= 0 && at.y() <= 1000,
                     qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        }
    }
    QCOMPARE(drawingOrigin(p.page), QPoint(40, 40));
}

void tst_TreeLayout::densityRandom()
{
    // The identity density makes larger values likelier: the mean of a
    // linear density over [0, 1000] is 667. A falling density then has to
    // replace the stored extremes, and the identity again after it.
    auto mean = [](double (*f)(double)) {
        double sum = 0.0;
        for (int i = 0; i < 4000; ++i) {
            const double v = DensityRandom(f, 0.0, 1000.0);
            if (v < 0.0 || v > 1000.0)
                return -1.0;
            sum += v;
        }
        return sum / 4000;
    };
    auto rising = [](double v) { return v; };
    auto falling = [](double v) { return 1000.0 - v; };
    const double up = mean(rising);
    const double down = mean(falling);
    const double upAgain = mean(rising);
    QVERIFY2(up > 620 && up < 710, qPrintable(QString::number(up)));
    QVERIFY2(down > 290 && down < 380, qPrintable(QString::number(down)));
    QVERIFY2(upAgain > 620 && upAgain < 710, qPrintable(QString::number(upAgain)));
    // New bounds with the same function keep the old extremes but stay in range.
    for (int i = 0; i < 200; ++i) {
        const double v = DensityRandom(rising, 0.0, 10.0);
        QVERIFY(v >= 0.0 && v <= 10.0);
    }
}

QTEST_MAIN(tst_TreeLayout)
#include "tst_treelayout.moc"
