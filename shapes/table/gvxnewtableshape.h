#pragma once

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvrectshapegeodata.h"
#include "shapes/table/gvpcell.h"

#include <QtCore/QList>
#include <QtCore/QString>

class CDC;
class QFile;
class QFont;
class QTextOption;
class QWidget;
class GVPCellCursor;
class GVXNewTableShapeImpl;
class GVXTableLayouter;
class GVXTableModel;
class GVXTableTemplate;

// A colour of three successive rand() values, each 0 to 254, red in the
// lowest byte. The second form gives the same.
GVPColor xxxxGetRandomColor();
GVPColor xxxxGetRandomColor1();

// The table's undo snapshot of the frame; the table keeps its grid in
// CGVPSdrTableGeoAction instead.
class GVXNewTableShapeGeoData : public CGVRectShapeGeoData
{
};

// A grid of cells with per-cell texts and formats, reached by column and
// row. The grid lives in an owned implementation object that holds the
// model and its layouter; cells outside the grid are ignored. The grid is
// laid out in the table rectangle, normally the snap rectangle less 4 on
// each side.
class GVXNewTableShape : public CGVRectShape
{
public:
    GVXNewTableShape();
    ~GVXNewTableShape() override;
    GVXNewTableShape(const GVXNewTableShape&) = delete;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;
    QString GetBaseName() const override;
    unsigned short GetObjIdentifier() const override;
    int GetRunValueKind() const override { return GVX_VALUE_TABLE; }
    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override;

    // ---- creation ----
    void Create(const GVPRect& rect, const QString& name) override;
    virtual void Create(const GVPRect& rect, int columns, int rows, const QString& name);
    // Replaces the table by a new one of that size, laid out fitted into
    // (0, 0, 100, 100); counts below 1 give an empty table.
    void init(int columns, int rows);
    void createGVPCell(GVPRef<GVPCell>& cell);
    // The designer's new-table dialog: rows and columns in and out, true
    // when accepted. The designer registers it; without one, or cancelled,
    // a table drawn in the designer gets 3 x 3.
    using SizeDialog = bool (*)(int& rows, int& columns);
    static void SetSizeDialog(SizeDialog dialog);
    // The designer's start values of a new table (its DoInit).
    void DoInit() override { SetDefaultLook(); }
    void SetDefaultLook();

    // ---- queries ----
    int GetRows() const;
    int GetColumns() const;
    int getRowCount() const { return GetRows(); }
    int getColumnCount() const { return GetColumns(); }
    GVXTableModel* getTable() const;
    GVXTableLayouter* getGVXTableLayouter() const;
    GVXNewTableShapeImpl* getImpl() const { return m_pImpl; }
    GVPCell* getGVPCell(const GVPCellPos& pos) const;
    GVPCell* cell(int row, int column) const;
    const GVPCell* GetCell(int col, int row) const;
    const GVPRect& GetTableRect() const { return m_aTableRect; }
    void SetTableRect(const GVPRect& rect) { m_aTableRect = rect; }
    GVPRect GetInsideRect() const;
    int checkTableObject() const { return 1; }
    bool isColumnHeader() const { return false; }
    bool isRowHeader() const { return false; }
    int GetHorizontalLines() const { return m_bHorizontalLines; }
    int GetVerticalLines() const { return m_bVerticalLines; }

    // ---- frame and geometry ----
    quint16 GetHdlCount() const override { return 8; }
    GVPHdl* GetHdl(quint16 index) const override;
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr) const override;
    void TakeObjInfo(quint8 (&info)[3]) const override;
    void NbcMove(const GVPSize& size) override;
    // The designer lays the grid out again after each of these; the runtime
    // only after a move, a drag and the creation.
    void NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact) override;
    void NbcRotate(const GVPPoint& ref, long angle, double sn, double cs) override;
    void NbcMirror(const GVPPoint& p1, const GVPPoint& p2) override;
    void NbcShear(const GVPPoint& ref, long angle, double tn, int vertical) override;
    void NbcSetSnapRect(const GVPRect& rect) override;
    void NbcSetLogicRect(const GVPRect& rect) override;
    int EndDrag(CGVDragStat& drag) override;
    int EndCreate(CGVDragStat& drag, gvpCreateCmd cmd) override;
    GVPObjGeoData* NewGeoData() const override;
    void RestGeoData(const GVPObjGeoData& geo) override;
    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    void SetChanged() override;
    void AfterRead() override;
    void AdjustToMaxRect(const GVPRect& rect, int flag);
    virtual void DoResizeAndMove(const GVPPoint&, double, double, const GVPSize&) {}
    // Lays the grid out in the inset snap rectangle again; always 1.
    int updateTableObject();
    virtual int AdjustTextFrameWidthAndHeight(GVPRect& rect, int height, int width) const;
    virtual int AdjustTextFrameWidthAndHeight(int height, int width);
    virtual int NbcAdjustTextFrameWidthAndHeight(int height, int width);

    // ---- copy, undo snapshot, stream ----
    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    // The copy of a table is a copy of its grid, never a shared one.
    GVXNewTableShape& operator=(const GVXNewTableShape& src)
    {
        operator=(static_cast<const CGVDrawShape&>(src));
        return *this;
    }
    // A copy of the model carrying the table rectangle; the caller owns it.
    virtual GVXTableModel* GetTableKeyData() const;
    // Copies the model in; the caller keeps it.
    virtual void SetTableKeyData(const GVXTableModel* model);
    void WriteData(QDataStream& s) override;
    void ReadData(QDataStream& s) override;
    virtual void Serialize(QDataStream& s, int storing);
    void uno_lock();
    bool uno_unlock();

    // ---- painting and SVG ----
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    virtual void DoDraw(FXPainter& painter) const;
    virtual void OnDraw3d(CDC* dc) const;
    void OnDrawBorders(CDC*, const CRect&) const {}
    void SVG_Gen(QString& out, int filled) override;
    void SVG_GenFill(QString& out, const QString& first, const QString& second) override;
    // The designer writes one group per cell, then the table's text group,
    // instead of the outline; the runtime writes the shape base's fragment.
    using CGVRectShape::ExportToSVG;
    int ExportToSVG(QFile* file) override;

    // ---- live values ----
    // Shows each bound cell's expression value; 1 when a text changed.
    int UpdateVar() override;
    // Writes value into every unmerged cell whose expression is name.
    void UpdateVar(const QString& name, const QString& value);
    virtual void SetSecondValue(double value);
    virtual double GetSecondValue() const { return m_dSecondValue; }
    void OnFlashTimer(int timerId) override;
    virtual void StartFlashCell(GVPCell*) {}

    // ---- selection ----
    void StartSelection(const GVPCellPos& pos);
    void setSelectionStart(const GVPCellPos& pos) { m_aSelectionStart = pos; }
    GVPCellPos getSelectionStart();
    GVPCellPos getSelectionEnd();
    void setSelectedGVPCells(const GVPCellPos& start, const GVPCellPos& end);
    void setSelectedGVPCells2(const GVPCellPos& start, const GVPCellPos& end);
    void UpdateSelection(const GVPCellPos& pos);
    void UpdateSelection2(const GVPCellPos& pos);
    void UpdateSels();
    int RemoveSelection();
    int clearSelection() { return RemoveSelection(); }
    virtual void onSelectionHasChanged();
    void checkGVPCell(GVPCellPos& pos) const;
    bool isValid(const GVPCellPos& pos) const;
    bool isSelecting() const { return m_bSelecting != 0; }
    void ResetAllSelection() override;
    void selectAll();
    int selectRow(int row);
    int selectColumn(int column);
    int deselectRow(int row);
    int deselectColumn(int column);
    void SelectWithin(const GVPRect& rect);
    void onSelect(int command);
    void gotoGVPCell(const GVPCellPos& pos, int extend, int = 0);
    void getSelectedGVPCells(GVPCellPos& start, GVPCellPos& end, int single);
    int hasSelectedCells();
    bool isRowSelected(int row);
    bool isColumnSelected(int column);
    virtual void GetSelectCells(QList<GVPCell*>& list);
    void GetSelPos(int& row, int& column) const;
    GVPCell* GetCurrentCell();
    GVPCellCursor* getSelectionCursor();
    GVPRect GetMaxSelectRect() const;
    GVPRect GetMaxCellsRect() const;
    GVPRect MaxSelectRect(const GVPRect& rect) const;
    void getGVPCellBounds(const GVPCellPos& pos, GVPRect& rect) const;
    void findMergeOrigin(GVPCellPos& pos) const;
    void setActiveGVPCell(const GVPCellPos& pos);
    GVPCell* getActiveGVPCell();
    void getActiveGVPCellPos(GVPCellPos& pos) const;
    // Marks the cells of the range selected, and no others.
    void SelectRange(int firstCol, int firstRow, int lastCol, int lastRow);
    bool HasSelection() const;
    GVPCell* GetEditCell() const { return m_pEditCell; }

    // ---- navigation ----
    GVPCellPos getFirstGVPCell() const { return GVPCellPos(0, 0); }
    GVPCellPos getLastGVPCell() const;
    GVPCellPos getPreviousGVPCell(const GVPCellPos& pos, int wrap) const;
    GVPCellPos getNextGVPCell(const GVPCellPos& pos, int wrap) const;
    GVPCellPos getPreviousRow(const GVPCellPos& pos, int wrap) const;
    GVPCellPos getNextRow(const GVPCellPos& pos, int wrap) const;
    GVPCellPos getLeftGVPCell(const GVPCellPos& pos, int wrap) const { return getPreviousGVPCell(pos, wrap); }
    GVPCellPos getRightGVPCell(const GVPCellPos& pos, int wrap) const { return getNextGVPCell(pos, wrap); }
    GVPCellPos getUpGVPCell(const GVPCellPos& pos, int wrap) const { return getPreviousRow(pos, wrap); }
    GVPCellPos getDownGVPCell(const GVPCellPos& pos, int wrap) const { return getNextRow(pos, wrap); }
    // The key commands of the page editor; 0 only for 15.
    int executeAction(int action, int extend);

    // ---- hit tests ----
    // 0 outside, 1 a cell's left margin, 2 a cell, 3 a horizontal and 4 a
    // vertical boundary.
    int CheckTableHit(const GVPPoint& pt, int& column, int& row, int tolerance);
    virtual GVPCell* HitTestGrid(const GVPPoint& pt);
    virtual GVPCell* HitTestGridSmall(const GVPPoint& pt);
    int HitTestColumnHeader(const GVPPoint& pt, int& column);
    int HitTestRowHeader(const GVPPoint& pt, int& row);
    bool HitTestColumn(const GVPPoint& pt, int& column);
    bool HitTestRow(const GVPPoint& pt, int& row);
    virtual int CheckTextHit(const GVPPoint& pt);
    virtual int DragColEdge(int edge, int offset);
    virtual int DragRowEdge(int edge, int offset);
    const GVPCellPos& GetLastHitPos() const { return m_aLastHitPos; }

    // ---- pointer ----
    void OnLButtonDown(unsigned flags, CPoint point) override;
    void OnLButtonUp(unsigned flags, CPoint point) override;
    void OnMouseMove(unsigned flags, CPoint point) override;
    int IsPressed() const { return m_bPressed; }

    // ---- editing commands ----
    void InsertRows(int index, int count);
    void InsertColumns(int index, int count);
    void DeleteRows(int index, int count);
    void DeleteColumns(int index, int count);
    // Count rows (or columns) before the position, clamped into the grid,
    // taking the sizes of the row or column there; a count of 0 inserts
    // one, a negative count none. The new cells are selected.
    void InsertRowCol(int col, int row, int count, int rows);
    // Removes one row (or column) while cells are selected; the last row
    // or column of the table stays.
    void DeleteRowCol(int firstCol, int firstRow, int lastCol, int lastRow, int rows);
    void onInsert(int command, int after, int count);
    void onDelete(int command);
    void DoSaveRowHeight(int height);
    void DistributeRows(int first, int last);
    void DistributeColumns(int first, int last);
    void DistributeRows();
    void DistributeColumns();
    // Merges the part of the range inside the table into one cell, when the
    // merged areas it touches allow.
    void MergeRange(int firstCol, int firstRow, int lastCol, int lastRow);
    void MergeMarkedCells();
    void SplitMarkedCells(int intoRows, int parts);
    virtual int DeleteMarked();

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

    QString GetCellText(int col, int row) const;
    QString GetChoiceText(int col, int row) const;
    void SetCellText(int col, int row, const QString& text);
    void SetChoiceText(int col, int row, const QString& text);
    void SetCellImage(int col, int row, const QString& image);
    QString GetCellImage(int col, int row) const;
    void SetCellBkColor(int col, int row, const GVPColor& color);
    GVPColor GetCellBkColor(int col, int row) const;
    void SetCellFontColor(int col, int row, const GVPColor& color);

    int PasteObject(GVXNewTableShape* source);
    // A new table of the cells from start to end; the caller owns it.
    GVXNewTableShape* CloneRange(const GVPCellPos& start, const GVPCellPos& end);
    virtual int ApplyCellStyles(const GVXTableTemplate& tmpl);
    void UpdateSaving();
    void RestoreSaving();

    // ---- in-place cell editing ----
    // Opens the cell editor on the cell under the point; 0 when none is there.
    virtual int DoHitEditLabel(const GVPPoint& pt, QWidget* parent);
    virtual int DoAutoEditLabel(GVPCell* cell);
    // Designer: opens the cell editor on the current hit cell; false without one.
    bool DoAutoEditLabel(QWidget* parent);
    // Designer: lays the open editor over the cell rectangle in view pixels.
    void ShowCellEditor(const GVPRect& rect, const QString& text, const QFont& font);
    // The text layout of a cell's alignments, for the cell editor.
    static QTextOption GetCellTextOption(const CGVPNewTableCell& cell);
    int DoAutoTextEdit();
    virtual int GetWithLabelEditing() const;
    virtual QString GenEditingLabel() const { return QString(); }
    virtual int GenEditingLabelAlign() const;
    virtual int GenLabelAlign() const;
    virtual int UpdateShapeCaption(const QString&) { return 0; }
    int DoStartShowEdit(QWidget*) override { return 0; }
    // The edit box's text becomes the edit cell's text and expression, as
    // one undo step when the table is in a document.
    void WhenEndEdit(QWidget* widget) override;
    virtual int getTextCount() const;
    virtual void setActiveText(int index);

private:
    GVPCell* CellAt(int col, int row) const;
    template <typename Change>
    void ForRange(int firstCol, int firstRow, int lastCol, int lastRow, Change change);
    // Rows top to bottom, columns left to right; missing cells skipped.
    template <typename Visit>
    void ForEachCell(Visit visit) const
    {
        const int rows = GetRows(), cols = GetColumns();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (GVPCell* cell = CellAt(c, r))
                    visit(cell, c, r);
    }
    void refit();
    // Designer form only, and only with a grid.
    void ImpDesignerRelayout();
    // Runs the registered size dialog; false leaves rows and columns.
    static bool ImpDesignerAskSize(int& rows, int& columns);
    bool ImpDesignerEditCell(GVPCell* cell, QWidget* parent);
    // Drops the implementation and every pointer into its model.
    void dropImpl();
    // Selection and navigation along one axis: rows when rows is set, else
    // columns.
    int selectLine(bool rows, int index, int extend);
    GVPCellPos stepBack(const GVPCellPos& pos, int wrap, bool rows) const;
    qint32 lineAfter(const GVPCell& cell, const GVPCellPos& pos, bool rows) const;
    int hitHeader(const GVPPoint& pt, bool rows, int& index);
    void markRect(GVPCellPos start, GVPCellPos end);
    void UpdateRowCol();
    void clampSpan(int& first, int& last, int count) const;

    GVPCell* m_pCurrentCell = nullptr;
    GVPRect m_aTableRect;
    GVXNewTableShapeImpl* m_pImpl = nullptr;
    double m_dSecondValue = 0.0;
    GVPCell* m_pEditCell = nullptr;
    GVPCellPos m_aSelectionStart;
    GVPCellPos m_aSelectionEnd;
    qint32 m_bSelecting = 0;
    GVPCellPos m_aLastHitPos;
    qint32 m_bHorizontalLines = 1;
    qint32 m_bVerticalLines = 1;
    qint32 m_bPressed = 0;
    qint32 m_bButtonDown = 0;
    qint32 m_bRepaintOnPress = 1;
};
