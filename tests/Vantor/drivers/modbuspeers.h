/*
 * Gives the driver tests something to talk to. Process runs a child program and can wait for its
 * ready text; SerialPair builds on it to keep a socat pseudo-terminal pair in a temporary
 * directory. A test starts a slave on a free TCP port or on the far end, and maps a port name to
 * the near end for the driver. mbpollRead and mbpollWrite then give an independent view of a TCP
 * slave's data.
 */
#pragma once

// Peers for the driver tests: the pymodbus and libmodbus slaves, socat
// pseudo-terminal pairs and mbpoll. Everything binds to 127.0.0.1 and is
// stopped by its owner.

#include "Vantor/drivers/serialportremapping.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <signal.h>

// The seam through which tests reach a pseudo-terminal under a port name.
class SerialPortReMappingTestAccess
{
public:
    // The name has to be mapped before a port is opened under it.
    static void map(const QString &name, const QString &path)
    {
        SerialPortReMapping::instance().m_map.insert(name, path);
    }
};

namespace peers {

inline QString slaveScript()
{
    return QStringLiteral(GV_TEST_DATA_DIR "/modbus_slave.py");
}

inline int freeTcpPort()
{
    QTcpServer probe;
    // Port 0 lets the system choose. The listener closes on return, which leaves the number for a
    // slave to bind.
    probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    return probe.serverPort();
}

inline bool waitForTcp(int port, int timeoutMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    QString seen;
    while (clock.elapsed() < timeoutMs) {
        // Each attempt uses a fresh socket, and the last error is kept for the warning.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), quint16(port));
        if (probe.waitForConnected(200))
            return true;
        seen = probe.errorString();
        // A refused connection on loopback fails at once, so the pause keeps the loop from
        // spinning.
        QThread::msleep(50);
    }
    qWarning("Gave up after %lld ms waiting for a listener on port %d: %s", clock.elapsed(), port, qPrintable(seen));
    return false;
}

// A child process that is stopped and reaped by its owner.
class Process
{
public:
    ~Process() { stop(); }

    // Starts the program and, with a ready text, waits for that line.
    bool start(const QString &program, const QStringList &args, const QByteArray &ready = QByteArray())
    {
        // Starting again replaces the earlier child, which must be gone first because it may hold
        // the same port or device.
        stop();
        m_proc.reset(new QProcess);
        // The ready text is looked for in stdout, while stderr is kept apart to explain an early
        // exit.
        m_proc->setProcessChannelMode(QProcess::SeparateChannels);
        m_proc->start(program, args);
        if (!m_proc->waitForStarted(60000)) {
            qWarning("%s does not start: %s", qPrintable(program), qPrintable(m_proc->errorString()));
            return false;
        }
        if (ready.isEmpty())
            return true;
        QElapsedTimer clock;
        clock.start();
        QByteArray out;
        while (clock.elapsed() < 60000) {
            m_proc->waitForReadyRead(100);
            // Output is collected across reads because the text may arrive in two parts, such as
            // "rea" and "dy".
            out += m_proc->readAllStandardOutput();
            if (out.contains(ready))
                return true;
            // Checked after the text, so a program that printed it and then ended still counts as
            // started.
            if (m_proc->state() != QProcess::Running) {
                qWarning("%s", m_proc->readAllStandardError().constData());
                return false;
            }
        }
        qWarning("Gave up after %lld ms waiting for \"%s\" from %s %s: it said \"%s\"", clock.elapsed(),
                 ready.constData(), qPrintable(program), qPrintable(args.join(QLatin1Char(' '))), out.constData());
        return false;
    }

    // Does nothing without a child. A paused one is continued before the kill, and the wait reaps
    // it.
    void stop()
    {
        if (!m_proc)
            return;
        if (m_proc->state() != QProcess::NotRunning) {
            ::kill(pid_t(m_proc->processId()), SIGCONT);
            m_proc->kill();
            m_proc->waitForFinished(5000);
        }
        m_proc.reset();
    }

    // The process keeps its connections but answers nothing until resumed.
    void pause() { ::kill(pid_t(m_proc->processId()), SIGSTOP); }
    // Like pause, this needs a started process, because m_proc is used without a check.
    void resume() { ::kill(pid_t(m_proc->processId()), SIGCONT); }

private:
    std::unique_ptr<QProcess> m_proc;
};

// A socat pseudo-terminal pair: the driver opens near(), a slave far().
class SerialPair
{
public:
    bool start()
    {
        if (!m_dir.isValid())
            return false;
        // Raw mode without echo passes binary frames unchanged and keeps the sender from reading
        // its own bytes back.
        const QString link = QStringLiteral("pty,raw,echo=0,link=%1");
        if (!m_socat.start(QStringLiteral("socat"), {link.arg(near()), link.arg(far())}))
            return false;
        QElapsedTimer clock;
        clock.start();
        // There is no ready text to wait for here, so the appearance of both links is the signal.
        while (clock.elapsed() < 60000) {
            if (QFileInfo::exists(near()) && QFileInfo::exists(far()))
                return true;
            QThread::msleep(20);
        }
        qWarning("Gave up after %lld ms waiting for socat's pseudo-terminals %s and %s", clock.elapsed(),
                 qPrintable(near()), qPrintable(far()));
        return false;
    }
    // Both ends vanish, as when an adapter is unplugged; start makes them again.
    void stop()
    {
        m_socat.stop();
        // The killed socat cannot remove its links itself. Left behind, they would make the next
        // start return before the new pair exists.
        QFile::remove(near());
        QFile::remove(far());
    }
    QString near() const { return m_dir.filePath(QStringLiteral("near")); }
    QString far() const { return m_dir.filePath(QStringLiteral("far")); }

private:
    // Declared before m_socat and so destroyed after it: socat has stopped by the time the
    // directory is deleted.
    QTemporaryDir m_dir;
    Process m_socat;
};

// The values mbpoll reads from a TCP slave, in address order.
inline QStringList mbpollRead(int port, const QString &type, int address, int count = 1, int unit = 1)
{
    QProcess p;
    // The options -0 and -1 count references from 0 and poll once instead of repeating.
    p.start(QStringLiteral("mbpoll"),
            {QStringLiteral("-m"), QStringLiteral("tcp"), QStringLiteral("-p"), QString::number(port),
             QStringLiteral("-a"), QString::number(unit), QStringLiteral("-0"), QStringLiteral("-1"),
             QStringLiteral("-t"), type, QStringLiteral("-r"), QString::number(address),
             QStringLiteral("-c"), QString::number(count), QStringLiteral("127.0.0.1")});
    p.waitForFinished(10000);
    QStringList values;
    // Picks the value out of lines such as "[5]: 123", which gives "123". Other output is skipped,
    // so a failed poll gives an empty list.
    static const QRegularExpression line(QStringLiteral("^\\[(\\d+)\\]:\\s+(\\S+)"),
                                         QRegularExpression::MultilineOption);
    auto it = line.globalMatch(QString::fromLatin1(p.readAllStandardOutput()));
    while (it.hasNext())
        values.append(it.next().captured(2));
    return values;
}

// Writes values with mbpoll; true when it reported success.
inline bool mbpollWrite(int port, const QString &type, int address, const QStringList &values, int unit = 1)
{
    QProcess p;
    // The closing "--" ends the options, so a negative value is not taken for one.
    QStringList args{QStringLiteral("-m"), QStringLiteral("tcp"), QStringLiteral("-p"), QString::number(port),
                     QStringLiteral("-a"), QString::number(unit), QStringLiteral("-0"), QStringLiteral("-1"),
                     QStringLiteral("-t"), type, QStringLiteral("-r"), QString::number(address),
                     QStringLiteral("127.0.0.1"), QStringLiteral("--")};
    p.start(QStringLiteral("mbpoll"), args + values);
    p.waitForFinished(10000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
        && p.readAllStandardOutput().contains("Written");
}

} // namespace peers
