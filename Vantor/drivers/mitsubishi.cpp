/*
 * Builds and checks the frames that read and write the tags of a controller, and runs the
 * exchanges on the port. A tag's area, register and type become a byte address, or a bit address
 * for forcing a single bit. readData and writeData check the tag, greet the controller if that is
 * still due, build a frame in m_sendBuf, send it through the line guard and judge the answer in
 * m_recvBuf. Both buffers belong to the object, so only one exchange may run on it at a time.
 */
#include "Vantor/drivers/mitsubishi.h"

#include "Vantor/core/dbtagobject.h"
#include "Vantor/drivers/bytehelpers.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/iport.h"

#include <QtCore/QCoreApplication>

#include <atomic>
#include <cstring>

namespace {

// The greeting is due once per process for reads and once for writes.
std::atomic<bool> g_readGreetingDue{true};
std::atomic<bool> g_writeGreetingDue{true};

// Sum characters over frame[1 .. end], the low 8 bits as two characters.
void appendSum(uchar *frame, int end)
{
    // Starting at frame[1] leaves STX out, while the ETX at frame[end] is counted. The two
    // characters land right after the ETX.
    const uchar sum = uchar(AddCheckSum(frame + 1, end));
    MakeCodeToAsii(&sum, frame + end + 1, 1);
}

} // namespace

Mitsubishi::Mitsubishi(QObject *parent)
    : QObject(parent)
{
}

Mitsubishi::~Mitsubishi() = default;

void Mitsubishi::setPort(IPort *port)
{
    // A null port is ignored and the earlier one stays in use.
    if (port)
        m_port = port;
}

Mitsubishi::_TCPUMEM Mitsubishi::getCpuMem(const QString &area)
{
    static const char *const names[] = {"X", "Y", "M", "S", "D", "T", "C16", "C32"};
    for (int i = 0; i < 8; ++i) {
        // The area text is compared in its translated form. The order of the names must follow
        // _TCPUMEM, because the index plus one becomes the enum value.
        if (area == QCoreApplication::translate("Mitsubishi", names[i]))
            return _TCPUMEM(i + 1);
    }
    return CPU_NONE;
}

quint16 Mitsubishi::getBeginAddrAsCpuMem(_TCPUMEM mem, int dataType)
{
    // Timers and counters have separate bases for their bits and their values, so the data type
    // decides as well as the area.
    const bool bit = dataType == 1;
    switch (mem) {
    case CPU_X: return 0x0080;
    case CPU_Y: return 0x00A0;
    case CPU_M: return 0x0100;
    case CPU_S: return 0x0000;
    case CPU_D: return 0x1000;
    case CPU_T: return bit ? 0x00C0 : 0x0800;
    case CPU_C16: return bit ? 0x01C0 : 0x0A00;
    case CPU_C32: return bit ? 0x01C0 : 0x0C00;
    default: return 0x0000;
    }
}

void Mitsubishi::makeAddress(quint16 address, uchar *out)
{
    const uchar bytes[2] = {uchar(address >> 8), uchar(address)};
    MakeCodeToAsii(bytes, out, 2);
}

bool Mitsubishi::byteRange(IOTag *tag, quint16 *address, int *count)
{
    const _TCPUMEM mem = getCpuMem(tag->GetRegisterArea());
    const int type = tag->GetDataType();
    const int base = getBeginAddrAsCpuMem(mem, type);
    const int n = quint16(tag->GetRegisterAddress() + tag->GetOffset());
    int addr;
    // These areas pack eight points to a byte: a bit at M20 lies in byte 0x0100 + 2 = 0x0102. A
    // bit in a counter or timer takes this branch too, before the C200 limit is tested.
    if (type == 1 || mem == CPU_X || mem == CPU_Y || mem == CPU_M || mem == CPU_S || mem == CPU_NONE)
        addr = base + n / 8;
    else if (mem == CPU_C32) {
        if (n < 200)
            return false;
        // Four bytes per counter, counted from C200: C200 gives 0x0C00 + 800 - 800 = 0x0C00, and
        // C201 gives 0x0C04.
        addr = base + 4 * n - 800;
    } else
        addr = base + 2 * n;
    const int len = type == 1 ? 1 : tag->GetDataTypeLength();
    // A range may end exactly at the last byte, 0xFFFF. One byte more would wrap when the address
    // is cut to 16 bits.
    if (len <= 0 || addr + len > 0x10000)
        return false;
    *address = quint16(addr);
    *count = len;
    return true;
}

bool Mitsubishi::bitAddress(IOTag *tag, quint16 *address)
{
    const _TCPUMEM mem = getCpuMem(tag->GetRegisterArea());
    const int n = quint16(tag->GetRegisterAddress() + tag->GetOffset());
    // The byte base times eight is the number of the area's first bit: M10 gives 0x0100 * 8 + 10 =
    // 0x080A.
    const int bit = getBeginAddrAsCpuMem(mem, 1) * 8 + n;
    if (bit > 0xFFFF)
        return false;
    *address = quint16(bit);
    return true;
}

int Mitsubishi::makeReadRequest(uchar *out, quint16 address, int count)
{
    // Two bytes from D10 make STX, '0', "1014", "02", ETX and the sum, 11 characters in all. The
    // count must fit one byte, which MaxReadCount, 254, ensures for readData.
    out[0] = STX;
    out[1] = '0';
    makeAddress(address, out + 2);
    const uchar c = uchar(count);
    MakeCodeToAsii(&c, out + 6, 1);
    out[8] = ETX;
    appendSum(out, 8);
    return 11;
}

int Mitsubishi::makeWriteRequest(uchar *out, quint16 address, const uchar *data, int count)
{
    out[0] = STX;
    out[1] = '1';
    makeAddress(address, out + 2);
    const uchar c = uchar(count);
    MakeCodeToAsii(&c, out + 6, 1);
    MakeCodeToAsii(data, out + 8, count);
    // Each data byte takes two characters: with 2 bytes the ETX is at index 12 and the frame is 15
    // characters long. The caller must keep count within MaxWriteCount, as nothing here checks the
    // buffer's size.
    const int etx = 8 + 2 * count;
    out[etx] = ETX;
    appendSum(out, etx);
    return etx + 3;
}

int Mitsubishi::makeForceRequest(uchar *out, quint16 bitAddress, bool on)
{
    out[0] = STX;
    out[1] = on ? '7' : '8';
    // Force requests carry the bit address low byte first.
    makeAddress(quint16((bitAddress << 8) | (bitAddress >> 8)), out + 2);
    out[6] = ETX;
    appendSum(out, 6);
    return 9;
}

bool Mitsubishi::checkReadReply(const uchar *frame, int count)
{
    // For 2 data bytes the ETX is at index 5 and the sum at 6 and 7. The hex test comes before any
    // conversion, so damaged characters are refused and not decoded.
    const int etx = 2 * count + 1;
    if (frame[0] != STX || frame[etx] != ETX || !IsHexText(frame + 1, 2 * count)
        || !IsHexText(frame + etx + 1, 2))
        return false;
    uchar sum = 0;
    MakeAsiiToCode(frame + etx + 1, &sum, 1);
    return uchar(AddCheckSum(frame + 1, etx)) == sum;
}

bool Mitsubishi::isCanRead(IOTag *tag)
{
    quint16 address;
    int count;
    return byteRange(tag, &address, &count) && count <= MaxReadCount;
}

bool Mitsubishi::isCanWrite(IOTag *tag)
{
    const _TCPUMEM mem = getCpuMem(tag->GetRegisterArea());
    if (mem == CPU_X || (mem == CPU_C32 && tag->GetDataType() == 7))
        return false;
    quint16 address;
    int count;
    // A single bit is written by a force request, so its bit address has to fit, not its byte
    // range.
    if (tag->GetDataType() == 1)
        return bitAddress(tag, &address);
    return byteRange(tag, &address, &count) && count <= MaxWriteCount;
}

void Mitsubishi::send(int length, int replyLength)
{
    const int answer = m_line.replyWaitMs(TimeoutMs);
    // The line is settled before the write, since draining it afterwards could swallow the reply.
    // The wait starts once the request has been handed to the port.
    m_line.beforeRequest(m_port, answer);
    m_port->write(m_sendBuf, length, answer);
    m_line.sent(m_port, answer, length, replyLength);
}

bool Mitsubishi::greet()
{
    m_sendBuf[0] = ENQ;
    send(1, 1);
    uchar answer = 0;
    // Without an ACK, accept is not reached and the line stays unsettled, so the next request
    // first waits for quiet.
    return m_port->read(&answer, 1, qMax(int(GreetingTimeoutMs), m_line.leftMs())) == 1 && answer == ACK
        && m_line.accept(m_port);
}

int Mitsubishi::readData(IOTag *tag)
{
    quint16 address;
    int count;
    // These checks come before the greeting flag is taken, so a tag that cannot be addressed does
    // not use up the greeting.
    if (!m_port || !byteRange(tag, &address, &count) || count > MaxReadCount)
        return 0;
    if (g_readGreetingDue.exchange(false) && !greet())
        return 0;
    std::memset(m_recvBuf, 0, sizeof m_recvBuf);
    std::memset(m_sendBuf, 0, sizeof m_sendBuf);
    // What follows the STX: the hex characters, ETX and two sum characters, or 7 for 2 data bytes.
    const int rest = 2 * count + 3;
    send(makeReadRequest(m_sendBuf, address, count), 1 + rest);
    // A refusal is a single NAK: no need to wait out the rest of the frame.
    if (m_port->read(m_recvBuf, 1, m_line.leftMs()) != 1)
        return -2;
    if (m_recvBuf[0] != STX) {
        if (m_recvBuf[0] == NAK)
            m_line.accept(m_port); // a whole answer: the line is in step
        return 0;
    }
    if (m_port->read(m_recvBuf + 1, rest, m_line.leftMs()) != rest)
        return -2;
    if (!checkReadReply(m_recvBuf, count) || !m_line.accept(m_port))
        return 0;
    uchar data[MaxReadCount];
    MakeAsiiToCode(m_recvBuf + 1, data, count);
    uchar *buf = tag->GetReadBuffer();
    const int room = tag->GetTagBufferLength();
    if (!buf || room <= 0)
        return 0;
    if (tag->GetDataType() == 1) {
        const int n = quint16(tag->GetRegisterAddress() + tag->GetOffset());
        // The remainder picks the bit within the byte that byteRange addressed: for M20 that is
        // bit 4 of byte 0x0102.
        buf[0] = (data[0] >> (n % 8)) & 1;
    } else {
        // The tag's buffer may be shorter than the data; the surplus is cut off.
        std::memcpy(buf, data, size_t(qMin(count, room)));
    }
    return 1;
}

int Mitsubishi::writeData(IOTag *tag)
{
    DBTagObject *live = tag->GetDBTagObject();
    // isCanWrite has already run the address checks, so the results of bitAddress and byteRange
    // can be ignored below.
    if (!m_port || !live || !isCanWrite(tag))
        return 0;
    if (g_writeGreetingDue.exchange(false) && !greet())
        return 0;
    std::memset(m_recvBuf, 0, sizeof m_recvBuf);
    std::memset(m_sendBuf, 0, sizeof m_sendBuf);
    int len;
    if (tag->GetDataType() == 1) {
        quint16 bit = 0;
        bitAddress(tag, &bit);
        len = makeForceRequest(m_sendBuf, bit, tag->writeValue().toUInt() != 0);
    } else {
        quint16 address = 0;
        int count = 0;
        byteRange(tag, &address, &count);
        uchar data[MaxWriteCount] = {};
        const QByteArray bytes = tag->writeValueBytes();
        // A value shorter than the tag's length is filled up with zeros, and a longer one is cut.
        std::memcpy(data, bytes.constData(), size_t(qMin(count, bytes.size())));
        len = makeWriteRequest(m_sendBuf, address, data, count);
    }
    send(len, 1);
    if (m_port->read(m_recvBuf, 1, m_line.leftMs()) != 1)
        return 0;
    const uchar answer = m_recvBuf[0];
    // A NAK also completes the exchange and settles the line, though the write still counts as
    // failed. After any other character the line stays unsettled.
    const bool inStep = (answer == ACK || answer == NAK) && m_line.accept(m_port);
    return answer == ACK && inStep ? 1 : 0;
}
