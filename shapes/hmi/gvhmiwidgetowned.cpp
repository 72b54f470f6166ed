#include "shapes/hmi/gvhmichartwidget.h"
#include "shapes/hmi/gvhmihostedwidget.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtWidgets/QWidget>

namespace GVHmi {

void ReleaseWidget(QWidget*& widget)
{
    QWidget* held = widget;
    widget = nullptr;
    delete held;
}

void FitChart(QtCharts::QChartView* view, QtCharts::QChart* chart, const GVPRect& rect)
{
    if (!chart)
        return;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    if (view)
        view->resize(w, h);
    chart->resize(QSizeF(w, h));
}

} // namespace GVHmi
