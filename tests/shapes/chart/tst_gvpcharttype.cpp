/*
 * Pins down what each chart style number means to two separate classes. CGVPChartType answers
 * through static functions and also splits a style into fields from which it composes the number
 * again; CGVPChartShape has its own predicates, some of which also depend on the row. The expected
 * answers are written out as tables and number sets, and the places where the two classes differ
 * are tested as such, so bringing one into line with the other makes tests fail.
 */
#include "shapes/chart/gvpchartshape.h"
#include "shapes/chart/gvpcharttype.h"
#include "shapes/controls/gvcontrolshapes.h"

#include <QtTest/QtTest>

namespace {

// Styles as sets of numbers, written out from the style table.
QSet<int> set(std::initializer_list<int> l)
{
    return QSet<int>(l.begin(), l.end());
}

// Both ends are included: range(39, 42) holds 39, 40, 41 and 42. With lo above hi the set is
// empty.
QSet<int> range(int lo, int hi)
{
    QSet<int> s;
    for (int i = lo; i <= hi; ++i)
        s.insert(i);
    return s;
}

} // namespace

// The 44 chart styles: the style class's properties and composition, and
// the chart shape's own predicate set, one table row per style.
class tst_GVPChartType : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GVControlsRegisterShapes(); }

    // The order of the columns is kept in three places, the addColumn calls, the table and the
    // stream below. All of them are int, so a swap would compile and only test the wrong property.
    void styleClass_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("symbols");
        QTest::addColumn<int>("stacked");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("vertical");
        QTest::addColumn<int>("donut");
        QTest::addColumn<int>("spline");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("openClose");
        // style, base, sym, stk, pct, lines, vert, donut, spline, variant, volume, open-close
        const int rows[44][12] = {
            { 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0 },   { 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0 },
            { 2, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0 },   { 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
            { 4, 4, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0 },   { 5, 4, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0 },
            { 6, 5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0 },   { 7, 5, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0 },
            { 8, 5, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0 },   { 9, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
            { 10, 3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0 },  { 11, 3, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0 },
            { 12, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },  { 13, 7, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0 },
            { 14, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0 },  { 15, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0 },
            { 16, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0 },  { 17, 7, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
            { 18, 6, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0 },  { 19, 6, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0 },
            { 20, 6, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0 },  { 21, 6, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0 },
            { 22, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },  { 23, 8, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
            { 24, 8, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0 },  { 25, 8, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0 },
            { 26, 8, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0 },  { 27, 8, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0 },
            { 28, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0 },  { 29, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0 },
            { 30, 1, 0, 0, 0, 1, 0, 0, 2, 0, 0, 0 },  { 31, 1, 1, 0, 0, 1, 0, 0, 2, 0, 0, 0 },
            { 32, 7, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0 },  { 33, 7, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0 },
            { 34, 7, 0, 0, 0, 1, 0, 0, 2, 0, 0, 0 },  { 35, 7, 1, 0, 0, 1, 0, 0, 2, 0, 0, 0 },
            { 36, 7, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0 },  { 37, 4, 1, 0, 0, 0, 0, 0, 0, 4, 0, 0 },
            { 38, 4, 1, 1, 0, 0, 0, 0, 0, 5, 0, 0 },  { 39, 10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
            { 40, 10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1 }, { 41, 10, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0 },
            { 42, 10, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1 }, { 43, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
        };
        // The style number becomes the name of the row, so a failure says which style broke.
        for (const auto& r : rows)
            QTest::addRow("style %d", r[0]) << r[0] << r[1] << r[2] << r[3] << r[4] << r[5] << r[6] << r[7] << r[8]
                                             << r[9] << r[10] << r[11];
    }

    // Checks each style twice: first through the static functions, then through the fields that
    // SetType leaves in an object.
    void styleClass()
    {
        QFETCH(int, style);
        QFETCH(int, base);
        QFETCH(int, symbols);
        QFETCH(int, stacked);
        QFETCH(int, percent);
        QFETCH(int, lines);
        QFETCH(int, vertical);
        QFETCH(int, donut);
        QFETCH(int, spline);
        QFETCH(int, variant);
        QFETCH(int, volume);
        QFETCH(int, openClose);
        QCOMPARE(CGVPChartType::GetBaseType(style), base);
        QCOMPARE(CGVPChartType::HasSymbols(style), symbols);
        QCOMPARE(CGVPChartType::IsStacked(style), stacked);
        QCOMPARE(CGVPChartType::IsPercent(style), percent);
        QCOMPARE(CGVPChartType::HasLines(style), lines);
        QCOMPARE(CGVPChartType::IsVertical(style), vertical);
        QCOMPARE(CGVPChartType::IsDonut(style), donut);
        QCOMPARE(CGVPChartType::GetSplineType(style), spline);
        // Two spline types exist, 1 and 2, and HasSplines reduces both to 1.
        QCOMPARE(CGVPChartType::HasSplines(style), spline ? 1 : 0);
        QCOMPARE(CGVPChartType::Is3D(style), 0);

        CGVPChartType t;
        // Init comes before SetType because SetType alone does not reset every field, as
        // styleClassQuirks shows.
        t.Init();
        t.SetType(style);
        QCOMPARE(t.m_nBaseType, base);
        // The symbol mode is no yes/no value: -2 stands for a style with symbols and -3 for one
        // without.
        QCOMPARE(t.m_nSymbolMode, symbols ? -2 : -3);
        QCOMPARE(t.m_bStacked, stacked);
        QCOMPARE(t.m_bPercent, percent);
        QCOMPARE(t.m_bLines, lines);
        QCOMPARE(t.m_nVariant, variant);
        QCOMPARE(t.m_bStockVolume, volume);
        QCOMPARE(t.m_bStockOpenClose, openClose);
        // The style is put together from the fields, so they must tell apart styles of one base: 3
        // and 37 both have base 4 and differ in symbols and variant.
        QCOMPARE(int(t.GetChartStyle()), style);
        // CleanUp must leave the style as it was, hence the second look at it.
        QCOMPARE(t.CleanUp(), 1);
        QCOMPARE(int(t.GetChartStyle()), style);
    }

    void styleClassQuirks()
    {
        // The values a new object has before any Init or SetType.
        CGVPChartType t;
        QCOMPARE(t.m_nSymbolMode, -2);
        QCOMPARE(t.m_nReserved, -1);
        QCOMPARE(t.m_nBaseType, 3);
        // Above 43 there is no style.
        QCOMPARE(CGVPChartType::GetBaseType(44), 0);
        QCOMPARE(CGVPChartType::GetBaseType(99), 0);
        // 17 and 36 share base 7 and are opposites: 17 has symbols without lines, 36 lines without
        // symbols.
        QCOMPARE(CGVPChartType::HasLines(17), 0);
        QCOMPARE(CGVPChartType::HasLines(36), 1);
        QCOMPARE(CGVPChartType::HasSymbols(36), 0);

        // Open-close stays from 40, the donut variant wins the composition.
        t.Init();
        t.SetType(40);
        t.SetType(19);
        // Style 19 has no open-close in the table, so this 1 is left over from style 40.
        QCOMPARE(t.m_bStockOpenClose, 1);
        QCOMPARE(int(t.GetChartStyle()), 19);
        // Without Init the pie variant survives a stock style and wins.
        t.Init();
        t.SetType(20);
        t.SetType(41);
        // The second SetType asked for 41 and the object still says 20. An object used for several
        // styles needs Init before each SetType.
        QCOMPARE(int(t.GetChartStyle()), 20);
    }

    // Bases 2, 4, 5 and 11 and the unknown 0 and 77 all lead to style 3. Base 9 does not occur in
    // the table above, but it is the number the chart shape gives to donuts, and it leads to style
    // 18.
    void defaultBaseType_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("style");
        const int rows[][2] = { { 1, 0 }, { 2, 3 }, { 3, 9 }, { 4, 3 }, { 5, 3 }, { 6, 12 }, { 7, 13 },
                                { 8, 22 }, { 9, 18 }, { 10, 39 }, { 11, 3 }, { 0, 3 }, { 77, 3 } };
        for (const auto& r : rows)
            QTest::addRow("base %d", r[0]) << r[0] << r[1];
    }

    void defaultBaseType()
    {
        QFETCH(int, base);
        QFETCH(int, style);
        CGVPChartType t;
        // Style 5 is stacked and percent with base 4. Asking for base 4 gives 3, so both
        // properties are dropped even when the base stays. No row expects 5, so the return value
        // is 0 throughout; the 1 is tested in defaultBaseTypeKeepsCurrent.
        t.SetType(5);
        const int same = t.SetDefaultBaseType(base);
        QCOMPARE(int(t.GetChartStyle()), style);
        QCOMPARE(same, style == 5 ? 1 : 0);
    }

    // -1 means the base the object already has. Style 24 has base 8, whose default is 22, so the
    // first call changes the style and returns 0; the second finds 22 in place and returns 1.
    void defaultBaseTypeKeepsCurrent()
    {
        CGVPChartType t;
        t.SetType(24);
        QCOMPARE(t.SetDefaultBaseType(-1), 0);
        QCOMPARE(int(t.GetChartStyle()), 22);
        QCOMPARE(t.SetDefaultBaseType(-1), 1);
    }

    // The chart shape's own set, checked style by style against the lists.
    void shapePredicates_data()
    {
        QTest::addColumn<int>("style");
        // Runs past 43, the last style, to fix the answers for unknown numbers as well.
        for (int s = 0; s <= 45; ++s)
            QTest::addRow("style %d", s) << s;
        QTest::addRow("style 99") << 99;
    }

    void shapePredicates()
    {
        QFETCH(int, style);
        // ChartStyle returns a pointer, and the style is set by writing through it.
        CGVPChartShape chart;
        *chart.ChartStyle() = GVP_CHART_STYLE(style);
        const auto is = [style](const QSet<int>& s) { return s.contains(style) ? 1 : 0; };
        // Holds the style itself when it is above 43, for example {44}, and is empty otherwise.
        // Added to a list, it expects 1 for unknown styles too.
        const QSet<int> above21 = style > 43 ? set({ style }) : QSet<int>();
        QCOMPARE(chart.IsBar(), is(set({ 6, 7, 8 })));
        QCOMPARE(chart.IsArea(0), is(set({ 9, 10, 11 })));
        QCOMPARE(chart.IsStackedChart(), is(set({ 1, 2, 4, 5, 7, 8, 10, 11, 38 })));
        QCOMPARE(chart.IsPercent(), is(set({ 2, 5, 8, 11 })));
        QCOMPARE(chart.IsPercentChart(), is(set({ 2, 5, 8, 11 })));
        // Wider than IsStackedChart by 15, 24 and 25, so the two cannot stand in for each other.
        QCOMPARE(chart.IsStacked(), is(set({ 1, 2, 4, 5, 7, 8, 10, 11, 15, 24, 25, 38 })));
        // Adding sets unites them. The result is every style but 12 and 18 to 21, exactly those
        // IsPieOrDonutChart takes.
        QCOMPARE(chart.IsAxisChart(), is(range(0, 11) + range(13, 17) + range(22, 43) + above21));
        QCOMPARE(chart.IsPieOrDonutChart(), is(set({ 12, 18, 19, 20, 21 })));
        QCOMPARE(chart.IsPieChart(), is(set({ 12, 20, 21 })));
        // The styles of base 7, and 43, which has base 11.
        QCOMPARE(chart.IsXYChart(), is(set({ 13, 17, 32, 33, 34, 35, 36, 43 })));
        QCOMPARE(chart.IsNetChart(), is(range(22, 27)));
        QCOMPARE(chart.IsSplineChart(), is(range(28, 35)));
        // No stacked style is in this list, and the plain area 9 and the mixed style 37 are left
        // out too.
        QCOMPARE(chart.IsStatisticChart(), is(set({ 0, 3, 6, 13, 14, 17 }) + range(28, 36) + range(39, 42)));
        // The axis styles less 2, 5, 8 and 11, the ones the shape counts as percent.
        QCOMPARE(chart.IsSignedChart(),
                 is(set({ 0, 1, 3, 4, 6, 7, 9, 10 }) + range(13, 17) + range(22, 43) + above21));
        QCOMPARE(chart.HasStockLines(), is(range(39, 42)));
        // Rectangles go with the open-close column of the style table and bars with its volume
        // column, so 42 has both.
        QCOMPARE(chart.HasStockRects(), is(set({ 40, 42 })));
        QCOMPARE(chart.HasStockBars(), is(set({ 41, 42 })));
        QCOMPARE(chart.HasDefaultGrayArea(), is(range(22, 27)));
        QCOMPARE(chart.HasDefaultGrayWall(), is(range(0, 2) + range(13, 17) + range(28, 36)));
        // These three give the same answer for every style tested, unknown ones included.
        QCOMPARE(chart.IsNegativeChart(), 1);
        QCOMPARE(chart.Is3DChart(), 0);
        QCOMPARE(chart.IsFlat3DChart(), 0);
        // The shape's base type: donuts are 9 here, 6 in the style class.
        const int base = (style == 18 || style == 19) ? 9 : CGVPChartType::GetBaseType(style);
        QCOMPARE(chart.GetBaseType(), base);
        // A style pointer wins over the shape's style.
        const GVP_CHART_STYLE pie = GVP_CS_PIE;
        QCOMPARE(chart.IsPieChart(&pie), 1);
        QCOMPARE(chart.IsAxisChart(&pie), 0);
    }

    void predicateSetsDisagree()
    {
        CGVPChartShape chart;
        const GVP_CHART_STYLE donut = GVP_CS_DONUT;
        QCOMPARE(chart.GetBaseType(&donut), 9);
        QCOMPARE(CGVPChartType::GetBaseType(18), 6);
        // For these styles the shape says neither stacked nor percent while the style class says
        // both, so moving a caller from one class to the other changes its result.
        for (GVP_CHART_STYLE s : { GVP_CS_LINE_SYMBOLS_PERCENT, GVP_CS_NET_PERCENT, GVP_CS_NET_SYMBOLS_PERCENT }) {
            QCOMPARE(chart.IsStacked(&s), 0);
            QCOMPARE(chart.IsPercent(&s), 0);
            QCOMPARE(CGVPChartType::IsStacked(s), 1);
            QCOMPARE(CGVPChartType::IsPercent(s), 1);
        }
        const GVP_CHART_STYLE big = GVP_CHART_STYLE(99);
        // An unknown style passes as an axis chart although its base is 0, so this predicate does
        // not prove that a style exists.
        QCOMPARE(chart.IsAxisChart(&big), 1);
        QCOMPARE(chart.GetBaseType(&big), 0);
    }

    // The row-dependent predicates of the mixed and stock styles.
    void rowPredicates_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("lineRows");
        QTest::addColumn<QString>("isLine");
        QTest::addColumn<QString>("isCol");
        QTest::addColumn<QString>("symbols");
        QTest::addColumn<QString>("rowStyle");
        // Three chart rows; one string character per row.
        QTest::newRow("columns") << 3 << 0 << "000" << "111" << "000" << "3 3 3";
        QTest::newRow("lines") << 0 << 0 << "111" << "000" << "000" << "0 0 0";
        // Line rows are counted from the end: with 1 of 3, row 2 is the line and takes style 14,
        // while rows 0 and 1 stay columns of style 3.
        QTest::newRow("columns and one line") << 37 << 1 << "001" << "110" << "001" << "3 3 14";
        QTest::newRow("stacked and two lines") << 38 << 2 << "011" << "100" << "011" << "4 14 14";
        // The first row is the column and the others are lines without any line row count, and
        // each row keeps style 41 instead of splitting into 3 and 14.
        QTest::newRow("stock volume") << 41 << 0 << "011" << "100" << "011" << "41 41 41";
        QTest::newRow("stock") << 39 << 0 << "111" << "000" << "111" << "39 39 39";
        // Bars are neither line nor column rows, so both answers are 0.
        QTest::newRow("bars") << 6 << 0 << "000" << "000" << "000" << "6 6 6";
    }

    void rowPredicates()
    {
        QFETCH(int, style);
        QFETCH(int, lineRows);
        QFETCH(QString, isLine);
        QFETCH(QString, isCol);
        QFETCH(QString, symbols);
        QFETCH(QString, rowStyle);
        CGVPChartShape chart;
        chart.InitChartData(1); // 3 chart rows with the switch set
        // The strings in the table and the loop below both count on three rows.
        QCOMPARE(chart.GetRowCount(), 3);
        *chart.ChartStyle() = GVP_CHART_STYLE(style);
        chart.m_nLineRowCount = lineRows;
        QString line, col, sym;
        QStringList styles;
        // Each row adds one digit to each string, so a failed comparison shows the answers for all
        // rows at once.
        for (int r = 0; r < 3; ++r) {
            line += QString::number(chart.IsLine(r));
            col += QString::number(chart.IsCol(r));
            sym += QString::number(chart.HasSymbols(r));
            styles << QString::number(chart.GetRowChartStyle(r));
        }
        QCOMPARE(line, isLine);
        QCOMPARE(col, isCol);
        QCOMPARE(sym, symbols);
        QCOMPARE(styles.join(' '), rowStyle);
    }
};

QTEST_MAIN(tst_GVPChartType)
#include "tst_gvpcharttype.moc"
