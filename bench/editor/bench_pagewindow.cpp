// A page file of 10,000 mixed kernel shapes (rectangles, ellipses, text
// frames, rounded rectangles, lines, buttons) on a 4000 x 3000 page, opened
// into a new page editor view as the designer's open command does it
// (load, the page's size, the first page shown, the file taken, the page
// selector filled) up to the first paint of the viewport (aim under 400 ms).
// Usage: bench_pagewindow [shapes] [runs]   (default 10000 and 7)

#include "bench/benchresult.h"
#include "bench/kernel/benchmedian.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvtextshape.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

bool WritePageFile(const QString& path, int shapes)
{
    CGVDataModel model;
    auto* page = new CGVPage(&model, 0);
    page->SetSize(GVPSize(4000, 3000));
    page->SetName(QStringLiteral("Page0"));
    model.InsertPage(page);
    const quint16 kinds[] = { 3, 4, 16, 40, 2, 28 };
    QRandomGenerator rng(80);
    for (int i = 0; i < shapes; ++i) {
        const quint16 id = kinds[i % 6];
        CGVDrawShape* shape = PVDraw()->MakeNewObject(100, id, page, &model);
        if (!shape)
            continue;
        const int x = rng.bounded(3880), y = rng.bounded(2880);
        shape->NbcSetLogicRect(GVPRect(x, y, x + 20 + rng.bounded(100), y + 20 + rng.bounded(100)));
        shape->SetModel(&model);
        shape->SetLineColor(GVPColor(rng.bounded(0xFFFFFF)));
        shape->SetBkColor(GVPColor(rng.bounded(0xFFFFFF)));
        shape->SetBrushType(1);
        if (id == 16)
            static_cast<CGVTextShape*>(shape)->NbcSetText(QStringLiteral("Text %1").arg(i));
        page->InsertObject(shape, 0xFFFF);
    }
    return model.SaveDocument(path);
}

} // namespace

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
    if (!dir.isValid() || !WritePageFile(path, shapes)) {
        std::fprintf(stderr, "cannot write the page file\n");
        return 1;
    }

    unsigned long loaded = 0;
    const double ms = BenchMedianMs(runs, [&] {
        auto scene = std::make_unique<DiagramScene>();
        auto view = std::make_unique<TView>(scene.get());
        view->resize(1280, 900);
        view->NewFile();
        if (!view->LoadFile(path))
            return;
        CGVDataModel* model = view->GetModel();
        scene->SetSize(model->GetPage(0)->GetSize());
        view->SetCurrentPage(0);
        view->SetCurrentFile(path);
        view->UpdateSceneRect();
        view->show();
        view->UpdatePageCombo();
        view->viewport()->repaint();
        loaded = view->GetPage()->count();
    });
    std::printf("page file of %d shapes (%lld bytes), %lu shapes shown\n", shapes,
                static_cast<long long>(QFileInfo(path).size()), loaded);
    std::printf("open into a page view with the first paint %8.2f ms (median of %d)  aim < 400 ms: %s\n", ms, runs,
                ms < 400 ? "ok" : "MISSED");
    BenchResult("open page file into a page view, first paint", ms, "max", 400);
    return loaded == static_cast<unsigned long>(shapes) ? 0 : 1;
}
