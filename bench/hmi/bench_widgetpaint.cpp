// One redraw tick of a page of 1,000 HMI widgets (ruler bars, switches and
// the eight round gauges in turn), each bound to a value that changes every
// tick: the new values, the attribute refresh and the paint of every widget
// through its paint frame into one image; beside it, painted by turns with
// each tick, its floor: a plain QPainter pass drawing each widget's cell as
// a face, a value arc, a needle and the value's text (aim: the widgets at
// least twice as fast).
#include "bench/benchresult.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/hmi/gvcheckshape.h"
#include "shapes/hmi/gvhmiarcmask.h"
#include "shapes/hmi/hmigaugearcshape.h"
#include "shapes/hmi/hmigaugecarshape.h"
#include "shapes/hmi/hmigaugeclockshape.h"
#include "shapes/hmi/hmigaugedialshape.h"
#include "shapes/hmi/hmigaugeminishape.h"
#include "shapes/hmi/hmigaugepanelshape.h"
#include "shapes/hmi/hmigaugerailwayshape.h"
#include "shapes/hmi/hmigaugesimpleshape.h"
#include "shapes/hmi/hmirulerprogressshape.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int kWidgets = 1000;
const int kColumns = 40;
const int kCell = 60;
const int kTicks = 100;
// The widgets at least twice as fast as the plain pass.
constexpr double kFloorAim = 2;

std::unique_ptr<CGVDrawShape> makeWidget(int i)
{
    switch (i % 10) {
    case 0: return std::make_unique<CHMIRulerProgressShape>();
    case 1: return std::make_unique<CGVCheckShape>();
    case 2: return std::make_unique<CHMIGaugeSimpleShape>();
    case 3: return std::make_unique<CHMIGaugeCarShape>();
    case 4: return std::make_unique<CHMIGaugePanelShape>();
    case 5: return std::make_unique<CHMIGaugeArcShape>();
    case 6: return std::make_unique<CHMIGaugeMiniShape>();
    case 7: return std::make_unique<CHMIGaugeDialShape>();
    case 8: return std::make_unique<CHMIGaugeClockShape>();
    default: return std::make_unique<CHMIGaugeRailwayShape>();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // --unshared: value arcs kept by one widget serve no other (the widgets
    // here show each other's values a few ticks later).
    const bool unshared = app.arguments().contains(QStringLiteral("--unshared"));
    GVHmiArcMask::SetShared(!unshared);
    std::vector<std::unique_ptr<CGVDrawShape>> widgets;
    for (int i = 0; i < kWidgets; ++i) {
        auto w = makeWidget(i);
        const int x = (i % kColumns) * kCell;
        const int y = (i / kColumns) * kCell;
        w->NbcSetLogicRect(GVPRect(x + 2, y + 2, x + kCell - 2, y + kCell - 2));
        widgets.push_back(std::move(w));
    }
    QImage image(kColumns * kCell, (kWidgets / kColumns) * kCell, QImage::Format_RGB32);
    QImage plain(image.size(), QImage::Format_RGB32);
    std::vector<double> times, floors;
    std::vector<double> perKind(10, 0.0);
    const char* kinds[10] = { "ruler", "switch", "simple", "car", "panel", "arc", "mini", "dial", "clock", "railway" };
    for (int tick = 0; tick < kTicks; ++tick) {
        QElapsedTimer timer;
        timer.start();
        image.fill(Qt::white);
        CDC dc(&image);
        GVBasePainter device;
        device.SetDC(&dc);
        FXPainter painter(&device);
        for (int i = 0; i < kWidgets; ++i) {
            CGVDrawShape& w = *widgets[size_t(i)];
            QElapsedTimer one;
            one.start();
            // A value that moves every tick (the switches stay on).
            w.SetCurrentValue(50.0 + 45.0 * std::sin((tick + i) * 0.1));
            w.DoPreProp();
            w.Paint(painter, GVXPaintInfoRec());
            // The first tick makes the kept faces: counted apart.
            if (tick > 0)
                perKind[size_t(i % 10)] += one.nsecsElapsed() / 1e6;
        }
        dc.end();
        times.push_back(timer.nsecsElapsed() / 1e6);
        // The floor, with the same values.
        timer.start();
        {
            QPainter q(&plain);
            q.fillRect(plain.rect(), Qt::white);
            q.setRenderHint(QPainter::Antialiasing);
            for (int i = 0; i < kWidgets; ++i) {
                const double value = 50.0 + 45.0 * std::sin((tick + i) * 0.1);
                const QRect cell((i % kColumns) * kCell + 2, (i / kColumns) * kCell + 2, kCell - 4, kCell - 4);
                q.setPen(QPen(Qt::darkGray, 1));
                q.setBrush(QColor(0xE0, 0xE0, 0xE0));
                q.drawEllipse(cell);
                q.setPen(QPen(QColor(0x20, 0x90, 0x30), 4));
                q.drawArc(cell.adjusted(5, 5, -5, -5), 225 * 16, int(-270 * 16 * value / 100));
                const double angle = (225 - 270 * value / 100) * M_PI / 180;
                q.setPen(QPen(Qt::red, 2));
                q.drawLine(QPointF(cell.center()),
                           QPointF(cell.center()) + QPointF(std::cos(angle), -std::sin(angle)) * (kCell / 2 - 8));
                q.setPen(Qt::black);
                q.drawText(cell.adjusted(0, kCell / 2, 0, 0), Qt::AlignCenter, QString::number(value, 'f', 1));
            }
        }
        floors.push_back(timer.nsecsElapsed() / 1e6);
        if (qEnvironmentVariableIsSet("GV_BENCH_TICKS"))
            std::fprintf(stderr, "%.1f ", times.back());
    }
    const double first = times.front();
    std::sort(times.begin(), times.end());
    std::printf("widget page redraw: %d widgets, median %.2f ms per tick, best %.2f ms, worst %.2f ms, first %.2f ms "
                "(aim < 16 ms)\n",
                kWidgets, times[times.size() / 2], times.front(), times.back(), first);
    // Where a tick goes, by class (100 widgets of each).
    for (int k = 0; k < 10; ++k)
        std::printf("  %-8s %.2f ms per tick\n", kinds[k], perKind[size_t(k)] / (kTicks - 1));
    const GVHmiArcMask::Counts arcs = GVHmiArcMask::Tally();
    std::printf("  value arcs%s: %lld laid from the widget's own, %lld from another's, %lld made, %lld drawn, %lld arcs "
                "in pieces\n",
                unshared ? " (unshared)" : "", arcs.laid, arcs.shared, arcs.made, arcs.drawn, arcs.pieces);
    const double plainPass = BenchMedian(floors);
    std::printf("  plain QPainter pass over the same cells: median %.2f ms per tick\n", plainPass);
    BenchResult("widget page, 1000 gauges, switches, rulers (peer: plain QPainter pass)", times[times.size() / 2],
                plainPass, "ratio", kFloorAim);
    return 0;
}
