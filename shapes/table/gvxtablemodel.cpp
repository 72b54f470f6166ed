/*
 * Keeps a table's grid as a list of rows holding the cell slots and a parallel list of columns
 * holding the widths. Cells come from the owner shape through createGVPCell, and new rows, columns
 * and cells are entered in registries, which delete them in clearAll. Taking something out of the
 * grid only empties its slot, so the undo methods can put the same pointer back. Changes to the
 * grid run in a fixed order: the slots and the spans crossing the place are adjusted, then the
 * stored indexes are renumbered and the model is marked modified. Serialize writes counts, rows,
 * columns and cells, and checks the counts before it builds a grid from them.
 */
#include "shapes/table/gvxtablemodel.h"

#include "shapes/table/gvpcellrange.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

namespace {

// Colours a fresh cell by its row: a header row, then alternating bands.
void bandCell(GVPCell* cell, qint32 row)
{
    // Runs once, when makeCell creates the cell. Rows that move later keep their colours, so an
    // insertion can leave two neighbours with the same band.
    cell->ReleaseBrushObject();
    if (row == 0) {
        cell->m_crFill = 0x4F81BD;
        // Only the header sets a font colour; cells of other rows keep the one they were created
        // with.
        cell->m_crFont = 0xFFFFFF;
    } else if (row % 2) {
        cell->m_crFill = 0xE9EDF4;
    } else {
        cell->m_crFill = 0xD0D8E8;
    }
}

} // namespace

// ---- row ----

GVXTableRow::GVXTableRow(GVXTableModel* model, qint32 index, qint32 columns) : m_pModel(model), m_nRow(index)
{
    if (columns < 20)
        m_aCells.reserve(20);
    if (columns <= 0)
        return;
    m_aCells.resize(columns);
    // Without a model or an owner shape makeCell returns null and the slots stay empty, so readers
    // of m_aCells must expect null entries.
    for (qint32 c = columns - 1; c >= 0; --c)
        m_aCells[c] = makeCell();
}

GVXTableRow::~GVXTableRow() = default;

GVPCell* GVXTableRow::makeCell() const
{
    GVPCell* cell = m_pModel ? m_pModel->createGVPCell() : nullptr;
    // The band depends on m_nRow, which therefore has to hold the row's final index before cells
    // are made.
    if (cell)
        bandCell(cell, m_nRow);
    return cell;
}

// The model pointer and the cells stay as they are too, which lets copyFrom use this between two
// models and clone the cells separately.
GVXTableRow& GVXTableRow::operator=(const GVXTableRow& other)
{
    m_nHeight = other.m_nHeight;
    m_bOptimalHeight = other.m_bOptimalHeight;
    m_bVisible = other.m_bVisible;
    m_bNewPage = other.m_bNewPage;
    m_strName = other.m_strName;
    return *this;
}

GVPCell* GVXTableRow::getGVPCellByPosition(qint32 column, qint32) const
{
    // The row argument is ignored: this object stands for the one row m_nRow, which updateRows
    // keeps current.
    return m_pModel ? m_pModel->getGVPCell(column, m_nRow) : nullptr;
}

GVPCellRange* GVXTableRow::getGVPCellRangeByPosition(qint32 left, qint32 top, qint32 right, qint32 bottom) const
{
    // Coordinates are relative to this row, so the only valid top and bottom is 0. The model
    // checks right against the column count.
    if (!m_pModel || left < 0 || right < left || top != 0 || bottom != 0)
        return nullptr;
    return m_pModel->getGVPCellRangeByPosition(left, m_nRow, right, m_nRow);
}

bool GVXTableRow::Serialize(QDataStream& s, int storing)
{
    // Both branches must keep the same field order. Four 32-bit values and the length of the
    // string are the 20 bytes of MIN_ROW_RECORD.
    if (storing)
        s << GVPStoredCoord(m_nHeight) << m_bOptimalHeight << m_bVisible << m_bNewPage << m_strName;
    else
        s >> m_nHeight >> m_bOptimalHeight >> m_bVisible >> m_bNewPage >> m_strName;
    // A height that GVPCheckCoord refuses becomes 0; whether the read succeeded is decided by the
    // stream's status alone.
    if (!storing && !GVPCheckCoord(s, m_nHeight))
        m_nHeight = 0;
    return s.status() == QDataStream::Ok;
}

void GVXTableRow::insertColumns(qint32 index, qint32 count, GVPCell* const* source)
{
    if (count <= 0)
        return;
    // A place past the end appends and a negative one goes to the front.
    const qint32 place = qBound(0, index, m_aCells.size());
    if (source) {
        // Cells from source are not registered here. They must already be in the model's registry,
        // as cells put back by undo are.
        for (qint32 i = 0; i < count; ++i)
            m_aCells.insert(place + i, source[i]);
        return;
    }
    for (qint32 i = 0; i < count; ++i)
        m_aCells.insert(place + i, makeCell());
}

void GVXTableRow::removeColumns(qint32 index, qint32 count)
{
    if (index < 0 || count < 0)
        return;
    // The sum is made in 64 bits so a huge count cannot wrap. With 5 cells, index 3 and count 9
    // leave 3 cells; index 8 leaves all 5, because qMin keeps resize from growing the row.
    if (qint64(index) + count >= m_aCells.size())
        m_aCells.resize(qMin(index, m_aCells.size()));
    else
        m_aCells.remove(index, count);
}

void GVXTableRow::dispose()
{
    // Cutting the link first turns the position getters into null results for code that still
    // holds the row. The cells are only disposed here; deleting them is left to the model's
    // registry.
    m_pModel = nullptr;
    for (GVPRef<GVPCell>& cell : m_aCells)
        if (cell)
            cell->dispose();
    m_aCells.clear();
}

// ---- column ----

GVXTableColumn::GVXTableColumn(GVXTableModel* model, qint32 index) : m_pModel(model), m_nColumn(index)
{
}

GVXTableColumn& GVXTableColumn::operator=(const GVXTableColumn& other)
{
    m_nWidth = other.m_nWidth;
    m_bOptimalWidth = other.m_bOptimalWidth;
    m_bVisible = other.m_bVisible;
    m_bNewPage = other.m_bNewPage;
    return *this;
}

GVPCell* GVXTableColumn::getGVPCellByPosition(qint32, qint32 row) const
{
    return m_pModel ? m_pModel->getGVPCell(m_nColumn, row) : nullptr;
}

GVPCellRange* GVXTableColumn::getGVPCellRangeByPosition(qint32 left, qint32 top, qint32 right, qint32 bottom) const
{
    // The mirror of the row's version: left and right must be 0 and top and bottom are real row
    // numbers, which the model checks against the row count.
    if (!m_pModel || top < 0 || bottom < top || left != 0 || right != 0)
        return nullptr;
    return m_pModel->getGVPCellRangeByPosition(m_nColumn, top, m_nColumn, bottom);
}

bool GVXTableColumn::Serialize(QDataStream& s, int storing)
{
    // Four 32-bit values, the 16 bytes of MIN_COLUMN_RECORD. The order must match the reading
    // branch below.
    if (storing)
        s << GVPStoredCoord(m_nWidth) << m_bOptimalWidth << m_bVisible << m_bNewPage;
    else
        s >> m_nWidth >> m_bOptimalWidth >> m_bVisible >> m_bNewPage;
    if (!storing && !GVPCheckCoord(s, m_nWidth))
        m_nWidth = 0;
    return s.status() == QDataStream::Ok;
}

// ---- views ----

void GVXTableRows::insertByIndex(qint32 index, qint32 count)
{
    // A view holds a plain pointer that dispose clears. After that, changes through the view do
    // nothing, its count is 0 and its lookups give null.
    if (m_pModel)
        m_pModel->insertRows(index, count);
}

void GVXTableRows::removeByIndex(qint32 index, qint32 count)
{
    if (m_pModel)
        m_pModel->removeRows(index, count);
}

qint32 GVXTableRows::getCount() const
{
    return m_pModel ? m_pModel->getRowCount() : 0;
}

GVXTableRow* GVXTableRows::getByIndex(qint32 index) const
{
    return m_pModel ? m_pModel->getRow(index) : nullptr;
}

void GVXTableColumns::insertByIndex(qint32 index, qint32 count)
{
    if (m_pModel)
        m_pModel->insertColumns(index, count);
}

void GVXTableColumns::removeByIndex(qint32 index, qint32 count)
{
    if (m_pModel)
        m_pModel->removeColumns(index, count);
}

qint32 GVXTableColumns::getCount() const
{
    return m_pModel ? m_pModel->getColumnCount() : 0;
}

GVXTableColumn* GVXTableColumns::getByIndex(qint32 index) const
{
    return m_pModel ? m_pModel->getColumn(index) : nullptr;
}

// ---- model ----

GVXTableModel::GVXTableModel(GVXNewTableShape* owner) : m_pOwner(owner)
{
}

GVXTableModel::GVXTableModel(GVXNewTableShape* owner, const GVXTableModel* model) : m_pOwner(owner)
{
    // The owner is already set at this point, which matters because init asks it for the cells.
    copyFrom(model);
}

GVXTableModel::~GVXTableModel()
{
    clearAll(true);
}

void GVXTableModel::CreateFrom(const GVXTableModel* model)
{
    if (model)
        copyFrom(model);
}

void GVXTableModel::copyFrom(const GVXTableModel* model)
{
    if (!model)
        return;
    // Builds new rows, columns and cells of the same size first; the loops below only fill them
    // in. For an empty source init returns without touching the grid.
    init(model->getColumnCount(), model->getRowCount());
    for (qint32 r = getRowCount() - 1; r >= 0; --r)
        if (GVXTableRow* row = getRow(r))
            if (const GVXTableRow* src = model->getRow(r))
                *row = *src;
    for (qint32 c = getColumnCount() - 1; c >= 0; --c)
        if (GVXTableColumn* col = getColumn(c))
            if (const GVXTableColumn* src = model->getColumn(c))
                *col = *src;
    for (qint32 c = 0; c < getColumnCount(); ++c)
        for (qint32 r = 0; r < getRowCount(); ++r)
            if (GVPCell* cell = getGVPCell(c, r))
                cell->cloneFrom(model->getGVPCell(c, r));
}

// The registry entry is what gets the cell deleted in clearAll, so grid cells have to be made here
// and not directly by the shape.
GVPCell* GVXTableModel::createGVPCell()
{
    if (!m_pOwner)
        return nullptr;
    GVPRef<GVPCell> cell;
    m_pOwner->createGVPCell(cell);
    if (cell)
        m_aCellRegistry.append(cell.get());
    return cell;
}

GVPCell* GVXTableModel::getGVPCell(qint32 column, qint32 row) const
{
    // Out-of-range positions give null, which the loops over spans rely on when a span reaches
    // past the grid.
    if (row < 0 || row >= m_aRows.size() || column < 0 || column >= m_aColumns.size())
        return nullptr;
    const GVXTableRow* r = m_aRows.at(row);
    // The row's own length is checked as well, because m_aColumns and the rows are resized one
    // after the other and differ in between.
    if (!r || column >= r->m_aCells.size())
        return nullptr;
    return r->m_aCells.at(column);
}

GVXTableRow* GVXTableModel::getRow(qint32 index) const
{
    return index >= 0 && index < m_aRows.size() ? m_aRows.at(index).get() : nullptr;
}

GVXTableColumn* GVXTableModel::getColumn(qint32 index) const
{
    return index >= 0 && index < m_aColumns.size() ? m_aColumns.at(index).get() : nullptr;
}

// Searches the whole grid row by row, so its cost grows with the number of cells. The outputs are
// left unchanged when the cell is in no slot, as for one that is held only by the registry.
bool GVXTableModel::getGVPCellPos(const GVPCell* cell, qint32& column, qint32& row) const
{
    for (qint32 r = 0; r < m_aRows.size(); ++r) {
        const GVXTableRow* line = m_aRows.at(r);
        if (!line)
            continue;
        for (qint32 c = 0; c < line->m_aCells.size(); ++c) {
            if (line->m_aCells.at(c).get() == cell) {
                column = c;
                row = r;
                return true;
            }
        }
    }
    return false;
}

GVPCellRange* GVXTableModel::getGVPCellRangeByPosition(qint32 left, qint32 top, qint32 right, qint32 bottom)
{
    // Both corners are inclusive: in a grid of 4 columns, right may be at most 3.
    if (left < 0 || left > right || right >= getColumnCount() || top < 0 || top > bottom || bottom >= getRowCount())
        return nullptr;
    return new GVPCellRange(this, left, top, right, bottom);
}

GVPCellCursor* GVXTableModel::createCursor()
{
    return createCursorByRange(this);
}

GVPCellCursor* GVXTableModel::createCursorByRange(const IGVPCellRange* range)
{
    // No range means the whole model. The model keeps no pointer to the cursor it returns.
    const IGVPCellRange* r = range ? range : this;
    return new GVPCellCursor(this, r->getLeft(), r->getTop(), r->getRight(), r->getBottom());
}

GVPCellCursor* GVXTableModel::createCursorByRangeNew(qint32 left, qint32 top, qint32 right, qint32 bottom)
{
    return new GVPCellCursor(this, left, top, right, bottom);
}

// Made on first use and shared by later callers, who must not delete it. clearAll ends its life,
// and that includes reading a record, so a view should be fetched again afterwards.
GVXTableColumns* GVXTableModel::getColumns()
{
    if (!m_pColumnsView)
        m_pColumnsView = new GVXTableColumns(this);
    return m_pColumnsView;
}

GVXTableRows* GVXTableModel::getRows()
{
    if (!m_pRowsView)
        m_pRowsView = new GVXTableRows(this);
    return m_pRowsView;
}

bool GVXTableModel::unlockBroadcasts()
{
    // Only the outermost unlock reports a pending notification: a count of 3 goes to 2, then to 1,
    // both with false, and the third call answers. An extra unlock leaves the count at 0.
    if (m_nLockCount >= 2) {
        --m_nLockCount;
        return false;
    }
    m_nLockCount = 0;
    return m_bNotifyPending != 0;
}

void GVXTableModel::init(qint32 columns, qint32 rows)
{
    if (m_aRows.capacity() < 20 && rows < 20)
        m_aRows.reserve(20);
    if (m_aColumns.capacity() < 20 && columns < 20)
        m_aColumns.reserve(20);
    // Returns before resizing, so a size of 0 in either direction leaves the grid as it was.
    if (columns <= 0 || rows <= 0)
        return;
    m_aColumns.resize(columns);
    m_aRows.resize(rows);
    for (qint32 r = rows - 1; r >= 0; --r) {
        // The row's constructor calls back into createGVPCell, so the owner must be set by now.
        // Rows replaced in their slots stay registered.
        auto* row = new GVXTableRow(this, r, columns);
        m_aRows[r] = row;
        m_aRowRegistry.append(row);
    }
    for (qint32 c = columns - 1; c >= 0; --c) {
        auto* col = new GVXTableColumn(this, c);
        m_aColumns[c] = col;
        m_aColumnRegistry.append(col);
    }
}

// Restores the rule that m_nRow equals the slot number. Code that shifts rows must call this,
// because the rows' getters and the colouring of new cells use m_nRow.
void GVXTableModel::updateRows()
{
    for (qint32 r = 0; r < m_aRows.size(); ++r)
        if (m_aRows[r])
            m_aRows[r]->m_nRow = r;
}

void GVXTableModel::updateColumns()
{
    for (qint32 c = 0; c < m_aColumns.size(); ++c)
        if (m_aColumns[c])
            m_aColumns[c]->m_nColumn = c;
}

void GVXTableModel::insertRows(qint32 index, qint32 count)
{
    // A negative place or count would address memory before the grid.
    if (count <= 0 || index < 0 || !m_pOwner)
        return;
    // The place actually used can differ from index: with 4 rows, index 9 appends at 4.
    const qint32 at = xgvp_insert_range(m_aRows, index, count);
    for (qint32 r = at; r < at + count; ++r) {
        // The rows are made with their final index, so they get the right band before updateRows
        // renumbers those below.
        auto* row = new GVXTableRow(this, r, getColumnCount());
        m_aRows[r] = row;
        m_aRowRegistry.append(row);
    }
    // Only areas that start above the new rows can reach across them. This runs after the rows are
    // filled, since merge has to find the new cells to hide them.
    for (qint32 r = 0; r < at; ++r) {
        for (qint32 c = 0; c < getColumnCount(); ++c) {
            GVPCell* cell = getGVPCell(c, r);
            if (!cell || cell->isMerged())
                continue;
            const qint32 s = cell->getRowSpan();
            // An area in row 1 with span 3 covers rows 1 to 3. Two rows inserted at 2 make its
            // span 5, while an insertion at 4 is just below it and changes nothing. The sum is
            // capped so that a very large span cannot overflow.
            if (s > 1 && at < qint64(r) + s)
                merge(c, r, cell->getColumnSpan(), qint32(qMin<qint64>(qint64(s) + count, 0x7FFFFFFF)));
        }
    }
    updateRows();
    setModified(true);
}

void GVXTableModel::insertColumns(qint32 index, qint32 count)
{
    if (count <= 0 || index < 0 || !m_pOwner)
        return;
    const qint32 at = xgvp_insert_range(m_aColumns, index, count);
    // The rows must get their new cells before the spans are widened below, or merge would find
    // nothing to hide there.
    for (qint32 r = getRowCount() - 1; r >= 0; --r)
        if (GVXTableRow* row = getRow(r))
            row->insertColumns(at, count, nullptr);
    for (qint32 c = at; c < at + count; ++c) {
        auto* col = new GVXTableColumn(this, c);
        m_aColumns[c] = col;
        m_aColumnRegistry.append(col);
    }
    for (qint32 c = 0; c < at; ++c) {
        for (qint32 r = 0; r < getRowCount(); ++r) {
            GVPCell* cell = getGVPCell(c, r);
            if (!cell || cell->isMerged())
                continue;
            const qint32 s = cell->getColumnSpan();
            // A cell in column 0 with span 2 grows to 3 when one column is inserted at 1, but
            // stays 2 when it is inserted at 2.
            if (s != 1 && at < qint64(c) + s)
                merge(c, r, qint32(qMin<qint64>(qint64(s) + count, 0x7FFFFFFF)), cell->getRowSpan());
        }
    }
    updateColumns();
    setModified(true);
}

void GVXTableModel::removeRows(qint32 index, qint32 count)
{
    const qint32 rows = getRowCount();
    if (!m_pOwner || count <= 0 || index < 0 || index >= rows)
        return;
    // Cuts the count to the rows that exist: 5 rows, index 3 and count 9 remove 2.
    if (qint64(index) + count > rows)
        count = rows - index;
    const qint32 end = index + count;
    // Spans are mended while the old row numbers still hold, so this has to come before the rows
    // are taken out.
    for (qint32 r = 0; r <= end; ++r) {
        for (qint32 c = 0; c < getColumnCount(); ++c) {
            GVPCell* cell = getGVPCell(c, r);
            if (!cell || cell->isMerged())
                continue;
            const qint32 s = cell->getRowSpan();
            if (s <= 1)
                continue;
            if (r < index && s > index - r) {
                // The area starts above the removed rows and loses only what it shares with them.
                // Row 1, span 5, index 3: removing 2 rows leaves 3, while removing 4 takes away
                // just the 3 covered ones and leaves 2.
                cell->merge(cell->getColumnSpan(), s - qMin<qint64>(count, qint64(r) + s - index));
            } else if (r >= index && qint64(r) + s > end) {
                // The area starts inside the removed rows and continues below, so the first row
                // left takes over as its origin. Row 2, span 4, index 2, count 2: the cell in row
                // 4 gets span 2. There is no target when the removal reaches the last row.
                if (GVPCell* target = getGVPCell(c, end)) {
                    target->merge(cell->getColumnSpan(), qint32(qint64(s) + r - index - count));
                    target->replaceContentAndFormating(cell);
                }
            }
        }
    }
    // The row objects keep their cells and stay registered, which is what UndoRemoveRows builds
    // on.
    xgvp_remove_range(m_aRows, index, count);
    updateRows();
    setModified(true);
}

void GVXTableModel::removeColumns(qint32 index, qint32 count)
{
    const qint32 columns = getColumnCount();
    if (!m_pOwner || count <= 0 || index < 0 || index >= columns)
        return;
    if (qint64(index) + count > columns)
        count = columns - index;
    const qint32 end = index + count;
    for (qint32 c = 0; c <= end; ++c) {
        for (qint32 r = 0; r < getRowCount(); ++r) {
            GVPCell* cell = getGVPCell(c, r);
            if (!cell || cell->isMerged())
                continue;
            const qint32 s = cell->getColumnSpan();
            if (s <= 1)
                continue;
            if (c < index && s > index - c) {
                // Column 1 with span 5 keeps 3 when two columns are removed at 3; the row span is
                // passed through unchanged.
                cell->merge(s - qMin<qint64>(count, qint64(c) + s - index), cell->getRowSpan());
            } else if (c >= index && qint64(c) + s > end) {
                // The cell in the first column left becomes the new origin and carries the rest of
                // the span.
                if (GVPCell* target = getGVPCell(end, r)) {
                    target->merge(qint32(qint64(s) + c - index - count), cell->getRowSpan());
                    target->replaceContentAndFormating(cell);
                }
            }
        }
    }
    xgvp_remove_range(m_aColumns, index, count);
    // The cells live in the rows, so each row has to drop the same columns to stay in step with
    // m_aColumns.
    for (qint32 r = getRowCount() - 1; r >= 0; --r)
        if (GVXTableRow* row = getRow(r))
            row->removeColumns(index, count);
    updateColumns();
    setModified(true);
}

void GVXTableModel::optimize()
{
    if (getRowCount() == 0 || getColumnCount() == 0)
        return;
    bool removed = false;
    // Goes backwards so that a removal does not shift the columns still to be checked. Column 0 is
    // kept, as it has no left neighbour to take its width.
    for (qint32 k = getColumnCount() - 1; k >= 1; --k) {
        bool hidden = true;
        for (qint32 r = 0; r < getRowCount() && hidden; ++r) {
            const GVPCell* cell = getGVPCell(k, r);
            hidden = !cell || cell->isMerged();
        }
        if (hidden) {
            // The width must be handed over before the removal; two columns of 30 become one of 60
            // and the table keeps its total width. removeColumns then shortens the spans.
            getColumn(k - 1)->m_nWidth += getColumn(k)->m_nWidth;
            removeColumns(k, 1);
            removed = true;
        }
    }
    // Runs after the columns, so only the remaining ones are looked at.
    for (qint32 k = getRowCount() - 1; k >= 1; --k) {
        bool hidden = true;
        for (qint32 c = 0; c < getColumnCount() && hidden; ++c) {
            const GVPCell* cell = getGVPCell(c, k);
            hidden = !cell || cell->isMerged();
        }
        if (hidden) {
            getRow(k - 1)->m_nHeight += getRow(k)->m_nHeight;
            removeRows(k, 1);
            removed = true;
        }
    }
    if (removed)
        setModified(true);
}

void GVXTableModel::merge(qint32 column, qint32 row, qint32 columnSpan, qint32 rowSpan)
{
    GVPCell* origin = getGVPCell(column, row);
    if (!origin)
        return;
    // The spans are stored as given, even if they reach past the grid; only the loops below are
    // clipped. Code reading a span therefore cannot assume that it ends inside the grid.
    origin->merge(columnSpan, rowSpan);
    // Only cells inside the grid exist; the loops stop at its edges.
    const qint64 lastRow = qMin<qint64>(qint64(row) + rowSpan, getRowCount());
    const qint64 lastColumn = qMin<qint64>(qint64(column) + columnSpan, getColumnCount());
    for (qint64 r = row; r < lastRow; ++r) {
        // Skips the origin itself in the first row. For column 1, row 2 and spans of 2 by 2 it
        // visits column 2 of row 2, then columns 1 and 2 of row 3.
        for (qint64 c = (r == row ? column + 1 : column); c < lastColumn; ++c) {
            GVPCell* cell = getGVPCell(qint32(c), qint32(r));
            // Cells that are already hidden are passed over, so widening an area does not collect
            // their content a second time.
            if (cell && !cell->isMerged()) {
                cell->setMerged();
                origin->mergeContent(*cell);
            }
        }
    }
}

void GVXTableModel::UndoInsertRows(qint32 index, qint32 count)
{
    // Only the slots go. The row objects stay in the registry, and a redo can insert them again.
    xgvp_remove_range(m_aRows, index, count);
    updateRows();
    setModified(true);
}

void GVXTableModel::UndoRemoveRows(qint32 index, const QVector<GVXTableRow*>& rows)
{
    if (!rows.isEmpty() && index >= 0) {
        const qint32 at = xgvp_insert_range(m_aRows, index, rows.size());
        // The rows are not registered again: a second entry would make clearAll delete them twice.
        // They must still be alive, so rows kept from before a clearAll(true) cannot be used.
        for (qint32 i = 0; i < rows.size(); ++i)
            m_aRows[at + i] = rows.at(i);
    }
    updateRows();
    setModified(true);
}

void GVXTableModel::UndoInsertColumns(qint32 index, qint32 count)
{
    xgvp_remove_range(m_aColumns, index, count);
    for (qint32 r = getRowCount() - 1; r >= 0; --r)
        if (GVXTableRow* row = getRow(r))
            row->removeColumns(index, count);
    updateColumns();
    setModified(true);
}

void GVXTableModel::UndoRemoveColumns(qint32 index, const QVector<GVXTableColumn*>& columns,
                                      const QVector<GVPCell*>& cells)
{
    if (!columns.isEmpty() && index >= 0) {
        const qint32 n = columns.size();
        const qint32 at = xgvp_insert_range(m_aColumns, index, n);
        for (qint32 i = 0; i < n; ++i)
            m_aColumns[at + i] = columns.at(i);
        for (qint32 r = 0; r < getRowCount(); ++r)
            if (GVXTableRow* row = getRow(r))
                if (qint64(r + 1) * n <= cells.size())
                    row->insertColumns(at, n, cells.constData() + qint64(r) * n);
    }
    updateColumns();
    setModified(true);
}

void GVXTableModel::clearAll(bool deleteObjects)
{
    // Disposes only what is in the grid now. Rows taken out earlier are reached through the
    // registry further down.
    for (GVPRef<GVXTableRow>& row : m_aRows)
        if (row)
            row->dispose();
    m_aRows.clear();
    for (GVPRef<GVXTableColumn>& col : m_aColumns)
        if (col)
            col->dispose();
    m_aColumns.clear();
    if (m_pColumnsView)
        m_pColumnsView->dispose();
    if (m_pRowsView)
        m_pRowsView->dispose();
    if (deleteObjects) {
        delete m_pColumnsView;
        delete m_pRowsView;
    }
    m_pColumnsView = nullptr;
    m_pRowsView = nullptr;
    // Without deletion the registries stay filled, and their objects live until a later
    // clearAll(true), at the latest the one in the destructor.
    if (!deleteObjects)
        return;
    // Each object sits in exactly one registry entry, so each goes once.
    const QList<GVXTableRow*> rows = m_aRowRegistry;
    const QList<GVXTableColumn*> columns = m_aColumnRegistry;
    const QList<CGVPNewTableCell*> cells = m_aCellRegistry;
    // The lists are emptied before the deletion starts, so they hold no dangling pointers while
    // destructors run.
    m_aRowRegistry.clear();
    m_aColumnRegistry.clear();
    m_aCellRegistry.clear();
    // Rows go before cells, because a row taken out of the grid was not disposed and still refers
    // to its cells.
    qDeleteAll(rows);
    qDeleteAll(columns);
    qDeleteAll(cells);
}

void GVXTableModel::dispose()
{
    clearAll(true);
}

void GVXTableModel::disposing()
{
    // The views go with their pointers, so nothing is left behind.
    GVXTableColumns* columns = m_pColumnsView;
    GVXTableRows* rows = m_pRowsView;
    clearAll(false);
    delete columns;
    delete rows;
    // Without an owner no cells can be created, and the insert and remove methods return at once.
    m_pOwner = nullptr;
}

bool GVXTableModel::readFailed(QDataStream& s, const QString& why)
{
    m_strLoadError = why;
    // An error the stream already reports, such as reading past the end, is kept; only a stream
    // that is still fine is marked corrupt.
    if (s.status() == QDataStream::Ok)
        s.setStatus(QDataStream::ReadCorruptData);
    // Drops what was read so far, so a failed read does not leave a half-filled grid.
    clearAll(true);
    return false;
}

bool GVXTableModel::Serialize(QDataStream& s, int storing)
{
    if (storing) {
        const qint32 rows = getRowCount();
        const qint32 columns = getColumnCount();
        s << rows << columns;
        for (qint32 r = 0; r < rows; ++r)
            getRow(r)->Serialize(s, 1);
        // With rows but no columns the record ends after the rows; with columns but no rows the
        // cell loop writes nothing. The reading side handles both cases separately.
        if (columns > 0) {
            for (qint32 c = 0; c < columns; ++c)
                getColumn(c)->Serialize(s, 1);
            GVPCell blank;
            for (qint32 c = 0; c < columns; ++c) {
                for (qint32 r = 0; r < rows; ++r) {
                    GVPCell* cell = getGVPCell(c, r);
                    // A model without an owner has empty slots; keep the count.
                    (cell ? cell : &blank)->Serialize(s, 1);
                }
            }
        }
        return s.status() == QDataStream::Ok;
    }

    m_strLoadError.clear();
    // Deletes the registered objects too, including those taken out of the grid, so pointers kept
    // for undo are invalid after a read, even a failed one.
    clearAll(true);
    const QString ended = QStringLiteral("The table record ends early; the page file is damaged.");
    qint32 rows = 0, columns = 0;
    s >> rows >> columns;
    if (s.status() != QDataStream::Ok)
        return readFailed(s, ended);
    const QString impossible =
        QStringLiteral("The table record claims %1 rows and %2 columns; the page file is damaged.").arg(rows).arg(columns);
    // The product is made in 64 bits. A grid of 512 by 512 is exactly at the cell limit and
    // passes.
    if (rows < 0 || columns < 0 || rows > MAX_READ_ROWS || columns > MAX_READ_COLUMNS
        || qint64(rows) * columns > MAX_READ_CELLS)
        return readFailed(s, impossible);
    // The smallest size such a record can have: 3 rows and 4 columns need 60 + 64 + 1152 = 1276
    // bytes. A record claiming more than the device still holds is refused before init allocates
    // anything.
    const qint64 least = qint64(rows) * MIN_ROW_RECORD
        + (columns > 0 ? qint64(columns) * MIN_COLUMN_RECORD + qint64(rows) * columns * MIN_CELL_RECORD : 0);
    const QIODevice* dev = s.device();
    // A sequential device cannot tell how much is still to come, so there the loops below find a
    // short record.
    if (dev && !dev->isSequential() && least > dev->bytesAvailable())
        return readFailed(s, impossible);

    if (rows == 0 || columns == 0) {
        // init builds nothing for such a record: read its parts and drop them.
        GVXTableRow row(nullptr, 0, 0);
        // The parts must be read even though they are dropped, so that the stream stands behind
        // the record for whatever follows. The model stays empty and the read counts as a success.
        for (qint32 r = 0; r < rows; ++r)
            if (!row.Serialize(s, 0))
                return readFailed(s, ended);
        GVXTableColumn col(nullptr, 0);
        for (qint32 c = 0; c < columns; ++c)
            if (!col.Serialize(s, 0))
                return readFailed(s, ended);
        return true;
    }

    init(columns, rows);
    for (qint32 r = 0; r < rows; ++r)
        if (!getRow(r)->Serialize(s, 0))
            return readFailed(s, ended);
    for (qint32 c = 0; c < columns; ++c)
        if (!getColumn(c)->Serialize(s, 0))
            return readFailed(s, ended);
    // Takes the cell records when there is no owner and the slots are empty, so the stream still
    // advances by the right amount.
    GVPCell scratch;
    // Column by column, as in the writing branch; swapping the loops would put the cells in the
    // wrong places.
    for (qint32 c = 0; c < columns; ++c) {
        for (qint32 r = 0; r < rows; ++r) {
            GVPCell* cell = getGVPCell(c, r);
            if (!(cell ? cell : &scratch)->Serialize(s, 0))
                return readFailed(s, ended);
        }
    }
    return true;
}
