/*
 * Holds what JSON-built tags share: turning a permission text into its enum value, and copying the
 * descriptive texts before the event functions are parsed from one of them.
 */
#include "Vantor/core/tag.h"

#include <QtCore/QJsonObject>

Tag::Tag(QObject *parent) : QObject(parent) {}

Tag::~Tag() = default;

ePermissionType Tag::permissionFromText(const QString &text)
{
    if (text == QStringLiteral("只写"))
        return PERMISSION_WRITEONLY;
    if (text == QStringLiteral("读写"))
        return PERMISSION_READWRITE;
    return PERMISSION_READONLY;
}

void Tag::loadJsonTexts(const QJsonObject &json)
{
    // A key that is absent or not a string gives an empty text, so loading again overwrites each
    // of these fields.
    m_strID = json.value(QStringLiteral("sID")).toString();
    m_strName = json.value(QStringLiteral("sName")).toString();
    m_strDescription = json.value(QStringLiteral("sDescription")).toString();
    m_strUnit = json.value(QStringLiteral("sUnit")).toString();
    m_strFunction = json.value(QStringLiteral("sProjectConverter")).toString();
    m_strComments = json.value(QStringLiteral("sComments")).toString();
    m_eDataType = TAG_DT_STRING;
    // Parses m_strFunction, so it has to stay after that assignment.
    m_functions.LoadFuncObjects(m_strFunction);
}
