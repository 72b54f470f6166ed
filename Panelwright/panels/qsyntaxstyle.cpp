#include "Panelwright/panels/qsyntaxstyle.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>

static void initScriptStyleResources()
{
    Q_INIT_RESOURCE(scriptstyle);
}

QSyntaxStyle::QSyntaxStyle(QObject *parent)
    : QObject(parent)
{
}

static QTextCharFormat::UnderlineStyle underlineOf(const QStringRef &value)
{
    static const char *const names[] = {"SingleUnderline", "DashUnderline", "DotLine", "DashDotLine",
                                        "DashDotDotLine", "WaveUnderline", "SpellCheckUnderline"};
    for (int i = 0; i < 7; ++i) {
        if (value == QLatin1String(names[i]))
            return QTextCharFormat::UnderlineStyle(i + 1);
    }
    qDebug().noquote() << QStringLiteral("Unknown underline value ") + value.toString();
    return QTextCharFormat::NoUnderline;
}

bool QSyntaxStyle::loadStyleScheme(const QString &fl)
{
    QXmlStreamReader reader(fl);
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == QLatin1String("style-scheme")) {
            if (attributes.hasAttribute(QLatin1String("name")))
                m_name = attributes.value(QLatin1String("name")).toString();
        } else if (reader.name() == QLatin1String("style")) {
            QTextCharFormat format;
            if (attributes.hasAttribute(QLatin1String("background")))
                format.setBackground(QColor(attributes.value(QLatin1String("background")).toString()));
            if (attributes.hasAttribute(QLatin1String("foreground")))
                format.setForeground(QColor(attributes.value(QLatin1String("foreground")).toString()));
            if (attributes.hasAttribute(QLatin1String("bold"))
                && attributes.value(QLatin1String("bold")) == QLatin1String("true"))
                format.setFontWeight(QFont::Bold);
            if (attributes.hasAttribute(QLatin1String("italic"))
                && attributes.value(QLatin1String("italic")) == QLatin1String("true"))
                format.setFontItalic(true);
            if (attributes.hasAttribute(QLatin1String("underlineStyle")))
                format.setUnderlineStyle(underlineOf(attributes.value(QLatin1String("underlineStyle"))));
            // A later style of the same name replaces the earlier one.
            m_data[attributes.value(QLatin1String("name")).toString()] = format;
        }
    }
    m_loaded = !reader.hasError();
    return m_loaded;
}

static QString &defaultSchemeFile()
{
    static QString path = QStringLiteral(":/images/orvstyle.xml");
    return path;
}

void QSyntaxStyle::setDefaultSchemeFile(const QString &path)
{
    defaultSchemeFile() = path;
}

QSyntaxStyle *QSyntaxStyle::defaultSyntaxStyle()
{
    // Kept until the program ends; every editor of the designer shares it.
    static QSyntaxStyle *style = new QSyntaxStyle();
    if (style->isLoaded())
        return style;
    initScriptStyleResources();
    QFile file(defaultSchemeFile());
    if (!file.open(QIODevice::ReadOnly))
        return style;
    const QByteArray bytes = file.readAll();
    const int end = bytes.indexOf('\0');
    const QString text = QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
    if (!style->loadStyleScheme(text))
        qDebug() << "Can't load default style.";
    return style;
}

QTextCharFormat QSyntaxStyle::formatOfStyle(const QString &name) const
{
    return m_data.value(name);
}
