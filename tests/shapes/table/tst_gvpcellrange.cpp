/*
 * Tests how cell ranges and cursors of a table model merge, split, move and address cells. Most
 * tests are driven by data: a row gives a grid size or a command string for tablegrid::run, and
 * the outcome is compared as text from tablegrid::render or as a rectangle. Each test gets its
 * model from table(), which replaces the shape held by the fixture. Where cells are merged or
 * split from a data row, tablegrid::checkGrid or the rendered grid also shows that no cell is left
 * in a broken area.
 */
#include "shapes/table/gvpcellrange.h"
#include "shapes/table/gvxnewtableshape.h"
#include "shapes/table/gvxtablemodel.h"
#include "tablegrid.h"

#include <QtTest/QtTest>

// Cell ranges and cursors: which rectangles can merge, merging, splitting,
// finding a merged cell's origin and moving a cursor.
class tst_GVPCellRange : public QObject
{
    Q_OBJECT

private slots:
    void mergeable_data();
    void mergeable();
    void mergeJoinsTextsInReadingOrder();
    void mergeOrigin_data();
    void mergeOrigin();
    void split_data();
    void split();
    void splitWidths_data();
    void splitWidths();
    void cursorMoves_data();
    void cursorMoves();
    void rangesInsideRanges();

private:
    // The model belongs to the shape kept in m_shape. The next call replaces that shape, so a
    // pointer from an earlier call must not be used afterwards.
    GVXTableModel* table(int columns, int rows);
    std::unique_ptr<GVXNewTableShape> m_shape;
};

GVXTableModel* tst_GVPCellRange::table(int columns, int rows)
{
    m_shape.reset(new GVXNewTableShape);
    m_shape->init(columns, rows);
    return m_shape->getTable();
}

void tst_GVPCellRange::mergeable_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QRect>("cursor"); // left, top to right, bottom
    QTest::addColumn<bool>("mergeable");
    QTest::addColumn<QRect>("merged");
    QTest::addColumn<bool>("unmergeable");
    // Stands for no result in the refused rows; the test does not compare it there.
    const QRect none;
    QTest::newRow("single cell") << "" << QRect(QPoint(1, 1), QPoint(1, 1)) << false << none << false;
    QTest::newRow("plain 2x2") << "" << QRect(QPoint(0, 0), QPoint(1, 1)) << true << QRect(QPoint(0, 0), QPoint(1, 1))
                               << false;
    // In these rows isUnmergeable is expected to be true exactly when the origin of a merged area
    // lies inside the cursor. Here the origin 0,0 does, but its area reaches column 1 outside the
    // cursor, so merging is refused.
    QTest::newRow("origin reaching past the right edge")
        << "m 0 0 2 1" << QRect(QPoint(0, 0), QPoint(0, 2)) << false << none << true;
    // The origin 0,0 lies outside the cursor, so there is nothing to unmerge, yet the merge takes
    // it in and grows to columns 0 to 2.
    QTest::newRow("start inside an area widens to its origin")
        << "m 0 0 2 2" << QRect(QPoint(1, 0), QPoint(2, 1)) << true << QRect(QPoint(0, 0), QPoint(2, 1)) << false;
    QTest::newRow("end merged into the start's area")
        << "m 0 0 2 2" << QRect(QPoint(0, 0), QPoint(1, 1)) << false << none << true;
    // The end cell 1,1 is an origin two columns wide, so the end moves to 2,1 and the merged cell
    // is three columns wide.
    QTest::newRow("end origin widens the end")
        << "m 1 1 2 1" << QRect(QPoint(0, 0), QPoint(1, 1)) << true << QRect(QPoint(0, 0), QPoint(2, 1)) << true;
    QTest::newRow("area sticking out below") << "m 0 1 1 2" << QRect(QPoint(0, 0), QPoint(1, 1)) << false << none
                                             << true;
}

void tst_GVPCellRange::mergeable()
{
    QFETCH(QString, before);
    QFETCH(QRect, cursor);
    QFETCH(bool, mergeable);
    QFETCH(QRect, merged);
    QFETCH(bool, unmergeable);
    GVXTableModel* m = table(4, 3);
    tablegrid::run(*m, before);
    std::unique_ptr<GVPCellCursor> c(m->createCursorByRangeNew(cursor.left(), cursor.top(), cursor.right(),
                                                              cursor.bottom()));
    GVPCellPos start, end;
    QCOMPARE(c->GetMergedSelection(start, end), mergeable);
    QCOMPARE(c->isMergeable(), mergeable);
    QCOMPARE(c->isUnmergeable(), unmergeable);
    if (mergeable)
        QCOMPARE(QRect(QPoint(start.nCol, start.nRow), QPoint(end.nCol, end.nRow)), merged);
    const QString grid = tablegrid::render(*m);
    // Called for refused rows as well: merge() has to refuse by itself and leave the grid as it
    // was.
    c->merge();
    if (!mergeable)
        QCOMPARE(tablegrid::render(*m), grid);
    else
        QCOMPARE(m->getGVPCell(merged.left(), merged.top())->getColumnSpan(), merged.width());
    QCOMPARE(tablegrid::checkGrid(*m), QString());
}

void tst_GVPCellRange::mergeJoinsTextsInReadingOrder()
{
    GVXTableModel* m = table(3, 3);
    const char* texts[2][2] = { { "o", "b" }, { "c", "d" } };
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            m->getGVPCell(c, r)->m_strText = QString::fromLatin1(texts[r][c]);
    std::unique_ptr<GVPCellCursor> cursor(m->createCursorByRangeNew(0, 0, 1, 1));
    // Cleared after the texts are filled in, so the flag seen below was set by the merge.
    m->setModified(false);
    cursor->merge();
    QVERIFY(m->isModified());
    QCOMPARE(tablegrid::render(*m), QStringLiteral("2x2 m .|m m .|. . ."));
    QCOMPARE(m->getGVPCell(0, 0)->m_strText, QStringLiteral("o\nb\nc\nd"));
    // Covered cells keep their own texts.
    QCOMPARE(m->getGVPCell(1, 1)->m_strText, QStringLiteral("d"));
    // All of a 2x2 table merged leaves one cell.
    m = table(2, 2);
    // Merging the whole table leaves columns and rows without a cell of their own. They are
    // dropped, and their sizes go to the ones that stay.
    cursor.reset(m->createCursorByRangeNew(0, 0, 1, 1));
    cursor->merge();
    QCOMPARE(tablegrid::render(*m), QStringLiteral("."));
    // The shape laid the new table out as 50 + 51 by 50 + 50.
    QCOMPARE(m->getColumn(0)->m_nWidth, 101);
    QCOMPARE(m->getRow(0)->m_nHeight, 100);
}

void tst_GVPCellRange::mergeOrigin_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QPoint>("origin");
    QTest::newRow("two rows up, one column left") << "m 1 0 2 3" << QPoint(2, 2) << true << QPoint(1, 0);
    QTest::newRow("same row") << "m 0 1 4 1" << QPoint(3, 1) << true << QPoint(0, 1);
    QTest::newRow("same column") << "m 2 0 1 3" << QPoint(2, 2) << true << QPoint(2, 0);
    QTest::newRow("beside another area") << "m 0 0 1 3; m 1 0 3 3" << QPoint(3, 2) << true << QPoint(1, 0);
    QTest::newRow("plain cell is its own origin") << "m 1 0 2 3" << QPoint(0, 2) << true << QPoint(0, 2);
    // A position without a cell counts as its own origin and is reported as found. In this table
    // found is true throughout; false is expected for a null model alone.
    QTest::newRow("outside the table") << "" << QPoint(9, 9) << true << QPoint(9, 9);
}

void tst_GVPCellRange::mergeOrigin()
{
    QFETCH(QString, before);
    QFETCH(QPoint, cell);
    QFETCH(bool, found);
    QFETCH(QPoint, origin);
    GVXTableModel* m = table(4, 3);
    tablegrid::run(*m, before);
    // Start values that no row expects, so both results must really be written.
    qint32 x = -1, y = -1;
    QCOMPARE(gvxFindMergeOriginx(m, cell.x(), cell.y(), x, y), found);
    QCOMPARE(QPoint(x, y), origin);
    // Without a model the search fails but still hands back the position it was asked for.
    QVERIFY(!gvxFindMergeOriginx(nullptr, 1, 2, x, y));
    QCOMPARE(QPoint(x, y), QPoint(1, 2));
}

void tst_GVPCellRange::split_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("commands");
    QTest::addColumn<QString>("grid");
    // The last two numbers count the parts to add, not the total: 2 gives three columns. The cell
    // in the other row is widened to span all three, which keeps the grid rectangular.
    QTest::newRow("plain cell into 3 columns")
        << 1 << 2 << "s 0 0 0 0 2 0" << ". . .|3x1 m m";
    QTest::newRow("plain cell into 2 rows") << 2 << 1 << "s 1 0 1 0 0 1" << "1x2 .|m .";
    // The merged cell already covers two columns, so the split hands back the covered one and
    // inserts nothing.
    QTest::newRow("origin of 2 columns into 2 needs no column")
        << 2 << 1 << "m 0 0 2 1; s 0 0 1 0 1 0" << ". .";
    QTest::newRow("origin of 2 rows into 2 needs no row")
        << 1 << 2 << "m 0 0 1 2; s 0 0 0 1 0 1" << ".|.";
    QTest::newRow("2x2 area into 2 columns") << 2 << 2 << "m 0 0 2 2; s 0 0 1 1 1 0" << "1x2 1x2|m m";
    // One negative count stops the whole split, also the two rows asked for beside it.
    QTest::newRow("negative parts do nothing") << 2 << 2 << "s 0 0 0 0 -1 2" << ". .|. .";
    QTest::newRow("no parts do nothing") << 2 << 2 << "s 0 0 0 0 0 0" << ". .|. .";
}

void tst_GVPCellRange::split()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QString, commands);
    QFETCH(QString, grid);
    GVXTableModel* m = table(columns, rows);
    tablegrid::run(*m, commands);
    QCOMPARE(tablegrid::render(*m), grid);
    QCOMPARE(tablegrid::checkGrid(*m), QString());
}

void tst_GVPCellRange::splitWidths_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("sizes");
    // The added parts get a third of the size, rounded down, and the first keeps the rest: 100
    // gives 100 - 2 * 33 = 34, then 33 and 33. With 2 a third is 0, so the first keeps everything.
    QTest::newRow("90 across") << 90 << false << "30 30 30";
    QTest::newRow("100 across") << 100 << false << "34 33 33";
    QTest::newRow("100 down") << 100 << true << "34 33 33";
    QTest::newRow("2 across") << 2 << false << "2 0 0";
}

void tst_GVPCellRange::splitWidths()
{
    QFETCH(int, size);
    QFETCH(bool, down);
    GVXTableModel* m = table(1, 1);
    if (down)
        m->getRow(0)->m_nHeight = size;
    else
        m->getColumn(0)->m_nWidth = size;
    std::unique_ptr<GVPCellCursor> cursor(m->createCursorByRangeNew(0, 0, 0, 0));
    cursor->split(down ? 0 : 2, down ? 2 : 0);
    // The cursor grows over the parts it made, from index 0 to index 2.
    QCOMPARE(down ? cursor->getBottom() : cursor->getRight(), 2);
    QStringList got;
    for (int i = 0; i < 3; ++i)
        got << QString::number(down ? m->getRow(i)->m_nHeight : m->getColumn(i)->m_nWidth);
    QTEST(got.join(QLatin1Char(' ')), "sizes");
    QCOMPARE(tablegrid::render(*m), down ? QStringLiteral(".|.|.") : QStringLiteral(". . ."));
}

void tst_GVPCellRange::cursorMoves_data()
{
    QTest::addColumn<QRect>("start");
    QTest::addColumn<QString>("move");
    QTest::addColumn<QRect>("end");
    // A QRect of width 1 has its right edge equal to its left, which matches a cursor on one cell.
    auto cell = [](int c, int r) { return QRect(c, r, 1, 1); };
    QTest::newRow("previous at the first cell") << cell(0, 0) << "previous" << cell(0, 0);
    QTest::newRow("previous wraps up a row") << cell(0, 1) << "previous" << cell(2, 0);
    QTest::newRow("next at the last cell") << cell(2, 1) << "next" << cell(2, 1);
    QTest::newRow("next wraps down a row") << cell(2, 0) << "next" << cell(0, 1);
    // The step starts from the bottom right corner 1,1 and leaves a single cell at 2,1.
    QTest::newRow("next from a rectangle") << QRect(QPoint(0, 0), QPoint(1, 1)) << "next" << cell(2, 1);
    QTest::newRow("start") << QRect(QPoint(1, 0), QPoint(2, 1)) << "start" << cell(1, 0);
    QTest::newRow("end") << QRect(QPoint(1, 0), QPoint(2, 1)) << "end" << cell(2, 1);
    QTest::newRow("offset inside") << cell(0, 0) << "offset 2 1" << cell(2, 1);
    // Each direction is judged alone: column 1 + 5 is outside and is ignored, while row 0 + 1 is
    // taken.
    QTest::newRow("offset out of the columns") << cell(1, 0) << "offset 5 1" << cell(1, 1);
}

void tst_GVPCellRange::cursorMoves()
{
    QFETCH(QRect, start);
    QFETCH(QString, move);
    QFETCH(QRect, end);
    GVXTableModel* m = table(3, 2);
    std::unique_ptr<GVPCellCursor> c(m->createCursorByRangeNew(start.left(), start.top(), start.right(),
                                                              start.bottom()));
    const QStringList w = move.split(QLatin1Char(' '));
    if (w[0] == QLatin1String("previous"))
        c->gotoPrevious();
    else if (w[0] == QLatin1String("next"))
        c->gotoNext();
    else if (w[0] == QLatin1String("start"))
        c->gotoStart();
    else if (w[0] == QLatin1String("end"))
        c->gotoEnd();
    else
        c->gotoOffset(w[1].toInt(), w[2].toInt());
    QCOMPARE(QRect(QPoint(c->getLeft(), c->getTop()), QPoint(c->getRight(), c->getBottom())), end);
}

void tst_GVPCellRange::rangesInsideRanges()
{
    GVXTableModel* m = table(4, 4);
    std::unique_ptr<GVPCellRange> r(m->getGVPCellRangeByPosition(1, 1, 2, 3));
    QVERIFY(r);
    // Edges are inclusive and count from 0, so column 4 lies outside a table of four columns. The
    // next line has left and right swapped. Both give null, so there is nothing to free.
    QVERIFY(!m->getGVPCellRangeByPosition(1, 1, 4, 3));
    QVERIFY(!m->getGVPCellRangeByPosition(2, 1, 1, 3));
    // Positions inside a range count from its own top left corner, so 0,0 is the table's 1,1.
    QCOMPARE(r->getGVPCellByPosition(0, 0), m->getGVPCell(1, 1));
    // The range's own edges do not limit single cells.
    QCOMPARE(r->getGVPCellByPosition(2, 2), m->getGVPCell(3, 3));
    std::unique_ptr<GVPCellRange> inner(r->getGVPCellRangeByPosition(0, 1, 0, 1));
    QVERIFY(inner);
    QCOMPARE(inner->getLeft(), 1);
    QCOMPARE(inner->getTop(), 2);
    // Unlike single cells, a range within a range is held to its edges: column 2 here is the
    // table's column 3, which exists but lies past the right edge 2.
    QVERIFY(!r->getGVPCellRangeByPosition(0, 0, 2, 0));
    // A row gives ranges along itself only.
    std::unique_ptr<GVPCellRange> line(m->getRow(2)->getGVPCellRangeByPosition(1, 0, 3, 0));
    QVERIFY(line);
    QCOMPARE(line->getTop(), 2);
    QCOMPARE(line->getBottom(), 2);
    QVERIFY(!m->getRow(2)->getGVPCellRangeByPosition(1, 1, 3, 1));
    std::unique_ptr<GVPCellCursor> all(m->createCursor());
    // The cursor over the whole table reports its edge as the count, 4, and not as the last index,
    // 3.
    QCOMPARE(all->getRight(), 4);
    QCOMPARE(all->getBottom(), 4);
}

QTEST_MAIN(tst_GVPCellRange)
#include "tst_gvpcellrange.moc"
