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
#include "projectfixture.h"

#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

using namespace Fixture;

// The touch keyboards over the full-screen runtime, as an operator uses
// them: a press into an edit box opens its keyboard above the runtime's
// window, beside the box, and what is typed on it is what the tag stores.
class tst_TouchKeyboards : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keyboardOpensAboveTheRuntime_data();
    void keyboardOpensAboveTheRuntime();
    void keyboardStaysOnTheScreen_data();
    void keyboardStaysOnTheScreen();
    void letterKeyboardStoresAsTyped_data();
    void letterKeyboardStoresAsTyped();

private:
    // The edit box of tagName at rect of the page, (100, 100) by default,
    // opening the letter or the digit keyboard, pressed and focused; its
    // line edit.
    QLineEdit *openBox(const QString &tagName, bool letters, const GVPRect &rect);
    QLineEdit *openBox(const QString &tagName, bool letters);
    CGVParamObj *tag(const QString &name) { return m_window->Project()->FindParamByName(name); }

    MainWindow *m_window = nullptr;
    GraphPage *m_page = nullptr;
    QStringList m_messages;
};

namespace {

const GVPRect kBox(100, 100, 300, 130);

FANY flag(bool on)
{
    FANY v;
    v.nKind = 0;
    v.bVal = on ? 1 : 0;
    return v;
}

void setProp(CGVDrawShape *shape, int id, const FANY &value)
{
    if (!shape->PutPropValue(id, value))
        shape->AddNewPropertyPtr(new CGVUserProperties(quint16(id), value));
}

InputMethodPanel *keyboard(bool letters)
{
    if (letters)
        return InputMethodAlphabet::instance();
    return InputMethodNumber::instance();
}

} // namespace

void tst_TouchKeyboards::init()
{
    m_messages.clear();
    GVSetMessageBoxHook([this](const QString &text, int) {
        m_messages << text;
        return int(QMessageBox::Yes);
    });
    // The runtime's window shows full screen; its pages are its children.
    m_window = new MainWindow;
    addTag(m_window->Project(), QStringLiteral("Note"), Text, 0);
    addTag(m_window->Project(), QStringLiteral("Count"), Integer, 0);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(m_window->isFullScreen());
    m_page = new GraphPage(QRectF(), m_window);
    m_page->setGeometry(QRect(QPoint(), m_window->size()));
    m_page->SwitchPage(0);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void tst_TouchKeyboards::cleanup()
{
    InputMethodNumber::deleteInstance();
    InputMethodAlphabet::deleteInstance();
    delete m_window;
    m_window = nullptr;
    m_page = nullptr;
    GVSetMessageBoxHook({});
}

QLineEdit *tst_TouchKeyboards::openBox(const QString &tagName, bool letters)
{
    return openBox(tagName, letters, kBox);
}

QLineEdit *tst_TouchKeyboards::openBox(const QString &tagName, bool letters, const GVPRect &rect)
{
    auto *box = new CGVEditBoxShape;
    box->NbcSetSnapRect(rect);
    box->SetKeyId3(tagName);
    setProp(box, letters ? P_ID_EXT_NEEDFORDB : P_ID_FLAT, flag(true));
    m_page->GetCurPage()->InsertObject(box);
    QApplication::setActiveWindow(m_window);
    const QPoint at(rect.left + 10, rect.top + 10);
    QTest::mousePress(m_page, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(m_page, Qt::LeftButton, Qt::NoModifier, at);
    auto *edit = box->GetCurControl() ? qobject_cast<QLineEdit *>(box->GetCurControl()->GetWndPtr()) : nullptr;
    if (edit && !edit->hasFocus()) {
        // Offscreen, the activation may lag the press.
        QApplication::setActiveWindow(m_window);
        edit->setFocus(Qt::MouseFocusReason);
    }
    return edit;
}

void tst_TouchKeyboards::keyboardOpensAboveTheRuntime_data()
{
    QTest::addColumn<bool>("letters");
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<QString>("key");
    QTest::newRow("letter keyboard of a text box") << true << "Note" << "btnq";
    QTest::newRow("digit keyboard of a number box") << false << "Count" << "btn5";
}

void tst_TouchKeyboards::keyboardOpensAboveTheRuntime()
{
    QFETCH(bool, letters);
    QFETCH(QString, tagName);
    QFETCH(QString, key);

    QLineEdit *edit = openBox(tagName, letters);
    QVERIFY(edit);
    InputMethodPanel *keys = keyboard(letters);
    QTRY_VERIFY(keys->isVisible());
    QVERIFY(!keyboard(!letters)->isVisible());

    // A tool window on top, owned by the runtime's full-screen window: a
    // window manager stacks it above that window.
    const Qt::WindowFlags flags = keys->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::FramelessWindowHint);
    QVERIFY(flags & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(keys->windowHandle());
    QCOMPARE(keys->windowHandle()->transientParent(), m_window->windowHandle());
    QVERIFY(m_window->isFullScreen());

    // Beside the box: just below it, from its left edge.
    QCOMPARE(keys->pos(), edit->mapToGlobal(QPoint(0, edit->height() + 25)));
    // At the key, the keyboard is the window the operator touches.
    auto *k = keys->findChild<QPushButton *>(key);
    QVERIFY(k);
    const QPoint touched = k->mapToGlobal(k->rect().center());
    QVERIFY(m_window->geometry().contains(touched));
    QCOMPARE(QApplication::topLevelAt(touched), static_cast<QWidget *>(keys));
    QCOMPARE(QApplication::widgetAt(touched), static_cast<QWidget *>(k));
    // The box keeps the focus while the keyboard is up.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
}

void tst_TouchKeyboards::keyboardStaysOnTheScreen_data()
{
    // Boxes where the keyboard, 25 units below the box from its left edge,
    // would reach past the bottom or the right edge of the full-screen
    // runtime, the page filling the screen.
    QTest::addColumn<bool>("letters");
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int w = screen.width();
    const int h = screen.height();
    const QRect bottom(100, h - 70, 200, 30);
    const QRect right(w - 160, 100, 150, 30);
    const QRect corner(w - 160, h - 40, 150, 30);
    const QRect middleRight(w - 120, h / 2 - 15, 110, 30);
    for (bool letters : {true, false}) {
        const char *name = letters ? "letter keyboard" : "digit keyboard";
        const QString tagName = letters ? QStringLiteral("Note") : QStringLiteral("Count");
        const QString key = letters ? QStringLiteral("btnq") : QStringLiteral("btn5");
        const QString typed = letters ? QStringLiteral("q") : QStringLiteral("5");
        QTest::addRow("%s, box at the bottom edge", name) << letters << tagName << bottom << key << typed;
        QTest::addRow("%s, box at the right edge", name) << letters << tagName << right << key << typed;
        QTest::addRow("%s, box in the bottom right corner", name) << letters << tagName << corner << key << typed;
        QTest::addRow("%s, box half way down the right edge", name)
            << letters << tagName << middleRight << key << typed;
    }
}

void tst_TouchKeyboards::keyboardStaysOnTheScreen()
{
    QFETCH(bool, letters);
    QFETCH(QString, tagName);
    QFETCH(QRect, box);
    QFETCH(QString, key);
    QFETCH(QString, typed);

    QLineEdit *edit = openBox(tagName, letters, GVPRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1));
    QVERIFY(edit);
    InputMethodPanel *keys = keyboard(letters);
    QTRY_VERIFY(keys->isVisible());
    QScreen *screen = m_window->windowHandle()->screen();
    QVERIFY(screen);
    const QRect onScreen = screen->geometry();
    const QRect boxAt(edit->mapToGlobal(QPoint()), edit->size());
    const QRect keysAt = keys->frameGeometry();
    // The row puts the box where the keyboard does not fit below it, from
    // its left edge.
    const QRect belowIt(boxAt.bottomLeft() + QPoint(0, 26), keysAt.size());
    QVERIFY2(!onScreen.contains(belowIt), qPrintable(QStringLiteral("the box at %1,%2 leaves room below")
                                                       .arg(boxAt.x()).arg(boxAt.y())));

    auto rectText = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // Every key lies on the screen, the operator's finger can reach it.
    QVERIFY2(onScreen.contains(keysAt), qPrintable(QStringLiteral("keyboard at %1 on a screen of %2")
                                                       .arg(rectText(keysAt), rectText(onScreen))));
    const auto buttons = keys->findChildren<QPushButton *>();
    int shown = 0;
    for (QPushButton *k : buttons) {
        if (!k->isVisibleTo(keys))
            continue;
        ++shown;
        const QRect kAt(k->mapToGlobal(QPoint()), k->size());
        QVERIFY2(onScreen.contains(kAt), qPrintable(QStringLiteral("key %1 at %2 on a screen of %3")
                                                        .arg(k->objectName(), rectText(kAt), rectText(onScreen))));
    }
    QVERIFY(shown > 10);
    // Next to the box, not over it: below where it fits, else above.
    QVERIFY2(!keysAt.intersects(boxAt),
             qPrintable(QStringLiteral("keyboard at %1 over the box at %2").arg(rectText(keysAt), rectText(boxAt))));
    if (onScreen.bottom() - boxAt.bottom() >= keysAt.height() + 25)
        QCOMPARE(keysAt.top(), boxAt.bottom() + 26);
    else
        QCOMPARE(keysAt.bottom(), boxAt.top() - 26);
    // From the box's left edge, or as near to it as the right edge allows.
    QCOMPARE(keysAt.left(), qMin(boxAt.left(), onScreen.right() + 1 - keysAt.width()));

    // A touch on a key there types into the box.
    auto *k = keys->findChild<QPushButton *>(key);
    QVERIFY(k);
    const QPoint touched = k->mapToGlobal(k->rect().center());
    QCOMPARE(QApplication::topLevelAt(touched), static_cast<QWidget *>(keys));
    QCOMPARE(QApplication::widgetAt(touched), static_cast<QWidget *>(k));
    QTest::mouseClick(k, Qt::LeftButton, Qt::NoModifier, k->mapFromGlobal(touched));
    QCOMPARE(edit->text(), typed);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
}

void tst_TouchKeyboards::letterKeyboardStoresAsTyped_data()
{
    // Each step: "key:<name>" clicks a key of the keyboard, "shift:<c>"
    // types c on a hardware keyboard with Shift held, "type:<text>" types
    // text without it.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("stored");
    QStringList shifted;
    for (QChar c : QStringLiteral("ABCDEFGHIJ"))
        shifted << QStringLiteral("shift:") + c;
    QTest::newRow("ten capitals with Shift") << shifted << "ABCDEFGHIJ";
    QTest::newRow("Shift on every other letter")
        << QStringList{"shift:A", "type:b", "shift:C", "type:d", "shift:E", "type:f"} << "AbCdEf";
    QTest::newRow("keys of the keyboard, then a capital with Shift")
        << QStringList{"key:btnh", "key:btni", "shift:J", "key:btnk"} << "hiJk";
    QTest::newRow("the keyboard's upper case, then Shift")
        << QStringList{"key:btnType", "key:btna", "shift:B", "key:btnc", "type:d"} << "ABCd";
}

void tst_TouchKeyboards::letterKeyboardStoresAsTyped()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, stored);

    QLineEdit *edit = openBox(QStringLiteral("Note"), true);
    QVERIFY(edit);
    InputMethodPanel *keys = keyboard(true);
    QTRY_VERIFY(keys->isVisible());
    for (const QString &step : qAsConst(steps)) {
        const QString what = step.section(QLatin1Char(':'), 1);
        if (step.startsWith(QLatin1String("key:"))) {
            auto *k = keys->findChild<QPushButton *>(what);
            QVERIFY2(k, qPrintable(what));
            QTest::mouseClick(k, Qt::LeftButton);
        } else if (step.startsWith(QLatin1String("shift:"))) {
            // As a keyboard sends it: Shift down, the letter, Shift up.
            QTest::keyClick(edit, what.at(0).toLatin1(), Qt::ShiftModifier);
        } else {
            QTest::keyClicks(edit, what);
        }
    }
    QCOMPARE(edit->text(), stored);
    // Typing is no entry; Return ends it and the tag stores the text.
    QCOMPARE(tag(QStringLiteral("Note"))->m_Value.strVal, QString());
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(tag(QStringLiteral("Note"))->m_Value.strVal, stored);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
    QTRY_VERIFY(!keys->isVisible());
}

QTEST_MAIN(tst_TouchKeyboards)
#include "tst_touchkeyboards.moc"
