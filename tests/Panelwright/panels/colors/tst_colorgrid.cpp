/*
 * Tests ColorGrid by itself: its colour tables and size arithmetic, the pixels it paints, and the
 * highlight and picks that mouse and keys produce. Most cases use the default table of 746 colours
 * in 32 columns, whose last row holds 10, so that wrapping and empty places can be tried.
 * cellCentre() turns a cell index into a widget position, and moveTo() sends the grid a mouse move
 * there. Spies on highlighted(), picked(), accepted() and rejected() then tell what the step
 * caused.
 */
#include "Panelwright/panels/colors/colorgrid.h"

#include <QtTest/QtTest>

// The colour grid as the drop-down shows it and a user drives it: its
// cells by pixels, the highlight and picks by mouse, drag and keys.
class tst_ColorGrid : public QObject
{
    Q_OBJECT

    static QPoint cellCentre(const ColorGrid &grid, int index)
    {
        // The index splits into column and row by the grid width. With 16-pixel cells and 32
        // columns, index 40 is column 8 of row 1, giving (8 * 17 + 8, 17 + 8) = (144, 25). An
        // index past the last colour still gives a point, which leaveClearsHighlight() uses to
        // reach an empty place.
        const int step = grid.cellSize() + 1;
        const int w = grid.widthInCells();
        return QPoint((index % w) * step + step / 2, (index / w) * step + step / 2);
    }

    // A move as the window system delivers it, with the buttons held.
    static void moveTo(ColorGrid &grid, const QPoint &at, Qt::MouseButtons held)
    {
        // A move has no button that caused it, hence NoButton, while the held buttons tell a drag
        // from a hover. sendEvent() delivers at once, so callers can check the result on the next
        // line.
        QMouseEvent move(QEvent::MouseMove, at, grid.mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(&grid, &move);
    }

private slots:
    void newGrid();
    void sizeRules();
    void tables();
    void picture();
    void keys_data();
    void keys();
    void returnAndEscape();
    void clickModes_data();
    void clickModes();
    void dragPick_data();
    void dragPick();
    void leaveClearsHighlight();
};

// The 746 colours fill 23 rows of 32 and leave 10 for a 24th. The defaults of picking on press and
// by drag are the opposite of what the colour button sets for its own grid.
void tst_ColorGrid::newGrid()
{
    ColorGrid grid;
    // Without mouse tracking Qt sends moves only while a button is held, and hovering could not
    // highlight a cell.
    QVERIFY(grid.hasMouseTracking());
    // This compares pointers: the grid hands back the very table it was given.
    QCOMPARE(grid.colors(), ColorGrid::cube32Colors());
    QCOMPARE(grid.colors()->size(), 746);
    QCOMPARE(grid.widthInCells(), 32);
    QCOMPARE(grid.heightInCells(), 24);
    QCOMPARE(grid.colors()->size() - 23 * 32, 10);
    QCOMPARE(grid.cellSize(), 16);
    QCOMPARE(grid.sizeHint(), QSize(17 * 32 + 3, 17 * 24 + 3));
    QCOMPARE(grid.minimumSizeHint(), grid.sizeHint());
    QCOMPARE(grid.currentIndex(), -1);
    QCOMPARE(grid.property("clickMode").toInt(), int(ColorGrid::PickOnPress));
    QVERIFY(grid.property("pickByDrag").toBool());
    QVERIFY(!grid.lastPicked().isValid());
}

// Follows one grid through its size limits; each step builds on the state left by the one before.
void tst_ColorGrid::sizeRules()
{
    ColorGrid grid;
    grid.setProperty("cellSize", 5);
    QCOMPARE(grid.cellSize(), 8);
    // Zero columns become one, which puts each of the 746 colours in a row of its own.
    grid.setProperty("widthInCells", 0);
    QCOMPARE(grid.widthInCells(), 1);
    QCOMPARE(grid.heightInCells(), 746);
    grid.setProperty("autoSize", true);
    // 27 * 27 = 729 leaves 17 colours over, so a 28th row is needed. The cells are 8 pixels here,
    // so the step is 9.
    QCOMPARE(grid.widthInCells(), 27); // int(sqrt(746))
    QCOMPARE(grid.sizeHint(), QSize(9 * 27 + 3, 9 * 28 + 3));
    // Switching automatic sizing off keeps the width that it last worked out.
    grid.setProperty("autoSize", false);
    QCOMPARE(grid.widthInCells(), 27);
    grid.setAutoSize(true);
    // With automatic sizing on, new colours bring a new width: 17 colours give int(sqrt(17)) = 4
    // columns and 5 rows.
    grid.setColors(ColorGrid::qtGlobalColors());
    QCOMPARE(grid.widthInCells(), 4);
    QCOMPARE(grid.heightInCells(), 5);
    grid.setColors(nullptr); // ignored
    QCOMPARE(grid.colors(), ColorGrid::qtGlobalColors());
    const QList<QColor> none;
    // An empty list differs from null: it is taken, and the width stays at its minimum of one with
    // no rows.
    grid.setColors(&none);
    QCOMPARE(grid.widthInCells(), 1);
    QCOMPARE(grid.heightInCells(), 0);
}

// The default table is 16 greys, white, and a cube of nine levels per channel: 17 + 9 * 9 * 9 =
// 746. A cube colour sits at 17 + 81 * r + 9 * g + b, where r, g and b are level numbers.
void tst_ColorGrid::tables()
{
    const QList<QColor> &cube = *ColorGrid::cube32Colors();
    for (int i = 0; i < 16; ++i)
        QCOMPARE(cube.at(i), QColor(16 * i, 16 * i, 16 * i));
    // The greys stop at 240, since a further step of 16 would give 256; white therefore has its
    // own entry.
    QCOMPARE(cube.at(16), QColor(255, 255, 255));
    // Red outermost, blue innermost, steps of 32 and then 255.
    QCOMPARE(cube.at(17), QColor(0, 0, 0));
    QCOMPARE(cube.at(18), QColor(0, 0, 32));
    QCOMPARE(cube.at(25), QColor(0, 0, 255));
    QCOMPARE(cube.at(26), QColor(0, 32, 0));
    QCOMPARE(cube.at(17 + 81), QColor(32, 0, 0));
    QCOMPARE(cube.last(), QColor(255, 255, 255));
    const QList<QColor> &coarse = *ColorGrid::cube64Colors();
    // Five levels per channel (0, 64, 128, 192, 255) give 17 + 125 = 142. Blue reaches 255 at
    // level 4, which is index 21.
    QCOMPARE(coarse.size(), 142);
    QCOMPARE(coarse.at(18), QColor(0, 0, 64));
    QCOMPARE(coarse.at(21), QColor(0, 0, 255));
    for (const QColor &c : cube + coarse)
        QCOMPARE(c.alpha(), 255);
    const QList<QColor> &global = *ColorGrid::qtGlobalColors();
    QCOMPARE(global.size(), 17);
    QCOMPARE(global.first(), QColor(Qt::black));
    QCOMPARE(global.at(1), QColor(Qt::white));
    QCOMPARE(global.last(), QColor(Qt::darkYellow));
    QCOMPARE(ColorGrid::palette48Colors()->size(), 48);
    QCOMPARE(ColorGrid::palette48Colors()->at(12), QColor(QStringLiteral("#ff9")));
    QCOMPARE(ColorGrid::svgColors()->size(), QColor::colorNames().size());
}

// Checks the painted grid pixel by pixel, first at rest and then with one cell hovered.
void tst_ColorGrid::picture()
{
    ColorGrid grid;
    grid.setColors(ColorGrid::palette48Colors());
    grid.setWidthInCells(12);
    grid.resize(grid.sizeHint());
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QImage shot = grid.grab().toImage();
    QCOMPARE(shot.size(), QSize(207, 71));
    const QColor shadow = grid.palette().color(QPalette::Shadow);
    QCOMPARE(shot.pixel(0, 0), shadow.rgb());
    // The far frame line runs one pixel inside the 207 x 71 picture, right after the last cell,
    // whose colour ends at (204, 68).
    QCOMPARE(shot.pixel(205, 69), shadow.rgb());
    // A cell's colour covers 16 x 16 pixels from (x, y), so both opposite corners are read. The
    // last column has no gap to its right, only the frame, and is left out of the gap check.
    for (int k = 0; k < 48; ++k) {
        const int x = 2 + (k % 12) * 17;
        const int y = 2 + (k / 12) * 17;
        const QColor want = ColorGrid::palette48Colors()->at(k);
        QCOMPARE(shot.pixel(x, y), want.rgb());
        QCOMPARE(shot.pixel(x + 15, y + 15), want.rgb());
        // The one-pixel gap between cells shows the base colour.
        if (k % 12 < 11)
            QCOMPARE(shot.pixel(x + 16, y + 8), grid.palette().color(QPalette::Base).rgb());
    }
    // Hovering cell 13 rings it in the highlight colour.
    QSignalSpy highlighted(&grid, &ColorGrid::highlighted);
    moveTo(grid, cellCentre(grid, 13), Qt::NoButton);
    QCOMPARE(highlighted.count(), 1);
    QCOMPARE(highlighted.first().first().value<QColor>(), ColorGrid::palette48Colors()->at(13));
    QCOMPARE(grid.lastHighlighted(), ColorGrid::palette48Colors()->at(13));
    shot = grid.grab().toImage();
    const QColor ring = grid.palette().color(QPalette::Highlight);
    // Cell 13 is column 1 of row 1, and its colour begins at 19. The ring runs through the gap at
    // 18, so it leaves the cell's own colour uncovered.
    QCOMPARE(shot.pixel(17 + 1, 17 + 8), ring.rgb());
    QCOMPARE(shot.pixel(17 + 8, 17 + 8), ColorGrid::palette48Colors()->at(13).rgb());
}

// Left and right step through the list as one line and join its ends. Up and down move by 32, and
// on leaving the grid they also change column.
void tst_ColorGrid::keys_data()
{
    QTest::addColumn<int>("start"); // -1: no highlight
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    // 746 cells, 32 per row, the last row (23) holding 10.
    QTest::newRow("right: none gives the first") << -1 << int(Qt::Key_Right) << 0;
    QTest::newRow("left: none gives the first") << -1 << int(Qt::Key_Left) << 0;
    QTest::newRow("up: none gives the first") << -1 << int(Qt::Key_Up) << 0;
    QTest::newRow("down: none gives the first") << -1 << int(Qt::Key_Down) << 0;
    QTest::newRow("right wraps to the next row") << 31 << int(Qt::Key_Right) << 32;
    QTest::newRow("right past the last colour") << 745 << int(Qt::Key_Right) << 0;
    QTest::newRow("left wraps to the previous row") << 32 << int(Qt::Key_Left) << 31;
    QTest::newRow("left before the first") << 0 << int(Qt::Key_Left) << 745;
    QTest::newRow("down") << 5 << int(Qt::Key_Down) << 37;
    QTest::newRow("down into the short row") << 22 * 32 + 9 << int(Qt::Key_Down) << 745;
    // 714 + 32 = 746 is one past the last colour. Running off the bottom goes on at the top of the
    // next column, here 11; from column 31 it goes back to column 0.
    QTest::newRow("down from row 22, column 10") << 22 * 32 + 10 << int(Qt::Key_Down) << 11;
    QTest::newRow("down from row 22, column 30") << 22 * 32 + 30 << int(Qt::Key_Down) << 31;
    QTest::newRow("down from row 22, column 31") << 22 * 32 + 31 << int(Qt::Key_Down) << 0;
    QTest::newRow("down below the last row") << 745 << int(Qt::Key_Down) << 10;
    QTest::newRow("up") << 40 << int(Qt::Key_Up) << 8;
    // Upwards the way is reversed: to the bottom of the previous column. Column 0 has none before
    // it, so the column of the last colour is used: 23 * 32 + 9 = 745.
    QTest::newRow("up from column 0: the last colour's column") << 0 << int(Qt::Key_Up) << 745;
    QTest::newRow("up from row 0, column 10") << 10 << int(Qt::Key_Up) << 745;
    // Column 10 has no cell in row 23, so the key settles one row higher, at 714.
    QTest::newRow("up into an empty place: the row above") << 11 << int(Qt::Key_Up) << 22 * 32 + 10;
}

// The start cell is set by hovering over it. The spies come after that, so the single highlight
// they count is the key's.
void tst_ColorGrid::keys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    ColorGrid grid;
    grid.resize(grid.sizeHint());
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    if (start >= 0) {
        moveTo(grid, cellCentre(grid, start), Qt::NoButton);
        QCOMPARE(grid.currentIndex(), start);
    }
    QSignalSpy highlighted(&grid, &ColorGrid::highlighted);
    QSignalSpy picked(&grid, &ColorGrid::picked);
    QTest::keyClick(&grid, Qt::Key(key));
    QCOMPARE(grid.currentIndex(), expected);
    QCOMPARE(highlighted.count(), 1);
    QCOMPARE(highlighted.first().first().value<QColor>(), grid.colors()->at(expected));
    QCOMPARE(picked.count(), 0);
    // The ring follows the key.
    const QImage shot = grid.grab().toImage();
    // The point lies 8 pixels into the cell's step; 7 to the left is the ring's own column, as in
    // picture().
    const QPoint corner = cellCentre(grid, expected) - QPoint(7, 0);
    QCOMPARE(shot.pixel(corner), grid.palette().color(QPalette::Highlight).rgb());
}

// Return picks only with a cell highlighted. Two presses of Right go from no cell to 0 and then 1,
// the grey (16, 16, 16).
void tst_ColorGrid::returnAndEscape()
{
    ColorGrid grid;
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy picked(&grid, &ColorGrid::picked);
    QSignalSpy accepted(&grid, &ColorGrid::accepted);
    QSignalSpy rejected(&grid, &ColorGrid::rejected);
    QTest::keyClick(&grid, Qt::Key_Return); // nothing highlighted
    QCOMPARE(picked.count(), 0);
    QCOMPARE(accepted.count(), 0);
    QTest::keyClick(&grid, Qt::Key_Enter); // the keypad's Enter is not taken
    QCOMPARE(picked.count(), 0);
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClick(&grid, Qt::Key_Return);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.first().first().value<QColor>(), QColor(16, 16, 16));
    QCOMPARE(grid.lastPicked(), QColor(16, 16, 16));
    QCOMPARE(accepted.count(), 1);
    QTest::keyClick(&grid, Qt::Key_Escape);
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(picked.count(), 1);
    // Other keys pass on to the parent.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // Sent by hand rather than with keyClick() so that the event can be examined afterwards: left
    // unaccepted, it is one that the grid did not use.
    QApplication::sendEvent(&grid, &other);
    QVERIFY(!other.isAccepted());
}

void tst_ColorGrid::clickModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("pickedOnPress");
    QTest::newRow("on press") << int(ColorGrid::PickOnPress) << 1;
    QTest::newRow("on release") << int(ColorGrid::PickOnRelease) << 0;
}

// Press and release are sent apart to see which of them picks. Either way one click makes one pick
// and one accept. Cell 100 is column 4 of row 3.
void tst_ColorGrid::clickModes()
{
    QFETCH(int, mode);
    QFETCH(int, pickedOnPress);
    ColorGrid grid;
    grid.setClickMode(ColorGrid::ClickMode(mode));
    grid.resize(grid.sizeHint());
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy picked(&grid, &ColorGrid::picked);
    QSignalSpy accepted(&grid, &ColorGrid::accepted);
    const QPoint at = cellCentre(grid, 100);
    moveTo(grid, at, Qt::NoButton);
    QTest::mousePress(&grid, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(grid.hasFocus());
    QCOMPARE(picked.count(), pickedOnPress);
    QTest::mouseRelease(&grid, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(picked.first().first().value<QColor>(), grid.colors()->at(100));
    // The right button picks nothing.
    QTest::mouseClick(&grid, Qt::RightButton, Qt::NoModifier, at);
    QCOMPARE(picked.count(), 1);
}

void tst_ColorGrid::dragPick_data()
{
    QTest::addColumn<bool>("byDrag");
    QTest::addColumn<int>("picks");
    // One pick comes from the press on cell 40, and one from each of the cells 41 to 44.
    QTest::newRow("drag picks each new cell") << true << 1 + 4;
    QTest::newRow("drag off: only the press picks") << false << 1;
}

void tst_ColorGrid::dragPick()
{
    QFETCH(bool, byDrag);
    QFETCH(int, picks);
    ColorGrid grid;
    grid.setPickByDrag(byDrag);
    grid.resize(grid.sizeHint());
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy picked(&grid, &ColorGrid::picked);
    QSignalSpy highlighted(&grid, &ColorGrid::highlighted);
    moveTo(grid, cellCentre(grid, 40), Qt::NoButton);
    QTest::mousePress(&grid, Qt::LeftButton, Qt::NoModifier, cellCentre(grid, 40));
    // Across cells 41 to 44, two moves inside each; the second finds the same cell.
    for (int k = 41; k <= 44; ++k) {
        moveTo(grid, cellCentre(grid, k), Qt::LeftButton);
        // The shift of (3, 2) stays within the 16-pixel cell, so this move must neither highlight
        // nor pick again.
        moveTo(grid, cellCentre(grid, k) + QPoint(3, 2), Qt::LeftButton);
    }
    // Five highlights, for cells 40 to 44, come whether or not dragging picks; the mode changes
    // just the picks.
    QCOMPARE(highlighted.count(), 5);
    QCOMPARE(picked.count(), picks);
    if (byDrag)
        QCOMPARE(picked.last().first().value<QColor>(), grid.colors()->at(44));
    QCOMPARE(grid.lastPicked(), grid.colors()->at(byDrag ? 44 : 40));
    // Moving without the button highlights and picks nothing.
    moveTo(grid, cellCentre(grid, 60), Qt::NoButton);
    QCOMPARE(picked.count(), picks);
}

// Covers two ways off a cell: onto an empty place in the last row, and out of the widget.
void tst_ColorGrid::leaveClearsHighlight()
{
    ColorGrid grid;
    grid.resize(grid.sizeHint());
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    moveTo(grid, cellCentre(grid, 3), Qt::NoButton);
    QCOMPARE(grid.currentIndex(), 3);
    // Off the list (last row past its 10 cells): no cell.
    QSignalSpy highlighted(&grid, &ColorGrid::highlighted);
    // Index 756 lies past the last one, 745, so there is no colour to announce.
    moveTo(grid, cellCentre(grid, 23 * 32 + 20), Qt::NoButton);
    QCOMPARE(highlighted.count(), 0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&grid, &leave);
    const QImage shot = grid.grab().toImage();
    // No ring is left around the cell.
    QCOMPARE(shot.pixel(cellCentre(grid, 3) - QPoint(7, 0)), grid.palette().color(QPalette::Base).rgb());
    QSignalSpy picked(&grid, &ColorGrid::picked);
    // With the highlight gone, Return has nothing to pick.
    QTest::keyClick(&grid, Qt::Key_Return);
    QCOMPARE(picked.count(), 0);
}

QTEST_MAIN(tst_ColorGrid)
#include "tst_colorgrid.moc"
