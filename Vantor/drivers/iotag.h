#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <vector>

class DBTagObject;

// The device-side description of one tag, held in its driver's tag list.
class IOTag : public QObject
{
public:
    explicit IOTag(QObject *parent = nullptr);
    ~IOTag() override;

    QString GetTagID() const { return m_tagId; }
    void SetTagID(const QString &id) { m_tagId = id; }

    // Copies the description and the buffer length; the buffers are fresh
    // and the block-read fields are left as they are.
    IOTag &operator=(const IOTag &other);

    QString GetDeviceName() const { return m_deviceName; }
    void SetDeviceName(const QString &name) { m_deviceName = name; }
    int GetPermissionType() const { return m_permission; }
    void SetPermissionType(int permission) { m_permission = permission; }
    int GetDeviceAddress() const { return m_deviceAddress; }
    void SetDeviceAddress(int address) { m_deviceAddress = address; }
    QString GetRegisterArea() const { return m_registerArea; }
    void SetRegisterArea(const QString &area) { m_registerArea = area; }
    int GetRegisterAddress() const { return m_registerAddress; }
    void SetRegisterAddress(int address) { m_registerAddress = address; }
    int GetDataType() const { return m_dataType; }
    void SetDataType(int type) { m_dataType = type; }
    int GetOffset() const { return m_offset; }
    void SetOffset(int offset) { m_offset = offset; }
    int GetMaxValue() const { return m_maxValue; }
    void SetMaxValue(int value) { m_maxValue = value; }
    int GetMinValue() const { return m_minValue; }
    void SetMinValue(int value) { m_minValue = value; }
    int GetInitializeValue() const { return m_initValue; }
    void SetInitializeValue(int value) { m_initValue = value; }
    float GetScale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }
    int GetInFrameAddress() const { return m_inFrameAddress; }
    void SetInFrameAddress(int address) { m_inFrameAddress = address; }
    DBTagObject *GetDBTagObject() const { return m_dbTag; }
    void SetDBTagObject(DBTagObject *tag) { m_dbTag = tag; }

    QString getBlockReadTagId() const { return m_blockReadTagId; }
    void setBlockReadTagId(const QString &id) { m_blockReadTagId = id; }
    bool isReadBlockReadTagSuccess() const { return m_blockReadSuccess; }
    void setReadBlockReadTagSuccess(bool ok) { m_blockReadSuccess = ok; }
    IOTag *getBlockReadTag() const { return m_blockReadTag; }
    void setBlockReadTag(IOTag *tag) { m_blockReadTag = tag; }

    // Byte length of the data type; the buffer length for the text, BCD and
    // block types.
    int GetDataTypeLength() const;

    // New read and write buffers of that length.
    void SetTagBufferLength(int length);
    int GetTagBufferLength() const { return m_bufferLength; }
    uchar *GetReadBuffer() { return m_readBuffer.data(); }
    uchar *GetWriteBuffer() { return m_writeBuffer.data(); }

    // The value a protocol writes: that of the queued write the port thread
    // is sending, else the live tag's write value.
    QVariant writeValue() const;
    QByteArray writeValueBytes() const;
    // Port thread only, around the exchange of one queued write.
    void setSending(const QVariant &value, const QByteArray &bytes);
    void clearSending();

private:
    QString m_deviceName;
    int m_permission = 0;
    int m_deviceAddress = 0;
    QString m_registerArea;
    int m_registerAddress = 0;
    int m_dataType = 0;
    int m_offset = 0;
    int m_maxValue = 0;
    int m_minValue = 0;
    int m_initValue = 0;
    float m_scale = 0;
    int m_inFrameAddress = 0;
    DBTagObject *m_dbTag = nullptr;
    QString m_blockReadTagId;
    bool m_blockReadSuccess = false;
    IOTag *m_blockReadTag = nullptr;
    QString m_tagId;
    int m_bufferLength = 0;
    std::vector<uchar> m_readBuffer;
    std::vector<uchar> m_writeBuffer;
    bool m_sending = false;
    QVariant m_sendingValue;
    QByteArray m_sendingBytes;
};
