#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVariant>

// The settings a device class loads from the project's device definition.
class VendorPrivate
{
public:
    virtual ~VendorPrivate();

    // Fills the settings from the device definition of that name in the
    // active project; false when there is none.
    virtual bool LoadData(const QString &deviceName) = 0;

    // "key=value" items separated by "|"; items without exactly one "=" are
    // skipped, a later key replaces an earlier one, nothing is trimmed.
    static void parsePropertiesFromString(const QString &text, QMap<QString, QVariant> &map);

    QString m_portKind;        // "COM" or "NET"
    QString m_deviceName;
    int m_number4 = 0;
    QString m_protocol;
    QString m_text6;
    int m_number7 = 0;
    int m_pollDelay = 0;       // ms, the pause after each tag
    int m_number9 = 0;
    bool m_flag10 = false;
    int m_number11 = 0;
    int m_retryCount = 0;
    int m_unused = 0;
    int m_reconnectInterval = 0; // ms
    QMap<QString, QVariant> m_properties;

protected:
    // Common fields; the port settings text split at "|", or an empty list
    // when there is no definition.
    bool loadCommon(const QString &deviceName, const QString &portKind, QStringList *portItems);
};

class ComDevicePrivate : public VendorPrivate
{
public:
    bool LoadData(const QString &deviceName) override;

    QString m_portName;
    int m_baudRate = 0;
    int m_dataBits = 0;
    float m_stopBits = 0;
    QString m_parity;
    int m_replyTimeoutMs = 0; // the sixth item; 0 leaves the protocol's own wait
};

class NetDevicePrivate : public VendorPrivate
{
public:
    bool LoadData(const QString &deviceName) override;

    QString m_host;
    int m_port = 0;
    QString m_third;
    int m_fourth = 0;
};
