#pragma once

#include "Vantor/drivers/ivendor.h"

class VendorPrivate;

// What every device class shares: the write queue drained before each
// reading pass, the pause after each tag, the failure count, and the
// settings loaded from the device definition. The protocol object behind it
// builds and checks the frames.
class PollingDevice : public IVendor
{
public:
    ~PollingDevice() override;

    // Loads the settings of the device definition of that name and opens
    // the port; a port that does not open is logged, the device still polls.
    virtual bool LoadData(const QString &deviceName);

    QString GetDeviceName() override;
    bool WriteIOTag(IOTag *tag) override;
    bool WriteIOTags() override;
    bool ReadIOTag(IOTag *tag) override;
    bool ReadIOTags() override;
    bool Stop() override;
    QString GetPortName() override;

    // The pause after each tag: the poll delay, at least the class's floor.
    int pauseAfterTagMs() const;
    int failureCount() const { return m_failureCount; }
    IPort *port() const { return m_port; }
    VendorPrivate *settings() const { return m_settings; }

protected:
    // Takes the port; floorMs is the least pause after each tag.
    PollingDevice(IPort *port, int floorMs, const char *openFailText);

    virtual bool protocolCanRead(IOTag *tag) = 0;
    virtual int protocolRead(IOTag *tag) = 0;
    virtual bool protocolCanWrite(IOTag *tag) = 0;
    virtual int protocolWrite(IOTag *tag) = 0;
    // Told the outcome of each protocol read.
    virtual void readDone(IOTag *tag, bool ok);
    // Told the device's reply time-out (ms, 0 for none) once it is loaded.
    virtual void replyTimeoutLoaded(int ms);

    VendorPrivate *m_settings = nullptr;

private:
    bool writeQueueEmpty();
    bool writeQueued(IOTag *tag);
    void pause(int ms); // cut short by Stop
    // Logs a write of that value the device did not take and tells it as
    // an event.
    void writeFailed(IOTag *tag, const QVariant &written);

    // Tells the host when the device goes off line or comes back.
    void noteOnline();

    int m_nextTag = 0; // where the next pass starts
    bool m_bOfflineTold = false; // port thread only
    const int m_floorMs;
    const char *const m_openFailText;
};
