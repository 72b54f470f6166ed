/*
 * Opens a fresh script editor dialog for each test or data row and sends keys and clicks through
 * its window, then compares text, cursor, saved script and pixels. The project with its tags and
 * the folder of page files are built once and shared by the whole run. Menus and message boxes
 * would block a test, so a menu hook picks entries and a timer answers boxes. Occurrence marks are
 * special characters inside the document: toPlainText() shows them, while scriptText(), the saved
 * script and the clipboard have to leave them out. The last test needs no editor and asks a shape
 * host through a script engine.
 */
#include "Panelwright/panels/chmicodeeditor.h"
#include "Panelwright/panels/chmiscripteditordlg.h"
#include "Panelwright/panels/qlinenumberarea.h"
#include "Panelwright/panels/qsciscilistbox.h"
#include "Panelwright/panels/qsyntaxstyle.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/script/hmishapecomphost.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/items/gvglobal.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QTextBlock>
#include <QtScript/QScriptEngine>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

// The script editor dialog as a designer user drives it: keys and clicks
// through the window system on a real, non-modal dialog, judged by the text,
// the cursor, what Save returns and the editor's pixels.
class tst_ScriptEditorDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void typingPairs_data();
    void typingPairs();
    void typedCodeArrivesAsTyped_data();
    void typedCodeArrivesAsTyped();
    void returnBetweenBraces_data();
    void returnBetweenBraces();
    void tabsAndIndentation();
    void occurrenceMarks_data();
    void occurrenceMarks();
    void marksNeverLeaveTheEditor();
    void dragSelectionFramesAndKeepsTheText();
    void menuSnippets_data();
    void menuSnippets();
    void menuClipboardAndClear();
    void menuOrder();
    void syntaxCheckBoxes_data();
    void syntaxCheckBoxes();
    void completionByKeys_data();
    void completionByKeys();
    void completionByMouse();
    void saveAndCancel_data();
    void saveAndCancel();
    void listsOfTheProject();
    void listRowsAppend();
    void gutterWidth_data();
    void gutterWidth();
    void gutterAndCurrentLinePixels();
    void bracketFramePixels();
    void occurrenceFramePixels();
    void highlightedLineColours();
    void shapeHostWithoutAShape_data();
    void shapeHostWithoutAShape();

private:
    // Tells the program where the page files lie. It is registered by address, so it is a member
    // that lives through the run and is unregistered in cleanupTestCase().
    struct Folder : GVPageFolderProvider
    {
        QString path;
        QString GetPvgPath() const override { return path; }
    };

    void type(const QString &text);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Runs the editor's right-button menu and picks the entry with that text.
    void choose(const QString &entry);
    void putText(const QString &text, int cursor);
    QStringList answerBoxes(const std::function<void()> &action);

    // The page folder lies inside this directory, which QTemporaryDir removes together with the
    // test object.
    QTemporaryDir m_dir;
    Folder m_folder;
    // The project serves the whole run, while the dialog is replaced for each test. m_editor comes
    // from the dialog and is valid only as long as that dialog lives.
    CWorkSpaceObj *m_project = nullptr;
    CHMIScriptEditorDlg *m_dlg = nullptr;
    CHMICodeEditor *m_editor = nullptr;
};

namespace
{
// The shape members offered after an ordinary word: each script name once.
const int kShapeNames = 161;

// Gives the indentation step in spaces, from the tab width in pixels and the font's average
// character width. A tab stop of 32 pixels with characters 8 wide gives 4. The expected text thus
// follows the font in use.
int DefaultIndent(const CHMICodeEditor *editor)
{
    return int(editor->tabStopDistance()) / QFontMetrics(editor->font()).averageCharWidth();
}

QColor Colour(const char *name)
{
    return QColor(QLatin1String(name));
}

// Counts the pixels whose red, green and blue each lie within the tolerance of the wanted colour.
// Smoothed text seldom shows its exact colour in every pixel, so tests ask for "some" or "none".
// The area is clipped to the image, and one wholly outside gives 0.
int CountNear(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 24)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) <= tolerance && qAbs(c.green() - colour.green()) <= tolerance
                && qAbs(c.blue() - colour.blue()) <= tolerance)
                ++n;
        }
    return n;
}

// Walks through the fragments of every block and counts the marks by their object type.
// Neighbouring characters with the same format share a fragment, so its length is added and not
// just 1.
int MarkCount(const QTextDocument *document)
{
    int n = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().objectType() == CHMICodeEditor::OccurrenceObject)
                n += it.fragment().length();
    return n;
}
}

void tst_ScriptEditorDlg::initTestCase()
{
    QVERIFY(m_dir.isValid());
    GVInit();
    m_folder.path = m_dir.filePath(QStringLiteral("pagefiles/"));
    QVERIFY(QDir().mkpath(m_folder.path));
    for (const char *name : {"Main", "Boiler"}) {
        QFile file(m_folder.path + QLatin1String(name) + QStringLiteral(".pvg"));
        // Opening for writing creates an empty file, which is enough here: the dialog's list is
        // tested on the file names.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    GVPageFolderProvider::Register(&m_folder);

    m_project = new CWorkSpaceObj;
    struct Tag
    {
        const char *name;
        int kind;
        int math;
    };
    // Two of the four tags belong in the variable list, Temp and Level. The others each miss one
    // condition: Plain has 0 as its third value and Motor is of another kind. The blanks around
    // Temp test the trimming of names.
    for (const Tag &t : {Tag{" Temp ", CGVParamObj::KindGlobal, 1}, Tag{"Plain", CGVParamObj::KindGlobal, 0},
                         Tag{"Motor", CGVParamObj::KindRealTime, 1}, Tag{"Level", CGVParamObj::KindGlobal, 1}}) {
        auto *tag = new CGVParamObj;
        tag->m_strName = tag->m_strTagName = QLatin1String(t.name);
        tag->m_nKind = t.kind;
        tag->m_nNumber58 = t.math;
        m_project->AddParam(tag);
    }
    CWorkSpaceObj::SetActive(m_project);
}

void tst_ScriptEditorDlg::cleanupTestCase()
{
    // The page source and the folder provider are cleared first, so that nothing registered
    // outlives the objects of this run.
    CHMIScriptEditorDlg::SetCurrentPageSource(nullptr);
    GVPageFolderProvider::Register(nullptr);
    delete m_project;
}

// Runs before each test and data row. Keys are sent to the dialog's window and reach the widget
// that has the focus, so the window has to be active and the editor focused before a test types.
void tst_ScriptEditorDlg::init()
{
    m_dlg = new CHMIScriptEditorDlg;
    m_editor = m_dlg->Editor();
    m_dlg->show();
    m_dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dlg));
    m_editor->setFocus();
    QTRY_VERIFY(m_editor->hasFocus());
}

void tst_ScriptEditorDlg::cleanup()
{
    // The hook is static and would otherwise answer menus in the next test.
    CHMICodeEditor::setMenuHook(nullptr);
    delete m_dlg;
    m_dlg = nullptr;
    // Objects given to deleteLater() are destroyed here and do not linger into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sends one key click per character to the window and not to the editor, so that an open
// completion list gets its say as it would for a user. The text has to be Latin-1; the Return key
// is sent through press().
void tst_ScriptEditorDlg::type(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(m_dlg->windowHandle(), c.toLatin1());
}

void tst_ScriptEditorDlg::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_dlg->windowHandle(), key, modifiers);
}

void tst_ScriptEditorDlg::choose(const QString &entry)
{
    // The hook picks the action with the given text, or nothing when there is none. It captures
    // the entry by value because it stays installed after this function returns, until another one
    // is set or cleanup() removes it.
    CHMICodeEditor::setMenuHook([entry](QMenu *menu) -> QAction * {
        for (QAction *action : menu->actions())
            if (action->text() == entry)
                return action;
        return nullptr;
    });
    QTest::mouseClick(m_editor->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(40, 10));
}

void tst_ScriptEditorDlg::putText(const QString &text, int cursor)
{
    // Setting the text resets the cursor, so the position is set afterwards. Positions count
    // characters, with a line break as one.
    m_editor->setPlainText(text);
    QTextCursor c = m_editor->textCursor();
    c.setPosition(cursor);
    m_editor->setTextCursor(c);
}

// Presses OK on every message box the action opens, keeping their texts.
QStringList tst_ScriptEditorDlg::answerBoxes(const std::function<void()> &action)
{
    QStringList texts;
    QTimer timer;
    // A message box runs its own event loop inside action(), and the timer keeps firing there.
    // Every 20 ms it looks for an active box, notes "title|text" and presses OK, which lets
    // action() go on.
    connect(&timer, &QTimer::timeout, [&texts] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            texts << box->windowTitle() + QStringLiteral("|") + box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    timer.start(20);
    action();
    return texts;
}

// ---- keys ----

void tst_ScriptEditorDlg::typingPairs_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");

    // The cursor column is a position between characters: 1 in "()" lies between the two
    // parentheses.
    QTest::newRow("parenthesis pairs") << "(" << "()" << 1;
    // Typing "(" has already put in the ")", so the typed one moves the cursor from 1 to 2 and
    // adds nothing.
    QTest::newRow("closing steps over") << "()" << "()" << 2;
    QTest::newRow("call") << "f(a)" << "f(a)" << 4;
    QTest::newRow("brace") << "{" << "{}" << 1;
    QTest::newRow("brackets with text") << "[a]" << "[a]" << 3;
    QTest::newRow("double quote pairs") << "\"" << "\"\"" << 1;
    // A quote steps over the quote it closes.
    QTest::newRow("second quote steps over") << "\"\"" << "\"\"" << 2;
    QTest::newRow("quote after a name stays alone") << "it's" << "it's" << 4;
    // At the start of the text the quote brings its partner, and the x lands between the two: 'x'
    // with the cursor at 2.
    QTest::newRow("single quote") << "'x" << "'x'" << 2;
    QTest::newRow("closing alone") << ")" << ")" << 1;
    // The second pair opens inside the first, so the cursor stands in the middle of the four
    // characters.
    QTest::newRow("nested") << "((" << "(())" << 2;
}

void tst_ScriptEditorDlg::typingPairs()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    type(typed);
    QCOMPARE(m_editor->toPlainText(), text);
    QCOMPARE(m_editor->textCursor().position(), cursor);
}

// Whole statements typed key by key, the completion list opening on the
// way: the text is what was typed.
void tst_ScriptEditorDlg::typedCodeArrivesAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    // These rows mix automatic pairs, stepping over and, after a dot, the completion list. A pair
    // inserted once too often or a completion taken without being asked for would show in the
    // final text.
    QTest::newRow("string argument") << "x(\"a\")";
    QTest::newRow("two strings") << "var s = \"b\" + 'c';";
    QTest::newRow("apostrophe in a string") << "s = \"it's\";";
    QTest::newRow("brackets and braces") << "if (a[1] == \"x\") { y(); }";
    QTest::newRow("application call") << "app.GetTagValue(1);";
    QTest::newRow("call with a string") << "app.SetSGTag(\"Level\", \"on\");";
    QTest::newRow("page call") << "form.ShowMsg(\"hi\");";
    QTest::newRow("member after a shape") << "Lamp.caption = \"Run\";";
}

void tst_ScriptEditorDlg::typedCodeArrivesAsTyped()
{
    QFETCH(QString, typed);
    type(typed);
    QCOMPARE(m_editor->toPlainText(), typed);
    QCOMPARE(m_editor->textCursor().position(), typed.size());
    // Whatever list opened after a dot has to be gone by the end of the statement.
    QVERIFY(!m_editor->completionList());
    // Save() trims the script, but no row begins or ends with a blank, so the stored text has to
    // equal the typed one.
    m_dlg->Save();
    QCOMPARE(m_dlg->m_strScript, typed);
}

void tst_ScriptEditorDlg::returnBetweenBraces_data()
{
    QTest::addColumn<int>("lead");
    QTest::newRow("no indentation") << 0;
    QTest::newRow("four spaces") << 4;
}

void tst_ScriptEditorDlg::returnBetweenBraces()
{
    QFETCH(int, lead);
    const QString spaces(lead, QLatin1Char(' '));
    // In "if (a) {}" position 8 lies between the braces; with four leading spaces it becomes 12.
    putText(spaces + QStringLiteral("if (a) {}"), lead + 8);
    press(Qt::Key_Return);
    const QString middle(lead + DefaultIndent(m_editor), QLatin1Char(' '));
    // One Return makes three lines: the opening brace stays, an indented empty line follows, and
    // the closing brace goes to a line of its own at the indentation of the "if".
    QCOMPARE(m_editor->toPlainText(), spaces + QStringLiteral("if (a) {\n") + middle + QStringLiteral("\n") + spaces
                                          + QStringLiteral("}"));
    // The cursor ends the indented middle line.
    QCOMPARE(m_editor->textCursor().blockNumber(), 1);
    QCOMPARE(m_editor->textCursor().positionInBlock(), middle.size());
    type(QStringLiteral("x"));
    QCOMPARE(m_editor->document()->findBlockByNumber(1).text(), middle + QStringLiteral("x"));
}

void tst_ScriptEditorDlg::tabsAndIndentation()
{
    press(Qt::Key_Tab);
    // The Tab key puts in spaces and no tab character.
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("    "));
    type(QStringLiteral("a=1;"));
    // Return keeps the line's indentation.
    press(Qt::Key_Return);
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("    a=1;\n    "));
    type(QStringLiteral("b"));
    // Shift and Tab together arrive as the Backtab key with the Shift modifier. The cursor stands
    // behind the "b", so the indentation goes from the line's start and not from where the cursor
    // is.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("    a=1;\nb"));
    // Backtab takes at most the leading blanks there are.
    putText(QStringLiteral("  c"), 3);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("c"));
}

// ---- selections and occurrence marks ----

void tst_ScriptEditorDlg::occurrenceMarks_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("marks");
    // "alpha Alphabet beta alpha;" : the word alpha at 0..5 and 20..25.
    QTest::newRow("whole word: case-insensitive, inside longer words") << 0 << 5 << 3;
    // The anchor is 25 and the cursor 20, so marking must not depend on the direction of the
    // selection.
    QTest::newRow("whole word selected backwards") << 25 << 20 << 3;
    QTest::newRow("one character") << 15 << 16 << 0;
    QTest::newRow("part of a word") << 0 << 3 << 0;
    QTest::newRow("two words") << 0 << 14 << 0;
    // "beta" stands at 15 to 19. "Alphabet" holds "bet" but not "beta", so the one mark is that of
    // the selected word itself.
    QTest::newRow("a word found once") << 15 << 19 << 1;
}

void tst_ScriptEditorDlg::occurrenceMarks()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, marks);
    const QString text = QStringLiteral("alpha Alphabet beta alpha;");
    m_editor->setPlainText(text);
    QTextCursor c = m_editor->textCursor();
    // The first call sets the anchor, the second moves the cursor and keeps it, so a row with to
    // below from gives a backward selection.
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(c);
    QCOMPARE(MarkCount(m_editor->document()), marks);
    // The marks are in the document at this moment; scriptText() has to return the script as if
    // they were not.
    QCOMPARE(m_editor->scriptText(), text);
    // The marks go with the selection.
    press(Qt::Key_End);
    QCOMPARE(MarkCount(m_editor->document()), 0);
    // toPlainText() would still show a mark left behind, so equality here proves that the removal
    // put the document back.
    QCOMPARE(m_editor->toPlainText(), text);
}

void tst_ScriptEditorDlg::marksNeverLeaveTheEditor()
{
    // This is the object replacement character, which Qt puts into a document wherever a text
    // object stands. Finding it in a text means that a mark got out.
    const QChar mark(0xFFFC);
    m_editor->setPlainText(QStringLiteral("val = val + 1;\nval2 = val;"));
    // A double click selects the word, as a user does.
    const QRect first = m_editor->cursorRect(m_editor->document()->find(QStringLiteral("val")));
    // The rectangle of a found word lies at its end, where the cursor of the search result stands.
    // Four pixels to the left, the click falls on the word itself.
    QTest::mouseDClick(m_editor->viewport(), Qt::LeftButton, Qt::NoModifier, first.center() - QPoint(4, 0));
    QCOMPARE(m_editor->textCursor().selectedText(), QStringLiteral("val"));
    // Four places hold "val": two in the first line, one inside "val2" and one at the end.
    QCOMPARE(MarkCount(m_editor->document()), 4);
    QVERIFY(m_editor->toPlainText().contains(mark));

    // Copy and cut.
    press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("val"));
    m_editor->selectAll();
    QTextCursor c = m_editor->textCursor();
    c.setPosition(0);
    c.setPosition(14, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(c);
    // Whatever is framed, the copied text is the script's.
    QVERIFY(!QApplication::clipboard()->text().contains(mark));

    QTest::mouseDClick(m_editor->viewport(), Qt::LeftButton, Qt::NoModifier, first.center() - QPoint(4, 0));
    QVERIFY(MarkCount(m_editor->document()) > 0);
    // Selecting all while the marks are in place makes the cut text span them, the case in which
    // they could most easily reach the clipboard.
    choose(QStringLiteral("Select All"));
    press(Qt::Key_X, Qt::ControlModifier);
    QVERIFY(!QApplication::clipboard()->text().contains(mark));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("val = val + 1;\nval2 = val;"));

    // Save and snippets read the text without them.
    m_editor->setPlainText(QStringLiteral("val = val + 1;"));
    QTest::mouseDClick(m_editor->viewport(), Qt::LeftButton, Qt::NoModifier, first.center() - QPoint(4, 0));
    QCOMPARE(MarkCount(m_editor->document()), 2);
    // Saved while two marks stand in the document, so the stored script shows whether they were
    // left out.
    m_dlg->Save();
    QCOMPARE(m_dlg->m_strScript, QStringLiteral("val = val + 1;"));
    QTest::mouseDClick(m_editor->viewport(), Qt::LeftButton, Qt::NoModifier, first.center() - QPoint(4, 0));
    // A snippet is chosen while the word is marked again. The result has to be the bare script
    // with the snippet at its end.
    choose(QStringLiteral("bool var"));
    QVERIFY(!m_editor->toPlainText().contains(mark));
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("val = val + 1;// type Bool\nvar tBool = false;\n"));

    // A drop or paste of framed text from elsewhere comes in as plain text.
    auto *data = new QMimeData;
    data->setText(QStringLiteral("x"));
    // The clipboard offers both forms with different content: "x" as plain text and a bold "y" as
    // HTML. The result tells which form was used, and the check for bold shows that no format came
    // along.
    data->setHtml(QStringLiteral("<b>y</b>"));
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
    m_editor->setPlainText(QString());
    press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("x"));
    QVERIFY(!m_editor->textCursor().charFormat().font().bold());
}

void tst_ScriptEditorDlg::dragSelectionFramesAndKeepsTheText()
{
    const QString text = QStringLiteral("count = count + 1;\ncount2 = count;");
    m_editor->setPlainText(text);
    // Turns a character position into a point in the viewport. It is worked out anew for each
    // mouse step, from the layout of that moment.
    auto point = [this](int position) {
        QTextCursor c(m_editor->document());
        c.setPosition(position);
        return m_editor->cursorRect(c).center();
    };
    // Drag over the first "count", character by character, as a mouse does.
    QTest::mousePress(m_editor->viewport(), Qt::LeftButton, Qt::NoModifier, point(0));
    for (int i = 1; i <= 5; ++i) {
        // The event names the left button as held down, which makes the movement a drag.
        QMouseEvent move(QEvent::MouseMove, point(i), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_editor->viewport(), &move);
    }
    QTest::mouseRelease(m_editor->viewport(), Qt::LeftButton, Qt::NoModifier, point(5));
    QCOMPARE(m_editor->textCursor().selectedText(), QStringLiteral("count"));
    // "count" is found three times as a word and once inside "count2", giving four marks.
    QCOMPARE(MarkCount(m_editor->document()), 4);
    QCOMPARE(m_editor->scriptText(), text);
    // Typing over the selection replaces the word, nothing else.
    type(QStringLiteral("n"));
    QCOMPARE(MarkCount(m_editor->document()), 0);
    // Only the selected word gives way to the typed letter; the other places, marked a moment ago,
    // keep their text.
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("n = count + 1;\ncount2 = count;"));
    m_dlg->Save();
    QCOMPARE(m_dlg->m_strScript, QStringLiteral("n = count + 1;\ncount2 = count;"));
}

// ---- the right-button menu ----

void tst_ScriptEditorDlg::menuSnippets_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("snippet");
    // "Var" and "int var" are separate entries that put in the same text.
    QTest::newRow("Var") << "Var" << "// type Integer\nvar tInt = 0;\n";
    QTest::newRow("int var") << "int var" << "// type Integer\nvar tInt = 0;\n";
    QTest::newRow("float var") << "float var" << "// type Float\nvar tFloat = 0.0;\n";
    QTest::newRow("string var") << "string var" << "// type String\nvar tString = \"\";\n";
    QTest::newRow("bool var") << "bool var" << "// type Bool\nvar tBool = false;\n";
    QTest::newRow("if") << "if"
                        << "\nif(condition1)\n{\n\tstatement1;\n}\nelse if(condition2)\n{\n\tstatement2;\n}\nelse\n{\n"
                           "\tstatement3;\n}\n\n";
    QTest::newRow("for") << "for" << "\nfor (initialization; expression; post-loop-expression)\n{\n\tstatement;\n}\n";
    QTest::newRow("while") << "while" << "\nwhile (expression)\n{\n\tstatement;\n}\n";
    QTest::newRow("switch") << "switch"
                            << "\nswitch (expression)\n{\n\tcase value: statement;\n\t\tbreak;\n\tcase value: "
                               "statement;\n\t\tbreak;\n\tdefault: statement;\n\t\tbreak;\n}\n";
}

void tst_ScriptEditorDlg::menuSnippets()
{
    QFETCH(QString, entry);
    QFETCH(QString, snippet);
    // Some text comes first, so the result shows that the snippet goes to the end and does not
    // replace what is there.
    type(QStringLiteral("a=1;"));
    choose(entry);
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("a=1;") + snippet);
    // Once per trigger; the cursor back at the start.
    QCOMPARE(m_editor->textCursor().position(), 0);
    // The cursor is now at the start, yet the second snippet lands at the end again: the place
    // does not follow the cursor.
    choose(entry);
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("a=1;") + snippet + snippet);
    // Every snippet the editor offers passes the check.
    m_editor->setPlainText(snippet);
    const CHMICodeEditor::CheckResult result =
        CHMICodeEditor::checkScript(snippet, true, QString(), QString());
    // Just the time limit is ruled out. Snippets hold placeholder names such as condition1 that
    // are defined nowhere, so a check may well end in some other verdict.
    QVERIFY(result.verdict != CHMICodeEditor::CheckResult::TimeLimit);
}

void tst_ScriptEditorDlg::menuClipboardAndClear()
{
    type(QStringLiteral("abc"));
    // The steps build on each other: the selection serves Copy and then Cut, and the clipboard
    // that Cut leaves feeds both Pastes, hence "abcabc".
    choose(QStringLiteral("Select All"));
    QCOMPARE(m_editor->textCursor().selectedText(), QStringLiteral("abc"));
    choose(QStringLiteral("Copy"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));
    choose(QStringLiteral("Cut"));
    QCOMPARE(m_editor->toPlainText(), QString());
    choose(QStringLiteral("Paste"));
    choose(QStringLiteral("Paste"));
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("abcabc"));
    choose(QStringLiteral("Clear"));
    QCOMPARE(m_editor->toPlainText(), QString());
}

void tst_ScriptEditorDlg::menuOrder()
{
    QStringList entries;
    CHMICodeEditor::setMenuHook([&entries](QMenu *menu) -> QAction * {
        for (QAction *action : menu->actions())
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        // Returning null picks nothing, so the menu is listed without any entry taking effect.
        return nullptr;
    });
    QTest::mouseClick(m_editor->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(40, 10));
    QCOMPARE(entries, (QStringList{"Cut", "Copy", "Paste", "-", "Clear", "Select All", "-", "Var", "int var",
                                   "float var", "string var", "bool var", "if", "for", "while", "switch",
                                   "Syntaxcheck"}));
    // The menu shows 17 lines, and without the two separators 15 actions remain.
    QCOMPARE(m_editor->menuActions().size(), 15);
    // A left click places the cursor and opens no menu.
    entries.clear();
    m_editor->setPlainText(QStringLiteral("abc"));
    QTest::mouseClick(m_editor->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    // The hook is still installed and would have filled the list again if the left click had
    // opened a menu.
    QVERIFY(entries.isEmpty());
}

void tst_ScriptEditorDlg::syntaxCheckBoxes_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("project");
    QTest::addColumn<QString>("box");
    // The last column is the beginning of the expected "title|text" and not the whole of it, as an
    // engine's error message may go on after it.
    QTest::newRow("empty") << "" << false << QStringLiteral("Tips|It's OK\uFF01");
    QTest::newRow("valid") << "var a = 1;\nvar b = a;" << false << QStringLiteral("Tips|It's OK\uFF01");
    QTest::newRow("syntax error") << "var a = 1;\nvar b = ;" << false << "Error|2 9";
    QTest::newRow("thrown error") << "var a = 1;\n\nnull.x = 2;" << false << "Tips|3: TypeError:";
    // A return outside a function is accepted when the dialog is set to a project script.
    QTest::newRow("project return") << "var a = 1;\nreturn;" << true << QStringLiteral("Tips|It's OK\uFF01");
    // The 300 ms in the text are the limit that syntaxCheckBoxes() sets before the check.
    QTest::newRow("endless loop") << "while(true){}" << true << "Tips|The script was stopped at the time limit of 300 ms.";
}

void tst_ScriptEditorDlg::syntaxCheckBoxes()
{
    QFETCH(QString, script);
    QFETCH(bool, project);
    QFETCH(QString, box);
    m_dlg->SetProjectScript(project);
    m_editor->setPlainText(script);
    CHMICodeEditor::setCheckTimeLimit(300);
    const QStringList boxes = answerBoxes([this] { choose(QStringLiteral("Syntaxcheck")); });
    // The limit is a static setting. It is put back before the comparisons because a failing one
    // leaves the function at once, and the short limit would then stay for later tests.
    CHMICodeEditor::setCheckTimeLimit(0);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(box), qPrintable(boxes.first()));
    // The check never changes the text.
    QCOMPARE(m_editor->toPlainText(), script);
}

// ---- completion ----

void tst_ScriptEditorDlg::completionByKeys_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("text");
    // Rows are the names scripts call; the keyboard stays with the editor.
    QTest::newRow("app, Return") << "app" << 86 << QList<int>{Qt::Key_Return} << "app.Test";
    QTest::newRow("form, Down, Enter") << "form" << 52 << QList<int>{Qt::Key_Down, Qt::Key_Enter}
                                       << "form.FindShapeWithKey1";
    QTest::newRow("shape word, Tab") << "Lamp" << kShapeNames << QList<int>{Qt::Key_Tab} << "Lamp.name";
    // Page Down and Page Up end on the first row again, and Down then moves to the second. The row
    // thus also shows that the paging keys work the list and leave the script's text and cursor
    // alone.
    QTest::newRow("shape word, a method") << "Lamp" << kShapeNames
                                          << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Down, Qt::Key_Return}
                                          << "Lamp.caption";
    // Level is a global tag with the expression option, so the list has its three members and not
    // those of a shape.
    QTest::newRow("script-visible tag, its members") << "Level" << 3 << QList<int>{Qt::Key_Down, Qt::Key_Return}
                                                     << "Level.text";
    // Motor exists as a tag, but of the real-time kind, so the word is treated like any unknown
    // name and gets the shape members.
    QTest::newRow("tag not seen by scripts") << "Motor" << kShapeNames << QList<int>{Qt::Key_Tab} << "Motor.name";
    QTest::newRow("Escape") << "app" << 86 << QList<int>{Qt::Key_Escape} << "app.";
    QTest::newRow("Space is typed") << "app" << 86 << QList<int>{Qt::Key_Space} << "app. ";
    // Removing the dot has to close the list as well, since there is nothing left to complete.
    QTest::newRow("Backspace") << "app" << 86 << QList<int>{Qt::Key_Backspace} << "app";
}

void tst_ScriptEditorDlg::completionByKeys()
{
    QFETCH(QString, word);
    QFETCH(int, rows);
    QFETCH(QList<int>, keys);
    QFETCH(QString, text);
    type(word + QStringLiteral("."));
    // A QPointer turns null when its object is destroyed, which allows the check further down that
    // the list is really gone and not just hidden.
    QPointer<QsciSciListBox> list = m_editor->completionList();
    QVERIFY(list);
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), rows);
    // Opening the list must not put anything into the text before a key chooses.
    QCOMPARE(m_editor->toPlainText(), word + QStringLiteral("."));
    for (int key : keys)
        press(Qt::Key(key));
    QCOMPARE(m_editor->toPlainText(), text);
    QVERIFY(!m_editor->completionList());
    // A deletion requested with deleteLater() waits for the event loop; this runs it now, so the
    // pointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!list);
    // One more character shows that the keyboard still belongs to the editor after the list has
    // closed.
    type(QStringLiteral(";"));
    QCOMPARE(m_editor->toPlainText(), text + QStringLiteral(";"));
    m_dlg->Save();
    QCOMPARE(m_dlg->m_strScript, text + QStringLiteral(";"));
}

void tst_ScriptEditorDlg::completionByMouse()
{
    type(QStringLiteral("x = Lamp."));
    QsciSciListBox *list = m_editor->completionList();
    QVERIFY(list);
    QCOMPARE(list->item(14)->text(), QStringLiteral("ShowMsg"));
    // The row may lie below the visible part, so it is scrolled into view before its rectangle is
    // taken.
    list->scrollToItem(list->item(14));
    const QPoint row = list->visualItemRect(list->item(14)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    // Pressing alone chooses nothing; the name goes in on release.
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("x = Lamp."));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("x = Lamp.ShowMsg"));
    QVERIFY(!m_editor->completionList());
    // A new point opens a new list.
    type(QStringLiteral("; app."));
    QVERIFY(m_editor->completionList());
    QCOMPARE(m_editor->completionList()->count(), 86);
    // A click on a row of the narrowed list puts the whole name in.
    type(QStringLiteral("GetV"));
    // The list is fetched anew after typing. Four letters have narrowed 86 names to two.
    list = m_editor->completionList();
    QCOMPARE(list->count(), 2);
    const QPoint second = list->visualItemRect(list->item(1)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    // The typed "GetV" becomes part of the chosen name; adding the name behind it would give
    // "GetVGetVarValue2".
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("x = Lamp.ShowMsg; app.GetVarValue2"));
    QVERIFY(!m_editor->completionList());
    type(QStringLiteral("app."));
    // Leaves the test with the last list closed.
    press(Qt::Key_Escape);
}

// ---- the dialog ----

void tst_ScriptEditorDlg::saveAndCancel_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("text") << "a=1;" << "a=1;";
    QTest::newRow("surrounding blanks trimmed") << "  a=1;  " << "a=1;";
    QTest::newRow("only blanks") << "   " << "";
    // A carriage return in the typed column stands for the Return key, which saveAndCancel() sends
    // through press().
    QTest::newRow("blank lines") << "\r\r  \r" << "";
}

void tst_ScriptEditorDlg::saveAndCancel()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(m_dlg->windowTitle(), QStringLiteral("JavaScript"));
    QCOMPARE(m_dlg->size(), QSize(802, 398));
    m_dlg->m_strScript = QStringLiteral("old();");
    // Carries the stored script into the editor, which the next line confirms before the text is
    // cleared.
    m_dlg->UpdateData();
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("old();"));
    m_editor->clear();
    for (const QChar c : typed) {
        if (c == QLatin1Char('\r'))
            press(Qt::Key_Return);
        else
            type(QString(c));
    }
    QSignalSpy accepted(m_dlg, &QDialog::accepted);
    m_dlg->findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
    // Save has to accept the dialog exactly once; the result 1 is QDialog::Accepted.
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(m_dlg->result(), 1);
    m_dlg->Save();
    // m_strScript held "old();" until the save, so even the rows that expect an empty text prove
    // that it was replaced.
    QCOMPARE(m_dlg->m_strScript, stored);

    // Cancel: the caller keeps its text; the dialog says rejected.
    CHMIScriptEditorDlg other;
    other.m_strScript = QStringLiteral("kept();");
    other.UpdateData();
    other.show();
    other.Editor()->setPlainText(QStringLiteral("changed();"));
    other.findChild<QPushButton *>(QStringLiteral("btnNot"))->click();
    QCOMPARE(other.result(), int(QDialog::Rejected));
    // UpdateData() had filled the editor from this text and the editor was changed since, so an
    // equal value shows that Cancel carried nothing back.
    QCOMPARE(other.m_strScript, QStringLiteral("kept();"));
}

void tst_ScriptEditorDlg::listsOfTheProject()
{
    auto texts = [](const QListWidget *list) {
        QStringList t;
        for (int i = 0; i < list->count(); ++i)
            t << list->item(i)->text();
        return t;
    };
    QStringList pages = texts(m_dlg->ListInfo());
    // Sorted first, so the comparison does not depend on the order in which the files are listed.
    pages.sort();
    QCOMPARE(pages, (QStringList{"Boiler.pvg", "Main.pvg"}));
    // Global tags with the expression option only, names trimmed.
    QCOMPARE(texts(m_dlg->ListVar()), (QStringList{"Temp", "Level"}));

    // A page being edited adds its captioned shapes.
    CGVPage page;
    // The shape without a caption has to stay out of the list.
    for (const char *caption : {"Pump", "", "Valve"}) {
        auto *shape = new CGVRectShape;
        shape->SetObjectCaption(QLatin1String(caption));
        page.InsertObject(shape);
    }
    // The source refers to a page on this function's stack, so it is taken away again below,
    // before the page ends.
    CHMIScriptEditorDlg::SetCurrentPageSource([&page] { return &page; });
    // Opened twice to show that a second dialog does not add to the rows of the first, for pages,
    // shapes or tags.
    for (int opening = 0; opening < 2; ++opening) {
        CHMIScriptEditorDlg dlg;
        QStringList rows = texts(dlg.ListInfo());
        // The first two rows are the page files; the captions follow in the order in which the
        // shapes were inserted.
        QCOMPARE(rows.mid(2), (QStringList{"Pump", "Valve"}));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(texts(dlg.ListVar()), (QStringList{"Temp", "Level"}));
        // The icon tells the two sorts of rows apart: page files have none, shapes have one.
        QVERIFY(dlg.ListInfo()->item(0)->icon().isNull());
        QVERIFY(!dlg.ListInfo()->item(2)->icon().isNull());
    }
    CHMIScriptEditorDlg::SetCurrentPageSource(nullptr);
    CHMIScriptEditorDlg again;
    QCOMPARE(again.ListInfo()->count(), 2);
}

void tst_ScriptEditorDlg::listRowsAppend()
{
    m_editor->setPlainText(QStringLiteral("a=1"));
    QListWidget *vars = m_dlg->ListVar();
    const QRect row = vars->visualItemRect(vars->item(0));
    // A click and a double click follow each other, as they do under a user's hand, and the name
    // still has to be added just once.
    QTest::mouseClick(vars->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseDClick(vars->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    // The row is added straight behind the text, with the name trimmed and a line break after it,
    // and the cursor goes to the start.
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("a=1Temp\n"));
    QCOMPARE(m_editor->textCursor().position(), 0);

    QListWidget *info = m_dlg->ListInfo();
    const QRect page = info->visualItemRect(info->item(1));
    QTest::mouseClick(info->viewport(), Qt::LeftButton, Qt::NoModifier, page.center());
    QTest::mouseDClick(info->viewport(), Qt::LeftButton, Qt::NoModifier, page.center());
    // The name is read from the row itself, since the order of the page files is not fixed here.
    QCOMPARE(m_editor->toPlainText(), QStringLiteral("a=1Temp\n") + info->item(1)->text() + QStringLiteral("\n"));
    m_dlg->Save();
    // Saving trims the line break at the very end and keeps the one between the two names.
    QCOMPARE(m_dlg->m_strScript, QStringLiteral("a=1Temp\n") + info->item(1)->text());
}

// ---- pixels ----

void tst_ScriptEditorDlg::gutterWidth_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("digits");
    QTest::newRow("1 line") << 1 << 1;
    QTest::newRow("9 lines") << 9 << 1;
    // The rows stand on both sides of the steps from one to two and from two to three digits,
    // where the width has to change.
    QTest::newRow("10 lines") << 10 << 2;
    QTest::newRow("99 lines") << 99 << 2;
    QTest::newRow("100 lines") << 100 << 3;
}

void tst_ScriptEditorDlg::gutterWidth()
{
    QFETCH(int, lines);
    QFETCH(int, digits);
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QStringLiteral("a");
    m_editor->setPlainText(text.join(QLatin1Char('\n')));
    // The width is 13 pixels plus one "9" for each digit of the line count, so 100 lines need 13
    // plus three such widths.
    const int width = 13 + digits * QFontMetrics(m_editor->font()).horizontalAdvance(QLatin1Char('9'));
    QCOMPARE(m_editor->lineNumberArea()->sizeHint().width(), width);
    QTRY_COMPARE(m_editor->lineNumberArea()->width(), width);
    // The text area has to begin where the gutter ends, so that numbers and script do not overlap.
    QCOMPARE(m_editor->viewport()->geometry().left(), m_editor->contentsRect().left() + width);
}

void tst_ScriptEditorDlg::gutterAndCurrentLinePixels()
{
    m_editor->setPlainText(QStringLiteral("a = 1;\nb = 2;\nc = 3;"));
    putText(m_editor->toPlainText(), 8);   // on line 2
    QTest::qWait(0);
    const QImage image = m_editor->grab().toImage();
    QLineNumberArea *gutter = m_editor->lineNumberArea();
    const QRect g = gutter->geometry();
    QSyntaxStyle *style = m_editor->syntaxStyle();
    const int h = QFontMetrics(m_editor->font()).height();
    const QRect line1 = m_editor->cursorRect(QTextCursor(m_editor->document()->findBlockByNumber(0)));
    const QRect line2 = m_editor->cursorRect(m_editor->textCursor());
    // Cursor rectangles count from the viewport's corner, while the grabbed picture counts from
    // the editor's; the offset converts one into the other.
    const int off = m_editor->viewport()->geometry().top();
    // The gutter's light grey and its numbers: the cursor's line in its own colour.
    QCOMPARE(image.pixelColor(g.left() + 1, g.bottom() - 2), QColor(215, 215, 215));
    const QRect number1(g.left(), line1.top() + off, g.width(), h);
    const QRect number2(g.left(), line2.top() + off, g.width(), h);
    const QColor other = style->formatOfStyle(QStringLiteral("LineNumber")).foreground().color();
    const QColor current = style->formatOfStyle(QStringLiteral("CurrentLineNumber")).foreground().color();
    // Number 1 has to show the ordinary colour and none of the current one, and number 2 the
    // reverse. The narrow tolerance of 6 keeps the two colours from being taken for each other.
    QVERIFY(CountNear(image, number1, other, 30) > 0);
    QCOMPARE(CountNear(image, number1, current, 6), 0);
    QVERIFY(CountNear(image, number2, current, 6) > 0);
    QCOMPARE(CountNear(image, number2, other, 30), 0);

    // The band behind the cursor's line spans the viewport; other lines show the base.
    const QColor band = style->formatOfStyle(QStringLiteral("CurrentLine")).background().color();
    // Sampled near the right edge, far behind the short lines, so that no letter covers the
    // background.
    const int right = m_editor->viewport()->geometry().right() - 4;
    QCOMPARE(image.pixelColor(right, line2.center().y() + off), band);
    QCOMPARE(image.pixelColor(right, line1.center().y() + off), QColor(21, 21, 21));

    // Moving down moves the band.
    press(Qt::Key_Down);
    const QImage moved = m_editor->grab().toImage();
    // The line that had the band a moment ago has to be back to the base colour.
    QCOMPARE(moved.pixelColor(right, line2.center().y() + off), QColor(21, 21, 21));
    const QRect line3 = m_editor->cursorRect(m_editor->textCursor());
    QCOMPARE(moved.pixelColor(right, line3.center().y() + off), band);
}

void tst_ScriptEditorDlg::bracketFramePixels()
{
    // The marking format of the scheme, drawn over the bracket pair.
    m_editor->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 14));
    m_editor->setPlainText(QStringLiteral("x = (a + b) ;"));
    const QColor mark = m_editor->syntaxStyle()->formatOfStyle(QStringLiteral("Parentheses")).foreground().color();
    auto closingRect = [this] {
        // The closing parenthesis stands between positions 10 and 11. The cursor rectangles on its
        // two sides are joined to cover the whole character and moved to the picture's
        // coordinates.
        QTextCursor c(m_editor->document());
        c.setPosition(10);
        QRect r = m_editor->cursorRect(c);
        c.setPosition(11);
        r = r.united(m_editor->cursorRect(c));
        return r.translated(m_editor->viewport()->geometry().topLeft());
    };
    putText(m_editor->toPlainText(), 12);   // away from the brackets
    // A single selection is the state without a matched pair; a match adds two more.
    QCOMPARE(m_editor->extraSelections().size(), 1);
    const int before = CountNear(m_editor->grab().toImage(), closingRect(), mark, 12);
    putText(m_editor->toPlainText(), 4);    // in front of "("
    const QList<QTextEdit::ExtraSelection> extra = m_editor->extraSelections();
    QCOMPARE(extra.size(), 3);
    // The partner comes first and the bracket at the cursor second. With the cursor behind the
    // closing one, the check below finds "(" in this place.
    QCOMPARE(extra.at(1).cursor.selectedText(), QStringLiteral(")"));
    QCOMPARE(extra.at(2).cursor.selectedText(), QStringLiteral("("));
    const int after = CountNear(m_editor->grab().toImage(), closingRect(), mark, 12);
    // Compared with the picture taken before, because some pixels near the marking colour may be
    // there already.
    QVERIFY2(after > before, qPrintable(QStringLiteral("%1 %2").arg(before).arg(after)));
    // Behind the closing one, searching backwards.
    putText(m_editor->toPlainText(), 11);
    QCOMPARE(m_editor->extraSelections().size(), 3);
    QCOMPARE(m_editor->extraSelections().at(1).cursor.selectedText(), QStringLiteral("("));
    // A bracket that opens the script finds its partner too.
    putText(QStringLiteral("(a)"), 0);
    QCOMPARE(m_editor->extraSelections().size(), 3);
    QCOMPARE(m_editor->extraSelections().at(1).cursor.selectedText(), QStringLiteral(")"));
    // An unmatched one marks nothing.
    putText(QStringLiteral("x = (a"), 4);
    QCOMPARE(m_editor->extraSelections().size(), 1);
    // Quotes never match.
    putText(QStringLiteral("s = \"a\";"), 4);
    QCOMPARE(m_editor->extraSelections().size(), 1);
}

void tst_ScriptEditorDlg::occurrenceFramePixels()
{
    m_editor->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 14));
    m_editor->setPlainText(QStringLiteral("x\nspeed = 1;\nspeed2 = speed;"));
    const QColor frame = m_editor->syntaxStyle()->formatOfStyle(QStringLiteral("Occurrences")).background().color();
    // The cursor waits in the first line, which holds none of the searched words, while the
    // picture without frames is taken.
    putText(m_editor->toPlainText(), 0);
    const QTextCursor found = m_editor->document()->find(QStringLiteral("speed"));
    const QRect word = m_editor->cursorRect(found).united(m_editor->cursorRect(QTextCursor(found.block())));
    // Eight pixels are added above and below the word, and the strip spans the full width, so
    // frames that reach beyond the letters are counted too.
    const QRect area = QRect(0, word.top() - 8, m_editor->viewport()->width(), word.height() + 16)
                           .translated(m_editor->viewport()->geometry().topLeft());
    const int before = CountNear(m_editor->grab().toImage(), area, frame, 10);
    m_editor->setTextCursor(found);
    // The three marks are the two words and the one inside "speed2".
    QCOMPARE(MarkCount(m_editor->document()), 3);
    const int after = CountNear(m_editor->grab().toImage(), area, frame, 10);
    QVERIFY2(after > before + 10, qPrintable(QStringLiteral("%1 %2").arg(before).arg(after)));
}

void tst_ScriptEditorDlg::highlightedLineColours()
{
    // The dialog attached its highlighter: a number and a comment show in
    // the scheme's colours, a name in the editor's light grey.
    m_editor->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 14));
    m_editor->setPlainText(QStringLiteral("aa = 12; // note"));
    putText(m_editor->toPlainText(), 0);
    m_editor->moveCursor(QTextCursor::Down);   // the band stays on the line either way
    const QImage image = m_editor->grab().toImage();
    QSyntaxStyle *style = m_editor->syntaxStyle();
    QTextCursor c(m_editor->document());
    // Gives the part of the picture that a range of characters covers, from the cursor rectangles
    // at its two ends.
    auto spanRect = [&](int from, int to) {
        c.setPosition(from);
        QRect r = m_editor->cursorRect(c);
        c.setPosition(to);
        return r.united(m_editor->cursorRect(c)).translated(m_editor->viewport()->geometry().topLeft());
    };
    const QColor number = style->formatOfStyle(QStringLiteral("Number")).foreground().color();
    const QColor comment = style->formatOfStyle(QStringLiteral("Comment")).foreground().color();
    const QColor plain(221, 221, 221);
    // Positions 5 to 7 are the number 12, 9 to 16 the comment and 0 to 2 the name. The wanted
    // colour has to be there and the competing ones must not be.
    QVERIFY(CountNear(image, spanRect(5, 7), number, 20) > 0);
    QCOMPARE(CountNear(image, spanRect(5, 7), plain, 20), 0);
    QVERIFY(CountNear(image, spanRect(9, 16), comment, 20) > 0);
    QVERIFY(CountNear(image, spanRect(0, 2), plain, 20) > 0);
    QCOMPARE(CountNear(image, spanRect(0, 2), number, 20), 0);
    QCOMPARE(CountNear(image, spanRect(0, 2), comment, 20), 0);
}

// The designer makes no shape hosts; the one script object of a shape is the
// runtime's. Without a shape it answers these, where an inert designer host
// would answer "0", "0", true, 0 and an invalid colour: the names differ.
void tst_ScriptEditorDlg::shapeHostWithoutAShape_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("answer");
    QTest::newRow("getName") << "host.getName()" << "";
    QTest::newRow("getCaption") << "host.getCaption()" << "";
    QTest::newRow("name property") << "host.name" << "";
    // Visibility is the exception among these answers: without a shape it reads as 1, where the
    // sizes and positions read as 0.
    QTest::newRow("getVisible") << "host.getVisible()" << "1";
    QTest::newRow("getWidth") << "host.getWidth()" << "0";
    QTest::newRow("left property") << "host.left" << "0";
    QTest::newRow("getAngle") << "host.getAngle()" << "0";
    // An invalid colour reads as black in a script.
    QTest::newRow("getFontColor") << "host.getFontColor().toString()" << "#000000";
    // The script's value is that of its last expression, so this row reads the width after both
    // setters have run.
    QTest::newRow("setters change nothing") << "host.setWidth(5); host.setName('x'); host.getWidth()" << "0";
}

void tst_ScriptEditorDlg::shapeHostWithoutAShape()
{
    QFETCH(QString, script);
    QFETCH(QString, answer);
    // Declared before the engine and therefore destroyed after it. newQObject() leaves the
    // ownership with C++ by default, so the engine does not delete the host.
    CHMIShapeCompHost host;
    QScriptEngine engine;
    engine.globalObject().setProperty(QStringLiteral("host"), engine.newQObject(&host));
    const QScriptValue value = engine.evaluate(script);
    // Checked first, because after an exception the value is the error itself; its text then
    // serves as the failure message.
    QVERIFY2(!engine.hasUncaughtException(), qPrintable(value.toString()));
    QCOMPARE(value.toString(), answer);
}

QTEST_MAIN(tst_ScriptEditorDlg)
#include "tst_scripteditordlg.moc"
