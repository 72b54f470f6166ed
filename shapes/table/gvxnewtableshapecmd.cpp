// Editing commands, in-place cell editing and live values of the table.
#include "shapes/table/gvxnewtableshape.h"

#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/shape/gvvaluetext.h"
#include "shapes/table/gvpcellrange.h"
#include "shapes/table/gvpsdrtablegeoaction.h"
#include "shapes/table/gvxnewtableshapeimpl.h"
#include "shapes/table/gvxtablelayouter.h"
#include "shapes/table/gvxtablemodel.h"
#include "shapes/table/gvxtabletemplate.h"

#include <QtCore/QtGlobal>
#include <QtGui/QFont>
#include <QtWidgets/QTextEdit>
#include <cmath>
#include <memory>

// ---- rows and columns ----

void GVXNewTableShape::InsertRows(int index, int count)
{
    // Indexes go to the model unchecked here and in the three methods below; InsertRowCol is the
    // one that clamps its position first. Without a model the call does nothing.
    if (GVXTableModel* model = getTable())
        model->getRows()->insertByIndex(index, count);
}

void GVXNewTableShape::InsertColumns(int index, int count)
{
    if (GVXTableModel* model = getTable())
        model->getColumns()->insertByIndex(index, count);
}

void GVXNewTableShape::DeleteRows(int index, int count)
{
    if (GVXTableModel* model = getTable())
        model->getRows()->removeByIndex(index, count);
}

void GVXNewTableShape::DeleteColumns(int index, int count)
{
    if (GVXTableModel* model = getTable())
        model->getColumns()->removeByIndex(index, count);
}

// A nonzero rows picks the row branch, which reads row and ignores col; zero picks columns and
// ignores row. Either way the newly added lines end up as the selection.
void GVXNewTableShape::InsertRowCol(int col, int row, int count, int rows)
{
    GVXTableModel* model = getTable();
    if (!model)
        return;
    // Zero means one line, so it has to be replaced before the loops and the selection end are
    // worked out from count.
    if (count == 0)
        count = 1;
    // Scripts pass any numbers: no negative count, no place outside the grid.
    if (count < 0)
        return;
    if (rows) {
        // The upper bound is the row count itself, not the last index, because inserting there
        // appends. With 4 rows, a row of 9 becomes 4 and the new rows follow the last one.
        row = qBound(0, row, GetRows());
        model->getRows()->insertByIndex(row, count);
        for (int i = 0; i < count; ++i) {
            GVXTableRow* from = model->getRow(row + i);
            GVXTableRow* to = model->getRow(row + i + 1);
            if (from && to)
                to->m_nHeight = from->m_nHeight;
        }
        // Selects the new rows over the full width: row 2 with count 3 selects rows 2 to 4.
        StartSelection(GVPCellPos(0, row));
        UpdateSelection(GVPCellPos(GetColumns() - 1, row + count - 1));
    } else {
        col = qBound(0, col, GetColumns());
        model->getColumns()->insertByIndex(col, count);
        for (int i = 0; i < count; ++i) {
            GVXTableColumn* from = model->getColumn(col + i);
            GVXTableColumn* to = model->getColumn(col + i + 1);
            if (from && to)
                to->m_nWidth = from->m_nWidth;
        }
        StartSelection(GVPCellPos(col, 0));
        UpdateSelection(GVPCellPos(col + count - 1, GetRows() - 1));
    }
}

// The selection only gates the call; the line removed is the one named by firstRow or firstCol,
// and exactly one goes per call.
void GVXNewTableShape::DeleteRowCol(int firstCol, int firstRow, int, int, int rows)
{
    GVXTableModel* model = getTable();
    if (!model || !hasSelectedCells())
        return;
    // Dropped before the grid shrinks, so the selection cannot name a cell that is gone. It is
    // cleared even when the last remaining line is then kept.
    RemoveSelection();
    if (rows) {
        // A table keeps at least one row, and the column branch applies the same rule.
        if (GetRows() > 1)
            model->getRows()->removeByIndex(firstRow, 1);
    } else if (GetColumns() > 1) {
        model->getColumns()->removeByIndex(firstCol, 1);
    }
}

// Command 2007 inserts rows and 2008 inserts columns. Any other command leaves the grid alone and
// just sets the selection again from the positions read at the start.
void GVXNewTableShape::onInsert(int command, int after, int count)
{
    GVXTableModel* model = getTable();
    if (!model)
        return;
    // With nothing selected and after set, the bottom right cell stands in for the selection. In a
    // table of 4 rows both positions get row 3, so the insert lands at index 4, the end.
    GVPCellPos start, end;
    if (hasSelectedCells())
        getSelectedGVPCells(start, end, 0);
    else if (after)
        start = end = GVPCellPos(GetColumns() - 1, GetRows() - 1);
    GVPCellPos newStart = start, newEnd = end;
    if (command == 2007) {
        // A count of zero means as many new rows as are selected: rows 2 to 4 give 3.
        if (count == 0)
            count = end.nRow - start.nRow + 1;
        const int at = after ? end.nRow + 1 : end.nRow;
        model->getRows()->insertByIndex(at, count);
        // When inserting after rows 2 to 4 with count 3, new rows 5 to 7 take the heights of 2 to
        // 4. A count larger than the selection repeats the pattern, since the loop then reads rows
        // it has already set: after rows 2 and 3 with count 4, row 6 copies row 4, which copied
        // row 2.
        for (int i = 0; i < count; ++i) {
            GVXTableRow* from = model->getRow(start.nRow + i);
            GVXTableRow* to = model->getRow(end.nRow + i + 1);
            if (from && to)
                to->m_nHeight = from->m_nHeight;
        }
        // The new selection covers the inserted rows across all columns; at 5 with count 3 gives
        // rows 5 to 7.
        newStart = GVPCellPos(0, at);
        newEnd = GVPCellPos(GetColumns() - 1, at + count - 1);
    } else if (command == 2008) {
        if (count == 0)
            count = end.nCol - start.nCol + 1;
        const int at = after ? end.nCol + 1 : end.nCol;
        model->getColumns()->insertByIndex(at, count);
        for (int i = 0; i < count; ++i) {
            GVXTableColumn* from = model->getColumn(start.nCol + i);
            GVXTableColumn* to = model->getColumn(end.nCol + i + 1);
            if (from && to)
                to->m_nWidth = from->m_nWidth;
        }
        newStart = GVPCellPos(at, 0);
        newEnd = GVPCellPos(at + count - 1, GetRows() - 1);
    }
    StartSelection(newStart);
    UpdateSelection(newEnd);
}

// Command 2009 removes the selected rows and 2010 the selected columns. The range has to be read
// before RemoveSelection, because the removal below still needs it.
void GVXNewTableShape::onDelete(int command)
{
    GVXTableModel* model = getTable();
    if (!model || !hasSelectedCells())
        return;
    GVPCellPos start, end;
    getSelectedGVPCells(start, end, 0);
    RemoveSelection();
    if (command == 2009) {
        const int n = end.nRow - start.nRow + 1;
        // Deleting every row is refused as a whole rather than cut down: with 3 rows, all
        // selected, 3 < 3 fails and nothing goes. The selection has been cleared by then all the
        // same.
        if (n < GetRows())
            model->getRows()->removeByIndex(start.nRow, n);
    } else if (command == 2010) {
        const int n = end.nCol - start.nCol + 1;
        if (n < GetColumns())
            model->getColumns()->removeByIndex(start.nCol, n);
    }
}

// Writes one height into every row of the model, whatever is selected. The loop condition also
// covers a missing model.
void GVXNewTableShape::DoSaveRowHeight(int height)
{
    GVXTableModel* model = getTable();
    for (int r = 0; model && r < GetRows(); ++r)
        if (GVXTableRow* row = model->getRow(r))
            row->m_nHeight = height;
}

void GVXNewTableShape::DistributeRows(int first, int last)
{
    // The rectangle is handed over as a local copy, so the shape's own rectangle is not changed
    // through it.
    if (GVXTableLayouter* layouter = getGVXTableLayouter()) {
        GVPRect rect = GetInsideRect();
        layouter->DistributeRows(rect, first, last);
    }
}

void GVXNewTableShape::DistributeColumns(int first, int last)
{
    if (GVXTableLayouter* layouter = getGVXTableLayouter()) {
        GVPRect rect = GetInsideRect();
        layouter->DistributeColumns(rect, first, last);
    }
}

// Uses only the row part of the selection; DistributeColumns without arguments does the same with
// the column part.
void GVXNewTableShape::DistributeRows()
{
    GVPCellPos start, end;
    getSelectedGVPCells(start, end, 0);
    DistributeRows(start.nRow, end.nRow);
}

void GVXNewTableShape::DistributeColumns()
{
    GVPCellPos start, end;
    getSelectedGVPCells(start, end, 0);
    DistributeColumns(start.nCol, end.nCol);
}

// ---- merging and splitting ----

void GVXNewTableShape::clampSpan(int& first, int& last, int count) const
{
    // Reversed edges stay reversed: such a range holds no cell.
    if (first > last)
        return;
    // With a count of 4, the range -2 to 9 becomes 0 to 3. A range wholly outside turns into a
    // reversed one, 5 to 7 becoming 5 to 3, so callers see it as empty. A count of zero gives last
    // = -1, which is empty too.
    first = qMax(0, first);
    last = qMin(count - 1, last);
}

void GVXNewTableShape::MergeRange(int firstCol, int firstRow, int lastCol, int lastRow)
{
    GVXTableModel* model = getTable();
    if (!model)
        return;
    // Scripts pass any edges: reversed ones merge nothing, the others are
    // kept inside the grid, so no span reaches past the table.
    clampSpan(firstCol, lastCol, GetColumns());
    clampSpan(firstRow, lastRow, GetRows());
    if (firstCol > lastCol || firstRow > lastRow)
        return;
    // The cursor belongs to this method and is freed on every way out. The merge is tried only
    // after the cursor itself agrees that the range can be merged.
    std::unique_ptr<GVPCellCursor> cursor(model->createCursorByRangeNew(firstCol, firstRow, lastCol, lastRow));
    if (cursor && cursor->isMergeable())
        cursor->merge();
}

void GVXNewTableShape::MergeMarkedCells()
{
    GVPCellPos start, end;
    getSelectedGVPCells(start, end, 0);
    MergeRange(start.nCol, start.nRow, end.nCol, end.nRow);
}

// Nonzero intoRows splits into rows, zero into columns. Fewer than 2 parts is no split and returns
// before the selection is read.
void GVXNewTableShape::SplitMarkedCells(int intoRows, int parts)
{
    GVXTableModel* model = getTable();
    if (!model || parts < 2)
        return;
    GVPCellPos start, end;
    getSelectedGVPCells(start, end, 0);
    std::unique_ptr<GVPCellCursor> cursor(model->createCursorByRangeNew(start.nCol, start.nRow, end.nCol, end.nRow));
    if (!cursor)
        return;
    // Sizes are noted before the split, because the growth of the grid is the only measure of how
    // far the selection must stretch.
    const int rows = GetRows(), cols = GetColumns();
    // The cursor is given the number of additional parts, so the existing cell counts as one: 3
    // parts pass 2.
    cursor->split(intoRows ? 0 : parts - 1, intoRows ? parts - 1 : 0);
    // The selection end moves by the rows and columns gained. If the table goes from 4 to 6 rows,
    // an end row of 1 becomes 3, and the selection still covers the pieces.
    end.nRow += GetRows() - rows;
    end.nCol += GetColumns() - cols;
    setSelectedGVPCells(start, end);
}

int GVXNewTableShape::DeleteMarked()
{
    if (!m_bSelecting || !getTable())
        return 0;
    GVPCellPos start, end;
    getSelectedGVPCells(start, end, 0);
    return 1;
}

// ---- cell formats ----

template <typename Change>
void GVXNewTableShape::ForRange(int firstCol, int firstRow, int lastCol, int lastRow, Change change)
{
    // Only the part of the range inside the table counts.
    clampSpan(firstCol, lastCol, GetColumns());
    // After clamping, an empty or reversed range simply never enters the loops, so callers need no
    // check of their own. Cells covered by a merge are not skipped: change runs on each cell that
    // CellAt returns.
    clampSpan(firstRow, lastRow, GetRows());
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c)
            if (GVPCell* cell = CellAt(c, r))
                change(*cell);
}

void GVXNewTableShape::ChangeCellBackColor(int firstCol, int firstRow, int lastCol, int lastRow, const GVPColor& color)
{
    // The brush object is released along with each direct write of a fill or pattern colour, here
    // and in the other colour setters. Keep the two together when adding another one.
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](GVPCell& cell) {
        cell.ReleaseBrushObject();
        cell.m_crFill = color;
    });
}

void GVXNewTableShape::ChangeCellPatternColor(int firstCol, int firstRow, int lastCol, int lastRow,
                                              const GVPColor& color)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](GVPCell& cell) {
        cell.ReleaseBrushObject();
        cell.m_crPattern = color;
    });
}

void GVXNewTableShape::ChangeCellFillType(int firstCol, int firstRow, int lastCol, int lastRow, int fill)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](GVPCell& cell) { cell.SetBrushType(fill); });
}

void GVXNewTableShape::ChangeCellFontSize(int firstCol, int firstRow, int lastCol, int lastRow, int size)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](GVPCell& cell) { cell.SetPointSize(size); });
}

void GVXNewTableShape::ChangeCellFontColor(int firstCol, int firstRow, int lastCol, int lastRow, const GVPColor& color)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](GVPCell& cell) { cell.SetFontColor(color); });
}

void GVXNewTableShape::ChangeCellFontFaceName(int firstCol, int firstRow, int lastCol, int lastRow,
                                              const QString& face)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](GVPCell& cell) { cell.SetFaceName(face); });
}

void GVXNewTableShape::ChangeCellFontBold(int firstCol, int firstRow, int lastCol, int lastRow, int bold)
{
    // The value 500 for text that is not bold matches DoHitEditLabel, which shows weights up to
    // 500 as normal and heavier ones as bold.
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](GVPCell& cell) { cell.SetWeight(bold ? 700 : 500); });
}

void GVXNewTableShape::ChangeCellFontItalic(int firstCol, int firstRow, int lastCol, int lastRow, int italic)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](GVPCell& cell) { cell.m_bItalic = italic; });
}

namespace {
// Folds any number into the range 0 to 2: 0 and 1 stay, everything else becomes 2, so 5 and -1
// both give 2.
int alignment(int value)
{
    return value == 0 ? 0 : value == 1 ? 1 : 2;
}
} // namespace

void GVXNewTableShape::ChangeCellTextHAlign(int firstCol, int firstRow, int lastCol, int lastRow, int align)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](GVPCell& cell) { cell.m_nHAlign = alignment(align); });
}

void GVXNewTableShape::ChangeCellTextVAlign(int firstCol, int firstRow, int lastCol, int lastRow, int align)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](GVPCell& cell) { cell.m_nVAlign = alignment(align); });
}

void GVXNewTableShape::ChangeCellTextEditing(int firstCol, int firstRow, int lastCol, int lastRow, int allow)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](GVPCell& cell) { cell.m_nEditMode = allow; });
}

// ---- single cells ----

QString GVXNewTableShape::GetCellText(int col, int row) const
{
    // A position without a cell reads as an empty string, which a caller cannot tell from a cell
    // holding no text.
    const GVPCell* c = CellAt(col, row);
    return c ? c->m_strText : QString();
}

QString GVXNewTableShape::GetChoiceText(int col, int row) const
{
    const GVPCell* c = CellAt(col, row);
    return c ? c->m_strChoice : QString();
}

QString GVXNewTableShape::GetCellImage(int col, int row) const
{
    const GVPCell* c = CellAt(col, row);
    return c ? c->m_strImageFile : QString();
}

// Changes the shown text only and leaves m_strExpression as it was, so a later RestoreSaving or a
// live update can replace this text again.
void GVXNewTableShape::SetCellText(int col, int row, const QString& text)
{
    if (GVPCell* c = CellAt(col, row))
        c->m_strText = text;
}

void GVXNewTableShape::SetChoiceText(int col, int row, const QString& text)
{
    if (GVPCell* c = CellAt(col, row))
        c->m_strChoice = text;
}

void GVXNewTableShape::SetCellImage(int col, int row, const QString& image)
{
    if (GVPCell* c = CellAt(col, row))
        c->LoadImageFile(image);
}

void GVXNewTableShape::SetCellBkColor(int col, int row, const GVPColor& color)
{
    if (GVPCell* c = CellAt(col, row)) {
        c->ReleaseBrushObject();
        c->m_crFill = color;
    }
}

GVPColor GVXNewTableShape::GetCellBkColor(int col, int row) const
{
    const GVPCell* c = CellAt(col, row);
    // A missing cell yields GVPColor(0), the same answer as a cell filled with that colour.
    return c ? c->m_crFill : GVPColor(0);
}

void GVXNewTableShape::SetCellFontColor(int col, int row, const GVPColor& color)
{
    if (GVPCell* c = CellAt(col, row))
        c->SetFontColor(color);
}

// ---- copying ----

int GVXNewTableShape::PasteObject(GVXNewTableShape* source)
{
    GVXTableModel* model = getTable();
    if (!source || !model || !source->getTable())
        return 0;
    const int a = source->GetColumns();
    int b = source->GetRows();
    GVPCellPos start, end;
    getSelectedGVPCells(start, end, 0);
    const int c = GetColumns(), d = GetRows();
    // Here e is the number of rows from the start down to the bottom. With 5 rows, a start at row
    // 3 and a source of 4 rows, e is 2, so 2 rows are appended at index 5 and e becomes 4.
    int e = d - start.nRow;
    if (b > e) {
        model->getRows()->insertByIndex(d, b - e);
        e = GetRows() - start.nRow;
    }
    for (int i = 0; i < qMin(e, b); ++i) {
        for (int j = 0; j < qMin(a, c - start.nCol); ++j) {
            GVPCell* target = CellAt(start.nCol + j, start.nRow + i);
            // A target hidden by a merge is passed over, and the source cell at the same offset is
            // passed over with it.
            if (!target || target->isMerged())
                continue;
            target->cloneFrom(source->CellAt(j, i));
            // Steps over the columns the target spans after the copy, so they are not written
            // separately. A span of 3 adds 2 here and the loop adds the last 1.
            j += target->getColumnSpan() - 1;
        }
    }
    return 1;
}

// Builds a new table from an inclusive range, so columns 2 to 4 give 3 columns. The caller owns
// the result; a null return means a model or the layouter was missing, and the half-made table has
// already been deleted.
GVXNewTableShape* GVXNewTableShape::CloneRange(const GVPCellPos& start, const GVPCellPos& end)
{
    const int n = end.nCol - start.nCol + 1, m = end.nRow - start.nRow + 1;
    auto* table = new GVXNewTableShape;
    table->Create(GetInsideRect(), n, m, QString());
    GVXTableLayouter* layouter = getGVXTableLayouter();
    if (!getTable() || !table->getTable() || !layouter) {
        delete table;
        return nullptr;
    }
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            if (GVPCell* c = table->CellAt(j, i))
                c->cloneFrom(CellAt(start.nCol + j, start.nRow + i));
    // Sizes come from the layouter of this table, not from the stored m_nHeight and m_nWidth, so
    // the copy takes over the sizes as laid out.
    for (int i = 0; i < m; ++i)
        if (GVXTableRow* row = table->getTable()->getRow(i))
            row->m_nHeight = layouter->getRowHeight(start.nRow + i);
    for (int j = 0; j < n; ++j)
        if (GVXTableColumn* col = table->getTable()->getColumn(j))
            col->m_nWidth = layouter->getColumnWidth(start.nCol + j);
    return table;
}

// Gives each cell one fill from the template and returns 1 if at least one cell was visited. Text
// and fonts are left alone.
int GVXNewTableShape::ApplyCellStyles(const GVXTableTemplate& tmpl)
{
    // Flags and colours are looked up by id; subtracting the first id of each group turns it into
    // an array index.
    auto flag = [&](int id) { return tmpl.m_aFlags[id - GVXTableTemplate::FIRST_FLAG] != 0; };
    auto color = [&](int id) { return tmpl.m_aColors[id - GVXTableTemplate::FIRST_COLOR]; };
    const int lastRow = GetRows() - 1, lastCol = GetColumns() - 1;
    int coloured = 0;
    ForEachCell([&](GVPCell* cell, int c, int r) {
        GVPColor fill;
        // The first matching rule wins, so the order is the priority: first row, last row, first
        // column, last column, row bands, column bands, plain fill. The top left cell with 7000
        // and 7002 both set gets 7006, and in a table of one row the first-row rule beats the
        // last-row one.
        if (r == 0 && flag(7000))
            fill = color(7006);
        else if (r == lastRow && flag(7001))
            fill = color(7007);
        else if (c == 0 && flag(7002))
            fill = color(7008);
        else if (c == lastCol && flag(7003))
            fill = color(7009);
        else if (flag(7004))
            fill = color(r % 2 ? 7012 : 7010);
        else if (flag(7005))
            fill = color(c % 2 ? 7013 : 7011);
        else
            fill = color(7014);
        cell->ReleaseBrushObject();
        cell->m_crFill = fill;
        coloured = 1;
    });
    return coloured;
}

// Keeps the current texts in m_strExpression for RestoreSaving to bring back, overwriting whatever
// expression a cell held. Call it first; RestoreSaving alone would show the cells' expressions as
// text.
void GVXNewTableShape::UpdateSaving()
{
    ForEachCell([](GVPCell* cell, int, int) {
        if (!cell->isMerged())
            cell->m_strExpression = cell->m_strText;
    });
}

void GVXNewTableShape::RestoreSaving()
{
    ForEachCell([](GVPCell* cell, int, int) {
        if (!cell->isMerged())
            cell->m_strText = cell->m_strExpression;
    });
}

// ---- in-place cell editing ----

int GVXNewTableShape::DoHitEditLabel(const GVPPoint& pt, QWidget* parent)
{
    GVPCell* hit = HitTestGridSmall(pt);
    // The designer lays its editor out in view pixels.
    if (GV_GLOBAL::IsDesignerForm())
        return ImpDesignerEditCell(hit, parent) ? 1 : 0;
    if (!hit) {
        // With no edit cell set, WhenEndEdit has nowhere to write and skips its store step.
        m_pEditCell = nullptr;
        return 0;
    }
    // A box still open belongs to another cell; it closes without writing.
    CGVDrawShape::WhenEndEdit(nullptr);
    m_pEditCell = hit;
    auto* box = new QTextEdit(parent);
    m_pEditBox = box;
    // The box is compared with the current one because an older box may be destroyed after a new
    // one has opened; without the test, that would clear the pointer to the new box.
    QObject::connect(box, &QObject::destroyed, [this, box]() {
        if (m_pEditBox == box)
            m_pEditBox = nullptr;
    });
    box->setPlainText(hit->m_strText);
    box->show();
    box->setEnabled(true);
    box->setFocus(Qt::OtherFocusReason);

    QFont font;
    font.setFamily(hit->m_strFaceName);
    int points = hit->m_nPointSize;
    // With a host window the editor's text is never smaller than 6 points; the size stored in the
    // cell stays unchanged.
    if (m_pHostWnd)
        points = qMax(points, 6);
    // QFont accepts only point sizes above zero, so otherwise the default size stays.
    if (points > 0)
        font.setPointSize(points);
    font.setWeight(hit->m_nWeight <= 500 ? QFont::Normal : QFont::Bold);
    font.setItalic(hit->m_bItalic != 0);
    font.setUnderline(hit->m_bUnderline != 0);
    font.setStrikeOut(hit->m_bStrikeOut != 0);
    PosEditBox(hit->GetCurrentBoundRect(), hit->m_strText, font);
    return 1;
}

// Only marks the cell for the alignment and edit mode queries below; no box is opened here.
int GVXNewTableShape::DoAutoEditLabel(GVPCell* cell)
{
    m_pEditCell = cell;
    return 1;
}

int GVXNewTableShape::DoAutoTextEdit()
{
    m_pEditCell = GetCurrentCell();
    return 1;
}

int GVXNewTableShape::GetWithLabelEditing() const
{
    return m_pEditCell ? m_pEditCell->m_nEditMode : 0;
}

int GVXNewTableShape::GenEditingLabelAlign() const
{
    return m_pEditCell ? m_pEditCell->GenEditingLabelAlign() : 0;
}

// With no cell being edited, the answer is the alignment of the shape itself.
int GVXNewTableShape::GenLabelAlign() const
{
    return m_pEditCell ? m_pEditCell->m_nHAlign : int(GetTextHorzAlignment());
}

// Stores the text of the open box in its cell, then lets the base class finish. The base call must
// come last, since the text is read from the box before that.
void GVXNewTableShape::WhenEndEdit(QWidget* widget)
{
    if (m_pEditBox && m_pEditCell) {
        m_pEditBox->releaseKeyboard();
        const QString text = m_pEditBox->toPlainText();
        // The store is skipped only if the box matches both the text and the expression;
        // afterwards the two are equal.
        if (text != m_pEditCell->m_strText || text != m_pEditCell->m_strExpression) {
            CGVDataModel* model = GetModel();
            if (model) {
                model->BegUndo(QStringLiteral("Undo table Geo"));
                // The undo action is created before the cell is written, so it is given the table
                // in its old state. Without a model the text is still stored, just with no undo
                // step.
                model->AddUndo(new CGVPSdrTableGeoAction(*this));
            }
            m_pEditCell->m_strText = text;
            m_pEditCell->m_strExpression = text;
            if (model)
                model->EndUndo();
            UpdateControl();
        }
    }
    CGVDrawShape::WhenEndEdit(widget);
}

int GVXNewTableShape::getTextCount() const
{
    // Counts grid positions, so cells hidden by a merge are included.
    return getTable() ? GetColumns() * GetRows() : 0;
}

void GVXNewTableShape::setActiveText(int index)
{
    if (GetColumns() == 0)
        return;
    // Texts are numbered row by row: with 4 columns, index 6 is column 2, row 1. The check for
    // zero columns above keeps the division valid.
    const GVPCellPos pos(index % GetColumns(), index / GetColumns());
    if (isValid(pos))
        setActiveGVPCell(pos);
}

// ---- live values ----

int GVXNewTableShape::UpdateVar()
{
    if (!GetModel() || !m_pImpl)
        return 0;
    GVValueTextProvider* provider = GVValueTextProvider::Get();
    if (!provider)
        return 0;
    int changed = 0;
    ForEachCell([&](GVPCell* cell, int, int) {
        if (cell->isMerged() || !cell->m_bExpression || cell->m_strExpression.isEmpty())
            return;
        const QString value = provider->GenValueFromExpression(cell->m_strExpression);
        if (value != cell->m_strText) {
            cell->m_strText = value;
            changed = 1;
        }
    });
    return changed;
}

void GVXNewTableShape::UpdateVar(const QString& name, const QString& value)
{
    if (name.isEmpty() || !m_pImpl)
        return;
    ForEachCell([&](GVPCell* cell, int, int) {
        // The whole expression must equal the name: a cell holding "a+1" is not touched by an
        // update of "a". Unlike the version above, this one does not look at m_bExpression.
        if (!cell->isMerged() && !cell->m_strExpression.isEmpty() && cell->m_strExpression == name)
            cell->m_strText = value;
    });
}

void GVXNewTableShape::SetSecondValue(double value)
{
    // No number is no value: the stored one stays.
    if (std::isnan(value))
        return;
    const double lo = GetMinValue(), hi = GetMaxValue();
    // The upper limit is tested first, which matters when the limits are reversed: with lo 10 and
    // hi 5, a value of 7 becomes 5.
    double clamped = value > hi ? hi : lo > value ? lo : value;
    // Limits of a page or a script may lie beyond what the value holds.
    if (!(clamped < 2147483647.0))
        clamped = 2147483647.0;
    else if (!(clamped > -2147483648.0))
        clamped = -2147483648.0;
    // The cast drops the fraction toward zero, 3.9 giving 3 and -3.9 giving -3. Converting a
    // double outside the range of qint32 is undefined in C++, so the bounds above must be applied
    // first; they also catch infinities.
    m_dSecondValue = double(qint32(clamped));
}

void GVXNewTableShape::OnFlashTimer(int)
{
    // Cells keep no blink state of their own: a tick changes nothing.
}
