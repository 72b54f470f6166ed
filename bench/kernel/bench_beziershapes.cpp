// Paints a 1920 x 1080 page of 1,000 shapes, half of them filled bezier
// outlines and half rectangles, through the view into an image at 1:1, once
// in the designer's kernel form (Qt paths with the current pen and brush)
// and once in the Linux runtime's form (flattened integer polygons), and
// reports the time per frame of each beside its floor: a plain QPainter
// pass over the same paths and rectangles in the same colours, painted
// frame by frame between the view's frames (the aim in both forms: the view
// at least three times as fast as the plain pass).
// Usage: bench_beziershapes [shapes] [frames]   (default 1000 and 100)

#include "bench/benchresult.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A closed blob of four cubic segments in the rectangle.
YPLXPolygon Blob(int x, int y, int w, int h)
{
    YPLXPolygon poly(16, 16);
    poly.AddArcPoints(GVPRect(x, y, x + w, y + h), 0, 360);
    poly[1] = GVPPoint(x + w, y + h);
    return poly;
}

// The same figures drawn straight through a QPainter.
struct Figure
{
    QPainterPath path; // empty for a rectangle
    QRect rect;
    QColor fill;
};

struct Result
{
    double median;
    double floor;
};

Result Paint(CGVDrawView& view, const std::vector<Figure>& figures, int w, int h, int frames)
{
    QImage image(w, h, QImage::Format_RGB32);
    QImage plain(w, h, QImage::Format_RGB32);
    const YPLRegion region(GVPRect(0, 0, w - 1, h - 1));
    std::vector<double> times, floors;
    QElapsedTimer timer;
    for (int f = -3; f < frames; ++f) {
        timer.start();
        {
            QPainter q(&plain);
            q.fillRect(plain.rect(), Qt::white);
            q.setPen(QPen(Qt::black, 0));
            for (const Figure& figure : figures) {
                q.setBrush(figure.fill);
                if (figure.path.isEmpty())
                    q.drawRect(figure.rect);
                else
                    q.drawPath(figure.path);
            }
        }
        if (f >= 0)
            floors.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        CDC dc(&image);
        GVBasePainter painter;
        painter.SetDC(&dc);
        view.InitRedraw(&painter, nullptr, region, 0);
        dc.end();
        if (f >= 0)
            times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return {BenchMedian(times), BenchMedian(floors)};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int shapes = argc > 1 ? std::max(2, atoi(argv[1])) : 1000;
    const int frames = argc > 2 ? std::max(1, atoi(argv[2])) : 100;
    const int w = 1920, h = 1080;

    CGVDataModel model;
    model.GetLayerAdmin().NewLayer("Layout");
    CGVPage* page = model.AllocPage(0);
    page->SetSize(GVPSize(w, h));
    model.InsertPage(page);
    QRandomGenerator rng(73);
    std::vector<Figure> figures;
    for (int i = 0; i < shapes; ++i) {
        const int x = rng.bounded(w - 160), y = rng.bounded(h - 160);
        const int sw = 20 + rng.bounded(140), sh = 20 + rng.bounded(140);
        CGVDrawShape* shape = nullptr;
        Figure figure;
        if (i % 2 == 0) {
            const YPLXPolygon blob = Blob(x, y, sw, sh);
            shape = new CGVPathShape(11, YPLXPolyPolygon(blob));
            blob.GenPath(figure.path);
        } else {
            shape = new CGVRectShape(GVPRect(x, y, x + sw, y + sh));
            figure.rect = QRect(x, y, sw, sh);
        }
        page->InsertObject(shape);
        shape->SetLineColor(GVPColor(0x000000));
        const quint32 fill = rng.generate() & 0xFFFFFF;
        shape->SetBkColor(GVPColor(fill));
        figure.fill = QColor(QRgb(fill));
        figures.push_back(figure);
    }

    CGVDrawView view(&model);
    view.ShowPage(page, GVPPoint(0, 0));

    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    const Result designer = Paint(view, figures, w, h, frames);
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    const Result runtime = Paint(view, figures, w, h, frames);

    std::printf("bezier and rectangle page, %d shapes (half filled bezier outlines), %d frames at %dx%d, 1:1\n",
                shapes, frames, w, h);
    std::printf("  designer form       ms/frame: median %.2f, plain QPainter pass %.2f\n", designer.median,
                designer.floor);
    std::printf("  Linux runtime form  ms/frame: median %.2f, plain QPainter pass %.2f\n", runtime.median,
                runtime.floor);
    BenchResult("designer form, 1000 shapes (peer: plain QPainter pass)", designer.median, designer.floor, "ratio", 3);
    BenchResult("Linux runtime form, 1000 shapes (peer: plain QPainter pass)", runtime.median, runtime.floor, "ratio",
                3);
    return 0;
}
