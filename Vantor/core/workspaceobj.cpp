/*
 * Keeps a project's devices, settings, users, conditions and tags, and stores them as one binary
 * stream in which the order of the fields is the format. Reading goes through ReadData, which
 * empties the project when any part fails; saving goes through WriteData, which also feeds the
 * digest that detects changes. Tags are found by name through an index that is built on demand and
 * dropped when the tag list changes. EncodeData and DecodeData carry current tag values in binary
 * frames. The Save methods turn tags marked for history into records and pass them to the host,
 * which then owns them.
 */
#include "Vantor/core/workspaceobj.h"

#include "kernel/items/conditionobj.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/streamio.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspacehost.h"
#include "Vantor/history/dataunit.h"
#include "kernel/geometry/gvstringhelpers.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QSaveFile>
#include <QTime>
#include <QtEndian>

#include <cstring>

namespace
{
// Not owned. The project constructed last takes this place unless SetActive names another.
CWorkSpaceObj *g_pActive = nullptr;

// Deletes the item only if it was in the list, so a pointer the list does not own is left alone.
template <typename T>
void removeOwned(QList<T *> &list, T *item)
{
    if (list.removeOne(item))
        delete item;
}

template <typename T>
void clearOwned(QList<T *> &list)
{
    qDeleteAll(list);
    list.clear();
}

// The stream version both programs have always written with.
const int StreamVersion = QDataStream::Qt_5_12;
const quint8 FrameKind = 97;
}

CWorkSpaceObj::CWorkSpaceObj(QObject *parent) : QObject(parent)
{
    FreshData();
    g_pActive = this;
}

CWorkSpaceObj::~CWorkSpaceObj()
{
    clearOwned(m_lstParams);
    clearOwned(m_lstConditions);
    clearOwned(m_lstUsers);
    // A project that has become active in the meantime stays active when an older one is
    // destroyed.
    if (g_pActive == this)
        g_pActive = nullptr;
}

CWorkSpaceObj *CWorkSpaceObj::Active() { return g_pActive; }

void CWorkSpaceObj::SetActive(CWorkSpaceObj *project) { g_pActive = project; }

void CWorkSpaceObj::Reset()
{
    m_devices.delAll();
    ClearAllParam();
    ClearAllCondition();
    ClearAllUser();
    // Assigns a default-constructed object to the settings base alone, so each setting held there
    // gets its initial value without being listed here, and the QObject part stays untouched.
    static_cast<CWorkSpaceSettings &>(*this) = CWorkSpaceSettings();
    if (DesignerForms())
        ResetDefaults();
}

// A failed open does not bring back the previous project: it leaves an empty one, with the reason
// in m_strLastError.
bool CWorkSpaceObj::OpenDocument(const QString &path)
{
    m_strLastError.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Reset();
        // Set after Reset and before returning, so the caller finds the reason next to the emptied
        // project.
        m_strLastError = tr("Cannot open the project file %1: %2").arg(path, file.errorString());
        return false;
    }
    QDataStream stream(&file);
    // Must come before the first read, because the encoding of Qt types depends on the stream
    // version.
    stream.setVersion(StreamVersion);
    if (!ReadData(stream)) {
        // Wraps the reason ReadData left, for example "negative user count -1", in a message that
        // names the file.
        m_strLastError = tr("The project file %1 is damaged: %2").arg(path, m_strLastError);
        return false;
    }
    return true;
}

bool CWorkSpaceObj::SaveDocument(const QString &path)
{
    if (!SaveCopy(path))
        return false;
    MarkClean();
    return true;
}

// Leaves the modified state alone, so writing a copy elsewhere does not make the project count as
// saved; SaveDocument adds MarkClean for that.
bool CWorkSpaceObj::SaveCopy(const QString &path)
{
    m_strLastError.clear();
    // The old file is replaced only by a complete new one.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QDataStream stream(&file);
        stream.setVersion(StreamVersion);
        // QDataStream reports a failed write only through its status, so the status decides
        // whether the new file may replace the old one.
        written = WriteData(stream) && stream.status() == QDataStream::Ok;
        if (!written)
            file.cancelWriting();
    }
    if (written && file.commit())
        return true;
    m_strLastError = tr("Cannot write the project file %1: %2").arg(path, file.errorString());
    return false;
}

// The flag covers changes that announce themselves, the digest those made directly to public
// fields. Until MarkClean has run once the digest is empty and only the flag counts. When the flag
// is not set, each call after that writes the whole project to memory, so it is not cheap.
bool CWorkSpaceObj::IsModified() const
{
    return m_bModified || (!m_aCleanDigest.isEmpty() && StreamDigest() != m_aCleanDigest);
}

void CWorkSpaceObj::MarkClean()
{
    m_bModified = false;
    m_aCleanDigest = StreamDigest();
}

// Hashes the same bytes a save would write, so whatever WriteData stores takes part in the
// comparison and anything it leaves out goes unnoticed. The hash serves only to detect a change.
QByteArray CWorkSpaceObj::StreamDigest() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setVersion(StreamVersion);
    // Writing changes nothing but a clear-text password's storage form.
    const_cast<CWorkSpaceObj *>(this)->WriteData(stream);
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// With d = 1 the fields are written, with 0 they are read, so one list keeps both directions in
// step. The fields carry no names or positions: adding, removing or moving a line shifts
// everything behind it and makes existing project files unreadable.
void CWorkSpaceObj::StreamSettings(QDataStream &s, int d)
{
    StreamField(s, d, m_strTextA);
    StreamField(s, d, m_strProjectName);
    StreamField(s, d, m_strStartPages);
    StreamField(s, d, m_bFlagA);
    StreamField(s, d, m_strTextB);
    StreamField(s, d, m_strTextC);
    StreamField(s, d, m_strTextD);
    StreamField(s, d, m_clrPageBack);
    StreamField(s, d, m_clrSecond);
    StreamField(s, d, m_strAuthor);
    StreamField(s, d, m_strTextE);
    StreamField(s, d, m_strScriptLib);
    StreamField(s, d, m_strTextF);
    StreamField(s, d, m_strCompany);
    StreamField(s, d, m_strStationAddress);
    StreamField(s, d, m_nPageWidth);
    StreamField(s, d, m_nPageHeight);
    // The order within the braces belongs to the file format just like the order of the lines.
    for (bool *flag : {&m_bFlagB, &m_bFlagC, &m_bFlagD, &m_bFlagE, &m_bFlagF, &m_bFlagG,
                       &m_bFlagH, &m_bFlagI})
        StreamField(s, d, *flag);
    StreamField(s, d, m_nRunWidth);
    StreamField(s, d, m_nRunHeight);
    for (bool *flag : {&m_bFullScreen, &m_bStayOnTop, &m_bFlagJ, &m_bFlagK})
        StreamField(s, d, *flag);
    StreamField(s, d, m_strStartScript);
    StreamField(s, d, m_strTimerScript);
    StreamField(s, d, m_nCollectInterval);
    StreamField(s, d, m_strExitScript);
    StreamField(s, d, m_bNoContextMenu);
    StreamField(s, d, m_nNumberA);
    StreamField(s, d, m_nNumberB);
    StreamField(s, d, m_nLoopCount);
    StreamField(s, d, m_nRefreshInterval);
    StreamField(s, d, m_bFlagL);
    StreamField(s, d, m_strStartExpression);
    StreamField(s, d, m_strTimerExpression);
    StreamField(s, d, m_strExitExpression);
    StreamField(s, d, m_nBlinkInterval);
    StreamField(s, d, m_bSaveAlarms);
    StreamField(s, d, m_bSaveHistory);
    StreamField(s, d, m_nNumberC);
    StreamField(s, d, m_nNumberD);
    StreamField(s, d, m_bKeepPages);
    StreamField(s, d, m_nNumberE);
    StreamField(s, d, m_bFlagM);
}

// Kept apart from StreamSettings because these fields stand at the very end of the stream, behind
// the lists.
void CWorkSpaceObj::StreamStation(QDataStream &s, int d)
{
    StreamField(s, d, m_nNumberF);
    StreamField(s, d, m_strServerAddress);
    StreamField(s, d, m_nServerPort);
    StreamField(s, d, m_strBackupAddress);
    StreamField(s, d, m_nBackupPort);
    StreamField(s, d, m_nStationRole);
}

// The order is devices, settings, users, conditions, tags, station, and ReadBody must follow it
// exactly. Each list is preceded by its length as a qint32, which fixes the width of the count on
// every platform.
bool CWorkSpaceObj::WriteData(QDataStream &s)
{
    m_devices.save(s);
    StreamSettings(s, 1);
    s << qint32(m_lstUsers.size());
    for (CUserObj *user : qAsConst(m_lstUsers))
        s << *user;   // stores a clear-text password hashed
    s << qint32(m_lstConditions.size());
    for (CConditionObj *condition : qAsConst(m_lstConditions))
        s << *condition;
    s << qint32(m_lstParams.size());
    for (CGVParamObj *tag : qAsConst(m_lstParams))
        s << *tag;
    StreamStation(s, 1);
    return s.status() == QDataStream::Ok;
}

// An object joins the list only once it has been read completely. When a later one fails, those
// already in the list stay there, and the Reset in ReadData frees them.
template <typename T>
bool CWorkSpaceObj::ReadList(QDataStream &s, QList<T *> &list, const char *what)
{
    qint32 count = 0;
    s >> count;
    if (s.status() != QDataStream::Ok) {
        m_strLastError = tr("the file ends before the %1 count").arg(QLatin1String(what));
        return false;
    }
    if (count < 0) {
        m_strLastError = tr("negative %1 count %2").arg(QLatin1String(what)).arg(count);
        return false;
    }
    // Every record takes bytes, so a bad count ends at the file's end
    // instead of allocating ahead.
    for (qint32 i = 0; i < count; ++i) {
        auto *object = new T;
        s >> *object;
        if (s.status() != QDataStream::Ok) {
            delete object;
            // Counts from 1 for the reader: a failure at i = 2 in a list of ten is reported as
            // "tag 3 of 10".
            m_strLastError = tr("%1 %2 of %3 is cut short or damaged")
                                 .arg(QLatin1String(what)).arg(i + 1).arg(count);
            return false;
        }
        list.append(object);
    }
    return true;
}

bool CWorkSpaceObj::ReadData(QDataStream &s)
{
    m_strLastError.clear();
    if (ReadBody(s))
        return true;
    Reset();   // never a half-read project
    return false;
}

bool CWorkSpaceObj::ReadBody(QDataStream &s)
{
    // The result is checked only after the old lists are cleared, so tags of the previous project
    // never remain beside newly loaded devices.
    const bool devicesRead = m_devices.load(s);
    ClearAllCondition();
    ClearAllParam();
    ClearAllUser();
    if (!devicesRead) {
        m_strLastError = tr("the device definitions are cut short or damaged");
        return false;
    }
    if (DesignerForms())
        ResetDefaults();   // what the block does not hold keeps these
    StreamSettings(s, 0);
    if (s.status() != QDataStream::Ok) {
        m_strLastError = tr("the project settings are cut short or damaged");
        return false;
    }
    if (!ReadList(s, m_lstUsers, "user") || !ReadList(s, m_lstConditions, "condition")
        || !ReadList(s, m_lstParams, "tag"))
        return false;
    // ReadList appends to the tag list directly, not through AddParam, so the change flag and the
    // index have to be updated here.
    m_bParamChanged = true;
    m_bNamesIndexed = false;
    StreamStation(s, 0);
    if (s.status() != QDataStream::Ok) {
        m_strLastError = tr("the station settings are cut short or damaged");
        return false;
    }
    return true;
}

namespace
{
// Two names are equal for IsStrEq exactly when their keys are.
QString nameKey(QStringView name)
{
    // "  Pump1 " and "pump1" both give "pump1".
    return name.trimmed().toString().toLower();
}
}

// Rebuilds the index only when something has marked it stale. It is const because lookups need it,
// and it alters nothing that is stored.
void CWorkSpaceObj::IndexNames() const
{
    if (m_bNamesIndexed)
        return;
    // Shared by all projects, so two projects never report the same generation, and a result
    // remembered with its number cannot be taken for one from another project.
    static quint64 s_nGenerations = 0;
    m_hashParamNames.clear();
    m_hashParamNames.reserve(m_lstParams.size());
    for (CGVParamObj *tag : m_lstParams) {
        const QString key = nameKey(tag->m_strName);
        // With duplicate names the first tag in list order wins, as it would in a plain search
        // from the front.
        if (!m_hashParamNames.contains(key))
            m_hashParamNames.insert(key, tag);
    }
    m_bNamesIndexed = true;
    m_nNamesGeneration = ++s_nGenerations;
}

// Builds the index first, so that the number returned belongs to the list as it is now.
quint64 CWorkSpaceObj::NamesGeneration() const
{
    IndexNames();
    return m_nNamesGeneration;
}

// The designer form compares names exactly, including case and blanks, while the runtime form
// ignores case and surrounding blanks. "pump1" therefore finds a tag named "Pump1" only in the
// runtime form.
CGVParamObj *CWorkSpaceObj::FindParamByName(QString name) const
{
    if (DesignerForms()) {
        for (CGVParamObj *tag : m_lstParams)
            if (tag->m_strName == name)
                return tag;
        return nullptr;
    }
    return FindParamAsRuntime(name);
}

CGVParamObj *CWorkSpaceObj::FindParamAsRuntime(QString name) const
{
    // Leading spaces, then any blanks after them, are no part of a name.
    if (name.startsWith(QLatin1Char(' '))) {
        int i = 0;
        while (i < name.size() && name.at(i) == QLatin1Char(' '))
            ++i;
        while (i < name.size() && name.at(i).isSpace())
            ++i;
        name.remove(0, i);
    }
    IndexNames();
    CGVParamObj *tag = m_hashParamNames.value(nameKey(name));
    if (tag && !IsStrEq(tag->m_strName, name)) {
        // Renamed behind the index's back: look again from scratch.
        m_bNamesIndexed = false;
        // The rebuilt index is keyed by the current names, so the second call passes the check
        // above and the recursion ends there.
        return FindParamAsRuntime(name);
    }
    return tag;
}

// Searches from the front, so the first tag wins if an ID occurs twice. DecodeData calls this for
// each record it takes.
CGVParamObj *CWorkSpaceObj::FindParamByID(int id) const
{
    for (CGVParamObj *tag : m_lstParams)
        if (tag->m_nID == id)
            return tag;
    return nullptr;
}

CUserObj *CWorkSpaceObj::FindUserByName(const QString &name) const
{
    // A blank name finds nobody, not even a user stored without a name.
    if (name.trimmed().isEmpty())
        return nullptr;
    for (CUserObj *user : m_lstUsers)
        if (IsStrEq(user->m_strName, name))
            return user;
    return nullptr;
}

CUserObj *CWorkSpaceObj::FindUserByID(int id) const
{
    for (CUserObj *user : m_lstUsers)
        if (user->m_nID == id)
            return user;
    return nullptr;
}

// The text is compared with m_strAction, and the first match is returned.
CConditionObj *CWorkSpaceObj::FindConditionByCondition(const QString &text) const
{
    for (CConditionObj *condition : m_lstConditions)
        if (IsStrEq(condition->m_strAction, text))
            return condition;
    return nullptr;
}

// The project owns the tag from here on and deletes it in RemoveParam, ClearAllParam or the
// destructor. In the designer form an empty m_strTagName is filled from the name, and a kind of
// 103 becomes 3.
void CWorkSpaceObj::AddParam(CGVParamObj *tag)
{
    if (DesignerForms()) {
        if (tag->m_strTagName.isEmpty())
            tag->m_strTagName = tag->m_strName;
        // Kinds handed in as 100 + kind, as the system tags are.
        if (tag->m_nKind >= 100)
            tag->m_nKind -= 100;
    }
    m_lstParams.append(tag);
    m_bParamChanged = true;
    m_bNamesIndexed = false;
}

// Deletes the tag, so the caller must not use the pointer afterwards. The index has to be dropped
// as well, since it may still hold that pointer.
void CWorkSpaceObj::RemoveParam(CGVParamObj *tag)
{
    removeOwned(m_lstParams, tag);
    m_bParamChanged = true;
    m_bNamesIndexed = false;
}

void CWorkSpaceObj::ClearAllParam()
{
    clearOwned(m_lstParams);
    m_bParamChanged = true;
    m_bNamesIndexed = false;
    // The cursor counts into a list of tags, so after emptying the project the next frame has to
    // begin at the first one.
    m_nEncodeCursor = 0;
}

// Takes ownership of the user. ReadList appends without coming through here, so loading a project
// does not mark it modified.
void CWorkSpaceObj::AddUser(CUserObj *user)
{
    m_lstUsers.append(user);
    m_bModified = true;
}

void CWorkSpaceObj::RemoveUser(CUserObj *user) { removeOwned(m_lstUsers, user); }

void CWorkSpaceObj::ClearAllUser() { clearOwned(m_lstUsers); }

void CWorkSpaceObj::AddCondition(CConditionObj *condition)
{
    m_lstConditions.append(condition);
    m_bModified = true;
}

void CWorkSpaceObj::RemoveCondition(CConditionObj *condition)
{
    removeOwned(m_lstConditions, condition);
}

void CWorkSpaceObj::ClearAllCondition() { clearOwned(m_lstConditions); }

QStringList CWorkSpaceObj::StartPages() const
{
    // "Main|Alarms||" gives Main and Alarms; empty entries are dropped.
    return m_strStartPages.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

void CWorkSpaceObj::FreshData()
{
    const QTime now = QTime::currentTime();
    // Ranges from 0 to 1439: 13:45 gives 825.
    m_nMinuteOfDay = now.hour() * 60 + now.minute();
}

void CWorkSpaceObj::SetStatisticSpan(int startHour, int endHour)
{
    m_nStatStartHour = startHour;
    m_nStatEndHour = endHour;
}

// The end hour is excluded: a span from 8 to 20 covers the hours 8 to 19, and equal hours give an
// empty span.
bool CWorkSpaceObj::InStatisticSpan(int hour) const
{
    return m_nStatStartHour <= hour && hour < m_nStatEndHour;
}

// Null stands for a project without a host, which callers treat like an empty list.
QList<CGVParamObj *> *CWorkSpaceObj::HistoryParams() const
{
    return m_pHost ? &m_pHost->GetHistoryParams() : nullptr;
}

const QList<CGVParamObj *> *CWorkSpaceObj::SavedParams() const
{
    // A memory or global tag marked for history is recorded like a device
    // tag; the savers pick the marked ones.
    return m_pHost ? &m_lstParams : nullptr;
}

// Writes one frame per call and remembers in m_nEncodeCursor where the next one starts, so
// repeated calls go through the whole list. The buffer must hold FrameHeader + MaxFrameRecords *
// FrameRecord bytes. When nothing is left the length is not touched, so the caller has to preset
// it to recognize that no frame was made.
void CWorkSpaceObj::EncodeData(char *buffer, int &length)
{
    const QList<CGVParamObj *> *list = HistoryParams();
    const int size = list ? list->size() : 0;
    const int remaining = size - m_nEncodeCursor;
    // Reached when the last frame ended exactly at the end of the list, or when the list has
    // shrunk since. This call gives no frame, and the next starts from the beginning.
    if (remaining <= 0) {
        m_nEncodeCursor = 0;
        return;
    }
    const int records = qMin(remaining, int(MaxFrameRecords));
    uchar *out = reinterpret_cast<uchar *>(buffer);
    // The header fields set below leave gaps; clearing first sends those bytes as zeros instead of
    // leftovers from the buffer.
    std::memset(out, 0, FrameHeader);
    qToLittleEndian<quint64>(FrameMagic, out);
    out[8] = FrameKind;
    // Bytes 10 and 11 hold the number of tags in the whole list, bytes 14 and 15 the size in bytes
    // of the records in this frame alone.
    qToLittleEndian<quint16>(quint16(size), out + 10);
    qToLittleEndian<quint16>(quint16(records * FrameRecord), out + 14);
    uchar *rec = out + FrameHeader;
    for (int i = 0; i < records; ++i, rec += FrameRecord) {
        const CGVParamObj *tag = list->at(m_nEncodeCursor + i);
        qToLittleEndian<quint16>(quint16(tag->m_nID), rec);
        // The value travels as a 4-byte float behind the 2-byte ID, so the receiver gets less
        // precision than the double kept here.
        qToLittleEndian<float>(float(tag->m_dCurrentValue), rec + 2);
    }
    // A full frame moves the cursor on; a partly filled one was the last and sets it back. With
    // ten tags more than MaxFrameRecords, the first call sends a full frame, the second sends ten
    // records and the third begins again.
    m_nEncodeCursor = remaining >= MaxFrameRecords ? m_nEncodeCursor + MaxFrameRecords : 0;
    length = FrameHeader + records * FrameRecord;
}

// Data too short for a header or without the expected magic is ignored without a report.
void CWorkSpaceObj::DecodeData(const char *buffer, int length)
{
    if (!buffer || length < FrameHeader)
        return;
    const uchar *in = reinterpret_cast<const uchar *>(buffer);
    if (qFromLittleEndian<quint64>(in) != FrameMagic)
        return;
    // The length field is a peer's claim; never read past what arrived.
    const int claimed = qFromLittleEndian<quint16>(in + 14) / FrameRecord;
    // If the header claims 50 records but only 20 whole ones arrived, 20 are read; the division
    // also drops a record cut off at the end.
    const int records = qMin(claimed, (length - FrameHeader) / FrameRecord);
    const uchar *rec = in + FrameHeader;
    for (int i = 0; i < records; ++i, rec += FrameRecord) {
        CGVParamObj *tag = FindParamByID(qFromLittleEndian<quint16>(rec));
        // An ID this project does not know is skipped, and the records after it still count.
        if (!tag)
            continue;
        // The old value must be saved before the next line overwrites it.
        tag->m_dPrevValue = tag->m_dCurrentValue;
        tag->m_dCurrentValue = qFromLittleEndian<float>(rec + 2);
    }
}

namespace
{
CDataUnit *makeUnit(const QString &name, int type, int year, int month, int day, int hour = 0,
                    int minute = 0)
{
    auto *unit = new CDataUnit;
    unit->m_strName = name;
    unit->m_nType = type;
    unit->m_nYear = year;
    unit->m_nMonth = month;
    unit->m_nDay = day;
    unit->m_nHour = hour;
    unit->m_nMinute = minute;
    return unit;
}

// One record per tag marked for history, filled by `fill`; none without a
// list of real-time tags.
template <typename Fill>
QList<CDataUnit *> collect(const QList<CGVParamObj *> *list, int type, int year, int month,
                           int day, int hour, int minute, Fill fill)
{
    // The records belong to whoever receives the list, and Hand passes that ownership on.
    QList<CDataUnit *> out;
    if (!list)
        return out;
    for (const CGVParamObj *tag : *list) {
        if (!tag->m_bSaveData)
            continue;
        CDataUnit *unit = makeUnit(tag->m_strName, type, year, month, day, hour, minute);
        // Runs after the name, type and time are set, so each saver only has to supply the values.
        fill(tag, unit);
        out.append(unit);
    }
    return out;
}
}

// Ends the caller's ownership in either case: the host takes the records, or they are deleted here
// when there is none.
void CWorkSpaceObj::Hand(const QList<CDataUnit *> &records)
{
    if (records.isEmpty())
        return;
    if (m_pHost)
        m_pHost->SaveAnalogData(records);
    else
        qDeleteAll(records);
}

// Has to run before InitDayStatistic for the new day, which overwrites the day's start value and
// clears its maximum, minimum and average. A counter at 1200 when the day began and 1500 now gives
// a total of 300.
void CWorkSpaceObj::SaveDayStatistic(int year, int month, int day)
{
    Hand(collect(SavedParams(), CDataUnit::DayStatistic, year, month, day, 0, 0,
                 [](const CGVParamObj *tag, CDataUnit *unit) {
                     unit->m_dMax = tag->m_fDayMax;
                     unit->m_dMin = tag->m_fDayMin;
                     unit->m_dAvg = tag->m_fDayAvg;
                     // What the tag gained since the day began: a counter's day total.
                     unit->m_dAccu = tag->m_dCurrentValue - tag->m_fDayValue;
                 }));
}

// At hour 0 each marked tag gets two records with the same average: a call for 1 May stores hour
// 24 of 30 April and hour 0 of 1 May. At other hours there is one.
void CWorkSpaceObj::SaveHourData(int year, int month, int day, int hour)
{
    auto hourAvg = [](const CGVParamObj *tag, CDataUnit *unit) { unit->m_dValue = tag->GetHourAvg(); };
    QList<CDataUnit *> records;
    if (hour == 0) {
        // The hour that just ended is the last one of the day before.
        const QDate before = QDate(year, month, day).addDays(-1);
        records = collect(SavedParams(), CDataUnit::HourValue, before.year(), before.month(),
                          before.day(), 24, 0, hourAvg);
    }
    Hand(records + collect(SavedParams(), CDataUnit::HourValue, year, month, day, hour, 0, hourAvg));
}

// The minute both dates the record and tells GetFiveMinAvg which average to return.
void CWorkSpaceObj::SaveCurveData(int year, int month, int day, int hour, int minute)
{
    Hand(collect(SavedParams(), CDataUnit::CurveValue, year, month, day, hour, minute,
                 [minute](const CGVParamObj *tag, CDataUnit *unit) {
                     unit->m_dValue = tag->GetFiveMinAvg(minute);
                 }));
}

// Stores the value as it stands at the call, without averaging.
void CWorkSpaceObj::SaveMinuteData(int year, int month, int day, int hour, int minute)
{
    Hand(collect(SavedParams(), CDataUnit::MinuteValue, year, month, day, hour, minute,
                 [](const CGVParamObj *tag, CDataUnit *unit) { unit->m_dValue = tag->m_dCurrentValue; }));
}

// Stores a single value under a given name without looking for a tag, so m_bSaveData plays no part
// here.
void CWorkSpaceObj::SaveNewRealData(const QString &name, int year, int month, int day, int hour,
                                    int minute, double value, int type)
{
    CDataUnit *unit = makeUnit(name, type, year, month, day, hour, minute);
    unit->m_dValue = value;
    Hand({unit});
}

void CWorkSpaceObj::SaveLastData() {}

void CWorkSpaceObj::InitHourStatastics() {}

// Starts a new day for all tags, marked for history or not. The current value becomes the base
// from which SaveDayStatistic works out the day's gain. Without a host nothing is reset.
void CWorkSpaceObj::InitDayStatistic(int day)
{
    const QList<CGVParamObj *> *list = SavedParams();
    if (!list)
        return;
    for (CGVParamObj *tag : *list) {
        tag->m_fDayValue = float(tag->m_dCurrentValue);
        tag->m_fDayMax = 0;
        tag->m_fDayMin = 0;
        tag->m_fDayAvg = 0;
        tag->m_nCount = 0;
        tag->m_nStatDay = day;
    }
}
