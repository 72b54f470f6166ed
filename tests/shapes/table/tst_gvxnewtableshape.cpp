/*
 * Builds small tables through the shape's own calls and checks the grid that results. Cells are
 * addressed column first, then row, and ranges run from first column and row to last column and
 * row, both included. Tests of many cases turn the grid into a short string with one group per
 * table row, so that a misplaced cell is visible in the failure message. Others look at the cells,
 * rows and model behind the shape for spans, marks, heights and identity. A table has no cells
 * until init() has been called.
 */
#include "shapes/table/gvxnewtableshape.h"
#include "shapes/table/gvxtablemodel.h"

#include <QtTest/QtTest>

#include <cstdlib>

// The table shape's grid: size, cell texts and formats by range, inserted
// and deleted rows and columns, merged ranges and the selection.
class tst_GVXNewTableShape : public QObject
{
    Q_OBJECT

private slots:
    void identity();
    void initReplacesTheTable_data();
    void initReplacesTheTable();
    void rangesClipToTheTable_data();
    void rangesClipToTheTable();
    void insertKeepsTheCells_data();
    void insertKeepsTheCells();
    void mergeMarksTheCoveredCells();
    void reversedMergeDoesNothing_data();
    void reversedMergeDoesNothing();
    void deleteNeedsASelection();
    void insertedRowsTakeTheSizeAndSelection();
    void cellsBelongToTheShapesModel();
    void randomColourTakesThreeDraws();

private:
    static QString texts(const GVXNewTableShape &t);
};

// Writes the grid as text: cells side by side, rows parted by a bar, an empty cell as a dot. With
// "a" and "b" above "c" and "d" the result is "ab|cd". Texts should be one character long, or the
// columns can no longer be told apart.
QString tst_GVXNewTableShape::texts(const GVXNewTableShape &t)
{
    QStringList rows;
    for (int r = 0; r < t.GetRows(); ++r) {
        QStringList cells;
        for (int c = 0; c < t.GetColumns(); ++c)
            cells << (t.GetCellText(c, r).isEmpty() ? QStringLiteral(".") : t.GetCellText(c, r));
        rows << cells.join(QString());
    }
    return rows.join(QLatin1Char('|'));
}

void tst_GVXNewTableShape::identity()
{
    GVXNewTableShape t;
    QCOMPARE(int(t.GetObjIdentifier()), 172);
    QVERIFY(t.IsA(&GVXNewTableShape::CreateType));
    // A table must also be accepted wherever a rectangle shape is asked for.
    QVERIFY(t.IsA(&CGVRectShape::CreateType));
    QCOMPARE(t.GetRunValueKind(), int(CGVDrawShape::GVX_VALUE_TABLE));
}

// A size with a zero or negative part is refused as a whole: the 2 x 2 table stays with its text.
// An accepted size starts with empty cells, so "old" is gone.
void tst_GVXNewTableShape::initReplacesTheTable_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("gotColumns");
    QTest::addColumn<int>("gotRows");
    QTest::addColumn<QString>("text");
    QTest::newRow("3 x 4") << 3 << 4 << 3 << 4 << QString();
    QTest::newRow("no columns are refused") << 0 << 2 << 2 << 2 << "old";
    QTest::newRow("negative rows are refused") << 2 << -5 << 2 << 2 << "old";
    QTest::newRow("both negative are refused") << -1 << -1 << 2 << 2 << "old";
}

void tst_GVXNewTableShape::initReplacesTheTable()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, gotColumns);
    QFETCH(int, gotRows);
    QFETCH(QString, text);
    GVXNewTableShape t;
    // The earlier table with a text in its first cell is what tells a refused init() from one that
    // built a new table of the same size.
    t.init(2, 2);
    t.SetCellText(0, 0, QStringLiteral("old"));
    t.init(columns, rows);
    QCOMPARE(t.GetColumns(), gotColumns);
    QCOMPARE(t.GetRows(), gotRows);
    QCOMPARE(t.GetCellText(0, 0), text);
}

void tst_GVXNewTableShape::rangesClipToTheTable_data()
{
    QTest::addColumn<QRect>("range"); // first col, first row to last col, last row
    QTest::addColumn<QString>("bold");
    // A QRect made from two points keeps them as given, even when the second lies before the
    // first, so reversed ranges reach the shape unchanged.
    QTest::newRow("one cell") << QRect(QPoint(1, 1), QPoint(1, 1)) << "...|.x.|...";
    QTest::newRow("reversed range changes nothing") << QRect(QPoint(2, 1), QPoint(0, 0)) << "...|...|...";
    QTest::newRow("reversed columns change nothing") << QRect(QPoint(2, 0), QPoint(1, 2)) << "...|...|...";
    QTest::newRow("reversed rows change nothing") << QRect(QPoint(0, 2), QPoint(2, 1)) << "...|...|...";
    QTest::newRow("reversed past the end changes nothing") << QRect(QPoint(9, 9), QPoint(1, 1)) << "...|...|...";
    // The end is cut to the last cell, (2, 2), so columns and rows 1 and 2 change.
    QTest::newRow("past the end") << QRect(QPoint(1, 1), QPoint(9, 9)) << "...|.xx|.xx";
    QTest::newRow("before the start") << QRect(QPoint(-3, -3), QPoint(0, 0)) << "x..|...|...";
    // A range without any cell of the table must not be pulled onto the nearest one: moving both
    // corners to (2, 2) would wrongly mark the last cell.
    QTest::newRow("wholly outside") << QRect(QPoint(5, 5), QPoint(6, 6)) << "...|...|...";
}

void tst_GVXNewTableShape::rangesClipToTheTable()
{
    QFETCH(QRect, range);
    QFETCH(QString, bold);
    GVXNewTableShape t;
    t.init(3, 3);
    t.ChangeCellFontBold(range.left(), range.top(), range.right(), range.bottom(), 5);
    // Draws a map of the table with x for weight 700, so cells that should have been left alone
    // are checked along with the changed ones.
    QStringList rows;
    for (int r = 0; r < 3; ++r) {
        QString line;
        for (int c = 0; c < 3; ++c)
            line += t.GetCell(c, r)->m_nWeight == 700 ? QLatin1Char('x') : QLatin1Char('.');
        rows << line;
    }
    QCOMPARE(rows.join(QLatin1Char('|')), bold);
}

void tst_GVXNewTableShape::insertKeepsTheCells_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<QString>("result");
    // The grid starts as "ab|cd". A new row at 1 pushes c and d down to row 2, giving "ab|..|cd".
    QTest::newRow("row before the second") << 0 << 1 << 1 << true << "ab|..|cd";
    QTest::newRow("two rows past the end") << 0 << 9 << 2 << true << "ab|cd|..|..";
    QTest::newRow("column at the start") << 0 << 0 << 1 << false << ".ab|.cd";
    // A count of 0 stands for one, unlike a negative count, which inserts nothing.
    QTest::newRow("no count inserts one") << 0 << 0 << 0 << true << "..|ab|cd";
    QTest::newRow("negative place inserts at the start") << 0 << -1 << 1 << true << "..|ab|cd";
    QTest::newRow("negative count inserts nothing") << 0 << 1 << -2 << true << "ab|cd";
    QTest::newRow("place past the end appends") << 7 << 0 << 1 << false << "ab.|cd.";
}

void tst_GVXNewTableShape::insertKeepsTheCells()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(bool, rows);
    QFETCH(QString, result);
    GVXNewTableShape t;
    t.init(2, 2);
    t.SetCellText(0, 0, QStringLiteral("a"));
    t.SetCellText(1, 0, QStringLiteral("b"));
    t.SetCellText(0, 1, QStringLiteral("c"));
    t.SetCellText(1, 1, QStringLiteral("d"));
    // The last argument chooses the direction: 1 inserts rows at row, 0 inserts columns at col.
    t.InsertRowCol(col, row, count, rows ? 1 : 0);
    QCOMPARE(texts(t), result);
}

void tst_GVXNewTableShape::mergeMarksTheCoveredCells()
{
    GVXNewTableShape t;
    t.init(4, 4);
    t.MergeRange(1, 1, 2, 2);
    // The first cell of a merged area carries the spans and is not itself marked as merged; the
    // mark goes to the cells it covers.
    QCOMPARE(t.GetCell(1, 1)->m_nColSpan, 2);
    QCOMPARE(t.GetCell(1, 1)->m_nRowSpan, 2);
    QCOMPARE(t.GetCell(1, 1)->m_bMerged, 0);
    QCOMPARE(t.GetCell(2, 2)->m_bMerged, 1);
    QCOMPARE(t.GetCell(3, 3)->m_bMerged, 0);
    // A range partly outside merges what lies inside, widened to the
    // merged area it starts in; no span reaches past the table.
    t.MergeRange(2, 2, 9, 9);
    // The start (2, 2) is covered by the cell at (1, 1), so the area begins there, and the end is
    // cut from 9 to 3. Columns 1 to 3 give a span of 3, and the rows likewise.
    QCOMPARE(t.GetCell(1, 1)->m_nColSpan, 3);
    QCOMPARE(t.GetCell(1, 1)->m_nRowSpan, 3);
    QCOMPARE(t.GetCell(3, 3)->m_bMerged, 1);
    QCOMPARE(t.GetColumns(), 4);
    // Column 4 is the first one outside, and asking for it yields null.
    QVERIFY(!t.GetCell(4, 0));
}

// Neither direction may be swapped into order: one reversed direction is enough to make the whole
// merge do nothing.
void tst_GVXNewTableShape::reversedMergeDoesNothing_data()
{
    QTest::addColumn<QRect>("range"); // first col, first row to last col, last row
    QTest::newRow("both reversed") << QRect(QPoint(2, 2), QPoint(1, 1));
    QTest::newRow("columns reversed") << QRect(QPoint(2, 1), QPoint(1, 2));
    QTest::newRow("rows reversed") << QRect(QPoint(1, 2), QPoint(2, 1));
    QTest::newRow("reversed from past the end") << QRect(QPoint(9, 9), QPoint(0, 0));
}

void tst_GVXNewTableShape::reversedMergeDoesNothing()
{
    QFETCH(QRect, range);
    GVXNewTableShape t;
    t.init(4, 4);
    t.MergeRange(range.left(), range.top(), range.right(), range.bottom());
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const GVPCell* cell = t.GetCell(c, r);
            // A failed QVERIFY leaves the function, so a null cell is never dereferenced below.
            QVERIFY(cell);
            QCOMPARE(cell->m_bMerged, 0);
            QCOMPARE(cell->m_nColSpan, 1);
            QCOMPARE(cell->m_nRowSpan, 1);
        }
    QCOMPARE(t.GetColumns(), 4);
    QCOMPARE(t.GetRows(), 4);
}

void tst_GVXNewTableShape::deleteNeedsASelection()
{
    GVXNewTableShape t;
    t.init(2, 3);
    // Nothing has been selected yet, so this call leaves all three rows in place.
    t.DeleteRowCol(0, 0, 0, 0, 1);
    QCOMPARE(t.GetRows(), 3);
    t.SelectRange(0, 0, 1, 1);
    QVERIFY(t.HasSelection());
    // A row outside the table goes nowhere, but the selecting ends; the
    // cells keep their marks.
    t.DeleteRowCol(0, 5, 0, 5, 1);
    QCOMPARE(t.GetRows(), 3);
    QVERIFY(!t.isSelecting());
    QVERIFY(t.HasSelection());
    // The delete above ended the selecting although it removed nothing, so the range is selected
    // again before the delete that has to work.
    t.SelectRange(0, 0, 1, 1);
    t.DeleteRowCol(0, 1, 0, 1, 1);
    QCOMPARE(t.GetRows(), 2);
    // A range wholly outside selects nothing and leaves no earlier mark standing.
    t.SelectRange(9, 9, 9, 9);
    QVERIFY(!t.HasSelection());
    t.SelectRange(0, 0, 0, 0);
    t.ResetAllSelection();
    // The last argument 0 asks for a column. After the reset it stays, just as the row did at the
    // start.
    t.DeleteRowCol(0, 0, 0, 0, 0);
    QCOMPARE(t.GetColumns(), 2);
}

void tst_GVXNewTableShape::insertedRowsTakeTheSizeAndSelection()
{
    GVXNewTableShape t;
    t.init(3, 3);
    GVXTableModel* model = t.getTable();
    // The pointer follows this row through the insertion, which moves it from place 1 to place 2.
    GVXTableRow* old = model->getRow(1);
    old->m_nHeight = 44;
    // The count of 0 inserts one row.
    t.InsertRowCol(0, 1, 0, 1);
    QCOMPARE(t.GetRows(), 4);
    // Each row after a new one takes the new one's height, the old row too.
    QVERIFY(model->getRow(1) != old);
    QCOMPARE(model->getRow(2), old);
    QCOMPARE(model->getRow(1)->m_nHeight, 30);
    QCOMPARE(old->m_nHeight, 30);
    for (int c = 0; c < 3; ++c) {
        // The inserted row becomes the selected one; the row it pushed down is not selected.
        QCOMPARE(t.GetCell(c, 1)->m_bSelected, 1);
        QCOMPARE(t.GetCell(c, 2)->m_bSelected, 0);
    }
}

void tst_GVXNewTableShape::cellsBelongToTheShapesModel()
{
    GVXNewTableShape t;
    // Before init() the table has no rows, and asking for a cell gives null instead of failing.
    QCOMPARE(t.GetRows(), 0);
    QVERIFY(!t.GetCell(0, 0));
    t.init(2, 2);
    QVERIFY(t.getTable());
    QCOMPARE(t.GetCell(1, 1)->getModel(), t.getTable());
    // The new grid is laid out fitted into (0, 0, 100, 100).
    QCOMPARE(t.GetTableRect(), GVPRect(0, 0, 99, 99));
}

// Red, green and blue from three successive draws, each below 255.
void tst_GVXNewTableShape::randomColourTakesThreeDraws()
{
    for (unsigned seed : { 1u, 7u, 2026u }) {
        std::srand(seed);
        // The draws must happen in the order red, green, blue. Declarators in one declaration are
        // evaluated from left to right, whereas three calls inside a single expression could run
        // in any order.
        const quint32 r = quint32(std::rand() % 255), g = quint32(std::rand() % 255), b = quint32(std::rand() % 255);
        // Seeding again replays the same three numbers, so both functions must return the colour
        // computed above.
        std::srand(seed);
        QCOMPARE(quint32(xxxxGetRandomColor()), r | (g << 8) | (b << 16));
        std::srand(seed);
        QCOMPARE(quint32(xxxxGetRandomColor1()), r | (g << 8) | (b << 16));
    }
    std::srand(3);
    // A remainder of 255 is at most 254, so no channel reaches 255, and the top byte stays 0. The
    // fixed seed makes the 200 colours the same on each run with the same library.
    for (int i = 0; i < 200; ++i) {
        const quint32 c = quint32(xxxxGetRandomColor());
        QVERIFY((c & 0xFF) < 255 && ((c >> 8) & 0xFF) < 255 && ((c >> 16) & 0xFF) < 255 && (c >> 24) == 0);
    }
}

QTEST_MAIN(tst_GVXNewTableShape)
#include "tst_gvxnewtableshape.moc"
