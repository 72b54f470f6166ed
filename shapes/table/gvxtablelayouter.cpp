/*
 * Turns a table model into column widths, row heights and start positions, hands every cell its
 * bounding rectangle, and records which grid edges carry a border. LayoutTable drives it: widths
 * first, then heights, then the border maps. Both size passes gather cell minimums, settle
 * spanning cells, optionally stretch or shrink to the given rectangle through distribute, and then
 * sum sizes into positions. Those positions count from the table's own corner; updateGVPCells adds
 * the rectangle's offset. Getters read the stored results, so they are only as fresh as the last
 * layout.
 */
#include "shapes/table/gvxtablelayouter.h"

#include "shapes/table/gvxtablemodel.h"

// Marks an edge that a cell borders but that has no line. It is recognised by its address, not its
// contents, so map entries pointing here must never be deleted.
const GVXBorderLine gEmptyBorder;

namespace {

// The range is symmetric: the lowest 32-bit value is left out, so a clamped result can be negated
// without overflow.
qint32 clamp32(qint64 v)
{
    return qint32(qBound<qint64>(-0x7FFFFFFF, v, 0x7FFFFFFF));
}

// The extent of rect along one axis as the width pass measures it.
qint64 measured(qint32 from, qint32 to)
{
    if (to == GVP_RECT_EMPTY)
        return 0;
    // Both ends count, so 0 to 99 measures 100. A reversed pair moves away from zero as well: 10
    // to 5 gives -6.
    const qint64 d = qint64(to) - from;
    return d >= 0 ? d + 1 : d - 1;
}

// GVPRect::SetSize with extents that keep the far edges inside 32 bits.
void setSize(GVPRect& rect, qint64 cx, qint64 cy)
{
    auto fit = [](qint32 origin, qint64 extent) {
        // The inner bound keeps origin plus extent in range: with an origin of 100 the extent
        // stops at 0x7FFFFFFF - 100. A negative origin lifts that limit above 32 bits, which is
        // why the result is clamped again.
        return clamp32(qBound<qint64>(-0x7FFFFFFFLL - origin, extent, 0x7FFFFFFFLL - origin));
    };
    rect.SetSize(CSize(fit(rect.left, cx), fit(rect.top, cy)));
}

} // namespace

// ---- border line ----

bool GVXBorderLine::operator==(const GVXBorderLine& o) const
{
    return quint32(m_crColor) == quint32(o.m_crColor) && m_nOuterWidth == o.m_nOuterWidth
        && m_nInnerWidth == o.m_nInnerWidth && m_nDistance == o.m_nDistance;
}

// The larger total of both widths and the gap wins. On equal totals a single line beats a double
// one, so a 50 wide single line has priority over 20 + 10 + 20, and two equal single lines give
// false both ways.
bool GVXBorderLine::HasPriority(const GVXBorderLine& other) const
{
    const qint64 mine = qint64(m_nOuterWidth) + m_nInnerWidth + m_nDistance;
    const qint64 theirs = qint64(other.m_nOuterWidth) + other.m_nInnerWidth + other.m_nDistance;
    return mine > theirs || (mine == theirs && other.m_nInnerWidth && !m_nInnerWidth);
}

// Scales the three measures and leaves the colour alone. A zero divisor changes nothing.
void GVXBorderLine::ScaleMetrics(qint32 multiplier, qint32 divisor)
{
    if (divisor == 0)
        return;
    auto scale = [multiplier, divisor](qint32 v) {
        // Half the divisor is added before dividing so that positive values round to nearest: 5
        // scaled by 1/2 becomes (5 + 1) / 2 = 3. A result beyond 32 bits turns into 0 instead of
        // wrapping.
        const qint64 r = (qint64(v) * multiplier + divisor / 2) / divisor;
        return r < -0x80000000LL || r > 0x7FFFFFFFLL ? 0 : qint32(r);
    };
    m_nOuterWidth = scale(m_nOuterWidth);
    m_nInnerWidth = scale(m_nInnerWidth);
    m_nDistance = scale(m_nDistance);
}

// ---- layouter ----

GVXTableLayouter::GVXTableLayouter(GVXTableModel* model) : m_pModel(model)
{
}

// The border maps hold raw pointers to copies made in SetBorder, so they have to be released by
// hand. The model is not deleted here.
GVXTableLayouter::~GVXTableLayouter()
{
    ClearBorderLayout();
}

// rect is both input and output: each pass replaces its extent with the size the table really
// needs, which can exceed what was asked for when minimums do not fit.
void GVXTableLayouter::LayoutTable(GVPRect& rect, bool fitWidth, bool fitHeight)
{
    if (!m_pModel)
        return;
    // The passes index these vectors with the model's row and column numbers, so the counts must
    // agree before either pass runs.
    if (m_pModel->getRowCount() != m_aRows.size() || m_pModel->getColumnCount() != m_aColumns.size()) {
        m_aRows = LayoutVector(m_pModel->getRowCount());
        m_aColumns = LayoutVector(m_pModel->getColumnCount());
    }
    LayoutTableWidth(rect, fitWidth);
    LayoutTableHeight(rect, fitHeight);
    UpdateBorderLayout();
}

// Expects a model and an m_aColumns already sized to it. With fit the columns are made to fill
// rect; without it, only columns flagged m_bOptimalWidth take up spare room.
void GVXTableLayouter::LayoutTableWidth(GVPRect& rect, bool fit)
{
    const qint32 count = m_aColumns.size();
    if (count == 0)
        return;
    const qint32 rows = m_pModel->getRowCount();
    struct Spanned
    {
        const GVPCell* cell;
        qint32 origin;
    };
    QVector<QVector<Spanned>> spanned(count);
    QVector<qint32> optimal;
    qint64 total = 0;
    for (qint32 c = 0; c < count; ++c) {
        bool visible = false;
        qint32 minimum = 0;
        for (qint32 r = 0; r < rows; ++r) {
            const GVPCell* cell = m_pModel->getGVPCell(c, r);
            if (!cell || cell->isMerged())
                continue;
            visible = true;
            const qint32 span = cell->getColumnSpan();
            // A spanning cell is filed under the last column it covers, cut off at the grid's end,
            // because its need can be judged only after the columns before that one have their
            // sizes.
            if (span >= 2)
                spanned[int(qMin<qint64>(qint64(c) + span - 1, count - 1))].append({ cell, c });
            else
                minimum = qMax(minimum, cell->getMinimumSize().cx);
        }
        Layout& l = m_aColumns[c];
        l.nMin = minimum;
        // A column with no cell of its own, only absent or merged ones, collapses to zero and is
        // not entered in the optimal list, so it gets no share of the spare width.
        if (!visible) {
            l.nSize = 0;
            continue;
        }
        const GVXTableColumn* column = m_pModel->getColumn(c);
        if (column && column->m_bOptimalWidth)
            optimal.append(c);
        l.nSize = qMax(column ? column->m_nWidth : 0, minimum);
        total += l.nSize;
    }
    const qint64 width = qint64(rect.right) - rect.left;
    if (!fit && !optimal.isEmpty() && total < width) {
        const qint64 diff = width - total;
        const qint64 each = diff / optimal.size();
        for (int i = 0; i < optimal.size(); ++i) {
            // The last column takes what integer division leaves over, so the shares add up to
            // diff: 100 over three columns gives 33, 33 and 34.
            const qint64 add = i == optimal.size() - 1 ? diff - each * (optimal.size() - 1) : each;
            m_aColumns[optimal.at(i)].nSize = clamp32(m_aColumns[optimal.at(i)].nSize + add);
        }
        total += diff;
    }
    // Going left to right matters, since widening one column lowers what a later span still needs.
    // A cell over columns 2 and 3 that needs 500, with column 2 at 300, raises column 3 to at
    // least 200.
    for (qint32 c = 1; c < count; ++c) {
        Layout& l = m_aColumns[c];
        const qint32 before = l.nSize;
        for (const Spanned& s : qAsConst(spanned.at(c))) {
            qint64 need = s.cell->getMinimumSize().cx;
            for (qint32 k = qMax(1, s.origin); k < c; ++k)
                need -= m_aColumns.at(k).nSize;
            if (l.nMin < need)
                l.nMin = qint32(need);
            if (l.nSize < need)
                l.nSize = qint32(need);
        }
        // Only the growth is added, because the earlier size is already part of total.
        total += l.nSize - before;
    }
    if (fit) {
        const qint64 target = measured(rect.left, rect.right);
        if (total != target)
            distribute(m_aColumns, clamp32(target - total));
    }
    qint64 pos = 0;
    for (qint32 c = 0; c < count; ++c) {
        m_aColumns[c].nPos = clamp32(pos);
        pos += m_aColumns.at(c).nSize;
        // Fitted widths are written back to the model, so the next layout starts from them.
        // Without fit the model keeps its own widths.
        if (fit)
            if (GVXTableColumn* column = m_pModel->getColumn(c))
                column->m_nWidth = m_aColumns.at(c).nSize;
    }
    setSize(rect, pos, measured(rect.top, rect.bottom));
    // Row data still comes from the previous layout at this point. The height pass places the
    // cells again, but it reads their minimum sizes only after they have received these new
    // widths.
    updateGVPCells(rect);
}

// Follows the same steps as the width pass for rows, and must come second because it settles the
// final cell rectangles.
void GVXTableLayouter::LayoutTableHeight(GVPRect& rect, bool fit)
{
    const qint32 count = m_aRows.size();
    if (count == 0)
        return;
    const qint32 columns = m_pModel->getColumnCount();
    struct Spanned
    {
        const GVPCell* cell;
        qint32 origin;
    };
    QVector<QVector<Spanned>> spanned(count);
    QVector<qint32> optimal;
    qint64 total = 0;
    for (qint32 r = 0; r < count; ++r) {
        bool visible = false;
        // Each row starts from a minimum of 10, even if all its cells ask for less; columns start
        // from 0.
        qint32 minimum = 10;
        for (qint32 c = 0; c < columns; ++c) {
            const GVPCell* cell = m_pModel->getGVPCell(c, r);
            if (!cell || cell->isMerged())
                continue;
            visible = true;
            const qint32 span = cell->getRowSpan();
            if (span >= 2)
                spanned[int(qMin<qint64>(qint64(r) + span - 1, count - 1))].append({ cell, r });
            else
                minimum = qMax(minimum, cell->getMinimumSize().cy);
        }
        Layout& l = m_aRows[r];
        l.nMin = minimum;
        if (!visible) {
            l.nSize = 0;
            continue;
        }
        const GVXTableRow* row = m_pModel->getRow(r);
        if (row && row->m_bOptimalHeight)
            optimal.append(r);
        l.nSize = qMax(row ? row->m_nHeight : 0, minimum);
        total += l.nSize;
    }
    const qint64 height = qint64(rect.bottom) - rect.top;
    if (!fit && !optimal.isEmpty() && total < height) {
        const qint64 diff = height - total;
        const qint64 each = diff / optimal.size();
        for (int i = 0; i < optimal.size(); ++i) {
            const qint64 add = i == optimal.size() - 1 ? diff - each * (optimal.size() - 1) : each;
            m_aRows[optimal.at(i)].nSize = clamp32(m_aRows[optimal.at(i)].nSize + add);
        }
        total += diff;
    }
    for (qint32 r = 1; r < count; ++r) {
        Layout& l = m_aRows[r];
        const qint32 before = l.nSize;
        for (const Spanned& s : qAsConst(spanned.at(r))) {
            qint64 need = s.cell->getMinimumSize().cy;
            for (qint32 k = qMax(1, s.origin); k < r; ++k)
                need -= m_aRows.at(k).nSize;
            if (l.nMin < need)
                l.nMin = qint32(need);
            if (l.nSize < need)
                l.nSize = qint32(need);
        }
        total += l.nSize - before;
    }
    if (fit) {
        // The target is the plain difference of the edges, without the extra one that measured
        // adds for widths.
        const qint64 target = qint64(rect.bottom) - rect.top;
        if (total != target)
            distribute(m_aRows, clamp32(target - total));
    }
    qint64 pos = 0;
    for (qint32 r = 0; r < count; ++r) {
        m_aRows[r].nPos = clamp32(pos);
        pos += m_aRows.at(r).nSize;
        if (fit)
            if (GVXTableRow* row = m_pModel->getRow(r))
                row->m_nHeight = m_aRows.at(r).nSize;
    }
    setSize(rect, qint64(rect.right) - rect.left, pos);
    updateGVPCells(rect);
}

// Spreads amountIn over the layouts in proportion to their size, negative to shrink, without
// leaving any below nMin. Sizes 100 and 300 with minimums 90 and 100, shrunk by 100, first become
// 75 and 225. The next pass lifts 75 to 90 and takes those 15 from the other, ending at 90 and
// 210.
qint32 GVXTableLayouter::distribute(LayoutVector& layouts, qint32 amountIn)
{
    qint64 amount = amountIn;
    const int n = layouts.size();
    for (int pass = 0; pass < 100; ++pass) {
        for (Layout& l : layouts) {
            // Lifting a layout to its minimum uses up space, so the cost is charged to amount and
            // the remaining layouts have to make up for it.
            if (l.nSize < l.nMin) {
                amount -= qint64(l.nMin) - l.nSize;
                l.nSize = l.nMin;
            }
        }
        const bool growing = amount > 0;
        // When shrinking, layouts already at their minimum are left out; otherwise they would be
        // pushed under and lifted again in each pass.
        auto mayChange = [growing](const Layout& l) { return growing || l.nSize > l.nMin; };
        qint64 current = 0;
        for (const Layout& l : qAsConst(layouts))
            if (mayChange(l))
                current += l.nSize;
        bool below = false;
        if (current != 0 && amount != 0) {
            qint64 left = amount;
            for (int i = 0; i < n; ++i) {
                Layout& l = layouts[i];
                if (!mayChange(l))
                    continue;
                // The last layout takes the rest, so rounding losses do not change the total. If
                // it may not change, the rest stays in amount.
                const qint64 add = i == n - 1 ? left : amount * l.nSize / current;
                left -= add;
                l.nSize = clamp32(l.nSize + add);
                if (l.nSize < l.nMin)
                    below = true;
            }
            amount = left;
        }
        // Raises in later passes stay within what one pass can share out.
        amount = qBound<qint64>(-0x7FFFFFFF, amount, 0x7FFFFFFF);
        // Another pass is needed only if shrinking pushed a layout under its minimum. The pass
        // limit guarantees that the loop ends.
        if (!below)
            break;
    }
    qint64 sum = 0;
    for (const Layout& l : qAsConst(layouts))
        sum += l.nSize;
    return clamp32(sum);
}

qint32 GVXTableLayouter::getRowHeight(qint32 row) const
{
    return row >= 0 && row < m_aRows.size() ? m_aRows.at(row).nSize : 0;
}

qint32 GVXTableLayouter::getColumnWidth(qint32 column) const
{
    return column >= 0 && column < m_aColumns.size() ? m_aColumns.at(column).nSize : 0;
}

qint32 GVXTableLayouter::getMinimumColumnWidth(qint32 column) const
{
    return column >= 0 && column < m_aColumns.size() ? m_aColumns.at(column).nMin : 0;
}

// Changes only the stored size. Start positions are not recomputed, and the next LayoutTable
// derives the size from the model again.
void GVXTableLayouter::setRowHeight(qint32 row, qint32 size)
{
    if (row >= 0 && row < m_aRows.size())
        m_aRows[row].nSize = size;
}

void GVXTableLayouter::setColumnWidth(qint32 column, qint32 size)
{
    if (column >= 0 && column < m_aColumns.size())
        m_aColumns[column].nSize = size;
}

qint32 GVXTableLayouter::getRowStart(qint32 row) const
{
    return row >= 0 && row < m_aRows.size() ? m_aRows.at(row).nPos : 0;
}

qint32 GVXTableLayouter::getColumnStart(qint32 column) const
{
    return column >= 0 && column < m_aColumns.size() ? m_aColumns.at(column).nPos : 0;
}

// A table with n rows has n + 1 edges; the last one is the end of the final row. Rows of 400 and
// 300 put the edges at 0, 400 and 700. An edge outside that range yields 0.
qint32 GVXTableLayouter::getHorizontalEdge(qint32 edge, qint32* minimum, qint32* maximum) const
{
    const qint32 count = m_aRows.size();
    qint32 value = 0;
    if (count > 0 && edge >= 0 && edge <= count) {
        const Layout& l = m_aRows.at(qMin(edge, count - 1));
        value = clamp32(qint64(l.nPos) + (edge == count ? l.nSize : 0));
    }
    if (minimum)
        *minimum = edge > 0 && edge <= count ? clamp32(qint64(m_aRows.at(edge - 1).nPos) + 600) : edge;
    if (maximum)
        *maximum = 0x0FFFFFFF;
    return value;
}

qint32 GVXTableLayouter::getVerticalEdge(qint32 edge, qint32* minimum, qint32* maximum) const
{
    const qint32 count = m_aColumns.size();
    qint32 value = 0;
    if (count > 0 && edge >= 0 && edge <= count) {
        const Layout& l = m_aColumns.at(qMin(edge, count - 1));
        value = clamp32(qint64(l.nPos) + (edge == count ? l.nSize : 0));
    }
    // The edge may not move closer to the start of the column before it than that column's minimum
    // width.
    if (minimum) {
        *minimum = edge > 0 && edge <= count
            ? clamp32(qint64(m_aColumns.at(edge - 1).nPos) + m_aColumns.at(edge - 1).nMin)
            : edge;
    }
    // The column after the edge must keep its minimum: starting at 500 with size 300 and minimum
    // 100, the edge can go up to 700. The closing edge has no such neighbour and gets a fixed
    // large limit.
    if (maximum) {
        *maximum = edge >= 0 && edge < count
            ? clamp32(qint64(m_aColumns.at(edge).nPos) + m_aColumns.at(edge).nSize - m_aColumns.at(edge).nMin)
            : 0x0FFFFFFF;
    }
    return value;
}

GVPCell* GVXTableLayouter::getGVPCell(const GVPCellPos& pos) const
{
    return m_pModel ? m_pModel->getGVPCell(pos.nCol, pos.nRow) : nullptr;
}

CSize GVXTableLayouter::getGVPCellSize(const GVPCellPos& pos) const
{
    const GVPCell* cell = getGVPCell(pos);
    if (!cell || cell->isMerged())
        return CSize(0, 0);
    qint64 height = 0, width = 0;
    // A span of zero or less counts as one row, and a span running past the grid is cut at its
    // end.
    const qint64 lastRow = qMin<qint64>(qint64(pos.nRow) + qMax(cell->getRowSpan(), 1), m_aRows.size());
    for (qint64 r = qMax(0, pos.nRow); r < lastRow; ++r)
        height += m_aRows.at(int(r)).nSize;
    const qint64 lastColumn = qMin<qint64>(qint64(pos.nCol) + qMax(cell->getColumnSpan(), 1), m_aColumns.size());
    for (qint64 c = qMax(0, pos.nCol); c < lastColumn; ++c)
        width += m_aColumns.at(int(c)).nSize;
    return CSize(clamp32(width), clamp32(height));
}

// Gives the area relative to the table's corner. For a missing, merged or out-of-range cell it
// returns false and leaves area untouched.
bool GVXTableLayouter::getGVPCellArea(const GVPCellPos& pos, GVPRect& area) const
{
    const GVPCell* cell = getGVPCell(pos);
    if (!cell || cell->isMerged() || pos.nCol < 0 || pos.nCol >= m_aColumns.size() || pos.nRow < 0
        || pos.nRow >= m_aRows.size())
        return false;
    const CSize size = getGVPCellSize(pos);
    area.left = m_aColumns.at(pos.nCol).nPos;
    area.top = m_aRows.at(pos.nRow).nPos;
    area.right = clamp32(qint64(area.left) + size.cx);
    area.bottom = clamp32(qint64(area.top) + size.cy);
    return true;
}

void GVXTableLayouter::updateGVPCells(const GVPRect& rect)
{
    if (!m_pModel)
        return;
    const qint32 rows = m_pModel->getRowCount(), columns = m_pModel->getColumnCount();
    for (qint32 r = 0; r < rows; ++r) {
        for (qint32 c = 0; c < columns; ++c) {
            GVPCell* cell = m_pModel->getGVPCell(c, r);
            if (!cell)
                continue;
            GVPRect area;
            if (!getGVPCellArea(GVPCellPos(c, r), area))
                area = GVPRect(0, 0, GVP_RECT_EMPTY, GVP_RECT_EMPTY);
            area.left = clamp32(qint64(area.left) + rect.left);
            area.top = clamp32(qint64(area.top) + rect.top);
            // The empty marker has to survive the shift, or a merged cell would end up with a
            // real-looking extent.
            if (area.right != GVP_RECT_EMPTY)
                area.right = clamp32(qint64(area.right) + rect.left);
            if (area.bottom != GVP_RECT_EMPTY)
                area.bottom = clamp32(qint64(area.bottom) + rect.top);
            cell->SetCurrentBoundRect(area);
        }
    }
}

// Null in the map means that no cell borders this edge, as inside a span. An edge marked with
// gEmptyBorder counts as visible although it has no line, and so does one outside the maps.
bool GVXTableLayouter::isEdgeVisible(qint32 edgeX, qint32 edgeY, bool horizontal) const
{
    const BorderMap& map = horizontal ? m_aHorizontalBorders : m_aVerticalBorders;
    if (edgeX < 0 || edgeX >= map.size() || edgeY < 0 || edgeY >= map.at(edgeX).size())
        return true;
    return map.at(edgeX).at(edgeY) != nullptr;
}

// Returns null both for a hidden edge and for a visible one without a line; isEdgeVisible tells
// them apart. The map owns the line, so the pointer lasts only until the entry is replaced or
// cleared.
const GVXBorderLine* GVXTableLayouter::getBorderLine(qint32 edgeX, qint32 edgeY, bool horizontal) const
{
    const BorderMap& map = horizontal ? m_aHorizontalBorders : m_aVerticalBorders;
    if (edgeX < 0 || edgeX >= map.size() || edgeY < 0 || edgeY >= map.at(edgeX).size())
        return nullptr;
    const GVXBorderLine* line = map.at(edgeX).at(edgeY);
    return line == &gEmptyBorder ? nullptr : line;
}

// Decides whether line may replace other in a map slot. The empty marker wins only over an unset
// slot, and a real line wins over both. Unlike the member version, a full tie returns true, so the
// later line takes over.
bool GVXTableLayouter::HasPriority(const GVXBorderLine* line, const GVXBorderLine* other)
{
    if (!line)
        return false;
    if (line == &gEmptyBorder)
        return !other;
    if (!other || other == &gEmptyBorder)
        return true;
    const qint64 mine = qint64(line->m_nOuterWidth) + line->m_nInnerWidth + line->m_nDistance;
    const qint64 theirs = qint64(other->m_nOuterWidth) + other->m_nInnerWidth + other->m_nDistance;
    if (mine != theirs)
        return mine > theirs;
    return !(line->m_nInnerWidth && !other->m_nInnerWidth);
}

void GVXTableLayouter::SetBorder(qint32 edgeX, qint32 edgeY, bool horizontal, const GVXBorderLine* line)
{
    BorderMap& map = horizontal ? m_aHorizontalBorders : m_aVerticalBorders;
    if (edgeX < 0 || edgeX >= map.size() || edgeY < 0 || edgeY >= map.at(edgeX).size())
        return;
    const GVXBorderLine* wanted = line ? line : &gEmptyBorder;
    const GVXBorderLine*& entry = map[edgeX][edgeY];
    if (!HasPriority(wanted, entry))
        return;
    // The slot owns its old copy, which must be freed before being overwritten; the shared marker
    // must not be.
    if (entry && entry != &gEmptyBorder)
        delete entry;
    entry = wanted == &gEmptyBorder ? &gEmptyBorder : new GVXBorderLine(*wanted);
}

void GVXTableLayouter::clearMap(BorderMap& map)
{
    for (QVector<const GVXBorderLine*>& column : map) {
        for (const GVXBorderLine*& entry : column) {
            if (entry && entry != &gEmptyBorder)
                delete entry;
            entry = nullptr;
        }
    }
}

void GVXTableLayouter::ClearBorderLayout()
{
    clearMap(m_aHorizontalBorders);
    clearMap(m_aVerticalBorders);
}

void GVXTableLayouter::ResizeBorderLayout()
{
    // The old lines must go first, because assigning new maps would drop the only pointers to
    // them.
    ClearBorderLayout();
    const qint32 columns = m_pModel ? m_pModel->getColumnCount() : 0;
    const qint32 rows = m_pModel ? m_pModel->getRowCount() : 0;
    // One slot more than cells in each direction makes room for the closing edges: 3 columns by 2
    // rows give 4 by 3 slots.
    m_aHorizontalBorders = BorderMap(columns + 1, QVector<const GVXBorderLine*>(rows + 1, nullptr));
    m_aVerticalBorders = BorderMap(columns + 1, QVector<const GVXBorderLine*>(rows + 1, nullptr));
}

// Marks the outline of every unmerged cell with the empty marker. Edges inside a span are not
// touched and stay null, which is what hides them: a cell over columns 0 and 1 marks vertical
// edges 0 and 2, not 1. An edge shared by two cells is simply marked once.
void GVXTableLayouter::UpdateBorderLayout()
{
    ResizeBorderLayout();
    if (!m_pModel)
        return;
    const qint32 rows = m_pModel->getRowCount(), columns = m_pModel->getColumnCount();
    for (qint32 r = 0; r < rows; ++r) {
        for (qint32 c = 0; c < columns; ++c) {
            const GVPCell* cell = m_pModel->getGVPCell(c, r);
            if (!cell || cell->isMerged())
                continue;
            // A span past the grid stops at its edge.
            const qint32 rs = qint32(qBound<qint64>(1, cell->getRowSpan(), rows - r));
            const qint32 cs = qint32(qBound<qint64>(1, cell->getColumnSpan(), columns - c));
            for (qint32 y = r; y < r + rs; ++y) {
                SetBorder(c, y, false, nullptr);
                SetBorder(c + cs, y, false, nullptr);
            }
            for (qint32 x = c; x < c + cs; ++x) {
                SetBorder(x, r, true, nullptr);
                SetBorder(x, r + rs, true, nullptr);
            }
        }
    }
}

// A range of fewer than two rows, or one reaching outside the model, leaves rect and layout as
// they are.
void GVXTableLayouter::DistributeRows(GVPRect& rect, qint32 first, qint32 last)
{
    if (!m_pModel || first >= last || first < 0 || last >= m_pModel->getRowCount())
        return;
    qint64 sum = 0;
    qint32 most = 0;
    for (qint32 r = first; r <= last; ++r) {
        sum += getRowHeight(r);
        if (r < m_aRows.size())
            most = qMax(most, m_aRows.at(r).nMin);
    }
    const qint64 n = qint64(last) - first + 1;
    // If the average height is below the largest minimum in the range, the table grows by the
    // shortfall. Heights 100, 100 and 400 with a largest minimum of 300 add 3 * 300 - 600 = 300 to
    // the bottom.
    if (sum / n < most)
        rect.bottom = clamp32(rect.bottom + n * most - sum);
    LayoutTable(rect, false, true);
}

void GVXTableLayouter::DistributeColumns(GVPRect& rect, qint32 first, qint32 last)
{
    if (!m_pModel || last >= m_aColumns.size() || first >= last || first < 0)
        return;
    LayoutTable(rect, true, false);
}

// Fills line with a copy, so the swap below does not alter the layouter's own entry. A position
// outside the limits or without a line gives a default line.
void xgvp_impGetLine(GVXBorderLine& line, const GVXTableLayouter& layouter, qint32 x, qint32 y, bool horizontal,
                     qint32 maxX, qint32 maxY, bool rightToLeft)
{
    const GVXBorderLine* found = x >= 0 && x <= maxX && y >= 0 && y <= maxY
        ? layouter.getBorderLine(x, y, horizontal)
        : nullptr;
    if (!found) {
        line = GVXBorderLine();
        return;
    }
    line = *found;
    if (line.m_nOuterWidth && line.m_nInnerWidth) {
        // Double lines are stored one way round and turned for all edges but one outer side: the
        // top for horizontal edges, and for vertical ones the right, or the left in right-to-left
        // tables. With widths 10 and 30, a horizontal edge at y = 2 comes out as 30 and 10.
        const bool inner = horizontal ? y != 0 : (rightToLeft ? x != 0 : x != maxX);
        if (inner)
            qSwap(line.m_nOuterWidth, line.m_nInnerWidth);
    }
}
