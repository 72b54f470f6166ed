/*
 * Lays out rich text by building an HTML table cell and painting it through QTextDocument, and
 * converts colours to and from text. TextToHtmlCell escapes the whole text first and then restores
 * a fixed set of tags, so other markup in the text shows as typed. DrawTextInRect sizes the
 * document and works out the vertical position itself. HasInlineTags looks for the same six tags,
 * and its list has to stay in step with the one in TextToHtmlCell.
 */
#include "kernel/shapes/gvhtmlcell.h"

#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>

#include <utility>

namespace {

// The family as a value of the style attribute. A plain name stands as it
// is. One that could end the attribute, the declaration or start markup
// becomes a quoted CSS string whose quote and backslash are escaped and
// whose ', &, < and > are CSS escapes: entities would not do, since
// QTextDocument reads attribute values raw and an entity's ';' would end
// the declaration.
QString FamilyValue(const QString& family)
{
    static const QString special = QStringLiteral("'\";\\<>&");
    bool plain = true;
    for (QChar c : family)
        if (special.contains(c) || c < QLatin1Char(' '))
            plain = false;
    if (plain)
        return family;
    QString css = QStringLiteral("\"");
    for (QChar c : family) {
        switch (c.unicode()) {
        case '"':
            css += QLatin1String("\\\"");
            break;
        case '\\':
            css += QLatin1String("\\\\");
            break;
        case '\'':
        case '&':
        case '<':
        case '>':
            // Six hexadecimal digits are the longest escape CSS allows, so a following letter or
            // digit cannot be taken as part of it: an apostrophe becomes \000027, even before an
            // "a".
            css += QStringLiteral("\\%1").arg(c.unicode(), 6, 16, QLatin1Char('0'));
            break;
        default:
            // Control characters become spaces, since a raw line break would end the quoted
            // string.
            css += c < QLatin1Char(' ') ? QLatin1Char(' ') : c;
        }
    }
    return css + QLatin1Char('"');
}

} // namespace

QString TextToHtmlCell(const QString& text, const QRectF& rect, int alignment, const QFont& font,
                       const QColor& color, int turn)
{
    // This escapes markup characters, keeps runs of spaces and wraps the text in paragraphs, whose
    // opening tags the alignment step below relies on.
    QString html = Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
    static const char* const tags[] = { "sub", "sup", "b", "i", "u", "s" };
    for (const char* tag : tags) {
        const QString name = QLatin1String(tag);
        // Only the exact lower-case spelling comes back as markup; a capital B or a space inside
        // the brackets leaves the tag as visible text.
        html.replace(QStringLiteral("&lt;%1&gt;").arg(name), QStringLiteral("<%1>").arg(name));
        html.replace(QStringLiteral("&lt;/%1&gt;").arg(name), QStringLiteral("</%1>").arg(name));
    }

    QString attrs;
    // These are Qt's alignment bits. If none is set, the paragraphs get no align attribute and
    // follow the document's default.
    if (alignment & 0x4)
        attrs += QStringLiteral("align='center'");
    if (alignment & 0x1)
        attrs += QStringLiteral("align='left'");
    if (alignment & 0x2)
        attrs += QStringLiteral("align='right'");
    if (alignment & 0x8)
        attrs += QStringLiteral("align='justify'");
    QString valign;
    if (alignment & 0x20)
        valign += QStringLiteral(" valign='top'");
    if (alignment & 0x40)
        valign += QStringLiteral(" valign='bottom'");
    if (alignment & 0x80)
        valign += QStringLiteral(" valign='middle'");

    int width = int(rect.width());
    int height = int(rect.height());
    // On a quarter or three-quarter turn the lines run along the rectangle's height, so a
    // rectangle of 100 by 30 gives a cell 30 wide and 100 high.
    if (turn == 1 || turn == 3)
        std::swap(width, height);

    // The style attribute is delimited by single quotes, which is why FamilyValue must not return
    // a bare one.
    const QString prefix = QStringLiteral("<table cellpadding='0' width='") + QString::number(width)
        + QStringLiteral("' height='") + QString::number(height) + QStringLiteral("'><tr><td") + valign
        + QStringLiteral("><span style='font-size:") + QString::number(font.pointSize()) + QStringLiteral("pt;")
        + QStringLiteral("font-family:") + FamilyValue(font.family()) + QStringLiteral(";") + QStringLiteral("color:")
        + color.name() + QStringLiteral(";") + QStringLiteral("'>");

    // A paragraph tag typed by the user is still escaped at this point, so only the generated ones
    // match.
    html.replace(QStringLiteral("<p>"), QStringLiteral("<p ") + attrs + QStringLiteral(">"));
    if (font.weight() > 57)
        html = QStringLiteral("<b>") + html + QStringLiteral("</b>");
    // An oblique font counts as italic too.
    if (font.style() != QFont::StyleNormal)
        html = QStringLiteral("<i>") + html + QStringLiteral("</i>");
    if (font.underline())
        html = QStringLiteral("<u>") + html + QStringLiteral("</u>");
    return prefix + html + QStringLiteral("</span></td></tr></table>");
}

QString ColorToRgbaString(const QColor& color)
{
    // Alpha is written as 0 to 255, not as the fraction CSS uses: opaque red is
    // "rgba(255,0,0,255)".
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QColor RgbaStringToColor(const QString& text)
{
    QColor color;
    if (text.isEmpty())
        return color;
    // The word before the bracket is not checked. Without brackets both positions are -1 and
    // mid(0, -1) returns the whole text, so "10,20,30,40" is read as well.
    const int b = text.indexOf(QLatin1Char('('));
    const int e = text.indexOf(QLatin1Char(')'), b);
    const QString inner = text.mid(b + 1, e - b - 1);
    const QChar comma = QLatin1Char(',');
    // The first setter makes the invalid colour a valid RGB one. A text with three components ends
    // with alpha 0, fully transparent.
    color.setRed(inner.section(comma, 0, 0).toInt());
    color.setGreen(inner.section(comma, 1, 1).toInt());
    color.setBlue(inner.section(comma, 2, 2).toInt());
    color.setAlpha(inner.section(comma, 3, 3).toInt());
    return color;
}

bool HasInlineTags(const QString& text)
{
    if (!text.contains(QLatin1Char('<')))
        return false;
    for (const char* tag : { "sub", "sup", "b", "i", "u", "s" }) {
        const QString name = QLatin1String(tag);
        // One opening or closing tag is enough; the pair need not be complete.
        if (text.contains(QLatin1Char('<') + name + QLatin1Char('>'))
            || text.contains(QStringLiteral("</") + name + QLatin1Char('>')))
            return true;
    }
    return false;
}

void DrawTextInRect(QPainter* painter, const QString& text, const QFont& font, const QRectF& rect, int flags,
                    bool rich, int turn)
{
    if (!painter)
        return;
    // Plain text is drawn in the painter's own font; the font argument and the turn count only for
    // rich text.
    if (!rich) {
        painter->drawText(rect, flags, text);
        return;
    }
    QTextDocument document;
    document.setDefaultFont(painter->font());
    document.setHtml(TextToHtmlCell(text, rect, flags, font, painter->pen().color(), turn));
    document.setTextWidth(turn == 1 || turn == 3 ? rect.height() : rect.width());
    // The layout leaves the cell's height to the caller: the text block
    // goes down by the room its vertical alignment leaves above it. The
    // document's own margin is taken back.
    const double height = turn == 1 || turn == 3 ? rect.width() : rect.height();
    // Text taller than the rectangle leaves no room and starts at the top. With a height of 100
    // and a document of 40 the room is 60: bottom alignment moves the text down by 60, middle by
    // 30.
    const double room = qMax(0.0, height - document.size().height());
    const double down = (flags & 0x40) ? room : (flags & 0x80) ? room / 2 : 0.0;
    painter->save();
    // The painter is only moved, not rotated; the turn affects just the measurements above.
    painter->translate(rect.topLeft());
    painter->translate(-3, -3 + down);
    document.drawContents(painter);
    painter->restore();
}
