#pragma once

// Rich text of the designer's text cells: a shape's text as a one-cell HTML
// table for QTextDocument, and colours as "rgba(r,g,b,a)" texts.

#include <QtCore/QString>

class QColor;
class QFont;
class QRectF;

// The text, plain but for the inline tags sub, sup, b, i, u and s, in a cell
// of the rectangle's size (exchanged for turn codes 1 and 3), aligned by the
// Qt alignment flags, in the font and colour.
QString TextToHtmlCell(const QString& text, const QRectF& rect, int alignment, const QFont& font,
                       const QColor& color, int turn);

QString ColorToRgbaString(const QColor& color);
// A missing or unreadable component reads as 0; an empty text gives an
// invalid colour.
QColor RgbaStringToColor(const QString& text);
