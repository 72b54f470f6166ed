#include "Panelwright/panels/timestamp.h"

#include <QFileInfo>
#include <QTimer>

namespace
{
int g_nCheckInterval = TimeStamp::CheckInterval;
}

TimeStamp::TimeStamp(QObject *parent, const QString &fileName)
    : QObject(parent), m_strFileName(fileName), m_pTimer(new QTimer(this))
{
    connect(m_pTimer, &QTimer::timeout, this, &TimeStamp::autoCheckTimeStamp);
    updateTimeStamp();
}

void TimeStamp::setFileName(const QString &fileName)
{
    m_strFileName = fileName;
    updateTimeStamp();
}

void TimeStamp::updateTimeStamp()
{
    const QFileInfo info(m_strFileName);
    if (!m_strFileName.isEmpty() && info.exists())
        m_lastModified = info.lastModified();
}

bool TimeStamp::isUnchanged() const
{
    const QFileInfo info(m_strFileName);
    if (m_strFileName.isEmpty() || !info.exists())
        return true;
    return m_lastModified == info.lastModified();
}

void TimeStamp::setAutoCheck(bool on)
{
    m_bAutoCheck = on;
    if (on)
        m_pTimer->start(g_nCheckInterval);
    else
        m_pTimer->stop();
}

void TimeStamp::setCheckIntervalForTests(int ms) { g_nCheckInterval = ms; }

void TimeStamp::autoCheckTimeStamp()
{
    if (!isUnchanged())
        emit timeStampChanged();
}

SourceFile::SourceFile(const QString &fileName, bool flag)
    : m_strFileName(fileName), m_bFlag(flag), m_timeStamp(nullptr, fileName)
{
}

void SourceFile::refreshTimeStamp()
{
    if (!m_timeStamp.isUnchanged())
        m_timeStamp.updateTimeStamp();
}
