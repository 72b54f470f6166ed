#pragma once

#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QSyntaxHighlighter>

class QSyntaxStyle;

// Colours script text block by block with fixed regular-expression rules,
// taking each format from the colour scheme by its style name. Block
// comments carry over to the next block through the block state (1 = open).
class QStyleSyntaxHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    struct QHighlightRule
    {
        QRegularExpression pattern;
        QString formatName;
    };

    explicit QStyleSyntaxHighlighter(QTextDocument *document = nullptr);

    // The scheme is not owned; the editor sets it.
    void setSyntaxStyle(QSyntaxStyle *style) { m_syntaxStyle = style; }
    QSyntaxStyle *syntaxStyle() const { return m_syntaxStyle; }

    const QVector<QHighlightRule> &highlightRules() const { return m_highlightRules; }
    const QRegularExpression &includePattern() const { return m_includePattern; }
    const QRegularExpression &functionPattern() const { return m_functionPattern; }
    const QRegularExpression &defTypePattern() const { return m_defTypePattern; }
    const QRegularExpression &commentStartPattern() const { return m_commentStartPattern; }
    const QRegularExpression &commentEndPattern() const { return m_commentEndPattern; }

protected:
    void highlightBlock(const QString &text) override;

private:
    void colour(int start, int length, const QString &styleName);

    QVector<QHighlightRule> m_highlightRules;
    QRegularExpression m_includePattern;
    QRegularExpression m_functionPattern;
    QRegularExpression m_defTypePattern;
    QRegularExpression m_commentStartPattern;
    QRegularExpression m_commentEndPattern;
    QSyntaxStyle *m_syntaxStyle = nullptr;
};
