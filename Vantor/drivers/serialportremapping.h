#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

// Maps the port names that projects store ("COM1" .. "COM32") to device files.
class SerialPortReMapping
{
public:
    SerialPortReMapping();

    // The process-wide table.
    static SerialPortReMapping &instance();

    // The device path of a port name; empty for an unknown name (case matters).
    QString getSerialPortName(const QString &name) const;

private:
    friend class SerialPortReMappingTestAccess;
    QMap<QString, QString> m_map;
};
