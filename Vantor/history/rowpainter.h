#ifndef VANTOR_HISTORY_ROWPAINTER_H
#define VANTOR_HISTORY_ROWPAINTER_H

#include <QtGui/QColor>

class QPainter;
class QStyleOptionViewItem;

// What the alarm and issue delegates draw alike: the item in the given text
// colour, then a line of that colour at alpha 32 along the bottom edge.
void PaintRowItem(QPainter *painter, QStyleOptionViewItem &option, const QColor &text);

// The brightness (HSV value) of the option palette's base colour.
int BaseBrightness(const QStyleOptionViewItem &option);

// Black or white, whichever stands out more from the background: the ratio
// of their relative luminances is then at least 4.58 to 1 on any colour.
QColor ReadableTextOn(const QColor &background);

#endif
