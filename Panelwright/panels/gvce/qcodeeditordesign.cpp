/*
 * Fills a design in two layers: the default constructor sets every field, then the path
 * constructor lets an XML file override single values. The file's root must be a design element,
 * and each child names one field and is turned into a value by an XmlHelper reader, which also
 * moves past the child's end tag. The order of children does not matter, and of two with the same
 * name the later one wins. Fields the file does not mention keep their defaults.
 */
#include "Panelwright/panels/gvce/qcodeeditordesign.h"

#include "Panelwright/panels/gvce/xmlhelper.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>

namespace gvce {

// The colour constants are 0xAARRGGBB and all opaque; 0xFFFC9100, for example, is red 252, green
// 145, blue 0.
QCodeEditorDesign::QCodeEditorDesign()
    : m_editorbackcolor(QColor::fromRgb(0xFFFFFFFFu)),
      m_editortextcolor(QColor::fromRgb(0xFF333333u)),
      m_editorbordercolor(QColor::fromRgb(0xFFB9B9B9u)),
      m_linecolumnbackcolor(QColor::fromRgb(0xFFE9E9E9u)),
      m_linecolumntextcolor(QColor::fromRgb(0xFF6A9FC6u)),
      m_linecolumnseparatorcolor(QColor::fromRgb(0xFFB9B9B9u)),
      m_activelinecolor(QColor::fromRgb(0xFFFC9100u)),
      m_intelliboxbackcolor(QColor::fromRgb(0xFFFAFAFAu)),
      m_intelliboxtextcolor(QColor::fromRgb(0xFF333333u)),
      m_intelliboxbordercolor(QColor::fromRgb(0xFFB9B9B9u)),
      m_intelliboxselectionbackcolor(QColor::fromRgb(0xFFC0DCF3u)),
      m_intelliboxselectionbordercolor(QColor::fromRgb(0xFF90C8F6u)),
      m_intelliboxpressbackcolor(QColor::fromRgb(0xFF90C8F6u)),
      m_intelliboxpressbordercolor(QColor::fromRgb(0xFF60B0F9u)),
      m_editorfont(QStringLiteral("Consolas"), 9),
      m_intelliboxfont(QStringLiteral("Consolas"), 9),
      m_editorborder(0, 0, 0, 0),
      m_intelliboxborder(1, 1, 1, 1),
      m_linecolumnpadding(16, 16),
      m_popupsize(200, 200),
      m_haslinecolumn(true),
      m_showfocusrect(false),
      m_firstlineone(true)
{
    // Where the family is not installed, Qt's matching picks a fixed-pitch one.
    m_editorfont.setStyleHint(QFont::TypeWriter);
    m_intelliboxfont.setStyleHint(QFont::TypeWriter);
}

// Delegating first gives load a complete object, so it can return at any point and leave usable
// values.
QCodeEditorDesign::QCodeEditorDesign(const QString &path) : QCodeEditorDesign()
{
    load(path);
}

// Reports problems to the debug log and not to the caller. Nothing is rolled back: if the XML
// turns out malformed halfway, the values read before the error stay.
void QCodeEditorDesign::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << QStringLiteral("gvce::QCodeEditorDesign: Cannot open XML file.");
        return;
    }
    QXmlStreamReader reader(&file);
    // The root name is compared as written, so Design is refused, while the names of the children
    // below are lower-cased first.
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("design")) {
        qDebug().noquote() << QStringLiteral("gvce::QCodeEditorDesign: Top tag is not <design>.");
        return;
    }

    // Stands in for a font element without a family. Such an element replaces the whole font, so a
    // size it leaves out comes from here and not from the 9 points set by the constructor.
    QFont fallback(QStringLiteral("Monospace"));
    // readNextStartElement also returns false at an end tag, so false does not end the loop; it
    // runs on until the reader reports the end of the document or an error.
    while (!reader.atEnd() && !reader.hasError()) {
        if (!reader.readNextStartElement())
            continue;
        const QString name = reader.name().toString().toLower();
        if (name == QLatin1String("editorbackcolor")) {
            // An empty or unreadable colour comes back transparent and replaces the default; this
            // holds for all the colour elements.
            m_editorbackcolor = XmlHelper::readColor(reader);
        } else if (name == QLatin1String("editortextcolor")) {
            m_editortextcolor = XmlHelper::readColor(reader);
        } else if (name == QLatin1String("editorbordercolor")) {
            m_editorbordercolor = XmlHelper::readColor(reader);
        } else if (name == QLatin1String("linecolumnbackcolor")) {
            m_linecolumnbackcolor = XmlHelper::readColor(reader);
        } else if (name == QLatin1String("linecolumntextcolor")) {
            m_linecolumntextcolor = XmlHelper::readColor(reader);
        } else if (name == QLatin1String("linecolumnseparatorcolor")) {
            m_linecolumnseparatorcolor = XmlHelper::readColor(reader);
        } else if (name == QLatin1String("activelinecolor")) {
            m_activelinecolor = XmlHelper::readColor(reader);
        } else if (name == QLatin1String("intelliboxbackcolor")) {
            m_intelliboxbackcolor = XmlHelper::readColor(reader);
        } else if (name == QLatin1String("intelliboxtextcolor")) {
            m_intelliboxtextcolor = XmlHelper::readColor(reader);
        } else if (name == QLatin1String("intelliboxbordercolor")) {
            m_intelliboxbordercolor = XmlHelper::readColor(reader);
        } else if (name == QLatin1String("intelliboxselectionbackcolor")) {
            m_intelliboxselectionbackcolor = XmlHelper::readColor(reader);
        } else if (name == QLatin1String("intelliboxselectionbordercolor")) {
            m_intelliboxselectionbordercolor = XmlHelper::readColor(reader);
        } else if (name == QLatin1String("intelliboxpressbackcolor")) {
            m_intelliboxpressbackcolor = XmlHelper::readColor(reader);
        } else if (name == QLatin1String("intelliboxpressbordercolor")) {
            m_intelliboxpressbordercolor = XmlHelper::readColor(reader);
        } else if (name == QLatin1String("editorborder")) {
            // Four integers, as in "1 1 1 1"; other text gives zero margins.
            m_editorborder = XmlHelper::readMargins(reader);
        } else if (name == QLatin1String("intelliboxborder")) {
            m_intelliboxborder = XmlHelper::readMargins(reader);
        } else if (name == QLatin1String("linecolumnpadding")) {
            // Two integers, as in "16 16". Other text is logged and stores (-1, -1) in place of
            // the default.
            m_linecolumnpadding = XmlHelper::readPair(reader);
        } else if (name == QLatin1String("popupsize")) {
            const QPair<int, int> size = XmlHelper::readPair(reader);
            m_popupsize = QSize(size.first, size.second);
        } else if (name == QLatin1String("haslinecolumn")) {
            // Text other than exactly "true" switches the flag off.
            m_haslinecolumn = XmlHelper::readBool(reader);
        } else if (name == QLatin1String("showfocusrect")) {
            m_showfocusrect = XmlHelper::readBool(reader);
        } else if (name == QLatin1String("firstlineone")) {
            m_firstlineone = XmlHelper::readBool(reader);
        } else if (name == QLatin1String("editorfont")) {
            m_editorfont = XmlHelper::readFont(reader, fallback);
        } else if (name == QLatin1String("intelliboxfont")) {
            m_intelliboxfont = XmlHelper::readFont(reader, fallback);
        } else {
            qDebug().noquote() << QStringLiteral("gvce::QCodeEditorDesign: Element '%0' is unknown.").arg(name);
            // Steps over the whole subtree; otherwise its children would be taken for design
            // elements.
            reader.skipCurrentElement();
        }
    }
}

} // namespace gvce
