#include "Vantor/drivers/tcpipmodbus.h"

#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/iport.h"

#include <QtCore/QElapsedTimer>

#include <cstring>

TCPIPModbus::TCPIPModbus(QObject *parent) : Modbus(parent) {}

int TCPIPModbus::makeMessagePackage(uchar *out, IOTag *tag, _TModbus_ReadWrite mode, quint16 *expected)
{
    std::memset(m_frameBuf, 0, sizeof m_frameBuf);
    const int pdu = makePdu(m_frameBuf + 7, tag, mode);
    if (pdu == 0)
        return 0;
    ++m_transactionId;
    const int length = 1 + pdu;
    m_frameBuf[0] = uchar(m_transactionId >> 8);
    m_frameBuf[1] = uchar(m_transactionId);
    m_frameBuf[4] = uchar(length >> 8);
    m_frameBuf[5] = uchar(length);
    m_frameBuf[6] = uchar(tag->GetDeviceAddress());
    std::memcpy(out, m_frameBuf, size_t(6 + length));
    if (expected)
        *expected = quint16(mode == MODBUS_READ ? 9 + replyByteCount(tag) : 12);
    return 6 + length;
}

bool TCPIPModbus::isCanWrite(IOTag *tag)
{
    return isWritableArea(tag);
}

bool TCPIPModbus::isCanRead(IOTag *)
{
    return true;
}

int TCPIPModbus::exchange(IOTag *tag, _TModbus_ReadWrite mode)
{
    std::memset(m_recvBuf, 0, sizeof m_recvBuf);
    std::memset(m_sendBuf, 0, sizeof m_sendBuf);
    quint16 expected = 0;
    const int length = makeMessagePackage(m_sendBuf, tag, mode, &expected);
    if (length == 0 || !m_port)
        return 0;
    QElapsedTimer clock;
    clock.start();
    m_port->write(m_sendBuf, length, TimeoutMs);
    const uchar funcode = m_frameBuf[7];
    for (;;) {
        const int left = TimeoutMs - int(clock.elapsed());
        if (left < 0 || m_port->read(m_recvBuf, 7, left) < 7)
            return -2;
        const int pduLength = (m_recvBuf[4] << 8 | m_recvBuf[5]) - 1;
        if (pduLength < 2 || pduLength > 253)
            return 0;
        if (m_port->read(m_recvBuf + 7, pduLength, qMax(0, TimeoutMs - int(clock.elapsed()))) < pduLength)
            return -2;
        // A late answer to an earlier request: wait on for ours.
        if (std::memcmp(m_recvBuf, m_frameBuf, 2) != 0)
            continue;
        m_port->replied();
        if (m_recvBuf[2] != 0 || m_recvBuf[3] != 0 || m_recvBuf[6] != m_frameBuf[6]
            || m_recvBuf[7] != funcode)
            return 0; // also an exception (function code with the high bit)
        if (mode == MODBUS_READ) {
            const int dataBytes = expected - 9; // the reply's byte count
            return pduLength == 2 + dataBytes && m_recvBuf[8] == dataBytes ? 1 : 0;
        }
        return pduLength == 5 && std::memcmp(m_recvBuf + 8, m_frameBuf + 8, 4) == 0 ? 1 : 0;
    }
}

int TCPIPModbus::readData(IOTag *tag)
{
    const int result = exchange(tag, MODBUS_READ);
    if (result == 1)
        storeReplyData(tag, m_frameBuf[7], m_recvBuf + 9, m_recvBuf[8]);
    return result;
}

int TCPIPModbus::writeData(IOTag *tag)
{
    return exchange(tag, MODBUS_WRITE) == 1 ? 1 : 0;
}
