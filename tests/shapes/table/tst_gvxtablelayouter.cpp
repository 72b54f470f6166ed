/*
 * Checks the layout numbers of small tables whose grids are set up by table(). A test changes
 * stored sizes, optimal flags or merges in the model, builds a layouter on it and calls
 * LayoutTable() before it reads sizes, areas or edges; that call also rewrites the rectangle
 * passed in. With fitting on, the new sizes go back into the model; without it they stay in the
 * layouter. The border tests near the end compare, store and scale lines directly.
 */
#include "shapes/table/gvxnewtableshape.h"
#include "shapes/table/gvxtablelayouter.h"
#include "shapes/table/gvxtablemodel.h"
#include "tablegrid.h"

#include <QtTest/QtTest>

Q_DECLARE_METATYPE(GVPRect)

// The layouter: sizes from the stored ones, minimums, free space shared by
// optimal rows and columns, fitting, cell areas and the border maps.
class tst_GVXTableLayouter : public QObject
{
    Q_OBJECT

private slots:
    void columnSizes_data();
    void columnSizes();
    void newTwoByTwo_data();
    void newTwoByTwo();
    void rowMinimum();
    void columnsHeldOnlyByMergedCells_data();
    void columnsHeldOnlyByMergedCells();
    void cellAreasAndBounds();
    void edgeVisibility();
    void horizontalEdge_data();
    void horizontalEdge();
    void verticalEdgeLimits();
    void distribute();
    void borderPriority_data();
    void borderPriority();
    void ownedLinesAndPaintedLines();
    void scaleMetrics();

private:
    // The model belongs to m_shape, so the pointer is valid only until the next call, which
    // replaces the shape.
    GVXTableModel* table(int columns, int rows);
    std::unique_ptr<GVXNewTableShape> m_shape;
};

GVXTableModel* tst_GVXTableLayouter::table(int columns, int rows)
{
    m_shape.reset(new GVXNewTableShape);
    m_shape->init(columns, rows);
    // The shape fits a new table into 100 units; start from the model's own sizes.
    GVXTableModel* m = m_shape->getTable();
    for (int c = 0; c < columns; ++c)
        m->getColumn(c)->m_nWidth = 30;
    for (int r = 0; r < rows; ++r)
        m->getRow(r)->m_nHeight = 30;
    return m;
}

namespace {
// Puts each column as width@start into one string, so one comparison covers sizes and positions
// and a failure shows the whole row, such as 33@0 33@33 34@66.
QString widths(const GVXTableLayouter& l, int n)
{
    QStringList s;
    for (int c = 0; c < n; ++c)
        s << QStringLiteral("%1@%2").arg(l.getColumnWidth(c)).arg(l.getColumnStart(c));
    return s.join(QLatin1Char(' '));
}
QString heights(const GVXTableLayouter& l, int n)
{
    QStringList s;
    for (int r = 0; r < n; ++r)
        s << QStringLiteral("%1@%2").arg(l.getRowHeight(r)).arg(l.getRowStart(r));
    return s.join(QLatin1Char(' '));
}
} // namespace

void tst_GVXTableLayouter::columnSizes_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("optimal");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<QString>("sizes");
    // Both ends count, so 0 to 99 is 100 wide: 100 / 3 gives 33 and the last column takes the
    // remaining 34.
    QTest::newRow("fit into 0..99") << 30 << true << 99 << true << "33@0 33@33 34@66";
    QTest::newRow("fit narrower") << 30 << true << 29 << true << "10@0 10@10 10@20";
    // 3 units for three columns would be 1 each, so the minimum of 9 wins and the table grows past
    // the rectangle.
    QTest::newRow("fit to the minimum") << 30 << true << 2 << true << "9@0 9@9 9@18";
    // The stored 90 leave 30 of 120 free, 10 for each optimal column.
    QTest::newRow("optimal share free space") << 30 << true << 120 << false << "40@0 40@40 40@80";
    QTest::newRow("not optimal keep their size") << 30 << false << 120 << false << "30@0 30@30 30@60";
    QTest::newRow("too narrow a rectangle shares nothing") << 30 << true << 50 << false << "30@0 30@30 30@60";
    QTest::newRow("minimum width 9") << 5 << false << 0 << false << "9@0 9@9 9@18";
}

void tst_GVXTableLayouter::columnSizes()
{
    QFETCH(int, stored);
    QFETCH(bool, optimal);
    QFETCH(int, right);
    QFETCH(bool, fit);
    GVXTableModel* m = table(3, 1);
    for (int c = 0; c < 3; ++c) {
        m->getColumn(c)->m_nWidth = stored;
        m->getColumn(c)->m_bOptimalWidth = optimal;
    }
    GVXTableLayouter l(m);
    GVPRect rect(0, 0, right, 40);
    l.LayoutTable(rect, fit, false);
    QTEST(widths(l, 3), "sizes");
    if (fit)
        QCOMPARE(m->getColumn(2)->m_nWidth, l.getColumnWidth(2));
    else
        QCOMPARE(m->getColumn(2)->m_nWidth, stored);
}

void tst_GVXTableLayouter::newTwoByTwo_data()
{
    QTest::addColumn<bool>("fit");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<GVPRect>("result");
    // The columns total 100, and the result's right is two less, 98, while its bottom is one less,
    // 99. With fitting, 0 to 100 counts as 101 units across, hence the column of 51, but as 100
    // down.
    QTest::newRow("without fit") << false << "50@0 50@50" << "50@0 50@50" << GVPRect(0, 0, 98, 99);
    QTest::newRow("with fit") << true << "50@0 51@50" << "50@0 50@50" << GVPRect(0, 0, 99, 99);
}

void tst_GVXTableLayouter::newTwoByTwo()
{
    QFETCH(bool, fit);
    GVXTableModel* m = table(2, 2);
    m->getColumn(0)->m_nWidth = m->getColumn(1)->m_nWidth = 30;
    m->getRow(0)->m_nHeight = m->getRow(1)->m_nHeight = 30;
    GVXTableLayouter l(m);
    GVPRect rect(0, 0, 100, 100);
    l.LayoutTable(rect, fit, fit);
    QTEST(widths(l, 2), "columns");
    QTEST(heights(l, 2), "rows");
    QFETCH(GVPRect, result);
    QCOMPARE(rect, result);
    QCOMPARE(m->getColumn(1)->m_nWidth, fit ? 51 : 30);
    QCOMPARE(m->getRow(1)->m_nHeight, fit ? 50 : 30);
}

void tst_GVXTableLayouter::rowMinimum()
{
    GVXTableModel* m = table(1, 2);
    m->getRow(0)->m_nHeight = 4;
    m->getRow(1)->m_nHeight = 10;
    // Rows that are not optimal take no free space, so the 10 for the first row can come only from
    // the minimum height.
    m->getRow(0)->m_bOptimalHeight = m->getRow(1)->m_bOptimalHeight = 0;
    GVXTableLayouter l(m);
    GVPRect rect(5, 7, 5, 7);
    l.LayoutTable(rect, false, false);
    QCOMPARE(heights(l, 2), QStringLiteral("10@0 10@10"));
    // The width pass leaves right at left + total - 1, the height pass one less.
    QCOMPARE(rect, GVPRect(5, 7, 5 + 30 - 2, 7 + 20 - 1));
}

void tst_GVXTableLayouter::columnsHeldOnlyByMergedCells_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("merges");
    QTest::addColumn<QString>("sizes");
    // Both rows merge columns 0 and 1, so column 1 has covered cells only. It falls to the minimum
    // of 9 although 30 is stored.
    QTest::newRow("spanned from column 0") << 3 << "m 0 0 2 1; m 0 1 2 1" << "30@0 9@30 30@39";
    // Here the merge starts at column 1 and the covered column is 2; it gets 0, below even the
    // minimum.
    QTest::newRow("spanned from column 1") << 4 << "m 1 0 2 1; m 1 1 2 1" << "30@0 30@30 0@60 30@60";
}

void tst_GVXTableLayouter::columnsHeldOnlyByMergedCells()
{
    QFETCH(int, columns);
    QFETCH(QString, merges);
    GVXTableModel* m = table(columns, 2);
    tablegrid::run(*m, merges);
    GVXTableLayouter l(m);
    GVPRect rect(0, 0, 10, 10);
    l.LayoutTable(rect, false, false);
    QTEST(widths(l, columns), "sizes");
}

void tst_GVXTableLayouter::cellAreasAndBounds()
{
    GVXTableModel* m = table(3, 2);
    m->merge(0, 0, 2, 1);
    GVXTableLayouter l(m);
    GVPRect rect(100, 200, 100 + 89, 200 + 60);
    l.LayoutTable(rect, true, true);
    GVPRect area;
    // False for a cell covered by a merge as well as for one outside the grid.
    QVERIFY(!l.getGVPCellArea(GVPCellPos(1, 0), area));
    QVERIFY(!l.getGVPCellArea(GVPCellPos(5, 0), area));
    QVERIFY(l.getGVPCellArea(GVPCellPos(0, 0), area));
    // Areas count from the table's own corner. Adding the rectangle's (100, 200) gives the bound
    // rectangle below: (0, 0, 60, 30) becomes (100, 200, 160, 230).
    QCOMPARE(area, GVPRect(0, 0, 60, 30));
    QCOMPARE(l.getGVPCellSize(GVPCellPos(0, 0)).cx, 60);
    QCOMPARE(l.getGVPCellSize(GVPCellPos(1, 0)).cx, 0);
    // Bound rectangles sit on the page; merged cells get an empty one.
    QCOMPARE(m->getGVPCell(0, 0)->GetCurrentBoundRect(), GVPRect(100, 200, 160, 230));
    QCOMPARE(m->getGVPCell(2, 1)->GetCurrentBoundRect(), GVPRect(160, 230, 190, 260));
    QCOMPARE(m->getGVPCell(1, 0)->GetCurrentBoundRect(), GVPRect(100, 200, GVP_RECT_EMPTY, GVP_RECT_EMPTY));
}

void tst_GVXTableLayouter::edgeVisibility()
{
    GVXTableModel* m = table(3, 3);
    m->merge(0, 0, 2, 2);
    GVXTableLayouter l(m);
    GVPRect rect(0, 0, 100, 100);
    l.LayoutTable(rect, false, false);
    // Inside the area: the vertical edge between its columns, the
    // horizontal one between its rows.
    QVERIFY(!l.isEdgeVisible(1, 0, false));
    QVERIFY(!l.isEdgeVisible(1, 1, false));
    QVERIFY(!l.isEdgeVisible(0, 1, true));
    // The right side of the merged area and the outer edges at column 3 and row 3 are visible. A
    // position outside the grid, (9, 9), also counts as visible.
    QVERIFY(l.isEdgeVisible(2, 0, false));
    QVERIFY(l.isEdgeVisible(0, 0, true));
    QVERIFY(l.isEdgeVisible(3, 2, false));
    QVERIFY(l.isEdgeVisible(2, 3, true));
    QVERIFY(l.isEdgeVisible(9, 9, true));
    // A visible edge need not have a line: nothing has set a border yet, so the map gives null.
    QVERIFY(!l.getBorderLine(0, 0, true));
}

void tst_GVXTableLayouter::horizontalEdge_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("minimum");
    QTest::newRow("top") << 0 << 0 << 0;
    // The minimum lies 600 past the start of the row above the edge: 0 + 600 here and 40 + 600 for
    // edge 3. Edges with no such row, like 4 and -1, give position 0 and their own number as the
    // minimum.
    QTest::newRow("inner") << 1 << 20 << 600;
    QTest::newRow("bottom of the last row") << 3 << 70 << 640;
    QTest::newRow("past the end") << 4 << 0 << 4;
    QTest::newRow("negative") << -1 << 0 << -1;
}

void tst_GVXTableLayouter::horizontalEdge()
{
    QFETCH(int, edge);
    GVXTableModel* m = table(1, 3);
    const int heights[3] = { 20, 20, 30 };
    for (int r = 0; r < 3; ++r) {
        m->getRow(r)->m_nHeight = heights[r];
        m->getRow(r)->m_bOptimalHeight = 0;
    }
    GVXTableLayouter l(m);
    GVPRect rect(0, 0, 10, 10);
    l.LayoutTable(rect, false, false);
    qint32 minimum = -99, maximum = -99;
    QTEST(l.getHorizontalEdge(edge, &minimum, &maximum), "value");
    QTEST(minimum, "minimum");
    QCOMPARE(maximum, 0x0FFFFFFF);
}

void tst_GVXTableLayouter::verticalEdgeLimits()
{
    GVXTableModel* m = table(2, 1);
    GVXTableLayouter l(m);
    GVPRect rect(0, 0, 5, 5);
    l.LayoutTable(rect, false, false);
    qint32 minimum = 0, maximum = 0;
    QCOMPARE(l.getVerticalEdge(1, &minimum, &maximum), 30);
    // Both neighbours keep their minimum of 9: edge 1 can go down to 0 + 9 and up to 60 - 9 = 51.
    // The last edge has no column to its right, so its maximum is open.
    QCOMPARE(minimum, 9);
    QCOMPARE(maximum, 30 + 30 - 9);
    QCOMPARE(l.getVerticalEdge(2, &minimum, &maximum), 60);
    QCOMPARE(maximum, 0x0FFFFFFF);
    GVXTableLayouter empty(nullptr);
    QCOMPARE(empty.getVerticalEdge(0), 0);
    QCOMPARE(empty.getColumnWidth(0), 0);
}

void tst_GVXTableLayouter::distribute()
{
    GVXTableModel* m = table(3, 3);
    GVXTableLayouter l(m);
    GVPRect rect(0, 0, 10, 10);
    l.LayoutTable(rect, false, false);
    GVPRect before = rect;
    // A single row, and then a range whose end lies before its start, leave the rectangle alone.
    l.DistributeRows(rect, 1, 1);
    QCOMPARE(rect, before);
    l.DistributeColumns(rect, 2, 1);
    QCOMPARE(rect, before);
    // Columns spread over the rectangle's width.
    GVPRect wide(0, 0, 299, 10);
    l.DistributeColumns(wide, 0, 2);
    QCOMPARE(widths(l, 3), QStringLiteral("100@0 100@100 100@200"));
}

void tst_GVXTableLayouter::borderPriority_data()
{
    QTest::addColumn<int>("line");  // 0 none, 1 marker, 2 (2, 0, 0), 3 (1, 1, 0), 4 (1, 0, 1)
    QTest::addColumn<int>("other");
    QTest::addColumn<bool>("wins");
    QTest::newRow("none never wins") << 0 << 0 << false;
    QTest::newRow("marker over none") << 1 << 0 << true;
    QTest::newRow("marker over marker") << 1 << 1 << false;
    QTest::newRow("marker over a line") << 1 << 2 << false;
    QTest::newRow("line over marker") << 2 << 1 << true;
    QTest::newRow("line over none") << 2 << 0 << true;
    QTest::newRow("equal, no inner over inner") << 2 << 3 << true;
    QTest::newRow("equal, inner over no inner") << 3 << 2 << false;
    QTest::newRow("equal, both without inner") << 2 << 4 << true;
}

void tst_GVXTableLayouter::borderPriority()
{
    QFETCH(int, line);
    QFETCH(int, other);
    // Outer width, inner width and distance add up to 2 in all three, so the inner line decides
    // between them: the line without one wins. On a full tie the line asked about wins, unlike the
    // marker against itself.
    const GVXBorderLine lines[3] = { GVXBorderLine(nullptr, 2, 0, 0), GVXBorderLine(nullptr, 1, 1, 0),
                                     GVXBorderLine(nullptr, 1, 0, 1) };
    auto pick = [&lines](int k) -> const GVXBorderLine* {
        return k == 0 ? nullptr : k == 1 ? &gEmptyBorder : &lines[k - 2];
    };
    QTEST(GVXTableLayouter::HasPriority(pick(line), pick(other)), "wins");
    const GVXBorderLine wide(nullptr, 3, 0, 0);
    QVERIFY(wide.HasPriority(lines[0]));
    QVERIFY(lines[0].HasPriority(lines[1]));
    QVERIFY(!lines[1].HasPriority(lines[0]));
}

void tst_GVXTableLayouter::ownedLinesAndPaintedLines()
{
    GVXTableModel* m = table(2, 2);
    GVXTableLayouter l(m);
    GVPRect rect(0, 0, 10, 10);
    l.LayoutTable(rect, false, false);
    const GVPColor red(0xFF0000);
    const GVXBorderLine thick(&red, 2, 1, 1);
    l.SetBorder(1, 1, true, &thick);
    const GVXBorderLine* owned = l.getBorderLine(1, 1, true);
    // The map holds a copy of its own, not the caller's line.
    QVERIFY(owned && owned != &thick);
    QVERIFY(*owned == thick);
    // A thinner line loses; outside the map nothing happens.
    const GVXBorderLine thin(nullptr, 1, 0, 0);
    l.SetBorder(1, 1, true, &thin);
    QVERIFY(*l.getBorderLine(1, 1, true) == thick);
    l.SetBorder(7, 7, true, &thin);
    GVXBorderLine painted;
    xgvp_impGetLine(painted, l, 1, 1, true, 2, 2, false);
    // Between two rows outer and inner width change places, so 2 and 1 come back as 1 and 2. At
    // the table's top edge, row 0 below, the outer width stays 2.
    QCOMPARE(painted.m_nOuterWidth, 1);
    QCOMPARE(painted.m_nInnerWidth, 2);
    l.SetBorder(1, 0, true, &thick);
    xgvp_impGetLine(painted, l, 1, 0, true, 2, 2, false);
    QCOMPARE(painted.m_nOuterWidth, 2);
    // Row 5 is outside; painted still holds the last line, so equality with a default line shows
    // that it was reset.
    xgvp_impGetLine(painted, l, 1, 5, true, 2, 2, false);
    QVERIFY(painted == GVXBorderLine());
}

void tst_GVXTableLayouter::scaleMetrics()
{
    GVXBorderLine line(nullptr, 10, 3, 0x7FFFFFFF);
    line.ScaleMetrics(3, 2);
    // 10 x 3 / 2 is 15, 4.5 rounds up to 5, and the distance, whose scaled value does not fit into
    // 32 bits, becomes 0.
    QCOMPARE(line.m_nOuterWidth, 15);
    QCOMPARE(line.m_nInnerWidth, 5);
    QCOMPARE(line.m_nDistance, 0);
}

QTEST_MAIN(tst_GVXTableLayouter)
#include "tst_gvxtablelayouter.moc"
