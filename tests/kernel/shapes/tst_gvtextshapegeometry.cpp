/*
 * Checks the geometry of the text frame against fixed expected rectangles and points. Many tests
 * start from a frame of 100 by 50 units with its top-left corner at the origin, apply one
 * operation and compare m_rcText, the unturned frame, and GetSnapRect, the area it covers on the
 * page. A turn by 90 degrees sends a point (x, y) to (y, -x), which explains the negative values
 * in the turned rows. A drag that BegDrag accepts goes on to MovDrag and ends in EndDrag or
 * BrkDrag.
 */
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/shapes/gvtextshapegeodata.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvphdl.h"

#include "tests/kernel/geometry/gvptestformat.h"
#include "tests/kernel/shape/shapetestkit.h"
#include "tests/kernel/view/fakedragview.h"

#include <cmath>
#include <memory>


namespace {

// Angles are in hundredths of a degree, so 18000 is half a turn: rad(9000) is pi / 2.
double rad(long angle)
{
    return angle * M_PI / 18000.0;
}

// A text frame with the frame, turned and sheared about its top-left corner.
std::unique_ptr<CGVTextShape> frame(const GVPRect& r, long rotation = 0, long shear = 0)
{
    std::unique_ptr<CGVTextShape> s(new CGVTextShape(16u, r));
    s->SetObjType(16);
    // Turning about the corner itself leaves that corner, and with it m_rcText, where it was; only
    // the outline swings round.
    const GVPPoint ref(r.left, r.top);
    if (shear)
        s->NbcShear(ref, shear, std::tan(rad(shear)), 0);
    if (rotation)
        s->NbcRotate(ref, rotation, std::sin(rad(rotation)), std::cos(rad(rotation)));
    return s;
}

// A gesture from a to b on the handle of the given kind (0: none).
struct Gesture
{
    // Leaves the drag with a start point and one further point, enough for a single MovDrag. Kind
    // 0 creates no handle, which BegDrag refuses, and with a null view the frame is dragged
    // freely.
    Gesture(const GVPPoint& a, const GVPPoint& b, int kind, FakeDragView* view = nullptr)
    {
        drag.Reset(a);
        drag.AddPoint(b);
        if (kind) {
            hdl.reset(new GVPHdl(a, GVPHdlKind(kind)));
            drag.SetHdl(hdl.get());
        }
        drag.SetView(view);
    }
    CGVDragStat drag;
    // Owns the handle that drag only points to, so the Gesture has to live as long as its drag is
    // used.
    std::unique_ptr<GVPHdl> hdl;
};

} // namespace

// Geometry of the text frame: handles, rectangles, gestures and transforms.
class tst_GVTextShapeGeometry : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void handles_data();
    void handles();
    void noHandlesWhenProtected();
    void snapRect_data();
    void snapRect();
    void shearKeepsTopEdge();
    void shearIsDroppedForNoShearFrames();
    void mirror_data();
    void mirror();
    void resize_data();
    void resize();
    void drag_data();
    void drag();
    void dragRefused_data();
    void dragRefused();
    void endDragOnTurnedFrame();
    void logicRectOfTurnedFrameStays();
    void snapRectOfTurnedFrame();
    void create_data();
    void create();
    void moveKeepsEmptyEdges();
    void rotatePointAndSize();
    void undoRestoresExactly_data();
    void undoRestoresExactly();
    void transformInfo();
    void snapAndBoundPoints();
    void viewDefaults();
};

void tst_GVTextShapeGeometry::handles_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("n");
    QTest::addColumn<GVPPoint>("pos");
    const GVPRect r(0, 0, 100, 50);
    // Handles run row by row from the top left and leave out the centre: 0 to 2 on top, 3 and 4 at
    // the sides, 5 to 7 at the bottom.
    const QList<GVPPoint> plain = { GVPPoint(0, 0),   GVPPoint(50, 0),  GVPPoint(100, 0), GVPPoint(0, 25),
                                    GVPPoint(100, 25), GVPPoint(0, 50), GVPPoint(50, 50), GVPPoint(100, 50) };
    for (int n = 0; n < 8; ++n)
        QTest::addRow("plain %d", n) << r << 0 << n << plain[n];
    QTest::newRow("turned 90, bottom-right") << r << 9000 << 7 << GVPPoint(50, -100);
    QTest::newRow("turned 90, top middle") << r << 9000 << 1 << GVPPoint(0, -50);
    QTest::newRow("turned 180, right middle") << r << 18000 << 4 << GVPPoint(-100, -25);
    // 100 units at 45 degrees reach 70.7 along both axes, which is rounded to 71.
    QTest::newRow("turned 45, top-right") << r << 4500 << 2 << GVPPoint(71, -71);
    // An unset edge must not be used as a coordinate: the middle and far positions collapse onto
    // the known corner.
    QTest::newRow("empty frame, middle handle at the corner") << GVPRect(5, 6, GVP_RECT_EMPTY, GVP_RECT_EMPTY) << 0 << 6
                                                            << GVPPoint(5, 6);
    QTest::newRow("empty frame, bottom-right at the corner") << GVPRect(5, 6, GVP_RECT_EMPTY, GVP_RECT_EMPTY) << 0 << 7
                                                           << GVPPoint(5, 6);
}

void tst_GVTextShapeGeometry::handles()
{
    QFETCH(GVPRect, rect);
    QFETCH(int, rotation);
    QFETCH(int, n);
    QFETCH(GVPPoint, pos);
    auto s = frame(rect, rotation);
    // The caller owns the returned handle. Its kind is the index plus one, so the kinds 1 to 8 in
    // the drag rows mean the handles 0 to 7.
    std::unique_ptr<GVPHdl> h(s->GetHdl(quint16(n)));
    QVERIFY(h);
    QCOMPARE(h->GetPos(), pos);
    QCOMPARE(int(h->GetKind()), n + 1);
    QCOMPARE(h->GetObj(), s.get());
    QCOMPARE(h->GetDrehWink(), qint64(rotation));
    QVERIFY(!s->GetHdl(8));
}

void tst_GVTextShapeGeometry::noHandlesWhenProtected()
{
    auto s = frame(GVPRect(0, 0, 100, 50));
    s->SetResizeProtect(1);
    for (quint16 n = 0; n < 8; ++n)
        QVERIFY(!s->GetHdl(n));
}

void tst_GVTextShapeGeometry::snapRect_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("shear");
    QTest::addColumn<GVPRect>("snap");
    QTest::newRow("plain") << 0 << 0 << GVPRect(0, 0, 100, 50);
    QTest::newRow("turned 90") << 9000 << 0 << GVPRect(0, -100, 50, 0);
    QTest::newRow("turned 180") << 18000 << 0 << GVPRect(-100, -50, 0, 0);
    QTest::newRow("sheared 45") << 0 << 4500 << GVPRect(-50, 0, 100, 50);
    // The sheared corners (0, 0), (100, 0), (50, 50) and (-50, 50) turn into (0, 0), (0, -100),
    // (50, -50) and (50, 50), and the box around them is the expected rectangle.
    QTest::newRow("sheared 45, turned 90") << 9000 << 4500 << GVPRect(0, -100, 50, 50);
}

void tst_GVTextShapeGeometry::snapRect()
{
    QFETCH(int, rotation);
    QFETCH(int, shear);
    QFETCH(GVPRect, snap);
    // Built without a kind, because the kind constructors switch shearing off.
    CGVTextShape s(GVPRect(0, 0, 100, 50));
    s.NbcShear(GVPPoint(0, 0), shear, std::tan(rad(shear)), 0);
    s.NbcRotate(GVPPoint(0, 0), rotation, std::sin(rad(rotation)), std::cos(rad(rotation)));
    QCOMPARE(s.GetSnapRect(), snap);
    // A text frame's bound rectangle is its snap rectangle.
    QCOMPARE(s.GetBoundRect(), snap);
    QCOMPARE(s.GetRotateAngle(), long(rotation));
    // The shear angle is expected only for a rotation of 0 or 180 degrees. The row turned by 90
    // expects 0 although its snap rectangle shows that the frame is still sheared.
    QCOMPARE(s.GetShearAngle(), rotation == 0 || rotation == 18000 ? long(shear) : 0L);
}

void tst_GVTextShapeGeometry::shearKeepsTopEdge()
{
    CGVTextShape s(GVPRect(10, 20, 110, 60));
    const double tn = std::tan(rad(1000));
    s.NbcShear(GVPPoint(10, 20), 1000, tn, 0);
    QCOMPARE(s.GetSnapPoint(0), GVPPoint(10, 20));
    QCOMPARE(s.GetSnapPoint(1), GVPPoint(110, 20));
    // 40 units times the tangent of 10 degrees is 7.05, so the bottom edge moves left by 7. The
    // angle worked back from 7 / 40 is about 993, which is why the last check allows a difference
    // below 10.
    const int dx = -int(std::floor(40 * tn + 0.5));
    QCOMPARE(s.GetSnapPoint(2), GVPPoint(10 + dx, 60));
    QCOMPARE(s.GetSnapPoint(3), GVPPoint(110 + dx, 60));
    // The angle comes back from the whole-unit outline.
    QVERIFY(std::abs(s.m_aGeo.shear - 1000) < 10);
}

void tst_GVTextShapeGeometry::shearIsDroppedForNoShearFrames()
{
    // Kind constructors set the no-shear flag.
    CGVTextShape s(16u, GVPRect(0, 0, 100, 50));
    s.NbcShear(GVPPoint(0, 0), 1000, std::tan(rad(1000)), 0);
    QCOMPARE(s.m_aGeo.shear, qint64(0));
    QCOMPARE(s.m_aGeo.tanShear, 0.0);
}

void tst_GVTextShapeGeometry::mirror_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<GVPPoint>("a");
    QTest::addColumn<GVPPoint>("b");
    // The rows follow one rule: twice the angle of the line, minus the rotation, plus 180 degrees.
    // A frame turned by 90 on a vertical line gives 180 - 90 + 180 = 270. The value -1 marks a
    // result that is no multiple of 90 degrees.
    QTest::addColumn<int>("expected");
    QTest::newRow("plain, vertical line") << 0 << GVPPoint(200, 0) << GVPPoint(200, 1) << 0;
    QTest::newRow("plain, horizontal line") << 0 << GVPPoint(0, 100) << GVPPoint(1, 100) << 18000;
    QTest::newRow("plain, 45-degree line") << 0 << GVPPoint(0, 0) << GVPPoint(10, 10) << 9000;
    QTest::newRow("turned 90, vertical line") << 9000 << GVPPoint(-7, 0) << GVPPoint(-7, 5) << 27000;
    QTest::newRow("turned 270, -45-degree line") << 27000 << GVPPoint(0, 0) << GVPPoint(10, -10) << 0;
    QTest::newRow("turned 30 is not snapped") << 3000 << GVPPoint(0, 100) << GVPPoint(1, 100) << -1;
}

void tst_GVTextShapeGeometry::mirror()
{
    QFETCH(int, rotation);
    QFETCH(GVPPoint, a);
    QFETCH(GVPPoint, b);
    QFETCH(int, expected);
    auto s = frame(GVPRect(0, 0, 100, 50), rotation);
    // Clears the no-shear flag that the kind constructor set, so a shear left over by the
    // mirroring would show up in the check below.
    s->m_nTextFlags = 0;
    GVPRect snap = s->GetSnapRect();
    s->NbcMirror(a, b);
    if (expected < 0) {
        QVERIFY(s->m_aGeo.rotation % 9000 != 0);
        return;
    }
    QCOMPARE(s->m_aGeo.rotation, qint64(expected));
    QCOMPARE(s->m_aGeo.shear, qint64(0));
    // At a right angle the frame covers exactly the mirrored area.
    GVPPoint p1(snap.left, snap.top), p2(snap.right, snap.bottom);
    MirrorPoint(p1, a, b);
    MirrorPoint(p2, a, b);
    GVPRect want(p1.x, p1.y, p2.x, p2.y);
    want.Justify();
    QCOMPARE(s->GetSnapRect(), want);
}

void tst_GVTextShapeGeometry::resize_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("xNum");
    QTest::addColumn<int>("yNum");
    QTest::addColumn<int>("den");
    QTest::addColumn<GVPRect>("text");
    QTest::addColumn<int>("angle");
    QTest::addColumn<GVPRect>("snap");
    const GVPRect r(0, 0, 100, 50);
    QTest::newRow("grow") << 0 << 2 << 3 << 1 << GVPRect(0, 0, 200, 150) << 0 << GVPRect(0, 0, 200, 150);
    QTest::newRow("shrink by halves") << 0 << 1 << 1 << 2 << GVPRect(0, 0, 50, 25) << 0 << GVPRect(0, 0, 50, 25);
    // A frame turned by 180 degrees extends left and up from its corner. From (100, 0) it covers 0
    // to 100 across and -50 to 0 down, the area that flipping y has to give.
    QTest::newRow("negative y turns by 180") << 0 << 1 << -1 << 1 << GVPRect(100, 0, 200, 50) << 18000
                                             << GVPRect(0, -50, 100, 0);
    QTest::newRow("negative x mirrors only") << 0 << -1 << 1 << 1 << GVPRect(-100, 0, 0, 50) << 0
                                             << GVPRect(-100, 0, 0, 50);
    QTest::newRow("turned 90, grow") << 9000 << 2 << 2 << 1 << GVPRect(0, 0, 200, 100) << 9000
                                     << GVPRect(0, -200, 100, 0);
    QTest::newRow("zero denominator counts as 1") << 9000 << 2 << 2 << 0 << GVPRect(0, 0, 200, 100) << 9000
                                                  << GVPRect(0, -200, 100, 0);
}

void tst_GVTextShapeGeometry::resize()
{
    QFETCH(int, rotation);
    QFETCH(int, xNum);
    QFETCH(int, yNum);
    QFETCH(int, den);
    QFETCH(GVPRect, text);
    QFETCH(int, angle);
    QFETCH(GVPRect, snap);
    auto s = frame(GVPRect(0, 0, 100, 50), rotation);
    s->NbcResize(GVPPoint(0, 0), YPLFraction(xNum, den), YPLFraction(yNum, den));
    QCOMPARE(s->m_rcText, text);
    QCOMPARE(s->m_aGeo.rotation, qint64(angle));
    QCOMPARE(s->GetSnapRect(), snap);
}

void tst_GVTextShapeGeometry::drag_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("kind");
    QTest::addColumn<GVPPoint>("to");
    QTest::addColumn<int>("ortho");
    QTest::addColumn<int>("big");
    QTest::addColumn<GVPRect>("result");
    QTest::newRow("free corner") << 0 << 8 << GVPPoint(150, 150) << 0 << 0 << GVPRect(0, 0, 150, 150);
    // Width asks for a factor of 150 / 100 = 1.5 and height for 150 / 50 = 3. The smaller gives
    // 150 by 75; with big set, the next row takes 3 and gets 300 by 150.
    QTest::newRow("proportional, smaller factor") << 0 << 8 << GVPPoint(150, 150) << 1 << 0 << GVPRect(0, 0, 150, 75);
    QTest::newRow("proportional, big takes the larger") << 0 << 8 << GVPPoint(150, 150) << 1 << 1
                                                        << GVPRect(0, 0, 300, 150);
    // The opposite corner (100, 50) stays fixed. Width asks for 200 / 100 = 2 and height for 10 /
    // 50 = 0.2; the smaller factor leaves 20 by 10 next to that corner.
    QTest::newRow("proportional top-left") << 0 << 1 << GVPPoint(-100, 40) << 1 << 0 << GVPRect(80, 40, 100, 50);
    // Width doubles from 100 to 200, so height doubles to 100 and spreads evenly about the middle
    // line at 25, from -25 to 75.
    QTest::newRow("left edge grows height about the middle") << 0 << 4 << GVPPoint(-100, 25) << 1 << 1
                                                             << GVPRect(-100, -25, 100, 75);
    QTest::newRow("bottom edge grows width about the middle") << 0 << 7 << GVPPoint(0, 100) << 1 << 0
                                                              << GVPRect(-50, 0, 150, 100);
    QTest::newRow("crossing edge is ordered") << 0 << 5 << GVPPoint(-20, 0) << 0 << 0 << GVPRect(-20, 0, 0, 50);
    QTest::newRow("zero width becomes 1") << 0 << 5 << GVPPoint(0, 0) << 0 << 0 << GVPRect(0, 0, 1, 50);
    // The pointer position counts in the unturned frame: (25, -150) turned back is (150, 25), so
    // the right edge goes to 150.
    QTest::newRow("turned 90, right edge") << 9000 << 5 << GVPPoint(25, -150) << 0 << 0 << GVPRect(0, 0, 150, 50);
    QTest::newRow("turned 180, bottom edge") << 18000 << 7 << GVPPoint(-50, -80) << 0 << 0 << GVPRect(0, 0, 100, 80);
}

void tst_GVTextShapeGeometry::drag()
{
    QFETCH(int, rotation);
    QFETCH(int, kind);
    QFETCH(GVPPoint, to);
    QFETCH(int, ortho);
    QFETCH(int, big);
    QFETCH(GVPRect, result);
    auto s = frame(GVPRect(0, 0, 100, 50), rotation);
    FakeDragView view(ortho, big);
    Gesture g(GVPPoint(0, 0), to, kind, &view);
    QVERIFY(s->BegDrag(g.drag));
    QCOMPARE(s->ImpDragCalcRect(g.drag), result);
    // MovDrag reports 1 only when the rectangle changed; the second call at the same position has
    // to give 0.
    QCOMPARE(s->MovDrag(g.drag), result != s->m_rcText ? 1 : 0);
    QCOMPARE(s->MovDrag(g.drag), 0);
    YPLXPolyPolygon poly;
    s->TakeDragPoly(g.drag, poly);
    QCOMPARE(int(poly.Count()), 1);
    s->BrkDrag(g.drag);
    QVERIFY(!g.drag.GetUserData());
    QCOMPARE(s->m_rcText, GVPRect(0, 0, 100, 50));
}

void tst_GVTextShapeGeometry::dragRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("protect");
    QTest::newRow("no handle") << 0 << false;
    QTest::newRow("path point handle") << 9 << false;
    QTest::newRow("resize-protected") << 8 << true;
}

void tst_GVTextShapeGeometry::dragRefused()
{
    QFETCH(int, kind);
    QFETCH(bool, protect);
    auto s = frame(GVPRect(0, 0, 100, 50));
    s->SetResizeProtect(protect ? 1 : 0);
    Gesture g(GVPPoint(0, 0), GVPPoint(10, 10), kind);
    QCOMPARE(s->BegDrag(g.drag), 0);
    // A refused drag must not leave user data behind, as no EndDrag or BrkDrag follows to remove
    // it.
    QVERIFY(!g.drag.GetUserData());
}

void tst_GVTextShapeGeometry::endDragOnTurnedFrame()
{
    // Dragging the left edge of a frame turned by 90 degrees moves its
    // top-left corner along the turned frame, not along the page.
    auto s = frame(GVPRect(0, 0, 100, 50), 9000);
    RecordingUserCall calls;
    s->m_pUserCall = &calls;
    // Turned by 90 degrees, the left edge has its middle at (25, 0). The end point (25, 20) is
    // (-20, 25) in the unturned frame, so the left edge moves to -20 and the width grows to 120.
    Gesture g(GVPPoint(25, 0), GVPPoint(25, 20), 4);
    QVERIFY(s->BegDrag(g.drag));
    QVERIFY(s->MovDrag(g.drag));
    QVERIFY(s->EndDrag(g.drag));
    QVERIFY(!g.drag.GetUserData());
    // The unturned frame grew by 20 on the left, which on the page is its
    // lower edge; the upper edge stays.
    QCOMPARE(s->m_rcText, GVPRect(0, 20, 120, 70));
    QCOMPARE(s->GetSnapRect(), GVPRect(0, -100, 50, 20));
    QCOMPARE(s->m_aGeo.rotation, qint64(9000));
    QCOMPARE(calls.kinds(), QList<int>() << 1);
    // calls was declared after s and is destroyed before it, so the pointer is cleared while both
    // still exist.
    s->m_pUserCall = nullptr;
}

void tst_GVTextShapeGeometry::logicRectOfTurnedFrameStays()
{
    auto s = frame(GVPRect(0, 0, 100, 50), 3000, 0);
    const GVPRect frameBefore = s->m_rcText;
    const GVPRect snapBefore = s->GetSnapRect();
    // Setting a frame to its own logic rectangle must change nothing, even at 30 degrees, where
    // rounding could otherwise make it drift.
    s->SetLogicRect(s->GetLogicRect());
    QCOMPARE(s->m_rcText, frameBefore);
    QCOMPARE(s->GetSnapRect(), snapBefore);
    QCOMPARE(s->m_aGeo.rotation, qint64(3000));
}

void tst_GVTextShapeGeometry::snapRectOfTurnedFrame()
{
    auto s = frame(GVPRect(0, 0, 100, 50), 9000);
    // At 90 degrees width and height change places: to cover 100 by 200 on the page, the unturned
    // frame has to be 200 by 100.
    s->NbcSetSnapRect(GVPRect(10, 10, 110, 210));
    QCOMPARE(s->GetSnapRect(), GVPRect(10, 10, 110, 210));
    QCOMPARE(s->m_aGeo.rotation, qint64(9000));
    auto plain = frame(GVPRect(0, 0, 100, 50));
    // Left and right are given in reverse order and the height is zero; the edges are sorted and
    // the empty height becomes 1.
    plain->NbcSetSnapRect(GVPRect(30, 20, 10, 20));
    QCOMPARE(plain->m_rcText, GVPRect(10, 20, 30, 21));
}

void tst_GVTextShapeGeometry::create_data()
{
    QTest::addColumn<GVPPoint>("a");
    QTest::addColumn<GVPPoint>("b");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<GVPRect>("result");
    QTest::addColumn<int>("done");
    QTest::newRow("two points") << GVPPoint(50, 40) << GVPPoint(10, 20) << 2 << 0 << GVPRect(10, 20, 50, 40) << 1;
    // With only one point both sides are empty and become 1 unit. EndCreate gives 0, so creation
    // goes on until a second point comes or command 2 ends it, as in the next row.
    QTest::newRow("one point goes on") << GVPPoint(10, 20) << GVPPoint(10, 20) << 1 << 0 << GVPRect(10, 20, 11, 21) << 0;
    QTest::newRow("one point, command 2 ends") << GVPPoint(10, 20) << GVPPoint(10, 20) << 1 << 2
                                               << GVPRect(10, 20, 11, 21) << 1;
    QTest::newRow("zero width is 1 wide") << GVPPoint(10, 20) << GVPPoint(10, 60) << 2 << 0 << GVPRect(10, 20, 11, 60)
                                          << 1;
}

void tst_GVTextShapeGeometry::create()
{
    QFETCH(GVPPoint, a);
    QFETCH(GVPPoint, b);
    QFETCH(int, points);
    QFETCH(int, cmd);
    QFETCH(GVPRect, result);
    QFETCH(int, done);
    CGVTextShape s(16u);
    CGVDragStat drag;
    drag.Reset(a);
    QVERIFY(s.BegCreate(drag));
    QCOMPARE(drag.IsOrtho4Allowed(), 1);
    if (points > 1)
        drag.AddPoint(b);
    QVERIFY(s.MovCreate(drag));
    QCOMPARE(drag.GetActionRect(), result);
    QCOMPARE(s.m_rcText, result);
    QCOMPARE(s.EndCreate(drag, cmd), done);
    QCOMPARE(s.m_rcText, result);
    QCOMPARE(s.GetSnapRect(), result);
    QCOMPARE(s.BckCreate(drag), 1);
    YPLXPolyPolygon poly;
    s.TakeCreatePoly(drag, poly);
    QCOMPARE(poly.GetBoundRect().left, result.left);
}

void tst_GVTextShapeGeometry::moveKeepsEmptyEdges()
{
    CGVTextShape s(GVPRect(5, 6, GVP_RECT_EMPTY, GVP_RECT_EMPTY));
    // The empty marker is no coordinate: only left and top move, by 10 and 20, and the other two
    // edges keep the marker unchanged.
    s.NbcMove(GVPSize(10, 20));
    QCOMPARE(s.m_rcText, GVPRect(15, 26, GVP_RECT_EMPTY, GVP_RECT_EMPTY));
    auto t = frame(GVPRect(0, 0, 100, 50), 9000);
    t->NbcMove(GVPSize(-10, 20));
    QCOMPARE(t->m_rcText, GVPRect(-10, 20, 90, 70));
    QCOMPARE(t->GetSnapRect(), GVPRect(-10, -80, 40, 20));
}

void tst_GVTextShapeGeometry::rotatePointAndSize()
{
    auto s = frame(GVPRect(0, 0, 100, 50));
    QCOMPARE(s->GetRotatePoint(10), GVPPoint(50, -10));
    QCOMPARE(s->GetRotateSize(), GVPSize(100, 50));
}

void tst_GVTextShapeGeometry::undoRestoresExactly_data()
{
    QTest::addColumn<int>("op");
    QTest::newRow("move") << 0;
    QTest::newRow("resize") << 1;
    QTest::newRow("rotate") << 2;
    QTest::newRow("shear") << 3;
    QTest::newRow("mirror") << 4;
}

void tst_GVTextShapeGeometry::undoRestoresExactly()
{
    QFETCH(int, op);
    auto s = frame(GVPRect(10, 20, 110, 70), 3000, 0);
    // Without this the kind constructor's no-shear flag would drop the shear applied next, and the
    // saved state would have none to restore.
    s->m_nTextFlags = 0;
    s->NbcShear(GVPPoint(10, 20), 700, std::tan(rad(700)), 0);
    const GVPRect text = s->m_rcText;
    const GeoStat geo = s->m_aGeo;
    const GVPRect snap = s->GetSnapRect();
    std::unique_ptr<GVPObjGeoData> saved(s->NewGeoData());
    QVERIFY(dynamic_cast<CGVTextShapeGeoData*>(saved.get()));
    s->SaveGeoData(*saved);
    switch (op) {
    case 0: s->Move(GVPSize(13, -7)); break;
    case 1: s->Resize(GVPPoint(3, 4), YPLFraction(3, 2), YPLFraction(-1, 3)); break;
    case 2: s->Rotate(GVPPoint(0, 0), 1234, std::sin(rad(1234)), std::cos(rad(1234))); break;
    case 3: s->Shear(GVPPoint(10, 20), 1500, std::tan(rad(1500)), 0); break;
    default: s->Mirror(GVPPoint(0, 0), GVPPoint(3, 10)); break;
    }
    // Makes sure the operation did change something; otherwise the comparisons after RestGeoData
    // would pass without testing it.
    QVERIFY(s->m_rcText != text || s->m_aGeo.rotation != geo.rotation || s->m_aGeo.shear != geo.shear);
    s->RestGeoData(*saved);
    QCOMPARE(s->m_rcText, text);
    QCOMPARE(s->m_aGeo.rotation, geo.rotation);
    QCOMPARE(s->m_aGeo.shear, geo.shear);
    QCOMPARE(s->m_aGeo.sinRotation, geo.sinRotation);
    QCOMPARE(s->m_aGeo.cosRotation, geo.cosRotation);
    QCOMPARE(s->m_aGeo.tanShear, geo.tanShear);
    QCOMPARE(s->GetSnapRect(), snap);
    // All flags were cleared at the start, so this bit has been set since then by the operations
    // or the restore.
    QVERIFY(s->m_nTextFlags & GVP_TEXT_SIZEDIRTY);
}

void tst_GVTextShapeGeometry::transformInfo()
{
    auto check = [](const CGVTextShape& s) {
        // Filled with ones so that bits TakeObjInfo leaves alone read as set.
        quint8 info[3] = { 0xFF, 0xFF, 0xFF };
        s.TakeObjInfo(info);
        return (info[0] << 16) | (info[1] << 8) | info[2];
    };
    auto text = frame(GVPRect(0, 0, 100, 50));
    // Frame: no free rotation bits 6, 7 of byte 0, no bits 0 and 3 of
    // byte 1, no conversion; the solid default fill leaves byte 1 bit 2 off.
    const int plain = check(*text);
    QCOMPARE(plain >> 16, 0x3F);
    QCOMPARE((plain >> 8) & 0xFF, 0x72);
    QCOMPARE(plain & 0x0F, 0x02);
    auto turned = frame(GVPRect(0, 0, 100, 50), 3000);
    // 0x3B is 0x3F without bit 2, which a turn of 30 degrees takes away.
    QCOMPARE(check(*turned) >> 16, 0x3B);
    CGVTextShape notFrame(GVPRect(0, 0, 100, 50));
    QCOMPARE(check(notFrame) >> 16, 0xFF);
}

void tst_GVTextShapeGeometry::snapAndBoundPoints()
{
    auto s = frame(GVPRect(0, 0, 100, 50), 9000);
    QCOMPARE(int(s->GetSnapPointCount()), 4);
    QCOMPARE(s->GetSnapPoint(3), GVPPoint(50, -100));
    // An index past the four corners gives the centre: (50, 25) turned by 90 degrees is (25, -50).
    QCOMPARE(s->GetSnapPoint(9), GVPPoint(25, -50));
    QList<GVPPoint> pts;
    // The entry put in first must be gone afterwards, which shows that GetBoundPts replaces the
    // list instead of adding to it.
    pts << GVPPoint(1, 1);
    s->GetBoundPts(pts);
    QCOMPARE(pts, QList<GVPPoint>() << GVPPoint(0, 0) << GVPPoint(0, -100) << GVPPoint(50, -100) << GVPPoint(50, 0));
}

void tst_GVTextShapeGeometry::viewDefaults()
{
    const GVXDragView& d = GVXDragView::Defaults();
    QCOMPARE(d.IsOrtho(), 0);
    QCOMPARE(d.IsBigOrtho(), 1);
    QCOMPARE(d.IsAngleSnapEnabled(), 0);
    QCOMPARE(d.GetSnapAngle(), 1500L);
    QCOMPARE(d.IsCreatePointByPoint(), 0);
    QCOMPARE(d.IsAutoClosePolys(), 1);
    QCOMPARE(int(d.GetAutoCloseDistPix()), 5);
    QCOMPARE(int(d.GetFreeHandMinDistPix()), 10);
    QCOMPARE(d.IsEliminatePolyPoints(), 0);
    QCOMPARE(d.GetEliminatePolyPointLimitAngle(), 0L);
    QCOMPARE(d.IsCreate1stPointAsCenter(), 0);
    QCOMPARE(d.GetCurrentObjInventor(), 100u);
    // A gesture without a view drags freely.
    auto s = frame(GVPRect(0, 0, 100, 50));
    Gesture g(GVPPoint(100, 50), GVPPoint(150, 150), 8);
    QCOMPARE(s->ImpDragCalcRect(g.drag), GVPRect(0, 0, 150, 150));
}

QTEST_MAIN(tst_GVTextShapeGeometry)
#include "tst_gvtextshapegeometry.moc"
