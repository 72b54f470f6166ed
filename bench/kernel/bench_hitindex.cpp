// Times the point and rectangle queries of a page's hit index against a
// scan of all its shapes, on random pages of many shapes (fixed seeds).
// Rectangle queries are also run the way the index first answered them
// (collect every piece's shape in a map, then copy it out), for comparison.
// Usage: bench_hitindex [shapes...]   (default 10000 and 50000)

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

const GVPRect kPage(0, 0, 1920, 1080);
const int kQueries = 1000;

struct Query
{
    GVPPoint pt;
    GVPRect rect;
    GVPRect small;
};

// The first rectangle query: every piece on the query's route that meets it
// puts its shape in a map.
template <typename Collect>
void mapQuery(const CGVPHitTreeNode* node, QMap<CGVDrawShape*, bool>* map, const GVPRect& rect, Collect collect)
{
    const GVPRect& cell = node->GetRect();
    const bool acrossY = qint64(cell.right) - cell.left < qint64(cell.bottom) - cell.top;
    const qint64 c = acrossY ? (qint64(cell.top) + cell.bottom) / 2 : (qint64(cell.left) + cell.right) / 2;
    const qint64 a = acrossY ? rect.top : rect.left;
    const qint64 b = acrossY ? rect.bottom : rect.right;
    if (std::min(a, b) <= c && node->GetFirst())
        mapQuery(node->GetFirst(), map, rect, collect);
    if (std::max(a, b) >= c && node->GetSecond())
        mapQuery(node->GetSecond(), map, rect, collect);
    for (const CGVPHitRect& entry : node->GetEntries()) {
        CGVDrawShape* shape = entry.GetShape();
        if (shape && entry.IsIntersection(rect) && collect(shape->m_rcHitIndex))
            map->insert(shape, true);
    }
}

long mapTouching(const CGVPHitHelper& index, CGVDrawShapeSet* set, const GVPRect& rect)
{
    QMap<CGVDrawShape*, bool> found;
    mapQuery(index.GetRoot(), &found, rect, [](const GVPRect&) { return true; });
    GVPGetMapShape(set, &found);
    return set->GetCount();
}

long mapWithin(const CGVPHitHelper& index, CGVDrawShapeSet* set, const GVPRect& rect)
{
    QMap<CGVDrawShape*, bool> found;
    mapQuery(index.GetRoot(), &found, rect, [&rect](const GVPRect& r) { return GVPRectWithin(r, rect); });
    GVPGetMapShape(set, &found);
    return set->GetCount();
}

// Scans like the index answers: the shapes' simple rectangles.
long scanCount(const CGVPage& page, const std::function<bool(const GVPRect&)>& test)
{
    long n = 0;
    for (unsigned long i = 0; i < page.count(); ++i)
        n += test(page.GetObj(i)->GetSimpleRect()) ? 1 : 0;
    return n;
}

using QueryFn = std::function<long(const Query&)>;

struct Timing
{
    double indexUs = 0;
    double scanUs = 0;
    double mapUs = 0;
    long indexFound = 0;
    long scanFound = 0;
    long mapFound = -1;
};

double timeAll(const QVector<Query>& queries, const QueryFn& fn, long* found)
{
    QElapsedTimer clock;
    clock.start();
    for (const Query& q : queries)
        *found += fn(q);
    return clock.nsecsElapsed() / 1000.0 / queries.size();
}

Timing run(const QVector<Query>& queries, const QueryFn& index, const QueryFn& scan, const QueryFn& map = QueryFn())
{
    Timing t;
    t.indexUs = timeAll(queries, index, &t.indexFound);
    t.scanUs = timeAll(queries, scan, &t.scanFound);
    if (map) {
        t.mapFound = 0;
        t.mapUs = timeAll(queries, map, &t.mapFound);
    }
    return t;
}

void report(const char* name, const Timing& t)
{
    const bool same = t.indexFound == t.scanFound && (t.mapFound < 0 || t.mapFound == t.scanFound);
    std::printf("  %-40s index %8.2f us  scan %9.2f us  scan/index %7.1f", name, t.indexUs, t.scanUs,
                t.scanUs / t.indexUs);
    if (t.mapFound >= 0)
        std::printf("  | map-collecting index %8.2f us  scan/map %6.1f", t.mapUs, t.scanUs / t.mapUs);
    std::printf("  %s\n", same ? "same shapes" : "RESULTS DIFFER");
}

void bench(int shapes)
{
    QRandomGenerator rng(20261217u + quint32(shapes));
    CGVPage page;
    for (int i = 0; i < shapes; ++i) {
        auto* s = new CGVDrawShape;
        const int w = int(rng.bounded(8, 121));
        const int h = int(rng.bounded(8, 121));
        const int l = int(rng.bounded(kPage.left, kPage.right - w));
        const int t = int(rng.bounded(kPage.top, kPage.bottom - h));
        s->NbcSetSnapRect(GVPRect(l, t, l + w, t + h));
        page.InsertObject(s);
    }
    QElapsedTimer build;
    build.start();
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
    CGVDrawShapeSet set;
    std::printf("%d shapes on a %dx%d page, %d queries each; index built in %.1f ms\n", shapes, kPage.right,
                kPage.bottom, kQueries, buildMs);
    report("point, tolerance 16 (runtime pick)",
           run(
               queries,
               [&](const Query& q) { index.PointItems(&set, q.pt, 16); return set.GetCount(); },
               [&](const Query& q) {
                   const GVPRect sq(q.pt.x - 16, q.pt.y - 16, q.pt.x + 16, q.pt.y + 16);
                   return scanCount(page, [&](const GVPRect& r) { return r.IsIntersection(sq); });
               }));
    report("point, tolerance 0",
           run(
               queries, [&](const Query& q) { index.PointItems(&set, q.pt, 0); return set.GetCount(); },
               [&](const Query& q) {
                   return scanCount(page, [&](const GVPRect& r) { return CGVDrawHelper::GVPtInRect(q.pt, r); });
               }));
    for (const bool small : { true, false }) {
        auto rectOf = [small](const Query& q) { return small ? q.small : q.rect; };
        report(small ? "40x40 rectangle, touching (OutRectItems)" : "rectangle, touching (OutRectItems)",
               run(
                   queries, [&](const Query& q) { index.OutRectItems(&set, rectOf(q)); return set.GetCount(); },
                   [&](const Query& q) {
                       return scanCount(page, [&](const GVPRect& r) { return r.IsIntersection(rectOf(q)); });
                   },
                   [&](const Query& q) { return mapTouching(index, &set, rectOf(q)); }));
        report(small ? "40x40 rectangle, inside (InRectItems)" : "rectangle, inside (InRectItems)",
               run(
                   queries, [&](const Query& q) { index.InRectItems(&set, rectOf(q)); return set.GetCount(); },
                   [&](const Query& q) {
                       return scanCount(page, [&](const GVPRect& r) { return GVPRectWithin(r, rectOf(q)); });
                   },
                   [&](const Query& q) { return mapWithin(index, &set, rectOf(q)); }));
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
    return 0;
}
