// The layout of a chart build: frame, titles, legend and the backplane of
// the axis charts, in the 550 x 550 build space.
#include "shapes/chart/gvpchartshape.h"

#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/controls/gvvaluetextshape.h"

#include <algorithm>
#include <vector>

namespace {

// Side of the square layout space. Distances derived from it use whole-number division: kBuild /
// 100 is 5, so the margin in CreateRectsAndTitles comes to 10 and the spacing to 20.
const int kBuild = 550;

int widthOf(const GVPRect& r)
{
    return r.GetSize().cx;
}

int heightOf(const GVPRect& r)
{
    return r.GetSize().cy;
}

int snapWidth(const CGVDrawShape& s)
{
    const GVPRect& r = s.GetSnapRect();
    return r.right - r.left;
}

int snapHeight(const CGVDrawShape& s)
{
    const GVPRect& r = s.GetSnapRect();
    return r.bottom - r.top;
}

CGVRectShape* plainRect(const GVPRect& rect)
{
    return new CGVRectShape(rect);
}

} // namespace

// A stored position counts only while relative positions are on and the element's own flag is set.
// Index 0 is the chart area, 1 the main title, 2 the sub title, 3 the legend, 4 and 5 the X and Y
// axis titles. The point itself is not looked at, so callers test for negative coordinates where
// that matters.
bool CGVPChartShape::StoredPointApplies(int moved, const GVPPoint&) const
{
    return m_bUseRelativePositions && m_bMoved[moved];
}

// Maps a point stored for a chart of size m_szBuild into the 550 space; a zero side counts as 550
// and leaves the coordinate as it is. With a build width of 1100, x = 7 becomes 3.5, which gives 4
// when rounding and 3 when not. Adding 0.5 before the cut rounds to nearest for non-negative
// values only.
GVPPoint CGVPChartShape::Scaled(const GVPPoint& p, bool round) const
{
    const double w = m_szBuild.cx ? m_szBuild.cx : kBuild;
    const double h = m_szBuild.cy ? m_szBuild.cy : kBuild;
    const double x = p.x * double(kBuild) / w;
    const double y = p.y * double(kBuild) / h;
    return round ? GVPPoint(int(x + 0.5), int(y + 0.5)) : GVPPoint(int(x), int(y));
}

// Carves m_rcChart down step by step: margin first, then titles from the top, then the legend from
// the right. The order matters, since each step starts from the rectangle the previous one left,
// and ResizeChart may finally replace the result with the stored chart area.
void CGVPChartShape::CreateRectsAndTitles(int)
{
    m_rcChart = GVPRect(0, 0, m_rcChart.right - m_rcChart.left, m_rcChart.bottom - m_rcChart.top);
    m_rcChart.SetSize(GVPSize(kBuild, kBuild));
    AddShape(plainRect(m_rcChart));
    const int margin = kBuild / 100 * 2;
    m_rcChart.DeflateRect(margin, margin, margin, margin);
    // Copied before the titles take their share, so the legend is centred on the full inner height
    // and not on what remains under the titles.
    const GVPRect inset = m_rcChart;
    // Filled in before ResizeChart runs: a chart without a build size then compares equal to 550 x
    // 550 and takes its stored area unscaled.
    if (m_szBuild.cx == 0)
        m_szBuild.cx = kBuild;
    if (m_szBuild.cy == 0)
        m_szBuild.cy = kBuild;
    const int distance = kBuild / 100 * 4;
    unsigned short counter = 0;
    if (m_bShowTitle[0])
        DoShowMainTitle(counter, distance);
    if (m_bShowTitle[1])
        DoShowSubTitle(counter, distance);
    CalculateUpperBorder();
    DoShowLegend(inset, distance, distance, counter);
    ResizeChart(GVPSize(kBuild, kBuild));
}

// Puts the title at its stored point or at the top centre of the chart, then lowers the chart's
// top edge by the title height plus the distance. If the text object cannot be made, no room is
// taken.
void CGVPChartShape::DoShowMainTitle(unsigned short&, int distance)
{
    const bool stored = StoredPointApplies(1, m_ptMainTitle) && m_ptMainTitle.x >= 0 && m_ptMainTitle.y >= 0;
    const GVPPoint at = stored ? Scaled(m_ptMainTitle, false)
                               : GVPPoint(m_rcChart.left + widthOf(m_rcChart) / 2, m_rcChart.top);
    CGVValueTextShape* t = CreateTextObj(11, at, m_strTitle[0], 1, GVP_ADJUST_TOP_MIDDLE, -1);
    if (!t)
        return;
    t->SetWeight(700);
    // The room is taken for a title at a stored point as well, not just for one in the default
    // place.
    m_rcChart.top += snapHeight(*t) + distance;
    t->SetResizeProtect(1);
    t->SetTextHorzAlignment(1);
    const GVPRect& r = t->GetSnapRect();
    // The box is stretched over the full chart width, so a stored point decides the title's height
    // on the page while the alignment decides where the text stands across it.
    t->PositionShape(GVPRect(m_rcChart.left, r.top, m_rcChart.right, r.bottom));
    AddShape(t);
}

// Works as the main title does, without the bold weight. It has to run after it: the default point
// uses the top edge that the main title has already lowered, which stacks the two.
void CGVPChartShape::DoShowSubTitle(unsigned short&, int distance)
{
    const bool stored = StoredPointApplies(2, m_ptSubTitle) && m_ptSubTitle.x >= 0 && m_ptSubTitle.y >= 0;
    const GVPPoint at = stored ? Scaled(m_ptSubTitle, false)
                               : GVPPoint(m_rcChart.left + widthOf(m_rcChart) / 2, m_rcChart.top);
    CGVValueTextShape* t = CreateTextObj(12, at, m_strTitle[1], 1, GVP_ADJUST_TOP_MIDDLE, -1);
    if (!t)
        return;
    m_rcChart.top += snapHeight(*t) + distance;
    t->SetResizeProtect(1);
    t->SetTextHorzAlignment(1);
    const GVPRect& r = t->GetSnapRect();
    t->PositionShape(GVPRect(m_rcChart.left, r.top, m_rcChart.right, r.bottom));
    AddShape(t);
}

// Leaves 7 units (15 / 2 in whole numbers) above a chart with both titles off; with a title on,
// the title code has already moved the top edge.
void CGVPChartShape::CalculateUpperBorder()
{
    if (!m_bShowTitle[0] && !m_bShowTitle[1])
        m_rcChart.top += 15 / 2;
}

// Builds the legend in three steps: make all texts to learn the largest width and height, choose a
// grid of rows and columns, then place a key and a text per cell. A pie has one entry per column,
// other charts one per row. Returns null when the legend is off or no cell fits; otherwise the
// caller must add the group to the chart.
CGVGroupShape* CGVPChartShape::CreateLegend(const GVPRect& rect)
{
    if (!m_bShowLegend)
        return nullptr;
    const bool pie = IsPieChart();
    const int n = pie ? GetColCount() : GetRowCount();
    std::vector<CGVValueTextShape*> texts(size_t(std::max(n, 0)), nullptr);
    std::vector<int> heights(texts.size(), 0);
    int H = 0;
    int W = 0;
    for (int i = 0; i < n; ++i) {
        texts[size_t(i)] = CreateTextObj(1, GVPPoint(0, 0), pie ? ColText(i) : RowText(i), 0, GVP_ADJUST_TOP_LEFT, 110);
        if (!texts[size_t(i)])
            continue;
        heights[size_t(i)] = snapHeight(*texts[size_t(i)]);
        H = std::max(H, heights[size_t(i)]);
        W = std::max(W, snapWidth(*texts[size_t(i)]));
    }
    // Deletes the texts that were not handed to the group. The id is forgotten first, while the
    // pointer is still valid.
    auto dropAll = [this, &texts] {
        for (CGVValueTextShape* t : texts) {
            if (t) {
                ForgetObjId(t);
                delete t;
            }
        }
    };
    // Row 0 of an XY chart holds the x values and gets no entry.
    const int count = IsXYChart() ? n - 1 : n;
    const double avail = heightOf(rect) * 0.9;
    int rows;
    int columns;
    // One column if all entries fit into 90% of the height. Otherwise rows are filled up and the
    // columns follow, rounded up: 12 entries at 5 rows need 12 / 5 = 2 columns plus 1 for the
    // remaining two.
    if ((H + 4) * count < avail) {
        rows = count;
        columns = 1;
    } else {
        rows = int(avail / (H + 4));
        // A single entry is taller than the space, so all entries go side by side in one row.
        if (rows == 0) {
            rows = 1;
            columns = count;
        } else {
            columns = count / rows + (count % rows ? 1 : 0);
            // Too wide a grid is cut to the columns that fit into half the width; entries beyond
            // it are left out. At width 530 and W = 110, five columns need 570, so int(265 / 114)
            // = 2 remain.
            if (columns * (W + 4) > widthOf(rect))
                columns = int(widthOf(rect) * 0.5 / (W + 4));
        }
    }
    // Reached with no entries (an empty chart, or an XY chart with just its x row), or when one
    // column is wider than half the width.
    if (rows < 1 || columns < 1) {
        dropAll();
        return nullptr;
    }
    CGVGroupShape* legend = GVPNewChartGroup();
    SetObjId(legend, 34);
    int x = 4;
    int y = 3;
    int row = 0;
    int column = 0;
    for (int e = 0; e < count; ++e) {
        // XY entries skip the x row. Stacked charts run backwards, so with three rows the order is
        // 2, 1, 0 and the last row is listed first.
        const int index = IsXYChart() ? e + 1 : IsStackedChart() ? count - 1 - e : e;
        if (index < 0 || index >= n)
            continue;
        const quint32 colour = GetDefaultColor(index);
        CGVDrawShape* key = nullptr;
        if (HasSymbols(index)) {
            if (CGVPathShape* symbol = CreateSymbol(GVPPoint(x + 6, y + 7), index, 0, 13, 0)) {
                symbol->SetBkColor(GVPColor(colour));
                symbol->SetLineColor(GVPColor(0));
                key = symbol;
            } else {
                auto* line = new CGVPathShape(2);
                line->Create(GVPPoint(x, y), GVPPoint(x + 13, y + 13));
                line->SetLineWidth(2);
                line->SetLineColor(GVPColor(colour));
                key = line;
            }
        } else if (IsLine(index)) {
            auto* line = new CGVPathShape(2);
            line->Create(GVPPoint(x, y), GVPPoint(x + 13, y + 13));
            line->SetLineWidth(1);
            line->SetLineColor(GVPColor(colour));
            key = line;
        } else {
            CGVRectShape* box = plainRect(GVPRect(x, y + 1, x + 13, y + 14));
            box->SetBkColor(GVPColor(colour));
            key = box;
        }
        key->SetResizeProtect(1);
        legend->AddShape(key);
        if (CGVValueTextShape* t = texts[size_t(index)]) {
            t->MoveShape(GVPPoint(x + 17, y));
            legend->AddShape(t);
            // The group holds the text from here on; clearing the entry keeps dropAll from
            // deleting it.
            texts[size_t(index)] = nullptr;
        }
        // The step down uses the entry's own height, which is at most H, so a column stays within
        // the height planned for it. A new column starts W + 25 further right: 17 for the key and
        // its gap, W for the text and 8 between columns.
        if (++row < rows) {
            y += heights[size_t(index)] + 4;
        } else {
            row = 0;
            y = 3;
            x += W + 25;
            if (++column >= columns)
                break;
        }
    }
    // Clears up the texts of entries that did not fit and, in an XY chart, the text made for row
    // 0.
    dropAll();
    const GVPRect bound = legend->GetBoundRect();
    const GVPRect snap = legend->GetSnapRect();
    CGVRectShape* frame = plainRect(GVPRect(bound.left - 4, snap.top - 4, bound.right + 4, snap.bottom + 4));
    // Drawn after the entries, so unfilled: a filled frame would hide them.
    frame->SetBrushType(0);
    legend->AddShape(frame);
    return legend;
}

// Places the legend and takes its width from the chart. Without a legend the chart rectangle stays
// untouched, including the pie adjustment below.
void CGVPChartShape::DoShowLegend(const GVPRect& rect, int distance, int, unsigned short&)
{
    CGVGroupShape* legend = CreateLegend(rect);
    if (!legend)
        return;
    GVPRect r = legend->GetSnapRect();
    const int w = widthOf(r);
    const int h = heightOf(r);
    GVPPoint at;
    GVPChartAdjust anchor;
    if (StoredPointApplies(3, m_ptLegend) && m_ptLegend.x >= 0 && m_ptLegend.y >= 0) {
        at = Scaled(m_ptLegend, false);
        // At a stored point the chart gives up width only if the layout flag asks for it. The
        // point is pulled back when the legend would pass the right or bottom edge: x = 500 with a
        // width of 100 becomes 450.
        if (m_nLayoutFlags[0])
            m_rcChart.right -= w + distance;
        if (at.x + w > kBuild)
            at.x = kBuild - w;
        if (at.y + h > kBuild)
            at.y = kBuild - h;
        anchor = GVP_ADJUST_TOP_LEFT;
    } else {
        at = GVPPoint(rect.right, rect.top + heightOf(rect) / 2);
        m_rcChart.right -= w + distance;
        anchor = GVP_ADJUST_RIGHT_MIDDLE;
    }
    // A pie with no stored area loses a quarter of its height at top and bottom when height /
    // width is above 0.5: 500 high and 400 wide leaves the middle 250. The result is kept in
    // m_rcLastChart, the rectangle ResizeChart reads.
    if (IsPieChart() && !m_bMoved[0]) {
        const int H = heightOf(m_rcChart);
        const int W = widthOf(m_rcChart);
        if (W != 0 && double(H) / W > 0.5) {
            m_rcChart.top += H / 4;
            m_rcChart.bottom -= H / 4;
        }
        m_rcPrevChart = m_rcLastChart;
        m_rcLastChart = m_rcChart;
    }
    // The rectangle is first put with its top left corner at the point; GVPAdjustRect then shifts
    // it according to the anchor.
    r.OffsetRect(at.x - r.left, at.y - r.top);
    GVPAdjustRect(r, anchor);
    legend->PositionShape(r);
    legend->SetResizeProtect(1);
    AddShape(legend);
}

// Does nothing unless the chart area itself has a stored position. At the size it was stored for,
// the area is taken as it is; otherwise each edge is scaled, so left = 50 and right = 250 at build
// width 275 become 100 and 500 at 550. An empty stored area or a zero build side leaves m_rcChart
// alone.
void CGVPChartShape::ResizeChart(const GVPSize& size)
{
    if (!m_bUseRelativePositions || !m_bMoved[0])
        return;
    if (size == m_szBuild) {
        m_rcChart = m_rcLastChart;
        return;
    }
    const GVPRect& l = m_rcLastChart;
    if (l.left < l.right && l.top < l.bottom && m_szBuild.cx != 0 && m_szBuild.cy != 0) {
        const double fx = double(size.cx) / m_szBuild.cx;
        const double fy = double(size.cy) / m_szBuild.cy;
        m_rcChart = GVPRect(int(l.left * fx), int(l.top * fy), int(l.right * fx), int(l.bottom * fy));
    }
}

// Makes an axis title at the origin and reports its anchor through the pointer, which must not be
// null. The title that belongs under the plot is anchored at its bottom middle: the X title
// normally, the Y title when the axes are swapped. The caller adds the shape and positions it
// later.
CGVValueTextShape* CGVPChartShape::CreateTitle(short objectId, int swapXY, const QString& text, int isY,
                                               GVPChartAdjust* anchor)
{
    if (!anchor)
        return nullptr;
    *anchor = (isY && swapXY) || (!isY && !swapXY) ? GVP_ADJUST_BOTTOM_MIDDLE : GVP_ADJUST_LEFT_MIDDLE;
    return CreateTextObj(objectId, GVPPoint(0, 0), text, 1, *anchor, -1);
}

// Makes the axis titles and shrinks the rectangle by their size plus 200 where the layout flags
// ask for it. Swapped axes also swap the sides that give way. The titles must be in the chart's
// list before Position2DAxisTitles, which finds them there by the ids 16 and 17.
void CGVPChartShape::Create2DXYTitles(GVPRect& rect, int swapXY)
{
    CGVValueTextShape* t = nullptr;
    CGVValueTextShape* u = nullptr;
    if (m_bShowTitle[2]) {
        t = CreateTitle(16, swapXY, m_strTitle[2], 0, &m_nTitleAnchor[0]);
        if (t && m_nLayoutFlags[3]) {
            if (swapXY)
                rect.left += snapWidth(*t) + 200;
            else
                rect.bottom -= snapHeight(*t) + 200;
        }
    }
    if (m_bShowTitle[3]) {
        u = CreateTitle(17, swapXY, m_strTitle[3], 1, &m_nTitleAnchor[1]);
        if (u && m_nLayoutFlags[4]) {
            if (swapXY)
                rect.bottom -= snapHeight(*u) + 200;
            else
                rect.left += snapWidth(*u) + 200;
        }
    }
    if (t)
        AddShape(t);
    if (u)
        AddShape(u);
}

// Centres the titles on the finished plot but sets them at the outer left and bottom edges, as
// these were before titles and axis texts took their room. Stored points take precedence; for the
// X title this also needs a default point with both coordinates above zero.
void CGVPChartShape::Position2DAxisTitles(const GVPRect& plot, int swapXY, int left, int bottom)
{
    const GVPPoint underPlot(plot.left + widthOf(plot) / 2, bottom);
    const GVPPoint besidePlot(left, plot.top + heightOf(plot) / 2);
    if (CGVDrawShape* t = GVPGetObjWithId(16, *GetSubList(), this)) {
        if (StoredPointApplies(4, m_ptXTitle) && underPlot.x > 0 && underPlot.y > 0) {
            const GVPPoint p = Scaled(m_ptXTitle, true);
            t->MoveTo(p.x, p.y);
        } else {
            const GVPPoint p = swapXY ? besidePlot : underPlot;
            t->Move(GVPSize(p.x, p.y));
        }
    }
    if (CGVDrawShape* u = GVPGetObjWithId(17, *GetSubList(), this)) {
        if (StoredPointApplies(5, m_ptYTitle)) {
            const GVPPoint p = Scaled(m_ptYTitle, true);
            u->MoveTo(p.x, p.y);
        } else {
            GVPPoint p = swapXY ? underPlot : GVPPoint(std::max(0, besidePlot.x), std::max(0, besidePlot.y));
            u->Move(GVPSize(p.x, p.y));
        }
    }
}

// Lays out the four axes and draws wall, grids and axis lines. The rectangle goes in as the space
// available and comes out as the plot area, which the caller needs for placing its data. Sizes
// must be settled before anything is drawn, because the axes turn values into positions from the
// area they were last given.
void CGVPChartShape::Create2DBackplane(GVPRect& rect, GVPObjList& list, int valuesBetweenMarks,
                                       unsigned short stackingMode)
{
    CGVPChartAxis* x = m_pAxisX;
    CGVPChartAxis* y = m_pAxisY;
    CGVPChartAxis* x2 = m_pAxis2X;
    CGVPChartAxis* y2 = m_pAxis2Y;
    const int percent = IsPercent();
    const int swap = IsBar();
    for (CGVPChartAxis* a : { x, y, y2, x2 })
        a->Initialise(rect, swap, stackingMode, percent, 0, 1);
    x2->SetPosition(-2);
    y2->SetPosition(-2);
    x->SetPosition(-1);
    y->SetPosition(-1);
    for (CGVPChartAxis* a : { x, y, x2, y2 })
        a->CalcValueSteps();
    y2->AttachIfNoOwnData(y);
    y->AttachIfNoOwnData(y2);
    const int left0 = rect.left;
    const int bottom0 = rect.bottom;
    Create2DXYTitles(rect, swap);
    const GVPRect reference = rect;
    // The value axes go first: their texts narrow the rectangle, and the x axes then measure their
    // own texts against the remaining width.
    for (CGVPChartAxis* a : { y, y2 }) {
        a->CalcMaxTextSize();
        a->InitDescr();
        a->SubtractDescrSize(rect);
    }
    x->SetArea(rect);
    x2->SetArea(rect);
    for (CGVPChartAxis* a : { x2, x }) {
        a->m_bTextAxis = !IsXYChart();
        a->m_bDataOnMarks = !valuesBetweenMarks;
    }
    x->SubtractDescrSize_X(rect, reference);
    x2->SetArea(rect);
    x2->SubtractDescrSize_X(rect, reference);
    for (CGVPChartAxis* a : { x, y, x2, y2 })
        a->SetArea(rect);
    rect.Justify();
    // Repeated because Justify may have changed the rectangle, and later GetPos calls must work on
    // the final one.
    for (CGVPChartAxis* a : { x, y, x2, y2 })
        a->SetArea(rect);
    Position2DAxisTitles(rect, swap, left0, bottom0);
    CGVRectShape* wall = plainRect(rect);
    wall->SetBkColor(GVPColor(0xEEEFFF));
    // The wall is added before grids and axes, since later shapes are drawn over earlier ones.
    list.AddShape(wall);
    // Each axis line crosses the other axis at its origin, so it is shown only if that origin is
    // in range. The x axis of a chart that is not XY carries texts, so there the y axis needs no
    // such test.
    const int showX = x->m_bShowAxis && y->IsOriginInRange();
    const int showY = y->m_bShowAxis && (!IsXYChart() || x->IsOriginInRange());
    // Gives null for a grid that is switched off. The id goes to the last shape in the list, which
    // is the group just created.
    auto gridGroup = [this, &list](int on, int id) -> GVPObjList* {
        if (!on)
            return nullptr;
        GVPObjList* lines = GVPCreateGroup(list, id, GVPRect(0, 0, 100, 100));
        SetObjId(list.GetObj(list.count() - 1), id);
        return lines;
    };
    GVPObjList* yMain = gridGroup(m_bGrid[0], 49);
    GVPObjList* xMain = gridGroup(m_bGrid[2], 50);
    GVPObjList* yHelp = gridGroup(m_bGrid[1], 52);
    GVPObjList* xHelp = gridGroup(m_bGrid[3], 53);
    x->CreateAxis(list, 19);
    y->CreateAxis(list, 20);
    x->ShowAxis(showX);
    y->ShowAxis(showY);
    x->SetMainGrid(xMain);
    x->SetHelpGrid(xHelp);
    y->SetMainGrid(yMain);
    y->SetHelpGrid(yHelp);
    x2->CreateAxis(list, 65);
    y2->CreateAxis(list, 66);
    x->CreateAxis(y->GetPos(y->m_dOrigin), x->m_bShowDescr && x->m_bShowAxis, showX);
    if (IsXYChart())
        y->CreateAxis(x->GetPos(x->m_dOrigin), y->m_bShowDescr && y->m_bShowAxis, showY);
    else if (showY)
        y->CreateAxis();
    y->DrawGrids();
    y2->DrawGrids();
    // XY charts label the x axes with values like any value axis; the others use the text variant.
    if (IsXYChart()) {
        x->InitDescr();
        x2->InitDescr();
    } else {
        x->InitDescr_X();
        x2->InitDescr_X();
    }
    x2->DrawGrids();
    x->DrawGrids();
}
