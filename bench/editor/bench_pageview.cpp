// The page editor view at 100 % over a 2000 x 2000 page of 1,000 shapes as
// the drawing tools make them (rectangles, ellipses, text frames, frames,
// lines, buttons): the time of a full repaint of the viewport showing the
// whole page beside its floor, a plain QPainter pass over the same
// rectangles, ellipses, lines and texts in the same colours into an image
// of the viewport's size, painted between the view's frames (aim: the view
// at least as fast as the plain pass), and of a scroll step painted while a
// scroll bar is held, that is from the page's snapshot, beside a plain
// drawImage of a picture of the viewport's size moved by the step (aim:
// within four times its time).
// Usage: bench_pageview [shapes] [frames]   (default 1000 and 50)

#include "bench/benchresult.h"
#include "bench/editor/benchusershapes.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvtextshape.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cstdio>
#include <vector>

// The aims: the full repaint at least as fast as the plain pass; a scroll
// step from the snapshot within four times a plain picture's time.
constexpr double kFloorAim = 1;
constexpr double kSnapshotAim = 0.25;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QApplication app(argc, argv);
    GVInit();
    const int shapes = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int frames = argc > 2 ? std::max(1, atoi(argv[2])) : 50;

    DiagramScene scene;
    TView view(&scene);
    CGVPage* page = view.GetPage();
    CGVDataModel* model = view.GetModel();
    // The floor's figures: what each shape shows, straight through QPainter.
    struct Figure
    {
        quint16 id;
        QRect rect;
        QColor line, fill;
        QString text;
    };
    std::vector<Figure> figures;
    QRandomGenerator rng(69);
    for (int i = 0; i < shapes; ++i) {
        const int x = rng.bounded(1880), y = rng.bounded(1880);
        const GVPRect rect(x, y, x + 20 + rng.bounded(100), y + 20 + rng.bounded(100));
        CGVDrawShape* shape = BenchUserShapes::Make(i, rect, rng, page, model);
        if (!shape)
            continue;
        page->InsertObject(shape, 0xFFFF);
        const quint16 id = shape->GetObjIdentifier();
        figures.push_back({ id, QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom)),
                            QColor(QRgb(quint32(shape->GetLineColor()))), QColor(QRgb(quint32(shape->GetBkColor()))),
                            id == 16 || id == 28 ? QStringLiteral("Text %1").arg(i) : QString() });
    }
    // The whole page at 100 %, beside its rulers.
    view.resize(2000 + 25 + 40, 2000 + 25 + 40);
    view.show();
    QApplication::processEvents();
    view.SetScale(1);
    view.centerOn(QPointF(1000, 1000));
    QApplication::processEvents();

    QWidget* viewport = view.viewport();
    QImage plain(viewport->size(), QImage::Format_RGB32);
    // The page's origin where the view shows it.
    const QPoint origin = view.mapFromScene(QPointF(0, 0));
    std::vector<double> full, floors, fromSnapshot;
    QElapsedTimer timer;
    for (int f = -3; f < frames; ++f) {
        timer.start();
        viewport->repaint();
        if (f >= 0)
            full.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        {
            QPainter q(&plain);
            q.fillRect(plain.rect(), Qt::white);
            q.translate(origin);
            for (const Figure& figure : figures) {
                q.setPen(figure.line);
                q.setBrush(figure.fill);
                switch (figure.id) {
                case 4: q.drawEllipse(figure.rect); break;
                case 2: q.drawLine(figure.rect.topLeft(), figure.rect.bottomRight()); break;
                case 28: q.drawRoundedRect(figure.rect, 4, 4); break;
                default: q.drawRect(figure.rect); break;
                }
                if (!figure.text.isEmpty())
                    q.drawText(figure.rect, Qt::AlignCenter, figure.text);
            }
        }
        if (f >= 0)
            floors.push_back(timer.nsecsElapsed() / 1e6);
    }
    // A scroll bar held: the page shows from its snapshot while it scrolls.
    QScrollBar* bar = view.verticalScrollBar();
    emit bar->sliderPressed();
    // Its floor: a page-sized picture drawn moved by the step, plainly.
    QImage picture(plain.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    std::vector<double> blits;
    for (int f = -3; f < frames; ++f) {
        bar->setValue(bar->value() + (f % 2 ? 7 : -7));
        timer.start();
        viewport->repaint();
        if (f >= 0)
            fromSnapshot.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        QPainter(&plain).drawImage(0, f % 2 ? 7 : -7, picture);
        if (f >= 0)
            blits.push_back(timer.nsecsElapsed() / 1e6);
    }
    emit bar->sliderReleased();

    const double a = BenchMedian(full);
    const double b = BenchMedian(fromSnapshot);
    const double plainPass = BenchMedian(floors);
    std::printf("page 2000 x 2000, %d shapes, viewport %d x %d at 100 %%\n", shapes, viewport->width(),
                viewport->height());
    std::printf("full repaint          %8.2f ms (median of %d), plain QPainter pass %.2f ms: %.2fx of it\n", a, frames,
                plainPass, plainPass > 0 ? a / plainPass : 0.0);
    const double blit = BenchMedian(blits);
    std::printf("scroll from snapshot  %8.2f ms (median of %d), %.1fx faster than a full repaint; a plain drawImage of "
                "a page-sized picture %.2f ms\n",
                b, frames, b > 0 ? a / b : 0.0, blit);
    BenchResult("full repaint (peer: plain QPainter pass)", a, plainPass, "ratio", kFloorAim);
    BenchResult("scroll from snapshot (peer: plain drawImage of a page-sized picture)", b, blit, "ratio",
                kSnapshotAim);
    return 0;
}
