#include "Vantor/script/rptscriptengine.h"
#include "Vantor/script/runscript.h"
#include "scripttesthost.h"

#include <QtTest/QtTest>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

// Runaway scripts in both engines. Each runs in a child process (this test
// run again with "--runaway") whose address space is capped a little above
// the engine's own reservation, so a script the guard misses ends the child
// by failed allocation rather than taking the machine's memory.
namespace
{
const int kTimeLimit = 1000;       // ms
const int kHeapLimit = 32;         // MB, unless a row names the runtime's own bound
const int kAddressRoom = 480;      // MB the child may map beyond its size with the engine made and its memory bound
const int kTimerPeriod = 100;      // ms, the stand-in for the window's repaint and poll timers

qint64 StatmPages(int field)
{
    FILE *file = std::fopen("/proc/self/statm", "r");
    unsigned long values[2] = {0, 0};
    if (file) {
        if (std::fscanf(file, "%lu %lu", &values[0], &values[1]) != 2)
            values[0] = values[1] = 0;
        std::fclose(file);
    }
    return qint64(values[field]) * sysconf(_SC_PAGESIZE);
}

// The child: makes the engine, caps the address space, runs the script under
// a GUI timer, then a normal script, and prints what it saw on one line.
int RunChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString engineName = QString::fromLatin1(argv[2]);
    const QString script = QString::fromUtf8(argv[3]);
    const int limit = QByteArray(argv[4]).toInt();
    const int heapLimit = QByteArray(argv[5]).toInt();

    ScriptTestHost host;
    host.install();
    RunScript runner;
    runner.SetTimeLimit(limit);
    runner.SetHeapLimit(heapLimit);
    host.runner = &runner;
    RptScriptEngine page;

    // The engine reserves its address space when made; the cap counts from there.
    struct rlimit cap;
    cap.rlim_cur = cap.rlim_max = rlim_t(StatmPages(0) + qint64(kAddressRoom + heapLimit) * 1024 * 1024);
    if (setrlimit(RLIMIT_AS, &cap) != 0) {
        std::printf("error=setrlimit\n");
        return 2;
    }
    const qint64 baseKb = StatmPages(1) / 1024;

    QElapsedTimer clock;
    QList<qint64> ticks;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ticks << clock.elapsed(); });
    timer.start(kTimerPeriod);

    clock.start();
    QString stop;
    if (engineName == QLatin1String("app")) {
        runner.runcode(script, QStringLiteral("runaway"));
        stop = host.events.join(QLatin1Char(';'));
    } else {
        page.evaluate(script);
        stop = page.StoppedAtHeapLimit() ? QStringLiteral("heap") : page.Expired() ? QStringLiteral("time")
                                                                                   : QStringLiteral("none");
    }
    const qint64 elapsed = clock.elapsed();
    timer.stop();

    // The longest stretch in which the timer could not run.
    qint64 gap = 0, last = 0;
    for (qint64 t : ticks) {
        gap = qMax(gap, t - last);
        last = t;
    }
    gap = qMax(gap, elapsed - last);

    bool usable = false;
    if (engineName == QLatin1String("app")) {
        usable = runner.runcode(QStringLiteral("done = 6 * 7;")) &&
                 runner.Engine()->globalObject().property(QStringLiteral("done")).toInt32() == 42;
    } else {
        usable = page.evaluate(QStringLiteral("6 * 7")).toInt32() == 42 && !page.Expired();
    }

    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("elapsed=%lld\ngap=%lld\nticks=%d\nbaseKb=%lld\npeakKb=%ld\nusable=%d\nstop=%s\n",
                elapsed, gap, int(ticks.size()), baseKb, long(usage.ru_maxrss), usable ? 1 : 0,
                stop.toUtf8().constData());
    std::fflush(stdout);
    host.uninstall();
    return 0;
}
}

class tst_ScriptRunaway : public QObject
{
    Q_OBJECT

private slots:
    void runawayEnds_data();
    void runawayEnds();
};

void tst_ScriptRunaway::runawayEnds_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("heapLimit");
    // "time", "heap", or "either" where the machine's speed decides which
    // bound a growing script meets first.
    QTest::addColumn<QString>("stop");

    struct Row
    {
        const char *name, *script;
        int limit;
        const char *stop;
        int heapLimit = kHeapLimit;
    };
    const char *doubling = "var s = 'x'; for (;;) { s = s + s; s.charAt(1); }";
    const Row rows[] = {
        {"endless loop", "while (true) {}", kTimeLimit, "time"},
        {"loop in catch", "try { throw 1; } catch (e) { for (;;) { e = e + 1; } }", kTimeLimit, "time"},
        {"catch swallows and loops", "for (;;) { try { for (;;) { var x = 1; } } catch (e) {} }", kTimeLimit, "time"},
        {"loop in finally", "try { for (;;) {} } finally { for (;;) { var y = 2; } }", kTimeLimit, "time"},
        // Each overflow of the stack is caught and the call made again; the
        // stack's pages count as memory too.
        {"recursion", "function f() { try { f(); } catch (e) { f(); } } f();", kTimeLimit, "either"},
        {"array growth", "var a = []; while (true) a.push(new Array(100000).join('x'));", kTimeLimit, "either"},
        {"string doubling", doubling, kTimeLimit, "either"},
        // Only the memory bound can end it.
        {"string doubling, long limit", doubling, 10 * kTimeLimit, "heap"},
        // Strings, not numbers: a vector of numbers grows in single statements
        // that copy tens of megabytes (0.5 s and more here), which the window
        // waits for whatever the guard does.
        {"huge array", "var a = new Array(1 << 30); for (var i = 0; ; ++i) a[i] = 'item ' + i;", kTimeLimit, "either"},
        // Numbers under the runtime's own memory bound: the heap the loop
        // fills is large enough that every collection on the way out of the
        // stopped script takes a good part of a second.
        {"huge array of numbers", "var a = new Array(1e9); for (var i = 0; ; ++i) a[i] = i;", kTimeLimit, "either",
         int(RunScript::DefaultHeapLimit)},
        // One match gives up at the engine's backtracking limit; the loop does not.
        {"catastrophic regular expression",
         "var s = 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac'; for (;;) /(a+)+b/.test(s);", kTimeLimit, "time"},
        {"loop in a built-in's callback", "[3, 2, 1].sort(function (a, b) { for (;;) { a = b; } });", kTimeLimit,
         "time"},
    };
    for (const char *engine : {"app", "page"})
        for (const Row &row : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(engine), QLatin1String(row.name))))
                << QString::fromLatin1(engine) << QString::fromLatin1(row.script) << row.limit << row.heapLimit
                << QString::fromLatin1(row.stop);
}

void tst_ScriptRunaway::runawayEnds()
{
    QFETCH(QString, engine);
    QFETCH(QString, script);
    QFETCH(int, limit);
    QFETCH(int, heapLimit);
    QFETCH(QString, stop);

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--runaway"), engine, script, QString::number(limit), QString::number(heapLimit)});
    QVERIFY(child.waitForStarted());
    // Far past twice the limit: a child still running then missed the runaway.
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
        QFAIL("the script still ran after 30 s");
    }
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(QStringLiteral("child ended abnormally (%1): %2").arg(child.exitCode()).arg(err.right(400))));

    QMap<QString, QString> seen;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            seen.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    const qint64 elapsed = seen.value(QStringLiteral("elapsed")).toLongLong();
    const qint64 gap = seen.value(QStringLiteral("gap")).toLongLong();
    const QString stopped = seen.value(QStringLiteral("stop"));
    qInfo().noquote() << QStringLiteral("stopped after %1 ms, timer fired %2 times, longest wait %3 ms, "
                                        "%4 MB before, peak %5 MB; %6")
                             .arg(elapsed)
                             .arg(seen.value(QStringLiteral("ticks")))
                             .arg(gap)
                             .arg(seen.value(QStringLiteral("baseKb")).toLongLong() / 1024)
                             .arg(seen.value(QStringLiteral("peakKb")).toLongLong() / 1024)
                             .arg(stopped);

    // The guard looks at the clock at every statement, so a stop lands one
    // statement past the limit: milliseconds here. Twice the limit leaves a
    // whole second for a loaded machine; the misses this catches ran 4 s to
    // never.
    QVERIFY2(elapsed < 2 * limit, qPrintable(QStringLiteral("ran %1 ms").arg(elapsed)));
    // Events are let through every 100 ms of the run; a whole limit without
    // them means the window froze (a miss froze it for the entire run).
    QVERIFY2(gap < kTimeLimit, qPrintable(QStringLiteral("the timer waited %1 ms").arg(gap)));
    QCOMPARE(seen.value(QStringLiteral("usable")), QStringLiteral("1"));

    // The application engine says in its event log which bound ended the script.
    const QString atHeap = QStringLiteral("stopped at the memory limit of %1 MB").arg(heapLimit);
    const QString atTime = QStringLiteral("stopped at the time limit of %1 ms").arg(limit);
    QString by;
    if (engine == QLatin1String("app"))
        by = stopped.contains(atHeap) ? QStringLiteral("heap") : stopped.contains(atTime) ? QStringLiteral("time")
                                                                                          : stopped;
    else
        by = stopped;
    if (stop == QLatin1String("either"))
        QVERIFY2(by == QLatin1String("heap") || by == QLatin1String("time"), qPrintable(stopped));
    else
        QCOMPARE(by, stop);
}

int main(int argc, char **argv)
{
    if (argc == 6 && qstrcmp(argv[1], "--runaway") == 0)
        return RunChild(argc, argv);
    QApplication app(argc, argv);
    tst_ScriptRunaway test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scriptrunaway.moc"
