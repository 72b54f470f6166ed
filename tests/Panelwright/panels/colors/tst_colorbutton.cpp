/*
 * Drives a ColorButton through its properties, menu entries, mouse clicks and a dialog hook, then
 * compares its text, tool tip, icon pixels and signals. The menu entries are reached by position:
 * 0 is the pick entry, 1 the widget action that holds the ColorGrid, 2 the entry that opens the
 * colour dialog. constructed() checks that order and later cases index by it. Signal spies are
 * attached after the set-up, so their counts cover just the step under test. Each function ending
 * in _data supplies the rows that its namesake fetches.
 */
#include "Panelwright/panels/colors/colorbutton.h"
#include "Panelwright/panels/colors/colorgrid.h"
#include "Panelwright/panels/colors/namedcolorset.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtTest/QtTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

// The colour button as forms place it and users drive it: its name and
// swatch, the grid of the drop-down, the colour dialog and the click.
class tst_ColorButton : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, even one that returned early
    // on a failed check. The hook set in dialogChoice() captures locals by reference, so it must
    // not outlive that function.
    void cleanup() { SetHMIDialogHook(nullptr); }
    void constructed();
    void names_data();
    void names();
    void sameColourIsQuiet();
    void formTextGivesWayToName();
    void swatchShowsColour();
    void faceClickReappliesColour();
    void gridPick();
    void dialogChoice_data();
    void dialogChoice();
    void pickModeHidesEntries_data();
    void pickModeHidesEntries();
    void gridKeys();
    void textModes_data();
    void textModes();
    void resizeRedrawsQuietly();
    void pickEntryHides();
};

// Checks the state that later cases start from: white, both entries offered (mode 3), cells of 16
// pixels and a fixed order of menu entries.
void tst_ColorButton::constructed()
{
    ColorButton button;
    QCOMPARE(button.color(), QColor(Qt::white));
    QCOMPARE(button.text(), QStringLiteral("white"));
    QCOMPARE(button.toolTip(), QStringLiteral("white (#ffffff)"));
    QCOMPARE(button.popupMode(), QToolButton::MenuButtonPopup);
    QCOMPARE(button.property("pickMode").toInt(), 3);
    QCOMPARE(button.property("cellSize").toInt(), 16);
    // Cell sizes have a lower bound: asking for 3 gives 8.
    button.setProperty("cellSize", 3);
    QCOMPARE(button.cellSize(), 8);
    const QList<QAction *> entries = button.menu()->actions();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0]->text(), QStringLiteral("Pick Color"));
    QVERIFY(!entries[0]->icon().isNull());
    // The static_cast relies on entry 1 being a widget action; the qobject_cast then gives null
    // when the widget inside is no ColorGrid.
    auto *grid = qobject_cast<ColorGrid *>(static_cast<QWidgetAction *>(entries[1])->defaultWidget());
    QVERIFY(grid);
    QCOMPARE(grid->colors()->size(), 48);
    QCOMPARE(grid->widthInCells(), 12);
    QCOMPARE(grid->heightInCells(), 4);
    QCOMPARE(grid->cellSize(), 8); // set above through the button
    button.setCellSize(16);
    // Each cell takes its 16 pixels plus a gap of one, and the frame adds 3: 12 * 17 + 3 = 207
    // wide, 4 * 17 + 3 = 71 high.
    QCOMPARE(grid->sizeHint(), QSize(207, 71));
    QVERIFY(!grid->pickByDrag());
    QCOMPARE(grid->clickMode(), ColorGrid::PickOnRelease);
    QVERIFY(entries[0]->isEnabled());
    QCOMPARE(entries[2]->text(), QStringLiteral("Select..."));
    // The palette's names come from the SVG colour names.
    const NamedColorSet &palette = NamedColorSet::palette48();
    // Short hex forms double each digit, so "#f00" is #ff0000 and has a name, while "#eee" is
    // #eeeeee, has none and comes back as hex.
    QCOMPARE(palette.colorName(QColor(QStringLiteral("#f00"))), QStringLiteral("red"));
    QCOMPARE(palette.colorName(QColor(QStringLiteral("#000"))), QStringLiteral("black"));
    QCOMPARE(palette.colorName(QColor(QStringLiteral("#eee"))), QStringLiteral("#eeeeee"));
}

// The tip repeats the hex value in brackets only where the text is a name; an unnamed colour shows
// its hex once.
void tst_ColorButton::names_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::newRow("svg name") << QColor(255, 0, 0) << "red" << "red (#ff0000)";
    QTest::newRow("black keeps its plain name") << QColor(0, 0, 0) << "black" << "black (#000000)";
    QTest::newRow("no name") << QColor(0x12, 0x34, 0x56) << "#123456" << "#123456";
    QTest::newRow("invalid") << QColor() << "None" << "None";
}

// Every row differs from the white that a new button starts with, so each setColor() must emit
// both signals exactly once.
void tst_ColorButton::names()
{
    QFETCH(QColor, color);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    ColorButton button;
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    QSignalSpy activated(&button, &ColorButton::activated);
    button.setColor(color);
    QCOMPARE(button.text(), text);
    QCOMPARE(button.toolTip(), tip);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(button.property("color").value<QColor>(), color);
}

// The spy is attached after the first setColor(), so it sees only the repeat. SetColorNoSignal()
// must still update the text while staying silent.
void tst_ColorButton::sameColourIsQuiet()
{
    ColorButton button;
    button.setColor(QColor(1, 2, 3));
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    button.setColor(QColor(1, 2, 3));
    QCOMPARE(changed.count(), 0);
    button.SetColorNoSignal(QColor(4, 5, 6));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(button.text(), QStringLiteral("#040506"));
}

void tst_ColorButton::formTextGivesWayToName()
{
    // A form sets "..." through the property; the next colour replaces it
    // even when the colour stays the same.
    ColorButton button;
    button.setProperty("text", QStringLiteral("..."));
    QCOMPARE(button.text(), QStringLiteral("..."));
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    button.setColor(Qt::white);
    QCOMPARE(button.text(), QStringLiteral("white"));
    // White is already the current colour, yet the change is announced, because the text on the
    // button was not the one that belongs to it. Compare sameColourIsQuiet(), where the text
    // already matches.
    QCOMPARE(changed.count(), 1);
}

// Reads single pixels of the 20 x 12 icon: the middle for the fill and a corner for the frame.
void tst_ColorButton::swatchShowsColour()
{
    ColorButton button;
    button.setIconSize(QSize(20, 12));
    button.setColor(QColor(10, 200, 30));
    QImage swatch = button.icon().pixmap(QSize(20, 12)).toImage();
    QCOMPARE(swatch.size(), QSize(20, 12));
    QCOMPARE(QColor(swatch.pixel(10, 6)), QColor(10, 200, 30));
    // Going through rgb() brings the palette colour down to the 8-bit opaque form that the pixel
    // has, so the two can compare equal.
    QCOMPARE(QColor(swatch.pixel(0, 0)), QColor(button.palette().color(QPalette::Shadow).rgb()));
    button.setColor(QColor());
    swatch = button.icon().pixmap(QSize(20, 12)).toImage();
    QCOMPARE(QColor(swatch.pixel(0, 11)), QColor(Qt::black));
    QCOMPARE(QColor(swatch.pixel(2, 11)), QColor(Qt::black));
    QCOMPARE(QColor(swatch.pixel(15, 3)), QColor(Qt::white));
    // A red diagonal crosses the white swatch of no colour.
    int red = 0;
    // The line runs from corner to corner: x * 11 / 19 takes column 0 to row 0, column 10 to row 5
    // and column 19 to row 11. Fifteen hits out of 20 columns are enough, since line drawing may
    // round some columns to a neighbouring row.
    for (int x = 0; x < swatch.width(); ++x)
        red += QColor(swatch.pixel(x, x * 11 / 19)) == QColor(Qt::red);
    QVERIFY(red >= 15);
}

// A click on the face, left of the drop-down arrow, sends activated() with the current colour but
// no colorChanged(), as the colour stays the same.
void tst_ColorButton::faceClickReappliesColour()
{
    ColorButton button;
    button.resize(120, 30);
    button.setColor(QColor(9, 8, 7));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    QSignalSpy activated(&button, &ColorButton::activated);
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 15));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().first().value<QColor>(), QColor(9, 8, 7));
}

// showMenu() blocks until the menu closes, so the pick has to be queued before the call and run
// from inside the menu's loop.
void tst_ColorButton::gridPick()
{
    ColorButton button;
    button.resize(120, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    bool menuWasShown = false;
    // The drop-down runs its own loop; pick in it as a user would.
    QTimer::singleShot(0, this, [&] {
        QMenu *menu = button.menu();
        // Only recorded here and checked after showMenu() returns: a failing QVERIFY in the lambda
        // would leave just the lambda, not the test.
        menuWasShown = menu->isVisible();
        auto *grid = qobject_cast<ColorGrid *>(static_cast<QWidgetAction *>(menu->actions()[1])->defaultWidget());
        // The distance from one cell to the next is the cell plus its gap. With 16-pixel cells
        // that is 17, so the click lands at (42, 59).
        const int step = grid->cellSize() + 1;
        const QPoint cell(2 * step + step / 2, 3 * step + step / 2); // row 3, column 2: index 38
        QTest::mouseMove(grid, cell);
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, cell);
        // A menu left open by a missed pick would keep showMenu() from returning and hang the
        // test.
        if (menu->isVisible())
            menu->hide();
    });
    button.showMenu();
    QVERIFY(menuWasShown);
    QVERIFY(!button.menu()->isVisible());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(button.color(), QColor(QStringLiteral("#ff0000")));
    QCOMPARE(button.text(), QStringLiteral("red"));
}

// The last column counts colorChanged() signals: a new colour is sent once for the change and once
// more for the choice, an unchanged colour just for the choice.
void tst_ColorButton::dialogChoice_data()
{
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("announced");
    QTest::newRow("new colour: announced twice") << QColor(1, 2, 3) << true << 2;
    QTest::newRow("same colour: announced once") << QColor(Qt::white) << true << 1;
    QTest::newRow("cancelled") << QColor(1, 2, 3) << false << 0;
}

// The hook plays the user: it notes the colour that the dialog opens with, sets the row's colour
// and returns the dialog's result code.
void tst_ColorButton::dialogChoice()
{
    QFETCH(QColor, chosen);
    QFETCH(bool, accept);
    QFETCH(int, announced);
    ColorButton button;
    QColor shown;
    SetHMIDialogHook([&](QDialog &d) {
        auto *dialog = qobject_cast<QColorDialog *>(&d);
        if (!dialog)
            return int(QDialog::Rejected);
        // Must be read before setCurrentColor() overwrites it; it shows that the dialog starts
        // from the button's colour.
        shown = dialog->currentColor();
        dialog->setCurrentColor(chosen);
        return int(accept ? QDialog::Accepted : QDialog::Rejected);
    });
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    // Which announcements repeat one just made by the same choice.
    QList<bool> repeats;
    // The flag is read during the signal itself, because it is down again once trigger() has
    // returned, as checked below.
    connect(&button, &ColorButton::colorChanged, this, [&] { repeats << button.IsRepeatedAnnouncement(); });
    button.menu()->actions()[2]->trigger();
    QCOMPARE(shown, QColor(Qt::white));
    QCOMPARE(changed.count(), announced);
    // Of two announcements only the second counts as a repeat; a single one never does.
    const QList<bool> expectedRepeats = announced == 2 ? QList<bool>{false, true} : announced == 1 ? QList<bool>{false} : QList<bool>{};
    QCOMPARE(repeats, expectedRepeats);
    QVERIFY(!button.IsRepeatedAnnouncement());
    QCOMPARE(button.color(), accept ? chosen : QColor(Qt::white));
}

// The modes add up as bits: 1 offers the dialog, 2 the grid, and 3 both.
void tst_ColorButton::pickModeHidesEntries_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("none") << 0 << false << false;
    QTest::newRow("dialog") << 1 << false << true;
    QTest::newRow("grid") << 2 << true << false;
    QTest::newRow("both") << 3 << true << true;
}

void tst_ColorButton::pickModeHidesEntries()
{
    QFETCH(int, mode);
    QFETCH(bool, grid);
    QFETCH(bool, dialog);
    ColorButton button;
    button.setProperty("pickMode", mode);
    const QList<QAction *> entries = button.menu()->actions();
    QVERIFY(entries[0]->isVisible());
    QCOMPARE(entries[1]->isVisible(), grid);
    QCOMPARE(entries[2]->isVisible(), dialog);
}

// Uses a grid without a button, 48 colours in 12 columns, and walks over its edges by keys, each
// step starting from where the last one ended.
void tst_ColorButton::gridKeys()
{
    ColorGrid grid;
    grid.setColors(ColorGrid::palette48Colors());
    grid.setWidthInCells(12);
    QCOMPARE(grid.heightInCells(), 4);
    QCOMPARE(grid.sizeHint(), QSize(17 * 12 + 3, 17 * 4 + 3));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy picked(&grid, &ColorGrid::picked);
    QSignalSpy accepted(&grid, &ColorGrid::accepted);
    QSignalSpy rejected(&grid, &ColorGrid::rejected);
    QTest::keyClick(&grid, Qt::Key_Right); // first cell
    QCOMPARE(grid.currentIndex(), 0);
    QTest::keyClick(&grid, Qt::Key_Left); // before the first: the last colour
    QCOMPARE(grid.currentIndex(), 47);
    QTest::keyClick(&grid, Qt::Key_Right); // past the last: the first
    QCOMPARE(grid.currentIndex(), 0);
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.currentIndex(), 12);
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClick(&grid, Qt::Key_Up); // above row 0: last row, previous column (column of the last colour)
    QCOMPARE(grid.currentIndex(), 47);
    // Return picks the highlighted cell, here index 47, and accepts as well; Escape below only
    // rejects.
    QTest::keyClick(&grid, Qt::Key_Return);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.first().first().value<QColor>(), QColor(QStringLiteral("#66ff00")));
    QCOMPARE(accepted.count(), 1);
    QTest::keyClick(&grid, Qt::Key_Escape);
    QCOMPARE(rejected.count(), 1);
}

// A colour without a name drops the brackets in the combined mode, and an invalid colour reads
// "None" even in hex mode.
void tst_ColorButton::textModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << int(TextNone) << QColor(Qt::red) << "";
    QTest::newRow("name") << int(TextName) << QColor(Qt::red) << "red";
    QTest::newRow("hex") << int(TextHex) << QColor(Qt::red) << "#ff0000";
    QTest::newRow("name and hex") << int(TextNameAndHex) << QColor(Qt::red) << "red (#ff0000)";
    QTest::newRow("name and hex, no name") << int(TextNameAndHex) << QColor(QStringLiteral("#ff9")) << "#ffff99";
    QTest::newRow("hex, no colour") << int(TextHex) << QColor() << "None";
    QTest::newRow("name, no colour") << int(TextName) << QColor() << "None";
}

void tst_ColorButton::textModes()
{
    QFETCH(int, mode);
    QFETCH(QColor, color);
    QFETCH(QString, text);
    ColorButton button;
    QCOMPARE(button.colorText(ColorTextMode(mode), color), text);
    button.setLabelMode(ColorTextMode(mode));
    // With TextNone the button leaves the tool tip alone, so a tip set by hand survives the next
    // setColor(). As a label mode, TextNone empties the text instead.
    button.setTooltipMode(TextNone);
    button.setToolTip(QStringLiteral("kept"));
    button.setColor(color);
    QCOMPARE(button.text(), text);
    QCOMPARE(button.toolTip(), QStringLiteral("kept"));
}

// A new icon size must redraw the swatch in the same colour, without a signal and without touching
// the text.
void tst_ColorButton::resizeRedrawsQuietly()
{
    ColorButton button;
    button.setColor(QColor(0, 0, 200));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    button.setIconSize(QSize(30, 10));
    button.resize(200, 40);
    // The redraw may wait for the event loop, so this polls. value(0) gives an invalid size while
    // the icon has no pixmap, where an index would run off the list.
    QTRY_COMPARE(button.icon().availableSizes().value(0), QSize(30, 10));
    const QImage swatch = button.icon().pixmap(QSize(30, 10)).toImage();
    QCOMPARE(QColor(swatch.pixel(15, 5)), QColor(0, 0, 200));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(button.text(), QStringLiteral("#0000c8"));
}

// The pick entry has a switch of its own, and changing the pick mode must not bring a hidden entry
// back.
void tst_ColorButton::pickEntryHides()
{
    ColorButton button;
    QAction *pick = button.menu()->actions().first();
    button.setPickColorVisible(false);
    QVERIFY(!pick->isVisible());
    button.setPickMode(ColorButton::PickGrid); // the mode leaves it as it was
    QVERIFY(!pick->isVisible());
    button.setPickColorVisible(true);
    QVERIFY(pick->isVisible());
}

QTEST_MAIN(tst_ColorButton)
#include "tst_colorbutton.moc"
