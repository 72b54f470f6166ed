#pragma once

#include "shapes/hmi/gvhmiwidget.h"

#include <QtCore/QSharedPointer>

namespace QtCharts {
class QChart;
class QChartView;
} // namespace QtCharts

namespace GVHmi {
// Sizes the hidden chart view and its chart to the rectangle's edge
// differences (no +1); nothing while the chart does not exist.
void FitChart(QtCharts::QChartView* view, QtCharts::QChart* chart, const GVPRect& rect);
// Takes the chart out of its view's scene, so a handle held elsewhere keeps
// a live chart when the view goes.
void DetachChart(QtCharts::QChart* chart);
} // namespace GVHmi

// A widget that paints a hidden chart view; every change of its rectangle
// sizes the chart along.
template <class Self, class GeoData>
class CGVHmiChartWidget : public CGVHmiWidget<CGVRectShape, Self, GeoData>
{
    using Widget = CGVHmiWidget<CGVRectShape, Self, GeoData>;

public:
    CGVHmiChartWidget() = default;
    // Through the shape assignment: each shape keeps its own chart.
    CGVHmiChartWidget& operator=(const CGVHmiChartWidget& src)
    {
        static_cast<CGVDrawShape&>(*this) = src;
        return *this;
    }

    // The chart goes first, so the view's scene never deletes a chart that
    // a handle still owns.
    ~CGVHmiChartWidget() override
    {
        GVHmi::DetachChart(m_pChart.data());
        m_pChart.reset();
        m_pChartView.reset();
    }

    void SaveGeoData(GVPObjGeoData& geo) const override
    {
        Widget::SaveGeoData(geo);
        FitChart();
    }
    void RestGeoData(const GVPObjGeoData& geo) override
    {
        Widget::RestGeoData(geo);
        FitChart();
    }
    void NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact) override
    {
        Widget::NbcResize(ref, xFact, yFact);
        FitChart();
    }
    void NbcSetSnapRect(const GVPRect& rect) override
    {
        Widget::NbcSetSnapRect(rect);
        GVHmi::FitChart(m_pChartView.data(), m_pChart.data(), rect);
    }
    void AfterRead() override
    {
        Widget::AfterRead();
        FitChart();
    }
    int EndCreate(CGVDragStat& drag, gvpCreateCmd cmd) override
    {
        const int done = Widget::EndCreate(drag, cmd);
        FitChart();
        return done;
    }
    int EndDrag(CGVDragStat& drag) override
    {
        const int done = Widget::EndDrag(drag);
        FitChart();
        return done;
    }

    void FitChart() const { GVHmi::FitChart(m_pChartView.data(), m_pChart.data(), this->GetSnapRect()); }

    QSharedPointer<QtCharts::QChartView> m_pChartView;
    QSharedPointer<QtCharts::QChart> m_pChart;
};
