/*
 * Runs the HMI chart shapes through Qt Test, checking the built-in sample chart, the chart
 * generated from a data table, the lifetime of the chart handle and the painted pixels. Most tests
 * are driven by a numeric id: makeOf turns it into a concrete shape wrapped in an AnyChart, so one
 * test body serves many shape classes. Tests then feed it a table with predictable cells and
 * inspect the resulting QChart through its series and axes. The AnyChart has to stay alive while
 * its callbacks, or raw chart pointers taken from it, are in use.
 */
#include "shapes/chart/gvpchartdata.h"
#include "shapes/hmi/hmiareachartshape.h"
#include "shapes/hmi/hmichartshape.h"
#include "shapes/hmi/hmihorizchartshape.h"
#include "shapes/hmi/hmihorzbarchartshape.h"
#include "shapes/hmi/hmihorzpercentchartshape.h"
#include "shapes/hmi/hmilinechartshape.h"
#include "shapes/hmi/hmipiechartshape.h"
#include "shapes/hmi/hmisplinechartshape.h"
#include "shapes/hmi/hmivertbarchartshape.h"
#include "shapes/hmi/hmivertpercentchartshape.h"
#include "tests/shapes/hmi/hmipixels.h"

#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsScene>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

using namespace QtCharts;

namespace {

// Hides the concrete shape type behind callbacks, because GenChart, getChart and DoDraw are called
// on the derived class, while identifier and rectangle calls go through the base pointer.
struct AnyChart
{
    std::unique_ptr<CGVDrawShape> shape;
    std::function<void(CGVPChartData*)> gen;
    std::function<QSharedPointer<QChart>()> chart;
    std::function<void(FXPainter&)> draw;
};

template <class T>
AnyChart make()
{
    // The callbacks capture this raw pointer and do not own it; the unique_ptr does. Moving the
    // AnyChart leaves the shape's address unchanged, so they stay valid until the shape is
    // destroyed.
    auto* s = new T;
    AnyChart c;
    c.shape.reset(s);
    c.gen = [s](CGVPChartData* d) { s->GenChart(d); };
    c.chart = [s] { return s->getChart(); };
    c.draw = [s](FXPainter& p) { s->DoDraw(p); };
    return c;
}

AnyChart makeOf(int id)
{
    switch (id) {
    case 171: return make<CHMIChartShape>();
    case 187: return make<CHMIHorizChartShape>();
    case 188: return make<CHMIVertBarChartShape>();
    case 189: return make<CHMIHorzBarChartShape>();
    case 190: return make<CHMIVertPercentChartShape>();
    case 191: return make<CHMIHorzPercentChartShape>();
    case 192: return make<CHMILineChartShape>();
    case 193: return make<CHMISplineChartShape>();
    case 194: return make<CHMIPieChartShape>();
    // Tests pass 195 for the area chart, but every id without a case lands here too, so a mistyped
    // id still yields a shape. sampleChart catches that for its ids by comparing GetObjIdentifier
    // with the id.
    default: return make<CHMIAreaChartShape>();
    }
}

// Builds a table whose cells count up in tens: 3 rows by 2 columns hold 10 to 60. Note that the
// constructor takes columns first, the reverse of this function's parameters.
CGVPChartData table(qint16 rows, qint16 cols)
{
    CGVPChartData d(cols, rows);
    // With the title cleared, barsFromTable expects the generated chart to be called "Report
    // Chart".
    d.m_strTitle.clear();
    for (int i = 0; i < d.m_values.size(); ++i)
        d.m_values[i] = 10 * (i + 1);
    // Column 0 is blue and every later column green, so colour checks can tell only the first
    // column from the rest.
    for (int c = 0; c < cols; ++c)
        d.m_colColors[c] = GVPColor(c == 0 ? 0x0000ff : 0x00ff00);
    // These limits differ from the smallest and largest cell of a 3 by 2 table (10 and 60), so an
    // axis showing 5 and 70 must have taken them from here.
    d.m_dYMin = 5;
    d.m_dYMax = 70;
    return d;
}

// Returns the first category axis, or null when the chart has none, as would be expected of a pie;
// callers that dereference the result rely on the axis existing.
QBarCategoryAxis* categories(QChart* chart)
{
    for (QAbstractAxis* a : chart->axes())
        if (auto* c = qobject_cast<QBarCategoryAxis*>(a))
            return c;
    return nullptr;
}

QValueAxis* values(QChart* chart)
{
    for (QAbstractAxis* a : chart->axes())
        if (auto* v = qobject_cast<QValueAxis*>(a))
            return v;
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in declaration order and calls each one once per row of the slot
// with the same name plus _data, if there is one.
class TestHmiChartShapes : public QObject
{
    Q_OBJECT

private slots:
    void sampleChart_data();
    void sampleChart();
    void barsFromTable_data();
    void barsFromTable();
    void linesFromTable_data();
    void linesFromTable();
    void pieRings_data();
    void pieRings();
    void nullTableChangesNothing();
    void valueLabelsInGeneralForm();
    void chartHandleOutlivesShape_data();
    void chartHandleOutlivesShape();
    void rendersInsideItsRectangle_data();
    void rendersInsideItsRectangle();
};

void TestHmiChartShapes::sampleChart_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("categoryCount");
    QTest::addColumn<int>("categorySide");
    for (int id : {171, 187, 188, 189, 190, 191, 192, 193, 195}) {
        // Horizontal charts carry their categories on the left side, the others along the bottom.
        // The sample has 7 categories for ids from 192 up and 6 for the bar charts.
        const bool horizontal = id == 187 || id == 189 || id == 191;
        QTest::addRow("%d", id) << id << (id >= 192 ? 7 : 6) << int(horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    }
}

void TestHmiChartShapes::sampleChart()
{
    QFETCH(int, id);
    QFETCH(int, categoryCount);
    QFETCH(int, categorySide);
    AnyChart c = makeOf(id);
    QCOMPARE(int(c.shape->GetObjIdentifier()), id);
    // The temporary shared pointer is gone after this statement, so the raw pointer depends on the
    // shape in c still holding the chart.
    QChart* chart = c.chart().data();
    QCOMPARE(chart->title(), QStringLiteral("Simple example"));
    QVERIFY(categories(chart));
    QCOMPARE(categories(chart)->count(), categoryCount);
    QCOMPARE(int(categories(chart)->alignment()), categorySide);
    QCOMPARE(values(chart)->titleText(), QStringLiteral("Y Scale"));
    QCOMPARE(values(chart)->max(), 100.0);
}

void TestHmiChartShapes::barsFromTable_data()
{
    QTest::addColumn<int>("id");
    for (int id : {171, 187, 188, 189, 190, 191})
        QTest::addRow("%d", id) << id;
}

void TestHmiChartShapes::barsFromTable()
{
    QFETCH(int, id);
    AnyChart c = makeOf(id);
    CGVPChartData d = table(3, 2);
    c.gen(&d);
    // Generating twice must replace the earlier content: the checks below still expect one series
    // with two bar sets, not a doubled chart.
    c.gen(&d);
    QChart* chart = c.chart().data();
    QCOMPARE(chart->title(), QStringLiteral("Report Chart"));
    QCOMPARE(chart->series().size(), 1);
    auto* series = qobject_cast<QAbstractBarSeries*>(chart->series().first());
    QCOMPARE(series->name(), QStringLiteral("Report Chart"));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(categories(chart)->categories(), (QStringList{"row0", "row1", "row2"}));
    QCOMPARE(series->count(), 2);
    QCOMPARE(series->barSets().at(0)->label(), QStringLiteral("Column0"));
    QCOMPARE(series->barSets().at(1)->label(), QStringLiteral("Column1"));
    QCOMPARE(series->barSets().at(0)->color(), QColor(Qt::blue));
    QCOMPARE(series->barSets().at(1)->color(), QColor(Qt::green));
    // The last bar of the last set is the table's final cell, the sixth, hence 10 * 6 = 60.
    QCOMPARE(series->barSets().at(1)->at(2), 60.0);
    QCOMPARE(values(chart)->min(), 5.0);
    QCOMPARE(values(chart)->max(), 70.0);
}

void TestHmiChartShapes::linesFromTable_data()
{
    QTest::addColumn<int>("id");
    for (int id : {192, 193, 195})
        QTest::addRow("%d", id) << id;
}

void TestHmiChartShapes::linesFromTable()
{
    QFETCH(int, id);
    AnyChart c = makeOf(id);
    CGVPChartData first = table(3, 3);
    c.gen(&first);
    // The second table has fewer columns but more rows than the first. Leftovers would show up as
    // more than 2 series, and stale categories as a count other than 4.
    CGVPChartData second = table(4, 2);
    c.gen(&second);
    QChart* chart = c.chart().data();
    QCOMPARE(chart->series().size(), 2);
    QCOMPARE(chart->series().at(1)->name(), QStringLiteral("Column1"));
    QCOMPARE(chart->series().at(0)->attachedAxes().size(), 2);
    QCOMPARE(categories(chart)->count(), 4);
}

void TestHmiChartShapes::pieRings_data()
{
    QTest::addColumn<int>("cols");
    QTest::addColumn<QList<double>>("holes");
    QTest::addColumn<QList<double>>("sizes");
    // Rings share the span from 0.1 to 0.9 equally, each one's hole being the size of the ring
    // before it. Three columns give a width of 0.8 / 3, about 0.2667, so the first ring runs from
    // 0.1 to 0.3667.
    QTest::newRow("3") << 3 << QList<double>{0.1, 0.3667, 0.6333} << QList<double>{0.3667, 0.6333, 0.9};
    QTest::newRow("4") << 4 << QList<double>{0.1, 0.3, 0.5, 0.7} << QList<double>{0.3, 0.5, 0.7, 0.9};
}

void TestHmiChartShapes::pieRings()
{
    QFETCH(int, cols);
    QFETCH(QList<double>, holes);
    QFETCH(QList<double>, sizes);
    CHMIPieChartShape pie;
    CGVPChartData d = table(2, qint16(cols));
    pie.GenChart(&d);
    const QList<QAbstractSeries*> series = pie.getChart()->series();
    QCOMPARE(series.size(), cols);
    for (int i = 0; i < cols; ++i) {
        auto* ring = qobject_cast<QPieSeries*>(series.at(i));
        // The expected values are rounded to four decimals, so the tolerance has to absorb
        // differences such as 0.36667 against 0.3667.
        QVERIFY(qAbs(ring->holeSize() - holes.at(i)) < 1e-4);
        QVERIFY(qAbs(ring->pieSize() - sizes.at(i)) < 1e-4);
    }
}

void TestHmiChartShapes::nullTableChangesNothing()
{
    CHMIChartShape bars;
    bars.GenChart(nullptr);
    auto* series = qobject_cast<QAbstractBarSeries*>(bars.getChart()->series().first());
    // A null table must leave the sample in place, with its five bar sets and its title.
    QCOMPARE(series->count(), 5);
    QCOMPARE(bars.getChart()->title(), QStringLiteral("Simple example"));
}

void TestHmiChartShapes::valueLabelsInGeneralForm()
{
    CHMIPieChartShape pie;
    CGVPChartData d = table(1, 2);
    // Replaces the two generated cells with two others, keeping the count in step with one row and
    // two columns. 1234567 needs more than six significant digits, so its label switches to
    // exponent form.
    d.m_values = {1234567, 0.5};
    pie.GenChart(&d);
    auto* ring = qobject_cast<QPieSeries*>(pie.getChart()->series().first());
    QCOMPARE(ring->slices().first()->label(), QStringLiteral("1.23457e+06"));
}

void TestHmiChartShapes::chartHandleOutlivesShape_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("generated");
    for (int id : {171, 187, 188, 189, 190, 191, 192, 193, 194, 195}) {
        QTest::addRow("%d sample", id) << id << false;
        QTest::addRow("%d generated", id) << id << true;
    }
}

void TestHmiChartShapes::chartHandleOutlivesShape()
{
    QFETCH(int, id);
    QFETCH(bool, generated);
    // Declared outside the inner block so that it is still held after the shape has been destroyed
    // at the block's end.
    QSharedPointer<QChart> kept;
    int seriesCount = 0;
    {
        AnyChart c = makeOf(id);
        c.shape->NbcSetLogicRect(GVPRect(0, 0, 300, 250));
        CGVPChartData d = table(3, id == 194 ? 3 : 2);
        if (generated)
            c.gen(&d);
        kept = c.chart();
        seriesCount = kept->series().size();
        // The shape and its hidden view go; the handle keeps the chart.
    }
    QVERIFY(kept);
    QCOMPARE(kept->series().size(), seriesCount);
    // Each series must still point back to the kept chart, which shows that it was not detached or
    // moved when the shape went away.
    for (QAbstractSeries* series : kept->series())
        QCOMPARE(series->chart(), kept.data());
    kept->setTitle(QStringLiteral("still here"));
    // Still drawable on a scene of its own.
    QGraphicsScene scene;
    // addItem hands ownership of the chart to the scene while the shared pointer also owns it.
    scene.addItem(kept.data());
    QImage image(300, 250, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter);
    painter.end();
    // Takes ownership back before the scene is destroyed; otherwise the scene would delete the
    // chart and the shared pointer would delete it a second time.
    scene.removeItem(kept.data());
    QCOMPARE(kept->title(), QStringLiteral("still here"));
}

void TestHmiChartShapes::rendersInsideItsRectangle_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("zoom");
    for (int id : {171, 187, 188, 189, 190, 191, 192, 193, 194, 195})
        for (double zoom : {1.0, 2.0})
            QTest::addRow("%d x%g", id, zoom) << id << zoom;
}

void TestHmiChartShapes::rendersInsideItsRectangle()
{
    QFETCH(int, id);
    QFETCH(double, zoom);
    AnyChart c = makeOf(id);
    c.shape->NbcSetSnapRect(GVPRect(20, 30, 220, 180));
    CGVPChartData d = table(3, id == 194 ? 1 : 2);
    c.gen(&d);
    const QImage image = HmiPixels::draw(500, 400, [&](FXPainter& painter) {
        // Scaling the painter before drawing checks that the shape follows the painter's
        // transformation instead of painting at fixed device positions.
        painter.GetDC()->scale(zoom, zoom);
        c.draw(painter);
    });
    // The snap rectangle's corners (20, 30) and (220, 180) give a size of 200 by 150. At zoom 2
    // this becomes 400 by 300 starting at (40, 60), which still fits the 500 by 400 image.
    const QRect inside(int(20 * zoom), int(30 * zoom), int(200 * zoom), int(150 * zoom));
    int drawn = 0;
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255)
                continue;
            // One pixel of slack on each side allows for edge rounding and smoothing. The message
            // names the first stray pixel, since a failure ends the test there.
            QVERIFY2(inside.adjusted(-1, -1, 1, 1).contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            ++drawn;
            // Greys have saturation 0, so black text and grey axis lines count as drawn but not as
            // coloured.
            if (QColor(p).saturation() > 100)
                ++coloured;
        }
    QVERIFY(drawn > 0);
    // Bars, lines or slices show in colour, not only text and axes.
    QVERIFY(coloured > 50);
}

// Supplies main with the application object that the chart widgets need. The .moc include after it
// is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestHmiChartShapes)
#include "tst_hmichartshapes.moc"
