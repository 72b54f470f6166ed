#pragma once

// Starts a test peer (a slave or server script) and waits until it prints
// "ready", at most ms milliseconds; true when it runs and said so. When it
// did not, what it printed is warned.
#include <QtCore/QByteArray>
#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

inline bool StartPeerUntilReady(QProcess& peer, const QString& program, const QStringList& args, int ms = 10000)
{
    peer.setProcessChannelMode(QProcess::MergedChannels);
    peer.start(program, args);
    if (!peer.waitForStarted())
        return false;
    QByteArray said;
    QElapsedTimer waited;
    waited.start();
    while (!(said += peer.readAll()).contains("ready") && peer.state() == QProcess::Running && waited.elapsed() < ms)
        peer.waitForReadyRead(100);
    if (said.contains("ready"))
        return true;
    qWarning("the peer %s did not say ready: %s", qPrintable(args.value(0, program)), said.constData());
    return false;
}
