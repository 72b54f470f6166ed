/*
 * Drives an XYZ_TextEdit with simulated key presses and checks its text, its cursor and the
 * completer's popup. Apart from the plain-editor test, each test builds its own Fixture, waits
 * until the editor's window is exposed and then types, so no text or completer state passes from
 * one test to the next. The names typed follow an opening bracket, and the popup is read through
 * the completer, not the editor.
 */
#include "Panelwright/panels/xyz_textedit.h"

#include <QtCore/QStringListModel>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCompleter>

// The rich-text area typed into: without a completer a plain text edit, with
// one it offers tag names after three letters and respells accepted words.
class tst_XYZTextEdit : public QObject
{
    Q_OBJECT

private slots:
    void plainWithoutCompleter();
    void popupAfterThreeLetters();
    void acceptedCompletionRespellsEveryOccurrence();
    void shortcutOpensEarly();
    void removingTheCompleter();

private:
    // Members are destroyed in reverse order, so the editor goes before the completer it points
    // to, and the completer before its word model. Keep this order.
    struct Fixture
    {
        QStringListModel words{{QStringLiteral("Speed"), QStringLiteral("TankLevel"), QStringLiteral("TankPressure")}};
        QCompleter completer{&words};
        XYZ_TextEdit edit;
        Fixture()
        {
            edit.resize(300, 200);
            edit.installCompleter(&completer);
            edit.show();
            edit.activateWindow();
            edit.setFocus();
        }
    };
};

void tst_XYZTextEdit::plainWithoutCompleter()
{
    XYZ_TextEdit edit;
    QVERIFY(!edit.currentCompleter());
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QTest::keyClicks(&edit, QStringLiteral("[Tank"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("[Tank"));
}

void tst_XYZTextEdit::popupAfterThreeLetters()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.edit));
    QCOMPARE(f.edit.currentCompleter(), &f.completer);
    QCOMPARE(f.completer.widget(), &f.edit);
    // The fixture leaves the completer at Qt's case-sensitive default, so this setting comes from
    // installCompleter.
    QCOMPARE(f.completer.caseSensitivity(), Qt::CaseInsensitive);
    // Only the letters after the bracket count: "ta" is two, one short of opening the popup.
    QTest::keyClicks(&f.edit, QStringLiteral("x = [ta"));
    QVERIFY(!f.completer.popup()->isVisible());
    QTest::keyClicks(&f.edit, QStringLiteral("n"));
    QTRY_VERIFY(f.completer.popup()->isVisible());
    QCOMPARE(f.completer.completionPrefix(), QStringLiteral("tan"));
    // "tan" matches TankLevel and TankPressure in any case, but not Speed.
    QCOMPARE(f.completer.completionCount(), 2);
    // A word-end character closes it.
    QTest::keyClick(&f.edit, Qt::Key_Plus);
    QVERIFY(!f.completer.popup()->isVisible());
}

void tst_XYZTextEdit::acceptedCompletionRespellsEveryOccurrence()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.edit));
    f.edit.setPlainText(QStringLiteral("tanklevel TANKLEVEL\n"));
    f.edit.moveCursor(QTextCursor::End);
    QTest::keyClicks(&f.edit, QStringLiteral("[tankle"));
    QTRY_VERIFY(f.completer.popup()->isVisible());
    QCOMPARE(f.completer.currentCompletion(), QStringLiteral("TankLevel"));
    // Return goes to the popup, which takes the keys while it is open.
    QTest::keyClick(f.completer.popup(), Qt::Key_Return);
    QCOMPARE(f.edit.toPlainText(), QStringLiteral("TankLevel TankLevel\n[TankLevel"));
    QCOMPARE(f.edit.textCursor().position(), f.edit.toPlainText().length());
    // One undo step puts the old spellings back.
    f.edit.undo();
    // The undone step covers the respelling alone: the bracketed word stays complete as
    // "tanklevel" and does not shrink to the typed "tankle".
    QCOMPARE(f.edit.toPlainText(), QStringLiteral("tanklevel TANKLEVEL\n[tanklevel"));
}

void tst_XYZTextEdit::shortcutOpensEarly()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.edit));
    QTest::keyClicks(&f.edit, QStringLiteral("[s"));
    QVERIFY(!f.completer.popup()->isVisible());
    QTest::keyClick(&f.edit, Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(f.completer.popup()->isVisible());
    QCOMPARE(f.completer.currentCompletion(), QStringLiteral("Speed"));
    // The shortcut itself must leave no character in the text.
    QCOMPARE(f.edit.toPlainText(), QStringLiteral("[s"));
}

void tst_XYZTextEdit::removingTheCompleter()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.edit));
    f.edit.installCompleter(nullptr);
    QVERIFY(!f.edit.currentCompleter());
    // Four letters would open the popup if the completer were still installed.
    QTest::keyClicks(&f.edit, QStringLiteral("[tank"));
    QVERIFY(!f.completer.popup()->isVisible());
    // The old completer no longer reaches the editor.
    emit f.completer.activated(QStringLiteral("TankLevel"));
    QCOMPARE(f.edit.toPlainText(), QStringLiteral("[tank"));
}

QTEST_MAIN(tst_XYZTextEdit)
#include "tst_xyz_textedit.moc"
