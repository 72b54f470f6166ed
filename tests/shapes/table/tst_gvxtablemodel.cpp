/*
 * Builds small tables, changes them through the model and checks the resulting grid, its objects
 * and their lifetimes. Many tests let table() make a shape that m_shape owns and then work on the
 * model from getTable(), so that model is used only while the shape is alive. Structural tests
 * feed a short command script to tablegrid::run, compare the text from tablegrid::render and
 * expect an empty string from tablegrid::checkGrid. Cells are addressed column first, and rows and
 * columns count from 0.
 */
#include "shapes/table/gvxnewtableshape.h"
#include "shapes/table/gvxtablemodel.h"
#include "tablegrid.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

// The table model: its grid of rows, columns and cells, spans kept right
// through inserts and removals, optimising, copies, undo and lifetimes.
class tst_GVXTableModel : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the slot ending in _data first, then calls the slot without that ending once per
    // data row, so the two names have to stay in step.
    void emptyInitMakesNothing_data();
    void emptyInitMakesNothing();
    void newTableIsBanded();
    void insertedHeaderRowKeepsTheOldOne();
    void insertPastTheEndAppends();
    void structuralChanges_data();
    void structuralChanges();
    void mergedTextsJoinWithLineBreaks();
    void mergeContent_data();
    void mergeContent();
    void removedCellsLeaveTheGridButStayRegistered();
    void undoPutsTheSameObjectsBack();
    void copySharesNothing();
    void disposeEmptiesTheModel();
    void randomChangesKeepTheGridWhole();

private:
    static GVXNewTableShape* table(int columns, int rows);
    // Holds the table of the running test. A reset destroys the previous shape, so model, row and
    // cell pointers taken from it must not be used afterwards.
    std::unique_ptr<GVXNewTableShape> m_shape;
};

GVXNewTableShape* tst_GVXTableModel::table(int columns, int rows)
{
    auto* t = new GVXNewTableShape;
    t->init(columns, rows);
    return t;
}

void tst_GVXTableModel::emptyInitMakesNothing_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("no columns") << 0 << 3;
    QTest::newRow("no rows") << 3 << 0;
}

void tst_GVXTableModel::emptyInitMakesNothing()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    GVXNewTableShape owner;
    GVXTableModel m(&owner);
    // One count of zero suppresses both: 3 columns with 0 rows must report 0 columns as well.
    m.init(columns, rows);
    QCOMPARE(m.getRowCount(), 0);
    QCOMPARE(m.getColumnCount(), 0);
    QVERIFY(!m.getGVPCell(0, 0));
    QVERIFY(!m.getRow(0));
    QVERIFY(!m.getColumn(0));
    QVERIFY(!m.getGVPCellRangeByPosition(0, 0, 0, 0));
    QCOMPARE(m.getRows()->getCount(), 0);
    QVERIFY(!m.getColumns()->hasElements());
    // Without an owner no cell can be made: nothing is inserted.
    GVXTableModel orphan(nullptr);
    orphan.insertRows(0, 2);
    QCOMPARE(orphan.getRowCount(), 0);
}

void tst_GVXTableModel::newTableIsBanded()
{
    m_shape.reset(table(3, 4));
    const GVXTableModel* m = m_shape->getTable();
    // Row 0 has the header fill and the rows below alternate: 1 and 3 share 0xE9EDF4, row 2 has
    // 0xD0D8E8.
    const quint32 fills[4] = { 0x4F81BD, 0xE9EDF4, 0xD0D8E8, 0xE9EDF4 };
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(quint32(m->getGVPCell(c, r)->m_crFill), fills[r]);
            QCOMPARE(quint32(m->getGVPCell(c, r)->m_crFont), r == 0 ? 0xFFFFFFu : 0u);
        }
        QCOMPARE(m->getRow(r)->m_nRow, r);
    }
    QCOMPARE(m->getColumn(2)->m_nColumn, 2);
    // Right and bottom are exclusive ends, so they equal the counts: 3 here, although the last
    // column is 2.
    QCOMPARE(m->getRight(), 3);
    QCOMPARE(m->getBottom(), 4);
}

void tst_GVXTableModel::insertedHeaderRowKeepsTheOldOne()
{
    m_shape.reset(table(3, 4));
    GVXTableModel* m = m_shape->getTable();
    // The new row takes the header fill because of its place, while the old header, now row 1,
    // keeps the fill it had. Rows are shifted without being recoloured: row 2 still shows the
    // 0xE9EDF4 it got as row 1.
    m->insertRows(0, 1);
    QCOMPARE(m->getRowCount(), 5);
    QCOMPARE(quint32(m->getGVPCell(0, 0)->m_crFill), 0x4F81BDu);
    QCOMPARE(quint32(m->getGVPCell(0, 1)->m_crFill), 0x4F81BDu);
    QCOMPARE(quint32(m->getGVPCell(0, 2)->m_crFill), 0xE9EDF4u);
    QCOMPARE(m->getRow(1)->m_nRow, 1);
    QVERIFY(m->isModified());
}

void tst_GVXTableModel::insertPastTheEndAppends()
{
    m_shape.reset(table(2, 4));
    GVXTableModel* m = m_shape->getTable();
    GVPCell* last = m->getGVPCell(1, 3);
    // Place 10 is beyond the 4 rows and is pulled back to 4. The new rows are banded by their
    // final places: even row 4 gets 0xD0D8E8, odd row 5 gets 0xE9EDF4.
    m->insertRows(10, 2);
    QCOMPARE(m->getRowCount(), 6);
    QCOMPARE(m->getGVPCell(1, 3), last);
    QCOMPARE(m->getRow(4)->m_nRow, 4);
    QCOMPARE(quint32(m->getGVPCell(0, 4)->m_crFill), 0xD0D8E8u);
    QCOMPARE(quint32(m->getGVPCell(0, 5)->m_crFill), 0xE9EDF4u);
    m->insertColumns(7, 1);
    QCOMPARE(m->getColumnCount(), 3);
    QVERIFY(m->getGVPCell(2, 5));
}

void tst_GVXTableModel::structuralChanges_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // Commands are separated by semicolons. m takes column, row, column span and row span; ir, ic,
    // rr and rc insert or remove rows or columns, given a place and a count; o optimizes.
    QTest::addColumn<QString>("commands");
    // A bar separates rows. A dot is a plain cell, m a cell covered by a merge, and 2x1 an origin
    // spanning 2 columns and 1 row.
    QTest::addColumn<QString>("grid");
    // The span covers rows 0 and 1. A row put in at 1 falls between them and joins the span, 2 + 1
    // = 3; put in at 2, as in the next case, it lies just below and the span stays 2.
    QTest::newRow("row inserted inside a span widens it")
        << 2 << 3 << "m 0 0 1 2; ir 1 1" << "1x3 .|m .|m .|. .";
    QTest::newRow("row inserted below a span leaves it")
        << 2 << 3 << "m 0 0 1 2; ir 2 1" << "1x2 .|m .|. .|. .";
    QTest::newRow("row removed inside a span shrinks it")
        << 1 << 4 << "m 0 0 1 3; rr 1 1" << "1x2|m|.";
    // The origin carries the span, so when row 0 goes the cell below has to become the origin with
    // 3 - 1 = 2 rows. Otherwise the remaining cells would stay covered by nothing.
    QTest::newRow("origin row removed: the next row takes over")
        << 1 << 4 << "m 0 0 1 3; rr 0 1" << "1x2|m|.";
    QTest::newRow("removal past the end is clipped") << 2 << 4 << "rr 2 10" << ". .|. .";
    QTest::newRow("removal at a bad place does nothing") << 2 << 2 << "rr 2 1; rr -1 1; rc 0 0" << ". .|. .";
    QTest::newRow("column inserted inside a span widens it")
        << 3 << 2 << "m 0 0 2 1; ic 1 2" << "4x1 m m m .|. . . . .";
    QTest::newRow("origin column removed: the next column takes over")
        << 3 << 2 << "m 0 0 3 2; rc 0 1" << "2x2 m|m m";
    QTest::newRow("column removed inside a 2x2 span")
        << 3 << 3 << "m 1 1 2 2; rc 2 1" << ". .|. 1x2|. m";
    // Both cells of column 1 are covered, so the column can go and the spans fall back from 2 to
    // 1. A single visible cell keeps a column, as in the next case, where row 2 is uncovered.
    QTest::newRow("optimize drops a column merged into column 0")
        << 2 << 2 << "m 0 0 2 1; m 0 1 2 1; o" << ".|.";
    QTest::newRow("optimize keeps rows and columns with a visible cell")
        << 3 << 3 << "m 0 0 2 2; o" << "2x2 m .|m m .|. . .";
    QTest::newRow("optimize keeps a table with visible cells") << 2 << 2 << "o" << ". .|. .";
    QTest::newRow("negative insert does nothing") << 1 << 1 << "ir -1 1; ic -2 1; ir 0 -3" << ".";
}

void tst_GVXTableModel::structuralChanges()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QString, commands);
    QFETCH(QString, grid);
    m_shape.reset(table(columns, rows));
    GVXTableModel* m = m_shape->getTable();
    tablegrid::run(*m, commands);
    QCOMPARE(tablegrid::render(*m), grid);
    QCOMPARE(tablegrid::checkGrid(*m), QString());
    for (int r = 0; r < m->getRowCount(); ++r)
        QCOMPARE(m->getRow(r)->m_nRow, r);
    for (int c = 0; c < m->getColumnCount(); ++c)
        QCOMPARE(m->getColumn(c)->m_nColumn, c);
}

void tst_GVXTableModel::mergedTextsJoinWithLineBreaks()
{
    m_shape.reset(table(2, 2));
    GVXTableModel* m = m_shape->getTable();
    m->getColumn(0)->m_nWidth = 40;
    m->getColumn(1)->m_nWidth = 25;
    m->getRow(0)->m_nHeight = 11;
    m->getRow(1)->m_nHeight = 12;
    m->getGVPCell(0, 0)->m_strText = QStringLiteral("a");
    m->getGVPCell(1, 0)->m_strText = QStringLiteral("b");
    m->getGVPCell(1, 1)->m_strText = QStringLiteral("d");
    // Texts are joined row by row, left to right. The empty cell (0, 1) adds no blank line between
    // b and d.
    m->merge(0, 0, 2, 2);
    QCOMPARE(m->getGVPCell(0, 0)->m_strText, QStringLiteral("a\nb\nd"));
    // Merging all of it leaves one cell with the sizes added up.
    m->optimize();
    QCOMPARE(tablegrid::render(*m), QStringLiteral("."));
    // 40 + 25 = 65 and 11 + 12 = 23: a dropped column or row passes its size on, so the table
    // keeps its overall size.
    QCOMPARE(m->getColumn(0)->m_nWidth, 65);
    QCOMPARE(m->getRow(0)->m_nHeight, 23);
}

void tst_GVXTableModel::mergeContent_data()
{
    QTest::addColumn<QString>("mine");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("result");
    // The break depends on the other text alone: it is added even when nothing stands before it,
    // and left out when the other text is empty.
    QTest::newRow("into an empty cell") << "" << "b" << "\nb";
    QTest::newRow("from an empty cell") << "a" << "" << "a";
    QTest::newRow("both") << "a" << "b" << "a\nb";
}

void tst_GVXTableModel::mergeContent()
{
    QFETCH(QString, mine);
    QFETCH(QString, other);
    GVPCell a, b;
    a.m_strText = mine;
    b.m_strText = other;
    a.mergeContent(b);
    QTEST(a.m_strText, "result");
}

void tst_GVXTableModel::removedCellsLeaveTheGridButStayRegistered()
{
    m_shape.reset(table(2, 3));
    GVXTableModel* m = m_shape->getTable();
    GVPCell* gone = m->getGVPCell(1, 1);
    qint32 c = -1, r = -1;
    QVERIFY(m->getGVPCellPos(gone, c, r));
    QCOMPARE(c, 1);
    QCOMPARE(r, 1);
    m->removeRows(1, 1);
    QVERIFY(!m->getGVPCellPos(gone, c, r));
    // The table was made with 2 * 3 = 6 cells and 3 rows. The counts must not fall, because undo
    // needs the removed objects again.
    QCOMPARE(m->registeredCells(), 6);
    QCOMPARE(m->registeredRows(), 3);
    // The removed cell lives on for undo, still linked to its model.
    QCOMPARE(gone->getModel(), m);
}

void tst_GVXTableModel::undoPutsTheSameObjectsBack()
{
    m_shape.reset(table(3, 3));
    GVXTableModel* m = m_shape->getTable();
    GVXTableRow* row = m->getRow(1);
    m->removeRows(1, 1);
    // Undo gets the very object that was removed. A row is handed back alone, while a column,
    // further down, needs its cells too, listed from the top row down.
    m->UndoRemoveRows(1, { row });
    QCOMPARE(m->getRow(1), row);
    QCOMPARE(row->m_nRow, 1);

    QVector<GVPCell*> cells;
    for (int r = 0; r < 3; ++r)
        cells << m->getGVPCell(2, r);
    GVXTableColumn* column = m->getColumn(2);
    m->removeColumns(2, 1);
    QCOMPARE(m->getColumnCount(), 2);
    m->UndoRemoveColumns(2, { column }, cells);
    QCOMPARE(m->getColumn(2), column);
    for (int r = 0; r < 3; ++r)
        QCOMPARE(m->getGVPCell(2, r), cells.at(r));

    m->insertRows(0, 2);
    m->UndoInsertRows(0, 2);
    QCOMPARE(m->getRow(1), row);
    m->insertColumns(1, 1);
    m->UndoInsertColumns(1, 1);
    QCOMPARE(m->getGVPCell(2, 0), cells.at(0));
    QCOMPARE(tablegrid::checkGrid(*m), QString());
}

void tst_GVXTableModel::copySharesNothing()
{
    m_shape.reset(table(2, 3));
    GVXTableModel* m = m_shape->getTable();
    m->merge(0, 1, 2, 2);
    m->getGVPCell(0, 1)->m_strText = QStringLiteral("x");
    m->getGVPCell(1, 0)->m_crFill = 0x123456;
    m->getRow(2)->m_nHeight = 77;
    m->getRow(2)->setName(QStringLiteral("row"));
    m->getColumn(1)->m_nWidth = 55;
    m->getColumn(1)->setName(QStringLiteral("col"));
    GVXTableModel copy(m_shape.get(), m);
    QCOMPARE(tablegrid::render(copy), tablegrid::render(*m));
    QCOMPARE(copy.getGVPCell(0, 1)->m_strText, QStringLiteral("x"));
    QCOMPARE(quint32(copy.getGVPCell(1, 0)->m_crFill), 0x123456u);
    QCOMPARE(copy.getRow(2)->m_nHeight, 77);
    QCOMPARE(copy.getRow(2)->getName(), QStringLiteral("row"));
    QCOMPARE(copy.getColumn(1)->m_nWidth, 55);
    // A column's name does not travel with its copy.
    QCOMPARE(copy.getColumn(1)->getName(), QString());
    for (int r = 0; r < 3; ++r) {
        // A shared object would let an edit of one table show in the other, and both models would
        // try to free it.
        QVERIFY(copy.getRow(r) != m->getRow(r));
        for (int c = 0; c < 2; ++c)
            QVERIFY(copy.getGVPCell(c, r) != m->getGVPCell(c, r));
    }
}

void tst_GVXTableModel::disposeEmptiesTheModel()
{
    m_shape.reset(table(3, 3));
    GVXTableModel* m = m_shape->getTable();
    // The results are dropped: the calls make sure dispose() runs on a model whose collections
    // were already asked for. The changes after them leave some objects in the grid and some
    // removed from it, and both kinds have to be released.
    m->getRows();
    m->getColumns();
    m->removeRows(0, 2);
    m->insertColumns(1, 2);
    m->dispose();
    QCOMPARE(m->getRowCount(), 0);
    QCOMPARE(m->registeredCells(), 0);
    QCOMPARE(m->registeredRows(), 0);
    QCOMPARE(m->registeredColumns(), 0);
    // A second dispose and the destructor find nothing left to free.
    m->dispose();
}

void tst_GVXTableModel::randomChangesKeepTheGridWhole()
{
    QRandomGenerator rng(77);
    for (int round = 0; round < 60; ++round) {
        m_shape.reset(table(1 + int(rng.bounded(4)), 1 + int(rng.bounded(4))));
        GVXTableModel* m = m_shape->getTable();
        QStringList done;
        for (int step = 0; step < 25; ++step) {
            const int cols = m->getColumnCount(), rows = m->getRowCount();
            QString command;
            switch (rng.bounded(7)) {
            case 0:
                command = QStringLiteral("ir %1 %2").arg(rng.bounded(rows + 1)).arg(1 + rng.bounded(2));
                break;
            case 1:
                command = QStringLiteral("ic %1 %2").arg(rng.bounded(cols + 1)).arg(1 + rng.bounded(2));
                break;
            case 2:
                // At most rows - 1 rows go, so one is left: with 3 rows the count is 1 or 2. Near
                // the end the count can run past the last row, which exercises the clipping too.
                if (rows > 1)
                    command = QStringLiteral("rr %1 %2").arg(rng.bounded(rows)).arg(1 + rng.bounded(rows - 1));
                break;
            case 3:
                if (cols > 1)
                    command = QStringLiteral("rc %1 %2").arg(rng.bounded(cols)).arg(1 + rng.bounded(cols - 1));
                break;
            case 4:
            // Two of the seven draws lead here, so merges come up twice as often as each other
            // change. M takes two inclusive corners, not spans: with 4 columns and l = 1 the right
            // one is 1 to 3.
            case 5: {
                const int l = rng.bounded(cols), t = rng.bounded(rows);
                command = QStringLiteral("M %1 %2 %3 %4")
                              .arg(l)
                              .arg(t)
                              .arg(l + rng.bounded(cols - l))
                              .arg(t + rng.bounded(rows - t));
                break;
            }
            default: {
                // A split works on a whole cell or merged area, as selected.
                qint32 c = rng.bounded(cols), r = rng.bounded(rows);
                // c and r are both input and result: a covered cell is replaced by its origin,
                // whose spans give the far corner. An origin at column 1 spanning 3 columns ends
                // at 1 + 3 - 1 = 3.
                gvxFindMergeOriginx(m, c, r, c, r);
                const GVPCell* cell = m->getGVPCell(c, r);
                const int parts = 1 + int(rng.bounded(3));
                const bool down = rng.bounded(2);
                command = QStringLiteral("s %1 %2 %3 %4 %5 %6")
                              .arg(c)
                              .arg(r)
                              .arg(c + cell->getColumnSpan() - 1)
                              .arg(r + cell->getRowSpan() - 1)
                              .arg(down ? 0 : parts)
                              .arg(down ? parts : 0);
            }
            }
            if (command.isEmpty())
                continue;
            done << command;
            tablegrid::run(*m, command);
            // Checked after each step, so the last command in the message is the one that broke
            // the grid. With the fixed seed the same sequence comes up again on the next run.
            const QString fault = tablegrid::checkGrid(*m);
            QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral(" after ") + done.join(QStringLiteral("; "))
                                                 + QStringLiteral(" -> ") + tablegrid::render(*m)));
        }
    }
}

// The test class is declared in a source file, so the .moc include below is needed to supply its
// meta-object.
QTEST_MAIN(tst_GVXTableModel)
#include "tst_gvxtablemodel.moc"
