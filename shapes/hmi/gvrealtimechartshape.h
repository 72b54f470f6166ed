#pragma once

#include "shapes/hmi/gvhmihostedwidget.h"

#include <QtCore/QObject>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtGui/QColor>

#include <functional>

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

    // The time axis shows as many of the usual intervals between passes;
    // samples older than the shown window by as many again are dropped.
    static constexpr int kShownSamples = 100;
    static constexpr int kKeptMargin = 100;
    // A pass that comes more than so many usual intervals after the last
    // one leaves a gap in every line: the page was hidden or the panel busy.
    static constexpr int kGapIntervals = 3;

    // The clock the passes are keyed by, milliseconds since the epoch; an
    // empty function restores the system clock. Tests use it to let time pass.
    static void SetClock(std::function<qint64()> clock);
    // The interval between passes the time axis is scaled by, in
    // milliseconds: the middle of the last few.
    double UsualIntervalMs() const;

    QList<QPointer<QCPGraph>> m_graphs;
    QStringList m_expressions;
    QList<GVP_Tag> m_lines;
    QList<AxisTag*> m_tags;
    // When the last pass ran (-1 before the first), and the intervals
    // between the last passes, oldest first.
    qint64 m_nLastPassMs = -1;
    QList<qint64> m_recentIntervals;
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
