#pragma once

#include "Vantor/drivers/modbus.h"

// Modbus over a serial line in RTU framing: the frame ends in CRC-16/MODBUS,
// low-order byte first.
class ModbusRTU : public Modbus
{
    Q_OBJECT
public:
    explicit ModbusRTU(QObject *parent = nullptr);

    enum { TimeoutMs = 100 };

    int makeMessagePackage(uchar *out, IOTag *tag, _TModbus_ReadWrite mode, quint16 *expected) override;
    bool isCanWrite(IOTag *tag) override;
    int writeData(IOTag *tag) override;
    bool isCanRead(IOTag *tag) override;
    int readData(IOTag *tag) override;

    // The CRC over length bytes does hold the last two bytes.
    static bool messageCheck(const uchar *frame, qint16 length);
    // CRC-16/MODBUS with its two bytes exchanged: the high half is sent first.
    static quint16 crc16(const uchar *data, int length);

protected:
    int checkLength() const override;
    bool checkFrame(const uchar *frame, int length) override;
};
