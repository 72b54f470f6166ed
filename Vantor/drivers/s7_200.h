#pragma once

#include <QtCore/QObject>

class IOTag;
class IPort;

// S7 read and write jobs over PPI as master station 1: each job goes out in
// an SD2 telegram, the controller acknowledges it with 0xE5 and hands the
// answer over when polled with SD1 telegrams. The controller's station
// address is the tag's device address.
class S7_200 : public QObject
{
    Q_OBJECT
public:
    enum { BufferSize = 512, MasterAddress = 0x01 };
    enum { SD1 = 0x10, SD2 = 0x68, ED = 0x16, SC = 0xE5, FcLow = 0x5C, FcHigh = 0x7C };
    enum { SendTimeoutMs = 1000, ReadTimeoutMs = 3000, WriteAckTimeoutMs = 5000, MaxPolls = 30, PollPauseMs = 20 };
    enum Area { AreaNone = 0, AreaV, AreaI, AreaQ, AreaM, AreaT, AreaC, AreaHC, AreaAI, AreaAQ };
    enum { VarSpecLength = 12, ReadRequestLength = 33, WriteReplyLength = 24, MaxWriteData = 212 };

    explicit S7_200(QObject *parent = nullptr);
    ~S7_200() override;

    void setPort(IPort *port);
    IPort *getPort() const { return m_port; }

    static int getCpuMem(const QString &area);

    bool isCanRead(IOTag *tag);
    bool isCanWrite(IOTag *tag);
    // 1 good; 0 no acknowledgement, no answer or an answer that fails a
    // check; -2 answer with a wrong check sum.
    int readData(IOTag *tag);
    // 1 confirmed, else 0.
    int writeData(IOTag *tag);

    // Telegram parts. The function code and the job reference come from the
    // caller so that frames can be built and checked on their own.
    static void makeVarSpec(uchar *out, IOTag *tag, bool write);
    static int makeReadRequest(uchar *out, IOTag *tag, uchar fc, uchar ref);
    // The write job with the tag's write bytes; 0 when the tag has none.
    static int makeWriteRequest(uchar *out, IOTag *tag, const QByteArray &value, uchar fc, uchar ref);
    static int makePoll(uchar *out, uchar station, uchar fc);
    // Data bytes of a read answer that the tag needs.
    static int replyDataLength(IOTag *tag);
    // Answer data (from byte 25) into the tag's read buffer.
    static void storeReplyData(IOTag *tag, const uchar *data);

    // The function code the next telegram to a station carries; it
    // alternates per line and station across all drivers, starting with 0x7C.
    uchar nextFunctionCode(uchar station);
    // The next job reference, 1 to 255, counting on across all drivers.
    static uchar nextJobReference();

private:
    // Sends the job, waits for its acknowledgement and polls for the answer;
    // gives the answer's first byte, or -1.
    int sendAndPoll(int length, uchar station, int ackTimeoutMs, int pauseAfterPollMs);

    uchar m_recvBuf[BufferSize] = {};
    uchar m_sendBuf[BufferSize] = {};
    IPort *m_port = nullptr;
};
