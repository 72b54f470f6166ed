/*
 * Checks how the widget shapes behave when they are resized, sheared, snapshotted, copied, hit and
 * asked for handles. Most shapes are built directly on the stack; undoRedoResize takes them from
 * PVDraw()->MakeNewObject by id, which is why initTestCase registers the widget classes first.
 * Each _data slot feeds rows to the slot of the same name, so a new case goes there and the test
 * body stays as it is. Two tests run a plain CGVRectShape beside a widget to show where the widget
 * departs from its base. Apart from the registered classes, the tests share no state.
 */
#include "kernel/geometry/yplfraction.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvphdl.h"
#include "shapes/hmi/gvcheckshape.h"
#include "shapes/hmi/gvflownodeshape.h"
#include "shapes/hmi/gvflowtextitemshape.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/hmi/gvwaterlineshape.h"
#include "shapes/hmi/gvwaterroundshape.h"
#include "shapes/hmi/gvwndcontrolshape.h"
#include "shapes/hmi/hmichartshape.h"
#include "shapes/hmi/hmiframeshape.h"
#include "shapes/hmi/hmigaugesimpleshape.h"
#include "shapes/hmi/hmirotaterefshape.h"
#include "shapes/hmi/hmitablewidgetshape.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

#include <cmath>
#include <limits>
#include <memory>

// QTest::addColumn and QFETCH need both types known to Qt's meta-type system. The macro has to
// stand at global scope, ahead of the first use as a column type.
Q_DECLARE_METATYPE(GVPPoint)
Q_DECLARE_METATYPE(GVPRect)

namespace {

// Builds one open zigzag: the points are (0,0), (10,20), (20,0), (30,20) and so on. The position
// follows from the index alone, which lets pathHandles work out where each handle must sit.
YPLXPolyPolygon polyline(int points)
{
    YPLXPolygon poly;
    for (int i = 0; i < points; ++i)
        poly.Insert(quint16(i), GVPPoint(10 * i, (i % 2) * 20), XPOLY_NORMAL);
    YPLXPolyPolygon outlines;
    outlines.Insert(poly);
    return outlines;
}

// Angles are in hundredths of a degree, so 9000 * M_PI / 18000 is a quarter turn. NbcRotate takes
// the sine and cosine next to the angle, and all three must describe the same turn.
void turn(CGVRectShape& s, long angle)
{
    const double a = angle * M_PI / 18000.0;
    s.NbcRotate(s.GetSnapRect().Center(), angle, std::sin(a), std::cos(a));
}

// A chart with its hidden view, as the chart classes build them.
void buildChart(CHMIChartShape& shape)
{
    // The chart is not put into the view, so a test can read the size of each one separately.
    // Calling this after the rectangle is set leaves both unfitted until the shape's next geometry
    // change.
    shape.m_pChart.reset(new QtCharts::QChart);
    shape.m_pChartView.reset(new QtCharts::QChartView);
}

} // namespace

// Snapshots, handles, capabilities, transforms, fitting and copies of the
// widget classes.
class tst_HmiWidgetGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. MakeNewObject finds the widget ids through the rows added
    // here.
    void initTestCase() { GVHmiRegisterShapes(); }
    void toInt32_data();
    void toInt32();
    void openRange_data();
    void openRange();
    void snapshotBringsCornerRadiusBack();
    void snapshotCarriesItsClass();
    void undoRedoResize_data();
    void undoRedoResize();
    void frameHandles();
    void tankKeepsNineHandles();
    void resizeProtectedHasNoHandles();
    void pathHandles_data();
    void pathHandles();
    void capabilities_data();
    void capabilities();
    void switchOffersShear();
    void hitInsideUnfilledBox();
    void shearEndsAtZero();
    void adjustToMaxRect_data();
    void adjustToMaxRect();
    void chartFitting();
    void chartWithoutChart();
    void copyOfPressedWidgetIsIdle();
    void hostedCopy();
    void assignmentReadsOwnClassOnly();
    void rotateRefCopiesItsPeriod();
    void edgeMidpoints_data();
    void edgeMidpoints();
};

void tst_HmiWidgetGeometry::toInt32_data()
{
    // NaN, both infinities and everything outside the 32-bit range share one result, the lowest
    // int32. That value is also a valid conversion of -2147483648.0, so a caller can't tell
    // failure from it by the result alone.
    const qint32 lowest = std::numeric_limits<qint32>::min();
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("NaN") << std::nan("") << lowest;
    QTest::newRow("+inf") << std::numeric_limits<double>::infinity() << lowest;
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << lowest;
    QTest::newRow("just above int32") << 2147483648.0 << lowest;
    QTest::newRow("just below int32") << -2147483649.0 << lowest;
    // The fraction is dropped before the range counts: 2147483647.9 still fits, while 2147483648.0
    // in the row further up does not.
    QTest::newRow("largest") << 2147483647.9 << 2147483647;
    QTest::newRow("smallest") << -2147483648.0 << lowest;
    QTest::newRow("truncates up") << -3.9 << -3;
    QTest::newRow("truncates down") << 3.9 << 3;
}

void tst_HmiWidgetGeometry::toInt32()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(GVHmi::ToInt32(value), expected);
    // The optional second argument replaces the lowest int32 as the answer for NaN. The check runs
    // for the NaN row alone, since the other rows don't use a fallback.
    if (std::isnan(value))
        QCOMPARE(GVHmi::ToInt32(value, 7), 7);
}

void tst_HmiWidgetGeometry::openRange_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<bool>("range");
    QTest::newRow("0-100") << 0.0 << 100.0 << true;
    // A scale may run downwards, so reversed ends count as a range and just a zero span is
    // refused.
    QTest::newRow("reversed") << 100.0 << 0.0 << true;
    QTest::newRow("equal ends") << 5.0 << 5.0 << false;
    // NaN compares unequal to every number, so a bare minimum != maximum would accept this row;
    // HasRange has to turn it down.
    QTest::newRow("NaN end") << 0.0 << std::nan("") << false;
}

void tst_HmiWidgetGeometry::openRange()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(bool, range);
    QCOMPARE(GVHmi::HasRange(minimum, maximum), range);
}

void tst_HmiWidgetGeometry::snapshotBringsCornerRadiusBack()
{
    CHMIGaugeSimpleShape gauge;
    gauge.NbcSetLogicRect(GVPRect(0, 0, 100, 80));
    gauge.NbcSetEckenradius(20);
    std::unique_ptr<GVPObjGeoData> geo(gauge.GetGeoData());
    // Both the radius and the rectangle are changed after the snapshot, so neither can come out
    // right below unless SetGeoData writes it back.
    gauge.NbcSetEckenradius(5);
    gauge.NbcSetLogicRect(GVPRect(50, 50, 60, 60));
    QCOMPARE(gauge.GetEckenradius(), 5L);
    gauge.SetGeoData(*geo);
    QCOMPARE(gauge.GetEckenradius(), 20L);
    QCOMPARE(gauge.GetLogicRect(), GVPRect(0, 0, 100, 80));
    // The outline must follow the restored values as well. Its point count is compared with a
    // polygon computed afresh for the old rectangle and radius 20; a stale outline from radius 5
    // is what this looks for.
    QCOMPARE(gauge.GetXPoly().GetPointCount(), gauge.ImpCalcXPoly(GVPRect(0, 0, 100, 80), 20).GetPointCount());
}

void tst_HmiWidgetGeometry::snapshotCarriesItsClass()
{
    CHMIFrameShape frame;
    CHMITableWidgetShape table;
    CGVWaterLineShape line;
    // NewGeoData makes the empty holder and GetGeoData fills one from the shape. Each class must
    // return its own holder type, or the data it adds to the base would have no place in a
    // snapshot. The caller owns the result.
    std::unique_ptr<GVPObjGeoData> a(frame.NewGeoData()), b(table.NewGeoData()), c(line.NewGeoData());
    QVERIFY(dynamic_cast<CHMIFrameShapeGeoData*>(a.get()));
    QVERIFY(dynamic_cast<CHMITableWidgetShapeData*>(b.get()));
    QVERIFY(dynamic_cast<CGVWaterLineShapeGeoData*>(c.get()));
    // A holder that has not been filled starts with radius 0 and an empty rectangle, marked by
    // GVP_RECT_EMPTY in its right edge.
    QCOMPARE(static_cast<CGVRectShapeGeoData*>(a.get())->m_nCornerRadius, qint64(0));
    QCOMPARE(static_cast<CGVRectShapeGeoData*>(a.get())->aRect.right, GVP_RECT_EMPTY);
}

void tst_HmiWidgetGeometry::undoRedoResize_data()
{
    // One id for each kind of geometry: 139 is a drawn frame, 181 a table that hosts a widget, 171
    // a chart that must be refitted and 124 a path whose extent comes from its points.
    QTest::addColumn<int>("id");
    QTest::newRow("drawn") << 139;
    QTest::newRow("hosted") << 181;
    QTest::newRow("chart") << 171;
    QTest::newRow("path") << 124;
}

void tst_HmiWidgetGeometry::undoRedoResize()
{
    QFETCH(int, id);
    std::unique_ptr<CGVDrawShape> shape(PVDraw()->MakeNewObject(100, quint16(id), nullptr, nullptr));
    QVERIFY(shape);
    // A path gets its extent from its points, here (0,0), (10,20) and (20,0). The others take a
    // logic rectangle.
    if (auto* path = dynamic_cast<CGVPathShape*>(shape.get()))
        path->NbcSetPathPoly(polyline(3));
    else
        shape->NbcSetLogicRect(GVPRect(0, 0, 300, 200));
    auto* chart = dynamic_cast<CHMIChartShape*>(shape.get());
    if (chart)
        buildChart(*chart);
    const GVPRect before = shape->GetSnapRect();
    // The undo object has to be built before Resize, because it records the geometry it finds.
    // Nobody hands it the new geometry later, so it must have picked that up by itself when Redo
    // runs.
    CGVUndoGeoObj undo(*shape);
    // Scales from the origin by 2 across and 3 down, so the 300 by 200 rectangle becomes 600 by
    // 600. The unequal factors would expose swapped axes.
    shape->Resize(GVPPoint(0, 0), YPLFraction(2, 1), YPLFraction(3, 1));
    const GVPRect after = shape->GetSnapRect();
    QVERIFY(after != before);
    if (chart)
        QCOMPARE(chart->m_pChartView->size(), QSize(after.right - after.left, after.bottom - after.top));
    // Undo must restore the rectangle and also refit the chart to it. The view was measured after
    // the resize and the chart is measured here, so both objects are covered.
    undo.Undo();
    QCOMPARE(shape->GetSnapRect(), before);
    if (chart)
        QCOMPARE(chart->m_pChart->size(), QSizeF(before.right - before.left, before.bottom - before.top));
    undo.Redo();
    QCOMPARE(shape->GetSnapRect(), after);
}

void tst_HmiWidgetGeometry::frameHandles()
{
    CHMIFrameShape frame;
    frame.NbcSetLogicRect(GVPRect(0, 0, 100, 50));
    frame.NbcSetEckenradius(10);
    // The frame leaves out the rectangle's handle 0, the corner-radius grip, and shifts the rest
    // down by one: frame handle n is rectangle handle n + 1. Handle 0 therefore has kind 1 and
    // handle 7 has kind 8.
    QCOMPARE(int(frame.GetHdlCount()), 8);
    for (quint16 n = 0; n < 8; ++n) {
        std::unique_ptr<GVPHdl> hdl(frame.GetHdl(n));
        QVERIFY(hdl);
        QCOMPARE(int(hdl->GetKind()), n + 1);
    }
    // The temporary unique_ptr takes ownership, so a handle that did come back would still be
    // freed.
    QVERIFY(!std::unique_ptr<GVPHdl>(frame.GetHdl(8)));
    // n + 1 is a 16-bit number: 65535 asks the rectangle for its handle 0.
    std::unique_ptr<GVPHdl> wrapped(frame.GetHdl(0xFFFF));
    QVERIFY(wrapped);
    QCOMPARE(int(wrapped->GetKind()), int(GVP_HDL_CIRC));
}

void tst_HmiWidgetGeometry::tankKeepsNineHandles()
{
    CGVWaterRoundShape tank;
    tank.NbcSetLogicRect(GVPRect(0, 0, 100, 100));
    // The tank reports nine handles but hands out eight: index 7 gives one and index 8 gives null.
    // Code that loops up to GetHdlCount has to expect null entries.
    QCOMPARE(int(tank.GetHdlCount()), 9);
    QVERIFY(std::unique_ptr<GVPHdl>(tank.GetHdl(7)));
    QVERIFY(!std::unique_ptr<GVPHdl>(tank.GetHdl(8)));
}

void tst_HmiWidgetGeometry::resizeProtectedHasNoHandles()
{
    CHMIFrameShape frame;
    frame.NbcSetLogicRect(GVPRect(0, 0, 100, 50));
    frame.m_bResizeProtect = 1;
    for (quint16 n = 0; n < 8; ++n)
        QVERIFY(!std::unique_ptr<GVPHdl>(frame.GetHdl(n)));
}

void tst_HmiWidgetGeometry::pathHandles_data()
{
    // The first point gets no handle, so three points give two. Twelve points give eight, not
    // eleven, which shows the upper limit.
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("handles");
    QTest::newRow("three points") << 3 << 2;
    QTest::newRow("twelve points") << 12 << 8;
}

void tst_HmiWidgetGeometry::pathHandles()
{
    QFETCH(int, points);
    QFETCH(int, handles);
    CGVWaterLineShape line;
    line.NbcSetPathPoly(polyline(points));
    int got = 0;
    for (quint16 n = 0; n < line.GetHdlCount(); ++n) {
        std::unique_ptr<GVPHdl> hdl(line.GetHdl(n));
        // The count may be larger than the number of handles given out, so null entries are
        // skipped here and the real total is compared after the loop.
        if (!hdl)
            continue;
        ++got;
        // Handle n belongs to point n + 1. Handle 0 sits on (10,20) and handle 1 on (20,0).
        QCOMPARE(hdl->GetPos(), GVPPoint(10 * (n + 1), ((n + 1) % 2) * 20));
    }
    QCOMPARE(got, handles);
}

void tst_HmiWidgetGeometry::capabilities_data()
{
    // Free resizing is offered while the sides are parallel to the axes, so the quarter and half
    // turns keep it and 30 degrees loses it.
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("freeResize");
    QTest::newRow("upright") << 0 << true;
    QTest::newRow("30 degrees") << 3000 << false;
    QTest::newRow("90 degrees") << 9000 << true;
    QTest::newRow("180 degrees") << 18000 << true;
}

void tst_HmiWidgetGeometry::capabilities()
{
    QFETCH(int, angle);
    QFETCH(bool, freeResize);
    CHMIGaugeSimpleShape gauge;
    gauge.NbcSetLogicRect(GVPRect(0, 0, 100, 100));
    turn(gauge, angle);
    // The presets show which bits a shape writes. Starting from 0xFF reveals cleared bits; 0x0D
    // has bit 1 clear and bits 2 and 3 set, so reaching 0x03 takes one bit set and two cleared.
    quint8 info[3] = { 0xFF, 0xFF, 0x0D };
    gauge.TakeObjInfo(info);
    QCOMPARE(bool(info[0] & 0x04), freeResize);
    QVERIFY(info[0] & 0x08);                         // proportional resize
    // The mask 0xF3 leaves out bits 2 and 3, the two resize flags; the other six must come back
    // untouched.
    QCOMPARE(int(info[0] & 0xF3), 0xF3);             // the preset stays
    QCOMPARE(int(info[1]), 0x61);                    // 90-degree mirroring, bits 5 and 6 kept
    QCOMPARE(int(info[2]), 0x03);                    // polygon and contour only
    // The reserved flag withdraws the 90-degree mirroring bit. A fresh array is used so that the
    // answers of the first call can't leak into this one.
    gauge.m_bReserved = 1;
    quint8 again[3] = { 0xFF, 0xFF, 0x0D };
    gauge.TakeObjInfo(again);
    QCOMPARE(int(again[1] & 0x01), 0);
}

void tst_HmiWidgetGeometry::switchOffersShear()
{
    CGVCheckShape check;
    check.NbcSetLogicRect(GVPRect(0, 0, 40, 40));
    quint8 info[3] = { 0xFF, 0xFF, 0x0D };
    check.TakeObjInfo(info);
    // The gauge ends with 0x61 in this byte, which has bits 3 and 4 clear. The switch must leave
    // both of them set.
    QVERIFY(info[1] & 0x08);
    QVERIFY(info[1] & 0x10);
}

void tst_HmiWidgetGeometry::hitInsideUnfilledBox()
{
    CHMIFrameShape frame;
    CGVRectShape plain;
    // The braces need elements of one type, hence the cast of the frame's address. Both shapes
    // lose their fill in the same way, so a different hit result comes from the class.
    for (CGVRectShape* s : { static_cast<CGVRectShape*>(&frame), &plain }) {
        s->NbcSetLogicRect(GVPRect(0, 0, 100, 60));
        s->SetItem(XFillStyleItem(YPLXFillStyle(0)));
        s->SetBrushType(0);
    }
    // A frame is hit anywhere in its box even without a fill, with or without tolerance. The plain
    // rectangle lets the same point through, and a point 50 units past the right edge misses the
    // frame too.
    QCOMPARE(frame.CheckHit(GVPPoint(50, 30), 0), static_cast<CGVDrawShape*>(&frame));
    QCOMPARE(frame.CheckHit(GVPPoint(50, 30), 3), static_cast<CGVDrawShape*>(&frame));
    QVERIFY(!plain.CheckHit(GVPPoint(50, 30), 0));
    QVERIFY(!frame.CheckHit(GVPPoint(150, 30), 0));
}

void tst_HmiWidgetGeometry::shearEndsAtZero()
{
    CHMIFrameShape frame;
    frame.NbcSetLogicRect(GVPRect(0, 0, 100, 60));
    // 2000 is 20 degrees in hundredths, and the tangent passed with it must belong to the same
    // angle. The frame ends with neither shear nor rotation.
    frame.NbcShear(GVPPoint(0, 0), 2000, std::tan(20 * M_PI / 180), 0);
    QCOMPARE(frame.GetShearAngle(), 0L);
    QCOMPARE(frame.GetRotateAngle(), 0L);
    // A plain rectangle keeps a shear (the kernel's own rounding of it).
    CGVRectShape plain;
    plain.NbcSetLogicRect(GVPRect(0, 0, 100, 60));
    plain.NbcShear(GVPPoint(0, 0), 2000, std::tan(20 * M_PI / 180), 0);
    // The tolerance is half a degree: anything from 1951 to 2049 passes.
    QVERIFY(qAbs(plain.GetShearAngle() - 2000L) < 50);
}

void tst_HmiWidgetGeometry::adjustToMaxRect_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<int>("keep");
    QTest::addColumn<GVPRect>("expected");
    // Must equal the rectangle the test body sets, since the rows with an empty edge expect the
    // shape to stay where it was.
    const GVPRect old(300, 200, 400, 260);
    // The height of 7 halves to 3 on each side of the centre 3, giving 0 to 6. The width of 1
    // halves to 0, yet the result spans 0 to 1 and not nothing.
    QTest::newRow("one by seven comes out one by six") << GVPRect(0, 0, 0, 6) << 0 << GVPRect(0, 0, 1, 6);
    // The 100 by 40 size is centred on the old top-left corner (300,200): 300 - 50 to 300 + 50,
    // and 200 - 20 to 200 + 20.
    QTest::newRow("kept corner") << GVPRect(10, 10, 109, 49) << 1 << GVPRect(250, 180, 350, 220);
    // Without keep the centre is that of the passed rectangle, (59,29) after integer division, so
    // the left edge is 59 - 50 = 9.
    QTest::newRow("centred on the rectangle") << GVPRect(10, 10, 109, 49) << 0 << GVPRect(9, 9, 109, 49);
    QTest::newRow("empty right edge") << GVPRect(10, 10, GVP_RECT_EMPTY, 49) << 0 << old;
    QTest::newRow("empty bottom edge") << GVPRect(10, 10, 40, GVP_RECT_EMPTY) << 1 << old;
    QTest::newRow("reversed edges keep their size")
        << GVPRect(109, 49, 10, 10) << 1 << GVPRect(250, 180, 350, 220);
}

void tst_HmiWidgetGeometry::adjustToMaxRect()
{
    QFETCH(GVPRect, rect);
    QFETCH(int, keep);
    QFETCH(GVPRect, expected);
    CHMIGaugeSimpleShape gauge;
    gauge.NbcSetLogicRect(GVPRect(300, 200, 400, 260));
    gauge.AdjustToMaxRect(rect, keep);
    QCOMPARE(gauge.GetLogicRect(), expected);
}

void tst_HmiWidgetGeometry::chartFitting()
{
    CHMIChartShape chart;
    buildChart(chart);
    chart.NbcSetLogicRect(GVPRect(10, 20, 310, 270));
    chart.AfterRead();
    // The size is the plain difference of the edges, 310 - 10 by 270 - 20, with no extra unit for
    // an inclusive edge.
    QCOMPARE(chart.m_pChartView->size(), QSize(300, 250));
    QCOMPARE(chart.m_pChart->size(), QSizeF(300.0, 250.0));
    // Setting the snap rectangle refits both objects at once; AfterRead is not needed again.
    chart.NbcSetSnapRect(GVPRect(0, 0, 200, 100));
    QCOMPARE(chart.m_pChartView->size(), QSize(200, 100));
    QCOMPARE(chart.m_pChart->size(), QSizeF(200.0, 100.0));
}

void tst_HmiWidgetGeometry::chartWithoutChart()
{
    CHMIChartShape chart;
    // The constructor builds the chart; drop it to see fitting skip it.
    chart.m_pChart.reset();
    chart.m_pChartView.reset();
    // Each call from here to AfterRead changes geometry and would fit the chart, so each has to
    // cope with null pointers. The rectangle still follows: 200 by 100 doubled is 400 by 200.
    chart.NbcSetSnapRect(GVPRect(0, 0, 200, 100));
    chart.NbcResize(GVPPoint(0, 0), YPLFraction(2, 1), YPLFraction(2, 1));
    std::unique_ptr<GVPObjGeoData> geo(chart.GetGeoData());
    chart.SetGeoData(*geo);
    chart.AfterRead();
    QCOMPARE(chart.GetSnapRect(), GVPRect(0, 0, 400, 200));
    QVERIFY(!chart.m_pChart && !chart.m_pChartView);
}

void tst_HmiWidgetGeometry::copyOfPressedWidgetIsIdle()
{
    CHMIGaugeSimpleShape gauge;
    gauge.NbcSetLogicRect(GVPRect(0, 0, 100, 100));
    gauge.OnLButtonDown(1, CPoint(50, 50));
    QCOMPARE(gauge.m_press.mousePressed, 1);
    // Press state belongs to the shape under the mouse. A copy that kept it would look pressed
    // although no button-down ever reached it, so the copy starts idle with trackMouse at 1.
    std::unique_ptr<CGVDrawShape> copy(gauge.Clone());
    auto* g = dynamic_cast<CHMIGaugeSimpleShape*>(copy.get());
    QVERIFY(g);
    QCOMPARE(g->m_press.mouseInside, 0);
    QCOMPARE(g->m_press.mousePressed, 0);
    QCOMPARE(g->m_press.trackMouse, 1);
    QCOMPARE(g->GetSnapRect(), gauge.GetSnapRect());
}

void tst_HmiWidgetGeometry::hostedCopy()
{
    CGVWndControlShape source;
    source.NbcSetLogicRect(GVPRect(0, 0, 100, 100));
    source.m_strCurrentText = QStringLiteral("Pump 2");
    source.m_pWidget = new QWidget;
    source.m_bStarted = 1;
    std::unique_ptr<CGVDrawShape> copy(source.Clone());
    auto* c = dynamic_cast<CGVWndControlShape*>(copy.get());
    QVERIFY(c);
    QCOMPARE(c->m_strCurrentText, QStringLiteral("Pump 2"));
    // The text travels with the copy, the widget does not. Two shapes pointing at one widget would
    // each treat it as their own, so the copy starts without one and not started, while the source
    // keeps its widget.
    QVERIFY(!c->m_pWidget);
    QCOMPARE(c->m_bStarted, 0);
    QVERIFY(source.m_pWidget);

    // Assigning to a shape that shows a widget destroys that widget.
    QPointer<QWidget> shown = new QWidget;
    c->m_pWidget = shown;
    c->m_bStarted = 1;
    *c = source;
    // QPointer turns null when the widget is destroyed. No event loop runs in between, so the
    // assignment must delete the widget at once; a deleteLater would still leave it alive here.
    QVERIFY(!shown);
    QVERIFY(!c->m_pWidget);
    QCOMPARE(c->m_bStarted, 0);
}

void tst_HmiWidgetGeometry::assignmentReadsOwnClassOnly()
{
    CGVFlowTextItemShape target;
    target.m_nTitleHeight = 55;
    target.m_nItemHeight = 25;
    CGVFlowNodeShape node;
    node.NbcSetLogicRect(GVPRect(1, 2, 30, 40));
    // The cast selects the assignment that accepts any drawing shape. A node has no title or item
    // height, so the target takes the rectangle and must keep its own 55 and 25.
    static_cast<CGVDrawShape&>(target) = node;
    QCOMPARE(target.GetLogicRect(), GVPRect(1, 2, 30, 40));
    QCOMPARE(target.m_nTitleHeight, 55);
    QCOMPARE(target.m_nItemHeight, 25);

    CGVFlowTextItemShape other;
    other.m_nTitleHeight = 70;
    other.m_nItemHeight = 12;
    // With a source of the same class the two heights are copied as well.
    target = other;
    QCOMPARE(target.m_nTitleHeight, 70);
    QCOMPARE(target.m_nItemHeight, 12);

    // A hosted shape assigned from a drawn one keeps its text.
    CHMITableWidgetShape table;
    table.m_strCurrentText = QStringLiteral("kept");
    static_cast<CGVDrawShape&>(table) = node;
    QCOMPARE(table.m_strCurrentText, QStringLiteral("kept"));
}

void tst_HmiWidgetGeometry::rotateRefCopiesItsPeriod()
{
    CHMIRotateRefShape source;
    QCOMPARE(source.m_nTimerPeriod, 400);
    // 250 differs from the default of 400, so a clone that was merely constructed anew would fail
    // the comparison.
    source.m_nTimerPeriod = 250;
    std::unique_ptr<CGVDrawShape> copy(source.Clone());
    QCOMPARE(static_cast<CHMIRotateRefShape*>(copy.get())->m_nTimerPeriod, 250);
}

void tst_HmiWidgetGeometry::edgeMidpoints_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<GVPPoint>("top");
    QTest::addColumn<GVPPoint>("bottom");
    QTest::addColumn<GVPPoint>("left");
    QTest::addColumn<GVPPoint>("right");
    QTest::newRow("ordered") << GVPRect(0, 0, 9, 9) << GVPPoint(4, 0) << GVPPoint(4, 9) << GVPPoint(0, 4)
                             << GVPPoint(9, 4);
    // TopCenter still gives the smaller y when the edges are swapped. The side midpoints round
    // from the stored top: 9 + (0 - 9) / 2 is 9 - 4 = 5, where the ordered rectangle gives 0 + 9 /
    // 2 = 4.
    QTest::newRow("reversed") << GVPRect(9, 9, 0, 0) << GVPPoint(4, 0) << GVPPoint(4, 9) << GVPPoint(0, 5)
                              << GVPPoint(9, 5);
    // One empty edge is enough for all four midpoints to fall back to the top-left corner.
    QTest::newRow("empty") << GVPRect(3, 4, GVP_RECT_EMPTY, 9) << GVPPoint(3, 4) << GVPPoint(3, 4)
                           << GVPPoint(3, 4) << GVPPoint(3, 4);
}

void tst_HmiWidgetGeometry::edgeMidpoints()
{
    QFETCH(GVPRect, rect);
    QFETCH(GVPPoint, top);
    QFETCH(GVPPoint, bottom);
    QFETCH(GVPPoint, left);
    QFETCH(GVPPoint, right);
    QCOMPARE(rect.TopCenter(), top);
    QCOMPARE(rect.BottomCenter(), bottom);
    QCOMPARE(rect.LeftCenter(), left);
    QCOMPARE(rect.RightCenter(), right);
}

// QTEST_MAIN creates the application object that the widgets and chart views above need. The test
// class is declared in this source file, so its moc output has to be included at the end.
QTEST_MAIN(tst_HmiWidgetGeometry)
#include "tst_hmiwidgetgeometry.moc"
