/*
 * Checks what a handle reports about itself and how a GVPHdlList orders, finds and focuses its
 * handles. Single handles are asked for their pointer and hit area, while lists are filled through
 * AddHdl and then hit-tested, sorted or walked. A list owns the heap handles added to it until
 * RemoveHdl gives one back to the caller. Handles built on the stack are kept out of the lists for
 * that reason.
 */
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvphdlbezwgt.h"
#include "kernel/view/gvphdlline.h"
#include "kernel/view/gvphdllist.h"
#include "markviewkit.h"

#include <QtTest/QtTest>

// QtTest runs the private slots in the order of declaration. A slot ending in _data fills a table
// first, and the slot of the same name then runs once per row, so column names and types must
// match its QFETCH lines.
class tst_GVPHdl : public QObject
{
    Q_OBJECT

private slots:
    void pointer_data();
    void pointer();
    void hitSize_data();
    void hitSize();
    void focus();
    void listHitOrder();
    void hitWithView_data();
    void hitWithView();
    void sortOrder();
    void sortKeepsFocusIndex();
    void travel();
    void travelEmpty();
    void nextBigger_data();
    void nextBigger();
    void subclasses();
};

void tst_GVPHdl::pointer_data()
{
    QTest::addColumn<int>("kind");
    // Angles are hundredths of a degree, counted anticlockwise: right (10) turned by 4500 points
    // to the top right and gives 12. Opposite directions share a pointer, so top-left turned by
    // 9000 lands at the bottom left and also gives 12.
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("shearFlags");
    QTest::addColumn<int>("pointer");
    QTest::newRow("top-left") << 1 << 0 << 0 << 14;
    QTest::newRow("top") << 2 << 0 << 0 << 8;
    QTest::newRow("top-right") << 3 << 0 << 0 << 12;
    QTest::newRow("right") << 5 << 0 << 0 << 10;
    QTest::newRow("path point") << 9 << 0 << 0 << 38;
    QTest::newRow("control point") << 10 << 0 << 0 << 39;
    QTest::newRow("radius") << 11 << 0 << 0 << 27;
    QTest::newRow("rotation centre") << 12 << 0 << 0 << 28;
    QTest::newRow("other") << 20 << 0 << 0 << 6;
    QTest::newRow("top turned a quarter") << 2 << 9000 << 0 << 10;
    QTest::newRow("right turned an eighth") << 5 << 4500 << 0 << 12;
    QTest::newRow("top-left turned backwards") << 1 << -4500 << 0 << 8;
    QTest::newRow("corner while rotate-shearing") << 8 << 0 << 1 << 32;
    QTest::newRow("corner while distort-shearing") << 8 << 0 << 2 << 28;
    QTest::newRow("edge while shearing") << 7 << 0 << 1 << 33;
    QTest::newRow("side while shearing") << 4 << 0 << 2 << 34;
    QTest::newRow("top-left turned 45") << 1 << 4500 << 0 << 10;
    QTest::newRow("top-left turned 90") << 1 << 9000 << 0 << 12;
}

void tst_GVPHdl::pointer()
{
    QFETCH(int, kind);
    QFETCH(int, angle);
    QFETCH(int, shearFlags);
    QFETCH(int, pointer);
    GVPHdlList list;
    // Bit 0 of shearFlags is rotate shear and bit 1 is distort shear. Both are kept by the list,
    // while the angle belongs to the handle, so the handle has to be in the list before its
    // pointer is asked for. Kind 8 gives 32 with flag 1 and 28 with flag 2.
    list.SetRotateShear(shearFlags & 1);
    list.SetDistortShear(shearFlags & 2);
    auto* hdl = new GVPHdl(GVPPoint(0, 0), GVPHdlKind(kind));
    hdl->SetDrehWink(angle);
    list.AddHdl(hdl);
    QCOMPARE(hdl->GetPointer(), pointer);
}

void tst_GVPHdl::hitSize_data()
{
    QTest::addColumn<int>("kind");
    // The largest offset from the centre that still hits for a size of 6 by 6. A frame handle at
    // 100 reaches half of that, so 103 hits and 104 misses.
    QTest::addColumn<int>("reach");
    QTest::newRow("frame") << 1 << 3;
    QTest::newRow("control point") << 10 << 3;
    QTest::newRow("glue point, twice small") << 15 << 7;
    QTest::newRow("path point, large") << 9 << 4;
}

void tst_GVPHdl::hitSize()
{
    QFETCH(int, kind);
    QFETCH(int, reach);
    GVPHdl hdl(GVPPoint(100, 100), GVPHdlKind(kind));
    // Both axes are at full reach here, which shows that the area is a square with its border
    // included, not a circle.
    QVERIFY(hdl.IsHit(GVPPoint(100 + reach, 100 - reach), GVPSize(6, 6)));
    QVERIFY(!hdl.IsHit(GVPPoint(100 + reach + 1, 100), GVPSize(6, 6)));
}

void tst_GVPHdl::focus()
{
    GVPHdlList list;
    auto* frame = new GVPHdl(GVPPoint(0, 0), GVP_HDL_UPLFT);
    auto* mirror = new GVPHdl(GVPPoint(5, 5), GVP_HDL_MIRX);
    list.AddHdl(frame);
    list.AddHdl(mirror);
    QVERIFY(frame->IsFocusHdl());
    QVERIFY(!mirror->IsFocusHdl());
    // With this switch on, a frame handle no longer counts as a focus handle, though nothing about
    // the handle itself has changed.
    list.SetMoveOutside(true);
    QVERIFY(!frame->IsFocusHdl());

    QVERIFY(!list.GetFocusHdl());
    list.SetFocusHdl(mirror);
    QCOMPARE(list.GetFocusHdl(), mirror);
    // Not a member of the list, so asking for the focus on it must leave the focus on mirror.
    GVPHdl stranger(GVPPoint(0, 0), GVP_HDL_POLY);
    list.SetFocusHdl(&stranger);
    QCOMPARE(list.GetFocusHdl(), mirror);
    list.ResetFocusHdl();
    QVERIFY(!list.GetFocusHdl());
    list.SetFocusHdl(mirror);
    // The focus was on index 1. Clear also disposes of frame and mirror, so neither pointer may be
    // used after this line.
    list.Clear();
    QVERIFY2(!list.GetFocusHdl(), "a focus index past the end means none");
}

void tst_GVPHdl::listHitOrder()
{
    GVPHdlList list;
    auto* lower = new GVPHdl(GVPPoint(0, 0), GVP_HDL_UPLFT);
    auto* upper = new GVPHdl(GVPPoint(1, 1), GVP_HDL_LWRGT);
    auto* front = new GVPHdl(GVPPoint(2, 2), GVP_HDL_POLY);
    list.AddHdl(lower);
    list.AddHdl(upper);
    // The second argument puts the handle at the front, which makes the order front, lower, upper.
    // The null handle added next is ignored and the count stays 3.
    list.AddHdl(front, 1);
    list.AddHdl(nullptr);
    QCOMPARE(int(list.GetHdlCount()), 3);
    QCOMPARE(list.GetObject(0), front);
    // The three handles all cover (1, 1), so only the search order decides. By default the search
    // runs from the end and finds upper; with the second argument set it runs from the start and
    // finds front.
    QCOMPARE(list.HitTest(GVPPoint(1, 1)), upper);
    QCOMPARE(list.HitTest(GVPPoint(1, 1), 1), front);
    // Continues the backward search behind upper, which is how stacked handles can be reached one
    // after the other.
    QCOMPARE(list.HitTest(GVPPoint(1, 1), 0, 1, upper), lower);
    QCOMPARE(list.GetHdlNum(lower), 1u);
    QCOMPARE(list.GetHdlNum(nullptr), 0xFFFFu);
    // RemoveHdl unlinks the handle without deleting it, so the test has to delete it.
    GVPHdl* taken = list.RemoveHdl(1);
    QCOMPARE(taken, lower);
    delete taken;
    QCOMPARE(list.GetHdl(GVP_HDL_LWRGT), upper);
    QVERIFY(!list.GetHdl(GVP_HDL_UPLFT));
}

void tst_GVPHdl::hitWithView_data()
{
    QTest::addColumn<bool>("view");
    QTest::addColumn<QPoint>("hit");
    QTest::addColumn<QPoint>("miss");
    // With the fixture's view the reach is 4 instead of 3, so the point that just misses moves
    // from 104 to 105.
    QTest::newRow("with a view") << true << QPoint(104, 104) << QPoint(105, 100);
    QTest::newRow("without a view") << false << QPoint(103, 103) << QPoint(104, 100);
}

void tst_GVPHdl::hitWithView()
{
    QFETCH(bool, view);
    QFETCH(QPoint, hit);
    QFETCH(QPoint, miss);
    // A real view, since the list asks it for its scale.
    MarkFixture f;
    // Declared after the fixture and therefore destroyed before it, so the list never outlives the
    // view it points to.
    GVPHdlList list(view ? f.view.get() : nullptr);
    auto* hdl = new GVPHdl(GVPPoint(100, 100), GVP_HDL_UPLFT);
    list.AddHdl(hdl);
    QCOMPARE(list.HitTest(GVPPoint(hit.x(), hit.y())), hdl);
    QVERIFY(!list.HitTest(GVPPoint(miss.x(), miss.y())));
}

void tst_GVPHdl::sortOrder()
{
    GVPHdlList list;
    auto* ref = new GVPHdl(GVPPoint(0, 0), GVP_HDL_REF1);
    auto* glue = new GVPHdl(GVPPoint(0, 0), GVP_HDL_GLUE);
    auto* frame2 = new GVPHdl(GVPPoint(0, 0), GVP_HDL_LWRGT);
    frame2->SetObjHdlNum(7);
    auto* point = new GVPHdl(GVPPoint(0, 0), GVP_HDL_POLY);
    point->SetObjHdlNum(3);
    GVPHdl* ctrl = new GVPHdlBezWgt(point);
    auto* dim = new GVPHdl(GVPPoint(0, 0), GVP_HDL_USER);
    auto* frame1 = new GVPHdl(GVPPoint(0, 0), GVP_HDL_UPLFT);
    auto* axis = new GVPHdl(GVPPoint(0, 0), GVP_HDL_MIRX);
    // Added in an order unlike the expected one, so the result can only come from Sort. Handle
    // frame1 has no number set and still comes before number 3 (point) and number 7 (frame2).
    for (GVPHdl* h : { ref, glue, frame2, ctrl, axis, dim, point, frame1 })
        list.AddHdl(h);
    list.Sort();
    QVector<int> kinds;
    for (quint32 i = 0; i < list.GetHdlCount(); ++i)
        kinds.append(list.GetObject(i)->GetKind());
    // frames and points by number, glue points, grips, plus handles, references
    QCOMPARE(kinds, QVector<int>({ 1, 9, 8, 15, 20, 10, 12, 14 }));
}

void tst_GVPHdl::sortKeepsFocusIndex()
{
    GVPHdlList list;
    auto* glue = new GVPHdl(GVPPoint(0, 0), GVP_HDL_GLUE);
    auto* frame = new GVPHdl(GVPPoint(0, 0), GVP_HDL_UPLFT);
    list.AddHdl(glue);
    list.AddHdl(frame);
    // Stored as index 0. Sort moves frame handles ahead of glue points, so another handle takes
    // that slot.
    list.SetFocusHdl(glue);
    list.Sort();
    // The index stays; the handle at it is now the frame handle.
    QCOMPARE(list.GetFocusHdl(), frame);
}

void tst_GVPHdl::travel()
{
    GVPHdlList list;
    GVPHdl* h[3];
    for (int i = 0; i < 3; ++i) {
        h[i] = new GVPHdl(GVPPoint(i, i), GVP_HDL_POLY);
        list.AddHdl(h[i]);
    }
    // No focus acts as one more stop in the round: forward goes none, 0, 1, 2, none, 0, and
    // backward from none goes to the last handle.
    list.TravelFocusHdl(true);
    QCOMPARE(list.GetFocusHdl(), h[0]);
    list.TravelFocusHdl(true);
    list.TravelFocusHdl(true);
    QCOMPARE(list.GetFocusHdl(), h[2]);
    list.TravelFocusHdl(true);
    QVERIFY2(!list.GetFocusHdl(), "forward from the last leaves none");
    list.TravelFocusHdl(true);
    QCOMPARE(list.GetFocusHdl(), h[0]);
    list.TravelFocusHdl(false);
    QVERIFY(!list.GetFocusHdl());
    list.TravelFocusHdl(false);
    QCOMPARE(list.GetFocusHdl(), h[2]);
}

void tst_GVPHdl::travelEmpty()
{
    GVPHdlList list;
    // With no handles the round consists of the empty stop alone, so the step must neither fail
    // nor invent an index.
    list.TravelFocusHdl(true);
    QVERIFY(!list.GetFocusHdl());
    QCOMPARE(list.GetHdlCount(), 0u);
}

void tst_GVPHdl::nextBigger_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("bigger");
    // Not a plain increment: 3 and 14 map to themselves, while the other rows go up by one.
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("2") << 2 << 3;
    QTest::newRow("3 stays") << 3 << 3;
    QTest::newRow("9") << 9 << 10;
    QTest::newRow("12") << 12 << 13;
    QTest::newRow("14 stays") << 14 << 14;
    QTest::newRow("18") << 18 << 19;
}

void tst_GVPHdl::nextBigger()
{
    QFETCH(int, kind);
    QFETCH(int, bigger);
    QCOMPARE(GVPHdl::GetNextBigger(kind), bigger);
}

void tst_GVPHdl::subclasses()
{
    GVPHdl a(GVPPoint(0, 0), GVP_HDL_REF1);
    GVPHdl b(GVPPoint(50, 0), GVP_HDL_REF2);
    // The line handle refers to a and b instead of copying them, as GetHdl2 returns the address of
    // b. Both must live as long as the line.
    GVPHdlLine line(a, b);
    line.SetPos(GVPPoint(25, 0));
    QCOMPARE(line.GetKind(), GVP_HDL_MIRX);
    QCOMPARE(line.GetHdl2(), &b);
    QVERIFY(line.IsHit(GVPPoint(29, 4), GVPSize(6, 6)));
    // The point lies on handle a, one end of the line, yet misses: the hit area surrounds the line
    // handle's own position at (25, 0).
    QVERIFY(!line.IsHit(GVPPoint(0, 0), GVPSize(6, 6)));

    GVPHdl point(GVPPoint(5, 6), GVP_HDL_POLY);
    point.SetSourceHdlNum(4);
    // Takes its source number from the point it belongs to and keeps a pointer to it. It is a plus
    // handle by type, without being in a list.
    GVPHdlBezWgt ctrl(&point);
    QVERIFY(ctrl.IsPlusHdl());
    QCOMPARE(ctrl.GetSourceHdlNum(), quint16(4));
    QCOMPARE(ctrl.GetPointHdl(), &point);
    QCOMPARE(ctrl.GetPointer(), 39);
}

// The class with Q_OBJECT lives in this source file, so the moc output has to be included after
// it.
QTEST_MAIN(tst_GVPHdl)
#include "tst_gvphdl.moc"
