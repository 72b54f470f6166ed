#include "shapes/hmi/gvrealtimechartshape.h"

#include <qcustomplot.h>

CGVRealTimeChartShape::CGVRealTimeChartShape() = default;

CGVRealTimeChartShape::~CGVRealTimeChartShape() = default;

void CGVRealTimeChartShape::DoDraw(FXPainter& painter) const
{
    GVHmi::DrawTrendPlaceholder(*this, painter);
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
    arrow->setHead(QCPLineEnding::esSpikeArrow);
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
