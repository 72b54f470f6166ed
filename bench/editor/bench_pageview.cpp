// The page editor view at 100 % over a 2000 x 2000 page of 1,000 mixed
// shapes (rectangles, ellipses, text frames, rounded rectangles, lines,
// buttons): the time of a full repaint of the viewport showing the whole
// page (aim under 16 ms), and of a scroll step painted while a scroll bar is
// held, that is from the page's snapshot (aim at least 5 times faster).
// Usage: bench_pageview [shapes] [frames]   (default 1000 and 50)

#include "bench/benchresult.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvtextshape.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QApplication app(argc, argv);
    GVInit();
    const int shapes = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int frames = argc > 2 ? std::max(1, atoi(argv[2])) : 50;

    DiagramScene scene;
    TView view(&scene);
    CGVPage* page = view.GetPage();
    CGVDataModel* model = view.GetModel();
    const quint16 kinds[] = { 3, 4, 16, 40, 2, 28 };
    QRandomGenerator rng(69);
    for (int i = 0; i < shapes; ++i) {
        const quint16 id = kinds[i % 6];
        CGVDrawShape* shape = PVDraw()->MakeNewObject(100, id, page, model);
        if (!shape)
            continue;
        const int x = rng.bounded(1880), y = rng.bounded(1880);
        shape->NbcSetLogicRect(GVPRect(x, y, x + 20 + rng.bounded(100), y + 20 + rng.bounded(100)));
        shape->SetModel(model);
        shape->SetLineColor(GVPColor(rng.bounded(0xFFFFFF)));
        shape->SetBkColor(GVPColor(rng.bounded(0xFFFFFF)));
        shape->SetBrushType(1);
        if (id == 16)
            static_cast<CGVTextShape*>(shape)->NbcSetText(QStringLiteral("Text %1").arg(i));
        page->InsertObject(shape, 0xFFFF);
    }
    // The whole page at 100 %, beside its rulers.
    view.resize(2000 + 25 + 40, 2000 + 25 + 40);
    view.show();
    QApplication::processEvents();
    view.SetScale(1);
    view.centerOn(QPointF(1000, 1000));
    QApplication::processEvents();

    QWidget* viewport = view.viewport();
    std::vector<double> full, fromSnapshot;
    QElapsedTimer timer;
    for (int f = -3; f < frames; ++f) {
        timer.start();
        viewport->repaint();
        if (f >= 0)
            full.push_back(timer.nsecsElapsed() / 1e6);
    }
    // A scroll bar held: the page shows from its snapshot while it scrolls.
    QScrollBar* bar = view.verticalScrollBar();
    emit bar->sliderPressed();
    for (int f = -3; f < frames; ++f) {
        bar->setValue(bar->value() + (f % 2 ? 7 : -7));
        timer.start();
        viewport->repaint();
        if (f >= 0)
            fromSnapshot.push_back(timer.nsecsElapsed() / 1e6);
    }
    emit bar->sliderReleased();

    const double a = BenchMedian(full);
    const double b = BenchMedian(fromSnapshot);
    std::printf("page 2000 x 2000, %d shapes, viewport %d x %d at 100 %%\n", shapes, viewport->width(),
                viewport->height());
    std::printf("full repaint          %8.2f ms (median of %d)  aim < 16 ms: %s\n", a, frames, a < 16 ? "ok" : "MISSED");
    std::printf("scroll from snapshot  %8.2f ms (median of %d)  %.1fx faster, aim >= 5x: %s\n", b, frames,
                b > 0 ? a / b : 0.0, b > 0 && a / b >= 5 ? "ok" : "MISSED");
    BenchResult("full repaint", a, "max", 16);
    BenchResult("scroll from snapshot vs full repaint", b, a, "ratio", 5);
    return 0;
}
