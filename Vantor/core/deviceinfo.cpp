#include "Vantor/core/deviceinfo.h"

#include "Vantor/core/streamio.h"

DeviceInfoObject::DeviceInfoObject() = default;
DeviceInfoObject::~DeviceInfoObject() = default;

void DeviceInfoObject::Serialize(QDataStream &s, int d)
{
    StreamField(s, d, m_nID);
    StreamField(s, d, m_strText2);
    StreamField(s, d, m_strName);
    StreamField(s, d, m_nNumber4);
    StreamField(s, d, m_strProtocol);
    StreamField(s, d, m_strText6);
    StreamField(s, d, m_nNumber7);
    StreamField(s, d, m_nNumber8);
    StreamField(s, d, m_nNumber9);
    StreamField(s, d, m_bFlag10);
    StreamField(s, d, m_nNumber11);
    StreamField(s, d, m_strPortSettings);
    if (!d)
        m_strProperty.clear();
}

ComDevice::ComDevice() { m_nKind = KindCom; }

void ComDevice::Serialize(QDataStream &s, int d)
{
    DeviceInfoObject::Serialize(s, d);
    StreamField(s, d, m_strPort);
    StreamField(s, d, m_nBaudRate);
    StreamField(s, d, m_nDataBits);
    StreamField(s, d, m_fStopBits);   // a float travels as an 8-byte double
    StreamField(s, d, m_strParity);
    StreamField(s, d, m_nLast);
}

NetDevice::NetDevice() { m_nKind = KindNet; }

void NetDevice::Serialize(QDataStream &s, int d)
{
    DeviceInfoObject::Serialize(s, d);
    StreamField(s, d, m_strAddress);
    StreamField(s, d, m_nPort);
    StreamField(s, d, m_strText);
    StreamField(s, d, m_nNumber);
}

DeviceInfo::~DeviceInfo() { delAll(); }

void DeviceInfo::save(QDataStream &s) const
{
    s << qint32(m_list.size());
    for (DeviceInfoObject *o : m_list) {
        s << qint32(o->m_nKind);
        o->Serialize(s, 1);
    }
}

bool DeviceInfo::load(QDataStream &s)
{
    delAll();
    qint32 count = 0;
    s >> count;
    if (count < 0)
        s.setStatus(QDataStream::ReadCorruptData);
    for (qint32 i = 0; i < count && s.status() == QDataStream::Ok; ++i) {
        qint32 kind = -1;
        s >> kind;
        DeviceInfoObject *o = nullptr;
        switch (kind) {
        case DeviceInfoObject::KindBase: o = new DeviceInfoObject; break;
        case DeviceInfoObject::KindCom: o = new ComDevice; break;
        case DeviceInfoObject::KindNet: o = new NetDevice; break;
        default: continue;   // an unknown kind has no body
        }
        o->Serialize(s, 0);
        if (s.status() != QDataStream::Ok) {
            delete o;
            break;
        }
        m_list.append(o);
    }
    return s.status() == QDataStream::Ok;
}

DeviceInfoObject *DeviceInfo::getDeviceInfoObjectByName(const QString &name) const
{
    for (DeviceInfoObject *o : m_list)
        if (o->m_strName == name)
            return o;
    return nullptr;
}

DeviceInfoObject *DeviceInfo::getDeviceInfoObjectByID(int id) const
{
    for (DeviceInfoObject *o : m_list)
        if (o->m_nID == id)
            return o;
    return nullptr;
}

int DeviceInfo::insert(DeviceInfoObject *definition)
{
    m_list.append(definition);
    return 0;
}

int DeviceInfo::del(DeviceInfoObject *definition)
{
    if (m_list.removeOne(definition))
        delete definition;
    return 0;
}

int DeviceInfo::delAll()
{
    qDeleteAll(m_list);
    m_list.clear();
    return 0;
}

int DeviceInfo::update(DeviceInfoObject *) { return 0; }
// The largest id in the list (0 when empty): a new definition takes the next.
int DeviceInfo::getLastInsertId()
{
    int last = 0;
    for (const DeviceInfoObject *o : qAsConst(m_list))
        last = qMax(last, o->m_nID);
    return last;
}
