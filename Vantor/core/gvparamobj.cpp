#include "Vantor/core/gvparamobj.h"

#include "Vantor/core/streamio.h"
#include "Vantor/core/workspaceobj.h"

#include <QDomElement>
#include <QVariant>

#include <cmath>
#include <cstring>

CGVParamObj::CGVParamObj(QObject *parent) : QObject(parent)
{
    m_timeStamp = QDateTime::currentDateTime();
    m_nStatMonth = m_timeStamp.date().month();
    m_nStatDay = m_timeStamp.date().day();
    if (CWorkSpaceObj::DesignerForms())
        m_strConnectDB = QStringLiteral("127.0.0.1");
}

CGVParamObj::CGVParamObj(const CGVParamObj &other) : CGVParamObj(nullptr) { *this = other; }

CGVParamObj &CGVParamObj::operator=(const CGVParamObj &o)
{
    if (this == &o)
        return *this;
    // Items 1, 2, 7, 8, 9, 11, 12, the database tag, the previous value and
    // the statistics belong to this tag and stay.
    m_nNumber3 = o.m_nNumber3;
    m_strTagName = o.m_strTagName;
    m_strDefDescription = o.m_strDefDescription;
    m_strUnit = o.m_strUnit;
    m_strFunction = o.m_strFunction;
    m_strComment = o.m_strComment;
    m_strName = o.m_strName;
    m_Value = o.m_Value;
    m_strDescription = o.m_strDescription;
    m_strOther = o.m_strOther;
    m_nKind = o.m_nKind;
    m_dLowValue = o.m_dLowValue;
    m_dHighValue = o.m_dHighValue;
    m_bWarning = o.m_bWarning;
    m_dLowLowValue = o.m_dLowLowValue;
    m_dHighHighValue = o.m_dHighHighValue;
    m_bWarningLowLow = o.m_bWarningLowLow;
    m_bWarningLow = o.m_bWarningLow;
    m_bWarningHigh = o.m_bWarningHigh;
    m_bWarningHighHigh = o.m_bWarningHighHigh;
    m_nID = o.m_nID;
    m_bSaveData = o.m_bSaveData;
    m_dInitValue = o.m_dInitValue;
    m_dMinValue = o.m_dMinValue;
    m_dMaxValue = o.m_dMaxValue;
    m_bCycle = o.m_bCycle;
    m_nCycleStep = o.m_nCycleStep;
    m_strConnectDB = o.m_strConnectDB;
    m_nSafetyZone = o.m_nSafetyZone;
    m_nCurZone = o.m_nCurZone;
    m_strText39 = o.m_strText39;
    m_strText40 = o.m_strText40;
    m_strText41 = o.m_strText41;
    m_strText42 = o.m_strText42;
    m_strText43 = o.m_strText43;
    m_nNumber44 = o.m_nNumber44;
    m_nNumber45 = o.m_nNumber45;
    m_bFlag46 = o.m_bFlag46;
    m_nAlarmGroup = o.m_nAlarmGroup;
    m_strDevName = o.m_strDevName;
    m_strDataType = o.m_strDataType;
    m_nRegAddr = o.m_nRegAddr;
    m_nDevAddr = o.m_nDevAddr;
    m_bRTU = o.m_bRTU;
    m_bTCP = o.m_bTCP;
    m_strIp = o.m_strIp;
    m_nPort = o.m_nPort;
    m_nCrc = o.m_nCrc;
    m_strTimeOut = o.m_strTimeOut;
    m_nNumber58 = o.m_nNumber58;
    m_nNumber59 = o.m_nNumber59;
    m_dCurrentValue = o.m_dCurrentValue;
    return *this;
}

CGVParamObj *CGVParamObj::Copy() const { return new CGVParamObj(*this); }

void CGVParamObj::LoadXml(const QDomElement &e)
{
    const QString tag = e.tagName();
    // Fields change only when the element names them; a double that is not
    // named keeps its full precision.
    auto text = [&](const char *key, QString &field) {
        if (tag == QLatin1String(key))
            field = GetNodeText(e, tag, field);
    };
    auto integer = [&](const char *key, int &field) {
        if (tag == QLatin1String(key))
            field = GetNodeInt(e, tag, field);
    };
    auto flag = [&](const char *key, bool &field) {
        if (tag == QLatin1String(key))
            field = GetNodeBool(e, tag, field);
    };
    auto real = [&](const char *key, double &field) {
        if (tag == QLatin1String(key))
            field = GetNodeDouble(e, tag, float(field));
    };

    if (tag == QLatin1String("PropertyValueType")) {
        const int kind = GetNodeInt(e, tag, -1);
        // The value takes the kind with that kind's default content.
        if (kind >= 0 && kind <= 6) {
            FANY fresh;
            fresh.nKind = kind;
            m_Value = fresh;
        }
        return;
    }
    if (tag == QLatin1String("TagCurrentValue")) {
        m_dCurrentValue = GetNodeDouble(e, tag, float(m_dCurrentValue));
        return;
    }
    text("TagName", m_strName);
    text("TagDescription", m_strDescription);
    text("TagOther", m_strOther);
    integer("TagVariableType", m_nKind);
    real("TagLowValue", m_dLowValue);
    real("TagHighValue", m_dHighValue);
    flag("TagWarning", m_bWarning);
    real("TagLowLowValue", m_dLowLowValue);
    real("TagHighHighValue", m_dHighHighValue);
    flag("TagWarningLowLow", m_bWarningLowLow);
    flag("TagWarningLow", m_bWarningLow);
    flag("TagWarningHigh", m_bWarningHigh);
    flag("TagWarningHighHigh", m_bWarningHighHigh);
    integer("TagUniqueID", m_nID);
    flag("TagSaveData", m_bSaveData);
    real("TagIniticalvalue", m_dInitValue);
    real("TagMinimizevalue", m_dMinValue);
    real("TagMaximizevalue", m_dMaxValue);
    flag("TagCycleNumber", m_bCycle);
    integer("TagValueofEachCycle", m_nCycleStep);
    text("strConnnectDB", m_strConnectDB);
    text("strDBTag", m_strDBTag);
    integer("strSafetyZone", m_nSafetyZone);
    integer("nCurZone", m_nCurZone);
    integer("nAlarmGroup", m_nAlarmGroup);
    text("DevName", m_strDevName);
    text("DataType", m_strDataType);
    integer("RegAddr", m_nRegAddr);
    integer("DevAddr", m_nDevAddr);
    flag("RTU", m_bRTU);
    flag("TCP", m_bTCP);
    text("Ip", m_strIp);
    integer("Port", m_nPort);
    integer("Crc", m_nCrc);
    text("TimeOut", m_strTimeOut);
}

void CGVParamObj::Fresh1S()
{
    std::memmove(m_fSeconds, m_fSeconds + 1, sizeof(float) * (SecondSamples - 1));
    m_fSeconds[SecondSamples - 1] = float(m_dCurrentValue);
}

void CGVParamObj::Statics()
{
    const CWorkSpaceObj *project = CWorkSpaceObj::Active();
    if (!project || !project->InStatisticSpan(QTime::currentTime().hour()))
        return;
    const float v = float(m_dCurrentValue);
    if (v > m_fDayMax)
        m_fDayMax = v;
    if (std::fabs(m_fDayMin) < 0.001f || (v < m_fDayMin && !(std::fabs(v) < 0.0001f)))
        m_fDayMin = v;
    const int minute = project->m_nMinuteOfDay;
    if (m_nMinuteMarker == minute || std::fabs(v) < 0.001f)
        return;
    float avg = (v + float(m_nCount) * m_fDayAvg) / float(m_nCount + 1);
    if (avg < m_fDayMin)
        avg = m_fDayMin;
    if (avg > m_fDayMax)
        avg = m_fDayMax;
    m_fDayAvg = avg;
    ++m_nCount;
    m_nMinuteMarker = minute;
    m_fMinutes[((minute % MinuteSamples) + MinuteSamples) % MinuteSamples] = v;
}

namespace
{
float meanOfSamples(const float *samples, int count, double fallback)
{
    double sum = 0;
    int used = 0;
    for (int i = 0; i < count; ++i) {
        if (std::fabs(samples[i]) > 0.00001f) {
            sum += samples[i];
            ++used;
        }
    }
    return used ? float(sum / used) : float(fallback);
}
}

float CGVParamObj::GetHourAvg() const
{
    return meanOfSamples(m_fMinutes, MinuteSamples, m_dCurrentValue);
}

float CGVParamObj::GetFiveMinAvg(int minute) const
{
    if (minute < 0 || minute >= MinuteSamples || minute % 5 != 0)
        return float(m_dCurrentValue);
    const int first = minute == 0 ? 55 : minute - 5;
    return meanOfSamples(m_fMinutes + first, 5, m_dCurrentValue);
}

void CGVParamObj::Serialize(QDataStream &s, int d)
{
    StreamField(s, d, m_strIDText);
    StreamField(s, d, m_strSignalClass);
    StreamField(s, d, m_nNumber3);
    for (QString *text : {&m_strTagName, &m_strDefDescription, &m_strUnit, &m_strIOConnect,
                          &m_strAlarm, &m_strArchive, &m_strFunction, &m_strText11, &m_strText12,
                          &m_strComment, &m_strName})
        StreamField(s, d, *text);
    m_Value.SerializeNew(s, d);
    StreamField(s, d, m_strDescription);
    StreamField(s, d, m_strOther);
    StreamField(s, d, m_nKind);
    StreamField(s, d, m_dLowValue);
    StreamField(s, d, m_dHighValue);
    StreamField(s, d, m_bWarning);
    StreamField(s, d, m_dLowLowValue);
    StreamField(s, d, m_dHighHighValue);
    StreamField(s, d, m_bWarningLowLow);
    StreamField(s, d, m_bWarningLow);
    StreamField(s, d, m_bWarningHigh);
    StreamField(s, d, m_bWarningHighHigh);
    StreamField(s, d, m_nID);
    StreamField(s, d, m_bSaveData);
    StreamField(s, d, m_dInitValue);
    StreamField(s, d, m_dMinValue);
    StreamField(s, d, m_dMaxValue);
    StreamField(s, d, m_bCycle);
    StreamField(s, d, m_nCycleStep);
    StreamField(s, d, m_strConnectDB);
    StreamField(s, d, m_strDBTag);
    StreamField(s, d, m_nSafetyZone);
    StreamField(s, d, m_nCurZone);
    for (QString *text : {&m_strText39, &m_strText40, &m_strText41, &m_strText42, &m_strText43})
        StreamField(s, d, *text);
    StreamField(s, d, m_nNumber44);
    StreamField(s, d, m_nNumber45);
    StreamField(s, d, m_bFlag46);
    StreamField(s, d, m_nAlarmGroup);
    StreamField(s, d, m_strDevName);
    StreamField(s, d, m_strDataType);
    StreamField(s, d, m_nRegAddr);
    StreamField(s, d, m_nDevAddr);
    StreamField(s, d, m_bRTU);
    StreamField(s, d, m_bTCP);
    StreamField(s, d, m_strIp);
    StreamField(s, d, m_nPort);
    StreamField(s, d, m_nCrc);
    StreamField(s, d, m_strTimeOut);
    StreamField(s, d, m_nNumber58);
    StreamField(s, d, m_nNumber59);
    if (!d && CWorkSpaceObj::DesignerForms()) {
        // The designer keeps the stored name and leaves the live value alone.
        m_strConnectDB = QStringLiteral("127.0.0.1");
    } else if (!d) {
        m_strName = m_strTagName;
        m_strConnectDB = QStringLiteral("localhost");
        m_dCurrentValue = m_dInitValue;
    }
}

QDataStream &operator<<(QDataStream &s, const CGVParamObj &p)
{
    // Writing changes nothing; the value's stream call just is not const.
    const_cast<CGVParamObj &>(p).Serialize(s, 1);
    return s;
}

QDataStream &operator>>(QDataStream &s, CGVParamObj &p)
{
    p.Serialize(s, 0);
    return s;
}

CGVParamObj *GVParamFromVariant(const QVariant &value)
{
    if (!value.isValid() || value.userType() != qMetaTypeId<CGVParamObj *>())
        return nullptr;
    return *static_cast<CGVParamObj *const *>(value.constData());
}
