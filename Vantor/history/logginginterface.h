#ifndef VANTOR_HISTORY_LOGGINGINTERFACE_H
#define VANTOR_HISTORY_LOGGINGINTERFACE_H

#include "Vantor/history/issue.h"

#include <QtCore/QObject>

// Turns reports into issues and announces them; the issues model listens.
class LoggingInterface : public QObject
{
    Q_OBJECT
public:
    enum OutputType : qint32 { Info = 0, Warning = 1, Error = 2, Information = 3 };

    static LoggingInterface *instance();

    void report(const Issue &issue);
    // Info only announces the text; the other types become an issue
    // without callback or context.
    void log(OutputType type, const QString &text);

signals:
    void issue(const Issue &issue);
    void info(const QString &text);
    void warning(const QString &text);
    void error(const QString &text);
    void removeIssuesWithContext(const void *context);

private:
    explicit LoggingInterface(QObject *parent = nullptr);
};

#endif
