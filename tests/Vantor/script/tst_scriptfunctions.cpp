/*
 * Runs script snippets against tag objects built by hand and compares the text they leave in the
 * script variable "out". Before each test a script host, a runner and three tags are set up, and
 * afterwards the shared tag maps and the command runner are cleared, because those outlive a
 * single test. Data-driven rows pair a call with its return value and with the state of the tag
 * afterwards, since the two can differ. Clock setting uses a plain script engine with a recording
 * command runner, and script objects are tested directly in C++.
 */
#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/script/scriptfunctions.h"
#include "Vantor/script/scriptobject.h"
#include "scripttesthost.h"

#include <QtTest/QtTest>
#include <QJsonObject>
#include <QScriptEngine>

// The application engine's native functions, run through the real runner
// against live tags of the tag database.
class tst_ScriptFunctions : public QObject
{
    Q_OBJECT

    ScriptTestHost *m_host = nullptr;
    // Created in init() after the host is installed and deleted in cleanup() before the host is
    // uninstalled.
    RunScript *m_runner = nullptr;
    // The variable "out" of the host, fetched once in init(); Run() reads each result from its
    // strVal.
    CGVParamObj *m_out = nullptr;
    // Owns the tag objects made by Live(). The database maps hold the same pointers, so cleanup()
    // empties the maps first and deletes the objects through this list.
    QList<DBTagObject *> m_live;

    // Makes a tag reachable in both ways the tests use: scripts look it up by name, which
    // varNameMapId turns into an id, while the C++ checks read by id. Both maps need the entry.
    // The object stays owned by m_live.
    DBTagObject *Live(const QString &name, const QString &id, eTagDataType type, const QVariant &value)
    {
        auto *live = new DBTagObject(id, type, PERMISSION_READWRITE, type == TAG_DT_STRING ? 32 : 8, value,
                                     TAG_TYPE_DEFAULT, nullptr);
        RealTimeDB::rtdb.insert(id, live);
        RealTimeDB::varNameMapId.insert(name, id);
        m_live << live;
        return live;
    }

    // Runs one statement and gives what it left in the variable "out".
    QString Run(const QString &expression)
    {
        // The expression is pasted in as the argument of String(), so numbers, strings and typeof
        // results all arrive as text. A top-level comma in it would split it into two arguments,
        // and String() would use just the first.
        if (!m_runner->runcode(QStringLiteral("out.text = String(%1);").arg(expression)))
            return QStringLiteral("<failed>");
        return m_out->m_Value.strVal;
    }

private slots:
    void init()
    {
        m_host = new ScriptTestHost;
        m_host->install();
        m_out = m_host->AddVar("out", 1);
        m_runner = new RunScript;
        m_host->runner = m_runner;
        // The ids matter to the checks below: "1" is the numeric tag whose value is compared after
        // each call, and "3" is the text tag that shows the exact characters written.
        Live("speed", "1", TAG_DT_DOUBLE, 10.0);
        Live("flag", "2", TAG_DT_DOUBLE, 5.0);
        Live("label", "3", TAG_DT_STRING, QStringLiteral("abc"));
    }
    void cleanup()
    {
        delete m_runner;
        m_host->uninstall();
        delete m_host;
        // Both maps go before the objects are deleted, so no entry is left pointing at a freed
        // tag, and the next init() can insert the same names and ids again.
        RealTimeDB::rtdb.clear();
        RealTimeDB::varNameMapId.clear();
        qDeleteAll(m_live);
        m_live.clear();
        // setDateTime() installs lambdas that capture its local variables by reference. Resetting
        // the runner here keeps them from being called once those locals are gone.
        SetScriptCommandRunner({});
    }

    void registered()
    {
        const QStringList names = {"SwitchGraphPage", "ReturnGraphPage", "SetRealValue", "AddAIValue",
                                   "SubAIValue", "GetRealValue", "StateChange", "SetSysValue", "GetSysValue",
                                   "Sleep", "WaitForMillisec", "HideControlElement", "ShowControlElement",
                                   "EnableControlElement", "DisableControlElement", "MoveControlElement",
                                   "BlinkControlElement", "StopBlinkControlElement"};
        // typeof gives "undefined" for an undeclared name instead of throwing, so the same
        // statement works for names that must exist and for names that must not.
        for (const QString &name : names)
            QCOMPARE(Run(QStringLiteral("typeof %1").arg(name)), QStringLiteral("function"));
        // Neither the clock nor anything that reaches files or processes.
        for (const char *name : {"SetDateTime", "importExtension", "require", "process", "File"})
            QCOMPARE(Run(QStringLiteral("typeof %1").arg(QLatin1String(name))), QStringLiteral("undefined"));
        QCOMPARE(Run("typeof app"), QStringLiteral("object"));
        QCOMPARE(Run("typeof out"), QStringLiteral("object"));
    }

    void tagFunctions_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("result");
        // Held apart from the result because a call can return one value and store another, or
        // return something although no tag was written.
        QTest::addColumn<double>("speed");   // the live tag afterwards
        QTest::newRow("GetSysValue") << "GetSysValue('speed')" << "10" << 10.0;
        QTest::newRow("GetRealValue") << "GetRealValue('speed')" << "10" << 10.0;
        QTest::newRow("unknown name reads 0") << "GetSysValue('nothing')" << "0" << 10.0;
        QTest::newRow("empty name reads 0") << "GetSysValue('')" << "0" << 10.0;
        QTest::newRow("names are exact") << "GetSysValue('Speed')" << "0" << 10.0;
        QTest::newRow("text that is no number reads 0") << "GetSysValue('label')" << "0" << 10.0;
        // The return value is the full argument, but the tag is written through six-digit text:
        // 1234567 becomes "1.23457e+06", which reads back as 1234570.
        QTest::newRow("SetSysValue keeps six digits") << "SetSysValue('speed', 1234567)" << "1234567" << 1234570.0;
        QTest::newRow("SetSysValue unknown") << "SetSysValue('nothing', 3)" << "0" << 10.0;
        QTest::newRow("SetRealValue returns its argument") << "SetRealValue('speed', '7')" << "7" << 7.0;
        // The argument comes back with its own type, the string '7', while the numeric tag
        // receives 7.
        QTest::newRow("SetRealValue text stays text") << "typeof SetRealValue('speed', '7')" << "string" << 7.0;
        QTest::newRow("SetRealValue unknown still returns it") << "SetRealValue('nothing', 'x')" << "x" << 10.0;
        QTest::newRow("AddAIValue") << "AddAIValue('speed', 2.5)" << "12.5" << 12.5;
        QTest::newRow("AddAIValue unknown") << "AddAIValue('nothing', 2.5)" << "0" << 10.0;
        QTest::newRow("SubAIValue") << "SubAIValue('speed', 2.5)" << "7.5" << 7.5;
        // Any state other than zero counts as on, so 10 switches to 0 rather than to 1.
        QTest::newRow("StateChange 10 to 0") << "StateChange('speed', 1)" << "0" << 0.0;
        // The outer parentheses make this one comma expression, so String() sees the second call's
        // result. The tag goes from 10 to 0 and then to 1; the extra arguments, 1 above and 'x'
        // here, do not alter the switching.
        QTest::newRow("StateChange twice") << "(StateChange('speed'), StateChange('speed', 'x'))" << "1" << 1.0;
        QTest::newRow("StateChange unknown") << "StateChange('nothing')" << "0" << 10.0;
        QTest::newRow("Sleep -1 returns at once") << "Sleep(-1)" << "1" << 10.0;
        QTest::newRow("WaitForMillisec 0") << "WaitForMillisec(0)" << "1" << 10.0;
        QTest::newRow("Hide changes nothing") << "HideControlElement('Main.Pump')" << "1" << 10.0;
        QTest::newRow("Move changes nothing") << "MoveControlElement('Main.Pump', 3, 4)" << "1" << 10.0;
    }
    void tagFunctions()
    {
        QFETCH(QString, call);
        QFETCH(QString, result);
        QFETCH(double, speed);
        QCOMPARE(Run(call), result);
        // Read by id straight from the database, so the stored value is checked without going
        // through the script functions again.
        QCOMPARE(RealTimeDB::GetData("1").toDouble(), speed);
        // Unknown or empty names must not leave an event either; they are ordinary input that
        // gives a result.
        QVERIFY(m_host->events.isEmpty());
    }

    void pageFunctions()
    {
        // Each call returns 1, so the sum 2 shows that both succeeded, and the recorded calls show
        // that they ran from left to right.
        QCOMPARE(Run("SwitchGraphPage('Tanks') + ReturnGraphPage()"), QStringLiteral("2"));
        QCOMPARE(m_host->calls, (QStringList{"switch:Tanks", "return:"}));
    }

    // The writes' text form against Python's '%g'.
    void numberText_data()
    {
        // The rows sit around the points where %g changes form. With six digits 123456 stays
        // plain, but 1234567 needs an exponent; with two digits 100 already becomes 1e+02. On the
        // small side 0.0001 is still plain and 0.00001 is not. 9999995 rounds up to the next power
        // of ten, and 12.5 at two digits is an exact tie that goes to the even 12.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("g");
        QTest::addColumn<QString>("g2");
        // Made with /usr/bin/python3: '%g' % v, '%.2g' % v.
        QTest::newRow("12.5") << 12.5 << QStringLiteral("12.5") << QStringLiteral("12");
        QTest::newRow("1234567") << 1234567.0 << QStringLiteral("1.23457e+06") << QStringLiteral("1.2e+06");
        QTest::newRow("100") << 100.0 << QStringLiteral("100") << QStringLiteral("1e+02");
        QTest::newRow("0.0001") << 0.0001 << QStringLiteral("0.0001") << QStringLiteral("0.0001");
        QTest::newRow("0.00001") << 1e-05 << QStringLiteral("1e-05") << QStringLiteral("1e-05");
        QTest::newRow("3.14159") << 3.14159 << QStringLiteral("3.14159") << QStringLiteral("3.1");
        QTest::newRow("-2.5e-7") << -2.5e-07 << QStringLiteral("-2.5e-07") << QStringLiteral("-2.5e-07");
        QTest::newRow("999999") << 999999.0 << QStringLiteral("999999") << QStringLiteral("1e+06");
        QTest::newRow("9999995") << 9999995.0 << QStringLiteral("1e+07") << QStringLiteral("1e+07");
        QTest::newRow("1e21") << 1e+21 << QStringLiteral("1e+21") << QStringLiteral("1e+21");
        QTest::newRow("0.333333333") << 0.333333333 << QStringLiteral("0.333333") << QStringLiteral("0.33");
        QTest::newRow("-1234.5") << -1234.5 << QStringLiteral("-1234.5") << QStringLiteral("-1.2e+03");
        QTest::newRow("0") << 0.0 << QStringLiteral("0") << QStringLiteral("0");
        QTest::newRow("123456") << 123456.0 << QStringLiteral("123456") << QStringLiteral("1.2e+05");
    }
    void numberText()
    {
        // Checks one value along four routes: the conversion function itself, a write to the text
        // tag, a read through GetVarValue2, and a store into a text variable. The literals put
        // into the scripts have 17 significant digits, enough to restore the same double, so any
        // rounding seen comes from the route under test.
        QFETCH(double, value);
        QFETCH(QString, g);
        QFETCH(QString, g2);
        QCOMPARE(ScriptNumberText(value), g);
        // The text tag receives exactly that text.
        QVERIFY(m_runner->runcode(QStringLiteral("SetSysValue('label', %1);").arg(QString::number(value, 'g', 17))));
        QCOMPARE(RealTimeDB::GetDataString("3"), g);
        // The display slots keep two digits.
        CGVParamObj *shown = m_host->AddVar("shown", 4, CGVParamObj::KindGlobal, 0, false);
        // Set directly in C++, so the only conversion before the comparison is the one done by the
        // script's read.
        shown->m_Value.dVal = value;
        QVERIFY(m_runner->runcode("out.text = app.GetVarValue2('shown');"));
        QCOMPARE(m_out->m_Value.strVal, g2);
        // A number stored into a text variable keeps six digits.
        QVERIFY(m_runner->runcode(QStringLiteral("app.SetGVarValue('out', %1);").arg(QString::number(value, 'g', 17))));
        QCOMPARE(m_out->m_Value.strVal, g);
    }

    // The clock is set through argument lists, never a shell; no test sets it.
    void setDateTime_data()
    {
        QTest::addColumn<int>("failAt");
        QTest::addColumn<QStringList>("ran");
        QTest::addColumn<bool>("warned");
        // The expected order for 5 March 2024, 07:04:09: the date as month/day/year, then the time
        // without leading zeros, then the hardware clock.
        const QStringList all = {"date -s 3/5/2024", "date -s 7:4:9", "hwclock -w"};
        // failAt is the zero-based index of the command that reports failure; -1 matches none of
        // them.
        QTest::newRow("all succeed") << -1 << all << false;
        QTest::newRow("date fails: nothing more") << 0 << QStringList(all.mid(0, 1)) << true;
        QTest::newRow("hwclock fails") << 2 << all << true;
    }
    void setDateTime()
    {
        QFETCH(int, failAt);
        QFETCH(QStringList, ran);
        QFETCH(bool, warned);
        QStringList commands;
        SetScriptCommandRunner([&](const QString &program, const QStringList &arguments) {
            commands << (QStringList{program} + arguments).join(' ');
            // The command was appended just above, so size() - 1 is its own index. With failAt 0
            // the first command returns 1, and the list must then stop at one entry.
            return commands.size() - 1 == failAt ? 1 : 0;
        });
        QScriptEngine engine;
        // Bound by hand in an engine of its own, because the application engine does not offer
        // SetDateTime, as registered() checks.
        engine.globalObject().setProperty("SetDateTime", engine.newFunction(SetDateTime));
        if (warned)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SetDateTime: .* failed with 1$"));
        // The script gets 1 in each row, including those where a command fails; the failure shows
        // only in the warning and in the list of commands run.
        QCOMPARE(engine.evaluate("SetDateTime(2024, 3, 5, 7, 4, 9)").toInt32(), 1);
        QCOMPARE(commands, ran);
        // Text arguments become numbers: nothing of them reaches the command.
        commands.clear();
        SetScriptCommandRunner([&](const QString &program, const QStringList &arguments) {
            commands << (QStringList{program} + arguments).join(' ');
            return 0;
        });
        engine.evaluate("SetDateTime('2024; rm -rf /', 1, 2, 3, 4, 5)");
        // The first argument as a whole is not a number, so the year becomes 0; month 1 and day 2
        // then give 1/2/0.
        QCOMPARE(commands.first(), QStringLiteral("date -s 1/2/0"));
    }

    void scriptObjects()
    {
        ScriptObject a;
        QVERIFY(a.m_strName.isEmpty() && !a.m_bInUse);
        a.m_strName = "pump";
        a.m_bInUse = true;
        a.m_strDescription = "d";
        a.m_strRunMode = "timer";
        a.m_strRunModeArgs = "1000";
        // Starts with an old name and a foreign key: save() must overwrite the first and leave the
        // second in place.
        QJsonObject json{{"Name", "old"}, {"Other", 1}};
        a.save(json);
        QCOMPARE(json.value("InUse"), QJsonValue(true));
        QCOMPARE(json.value("Other"), QJsonValue(1));
        ScriptObject b;
        b.load(json);
        QCOMPARE(b.m_strName, a.m_strName);
        QCOMPARE(b.m_bInUse, true);
        QCOMPARE(b.m_strDescription, a.m_strDescription);
        QCOMPARE(b.m_strRunMode, a.m_strRunMode);
        QCOMPARE(b.m_strRunModeArgs, a.m_strRunModeArgs);
        // load() replaces the former state rather than merging into it: a name of the wrong type
        // becomes empty, and the absent InUse turns the earlier true into false.
        b.load(QJsonObject{{"Name", 5}});
        QVERIFY(b.m_strName.isEmpty() && !b.m_bInUse);

        QVERIFY(ScriptFileManage::m_listScriptInfo.isEmpty());
        ScriptObject c;
        c.m_strName = "pump";
        ScriptFileManage::AddScriptInfo(&a);
        // Entries are told apart by pointer, not by name: adding a again changes nothing, while c
        // is added although it is also called "pump".
        ScriptFileManage::AddScriptInfo(&a);
        ScriptFileManage::AddScriptInfo(&c);
        QCOMPARE(ScriptFileManage::m_listScriptInfo.size(), 2);
        // With two entries of the same name the first one added is found, and the case of the name
        // counts.
        QCOMPARE(ScriptFileManage::GetScriptObject("pump"), &a);
        QCOMPARE(ScriptFileManage::GetScriptObject("Pump"), nullptr);
        // b takes over a's position in the list, so the order of the remaining entries is kept.
        ScriptFileManage::ModifyScriptInfo(&a, &b);
        QCOMPARE(ScriptFileManage::m_listScriptInfo, (QList<ScriptObject *>{&b, &c}));
        ScriptFileManage::DeleteScriptInfo(&b);
        QCOMPARE(ScriptFileManage::GetScriptObject("pump"), &c);
        ScriptFileManage::DeleteScriptInfo(&c);
        // The list is static and holds plain pointers to this function's local objects, so it has
        // to be empty before they go out of scope.
        QVERIFY(ScriptFileManage::m_listScriptInfo.isEmpty());
    }
};

// Supplies main() with an application object. The class is declared in a .cpp file, so its
// generated moc code has to be included after it.
QTEST_MAIN(tst_ScriptFunctions)
#include "tst_scriptfunctions.moc"
