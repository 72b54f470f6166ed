/*
 * Arranges the nodes in one of three ways: equal cells, cells fitted to each column and row, or an
 * edge-to-edge flow. Both grids first measure the largest cell, derive from it how many columns
 * and rows fit the layout area, and then place the nodes one by one. All coordinates start at (0,
 * 0), because DoLayout ends by shifting the page to the margin. Measuring and placing walk the
 * same filtered node list, so a node's position in that list decides its cell.
 */
#include "Panelwright/import/gvptablelayout.h"

#include "kernel/shape/gvdrawshape.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds halves away from zero.
int roundHalfOut(double v)
{
    return static_cast<int>(std::lround(v));
}

int widthOf(const CGVDrawShape* shape)
{
    const GVPRect& r = shape->GetSnapRect();
    return r.right - r.left;
}

int heightOf(const CGVDrawShape* shape)
{
    const GVPRect& r = shape->GetSnapRect();
    return r.bottom - r.top;
}

// The number of cells of the given size (spacing included) across the room,
// bounded by the maximum.
int cellsAcross(int room, int cell, float spacing, int maximum)
{
    // The spacing after the last cell counts too: cells of 90 with spacing 10 fit 5 times in 500,
    // but 4 times in 495. A cell larger than the room gives 0.
    const double step = double(cell) + double(spacing);
    if (step <= 0.0)
        return maximum;
    const double count = std::trunc(double(room) / step);
    // Compared as doubles, so a huge quotient is capped before the conversion to int.
    return count < double(maximum) ? static_cast<int>(count) : maximum;
}

} // namespace

CGVPTableLayout::CGVPTableLayout() = default;

bool CGVPTableLayout::IsLinkShape(const CGVDrawShape* shape) const
{
    return IsConnector(shape);
}

// Builds a new list on each call. The filter goes through the virtual IsLinkShape, so a derived
// class can change which nodes are measured and placed, both at once.
QList<CGVDrawShape*> CGVPTableLayout::ImpLaidOutShapes() const
{
    QList<CGVDrawShape*> shapes;
    for (CGVDrawShape* shape : m_aNodes)
        if (shape && !IsLinkShape(shape))
            shapes.append(shape);
    return shapes;
}

void CGVPTableLayout::DoLayout()
{
    int progress = 0;
    OnLayoutProgress(progress);
    switch (m_nMode) {
    case 0:
        LayoutUniformGrid();
        break;
    case 1:
        LayoutFittedGrid();
        break;
    case 2:
        LayoutFlow();
        break;
    // An unknown mode arranges nothing, yet progress still reaches 100 and the page is still
    // shifted.
    default:
        break;
    }
    progress = 100;
    OnLayoutProgress(progress);
    ShiftToMargin();
}

GVPSize CGVPTableLayout::GetMaxCellSize() const
{
    GVPSize cell(0, 0);
    for (const CGVDrawShape* shape : ImpLaidOutShapes()) {
        // The two maxima may come from different shapes: 90 x 20 and 30 x 70 give a cell of 90 x
        // 70. Without nodes the cell stays 0 x 0.
        cell.cx = std::max(cell.cx, widthOf(shape));
        cell.cy = std::max(cell.cy, heightOf(shape));
    }
    return cell;
}

GVPSize CGVPTableLayout::GetGridSize(const GVPSize& cell) const
{
    return GVPSize(cellsAcross(m_szLayout.cx, cell.cx, m_fHorzSpacing, m_szMaxGrid.cx),
                   cellsAcross(m_szLayout.cy, cell.cy, m_fVertSpacing, m_szMaxGrid.cy));
}

void CGVPTableLayout::LayoutUniformGrid()
{
    const GVPSize cell = GetMaxCellSize();
    const GVPSize grid = GetGridSize(cell);
    const int stepX = cell.cx + roundHalfOut(m_fHorzSpacing);
    const int stepY = cell.cy + roundHalfOut(m_fVertSpacing);
    int row = 0;
    int column = 0;
    for (CGVDrawShape* shape : ImpLaidOutShapes()) {
        const int x = column * stepX;
        const int y = row * stepY;
        // Only the fill direction is limited by the grid: row by row, grid.cx wraps the columns
        // while rows go on as long as there are nodes.
        if (m_nFillOrder == 0) {
            // A grid without columns puts every shape in a row of its own.
            if (++column >= grid.cx) {
                ++row;
                column = 0;
            }
        } else if (++row >= grid.cy) {
            row = 0;
            ++column;
        }
        MoveShapeTo(shape, GVPPoint(x + (cell.cx - widthOf(shape)) / 2, y + (cell.cy - heightOf(shape)) / 2));
    }
}

void CGVPTableLayout::CalcColumnWidthsAndRowHeights(const GVPSize& grid, QList<float>& columnWidths,
                                                    QList<float>& rowHeights) const
{
    columnWidths.clear();
    rowHeights.clear();
    if (grid.cx <= 0 || grid.cy <= 0)
        return;
    int n = 0;
    for (const CGVDrawShape* shape : ImpLaidOutShapes()) {
        // With 5 columns filled row by row, node 7 lands in row 1, column 2. LayoutFittedGrid
        // repeats this formula to look the sizes up, so the two must stay the same.
        const int row = m_nFillOrder == 0 ? n / grid.cx : n % grid.cy;
        const int column = m_nFillOrder == 0 ? n % grid.cx : n / grid.cy;
        // The lists grow only as far as nodes reach, which can be past the other dimension of the
        // grid.
        while (rowHeights.size() <= row)
            rowHeights.append(0.0f);
        while (columnWidths.size() <= column)
            columnWidths.append(0.0f);
        columnWidths[column] = std::max(columnWidths[column], float(widthOf(shape)));
        rowHeights[row] = std::max(rowHeights[row], float(heightOf(shape)));
        ++n;
    }
}

void CGVPTableLayout::LayoutFittedGrid()
{
    const GVPSize grid = GetGridSize(GetMaxCellSize());
    // Guards the divisions below. When not even one cell fits, the nodes keep their arrangement
    // and only the closing shift applies.
    if (grid.cx <= 0 || grid.cy <= 0)
        return;
    QList<float> columnWidths;
    QList<float> rowHeights;
    // All sizes must be known before the first move, since centring a node needs the widest of its
    // column and the highest of its row, which may come later in the list.
    CalcColumnWidthsAndRowHeights(grid, columnWidths, rowHeights);
    const int spaceX = roundHalfOut(m_fHorzSpacing);
    const int spaceY = roundHalfOut(m_fVertSpacing);
    int x = 0;
    int y = 0;
    int n = 0;
    for (CGVDrawShape* shape : ImpLaidOutShapes()) {
        const int row = m_nFillOrder == 0 ? n / grid.cx : n % grid.cy;
        const int column = m_nFillOrder == 0 ? n % grid.cx : n / grid.cy;
        const int cellW = roundHalfOut(columnWidths[column]);
        const int cellH = roundHalfOut(rowHeights[row]);
        MoveShapeTo(shape, GVPPoint(x + (cellW - widthOf(shape)) / 2, y + (cellH - heightOf(shape)) / 2));
        ++n;
        if (m_nFillOrder == 0) {
            x += cellW + spaceX;
            // The last column ends the row: x returns to 0 and y advances by this row's height,
            // which is the same for each node in it.
            if (column + 1 >= grid.cx) {
                x = 0;
                y += cellH + spaceY;
            }
        } else {
            y += cellH + spaceY;
            if (row + 1 >= grid.cy) {
                y = 0;
                x += cellW + spaceX;
            }
        }
    }
}

void CGVPTableLayout::LayoutFlow()
{
    GVPPoint p(0, 0);
    double extent = 0.0;
    for (CGVDrawShape* shape : ImpLaidOutShapes()) {
        const int w = widthOf(shape);
        const int h = heightOf(shape);
        MoveShapeTo(shape, p);
        // The shape that reaches or crosses the edge stays at the end of its row.
        if (m_nFillOrder == 0) {
            p.x += w;
            extent = std::max(extent, double(h));
            // In an area 500 wide, three nodes of width 200 start at 0, 200 and 400; the third
            // brings p.x to 600, so the next begins a new row. That row starts below the highest
            // node of the finished one, with no spacing added.
            if (p.x >= m_szLayout.cx) {
                p.x = 0;
                p.y += roundHalfOut(extent);
                extent = 0.0;
            }
        } else {
            p.y += h;
            extent = std::max(extent, double(w));
            if (p.y >= m_szLayout.cy) {
                p.y = 0;
                p.x += roundHalfOut(extent);
                extent = 0.0;
            }
        }
    }
}
