/*
 * Checks that ToggleEdgeXor switches the painter to exclusive-or with an unfilled outline, passes
 * the gesture and its three integers to the virtual NspToggleEdgeXor, and then puts the raster
 * operation back. BandShape overrides that hook to record the painter state it meets and to draw
 * one line. The tests then compare the record, the state left on the device and the pixels in a
 * small image.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/yplcorepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdragstat.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>

namespace {

// The raster colour the core painter draws with under exclusive-or.
const quint32 kXorColour = 0x470000;

// A connector's stand-in: draws its rubber band from the gesture's first to
// its last point and records what it was handed.
class BandShape : public CGVDrawShape
{
public:
    void NspToggleEdgeXor(const CGVDragStat& drag, FXPainter& painter, int tail1, int tail2,
                          int detail) const override
    {
        ++nCalls;
        pDrag = &drag;
        args = { tail1, tail2, detail };
        // The state has to be read here, inside the hook, because the raster operation is restored
        // before ToggleEdgeXor returns.
        eRop = painter.mpPainter->GetRasterOp();
        nLineStyle = painter.GetLineStyle();
        nFillStyle = painter.GetFillStyle();
        crDeviceLine = painter.mpPainter->GetLineColor();
        bDeviceFill = painter.mpPainter->IsFillColor();
        painter.DrawLine(drag.GetPoint(0), drag.GetCurrentPoint());
    }

    // The hook is const, so the record must be mutable. The state fields start at values the test
    // does not expect, which makes a setting that was never recorded fail.
    mutable int nCalls = 0;
    mutable const CGVDragStat* pDrag = nullptr;
    mutable QVector<int> args;
    mutable RasterOp eRop = ROP_OVERPAINT;
    mutable qint32 nLineStyle = -1;
    mutable qint32 nFillStyle = -1;
    mutable GVPColor crDeviceLine = 0x123456;
    mutable bool bDeviceFill = true;
};

// A gesture from (10, 20) to (90, 20).
void band(CGVDragStat& drag)
{
    // The hook draws from GetPoint(0) to GetCurrentPoint(), so the gesture needs a start and a
    // separate current point.
    drag.Reset(GVPPoint(10, 20));
    drag.NextPoint();
    drag.NextMove(GVPPoint(90, 20));
}

QImage canvas()
{
    QImage image(100, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

quint32 rgb(const QImage& image, int x, int y)
{
    // pixel() returns alpha in the top byte; masking it off lets the result be compared with plain
    // 0xRRGGBB values.
    return image.pixel(x, y) & 0xFFFFFF;
}

} // namespace

// The macro specialises a template and so must stand at global scope, outside the anonymous
// namespace.
Q_DECLARE_METATYPE(RasterOp)

class tst_GVShapeEdgeXor : public QObject
{
    Q_OBJECT

private slots:
    void drawsInExclusiveOrAndRestores_data();
    void drawsInExclusiveOrAndRestores();
    void bandPixels();
    void baseDrawsNothing();
};

void tst_GVShapeEdgeXor::drawsInExclusiveOrAndRestores_data()
{
    QTest::addColumn<RasterOp>("before");
    QTest::addColumn<QVector<int>>("args");
    QTest::newRow("from normal drawing, both tails") << ROP_OVERPAINT << QVector<int>{ 1, 1, 0 };
    QTest::newRow("from black drawing, detail") << ROP_0 << QVector<int>{ 0, 1, 1 };
    // Restoring must bring back the earlier operation, not simply normal drawing, so here
    // exclusive-or stays on afterwards.
    QTest::newRow("already exclusive-or") << ROP_INVERT << QVector<int>{ 1, 0, 0 };
}

void tst_GVShapeEdgeXor::drawsInExclusiveOrAndRestores()
{
    QFETCH(RasterOp, before);
    QFETCH(QVector<int>, args);

    QImage image = canvas();
    CDC dc(&image);
    GVBasePainter device;
    device.SetDC(&dc);
    // A fill colour is set beforehand so that finding no fill inside the hook shows that the
    // toggle removed it.
    device.SetFillColor(GVPColor(0x00FF00));
    device.SetRasterOp(before);
    FXPainter painter(&device);
    CGVDragStat drag;
    band(drag);

    const BandShape shape;
    shape.ToggleEdgeXor(drag, painter, args[0], args[1], args[2]);

    QCOMPARE(shape.nCalls, 1);
    // Addresses are compared: the hook must get the caller's gesture object, not a copy.
    QCOMPARE(shape.pDrag, &drag);
    QCOMPARE(shape.args, args);
    QCOMPARE(shape.eRop, ROP_INVERT);
    QCOMPARE(shape.nLineStyle, 1);
    QCOMPARE(shape.nFillStyle, 0);
    QCOMPARE(shape.crDeviceLine, GVPColor(0));
    QVERIFY(!shape.bDeviceFill);
    QCOMPARE(device.GetRasterOp(), before);
    QCOMPARE(device.GetCorePainter()->GetXORMode(), before == ROP_INVERT ? 1 : 0);
}

// The band lands in the raster colour; drawing after the toggle is normal again.
void tst_GVShapeEdgeXor::bandPixels()
{
    QImage image = canvas();
    CDC dc(&image);
    GVBasePainter device;
    device.SetDC(&dc);
    FXPainter painter(&device);
    CGVDragStat drag;
    band(drag);

    BandShape().ToggleEdgeXor(drag, painter, 1, 1, 0);
    // The second line comes out as pure blue only if exclusive-or mode has ended.
    painter.OverrideLineColor(GVPColor(0x0000FF));
    painter.DrawLine(GVPPoint(10, 30), GVPPoint(90, 30));
    dc.end();

    QCOMPARE(rgb(image, 50, 20), kXorColour);
    QCOMPARE(rgb(image, 50, 30), quint32(0x0000FF));
    QCOMPARE(rgb(image, 50, 5), quint32(0xFFFFFF));
    QCOMPARE(rgb(image, 5, 20), quint32(0xFFFFFF));
}

void tst_GVShapeEdgeXor::baseDrawsNothing()
{
    QImage image = canvas();
    // QImage shares its data until written to, so painting on image leaves this copy white.
    const QImage blank = image;
    CDC dc(&image);
    GVBasePainter device;
    device.SetDC(&dc);
    FXPainter painter(&device);
    CGVDragStat drag;
    band(drag);

    CGVDrawShape shape;
    // The rectangle is not empty, so a blank result comes from the base hook and not from a shape
    // without extent.
    shape.NbcSetSnapRect(GVPRect(10, 10, 90, 30));
    shape.ToggleEdgeXor(drag, painter, 1, 1, 1);
    dc.end();

    QCOMPARE(image, blank);
    QCOMPARE(device.GetRasterOp(), ROP_OVERPAINT);
}

QTEST_MAIN(tst_GVShapeEdgeXor)
#include "tst_gvshapeedgexor.moc"
