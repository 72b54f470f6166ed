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
    Issue(Severity severity, const QString &description, const Callback &callback = Callback(),
          const void *context = nullptr);

    // Alike when severity and shown line are; the list counts such repeats.
    bool operator==(const Issue &other) const
    {
        return severity == other.severity && description == other.description;
    }
    bool operator!=(const Issue &other) const { return !(*this == other); }

    // Counts one more report; the latest reporter's callback and context win.
    void addOccurrence(const Issue &other);
    void setCallback(const Callback &cb) { callback = cb; }

    // The designer's lines: what a click opens (1 a project script, 2 a tag,
    // 3 a condition, 4 a shape of a page, 5 a page field, 6 a page
    // condition; 7 and 8 nothing) and the three parts the line is made of.
    // 0 and empty for the runtime's reports.
    qint32 category = 0;
    QString text;
    QString detail;
    QString status;
    Severity severity = Error;
    // The line shown in the list.
    QString description;
    Callback callback;
    const void *context = nullptr;
    qint32 occurrences = 1;
    qint32 id = 0;

    static std::atomic<qint32> mNextIssueId;
};

Q_DECLARE_METATYPE(Issue)

#endif
