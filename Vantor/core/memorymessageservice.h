#pragma once

#include <QtCore/QThread>

#include <atomic>

class QSharedMemory;

// Lets other local processes send requests to the running runtime through
// the shared block "LindrelTime.MemoryMessageService" and two system
// semaphores: a client writes a request, releases "….do", and for command 2
// waits on "….done" for the answer. One request is served at a time.
class MemoryMessageService : public QThread
{
public:
    enum { BlockSize = 8192 };
    static const char *const kBlockKey;
    static const char *const kRequestSemaphoreKey;
    static const char *const kAnswerSemaphoreKey;

    explicit MemoryMessageService(QObject *parent = nullptr);
    // Stops the thread first.
    ~MemoryMessageService() override;

    // Wakes the thread from its wait for a request, lets it end and joins
    // it. Safe to call when the thread never ran or has ended.
    void stop();

    // Serves one request held in `request`; gives the answer to write back
    // into the block, empty when there is none.
    static QByteArray answerFor(const QByteArray &request);

protected:
    void run() override;

private:
    bool openBlock();

    QSharedMemory *m_memory; // owned
    std::atomic<bool> m_stop{false};
};
