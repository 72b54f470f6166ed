#pragma once

#include "Vantor/drivers/serialportremapping.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QTest>

// Test seam: lets a test point a port name at a pseudo-terminal.
class SerialPortReMappingTestAccess
{
public:
    static void map(const QString &name, const QString &path)
    {
        SerialPortReMapping::instance().m_map.insert(name, path);
    }
};

// A pseudo-terminal pair made by socat: the driver opens one end through a
// port name, the scripted responder the other.
class PtyLine
{
public:
    explicit PtyLine(const QString &portName)
    {
        m_driverEnd = m_dir.filePath(QStringLiteral("driver"));
        m_peerEnd = m_dir.filePath(QStringLiteral("peer"));
        m_socat.start(QStringLiteral("socat"),
                      {QStringLiteral("pty,raw,echo=0,link=%1").arg(m_driverEnd),
                       QStringLiteral("pty,raw,echo=0,link=%1").arg(m_peerEnd)});
        m_socat.waitForStarted();
        for (int i = 0; i < 200 && !(QFileInfo::exists(m_driverEnd) && QFileInfo::exists(m_peerEnd)); ++i)
            QThread::msleep(10);
        SerialPortReMappingTestAccess::map(portName, m_driverEnd);
    }
    ~PtyLine()
    {
        m_socat.terminate();
        if (!m_socat.waitForFinished(2000)) {
            m_socat.kill();
            m_socat.waitForFinished(2000);
        }
    }
    bool isUp() const { return QFileInfo::exists(m_driverEnd) && QFileInfo::exists(m_peerEnd); }
    QString peerEnd() const { return m_peerEnd; }

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
    QString m_driverEnd;
    QString m_peerEnd;
};
