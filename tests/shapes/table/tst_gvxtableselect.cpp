/*
 * Builds small in-memory tables with makeTable, sends them points, cell positions and command
 * numbers, and compares the answers. The data-driven tests carry lambdas, so a point or a move is
 * worked out on the laid-out table of that run instead of being a fixed number. Results are
 * reduced to short strings, marks() for the selected cells and pos() for one position, which keeps
 * the expected values readable in the data rows. Each test function makes its own tables, so no
 * selection or merge carries over between rows. Points depend on the layout, so a merge before a
 * hit test needs a refit first.
 */
#include "shapes/table/gvxnewtableshape.h"
#include "shapes/table/gvxtablelayouter.h"
#include "shapes/table/gvxtablemodel.h"
#include "shapes/table/gvxtabletemplate.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

// A table framed by (40, 40, 340, 190) and laid out in it.
std::unique_ptr<GVXNewTableShape> makeTable(int columns, int rows)
{
    auto t = std::make_unique<GVXNewTableShape>();
    // The frame is 300 wide and 150 high. The helpers below read cell rectangles and column
    // widths, which is why the layout runs before the table is handed out.
    t->Create(GVPRect(40, 40, 340, 190), columns, rows, QString());
    t->updateTableObject();
    return t;
}

GVPPoint centre(const GVXNewTableShape& t, int c, int r)
{
    // Integer halves, so the result may lie half a unit off the true middle; the tests only need a
    // point well inside the cell.
    const GVPRect& b = t.GetCell(c, r)->GetCurrentBoundRect();
    return GVPPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

// The left edge of column c in page units.
int columnLeft(const GVXNewTableShape& t, int c)
{
    // Sums the laid-out widths left of column c: for c = 2 that is left + width 0 + width 1, and
    // for c = 0 the left edge itself.
    int x = t.GetInsideRect().left;
    for (int i = 0; i < c; ++i)
        x += t.getGVXTableLayouter()->getColumnWidth(i);
    return x;
}

// "x" for each selected cell, rows joined by "|".
QString marks(const GVXNewTableShape& t)
{
    // Reads the flag on each cell, not the stored start and end of the selection, so the tests
    // check the two separately. With only (1, 1) selected, a 3 x 3 table gives "...|.x.|...".
    QStringList rows;
    for (int r = 0; r < t.GetRows(); ++r) {
        QString row;
        for (int c = 0; c < t.GetColumns(); ++c)
            row += t.GetCell(c, r)->m_bSelected ? QLatin1Char('x') : QLatin1Char('.');
        rows << row;
    }
    return rows.join(QLatin1Char('|'));
}

QString pos(const GVPCellPos& p)
{
    // Column first, then row. All expected positions in the data rows use this order.
    return QStringLiteral("%1,%2").arg(p.nCol).arg(p.nRow);
}

} // namespace

using PointOf = std::function<GVPPoint(const GVXNewTableShape&)>;
using Move = std::function<GVPCellPos(const GVXNewTableShape&)>;
using Act = std::function<void(GVXNewTableShape&)>;
// Qt Test stores the data columns by metatype, so each callable type used in addColumn and QFETCH
// is registered here.
Q_DECLARE_METATYPE(PointOf)
Q_DECLARE_METATYPE(Move)
Q_DECLARE_METATYPE(Act)

// The table's cell selection, hit tests, navigation and editing commands,
// called as the page editor and the scripts call them.
class tst_GVXTableSelect : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: a slot ending in _data fills the rows, and the slot without the
    // ending then runs once per row.
    void hitClasses_data();
    void hitClasses();
    void headerBands();
    void navigation_data();
    void navigation();
    void selectionGrowsOverMergedAreas_data();
    void selectionGrowsOverMergedAreas();
    void rowsColumnsAndAll();
    void rubberBand();
    void smallHitAndTextIndex();
    void keyActions_data();
    void keyActions();
    void commands_data();
    void commands();
    void pasteAddsRowsNotColumns();
    void cloneCopiesCellsAndSizes();
    void templateColours_data();
    void templateColours();
    void transformRules();
};

void tst_GVXTableSelect::hitClasses_data()
{
    QTest::addColumn<PointOf>("point");
    QTest::addColumn<bool>("mergeFirstRow");
    // The expected result of CheckTableHit: 0 outside, 2 inside a cell, 3 on a row boundary, 4 on
    // a column boundary.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("at");
    // The lambda is wrapped in PointOf because the stream operator takes the type of its argument,
    // and that must match the column's type.
    QTest::newRow("inside a cell") << PointOf([](const GVXNewTableShape& t) { return centre(t, 1, 1); }) << false << 2
                                   << "1,1";
    // A boundary counts for the column to its right: near the line between columns 0 and 1 the
    // answer is column 1.
    QTest::newRow("2 right of a column boundary: tolerance 3")
        << PointOf([](const GVXNewTableShape& t) { return GVPPoint(columnLeft(t, 1) + 2, centre(t, 1, 1).y); })
        << false << 4 << "1,1";
    QTest::newRow("4 right of a column boundary: the cell")
        << PointOf([](const GVXNewTableShape& t) { return GVPPoint(columnLeft(t, 1) + 4, centre(t, 1, 1).y); })
        << false << 2 << "1,1";
    // The tolerance also reaches outside the frame at the left and top, but far less at the right
    // and bottom, as the rows below show.
    QTest::newRow("2 left of the left edge: still a boundary")
        << PointOf([](const GVXNewTableShape& t) { return GVPPoint(t.GetInsideRect().left - 2, centre(t, 0, 1).y); })
        << false << 4 << "0,1";
    QTest::newRow("4 left of the left edge: outside")
        << PointOf([](const GVXNewTableShape& t) { return GVPPoint(t.GetInsideRect().left - 4, centre(t, 0, 1).y); })
        << false << 0 << "0,0";
    QTest::newRow("3 above the top: a row boundary")
        << PointOf([](const GVXNewTableShape& t) { return GVPPoint(centre(t, 1, 0).x, t.GetInsideRect().top - 3); })
        << false << 3 << "1,0";
    QTest::newRow("4 above the top: outside")
        << PointOf([](const GVXNewTableShape& t) { return GVPPoint(centre(t, 1, 0).x, t.GetInsideRect().top - 4); })
        << false << 0 << "0,0";
    QTest::newRow("right + 2: outside")
        << PointOf([](const GVXNewTableShape& t) { return GVPPoint(t.GetInsideRect().right + 2, centre(t, 2, 1).y); })
        << false << 0 << "0,0";
    QTest::newRow("bottom + 1: outside")
        << PointOf([](const GVXNewTableShape& t) { return GVPPoint(centre(t, 1, 2).x, t.GetInsideRect().bottom + 1); })
        << false << 0 << "0,0";
    // The point is exactly on the line between columns 0 and 1. As (0, 0)-(1, 0) is one area
    // there, no boundary is reported and the position is the area's origin.
    QTest::newRow("a boundary inside a merged area is the origin's cell")
        << PointOf([](const GVXNewTableShape& t) { return GVPPoint(columnLeft(t, 1), centre(t, 0, 0).y); }) << true
        << 2 << "0,0";
}

void tst_GVXTableSelect::hitClasses()
{
    QFETCH(PointOf, point);
    QFETCH(bool, mergeFirstRow);
    QFETCH(int, kind);
    QFETCH(QString, at);
    auto t = makeTable(3, 3);
    if (mergeFirstRow) {
        // As the page editor does after a command: the edges follow at the refit.
        t->MergeRange(0, 0, 1, 0);
        t->updateTableObject();
    }
    // Worked out only after the merge and the refit, since the lambda reads the current edges.
    const GVPPoint p = point(*t);
    // Filled by the hit test. The position is compared for hits only, so the "0,0" in the rows of
    // kind 0 is never checked.
    int column = -1, row = -1;
    QCOMPARE(t->CheckTableHit(p, column, row, 0), kind);
    if (kind)
        QCOMPARE(pos(GVPCellPos(column, row)), at);
    // The bottom edge itself still counts, x = right + 1 too.
    QVERIFY(t->CheckTableHit(GVPPoint(centre(*t, 1, 2).x, t->GetInsideRect().bottom), column, row, 0) != 0);
    // Together with the rows "right + 2" and "bottom + 1" these two checks fix the last accepted
    // unit on each side.
    QVERIFY(t->CheckTableHit(GVPPoint(t->GetInsideRect().right + 1, centre(*t, 2, 1).y), column, row, 0) != 0);
}

void tst_GVXTableSelect::headerBands()
{
    auto t = makeTable(3, 3);
    const GVPRect& top = t->GetCell(1, 0)->GetCurrentBoundRect();
    int column = -1;
    // The band lies inside the first row, along its top: 9 units down is a hit, 12 is not.
    QCOMPARE(t->HitTestColumnHeader(GVPPoint(centre(*t, 1, 0).x, top.top + 9), column), 1);
    QCOMPARE(column, 1);
    QCOMPARE(t->HitTestColumnHeader(GVPPoint(centre(*t, 1, 0).x, top.top + 12), column), 0);
    const GVPRect& left = t->GetCell(0, 2)->GetCurrentBoundRect();
    int row = -1;
    // The return value says hit or miss, and the index comes back in the argument: here 1 is
    // returned for row 2.
    QCOMPARE(t->HitTestRowHeader(GVPPoint(left.left + 9, centre(*t, 0, 2).y), row), 1);
    QCOMPARE(row, 2);
    QCOMPARE(t->HitTestRowHeader(GVPPoint(left.left + 12, centre(*t, 0, 2).y), row), 0);
    // A boundary press gives the column to the column hit test only.
    int hit = -1;
    QVERIFY(t->HitTestColumn(GVPPoint(columnLeft(*t, 2) + 1, centre(*t, 2, 1).y), hit));
    QCOMPARE(hit, 2);
    QVERIFY(!t->HitTestColumn(centre(*t, 2, 1), hit));
    QVERIFY(!t->HitTestRow(centre(*t, 2, 1), hit));
}

void tst_GVXTableSelect::navigation_data()
{
    // A 4 x 3 table: (1, 0)-(2, 0) merged, and (0, 1)-(0, 2).
    QTest::addColumn<Move>("move");
    // The moves' second argument is the wrap switch: with 1 a move goes on in the next or previous
    // line, with 0 it stays at the end.
    QTest::addColumn<QString>("to");
    // Column 3 is the last, so the move goes to (0, 2). That cell is covered by the area from (0,
    // 1), yet its own position is returned, not the origin's.
    QTest::newRow("right wraps to the next row onto a merged area")
        << Move([](const GVXNewTableShape& t) { return t.getNextGVPCell(GVPCellPos(3, 1), 1); }) << "0,2";
    // The area covers columns 1 and 2, so the step counts from its last column: 2 + 1 = 3.
    QTest::newRow("right from a merged cell goes past its area")
        << Move([](const GVXNewTableShape& t) { return t.getNextGVPCell(GVPCellPos(2, 0), 1); }) << "3,0";
    QTest::newRow("right from the last cell stays")
        << Move([](const GVXNewTableShape& t) { return t.getNextGVPCell(GVPCellPos(3, 2), 1); }) << "3,2";
    QTest::newRow("right at the row end without wrap stays")
        << Move([](const GVXNewTableShape& t) { return t.getNextGVPCell(GVPCellPos(3, 0), 0); }) << "3,0";
    // The step counts from the origin's column: 1 - 1 = 0, not 2 - 1 = 1, which would stay in the
    // same area.
    QTest::newRow("left from a merged cell leaves its origin column")
        << Move([](const GVXNewTableShape& t) { return t.getPreviousGVPCell(GVPCellPos(2, 0), 1); }) << "0,0";
    QTest::newRow("left wraps to the end of the previous row")
        << Move([](const GVXNewTableShape& t) { return t.getPreviousGVPCell(GVPCellPos(0, 1), 1); }) << "3,0";
    QTest::newRow("left at the first cell stays")
        << Move([](const GVXNewTableShape& t) { return t.getPreviousGVPCell(GVPCellPos(0, 0), 1); }) << "0,0";
    // The area reaches down to row 2, the last one, so there is nothing below it and the move
    // starts again at the top of column 1.
    QTest::newRow("down from a merged area's origin wraps to the next column")
        << Move([](const GVXNewTableShape& t) { return t.getNextRow(GVPCellPos(0, 1), 1); }) << "1,0";
    // The area ends at the last row and wrap is off, so the position stays as it was.
    QTest::newRow("down from a merged cell goes past its area")
        << Move([](const GVXNewTableShape& t) { return t.getNextRow(GVPCellPos(0, 2), 0); }) << "0,2";
    // Wrapping would land on (2, 0), which is covered by the area from (1, 0), so the search goes
    // on to column 3.
    QTest::newRow("down from the last row skips merged cells of row 0")
        << Move([](const GVXNewTableShape& t) { return t.getNextRow(GVPCellPos(1, 2), 1); }) << "3,0";
    QTest::newRow("down from the last row of the last column stays")
        << Move([](const GVXNewTableShape& t) { return t.getNextRow(GVPCellPos(3, 2), 1); }) << "3,2";
    QTest::newRow("up wraps to the last row of the previous column")
        << Move([](const GVXNewTableShape& t) { return t.getPreviousRow(GVPCellPos(3, 0), 1); }) << "2,2";
    // The origin's row is 1, so one up is row 0; counting from row 2 would stay in the area.
    QTest::newRow("up from a merged cell leaves its origin row")
        << Move([](const GVXNewTableShape& t) { return t.getPreviousRow(GVPCellPos(0, 2), 0); }) << "0,0";
    QTest::newRow("last cell") << Move([](const GVXNewTableShape& t) { return t.getLastGVPCell(); }) << "3,2";
}

void tst_GVXTableSelect::navigation()
{
    QFETCH(Move, move);
    QFETCH(QString, to);
    auto t = makeTable(4, 3);
    // No refit follows the merges: the moves take cell positions, not points, and have to answer
    // from the merged areas alone.
    t->MergeRange(1, 0, 2, 0);
    t->MergeRange(0, 1, 0, 2);
    QCOMPARE(pos(move(*t)), to);
}

void tst_GVXTableSelect::selectionGrowsOverMergedAreas_data()
{
    // A 4 x 3 table: (1, 0)-(2, 1) merged, and (2, 2)-(3, 2).
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // The start and end after growing, separated by a space.
    QTest::addColumn<QString>("grown");
    QTest::newRow("no merged cell touched") << "0,2" << "1,2" << "0,2 1,2";
    QTest::newRow("one cell of a merged area is the whole area") << "2,1" << "2,1" << "1,0 2,1";
    // (1, 1) belongs to the area (1, 0)-(2, 1), so the range takes in row 0 and column 2 and
    // becomes (0, 0)-(2, 1).
    QTest::newRow("from the left into the area") << "0,1" << "1,1" << "0,0 2,1";
    // The range touches both areas. The first pulls the start up to row 0, the second pushes the
    // end out to column 3.
    QTest::newRow("a grown area takes in the next one") << "1,1" << "2,2" << "1,0 3,2";
}

void tst_GVXTableSelect::selectionGrowsOverMergedAreas()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, grown);
    auto t = makeTable(4, 3);
    t->MergeRange(1, 0, 2, 1);
    t->MergeRange(2, 2, 3, 2);
    // The reverse of pos(). It expects a comma in the text, as it reads two parts without
    // checking.
    const auto parse = [](const QString& s) {
        const QStringList p = s.split(QLatin1Char(','));
        return GVPCellPos(p[0].toInt(), p[1].toInt());
    };
    t->setSelectedGVPCells(parse(from), parse(to));
    GVPCellPos start, end;
    t->getSelectedGVPCells(start, end, 0);
    QCOMPARE(pos(start) + QLatin1Char(' ') + pos(end), grown);
}

void tst_GVXTableSelect::rowsColumnsAndAll()
{
    auto t = makeTable(3, 2);
    // Command 2011 selects the whole table. The start is then the first cell, while the active
    // cell is the last.
    t->onSelect(2011);
    QCOMPARE(marks(*t), QStringLiteral("xxx|xxx"));
    QCOMPARE(pos(t->getSelectionStart()), QStringLiteral("0,0"));
    GVPCellPos active;
    t->getActiveGVPCellPos(active);
    QCOMPARE(pos(active), QStringLiteral("2,1"));

    auto u = makeTable(4, 3);
    QCOMPARE(u->selectRow(1), 1);
    QCOMPARE(marks(*u), QStringLiteral("....|xxxx|...."));
    QVERIFY(u->isRowSelected(1));
    QVERIFY(!u->isRowSelected(0));
    QVERIFY(!u->isColumnSelected(1));
    // Deselecting ends the selecting only: the cells stay listed.
    QCOMPARE(u->deselectRow(1), 1);
    // isSelecting and the list of selected cells are separate states: deselectRow ends the first,
    // and only ResetAllSelection empties the second.
    QVERIFY(!u->isSelecting());
    QList<GVPCell*> cells;
    u->GetSelectCells(cells);
    QCOMPARE(cells.size(), 4);
    u->ResetAllSelection();
    // Emptied before the second call, so that the four earlier entries can't affect the count.
    cells.clear();
    u->GetSelectCells(cells);
    QCOMPARE(cells.size(), 0);

    u->selectColumn(2);
    QCOMPARE(marks(*u), QStringLiteral("..x.|..x.|..x."));
    QVERIFY(u->isColumnSelected(2));
    QVERIFY(!u->isRowSelected(1));
    // Part of a row is no selected row; the whole table is every row.
    u->ResetAllSelection();
    u->setSelectedGVPCells(GVPCellPos(0, 1), GVPCellPos(2, 1));
    QVERIFY(!u->isRowSelected(1));
    u->selectAll();
    QVERIFY(u->isRowSelected(0) && u->isRowSelected(2) && u->isColumnSelected(3));
    int row = 0, column = 0;
    // Mind the order: row first here, unlike the column-first cell positions. Without a selection
    // both come back as -1.
    u->GetSelPos(row, column);
    QCOMPARE(row, 0);
    u->ResetAllSelection();
    u->GetSelPos(row, column);
    QCOMPARE(row, -1);
    QCOMPARE(column, -1);
}

void tst_GVXTableSelect::rubberBand()
{
    auto t = makeTable(3, 3);
    const GVPPoint a = centre(*t, 0, 1), b = centre(*t, 1, 2);
    // Gives the table a current cell outside the band. The marks below show that the band replaces
    // it: (2, 0) is no longer selected.
    t->HitTestGrid(centre(*t, 2, 0));
    QVERIFY(t->GetCurrentCell());
    // The band runs from centre to centre and so covers the corner cells only in part, but all
    // four cells are taken.
    t->SelectWithin(GVPRect(a.x, a.y, b.x, b.y));
    QCOMPARE(marks(*t), QStringLiteral("...|xx.|xx."));
    QVERIFY(t->isSelecting());
    QCOMPARE(pos(t->getSelectionStart()), QStringLiteral("0,1"));
    QCOMPARE(pos(t->getSelectionEnd()), QStringLiteral("1,2"));
    // The box goes out to the outer edges of the selected cells, not to the band that was drawn.
    const GVPRect box = t->GetMaxSelectRect();
    QCOMPARE(box.left, t->GetCell(0, 1)->GetCurrentBoundRect().left);
    QCOMPARE(box.bottom, t->GetCell(1, 2)->GetCurrentBoundRect().bottom);
}

void tst_GVXTableSelect::smallHitAndTextIndex()
{
    auto t = makeTable(3, 3);
    const GVPRect& b = t->GetCell(1, 2)->GetCurrentBoundRect();
    // Finds the cell without selecting it, unlike HitTestGrid further down, which marks the cell
    // it hits.
    QVERIFY(t->HitTestGridSmall(centre(*t, 1, 2)) == t->GetCell(1, 2));
    QCOMPARE(marks(*t), QStringLiteral("...|...|..."));
    // Within 4 of the cell's edge is no hit.
    QVERIFY(!t->HitTestGridSmall(GVPPoint(b.left + 3, (b.top + b.bottom) / 2)));
    // The index counts cells row by row: row 2 * 3 columns + column 1 = 7. setActiveText takes the
    // same index back.
    QCOMPARE(t->CheckTextHit(centre(*t, 1, 2)), 7);
    t->setActiveText(7);
    GVPCellPos active;
    t->getActiveGVPCellPos(active);
    QCOMPARE(pos(active), QStringLiteral("1,2"));
    // Nine cells have the indexes 0 to 8, so 30 names none and the active cell stays.
    t->setActiveText(30);
    t->getActiveGVPCellPos(active);
    QCOMPARE(pos(active), QStringLiteral("1,2"));
    // A press outside the inset rectangle keeps the current cell.
    QVERIFY(t->HitTestGrid(centre(*t, 0, 0)));
    QVERIFY(!t->HitTestGrid(GVPPoint(10, 10)));
    QCOMPARE(marks(*t), QStringLiteral("x..|...|..."));
}

void tst_GVXTableSelect::keyActions_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("marked");
    // From (1, 1) selected in a 3 x 3 table.
    QTest::newRow("2: start of the row") << 2 << 1 << "...|x..|...";
    QTest::newRow("3: top of the column") << 3 << 1 << ".x.|...|...";
    QTest::newRow("9: end of the row") << 9 << 1 << "...|..x|...";
    QTest::newRow("10: bottom of the column") << 10 << 1 << "...|...|.x.";
    QTest::newRow("14: anchor again, no move") << 14 << 1 << "...|.x.|...";
    QTest::newRow("15: nothing, result 0") << 15 << 0 << "...|.x.|...";
    // The result is 1 here as well, so it doesn't tell whether anything moved. Of the actions
    // listed, only 15 gives 0.
    QTest::newRow("an unknown action does nothing") << 42 << 1 << "...|.x.|...";
}

void tst_GVXTableSelect::keyActions()
{
    QFETCH(int, action);
    QFETCH(int, result);
    QFETCH(QString, marked);
    auto t = makeTable(3, 3);
    t->setSelectedGVPCells(GVPCellPos(1, 1), GVPCellPos(1, 1));
    QCOMPARE(t->executeAction(action, 0), result);
    QCOMPARE(marks(*t), marked);
}

void tst_GVXTableSelect::commands_data()
{
    QTest::addColumn<Act>("act");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("marked");
    QTest::newRow("insert one row before row 1, selected")
        << Act([](GVXNewTableShape& t) { t.InsertRowCol(0, 1, 0, 1); }) << 3 << 4 << "...|xxx|...|...";
    // The new row goes to the end, index 3, and becomes the selection.
    QTest::newRow("insert after without a selection appends a row")
        << Act([](GVXNewTableShape& t) { t.onInsert(2007, 1, 1); }) << 3 << 4 << "...|...|...|xxx";
    // Two columns are selected, so two are added: 3 + 2 = 5. The new columns 2 and 3 are marked in
    // every row, and the two cells selected before keep their marks in row 0.
    QTest::newRow("insert columns after the selection")
        << Act([](GVXNewTableShape& t) {
               t.setSelectedGVPCells(GVPCellPos(0, 0), GVPCellPos(1, 0));
               t.onInsert(2008, 1, 0);
           })
        << 5 << 3 << "xxxx.|..xx.|..xx.";
    // The table keeps its three rows, and the selection stays as well.
    QTest::newRow("deleting every row deletes nothing")
        << Act([](GVXNewTableShape& t) {
               t.onSelect(2011);
               t.onDelete(2009);
           })
        << 3 << 3 << "xxx|xxx|xxx";
    QTest::newRow("delete without a selection does nothing")
        << Act([](GVXNewTableShape& t) { t.onDelete(2010); }) << 3 << 3 << "...|...|...";
    QTest::newRow("delete the selected column")
        << Act([](GVXNewTableShape& t) {
               t.setSelectedGVPCells(GVPCellPos(1, 0), GVPCellPos(1, 2));
               t.onDelete(2010);
           })
        << 2 << 3 << "..|..|..";
    // The cell becomes three, which needs two more columns: 3 + 2 = 5. The three parts in row 1
    // are the new selection.
    QTest::newRow("split one cell into three columns")
        << Act([](GVXNewTableShape& t) {
               t.setSelectedGVPCells(GVPCellPos(1, 1), GVPCellPos(1, 1));
               t.SplitMarkedCells(0, 3);
           })
        << 5 << 3 << ".....|.xxx.|.....";
    QTest::newRow("split into fewer than 2 parts does nothing")
        << Act([](GVXNewTableShape& t) {
               t.setSelectedGVPCells(GVPCellPos(1, 1), GVPCellPos(1, 1));
               t.SplitMarkedCells(1, 1);
           })
        << 3 << 3 << "...|.x.|...";
    QTest::newRow("a cell text beyond the columns changes nothing")
        << Act([](GVXNewTableShape& t) { t.SetCellText(5, 0, QStringLiteral("x")); }) << 3 << 3 << "...|...|...";
}

void tst_GVXTableSelect::commands()
{
    QFETCH(Act, act);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QString, marked);
    auto t = makeTable(3, 3);
    act(*t);
    QCOMPARE(t->GetColumns(), columns);
    QCOMPARE(t->GetRows(), rows);
    QCOMPARE(marks(*t), marked);
    // The selection stays inside the grid.
    GVPCellPos start, end;
    // Matters most after a deletion: an end left at the old last column or row would name a cell
    // that is gone.
    t->getSelectedGVPCells(start, end, 0);
    QVERIFY(end.nCol < columns && end.nRow < rows);
    // The result is 1 while cells are being selected and 0 otherwise, whatever the command before
    // it was.
    QCOMPARE(t->DeleteMarked(), t->isSelecting() ? 1 : 0);
}

void tst_GVXTableSelect::pasteAddsRowsNotColumns()
{
    auto t = makeTable(3, 3);
    auto source = makeTable(2, 4);
    // Each text names its source cell, column then row: "s13" is column 1, row 3.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            source->SetCellText(c, r, QStringLiteral("s%1%2").arg(c).arg(r));
    t->setSelectedGVPCells(GVPCellPos(0, 1), GVPCellPos(0, 1));
    // Pasting starts at the selected cell (0, 1). Four source rows from row 1 on reach row 4, so
    // the table grows from 3 to 5 rows. The source stays owned by the test.
    QCOMPARE(t->PasteObject(source.get()), 1);
    QCOMPARE(t->GetRows(), 5);
    QCOMPARE(t->GetColumns(), 3);
    QCOMPARE(t->GetCellText(0, 0), QString());
    QCOMPARE(t->GetCellText(0, 1), QStringLiteral("s00"));
    QCOMPARE(t->GetCellText(1, 4), QStringLiteral("s13"));
    // Column 2 lies beside the two pasted columns, so its cell in the added row stays empty.
    QCOMPARE(t->GetCellText(2, 4), QString());
    QCOMPARE(t->PasteObject(nullptr), 0);

    // Wider than the target: the columns beyond its last are dropped.
    auto wide = makeTable(4, 1);
    wide->SetCellText(3, 0, QStringLiteral("lost"));
    wide->SetCellText(1, 0, QStringLiteral("kept"));
    auto narrow = makeTable(2, 2);
    narrow->setSelectedGVPCells(GVPCellPos(0, 0), GVPCellPos(0, 0));
    narrow->PasteObject(wide.get());
    QCOMPARE(narrow->GetColumns(), 2);
    QCOMPARE(narrow->GetCellText(1, 0), QStringLiteral("kept"));
}

void tst_GVXTableSelect::cloneCopiesCellsAndSizes()
{
    auto t = makeTable(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            t->SetCellText(c, r, QStringLiteral("%1%2").arg(c).arg(r));
    // The caller owns the new table, hence the unique_ptr. Both corners belong to the range, so
    // (1, 1)-(2, 2) gives 2 x 2 cells.
    std::unique_ptr<GVXNewTableShape> part(t->CloneRange(GVPCellPos(1, 1), GVPCellPos(2, 2)));
    QVERIFY(part);
    QCOMPARE(part->GetColumns(), 2);
    QCOMPARE(part->GetRows(), 2);
    QCOMPARE(part->GetCellText(0, 0), QStringLiteral("11"));
    QCOMPARE(part->GetCellText(1, 1), QStringLiteral("22"));
    for (int i = 0; i < 2; ++i) {
        // The clone isn't laid out here, so its stored sizes are read. They must equal the
        // laid-out sizes of the source, shifted by the range's start: column 0 against column 1.
        QCOMPARE(part->getTable()->getColumn(i)->m_nWidth, t->getGVXTableLayouter()->getColumnWidth(1 + i));
        QCOMPARE(part->getTable()->getRow(i)->m_nHeight, t->getGVXTableLayouter()->getRowHeight(1 + i));
    }
    // A reversed range gives no table.
    QVERIFY(!std::unique_ptr<GVXNewTableShape>(t->CloneRange(GVPCellPos(2, 2), GVPCellPos(1, 1))));
}

void tst_GVXTableSelect::templateColours_data()
{
    QTest::addColumn<QVector<int>>("flags");
    QTest::addColumn<QString>("colours");
    // Colour ids 7006 ... 7014 are the colours 6 ... 14; rows joined by "|".
    QTest::newRow("no flag: every cell the last colour") << QVector<int>{} << "14 14 14|14 14 14|14 14 14|14 14 14";
    // The bands count from the table's first row: even rows get 10, odd rows 12. Row 0 would be
    // 10, but the first row's colour goes before it.
    QTest::newRow("first row and banded rows") << QVector<int>{ 7000, 7004 } << "6 6 6|12 12 12|10 10 10|12 12 12";
    // The corner cell (0, 3) belongs to both the last row and the first column. It gets 7, the
    // last row's colour.
    QTest::newRow("last row before the first column")
        << QVector<int>{ 7001, 7002 } << "8 14 14|8 14 14|8 14 14|7 7 7";
    QTest::newRow("banded columns") << QVector<int>{ 7005 } << "11 13 11|11 13 11|11 13 11|11 13 11";
}

void tst_GVXTableSelect::templateColours()
{
    QFETCH(QVector<int>, flags);
    QFETCH(QString, colours);
    auto t = makeTable(3, 4);
    GVXTableTemplate tmpl;
    for (int i = 0; i < GVXTableTemplate::FLAG_COUNT; ++i)
        tmpl.m_aFlags[i] = flags.contains(GVXTableTemplate::FIRST_FLAG + i) ? 1 : 0;
    // Slot i gets the colour 6 + i, so a number found in a cell tells which slot it came from: 14
    // is slot 8, the last one.
    for (int i = 0; i < GVXTableTemplate::COLOR_COUNT; ++i)
        tmpl.m_aColors[i] = GVPColor(quint32(6 + i));
    QCOMPARE(t->ApplyCellStyles(tmpl), 1);
    QStringList rows;
    for (int r = 0; r < 4; ++r) {
        QStringList row;
        for (int c = 0; c < 3; ++c)
            row << QString::number(quint32(t->GetCellBkColor(c, r)));
        rows << row.join(QLatin1Char(' '));
    }
    QCOMPARE(rows.join(QLatin1Char('|')), colours);
}

void tst_GVXTableSelect::transformRules()
{
    auto t = makeTable(2, 2);
    // Starts with every bit of the first two bytes set, to show which bits TakeObjInfo clears; the
    // zero bytes further down show which ones it sets.
    quint8 info[3] = { 0xFF, 0xFF, 0x01 };
    t->TakeObjInfo(info);
    // Quarter turns and bit 3 allowed; of the second byte bits 5 and 6 stay
    // and bit 0 follows the printable byte; the third gains bit 1.
    QCOMPARE(int(info[0]), 0xFF);
    // Bit 0 is masked out because it depends on the shape. Of 0xFF only bits 5 and 6 are left:
    // 0x20 + 0x40 = 0x60.
    QCOMPARE(int(info[1] & ~0x01), 0x60);
    QCOMPARE(int(info[2]), 0x03);
    quint8 none[3] = { 0, 0, 0 };
    t->TakeObjInfo(none);
    QCOMPARE(int(none[0]), 0x0C);
    // 0x9E covers bits 1 to 4 and 7, the ones that must be clear in either case. Bits 0, 5 and 6
    // are left out of the check.
    QCOMPARE(int(none[1] & 0x9E), 0);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(tst_GVXTableSelect)
#include "tst_gvxtableselect.moc"
