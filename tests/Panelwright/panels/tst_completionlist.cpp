/*
 * Types into a real editor window and checks how the completion list opens, narrows, inserts and
 * goes away. ScriptEditorDouble opens a list at each point and drops its pointer when the list
 * signals closed; Fixture sends keys to the window, and the tests then read the editor's text and
 * counters. ready() has to succeed before anything is typed, as focus depends on an active window.
 * A closed list is hidden first and deleted later, so some tests flush deferred deletions before
 * expecting it gone. Names, inserted text and screen position are also tested directly through
 * static functions.
 */
#include "Panelwright/panels/qsciscilistbox.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

// The completion list as a user meets it in a script editor: a point typed
// after a word opens it, the keyboard stays with the editor, typed letters
// narrow the rows, Tab, Return, Enter or a click insert.
class tst_CompletionList : public QObject
{
    Q_OBJECT

private slots:
    void rowsForTheWord_data();
    void rowsForTheWord();
    void keysChooseAndClose_data();
    void keysChooseAndClose();
    void typedLettersNarrowTheRows_data();
    void typedLettersNarrowTheRows();
    void releaseInsertsTheClickedRow();
    void doubleClickHasNoEffectOfItsOwn();
    void noCurrentRowInsertsNothing();
    void newPointReplacesTheOpenList();
    void editorTakesTheListAlong();
    void hiddenEditorWindowClosesTheList();
    void insertionText_data();
    void insertionText();
    void scriptName_data();
    void scriptName();
    void placement_data();
    void placement();
    void staysOnScreenNearTheRightEdge_data();
    void staysOnScreenNearTheRightEdge();
    void grabShowsIconsAndRows();
};

namespace {

// What the script editor does with the list: "." opens it for the word
// before the cursor; the list takes its own keys from the editor.
class ScriptEditorDouble : public QTextEdit
{
public:
    QStringList wordList;
    QStringList visibleTags; // names of script-visible tags
    // Null means that no list is open: the closed handler resets it, and QPointer clears it if the
    // list is destroyed without a signal.
    QPointer<QsciSciListBox> list;
    int closedSignals = 0;
    // Counts the closings where the list was already invisible when it signalled. Being equal to
    // closedSignals shows that hiding comes before the signal.
    int hiddenWhenClosed = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->text() == QLatin1String(".")) {
            // Read before the base class inserts the point, while the cursor still stands directly
            // behind the word.
            const QString word = QsciSciListBox::wordAtCursor(this);
            // closed has to arrive during closeList: the handler resets list, and a signal coming
            // after the assignment below would wipe the pointer to the new list.
            if (list)
                list->closeList();
            list = QsciSciListBox::openFor(
                this, QsciSciListBox::entriesFor(word, visibleTags.contains(word), wordList));
            connect(list, &QsciSciListBox::closed, this, [this] {
                ++closedSignals;
                // Visibility must be looked at before list is reset on the next line.
                hiddenWhenClosed += list && !list->isVisible();
                list = nullptr;
            });
        }
        // Runs for the point as well, so the character lands in the text whether or not a list was
        // opened.
        QTextEdit::keyPressEvent(event);
    }
};

struct Fixture
{
    ScriptEditorDouble editor;

    Fixture()
    {
        editor.resize(500, 200);
        editor.show();
        editor.activateWindow();
    }

    // Until the window is active the application has no focus widget here, and keyboardWithEditor
    // would be false for reasons unrelated to the list.
    bool ready() { return QTest::qWaitForWindowActive(&editor); }

    // Keys as the window system delivers them: to the keyboard grabber, else
    // to the focus widget.
    bool keyboardWithEditor() const
    {
        // Both halves matter: a list could take the keys by grabbing the keyboard or by taking the
        // focus.
        return !QWidget::keyboardGrabber() && QApplication::focusWidget() == &editor;
    }
    void type(const QString &text)
    {
        // Keys go to the window, not straight to the editor, so Qt picks the receiver as it does
        // for a user. Only Latin-1 characters can be typed; others would turn into 0.
        for (const QChar c : text)
            QTest::keyClick(editor.windowHandle(), c.toLatin1());
    }
    void press(Qt::Key key) { QTest::keyClick(editor.windowHandle(), key); }

    // Appends to whatever the editor already holds and gives null when no list stays open. The
    // result is a plain pointer, so tests that outlive the list put it into a QPointer.
    QsciSciListBox *openAfter(const QString &text)
    {
        type(text);
        type(QStringLiteral("."));
        return editor.list;
    }
};

void deleteClosedLists()
{
    // deleteLater takes effect only through the event loop, which a running test function has not
    // returned to. Sending the deferred deletions by hand makes it possible to check at once that
    // a list is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void tst_CompletionList::rowsForTheWord_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QStringList>("wordList");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // Rows are script names: no return types, parameters or semicolons.
    const QStringList words = {"name", "caption", "", "void ShowMsg(QString str);", "int width();", "width"};
    // The rows for app and form are built in: entriesFor receives nothing but the word, the tag
    // flag and the word list, and six words cannot make 86 rows.
    QTest::newRow("app") << "app" << QStringList{} << words << 86 << "Test" << "UpdateAllScreens";
    // Only the last word before the cursor counts; "x = " in front of it changes nothing.
    QTest::newRow("form") << "x = form" << QStringList{} << words << 52 << "ShowMsg" << "InsertObj";
    QTest::newRow("script-visible tag") << "Level" << QStringList{"Level"} << words << 3 << "name" << "value";
    // A visible tag is looked for before the special words, so a tag called app gets the 3 tag
    // rows, not the 86.
    QTest::newRow("tag named app wins") << "app" << QStringList{"app"} << words << 3 << "name" << "value";
    QTest::newRow("tag named form wins") << "form" << QStringList{"form"} << words << 3 << "name" << "value";
    // The six words give four rows: the empty one is skipped, "void ShowMsg(QString str);" becomes
    // ShowMsg, and "int width();" and "width" fall together into one width.
    QTest::newRow("shape word, empty entries skipped")
        << "Button1" << QStringList{"Level"} << words << 4 << "name" << "width";
    QTest::newRow("case counts") << "App" << QStringList{} << words << 4 << "name" << "width";
    // The whole word has to match, so "apps" is not taken for app and falls back to the word list.
    QTest::newRow("longer word") << "apps" << QStringList{} << words << 4 << "name"
                                 << "width";
    // The word before the cursor is empty here and is not fetched from the line above, yet the
    // word list is still offered.
    QTest::newRow("point at a line start") << "a = 1;\n" << QStringList{} << words << 4 << "name"
                                           << "width";
    QTest::newRow("empty word list") << "Button1" << QStringList{} << QStringList{} << 0 << "" << "";
}

void tst_CompletionList::rowsForTheWord()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, tags);
    QFETCH(QStringList, wordList);
    QFETCH(int, rows);
    QFETCH(QString, first);
    QFETCH(QString, last);

    Fixture f;
    QVERIFY(f.ready());
    // Both lists are read at the moment the point is typed, so they have to be filled before that.
    f.editor.visibleTags = tags;
    f.editor.wordList = wordList;
    // Return would insert a line break only while no list is open.
    const QStringList lines = typed.split(QLatin1Char('\n'));
    // "a = 1;\n" splits into "a = 1;" and an empty string, so Return is pressed once and the point
    // comes first on the second line.
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            f.press(Qt::Key_Return);
        f.type(lines.at(i));
    }
    f.type(QStringLiteral("."));
    QsciSciListBox *list = f.editor.list;
    // The point itself is typed by the editor, which keeps the keyboard.
    QVERIFY(f.editor.toPlainText().endsWith(QStringLiteral(".")));
    QVERIFY(f.keyboardWithEditor());
    if (rows == 0) {
        // Nothing to offer: no list stays open.
        QVERIFY(!list);
        return;
    }
    QVERIFY(list);
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), rows);
    // The first row starts out current, which lets Return or Tab insert it without an arrow key.
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(list->text(0), first);
    QCOMPARE(list->text(rows - 1), last);
    // Each row carries an icon, also those that come from the word list.
    for (int i = 0; i < rows; ++i)
        QVERIFY(!list->item(i)->icon().isNull());
}

void tst_CompletionList::keysChooseAndClose_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("text");

    QTest::newRow("Return") << QList<int>{Qt::Key_Return} << "app.Test";
    QTest::newRow("Down, Enter") << QList<int>{Qt::Key_Down, Qt::Key_Enter} << "app.GetVarValue";
    QTest::newRow("Down twice, Tab") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Tab} << "app.GetVarValue2";
    // Neither Up nor PageUp wraps around from row 0 to the end.
    QTest::newRow("Up at the first row") << QList<int>{Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Return} << "app.Test";
    // Going from row 0 to row 85 with ten pages and one Down takes pages of at least nine rows.
    // Once at the end, further keys must stay there and not wrap to the top.
    QTest::newRow("PageDown to the last row")
        << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown,
                      Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown,
                      Qt::Key_Down, Qt::Key_Return}
        << "app.UpdateAllScreens";
    // Down has moved the current row, yet Escape inserts nothing; only the typed point remains.
    QTest::newRow("Escape closes") << QList<int>{Qt::Key_Down, Qt::Key_Escape} << "app.";
    // Space is typed, it chooses nothing.
    QTest::newRow("Space is typed") << QList<int>{Qt::Key_Down, Qt::Key_Space} << "app. ";
    QTest::newRow("Backspace deletes the point and closes") << QList<int>{Qt::Key_Down, Qt::Key_Backspace} << "app";
}

void tst_CompletionList::keysChooseAndClose()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, text);

    Fixture f;
    QVERIFY(f.ready());
    // Held in a QPointer because the list is destroyed during the test and the pointer is checked
    // afterwards.
    QPointer<QsciSciListBox> list = f.openAfter(QStringLiteral("app"));
    QVERIFY(list);
    // In every row the last key is the one that closes the list, so the state below is that after
    // closing.
    for (int key : keys)
        f.press(Qt::Key(key));
    QCOMPARE(f.editor.toPlainText(), text);
    QVERIFY(!f.editor.list);
    // Exactly one signal per list, whether it was closed by choosing, by Escape or by typing.
    QCOMPARE(f.editor.closedSignals, 1);
    QCOMPARE(f.editor.hiddenWhenClosed, 1);
    QVERIFY(f.keyboardWithEditor());
    deleteClosedLists();
    QVERIFY(!list);
    // Shows that the closed list no longer takes keys and that the cursor was left behind the
    // inserted text.
    f.type(QStringLiteral("z"));
    QCOMPARE(f.editor.toPlainText(), text + QStringLiteral("z"));
}

void tst_CompletionList::typedLettersNarrowTheRows_data()
{
    QTest::addColumn<QString>("typed"); // after "app."
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("open"); // whether the list is still open

    QTest::newRow("letters arrive and narrow")
        << "GetV" << QStringList{"GetVarValue", "GetVarValue2"} << QList<int>{} << "app.GetV" << true;
    QTest::newRow("any case") << "getv" << QStringList{"GetVarValue", "GetVarValue2"} << QList<int>{} << "app.getv"
                              << true;
    // The chosen name replaces the typed start: "GetTagV" becomes "GetTagValue", not
    // "GetTagVGetTagValue".
    QTest::newRow("Tab completes the typed start")
        << "GetTagV" << QStringList{"GetTagValue"} << QList<int>{Qt::Key_Tab} << "app.GetTagValue" << false;
    // Matches keep the order of the full list, which is not alphabetical, so one Down from
    // SQLMoveToFirst leads to SQLMoveToLast.
    QTest::newRow("Down, Return") << "SQLMoveTo" << QStringList{"SQLMoveToFirst", "SQLMoveToLast", "SQLMoveToPrev",
                                                                 "SQLMoveToNext"}
                                  << QList<int>{Qt::Key_Down, Qt::Key_Return} << "app.SQLMoveToLast" << false;
    // The rows are compared before the keys are pressed. Two Backspaces then leave "GetVarValu",
    // still the start of two names, so the list stays open.
    QTest::newRow("Backspace widens again") << "GetVarValue2" << QStringList{"GetVarValue2"}
                                            << QList<int>{Qt::Key_Backspace, Qt::Key_Backspace} << "app.GetVarValu"
                                            << true;
    // A bracket cannot be part of a name, so it ends the completion but is still typed; nothing is
    // inserted for the row that was current.
    QTest::newRow("a bracket closes and stays") << "Test(" << QStringList{} << QList<int>{} << "app.Test(" << false;
    // The list closes as soon as no row is left, and the editor keeps the letters as typed.
    QTest::newRow("no name matches") << "Zq" << QStringList{} << QList<int>{} << "app.Zq" << false;
    QTest::newRow("digits and underscore belong to names") << "SQLGetValue2" << QStringList{"SQLGetValue2"}
                                                           << QList<int>{} << "app.SQLGetValue2" << true;
}

void tst_CompletionList::typedLettersNarrowTheRows()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, keys);
    QFETCH(QString, text);
    QFETCH(bool, open);

    Fixture f;
    QVERIFY(f.ready());
    QVERIFY(f.openAfter(QStringLiteral("app")));
    f.type(typed);
    // The letters must reach the text unchanged while the list follows them, with nothing
    // swallowed or completed early.
    QCOMPARE(f.editor.toPlainText(), QStringLiteral("app.") + typed);
    QVERIFY(f.keyboardWithEditor());
    // An empty rows column means that the typing has already closed the list, so there is none to
    // read.
    if (!rows.isEmpty()) {
        QVERIFY(f.editor.list);
        QStringList shown;
        for (int i = 0; i < f.editor.list->count(); ++i)
            shown << f.editor.list->text(i);
        QCOMPARE(shown, rows);
    }
    for (int key : keys)
        f.press(Qt::Key(key));
    QCOMPARE(f.editor.toPlainText(), text);
    QCOMPARE(!f.editor.list.isNull(), open);
    // The cursor belongs behind the last character, after a completion as well as after plain
    // typing.
    QCOMPARE(f.editor.textCursor().position(), text.size());
}

void tst_CompletionList::releaseInsertsTheClickedRow()
{
    Fixture f;
    QVERIFY(f.ready());
    QPointer<QsciSciListBox> list = f.openAfter(QStringLiteral("form"));
    QVERIFY(list);
    // Item rectangles are in viewport coordinates, so the mouse events below go to the viewport
    // and not to the list.
    const QPoint row3 = list->visualItemRect(list->item(3)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, row3);
    // The press only makes the row current.
    QCOMPARE(list->currentRow(), 3);
    QCOMPARE(f.editor.toPlainText(), QStringLiteral("form."));
    QVERIFY(list->isVisible());
    // Inserting waits for the release. Row 3, counted from 0, holds FindShapeWithKey3.
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, row3);
    QCOMPARE(f.editor.toPlainText(), QStringLiteral("form.FindShapeWithKey3"));
    QCOMPARE(f.editor.closedSignals, 1);
    QCOMPARE(f.editor.hiddenWhenClosed, 1);
    deleteClosedLists();
    QVERIFY(!list);
}

void tst_CompletionList::doubleClickHasNoEffectOfItsOwn()
{
    Fixture f;
    QVERIFY(f.ready());
    QsciSciListBox *list = f.openAfter(QStringLiteral("form"));
    QVERIFY(list);
    list->setCurrentRow(5);
    // The signal is emitted by hand, because with real clicks the first release would already
    // insert the row and close the list.
    emit list->itemDoubleClicked(list->item(5));
    QCOMPARE(f.editor.toPlainText(), QStringLiteral("form."));
    QVERIFY(f.editor.list);
    QVERIFY(list->isVisible());
    QCOMPARE(list->currentRow(), 5);
}

void tst_CompletionList::noCurrentRowInsertsNothing()
{
    Fixture f;
    QVERIFY(f.ready());
    f.editor.wordList = QStringList{"name"};
    // "Shape" is no special word and no visible tag, so the list holds the single entry from
    // wordList.
    QPointer<QsciSciListBox> list = f.openAfter(QStringLiteral("Shape"));
    QVERIFY(list);
    list->setCurrentItem(nullptr);
    // Without a current row this still closes the list, but leaves the text alone.
    list->insertCurrentEntry();
    QCOMPARE(f.editor.toPlainText(), QStringLiteral("Shape."));
    QVERIFY(!f.editor.list);
    QCOMPARE(f.editor.hiddenWhenClosed, 1);
    // A second close of the same list, before it is gone, does nothing more.
    QVERIFY(list);
    list->closeList();
    // Both calls must notice that the list is closed already; otherwise closedSignals would rise
    // above 1.
    list->insertCurrentEntry();
    QCOMPARE(f.editor.closedSignals, 1);
    QCOMPARE(f.editor.toPlainText(), QStringLiteral("Shape."));
    deleteClosedLists();
    QVERIFY(!list);

    // With nothing to offer no list stays open.
    f.editor.wordList.clear();
    // Types nothing but a second point behind "Shape.". The word is then empty and the word list
    // too, so no rows remain.
    list = f.openAfter(QString());
    QVERIFY(!list);
    // The space has to arrive in the editor as usual, which shows that no hidden list is catching
    // keys.
    f.press(Qt::Key_Space);
    QCOMPARE(f.editor.toPlainText(), QStringLiteral("Shape.. "));
}

void tst_CompletionList::newPointReplacesTheOpenList()
{
    Fixture f;
    QVERIFY(f.ready());
    // Needed for the second list: after "app." the word before the cursor is empty, so the rows
    // come from here.
    f.editor.wordList = QStringList{"name"};
    QPointer<QsciSciListBox> first = f.openAfter(QStringLiteral("app"));
    QVERIFY(first);
    // The open list must let the point through to the editor, which then closes it and opens
    // another one.
    f.type(QStringLiteral("."));
    QCOMPARE(f.editor.toPlainText(), QStringLiteral("app.."));
    QVERIFY(f.editor.list);
    QVERIFY(f.editor.list != first);
    // The old list may be deleted already or merely hidden at this stage; it just must not be on
    // screen beside the new one.
    QVERIFY(!first || !first->isVisible());
    deleteClosedLists();
    QVERIFY(!first);
    QVERIFY(f.editor.list->isVisible());
    f.press(Qt::Key_Escape);
    QVERIFY(!f.editor.list);
}

void tst_CompletionList::editorTakesTheListAlong()
{
    // On the heap so that the editor can be destroyed in the middle of the test while its list is
    // open.
    auto *f = new Fixture;
    QVERIFY(f->ready());
    QPointer<QsciSciListBox> list = f->openAfter(QStringLiteral("app"));
    QVERIFY(list);
    delete f;
    // No deferred deletions are flushed here: the list has to go together with the editor.
    QVERIFY(!list);
    QCOMPARE(QWidget::keyboardGrabber(), static_cast<QWidget *>(nullptr));
}

void tst_CompletionList::hiddenEditorWindowClosesTheList()
{
    Fixture f;
    QVERIFY(f.ready());
    QPointer<QsciSciListBox> list = f.openAfter(QStringLiteral("app"));
    QVERIFY(list);
    f.editor.hide();
    // The list is a window of its own, so it has to follow when the editor's window is hidden.
    // This is expected immediately.
    QVERIFY(!list->isVisible());
    QCOMPARE(QWidget::keyboardGrabber(), static_cast<QWidget *>(nullptr));
    // The signal may come later than the hiding, hence the retry.
    QTRY_VERIFY(!f.editor.list);
    QCOMPARE(f.editor.closedSignals, 1);
    // The retry loop also handles deferred deletions, so deleteClosedLists is not needed here.
    QTRY_VERIFY(!list);
    QCOMPARE(f.editor.toPlainText(), QStringLiteral("app."));
}

// The rule is to drop everything up to and including the first run of blanks, and to return a row
// without blanks whole.
void tst_CompletionList::insertionText_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("return type dropped") << "void ShowMsg(QString str);" << "ShowMsg(QString str);";
    QTest::newRow("two blanks") << "BOOL  BoolProp(long shape, long nPropID);" << "BoolProp(long shape, long nPropID);";
    QTest::newRow("member name") << "name" << "name";
    // Only the first run is cut, so the blanks inside the parameter list survive.
    QTest::newRow("reference parameter") << "int SQLExec(const QString& sql );" << "SQLExec(const QString& sql );";
    // The part before the first blank is empty here, so just the blank goes and "x y" stays whole.
    QTest::newRow("leading blank") << " x y" << "x y";
    // Blanks and tabs count as one run: both spaces and the tab disappear with the "a".
    QTest::newRow("blanks then tab") << "a  \tb" << "b";
}

void tst_CompletionList::insertionText()
{
    QFETCH(QString, row);
    QFETCH(QString, inserted);
    QCOMPARE(QsciSciListBox::insertionText(row), inserted);
}

// Takes the return type off as insertionText does and then cuts at the opening bracket: "int
// SQLExec(const QString& sql );" gives "SQLExec".
void tst_CompletionList::scriptName_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("name");
    QTest::newRow("method") << "QString GetVarValue2(QString varName);" << "GetVarValue2";
    QTest::newRow("no parameters") << "void Test();" << "Test";
    QTest::newRow("two blanks") << "BOOL  BoolProp(long shape, long nPropID);" << "BoolProp";
    QTest::newRow("reference parameter") << "int SQLExec(const QString& sql );" << "SQLExec";
    // With neither blank nor bracket the entry is already the name.
    QTest::newRow("property") << "name" << "name";
    QTest::newRow("empty") << "" << "";
}

void tst_CompletionList::scriptName()
{
    QFETCH(QString, entry);
    QFETCH(QString, name);
    QCOMPARE(QsciSciListBox::scriptName(entry), name);
}

void tst_CompletionList::placement_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QPoint>("placed");

    const QRect screen(0, 0, 1280, 1024);
    QTest::newRow("room enough") << screen << QPoint(300, 500) << QPoint(300, 500);
    // The list is 400 wide and QRect::right() is inclusive: from x = 880 it covers 880 to 1279,
    // the last column of this screen.
    QTest::newRow("right edge just fits") << screen << QPoint(880, 40) << QPoint(880, 40);
    QTest::newRow("one pixel over") << screen << QPoint(881, 40) << QPoint(880, 40);
    QTest::newRow("50 pixels from the right edge") << screen << QPoint(1229, 700) << QPoint(880, 700);
    QTest::newRow("past the right edge") << screen << QPoint(1500, 10) << QPoint(880, 10);
    QTest::newRow("left of the screen") << screen << QPoint(-30, 10) << QPoint(0, 10);
    // Fitting the right edge alone would give 299 - 399 = -100. The left edge takes precedence, so
    // the result is 0 and the list sticks out on the right.
    QTest::newRow("screen narrower than the list") << QRect(0, 0, 300, 200) << QPoint(250, 10) << QPoint(0, 10);
    // The limits come from the given rectangle, not from 0: its right edge is 2303, and 2303 - 399
    // = 1904.
    QTest::newRow("second screen") << QRect(1280, 0, 1024, 768) << QPoint(2290, 300) << QPoint(1904, 300);
    // Only x is adjusted; y is passed through even when it lies below the screen.
    QTest::newRow("below the screen keeps y") << screen << QPoint(20, 1200) << QPoint(20, 1200);
}

void tst_CompletionList::placement()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, anchor);
    QFETCH(QPoint, placed);
    QCOMPARE(QsciSciListBox::placement(anchor, available), placed);
    // On a screen narrower than the list the right edge cannot be kept, so this check is left out
    // there.
    if (available.width() >= QsciSciListBox::ListWidth)
        QVERIFY(placed.x() + QsciSciListBox::ListWidth - 1 <= available.right());
}

void tst_CompletionList::staysOnScreenNearTheRightEdge_data()
{
    QTest::addColumn<int>("fromRight"); // the cursor's distance from the screen's right edge
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("50 pixels from the edge") << 50 << false;
    QTest::newRow("room enough") << 450 << false;
    QTest::newRow("right to left, near the edge") << 50 << true;
}

void tst_CompletionList::staysOnScreenNearTheRightEdge()
{
    QFETCH(int, fromRight);
    QFETCH(bool, rightToLeft);

    Fixture f;
    QVERIFY(f.ready());
    if (rightToLeft)
        f.editor.setLayoutDirection(Qt::RightToLeft);
    const QRect available = f.editor.screen()->availableGeometry();
    // Typed before measuring, because each letter moves the cursor.
    f.type(QStringLiteral("app"));
    // Move the editor so that the cursor stands fromRight pixels from the edge.
    const QRect cursor = f.editor.cursorRect();
    // The list hangs from the cursor's bottom left corner, or from the bottom right one when the
    // layout runs right to left.
    const QPoint corner = rightToLeft ? cursor.bottomRight() : cursor.bottomLeft();
    const QPoint now = f.editor.viewport()->mapToGlobal(corner);
    // Shifts the window by the difference between where the corner should be and where it is now;
    // y does not change.
    f.editor.move(f.editor.pos() + QPoint(available.right() - fromRight - now.x(), 0));
    // The window system may carry out a move with a delay, so the position is polled before the
    // anchor is taken.
    QTRY_COMPARE(f.editor.viewport()->mapToGlobal(corner).x(), available.right() - fromRight);
    const QPoint anchor = f.editor.viewport()->mapToGlobal(corner);

    f.type(QStringLiteral("."));
    QsciSciListBox *list = f.editor.list;
    QVERIFY(list);
    QCOMPARE(list->size(), QSize(400, 300));
    // Qt::Tool consists of several bits, so the masked flags are compared with the full value; a
    // test for non-zero would accept other window types.
    QCOMPARE(list->windowFlags() & (Qt::Tool | Qt::FramelessWindowHint), Qt::Tool | Qt::FramelessWindowHint);
    QCOMPARE(list->pos().y(), anchor.y());
    // 399 is the width less one, as right() is the last column inside the screen. With the cursor
    // 50 pixels from the edge the list has to move left by 349.
    if (anchor.x() + 399 > available.right())
        QCOMPARE(list->pos().x(), available.right() - 399);
    else
        QCOMPARE(list->pos().x(), anchor.x());
    QVERIFY(list->frameGeometry().right() <= available.right());
    QVERIFY(list->frameGeometry().left() >= available.left());
}

void tst_CompletionList::grabShowsIconsAndRows()
{
    Fixture f;
    QVERIFY(f.ready());
    QsciSciListBox *list = f.openAfter(QStringLiteral("x = form"));
    QVERIFY(list);
    // Makes the middle one of the three examined rows current, so plain rows are seen on both
    // sides of the selected one.
    list->setCurrentRow(1);
    const QImage shot = list->grab().toImage();
    const QImage icon(QStringLiteral(":/images/pj_var.png"));
    QCOMPARE(icon.size(), QSize(16, 16));
    const QColor edge = icon.pixelColor(2, 8); // the sheet's outline
    const QColor selected = list->palette().color(QPalette::Highlight);

    // Counts the pixels of a viewport rectangle that pass the test. The grabbed image includes the
    // list's frame, hence the mapping from viewport to list; the bounds are inclusive because
    // QRect's right and bottom are.
    auto count = [&](const QRect &r, auto test) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += test(shot.pixelColor(list->viewport()->mapTo(list, QPoint(x, y))));
        return n;
    };
    // Adds up the differences of the three channels, so that slightly blended pixels still count
    // as the same colour.
    auto near = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 30;
    };
    for (int row = 0; row < 3; ++row) {
        // Rows are as wide as the longest entry; the viewport shows their start.
        const QRect r = list->visualItemRect(list->item(row)) & list->viewport()->rect();
        // The first 22 pixels have room for the 16 pixel icon and some margin; the text is looked
        // for from pixel 24 on.
        const QRect iconPart(r.left(), r.top(), 22, r.height());
        const QRect textPart(r.left() + 24, r.top(), r.width() - 24, r.height());
        // The current row draws its icon tinted by the selection.
        if (row != 1)
            QVERIFY(count(iconPart, [&](const QColor &c) { return near(c, edge); }) >= 10);
        // Text pixels: far from the row's own background.
        const QColor ground = shot.pixelColor(list->viewport()->mapTo(list, QPoint(r.right() - 2, r.center().y())));
        QVERIFY(count(textPart, [&](const QColor &c) { return !near(c, ground); }) > 30);
        // Checks both directions: row 1 has the highlight colour as its ground, and rows 0 and 2
        // must not have it.
        QCOMPARE(near(ground, selected), row == 1);
    }
}

QTEST_MAIN(tst_CompletionList)
#include "tst_completionlist.moc"
