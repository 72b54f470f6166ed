/*
 * Puts a Qt message handler in place and restores the former one on destruction. The texts sit in
 * a static list under a mutex, so they outlast the object until clear().
 */
#pragma once

#include <QtCore/QMutex>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

// Collects the log messages of any thread while it lives.
class LogCapture
{
public:
    LogCapture() { s_previous = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(s_previous); }

    static QStringList lines()
    {
        QMutexLocker lock(&s_mutex);
        return s_lines;
    }
    static QStringList matching(const QString &part)
    {
        return lines().filter(part);
    }
    static void clear()
    {
        QMutexLocker lock(&s_mutex);
        s_lines.clear();
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        {
            QMutexLocker lock(&s_mutex);
            s_lines.append(text);
        }
        // Passed on after the lock is released, so a former handler may call lines() without
        // blocking; debug messages are kept but not passed on.
        if (type != QtDebugMsg && s_previous)
            s_previous(type, context, text);
    }

    static inline QMutex s_mutex;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};
