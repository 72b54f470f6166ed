/*
 * Builds the XY, net, pie and donut charts, each as a group of shapes inside the area it is given.
 * The XY chart lets the backplane reduce that area to the plot and clips its curves to it, while
 * the other three work on a square around the centre. Those three keep their labels in an array
 * with one record per value, indexed row * columns + column, which they fill during layout and
 * hand to Dirty2D once the shapes exist. Values equal to kMissing are left out of the drawing. Net
 * angles are in radians and pie and donut angles in hundredths of a degree; both start at the top
 * and run counterclockwise.
 */
#include "shapes/chart/gvpchartshape.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "shapes/chart/gvpchartdata.h"
#include "shapes/chart/gvpchartgeometry.h"
#include "shapes/chart/gvpchartlabels.h"
#include "shapes/controls/gvvaluetextshape.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

const double kMissing = CGVPChartData::kMissing;

// The smaller side: a wider area loses width, a taller one height.
void squareSmaller(GVPRect& area)
{
    // Edges count as part of the area, hence the + 1. Half the surplus goes to each side: 0 to 299
    // across and 0 to 99 down becomes 100 to 200 across.
    const int w = area.right - area.left + 1;
    const int h = area.bottom - area.top + 1;
    if (w > h) {
        area.left += (w - h) / 2;
        area.right = area.left + h;
    } else if (h > w) {
        area.top += (h - w) / 2;
        area.bottom = area.top + w;
    }
}

// Picks the side of the label that faces the centre, for an angle in radians counterclockwise from
// the right. At the top (half of pi) the label hangs by its bottom middle, so the text grows
// outwards. Angles outside the tested ranges, such as 0 or those past 7/4 pi, get the left middle.
GVPChartAdjust anchorAtAngle(double a)
{
    if (a > 0 && a < M_PI / 4)
        return GVP_ADJUST_LEFT_MIDDLE;
    if (a >= M_PI / 4 && a <= 3 * M_PI / 4)
        return GVP_ADJUST_BOTTOM_MIDDLE;
    if (a > 3 * M_PI / 4 && a <= 5 * M_PI / 4)
        return GVP_ADJUST_RIGHT_MIDDLE;
    if (a > 5 * M_PI / 4 && a <= 7 * M_PI / 4)
        return GVP_ADJUST_TOP_MIDDLE;
    return GVP_ADJUST_LEFT_MIDDLE;
}

// The point moved by distance away from a label anchored there.
GVPPoint awayFrom(GVPPoint at, GVPChartAdjust anchor, int distance)
{
    // Vertical coordinates grow downwards, so a label held by its bottom moves up by subtracting.
    switch (anchor) {
    case GVP_ADJUST_BOTTOM_MIDDLE: at.y -= distance; break;
    case GVP_ADJUST_RIGHT_MIDDLE: at.x -= distance; break;
    case GVP_ADJUST_TOP_MIDDLE: at.y += distance; break;
    default: at.x += distance; break;
    }
    return at;
}

CGVPathShape* rowPath(const YPLXPolyPolygon& pieces, quint32 colour)
{
    auto* path = new CGVPathShape(10u);
    path->Create(10u, pieces);
    path->RemoveAllPorts();
    path->SetLineWidth(1);
    path->SetLineColor(GVPColor(colour));
    return path;
}

// The row's symbol at p, when the row shows symbols, in the row's colour.
void addSymbol(const CGVPChartShape& chart, GVPObjList* list, const GVPPoint& p, int row, int column, quint32 colour)
{
    if (!chart.HasSymbols(row))
        return;
    if (CGVPathShape* symbol = chart.CreateSymbol(p, row, column, 9, 1)) {
        symbol->SetBkColor(GVPColor(colour));
        symbol->SetLineColor(GVPColor(0));
        list->AddShape(symbol);
    }
}

// The label records of a round chart, made and cleared on first use.
void needRecords(const CGVPChartShape& chart, std::unique_ptr<GVPDataDescription[]>& records, int count)
{
    if (records)
        return;
    records.reset(new GVPDataDescription[size_t(std::max(count, 1))]);
    chart.ClearDescription(records.get(), count);
}

// A segment's centred label of the value at column, row, and the largest
// label size so far (the width with a fifth to spare).
void segmentLabel(CGVPChartShape& chart, GVPDataDescription& d, int column, int row, int& width, int& height)
{
    // The record has to be filled before CreateDataDescr, which makes the label shape from it. The
    // size is then taken from that shape, if there is one; a width of 50 counts as 60.
    d.kind = 1;
    d.anchor = GVP_ADJUST_CENTER;
    d.withKey = 0;
    d.value = chart.GetData(column, row, 0, 1);
    chart.CreateDataDescr(d, column, row, chart.m_pAxisY, 0, 1);
    if (d.shape) {
        const GVPRect b = d.shape->GetSnapRect();
        width = std::max(width, (b.right - b.left) * 6 / 5);
        height = std::max(height, b.bottom - b.top);
    }
}

} // namespace

// ---- XY ----

CGVGroupShape* CGVPChartShape::Create2DXYChart(GVPRect area)
{
    // Bit 0 of the options turns sorting off. One pair of falling x values is enough to sort, and
    // this reorders the chart's table itself, not a copy.
    if (!(m_nXYOptions & 1) && m_pTable) {
        for (int i = 1; i < GetColCount(); ++i) {
            if (GetData(i, 0, 0, 1) < GetData(i - 1, 0, 0, 1)) {
                // The table stays sorted: the chart reads it in x order.
                if (EffectiveSwitch())
                    m_pTable->SortTableRows(0);
                else
                    m_pTable->SortTableCols(0);
                break;
            }
        }
    }
    CGVGroupShape* group = nullptr;
    GVPObjList* list = nullptr;
    GVPCreateChartGroup(group, list, area);
    // Reduces the area to the plot, so everything below works with the final rectangle and with
    // axes that can turn values into positions.
    Create2DBackplane(area, *list, 1, 0);
    const int cols = GetColCount();
    const int rows = GetRowCount();
    CGVPDataExtDescription labels(cols, rows, list, this, m_nDataDescrMode);
    // One unit wider at the top and right than the plot; used for choosing the symbols as well as
    // for cutting the lines.
    const GVPRect clip(area.left, area.top - 1, area.right + 1, area.bottom);
    const int style = m_nStyle;
    const bool cubic = style == 32 || style == 33;
    const bool bspline = style == 34 || style == 35;
    const int resolution = std::max(1, int(m_nSplineResolution));
    CGVPChartAxis* xAxis = m_pAxisX;
    // Row 0 holds the x values and is not drawn. Going from the last row down to 1 puts row 1 on
    // top.
    for (int r = rows - 1; r >= 1; --r) {
        CGVGroupShape* rowGroup = XCreateSimpleGroup(28, 1, 1);
        list->AddShape(rowGroup);
        list->AddShape(XCreateSimpleGroup(48, 1, 1));
        GVPObjList* rowList = rowGroup->GetSubList();
        const quint32 colour = GetDefaultColor(r);
        CGVPChartAxis* axis = GetAxisByUID(GetDataRowAttr(r));
        std::vector<GVPPoint> points;
        std::vector<std::pair<double, double>> pairs;
        for (int i = 0; i < cols; ++i) {
            const double y = GetData(i, r, 0, 1);
            const double x = GetData(i, 0, 0, 1);
            // A logarithmic axis has no position for zero or negative values. A skipped point
            // leaves no gap: the line joins its neighbours.
            if (y == kMissing || x == kMissing || (xAxis->m_bLogarithmic && x <= 0)
                || (axis->m_bLogarithmic && y <= 0))
                continue;
            const GVPPoint p(xAxis->GetPos(x), axis->GetPos(y));
            points.push_back(p);
            if (cubic)
                pairs.emplace_back(p.x, p.y);
            // A point outside the plot gets no symbol or label but stays in the list, so that the
            // line runs towards it and is cut at the edge.
            if (!clip.HitTest(p))
                continue;
            addSymbol(*this, rowList, p, r, i, colour);
            if (m_nDataDescrMode != 0)
                labels.Insert(i, r, GVPPoint(p.x, p.y - 150), 0, GVP_ADJUST_BOTTOM_MIDDLE, axis);
        }
        const int n = int(points.size());
        if (n < 2 || !IsLine(r))
            continue;
        // Polygons count their points in 16 bits, so at most 65535 are taken over.
        YPLXPolygon control(quint16(std::min(n, 65535)));
        control.SetPointCount(quint16(std::min(n, 65535)));
        for (int i = 0; i < n && i < 65535; ++i)
            control[quint16(i)] = points[size_t(i)];
        YPLXPolyPolygon pieces;
        if (cubic) {
            YPLXPolyPolygon curves;
            // The spline is calculated through the full set of points and cut afterwards; where it
            // leaves the plot and returns, several pieces result.
            GVPCalculationHelper::CalculateGVPCubicSplines(pairs, resolution, curves, 2540, 2540);
            GVPCalculationHelper::IntersectPolyPolygonWithRectangle(curves, clip, pieces);
        } else if (bspline) {
            // The curve needs (n - 1) * resolution + 1 points: 101 points at 20 give 2001. The
            // product is formed in 64 bits so that it cannot overflow before the comparison. Above
            // the limit the row keeps its symbols but gets no line.
            if (qint64(n - 1) * resolution + 1 > GVP_SPLINE_MAXPOINTS)
                continue;
            YPLXPolygon curve;
            GVPApproxMesh(resolution, curve, control, n - 1, m_nSplineOrder);
            GVPCalculationHelper::IntersectPolygonWithRectangle(curve, clip, pieces);
        } else {
            GVPCalculationHelper::IntersectPolygonWithRectangle(control, clip, pieces);
        }
        if (pieces.Count() > 0)
            rowList->AddShape(rowPath(pieces, colour));
    }
    labels.Build(1);
    return group;
}

// ---- net ----

CGVGroupShape* CGVPChartShape::Create2DNetChart(GVPRect area)
{
    CGVGroupShape* group = nullptr;
    GVPObjList* list = nullptr;
    GVPCreateChartGroup(group, list, area);
    const int cols = GetColCount();
    const int rows = GetRowCount();
    const int percent = IsPercent();
    const int stacked = IsStacked();
    const GVPRect frame(0, 0, 100, 100);
    // The groups for spokes and grids are added before the rows, so the data is drawn over them. A
    // null pointer marks a part that is switched off.
    GVPObjList* spokes = ShowYAxis() ? GVPCreateGroup(*list, 0, frame) : nullptr;
    GVPObjList* mainGrid = ShowXGridMain() ? GVPCreateGroup(*list, 0, frame) : nullptr;
    GVPObjList* helpGrid = ShowXGridHelp() ? GVPCreateGroup(*list, 0, frame) : nullptr;
    squareSmaller(area);
    const int descr = ShowYDescr();
    if (descr) {
        // Keeps 12 * 25 / 5 = 60 units free above and below for the column names around the net.
        area.top += 12 * 25 / 5;
        area.bottom -= 12 * 25 / 5;
    }
    // The divisions are done in whole numbers, so centre and radius fall on whole units: a height
    // of 301 gives a radius of 150.
    const double R = (area.bottom - area.top + 1) / 2;
    const double cx = area.left + (area.right - area.left + 1) / 2;
    const double cy = area.top + (area.bottom - area.top + 1) / 2;
    const double s = cols > 0 ? 2 * M_PI / cols : 0;
    CGVPChartAxis* y = m_pAxisY;
    // The data range must be on the axis before Initialise and CalcValueSteps, which prepare the
    // scale used by CalcFact below.
    bool first = true;
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            const double v = GetData(c, r, 0, 1);
            if (first || v < y->m_dMin)
                y->m_dMin = v;
            if (first || v > y->m_dMax)
                y->m_dMax = v;
            first = false;
        }
    }
    y->Initialise(area, m_bSwitch, stacked, percent, 1, 1);
    y->CalcValueSteps();
    const int labelHeight = y->CalcMaxTextSize(GVPChartTextOrient(1)).cy;
    // Half the length of the tick marks across the spokes, and also how far right of the centre
    // the value texts start.
    const double E = m_nNetSetting;

    auto circle = [&](GVPObjList* target, double rho) {
        auto* ring = new CGVArcCircShape(4u);
        ring->Create(GVPRect(int(cx - rho), int(cy - rho), int(cx + rho), int(cy + rho)), QString());
        ring->RemoveAllPorts();
        target->AddShape(ring);
    };
    // Values from the maximum down; one pass when the step cannot move.
    auto forValues = [&](const std::function<void(double, bool)>& body) {
        const double step = y->m_dMainStep;
        bool firstPass = true;
        int guard = 0;
        // The guard ends the loop after 10000 values, however small the step is compared with the
        // range.
        for (double v = y->m_dMax; v >= y->m_dMin && guard < 10000; v -= step, ++guard) {
            body(v, firstPass);
            firstPass = false;
            if (step <= 0)
                break;
        }
    };
    if (descr) {
        int lastY = 0;
        forValues([&](double v, bool firstPass) {
            // CalcFact gives the value's share of the axis range, so the product is its distance
            // from the centre.
            const double rho = y->CalcFact(v) * R;
            for (int i = 0; i < cols; ++i) {
                const double a = M_PI / 2 + i * s;
                if (spokes) {
                    const double px = cx + rho * std::cos(a);
                    const double py = cy - rho * std::sin(a);
                    // The tick is drawn at right angles to the spoke, by E to either side of the
                    // point at this value.
                    spokes->AddShape(new CGVPathShape(GVPPoint(int(px - E * std::sin(a)), int(py - E * std::cos(a))),
                                                      GVPPoint(int(px + E * std::sin(a)), int(py + E * std::cos(a)))));
                }
                // Column names are needed once per spoke, so they are made in the first pass only,
                // 30 units outside the full radius.
                if (firstPass && spokes) {
                    const GVPChartAdjust anchor = anchorAtAngle(a);
                    const GVPPoint at = awayFrom(GVPPoint(int(cx + R * std::cos(a)), int(cy - R * std::sin(a))),
                                                 anchor, 30);
                    if (CGVValueTextShape* t = CreateTextObj(1, at, ColText(i), 0, anchor, -1)) {
                        t->SetWeight(700);
                        spokes->AddShape(t);
                    }
                }
            }
            const int ly = int(cy - rho);
            // Values fall from pass to pass, so the texts move down towards the centre. One is
            // written only if it clears the last by more than a text height: with height 12 and
            // the last at 100, 110 is skipped and 113 is written.
            if (spokes && lastY < ly - labelHeight) {
                const QString text = percent ? GVPLabelText("%.2f%%", v) : GVPLabelText("%.f", v);
                if (CGVValueTextShape* t = CreateTextObj(1, GVPPoint(int(cx + E), ly), text, 0,
                                                         GVP_ADJUST_LEFT_MIDDLE, -1)) {
                    spokes->AddShape(t);
                    lastY = ly;
                }
            }
            if (mainGrid)
                circle(mainGrid, rho);
        });
    }
    if (helpGrid)
        forValues([&](double v, bool) { circle(helpGrid, y->CalcFact(v) * R); });

    std::unique_ptr<GVPDataDescription[]> records;
    std::vector<GVPObjList*> labelLists(size_t(std::max(rows, 0)), nullptr);
    // For stacked charts, the height reached so far in each column.
    std::vector<double> running(size_t(std::max(cols, 0)), 0.0);
    // One entry more than there are columns, for the point that closes the outline.
    std::vector<GVPPoint> buffer(size_t(cols + 1));
    for (int r = 0; r < rows; ++r) {
        const quint32 colour = GetDefaultColor(r);
        CGVGroupShape* rowGroup = XCreateSimpleGroup(28, 1, 1);
        list->AddShape(rowGroup);
        GVPObjList* rowList = rowGroup->GetSubList();
        GVPPoint firstPoint(0, 0);
        int n = 0;
        // Turns the first count points of the buffer into one path of this row; a row with gaps
        // calls it once per stretch.
        auto flush = [&](int count) {
            YPLXPolygon poly{ quint16(count) };
            poly.SetPointCount(quint16(count));
            for (int i = 0; i < count; ++i)
                poly[quint16(i)] = buffer[size_t(i)];
            rowList->AddShape(rowPath(YPLXPolyPolygon(poly), colour));
        };
        double a = M_PI / 2;
        for (int c = 0; c < cols; ++c) {
            if (c > 0) {
                a += s;
                // Brings the angle back into one turn, the range anchorAtAngle expects. Four
                // columns give 90, 180, 270 and 360 degrees.
                if (a > 2 * M_PI)
                    a -= 2 * M_PI;
            }
            double v = GetData(c, r, percent, 1);
            // The spokes are shared by all rows, so they are drawn only while row 0 is handled.
            if (r == 0 && spokes)
                spokes->AddShape(new CGVPathShape(GVPPoint(int(cx + R * std::cos(a)), int(cy - R * std::sin(a))),
                                                  GVPPoint(int(cx), int(cy))));
            if (m_nDataDescrMode != 0) {
                needRecords(*this, records, rows * cols);
                records[size_t(r * cols + c)].kind = 1;
                if (!labelLists[size_t(r)]) {
                    CGVGroupShape* labelGroup = XCreateSimpleGroup(32, 1, 1);
                    list->AddShape(labelGroup);
                    labelLists[size_t(r)] = labelGroup->GetSubList();
                }
            }
            if (stacked && r == 0)
                running[size_t(c)] = y->m_dOrigin;
            if (v != kMissing) {
                // Adds the value to what the rows before it reached in this column. A missing
                // value leaves the running sum alone, so the next row continues from the same
                // height.
                if (stacked && r > 0)
                    v += running[size_t(c)];
                const double rho = y->CalcFact(v) * R;
                const GVPPoint p(int(cx + rho * std::cos(a)), int(cy - rho * std::sin(a)));
                buffer[size_t(n++)] = p;
                if (c == 0)
                    firstPoint = p;
                addSymbol(*this, rowList, p, r, c, colour);
                running[size_t(c)] = v;
                if (records) {
                    GVPDataDescription& d = records[size_t(r * cols + c)];
                    // The label shows the value as it is in the table, without percentage or
                    // stacking, while its position follows the drawn point.
                    d.value = GetData(c, r, 0, 1);
                    d.point = p;
                    d.anchor = anchorAtAngle(a);
                    d.withKey = 0;
                    CreateDataDescr(d, c, r, y, 0, 0);
                }
            } else {
                // A gap ends the current stretch. The rest of the buffer repeats the last point,
                // which adds no visible line: with five columns and two points before the gap, the
                // second point fills the last three places. Collecting then starts afresh.
                if (n > 0) {
                    for (int i = n; i < cols; ++i)
                        buffer[size_t(i)] = buffer[size_t(n - 1)];
                    flush(cols);
                    n = 0;
                }
                if (records)
                    records[size_t(r * cols + c)].value = kMissing;
            }
        }
        if (n > 0) {
            for (int i = n; i < cols; ++i)
                buffer[size_t(i)] = buffer[size_t(n - 1)];
            // Closes the outline to the point of column 0, so the last and first columns are
            // joined even if there was a gap between them. If column 0 has no value, the last
            // point is repeated and the outline stays open there.
            buffer[size_t(cols)] = firstPoint.x != 0 && firstPoint.y != 0 ? firstPoint : buffer[size_t(cols - 1)];
            flush(cols + 1);
        }
    }
    if (records)
        Dirty2D(rows, cols, labelLists.data(), 1, records.get());
    return group;
}

// ---- pie and donut ----

CGVArcCircShape* CGVPChartShape::CreatePieSegment(GVPRect& rect, int, int, int start, int end, int count) const
{
    // A chart with one segment is a full turn, drawn as a circle and not as a sector with equal
    // end angles.
    if (count == 1) {
        auto* circle = new CGVArcCircShape(4u);
        circle->Create(rect, QString());
        circle->RemoveAllPorts();
        return circle;
    }
    auto* sector = new CGVArcCircShape(5u);
    sector->Create(rect, start, end, QString());
    // Compares the angles in tenths of a degree. Create2DPieChart replaces this colour straight
    // after the call.
    if (start / 10 != end / 10)
        sector->SetBkColor(GVPColor(GVPXGetRandomColor()));
    return sector;
}

CGVArcCircShape* CGVPChartShape::CreateDonutSegment(GVPRect& rect, int, int, int, int start, int end,
                                                    int count) const
{
    if (count == 1) {
        auto* circle = new CGVArcCircShape(4u);
        circle->Create(rect, QString());
        circle->RemoveAllPorts();
        return circle;
    }
    // The last segment of a ring ends at 9000, the top, though its start may already be past it.
    // Taking a full turn off the start restores the order: 27000 to 9000 becomes -9000 to 9000.
    if (start > end)
        start -= 36000;
    auto* sector = new CGVArcCircShape(5u);
    sector->Create(rect, start, end, QString());
    return sector;
}

CGVGroupShape* CGVPChartShape::Create2DPieChart(GVPRect area)
{
    CGVGroupShape* group = nullptr;
    GVPObjList* list = nullptr;
    GVPCreateChartGroup(group, list, area);
    const int n = GetColCount();
    // A pie has no axes, so the axis title flags are switched off. This changes the chart itself
    // and lasts beyond this build.
    m_bShowTitle[2] = m_bShowTitle[3] = m_bShowTitle[4] = 0;
    // Shares are taken from absolute values, so a negative value gets a segment as large as its
    // positive counterpart.
    double total = 0;
    for (int i = 0; i < n; ++i) {
        const double v = GetData(i, 0, 0, 1);
        if (v != kMissing)
            total += std::fabs(v);
    }
    int o = 0;
    std::unique_ptr<GVPDataDescription[]> records;
    CGVGroupShape* labelGroup = nullptr;
    int labelW = 0;
    int labelH = 0;
    // Finds the largest segment offset and label size before anything is drawn, because both
    // reduce the circle.
    for (int i = 0; i < n; ++i) {
        o = std::max(o, PieSegOfs(i));
        if (m_nDataDescrMode == 0)
            continue;
        needRecords(*this, records, n);
        if (i == 0)
            labelGroup = XCreateSimpleGroup(32, 1, 1);
        segmentLabel(*this, records[size_t(i)], i, 0, labelW, labelH);
    }
    if (records) {
        const int dx = area.GetSize().cx / 20;
        const int dy = area.GetSize().cy / 20;
        // Label size plus a twentieth of the area is kept free on each side, provided more than
        // 309 units remain both ways. With 500 across, a margin of 25 and labels 60 wide, 330
        // remain and the area shrinks; labels 80 wide would leave 290, so a square of 310 around
        // the centre is used.
        if ((area.right - area.left) - 2 * (labelW + dx) > 309 && (area.bottom - area.top) - 2 * (labelH + dy) > 309) {
            area.DeflateRect(labelW + dx, labelH + dy, labelW + dx, labelH + dy);
        } else {
            const GVPPoint c = area.CenterPoint();
            area = GVPRect(c.x - 155, c.y - 155, c.x + 155, c.y + 155);
        }
    }
    squareSmaller(area);
    GVPRect P = area;
    if (o > 0) {
        const double half = (P.right - P.left + 1) * 0.5;
        // Shrinks the circle so that the segment pushed out furthest still ends at the old edge.
        // With half = 150 and a largest offset of 50 percent, 50 is taken off; the radius of 100
        // plus a shift of 50 gives 150 again.
        const int in = int(half * (1 - 1 / (o / 100.0 + 1)));
        P.DeflateRect(in, in, in, in);
    }
    m_nPieRadius = (P.right - P.left + 1) / 2;
    int start = 9000;
    for (int i = 0; i < n; ++i) {
        const double raw = GetData(i, 0, 0, 1);
        if (raw == kMissing) {
            if (records)
                records[size_t(i)].value = kMissing;
            continue;
        }
        const double v = std::fabs(raw);
        int end;
        // The last segment runs to the full turn, 9000 + 36000, and takes up what the whole-number
        // angles lose: seven equal values give 5142 each, 6 short of 36000.
        if (i == n - 1)
            end = 45000;
        else
            end = total == 0 ? start : start + int(v / total * 36000);
        GVPRect S = P;
        const int ofs = PieSegOfs(i);
        if (ofs != 0) {
            // The offset is a percentage of the radius, and the segment's rectangle moves along
            // its middle angle. Dividing by 18000 turns hundredths of a degree into parts of pi;
            // the minus sign is there because vertical coordinates grow downwards.
            const double d = double(ofs) * m_nPieRadius / 100;
            const int mid = end >= start ? start + (end - start) / 2 : start + (end + 36000 - start) / 2;
            const double m = mid * M_PI / 18000;
            const int mx = int(d * std::cos(m));
            const int my = -int(d * std::sin(m));
            S = GVPRect(S.left + mx, S.top + my, S.right + mx, S.bottom + my);
        }
        // A zero value draws nothing, but its label is still placed.
        if (v > 0) {
            CGVArcCircShape* seg = CreatePieSegment(S, i, 0, start, end, n);
            seg->SetBkColor(GVPColor(GetDefaultColor(i)));
            list->AddShape(seg);
        }
        // Uses the shifted rectangle, so the label moves out with its segment.
        if (labelGroup && records && records[size_t(i)].shape) {
            const double r = (S.right - S.left + 1) / 2;
            GVPSegmentDescr(records[size_t(i)], S, start, end, 0, r, r);
        }
        start = end;
    }
    if (labelGroup) {
        // Added after the segments, so the labels lie over them.
        list->AddShape(labelGroup);
        GVPObjList* labelList = labelGroup->GetSubList();
        Dirty2D(1, n, &labelList, 0, records.get());
    }
    return group;
}

CGVGroupShape* CGVPChartShape::Create2DDonutChart(GVPRect area)
{
    CGVGroupShape* group = nullptr;
    GVPObjList* list = nullptr;
    GVPCreateChartGroup(group, list, area);
    const int cols = GetColCount();
    const int rows = GetRowCount();
    m_bShowTitle[2] = m_bShowTitle[3] = m_bShowTitle[4] = 0;
    // One total per column: each column becomes a ring and each row a segment in it.
    std::vector<double> total(size_t(std::max(cols, 0)), 0.0);
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            const double v = GetData(c, r, 0, 1);
            if (v != kMissing) {
                total[size_t(c)] += std::fabs(v);
            }
        }
    }
    std::unique_ptr<GVPDataDescription[]> records;
    std::vector<CGVGroupShape*> labelGroups(size_t(std::max(rows, 0)), nullptr);
    int labelW = 0;
    int labelH = 0;
    for (int r = 0; r < rows; ++r) {
        list->AddShape(XCreateSimpleGroup(28, 1, 1));
        if (m_nDataDescrMode == 0)
            continue;
        for (int c = 0; c < cols; ++c) {
            needRecords(*this, records, rows * cols);
            if (c == 0)
                labelGroups[size_t(r)] = XCreateSimpleGroup(32, 1, 1);
            segmentLabel(*this, records[size_t(r * cols + c)], c, r, labelW, labelH);
        }
    }
    if (records) {
        // The label size goes off first, and the twentieth is taken from what is left. Unlike the
        // pie, there is no minimum size here.
        area.DeflateRect(labelW, labelH, labelW, labelH);
        const int dx = area.GetSize().cx / 20;
        const int dy = area.GetSize().cy / 20;
        area.DeflateRect(dx, dy, dx, dy);
    }
    const int w = area.right - area.left + 1;
    const int h = area.bottom - area.top + 1;
    // A chart area with a stored position, in a chart smaller than the 550 square, is made square
    // by growing its shorter side; otherwise the longer side is cut.
    if (m_bMoved[0] && !(m_szBuild.cx == 550 && m_szBuild.cy == 550) && m_szBuild.cx <= 550 && m_szBuild.cy <= 550) {
        if (w > h) {
            area.top -= (w - h) / 2;
            area.bottom = area.top + w;
        } else if (h > w) {
            area.left -= (h - w) / 2;
            area.right = area.left + h;
        }
    } else {
        squareSmaller(area);
    }
    // Each ring takes W on both sides and the middle keeps 2 * W. Two columns across 600 units
    // give W = 100: 400 for the rings and 200 for the hole.
    const int W = cols > 0 ? (area.right - area.left) / (2 * cols + 2) : 0;
    GVPRect R = area;
    for (int c = 0; c < cols; ++c) {
        int start = 9000;
        for (int r = 0; r < rows; ++r) {
            const double raw = GetData(c, r, 0, 1);
            if (raw == kMissing) {
                if (records)
                    records[size_t(r * cols + c)].value = kMissing;
                continue;
            }
            const double v = std::fabs(raw);
            int end;
            // The last row closes the ring at the top, whatever the rounding of the others lost;
            // CreateDonutSegment sorts out a start that lies beyond this end.
            if (r == rows - 1)
                end = 9000;
            else
                end = total[size_t(c)] == 0 ? start : start + int(v / total[size_t(c)] * 36000);
            // The only value of its ring is the whole band, as a pie's
            // only segment is the whole circle.
            const int count = v > 0 && v == total[size_t(c)] ? 1 : rows;
            CGVArcCircShape* seg = CreateDonutSegment(R, W, c, r, start, end, count);
            seg->SetBkColor(GVPColor(GetDefaultColor(r)));
            list->AddShape(seg);
            // Half the ring's diameter less half its thickness is the radius at the middle of the
            // band, where the label is centred.
            if (records && labelGroups[size_t(r)] && records[size_t(r * cols + c)].shape)
                GVPSegmentDescr(records[size_t(r * cols + c)], R, start, end,
                                (R.right - R.left + 1) / 2 - W / 2);
            start = end;
        }
        // The next ring is drawn over the inner part of this one, so the columns must go from the
        // outside in.
        R.DeflateRect(W, W, W, W);
    }
    auto* hole = new CGVArcCircShape(5u);
    hole->Create(R, QString());
    hole->SetBrushType(0);
    list->AddShape(hole);
    std::vector<GVPObjList*> lists(size_t(std::max(rows, 0)), nullptr);
    // The label groups join the list after the rings so that no segment covers them. Rows without
    // labels keep a null entry.
    for (int r = 0; r < rows; ++r) {
        if (labelGroups[size_t(r)]) {
            list->AddShape(labelGroups[size_t(r)]);
            lists[size_t(r)] = labelGroups[size_t(r)]->GetSubList();
        }
    }
    if (records)
        Dirty2D(rows, cols, lists.data(), 1, records.get());
    return group;
}
