// One redraw tick of a runtime page: the page manager's update of every
// visible page (value, blink, visibility, disable and rotation of each shape
// on simulated tags) plus the repaint of the page into an offscreen widget.
// The tags change between ticks, outside the timing. The page holds 1,000
// shapes, then 4 and 16 times as many in the same grid, most of them below
// the page's rectangle; the update must grow no faster than the shapes.
// A second page holds one 20 x 50 table whose 1,000 cells show live tag
// values with units, re-evaluated on every tick.
//
// Each tick is set beside a floor timed in the same run: the same shapes'
// values worked out in a bare loop over their tags and their rectangles
// painted by a plain QPainter pass into the same frame. The aims are
// ratios to that floor, so that a busy machine moves both alike; on a quiet
// machine they stand for a tick under 16 ms at 1,000 shapes.
//   bench_redraw [scale ...]   (default 1 4 16 and the table)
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
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

const int kShapes = 1000;
const int kTags = 50;
const int kTicks = 200;
// Floor over tick: on a loaded machine the tick at 1,000 shapes took 28 to
// 30 times its floor, where a quiet one runs it in 14 ms; at most 33 times
// the floor stands for the 16 ms.
const double kTickAim = 0.03;
// The table's tick is mostly the texts' paint, as is its floor's.
const double kTableAim = 0.8;
// The update of n times the shapes may take at most 1.25 times n times
// the update of 1,000.
const double kGrowthAim = 0.8;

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

QRect cellOf(int i)
{
    const int x = 20 + (i % 40) * 24;
    const int y = 20 + (i / 40) * 38;
    return QRect(x, y, 20, 30);
}

struct Timing
{
    double median = 0;
    double mean = 0;
    double p90 = 0;
    double update = 0;
    double floor = 0;
};

double median(std::vector<double> v)
{
    return BenchMedian(std::move(v));
}

// Runs the ticks on the registered pages, rendering page after each, and
// the floor after each tick on the same tag values.
Timing runTicks(GraphPage *page, const QList<CGVParamObj *> &tags, int count, double offset,
                const std::function<void(QImage &)> &floorTick)
{
    QImage frame(1000, 1000, QImage::Format_RGB32);
    QImage bare(1000, 1000, QImage::Format_RGB32);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> values(0, 99);
    std::vector<double> ticks, updates, floors;
    for (int tick = 0; tick < count + 10; ++tick) {
        for (CGVParamObj *tag : tags) {
            tag->m_dPrevValue = tag->m_dCurrentValue;
            tag->m_dCurrentValue = values(random) + offset;
        }
        QElapsedTimer clock;
        clock.start();
        GraphPageManager::getInstance()->UpdateAllPages();
        const double update = clock.nsecsElapsed() / 1e6;
        page->render(&frame);
        const double ms = clock.nsecsElapsed() / 1e6;
        clock.start();
        floorTick(bare);
        const double floor = clock.nsecsElapsed() / 1e6;
        if (tick >= 10) { // the first ticks warm caches up
            ticks.push_back(ms);
            updates.push_back(update);
            floors.push_back(floor);
        }
    }
    Timing t;
    t.median = median(ticks);
    t.update = median(updates);
    t.floor = median(floors);
    double sum = 0;
    for (double v : ticks)
        sum += v;
    t.mean = sum / ticks.size();
    std::sort(ticks.begin(), ticks.end());
    t.p90 = ticks[ticks.size() * 9 / 10];
    return t;
}

// What one shape of the page shows, worked out without the runtime.
struct BareShape
{
    QRect rect;
    QColor colour;
    bool blink = false, visible = true, disabled = false;
    double angle = 0;
};

// The tick of n animated shapes on the page.
Timing benchShapes(int n, const QList<CGVParamObj *> &tags)
{
    auto *page = new GraphPage;
    page->resize(1000, 1000);
    CGVPage *p = page->GetCurrentModel()->GetPage(0);
    for (int i = 0; i < n; ++i) {
        const QRect r = cellOf(i);
        auto *shape = new CGVRectShape(GVPRect(r.left(), r.top(), r.left() + 20, r.top() + 30));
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

    std::vector<BareShape> bare(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        bare[size_t(i)].rect = cellOf(i);
    const QRect frameRect(0, 0, 1000, 1000);
    auto floorTick = [&](QImage &frame) {
        for (int i = 0; i < n; ++i) {
            BareShape &s = bare[size_t(i)];
            const double v = tags[i % kTags]->m_dCurrentValue;
            const double u = tags[(i + 7) % kTags]->m_dCurrentValue;
            s.colour = v <= 49.99 ? QColor(0x00, 0xB0, 0x50) : QColor(0xFF, 0x00, 0x00);
            s.blink = u > 90;
            s.visible = v > 95;
            s.disabled = u < 5;
            s.angle = std::min(std::max(u, 0.0), 100.0) * 0.9;
        }
        QPainter painter(&frame);
        painter.fillRect(frameRect, Qt::white);
        for (const BareShape &s : bare) {
            if (!s.visible || !s.rect.intersects(frameRect))
                continue;
            painter.save();
            painter.translate(QRectF(s.rect).center());
            painter.rotate(-s.angle);
            painter.setPen(Qt::black);
            painter.setBrush(s.colour);
            painter.drawRect(QRectF(-10, -15, 20, 30));
            painter.restore();
        }
    };
    const Timing t = runTicks(page, tags, std::max(20, kTicks * kShapes / n), 0, floorTick);
    GraphPageManager::getInstance()->removeGraphPage(page);
    page->hide();
    delete page;
    return t;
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
    // The floor: each cell's value and unit made into its text in a bare
    // loop, then the grid and the texts painted by a plain QPainter pass.
    QVector<QString> texts(1000);
    QFont font;
    font.setPointSize(7);
    auto floorTick = [&](QImage &frame) {
        for (int i = 0; i < 1000; ++i)
            texts[i] = QString::number(tags[i % kTags]->m_dCurrentValue) + QStringLiteral(" kPa");
        QPainter painter(&frame);
        painter.fillRect(frame.rect(), Qt::white);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (int r = 0; r < 50; ++r) {
            for (int c = 0; c < 20; ++c) {
                const QRectF cell(10 + c * 49.0, 10 + r * 19.6, 49.0, 19.6);
                painter.drawRect(cell);
                painter.drawText(cell, Qt::AlignCenter, texts[r * 20 + c]);
            }
        }
    };
    const Timing t = runTicks(page, tags, kTicks, 0.25, floorTick);
    std::printf("redraw tick of a 20 x 50 table of live cells: median %.2f ms, mean %.2f ms, 90th percentile %.2f ms; "
                "floor %.2f ms\n",
                t.median, t.mean, t.p90, t.floor);
    BenchResult("redraw tick, 20 x 50 table of live cells vs bare loop and paint", t.median, t.floor, "ratio", kTableAim);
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

    // Optional: the scales to run, e.g. "16" (the growth rows need 1).
    QVector<int> scales{ 1, 4, 16 };
    if (argc > 1) {
        scales.clear();
        for (int i = 1; i < argc; ++i)
            scales << std::max(1, QString::fromLocal8Bit(argv[i]).toInt());
    }
    Timing one;
    for (int scale : scales) {
        const int n = kShapes * scale;
        const Timing t = benchShapes(n, tags);
        std::printf("redraw tick of %d shapes: median %.2f ms, mean %.2f ms, 90th percentile %.2f ms; floor %.2f ms "
                    "(at 1,000 shapes: under 16 ms on a quiet machine)\n",
                    n, t.median, t.mean, t.p90, t.floor);
        std::printf("  of which the update of the shapes: median %.2f ms; the repaint: the rest\n", t.update);
        const QByteArray what = QByteArray::number(n);
        // The larger pages are held to their growth below: their floor
        // paints the same visible shapes, so a ratio to it would not scale.
        BenchResult(QByteArray("redraw tick, " + what + " animated shapes vs bare loop and paint").constData(),
                    t.median, t.floor, scale == 1 ? "ratio" : "none", scale == 1 ? kTickAim : 0);
        BenchResult(QByteArray("  of which the update, " + what + " shapes").constData(), t.update, "none", 0);
        if (scale == 1) {
            one = t;
        } else if (one.update > 0) {
            // Linear: the update of n times the shapes beside n times the update of 1,000.
            BenchResult(QByteArray("update, " + what + " shapes vs " + QByteArray::number(scale)
                                   + " x the update of 1000")
                            .constData(),
                        t.update, scale * one.update, "ratio", kGrowthAim);
        }
    }
    if (argc <= 1)
        benchTable(tags);
    GraphPageManager::releaseInstance();
    delete window;
    return 0;
}
