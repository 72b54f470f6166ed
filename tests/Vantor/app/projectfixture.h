/*
 * Each helper makes one object, fills its fields and adds it to the project passed in. addTag and
 * addUser return the object, so a test can go on changing it after it was added.
 */
#pragma once

#include "kernel/items/conditionobj.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"

// Builds project content for the main window's tests.
namespace Fixture {

// These numbers are written to a tag's m_Value.nKind as they stand, so their values matter and not
// just their order.
enum { Digital = 0, Text = 1, Integer = 2, Float = 3, Double = 4 };

// The name serves as both m_strName and m_strTagName, and m_strIDText is id as decimal text, so 7
// gives "7".
inline CGVParamObj *addTag(CWorkSpaceObj *project, const QString &name, int valueType, double value,
                           int kind = CGVParamObj::KindGlobal, int id = 0)
{
    auto *tag = new CGVParamObj;
    tag->m_strName = name;
    tag->m_strTagName = name;
    tag->m_nID = id;
    tag->m_strIDText = QString::number(id);
    tag->m_nKind = kind;
    tag->m_Value.nKind = valueType;
    tag->m_dCurrentValue = value;
    project->AddParam(tag);
    return tag;
}

inline CUserObj *addUser(CWorkSpaceObj *project, const QString &name, const QString &password,
                         QList<int> rights = {}, int mayQuit = 1)
{
    auto *user = new CUserObj;
    user->m_strName = name;
    user->SetPassword(password);
    user->m_lstRights = rights;
    user->m_nExit = mayQuit;
    project->AddUser(user);
    return user;
}

inline void addCondition(CWorkSpaceObj *project, const QString &expression, int type,
                         const QString &action, const QString &result = QString())
{
    auto *condition = new CConditionObj;
    condition->m_strExpression = expression;
    condition->m_nConditionType = type;
    condition->m_strAction = action;
    condition->m_strResult = result;
    project->AddCondition(condition);
}

}
