#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <atomic>
#include <mutex>

class IOTag;
class IPort;
class IVendorProtocol;
class VendorPrivate;

// A device base that hands the protocol work to an exchangeable handler and
// goes off line after a failed exchange: while off line each cycle first
// tries to reconnect, at most once per reconnect interval.
class Vendor
{
public:
    enum { BufferSize = 512 };

    Vendor();
    virtual ~Vendor();
    Vendor(const Vendor &) = delete;
    Vendor &operator=(const Vendor &) = delete;

    virtual bool open();
    virtual bool initialize();
    virtual bool start();
    virtual bool stop();
    virtual bool isRunning();
    virtual bool close();
    virtual bool isRestart();
    // False from a failed exchange until a reconnect and an exchange succeed.
    virtual bool isOnLine();

    virtual QString getDeviceName();
    virtual QString getPortName();

    virtual IOTag *findIOTagByID(const QString &id);
    // Takes ownership of the tag.
    virtual void addIOTagToDeviceTagList(IOTag *tag);
    // Queues a tag of the device tag list for writing, once; any thread.
    virtual void addIOTagToDeviceTagWriteQueue(IOTag *tag);

    void clearReadBuffer();
    void clearWriteBuffer();
    unsigned char *readBuffer() { return m_readBuffer; }
    unsigned char *writeBuffer() { return m_writeBuffer; }

    virtual bool reconnect();
    virtual bool readIOTag(IOTag *tag);
    virtual bool writeIOTag(IOTag *tag);
    virtual bool readIOTags();
    virtual bool writeIOTags();
    // One cycle of the port thread: queued writes, then a reading pass.
    virtual bool doLoop();

protected:
    // Whether an exchange may go ahead: false while off line and no
    // reconnect succeeds.
    bool passOffLineGate();
    void exchangeFailed();
    void logInfo(const QString &text);

    unsigned char m_readBuffer[BufferSize] = {};
    unsigned char m_writeBuffer[BufferSize] = {};
    IPort *m_port = nullptr;                // owned
    QList<IOTag *> m_writeQueue;            // refers into m_deviceTagList
    QList<IOTag *> m_deviceTagList;         // owned
    std::atomic<bool> m_running{false};
    std::mutex m_writeQueueMutex;           // guards m_writeQueue
    IVendorProtocol *m_protocol = nullptr;  // not owned
    VendorPrivate *m_settings = nullptr;    // owned
    std::atomic<bool> m_onLine{false};
    std::atomic<bool> m_offLine{false};
    qint64 m_offLineTime = 0;               // ms since the epoch; 0 while on line
};
