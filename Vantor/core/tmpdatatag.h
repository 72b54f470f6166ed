#pragma once

#include "Vantor/core/tag.h"
#include "Vantor/core/tagalarmarchive.h"

// A definition read from a JSON object, with action scope, permission,
// attribute values and alarm and archive settings.
class TmpDataTag : public Tag, public TagAlarmArchive
{
public:
    explicit TmpDataTag(QObject *parent = nullptr);
    ~TmpDataTag() override;

    void LoadData(const QJsonObject &json);

    QString m_strActionScope;
    ePermissionType m_ePermission = PERMISSION_READWRITE;
    double m_dAttribute1 = 0;
    double m_dAttribute2 = 0;
    double m_dAttribute3 = 0;
    double m_dAttribute4 = 0;
};
