/*
 * Declares the plain record describing a script and the static registry that finds such records by
 * name.
 */
#ifndef VANTOR_SCRIPT_SCRIPTOBJECT_H
#define VANTOR_SCRIPT_SCRIPTOBJECT_H

#include <QList>
#include <QString>

class QJsonObject;

// Description of one script file.
class ScriptObject
{
public:
    ScriptObject();

    void load(const QJsonObject &json);
    void save(QJsonObject &json) const;

    // Lookup key, compared case-sensitively; uniqueness is not enforced.
    QString m_strName;
    bool m_bInUse = false;
    QString m_strDescription;
    QString m_strRunMode;
    QString m_strRunModeArgs;
};

// The registry of script descriptions; records are not owned.
class ScriptFileManage
{
public:
    static ScriptObject *GetScriptObject(const QString &name);
    static void AddScriptInfo(ScriptObject *record);
    // Only takes the pointer off the list; the record itself is not deleted.
    static void DeleteScriptInfo(ScriptObject *record);
    static void ModifyScriptInfo(ScriptObject *oldRecord, ScriptObject *newRecord);

    static QList<ScriptObject *> m_listScriptInfo;
};

#endif
