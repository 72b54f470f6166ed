/*
 * Builds a tag from a JSON object: shared texts first, then action scope, attributes, alarm and
 * archive settings.
 */
#include "Vantor/core/tmpdatatag.h"

#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

TmpDataTag::TmpDataTag(QObject *parent) : Tag(parent) {}

TmpDataTag::~TmpDataTag() = default;

void TmpDataTag::LoadData(const QJsonObject &json)
{
    loadJsonTexts(json);
    m_strActionScope = json.value(QStringLiteral("sActionScope")).toString();
    const QStringList attr = json.value(QStringLiteral("sDataAttribute")).toString().split(QLatin1Char(','));
    // The permission text comes first, then four numbers. With any other count all five members
    // keep their present values.
    if (attr.size() == 5) {
        m_ePermission = permissionFromText(attr.at(0));
        m_dAttribute1 = attr.at(1).toDouble();
        m_dAttribute2 = attr.at(2).toDouble();
        m_dAttribute3 = attr.at(3).toDouble();
        m_dAttribute4 = attr.at(4).toDouble();
    }
    // sDataType only selects the alarm key list here; m_eDataType stays as loadJsonTexts set it.
    loadAlarm(json.value(QStringLiteral("sDataType")).toString(),
              json.value(QStringLiteral("sAlarm")).toString());
    loadArchive(json.value(QStringLiteral("sArchiveFile")).toString());
}
