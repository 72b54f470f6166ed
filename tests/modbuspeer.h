#pragma once

// The Modbus TCP peers of the tests: mbpoll on a slave's holding
// registers, and the pymodbus slave that logs every write it receives.
#include "tests/readypeer.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

namespace ModbusPeer {

// mbpoll on the holding registers of the slave at the loopback port (the
// demo's 5020 unless given), unit 1, addresses from 0, once; what it printed.
inline QString mbpoll(const QStringList &args, int port = 5020)
{
    QProcess p;
    p.start(QStringLiteral("mbpoll"), QStringList{QStringLiteral("-m"), QStringLiteral("tcp"), QStringLiteral("-p"),
                                                  QString::number(port), QStringLiteral("-a"), QStringLiteral("1"),
                                                  QStringLiteral("-t"), QStringLiteral("4"), QStringLiteral("-0"),
                                                  QStringLiteral("-1")}
                                          + args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A pymodbus slave that logs every write it receives, a line each ("hr 2
// 55", "co 1 1"), into its log file; presets ("--hr=2=75") are not logged.
class WriteLogSlave
{
public:
    explicit WriteLogSlave(const QString &log) : m_log(log) {}
    ~WriteLogSlave() { stop(); }

    bool start(int port, const QStringList &presets = {})
    {
        return StartPeerUntilReady(m_process, QStringLiteral("/usr/bin/python3"),
                                   QStringList{QStringLiteral(GV_SOURCE_DIR "/tests/Vantor/app/entry_slave.py"),
                                               QStringLiteral("--port"), QString::number(port),
                                               QStringLiteral("--log"), m_log}
                                       + presets,
                                   30000);
    }
    void stop()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    // Every write logged so far, oldest first.
    QStringList writes() const
    {
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QProcess m_process;
    QString m_log;
};

} // namespace ModbusPeer
