#include "Vantor/drivers/threadhandle.h"

#include <QtCore/QThread>

ThreadHandle::~ThreadHandle()
{
    for (const Entry &entry : qAsConst(m_lstThreads))
        endThread(entry.thread);
}

ThreadHandle &ThreadHandle::getClass()
{
    static ThreadHandle pool;
    return pool;
}

void ThreadHandle::initThreadType(ThreadType type, unsigned size)
{
    QMutexLocker lock(&m_mutex);
    if (m_bInitialised)
        return;
    m_type = type;
    m_nSize = size ? size : (type == FixedThreads ? 10 : 1000);
    if (m_type == FixedThreads)
        initThreadSize();
    else
        m_lstThreads.append({startThread(), 0});
    m_bInitialised = true;
}

void ThreadHandle::initThreadSize()
{
    for (unsigned i = 0; i < m_nSize; ++i)
        m_lstThreads.append({startThread(), 0});
}

QThread *ThreadHandle::getThread()
{
    if (!m_bInitialised)
        initThreadType(FixedThreads, 10);
    QMutexLocker lock(&m_mutex);
    return m_type == FixedThreads ? findThreadSize() : findHandleSize();
}

QThread *ThreadHandle::findThreadSize()
{
    int best = 0;
    for (int i = 1; i < m_lstThreads.size(); ++i) {
        if (m_lstThreads[i].count < m_lstThreads[best].count)
            best = i;
    }
    ++m_lstThreads[best].count;
    return m_lstThreads[best].thread;
}

QThread *ThreadHandle::findHandleSize()
{
    for (Entry &entry : m_lstThreads) {
        if (entry.count < int(m_nSize)) {
            ++entry.count;
            return entry.thread;
        }
    }
    m_lstThreads.append({startThread(), 1});
    return m_lstThreads.last().thread;
}

void ThreadHandle::removeThread(QThread *thread)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_lstThreads.size(); ++i) {
        Entry &entry = m_lstThreads[i];
        if (entry.thread != thread)
            continue;
        if (entry.count == 0)
            return;
        --entry.count;
        if (m_type == SocketsPerThread && entry.count == 0 && m_lstThreads.size() > 1) {
            m_lstThreads.removeAt(i);
            endThread(thread);
        }
        return;
    }
}

void ThreadHandle::clear()
{
    QMutexLocker lock(&m_mutex);
    for (Entry &entry : m_lstThreads)
        entry.count = 0;
}

QList<int> ThreadHandle::Counts() const
{
    QMutexLocker lock(&m_mutex);
    QList<int> counts;
    for (const Entry &entry : m_lstThreads)
        counts.append(entry.count);
    return counts;
}

QList<QThread *> ThreadHandle::Threads() const
{
    QMutexLocker lock(&m_mutex);
    QList<QThread *> threads;
    for (const Entry &entry : m_lstThreads)
        threads.append(entry.thread);
    return threads;
}

QThread *ThreadHandle::startThread()
{
    auto *thread = new QThread;
    thread->setObjectName(QStringLiteral("station socket"));
    thread->start();
    return thread;
}

void ThreadHandle::endThread(QThread *thread)
{
    thread->quit();
    // Deleting a thread that still runs ends the process; one that does not
    // stop in time is left to the process exit instead.
    if (thread->wait(3000))
        delete thread;
}
