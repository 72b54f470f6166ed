#pragma once

#include "Vantor/drivers/modbus.h"

// Modbus over a serial line in ASCII framing: ':', the bytes and their LRC
// as hexadecimal characters, CR LF.
class ModbusASCII : public Modbus
{
    Q_OBJECT
public:
    explicit ModbusASCII(QObject *parent = nullptr);

    enum { TimeoutMs = 1000 };

    // Lengths are in characters.
    int makeMessagePackage(uchar *out, IOTag *tag, _TModbus_ReadWrite mode, quint16 *expected) override;
    bool isCanWrite(IOTag *tag) override;
    int writeData(IOTag *tag) override;
    bool isCanRead(IOTag *tag) override;
    int readData(IOTag *tag) override;

    // Two's complement of the 8-bit sum.
    static uchar getLRC(const uchar *data, int length);
    // The LRC of the first count - 1 bytes is the last one.
    static bool messageCheck(const uchar *bytes, int count);

protected:
    int readFrameBytes(uchar *dst, int count, int timeoutMs) override;
    int readFrameStart(int timeoutMs) override;
    void readFrameEnd(int timeoutMs) override;
    int checkLength() const override;
    bool checkFrame(const uchar *frame, int length) override;

private:
    bool m_nonHex = false; // the frame being read holds a character that is not a hex digit
};
