/*
 * Drives edit, combo, spin and date/time shapes on a shown GraphPage with simulated mouse and key
 * events, then compares the tag, the collected messages and the face. init() builds a fresh
 * window, five tags and a page; a test adds a shape bound to one tag by name, sets its properties,
 * and presses inside it to open the widget. The properties must be in place before that press,
 * because the widget is built from them. A press at (300, 250), outside the shapes, ends the
 * entry. Messages arrive in m_messages through a hook, so a refusal can be checked without a modal
 * box.
 */
#include "Vantor/app/graphpage.h"
#include "Vantor/app/inputmethodalphabet.h"
#include "Vantor/app/inputmethodnumber.h"
#include "Vantor/app/mainwindow.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/model/gvpage.h"
#include "shapes/controls/gvcontrolbase.h"
#include "shapes/controls/gvinputboxshapes.h"
#include "shapes/controls/gvtimeeditshapes.h"
#include "logcapture.h"
#include "projectfixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

using namespace Fixture;

namespace {

// Tries to overwrite the property first and adds a new one when the shape reports that it has none
// to overwrite. Tests can therefore set an id without knowing whether the shape's constructor
// already created it.
void setProp(CGVDrawShape &shape, int id, const FANY &value)
{
    if (!shape.PutPropValue(id, value))
        shape.AddNewPropertyPtr(new CGVUserProperties(quint16(id), value));
}

// nKind says which member of the FANY carries the value, so the two must be set as a pair: 0 goes
// with bVal, 1 with strVal and 2 with nVal.
FANY boolValue(bool b)
{
    FANY v;
    v.nKind = 0;
    v.bVal = b ? 1 : 0;
    return v;
}

// Used for the limits of the spin box; kind 2 pairs with nVal.
FANY intValue(int n)
{
    FANY v;
    v.nKind = 2;
    v.nVal = n;
    return v;
}

// Used for the combo's choice list, passed as one string with the items separated by a bar.
FANY textValue(const QString &s)
{
    FANY v;
    v.nKind = 1;
    v.strVal = s;
    return v;
}

} // namespace

// The input shapes on a runtime page as the operator drives them: a press
// opens the shape's own widget, keys and arrows store into the tag, the
// next press elsewhere ends the edit and shows the face again.
class tst_InputShapesOnPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void editBoxEntries_data();
    void editBoxEntries();
    void passwordNeverShown();
    void comboByKeys_data();
    void comboByKeys();
    void spinArrowsAndTypedValues();
    void dateAndTimeEditors_data();
    void dateAndTimeEditors();
    void pressElsewhereShowsTheFace();
    void digitKeyboardTypes();
    void keyboardGoesWithTheEntry();
    void letterKeyboardForTheLetterFlag();

private:
    template <class S>
    S *add(const GVPRect &r, const QString &tagName)
    {
        // Rectangle and tag name are set before the shape goes into the page. The page is handed
        // the raw pointer and no test deletes the shape, so the returned pointer is for use during
        // the test.
        auto *shape = new S;
        shape->NbcSetSnapRect(r);
        shape->SetKeyId3(tagName);
        m_page->GetCurPage()->InsertObject(shape);
        return shape;
    }
    // Looks the tag up by name at the time of the call, so a test reads the live object of the
    // current window's project.
    CGVParamObj *tag(const QString &name) { return m_window->Project()->FindParamByName(name); }
    // Both events go to the page in page coordinates, even where an open widget covers the point.
    // The page itself thus decides which shape is hit and whether an open entry ends.
    void press(const QPoint &p)
    {
        QTest::mousePress(m_page, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(m_page, Qt::LeftButton, Qt::NoModifier, p);
    }
    // Gives null when the shape has no open control. A qobject_cast of null is null again, so the
    // QVERIFY after the cast catches both a missing widget and one of the wrong type.
    static QWidget *widget(CGVPKelvraBaseShape *shape)
    {
        return shape->GetCurControl() ? shape->GetCurControl()->GetWndPtr() : nullptr;
    }

    MainWindow *m_window = nullptr;
    GraphPage *m_page = nullptr;
    // Texts passed to the message box hook, in the order raised; the size tells how many refusals
    // the operator would have seen.
    QStringList m_messages;
};

// Qt Test calls this before each test function and again before each data row, so no tag value,
// shape or message carries over from one row to the next.
void tst_InputShapesOnPage::init()
{
    m_messages.clear();
    // Installed before the window is built, so that messages raised during construction are
    // collected too. Answering Yes at once keeps a message from waiting for a person.
    GVSetMessageBoxHook([this](const QString &text, int) {
        m_messages << text;
        return int(QMessageBox::Yes);
    });
    m_window = new MainWindow;
    addTag(m_window->Project(), QStringLiteral("Count"), Integer, 0);
    addTag(m_window->Project(), QStringLiteral("Level"), Double, -1);
    addTag(m_window->Project(), QStringLiteral("Note"), Text, 0);
    // Starts at -1, a value outside the accepted range of 0 to 9999, so a refused entry can be
    // told from one that stored a limit.
    CGVParamObj *word = addTag(m_window->Project(), QStringLiteral("Word"), Integer, -1);
    word->m_strDataType = QStringLiteral("Word16");
    // The two dashes fill the two characters this tag can hold, which makes an entry of three
    // characters the first length to be refused.
    CGVParamObj *code = addTag(m_window->Project(), QStringLiteral("Code"), Text, 0);
    code->m_strDataType = QStringLiteral("ASCII2");
    tag(QStringLiteral("Code"))->m_Value.strVal = QStringLiteral("--");
    // The page has no parent, so cleanup() must delete it. Its size of 400 by 300 keeps the
    // outside points (300, 250) and (310, 260) on the page, and SwitchPage() comes before add(),
    // which dereferences the current page.
    m_page = new GraphPage(QRectF(), nullptr);
    m_page->resize(400, 300);
    m_page->SwitchPage(0);
    m_page->show();
}

// The page goes before the window whose project it shows. The hook is removed last, because it
// captures this object and has to catch messages raised while the two are being destroyed.
void tst_InputShapesOnPage::cleanup()
{
    delete m_page;
    delete m_window;
    GVSetMessageBoxHook({});
}

void tst_InputShapesOnPage::editBoxEntries_data()
{
    // The entry ends with the press elsewhere; a refused one writes nothing
    // and the face shows the tag's value again.
    QTest::addColumn<QString>("tagName");
    // An empty text column means the number in value is compared; otherwise the tag's string is.
    // An empty reason means the entry is accepted without a message.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("face");
    QTest::newRow("number") << "Count" << "12" << 12.0 << "" << "" << "12";
    // Level starts at -1, so a stored 0 differs from an entry that was dropped as empty or false.
    QTest::newRow("zero writes zero") << "Level" << "0" << 0.0 << "" << "" << "0";
    QTest::newRow("negative fraction") << "Level" << "-2.5" << -2.5 << "" << "" << "-2.5";
    QTest::newRow("letters into a number") << "Level" << "abc" << -1.0 << "" << "not a number" << "-1";
    QTest::newRow("a lone minus") << "Level" << "-" << -1.0 << "" << "not a number" << "-1";
    // 70000 would not fit in 16 bits, yet the limit reported is the narrower 0 to 9999. The tag
    // and the face both stay at the starting -1.
    QTest::newRow("70000 into 16 bits is refused") << "Word" << "70000" << -1.0 << ""
                                                   << "outside the range of the tag, 0 to 9999" << "-1";
    QTest::newRow("fraction into an integer tag") << "Count" << "2.5" << 0.0 << "" << "not a whole number" << "0";
    QTest::newRow("text tag") << "Note" << "open" << 0.0 << "open" << "" << "open";
    // Three characters against a tag of two: the entry is refused whole, not cut to "ab", so the
    // old dashes remain.
    QTest::newRow("too long for two bytes") << "Code" << "abc" << 0.0 << "--" << "longer than the tag holds" << "--";
}

void tst_InputShapesOnPage::editBoxEntries()
{
    QFETCH(QString, tagName);
    QFETCH(QString, typed);
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    QFETCH(QString, face);
    auto *box = add<CGVEditBoxShape>(GVPRect(50, 50, 200, 80), tagName);
    press(QPoint(60, 60));
    auto *line = qobject_cast<QLineEdit *>(widget(box));
    QVERIFY(line);
    // The shape's rectangle is given by its edges and QRect by position and size: from 50 to 200
    // is a width of 150, from 50 to 80 a height of 30. The widget must cover the shape exactly.
    QCOMPARE(line->geometry(), QRect(50, 50, 150, 30));
    QTest::keyClicks(line, typed);
    // Typing writes nothing; the entry has not ended.
    QCOMPARE(tag(tagName)->m_dPrevValue, 0.0);
    QVERIFY(m_messages.isEmpty());
    press(QPoint(300, 250));
    // The control is gone as soon as the press returns. From here on the test asks the shape and
    // the tag, and leaves the line pointer alone.
    QVERIFY(!box->GetCurControl());
    if (text.isEmpty())
        QCOMPARE(tag(tagName)->m_dCurrentValue, value);
    else
        QCOMPARE(tag(tagName)->m_Value.strVal, text);
    if (reason.isEmpty()) {
        QVERIFY(m_messages.isEmpty());
    } else {
        // One refusal gives one message, and it must name what was typed, the tag and the reason,
        // so that the operator can tell which entry failed.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().contains(typed));
        QVERIFY(m_messages.first().contains(tagName));
        QVERIFY2(m_messages.first().contains(reason), qPrintable(m_messages.first()));
    }
    // The face follows the tag after a refusal: "abc" typed into Level leaves "-1" on the shape,
    // not the rejected text.
    QCOMPARE(box->GetEditText(), face);
}

void tst_InputShapesOnPage::passwordNeverShown()
{
    // Created before the entry so that log lines written while typing and while refusing are both
    // captured.
    LogCapture log;
    // A number tag is chosen on purpose: letters are refused there, and a refusal normally quotes
    // the typed text, as editBoxEntries() demands. With P_ID_LOCK set the message has to keep its
    // reason but leave the text out.
    auto *box = add<CGVEditBoxShape>(GVPRect(50, 50, 200, 80), QStringLiteral("Level"));
    setProp(*box, P_ID_LOCK, boolValue(true));
    press(QPoint(60, 60));
    auto *line = qobject_cast<QLineEdit *>(widget(box));
    QCOMPARE(line->echoMode(), QLineEdit::Password);
    QTest::keyClicks(line, QStringLiteral("s3cr3t"));
    press(QPoint(300, 250));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(!m_messages.first().contains(QStringLiteral("s3cr3t")));
    QVERIFY(m_messages.first().contains(QStringLiteral("not a number")));
    QVERIFY(LogCapture::matching(QStringLiteral("s3cr3t")).isEmpty());
    QCOMPARE(tag("Level")->m_dCurrentValue, -1.0);
}

void tst_InputShapesOnPage::comboByKeys_data()
{
    // Each choice is an entry of its own, written at once.
    QTest::addColumn<bool>("textMode");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // The rows expect the third item, index 2. In text mode "30" becomes the number 30 for a
    // number tag; in index mode the same position gives 2, or the string "2" for a text tag.
    QTest::newRow("text mode, number tag takes the item's number") << true << "10|20|30" << "Level" << 30.0 << "";
    QTest::newRow("index mode, number tag takes the index") << false << "Alpha|Beta|Gamma" << "Level" << 2.0 << "";
    QTest::newRow("text mode, text tag takes the item") << true << "Alpha|Beta|Gamma" << "Note" << 0.0 << "Gamma";
    QTest::newRow("index mode, text tag takes the index") << false << "Alpha|Beta|Gamma" << "Note" << 0.0 << "2";
}

void tst_InputShapesOnPage::comboByKeys()
{
    QFETCH(bool, textMode);
    QFETCH(QString, items);
    QFETCH(QString, tagName);
    QFETCH(double, value);
    QFETCH(QString, text);
    auto *combo = add<CGVComboBoxShape>(GVPRect(50, 50, 200, 80), tagName);
    // List and mode are set before the press because the combo is filled when it opens; the count
    // of 3 below confirms the split at the bars.
    setProp(*combo, P_ID_EXT_CHOICELIST, textValue(items));
    setProp(*combo, ID_PROP_COMBOTYPE, boolValue(textMode));
    press(QPoint(60, 60));
    auto *box = qobject_cast<QComboBox *>(widget(combo));
    QVERIFY(box);
    QCOMPARE(box->count(), 3);
    // The box opens at the tag's value: blank where that is no item.
    for (int i = 0; i < 3 && box->currentIndex() != 2; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    // From a blank box the index goes -1, 0, 1, 2, so three Down keys suffice. The bound on the
    // loop ends it even if the keys have no effect, and this comparison then fails.
    QCOMPARE(box->currentIndex(), 2);
    // Run once while the box is open and once after it closes: the first shows that the choice was
    // written at once, the second that ending the edit leaves the tag as it was.
    auto check = [&] {
        if (text.isEmpty())
            QCOMPARE(tag(tagName)->m_dCurrentValue, value);
        else
            QCOMPARE(tag(tagName)->m_Value.strVal, text);
    };
    check();
    press(QPoint(300, 250));
    QVERIFY(!combo->GetCurControl());
    check();
    QVERIFY(m_messages.isEmpty());
}

void tst_InputShapesOnPage::spinArrowsAndTypedValues()
{
    auto *spin = add<CGVSpinBoxShape>(GVPRect(50, 50, 200, 80), QStringLiteral("Count"));
    setProp(*spin, P_ID_EXT_MINVALUE, intValue(5));
    setProp(*spin, P_ID_EXT_MAXVALUE, intValue(20));
    // The box opens from the shape's text: it shows 18 although the tag still holds 0. Two steps
    // from there reach the upper limit of 20.
    spin->m_strEditText = QStringLiteral("18");
    press(QPoint(60, 60));
    auto *box = qobject_cast<QSpinBox *>(widget(spin));
    QVERIFY(box);
    QCOMPARE(box->value(), 18);
    // Each step is an entry.
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(tag("Count")->m_dCurrentValue, 19.0);
    // At the top of the range the arrow writes nothing more.
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(tag("Count")->m_dCurrentValue, 20.0);
    // The previous value shows how many writes took place: with 20 stored once it is still 19,
    // while another write of 20 would have moved 20 into it.
    QCOMPARE(tag("Count")->m_dPrevValue, 19.0);
    // A typed value is written when Return ends the entry; the box goes.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("7"));
    QCOMPARE(tag("Count")->m_dCurrentValue, 20.0);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(tag("Count")->m_dCurrentValue, 7.0);
    // The box may go a moment after Return, once the event loop runs, so the check is repeated for
    // a while instead of made once.
    QTRY_VERIFY(!spin->GetCurControl());
    QVERIFY(m_messages.isEmpty());

    // Past the range: the typed 50 stands as typed, and Return refuses it.
    press(QPoint(60, 60));
    // The first box was removed with its entry, so the pointer must be fetched again; the new one
    // opens at the 7 written before.
    box = qobject_cast<QSpinBox *>(widget(spin));
    QVERIFY(box);
    QCOMPARE(box->value(), 7);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("50"));
    // A plain QSpinBox limited to 20 would not accept the second digit and would leave "5", a
    // valid value the operator did not mean. The whole 50 has to stay in the box so that Return
    // can refuse it.
    QCOMPARE(box->text(), QStringLiteral("50"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains(QStringLiteral("outside the range of the tag, 5 to 20")),
             qPrintable(m_messages.first()));
    QCOMPARE(tag("Count")->m_dCurrentValue, 7.0);
    QCOMPARE(box->text(), QStringLiteral("7"));
    // Refused, the box stays for another try; ending it writes nothing.
    QCoreApplication::processEvents();
    // Pending events were run first, so a removal that had merely been queued would have happened
    // by now.
    QVERIFY(spin->GetCurControl());
    press(QPoint(300, 250));
    QCOMPARE(tag("Count")->m_dCurrentValue, 7.0);
    QCOMPARE(m_messages.size(), 1);
}

void tst_InputShapesOnPage::dateAndTimeEditors_data()
{
    // The id picks the shape class in dateAndTimeEditors(): 106 time, 107 date, and the remaining
    // case date-time.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stepped");
    // The cursor starts in the hour section, so one step up turns 12:30 into 13:30.
    QTest::newRow("time") << 106 << "12:30:00" << "13:30:00";
    // Qt's default display forms: the day comes first in the date editors.
    QTest::newRow("date") << 107 << "2024-05-01" << "2024-05-02";
    QTest::newRow("date-time") << 108 << "2024-05-01 12:30:00" << "2024-05-02 12:30:00";
}

void tst_InputShapesOnPage::dateAndTimeEditors()
{
    QFETCH(int, id);
    QFETCH(QString, start);
    QFETCH(QString, stepped);
    CGVPKelvraBaseShape *shape = nullptr;
    const GVPRect r(50, 50, 250, 80);
    if (id == 106)
        shape = add<CGVTimeEditShape>(r, QStringLiteral("Note"));
    else if (id == 107)
        shape = add<CGVDateEditShape>(r, QStringLiteral("Note"));
    else
        shape = add<CGVDateTimeEditShape>(r, QStringLiteral("Note"));
    // Tag and shape text start out equal, so a later difference comes from the editor and not from
    // the setup.
    tag("Note")->m_Value.strVal = start;
    shape->m_strEditText = start;
    press(QPoint(60, 60));
    QWidget *w = widget(shape);
    // One cast covers the three cases, since QTimeEdit and QDateEdit both derive from
    // QDateTimeEdit.
    QVERIFY(qobject_cast<QDateTimeEdit *>(w));
    QString opened;
    // The text is read through the control, which gives the year-first form kept in the tag even
    // though the editor displays the day first.
    shape->GetCurControl()->GetCurrentText(opened);
    QCOMPARE(opened, start);
    // One step up in the first section.
    QTest::keyClick(w, Qt::Key_Up);
    QCOMPARE(tag("Note")->m_Value.strVal, stepped);
    // The end writes nothing more: the editor's text is the face's.
    tag("Note")->m_Value.strVal = QStringLiteral("marker");
    // The marker was put in the tag behind the editor's back. If closing stored the editor's text
    // once more, the marker would be overwritten.
    press(QPoint(300, 250));
    QCOMPARE(tag("Note")->m_Value.strVal, QStringLiteral("marker"));
    QCOMPARE(shape->GetEditText(), stepped);
}

void tst_InputShapesOnPage::pressElsewhereShowsTheFace()
{
    auto *spin = add<CGVSpinBoxShape>(GVPRect(50, 50, 200, 80), QStringLiteral("Count"));
    auto *combo = add<CGVComboBoxShape>(GVPRect(50, 150, 200, 180), QStringLiteral("Count"));
    Q_UNUSED(combo);
    // Taken before a widget opens, this is the reference that the page must match pixel for pixel
    // after the edit.
    const QImage idle = m_page->grab().toImage();
    press(QPoint(60, 60));
    // A QPointer turns null when the widget is destroyed, so the test can tell deletion from mere
    // hiding.
    QPointer<QWidget> w(widget(spin));
    QVERIFY(w && w->isVisible());
    press(QPoint(300, 250));
    QVERIFY(w.isNull());
    const QImage face = m_page->grab().toImage();
    // The combo strip and its arrow, and the spin strip, painted again.
    QCOMPARE(face.pixel(190, 160) & 0xFFFFFF, 0xFAFAFAu);
    // pixel() returns alpha in the top byte, and the mask drops it. Both points lie ten pixels
    // inside the right edge at 200: y 60 is in the spin box, y 160 in the combo.
    QCOMPARE(face.pixel(190, 60) & 0xFFFFFF, 0xFAFAFAu);
    QCOMPARE(face, idle);
}

void tst_InputShapesOnPage::digitKeyboardTypes()
{
    auto *box = add<CGVEditBoxShape>(GVPRect(50, 50, 200, 80), QStringLiteral("Count"));
    // This flag asks for the digit keyboard; the letter keyboard has to stay hidden.
    setProp(*box, P_ID_FLAT, boolValue(true));
    InputMethodNumber *keys = InputMethodNumber::instance();
    // The keyboard appears with the focus, and a widget gets focus only in the active window, so
    // the page is activated before the press.
    QApplication::setActiveWindow(m_page);
    press(QPoint(60, 60));
    auto *edit = qobject_cast<QLineEdit *>(widget(box));
    QVERIFY(edit);
    // Some window systems do not grant focus after a simulated press; it is then set by hand with
    // the mouse reason, as a tap would give it.
    if (!edit->hasFocus()) {
        QApplication::setActiveWindow(m_page);
        edit->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY(keys->isVisible());
    QVERIFY(!InputMethodAlphabet::instance()->isVisible());
    for (const char *name : {"btn1", "btn2"}) {
        // Keys are found by object name, so renaming a button in the keyboard's form breaks this
        // test. After a click the page is activated again, in case the click moved activation to
        // the keyboard.
        auto *key = keys->findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(key, name);
        QTest::mouseClick(key, Qt::LeftButton);
        QApplication::setActiveWindow(m_page);
    }
    QCOMPARE(edit->text(), QStringLiteral("12"));
    QCOMPARE(tag("Count")->m_Value.nVal, 0);
    // The keyboard's OK ends the entry: written once, the box and the
    // keyboard go.
    QTest::mouseClick(keys->findChild<QPushButton *>(QStringLiteral("btnEnter")), Qt::LeftButton);
    QCOMPARE(tag("Count")->m_Value.nVal, 12);
    QCOMPARE(tag("Count")->m_dPrevValue, 0.0);
    QTRY_VERIFY(!box->GetCurControl());
    QVERIFY(!keys->isVisible());
    // Taps elsewhere on the page bring no keyboard back.
    press(QPoint(300, 250));
    press(QPoint(310, 260));
    QVERIFY(!keys->isVisible());
    QCOMPARE(tag("Count")->m_dCurrentValue, 12.0);
    // Both keyboards are singletons that outlive a test; deleting them gives the next test fresh,
    // hidden ones.
    InputMethodNumber::deleteInstance();
    InputMethodAlphabet::deleteInstance();
}

// A press elsewhere ends the entry and takes the keyboard away; later taps,
// on the page or on another window's field, bring it back nowhere.
void tst_InputShapesOnPage::keyboardGoesWithTheEntry()
{
    auto *box = add<CGVEditBoxShape>(GVPRect(50, 50, 200, 80), QStringLiteral("Count"));
    setProp(*box, P_ID_FLAT, boolValue(true));
    InputMethodNumber *keys = InputMethodNumber::instance();
    QApplication::setActiveWindow(m_page);
    press(QPoint(60, 60));
    auto *edit = qobject_cast<QLineEdit *>(widget(box));
    QVERIFY(edit);
    if (!edit->hasFocus()) {
        QApplication::setActiveWindow(m_page);
        edit->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY(keys->isVisible());
    QTest::mouseClick(keys->findChild<QPushButton *>(QStringLiteral("btn4")), Qt::LeftButton);
    press(QPoint(300, 250));
    // The 4 tapped on the keyboard is stored by the press outside, without OK on the keyboard.
    QCOMPARE(tag("Count")->m_dCurrentValue, 4.0);
    QVERIFY(!keys->isVisible());
    press(QPoint(310, 260));
    QVERIFY(!keys->isVisible());
    // A plain line edit in a window of its own stands for a field that belongs to no shape. Focus
    // is also set explicitly below, so the check does not depend on the click alone.
    QWidget other;
    auto *field = new QLineEdit(&other);
    other.show();
    QApplication::setActiveWindow(&other);
    QTest::mouseClick(field, Qt::LeftButton);
    field->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(!keys->isVisible());
    InputMethodNumber::deleteInstance();
    InputMethodAlphabet::deleteInstance();
}

void tst_InputShapesOnPage::letterKeyboardForTheLetterFlag()
{
    auto *box = add<CGVEditBoxShape>(GVPRect(50, 50, 200, 80), QStringLiteral("Note"));
    // The flag that selects the letter keyboard; the digit keyboard must stay hidden here.
    setProp(*box, P_ID_EXT_NEEDFORDB, boolValue(true));
    QApplication::setActiveWindow(m_page);
    press(QPoint(60, 60));
    auto *edit = qobject_cast<QLineEdit *>(widget(box));
    QVERIFY(edit);
    if (!edit->hasFocus()) {
        QApplication::setActiveWindow(m_page);
        edit->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY(InputMethodAlphabet::instance()->isVisible());
    QVERIFY(!InputMethodNumber::instance()->isVisible());
    // Return, which the letter keyboard takes while shown, ends the entry.
    QTest::keyClicks(edit, QStringLiteral("open"));
    // The four letters are in the edit but not in the tag: storing waits for Return.
    QCOMPARE(tag("Note")->m_Value.strVal, QString());
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(tag("Note")->m_Value.strVal, QStringLiteral("open"));
    QTRY_VERIFY(!box->GetCurControl());
    QVERIFY(!InputMethodAlphabet::instance()->isVisible());
    press(QPoint(300, 250));
    InputMethodNumber::deleteInstance();
    InputMethodAlphabet::deleteInstance();
}

QTEST_MAIN(tst_InputShapesOnPage)
#include "tst_inputshapesonpage.moc"
