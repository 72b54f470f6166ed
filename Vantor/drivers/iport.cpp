#include "Vantor/drivers/iport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

IPort::~IPort() = default;

bool IPort::reOpen()
{
    return true;
}

int IPort::getPortType()
{
    return PortUnknown;
}

void IPort::releaseWhenThreadEnds(QObject *owner, QThread **hooked, std::function<void()> release)
{
    QThread *thread = QThread::currentThread();
    if (*hooked == thread)
        return;
    *hooked = thread;
    if (QCoreApplication::instance() && thread == QCoreApplication::instance()->thread())
        return;
    // finished is emitted on the ending thread itself, while its event
    // dispatcher still exists, so the line's notifiers are torn down there.
    QObject::connect(thread, &QThread::finished, owner, std::move(release),
                     Qt::DirectConnection);
}
