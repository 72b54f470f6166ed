#include "Vantor/core/realtimedb.h"

#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/runtimehost.h"
#include "Vantor/core/sharememory.h"
#include "Vantor/core/tag.h"
#include "Vantor/drivers/ivendor.h"


#include <cstring>

// The drivers are reached through IVendor's virtual operations only, so this
// library does not link against the driver library that depends on it.

QMap<QString, DBTagObject *> RealTimeDB::rtdb;
QMap<QString, QString> RealTimeDB::varNameMapId;

namespace {

void logEvent(const char *name, const char *text, int code)
{
    if (RuntimeHost *host = RuntimeHost::instance())
        host->AddNewEvent(QLatin1String(name), QLatin1String(text), code);
}

} // namespace

QString RealTimeDB::getIdByTagName(const QString &name)
{
    return varNameMapId.value(name);
}

QVariant RealTimeDB::GetData(const QString &id)
{
    DBTagObject *tag = rtdb.value(id);
    return tag ? tag->GetData() : QVariant();
}

QString RealTimeDB::GetDataString(const QString &id)
{
    DBTagObject *tag = rtdb.value(id);
    if (!tag)
        return QString();
    const QVariant value = tag->GetData();
    return TagData::valueToText(tag->GetDataType(), value);
}

void RealTimeDB::write(const QString &id, const QVariant &value, const eTagDataType *type, bool toDevice)
{
    DBTagObject *tag = rtdb.value(id);
    if (!tag)
        return;
    // A value the tag's data type cannot hold is refused here, before it
    // becomes the write value: nothing is cut or wrapped on its way out.
    bool fits = false;
    TagData::valueToBytes(type ? *type : tag->GetDataType(), value, &fits);
    if (!fits) {
        // Named as the operator knows the tag; the id only for one without a name.
        const Tag *definition = tag->GetTagDefinition();
        const QString which = definition && !definition->m_strName.isEmpty()
                                  ? QStringLiteral("tag ") + definition->m_strName
                                  : QStringLiteral("tag[%1]").arg(id);
        if (RuntimeHost *host = RuntimeHost::instance())
            host->AddNewEvent(QStringLiteral("Error"),
                              QStringLiteral("value %1 not written to %2: its data type cannot hold it")
                                  .arg(value.toString(), which),
                              1002);
        return;
    }
    tag->SetData(value, false);
    if (type)
        tag->SetDataType(*type);
    IVendor *vendor = tag->GetVendor();
    if (!toDevice || !vendor)
        return;
    // Queued even when the value did not change; the port thread sends it
    // before its next reads.
    if (IOTag *ioTag = vendor->FindIOTagByID(id))
        vendor->AddIOTagToDeviceTagWriteQueue(ioTag);
}

void RealTimeDB::SetData(const QString &id, const QVariant &value)
{
    write(id, value, nullptr, true);
}

void RealTimeDB::SetTypeAndData(const QString &id, eTagDataType type, const QVariant &value)
{
    write(id, value, &type, true);
}

void RealTimeDB::SetDataString(const QString &id, const QString &text)
{
    DBTagObject *tag = rtdb.value(id);
    if (!tag || text.isEmpty())
        return;
    write(id, TagData::textToValue(tag->GetDataType(), text), nullptr, true);
}

void RealTimeDB::SetDataStringInner(const QString &id, const QString &text)
{
    DBTagObject *tag = rtdb.value(id);
    if (!tag || text.isEmpty())
        return;
    write(id, TagData::textToValue(tag->GetDataType(), text), nullptr, false);
}

RealTimeDB &RealTimeDB::instance()
{
    static RealTimeDB db;
    return db;
}

RealTimeDB::RealTimeDB() : m_pShareMemory(new Sharememory("runtime.rtdb"))
{
    if (!m_pShareMemory->create(TableSize)) {
        logEvent("Error", "create sharememory[runtime.rtdb] fail!", 1002);
        return;
    }
    logEvent("Info", "create sharememory[runtime.rtdb] success!", 1003);
    m_pTable = static_cast<char *>(m_pShareMemory->open());
    if (!m_pTable) {
        logEvent("Error", "get sharememory[runtime.rtdb] pointer fail!", 1002);
        return;
    }
    logEvent("Info", "get sharememory[runtime.rtdb] pointer success!", 1003);
    std::memset(m_pTable, 0, TableSize);
    logEvent("Info", "clear sharememory[runtime.rtdb] success!", 1003);
}

RealTimeDB::~RealTimeDB()
{
    qDeleteAll(rtdb);
    rtdb.clear();
    m_pShareMemory->destroy();
    delete m_pShareMemory;
}

char *RealTimeDB::getDBTagObject(const QString &name)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_bFound = false;
    if (!m_pTable)
        return nullptr;
    for (int i = 0; i < RecordCount; ++i) {
        char *record = m_pTable + i * RecordSize;
        // Other processes write the table: never read past the record.
        const QString recordName = QString::fromUtf8(record, int(strnlen(record, RecordSize)));
        if (recordName.compare(name, Qt::CaseInsensitive) == 0) {
            m_bFound = true;
            return record;
        }
    }
    return nullptr;
}

void RealTimeDB::addNeedWriteTagToDeviceWriteQueue()
{
    // Nothing to collect: every write through the database queues its own tag.
    std::lock_guard<std::mutex> lock(m_lock);
}

void RealTimeDB::debug() {}

void RealTimeDB::debugShowNameMapId() {}
