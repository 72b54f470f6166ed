#ifndef VANTOR_CORE_DEVICEINFO_H
#define VANTOR_CORE_DEVICEINFO_H

#include <QList>
#include <QString>

class QDataStream;

// One device definition of the project data file. Kind 0 is the plain record;
// serial (1) and network (2) devices add their own fields after it.
class DeviceInfoObject
{
public:
    enum Kind { KindBase = 0, KindCom = 1, KindNet = 2 };

    DeviceInfoObject();
    virtual ~DeviceInfoObject();

    // direction 1 writes, 0 reads; the kind is written by DeviceInfo::save.
    virtual void Serialize(QDataStream &stream, int direction);

    int m_nKind = KindBase;
    int m_nID = 0;
    QString m_strText2;
    QString m_strName;          // "<PROTOCOL>_..."; the protocol word picks the driver
    int m_nNumber4 = 0;
    QString m_strProtocol;
    QString m_strText6;
    int m_nNumber7 = 0;
    int m_nNumber8 = 0;         // poll delay in ms, the pause after each tag
    int m_nNumber9 = 0;
    bool m_bFlag10 = false;
    int m_nNumber11 = 0;
    QString m_strPortSettings;  // "|"-separated communication settings
    QString m_strProperty;      // not stored
};

class ComDevice : public DeviceInfoObject
{
public:
    ComDevice();
    void Serialize(QDataStream &stream, int direction) override;

    QString m_strPort;
    int m_nBaudRate = 0;
    int m_nDataBits = 0;
    float m_fStopBits = 0;
    QString m_strParity;
    int m_nLast = 0;
};

class NetDevice : public DeviceInfoObject
{
public:
    NetDevice();
    void Serialize(QDataStream &stream, int direction) override;

    QString m_strAddress;
    int m_nPort = 0;
    QString m_strText;
    int m_nNumber = 0;
};

// The project's device definitions in file order; owns them.
class DeviceInfo
{
public:
    DeviceInfo() = default;
    ~DeviceInfo();
    DeviceInfo(const DeviceInfo &) = delete;
    DeviceInfo &operator=(const DeviceInfo &) = delete;

    void save(QDataStream &stream) const;
    // Replaces the list by the definitions in the stream; false when the
    // stream ended early or held corrupt data.
    bool load(QDataStream &stream);

    DeviceInfoObject *getDeviceInfoObjectByName(const QString &name) const;
    DeviceInfoObject *getDeviceInfoObjectByID(int id) const;

    int insert(DeviceInfoObject *definition);
    int del(DeviceInfoObject *definition);   // removes and deletes
    int delAll();
    int update(DeviceInfoObject *definition);
    int getLastInsertId();

    const QList<DeviceInfoObject *> &list() const { return m_list; }

private:
    QList<DeviceInfoObject *> m_list;
};

#endif
