#pragma once

#include "Vantor/drivers/modbus.h"

// Modbus over TCP with the MBAP header. Each request carries a new
// transaction id, and replies to earlier requests are passed over.
class TCPIPModbus : public Modbus
{
    Q_OBJECT
public:
    explicit TCPIPModbus(QObject *parent = nullptr);

    enum { TimeoutMs = 1000 };

    int makeMessagePackage(uchar *out, IOTag *tag, _TModbus_ReadWrite mode, quint16 *expected) override;
    bool isCanWrite(IOTag *tag) override;
    int writeData(IOTag *tag) override;
    bool isCanRead(IOTag *tag) override;
    int readData(IOTag *tag) override;

    quint16 transactionId() const { return m_transactionId; }

private:
    int exchange(IOTag *tag, _TModbus_ReadWrite mode);

    quint16 m_transactionId = 0; // of the last request
};
