#include "shapes/table/gvxnewtableshape.h"

#include <QtCore/QtGlobal>

GVXNewTableShape::GVXNewTableShape()
{
    init(2, 2);
}

GVXNewTableShape::~GVXNewTableShape() = default;

CGVDrawShape* GVXNewTableShape::CreateType()
{
    return nullptr;
}

bool GVXNewTableShape::IsOf(GVPShapeType type)
{
    return type == &GVXNewTableShape::CreateType || CGVRectShape::IsOf(type);
}

GVPShapeType GVXNewTableShape::Type() const
{
    return &GVXNewTableShape::CreateType;
}

bool GVXNewTableShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

QString GVXNewTableShape::GetBaseName() const
{
    return QStringLiteral("table");
}

unsigned short GVXNewTableShape::GetObjIdentifier() const
{
    return 172;
}

void GVXNewTableShape::init(int columns, int rows)
{
    columns = qMax(1, columns);
    rows = qMax(1, rows);
    m_cells = QVector<QVector<Cell>>(rows, QVector<Cell>(columns));
    m_selection = QRect();
    SetChanged();
}

const GVXNewTableShape::Cell* GVXNewTableShape::GetCell(int col, int row) const
{
    if (row < 0 || row >= GetRows() || col < 0 || col >= GetColumns())
        return nullptr;
    return &m_cells.at(row).at(col);
}

GVXNewTableShape::Cell* GVXNewTableShape::CellAt(int col, int row)
{
    if (row < 0 || row >= GetRows() || col < 0 || col >= GetColumns())
        return nullptr;
    return &m_cells[row][col];
}

QString GVXNewTableShape::GetCellText(int col, int row) const
{
    const Cell* cell = GetCell(col, row);
    return cell ? cell->strText : QString();
}

QString GVXNewTableShape::GetChoiceText(int col, int row) const
{
    const Cell* cell = GetCell(col, row);
    return cell ? cell->strChoice : QString();
}

QString GVXNewTableShape::GetCellImage(int col, int row) const
{
    const Cell* cell = GetCell(col, row);
    return cell ? cell->strImage : QString();
}

void GVXNewTableShape::SetCellText(int col, int row, const QString& text)
{
    if (Cell* cell = CellAt(col, row))
        cell->strText = text;
}

void GVXNewTableShape::SetChoiceText(int col, int row, const QString& text)
{
    if (Cell* cell = CellAt(col, row))
        cell->strChoice = text;
}

void GVXNewTableShape::SetCellImage(int col, int row, const QString& image)
{
    if (Cell* cell = CellAt(col, row))
        cell->strImage = image;
}

template <typename Change>
void GVXNewTableShape::ForRange(int firstCol, int firstRow, int lastCol, int lastRow, Change change)
{
    // Only the part of the range inside the table counts.
    const int c0 = qMax(0, qMin(firstCol, lastCol));
    const int c1 = qMin(GetColumns() - 1, qMax(firstCol, lastCol));
    const int r0 = qMax(0, qMin(firstRow, lastRow));
    const int r1 = qMin(GetRows() - 1, qMax(firstRow, lastRow));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            change(m_cells[r][c]);
}

void GVXNewTableShape::ChangeCellBackColor(int firstCol, int firstRow, int lastCol, int lastRow, const GVPColor& color)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](Cell& cell) { cell.crBack = color; });
}

void GVXNewTableShape::ChangeCellPatternColor(int firstCol, int firstRow, int lastCol, int lastRow,
                                              const GVPColor& color)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](Cell& cell) { cell.crPattern = color; });
}

void GVXNewTableShape::ChangeCellFillType(int firstCol, int firstRow, int lastCol, int lastRow, int fill)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](Cell& cell) { cell.nFill = fill; });
}

void GVXNewTableShape::ChangeCellFontSize(int firstCol, int firstRow, int lastCol, int lastRow, int size)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](Cell& cell) { cell.nFontSize = size; });
}

void GVXNewTableShape::ChangeCellFontColor(int firstCol, int firstRow, int lastCol, int lastRow, const GVPColor& color)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](Cell& cell) { cell.crFont = color; });
}

void GVXNewTableShape::ChangeCellFontFaceName(int firstCol, int firstRow, int lastCol, int lastRow,
                                              const QString& face)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](Cell& cell) { cell.strFace = face; });
}

void GVXNewTableShape::ChangeCellFontBold(int firstCol, int firstRow, int lastCol, int lastRow, int bold)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](Cell& cell) { cell.bBold = bold ? 1 : 0; });
}

void GVXNewTableShape::ChangeCellFontItalic(int firstCol, int firstRow, int lastCol, int lastRow, int italic)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](Cell& cell) { cell.bItalic = italic ? 1 : 0; });
}

void GVXNewTableShape::ChangeCellTextHAlign(int firstCol, int firstRow, int lastCol, int lastRow, int align)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](Cell& cell) { cell.nHAlign = align; });
}

void GVXNewTableShape::ChangeCellTextVAlign(int firstCol, int firstRow, int lastCol, int lastRow, int align)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](Cell& cell) { cell.nVAlign = align; });
}

void GVXNewTableShape::ChangeCellTextEditing(int firstCol, int firstRow, int lastCol, int lastRow, int allow)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](Cell& cell) { cell.bEditing = allow ? 1 : 0; });
}

void GVXNewTableShape::InsertRowCol(int col, int row, int count, int rows)
{
    if (count <= 0)
        return;
    if (rows) {
        const int at = qBound(0, row, GetRows());
        for (int i = 0; i < count; ++i)
            m_cells.insert(at, QVector<Cell>(GetColumns()));
    } else {
        const int at = qBound(0, col, GetColumns());
        for (QVector<Cell>& line : m_cells)
            line.insert(at, count, Cell());
    }
    m_selection = QRect();
    SetChanged();
}

void GVXNewTableShape::DeleteRowCol(int firstCol, int firstRow, int, int, int rows)
{
    if (!HasSelection())
        return;
    if (rows) {
        if (GetRows() <= 1 || firstRow < 0 || firstRow >= GetRows())
            return;
        m_cells.remove(firstRow);
    } else {
        if (GetColumns() <= 1 || firstCol < 0 || firstCol >= GetColumns())
            return;
        for (QVector<Cell>& line : m_cells)
            line.remove(firstCol);
    }
    m_selection = QRect();
    SetChanged();
}

void GVXNewTableShape::MergeRange(int firstCol, int firstRow, int lastCol, int lastRow)
{
    const int c0 = qMax(0, qMin(firstCol, lastCol));
    const int c1 = qMin(GetColumns() - 1, qMax(firstCol, lastCol));
    const int r0 = qMax(0, qMin(firstRow, lastRow));
    const int r1 = qMin(GetRows() - 1, qMax(firstRow, lastRow));
    if (c0 > c1 || r0 > r1)
        return;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            Cell& cell = m_cells[r][c];
            cell.nColSpan = 1;
            cell.nRowSpan = 1;
            cell.bMerged = (r != r0 || c != c0) ? 1 : 0;
        }
    }
    m_cells[r0][c0].nColSpan = c1 - c0 + 1;
    m_cells[r0][c0].nRowSpan = r1 - r0 + 1;
    SetChanged();
}

void GVXNewTableShape::SelectRange(int firstCol, int firstRow, int lastCol, int lastRow)
{
    const QRect wanted = QRect(QPoint(qMin(firstCol, lastCol), qMin(firstRow, lastRow)),
                               QPoint(qMax(firstCol, lastCol), qMax(firstRow, lastRow)));
    m_selection = wanted & QRect(0, 0, GetColumns(), GetRows());
}

void GVXNewTableShape::ResetAllSelection()
{
    m_selection = QRect();
}
