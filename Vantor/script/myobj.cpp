/*
 * Carries out the calls that scripts make on the application: reading and writing variables,
 * running code, opening pages, logging events and alarms. The helpers ask for
 * CScriptHost::instance() on each call and give null when the host or its project is missing.
 * Variables are found by name or id, then read or changed by helpers that keep the live value and
 * the previous one in step. Scripts that walk the variable list by index get numeric handles
 * instead of pointers.
 */
#include "Vantor/script/myobj.h"

#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/runtimehost.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/script/hmivarhost.h"
#include "Vantor/script/runscript.h"
#include "Vantor/script/scriptfunctions.h"
#include "Vantor/script/scripthost.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvstringhelpers.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QRandomGenerator>
#include <QScriptEngine>

MYObj myAppHost;

namespace
{
enum { AnyKind = -1 };

CScriptHost *Host()
{
    return CScriptHost::instance();
}

CWorkSpaceObj *Project()
{
    CScriptHost *host = Host();
    return host ? host->GetWorkSpace() : nullptr;
}

// The first variable of the name (case and surrounding blanks ignored) and
// of the variable type, or of any type.
CGVParamObj *FindByName(const QString &name, int kind)
{
    CWorkSpaceObj *project = Project();
    if (!project)
        return nullptr;
    if (kind == AnyKind)
        return project->FindParamByName(name);
    for (CGVParamObj *tag : project->Params())
        if (tag->m_nKind == kind && IsStrEq(tag->m_strName, name.trimmed()))
            return tag;
    return nullptr;
}

// Walks the project's list and takes the first match, so when ids repeat the earlier variable
// wins. With AnyKind the id alone decides.
CGVParamObj *FindById(int id, int kind)
{
    CWorkSpaceObj *project = Project();
    if (!project)
        return nullptr;
    for (CGVParamObj *tag : project->Params())
        if (tag->m_nID == id && (kind == AnyKind || tag->m_nKind == kind))
            return tag;
    return nullptr;
}

// Text that is not a number as a whole counts as 0: 1.5 gives 1.5, while 1,5 gives 0 because the C
// locale wants a point.
double TextNumber(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);   // C locale
    return ok ? value : 0;
}

// Reads the typed field into the live value and gives it.
double ReadAndSync(CGVParamObj *tag)
{
    if (!tag)
        return 0;
    // nKind says which field holds the value: 0 is bVal, 1 strVal, 2 nVal, 3 fVal and 4 dVal.
    // Another kind gives 0 and leaves the variable untouched.
    const FANY &typed = tag->m_Value;
    double value = 0;
    switch (typed.nKind) {
    case 0:
        value = typed.bVal ? 1 : 0;
        break;
    case 1:
        // A text variable gets a live number of 0, as in StoreText, and just the caller sees the
        // parsed one: text 12 returns 12 while m_dCurrentValue becomes 0.
        tag->m_dPrevValue = tag->m_dCurrentValue;
        tag->m_dCurrentValue = 0;
        return TextNumber(typed.strVal);
    case 2:
        value = typed.nVal;
        break;
    case 3:
        value = double(typed.fVal);
        break;
    case 4:
        value = typed.dVal;
        break;
    default:
        return 0;
    }
    // The old live value has to be saved before it is overwritten. With 5 live and 8 typed,
    // previous becomes 5 and current 8; a second read makes both 8.
    tag->m_dPrevValue = tag->m_dCurrentValue;
    tag->m_dCurrentValue = value;
    return value;
}


void StoreText(CGVParamObj *tag, const QString &text)
{
    if (!tag)
        return;
    if (tag->m_Value.nKind == 1)
        tag->m_Value.strVal = text;
    tag->m_dPrevValue = tag->m_dCurrentValue;
    tag->m_dCurrentValue = 0;
}

// Tag handles: small numbers, never addresses. A handle dies with its
// variable, and a variable made later at the same address gets a new one.
struct TagHandles
{
    QHash<int, QPointer<CGVParamObj>> byHandle;
    QHash<const CGVParamObj *, int> byParam;
    int next = 1;

    int HandleOf(CGVParamObj *tag)
    {
        // A handle is reused only if its QPointer still leads to this variable. When a variable is
        // destroyed the QPointer turns null, so a later one at the same address fails the
        // comparison and gets a fresh number.
        const auto it = byParam.constFind(tag);
        if (it != byParam.constEnd() && byHandle.value(it.value()) == tag)
            return it.value();
        // Counting starts at 1, which leaves 0 for GetTagAt to mean no variable.
        const int handle = next++;
        byHandle.insert(handle, tag);
        byParam.insert(tag, handle);
        return handle;
    }

    CGVParamObj *ParamOf(int handle) const
    {
        // An unknown handle gives null, and so does one whose variable has left the project's
        // list, even if the object still exists.
        CGVParamObj *tag = byHandle.value(handle);
        CWorkSpaceObj *project = Project();
        return tag && project && project->Params().contains(tag) ? tag : nullptr;
    }
};

// One table for the whole process, made on first use, so handles from one MYObj work on another.
TagHandles &Handles()
{
    static TagHandles handles;
    return handles;
}

// Whether the parser, the tag database or a variable host holds the variable.
bool IsReferenced(const CGVParamObj *tag)
{
    CScriptHost *host = Host();
    if (host && host->IsParamBound(tag))
        return true;
    if (host)
        for (const CHMIVarHost *var : host->GetVarHosts())
            if (var && var->m_pParam == tag)
                return true;
    for (const DBTagObject *live : qAsConst(RealTimeDB::rtdb))
        if (live && live->GetParamObj() == tag)
            return true;
    return false;
}

// False means just one thing: the variable is in use and was kept. One that does not exist gives
// true. The test comes before RemoveParam because the parser, the tag database or a variable host
// would otherwise still refer to a removed variable.
bool Delete(CGVParamObj *tag)
{
    CWorkSpaceObj *project = Project();
    if (!tag || !project)
        return true;
    if (IsReferenced(tag))
        return false;
    project->RemoveParam(tag);
    return true;
}

// Two kinds meet here: kind is the variable's own, global or real-time, while valueType picks the
// value field by the numbers ReadAndSync uses. The new object is handed to the project.
void AddTag(const QString &name, int id, short valueType, double init, int kind)
{
    CWorkSpaceObj *project = Project();
    if (!project)
        return;
    auto *tag = new CGVParamObj;
    tag->m_strName = name;
    tag->m_strDescription = name;
    tag->m_nID = id;
    tag->m_nKind = kind;
    tag->m_Value.nKind = valueType;
    tag->m_dInitValue = init;
    project->AddParam(tag);
}

QDateTime TimeOf(int year, int month, int day, int hour, int minute, int second)
{
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // A date such as 30 February or an hour of 24 gives a null QDateTime instead of a shifted
    // time, and AddEvent and AddAlarm pass that on.
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

int Random()
{
    // Masking the top bit off keeps the int from going negative: results run from 0 to 2147483647.
    return int(QRandomGenerator::global()->generate() & 0x7fffffffu);
}

QString AppPath()
{
    RuntimeHost *host = RuntimeHost::instance();
    return host ? host->GetAppPath() : QString();
}
}

// Every event counts as handled and QObject::event is not reached, so timers, queued slot calls
// and deleteLater have no effect on this object.
bool MYObj::event(QEvent *)
{
    return true;
}

void MYObj::Test()
{
    AfxMessageBox1(QStringLiteral("ok"));
}

double MYObj::GetVarValue(const QString &varName)
{
    // Not a pure read: ReadAndSync moves the typed field into the live value and shifts the
    // previous one. GetVarValue2 and GetDTag leave the variable as it is.
    return ReadAndSync(FindByName(varName.trimmed(), AnyKind));
}

QString MYObj::GetVarValue2(const QString &varName)
{
    const CGVParamObj *tag = FindByName(varName.trimmed(), AnyKind);
    if (!tag)
        return QString();
    const FANY &typed = tag->m_Value;
    switch (typed.nKind) {
    case 0:
        return typed.bVal ? QStringLiteral("1") : QStringLiteral("0");
    case 1:
        return typed.strVal;
    case 2:
        return ScriptFormatG(typed.nVal, 6);
    case 3:
        return ScriptFormatG(double(typed.fVal), 2);
    case 4:
        return ScriptFormatG(typed.dVal, 2);
    default:
        return QString();
    }
}

void MYObj::CloseApp() {}

double MYObj::GetGVarValue(const QString &strVarName)
{
    return ReadAndSync(FindByName(strVarName.trimmed(), CGVParamObj::KindGlobal));
}

void MYObj::SetGVarValue(const QString &strVarName, double dNewValue)
{
    StoreNumber(FindByName(strVarName.trimmed(), CGVParamObj::KindGlobal), dNewValue);
}

int MYObj::GetCurTimerStep()
{
    return 0;
}

void MYObj::SetCurTimerStep(short) {}

double MYObj::EvaluateExp(const QString &strExp)
{
    double value = 0;
    CScriptHost *host = Host();
    if (!host || strExp.isEmpty())
        return 0;
    if (!host->GetExpressValue(strExp, value))
        return 0;
    return value;
}

void MYObj::TrackNumber(int dValue)
{
    AfxMessageBox1(ScriptFormatG(dValue, 2));
}

void MYObj::TraceText(const QString &strText)
{
    AfxMessageBox1(strText);
}

short MYObj::GetAppTimerCount()
{
    CScriptHost *host = Host();
    return host ? short(int(host->GetCycleCounter())) : 0;
}

void MYObj::SetAppTimerCount(short nTime)
{
    if (CScriptHost *host = Host())
        host->SetCycleCounter(nTime);
}

QString MYObj::GetAppPath()
{
    return AppPath();
}

QString MYObj::GetMediaPath()
{
    // No slash is added, so the application path must end in one. Without a RuntimeHost the result
    // is the bare relative folder.
    return AppPath() + QStringLiteral("resfiles/");
}

QString MYObj::GetPvgPath()
{
    return AppPath() + QStringLiteral("pagefiles/");
}

void MYObj::SetAppPath(const QString &) {}

bool MYObj::InitAppData()
{
    return false;
}

void MYObj::SetDRTag(const QString &strTag, double dValue)
{
    StoreNumber(FindByName(strTag, AnyKind), dValue);
}

void MYObj::SetDRTagExt(int nID, double dValue)
{
    StoreNumber(FindById(nID, CGVParamObj::KindRealTime), dValue);
}

void MYObj::SetSRTag(const QString &strTag, const QString &strText)
{
    StoreText(FindByName(strTag, CGVParamObj::KindRealTime), strText);
}

void MYObj::SetSRTagExt(int nID, const QString &strText)
{
    StoreText(FindById(nID, CGVParamObj::KindRealTime), strText);
}

void MYObj::SetDGTag(const QString &strTag, double dValue)
{
    StoreNumber(FindByName(strTag, CGVParamObj::KindGlobal), dValue);
}

void MYObj::SetDGTagExt(int nID, double dValue)
{
    StoreNumber(FindById(nID, CGVParamObj::KindGlobal), dValue);
}

void MYObj::SetSGTag(const QString &strTag, const QString &strText)
{
    StoreText(FindByName(strTag, CGVParamObj::KindGlobal), strText);
}

void MYObj::SetSGTagExt(int nID, const QString &strText)
{
    StoreText(FindById(nID, CGVParamObj::KindGlobal), strText);
}

double MYObj::GetDTag(const QString &strTag)
{
    const CGVParamObj *tag = FindByName(strTag, AnyKind);
    return tag ? tag->m_dCurrentValue : 0;
}

double MYObj::GetDTagExt(int nTagID)
{
    const CGVParamObj *tag = FindById(nTagID, AnyKind);
    return tag ? tag->m_dCurrentValue : 0;
}

QString MYObj::GetSTag(const QString &strTag)
{
    const CGVParamObj *tag = FindByName(strTag, AnyKind);
    return tag ? tag->m_Value.strVal : QString();
}

QString MYObj::GetSTagExt(int nTagID)
{
    const CGVParamObj *tag = FindById(nTagID, AnyKind);
    return tag ? tag->m_Value.strVal : QString();
}

void MYObj::SetResDValue(const QString &, double) {}
void MYObj::SetResDValueExt(int, double) {}
void MYObj::SetResSValue(const QString &, const QString &) {}
void MYObj::SetResSValueExt(int, const QString &) {}

int MYObj::GetTagSize()
{
    CWorkSpaceObj *project = Project();
    return project ? project->Params().size() : 0;
}

int MYObj::GetTagAt(int nIndex)
{
    CWorkSpaceObj *project = Project();
    if (!project || nIndex < 0 || nIndex >= project->Params().size())
        return 0;
    // The index is good only until the list changes, but the handle stays with its variable.
    return Handles().HandleOf(project->Params().at(nIndex));
}

QString MYObj::GetTagName(int aTag)
{
    const CGVParamObj *tag = Handles().ParamOf(aTag);
    return tag ? tag->m_strName : QString();
}

double MYObj::GetTagValue(int aTag)
{
    const CGVParamObj *tag = Handles().ParamOf(aTag);
    return tag ? tag->m_dCurrentValue : 0;
}

void MYObj::UpdateVarChange()
{
    UpdateAllScreens();
}

bool MYObj::AddGTag(const QString &tagname, int tagid, short valuetype, double dinitvalue)
{
    AddTag(tagname, tagid, valuetype, dinitvalue, CGVParamObj::KindGlobal);
    return true;
}

bool MYObj::AddRTag(const QString &tagname, int tagid, short valuetype, double dinitvalue)
{
    AddTag(tagname, tagid, valuetype, dinitvalue, CGVParamObj::KindRealTime);
    return true;
}

bool MYObj::DeleteTagWithName(const QString &tagname)
{
    return Delete(FindByName(tagname, AnyKind));
}

bool MYObj::DeleteTagWithId(int nid)
{
    return Delete(FindById(nid, AnyKind));
}

void MYObj::MsgBox(const QString &strMsg, short)
{
    AfxMessageBox1(strMsg);
}

void MYObj::RunCode(const QString &lpszCode)
{
    // Nested running needs both conditions: the engine is busy and the call came from that same
    // engine. A call from another engine goes through runcode even while the first is busy.
    CScriptHost *host = Host();
    RunScript *runner = host ? host->Script() : nullptr;
    if (!runner)
        return;
    // A call from the application engine's own script runs inside it.
    if (runner->IsEvaluating() && engine() == runner->Engine())
        runner->runNested(lpszCode);
    else
        runner->runcode(lpszCode);
}

void MYObj::OpenPvg(const QString &strPage)
{
    if (CScriptHost *host = Host())
        host->openGraphPage(strPage);
}

void MYObj::ClosePvg(const QString &strPage)
{
    if (CScriptHost *host = Host())
        host->closePage(strPage);
}

void MYObj::WriteVar(const QString &lpszVar, double dValue)
{
    if (CScriptHost *host = Host())
        host->WriteData(lpszVar, dValue);
}

void MYObj::AddEvent(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond, const QString &strEvent,
                     const QString &strDesc)
{
    if (CScriptHost *host = Host())
        host->AddEvent(strEvent, TimeOf(nYear, nMonth, nDay, nHour, nMinute, nSecond), 2000, strDesc);
}

void MYObj::AddAlarm(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond, const QString &strEvent,
                     const QString &strDesc)
{
    if (CScriptHost *host = Host())
        host->AddWarning(strEvent, TimeOf(nYear, nMonth, nDay, nHour, nMinute, nSecond), 0, strDesc, 0, 0, 0, 0, 0,
                         QString());
}

void MYObj::AddEvent2(const QString &strEvent, const QString &strDesc)
{
    if (CScriptHost *host = Host())
        host->AddEvent(strEvent, QDateTime::currentDateTime(), 2000, strDesc);
}

void MYObj::AddAlarm2(const QString &strEvent, const QString &strDesc)
{
    AddAlarm3(strEvent, strDesc, 0);
}

void MYObj::AddAlarm3(const QString &strEvent, const QString &strDesc, int nType)
{
    if (CScriptHost *host = Host())
        host->AddWarning(strEvent, QDateTime::currentDateTime(), nType, strDesc, 0, 0, 0, 0, 0, QString());
}

// The lower bound can come up, the upper one cannot: IRand(10, 20) gives 10 to 19. Bounds in the
// wrong order are swapped.
int MYObj::IRand(int nMin, int nMax)
{
    if (nMin > nMax)
        qSwap(nMin, nMax);
    // Worked out in 64 bits, since the distance between two ints can exceed an int.
    const qint64 span = qint64(nMax) - nMin;
    if (span <= 0)
        return 0;
    const int r = Random();
    // With 10 and 20 the span is 10, and a draw of 37 gives 10 + 7 = 17.
    if (span <= 32766)
        return int(nMin + r % span);
    // A wide span is scaled from 32767 steps. From 0 to 100000, a remainder of 16384 gives 16384 /
    // 32767 * 100000, cut to 50001. The fraction stays below 1, so the upper bound is not reached.
    return int(nMin + qint64((r % 32767) / 32767.0 * double(span)));
}

double MYObj::DRand(double dMin, double dMax)
{
    const double lo = qMin(dMin, dMax);
    const double hi = qMax(dMin, dMax);
    // Dividing by the largest draw gives a fraction from 0 to 1 with both ends included; a
    // fraction of one half between 2 and 6 gives 4.
    return lo + Random() / 2147483647.0 * (hi - lo);
}

QString MYObj::GetCurDate()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString MYObj::GetCurTime()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

int MYObj::GetRunTimeCount()
{
    CScriptHost *host = Host();
    return host ? host->GetSecondsCounter() : 0;
}

void MYObj::OpenPrevForm()
{
    if (CScriptHost *host = Host())
        host->OpenFilePrev();
}

void MYObj::OpenNextForm()
{
    if (CScriptHost *host = Host())
        host->OpenFileNext();
}

double MYObj::GetStringDouble(const QString &str)
{
    return TextNumber(str);
}

void MYObj::SetTemp1(int shape)
{
    m_nTemp1 = shape;
}

int MYObj::Temp1()
{
    return int(m_nTemp1);
}

void MYObj::SetTemp2(int shape)
{
    m_nTemp2 = shape;
}

int MYObj::Temp2()
{
    return int(m_nTemp2);
}

void MYObj::StartDrag()
{
    if (CScriptHost *host = Host())
        host->SetDragMode(true);
}

void MYObj::StopDrag()
{
    if (CScriptHost *host = Host())
        host->SetDragMode(false);
}

void MYObj::UpdateAllScreens()
{
    if (CScriptHost *host = Host())
        host->UpdateAllScreens();
}
