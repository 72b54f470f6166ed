/*
 * Declares a chart shape, the helper that steps blocks across its plot, and free functions for
 * chart groups and text boxes. A value table and a style are handed to the creation and change
 * methods, and the Create2D builders each return a group of shapes for one kind of chart. The
 * builders, labels, texts and layout share the chart's table, axes and settings. Many accessors
 * only read or write one field, so calling them does not by itself rebuild the drawing. The axis
 * pointers start as null, and the inline axis accessors need them set first.
 */
#pragma once

#include "kernel/shapes/gvgroupshape.h"
#include "shapes/chart/gvpchartaxis.h"
#include "shapes/chart/gvpcharttype.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

// Forward declarations are enough here because these types appear only as pointers and references.
// The axis header has to be included in full, since the inline accessors below read axis members.
// CGVPChartShape is used by the bar descriptor before its own definition, so one of the included
// headers must already declare it.
class CArchive;
class CDC;
class CGVArcCircShape;
class CGVPChartData;
struct GVPDataDescription;
class CGVPDataLogBook;
class CGVPathShape;
class CGVRectShape;
class CGVValueTextShape;
class YPLContainer;

// The point of a text rectangle that a chart text's position names.
enum GVPChartAdjust : qint32
{
    GVP_ADJUST_TOP_LEFT = 0,
    GVP_ADJUST_TOP_RIGHT = 1,
    // With this anchor a text 100 wide placed at (200, 10) covers x from 150 to 250, with its top
    // edge at y 10.
    GVP_ADJUST_TOP_MIDDLE = 2,
    GVP_ADJUST_LEFT_MIDDLE = 3,
    GVP_ADJUST_RIGHT_MIDDLE = 4,
    GVP_ADJUST_CENTER = 5,
    GVP_ADJUST_BOTTOM_LEFT = 6,
    // Value / 3 gives the row (0 top, 1 middle, 2 bottom), but value % 3 does not give a fixed
    // column. The top row runs left, right, middle, while the bottom row runs left, middle, right:
    // 1 is top right but 7 is bottom middle. Code that picks a side must therefore test the named
    // values.
    GVP_ADJUST_BOTTOM_MIDDLE = 7,
    GVP_ADJUST_BOTTOM_RIGHT = 8
};

// Model of a regression of a row against row 0; any other value is linear.
enum GVPChartRegress : qint32
{
    // The fixed qint32 base lets the enum hold any 32-bit value, so an unlisted number, 0
    // included, is still well defined when it reaches the linear case.
    GVP_REGRESS_LINEAR = 1,
    // A logarithmic model needs the logarithm of x, which exists only for x above 0; the x values
    // come from row 0.
    GVP_REGRESS_LOG = 2,
    GVP_REGRESS_EXP = 3,
    GVP_REGRESS_POWER = 4
};

// The blocks of one category of a column chart; the chart keeps one for
// the rows of each value axis.
class CGVPChartBarDescriptor
{
public:
    CGVPChartBarDescriptor() = default;
    virtual ~CGVPChartBarDescriptor() = default;
    // Stores both pointers without taking ownership, so the chart and the axis must outlive their
    // use through this descriptor. Calling it again simply redirects the descriptor.
    void Assign(CGVPChartShape* owner, CGVPChartAxis* axis)
    {
        m_pOwner = owner;
        m_pAxis = axis;
    }
    // Only stores the value. The slot and block sizes stay as they were, so a new gap or overlap
    // has no effect on a layout already made.
    void SetGap(int gap) { m_nGap = gap; }
    void SetOverlap(int overlap) { m_nOverlap = overlap; }
    int GetGap() const { return m_nGap; }
    int GetOverlap() const { return m_nOverlap; }
    // Lays out n categories of k blocks each along the category direction
    // of area (y for horizontal bars, x for columns).
    void Create(const GVPRect& area, int n, int k);
    // The block runs along one direction only, so left and bottom are the same number, as are
    // right and top. Columns read the pair as x, horizontal bars as y. With a position of 40 and a
    // width of 15 the block covers 40 to 55 either way.
    int BarLeft() const { return m_nBlockPos; }
    int BarRight() const { return m_nBlockPos + m_nBlockWidth; }
    int BarBottom() const { return m_nBlockPos; }
    int BarTop() const { return m_nBlockPos + m_nBlockWidth; }
    int BarWidth() const { return m_nBlockWidth; }
    // Centre of the blocks in the current slot, not of the whole slot: the gap width is taken off
    // first, which treats the gap as lying after the blocks. A slot at 200 with width 100 and gap
    // 40 gives (100 - 40) / 2 + 200 = 230. It uses the slot position, so NextBar does not shift
    // it. An odd difference loses its half to integer division.
    int Middle() const { return (m_nSlotWidth - m_nGapWidth) / 2 + m_nSlotPos; }
    // Moves by the step, not by the block width, so neighbouring blocks can overlap or stand
    // apart. With width 20 and step 15, blocks start at 0, 15 and 30, and each covers the last 5
    // units of the one before. Before Create has run the step is 0 and nothing moves.
    void NextBar() { m_nBlockPos += m_nBarStep; }
    // Starts again from the slot position rather than from the last block, so the number of
    // NextBar calls made in the category does not matter. With a slot at 0, a width of 100 and the
    // block already at 60, both positions become 100. Rounding in the block step therefore cannot
    // build up from one category to the next.
    void NextCol() { m_nSlotPos = m_nBlockPos = m_nSlotPos + m_nSlotWidth; }

    // Borrowed, like the owner below; both are null until Assign is called.
    CGVPChartAxis* m_pAxis = nullptr;
    CGVPChartShape* m_pOwner = nullptr;
    qint32 m_nOverlap = 0;
    qint32 m_nGap = 100;
    // This and the sizes below are results of the layout, while the gap and overlap above are its
    // inputs. BarLeft, Middle and the stepping methods read only these results.
    qint32 m_nBarStep = 0;
    qint32 m_nGapWidth = 0;
    qint32 m_nSlotWidth = 0;
    qint32 m_nBlockWidth = 0;
    qint32 m_nBlockPos = 0;
    qint32 m_nSlotPos = 0;
};

// A business chart drawn as a group: its children are rebuilt from a value
// table and a style. This class holds the settings, the reads of the table
// by chart row and column, the texts, symbols and the layout of frame,
// titles, legend and the plot's backplane.
class CGVPChartShape : public CGVGroupShape
{
public:
    CGVPChartShape();
    CGVPChartShape(const CGVPChartShape& other);
    ~CGVPChartShape() override;
    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    CGVPChartShape& operator=(const CGVPChartShape& src)
    {
        // Forwards to the virtual assignment, so copying between two charts and copying through
        // the base type run the same code. Without this overload the compiler would generate a
        // memberwise assignment, which would copy the raw pointers to table, axes and colours and
        // leave two charts sharing them.
        operator=(static_cast<const CGVDrawShape&>(src));
        return *this;
    }

    // ---- slots the class adds ----
    virtual void CreateSimple(const GVPRect& rect, const QString& text);
    virtual void ClearAll();
    void DoSubMenuChange(const int&, const QString&) override {}
    // The caller owns the new chart. A derived class has to override this, or its copy will be a
    // plain CGVPChartShape without the derived part.
    virtual CGVPChartShape* Copy() const { return new CGVPChartShape(*this); }
    virtual int CheckForNewAxisNumFormat() { return 0; }
    // This and the drawing hooks after it do nothing at this level; a derived chart overrides
    // those it needs.
    virtual void DeleteObject(CGVGroupShape*) {}
    virtual void PrepareDC(CDC*) {}
    virtual void ClearDC(CDC*) {}
    virtual void OnDrawFlat(CDC*) {}
    virtual void OnDraw3d(CDC*) {}
    virtual void OnDrawShadow(CDC*) {}
    virtual void OnDrawTrackCustom(CDC*) {}

    QString GetBaseName() const override;
    void DoAddCustProp() override;
    void OnLButtonDown(unsigned flags, CPoint pt) override { CGVGroupShape::OnLButtonDown(flags, pt); }
    void OnLButtonUp(unsigned flags, CPoint pt) override { CGVGroupShape::OnLButtonUp(flags, pt); }

    // ---- creation, build and changes ----
    void Create(const GVPRect& rect, const QString& text) override;
    // A derived class that overrides only one of the two Create forms hides the other for calls
    // made through the derived type, unless it brings it in with a using declaration.
    virtual void Create(CGVPChartData& table, const GVP_CHART_STYLE& style, const GVPRect& rect, int copyTitles,
                        const QString& text);
    // Makes a second chart of the given style on the same table and lets
    // it go again before returning.
    virtual int RebuildChartStyle(GVP_CHART_STYLE style);
    // The chart's data, settings and table in its own record.
    virtual void Serialize(CArchive& archive, const int& storing);
    void BuildChart(int force, int titleMode);
    void Initialize();
    CGVGroupShape* CreateChart(const GVPRect& area);
    int ChangeChart(GVP_CHART_STYLE style, bool = true);
    void SetupLineColors(int = 0, int = 0);
    void SetNumLinesColChart(int count, int adjustStyle);
    int CheckRanges(int force);
    void UpdateData(CGVPChartData* table);
    void SetChartStyle(GVP_CHART_STYLE style);
    int ChangeChartData(CGVPChartData* table, int copyTitles, int build);
    void SetChartDataBuffered(const CGVPChartData& table, int copyTitles);
    void CatchUpBufferedData();
    int SetBaseType(int baseType);
    void SetDefaultColorSet(int set);
    int ChangeTitle(int showMain, const QString& main, int showSub, const QString& sub, int showX, const QString& x,
                    int showY, const QString& y, int showZ, const QString& z);
    int ChangeAxis(int showX, int descrX, int showY, int descrY, int showZ, int descrZ, int show2Y, int descr2Y,
                   int show2X, int descr2X, int build);
    int ChangeGrid(int xMain, int xHelp, int yMain, int yHelp, int zMain, int zHelp, int build);
    void ChangeDataDescr(int descr, int showSymbols, int row, int build);
    int GetLineRowCount() const { return m_nLineRowCount; }

    // ---- chart kinds ----
    CGVGroupShape* Create2DColChart(GVPRect area);
    CGVRectShape* CreateRect(GVPRect& rect, int column, int row) const;
    // The area is passed by value to each chart kind builder, so a builder can shrink its own copy
    // for titles and axis texts while the caller's rectangle stays whole.
    CGVGroupShape* Create2DRowLineChart(GVPRect area);
    void DrawStockBars(GVPObjList* list, const GVPRect& rect);
    void DrawStockLines(GVPObjList* list, const GVPRect& rect);
    CGVGroupShape* Create2DXYChart(GVPRect area);
    CGVGroupShape* Create2DNetChart(GVPRect area);
    CGVGroupShape* Create2DPieChart(GVPRect area);
    CGVGroupShape* Create2DDonutChart(GVPRect area);
    CGVArcCircShape* CreatePieSegment(GVPRect& rect, int segment, int second, int start, int end, int count) const;
    CGVArcCircShape* CreateDonutSegment(GVPRect& rect, int ringWidth, int ring, int segment, int start, int end,
                                        int count) const;

    // ---- data labels ----
    void CreateDataDescr(GVPDataDescription& record, int column, int row, CGVPChartAxis* axis, int rowTexts,
                         int noPercent);
    void Dirty2D(int groups, int columns, GVPObjList** lists, int byColumn, GVPDataDescription* records);
    // The pointer carries no length, so count must not be larger than the number of records behind
    // it.
    void ClearDescription(GVPDataDescription* records, int count) const;

    // ---- statistics ----
    double GetAverageValueY(int row) const;
    double GetVariantY(int row) const;
    double GetSigmaY(int row) const;
    double GetBigErrorY(int row, double percent) const;
    // The constant, slope and correlation come back through the three references; the chart itself
    // is not changed. The meaning of constant and slope depends on kind, so a caller must keep the
    // kind together with the results.
    void RegressionYX(int row, double& constant, double& slope, double& correlation, GVPChartRegress kind) const;
    CGVPathShape* AverageValueY(int, int vertical, GVPRect& rect, double fraction) const;
    CGVPathShape* AverageValueY(int, int, CGVPChartAxis* axis, double value) const;

    // ---- the value table ----
    // Takes one reference on table and lets go of the old one; copyTitles
    // (always for the first table) takes the table's five titles.
    void SetChartData(CGVPChartData* table, int copyTitles);
    // The default table of 3 columns and 4 rows, only when there is none.
    void InitChartData(int copyTitles);
    void InitDataAttrs();
    void SetSwitchData(int on);
    void MoveRow(int row, int toPrevious);
    void SetDataLogBook(CGVPDataLogBook* book);
    GVPObjList* GetChartShapeList();
    void CopyOtherData(const CGVPChartShape& other);

    // ---- accessors ----
    GVP_CHART_STYLE ChartStyle() const { return m_nStyle; }
    // Overload choice depends on constness: on a non-const chart ChartStyle() gives this pointer,
    // and only a const chart or const reference gives the value. Writing through the pointer
    // changes m_nStyle alone and leaves m_nPrevStyle and m_bStyleChanged as they were.
    GVP_CHART_STYLE* ChartStyle() { return &m_nStyle; }
    int ShowMainTitle() const { return m_bShowTitle[0]; }
    int ShowSubTitle() const { return m_bShowTitle[1]; }
    int ShowXAxisTitle() const { return m_bShowTitle[2]; }
    int ShowYAxisTitle() const { return m_bShowTitle[3]; }
    int ShowZAxisTitle() const { return m_bShowTitle[4]; }
    // On a non-const chart the title calls without an argument pick these pointer forms. The
    // pointer is never null, so testing it says nothing about the setting; dereference it, or read
    // through a const reference. The grid, symbol and pie accessors below follow the same pattern.
    qint32* ShowMainTitle() { return &m_bShowTitle[0]; }
    qint32* ShowSubTitle() { return &m_bShowTitle[1]; }
    qint32* ShowXAxisTitle() { return &m_bShowTitle[2]; }
    qint32* ShowYAxisTitle() { return &m_bShowTitle[3]; }
    qint32* ShowZAxisTitle() { return &m_bShowTitle[4]; }
    // Hands out the stored string itself, so an assignment to the result changes the title at
    // once. The text and its show flag are separate: setting a text here does not switch the title
    // on.
    QString& MainTitle() { return m_strTitle[0]; }
    QString& SubTitle() { return m_strTitle[1]; }
    QString& XAxisTitle() { return m_strTitle[2]; }
    QString& YAxisTitle() { return m_strTitle[3]; }
    QString& ZAxisTitle() { return m_strTitle[4]; }
    void SetTitle(int id, const QString& text);
    QString GetTitle(int id) const;
    // Reads the axis without a null test, so the axes must have been made before this group of
    // accessors is used.
    int ShowXAxis() const { return m_pAxisX->m_bShowAxis; }
    int ShowYAxis() const { return m_pAxisY->m_bShowAxis; }
    int ShowZAxis() const { return m_pAxisZ->m_bShowAxis; }
    void ShowXAxis(int on) { m_pAxisX->ShowAxis(on); }
    void ShowYAxis(int on) { m_pAxisY->ShowAxis(on); }
    void ShowZAxis(int on) { m_pAxisZ->ShowAxis(on); }
    // Gives 1 only when the axis and its texts are both on. With m_bShowDescr 1 and m_bShowAxis 0
    // the answer is 0, so this can differ from the value last passed to ShowXDescr(int). Code that
    // needs the stored flag must read it from the axis.
    int ShowXDescr() const { return m_pAxisX->m_bShowDescr && m_pAxisX->m_bShowAxis ? 1 : 0; }
    int ShowYDescr() const { return m_pAxisY->m_bShowDescr && m_pAxisY->m_bShowAxis ? 1 : 0; }
    int ShowZDescr() const { return m_pAxisZ->m_bShowDescr && m_pAxisZ->m_bShowAxis ? 1 : 0; }
    void ShowXDescr(int on) { m_pAxisX->ShowDescr(on); }
    void ShowYDescr(int on) { m_pAxisY->ShowDescr(on); }
    void ShowZDescr(int on) { m_pAxisZ->ShowDescr(on); }
    int ShowXGridMain() const { return m_bGrid[0]; }
    int ShowXGridHelp() const { return m_bGrid[1]; }
    int ShowYGridMain() const { return m_bGrid[2]; }
    int ShowYGridHelp() const { return m_bGrid[3]; }
    int ShowZGridMain() const { return m_bGrid[4]; }
    int ShowZGridHelp() const { return m_bGrid[5]; }
    qint32* ShowXGridMain() { return &m_bGrid[0]; }
    qint32* ShowXGridHelp() { return &m_bGrid[1]; }
    qint32* ShowYGridMain() { return &m_bGrid[2]; }
    qint32* ShowYGridHelp() { return &m_bGrid[3]; }
    qint32* ShowZGridMain() { return &m_bGrid[4]; }
    qint32* ShowZGridHelp() { return &m_bGrid[5]; }
    int ShowSym() const { return m_bShowSymbols; }
    qint32* ShowSym() { return &m_bShowSymbols; }
    // Returns the chart's own pointer without adding a reference. It can be null before a table is
    // set, and a caller that keeps it longer than the chart does must take its own reference.
    CGVPChartData* GetChartData() const { return m_pTable; }
    CGVPChartData* GetMemChart() const { return m_pTable; }
    GVPRect& GetChartRect() { return m_rcChart; }
    int PieHeight() const { return m_nPieHeight; }
    qint32* PieHeight() { return &m_nPieHeight; }
    int PieSegCount() const { return m_nPieSegCount; }
    // Writing through this changes the number only; the array behind m_pPieSegOfs is not resized
    // with it.
    qint16* PieSegCount() { return &m_nPieSegCount; }
    void SetAngles(qint16 a, qint16 b, qint16 c);
    void GetAngles(qint16& a, qint16& b, qint16& c) const;
    void SetPieSegOfs(int segment, int offset);
    int PieSegOfs(int segment) const;
    void SetBarPercentWidth(int percent);
    void SetShowLegend(int on) { m_bShowLegend = on; }
    int GetShowLegend() const { return 1; }
    int GetRegressStrId(int) const { return 100; }
    void SetOverlap(int value, int row);
    void SetGap(int value, int row);
    int GetOverlap(int row) const;
    int GetGap(int row) const;
    CGVPChartAxis* GetAxis(int id) const;
    CGVPChartAxis* GetAxisByUID(int uid) const;
    int GetDataRowAttr(int row) const;
    // The row attribute serves as the uid of the row's axis, so a change to what GetDataRowAttr
    // returns also changes which axis a row is matched to.
    int GetAxisUID(int row) const { return GetDataRowAttr(row); }
    void SetHasBeenMoved(int id, int moved);
    void SetUseRelativePositions(int on);
    int GetColCount() const;
    int GetRowCount() const;
    double GetData(int column, int row, int percent, int sum) const;
    // The lookups by chart object id read the ids the chart gave its texts
    // and groups when it made them.
    CGVDrawShape* GetChartObj(int id) const;
    // The two extra arguments are ignored: the object id alone decides the result.
    CGVDrawShape* GetObjectWithId(int id, int, int) const { return GetChartObj(id); }
    // The row plays no part, so each row yields the same object.
    CGVDrawShape* GetDataRowObj(int) const { return GetChartObj(13); }
    // This lookup and the two row group and data point lookups below answer null for any argument,
    // so callers must be ready to get no object.
    CGVDrawShape* GetPieDataRowObj(int) const { return nullptr; }
    CGVDrawShape* GetDataRowGroup(int) const { return nullptr; }
    CGVDrawShape* GetDataPointObj(int, int) const { return nullptr; }
    void DeleteChartObjects();
    void DataRangeChanged(int, int) {}
    void SetObjId(const CGVDrawShape* shape, int id);
    int GetObjId(const CGVDrawShape* shape) const;
    // The id table is keyed by address and does not notice when a shape is deleted. An entry left
    // behind would give its id to a later shape that happens to get the same address, so a shape
    // has to be forgotten when it goes away.
    void ForgetObjId(const CGVDrawShape* shape);

    // ---- style predicates; a null style pointer means the chart's style ----
    int GetBaseType(const GVP_CHART_STYLE* style = nullptr) const;
    int IsBar(const GVP_CHART_STYLE* style = nullptr) const;
    // Takes a row, unlike its neighbours, which take a style pointer. IsArea(0) asks about row 0,
    // whereas IsBar(0) passes a null pointer and asks about the chart's own style.
    int IsArea(int row = 0) const;
    int IsStackedChart(const GVP_CHART_STYLE* style = nullptr) const;
    int IsPercent(const GVP_CHART_STYLE* style = nullptr) const;
    int IsPercentChart(const GVP_CHART_STYLE* style = nullptr) const { return IsPercent(style); }
    int IsStacked(const GVP_CHART_STYLE* style = nullptr) const;
    int IsAxisChart(const GVP_CHART_STYLE* style = nullptr) const;
    int IsPieOrDonutChart(const GVP_CHART_STYLE* style = nullptr) const;
    int IsPieChart(const GVP_CHART_STYLE* style = nullptr) const;
    int IsXYChart(const GVP_CHART_STYLE* style = nullptr) const;
    int IsNetChart(const GVP_CHART_STYLE* style = nullptr) const;
    int IsSplineChart(const GVP_CHART_STYLE* style = nullptr) const;
    int IsStatisticChart(const GVP_CHART_STYLE* style = nullptr) const;
    int IsSignedChart(const GVP_CHART_STYLE* style = nullptr) const;
    int HasStockLines(const GVP_CHART_STYLE* style = nullptr) const;
    int HasStockRects(const GVP_CHART_STYLE* style = nullptr) const;
    int HasStockBars(const GVP_CHART_STYLE* style = nullptr) const;
    int HasDefaultGrayArea(const GVP_CHART_STYLE* style = nullptr) const;
    int HasDefaultGrayWall(const GVP_CHART_STYLE* style = nullptr) const;
    // The answers here and in the two 3D tests below are constants that ignore the style. They are
    // not virtual, so a derived class cannot change them for code that holds a CGVPChartShape.
    int IsNegativeChart(const GVP_CHART_STYLE* = nullptr) const { return 1; }
    int IsFlat3DChart(const GVP_CHART_STYLE* = nullptr) const { return 0; }
    int Is3DChart(const GVP_CHART_STYLE* = nullptr) const { return 0; }
    int IsLine(int row) const;
    int IsCol(int row) const;
    int HasSymbols(int row) const;
    GVP_CHART_STYLE GetRowChartStyle(int row) const;
    int HasTitle() const;
    int HasAxis(int id) const;
    int HasGrid() const;
    int HasGrid(int id) const;
    int CanAxis(int axis) const;
    int HasSecondYAxis() const;

    // ---- colours ----
    void CreateDefaultColors();
    void DestroyDefaultColors();
    void CopyDefaultColors(const YPLContainer* list);
    int GetDefaultColorCount() const;
    quint32 GetDefaultColor(int index) const;

    // ---- texts ----
    GVPSize CalcTextSizeOfOneText(GVPChartTextOrient orientation, const QString& text, int, int, int) const;
    // A value text on the anchored rectangle, in no list yet; null when the
    // value-text shape is not registered with the shape factory.
    CGVValueTextShape* CreateTextObj(int objectId, const GVPPoint& point, const QString& text, int,
                                     GVPChartAdjust anchor, int widthLimit);
    QString ColText(int i) const;
    QString RowText(int i) const;
    int IsDescriptionCenteredUnderDataPoint() const;
    GVPSize CalcMaxDescrSize(int rows, GVPChartTextOrient orientation, int numberFormat, int axisId, int widthLimit,
                             std::pair<int, int>* firstLast);

    // ---- symbols ----
    CGVPathShape* CreateSymbol(const GVPPoint& point, int row, int col, int size, int flag) const;

    // ---- layout ----
    void CreateRectsAndTitles(int);
    // The counter is a reference, so a change made while placing one title is seen by the next
    // title or legend call that is given the same variable.
    void DoShowMainTitle(unsigned short& counter, int distance);
    void DoShowSubTitle(unsigned short& counter, int distance);
    void CalculateUpperBorder();
    void DoShowLegend(const GVPRect& rect, int distance, int, unsigned short& counter);
    CGVGroupShape* CreateLegend(const GVPRect& rect);
    void ResizeChart(const GVPSize& size);
    CGVValueTextShape* CreateTitle(short objectId, int swapXY, const QString& text, int isY, GVPChartAdjust* anchor);
    // The rectangle is not const: the caller's copy may come back changed and should be read again
    // after the call, not cached before it.
    void Create2DXYTitles(GVPRect& rect, int swapXY);
    void Position2DAxisTitles(const GVPRect& plot, int swapXY, int left, int bottom);
    void Create2DBackplane(GVPRect& rect, GVPObjList& list, int valuesBetweenMarks, unsigned short stackingMode);

    // ---- members ----
    QList<qint32> m_lstRowAttrs;
    // Both descriptors hold back pointers to a chart and an axis. Copied member by member from
    // another chart they would still point at that chart, so Assign has to be called again for the
    // new owner.
    CGVPChartBarDescriptor m_aBarPrimary;
    CGVPChartBarDescriptor m_aBarSecondary;
    qint32 m_bSwitchChanged = 0;
    qint32 m_nReserved1 = 0;
    qint32 m_nReserved2 = 0;
    // Kept apart from m_pTable: GetChartData and GetMemChart return m_pTable and do not show a
    // table held here.
    CGVPChartData* m_pPendingTable = nullptr;
    qint64 m_nReservedWord = 0;
    qint32 m_nXYOptions = 0;
    GVPObjList* m_pSymbolList = nullptr;
    qint32 m_bStyleChanged = 1;
    qint32 m_nPieRadius = 0;
    CGVPDataLogBook* m_pLogBook = nullptr;
    qint32 m_nBarPercentWidth = 100;
    qint32 m_nLineRowCount = 0;
    qint32 m_nDefaultColorSet = 0;
    GVPRect m_rcChart = GVPRect(0, 0, 0, 0);
    GVPSize m_szBuild = GVPSize(0, 0);
    // The chart holds one reference on this table. Replace it through SetChartData, which keeps
    // the count right; a direct assignment would lose the old reference and not take a new one.
    CGVPChartData* m_pTable = nullptr;
    double m_dSetting[3] = { 0, 0, 0.6 };
    quint32 m_crColor1 = 0xFFFFFF;
    double m_dSetting4 = 0.6;
    quint32 m_crColor2 = 0xFFFFFF;
    GVP_CHART_STYLE m_nStyle = GVP_CS_COLUMN;
    GVP_CHART_STYLE m_nPrevStyle = GVP_CS_COLUMN;
    qint32 m_nSmall[9] = {};
    YPLContainer* m_pDefaultColors = nullptr;
    qint32 m_nSetting30 = 1;
    qint32 m_nSetting31 = 0;
    qint32 m_bShowLegend = 1;
    qint32 m_nSetting33 = 0;
    double m_dSettings34[4] = {};
    qint32 m_nSplineOrder = 3;
    qint32 m_nSplineResolution = 20;
    qint32 m_nNetSetting = 40;
    qint32 m_nPieHeight = 20;
    // Null with a count of 0 in a new chart. The pointer carries no length, so it and
    // m_nPieSegCount must be changed together.
    qint32* m_pPieSegOfs = nullptr;
    qint16 m_nPieSegCount = 0;
    qint16 m_nAngle[3] = { 100, 250, 0 };
    qint32 m_nSetting47 = 1;
    // Only the main title is on at the start. The index is the same as in m_strTitle: 0 main, 1
    // sub, 2 x axis, 3 y axis, 4 z axis.
    qint32 m_bShowTitle[5] = { 1, 0, 0, 0, 0 };
    QString m_strTitle[5];
    // Two entries per axis, main grid before help grid, so the index is 2 * axis + (0 for main, 1
    // for help). The y help grid is 2 * 1 + 1 = 3. Only the main x grid starts switched on.
    qint32 m_bGrid[6] = { 1, 0, 0, 0, 0, 0 };
    qint32 m_nDataDescrMode = 1;
    CGVPChartAxis* m_pAxisX = nullptr;
    CGVPChartAxis* m_pAxisY = nullptr;
    CGVPChartAxis* m_pAxisZ = nullptr;
    CGVPChartAxis* m_pAxis2X = nullptr;
    CGVPChartAxis* m_pAxis2Y = nullptr;
    qint32 m_nDataDescr = 0;
    qint32 m_bShowSymbols = 0;
    qint32 m_bSwitch = 1;
    qint32 m_bBuildLock = 0;
    // Starts at 1 while m_bInitialized starts at 0, so a new chart already counts as waiting for a
    // build.
    qint32 m_bRebuildPending = 1;
    qint32 m_nReserved75 = 0;
    qint32 m_bInitialized = 0;
    // The first breaks the category texts of the x axis.
    qint32 m_nLayout[7] = { 1, 0, 0, 1, 2, 1, 1 };
    qint32 m_nFirstDescrWidth = 0;
    qint32 m_nLastDescrWidth = 0;
    // Starts at (-1, -1) rather than (0, 0), because the origin is a position a title could really
    // have. The points below start the same way, and m_bMoved starts at 0 beside them.
    GVPPoint m_ptMainTitle = GVPPoint(-1, -1);
    GVPPoint m_ptSubTitle = GVPPoint(-1, -1);
    GVPRect m_rcLastChart = GVPRect(-1, -1, -1, -1);
    GVPRect m_rcPrevChart = GVPRect(-1, -1, -1, -1);
    GVPPoint m_ptLegend = GVPPoint(-1, -1);
    GVPPoint m_ptXTitle = GVPPoint(-1, -1);
    GVPPoint m_ptYTitle = GVPPoint(-1, -1);
    GVPPoint m_ptFourth = GVPPoint(-1, -1);
    GVPChartAdjust m_nTitleAnchor[3] = { GVP_ADJUST_TOP_MIDDLE, GVP_ADJUST_TOP_MIDDLE, GVP_ADJUST_TOP_MIDDLE };
    qint32 m_bUseRelativePositions = 0;
    // The first moves the chart area for a placed legend; the fourth and
    // fifth make the plot give room to the x and y axis titles.
    qint32 m_nLayoutFlags[6] = { 1, 1, 1, 1, 1, 1 };
    // Chart area, main title, sub title, legend, x and y axis title.
    qint32 m_bMoved[6] = {};
    GVPSize m_szSize = GVPSize(-1, -1);
    CGVValueTextShape* m_pMeasureText = nullptr;
    qint32 m_nSettings112[3] = { -1, -1, -1 };
    qint32 m_nSetting115 = 1;
    qint8 m_nSetting116 = 1;

private:
    // Construction defaults again, keeping what a reset keeps.
    void ResetSettings();
    void MakeParts();
    void DropParts();
    int EffectiveSwitch() const;
    // Lets the predicates test a style the chart does not have yet: a given pointer is read and
    // m_nStyle stays untouched, while null falls back to the current style.
    int Style(const GVP_CHART_STYLE* style) const { return style ? int(*style) : int(m_nStyle); }
    // Takes the moved flag next to the point, so a stored position is judged on both together and
    // not on its coordinates alone.
    bool StoredPointApplies(int moved, const GVPPoint& p) const;
    GVPPoint Scaled(const GVPPoint& p, bool round) const;

    // Object id per text and group made for the drawing.
    QHash<const CGVDrawShape*, int> m_objIds;
};

// ---- free functions of the chart ----
void GVPAdjustRect(GVPRect& rect, GVPChartAdjust anchor);
int GVPGetTextRotation(GVPChartTextOrient orientation);
// Layout needs the upright box around a turned text, not the text's own size: a text 80 wide and
// 20 high needs 20 by 80 after a quarter turn.
GVPSize GVPGetRotatedTextSize(const GVPSize& size, int angle);
// An empty group; the group base's Create would turn it into a text frame
// that a page stores as text, so the frame is left to the children.
CGVGroupShape* GVPNewChartGroup();
// Group and list are references to the caller's pointers, so the function can set both; values
// they held before the call should not be relied on afterwards.
void GVPCreateChartGroup(CGVGroupShape*& group, GVPObjList*& list, const GVPRect& area);
CGVGroupShape* XCreateSimpleGroup(int objectId, int lock, int resizeProtect);
GVPObjList* GVPCreateGroupList(GVPObjList& list, int objectId);
GVPObjList* GVPCreateGroup(GVPObjList& list, int objectId, const GVPRect& area);
// Compares the ids chart recorded, or the shapes' type identifiers without
// a chart.
CGVDrawShape* GVPGetObjWithId(int id, const GVPObjList& list, const CGVPChartShape* chart = nullptr);
quint32 GVPXGetRandomColor();
