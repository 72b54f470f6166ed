/*
 * Fills a tag definition from its project tag: plain texts are copied, while connection, alarm,
 * archive and functions are each parsed from their own descriptor text.
 */
#include "Vantor/core/iodatatag.h"

#include "Vantor/core/gvparamobj.h"

#include <QtCore/QStringList>

IoDataTag::IoDataTag(QObject *parent) : Tag(parent) {}

IoDataTag::~IoDataTag() = default;

void IoDataTag::LoadData(const CGVParamObj *param)
{
    m_strID = param->m_strIDText;
    m_strName = param->m_strTagName;
    m_strDescription = param->m_strDefDescription;
    m_strUnit = param->m_strUnit;
    m_strFunction = param->m_strFunction;
    m_strComments = param->m_strComment;
    loadConnection(param->m_strIOConnect);
    loadAlarm(param->m_strSignalClass, param->m_strAlarm);
    loadArchive(param->m_strArchive);
    m_functions.LoadFuncObjects(m_strFunction);
}

void IoDataTag::loadConnection(const QString &descriptor)
{
    const QStringList items = descriptor.split(QLatin1Char(','));
    // Empty fields count, so a valid text has exactly 14 commas; with any other number the
    // connection members keep the values they had.
    if (items.size() != 15)
        return;
    const QLatin1String one("1");
    m_bFlag1 = items.at(0) == one;
    m_bFlag2 = items.at(1) == one;
    m_bFlag3 = items.at(2) == one;
    m_strDeviceName = items.at(3);
    m_ePermission = permissionFromText(items.at(4));
    m_nDeviceAddress = items.at(5).toInt();
    m_dMaxValue = items.at(6).toDouble();
    m_strRegisterArea = items.at(7);
    m_dMinValue = items.at(8).toDouble();
    m_nRegisterAddress = items.at(9).toInt();
    m_dInitializeValue = items.at(10).toDouble();
    eTagDataType type;
    int length;
    // An unknown type word leaves both data types and the length as they were, yet the fields
    // after it are still read. Number fields that do not parse become 0.
    if (TagData::typeFromText(items.at(11), &type, &length)) {
        m_eDataType = type;
        m_eDeviceDataType = type;
        m_nLength = length;
    }
    m_dScale = items.at(12).toDouble();
    m_nOffset = items.at(13).toInt();
    m_nInFrameAddress = items.at(14).toInt();
}
