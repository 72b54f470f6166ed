// Whole pages through the layered layout as the graph-layout command runs it
// (1, 1, 2, 60, 30, 3, 0): every shape's top-left afterwards, and layering
// properties of random graphs checked by a networkx script.
#include "Panelwright/import/gvplayeredlayout.h"
#include "Panelwright/import/gvplayerlayouthelper.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/items/gvglobal.h"
#include "tests/kernel/shapes/linktestkit.h"

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

using Engine = CGVPLayerLayoutHelper;

QList<CGVDrawShape*> pageShapes(const CGVPage* page)
{
    QList<CGVDrawShape*> shapes;
    for (unsigned long i = 0; i < page->count(); ++i)
        shapes.append(page->GetObj(i));
    return shapes;
}

QPoint topLeft(const CGVDrawShape* s)
{
    return QPoint(s->GetSnapRect().left, s->GetSnapRect().top);
}

double turn(const QPointF& o, const QPointF& a, const QPointF& b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// Pairs of connectors that cross when drawn straight between the centres of
// their shapes; connectors sharing a shape never count.
int straightCrossings(const QList<QPair<CGVDrawShape*, CGVDrawShape*>>& links)
{
    auto centre = [](const CGVDrawShape* s) {
        const GVPRect& r = s->GetSnapRect();
        return QPointF((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
    };
    int count = 0;
    for (int i = 0; i < links.size(); ++i)
        for (int j = i + 1; j < links.size(); ++j) {
            const auto& [a, b] = links.at(i);
            const auto& [c, d] = links.at(j);
            if (a == c || a == d || b == c || b == d)
                continue;
            const double d1 = turn(centre(c), centre(d), centre(a));
            const double d2 = turn(centre(c), centre(d), centre(b));
            const double d3 = turn(centre(a), centre(b), centre(c));
            const double d4 = turn(centre(a), centre(b), centre(d));
            if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
                ++count;
        }
    return count;
}

void runCommand(CGVPage* page)
{
    CGVPLayeredLayout layout;
    layout.SetLayoutShapes(page, pageShapes(page));
    layout.DoLayeredLayout(1, 1, 2, 60, 30, 3, 0);
}

// Shapes named in a row ("A B C") and connectors between them ("A>B B>C");
// the connectors' ends are given back in their order.
QList<QPair<CGVDrawShape*, CGVDrawShape*>> namedGraph(CGVPage* page, const QString& names, const QString& edges,
                                                     QHash<QString, CGVDrawShape*>& shape)
{
    int x = 500;
    for (const QString& n : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        shape.insert(n, addRect(page, GVPRect(x, 300, x + 60, 330)));
        x += 100;
    }
    QList<QPair<CGVDrawShape*, CGVDrawShape*>> links;
    for (const QString& e : edges.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList ends = e.split(QLatin1Char('>'));
        addLink(page, shape.value(ends.at(0)), shape.value(ends.at(1)));
        links.append(qMakePair(shape.value(ends.at(0)), shape.value(ends.at(1))));
    }
    return links;
}

} // namespace

class tst_LayerLayoutPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wholePage_data();
    void wholePage();
    void connectorsStayOut();
    void longLinksCrossLess_data();
    void longLinksCrossLess();
    void layeringProperties();
};

void tst_LayerLayoutPages::initTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
}

void tst_LayerLayoutPages::wholePage_data()
{
    // Shapes are 60 x 30 (half width 2 columns, half height 1 layer step),
    // drawn in a row in page order; positions are the snap rectangles'
    // top-left corners once the drawing's bounds begin at (40, 40).
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("edges");
    QTest::addColumn<QString>("positions");

    QTest::newRow("chain") << "A B C" << "A>B B>C" << "A40,40 B40,220 C40,400";
    QTest::newRow("chain drawn backwards") << "C B A" << "A>B B>C" << "A40,40 B40,220 C40,400";
    QTest::newRow("isolated shapes") << "A B C" << "" << "A40,40 B190,40 C340,40";
    QTest::newRow("fan-out") << "A B C D" << "A>B A>C A>D" << "A190,40 B40,220 C190,220 D340,220";
    QTest::newRow("diamond") << "A B C D" << "A>B A>C B>D C>D" << "A130,40 B40,220 C190,220 D130,400";
    // Parallel links span two layers, the middle one stays empty.
    QTest::newRow("parallel links") << "A B" << "A>B A>B" << "A40,40 B40,280";
    QTest::newRow("cycle") << "A B C" << "A>B B>C C>A" << "A40,40 B40,220 C40,400";
    QTest::newRow("self link") << "A B" << "A>A A>B" << "A40,40 B40,220";
}

void tst_LayerLayoutPages::wholePage()
{
    QFETCH(QString, names);
    QFETCH(QString, edges);
    QFETCH(QString, positions);
    LinkPage lp;
    QHash<QString, CGVDrawShape*> shape;
    namedGraph(lp.page, names, edges, shape);
    // The closing shift lines up the bounds, which may stand out of the snap
    // rectangle by the outline.
    const CGVDrawShape* any = shape.constBegin().value();
    const QPoint outline = topLeft(any) - QPoint(any->GetCurrentBoundRect().left, any->GetCurrentBoundRect().top);
    runCommand(lp.page);
    for (const QString& item : positions.split(QLatin1Char(' '))) {
        const QString name = item.left(1);
        const QStringList xy = item.mid(1).split(QLatin1Char(','));
        const QPoint expected = QPoint(xy.at(0).toInt(), xy.at(1).toInt()) + outline;
        QVERIFY2(shape.contains(name), qPrintable(name));
        QCOMPARE(topLeft(shape.value(name)), expected);
        QCOMPARE(shape.value(name)->GetSnapRect().right - shape.value(name)->GetSnapRect().left, 60);
    }
}

void tst_LayerLayoutPages::longLinksCrossLess_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("edges");
    QTest::addColumn<int>("crossings");

    // Every row can be drawn without a crossing; the long links (over two
    // or more layers) must not be left to cross where they happen to fall.
    QTest::newRow("long link beside two chains") << "W X Y Z P Q R" << "X>Y Y>Z P>Q Q>R X>W" << 0;
    QTest::newRow("two chains, each with a long link") << "A B C D E F G H" << "A>B B>C C>D E>F F>G G>H A>D E>H"
                                                       << 0;
    QTest::newRow("two fans closed by long links") << "A B C D E F G" << "A>B B>C C>D A>E E>F F>G A>G D>G" << 0;
    QTest::newRow("long links out of a chain's ends") << "S T A B C D E" << "A>B B>C C>D A>E S>T A>T S>D" << 0;
}

void tst_LayerLayoutPages::longLinksCrossLess()
{
    QFETCH(QString, names);
    QFETCH(QString, edges);
    QFETCH(int, crossings);
    LinkPage lp;
    QHash<QString, CGVDrawShape*> shape;
    const QList<QPair<CGVDrawShape*, CGVDrawShape*>> links = namedGraph(lp.page, names, edges, shape);
    runCommand(lp.page);
    QCOMPARE(straightCrossings(links), crossings);
}

void tst_LayerLayoutPages::connectorsStayOut()
{
    // A connector with an open end and one from a shape to itself take no
    // part: the page lays out as the chain A > B, and the open end keeps its
    // place.
    LinkPage lp;
    CGVDrawShape* a = addRect(lp.page, GVPRect(500, 300, 560, 330));
    CGVDrawShape* b = addRect(lp.page, GVPRect(600, 300, 660, 330));
    addLink(lp.page, a, b);
    CGVLinkShape* open = makeLink(20, lp.page);
    lp.page->InsertObject(open);
    open->ConnectToNode(1, b);
    open->SetTailPoint(0, GVPPoint(900, 700));
    QList<GVPPoint> before;
    open->GetPoints(before);
    QVERIFY(!before.isEmpty());
    const QPoint outline = topLeft(a) - QPoint(a->GetCurrentBoundRect().left, a->GetCurrentBoundRect().top);
    runCommand(lp.page);
    QCOMPARE(topLeft(a), QPoint(40, 40) + outline);
    QCOMPARE(topLeft(b), QPoint(40, 220) + outline);
    QList<GVPPoint> after;
    open->GetPoints(after);
    QCOMPARE(after.last().x, before.last().x);
    QCOMPARE(after.last().y, before.last().y);
}

void tst_LayerLayoutPages::layeringProperties()
{
    // 50 random graphs (cycles, parallel and self links, shapes of mixed
    // sizes) laid out by the command; the script reads the dumped positions,
    // layers and links.
    QRandomGenerator rng(113);
    QJsonArray graphs;
    for (int g = 0; g < 50; ++g) {
        LinkPage lp;
        const int n = 2 + int(rng.bounded(24));
        QList<CGVDrawShape*> nodes;
        for (int i = 0; i < n; ++i) {
            const int w = 30 + int(rng.bounded(91));
            const int h = 20 + int(rng.bounded(41));
            const int x = int(rng.bounded(800));
            const int y = int(rng.bounded(600));
            nodes.append(addRect(lp.page, GVPRect(x, y, x + w, y + h)));
        }
        const int m = int(rng.bounded(2 * n));
        QList<CGVLinkShape*> links;
        for (int k = 0; k < m; ++k)
            links.append(addLink(lp.page, nodes.at(int(rng.bounded(n))), nodes.at(int(rng.bounded(n)))));
        runCommand(lp.page);
        QJsonArray shapes;
        for (CGVDrawShape* s : nodes) {
            const GVPRect& r = s->GetSnapRect();
            shapes.append(QJsonObject { { "left", r.left }, { "top", r.top }, { "right", r.right },
                                        { "bottom", r.bottom }, { "layer", int(Engine::Layer(s)) } });
        }
        QJsonArray edges;
        for (CGVLinkShape* l : links)
            edges.append(QJsonObject { { "from", int(nodes.indexOf(l->FromNode())) },
                                       { "to", int(nodes.indexOf(l->ToNode())) },
                                       { "reversed", int(Engine::ReversedMark(l)) } });
        graphs.append(QJsonObject { { "shapes", shapes }, { "links", edges } });
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString dump = dir.filePath(QStringLiteral("graphs.json"));
    QFile file(dump);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(graphs).toJson());
    file.close();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 { QStringLiteral(GV_TEST_DATA_DIR "/check_layering.py"), dump });
    QVERIFY(python.waitForFinished(120000));
    const QByteArray out = python.readAllStandardOutput() + python.readAllStandardError();
    QVERIFY2(python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0, out.constData());
    QVERIFY2(out.contains("50 graphs"), out.constData());
}

QTEST_MAIN(tst_LayerLayoutPages)
#include "tst_layerlayoutpages.moc"
