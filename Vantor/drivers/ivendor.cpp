#include "Vantor/drivers/ivendor.h"

#include "Vantor/drivers/iotag.h"

#include <QtCore/QSet>

IVendor::IVendor() = default;

IVendor::~IVendor()
{
    // A tag added twice is still deleted once.
    const QSet<IOTag *> tags(m_deviceTagList.begin(), m_deviceTagList.end());
    qDeleteAll(tags);
}

void IVendor::AddIOTagToDeviceTagList(IOTag *tag)
{
    m_deviceTagList.append(tag);
}

void IVendor::AddIOTagToDeviceTagWriteQueue(IOTag *tag)
{
    std::lock_guard<std::mutex> lock(m_writeQueueMutex);
    m_writeQueue.append(tag);
}

IOTag *IVendor::FindIOTagByID(const QString &id)
{
    for (IOTag *tag : qAsConst(m_deviceTagList)) {
        if (tag->GetTagID() == id)
            return tag;
    }
    return nullptr;
}
