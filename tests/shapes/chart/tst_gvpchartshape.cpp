/*
 * Tests the chart shape in memory: its settings, how it reads its table, the shapes it makes for
 * texts and symbols, and where the layout puts frame, titles, legend and backplane. A typical
 * layout test sets a style, a table and a chart rectangle, then calls CreateRectsAndTitles, which
 * shrinks that rectangle and adds shapes to the chart. Results are looked up by chart object id or
 * by position among the children, so the order in which shapes are made is tested too. Many
 * expected places follow from text measures of 10 units per character and 22 in height.
 */
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/chart/gvpchartdata.h"
#include "shapes/chart/gvpchartshape.h"
#include "shapes/chart/gvpdatalogbook.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/controls/gvvaluetextshape.h"

#include <QtTest/QtTest>

namespace {

// GVPRect edges are inclusive, and so are the corners of a QRect built from two points. The
// numbers carry over unchanged, whereas a position and a size would need an extra 1.
QRect qr(const GVPRect& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

// A table of `series` columns (chart rows) and `categories` rows.
CGVPChartData* table(int series, int categories)
{
    // The values run from 1 to 7 and start over, so none is zero or negative. The caller gets a
    // raw pointer; SetChartData makes the chart a counted holder of the table.
    auto* t = new CGVPChartData(qint16(series), qint16(categories));
    for (int i = 0; i < t->m_values.size(); ++i)
        t->m_values[i] = 1 + i % 7;
    return t;
}

bool isText(const CGVDrawShape* s)
{
    // 27 is the type identifier a text shape answers with, as textObjects checks.
    return s->GetObjIdentifier() == 27;
}

QVector<QPoint> outline(const CGVPathShape& s)
{
    // Only the first polygon is returned, and a shape without one gives an empty list.
    QVector<QPoint> out;
    const YPLXPolyPolygon& poly = s.GetPathPoly();
    if (poly.Count() == 0)
        return out;
    const YPLXPolygon& p = *poly.GetObject(0);
    for (quint16 i = 0; i < p.GetPointCount(); ++i)
        out << QPoint(p[i].x, p[i].y);
    return out;
}

// A chart laid out on its default table, 550 x 550 from the origin.
struct Laid
{
    CGVPChartShape chart;
    // The rectangle set here is the input of the layout and is overwritten by it: after
    // CreateRectsAndTitles, GetChartRect gives the area left for the plot.
    explicit Laid(int style = 3)
    {
        *chart.ChartStyle() = GVP_CHART_STYLE(style);
        chart.InitChartData(1);
        chart.GetChartRect() = GVPRect(0, 0, 550, 550);
    }
};

} // namespace

// The chart shape: its settings and reads of the table, its texts and
// symbols, and the layout of frame, titles, legend and backplane.
class tst_GVPChartShape : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GVControlsRegisterShapes(); }

    void defaults()
    {
        CGVPChartShape chart;
        QCOMPARE(int(*chart.ChartStyle()), 3);
        QCOMPARE(chart.GetBaseName(), QStringLiteral("chart"));
        QCOMPARE(chart.GetObjIdentifier(), quint16(1));
        QVERIFY(!chart.GetChartData());
        QCOMPARE(chart.GetColCount(), 0);
        QCOMPARE(chart.GetRowCount(), 0);
        // as_const picks the overload that returns the value. The non-const ShowMainTitle returns
        // a pointer, through which other tests write the setting.
        QCOMPARE(std::as_const(chart).ShowMainTitle(), 1);
        QCOMPARE(std::as_const(chart).ShowSubTitle(), 0);
        QCOMPARE(std::as_const(chart).ShowXGridMain(), 1);
        QCOMPARE(std::as_const(chart).ShowYGridMain(), 0);
        QCOMPARE(chart.ShowXDescr(), 1);
        // A new chart still waits for its first build, so it is marked as pending and as not
        // initialized.
        QCOMPARE(chart.m_bRebuildPending, 1);
        QCOMPARE(chart.m_bInitialized, 0);
        QCOMPARE(chart.GetDefaultColorCount(), 12);
        QCOMPARE(chart.GetDefaultColor(0), 0x9999FFu);
        QCOMPARE(chart.GetDefaultColor(11), 0xFFFF00u);
        // Index 13 lies past the 12 default colours and is still answered, so a chart with more
        // rows than colours can ask for each of them.
        QCOMPARE(chart.GetDefaultColor(13), 0x993366u);
        qint16 a, b, c;
        chart.GetAngles(a, b, c);
        QCOMPARE(QList<int>({ a, b, c }), QList<int>({ 100, 250, 0 }));
        QVERIFY(chart.m_pMeasureText);
        QCOMPARE(qr(chart.m_pMeasureText->GetSnapRect()), QRect(QPoint(0, 0), QPoint(10, 10)));
    }

    void accessors()
    {
        CGVPChartShape chart;
        chart.SetShowLegend(0);
        // The getter gives 1 even after SetShowLegend(0). Whether the legend is off shows in the
        // layout, where chartAreaWithoutTitlesAndLegend finds only the frame.
        QCOMPARE(chart.GetShowLegend(), 1);
        QCOMPARE(chart.GetRegressStrId(3), 100);
        // 0 and 101 lie just outside the range of 1 to 100 and leave the width at 100, while 40 is
        // taken as it is.
        chart.SetBarPercentWidth(0);
        chart.SetBarPercentWidth(101);
        QCOMPARE(chart.m_nBarPercentWidth, 100);
        chart.SetBarPercentWidth(40);
        QCOMPARE(chart.m_nBarPercentWidth, 40);
        // Only ids 1 and 2 exist, so the primary descriptor takes them all.
        chart.SetOverlap(30, 0);
        chart.SetGap(50, 3);
        QCOMPARE(chart.m_aBarPrimary.GetOverlap(), 30);
        QCOMPARE(chart.m_aBarPrimary.GetGap(), 50);
        QCOMPARE(chart.m_aBarSecondary.GetGap(), 100);
        chart.SetTitle(16, QStringLiteral("x"));
        // An id that has no title is ignored on writing and gives an empty text on reading.
        chart.SetTitle(99, QStringLiteral("lost"));
        QCOMPARE(chart.GetTitle(16), QStringLiteral("x"));
        QCOMPARE(chart.XAxisTitle(), QStringLiteral("x"));
        QCOMPARE(chart.GetTitle(99), QString());
        chart.SetUseRelativePositions(1);
        // 34 is the legend, whose mark is kept in slot 3. Switching relative positions off clears
        // the mark itself and does not merely disregard it.
        chart.SetHasBeenMoved(34, 1);
        chart.SetHasBeenMoved(13, 1);
        QCOMPARE(chart.m_bMoved[3], 1);
        chart.SetUseRelativePositions(0);
        QCOMPARE(chart.m_bMoved[3], 0);
        // Hiding the Y axis takes its descriptions with it: the 1 set here reads as 0 after
        // ShowYAxis(0).
        chart.ShowYDescr(1);
        chart.ShowYAxis(0);
        QCOMPARE(chart.ShowYDescr(), 0);
        QCOMPARE(chart.HasAxis(20), 0);
        QCOMPARE(chart.HasAxis(19), 1);
        QCOMPARE(chart.HasAxis(21), 0);
        QCOMPARE(chart.HasGrid(22), 1);
        QCOMPARE(chart.HasGrid(23), 0);
        // Without an id the question is whether there is a grid at all, and the X grid alone is
        // enough.
        QCOMPARE(chart.HasGrid(), 1);
        QCOMPARE(chart.CanAxis(4), 1);
        *chart.ChartStyle() = GVP_CS_CUBIC_SPLINE;
        QCOMPARE(chart.CanAxis(4), 0);
        *chart.ChartStyle() = GVP_CS_NET;
        QCOMPARE(chart.CanAxis(1), 0);
        QCOMPARE(chart.HasSecondYAxis(), 0);
        *chart.ChartStyle() = GVP_CS_STOCK_VOLUME;
        QCOMPARE(chart.HasSecondYAxis(), 1);
        *chart.ChartStyle() = GVP_CS_PIE;
        // The X grid setting is still on, but the pie style overrules it. Further down, an X axis
        // title alone does not make HasTitle answer 1 for a pie either.
        QCOMPARE(chart.HasGrid(), 0);
        QCOMPARE(chart.HasTitle(), 1);
        *chart.ShowMainTitle() = 0;
        *chart.ShowXAxisTitle() = 1;
        QCOMPARE(chart.HasTitle(), 0);
    }

    void rowsAndColumns_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("switched");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("value");
        // Table of 3 columns and 4 rows; value asked for chart (column 1, row 2).
        // Switched, the table is asked for (row 2, column 1): table column 2,
        // row 1 holds 9.65; otherwise table column 1, row 2 holds 1.5.
        QTest::newRow("switch set") << 3 << 1 << 4 << 3 << 9.65;
        QTest::newRow("switch clear") << 3 << 0 << 3 << 4 << 1.5;
        // The donut styles turn the switch around: 18 with the switch set reads the table just as
        // the column style does with it clear.
        QTest::newRow("donut inverts") << 18 << 1 << 3 << 4 << 1.5;
        QTest::newRow("donut cleared") << 19 << 0 << 4 << 3 << 9.65;
    }

    void rowsAndColumns()
    {
        QFETCH(int, style);
        QFETCH(int, switched);
        CGVPChartShape chart;
        chart.InitChartData(1);
        *chart.ChartStyle() = GVP_CHART_STYLE(style);
        chart.SetSwitchData(switched);
        // The switch starts out set, so only clearing it counts as a change.
        QCOMPARE(chart.m_bSwitchChanged, switched ? 0 : 1);
        QTEST(chart.GetColCount(), "cols");
        QTEST(chart.GetRowCount(), "rows");
        // The first two arguments are chart column and row. The third, 0 here, asks for the plain
        // value and not for a percentage.
        QTEST(chart.GetData(1, 2, 0, 1), "value");
    }

    void defaultTableAndPercent()
    {
        CGVPChartShape chart;
        chart.InitChartData(0);
        CGVPChartData* t = chart.GetChartData();
        QVERIFY(t);
        QCOMPARE(t->m_nRefCount, quint64(1));
        QCOMPARE(chart.MainTitle(), QStringLiteral("IDS_GVP_MSG5"));
        QCOMPARE(chart.ZAxisTitle(), QStringLiteral("IDS_GVP_MSG6"));
        QCOMPARE(chart.RowText(0), QStringLiteral("IDS_GVP_MSG10"));
        QCOMPARE(chart.ColText(3), QStringLiteral("IDS_GVP_MSG11"));
        QCOMPARE(chart.GetData(0, 0, 0, 1), 9.1);
        // The switch is set from the start, so chart column 3, row 2 is table column 2, row 3.
        QCOMPARE(chart.GetData(3, 2, 0, 1), 6.2);
        // Percent of the category (table row 0: 9.1 + 3.2 + 4.54).
        QVERIFY(std::fabs(chart.GetData(0, 0, 1, 1) - 9.1 / 16.84 * 100) < 1e-9);
        // A second table replaces the first, which had no other holder.
        CGVPChartData* other = table(2, 2);
        other->m_nRefCount = 1; // someone else holds it too
        // The chart adds itself as a holder, 1 to 2, and steps back when null replaces the table,
        // 2 to 1. The count does not reach 0, so the table stays alive and the test has to delete
        // it.
        chart.SetChartData(other, 0);
        QCOMPARE(other->m_nRefCount, quint64(2));
        QCOMPARE(chart.MainTitle(), QStringLiteral("IDS_GVP_MSG5"));
        chart.SetChartData(nullptr, 0);
        QCOMPARE(other->m_nRefCount, quint64(1));
        delete other;
        CGVPChartShape none;
        QCOMPARE(none.ColText(0), none.MainTitle());
        QCOMPARE(none.RowText(0), none.MainTitle());
    }

    void copies()
    {
        CGVPChartShape chart;
        chart.InitChartData(1);
        *chart.ChartStyle() = GVP_CS_LINE;
        chart.m_nSplineOrder = 4;
        chart.SetTitle(12, QStringLiteral("sub"));
        chart.InitDataAttrs();
        chart.SetPieSegOfs(1, 7);
        chart.SetDataLogBook(new CGVPDataLogBook(*chart.GetChartData()));
        chart.GetChartRect() = GVPRect(0, 0, 550, 550);
        // Builds the drawing before the copy is made, so that there are children and ids to
        // duplicate.
        chart.CreateRectsAndTitles(0);
        std::unique_ptr<CGVPChartShape> copy(chart.Copy());
        QCOMPARE(int(*copy->ChartStyle()), 0);
        QCOMPARE(copy->m_nSplineOrder, 4);
        QCOMPARE(copy->SubTitle(), QStringLiteral("sub"));
        // The copy gets its own table with a count of 1 instead of sharing the original's. The log
        // book is not carried over, as the null check below confirms.
        QVERIFY(copy->GetChartData() != chart.GetChartData());
        QCOMPARE(copy->GetChartData()->m_nRefCount, quint64(1));
        QCOMPARE(copy->GetData(0, 0, 0, 1), 9.1);
        QVERIFY(!copy->m_pLogBook);
        QCOMPARE(copy->GetCompCount(), chart.GetCompCount());
        QVERIFY(copy->GetObj(0) != chart.GetObj(0));
        QCOMPARE(copy->m_nPieSegCount, chart.m_nPieSegCount);
        QVERIFY(copy->GetChartObj(11));
        // The ids of the copy must lead to its own shapes. A pointer taken over from the original
        // would dangle once the original deletes its objects.
        QVERIFY(copy->GetChartObj(11) != chart.GetChartObj(11));
        // ClearAll lets go of the table but leaves the drawing in place; DeleteChartObjects then
        // removes the shapes and their ids.
        chart.ClearAll();
        QVERIFY(!chart.GetChartData());
        QVERIFY(chart.GetCompCount() > 0);
        chart.DeleteChartObjects();
        QCOMPARE(chart.GetCompCount(), 0ul);
        QVERIFY(!chart.GetChartObj(11));
    }

    void customProperty()
    {
        CGVPChartShape chart;
        CGVGroupShape group;
        // Comparing with a plain group, and not with a fixed number, keeps the test valid when the
        // group's own properties change.
        group.DoAddCustProp();
        chart.DoAddCustProp();
        QCOMPARE(chart.m_lstCustProps.size(), group.m_lstCustProps.size() + 1);
        QCOMPARE(int(chart.m_lstCustProps.last().nId), 1100);
    }

    // ---- texts ----

    void textSizes()
    {
        CGVPChartShape chart;
        // Five characters of 10 units give 50. The size is that of the unturned text even for the
        // upright orientation; GVPGetRotatedTextSize does the turning.
        QCOMPARE(chart.CalcTextSizeOfOneText(GVP_TEXT_ORIENT_UP, QStringLiteral("abcde"), 0, 0, 0), GVPSize(50, 22));
        // An empty text still measures 10 by 22, so it takes up room in a layout.
        QCOMPARE(chart.CalcTextSizeOfOneText(GVP_TEXT_ORIENT_AUTO, QString(), 0, 0, 0), GVPSize(10, 22));
        // Angles are in hundredths of a degree: 9000 is a quarter turn and swaps width and height.
        // At 4500 a width of 100 gives 100 * 0.7071 = 70.71 both ways, cut to 70.
        QCOMPARE(GVPGetRotatedTextSize(GVPSize(100, 22), 9000), GVPSize(22, 100));
        QCOMPARE(GVPGetRotatedTextSize(GVPSize(100, 22), 0), GVPSize(100, 22));
        QCOMPARE(GVPGetRotatedTextSize(GVPSize(100, 0), 4500), GVPSize(70, 70));
        QCOMPARE(GVPGetTextRotation(GVP_TEXT_ORIENT_UP), 9000);
        QCOMPARE(GVPGetTextRotation(GVP_TEXT_ORIENT_DOWN), 27000);
        QCOMPARE(GVPGetTextRotation(GVP_TEXT_ORIENT_STACKED), 0);
        QCOMPARE(chart.IsDescriptionCenteredUnderDataPoint(), 0);
        *chart.ChartStyle() = GVP_CS_LINE;
        QCOMPARE(chart.IsDescriptionCenteredUnderDataPoint(), 1);
    }

    // The rectangle's top left corner is the anchor point, and the rectangle is moved so that the
    // named corner or side lies there. Top right gives 100 - 41 = 59 and ends at 99, just before
    // the point. Middles use whole halves: 41 / 2 = 20 gives a left edge of 80, and 23 / 2 = 11
    // gives a top of 89.
    void adjustRect_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<QRect>("moved");
        // (100, 100, 140, 122): width 41, height 23.
        QTest::newRow("top left") << 0 << QRect(QPoint(100, 100), QPoint(140, 122));
        QTest::newRow("top right") << 1 << QRect(QPoint(59, 100), QPoint(99, 122));
        QTest::newRow("top middle") << 2 << QRect(QPoint(80, 100), QPoint(120, 122));
        QTest::newRow("left middle") << 3 << QRect(QPoint(100, 89), QPoint(140, 111));
        QTest::newRow("right middle") << 4 << QRect(QPoint(59, 89), QPoint(99, 111));
        QTest::newRow("centre") << 5 << QRect(QPoint(80, 89), QPoint(120, 111));
        QTest::newRow("bottom left") << 6 << QRect(QPoint(100, 77), QPoint(140, 99));
        QTest::newRow("bottom middle") << 7 << QRect(QPoint(80, 77), QPoint(120, 99));
        QTest::newRow("bottom right") << 8 << QRect(QPoint(59, 77), QPoint(99, 99));
        // A value outside the list leaves the rectangle where it is.
        QTest::newRow("unknown anchor") << 12 << QRect(QPoint(100, 100), QPoint(140, 122));
    }

    void adjustRect()
    {
        QFETCH(int, anchor);
        GVPRect r(100, 100, 140, 122);
        GVPAdjustRect(r, GVPChartAdjust(anchor));
        QTEST(qr(r), "moved");
        // The empty marker in right and bottom must survive. Arithmetic on it would turn an empty
        // rectangle into one with seemingly real edges.
        GVPRect empty(5, 5, GVP_RECT_EMPTY, GVP_RECT_EMPTY);
        GVPAdjustRect(empty, GVPChartAdjust(anchor));
        QCOMPARE(empty.right, GVP_RECT_EMPTY);
    }

    void textObjects()
    {
        CGVPChartShape chart;
        std::unique_ptr<CGVValueTextShape> t(
            chart.CreateTextObj(16, GVPPoint(300, 539), QStringLiteral("abcde"), 1, GVP_ADJUST_BOTTOM_MIDDLE, -1));
        QVERIFY(t);
        // The text measures 50 by 22, so its rectangle starts as (300, 539)-(350, 561), 51 wide
        // and 23 high. Bottom middle moves it left by 51 / 2 = 25 and up by 23.
        QCOMPARE(qr(t->GetSnapRect()), QRect(QPoint(275, 516), QPoint(325, 538)));
        QCOMPARE(t->GetObjectCaption(), QStringLiteral("abcde"));
        QCOMPARE(t->GetObjIdentifier(), quint16(27));
        QCOMPARE(chart.GetObjId(t.get()), 16);
        std::unique_ptr<CGVValueTextShape> empty(
            chart.CreateTextObj(1, GVPPoint(0, 0), QString(), 0, GVP_ADJUST_TOP_LEFT, -1));
        // An empty text is captioned Test but keeps the 10 by 22 measured for the empty string.
        QCOMPARE(empty->GetObjectCaption(), QStringLiteral("Test"));
        QCOMPARE(qr(empty->GetSnapRect()), QRect(QPoint(0, 0), QPoint(10, 22)));
        // The chart finds ids by shape pointer, while these two shapes belong to the test and are
        // destroyed before the chart. Their entries are removed first, so the chart is not left
        // with ids for dead shapes.
        chart.ForgetObjId(t.get());
        chart.ForgetObjId(empty.get());
    }

    // ---- symbols ----

    void symbols_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("size");
        QTest::addColumn<QVector<QPoint>>("points");
        // A symbol of size 9 reaches 9 / 2 = 4 units from its centre.
        const int x = 100, y = 100, r = 4;
        using P = QVector<QPoint>;
        QTest::newRow("square") << 0 << 0 << 9
                                << P{ { x - r, y - r }, { x - r, y + r }, { x + r, y + r }, { x + r, y - r }, { x - r, y - r } };
        // The eight kinds repeat by row: 9 % 8 = 1, the diamond.
        QTest::newRow("diamond of row 9") << 0 << 9 << 9
                                          << P{ { x, y - r }, { x + r, y }, { x, y + r }, { x - r, y }, { x, y - r } };
        QTest::newRow("triangle down") << 0 << 2 << 9 << P{ { x - r, y - r }, { x + r, y - r }, { x, y + r }, { x - r, y - r } };
        QTest::newRow("triangle up") << 0 << 3 << 9 << P{ { x - r, y + r }, { x + r, y + r }, { x, y - r }, { x - r, y + r } };
        QTest::newRow("triangle right") << 0 << 4 << 9 << P{ { x - r, y - r }, { x + r, y }, { x - r, y + r }, { x - r, y - r } };
        QTest::newRow("triangle left") << 0 << 5 << 9 << P{ { x + r, y - r }, { x - r, y }, { x + r, y + r }, { x + r, y - r } };
        QTest::newRow("bow tie") << 0 << 6 << 9
                                 << P{ { x - r, y - r }, { x + r, y + r }, { x + r, y - r }, { x - r, y + r }, { x - r, y - r } };
        QTest::newRow("hourglass") << 0 << 7 << 9
                                   << P{ { x - r, y - r }, { x + r, y + r }, { x - r, y + r }, { x + r, y - r }, { x - r, y - r } };
        // Ticks run to the right from the point. With size 16 a short one is 16 / 8 = 2 units and
        // a long one 16 / 4 = 4. The long one is at row 2 in style 39 but at row 3 in style 41.
        QTest::newRow("stock tick") << 39 << 0 << 16 << P{ { x, y }, { x + 2, y } };
        QTest::newRow("stock long tick of row 2") << 39 << 2 << 16 << P{ { x, y }, { x + 4, y } };
        QTest::newRow("volume long tick of row 3") << 41 << 3 << 16 << P{ { x, y }, { x + 4, y } };
        QTest::newRow("volume short tick of row 2") << 41 << 2 << 16 << P{ { x, y }, { x + 2, y } };
    }

    void symbols()
    {
        QFETCH(int, style);
        QFETCH(int, row);
        QFETCH(int, size);
        CGVPChartShape chart;
        *chart.ChartStyle() = GVP_CHART_STYLE(style);
        std::unique_ptr<CGVPathShape> s(chart.CreateSymbol(GVPPoint(100, 100), row, 5, size, 1));
        QVERIFY(s);
        // Made as a fill path (11); without curves the path shape keeps it
        // as a closed polygon (8), closing a tick back on its start.
        QCOMPARE(s->GetObjIdentifier(), quint16(8));
        QFETCH(QVector<QPoint>, points);
        // Only the leading points are compared, since the outline of a tick goes on with the point
        // that closes it.
        QCOMPARE(outline(*s).mid(0, points.size()), points);
        // A negative row has no symbol and gives null, so callers have to check the result.
        QVERIFY(!chart.CreateSymbol(GVPPoint(100, 100), -1, 0, size, 0));
    }

    void symbolList()
    {
        CGVPChartShape chart;
        GVPObjList* list = chart.GetChartShapeList();
        QCOMPARE(list->count(), 8ul);
        QCOMPARE(outline(*static_cast<CGVPathShape*>(list->GetObj(0))).size(), 5);
        *chart.ChartStyle() = GVP_CS_STOCK;
        // The style decides the shapes, so the list is fetched again after the change. It holds 8
        // once more, without the earlier symbols added to it.
        list = chart.GetChartShapeList();
        QCOMPARE(list->count(), 8ul);
        // Ticks of size 6: 6 / 8 = 0 long, 6 / 4 = 1 for row 2 of style 39.
        for (unsigned long i = 0; i < 8; ++i)
            QCOMPARE(outline(*static_cast<CGVPathShape*>(list->GetObj(i))).mid(0, 2),
                     (QVector<QPoint>{ { 0, 0 }, { i == 2 ? 1 : 0, 0 } }));
    }

    // ---- layout ----

    void chartAreaWithoutTitlesAndLegend()
    {
        Laid l;
        *l.chart.ShowMainTitle() = 0;
        l.chart.SetShowLegend(0);
        l.chart.CreateRectsAndTitles(0);
        // The area keeps 10 units from the frame, which ends at 549: 549 - 10 = 539. With no title
        // the top lies another 7 units lower, at 17.
        QCOMPARE(qr(l.chart.GetChartRect()), QRect(QPoint(10, 17), QPoint(539, 539)));
        // The frame is the only child, so neither a title nor a legend was made.
        QCOMPARE(l.chart.GetCompCount(), 1ul);
        QCOMPARE(qr(l.chart.GetObj(0)->GetSnapRect()), QRect(QPoint(0, 0), QPoint(549, 549)));
        QCOMPARE(l.chart.m_szBuild, GVPSize(550, 550));
    }

    void titles_data()
    {
        QTest::addColumn<int>("main");
        QTest::addColumn<int>("sub");
        QTest::addColumn<int>("top");
        // Each title takes its text height of 22 and 20 more, so the area starts at 52 with one
        // title and at 94 with both. A subtitle alone moves up into the first place.
        QTest::newRow("main") << 1 << 0 << 10 + 42;
        QTest::newRow("sub") << 0 << 1 << 10 + 42;
        QTest::newRow("both") << 1 << 1 << 10 + 84;
    }

    void titles()
    {
        QFETCH(int, main);
        QFETCH(int, sub);
        Laid l;
        *l.chart.ShowMainTitle() = main;
        *l.chart.ShowSubTitle() = sub;
        l.chart.SetShowLegend(0);
        l.chart.CreateRectsAndTitles(0);
        QTEST(l.chart.GetChartRect().top, "top");
        CGVDrawShape* title = l.chart.GetChartObj(main ? 11 : 12);
        QVERIFY(title);
        // The title's rectangle spans the whole inset width, 10 to 539, however short the text is;
        // only its height comes from the text.
        QCOMPARE(qr(title->GetSnapRect()), QRect(QPoint(10, 10), QPoint(539, 32)));
        QCOMPARE(title->GetObjectCaption(), main ? l.chart.MainTitle() : l.chart.SubTitle());
        if (main && sub)
            QCOMPARE(l.chart.GetChartObj(12)->GetSnapRect().top, 52);
    }

    void legend_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("series");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("one column") << 3 << 5 << 1 << QStringList{ "Column0", "Column1", "Column2", "Column3", "Column4" };
        QTest::newRow("stacked lists from the top") << 4 << 3 << 1 << QStringList{ "Column2", "Column1", "Column0" };
        QTest::newRow("xy leaves out row 0") << 13 << 3 << 1 << QStringList{ "Column1", "Column2" };
        // For a pie the names come from the 4 categories and not from the 2 series.
        QTest::newRow("pie lists the categories") << 12 << 2 << 1 << QStringList{ "row0", "row1", "row2", "row3" };
        QStringList many;
        for (int i = 0; i < 20; ++i)
            many << QStringLiteral("Column%1").arg(i);
        QTest::newRow("wrapping into two columns") << 3 << 20 << 2 << many;
    }

    void legend()
    {
        QFETCH(int, style);
        QFETCH(int, series);
        QFETCH(QStringList, order);
        CGVPChartShape chart;
        *chart.ChartStyle() = GVP_CHART_STYLE(style);
        chart.SetChartData(table(series, 4), 1);
        chart.GetChartRect() = GVPRect(0, 0, 550, 550);
        *chart.ShowMainTitle() = 0;
        chart.CreateRectsAndTitles(0);
        CGVGroupShape* legend = dynamic_cast<CGVGroupShape*>(chart.GetChartObj(34));
        QVERIFY(legend);
        QStringList shown;
        // Texts with the same left edge stand in one column, so the number of distinct edges is
        // the number of legend columns.
        QList<int> xs;
        for (unsigned long i = 0; i < legend->GetCompCount(); ++i) {
            CGVDrawShape* s = legend->GetObj(i);
            if (isText(s)) {
                shown << s->GetObjectCaption();
                if (!xs.contains(s->GetSnapRect().left))
                    xs << s->GetSnapRect().left;
            }
        }
        QCOMPARE(shown, order);
        QTEST(int(xs.size()), "columns");
        // Keys come first, each in its row's colour, then the frame last.
        CGVDrawShape* key = legend->GetObj(0);
        // The first key belongs to the first entry listed: row 1 for XY, the last series for the
        // stacked style, otherwise row 0.
        const int first = style == 13 ? 1 : style == 4 ? series - 1 : 0;
        if (style != 13 && style != 0)
            QCOMPARE(quint32(key->GetBkColor()), chart.GetDefaultColor(first));
        CGVDrawShape* frame = legend->GetObj(legend->GetCompCount() - 1);
        // The cast is paired with isText so that a text cannot pass for the frame.
        QVERIFY(dynamic_cast<CGVRectShape*>(frame) && !isText(frame));
        // Right middle of the inset rectangle; the chart area gives way.
        const GVPRect r = legend->GetSnapRect();
        const int w = r.right - r.left + 1;
        // Right middle of (10, 10)-(539, 539): the legend ends just inside.
        QCOMPARE(r.right, 538);
        // The inset rectangle is 530 units high, so its middle is 10 + 530 / 2 = 275.
        QCOMPARE(r.top + (r.bottom - r.top + 1) / 2, 275);
        if (style != 12)
            QCOMPARE(chart.GetChartRect().right, 539 - w - 20);
        if (xs.size() == 2) {
            int W = 0;
            for (unsigned long i = 0; i < legend->GetCompCount(); ++i)
                if (isText(legend->GetObj(i)))
                    W = std::max(W, legend->GetObj(i)->GetSnapRect().right - legend->GetObj(i)->GetSnapRect().left);
            // W is the widest text, 80 for the eight characters of Column19, so the second column
            // starts 80 + 25 = 105 units after the first.
            QCOMPARE(xs[1] - xs[0], W + 25);
        }
    }

    // Entries past the columns that fit are left out and their texts
    // dropped; with no room for one column there is no legend at all.
    void legendWithoutRoom_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("entries");
        // 20 texts of 80 x 22: 3 rows in 101 units, and half of 301 units
        // holds one column of W + 4 = 84.
        QTest::newRow("one column of three") << QRect(0, 0, 301, 101) << 3;
        // Half of 101 is 50, less than the 84 one column needs. The -1 marks the case where null
        // is expected.
        QTest::newRow("no column") << QRect(0, 0, 101, 51) << -1;
    }

    void legendWithoutRoom()
    {
        QFETCH(QRect, rect);
        CGVPChartShape chart;
        chart.SetChartData(table(20, 4), 1);
        // Called directly, CreateLegend returns a group that has not been added to the chart, so
        // the test owns it. The right and bottom of a QRect are inclusive: 301 by 101 becomes (0,
        // 0)-(300, 100).
        std::unique_ptr<CGVGroupShape> legend(
            chart.CreateLegend(GVPRect(rect.left(), rect.top(), rect.right(), rect.bottom())));
        QFETCH(int, entries);
        if (entries < 0) {
            QVERIFY(!legend);
            return;
        }
        QVERIFY(legend);
        int texts = 0;
        for (unsigned long i = 0; i < legend->GetCompCount(); ++i)
            texts += isText(legend->GetObj(i)) ? 1 : 0;
        QCOMPARE(texts, entries);
        // Each entry is a key and a text, and the frame is one more: 2 * 3 + 1 = 7. A larger count
        // would mean that dropped entries had left shapes behind.
        QCOMPARE(legend->GetCompCount(), ulong(2 * entries + 1));
    }

    // Parts the user moved keep their stored places while relative
    // positions are on; the chart area comes back from the last build.
    void storedPositions()
    {
        Laid l;
        // The stored places belong to a build of 1100 by 1100, while the chart is now 550 by 550,
        // so both coordinates are halved.
        l.chart.m_szBuild = GVPSize(1100, 1100);
        l.chart.SetUseRelativePositions(1);
        l.chart.SetHasBeenMoved(11, 1);
        l.chart.SetHasBeenMoved(34, 1);
        l.chart.m_ptMainTitle = GVPPoint(200, 400); // (100, 200) in the build space
        l.chart.m_ptLegend = GVPPoint(600, 1080);   // (300, 540): pulled back inside
        l.chart.CreateRectsAndTitles(0);
        CGVDrawShape* title = l.chart.GetChartObj(11);
        // Only the vertical part of the stored title place counts: 400 gives a top of 200, while
        // the title still spans 10 to 539.
        QCOMPARE(qr(title->GetSnapRect()), QRect(QPoint(10, 200), QPoint(539, 222)));
        CGVDrawShape* legend = l.chart.GetChartObj(34);
        const GVPRect r = legend->GetSnapRect();
        QCOMPARE(r.left, 300);
        // From 540 the legend would reach past the lower edge, so it is moved up to end at 549.
        // Its left edge stays at the scaled 300.
        QCOMPARE(r.bottom, 549);
        // Moved parts still take their usual room from the chart area: 42 for the title at the
        // top, and the legend's width plus 20 on the right.
        QCOMPARE(l.chart.GetChartRect().top, 52);
        QCOMPARE(l.chart.GetChartRect().right, 539 - (r.right - r.left + 1) - 20);

        // Without relative positions the same settings are not used.
        Laid plain;
        plain.chart.SetHasBeenMoved(11, 1);
        plain.chart.m_ptMainTitle = GVPPoint(200, 400);
        plain.chart.CreateRectsAndTitles(0);
        QCOMPARE(plain.chart.GetChartObj(11)->GetSnapRect().top, 10);

        // A moved chart area is the last one, or that one scaled.
        Laid moved;
        moved.chart.SetUseRelativePositions(1);
        moved.chart.m_bMoved[0] = 1;
        moved.chart.m_rcLastChart = GVPRect(50, 60, 400, 500);
        moved.chart.m_szBuild = GVPSize(550, 550);
        moved.chart.CreateRectsAndTitles(0);
        QCOMPARE(qr(moved.chart.GetChartRect()), QRect(QPoint(50, 60), QPoint(400, 500)));
        moved.chart.m_szBuild = GVPSize(1100, 275);
        // Each direction has its own factor: 550 / 1100 = 0.5 across and 550 / 275 = 2 down. Left
        // 50 becomes 25 and bottom 500 becomes 1000, which is not held inside the new size.
        moved.chart.ResizeChart(GVPSize(550, 550));
        QCOMPARE(qr(moved.chart.GetChartRect()), QRect(QPoint(25, 120), QPoint(200, 1000)));
    }

    void pieAreaIsCut()
    {
        CGVPChartShape chart;
        *chart.ChartStyle() = GVP_CS_PIE;
        chart.SetChartData(table(3, 4), 1);
        chart.GetChartRect() = GVPRect(0, 0, 550, 550);
        chart.CreateRectsAndTitles(0);
        const GVPRect& a = chart.GetChartRect();
        // Before the cut: (10, 52)-(legend left - 20, 539), height 488.
        QCOMPARE(a.top, 52 + 488 / 4);
        // A quarter of the height, 488 / 4 = 122, goes at the top and again at the bottom, which
        // leaves 174 to 417.
        QCOMPARE(a.bottom, 539 - 488 / 4);
        // The last chart rectangle is stored after the cut, so it is the area really used.
        QCOMPARE(qr(chart.m_rcLastChart), qr(a));
    }

    void axisTitles()
    {
        Laid l;
        *l.chart.ShowXAxisTitle() = 1;
        *l.chart.ShowYAxisTitle() = 1;
        l.chart.SetTitle(16, QStringLiteral("abcde"));
        l.chart.SetTitle(17, QStringLiteral("yy"));
        GVPRect rect(100, 50, 500, 539);
        // Makes the titles and shrinks rect in place. Position2DAxisTitles places titles that
        // already exist, so it has to come second.
        l.chart.Create2DXYTitles(rect, 0);
        // The fourth and fifth layout flags make room for the titles.
        QCOMPARE(rect.bottom, 539 - 22 - 200);
        // The text yy is 20 wide and abcde is 22 high, and 200 more is taken off for each title:
        // the left edge goes to 320 and the bottom to 317.
        QCOMPARE(rect.left, 100 + 20 + 200);
        l.chart.Position2DAxisTitles(GVPRect(100, 50, 500, 300), 0, 100, 539);
        CGVDrawShape* x = l.chart.GetChartObj(16);
        CGVDrawShape* y = l.chart.GetChartObj(17);
        QVERIFY(x && y);
        // The X title is centred on the plot, 100 + 401 / 2 = 300, and sits on 539, which gives
        // the same rectangle as in textObjects.
        QCOMPARE(qr(x->GetSnapRect()), QRect(QPoint(275, 516), QPoint(325, 538)));
        // Left middle on (100, 50 + 251 / 2).
        QCOMPARE(qr(y->GetSnapRect()), QRect(QPoint(100, 175 - 11), QPoint(120, 175 - 11 + 22)));
    }

    void backplane()
    {
        Laid l;
        *l.chart.ShowMainTitle() = 0;
        l.chart.SetShowLegend(0);
        *l.chart.ShowYGridMain() = 1;
        l.chart.CreateRectsAndTitles(0);
        // The plot starts as (10, 17)-(539, 539) and is changed in place while the backplane is
        // made, so the checks below use the reduced rectangle.
        GVPRect plot = l.chart.GetChartRect();
        CGVGroupShape* group = nullptr;
        GVPObjList* list = nullptr;
        GVPCreateChartGroup(group, list, plot);
        l.chart.Create2DBackplane(plot, *list, 1, 0);
        l.chart.AddShape(group);
        // The wall on the plot, then the grid groups, then the axes.
        CGVDrawShape* wall = list->GetObj(0);
        QCOMPARE(qr(wall->GetSnapRect()), qr(plot));
        QCOMPARE(quint32(wall->GetBkColor()), 0xEEEFFFu);
        auto* yGrid = dynamic_cast<CGVGroupShape*>(list->GetObj(1));
        auto* xGrid = dynamic_cast<CGVGroupShape*>(list->GetObj(2));
        QVERIFY(yGrid && xGrid);
        // The chart knows its groups by the ids it made them with.
        QCOMPARE(GVPGetObjWithId(49, *list, &l.chart), yGrid);
        QCOMPARE(GVPGetObjWithId(50, *list, &l.chart), xGrid);
        QVERIFY(GVPGetObjWithId(19, *list, &l.chart));
        QVERIFY(GVPGetObjWithId(20, *list, &l.chart));
        QVERIFY(!GVPGetObjWithId(65, *list, &l.chart));
        // Without the chart the type identifiers answer: groups are 1.
        QCOMPARE(GVPGetObjWithId(1, *list), list->GetObj(1));
        CGVPChartAxis* y = l.chart.GetAxis(20);
        CGVPChartAxis* x = l.chart.GetAxis(19);
        // Default table: values up to 9.65 give 0 to 10.
        QCOMPARE(y->m_dMin, 0.0);
        QCOMPARE(y->m_dMax, 10.0);
        QVERIFY(yGrid->GetCompCount() >= 3);
        for (unsigned long i = 0; i < yGrid->GetCompCount(); ++i) {
            const GVPRect& r = yGrid->GetObj(i)->GetSnapRect();
            // Line i lies where the axis puts the value minimum + i * main step, so grid and axis
            // must agree on one scale.
            QCOMPARE(r.top, y->GetPos(y->m_dMin + i * y->m_dMainStep));
            QCOMPARE(r.right, plot.right);
        }
        // One vertical line per category boundary: 4 categories, 5 lines.
        QCOMPARE(xGrid->GetCompCount(), 5ul);
        QCOMPARE(xGrid->GetObj(0)->GetSnapRect().left, plot.left);
        // Room for the axis texts comes off the left and the bottom, so those two edges must have
        // moved inwards; right and top may stay where they were.
        QVERIFY(plot.left > 17 && plot.bottom < 539 && plot.right <= 539 && plot.top >= 17);
        QCOMPARE(x->m_bTextAxis, 1);
        // Axis descriptions: category texts under the plot.
        QStringList categories;
        // Collects the texts that start at or below the plot's lower edge, which leaves out those
        // beside the plot on the value axis.
        for (unsigned long i = 0; i < list->count(); ++i)
            if (auto* g = dynamic_cast<CGVGroupShape*>(list->GetObj(i)))
                for (unsigned long k = 0; k < g->GetCompCount(); ++k)
                    if (isText(g->GetObj(k)) && g->GetObj(k)->GetSnapRect().top >= plot.bottom)
                        categories << g->GetObj(k)->GetObjectCaption();
        // The four categories of the default table share one caption, so this checks their number
        // as much as their text. The outer parentheses keep the commas inside the braces from
        // splitting the macro's arguments.
        QCOMPARE(categories, (QStringList{ "IDS_GVP_MSG11", "IDS_GVP_MSG11", "IDS_GVP_MSG11", "IDS_GVP_MSG11" }));
    }
};

// The test class with Q_OBJECT is defined in this .cpp, so its moc output is included after it;
// the private slots are found through that generated code.
QTEST_MAIN(tst_GVPChartShape)
#include "tst_gvpchartshape.moc"
