// The property editor refilled on a change of selection on a page of 10,000
// shapes as the drawing tools make them (rectangles, ellipses, text frames,
// frames, lines, buttons): one shape marked in the page editor view, the
// editor given that shape, its rows built and painted, beside its floor
// measured by turns with it: a plain QTreeView over a QStandardItemModel
// refilled with the same rows and texts and painted (aim: within twenty
// times its time).
// Usage: bench_propertyeditor [shapes] [selections]   (default 10000 and 200)

#include "bench/benchresult.h"
#include "bench/editor/benchusershapes.h"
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
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeView>

#include <algorithm>
#include <cstdio>
#include <vector>

// The editor within twenty times the plain refill's time.
constexpr double kFloorAim = 0.05;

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
    QRandomGenerator rng(90);
    std::vector<CGVDrawShape *> shapes;
    for (int i = 0; i < count; ++i) {
        const int x = rng.bounded(3880), y = rng.bounded(2880);
        const GVPRect rect(x, y, x + 20 + rng.bounded(100), y + 20 + rng.bounded(100));
        CGVDrawShape *shape = BenchUserShapes::Make(i, rect, rng, page, model);
        if (!shape)
            continue;
        shape->PutPropIntValue(1707, 3);
        page->InsertObject(shape, 0xFFFF);
        shapes.push_back(shape);
    }
    view.show();

    QPropertyEditorWidget editor;
    editor.resize(320, 900);
    editor.show();
    QCoreApplication::processEvents();

    CGVDrawView *kernel = view.GetDrawView();
    // The floor's rows: the groups and rows of the editor's model, texts and all.
    QStandardItemModel plainModel;
    QTreeView plainTree;
    plainTree.setModel(&plainModel);
    plainTree.resize(320, 900);
    plainTree.show();
    struct Row
    {
        QString name, value;
        std::vector<std::pair<QString, QString>> children;
    };
    std::vector<Row> plainRows;
    const auto plainPass = [&] {
        plainModel.clear();
        for (const Row &row : plainRows) {
            auto *group = new QStandardItem(row.name);
            for (const auto &child : row.children)
                group->appendRow({ new QStandardItem(child.first), new QStandardItem(child.second) });
            plainModel.appendRow({ group, new QStandardItem(row.value) });
        }
        plainTree.expandAll();
        plainTree.viewport()->repaint();
    };
    std::vector<double> ms, floors;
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
        if (plainRows.empty()) {
            const QAbstractItemModel *m = editor.PropertyModel();
            for (int r = 0; r < m->rowCount(); ++r) {
                const QModelIndex at = m->index(r, 0);
                Row row{ m->data(at).toString(), m->data(m->index(r, 1)).toString(), {} };
                for (int c = 0; c < m->rowCount(at); ++c)
                    row.children.emplace_back(m->data(m->index(c, 0, at)).toString(),
                                              m->data(m->index(c, 1, at)).toString());
                plainRows.push_back(row);
            }
        }
        clock.start();
        plainPass();
        if (i >= 10)
            floors.push_back(clock.nsecsElapsed() / 1e6);
    }
    const double median = BenchMedian(ms);
    const double plain = BenchMedian(floors);
    std::sort(ms.begin(), ms.end());
    std::printf("property editor refilled on selection, %zu shapes on the page, %d rows: median %.2f ms, "
                "90th percentile %.2f ms; plain QTreeView refilled with the same rows %.2f ms\n",
                shapes.size(), rows, median, ms[ms.size() * 9 / 10], plain);
    BenchResult("property editor refilled on selection, 10000 shapes (peer: plain QTreeView refill)", median, plain,
                "ratio", kFloorAim);
    model->SetChanged(0);
    return rows >= 27 ? 0 : 1;
}
