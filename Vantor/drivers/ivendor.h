#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <atomic>
#include <mutex>

class IOTag;
class IPort;

// The driver of one device. The tag database reaches it only through the
// virtual operations below, so the runtime core needs no link to the drivers.
class IVendor
{
public:
    IVendor();
    virtual ~IVendor();
    IVendor(const IVendor &) = delete;
    IVendor &operator=(const IVendor &) = delete;

    virtual QString GetDeviceName();
    virtual bool Open();
    virtual void Initialize();
    // Takes ownership of the tag. Called while the project loads.
    virtual void AddIOTagToDeviceTagList(IOTag *tag);
    // Queues a write of a tag of the device tag list; any thread. The write
    // carries the tag's write value as it is now: writes queued faster than
    // the line sends each go out with their own value, in order.
    virtual void AddIOTagToDeviceTagWriteQueue(IOTag *tag);
    virtual IOTag *FindIOTagByID(const QString &id);
    virtual bool BeforeWriteIOTag(IOTag *tag);
    virtual bool WriteIOTag(IOTag *tag);
    virtual bool AfterWriteIOTag(IOTag *tag);
    virtual bool WriteIOTags();
    virtual bool BeforeReadIOTag(IOTag *tag);
    virtual bool ReadIOTag(IOTag *tag);
    virtual bool AfterReadIOTag(IOTag *tag);
    virtual bool ReadIOTags();
    virtual bool IsRunning();
    virtual bool Start();
    virtual bool Stop();
    // One cycle of the port thread: queued writes, then a reading pass.
    virtual bool DoLoop();
    virtual bool IsRestart();
    // At most 4 reads in a row have failed.
    virtual bool IsOnLine();
    virtual bool Close();
    // Drivers with equal port names share one port thread.
    virtual QString GetPortName();

    enum { ExchangeBufferSize = 1024, ReadHalf = 0, WriteHalf = 512 };

protected:
    // One queued write: the tag, and its write value and bytes when queued.
    struct QueuedWrite {
        IOTag *tag = nullptr;
        QVariant value;
        QByteArray bytes;
    };

    uchar m_exchangeBuffer[ExchangeBufferSize] = {}; // reads use the first half, writes the second
    IPort *m_port = nullptr;          // owned by the device class
    QList<IOTag *> m_deviceTagList;   // owned
    QList<QueuedWrite> m_writeQueue;  // refers into m_deviceTagList
    std::atomic<bool> m_running{false};
    std::atomic<int> m_failureCount{0}; // consecutive failed reads; written by the port thread only
    std::mutex m_writeQueueMutex;     // guards m_writeQueue
};
