#include "Vantor/history/custommessagehandler.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextCodec>

#include <cstdlib>

namespace
{
// Function-local statics so the handler works during static start-up too.
// Recursive, so a message raised while writing cannot deadlock the thread.
QRecursiveMutex &LogMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

LogClock &Clock()
{
    static LogClock clock;
    return clock;
}

// The source file's own name: the folders it was built from say nothing to
// whoever reads a panel's log, and would be written on every line.
QString SourceFileName(const char *file)
{
    const QString path = QString::fromLocal8Bit(file);
    return path.mid(qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1);
}

QString SourceLine(const char *kind, const QDateTime &now, const QMessageLogContext &context,
                   const QString &text)
{
    return QStringLiteral("%1:%2: at:%3,%4 on %5; %6")
        .arg(now.toString(QStringLiteral("hh:mm:ss.zzz")), QLatin1String(kind), SourceFileName(context.file),
             QString::number(context.line), QString::fromLocal8Bit(context.function), text);
}

QString ComposeLine(QtMsgType type, const QDateTime &now, const QMessageLogContext &context,
                    const QString &text)
{
    switch (type) {
    case QtDebugMsg:
        return text;
    case QtInfoMsg:
        return SourceLine("Info", now, context, text);
    case QtWarningMsg:
        return SourceLine("Warning", now, context, text);
    case QtCriticalMsg:
        return SourceLine("Critical", now, context, text);
    case QtFatalMsg:
        return SourceLine("Fatal", now, context, text);
    }
    return text;
}

// The day's file in the working directory, which is never changed here.
QString LogFileName(const QDate &day)
{
    return QStringLiteral("%1/%2.txt").arg(QDir::currentPath(), day.toString(QStringLiteral("yyyy-MM-dd")));
}
}

void SetLogClock(const LogClock &clock)
{
    QMutexLocker lock(&LogMutex());
    Clock() = clock;
}

void customMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        // One writer at a time, so lines of different threads never mix.
        QMutexLocker lock(&LogMutex());
        const QDateTime now = Clock() ? Clock()() : QDateTime::currentDateTime();
        QByteArray line = QTextCodec::codecForLocale()->fromUnicode(ComposeLine(type, now, context, text));
        line += '\n';
        QFile file(LogFileName(now.date()));
        // An unwritable file loses this line only; the handler must not log.
        if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            file.write(line);
            file.flush();
            file.close();
        }
    }
    if (type == QtFatalMsg)
        std::abort();
}
