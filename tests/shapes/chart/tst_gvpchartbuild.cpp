/*
 * Builds whole chart shapes from small tables and checks the drawing that results. Create or
 * BuildChart turns table, style and settings into one group of shapes; the tests search that group
 * by the series' default colour for blocks, lines, symbols and arcs, and compare their edges with
 * GetPos of the chart's own axes, so few absolute coordinates are needed. Other tests follow the
 * state between builds: which settings outlive a reset, who holds the table, and when a style
 * change alters the chart area. Settings that a build reads must be in place before Create.
 */
#include "chartbuildfixture.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "shapes/chart/gvpchartaxis.h"
#include "shapes/chart/gvpchartgeometry.h"
#include "shapes/controls/gvcontrolshapes.h"

#include <QtTest/QtTest>

#include <climits>
#include <cmath>
#include <memory>

namespace {

// The table is not deleted here: the chart counts itself as a holder, and the last holder deletes
// the table, as sharedTableLastHolderDeletes shows. The chart is returned by pointer so that tests
// can look into it after the build.
std::unique_ptr<CGVPChartShape> built(const QVector<QVector<double>>& series, int style)
{
    auto chart = std::make_unique<CGVPChartShape>();
    chart->Create(*seriesTable(series), GVP_CHART_STYLE(style), buildRect(), 1, QString());
    return chart;
}

} // namespace

// The build of a chart shape: style changes, members kept over resets,
// the block layout and the drawing of every chart kind.
class tst_GVPChartBuild : public QObject
{
    Q_OBJECT

private slots:
    // Registration has to come before the first build, which creates shapes of these classes.
    void initTestCase() { GVControlsRegisterShapes(); }

    void createShowsDefaultColumns()
    {
        CGVPChartShape chart;
        chart.Create(buildRect(), QStringLiteral("sales"));
        // Create without a table falls back to style 3 and to a built-in table of 3 series and 4
        // columns.
        QCOMPARE(int(*chart.ChartStyle()), 3);
        QVERIFY(chart.GetChartData());
        QCOMPARE(chart.GetRowCount(), 3);
        QCOMPARE(chart.GetColCount(), 4);
        QCOMPARE(chart.MainTitle(), QStringLiteral("IDS_GVP_MSG5"));
        QCOMPARE(chart.ColText(0), QStringLiteral("IDS_GVP_MSG11"));
        QCOMPARE(chart.GetChartData()->GetColText(0), QStringLiteral("IDS_GVP_MSG10"));
        QCOMPARE(chart.m_szBuild.cx, 550);
        CGVGroupShape* group = chartGroup(chart);
        QVERIFY(group);
        // Three series of four blocks; the first block of series 1 reaches 9.1.
        CGVPChartAxis* y = chart.GetAxis(20);
        for (int r = 0; r < 3; ++r)
            QCOMPARE(blocks(group, chart.GetDefaultColor(r)).size(), 4);
        const GVPRect first = blocks(group, chart.GetDefaultColor(0)).first();
        // The block runs from the position of its value down to that of 0; the comparison uses the
        // chart's own axis, so a changed layout does not break it.
        QCOMPARE(first.top, y->GetPos(9.1));
        QCOMPARE(first.bottom, y->GetPos(0));
    }

    void twoBuildsLeaveOneDrawing()
    {
        CGVPChartShape chart;
        chart.Create(buildRect(), QString());
        // Each build has to replace the previous drawing. An unchanged child count and a single
        // group with four blocks in the first series' colour show that nothing was left over.
        const unsigned long children = chart.GetCompCount();
        chart.BuildChart(0, 0);
        chart.BuildChart(1, 0);
        QCOMPARE(chart.GetCompCount(), children);
        int groups = 0;
        for (unsigned long i = 0; i < chart.GetCompCount(); ++i)
            if (blocks(chart.GetObj(i), chart.GetDefaultColor(0)).size() == 4)
                ++groups;
        QCOMPARE(groups, 1);

        // A table without rows builds nothing and keeps the drawing.
        auto* empty = new CGVPChartData(qint16(0), qint16(0));
        chart.ChangeChartData(empty, 0, 1);
        QCOMPARE(chart.GetCompCount(), children);
        QVERIFY(blocks(chartGroup(chart), chart.GetDefaultColor(0)).size() == 4);
    }

    void changeChart()
    {
        CGVPChartShape chart;
        chart.Create(buildRect(), QString());
        // 0 means that nothing changed, as the chart already has this style; 1 reports a change.
        QCOMPARE(chart.ChangeChart(GVP_CS_COLUMN), 0);
        QCOMPARE(chart.ChangeChart(GVP_CS_COLUMN_LINE), 1);
        // The combined style brings one line row with it, and changing to a style without one sets
        // the count back to 0.
        QCOMPARE(chart.GetLineRowCount(), 1);
        QCOMPARE(chart.ChangeChart(GVP_CS_LINE), 1);
        QCOMPARE(chart.GetLineRowCount(), 0);
        QCOMPARE(int(chart.m_nPrevStyle), 0);

        // 43 is stored, and a build then keeps the build size and no drawing.
        QCOMPARE(chart.ChangeChart(GVP_CS_EMPTY), 0);
        QCOMPARE(int(*chart.ChartStyle()), 43);
        // Clearing the size first proves that the build itself fills it in again, even for a style
        // that draws nothing.
        chart.m_szBuild = GVPSize(0, 0);
        chart.BuildChart(0, 0);
        QCOMPARE(chart.GetCompCount(), 0ul);
        QCOMPARE(chart.m_szBuild.cx, 550);
    }

    void numLinesColChart_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("adjust");
        QTest::addColumn<int>("newStyle");
        QTest::addColumn<int>("lines");
        // Styles 3 and 37 form a pair without and with line rows, and so do 4 and 38. With
        // adjusting on, a positive count moves to the second of the pair and a count of 0 or less
        // back to the first.
        QTest::newRow("3 gets two line rows") << 3 << 2 << 1 << 37 << 2;
        QTest::newRow("4 gets one") << 4 << 1 << 1 << 38 << 1;
        QTest::newRow("38 loses them") << 38 << 0 << 1 << 4 << 0;
        QTest::newRow("37 loses them") << 37 << -1 << 1 << 3 << 0;
        // With adjusting off only the count is stored; the style stays 3 although two line rows
        // are set.
        QTest::newRow("without adjusting") << 3 << 2 << 0 << 3 << 2;
        // A negative count is stored as 0.
        QTest::newRow("other style") << 0 << -4 << 1 << 0 << 0;
        QTest::newRow("5 keeps its style") << 5 << 3 << 1 << 5 << 3;
    }

    void numLinesColChart()
    {
        QFETCH(int, style);
        QFETCH(int, count);
        QFETCH(int, adjust);
        CGVPChartShape chart;
        *chart.ChartStyle() = GVP_CHART_STYLE(style);
        chart.SetNumLinesColChart(count, adjust);
        QTEST(int(*chart.ChartStyle()), "newStyle");
        QTEST(chart.GetLineRowCount(), "lines");
    }

    void changeTitleAndGrid()
    {
        CGVPChartShape chart;
        chart.Create(buildRect(), QString());
        // Flags and texts come in pairs: main, sub, x, y and z title. Passing what the chart
        // already has returns 0.
        QCOMPARE(chart.ChangeTitle(1, chart.MainTitle(), 0, chart.SubTitle(), 0, chart.XAxisTitle(), 0,
                                   chart.YAxisTitle(), 0, chart.ZAxisTitle()),
                 0);
        QCOMPARE(chart.ChangeTitle(1, QString(), 0, chart.SubTitle(), 1, QStringLiteral("x"), 0,
                                   chart.YAxisTitle(), 0, chart.ZAxisTitle()),
                 1);
        // The main title was asked for with flag 1 but with no text, and a title without text is
        // switched off.
        QCOMPARE(std::as_const(chart).ShowMainTitle(), 0);
        QCOMPARE(std::as_const(chart).ShowXAxisTitle(), 1);
        QCOMPARE(chart.ChangeGrid(1, 0, 0, 0, 0, 0, 1), 0);
        QCOMPARE(chart.ChangeGrid(1, 1, 0, 0, 0, 0, 0), 1);
        QCOMPARE(std::as_const(chart).ShowXGridHelp(), 1);
        // Types 2 and 4 return 0, while 6 turns the chart into style 12, the plain pie of the pie
        // tests.
        QCOMPARE(chart.SetBaseType(2), 0);
        QCOMPARE(chart.SetBaseType(4), 0);
        QCOMPARE(chart.SetBaseType(6), 1);
        QCOMPARE(int(*chart.ChartStyle()), 12);
    }

    // A reset keeps what users set on the chart's face and drops the rest.
    void resetKeeps()
    {
        CGVPChartShape chart;
        chart.Create(buildRect(), QString());
        // These settings are given values other than the defaults, so that the checks after the
        // reset can tell a kept value from one set back.
        chart.SetTitle(11, QStringLiteral("kept"));
        chart.SetGap(40, 0);
        *chart.PieHeight() = 33;
        chart.m_nNetSetting = 17;
        chart.m_nSplineResolution = 7;
        chart.m_nBarPercentWidth = 60;
        chart.m_bGrid[1] = 1;
        chart.m_nDataDescr = 5;
        chart.ChangeChart(GVP_CS_LINE);

        auto* table = seriesTable({ { 1, 2 }, { 3, 4 } });
        chart.UpdateData(table);
        QCOMPARE(chart.GetChartData(), table);
        // One holder shows that the chart has taken over the new table, so the test must not
        // delete it.
        QCOMPARE(int(table->m_nRefCount), 1);
        QCOMPARE(int(*chart.ChartStyle()), 0);
        QCOMPARE(chart.GetGap(0), 40);
        // as_const picks the overload that returns the value; on a non-const chart PieHeight
        // returns a pointer, which is what the assignments write through.
        QCOMPARE(std::as_const(chart).PieHeight(), 33);
        QCOMPARE(chart.m_nNetSetting, 17);
        QCOMPARE(chart.m_nDataDescr, 5);
        // Spline resolution 7 goes back to 20, bar width 60 to 100, and the grid switch to 0:
        // these are not among the kept settings.
        QCOMPARE(chart.m_nSplineResolution, 20);
        QCOMPARE(chart.m_nBarPercentWidth, 100);
        QCOMPARE(chart.m_bGrid[1], 0);
        // UpdateData takes the table's titles.
        QCOMPARE(chart.MainTitle(), table->m_strTitle);

        *chart.PieHeight() = 44;
        // Unlike UpdateData, this reset brings no table. The next build therefore makes the
        // default one, whose 4 columns differ from the 2 of the table held before.
        chart.SetChartStyle(GVP_CS_COLUMN);
        QCOMPARE(int(*chart.ChartStyle()), 3);
        QCOMPARE(std::as_const(chart).PieHeight(), 44);
        // The default table the build makes brings its own titles.
        QCOMPARE(chart.MainTitle(), QStringLiteral("IDS_GVP_MSG5"));
        // The reset let go of the table; the build made the default one.
        QCOMPARE(chart.GetColCount(), 4);
        QVERIFY(chartGroup(chart));
    }

    void sharedTableLastHolderDeletes()
    {
        auto* table = seriesTable({ { 1, 2, 3 }, { 2, 3, 1 } });
        // QPointer becomes null when its object is deleted, so the test can observe the deletion
        // without touching freed memory.
        QPointer<CGVPChartData> watch(table);
        auto a = std::make_unique<CGVPChartShape>();
        auto b = std::make_unique<CGVPChartShape>();
        a->Create(*table, GVP_CS_COLUMN, buildRect(), 1, QString());
        b->Create(*table, GVP_CS_PIE, buildRect(), 1, QString());
        QCOMPARE(int(table->m_nRefCount), 2);
        // Rebuilding with another style keeps the table, so the count stays at 2; SetChartStyle
        // below resets the chart and lets go of it.
        QCOMPARE(a->RebuildChartStyle(GVP_CS_LINE), 1);
        QCOMPARE(int(table->m_nRefCount), 2);
        a->SetChartStyle(GVP_CS_AREA);
        QCOMPARE(int(table->m_nRefCount), 1);
        QVERIFY(watch);
        // Chart b is the last holder, so destroying it deletes the table too.
        b.reset();
        QVERIFY(!watch);
    }

    void pieAspectCorrection()
    {
        // Wide chart areas stay; a square one loses a quarter at top and bottom.
        CGVPChartShape chart;
        chart.Create(*seriesTable({ { 1, 2, 3 } }), GVP_CS_COLUMN, buildRect(), 1, QString());
        chart.ChangeChart(GVP_CS_PIE);
        // ChangeChart only marks the change. The next build reads the mark to correct the area,
        // then clears it, so the correction happens once.
        QCOMPARE(chart.m_bStyleChanged, 1);
        chart.BuildChart(0, 0);
        QCOMPARE(chart.m_bStyleChanged, 0);
        // The corrected area is flagged as moved, which is why the second build below does not
        // compute it afresh.
        QCOMPARE(chart.m_bMoved[0], 1);
        const GVPRect corrected = chart.GetChartRect();
        // The same pie without the style change keeps the full height.
        CGVPChartShape plain;
        plain.Create(*seriesTable({ { 1, 2, 3 } }), GVP_CS_COLUMN, buildRect(), 1, QString());
        plain.ChangeChart(GVP_CS_PIE);
        // Clearing the mark by hand gives the uncorrected area to compare with.
        plain.m_bStyleChanged = 0;
        plain.BuildChart(0, 0);
        const GVPRect full = plain.GetChartRect();
        const int h = full.bottom - full.top + 1;
        // Checks the precondition: the area must be more than half as high as it is wide, or there
        // would be no correction to measure.
        QVERIFY(double(h) / (full.right - full.left + 1) > 0.5);
        QCOMPARE(corrected.top, full.top + h / 4);
        QCOMPARE(corrected.bottom, full.bottom - h / 4);
        QCOMPARE(plain.m_bMoved[0], 0);
        // A later build keeps the corrected area.
        chart.BuildChart(0, 0);
        QCOMPARE(chart.GetChartRect().top, corrected.top);
    }

    // ---- blocks ----

    void barLayout_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("overlap");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("gapWidth");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("firstOffset");
        // The slot is 401 / 4 = 100. It holds 3 blocks and a gap of 100 percent of a block, so 100
        // / 4 = 25 each. The first block starts after half the gap, 25 / 2 = 12.
        QTest::newRow("defaults") << 3 << 401 << 4 << 3 << 0 << 100 << 100 << 25 << 25 << 25 << 12;
        // Blocks that overlap by half take 1 + 0.5 + 0.5 = 2 widths, and the gap one more: 100 / 3
        // = 33. The step to the next block is half of that, 16.
        QTest::newRow("overlap 50") << 3 << 401 << 4 << 3 << 50 << 100 << 100 << 33 << 33 << 16 << 16;
        // Stacked series share one block, so the slot is split between one block and one gap, 50
        // each, whatever the number of series.
        QTest::newRow("stacked counts one") << 4 << 401 << 4 << 3 << 0 << 100 << 100 << 50 << 50 << 50 << 25;
        QTest::newRow("no gap") << 3 << 400 << 4 << 4 << 0 << 0 << 100 << 25 << 0 << 25 << 0;
        // A slot of 10 would give blocks of 2.5. The layout instead drops the gap and uses blocks
        // of 3 at a step of 2, so three blocks cover 7 units and stay in the slot.
        QTest::newRow("narrow slots") << 3 << 41 << 4 << 3 << 0 << 100 << 10 << 3 << 0 << 2 << 0;
        // Negative overlap spreads the blocks: three of them, two spaces of half a block and the
        // gap make 5 widths, 40 / 5 = 8, with a step of 8 + 4 = 12.
        QTest::newRow("narrow, negative overlap") << 3 << 81 << 2 << 3 << -50 << 100 << 40 << 8 << 8 << 12 << 4;
        // Without categories there is nothing to divide the width by, so each result is 0.
        QTest::newRow("no categories") << 3 << 401 << 0 << 3 << 0 << 100 << 0 << 0 << 0 << 0 << 0;
    }

    void barLayout()
    {
        QFETCH(int, style);
        QFETCH(int, width);
        QFETCH(int, n);
        QFETCH(int, k);
        QFETCH(int, overlap);
        QFETCH(int, gap);
        QFETCH(int, firstOffset);
        CGVPChartShape chart;
        *chart.ChartStyle() = GVP_CHART_STYLE(style);
        CGVPChartBarDescriptor& d = chart.m_aBarPrimary;
        // Overlap and gap are inputs of Create and must be set before it, as must the style above,
        // which decides whether series share a block.
        d.SetOverlap(overlap);
        d.SetGap(gap);
        // Rectangles include both edges, so the right edge is left + width - 1.
        const GVPRect area(10, 0, 10 + width - 1, 300);
        d.Create(area, n, k);
        QTEST(d.m_nSlotWidth, "slot");
        QTEST(d.m_nBlockWidth, "block");
        QTEST(d.m_nGapWidth, "gapWidth");
        QTEST(d.m_nBarStep, "step");
        QCOMPARE(d.BarLeft(), n ? 10 + firstOffset : 0);
        // The layout works on its own figures and leaves the configured overlap as it was.
        QCOMPARE(d.GetOverlap(), overlap);
    }

    void stackedColumns()
    {
        // 5 and -3 in one category; a third row with 2 stacks on the 5.
        auto chart = built({ { 5, 1 }, { -3, 1 }, { 2, 1 } }, 4);
        CGVGroupShape* g = chartGroup(*chart);
        CGVPChartAxis* y = chart->GetAxis(20);
        // first() is the block of the first category, where the values are 5, -3 and 2.
        const GVPRect up = blocks(g, chart->GetDefaultColor(0)).first();
        const GVPRect down = blocks(g, chart->GetDefaultColor(1)).first();
        const GVPRect top = blocks(g, chart->GetDefaultColor(2)).first();
        QCOMPARE(up.top, y->GetPos(5));
        QCOMPARE(up.bottom, y->GetPos(0));
        // Negative values stack downward from zero on their own, so -3 does not lower the block of
        // 2, which runs from 5 to 7.
        QCOMPARE(down.top, y->GetPos(0));
        QCOMPARE(down.bottom, y->GetPos(-3));
        QCOMPARE(top.bottom, y->GetPos(5));
        // Blocks stop at the plot's top edge.
        QCOMPARE(top.top, std::max(y->GetPos(7), y->m_rcArea.top));
        // Blocks of one stack share their left edge.
        QCOMPARE(up.left, top.left);
    }

    void percentColumnsFill()
    {
        auto chart = built({ { 1, 30 }, { 3, 50 }, { 4, 20 } }, 5);
        CGVGroupShape* g = chartGroup(*chart);
        CGVPChartAxis* y = chart->GetAxis(20);
        for (int c = 0; c < 2; ++c) {
            const GVPRect last = blocks(g, chart->GetDefaultColor(2))[c];
            const GVPRect first = blocks(g, chart->GetDefaultColor(0))[c];
            // The shares of a category add up to 100: 1, 3 and 4 of 8 are 12.5, 37.5 and 50. The
            // last block therefore ends at 100, limited to the plot's top edge because the maximum
            // can land one unit above it.
            QCOMPARE(last.top, std::max(y->GetPos(100), y->m_rcArea.top));
            QCOMPARE(first.bottom, y->GetPos(0));
        }
    }

    void barWidthNarrowsStackedBlocks()
    {
        auto chart = std::make_unique<CGVPChartShape>();
        // Set before Create, because the width is used while the blocks are drawn.
        chart->SetBarPercentWidth(50);
        chart->Create(*seriesTable({ { 3, 4, 5 } }), GVP_CS_COLUMN_STACKED, buildRect(), 1, QString());
        const CGVPChartBarDescriptor& d = chart->m_aBarPrimary;
        const GVPRect b = blocks(chartGroup(*chart), chart->GetDefaultColor(0)).first();
        // A drawn block includes both its edges and is one unit wider than m_nBlockWidth.
        const int w = d.m_nBlockWidth + 1;
        const int narrow = RoundValue(0.5 * w);
        QCOMPARE(b.right - b.left + 1, narrow);
        // The block starts after half the gap, and half of the width it lost is added so that it
        // stays centred in its place.
        const int left = chart->GetAxis(19)->m_rcArea.left + d.m_nGapWidth / 2 + (w - narrow) / 2;
        QCOMPARE(b.left, left);
    }

    void horizontalBarsFromTheTop()
    {
        auto chart = built({ { 3, 4, 5 } }, 6);
        const QVector<GVPRect> b = blocks(chartGroup(*chart), chart->GetDefaultColor(0));
        QCOMPARE(b.size(), 3);
        // The first category has to be the topmost bar, so the category order runs downward.
        QVERIFY(b[0].top < b[1].top && b[1].top < b[2].top);
        CGVPChartAxis* y = chart->GetAxis(20);
        QVERIFY(!y->IsVertical());
        // Here the value axis is horizontal, so bars grow to the right from 0 and the plot's right
        // edge is the limit.
        QCOMPARE(b[2].right, std::min(y->GetPos(5), y->m_rcArea.right));
        QCOMPARE(b[2].left, y->GetPos(0));
    }

    void columnsWithLineRow()
    {
        // The last row is the line: no blocks, a symbol per point, a gap breaks it.
        auto chart = built({ { 3, 4, 5, 6 }, { 2, 5, kGap, 4 } }, 37);
        QCOMPARE(chart->GetLineRowCount(), 1);
        CGVGroupShape* g = chartGroup(*chart);
        const quint32 line = chart->GetDefaultColor(1);
        QCOMPARE(blocks(g, chart->GetDefaultColor(0)).size(), 4);
        QCOMPARE(blocks(g, line).size(), 0);
        // The line row has four columns, but the gap gets no symbol.
        QCOMPARE(symbolCount(g, line), 3);
        // Segments 0-1, then nothing across the gap to 3.
        QVector<QVector<GVPPoint>> segments;
        for (const CGVPathShape* p : lines(g, line)) {
            const QVector<GVPPoint> q = points(p);
            // Only paths of two distinct points are kept, so a path that collapses into one point
            // does not count as a segment.
            if (q.size() == 2 && (q[0].x != q[1].x || q[0].y != q[1].y))
                segments << q;
        }
        QCOMPARE(segments.size(), 1);
        const CGVPChartBarDescriptor& d = chart->m_aBarPrimary;
        // After the build the descriptor stands one slot past the last of the four categories, so
        // going back 4 slots gives the middle of the first and 3 that of the second.
        QCOMPARE(segments[0][0].x, d.Middle() - 4 * d.m_nSlotWidth);
        QCOMPARE(segments[0][1].x, d.Middle() - 3 * d.m_nSlotWidth);
        QCOMPARE(segments[0][1].y, chart->GetAxis(20)->GetPos(5));
    }

    // ---- lines, areas, stock ----

    void lineSplitsAtGaps()
    {
        auto chart = built({ { 1, 2, kGap, 4, 5 }, { 1, kGap, 3, kGap, 5 } }, 0);
        CGVGroupShape* g = chartGroup(*chart);
        // The gap at column 2 cuts the row into 1, 2 and 4, 5, which makes two lines.
        QCOMPARE(lines(g, chart->GetDefaultColor(0)).size(), 2);
        // Single points between gaps draw no line.
        QCOMPARE(lines(g, chart->GetDefaultColor(1)).size(), 0);
    }

    void splineCurvesStopAtTheCap_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("lastColumn");
        // Five points make four intervals, and the resolution is the number of curve points per
        // interval. At 20 the curve reaches the last column, 4.
        QTest::newRow("cubic, every column") << 28 << 20 << 4;
        // Two intervals of 30000 points fit under the cap and a third would exceed it, so the
        // curve ends at column 2.
        QTest::newRow("cubic past the cap") << 28 << 30000 << 2;
        QTest::newRow("B-spline past the cap") << 30 << 30000 << 2;
        // A single interval is already over the cap, so no curve is drawn; -1 marks that case.
        QTest::newRow("one interval past the cap") << 28 << 70000 << -1;
    }

    void splineCurvesStopAtTheCap()
    {
        QFETCH(int, style);
        QFETCH(int, resolution);
        QFETCH(int, lastColumn);
        CGVPChartShape chart;
        chart.m_nSplineResolution = resolution;
        chart.Create(*seriesTable({ { 1, 3, 2, 4, 3 } }), GVP_CHART_STYLE(style), buildRect(), 1, QString());
        const QVector<const CGVPathShape*> l = lines(chartGroup(chart), chart.GetDefaultColor(0));
        if (lastColumn < 0) {
            QVERIFY(l.isEmpty());
            return;
        }
        QCOMPARE(l.size(), 1);
        int count = 0;
        int right = INT_MIN;
        // A path can consist of several polygons, so points are summed and the right edge is taken
        // over all of them.
        const YPLXPolyPolygon& poly = l[0]->GetPathPoly();
        for (quint16 i = 0; i < poly.Count(); ++i) {
            count += poly.GetObject(i)->GetPointCount();
            right = std::max(right, poly.GetObject(i)->GetBoundRect().right);
        }
        QVERIFY(count <= GVP_SPLINE_MAXPOINTS + 16);
        CGVPChartAxis* x = chart.GetAxis(19);
        // Points of a line chart sit on the marks here, so five columns divide the plot's width
        // into 4 steps. The check below allows 2 units for rounding.
        const int step = (x->m_rcArea.right - x->m_rcArea.left + 1) / 4;
        QVERIFY2(std::abs(right - (x->m_rcArea.left + lastColumn * step)) <= 2, qPrintable(QString::number(right)));
    }

    void stackedLineCountsGapsAsZero()
    {
        auto chart = built({ { 1, 2, 3 }, { 1, kGap, 1 } }, 15);
        CGVGroupShape* g = chartGroup(*chart);
        QCOMPARE(symbolCount(g, chart->GetDefaultColor(1)), 3);
        const QVector<const CGVPathShape*> l = lines(g, chart->GetDefaultColor(1));
        QCOMPARE(l.size(), 1);
        const QVector<GVPPoint> p = points(l[0]);
        // At column 1 the second row adds 0 to the 2 below it, so its point lies at 2 and the line
        // goes on through the gap.
        QCOMPARE(p[1].y, chart->GetAxis(20)->GetPos(2));
    }

    void areaDropsToZero()
    {
        auto chart = built({ { 4, kGap, 4 } }, 9);
        CGVGroupShape* g = chartGroup(*chart);
        // The group holds other filled paths too; the fill colour and line width together pick out
        // the area of this row.
        const QVector<const CGVPathShape*> a = paths(g, kFilledPath, [&](const CGVPathShape* p) {
            return quint32(p->GetBkColor()) == chart->GetDefaultColor(0) && p->GetLineWidth() == 3;
        });
        QCOMPARE(a.size(), 1);
        const int zero = chart->GetAxis(20)->GetPos(0);
        bool dropped = false;
        for (const GVPPoint& p : points(a[0]))
            dropped = dropped || (p.y == zero && p.x > chart->GetAxis(20)->m_rcArea.left + 10);
        QVERIFY(dropped);
    }

    void stockLinesAndBoxes()
    {
        // Open, high, low, close per day; day 2 has no values at all.
        auto chart = built({ { 10, 20, kGap }, { 14, 25, kGap }, { 8, 18, kGap }, { 12, 19, kGap } }, 40);
        CGVGroupShape* g = chartGroup(*chart);
        CGVPChartAxis* y = chart->GetAxis(20);
        // A vertical line per day from the lowest to the highest value.
        QSet<QPair<int, int>> spans;
        walk(g, [&](const CGVDrawShape* s) {
            const auto* p = dynamic_cast<const CGVPathShape*>(s);
            if (!p)
                return;
            const QVector<GVPPoint> q = points(p);
            // Two points with the same x make a vertical line. The set stores it from first to
            // last point, which is why the checks name the low value before the high one.
            if (q.size() == 2 && q[0].x == q[1].x)
                spans.insert(qMakePair(q[0].y, q[1].y));
        });
        QVERIFY(spans.contains(qMakePair(y->GetPos(8), y->GetPos(14))));
        QVERIFY(spans.contains(qMakePair(y->GetPos(18), y->GetPos(25))));
        // Day 0 closes above its open, day 1 below: one box in each group.
        int boxes = 0;
        walk(g, [&](const CGVDrawShape* s) {
            // A box begins at the higher of open and close: 12 on day 0, where the close is
            // higher, and 20 on day 1, where the open is. typeid matches this exact class, so
            // shapes of derived classes are not counted.
            if (typeid(*s) == typeid(CGVRectShape) && s->GetSnapRect().top == y->GetPos(12))
                ++boxes;
            if (typeid(*s) == typeid(CGVRectShape) && s->GetSnapRect().top == y->GetPos(20))
                ++boxes;
        });
        QCOMPARE(boxes, 2);
    }

    // ---- XY and net ----

    void xySortsAndClips()
    {
        auto* t = seriesTable({ { 3, 1, 2 }, { 30, 10, 20 } });
        CGVPChartShape chart;
        chart.Create(*t, GVP_CS_XY_LINE_SYMBOLS, buildRect(), 1, QString());
        // The first row holds the x values. The build sorts the table itself by x and moves the y
        // values along, so 1 comes first and brings its 10 with it.
        QCOMPARE(t->Value(0, 0), 1.0);
        QCOMPARE(t->Value(2, 0), 3.0);
        QCOMPARE(t->Value(0, 1), 10.0);
        CGVGroupShape* g = chartGroup(chart);
        // Drawn rows begin with colour 1, since row 0 supplies the x values and draws nothing of
        // its own.
        QCOMPARE(symbolCount(g, chart.GetDefaultColor(1)), 3);
        const QVector<const CGVPathShape*> l = lines(g, chart.GetDefaultColor(1));
        QCOMPARE(l.size(), 1);
        const QVector<GVPPoint> p = points(l[0]);
        QCOMPARE(p.size(), 3);
        QVERIFY(p[0].x < p[1].x && p[1].x < p[2].x);
        QCOMPARE(p[0].y, chart.GetAxis(20)->GetPos(10));
    }

    // An XY cubic spline row of more points than one polyline takes at its
    // resolution is drawn, across the whole x range.
    void xyCubicSplineOfManyPoints()
    {
        QVector<double> xs, ys;
        // x runs from 0 to 3999, and y swings between 10 and 90 through about six waves. At a
        // resolution of 20 the curve would need nearly 80000 points.
        for (int i = 0; i < 4000; ++i) {
            xs << i;
            ys << 50 + 40 * std::sin(i * 0.01);
        }
        CGVPChartShape chart;
        chart.m_nSplineResolution = 20;
        chart.Create(*seriesTable({ xs, ys }), GVP_CS_XY_CUBIC_SPLINE, buildRect(), 1, QString());
        const QVector<const CGVPathShape*> l = lines(chartGroup(chart), chart.GetDefaultColor(1));
        QCOMPARE(l.size(), 1);
        int left = INT_MAX, right = INT_MIN, count = 0;
        const YPLXPolyPolygon& poly = l[0]->GetPathPoly();
        for (quint16 i = 0; i < poly.Count(); ++i) {
            count += poly.GetObject(i)->GetPointCount();
            left = std::min(left, poly.GetObject(i)->GetBoundRect().left);
            right = std::max(right, poly.GetObject(i)->GetBoundRect().right);
        }
        // A curve of a few points could still touch both ends, so a minimum count is required as
        // well.
        QVERIFY(count > 100);
        CGVPChartAxis* x = chart.GetAxis(19);
        QVERIFY2(std::abs(left - x->GetPos(0)) <= 2, qPrintable(QString::number(left)));
        QVERIFY2(std::abs(right - x->GetPos(3999)) <= 2, qPrintable(QString::number(right)));
    }

    void xyClipsAtThePlot()
    {
        // A fixed x range ends before the last point: it gets no symbol and
        // the line stops at the plot's edge.
        CGVPChartShape chart;
        CGVPChartAxis* x = chart.GetAxis(19);
        // With the automatic limits off, the build keeps the range 0 to 5 set here rather than
        // widening it to hold the last x of 7. This has to happen before Create.
        x->m_bAutoMin = x->m_bAutoMax = 0;
        x->m_dMin = 0;
        x->m_dMax = 5;
        chart.Create(*seriesTable({ { 1, 2, 4, 7 }, { 10, 20, 30, 40 } }), GVP_CS_XY_LINE_SYMBOLS, buildRect(), 1,
                     QString());
        CGVGroupShape* g = chartGroup(chart);
        QCOMPARE(x->m_dMax, 5.0);
        QCOMPARE(symbolCount(g, chart.GetDefaultColor(1)), 3);
        const QVector<const CGVPathShape*> l = lines(g, chart.GetDefaultColor(1));
        QCOMPARE(l.size(), 1);
        const QVector<GVPPoint> p = points(l[0]);
        QVERIFY(p.size() >= 3);
        const GVPRect& plot = chart.GetAxis(20)->m_rcArea;
        // The tolerance of one unit at the right and top covers the end of the range, which falls
        // one past the inclusive edge.
        for (const GVPPoint& q : p)
            QVERIFY(q.x >= plot.left && q.x <= plot.right + 1 && q.y >= plot.top - 1 && q.y <= plot.bottom);
        // The third point, x = 4, lies inside the range and keeps its place; clipping only affects
        // the part of the line after it.
        QCOMPARE(p[2].x, x->GetPos(4));
    }

    void xyLogAxisSkipsNonPositive()
    {
        CGVPChartShape chart;
        chart.GetAxis(20)->m_bLogarithmic = 1;
        chart.Create(*seriesTable({ { 1, 2, 3, 4 }, { 10, -1, 100, 0 } }), GVP_CS_XY_LINE_SYMBOLS, buildRect(), 1,
                     QString());
        CGVGroupShape* g = chartGroup(chart);
        // -1 and 0 have no logarithm, so only 10 and 100 get symbols.
        QCOMPARE(symbolCount(g, chart.GetDefaultColor(1)), 2);
    }

    void netClosesToColumnZero()
    {
        auto chart = built({ { 4, 3, kGap, 2, 5 }, { kGap, 3, 3, 3, 3 } }, 22);
        CGVGroupShape* g = chartGroup(*chart);
        const QVector<const CGVPathShape*> a = lines(g, chart->GetDefaultColor(0));
        QCOMPARE(a.size(), 2);
        const QVector<GVPPoint> before = points(a[0]);
        const QVector<GVPPoint> after = points(a[1]);
        QCOMPARE(before.size(), 5);
        // One point more than the piece before the gap: both cover two columns, and this one also
        // runs on to column 0.
        QCOMPARE(after.size(), 6);
        // The piece after the gap closes back to column 0's point.
        QCOMPARE(after.last(), before.first());
        const QVector<const CGVPathShape*> b = lines(g, chart->GetDefaultColor(1));
        QCOMPARE(b.size(), 1);
        const QVector<GVPPoint> open = points(b[0]);
        // Column 0 of this row is a gap, so there is no point to close to, and the last point
        // repeats the one before it.
        QCOMPARE(open.last(), open[open.size() - 2]);
    }

    // ---- pie and donut ----

    void pieOfOneColumnIsACircle()
    {
        auto chart = built({ { 7 } }, 12);
        const QVector<const CGVArcCircShape*> a = arcs(chartGroup(*chart));
        QCOMPARE(a.size(), 1);
        // A single value takes the full turn, which is drawn as kind 4, a whole circle, because a
        // segment with equal start and end angle would not describe one.
        QCOMPARE(a[0]->m_nCircKind, 4);
        QCOMPARE(quint32(a[0]->GetBkColor()), chart->GetDefaultColor(0));
        QCOMPARE(std::as_const(*chart).ShowXAxisTitle(), 0);
    }

    void pieSegments_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("pulled");
        QTest::newRow("plain") << 12 << 0;
        QTest::newRow("first pulled out") << 20 << 1;
        QTest::newRow("all pulled out") << 21 << 3;
    }

    void pieSegments()
    {
        QFETCH(int, style);
        QFETCH(int, pulled);
        // The value table's rows are pie segments with the switch off.
        auto chart = std::make_unique<CGVPChartShape>();
        // Must be set before Create, since it decides how the build reads rows and columns.
        chart->SetSwitchData(0);
        chart->Create(*seriesTable({ { 1 }, { 0 }, { 2 }, { 1 } }), GVP_CHART_STYLE(style), buildRect(), 1,
                      QString());
        const QVector<const CGVArcCircShape*> a = arcs(chartGroup(*chart));
        QCOMPARE(a.size(), 3); // the zero value makes none
        // Angles are in hundredths of a degree and start at 90 degrees. Of the total of 4, the
        // values 1, 2 and 1 take 90, 180 and 90 degrees: 9000 to 18000, then to 36000, then to
        // 45000.
        QCOMPARE(a[0]->m_nStartAngle, qint64(9000));
        QCOMPARE(a[0]->m_nEndAngle, qint64(18000));
        QCOMPARE(a[1]->m_nStartAngle, qint64(18000));
        // The last segment ends a full turn after the first began, so the angle is compared modulo
        // 36000.
        QCOMPARE(a[2]->m_nEndAngle % 36000, qint64(9000));
        const int radius = chart->m_nPieRadius;
        // Pulled-out segments move along their middle angles by 10 percent
        // of the radius; taken back, every segment has the pie's centre.
        const int middles[3] = { 13500, 27000, 40500 };
        QSet<QPair<int, int>> centres;
        for (int i = 0; i < 3; ++i) {
            const int ofs = i < pulled ? 10 : 0;
            const double d = double(ofs) * radius / 100;
            const double m = middles[i] * M_PI / 18000;
            const GVPPoint c = a[i]->GetLogicRect().CenterPoint();
            // Takes the shift back out. The y part has the opposite sign because angles turn
            // counterclockwise while y grows downward.
            centres.insert(qMakePair(c.x - int(d * std::cos(m)), c.y + int(d * std::sin(m))));
            QCOMPARE((a[i]->GetLogicRect().right - a[i]->GetLogicRect().left + 1) / 2, radius);
        }
        // The set removes duplicates, so one entry means that the three segments share a centre.
        QCOMPARE(centres.size(), 1);
        if (pulled) {
            // The pie shrinks so that a pulled-out segment still fits.
            auto plain = std::make_unique<CGVPChartShape>();
            plain->SetSwitchData(0);
            plain->Create(*seriesTable({ { 1 }, { 0 }, { 2 }, { 1 } }), GVP_CS_PIE, buildRect(), 1, QString());
            QVERIFY(plain->m_nPieRadius > radius);
        }
    }

    void donutRings()
    {
        // Two rings (chart columns) of three rows; ring 1 has one value only.
        auto chart = std::make_unique<CGVPChartShape>();
        chart->m_nDataDescrMode = 0;
        chart->Create(*seriesTable({ { 1, 2, 1 }, { 0, 0, 5 } }), GVP_CS_DONUT, buildRect(), 1, QString());
        QCOMPARE(chart->GetColCount(), 2);
        const QVector<const CGVArcCircShape*> a = arcs(chartGroup(*chart));
        // Three arcs for each ring and one for the hole. The zeros of ring 1 still make arcs here,
        // while the zero in the pie above makes none.
        QCOMPARE(a.size(), 3 + 3 + 1);
        const GVPRect outer = a[0]->GetLogicRect();
        // The diameter is split into six parts: two rings on each side and a hole two parts wide.
        // Each ring inward therefore starts W further in, and the hole 2 * W.
        const int W = (outer.right - outer.left) / (2 * 2 + 2);
        QCOMPARE(a[3]->GetLogicRect().left, outer.left + W);
        QCOMPARE(a[6]->GetLogicRect().left, outer.left + 2 * W);
        // Brush type 0 leaves the hole unfilled.
        QCOMPARE(a[6]->GetBrushType(), 0);
        // The last row's only value of ring 1 is the whole band.
        QCOMPARE(a[5]->m_nCircKind, 4);
        QCOMPARE(quint32(a[5]->GetBkColor()), chart->GetDefaultColor(2));
        QCOMPARE(a[0]->m_nStartAngle, qint64(9000));
    }
};

QTEST_MAIN(tst_GVPChartBuild)
#include "tst_gvpchartbuild.moc"
