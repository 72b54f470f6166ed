/*
 * Splits list texts into lines or label and value parts, and supplies colours to paint with. The
 * break pattern and the palette are built on first use and kept.
 */
#include "shapes/hmi/gvhmiwidgettools.h"

#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtGui/QColor>

namespace GVHmi {

QStringList ChoiceLines(const QString& text)
{
    // A carriage return and line feed pair leaves an empty piece between them, which
    // SkipEmptyParts drops.
    static const QRegularExpression kBreak(QStringLiteral("[\r\n]"));
    return text.split(kBreak, Qt::SkipEmptyParts);
}

QColor ShapeColor(const CGVDrawShape& shape, GVPColor colour)
{
    QColor c = UToCr(colour);
    c.setAlpha(shape.m_nTransparencyCache & 0xFF);
    return c;
}

QList<InfoPart> ParseInfos(const QString& text)
{
    QList<InfoPart> parts;
    for (const QString& part : text.split(QLatin1Char('|'), Qt::KeepEmptyParts)) {
        InfoPart info;
        const QStringList fields = part.split(QLatin1Char(','), Qt::KeepEmptyParts);
        // "A,5|B|C,x" gives A with 5, a part that is not valid, and C with 0, since toInt answers
        // 0 on failure.
        if (fields.size() == 2) {
            info.valid = true;
            info.label = fields.at(0);
            info.value = fields.at(1).toInt(nullptr, 10);
        }
        parts.append(info);
    }
    return parts;
}

const QList<QColor>& PiePalette()
{
    static const QList<QColor> palette = {
        QColor(0, 176, 180),  QColor(255, 192, 0),  QColor(0, 113, 193),  QColor(72, 103, 149),
        QColor(185, 87, 86),  QColor(0, 177, 125),  QColor(214, 77, 84),  QColor(71, 164, 233),
        QColor(34, 163, 169), QColor(40, 45, 48),   QColor(162, 121, 197), QColor(72, 202, 245),
        QColor(0, 150, 121),  QColor(111, 9, 176),  QColor(250, 170, 20),
    };
    return palette;
}

} // namespace GVHmi
