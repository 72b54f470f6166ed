/*
 * Checks the lists that tie broadcasters and listeners together from both sides, and the order in
 * which hints are delivered. The listeners mostly write into a log shared by the test, which is
 * then compared as a whole, so that missing and surplus calls both show up. Among the cases are
 * joining and leaving in the middle of a pass, either side dying first, freed slots being reused,
 * and copies of both sides. Rows of short step scripts drive the slot cases.
 */
#include "kernel/model/gvbroadcaster.h"
#include "kernel/model/gvhint.h"

#include "modeltestkit.h"

#include <QtTest/QtTest>

#include <map>
#include <memory>
#include <vector>

class tst_GVBroadcaster : public QObject
{
    Q_OBJECT

private slots:
    void broadcastInRegistrationOrder();
    void listenerGoesAway();
    void broadcasterGoesAway();
    void listenerLeavesDuringBroadcast();
    void registrationScript_data();
    void registrationScript();
    void joinDuringBroadcast();
    void listenersGoneOnce();
    void slotCap();
    void dyingBroadcasterDetachesAll();
    void copiesRegisterAgain();
    void forwardNamesOrigin();
    void simpleHintAnswersAsBase();
    void modelHintDefaults();
};

namespace {

class GoneCounter : public CGVBroadcaster
{
public:
    int nGone = 0;

protected:
    // Called when the last registration ends, and not while another listener is still there.
    void ListenersGone() override { ++nGone; }
};

} // namespace

class Recorder : public CGVListener
{
public:
    Recorder(QStringList* log, const QString& name) : m_pLog(log), m_strName(name) {}
    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override
    {
        QString what = QString::number(hint.GetKind());
        // A simple hint is logged by its id, which replaces the kind read above.
        if (!hint.IsA(&CGVHint::CreateType))
            what = QStringLiteral("id%1").arg(static_cast<const CGVSimpleHint&>(hint).GetId());
        m_pLog->append(m_strName + QLatin1Char(':') + what);
        if (m_bLeaveOnNotify)
            EndListening(b);
    }
    QStringList* m_pLog;
    QString m_strName;
    // When set, the listener ends its registration from inside Notify, while the broadcaster is
    // still walking its list.
    bool m_bLeaveOnNotify = false;
};

void tst_GVBroadcaster::broadcastInRegistrationOrder()
{
    QStringList log;
    CGVBroadcaster b;
    Recorder one(&log, "one"), two(&log, "two");
    QVERIFY(!b.HasListeners());
    // two registers before one, so that the log shows the order of registration and not that of
    // construction.
    QCOMPARE(two.StartListening(b), 1);
    QCOMPARE(one.StartListening(b), 1);
    QCOMPARE(one.StartListening(b, 1), 0); // no second registration
    b.Broadcast(CGVHint(7));
    QCOMPARE(log, (QStringList{ "two:7", "one:7" }));
    QVERIFY(b.HasListeners());
    QCOMPARE(two.EndListening(b), 1);
    QCOMPARE(two.EndListening(b), 0);
    // Ends the remaining registration from the broadcaster's side, which is why one has nothing
    // left to end afterwards.
    b.Clear();
    QVERIFY(!b.HasListeners());
    QCOMPARE(one.EndListening(b), 0);
}

void tst_GVBroadcaster::listenerGoesAway()
{
    QStringList log;
    CGVBroadcaster b;
    {
        // The listener dies while b lives on. Its destructor must take it off the list, or the
        // broadcast below would call a dead object.
        Recorder gone(&log, "gone");
        gone.StartListening(b);
    }
    QVERIFY(!b.HasListeners());
    b.Broadcast(CGVHint(8));
    QVERIFY(log.isEmpty());
}

void tst_GVBroadcaster::broadcasterGoesAway()
{
    QStringList log;
    Recorder r(&log, "r");
    {
        CGVBroadcaster b;
        r.StartListening(b);
    }
    QCOMPARE(log, QStringList{ "r:id1" }); // told that the sender dies
    // The listener no longer refers to the dead broadcaster: its own end is safe.
}

void tst_GVBroadcaster::listenerLeavesDuringBroadcast()
{
    QStringList log;
    CGVBroadcaster b;
    Recorder first(&log, "first"), second(&log, "second");
    first.m_bLeaveOnNotify = true;
    first.StartListening(b);
    second.StartListening(b);
    b.Broadcast(CGVHint(9));
    b.Broadcast(CGVHint(6));
    // first leaves while kind 9 is being delivered. second must still get that hint although the
    // slot before it was just emptied, and it alone hears kind 6.
    QCOMPARE(log, (QStringList{ "first:9", "second:9", "second:6" }));
}

// Steps: "+X" register X (duplicates refused), "+X!" register without the
// check, "-X" end one registration, "-X*" end all, "b" broadcast kind 7.
void tst_GVBroadcaster::registrationScript_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("heard");
    // Counts the slots, empty ones included, so it can be larger than the number of listeners
    // heard.
    QTest::addColumn<int>("slotCount");

    QTest::newRow("no listeners") << QStringList{ "b" } << QStringList{} << 0;
    QTest::newRow("registration order") << QStringList{ "+A", "+B", "+C", "b" } << QStringList{ "A", "B", "C" } << 3;
    // D takes the slot that B freed and is therefore heard before C, although it registered last.
    QTest::newRow("reused slot keeps the order")
        << QStringList{ "+A", "+B", "+C", "-B", "+D", "b" } << QStringList{ "A", "D", "C" } << 3;
    // The first slot is emptied but stays in the array, so the count remains 2.
    QTest::newRow("removal leaves a hole") << QStringList{ "+A", "+B", "-A", "b" } << QStringList{ "B" } << 2;
    QTest::newRow("duplicate refused") << QStringList{ "+A", "+A", "b" } << QStringList{ "A" } << 1;
    QTest::newRow("twice without the check")
        << QStringList{ "+A", "+A!", "b" } << QStringList{ "A", "A" } << 2;
    QTest::newRow("one registration ends") << QStringList{ "+A", "+A!", "-A", "b" } << QStringList{ "A" } << 2;
    // Both slots are empty and still counted, hence 2 with nobody heard.
    QTest::newRow("all registrations end") << QStringList{ "+A", "+A!", "-A*", "b" } << QStringList{} << 2;
    QTest::newRow("ending an absent listener") << QStringList{ "+A", "-B", "b" } << QStringList{ "A" } << 1;
}

void tst_GVBroadcaster::registrationScript()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, heard);
    QFETCH(int, slotCount);

    QStringList log;
    CGVBroadcaster b;
    std::map<QChar, std::unique_ptr<HintLog>> listeners;
    for (QChar name : QStringLiteral("ABCD"))
        listeners[name] = std::make_unique<HintLog>(&log, QString(name));
    for (const QString& step : steps) {
        if (step == "b") {
            b.Broadcast(CGVHint(7));
            continue;
        }
        HintLog& l = *listeners[step.at(1)];
        // For "+A!" the check argument is 0 and a second registration is made. For "-A*" the last
        // argument is 1 and ends all of them in one call.
        if (step.startsWith('+'))
            l.StartListening(b, step.endsWith('!') ? 0 : 1);
        else
            l.EndListening(b, step.endsWith('*') ? 1 : 0);
    }
    // Keeps just the listener's name, so "A:7" becomes "A".
    for (QString& line : log)
        line = line.section(':', 0, 0);
    QCOMPARE(log, heard);
    QCOMPARE(int(b.GetListenerCount()), slotCount);
}

void tst_GVBroadcaster::joinDuringBroadcast()
{
    QStringList log;
    CGVBroadcaster b;
    HintLog first(&log, "first"), late(&log, "late");
    // late gets the slot behind first while the walk is in progress. A walk limited to the count
    // taken at its start would miss it.
    first.m_pOnNotify = [&late](HintLog&, CGVBroadcaster& from) { late.StartListening(from); };
    first.StartListening(b);
    b.Broadcast(CGVHint(8));
    // The newcomer is reached in the same pass.
    QCOMPARE(log, (QStringList{ "first:8", "late:8" }));
}

void tst_GVBroadcaster::listenersGoneOnce()
{
    GoneCounter b;
    HintLog a, c;
    a.StartListening(b);
    c.StartListening(b);
    a.EndListening(b);
    // c is still registered, so the hook is not due yet.
    QCOMPARE(b.nGone, 0);
    c.EndListening(b);
    QCOMPARE(b.nGone, 1);
    QVERIFY(!b.HasListeners());
}

void tst_GVBroadcaster::slotCap()
{
    // The broadcaster goes first: detaching from its side is cheap.
    std::vector<HintLog> crowd(CGVBroadcaster::MaxListenerSlots);
    CGVBroadcaster b;
    for (HintLog& l : crowd)
        QCOMPARE(l.StartListening(b), 1);
    HintLog extra;
    // Every slot is in use, so the answer is 0, and the refused listener must not keep b on its
    // own list either.
    QCOMPARE(extra.StartListening(b), 0);
    QVERIFY(!extra.IsListening(b));
    // A free slot is reused although the array is full.
    crowd[100].EndListening(b);
    // extra goes into slot 100, which was just freed, so the array does not grow past its limit.
    QCOMPARE(extra.StartListening(b), 1);
    QCOMPARE(int(b.GetListenerCount()), CGVBroadcaster::MaxListenerSlots);
    QCOMPARE(b.GetListener(100), &extra);
}

void tst_GVBroadcaster::dyingBroadcasterDetachesAll()
{
    QStringList log;
    HintLog a(&log, "a"), c(&log, "c");
    {
        CGVBroadcaster b;
        a.StartListening(b);
        c.StartListening(b);
        // The 0 switches off the duplicate check, so c is registered twice and also hears the end
        // twice.
        c.StartListening(b, 0);
    }
    QCOMPARE(log, (QStringList{ "a:id1", "c:id1", "c:id1" }));
    // The listeners outlive b. An entry left on their side would point to a dead broadcaster.
    QCOMPARE(int(a.GetBroadcasterCount()), 0);
    QCOMPARE(int(c.GetBroadcasterCount()), 0);

    CGVBroadcaster other;
    a.StartListening(other);
    other.Clear();
    QVERIFY(!other.HasListeners());
    QVERIFY(!a.IsListening(other));
    // Emptied after Clear, so the check below judges the later broadcast alone.
    log.clear();
    other.Broadcast(CGVHint(5));
    QVERIFY(log.isEmpty());
}

void tst_GVBroadcaster::copiesRegisterAgain()
{
    QStringList log;
    CGVBroadcaster b1, b2;
    HintLog a(&log, "a");
    a.StartListening(b1);
    a.StartListening(b2);
    // A copied listener registers itself wherever its source is listening.
    HintLog copy(a);
    QVERIFY(copy.IsListening(b1) && copy.IsListening(b2));
    // A copied broadcaster takes on the listeners of its source, which by now are both a and copy.
    CGVBroadcaster b3(b1);
    QVERIFY(a.IsListening(b3) && copy.IsListening(b3));
    copy.EndListeningAll();
    QCOMPARE(int(copy.GetBroadcasterCount()), 0);
    // The quint16 selects the overload that takes an index. a holds b1, b2 and b3 in that order,
    // so index 0 ends b1 and leaves b2.
    a.EndListening(quint16(0));
    QVERIFY(!a.IsListening(b1));
    QVERIFY(a.IsListening(b2));
}

void tst_GVBroadcaster::forwardNamesOrigin()
{
    CGVBroadcaster relay, origin;
    HintLog l;
    CGVBroadcaster* from = nullptr;
    l.m_pOnNotify = [&from](HintLog&, CGVBroadcaster& b) { from = &b; };
    l.StartListening(relay);
    // relay serves its own listeners but names origin as the sender, so l sees a broadcaster at
    // which it never registered.
    relay.Forward(origin, CGVHint(3));
    QCOMPARE(from, &origin);
    // No event loop runs in this test, so the delayed and the idle call must both have delivered
    // by the time they return.
    relay.BroadcastDelayed(CGVHint(4));
    QCOMPARE(from, &relay);
    relay.BroadcastInIdle(CGVHint(4));
    QCOMPARE(l.log(), (QStringList{ "3", "4", "4" }));
}

void tst_GVBroadcaster::simpleHintAnswersAsBase()
{
    const CGVSimpleHint simple(1);
    // A simple hint reports the base type. Listeners therefore test for CGVHint and treat the rest
    // as simple, as Recorder does.
    QVERIFY(simple.Type() == &CGVBaseHint::CreateType);
    QVERIFY(simple.IsA(&CGVBaseHint::CreateType));
    QVERIFY(!simple.IsA(&CGVHint::CreateType));
    const CGVHint hint(6);
    QVERIFY(hint.IsA(&CGVHint::CreateType));
    QVERIFY(hint.IsA(&CGVBaseHint::CreateType));
}

void tst_GVBroadcaster::modelHintDefaults()
{
    const CGVHint hint(11);
    QCOMPARE(hint.m_nKind, 11);
    QCOMPARE(hint.m_bNeedRepaint, 0);
    QCOMPARE(hint.m_rcRect.right, -32767);
    QVERIFY(!hint.m_pPage && !hint.m_pShape && !hint.m_pObjList);
}

QTEST_MAIN(tst_GVBroadcaster)
#include "tst_gvbroadcaster.moc"
