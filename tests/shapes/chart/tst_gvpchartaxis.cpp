/*
 * Checks chart axes from number range to drawn shapes, using small tables whose results can be
 * worked out by hand. A test puts a table in a chart, lays an axis over a rectangle with
 * Initialise, places its line with SetPosition and, for a value axis, lets CalcValueSteps derive
 * range and steps from the data; the position and stacking tests set the range directly instead.
 * GetPos and Stack then turn values into coordinates, while DrawGrids, CreateMarkDescr and
 * CreateAxis put shapes into lists the test handed in. Axis pointers come from the chart, so they
 * are used only while it lives.
 */
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "shapes/chart/gvpchartaxis.h"
#include "shapes/chart/gvpchartdata.h"
#include "shapes/chart/gvpchartshape.h"
#include "shapes/controls/gvcontrolshapes.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <cmath>

namespace {

const double M = CGVPChartData::kMissing;

// A chart whose one series (table column) holds the values; chart columns
// are the table's rows.
CGVPChartData* series(const QVector<double>& values, int seriesCount = 1)
{
    // Values lie series after series: { 1, 3, 3, -1 } with two series gives 1, 3 and 3, -1. The
    // number of values must be a multiple of seriesCount, because the division drops a remainder
    // while the loop still writes each value.
    auto* table = new CGVPChartData(qint16(seriesCount), qint16(values.size() / seriesCount));
    for (int i = 0; i < values.size(); ++i)
        table->m_values[i] = values[i];
    return table;
}

// Gathers captions in list order, so a comparison also checks the order of drawing. The second
// cast turns away path shapes, which keeps ticks and lines out of the result even where they pass
// the first cast.
QStringList texts(const GVPObjList& list)
{
    QStringList out;
    for (unsigned long i = 0; i < list.count(); ++i)
        if (auto* t = dynamic_cast<CGVTextShape*>(list.GetObj(i)))
            if (!dynamic_cast<CGVPathShape*>(t) && !t->GetObjectCaption().isEmpty())
                out << t->GetObjectCaption();
    return out;
}

// Ticks and axis lines are both path shapes, so the count does not tell them apart.
int countLines(const GVPObjList& list)
{
    int n = 0;
    for (unsigned long i = 0; i < list.count(); ++i)
        if (dynamic_cast<CGVPathShape*>(list.GetObj(i)))
            ++n;
    return n;
}

// The y axis of chart laid over rect with steps computed.
CGVPChartAxis* stepped(CGVPChartShape& chart, const GVPRect& rect, int percent = 0)
{
    // 20 is the object id of the y axis. The order below matters: the steps are computed for an
    // axis that already has its rectangle, its percent mode and its place.
    CGVPChartAxis* y = chart.GetAxis(20);
    y->Initialise(rect, 0, 0, percent, 0, 1);
    // -1 asks for the near edge instead of naming a coordinate; lengthsTicksAndLines shows the
    // other forms.
    y->SetPosition(-1);
    y->CalcValueSteps();
    return y;
}

} // namespace

// The chart axis: ranges, round limits, steps, positions, stacking, and
// its descriptions, ticks and grid lines.
class tst_GVPChartAxis : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the shape classes are registered before a
    // chart creates shapes.
    void initTestCase() { GVControlsRegisterShapes(); }

    void construction()
    {
        CGVPChartShape chart;
        // The partner is stored as a unique id, not as an object id: 4 is what
        // GetUniqueIdByObjectId gives for axis 66.
        QCOMPARE(chart.GetAxis(20)->m_nPartnerId, 4);
        QCOMPARE(chart.GetAxis(66)->m_nPartnerId, 2);
        QCOMPARE(chart.GetAxis(66)->m_bShowAxis, 0);
        QCOMPARE(chart.GetAxis(65)->m_bShowAxis, 0);
        QCOMPARE(chart.GetAxis(20)->m_bAutoOrigin, 0);
        QCOMPARE(chart.GetAxis(19)->m_bAutoOrigin, 1);
        // Vertical axes tick to the left, horizontal ones down.
        QCOMPARE(chart.GetAxis(20)->m_nMainTickLen, -150);
        QCOMPARE(chart.GetAxis(19)->m_nMainTickLen, 150);
        QCOMPARE(chart.GetAxis(19)->m_nHelpTickLen, 100);
        // An object id that belongs to no axis gives the y axis, not null.
        QCOMPARE(chart.GetAxis(20), chart.GetAxis(99));
        QCOMPARE(chart.GetAxisByUID(0), chart.GetAxis(20));
        QCOMPARE(chart.GetAxisByUID(5), chart.GetAxis(65));
        QCOMPARE(CGVPChartAxis::GetUniqueIdByObjectId(66), 4);
        QCOMPARE(CGVPChartAxis::GetUniqueIdByObjectId(65), 5);
        // An unknown object id becomes unique id 0, which GetAxisByUID maps to the y axis, so both
        // lookups fall back to the same axis.
        QCOMPARE(CGVPChartAxis::GetUniqueIdByObjectId(7), 0);
    }

    void ranges_data()
    {
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<int>("logarithmic");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("mainStep");
        QTest::addColumn<double>("helpStep");
        // In the linear rows the main step is a tenth of the range: 12 / 10 = 1.2 here, and (20 -
        // -30) / 10 = 5 in the last row. Positive data still starts at 0.
        QTest::newRow("3 7 12") << QVector<double>{ 3, 7, 12 } << 0 << 0.0 << 12.0 << 1.2 << 0.5;
        // A logarithmic range widens to whole powers of ten, so 3 to 700 becomes 1 to 1000. Its
        // main step of 5 is a factor from one mark to the next, not a distance.
        QTest::newRow("log 3 to 700") << QVector<double>{ 3, 40, 700 } << 1 << 1.0 << 1000.0 << 5.0 << 1.0;
        QTest::newRow("all five") << QVector<double>{ 5, 5, 5 } << 0 << 0.0 << 5.0 << 0.5 << 0.25;
        // Zeros alone would give a range of no width, so the maximum becomes 1 and the steps stay
        // above zero.
        QTest::newRow("all zero") << QVector<double>{ 0, 0, 0 } << 0 << 0.0 << 1.0 << 0.1 << 0.05;
        QTest::newRow("missing skipped") << QVector<double>{ 3, M, 12, 7 } << 0 << 0.0 << 12.0 << 1.2 << 0.5;
        QTest::newRow("negative") << QVector<double>{ -30, 10, 20 } << 0 << -30.0 << 20.0 << 5.0 << 2.5;
    }

    void ranges()
    {
        QFETCH(QVector<double>, values);
        QFETCH(int, logarithmic);
        CGVPChartShape chart;
        chart.SetChartData(series(values), 0);
        // The flag has to be set before stepped(), because the range and steps are computed there
        // and depend on it.
        chart.GetAxis(20)->m_bLogarithmic = logarithmic;
        CGVPChartAxis* y = stepped(chart, GVPRect(0, 0, 500, 400));
        QTEST(y->m_dMin, "min");
        QTEST(y->m_dMax, "max");
        QFETCH(double, mainStep);
        QFETCH(double, helpStep);
        // Steps such as 1.2 have no exact binary form, so they are compared with a tolerance, and
        // the message prints the step that was found.
        QVERIFY2(std::fabs(y->m_dMainStep - mainStep) < 1e-9, qPrintable(QString::number(y->m_dMainStep)));
        QVERIFY2(std::fabs(y->m_dHelpStep - helpStep) < 1e-9, qPrintable(QString::number(y->m_dHelpStep)));
    }

    // Descriptions and grid lines where the axis puts them.
    void descriptionsAndGrids_data()
    {
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<int>("logarithmic");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("mainLines");
        QTest::addColumn<int>("helpLines");
        // Marks stand at 0, 1.2, 2.4, 3.6 and so on up to 12, which makes 11 lines. Labels show
        // them rounded to whole numbers, so 2.4 reads 2, 3.6 reads 4, and 3 and 9 do not occur.
        // Help lines every 0.5 give 12 / 0.5 + 1 = 25.
        QTest::newRow("linear") << QVector<double>{ 3, 7, 12 } << 0
                                << QStringList{ "0", "1", "2", "4", "5", "6", "7", "8", "10", "11", "12" } << 11 << 25;
        // Each mark is five times the one before. After 625 comes 3125, which is past the maximum
        // of 1000, so five lines remain.
        QTest::newRow("log") << QVector<double>{ 3, 40, 700 } << 1 << QStringList{ "1", "5", "25", "125", "625" } << 5
                             << 0;
    }

    void descriptionsAndGrids()
    {
        QFETCH(QVector<double>, values);
        QFETCH(int, logarithmic);
        CGVPChartShape chart;
        chart.SetChartData(series(values), 0);
        chart.GetAxis(20)->m_bLogarithmic = logarithmic;
        CGVPChartAxis* y = stepped(chart, GVPRect(0, 0, 500, 400));
        // Separate lists keep labels, main lines and help lines apart, so that each kind can be
        // counted on its own. They must be set before DrawGrids, which puts its shapes there.
        GVPObjList axisList, mainGrid, helpGrid;
        y->SetAxisList(&axisList);
        y->SetMainGrid(&mainGrid);
        y->SetHelpGrid(&helpGrid);
        y->DrawGrids();
        QTEST(texts(axisList), "labels");
        QTEST(int(mainGrid.count()), "mainLines");
        QTEST(int(helpGrid.count()), "helpLines");
        // Main lines run across the plot at the positions of their values.
        auto* first = dynamic_cast<CGVPathShape*>(mainGrid.GetObj(0));
        QVERIFY(first);
        QCOMPARE(first->GetSnapRect().top, y->GetPos(y->m_dMin));
        // The line begins 4 units outside the plot's left edge at 0 and ends on the right edge at
        // 500.
        QCOMPARE(first->GetSnapRect().left, -4);
        QCOMPARE(first->GetSnapRect().right, 500);
        // The saved settings come back.
        QCOMPARE(y->m_nMainTickFlags, 1);
        mainGrid.Clear();
        helpGrid.Clear();
        axisList.Clear();
    }

    void percentAxisCutsTo100()
    {
        CGVPChartShape chart;
        // Two series; percents are taken against each category's total.
        chart.SetChartData(series({ 1, 3, 3, 1 }, 2), 0);
        // The last argument switches the axis to percent mode, so the range is formed from shares
        // and not from the raw values 1 and 3.
        CGVPChartAxis* y = stepped(chart, GVPRect(0, 0, 500, 400), 1);
        QCOMPARE(y->m_dMin, 0.0);
        QVERIFY(y->m_dMax <= 100.0);
        // The category holds 1 and 3, so 3 is 75 percent of the total of 4.
        QCOMPARE(y->Data2Percent(3, 1, 0), 75.0);
        QCOMPARE(y->GetTotal(0), 4.0);
        // A category of zeros has no total: its values are skipped.
        CGVPChartShape zeros;
        zeros.SetChartData(series({ 0, 0, 0, 0 }, 2), 0);
        CGVPChartAxis* z = stepped(zeros, GVPRect(0, 0, 500, 400), 1);
        QCOMPARE(z->Data2Percent(0, 0, 0), M);
    }

    void positions_data()
    {
        QTest::addColumn<int>("swap");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("pos");
        // Range 0 to 12 over (100, 50)-(300, 250): 201 units each way.
        QTest::newRow("vertical bottom") << 0 << 0.0 << 250;
        // 6 of 12 is half of 201 units, 100.5, which is cut to 100 before it is taken from the
        // bottom edge.
        QTest::newRow("vertical middle") << 0 << 6.0 << 250 - 100;
        // The length counts both edge units, so the maximum lands at 49, one unit above the top
        // edge at 50. Code that draws up to the maximum has to limit the result to the plot.
        QTest::newRow("vertical top") << 0 << 12.0 << 250 - 201;
        QTest::newRow("horizontal left") << 1 << 0.0 << 100;
        QTest::newRow("horizontal third") << 1 << 4.0 << 100 + 67;
        QTest::newRow("missing gives itself") << 0 << M << 250;
    }

    void positions()
    {
        QFETCH(int, swap);
        QFETCH(double, value);
        CGVPChartShape chart;
        CGVPChartAxis* y = chart.GetAxis(20);
        y->Initialise(GVPRect(100, 50, 300, 250), swap, 0, 0, 0, 1);
        // The range is written after Initialise and CalcValueSteps is not run, so the test needs
        // no table and covers the conversion alone.
        y->m_dMin = 0;
        y->m_dMax = 12;
        QTEST(y->GetPos(value), "pos");
    }

    void stack_data()
    {
        QTest::addColumn<int>("swap");
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        // Range -10 to 10 over 200 units from 0 to 199; the last block is judged.
        QTest::newRow("vertical positive") << 0 << QVector<double>{ 5 } << 49 << 99;
        // One value unit is 10 coordinates and zero lies at 99. The 5 covers 49 to 99, and 2.5 on
        // top of it covers 24 to 49, since 199 - 175 = 24.
        QTest::newRow("vertical on top") << 0 << QVector<double>{ 5, 2.5 } << 24 << 49;
        // Zero lies at 100 on a horizontal axis and -5 at 50. The pair holds the smaller
        // coordinate first whatever the sign or direction.
        QTest::newRow("horizontal negative") << 1 << QVector<double>{ -5 } << 50 << 100;
        // A missing value leaves the running total alone and gives an empty block at the top of
        // the stack, here 49 to 49.
        QTest::newRow("missing adds nothing") << 0 << QVector<double>{ 5, M } << 49 << 49;
    }

    void stack()
    {
        QFETCH(int, swap);
        QFETCH(QVector<double>, values);
        CGVPChartShape chart;
        CGVPChartAxis* y = chart.GetAxis(20);
        y->Initialise(GVPRect(0, 0, 199, 199), swap, 0, 0, 0, 1);
        y->m_dMin = -10;
        y->m_dMax = 10;
        // Stack adds to these two running totals, one for each sign, so they must be zero before
        // the first block of a stack.
        y->m_dNegTotal = y->m_dPosTotal = 0;
        std::pair<int, int> block;
        for (double v : values)
            block = y->Stack(v, 1);
        QTEST(block.first, "first");
        QTEST(block.second, "second");
        QVERIFY(block.first <= block.second);
    }

    // Random value sets: the range holds every value, positions run one way
    // and stay inside the plot, and main steps divide the range.
    void randomRanges()
    {
        // The fixed seed repeats the same 300 value sets on each run, so a round named in a
        // failure message can be reproduced.
        QRandomGenerator rng(98);
        for (int round = 0; round < 300; ++round) {
            QVector<double> values;
            const int n = 1 + int(rng.bounded(12));
            // Scales run from 0.001 to 1000. About one round in three spreads values over -scale
            // to scale, the others over 0 to 2 * scale.
            const double scale = std::pow(10.0, int(rng.bounded(7)) - 3);
            const bool negative = rng.bounded(3) == 0;
            for (int i = 0; i < n; ++i)
                values << (rng.generateDouble() * 2 - (negative ? 1 : 0)) * scale;
            CGVPChartShape chart;
            chart.SetChartData(series(values), 0);
            const int w = 60 + int(rng.bounded(440));
            const int h = 60 + int(rng.bounded(440));
            const GVPRect plot(20, 10, 20 + w, 10 + h);
            CGVPChartAxis* y = stepped(chart, plot);
            const QString what = QStringLiteral("round %1: %2..%3 step %4").arg(round).arg(y->m_dMin).arg(y->m_dMax).arg(
                y->m_dMainStep);
            QVERIFY2(y->m_dMin < y->m_dMax, qPrintable(what));
            // Vertical coordinates fall as values rise. Starting at the minimum's position and
            // visiting the values in sorted order, no position may be larger than the one before
            // it.
            int last = y->GetPos(y->m_dMin);
            QCOMPARE(last, plot.bottom);
            std::vector<double> sorted(values.begin(), values.end());
            std::sort(sorted.begin(), sorted.end());
            for (double v : sorted) {
                QVERIFY2(y->m_dMin <= v && v <= y->m_dMax, qPrintable(what));
                const int p = y->GetPos(v);
                QVERIFY2(p <= last && p >= plot.top && p <= plot.bottom, qPrintable(what));
                last = p;
            }
            // The number of steps has to be whole; the allowed error grows with the count because
            // rounding errors grow with it too.
            const double steps = (y->m_dMax - y->m_dMin) / y->m_dMainStep;
            QVERIFY2(std::fabs(steps - std::round(steps)) < 1e-6 * std::max(1.0, steps), qPrintable(what));
        }
    }

    // A category axis of 4 columns: one description per slot, half a slot
    // after its tick; with data on marks the texts sit on the ticks.
    void categoryAxis_data()
    {
        QTest::addColumn<int>("onMarks");
        QTest::addColumn<QList<int>>("centres");
        // The plot is 400 units wide, from 100 to 499. Between marks, four slots of 100 put the
        // first centre at 150. On marks, the four columns span three intervals of 133.3, giving
        // 100, 233, 366 and 500.
        QTest::newRow("between marks") << 0 << QList<int>{ 150, 250, 350, 450 };
        // The last mark lies at left + width, one past the right edge.
        QTest::newRow("on marks") << 1 << QList<int>{ 100, 233, 366, 500 };
    }

    void categoryAxis()
    {
        QFETCH(int, onMarks);
        QFETCH(QList<int>, centres);
        CGVPChartShape chart;
        chart.SetChartData(series({ 1, 2, 3, 4 }), 0);
        CGVPChartAxis* x = chart.GetAxis(19);
        x->Initialise(GVPRect(100, 0, 499, 300), 0, 0, 0, 0, 1);
        x->SetPosition(-1);
        x->m_bTextAxis = 1;
        x->m_bDataOnMarks = onMarks;
        GVPObjList list;
        x->SetAxisList(&list);
        x->DrawGrids();
        QList<int> found;
        for (unsigned long i = 0; i < list.count(); ++i) {
            auto* t = dynamic_cast<CGVTextShape*>(list.GetObj(i));
            if (t && !dynamic_cast<CGVPathShape*>(t)) {
                const GVPRect& r = t->GetSnapRect();
                // The edges are whole units, so adding 1 before halving gives the centre of the
                // span rounded up.
                found << (r.left + r.right + 1) / 2;
                QCOMPARE(r.top, 300);
                // Chart columns are table rows, hence the row names. The index is size() - 1
                // because the entry was appended just above.
                QCOMPARE(t->GetObjectCaption(), QStringLiteral("row%1").arg(found.size() - 1));
            }
        }
        QCOMPARE(found, centres);
        list.Clear();
    }

    void labelsThatOverlapAreDropped()
    {
        CGVPChartShape chart;
        chart.SetChartData(series({ 1, 2 }), 0);
        CGVPChartAxis* x = chart.GetAxis(19);
        x->Initialise(GVPRect(0, 0, 400, 300), 0, 0, 0, 0, 1);
        x->SetPosition(-1);
        GVPObjList list;
        x->SetAxisList(&list);
        // With overlapping turned off, a text that would cover an earlier one is left out, but its
        // tick is still drawn.
        x->m_bLabelsMayOverlap = 0;
        x->CreateMarkDescr(QString(), 100, nullptr);
        x->CreateMarkDescr(QStringLiteral("again"), 100, nullptr);
        // Two ticks, one label: the empty text shows "Label".
        QCOMPARE(texts(list), QStringList{ "Label" });
        QCOMPARE(countLines(list), 2);
        // Without a list the label is dropped at once and only the tick
        // would go anywhere.
        x->SetAxisList(nullptr);
        x->CreateMarkDescr(QStringLiteral("nowhere"), 200, nullptr);
        list.Clear();
    }

    void barTextAxisCountsFromTheTop()
    {
        CGVPChartShape chart;
        chart.SetChartData(series({ 1, 2, 3 }), 0);
        CGVPChartAxis* x = chart.GetAxis(19);
        x->Initialise(GVPRect(0, 0, 400, 300), 1, 0, 0, 0, 1);
        x->SetPosition(-1);
        QCOMPARE(x->IsVertical(), 1);
        x->m_bTextAxis = 1;
        GVPObjList list;
        x->SetAxisList(&list);
        // On this vertical axis the column is 3 minus the value: 1 gives row2 and 3 gives row0.
        // Value 0 would be row 3, past the last of three, so it gets no text.
        x->CreateMarkDescr(0.0, 10);
        x->CreateMarkDescr(1.0, 20);
        x->CreateMarkDescr(3.0, 30);
        QCOMPARE(texts(list), (QStringList{ "row2", "row0" }));
        list.Clear();
    }

    void lengthsTicksAndLines()
    {
        CGVPChartShape chart;
        CGVPChartAxis* y = chart.GetAxis(20);
        CGVPChartAxis* z = chart.GetAxis(21);
        const GVPRect rect(100, 50, 399, 249); // 300 x 200
        y->Initialise(rect, 0, 0, 0, 0, 1);
        QCOMPARE(y->length(), 200);
        y->Initialise(rect, 1, 0, 0, 0, 1);
        QCOMPARE(y->length(), 300);
        // The fifth argument halves the length here, from 200 to 100.
        y->Initialise(rect, 0, 0, 0, 1, 1);
        QCOMPARE(y->length(), 100);
        z->Initialise(rect, 0, 0, 0, 0, 1);
        QCOMPARE(z->length(), 200);
        QCOMPARE(z->GetPos(5), 0);

        // The line sits on the left edge, or the right one on the far side;
        // texts move out with ticks that reach outward.
        y->Initialise(rect, 0, 0, 0, 0, 1);
        // -1 puts the line on the near edge and -2 on the far one. Other numbers, such as 120
        // below, are taken as the coordinate itself.
        y->SetPosition(-1);
        QCOMPARE(y->m_nLinePos, 100);
        QCOMPARE(y->m_nTextPos, 100);
        y->m_nMainTickFlags = 3;
        // The text position is stored, not derived on reading, so it must be recomputed once the
        // tick flags change.
        y->RecalcTextPos();
        QCOMPARE(y->m_nTextPos, 100 - 150);
        y->SetPosition(-2);
        QCOMPARE(y->m_nLinePos, 399);
        // SetArea returns whether the rectangle differs from the current one. A new area also
        // moves a line that sits on an edge: the far side goes from 399 to 10.
        QCOMPARE(y->SetArea(rect), false);
        QCOMPARE(y->SetArea(GVPRect(0, 0, 10, 10)), true);
        QCOMPARE(y->m_nLinePos, 10);
        y->SetPosition(120);
        QCOMPARE(y->m_nLinePos, 120);
        QCOMPARE(y->m_bFarSide, 0);
        // The caller owns the tick that CreateMarks returns. Flags of 3 include the part that
        // reaches outward by the length of 150; with 1 the tick starts on the axis line.
        std::unique_ptr<CGVPathShape> tick(y->CreateMarks(30, -150, 3));
        QCOMPARE(tick->GetSnapRect().left, 120 - 150);
        QCOMPARE(tick->GetSnapRect().right, 124);
        tick.reset(y->CreateMarks(30, -150, 1));
        QCOMPARE(tick->GetSnapRect().left, 120);

        // A crossing line through the plot, beside the axis line.
        y->Initialise(rect, 0, 0, 0, 0, 1);
        y->SetPosition(-1);
        GVPObjList list;
        y->SetAxisList(&list);
        y->CreateAxis(150, 1, 1);
        QCOMPARE(list.count(), 2ul);
        QCOMPARE(list.GetObj(0)->GetSnapRect().left, 100);
        QCOMPARE(list.GetObj(1)->GetSnapRect().left, 150);
        y->CreateAxis(100, 1, 1); // on the edge: no second line
        QCOMPARE(list.count(), 3ul);
        // With both switches at 0 the coordinate moves the axis line itself to 180, instead of
        // adding a crossing line.
        y->CreateAxis(180, 0, 0);
        QCOMPARE(y->m_bPositionSet, 1);
        QCOMPARE(y->m_nLinePos, 180);
        list.Clear();
    }

    void totalsAndColumnSums()
    {
        CGVPChartShape chart;
        // Two series over two categories: 1, 3 and 3, -1.
        chart.SetChartData(series({ 1, 3, 3, -1 }, 2), 0);
        CGVPChartAxis* y = chart.GetAxis(20);
        y->Initialise(GVPRect(0, 0, 100, 100), 0, 0, 0, 0, 1);
        QCOMPARE(y->GetTotal(0), 4.0);
        QCOMPARE(y->GetTotal(1), 4.0);
        // The last argument picks the direction of the totals: 1 sums over a category, 0 over a
        // series. Both add absolute values, so 3 and -1 make 4.
        y->Initialise(GVPRect(0, 0, 100, 100), 0, 0, 0, 0, 0);
        QCOMPARE(y->GetTotal(0), 4.0); // series 0: |1| + |3|
        QCOMPARE(y->GetTotal(1), 4.0); // series 1: |3| + |-1|
        // The share uses the absolute value: 1 of 4 is 25 percent, though the value is -1.
        QCOMPARE(y->Data2Percent(-1, 1, 1), 25.0);
        QCOMPARE(y->StackColData(2, 1, 3), 2.0);
        // The axis keeps a running sum per column: 2 + 5 = 7. InitColStacking clears it, so the
        // same call then gives 5.
        QCOMPARE(y->StackColData(5, 1, 3), 7.0);
        y->InitColStacking(3);
        QCOMPARE(y->StackColData(5, 1, 3), 5.0);
        y->m_dMin = -2;
        y->m_dMax = 8;
        // AdjustOrigin holds the origin inside the range: 0 stays within -2 to 8 and moves up to 2
        // when the minimum is 2. With the maximum at -1, below the minimum, the maximum decides.
        y->AdjustOrigin();
        QCOMPARE(y->m_dOrigin, 0.0);
        y->m_dMin = 2;
        y->AdjustOrigin();
        QCOMPARE(y->m_dOrigin, 2.0);
        y->m_dMax = -1;
        y->AdjustOrigin();
        QCOMPARE(y->m_dOrigin, -1.0);
        // Stacked columns: the range runs from the most negative to the
        // most positive category sum.
        y->Initialise(GVPRect(0, 0, 100, 100), 0, 1, 0, 0, 1);
        // The categories hold 1, 3 and 3, -1. Positive and negative values are summed apart,
        // giving 4 and 0, then 3 and -1, so the range is -1 to 4.
        y->GetMinMaxFromData();
        QCOMPARE(y->m_dMin, -1.0);
        QCOMPARE(y->m_dMax, 4.0);
    }

    void helpersAndPartners()
    {
        QCOMPARE(GVPSizeBounds(M, 3, 1), 0.0);
        QCOMPARE(GVPSizeBounds(3, 3, 1), 0.0);
        QCOMPARE(GVPSizeBounds(0, 3, 1), 0.0);
        QCOMPARE(GVPSizeBounds(2, 3, 1), 3.0);
        QCOMPARE(GVPSizeBounds(2, 3, 0), 2.0);
        // Near 1, doubles lie about 2.2e-16 apart, so 1e-16 vanishes in the sum, while 1e-12 is
        // thousands of spacings and must count as different.
        QVERIFY(GVPapproxEqual(1.0, 1.0 + 1e-16));
        QVERIFY(!GVPapproxEqual(1.0, 1.0 + 1e-12));
        double v = 5;
        // Both helpers change v in place. With the last argument at 1 the step is a factor, 5 * 5
        // = 25; with 0 it is a distance, 25 - 5 = 20.
        QCOMPARE(GVPIncValue(v, 5, 1), 25.0);
        QCOMPARE(GVPDecValue(v, 5, 0), 20.0);

        // The second y axis has no rows and borrows the y axis's range.
        CGVPChartShape chart;
        chart.SetChartData(series({ 3, 7, 12 }), 0);
        // The y axis has to be stepped first, since the second axis takes over the range that it
        // holds by then.
        CGVPChartAxis* y = stepped(chart, GVPRect(0, 0, 500, 400));
        CGVPChartAxis* y2 = chart.GetAxis(66);
        y2->ShowAxis(1);
        y2->Initialise(GVPRect(0, 0, 500, 400), 0, 0, 0, 0, 1);
        y2->CalcValueSteps();
        QCOMPARE(y2->m_bBorrowedRange, 1);
        QCOMPARE(y2->AttachIfNoOwnData(y), 1);
        QCOMPARE(y2->m_dMax, y->m_dMax);
        // An axis with rows of its own refuses to attach and returns 0.
        QCOMPARE(y->AttachIfNoOwnData(y2), 0);
    }
};

// Supplies main() for the test class. The .moc include after it is needed because the Q_OBJECT
// class is declared in a source file, not in a header.
QTEST_MAIN(tst_GVPChartAxis)
#include "tst_gvpchartaxis.moc"
