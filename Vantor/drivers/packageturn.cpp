#include "Vantor/drivers/packageturn.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

bool PackageTurn::Take(QObject *link)
{
    QMutexLocker lock(&m_mutex);
    if (m_pHolder == link)
        return true;
    if (!m_pHolder && !m_bHanded && m_lstWaiting.isEmpty()) {
        m_pHolder = link;
        return true;
    }
    if (!m_lstWaiting.contains(link))
        m_lstWaiting.append(link);
    return false;
}

bool PackageTurn::Holds(const QObject *link) const
{
    QMutexLocker lock(&m_mutex);
    return link && m_pHolder == link;
}

void PackageTurn::Give(QObject *link)
{
    QMutexLocker lock(&m_mutex);
    m_lstWaiting.removeAll(link);
    if (m_pHolder == link) {
        m_pHolder = nullptr;
        passOn();
    }
}

void PackageTurn::Hand(QObject *link)
{
    QMutexLocker lock(&m_mutex);
    if (m_pHolder == link) {
        m_pHolder = nullptr;
        m_bHanded = true;
    }
}

void PackageTurn::Done()
{
    QMutexLocker lock(&m_mutex);
    m_bHanded = false;
    passOn();
}

void PackageTurn::passOn()
{
    if (m_pHolder || m_bHanded || m_lstWaiting.isEmpty())
        return;
    m_pHolder = m_lstWaiting.takeFirst();
    // Posted under the lock: a link leaves the line in its destructor,
    // before its pending calls are dropped, so it is alive here.
    QMetaObject::invokeMethod(m_pHolder, "takeTurn", Qt::QueuedConnection);
}
