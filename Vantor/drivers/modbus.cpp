/*
 * Turns tags into Modbus requests, checks serial replies and stores the data read, and also groups
 * neighbouring tags into block reads. serialRead and serialWrite go through serialExchange, which
 * has the frame built, sends it and hands over to readSerialReply; a good read ends in
 * storeReplyData. Framing is left to hooks whose defaults here build no frame and check nothing.
 * The request's station, function code, address and quantity or value must stand at the start of
 * m_frameBuf before a reply is read, because the reply is compared with them.
 */
#include "Vantor/drivers/modbus.h"

#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/tagdatatype.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/iport.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <limits>
#include <cstring>

namespace {

bool isBitArea(int area)
{
    return area == Modbus::AreaDO || area == Modbus::AreaDI;
}

bool isRegisterArea(int area)
{
    return area == Modbus::AreaAI || area == Modbus::AreaAO;
}

// Text-like types travel in their own byte order, not as numbers.
bool isByteStringType(int type)
{
    return type == TAG_DT_STRING || type == TAG_DT_BCD;
}

int areaOf(IOTag *tag)
{
    return Modbus::getCpuMem(tag->GetRegisterArea());
}

int startOf(IOTag *tag)
{
    return tag->GetRegisterAddress() + tag->GetOffset();
}

// The function code and quantity of a tag in the given area: the area
// lookup goes through the translations, so a request looks it up once.
int funcodeIn(int area, IOTag *tag, _TModbus_ReadWrite mode)
{
    if (mode == MODBUS_READ) {
        // Indexed by area number, where AI is 3 and AO is 4: input registers are read with code 4
        // and output registers with code 3.
        static const int readCodes[] = {0, 1, 2, 4, 3};
        return readCodes[area];
    }
    if (mode != MODBUS_WRITE)
        return 0;
    const int len = tag->GetDataTypeLength();
    if (area == Modbus::AreaDO)
        return tag->GetDataType() == TAG_DT_BIT1 ? 5 : 15;
    // A value of up to two bytes fits one register and uses code 6; a four-byte value needs code
    // 16.
    if (area == Modbus::AreaAO)
        return len <= 2 && len > 0 ? 6 : 16;
    return 0;
}

int regNumIn(int area, IOTag *tag)
{
    const int len = tag->GetDataTypeLength();
    // In a bit area, a type other than the single bit takes eight points for each byte, so a
    // two-byte type covers 16 coils.
    if (isBitArea(area))
        return tag->GetDataType() == TAG_DT_BIT1 ? len : 8 * len;
    // Rounded up to whole registers: three bytes take two registers.
    if (isRegisterArea(area))
        return (len + 1) / 2;
    return 0;
}

// The value bytes of a write, and their count.
int writeValueBytes(IOTag *tag, int funcode, int quantity, uchar *out)
{
    const QVariant value = tag->writeValue();
    const int type = tag->GetDataType();
    const int len = tag->GetDataTypeLength();
    switch (funcode) {
    case 5: // one coil
        out[0] = (value.toUInt() & 0xff) == 1 ? 0xff : 0x00;
        out[1] = 0x00;
        return 2;
    case 6: { // one register; a one-byte type goes to its low byte
        // The padding gives a one-byte type a zero high byte. The value 0x1234 arrives as 34 12
        // and is sent as 12 34.
        const QByteArray le = TagData::valueToBytes(type, value).leftJustified(2, '\0');
        out[0] = uchar(le[1]);
        out[1] = uchar(le[0]);
        return 2;
    }
    case 15: { // coils, least significant bit first, as reads take them
        // Padding and truncation make the array exactly len bytes, so the copy cannot read past
        // its end.
        const QByteArray le = TagData::valueToBytes(type, value).leftJustified(len, '\0', true);
        std::memcpy(out, le.constData(), size_t(len));
        return len;
    }
    case 16: {
        const int count = 2 * quantity;
        // Filled up to whole registers: a three-byte text takes two registers and ends in a zero
        // byte.
        const QByteArray bytes = TagData::valueToBytes(type, value).leftJustified(count, '\0', true);
        std::memcpy(out, bytes.constData(), size_t(count));
        // Numbers go lowest word first, each word high byte first.
        if (!isByteStringType(type)) {
            // For 0x11223344 the bytes 44 33 22 11 become 33 44 11 22.
            for (int i = 0; i + 1 < count; i += 2)
                std::swap(out[i], out[i + 1]);
        }
        return count;
    }
    }
    return 0;
}

} // namespace

Modbus::Modbus(QObject *parent) : QObject(parent) {}

Modbus::~Modbus() = default;

int Modbus::makeMessagePackage(uchar *, IOTag *, _TModbus_ReadWrite, quint16 *)
{
    return 0;
}

bool Modbus::isCanWrite(IOTag *)
{
    return false;
}

int Modbus::writeData(IOTag *)
{
    return 0;
}

bool Modbus::isCanRead(IOTag *)
{
    return false;
}

int Modbus::readData(IOTag *)
{
    return 0;
}

int Modbus::getCpuMem(const QString &area)
{
    static const char *const names[] = {"DO", "DI", "AI", "AO"};
    for (int i = 0; i < 4; ++i) {
        // The area text is matched in its translated form. The order of the names is fixed, since
        // the index plus one is the area number used for lookups elsewhere.
        if (area == QCoreApplication::translate("Modbus", names[i]))
            return i + 1;
    }
    return AreaNone;
}

int Modbus::getFuncode(IOTag *tag, _TModbus_ReadWrite mode)
{
    return funcodeIn(areaOf(tag), tag, mode);
}

int Modbus::getRegNum(IOTag *tag)
{
    return regNumIn(areaOf(tag), tag);
}

int Modbus::replyByteCount(IOTag *tag)
{
    const int area = areaOf(tag);
    const int n = regNumIn(area, tag);
    // Bits are packed eight to a byte and rounded up, so 16 coils need 2 bytes; 3 registers need
    // 6.
    return isBitArea(area) ? (n + 7) / 8 : 2 * n;
}

void Modbus::setPort(IPort *port)
{
    // A null port leaves the current one in place.
    if (port)
        m_port = port;
}

int Modbus::makePdu(uchar *out, IOTag *tag, _TModbus_ReadWrite mode)
{
    const int area = areaOf(tag);
    const int funcode = funcodeIn(area, tag, mode);
    const int address = startOf(tag);
    const int quantity = regNumIn(area, tag);
    out[0] = uchar(funcode);
    // Address and quantity go out high byte first: address 300 is sent as 01 2C.
    out[1] = uchar(address >> 8);
    out[2] = uchar(address);
    if (mode == MODBUS_READ) {
        out[3] = uchar(quantity >> 8);
        out[4] = uchar(quantity);
        return 5;
    }
    // Codes 5 and 6 carry no quantity, only a two-byte value, so the request is 5 bytes long.
    if (funcode == 5 || funcode == 6)
        return 3 + writeValueBytes(tag, funcode, quantity, out + 3);
    if (funcode != 15 && funcode != 16)
        return 3;
    const int count = funcode == 15 ? (quantity + 7) / 8 : 2 * quantity;
    // Tested before any value byte is written, so an oversized tag cannot run past the frame. 123
    // registers make 246 bytes and still fit; 124 make 248 and give 0 in place of a length.
    if (count > 246) // no room in one frame
        return 0;
    out[3] = uchar(quantity >> 8);
    out[4] = uchar(quantity);
    out[5] = uchar(count);
    return 6 + writeValueBytes(tag, funcode, quantity, out + 6);
}

void Modbus::storeReplyData(IOTag *tag, int funcode, const uchar *data, int count)
{
    uchar *buffer = tag->GetReadBuffer();
    const int room = tag->GetTagBufferLength();
    const int type = tag->GetDataType();
    // The smaller of the two counts keeps a long reply inside the tag's buffer; an empty buffer or
    // reply stores nothing.
    const int n = std::min(count, room);
    if (n <= 0)
        return;
    // Coils and inputs already arrive with the lowest point in the lowest bit, so their bytes are
    // not swapped.
    if (funcode == 1 || funcode == 2) {
        std::memcpy(buffer, data, size_t(n));
        if (type == TAG_DT_BIT1)
            buffer[0] &= 1;
        return;
    }
    // Registers: a one-byte type is the register's low byte; numbers and
    // blocks become least significant byte first; text keeps its order.
    if (tag->GetDataTypeLength() == 1 && count >= 2) {
        buffer[0] = type == TAG_DT_BIT1 ? (data[1] & 1) : data[1];
        return;
    }
    std::memcpy(buffer, data, size_t(n));
    if (!isByteStringType(type)) {
        for (int i = 0; i + 1 < n; i += 2)
            std::swap(buffer[i], buffer[i + 1]);
    }
}

bool Modbus::isWritableArea(IOTag *tag)
{
    const int area = areaOf(tag);
    return area != AreaDI && area != AreaAI;
}

int Modbus::serialExchange(IOTag *tag, _TModbus_ReadWrite mode, int answerMs)
{
    std::memset(m_recvBuf, 0, sizeof m_recvBuf);
    std::memset(m_sendBuf, 0, sizeof m_sendBuf);
    quint16 expected = 0;
    // makeMessagePackage also reports the expected reply length, which only sets how long to wait.
    // A length of 0 ends the exchange before anything is sent.
    const int length = makeMessagePackage(m_sendBuf, tag, mode, &expected);
    if (length == 0 || !m_port)
        return 0;
    sendSerialRequest(length, answerMs, expected);
    return readSerialReply(mode, mode == MODBUS_READ ? replyByteCount(tag) : 0);
}

int Modbus::serialRead(IOTag *tag, int answerMs)
{
    const int result = serialExchange(tag, MODBUS_READ, answerMs);
    // readSerialReply has already matched the byte count in m_recvBuf[2] with the tag's own, and
    // the data follows it.
    if (result == 1)
        storeReplyData(tag, m_frameBuf[1], m_recvBuf + 3, m_recvBuf[2]);
    return result;
}

int Modbus::serialWrite(IOTag *tag, int answerMs)
{
    // A missing or short reply, -2 from the exchange, becomes a plain 0 for writes.
    return serialExchange(tag, MODBUS_WRITE, answerMs) == 1 ? 1 : 0;
}

int Modbus::readSerialReply(_TModbus_ReadWrite mode, int dataBytes)
{
    const uchar station = m_frameBuf[0];
    const uchar funcode = m_frameBuf[1];
    // A result other than 1 is passed straight on as the outcome of the exchange.
    const int started = readFrameStart(m_line.leftMs());
    if (started != 1)
        return started;
    // Station, function code and the byte count (read) or the first byte of
    // the echoed address (write); an exception code takes that place.
    const int head = mode == MODBUS_READ ? 3 : 2;
    if (readFrameBytes(m_recvBuf, head, m_line.leftMs()) < head)
        return -2;
    // An exception repeats the function code with its top bit set: a refused code 3 comes back as
    // 0x83.
    const bool exception = m_recvBuf[1] == (funcode | 0x80);
    if (m_recvBuf[0] != station || (!exception && m_recvBuf[1] != funcode))
        return 0;
    // The count is compared with the one requested before more is read, so the device's figure
    // never sets the read length.
    if (!exception && mode == MODBUS_READ && m_recvBuf[2] != dataBytes)
        return 0;
    // The rest: the data (read), the echo after its first two bytes (write)
    // or, for an exception, what is left of its code; then the check.
    int rest = checkLength();
    // Reading two registers takes 3 bytes of head, then 4 of data plus the check. An exception to
    // a read already has its code in the head, so only the check is left.
    if (mode == MODBUS_READ)
        rest += exception ? 0 : dataBytes;
    else
        rest += exception ? 1 : 4;
    if (readFrameBytes(m_recvBuf + head, rest, m_line.leftMs()) < rest)
        return -2;
    readFrameEnd(m_line.leftMs());
    // The line is accepted before exceptions are sorted out: a refusal that arrived whole leaves
    // it in step, and the next request need not wait for quiet.
    if (!checkFrame(m_recvBuf, head + rest) || !m_line.accept(m_port))
        return 0;
    if (exception)
        return 0;
    // A write is confirmed by the echo of its address and quantity or value.
    if (mode == MODBUS_WRITE && std::memcmp(m_recvBuf + 2, m_frameBuf + 2, 4) != 0)
        return 0;
    return 1;
}

void Modbus::sendSerialRequest(int length, int answerMs, int replyLength)
{
    // Leftovers of a failed exchange must be dropped before the write; later, this request's own
    // reply could be lost with them.
    m_line.beforeRequest(m_port, answerMs);
    m_port->write(m_sendBuf, length, answerMs);
    m_line.sent(m_port, answerMs, length, replyLength);
}

int Modbus::readFrameBytes(uchar *dst, int count, int timeoutMs)
{
    return m_port ? m_port->read(dst, count, timeoutMs) : 0;
}

int Modbus::readFrameStart(int)
{
    // With no start mark to look for, the reply is taken to begin at the next byte.
    return 1;
}

void Modbus::readFrameEnd(int) {}

int Modbus::checkLength() const
{
    return 0;
}

bool Modbus::checkFrame(const uchar *, int)
{
    return true;
}

void Modbus::insertBlockReadTagToReadList(QList<IOTag *> &list)
{
    // One prefix for each area in the order of the area numbers, as the index is area - 1.
    static const char *const prefixes[] = {"block_0x_%1", "block_1x_%1", "block_3x_%1", "block_4x_%1"};
    for (int area = AreaDO; area <= AreaAO; ++area) {
        QList<IOTag *> group;
        // Blocks already prepended for an earlier area carry that area's name, so they do not join
        // a later group.
        for (IOTag *tag : qAsConst(list)) {
            if (areaOf(tag) == area)
                group.append(tag);
        }
        if (group.size() < (area == AreaDO ? 1 : 2))
            continue;
        const bool bits = isBitArea(area);
        auto endOf = [bits](IOTag *tag) {
            const int len = tag->GetDataTypeLength();
            return startOf(tag) + (bits ? len : (len + 1) / 2);
        };
        const int window = bits ? 1024 : 100;
        // Starting from the window size caps the first window's start. Registers 500 to 509 are
        // counted from 100: the first four windows hold no tag and make no block, and the fifth
        // starts at 500.
        int lowest = window;
        int highest = std::numeric_limits<int>::min();
        for (IOTag *tag : qAsConst(group)) {
            lowest = std::min(lowest, startOf(tag));
            highest = std::max(highest, bits ? startOf(tag) : endOf(tag));
        }
        const int span = bits ? highest - lowest + 1 : highest - lowest;
        // Rounded up: registers spanning 250 addresses get three windows, of 100, 100 and 50.
        const int windows = (highest - lowest + window - 1) / window;
        int remaining = span;
        for (int k = 0; k < windows; ++k, remaining -= window) {
            const int from = lowest + k * window;
            const int to = from + std::min(remaining, window);
            IOTag *block = nullptr;
            int blockStart = 0;
            int blockEnd = 0;
            for (IOTag *tag : qAsConst(group)) {
                const int start = startOf(tag);
                const int end = endOf(tag);
                // A tag can match two windows, for instance registers 99 and 100 when the windows
                // meet at 100. The later block then replaces the earlier one as the tag's block.
                if (!((start >= from && start < to) || (end >= from && end < to)))
                    continue;
                if (!block) {
                    // The block takes its device, permission and area from the first tag, so the
                    // list should hold the tags of one device.
                    IOTag *first = group.first();
                    block = new IOTag;
                    // The window number is written as four hex digits: window 10 of area AO is
                    // "block_4x_000a".
                    block->SetTagID(QString::fromLatin1(prefixes[area - 1]).arg(k, 4, 16, QLatin1Char('0')));
                    block->SetDeviceName(first->GetDeviceName());
                    block->SetPermissionType(first->GetPermissionType());
                    block->SetDeviceAddress(first->GetDeviceAddress());
                    block->SetRegisterArea(first->GetRegisterArea());
                    block->SetDataType(TAG_DT_BLOCK);
                    block->SetOffset(0);
                    block->SetMaxValue(bits ? 1 : 65536);
                    block->SetMinValue(0);
                    block->SetInitializeValue(0);
                    block->SetScale(1.0f);
                    block->SetInFrameAddress(-1);
                    block->setBlockReadTagId(QStringLiteral("block"));
                    block->setReadBlockReadTagSuccess(false);
                    // Prepending puts blocks ahead of the tags they cover. The loop runs over
                    // group, so changing list here does not disturb it.
                    list.prepend(block);
                    blockStart = start;
                    blockEnd = end;
                }
                // The range grows to take in the whole of each tag, even where it reaches past the
                // window's edge.
                blockStart = std::min(blockStart, start);
                blockEnd = std::max(blockEnd, end);
                tag->setBlockReadTagId(block->GetTagID());
                tag->setReadBlockReadTagSuccess(false);
                tag->setBlockReadTag(block);
            }
            if (block) {
                // Set only now, when the range is final. Registers 100 up to but not including 150
                // give address 100 and a buffer of 100 bytes.
                block->SetRegisterAddress(blockStart);
                block->SetTagBufferLength(bits ? (blockEnd - blockStart + 7) / 8 : 2 * (blockEnd - blockStart));
            }
        }
    }
}
