#pragma once

// Pixel and peer helpers of the gauge, switch and ruler tests.
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvxpaintinforec.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtCore/QProcess>
#include <QtGui/QImage>

#include <cmath>

namespace GaugeTest {

// The shape through its paint frame onto a white canvas, antialiasing off.
inline QImage paint(CGVDrawShape& shape, int w, int h)
{
    shape.DoPreProp();
    QImage image = Canvas(w, h);
    PaintOnShapePainter(image, [&](FXPainter& painter) { shape.Paint(painter, GVXPaintInfoRec()); });
    return image;
}

inline QRgb at(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

inline QRgb at(const QImage& image, const QPoint& p)
{
    return at(image, p.x(), p.y());
}

// The point at `radius` from the centre, `degrees` clockwise from twelve o'clock.
inline QPoint clockwise(const QPointF& centre, double radius, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    return QPoint(int(std::lround(centre.x() + radius * std::sin(a))),
                  int(std::lround(centre.y() - radius * std::cos(a))));
}

// The same with Qt's angles: anticlockwise from three o'clock.
inline QPoint qtAngle(const QPointF& centre, double radius, double degrees)
{
    return clockwise(centre, radius, 90.0 - degrees);
}

// The middles of the runs of matching pixels on the circle of `radius`, in
// degrees clockwise from twelve o'clock.
template <class Match>
QList<double> runsOnCircle(const QImage& image, const QPointF& centre, double radius, Match match)
{
    const int steps = 1440;
    QVector<bool> hit(steps);
    for (int i = 0; i < steps; ++i)
        hit[i] = match(at(image, clockwise(centre, radius, i * 360.0 / steps)));
    int start = 0;
    while (start < steps && hit[start])
        ++start;
    QList<double> middles;
    if (start == steps)
        return middles;
    for (int k = 1; k <= steps; ++k) {
        const int i = (start + k) % steps;
        if (!hit[i])
            continue;
        int n = 0;
        while (hit[(i + n) % steps])
            ++n;
        double mid = (i + (n - 1) / 2.0) * 360.0 / steps;
        middles << std::fmod(mid, 360.0);
        k += n;
    }
    return middles;
}

// What /usr/bin/python3 prints for `program`.
inline QString python(const QString& program)
{
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), program });
    py.waitForFinished(20000);
    return QString::fromUtf8(py.readAllStandardOutput()).trimmed();
}

inline QString pyNumber(double v)
{
    if (std::isnan(v))
        return QStringLiteral("float('nan')");
    if (v == 0 && std::signbit(v))
        return QStringLiteral("-0.0");
    return QString::number(v, 'g', 17);
}

} // namespace GaugeTest
