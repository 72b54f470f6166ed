#pragma once

#include <QtCore/QString>

class GVPRect;

// The text pieces that the shapes' SVG fragments and the table cells'
// share, so that both write numbers, quotes, colours and text groups alike.
class GVSvgText
{
public:
    // 2 decimals when the value has hundredths, else none.
    static QString Num(double v);
    static QString Quoted(const QString& s);
    // fill, opacity and rule of a colour 0x00BBGGRR, each channel scaled
    // by percent.
    static QString Fill(unsigned long bgr, int percent);
    // The stroke attributes of a solid or dashed (dash ends in a blank)
    // line of colour rgb ("rgb(r,g,b)") and width.
    static QString Stroke(const QString& rgb, double width, const QString& dash);
    // The opening of a rectangle element; the caller closes it.
    static QString Rect(const GVPRect& rect);

    // What Escape writes as a reference besides &, < and >.
    enum EscapeFlag
    {
        EscapeQuote = 1,
        // The apostrophe, and tab, newline and return, which attribute
        // values keep only as references.
        EscapeApostropheAndBlanks = 2,
        EscapeAll = EscapeQuote | EscapeApostropheAndBlanks,
    };
    // Text as character data or an attribute value, never as markup;
    // characters XML cannot carry are dropped, surrogate pairs kept whole.
    static QString Escape(const QString& text, int flags);
    // The text-decoration attribute of underline and strike-out, the two
    // keywords apart by separator.
    static QString Decoration(bool underline, bool strikeout, QChar separator);
    // The head of the group around a shape's text: fill, font and the
    // middle anchor. face is escaped already.
    static QString TextGroup(const QString& face, const QString& fill, double pointSize, int weight, bool italic);
    // One text element at x, y, its id attribute only for an id given;
    // id and text escaped with the flags given for each.
    static QString TextElement(const QString& id, int idEscape, double x, double y, const QString& decoration,
                               const QString& text, int textEscape);
};
