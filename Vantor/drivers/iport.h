#pragma once

#include <QtCore/QtGlobal>

class QString;
class QStringList;

// A communication line under a driver: opened once with its settings, then
// used in request/response pairs from the port thread.
class IPort
{
public:
    enum PortType { PortUnknown = 0, PortSerial = 1, PortTcp = 2 };

    virtual ~IPort();
    virtual bool open(QString name, QStringList settings) = 0;
    virtual bool reOpen();
    // Gathers up to length bytes within timeoutMs; gives the count placed.
    virtual int read(uchar *buffer, int length, int timeoutMs) = 0;
    virtual int write(uchar *buffer, int length, int timeoutMs) = 0;
    // Reads and drops whatever arrives until the line has been quiet for
    // quietMs, giving up after maxMs; gives the number of bytes dropped.
    int settle(int quietMs, int maxMs);
    virtual bool close() = 0;
    // The protocol read a whole reply to its request over the link.
    virtual void replied();
    virtual int getPortType();
    // How long bytes characters take on the line at its rate and frame
    // format, rounded up; 0 where the link has no such rate.
    virtual int transferMs(int bytes) const;
};
