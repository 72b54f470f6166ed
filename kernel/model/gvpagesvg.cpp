/*
 * Writes the page's shapes as an SVG document: a header, a background rectangle, each shape's own
 * output in list order, then the closing tag. The first failed write stops the rest and makes the
 * result false, and the partly written file stays on disk.
 */
#include "kernel/model/gvpage.h"

#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QFile>

bool CGVPage::ExportToSVG(QString fileName, GVPRect area)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Only the width and height of the area are used; the view box starts at 0, 0.
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    QString head = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                  "<!-- Created with Panelwright -->\n");
    head += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
                           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                           "style=\"background-color:#FFFFFF\" id=\"main\" ");
    head += QStringLiteral("viewBox=\"0 0 %1 %2\" width=\"%3\" height=\"%4\">\n").arg(w).arg(h).arg(w).arg(h);
    // The page's own colour under the shapes, as the picture of the page has it.
    const quint32 back = quint32(GetBackgroundColor()) & 0xFFFFFF;
    head += QStringLiteral("<rect id=\"PageBackground\" x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" "
                           "fill=\"rgb(%3,%4,%5)\" stroke=\"none\"/>\n")
                .arg(w)
                .arg(h)
                .arg((back >> 16) & 0xFF)
                .arg((back >> 8) & 0xFF)
                .arg(back & 0xFF);
    const QByteArray headBytes = head.toUtf8();
    bool ok = file.write(headBytes) == headBytes.size();
    for (unsigned long i = 0, n = count(); ok && i < n; ++i)
        ok = GetObj(i)->ExportToSVG(&file) != 0;
    ok = ok && file.write("\n</svg>") == 7;
    // QFile buffers its writes, so a full disk may show up only here. Flushing before the close
    // lets that failure reach the result.
    ok = ok && file.flush();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}
