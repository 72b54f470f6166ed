/*
 * Passes reports on as signals: log turns a plain text into an issue, and report announces first
 * its text and then the issue itself.
 */
#include "Vantor/history/logginginterface.h"

#include <memory>

LoggingInterface *LoggingInterface::instance()
{
    static std::unique_ptr<LoggingInterface> logging(new LoggingInterface);
    return logging.get();
}

LoggingInterface::LoggingInterface(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<Issue>("Issue");
}

void LoggingInterface::report(const Issue &reported)
{
    switch (reported.severity) {
    case Issue::Warning: emit warning(reported.description); break;
    case Issue::Error:
    case Issue::Information: emit error(reported.description); break;
    default: break;
    }
    // Sent for every severity, even one without a text signal above.
    emit issue(reported);
}

void LoggingInterface::log(OutputType type, const QString &text)
{
    Issue::Severity severity;
    switch (type) {
    case Info: emit info(text); return;
    case Warning: severity = Issue::Warning; break;
    case Error: severity = Issue::Error; break;
    case Information: severity = Issue::Information; break;
    default: return;
    }
    // Trailing newlines would keep repeats from folding, since issues are compared by description.
    QString trimmed = text;
    while (trimmed.endsWith(QLatin1Char('\n')))
        trimmed.chop(1);
    report(Issue(severity, trimmed));
}
