#pragma once

#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtTest/QtTest>
#include <QtNetwork/QTcpServer>

// Runs the Python station peer: one-shot encoders and a socket peer driven
// line by line.
namespace StationPeer {

inline QString script()
{
    return QStringLiteral(GV_SOURCE_DIR "/tests/Vantor/drivers/station_peer.py");
}

inline QString run(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{script()} + args);
    // A package of 100,000 members takes a loaded machine a while to make.
    if (!p.waitForFinished(120000))
        qWarning().noquote() << "Gave up after 120 s waiting for station_peer.py" << args.join(QLatin1Char(' '))
                             << "to finish";
    if (p.exitCode() != 0)
        qWarning().noquote() << p.readAllStandardError();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

inline QByteArray hex(const QStringList &args)
{
    return QByteArray::fromHex(run(args).toLatin1());
}

// A port no socket holds at the moment on any address: servers that
// listen on every address would miss a port a link from 127.0.0.2 holds.
inline int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

// The socket peer: "serve PORT" or "connect PORT".
class Peer
{
public:
    Peer(const QString &mode, int port)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"), {script(), mode, QString::number(port)});
    }
    ~Peer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.write("quit\n");
            if (!m_process.waitForFinished(2000))
                m_process.kill();
            m_process.waitForFinished();
        }
    }
    void command(const QString &line)
    {
        m_process.write(line.toUtf8() + '\n');
        m_process.waitForBytesWritten();
    }
    void send(const QByteArray &bytes) { command(QStringLiteral("send ") + QString::fromLatin1(bytes.toHex())); }
    // Waits for a line that starts with the word; the lines before it are
    // kept in Received.
    bool waitFor(const QString &word, int ms = 60000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (line.startsWith(QStringLiteral("recv ")))
                    m_received += QByteArray::fromHex(line.mid(5).toLatin1());
                else
                    m_lines.append(line);
                if (line == word || line.startsWith(word + QLatin1Char(' ')))
                    return true;
            }
            if (m_process.state() == QProcess::NotRunning) {
                qWarning().noquote() << "The station peer ended while waiting for" << word << "after"
                                     << m_lines.join(QLatin1String(" | "));
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            m_process.waitForReadyRead(20);
        }
        qWarning().noquote() << "Gave up after" << ms << "ms waiting for" << word << "from the station peer; it said"
                             << m_lines.join(QLatin1String(" | "));
        return false;
    }
    // Everything the peer has received so far.
    QByteArray received()
    {
        while (m_process.canReadLine() || m_process.waitForReadyRead(0)) {
            if (!m_process.canReadLine())
                break;
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line.startsWith(QStringLiteral("recv ")))
                m_received += QByteArray::fromHex(line.mid(5).toLatin1());
            else
                m_lines.append(line);
        }
        return m_received;
    }
    bool receivedAtLeast(int size, int ms = 60000)
    {
        QElapsedTimer timer;
        timer.start();
        while (received().size() < size && timer.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            m_process.waitForReadyRead(20);
        }
        if (m_received.size() < size)
            qWarning("Gave up after %lld ms waiting for the station peer to receive %d bytes: it received %d",
                     timer.elapsed(), size, int(m_received.size()));
        return m_received.size() >= size;
    }
    void clearReceived() { received(); m_received.clear(); }
    QStringList lines() const { return m_lines; }

private:
    QProcess m_process;
    QByteArray m_received;
    QStringList m_lines;
};

}
