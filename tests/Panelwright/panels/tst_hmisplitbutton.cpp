/*
 * Exercises CHMISplitButton through its menu, its face, its keyboard handling and its selection
 * calls, and checks the current entry, the face's text and tip, and the activated signal. Fixture
 * builds a button with four entries under a host, and tests refer to entries by their position in
 * its list, with -1 for none. User actions are expected to announce the chosen entry's data, while
 * selection from code and the loss of an entry change the current one silently. Spies are
 * therefore created after the setup and before the step under test.
 */
#include "Panelwright/panels/hmisplitbutton.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

// The split button as a user drives it: choices from its menu by mouse and
// keys, the face repeating the last choice, and which entries may be current.
class tst_HMISplitButton : public QObject
{
    Q_OBJECT

private slots:
    void firstChoiceIsCurrent();
    void selection_data();
    void selection();
    void menuChoices_data();
    void menuChoices();
    void faceRepeats();
    void deletedCurrentGivesWay();
    void choicesBelongToOwner();
};

namespace {
// Four choices "A".."D" carrying 10, 20, 30, 40 under a host widget.
struct Fixture
{
    // Members are initialised in declaration order, so host has to come before button, which takes
    // it as parent. The host also deletes the button.
    QWidget host;
    CHMISplitButton *button = new CHMISplitButton(&host);
    QList<QAction *> entries;
    Fixture()
    {
        // Set before any entry is added, so the button has its own tip when the first entry
        // becomes current. The entries have none, and the tests expect this tip to remain.
        button->setStatusTip(QStringLiteral("Pick a shape"));
        for (int i = 0; i < 4; ++i)
            entries << button->addAction(QString(QChar('A' + i)), (i + 1) * 10);
        button->setGeometry(10, 10, 80, 30);
        host.resize(200, 200);
    }
    // Gives -1 when there is no default action or when it is not in entries.
    int current() const { return entries.indexOf(button->defaultAction()); }
};

// The pointer moved over a widget; sent straight to it, as the drop-down may
// overlap the window below it.
void hover(QWidget *widget, const QPoint &pos)
{
    // sendEvent() delivers at once, so a caller can read the menu's active entry right after
    // hover() returns.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Collects the first argument of each recorded signal in the order of emission, so one comparison
// covers count, order and values.
QVariantList values(const QSignalSpy &spy)
{
    QVariantList list;
    for (const QList<QVariant> &call : spy)
        list << call.at(0);
    return list;
}
}

void tst_HMISplitButton::firstChoiceIsCurrent()
{
    Fixture f;
    // Nothing was selected: the first entry added becomes current by itself.
    QCOMPARE(f.current(), 0);
    QCOMPARE(f.button->menu()->defaultAction(), f.entries[0]);
    QCOMPARE(f.button->text(), QStringLiteral("A"));
    QCOMPARE(f.button->statusTip(), QStringLiteral("Pick a shape"));
    QCOMPARE(f.button->menu()->actions(), f.entries);
    QCOMPARE(f.entries[2]->data(), QVariant(30));
    // An icon given with a choice shows on the face once it is current.
    QPixmap red(16, 16);
    red.fill(Qt::red);
    CHMISplitButton iconed;
    iconed.setStatusTip(QStringLiteral("Pick a colour"));
    QAction *first = iconed.addAction(QIcon(red), QStringLiteral("Red"), QColor(Qt::red));
    QCOMPARE(iconed.defaultAction(), first);
    QVERIFY(!iconed.icon().isNull());
    QCOMPARE(iconed.icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    QCOMPARE(iconed.statusTip(), QStringLiteral("Pick a colour"));
    // A choice's own status tip is shown instead.
    f.entries[1]->setStatusTip(QStringLiteral("Second"));
    f.button->setCurrentAction(f.entries[1]);
    QCOMPARE(f.button->statusTip(), QStringLiteral("Second"));
}

void tst_HMISplitButton::selection_data()
{
    // The column how picks the call, by value or by index; returned is the position of the action
    // handed back, -1 for null; current is the entry that is current afterwards. D, at 3, is
    // current at the start, so a failed call shows as -1 with 3 unchanged.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QVariant>("arg");
    QTest::addColumn<int>("returned");
    QTest::addColumn<int>("current");
    // Entry B (20) is disabled and entry C (30) hidden; D carries 20 as well.
    QTest::newRow("value of A") << "value" << QVariant(10) << 0 << 0;
    QTest::newRow("value nobody carries") << "value" << QVariant(99) << -1 << 3;
    QTest::newRow("value of hidden C") << "value" << QVariant(30) << -1 << 3;
    // B and D both carry 20. The search passes over disabled B and returns D, so 3 here means a
    // match and not a miss.
    QTest::newRow("value of disabled B falls to D") << "value" << QVariant(20) << 3 << 3;
    QTest::newRow("value of another type") << "value" << QVariant(QStringLiteral("x")) << -1 << 3;
    QTest::newRow("index 0") << "index" << QVariant(0) << 0 << 0;
    QTest::newRow("index -1") << "index" << QVariant(-1) << -1 << 3;
    QTest::newRow("index of menu size") << "index" << QVariant(4) << -1 << 3;
    // An index names one entry, so there is no falling through to another as with a value.
    QTest::newRow("index of disabled B") << "index" << QVariant(1) << -1 << 3;
    QTest::newRow("index of hidden C") << "index" << QVariant(2) << -1 << 3;
}

void tst_HMISplitButton::selection()
{
    QFETCH(QString, how);
    QFETCH(QVariant, arg);
    QFETCH(int, returned);
    QFETCH(int, current);
    Fixture f;
    f.entries[1]->setEnabled(false);
    f.entries[2]->setVisible(false);
    f.entries[3]->setData(20);
    // D is made current before the spy exists, so this call is not part of the count checked at
    // the end.
    f.button->setCurrentAction(f.entries[3]);
    QSignalSpy activated(f.button, &CHMISplitButton::activated);
    QAction *got = how == QLatin1String("value") ? f.button->selectAction(arg) : f.button->selectActionByIndex(arg.toInt());
    // indexOf() finds no null pointer in the list and gives -1, which is how a null result matches
    // the rows.
    QCOMPARE(f.entries.indexOf(got), returned);
    QCOMPARE(f.current(), current);
    QCOMPARE(f.button->menu()->defaultAction(), f.entries[current]);
    QCOMPARE(f.button->statusTip(), QStringLiteral("Pick a shape"));
    QCOMPARE(activated.count(), 0);
}

void tst_HMISplitButton::menuChoices_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QVariantList>("announced");
    QTest::addColumn<int>("current");
    QTest::newRow("click C") << "click 2" << QVariantList{30} << 2;
    // Choosing the entry that is already current still counts as a choice and is announced.
    QTest::newRow("click the current A: once") << "click 0" << QVariantList{10} << 0;
    // With nothing highlighted the first Down reaches A and the second B, whose value is 20.
    QTest::newRow("Down Down Return") << "keys" << QVariantList{20} << 1;
    QTest::newRow("click disabled D") << "click 3" << QVariantList{} << 0;
    QTest::newRow("hover C, press outside") << "outside" << QVariantList{} << 0;
    QTest::newRow("hover C, Escape") << "escape" << QVariantList{} << 0;
}

void tst_HMISplitButton::menuChoices()
{
    QFETCH(QString, how);
    QFETCH(QVariantList, announced);
    QFETCH(int, current);
    Fixture f;
    f.entries[3]->setEnabled(false);
    f.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.host));
    QSignalSpy activated(f.button, &CHMISplitButton::activated);
    QMenu *menu = f.button->menu();
    // Stored here and checked after showMenu(), because a failing QVERIFY inside the lambda would
    // leave the lambda and not the test.
    bool hovered = false;
    // Queued before showMenu(), which blocks until the menu closes, so the lambda runs while the
    // menu is open.
    QTimer::singleShot(0, this, [&] {
        // Each row first highlights C. The rows that leave by Escape or a press outside thus show
        // that a highlighted entry is not yet a chosen one.
        const QPoint onC = menu->actionGeometry(f.entries[2]).center();
        hover(menu, onC);
        hovered = menu->activeAction() == f.entries[2];
        if (how.startsWith(QLatin1String("click "))) {
            // The prefix is six characters long, so mid(6) of "click 3" is "3", the position of
            // disabled D.
            const QPoint at = menu->actionGeometry(f.entries[how.mid(6).toInt()]).center();
            hover(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
        } else if (how == QLatin1String("keys")) {
            // Drops the highlight on C; otherwise the Down keys would start from there.
            menu->setActiveAction(nullptr);
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        } else if (how == QLatin1String("outside")) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, QPoint(-40, -40));
        } else if (how == QLatin1String("escape")) {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
        // A click on a disabled entry may leave the menu open, and showMenu() would then not
        // return.
        if (menu->isVisible())
            menu->hide();
    });
    f.button->showMenu();
    QVERIFY(hovered);
    QVERIFY(!menu->isVisible());
    QCOMPARE(values(activated), announced);
    QCOMPARE(f.current(), current);
    QCOMPARE(menu->defaultAction(), f.entries[current]);
    QCOMPARE(f.button->text(), f.entries[current]->text());
    QCOMPARE(f.button->statusTip(), QStringLiteral("Pick a shape"));
}

void tst_HMISplitButton::faceRepeats()
{
    Fixture f;
    f.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.host));
    QSignalSpy activated(f.button, &CHMISplitButton::activated);
    const QPoint face(20, 15);
    QTest::mouseClick(f.button, Qt::LeftButton, Qt::NoModifier, face);
    QTimer::singleShot(0, this, [&] {
        QMenu *menu = f.button->menu();
        const QPoint onB = menu->actionGeometry(f.entries[1]).center();
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, onB);
        if (menu->isVisible())
            menu->hide();
    });
    f.button->showMenu();
    QTest::mouseClick(f.button, Qt::LeftButton, Qt::NoModifier, face);
    // Pressed on the face, released outside: no choice.
    QTest::mousePress(f.button, Qt::LeftButton, Qt::NoModifier, face);
    // The point lies beyond the 80 x 30 button, so the release that follows is outside it.
    hover(f.button, QPoint(150, 150));
    QTest::mouseRelease(f.button, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    f.button->setFocus();
    QTest::keyClick(f.button, Qt::Key_Space);
    // The values come from the first face click on A, the menu choice of B, the second face click
    // and the Space key. The press released outside adds nothing.
    QCOMPARE(values(activated), (QVariantList{10, 20, 20, 20}));
    QCOMPARE(f.current(), 1);
}

void tst_HMISplitButton::deletedCurrentGivesWay()
{
    Fixture f;
    f.entries[1]->setEnabled(false);
    f.entries[2]->setVisible(false);
    QSignalSpy activated(f.button, &CHMISplitButton::activated);
    // takeFirst() also shifts the list: from here 0 is B, 1 is C and 2 is D.
    delete f.entries.takeFirst();
    QCOMPARE(f.button->defaultAction(), f.entries[2]); // D: B is disabled, C hidden
    QCOMPARE(f.button->menu()->defaultAction(), f.entries[2]);
    QCOMPARE(f.button->text(), QStringLiteral("D"));
    QCOMPARE(f.button->statusTip(), QStringLiteral("Pick a shape"));
    delete f.entries.takeLast();
    QCOMPARE(f.button->defaultAction(), nullptr); // nothing left to take over
    // B has to be enabled again before it can be made current below; the check that follows covers
    // the silence of both deletions.
    f.entries[0]->setEnabled(true);
    QCOMPARE(activated.count(), 0);
    // Entries changed later keep the face in step, status tip included.
    f.button->setCurrentAction(f.entries[0]);
    f.entries[0]->setText(QStringLiteral("Bee"));
    QCOMPARE(f.button->text(), QStringLiteral("Bee"));
    QCOMPARE(f.button->statusTip(), QStringLiteral("Pick a shape"));
}

void tst_HMISplitButton::choicesBelongToOwner()
{
    // A QPointer turns null when its object is destroyed, which makes the deletion visible after
    // the block.
    QPointer<QAction> owned, kept;
    {
        QWidget host;
        auto *button = new CHMISplitButton(&host);
        owned = button->addAction(QStringLiteral("A"), 1);
        // The entry belongs to the button's parent, not to the button; a button without a parent,
        // as below, owns its entries itself.
        QCOMPARE(owned->parent(), &host);
        CHMISplitButton alone;
        kept = alone.addAction(QStringLiteral("B"), 2);
        QCOMPARE(kept->parent(), &alone);
    }
    QVERIFY(!owned);
    QVERIFY(!kept);
}

QTEST_MAIN(tst_HMISplitButton)
#include "tst_hmisplitbutton.moc"
