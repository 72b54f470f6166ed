#pragma once

#include "kernel/geometry/gvpcolor.h"
#include "kernel/shapes/gvrectshape.h"

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QVector>

// A grid of cells with per-cell texts and formats, reached by column and
// row. Cells outside the grid are ignored.
class GVXNewTableShape : public CGVRectShape
{
public:
    GVXNewTableShape();
    ~GVXNewTableShape() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;
    QString GetBaseName() const override;
    unsigned short GetObjIdentifier() const override;
    int GetRunValueKind() const override { return GVX_VALUE_TABLE; }

    // Replaces the table by an empty one of that size.
    void init(int columns, int rows);
    int GetRows() const { return m_cells.size(); }
    int GetColumns() const { return m_cells.isEmpty() ? 0 : m_cells.first().size(); }

    QString GetCellText(int col, int row) const;
    QString GetChoiceText(int col, int row) const;
    void SetCellText(int col, int row, const QString& text);
    void SetChoiceText(int col, int row, const QString& text);
    void SetCellImage(int col, int row, const QString& image);
    QString GetCellImage(int col, int row) const;

    void ChangeCellBackColor(int firstCol, int firstRow, int lastCol, int lastRow, const GVPColor& color);
    void ChangeCellPatternColor(int firstCol, int firstRow, int lastCol, int lastRow, const GVPColor& color);
    void ChangeCellFillType(int firstCol, int firstRow, int lastCol, int lastRow, int fill);
    void ChangeCellFontSize(int firstCol, int firstRow, int lastCol, int lastRow, int size);
    void ChangeCellFontColor(int firstCol, int firstRow, int lastCol, int lastRow, const GVPColor& color);
    void ChangeCellFontFaceName(int firstCol, int firstRow, int lastCol, int lastRow, const QString& face);
    void ChangeCellFontBold(int firstCol, int firstRow, int lastCol, int lastRow, int bold);
    void ChangeCellFontItalic(int firstCol, int firstRow, int lastCol, int lastRow, int italic);
    void ChangeCellTextHAlign(int firstCol, int firstRow, int lastCol, int lastRow, int align);
    void ChangeCellTextVAlign(int firstCol, int firstRow, int lastCol, int lastRow, int align);
    void ChangeCellTextEditing(int firstCol, int firstRow, int lastCol, int lastRow, int allow);

    // Count rows (or columns) before the position; a position past the end appends.
    void InsertRowCol(int col, int row, int count, int rows);
    // Removes one row (or column) while cells are selected; the last row
    // or column of the table stays.
    void DeleteRowCol(int firstCol, int firstRow, int lastCol, int lastRow, int rows);
    // The range becomes one cell of that span; its other cells are marked merged.
    void MergeRange(int firstCol, int firstRow, int lastCol, int lastRow);

    // The selected cells; none when the rectangle is empty.
    void SelectRange(int firstCol, int firstRow, int lastCol, int lastRow);
    bool HasSelection() const { return !m_selection.isEmpty(); }
    void ResetAllSelection() override;
    // The cells hold no expressions yet: there is nothing to re-evaluate.
    void UpdateVar() override {}

    struct Cell
    {
        QString strText;
        QString strChoice;
        QString strImage;
        GVPColor crBack = 0xFFFFFF;
        GVPColor crPattern = 0x000000;
        GVPColor crFont = 0x000000;
        QString strFace;
        qint32 nFill = 0;
        qint32 nFontSize = 0;
        qint32 bBold = 0;
        qint32 bItalic = 0;
        qint32 nHAlign = 0;
        qint32 nVAlign = 0;
        qint32 bEditing = 1;
        qint32 nColSpan = 1;
        qint32 nRowSpan = 1;
        qint32 bMerged = 0;
    };
    // The cell, or null outside the table.
    const Cell* GetCell(int col, int row) const;

private:
    Cell* CellAt(int col, int row);
    template <typename Change>
    void ForRange(int firstCol, int firstRow, int lastCol, int lastRow, Change change);

    // m_cells[row][col].
    QVector<QVector<Cell>> m_cells;
    QRect m_selection;
};
