/*
 * Runs short scripts through an RptScriptEngine and checks what comes of each: a value, a message
 * box or a forced stop. Qt Test calls init before each test function and each data row, so a row
 * starts with a new engine, an empty m_boxes and a hook that records box texts instead of opening
 * a box. Tests with a _data partner read their rows through QFETCH. The two limit tests also
 * install a ScriptTestHost with its own RunScript, since the page engine takes its time and heap
 * limits from that runner.
 */
#include "Vantor/script/rptscriptengine.h"
#include "Vantor/script/runscript.h"
#include "kernel/geometry/gvmessagebox.h"
#include "scripttesthost.h"

#include <QColor>
#include <QMessageBox>
#include <QProcess>
#include <QtTest/QtTest>

#include <memory>

// The page engine: its eleven functions, its globals, the error box and
// the time limit.
class tst_RptScriptEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void functions_data();
    void functions();
    void numbersAgainstPython();
    void colours_data();
    void colours();
    void globalsAreOrdinaryProperties();
    void formIsTheParent();
    void debugWritesOneMessage();
    void errorShowsItsBoxOncePerText();
    void noBoxOverAnOpenBox();
    void errorLine_data();
    void errorLine();
    void runawayScriptEndsAtTheLimit();
    void allocationEndsAtTheRunnersHeapLimit();

private:
    QScriptValue run(const QString &code) { return m_engine->evaluate(code); }

    // Declared before m_engine so that it is destroyed after it: scripts reach this object as
    // form.
    QObject m_page;
    std::unique_ptr<RptScriptEngine> m_engine;
    // Box texts caught by the hook, oldest first.
    QStringList m_boxes;
};

namespace
{
// Global because a Qt message handler is a plain function pointer and cannot carry a capture.
QStringList g_debug;

void capture(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtDebugMsg)
        g_debug << text;
}
}

void tst_RptScriptEngine::init()
{
    m_page.setObjectName(QStringLiteral("page"));
    m_engine.reset(new RptScriptEngine(&m_page));
    m_boxes.clear();
    // The hook answers for the user; a real box would hold up the test run until somebody closed
    // it.
    GVSetMessageBoxHook([this](const QString &text, int) {
        m_boxes << text;
        return int(QMessageBox::Ok);
    });
}

void tst_RptScriptEngine::cleanup()
{
    m_engine.reset();
    // The hook holds this, so it is taken out before the test object can go away.
    GVSetMessageBoxHook({});
}

void tst_RptScriptEngine::functions_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::newRow("Floor of a text") << "Floor('12.7')" << "12";
    QTest::newRow("Ceil of a text") << "Ceil('12.2')" << "13";
    QTest::newRow("Floor of no number") << "Floor('abc')" << "0";
    QTest::newRow("Round without argument") << "Round()" << "0";
    QTest::newRow("Frac of true") << "Frac(true)" << "0";
    // The first argument has no effect on the result; the second is written with six significant
    // digits. 1234567 needs seven and turns into 1.23457e+06, while 123456 fits as it is. On the
    // small side 0.0001234567 stays in fixed notation and 0.00001234567 takes an exponent.
    QTest::newRow("NumberToWords 1234567") << "NumberToWords('x', 1234567)" << "1.23457e+06";
    QTest::newRow("NumberToWords half") << "NumberToWords(0, 0.5)" << "0.5";
    QTest::newRow("NumberToWords 123456") << "NumberToWords(0, 123456)" << "123456";
    QTest::newRow("NumberToWords small") << "NumberToWords(0, 0.0001234567)" << "0.000123457";
    QTest::newRow("NumberToWords tiny") << "NumberToWords(0, 0.00001234567)" << "1.23457e-05";
    QTest::newRow("NumberToWords one argument") << "NumberToWords(1234567)" << "0";
    // The missing argument is converted to the text "undefined" and then raised to capitals.
    QTest::newRow("ToUpper without argument") << "ToUpper()" << "UNDEFINED";
    QTest::newRow("ToLower") << "ToLower('AbC')" << "abc";
    QTest::newRow("Replace every dash") << "Replace('a-b-c', '-', '+')" << "a+b+c";
    QTest::newRow("Replace respects case") << "Replace('aA', 'a', 'b')" << "bA";
    QTest::newRow("SUM gives 0") << "SUM('count', 'field')" << "0";
    QTest::newRow("SUM without arguments") << "SUM()" << "0";
    QTest::newRow("debug gives the empty text") << "debug('x')" << "";
}

void tst_RptScriptEngine::functions()
{
    QFETCH(QString, script);
    QFETCH(QString, result);
    const QScriptValue v = run(script);
    // Checked before the result so that a script error shows its own message rather than a
    // mismatch of texts.
    QVERIFY2(!v.isError(), qPrintable(v.toString()));
    QCOMPARE(v.toString(), result);
}

// Compares the four rounding functions with a table printed by a Python script. A table line has
// five fields parted by tabs: the argument, then the results of Round, Floor, Ceil and Frac in the
// order of the list below.
void tst_RptScriptEngine::numbersAgainstPython()
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(GV_TEST_DATA_DIR "/number_table.py")});
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
    const QStringList lines = QString::fromLatin1(python.readAllStandardOutput()).split(QLatin1Char('\n'),
                                                                                        Qt::SkipEmptyParts);
    // A table that came out empty would pass the loop below without a single comparison.
    QVERIFY(lines.size() > 20);
    const QStringList functions{QStringLiteral("Round"), QStringLiteral("Floor"), QStringLiteral("Ceil"),
                                QStringLiteral("Frac")};
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 5);
        for (int f = 0; f < functions.size(); ++f) {
            const QString call = functions.at(f) + QLatin1Char('(') + fields.at(0) + QLatin1Char(')');
            // Field 0 is the argument, hence f + 1. The call is appended to both sides only so
            // that a failure names it.
            QCOMPARE(run(call).toString() + QLatin1Char(' ') + call, fields.at(f + 1) + QLatin1Char(' ') + call);
        }
    }
}

void tst_RptScriptEngine::colours_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("red") << "QColor(255, 0, 0)" << true << QColor(255, 0, 0);
    QTest::newRow("texts convert") << "QColor('1', '2', '3')" << true << QColor(1, 2, 3);
    // A component outside 0 to 255 gives an invalid colour; it is not clamped to the nearest
    // bound.
    QTest::newRow("256 is invalid") << "QColor(256, 0, 0)" << false << QColor();
    QTest::newRow("negative is invalid") << "QColor(0, -1, 0)" << false << QColor();
    QTest::newRow("fractions truncate") << "QColor(10.9, 0, 0)" << true << QColor(10, 0, 0);
}

void tst_RptScriptEngine::colours()
{
    QFETCH(QString, script);
    QFETCH(bool, valid);
    QFETCH(QColor, colour);
    // The cast gives a default, invalid QColor when the variant holds no colour, so the invalid
    // rows fail to match only on a valid one.
    const QColor got = qvariant_cast<QColor>(run(script).toVariant());
    QCOMPARE(got.isValid(), valid);
    if (valid) {
        QCOMPARE(got, colour);
        QCOMPARE(got.alpha(), 255);
    }
}

void tst_RptScriptEngine::globalsAreOrdinaryProperties()
{
    for (const char *name : {"SUM", "Replace", "ToUpper", "ToLower", "NumberToWords", "Frac", "Floor", "Ceil",
                             "Round", "debug", "QColor", "form"}) {
        QScriptValue global = m_engine->globalObject();
        QVERIFY2(global.property(QLatin1String(name)).isValid(), name);
        const QScriptValue::PropertyFlags flags = global.propertyFlags(QLatin1String(name));
        // None of the three flags may be set: scripts can overwrite, delete and enumerate these
        // names.
        QVERIFY2(!(flags & (QScriptValue::ReadOnly | QScriptValue::Undeletable | QScriptValue::SkipInEnumeration)),
                 name);
    }
    // A later global of the same name replaces it.
    QObject shape;
    shape.setObjectName(QStringLiteral("Round"));
    // addObject names the global after objectName, so the shape takes the place of the function
    // Round.
    m_engine->addObject(&shape);
    QVERIFY(run(QStringLiteral("Round")).isQObject());
    // typeof yields "undefined" for a name that is gone, where reading SUM itself would throw.
    QCOMPARE(run(QStringLiteral("delete SUM; typeof SUM")).toString(), QStringLiteral("undefined"));
}

void tst_RptScriptEngine::formIsTheParent()
{
    QCOMPARE(run(QStringLiteral("form.objectName")).toString(), QStringLiteral("page"));
}

void tst_RptScriptEngine::debugWritesOneMessage()
{
    g_debug.clear();
    const QtMessageHandler old = qInstallMessageHandler(capture);
    run(QStringLiteral("debug(12.5)"));
    // Put back before the comparison, because a failing QCOMPARE returns at once and would leave
    // capture installed.
    qInstallMessageHandler(old);
    QCOMPARE(g_debug.count(QStringLiteral("12.5")), 1);
}

void tst_RptScriptEngine::errorShowsItsBoxOncePerText()
{
    const QString broken = QStringLiteral("var a = 1;\nvar b = 2;\nvar c = (;");
    const QScriptValue v = run(broken);
    QVERIFY(v.isError());
    QCOMPARE(m_boxes.size(), 1);
    // Only the beginning is compared; the rest is the wording of the script engine's parser.
    QVERIFY2(m_boxes.first().startsWith(QStringLiteral("uncaught exception at line3:SyntaxError")),
             qPrintable(m_boxes.first()));
    // The same text again, as a broken timer script each second: no new box.
    for (int i = 0; i < 3; ++i)
        QVERIFY(run(broken).isError());
    QCOMPARE(m_boxes.size(), 1);
    run(QStringLiteral("throw 'other'"));
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes.last(), QStringLiteral("uncaught exception at line1:other"));
    // The engine stays usable.
    QCOMPARE(run(QStringLiteral("1 + 1")).toInt32(), 2);
}

void tst_RptScriptEngine::noBoxOverAnOpenBox()
{
    // Replaces the hook from init. The text is stored before the nested evaluate, so the size is 1
    // only for the first box and the nesting does not repeat.
    GVSetMessageBoxHook([this](const QString &text, int) {
        m_boxes << text;
        // While the box is open another script of the page fails.
        if (m_boxes.size() == 1)
            m_engine->evaluate(QStringLiteral("throw 'second'"));
        return int(QMessageBox::Ok);
    });
    run(QStringLiteral("throw 'first'"));
    QCOMPARE(m_boxes, QStringList{QStringLiteral("uncaught exception at line1:first")});
    // Closed now: the second text may show its box.
    run(QStringLiteral("throw 'second'"));
    // The text suppressed above was not remembered as shown, otherwise this run would have stayed
    // silent too.
    QCOMPARE(m_boxes.size(), 2);
}

void tst_RptScriptEngine::errorLine_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("box");
    QTest::newRow("thrown text") << "var a = 1;\n\nthrow 'x';" << "uncaught exception at line3:x";
    QTest::newRow("thrown in a function") << "function f() {\n  throw 7;\n}\nf();" << "uncaught exception at line2:7";
    QTest::newRow("caught, then thrown") << "try { throw 1; } catch (e) {}\nthrow 2;" << "uncaught exception at line2:2";
    QTest::newRow("error object") << "\nthrow new Error('e');" << "uncaught exception at line2:Error: e";
    QTest::newRow("unknown name") << "var a;\n\nmissing();"
                                  << "uncaught exception at line3:ReferenceError: Can't find variable: missing";
}

// The box names the line that threw, whatever was thrown.
void tst_RptScriptEngine::errorLine()
{
    QFETCH(QString, code);
    QFETCH(QString, box);
    run(code);
    // Comparing the whole list also proves that there was exactly one box.
    QCOMPARE(m_boxes, QStringList{box});
}

void tst_RptScriptEngine::runawayScriptEndsAtTheLimit()
{
    ScriptTestHost host;
    CScriptHost::setInstance(&host);
    RunScript runner;
    runner.SetTimeLimit(300);
    host.runner = &runner;
    // The engine was built in init, before this runner existed, so the limit cannot have been
    // fixed at construction.
    QCOMPARE(m_engine->TimeLimit(), 300);
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(50);
    run(QStringLiteral("while (true) {}"));
    QVERIFY(m_engine->Expired());
    // Timers kept firing while the script ran.
    QVERIFY(ticks > 0);
    // A stop at the limit opens no box, unlike a script error.
    QVERIFY(m_boxes.isEmpty());
    // The next evaluation starts afresh.
    QCOMPARE(run(QStringLiteral("2 * 3")).toInt32(), 6);
    QVERIFY(!m_engine->Expired());
    // Both pointers are cleared while the locals they refer to are still alive.
    host.runner = nullptr;
    CScriptHost::setInstance(nullptr);
}

void tst_RptScriptEngine::allocationEndsAtTheRunnersHeapLimit()
{
    if (ScriptTimeGuard::ResidentBytes() < 0)
        QSKIP("the process's memory cannot be read here");
    ScriptTestHost host;
    CScriptHost::setInstance(&host);
    RunScript runner;
    // A minute of time leaves the heap limit as the one that is reached first.
    runner.SetTimeLimit(60000);
    runner.SetHeapLimit(16);
    host.runner = &runner;
    QCOMPARE(m_engine->HeapLimit(), 16);
    // The text doubles on each turn: after 24 turns it has 16777216 characters, so a limit of 16
    // MB is met quickly.
    run(QStringLiteral("var s = 'x'; for (;;) { s = s + s; s.charAt(1); }"));
    QVERIFY(m_engine->Expired());
    QVERIFY(m_engine->StoppedAtHeapLimit());
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(run(QStringLiteral("2 * 3")).toInt32(), 6);
    QVERIFY(!m_engine->Expired());
    host.runner = nullptr;
    CScriptHost::setInstance(nullptr);
    // With no host installed the engine falls back to the default.
    QCOMPARE(m_engine->HeapLimit(), int(RunScript::DefaultHeapLimit));
}

// Supplies main with an application object, which the timers need. The moc output is included
// below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_RptScriptEngine)
#include "tst_rptscriptengine.moc"
