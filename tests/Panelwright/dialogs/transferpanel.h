/*
 * Keeps a Python script running as a child process for the lifetime of one object. The script
 * reports its port through a file in a temporary folder and its results on standard output. A test
 * asks Port() first, lets the transfer run, then takes Lines() and picks out the ones it wants
 * with Starting().
 */
#pragma once

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// Runs transfer_panel.py, the Python panel, on a free loopback port.
class TransferPanel
{
public:
    TransferPanel(const QString &mode, const QString &path, const QString &behaviour)
    {
        m_portFile = m_dir.filePath(QStringLiteral("port"));
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(GV_SOURCE_DIR "/tests/Panelwright/dialogs/transfer_panel.py"), m_portFile, mode,
                         path, behaviour.isEmpty() ? QStringLiteral("normal") : behaviour});
    }
    ~TransferPanel()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // The port, once the panel listens; 0 when it never did.
    int Port()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            QFile file(m_portFile);
            if (file.open(QIODevice::ReadOnly))
                return file.readAll().toInt();
            // The wait runs the event loop between tries, so Qt objects of the test go on working.
            QTest::qWait(20);
        }
        return 0;
    }
    // What the panel printed, once it has finished.
    QStringList Lines(int ms = 15000)
    {
        QElapsedTimer clock;
        clock.start();
        while (m_process.state() != QProcess::NotRunning && clock.elapsed() < ms)
            QTest::qWait(20);
        // Reading takes the output away, so a second call returns just what was printed since.
        const QString text = QString::fromUtf8(m_process.readAllStandardOutput());
        return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static QStringList Starting(const QStringList &lines, const QString &word)
    {
        QStringList found;
        for (const QString &line : lines) {
            // The blank belongs to the match: "sent" finds "sent 12" and yields "12", but passes
            // over "sentinel 3".
            if (line.startsWith(word + QLatin1Char(' ')))
                found.append(line.mid(word.size() + 1));
        }
        return found;
    }

private:
    // Declared before m_process and therefore destroyed after it: the folder outlives the process
    // that writes into it.
    QTemporaryDir m_dir;
    QString m_portFile;
    QProcess m_process;
};
