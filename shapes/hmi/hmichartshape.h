#pragma once

#include "shapes/hmi/gvhmichartwidget.h"

class CGVPChartData;

// The kinds of business chart; each shape class is one of them.
enum class GVHmiChartKind
{
    StackedBar,
    HorizStackedBar,
    Bar,
    HorizBar,
    PercentBar,
    HorizPercentBar,
    Line,
    Spline,
    Pie,
    Area
};

namespace GVHmiChart {
// Builds the sample chart of the kind and the hidden view showing it,
// coloured from the shape; the chart handle is replaced before the view.
void InitChart(const CGVDrawShape& shape, GVHmiChartKind kind, QSharedPointer<QtCharts::QChartView>& view,
               QSharedPointer<QtCharts::QChart>& chart);
// Replaces the chart's content by the table's; nothing for a null table.
void GenChart(const CGVDrawShape& shape, GVHmiChartKind kind, QtCharts::QChart* chart, const CGVPChartData* data);
// The shape's colours and font onto axes, legend and title.
void UpdateColor(const CGVDrawShape& shape, GVHmiChartKind kind, QtCharts::QChart* chart);
// Renders the hidden view 1:1 into rect of the painter.
void DrawChart(FXPainter& painter, QtCharts::QChartView* view, QtCharts::QChart* chart, const GVPRect& rect);
} // namespace GVHmiChart

// The members every business chart class shares; Kind picks its chart.
#define GVHMI_CHART_MEMBERS(Kind)                                                                      \
    static constexpr GVHmiChartKind kKind = Kind;                                                      \
    GVPSize DefaultSize() const override { return GVPSize(300, 250); }                                 \
    void DoDraw(FXPainter& painter) const override                                                     \
    {                                                                                                  \
        /* The designer shows colour and font edits at the next repaint. */                            \
        if (kKind != GVHmiChartKind::Pie && GVHmi::IsDesignerForm())                                   \
            GVHmiChart::UpdateColor(*this, kKind, m_pChart.data());                                    \
        GVHmiChart::DrawChart(painter, m_pChartView.data(), m_pChart.data(), GetSnapRect());           \
    }                                                                                                  \
    void InitChart() { GVHmiChart::InitChart(*this, kKind, m_pChartView, m_pChart); }                  \
    void GenChart(CGVPChartData* data) { GVHmiChart::GenChart(*this, kKind, m_pChart.data(), data); } \
    void UpdateColor() { GVHmiChart::UpdateColor(*this, kKind, m_pChart.data()); }                     \
    void adjustSize(int, int) { FitChart(); }                                                          \
    QSharedPointer<QtCharts::QChart> getChart() const { return m_pChart; }

class CHMIChartShapeGeoData : public CGVRectShapeGeoData
{
};

// Stacked bar chart.
class CHMIChartShape : public CGVHmiChartWidget<CHMIChartShape, CHMIChartShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 171;
    static constexpr const char* kBaseName = "hmichart";

    CHMIChartShape();
    ~CHMIChartShape() override;

    GVHMI_CHART_MEMBERS(GVHmiChartKind::StackedBar)
};
