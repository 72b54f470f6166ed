#include "shapes/table/gvxnewtableshape.h"

#include "shapes/table/gvpcellrange.h"
#include "shapes/table/gvxnewtableshapeimpl.h"
#include "shapes/table/gvxtablemodel.h"

#include <QtCore/QtGlobal>
#include <memory>

GVXNewTableShape::GVXNewTableShape() = default;

GVXNewTableShape::~GVXNewTableShape()
{
    if (m_pImpl) {
        m_pImpl->dispose();
        delete m_pImpl;
        m_pImpl = nullptr;
    }
}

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
    if (m_pImpl) {
        m_pImpl->dispose();
        delete m_pImpl;
    }
    // Stored before init, so the new cells link to the new model.
    m_pImpl = new GVXNewTableShapeImpl;
    m_pImpl->init(this, columns, rows);
}

int GVXNewTableShape::GetRows() const
{
    return m_pImpl ? m_pImpl->getRowCount() : 0;
}

int GVXNewTableShape::GetColumns() const
{
    return m_pImpl ? m_pImpl->getColumnCount() : 0;
}

GVXTableModel* GVXNewTableShape::getTable() const
{
    return m_pImpl ? m_pImpl->getModel() : nullptr;
}

GVXTableLayouter* GVXNewTableShape::getGVXTableLayouter() const
{
    return m_pImpl ? m_pImpl->getLayouter() : nullptr;
}

void GVXNewTableShape::createGVPCell(GVPRef<GVPCell>& cell)
{
    cell = GVPCell::create(this);
}

const GVPCell* GVXNewTableShape::GetCell(int col, int row) const
{
    return CellAt(col, row);
}

GVPCell* GVXNewTableShape::CellAt(int col, int row) const
{
    const GVXTableModel* model = getTable();
    return model ? model->getGVPCell(col, row) : nullptr;
}

QString GVXNewTableShape::GetCellText(int col, int row) const
{
    const GVPCell* cell = CellAt(col, row);
    return cell ? cell->m_strText : QString();
}

QString GVXNewTableShape::GetChoiceText(int col, int row) const
{
    const GVPCell* cell = CellAt(col, row);
    return cell ? cell->m_strChoice : QString();
}

QString GVXNewTableShape::GetCellImage(int col, int row) const
{
    const GVPCell* cell = CellAt(col, row);
    return cell ? cell->m_strImageFile : QString();
}

void GVXNewTableShape::SetCellText(int col, int row, const QString& text)
{
    if (GVPCell* cell = CellAt(col, row))
        cell->m_strText = text;
}

void GVXNewTableShape::SetChoiceText(int col, int row, const QString& text)
{
    if (GVPCell* cell = CellAt(col, row))
        cell->m_strChoice = text;
}

void GVXNewTableShape::SetCellImage(int col, int row, const QString& image)
{
    if (GVPCell* cell = CellAt(col, row))
        cell->LoadImageFile(image);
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
            if (GVPCell* cell = CellAt(c, r))
                change(*cell);
}

void GVXNewTableShape::ChangeCellBackColor(int firstCol, int firstRow, int lastCol, int lastRow, const GVPColor& color)
{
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
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](GVPCell& cell) { cell.SetWeight(bold ? 700 : 500); });
}

void GVXNewTableShape::ChangeCellFontItalic(int firstCol, int firstRow, int lastCol, int lastRow, int italic)
{
    ForRange(firstCol, firstRow, lastCol, lastRow, [&](GVPCell& cell) { cell.m_bItalic = italic; });
}

namespace {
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

void GVXNewTableShape::InsertRowCol(int col, int row, int count, int rows)
{
    GVXTableModel* model = getTable();
    if (!model)
        return;
    if (count == 0)
        count = 1;
    if (count < 0)
        return;
    if (rows) {
        model->getRows()->insertByIndex(row, count);
        for (int i = 0; i < count; ++i) {
            GVXTableRow* from = model->getRow(row + i);
            GVXTableRow* to = model->getRow(row + i + 1);
            if (from && to)
                to->m_nHeight = from->m_nHeight;
        }
    } else {
        model->getColumns()->insertByIndex(col, count);
        for (int i = 0; i < count; ++i) {
            GVXTableColumn* from = model->getColumn(col + i);
            GVXTableColumn* to = model->getColumn(col + i + 1);
            if (from && to)
                to->m_nWidth = from->m_nWidth;
        }
    }
    // The new cells join the selection; other marks stay.
    const int c0 = rows ? 0 : col, c1 = rows ? GetColumns() - 1 : col + count - 1;
    const int r0 = rows ? row : 0, r1 = rows ? row + count - 1 : GetRows() - 1;
    for (int r = qMax(0, r0); r <= r1 && r < GetRows(); ++r)
        for (int c = qMax(0, c0); c <= c1 && c < GetColumns(); ++c)
            if (GVPCell* cell = CellAt(c, r))
                cell->m_bSelected = 1;
    SetChanged();
}

void GVXNewTableShape::DeleteRowCol(int firstCol, int firstRow, int, int, int rows)
{
    GVXTableModel* model = getTable();
    if (!model || !HasSelection())
        return;
    ResetAllSelection();
    if (rows) {
        if (GetRows() > 1)
            model->getRows()->removeByIndex(firstRow, 1);
    } else if (GetColumns() > 1) {
        model->getColumns()->removeByIndex(firstCol, 1);
    }
    SetChanged();
}

void GVXNewTableShape::MergeRange(int firstCol, int firstRow, int lastCol, int lastRow)
{
    GVXTableModel* model = getTable();
    if (!model)
        return;
    // Scripts pass any edges: order them and keep them inside the grid, so
    // no span reaches past the table.
    const int c0 = qMax(0, qMin(firstCol, lastCol));
    const int c1 = qMin(GetColumns() - 1, qMax(firstCol, lastCol));
    const int r0 = qMax(0, qMin(firstRow, lastRow));
    const int r1 = qMin(GetRows() - 1, qMax(firstRow, lastRow));
    if (c0 > c1 || r0 > r1)
        return;
    std::unique_ptr<GVPCellCursor> cursor(model->createCursorByRangeNew(c0, r0, c1, r1));
    if (cursor->isMergeable())
        cursor->merge();
    SetChanged();
}

void GVXNewTableShape::SelectRange(int firstCol, int firstRow, int lastCol, int lastRow)
{
    const int c0 = qMin(firstCol, lastCol), c1 = qMax(firstCol, lastCol);
    const int r0 = qMin(firstRow, lastRow), r1 = qMax(firstRow, lastRow);
    for (int r = 0; r < GetRows(); ++r)
        for (int c = 0; c < GetColumns(); ++c)
            if (GVPCell* cell = CellAt(c, r))
                cell->m_bSelected = c >= c0 && c <= c1 && r >= r0 && r <= r1 ? 1 : 0;
}

bool GVXNewTableShape::HasSelection() const
{
    for (int r = 0; r < GetRows(); ++r)
        for (int c = 0; c < GetColumns(); ++c)
            if (const GVPCell* cell = CellAt(c, r))
                if (cell->m_bSelected)
                    return true;
    return false;
}

void GVXNewTableShape::ResetAllSelection()
{
    for (int r = 0; r < GetRows(); ++r)
        for (int c = 0; c < GetColumns(); ++c)
            if (GVPCell* cell = CellAt(c, r))
                cell->m_bSelected = 0;
}
