// The objects tree on a page switch: two pages of 10,000 mixed shapes (one
// in ten a group of three rectangles) in one page window of the designer's
// main window with the tree's tab showing; each run switches to the other
// page, which refills the tree, and the refill alone is timed too. The floor
// is a bare tree widget of the same size refilled with the same texts, icons
// and group members from a ready list; the aim is the refill within
// 2.5 times it (under 100 ms on a quiet machine).
// Usage: bench_objectstree [shapes] [runs]   (default 10000 and 9)

#include "bench/benchresult.h"
#include "Panelwright/app/mainwindow.h"
#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/objectstreeview.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

#include <cstdio>
#include <vector>

namespace {

void Fill(CGVDataModel *model, CGVPage *page, int shapes)
{
    const quint16 kinds[] = {3, 4, 16, 40, 2, 8, 9, 18, 172};
    QRandomGenerator rng(90);
    for (int i = 0; i < shapes; ++i) {
        const int x = rng.bounded(3800), y = rng.bounded(2800);
        CGVDrawShape *shape = nullptr;
        if (i % 10 == 9) {
            auto *group = dynamic_cast<CGVGroupShape *>(PVDraw()->MakeNewObject(100, 1, page, model));
            for (int m = 0; m < 3 && group; ++m) {
                CGVDrawShape *member = PVDraw()->MakeNewObject(100, 3, page, model);
                member->NbcSetLogicRect(GVPRect(x + 30 * m, y, x + 30 * m + 25, y + 25));
                member->SetModel(model);
                group->GetSubList()->InsertObject(member, 0xFFFF);
            }
            shape = group;
        } else {
            shape = PVDraw()->MakeNewObject(100, kinds[i % 9], page, model);
            if (!shape)
                continue;
            shape->NbcSetLogicRect(GVPRect(x, y, x + 20 + rng.bounded(100), y + 20 + rng.bounded(100)));
        }
        if (!shape)
            continue;
        shape->SetModel(model);
        shape->SetKeyId1(i % 2 ? QStringLiteral("tag%1").arg(i) : QString());
        page->InsertObject(shape, 0xFFFF);
    }
}

struct Row
{
    QString text, key;
    QIcon icon;
    std::vector<Row> members;
};

std::vector<Row> Rows(const GVPObjList *shapes, QHash<QString, QIcon> &icons)
{
    std::vector<Row> rows;
    for (unsigned long i = 0; shapes && i < shapes->count(); ++i) {
        CGVDrawShape *shape = shapes->GetObj(i);
        if (!shape)
            continue;
        Row row;
        row.text = shape->GetEditText();
        row.key = shape->GetKeyId1().isEmpty() ? QStringLiteral("None") : shape->GetKeyId1();
        const QString icon = ObjectsTreeView::IconName(shape);
        auto cached = icons.find(icon);
        if (cached == icons.end())
            cached = icons.insert(icon, QIcon(icon));
        row.icon = cached.value();
        if (auto *group = dynamic_cast<CGVGroupShape *>(shape))
            row.members = Rows(group->GetSubList(), icons);
        rows.push_back(row);
    }
    return rows;
}

QTreeWidgetItem *BareItem(const Row &row)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, row.text);
    item->setIcon(0, row.icon);
    item->setText(1, row.key);
    for (const Row &member : row.members)
        item->addChild(BareItem(member));
    return item;
}

// The same refill in a tree widget with nothing of the designer's own.
double BareRefill(QTreeWidget &tree, const std::vector<Row> &rows)
{
    QElapsedTimer clock;
    clock.start();
    tree.clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(int(rows.size()));
    for (const Row &row : rows)
        items.append(BareItem(row));
    tree.addTopLevelItems(items);
    return clock.nsecsElapsed() / 1e6;
}

// Refill within this many times the bare one: under 100 ms here on a quiet machine.
const double kAimTimes = 2.5;

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    const int shapes = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 9;
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    GVTableRegisterShapes();

    int code = 0;
    {
        MainWindow window;
        window.resize(1600, 1000);
        window.show();
        window.newFile();
        QCoreApplication::processEvents();
        MdiChild *child = window.activeMdiChild();
        if (!child && !window.MdiArea()->subWindowList().isEmpty())
            child = qobject_cast<MdiChild *>(window.MdiArea()->subWindowList().last());
        if (!child) {
            std::fprintf(stderr, "no page window\n");
            return 1;
        }
        window.MdiArea()->setActiveSubWindow(child);
        TView *view = child->GetView();
        CGVDataModel *model = view->GetModel();
        view->AddNewPage();
        for (int p = 0; p < 2; ++p) {
            CGVPage *page = model->GetPage(quint16(p));
            page->SetSize(GVPSize(4000, 3000));
            while (page->count())
                delete page->RemoveObject(0);
            // One more on the second page, so the tree shows which page it lists.
            Fill(model, page, shapes + p);
        }
        window.SideTabs()->setCurrentIndex(2);
        view->SetCurrentPage(0);
        QCoreApplication::processEvents();

        QHash<QString, QIcon> icons;
        const std::vector<Row> pageRows[2] = {Rows(model->GetPage(0), icons), Rows(model->GetPage(1), icons)};
        QTreeWidget bare;
        bare.setColumnCount(2);
        bare.resize(window.ObjectsTree()->size());
        bare.show();

        std::vector<double> switches, refills, floors;
        for (int run = 0; run < runs + 1; ++run) {
            QElapsedTimer clock;
            clock.start();
            view->SetCurrentPage((run + 1) % 2);
            const double sw = clock.nsecsElapsed() / 1e6;
            if (window.ObjectsTree()->topLevelItemCount() != int(view->GetPage()->count())) {
                std::fprintf(stderr, "the page switch did not refill the tree\n");
                code = 1;
            }
            clock.restart();
            view->UpdateObjectsTree();
            const double refill = clock.nsecsElapsed() / 1e6;
            if (window.ObjectsTree()->topLevelItemCount() != int(view->GetPage()->count())) {
                std::fprintf(stderr, "the tree does not show the page\n");
                code = 1;
            }
            const double floor = BareRefill(bare, pageRows[(run + 1) % 2]);
            if (run > 0) { // the first run warms caches up
                switches.push_back(sw);
                refills.push_back(refill);
                floors.push_back(floor);
            }
        }
        std::printf("objects tree of %d shapes: refill %.1f ms, page switch with the refill %.1f ms, "
                    "bare tree refill %.1f ms (median of %d; goal within %.1f times the bare refill)\n",
                    shapes, BenchMedian(refills), BenchMedian(switches), BenchMedian(floors), runs, kAimTimes);
        BenchResult("objects tree refill, 10,000 shapes", BenchMedian(refills), BenchMedian(floors), "ratio",
                    1 / kAimTimes);
        BenchResult("  page switch with the refill", BenchMedian(switches), BenchMedian(floors), "none", 0);
        model->SetChanged(0);
    }
    return code;
}
