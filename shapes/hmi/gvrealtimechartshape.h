#pragma once

#include "shapes/hmi/gvhmihostedwidget.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QBrush;
class QCPAxis;
class QCPItemLine;
class QCPItemText;
class QCPItemTracer;
class QPen;

class CGVRealTimeChartShapeData : public CGVRectShapeGeoData
{
};

// Real-time trend chart.
class CGVRealTimeChartShape : public CGVHmiHostedWidget<CGVRealTimeChartShape, CGVRealTimeChartShapeData>
{
public:
    static constexpr quint16 kIdentifier = 173;
    static constexpr const char* kBaseName = "realtimecontrol";

    CGVRealTimeChartShape();
    ~CGVRealTimeChartShape() override;

    void DoDraw(FXPainter& painter) const override;
};

// The value tag a trend line pins to its value axis: an arrow at the axis
// and a label with the line's latest value. Its items belong to the axis's
// plot, which may delete them first; the guards absorb that.
class AxisTag : public QObject
{
    Q_OBJECT

public:
    explicit AxisTag(QCPAxis* parentAxis);
    ~AxisTag() override;

    void setPen(const QPen& pen);
    void setBrush(const QBrush& brush);
    void setText(const QString& text);
    // Moves the tag to value on the axis, its arrow touching the axis line.
    void updatePosition(double value);

    QCPAxis* axis() const { return mAxis; }
    QCPItemTracer* tracer() const;
    QCPItemLine* arrow() const;
    QCPItemText* label() const;

private:
    QCPAxis* mAxis;
    QPointer<QCPItemTracer> mDummyTracer;
    QPointer<QCPItemLine> mArrow;
    QPointer<QCPItemText> mLabel;
};
