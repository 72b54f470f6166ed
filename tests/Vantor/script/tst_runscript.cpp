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

#include <QtTest/QtTest>
#include <QMessageBox>
#include <QTimer>

// Plays the main window: the project, its variable hosts, the drag flag and
// the event log.
class TestHost : public CScriptHost, public RuntimeHost
{
public:
    CWorkSpaceObj project;
    bool loaded = true;
    bool drag = false;
    QList<CHMIVarHost *> hosts;
    QStringList events;

    CWorkSpaceObj *GetWorkSpace() const override { return loaded ? const_cast<CWorkSpaceObj *>(&project) : nullptr; }
    QList<CHMIVarHost *> GetVarHosts() const override { return hosts; }
    void SetDragMode(bool on) override { drag = on; }
    void AddNewEvent(const QString &name, const QString &text, int code) override
    {
        events << QStringLiteral("%1|%2|%3").arg(name, text).arg(code);
    }
    void runOnConditionScripts(const QString &) override {}

    CGVParamObj *AddVar(const QString &name, int valueKind)
    {
        auto *tag = new CGVParamObj;
        tag->m_strName = name;
        tag->m_nKind = 1;
        tag->m_Value.nKind = valueKind;
        project.AddParam(tag);
        auto *host = new CHMIVarHost;
        host->SetParam(tag, name);
        hosts << host;
        return tag;
    }
};

class tst_RunScript : public QObject
{
    Q_OBJECT

    TestHost *m_host = nullptr;
    CGVParamObj *m_counter = nullptr;
    CGVParamObj *m_label = nullptr;
    RunScript *m_runner = nullptr;
    QStringList m_boxes;

private slots:
    void init()
    {
        m_host = new TestHost;
        CScriptHost::setInstance(m_host);
        RuntimeHost::setInstance(m_host);
        m_counter = m_host->AddVar("counter", 4);
        m_label = m_host->AddVar("label", 1);
        m_runner = new RunScript(QStringLiteral("/app"));
        m_boxes.clear();
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_boxes << text;
            return int(QMessageBox::Yes);
        });
    }
    void cleanup()
    {
        delete m_runner;
        qDeleteAll(m_host->hosts);
        RuntimeHost::setInstance(nullptr);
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
        QTest::newRow("empty") << "" << "" << false << 0.0 << "";
        QTest::newRow("blanks only") << "" << " \t\r\n " << false << 0.0 << "";
        QTest::newRow("function in a comment is refused")
            << "" << "counter.value = 1; // no function here" << false << 0.0 << "";
        QTest::newRow("function inside a word is refused") << "" << "var malfunction = 1; counter.value = 1;"
                                                           << false << 0.0 << "";
        QTest::newRow("capital Function runs") << "" << "var Functional = 3; counter.value = Functional;" << true
                                               << 3.0 << "";
        QTest::newRow("syntax error names its line in the program")
            << "" << "counter.value = 1;\na = ;" << false << 0.0 << "Run Script|script syntax evaluate error: 3 ";
        QTest::newRow("header lines are counted") << "var h = 1;\nvar k = 2;\n" << "a = ;" << false << 0.0
                                                  << "Run Script|script syntax evaluate error: 4 ";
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
            QVERIFY(m_host->events[0].endsWith("|1002"));
        }
        // The engine stays usable after a failure.
        QVERIFY(m_runner->runcode("counter.value = counter.value + 100;"));
        QCOMPARE(m_counter->m_dCurrentValue, counter + 100);
    }

    void startScriptNeedsProject()
    {
        m_host->project.m_strStartScript = "  counter.value = 9;  ";
        m_host->loaded = false;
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
        QVERIFY(m_runner->runOnPeriodScripts());
        const QList<QTimer *> timers = m_runner->findChildren<QTimer *>();
        QCOMPARE(timers.size(), 1);
        QCOMPARE(timers[0]->interval(), 1000);
        QTRY_COMPARE_WITH_TIMEOUT(m_counter->m_dCurrentValue, 1.0, 2500);
        m_runner->stopRunOnPeriodScripts();
        QVERIFY(!timers[0]->isActive());
        QVERIFY(m_runner->runOnPeriodScripts());
        QCOMPARE(m_runner->findChildren<QTimer *>().size(), 1);
        QVERIFY(timers[0]->isActive());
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
        tag.m_dCurrentValue = 11;
        CHMIVarHost host;
        host.SetParam(&tag, "v");
        host.setValue(value);
        QCOMPARE(tag.m_dCurrentValue, live);
        QCOMPARE(tag.m_dPrevValue, 11.0);
        const FANY &f = tag.m_Value;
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
        QVERIFY(m_runner->runcode("counter.value = label.value * 2; label.text = 'x'; counter.name = 'renamed';"));
        QCOMPARE(m_counter->m_dCurrentValue, 25.0);
        QCOMPARE(m_label->m_Value.strVal, QStringLiteral("x"));
        // A text that is no number reads as 0; renaming keeps the host's name.
        QVERIFY(m_runner->runcode("counter.value = label.value + 1;"));
        QCOMPARE(m_counter->m_dCurrentValue, 1.0);
        QCOMPARE(m_counter->m_strName, QStringLiteral("renamed"));
        QVERIFY(m_runner->runcode("counter.ShowMsg('hello ' + counter.name);"));
        QCOMPARE(m_boxes, QStringList({"hello renamed"}));
    }

    void pageEngine()
    {
        QObject page;
        page.setObjectName("page1");
        RptScriptEngine engine(&page);
        CHMIShapeCompHost shape;
        shape.SetShape(nullptr, "Pump1");
        engine.addObject(&shape);
        QCOMPARE(engine.evaluate("form.objectName + '/' + Pump1.objectName").toString(), QStringLiteral("page1/Pump1"));
        QVERIFY(m_boxes.isEmpty());
        const QScriptValue error = engine.evaluate("var a = 1;\nvar b = 2;\nvar c = ;");
        QVERIFY(error.isError());
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].startsWith("uncaught exception at line3:SyntaxError"), qPrintable(m_boxes[0]));
        QCOMPARE(engine.evaluate("1 + 2").toInt32(), 3);
    }
};

QTEST_MAIN(tst_RunScript)
#include "tst_runscript.moc"
