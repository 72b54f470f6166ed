#include "Vantor/core/eventproducer.h"

#include "Vantor/core/listenerregister.h"
#include "Vantor/core/runtimeevent.h"

EventProducer::EventProducer(QObject *parent)
    : QObject(parent), m_register(new ListenerRegister)
{
}

EventProducer::~EventProducer()
{
    delete m_register;
}

void EventProducer::addListener(Listener *listener)
{
    m_register->addListener(listener);
}

void EventProducer::removeListener(Listener *listener)
{
    m_register->removeListener(listener);
}

void EventProducer::fireAEvent(RuntimeEvent event)
{
    m_register->fireAEvent(event);
}
