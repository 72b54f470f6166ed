/*
 * Paints one random page four times into fresh images and demands that all four are equal pixel by
 * pixel. A counter in the core painter tells how many figures were laid down from kept pixels:
 * none may be in the first frame, and more than one page's worth must be in the three later ones.
 * Both checks belong together, since equal pictures alone would also come from a painter that
 * never reuses anything. The data rows vary the form, antialiasing and scale, and a fixed seed for
 * each row makes a failing page come out again.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/yplcorepainter.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <memory>

// A page of filled bezier outlines, rectangles and ellipses repainted
// through the view frame after frame: the first paint is Qt's own (nothing
// was drawn before), later ones lay most figures down from their kept
// pixels, and every frame must come out as the first.
class tst_GVPageRepaint : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void laterFramesAsTheFirst_data();
    void laterFramesAsTheFirst();
};

void tst_GVPageRepaint::cleanupTestCase()
{
    // The form is a global setting that every row changes, so it is put back once the last row is
    // done.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

void tst_GVPageRepaint::laterFramesAsTheFirst_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("antialiased");
    QTest::addColumn<double>("scale");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("designer") << int(GV_FORM_DESIGNER) << false << 1.0 << 1u;
    QTest::newRow("Linux runtime") << int(GV_FORM_LINUX_RUNTIME) << false << 1.0 << 2u;
    QTest::newRow("Windows runtime") << int(GV_FORM_WINDOWS_RUNTIME) << false << 1.0 << 3u;
    // As the designer's page view paints at 100 %.
    QTest::newRow("designer, antialiased and scaled") << int(GV_FORM_DESIGNER) << true << 0.980875 << 4u;
    QTest::newRow("Linux runtime, antialiased") << int(GV_FORM_LINUX_RUNTIME) << true << 1.0 << 5u;
}

void tst_GVPageRepaint::laterFramesAsTheFirst()
{
    QFETCH(int, form);
    QFETCH(bool, antialiased);
    QFETCH(double, scale);
    QFETCH(quint32, seed);
    GV_GLOBAL::SetForm(GVKernelForm(form));
    const int w = 640, h = 480;
    CGVDataModel model;
    model.GetLayerAdmin().NewLayer("Layout");
    CGVPage* page = model.AllocPage(0);
    page->SetSize(GVPSize(w, h));
    model.InsertPage(page);
    QRandomGenerator rng(seed);
    const int shapes = 150;
    for (int i = 0; i < shapes; ++i) {
        // bounded() leaves out its upper limit, so x is at most 499 and the right edge at most 499
        // + 10 + 119 = 628. The bottom edge ends at 468 in the same way, which keeps every figure
        // on the 640 x 480 page.
        const int x = rng.bounded(w - 140), y = rng.bounded(h - 140);
        const GVPRect rect(x, y, x + 10 + rng.bounded(120), y + 10 + rng.bounded(120));
        CGVDrawShape* shape = nullptr;
        if (i % 3 == 0) {
            YPLXPolygon blob(16, 16);
            blob.AddArcPoints(rect, 0, 360);
            // Pulling the second point to the corner of the rectangle bends the outline, so it
            // differs from the plain ellipses of the third kind.
            blob[1] = GVPPoint(rect.right, rect.bottom);
            shape = new CGVPathShape(11, YPLXPolyPolygon(blob));
        } else if (i % 3 == 1) {
            shape = new CGVRectShape(rect);
        } else {
            shape = new CGVArcCircShape(4, rect);
        }
        page->InsertObject(shape);
        shape->SetLineColor(GVPColor(rng.generate() & 0xFFFFFF));
        shape->SetBkColor(GVPColor(rng.generate() & 0xFFFFFF));
    }
    // Declared after the model and therefore destroyed before it, as the view works on the model's
    // page.
    CGVDrawView view(&model);
    view.ShowPage(page, GVPPoint(0, 0));
    // Every frame gets its own image, device context and painter on the same ground colour. Only
    // what outlives a frame, in the view or the core painter, can make two frames differ.
    const auto frame = [&] {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(30, 90, 160));
        CDC dc(&image);
        dc.setRenderHint(QPainter::Antialiasing, antialiased);
        dc.scale(scale, scale);
        GVBasePainter painter;
        painter.SetDC(&dc);
        view.InitRedraw(&painter, nullptr, YPLRegion(GVPRect(0, 0, w - 1, h - 1)), 0);
        // Painting has to be finished before the image is handed out.
        dc.end();
        return image;
    };
    // The counter is shared by the whole process and goes on from row to row, so only differences
    // to this start value mean anything.
    const qint64 laidBefore = YPLCorePainter::KeptFiguresLaid();
    const QImage first = frame();
    QCOMPARE(YPLCorePainter::KeptFiguresLaid(), laidBefore);
    for (int f = 1; f < 4; ++f) {
        const QImage later = frame();
        // The images are compared whole first; pixels are counted one by one only to give the
        // failure message a size.
        if (later != first) {
            int differ = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    differ += later.pixel(x, y) != first.pixel(x, y);
            QFAIL(qPrintable(QStringLiteral("frame %1: %2 pixels differ from the first").arg(f).arg(differ)));
        }
    }
    // Most figures came from their kept pixels.
    const qint64 laid = YPLCorePainter::KeptFiguresLaid() - laidBefore;
    QVERIFY2(laid > shapes, qPrintable(QStringLiteral("%1 figures laid down in 3 frames").arg(laid)));
}

QTEST_MAIN(tst_GVPageRepaint)
#include "tst_gvpagerepaint.moc"
