#pragma once

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/table/gvpcell.h"

#include <QtCore/QString>

class GVXNewTableShapeImpl;
class GVXTableLayouter;
class GVXTableModel;

// A grid of cells with per-cell texts and formats, reached by column and
// row. The grid lives in an owned implementation object that holds the
// model and its layouter; cells outside the grid are ignored.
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

    // Replaces the table by a new one of that size, laid out fitted into
    // (0, 0, 100, 100).
    void init(int columns, int rows);
    int GetRows() const;
    int GetColumns() const;
    int getRowCount() const { return GetRows(); }
    int getColumnCount() const { return GetColumns(); }
    GVXTableModel* getTable() const;
    GVXTableLayouter* getGVXTableLayouter() const;
    GVXNewTableShapeImpl* getImpl() const { return m_pImpl; }
    // A new model cell for this shape; the model calls it for every cell.
    void createGVPCell(GVPRef<GVPCell>& cell);
    const GVPRect& GetTableRect() const { return m_aTableRect; }
    void SetTableRect(const GVPRect& rect) { m_aTableRect = rect; }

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

    // Count rows (or columns) before the position, taking the sizes of the
    // row or column there; a position past the end appends, a count of 0
    // inserts one. The new cells are selected.
    void InsertRowCol(int col, int row, int count, int rows);
    // Removes one row (or column) while cells are selected; the last row
    // or column of the table stays.
    void DeleteRowCol(int firstCol, int firstRow, int lastCol, int lastRow, int rows);
    // Merges the part of the range inside the table into one cell, when the
    // merged areas it touches allow.
    void MergeRange(int firstCol, int firstRow, int lastCol, int lastRow);

    // Marks the cells of the range selected, and no others.
    void SelectRange(int firstCol, int firstRow, int lastCol, int lastRow);
    bool HasSelection() const;
    void ResetAllSelection() override;
    // The cells hold no live expressions yet: there is nothing to re-evaluate.
    void UpdateVar() override {}

    // The cell, or null outside the table.
    const GVPCell* GetCell(int col, int row) const;

private:
    GVPCell* CellAt(int col, int row) const;
    template <typename Change>
    void ForRange(int firstCol, int firstRow, int lastCol, int lastRow, Change change);

    GVXNewTableShapeImpl* m_pImpl = nullptr;
    GVPRect m_aTableRect;
};
