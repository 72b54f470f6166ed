// One redraw tick of a runtime page: the page manager's update of every
// visible page (value, blink, visibility, disable and rotation of each of
// 1,000 shapes on simulated tags) plus the repaint of the page into an
// offscreen widget. The tags change between ticks, outside the timing.
// A second page holds one 20 x 50 table whose 1,000 cells show live tag
// values with units, re-evaluated on every tick.
#include "bench/benchresult.h"
#include "Vantor/app/graphpage.h"
#include "Vantor/app/graphpagemanager.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/app/runtimeproviders.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

const int kShapes = 1000;
const int kTags = 50;
const int kTicks = 200;

CGVParamObj *addTag(CWorkSpaceObj *project, const QString &name)
{
    auto *tag = new CGVParamObj;
    tag->m_strName = name;
    tag->m_strTagName = name;
    tag->m_nKind = CGVParamObj::KindRealTime;
    tag->m_Value.nKind = 4;
    project->AddParam(tag);
    return tag;
}

struct Timing
{
    double median;
    double mean;
    double p90;
};

// Runs the ticks on the registered pages, rendering page after each.
Timing runTicks(GraphPage *page, const QList<CGVParamObj *> &tags)
{
    QImage frame(1000, 1000, QImage::Format_RGB32);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> values(0, 99);
    std::vector<double> ticks;
    for (int tick = 0; tick < kTicks + 10; ++tick) {
        for (CGVParamObj *tag : tags) {
            tag->m_dPrevValue = tag->m_dCurrentValue;
            tag->m_dCurrentValue = values(random) + 0.25;
        }
        QElapsedTimer clock;
        clock.start();
        GraphPageManager::getInstance()->UpdateAllPages();
        page->render(&frame);
        if (tick >= 10)
            ticks.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(ticks.begin(), ticks.end());
    double sum = 0;
    for (double t : ticks)
        sum += t;
    return { ticks[ticks.size() / 2], sum / ticks.size(), ticks[ticks.size() * 9 / 10] };
}

// One page with a 20 x 50 table of live cells.
void benchTable(const QList<CGVParamObj *> &tags)
{
    RuntimeValueText values;
    GVValueTextProvider::Register(&values);
    auto *page = new GraphPage;
    page->resize(1000, 1000);
    auto *table = new GVXNewTableShape;
    table->Create(GVPRect(10, 10, 990, 990), 20, 50, QString());
    page->GetCurrentModel()->GetPage(0)->InsertObject(table);
    table->updateTableObject();
    for (int r = 0; r < 50; ++r) {
        for (int c = 0; c < 20; ++c) {
            auto *cell = const_cast<GVPCell *>(table->GetCell(c, r));
            cell->m_bExpression = 1;
            cell->m_strExpression = QStringLiteral("T%1@kPa").arg((r * 20 + c) % kTags);
            cell->SetPointSize(7);
        }
    }
    page->SwitchPage(0);
    page->show();
    GraphPageManager::getInstance()->addGraphPage(page);
    const Timing t = runTicks(page, tags);
    std::printf("redraw tick of a 20 x 50 table of live cells: median %.2f ms, mean %.2f ms, 90th percentile %.2f ms "
                "(goal < 16 ms)\n",
                t.median, t.mean, t.p90);
    BenchResult("redraw tick, 20 x 50 table of live cells", t.median, "max", 16);
    GraphPageManager::getInstance()->removeGraphPage(page);
    delete page;
    GVValueTextProvider::Register(nullptr);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto *window = new MainWindow;
    QList<CGVParamObj *> tags;
    for (int i = 0; i < kTags; ++i)
        tags.append(addTag(window->Project(), QStringLiteral("T%1").arg(i)));
    window->InitParser();

    auto *page = new GraphPage;
    page->resize(1000, 1000);
    CGVPage *p = page->GetCurrentModel()->GetPage(0);
    for (int i = 0; i < kShapes; ++i) {
        const int x = 20 + (i % 40) * 24;
        const int y = 20 + (i / 40) * 38;
        auto *shape = new CGVRectShape(GVPRect(x, y, x + 20, y + 30));
        const QString t = QStringLiteral("T%1").arg(i % kTags);
        const QString u = QStringLiteral("T%1").arg((i + 7) % kTags);
        shape->SetBkColor(GVPColor(0x00B050));
        shape->PutPropStringValue(P_ID_VALUE_CONDITION, t);
        shape->SetValueChangeScript(QStringLiteral("0,49.99$C_C,0,00B050@50,100$C_C,0,FF0000"));
        shape->PutPropStringValue(P_ID_BLINK_CONDITION, u + QStringLiteral(">90"));
        shape->PutPropStringValue(P_ID_VISIBLE_CONDITION, t + QStringLiteral(">95"));
        shape->PutPropStringValue(P_ID_DISABLE_CONDITION, u + QStringLiteral("<5"));
        shape->PutPropStringValue(P_SHAPE_ROTATE_CONDITION, u);
        shape->PutPropIntValue(P_SHAPE_ROTATE_ANGLE_START, 0);
        shape->PutPropIntValue(P_SHAPE_ROTATE_ANGLE_END, 9000);
        p->InsertObject(shape);
    }
    page->SwitchPage(0);
    page->show();
    GraphPageManager::getInstance()->addGraphPage(page);

    QImage frame(1000, 1000, QImage::Format_RGB32);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> values(0, 99);
    std::vector<double> ticks;
    std::vector<double> updates;
    for (int tick = 0; tick < kTicks + 10; ++tick) {
        for (CGVParamObj *tag : tags) {
            tag->m_dPrevValue = tag->m_dCurrentValue;
            tag->m_dCurrentValue = values(random);
        }
        QElapsedTimer clock;
        clock.start();
        GraphPageManager::getInstance()->UpdateAllPages();
        const double update = clock.nsecsElapsed() / 1e6;
        page->render(&frame);
        const double ms = clock.nsecsElapsed() / 1e6;
        if (tick >= 10) { // the first ticks warm caches up
            ticks.push_back(ms);
            updates.push_back(update);
        }
    }
    std::sort(ticks.begin(), ticks.end());
    std::sort(updates.begin(), updates.end());
    double sum = 0;
    for (double t : ticks)
        sum += t;
    std::printf("redraw tick of %d shapes: median %.2f ms, mean %.2f ms, 90th percentile %.2f ms (goal < 16 ms)\n",
                kShapes, ticks[ticks.size() / 2], sum / ticks.size(), ticks[ticks.size() * 9 / 10]);
    std::printf("  of which the update of the shapes: median %.2f ms; the repaint: the rest\n", updates[updates.size() / 2]);
    BenchResult("redraw tick, 1000 animated shapes", ticks[ticks.size() / 2], "max", 16);
    BenchResult("  of which the update", updates[updates.size() / 2], "none", 0);
    GraphPageManager::getInstance()->removeGraphPage(page);
    page->hide();
    benchTable(tags);
    GraphPageManager::releaseInstance();
    delete window;
    return 0;
}
