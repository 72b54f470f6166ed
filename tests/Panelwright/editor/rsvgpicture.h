#pragma once

// An SVG drawing judged by rsvg-convert's picture of it: ink masks and
// colour compared with what the view shows, or with the page saved and
// painted again as the runtime paints it.

#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/view/gvxpaintinforec.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtGui/QImage>

#include <functional>

namespace {

// rsvg-convert's picture of the file on white: at zoom 0.8 (a pixel of the
// file is 0.8 page units), or at the size given.
inline QImage Rsvg(const QString &svg, const QString &png, const QSize &size = QSize())
{
    QStringList args{QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"), png, svg};
    if (size.isValid())
        args = QStringList{QStringLiteral("-w"), QString::number(size.width()), QStringLiteral("-h"),
                           QString::number(size.height())} + args;
    else
        args = QStringList{QStringLiteral("-z"), QStringLiteral("0.8")} + args;
    QProcess p;
    p.start(QStringLiteral("rsvg-convert"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QImage();
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

inline bool Covered(QRgb c)
{
    return qGray(c) < 200 || qAbs(qRed(c) - qGreen(c)) > 40 || qAbs(qGreen(c) - qBlue(c)) > 40
        || qAbs(qRed(c) - qBlue(c)) > 40;
}

struct Agreement
{
    double coverage = 0; // covered pixels over the reference's
    double iou = 0;
    double colour = 0; // mean channel difference where both cover
};

// The picture against the reference, the reference's pixel (x, y) standing
// at the picture's at(x, y).
inline Agreement Compare(const QImage &got, const QImage &want, const std::function<QPoint(int, int)> &at)
{
    long both = 0, either = 0, mine = 0, theirs = 0;
    double dist = 0;
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            const QPoint p = at(x, y);
            const QRgb g = got.rect().contains(p) ? got.pixel(p) : qRgb(255, 255, 255);
            const QRgb w = want.pixel(x, y);
            const bool cg = Covered(g), cw = Covered(w);
            mine += cg;
            theirs += cw;
            both += cg && cw;
            either += cg || cw;
            if (cg && cw)
                dist += (qAbs(qRed(g) - qRed(w)) + qAbs(qGreen(g) - qGreen(w)) + qAbs(qBlue(g) - qBlue(w))) / 3.0;
        }
    }
    Agreement a;
    a.coverage = theirs ? double(mine) / theirs : 1;
    a.iou = either ? double(both) / either : 1;
    a.colour = both ? dist / both : 0;
    return a;
}

inline void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// The page painted as the runtime paints what its reader read.
inline QImage RuntimePaint(const QString &file, const QSize &size)
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    QImage image = Canvas(size.width(), size.height());
    {
        CGVDataModel back;
        if (back.OpenDocument(file) && back.GetPage(0))
            PaintOnShapePainter(image, [&](FXPainter &painter) { back.GetPage(0)->Paint(painter, GVXPaintInfoRec()); });
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    return image;
}

} // namespace
