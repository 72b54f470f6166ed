#pragma once

#include "kernel/painter/fxpainter.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <algorithm>
#include <cstdlib>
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

// Where two images of one size differ first, for a failure message.
inline QString firstDifference(const QImage& a, const QImage& b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral(" at %1,%2 (%3 against %4)")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'));
    return QString();
}

// The largest difference of a channel between two images of one size.
inline int largestDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({ most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)) });
        }
    return most;
}

} // namespace HmiPixels
