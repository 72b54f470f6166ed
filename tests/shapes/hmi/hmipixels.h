#pragma once

#include "kernel/painter/fxpainter.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtCore/QRect>
#include <QtGui/QImage>

#include <functional>

// Pixel helpers of the widget drawing tests: a white canvas painted through
// a shape painter without anti-aliasing, and where a colour lies on it.
namespace HmiPixels {

inline QImage draw(int w, int h, const std::function<void(FXPainter&)>& paint)
{
    QImage image = Canvas(w, h);
    PaintOnShapePainter(image, paint);
    return image;
}

// The smallest rectangle holding every pixel of the colour; null when none.
inline QRect bounds(const QImage& image, QRgb colour)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                r |= QRect(x, y, 1, 1);
    return r;
}

inline int count(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

} // namespace HmiPixels
