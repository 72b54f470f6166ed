/*
 * Checks the text and place of data labels, first on single records and then on whole charts. A
 * GVPDataDescription goes to CreateDataDescr(), which leaves the label in its shape field;
 * GVPSegmentDescr() can then move that label to a pie or donut segment, while Dirty2D() takes
 * groups of records, corrects their percent texts and puts the labels into lists. Results are read
 * back by walking the shape tree for captions and bold weight.
 */
#include "chartbuildfixture.h"

#include "shapes/chart/gvpchartlabels.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/controls/gvvaluetextshape.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

QString textOf(const CGVDrawShape* s)
{
    if (const auto* t = dynamic_cast<const CGVValueTextShape*>(s))
        return t->GetObjectCaption();
    return QString();
}

// Captions come in the order in which walk() visits the shapes, and the tests compare whole lists,
// so a changed insertion order fails them too.
QStringList texts(const CGVDrawShape* root)
{
    QStringList out;
    walk(root, [&](const CGVDrawShape* s) {
        if (dynamic_cast<const CGVValueTextShape*>(s))
            out << textOf(s);
    });
    return out;
}

// Data labels have weight 700, as labelText() checks, but a net's column names are bold as well
// and are counted with them.
int boldTexts(const CGVDrawShape* root)
{
    int n = 0;
    walk(root, [&](const CGVDrawShape* s) {
        if (dynamic_cast<const CGVValueTextShape*>(s) && s->GetWeight() == 700)
            ++n;
    });
    return n;
}

} // namespace

// Data labels: their texts and places, the segment labels of pies and
// donuts, and the rule that percent labels add up to 100.
class tst_GVPChartLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GVControlsRegisterShapes(); }

    void labelText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Kinds 0 and 1 round to whole numbers, 12.4 to 12 and 12.6 to 13, while the percent kinds
        // keep two decimals, 33.456 to 33.46.
        QTest::newRow("kind 0") << 0 << 12.4 << "Data 12";
        QTest::newRow("kind 1") << 1 << 12.6 << "13";
        QTest::newRow("kind 7") << 7 << -2.0 << "-2";
        QTest::newRow("kind 5") << 5 << 33.456 << "33.46%";
        QTest::newRow("kind 2 without axis") << 2 << 10.0 << "10.00%";
        QTest::newRow("above 7") << 9 << 4.0 << "Data 4";
    }

    void labelText()
    {
        QFETCH(int, kind);
        QFETCH(double, value);
        CGVPChartShape chart;
        chart.InitChartData(1);
        GVPDataDescription d;
        d.kind = kind;
        d.value = value;
        chart.CreateDataDescr(d, 0, 0, nullptr, 0, 0);
        QVERIFY(d.shape);
        // The test owns the shape from here, so it is freed even when a later check leaves the
        // function early.
        std::unique_ptr<CGVDrawShape> owner(d.shape);
        QTEST(textOf(d.shape), "text");
        QCOMPARE(d.shape->GetWeight(), 700);
    }

    void labelPlacedOnItsAnchor()
    {
        CGVPChartShape chart;
        chart.InitChartData(1);
        GVPDataDescription d;
        d.kind = 1;
        d.value = 123;
        d.point = GVPPoint(200, 100);
        chart.CreateDataDescr(d, 0, 0, nullptr, 0, 0);
        std::unique_ptr<CGVDrawShape> owner(d.shape);
        // The label is centred on the point: three letters at 10 units are 30 wide and the text is
        // 22 high, so left is 200 - 15 and top is 100 - 11.
        QCOMPARE(d.shape->GetSnapRect().left, 185);
        QCOMPARE(d.shape->GetSnapRect().top, 89);

        // With key: a square and the text beside it, in one group.
        GVPDataDescription k;
        k.kind = 1;
        k.value = 5;
        k.withKey = 1;
        k.anchor = GVP_ADJUST_TOP_LEFT;
        k.point = GVPPoint(50, 60);
        chart.CreateDataDescr(k, 0, 0, nullptr, 0, 0);
        std::unique_ptr<CGVDrawShape> keyOwner(k.shape);
        auto* g = dynamic_cast<CGVGroupShape*>(k.shape);
        QVERIFY(g);
        QCOMPARE(g->GetCompCount(), 2ul);
        QCOMPARE(g->GetSnapRect().left, 50);
        QCOMPARE(g->GetSnapRect().top, 60);
        // Integer division makes this 11 + 5 = 16 units from the square's left edge to the text's.
        QCOMPARE(g->GetObj(1)->GetSnapRect().left - g->GetObj(0)->GetSnapRect().left, 22 / 2 + 22 / 4);
    }

    void percentLabelsAddUpTo100_data()
    {
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<int>("byColumn");
        QTest::addColumn<QStringList>("texts");
        // The sum is 100.2, and with all values equal the first one gives up the extra 0.2.
        QTest::newRow("three thirds by column") << QVector<double>{ 33.4, 33.4, 33.4 } << 1
                                                << QStringList{ "33.20%", "33.40%", "33.40%" };
        // The sum of 100.5 is 0.5 too much, which comes off the 50.
        QTest::newRow("the largest by group") << QVector<double>{ 20, 50, 30.5 } << 0
                                              << QStringList{ "20.00%", "49.50%", "30.50%" };
        QTest::newRow("below the threshold") << QVector<double>{ 50, 50.00000005 } << 0
                                             << QStringList{ "50.00%", "50.00%" };
        // Without the gap the sum is 110, so 60 drops to 50; the gap itself leaves no text.
        QTest::newRow("a gap takes no part") << QVector<double>{ 60, kGap, 50 } << 0
                                             << QStringList{ "50.00%", "50.00%" };
    }

    void percentLabelsAddUpTo100()
    {
        QFETCH(QVector<double>, values);
        QFETCH(int, byColumn);
        CGVPChartShape chart;
        chart.InitChartData(1);
        const int n = values.size();
        std::vector<GVPDataDescription> records(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            records[size_t(i)].kind = 2;
            records[size_t(i)].value = values[i];
            chart.CreateDataDescr(records[size_t(i)], 0, 0, nullptr, 0, 1);
        }
        CGVGroupShape holder;
        // Every entry points to the holder's one list, so texts() finds all the labels there under
        // either grouping.
        std::vector<GVPObjList*> lists(size_t(n), holder.GetSubList());
        // By column, every record is a group of one column; else one group.
        if (byColumn)
            chart.Dirty2D(n, 1, lists.data(), 1, records.data());
        else
            chart.Dirty2D(1, n, lists.data(), 0, records.data());
        QTEST(texts(&holder), "texts");
    }

    void segmentLabels()
    {
        CGVPChartShape chart;
        chart.InitChartData(1);
        GVPDataDescription d;
        d.kind = 1;
        d.value = 10;
        chart.CreateDataDescr(d, 0, 0, nullptr, 0, 1);
        std::unique_ptr<CGVDrawShape> owner(d.shape);
        // A pie segment whose middle is at 45 degrees: bottom-left on the point.
        const GVPRect pie(0, 0, 200, 200);
        // Angles are in hundredths of a degree. The middle of 0 and 9000 is 4500, and int() cuts
        // 70.7 to 70, which puts x at 170.
        GVPSegmentDescr(d, pie, 0, 9000, 0, 90.0, 90.0);
        QCOMPARE(int(d.anchor), 6);
        QCOMPARE(d.point.x, 100 + int(100.0 * std::cos(M_PI / 4)));
        QCOMPARE(d.shape->GetSnapRect().left, d.point.x);
        // The label's last row lies just above the point.
        QCOMPARE(d.shape->GetSnapRect().bottom + 1, d.point.y);
        // Lower half: shifted down.
        GVPSegmentDescr(d, pie, 18000, 36000, 7, 90.0, 90.0);
        // The middle is 27000, straight down, so the point is the circle's lowest, at 200, plus
        // the shift of 7.
        QCOMPARE(d.point.y, 100 + 100 + 7);
        // A donut segment from 9000 round to 0 has its middle at 22500.
        GVPSegmentDescr(d, pie, 9000, 0, 50.0);
        QCOMPARE(int(d.anchor), 5);
        // The end 0 counts as 36000, hence (9000 + 36000) / 2 = 22500. Cosine and sine times 50
        // are both cut from -35.4 to -35, which gives the point (65, 135).
        QCOMPARE(d.point.x, 100 + int(std::cos(22500 * M_PI / 18000) * 50));
        QCOMPARE(d.point.y, 100 - int(std::sin(22500 * M_PI / 18000) * 50));
    }

    void builtChartsLabel()
    {
        // Pies label their segments; columns hand points to a collector that keeps none.
        CGVPChartShape pie;
        pie.SetSwitchData(0);
        pie.Create(*seriesTable({ { 10 }, { 20 }, { 30 } }), GVP_CS_PIE, buildRect(), 1, QString());
        const QStringList pieTexts = texts(chartGroup(pie));
        QCOMPARE(pieTexts, (QStringList{ "10", "20", "30" }));

        CGVPChartShape columns;
        columns.Create(*seriesTable({ { 10, 20 } }), GVP_CS_COLUMN, buildRect(), 1, QString());
        QCOMPARE(boldTexts(chartGroup(columns)), 0);

        // The net labels its columns and its values in bold.
        CGVPChartShape net;
        net.Create(*seriesTable({ { 1, 2, 3 } }), GVP_CS_NET, buildRect(), 1, QString());
        QCOMPARE(boldTexts(chartGroup(net)), 3 + 3);
        CGVPChartShape quiet;
        // Mode 0, set before Create(), drops the three value labels; the three column names stay
        // bold.
        quiet.m_nDataDescrMode = 0;
        quiet.Create(*seriesTable({ { 1, 2, 3 } }), GVP_CS_NET, buildRect(), 1, QString());
        QCOMPARE(boldTexts(chartGroup(quiet)), 3);
    }
};

QTEST_MAIN(tst_GVPChartLabels)
#include "tst_gvpchartlabels.moc"
