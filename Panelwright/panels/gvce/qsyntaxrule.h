#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>

namespace gvce {

// What a code editor colours and how: one expression (or a keyword list, or
// a start and close expression that may span lines) and its format.
class QSyntaxRule
{
public:
    const QString &regex() const { return m_regex; }
    void setRegex(const QString &regex) { m_regex = regex; }
    const QFont &font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; m_hasFont = true; }
    const QColor &backcolor() const { return m_backcolor; }
    void setBackcolor(const QColor &color) { m_backcolor = color; }
    const QColor &forecolor() const { return m_forecolor; }
    void setForecolor(const QColor &color) { m_forecolor = color; }
    const QString &id() const { return m_id; }
    void setId(const QString &id) { m_id = id; }
    const QString &startregex() const { return m_startregex; }
    // The start expression is the one searched first, so it is the rule's regex too.
    void setStartregex(const QString &regex) { m_startregex = regex; m_regex = regex; }
    const QString &closeregex() const { return m_closeregex; }
    void setCloseregex(const QString &regex) { m_closeregex = regex; }
    bool global() const { return m_global; }
    void setGlobal(bool global) { m_global = global; }
    bool hasFont() const { return m_hasFont; }

    // One alternation of the keywords, as whole words; with start set a
    // keyword must begin the line or follow a white-space character.
    static QString buildKeywordRegex(const QStringList &keywords, bool start);

private:
    QString m_regex;
    QFont m_font;
    QColor m_backcolor = QColor(Qt::transparent);
    QColor m_forecolor = QColor(Qt::transparent);
    QString m_id;
    QString m_startregex;
    QString m_closeregex;
    bool m_global = true;
    bool m_hasFont = false;
};

// Reads a list of syntax rules from a rule file.
class QSyntaxRules
{
public:
    static QList<QSyntaxRule> loadRules(const char *path, const QFont &fallback);
};

} // namespace gvce
