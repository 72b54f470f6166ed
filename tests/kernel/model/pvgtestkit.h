#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryFile>
#include <QtTest/QtTest>

// Runs the independent struct decoder on bytes ("model" or "page") and
// returns its JSON; an empty object when it refused the bytes.
inline QJsonObject decodeWithPython(const char* kind, const QByteArray& bytes)
{
    QTemporaryFile file;
    if (!file.open())
        return QJsonObject();
    file.write(bytes);
    file.flush();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral(GV_TEST_DATA_DIR "/fixtures/pvg_decode.py"), QLatin1String(kind), file.fileName() });
    if (!p.waitForFinished(20000) || p.exitCode() != 0) {
        qWarning("decoder: %s", p.readAllStandardError().constData());
        return QJsonObject();
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}
