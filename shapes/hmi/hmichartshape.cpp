/*
 * Builds, fills, recolours and paints the Qt Charts content behind the business chart shapes, with
 * one path each for bars, for lines and areas, and for pies. InitChart creates the chart with
 * sample data, its axes and a hidden view; GenChart later swaps in a table's rows and columns, and
 * DrawChart renders the view's scene into the shape's rectangle. Axes are created only in
 * InitChart and looked up by type afterwards, so InitChart has to come first. The chart belongs to
 * a shared handle and also sits in the view's scene, which makes the order of replacing or
 * detaching them matter.
 */
#include "shapes/hmi/hmichartshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/chart/gvpchartdata.h"

#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QHorizontalPercentBarSeries>
#include <QtCharts/QHorizontalStackedBarSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPercentBarSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#include <QtWidgets/QGraphicsLayout>
#include <QtWidgets/QGraphicsScene>

using namespace QtCharts;

namespace {

// The rings of a pie of several columns spread between these sizes.
const double minSize = 0.1;
const double maxSize = 0.9;

bool isBar(GVHmiChartKind kind)
{
    // Relies on the enum order: the bar kinds end at HorizPercentBar, and Line, Spline, Pie and
    // Area follow. A new kind on the wrong side would be built and filled as the wrong family.
    return kind <= GVHmiChartKind::HorizPercentBar;
}

bool isHorizontal(GVHmiChartKind kind)
{
    return kind == GVHmiChartKind::HorizStackedBar || kind == GVHmiChartKind::HorizBar ||
           kind == GVHmiChartKind::HorizPercentBar;
}

QAbstractBarSeries* newBarSeries(GVHmiChartKind kind)
{
    switch (kind) {
    case GVHmiChartKind::StackedBar: return new QStackedBarSeries;
    case GVHmiChartKind::HorizStackedBar: return new QHorizontalStackedBarSeries;
    case GVHmiChartKind::Bar: return new QBarSeries;
    case GVHmiChartKind::HorizBar: return new QHorizontalBarSeries;
    case GVHmiChartKind::PercentBar: return new QPercentBarSeries;
    // sampleSeries asks for bar kinds only, so this is HorizPercentBar; a new bar kind without its
    // own case would end up here too.
    default: return new QHorizontalPercentBarSeries;
    }
}

Qt::Alignment legendSide(GVHmiChartKind kind)
{
    switch (kind) {
    case GVHmiChartKind::Bar:
    case GVHmiChartKind::PercentBar:
    case GVHmiChartKind::Line:
    case GVHmiChartKind::Spline:
    case GVHmiChartKind::Area: return Qt::AlignBottom;
    default: return Qt::AlignRight;
    }
}

// The category axis was added first, the value axis second.
QBarCategoryAxis* categoryAxis(QChart* chart)
{
    for (QAbstractAxis* axis : chart->axes())
        if (auto* a = qobject_cast<QBarCategoryAxis*>(axis))
            return a;
    return nullptr;
}

QValueAxis* valueAxis(QChart* chart)
{
    for (QAbstractAxis* axis : chart->axes())
        if (auto* a = qobject_cast<QValueAxis*>(axis))
            return a;
    return nullptr;
}

void colourAxis(const CGVDrawShape& shape, QAbstractAxis* axis)
{
    if (!axis)
        return;
    axis->setLinePenColor(UToCr(shape.GetLineColor()));
    axis->setLabelsColor(UToCr(shape.GetFontColor()));
    axis->setTitleBrush(QBrush(UToCr(shape.GetShadowPatternColor())));
}

void colourTitle(const CGVDrawShape& shape, QChart* chart)
{
    chart->legend()->setLabelColor(UToCr(shape.GetFontColor()));
    QFont font;
    // QFont accepts only point sizes above 0, so 0 or less becomes 1.
    font.setPointSize(qMax(1, shape.GetPointSize()));
    font.setFamily(shape.GetFaceName());
    chart->setTitleFont(font);
    chart->setTitleBrush(QBrush(UToCr(shape.GetShadowColor())));
}

QString titleOf(const CGVPChartData& data)
{
    return data.m_strTitle.isEmpty() ? QStringLiteral("Report Chart") : data.m_strTitle;
}

QStringList rowTexts(const CGVPChartData& data)
{
    QStringList texts;
    for (short r = 0; r < data.m_nRows; ++r)
        texts.append(data.GetRowText(r));
    return texts;
}

QLineSeries* lineOf(GVHmiChartKind kind)
{
    // A QSplineSeries is a QLineSeries, so callers fill both alike.
    return kind == GVHmiChartKind::Spline ? new QSplineSeries : new QLineSeries;
}

void fillCategories(QChart* chart, const CGVPChartData& data)
{
    if (QBarCategoryAxis* axis = categoryAxis(chart)) {
        // append adds to the categories already there, so the sample months have to go first.
        axis->clear();
        axis->setTitleText(data.m_strXAxisTitle);
        axis->append(rowTexts(data));
    }
}

void fillValueAxis(QChart* chart, const CGVPChartData& data)
{
    if (QValueAxis* axis = valueAxis(chart)) {
        axis->setTitleText(data.m_strYAxisTitle);
        axis->setRange(data.m_dYMin, data.m_dYMax);
    }
}

void attach(QChart* chart, QAbstractSeries* series)
{
    // attachAxis works only when series and axis belong to the same chart, so the series is added
    // first.
    chart->addSeries(series);
    if (QBarCategoryAxis* axis = categoryAxis(chart))
        series->attachAxis(axis);
    if (QValueAxis* axis = valueAxis(chart))
        series->attachAxis(axis);
}

void genBars(QChart* chart, const CGVPChartData& data)
{
    const QList<QAbstractSeries*> all = chart->series();
    auto* series = all.isEmpty() ? nullptr : qobject_cast<QAbstractBarSeries*>(all.first());
    if (!series)
        return;
    // The series from InitChart stays, with its axes, because its class is what makes the bars
    // stacked, percent or horizontal; clear deletes only its bar sets.
    series->clear();
    const QString title = titleOf(data);
    series->setName(title);
    chart->setTitle(title);
    fillCategories(chart, data);
    // A column becomes a bar set and a row a category: 3 columns by 4 rows give 3 coloured sets of
    // 4 bars.
    for (short c = 0; c < data.m_nCols; ++c) {
        auto* set = new QBarSet(data.GetColText(c));
        for (int r = 0; r < data.m_nRows; ++r)
            set->append(data.Value(r, c));
        set->setColor(UToCr(data.GetColColor(c)));
        series->append(set);
    }
    fillValueAxis(chart, data);
}

void genLines(QChart* chart, GVHmiChartKind kind, const CGVPChartData& data)
{
    // Deletes the old series but leaves the axes, so attach finds them for the new ones.
    chart->removeAllSeries();
    chart->setTitle(titleOf(data));
    fillCategories(chart, data);
    for (short c = 0; c < data.m_nCols; ++c) {
        const QColor colour = UToCr(data.GetColColor(c));
        QLineSeries* line = lineOf(kind);
        line->setName(data.GetColText(c));
        // The row index is the x value: a category axis centres category n on x = n, so row 2
        // lands on the third label.
        for (int r = 0; r < data.m_nRows; ++r)
            line->append(r, data.Value(r, c));
        line->setColor(colour);
        if (kind == GVHmiChartKind::Area) {
            auto* area = new QAreaSeries(line);
            // An area series does not own its border line; as its child, the line is deleted along
            // with it.
            line->setParent(area);
            area->setColor(colour);
            area->setName(data.GetColText(c));
            attach(chart, area);
        } else {
            attach(chart, line);
        }
    }
    fillValueAxis(chart, data);
}

void genPie(QChart* chart, const CGVPChartData& data)
{
    chart->removeAllSeries();
    chart->setTitle(titleOf(data));
    const int rows = data.m_nRows;
    const int cols = data.m_nCols;
    // A single column gives one plain pie with a slice per row; zero columns skip the loop below
    // and leave the chart without series.
    if (cols == 1) {
        auto* series = new QPieSeries;
        for (short r = 0; r < rows; ++r)
            series->append(data.GetRowText(r), data.Value(r, 0));
        chart->addSeries(series);
        return;
    }
    for (int i = 0; i < cols; ++i) {
        auto* series = new QPieSeries;
        for (int r = 0; r < rows; ++r) {
            const double v = data.Value(r, i);
            auto* slice = new QPieSlice(QStringLiteral("%1").arg(v), v);
            slice->setLabelVisible(true);
            slice->setLabelPosition(QPieSlice::LabelInsideTangential);
            series->append(slice);
        }
        // Each ring's hole is as large as the ring inside it. With 2 columns, the first has hole
        // 0.1 and size 0.5, the second hole 0.5 and size 0.9.
        series->setHoleSize(minSize + (maxSize - minSize) * i / cols);
        series->setPieSize(minSize + (maxSize - minSize) * (i + 1) / cols);
        chart->addSeries(series);
    }
}

QAbstractSeries* sampleSeries(GVHmiChartKind kind)
{
    if (isBar(kind)) {
        const struct
        {
            const char* name;
            qreal values[6];
        } sets[] = {{"Jane", {1, 2, 3, 4, 5, 6}},
                    {"John", {5, 0, 0, 4, 0, 7}},
                    {"Axel", {3, 5, 8, 13, 8, 5}},
                    {"Mary", {5, 6, 7, 3, 4, 5}},
                    {"Samantha", {9, 7, 5, 3, 1, 2}}};
        QAbstractBarSeries* series = newBarSeries(kind);
        series->setName(isHorizontal(kind) ? QStringLiteral("Horizon Bar") : QStringLiteral("QStackedBarSeries"));
        for (const auto& s : sets) {
            auto* set = new QBarSet(QString::fromLatin1(s.name));
            for (qreal v : s.values)
                set->append(v);
            series->append(set);
        }
        return series;
    }
    if (kind == GVHmiChartKind::Pie) {
        auto* series = new QPieSeries;
        series->append(QStringLiteral("A 4.2%"), 4.2);
        series->append(QStringLiteral("B 56.4%"), 56.4);
        series->append(QStringLiteral("C 23.8%"), 23.8);
        return series;
    }
    QLineSeries* line = lineOf(kind);
    // Seven points at x = 0 to 6 match the seven category names InitChart gives line and area
    // charts; the bar sets have six values for six names.
    const qreal ys[] = {25, 5, 48, 25, 12, 65, 51};
    for (int x = 0; x < 7; ++x)
        line->append(x, ys[x]);
    if (kind != GVHmiChartKind::Area)
        return line;
    auto* area = new QAreaSeries(line);
    line->setParent(area);
    area->setName(QStringLiteral("Test"));
    return area;
}

} // namespace

namespace GVHmi {

// A scene deletes the items it still holds when it is destroyed, while the chart also belongs to a
// shared handle. Taking the chart out first leaves the handle as its only owner.
void DetachChart(QChart* chart)
{
    if (chart && chart->scene())
        chart->scene()->removeItem(chart);
}

} // namespace GVHmi

namespace GVHmiChart {

void InitChart(const CGVDrawShape& shape, GVHmiChartKind kind, QSharedPointer<QChartView>& view,
               QSharedPointer<QChart>& chart)
{
    // If this drops the last handle to an old chart, that chart leaves the old view's scene as it
    // dies, so the scene does not delete it again when the view is replaced below.
    chart.reset(new QChart());
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setBackgroundRoundness(0);

    QAbstractSeries* series = sampleSeries(kind);
    chart->addSeries(series);
    chart->setTitle(QStringLiteral("Simple example"));

    if (kind != GVHmiChartKind::Pie) {
        // Horizontal bars swap the sides: categories at the left, values at the bottom.
        const bool horizontal = isHorizontal(kind);
        auto* categories = new QBarCategoryAxis;
        QStringList names = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                             QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun")};
        if (!isBar(kind))
            names.append(QStringLiteral("Aug"));
        categories->append(names);
        colourAxis(shape, categories);
        chart->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
        series->attachAxis(categories);
    }

    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(legendSide(kind));
    chart->legend()->setLabelColor(UToCr(shape.GetFontColor()));
    chart->setBackgroundVisible(false);
    colourTitle(shape, chart.data());

    if (kind != GVHmiChartKind::Pie) {
        auto* values = new QValueAxis;
        values->setTitleText(QStringLiteral("Y Scale"));
        colourAxis(shape, values);
        // Percent bars need 0 to 100, and the other samples fit too: the line peaks at 65 and the
        // tallest stack, April, is 4 + 4 + 13 + 3 + 3 = 27.
        values->setRange(0, 100);
        chart->addAxis(values, isHorizontal(kind) ? Qt::AlignBottom : Qt::AlignLeft);
        series->attachAxis(values);
    }

    QBrush background = chart->backgroundBrush();
    background.setColor(Qt::white);
    chart->setBackgroundBrush(background);

    // The view's constructor makes a scene and puts the chart into it; DrawChart needs that scene,
    // though the view stays hidden.
    view.reset(new QChartView(chart.data()));
    view->setRenderHint(QPainter::Antialiasing);
    view->setVisible(false);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);

    UpdateColor(shape, kind, chart.data());
    view->resize(100, 100);
    chart->resize(QSizeF(100.0, 100.0));
}

void GenChart(const CGVDrawShape& shape, GVHmiChartKind kind, QChart* chart, const CGVPChartData* data)
{
    if (!data || !chart)
        return;
    // Bars refill an existing series, so without one there is nothing to do; the other kinds build
    // theirs anew.
    if (isBar(kind)) {
        if (chart->series().isEmpty())
            return;
        genBars(chart, *data);
    } else if (kind == GVHmiChartKind::Pie) {
        genPie(chart, *data);
    } else {
        genLines(chart, kind, *data);
    }
    // Touches axes, legend and title only; the table's column colours on the series stay.
    UpdateColor(shape, kind, chart);
}

void UpdateColor(const CGVDrawShape& shape, GVHmiChartKind kind, QChart* chart)
{
    if (!chart)
        return;
    if (kind != GVHmiChartKind::Pie) {
        colourAxis(shape, categoryAxis(chart));
        colourAxis(shape, valueAxis(chart));
    }
    colourTitle(shape, chart);
}

void DrawChart(FXPainter& painter, QChartView* view, QChart* chart, const GVPRect& r)
{
    QPainter* qp = painter.GetDC();
    if (!qp || !chart || !view)
        return;
    // Moves the origin to the rectangle's corner and back afterwards. A chart still at 100 x 100
    // in a 300 x 250 rectangle is scaled by 2.5, the smaller ratio, to 250 x 250.
    qp->translate(r.left, r.top);
    // A never-shown view gets no resize events, so its viewport does not
    // follow; its scene, holding the chart at the origin, does.
    view->scene()->render(qp, QRectF(0, 0, r.right - r.left, r.bottom - r.top), QRectF(QPointF(0, 0), chart->size()),
                          Qt::KeepAspectRatio);
    qp->translate(-r.left, -r.top);
}

} // namespace GVHmiChart

CHMIChartShape::CHMIChartShape()
{
    // Runs in the constructor body, when the base parts that supply colours and font are already
    // built.
    InitChart();
}

CHMIChartShape::~CHMIChartShape() = default;
