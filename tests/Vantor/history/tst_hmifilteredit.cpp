/*
 * Sends key events to a CHMIFilterEdit and checks who acts on them: the field, the view given to
 * setNavigationView, or the dialog around both. Apart from the check of the defaults, the tests
 * build a new Fixture, wait until its window is exposed and then type. A KeyRecorder takes the
 * place of the list and logs the forwarded keys, while the Fixture counts returnPressed and
 * accepted, so a key handled in two places shows up.
 */
#include "Vantor/history/hmifilteredit.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// The filter field of the lists (the runtime's alarm and history lists, the
// designer's tag lists) in a shown dialog, driven by keys: Escape clears
// before it closes, and the list keys reach the list unchanged.
namespace {

// A list that records the key events it receives.
class KeyRecorder : public QListView
{
public:
    struct Key
    {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool operator==(const Key &o) const
        {
            return type == o.type && key == o.key && modifiers == o.modifiers && text == o.text;
        }
    };
    QList<Key> keys;

protected:
    // Catches keys in event(), ahead of QListView's own handling, so a forwarded Down moves no
    // current row. Other events, ShortcutOverride among them, go to the base class unlogged, which
    // keeps one keystroke at two entries.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            auto *k = static_cast<QKeyEvent *>(e);
            keys.append({e->type(), k->key(), k->modifiers(), k->text()});
            return true;
        }
        return QListView::event(e);
    }
};

struct Fixture
{
    QDialog dialog;
    CHMIFilterEdit *edit;
    QPushButton *okButton;
    KeyRecorder *target;
    int accepted = 0;
    int returnPressed = 0;

    Fixture()
    {
        auto *layout = new QVBoxLayout(&dialog);
        edit = new CHMIFilterEdit(&dialog);
        // Made without a parent: addWidget below hands it to the dialog, which deletes it with the
        // other widgets.
        target = new KeyRecorder;
        okButton = new QPushButton(QStringLiteral("OK"), &dialog);
        // As the default button, OK is clicked when a Return reaches the dialog, so accepted
        // reveals a Return that got past the field.
        okButton->setDefault(true);
        layout->addWidget(edit);
        layout->addWidget(target);
        layout->addWidget(okButton);
        QObject::connect(okButton, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(&dialog, &QDialog::accepted, [this] { ++accepted; });
        QObject::connect(edit, &QLineEdit::returnPressed, [this] { ++returnPressed; });
        dialog.show();
        dialog.activateWindow();
        edit->setFocus();
    }
};

} // namespace

class tst_HMIFilterEdit : public QObject
{
    Q_OBJECT

private slots:
    void constructed();
    void escapeClearsThenRejects();
    void escapeWithFlagOffRejects();
    void listKeysReachTarget_data();
    void listKeysReachTarget();
    void listKeysStayWithoutTarget();
    void otherKeysStayInField();
};

void tst_HMIFilterEdit::constructed()
{
    CHMIFilterEdit edit;
    QVERIFY(edit.isClearButtonEnabled());
    QVERIFY(edit.clearOnEscape());
    QVERIFY(!edit.navigationView());
    QVERIFY(edit.text().isEmpty());
}

void tst_HMIFilterEdit::escapeClearsThenRejects()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    QTest::keyClicks(f.edit, QStringLiteral("abc"));
    QCOMPARE(f.edit->text(), QStringLiteral("abc"));
    QTest::keyClick(f.edit, Qt::Key_Escape);
    QCOMPARE(f.edit->text(), QString());
    QVERIFY(f.dialog.isVisible());
    // Rejected is 0, which is also the result before any close, so the visibility check above is
    // what would catch an early reject.
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected)); // untouched so far
    // Spied from here on, so the count of 1 belongs to the second Escape.
    QSignalSpy rejected(&f.dialog, &QDialog::rejected);
    QTest::keyClick(f.edit, Qt::Key_Escape);
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!f.dialog.isVisible());
}

void tst_HMIFilterEdit::escapeWithFlagOffRejects()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    f.edit->setClearOnEscape(false);
    QTest::keyClicks(f.edit, QStringLiteral("abc"));
    QSignalSpy rejected(&f.dialog, &QDialog::rejected);
    // With the flag off, a single Escape must close the dialog and leave the typed text alone.
    QTest::keyClick(f.edit, Qt::Key_Escape);
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(f.edit->text(), QStringLiteral("abc"));
}

void tst_HMIFilterEdit::listKeysReachTarget_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Up") << int(Qt::Key_Up) << int(Qt::NoModifier);
    QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier);
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << int(Qt::NoModifier);
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << int(Qt::NoModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // Keypad Enter has its own key code and carries a modifier, which the forwarded event must
    // keep.
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("shift Down") << int(Qt::Key_Down) << int(Qt::ShiftModifier);
}

void tst_HMIFilterEdit::listKeysReachTarget()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    f.edit->setNavigationView(f.target);
    QTest::keyClicks(f.edit, QStringLiteral("abcd"));
    // From the middle of the four letters a move to either end would change the position.
    f.edit->setCursorPosition(2);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QTest::keyPress(f.edit, Qt::Key(key), mods);
    QTest::keyRelease(f.edit, Qt::Key(key), mods);
    // One press and one release: more would mean the key was forwarded twice, fewer that half of
    // the keystroke stayed in the field.
    QCOMPARE(f.target->keys.size(), 2);
    QCOMPARE(f.target->keys[0].type, QEvent::KeyPress);
    QCOMPARE(f.target->keys[1].type, QEvent::KeyRelease);
    for (const KeyRecorder::Key &k : f.target->keys) {
        QCOMPARE(k.key, key);
        QCOMPARE(k.modifiers, mods);
    }
    // The field kept its text, cursor and selection; nothing was accepted.
    QCOMPARE(f.edit->text(), QStringLiteral("abcd"));
    QCOMPARE(f.edit->cursorPosition(), 2);
    QVERIFY(!f.edit->hasSelectedText());
    QCOMPARE(f.returnPressed, 0);
    QCOMPARE(f.accepted, 0);
    QVERIFY(f.dialog.isVisible());
}

void tst_HMIFilterEdit::listKeysStayWithoutTarget()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    QTest::keyClicks(f.edit, QStringLiteral("abcd"));
    QTest::keyClick(f.edit, Qt::Key_Down);
    QTest::keyClick(f.edit, Qt::Key_Return);
    QVERIFY(f.target->keys.isEmpty());
    // The field emits returnPressed but leaves the key unaccepted, so it travels up to the dialog
    // and clicks OK: one count each.
    QCOMPARE(f.returnPressed, 1);
    QCOMPARE(f.accepted, 1);
}

void tst_HMIFilterEdit::otherKeysStayInField()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    f.edit->setNavigationView(f.target);
    QTest::keyClicks(f.edit, QStringLiteral("abcd"));
    QTest::keyClick(f.edit, Qt::Key_Left);
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    QTest::keyClick(f.edit, Qt::Key_Home);
    // Left moves the cursor from 4 to 3, Backspace removes c and leaves it at 2, Home takes it to
    // 0.
    QCOMPARE(f.edit->text(), QStringLiteral("abd"));
    QCOMPARE(f.edit->cursorPosition(), 0);
    QVERIFY(f.target->keys.isEmpty());
    // Escape still clears first with a key target set.
    QTest::keyClick(f.edit, Qt::Key_Escape);
    QCOMPARE(f.edit->text(), QString());
    QVERIFY(f.dialog.isVisible());
}

QTEST_MAIN(tst_HMIFilterEdit)
#include "tst_hmifilteredit.moc"
