#ifndef PAINTERTESTHELPERS_H
#define PAINTERTESTHELPERS_H

// Pixel helpers of the painter tests: a white canvas, painting onto it and
// ASCII views of it.

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"

#include <QtGui/QImage>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// Pure colours as the canvas holds them.
const quint32 nRed = 0xFF0000;
const quint32 nGreen = 0x00FF00;
const quint32 nBlue = 0x0000FF;

inline QImage Canvas(int w = 40, int h = 40)
{
    QImage aImage(w, h, QImage::Format_RGB32);
    aImage.fill(Qt::white);
    return aImage;
}

// Paints onto the image through a new device painter, without anti-aliasing.
inline void PaintOnDevice(QImage& rImage, const std::function<void(GVBasePainter&)>& rPaint)
{
    CDC aDC(&rImage);
    aDC.setRenderHint(QPainter::Antialiasing, false);
    GVBasePainter aDevice;
    aDevice.SetDC(&aDC);
    rPaint(aDevice);
    aDC.end();
}

// The same through a shape painter over the device painter.
inline void PaintOnShapePainter(QImage& rImage, const std::function<void(FXPainter&)>& rPaint)
{
    PaintOnDevice(rImage, [&rPaint](GVBasePainter& rDevice) {
        FXPainter aPainter(&rDevice);
        rPaint(aPainter);
    });
}

// A fresh white canvas painted through a new device painter.
inline QImage DrawOnDevice(const std::function<void(GVBasePainter&)>& rPaint, int w = 40, int h = 40)
{
    QImage aImage = Canvas(w, h);
    PaintOnDevice(aImage, rPaint);
    return aImage;
}

// A fresh white canvas painted through a shape painter over a new device
// painter.
inline QImage DrawOnShapePainter(const std::function<void(FXPainter&)>& rPaint, int w = 40, int h = 40)
{
    QImage aImage = Canvas(w, h);
    PaintOnShapePainter(aImage, rPaint);
    return aImage;
}

inline quint32 Rgb(const QImage& rImage, int x, int y)
{
    return rImage.pixel(x, y) & 0xFFFFFF;
}

// One row of the image: '#' for the colour, '.' for white, '?' for others.
inline QString Row(const QImage& rImage, int y, quint32 nColor, int nFrom = 0, int nTo = -1)
{
    if (nTo < 0)
        nTo = rImage.width() - 1;
    QString s;
    for (int x = nFrom; x <= nTo; ++x) {
        const quint32 c = Rgb(rImage, x, y);
        s += c == nColor ? QLatin1Char('#') : c == 0xFFFFFF ? QLatin1Char('.') : QLatin1Char('?');
    }
    return s;
}

inline int CountColor(const QImage& rImage, quint32 nColor)
{
    int n = 0;
    for (int y = 0; y < rImage.height(); ++y)
        for (int x = 0; x < rImage.width(); ++x)
            n += Rgb(rImage, x, y) == nColor;
    return n;
}

inline bool IsBlank(const QImage& rImage)
{
    return CountColor(rImage, 0xFFFFFF) == rImage.width() * rImage.height();
}

#endif // PAINTERTESTHELPERS_H
