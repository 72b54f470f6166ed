// A page file of 10,000 shapes as the drawing tools make them (rectangles,
// ellipses, text frames, frames, lines, buttons) on a 4000 x 3000 page,
// opened into a new page editor view as the designer's open command does it
// (load, the page's size, the first page shown, the file taken, the page
// selector filled) up to the first paint of the viewport, beside its floor
// measured in the same runs: the file's bytes read through a bare
// QDataStream and a plain QPainter pass over the shapes' rectangles at the
// viewport's size (aim: within four times its time). The page read back
// must hold the same kinds of shapes with the same points.
// Usage: bench_pagewindow [shapes] [runs]   (default 10000 and 7)

#include "bench/benchresult.h"
#include "bench/editor/benchusershapes.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvtextshape.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// The page written, its census and its rectangles (for the floor).
bool WritePageFile(const QString& path, int shapes, std::map<std::pair<quint16, int>, int>& census,
                   std::vector<QRect>& rects)
{
    CGVDataModel model;
    auto* page = new CGVPage(&model, 0);
    page->SetSize(GVPSize(4000, 3000));
    page->SetName(QStringLiteral("Page0"));
    model.InsertPage(page);
    QRandomGenerator rng(80);
    for (int i = 0; i < shapes; ++i) {
        const int x = rng.bounded(3880), y = rng.bounded(2880);
        const GVPRect rect(x, y, x + 20 + rng.bounded(100), y + 20 + rng.bounded(100));
        CGVDrawShape* shape = BenchUserShapes::Make(i, rect, rng, page, &model);
        if (!shape)
            continue;
        page->InsertObject(shape, 0xFFFF);
        rects.push_back(QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom)));
    }
    census = BenchUserShapes::Census(*page);
    return model.SaveDocument(path);
}

// The floor: every word of the file through a QDataStream, and the shapes'
// rectangles painted at the viewport's size.
quint32 PlainPass(const QString& path, const std::vector<QRect>& rects, QImage& image)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QDataStream in(&file);
    quint32 sum = 0, word = 0;
    while (!in.atEnd()) {
        in >> word;
        sum += word;
    }
    QPainter q(&image);
    q.fillRect(image.rect(), Qt::white);
    q.setPen(Qt::black);
    q.setBrush(QColor(QRgb(sum | 0xFF000000u)));
    for (const QRect& r : rects)
        q.drawRect(r);
    return sum;
}

} // namespace

// The open within four times the floor's time.
constexpr double kFloorAim = 0.25;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QApplication app(argc, argv);
    GVInit();
    const int shapes = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Big.pvg"));
    std::map<std::pair<quint16, int>, int> written;
    std::vector<QRect> rects;
    if (!dir.isValid() || !WritePageFile(path, shapes, written, rects)) {
        std::fprintf(stderr, "cannot write the page file\n");
        return 1;
    }

    unsigned long loaded = 0;
    bool same = true;
    QImage plain(1280, 900, QImage::Format_RGB32);
    quint32 words = 0;
    std::vector<double> floors, views;
    // The floor and the open by turns, so that a busy spell falls on both.
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        words += PlainPass(path, rects, plain);
        floors.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        auto scene = std::make_unique<DiagramScene>();
        auto view = std::make_unique<TView>(scene.get());
        view->resize(1280, 900);
        view->NewFile();
        if (!view->LoadFile(path))
            return 1;
        CGVDataModel* model = view->GetModel();
        scene->SetSize(model->GetPage(0)->GetSize());
        view->SetCurrentPage(0);
        view->SetCurrentFile(path);
        view->UpdateSceneRect();
        view->show();
        view->UpdatePageCombo();
        view->viewport()->repaint();
        loaded = view->GetPage()->count();
        double ms = timer.nsecsElapsed() / 1e6;
        same = same && BenchUserShapes::Census(*view->GetPage()) == written;
        // Closing the view counts, as it always did.
        timer.start();
        view.reset();
        scene.reset();
        ms += timer.nsecsElapsed() / 1e6;
        views.push_back(ms);
    }
    const double floorMs = BenchMedian(floors);
    const double viewMs = BenchMedian(views);
    std::printf("page file of %d shapes (%lld bytes), %lu shapes shown%s\n", shapes,
                static_cast<long long>(QFileInfo(path).size()), loaded,
                same ? "" : ", NOT the kinds and points written");
    std::printf("open into a page view with the first paint %8.2f ms (median of %d), floor %.2f ms (%.1fx)\n", viewMs,
                runs, floorMs, floorMs > 0 ? viewMs / floorMs : 0.0);
    (void)words;
    BenchResult("open page file into a page view, first paint (peer: QDataStream read + plain QPainter pass)", viewMs,
                floorMs, "ratio", kFloorAim);
    return loaded == static_cast<unsigned long>(shapes) && same ? 0 : 1;
}
