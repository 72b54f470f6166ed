/*
 * Draws column, bar, line, area and stock charts into a new chart group. Each builder creates the
 * group and backplane, lays out its columns, reads every cell, asks the row's axis for positions,
 * adds shapes to a list for that row and builds the value labels at the end. The two bar
 * descriptors act as cursors shared by the chart's methods: Create sets them to the first slot,
 * and NextBar and NextCol move them on, so a method that needs the start must call Create again.
 * Missing values leave gaps, except where stacking or a closed area needs a point.
 */
#include "shapes/chart/gvpchartshape.h"

#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/chart/gvpchartdata.h"
#include "shapes/chart/gvpchartgeometry.h"
#include "shapes/chart/gvpchartlabels.h"

#include <memory>
#include <vector>

namespace {

int widthOf(const GVPRect& r)
{
    return r.GetSize().cx;
}

int heightOf(const GVPRect& r)
{
    return r.GetSize().cy;
}

// The plot widened by one unit at the top and at the right: with two or
// more columns the last point lies one unit past the right edge.
GVPRect clipOf(const GVPRect& plot)
{
    return GVPRect(plot.left, plot.top - 1, plot.right + 1, plot.bottom);
}

// Clipping can cut a line into several pieces; one path shape carries them all. Type 10 is used
// for lines, while filled areas use 11.
CGVPathShape* openPath(const YPLXPolyPolygon& pieces, int width, quint32 colour)
{
    auto* path = new CGVPathShape(10u);
    path->Create(10u, pieces);
    path->SetLineWidth(width);
    path->SetLineColor(GVPColor(colour));
    return path;
}

} // namespace

// ---- block layout ----

void CGVPChartBarDescriptor::Create(const GVPRect& area, int n, int k)
{
    // Cleared first, so that a chart without slots or bars is not left with an earlier layout.
    m_nSlotWidth = m_nBlockWidth = m_nBlockPos = m_nSlotPos = m_nBarStep = m_nGapWidth = 0;
    if (n == 0 || k == 0)
        return;
    // Stacked blocks share one place, so the slot is divided as for a single bar.
    if (m_pOwner && m_pOwner->IsStacked())
        k = 1;
    const bool bar = m_pOwner && m_pOwner->IsBar();
    // Horizontal bars are laid out along the height and columns along the width; the rest of the
    // arithmetic is the same for both.
    const int extent = bar ? heightOf(area) : widthOf(area);
    const int start = bar ? area.top : area.left;
    // Whole units are used here, so a remainder is lost: 551 over 4 slots gives 137.
    const int slot = extent / n;
    m_nSlotWidth = slot;
    double g = m_nGap / 100.0;
    if (g < 0)
        g = 0;
    double o = m_nOverlap / 100.0;
    // Room taken by the bars, measured in bar widths. The first counts 1 and each further one 1 -
    // o: three bars with 50 percent overlap need 2, with -50 percent they need 4. Adding the gap g
    // gives the number of widths in a slot.
    const double d = k - o * (k - 1);
    // A slot of 100 with two bars, gap 100 percent and no overlap holds 3 widths, so bar, gap and
    // step are all 33 and the first bar starts 16 into the slot.
    m_nBlockWidth = int(slot / (d + g));
    m_nGapWidth = int(g * m_nBlockWidth);
    m_nBarStep = int(m_nBlockWidth - o * m_nBlockWidth);
    int offset = 0;
    bool placed = false;
    // Widths up to 4 count as too thin. The fallbacks below then give up spacing to reach a width
    // of about 5.
    if (m_nBlockWidth > 4) {
        offset = m_nGapWidth / 2;
        placed = true;
    }
    if (!placed && k > 1 && o < 0) {
        // Solves for the overlap at which the slot holds slot / 5 widths, which makes a bar 5
        // wide. With slot 40, three bars, gap 100 and overlap -400 percent, the first try gives 3.
        // Here o2 is -2, the slot holds 8 widths, and bars of 5 stand 15 apart.
        const double o2 = (g - slot / 5.0 + k) / (k - 1);
        if (o2 < 0) {
            m_nBlockWidth = int(slot / (g + k - (k - 1) * o2));
            m_nGapWidth = int(g * m_nBlockWidth);
            m_nBarStep = int(m_nBlockWidth - o2 * m_nBlockWidth);
            o = o2;
        } else {
            m_nBarStep = 0;
            m_nBlockWidth = int(slot / (k + g));
            m_nGapWidth = int(g * m_nBlockWidth);
        }
        // Rounding down can still leave 4, in which case the next fallback takes over with the new
        // overlap.
        if (m_nBlockWidth > 4) {
            offset = m_nGapWidth / 2;
            placed = true;
        }
    }
    if (!placed) {
        // Keeps the overlap and shrinks the gap instead: t is what remains of slot / 5 widths
        // after the bars. Slot 30 with two bars and a gap of 600 percent first gives 3; t is then
        // 4, so the bars become 5 wide with a gap of 20.
        const double t = slot / 5.0 - (k - o * (k - 1));
        if (t > 0) {
            m_nBlockWidth = int(slot / (k - o * (k - 1) + t));
            m_nGapWidth = int(t * m_nBlockWidth);
            m_nBarStep = int(m_nBlockWidth - o * m_nBlockWidth);
            offset = m_nGapWidth / 2;
        } else {
            // Even without a gap the bars cannot be 5 wide, so they simply divide the slot. More
            // bars than units give a width of 0.
            m_nGapWidth = 0;
            offset = 0;
            m_nBlockWidth = slot / k;
        }
    }
    // Both positions begin at the first bar of the first slot, half a gap in from the edge.
    m_nSlotPos = m_nBlockPos = start + offset;
}

// The column and row arguments are not used. The caller has to put the returned shape into a list.
CGVRectShape* CGVPChartShape::CreateRect(GVPRect& rect, int, int) const
{
    auto* shape = new CGVRectShape(rect);
    shape->Create(rect, QString());
    shape->RemoveAllPorts();
    return shape;
}

// ---- columns and bars ----

CGVGroupShape* CGVPChartShape::Create2DColChart(GVPRect area)
{
    CGVGroupShape* group = nullptr;
    GVPObjList* list = nullptr;
    GVPCreateChartGroup(group, list, area);
    Create2DBackplane(area, *list, 1, IsStacked() ? 1 : 0);
    group->ActionChanged();
    // Copied after the group and backplane calls, so that any change they make to area also holds
    // for the bars and the clip.
    const GVPRect plot = area;
    const GVPRect clip = clipOf(plot);
    const int C = GetColCount();
    const int R = GetRowCount();
    // Comes to 9, the size the line builder passes too.
    const int symbolSize = 20 * 9 / 20;
    const int percent = IsPercent();
    const int style = m_nStyle;

    // Counts the bars that stand side by side, k for the primary axis and k2 for rows with
    // attribute 4. Rows drawn as lines need no place. With four rows, one a line and one on the
    // secondary axis, k is 2 and k2 is 1. Stacked charts keep 1 for both.
    int k = 1;
    int k2 = 1;
    if (!IsStacked() && R >= 1) {
        k = k2 = 0;
        for (int r = 0; r < R; ++r) {
            if (IsBar() || IsCol(r)) {
                if (GetDataRowAttr(r) == 4)
                    ++k2;
                else
                    ++k;
            }
        }
        // At least 1, because the descriptor makes no layout at all for 0 bars.
        k = k ? k : 1;
        k2 = k2 ? k2 : 1;
    }
    // Both layouts cover the same plot, so primary and secondary bars of a column can lie over
    // each other.
    m_aBarPrimary.Create(plot, C, k);
    m_aBarSecondary.Create(plot, C, k2);
    CGVPDataExtDescription labels(C, R, list, this, m_nDataDescrMode);

    // With this bit set, stacked columns are joined by a line from each block to the next one of
    // the same row.
    const bool joined = (m_nDefaultColorSet & 8) != 0;
    // Per-row state that lasts from one column to the next. The max keeps a negative count from
    // turning into a huge size.
    std::vector<GVPPoint> joint(size_t(std::max(R, 0)), GVPPoint(0, 0));
    std::vector<GVPPoint> previous(size_t(std::max(R, 0)), GVPPoint(0, 0));
    std::vector<char> hasPrevious(size_t(std::max(R, 0)), 0);
    std::vector<GVPObjList*> rowLists(size_t(std::max(R, 0)), nullptr);

    // Adds one point of a row drawn as a line. The cells are visited column by column, so a row's
    // line grows segment by segment, each from the point remembered in previous. When hasPrevious
    // is 0 after a gap, no segment is drawn and the line starts again at this point.
    auto linePoint = [&](int r, int c, CGVPChartBarDescriptor& desc, CGVPChartAxis* axis, double v,
                         quint32 colour) {
        const GVPPoint p(desc.Middle(), axis->GetPos(v));
        if (c == 0) {
            // The first column has no earlier point. Its segment runs from the point to itself.
            previous[size_t(r)] = p;
            hasPrevious[size_t(r)] = 1;
        }
        // The symbol is left out when the point lies outside the plot, but the segment is still
        // drawn up to the edge by the clipping below.
        if (clip.HitTest(p)) {
            if (CGVPathShape* symbol = CreateSymbol(p, r, c, symbolSize, 1)) {
                symbol->SetBkColor(GVPColor(colour));
                symbol->SetLineColor(GVPColor(0));
                rowLists[size_t(r)]->AddShape(symbol);
            }
        }
        if (hasPrevious[size_t(r)]) {
            YPLXPolygon segment(2);
            segment.SetPointCount(2);
            segment[0] = previous[size_t(r)];
            segment[1] = p;
            YPLXPolyPolygon pieces;
            GVPCalculationHelper::IntersectPolygonWithRectangle(segment, clip, pieces);
            if (pieces.Count() > 0)
                rowLists[size_t(r)]->AddShape(openPath(pieces, 1, colour));
        }
        previous[size_t(r)] = p;
        hasPrevious[size_t(r)] = 1;
    };

    for (int c = 0; c < C; ++c) {
        for (int r = 0; r < R; ++r) {
            const int uid = GetDataRowAttr(r);
            CGVPChartAxis* axis = GetAxisByUID(uid);
            CGVPChartBarDescriptor& desc = uid == 4 ? m_aBarSecondary : m_aBarPrimary;
            const int line = IsLine(r);
            if (r == 0) {
                // Stack works on these totals, so each column has to begin from zero. Both axes
                // are reset because the rows below may use either.
                for (CGVPChartAxis* a : { m_pAxis2Y, m_pAxisY })
                    a->m_dPosTotal = a->m_dNegTotal = 0;
            }
            // The row groups are made during the first column, which puts them into the list in
            // row order and gives linePoint a list to draw into.
            if (c == 0) {
                CGVGroupShape* rowGroup = XCreateSimpleGroup(28, 1, 1);
                list->AddShape(rowGroup);
                list->AddShape(XCreateSimpleGroup(48, 1, 1));
                rowLists[size_t(r)] = rowGroup->GetSubList();
            }
            GVPObjList* rowList = rowLists[size_t(r)];
            const double v = GetData(c, r, percent, 1);
            const quint32 colour = GetDefaultColor(r);
            // A value of 0 or less has no place on a logarithmic axis and is treated like a
            // missing one.
            const bool valid = v != CGVPChartData::kMissing && !(axis->m_bLogarithmic && v <= 0);
            GVPPoint anchorPoint(0, 0);
            GVPChartAdjust anchor = GVP_ADJUST_BOTTOM_MIDDLE;
            switch (style) {
            case 3:
            case 37: {
                const int upper = axis->GetUpper(v, 1);
                const int lower = axis->GetLower(v, 1);
                GVPRect block(desc.BarLeft(), upper, desc.BarRight(), lower);
                block.Justify();
                // Vertical positions grow downwards, so lower must not be less than upper. The raw
                // positions are compared because Justify has already put the sides of the block in
                // order.
                if (lower >= upper && valid) {
                    if (line) {
                        linePoint(r, c, desc, axis, v, colour);
                    } else {
                        CGVRectShape* shape = CreateRect(block, c, r);
                        shape->SetBkColor(GVPColor(colour));
                        rowList->AddShape(shape);
                    }
                } else if (!valid && line) {
                    // Breaks the line, so that the next valid value is not joined across the gap.
                    hasPrevious[size_t(r)] = 0;
                }
                anchorPoint = line ? previous[size_t(r)] : GVPPoint((block.left + block.right) / 2, block.top);
                // Moves on even when nothing was drawn: a missing value leaves its place empty and
                // the later rows keep theirs.
                desc.NextBar();
                break;
            }
            case 4:
            case 5:
            case 38: {
                // There is no NextBar for stacked styles; the blocks of a column share one place,
                // and Stack supplies their different heights.
                const std::pair<int, int> span = axis->Stack(v, 1);
                GVPRect block(desc.BarLeft(), span.first, desc.BarRight(), span.second);
                if (line) {
                    if (valid)
                        linePoint(r, c, desc, axis, v, colour);
                    else
                        hasPrevious[size_t(r)] = 0;
                    anchorPoint = previous[size_t(r)];
                } else if (valid && span.second >= span.first) {
                    block.Justify();
                    // Narrows the block around its middle: a width of 40 at 50 percent becomes 20
                    // and moves 10 to the right. Values outside 1 to 99 keep the full width.
                    if (m_nBarPercentWidth >= 1 && m_nBarPercentWidth <= 99) {
                        const int w = widthOf(block);
                        const int narrow = RoundValue(m_nBarPercentWidth / 100.0 * w);
                        block.left += (w - narrow) / 2;
                        block.right = block.left + narrow - 1;
                    }
                    CGVRectShape* shape = CreateRect(block, c, r);
                    shape->SetBkColor(GVPColor(colour));
                    rowList->AddShape(shape);
                    if (joined) {
                        // The joining line runs along the outer end of the block, which is the
                        // bottom for negative values and the top otherwise.
                        const int y = v < 0 ? block.bottom : block.top;
                        // The first column has nothing to its left to be joined to.
                        if (c > 0) {
                            auto* join = new CGVPathShape(joint[size_t(r)], GVPPoint(block.left, y));
                            join->SetLineWidth(1);
                            join->SetLineColor(GVPColor(colour));
                            list->AddShape(join);
                        }
                        // The right end is kept for the join that the next column draws to its own
                        // left edge.
                        joint[size_t(r)] = GVPPoint(block.right, y);
                    }
                    anchor = GVP_ADJUST_CENTER;
                    anchorPoint = block.CenterPoint();
                }
                break;
            }
            case 6: {
                // Bars lie sideways: the value gives left and right, and the descriptor gives top
                // and bottom.
                GVPRect block(axis->GetLower(v, 1), desc.BarTop(), axis->GetUpper(v, 1), desc.BarBottom());
                block.Justify();
                if (block.right >= block.left && valid) {
                    CGVRectShape* shape = CreateRect(block, c, r);
                    shape->SetBkColor(GVPColor(colour));
                    rowList->AddShape(shape);
                }
                anchor = GVP_ADJUST_LEFT_MIDDLE;
                anchorPoint = GVPPoint(block.right + 500, (block.top + block.bottom) / 2);
                desc.NextBar();
                break;
            }
            case 7:
            case 8: {
                const std::pair<int, int> span = axis->Stack(v, 1);
                GVPRect block(span.first, desc.BarBottom(), span.second, desc.BarTop());
                // Compares the raw pair, since Justify would swap the ends and hide a block turned
                // inside out.
                if (span.first <= span.second && valid) {
                    block.Justify();
                    auto* shape = new CGVRectShape(block);
                    shape->Create(block, QString());
                    shape->SetBkColor(GVPColor(colour));
                    rowList->AddShape(shape);
                }
                anchor = GVP_ADJUST_CENTER;
                anchorPoint = block.CenterPoint();
                break;
            }
            default:
                break;
            }
            if (m_nDataDescrMode != 0)
                labels.Insert(c, r, anchorPoint, 0, anchor, axis);
        }
        // Both cursors move together, whichever axis the rows of this column used, so the two
        // layouts stay on the same slot.
        m_aBarPrimary.NextCol();
        m_aBarSecondary.NextCol();
    }
    // Runs after the loop, once all cells have handed in their labels.
    labels.Build(1);
    group->ActionChanged();
    return group;
}

// ---- lines, areas and stock rows ----

CGVGroupShape* CGVPChartShape::Create2DRowLineChart(GVPRect area)
{
    const int stockLines = HasStockLines();
    CGVGroupShape* group = nullptr;
    GVPObjList* list = nullptr;
    GVPCreateChartGroup(group, list, area);
    Create2DBackplane(area, *list, stockLines ? 1 : 0, IsStacked() ? 2 : 0);
    const GVPRect plot = area;
    const GVPRect clip = clipOf(plot);
    const int cols = GetColCount();
    const int rows = GetRowCount();
    const int percent = IsPercent();
    const int stacked = IsStacked();
    const int style = m_nStyle;
    const bool spline = style >= 28 && style <= 31;
    const bool areaStyle = style >= 9 && style <= 11;

    // Number of steps across the plot. Plain lines run from edge to edge, so 5 columns make 4
    // steps; stock charts give each column a slot of its own, so 5 columns make 5. The max keeps
    // an empty table from causing a division by zero.
    const int slotCount = std::max(1, cols + (stockLines ? 1 : 0) - (cols >= 2 ? 1 : 0));
    const int width = widthOf(plot);
    const double step = double(width) / slotCount;
    const int stepInt = width / slotCount;
    // Stock columns stand in the middle of their slots: with slots of 80 the first one is at 40.
    const int x0 = plot.left + (stockLines ? stepInt / 2 : 0);
    std::vector<int> xs(size_t(std::max(cols, 0)));
    {
        // Adds up the exact step and cuts to whole units per point, so the rounding does not pile
        // up. Width 550 with 4 steps of 137.5 gives 0, 137, 275, 412 and 550, where whole steps of
        // 137 would end at 548.
        double x = x0;
        for (int j = 0; j < cols; ++j) {
            xs[size_t(j)] = int(x);
            x += step;
        }
    }
    // The bars go into the list before the stock lines and data rows.
    if (HasStockBars())
        DrawStockBars(list, plot);
    if (stockLines)
        DrawStockLines(list, plot);

    CGVPDataExtDescription labels(cols, rows, list, this, m_nDataDescrMode);
    // One curve buffer for every spline of the chart; its length is kept
    // in 16 bits, and a curve never runs past the polygon's cap.
    const int resolution = std::max(1, int(m_nSplineResolution));
    YPLXPolygon curve(quint16(std::min<qint64>(qint64(cols) * resolution, GVP_SPLINE_MAXPOINTS)));

    // Turns one unbroken run of points into a shape. It is called at each gap in a line and once
    // more at the end of a row, so one row can produce several shapes.
    auto finish = [&](std::vector<GVPPoint>& points, GVPObjList* rowList, CGVPChartAxis* axis, quint32 colour) {
        const int n = int(points.size());
        if (n == 0)
            return;
        if (areaStyle) {
            // Closes the area along the origin. The outline runs through the data points, then to
            // base[1] and base[0] and back to the start, so base[1] has to be the end near the
            // last point, or the outline would cross itself.
            YPLXPolygon base(2);
            axis->GridLine(base, axis->GetPos(axis->m_dOrigin));
            std::vector<GVPPoint> outline = points;
            outline.push_back(base[1]);
            outline.push_back(base[0]);
            outline.push_back(points.front());
            YPLPolygon polygon(quint16(outline.size()), outline.data());
            polygon.Clip(clip, true);
            // Nothing is left when the whole area lies outside the plot.
            if (polygon.GetSize() == 0)
                return;
            auto* shape = new CGVPathShape(11u, YPLXPolyPolygon(YPLXPolygon(polygon)));
            shape->SetBkColor(GVPColor(colour));
            shape->SetLineWidth(3);
            rowList->AddShape(shape);
            return;
        }
        // A single point makes no line; at most its symbol shows it.
        if (n < 2)
            return;
        // Counts and indices of the polygon have 16 bits, so longer runs are cut at 65535 points.
        YPLXPolygon control(quint16(std::min(n, 65535)));
        control.SetPointCount(quint16(std::min(n, 65535)));
        for (int i = 0; i < n && i < 65535; ++i)
            control[quint16(i)] = points[size_t(i)];
        YPLXPolyPolygon pieces;
        if (spline) {
            // A curve that would pass the cap stops at the last control
            // point that fits instead of wrapping its 16-bit indices.
            int intervals = n - 1;
            if (qint64(intervals) * resolution + 1 > GVP_SPLINE_MAXPOINTS) {
                intervals = (GVP_SPLINE_MAXPOINTS - 1) / resolution;
                if (intervals < 1)
                    return;
                control.SetPointCount(quint16(intervals + 1));
            }
            // Each interval gives resolution points, and the end adds one: 5 points at resolution
            // 20 make 4 intervals and 81 curve points.
            const qint64 length = qint64(intervals) * resolution + 1;
            // The buffer is shared by all rows, so the points of the last curve must go first.
            curve.SetPointCount(0);
            if (style == 28 || style == 29)
                GVPCubicSpline(control, intervals, resolution, curve);
            else
                GVPApproxMesh(resolution, curve, control, intervals, m_nSplineOrder);
            // Cuts off anything past the expected end of the curve.
            if (curve.GetPointCount() > length)
                curve.SetPointCount(quint16(length));
            // The finished curve is clipped, not its control points, because a spline can swing
            // past the points it is made from.
            GVPCalculationHelper::IntersectPolygonWithRectangle(curve, clip, pieces);
        } else {
            GVPCalculationHelper::IntersectPolygonWithRectangle(control, clip, pieces);
        }
        if (pieces.Count() > 0)
            rowList->AddShape(openPath(pieces, 3, colour));
    };

    // With stock bars, row 0 has already been drawn as bars.
    for (int row = HasStockBars() ? 1 : 0; row < rows; ++row) {
        const quint32 colour = GetDefaultColor(row);
        CGVPChartAxis* axis = GetAxisByUID(GetDataRowAttr(row));
        CGVGroupShape* rowGroup = XCreateSimpleGroup(28, 1, 1);
        list->AddShape(rowGroup);
        list->AddShape(XCreateSimpleGroup(48, 1, 1));
        GVPObjList* rowList = rowGroup->GetSubList();
        std::vector<GVPPoint> points;
        points.reserve(size_t(cols + 16));
        for (int j = 0; j < cols; ++j) {
            double v = GetData(j, row, percent, 1);
            const int x = xs[size_t(j)];
            const bool missing = v == CGVPChartData::kMissing || (axis->m_bLogarithmic && v <= 0);
            if (missing) {
                // In a stack a missing value counts as 0, so the row stays closed.
                if (stacked) {
                    v = 0;
                } else if (areaStyle) {
                    // An area drops to the position of 0 instead of breaking, which keeps its
                    // outline in one piece.
                    points.emplace_back(x, axis->GetPos(0));
                    continue;
                } else {
                    // The values 3, 5, missing, 4, 6 give two separate lines. A run of one point
                    // is dropped here, as it would make no line.
                    if (points.size() >= 2)
                        finish(points, rowList, axis, colour);
                    points.clear();
                    continue;
                }
            }
            if (stacked)
                v = axis->StackColData(v, j, cols);
            const GVPPoint p(x, axis->GetPos(v));
            points.push_back(p);
            // Symbols enter the row's list before its line does, because the line is made when the
            // run ends.
            if (HasSymbols(row) && clip.HitTest(p)) {
                if (CGVPathShape* symbol = CreateSymbol(p, row, j, 9, 1)) {
                    symbol->SetBkColor(GVPColor(colour));
                    symbol->SetLineColor(GVPColor(0));
                    rowList->AddShape(symbol);
                }
            }
            if (m_nDataDescrMode != 0) {
                // A label centred over a point on the left edge would reach out of the plot, so it
                // is moved 50 to the right and starts there.
                if (p.x == plot.left)
                    labels.Insert(j, row, GVPPoint(p.x + 50, p.y), 0, GVP_ADJUST_BOTTOM_LEFT, axis);
                else
                    labels.Insert(j, row, p, 0, GVP_ADJUST_BOTTOM_MIDDLE, axis);
            }
        }
        finish(points, rowList, axis, colour);
    }
    labels.Build(1);
    return group;
}

void CGVPChartShape::DrawStockBars(GVPObjList* list, const GVPRect& rect)
{
    const int n = GetColCount();
    // The bars belong to row 0, so its axis decides which descriptor is used. One bar fills each
    // slot.
    CGVPChartBarDescriptor& desc = GetDataRowAttr(0) == 4 ? m_aBarSecondary : m_aBarPrimary;
    desc.Create(rect, n, 1);
    if (GetRowCount() == 0 || !HasStockBars())
        return;
    CGVPChartAxis* axis = GetAxisByUID(GetDataRowAttr(0));
    CGVGroupShape* bars = XCreateSimpleGroup(28, 1, 1);
    list->AddShape(bars);
    list->AddShape(XCreateSimpleGroup(48, 1, 1));
    GVPObjList* labelList = nullptr;
    // NextCol sits in the loop header so that a skipped missing value still moves on to the next
    // slot.
    for (int c = 0; c < n; ++c, desc.NextCol()) {
        const double v = GetData(c, 0, 0, 1);
        if (v == CGVPChartData::kMissing)
            continue;
        // The bar runs from the origin to the value, so its top and bottom come in either order;
        // the label position below allows for that.
        GVPRect bar(desc.BarLeft(), axis->GetPos(axis->m_dOrigin), desc.BarLeft() + desc.BarWidth(),
                    axis->GetPos(v));
        bars->AddShape(CreateRect(bar, c, 0));
        if (m_nDataDescrMode == 0)
            continue;
        // The label group is made with the first label, so a chart without labels gets no empty
        // group.
        if (!labelList) {
            CGVGroupShape* labelGroup = XCreateSimpleGroup(32, 1, 1);
            list->AddShape(labelGroup);
            labelList = labelGroup->GetSubList();
        }
        GVPDataDescription record;
        ClearDescription(&record, 1);
        record.withKey = 1;
        record.kind = 1;
        record.value = v;
        record.anchor = GVP_ADJUST_BOTTOM_MIDDLE;
        // GVP_RECT_EMPTY is a marker, not a coordinate, and must not enter the arithmetic. In that
        // case the label goes to the top left corner; otherwise it goes above the middle, at 120
        // for a bar from 100 to 140.
        if (bar.right == GVP_RECT_EMPTY || bar.bottom == GVP_RECT_EMPTY)
            record.point = GVPPoint(bar.left, bar.top);
        else
            record.point = GVPPoint(std::min(bar.left, bar.right) + std::abs((bar.right - bar.left) / 2),
                                    std::min(bar.top, bar.bottom));
        CreateDataDescr(record, c, 0, axis, 0, 0);
        // No shape may have been made for the label, so this is tested before adding it.
        if (record.shape)
            labelList->AddShape(record.shape);
    }
}

void CGVPChartShape::DrawStockLines(GVPObjList* list, const GVPRect& rect)
{
    if (!HasStockLines())
        return;
    const int cols = GetColCount();
    const int rows = GetRowCount();
    // Both cursors start again, because DrawStockBars leaves the one it used past the last column.
    m_aBarPrimary.Create(rect, cols, 1);
    m_aBarSecondary.Create(rect, cols, 1);
    CGVGroupShape* lines = XCreateSimpleGroup(28, 1, 1);
    list->AddShape(lines);
    // Row 0 is the bar row when there are bars, and the price rows start after it.
    const int first = HasStockBars() ? 1 : 0;
    GVPObjList* rising = nullptr;
    GVPObjList* falling = nullptr;
    GVPPoint high(0, 0);
    GVPPoint low(0, 0);
    for (int c = 0; c < cols; ++c, m_aBarPrimary.NextCol(), m_aBarSecondary.NextCol()) {
        if (rows <= first)
            continue;
        int open = 0;
        int close = 0;
        bool any = false;
        CGVPChartBarDescriptor* desc = &m_aBarPrimary;
        for (int r = first; r < rows; ++r) {
            // Rows may lie on different axes. After the loop desc is the descriptor of the last
            // row, and the box below takes its place and width from it.
            desc = GetAxisUID(r) == 4 ? &m_aBarSecondary : &m_aBarPrimary;
            const double v = GetData(c, r, 0, 1);
            if (v == CGVPChartData::kMissing)
                continue;
            any = true;
            const int y = quint16(GetAxisByUID(GetDataRowAttr(r))->GetPos(v));
            const int x = quint16(desc->Middle());
            high.x = low.x = x;
            if (r == first) {
                high.y = low.y = y;
                open = y;
            } else {
                // Vertical positions grow downwards, so high collects the largest y, the lowest
                // point on screen. The line between the two is the same either way.
                if (y > high.y)
                    high.y = y;
                if (y < low.y)
                    low.y = y;
            }
            // The first price row gives the open position and the fourth the close.
            if (r == first + 3)
                close = y;
        }
        if (!any)
            continue;
        YPLXPolygon segment(2);
        segment.SetPointCount(2);
        segment[0] = high;
        segment[1] = low;
        lines->AddShape(new CGVPathShape(10u, YPLXPolyPolygon(segment)));
        // A box needs four price rows, as the close comes from the fourth.
        if (!HasStockRects() || rows <= first + 3)
            continue;
        // Compares positions, not values: open at 200 and close at 150 means the price rose, and
        // the box spans 150 to 200.
        const bool up = open > close;
        GVPRect box(desc->BarLeft(), up ? close : open, desc->BarLeft() + desc->BarWidth(), up ? open : close);
        // A reference to the pointer, so a group made below is remembered in rising or falling and
        // used again for later columns. A kind that does not occur gets no group.
        GVPObjList*& target = up ? rising : falling;
        if (!target) {
            CGVGroupShape* boxes = XCreateSimpleGroup(28, 1, 1);
            list->AddShape(boxes);
            target = boxes->GetSubList();
        }
        auto* shape = new CGVRectShape(box);
        shape->Create(box, QString());
        target->AddShape(shape);
    }
}
