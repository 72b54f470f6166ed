#pragma once

#include <QtCore/QList>

#include <mutex>

class IOTag;
class QString;

// The driver of one device. The tag database reaches it only through the
// virtual operations below, so the runtime core needs no link to the drivers.
class IVendor
{
public:
    IVendor();
    virtual ~IVendor();
    IVendor(const IVendor &) = delete;
    IVendor &operator=(const IVendor &) = delete;

    // Takes ownership of the tag. Called while the project loads.
    virtual void AddIOTagToDeviceTagList(IOTag *tag);
    // Queues a tag of the device tag list for writing; any thread.
    virtual void AddIOTagToDeviceTagWriteQueue(IOTag *tag);
    virtual IOTag *FindIOTagByID(const QString &id);

protected:
    QList<IOTag *> m_deviceTagList;   // owned
    QList<IOTag *> m_writeQueue;      // refers into m_deviceTagList
    std::mutex m_writeQueueMutex;     // guards m_writeQueue
};
