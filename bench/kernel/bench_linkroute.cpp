// Moves 500 rectangles joined by 1,000 orthogonal connectors and re-routes
// every connector, as a drag of the whole page does, and reports the time
// per pass. Beside it, in the same run, the floor: the same moves of the
// rectangles without the re-route. The aim, a pass within six times it,
// is the former 16 ms over the floor as this machine measures it (2.6-3.2 ms).
// Usage: bench_linkroute [shapes] [connectors] [passes]   (default 500, 1000, 50)

#include "bench/benchresult.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvrectshape.h"

#include "benchmedian.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int shapes = argc > 1 ? std::max(2, atoi(argv[1])) : 500;
    const int links = argc > 2 ? std::max(1, atoi(argv[2])) : 1000;
    const int passes = argc > 3 ? std::max(1, atoi(argv[3])) : 50;

    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    page->SetSize(GVPSize(4000, 3000));
    model.InsertPage(page);
    std::vector<CGVRectShape*> rects;
    const int columns = 25;
    for (int i = 0; i < shapes; ++i) {
        const int x = (i % columns) * 160;
        const int y = (i / columns) * 140;
        auto* rect = new CGVRectShape(GVPRect(x, y, x + 80, y + 50));
        rect->SetPage(page);
        page->InsertObject(rect);
        rects.push_back(rect);
    }
    QRandomGenerator rng(45);
    std::vector<CGVLinkShape*> all;
    for (int i = 0; i < links; ++i) {
        auto* link = static_cast<CGVLinkShape*>(PVDraw()->MakeNewObject(100, 20, page, nullptr));
        page->InsertObject(link);
        const int a = int(rng.bounded(shapes));
        int b = int(rng.bounded(shapes - 1));
        if (b >= a)
            ++b;
        link->ConnectToNode(1, rects[size_t(a)]);
        link->ConnectToNode(0, rects[size_t(b)]);
        link->GetBoundRect();
        all.push_back(link);
    }

    int step = 0;
    const double ms = BenchMedianMs(passes, [&] {
        const int d = (step++ % 2) ? -7 : 7;
        for (CGVRectShape* rect : rects)
            rect->Move(GVPSize(d, d / 2));
        for (CGVLinkShape* link : all)
            link->GetBoundRect();
    });
    // The floor: the same moves of the rectangles, the connectors left to
    // route later.
    const double floorMs = BenchMedianMs(passes, [&] {
        const int d = (step++ % 2) ? -7 : 7;
        for (CGVRectShape* rect : rects)
            rect->Move(GVPSize(d, d / 2));
    });
    for (CGVLinkShape* link : all)
        link->GetBoundRect();
    long points = 0;
    for (CGVLinkShape* link : all)
        points += link->GetEdgeTrack().GetPointCount();
    std::printf("%d shapes, %d connectors (%ld track points): %.2f ms per move and re-route pass, floor %.3f ms\n",
                shapes, links, points, ms, floorMs);
    BenchResult("move and re-route pass (floor: the moves alone)", ms, floorMs, "ratio", 0.16);
    return 0;
}
