#pragma once

#include "Vantor/core/runtimehost.h"

#include <QtCore/QStringList>

#include <mutex>

// Test double of the runtime's host: records events and value-change notices.
class RecordingHost : public RuntimeHost
{
public:
    RecordingHost() { RuntimeHost::setInstance(this); }
    ~RecordingHost() override { RuntimeHost::setInstance(nullptr); }

    void AddNewEvent(const QString &name, const QString &text, int code) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.append(QStringLiteral("%1|%2|%3").arg(name, text).arg(code));
    }
    void runOnConditionScripts(const QString &tagId) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_changes.append(tagId);
    }

    QStringList events() const { std::lock_guard<std::mutex> lock(m_mutex); return m_events; }
    QStringList changes() const { std::lock_guard<std::mutex> lock(m_mutex); return m_changes; }
    void clear() { std::lock_guard<std::mutex> lock(m_mutex); m_events.clear(); m_changes.clear(); }

private:
    mutable std::mutex m_mutex;
    QStringList m_events;
    QStringList m_changes;
};
