/*
 * Drives the real-time chart shape through its life on a page and compares the resulting plot's
 * data, axes, tags and pixels with expected values. A test sets the line text as a property, calls
 * DoStartEdit to build the plot on a page, and then makes update passes that sample the host's tag
 * values. Two things are installed for the whole process before a test and removed after it: the
 * runtime host that evaluates expressions, and a clock the test moves by hand. Some tests read
 * graph data directly, while others show the page, replot and inspect a grabbed image.
 */
#include "kernel/items/gvpropids.h"
#include "shapes/hmi/gvhmihosting.h"
#include "shapes/hmi/gvrealtimechartshape.h"

#include <qcustomplot.h>

#include <QtTest/QtTest>

namespace {

// Colours match when each channel is at most 12 steps apart, which absorbs gradient interpolation
// and rounding: red 245 passes for 255, 240 does not. Alpha gets no tolerance, so a background
// left partly transparent fails even if its colour is right.
bool near(QRgb seen, const QColor& expected)
{
    const int tolerance = 12;
    return qAbs(qRed(seen) - expected.red()) <= tolerance && qAbs(qGreen(seen) - expected.green()) <= tolerance
           && qAbs(qBlue(seen) - expected.blue()) <= tolerance && qAlpha(seen) == 255;
}

// The plot's background alone: axes, grids and tags hidden.
QImage backgroundOf(QCustomPlot* plot, int w, int h)
{
    // Only visibility is changed, so the plot cannot be used for axis checks afterwards. Each grid
    // is hidden as well as its axis, so that no grid line crosses a probed pixel.
    for (QCPAxis* axis : plot->axisRect()->axes()) {
        axis->setVisible(false);
        axis->grid()->setVisible(false);
    }
    for (int i = 0; i < plot->itemCount(); ++i)
        plot->item(i)->setVisible(false);
    // toPixmap renders at the size passed in, so the page need not be shown or laid out. The fixed
    // 32-bit format lets whole images be compared with each other.
    return plot->toPixmap(w, h).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage backgroundForType(int type)
{
    // The page is declared before the shape and so outlives it; the plot belongs to the page and
    // is gone once the page is destroyed.
    QWidget page;
    CGVRealTimeChartShape shape;
    shape.NbcSetLogicRect(GVPRect(0, 0, 200, 100));
    // Red and blue differ strongly in two channels, so near() cannot take one for the other, and a
    // swap of background and pattern shows at once.
    shape.SetBkColor(GVPColor(0xFF0000));
    shape.SetPatternColor(GVPColor(0x0000FF));
    shape.SetBrushType(type);
    shape.DoStartEdit(&page);
    return backgroundOf(shape.Plot(), 200, 100);
}

using Probes = QList<QPair<QPoint, QColor>>;

// Expressions are tag names; a tag that is not in the map does not evaluate.
class TagHost final : public GVHmiRuntimeHost
{
public:
    bool MayOperate(CGVDrawShape*) const override { return true; }
    GVHmiAlarmWidgetParts CreateAlarmWidget(QWidget*) override { return {}; }
    void RefreshAlarms() override {}
    qint64 EventCount() const override { return 0; }
    QList<GVHmiEventRow> EventsFrom(qint64) const override { return {}; }
    GVHmiEventRow EventRow(const tagEventData&) const override { return {}; }
    bool EvaluateExpression(const QString& text, double& value) override
    {
        // On an unknown tag the result is false and value is left as the caller had it. Tests
        // remove a tag from the map to make an expression fail in the middle of a run.
        if (!tags.contains(text))
            return false;
        value = tags.value(text);
        return true;
    }
    // Public, so that a test can change, add or remove values between passes; the next pass reads
    // the new state.
    QHash<QString, double> tags;
};

} // namespace

// QtTest runs the private slots as test functions. A slot named with the suffix _data supplies the
// rows for the slot of the same name without it, and init and cleanup surround every row, so no
// row sees the tags or the time left by another.
class TestGVRealTimeChartShape : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void linesFromText_data();
    void linesFromText();
    void entriesSplitAtTheFirstDollar_data();
    void entriesSplitAtTheFirstDollar();
    void keyAxisShowsLastHundred();
    void missedSampleIsAGap();
    void pauseIsAGap_data();
    void pauseIsAGap();
    void clockSetBackStartsAgain();
    void samplesStayBounded();
    void tagShowsLatestValue();
    void plotDiesWithItsPage();
    void valueAxisHoldsEveryLine_data();
    void valueAxisHoldsEveryLine();
    void everyValueAxisMatchesTheLines();
    void backgroundByBrushType_data();
    void backgroundByBrushType();
    void horizontalHatchTwice();
    void axisTagArrowAndLabel();
    void timeAxisReadsTheClock();
    void timeLabelsNeverOverlap_data();
    void timeLabelsNeverOverlap();
    void valueTagsLeaveTheAxisNumbers_data();
    void valueTagsLeaveTheAxisNumbers();

private:
    // One update pass, ms after the one before.
    void pass(CGVRealTimeChartShape& shape, qint64 ms = 1000)
    {
        // The clock moves before the update, so the new sample's key is the m_now that stands
        // after the call, divided by 1000. A negative ms sets the clock back.
        m_now += ms;
        shape.UpdateLineData();
    }

    // Registered by address in init, so it has to stay alive until cleanup takes the registration
    // back.
    TagHost m_host;
    qint64 m_start = 0;
    // Milliseconds since the epoch. The installed clock reads this field on every call, so
    // changing it is enough to move time for the chart; graph keys and the time axis use the same
    // instant in seconds.
    qint64 m_now = 0;
};

void TestGVRealTimeChartShape::init()
{
    // The whole map is replaced, which undoes whatever the test before it inserted or removed.
    m_host.tags = {{QStringLiteral("tag1"), 1.0}, {QStringLiteral("tag2"), 2.0}};
    GVHmiSetRuntimeHost(&m_host);
    // The passes run on a clock of the test's own, from 09:00:00.
    m_start = QDateTime(QDate(2026, 3, 9), QTime(9, 0)).toMSecsSinceEpoch();
    m_now = m_start;
    // The lambda captures this, so it must not stay installed after the test object is gone;
    // cleanup replaces it with an empty function.
    CGVRealTimeChartShape::SetClock([this] { return m_now; });
}

void TestGVRealTimeChartShape::cleanup()
{
    CGVRealTimeChartShape::SetClock({});
    GVHmiSetRuntimeHost(nullptr);
}

void TestGVRealTimeChartShape::linesFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QColor>>("colours");
    QTest::newRow("two") << QStringLiteral("ff0000$tag1@00ff00$tag2") << QList<QColor>{Qt::red, Qt::green};
    // Without text the chart still gets one line, and that line is blue.
    QTest::newRow("empty") << QString() << QList<QColor>{Qt::blue};
    QTest::newRow("empty expression skipped") << QStringLiteral("ff0000$@00ff00$tag2") << QList<QColor>{Qt::green};
    // Of the three entries here the first has no expression and the last is empty, so only the
    // blue one in the middle becomes a line.
    QTest::newRow("no dollar skipped") << QStringLiteral("ff0000@0000ff$tag1@") << QList<QColor>{Qt::blue};
    QTest::newRow("not hex is black") << QStringLiteral("red$tag1") << QList<QColor>{Qt::black};
    // With eight hex digits the leading two are dropped: 800000ff gives opaque 0000ff.
    QTest::newRow("alpha ignored") << QStringLiteral("800000ff$tag1") << QList<QColor>{Qt::blue};
}

void TestGVRealTimeChartShape::linesFromText()
{
    QFETCH(QString, text);
    QFETCH(QList<QColor>, colours);
    QWidget page;
    CGVRealTimeChartShape shape;
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, text);
    QCOMPARE(shape.DoStartEdit(&page), 1);
    QCustomPlot* plot = shape.Plot();
    QCOMPARE(plot->graphCount(), colours.size());
    for (int i = 0; i < colours.size(); ++i)
        QCOMPARE(plot->graph(i)->pen().color(), colours.at(i));
    // Each line has its own value tag, so skipped entries must leave no tag behind either.
    QCOMPARE(shape.m_tags.size(), colours.size());
}

// The designer's line dialog lets an expression hold "$"; only the colour
// ends at one.
void TestGVRealTimeChartShape::entriesSplitAtTheFirstDollar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pairs");
    QTest::newRow("two lines") << QStringLiteral("ff0000$tag1@00ff00$tag2")
                               << QStringList{"ff0000", "tag1", "00ff00", "tag2"};
    // Splitting at the last dollar would give the colour "ff0000$a" and the expression "b";
    // splitting at each one would lose part of the expression.
    QTest::newRow("dollar in the expression") << QStringLiteral("ff0000$a$b@00ff00$c")
                                              << QStringList{"ff0000", "a$b", "00ff00", "c"};
    // The parser keeps an entry without a dollar, with an empty expression. It is dropped later,
    // when the lines are made, as the "no dollar skipped" row of linesFromText shows.
    QTest::newRow("no dollar") << QStringLiteral("ff0000") << QStringList{"ff0000", ""};
    QTest::newRow("empty colour") << QStringLiteral("$tag1") << QStringList{"", "tag1"};
}

void TestGVRealTimeChartShape::entriesSplitAtTheFirstDollar()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pairs);
    QList<tagGV_STATE> states;
    CGVRealTimeChartShape::GetStateList(&states, text);
    // Colour and expression are flattened into one list, so a wrong number of entries fails the
    // same comparison as a wrong text.
    QStringList got;
    for (const tagGV_STATE& state : states)
        got << state.first << state.second;
    QCOMPARE(got, pairs);
}

void TestGVRealTimeChartShape::keyAxisShowsLastHundred()
{
    QWidget page;
    CGVRealTimeChartShape shape;
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$tag1@00ff00$tag2"));
    shape.DoStartEdit(&page);
    // With 150 passes the run is longer than the hundred seconds shown, so the lower end of the
    // axis must have moved on from the start of the data.
    for (int i = 0; i < 150; ++i)
        pass(shape);
    // Passes a second apart: the last hundred seconds, keyed by the clock.
    QCustomPlot* plot = shape.Plot();
    // Keys are epoch seconds, around 1.8e9. QCOMPARE on doubles allows a relative difference of
    // 1e-12, which at this size is about two milliseconds.
    const double last = m_now / 1000.0;
    QCOMPARE(plot->xAxis->range().lower, last - 100);
    QCOMPARE(plot->xAxis->range().upper, last);
    QCOMPARE(shape.UsualIntervalMs(), 1000.0);
}

// A pass whose expression does not evaluate leaves that line a gap at the
// pass's time; the other line goes on.
void TestGVRealTimeChartShape::missedSampleIsAGap()
{
    QWidget page;
    CGVRealTimeChartShape shape;
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$tag1@00ff00$tag2"));
    shape.DoStartEdit(&page);
    pass(shape);
    m_host.tags.remove(QStringLiteral("tag2"));
    pass(shape);
    m_host.tags.insert(QStringLiteral("tag2"), 5.0);
    pass(shape);
    QCPGraph* first = shape.Plot()->graph(0);
    QCPGraph* second = shape.Plot()->graph(1);
    // The missed pass still adds a point, so both graphs keep one point per pass and the same
    // index means the same time in each.
    QCOMPARE(second->dataCount(), 3);
    QCOMPARE(first->dataCount(), 3);
    // QCustomPlot breaks a graph's line at a NaN value, so this is what makes the gap visible.
    QVERIFY(std::isnan((second->data()->constBegin() + 1)->value));
    QCOMPARE((second->data()->constBegin() + 1)->key, (first->data()->constBegin() + 1)->key);
    QCOMPARE((second->data()->constEnd() - 1)->key, m_now / 1000.0);
    QCOMPARE((second->data()->constEnd() - 1)->value, 5.0);
    QCOMPARE(shape.m_tags.at(1)->label()->text(), QStringLiteral("5.00"));
}

void TestGVRealTimeChartShape::pauseIsAGap_data()
{
    QTest::addColumn<int>("intervalMs");
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<bool>("gap");
    QTest::newRow("page hidden for 40 s") << 1000 << 40000 << true;
    // The length of a pause counts in usual intervals, not in seconds: 2000 ms at 500 ms is four
    // intervals and makes a gap, while the 2900 ms in the next row is 2.9 intervals of 1000 ms and
    // does not.
    QTest::newRow("panel busy for 2 s at 500 ms") << 500 << 2000 << true;
    QTest::newRow("a late pass is no gap") << 1000 << 2900 << false;
}

// Time without passes, the page hidden or the panel busy, is drawn as a
// gap in every line, not as a line across it; the axis keeps its scale.
void TestGVRealTimeChartShape::pauseIsAGap()
{
    QFETCH(int, intervalMs);
    QFETCH(int, pauseMs);
    QFETCH(bool, gap);
    QWidget page;
    page.resize(800, 300);
    CGVRealTimeChartShape shape;
    shape.NbcSetLogicRect(GVPRect(0, 0, 740, 200));
    // A plain white background is needed by the pixel scan below, which finds the line by how much
    // redder than white a pixel is.
    shape.SetBkColor(GVPColor(0xFFFFFF));
    shape.SetBrushType(1);
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$tag1"));
    shape.DoStartEdit(&page);
    // Laid out at its size, as on a shown page.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // A line swinging up and down a step each pass.
    for (int i = 0; i < 30; ++i) {
        m_host.tags[QStringLiteral("tag1")] = i % 2 ? 30.0 : 90.0;
        pass(shape, intervalMs);
    }
    const double before = m_now / 1000.0;
    // The last value before the pause is 30 (i = 29) and the first after it is 60. Where no gap is
    // due, the line therefore climbs across the pause and must touch every column in between.
    m_host.tags[QStringLiteral("tag1")] = 60.0;
    pass(shape, pauseMs);
    const double after = m_now / 1000.0;
    for (int i = 0; i < 5; ++i) {
        m_host.tags[QStringLiteral("tag1")] = i % 2 ? 30.0 : 90.0;
        pass(shape, intervalMs);
    }
    // One long interval among many regular ones must not change the usual interval, since that
    // would rescale the axis and shift what counts as a gap.
    QCOMPARE(shape.UsualIntervalMs(), double(intervalMs));
    QCustomPlot* plot = shape.Plot();
    const QCPGraphDataContainer& data = *plot->graph(0)->data();
    int gaps = 0;
    for (auto it = data.constBegin(); it != data.constEnd(); ++it)
        gaps += std::isnan(it->value) && it->key > before && it->key < after;
    QCOMPARE(gaps, gap ? 1 : 0);

    // On the screen: no red between the last sample before the pause and
    // the first after it, where a gap is; red all along where none is.
    plot->replot();
    const QImage image = plot->grab().toImage();
    const QRect area = plot->axisRect()->rect();
    // Two pixels are left out at each end, because the strokes that end at the two samples reach
    // slightly into the pause.
    const int from = int(plot->xAxis->coordToPixel(before)) + 2;
    const int to = int(plot->xAxis->coordToPixel(after)) - 2;
    // Guards the column counts below: with a strip of almost no width, finding no red would prove
    // nothing.
    QVERIFY(to - from > 10);
    // The line is drawn smooth: a column holds it where a pixel is clearly
    // redder than the white around it.
    int redColumns = 0;
    for (int x = from; x <= to; ++x) {
        bool red = false;
        for (int y = area.top(); y <= area.bottom() && !red; ++y)
            red = qRed(image.pixel(x, y)) - qGreen(image.pixel(x, y)) > 60;
        redColumns += red;
    }
    if (gap)
        QCOMPARE(redColumns, 0);
    else
        QCOMPARE(redColumns, to - from + 1);
}

// A clock set back would put the samples taken ahead of the new ones:
// the lines start again at the new time.
void TestGVRealTimeChartShape::clockSetBackStartsAgain()
{
    QWidget page;
    CGVRealTimeChartShape shape;
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$tag1"));
    shape.DoStartEdit(&page);
    for (int i = 0; i < 10; ++i)
        pass(shape);
    // One hour back. This pass gives the first sample of the restarted line and the next pass the
    // second, hence the count of 2; the ten earlier samples are gone.
    pass(shape, -3600 * 1000);
    pass(shape);
    QCPGraph* graph = shape.Plot()->graph(0);
    QCOMPARE(graph->dataCount(), 2);
    QCOMPARE((graph->data()->constEnd() - 1)->key, m_now / 1000.0);
    QCOMPARE(shape.Plot()->xAxis->range().upper, m_now / 1000.0);
}

void TestGVRealTimeChartShape::samplesStayBounded()
{
    QWidget page;
    CGVRealTimeChartShape shape;
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$tag1"));
    shape.DoStartEdit(&page);
    // Nearly 28 hours of passes a second apart, far beyond what the axis shows. The limit below
    // includes a margin, so old samples need not be cut on every pass.
    for (int i = 0; i < 100000; ++i)
        pass(shape);
    QCPGraph* graph = shape.Plot()->graph(0);
    QVERIFY(graph->dataCount() <= CGVRealTimeChartShape::kShownSamples + CGVRealTimeChartShape::kKeptMargin + 1);
    QCOMPARE(shape.Plot()->xAxis->range().upper, m_now / 1000.0);
}

void TestGVRealTimeChartShape::tagShowsLatestValue()
{
    QWidget page;
    CGVRealTimeChartShape shape;
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$tag1@00ff00$never"));
    shape.DoStartEdit(&page);
    m_host.tags[QStringLiteral("tag1")] = 3.14159;
    pass(shape);
    QCOMPARE(shape.m_tags.at(0)->label()->text(), QStringLiteral("3.14"));
    // An expression that has never evaluated leaves its tag at 0.00, not empty, and does not
    // disturb the tag of the other line.
    QCOMPARE(shape.m_tags.at(1)->label()->text(), QStringLiteral("0.00"));
}

void TestGVRealTimeChartShape::plotDiesWithItsPage()
{
    CGVRealTimeChartShape shape;
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$tag1"));
    {
        // The inner scope destroys the page while the shape lives on, so the shape must notice
        // that its plot has gone and not keep a dangling pointer.
        QWidget page;
        shape.DoStartEdit(&page);
        shape.UpdateLineData();
    }
    QVERIFY(!shape.Plot());
    // There is no result to compare: a pass without a plot must simply return without touching the
    // old graphs or tags.
    shape.UpdateLineData();
}

void TestGVRealTimeChartShape::valueAxisHoldsEveryLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("high line last") << QStringLiteral("ff0000$lo@00ff00$hi");
    QTest::newRow("low line last") << QStringLiteral("00ff00$hi@ff0000$lo");
}

void TestGVRealTimeChartShape::valueAxisHoldsEveryLine()
{
    QFETCH(QString, text);
    QWidget page;
    CGVRealTimeChartShape shape;
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, text);
    shape.DoStartEdit(&page);
    m_host.tags = {{QStringLiteral("lo"), 0.0}, {QStringLiteral("hi"), 100.0}};
    pass(shape);
    // Over both passes lo covers 0 to 1 and hi 100 to 200, so the joint range is 0 to 200. An axis
    // fitted to the last line alone would end at 1 in one row and start at 100 in the other.
    m_host.tags = {{QStringLiteral("lo"), 1.0}, {QStringLiteral("hi"), 200.0}};
    pass(shape);
    // Whichever line comes last, the one value axis holds both lines.
    const QCPRange range = shape.Plot()->axisRect()->axis(QCPAxis::atRight, 1)->range();
    QCOMPARE(range.lower, 0.0);
    QCOMPARE(range.upper, 200.0);
    // Both lines are drawn against that one axis.
    QCOMPARE(shape.Plot()->graph(0)->valueAxis(), shape.Plot()->graph(1)->valueAxis());
}

void TestGVRealTimeChartShape::backgroundByBrushType_data()
{
    // Background red, pattern blue, on a 200 x 100 shape.
    const QColor a(Qt::red);
    const QColor b(Qt::blue);
    const QPoint topLeft(0, 0);
    const QPoint bottomRight(199, 99);
    const QPoint centre(99, 49);
    // 0.4 of the radial gradient's radius (100) right of its centre.
    const QPoint ring(139, 49);
    QTest::addColumn<int>("type");
    QTest::addColumn<Probes>("probes");
    QTest::newRow("1 solid background") << 1 << Probes{{topLeft, a}, {bottomRight, a}, {centre, a}};
    QTest::newRow("2 solid pattern") << 2 << Probes{{topLeft, b}, {bottomRight, b}};
    QTest::newRow("16 linear pattern to background") << 16 << Probes{{topLeft, b}, {bottomRight, a}};
    QTest::newRow("17 linear background to pattern") << 17 << Probes{{topLeft, a}, {bottomRight, b}};
    QTest::newRow("20 pattern, background, pattern") << 20 << Probes{{topLeft, b}, {centre, a}, {bottomRight, b}};
    QTest::newRow("21 background, pattern, background") << 21 << Probes{{topLeft, a}, {centre, b}, {bottomRight, a}};
    // This row and the others named "as" cover type numbers that share a fill with a listed one,
    // so each needs only enough probes to tell it from the reverse fill.
    QTest::newRow("32 as 16") << 32 << Probes{{topLeft, b}, {bottomRight, a}};
    QTest::newRow("43 as 17") << 43 << Probes{{topLeft, a}, {bottomRight, b}};
    QTest::newRow("28 radial background at the centre") << 28 << Probes{{centre, a}, {ring, b}, {topLeft, a}};
    QTest::newRow("29 radial pattern at the centre") << 29 << Probes{{centre, b}, {ring, a}, {topLeft, b}};
    QTest::newRow("46 as 28") << 46 << Probes{{centre, a}, {ring, b}};
    QTest::newRow("99 as 29") << 99 << Probes{{centre, b}, {ring, a}, {bottomRight, b}};
}

void TestGVRealTimeChartShape::backgroundByBrushType()
{
    QFETCH(int, type);
    QFETCH(Probes, probes);
    const QImage image = backgroundForType(type);
    for (const auto& probe : probes) {
        const QRgb seen = image.pixel(probe.first);
        // The seen colour is printed with its alpha, because near() also fails on transparency
        // that the plain colour would not reveal.
        QVERIFY2(near(seen, probe.second), qPrintable(QStringLiteral("at %1,%2: %3, expected %4")
                                                          .arg(probe.first.x()).arg(probe.first.y())
                                                          .arg(QColor::fromRgba(seen).name(QColor::HexArgb),
                                                               probe.second.name())));
    }
}

void TestGVRealTimeChartShape::horizontalHatchTwice()
{
    const QImage nine = backgroundForType(9);
    // Types 9 and 10 have to give identical images. The check against 11 shows that the comparison
    // can tell hatches apart.
    QCOMPARE(backgroundForType(10), nine);
    QVERIFY(backgroundForType(11) != nine);
    // Horizontal lines of the background colour: every row is one colour,
    // and some rows are red.
    int redRows = 0;
    for (int y = 0; y < nine.height(); ++y) {
        for (int x = 1; x < nine.width(); ++x)
            QCOMPARE(nine.pixel(x, y), nine.pixel(0, y));
        redRows += near(nine.pixel(0, y), Qt::red);
    }
    // Zero red rows would mean plain pattern colour and a hundred would mean plain background; a
    // hatch needs both colours.
    QVERIFY(redRows > 0 && redRows < nine.height());
}

void TestGVRealTimeChartShape::axisTagArrowAndLabel()
{
    QWidget page;
    CGVRealTimeChartShape shape;
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$tag1"));
    shape.DoStartEdit(&page);
    // value(0) returns null for an empty list where at(0) would assert, so a missing tag fails the
    // next check cleanly.
    AxisTag* tag = shape.m_tags.value(0);
    QVERIFY(tag);
    QCOMPARE(tag->axis(), shape.Plot()->axisRect()->axis(QCPAxis::atRight, 1));
    const QCPLineEnding head = tag->arrow()->head();
    QCOMPARE(head.style(), QCPLineEnding::esSpikeArrow);
    QCOMPARE(head.width(), 8.0);
    QCOMPARE(head.length(), 10.0);
    QCOMPARE(tag->arrow()->tail().style(), QCPLineEnding::esNone);
    QCOMPARE(tag->arrow()->layer()->name(), QStringLiteral("overlay"));
    QCOMPARE(tag->label()->layer()->name(), QStringLiteral("overlay"));
    // Arrow and label stand to the right of the axis, outside the axis rect, where clipping would
    // hide them.
    QVERIFY(!tag->arrow()->clipToAxisRect());
    QVERIFY(!tag->label()->clipToAxisRect());
    QCOMPARE(tag->label()->padding(), QMargins(3, 0, 3, 0));
    QCOMPARE(tag->label()->pen().color(), QColor(Qt::red));
    QCOMPARE(tag->label()->brush(), QBrush(Qt::white));
    // After a pass the arrow runs 15 pixels from the axis to the label.
    m_host.tags[QStringLiteral("tag1")] = 2.0;
    shape.UpdateLineData();
    const QPointF end = tag->arrow()->end->pixelPosition();
    const QPointF start = tag->arrow()->start->pixelPosition();
    // The arrow's end, which carries the head, sits on the axis at the value's height, and its
    // start is 15 pixels to the right at the same height. The label hangs on the start, so it
    // moves with the value.
    QCOMPARE(start - end, QPointF(15, 0));
    QCOMPARE(end.y(), tag->axis()->coordToPixel(2.0));
    QCOMPARE(tag->label()->position->pixelPosition(), start);
    QCOMPARE(tag->label()->positionAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
}

// The value axis fits the lines it scales; the other two value axes, and
// the left one's grid, show its scale and no other.
void TestGVRealTimeChartShape::everyValueAxisMatchesTheLines()
{
    QWidget page;
    page.resize(800, 300);
    CGVRealTimeChartShape shape;
    shape.NbcSetLogicRect(GVPRect(0, 0, 740, 200));
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("2e75b6$level@c00000$temperature"));
    shape.DoStartEdit(&page);
    // Laid out at its size, as on a shown page.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (int i = 0; i < 40; ++i) {
        // The level ramps from 30 (i % 20 = 0) to 90 (i % 20 = 19), twice in 40 passes, and the
        // temperature stays within 62 to 68. The joint range is exactly 30 to 90, so a margin or a
        // fit to the temperature alone would show.
        m_host.tags = {{QStringLiteral("level"), 30.0 + 60.0 * (i % 20) / 19.0},
                       {QStringLiteral("temperature"), 62.0 + (i % 7)}};
        pass(shape);
    }
    QCustomPlot* plot = shape.Plot();
    plot->replot();
    QCPAxis* value = plot->axisRect()->axis(QCPAxis::atRight, 1);
    QCOMPARE(value->range().lower, 30.0);
    QCOMPARE(value->range().upper, 90.0);
    for (QCPAxis* axis : {plot->yAxis, plot->yAxis2}) {
        QCOMPARE(axis->range().lower, value->range().lower);
        QCOMPARE(axis->range().upper, value->range().upper);
    }
    // Only the axis the lines are drawn against shows numbers.
    QVERIFY(value->tickLabels());
    QVERIFY(!plot->yAxis->tickLabels());
    QVERIFY(!plot->yAxis2->tickLabels());
}

// The time axis labels its ticks with the clock time of their passes, and
// the value tags stay inside the plot.
void TestGVRealTimeChartShape::timeAxisReadsTheClock()
{
    QWidget page;
    page.resize(800, 300);
    CGVRealTimeChartShape shape;
    shape.NbcSetLogicRect(GVPRect(0, 0, 740, 200));
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$tag1@0000ff$tag2"));
    QCOMPARE(shape.DoStartEdit(&page), 1);
    // Laid out at its size, as on a shown page.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCustomPlot* plot = shape.Plot();
    // A logic rect from 0 to 740 gives a widget 741 pixels wide, as both edges count.
    QCOMPARE(plot->width(), 741);
    // Long numbers make wide labels, which are the ones that could run past the right edge of the
    // plot.
    m_host.tags[QStringLiteral("tag1")] = -1234.56;
    m_host.tags[QStringLiteral("tag2")] = 9876.54;
    for (int i = 0; i < 150; ++i)
        pass(shape);
    // The tick vectors and their labels are rebuilt during a replot, so they are read only after
    // one.
    plot->replot();
    // The last hundred seconds, 09:00:51 to 09:02:30, on whole ticks.
    const QVector<QString> labels = plot->xAxis->tickVectorLabels();
    QVERIFY(labels.size() >= 3);
    for (const QString& label : labels) {
        const QTime t = QTime::fromString(label, QStringLiteral("hh:mm:ss"));
        QVERIFY2(t.isValid(), qPrintable(label));
        // 150 passes from 09:00:00 end at 09:02:30, and the axis reaches a hundred seconds back,
        // to 09:00:50.
        QVERIFY2(t >= QTime(9, 0, 50) && t <= QTime(9, 2, 30), qPrintable(label));
    }
    for (double tick : plot->xAxis->tickVector())
        QCOMPARE(std::fmod(tick, 1.0), 0.0);
    for (AxisTag* tag : shape.m_tags) {
        const double right = tag->label()->bottomRight->pixelPosition().x();
        QVERIFY2(right <= plot->width(), qPrintable(QStringLiteral("%1 > %2").arg(right).arg(plot->width())));
    }
}

void TestGVRealTimeChartShape::timeLabelsNeverOverlap_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("intervalMs");
    QTest::newRow("the demo's trend, a pass a second") << 740 << 1000;
    QTest::newRow("the default size, a pass a second") << 250 << 1000;
    QTest::newRow("wide, fast passes") << 1200 << 200;
    QTest::newRow("narrow, slow passes") << 320 << 7000;
    // At 1300 ms most passes fall between whole seconds, so tick steps cannot simply follow the
    // passes.
    QTest::newRow("medium, odd passes") << 500 << 1300;
}

// Between every two ticks of the time axis the label strip has a column
// that no label touches.
void TestGVRealTimeChartShape::timeLabelsNeverOverlap()
{
    QFETCH(int, width);
    QFETCH(int, intervalMs);
    QWidget page;
    // Wider than the widest row's 1200, so the page never cuts the chart off.
    page.resize(1300, 400);
    CGVRealTimeChartShape shape;
    shape.NbcSetLogicRect(GVPRect(0, 0, width, 200));
    shape.SetBkColor(GVPColor(0xFFFFFF));
    shape.SetBrushType(1);
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$tag1"));
    shape.DoStartEdit(&page);
    // Laid out at its size, as on a shown page.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (int i = 0; i < 150; ++i)
        pass(shape, intervalMs);
    QCustomPlot* plot = shape.Plot();
    plot->replot();
    const QImage image = plot->grab().toImage();
    const QVector<double> ticks = plot->xAxis->tickVector();
    // The default size has room for one label only.
    QVERIFY(ticks.size() >= (width >= 740 ? 3 : 1));
    const QRect area = plot->axisRect()->rect();
    // The strip begins below the tick marks; otherwise a mark would count as part of a label.
    const int top = area.bottom() + plot->xAxis->tickLengthOut() + 2;
    const int bottom = qMin(image.height() - 1, top + QFontMetrics(plot->xAxis->tickLabelFont()).height());
    // The bottom left corner serves as the reference for an empty pixel. This works because brush
    // type 1 fills the plot with one colour, so blank() can test for equality.
    const QRgb background = image.pixel(0, image.height() - 1);
    const auto blank = [&](int x) {
        for (int y = top; y <= bottom; ++y)
            if (image.pixel(x, y) != background)
                return false;
        return true;
    };
    // Labels are centred on their ticks, so two neighbours can only meet between those ticks, and
    // one empty column there proves them apart. With a single tick the loop does not run.
    for (int i = 0; i + 1 < ticks.size(); ++i) {
        const int from = int(plot->xAxis->coordToPixel(ticks.at(i))) + 1;
        const int to = int(plot->xAxis->coordToPixel(ticks.at(i + 1))) - 1;
        bool gap = false;
        for (int x = from; x <= to && !gap; ++x)
            gap = blank(x);
        QVERIFY2(gap, qPrintable(QStringLiteral("labels %1 and %2 touch").arg(plot->xAxis->tickVectorLabels().at(i),
                                                                               plot->xAxis->tickVectorLabels().at(i + 1))));
    }
}

void TestGVRealTimeChartShape::valueTagsLeaveTheAxisNumbers_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QList<double>>("values");
    // The scale fits the data, so 89.2 puts one tag level with the top of the axis and 65.1 puts
    // the other at its bottom.
    QTest::newRow("the demo's two lines, one at the top of the scale")
        << QStringLiteral("0000ff$level@ff0000$temp") << QList<double>{89.2, 65.1};
    QTest::newRow("one line, long numbers") << QStringLiteral("ff0000$level") << QList<double>{-1234.56};
}

// A value tag stands beside the value axis's numbers, never on them: the
// pixels the tags paint and the pixels the numbers paint are apart.
void TestGVRealTimeChartShape::valueTagsLeaveTheAxisNumbers()
{
    QFETCH(QString, lines);
    QFETCH(QList<double>, values);
    QWidget page;
    page.resize(800, 400);
    CGVRealTimeChartShape shape;
    shape.NbcSetLogicRect(GVPRect(0, 0, 740, 200));
    shape.SetBkColor(GVPColor(0xFFFFFF));
    shape.SetBrushType(1);
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, lines);
    // The names follow the order of the values in a row and match its line text. A row with a
    // third value needs a third name here.
    const QStringList names = {QStringLiteral("level"), QStringLiteral("temp")};
    m_host.tags.clear();
    for (int i = 0; i < values.size(); ++i)
        m_host.tags.insert(names.at(i), values.at(i));
    shape.DoStartEdit(&page);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (int i = 0; i < 20; ++i)
        pass(shape, 1000);
    QCustomPlot* plot = shape.Plot();
    QCPAxis* valueAxis = plot->axisRect()->axis(QCPAxis::atRight, 1);
    const auto picture = [&] {
        plot->replot();
        return plot->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const auto showTags = [&](bool shown) {
        for (AxisTag* tag : shape.m_tags) {
            tag->arrow()->setVisible(shown);
            tag->label()->setVisible(shown);
        }
    };
    // Three pictures separate the paint: the first and second differ only where tags are drawn,
    // the second and third only where numbers are. The tags are hidden in both later pictures, so
    // they cannot count as numbers.
    const QImage all = picture();
    showTags(false);
    const QImage withoutTags = picture();
    valueAxis->setTickLabels(false);
    const QImage withoutNumbers = picture();
    valueAxis->setTickLabels(true);
    showTags(true);
    // Pixels are compared by position, which requires pictures of equal size.
    QCOMPARE(all.size(), withoutTags.size());
    int tagPixels = 0, numberPixels = 0;
    for (int y = 0; y < all.height(); ++y)
        for (int x = 0; x < all.width(); ++x) {
            const bool tag = all.pixel(x, y) != withoutTags.pixel(x, y);
            const bool number = withoutTags.pixel(x, y) != withoutNumbers.pixel(x, y);
            tagPixels += tag;
            numberPixels += number;
            QVERIFY2(!(tag && number), qPrintable(QStringLiteral("a tag covers the axis numbers at %1,%2").arg(x).arg(y)));
        }
    // If tags or numbers were not painted at all, the overlap check would pass without testing
    // anything, so both must have left pixels.
    QVERIFY(tagPixels > 0);
    QVERIFY(numberPixels > 0);
}

// The class is declared in a source file, so its moc output is included right after this line;
// without it the slots could not be found or run.
QTEST_MAIN(TestGVRealTimeChartShape)
#include "tst_gvrealtimechartshape.moc"
