#include "Vantor/drivers/modbusrtu.h"

#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/iport.h"

#include <cstring>

ModbusRTU::ModbusRTU(QObject *parent) : Modbus(parent) {}

quint16 ModbusRTU::crc16(const uchar *data, int length)
{
    quint16 crc = 0xffff;
    for (int i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xa001) : quint16(crc >> 1);
    }
    return quint16((crc << 8) | (crc >> 8));
}

bool ModbusRTU::messageCheck(const uchar *frame, qint16 length)
{
    if (length < 2)
        return false;
    const quint16 crc = crc16(frame, length - 2);
    return frame[length - 2] == uchar(crc >> 8) && frame[length - 1] == uchar(crc);
}

int ModbusRTU::makeMessagePackage(uchar *out, IOTag *tag, _TModbus_ReadWrite mode, quint16 *expected)
{
    std::memset(m_frameBuf, 0, sizeof m_frameBuf);
    m_frameBuf[0] = uchar(tag->GetDeviceAddress());
    const int pdu = makePdu(m_frameBuf + 1, tag, mode);
    if (pdu == 0)
        return 0;
    const int length = 1 + pdu;
    const quint16 crc = crc16(m_frameBuf, length);
    m_frameBuf[length] = uchar(crc >> 8);
    m_frameBuf[length + 1] = uchar(crc);
    std::memcpy(out, m_frameBuf, size_t(length + 2));
    if (expected)
        *expected = quint16(mode == MODBUS_READ ? 3 + replyByteCount(tag) + 2 : 8);
    return length + 2;
}

bool ModbusRTU::isCanWrite(IOTag *tag)
{
    return isWritableArea(tag);
}

bool ModbusRTU::isCanRead(IOTag *)
{
    return true;
}

int ModbusRTU::readData(IOTag *tag)
{
    return serialRead(tag, serialWaitMs(TimeoutMs));
}

int ModbusRTU::writeData(IOTag *tag)
{
    return serialWrite(tag, serialWaitMs(TimeoutMs));
}

int ModbusRTU::checkLength() const
{
    return 2;
}

bool ModbusRTU::checkFrame(const uchar *frame, int length)
{
    return messageCheck(frame, qint16(length));
}
