/*
 * Reduces a script's result in the designer's check and in the two runtime engines to an Outcome,
 * a verdict with a script line, so the three can be compared. application() reads the last event
 * recorded by the test host, runOnPage() the first message box caught by the hook, and both map
 * engine lines back through WrapScript. Host, runner and box list are shared by the tests, so
 * init() empties them and a test that swaps the runner or active project puts it back. Later tests
 * start the check from the editor's context menu.
 */
#include "Panelwright/panels/chmicodeeditor.h"
#include "Panelwright/panels/chmiscripteditordlg.h"
#include "Vantor/app/graphpage.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/script/rptscriptengine.h"
#include "Vantor/script/runscript.h"
#include "Vantor/script/scriptprogram.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "../../Vantor/script/scripttesthost.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtTest/QtTest>

// The designer's syntax check beside the runtime: each script goes through
// the check, through the application engine (RunScript::runcode) and through
// a page (GraphPage::RunCode); the verdicts and the lines they name must agree.
class tst_CodeEditorCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void agreesWithTheRuntime_data();
    void agreesWithTheRuntime();
    void libraryLinesAreSkipped();
    void functionFileComesFirst();
    void checkLeavesTheTextAlone();
    void variableHostsAreDeclared();
    void typedScriptIsCheckedAsItRuns_data();
    void typedScriptIsCheckedAsItRuns();
    void pageObjectsAreDeclared_data();
    void pageObjectsAreDeclared();
    void formMembersAreThePages();

public:
    // Public because Q_DECLARE_METATYPE names it outside the class, which the typed data columns
    // and QFETCH rely on.
    enum Verdict { Ok, Syntax, Error, Limit };

private:
    struct Outcome
    {
        Verdict verdict = Ok;
        // Counted from 1 for Syntax and Error; it stays 0 for Ok and Limit, which name no line.
        int line = 0;   // the script's own line
    };
    Outcome application(const QString &script);
    Outcome page(const QString &script);
    Outcome pageWithShapes(GraphPage &page, const QString &script);
    Outcome runOnPage(GraphPage &page, const QString &script);
    // With project true the script is checked as an application script, otherwise as a page
    // script. The library defaults to none.
    static Outcome check(const QString &script, bool project, const QString &library = QString());

    ScriptTestHost m_host;
    RunScript *m_runner = nullptr;
    // Texts of the message boxes raised since the last clear, filled by the hook that
    // initTestCase() installs.
    QStringList m_boxes;
};

Q_DECLARE_METATYPE(tst_CodeEditorCheck::Verdict)

namespace
{
// Given to both the runner and the check, so an endless loop is stopped by the same limit on
// either side and the test stays short.
constexpr int kLimit = 400;
}

void tst_CodeEditorCheck::initTestCase()
{
    m_host.install();
    m_runner = new RunScript;
    m_runner->SetTimeLimit(kLimit);
    m_host.runner = m_runner;
    CHMICodeEditor::setCheckTimeLimit(kLimit);
    // Answers every box with Ok at once, so no modal dialog holds up the run. The hook captures
    // this and therefore has to be removed in cleanupTestCase().
    GVSetMessageBoxHook([this](const QString &text, int) {
        m_boxes << text;
        return int(QMessageBox::Ok);
    });
}

void tst_CodeEditorCheck::cleanupTestCase()
{
    GVSetMessageBoxHook(nullptr);
    // The host lets go of the runner before it is deleted, so it is not left with a dangling
    // pointer.
    m_host.runner = nullptr;
    delete m_runner;
    m_host.uninstall();
    // The check's limit is static and would outlast this test object.
    CHMICodeEditor::setCheckTimeLimit(RunScript::DefaultTimeLimit);
}

void tst_CodeEditorCheck::init()
{
    // Qt Test calls init() before each data row as well, so no row sees the events, library or
    // boxes of the one before.
    m_host.events.clear();
    m_host.project.m_strScriptLib.clear();
    m_boxes.clear();
}

tst_CodeEditorCheck::Outcome tst_CodeEditorCheck::application(const QString &script)
{
    // Ensures that the last event read below comes from this run.
    m_host.events.clear();
    Outcome outcome;
    if (m_runner->runcode(script))
        return outcome;
    // With no events the index is -1, for which value() returns an empty string instead of
    // failing.
    const QString last = m_host.events.value(m_host.events.size() - 1);
    if (last.contains(QLatin1String("time limit"))) {
        outcome.verdict = Limit;
        return outcome;
    }
    // Captures the engine's line and the error's name: "evaluate error: 4 TypeError" gives 4 and
    // TypeError. Any name but SyntaxError counts as Error.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("evaluate error: (-?\\d+) (\\w*Error)")).match(last);
    if (!m.hasMatch())
        return outcome;
    outcome.verdict = m.captured(2) == QLatin1String("SyntaxError") ? Syntax : Error;
    // The engine counts the program's lines; the editor shows the trimmed
    // script's lines after the blank lines trimming took away.
    const QString body = script.trimmed();
    // Wrapped again with the same library only to get the line mapping; this program is not run.
    const ScriptProgram program = WrapScript(body, m_host.project.m_strScriptLib, ScriptWrap::Application);
    int skipped = 0;
    while (skipped < script.size() && script.at(skipped).isSpace())
        ++skipped;
    outcome.line = program.ScriptLine(m.captured(1).toInt()) + ScriptLineBreaks(script.left(skipped));
    // Past the script's end (an unclosed block) is its last line.
    outcome.line = qMin(outcome.line, ScriptLineBreaks(script.trimmed()) + 1 + ScriptLineBreaks(script.left(skipped)));
    return outcome;
}

tst_CodeEditorCheck::Outcome tst_CodeEditorCheck::page(const QString &script)
{
    // A new page for each script, so variables set by one cannot reach the next.
    GraphPage page;
    return runOnPage(page, script);
}

// The script run by the page; its verdict from the page's message, its line
// counted in the script as typed.
tst_CodeEditorCheck::Outcome tst_CodeEditorCheck::runOnPage(GraphPage &page, const QString &script)
{
    // The first box is read below, so boxes of an earlier run must be gone.
    m_boxes.clear();
    page.RunCode(script, false);
    Outcome outcome;
    // Expiry is asked of the engine itself, before any box is looked at.
    if (page.Engine()->Expired()) {
        outcome.verdict = Limit;
        return outcome;
    }
    if (m_boxes.isEmpty())
        return outcome;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("at line(-?\\d+):(\\w*Error)")).match(m_boxes.first());
    if (!m.hasMatch())
        return outcome;
    outcome.verdict = m.captured(2) == QLatin1String("SyntaxError") ? Syntax : Error;
    // Unlike application(), the script is wrapped untrimmed and without a library, so leading
    // blank lines need no correction.
    const ScriptProgram program = WrapScript(script, QString(), ScriptWrap::Page);
    outcome.line = qMin(program.ScriptLine(m.captured(1).toInt()), ScriptLineBreaks(script) + 1);
    return outcome;
}

// A page with a named shape and a named shape inside a named group, run
// as the runtime shows it.
tst_CodeEditorCheck::Outcome tst_CodeEditorCheck::pageWithShapes(GraphPage &page, const QString &script)
{
    CGVPage *shapes = page.GetCurrentModel()->GetPage(0);
    auto *pump = new CGVRectShape(GVPRect(10, 10, 60, 40));
    pump->SetKeyId1(QStringLiteral("Pump"));
    shapes->InsertObject(pump);
    auto *tank = new CGVGroupShape;
    auto *valve = new CGVRectShape(GVPRect(80, 10, 120, 40));
    // The named shape sits in the group's own list, not on the page, so a script using Valve shows
    // that names inside groups are found as well.
    valve->SetKeyId1(QStringLiteral("Valve"));
    tank->GetSubList()->InsertObject(valve);
    tank->SetKeyId1(QStringLiteral("Tank"));
    shapes->InsertObject(tank);
    page.resize(300, 200);
    // Shapes and keys are in place before the page is switched to, so it comes up with them. The
    // caller owns the page and can go on using its model after the run.
    page.SwitchPage(0);

    return runOnPage(page, script);
}

tst_CodeEditorCheck::Outcome tst_CodeEditorCheck::check(const QString &script, bool project, const QString &library)
{
    const CHMICodeEditor::CheckResult result = CHMICodeEditor::checkScript(script, project, library, QString());
    Outcome outcome;
    switch (result.verdict) {
    case CHMICodeEditor::CheckResult::Ok:
        return outcome;
    case CHMICodeEditor::CheckResult::SyntaxError:
        outcome.verdict = Syntax;
        break;
    case CHMICodeEditor::CheckResult::EvaluationError:
        // Some syntax errors (a return outside a function) only show when
        // the program is compiled for its run.
        outcome.verdict = result.message.startsWith(QLatin1String("SyntaxError")) ? Syntax : Error;
        break;
    case CHMICodeEditor::CheckResult::TimeLimit:
        outcome.verdict = Limit;
        return outcome;
    }
    outcome.line = result.line;
    return outcome;
}

void tst_CodeEditorCheck::agreesWithTheRuntime_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<Verdict>("appVerdict");
    QTest::addColumn<int>("appLine");
    QTest::addColumn<Verdict>("pageVerdict");
    QTest::addColumn<int>("pageLine");
    QTest::addColumn<bool>("designerAgrees");

    QTest::newRow("valid") << "var a = 1;\nvar b = a * 2;\nif (b != 2) throw new Error('no');" << Ok << 0 << Ok << 0
                           << true;
    QTest::newRow("syntax error on line 3") << "var a = 1;\nvar b = 2;\nvar c = ;\nvar d = 4;" << Syntax << 3
                                            << Syntax << 3 << true;
    QTest::newRow("syntax error after blank lines") << "\n\n  var a = (;\n" << Syntax << 3 << Syntax << 3 << true;
    QTest::newRow("unclosed brace") << "if (1) {\nvar a = 1;\n" << Syntax << 2 << Syntax << 3 << true;
    QTest::newRow("error thrown on line 2") << "var a = 1;\nnull.x = a;" << Error << 2 << Error << 2 << true;
    // Valid because both wrappers put the script inside a function.
    QTest::newRow("top-level return") << "var a = 1;\nreturn;\nvar b = 2;" << Ok << 0 << Ok << 0 << true;
    // A text that names "function" runs unwrapped on a page: its return is
    // outside any function there, while the application wraps it as always.
    QTest::newRow("text containing function") << "// no function here\nvar x = 1;\nreturn x;" << Ok << 0
                                              << Syntax << 3 << true;
    // The text names "function", so a page runs it unwrapped, yet the line must still come out as
    // 3 on both sides.
    QTest::newRow("declared function called") << "function f(a) { return a + 1; }\nvar y = f(1);\nnull.y = y;"
                                              << Error << 3 << Error << 3 << true;
    QTest::newRow("endless loop") << "while(true){}" << Limit << 0 << Limit << 0 << true;
    QTest::newRow("app call with a syntax error") << "var p = app.GetAppPath(;" << Syntax << 1 << Syntax << 1
                                                  << true;
    QTest::newRow("app call") << "var a = 1;\nvar p = app.GetAppPath();" << Ok << 0 << Ok << 0 << true;
    QTest::newRow("unknown app member") << "var a = 1;\napp.NoSuchMember();" << Error << 2 << Error << 2 << true;
}

void tst_CodeEditorCheck::agreesWithTheRuntime()
{
    QFETCH(QString, script);
    QFETCH(Verdict, appVerdict);
    QFETCH(int, appLine);
    QFETCH(Verdict, pageVerdict);
    QFETCH(int, pageLine);
    QFETCH(bool, designerAgrees);

    const Outcome app = application(script);
    QCOMPARE(app.verdict, appVerdict);
    QCOMPARE(app.line, appLine);
    // The runtime is first held to the table and the check then to the runtime, so a failure tells
    // which of the two has changed.
    const Outcome onPage = page(script);
    QCOMPARE(onPage.verdict, pageVerdict);
    QCOMPARE(onPage.line, pageLine);

    const Outcome checkedApp = check(script, true);
    const Outcome checkedPage = check(script, false);
    if (designerAgrees) {
        QCOMPARE(int(checkedApp.verdict), int(app.verdict));
        QCOMPARE(checkedApp.line, app.line);
        QCOMPARE(int(checkedPage.verdict), int(onPage.verdict));
        QCOMPARE(checkedPage.line, onPage.line);
    } else {
        // Reported on the line that calls the application.
        QCOMPARE(checkedApp.verdict, Error);
        QCOMPARE(checkedApp.line, 2);
        QCOMPARE(checkedPage.verdict, Error);
        QCOMPARE(checkedPage.line, 2);
    }
}

void tst_CodeEditorCheck::libraryLinesAreSkipped()
{
    // The library runs on into the wrapper's first line.
    const QString library = QStringLiteral("function twice(a) {\n  return 2 * a;\n}\n// library end");
    m_host.project.m_strScriptLib = library;
    const QString script = QStringLiteral("var a = twice(2);\nif (a != 4) throw new Error('no');\nvar b = (;");
    const Outcome app = application(script);
    QCOMPARE(app.verdict, Syntax);
    // Counted in the script alone; the library's four lines in front of it must not be added.
    QCOMPARE(app.line, 3);
    const Outcome checked = check(script, true, library);
    QCOMPARE(int(checked.verdict), int(app.verdict));
    QCOMPARE(checked.line, 3);

    // Raises an error unless twice(2) returns 4, so Ok means the library's function was really
    // called.
    const QString runs = QStringLiteral("var a = twice(2);\nif (a != 4) null.x = 1;");
    QCOMPARE(application(runs).verdict, Ok);
    QCOMPARE(check(runs, true, library).verdict, Ok);
    QCOMPARE(check(runs, false, library).verdict, Ok);
    // Without the library the name is unknown.
    QCOMPARE(check(runs, true).verdict, Error);
    // Blamed on the line of the call, the first place where the missing name is used.
    QCOMPARE(check(runs, true).line, 1);
}

void tst_CodeEditorCheck::functionFileComesFirst()
{
    const QString functions = QStringLiteral("function triple(a) { return 3 * a; }\n");
    // The script throws unless triple(2) is 6, so the function file has to be evaluated before it.
    CHMICodeEditor::CheckResult result =
        CHMICodeEditor::checkScript(QStringLiteral("if (triple(2) != 6) throw new Error('no');"), true, QString(),
                                    functions);
    QCOMPARE(int(result.verdict), int(CHMICodeEditor::CheckResult::Ok));

    // Lines past the editor's last belong to the file.
    result = CHMICodeEditor::checkScript(QStringLiteral("var a = 1;\nvar b = 2;"), false, QString(),
                                         QStringLiteral("var ok = 1;\nvar broken = (;\n"));
    QCOMPARE(int(result.verdict), int(CHMICodeEditor::CheckResult::SyntaxError));
    // The editor's text has two lines and the broken statement is the file's second, which makes
    // 4.
    QCOMPARE(result.line, 2 + 2);

    // A file that never ends is stopped too.
    result = CHMICodeEditor::checkScript(QString(), false, QString(), QStringLiteral("for (;;) {}"));
    QCOMPARE(int(result.verdict), int(CHMICodeEditor::CheckResult::TimeLimit));
    // The message has to name the limit set in initTestCase(), here 400.
    QVERIFY(result.message.contains(QString::number(kLimit)));

    // Blank scripts are fine.
    result = CHMICodeEditor::checkScript(QStringLiteral(" \n\t\n"), true, QString(), QString());
    QCOMPARE(int(result.verdict), int(CHMICodeEditor::CheckResult::Ok));
}

void tst_CodeEditorCheck::checkLeavesTheTextAlone()
{
    // A check that calls nothing of the designer: its evaluation sees no
    // objects of the runtime but stand-ins of the application's.
    for (const char *name : {"form", "File", "Process"}) {
        // typeof on an undeclared name gives 'undefined' without raising an error, so the script
        // throws only if the object exists.
        const CHMICodeEditor::CheckResult result = CHMICodeEditor::checkScript(
            QStringLiteral("if (typeof %1 != 'undefined') throw new Error('%1 is there');").arg(QLatin1String(name)),
            true, QString(), QString());
        QVERIFY2(result.verdict == CHMICodeEditor::CheckResult::Ok, qPrintable(result.message));
    }
    // The stand-ins act on nothing: no wait, no closing, no nested run, no
    // value written to a tag of the designer's process.
    m_host.events.clear();
    QElapsedTimer clock;
    clock.start();
    const CHMICodeEditor::CheckResult result = CHMICodeEditor::checkScript(
        QStringLiteral("Sleep(60000); WaitForMillisec(60000); app.RunCode('null.x = 1;'); app.SetDGTag('v', 5);"
                       "app.CloseApp(); if (app.GetDTag('v') !== 0 || app.GetAppPath() !== '') throw new Error('ran');"),
        true, QString(), QString());
    QVERIFY2(result.verdict == CHMICodeEditor::CheckResult::Ok, qPrintable(result.message));
    // A single wait of 60000 milliseconds would already exceed this bound.
    QVERIFY(clock.elapsed() < 30000);
    QVERIFY2(m_host.events.isEmpty(), qPrintable(m_host.events.join(QLatin1Char('\n'))));
}

// A global variable that scripts see as an object: the runtime declares it
// under its name, and so does the check for the active project.
void tst_CodeEditorCheck::variableHostsAreDeclared()
{
    CGVParamObj *tag = m_host.AddVar(QStringLiteral("Level"), 3);
    // The flag that makes the variable visible to scripts as an object; it is cleared further down
    // for the opposite case.
    tag->m_nNumber58 = 1;
    // Created after the variable has been added, and used in place of the shared runner for this
    // one script.
    RunScript runner;
    m_host.runner = &runner;
    const QString script = QStringLiteral("Level.value = 4; var t = Level.name + Level.text;");
    m_host.events.clear();
    const bool ran = runner.runcode(script);
    // Put back before QVERIFY2, which leaves the test on failure and would let the host keep a
    // pointer to the destroyed local runner.
    m_host.runner = m_runner;
    QVERIFY2(ran, qPrintable(m_host.events.join(QLatin1Char('\n'))));
    // The check takes its variables from the active project, not from an argument.
    CWorkSpaceObj::SetActive(&m_host.project);
    const CHMICodeEditor::CheckResult checked = CHMICodeEditor::checkScript(script, true, QString(), QString());
    const CHMICodeEditor::CheckResult onPage = CHMICodeEditor::checkScript(script, false, QString(), QString());
    // Without the flag the name is an ordinary variable's, unknown to scripts.
    tag->m_nNumber58 = 0;
    // The result is only stored here; verifying waits until the active project has been reset, so
    // a failure cannot leave it set.
    const CHMICodeEditor::CheckResult plain = CHMICodeEditor::checkScript(script, true, QString(), QString());
    CWorkSpaceObj::SetActive(nullptr);
    QVERIFY2(checked.verdict == CHMICodeEditor::CheckResult::Ok, qPrintable(checked.message));
    QVERIFY2(onPage.verdict == CHMICodeEditor::CheckResult::Ok, qPrintable(onPage.message));
    QCOMPARE(int(plain.verdict), int(CHMICodeEditor::CheckResult::EvaluationError));
}

void tst_CodeEditorCheck::typedScriptIsCheckedAsItRuns_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("project");
    QTest::addColumn<bool>("valid");

    QTest::newRow("application: app value used") << "var p = app.GetAppPath(); var n = p.length + app.GetTagSize();"
                                                 << true << true;
    QTest::newRow("application: app setter and a global") << "app.SetDGTag('Pump', 1); Sleep(0);" << true << true;
    QTest::newRow("page: app call and a page function") << "var t = ToUpper(app.GetSTag('Tank')) + Round(2.5);"
                                                        << false << true;
    // Both faulty scripts have a single line, which is why the box is later expected to start with
    // 1.
    QTest::newRow("application: operand missing") << "var p = app.GetAppPath() +;" << true << false;
    QTest::newRow("page: comma missing") << "app.SetDGTag('x' 0);" << false << false;
}

// Typed into the editor and checked from its menu; the runtime's engines run
// the same text.
void tst_CodeEditorCheck::typedScriptIsCheckedAsItRuns()
{
    QFETCH(QString, script);
    QFETCH(bool, project);
    QFETCH(bool, valid);

    // The runtime's verdict confirms the row's valid flag before the editor is tried.
    const Outcome ran = project ? application(script) : page(script);
    QCOMPARE(ran.verdict, valid ? Ok : Syntax);

    CHMICodeEditor editor;
    editor.setProjectScript(project);
    editor.resize(600, 300);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setFocus();
    QTest::keyClicks(&editor, script);
    QCOMPARE(editor.scriptText(), script);

    m_boxes.clear();
    // Takes the user's place at the context menu by returning the action with this label, or
    // nullptr if there is none.
    CHMICodeEditor::setMenuHook([](QMenu *menu) -> QAction * {
        for (QAction *action : menu->actions())
            if (action->text() == QLatin1String("Syntaxcheck"))
                return action;
        return nullptr;
    });
    QTest::mouseClick(editor.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    // The hook is static, so it is removed before the first comparison that could leave the test.
    CHMICodeEditor::setMenuHook(nullptr);
    // Exactly one box: the check must report once, for success as well as for an error.
    QCOMPARE(m_boxes.size(), 1);
    if (valid)
        QVERIFY2(m_boxes.first().contains(QStringLiteral("It's OK")), qPrintable(m_boxes.first()));
    else
        // The syntax error's box: line, column, message.
        QVERIFY2(QRegularExpression(QStringLiteral("^1 \\d+ ")).match(m_boxes.first()).hasMatch(),
                 qPrintable(m_boxes.first()));
    // The check leaves the text as typed.
    QCOMPARE(editor.scriptText(), script);
}

void tst_CodeEditorCheck::pageObjectsAreDeclared_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");   // in the runtime's box and the check's

    QTest::newRow("form members") << "var s = form.FindShapeWithKey1('Pump');\n"
                                     "var w = form.XPos(s) + form.GetCanvasWidth() + form.width;\n"
                                     "var t = form.GetCurrentText(s).length; form.UpdateCanvas(); form.update();"
                                  << Ok << 0 << QString();
    QTest::newRow("form member unknown") << "var a = form.GetCanvasWidth();\nform.NoSuchMember();" << Error << 2
                                         << "TypeError: Result of expression 'form.NoSuchMember'";
    // Reads properties, sets one and calls methods, on a shape of the page, a shape in a group and
    // the group itself.
    QTest::newRow("shape objects") << "var l = Pump.left + Pump.width + Pump.GetCaption().length;\n"
                                      "Pump.caption = 'Running';\nValve.MoveTo(90, 12); Tank.SetVisible(true);"
                                   << Ok << 0 << QString();
    // The property of the name hides the slot.
    QTest::newRow("shape property called") << "var w = Pump.width;\nvar l = Pump.left();" << Error << 2
                                           << "TypeError: Result of expression 'Pump.left'";
    QTest::newRow("shape not on the page") << "Pump.MoveTo(0, 0);\nMotor.MoveTo(0, 0);" << Error << 2
                                           << "ReferenceError: Can't find variable: Motor";
    // No message is given, so for a syntax error only the verdict, the line and the form of the
    // box are compared.
    QTest::newRow("syntax error") << "var l = Pump.left;\nValve.MoveTo(1 2);" << Syntax << 2 << QString();
}

// A page script typed into the editor its page's script dialog opens: the
// check sees "form" and the page's named shapes as the runtime's page does.
void tst_CodeEditorCheck::pageObjectsAreDeclared()
{
    QFETCH(QString, script);
    QFETCH(Verdict, verdict);
    QFETCH(int, line);
    QFETCH(QString, message);

    // Declared before the dialog and so destroyed after it: the dialog works on a page that
    // belongs to this model.
    GraphPage runtimePage;
    const Outcome ran = pageWithShapes(runtimePage, script);
    QCOMPARE(ran.verdict, verdict);
    QCOMPARE(ran.line, line);
    if (!message.isEmpty())
        QVERIFY2(m_boxes.value(0).contains(message), qPrintable(m_boxes.value(0)));

    CGVPage *edited = runtimePage.GetCurrentModel()->GetPage(0);
    CHMIScriptEditorDlg::SetCurrentPageSource([edited] { return edited; });
    CHMIScriptEditorDlg dialog;
    // Withdrawn right after construction, so the dialog has to fetch its page in the constructor;
    // the source is not there when the check runs.
    CHMIScriptEditorDlg::SetCurrentPageSource(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    CHMICodeEditor *editor = dialog.Editor();
    editor->setFocus();
    const QStringList lines = script.split(QLatin1Char('\n'));
    // Line breaks are typed as Return between the lines, so a script of three lines takes two
    // presses.
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, lines.at(i));
    }
    QCOMPARE(editor->scriptText(), script);

    m_boxes.clear();
    CHMICodeEditor::setMenuHook([](QMenu *menu) -> QAction * {
        for (QAction *action : menu->actions())
            if (action->text() == QLatin1String("Syntaxcheck"))
                return action;
        return nullptr;
    });
    QTest::mouseClick(editor->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    CHMICodeEditor::setMenuHook(nullptr);
    QCOMPARE(m_boxes.size(), 1);
    const QString box = m_boxes.first();
    // An empty message is contained in any text, so rows without one pass here and rely on the
    // switch below.
    QVERIFY2(box.contains(message), qPrintable(box));
    switch (verdict) {
    case Ok:
        QVERIFY2(box.contains(QStringLiteral("It's OK")), qPrintable(box));
        break;
    case Syntax:
        QVERIFY2(box.startsWith(QStringLiteral("%1 ").arg(line)) &&
                     QRegularExpression(QStringLiteral("^\\d+ \\d+ ")).match(box).hasMatch(),
                 qPrintable(box));
        break;
    default:
        QVERIFY2(box.startsWith(QStringLiteral("%1: ").arg(line)) && !box.contains(QLatin1String("SyntaxError")),
                 qPrintable(box));
        break;
    }
}

// The page widget's own script members are the ones the check declares.
void tst_CodeEditorCheck::formMembersAreThePages()
{
    QStringList members;
    const QMetaObject &meta = GraphPage::staticMetaObject;
    // Starting at methodOffset() leaves out what QWidget and the other base classes declare.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.access() != QMetaMethod::Public)
            continue;
        // Signals get a prefix: a slot reads like "void name()", a signal like "signal void
        // name()".
        members << QStringLiteral("%1%2 %3")
                       .arg(method.methodType() == QMetaMethod::Signal ? QStringLiteral("signal ") : QString(),
                            QString::fromLatin1(method.typeName()), QString::fromLatin1(method.methodSignature()));
    }
    // Holds only while the page class declares no properties of its own; the list below covers
    // methods alone.
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
    // The lists are compared entry by entry, so adding, removing or reordering a public signal,
    // slot or invokable of GraphPage calls for the same change in FormMembers().
    QCOMPARE(members, RptScriptEngine::FormMembers());
}

QTEST_MAIN(tst_CodeEditorCheck)
#include "tst_codeeditor_check.moc"
