#include "Panelwright/panels/qstylesyntaxhighlighter.h"

#include "Panelwright/panels/qsyntaxstyle.h"

#include <QtCore/QRegularExpressionMatchIterator>

// Decimal and hexadecimal floating literals, then integers with their
// suffixes; an apostrophe may separate digits.
static const char NumberPattern[] =
    R"((?<=\b|\s|^)(?i)(?:(?:(?:(?:(?:\d+(?:'\d+)*)?\.(?:\d+(?:'\d+)*)(?:e[+-]?(?:\d+(?:'\d+)*))?)|)"
    R"((?:(?:\d+(?:'\d+)*)\.(?:e[+-]?(?:\d+(?:'\d+)*))?)|(?:(?:\d+(?:'\d+)*)(?:e[+-]?(?:\d+(?:'\d+)*)))|)"
    R"((?:0x(?:[0-9a-f]+(?:'[0-9a-f]+)*)?\.(?:[0-9a-f]+(?:'[0-9a-f]+)*)(?:p[+-]?(?:\d+(?:'\d+)*)))|)"
    R"((?:0x(?:[0-9a-f]+(?:'[0-9a-f]+)*)\.?(?:p[+-]?(?:\d+(?:'\d+)*))))[lf]?)|)"
    R"((?:(?:(?:[1-9]\d*(?:'\d+)*)|(?:0[0-7]*(?:'[0-7]+)*)|(?:0x[0-9a-f]+(?:'[0-9a-f]+)*)|)"
    R"((?:0b[01]+(?:'[01]+)*))(?:u?l{0,2}|l{0,2}u?)))(?=\b|\s|$))";

QStyleSyntaxHighlighter::QStyleSyntaxHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
{
    m_includePattern = QRegularExpression(QStringLiteral(R"(^\s*#\s*include\s*([<"][^:?"<>\|]+[">]))"));
    m_functionPattern = QRegularExpression(QStringLiteral(
        R"(\b([_a-zA-Z][_a-zA-Z0-9]*\s+)?((?:[_a-zA-Z][_a-zA-Z0-9]*\s*::\s*)*[_a-zA-Z][_a-zA-Z0-9]*)(?=\s*\())"));
    m_defTypePattern =
        QRegularExpression(QStringLiteral(R"(\b([_a-zA-Z][_a-zA-Z0-9]*)\s+[_a-zA-Z][_a-zA-Z0-9]*\s*[;=])"));
    m_commentStartPattern = QRegularExpression(QStringLiteral(R"(/\*)"));
    m_commentEndPattern = QRegularExpression(QStringLiteral(R"(\*/)"));

    // The script objects' own names take back any colouring of their word.
    for (const char *word : {"app", "form"}) {
        const QString name = QLatin1String(word);
        m_highlightRules.append({QRegularExpression(QStringLiteral(R"(\b%1\b)").arg(name)), name});
    }
    m_highlightRules.append({QRegularExpression(QLatin1String(NumberPattern)), QStringLiteral("Number")});
    m_highlightRules.append({QRegularExpression(QStringLiteral(R"("[^\n"]*")")), QStringLiteral("String")});
    m_highlightRules.append({QRegularExpression(QStringLiteral(R"(#[a-zA-Z_]+)")), QStringLiteral("Preprocessor")});
    m_highlightRules.append({QRegularExpression(QStringLiteral(R"(//[^\n]*)")), QStringLiteral("Comment")});
}

void QStyleSyntaxHighlighter::colour(int start, int length, const QString &styleName)
{
    if (m_syntaxStyle)
        setFormat(start, length, m_syntaxStyle->formatOfStyle(styleName));
    else
        setFormat(start, length, QTextCharFormat());
}

void QStyleSyntaxHighlighter::highlightBlock(const QString &text)
{
    for (auto it = m_includePattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        colour(match.capturedStart(), match.capturedLength(), QStringLiteral("Preprocessor"));
        colour(match.capturedStart(1), match.capturedLength(1), QStringLiteral("String"));
    }
    for (auto it = m_functionPattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        colour(match.capturedStart(), match.capturedLength(), QStringLiteral("Type"));
        colour(match.capturedStart(2), match.capturedLength(2), QStringLiteral("Function"));
    }
    for (auto it = m_defTypePattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        colour(match.capturedStart(1), match.capturedLength(1), QStringLiteral("Type"));
    }
    for (const QHighlightRule &rule : qAsConst(m_highlightRules)) {
        for (auto it = rule.pattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            colour(match.capturedStart(), match.capturedLength(), rule.formatName);
        }
    }

    setCurrentBlockState(0);
    int start = 0;
    if (previousBlockState() != 1)
        start = text.indexOf(m_commentStartPattern);
    while (start >= 0) {
        const QRegularExpressionMatch end = m_commentEndPattern.match(text, start);
        int length;
        if (!end.hasMatch()) {
            setCurrentBlockState(1);
            length = text.length() - start;
        } else {
            length = end.capturedEnd() - start;
        }
        colour(start, length, QStringLiteral("Comment"));
        start = text.indexOf(m_commentStartPattern, start + length);
    }
}
