#pragma once

#include "Vantor/drivers/lineguard.h"

#include <QtCore/QList>
#include <QtCore/QObject>

class IOTag;
class IPort;

enum _TModbus_ReadWrite { MODBUS_READ = 1, MODBUS_WRITE = 2 };

// The protocol data unit shared by the Modbus transports: register areas,
// function codes, quantities, write values, reply data and block reads.
class Modbus : public QObject
{
    Q_OBJECT
public:
    enum { BufferSize = 512 };
    enum Area { AreaNone = 0, AreaDO = 1, AreaDI = 2, AreaAI = 3, AreaAO = 4 };

    explicit Modbus(QObject *parent = nullptr);
    ~Modbus() override;

    // Builds the request for mode into out; gives its length and the length
    // of the expected reply in *expected.
    virtual int makeMessagePackage(uchar *out, IOTag *tag, _TModbus_ReadWrite mode, quint16 *expected);
    virtual bool isCanWrite(IOTag *tag);
    // 1 for a confirmed write, 0 otherwise.
    virtual int writeData(IOTag *tag);
    virtual bool isCanRead(IOTag *tag);
    // 1 for a good reply, 0 for a reply that fails its checks or is an
    // exception, -2 for a missing or short reply.
    virtual int readData(IOTag *tag);

    static int getCpuMem(const QString &area);
    static int getFuncode(IOTag *tag, _TModbus_ReadWrite mode);
    // Coils for the bit areas, registers for the register areas.
    static int getRegNum(IOTag *tag);

    void setPort(IPort *port);
    IPort *getPort() const { return m_port; }
    // The device's answer time in ms on a serial line; 0 keeps the
    // transport's own.
    void setReplyTimeoutMs(int ms) { m_line.setReplyTimeoutMs(ms); }
    int replyTimeoutMs() const { return m_line.replyTimeoutMs(); }

    // Adds one block tag per window of neighbouring tags of an area at the
    // front of the list and links the member tags to it.
    static void insertBlockReadTagToReadList(QList<IOTag *> &list);

    // The protocol data unit from the function code on; gives its length, 0
    // when the tag cannot be framed (no function code, too long).
    static int makePdu(uchar *out, IOTag *tag, _TModbus_ReadWrite mode);
    // Data bytes a good read reply carries.
    static int replyByteCount(IOTag *tag);
    // Reply data (after the byte count) into the tag's read buffer.
    static void storeReplyData(IOTag *tag, int funcode, const uchar *data, int count);

protected:
    // Writes are refused for the input areas DI and AI.
    static bool isWritableArea(IOTag *tag);
    // One serial request and its reply (RTU and ASCII framing alike), the
    // device given answerMs to start answering; a good read reply lands in
    // the tag's read buffer.
    int serialRead(IOTag *tag, int answerMs);
    int serialWrite(IOTag *tag, int answerMs);
    int serialExchange(IOTag *tag, _TModbus_ReadWrite mode, int answerMs);
    // Reads a serial reply to the request in m_frameBuf (station address
    // first) into m_recvBuf within the wait the request started: the head,
    // then the data or the exception code, then the check. Gives 1, 0 or -2
    // as readData does.
    int readSerialReply(_TModbus_ReadWrite mode, int dataBytes);
    // Sends the request in m_sendBuf on a serial line and starts the wait
    // for its reply of replyLength characters. After an exchange that went
    // wrong the line is first left to fall quiet, so that a late answer is
    // dropped rather than taken for the answer to this request.
    void sendSerialRequest(int length, int answerMs, int replyLength);
    // The device's answer time on a serial line, else fixedMs.
    int serialWaitMs(int fixedMs) const { return m_line.replyWaitMs(fixedMs); }
    // Reads count frame bytes from the port; the ASCII framing reads and
    // decodes characters. Gives the number of bytes.
    virtual int readFrameBytes(uchar *dst, int count, int timeoutMs);
    // Frame start and end around the bytes (the ASCII ':' and CR LF); the
    // start gives 1, 0 or -2 as readData does.
    virtual int readFrameStart(int timeoutMs);
    virtual void readFrameEnd(int timeoutMs);
    virtual int checkLength() const;
    virtual bool checkFrame(const uchar *frame, int length);

    uchar m_recvBuf[BufferSize] = {};
    uchar m_sendBuf[BufferSize] = {};
    uchar m_frameBuf[BufferSize] = {};
    IPort *m_port = nullptr;
    LineGuard m_line;
};
