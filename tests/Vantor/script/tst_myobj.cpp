/*
 * Calls the application object the way scripts do: a test evaluates a call on app in the engine of
 * a fresh RunScript, then looks at the variable concerned or at what ScriptTestHost recorded. The
 * host stands in for the window, and the message box hook collects texts in place of dialogs.
 * Storing, reading, deleting and random numbers are table driven; QtTest runs init() and cleanup()
 * around each row, so no row sees the variables of another.
 */
#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/script/myobj.h"
#include "kernel/geometry/gvmessagebox.h"
#include "scripttesthost.h"

#include <QtTest/QtTest>
#include <QMessageBox>
#include <QMetaMethod>
#include <QScriptEngine>

// The application object's slots, called as scripts call them.
class tst_MYObj : public QObject
{
    Q_OBJECT

    ScriptTestHost *m_host = nullptr;
    // Lives strictly inside the host's installed time: made after install() and deleted before
    // uninstall(). The host keeps a plain pointer to it.
    RunScript *m_runner = nullptr;
    QStringList m_boxes;

    // Evaluates in the engine directly rather than through runcode(), so a script error comes back
    // as a value the test can check with isError().
    QScriptValue Eval(const QString &expression)
    {
        return m_runner->Engine()->evaluate(expression);
    }

private slots:
    void init()
    {
        m_host = new ScriptTestHost;
        m_host->install();
        m_runner = new RunScript;
        m_host->runner = m_runner;
        m_boxes.clear();
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_boxes << text;
            return int(QMessageBox::Ok);
        });
    }
    void cleanup()
    {
        delete m_runner;
        m_host->uninstall();
        delete m_host;
        GVSetMessageBoxHook({});
    }

    // Pins the slots' order, not just their names. A slot's index follows from its place in the
    // class, so one inserted in the middle would shift all that come after it; new ones belong at
    // the end.
    void slotOrder()
    {
        const QStringList expected = {
            "Test", "GetVarValue", "GetVarValue2", "CloseApp", "GetGVarValue", "SetGVarValue", "GetCurTimerStep",
            "SetCurTimerStep", "EvaluateExp", "TrackNumber", "TraceText", "GetAppTimerCount", "SetAppTimerCount",
            "GetAppPath", "GetMediaPath", "GetPvgPath", "SetAppPath", "InitAppData", "SetDRTag", "SetDRTagExt",
            "SetSRTag", "SetSRTagExt", "SetDGTag", "SetDGTagExt", "SetSGTag", "SetSGTagExt", "GetDTag", "GetDTagExt",
            "GetSTag", "GetSTagExt", "SetResDValue", "SetResDValueExt", "SetResSValue", "SetResSValueExt",
            "GetTagSize", "GetTagAt", "GetTagName", "GetTagValue", "UpdateVarChange", "AddGTag", "AddRTag",
            "DeleteTagWithName", "DeleteTagWithId", "MsgBox", "RunCode", "OpenPvg", "ClosePvg", "WriteVar",
            "SQLConnectLite", "SQLDisconnect", "SQLIsOpen", "SQLExec", "SQLGenDB", "SQLOpenTable", "SQLCols",
            "SQLRows", "SQLRemoveDB", "SQLGetValue", "SQLGetValue2", "SQLMoveToFirst", "SQLMoveToLast",
            "SQLMoveToPrev", "SQLMoveToNext", "SQLGotoRecord", "SQLGetColName", "SQLDSNExist", "AddEvent",
            "AddAlarm", "AddEvent2", "AddAlarm2", "AddAlarm3", "IRand", "DRand", "GetCurDate", "GetCurTime",
            "GetRunTimeCount", "OpenPrevForm", "OpenNextForm", "GetStringDouble", "SetTemp1", "Temp1", "SetTemp2",
            "Temp2", "StartDrag", "StopDrag", "UpdateAllScreens"};
        QCOMPARE(expected.size(), 86);
        const QMetaObject &meta = MYObj::staticMetaObject;
        QStringList names;
        QList<QByteArray> signatures;
        // methodOffset() skips what the base classes contribute, so names starts with the class's
        // own first method. A slot with default arguments would be listed once more for each
        // argument that can be left out, and the comparison would fail.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            QCOMPARE(method.methodType(), QMetaMethod::Slot);
            QCOMPARE(method.access(), QMetaMethod::Public);
            names << QString::fromLatin1(method.name());
            signatures << method.methodSignature();
        }
        // The bound form of SQLExec comes after the 86.
        QCOMPARE(names.mid(0, 86), expected);
        // mid(86) runs to the end of the list, so another slot added behind this one fails here
        // until it is listed too.
        QCOMPARE(signatures.mid(86), QList<QByteArray>{"SQLExec(QString,QVariantList)"});
        // Equal count and offset mean that the class declares no properties of its own; one would
        // show up in scripts as a further member of app.
        QCOMPARE(meta.propertyCount(), meta.propertyOffset());
        // names and signatures were filled in step, so an index found in one fits the other. The
        // parameter types matter because the script engine converts arguments to them.
        QCOMPARE(signatures.at(expected.indexOf("AddGTag")), QByteArray("AddGTag(QString,int,short,double)"));
        QCOMPARE(signatures.at(expected.indexOf("SQLGetValue")), QByteArray("SQLGetValue(int,int)"));
        // Every event is taken.
        MYObj obj;
        QEvent deferred(QEvent::DeferredDelete);
        // QObject's own handling of DeferredDelete deletes the receiver, and obj lives on the
        // stack. The event must therefore be taken without being passed on to the base class.
        QVERIFY(obj.event(&deferred));
        QEvent timer(QEvent::Timer);
        QVERIFY(obj.event(&timer));
        QCOMPARE(obj.objectName(), QStringLiteral("app"));
    }

    // Storing numbers and texts, by type.
    void storing_data()
    {
        // 0 is a device variable, 1 a global one.
        QTest::addColumn<int>("kind");        // variable type
        // Selects the field that storing() compares: 0 bVal, 1 strVal, 2 nVal, 3 fVal, 4 dVal.
        QTest::addColumn<int>("valueKind");
        QTest::addColumn<QString>("call");    // %1 is the name, %2 the id
        // Live value after the call. It is 11 beforehand, so 11 here means that the call did not
        // touch the variable.
        QTest::addColumn<double>("live");
        QTest::addColumn<QString>("field");
        // Previous value after the call: 11 where the call reached the variable and moved the old
        // live value here, 0 where it did not.
        QTest::addColumn<double>("prev");
        // Neither rounding nor a test for non-zero fits both digital rows: 0.3 is stored as 1, but
        // -2 as 0.
        QTest::newRow("SetDRTag digital 0.3") << 0 << 0 << "app.SetDRTag('%1', 0.3)" << 1.0 << "1" << 11.0;
        QTest::newRow("SetDRTag digital -2") << 0 << 0 << "app.SetDRTag('%1', -2)" << 0.0 << "0" << 11.0;
        QTest::newRow("SetDRTag reaches a global") << 1 << 4 << "app.SetDRTag('%1', 2.5)" << 2.5 << "2.5" << 11.0;
        // Names are matched without regard to case or surrounding blanks, so ' V ' finds v.
        QTest::newRow("SetDRTag case ignored") << 0 << 4 << "app.SetDRTag(' V ', 2.5)" << 2.5 << "2.5" << 11.0;
        QTest::newRow("SetDRTagExt on a device variable") << 0 << 4 << "app.SetDRTagExt(%2, 6)" << 6.0 << "6" << 11.0;
        // Access by id is stricter than by name: SetDRTag() reaches a global variable,
        // SetDRTagExt() passes over it and leaves all three values alone.
        QTest::newRow("SetDRTagExt skips a global") << 1 << 4 << "app.SetDRTagExt(%2, 6)" << 11.0 << "0" << 0.0;
        // The live value keeps the fraction while the integer field drops it: 7.9 against 7.
        QTest::newRow("SetDGTag integer 7.9") << 1 << 2 << "app.SetDGTag('%1', 7.9)" << 7.9 << "7" << 11.0;
        QTest::newRow("SetDGTag skips a device variable") << 0 << 2 << "app.SetDGTag('%1', 7.9)" << 11.0 << "0"
                                                          << 0.0;
        QTest::newRow("SetDGTagExt float") << 1 << 3 << "app.SetDGTagExt(%2, 0.5)" << 0.5 << "0.5" << 11.0;
        // A number stored in a text variable is written with six significant digits, so
        // 0.333333333 becomes "0.333333"; the live value keeps all its digits.
        QTest::newRow("SetGVarValue text keeps 6 digits") << 1 << 1 << "app.SetGVarValue(' v ', 100)" << 100.0
                                                          << "100" << 11.0;
        QTest::newRow("SetGVarValue text 1/3") << 1 << 1 << "app.SetGVarValue('v', 0.333333333)" << 0.333333333
                                               << "0.333333" << 11.0;
        // Text sent to a variable of another type leaves the typed field as it was, yet still
        // counts as a store: the live value drops to 0 and the previous one takes the 11.
        QTest::newRow("SetSRTag on an integer leaves it") << 0 << 2 << "app.SetSRTag('%1', 'x')" << 0.0 << "0"
                                                          << 11.0;
        QTest::newRow("SetSRTagExt text") << 0 << 1 << "app.SetSRTagExt(%2, 'hello')" << 0.0 << "hello" << 11.0;
        QTest::newRow("SetSGTag text") << 1 << 1 << "app.SetSGTag('%1', 'hi')" << 0.0 << "hi" << 11.0;
        QTest::newRow("SetSGTag skips a device variable") << 0 << 1 << "app.SetSGTag('%1', 'hi')" << 11.0 << ""
                                                          << 0.0;
        // The variable has id 21, so 99 matches nothing and the call passes without an error.
        QTest::newRow("SetSGTagExt unknown id") << 1 << 1 << "app.SetSGTagExt(99, 'hi')" << 11.0 << "" << 0.0;
        QTest::newRow("SetResDValue does nothing") << 1 << 4 << "app.SetResDValue('%1', 3)" << 11.0 << "0" << 0.0;
    }
    void storing()
    {
        QFETCH(int, kind);
        QFETCH(int, valueKind);
        QFETCH(QString, call);
        QFETCH(double, live);
        QFETCH(QString, field);
        QFETCH(double, prev);
        CGVParamObj *tag = m_host->AddVar("v", valueKind, kind, 21, false);
        // No row stores 11, so finding it afterwards tells an untouched value from a stored one.
        tag->m_dCurrentValue = 11;
        // QString::arg() fills the lowest marker present, so in a row with only %2 the name would
        // land where the id belongs. replace() keeps the two apart.
        QVERIFY(!Eval(QString(call).replace("%1", "v").replace("%2", "21")).isError());
        QCOMPARE(tag->m_dCurrentValue, live);
        QCOMPARE(tag->m_dPrevValue, prev);
        const FANY &f = tag->m_Value;
        // Turns the one field that belongs to the value kind into text, so a single column can
        // hold the expected result for all five types.
        const QString typed = valueKind == 0 ? QString::number(f.bVal)
                            : valueKind == 1 ? f.strVal
                            : valueKind == 2 ? QString::number(f.nVal)
                            : valueKind == 3 ? QString::number(double(f.fVal))
                                             : QString::number(f.dVal);
        QCOMPARE(typed, field);
    }

    void reading_data()
    {
        QTest::addColumn<int>("valueKind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::addColumn<double>("value");       // GetVarValue
        // The live value after GetVarValue(), which does not only read: it also copies the number
        // it returns into the live value. reading() sets 9 beforehand.
        QTest::addColumn<double>("liveAfter");
        QTest::addColumn<QString>("shown");      // GetVarValue2
        QTest::newRow("digital") << 0 << "" << 1.0 << 1.0 << 1.0 << "1";
        QTest::newRow("text number") << 1 << "12.5" << 0.0 << 12.5 << 0.0 << "12.5";
        QTest::newRow("text abc") << 1 << "abc" << 0.0 << 0.0 << 0.0 << "abc";
        // GetVarValue2() shows integers with six significant digits but doubles with two, hence
        // 1.23457e+06 here and 1.2e+03 for 1234.5 below.
        QTest::newRow("integer 1234567") << 2 << "" << 1234567.0 << 1234567.0 << 1234567.0 << "1.23457e+06";
        QTest::newRow("float") << 3 << "" << 0.5 << 0.5 << 0.5 << "0.5";
        QTest::newRow("double 1234.5") << 4 << "" << 1234.5 << 1234.5 << 1234.5 << "1.2e+03";
        // Kind 7 is none of the five types: GetVarValue() returns 0 and, unlike in the other rows,
        // leaves the live value at 9.
        QTest::newRow("other type") << 7 << "" << 3.0 << 0.0 << 9.0 << "";
    }
    void reading()
    {
        QFETCH(int, valueKind);
        QFETCH(QString, text);
        QFETCH(double, number);
        QFETCH(double, value);
        QFETCH(double, liveAfter);
        QFETCH(QString, shown);
        CGVParamObj *tag = m_host->AddVar("v", valueKind, CGVParamObj::KindRealTime, 5, false);
        FANY &f = tag->m_Value;
        // All fields are filled whatever the kind, because some getters below read a fixed field
        // and others the one the kind selects.
        f.bVal = number != 0;
        f.strVal = text;
        f.nVal = int(number);
        f.fVal = float(number);
        f.dVal = number;
        tag->m_dCurrentValue = 9;
        // GetVarValue2() has to be tried first: the 9 checked next would be gone after
        // GetVarValue().
        QCOMPARE(Eval("app.GetVarValue2(' v ')").toString(), shown);
        QCOMPARE(tag->m_dCurrentValue, 9.0);   // only displays
        QCOMPARE(Eval("app.GetVarValue(' v ')").toNumber(), value);
        QCOMPARE(tag->m_dCurrentValue, liveAfter);
        // The store moved the old 9 here; with kind 7 nothing was stored and the 0 remains.
        QCOMPARE(tag->m_dPrevValue, valueKind == 7 ? 0.0 : 9.0);
        // Only global variables for GetGVarValue.
        QCOMPARE(Eval("app.GetGVarValue('v')").toNumber(), 0.0);
        // GetDTag() returns the live value, not the typed field. In the kind 7 row it gives 9
        // where GetVarValue() gave 0.
        QCOMPARE(Eval("app.GetDTag('v')").toNumber(), liveAfter);
        QCOMPARE(Eval("app.GetDTagExt(5)").toNumber(), liveAfter);
        // GetSTag() returns the text field itself and formats no number: in the double row the
        // answer is empty, not "1234.5".
        QCOMPARE(Eval("app.GetSTag('v')").toString(), text);
        QCOMPARE(Eval("app.GetSTagExt(5)").toString(), text);
        QCOMPARE(Eval("app.GetDTag('none') + app.GetDTagExt(6)").toNumber(), 0.0);
        QCOMPARE(Eval("app.GetVarValue2('none')").toString(), QString());
    }

    // Handles are registry numbers; a deleted variable's handle names nothing.
    void tagHandles()
    {
        CGVParamObj *a = m_host->AddVar("a", 4, CGVParamObj::KindGlobal, 1, false);
        m_host->AddVar("b", 4, CGVParamObj::KindGlobal, 2, false)->m_dCurrentValue = 2;
        a->m_dCurrentValue = 1.5;
        QCOMPARE(Eval("app.GetTagSize()").toInt32(), 2);
        // A position outside the list gives 0, which is not a valid handle; the name and value
        // slots answer it with an empty text and 0.
        QCOMPARE(Eval("app.GetTagAt(-1)").toInt32(), 0);
        QCOMPARE(Eval("app.GetTagAt(app.GetTagSize())").toInt32(), 0);
        QCOMPARE(Eval("app.GetTagName(0)").toString(), QString());
        QCOMPARE(Eval("app.GetTagValue(0)").toNumber(), 0.0);
        const int ha = Eval("app.GetTagAt(0)").toInt32();
        const int hb = Eval("app.GetTagAt(1)").toInt32();
        QVERIFY(ha > 0 && hb > 0 && ha != hb);
        // Asking for the same position again returns the number already given out, so a script may
        // compare handles.
        QCOMPARE(Eval("app.GetTagAt(0)").toInt32(), ha);
        QVERIFY(qint64(ha) != qint64(quintptr(a)));
        QCOMPARE(Eval(QStringLiteral("app.GetTagName(%1)").arg(ha)).toString(), QStringLiteral("a"));
        QCOMPARE(Eval(QStringLiteral("app.GetTagValue(%1)").arg(hb)).toNumber(), 2.0);
        QCOMPARE(Eval("app.GetTagName(12345)").toString(), QString());
        // Nothing holds a, so it can be deleted; from then on its handle has to answer like an
        // unknown one and not lead to freed memory.
        QVERIFY(Eval("app.DeleteTagWithName('a')").toBool());
        QCOMPARE(Eval(QStringLiteral("app.GetTagName(%1)").arg(ha)).toString(), QString());
        QCOMPARE(Eval(QStringLiteral("app.GetTagValue(%1)").arg(ha)).toNumber(), 0.0);
        // A new variable is not reached through the old handle.
        m_host->AddVar("c", 4, CGVParamObj::KindGlobal, 3, false);
        // c is allocated after a was freed and may get the same address. A registry that matched
        // by address alone could then bring the old handle back to life.
        QCOMPARE(Eval(QStringLiteral("app.GetTagName(%1)").arg(ha)).toString(), QString());
        // The list is now b, c, so c is at position 1.
        const int hc = Eval("app.GetTagAt(1)").toInt32();
        QVERIFY(hc != ha);
        QCOMPARE(Eval(QStringLiteral("app.GetTagName(%1)").arg(hc)).toString(), QStringLiteral("c"));
    }

    // Only a variable nothing holds may go: what the parser, the tag database
    // or a variable host refers to stays.
    void deleting_data()
    {
        // Who refers to the variable when the call is made: the parser, a variable host, a live
        // tag, or nobody if empty.
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("gone");
        QTest::newRow("added by a script, by name") << "" << "app.DeleteTagWithName('v')" << true << true;
        QTest::newRow("added by a script, by id") << "" << "app.DeleteTagWithId(31)" << true << true;
        QTest::newRow("bound in the parser") << "parser" << "app.DeleteTagWithName('v')" << false << false;
        QTest::newRow("held by a variable host") << "host" << "app.DeleteTagWithId(31)" << false << false;
        QTest::newRow("bound to a live tag") << "live" << "app.DeleteTagWithName('V')" << false << false;
        // A name that matches nothing returns true although v stays. The return value alone does
        // not prove a deletion, which is why result and gone are separate columns.
        QTest::newRow("unknown name") << "" << "app.DeleteTagWithName('w')" << true << false;
    }
    void deleting()
    {
        QFETCH(QString, holder);
        QFETCH(QString, call);
        QFETCH(bool, result);
        QFETCH(bool, gone);
        // The variable is added by script, so nothing refers to it until the test sets up a holder
        // below.
        QVERIFY(Eval("app.AddGTag('v', 31, 4, 2.5)").toBool());
        QCOMPARE(m_host->project.Params().size(), 1);
        CGVParamObj *tag = m_host->project.Params().first();
        QCOMPARE(tag->m_strName, QStringLiteral("v"));
        QCOMPARE(tag->m_strDescription, QStringLiteral("v"));
        QCOMPARE(tag->m_nID, 31);
        QCOMPARE(tag->m_nKind, int(CGVParamObj::KindGlobal));
        QCOMPARE(tag->m_Value.nKind, 4);
        QCOMPARE(tag->m_dInitValue, 2.5);
        QVERIFY(m_host->project.m_bParamChanged);
        // Both holders are locals and end with this function, so they are taken off the host's
        // list and out of the tag database again further down.
        CHMIVarHost host;
        std::unique_ptr<DBTagObject> live;
        if (holder == "parser")
            m_host->bound << tag;
        if (holder == "host") {
            host.SetParam(tag, "v");
            m_host->hosts << &host;
        }
        if (holder == "live") {
            // The tag is entered under the variable's id as text and refers to the variable
            // through SetParamObj().
            live.reset(new DBTagObject("31", TAG_DT_DOUBLE, PERMISSION_READWRITE, 8, 0.0, TAG_TYPE_DEFAULT, nullptr));
            live->SetParamObj(tag);
            RealTimeDB::rtdb.insert("31", live.get());
        }
        QCOMPARE(Eval(call).toBool(), result);
        QCOMPARE(m_host->project.Params().isEmpty(), gone);
        if (!gone) {
            // Still usable through whatever holds it.
            tag->m_dCurrentValue = 4;
            QCOMPARE(tag->m_strName, QStringLiteral("v"));
        }
        m_host->hosts.removeAll(&host);
        RealTimeDB::rtdb.remove("31");
        QVERIFY(Eval("app.AddRTag('r', 32, 2, 0)").toBool());
        // New variables go to the end of the list, and in the rows that keep v it is still in
        // front; hence last().
        QCOMPARE(m_host->project.Params().last()->m_nKind, int(CGVParamObj::KindRealTime));
    }

    void eventsAndAlarms()
    {
        // One second of slack, so a time stamp cut to whole seconds still counts as not earlier.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY(!Eval("app.AddEvent(2024, 3, 5, 7, 4, 9, 'Pump', 'started');"
                      "app.AddEvent(2024, 2, 30, 10, 0, 0, 'Pump', 'bad day');"
                      "app.AddEvent(2024, 2, 3, 25, 0, 0, 'Pump', 'bad hour');"
                      "app.AddEvent2('Valve', 'now')").isError());
        QCOMPARE(m_host->events, (QStringList{"Pump|started|2000", "Pump|bad day|2000", "Pump|bad hour|2000",
                                              "Valve|now|2000"}));
        QCOMPARE(m_host->eventTimes[0], QDateTime(QDate(2024, 3, 5), QTime(7, 4, 9)));
        QCOMPARE(m_host->eventTimes[0].time().msec(), 0);
        QVERIFY(!m_host->eventTimes[1].isValid());
        // QDateTime turns an invalid time with a valid date into midnight. Hour 25 must therefore
        // be noticed before the two are joined, or this event would be dated 2024-02-03 00:00:00.
        QVERIFY(!m_host->eventTimes[2].isValid());
        QVERIFY(m_host->eventTimes[3] >= before);

        QVERIFY(!Eval("app.AddAlarm(2024, 3, 5, 7, 4, 9, 'T1', 'high');"
                      "app.AddAlarm2('T2', 'low');"
                      "app.AddAlarm3('T3', 'typed', 3)").isError());
        QCOMPARE(m_host->alarms.size(), 3);
        QCOMPARE(m_host->alarms[0].time, QDateTime(QDate(2024, 3, 5), QTime(7, 4, 9)));
        // Only AddAlarm3() takes a type; the other two forms give 0.
        QCOMPARE(m_host->alarms[0].type, 0);
        QCOMPARE(m_host->alarms[1].type, 0);
        QCOMPARE(m_host->alarms[2].name, QStringLiteral("T3"));
        QCOMPARE(m_host->alarms[2].text, QStringLiteral("typed"));
        QCOMPARE(m_host->alarms[2].type, 3);
        QCOMPARE(m_host->alarms[2].confirm, 0);
        QVERIFY(m_host->alarms[2].time >= before);
    }

    // Message slots go through the kernel's box and its answer hook.
    void messages()
    {
        QVERIFY(!Eval("app.Test(); app.MsgBox('hello', 3); app.TraceText('trace'); app.TrackNumber(1234);"
                      "app.TrackNumber(7.9)").isError());
        // TrackNumber() drops the fraction and shows two significant digits: 7.9 becomes "7" and
        // 1234 becomes "1.2e+03".
        QCOMPARE(m_boxes, (QStringList{"ok", "hello", "trace", "1.2e+03", "7"}));
    }

    void windowCalls()
    {
        QVERIFY(!Eval("app.OpenPvg('Tanks.pvg'); app.ClosePvg('Tanks.pvg'); app.OpenPrevForm(); app.OpenNextForm();"
                      "app.UpdateAllScreens(); app.UpdateVarChange(); app.WriteVar('Speed', 42)").isError());
        // UpdateAllScreens() and UpdateVarChange() end in the same host call, so "update:" appears
        // twice.
        QCOMPARE(m_host->calls, (QStringList{"open:Tanks.pvg", "close:Tanks.pvg", "prev:", "next:", "update:",
                                             "update:", "write:Speed=42"}));
        // Evaluating 21 could not give 42; the number is the test host's answer, which shows that
        // the text is passed on and the result handed back. A failing or empty expression reads as
        // 0.
        QCOMPARE(Eval("app.EvaluateExp('21')").toNumber(), 42.0);
        QCOMPARE(Eval("app.EvaluateExp('bad')").toNumber(), 0.0);
        QCOMPARE(Eval("app.EvaluateExp('')").toNumber(), 0.0);
        QVERIFY(!Eval("app.StartDrag()").isError());
        QVERIFY(m_host->drag);
        QVERIFY(!Eval("app.StopDrag()").isError());
        QVERIFY(!m_host->drag);
    }

    void pathsCountersAndCells()
    {
        // The folder names are appended as they are, so the application path has to end in a
        // slash.
        m_host->appPath = "/opt/run/";
        QCOMPARE(Eval("app.GetAppPath()").toString(), QStringLiteral("/opt/run/"));
        QCOMPARE(Eval("app.GetMediaPath()").toString(), QStringLiteral("/opt/run/resfiles/"));
        QCOMPARE(Eval("app.GetPvgPath()").toString(), QStringLiteral("/opt/run/pagefiles/"));
        // These three calls are accepted but change nothing the script can see: the path stays and
        // the timer step still reads 0.
        QVERIFY(!Eval("app.SetAppPath('/x'); app.CloseApp(); app.SetCurTimerStep(4)").isError());
        QCOMPARE(Eval("app.GetAppPath()").toString(), QStringLiteral("/opt/run/"));
        QCOMPARE(Eval("app.InitAppData()").toBool(), false);
        QCOMPARE(Eval("app.GetCurTimerStep()").toInt32(), 0);
        m_host->cycle = 70000.7;
        // The count passes through a short in both directions: 70000 - 65536 = 4464 is read, and
        // setting 70001 leaves 4465.
        QCOMPARE(Eval("app.GetAppTimerCount()").toInt32(), int(short(70000)));
        QVERIFY(!Eval("app.SetAppTimerCount(70001)").isError());
        QCOMPARE(m_host->cycle, double(short(70001)));
        m_host->seconds = 3600;
        QCOMPARE(Eval("app.GetRunTimeCount()").toInt32(), 3600);
        // 12 * 100 - 3 = 1197; the factor keeps the two cells apart, so swapped cells would show.
        QCOMPARE(Eval("app.SetTemp1(12); app.SetTemp2(-3); app.Temp1() * 100 + app.Temp2()").toInt32(), 1197);
        MYObj other;
        // The cells belong to the object: a second one starts at 0 and does not see the script's
        // 12.
        QCOMPARE(other.Temp1(), 0);
        // '2.5e3' gives 2500. The other two count as 0: a comma is no decimal point, and '1,5' is
        // not read as 1 either.
        QCOMPARE(Eval("app.GetStringDouble('2.5e3') + app.GetStringDouble('1,5') + app.GetStringDouble('x')").toNumber(),
                 2500.0);
    }

    void dateAndTime()
    {
        const QString date = Eval("app.GetCurDate()").toString();
        const QString time = Eval("app.GetCurTime()").toString();
        // The patterns insist on leading zeros and full length; the parsed values are compared
        // with the clock afterwards.
        QVERIFY2(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}$").match(date).hasMatch(), qPrintable(date));
        QVERIFY2(QRegularExpression("^\\d{2}:\\d{2}:\\d{2}$").match(time).hasMatch(), qPrintable(time));
        QCOMPARE(QDate::fromString(date, "yyyy-MM-dd"), QDate::currentDate());
        QVERIFY(qAbs(QTime::fromString(time, "hh:mm:ss").secsTo(QTime::currentTime())) <= 2);
    }

    void random_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        // Lowest and highest value IRand() may return, both included.
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        // With equal bounds the range is empty, and the answer is 0 rather than the bound.
        QTest::newRow("equal bounds give 0") << 5 << 5 << 0 << 0;
        // The bounds are put in order and the upper one is left out: 10 and 1 allow 1 to 9.
        QTest::newRow("swapped") << 10 << 1 << 1 << 9;
        QTest::newRow("small span") << -3 << 3 << -3 << 2;
        QTest::newRow("wide span") << 0 << 1000000 << 0 << 999999;
    }
    void random()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, lo);
        QFETCH(int, hi);
        MYObj obj;
        // 500 draws test the limits, not how evenly the numbers fall. DRand() gets the bounds the
        // other way round and may return either one, so for 5 and 5 it must give exactly 5.
        for (int i = 0; i < 500; ++i) {
            const int r = obj.IRand(a, b);
            QVERIFY(r >= lo && r <= hi);
            const double d = obj.DRand(b, a);
            QVERIFY(d >= qMin(a, b) && d <= qMax(a, b));
        }
    }
};

QTEST_MAIN(tst_MYObj)
#include "tst_myobj.moc"
