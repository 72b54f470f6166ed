#ifndef VANTOR_CORE_GVPARAMOBJ_H
#define VANTOR_CORE_GVPARAMOBJ_H

#include "kernel/items/xmlnodereaders.h"
#include "kernel/items/fany.h"

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>

class QDataStream;
class QDomElement;
class QVariant;

// One project tag as the project data file stores it, with its live value and
// the statistics buffers of the history recording.
class CGVParamObj : public QObject, public CXmlNodeReaders
{
public:
    enum { SecondSamples = 600, MinuteSamples = 60 };
    enum Kind { KindRealTime = 0, KindGlobal = 1, KindSystem = 2 };

    explicit CGVParamObj(QObject *parent = nullptr);
    CGVParamObj(const CGVParamObj &other);
    CGVParamObj &operator=(const CGVParamObj &other);
    CGVParamObj *Copy() const;

    // The IO connection of a real-time tag that keeps what is written to it
    // without a device, as the demo's tags have it.
    static QString MemoryConnection() { return QStringLiteral("memory"); }
    // A real-time tag without any IO connection: the one-second task gives
    // it a random value every second.
    bool IsSimulated() const { return m_nKind == KindRealTime && m_strIOConnect.isEmpty(); }

    // direction 1 writes, 0 reads; the stream operators call it.
    void Serialize(QDataStream &stream, int direction);
    void LoadXml(const QDomElement &element);

    void Fresh1S();
    void Statics();
    float GetFiveMinAvg(int minute) const;
    float GetHourAvg() const;

    // Stored fields, in stream order.
    QString m_strIDText;            // 1
    QString m_strSignalClass;       // 2 "Analog" or "Digital"
    int m_nNumber3 = 0;             // 3
    QString m_strTagName;           // 4; the runtime's reader copies it to the name
    QString m_strDefDescription;    // 5
    QString m_strUnit;              // 6
    QString m_strIOConnect;         // 7
    QString m_strAlarm;             // 8
    QString m_strArchive;           // 9
    QString m_strFunction;          // 10
    QString m_strText11;            // 11
    QString m_strText12;            // 12
    QString m_strComment;           // 13
    QString m_strName = QStringLiteral("");  // 14, the name lookups compare
    FANY m_Value;                   // 15
    QString m_strDescription = QStringLiteral("");
    QString m_strOther = QStringLiteral("");
    int m_nKind = 100;              // 0 real-time, 1 global, 2 system
    double m_dLowValue = 0;
    double m_dHighValue = 100;
    bool m_bWarning = false;
    double m_dLowLowValue = 0;
    double m_dHighHighValue = 150;
    bool m_bWarningLowLow = false;
    bool m_bWarningLow = false;
    bool m_bWarningHigh = false;
    bool m_bWarningHighHigh = false;
    int m_nID = 0;
    bool m_bSaveData = false;
    double m_dInitValue = 0;
    double m_dMinValue = -9999;
    double m_dMaxValue = 9999;
    bool m_bCycle = false;
    int m_nCycleStep = 1;
    QString m_strConnectDB = QStringLiteral("localhost");   // "127.0.0.1" in the designer
    QString m_strDBTag = QStringLiteral("");
    int m_nSafetyZone = -1;
    int m_nCurZone = 0;
    QString m_strText39 = QStringLiteral("");
    QString m_strText40 = QStringLiteral("");
    QString m_strText41 = QStringLiteral("");
    QString m_strText42 = QStringLiteral("");
    QString m_strText43 = QStringLiteral("");
    int m_nNumber44 = 0;
    int m_nNumber45 = 0;
    bool m_bFlag46 = false;
    int m_nAlarmGroup = 0;
    QString m_strDevName = QStringLiteral("");
    QString m_strDataType = QStringLiteral("");
    int m_nRegAddr = 0;
    int m_nDevAddr = 0;
    bool m_bRTU = false;
    bool m_bTCP = false;
    QString m_strIp = QStringLiteral("");
    int m_nPort = 502;
    int m_nCrc = 0;
    QString m_strTimeOut = QStringLiteral("");
    int m_nNumber58 = 1;
    int m_nNumber59 = 1;

    // Run-time state, never stored.
    double m_dCurrentValue = 0;
    double m_dPrevValue = 0;
    QDateTime m_timeStamp;
    int m_nStatMonth = 0;
    int m_nStatDay = 0;
    float m_fSeconds[SecondSamples] = {};
    float m_fMinutes[MinuteSamples] = {};
    float m_fDayMax = 0;
    float m_fDayAvg = 0;
    float m_fDayMin = 999999;
    int m_nCount = 0;
    int m_nMinuteMarker = 0;
    float m_fDayValue = 0;
};

QDataStream &operator<<(QDataStream &s, const CGVParamObj &p);
QDataStream &operator>>(QDataStream &s, CGVParamObj &p);

// Tag tables hand a row's tag over as QVariant::fromValue(tag). Read it back
// with GVParamFromVariant: qvariant_cast of a QObject pointer goes through
// qobject_cast, which this class (no Q_OBJECT) does not offer. Null when the
// value holds no tag pointer.
Q_DECLARE_METATYPE(CGVParamObj *)
CGVParamObj *GVParamFromVariant(const QVariant &value);

#endif
