#pragma once

#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <cstdlib>
#include <limits>

// Pixel checks on widget grabs.
namespace Pixels {

inline int distance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The smallest distance of a pixel in the area to the colour.
inline int nearest(const QImage &image, const QRect &area, const QColor &colour)
{
    int best = std::numeric_limits<int>::max();
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = qMin(best, distance(image.pixelColor(x, y), colour));
    return best;
}

inline int count(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 0)
{
    int n = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += distance(image.pixelColor(x, y), colour) <= tolerance ? 1 : 0;
    return n;
}

// The colour over the background painted at the given alpha.
inline QColor blend(const QColor &background, const QColor &colour, int alpha)
{
    auto mix = [alpha](int b, int c) { return (c * alpha + b * (255 - alpha)) / 255; };
    return QColor(mix(background.red(), colour.red()), mix(background.green(), colour.green()),
                  mix(background.blue(), colour.blue()));
}

} // namespace Pixels
