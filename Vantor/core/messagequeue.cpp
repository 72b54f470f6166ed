/*
 * Keeps one heap-allocated queue per id in a map and lets threads append to it and take from it.
 * Sending and reading fail for an id without a queue, so registration has to come first. A mutex
 * guards the instance pointer, while a one-permit semaphore inside the instance guards the map and
 * its queues.
 */
#include "Vantor/core/messagequeue.h"

#include <QtCore/QSemaphoreReleaser>

#include <cstdlib>
#include <mutex>

namespace {

std::mutex g_instanceMutex;
MessageQueue *g_instance = nullptr;

} // namespace

MessageQueue *MessageQueue::getInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) {
        g_instance = new MessageQueue;
        static bool registered = false;
        // The instance can be deleted and made anew; the flag keeps the exit handler from being
        // registered twice.
        if (!registered) {
            registered = true;
            std::atexit(&MessageQueue::deleteInstance);
        }
    }
    return g_instance;
}

void MessageQueue::deleteInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

MessageQueue::MessageQueue() = default;

MessageQueue::~MessageQueue()
{
    qDeleteAll(m_queues);
}

bool MessageQueue::registMsgQueue(const qint32 &id)
{
    m_permit.acquire();
    // Gives the permit back on every return path, the early false included.
    QSemaphoreReleaser release(m_permit);
    if (m_queues.contains(id))
        return false;
    m_queues.insert(id, new QQueue<tagMsgData>);
    return true;
}

bool MessageQueue::sendMsg(const qint32 &id, const tagMsgData &message)
{
    m_permit.acquire();
    QSemaphoreReleaser release(m_permit);
    QQueue<tagMsgData> *queue = m_queues.value(id);
    if (!queue)
        return false;
    queue->enqueue(message);
    return true;
}

bool MessageQueue::readMsg(const qint32 &id, tagMsgData &message)
{
    m_permit.acquire();
    QSemaphoreReleaser release(m_permit);
    QQueue<tagMsgData> *queue = m_queues.value(id);
    if (!queue || queue->isEmpty())
        return false;
    message = queue->dequeue();
    return true;
}

bool MessageQueue::removeMsgQueue(const qint32 &id)
{
    m_permit.acquire();
    QSemaphoreReleaser release(m_permit);
    // take() also drops the map entry, so the destructor cannot delete this queue again.
    QQueue<tagMsgData> *queue = m_queues.take(id);
    if (!queue)
        return false;
    delete queue;
    return true;
}
