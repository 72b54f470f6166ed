#include "Panelwright/panels/highlighter.h"

Highlighter::Highlighter(QTextDocument *parent) : QSyntaxHighlighter(parent)
{
    m_keywordFormat.setForeground(Qt::darkBlue);
    m_keywordFormat.setFontWeight(QFont::Bold);
    m_classFormat.setFontWeight(QFont::Bold);
    m_classFormat.setForeground(Qt::darkMagenta);
    m_singleLineCommentFormat.setForeground(Qt::red);
    m_multiLineCommentFormat.setForeground(Qt::red);
    m_quotationFormat.setForeground(Qt::darkGreen);
    m_functionFormat.setFontItalic(true);
    m_functionFormat.setForeground(Qt::blue);

    static const char *const keywords[] = {
        "char", "class", "const", "double", "enum", "explicit", "friend", "inline", "int", "long",
        "namespace", "operator", "private", "protected", "public", "short", "signals", "signed",
        "slots", "static", "struct", "template", "typedef", "typename", "union", "unsigned",
        "virtual", "void", "volatile"};
    // Order matters: setFormat replaces the format set before, so a later rule wins where two
    // match. In "// int x" the word int is first a keyword and then turns red with the comment.
    for (const char *keyword : keywords)
        m_rules.append({QRegExp(QStringLiteral("\\b%1\\b").arg(QLatin1String(keyword))), m_keywordFormat});
    m_rules.append({QRegExp(QStringLiteral("\\bQ[A-Za-z]+\\b")), m_classFormat});
    m_rules.append({QRegExp(QStringLiteral("//[^\n]*")), m_singleLineCommentFormat});
    m_rules.append({QRegExp(QStringLiteral("\".*\"")), m_quotationFormat});
    m_rules.append({QRegExp(QStringLiteral("\\b[A-Za-z0-9_]+(?=\\()")), m_functionFormat});

    m_commentStartExpression = QRegExp(QStringLiteral("/\\*"));
    m_commentEndExpression = QRegExp(QStringLiteral("\\*/"));
}

void Highlighter::highlightBlock(const QString &text)
{
    for (const HighlightingRule &rule : qAsConst(m_rules)) {
        QRegExp expression(rule.pattern);
        int index = expression.indexIn(text);
        while (index >= 0) {
            const int length = expression.matchedLength();
            setFormat(index, length, rule.format);
            // Each pattern matches at least one character, so the search moves on; a rule that can
            // match nothing would loop here forever.
            index = expression.indexIn(text, index + length);
        }
    }
    setCurrentBlockState(0);

    int start = 0;
    // A block that continues a comment is formatted from its first character, without looking for
    // an opening mark.
    if (previousBlockState() != 1)
        start = m_commentStartExpression.indexIn(text);
    while (start >= 0) {
        const int end = m_commentEndExpression.indexIn(text, start);
        int length;
        if (end == -1) {
            setCurrentBlockState(1);
            length = text.length() - start;
        } else {
            length = end - start + m_commentEndExpression.matchedLength();
        }
        setFormat(start, length, m_multiLineCommentFormat);
        start = m_commentStartExpression.indexIn(text, start + length);
    }
}
