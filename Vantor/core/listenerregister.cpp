#include "Vantor/core/listenerregister.h"

#include "Vantor/core/runtimeevent.h"

#include <algorithm>
#include <mutex>

ListenerRegister::ListenerRegister(QObject *parent) : QObject(parent) {}

ListenerRegister::~ListenerRegister()
{
    for (Listener *l : m_listeners)
        delete l;
}

void ListenerRegister::addListener(Listener *listener)
{
    if (!listener)
        return;
    std::unique_lock<std::shared_mutex> lock(m_lock);
    m_listeners.push_back(listener);
}

void ListenerRegister::removeListener(Listener *listener)
{
    if (!listener)
        return;
    std::unique_lock<std::shared_mutex> lock(m_lock);
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it != m_listeners.end())
        m_listeners.erase(it);
}

void ListenerRegister::fireAEvent(const RuntimeEvent &event)
{
    // Deliver on a copy without the lock, so listeners may fire further events
    // or change the register; changes take effect from the next event.
    std::vector<Listener *> listeners;
    {
        std::shared_lock<std::shared_mutex> lock(m_lock);
        listeners = m_listeners;
    }
    for (Listener *l : listeners)
        l->performed(event);
}
