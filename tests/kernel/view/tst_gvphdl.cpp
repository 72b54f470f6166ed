#include "kernel/view/gvphdl.h"
#include "kernel/view/gvphdllist.h"

#include <QtTest/QtTest>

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
};

void tst_GVPHdl::pointer_data()
{
    QTest::addColumn<int>("kind");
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
}

void tst_GVPHdl::pointer()
{
    QFETCH(int, kind);
    QFETCH(int, angle);
    QFETCH(int, shearFlags);
    QFETCH(int, pointer);
    GVPHdlList list;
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
    list.SetMoveOutside(true);
    QVERIFY(!frame->IsFocusHdl());

    QVERIFY(!list.GetFocusHdl());
    list.SetFocusHdl(mirror);
    QCOMPARE(list.GetFocusHdl(), mirror);
    GVPHdl stranger(GVPPoint(0, 0), GVP_HDL_POLY);
    list.SetFocusHdl(&stranger);
    QCOMPARE(list.GetFocusHdl(), mirror);
    list.ResetFocusHdl();
    QVERIFY(!list.GetFocusHdl());
    list.SetFocusHdl(mirror);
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
    list.AddHdl(front, 1);
    list.AddHdl(nullptr);
    QCOMPARE(int(list.GetHdlCount()), 3);
    QCOMPARE(list.GetObject(0), front);
    QCOMPARE(list.HitTest(GVPPoint(1, 1)), upper);
    QCOMPARE(list.HitTest(GVPPoint(1, 1), 1), front);
    QCOMPARE(list.HitTest(GVPPoint(1, 1), 0, 1, upper), lower);
    QCOMPARE(list.GetHdlNum(lower), 1u);
    QCOMPARE(list.GetHdlNum(nullptr), 0xFFFFu);
    GVPHdl* taken = list.RemoveHdl(1);
    QCOMPARE(taken, lower);
    delete taken;
    QCOMPARE(list.GetHdl(GVP_HDL_LWRGT), upper);
    QVERIFY(!list.GetHdl(GVP_HDL_UPLFT));
}

QTEST_GUILESS_MAIN(tst_GVPHdl)
#include "tst_gvphdl.moc"
