#pragma once

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/gvbasepainter.h"

#include <QtGui/QImage>

// A device painter whose output kind and size the test sets.
class OverlayPainter : public GVBasePainter
{
public:
    void SetOutputKind(qint32 kind) { mnOutputKind = kind; }
    void SetOutputSize(int w, int h)
    {
        mnOutWidth = w;
        mnOutHeight = h;
    }
};

// An image with a pattern that every pixel differs in, and a painter on it.
struct OverlayCanvas
{
    explicit OverlayCanvas(int w = 64, int h = 48, qint32 kind = 1)
        : image(w, h, QImage::Format_RGB32)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, (x + y) & 0xFF));
        original = image;
        dc.begin(&image);
        painter.SetDC(&dc);
        painter.SetOutputKind(kind);
        painter.SetOutputSize(w, h);
    }
    QImage& done()
    {
        if (dc.isActive())
            dc.end();
        return image;
    }
    bool inverted(int x, int y) const { return (image.pixel(x, y) & 0xFFFFFF) == (~original.pixel(x, y) & 0xFFFFFF); }
    // The pixels that differ from the pattern.
    QVector<QPoint> changed()
    {
        done();
        QVector<QPoint> out;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != (original.pixel(x, y) & 0xFFFFFF))
                    out.append(QPoint(x, y));
        return out;
    }

    QImage image;
    QImage original;
    CDC dc;
    OverlayPainter painter;
};
