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
    void slowPassesEndAtTheLimit();
    void heapBoundEndsGrowth();
    void noHeapBoundUnlessSet();
    void eitherMayGoFirst();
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

// Every pass of this loop takes milliseconds, so the engine's own clock
// checks, which come every so many passes, were seconds apart.
void tst_ScriptTimeGuard::slowPassesEndAtTheLimit()
{
    Engine e;
    e.engine.setProcessEventsInterval(50);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(50);
    QElapsedTimer clock;
    clock.start();
    e.guard.Arm(400);
    e.engine.evaluate(QStringLiteral("var a = []; while (true) a.push(new Array(100000).join('x'));"));
    e.guard.Disarm();
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(e.guard.StoppedBy(), ScriptTimeGuard::StoppedAtTimeLimit);
    // Missed, this ran for seconds with one tick; stopped, it ends a pass
    // after the limit with a tick every 50 ms. The bounds leave room for a
    // loaded machine.
    QVERIFY2(elapsed < 1600, qPrintable(QString::number(elapsed)));
    QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
    QCOMPARE(e.engine.evaluate(QStringLiteral("a = null; 2 * 3")).toInt32(), 6);
}

void tst_ScriptTimeGuard::heapBoundEndsGrowth()
{
    if (ScriptTimeGuard::ResidentBytes() < 0)
        QSKIP("the process's memory cannot be read here");
    Engine e;
    e.guard.SetHeapLimit(8 * 1024 * 1024);
    e.guard.Arm(60000);
    e.engine.evaluate(QStringLiteral("var s = 'x'; for (;;) { s = s + s; s.charAt(1); }"));
    e.guard.Disarm();
    QVERIFY(e.guard.Expired());
    QCOMPARE(e.guard.StoppedBy(), ScriptTimeGuard::StoppedAtHeapLimit);
    // The strings reached at least the bound, and not much past it.
    const int length = e.engine.evaluate(QStringLiteral("s.length")).toInt32();
    QVERIFY2(length >= 2 * 1024 * 1024 && length <= 64 * 1024 * 1024, qPrintable(QString::number(length)));
    QCOMPARE(e.engine.evaluate(QStringLiteral("s = null; 2 * 3")).toInt32(), 6);
    e.guard.Arm(60000);
    QVERIFY(!e.guard.Expired());
    QCOMPARE(e.guard.StoppedBy(), ScriptTimeGuard::NotStopped);
    e.guard.Disarm();
}

void tst_ScriptTimeGuard::noHeapBoundUnlessSet()
{
    Engine e;
    QCOMPARE(e.guard.HeapLimit(), qint64(0));
    e.guard.SetHeapLimit(-1);
    QCOMPARE(e.guard.HeapLimit(), qint64(0));
    e.guard.Arm(60000);
    // 32 MB of string.
    const QScriptValue length = e.engine.evaluate(
        QStringLiteral("var s = 'x'; for (var i = 0; i < 24; ++i) { s = s + s; s.charAt(1); } s.length"));
    e.guard.Disarm();
    QVERIFY(!e.guard.Expired());
    QCOMPARE(length.toInt32(), 1 << 24);
    e.engine.evaluate(QStringLiteral("s = null"));
}

// The guard may go before its engine or the engine before its guard.
void tst_ScriptTimeGuard::eitherMayGoFirst()
{
    QScriptEngine engine;
    {
        ScriptTimeGuard guard(&engine);
        guard.Arm(5000);
        QCOMPARE(engine.evaluate(QStringLiteral("1 + 1")).toInt32(), 2);
        guard.Disarm();
    }
    QCOMPARE(engine.evaluate(QStringLiteral("var n = 0; for (var i = 0; i < 10; ++i) n += i; n")).toInt32(), 45);

    auto *doomed = new QScriptEngine;
    ScriptTimeGuard guard(doomed);
    delete doomed;
    guard.Arm(100);
    guard.Poll();
    guard.Expire();
    guard.Disarm();
}

QTEST_MAIN(tst_ScriptTimeGuard)
#include "tst_scripttimeguard.moc"
