#pragma once

#include <QtCore/QVariant>

enum EventType : qint32 {
    EVENT_BEFORE_READ = 1,
    EVENT_VALUE_CHANGED = 2
};

// One moment of a live tag announced to its listeners.
class RuntimeEvent
{
public:
    RuntimeEvent(void *object, EventType type, const QVariant &data)
        : m_type(type), m_data(data), m_object(object) {}

    EventType getType() const { return m_type; }
    QVariant getData() const { return m_data; }
    void *getObj() const { return m_object; }

private:
    EventType m_type;
    QVariant m_data;
    void *m_object;
};

class Listener
{
public:
    // Virtual: the register deletes its listeners through this interface.
    virtual ~Listener() = default;
    virtual void performed(RuntimeEvent event) = 0;
};
