/*
 * Turns script descriptions into JSON and back, and keeps one process-wide list of pointers to
 * them. Lookup, replacement and removal scan that list from the front, so the earliest match wins.
 * Nothing here locks the list.
 */
#include "Vantor/script/scriptobject.h"

#include <QJsonObject>

QList<ScriptObject *> ScriptFileManage::m_listScriptInfo;

ScriptObject::ScriptObject() = default;

// Overwrites every field: a missing key or one of another type gives an empty string or false, not
// the earlier value. The keys must match those in save.
void ScriptObject::load(const QJsonObject &json)
{
    m_strName = json.value(QStringLiteral("Name")).toString();
    m_bInUse = json.value(QStringLiteral("InUse")).toBool();
    m_strDescription = json.value(QStringLiteral("Description")).toString();
    m_strRunMode = json.value(QStringLiteral("RunMode")).toString();
    m_strRunModeArgs = json.value(QStringLiteral("RunModeArgs")).toString();
}

void ScriptObject::save(QJsonObject &json) const
{
    json.insert(QStringLiteral("Name"), m_strName);
    json.insert(QStringLiteral("InUse"), m_bInUse);
    json.insert(QStringLiteral("Description"), m_strDescription);
    json.insert(QStringLiteral("RunMode"), m_strRunMode);
    json.insert(QStringLiteral("RunModeArgs"), m_strRunModeArgs);
}

ScriptObject *ScriptFileManage::GetScriptObject(const QString &name)
{
    // Null entries are skipped, since adding and replacing do not reject them.
    for (ScriptObject *record : m_listScriptInfo)
        if (record && record->m_strName == name)
            return record;
    return nullptr;
}

void ScriptFileManage::AddScriptInfo(ScriptObject *record)
{
    if (!m_listScriptInfo.contains(record))
        m_listScriptInfo.append(record);
}

void ScriptFileManage::DeleteScriptInfo(ScriptObject *record)
{
    m_listScriptInfo.removeOne(record);
}

void ScriptFileManage::ModifyScriptInfo(ScriptObject *oldRecord, ScriptObject *newRecord)
{
    // The new record takes over the old one's position; an unlisted old record changes nothing.
    const int at = m_listScriptInfo.indexOf(oldRecord);
    if (at >= 0)
        m_listScriptInfo[at] = newRecord;
}
