#pragma once

#include <QtCore/QString>

// What the page find and replace asks of the program: matching, replacing
// and a place for the lines it reports. The designer's main window installs
// one; without one, FindText and ReplaceText do nothing.
class GVTextSearchHost
{
public:
    virtual ~GVTextSearchHost();

    // True when neither text nor pattern is empty and the pattern (a
    // Perl-compatible expression) matches somewhere in the text. An invalid
    // pattern matches nothing.
    static bool Matches(const QString& text, const QString& pattern, bool ignoreCase);
    // Every match replaced; \1 to \99 in the replacement name the captures.
    // An invalid pattern leaves the text as it is.
    static QString Replace(const QString& text, const QString& pattern, const QString& replacement,
                           bool ignoreCase);

    bool FindText(const QString& text, const QString& pattern) const
    {
        return Matches(text, pattern, m_bIgnoreCase);
    }
    QString ReplaceText(const QString& text, const QString& pattern, const QString& replacement) const
    {
        return Replace(text, pattern, replacement, m_bIgnoreCase);
    }
    virtual void AddIssue(const QString& source, const QString& text, int type, int kind,
                          const QString& detail) = 0;

    bool IgnoreCase() const { return m_bIgnoreCase; }
    void SetIgnoreCase(bool on) { m_bIgnoreCase = on; }

    // The host the pages report to; not owned.
    static GVTextSearchHost* Current();
    static void SetCurrent(GVTextSearchHost* host);

private:
    bool m_bIgnoreCase = true;
};
