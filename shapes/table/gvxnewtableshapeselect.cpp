// Cell selection, grid hit tests and keyboard navigation of the table.
#include "shapes/table/gvxnewtableshape.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "shapes/table/gvpcellrange.h"
#include "shapes/table/gvxnewtableshapeimpl.h"
#include "shapes/table/gvxtablelayouter.h"
#include "shapes/table/gvxtablemodel.h"

#include <QtCore/QtGlobal>

namespace {
// Depth of the strip in which hitHeader finds a column or a row, measured inward from the first
// cell's top or left side.
constexpr int kHeaderBand = 10;

// Both edges belong to a rectangle, so two that share just one line overlap: a right side of 10
// and a left side of 10 leave 10 to 10. The out rectangle is filled in even when the answer is
// false.
bool overlap(const GVPRect& a, const GVPRect& b, GVPRect& out)
{
    out = GVPRect(qMax(a.left, b.left), qMax(a.top, b.top), qMin(a.right, b.right), qMin(a.bottom, b.bottom));
    return out.left <= out.right && out.top <= out.bottom;
}

// The row of a position when rows is set, else its column.
qint32& along(GVPCellPos& pos, bool rows)
{
    // Hands out a reference, so callers can also assign the coordinate through it.
    return rows ? pos.nRow : pos.nCol;
}

qint32 spanOf(const GVPCell& cell, bool rows)
{
    return rows ? cell.getRowSpan() : cell.getColumnSpan();
}

// The bounds of the cells given to it; the first one starts them.
struct BoundsUnion
{
    void add(const GVPRect& r)
    {
        // Joining the first rectangle with the zero start value would stretch the bounds to the
        // origin. When nothing is added, the result stays (0, 0, 0, 0).
        rect = any ? CGVDrawHelper::GetMaxRectExt(rect, r) : r;
        any = true;
    }
    bool any = false;
    GVPRect rect = GVPRect(0, 0, 0, 0);
};
} // namespace

// ---- corners and the selecting flag ----

void GVXNewTableShape::StartSelection(const GVPCellPos& pos)
{
    // Sets the flag and both corners but marks no cell; marking is left to the update that
    // follows.
    m_bSelecting = 1;
    m_aSelectionStart = m_aSelectionEnd = pos;
}

GVPCellPos GVXNewTableShape::getSelectionStart()
{
    // The stored corner itself is clamped, so a position left over from a larger table is
    // corrected for later users too.
    checkGVPCell(m_aSelectionStart);
    return m_aSelectionStart;
}

GVPCellPos GVXNewTableShape::getSelectionEnd()
{
    checkGVPCell(m_aSelectionEnd);
    return m_aSelectionEnd;
}

void GVXNewTableShape::setSelectedGVPCells(const GVPCellPos& start, const GVPCellPos& end)
{
    // Marks are added to those already set, because UpdateSelection does not clear the old ones.
    m_bSelecting = 1;
    m_aSelectionStart = start;
    UpdateSelection(end);
}

void GVXNewTableShape::setSelectedGVPCells2(const GVPCellPos& start, const GVPCellPos& end)
{
    // Stores the corners as given, without clamping them or marking cells.
    m_bSelecting = 1;
    m_aSelectionStart = start;
    m_aSelectionEnd = end;
}

// The corners may come in any order. Marks are only set here, so a caller wanting a fresh
// selection must reset the old one first.
void GVXNewTableShape::markRect(GVPCellPos start, GVPCellPos end)
{
    const int c0 = qMin(start.nCol, end.nCol), c1 = qMax(start.nCol, end.nCol);
    const int r0 = qMin(start.nRow, end.nRow), r1 = qMax(start.nRow, end.nRow);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (GVPCell* cell = CellAt(c, r))
                cell->m_bSelected = 1;
}

void GVXNewTableShape::UpdateSelection(const GVPCellPos& pos)
{
    if (!getTable())
        return;
    m_aSelectionEnd = pos;
    checkGVPCell(m_aSelectionStart);
    checkGVPCell(m_aSelectionEnd);
    markRect(m_aSelectionStart, m_aSelectionEnd);
}

// Works from the stored corners and ignores its argument, so the end corner has to be stored
// before the call. Other than UpdateSelection, it clears the old marks first.
void GVXNewTableShape::UpdateSelection2(const GVPCellPos&)
{
    if (!getTable())
        return;
    ResetAllSelection();
    checkGVPCell(m_aSelectionStart);
    checkGVPCell(m_aSelectionEnd);
    markRect(m_aSelectionStart, m_aSelectionEnd);
}

void GVXNewTableShape::UpdateSels()
{
    // Clamps copies and compares them with the stored corners, so cells are marked again only when
    // a corner lay beyond the last row or column.
    GVPCellPos start = m_aSelectionStart, end = m_aSelectionEnd;
    checkGVPCell(start);
    checkGVPCell(end);
    if (start != m_aSelectionStart || end != m_aSelectionEnd)
        setSelectedGVPCells(start, end);
}

// Ends the selecting state but leaves the marks on the cells. The return value is the state before
// the call.
int GVXNewTableShape::RemoveSelection()
{
    const int was = m_bSelecting;
    m_bSelecting = 0;
    return was;
}

void GVXNewTableShape::onSelectionHasChanged()
{
    // The selection collapses onto the active position, and marks on cells are not touched.
    if (m_pImpl)
        m_aSelectionStart = m_pImpl->m_aActivePos;
    m_bSelecting = 0;
    m_aSelectionEnd = m_aSelectionStart;
}

// Limits the upper side only; a negative coordinate passes through. In a table without columns
// nCol becomes -1, which isValid rejects.
void GVXNewTableShape::checkGVPCell(GVPCellPos& pos) const
{
    if (pos.nCol >= GetColumns())
        pos.nCol = GetColumns() - 1;
    if (pos.nRow >= GetRows())
        pos.nRow = GetRows() - 1;
}

bool GVXNewTableShape::isValid(const GVPCellPos& pos) const
{
    return pos.nCol >= 0 && pos.nCol < GetColumns() && pos.nRow >= 0 && pos.nRow < GetRows();
}

// ---- selecting cells ----

void GVXNewTableShape::ResetAllSelection()
{
    ForEachCell([](GVPCell* cell, int, int) { cell->m_bSelected = 0; });
    m_pCurrentCell = nullptr;
}

void GVXNewTableShape::selectAll()
{
    if (GetColumns() >= 1 && GetRows() >= 1)
        setSelectedGVPCells(GVPCellPos(0, 0), GVPCellPos(GetColumns() - 1, GetRows() - 1));
}

// Anchors at the far end of the line and goes to its beginning, so the first cell becomes the
// active one. Selecting row 2 of four columns starts at (3, 2) and goes to (0, 2), which marks
// columns 0 to 3. With extend 0 the call just ends the selecting state.
int GVXNewTableShape::selectLine(bool rows, int index, int extend)
{
    const GVPCellPos last = rows ? GVPCellPos(GetColumns() - 1, index) : GVPCellPos(index, GetRows() - 1);
    StartSelection(last);
    gotoGVPCell(rows ? GVPCellPos(0, index) : GVPCellPos(index, 0), extend);
    return 1;
}

int GVXNewTableShape::selectRow(int row)
{
    return selectLine(true, row, 1);
}

int GVXNewTableShape::selectColumn(int column)
{
    return selectLine(false, column, 1);
}

int GVXNewTableShape::deselectRow(int row)
{
    return selectLine(true, row, 0);
}

int GVXNewTableShape::deselectColumn(int column)
{
    return selectLine(false, column, 0);
}

void GVXNewTableShape::SelectWithin(const GVPRect& rect)
{
    if (!getTable())
        return;
    const GVPPoint topLeft(rect.left, rect.top);
    // A side holding the empty marker is replaced by the opposite one, so a rectangle without
    // extent works as a single point or line.
    const GVPPoint bottomRight(rect.right == GVP_RECT_EMPTY ? rect.left : rect.right,
                               rect.bottom == GVP_RECT_EMPTY ? rect.top : rect.bottom);
    const GVPRect area(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    m_bSelecting = 1;
    ForEachCell([&](GVPCell* cell, int c, int r) {
        GVPRect common;
        const bool hit = overlap(cell->GetCurrentBoundRect(), area, common);
        cell->m_bSelected = hit ? 1 : 0;
        if (!hit)
            return;
        // The corner cells are found by which overlap holds the rectangle's corner. A corner that
        // lies in no cell leaves its stored position as it was.
        if (common.IsInside(topLeft))
            m_aSelectionStart = GVPCellPos(c, r);
        else if (common.IsInside(bottomRight))
            m_aSelectionEnd = GVPCellPos(c, r);
    });
    m_pCurrentCell = nullptr;
}

void GVXNewTableShape::onSelect(int command)
{
    if (GetRows() < 1 || GetColumns() < 1)
        return;
    GVPCellPos start, end;
    // Outside the selecting state this yields the whole table, so the commands below then start
    // from all cells.
    getSelectedGVPCells(start, end, 0);
    // 2012 stretches the range over all rows, 2013 over all columns, and 2011 takes the whole
    // table. Other values select the current range again.
    if (command == 2012) {
        start.nRow = 0;
        end.nRow = GetRows() - 1;
    } else if (command == 2013) {
        start.nCol = 0;
        end.nCol = GetColumns() - 1;
    } else if (command == 2011) {
        // The ends are swapped on purpose of the calls below: the anchor is (0, 0) and the last
        // cell becomes active, whereas the other commands make the top left cell active.
        end = GVPCellPos(0, 0);
        start = GVPCellPos(GetColumns() - 1, GetRows() - 1);
    }
    StartSelection(end);
    gotoGVPCell(start, 1);
}

void GVXNewTableShape::gotoGVPCell(const GVPCellPos& pos, int extend, int)
{
    if (!extend) {
        RemoveSelection();
        return;
    }
    // Must precede UpdateSelection2, which reads the stored end and not its argument. The start
    // stays where it is and serves as the anchor.
    m_aSelectionEnd = pos;
    setActiveGVPCell(pos);
    UpdateSelection2(pos);
}

// ---- selection queries ----

void GVXNewTableShape::UpdateRowCol()
{
    // Derives the corners from the marks: marked cells (1, 2) and (3, 0) give a start of (1, 0)
    // and an end of (3, 2). Without marks the stored corners stay.
    bool any = false;
    GVPCellPos lo, hi;
    ForEachCell([&](GVPCell* cell, int c, int r) {
        if (!cell->m_bSelected)
            return;
        if (!any) {
            lo = hi = GVPCellPos(c, r);
            any = true;
            return;
        }
        lo.nCol = qMin(lo.nCol, c);
        lo.nRow = qMin(lo.nRow, r);
        hi.nCol = qMax(hi.nCol, c);
        hi.nRow = qMax(hi.nRow, r);
    });
    if (any) {
        m_aSelectionStart = lo;
        m_aSelectionEnd = hi;
    }
}

// Answers in one of three ways: the bounds of the marked cells while selecting, the merged area
// around the start corner when single is set, and otherwise the whole table.
void GVXNewTableShape::getSelectedGVPCells(GVPCellPos& start, GVPCellPos& end, int single)
{
    GVXTableModel* model = getTable();
    if (m_bSelecting) {
        // The marks take precedence over the stored corners, which count only when no cell is
        // marked. Those may be in either order, hence the minimum and maximum below.
        UpdateRowCol();
        checkGVPCell(m_aSelectionStart);
        checkGVPCell(m_aSelectionEnd);
        start = GVPCellPos(qMin(m_aSelectionStart.nCol, m_aSelectionEnd.nCol),
                           qMin(m_aSelectionStart.nRow, m_aSelectionEnd.nRow));
        end = GVPCellPos(qMax(m_aSelectionStart.nCol, m_aSelectionEnd.nCol),
                         qMax(m_aSelectionStart.nRow, m_aSelectionEnd.nRow));
        if (!model)
            return;
        // Grow over every merged area the rectangle touches, until none
        // reaches out of it.
        bool grown = true;
        // Each growth restarts the scan, since the added cells may touch further merged areas.
        // Take a range of just (1, 1), covered by a 2 by 2 merge at (0, 0): the start moves to (0,
        // 0), and the next pass finds that the origin's span ends at 1 and fits.
        while (grown) {
            grown = false;
            for (int r = start.nRow; r <= end.nRow && !grown; ++r) {
                for (int c = start.nCol; c <= end.nCol && !grown; ++c) {
                    GVPCell* cell = model->getGVPCell(c, r);
                    if (!cell)
                        continue;
                    if (cell->isMerged()) {
                        // Preset to the cell itself, so an origin that is not found leads to no
                        // growth.
                        qint32 oc = c, orow = r;
                        gvxFindMergeOriginx(model, c, r, oc, orow);
                        if (oc < start.nCol) {
                            start.nCol = oc;
                            start.nRow = qMin(start.nRow, orow);
                            grown = true;
                        } else if (orow < start.nRow) {
                            start.nRow = orow;
                            grown = true;
                        }
                    } else {
                        // A cell that is not covered may span beyond the range: column 2 with a
                        // span of 3 reaches column 4, so an end of 3 has to move to 4.
                        const int lastCol = c + cell->getColumnSpan() - 1;
                        const int lastRow = r + cell->getRowSpan() - 1;
                        if (lastCol > end.nCol || lastRow > end.nRow) {
                            end.nCol = qMax(end.nCol, lastCol);
                            end.nRow = qMax(end.nRow, lastRow);
                            grown = true;
                        }
                    }
                }
            }
        }
        return;
    }
    if (single) {
        // The start is moved to the merge origin in the caller's copy; the stored corner is at
        // most clamped.
        start = getSelectionStart();
        findMergeOrigin(start);
        end = start;
        if (const GVPCell* cell = getGVPCell(start)) {
            end.nCol += cell->getColumnSpan() - 1;
            end.nRow += cell->getRowSpan() - 1;
        }
        return;
    }
    start = GVPCellPos(0, 0);
    end = model ? GVPCellPos(GetColumns() - 1, GetRows() - 1) : GVPCellPos(0, 0);
}

// Brings the selecting flag in line with the marks, so a getSelectedGVPCells call right after it
// works on the marked cells. Cells covered by a merge do not count, and the current cell is
// forgotten on the way.
int GVXNewTableShape::hasSelectedCells()
{
    m_bSelecting = 0;
    QList<GVPCell*> list;
    GetSelectCells(list);
    if (list.isEmpty())
        return 0;
    m_bSelecting = 1;
    return 1;
}

bool GVXNewTableShape::isRowSelected(int row)
{
    if (!hasSelectedCells())
        return false;
    GVPCellPos start, end;
    getSelectedGVPCells(start, end, 0);
    // Tests the bounds of the selection, not each cell's mark: the range must run from column 0 to
    // the last column and include the row. The column test below does the same with the axes
    // swapped.
    return start.nCol == 0 && start.nRow <= row && row <= end.nRow && end.nCol + 1 == GetColumns();
}

bool GVXNewTableShape::isColumnSelected(int column)
{
    if (!hasSelectedCells())
        return false;
    GVPCellPos start, end;
    getSelectedGVPCells(start, end, 0);
    return start.nRow == 0 && start.nCol <= column && column <= end.nCol && end.nRow + 1 == GetRows();
}

void GVXNewTableShape::GetSelectCells(QList<GVPCell*>& list)
{
    // Appends to whatever the list already holds.
    ForEachCell([&](GVPCell* cell, int, int) {
        if (!cell->isMerged() && cell->m_bSelected)
            list.append(cell);
    });
    m_pCurrentCell = nullptr;
}

void GVXNewTableShape::GetSelPos(int& row, int& column) const
{
    row = column = -1;
    ForEachCell([&](GVPCell* cell, int c, int r) {
        // The callback cannot stop the iteration, so the row still being -1 shows that nothing was
        // found yet. Both results stay -1 without a selection.
        if (row < 0 && !cell->isMerged() && cell->m_bSelected) {
            row = r;
            column = c;
        }
    });
}

// Looks the cell up from the marks again on each call instead of trusting the stored pointer.
// Unlike GetSelPos, it also accepts a cell covered by a merge.
GVPCell* GVXNewTableShape::GetCurrentCell()
{
    m_pCurrentCell = nullptr;
    ForEachCell([&](GVPCell* cell, int, int) {
        if (!m_pCurrentCell && cell->m_bSelected)
            m_pCurrentCell = cell;
    });
    return m_pCurrentCell;
}

GVPCellCursor* GVXNewTableShape::getSelectionCursor()
{
    GVXTableModel* model = getTable();
    if (!model)
        return nullptr;
    if (hasSelectedCells()) {
        GVPCellPos start, end;
        getSelectedGVPCells(start, end, 0);
        return model->createCursorByRangeNew(start.nCol, start.nRow, end.nCol, end.nRow);
    }
    return model->createCursor();
}

GVPRect GVXNewTableShape::GetMaxSelectRect() const
{
    BoundsUnion bounds;
    ForEachCell([&](GVPCell* cell, int, int) {
        if (cell->m_bSelected)
            bounds.add(cell->GetCurrentBoundRect());
    });
    return bounds.rect;
}

GVPRect GVXNewTableShape::GetMaxCellsRect() const
{
    BoundsUnion bounds;
    ForEachCell([&](GVPCell* cell, int, int) {
        if (!cell->isMerged())
            bounds.add(cell->GetCurrentBoundRect());
    });
    return bounds.rect;
}

// Joins the full bounds of the cells that meet the rectangle, so the result can be larger than the
// rectangle itself.
GVPRect GVXNewTableShape::MaxSelectRect(const GVPRect& rect) const
{
    BoundsUnion bounds;
    ForEachCell([&](GVPCell* cell, int, int) {
        if (!cell->isMerged() && CGVDrawHelper::Intersection(cell->GetCurrentBoundRect(), rect))
            bounds.add(cell->GetCurrentBoundRect());
    });
    return bounds.rect;
}

void GVXNewTableShape::getGVPCellBounds(const GVPCellPos& pos, GVPRect& rect) const
{
    // Without a cell at the position the caller's rectangle keeps its value.
    if (const GVPCell* c = getGVPCell(pos))
        rect = c->GetCurrentBoundRect();
}

void GVXNewTableShape::findMergeOrigin(GVPCellPos& pos) const
{
    const GVPCell* c = getGVPCell(pos);
    if (c && c->isMerged())
        gvxFindMergeOriginx(getTable(), pos.nCol, pos.nRow, pos.nCol, pos.nRow);
}

// ---- active cell ----

void GVXNewTableShape::setActiveGVPCell(const GVPCellPos& pos)
{
    if (!m_pImpl)
        return;
    GVPCell* c = getGVPCell(pos);
    m_pImpl->m_pActiveCell = c;
    m_pImpl->m_aActivePos = pos;
    // A covered cell cannot be active; its merge origin takes over, both as position and as cell.
    if (c && c->isMerged()) {
        GVPCellPos origin = pos;
        findMergeOrigin(origin);
        m_pImpl->m_aActivePos = origin;
        m_pImpl->m_pActiveCell = getGVPCell(origin);
    }
}

GVPCell* GVXNewTableShape::getActiveGVPCell()
{
    if (!m_pImpl)
        return nullptr;
    // Falls back to the first cell when none is active, for instance after the model has been
    // replaced.
    if (!m_pImpl->m_pActiveCell)
        setActiveGVPCell(GVPCellPos(0, 0));
    return m_pImpl->m_pActiveCell;
}

void GVXNewTableShape::getActiveGVPCellPos(GVPCellPos& pos) const
{
    if (m_pImpl)
        pos = m_pImpl->m_aActivePos;
}

void GVXNewTableShape::SelectRange(int firstCol, int firstRow, int lastCol, int lastRow)
{
    const int c0 = qMin(firstCol, lastCol), c1 = qMax(firstCol, lastCol);
    const int r0 = qMin(firstRow, lastRow), r1 = qMax(firstRow, lastRow);
    // Sets or clears the mark of each cell visited, so the earlier selection is replaced. Corners
    // and selecting flag stay untouched until hasSelectedCells or a similar query reads the marks.
    ForEachCell([&](GVPCell* cell, int c, int r) {
        cell->m_bSelected = c >= c0 && c <= c1 && r >= r0 && r <= r1 ? 1 : 0;
    });
}

// Changes no state, in contrast to hasSelectedCells, and also counts marked cells covered by a
// merge.
bool GVXNewTableShape::HasSelection() const
{
    bool any = false;
    ForEachCell([&](GVPCell* cell, int, int) { any = any || cell->m_bSelected; });
    return any;
}

// ---- navigation ----

GVPCellPos GVXNewTableShape::getLastGVPCell() const
{
    return getTable() ? GVPCellPos(GetColumns() - 1, GetRows() - 1) : GVPCellPos(0, 0);
}

// One step back along a row (or a column): from a merged area's first line,
// with wrap to the end of the line before.
GVPCellPos GVXNewTableShape::stepBack(const GVPCellPos& pos, int wrap, bool rows) const
{
    if (!m_pImpl)
        return pos;
    GVPCellPos p = pos;
    const GVPCell* c = getGVPCell(p);
    // Only the coordinate being stepped moves to the origin. From (2, 1) in a merge that begins at
    // column 1, a step back starts at 1 and lands on (0, 1).
    if (c && c->isMerged()) {
        GVPCellPos origin = p;
        findMergeOrigin(origin);
        along(p, rows) = along(origin, rows);
    }
    // Both are references into p, so the changes below edit the returned position. At the very
    // first cell, or at a line's start without wrap, nothing changes.
    qint32& step = along(p, rows);
    qint32& line = along(p, !rows);
    if (step > 0) {
        --step;
    } else if (wrap && line > 0) {
        --line;
        step = (rows ? GetRows() : GetColumns()) - 1;
    }
    return p;
}

// The first column (or row) past the cell at pos, a merged area taken whole.
qint32 GVXNewTableShape::lineAfter(const GVPCell& cell, const GVPCellPos& pos, bool rows) const
{
    GVPCellPos origin = pos;
    const GVPCell* first = &cell;
    if (cell.isMerged()) {
        findMergeOrigin(origin);
        first = getGVPCell(origin);
    }
    // A merge beginning at column 1 with a span of 3 gives 4, whichever of its columns the search
    // began in.
    return along(origin, rows) + (first ? spanOf(*first, rows) : 1);
}

GVPCellPos GVXNewTableShape::getPreviousGVPCell(const GVPCellPos& pos, int wrap) const
{
    return stepBack(pos, wrap, false);
}

GVPCellPos GVXNewTableShape::getPreviousRow(const GVPCellPos& pos, int wrap) const
{
    return stepBack(pos, wrap, true);
}

GVPCellPos GVXNewTableShape::getNextGVPCell(const GVPCellPos& pos, int wrap) const
{
    const GVPCell* c = getGVPCell(pos);
    if (!c)
        return pos;
    // The row of the given position is kept even when the cell is covered by a merge from above.
    // With no next cell the position comes back unchanged, which callers can use to notice the
    // end.
    const int col = lineAfter(*c, pos, false);
    if (col < GetColumns())
        return GVPCellPos(col, pos.nRow);
    if (wrap && pos.nRow + 1 < GetRows())
        return GVPCellPos(0, pos.nRow + 1);
    return pos;
}

GVPCellPos GVXNewTableShape::getNextRow(const GVPCellPos& pos, int wrap) const
{
    const GVPCell* c = getGVPCell(pos);
    if (!c)
        return pos;
    const int row = lineAfter(*c, pos, true);
    if (row < GetRows())
        return GVPCellPos(pos.nCol, row);
    if (wrap && pos.nCol + 1 < GetColumns()) {
        // Wrapping to the next column skips those whose top cell is covered by a merge, so the
        // target is a cell of its own.
        for (int col = pos.nCol + 1; col < GetColumns(); ++col) {
            const GVPCell* top = CellAt(col, 0);
            if (top && !top->isMerged())
                return GVPCellPos(col, 0);
        }
    }
    return pos;
}

int GVXNewTableShape::executeAction(int action, int extend)
{
    // While extending, movement stops at the table's edge instead of wrapping to another line.
    const int wrap = extend ? 0 : 1;
    bool move = true;
    GVPCellPos target;
    switch (action) {
    case 1:
        // Resetting clears the marks but not the corners, so the cases below can still compute
        // their target from the selection end.
        ResetAllSelection();
        target = getFirstGVPCell();
        break;
    case 2:
        target = GVPCellPos(0, getSelectionEnd().nRow);
        break;
    case 3:
        target = GVPCellPos(getSelectionEnd().nCol, 0);
        break;
    case 4:
        ResetAllSelection();
        target = getLeftGVPCell(getSelectionEnd(), wrap);
        break;
    case 5:
        ResetAllSelection();
        target = getUpGVPCell(getSelectionEnd(), wrap);
        break;
    case 6:
        ResetAllSelection();
        target = getRightGVPCell(getSelectionEnd(), wrap);
        break;
    case 7:
        ResetAllSelection();
        target = getDownGVPCell(getSelectionEnd(), wrap);
        break;
    case 8:
        ResetAllSelection();
        target = getLastGVPCell();
        break;
    case 9:
        ResetAllSelection();
        target = GVPCellPos(GetColumns() - 1, getSelectionEnd().nRow);
        break;
    case 10:
        ResetAllSelection();
        target = GVPCellPos(getSelectionEnd().nCol, GetRows() - 1);
        break;
    case 13:
        RemoveSelection();
        move = false;
        break;
    case 14:
        // Collapses the range to its start corner and turns selecting on, without moving the
        // active cell.
        StartSelection(getSelectionStart());
        move = false;
        break;
    case 15:
        // The one action that reports 0; unknown numbers do nothing and still report 1.
        return 0;
    case 18:
        ResetAllSelection();
        // Wraps whatever extend says, unlike the arrow-like moves above.
        target = getNextGVPCell(getSelectionEnd(), 1);
        break;
    default:
        move = false;
        break;
    }
    if (move) {
        // Without extend the selection moves to the target alone; going
        // there with extend 0 would only end the selecting.
        if (!extend)
            StartSelection(target);
        gotoGVPCell(target, 1);
        UpdateControl();
    }
    return 1;
}

// ---- hit tests ----

int GVXNewTableShape::CheckTableHit(const GVPPoint& pt, int& column, int& row, int tolerance)
{
    // Returns 0 outside the table, 4 on a column edge, 3 on a row edge, 1 in the margin left of
    // the text and 2 elsewhere in a cell. For an edge, the column or row is the number of the line
    // that begins there, so it can equal the count at the far side.
    GVXTableModel* model = getTable();
    GVXTableLayouter* layouter = getGVXTableLayouter();
    if (!model || !layouter)
        return 0;
    column = 0;
    row = 0;
    const GVPRect inside = GetInsideRect();
    const int t = tolerance < 1 ? 3 : tolerance;
    // Shifting by the tolerance turns "within t of an edge" into a range from 0 to 2t. With t 3,
    // left 100 and a first column of 50, a point at 148 gives 51, then 1 after the column is taken
    // off, which hits edge 1. A point at 110 gives 13, then -37, so it lies inside column 0.
    int x = t + pt.x - inside.left;
    int y = t + pt.y - inside.top;
    const int width = inside.right == GVP_RECT_EMPTY ? 0 : inside.right - inside.left + 1;
    if (x < 0 || x > t + width || y < 0 || y > t + (inside.bottom - inside.top))
        return 0;
    const int cols = GetColumns(), rows = GetRows();
    bool vertical = false, horizontal = false;
    while (column <= cols) {
        if (x <= 2 * t) {
            vertical = true;
            break;
        }
        // There is one edge more than there are columns, so the last round tests the right side
        // and must not ask for a width.
        if (column == cols)
            break;
        x -= layouter->getColumnWidth(column);
        if (x < 0)
            break;
        ++column;
    }
    while (row <= rows) {
        if (y <= 2 * t) {
            horizontal = true;
            break;
        }
        if (row == rows)
            break;
        y -= layouter->getRowHeight(row);
        if (y < 0)
            break;
        ++row;
    }
    // Column edges are tested before row edges and win where both are near. An edge that is not
    // visible is passed over, and the point then counts as part of a cell.
    if (vertical && layouter->isEdgeVisible(column, row, false))
        return 4;
    if (horizontal && layouter->isEdgeVisible(column, row, true))
        return 3;
    const GVPCell* c = model->getGVPCell(column, row);
    if (!c)
        return 2;
    // Hits in a covered cell are reported at the merge origin.
    if (c->isMerged()) {
        qint32 oc = column, orow = row;
        gvxFindMergeOriginx(model, column, row, oc, orow);
        column = oc;
        row = orow;
    }
    return x + layouter->getColumnWidth(column) < c->GetTextLeftDistance() ? 1 : 2;
}

GVPCell* GVXNewTableShape::HitTestGrid(const GVPPoint& pt)
{
    if (!GetInsideRect().IsInside(pt))
        return nullptr;
    // The hit position is stored in the shape whatever the result, and is also shared with the
    // column and row edge tests.
    const int kind = CheckTableHit(pt, m_aLastHitPos.nCol, m_aLastHitPos.nRow, 0);
    if (kind == 1 || kind == 2) {
        // A hit selects the cell at once, in addition to cells marked earlier. Edge hits select
        // nothing and return null.
        setSelectedGVPCells(m_aLastHitPos, m_aLastHitPos);
        GVPCell* c = getGVPCell(m_aLastHitPos);
        if (c && c->m_bSelected) {
            m_pCurrentCell = c;
            return c;
        }
    }
    m_pCurrentCell = nullptr;
    return nullptr;
}

GVPCell* GVXNewTableShape::HitTestGridSmall(const GVPPoint& pt)
{
    m_pCurrentCell = nullptr;
    ForEachCell([&](GVPCell* cell, int, int) {
        if (m_pCurrentCell)
            return;
        GVPRect r = cell->GetCurrentBoundRect();
        // Taking 4 units off each side leaves the borders out, so a point near an edge hits no
        // cell. This test does not change the selection.
        r.DeflateRect(4, 4, 4, 4);
        if (r.IsInside(pt))
            m_pCurrentCell = cell;
    });
    return m_pCurrentCell;
}

// The band along the top of a column's first cell, or along the left of a
// row's first cell.
int GVXNewTableShape::hitHeader(const GVPPoint& pt, bool rows, int& index)
{
    if (!getTable() || !GetInsideRect().IsInside(pt))
        return 0;
    const int count = rows ? GetRows() : GetColumns();
    for (int i = 0; i < count; ++i) {
        const GVPCell* first = rows ? CellAt(0, i) : CellAt(i, 0);
        if (!first)
            continue;
        const GVPRect& b = first->GetCurrentBoundRect();
        // For a first cell from (20, 30) to (80, 60), the column strip is (20, 30, 80, 40) and the
        // row strip is (20, 30, 30, 60). The index is written only on a hit.
        const GVPRect band = rows ? GVPRect(b.left, b.top, b.left + kHeaderBand, b.bottom)
                                  : GVPRect(b.left, b.top, b.right, b.top + kHeaderBand);
        if (band.IsInside(pt)) {
            index = i;
            return 1;
        }
    }
    m_pCurrentCell = nullptr;
    return 0;
}

int GVXNewTableShape::HitTestColumnHeader(const GVPPoint& pt, int& column)
{
    return hitHeader(pt, false, column);
}

int GVXNewTableShape::HitTestRowHeader(const GVPPoint& pt, int& row)
{
    return hitHeader(pt, true, row);
}

bool GVXNewTableShape::HitTestColumn(const GVPPoint& pt, int& column)
{
    // The inside test limits the tolerance to the table's own area. The result is an edge number
    // as DragColEdge takes it, meaning the boundary before that column.
    if (!GetInsideRect().IsInside(pt) || CheckTableHit(pt, m_aLastHitPos.nCol, m_aLastHitPos.nRow, 0) != 4)
        return false;
    column = m_aLastHitPos.nCol;
    return true;
}

bool GVXNewTableShape::HitTestRow(const GVPPoint& pt, int& row)
{
    if (!GetInsideRect().IsInside(pt) || CheckTableHit(pt, m_aLastHitPos.nCol, m_aLastHitPos.nRow, 0) != 3)
        return false;
    row = m_aLastHitPos.nRow;
    return true;
}

int GVXNewTableShape::CheckTextHit(const GVPPoint& pt)
{
    int column = 0, row = 0;
    // Cells are numbered row by row: row 2, column 1 in a table of four columns is 9. Hits on
    // edges or in the text margin give 0.
    if (CheckTableHit(pt, column, row, 0) == 2)
        return row * GetColumns() + column;
    return 0;
}

int GVXNewTableShape::DragColEdge(int edge, int offset)
{
    // Writes only the new sizes into the model; the update afterwards runs even without a table.
    if (getTable())
        m_pImpl->DragEdge(false, edge, offset);
    updateTableObject();
    return 1;
}

int GVXNewTableShape::DragRowEdge(int edge, int offset)
{
    if (getTable())
        m_pImpl->DragEdge(true, edge, offset);
    updateTableObject();
    return 1;
}

// ---- pointer ----

void GVXNewTableShape::OnLButtonDown(unsigned, CPoint)
{
    m_bPressed = 1;
    m_bButtonDown = 1;
    UpdateControl();
}

void GVXNewTableShape::OnLButtonUp(unsigned, CPoint)
{
    m_bPressed = 0;
    m_bButtonDown = 0;
    UpdateControl();
}

void GVXNewTableShape::OnMouseMove(unsigned, CPoint point)
{
    const int inside = GetBoundRect().IsInside(GVPPoint(point.x, point.y)) ? 1 : 0;
    // While the button is held, the pressed state follows the pointer in and out of the bounds. It
    // is compared first, so a repaint happens on a crossing and not on each move.
    if (m_bButtonDown && inside != m_bPressed) {
        m_bPressed = inside;
        if (m_bRepaintOnPress)
            UpdateControl();
    }
}
