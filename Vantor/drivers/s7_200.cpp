/*
 * Builds PPI telegrams for one tag at a time, runs the exchange over the port and stores the
 * answer in the tag's read buffer. readData and writeData each take a job reference and a function
 * code, build the job in m_sendBuf, let sendAndPoll fetch the answer's first byte, then read the
 * rest into m_recvBuf and check it. References and function codes are shared by all objects under
 * locks, but the buffers belong to one object, so its jobs must not overlap. Without a port from
 * setPort both return 0.
 */
#include "Vantor/drivers/s7_200.h"

#include "Vantor/core/dbtagobject.h"
#include "Vantor/drivers/bytehelpers.h"
#include "Vantor/drivers/comport.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/iport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QThread>

#include <cstring>
#include <mutex>

namespace {

struct AreaInfo {
    uchar code;
    quint16 db;
};

// Indexed by the Area enum, so the rows must keep its order, as must the names in getCpuMem. V
// alone carries a block number, 1.
const AreaInfo kAreas[] = {
    {0, 0},    // none
    {0x84, 1}, // V
    {0x81, 0}, // I
    {0x82, 0}, // Q
    {0x83, 0}, // M
    {0x1F, 0}, // T
    {0x1E, 0}, // C
    {0x20, 0}, // HC
    {0x06, 0}, // AI
    {0x07, 0}, // AQ
};

// High byte first: 816 (0x0330) goes out as 03 30. Bits above the low 16 are dropped.
void putWord(uchar *out, int value)
{
    out[0] = uchar(value >> 8);
    out[1] = uchar(value);
}

int startOf(IOTag *tag)
{
    return tag->GetRegisterAddress() + tag->GetOffset();
}

// Types the jobs can carry outside the timer and counter areas.
bool isPlainType(int type)
{
    return (type >= 1 && type <= 7) || type == 10;
}

bool isTimerArea(int area)
{
    return area == S7_200::AreaT || area == S7_200::AreaC || area == S7_200::AreaHC;
}

// Head of an SD2 job telegram up to the parameter block.
void makeHead(uchar *out, int le, uchar station, uchar fc, uchar ref, int paramLen, int dataLen)
{
    out[0] = S7_200::SD2;
    // le counts the bytes from byte 4 up to, but not including, the check sum. It is sent twice,
    // and it must fit one byte.
    out[1] = uchar(le);
    out[2] = uchar(le);
    out[3] = S7_200::SD2;
    out[4] = station;
    out[5] = S7_200::MasterAddress;
    out[6] = fc;
    out[7] = 0x32;
    out[8] = 0x01;
    out[9] = 0;
    out[10] = 0;
    out[11] = ref;
    out[12] = ref;
    putWord(out + 13, paramLen);
    putWord(out + 15, dataLen);
}

// Must run last, because the check sum covers the le bytes from byte 4 on. With le 27 it lands at
// byte 31 and ED at byte 32.
void makeTail(uchar *out, int le)
{
    out[le + 4] = uchar(AddCheckSum(out + 4, le));
    out[le + 5] = S7_200::ED;
}

} // namespace

S7_200::S7_200(QObject *parent)
    : QObject(parent)
{
}

S7_200::~S7_200() = default;

void S7_200::setPort(IPort *port)
{
    // A null port is ignored and the earlier one stays. The object does not own the port: its
    // destructor leaves it alone.
    if (port)
        m_port = port;
}

int S7_200::getCpuMem(const QString &area)
{
    static const char *const names[] = {"V", "I", "Q", "M", "T", "C", "HC", "AI", "AQ"};
    for (int i = 0; i < 9; ++i) {
        // Compares with the translated names, so a match depends on the translation in use. The
        // index plus 1 is the Area value: "V" is found at 0 and gives AreaV.
        if (area == QCoreApplication::translate("S7_200", names[i]))
            return i + 1;
    }
    return AreaNone;
}

bool S7_200::isCanRead(IOTag *tag)
{
    const int area = getCpuMem(tag->GetRegisterArea());
    return area != AreaNone && (isTimerArea(area) || isPlainType(tag->GetDataType()));
}

bool S7_200::isCanWrite(IOTag *tag)
{
    const int area = getCpuMem(tag->GetRegisterArea());
    const int type = tag->GetDataType();
    const int len = tag->GetDataTypeLength();
    // makeWriteRequest copies up to this length into an array of MaxWriteData bytes without a
    // check of its own, so the limit has to hold here.
    if (len <= 0 || len > MaxWriteData || area == AreaNone || area == AreaHC || area == AreaAI)
        return false;
    // Timers and counters are written as a value, never as a single bit (type 1).
    if (area == AreaT || area == AreaC)
        return type != 1;
    return isPlainType(type);
}

void S7_200::makeVarSpec(uchar *out, IOTag *tag, bool write)
{
    const int area = getCpuMem(tag->GetRegisterArea());
    const int type = tag->GetDataType();
    const int n = startOf(tag);
    int size = 0, count = 1, start = 0;
    if (area == AreaT) {
        // Timers and counters are addressed by their plain number, not by a bit position, and
        // their size code differs between reading and writing.
        size = write ? 0x04 : 0x1F;
        start = n;
    } else if (area == AreaC) {
        size = write ? 0x04 : 0x1E;
        start = n;
    } else if (area == AreaHC) {
        size = 0x20;
        start = n;
    } else if (type == 1) {
        size = 0x01;
        // Register 10 with offset 3 gives bit 83. For the other plain types the offset counts
        // bytes, as in startOf.
        start = tag->GetRegisterAddress() * 8 + tag->GetOffset(); // the offset is the bit number
    } else if (type == 2 || type == 3) {
        size = 0x02;
        count = tag->GetDataTypeLength();
        // Addresses go out in bits: byte 102 becomes 816, sent in three bytes as 00 03 30.
        start = 8 * n;
    } else if (type == 4 || type == 5) {
        size = 0x04;
        start = 8 * n;
    } else if (type == 6 || type == 7 || type == 10) {
        size = 0x06;
        start = 8 * n;
    }
    out[0] = 0x12;
    out[1] = 0x0A;
    out[2] = 0x10;
    out[3] = uchar(size);
    putWord(out + 4, count);
    putWord(out + 6, kAreas[area].db);
    out[8] = kAreas[area].code;
    out[9] = uchar(start >> 16);
    out[10] = uchar(start >> 8);
    out[11] = uchar(start);
}

int S7_200::makeReadRequest(uchar *out, IOTag *tag, uchar fc, uchar ref)
{
    // The 6 bytes that le leaves out are the four in front of byte 4, the check sum and ED. The
    // parameter length 0x0E covers bytes 17 to 30.
    const int le = ReadRequestLength - 6;
    makeHead(out, le, uchar(tag->GetDeviceAddress()), fc, ref, 0x0E, 0);
    out[17] = 0x04;
    out[18] = 0x01;
    makeVarSpec(out + 19, tag, false);
    makeTail(out, le);
    return ReadRequestLength;
}

int S7_200::makeWriteRequest(uchar *out, IOTag *tag, const QByteArray &value, uchar fc, uchar ref)
{
    const int area = getCpuMem(tag->GetRegisterArea());
    const int type = tag->GetDataType();
    // The write bytes come least significant first.
    auto byteAt = [&value](int i) { return i < value.size() ? uchar(value.at(i)) : uchar(0); };
    uchar data[MaxWriteData] = {};
    int k, bits;
    if (area == AreaT) {
        k = 5;
        bits = 40;
        // The timer value takes the last two of five bytes, high byte first; the three before it
        // stay 0. A counter does the same in three bytes.
        data[3] = byteAt(1);
        data[4] = byteAt(0);
    } else if (area == AreaC) {
        k = 3;
        bits = 24;
        data[1] = byteAt(1);
        data[2] = byteAt(0);
    } else if (type == 1) {
        k = 1;
        bits = 1;
        data[0] = byteAt(0) != 0 ? 1 : 0;
    } else if (type == 2 || type == 3) {
        k = tag->GetDataTypeLength();
        bits = 8 * k;
        // These types keep their byte order; the numeric ones below are reversed, so 34 12 goes
        // out as 12 34.
        for (int i = 0; i < k; ++i)
            data[i] = byteAt(i);
    } else {
        k = (type == 4 || type == 5) ? 2 : 4;
        bits = 8 * k;
        for (int i = 0; i < k; ++i)
            data[i] = byteAt(k - 1 - i);
    }
    // 27 bytes as in a read job, 4 of data header and k of data. The largest k, 212, gives 243,
    // which still fits the length byte.
    const int le = k + 31;
    makeHead(out, le, uchar(tag->GetDeviceAddress()), fc, ref, 0x0E, k + 4);
    out[17] = 0x05;
    out[18] = 0x01;
    makeVarSpec(out + 19, tag, true);
    out[31] = 0x00;
    out[32] = type == 1 ? 0x03 : 0x04;
    // The data length is given in bits: 1 for a bit, 16 for a two-byte value.
    putWord(out + 33, bits);
    std::memcpy(out + 35, data, size_t(k));
    makeTail(out, le);
    return le + 6;
}

int S7_200::makePoll(uchar *out, uchar station, uchar fc)
{
    out[0] = SD1;
    out[1] = station;
    out[2] = MasterAddress;
    out[3] = fc;
    out[4] = uchar(AddCheckSum(out + 1, 3));
    out[5] = ED;
    return 6;
}

int S7_200::replyDataLength(IOTag *tag)
{
    const int area = getCpuMem(tag->GetRegisterArea());
    const int type = tag->GetDataType();
    // Comes before the area tests because the status bit of a timer or counter sits in the first
    // data byte, so one byte is enough.
    if (type == 1)
        return 1;
    if (area == AreaT || area == AreaHC)
        return 5;
    if (area == AreaC)
        return 3;
    return tag->GetDataTypeLength();
}

void S7_200::storeReplyData(IOTag *tag, const uchar *d)
{
    const int area = getCpuMem(tag->GetRegisterArea());
    const int type = tag->GetDataType();
    uchar *buf = tag->GetReadBuffer();
    const int room = tag->GetTagBufferLength();
    uchar out[8] = {};
    int n;
    if (area == AreaT && type == 1) {
        out[0] = (d[0] & 0x02) ? 1 : 0;
        n = 1;
    } else if (area == AreaT) {
        // The value arrives high byte first and is stored low byte first: d[3] = 01 and d[4] = 2C
        // become 2C 01, which is 300.
        out[0] = d[4];
        out[1] = d[3];
        n = 2;
    } else if (area == AreaC && type == 1) {
        out[0] = (d[0] & 0x10) ? 1 : 0;
        n = 1;
    } else if (area == AreaC) {
        out[0] = d[2];
        out[1] = d[1];
        n = 2;
    } else if (area == AreaHC) {
        RecoverData(d + 1, out, 4);
        n = 4;
    } else if (type == 1) {
        out[0] = d[0] != 0 ? 1 : 0;
        n = 1;
    } else if (type == 2 || type == 3) {
        // Copied straight to the tag, since this data can be longer than the 8 bytes of out. The
        // tag's buffer length limits the copy.
        if (buf)
            std::memcpy(buf, d, size_t(qMin(tag->GetDataTypeLength(), room)));
        return;
    } else {
        n = (type == 4 || type == 5) ? 2 : 4;
        RecoverData(d, out, n);
    }
    if (buf)
        std::memcpy(buf, out, size_t(qMin(n, room)));
}

uchar S7_200::nextFunctionCode(uchar station)
{
    // A controller takes a frame whose bit did not change for a repeat and
    // answers it with its previous answer, so the bit must alternate in what
    // each station sees: one toggle per line and station, shared by every
    // driver object that talks on that line.
    static std::mutex lock;
    static QHash<QString, uchar> last;
    auto *com = dynamic_cast<ComPort *>(m_port);
    const QString line = com ? com->devicePath() : QString::number(quintptr(m_port), 16);
    std::lock_guard<std::mutex> guard(lock);
    // A new key starts at 0, which is not FcHigh, so the first code is 0x7C, then 0x5C, then 0x7C
    // again. The lock must cover the change too, as an insertion by another thread could move the
    // entry.
    uchar &fc = last[line + QLatin1Char('/') + QString::number(station)];
    fc = fc == FcHigh ? FcLow : FcHigh;
    return fc;
}

uchar S7_200::nextJobReference()
{
    static std::mutex lock;
    static int counter = 0;
    std::lock_guard<std::mutex> guard(lock);
    // Runs from 255 back to 1. 0 is left out, so a zeroed receive buffer can never match a
    // reference.
    counter = counter >= 255 ? 1 : counter + 1;
    return uchar(counter);
}

int S7_200::sendAndPoll(int length, uchar station, int ackTimeoutMs, int pauseAfterPollMs)
{
    m_port->write(m_sendBuf, length, SendTimeoutMs);
    uchar b = 0;
    if (m_port->read(&b, 1, ackTimeoutMs) != 1 || (b != SC && b != SD1))
        return -1;
    uchar poll[6];
    for (int i = 0; i < MaxPolls; ++i) {
        QThread::msleep(PollPauseMs);
        // Each poll takes a fresh function code, going on from the one the job itself used.
        m_port->write(poll, makePoll(poll, station, nextFunctionCode(station)), SendTimeoutMs);
        if (pauseAfterPollMs > 0)
            QThread::msleep(ulong(pauseAfterPollMs));
        if (m_port->read(&b, 1, ReadTimeoutMs) != 1)
            return -1;
        // SC means the answer is not ready yet, so polling goes on, up to MaxPolls times. Any
        // other byte is taken as the start of the answer and handed back, since it is already off
        // the line.
        if (b != SC)
            return b;
    }
    return -1;
}

int S7_200::readData(IOTag *tag)
{
    if (!m_port || !isCanRead(tag))
        return 0;
    // The checks below look at fixed positions; clearing first makes bytes that a short answer
    // does not fill read as 0 instead of as an earlier answer.
    std::memset(m_recvBuf, 0, sizeof m_recvBuf);
    std::memset(m_sendBuf, 0, sizeof m_sendBuf);
    const uchar station = uchar(tag->GetDeviceAddress());
    const uchar ref = nextJobReference();
    const int len = makeReadRequest(m_sendBuf, tag, nextFunctionCode(station), ref);
    const int first = sendAndPoll(len, station, ReadTimeoutMs, 0);
    if (first < 0)
        return 0;
    m_recvBuf[0] = uchar(first);
    if (m_port->read(m_recvBuf + 1, 3, ReadTimeoutMs) != 3)
        return 0;
    const int le = m_recvBuf[1];
    // le bytes, the check sum and ED. The largest le, 255, ends at byte 260, well inside the
    // buffer.
    if (m_port->read(m_recvBuf + 4, le + 2, ReadTimeoutMs) != le + 2)
        return 0;
    const uchar *r = m_recvBuf;
    // Besides the telegram's own checks: both length bytes agree, the
    // answer carries the data the tag needs, and it answers this job, so a
    // late answer to an earlier job is never taken for this one.
    if (r[0] != SD2 || r[3] != SD2 || r[2] != le || r[4] != MasterAddress || r[5] != station
        || r[6] != 0x08 || r[19] != 0x04 || r[20] != 0x01 || r[le + 5] != ED)
        return 0;
    if (uchar(AddCheckSum(r + 4, le)) != r[le + 4])
        return -2;
    // Data starts at byte 25 and ends before the check sum at le + 4, so a two-byte value needs le
    // of at least 23.
    if (r[21] != 0xFF || r[11] != ref || r[12] != ref || le + 4 < 25 + replyDataLength(tag))
        return 0;
    storeReplyData(tag, r + 25);
    return 1;
}

int S7_200::writeData(IOTag *tag)
{
    DBTagObject *live = tag->GetDBTagObject();
    if (!m_port || !live || !isCanWrite(tag))
        return 0;
    std::memset(m_recvBuf, 0, sizeof m_recvBuf);
    std::memset(m_sendBuf, 0, sizeof m_sendBuf);
    const uchar station = uchar(tag->GetDeviceAddress());
    const uchar ref = nextJobReference();
    const int len = makeWriteRequest(m_sendBuf, tag, tag->writeValueBytes(), nextFunctionCode(station), ref);
    // A write gets a longer wait for its acknowledgement than a read, and a pause after each poll.
    const int first = sendAndPoll(len, station, WriteAckTimeoutMs, PollPauseMs);
    if (first < 0)
        return 0;
    m_recvBuf[0] = uchar(first);
    const int rest = WriteReplyLength - 1;
    // The confirmation has a fixed length of 24 bytes, which is why the check sum and ED are
    // looked for at bytes 22 and 23.
    if (m_port->read(m_recvBuf + 1, rest, ReadTimeoutMs) != rest)
        return 0;
    const uchar *r = m_recvBuf;
    const bool ok = r[0] == SD2 && r[3] == SD2 && r[4] == MasterAddress && r[5] == station && r[6] == 0x08
        && r[23] == ED && r[22] == uchar(AddCheckSum(r + 4, 18)) && r[21] == 0xFF && r[19] == 0x05
        && r[11] == ref && r[12] == ref;
    return ok ? 1 : 0;
}
