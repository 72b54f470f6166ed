/*
 * Joins the polling of PollingDevice to one protocol object: the base decides when a tag is read
 * or written and judges the result, and the overrides here pass each exchange on to m_protocol.
 * Compile-time tests on Protocol add the Modbus steps and the reply time-out where they apply.
 * Base and protocol use the same port, which the base deletes.
 */
#pragma once

#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/modbus.h"
#include "Vantor/drivers/pollingdevice.h"

#include <type_traits>
#include <utility>

// A device class over one protocol object, which talks through the
// device's port. Modbus devices also group block reads when they start and
// keep each tag's block-read flag.
template <class Protocol>
class ProtocolDevice : public PollingDevice
{
public:
    bool Start() override
    {
        if constexpr (kModbus)
            Modbus::insertBlockReadTagToReadList(m_deviceTagList);
        m_running = true;
        return true;
    }

    Protocol &protocol() { return m_protocol; }

protected:
    ProtocolDevice(IPort *port, int floorMs, const char *openFailText)
        : PollingDevice(port, floorMs, openFailText)
    {
        m_protocol.setPort(port);
    }

    bool protocolCanRead(IOTag *tag) override { return m_protocol.isCanRead(tag); }
    int protocolRead(IOTag *tag) override { return m_protocol.readData(tag); }
    bool protocolCanWrite(IOTag *tag) override { return m_protocol.isCanWrite(tag); }
    int protocolWrite(IOTag *tag) override { return m_protocol.writeData(tag); }
    void readDone(IOTag *tag, bool ok) override
    {
        if constexpr (kModbus)
            tag->setReadBlockReadTagSuccess(ok);
    }
    void replyTimeoutLoaded(int ms) override
    {
        // For a protocol without that setter the call is not compiled at all, and the loaded
        // time-out is ignored.
        if constexpr (HasReplyTimeout<Protocol>::value)
            m_protocol.setReplyTimeoutMs(ms);
    }

private:
    template <class P, class = void>
    struct HasReplyTimeout : std::false_type {};
    // Chosen only when a call of setReplyTimeoutMs with an int would compile; otherwise the false
    // case above stands.
    template <class P>
    struct HasReplyTimeout<P, std::void_t<decltype(std::declval<P &>().setReplyTimeoutMs(0))>> : std::true_type {};

    static constexpr bool kModbus = std::is_base_of<Modbus, Protocol>::value;
    // Destroyed before the base destructor deletes the port, so the protocol does not outlive it.
    Protocol m_protocol;
};
