// Repaints a 1920 x 1080 page of 1,000 shapes with line and fill through the
// view's InitRedraw into an image at 1:1, every shape taking a new colour on
// each tick, and reports the time per frame beside its floor, a plain
// QPainter pass over the same rectangles in the same colours painted right
// after each frame (the aim: the view at least three times as fast),
// and the same for four times the shapes (the aim: at most 4.4 times the
// time).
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
#include <QtGui/QPainter>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int w = 1920, h = 1080;

// A page of shapes at random places and its view, repainted frame after
// frame; the times of each frame kept.
class Page
{
public:
    explicit Page(int shapes) : m_shapes(shapes), m_image(w, h, QImage::Format_RGB32), m_plain(w, h, QImage::Format_RGB32)
    {
        m_model.GetLayerAdmin().NewLayer("Layout");
        CGVPage* page = m_model.AllocPage(0);
        page->SetSize(GVPSize(w, h));
        m_model.InsertPage(page);
        QRandomGenerator rng(24);
        for (int i = 0; i < shapes; ++i) {
            auto* shape = new CGVDrawShape;
            const int x = rng.bounded(w - 120), y = rng.bounded(h - 120);
            const GVPRect rect(x, y, x + 20 + rng.bounded(100), y + 20 + rng.bounded(100));
            shape->NbcSetSnapRect(rect);
            m_rects.push_back(QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom)));
            page->InsertObject(shape);
            shape->SetLineColor(GVPColor(0x000000));
            m_all.push_back(shape);
        }
        m_view.reset(new CGVDrawView(&m_model));
        m_view->ShowPage(page, GVPPoint(0, 0));
    }

    // Frame f, every shape in a new colour; the first frames (f < 0) warm
    // caches up and are not kept.
    void frame(int f)
    {
        QElapsedTimer timer;
        timer.start();
        const quint32 colour = quint32(f * 2654435761u) & 0xFFFFFF;
        for (CGVDrawShape* shape : m_all)
            shape->SetBkColor(GVPColor(colour));
        QElapsedTimer paintTimer;
        paintTimer.start();
        CDC dc(&m_image);
        GVBasePainter painter;
        painter.SetDC(&dc);
        const YPLRegion region(GVPRect(0, 0, w - 1, h - 1));
        m_view->InitRedraw(&painter, nullptr, region, 0);
        dc.end();
        if (f >= 0) {
            m_times.push_back(timer.nsecsElapsed() / 1e6);
            m_paints.push_back(paintTimer.nsecsElapsed() / 1e6);
        }
        // The floor: the same rectangles in the same colours, straight.
        timer.start();
        {
            QPainter q(&m_plain);
            q.fillRect(m_plain.rect(), Qt::white);
            q.setPen(QPen(Qt::black, 0));
            q.setBrush(QColor(QRgb(colour)));
            for (const QRect& r : m_rects)
                q.drawRect(r);
        }
        if (f >= 0)
            m_floors.push_back(timer.nsecsElapsed() / 1e6);
    }

    double floorMs() const { return BenchMedian(m_floors); }

    // Median milliseconds per frame.
    double report()
    {
        std::sort(m_times.begin(), m_times.end());
        std::sort(m_paints.begin(), m_paints.end());
        double sum = 0;
        for (double t : m_times)
            sum += t;
        std::printf("page repaint, %d shapes, %d frames at %dx%d\n", m_shapes, int(m_times.size()), w, h);
        std::printf("  ms/frame: min %.2f  median %.2f  mean %.2f  max %.2f\n", m_times.front(),
                    m_times[m_times.size() / 2], sum / m_times.size(), m_times.back());
        std::printf("  of which painting: min %.2f  median %.2f\n", m_paints.front(), m_paints[m_paints.size() / 2]);
        return m_times[m_times.size() / 2];
    }

private:
    int m_shapes;
    CGVDataModel m_model;
    std::vector<CGVDrawShape*> m_all;
    std::unique_ptr<CGVDrawView> m_view;
    QImage m_image;
    QImage m_plain;
    std::vector<QRect> m_rects;
    std::vector<double> m_floors;
    std::vector<double> m_times;
    std::vector<double> m_paints;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int shapes = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int frames = argc > 2 ? std::max(1, atoi(argv[2])) : 200;
    Page one(shapes);
    Page four(4 * shapes);
    // Four frames of the page for every frame of the page four times as
    // full, one after the other, so that a busy spell of the machine falls
    // on both alike.
    for (int f = -5; f < frames; ++f) {
        one.frame(f);
        if (f < 0 || f % 4 == 0)
            four.frame(f < 0 ? f : f / 4);
    }
    const double oneTime = one.report();
    const double fourTime = four.report();
    std::printf("plain QPainter pass over the same rectangles: %.2f ms, %.2f ms at 4x\n", one.floorMs(), four.floorMs());
    const QByteArray name = QByteArray("page repaint, ") + QByteArray::number(shapes) + " shapes (peer: plain QPainter pass)";
    BenchResult(name.constData(), oneTime, one.floorMs(), "ratio", 3);
    BenchResult("page repaint, 4x the shapes / 1x", fourTime / oneTime, "max", 4.4, "x");
    return 0;
}
