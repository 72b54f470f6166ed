/*
 * Keeps the state of one chart axis and turns data values into plot coordinates. A chart builder
 * looks up the axis of a data row, asks GetUpper and GetLower for the ends of a side-by-side
 * block, Stack for a stacked one or GetPos for a point, and draws with the results. Stacking
 * relies on running state: m_dPosTotal and m_dNegTotal belong to one data column at a time and
 * have to be zeroed before its first row.
 */
#pragma once

#include "kernel/geometry/gvprect.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

class CGVDrawShape;
class CGVGroupShape;
class CGVPathShape;
class CGVPChartShape;
class GVPObjList;
class YPLXPolygon;

// Orientation of a chart text: 0 automatic, 1 standard, 2 up, 3, 4 down.
enum GVPChartTextOrient : qint32
{
    GVP_TEXT_ORIENT_AUTO = 0,
    GVP_TEXT_ORIENT_STANDARD = 1,
    GVP_TEXT_ORIENT_UP = 2,
    GVP_TEXT_ORIENT_STACKED = 3,
    GVP_TEXT_ORIENT_DOWN = 4
};

// One axis of a business chart: its value range, round limits and steps,
// the mapping of values into the plot rectangle, and its drawing as line,
// ticks, descriptions and grid lines into lists of the chart group.
class CGVPChartAxis
{
public:
    CGVPChartAxis(CGVPChartShape* owner, int direction, int uniqueId);
    virtual ~CGVPChartAxis();
    // A memberwise copy would point at the same totals, lists and group as its source, so copying
    // is ruled out.
    CGVPChartAxis(const CGVPChartAxis&) = delete;
    CGVPChartAxis& operator=(const CGVPChartAxis&) = delete;

    virtual void RecalcTextPos();

    void SetDefaults();
    void ShowAxis(int on) { m_bShowAxis = on; }
    void ShowDescr(int on) { m_bShowDescr = on; }
    void Initialise(const GVPRect& rect, int swapXY, int stackingMode, int percent, int polar, int totalsPerColumn);
    void SetPosition(int position);
    bool SetArea(const GVPRect& rect);
    int IsVertical() const;
    int length() const;
    int AttachIfNoOwnData(const CGVPChartAxis* other);
    void SetAxisList(GVPObjList* list);
    void SetMainGrid(GVPObjList* list);
    void SetHelpGrid(GVPObjList* list);
    static int GetUniqueIdByObjectId(int objectId);
    int GetNumFormat(int) const { return 0; }
    double GetRowError(int) const { return 0; }

    // ---- range, steps and positions ----
    int GetMinMaxFromData();
    void UpdateRowMinMax(int row, int columns, int percent, double& min, double& max);
    void CalcMinMaxValue();
    void CalcValueSteps();
    void VerifySteps();
    int CalcTypicalDescriptionSize();
    GVPSize CalcDescriptionSize(const QString& text) const;
    double NumStepsMain() const;
    double CalcFact(double value) const;
    int GetPos(double value) const;
    int GetPosConstrained(double value) const;
    int GetUpper(double value, int constrain) const;
    int GetLower(double value, int constrain) const;
    // Gives both ends of a stacked block. Columns take first as top and second as bottom,
    // horizontal bars take them as left and right, and both draw a block just when first is not
    // greater than second.
    std::pair<int, int> Stack(double value, int constrain);
    // Both ends count as inside: with a range of 0 to 10, 0 and 10 pass. A NaN fails the
    // comparison and is out of range.
    bool IsValueInRange(double value) const { return m_dMin <= value && value <= m_dMax; }
    bool IsOriginInRange() const { return m_dMin <= m_dOrigin && m_dOrigin <= m_dMax; }
    void AdjustOrigin();
    void CreateTotal();
    double GetTotal(int index);
    double Data2Percent(double value, int column, int row);
    void ResizeTotal(int count);
    void InitColStacking(int count);
    // The line builder calls this once per cell, row after row, with the number of columns as
    // count, and plots the returned value. A missing value is passed as 0.
    double StackColData(double value, int column, int count);

    // ---- descriptions, marks, axis line and grids ----
    GVPSize CalcMaxTextSize(GVPChartTextOrient orientation);
    GVPSize CalcMaxTextSize() { return CalcMaxTextSize(GVP_TEXT_ORIENT_AUTO); }
    void InitDescr(GVPChartTextOrient& orientation, int widthLimit);
    void InitDescr();
    void InitDescr_X();
    void SubtractDescrSize(GVPRect& rect);
    void SubtractDescrSize_X(GVPRect& rect, const GVPRect& reference);
    int GetDescrWidth() const;
    void CreateAxis(GVPObjList& list, int id);
    int CreateAxis();
    void CreateAxis(int position, int atEdge, int withLine);
    CGVPathShape* CreateMarks(int position, int length, int flags) const;
    void InsertMark(int position, int length, int flags);
    void CreateMarkDescr(double value, int position);
    void CreateMarkDescr(const QString& text, int position, const quint32* colour);
    void CreateMarkDescr(CGVDrawShape* shape, int position);
    // The area builder passes a polygon of two points and then closes its outline through point 1
    // and point 0, in that order.
    void GridLine(YPLXPolygon& polygon, int position) const;
    void DrawGrids();

    qint32 m_bPositionSet = 0;
    qint32 m_nCrossing = -1;
    qint32 m_bTextAxis = 0;
    qint32 m_bDataOnMarks = 0;
    qint32 m_nWidthLimit = -1;
    qint32 m_nPartnerId = 0;
    qint32 m_bBorrowedRange = 0;
    qint32 m_bTotalsPerColumn = 1;
    qint32 m_bLabelsMayOverlap = 1;
    // ChangeAxis counts descriptions as shown when both this flag and m_bShowDescr are set.
    qint32 m_bShowAxis = 1;
    double* m_pTotals = nullptr;
    qint32 m_nTotalCount = 0;
    qint32 m_bTotalsValid = 0;
    qint32 m_bTotalsSized = 0;
    double* m_pColSums = nullptr;
    qint32 m_bColSumsValid = 0;
    // Has no initial value here, and neither have m_nDirection and m_pOwner. A constructor has to
    // set all three, or they hold garbage.
    qint32 m_nUniqueId;
    qint32 m_bShowDescr = 1;
    GVPObjList* m_pAxisList = nullptr;
    CGVGroupShape* m_pAxisGroup = nullptr;
    GVPObjList* m_pMainGrid = nullptr;
    GVPObjList* m_pHelpGrid = nullptr;
    QList<qint32> m_lstInts;
    qint32 m_nMainGridId = 0;
    qint32 m_nHelpGridId = 0;
    GVPRect m_rcPrevLabel;
    GVPRect m_rcLastLabel;
    qint32 m_nMainTickFlags = 1;
    qint32 m_nHelpTickFlags = 0;
    qint32 m_nMainTickLen = 0;
    qint32 m_nHelpTickLen = 0;
    qint32 m_nLinePos = 0;
    qint32 m_nTextPos = 0;
    qint32 m_bFarSide = 0;
    qint32 m_bTwoTextRows = 0;
    qint32 m_bReservedRows = 0;
    GVPSize m_szText;
    qint32 m_nStackingMode = 0;
    qint32 m_nDirection;
    qint32 m_bSwapXY = 0;
    qint32 m_nReserved = 0;
    qint32 m_bPolar = 0;
    GVPRect m_rcReference = GVPRect(0, 0, 0, 0);
    GVPRect m_rcArea;
    qint32 m_bPercent = 0;
    CGVPChartShape* m_pOwner;
    double m_dMin = 0;
    double m_dMax = 0;
    double m_dMainStep = 0;
    double m_dHelpStep = 0;
    // Value at which filled areas are closed and from which stock bars start.
    double m_dOrigin = 0;
    // Create2DColChart zeroes this and m_dPosTotal at row 0 of each column, on both Y axes,
    // because the rows of one column can be split between them.
    double m_dNegTotal = 0;
    double m_dPosTotal = 0;
    qint32 m_bAutoMin = 1;
    qint32 m_bAutoMax = 1;
    qint32 m_bAutoOrigin = 1;
    qint32 m_bAutoMainStep = 1;
    qint32 m_bAutoHelpStep = 1;
    // When set, the builders treat values of 0 or less as missing, since they have no logarithm.
    qint32 m_bLogarithmic = 0;
    GVPChartTextOrient m_nTextOrient = GVP_TEXT_ORIENT_AUTO;

private:
    double ReadValue(int column, int row);
    bool OwnsRow(int row) const;
};

// 0 when a bound is missing or zero or both are equal; else one of them.
double GVPSizeBounds(double lower, double upper, int takeUpper);
bool GVPapproxEqual(double a, double b);
double GVPIncValue(double& value, double step, int logarithmic);
double GVPDecValue(double& value, double step, int logarithmic);
