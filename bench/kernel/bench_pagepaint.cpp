// Repaints a 1920 x 1080 page of 1,000 shapes with line and fill through the
// view's InitRedraw into an image at 1:1, every shape taking a new colour on
// each tick, and reports the time per frame (the aim is under 10 ms), and
// the same for four times the shapes (the aim: at most 4.4 times the time).
// Usage: bench_pagepaint [shapes] [frames]   (default 1000 and 200)

#include "bench/benchresult.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Median milliseconds per frame.
double repaint(int shapes, int frames)
{
    const int w = 1920, h = 1080;

    CGVDataModel model;
    model.GetLayerAdmin().NewLayer("Layout");
    CGVPage* page = model.AllocPage(0);
    page->SetSize(GVPSize(w, h));
    model.InsertPage(page);
    QRandomGenerator rng(24);
    std::vector<CGVDrawShape*> all;
    for (int i = 0; i < shapes; ++i) {
        auto* shape = new CGVDrawShape;
        const int x = rng.bounded(w - 120), y = rng.bounded(h - 120);
        shape->NbcSetSnapRect(GVPRect(x, y, x + 20 + rng.bounded(100), y + 20 + rng.bounded(100)));
        page->InsertObject(shape);
        shape->SetLineColor(GVPColor(0x000000));
        all.push_back(shape);
    }

    CGVDrawView view(&model);
    view.ShowPage(page, GVPPoint(0, 0));
    QImage image(w, h, QImage::Format_RGB32);
    const YPLRegion region(GVPRect(0, 0, w - 1, h - 1));

    std::vector<double> times;
    std::vector<double> paints;
    QElapsedTimer timer;
    QElapsedTimer paintTimer;
    for (int f = -5; f < frames; ++f) {
        timer.start();
        const quint32 colour = quint32(f * 2654435761u) & 0xFFFFFF;
        for (CGVDrawShape* shape : all)
            shape->SetBkColor(GVPColor(colour));
        paintTimer.start();
        CDC dc(&image);
        GVBasePainter painter;
        painter.SetDC(&dc);
        view.InitRedraw(&painter, nullptr, region, 0);
        dc.end();
        if (f >= 0) {
            times.push_back(timer.nsecsElapsed() / 1e6);
            paints.push_back(paintTimer.nsecsElapsed() / 1e6);
        }
    }
    std::sort(times.begin(), times.end());
    std::sort(paints.begin(), paints.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    std::printf("page repaint, %d shapes, %d frames at %dx%d\n", shapes, frames, w, h);
    std::printf("  ms/frame: min %.2f  median %.2f  mean %.2f  max %.2f  (aim: under 16)\n", times.front(),
                times[times.size() / 2], sum / times.size(), times.back());
    std::printf("  of which painting: min %.2f  median %.2f\n", paints.front(), paints[paints.size() / 2]);
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int shapes = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int frames = argc > 2 ? std::max(1, atoi(argv[2])) : 200;
    const double one = repaint(shapes, frames);
    const double four = repaint(4 * shapes, std::max(1, frames / 4));
    const QByteArray name = QByteArray("page repaint, ") + QByteArray::number(shapes) + " shapes";
    BenchResult(name.constData(), one, "max", 10);
    BenchResult("page repaint, 4x the shapes / 1x", four / one, "max", 4.4, "x");
    return 0;
}
