// Times the point and rectangle queries of a page's hit index against a
// scan of all its shapes, on random pages of many shapes (fixed seeds).
// Usage: bench_hitindex [shapes...]   (default 10000 and 50000)

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvdrawshapeset.h"
#include "kernel/shape/gvphithelper.h"
#include "kernel/shape/gvphittreenode.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>
#include <QtCore/QVector>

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
};

// Scans like the index answers: the shapes' simple rectangles.
long scanCount(const CGVPage& page, const std::function<bool(const GVPRect&)>& test)
{
    long n = 0;
    for (unsigned long i = 0; i < page.count(); ++i)
        n += test(page.GetObj(i)->GetSimpleRect()) ? 1 : 0;
    return n;
}

struct Timing
{
    double indexUs = 0;
    double scanUs = 0;
    long indexFound = 0;
    long scanFound = 0;
};

Timing run(const QVector<Query>& queries, const std::function<long(const Query&)>& index,
           const std::function<long(const Query&)>& scan)
{
    Timing t;
    QElapsedTimer clock;
    clock.start();
    for (const Query& q : queries)
        t.indexFound += index(q);
    t.indexUs = clock.nsecsElapsed() / 1000.0 / queries.size();
    clock.restart();
    for (const Query& q : queries)
        t.scanFound += scan(q);
    t.scanUs = clock.nsecsElapsed() / 1000.0 / queries.size();
    return t;
}

void report(const char* name, const Timing& t)
{
    std::printf("  %-34s index %9.2f us  scan %9.2f us  scan/index %7.1f  %s\n", name, t.indexUs, t.scanUs,
                t.scanUs / t.indexUs, t.indexFound == t.scanFound ? "same shapes" : "RESULTS DIFFER");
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
    report("rectangle, touching (OutRectItems)",
           run(
               queries, [&](const Query& q) { index.OutRectItems(&set, q.rect); return set.GetCount(); },
               [&](const Query& q) {
                   return scanCount(page, [&](const GVPRect& r) { return r.IsIntersection(q.rect); });
               }));
    report("rectangle, inside (InRectItems)",
           run(
               queries, [&](const Query& q) { index.InRectItems(&set, q.rect); return set.GetCount(); },
               [&](const Query& q) { return scanCount(page, [&](const GVPRect& r) { return GVPRectWithin(r, q.rect); }); }));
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
