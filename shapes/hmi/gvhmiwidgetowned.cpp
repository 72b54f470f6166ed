/*
 * Helpers for widgets that work with Qt objects: they delete a guarded widget, pass a dragged
 * value to the page, read the painter's transform and size a chart with its view.
 */
#include "shapes/hmi/gvhmichartwidget.h"
#include "shapes/hmi/gvhmihostedwidget.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvxhostview.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

namespace GVHmi {

void ReleaseWidget(QPointer<QWidget>& widget)
{
    QWidget* held = widget.data();
    // Emptied before the delete, so code run by the widget's destruction finds no widget here. A
    // second call deletes null, which does nothing.
    widget = nullptr;
    delete held;
}

void ReportDraggedValue(CGVDrawShape& shape, double value)
{
    if (auto* host = dynamic_cast<GVXHostView*>(shape.GetParentWnd()))
        host->DoEventDragSlider(&shape, value);
}

GVHmiMapping PainterMapping(FXPainter& painter)
{
    GVHmiMapping m;
    if (QPainter* qp = painter.GetDC()) {
        // Only scale and offset are taken, not the rotation or shear terms.
        const QTransform t = qp->worldTransform();
        m.sx = t.m11();
        m.sy = t.m22();
        m.dx = t.dx();
        m.dy = t.dy();
    }
    return m;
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
