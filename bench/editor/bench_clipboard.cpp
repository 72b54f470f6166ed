// Copy and Paste of the page editor over 1,000 marked shapes (frames,
// ellipses, text frames and connectors joining neighbours) through the
// clipboard: the time of Copy (the payload written and offered) and of
// Paste (read, cloned, moved, marked, one undo step), each a median over
// the repetitions; the page goes back by undo after every paste. No aim:
// the figures are recorded.
// Usage: bench_clipboard [shapes] [repetitions]   (default 1000 and 10)

#include "bench/benchresult.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QMimeData>
#include <QtCore/QRandomGenerator>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QApplication app(argc, argv);
    GVInit();
    const int shapes = argc > 1 ? std::max(2, atoi(argv[1])) : 1000;
    const int repetitions = argc > 2 ? std::max(1, atoi(argv[2])) : 10;

    DiagramScene scene;
    TView view(&scene);
    CGVPage* page = view.GetPage();
    CGVDataModel* model = view.GetModel();
    CGVDrawView* kernel = view.GetDrawView();
    const quint16 kinds[] = { 40, 4, 16 };
    QRandomGenerator rng(1000);
    CGVDrawShape* previous = nullptr;
    int links = 0;
    for (int i = 0; i < shapes; ++i) {
        // Every tenth shape a connector from the shape before to the next.
        if (i % 10 == 9 && previous) {
            auto* link = static_cast<CGVLinkShape*>(PVDraw()->MakeNewObject(100, 20, page, model));
            page->InsertObject(link, 0xFFFF);
            const int x = rng.bounded(1880), y = rng.bounded(1880);
            CGVDrawShape* next = PVDraw()->MakeNewObject(100, 40, page, model);
            next->NbcSetLogicRect(GVPRect(x, y, x + 40, y + 30));
            next->SetModel(model);
            next->SetKeyId1(page->GetUniqueName(next));
            page->InsertObject(next, 0xFFFF);
            link->SetPoints({ previous->GetSnapRect().Center(), next->GetSnapRect().Center() });
            link->ConnectToNode(1, previous);
            link->ConnectToNode(0, next);
            link->SetKeyId1(page->GetUniqueName(link));
            previous = next;
            ++links;
            ++i;
            continue;
        }
        const quint16 id = kinds[i % 3];
        CGVDrawShape* shape = PVDraw()->MakeNewObject(100, id, page, model);
        const int x = rng.bounded(1880), y = rng.bounded(1880);
        shape->NbcSetLogicRect(GVPRect(x, y, x + 20 + rng.bounded(100), y + 20 + rng.bounded(100)));
        shape->SetModel(model);
        shape->SetLineColor(GVPColor(rng.bounded(0xFFFFFF)));
        shape->SetBkColor(GVPColor(rng.bounded(0xFFFFFF)));
        shape->SetBrushType(1);
        if (id == 16)
            static_cast<CGVTextShape*>(shape)->NbcSetText(QStringLiteral("Text %1").arg(i));
        shape->SetKeyId1(page->GetUniqueName(shape));
        page->InsertObject(shape, 0xFFFF);
        previous = shape;
    }
    const unsigned long onPage = page->count();
    view.resize(1200, 900);
    view.show();
    QApplication::processEvents();

    std::vector<double> copy, paste;
    qint64 bytes = 0;
    QElapsedTimer timer;
    for (int r = -1; r < repetitions; ++r) {
        kernel->UnmarkAllObj(nullptr);
        kernel->MarkAllObj();
        timer.start();
        view.Copy();
        const double c = timer.nsecsElapsed() / 1e6;
        bytes = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("application/x-panelwright-shapes")).size();
        timer.start();
        view.Paste();
        const double p = timer.nsecsElapsed() / 1e6;
        if (page->count() != 2 * onPage) {
            std::fprintf(stderr, "paste gave %lu shapes on the page, not %lu\n", page->count(), 2 * onPage);
            return 1;
        }
        model->Undo();
        if (r >= 0) {
            copy.push_back(c);
            paste.push_back(p);
        }
    }
    std::printf("%lu shapes (%d connectors), payload %lld bytes, %d repetitions\n", onPage, links,
                static_cast<long long>(bytes), repetitions);
    std::printf("copy  median %.2f ms\npaste median %.2f ms\n", BenchMedian(copy), BenchMedian(paste));
    BenchResult("copy of 1,000 shapes", BenchMedian(copy), "none", 0);
    BenchResult("paste of 1,000 shapes", BenchMedian(paste), "none", 0);
    return 0;
}
