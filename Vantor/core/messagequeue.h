#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QQueue>
#include <QtCore/QSemaphore>

// One message of a queue: a code and its data.
struct tagMsgData
{
    qint32 code = 0;
    QByteArray data;
};

// Process-wide first-in-first-out queues of small messages between threads,
// one per id. A receiver registers its id and polls it with readMsg.
class MessageQueue
{
public:
    static MessageQueue *getInstance();
    static void deleteInstance();

    // False when the id already has a queue; its messages stay.
    bool registMsgQueue(const qint32 &id);
    // False when the id has no queue; the message is dropped.
    bool sendMsg(const qint32 &id, const tagMsgData &message);
    // Moves the oldest message of the id into message and gives true; gives
    // false and leaves message as it was when there is none.
    bool readMsg(const qint32 &id, tagMsgData &message);
    // Drops the id's queue with its messages; false when there is none.
    bool removeMsgQueue(const qint32 &id);

    ~MessageQueue();

private:
    MessageQueue();
    MessageQueue(const MessageQueue &) = delete;
    MessageQueue &operator=(const MessageQueue &) = delete;

    QMap<qint32, QQueue<tagMsgData> *> m_queues; // owned
    QSemaphore m_permit{1};                      // held by every operation
};
