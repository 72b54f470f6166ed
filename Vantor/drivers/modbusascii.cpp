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
    const int area = getCpuMem(tag->GetRegisterArea());
    return area != AreaDI && area != AreaAI;
}

bool ModbusASCII::isCanRead(IOTag *)
{
    return true;
}

int ModbusASCII::exchange(IOTag *tag, _TModbus_ReadWrite mode)
{
    std::memset(m_recvBuf, 0, sizeof m_recvBuf);
    std::memset(m_sendBuf, 0, sizeof m_sendBuf);
    quint16 expected = 0;
    const int length = makeMessagePackage(m_sendBuf, tag, mode, &expected);
    if (length == 0 || !m_port)
        return 0;
    sendSerialRequest(length, TimeoutMs);
    return readSerialReply(mode, replyByteCount(tag), TimeoutMs);
}

int ModbusASCII::readData(IOTag *tag)
{
    const int result = exchange(tag, MODBUS_READ);
    if (result == 1)
        storeReplyData(tag, m_frameBuf[1], m_recvBuf + 3, m_recvBuf[2]);
    return result;
}

int ModbusASCII::writeData(IOTag *tag)
{
    return exchange(tag, MODBUS_WRITE) == 1 ? 1 : 0;
}

int ModbusASCII::readFrameStart(int timeoutMs)
{
    uchar colon = 0;
    if (m_port->read(&colon, 1, timeoutMs) < 1)
        return -2;
    return colon == ':' ? 1 : 0;
}

int ModbusASCII::readFrameBytes(uchar *dst, int count, int timeoutMs)
{
    const int got = m_port->read(m_sendBuf, 2 * count, timeoutMs);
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
    return messageCheck(frame, length);
}
