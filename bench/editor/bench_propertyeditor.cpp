// The property editor refilled on a change of selection on a page of 10,000
// mixed shapes (rectangles, ellipses, text frames, rounded rectangles,
// lines, buttons): one shape marked in the page editor view, the editor
// given that shape, its rows built and painted (aim under 20 ms).
// Usage: bench_propertyeditor [shapes] [selections]   (default 10000 and 200)

#include "bench/benchresult.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/qpropertyeditorwidget.h"
#include "Panelwright/panels/qpropertymodel.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QApplication app(argc, argv);
    GVInit();
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int selections = argc > 2 ? std::max(1, atoi(argv[2])) : 200;

    DiagramScene scene;
    TView view(&scene);
    view.resize(1280, 900);
    view.NewFile();
    CGVDataModel *model = view.GetModel();
    CGVPage *page = view.GetPage();
    page->SetSize(GVPSize(4000, 3000));
    scene.SetSize(page->GetSize());
    view.UpdateSceneRect();
    const quint16 kinds[] = { 3, 4, 16, 40, 2, 28 };
    QRandomGenerator rng(90);
    std::vector<CGVDrawShape *> shapes;
    for (int i = 0; i < count; ++i) {
        const quint16 id = kinds[i % 6];
        CGVDrawShape *shape = PVDraw()->MakeNewObject(100, id, page, model);
        if (!shape)
            continue;
        const int x = rng.bounded(3880), y = rng.bounded(2880);
        shape->NbcSetLogicRect(GVPRect(x, y, x + 20 + rng.bounded(100), y + 20 + rng.bounded(100)));
        shape->SetModel(model);
        shape->SetLineColor(GVPColor(rng.bounded(0xFFFFFF)));
        shape->SetBkColor(GVPColor(rng.bounded(0xFFFFFF)));
        shape->SetBrushType(1);
        shape->PutPropIntValue(1707, 3);
        if (id == 16)
            static_cast<CGVTextShape *>(shape)->NbcSetText(QStringLiteral("Text %1").arg(i));
        page->InsertObject(shape, 0xFFFF);
        shapes.push_back(shape);
    }
    view.show();

    QPropertyEditorWidget editor;
    editor.resize(320, 900);
    editor.show();
    QCoreApplication::processEvents();

    CGVDrawView *kernel = view.GetDrawView();
    std::vector<double> ms;
    int rows = 0;
    for (int i = 0; i < selections + 10; ++i) {
        CGVDrawShape *shape = shapes[size_t(i) * 4973 % shapes.size()];
        QElapsedTimer clock;
        clock.start();
        kernel->UnmarkAllObj(nullptr);
        kernel->MarkObj(shape, kernel->GetPageViewPvNum(0));
        editor.SetShape(kernel->GetMarkedObjByIndex(0));
        editor.viewport()->repaint();
        if (i >= 10) // the first ones warm caches up
            ms.push_back(clock.nsecsElapsed() / 1e6);
        rows = editor.PropertyModel()->rowCount(editor.PropertyModel()->index(0, 0));
    }
    const double median = BenchMedian(ms);
    std::sort(ms.begin(), ms.end());
    std::printf("property editor refilled on selection, %zu shapes on the page, %d rows: median %.2f ms, "
                "90th percentile %.2f ms (aim < 20 ms): %s\n",
                shapes.size(), rows, median, ms[ms.size() * 9 / 10], median < 20 ? "ok" : "MISSED");
    BenchResult("property editor refilled on selection, 10000 shapes", median, "max", 20);
    model->SetChanged(0);
    return rows >= 27 ? 0 : 1;
}
