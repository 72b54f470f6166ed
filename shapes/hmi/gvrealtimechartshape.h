#pragma once

#include "shapes/hmi/gvhmihostedwidget.h"

#include <QtCore/QObject>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtGui/QColor>

class QBrush;
class QCPAxis;
class QCPItemLine;
class QCPItemText;
class QCPItemTracer;
class QPen;

class QCPGraph;
class QCustomPlot;
class AxisTag;

class CGVRealTimeChartShapeData : public CGVRectShapeGeoData
{
};

// One trend line: its pen colour and the expression it plots.
struct GVP_Tag
{
    QColor color;
    QString expression;
};

// An entry of the line text: colour text and expression text.
struct tagGV_STATE
{
    QString first;
    QString second;
};

// Real-time trend chart.
class CGVRealTimeChartShape : public CGVHmiHostedWidget<CGVRealTimeChartShape, CGVRealTimeChartShapeData>
{
public:
    static constexpr quint16 kIdentifier = 173;
    static constexpr const char* kBaseName = "realtimecontrol";

    CGVRealTimeChartShape();
    ~CGVRealTimeChartShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;

    void DoDraw(FXPainter& painter) const override;
    int GetRunValueKind() const override { return GVX_VALUE_TREND; }
    int CreateWnd(QWidget* host, unsigned long style) override;
    void DestroyWnd(QWidget* host) override;

    // The line definitions of property 1100.
    void InitData();
    static void GetStateList(QList<tagGV_STATE>* list, const QString& text);
    // Samples every line once, scrolls and replots.
    void UpdateLineData() override;

    QCustomPlot* Plot() const;

    // Samples older than the shown window by more than this are dropped.
    static constexpr int kShownSamples = 100;
    static constexpr int kKeptMargin = 100;

    QList<QPointer<QCPGraph>> m_graphs;
    QStringList m_expressions;
    QList<GVP_Tag> m_lines;
    QList<AxisTag*> m_tags;
    // Update passes since the plot was made; the key of this pass's samples.
    qint64 m_nPass = 0;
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
