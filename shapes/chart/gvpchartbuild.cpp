/*
 * Applies changes of data, style and settings to a chart and redraws it. The entry points store
 * their change and then call BuildChart, which deletes the drawn objects, lays out the titles and
 * lets CreateChart pick the builder for the style. Drawing happens in a fixed square, so the
 * methods that must keep or set a frame call PositionShape last. ChangeChart prepares the row
 * attributes, pie offsets and line count for a new style and has to run before BuildChart.
 */
#include "shapes/chart/gvpchartshape.h"

#include "kernel/model/gvpobjlist.h"
#include "shapes/chart/gvpchartdata.h"
#include "shapes/chart/gvpcharttype.h"

#include <memory>

namespace {

// Far corner of the square in which a chart is laid out, whatever frame it gets later.
const int kBuildSize = 550;

// Length with both ends counted: 0 to 550 gives 551, and a reversed pair such as 10 to 4 gives -7.
// An empty rectangle marks its far side with GVP_RECT_EMPTY, which must not enter the subtraction.
int extent(int lo, int hi)
{
    if (hi == GVP_RECT_EMPTY)
        return 0;
    const int d = hi - lo;
    return d < 0 ? d - 1 : d + 1;
}

} // namespace

// ---- creation ----

void CGVPChartShape::Create(const GVPRect& rect, const QString& text)
{
    // The text alone: the text base's Create would make the chart a text
    // frame; the frame follows from PositionShape below.
    NbcSetText(text);
    ChangeChart(GVP_CS_COLUMN, true);
    BuildChart(0, 0);
    ActionChanged();
    // Comes last because the build works in its own square and would otherwise leave the chart at
    // that size.
    PositionShape(rect);
}

void CGVPChartShape::Create(CGVPChartData& table, const GVP_CHART_STYLE& style, const GVPRect& rect, int copyTitles,
                            const QString& text)
{
    NbcSetText(text);
    // The data goes in before the style: ChangeChart looks at the row and column counts, and would
    // fill in a default table if it found none.
    SetChartData(&table, copyTitles);
    ChangeChart(style, true);
    BuildChart(0, 0);
    ActionChanged();
    PositionShape(rect);
}

int CGVPChartShape::RebuildChartStyle(GVP_CHART_STYLE style)
{
    // Nobody keeps the second chart: it goes when the call ends.
    auto second = std::make_unique<CGVPChartShape>();
    if (m_pTable) {
        second->Create(*m_pTable, style, GetSnapRect(), 0, QString());
    } else {
        second->ChangeChart(style, true);
        second->BuildChart(0, 0);
    }
    second->CopyOtherData(*this);
    return 1;
}

void CGVPChartShape::UpdateData(CGVPChartData* table)
{
    // Read before the reset and the rebuild, which lay the chart out afresh; PositionShape puts
    // the old frame back at the end.
    const GVPRect snap = GetSnapRect();
    // The caller's table may be the one the reset lets go of.
    if (table)
        ++table->m_nRefCount;
    ResetSettings();
    SetChartData(table, 1);
    // Gives back the reference taken above. If that was the last one, the table is deleted here,
    // so a caller without a reference of its own must not touch it afterwards.
    if (table && table->DecreaseRefCount())
        delete table;
    ChangeChart(m_nStyle, true);
    BuildChart(0, 0);
    ActionChanged();
    PositionShape(snap);
}

void CGVPChartShape::SetChartStyle(GVP_CHART_STYLE style)
{
    const GVPRect snap = GetSnapRect();
    ResetSettings();
    // The reset has kept the old m_nStyle, so ChangeChart can still compare old and new and set up
    // what differs.
    ChangeChart(style, true);
    BuildChart(0, 0);
    ActionChanged();
    PositionShape(snap);
}

// Saves the settings that outlive a reset in locals, rebuilds the parts, copies defaults from a
// fresh chart and writes the saved values back. A setting missing from the saved set falls back to
// its default, so a new one that should survive needs a line in both halves.
void CGVPChartShape::ResetSettings()
{
    const int overlap[2] = { m_aBarPrimary.m_nOverlap, m_aBarSecondary.m_nOverlap };
    const int gap[2] = { m_aBarPrimary.m_nGap, m_aBarSecondary.m_nGap };
    const double setting22 = m_dSetting[2];
    const quint32 color1 = m_crColor1;
    const double setting24 = m_dSetting4;
    const quint32 color2 = m_crColor2;
    const GVP_CHART_STYLE style = m_nStyle;
    const GVP_CHART_STYLE prevStyle = m_nPrevStyle;
    const int net = m_nNetSetting;
    const int pieHeight = m_nPieHeight;
    qint16 angles[3];
    std::copy(std::begin(m_nAngle), std::end(m_nAngle), angles);
    QString titles[5];
    std::copy(std::begin(m_strTitle), std::end(m_strTitle), titles);
    const int descr = m_nDataDescr;
    const GVPPoint points[6] = { m_ptMainTitle, m_ptSubTitle, m_ptLegend, m_ptXTitle, m_ptYTitle, m_ptFourth };
    const GVPRect last = m_rcLastChart;
    const GVPRect prev = m_rcPrevChart;
    GVPChartAdjust anchors[3];
    std::copy(std::begin(m_nTitleAnchor), std::end(m_nTitleAnchor), anchors);
    const GVPSize size = m_szSize;

    ClearAll();
    // A table still waiting here would otherwise replace newer data at the next
    // CatchUpBufferedData.
    delete m_pPendingTable;
    m_pPendingTable = nullptr;
    MakeParts();
    {
        // Serves as the source of constructor defaults and is gone at the end of the block.
        const CGVPChartShape fresh;
        CopyOtherData(fresh);
    }
    m_lstRowAttrs.clear();
    m_bSwitchChanged = 0;
    m_nPieRadius = 0;
    m_rcChart = GVPRect(0, 0, 0, 0);
    m_szBuild = GVPSize(0, 0);
    m_bBuildLock = 0;
    m_bRebuildPending = 1;
    // Makes the next BuildChart run Initialize, which sets the chart rectangle emptied above.
    m_bInitialized = 0;
    // Lets BuildChart flatten the rectangle of a pie once more.
    m_bStyleChanged = 1;

    // The restoring has to follow CopyOtherData, which could overwrite these values with defaults.
    m_aBarPrimary.m_nOverlap = overlap[0];
    m_aBarSecondary.m_nOverlap = overlap[1];
    m_aBarPrimary.m_nGap = gap[0];
    m_aBarSecondary.m_nGap = gap[1];
    m_dSetting[2] = setting22;
    m_crColor1 = color1;
    m_dSetting4 = setting24;
    m_crColor2 = color2;
    m_nStyle = style;
    m_nPrevStyle = prevStyle;
    m_nNetSetting = net;
    m_nPieHeight = pieHeight;
    std::copy(std::begin(angles), std::end(angles), m_nAngle);
    std::copy(std::begin(titles), std::end(titles), m_strTitle);
    m_nDataDescr = descr;
    m_ptMainTitle = points[0];
    m_ptSubTitle = points[1];
    m_ptLegend = points[2];
    m_ptXTitle = points[3];
    m_ptYTitle = points[4];
    m_ptFourth = points[5];
    m_rcLastChart = last;
    m_rcPrevChart = prev;
    std::copy(std::begin(anchors), std::end(anchors), m_nTitleAnchor);
    m_szSize = size;
}

// ---- data and settings ----

int CGVPChartShape::ChangeChartData(CGVPChartData* table, int copyTitles, int build)
{
    // Compares pointers, not contents. After editing the current table in place, a caller has to
    // call BuildChart itself, as this returns 0 without drawing.
    if (table == m_pTable)
        return 0;
    SetChartData(table, copyTitles);
    if (build)
        BuildChart(0, 0);
    return 1;
}

void CGVPChartShape::SetChartDataBuffered(const CGVPChartData& table, int copyTitles)
{
    // The table passed now is newer than a waiting one, so the waiting one is dropped rather than
    // applied later on top of it.
    delete m_pPendingTable;
    m_pPendingTable = nullptr;
    // The chart gets its own copy, which leaves the caller's table free to change or go away.
    SetChartData(new CGVPChartData(table), copyTitles);
    BuildChart(1, 0);
}

void CGVPChartShape::CatchUpBufferedData()
{
    if (!m_pPendingTable)
        return;
    CGVPChartData* pending = m_pPendingTable;
    // Cleared before the table is handed on, so a second call finds nothing and the table is not
    // applied twice.
    m_pPendingTable = nullptr;
    SetChartData(pending, 0);
    BuildChart(1, 0);
}

// Picks one representative style for a base type and returns 1 if the chart was rebuilt. The
// comparison is by style: a chart in style 4 that is given base type 4 goes to style 3. Numbers
// without a case return 0 and change nothing.
int CGVPChartShape::SetBaseType(int baseType)
{
    int style;
    switch (baseType) {
    case 1: style = 0; break;
    case 3: style = 9; break;
    case 4:
    case 5: style = 3; break;
    case 6: style = 12; break;
    case 7: style = 13; break;
    case 8: style = 22; break;
    case 9: style = 18; break;
    case 10: style = 39; break;
    case 11: style = 43; break;
    default: return 0;
    }
    if (style == m_nStyle)
        return 0;
    ChangeChart(GVP_CHART_STYLE(style), true);
    BuildChart(0, 0);
    return 1;
}

void CGVPChartShape::SetDefaultColorSet(int set)
{
    m_nDefaultColorSet = set;
    BuildChart(0, 0);
}

int CGVPChartShape::ChangeTitle(int showMain, const QString& main, int showSub, const QString& sub, int showX,
                                const QString& x, int showY, const QString& y, int showZ, const QString& z)
{
    // Both arrays follow the index order of m_bShowTitle and m_strTitle: main, sub, X, Y, Z.
    const int show[5] = { showMain, showSub, showX, showY, showZ };
    const QString* text[5] = { &main, &sub, &x, &y, &z };
    bool changed = false;
    for (int i = 0; i < 5; ++i) {
        if (show[i] == m_bShowTitle[i] && *text[i] == m_strTitle[i])
            continue;
        changed = true;
        // A title without text is stored as hidden, even if the caller asks to show it.
        m_bShowTitle[i] = text[i]->isEmpty() ? 0 : show[i];
        m_strTitle[i] = *text[i];
    }
    if (!changed)
        return 0;
    BuildChart(0, 0);
    return 1;
}

int CGVPChartShape::ChangeAxis(int showX, int descrX, int showY, int descrY, int showZ, int descrZ, int show2Y,
                               int descr2Y, int show2X, int descr2X, int build)
{
    // The three arrays share one order, X, Y, Z, second Y, second X, which is also the order of
    // the parameter pairs.
    CGVPChartAxis* axes[5] = { m_pAxisX, m_pAxisY, m_pAxisZ, m_pAxis2Y, m_pAxis2X };
    const int show[5] = { showX, showY, showZ, show2Y, show2X };
    const int descr[5] = { descrX, descrY, descrZ, descr2Y, descr2X };
    bool same = true;
    for (int i = 0; i < 5; ++i) {
        // Descriptions of a hidden axis count as not shown. The result is 0 or 1, so callers
        // should pass exactly these values for a match.
        const int shown = axes[i]->m_bShowDescr && axes[i]->m_bShowAxis ? 1 : 0;
        if (axes[i]->m_bShowAxis != show[i] || shown != descr[i])
            same = false;
    }
    if (same)
        return 0;
    for (int i = 0; i < 5; ++i) {
        axes[i]->ShowAxis(show[i]);
        axes[i]->ShowDescr(descr[i]);
    }
    // With build 0 the flags are stored and 1 is returned, but the number format check and the
    // redraw are left to the caller.
    if (build) {
        CheckForNewAxisNumFormat();
        BuildChart(0, 0);
    }
    return 1;
}

int CGVPChartShape::ChangeGrid(int xMain, int xHelp, int yMain, int yHelp, int zMain, int zHelp, int build)
{
    // Must keep the order of m_bGrid, main before help for X, Y and Z, because the arrays are
    // compared and copied as a whole.
    const int grid[6] = { xMain, xHelp, yMain, yHelp, zMain, zHelp };
    if (std::equal(std::begin(grid), std::end(grid), std::begin(m_bGrid)))
        return 0;
    std::copy(std::begin(grid), std::end(grid), m_bGrid);
    if (build)
        BuildChart(0, 0);
    return 1;
}

void CGVPChartShape::ChangeDataDescr(int descr, int showSymbols, int row, int build)
{
    // Row -1 addresses the whole chart. A pie has one setting for all, so there the row does not
    // matter.
    if (row == -1 || IsPieChart()) {
        m_nDataDescr = descr;
        m_bShowSymbols = showSymbols;
    }
    if (build)
        BuildChart(0, 0);
}

// ---- style ----

int CGVPChartShape::ChangeChart(GVP_CHART_STYLE style, bool)
{
    // The empty style needs no table or attributes; BuildChart draws no shapes for it and just
    // sets the build size.
    if (style == GVP_CS_EMPTY) {
        m_nStyle = style;
        return 0;
    }
    if (style == m_nStyle)
        return 0;
    m_bStyleChanged = 1;
    m_nPrevStyle = m_nStyle;
    // Row whose line state is compared before and after the change. It is fixed here because both
    // IsLine calls must ask about the same row, one with the old style and one with the new.
    const int probe = m_nPrevStyle == GVP_CS_COLUMN_LINE ? 0 : (GetRowCount() > 1 ? 1 : 0);
    const int wasLine = IsLine(probe);
    const int wasPie = IsPieChart();
    m_nStyle = style;
    const int isLine = IsLine(probe);
    if (!m_pTable)
        InitChartData(1);
    if (wasLine != isLine) {
        // The attributes are set up again when the change is from a pie to lines or from lines to
        // a pie.
        if (isLine ? wasPie : IsPieChart())
            InitDataAttrs();
        SetupLineColors();
    }
    // A pie keeps an offset for each of its segments, whatever the style
    // before it sized the array for.
    if (IsPieChart() && m_nPieSegCount < std::max(GetRowCount(), GetColCount()))
        InitDataAttrs();
    if (GetBaseType(&m_nPrevStyle) != GetBaseType(&m_nStyle))
        SetUseRelativePositions(0);
    SetUseRelativePositions(1);
    // Updated after the base type comparison, which still needs the old style. Once both are
    // equal, an unforced CheckRanges returns at once.
    m_nPrevStyle = m_nStyle;
    if (m_nStyle == GVP_CS_COLUMN_LINE || m_nStyle == GVP_CS_COLUMN_LINE_STACKED) {
        // A line count chosen earlier is kept; a mixed chart without one gets a single line row.
        // The second argument 0 stops the call from changing the style just set.
        if (m_nLineRowCount == 0)
            SetNumLinesColChart(1, 0);
    } else {
        SetNumLinesColChart(0, 0);
    }
    return 1;
}

// Fills one entry for each segment of a pie or each row of another chart, dropping whatever was
// set before.
void CGVPChartShape::SetupLineColors(int, int)
{
    const int n = IsPieChart() ? GetColCount() : GetRowCount();
    m_lstRowAttrs.clear();
    for (int i = 0; i < n; ++i)
        m_lstRowAttrs.append(2);
    // The count is tested because an XY chart without rows has no entry 0 to write.
    if (IsXYChart() && n > 0)
        m_lstRowAttrs[0] = 1;
}

// Sets how many rows a column chart draws as lines. With adjustStyle the style follows the count:
// 2 on style 3 gives the column-line style, and 0 on style 37 gives plain columns. Without it, or
// for a style that cannot mix, just the count is stored, with negatives raised to 0.
void CGVPChartShape::SetNumLinesColChart(int count, int adjustStyle)
{
    const int s = m_nStyle;
    const bool mixable = s == 3 || s == 4 || s == 5 || s == 37 || s == 38;
    if (!mixable || !adjustStyle) {
        m_nLineRowCount = std::max(count, 0);
        return;
    }
    if (count < 1) {
        m_nLineRowCount = 0;
        if (s == 37)
            m_nStyle = GVP_CS_COLUMN;
        else if (s == 38)
            m_nStyle = GVP_CS_COLUMN_STACKED;
    } else {
        m_nLineRowCount = count;
        if (s == 3)
            m_nStyle = GVP_CS_COLUMN_LINE;
        else if (s == 4)
            m_nStyle = GVP_CS_COLUMN_LINE_STACKED;
    }
}

// Returns 0 when the Y range lies on both sides of zero, such as -5 to 10, and the style is not a
// signed one. A range that merely touches zero passes. Unless forced, an unchanged style is not
// tested.
int CGVPChartShape::CheckRanges(int force)
{
    if (m_nStyle == m_nPrevStyle && !force)
        return 1;
    if (m_pAxisY->m_dMin < 0 && m_pAxisY->m_dMax > 0 && !IsSignedChart()) {
        m_nPrevStyle = m_nStyle;
        return 0;
    }
    return 1;
}

// ---- build ----

void CGVPChartShape::Initialize()
{
    m_bInitialized = 1;
    m_rcChart = GVPRect(0, 0, kBuildSize, kBuildSize);
    // A build that was held back, or the first one started by BuildChart, releases the lock.
    if (m_bRebuildPending)
        m_bBuildLock = 0;
    // The previous rectangle has to take the last one before that is overwritten.
    m_rcPrevChart = m_rcLastChart;
    m_rcLastChart = m_rcChart;
}

// Draws the whole chart anew. While locked it just notes that a build is due, and with no rows or
// no columns it leaves the objects already drawn. The force flag goes to CheckRanges, titleMode to
// the title layout.
void CGVPChartShape::BuildChart(int force, int titleMode)
{
    if (!m_bInitialized) {
        m_bRebuildPending = 1;
        Initialize();
    }
    if (m_bBuildLock) {
        m_bRebuildPending = 1;
    } else {
        CheckRanges(force);
        if (!m_pTable)
            InitChartData(1);
        if (GetColCount() != 0 && GetRowCount() != 0) {
            DeleteChartObjects();
            if (m_nStyle == GVP_CS_EMPTY) {
                m_szBuild = GVPSize(kBuildSize, kBuildSize);
            } else {
                CreateRectsAndTitles(titleMode);
                bool corrected = false;
                if (m_bStyleChanged && IsPieChart()) {
                    const int w = extent(m_rcChart.left, m_rcChart.right);
                    const int h = extent(m_rcChart.top, m_rcChart.bottom);
                    // Brings a tall pie area to about half its width by taking a quarter off the
                    // top and bottom: 551 by 551 loses 137 twice and keeps 277. The test for zero
                    // width guards the division.
                    if (w != 0 && double(h) / double(w) > 0.5) {
                        m_bMoved[0] = 1;
                        m_rcChart.top += h / 4;
                        m_rcChart.bottom -= h / 4;
                        SetUseRelativePositions(1);
                        // Cleared so that later builds do not flatten the same pie again.
                        m_bStyleChanged = 0;
                        corrected = true;
                    }
                }
                CGVGroupShape* group = CreateChart(m_rcChart);
                group->ActionChanged();
                AddShape(group);
                m_szBuild = GVPSize(kBuildSize, kBuildSize);
                if (corrected) {
                    m_rcPrevChart = m_rcLastChart;
                    m_rcLastChart = GetSnapRect();
                    m_bMoved[0] = 1;
                }
            }
        }
    }
    // Runs for locked and empty builds too. After a flattening, the snap rectangle stored above
    // moves on to m_rcPrevChart here.
    m_rcPrevChart = m_rcLastChart;
    m_rcLastChart = m_rcChart;
    // Copied after drawing, as CreateChart may have replaced the style.
    m_nPrevStyle = m_nStyle;
}

CGVGroupShape* CGVPChartShape::CreateChart(const GVPRect& area)
{
    switch (int(m_nStyle)) {
    case 3: case 4: case 5: case 6: case 7: case 8: case 37: case 38:
        return Create2DColChart(area);
    case 0: case 1: case 2: case 9: case 10: case 11: case 14: case 15: case 16:
    case 28: case 29: case 30: case 31: case 39: case 40: case 41: case 42:
        return Create2DRowLineChart(area);
    case 13: case 17: case 32: case 33: case 34: case 35: case 36:
        return Create2DXYChart(area);
    case 22: case 23: case 24: case 25: case 26: case 27:
        return Create2DNetChart(area);
    case 12:
        return Create2DPieChart(area);
    case 20:
        // One segment stands out: the first gets offset 10 and the others are pushed back to 0,
        // which overwrites earlier offsets.
        for (int i = 1; i < m_nPieSegCount; ++i)
            SetPieSegOfs(i, 0);
        SetPieSegOfs(0, 10);
        return Create2DPieChart(area);
    case 21:
        for (int i = 0; i < m_nPieSegCount; ++i)
            SetPieSegOfs(i, 10);
        return Create2DPieChart(area);
    case 18: case 19:
        return Create2DDonutChart(area);
    default:
        // A style number without a case is stored as plain columns, so that later questions about
        // the style agree with what is drawn.
        m_nStyle = GVP_CS_COLUMN;
        return Create2DColChart(area);
    }
}
