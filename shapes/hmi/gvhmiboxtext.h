#pragma once

#include <QtCore/QtGlobal>

class QPainter;
class QRectF;
class QString;

// One-line texts in a box (values, titles, units) drawn again and again:
// Draw leaves the pixels p->drawText(box, flags, text) leaves, with each
// text laid out once when it is drawn again, by any widget, and kept while
// it is still drawn (a few thousand lines are kept on each thread). Its
// glyphs are placed as the box text layout places its one line: on the
// text's line height, half or all of the free width and height for the
// alignment flags, cut by the box where they reach out of it.
//
// On an image or window painter, in an opaque solid pen without opacity or
// another composition, under no clip or one rectangle, the glyphs are laid
// down from what the painter left for each of them once (at each 1/64 of a
// pixel along the row), checked against its own drawing the first time on
// each kind of device.
//
// Drawn by p->drawText itself on any painter but an image or window one
// moved by whole device pixels, for flags other than the alignment ones,
// TextSingleLine, TextDontClip, TextIncludeTrailingSpaces and the forced
// directions, for texts of more than one line, with tabs, control
// characters or white space at either end, and in decorated fonts.
class GVHmiBoxText
{
public:
    // p->drawText(box, flags, text) in the painter's font and pen.
    static void Draw(QPainter* p, const QRectF& box, int flags, const QString& text);
    // The lines kept on this thread.
    static int KeptLines();
    // The texts drawn on this thread from the glyphs kept (see below).
    static qint64 LaidTexts();
};
