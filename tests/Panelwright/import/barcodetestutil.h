#pragma once
// What the barcode tests share: rendering a symbol through the Qt renderer
// into a PNG and asking an independent decoder about it.

#include "Panelwright/import/gvbarcode.h"
#include "Panelwright/import/gvbarcodeqtrenderer.h"

#include <cmath>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <string>

namespace BarcodeTest {

// Renders with `pixelsPerPoint`, black pen on white, with a white margin of
// `marginPoints` around the symbol.
inline QImage Render(const gvbarcode::Barcode& barcode, double pixelsPerPoint, double marginPoints)
{
    const int w = int(std::ceil((barcode.width() + 2 * marginPoints) * pixelsPerPoint));
    const int h = int(std::ceil((barcode.height() + 2 * marginPoints) * pixelsPerPoint));
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.scale(pixelsPerPoint, pixelsPerPoint);
    painter.translate(marginPoints, marginPoints);
    gvbarcode::QtRenderer renderer(&painter);
    barcode.render(renderer);
    painter.end();
    return image;
}

inline bool HasTool(const QString& name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// Runs a tool and returns its standard output; `ok` is false when it failed.
inline QByteArray Run(const QString& program, const QStringList& args, bool* ok, int timeoutMs = 30000)
{
    QProcess p;
    p.start(program, args);
    *ok = p.waitForFinished(timeoutMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
    }
    return p.readAllStandardOutput();
}

inline std::string Std(const QByteArray& bytes)
{
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace BarcodeTest
