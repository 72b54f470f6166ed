/*
 * Checks the enumeration button and its pen style variant from the outside: what the menu holds,
 * what the face shows, and which values are announced. User actions such as a menu choice or a
 * press on the face are expected to emit valueChanged, and styleChanged with it on the pen style
 * button, even when the value stays the same; setting a value from code must emit nothing. Each
 * test builds its own button, so no state passes between them. Tests that use the mouse or read
 * pixels first wait until the button is exposed, and menu steps are registered before the arrow is
 * pressed.
 */
#include "Panelwright/panels/colors/enumtoolbutton.h"
#include "Panelwright/panels/colors/penstyletoolbutton.h"

#include "menusteps.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <functional>

namespace {

// Presses three pixels from the right edge, in the arrow part, halfway down. The face would
// trigger the current entry instead of opening the menu.
void openArrow(QToolButton &button)
{
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(button.width() - 3, button.height() / 2));
}

// Collects the first argument of each emission in order, so one comparison covers the values,
// their order and their number. No emission gives an empty list.
QList<int> valuesOf(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &call : spy)
        values.append(call.at(0).toInt());
    return values;
}

} // namespace

using MenuStep = std::function<void(QMenu *)>;
// QtTest stores data columns as QVariant, so a std::function has to be declared as a metatype
// before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(MenuStep)

// The enumeration buttons as a user drives them: menu choices by mouse and
// keys, the face, and the values they announce.
class tst_EnumToolButton : public QObject
{
    Q_OBJECT

private slots:
    void penStyleConstructed();
    void entries_data();
    void entries();
    void menuChoice_data();
    void menuChoice();
    void faceClick();
    void setValueIsQuiet_data();
    void setValueIsQuiet();
    void lastMatchWins();
    void clearAndRefill();
    void toggleAnnounces();
    void facePixels();
};

// Pins down the state before any use: the solid line is chosen, with value 1, and the face takes
// its text from that entry.
void tst_EnumToolButton::penStyleConstructed()
{
    PenStyleToolButton button;
    QCOMPARE(button.popupMode(), QToolButton::MenuButtonPopup);
    QCOMPARE(button.menu(), button.entryMenu());
    QCOMPARE(button.iconSize(), QSize(48, 16));
    QCOMPARE(button.value(), 1);
    QCOMPARE(button.penStyle(), Qt::SolidLine);
    QVERIFY(button.defaultAction());
    QCOMPARE(button.defaultAction()->text(), QStringLiteral("Solid Line"));
    QCOMPARE(button.text(), QStringLiteral("Solid Line"));
    QVERIFY(!button.icon().isNull());
    QCOMPARE(button.entryMenu()->actions().size(), 6);
}

// The index is position, stored value and Qt::PenStyle number in one, from Qt::NoPen as 0 to
// Qt::DashDotDotLine as 5. A reordered menu would break this agreement.
void tst_EnumToolButton::entries_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");
    QTest::newRow("no pen") << 0 << "No Pen" << "pen_none";
    QTest::newRow("solid") << 1 << "Solid Line" << "pen_solid";
    QTest::newRow("dashed") << 2 << "Dashed Line" << "pen_dashed";
    QTest::newRow("dotted") << 3 << "Dotted Line" << "pen_dotted";
    QTest::newRow("dash-dotted") << 4 << "Dash-Dotted Line" << "pen_dash_dotted";
    QTest::newRow("dash-dot-dotted") << 5 << "Dash-Dot-Dotted Line" << "pen_dash_dot_dotted";
}

void tst_EnumToolButton::entries()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, icon);
    PenStyleToolButton button;
    QAction *entry = button.entryMenu()->actions().at(index);
    QCOMPARE(entry->text(), text);
    QCOMPARE(entry->data().toInt(), index);
    // The picture is loaded straight from the resources, which shows that it exists and gives the
    // reference for the entry's icon.
    const QString path = QStringLiteral(":/icons/penstyle/%1.png").arg(icon);
    const QImage picture(path);
    QVERIFY2(!picture.isNull(), qPrintable(path));
    // Both sides are brought to the same format, since QImage treats pictures of different formats
    // as unequal, whatever they show.
    QCOMPARE(entry->icon().pixmap(picture.size()).toImage().convertToFormat(QImage::Format_ARGB32),
             picture.convertToFormat(QImage::Format_ARGB32));
    // The line across the middle, dashed as the style says.
    const int y = picture.height() / 2;
    // Counts the pixels of the middle row that are more than half opaque. No pen gives 0, the
    // solid line gives the full width, and the broken styles give something in between.
    int dark = 0;
    for (int x = 0; x < picture.width(); ++x)
        dark += qAlpha(picture.pixel(x, y)) > 128;
    if (index == 0)
        QCOMPARE(dark, 0);
    else if (index == 1)
        QCOMPARE(dark, picture.width());
    else
        QVERIFY(dark > 0 && dark < picture.width());
}

// Each row carries the step to run in the open menu, the values to be announced, and the value and
// text left afterwards. Rows that choose nothing expect an empty list and the initial solid line.
void tst_EnumToolButton::menuChoice_data()
{
    QTest::addColumn<MenuStep>("step");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("face");

    const auto clickEntry = [](int index) {
        // The index is copied into the step, because the step runs in menuChoice(), long after
        // clickEntry() has returned.
        return MenuStep([index](QMenu *menu) {
            QAction *entry = menu->actions().at(index);
            const QPoint at = menu->actionGeometry(entry).center();
            // The move comes first so that the entry is the active one when the click arrives.
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        });
    };
    QTest::newRow("click dotted") << clickEntry(3) << QList<int>{3} << 3 << "Dotted Line";
    QTest::newRow("click no pen") << clickEntry(0) << QList<int>{0} << 0 << "No Pen";
    // Choosing the current entry again still announces it, so listeners cannot take valueChanged
    // to mean a different value.
    QTest::newRow("click the chosen again") << clickEntry(1) << QList<int>{1} << 1 << "Solid Line";
    QTest::newRow("keys down to dash-dot-dotted") << MenuStep([](QMenu *menu) {
        // Nothing is highlighted when the menu opens, so the first Down reaches entry 0 and the
        // sixth reaches entry 5.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    }) << QList<int>{5} << 5 << "Dash-Dot-Dotted Line";
    QTest::newRow("escape") << MenuStep([](QMenu *menu) {
        // Down highlights an entry before Escape, so the row also shows that highlighting alone
        // announces nothing.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Escape);
    }) << QList<int>{} << 1 << "Solid Line";
    QTest::newRow("hover, release outside") << MenuStep([](QMenu *menu) {
        QAction *entry = menu->actions().at(2);
        const QPoint at = menu->actionGeometry(entry).center();
        // The move is sent to the menu directly and with no button held, which makes it a plain
        // hover that does not depend on the real pointer.
        QMouseEvent move(QEvent::MouseMove, at, menu->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &move);
        QTRY_COMPARE(menu->activeAction(), entry);
        // A point 40 pixels beyond the menu's lower right corner, so the click lands on no entry
        // although one was highlighted.
        const QPoint outside(menu->width() + 40, menu->height() + 40);
        QTest::mouseClick(menu, Qt::LeftButton, {}, outside);
    }) << QList<int>{} << 1 << "Solid Line";
    QTest::newRow("disabled entry") << MenuStep([](QMenu *menu) {
        QAction *entry = menu->actions().at(4);
        // The entry is disabled while the menu is already open; the click on it must neither
        // choose nor announce it.
        entry->setEnabled(false);
        const QPoint at = menu->actionGeometry(entry).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    }) << QList<int>{} << 1 << "Solid Line";
}

// Runs the row's step in the open menu, then compares both signals with the same list, so that
// valueChanged and styleChanged must agree in values and number.
void tst_EnumToolButton::menuChoice()
{
    QFETCH(MenuStep, step);
    QFETCH(QList<int>, values);
    QFETCH(int, after);
    QFETCH(QString, face);
    PenStyleToolButton button;
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy valueSpy(&button, &EnumToolButton::valueChanged);
    QSignalSpy styleSpy(&button, &PenStyleToolButton::styleChanged);
    QMenu *menu = button.entryMenu();
    // Registered before the arrow is pressed, since the press may not return until the menu has
    // closed. The step would otherwise come too late to act in it.
    whenShown(menu, [menu, step]() { step(menu); });
    openArrow(button);
    // The step may leave the menu to close a moment later, so the signals are read only once it is
    // gone.
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(valuesOf(valueSpy), values);
    QList<int> styles;
    // The styles are turned into numbers so that they can be compared with the row's list of
    // values.
    for (const QList<QVariant> &call : styleSpy)
        styles.append(int(call.at(0).value<Qt::PenStyle>()));
    QCOMPARE(styles, values);
    QCOMPARE(button.value(), after);
    QCOMPARE(int(button.penStyle()), after);
    QCOMPARE(button.text(), face);
}

void tst_EnumToolButton::faceClick()
{
    PenStyleToolButton button;
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // Set before the spies exist, and to a style other than the initial one, so that the announced
    // value 2 can only come from this choice.
    button.setPenStyle(Qt::DashLine);
    QSignalSpy valueSpy(&button, &EnumToolButton::valueChanged);
    QSignalSpy styleSpy(&button, &PenStyleToolButton::styleChanged);
    // The face triggers the chosen entry: its value is announced again.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(4, button.height() / 2));
    button.setFocus();
    // Space presses the focused button, so keyboard and mouse each add one announcement and the
    // list is 2, 2.
    QTest::keyClick(&button, Qt::Key_Space);
    QCOMPARE(valuesOf(valueSpy), (QList<int>{2, 2}));
    QCOMPARE(styleSpy.count(), 2);
    QCOMPARE(styleSpy.at(0).at(0).value<Qt::PenStyle>(), Qt::DashLine);
    QCOMPARE(button.value(), 2);
}

// The entries hold the values 0 to 5. With 6 and -1 there is nothing to find, and the button stays
// at its initial value 1.
void tst_EnumToolButton::setValueIsQuiet_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("face");
    QTest::newRow("known value") << 4 << 4 << "Dash-Dotted Line";
    QTest::newRow("no pen") << 0 << 0 << "No Pen";
    QTest::newRow("unknown value") << 6 << 1 << "Solid Line";
    QTest::newRow("negative value") << -1 << 1 << "Solid Line";
}

// The same number goes in through setValue() and then through setPenStyle(); both must end at the
// same value and neither may emit a signal.
void tst_EnumToolButton::setValueIsQuiet()
{
    QFETCH(int, value);
    QFETCH(int, after);
    QFETCH(QString, face);
    PenStyleToolButton button;
    QSignalSpy valueSpy(&button, &EnumToolButton::valueChanged);
    QSignalSpy styleSpy(&button, &PenStyleToolButton::styleChanged);
    button.setValue(value);
    QCOMPARE(button.value(), after);
    QCOMPARE(button.text(), face);
    button.setPenStyle(Qt::PenStyle(value));
    QCOMPARE(button.value(), after);
    QCOMPARE(valueSpy.count(), 0);
    QCOMPARE(styleSpy.count(), 0);
}

// Two entries share the value 7. The first is on the face because the first entry added becomes
// the choice, while a search by value ends at the later one.
void tst_EnumToolButton::lastMatchWins()
{
    EnumToolButton button;
    button.addEntry(7, QStringLiteral("first seven"), QIcon());
    button.addEntry(3, QStringLiteral("three"), QIcon());
    button.addEntry(7, QStringLiteral("second seven"), QIcon());
    QCOMPARE(button.text(), QStringLiteral("first seven")); // the first entry is chosen
    button.setValue(3);
    QCOMPARE(button.text(), QStringLiteral("three"));
    // The button is moved to 3 beforehand, so that this call really has to search for 7 again.
    button.setValue(7);
    QCOMPARE(button.text(), QStringLiteral("second seven"));
    QCOMPARE(button.value(), 7);
}

void tst_EnumToolButton::clearAndRefill()
{
    EnumToolButton button;
    // With no entry yet, the value is -1.
    QCOMPARE(button.value(), -1);
    button.addEntry(10, QStringLiteral("ten"), QIcon());
    button.addEntry(20, QStringLiteral("twenty"), QIcon());
    button.setValue(20);
    button.clearEntries();
    QVERIFY(button.entryMenu()->actions().isEmpty());
    // The face keeps the last choice until the menu is filled again.
    QCOMPARE(button.value(), 20);
    // The spy is placed after the first filling, so it covers the search in the empty menu and the
    // refill; both must stay silent.
    QSignalSpy spy(&button, &EnumToolButton::valueChanged);
    // The entry for 10 went with the others, so there is no match and the value stays 20.
    button.setValue(10);
    QCOMPARE(button.value(), 20);
    // The first entry added to an emptied menu becomes the choice, so 30 replaces the remembered
    // 20.
    button.addEntry(30, QStringLiteral("thirty"), QIcon());
    QCOMPARE(button.value(), 30);
    QCOMPARE(button.text(), QStringLiteral("thirty"));
    QCOMPARE(spy.count(), 0);
}

// Both the toggled signal and a direct call of buttonToggle() announce the current value, hence 9
// twice. The value is set before the spy and is not the first entry's, so 9 shows that the current
// choice is sent.
void tst_EnumToolButton::toggleAnnounces()
{
    EnumToolButton button;
    button.addEntry(5, QStringLiteral("five"), QIcon());
    button.addEntry(9, QStringLiteral("nine"), QIcon());
    button.setValue(9);
    QSignalSpy spy(&button, &EnumToolButton::valueChanged);
    emit button.toggled(true);
    button.buttonToggle();
    QCOMPARE(valuesOf(spy), (QList<int>{9, 9}));
}

void tst_EnumToolButton::facePixels()
{
    PenStyleToolButton button;
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    const auto darkColumns = [&button]() {
        const QImage shot = button.grab().toImage();
        // Only the strip with the icon is looked at, 48 + 6 = 54 pixels wide, which keeps the
        // arrow at the right edge out of the count. QRect::right() is 53 here and the loop stops
        // before it, so columns 0 to 52 are read.
        const QRect icon(QPoint(0, 0), QSize(button.iconSize().width() + 6, shot.height()));
        int columns = 0;
        for (int x = icon.left(); x < icon.right(); ++x) {
            bool dark = false;
            // A column counts once however many dark pixels it has, so the result measures the
            // length of the line and not its thickness.
            for (int y = 0; y < shot.height(); ++y)
                dark = dark || qGray(shot.pixel(x, y)) < 60;
            columns += dark;
        }
        return columns;
    };
    // Taken while the button still has its initial solid line; this is the length the dotted line
    // is compared with.
    const int solid = darkColumns();
    QVERIFY(solid > 0);
    button.setPenStyle(Qt::NoPen);
    const int none = darkColumns();
    // No pen must leave no dark column at all, which also shows that the frame and background do
    // not add to the other two counts.
    QCOMPARE(none, 0);
    button.setPenStyle(Qt::DotLine);
    const int dotted = darkColumns();
    // The gaps between the dots make fewer dark columns than the solid line has.
    QVERIFY(dotted > 0 && dotted < solid);
}

QTEST_MAIN(tst_EnumToolButton)
#include "tst_enumtoolbutton.moc"
