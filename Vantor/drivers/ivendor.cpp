/*
 * Gives device drivers their default behaviour around two shared collections: the list of tags the
 * object owns and a queue of pending writes. One port cycle, DoLoop, runs the write pass and then
 * the read pass. By default the pass methods report success and the single-tag transfers report
 * failure, so nothing moves until a driver overrides them.
 */
#include "Vantor/drivers/ivendor.h"

#include "Vantor/core/dbtagobject.h"
#include "Vantor/drivers/iotag.h"

#include <QtCore/QSet>

IVendor::IVendor() = default;

IVendor::~IVendor()
{
    // A tag added twice is still deleted once.
    const QSet<IOTag *> tags(m_deviceTagList.begin(), m_deviceTagList.end());
    qDeleteAll(tags);
}

QString IVendor::GetDeviceName()
{
    return QString();
}

bool IVendor::Open()
{
    return true;
}

void IVendor::Initialize() {}

void IVendor::AddIOTagToDeviceTagList(IOTag *tag)
{
    m_deviceTagList.append(tag);
}

void IVendor::AddIOTagToDeviceTagWriteQueue(IOTag *tag)
{
    // Read now, not when the port gets to it: a later write of the same tag
    // must not change what this one sends.
    QueuedWrite write{tag, QVariant(), QByteArray()};
    // A tag without a database object is still queued, with an invalid value and empty bytes.
    if (DBTagObject *live = tag->GetDBTagObject()) {
        write.value = live->GetWriteData();
        write.bytes = live->GetWriteDataBytes();
    }
    // The lock covers only the append, so the tag is not read while the mutex is held.
    std::lock_guard<std::mutex> lock(m_writeQueueMutex);
    m_writeQueue.append(write);
}

IOTag *IVendor::FindIOTagByID(const QString &id)
{
    for (IOTag *tag : qAsConst(m_deviceTagList)) {
        if (tag->GetTagID() == id)
            return tag;
    }
    return nullptr;
}

bool IVendor::BeforeWriteIOTag(IOTag *)
{
    return true;
}

bool IVendor::WriteIOTag(IOTag *)
{
    return false;
}

bool IVendor::AfterWriteIOTag(IOTag *)
{
    return true;
}

bool IVendor::WriteIOTags()
{
    return true;
}

bool IVendor::BeforeReadIOTag(IOTag *)
{
    return true;
}

bool IVendor::ReadIOTag(IOTag *)
{
    return false;
}

bool IVendor::AfterReadIOTag(IOTag *)
{
    return true;
}

bool IVendor::ReadIOTags()
{
    return true;
}

bool IVendor::IsRunning()
{
    return m_running;
}

bool IVendor::Start()
{
    m_running = true;
    return true;
}

bool IVendor::Stop()
{
    return true;
}

bool IVendor::DoLoop()
{
    // The result is dropped: a failed write pass does not hold back reading.
    WriteIOTags();
    return ReadIOTags();
}

bool IVendor::IsRestart()
{
    return true;
}

bool IVendor::IsOnLine()
{
    return m_failureCount < 5;
}

bool IVendor::Close()
{
    return true;
}

QString IVendor::GetPortName()
{
    return QString();
}
