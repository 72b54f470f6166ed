#pragma once

#include "Vantor/core/eventproducer.h"
#include "Vantor/core/tagdatatype.h"

#include <QtCore/QPointer>
#include <QtCore/QVariant>

#include <mutex>

class CGVParamObj;
class IVendor;
class Tag;

// The live value of one device-bound tag: the value last read from the
// device, the value last written towards it, and the conversions between
// device bytes and values by data type.
//
// Port threads hand it bytes while the GUI thread reads it: the values are
// kept under a lock, and the bound project tag is only ever written on the
// thread it lives in (the GUI thread), so its readers need no lock.
class DBTagObject : public EventProducer
{
public:
    DBTagObject();
    DBTagObject(const QString &id, eTagDataType dataType, ePermissionType permission, int length,
                const QVariant &value, eTagType tagType, Tag *definition);
    ~DBTagObject() override;

    // A value from the runtime. With notify the value-changed event fires and
    // the write value stays; without it the write value takes the value too.
    void SetData(const QVariant &value, bool notify);
    // Bytes read from the device (the device-side tag's read buffer).
    void SetData(const QByteArray &bytes);
    // The device took that written value: it now holds it.
    void WriteTaken(const QVariant &value);
    // The device did not take the write value: the tag shows again what
    // the device holds, as last read or taken; the project tag's start
    // value while the device has given none.
    void WriteRefused();

    // The value, after the before-read event has run.
    QVariant GetData();
    QVariant GetWriteData() const;
    QByteArray GetDataBytes() const;
    // Empty, and ok false, when the data type cannot hold the write value.
    QByteArray GetWriteDataBytes(bool *ok = nullptr) const;

    QString GetID() const { return m_id; }
    eTagDataType GetDataType() const;
    void SetDataType(eTagDataType type);
    ePermissionType GetPermissionType() const { return m_permission; }
    int GetLength() const { return m_length; }
    eTagType GetTagType() const { return m_tagType; }
    Tag *GetTagDefinition() const { return m_definition; }

    IVendor *GetVendor() const { return m_vendor; }
    void SetVendor(IVendor *vendor) { m_vendor = vendor; }
    CGVParamObj *GetParamObj() const;
    void SetParamObj(CGVParamObj *param);

protected:
    bool event(QEvent *e) override;

private:
    // The project tag takes the value on its own thread; with startValue
    // its own start value instead.
    void postProjectValue(double value, bool startValue = false);
    void applyProjectValue();

    QString m_id;
    ePermissionType m_permission = PERMISSION_READWRITE;
    int m_length = 0;
    eTagType m_tagType = TAG_TYPE_DEFAULT;
    Tag *m_definition = nullptr;
    IVendor *m_vendor = nullptr;
    QPointer<CGVParamObj> m_param; // touched on the GUI thread only

    mutable std::mutex m_mutex; // guards the members below
    eTagDataType m_dataType = TAG_DT_BIT1;
    QVariant m_value;
    QVariant m_writeValue;
    QVariant m_deviceValue;
    double m_pendingProjectValue = 0;
    bool m_pendingStartValue = false;
    bool m_projectUpdatePosted = false;
};
