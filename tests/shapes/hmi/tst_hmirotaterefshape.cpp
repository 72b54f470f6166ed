/*
 * Drives a rotate reference through a test host and checks when its timer runs and which angles
 * its ticks store in the linked shape. Turn builds the scene: a page in a model, the reference
 * with the host as its parent, and a linked rectangle. SetCurrentValue starts or stops the timer,
 * tick() has the host deliver the timer event, and the tests then read the host's timers and log,
 * the reference's step and the rectangle's angle.
 */
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/hmi/hmirotaterefshape.h"
#include "tests/kernel/shape/testhostview.h"

#include <QtTest/QtTest>

namespace {

// A rotate reference turning the page's shape keyed "Fan".
struct Turn
{
    explicit Turn(double max)
    {
        page = model.AllocPage(0);
        model.InsertPage(page);
        ref = new CHMIRotateRefShape;
        ref->SetLinkPathShape(QStringLiteral("Fan"));
        ref->SetMaxValue(max);
        ref->SetParentWnd(&host);
        page->InsertObject(ref);
        fan = new CGVRectShape;
        fan->NbcSetSnapRect(GVPRect(0, 0, 40, 20));
        // The middle of the 40 x 20 rectangle.
        fan->m_ptRotateCenter = GVPPoint(20, 10);
        fan->SetKeyId1(QStringLiteral("Fan"));
        page->InsertObject(fan);
    }
    // Reads the timer id at each call, because starting the timer again may give the reference
    // another id.
    void tick() { host.DoTimerEvent(ref->m_nTimerId); }
    void removeFan()
    {
        // RemoveObject hands the shape back and the caller deletes it. The reference is still on
        // the page at that moment, which is what makes its link to the shape worth testing.
        for (unsigned long i = 0; i < page->count(); ++i)
            if (page->GetObj(i) == fan)
                delete page->RemoveObject(i);
        fan = nullptr;
    }

    // Members are destroyed in reverse order, so the host outlives the model; a reference that
    // stops its timer while being destroyed still needs its host.
    TestHostView host;
    CGVDataModel model;
    CGVPage* page = nullptr;
    CHMIRotateRefShape* ref = nullptr;
    CGVRectShape* fan = nullptr;
};

} // namespace

// The rotate reference: its timer by value and the angles its steps store.
class tst_HMIRotateRefShape : public QObject
{
    Q_OBJECT

private slots:
    void constructed();
    void wholePartSwitches_data();
    void wholePartSwitches();
    void asksForFourHundredMilliseconds();
    void stepAngles_data();
    void stepAngles();
    void maximumBelowOneDoesNotTurn();
    void foreignTimerChangesNothing();
    void timerSpeedRestartsARunningTimer();
    void deletingStopsTheTimer();
    void deletedLinkedShapeIsDropped();
};

void tst_HMIRotateRefShape::constructed()
{
    CHMIRotateRefShape ref;
    // -1 is the start value of the step as well as the mark for no timer.
    QCOMPARE(ref.m_nStep, -1);
    QCOMPARE(ref.m_nTimerId, -1);
    QCOMPARE(ref.m_nTimerPeriod, 400);
    QCOMPARE(ref.m_szPreferred, GVPSize(150, 150));
    // Starts at -1 so that a 0 afterwards must have been written by the getter.
    int flag = -1;
    QVERIFY(ref.GetPropBoolValue(flag, P_ID_GAUGE_AUTO_START));
    QCOMPARE(flag, 0);
    QVERIFY(ref.GetPropBoolValue(flag, P_ID_REVERSE_FLOW));
    QCOMPARE(flag, 0);
}

void tst_HMIRotateRefShape::wholePartSwitches_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<bool>("running");
    QTest::newRow("1 starts") << 0.0 << 1.0 << true;
    QTest::newRow("1.2 counts as 1") << 0.0 << 1.2 << true;
    // The whole part decides: 0.7 gives 0 and stops the timer that 1.0 started, just as 1.2 gives
    // 1 and starts one. Other whole parts, such as 2, leave the timer as it was.
    QTest::newRow("0.7 counts as 0") << 1.0 << 0.7 << false;
    QTest::newRow("2 leaves it running") << 1.0 << 2.0 << true;
    QTest::newRow("2 leaves it stopped") << 0.5 << 2.0 << false;
}

void tst_HMIRotateRefShape::wholePartSwitches()
{
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(bool, running);
    Turn t(12);
    t.ref->SetCurrentValue(first);
    t.ref->SetCurrentValue(second);
    QCOMPARE(t.ref->m_nTimerId != -1, running);
    QCOMPARE(t.host.timers.size(), running ? 1 : 0);
    int on = 0;
    t.ref->GetPropBoolValue(on, P_ID_GAUGE_AUTO_START);
    QCOMPARE(on != 0, running);
    // The value goes on to the linked shape unclamped.
    QCOMPARE(t.fan->GetCurrentValue(), qBound(0.0, second, 100.0));
    QCOMPARE(t.ref->GetCurrentValue(), second);
}

void tst_HMIRotateRefShape::asksForFourHundredMilliseconds()
{
    Turn t(12);
    // Named before the value starts the timer, since the host's log entry carries the shape's name
    // and the period.
    t.ref->m_strName = QStringLiteral("ref");
    t.ref->SetCurrentValue(1);
    QVERIFY(t.host.log.contains(QStringLiteral("RegisterTimerEvent ref 400")));
}

void tst_HMIRotateRefShape::stepAngles_data()
{
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QList<int>>("angles");
    // Angles are hundredths of a degree: 36000 / 4 = 9000 a step. The step begins at -1, hence
    // -9000 first, then 0 up to the full turn at step 4. The next tick goes on with step 1, not 0,
    // because 36000 and 0 are the same position.
    QTest::newRow("four steps") << 4.0 << false << QList<int>{ -9000, 0, 9000, 18000, 27000, 36000, 9000 };
    QTest::newRow("four steps reversed") << 4.0 << true << QList<int>{ 9000, 0, -9000, -18000, -27000, -36000, -9000 };
    // 36000 / 7 is cut to 5142, so the seventh step ends at 7 x 5142 = 35994, and the next tick
    // starts again from 5142 without carrying the missing 6 over.
    QTest::newRow("seven steps of 5142") << 7.0 << false
                                         << QList<int>{ -5142, 0, 5142, 10284, 15426, 20568, 25710, 30852, 35994, 5142 };
}

void tst_HMIRotateRefShape::stepAngles()
{
    QFETCH(double, max);
    QFETCH(bool, reverse);
    QFETCH(QList<int>, angles);
    Turn t(max);
    t.ref->PutPropBoolValue(P_ID_REVERSE_FLOW, reverse ? 1 : 0);
    t.ref->SetCurrentValue(1);
    QList<int> seen;
    for (int i = 0; i < angles.size(); ++i) {
        t.tick();
        seen << t.fan->m_nRotateState;
    }
    QCOMPARE(seen, angles);
}

void tst_HMIRotateRefShape::maximumBelowOneDoesNotTurn()
{
    // A maximum below 1 leaves no whole step to divide the turn into, so ticks must change neither
    // the angle nor the step, even with the timer started.
    Turn t(0.5);
    t.ref->SetCurrentValue(1);
    t.tick();
    t.tick();
    QCOMPARE(t.fan->m_nRotateState, 0);
    QCOMPARE(t.ref->m_nStep, -1);
}

void tst_HMIRotateRefShape::foreignTimerChangesNothing()
{
    Turn t(4);
    t.ref->SetCurrentValue(1);
    // Calls OnTimer directly with an id that is not the reference's own, which must be ignored.
    t.ref->OnTimer(t.ref->m_nTimerId + 77);
    QCOMPARE(t.fan->m_nRotateState, 0);
    QCOMPARE(t.ref->m_nStep, -1);
}

void tst_HMIRotateRefShape::timerSpeedRestartsARunningTimer()
{
    Turn t(4);
    t.ref->m_strName = QStringLiteral("ref");
    t.ref->SetCurrentValue(1);
    t.ref->SetTimerSpeed(100);
    // A new period on a running timer registers once with 100, and the single timer left shows
    // that the old one was removed. On a stopped reference a new period must not start a timer.
    QCOMPARE(t.host.log.filter(QStringLiteral("RegisterTimerEvent ref 100")).size(), 1);
    QCOMPARE(t.host.timers.size(), 1);
    t.ref->SetCurrentValue(0);
    t.ref->SetTimerSpeed(300);
    QVERIFY(t.host.timers.isEmpty());
}

void tst_HMIRotateRefShape::deletingStopsTheTimer()
{
    Turn t(4);
    t.ref->SetCurrentValue(1);
    QCOMPARE(t.host.timers.size(), 1);
    for (unsigned long i = 0; i < t.page->count(); ++i)
        if (t.page->GetObj(i) == t.ref)
            delete t.page->RemoveObject(i);
    // The reference is gone by now, so only the host is asked.
    QVERIFY(t.host.timers.isEmpty());
}

void tst_HMIRotateRefShape::deletedLinkedShapeIsDropped()
{
    Turn t(4);
    t.ref->SetCurrentValue(1);
    t.tick();
    t.removeFan();
    QCOMPARE(t.ref->m_pLinkShape, nullptr);
    t.tick();
    t.ref->SetCurrentValue(0);
    t.ref->SetCurrentValue(1);
    // The one tick with a shape moved the step from -1 to 0. The tick without a shape must not
    // move it on, and stopping and starting must not reset it to -1.
    QCOMPARE(t.ref->m_nStep, 0);
}

QTEST_MAIN(tst_HMIRotateRefShape)
#include "tst_hmirotaterefshape.moc"
