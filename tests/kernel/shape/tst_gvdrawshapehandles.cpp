/*
 * Checks how a rectangular shape answers the mouse: where its eight frame handles sit, how
 * dragging one of them changes the snap rectangle, how a new shape is drawn out, and what rotate
 * point and outline it reports. The tests build a shape with NbcSetSnapRect, describe the gesture
 * in a CGVDragStat and pass that to the shape's drag or create methods. Options such as orthogonal
 * dragging come from a fake view attached to the drag, so no window is needed. Expected rectangles
 * are worked out by hand and include reversed, flat and empty input.
 */
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvphdllist.h"

#include "tests/kernel/geometry/gvptestformat.h"
#include "tests/kernel/shape/shapetestkit.h"
#include "tests/kernel/view/fakedragview.h"

#include <memory>

namespace {

GVPRect rectOfPoly(const YPLXPolyPolygon& poly)
{
    return poly.GetBoundRect();
}

// A gesture from the handle of the kind to the point.
void startDrag(CGVDragStat& drag, GVPHdl& hdl, const GVPPoint& to)
{
    // The order matters: Reset fixes the start point at the handle, NextPoint keeps that point and
    // opens a second one, and NextMove then moves the second. The handle goes in by address, so
    // the caller keeps it alive while the drag is in use.
    drag.Reset(hdl.GetPos());
    drag.SetHdl(&hdl);
    drag.NextPoint();
    drag.NextMove(to);
}

} // namespace

// Qt Test runs the slot X once per row added by X_data, and a slot without such a partner runs
// once. Each run builds its own shape and drag, so rows do not influence each other.
class tst_GVDrawShapeHandles : public QObject
{
    Q_OBJECT

private slots:
    void handlePositions_data();
    void handlePositions();
    void handleList();
    void resizeProtection();
    void begDragAcceptsFrameHandlesOnly_data();
    void begDragAcceptsFrameHandlesOnly();
    void dragRect_data();
    void dragRect();
    void endDragAppliesWithNotification();
    void dragOutlineFollowsThePointer();
    void createGesture();
    void endCreate_data();
    void endCreate();
    void createFromCentre();
    void rotatePointAndSize_data();
    void rotatePointAndSize();
    void outlineIsTheBoundRectangle();
};

void tst_GVDrawShapeHandles::handlePositions_data()
{
    QTest::addColumn<GVPRect>("snap");
    QTest::addColumn<int>("kind");
    QTest::addColumn<GVPPoint>("pos");
    // Both sums of opposite edges are odd, so the centres have to be rounded: (10 + 31) / 2 gives
    // 20 and (10 + 41) / 2 gives 25.
    const GVPRect r(10, 10, 31, 41);
    // Listed in handle-kind order, row by row from the top: three on the upper edge, two at the
    // sides, three on the lower edge. Kinds start at 1, hence the k - 1 below.
    const GVPPoint want[8] = { { 10, 10 }, { 20, 10 }, { 31, 10 }, { 10, 25 },
                               { 31, 25 }, { 10, 41 }, { 20, 41 }, { 31, 41 } };
    for (int k = 1; k <= 8; ++k)
        QTest::addRow("odd extents, kind %d", k) << r << k << want[k - 1];
    // With reversed edges the top handle still goes to the smaller y, but corners take the stored
    // left and top as they are. The right handle's y is 26, not 25: half of -31 truncates to -15,
    // and 41 - 15 = 26.
    const GVPRect flipped(31, 41, 10, 10);
    QTest::newRow("flipped, top handle on the upper edge") << flipped << 2 << GVPPoint(20, 10);
    QTest::newRow("flipped, right handle on the right edge") << flipped << 5 << GVPPoint(31, 26);
    QTest::newRow("flipped, corner keeps its edges") << flipped << 1 << GVPPoint(31, 41);
    // An edge holding the empty marker must not enter the arithmetic as a coordinate. Handles that
    // need such an edge fall back to the top-left point, here (5, 7).
    const GVPRect empty(5, 7, GVP_RECT_EMPTY, GVP_RECT_EMPTY);
    QTest::newRow("empty, edge handle at top-left") << empty << 7 << GVPPoint(5, 7);
    QTest::newRow("empty, far corner at top-left") << empty << 8 << GVPPoint(5, 7);
    // With just the right edge empty, the bottom-left corner needs left and bottom, which are both
    // real, and stays at (5, 20). The right handle needs the missing edge, so even its y falls
    // back to 7 instead of the centre 13.
    QTest::newRow("empty right only, bottom-left corner")
        << GVPRect(5, 7, GVP_RECT_EMPTY, 20) << 6 << GVPPoint(5, 20);
    QTest::newRow("empty right only, right handle at top-left")
        << GVPRect(5, 7, GVP_RECT_EMPTY, 20) << 5 << GVPPoint(5, 7);
}

void tst_GVDrawShapeHandles::handlePositions()
{
    QFETCH(GVPRect, snap);
    QFETCH(int, kind);
    QFETCH(GVPPoint, pos);
    CGVDrawShape shape;
    shape.NbcSetSnapRect(snap);
    // GetHdl takes an index from 0 while kinds count from 1. It returns a new handle that the
    // caller has to delete, which the unique_ptr does.
    std::unique_ptr<GVPHdl> hdl(shape.GetHdl(quint16(kind - 1)));
    QVERIFY(hdl);
    QCOMPARE(int(hdl->GetKind()), kind);
    QCOMPARE(hdl->GetPos(), pos);
}

void tst_GVDrawShapeHandles::handleList()
{
    CGVDrawShape shape;
    shape.NbcSetSnapRect(GVPRect(0, 0, 100, 50));
    QCOMPARE(int(shape.GetHdlCount()), 8);
    // Valid indexes are 0 to 7; the first one past the end gives null rather than a handle of
    // another kind.
    QVERIFY(!shape.GetHdl(8));
    GVPHdlList list;
    // A handle already in the list shows that AddToHdlList appends: the glue handle stays at index
    // 0 and the frame handles take 1 to 8.
    list.AddHdl(new GVPHdl(GVPPoint(-5, -5), GVP_HDL_GLUE));
    shape.AddToHdlList(list);
    QCOMPARE(int(list.GetHdlCount()), 9);
    QCOMPARE(int(list.GetObject(0)->GetKind()), int(GVP_HDL_GLUE));
    QCOMPARE(int(list.GetObject(8)->GetKind()), int(GVP_HDL_LWRGT));
    // Handles must point back to their list, whether they were added singly or by the shape.
    for (quint32 i = 0; i < list.GetHdlCount(); ++i)
        QCOMPARE(list.GetObject(i)->GetHdlList(), &list);
    QCOMPARE(list.GetHdl(GVP_HDL_RIGHT)->GetPos(), GVPPoint(100, 25));
    // Frame handles of a list without a view grip 3 units around their point.
    QCOMPARE(list.HitTest(GVPPoint(103, 28)), list.GetHdl(GVP_HDL_RIGHT));
    // x = 104 is 4 units from the handle at x = 100, one more than the grip reaches, though y
    // matches exactly.
    QVERIFY(!list.HitTest(GVPPoint(104, 25)));
    QCOMPARE(int(shape.GetPlusHdlCount(*list.GetObject(1))), 0);
    QVERIFY(!shape.GetPlusHdl(*list.GetObject(1), 0));
}

// The protection flag has to act in three places: on asking for a single handle, on filling a
// list, and on starting a drag.
void tst_GVDrawShapeHandles::resizeProtection()
{
    CGVDrawShape shape;
    shape.NbcSetSnapRect(GVPRect(0, 0, 100, 50));
    shape.m_bResizeProtect = 1;
    QVERIFY(!shape.GetHdl(0));
    GVPHdlList list;
    shape.AddToHdlList(list);
    QCOMPARE(int(list.GetHdlCount()), 0);
    // This handle is made by hand with a valid kind and position, so the refusal below comes from
    // the flag and not from a missing handle.
    GVPHdl hdl(GVPPoint(100, 50), GVP_HDL_LWRGT);
    CGVDragStat drag;
    startDrag(drag, hdl, GVPPoint(150, 90));
    QCOMPARE(shape.BegDrag(drag), 0);
}

// Only kinds 1 to 8 may start a drag. The rows probe both ends of that range, the values just
// outside it, a glue handle and a drag without a handle.
void tst_GVDrawShapeHandles::begDragAcceptsFrameHandlesOnly_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("withHandle");
    QTest::addColumn<int>("result");
    QTest::newRow("no handle") << 1 << false << 0;
    QTest::newRow("kind 0") << 0 << true << 0;
    QTest::newRow("top-left") << 1 << true << 1;
    QTest::newRow("bottom-right") << 8 << true << 1;
    QTest::newRow("path point") << 9 << true << 0;
    QTest::newRow("glue point") << 15 << true << 0;
}

void tst_GVDrawShapeHandles::begDragAcceptsFrameHandlesOnly()
{
    QFETCH(int, kind);
    QFETCH(bool, withHandle);
    QFETCH(int, result);
    CGVDrawShape shape;
    shape.NbcSetSnapRect(GVPRect(0, 0, 100, 50));
    GVPHdl hdl(GVPPoint(0, 0), GVPHdlKind(kind));
    CGVDragStat drag;
    drag.Reset(GVPPoint(0, 0));
    if (withHandle)
        drag.SetHdl(&hdl);
    QCOMPARE(shape.BegDrag(drag), result);
    // MovDrag answers 1 even in the rows where BegDrag refused, so it does not repeat the handle
    // check. Callers must respect the result of BegDrag.
    QCOMPARE(shape.MovDrag(drag), 1);
}

void tst_GVDrawShapeHandles::dragRect_data()
{
    QTest::addColumn<GVPRect>("snap");
    QTest::addColumn<int>("kind");
    QTest::addColumn<GVPPoint>("to");
    QTest::addColumn<int>("ortho");
    QTest::addColumn<int>("bigOrtho");
    QTest::addColumn<GVPRect>("expected");
    const GVPRect r(0, 0, 100, 50);
    QTest::newRow("corner, free") << r << 8 << GVPPoint(150, 90) << 0 << 0 << GVPRect(0, 0, 150, 90);
    // The width grows by 150 / 100 = 1.5 and the height by 90 / 50 = 1.8. Taking the smaller
    // factor gives a height of 50 * 1.5 = 75; the next row takes 1.8 and gets a width of 180.
    QTest::newRow("corner, ortho, smaller factor wins") << r << 8 << GVPPoint(150, 90) << 1 << 0
                                                        << GVPRect(0, 0, 150, 75);
    QTest::newRow("corner, ortho, larger factor wins") << r << 8 << GVPPoint(150, 90) << 1 << 1
                                                       << GVPRect(0, 0, 180, 90);
    // The bottom-right corner stays fixed. The width doubles to 200, a larger factor than 60 / 50
    // for the height, so the height becomes 100 and the top moves to 50 - 100 = -50.
    QTest::newRow("top-left corner, ortho, width follows") << r << 1 << GVPPoint(-100, -10) << 1 << 1
                                                           << GVPRect(-100, -50, 100, 50);
    // An edge handle drives one axis, and the other is scaled about its centre: the width doubles,
    // so the height becomes 100 around y = 25, from -25 to 75. The pointer's own y of 20 plays no
    // part.
    QTest::newRow("right edge, ortho, height about the centre") << r << 5 << GVPPoint(200, 20) << 1 << 0
                                                                << GVPRect(0, -25, 200, 75);
    QTest::newRow("bottom edge, ortho, width about the centre") << r << 7 << GVPPoint(0, 100) << 1 << 0
                                                                << GVPRect(-50, 0, 150, 100);
    QTest::newRow("right edge, free, height stays") << r << 5 << GVPPoint(200, 20) << 0 << 0
                                                    << GVPRect(0, 0, 200, 50);
    // Left and top move past right and bottom, giving (150, 80, 100, 50) before the edges are put
    // in order.
    QTest::newRow("across the opposite corner") << r << 1 << GVPPoint(150, 80) << 0 << 0
                                                << GVPRect(100, 50, 150, 80);
    // Factors are compared by size without sign: 50 / 100 = 0.5 is smaller than 50 / 50 = 1, so
    // the height shrinks to 25.
    QTest::newRow("corner turned over, height follows the x factor") << r << 8 << GVPPoint(-50, 50) << 1 << 0
                                                                     << GVPRect(-50, 0, 0, 25);
    // Here the y factor 1.8 is the larger one and gives a width of 180. It must extend to the
    // left, where the pointer is, so left becomes -180.
    QTest::newRow("corner turned over, width stays on the pointer's side")
        << r << 8 << GVPPoint(-50, 90) << 1 << 1 << GVPRect(-180, 0, 0, 90);
    // The old height is 0, so no factor can be formed from it. The edge drag leaves the width at
    // 100 instead of dividing by zero.
    QTest::newRow("flat rectangle, edge skips its correction") << GVPRect(0, 0, 100, 0) << 7 << GVPPoint(50, 40)
                                                               << 1 << 0 << GVPRect(0, 0, 100, 40);
    // The width would be 100 * 40 divided by the old height. With that height 0 the division is
    // left out and 4000 remains.
    QTest::newRow("flat rectangle, corner keeps the product undivided")
        << GVPRect(0, 0, 100, 0) << 8 << GVPPoint(200, 40) << 1 << 0 << GVPRect(0, 0, 4000, 40);
    QTest::newRow("no grip moves nothing") << r << 0 << GVPPoint(150, 90) << 1 << 0 << r;
    // Both results lie close to the 32-bit limit of 2147483647, so an intermediate overflow or a
    // rounded factor would show up in the edges.
    QTest::newRow("huge factors stay exact") << GVPRect(0, 0, 1, 1) << 8 << GVPPoint(2000000000, 1000000000) << 1
                                             << 1 << GVPRect(0, 0, 2000000000, 2000000000);
}

void tst_GVDrawShapeHandles::dragRect()
{
    QFETCH(GVPRect, snap);
    QFETCH(int, kind);
    QFETCH(GVPPoint, to);
    QFETCH(int, ortho);
    QFETCH(int, bigOrtho);
    QFETCH(GVPRect, expected);
    CGVDrawShape shape;
    shape.NbcSetSnapRect(snap);
    FakeDragView view(ortho, bigOrtho);
    GVPHdl hdl(GVPPoint(0, 0), GVPHdlKind(kind));
    CGVDragStat drag;
    startDrag(drag, hdl, to);
    drag.SetView(&view);
    // Kind 0 stands for a drag without a handle, so the one set by startDrag is taken away again.
    if (kind == 0)
        drag.SetHdl(nullptr);
    QCOMPARE(shape.ImpDragCalcRect(drag), expected);
    // Without a view the orthogonal option counts as off.
    drag.SetView(nullptr);
    // A view with the option off supplies the reference result. For the ortho corner rows that is
    // the free rectangle (0, 0, 150, 90), which the drag without a view must reproduce.
    FakeDragView free(0, bigOrtho);
    drag.SetView(&free);
    const GVPRect loose = shape.ImpDragCalcRect(drag);
    drag.SetView(nullptr);
    QCOMPARE(shape.ImpDragCalcRect(drag), loose);
}

void tst_GVDrawShapeHandles::endDragAppliesWithNotification()
{
    RecordingUserCall call;
    CGVDataModel model;
    CGVPage page(&model);
    // The page takes over the shape on insertion, so the test does not delete it.
    auto* shape = new CGVDrawShape;
    page.InsertObject(shape);
    shape->NbcSetSnapRect(GVPRect(0, 0, 100, 50));
    // The recorder is attached after the rectangle is set, so the set-up cannot leave an entry in
    // the call list.
    shape->m_pUserCall = &call;
    GVPHdl hdl(GVPPoint(100, 50), GVP_HDL_LWRGT);
    CGVDragStat drag;

    // EndDrag still reports success for a drag without movement, but must send no notification.
    startDrag(drag, hdl, GVPPoint(100, 50));
    QCOMPARE(shape->EndDrag(drag), 1);
    QVERIFY2(call.calls.isEmpty(), "a drag that ends where it started changes nothing");

    startDrag(drag, hdl, GVPPoint(150, 90));
    QCOMPARE(shape->BegDrag(drag), 1);
    QCOMPARE(shape->EndDrag(drag), 1);
    QCOMPARE(shape->GetSnapRect(), GVPRect(0, 0, 150, 90));
    QVERIFY(!call.calls.isEmpty());
    // The first notification carries the rectangle from before the change, so a listener can still
    // tell which area the shape used to cover.
    QCOMPARE(call.calls.first().rcOld, GVPRect(0, 0, 100, 50));
    QVERIFY(model.IsChanged());
    // The shape lives until the page is destroyed at the end of the test; detaching the recorder
    // keeps that teardown from reporting to it.
    shape->m_pUserCall = nullptr;
}

void tst_GVDrawShapeHandles::dragOutlineFollowsThePointer()
{
    CGVDrawShape shape;
    shape.NbcSetSnapRect(GVPRect(0, 0, 100, 50));
    GVPHdl hdl(GVPPoint(0, 0), GVP_HDL_UPLFT);
    CGVDragStat drag;
    startDrag(drag, hdl, GVPPoint(150, 80));
    YPLXPolyPolygon poly;
    // Two leftover polygons show that TakeDragPoly replaces the content of its argument instead of
    // adding to it.
    poly.Insert(YPLXPolygon(GVPRect(1, 1, 2, 2), 0, 0));
    poly.Insert(YPLXPolygon(GVPRect(1, 1, 2, 2), 0, 0));
    shape.TakeDragPoly(drag, poly);
    QCOMPARE(int(poly.Count()), 1);
    QCOMPARE(rectOfPoly(poly), GVPRect(100, 50, 150, 80));
    // The outline is a preview: the shape keeps its own rectangle until EndDrag.
    QCOMPARE(shape.GetSnapRect(), GVPRect(0, 0, 100, 50));
    QVERIFY(shape.GetDragComment(drag, 0, 0).isEmpty());
}

void tst_GVDrawShapeHandles::createGesture()
{
    CGVDrawShape shape;
    CGVDragStat drag;
    drag.Reset(GVPPoint(40, 30));
    drag.NextPoint();
    drag.NextMove(GVPPoint(10, 5));
    QCOMPARE(shape.BegCreate(drag), 1);
    QCOMPARE(drag.IsOrtho4Allowed(), 1);
    // BegCreate stores the action rectangle already in order, although the pointer moved up and to
    // the left of the start.
    QCOMPARE(drag.GetActionRect(), GVPRect(10, 5, 40, 30));
    QCOMPARE(shape.GetSnapRect(), GVPRect(10, 5, 40, 30));

    drag.NextMove(GVPPoint(0, 60));
    QCOMPARE(shape.MovCreate(drag), 1);
    // The action rectangle is the create rectangle before it is put in order.
    QCOMPARE(drag.GetActionRect(), GVPRect(40, 30, 0, 60));
    QCOMPARE(shape.GetSnapRect(), GVPRect(0, 30, 40, 60));
    // The flag is still set after the GetSnapRect call above, so reading the rectangle does not
    // clear it.
    QCOMPARE(shape.m_bSnapRectDirty, 1u);

    YPLXPolyPolygon poly;
    shape.TakeCreatePoly(drag, poly);
    QCOMPARE(int(poly.Count()), 1);
    QCOMPARE(rectOfPoly(poly), GVPRect(0, 30, 40, 60));

    // No MovCreate follows this move, so EndCreate has to take the last pointer position from the
    // drag itself.
    drag.NextMove(GVPPoint(70, 90));
    QCOMPARE(shape.EndCreate(drag, 0), 1);
    QCOMPARE(shape.GetSnapRect(), GVPRect(40, 30, 70, 90));
    QCOMPARE(shape.BckCreate(drag), 0);
    QCOMPARE(int(shape.GetCreatePointer()), 5);
}

// Ending needs two points unless the command is 2, which forces it. Command 1 has no such effect
// and relies on the second point.
void tst_GVDrawShapeHandles::endCreate_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("result");
    QTest::newRow("one point refuses") << 1 << 0 << 0;
    QTest::newRow("one point, forced end") << 1 << 2 << 1;
    QTest::newRow("two points") << 2 << 0 << 1;
    QTest::newRow("two points, other command") << 2 << 1 << 1;
}

void tst_GVDrawShapeHandles::endCreate()
{
    QFETCH(int, points);
    QFETCH(int, cmd);
    QFETCH(int, result);
    CGVDrawShape shape;
    CGVDragStat drag;
    drag.Reset(GVPPoint(5, 5));
    if (points > 1)
        drag.NextPoint();
    // Moving does not count as adding a point: the one-point rows also move to (20, 30) and remain
    // at one.
    drag.NextMove(GVPPoint(20, 30));
    QCOMPARE(shape.EndCreate(drag, cmd), result);
}

void tst_GVDrawShapeHandles::createFromCentre()
{
    CGVDrawShape shape;
    FakeDragView view(0, 0, 1);
    CGVDragStat drag;
    drag.Reset(GVPPoint(10, 10));
    drag.NextPoint();
    drag.NextMove(GVPPoint(20, 30));
    drag.SetView(&view);
    QCOMPARE(shape.EndCreate(drag, 0), 1);
    // The start point (10, 10) is the centre. The pointer is 10 to the right and 20 below, and
    // mirroring those distances gives left 0 and top -10.
    QCOMPARE(shape.GetSnapRect(), GVPRect(0, -10, 20, 30));
}

void tst_GVDrawShapeHandles::rotatePointAndSize_data()
{
    QTest::addColumn<GVPRect>("snap");
    QTest::addColumn<int>("distance");
    QTest::addColumn<GVPPoint>("point");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The rotate point lies above the middle of the upper edge by the given distance: x = 50, y =
    // 0 - 10. Sizes include both edges, so 0 to 100 counts 101.
    QTest::newRow("plain") << GVPRect(0, 0, 100, 50) << 10 << GVPPoint(50, -10) << 101 << 51;
    // Reversed edges keep the sign and still count both ends: 0 - 100 - 1 = -101. The point uses
    // the upper edge y = 0, not the stored top of 50.
    QTest::newRow("reversed edges count inclusively") << GVPRect(100, 50, 0, 0) << 0 << GVPPoint(50, 0) << -101
                                                      << -51;
    // Without real extents there is no centre, so the distance is taken off both coordinates of
    // the top-left point: (7 - 4, 9 - 4).
    QTest::newRow("empty") << GVPRect(7, 9, GVP_RECT_EMPTY, GVP_RECT_EMPTY) << 4 << GVPPoint(3, 5) << 0 << 0;
    // One empty side is enough to lose the centre: the point is (0, 0), not (5, 0). The width is
    // still counted as 11.
    QTest::newRow("empty height only") << GVPRect(0, 0, 10, GVP_RECT_EMPTY) << 0 << GVPPoint(0, 0) << 11 << 0;
}

void tst_GVDrawShapeHandles::rotatePointAndSize()
{
    QFETCH(GVPRect, snap);
    QFETCH(int, distance);
    QFETCH(GVPPoint, point);
    QFETCH(int, width);
    QFETCH(int, height);
    CGVDrawShape shape;
    shape.NbcSetSnapRect(snap);
    QCOMPARE(shape.GetRotatePoint(distance), point);
    const GVPSize size = shape.GetRotateSize();
    QCOMPARE(int(size.cx), width);
    QCOMPARE(int(size.cy), height);
}

void tst_GVDrawShapeHandles::outlineIsTheBoundRectangle()
{
    CGVDrawShape shape;
    shape.NbcSetSnapRect(GVPRect(10, 20, 110, 70));
    YPLXPolyPolygon poly;
    shape.TakeXorPoly(poly, 0);
    QCOMPARE(int(poly.Count()), 1);
    const YPLXPolygon& p = poly[0];
    QCOMPARE(int(p.GetPointCount()), 5);
    // Four corners plus a repeated first point close the outline. The loop below makes sure that
    // none of them is a curve control point, so the sides are straight.
    QCOMPARE(p[0], p[4]);
    QCOMPARE(rectOfPoly(poly), GVPRect(10, 20, 110, 70));
    for (quint16 i = 0; i < p.GetPointCount(); ++i)
        QVERIFY(!p.IsControl(i));
}

// The macro supplies a main without a GUI application. The moc output is included below because
// the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_GVDrawShapeHandles)
#include "tst_gvdrawshapehandles.moc"
