/*
 * Runs CGVDrawShape::SnapToEdge over tables of points and compares both the returned flag and the
 * point it writes. The first table gives a base shape its snap rectangle directly and probes the
 * catch distances, ties and empty edges. The second turns a real rectangle first, to show that the
 * snap rectangle after the turn is what counts. The designer form is set once for all tests here
 * and the runtime form is restored at the end.
 */
#include "kernel/items/gvglobal.h"
#include "kernel/shapes/gvrectshape.h"
#include "tests/kernel/view/gesturehost.h"

#include <QtTest/QtTest>

#include <cmath>

// addColumn and QFETCH keep these types in a QVariant, which needs them declared as metatypes
// before their first use.
Q_DECLARE_METATYPE(GVPPoint)
Q_DECLARE_METATYPE(GVPRect)

// The designer's pull of a point onto a shape's outline: an edge middle
// within 64 (the left one within 32), measured as |dx| + |dy|, else the
// nearest edge line within 32 while the point lies within 32 of the snap
// rectangle.
class tst_GVSnapToEdge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GV_GLOBAL::SetForm(GV_FORM_DESIGNER); }
    void cleanupTestCase() { GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME); }
    void pullsOntoTheOutline_data();
    void pullsOntoTheOutline();
    void rotatedShapeSnapsToItsSnapRectangle_data();
    void rotatedShapeSnapsToItsSnapRectangle();
};

namespace {

// The values go in by position, so their order has to match the addColumn calls. In rows that do
// not snap, out equals in: a miss still writes the point.
void row(const char* name, const GVPRect& rect, GVPPoint in, GVPPoint out, bool snapped)
{
    QTest::newRow(name) << rect << in << out << snapped;
}

} // namespace

void tst_GVSnapToEdge::pullsOntoTheOutline_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<GVPPoint>("in");
    QTest::addColumn<GVPPoint>("out");
    QTest::addColumn<bool>("snapped");
    const GVPRect r(0, 0, 200, 100);
    // The middles: top (100, 0), right (200, 50), bottom (100, 100), left (0, 50).
    row("top middle at 30", r, GVPPoint(100, 30), GVPPoint(100, 0), true);
    row("left middle at 20", r, GVPPoint(20, 50), GVPPoint(0, 50), true);
    row("left middle at 40 is out of its catch", r, GVPPoint(40, 50), GVPPoint(40, 50), false);
    // 10 + 40 = 50 from the right middle, so the point jumps along the edge too and not just onto
    // the line.
    row("right middle from outside", r, GVPPoint(210, 10), GVPPoint(200, 50), true);
    row("bottom line below", r, GVPPoint(150, 120), GVPPoint(150, 100), true);
    row("far outside", r, GVPPoint(300, 300), GVPPoint(300, 300), false);
    row("right middle at 63", r, GVPPoint(263, 50), GVPPoint(200, 50), true);
    // The middle's limit is exclusive: 63 is caught and 64 is not. At 64 to the right of the shape
    // the edge line is out of reach as well.
    row("right middle at 64 misses, outside the catch", r, GVPPoint(264, 50), GVPPoint(264, 50), false);
    row("bottom middle at 63", r, GVPPoint(100, 163), GVPPoint(100, 100), true);
    row("top middle at 63 inside", r, GVPPoint(130, 33), GVPPoint(100, 0), true);
    // The same distances on the left pull onto the middle only below 32.
    row("left middle at 31", r, GVPPoint(-21, 60), GVPPoint(0, 50), true);
    // 22 + 10 = 32 just misses the left middle, but the left line is only 22 away, so x is pulled
    // and y stays 60.
    row("left middle at 32 pulls onto the line", r, GVPPoint(-22, 60), GVPPoint(0, 60), true);
    row("right middle at 32 pulls onto the middle", r, GVPPoint(222, 60), GVPPoint(200, 50), true);
    row("left at 60 is outside the catch", r, GVPPoint(-50, 60), GVPPoint(-50, 60), false);
    // |dx| + |dy|: 70 from the top middle, though 50 straight.
    row("distance is the sum of both offsets", r, GVPPoint(140, 30), GVPPoint(140, 0), true);
    // Unlike the middles, the lines include their limit: at exactly 32 both the left and the
    // bottom line pull.
    row("edge of the catch is inside", r, GVPPoint(-32, 132), GVPPoint(0, 100), true);
    // One step further left, and the bottom line no longer pulls either, although it is still 32
    // away.
    row("one past the catch", r, GVPPoint(-33, 132), GVPPoint(-33, 132), false);
    const GVPRect big(0, 0, 400, 300);
    // The flag tells that a line caught the point, not that the point moved.
    row("on the left line: pulled, not moved", big, GVPPoint(0, 100), GVPPoint(0, 100), true);
    row("a corner pulls both ways", big, GVPPoint(390, 10), GVPPoint(400, 0), true);
    row("inside, far from every line", big, GVPPoint(200, 150), GVPPoint(200, 150), false);
    row("horizontal line only", big, GVPPoint(100, 20), GVPPoint(100, 0), true);
    row("vertical line only", big, GVPPoint(380, 80), GVPPoint(400, 80), true);
    // Both lines of a narrow shape within 32: the nearer wins, ties the left.
    const GVPRect narrow(0, 0, 60, 400);
    row("narrow: left is nearer", narrow, GVPPoint(25, 100), GVPPoint(0, 100), true);
    // 31 from the left line and 29 from the right one: both are in reach, and the smaller distance
    // decides.
    row("narrow: right is nearer", narrow, GVPPoint(31, 100), GVPPoint(60, 100), true);
    row("narrow: a tie keeps the left", narrow, GVPPoint(30, 100), GVPPoint(0, 100), true);
    row("narrow: only the right in reach", narrow, GVPPoint(35, 100), GVPPoint(60, 100), true);
    // Empty: right and bottom hold -32767.
    const GVPRect empty(0, 0, GVP_RECT_EMPTY, GVP_RECT_EMPTY);
    row("empty rectangle, at its corner", empty, GVPPoint(0, 0), GVPPoint(0, 0), false);
    row("empty rectangle, near its corner", empty, GVPPoint(10, 10), GVPPoint(10, 10), false);
    row("empty rectangle, far", empty, GVPPoint(-500, 900), GVPPoint(-500, 900), false);
    // One empty edge is enough to stop the snap, even 5 below the top middle.
    row("empty bottom only", GVPRect(0, 0, 100, GVP_RECT_EMPTY), GVPPoint(50, 5), GVPPoint(50, 5), false);
}

void tst_GVSnapToEdge::pullsOntoTheOutline()
{
    QFETCH(GVPRect, rect);
    QFETCH(GVPPoint, in);
    QFETCH(GVPPoint, out);
    QFETCH(bool, snapped);
    // The base shape keeps the snap rectangle it is given, empty edges too.
    CGVDrawShape shape;
    shape.m_rcSnap = rect;
    QCOMPARE(shape.GetSnapRect(), rect);
    // No row expects (-1, -1), so a call that fails to write its result is noticed.
    GVPPoint got(-1, -1);
    QCOMPARE(shape.SnapToEdge(got, in), snapped);
    QCOMPARE(got, out);
}

void tst_GVSnapToEdge::rotatedShapeSnapsToItsSnapRectangle_data()
{
    QTest::addColumn<GVPPoint>("in");
    QTest::addColumn<GVPPoint>("out");
    QTest::addColumn<bool>("snapped");
    // 200 x 100 at (100, 100) turned a quarter about its centre (200, 150):
    // its outline is the rectangle (150, 50, 250, 250).
    QTest::newRow("top middle") << GVPPoint(200, 20) << GVPPoint(200, 50) << true;
    QTest::newRow("right middle") << GVPPoint(290, 140) << GVPPoint(250, 150) << true;
    QTest::newRow("left middle within 32") << GVPPoint(130, 160) << GVPPoint(150, 150) << true;
    QTest::newRow("left line") << GVPPoint(125, 200) << GVPPoint(150, 200) << true;
    // (105, 105) is near the corner of the unturned frame, but 45 left of the turned outline.
    QTest::newRow("the unturned frame's corner does not count") << GVPPoint(105, 105) << GVPPoint(105, 105)
                                                                << false;
    // 20 below the unturned frame, which would catch it, but 50 left of the turned one.
    QTest::newRow("outside the turned outline's catch") << GVPPoint(100, 220) << GVPPoint(100, 220) << false;
}

void tst_GVSnapToEdge::rotatedShapeSnapsToItsSnapRectangle()
{
    QFETCH(GVPPoint, in);
    QFETCH(GVPPoint, out);
    QFETCH(bool, snapped);
    CGVRectShape shape;
    shape.NbcSetSnapRect(GVPRect(100, 100, 300, 200));
    // A quarter turn in hundredths of a degree, with its exact sine and cosine. The 200 x 100
    // frame becomes 100 wide and 200 high about the same centre.
    shape.NbcRotate(GVPPoint(200, 150), 9000, 1.0, 0.0);
    const GVPRect turned = shape.GetSnapRect();
    // Checked first, so that a wrong turn is not taken for a wrong snap.
    QCOMPARE(turned, GVPRect(150, 50, 250, 250));
    GVPPoint got;
    QCOMPARE(shape.SnapToEdge(got, in), snapped);
    QCOMPARE(got, out);
}

QTEST_MAIN(tst_GVSnapToEdge)
#include "tst_gvsnaptoedge.moc"
