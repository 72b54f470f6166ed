/*
 * Drives the script engine through a real main window that is built afresh for every test. A test
 * calls Open(), which writes the script limits to the settings file, saves a project with three
 * variables and loads it; it then starts a LindrelTime engine, which runs the start and timer
 * scripts, or hands code straight to the window's script runner. Results are read from the project
 * variables, the tag database, the window's event and alarm lists and the alarm model. The tag
 * database, the project path and the engine pointer are global, so cleanup() resets them between
 * tests.
 */
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/history/hmialarmmodel.h"
#include "Vantor/script/runscript.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtTest/QtTest>
#include <QMessageBox>

// The application engine in a real main window on a project data file:
// start, timer and exit scripts, the time limit setting, and effects read
// back from the project variables, the tag database and the alarm model.
class tst_AppScript : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settings;
    QTemporaryDir *m_dir = nullptr;
    MainWindow *m_window = nullptr;
    // Registered in the global tag database, yet deleted by cleanup(), which takes it out of the
    // database first.
    DBTagObject *m_speed = nullptr;
    QStringList m_boxes;

    struct Scripts
    {
        // The order counts, because the tests fill this from brace lists: the first text is the
        // start script, the second the timer script, the third the exit script. Open({}) leaves
        // all three empty.
        QString start, timer, exit;
    };

    // Writes the project data file and opens it the way the runtime does.
    void Open(const Scripts &scripts, int timeLimit = 0, int heapLimit = 0)
    {
        {
            // The inner block destroys the QSettings object, which writes its pending changes,
            // before the window loads anything. A limit of 0 removes the key rather than storing
            // 0, so a value from an earlier test does not carry over and the default applies.
            QSettings settings(MainWindow::SettingsFile(), QSettings::IniFormat);
            if (timeLimit > 0)
                settings.setValue(MainWindow::ScriptTimeLimitKey(), timeLimit);
            else
                settings.remove(MainWindow::ScriptTimeLimitKey());
            if (heapLimit > 0)
                settings.setValue(MainWindow::ScriptHeapLimitKey(), heapLimit);
            else
                settings.remove(MainWindow::ScriptHeapLimitKey());
        }
        CWorkSpaceObj project;
        project.m_bFullScreen = false;
        project.m_strStartScript = scripts.start;
        project.m_strTimerScript = scripts.timer;
        project.m_strExitScript = scripts.exit;
        auto add = [&project](const QString &name, int valueKind, int kind, int id, double init) {
            auto *tag = new CGVParamObj;
            tag->m_strName = name;
            tag->m_strTagName = name;
            tag->m_nID = id;
            tag->m_strIDText = QString::number(id);
            tag->m_nKind = kind;
            tag->m_Value.nKind = valueKind;
            tag->m_dInitValue = init;
            project.AddParam(tag);
        };
        // The third argument is an id and the last the initial value. Value kind 4 is a double, 1
        // a text and 2 an integer; level is the one real-time variable and starts at 5.
        add("count", 4, CGVParamObj::KindGlobal, 1, 0);
        add("label", 1, CGVParamObj::KindGlobal, 2, 0);
        add("level", 2, CGVParamObj::KindRealTime, 3, 5);
        QVERIFY(project.SaveDocument(m_dir->filePath("p.dcp")));
        // main.dat holds the project's file name, relative to the directory the project path is
        // set to. Both must be in place before LoadMainData() runs.
        QFile main(m_dir->filePath("main.dat"));
        QVERIFY(main.open(QIODevice::WriteOnly));
        main.write("p.dcp\n");
        main.close();
        LindrelTime::m_sProjectPath = m_dir->path();
        QVERIFY(m_window->LoadMainData());
        QVERIFY(m_window->InitApp());
        QVERIFY(m_window->Script());
    }

    CGVParamObj *Var(const QString &name) const { return m_window->Project()->FindParamByName(name); }

    // Joins text and code of the runner's own reports, so one string comparison covers both. An
    // empty list means that no script run was reported as failed.
    QStringList ScriptEvents() const
    {
        QStringList events;
        for (const tagEventData &event : m_window->Events())
            if (event.name == "Run Script")
                events << QStringLiteral("%1|%2").arg(event.text).arg(event.code);
        return events;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        // theApp() is asked when the factory is called, not here: no window exists until init()
        // has run.
        LindrelTimeHost::setFactory([]() -> LindrelTimeHost * { return theApp(); });
    }
    void cleanupTestCase() { LindrelTimeHost::setFactory(nullptr); }
    void init()
    {
        m_boxes.clear();
        // Answers Yes to each box, so no test waits for a click.
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_boxes << text;
            return int(QMessageBox::Yes);
        });
        m_dir = new QTemporaryDir;
        m_window = new MainWindow;
        m_speed = new DBTagObject("40", TAG_DT_DOUBLE, PERMISSION_READWRITE, 8, 0.0, TAG_TYPE_DEFAULT, nullptr);
        // Two entries are needed: scripts say "Speed", which the second map turns into the id
        // "40", and the database finds the tag under that id.
        RealTimeDB::rtdb.insert("40", m_speed);
        RealTimeDB::varNameMapId.insert("Speed", "40");
    }
    void cleanup()
    {
        // The engine was a local of the finished test, so the pointer to it is cleared before the
        // window is destroyed. The tag likewise leaves the database before it is deleted;
        // otherwise a lookup of "40" would return a dangling pointer.
        g_pLindrelTime = nullptr;
        delete m_window;
        m_window = nullptr;
        RealTimeDB::rtdb.remove("40");
        RealTimeDB::varNameMapId.remove("Speed");
        delete m_speed;
        delete m_dir;
        LindrelTime::m_sProjectPath.clear();
        GVSetMessageBoxHook({});
    }

    void projectScripts()
    {
        // The start script defines bump without var, which makes it global; the timer script can
        // call it only because both run in the same script engine.
        Open({"count.value = 1; app.SetGVarValue('label', 100); SetSysValue('Speed', 1234567);"
              "bump = function (v) { return v + 1; };",
              "count.value = bump(count.value);",
              "app.SetDRTag('level', app.GetDTag('count') * 10);"});
        QCOMPARE(m_window->Script()->TimeLimit(), 5000);
        QCOMPARE(m_window->Script()->HeapLimit(), 256);
        QCOMPARE(Var("level")->m_dCurrentValue, 5.0);
        LindrelTime engine(m_dir->path());
        g_pLindrelTime = &engine;
        // Start() runs the start script before it returns, so its results can be checked at once
        // without waiting.
        QVERIFY(engine.Start());
        QVERIFY(ScriptEvents().isEmpty());
        QCOMPARE(Var("count")->m_dCurrentValue, 1.0);
        QCOMPARE(Var("label")->m_Value.strVal, QStringLiteral("100"));
        QCOMPARE(RealTimeDB::GetDataString("40"), QStringLiteral("1.23457e+06"));
        QVERIFY(m_window->Script()->IsPeriodRunning());
        // count is 1 after the start script and grows by 1 per period, so 3 takes two timer runs.
        QTRY_VERIFY_WITH_TIMEOUT(Var("count")->m_dCurrentValue >= 3.0, 4000);
        QCOMPARE(ScriptEvents(), QStringList());
        engine.Stop();
        QVERIFY(!m_window->Script()->IsPeriodRunning());
        const double count = Var("count")->m_dCurrentValue;
        // qWait() keeps the event loop turning, so a timer that was still alive could fire here
        // and raise count.
        QTest::qWait(1300);
        QCOMPARE(Var("count")->m_dCurrentValue, count);
        // The exit script runs while the window closes.
        m_window->closePage();
        // level is an integer variable, hence the cast: a count of 3 gives 30.
        QCOMPARE(Var("level")->m_Value.nVal, int(count * 10));
        QVERIFY(ScriptEvents().isEmpty());
    }

    // Runaway start and timer scripts end at the limit the setting gives.
    void runawayScripts()
    {
        Open({"while (true) {}", "while (true) {}", QString()}, 300);
        QCOMPARE(m_window->Script()->TimeLimit(), 300);
        int ticks = 0;
        QTimer ticker;
        // Counts ticks delivered while Start() is busy with the endless loop; more than 0 shows
        // that events are still handled during a script.
        connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(20);
        LindrelTime engine(m_dir->path());
        g_pLindrelTime = &engine;
        QVERIFY(engine.Start());
        QCOMPARE(ScriptEvents(), QStringList{"script start script stopped at the time limit of 300 ms|1002"});
        QVERIFY(ticks > 0);
        QTRY_COMPARE_WITH_TIMEOUT(ScriptEvents().size(), 2, 4000);
        QCOMPARE(ScriptEvents().at(1), QStringLiteral("script timer script stopped at the time limit of 300 ms|1002"));
        // The project's text is changed while the engine runs. Reaching 8 shows that a later
        // period picks up the new text and that a stopped script does not end the timer.
        m_window->Project()->m_strTimerScript = "count.value = 8;";
        QTRY_COMPARE_WITH_TIMEOUT(Var("count")->m_dCurrentValue, 8.0, 4000);
        engine.Stop();
        // The limit holds across nesting: stopping the inner code ends the outer script too, so
        // count stays 8 and just one more event, the third, is logged.
        QVERIFY(!m_window->Script()->runcode("app.RunCode('while (true) {}'); count.value = 9;"));
        QCOMPARE(Var("count")->m_dCurrentValue, 8.0);
        QCOMPARE(ScriptEvents().size(), 3);
    }

    // A start script that allocates without end ends at the memory limit
    // the setting gives; the timer script runs on.
    void growingScriptEndsAtTheMemoryLimit()
    {
        // s doubles each round and has 16777216 characters after 24 of them, so 32 MB are used up
        // long before the 60000 ms pass.
        Open({"var s = 'x'; for (;;) { s = s + s; s.charAt(1); }", "count.value = 4;", QString()}, 60000, 32);
        QCOMPARE(m_window->Script()->HeapLimit(), 32);
        LindrelTime engine(m_dir->path());
        g_pLindrelTime = &engine;
        QVERIFY(engine.Start());
        QCOMPARE(ScriptEvents(), QStringList{"script start script stopped at the memory limit of 32 MB|1002"});
        QTRY_COMPARE_WITH_TIMEOUT(Var("count")->m_dCurrentValue, 4.0, 4000);
        engine.Stop();
    }

    // Alarms and events of scripts reach the window's lists and the alarm model.
    void alarmsAndEvents()
    {
        Open({});
        // The model is one instance for the whole process and may hold rows already, so only the
        // growth is checked.
        const int rows = CHMIAlarmModel::instance()->rowCount();
        QVERIFY(m_window->Script()->runcode("app.AddAlarm3('count', 'too high', 3);"
                                            "app.AddEvent(2024, 2, 30, 10, 0, 0, 'Script', 'no such day');"
                                            "app.AddEvent2('Script', 'now');"));
        QCOMPARE(m_window->Alarms().size(), 1);
        const GVP_WARNINGDATA &alarm = m_window->Alarms().first();
        QCOMPARE(alarm.strName, QStringLiteral("count"));
        QCOMPARE(alarm.strDescription, QStringLiteral("too high"));
        QCOMPARE(alarm.nType, 3);
        QCOMPARE(alarm.nConfirm, 0);
        QVERIFY(qAbs(alarm.time.secsTo(QDateTime::currentDateTime())) <= 5);
        QCOMPARE(CHMIAlarmModel::instance()->rowCount(), rows + 1);
        QList<tagEventData> scripted;
        for (const tagEventData &event : m_window->Events())
            if (event.name == "Script")
                scripted << event;
        QCOMPARE(scripted.size(), 2);
        QCOMPARE(scripted[0].text, QStringLiteral("no such day"));
        QCOMPARE(scripted[0].code, 2000);
        QVERIFY(!scripted[0].time.isValid());
        QVERIFY(scripted[1].time.isValid());
    }

    // Variables the parser, the tag database or a host holds are kept; one a
    // script added can go. Reading them afterwards is safe (run under ASan).
    void deleteTags()
    {
        Open({});
        RunScript *runner = m_window->Script();
        // Each delete call returns whether the variable went. The script turns a wrong answer into
        // an exception, which makes runcode() return false.
        QVERIFY(runner->runcode("if (app.DeleteTagWithName('count')) throw new Error('deleted a hosted variable');"
                                "if (app.DeleteTagWithId(3)) throw new Error('deleted a bound variable');"
                                "app.AddGTag('extra', 50, 4, 1.5);"
                                "if (!app.DeleteTagWithName('extra')) throw new Error('kept an added one');"));
        QVERIFY(ScriptEvents().isEmpty());
        QCOMPARE(m_window->Project()->Params().size(), 3);
        QVERIFY(runner->runcode("count.value = 2; level = 0;"));
        double value = 0;
        // Multiplying level by 0 makes the parser read that variable without changing the sum: 2 +
        // 0 + 1 = 3.
        QVERIFY(m_window->GetExpressValue("count + level * 0 + 1", value));
        QCOMPARE(value, 3.0);
        QCOMPARE(m_window->Project()->FindParamByName("count")->m_dCurrentValue, 2.0);
    }

    void expressionsAndWrites()
    {
        Open({});
        Var("level")->m_dCurrentValue = 4;
        // With level at 4 the first expression gives 9; the incomplete one counts as 0 and raises
        // no error.
        QVERIFY(m_window->Script()->runcode("count.value = app.EvaluateExp('level * 2 + 1') + app.EvaluateExp('1 +');"
                                            "app.WriteVar('Speed', 42);"));
        QCOMPARE(Var("count")->m_dCurrentValue, 9.0);
        QCOMPARE(m_speed->GetData().toDouble(), 42.0);
        QVERIFY(m_window->Script()->runcode("app.MsgBox(app.GetPvgPath(), 0);"));
        QCOMPARE(m_boxes, QStringList{m_window->GetAppPath() + "pagefiles/"});
    }
};

QTEST_MAIN(tst_AppScript)
#include "tst_appscript.moc"
