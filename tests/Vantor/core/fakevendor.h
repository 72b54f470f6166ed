#pragma once

#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/ivendor.h"

#include <QtCore/QStringList>

// Test double of a driver: a device tag list and a visible write queue.
class FakeVendor : public IVendor
{
public:
    IOTag *addTag(const QString &id)
    {
        auto *tag = new IOTag;
        tag->SetTagID(id);
        AddIOTagToDeviceTagList(tag);
        return tag;
    }
    QStringList queuedIds()
    {
        std::lock_guard<std::mutex> lock(m_writeQueueMutex);
        QStringList ids;
        for (const QueuedWrite &w : qAsConst(m_writeQueue))
            ids.append(w.tag->GetTagID());
        return ids;
    }
};
