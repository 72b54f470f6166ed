/*
 * Creates the value labels of a chart, places them and hands them over to the chart's object
 * lists. Each GVPDataDescription record carries a value, kind, point and anchor, and holds its
 * label shape until a Dirty2D moves that shape into a row or group list and clears the pointer.
 * The chart's own Dirty2D also evens out percent labels before it collects them.
 * CGVPDataExtDescription keeps one shape group per row, which Create makes and Build inserts into
 * the chart list. The GVPSegmentDescr functions compute the point and anchor for a label of a
 * circle or ellipse segment.
 */
#include "shapes/chart/gvpchartlabels.h"

#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/chart/gvpchartaxis.h"
#include "shapes/chart/gvpchartdata.h"
#include "shapes/controls/gvvaluetextshape.h"

#include <cmath>
#include <cstdio>

// The pattern must consume exactly one double. Output beyond 511 characters is cut off by
// snprintf, not written past the buffer.
QString GVPLabelText(const char* pattern, double v)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, v);
    return QString::fromLatin1(buffer);
}

namespace {

// Kinds 5 and 6 print a percent sign as well, but their values are neither converted nor evened
// out.
bool isPercentKind(int kind)
{
    return kind == 2 || kind == 4;
}

GVPPoint centreOf(const GVPRect& r)
{
    // An empty rectangle holds a marker in right or bottom, which must not enter the arithmetic.
    if (r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY)
        return GVPPoint(r.left, r.top);
    return GVPPoint(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
}

// Angles are hundredths of a degree. An end below the start has passed zero: 35000 to 1000 gives
// (35000 + 2000 / 2) % 36000 = 0.
int middleAngle(int start, int end)
{
    if (end >= start)
        return start + (end - start) / 2;
    return (start + (end - start + 36000) / 2) % 36000;
}

void placeLabel(GVPDataDescription& record, GVPChartAdjust anchor)
{
    // Without a shape the callers have still stored point and anchor, which CreateDataDescr uses
    // when it makes the label later.
    if (!record.shape)
        return;
    const GVPRect snap = record.shape->GetSnapRect();
    GVPRect r(record.point.x, record.point.y, record.point.x + (snap.right - snap.left),
              record.point.y + (snap.bottom - snap.top));
    GVPAdjustRect(r, anchor);
    record.shape->PositionShape(r);
}

} // namespace

GVPDataDescription::GVPDataDescription()
    : value(CGVPChartData::kMissing)
{
}

// ---- the collector ----

CGVPDataExtDescription::CGVPDataExtDescription(int columns, int rows, GVPObjList* chartList, CGVPChartShape* chart,
                                               int mode)
    : m_nRows(rows)
    , m_nCols(columns)
    , m_pChart(chart)
    , m_pChartList(chartList)
    , m_nMode(mode)
{
}

// Frees the arrays alone. The row groups they point to go to the chart list in Build, and the
// labels go to the row lists in Dirty2D.
CGVPDataExtDescription::~CGVPDataExtDescription()
{
    delete[] m_pRowLists;
    delete[] m_pRowGroups;
    delete[] m_pRecords;
}

void CGVPDataExtDescription::Create(int row)
{
    if (row < 0 || row >= m_nRows)
        return;
    // Allocated on the first valid row. The trailing parentheses null the row arrays, and the
    // tests for an existing group or list rely on that.
    if (!m_pRecords) {
        m_pRecords = new GVPDataDescription[size_t(std::max(m_nRows * m_nCols, 1))];
        m_pRowLists = new GVPObjList*[size_t(m_nRows)]();
        m_pRowGroups = new CGVGroupShape*[size_t(m_nRows)]();
    }
    if (!m_pRowGroups[row]) {
        m_pRowGroups[row] = XCreateSimpleGroup(32, 1, 1);
        m_pRowLists[row] = m_pRowGroups[row]->GetSubList();
    }
}

int CGVPDataExtDescription::Insert(int, int, GVPPoint, int, GVPChartAdjust, CGVPChartAxis*)
{
    return 0;
}

void CGVPDataExtDescription::Dirty2D(int)
{
    if (!m_pRecords || !m_pRowLists)
        return;
    for (int r = 0; r < m_nRows; ++r) {
        if (!m_pRowLists[r])
            continue;
        for (int c = 0; c < m_nCols; ++c) {
            GVPDataDescription& d = m_pRecords[r * m_nCols + c];
            // Clearing the pointer after the hand-over keeps a second call from adding the same
            // label twice. Labels of missing values stay in their record.
            if (d.value != CGVPChartData::kMissing && d.shape) {
                m_pRowLists[r]->AddShape(d.shape);
                d.shape = nullptr;
            }
        }
    }
}

void CGVPDataExtDescription::Build(int n)
{
    // Labels have to be in their row groups before the groups are passed on and their pointers
    // cleared.
    Dirty2D(n);
    if (!m_pChartList || !m_pRowGroups)
        return;
    for (int r = 0; r < m_nRows; ++r) {
        if (m_pRowGroups[r]) {
            m_pChartList->InsertObject(m_pRowGroups[r], 0xFFFF, nullptr);
            m_pRowGroups[r] = nullptr;
        }
    }
}

// ---- label shapes ----

void CGVPChartShape::ClearDescription(GVPDataDescription* records, int count) const
{
    // Drops the shape pointers without deleting the shapes, so labels must have been handed on
    // before. Kind and anchor keep their values.
    for (int i = count - 1; i >= 0; --i) {
        records[i].point = GVPPoint(0, 0);
        records[i].value = CGVPChartData::kMissing;
        records[i].withKey = 0;
        records[i].shape = nullptr;
    }
}

void CGVPChartShape::CreateDataDescr(GVPDataDescription& record, int column, int row, CGVPChartAxis* axis,
                                     int rowTexts, int noPercent)
{
    // Overwrites the value with its percentage, so a value that is already one must come with
    // noPercent set, as the correction in Dirty2D does.
    if (isPercentKind(record.kind) && axis && !noPercent)
        record.value = axis->Data2Percent(record.value, column, row);
    const double v = record.value;
    QString text;
    // Kind 1 turns 12.6 into "13", kind 2 turns 33.333 into "33.33%", and kind 3 shows the row or
    // column text instead of the value.
    switch (record.kind) {
    case 1:
    case 7: text = GVPLabelText("%.f", v); break;
    case 2:
    case 4:
    case 5:
    case 6: text = GVPLabelText("%.2f%%", v); break;
    case 3: text = rowTexts ? RowText(row) : ColText(column); break;
    default: text = GVPLabelText("Data %.f", v); break;
    }
    if (!record.withKey) {
        CGVValueTextShape* t = CreateTextObj(rowTexts ? 33 : 38, GVPPoint(0, 0), text, 0, record.anchor, -1);
        if (!t)
            return;
        // The weight is set before the label is measured further down.
        t->SetWeight(700);
        record.shape = t;
    } else {
        auto* group = new CGVGroupShape;
        CGVValueTextShape* t = CreateTextObj(1, GVPPoint(0, 0), text, 0, GVP_ADJUST_TOP_LEFT, -1);
        if (!t) {
            delete group;
            return;
        }
        const int h = t->GetSnapRect().bottom - t->GetSnapRect().top;
        // The key is a square of half the text height, and the text moves right by three quarters
        // of it: a height of 400 gives a key of 200 and a gap of 100.
        auto* key = new CGVRectShape(GVPRect(0, 0, h / 2, h / 2));
        group->AddShape(key);
        t->MoveTo(h / 2 + h / 4, 0);
        group->AddShape(t);
        t->SetWeight(700);
        record.shape = group;
    }
    // Placement comes last because it needs the finished label's size.
    const GVPRect snap = record.shape->GetSnapRect();
    GVPRect r(record.point.x, record.point.y, record.point.x + (snap.right - snap.left),
              record.point.y + (snap.bottom - snap.top));
    GVPAdjustRect(r, record.anchor);
    record.shape->MoveTo(r.left, r.top);
}

void CGVPChartShape::Dirty2D(int groups, int columns, GVPObjList** lists, int byColumn, GVPDataDescription* records)
{
    if (!records || !lists)
        return;
    const int first = IsXYChart() ? 1 : 0;
    auto collect = [&](int g, int j) {
        GVPDataDescription& d = records[g * columns + j];
        if (!d.shape)
            return;
        if (d.value != CGVPChartData::kMissing) {
            lists[g]->AddShape(d.shape);
        } else {
            // A label of a missing value is no part of the chart.
            ForgetObjId(d.shape);
            delete d.shape;
        }
        d.shape = nullptr;
    };
    // Lowers the largest percent label so that the labels add up to 100.
    auto correct = [&](GVPDataDescription* largest, double sum, int j, int g, int rowTexts) {
        // Three labels of 33.34 add up to 100.02, so the largest becomes 33.32. Its text is then
        // out of date, which is why the shape is deleted and made again, without a second percent
        // conversion.
        largest->value -= sum - 100;
        if (largest->shape) {
            ForgetObjId(largest->shape);
            delete largest->shape;
            largest->shape = nullptr;
        }
        CreateDataDescr(*largest, j, g, nullptr, rowTexts, 1);
    };
    auto counts = [](const GVPDataDescription& d) {
        return isPercentKind(d.kind) && d.value != CGVPChartData::kMissing;
    };
    // One column of groups (byColumn) or one group's columns: its percent
    // labels corrected at the first of them, then all collected.
    auto settle = [&](int line, int from, int to) {
        // These two map the running index k to group and column, so one loop body serves both
        // directions.
        const auto groupOf = [&](int k) { return byColumn ? k : line; };
        const auto columnOf = [&](int k) { return byColumn ? line : k; };
        double sum = 0;
        GVPDataDescription* largest = nullptr;
        int largestAt = 0;
        for (int k = from; k < to; ++k) {
            if (!lists[groupOf(k)])
                continue;
            GVPDataDescription& d = records[groupOf(k) * columns + columnOf(k)];
            if (!counts(d))
                continue;
            sum += d.value;
            // The strict comparison keeps the first of several equal values.
            if (d.value > 0 && (!largest || d.value > largest->value)) {
                largest = &d;
                largestAt = k;
            }
        }
        bool done = false;
        for (int k = from; k < to; ++k) {
            if (!lists[groupOf(k)])
                continue;
            GVPDataDescription& d = records[groupOf(k) * columns + columnOf(k)];
            // The correction must precede the first collected percent label. The largest one
            // cannot come earlier in the line, so its shape is still in the record; a shape remade
            // after collection would reach no list.
            if (!done && isPercentKind(d.kind)) {
                done = true;
                // The small margin ignores floating point noise. Only an excess is corrected; a
                // sum below 100 stays.
                if (sum > 100.0000001 && largest)
                    correct(largest, sum, columnOf(largestAt), groupOf(largestAt), byColumn);
            }
            collect(groupOf(k), columnOf(k));
        }
    };
    if (byColumn) {
        for (int j = 0; j < columns; ++j)
            settle(j, first, groups);
    } else {
        for (int g = first; g < groups; ++g)
            if (lists[g])
                settle(g, 0, columns);
    }
}

void GVPSegmentDescr(GVPDataDescription& record, const GVPRect& rect, int start, int end, double radius)
{
    const int m = middleAngle(start, end);
    const double a = m * M_PI / 18000.0;
    const GVPPoint c = centreOf(rect);
    // Sine is subtracted because y grows downwards: centre (1000,1000), angle 9000 and radius 500
    // give (1000,500).
    record.point = GVPPoint(c.x + int(std::cos(a) * radius), c.y - int(std::sin(a) * radius));
    record.anchor = GVP_ADJUST_CENTER;
    placeLabel(record, GVP_ADJUST_CENTER);
}

void GVPSegmentDescr(GVPDataDescription& record, const GVPRect& rect, int start, int end, int lowerShift,
                     double radiusX, double radiusY)
{
    // The anchor follows the direction in sectors of roughly 45 degrees, naming the label side
    // that faces the centre: 9000, straight up, gives the bottom middle.
    const int m = middleAngle(start, end);
    GVPChartAdjust anchor;
    if (m <= 2249)
        anchor = GVP_ADJUST_LEFT_MIDDLE;
    else if (m <= 6549)
        anchor = GVP_ADJUST_BOTTOM_LEFT;
    else if (m <= 11249)
        anchor = GVP_ADJUST_BOTTOM_MIDDLE;
    else if (m <= 15549)
        anchor = GVP_ADJUST_BOTTOM_RIGHT;
    else if (m <= 20249)
        anchor = GVP_ADJUST_RIGHT_MIDDLE;
    else if (m <= 24549)
        anchor = GVP_ADJUST_TOP_RIGHT;
    else if (m <= 29249)
        anchor = GVP_ADJUST_TOP_MIDDLE;
    else if (m <= 33549)
        anchor = GVP_ADJUST_TOP_LEFT;
    else
        anchor = GVP_ADJUST_LEFT_MIDDLE;
    const double a = m * M_PI / 18000.0;
    const GVPPoint c = centreOf(rect);
    // Ten ninths of the radius puts the label outside the segment: 900 becomes 1000. Angles
    // strictly between 18000 and 36000, the lower half, are moved down by lowerShift as well.
    int y = c.y - int(radiusY * 10 / 9 * std::sin(a));
    if (m >= 18001 && m <= 35999)
        y += lowerShift;
    record.point = GVPPoint(c.x + int(radiusX * 10 / 9 * std::cos(a)), y);
    record.anchor = anchor;
    placeLabel(record, anchor);
}
