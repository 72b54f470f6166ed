#pragma once

#include "Vantor/drivers/lineguard.h"

#include <QtCore/QObject>

class IOTag;
class IPort;

// The character protocol of the FX programming port: ENQ/ACK greeting, read
// '0', write '1', force on '7' and off '8', frames between STX and ETX with a
// two-character sum. One controller per line, no station address.
class Mitsubishi : public QObject
{
    Q_OBJECT
public:
    enum _TCPUMEM { CPU_NONE = 0, CPU_X = 1, CPU_Y, CPU_M, CPU_S, CPU_D, CPU_T, CPU_C16, CPU_C32 };
    enum { BufferSize = 512, STX = 0x02, ETX = 0x03, ENQ = 0x05, ACK = 0x06, NAK = 0x15 };
    enum { TimeoutMs = 1000, GreetingTimeoutMs = 5000 };
    // Byte counts whose frames fit the buffers: a read reply of 2n + 4
    // characters, a write request of 2n + 11.
    enum { MaxReadCount = (BufferSize - 4) / 2, MaxWriteCount = (BufferSize - 11) / 2 };

    explicit Mitsubishi(QObject *parent = nullptr);
    ~Mitsubishi() override;

    void setPort(IPort *port);
    IPort *getPort() const { return m_port; }
    // The device's answer time in ms; 0 keeps TimeoutMs.
    void setReplyTimeoutMs(int ms) { m_line.setReplyTimeoutMs(ms); }
    int replyTimeoutMs() const { return m_line.replyTimeoutMs(); }

    static _TCPUMEM getCpuMem(const QString &area);
    static quint16 getBeginAddrAsCpuMem(_TCPUMEM mem, int dataType);
    // Four characters, high byte first.
    static void makeAddress(quint16 address, uchar *out);

    // Byte address and byte count a tag reads or writes; false when the
    // frame cannot address it (outside the 16-bit space, or a 32-bit counter
    // below C200, which would land on the 16-bit counters).
    static bool byteRange(IOTag *tag, quint16 *address, int *count);
    // Bit address of a force request; false outside the 16-bit space.
    static bool bitAddress(IOTag *tag, quint16 *address);

    // Request frames; each gives its length.
    static int makeReadRequest(uchar *out, quint16 address, int count);
    static int makeWriteRequest(uchar *out, quint16 address, const uchar *data, int count);
    static int makeForceRequest(uchar *out, quint16 bitAddress, bool on);
    // A read reply of count data bytes: STX, 2 * count hex characters, ETX,
    // the sum as two hex characters.
    static bool checkReadReply(const uchar *frame, int count);

    bool isCanRead(IOTag *tag);
    bool isCanWrite(IOTag *tag);
    // 1 good, 0 greeting refused or reply failed its check, -2 missing or short.
    int readData(IOTag *tag);
    // 1 when the controller acknowledged, else 0.
    int writeData(IOTag *tag);

private:
    bool greet(); // ENQ, expecting ACK
    // m_sendBuf, once the line is in step; starts the wait for a reply of
    // replyLength characters.
    void send(int length, int replyLength);

    LineGuard m_line;
    uchar m_recvBuf[BufferSize] = {};
    uchar m_sendBuf[BufferSize] = {};
    IPort *m_port = nullptr;
};
