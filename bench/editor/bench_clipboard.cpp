// Copy and Paste of the page editor over 1,000 marked shapes (frames,
// ellipses, text frames and connectors joining neighbours) through the
// clipboard: the time of Copy (the payload written and offered) and of
// Paste (read, cloned, moved, marked, one undo step), each a median over
// the repetitions; the page goes back by undo after every paste. Each is
// set beside a floor timed in the same run: the same shapes' values (kind,
// rectangle, colours, brush, text) written, and read back, through a bare
// QDataStream. No aim: the figures and their ratios are recorded.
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

#include <QtCore/QDataStream>
#include <QtCore/QElapsedTimer>
#include <QtCore/QMimeData>
#include <QtCore/QRandomGenerator>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

// Builds one page of shapes from a fixed random seed, shows it, then runs two timed loops over it:
// first the bare stream, then the view's Copy and Paste. Both loops rely on onPage, the count
// taken once the page is built, so the page must hold exactly that many shapes at the start of
// each round. Times are gathered in milliseconds and reduced to medians at the end. A paste that
// gives the wrong count ends the run with 1 before any result is recorded.
int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first;
    // the run then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QApplication app(argc, argv);
    GVInit();
    // atoi gives 0 for text that is no number, so such an argument ends up as 2 here, and as 1 for
    // the repetitions.
    const int shapes = argc > 1 ? std::max(2, atoi(argv[1])) : 1000;
    const int repetitions = argc > 2 ? std::max(1, atoi(argv[2])) : 10;

    DiagramScene scene;
    // The view holds a pointer to the scene; declared after it, the view is destroyed first.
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
            // The ends are the centres of both neighbours, so next must have its rectangle by now.
            link->SetPoints({ previous->GetSnapRect().Center(), next->GetSnapRect().Center() });
            link->ConnectToNode(1, previous);
            link->ConnectToNode(0, next);
            link->SetKeyId1(page->GetUniqueName(link));
            previous = next;
            ++links;
            // This round used up two indices, one for the connector and one for next: after i = 9
            // the loop goes on at 11.
            ++i;
            continue;
        }
        // For i = 5 this takes kinds[2], which is 16, the one kind cast to CGVTextShape and given
        // a text below.
        const quint16 id = kinds[i % 3];
        CGVDrawShape* shape = PVDraw()->MakeNewObject(100, id, page, model);
        const int x = rng.bounded(1880), y = rng.bounded(1880);
        // bounded() leaves out its limit: sides run from 20 to 119, and the far edge reaches 1879
        // + 119 = 1998 at most.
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
    // Counted on the page rather than taken from shapes, as a connector at the last index adds one
    // more: 1000 indices end with i = 999 inserting two.
    const unsigned long onPage = page->count();
    view.resize(1200, 900);
    view.show();
    // Handles what show() has queued now, so that it does not fall into a timed round.
    QApplication::processEvents();

    // The floor: each shape's values through a bare QDataStream.
    std::vector<double> bareCopy, barePaste;
    // Round -1 runs in full but is not recorded: 10 repetitions make 11 rounds and 10 samples.
    for (int r = -1; r < repetitions; ++r) {
        QByteArray bare;
        QElapsedTimer clock;
        clock.start();
        {
            // The inner block destroys the stream before the clock is read.
            QDataStream out(&bare, QIODevice::WriteOnly);
            out << quint32(onPage);
            for (unsigned long i = 0; i < onPage; ++i) {
                const CGVDrawShape* s = page->GetObj(i);
                const GVPRect rc = s->GetSnapRect();
                // The casts fix each field's width; the read below must take the same types in the
                // same order, 30 bytes ahead of the caption.
                out << quint16(s->GetObjIdentifier()) << qint32(rc.left) << qint32(rc.top) << qint32(rc.right)
                    << qint32(rc.bottom) << quint32(s->GetLineColor()) << quint32(s->GetBkColor())
                    << qint32(s->GetBrushType()) << s->GetObjectCaption();
            }
        }
        const double c = clock.nsecsElapsed() / 1e6;
        clock.start();
        QDataStream in(bare);
        quint32 n = 0;
        in >> n;
        QVector<qint32> numbers;
        QVector<QString> texts;
        // Eight numbers are kept for each shape: kind, four edges, two colours and brush.
        numbers.reserve(int(n) * 8);
        texts.reserve(int(n));
        for (quint32 i = 0; i < n; ++i) {
            quint16 id = 0;
            qint32 v[4], brush = 0;
            quint32 line = 0, fill = 0;
            QString t;
            in >> id >> v[0] >> v[1] >> v[2] >> v[3] >> line >> fill >> brush >> t;
            numbers << id << v[0] << v[1] << v[2] << v[3] << qint32(line) << qint32(fill) << brush;
            texts << t;
        }
        const double p = clock.nsecsElapsed() / 1e6;
        if (r >= 0) {
            bareCopy.push_back(c);
            barePaste.push_back(p);
        }
    }

    std::vector<double> copy, paste;
    qint64 bytes = 0;
    QElapsedTimer timer;
    for (int r = -1; r < repetitions; ++r) {
        // Paste and Undo can leave other shapes marked, so the selection is made anew, before the
        // timer starts.
        kernel->UnmarkAllObj(nullptr);
        kernel->MarkAllObj();
        timer.start();
        view.Copy();
        const double c = timer.nsecsElapsed() / 1e6;
        // Read between the two timings, so looking up the payload counts in neither.
        bytes = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("application/x-panelwright-shapes")).size();
        timer.start();
        view.Paste();
        const double p = timer.nsecsElapsed() / 1e6;
        if (page->count() != 2 * onPage) {
            std::fprintf(stderr, "paste gave %lu shapes on the page, not %lu\n", page->count(), 2 * onPage);
            return 1;
        }
        // Also outside the timing. Were the pasted shapes left, the next round would copy 2 *
        // onPage shapes and fail the check above.
        model->Undo();
        if (r >= 0) {
            copy.push_back(c);
            paste.push_back(p);
        }
    }
    std::printf("%lu shapes (%d connectors), payload %lld bytes, %d repetitions\n", onPage, links,
                static_cast<long long>(bytes), repetitions);
    std::printf("copy  median %.2f ms (floor %.3f ms)\npaste median %.2f ms (floor %.3f ms)\n", BenchMedian(copy),
                BenchMedian(bareCopy), BenchMedian(paste), BenchMedian(barePaste));
    BenchResult("copy of 1,000 shapes vs bare QDataStream write", BenchMedian(copy), BenchMedian(bareCopy), "none", 0);
    BenchResult("paste of 1,000 shapes vs bare QDataStream read", BenchMedian(paste), BenchMedian(barePaste), "none", 0);
    return 0;
}
