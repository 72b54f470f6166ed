/*
 * Drives CGVDragStat by hand in the order a drag follows: Reset() sets the start, NextPoint()
 * fixes it and opens a current point, and NextMove() shifts that current point. The tests then
 * read back the points, the minimum-move state, the scale factors and the creation rectangle. Only
 * the rectangle test attaches a view, a fake one that carries the choice between centre and
 * corner. Each test builds its own CGVDragStat, so no state passes between them.
 */
#include "kernel/geometry/yplfraction.h"
#include "kernel/view/gvdragstat.h"

#include "tests/kernel/geometry/gvptestformat.h"
#include "tests/kernel/view/fakedragview.h"

#include <QtTest/QtTest>

namespace {

// Counts its own destruction.
class Tracked : public GVPDragUserData
{
public:
    explicit Tracked(int& count) : nCount(count) {}
    // The counter is held by reference, so it must outlive the object that reports to it.
    ~Tracked() override { ++nCount; }
    int& nCount;
};

} // namespace

class tst_GVDragStat : public QObject
{
    Q_OBJECT

private slots:
    void resetLeavesOnePoint();
    void nextPointFixesTheStart();
    void prevPoint();
    void minMoved_data();
    void minMoved();
    void factors_data();
    void factors();
    void createRect_data();
    void createRect();
    void userDataDiesWithTheGesture();
};

void tst_GVDragStat::resetLeavesOnePoint()
{
    CGVDragStat drag;
    QCOMPARE(int(drag.GetPointCount()), 1);
    QCOMPARE(drag.GetActionRect(), GVPRect());
    // Values other than 1 and 0 go in first, so the checks after Reset() prove that it puts them
    // back.
    drag.SetMinMove(5);
    drag.SetFrameDrag(1);
    drag.Reset(GVPPoint(3, 4));
    QCOMPARE(int(drag.GetPointCount()), 1);
    QCOMPARE(drag.GetFirstPoint(), GVPPoint(3, 4));
    QCOMPARE(drag.GetPreviousPoint(), GVPPoint(3, 4));
    QCOMPARE(drag.GetRawPos(), GVPPoint(3, 4));
    QCOMPARE(int(drag.GetMinMove()), 1);
    QCOMPARE(drag.IsFrameDrag(), 0);
    // With one point, that point is both first and current, so the move shifts the start itself to
    // (8, 9) and (3, 4) stays on as the previous position.
    drag.NextMove(GVPPoint(8, 9));
    QCOMPARE(int(drag.GetPointCount()), 1);
    QCOMPARE(drag.GetFirstPoint(), GVPPoint(8, 9));
    QCOMPARE(drag.GetPrevPos(), GVPPoint(3, 4));
}

void tst_GVDragStat::nextPointFixesTheStart()
{
    CGVDragStat drag;
    drag.Reset(GVPPoint(3, 4));
    drag.NextPoint();
    QCOMPARE(int(drag.GetPointCount()), 2);
    QCOMPARE(drag.GetPoint(0), GVPPoint(3, 4));
    QCOMPARE(drag.GetPoint(1), GVPPoint(3, 4));
    drag.NextMove(GVPPoint(10, 10));
    QCOMPARE(drag.GetFirstPoint(), GVPPoint(3, 4));
    QCOMPARE(drag.GetCurrentPoint(), GVPPoint(10, 10));
    // A caller corrects the current point in place; keepRaw fixes the raw one.
    drag.GetCurrentPoint() = GVPPoint(10, 0);
    // Point 1 was set to (10, 0) by hand while the raw position is still (10, 10). Passing true
    // fixes the raw one, so the correction does not survive.
    drag.NextPoint(true);
    QCOMPARE(drag.GetPoint(1), GVPPoint(10, 10));
    QCOMPARE(drag.GetCurrentPoint(), GVPPoint(10, 10));
}

void tst_GVDragStat::prevPoint()
{
    CGVDragStat drag;
    drag.Reset(GVPPoint(1, 1));
    drag.PrevPoint();
    QCOMPARE(int(drag.GetPointCount()), 1);
    QCOMPARE(drag.GetCurrentPoint(), GVPPoint(1, 1));
    drag.NextPoint();
    drag.NextMove(GVPPoint(5, 5));
    drag.NextPoint();
    drag.NextMove(GVPPoint(9, 9));
    QCOMPARE(int(drag.GetPointCount()), 3);
    // The last fixed point goes and the moving one stays: (1, 1), (5, 5), (9, 9) becomes (1, 1),
    // (9, 9).
    drag.PrevPoint();
    QCOMPARE(int(drag.GetPointCount()), 2);
    QCOMPARE(drag.GetPoint(0), GVPPoint(1, 1));
    QCOMPARE(drag.GetCurrentPoint(), GVPPoint(9, 9));
}

void tst_GVDragStat::minMoved_data()
{
    QTest::addColumn<int>("minMove");
    QTest::addColumn<GVPPoint>("probe");
    QTest::addColumn<bool>("moved");
    // The start is (10, 10), so this probe is 2 away on both axes, below the 3 required.
    QTest::newRow("short of the distance") << 3 << GVPPoint(12, 12) << false;
    QTest::newRow("far enough on one axis") << 3 << GVPPoint(13, 10) << true;
    QTest::newRow("backwards counts too") << 3 << GVPPoint(10, 7) << true;
    QTest::newRow("zero distance always moves") << 0 << GVPPoint(10, 10) << true;
}

void tst_GVDragStat::minMoved()
{
    QFETCH(int, minMove);
    QFETCH(GVPPoint, probe);
    QFETCH(bool, moved);
    CGVDragStat drag;
    drag.Reset(GVPPoint(10, 10));
    drag.SetMinMove(quint16(minMove));
    QCOMPARE(drag.CheckMinMoved(probe), moved);
    if (moved) {
        // With a minimum of 3, a distance of 0 would fail by itself, so a true result here comes
        // from the remembered state.
        QVERIFY2(drag.CheckMinMoved(GVPPoint(10, 10)), "once moved, a gesture stays moved");
        drag.Reset(GVPPoint(10, 10));
        QCOMPARE(drag.IsMinMoved(), 0);
    }
}

void tst_GVDragStat::factors_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("ref");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<double>("factor");
    // The factor is (current - ref) / (previous - ref), here (30 - 10) / (20 - 10) = 2.
    QTest::newRow("doubling") << 30 << 20 << 10 << false << 2.0;
    // The divisor would be 10 - 10 = 0; it counts as 1, which gives 20 / 1 = 20.
    QTest::newRow("previous on the reference") << 30 << 10 << 10 << false << 20.0;
    QTest::newRow("fixed") << 30 << 20 << 10 << true << 1.0;
    // Crossing the reference turns the sign: (0 - 10) / (20 - 10) = -1.
    QTest::newRow("mirrored") << 0 << 20 << 10 << false << -1.0;
}

void tst_GVDragStat::factors()
{
    QFETCH(int, current);
    QFETCH(int, previous);
    QFETCH(int, ref);
    QFETCH(bool, fixed);
    QFETCH(double, factor);
    CGVDragStat drag;
    drag.Reset(GVPPoint(previous, previous));
    drag.NextPoint();
    drag.NextMove(GVPPoint(current, current));
    drag.SetRef1(GVPPoint(ref, ref));
    drag.SetHorFixed(fixed);
    drag.SetVerFixed(fixed);
    QCOMPARE(double(drag.GetXFact()), factor);
    QCOMPARE(double(drag.GetYFact()), factor);
}

void tst_GVDragStat::createRect_data()
{
    QTest::addColumn<GVPPoint>("current");
    QTest::addColumn<int>("centre");
    QTest::addColumn<GVPRect>("rect");
    // The start (10, 10) is the centre, so the near corner is the mirrored one: 2 * 10 - 20 = 0
    // and 2 * 10 - 30 = -10.
    QTest::newRow("from the centre") << GVPPoint(20, 30) << 1 << GVPRect(0, -10, 20, 30);
    QTest::newRow("from the corner") << GVPPoint(20, 30) << 0 << GVPRect(10, 10, 20, 30);
    // Dragging up and left gives right < left and bottom < top; a caller that needs an ordered
    // rectangle has to sort it.
    QTest::newRow("left unordered") << GVPPoint(5, 5) << 0 << GVPRect(10, 10, 5, 5);
}

void tst_GVDragStat::createRect()
{
    QFETCH(GVPPoint, current);
    QFETCH(int, centre);
    QFETCH(GVPRect, rect);
    FakeDragView view(0, 1, centre);
    CGVDragStat drag;
    drag.Reset(GVPPoint(10, 10));
    drag.NextPoint();
    drag.NextMove(current);
    drag.SetView(&view);
    GVPRect r;
    drag.TakeCreateRect(r);
    QCOMPARE(r, rect);
}

void tst_GVDragStat::userDataDiesWithTheGesture()
{
    int deleted = 0;
    {
        CGVDragStat drag;
        drag.SetUserData(new Tracked(deleted));
        drag.Reset(GVPPoint(0, 0));
        QCOMPARE(deleted, 1);
        QVERIFY(!drag.GetUserData());
        // No Reset() follows, so this second object can only be deleted by the destructor of drag
        // at the closing brace.
        drag.SetUserData(new Tracked(deleted));
    }
    QCOMPARE(deleted, 2);
}

QTEST_GUILESS_MAIN(tst_GVDragStat)
#include "tst_gvdragstat.moc"
