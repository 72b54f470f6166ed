#ifndef VANTOR_HISTORY_ISSUE_H
#define VANTOR_HISTORY_ISSUE_H

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <atomic>
#include <functional>

// One reported error, warning or note. Repeats of the same report fold into
// one issue that counts them; copies keep the id.
class Issue
{
public:
    enum Severity : qint32 { Error = 0, Warning = 1, Information = 2 };
    using Callback = std::function<void()>;

    Issue();
    Issue(Severity severity, const QString &text, const Callback &callback = Callback(),
          const void *context = nullptr);

    bool operator==(const Issue &other) const
    {
        return severity == other.severity && text == other.text && kind == other.kind;
    }
    bool operator!=(const Issue &other) const { return !(*this == other); }

    // Counts one more report; the latest reporter's callback and context win.
    void addOccurrence(const Issue &other);
    void setCallback(const Callback &cb) { callback = cb; }

    Severity severity = Error;
    QString text;
    Callback callback;
    const void *context = nullptr;
    qint32 occurrences = 1;
    // Lines of the designer's page search: what a double click opens (4 a
    // shape, 5 a script, 6 a condition, 7 a replacement made), the page
    // file, the text matched and the shape key; 0 and empty otherwise. The
    // issues list folds no repeats of these.
    qint32 kind = 0;
    QString source;
    QString match;
    QString detail;
    qint32 id = 0;

    static std::atomic<qint32> mNextIssueId;
};

Q_DECLARE_METATYPE(Issue)

#endif
