/*
 * Tests the chart shape's row statistics, its regressions and the lines it builds for an average.
 * The statistics tests put their numbers into a Stats, whose chart is then asked about one row at
 * a time. Expected values come from hand arithmetic, from curves with known coefficients, or from
 * a Python script that gets the same rows as JSON on its input and answers in JSON. A missing
 * value is kGap in the chart and null in the JSON.
 */
#include "chartbuildfixture.h"

#include "shapes/chart/gvpchartaxis.h"
#include "shapes/controls/gvcontrolshapes.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <cmath>

// Needed for addColumn and QFETCH to carry these types; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(GVPRect)
Q_DECLARE_METATYPE(GVPPoint)

namespace {

// A chart reading series[r][c]; row 0 holds the x values.
struct Stats
{
    CGVPChartShape chart;
    explicit Stats(const QVector<QVector<double>>& series) { chart.SetChartData(seriesTable(series), 1); }
};

// The tolerance is relative above 1 and absolute below: at 1e-9 an expected 1000 may be off by
// 1e-6, an expected 0.1 by 1e-9. The scale comes from b, so the expected value goes second.
bool close(double a, double b, double tolerance = 1e-9)
{
    // NaN is unequal even to itself, so without this branch two NaN results would count as
    // different.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::fabs(a - b) <= tolerance * std::max(1.0, std::fabs(b));
}

QJsonValue jsonValue(double v)
{
    return v == kGap ? QJsonValue() : QJsonValue(v);
}

} // namespace

// Statistics of a chart row and its regression against row 0, judged
// against numpy.
class tst_GVPChartStats : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GVControlsRegisterShapes(); }

    // The gap is left out of the count: the mean is 6 / 3 = 2 and the variance (1 + 0 + 1) / 3,
    // divided by n and not by n - 1. The error is 10 percent of 3, the largest value.
    void partCases()
    {
        Stats s({ { 1, 2, 3, 4 }, { 1, 2, 3, kGap } });
        QCOMPARE(s.chart.GetAverageValueY(1), 2.0);
        QVERIFY(close(s.chart.GetVariantY(1), 2.0 / 3));
        QVERIFY(close(s.chart.GetSigmaY(1), std::sqrt(2.0 / 3)));
        QVERIFY(close(s.chart.GetBigErrorY(1, 10), 0.3));
    }

    void emptyRows()
    {
        // A row without values reports the marker, its deviation included.
        Stats s({ { 1, 2 }, { kGap, kGap } });
        QCOMPARE(s.chart.GetAverageValueY(1), kGap);
        QCOMPARE(s.chart.GetVariantY(1), kGap);
        QCOMPARE(s.chart.GetSigmaY(1), kGap);
        QCOMPARE(s.chart.GetBigErrorY(1, 50), 0.0);
        // Started at 1 so that the NaN can only come from the call.
        double a = 1, b = 1, r = 1;
        s.chart.RegressionYX(1, a, b, r, GVP_REGRESS_LINEAR);
        QVERIFY(std::isnan(a) && std::isnan(b) && std::isnan(r));

        // A chart that was never given data answers 0, not the marker.
        CGVPChartShape none;
        QCOMPARE(none.GetAverageValueY(0), 0.0);
        QCOMPARE(none.GetSigmaY(0), 0.0);
        none.RegressionYX(1, a, b, r, GVP_REGRESS_POWER);
        // The three still held NaN from the call before, and one left over would make the whole
        // sum NaN.
        QCOMPARE(a + b + r, 0.0);
    }

    void regressionCases_data()
    {
        QTest::addColumn<QVector<double>>("y");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("constant");
        QTest::addColumn<double>("slope");
        QTest::addColumn<double>("correlation");
        // Must match the x row in regressionCases, since the table hands over only y.
        const QVector<double> x{ 1, 2, 3, 4, 5 };
        QVector<double> linear, rising, falling, exponential, power;
        for (double v : x) {
            linear << 3 + 2 * v;
            rising << 2 + 0.5 * v;
            falling << 10 - v;
            exponential << 5 * std::exp(0.1 * v);
            power << 2 * v * v * v;
        }
        QTest::newRow("y = 3 + 2x") << linear << 1 << 3.0 << 2.0 << 1.0;
        QTest::newRow("y = 2 + x/2") << rising << 7 << 2.0 << 0.5 << 1.0;
        // The correlation keeps its sign: a perfect fit that falls gives -1.
        QTest::newRow("falling") << falling << 1 << 10.0 << -1.0 << -1.0;
        QTest::newRow("5e^(0.1x)") << exponential << 3 << 5.0 << 0.1 << 1.0;
        // For the power curve the slope column is the exponent and the constant is the factor; the
        // exponential row likewise holds 5 and 0.1.
        QTest::newRow("2x^3") << power << 4 << 2.0 << 3.0 << 1.0;
    }

    void regressionCases()
    {
        QFETCH(QVector<double>, y);
        QFETCH(int, kind);
        Stats s({ { 1, 2, 3, 4, 5 }, y });
        double a = 0, b = 0, r = 0;
        s.chart.RegressionYX(1, a, b, r, GVPChartRegress(kind));
        QFETCH(double, constant);
        QFETCH(double, slope);
        QFETCH(double, correlation);
        QVERIFY2(close(a, constant, 1e-9), qPrintable(QString::number(a, 'g', 17)));
        QVERIFY2(close(b, slope, 1e-9), qPrintable(QString::number(b, 'g', 17)));
        QVERIFY2(close(r, correlation, 1e-9), qPrintable(QString::number(r, 'g', 17)));
    }

    // Rows with gaps and noise against numpy.
    void againstNumpy()
    {
        // x has its gap where all three rows hold a value, while the first two rows have gaps at x
        // = 2 and x = 5, so a pair can lack either side.
        const QVector<double> x{ 0.5, 1, 2, 3.5, 4, 5, 7, kGap, 9 };
        QVector<QVector<double>> series{ x };
        series << QVector<double>{ 2.1, 2.9, kGap, 7.7, 9.2, 11.1, 15.3, 4, 19.9 };
        series << QVector<double>{ 1.2, 1.5, 2.6, 4.9, 5.5, kGap, 17.0, 20, 30.1 };
        series << QVector<double>{ 9.0, 7.5, 6.1, 4.4, 4.0, 3.1, 2.2, 1, 1.6 };
        Stats s(series);
        QJsonObject doc;
        QJsonArray xs, rows;
        for (double v : x)
            xs.append(jsonValue(v));
        // Row 0 went out as x, so the answer for chart row r is at index r - 1.
        for (int r = 1; r < series.size(); ++r) {
            QJsonArray row;
            for (double v : series[r])
                row.append(jsonValue(v));
            rows.append(row);
        }
        doc["x"] = xs;
        doc["rows"] = rows;
        doc["percent"] = 7.5;
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     { QStringLiteral(GV_TEST_DATA_DIR "/chartstats_reference.py") });
        QVERIFY(python.waitForStarted(10000));
        python.write(QJsonDocument(doc).toJson());
        // Closing the channel gives the script its end of input; one that reads to the end would
        // otherwise wait until the timeout.
        python.closeWriteChannel();
        QVERIFY(python.waitForFinished(30000));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
        // Output that is not valid JSON parses to an empty array, which the size check then
        // catches.
        const QJsonArray ref = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
        QCOMPARE(ref.size(), 3);
        for (int r = 1; r <= 3; ++r) {
            const QJsonObject o = ref[r - 1].toObject();
            QVERIFY(close(s.chart.GetAverageValueY(r), o["mean"].toDouble(), 1e-12));
            QVERIFY(close(s.chart.GetVariantY(r), o["var"].toDouble(), 1e-9));
            QVERIFY(close(s.chart.GetSigmaY(r), o["std"].toDouble(), 1e-9));
            QVERIFY(close(s.chart.GetBigErrorY(r, 7.5), o["error"].toDouble(), 1e-12));
            for (int kind = 1; kind <= 4; ++kind) {
                double a = 0, b = 0, c = 0;
                s.chart.RegressionYX(r, a, b, c, GVPChartRegress(kind));
                const QJsonArray e = o[QString::number(kind)].toArray();
                const QString where = QStringLiteral("row %1 kind %2").arg(r).arg(kind);
                QVERIFY2(close(a, e[0].toDouble(), 1e-7), qPrintable(where));
                QVERIFY2(close(b, e[1].toDouble(), 1e-7), qPrintable(where));
                QVERIFY2(close(c, e[2].toDouble(), 1e-7), qPrintable(where));
            }
        }
    }

    // The expected points fit a span of 100 with both edges counted: upright at 0.5 is 0 + 50 =
    // 50, across is measured up from the bottom, 99 - 50 = 49, and 1.0 lands on 100, one past the
    // right edge.
    void averageLines_data()
    {
        QTest::addColumn<GVPRect>("rect");
        QTest::addColumn<int>("vertical");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<GVPPoint>("from");
        QTest::addColumn<GVPPoint>("to");
        QTest::newRow("across the middle") << GVPRect(0, 0, 99, 99) << 0 << 0.5 << GVPPoint(0, 49) << GVPPoint(99, 49);
        QTest::newRow("upright middle") << GVPRect(0, 0, 99, 99) << 1 << 0.5 << GVPPoint(50, 0) << GVPPoint(50, 99);
        QTest::newRow("one is outside") << GVPRect(0, 0, 99, 99) << 1 << 1.0 << GVPPoint(100, 0) << GVPPoint(100, 99);
        QTest::newRow("empty rect") << GVPRect(5, 0, GVP_RECT_EMPTY, 99) << 1 << 0.7 << GVPPoint(5, 0)
                                    << GVPPoint(5, 99);
    }

    void averageLines()
    {
        QFETCH(GVPRect, rect);
        QFETCH(int, vertical);
        QFETCH(double, fraction);
        CGVPChartShape chart;
        // The caller owns the returned line.
        std::unique_ptr<CGVPathShape> line(chart.AverageValueY(0, vertical, rect, fraction));
        QCOMPARE(int(line->GetObjIdentifier()), 2);
        const QVector<GVPPoint> p = points(line.get());
        QVERIFY(p.size() >= 2);
        QFETCH(GVPPoint, from);
        QFETCH(GVPPoint, to);
        QCOMPARE(QPoint(p[0].x, p[0].y), QPoint(from.x, from.y));
        QCOMPARE(QPoint(p[1].x, p[1].y), QPoint(to.x, to.y));
    }

    // With an axis in place of a rectangle the axis turns the value into a position, and the line
    // starts 4 units left of the axis area.
    void averageLineAtAValue()
    {
        CGVPChartShape chart;
        chart.Create(buildRect(), QString());
        CGVPChartAxis* y = chart.GetAxis(20);
        std::unique_ptr<CGVPathShape> line(chart.AverageValueY(0, 0, y, 5.0));
        const QVector<GVPPoint> p = points(line.get());
        QCOMPARE(p[0].y, y->GetPos(5.0));
        QCOMPARE(p[0].x, y->m_rcArea.left - 4);
        QCOMPARE(p[1].x, y->m_rcArea.right);
    }
};

// Q_OBJECT is used in a source file here, so the moc output has to be included after the class.
QTEST_MAIN(tst_GVPChartStats)
#include "tst_gvpchartstats.moc"
