#include "Vantor/drivers/modbusascii.h"

#include "Vantor/drivers/bytehelpers.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/iport.h"

#include <cstring>

namespace {

// Digits and letters of either case.
uchar nibble(uchar c)
{
    return c < 'A' ? uchar(c - 48) : uchar((c - 55) & 0x0f);
}

} // namespace

ModbusASCII::ModbusASCII(QObject *parent) : Modbus(parent) {}

uchar ModbusASCII::getLRC(const uchar *data, int length)
{
    uchar sum = 0;
    for (int i = 0; i < length; ++i)
        sum = uchar(sum + data[i]);
    return uchar(-sum);
}

bool ModbusASCII::messageCheck(const uchar *bytes, int count)
{
    return count >= 1 && getLRC(bytes, count - 1) == bytes[count - 1];
}

int ModbusASCII::makeMessagePackage(uchar *out, IOTag *tag, _TModbus_ReadWrite mode, quint16 *expected)
{
    std::memset(m_frameBuf, 0, sizeof m_frameBuf);
    m_frameBuf[0] = uchar(tag->GetDeviceAddress());
    const int pdu = makePdu(m_frameBuf + 1, tag, mode);
    if (pdu == 0)
        return 0;
    const int bytes = 1 + pdu;
    m_frameBuf[bytes] = getLRC(m_frameBuf, bytes);
    out[0] = ':';
    MakeCodeToAsii(m_frameBuf, out + 1, bytes + 1);
    const int chars = 1 + 2 * (bytes + 1);
    out[chars] = '\r';
    out[chars + 1] = '\n';
    if (expected)
        *expected = quint16(mode == MODBUS_READ ? 2 * replyByteCount(tag) + 11 : 17);
    return chars + 2;
}

bool ModbusASCII::isCanWrite(IOTag *tag)
{
    return isWritableArea(tag);
}

bool ModbusASCII::isCanRead(IOTag *)
{
    return true;
}

int ModbusASCII::readData(IOTag *tag)
{
    return serialRead(tag, serialWaitMs(TimeoutMs));
}

int ModbusASCII::writeData(IOTag *tag)
{
    return serialWrite(tag, serialWaitMs(TimeoutMs));
}

int ModbusASCII::readFrameStart(int timeoutMs)
{
    m_nonHex = false;
    uchar colon = 0;
    if (m_port->read(&colon, 1, timeoutMs) < 1)
        return -2;
    return colon == ':' ? 1 : 0;
}

int ModbusASCII::readFrameBytes(uchar *dst, int count, int timeoutMs)
{
    const int got = m_port->read(m_sendBuf, 2 * count, timeoutMs);
    if (!IsHexText(m_sendBuf, got))
        m_nonHex = true;
    for (int i = 0; i < got / 2; ++i)
        dst[i] = uchar((nibble(m_sendBuf[2 * i]) << 4) | nibble(m_sendBuf[2 * i + 1]));
    return got / 2;
}

void ModbusASCII::readFrameEnd(int timeoutMs)
{
    uchar crlf[2];
    m_port->read(crlf, 2, timeoutMs);
}

int ModbusASCII::checkLength() const
{
    return 1;
}

bool ModbusASCII::checkFrame(const uchar *frame, int length)
{
    return !m_nonHex && messageCheck(frame, length);
}
