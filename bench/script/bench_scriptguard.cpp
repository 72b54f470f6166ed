// Times script bodies in a bare engine and in an engine under the guard
// (armed, with a memory bound), median of several runs. The bare run is the
// floor: the aim is the guarded run within 1.5 times it (ratio bare /
// guarded at least 1 / 1.5). The last body is a timer script of the size a
// panel runs each second. Then runaway scripts under a limit of 1000 ms and
// the runtime's memory bound: each must have ended within 1.5 times its
// limit.

#include "bench/benchresult.h"
#include "Vantor/script/scripttimeguard.h"

#include "../kernel/benchmedian.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScriptEngine>

#include <cstdio>

namespace
{
// Bare time / guarded time: the guard may cost at most half again.
const double kAimRatio = 1 / 1.5;

struct Body
{
    const char *name;
    const char *code;
};

const Body kBodies[] = {
    {"arithmetic loop, 1M passes",
     "(function () { var s = 0; for (var i = 0; i < 1000000; ++i) { s += i % 7; } return s; })()"},
    {"function calls, 300k",
     "(function () { function f(x) { return x + 1; } var s = 0; for (var i = 0; i < 300000; ++i) s = f(s); return s; })()"},
    {"strings and arrays, 100k",
     "(function () { var a = []; for (var i = 0; i < 100000; ++i) a.push('tag' + i); return a.join(',').length; })()"},
    {"objects, 100k",
     "(function () { var o = {}; for (var i = 0; i < 100000; ++i) { o['k' + (i % 50)] = Math.sqrt(i) * 2; } return 1; })()"},
    {"timer script, 200 statements",
     "(function () { var v = 0, t = {level: 3, speed: 7}; for (var i = 0; i < 40; ++i) { v += t.level * i; "
     "if (v > 1000) v -= 1000; t.speed = v / 3; t.level = (t.level + 1) % 9; } return v; })()"},
};

const int kRunawayLimit = 1000;   // ms
const qint64 kRunawayHeap = qint64(256) * 1024 * 1024;

// In a function, as the application runner runs a script: its variables
// are then the function's own, which the engine runs fastest.
const Body kRunaways[] = {
    {"runaway: endless loop", "(function () { while (true) {} })()"},
    {"runaway: recursion", "(function () { function f() { try { f(); } catch (e) { f(); } } f(); })()"},
    {"runaway: array growth", "(function () { var a = []; while (true) a.push(new Array(100000).join('x')); })()"},
    {"runaway: huge array of numbers", "(function () { var a = new Array(1e9); for (var i = 0; ; ++i) a[i] = i; })()"},
    {"runaway: huge array of texts",
     "(function () { var a = new Array(1 << 30); for (var i = 0; ; ++i) a[i] = 'item ' + i; })()"},
};

double Run(QScriptEngine &engine, ScriptTimeGuard *guard, const char *code, int runs)
{
    const QString text = QString::fromLatin1(code);
    return BenchMedianMs(runs, [&] {
        if (guard)
            guard->Arm(600000);
        engine.evaluate(text);
        if (guard)
            guard->Disarm();
    });
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QScriptEngine bare;
    bare.setProcessEventsInterval(100);
    QScriptEngine watched;
    watched.setProcessEventsInterval(100);
    ScriptTimeGuard guard(&watched);
    guard.SetHeapLimit(qint64(256) * 1024 * 1024);

    std::printf("%-32s %12s %12s %8s\n", "body", "bare ms", "guarded ms", "ratio");
    for (const Body &body : kBodies) {
        const bool small = QByteArray(body.name).startsWith("timer");
        const int runs = small ? 2001 : 9;
        const double plain = Run(bare, nullptr, body.code, runs);
        const double guarded = Run(watched, &guard, body.code, runs);
        std::printf("%-32s %12.4f %12.4f %8.2f\n", body.name, plain, guarded, plain > 0 ? guarded / plain : 0.0);
        BenchResult(body.name, guarded, plain, "ratio", kAimRatio);
    }

    // Each runaway in an engine of its own, so one's heap is not the next one's.
    for (const Body &body : kRunaways) {
        std::vector<double> ms;
        for (int run = 0; run < 3; ++run) {
            QScriptEngine engine;
            engine.setProcessEventsInterval(100);
            ScriptTimeGuard runaway(&engine);
            runaway.SetHeapLimit(kRunawayHeap);
            QElapsedTimer clock;
            clock.start();
            runaway.Arm(kRunawayLimit);
            engine.evaluate(QString::fromLatin1(body.code));
            runaway.Disarm();
            ms.push_back(clock.nsecsElapsed() / 1e6);
            engine.clearExceptions();
        }
        const double stopped = BenchMedian(ms);
        std::printf("%-32s %12.1f ms (limit %d ms)\n", body.name, stopped, kRunawayLimit);
        BenchResult(body.name, stopped, "max", 1.5 * kRunawayLimit);
    }
    return 0;
}
