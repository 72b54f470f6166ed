/*
 * Plays an operator on a runtime page: presses on shapes, keys typed into the widgets that open
 * there, and entries made in dialogs, each checked against the tag that should receive the value.
 * Each test gets its own window with a fixed set of tags and a page that shows it. A helper
 * inserts a shape bound to a tag name, press() opens or ends the edit, and the test then compares
 * the tag's live and previous value, the shape's text and the collected messages. Message boxes
 * and dialogs are answered through process-wide hooks, which cleanup() takes off again.
 */
#include "Vantor/app/graphpage.h"
#include "Vantor/app/hmidateseldlg.h"
#include "Vantor/app/hmidoubleinputdlg.h"
#include "Vantor/app/hmiinputtextdlg.h"
#include "Vantor/app/inputmethodnumber.h"
#include "Vantor/app/mainwindow.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/controls/gvcontrolbase.h"
#include "shapes/controls/gvinputboxshapes.h"
#include "inputshapes.h"
#include "projectfixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

using namespace Fixture;
using TestInput::Shape;

namespace {

// Wraps a text as a property value; the entry tests use it to give a shape its expression for the
// release of the mouse.
FANY textValue(const QString &s)
{
    FANY v;
    v.nKind = 1;
    v.strVal = s;
    return v;
}

} // namespace

// In-page input widgets and value entry as the operator drives them: a
// press opens the shape's live widget, typing stores into the tag, the next
// press ends the edit.
class tst_GraphPageEdit : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init() and cleanup() around every data row, not just every function, so each row
    // starts with new tags at 0 and an empty message list.
    void init();
    void cleanup();
    void typingWritesOnceWhenTheEntryEnds();
    void onScreenDigitKeysType();
    void hardwareKeysTypeWithTheKeypadUp();
    void storesTheOperatorsText_data();
    void storesTheOperatorsText();
    void refusedTextIsNamedOnceAtTheEnd();
    void comboThirdEntry_data();
    void comboThirdEntry();
    void listRowIsStored();
    void spinAndDateTimeWidgets_data();
    void spinAndDateTimeWidgets();
    void pressingTheSameShapeRestartsTheEdit();
    void finishWithoutEditOrChange();
    void updateVar_data();
    void updateVar();
    void rightsGuardEveryStore();
    void numberEntry_data();
    void numberEntry();
    void textEntry_data();
    void textEntry();
    void dateSelection();

private:
    Shape *addInput(const GVPRect &r, Shape::Maker maker, const QString &tagName);
    CGVEditBoxShape *addEditBox(const GVPRect &r, const QString &tagName);
    // Gives null when no edit is open. Casting null with qobject_cast gives null again, so the
    // QVERIFY after the cast covers both a missing widget and one of the wrong type.
    static QWidget *widgetOf(CGVPKelvraBaseShape *shape)
    {
        return shape->GetCurControl() ? shape->GetCurControl()->GetWndPtr() : nullptr;
    }
    // The tests count on null for a name the project does not have; storesTheOperatorsText() uses
    // that for its "Nothing" row.
    CGVParamObj *tag(const QString &name) { return m_window->Project()->FindParamByName(name); }
    void press(const QPoint &p);

    MainWindow *m_window = nullptr;
    GraphPage *m_page = nullptr;
    // The texts of the message boxes raised in the current test, in order.
    QStringList m_messages;
};

void tst_GraphPageEdit::init()
{
    m_messages.clear();
    // Records the text and answers Yes at once, so a refusal can be checked and no modal box stops
    // the run.
    GVSetMessageBoxHook([this](const QString &text, int) {
        m_messages << text;
        return int(QMessageBox::Yes);
    });
    m_window = new MainWindow;
    addTag(m_window->Project(), QStringLiteral("Count"), Integer, 0);
    addTag(m_window->Project(), QStringLiteral("Level"), Double, 0);
    addTag(m_window->Project(), QStringLiteral("Pump"), Digital, 0);
    addTag(m_window->Project(), QStringLiteral("Note"), Text, 0);
    addTag(m_window->Project(), QStringLiteral("Ratio"), Float, 0);
    CGVParamObj *word = addTag(m_window->Project(), QStringLiteral("Word"), Integer, 0);
    // A tag with a register's range: 65535 is the last value it takes, and both 70000 and -5 are
    // refused.
    word->m_strDataType = QStringLiteral("Word16");
    word->m_dMinValue = 0;
    word->m_dMaxValue = 65535;
    CGVParamObj *code = addTag(m_window->Project(), QStringLiteral("Code"), Text, 0);
    // A text tag with room for two bytes; the typed text "abc" is one too long for it.
    code->m_strDataType = QStringLiteral("ASCII2");
    m_page = new GraphPage(QRectF(), nullptr);
    m_page->resize(400, 300);
    m_page->SwitchPage(0);
    m_page->show();
}

void tst_GraphPageEdit::cleanup()
{
    // The dialog hooks set by the entry tests refer to local variables of those tests, so the hook
    // goes first, before anything else is taken down.
    SetHMIDialogHook({});
    delete m_page;
    delete m_window;
    // Taken off last, so that a message raised while the page or the window goes down is still
    // answered without a box.
    GVSetMessageBoxHook({});
}

Shape *tst_GraphPageEdit::addInput(const GVPRect &r, Shape::Maker maker, const QString &tagName)
{
    auto *shape = new Shape(r, std::move(maker));
    // Names the tag that the entry is stored into.
    shape->SetKeyId3(tagName);
    m_page->GetCurPage()->InsertObject(shape);
    return shape;
}

CGVEditBoxShape *tst_GraphPageEdit::addEditBox(const GVPRect &r, const QString &tagName)
{
    // The same binding as in addInput(), but with the product's edit box shape instead of a test
    // shape that is given its widget by a maker.
    auto *shape = new CGVEditBoxShape;
    shape->NbcSetSnapRect(r);
    shape->SetKeyId3(tagName);
    m_page->GetCurPage()->InsertObject(shape);
    return shape;
}

void tst_GraphPageEdit::press(const QPoint &p)
{
    // Sent to the page itself, in page coordinates, even where a live widget covers the point. In
    // these tests (60, 60) lies inside the first input shape and (300, 250) outside it, so the
    // second one ends an edit.
    QTest::mousePress(m_page, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(m_page, Qt::LeftButton, Qt::NoModifier, p);
}

void tst_GraphPageEdit::typingWritesOnceWhenTheEntryEnds()
{
    // A store moves the old live value into m_dPrevValue. Starting from -1, a value that no store
    // here would leave, the field shows whether and how often the tag was written.
    tag("Count")->m_dPrevValue = -1;
    auto *shape = addEditBox(GVPRect(50, 50, 200, 80), QStringLiteral("Count"));
    press(QPoint(60, 60));
    auto *edit = qobject_cast<QLineEdit *>(widgetOf(shape));
    QVERIFY(edit);
    QCOMPARE(edit->parentWidget(), m_page);
    // The widget covers the shape exactly: corners (50, 50) and (200, 80) give a size of 150 by
    // 30.
    QCOMPARE(edit->geometry(), QRect(50, 50, 150, 30));
    QVERIFY(edit->isVisible());
    QTest::keyClick(edit, Qt::Key_1);
    QTest::keyClick(edit, Qt::Key_2);
    // Two keys are typed and the tag is untouched: the text stays in the box until the entry ends.
    QCOMPARE(tag("Count")->m_Value.nVal, 0);
    QCOMPARE(tag("Count")->m_dPrevValue, -1.0);

    // Return on the keyboard ends the entry: one store, and the box goes.
    QPointer<QLineEdit> guard(edit);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(tag("Count")->m_Value.nVal, 12);
    // The previous value is the 0 from before the store. A second store of 12 would make it 12,
    // which is why it is compared again after the press elsewhere.
    QCOMPARE(tag("Count")->m_dPrevValue, 0.0);
    QCOMPARE(shape->GetCurrentText(), QStringLiteral("12"));
    // The box may be deleted later from the event loop, so the check is repeated until it is gone.
    QTRY_VERIFY(guard.isNull());
    QVERIFY(!shape->GetCurControl());
    press(QPoint(300, 250));
    QCOMPARE(tag("Count")->m_dCurrentValue, 12.0);
    QCOMPARE(tag("Count")->m_dPrevValue, 0.0);
    QVERIFY(m_messages.isEmpty());

    // Escape puts the tag's value back; the end then writes nothing.
    press(QPoint(60, 60));
    edit = qobject_cast<QLineEdit *>(widgetOf(shape));
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("99"));
    QTest::keyClick(edit, Qt::Key_Escape);
    // Escape leaves the box open but replaces the typed 99 with the tag's 12, so the press that
    // ends the edit finds nothing to write.
    QCOMPARE(edit->text(), QStringLiteral("12"));
    press(QPoint(300, 250));
    QCOMPARE(tag("Count")->m_dCurrentValue, 12.0);
    QCOMPARE(tag("Count")->m_dPrevValue, 0.0);

    // Losing the focus ends the entry too.
    QLineEdit other(m_page);
    // A second field on the page, there to take the focus away from the edit box.
    other.setGeometry(250, 200, 100, 30);
    other.show();
    // Focus moves between widgets only inside the active window, so the page is made active first.
    QApplication::setActiveWindow(m_page);
    press(QPoint(60, 60));
    edit = qobject_cast<QLineEdit *>(widgetOf(shape));
    QVERIFY(edit);
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("34"));
    other.setFocus(Qt::MouseFocusReason);
    QCOMPARE(tag("Count")->m_dCurrentValue, 34.0);
    // Leaving the box stored 34 over 12. The press afterwards must not store again, as that would
    // turn the previous value into 34.
    QCOMPARE(tag("Count")->m_dPrevValue, 12.0);
    press(QPoint(300, 250));
    QCOMPARE(tag("Count")->m_dPrevValue, 12.0);
}

// The digit keyboard, installed as a press on an edit box with the digit flag
// installs it, types into the live widget; ending the edit uninstalls it.
void tst_GraphPageEdit::onScreenDigitKeysType()
{
    auto *shape = addEditBox(GVPRect(50, 50, 200, 80), QStringLiteral("Count"));
    InputMethodNumber *keys = InputMethodNumber::instance();
    keys->init(QStringLiteral("silvery"), 14);
    // Installed by hand, because this shape does not have the flag set that
    // hardwareKeysTypeWithTheKeypadUp() uses.
    keys->installInputMethod();
    QApplication::setActiveWindow(m_page);
    press(QPoint(60, 60));
    auto *edit = qobject_cast<QLineEdit *>(widgetOf(shape));
    QVERIFY(edit);
    // The keypad comes up for the field that has the focus. If the press did not bring the focus
    // to the box, it is given here, so the wait below does not depend on how the platform
    // activates windows.
    if (!edit->hasFocus()) {
        QApplication::setActiveWindow(m_page);
        edit->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY(keys->isVisible());
    for (const char *name : {"btn1", "btn2"}) {
        // The keys are found by their object names, so renaming a button of the keypad breaks this
        // test.
        auto *key = keys->findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(key, name);
        QTest::mouseClick(key, Qt::LeftButton);
        // Clicking the keypad may activate its window; the page is made active again so that the
        // next digit goes to the box.
        QApplication::setActiveWindow(m_page);
    }
    QCOMPARE(edit->text(), QStringLiteral("12"));
    // Digits from the keypad follow the same rule as typed ones: they change the text, and the tag
    // waits for the end of the entry.
    QCOMPARE(tag("Count")->m_Value.nVal, 0);

    press(QPoint(300, 250));
    QCOMPARE(tag("Count")->m_dCurrentValue, 12.0);
    // Uninstalled: the next field that takes the focus brings no keyboard.
    keys->hide();
    QLineEdit other(m_page);
    other.setGeometry(250, 200, 100, 30);
    other.show();
    QApplication::setActiveWindow(m_page);
    other.setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(!keys->isVisible());
    // The keypad is one shared object. Deleting it gives the next test a new one that is neither
    // installed nor visible.
    InputMethodNumber::deleteInstance();
}

void tst_GraphPageEdit::hardwareKeysTypeWithTheKeypadUp()
{
    // A box that opens the digit keypad, typed into from a keyboard.
    auto *shape = addEditBox(GVPRect(50, 50, 200, 80), QStringLiteral("Count"));
    // With this flag set, the press on the shape itself brings up the keypad.
    shape->PutPropBoolValue(P_ID_FLAT, 1);
    QApplication::setActiveWindow(m_page);
    // The keys below go to the window that has the focus, so the page's window must have it before
    // the press.
    QTRY_COMPARE(QGuiApplication::focusWindow(), m_page->windowHandle());
    press(QPoint(60, 60));
    auto *edit = qobject_cast<QLineEdit *>(widgetOf(shape));
    QVERIFY(edit);
    QTRY_VERIFY(InputMethodNumber::instance()->isVisible());
    // The keypad is visible, but the focus has to stay in the box, or typed keys would end up
    // elsewhere.
    QCOMPARE(QApplication::focusWidget(), edit);
    // Sent to the focused window, not to the box, so the keys find their way as those of a real
    // keyboard do. Sending them straight to the widget would pass even if the keypad had taken the
    // focus.
    for (const char c : {'4', '2'})
        QTest::keyClick(QGuiApplication::focusWindow(), c);
    QCOMPARE(edit->text(), QStringLiteral("42"));
    // Return of the keyboard ends the entry.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    QCOMPARE(tag("Count")->m_dCurrentValue, 42.0);
    QVERIFY(m_messages.isEmpty());
    InputMethodNumber::deleteInstance();
}

void tst_GraphPageEdit::storesTheOperatorsText_data()
{
    // Written once at the end; a refused text writes nothing and the face
    // shows the tag's value again.
    QTest::addColumn<QString>("tagName");
    // For each row: the text typed, then what is expected of the tag's live value, its text and
    // the shape's face. A refused row keeps the seeded -1 or "old".
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("live");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("face");
    QTest::newRow("digital takes 1") << "Pump" << "1" << 1.0 << "" << "1";
    QTest::newRow("digital takes 0") << "Pump" << "0" << 0.0 << "" << "0";
    QTest::newRow("digital refuses 5") << "Pump" << "5" << -1.0 << "" << "-1";
    QTest::newRow("digital refuses -3") << "Pump" << "-3" << -1.0 << "" << "-1";
    QTest::newRow("integer refuses a fraction") << "Count" << "7.9" << -1.0 << "" << "-1";
    QTest::newRow("zero writes zero") << "Level" << "0" << 0.0 << "" << "0";
    QTest::newRow("float") << "Ratio" << "2.5" << 2.5 << "" << "2.5";
    // The quotes mark a text and are not stored, but the face keeps them as typed. The live value
    // goes from the seeded -1 to 0, as the text is not a number.
    QTest::newRow("quoted text loses its quotes") << "Note" << "\"open\"" << 0.0 << "open" << "\"open\"";
    QTest::newRow("lone quote is an empty text") << "Note" << "\"" << 0.0 << "" << "\"";
    QTest::newRow("letters into a number") << "Level" << "abc" << -1.0 << "" << "-1";
    QTest::newRow("trailing letters refuse the number") << "Count" << "12x" << -1.0 << "" << "-1";
    QTest::newRow("comma is no decimal point") << "Level" << "1,5" << -1.0 << "" << "-1";
    QTest::newRow("nan is no number") << "Level" << "nan" << -1.0 << "" << "-1";
    QTest::newRow("an empty box is no number") << "Level" << "" << -1.0 << "" << "-1";
    // The limit itself is accepted and the next whole number is refused, so the range includes its
    // end.
    QTest::newRow("the tag's own maximum") << "Level" << "9999" << 9999.0 << "" << "9999";
    QTest::newRow("past the tag's own maximum") << "Level" << "10000" << -1.0 << "" << "-1";
    QTest::newRow("16-bit tag refuses 70000") << "Word" << "70000" << -1.0 << "" << "-1";
    QTest::newRow("16-bit tag takes 65535") << "Word" << "65535" << 65535.0 << "" << "65535";
    QTest::newRow("unsigned 16-bit tag refuses -5") << "Word" << "-5" << -1.0 << "" << "-1";
    QTest::newRow("two-byte text tag refuses a third") << "Code" << "abc" << -1.0 << "old" << "old";
    // With no tag to fall back on, the face keeps the typed 5, and the message is what tells the
    // operator.
    QTest::newRow("unknown tag stores nothing and says so") << "Nothing" << "5" << -1.0 << "" << "5";
}

void tst_GraphPageEdit::storesTheOperatorsText()
{
    QFETCH(QString, tagName);
    QFETCH(QString, typed);
    QFETCH(double, live);
    QFETCH(QString, text);
    QFETCH(QString, face);
    // Every tag gets a value that a successful store in the rows would replace, so "refused" and
    // "stored 0" can be told apart.
    for (const char *name : {"Pump", "Count", "Level", "Ratio", "Note", "Word", "Code"}) {
        tag(QLatin1String(name))->m_dCurrentValue = -1;
        tag(QLatin1String(name))->m_Value.strVal = QStringLiteral("old");
    }
    auto *shape = addEditBox(GVPRect(50, 50, 200, 80), tagName);
    // The face shows the tag's value, and the box opens at it.
    shape->m_strEditText = QStringLiteral("-1");
    press(QPoint(60, 60));
    // An empty box is typed by clearing what it opened with.
    QTest::keyClicks(widgetOf(shape), QStringLiteral("x"));
    // Select all and Delete leave an empty box. What is typed next stands alone, and the row with
    // an empty text ends the edit with nothing in the box.
    QTest::keyClick(widgetOf(shape), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widgetOf(shape), Qt::Key_Delete);
    QTest::keyClicks(widgetOf(shape), typed);
    press(QPoint(300, 250));
    // There is no tag for the "Nothing" row, so only the message and the face are checked there.
    if (CGVParamObj *t = tag(tagName)) {
        QCOMPARE(t->m_dCurrentValue, live);
        if (t->m_Value.nKind == Text)
            QCOMPARE(t->m_Value.strVal, text);
    }
    // A face that equals the typed text means the entry was taken, so no message. Typing 5 into
    // Pump gives the face "-1" and one message. "Nothing" is the exception: its face equals the
    // typed text, yet a message is due.
    QCOMPARE(m_messages.size(), face == typed && tagName != QLatin1String("Nothing") ? 0 : 1);
    QCOMPARE(shape->GetCurrentText(), face);
}

void tst_GraphPageEdit::refusedTextIsNamedOnceAtTheEnd()
{
    auto *shape = addEditBox(GVPRect(50, 50, 200, 80), QStringLiteral("Word"));
    press(QPoint(60, 60));
    // Nothing of a refused entry is written on the way: not 700, not 7000.
    QTest::keyClicks(widgetOf(shape), QStringLiteral("700"));
    // 700 alone lies within 0 to 65535, so a store on each key would show here even though the
    // finished 70000 is refused.
    QCOMPARE(tag("Word")->m_dCurrentValue, 0.0);
    QTest::keyClicks(widgetOf(shape), QStringLiteral("00"));
    QCOMPARE(tag("Word")->m_dCurrentValue, 0.0);
    QVERIFY(m_messages.isEmpty());
    press(QPoint(300, 250));
    // The entry is refused once, when it ends, and the message names the typed text, the tag and
    // the range it allows.
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().contains(QStringLiteral("70000")));
    QVERIFY(m_messages.first().contains(QStringLiteral("Word")));
    QVERIFY2(m_messages.first().contains(QStringLiteral("outside the range of the tag, 0 to 65535")),
             qPrintable(m_messages.first()));
    QCOMPARE(tag("Word")->m_dCurrentValue, 0.0);

    // A refusal mended before the end shows nothing.
    m_messages.clear();
    press(QPoint(60, 60));
    QTest::keyClicks(widgetOf(shape), QStringLiteral("x"));
    // Selecting all lets the 5 replace the x. The text is judged when the entry ends, so the
    // letter typed on the way raises no message.
    QTest::keyClick(widgetOf(shape), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widgetOf(shape), QStringLiteral("5"));
    press(QPoint(300, 250));
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(tag("Word")->m_dCurrentValue, 5.0);
}

void tst_GraphPageEdit::comboThirdEntry_data()
{
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<double>("live");
    QTest::addColumn<QString>("text");
    // The row the box shows after two steps down, followed by the number of messages expected by
    // then.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("messages");
    QTest::newRow("double tag takes the index") << "Level" << 2.0 << "" << 2 << 0;
    // Refused, the box goes back to the tag's row.
    QTest::newRow("digital tag takes row 1 and refuses row 2") << "Pump" << 1.0 << "" << 1 << 1;
    // A text tag stores the entry's words instead of its index.
    QTest::newRow("text tag takes the entry") << "Note" << 0.0 << "Gamma" << 2 << 0;
}

void tst_GraphPageEdit::comboThirdEntry()
{
    QFETCH(QString, tagName);
    QFETCH(double, live);
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(int, messages);
    // The box opens at the tag's row.
    tag(tagName)->m_dCurrentValue = 0;
    Shape *shape = addInput(GVPRect(50, 50, 200, 80), TestInput::combo({"Alpha", "Beta", "Gamma"}), tagName);
    press(QPoint(60, 60));
    auto *combo = qobject_cast<QComboBox *>(widgetOf(shape));
    QVERIFY(combo);
    QCOMPARE(combo->currentIndex(), 0);
    // Each choice is an entry, written at once.
    QTest::keyClick(combo, Qt::Key_Down);
    // Two steps from row 0: the first writes index 1, the second tries index 2. A digital tag
    // takes the 1 and refuses the 2, so its box ends on row 1 with one message.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), row);
    QCOMPARE(tag(tagName)->m_dCurrentValue, live);
    if (!text.isEmpty())
        QCOMPARE(tag(tagName)->m_Value.strVal, text);
    QCOMPARE(m_messages.size(), messages);
    press(QPoint(300, 250));
    QVERIFY(!shape->GetCurControl());
    // Ending the edit raises no further message: the refusal was reported when the choice was
    // made.
    QCOMPARE(m_messages.size(), messages);
}

void tst_GraphPageEdit::listRowIsStored()
{
    Shape *shape = addInput(GVPRect(50, 50, 200, 150), TestInput::list(QStringLiteral("a|b|c")), QStringLiteral("Count"));
    press(QPoint(60, 60));
    auto *list = qobject_cast<QListWidget *>(widgetOf(shape));
    QVERIFY(list);
    const QRect row = list->visualItemRect(list->item(1));
    // The click goes to the viewport because item views take their mouse events there. The row is
    // stored at once, without ending the edit: index 1 for the numeric tag.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCOMPARE(tag("Count")->m_Value.nVal, 1);
    Shape *named = addInput(GVPRect(250, 50, 390, 150), TestInput::list(QStringLiteral("a|b|c")), QStringLiteral("Note"));
    // This press also ends the edit of the first list. The text tag then receives the words of the
    // chosen row, "c".
    press(QPoint(260, 60));
    list = qobject_cast<QListWidget *>(widgetOf(named));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(2)).center());
    QCOMPARE(tag("Note")->m_Value.strVal, QStringLiteral("c"));
}

void tst_GraphPageEdit::spinAndDateTimeWidgets_data()
{
    // An index into the list of makers in the test below; the two have to stay in the same order.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stored");
    // All rows write to a text tag, so the comparison covers the exact format of the stored text
    // and not just the value.
    QTest::newRow("spin up twice") << 0 << "Note" << "5" << "7";
    QTest::newRow("time edit") << 1 << "Note" << "08:05:30" << "09:05:30";
    QTest::newRow("date edit") << 2 << "Note" << "2024-05-01" << "2025-05-01";
    QTest::newRow("date-time edit") << 3 << "Note" << "2024-05-01 08:05:30" << "2025-05-01 08:05:30";
}

void tst_GraphPageEdit::spinAndDateTimeWidgets()
{
    QFETCH(int, kind);
    QFETCH(QString, tagName);
    QFETCH(QString, start);
    QFETCH(QString, stored);
    const Shape::Maker makers[] = {TestInput::spin(), TestInput::timeEdit(), TestInput::dateEdit(),
                                   TestInput::dateTimeEdit()};
    Shape *shape = addInput(GVPRect(50, 50, 250, 80), makers[kind], tagName);
    // The widget opens at the face's text.
    shape->m_strEditText = start;
    press(QPoint(60, 60));
    QWidget *w = widgetOf(shape);
    QVERIFY(w);
    // The first section is current: one step up in hours or years, two for the spin.
    QTest::keyClick(w, Qt::Key_Up);
    if (kind == 0)
        QTest::keyClick(w, Qt::Key_Up);
    // Compared before the edit ends: like a choice in a combo box, each step is stored at once.
    // For the time edit, one step in the hours turns 08:05:30 into 09:05:30.
    QCOMPARE(tag(tagName)->m_Value.strVal, stored);
    press(QPoint(300, 250));
    QCOMPARE(shape->GetCurrentText(), stored);
}

void tst_GraphPageEdit::pressingTheSameShapeRestartsTheEdit()
{
    auto *shape = addEditBox(GVPRect(50, 50, 200, 80), QStringLiteral("Count"));
    press(QPoint(60, 60));
    // A guarded pointer, since the widget is destroyed while the test still refers to it.
    QPointer<QWidget> first(widgetOf(shape));
    QTest::keyClicks(first.data(), QStringLiteral("4"));
    // The page takes the press (the widget covers the shape only while shown).
    press(QPoint(60, 60));
    // The second press ends the first edit, which stores the 4 and destroys the widget before the
    // press returns. It then opens a new widget that starts with that 4.
    QVERIFY(first.isNull());
    QVERIFY(widgetOf(shape));
    QCOMPARE(qobject_cast<QLineEdit *>(widgetOf(shape))->text(), QStringLiteral("4"));
    QCOMPARE(tag("Count")->m_Value.nVal, 4);
}

void tst_GraphPageEdit::finishWithoutEditOrChange()
{
    // Called with no edit open, where it has nothing to finish and must simply return.
    m_page->OnTextEditFinish();
    auto *shape = addEditBox(GVPRect(50, 50, 200, 80), QStringLiteral("Level"));
    // The face says 3 while the tag holds -1. Opening the box and leaving it without typing must
    // not write the face's text into the tag.
    shape->SetCurrentText(QStringLiteral("3"));
    tag("Level")->m_dCurrentValue = -1;
    press(QPoint(60, 60));
    QVERIFY(widgetOf(shape));
    press(QPoint(300, 250));
    QVERIFY(!widgetOf(shape));
    QCOMPARE(tag("Level")->m_dCurrentValue, -1.0);
}

void tst_GraphPageEdit::updateVar_data()
{
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("live");
    QTest::addColumn<QString>("text");
    // The live value keeps the full double; the text form has six significant digits, 3.14159.
    QTest::newRow("text tag keeps six digits") << "Note" << M_PI << M_PI << "3.14159";
    // A digital tag turns anything above zero into 1, so 0.5 is stored as 1, and a negative value
    // as 0.
    QTest::newRow("digital above zero") << "Pump" << 0.5 << 1.0 << "";
    QTest::newRow("digital negative") << "Pump" << -2.0 << 0.0 << "";
    // The live value keeps its fraction, while the integer field drops it towards zero: -7.9
    // becomes -7, where rounding would give -8.
    QTest::newRow("integer") << "Count" << -7.9 << -7.9 << "";
    QTest::newRow("empty name") << "" << 5.0 << -1.0 << "";
}

void tst_GraphPageEdit::updateVar()
{
    QFETCH(QString, tagName);
    QFETCH(double, value);
    QFETCH(double, live);
    QFETCH(QString, text);
    for (const char *name : {"Note", "Pump", "Count"})
        tag(QLatin1String(name))->m_dCurrentValue = -1;
    m_page->UpdateVar(tagName, value);
    // With an empty name there is no tag to compare; the row checks that the call comes back.
    if (tagName.isEmpty())
        return;
    QCOMPARE(tag(tagName)->m_dCurrentValue, live);
    // The seeded -1 must have moved to the previous value, which shows that the store took the
    // ordinary way.
    QCOMPARE(tag(tagName)->m_dPrevValue, -1.0);
    if (!text.isEmpty())
        QCOMPARE(tag(tagName)->m_Value.strVal, text);
    if (tagName == QLatin1String("Count"))
        QCOMPARE(tag(tagName)->m_Value.nVal, -7);
}

void tst_GraphPageEdit::rightsGuardEveryStore()
{
    // Writing this tag requires right 5, while the operator below has only right 1.
    tag("Count")->m_nSafetyZone = 5;
    m_window->SetCurrentUser(addUser(m_window->Project(), QStringLiteral("Op"), QStringLiteral("pw"), {1}));
    auto *shape = addEditBox(GVPRect(50, 50, 200, 80), QStringLiteral("Count"));
    press(QPoint(60, 60));
    QTest::keyClicks(widgetOf(shape), QStringLiteral("9"));
    press(QPoint(300, 250));
    QCOMPARE(tag("Count")->m_dCurrentValue, 0.0);
    // The operator is told why, and so is the event list.
    const QString why = QStringLiteral("\"9\" was not stored into Count: the user Op has no right to write it");
    QCOMPARE(m_messages, QStringList{why});
    // The refusal is logged under the tag's name, with the same words the operator saw.
    QCOMPARE(m_window->Events().last().name, QStringLiteral("Count"));
    QCOMPARE(m_window->Events().last().text, why);
    // The right is checked for direct writes too, number and text alike, and not just when an edit
    // ends.
    m_page->UpdateVar(QStringLiteral("Count"), 3);
    m_page->UpdateTextVar(nullptr, QStringLiteral("Count"), QStringLiteral("4"));
    QCOMPARE(tag("Count")->m_dCurrentValue, 0.0);
    // Granting the right to the current user works from the next write on, with no new login.
    m_window->CurrentUser()->m_lstRights << 5;
    m_page->UpdateVar(QStringLiteral("Count"), 3);
    QCOMPARE(tag("Count")->m_dCurrentValue, 3.0);
}

void tst_GraphPageEdit::numberEntry_data()
{
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<QString>("shapeText");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<double>("stored");
    // The exact message expected, or empty when the entry is taken or cancelled.
    QTest::addColumn<QString>("refusal");
    // The dialog opens at the tag's -1, whatever the shape's caption says.
    QTest::newRow("caption 150") << "Level" << "150" << "" << true << -1.0 << "";
    // Nothing is typed in the first two rows, so accepting stores the -1 that the dialog opened
    // with.
    QTest::newRow("caption not a number") << "Level" << "abc" << "" << true << -1.0 << "";
    QTest::newRow("typed 42") << "Level" << "7" << "42" << true << 42.0 << "";
    QTest::newRow("a fraction into a double") << "Level" << "7" << "12.5" << true << 12.5 << "";
    QTest::newRow("a fraction into a float") << "Ratio" << "7" << "-0.25" << true << -0.25 << "";
    QTest::newRow("a fraction into an integer") << "Count" << "7" << "12.5" << true << -1.0
                                                << "\"12.5\" was not stored into Count: not a whole number";
    QTest::newRow("not a number") << "Count" << "7" << "12,5" << true << -1.0
                                  << "\"12,5\" was not stored into Count: not a number";
    QTest::newRow("past a register") << "Word" << "7" << "70000" << true << -1.0
                                     << "\"70000\" was not stored into Word: outside the range of the tag, 0 to 65535";
    // Cancel leaves the tag alone even though a valid number was typed.
    QTest::newRow("cancelled") << "Level" << "7" << "42" << false << -1.0 << "";
}

void tst_GraphPageEdit::numberEntry()
{
    QFETCH(QString, tagName);
    QFETCH(QString, shapeText);
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(double, stored);
    QFETCH(QString, refusal);
    tag(tagName)->m_dCurrentValue = -1;
    auto *shape = new CGVRectShape(GVPRect(50, 50, 150, 100));
    shape->SetEditText(shapeText);
    // The expression runs on the release of the mouse. With 17 in front of the tag name it opens
    // the number dialog; textEntry() uses 18 for the text dialog.
    shape->AddNewPropertyPtr(new CGVUserProperties(P_SHAPE_ONUP_EXP, textValue(QStringLiteral("17,") + tagName)));
    m_page->GetCurPage()->InsertObject(shape);
    QString seen;
    // The hook gets the dialog in place of an operator: it reads the opening value, types, clicks
    // a button and returns the result. It runs inside press(), so the local variables it refers to
    // are still alive.
    SetHMIDialogHook([&](QDialog &dialog) {
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("editValue"));
        // Read before typing, as the keys replace the value.
        seen = edit->text();
        // The value is marked: typing replaces it.
        if (!typed.isEmpty())
            QTest::keyClicks(edit, typed);
        QTest::mouseClick(dialog.findChild<QPushButton *>(accept ? "btnOK" : "btnCancel"), Qt::LeftButton);
        return dialog.result();
    });
    press(QPoint(100, 75));
    QCOMPARE(seen, QStringLiteral("-1"));
    QCOMPARE(tag(tagName)->m_dCurrentValue, stored);
    QCOMPARE(m_messages, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    const bool taken = accept && refusal.isEmpty();
    // An accepted number also becomes the caption, with two decimals: 42 gives "42.00", and the
    // untouched -1 gives "-1.00". A refused or cancelled entry leaves the caption as it was.
    QCOMPARE(shape->GetEditText(), taken ? QString::asprintf("%.2f", stored) : shapeText);
}

void tst_GraphPageEdit::textEntry_data()
{
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    // Used for the rows on the text tag; those on "Level" are judged by the live value and leave
    // it empty.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("messages");
    QTest::newRow("text tag") << "Note" << "hello" << true << "hello" << 0;
    QTest::newRow("cancelled") << "Note" << "hello" << false << "old" << 0;
    QTest::newRow("number into a numeric tag") << "Level" << "2.5" << true << "" << 0;
    QTest::newRow("letters refused with a message") << "Level" << "abc" << true << "" << 1;
}

void tst_GraphPageEdit::textEntry()
{
    QFETCH(QString, tagName);
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QString, text);
    QFETCH(int, messages);
    tag("Note")->m_Value.strVal = QStringLiteral("old");
    tag("Level")->m_dCurrentValue = -1;
    auto *shape = new CGVRectShape(GVPRect(50, 50, 150, 100));
    shape->SetEditText(QStringLiteral("before"));
    shape->AddNewPropertyPtr(new CGVUserProperties(P_SHAPE_ONUP_EXP, textValue("18," + tagName)));
    m_page->GetCurPage()->InsertObject(shape);
    QString seen;
    SetHMIDialogHook([&](QDialog &dialog) {
        auto *edit = dialog.findChild<QTextEdit *>(QStringLiteral("textEdit"));
        // Unlike the number dialog, this one opens at the shape's caption and not at the tag's
        // value.
        seen = edit->toPlainText();
        // The old caption is marked so that the typed text replaces it.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::mouseClick(dialog.findChild<QPushButton *>(accept ? "btnOK" : "btnCancel"), Qt::LeftButton);
        return dialog.result();
    });
    press(QPoint(100, 75));
    QCOMPARE(seen, QStringLiteral("before"));
    QCOMPARE(m_messages.size(), messages);
    // A text tag is compared by its text. The numeric tag holds the typed number, or still the
    // seeded -1 if a message reported a refusal.
    if (tagName == QLatin1String("Note"))
        QCOMPARE(tag("Note")->m_Value.strVal, text);
    else
        QCOMPARE(tag("Level")->m_dCurrentValue, messages ? -1.0 : typed.toDouble());
    // On OK the caption takes the typed text even when the tag refused it, as with "abc" for
    // "Level"; only Cancel keeps "before".
    QCOMPARE(shape->GetEditText(), accept ? typed : QStringLiteral("before"));
}

void tst_GraphPageEdit::dateSelection()
{
    CHMIDateSelDlg dlg;
    QCOMPARE(dlg.size(), QSize(400, 181));
    dlg.m_dateTime = QDateTime(QDate(2024, 5, 1), QTime(8, 5, 30));
    // Copies m_dateTime into the editor. Save() goes the other way, so a date changed in the
    // editor reaches the field only through that call.
    dlg.Update();
    auto *edit = dlg.findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEdit"));
    QCOMPARE(edit->dateTime(), dlg.m_dateTime);
    edit->setDateTime(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
    dlg.Save();
    QCOMPARE(dlg.m_dateTime, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
    // These two dialogs are built without being shown, just to compare their titles.
    CHMIDoubleInputDlg number;
    QCOMPARE(number.windowTitle(), QStringLiteral("输入"));
    CHMIInputTextDlg text;
    QCOMPARE(text.windowTitle(), QStringLiteral("文本输入"));
}

QTEST_MAIN(tst_GraphPageEdit)
#include "tst_graphpageedit.moc"
