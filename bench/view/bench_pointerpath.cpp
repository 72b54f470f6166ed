// Pointer moves per second through the draw view's editing road on a page of
// many rectangles (default 10,000): while the marked shapes are dragged and
// while a rectangle is created. Each is also run with the work the road did
// per move before it was trimmed (a full hit test under the pointer while
// dragging, a second take of the creation outline), for comparison; each
// form runs twice, in the order now, before, before, now, and keeps its best.
// Usage: bench_pointerpath [shapes] [moves]   (default 10000 and 2000)

#include "bench/benchresult.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvmouseevent.h"
#include "kernel/view/gvpageview.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// The page widget: paints the view through its paint event.
class Host : public QWidget
{
public:
    CGVDrawView* view = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        CDC dc(this);
        dc.fillRect(rect(), Qt::gray);
        if (!view)
            return;
        GVBasePainter painter;
        painter.SetDC(&dc);
        view->InitRedraw(&painter, this, YPLRegion(GVPRect(0, 0, width() - 1, height() - 1)), 0);
    }
};

MouseEvent Event(int x, int y, quint16 code, quint16 clicks = 1)
{
    MouseEvent e;
    e.aPos = GVPPoint(x, y);
    e.nCode = code;
    e.nClicks = clicks;
    return e;
}

// Moves per second of one gesture: press at (x, y), moves on a circle
// round it, release; extra runs after each move.
double MovesPerSecond(CGVDrawView& view, Host& host, int x, int y, int moves, const std::function<void(int, int)>& extra)
{
    view.MouseButtonDown(Event(x, y, 1), &host);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < moves; ++i) {
        const int px = x + 40 + (i * 7) % 60;
        const int py = y + 40 + (i * 11) % 60;
        view.MouseMove(Event(px, py, 1, 0), &host);
        if (extra)
            extra(px, py);
    }
    const double seconds = t.nsecsElapsed() / 1e9;
    view.BrkAction();
    view.MouseButtonUp(Event(x, y, 1), &host);
    return moves / std::max(seconds, 1e-9);
}

// Both forms of one gesture in the order now, before, before, now, each
// taking its better run, so neither gains from running second.
void BestOfBoth(const std::function<double(const std::function<void(int, int)>&)>& run,
                const std::function<void(int, int)>& asBefore, double& now, double& before)
{
    now = run({});
    before = run(asBefore);
    before = std::max(before, run(asBefore));
    now = std::max(now, run({}));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    GVInit();
    const int shapes = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int moves = argc > 2 ? std::max(1, atoi(argv[2])) : 2000;

    CGVDataModel model;
    model.SetDesignMode(1);
    CGVPage* page = model.AllocPage(0);
    page->SetSize(GVPSize(4000, 3000));
    model.InsertPage(page);
    QRandomGenerator rng(116);
    for (int i = 0; i < shapes; ++i) {
        const int x = rng.bounded(3900), y = rng.bounded(2900);
        page->InsertObject(new CGVRectShape(3, GVPRect(x, y, x + 10 + rng.bounded(90), y + 10 + rng.bounded(90))));
    }
    auto* target = new CGVRectShape(3, GVPRect(100, 100, 160, 140));
    page->InsertObject(target);

    Host host;
    host.resize(1000, 800);
    CGVDrawView view(&model, &host);
    host.view = &view;
    CGVPageView* pv = view.ShowPage(page, GVPPoint(0, 0));
    host.show();
    QApplication::processEvents();

    // Dragging the marked shape; the old road also hit-tested every move.
    view.MarkObj(target, pv);
    const auto pickAsBefore = [&view](int px, int py) {
        CGVDrawViewEvent record;
        record.bMouseDown = true;
        record.nMouseCode = 1;
        view.PickAnything(GVPPoint(px, py), record);
    };
    double dragNow = 0, dragBefore = 0;
    BestOfBoth([&](const std::function<void(int, int)>& extra) { return MovesPerSecond(view, host, 130, 120, moves, extra); },
               pickAsBefore, dragNow, dragBefore);

    // Creating a rectangle; the old road took its outline twice per move.
    view.UnmarkAllObj();
    view.SetEditMode(GVPEDITMODE_CREATE);
    view.SetCurrentObj(3);
    const auto takeAsBefore = [&view](int, int) {
        if (CGVDrawShape* created = view.GetCreateObj()) {
            YPLXPolyPolygon poly;
            created->TakeCreatePoly(view.GetDragStat(), poly);
        }
    };
    double createNow = 0, createBefore = 0;
    BestOfBoth([&](const std::function<void(int, int)>& extra) { return MovesPerSecond(view, host, 2000, 1500, moves, extra); },
               takeAsBefore, createNow, createBefore);

    std::printf("pointer moves per second, %d shapes, %d moves each\n", shapes, moves);
    std::printf("  dragging   before %10.0f   after %10.0f   (x%.1f)\n", dragBefore, dragNow, dragNow / dragBefore);
    std::printf("  creating   before %10.0f   after %10.0f   (x%.2f)\n", createBefore, createNow,
                createNow / createBefore);
    // The untrimmed road stands in the peer column: a ratio below 1 is the gain.
    BenchResult("moves per second while dragging (peer: untrimmed road)", dragNow, dragBefore, "none", 0, "1/s");
    BenchResult("moves per second while creating (peer: untrimmed road)", createNow, createBefore, "none", 0, "1/s");
    host.view = nullptr;
    return 0;
}
