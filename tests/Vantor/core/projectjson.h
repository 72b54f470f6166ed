// The project object as the JSON that dcp_tool.py prints, so the test can
// compare the code's view of a file with an independent decoder's.
#ifndef TESTS_VANTOR_CORE_PROJECTJSON_H
#define TESTS_VANTOR_CORE_PROJECTJSON_H

#include "kernel/items/conditionobj.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRgba64>

namespace projectjson
{
inline QJsonValue text(const QString &s) { return s.isNull() ? QJsonValue() : QJsonValue(s); }

inline QJsonValue colour(const QColor &c)
{
    if (!c.isValid())
        return QJsonArray{0, 0xFFFF, 0, 0, 0, 0};
    const QRgba64 v = c.rgba64();
    return QJsonArray{int(c.spec()), v.alpha(), v.red(), v.green(), v.blue(), 0};
}

inline QJsonObject device(const DeviceInfoObject *d)
{
    QJsonObject o{{"kind", d->m_nKind},          {"id", d->m_nID},
                  {"text2", text(d->m_strText2)}, {"name", text(d->m_strName)},
                  {"number4", d->m_nNumber4},     {"protocol", text(d->m_strProtocol)},
                  {"text6", text(d->m_strText6)}, {"number7", d->m_nNumber7},
                  {"number8", d->m_nNumber8},     {"number9", d->m_nNumber9},
                  {"flag10", d->m_bFlag10},       {"number11", d->m_nNumber11},
                  {"portSettings", text(d->m_strPortSettings)}};
    if (auto *c = dynamic_cast<const ComDevice *>(d)) {
        o["port"] = text(c->m_strPort);
        o["baud"] = c->m_nBaudRate;
        o["dataBits"] = c->m_nDataBits;
        o["stopBits"] = double(c->m_fStopBits);
        o["parity"] = text(c->m_strParity);
        o["last"] = c->m_nLast;
    }
    if (auto *n = dynamic_cast<const NetDevice *>(d)) {
        o["address"] = text(n->m_strAddress);
        o["netPort"] = n->m_nPort;
        o["netText"] = text(n->m_strText);
        o["netNumber"] = n->m_nNumber;
    }
    return o;
}

inline QJsonObject settings(const CWorkSpaceObj &p)
{
    return QJsonObject{
        {"textA", text(p.m_strTextA)}, {"projectName", text(p.m_strProjectName)},
        {"startPages", text(p.m_strStartPages)}, {"flagA", p.m_bFlagA},
        {"textB", text(p.m_strTextB)}, {"textC", text(p.m_strTextC)},
        {"textD", text(p.m_strTextD)}, {"pageBack", colour(p.m_clrPageBack)},
        {"second", colour(p.m_clrSecond)}, {"author", text(p.m_strAuthor)},
        {"textE", text(p.m_strTextE)}, {"scriptLib", text(p.m_strScriptLib)},
        {"textF", text(p.m_strTextF)}, {"company", text(p.m_strCompany)},
        {"stationAddress", text(p.m_strStationAddress)}, {"pageWidth", p.m_nPageWidth},
        {"pageHeight", p.m_nPageHeight}, {"flagB", p.m_bFlagB}, {"flagC", p.m_bFlagC},
        {"flagD", p.m_bFlagD}, {"flagE", p.m_bFlagE}, {"flagF", p.m_bFlagF},
        {"flagG", p.m_bFlagG}, {"flagH", p.m_bFlagH}, {"flagI", p.m_bFlagI},
        {"runWidth", p.m_nRunWidth}, {"runHeight", p.m_nRunHeight},
        {"fullScreen", p.m_bFullScreen}, {"stayOnTop", p.m_bStayOnTop}, {"flagJ", p.m_bFlagJ},
        {"flagK", p.m_bFlagK}, {"startScript", text(p.m_strStartScript)},
        {"timerScript", text(p.m_strTimerScript)}, {"collectInterval", p.m_nCollectInterval},
        {"exitScript", text(p.m_strExitScript)}, {"noContextMenu", p.m_bNoContextMenu},
        {"numberA", p.m_nNumberA}, {"numberB", p.m_nNumberB}, {"loopCount", p.m_nLoopCount},
        {"refreshInterval", p.m_nRefreshInterval}, {"flagL", p.m_bFlagL},
        {"startExpression", text(p.m_strStartExpression)},
        {"timerExpression", text(p.m_strTimerExpression)},
        {"exitExpression", text(p.m_strExitExpression)}, {"blinkInterval", p.m_nBlinkInterval},
        {"saveAlarms", p.m_bSaveAlarms}, {"saveHistory", p.m_bSaveHistory},
        {"numberC", p.m_nNumberC}, {"numberD", p.m_nNumberD}, {"keepPages", p.m_bKeepPages},
        {"numberE", p.m_nNumberE}, {"flagM", p.m_bFlagM}, {"numberF", p.m_nNumberF},
        {"serverAddress", text(p.m_strServerAddress)}, {"serverPort", p.m_nServerPort},
        {"backupAddress", text(p.m_strBackupAddress)}, {"backupPort", p.m_nBackupPort},
        {"stationRole", p.m_nStationRole}};
}

inline QJsonObject user(const CUserObj &u)
{
    return QJsonObject{{"format", 4},
                       {"name", text(u.m_strName)},
                       {"fullName", text(u.m_strFullName)},
                       {"password", text(u.GetPassword())},
                       {"description", text(u.m_strDescription)},
                       {"id", u.m_nID},
                       {"number1", u.m_nNumber1},
                       {"logon", u.m_nLogon},
                       {"exit", u.m_nExit},
                       {"restrictPages", u.m_nRestrictPages},
                       {"allowPages", text(u.m_strAllowPages)},
                       {"logonTries", u.m_nLogonTries},
                       {"number2", u.m_nNumber2}};
}

inline QJsonObject condition(const CConditionObj &c)
{
    return QJsonObject{{"format", 1},
                       {"expression", text(c.m_strExpression)},
                       {"type", c.m_nConditionType},
                       {"result", text(c.m_strResult)},
                       {"action", text(c.m_strAction)}};
}

QJsonObject value(const FANY &v);   // in the test, next to the value kinds it knows

inline QJsonObject tag(const CGVParamObj &t)
{
    return QJsonObject{
        {"idText", text(t.m_strIDText)}, {"signalClass", text(t.m_strSignalClass)},
        {"number3", t.m_nNumber3}, {"tagName", text(t.m_strTagName)},
        {"defDescription", text(t.m_strDefDescription)}, {"unit", text(t.m_strUnit)},
        {"ioConnect", text(t.m_strIOConnect)}, {"alarm", text(t.m_strAlarm)},
        {"archive", text(t.m_strArchive)}, {"function", text(t.m_strFunction)},
        {"text11", text(t.m_strText11)}, {"text12", text(t.m_strText12)},
        {"comment", text(t.m_strComment)}, {"name", text(t.m_strName)},
        {"value", value(t.m_Value)}, {"description", text(t.m_strDescription)},
        {"other", text(t.m_strOther)}, {"kind", t.m_nKind}, {"low", t.m_dLowValue},
        {"high", t.m_dHighValue}, {"warning", t.m_bWarning}, {"lowLow", t.m_dLowLowValue},
        {"highHigh", t.m_dHighHighValue}, {"warnLowLow", t.m_bWarningLowLow},
        {"warnLow", t.m_bWarningLow}, {"warnHigh", t.m_bWarningHigh},
        {"warnHighHigh", t.m_bWarningHighHigh}, {"id", t.m_nID}, {"saveData", t.m_bSaveData},
        {"init", t.m_dInitValue}, {"min", t.m_dMinValue}, {"max", t.m_dMaxValue},
        {"cycle", t.m_bCycle}, {"cycleStep", t.m_nCycleStep},
        {"connectDB", text(t.m_strConnectDB)}, {"dbTag", text(t.m_strDBTag)},
        {"safetyZone", t.m_nSafetyZone}, {"curZone", t.m_nCurZone},
        {"text39", text(t.m_strText39)}, {"text40", text(t.m_strText40)},
        {"text41", text(t.m_strText41)}, {"text42", text(t.m_strText42)},
        {"text43", text(t.m_strText43)}, {"number44", t.m_nNumber44},
        {"number45", t.m_nNumber45}, {"flag46", t.m_bFlag46}, {"alarmGroup", t.m_nAlarmGroup},
        {"devName", text(t.m_strDevName)}, {"dataType", text(t.m_strDataType)},
        {"regAddr", t.m_nRegAddr}, {"devAddr", t.m_nDevAddr}, {"rtu", t.m_bRTU},
        {"tcp", t.m_bTCP}, {"ip", text(t.m_strIp)}, {"port", t.m_nPort}, {"crc", t.m_nCrc},
        {"timeOut", text(t.m_strTimeOut)}, {"number58", t.m_nNumber58},
        {"number59", t.m_nNumber59}};
}

inline QJsonObject project(CWorkSpaceObj &p)
{
    QJsonArray devices, users, conditions, tags;
    for (const DeviceInfoObject *d : p.Devices().list())
        devices.append(device(d));
    for (const CUserObj *u : p.Users())
        users.append(user(*u));
    for (const CConditionObj *c : p.Conditions())
        conditions.append(condition(*c));
    for (const CGVParamObj *t : p.Params())
        tags.append(tag(*t));
    return QJsonObject{{"devices", devices}, {"settings", settings(p)}, {"users", users},
                       {"conditions", conditions}, {"tags", tags}};
}

// The first place where two JSON values differ, or an empty text.
inline QString firstDifference(const QJsonValue &a, const QJsonValue &b, const QString &path = "")
{
    if (a.isObject() && b.isObject()) {
        const QJsonObject x = a.toObject(), y = b.toObject();
        QStringList keys = x.keys() + y.keys();
        keys.removeDuplicates();
        for (const QString &k : keys) {
            const QString d = firstDifference(x.value(k), y.value(k), path + "." + k);
            if (!d.isEmpty())
                return d;
        }
        return QString();
    }
    if (a.isArray() && b.isArray()) {
        const QJsonArray x = a.toArray(), y = b.toArray();
        if (x.size() != y.size())
            return QString("%1: %2 items against %3").arg(path).arg(x.size()).arg(y.size());
        for (int i = 0; i < x.size(); ++i) {
            const QString d = firstDifference(x[i], y[i], QString("%1[%2]").arg(path).arg(i));
            if (!d.isEmpty())
                return d;
        }
        return QString();
    }
    if (a == b)
        return QString();
    auto show = [](const QJsonValue &v) {
        return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
    };
    return QString("%1: %2 against %3").arg(path, show(a), show(b));
}
}

#endif
