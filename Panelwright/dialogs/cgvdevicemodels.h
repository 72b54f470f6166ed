#pragma once

// The device models the device dialogs offer, their protocols and, per
// protocol, the register areas, data types and address limits the tag
// editor offers and checks. The area and type texts are what the runtime's
// drivers read, so they are data.

#include <QtCore/QString>
#include <QtCore/QStringList>

class DeviceInfo;
class DeviceInfoObject;

namespace GVDeviceModels {

// The eleven models, in list order; a model is a device's name.
QStringList Models();
// The part of a device name before its first "_", or the whole name.
QString ProtocolKey(const QString &deviceName);
// The protocol text a model (or a name built on one) yields.
QString ProtocolText(const QString &deviceName);

// One of "S7", "FX2N", "ModbusRTU", "ModbusASCII", "ModbusTCP".
bool IsKnownKey(const QString &key);
// The key's areas in list order; empty for another key.
QStringList RegisterAreas(const QString &key);
// The area selected when a device of that key is chosen.
QString DefaultArea(const QString &key);
// The twelve data types, one list for every key and area.
QStringList DataTypes();
inline QString DefaultDataType() { return QStringLiteral("Word16"); }
// The inclusive address range of an area; 0-0 for an area not in the list.
void AreaRange(const QString &key, const QString &area, quint32 *low, quint32 *high);

// The model's name, or model + "_" + n when another definition than self
// already carries it; n counts from 1.
QString FreeDeviceName(const DeviceInfo &devices, const QString &model, const DeviceInfoObject *self);

// Input checks of the device dialogs. Each gives an empty text when the
// field is good, else the message naming the field and the reason.
QString CheckWhole(const QString &label, const QString &text, qint64 low, qint64 high, bool emptyAllowed);
// An IPv4 address or a host name, without "|" or blanks.
QString CheckAddress(const QString &label, const QString &text, bool zeroAllowed);

} // namespace GVDeviceModels
