#include "demoruntime.h"
#include "../history/pixels.h"

#include "kernel/model/gvpage.h"
#include "shapes/hmi/gvrealtimechartshape.h"

#include <qcustomplot.h>

#include <cmath>

// The live trend of the demo's Trends page as the operator meets it: level
// and temperature sampled at every redraw, the page left for the Overview
// and opened again, on a clock of the test's own that moves a second per
// pass.
class tst_DemoTrend : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CGVRealTimeChartShape::SetClock({}); }
    void hiddenTimeIsAGapOnAxesThatFit();

private:
    // Moves the clock on by ms and waits for the trend's next pass.
    bool pass(qint64 ms = 1000)
    {
        const int before = m_trend->Plot()->graph(0)->dataCount();
        m_now += ms;
        QElapsedTimer waited;
        waited.start();
        while (m_trend->Plot()->graph(0)->dataCount() == before && waited.elapsed() < 10000)
            QTest::qWait(10);
        return m_trend->Plot()->graph(0)->dataCount() != before;
    }

    CGVRealTimeChartShape *m_trend = nullptr;
    qint64 m_now = 0;
};

void tst_DemoTrend::hiddenTimeIsAGapOnAxesThatFit()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString project = DemoRuntime::CopyDemo(dir.filePath(QStringLiteral("demo")));
    QVERIFY(!project.isEmpty());
    m_now = QDateTime(QDate(2026, 3, 9), QTime(9, 0)).toMSecsSinceEpoch();
    CGVRealTimeChartShape::SetClock([this] { return m_now; });
    DemoRuntime runtime;
    LindrelTime engine(project);
    GraphPage *main = DemoRuntime::Play(engine);
    QVERIFY(main);
    GraphPage *trends = DemoRuntime::Open(main, DemoRuntime::Trends);
    QVERIFY(trends && trends->isVisible());
    // The plot is made when the page first paints.
    trends->grab();
    m_trend = dynamic_cast<CGVRealTimeChartShape *>(trends->GetCurPage()->FindShapeWithKey1(QStringLiteral("Trend")));
    QVERIFY(m_trend);
    QTRY_VERIFY(m_trend->Plot() && m_trend->Plot()->graphCount() == 2);
    QCustomPlot *plot = m_trend->Plot();

    for (int i = 0; i < 30; ++i)
        QVERIFY(pass());
    const double before = m_now / 1000.0;
    // Forty seconds on the Overview, then back.
    QCOMPARE(DemoRuntime::Open(trends, DemoRuntime::Overview), main);
    QVERIFY(main->isVisible() && !trends->isVisible());
    m_now += 40000;
    QCOMPARE(DemoRuntime::Open(main, DemoRuntime::Trends), trends);
    QVERIFY(trends->isVisible());
    for (int i = 0; i < 20; ++i)
        QVERIFY(pass());
    // The first pass after the return ran 40 s and a pass's time later.
    double after = 0;
    for (auto it = plot->graph(0)->data()->constBegin(); it != plot->graph(0)->data()->constEnd(); ++it)
        if (it->key > before + 1 && !std::isnan(it->value)) {
            after = it->key;
            break;
        }
    QVERIFY(after >= before + 40);
    plot->replot();
    const QImage shot = plot->grab().toImage();
    const QRect area = plot->axisRect()->rect();

    // Neither line is drawn across the time the page was hidden, and both
    // are drawn before and after it.
    // A line's pixel, drawn smooth, is nearer its colour than the plot's,
    // and than the black of the axes.
    const QColor level(0x2e75b6), temperature(0xc00000);
    const QColor plotColour = shot.pixelColor(area.center()), black(0, 0, 0);
    const auto lineColumns = [&](int from, int to, const QColor &colour) {
        int columns = 0;
        for (int x = from; x <= to; ++x) {
            bool seen = false;
            // A line at the top of the scale lies on the rectangle's edge.
            for (int y = area.top() - 1; y <= area.bottom() && !seen; ++y) {
                const QColor pixel = shot.pixelColor(x, y);
                seen = Pixels::distance(pixel, colour) * 2 < Pixels::distance(pixel, plotColour)
                    && Pixels::distance(pixel, colour) < Pixels::distance(pixel, black);
            }
            columns += seen;
        }
        return columns;
    };
    const int gapFrom = int(plot->xAxis->coordToPixel(before)) + 2;
    const int gapTo = int(plot->xAxis->coordToPixel(after)) - 2;
    QVERIFY(gapTo - gapFrom > 40);
    QCOMPARE(lineColumns(gapFrom, gapTo, level), 0);
    QCOMPARE(lineColumns(gapFrom, gapTo, temperature), 0);
    const int lastX = int(plot->xAxis->coordToPixel(m_now / 1000.0)) - 2;
    QVERIFY(lineColumns(gapTo + 4, lastX, level) > (lastX - gapTo) / 2);
    QVERIFY(lineColumns(gapTo + 4, lastX, temperature) > (lastX - gapTo) / 2);

    // The value axis holds both lines; the other two show its scale.
    QCPAxis *value = plot->axisRect()->axis(QCPAxis::atRight, 1);
    for (QCPGraph *graph : {plot->graph(0), plot->graph(1)}) {
        bool found = false;
        const QCPRange range = graph->getValueRange(found, QCP::sdBoth, plot->xAxis->range());
        QVERIFY(found);
        QVERIFY(value->range().contains(range.lower) && value->range().contains(range.upper));
    }
    for (QCPAxis *axis : {plot->yAxis, plot->yAxis2})
        QVERIFY(qFuzzyCompare(axis->range().lower, value->range().lower)
                && qFuzzyCompare(axis->range().upper, value->range().upper));

    // Between every two time labels the strip below the axis has a column
    // no label touches.
    const QVector<double> ticks = plot->xAxis->tickVector();
    QVERIFY(ticks.size() >= 3);
    const int top = area.bottom() + plot->xAxis->tickLengthOut() + 2;
    const int bottom = qMin(shot.height() - 1, top + QFontMetrics(plot->xAxis->tickLabelFont()).height());
    const QRgb background = shot.pixel(1, shot.height() - 2);
    for (int i = 0; i + 1 < ticks.size(); ++i) {
        bool gap = false;
        for (int x = int(plot->xAxis->coordToPixel(ticks.at(i))) + 1;
             x < int(plot->xAxis->coordToPixel(ticks.at(i + 1))) && !gap; ++x) {
            gap = true;
            for (int y = top; y <= bottom && gap; ++y)
                gap = shot.pixel(x, y) == background;
        }
        QVERIFY2(gap, qPrintable(plot->xAxis->tickVectorLabels().at(i)));
    }

    engine.Stop();
    engine.Unload();
}

QTEST_MAIN(tst_DemoTrend)
#include "tst_demotrend.moc"
