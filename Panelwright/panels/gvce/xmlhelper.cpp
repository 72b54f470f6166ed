/*
 * Converts the text of XML elements into Qt values for the design and rule loaders. Each reader is
 * called with the stream on a start tag and, for well-formed input, leaves it on the matching end
 * tag, so callers can go straight on to the next sibling. Bad text does not stop the parse: it
 * yields a fixed substitute value, in several cases with a debug message.
 */
#include "Panelwright/panels/gvce/xmlhelper.h"

#include <QtCore/QDebug>
#include <QtCore/QXmlStreamReader>

namespace gvce {

namespace {

void logInvalid(const QString &element, const QString &value)
{
    qDebug().noquote() << QStringLiteral("XML: Value of element '%0' is invalid. Value: '%1'.")
                              .arg(element, value);
}

// Decimal integers of the parts, spaces around each allowed.
bool toInts(const QStringList &parts, int count, QVector<int> &out)
{
    // The caller must check that parts has at least count entries, since at() does not accept an
    // index beyond the end. After a false result, out holds just the numbers before the bad one.
    out.clear();
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const int v = parts.at(i).trimmed().toInt(&ok, 10);
        if (!ok)
            return false;
        out.append(v);
    }
    return true;
}

} // namespace

bool XmlHelper::readBool(QXmlStreamReader &reader)
{
    return reader.readElementText() == QLatin1String("true");
}

// Tries a hex number, then a colour name, then rgb(...) or rgba(...), and falls back to
// transparent.
QColor XmlHelper::readColor(QXmlStreamReader &reader)
{
    const QString element = reader.name().toString();
    QString text = reader.readElementText();
    // The highlighter takes a transparent text colour as not set.
    if (text.isEmpty())
        return QColor(Qt::transparent);
    if (text.startsWith(QLatin1Char('#')))
        text.replace(0, 1, QStringLiteral("0x"));

    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    // Up to six digits mean an opaque colour, larger values carry alpha in front: #FF0000 is
    // opaque red, #80FF0000 is red with alpha 128.
    if (ok)
        return value > 0xFFFFFFu ? QColor::fromRgba(value) : QColor::fromRgb(value | 0xFF000000u);
    if (QColor::isValidColor(text))
        return QColor(text);

    const bool rgba = text.startsWith(QLatin1String("rgba"));
    if (rgba || text.startsWith(QLatin1String("rgb"))) {
        // Cuts "rgb(" or "rgba", so "rgb(1,2,3)" leaves "1,2,3)" and "rgba(1,2,3,4)" leaves
        // "(1,2,3,4)"; removing the brackets makes both plain lists. Alpha is an integer like the
        // other channels, so 0.5 is refused.
        QString rest = text.mid(4);
        rest.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        const QStringList parts = rest.split(QLatin1Char(','), Qt::SkipEmptyParts);
        const int need = rgba ? 4 : 3;
        QVector<int> v;
        if (parts.size() >= need && toInts(parts, need, v))
            return QColor(v[0], v[1], v[2], rgba ? v[3] : 255);
        if (!rgba)
            logInvalid(element, rest);
    }
    return QColor(Qt::transparent);
}

QMargins XmlHelper::readMargins(QXmlStreamReader &reader)
{
    const QString element = reader.name().toString();
    // simplified() reduces line breaks and runs of spaces to one space, so the split gives no
    // empty parts between numbers. Empty text gives one empty part and fails the size check.
    const QString text = reader.readElementText().simplified();
    const QStringList parts = text.split(QLatin1Char(' '));
    QVector<int> v;
    // The size test must come first, as toInts relies on it. "1 2 3 4" becomes left 1, top 2,
    // right 3, bottom 4.
    if (parts.size() == 4 && toInts(parts, 4, v))
        return QMargins(v[0], v[1], v[2], v[3]);
    logInvalid(element, text);
    return QMargins(0, 0, 0, 0);
}

QPair<int, int> XmlHelper::readPair(QXmlStreamReader &reader)
{
    const QString element = reader.name().toString();
    const QString text = reader.readElementText().simplified();
    const QStringList parts = text.split(QLatin1Char(' '));
    QVector<int> v;
    if (parts.size() == 2 && toInts(parts, 2, v))
        return qMakePair(v[0], v[1]);
    logInvalid(element, text);
    // Callers get (-1, -1) for a wrong count or a non-number.
    return qMakePair(-1, -1);
}

QStringList XmlHelper::readKeywords(QXmlStreamReader &reader)
{
    QString text = reader.readElementText().simplified();
    text.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return text.split(QLatin1Char(' '));
}

// Reads the children of a font element. An element without children returns the fallback
// unchanged.
QFont XmlHelper::readFont(QXmlStreamReader &reader, const QFont &fallback)
{
    if (!reader.readNextStartElement())
        return fallback;

    QFont font = fallback;
    bool child = true;
    if (reader.name() == QLatin1String("family")) {
        // A named family starts from the application's default font, so nothing of the fallback
        // remains. The family is recognised as the first child; further down it is skipped like an
        // unknown element.
        font = QFont();
        font.setFamily(reader.readElementText());
        font.setStyleHint(QFont::TypeWriter);
        child = reader.readNextStartElement();
    }
    // child turns false at the font's own end tag, where the stream has to stand on return. Each
    // branch must consume its element, or the next read would go down into it.
    while (child && !reader.hasError()) {
        const QString name = reader.name().toString();
        if (name == QLatin1String("strikethrough")) {
            font.setStrikeOut(readBool(reader));
        } else if (name == QLatin1String("underline")) {
            font.setUnderline(readBool(reader));
        } else if (name == QLatin1String("italic")) {
            font.setStyle(readBool(reader) ? QFont::StyleItalic : QFont::StyleNormal);
        } else if (name == QLatin1String("bold")) {
            font.setWeight(readBool(reader) ? 75 : 50);
        } else if (name == QLatin1String("pointsize")) {
            bool ok = false;
            const double size = reader.readElementText().toDouble(&ok);
            // A size that is not a number leaves the font's size as it was.
            if (ok)
                font.setPointSizeF(size);
            else
                qDebug().noquote() << QStringLiteral("XmlHelper: Invalid float!");
        } else {
            reader.skipCurrentElement();
        }
        child = reader.readNextStartElement();
    }
    return font;
}

} // namespace gvce
