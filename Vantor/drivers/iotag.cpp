/*
 * Holds a tag's device description, its two raw buffers and the value being written. While a
 * queued write is under way, setSending puts a fixed value in front of the live tag's, and
 * clearSending uncovers the live one again.
 */
#include "Vantor/drivers/iotag.h"

#include "Vantor/core/dbtagobject.h"

IOTag::IOTag(QObject *parent) : QObject(parent) {}

IOTag::~IOTag() = default;

IOTag &IOTag::operator=(const IOTag &other)
{
    // Without this, assigning a tag to itself would zero its buffers below.
    if (this == &other)
        return *this;
    m_deviceName = other.m_deviceName;
    m_permission = other.m_permission;
    m_deviceAddress = other.m_deviceAddress;
    m_registerArea = other.m_registerArea;
    m_registerAddress = other.m_registerAddress;
    m_dataType = other.m_dataType;
    m_offset = other.m_offset;
    m_maxValue = other.m_maxValue;
    m_minValue = other.m_minValue;
    m_initValue = other.m_initValue;
    m_scale = other.m_scale;
    m_inFrameAddress = other.m_inFrameAddress;
    m_dbTag = other.m_dbTag;
    m_tagId = other.m_tagId;
    SetTagBufferLength(other.m_bufferLength);
    return *this;
}

int IOTag::GetDataTypeLength() const
{
    switch (m_dataType) {
    case 0:
        return 0;
    case 1: case 2: case 3:
        return 1;
    case 4: case 5: case 12:
        return 2;
    case 6: case 7: case 10:
        return 4;
    case 8: case 9: case 11:
        return 8;
    default:
        // Types outside 0 to 12 have no fixed size: with a 20-byte buffer they give 20.
        return m_bufferLength;
    }
}

void IOTag::SetTagBufferLength(int length)
{
    // A negative length becomes 0. Pointers taken earlier from the buffer getters must not be used
    // after this call.
    m_bufferLength = qMax(length, 0);
    // Zero-filled rather than undefined, so a short reply never exposes old bytes.
    m_readBuffer.assign(size_t(m_bufferLength), 0);
    m_writeBuffer.assign(size_t(m_bufferLength), 0);
}

QVariant IOTag::writeValue() const
{
    // A protocol that asks twice during one exchange gets the same value, even if the live tag
    // changes meanwhile.
    if (m_sending)
        return m_sendingValue;
    return m_dbTag ? m_dbTag->GetWriteData() : QVariant();
}

QByteArray IOTag::writeValueBytes() const
{
    if (m_sending)
        return m_sendingBytes;
    return m_dbTag ? m_dbTag->GetWriteDataBytes() : QByteArray();
}

void IOTag::setSending(const QVariant &value, const QByteArray &bytes)
{
    m_sending = true;
    m_sendingValue = value;
    m_sendingBytes = bytes;
}

void IOTag::clearSending()
{
    m_sending = false;
    m_sendingValue.clear();
    m_sendingBytes.clear();
}
