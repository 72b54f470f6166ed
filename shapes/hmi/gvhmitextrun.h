#pragma once

#include <QtCore/QtGlobal>
#include <QtCore/qnamespace.h>

class QFont;
class QGlyphRun;
class QPointF;
class QString;
template <typename T>
class QVector;

// Texts of one font drawn again and again (scale numbers, labels) as one run
// of glyphs: text i with its baseline starting at point i, laid out as
// QPainter::drawText(point, text) lays out one line, so that drawing the run
// at (0, 0) leaves the same pixels as drawing the texts one after the other.
// False, and the run empty, where they cannot be one run: a decorated font
// (its lines would run across all), or glyphs taken from several fonts.
bool GVHmiTextRun(const QFont& font, Qt::LayoutDirection direction, const QVector<QPointF>& points,
                  const QVector<QString>& texts, QGlyphRun& run);
