#pragma once

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvdrawview.h"

#include <QtCore/QEvent>
#include <QtGui/QImage>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QWidget>

// A page widget stand-in: paints its view through InitRedraw on every paint
// event, over a grey desk, and counts the repaints the view asks for.
class ViewHost : public QWidget
{
public:
    explicit ViewHost(int w = 200, int h = 150)
    {
        resize(w, h);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // The widget as it shows, rendered through its own paint event.
    QImage shot()
    {
        QImage image(size(), QImage::Format_RGB32);
        image.fill(kDesk);
        render(&image);
        return image;
    }
    static QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

    static constexpr QRgb kDesk = 0x808080;
    CGVBaseView* view = nullptr;
    int paints = 0;
    int updateRequests = 0;
    quint16 paintMode = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        CDC dc(this);
        dc.fillRect(rect(), QColor(kDesk));
        if (!view)
            return;
        GVBasePainter painter;
        painter.SetDC(&dc);
        view->InitRedraw(&painter, this, YPLRegion(GVPRect(0, 0, width() - 1, height() - 1)), paintMode);
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::UpdateRequest)
            ++updateRequests;
        return QWidget::event(e);
    }
};
