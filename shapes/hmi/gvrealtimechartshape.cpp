#include "shapes/hmi/gvrealtimechartshape.h"

#include <qcustomplot.h>

#include <QtCore/QDateTime>
#include <QtCore/QMap>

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

// Labels the pass keys of the time axis with the clock time of their pass;
// a key between or beyond the passes gets the time the pass rate gives it.
class PassClockTicker : public QCPAxisTicker
{
public:
    void Record(double key, qint64 msecs, double oldest)
    {
        m_times.insert(key, msecs);
        while (!m_times.isEmpty() && m_times.firstKey() < oldest)
            m_times.erase(m_times.begin());
    }

protected:
    QString getTickLabel(double tick, const QLocale&, QChar, int) override
    {
        if (m_times.isEmpty())
            return QString();
        const double firstKey = m_times.firstKey(), lastKey = m_times.lastKey();
        const qint64 first = m_times.first(), last = m_times.last();
        const double perPass = lastKey > firstKey ? double(last - first) / (lastKey - firstKey) : 1000.0;
        auto at = m_times.lowerBound(tick);
        if (at == m_times.end())
            --at;
        const qint64 msecs = at.value() + qint64((tick - at.key()) * perPass);
        return QDateTime::fromMSecsSinceEpoch(msecs).toString(QStringLiteral("hh:mm:ss"));
    }

private:
    QMap<double, qint64> m_times;
};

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
    m_nPass = 0;

    plot->yAxis->setTickLabels(false);
    // The time axis reads as the clock.
    plot->xAxis->setTicker(QSharedPointer<PassClockTicker>::create());
    plot->yAxis2->setVisible(true);
    plot->axisRect()->addAxis(QCPAxis::atRight);
    plot->axisRect()->axis(QCPAxis::atRight, 0)->setPadding(30);
    // The value tags stand beside this axis: room for the arrow and a
    // label of six digits.
    plot->axisRect()->axis(QCPAxis::atRight, 1)->setPadding(
        30 + QFontMetrics(plot->font()).horizontalAdvance(QStringLiteral("-0000.00")));
    QCPAxis* valueAxis = plot->axisRect()->axis(QCPAxis::atRight, 1);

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

void CGVRealTimeChartShape::UpdateLineData()
{
    QCustomPlot* plot = Plot();
    if (!plot)
        return;
    GVHmiRuntimeHost* host = GVHmiGetRuntimeHost();
    // One key per pass for every line: a missed sample leaves a gap in its
    // place instead of shifting the line.
    const double key = double(m_nPass++);
    const double oldest = key - (kShownSamples + kKeptMargin);
    if (auto ticker = plot->xAxis->ticker().dynamicCast<PassClockTicker>())
        ticker->Record(key, QDateTime::currentMSecsSinceEpoch(), oldest);
    for (int i = 0; i < m_expressions.size() && i < m_graphs.size(); ++i) {
        QCPGraph* graph = m_graphs.at(i);
        const QString& expression = m_expressions.at(i);
        if (!graph || expression.isEmpty())
            continue;
        double value = 0;
        if (host && host->EvaluateExpression(expression, value))
            graph->addData(key, value);
        graph->data()->removeBefore(oldest);
    }
    plot->xAxis->rescale(false);
    // The lines share one value axis: the first sets its range, the others
    // only widen it, so every line stays in view.
    bool first = true;
    for (int i = 0; i < m_expressions.size() && i < m_graphs.size(); ++i)
        if (m_graphs.at(i) && !m_expressions.at(i).isEmpty()) {
            m_graphs.at(i)->rescaleValueAxis(!first, true);
            first = false;
        }
    plot->xAxis->setRange(plot->xAxis->range().upper, kShownSamples, Qt::AlignRight);
    for (int i = 0; i < m_expressions.size() && i < m_graphs.size() && i < m_tags.size(); ++i) {
        QCPGraph* graph = m_graphs.at(i);
        if (!graph || m_expressions.at(i).isEmpty())
            continue;
        const double v = graph->dataCount() > 0 ? (graph->data()->constEnd() - 1)->value : 0.0;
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
    if (mArrow)
        mArrow->end->setCoords(mAxis->offset(), 0);
}
