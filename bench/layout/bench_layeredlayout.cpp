// The page editor's graph layout on a page of 500 rectangles and 750
// connectors, beside Graphviz's `dot -Tplain` on the same graph in the same
// run. Times are the best of three runs; dot's includes starting the program.
// The crossings of both drawings are counted alike, with every link as a
// straight line between the centres of its shapes; the engine's own count
// (links between neighbouring layers) is given before and after its sweeps.
// The aims: a layout within twice dot's time, and a drawing with at most
// twice the crossings of dot's.
//
//   bench_layeredlayout

#include "bench/benchresult.h"
#include "Panelwright/import/gvplayeredlayout.h"
#include "Panelwright/import/gvplayerlayouthelper.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvrectshape.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kNodes = 500;
constexpr int kLinks = 750;
constexpr int kWidth = 100;
constexpr int kHeight = 50;

// Holds page units when filled by Centres and dot's own units when filled by RunDot. The two are
// never mixed: each set is only tested for crossings, which scaling or mirroring a drawing does
// not change.
struct Point
{
    double x;
    double y;
};

// Mostly forward links between nearby nodes, one in twenty backward, so the
// graph has layers, long links, parallel links and a few cycles.
std::vector<std::pair<int, int>> MakeGraph()
{
    // The fixed seed gives the same graph on every run, so figures from different runs can be
    // compared.
    QRandomGenerator random(2026);
    std::vector<std::pair<int, int>> links;
    while (int(links.size()) < kLinks) {
        const int a = random.bounded(kNodes);
        // b lies 1 to 40 past a, so no link joins a node to itself. Near the end the pair may be
        // thrown away: a = 490 with b = 505 is drawn again, and the loop goes on until kLinks
        // pairs are kept. Repeated pairs stay in as parallel links.
        const int b = a + 1 + random.bounded(40);
        if (b >= kNodes)
            continue;
        if (random.bounded(20) == 0)
            links.emplace_back(b, a);
        else
            links.emplace_back(a, b);
    }
    return links;
}

// One page holding the graph. nodes[i] is graph node i and links follow the order of the graph's
// pairs; Centres and StraightCrossings rely on that numbering.
struct Drawing
{
    Drawing(const std::vector<std::pair<int, int>>& graph)
    {
        model.SetDesignMode(1);
        page = model.AllocPage(0);
        page->SetSize(GVPSize(4000, 4000));
        model.InsertPage(page);
        for (int i = 0; i < kNodes; ++i) {
            // A grid of 25 to a row in cells of 130 by 90: node 27 starts at x = 20 + 130 * 2 =
            // 280, y = 20 + 90 * 1 = 110. Shapes of 100 by 50 leave gaps of 30 and 40, so nothing
            // overlaps before the layout.
            const int x = 20 + 130 * (i % 25);
            const int y = 20 + 90 * (i / 25);
            auto* rect = new CGVRectShape(GVPRect(x, y, x + kWidth, y + kHeight));
            rect->SetPage(page);
            page->InsertObject(rect);
            nodes.append(rect);
        }
        for (const auto& l : graph) {
            auto* link = static_cast<CGVLinkShape*>(PVDraw()->MakeNewObject(100, 20, page, nullptr));
            page->InsertObject(link);
            // Side 1 takes the pair's first node and side 0 its second; DotGraph writes the same
            // pair as first -> second.
            link->ConnectToNode(1, nodes[l.first]);
            link->ConnectToNode(0, nodes[l.second]);
            links.append(link);
        }
    }

    QList<CGVDrawShape*> Shapes() const
    {
        QList<CGVDrawShape*> all;
        for (unsigned long i = 0, n = page->count(); i < n; ++i)
            all.append(page->GetObj(i));
        return all;
    }

    // Pairs of shapes whose snap rectangles overlap; 0 for a sound drawing.
    int Overlaps() const
    {
        int count = 0;
        for (int i = 0; i < nodes.size(); ++i)
            for (int j = i + 1; j < nodes.size(); ++j) {
                // The comparisons are strict, so rectangles that merely share an edge do not count
                // as overlapping.
                const GVPRect& a = nodes[i]->GetSnapRect();
                const GVPRect& b = nodes[j]->GetSnapRect();
                if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                    ++count;
            }
        return count;
    }

    std::vector<Point> Centres() const
    {
        std::vector<Point> out;
        for (CGVDrawShape* n : nodes) {
            const GVPRect& r = n->GetSnapRect();
            out.push_back({ (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0 });
        }
        return out;
    }

    CGVDataModel model;
    CGVPage* page = nullptr;
    QList<CGVDrawShape*> nodes;
    QList<CGVDrawShape*> links;
};

// The engine with the command's settings, reporting its own crossing count
// around the sweeps.
struct CountingEngine : CGVPLayerLayoutHelper
{
    // Adds to ms instead of setting it, so a phase that is entered several times, or two steps
    // given the same total, are summed.
    template <class F>
    void Timed(double& ms, F&& body)
    {
        const Clock::time_point start = Clock::now();
        body();
        ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    void BreakCycles() override
    {
        // The qualified name runs the base class's step; a plain BreakCycles() would call this
        // override again without end. The other overrides do the same.
        Timed(layeringMs, [&] { CGVPLayerLayoutHelper::BreakCycles(); });
    }
    void AssignLayers() override
    {
        Timed(layeringMs, [&] { CGVPLayerLayoutHelper::AssignLayers(); });
    }
    void ReduceCrossings() override
    {
        // Both counts are taken outside Timed, so the cost of counting stays out of orderingMs.
        before = CountCrossings();
        Timed(orderingMs, [&] { CGVPLayerLayoutHelper::ReduceCrossings(); });
        after = CountCrossings();
    }
    void AssignColumns() override
    {
        Timed(columnsMs, [&] { CGVPLayerLayoutHelper::AssignColumns(); });
    }
    void CompactByColumns(int direction) override
    {
        Timed(compactMs, [&] { CGVPLayerLayoutHelper::CompactByColumns(direction); });
    }
    void PlaceShapes() override
    {
        Timed(placeMs, [&] { CGVPLayerLayoutHelper::PlaceShapes(); });
    }
    int before = 0;
    int after = 0;
    double layeringMs = 0;
    double orderingMs = 0;
    double columnsMs = 0;
    double compactMs = 0;
    double placeMs = 0;
};

// Twice the signed area of the triangle o, a, b: the sign tells on which side of the line from o
// to a the point b lies, and 0 means on it. With o (0,0) and a (2,0), b (1,3) gives 6 and b (1,-3)
// gives -6.
double Cross(const Point& o, const Point& a, const Point& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Pairs of links, drawn straight between their shapes' centres, that cross
// properly; links sharing a shape are not counted.
int StraightCrossings(const std::vector<Point>& at, const std::vector<std::pair<int, int>>& graph)
{
    int count = 0;
    for (size_t i = 0; i < graph.size(); ++i)
        for (size_t j = i + 1; j < graph.size(); ++j) {
            const auto& [a, b] = graph[i];
            const auto& [c, d] = graph[j];
            if (a == c || a == d || b == c || b == d)
                continue;
            // d1 and d2 place a and b against the line c-d, d3 and d4 place c and d against a-b;
            // the links cross when both pairs differ in sign. For (0,0)-(2,2) and (0,2)-(2,0) they
            // are -4, 4, 4, -4, one crossing. A zero, where an end just touches the other line, is
            // not counted.
            const double d1 = Cross(at[c], at[d], at[a]);
            const double d2 = Cross(at[c], at[d], at[b]);
            const double d3 = Cross(at[a], at[b], at[c]);
            const double d4 = Cross(at[a], at[b], at[d]);
            if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
                ++count;
        }
    return count;
}

QByteArray DotGraph(const std::vector<std::pair<int, int>>& graph)
{
    // dot takes sizes in inches of 72 points, so 100 by 50 becomes about 1.39 by 0.69. fixedsize
    // keeps the labels from changing that.
    QByteArray dot = "digraph G {\n  node [shape=box, fixedsize=true, width=" + QByteArray::number(kWidth / 72.0)
                     + ", height=" + QByteArray::number(kHeight / 72.0) + "];\n";
    // Each node is declared even if no link names it, so dot places all of them.
    for (int i = 0; i < kNodes; ++i)
        dot += "  n" + QByteArray::number(i) + ";\n";
    for (const auto& l : graph)
        dot += "  n" + QByteArray::number(l.first) + " -> n" + QByteArray::number(l.second) + ";\n";
    return dot + "}\n";
}

// Runs dot on the graph; the node centres of its plain output.
bool RunDot(const QByteArray& graph, std::vector<Point>& at)
{
    QProcess dot;
    dot.start("dot", { "-Tplain" });
    if (!dot.waitForStarted(30000))
        return false;
    dot.write(graph);
    // dot reads its input to the end before laying out; without the close it would keep waiting
    // until the timeout below.
    dot.closeWriteChannel();
    if (!dot.waitForFinished(300000) || dot.exitCode() != 0)
        return false;
    at.assign(kNodes, Point { 0, 0 });
    for (const QByteArray& line : dot.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        // A line such as "node n12 3.5 7.25 ..." sets at[12] to (3.5, 7.25); mid(1) drops the n
        // that DotGraph put before the number. Lines of other kinds are passed over.
        if (f.size() >= 4 && f[0] == "node") {
            const int i = f[1].mid(1).toInt();
            if (i >= 0 && i < kNodes)
                at[i] = { f[2].toDouble(), f[3].toDouble() };
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    const std::vector<std::pair<int, int>> graph = MakeGraph();

    double oursMs = 1e300;
    std::vector<Point> ours;
    int overlaps = 0;
    for (int run = 0; run < 3; ++run) {
        // The layout moves the shapes, so each run needs a new drawing in the starting grid. It is
        // built before the clock starts and its cost is not timed.
        Drawing drawing(graph);
        const QList<CGVDrawShape*> shapes = drawing.Shapes();
        const Clock::time_point start = Clock::now();
        CGVPLayeredLayout layout;
        layout.SetLayoutShapes(drawing.page, shapes);
        // The values 1, 1, 2, 60, 30 and 3 are set again on the counting engine below. Change both
        // together, or the engine's crossings and phase times describe another layout than the one
        // timed here.
        layout.DoLayeredLayout(1, 1, 2, 60, 30, 3, 0);
        oursMs = std::min(oursMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ours = drawing.Centres();
        overlaps = drawing.Overlaps();
    }

    // The engine's own count, on a fresh page with the command's settings.
    CountingEngine engine;
    {
        Drawing drawing(graph);
        CGVPLayeredLayout layout;
        layout.SetLayoutShapes(drawing.page, drawing.Shapes());
        // This layout object just sorts the page's shapes into nodes and links; its lists are
        // handed to the engine, which does the work in DoLayout.
        engine.m_bHasNodes = layout.m_bHasNodes;
        engine.m_aNodes = layout.m_aNodes;
        engine.m_aLinks = layout.m_aLinks;
        engine.m_pPage = drawing.page;
        engine.m_nOrientation = 1;
        engine.m_nLayeringMode = 1;
        engine.m_nOrderMode = 2;
        engine.m_nLayerUnit = 60;
        engine.m_nColumnUnit = 30;
        engine.m_nSweepRepeats = 3;
        engine.DoLayout();
    }

    const QByteArray dotGraph = DotGraph(graph);
    double dotMs = 1e300;
    std::vector<Point> dot;
    for (int run = 0; run < 3; ++run) {
        const Clock::time_point start = Clock::now();
        // The time covers writing the graph and parsing the reply as well as dot's own work. A
        // failure ends the program before any result is reported.
        if (!RunDot(dotGraph, dot)) {
            std::fprintf(stderr, "dot did not run (install graphviz)\n");
            return 1;
        }
        dotMs = std::min(dotMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }

    const int oursCrossings = StraightCrossings(ours, graph);
    const int dotCrossings = StraightCrossings(dot, graph);
    std::printf("layers %d, engine crossings %d before and %d after its sweeps\n", engine.m_nTopLayer + 1,
                engine.before, engine.after);
    std::printf("overlapping shapes after the layout: %d pairs\n", overlaps);
    std::printf("phases (ms): layering %.1f, crossing sweeps %.1f, columns %.1f (of them compaction %.1f), "
                "placement %.1f\n",
                engine.layeringMs, engine.orderingMs, engine.columnsMs, engine.compactMs, engine.placeMs);
    // 0.5 stands for twice dot's time: 200 ms against dot's 100 gives 100 / 200.
    BenchResult("graph layout, 500 shapes and 750 connectors (peer: dot -Tplain)", oursMs, dotMs, "ratio", 0.5);
    BenchResult("straight-line crossings of the drawing (peer: dot's)", oursCrossings, dotCrossings, "ratio", 0.5,
                "x");
    BenchResult("engine's crossings between neighbouring layers, after its sweeps (peer: before)", engine.after,
                engine.before, "none", 0, "x");
    return 0;
}
