#pragma once

// Rich text of the designer's text cells: a shape's text as a one-cell HTML
// table for QTextDocument, and colours as "rgba(r,g,b,a)" texts.

#include <QtCore/QString>

class QColor;
class QFont;
class QPainter;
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

// Whether the text holds one of the six inline tags (as TextToHtmlCell
// turns them into markup, in lower case): such a text is drawn rich.
bool HasInlineTags(const QString& text);

// The designer's drawing of a text in a rectangle: rich, laid out as the
// HTML cell of TextToHtmlCell in the painter's pen colour; else plain with
// the alignment flags. The quarter-turn (0 to 3) picks the rectangle's
// width or height as the line width.
void DrawTextInRect(QPainter* painter, const QString& text, const QFont& font, const QRectF& rect, int flags,
                    bool rich, int turn);
