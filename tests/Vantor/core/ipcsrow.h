#pragma once

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

// One shared memory segment as `ipcs -m` reports it.
struct IpcsRow
{
    bool found = false;
    QString owner;
    QString perms;
    qint64 bytes = 0;
    int nattch = 0;
};

inline IpcsRow ipcsRow(qint32 key)
{
    QProcess p;
    p.start(QStringLiteral("ipcs"), {QStringLiteral("-m")});
    p.waitForFinished(5000);
    const QString keyText = QStringLiteral("0x%1").arg(quint32(key), 8, 16, QLatin1Char('0'));
    IpcsRow row;
    for (const QString &line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        if (f.size() >= 6 && f.at(0) == keyText) {
            row.found = true;
            row.owner = f.at(2);
            row.perms = f.at(3);
            row.bytes = f.at(4).toLongLong();
            row.nattch = f.at(5).toInt();
        }
    }
    return row;
}
