/*
 * Builds tags and devices for tests, converts between hex text and byte arrays, and polls for a
 * condition with a deadline.
 */
#pragma once

// Small helpers shared by the device and port-thread tests.

#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/mitsubishidevice.h"
#include "Vantor/drivers/modbusasciidevice.h"
#include "Vantor/drivers/modbusrtudevice.h"
#include "Vantor/drivers/s7_200device.h"
#include "Vantor/drivers/tcpipmodbusdevice.h"

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

#include <functional>
#include <memory>

namespace plc {

// Spaces are for reading only: "01 03 FF" gives three bytes.
inline QByteArray hex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

inline QByteArray bytes(const uchar *data, int len)
{
    return QByteArray(reinterpret_cast<const char *>(data), len);
}

// A device-side tag with an 8-byte buffer (or longer for long types).
inline std::unique_ptr<IOTag> makeTag(const QString &area, int type, int address, int offset = 0, int station = 2)
{
    auto tag = std::make_unique<IOTag>();
    tag->SetTagID(QStringLiteral("t"));
    tag->SetRegisterArea(area);
    tag->SetDataType(type);
    tag->SetRegisterAddress(address);
    tag->SetOffset(offset);
    tag->SetDeviceAddress(station);
    // The length follows from the data type, so SetDataType has to come first; shorter types still
    // get 8 bytes.
    tag->SetTagBufferLength(qMax(8, tag->GetDataTypeLength()));
    return tag;
}

// The device class the protocol word of a device name picks.
inline std::unique_ptr<PollingDevice> makeDevice(const QString &protocol)
{
    if (protocol == QLatin1String("MODBUSRTU"))
        return std::make_unique<ModbusRTUDevice>();
    if (protocol == QLatin1String("MODBUSASCII"))
        return std::make_unique<ModbusASCIIDevice>();
    if (protocol == QLatin1String("MODBUSTCP"))
        return std::make_unique<TCPIPModbusDevice>();
    if (protocol == QLatin1String("FXPROTOCOL"))
        return std::make_unique<MitsubishiDevice>();
    return std::make_unique<S7_200Device>();
}

// The condition is tested before the first sleep and once more after the loop, so one that comes
// true right at the deadline still counts. It may run many times and should have no side effects.
inline bool waitFor(const std::function<bool()> &done, int ms = 60000, int stepMs = 1)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QThread::msleep(ulong(stepMs));
    return done();
}

} // namespace plc
