#pragma once

#include <QtCore/QObject>

#include <shared_mutex>
#include <vector>

class Listener;
class RuntimeEvent;

// The listeners of one producer, in registration order; owns them.
class ListenerRegister : public QObject
{
public:
    explicit ListenerRegister(QObject *parent = nullptr);
    ~ListenerRegister() override;

    void addListener(Listener *listener);
    void removeListener(Listener *listener);
    void fireAEvent(const RuntimeEvent &event);

private:
    std::vector<Listener *> m_listeners;
    std::shared_mutex m_lock;
};
