#pragma once

#include <QtCore/QList>
#include <QtCore/QMutex>

class QThread;

// The threads that host the station server's sockets: a fixed number among
// which sockets are spread, or threads added as needed with a limit of
// sockets each.
class ThreadHandle
{
public:
    enum ThreadType { FixedThreads = 0, SocketsPerThread = 1 };

    ThreadHandle() = default;
    ~ThreadHandle();
    ThreadHandle(const ThreadHandle &) = delete;
    ThreadHandle &operator=(const ThreadHandle &) = delete;

    static ThreadHandle &getClass();

    // Sets type and size once; a size of 0 means 10 threads or 1000
    // sockets per thread.
    void initThreadType(ThreadType type, unsigned size);
    QThread *getThread();
    void removeThread(QThread *thread);
    void clear();

    // Sockets per thread, in pool order.
    QList<int> Counts() const;
    QList<QThread *> Threads() const;

private:
    struct Entry
    {
        QThread *thread;
        int count;
    };
    void initThreadSize();
    QThread *findThreadSize();
    QThread *findHandleSize();
    static QThread *startThread();
    static void endThread(QThread *thread);

    mutable QMutex m_mutex;
    ThreadType m_type = FixedThreads;
    unsigned m_nSize = 10;
    bool m_bInitialised = false;
    QList<Entry> m_lstThreads;
};
