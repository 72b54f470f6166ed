#include "shapes/hmi/gvrealtimechartshape.h"

#include <qcustomplot.h>

#include <QtCore/QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>

CGVRealTimeChartShape::CGVRealTimeChartShape() = default;

CGVRealTimeChartShape::~CGVRealTimeChartShape() = default;

void CGVRealTimeChartShape::DoDraw(FXPainter& painter) const
{
    GVHmi::DrawTrendPlaceholder(*this, painter);
}

namespace {

Qt::BrushStyle hatchOf(int type)
{
    static const Qt::BrushStyle styles[] = {Qt::Dense1Pattern,  Qt::Dense2Pattern,  Qt::Dense3Pattern,
                                            Qt::Dense4Pattern,  Qt::Dense5Pattern,  Qt::Dense6Pattern,
                                            Qt::HorPattern,     Qt::HorPattern,     Qt::VerPattern,
                                            Qt::CrossPattern,   Qt::BDiagPattern,   Qt::FDiagPattern,
                                            Qt::DiagCrossPattern};
    return styles[type - 3];
}

QBrush backgroundOf(int type, const QColor& a, const QColor& b, int w, int h)
{
    if (type == 0)
        return QBrush(a, Qt::NoBrush);
    if (type == 1)
        return QBrush(a);
    if (type == 2)
        return QBrush(b);
    if (type >= 3 && type <= 15)
        return QBrush(a, hatchOf(type));
    const bool linear = (type >= 16 && type <= 27) || (type >= 32 && type <= 43);
    if (linear) {
        QLinearGradient g(0, 0, w - 1, h - 1);
        const int k = (type >= 32 ? type - 16 : type);
        switch (k) {
        case 16: case 18: case 24: case 26: g.setColorAt(0, b); g.setColorAt(1, a); break;
        case 17: case 19: case 25: case 27: g.setColorAt(0, a); g.setColorAt(1, b); break;
        case 20: case 22: g.setColorAt(0, b); g.setColorAt(0.5, a); g.setColorAt(1, b); break;
        default: g.setColorAt(0, a); g.setColorAt(0.5, b); g.setColorAt(1, a); break;
        }
        return QBrush(g);
    }
    const QPointF centre((w - 1) / 2, (h - 1) / 2);
    QRadialGradient g(centre, w / 2, centre);
    if (type == 28 || type == 30 || type == 44 || type == 46) {
        g.setColorAt(0, a);
        g.setColorAt(0.4, b);
        g.setColorAt(1, a);
    } else {
        g.setColorAt(0, b);
        g.setColorAt(0.4, a);
        g.setColorAt(1, b);
    }
    return QBrush(g);
}

// Hexadecimal as 0xAARRGGBB with the alpha ignored; other text is black.
QColor colourOf(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    return ok ? QColor::fromRgb(value & 0xffffff) : QColor(Qt::black);
}

// Keys are seconds since the epoch. The step between ticks is a whole
// number of seconds, minutes or hours, large enough that the labels, one
// clock time each, fit side by side on the axis with room between them.
class ClockTicker : public QCPAxisTicker
{
public:
    explicit ClockTicker(QCPAxis* axis) : m_pAxis(axis) {}

    // The most labels the axis has room for. The ticks are made before the
    // plot is laid out: the width is the last layout's, one label before
    // the first.
    int MaxLabels() const
    {
        const QFontMetrics metrics(m_pAxis->tickLabelFont());
        const int label = metrics.horizontalAdvance(QStringLiteral("00:00:00")) + metrics.height();
        const int width = m_pAxis->axisRect() ? m_pAxis->axisRect()->width() : 0;
        return qMax(1, width / qMax(1, label));
    }

protected:
    double getTickStep(const QCPRange& range) override
    {
        static const double steps[] = {1,    2,    5,    10,   15,    20,    30,    60,    120,   300,  600,
                                       900,  1200, 1800, 3600, 7200,  10800, 21600, 43200, 86400};
        const double least = range.size() / MaxLabels();
        for (double step : steps)
            if (step >= least)
                return step;
        return std::ceil(least / 86400) * 86400;
    }
    int getSubTickCount(double) override { return 0; }
    QString getTickLabel(double tick, const QLocale&, QChar, int) override
    {
        return QDateTime::fromMSecsSinceEpoch(qRound64(tick * 1000)).toString(QStringLiteral("hh:mm:ss"));
    }

private:
    QCPAxis* m_pAxis;
};

std::function<qint64()>& TrendClock()
{
    static std::function<qint64()> clock;
    return clock;
}

qint64 NowMs()
{
    return TrendClock() ? TrendClock()() : QDateTime::currentMSecsSinceEpoch();
}

// The newest value of a line that is not a gap, 0 for none.
double LatestValue(const QCPGraph* graph)
{
    for (auto it = graph->data()->constEnd(); it != graph->data()->constBegin();) {
        --it;
        if (!std::isnan(it->value))
            return it->value;
    }
    return 0.0;
}

} // namespace

QCustomPlot* CGVRealTimeChartShape::Plot() const
{
    return qobject_cast<QCustomPlot*>(m_pWidget.data());
}

void CGVRealTimeChartShape::GetStateList(QList<tagGV_STATE>* list, const QString& text)
{
    list->clear();
    if (text.isEmpty())
        return;
    for (const QString& entry : text.split(QLatin1Char('@'))) {
        // An entry without "$" has no expression, and is skipped later. The
        // colour ends at the first "$"; the expression may hold more.
        const int dollar = entry.indexOf(QLatin1Char('$'));
        list->append({dollar < 0 ? entry : entry.left(dollar), dollar < 0 ? QString() : entry.mid(dollar + 1)});
    }
}

void CGVRealTimeChartShape::InitData()
{
    const QString text = GetChoiceList();
    m_expressions.clear();
    m_lines.clear();
    QList<tagGV_STATE> states;
    GetStateList(&states, text);
    if (states.isEmpty()) {
        m_lines.append({QColor(0, 0, 255), QString()});
        m_expressions.append(QString());
        return;
    }
    for (const tagGV_STATE& state : states) {
        if (state.second.isEmpty())
            continue;
        m_lines.append({colourOf(state.first), state.second});
        m_expressions.append(state.second);
    }
}

int CGVRealTimeChartShape::CreateWnd(QWidget* host, unsigned long)
{
    if (m_pWidget)
        return 1;
    // The designer shows the static look only: it never hosts a live widget.
    if (GVHmi::IsDesignerForm())
        return 0;
    if (!host)
        return 0;
    const GVPRect rect = GetSnapRect();
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    auto* plot = new QCustomPlot(host);
    m_pWidget = plot;
    // A plot made again starts with lists parallel to its lines.
    m_graphs.clear();
    m_tags.clear();
    m_nLastPassMs = -1;
    m_recentIntervals.clear();

    plot->yAxis->setTickLabels(false);
    // The time axis reads as the clock.
    plot->xAxis->setTicker(QSharedPointer<ClockTicker>::create(plot->xAxis));
    plot->yAxis2->setVisible(true);
    plot->yAxis2->setTickLabels(false);
    plot->axisRect()->addAxis(QCPAxis::atRight);
    plot->axisRect()->axis(QCPAxis::atRight, 0)->setPadding(30);
    // The value tags stand beside this axis: room for the arrow and a
    // label of six digits.
    plot->axisRect()->axis(QCPAxis::atRight, 1)->setPadding(
        30 + QFontMetrics(plot->font()).horizontalAdvance(QStringLiteral("-0000.00")));
    QCPAxis* valueAxis = plot->axisRect()->axis(QCPAxis::atRight, 1);
    // The lines are drawn against one axis: the other two value axes, and
    // the grid of the left one, follow its scale instead of one of their own.
    for (QCPAxis* follower : {plot->yAxis, plot->yAxis2})
        QObject::connect(valueAxis, QOverload<const QCPRange&>::of(&QCPAxis::rangeChanged), follower,
                         QOverload<const QCPRange&>::of(&QCPAxis::setRange));

    InitData();
    for (const GVP_Tag& line : m_lines) {
        QCPGraph* graph = plot->addGraph(plot->xAxis, valueAxis);
        graph->setPen(QPen(line.color));
        m_graphs.append(graph);
        auto* tag = new AxisTag(graph->valueAxis());
        tag->setPen(graph->pen());
        m_tags.append(tag);
    }
    plot->setBackground(backgroundOf(GetBrushType(), UToCr(GetBkColor()), UToCr(GetPatternColor()), w, h));
    return 1;
}

void CGVRealTimeChartShape::DestroyWnd(QWidget* host)
{
    CGVHmiHostedWidget::DestroyWnd(host);
    m_graphs.clear();
    m_tags.clear();
}

void CGVRealTimeChartShape::SetClock(std::function<qint64()> clock)
{
    TrendClock() = std::move(clock);
}

double CGVRealTimeChartShape::UsualIntervalMs() const
{
    if (m_recentIntervals.isEmpty())
        return 1000.0;
    QList<qint64> sorted = m_recentIntervals;
    std::sort(sorted.begin(), sorted.end());
    return double(sorted.at(sorted.size() / 2));
}

void CGVRealTimeChartShape::UpdateLineData()
{
    QCustomPlot* plot = Plot();
    if (!plot)
        return;
    GVHmiRuntimeHost* host = GVHmiGetRuntimeHost();
    // Every line's sample of this pass is keyed by the time of the pass.
    const qint64 now = NowMs();
    const double key = now / 1000.0;
    if (now < m_nLastPassMs) {
        // The clock was set back: the samples taken would lie ahead of the
        // new ones, so the lines start again.
        for (QCPGraph* graph : qAsConst(m_graphs))
            if (graph)
                graph->data()->clear();
        m_nLastPassMs = -1;
        m_recentIntervals.clear();
    }
    bool gap = false;
    if (m_nLastPassMs >= 0 && now > m_nLastPassMs) {
        const qint64 interval = now - m_nLastPassMs;
        // A long pause is a gap, not the usual interval: it must not stretch the axis.
        gap = m_recentIntervals.size() >= 2 && interval > kGapIntervals * UsualIntervalMs();
        if (!gap) {
            m_recentIntervals.append(interval);
            if (m_recentIntervals.size() > 15)
                m_recentIntervals.removeFirst();
        }
    }
    const double lastKey = m_nLastPassMs / 1000.0;
    m_nLastPassMs = now;
    const double window = kShownSamples * UsualIntervalMs() / 1000.0;
    const double oldest = key - (kShownSamples + kKeptMargin) * UsualIntervalMs() / 1000.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < m_expressions.size() && i < m_graphs.size(); ++i) {
        QCPGraph* graph = m_graphs.at(i);
        const QString& expression = m_expressions.at(i);
        if (!graph || expression.isEmpty())
            continue;
        // No sample while the page was hidden: the line breaks there.
        if (gap)
            graph->addData((lastKey + key) / 2, nan);
        double value = 0;
        // A pass whose expression does not evaluate leaves a gap too.
        if (host && host->EvaluateExpression(expression, value))
            graph->addData(key, value);
        else
            graph->addData(key, nan);
        graph->data()->removeBefore(oldest);
    }
    plot->xAxis->setRange(key, window, Qt::AlignRight);
    // The lines share one value axis, scaled to hold every line's samples
    // in view; a line without any there changes nothing.
    bool found = false;
    QCPRange values;
    for (int i = 0; i < m_expressions.size() && i < m_graphs.size(); ++i) {
        QCPGraph* graph = m_graphs.at(i);
        if (!graph || m_expressions.at(i).isEmpty())
            continue;
        bool has = false;
        const QCPRange range = graph->getValueRange(has, QCP::sdBoth, plot->xAxis->range());
        if (!has)
            continue;
        values = found ? QCPRange(qMin(values.lower, range.lower), qMax(values.upper, range.upper)) : range;
        found = true;
    }
    QCPAxis* valueAxis = plot->axisRect()->axis(QCPAxis::atRight, 1);
    if (found && valueAxis) {
        // One value alone keeps the axis's span around it.
        if (values.size() <= 0) {
            const double half = valueAxis->range().size() / 2;
            values = QCPRange(values.lower - half, values.upper + half);
        }
        valueAxis->setRange(values);
    }
    for (int i = 0; i < m_expressions.size() && i < m_graphs.size() && i < m_tags.size(); ++i) {
        QCPGraph* graph = m_graphs.at(i);
        if (!graph || m_expressions.at(i).isEmpty())
            continue;
        const double v = LatestValue(graph);
        m_tags.at(i)->updatePosition(v);
        m_tags.at(i)->setText(QString::number(v, 'f', 2));
    }
    plot->replot(QCustomPlot::rpRefreshHint);
}

AxisTag::AxisTag(QCPAxis* parentAxis)
    : QObject(parentAxis)
    , mAxis(parentAxis)
{
    QCustomPlot* plot = mAxis->parentPlot();
    // An invisible anchor at the right edge of the axis rectangle, at a
    // plot coordinate of the axis.
    auto* tracer = new QCPItemTracer(plot);
    tracer->setVisible(false);
    tracer->position->setTypeX(QCPItemPosition::ptAxisRectRatio);
    tracer->position->setTypeY(QCPItemPosition::ptPlotCoords);
    tracer->position->setAxisRect(mAxis->axisRect());
    tracer->position->setAxes(nullptr, mAxis);
    tracer->position->setCoords(1, 0);
    mDummyTracer = tracer;

    auto* arrow = new QCPItemLine(plot);
    arrow->setLayer(QStringLiteral("overlay"));
    arrow->setClipToAxisRect(false);
    arrow->setHead(QCPLineEnding(QCPLineEnding::esSpikeArrow, 8, 10));
    arrow->end->setParentAnchor(tracer->position);
    arrow->start->setParentAnchor(arrow->end);
    arrow->start->setCoords(15, 0);
    mArrow = arrow;

    auto* label = new QCPItemText(plot);
    label->setLayer(QStringLiteral("overlay"));
    label->setClipToAxisRect(false);
    label->setPadding(QMargins(3, 0, 3, 0));
    label->setBrush(QBrush(Qt::white));
    label->setPen(QPen(Qt::blue));
    label->setPositionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->position->setParentAnchor(arrow->start);
    mLabel = label;
}

AxisTag::~AxisTag()
{
    if (mDummyTracer)
        mDummyTracer->parentPlot()->removeItem(mDummyTracer.data());
    if (mArrow)
        mArrow->parentPlot()->removeItem(mArrow.data());
    if (mLabel)
        mLabel->parentPlot()->removeItem(mLabel.data());
}

QCPItemTracer* AxisTag::tracer() const
{
    return mDummyTracer.data();
}

QCPItemLine* AxisTag::arrow() const
{
    return mArrow.data();
}

QCPItemText* AxisTag::label() const
{
    return mLabel.data();
}

void AxisTag::setPen(const QPen& pen)
{
    if (mArrow)
        mArrow->setPen(pen);
    if (mLabel)
        mLabel->setPen(pen);
}

void AxisTag::setBrush(const QBrush& brush)
{
    if (mLabel)
        mLabel->setBrush(brush);
}

void AxisTag::setText(const QString& text)
{
    if (mLabel)
        mLabel->setText(text);
}

void AxisTag::updatePosition(double value)
{
    // Without its anchor the tag has nowhere to go.
    if (!mDummyTracer)
        return;
    mDummyTracer->position->setCoords(1, value);
    // Past the axis's numbers, a few pixels clear of them, in the room its
    // padding keeps outside them: the side's margin ends that padding beyond
    // the outermost axis. Before the first layout, at the axis itself.
    constexpr int kClear = 4;
    if (mArrow)
        mArrow->end->setCoords(
            qMax(mAxis->offset(), mAxis->axisRect()->margins().right() - mAxis->padding() + kClear), 0);
}
