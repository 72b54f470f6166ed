#pragma once

#include "Vantor/core/runtimehost.h"

#include <QtCore/QStringList>

#include <mutex>

// Test double of the runtime's host: an application folder of the test's
// choosing, a tag list, and the events it was given.
class HistoryHost : public RuntimeHost
{
public:
    explicit HistoryHost(const QString &appPath = QString()) : m_appPath(appPath)
    {
        RuntimeHost::setInstance(this);
    }
    ~HistoryHost() override { RuntimeHost::setInstance(nullptr); }

    void AddNewEvent(const QString &name, const QString &text, int code) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.append(QStringLiteral("%1|%2|%3").arg(name, text).arg(code));
    }
    void runOnConditionScripts(const QString &) override {}
    QString GetAppPath() override { return m_appPath; }
    QList<CGVParamObj *> GetTagList() override { return m_tags; }

    QStringList events() const { std::lock_guard<std::mutex> lock(m_mutex); return m_events; }
    void clear() { std::lock_guard<std::mutex> lock(m_mutex); m_events.clear(); }

    QString m_appPath;
    QList<CGVParamObj *> m_tags;

private:
    mutable std::mutex m_mutex;
    QStringList m_events;
};
