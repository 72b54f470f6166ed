/*
 * Addresses rectangles of table cells by column and row, moves a selection over the grid, and
 * merges or splits the cells under it. Ranges and cursors hold four edge indexes and a plain model
 * pointer; cells, spans and sizes stay in the model. Merging goes through GetMergedSelection,
 * which widens the selection to whole merged areas with gvxFindMergeOriginx and refuses areas that
 * would be cut. Splitting walks the selected columns or rows from the far edge back, inserts grid
 * lines where cells are too small to cut, and carries the lines owed to a merged area in a
 * leftovers array shared by the steps.
 */
#include "shapes/table/gvpcellrange.h"

#include "shapes/table/gvxtablemodel.h"

namespace {

// Spans read from a damaged file may be anything; index arithmetic with
// them stays in 64 bits and inside the grid.
qint32 clampTo32(qint64 v)
{
    // A span of 0x7FFFFFFF at column 3 puts the last column at 2147483649; this gives 2147483647
    // instead of a wrapped negative index.
    return qint32(qBound<qint64>(-0x7FFFFFFF, v, 0x7FFFFFFF));
}

} // namespace

// ---- range ----

GVPCellRange::GVPCellRange(GVXTableModel* model, qint32 left, qint32 top, qint32 right, qint32 bottom)
    : m_pModel(model), m_nLeft(left), m_nTop(top), m_nRight(right), m_nBottom(bottom)
{
}

// Column 1 in a range whose left is 2 is model column 3. Only the grid limits the result, the
// range's right and bottom are not consulted. Null without a model or outside the grid.
GVPCell* GVPCellRange::getGVPCellByPosition(qint32 column, qint32 row) const
{
    if (!m_pModel)
        return nullptr;
    // Added in 64 bits, so a large offset cannot wrap round and pass the bounds test.
    const qint64 c = qint64(column) + m_nLeft, r = qint64(row) + m_nTop;
    if (c < 0 || r < 0 || c >= m_pModel->getColumnCount() || r >= m_pModel->getRowCount())
        return nullptr;
    return m_pModel->getGVPCell(qint32(c), qint32(r));
}

// Shifts the relative corners by the range's left and top and lets the model build the new range.
// Negative or reversed corners give null, as does a missing model.
GVPCellRange* GVPCellRange::getGVPCellRangeByPosition(qint32 left, qint32 top, qint32 right, qint32 bottom) const
{
    if (!m_pModel || left < 0 || top < 0 || right < left || bottom < top)
        return nullptr;
    const qint64 l = qint64(left) + m_nLeft, r = qint64(right) + m_nLeft;
    const qint64 t = qint64(top) + m_nTop, b = qint64(bottom) + m_nTop;
    const qint64 columnLimit = m_nRight == -1 ? m_pModel->getColumnCount() : m_nRight;
    const qint64 rowLimit = m_nBottom == -1 ? m_pModel->getRowCount() : m_nBottom;
    if (l < columnLimit && r < columnLimit && t < rowLimit && b < rowLimit)
        return m_pModel->getGVPCellRangeByPosition(qint32(l), qint32(t), qint32(r), qint32(b));
    return nullptr;
}

// ---- cursor ----

GVPCellCursor::GVPCellCursor(GVXTableModel* model, qint32 left, qint32 top, qint32 right, qint32 bottom)
    : GVPCellRange(model, left, top, right, bottom)
{
}

void GVPCellCursor::gotoStart()
{
    m_nRight = m_nLeft;
    m_nBottom = m_nTop;
}

// The mirror of gotoStart: the near edges move onto the bottom-right cell.
void GVPCellCursor::gotoEnd()
{
    m_nLeft = m_nRight;
    m_nTop = m_nBottom;
}

// Steps in reading order from the bottom-right cell. In a table of 3 columns, column 2 of row 0
// leads to column 0 of row 1; at the last cell the position stays.
void GVPCellCursor::gotoNext()
{
    if (m_pModel) {
        if (qint64(m_nRight) + 1 < m_pModel->getColumnCount()) {
            ++m_nRight;
        } else if (qint64(m_nBottom) + 1 < m_pModel->getRowCount()) {
            m_nRight = 0;
            ++m_nBottom;
        }
    }
    // Runs without a model too, so the cursor is one cell in size afterwards in each case.
    m_nLeft = m_nRight;
    m_nTop = m_nBottom;
}

// Steps back from the top-left cell, wrapping from column 0 to the last column of the row above;
// at column 0, row 0 it only collapses.
void GVPCellCursor::gotoPrevious()
{
    if (m_pModel) {
        if (m_nLeft >= 1) {
            --m_nLeft;
        } else if (m_nTop >= 1) {
            --m_nTop;
            m_nLeft = m_pModel->getColumnCount() - 1;
        }
    }
    m_nRight = m_nLeft;
    m_nBottom = m_nTop;
}

// The axes are tested separately: from column 2 of 4, a dx of 3 gives 5 and is dropped, while a
// valid dy still moves the row. A dropped axis keeps both its edges, so a range wide in that
// direction stays wide.
void GVPCellCursor::gotoOffset(qint32 dx, qint32 dy)
{
    if (!m_pModel)
        return;
    const qint64 c = qint64(m_nLeft) + dx;
    if (c >= 0 && c < m_pModel->getColumnCount())
        m_nLeft = m_nRight = qint32(c);
    const qint64 r = qint64(m_nTop) + dy;
    if (r >= 0 && r < m_pModel->getRowCount())
        m_nTop = m_nBottom = qint32(r);
}

bool GVPCellCursor::isMergeable()
{
    GVPCellPos start, end;
    return GetMergedSelection(start, end);
}

// Goes by the spans, not the merged flag: one selected cell spanning more than one column or row
// is enough.
bool GVPCellCursor::isUnmergeable()
{
    if (!m_pModel)
        return false;
    const qint32 r0 = qMax(0, m_nTop), r1 = qMin(m_nBottom, m_pModel->getRowCount() - 1);
    const qint32 c0 = qMax(0, m_nLeft), c1 = qMin(m_nRight, m_pModel->getColumnCount() - 1);
    for (qint32 r = r0; r <= r1; ++r)
        for (qint32 c = c0; c <= c1; ++c)
            if (const GVPCell* cell = m_pModel->getGVPCell(c, r))
                if (cell->getRowSpan() > 1 || cell->getColumnSpan() > 1)
                    return true;
    return false;
}

// start and end are filled before the tests and may be partly widened when the result is false, so
// use them only after true.
bool GVPCellCursor::GetMergedSelection(GVPCellPos& start, GVPCellPos& end)
{
    start = GVPCellPos(m_nLeft, m_nTop);
    end = GVPCellPos(m_nRight, m_nBottom);
    if (!m_pModel || (m_nLeft == m_nRight && m_nTop == m_nBottom))
        return false;
    GVXTableModel* model = m_pModel;
    if (const GVPCell* first = model->getGVPCell(start.nCol, start.nRow))
        if (first->isMerged())
            gvxFindMergeOriginx(model, m_nLeft, m_nTop, start.nCol, start.nRow);
    const GVPCell* e = model->getGVPCell(end.nCol, end.nRow);
    if (e && e->isMerged()) {
        // With a 2 by 2 area at (1, 1) and the selection (1, 1) to (2, 2), end moves to (1, 1) and
        // equals start: the selection is already one cell.
        gvxFindMergeOriginx(model, m_nRight, m_nBottom, end.nCol, end.nRow);
        if (end == start)
            return false;
        e = model->getGVPCell(end.nCol, end.nRow);
    }
    if (e) {
        // The far edge includes the end cell's own span: column 2 with span 3 ends at 2 + 3 - 1 =
        // 4.
        end.nCol = clampTo32(qint64(end.nCol) + e->getColumnSpan() - 1);
        end.nRow = clampTo32(qint64(end.nRow) + e->getRowSpan() - 1);
    }
    // Cells outside the grid are missing and skipped: visit only the grid.
    const qint32 r0 = qMax(0, start.nRow), r1 = qMin(end.nRow, model->getRowCount() - 1);
    const qint32 c0 = qMax(0, start.nCol), c1 = qMin(end.nCol, model->getColumnCount() - 1);
    for (qint32 r = r0; r <= r1; ++r) {
        for (qint32 c = c0; c <= c1; ++c) {
            const GVPCell* cell = model->getGVPCell(c, r);
            if (!cell)
                continue;
            // A covered cell belongs to an area that may stick out of the rectangle, so its origin
            // must not lie before start nor its far edge beyond end. A covered cell whose origin
            // cannot be found does not block the merge.
            if (cell->isMerged()) {
                qint32 ox = c, oy = r;
                if (gvxFindMergeOriginx(model, c, r, ox, oy)) {
                    if (ox < start.nCol || oy < start.nRow)
                        return false;
                    if (const GVPCell* origin = model->getGVPCell(ox, oy)) {
                        if (qint64(ox) + origin->getColumnSpan() - 1 > end.nCol
                            || qint64(oy) + origin->getRowSpan() - 1 > end.nRow)
                            return false;
                    }
                }
            } else if (qint64(c) + cell->getColumnSpan() - 1 > end.nCol
                       || qint64(r) + cell->getRowSpan() - 1 > end.nRow) {
                // A cell at column 1 with span 2 reaches column 2 and would be cut by an end at
                // column 1.
                return false;
            }
        }
    }
    return true;
}

// Does nothing unless the selection can become one cell and the model has an owner. The model
// takes counts, not edges: columns 1 to 3 are passed as 3.
void GVPCellCursor::merge()
{
    GVPCellPos start, end;
    if (!GetMergedSelection(start, end) || !m_pModel || !m_pModel->getOwner())
        return;
    m_pModel->merge(start.nCol, start.nRow, end.nCol - start.nCol + 1, end.nRow - start.nRow + 1);
    m_pModel->optimize();
    m_pModel->setModified(true);
}

// A negative count rejects the whole call, zero leaves that direction alone. split(1, 1) on one
// plain cell gives two by two.
void GVPCellCursor::split(qint32 columns, qint32 rows)
{
    if (columns < 0 || rows < 0)
        return;
    // Columns go first: that pass moves m_nRight past the inserted columns, so the row pass covers
    // the new cells as well.
    if (columns > 0)
        split_horizontal(columns);
    if (rows > 0)
        split_vertical(rows);
}

void GVPCellCursor::split_horizontal(qint32 n)
{
    if (!m_pModel)
        return;
    // One slot per row, kept across the column steps: columns inserted behind a covered cell wait
    // here until the walk meets the area's origin.
    QVector<qint32> leftovers(m_pModel->getRowCount(), 0);
    // Right to left, because insertion happens behind the current column and those still to visit
    // keep their index.
    for (qint32 column = m_nRight; column >= m_nLeft; --column)
        split_column(column, n, leftovers);
}

void GVPCellCursor::split_vertical(qint32 n)
{
    if (!m_pModel)
        return;
    QVector<qint32> leftovers(m_pModel->getColumnCount(), 0);
    // Bottom to top for the same reason: rows above an insertion keep their index.
    for (qint32 row = m_nBottom; row >= m_nTop; --row)
        split_row(row, n, leftovers);
}

// Works out how many columns are lacking, inserts them and shares out the width, then walks the
// rows to set spans. Selected cells are cut into n + 1 parts; cells outside the selected rows are
// widened over the new columns so that they remain one cell.
void GVPCellCursor::split_column(qint32 column, qint32 n, QVector<qint32>& leftovers)
{
    GVXTableModel* model = m_pModel;
    if (!model || column < 0 || column >= model->getColumnCount())
        return;
    const qint32 rows = qMin(model->getRowCount(), leftovers.size());
    qint64 newColumns = 0;
    // The neediest cell decides. For n = 2 a plain cell lacks 2 - 1 - 0 + 1 = 2 columns, while one
    // spanning 3 lacks 0 and is cut along existing columns.
    for (qint32 r = qMax(0, m_nTop); r <= m_nBottom && r < rows; ++r) {
        const GVPCell* cell = model->getGVPCell(column, r);
        if (cell && !cell->isMerged())
            newColumns = qMax<qint64>(newColumns, qint64(n) - cell->getColumnSpan() - leftovers[r] + 1);
    }
    // A table never grows past what a record can hold again.
    newColumns = qMin<qint64>(newColumns, GVXTableModel::MAX_READ_COLUMNS - model->getColumnCount());
    if (newColumns > 0) {
        GVXTableColumn* col = model->getColumn(column);
        const qint32 w = col->m_nWidth;
        // The total width is kept and the remainder stays in the old column: 100 with 2 new
        // columns gives 33 each and leaves 34.
        const qint32 part = qint32(w / (newColumns + 1));
        col->m_nWidth = qint32(w - part * newColumns);
        model->getColumns()->insertByIndex(column + 1, qint32(newColumns));
        m_nRight = clampTo32(m_nRight + newColumns);
        for (qint32 i = 1; i <= newColumns; ++i)
            if (GVXTableColumn* added = model->getColumn(column + i))
                added->m_nWidth = part;
    } else {
        // The limit above can make the count negative; the span sums below need 0 then.
        newColumns = 0;
    }
    auto clear = [&leftovers, rows](qint32 from, qint32 span) {
        for (qint64 i = from; i < qint64(from) + span && i < rows; ++i)
            leftovers[int(i)] = 0;
    };
    for (qint32 r = 0; r < rows;) {
        GVPCell* cell = model->getGVPCell(column, r);
        if (!cell || cell->isMerged()) {
            // The cell is covered by an area starting further left. If that area does not go on to
            // the right, the new columns are noted for its origin to take up.
            const GVPCell* next = model->getGVPCell(column + 1, r);
            if (newColumns > 0 && (!next || !next->isMerged()))
                leftovers[r] += qint32(newColumns);
            ++r;
            continue;
        }
        const qint32 colSpan = cell->getColumnSpan();
        const qint32 rowSpan = cell->getRowSpan();
        // Outside the selection a plain cell with 2 new columns behind it has 0 < 0 + 2 and is
        // merged to a span of 3.
        if (r < m_nTop || r > m_nBottom) {
            if (qint64(colSpan) - 1 < qint64(leftovers[r]) + newColumns)
                model->merge(column, r, clampTo32(leftovers[r] + newColumns + 1), rowSpan);
        } else {
            qint64 available = qint64(colSpan) + leftovers[r];
            if (colSpan == 1)
                available += newColumns;
            // Each of the first n pieces is part + 1 wide and the last takes the rest. A span of 5
            // with n = 1 gives part = 5 / 2 - 1 = 1, so pieces of 2 and 3 columns.
            const qint64 part = available / (qint64(n) + 1) - 1;
            qint64 splitColumn = column;
            for (qint32 k = n; k >= 1; --k) {
                model->merge(clampTo32(splitColumn), r, clampTo32(part + 1), rowSpan);
                splitColumn += part + 1;
            }
            model->merge(clampTo32(splitColumn), r, clampTo32(available - (part + 1) * n), rowSpan);
        }
        // The rows under this cell are settled, so the next column to the left starts them at 0.
        clear(r, rowSpan);
        // A span of 0 or less must still move the walk on, or the loop would not end.
        r = clampTo32(qint64(r) + qMax(1, rowSpan));
    }
}

// split_column with the axes exchanged: rows are inserted beneath the row, leftovers is indexed by
// column, and m_nBottom grows.
void GVPCellCursor::split_row(qint32 row, qint32 n, QVector<qint32>& leftovers)
{
    GVXTableModel* model = m_pModel;
    if (!model || row < 0 || row >= model->getRowCount())
        return;
    const qint32 columns = qMin(model->getColumnCount(), leftovers.size());
    qint64 newRows = 0;
    // For n = 3, a cell spanning 2 rows with 1 left over lacks 3 - 2 - 1 + 1 = 1 row.
    for (qint32 c = qMax(0, m_nLeft); c <= m_nRight && c < columns; ++c) {
        const GVPCell* cell = model->getGVPCell(c, row);
        if (cell && !cell->isMerged())
            newRows = qMax<qint64>(newRows, qint64(n) - cell->getRowSpan() - leftovers[c] + 1);
    }
    newRows = qMin<qint64>(newRows, GVXTableModel::MAX_READ_ROWS - model->getRowCount());
    if (newRows > 0) {
        GVXTableRow* line = model->getRow(row);
        const qint32 h = line->m_nHeight;
        // A height of 50 with 3 new rows gives 12 each and leaves 14 in the old row.
        const qint32 part = qint32(h / (newRows + 1));
        line->m_nHeight = qint32(h - part * newRows);
        model->getRows()->insertByIndex(row + 1, qint32(newRows));
        m_nBottom = clampTo32(m_nBottom + newRows);
        for (qint32 i = 1; i <= newRows; ++i)
            if (GVXTableRow* added = model->getRow(row + i))
                added->m_nHeight = part;
    } else {
        newRows = 0;
    }
    auto clear = [&leftovers, columns](qint32 from, qint32 span) {
        for (qint64 i = from; i < qint64(from) + span && i < columns; ++i)
            leftovers[int(i)] = 0;
    };
    for (qint32 c = 0; c < columns;) {
        GVPCell* cell = model->getGVPCell(c, row);
        if (!cell || cell->isMerged()) {
            const GVPCell* next = model->getGVPCell(c, row + 1);
            if (newRows > 0 && (!next || !next->isMerged()))
                leftovers[c] += qint32(newRows);
            ++c;
            continue;
        }
        const qint32 colSpan = cell->getColumnSpan();
        const qint32 rowSpan = cell->getRowSpan();
        if (c < m_nLeft || c > m_nRight) {
            if (qint64(rowSpan) - 1 < qint64(leftovers[c]) + newRows)
                model->merge(c, row, colSpan, clampTo32(leftovers[c] + newRows + 1));
        } else {
            qint64 available = qint64(rowSpan) + leftovers[c];
            if (rowSpan == 1)
                available += newRows;
            // A plain cell with n = 2 and 2 new rows has 3 available: part is 0, giving three
            // pieces of one row.
            const qint64 part = available / (qint64(n) + 1) - 1;
            qint64 splitRow = row;
            for (qint32 k = n; k >= 1; --k) {
                model->merge(c, clampTo32(splitRow), colSpan, clampTo32(part + 1));
                splitRow += part + 1;
            }
            model->merge(c, clampTo32(splitRow), colSpan, clampTo32(available - (part + 1) * n));
        }
        clear(c, colSpan);
        c = clampTo32(qint64(c) + qMax(1, colSpan));
    }
}

// ---- merge origins ----

bool xgvp_checkMergeOrigin(GVXTableModel* model, qint32 mergedX, qint32 mergedY, qint32 cellX, qint32 cellY,
                           bool& running)
{
    // The cell must not lie right of or below the merged position, since only its far edges are
    // compared. A missing or covered cell decides nothing and leaves running alone.
    const GVPCell* cell = model ? model->getGVPCell(cellX, cellY) : nullptr;
    if (!cell || cell->isMerged())
        return false;
    // Position (3, 2) is covered by a cell at (2, 1) spanning 2 by 2, as 3 < 4 and 2 < 3.
    if (mergedX < qint64(cellX) + cell->getColumnSpan() && mergedY < qint64(cellY) + cell->getRowSpan())
        return true;
    // A cell that is not covered and falls short of the position is a wall; the caller stops
    // scanning past it.
    running = false;
    return false;
}

// Searches upwards and leftwards, one row and one column further out per step. For (2, 1) in a 3
// by 2 area at (0, 0), step 1 meets only covered cells, step 2 runs out of rows above and finds
// (0, 0) in column 0.
bool gvxFindMergeOriginx(GVXTableModel* model, qint32 x, qint32 y, qint32& originX, qint32& originY)
{
    // Preset, so the caller gets the cell's own position even when the result is false.
    originX = x;
    originY = y;
    if (!model)
        return false;
    const GVPCell* cell = model->getGVPCell(x, y);
    if (!cell || !cell->isMerged())
        return true;
    bool checkVert = true, checkHorz = true;
    qint32 minColumn = 0, minRow = 0;
    for (qint64 step = 1; checkVert || checkHorz; ++step) {
        if (checkVert) {
            const qint64 row = y - step;
            if (row < minRow) {
                checkVert = false;
            } else {
                for (qint64 column = x; column >= x - step && column >= minColumn; --column) {
                    if (xgvp_checkMergeOrigin(model, x, y, qint32(column), qint32(row), checkVert)) {
                        originX = qint32(column);
                        originY = qint32(row);
                        return true;
                    }
                    if (!checkVert) {
                        // A wall straight above ends the upward search and also bars those rows
                        // from the leftward scan. A wall further left only ends this row, so the
                        // flag is set again.
                        if (column == x)
                            minRow = qint32(row + 1);
                        else
                            checkVert = true;
                        break;
                    }
                }
            }
        }
        if (checkHorz) {
            const qint64 column = x - step;
            if (column < minColumn) {
                checkHorz = false;
            } else {
                // The corner at y - step belongs to the upward scan, hence the + 1.
                for (qint64 row = y; row >= y - step + 1 && row >= minRow; --row) {
                    if (xgvp_checkMergeOrigin(model, x, y, qint32(column), qint32(row), checkHorz)) {
                        originX = qint32(column);
                        originY = qint32(row);
                        return true;
                    }
                    if (!checkHorz) {
                        if (row == y)
                            minColumn = qint32(column + 1);
                        else
                            checkHorz = true;
                        break;
                    }
                }
            }
        }
    }
    // The cell is marked as merged, but no origin covering it was reached.
    return false;
}
