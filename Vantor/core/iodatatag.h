#pragma once

#include "Vantor/core/tag.h"
#include "Vantor/core/tagalarmarchive.h"

class CGVParamObj;

// The definition of a real-time tag, built from its project tag, with the
// device connection, alarm and archive settings.
class IoDataTag : public Tag, public TagAlarmArchive
{
public:
    explicit IoDataTag(QObject *parent = nullptr);
    ~IoDataTag() override;

    void LoadData(const CGVParamObj *param);

    bool m_bFlag1 = false;
    bool m_bFlag2 = false;
    bool m_bFlag3 = false;
    QString m_strDeviceName;
    ePermissionType m_ePermission = PERMISSION_READWRITE;
    int m_nDeviceAddress = 0;
    double m_dMaxValue = 0;
    QString m_strRegisterArea;
    double m_dMinValue = 0;
    int m_nRegisterAddress = 0;
    eTagDataType m_eDeviceDataType = TAG_DT_NONE;
    int m_nOffset = 0;
    double m_dInitializeValue = 0;
    double m_dScale = 0;
    int m_nInFrameAddress = 0;

private:
    void loadConnection(const QString &descriptor);
};
