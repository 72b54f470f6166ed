/*
 * Lays out each text on its own, then joins the glyphs and their shifted positions into a single
 * run. One font and one set of flags must serve all the parts.
 */
#include "shapes/hmi/gvhmitextrun.h"

#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QFont>
#include <QtGui/QGlyphRun>
#include <QtGui/QRawFont>
#include <QtGui/QTextLayout>

bool GVHmiTextRun(const QFont& font, Qt::LayoutDirection direction, const QVector<QPointF>& points,
                  const QVector<QString>& texts, QGlyphRun& run)
{
    // Cleared before any check, so every failing return leaves the caller an empty run.
    run = QGlyphRun();
    // Unequal lists are refused because both are read with the same index.
    if (font.underline() || font.overline() || font.strikeOut() || points.size() != texts.size())
        return false;
    QVector<quint32> glyphs;
    QVector<QPointF> places;
    QRawFont raw;
    QGlyphRun::GlyphRunFlags flags;
    bool first = true;
    for (int i = 0; i < texts.size(); ++i) {
        if (texts[i].isEmpty())
            continue;
        QTextLayout layout(texts[i], font);
        QTextOption option;
        option.setTextDirection(direction);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        // Each run is placed by the top of its line.
        const QPointF top(points[i].x(), points[i].y() - line.ascent());
        for (const QGlyphRun& part : layout.glyphRuns()) {
            if (first) {
                raw = part.rawFont();
                flags = part.flags();
                first = false;
            } else if (!(part.rawFont() == raw) || part.flags() != flags) {
                return false;
            }
            glyphs += part.glyphIndexes();
            // Positions count from the layout's top: with the baseline at 50 and an ascent of 12,
            // top is 38 and a glyph at 12 lands on 50.
            for (const QPointF& place : part.positions())
                places.append(top + place);
        }
    }
    // No glyph run was found, for instance because every text was empty.
    if (first)
        return false;
    run.setRawFont(raw);
    run.setFlags(flags);
    run.setGlyphIndexes(glyphs);
    run.setPositions(places);
    return true;
}
