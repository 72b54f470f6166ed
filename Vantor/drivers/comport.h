#pragma once

#include "Vantor/drivers/iport.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

class QSerialPort;

// A serial line. The line is opened where the project loads to check the
// settings, and again on the port thread at its first exchange: the line
// object belongs to the thread that uses it.
class ComPort : public QObject, public IPort
{
    Q_OBJECT
public:
    ComPort();
    ~ComPort() override;

    // settings: baud rate, data bits, parity text, stop bits.
    bool open(QString name, QStringList settings) override;
    bool reOpen() override;
    int read(uchar *buffer, int length, int timeoutMs) override;
    // Drops whatever is pending before it sends, so a late answer to an
    // earlier request is never taken for the answer to this one.
    int write(uchar *buffer, int length, int timeoutMs) override;
    bool close() override;
    int getPortType() override;
    // A start bit, the data bits, the parity bit and the stop bits per
    // character, at the baud rate open applied.
    int transferMs(int bytes) const override;

    // The line's settings as open applied them.
    QString devicePath() const { return m_devicePath; }
    qint32 baudRate() const { return m_baudRate; }
    int dataBits() const { return m_dataBits; }
    int parity() const { return m_parity; }     // QSerialPort::Parity
    int stopBits() const { return m_stopBits; } // QSerialPort::StopBits

private:
    QSerialPort *line(); // the line of the calling thread, opened
    QSerialPort *openLine();
    void releaseLine();
    void dropFailedLine(QSerialPort *serial); // when it reports a failure

    QSerialPort *m_serial = nullptr;
    QByteArray m_pending;
    bool m_configured = false;
    QString m_devicePath;
    qint32 m_baudRate = 9600;
    int m_dataBits = 8;
    int m_parity = 0;
    int m_stopBits = 1;
};
