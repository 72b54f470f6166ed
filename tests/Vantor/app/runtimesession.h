#pragma once

// The runtime program in a session as an operator meets it: under xvfb-run
// on a 1024 x 768 screen, driven by vantor_session.sh.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

namespace RuntimeSession {

// Starts the program through vantor_session.sh with the session's words
// after it ("<project> logon <user> <password>", ...), every message
// answered Yes, in folder, which also holds its user settings; extras go
// into its environment last.
inline void start(QProcess &process, const QString &program, const QString &folder, const QStringList &words,
                  const QProcessEnvironment &extras = QProcessEnvironment())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("VANTOR_MESSAGE_ANSWER"), QStringLiteral("yes"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
    env.insert(extras);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("xvfb-run"),
                  QStringList{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
                              QStringLiteral(GV_SOURCE_DIR "/tests/Vantor/app/vantor_session.sh"), program}
                      + words);
}

// The text of the daily logs the runtime wrote into folder.
inline QString dailyLog(const QString &folder)
{
    QString text;
    for (const QFileInfo &f : QDir(folder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile file(f.filePath());
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

struct Ended
{
    bool ended = false;
    // What the session printed; its last line is "exit=<code>".
    QString output;
    // The daily log it left in its folder.
    QString log;
};

// A session of the program run to its end in folder, at most 170 s (killed
// then): the session's own waits give up within two minutes, saying so.
inline Ended run(const QString &program, const QString &folder, const QStringList &words)
{
    QProcess process;
    start(process, program, folder, words);
    Ended result;
    result.ended = process.waitForFinished(170000);
    if (!result.ended) {
        process.kill();
        process.waitForFinished();
    }
    result.output = QString::fromUtf8(process.readAll());
    result.log = dailyLog(folder);
    return result;
}

} // namespace RuntimeSession
