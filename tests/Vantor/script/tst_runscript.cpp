/*
 * Drives RunScript through its entry points (runcode, the start script, the timer script) and
 * checks what a script leaves behind: the value of a host variable, the host's event list and the
 * return value. The test host supplies the project texts and the variables "counter" and "label",
 * which scripts use as globals; the runner writes failures to the host as events of the form
 * "source|text|1002". init builds host, variables and runner anew for each test and data row. The
 * last tests turn to CHMIVarHost on its own and to the page engine, which reports errors in a box
 * instead of an event.
 */
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/runtimehost.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/script/hmishapecomphost.h"
#include "Vantor/script/hmivarhost.h"
#include "Vantor/script/myobj.h"
#include "Vantor/script/rptscriptengine.h"
#include "Vantor/script/runscript.h"
#include "Vantor/script/scripthost.h"
#include "kernel/geometry/gvmessagebox.h"
#include "scripttesthost.h"

#include <QtTest/QtTest>
#include <QMessageBox>
#include <QTimer>

// The test host plays the main window.
using TestHost = ScriptTestHost;

class tst_RunScript : public QObject
{
    Q_OBJECT

    TestHost *m_host = nullptr;
    // Most tests read their outcome here. It starts at 0, so 0.0 after a run means that the script
    // never got to its assignment.
    CGVParamObj *m_counter = nullptr;
    CGVParamObj *m_label = nullptr;
    RunScript *m_runner = nullptr;
    // Texts of message boxes, caught by the hook set in init.
    QStringList m_boxes;

private slots:
    void init()
    {
        m_host = new TestHost;
        m_host->install();
        m_counter = m_host->AddVar("counter", 4);
        m_label = m_host->AddVar("label", 1);
        m_runner = new RunScript(QStringLiteral("/app"));
        m_host->runner = m_runner;
        m_boxes.clear();
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_boxes << text;
            return int(QMessageBox::Yes);
        });
    }
    void cleanup()
    {
        // The runner is deleted first, while the host is still installed and alive.
        delete m_runner;
        m_host->uninstall();
        delete m_host;
        GVSetMessageBoxHook({});
    }

    void runcode_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("counter");
        QTest::addColumn<QString>("event");
        QTest::newRow("statements take effect") << "" << "  counter.value = 5;\n" << true << 5.0 << "";
        QTest::newRow("several lines") << "" << "var a = 2;\r\ncounter.value = a * 21;" << true << 42.0 << "";
        // A text of nothing but white space is refused with false, yet it is no error and leaves
        // no event.
        QTest::newRow("empty") << "" << "" << false << 0.0 << "";
        QTest::newRow("blanks only") << "" << " \t\r\n " << false << 0.0 << "";
        QTest::newRow("function in a comment runs") << "" << "counter.value = 1; // no function here" << true << 1.0
                                                    << "";
        QTest::newRow("function inside a word runs") << "" << "var malfunction = 1; counter.value = 1;" << true
                                                     << 1.0 << "";
        QTest::newRow("a local function runs") << "" << "function twice(x) { return 2 * x; }\ncounter.value = twice(4);"
                                               << true << 8.0 << "";
        QTest::newRow("a broken function is reported")
            << "" << "function f( { }" << false << 0.0 << "Run Script|script syntax evaluate error: 2 SyntaxError";
        QTest::newRow("capital Function runs") << "" << "var Functional = 3; counter.value = Functional;" << true
                                               << 3.0 << "";
        QTest::newRow("syntax error names its line in the program")
            << "" << "counter.value = 1;\na = ;" << false << 0.0 << "Run Script|script syntax evaluate error: 3 ";
        QTest::newRow("header lines are counted") << "var h = 1;\nvar k = 2;\n" << "a = ;" << false << 0.0
                                                  << "Run Script|script syntax evaluate error: 4 ";
        // Assignments made before the throw stay in force, so the counter keeps 3 although runcode
        // returns false.
        QTest::newRow("throw in main is reported") << "" << "counter.value = 3;\nthrow new Error('stop');" << false
                                                   << 3.0 << "Run Script|script syntax evaluate error: 3 Error: stop";
        QTest::newRow("thrown error is reported") << "" << "counter.value = 2;\nnoSuchFunction();" << false << 2.0
                                                  << "Run Script|script syntax evaluate error: 3 ReferenceError";
        QTest::newRow("header globals are seen") << "var base = 40;\n" << "counter.value = base + 2;" << true
                                                 << 42.0 << "";
    }
    void runcode()
    {
        QFETCH(QString, header);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, counter);
        QFETCH(QString, event);
        m_host->project.m_strScriptLib = header;
        QCOMPARE(m_runner->runcode(text), ok);
        QCOMPARE(m_counter->m_dCurrentValue, counter);
        if (event.isEmpty()) {
            QCOMPARE(m_host->events, QStringList());
        } else {
            QCOMPARE(m_host->events.size(), 1);
            QVERIFY2(m_host->events[0].startsWith(event), qPrintable(m_host->events[0]));
            // The row gives only the start of the event, so its end is checked separately.
            QVERIFY(m_host->events[0].endsWith("|1002"));
        }
        // The engine stays usable after a failure.
        QVERIFY(m_runner->runcode("counter.value = counter.value + 100;"));
        // The addition starts from whatever the row left behind: the row that throws after setting
        // 3 must end at 103.
        QCOMPARE(m_counter->m_dCurrentValue, counter + 100);
    }

    // A script that never ends is stopped at the limit with one event; the
    // GUI thread's timers fire meanwhile, and the engine takes the next script.
    void runawayScripts_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("name");
        QTest::newRow("start script") << "start" << "while (true) {}" << "start script";
        QTest::newRow("timer script") << "timer" << "while (true) {}" << "timer script";
        QTest::newRow("RunCode") << "code" << "while (true) {}" << "RunCode";
        // The limit set below is 300 ms. Sleep(30) has to exceed it, so its argument cannot be in
        // milliseconds, unlike that of WaitForMillisec.
        QTest::newRow("Sleep past the limit") << "timer" << "Sleep(30); counter.value = 99;" << "timer script";
        QTest::newRow("WaitForMillisec past the limit") << "code" << "WaitForMillisec(100000); counter.value = 99;"
                                                        << "RunCode";
        // A single wait of 20 ms is far below the limit, but a hundred come to 2000 ms. The limit
        // covers the whole run, waits included, and ends the loop after about 15 of them.
        QTest::newRow("waits add up") << "code" << "for (var i = 0; i < 100; ++i) WaitForMillisec(20); counter.value = 99;"
                                      << "RunCode";
        // The inner script uses up the time of the outer one: the assignment after the call must
        // not run, and one event covers both.
        QTest::newRow("runaway app.RunCode ends its caller")
            << "code" << "app.RunCode('while (true) {}'); counter.value = 99;" << "RunCode";
    }
    void runawayScripts()
    {
        QFETCH(QString, where);
        QFETCH(QString, script);
        QFETCH(QString, name);
        m_runner->SetTimeLimit(300);
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(20);
        // The entry points answer a stopped script differently: runOnStartScripts still returns
        // true, runcode returns false and timeout is called without a result to check.
        if (where == "start") {
            m_host->project.m_strStartScript = script;
            QVERIFY(m_runner->runOnStartScripts());
        } else if (where == "timer") {
            m_host->project.m_strTimerScript = script;
            m_runner->timeout();
        } else {
            QVERIFY(!m_runner->runcode(script));
        }
        QVERIFY(!m_runner->IsEvaluating());
        // Equality with a list of one also rules out a second event, such as a script error caused
        // by the stop.
        QCOMPARE(m_host->events,
                 QStringList{QStringLiteral("Run Script|script %1 stopped at the time limit of 300 ms|1002").arg(name)});
        QCOMPARE(m_counter->m_dCurrentValue, 0.0);
        // Ticks can arrive only if events are processed while the script holds the GUI thread.
        QVERIFY(ticks > 0);
        // Recovery is tested through the timer script for all rows, whichever entry point was
        // stopped before.
        m_host->project.m_strTimerScript = "counter.value = 5;";
        m_runner->timeout();
        QCOMPARE(m_counter->m_dCurrentValue, 5.0);
        QCOMPARE(m_host->events.size(), 1);
    }

    void timeLimitSetting()
    {
        QCOMPARE(m_runner->TimeLimit(), 5000);
        // Zero does not switch the limit off; 5000 ms stays in force.
        m_runner->SetTimeLimit(0);
        QCOMPARE(m_runner->TimeLimit(), 5000);
        m_runner->SetTimeLimit(250);
        QCOMPARE(m_runner->TimeLimit(), 250);
    }

    void heapLimitSetting()
    {
        QCOMPARE(m_runner->HeapLimit(), 256);
        // A negative value is not taken over either. The unit is MB, as the event text in the next
        // test shows.
        m_runner->SetHeapLimit(-3);
        QCOMPARE(m_runner->HeapLimit(), 256);
        m_runner->SetHeapLimit(16);
        QCOMPARE(m_runner->HeapLimit(), 16);
    }

    // A script that allocates without end is stopped long before its time
    // is up, the event says why, and the next script runs.
    void allocationEndsAtTheHeapLimit()
    {
        // A negative count means that the memory use of the process is not available, and then the
        // limit cannot be tested.
        if (ScriptTimeGuard::ResidentBytes() < 0)
            QSKIP("the process's memory cannot be read here");
        // With a minute to run, a stop for lack of time would come far too late to be mistaken for
        // this one.
        m_runner->SetTimeLimit(60000);
        m_runner->SetHeapLimit(16);
        QVERIFY(!m_runner->runcode("var s = 'x'; for (;;) { s = s + s; s.charAt(1); }"));
        QCOMPARE(m_host->events,
                 QStringList{QStringLiteral("Run Script|script RunCode stopped at the memory limit of 16 MB|1002")});
        QVERIFY(m_runner->runcode("counter.value = 7;"));
        QCOMPARE(m_counter->m_dCurrentValue, 7.0);
    }

    // A tick that comes while the timer script waits is dropped: the engine
    // never evaluates inside itself.
    void tickDuringTimerScriptIsSkipped()
    {
        m_host->project.m_strTimerScript = "WaitForMillisec(300); counter.value = counter.value + 1;";
        int fired = 0;
        // Fires 50 ms into the wait of 300 ms, while the timer script is still on the stack. Both
        // calls made from here must be turned away.
        QTimer::singleShot(50, m_runner, [this, &fired] {
            ++fired;
            QVERIFY(m_runner->IsEvaluating());
            m_runner->timeout();
            QVERIFY(!m_runner->runcode("counter.value = 100;"));
        });
        m_runner->timeout();
        // A QVERIFY that fails in the lambda leaves only the lambda, so the count proves that it
        // was entered, and only once.
        QCOMPARE(fired, 1);
        // 1 means that just the outer script ran: a nested tick would have added another 1, and
        // the refused runcode would have set 100.
        QCOMPARE(m_counter->m_dCurrentValue, 1.0);
        // Turning a script away is not reported as an event.
        QVERIFY(m_host->events.isEmpty());
    }

    // app.RunCode from the engine's own script runs at once, inside it.
    void nestedRunCode()
    {
        // 4 * 10 gives 40 only if the inner script is finished before the next statement. Had it
        // been queued, the outer script would have multiplied 0.
        QVERIFY(m_runner->runcode("app.RunCode('counter.value = 4;'); counter.value = counter.value * 10;"));
        QCOMPARE(m_counter->m_dCurrentValue, 40.0);
        // An error in the inner script is reported but does not end the caller, in contrast to the
        // time limit, which stops both.
        QVERIFY(m_runner->runcode("app.RunCode('a = ;'); counter.value = 1;"));
        QCOMPARE(m_counter->m_dCurrentValue, 1.0);
        QCOMPARE(m_host->events.size(), 1);
        QVERIFY2(m_host->events[0].startsWith("Run Script|script syntax evaluate error: 2 SyntaxError"),
                 qPrintable(m_host->events[0]));
    }

    void startScriptNeedsProject()
    {
        m_host->project.m_strStartScript = "  counter.value = 9;  ";
        m_host->loaded = false;
        // Without a loaded project the call still returns true; only the counter shows that the
        // script was not run.
        QVERIFY(m_runner->runOnStartScripts());
        QCOMPARE(m_counter->m_dCurrentValue, 0.0);
        m_host->loaded = true;
        QVERIFY(m_runner->runOnStartScripts());
        QCOMPARE(m_counter->m_dCurrentValue, 9.0);
        QVERIFY(m_runner->runOnConditionScripts("7"));
    }

    void periodScriptOneTimer()
    {
        m_host->project.m_strTimerScript = "counter.value = counter.value + 1;";
        m_runner->stopRunOnPeriodScripts();   // never started: nothing happens
        QVERIFY(m_runner->runOnPeriodScripts());
        // A second start must not create a second timer, or the script would run twice a second.
        QVERIFY(m_runner->runOnPeriodScripts());
        const QList<QTimer *> timers = m_runner->findChildren<QTimer *>();
        QCOMPARE(timers.size(), 1);
        QCOMPARE(timers[0]->interval(), 1000);
        QTRY_COMPARE_WITH_TIMEOUT(m_counter->m_dCurrentValue, 1.0, 2500);
        // Stopped as soon as the count is 1, so that no further tick disturbs the sum checked at
        // the end.
        m_runner->stopRunOnPeriodScripts();
        QVERIFY(!timers[0]->isActive());
        QVERIFY(m_runner->runOnPeriodScripts());
        QCOMPARE(m_runner->findChildren<QTimer *>().size(), 1);
        // The pointer fetched before the stop is still good: stopping keeps the timer object and
        // starting again reuses it.
        QVERIFY(timers[0]->isActive());
        // Called directly instead of waiting; the restarted timer needs a full second before it
        // fires. 1 + 1 gives the 2 below.
        m_runner->timeout();
        QCOMPARE(m_counter->m_dCurrentValue, 2.0);
    }

    void appDragMode()
    {
        QVERIFY(m_runner->runcode("app.StartDrag();"));
        QVERIFY(m_host->drag);
        QVERIFY(m_runner->runcode("app.StopDrag();"));
        QVERIFY(!m_host->drag);
    }

    // The live column is the expected m_dCurrentValue, typed is the text of the field that the
    // kind selects. Kind 0 reduces both to 1 or 0 by sign, so 2.5 gives 1 and -1 gives 0. Kind 2
    // cuts only the field towards zero: -7.9 is stored as -7, not -8, while the live value keeps
    // its fraction.
    void varHostSetValue_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("live");
        QTest::addColumn<QString>("typed");
        QTest::newRow("digital positive") << 0 << 2.5 << 1.0 << "1";
        QTest::newRow("digital negative") << 0 << -1.0 << 0.0 << "0";
        QTest::newRow("text general format") << 1 << 1234567.0 << 1234567.0 << "1.23457e+06";
        QTest::newRow("integer truncates field only") << 2 << -7.9 << -7.9 << "-7";
        QTest::newRow("float") << 3 << 0.5 << 0.5 << "0.5";
        QTest::newRow("double") << 4 << 6.25 << 6.25 << "6.25";
    }
    void varHostSetValue()
    {
        QFETCH(int, kind);
        QFETCH(double, value);
        QFETCH(double, live);
        QFETCH(QString, typed);
        CGVParamObj tag;
        tag.m_Value.nKind = kind;
        // Any value unlike those in the rows will do; it has to turn up in m_dPrevValue after the
        // write.
        tag.m_dCurrentValue = 11;
        CHMIVarHost host;
        host.SetParam(&tag, "v");
        host.setValue(value);
        QCOMPARE(tag.m_dCurrentValue, live);
        QCOMPARE(tag.m_dPrevValue, 11.0);
        const FANY &f = tag.m_Value;
        // One field of FANY belongs to each kind. All are turned into text so that a single column
        // can hold the expected value.
        const QString field = kind == 0 ? QString::number(f.bVal)
                            : kind == 1 ? f.strVal
                            : kind == 2 ? QString::number(f.nVal)
                            : kind == 3 ? QString::number(double(f.fVal))
                                        : QString::number(f.dVal);
        QCOMPARE(field, typed);
    }

    void varHostThroughScript()
    {
        m_label->m_Value.strVal = "12.5";
        // The value of label is read from its text, so "12.5" * 2 gives 25. The text is
        // overwritten only after that.
        QVERIFY(m_runner->runcode("counter.value = label.value * 2; label.text = 'x'; counter.name = 'renamed';"));
        QCOMPARE(m_counter->m_dCurrentValue, 25.0);
        QCOMPARE(m_label->m_Value.strVal, QStringLiteral("x"));
        // A text that is no number reads as 0; renaming keeps the host's name.
        QVERIFY(m_runner->runcode("counter.value = label.value + 1;"));
        QCOMPARE(m_counter->m_dCurrentValue, 1.0);
        QCOMPARE(m_counter->m_strName, QStringLiteral("renamed"));
        // The script still says counter, while counter.name already yields the new name.
        QVERIFY(m_runner->runcode("counter.ShowMsg('hello ' + counter.name);"));
        QCOMPARE(m_boxes, QStringList({"hello renamed"}));
    }

    void pageEngine()
    {
        QObject page;
        page.setObjectName("page1");
        RptScriptEngine engine(&page);
        CHMIShapeCompHost shape;
        // The third argument becomes the object name, and addObject makes the shape a global under
        // it.
        shape.SetShape(nullptr, nullptr, "Pump1");
        engine.addObject(&shape);
        QCOMPARE(engine.evaluate("form.objectName + '/' + Pump1.objectName").toString(), QStringLiteral("page1/Pump1"));
        QVERIFY(m_boxes.isEmpty());
        const QScriptValue error = engine.evaluate("var a = 1;\nvar b = 2;\nvar c = ;");
        QVERIFY(error.isError());
        QCOMPARE(m_boxes.size(), 1);
        // The page engine counts lines from the start of the given text, with no extra line in
        // front as in the runner's events.
        QVERIFY2(m_boxes[0].startsWith("uncaught exception at line3:SyntaxError"), qPrintable(m_boxes[0]));
        QCOMPARE(engine.evaluate("1 + 2").toInt32(), 3);
    }
};

// Supplies main and the application object for the timers; the moc output follows because the
// class is declared in this .cpp file.
QTEST_MAIN(tst_RunScript)
#include "tst_runscript.moc"
