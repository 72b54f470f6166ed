#include "Vantor/script/scripttimeguard.h"

#include <QScriptEngine>
#include <QtTest/QtTest>

// The guard both script engines run under.
class tst_ScriptTimeGuard : public QObject
{
    Q_OBJECT

private slots:
    void runawayEndsAtTheLimit();
    void quickEvaluationKeepsItsResult();
    void expireOnlyWhileArmed();
    void armForgetsTheLastExpiry();
    void remainingCountsDown();
};

namespace
{
struct Engine
{
    Engine() { engine.setProcessEventsInterval(20); }
    QScriptEngine engine;
    ScriptTimeGuard guard{&engine};
};
}

void tst_ScriptTimeGuard::runawayEndsAtTheLimit()
{
    Engine e;
    QElapsedTimer clock;
    clock.start();
    e.guard.Arm(150);
    e.engine.evaluate(QStringLiteral("while (true) {}"));
    e.guard.Disarm();
    // A coarse timer may fire up to 5% early.
    QVERIFY(clock.elapsed() >= 140);
    QVERIFY(e.guard.Expired());
    QVERIFY(!e.guard.IsArmed());
    // The engine runs the next text.
    QCOMPARE(e.engine.evaluate(QStringLiteral("2 * 3")).toInt32(), 6);
}

void tst_ScriptTimeGuard::quickEvaluationKeepsItsResult()
{
    Engine e;
    e.guard.Arm(150);
    QCOMPARE(e.engine.evaluate(QStringLiteral("1 + 1")).toInt32(), 2);
    e.guard.Disarm();
    // A disarmed guard's timer no longer fires into a later evaluation.
    QTest::qWait(250);
    QVERIFY(!e.guard.Expired());
    QCOMPARE(e.engine.evaluate(QStringLiteral("var n = 0; for (var i = 0; i < 1000; ++i) n += i; n")).toInt32(), 499500);
    QVERIFY(!e.guard.Expired());
}

void tst_ScriptTimeGuard::expireOnlyWhileArmed()
{
    Engine e;
    e.guard.Expire();
    QVERIFY(!e.guard.Expired());
    e.guard.Arm(5000);
    e.guard.Expire();
    QVERIFY(e.guard.Expired());
    QCOMPARE(e.guard.RemainingMs(), qint64(0));
    e.guard.Disarm();
}

void tst_ScriptTimeGuard::armForgetsTheLastExpiry()
{
    Engine e;
    e.guard.Arm(5000);
    e.guard.Expire();
    e.guard.Disarm();
    QVERIFY(e.guard.Expired());
    e.guard.Arm(5000);
    QVERIFY(!e.guard.Expired());
    e.guard.Disarm();
}

void tst_ScriptTimeGuard::remainingCountsDown()
{
    Engine e;
    QCOMPARE(e.guard.RemainingMs(), qint64(0));
    e.guard.Arm(5000);
    const qint64 first = e.guard.RemainingMs();
    QVERIFY(first > 4000 && first <= 5000);
    QTest::qWait(60);
    QVERIFY(e.guard.RemainingMs() < first);
    e.guard.Disarm();
    QCOMPARE(e.guard.RemainingMs(), qint64(0));
}

QTEST_MAIN(tst_ScriptTimeGuard)
#include "tst_scripttimeguard.moc"
