#pragma once

#include "Vantor/core/tagdatatype.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <mutex>

class DBTagObject;
class Sharememory;

// The tag database: the live tags by tag id and the tag ids by name.
// The maps are filled and emptied by the runtime engine while the port
// threads are stopped; everything else only looks them up.
class RealTimeDB : public QObject
{
public:
    // Live tags by tag id (owned by the engine, which deletes them on unload).
    static QMap<QString, DBTagObject *> rtdb;
    // Tag ids by tag name, exactly as entered.
    static QMap<QString, QString> varNameMapId;

    static QString getIdByTagName(const QString &name);

    static QVariant GetData(const QString &id);
    static QString GetDataString(const QString &id);
    // Writes set value and write value, and queue the tag on its driver.
    static void SetData(const QString &id, const QVariant &value);
    static void SetTypeAndData(const QString &id, eTagDataType type, const QVariant &value);
    static void SetDataString(const QString &id, const QString &text);
    // As SetDataString, but nothing is sent to the device.
    static void SetDataStringInner(const QString &id, const QString &text);

    // The shared tag table "runtime.rtdb": 5000 records of 168 bytes, each
    // starting with a NUL-terminated tag name.
    enum { RecordCount = 5000, RecordSize = 168, TableSize = RecordCount * RecordSize };

    static RealTimeDB &instance();
    ~RealTimeDB() override;

    // The first table record whose name equals `name` ignoring case, or null.
    char *getDBTagObject(const QString &name);
    bool isFound() const { return m_bFound; }
    void addNeedWriteTagToDeviceWriteQueue();
    void debug();
    void debugShowNameMapId();

private:
    RealTimeDB();
    static void write(const QString &id, const QVariant &value, const eTagDataType *type, bool toDevice);

    bool m_bFound = false;
    std::mutex m_lock;
    Sharememory *m_pShareMemory = nullptr;
    char *m_pTable = nullptr;
};
