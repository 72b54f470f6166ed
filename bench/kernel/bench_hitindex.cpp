// Times the point and rectangle queries of a page's hit index against a
// scan of all its shapes, on random pages of many shapes (fixed seeds).
// Rectangle queries are also run the way the index first answered them
// (collect every piece's shape in a map, then copy it out), for comparison.
// The fair peers are plain loops with the tests written out: one over the
// page's shapes and one over a contiguous array of their rectangles; each
// collects what it finds as the index does. All must find the same shapes.
// Usage: bench_hitindex [shapes...]   (default 10000 and 50000)

#include "bench/benchresult.h"
#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvdrawshapeset.h"
#include "kernel/shape/gvphithelper.h"
#include "kernel/shape/gvphittreenode.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QMap>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace
{

// The random queries draw from 0 up to right and bottom, so they rely on the page starting at 0,
// 0.
const GVPRect kPage(0, 0, 1920, 1080);
const int kQueries = 1000;

struct Query
{
    // Used for both point queries, with tolerance 16 and with tolerance 0.
    GVPPoint pt;
    // 20 to 299 wide and 20 to 199 high; it may reach past the page's right or bottom edge.
    GVPRect rect;
    // Exactly 40 x 40 and wholly on the page.
    GVPRect small;
};

// The first rectangle query: every piece on the query's route that meets it
// puts its shape in a map.
template <typename Collect>
void mapQuery(const CGVPHitTreeNode* node, QMap<CGVDrawShape*, bool>* map, const GVPRect& rect, Collect collect)
{
    // A cell is cut in the middle of its longer side, so the route must work out the same cut from
    // the cell alone: a cell from 0, 0 to 1920, 1080 is cut at x = 960, one from 0, 0 to 960, 1080
    // at y = 540. The sums are done in 64 bits so that large coordinates can't overflow.
    const GVPRect& cell = node->GetRect();
    const bool acrossY = qint64(cell.right) - cell.left < qint64(cell.bottom) - cell.top;
    const qint64 c = acrossY ? (qint64(cell.top) + cell.bottom) / 2 : (qint64(cell.left) + cell.right) / 2;
    const qint64 a = acrossY ? rect.top : rect.left;
    const qint64 b = acrossY ? rect.bottom : rect.right;
    // Both comparisons include the cut itself, so a rectangle that touches or spans it goes down
    // both sides. Taking min and max makes the order of the rectangle's edges irrelevant.
    if (std::min(a, b) <= c && node->GetFirst())
        mapQuery(node->GetFirst(), map, rect, collect);
    if (std::max(a, b) >= c && node->GetSecond())
        mapQuery(node->GetSecond(), map, rect, collect);
    // Entries are looked at in each node on the route, not just in the leaves. A shape met through
    // several entries is kept once, as the map is keyed by its pointer.
    for (const CGVPHitRect& entry : node->GetEntries()) {
        CGVDrawShape* shape = entry.GetShape();
        if (shape && entry.IsIntersection(rect) && collect(shape->m_rcHitIndex))
            map->insert(shape, true);
    }
}

long mapTouching(const CGVPHitHelper& index, CGVDrawShapeSet* set, const GVPRect& rect)
{
    QMap<CGVDrawShape*, bool> found;
    // Meeting one piece is enough to touch the shape, so the extra test lets everything through.
    mapQuery(index.GetRoot(), &found, rect, [](const GVPRect&) { return true; });
    GVPGetMapShape(set, &found);
    return set->GetCount();
}

long mapWithin(const CGVPHitHelper& index, CGVDrawShapeSet* set, const GVPRect& rect)
{
    QMap<CGVDrawShape*, bool> found;
    // One piece inside the rectangle doesn't put the whole shape inside, so the test is made on
    // the shape's full rectangle.
    mapQuery(index.GetRoot(), &found, rect, [&rect](const GVPRect& r) { return GVPRectWithin(r, rect); });
    GVPGetMapShape(set, &found);
    return set->GetCount();
}

// Scans like the index answers: the shapes' simple rectangles.
long scanCount(const CGVPage& page, const std::function<bool(const GVPRect&)>& test)
{
    // Only counts and collects nothing, but pays for a std::function call per shape, which is why
    // report lists it apart from the fair loops.
    long n = 0;
    for (unsigned long i = 0; i < page.count(); ++i)
        n += test(page.GetObj(i)->GetSimpleRect()) ? 1 : 0;
    return n;
}

// The rectangle tests the index answers by, written out: rectangles here
// are normalised, so touching is overlap of closed intervals.
inline bool touches(int l, int t, int r, int b, const GVPRect& q)
{
    // Shared edges count: a shape ending at x = 100 touches a query starting at x = 100.
    return l <= q.right && q.left <= r && t <= q.bottom && q.top <= b;
}

// Edges that coincide still count as inside, so a rectangle lies within itself.
inline bool within(int l, int t, int r, int b, const GVPRect& q)
{
    return q.left <= l && r <= q.right && q.top <= t && b <= q.bottom;
}

// Carries the coordinates next to the shape pointer, so arrayLoop can test a rectangle without
// visiting the shape.
struct Box
{
    int l, t, r, b;
    CGVDrawShape* shape;
};

// The test is a template parameter rather than a std::function, so the compiler can inline it into
// the loop. The found list is emptied first and holds one query's answer at a time.
template <typename Test>
long plainLoop(const CGVPage& page, QVector<CGVDrawShape*>& found, Test test)
{
    found.clear();
    for (unsigned long i = 0, n = page.count(); i < n; ++i) {
        CGVDrawShape* s = page.GetObj(i);
        // This is the same stored rectangle that mapQuery tests and that the boxes are copied
        // from.
        const GVPRect& r = s->m_rcHitIndex;
        if (test(r.left, r.top, r.right, r.bottom))
            found.append(s);
    }
    return found.size();
}

// Differs from plainLoop only in where the rectangles lie, so the gap between the two timings
// shows the cost of reaching each shape through the page.
template <typename Test>
long arrayLoop(const std::vector<Box>& boxes, QVector<CGVDrawShape*>& found, Test test)
{
    found.clear();
    for (const Box& x : boxes)
        if (test(x.l, x.t, x.r, x.b))
            found.append(x.shape);
    return found.size();
}

using QueryFn = std::function<long(const Query&)>;

struct Timing
{
    double indexUs = 0;
    double scanUs = 0;
    double mapUs = 0;
    double plainUs = 0;
    double arrayUs = 0;
    long indexFound = 0;
    long scanFound = 0;
    // Stays -1 when no map query was run; report then leaves it out of both the comparison and the
    // printed row.
    long mapFound = -1;
    long plainFound = 0;
    long arrayFound = 0;
};

// Microseconds per query, of the fastest of three passes: a busy spell of
// the machine falls on one pass, not on the figure (alike for every peer).
double timeAll(const QVector<Query>& queries, const QueryFn& fn, long* found)
{
    double best = 0;
    for (int pass = 0; pass < 3; ++pass) {
        // The count starts again in each pass, so what is handed back is the total over all
        // queries of the last pass, not the sum of three passes.
        long n = 0;
        QElapsedTimer clock;
        clock.start();
        for (const Query& q : queries)
            n += fn(q);
        // Nanoseconds become microseconds and are then shared among the queries, so the list must
        // not be empty: 5 ms for 1000 queries is 5 us each.
        const double us = clock.nsecsElapsed() / 1000.0 / queries.size();
        best = pass == 0 ? us : std::min(best, us);
        *found = n;
    }
    return best;
}

// Times the contenders one after another on the same queries. The map query is optional: a default
// QueryFn tests false and is skipped.
Timing run(const QVector<Query>& queries, const QueryFn& index, const QueryFn& scan, const QueryFn& plain,
           const QueryFn& array, const QueryFn& map = QueryFn())
{
    Timing t;
    t.indexUs = timeAll(queries, index, &t.indexFound);
    t.scanUs = timeAll(queries, scan, &t.scanFound);
    t.plainUs = timeAll(queries, plain, &t.plainFound);
    t.arrayUs = timeAll(queries, array, &t.arrayFound);
    if (map) {
        t.mapFound = 0;
        t.mapUs = timeAll(queries, map, &t.mapFound);
    }
    return t;
}

// Set by any report whose counts disagree and never cleared, so one bad row decides the exit code
// of the whole run.
bool g_differ = false;

// aim: the least array-loop/index ratio asked for, 0 for none. The fair
// peer is the loop over a contiguous array of the rectangles; the loop over
// the page's shapes is shown beside it.
void report(const char* name, const Timing& t, int shapes, double aim)
{
    // Compares the totals of found shapes, with the function scan as the reference for the others.
    const bool same = t.indexFound == t.scanFound && t.plainFound == t.scanFound && t.arrayFound == t.scanFound
        && (t.mapFound < 0 || t.mapFound == t.scanFound);
    g_differ |= !same;
    std::printf("  %-40s index %8.2f us  plain loop %8.2f us (%5.1fx)  array loop %8.2f us (%5.1fx)"
                "  function scan %9.2f us (%5.1fx)",
                name, t.indexUs, t.plainUs, t.plainUs / t.indexUs, t.arrayUs, t.arrayUs / t.indexUs, t.scanUs,
                t.scanUs / t.indexUs);
    if (t.mapFound >= 0)
        std::printf("  | map-collecting index %8.2f us", t.mapUs);
    std::printf("  %s\n", same ? "same shapes" : "RESULTS DIFFER");
    // The row is named after the query and the page size, so the results for different sizes stay
    // apart.
    const QByteArray row = QStringLiteral("%1, %2 shapes").arg(QLatin1String(name)).arg(shapes).toUtf8();
    // Recorded without an aim; only the array loop below can carry one.
    BenchResult(QByteArray(row + " vs plain loop").constData(), t.indexUs, t.plainUs, "none", 0, "us");
    BenchResult(QByteArray(row + " vs array loop").constData(), t.indexUs, t.arrayUs, aim > 0 ? "ratio" : "none",
                aim, "us");
}

void bench(int shapes)
{
    // Seeding with the shape count gives each size its own page and queries, the same on each run.
    QRandomGenerator rng(20261217u + quint32(shapes));
    CGVPage page;
    for (int i = 0; i < shapes; ++i) {
        auto* s = new CGVDrawShape;
        const int w = int(rng.bounded(8, 121));
        const int h = int(rng.bounded(8, 121));
        // The upper bound is exclusive and already reduced by the width, so each shape lies wholly
        // on the page.
        const int l = int(rng.bounded(kPage.left, kPage.right - w));
        const int t = int(rng.bounded(kPage.top, kPage.bottom - h));
        s->NbcSetSnapRect(GVPRect(l, t, l + w, t + h));
        page.InsertObject(s);
    }
    QElapsedTimer build;
    build.start();
    // The index is built once, after all shapes are inserted, and timed apart so that its cost
    // doesn't enter the query figures.
    page.GetHitHelper()->CreatePage(kPage, &page);
    const double buildMs = build.nsecsElapsed() / 1e6;

    QVector<Query> queries;
    for (int i = 0; i < kQueries; ++i) {
        Query q;
        q.pt = GVPPoint(int(rng.bounded(kPage.right)), int(rng.bounded(kPage.bottom)));
        const int l = int(rng.bounded(kPage.right)), t = int(rng.bounded(kPage.bottom));
        q.rect = GVPRect(l, t, l + int(rng.bounded(20, 300)), t + int(rng.bounded(20, 200)));
        const int sl = int(rng.bounded(kPage.right - 40)), st = int(rng.bounded(kPage.bottom - 40));
        q.small = GVPRect(sl, st, sl + 40, st + 40);
        queries << q;
    }

    CGVPHitHelper& index = *page.GetHitHelper();
    // The index and map queries all answer into this one set, as the loops share plainFound, so
    // the contenders reuse a container alike.
    CGVDrawShapeSet set;
    std::printf("%d shapes on a %dx%d page, %d queries each; index built in %.1f ms\n", shapes, kPage.right,
                kPage.bottom, kQueries, buildMs);
    QVector<CGVDrawShape*> plainFound;
    std::vector<Box> boxes;
    boxes.reserve(page.count());
    for (unsigned long i = 0; i < page.count(); ++i) {
        CGVDrawShape* s = page.GetObj(i);
        // Copied after the index is built, so that the array holds the rectangles as they stand
        // when the queries run.
        const GVPRect& r = s->m_rcHitIndex;
        boxes.push_back({ r.left, r.top, r.right, r.bottom, s });
    }
    // The tolerance is half the side, with the corners included: the point 100, 100 gives 84, 84
    // to 116, 116. The loops can therefore answer a point query as a touching query.
    auto square = [](const Query& q) { return GVPRect(q.pt.x - 16, q.pt.y - 16, q.pt.x + 16, q.pt.y + 16); };
    report("point, tolerance 16 (runtime pick)",
           run(
               queries,
               [&](const Query& q) { index.PointItems(&set, q.pt, 16); return set.GetCount(); },
               [&](const Query& q) {
                   const GVPRect sq = square(q);
                   return scanCount(page, [&](const GVPRect& r) { return r.IsIntersection(sq); });
               },
               [&](const Query& q) {
                   const GVPRect sq = square(q);
                   return plainLoop(page, plainFound, [&](int l, int t, int r, int b) { return touches(l, t, r, b, sq); });
               },
               [&](const Query& q) {
                   const GVPRect sq = square(q);
                   return arrayLoop(boxes, plainFound, [&](int l, int t, int r, int b) { return touches(l, t, r, b, sq); });
               }),
           shapes, 3);
    report("point, tolerance 0",
           run(
               queries, [&](const Query& q) { index.PointItems(&set, q.pt, 0); return set.GetCount(); },
               [&](const Query& q) {
                   return scanCount(page, [&](const GVPRect& r) { return CGVDrawHelper::GVPtInRect(q.pt, r); });
               },
               [&](const Query& q) {
                   // A rectangle of no extent turns the touching test into point in rectangle,
                   // since l <= x and x <= r remain, and likewise for y.
                   const GVPRect pt(q.pt.x, q.pt.y, q.pt.x, q.pt.y);
                   return plainLoop(page, plainFound, [&](int l, int t, int r, int b) { return touches(l, t, r, b, pt); });
               },
               [&](const Query& q) {
                   const GVPRect pt(q.pt.x, q.pt.y, q.pt.x, q.pt.y);
                   return arrayLoop(boxes, plainFound, [&](int l, int t, int r, int b) { return touches(l, t, r, b, pt); });
               }),
           shapes, 3);
    for (const bool small : { true, false }) {
        // Picks the small or the large rectangle of the same query, so both rounds share one body.
        auto rectOf = [small](const Query& q) { return small ? q.small : q.rect; };
        // 40 x 40 queries at least 3 times the array loop; larger ones never slower.
        const double aim = small ? 3 : 1;
        // Here and in the inside query below, the map version runs as a fifth contender and must
        // find as many shapes as the rest.
        report(small ? "40x40 rectangle, touching (OutRectItems)" : "rectangle, touching (OutRectItems)",
               run(
                   queries, [&](const Query& q) { index.OutRectItems(&set, rectOf(q)); return set.GetCount(); },
                   [&](const Query& q) {
                       return scanCount(page, [&](const GVPRect& r) { return r.IsIntersection(rectOf(q)); });
                   },
                   [&](const Query& q) {
                       const GVPRect x = rectOf(q);
                       return plainLoop(page, plainFound, [&](int l, int t, int r, int b) { return touches(l, t, r, b, x); });
                   },
                   [&](const Query& q) {
                       const GVPRect x = rectOf(q);
                       return arrayLoop(boxes, plainFound, [&](int l, int t, int r, int b) { return touches(l, t, r, b, x); });
                   },
                   [&](const Query& q) { return mapTouching(index, &set, rectOf(q)); }),
               shapes, aim);
        report(small ? "40x40 rectangle, inside (InRectItems)" : "rectangle, inside (InRectItems)",
               run(
                   queries, [&](const Query& q) { index.InRectItems(&set, rectOf(q)); return set.GetCount(); },
                   [&](const Query& q) {
                       // The scan uses the library's own test, while the loops use the one written
                       // out above; equal counts show that the two agree on edges.
                       return scanCount(page, [&](const GVPRect& r) { return GVPRectWithin(r, rectOf(q)); });
                   },
                   [&](const Query& q) {
                       const GVPRect x = rectOf(q);
                       return plainLoop(page, plainFound, [&](int l, int t, int r, int b) { return within(l, t, r, b, x); });
                   },
                   [&](const Query& q) {
                       const GVPRect x = rectOf(q);
                       return arrayLoop(boxes, plainFound, [&](int l, int t, int r, int b) { return within(l, t, r, b, x); });
                   },
                   [&](const Query& q) { return mapWithin(index, &set, rectOf(q)); }),
               shapes, aim);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QVector<int> sizes;
    for (const QString& a : app.arguments().mid(1))
        sizes << a.toInt();
    if (sizes.isEmpty())
        sizes << 10000 << 50000;
    for (int n : sizes)
        bench(n);
    // Only differing results make the run fail; the timings have no say in this exit code.
    return g_differ ? 1 : 0;
}
