/*
 * Builds syntax rules from an XML file whose root is rules, with one rule element per rule.
 * Attributes give the id and the global flag, child elements the expressions, colours and font,
 * and a keyword list is turned into a single expression. Loading stops at the first element it
 * cannot use and returns the rules gathered so far, in file order, which is also the order in
 * which the highlighter applies them.
 */
#include "Panelwright/panels/gvce/qsyntaxrule.h"

#include "Panelwright/panels/gvce/xmlhelper.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>

namespace gvce {

// The keywords if and else give \b(if|else|(?!))\b. The closing (?!) can match nothing; it takes
// up the last bar, which would otherwise leave an empty alternative, and makes an empty list match
// nothing. With start set, the match includes the white-space character before the keyword.
// Keywords are inserted as expression text, so special characters keep their meaning.
QString QSyntaxRule::buildKeywordRegex(const QStringList &keywords, bool start)
{
    QString regex = start ? QStringLiteral("(^|\\s)(") : QStringLiteral("\\b(");
    for (const QString &keyword : keywords)
        regex += keyword + QLatin1Char('|');
    regex += QStringLiteral("(?!))\\b");
    return regex;
}

// An unreadable file or a wrong root gives an empty list and a debug message. The path is taken in
// the local 8-bit encoding.
QList<QSyntaxRule> QSyntaxRules::loadRules(const char *path, const QFont &fallback)
{
    QList<QSyntaxRule> rules;
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << QStringLiteral("gvce::QSyntaxRules: Cannot open XML file.");
        return rules;
    }
    QXmlStreamReader reader(&file);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("rules")) {
        qDebug().noquote() << QStringLiteral("gvce::QSyntaxRules: There is no <rules> tag.");
        return rules;
    }

    while (!reader.hasError() && reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("rule"))
            break;
        QSyntaxRule rule;
        const QXmlStreamAttributes attributes = reader.attributes();
        // Looks at the first two attributes, in either order. Without a global attribute the rule
        // stays global; a value other than "true" turns that off.
        for (int i = 0; i < qMin(2, attributes.size()); ++i) {
            const QXmlStreamAttribute &a = attributes.at(i);
            if (a.name() == QLatin1String("id"))
                rule.setId(a.value().toString());
            else if (a.name() == QLatin1String("global"))
                rule.setGlobal(a.value() == QLatin1String("true"));
        }

        while (reader.readNextStartElement()) {
            const QString name = reader.name().toString().toLower();
            if (name == QLatin1String("regex")) {
                // regex, startregex and keywords all write the rule's expression, so the last of
                // them in the element decides what is searched.
                rule.setRegex(reader.readElementText());
            } else if (name == QLatin1String("startregex")) {
                rule.setStartregex(reader.readElementText());
            } else if (name == QLatin1String("closeregex")) {
                rule.setCloseregex(reader.readElementText());
            } else if (name == QLatin1String("keywords")) {
                const QXmlStreamAttributes kwAttributes = reader.attributes();
                // The start attribute counts when it comes first.
                const bool start = !kwAttributes.isEmpty()
                        && kwAttributes.first().name() == QLatin1String("start")
                        && kwAttributes.first().value() == QLatin1String("true");
                rule.setRegex(QSyntaxRule::buildKeywordRegex(XmlHelper::readKeywords(reader), start));
            } else if (name == QLatin1String("backcolor")) {
                rule.setBackcolor(XmlHelper::readColor(reader));
            } else if (name == QLatin1String("forecolor")) {
                rule.setForecolor(XmlHelper::readColor(reader));
            } else if (name == QLatin1String("font")) {
                rule.setFont(XmlHelper::readFont(reader, fallback));
            } else {
                // Skipped whole, so the rule's later children are still read.
                qDebug().noquote() << QStringLiteral("gvce::QSyntaxRule: Element '%0' is unknown.").arg(name);
                reader.skipCurrentElement();
            }
        }

        // A rule without any expression ends the loading; the rules before it are kept.
        if (rule.regex().isEmpty() && rule.startregex().isEmpty() && rule.closeregex().isEmpty()) {
            qDebug().noquote() << QStringLiteral("gvce::QSyntaxRule: Required element 'regex' or 'keywords' not found.");
            break;
        }
        rules.append(rule);
    }
    return rules;
}

} // namespace gvce
