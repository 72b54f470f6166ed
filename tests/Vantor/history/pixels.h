#pragma once

#include <QtCore/QHash>
#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <algorithm>
#include <cmath>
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

// The pixels inside the area where the two pictures differ by more than
// the tolerance in red, green or blue; span, when given, gets the
// rectangle they cover.
inline int differing(const QImage &a, const QImage &b, const QRect &area, int tolerance = 0, QRect *span = nullptr)
{
    int n = 0;
    QRect box;
    const QRect inside = area & a.rect() & b.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance) {
                ++n;
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    if (span)
        *span = box;
    return n;
}

// The colour over the background painted at the given alpha.
inline QColor blend(const QColor &background, const QColor &colour, int alpha)
{
    auto mix = [alpha](int b, int c) { return (c * alpha + b * (255 - alpha)) / 255; };
    return QColor(mix(background.red(), colour.red()), mix(background.green(), colour.green()),
                  mix(background.blue(), colour.blue()));
}

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
inline double luminance(QRgb rgb)
{
    auto channel = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// How text in the area stands out: the contrast ratio between the area's
// most common colour and the colour covering at least a few of its pixels
// that differs most from it. 1 when nothing is drawn there.
inline double textContrast(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) & 0xFFFFFF];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() < 4)
            continue;
        const double a = luminance(background), b = luminance(it.key());
        best = std::max(best, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
    }
    return best;
}

} // namespace Pixels
