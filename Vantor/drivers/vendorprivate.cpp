#include "Vantor/drivers/vendorprivate.h"

#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/workspaceobj.h"

#include <QtCore/QStringList>

VendorPrivate::~VendorPrivate() = default;

void VendorPrivate::parsePropertiesFromString(const QString &text, QMap<QString, QVariant> &map)
{
    map.clear();
    const QStringList items = text.split(QLatin1Char('|'));
    for (const QString &item : items) {
        const QStringList parts = item.split(QLatin1Char('='));
        if (parts.size() == 2)
            map.insert(parts.at(0), parts.at(1));
    }
}

bool VendorPrivate::loadCommon(const QString &deviceName, const QString &portKind, QStringList *portItems)
{
    CWorkSpaceObj *project = CWorkSpaceObj::Active();
    const DeviceInfoObject *def = project ? project->Devices().getDeviceInfoObjectByName(deviceName) : nullptr;
    if (!def)
        return false;
    m_deviceName = def->m_strName;
    m_number4 = def->m_nNumber4;
    m_protocol = def->m_strProtocol;
    m_text6 = def->m_strText6;
    m_number7 = def->m_nNumber7;
    m_pollDelay = def->m_nNumber8;
    m_number9 = def->m_nNumber9;
    m_flag10 = def->m_bFlag10;
    m_number11 = def->m_nNumber11;
    parsePropertiesFromString(def->m_strProperty, m_properties);
    m_retryCount = 1;
    m_unused = 5;
    m_reconnectInterval = 5;
    m_portKind = portKind;
    *portItems = def->m_strPortSettings.split(QLatin1Char('|'));
    return true;
}

bool ComDevicePrivate::LoadData(const QString &deviceName)
{
    QStringList items;
    if (!loadCommon(deviceName, QStringLiteral("COM"), &items))
        return false;
    if (items.size() == 6) {
        m_portName = items.at(0);
        m_baudRate = items.at(1).toInt();
        m_dataBits = items.at(2).toInt();
        m_stopBits = items.at(3).toFloat();
        m_parity = items.at(4);
        m_replyTimeoutMs = items.at(5).toInt();
    }
    return true;
}

bool NetDevicePrivate::LoadData(const QString &deviceName)
{
    QStringList items;
    if (!loadCommon(deviceName, QStringLiteral("NET"), &items))
        return false;
    if (items.size() == 4) {
        m_host = items.at(0);
        m_port = items.at(1).toInt();
        m_third = items.at(2);
        m_fourth = items.at(3).toInt();
    }
    return true;
}
