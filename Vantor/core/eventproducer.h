#pragma once

#include <QtCore/QObject>

class Listener;
class ListenerRegister;
class RuntimeEvent;

// Base of everything that announces runtime events (the live tags).
class EventProducer : public QObject
{
public:
    explicit EventProducer(QObject *parent = nullptr);
    ~EventProducer() override;

    void addListener(Listener *listener);
    void removeListener(Listener *listener);
    void fireAEvent(RuntimeEvent event);

private:
    ListenerRegister *m_register;
};
