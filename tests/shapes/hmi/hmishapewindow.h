#pragma once

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

// The shape painted through the page's shape painter on dc.
inline void PaintOnPage(CDC& dc, CGVDrawShape& shape)
{
    GVBasePainter device;
    device.SetDC(&dc);
    FXPainter painter(&device);
    shape.Paint(painter, GVXPaintInfoRec());
}

// A window painting one widget the way the runtime's page does, and the
// window drawn into an image of the window system's kind, as its backing
// store is.
class ShapeWindow : public QWidget
{
public:
    explicit ShapeWindow(CGVDrawShape& shape)
        : m_shape(shape)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        m_shape.DoPreProp();
        CDC dc(this);
        dc.setRenderHint(QPainter::Antialiasing, false);
        dc.fillRect(rect(), QColor(40, 120, 200));
        PaintOnPage(dc, m_shape);
    }

private:
    CGVDrawShape& m_shape;
};

inline QImage GrabWindow(QWidget& window, QImage::Format format)
{
    QImage image(window.size(), format);
    image.fill(Qt::black);
    window.render(&image);
    return image;
}
