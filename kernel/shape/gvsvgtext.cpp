/*
 * Builds SVG attributes and elements as plain strings; the functions keep no state between calls.
 * Numbers usually pass through Num and then Quoted to become attribute values. TextElement escapes
 * its id and text itself, while the face, fill, dash and decoration arguments go in as they come,
 * so they must already be valid markup. TextGroup and Rect leave their elements open, and the
 * caller has to finish them.
 */
#include "kernel/shape/gvsvgtext.h"

#include "kernel/geometry/gvprect.h"

#include <cmath>

QString GVSvgText::Num(double v)
{
    // The rounded hundredths decide the format, not the raw value: 2.5 gives 250 and prints
    // "2.50", while 2.996 gives 300 and prints "3".
    const qint64 hundredths = qint64(std::floor(100.0 * v + 0.5));
    return QString::number(v, 'f', hundredths % 100 != 0 ? 2 : 0);
}

QString GVSvgText::Quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString GVSvgText::Fill(unsigned long bgr, int percent)
{
    // Integer division cuts the fraction off: 255 at 50 percent becomes 127. Red sits in the
    // lowest byte.
    const int r = int(bgr & 0xFF) * percent / 100;
    const int g = int((bgr >> 8) & 0xFF) * percent / 100;
    const int b = int((bgr >> 16) & 0xFF) * percent / 100;
    return QStringLiteral("fill=\"rgb(%1,%2,%3)\" fill-opacity=%4 fill-rule=\"evenodd\"")
        .arg(r)
        .arg(g)
        .arg(b)
        .arg(Quoted(Num(1)));
}

QString GVSvgText::Stroke(const QString& rgb, double width, const QString& dash)
{
    // No blank stands between %4 and the next attribute, which is why a dash must end in one; an
    // empty dash leaves the text well formed.
    return QStringLiteral("stroke=\"%1\" stroke-opacity=%2 stroke-width=%3 %4stroke-linecap=%5 "
                          "stroke-linejoin=%6 stroke-miterlimit=%7")
        .arg(rgb, Quoted(Num(1)), Quoted(Num(width)), dash, QStringLiteral("\"butt\""), QStringLiteral("\"miter\""),
             QStringLiteral("\"10\""));
}

QString GVSvgText::Rect(const GVPRect& rect)
{
    return QStringLiteral("\n<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
        .arg(rect.left)
        .arg(rect.top)
        .arg(rect.right - rect.left)
        .arg(rect.bottom - rect.top);
}

QString GVSvgText::Escape(const QString& text, int flags)
{
    const bool quote = flags & EscapeQuote;
    const bool blanks = flags & EscapeApostropheAndBlanks;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        const char* reference = nullptr;
        switch (u) {
        case '&': reference = "&amp;"; break;
        case '<': reference = "&lt;"; break;
        case '>': reference = "&gt;"; break;
        case '"': reference = quote ? "&quot;" : nullptr; break;
        case '\'': reference = blanks ? "&apos;" : nullptr; break;
        // As references they survive attribute-value normalisation.
        case '\t': reference = blanks ? "&#9;" : nullptr; break;
        case '\n': reference = blanks ? "&#10;" : nullptr; break;
        case '\r': reference = blanks ? "&#13;" : nullptr; break;
        default: break;
        }
        if (reference) {
            out += QLatin1String(reference);
            continue;
        }
        // Characters XML cannot carry at all, even as references, are dropped.
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
            continue;
        // A high surrogate is written only together with the low one after it, and ++i consumes
        // that second half. A half without its partner is dropped, since it would not encode as a
        // character.
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                out += c;
                out += text.at(++i);
            }
            continue;
        }
        if (c.isLowSurrogate())
            continue;
        out += c;
    }
    return out;
}

QString GVSvgText::Decoration(bool underline, bool strikeout, QChar separator)
{
    QString s;
    if (underline)
        s = QStringLiteral("text-decoration=\"underline\" ");
    if (strikeout) {
        if (s.isEmpty())
            s = QStringLiteral("text-decoration=\"line-through\" ");
        else
            s.insert(s.size() - 2, separator + QStringLiteral("line-through"));
    }
    return s;
}

QString GVSvgText::TextGroup(const QString& face, const QString& fill, double pointSize, int weight, bool italic)
{
    QString family = Quoted(face);
    // Both names are compared with their quotes, as Quoted has already run.
    if (family == QLatin1String("\"Wingdings 2\"") || family == QLatin1String("\"Wingdings 3\""))
        family.remove(QLatin1Char(' '));
    QString style;
    if (weight > 699)
        style += QStringLiteral("font-weight=\"bold\" ");
    if (italic)
        style += QStringLiteral("font-style=\"Italic\" ");
    return QStringLiteral("<g %1%2%3 stroke=\"none\" font-family=%4 font-size=%5 %6text-anchor=%7 %8>")
        .arg(QString(), QString(), fill, family, Quoted(QString::number(pointSize, 'f', 2) + QStringLiteral("pt")),
             style, QStringLiteral("\"middle\""), QStringLiteral("xml:space=\"preserve\""));
}

QString GVSvgText::TextElement(const QString& id, int idEscape, double x, double y, const QString& decoration,
                               const QString& text, int textEscape)
{
    const QString idAttr = id.isEmpty() ? QString() : QStringLiteral("id=\"%1\" ").arg(Escape(id, idEscape));
    // One arg call fills all five places in a single pass, so a "%1" within the text is not taken
    // for a placeholder.
    return QStringLiteral("\n<text %1x= %2 y= %3 %4>%5</text>")
        .arg(idAttr, Quoted(Num(x)), Quoted(Num(y)), decoration, Escape(text, textEscape));
}
