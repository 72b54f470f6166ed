// Times the designer's alignment snapping for one move step: the offset that
// lines a dragged rectangle up with its neighbours, on a page of 5,000
// shapes (fixed seed), asked at 2,000 positions along a drag. Beside it, the
// same search as a scan of every shape, to show what the page's hit index
// saves. Two pages: a dense 1920 x 1080 one, where most bands hold more than
// the 200 candidates alignment looks at, and a spread 8000 x 6000 one.
// Usage: bench_alignsnap [shapes] [steps]   (default 5000 and 2000; aim: at
// least as fast as the scan, each page)

#include "bench/benchresult.h"
#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The centre search done by scanning every shape: the partner nearest on
// each axis within d, from the shapes whose frame meets either band.
GVPPoint scanCentre(const std::vector<CGVDrawShape*>& shapes, const CGVDrawShape* self, const GVPRect& r, int d)
{
    const GVPPoint ref = r.CenterPoint();
    qint64 bx = 0, by = 0;
    bool fx = false, fy = false;
    for (const CGVDrawShape* s : shapes) {
        if (s == self)
            continue;
        const GVPRect& f = s->GetSnapRect();
        const bool inBand = (f.left <= ref.x + 10 && f.right >= ref.x - 10) || (f.top <= ref.y + 10 && f.bottom >= ref.y - 10);
        if (!inBand)
            continue;
        const GVPPoint c = f.CenterPoint();
        const qint64 dx = qint64(c.x) - ref.x, dy = qint64(c.y) - ref.y;
        if (std::llabs(dx) <= d && (!fx || std::llabs(dx) < std::llabs(bx))) {
            bx = dx;
            fx = true;
        }
        if (std::llabs(dy) <= d && (!fy || std::llabs(dy) < std::llabs(by))) {
            by = dy;
            fy = true;
        }
    }
    return GVPPoint(int(bx), int(by));
}

void run(const char* pageName, int shapes, int steps, int w, int h, int maxSide)
{
    CGVDataModel model;
    model.GetLayerAdmin().NewLayer("Layout");
    CGVPage* page = model.AllocPage(0);
    page->SetSize(GVPSize(w, h));
    model.InsertPage(page);
    QRandomGenerator rng(113);
    std::vector<CGVDrawShape*> all;
    for (int i = 0; i < shapes; ++i) {
        auto* shape = new CGVDrawShape;
        const int x = rng.bounded(w - maxSide), y = rng.bounded(h - maxSide);
        shape->NbcSetSnapRect(GVPRect(x, y, x + 20 + rng.bounded(maxSide - 20), y + 20 + rng.bounded(maxSide - 20)));
        page->InsertObject(shape);
        all.push_back(shape);
    }
    CGVDrawView view(&model);
    CGVPageView* pv = view.ShowPage(page, GVPPoint(0, 0));
    CGVDrawShape* moved = all.front();
    view.MarkObj(moved, pv);
    const GVPRect start = moved->GetSnapRect();

    // A drag across the page, one step per position.
    std::vector<GVPRect> path;
    for (int i = 0; i < steps; ++i) {
        const int dx = int(qint64(i) * (w - 200) / steps), dy = int(qint64(i) * (h - 200) / steps);
        path.push_back(GVPRect(50 + dx, 50 + dy, 50 + dx + (start.right - start.left), 50 + dy + (start.bottom - start.top)));
    }

    // The fastest of five passes of each, taken in turn, so that a busy
    // spell of the machine falls on one pass of both rather than on one.
    for (const GVPRect& r : path)
        view.GetAlignSnapOffset(r); // warm-up
    int snapped = 0;
    int scanned = 0;
    double indexMs = 0;
    double scanMs = 0;
    for (int pass = 0; pass < 5; ++pass) {
        QElapsedTimer t;
        t.start();
        snapped = 0;
        for (const GVPRect& r : path) {
            const GVPPoint o = view.GetAlignSnapOffset(r);
            if (o.x || o.y)
                ++snapped;
        }
        const double index = t.nsecsElapsed() / 1e6 / steps;
        t.start();
        scanned = 0;
        for (const GVPRect& r : path) {
            const GVPPoint o = scanCentre(all, moved, r, 20);
            if (o.x || o.y)
                ++scanned;
        }
        const double scan = t.nsecsElapsed() / 1e6 / steps;
        indexMs = pass == 0 ? index : std::min(indexMs, index);
        scanMs = pass == 0 ? scan : std::min(scanMs, scan);
    }

    std::printf("page %d x %d, %d shapes, %d steps: %d steps snapped\n", w, h, shapes, steps, snapped);
    std::printf("  alignment snap: %.4f ms/step\n", indexMs);
    std::printf("  centre search by scanning every shape: %.4f ms/step (%d found)\n", scanMs, scanned);
    const QByteArray name = QByteArray("snap step, ") + pageName + " page of " + QByteArray::number(shapes)
                            + " shapes, vs scan";
    BenchResult(name.constData(), indexMs, scanMs, "ratio", 1);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    const int shapes = argc > 1 ? std::max(2, atoi(argv[1])) : 5000;
    const int steps = argc > 2 ? std::max(1, atoi(argv[2])) : 2000;
    run("dense 1920 x 1080", shapes, steps, 1920, 1080, 120);
    run("spread 8000 x 6000", shapes, steps, 8000, 6000, 120);
    return 0;
}
