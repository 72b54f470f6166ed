// The main window's alarm and event hub: what is raised is kept in memory,
// shown on the visible pages and queued for the history database.
#include "Vantor/app/mainwindow.h"

#include "Vantor/app/graphpagemanager.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/tagalarmarchive.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/history/historyrows.h"
#include "Vantor/history/hmialarmmodel.h"
#include "Vantor/history/hmidatabase.h"
#include "Vantor/history/saveevent.h"

#include <QtCore/QDebug>
#include <QtCore/QThread>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <cmath>

// Both queues belong to the window's thread: AddWarning and AddEvent fill them,
// StoreAlarmsAndEvents empties them. They hold copies apart from the lists on show, so clearing a
// view loses nothing that still waits to be written.
QList<GVP_WARNINGDATA> g_SaveAlarmList;
QList<tagEventData> g_SaveEventList;

namespace {
// Written to and parsed back from the Alarm table, so a change here leaves stored times unreadable
// to LoadOpenAlarms. Largest unit first at fixed width also makes text order the same as time
// order.
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

QString rowText(const QVariantList &row)
{
    QStringList parts;
    for (const QVariant &value : row)
        parts.append(value.toString());
    return parts.join(QStringLiteral(" | "));
}

void logRefused(const QString &what, const QVariantList &row, const QString &why)
{
    // The three texts go into one arg() call, so a percent sign inside a tag name or error text is
    // not taken for a further placeholder.
    qWarning().noquote() << QStringLiteral("%1 refused (%2): %3").arg(what, why, rowText(row));
}

// Empty texts are stored as empty texts, never as NULL.
QString text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

// The values are bound by position, so their order must stay that of the column list in
// WriteEventRows. 13:05:09 becomes 13, 5, 9; the milliseconds are dropped.
QVariantList eventRow(const tagEventData &event)
{
    const QTime t = event.time.time();
    return {t.hour(), t.minute(), t.second(), event.code, text(event.name), text(event.text),
            text(event.operatorName)};
}

// Goes by the event's own date, not today's: an event of 23:59:59 that is stored after midnight
// still lands in the table of its day.
QString eventTable(const tagEventData &event)
{
    const QDate d = event.time.date();
    return CHMIDatabase::EventTableName(d.year(), d.month(), d.day());
}

// The order must match the column list of the INSERT in SaveWarning. Values are rounded to two
// decimals, 12.346 to 12.35; a confirm mark other than 0 becomes 1 and a negative group becomes 0.
QVariantList alarmRow(const GVP_WARNINGDATA &alarm)
{
    return {text(alarm.strName), alarm.time.toString(QLatin1String(kTimeFormat)), alarm.nType,
            std::round(alarm.dCurrentValue * 100) / 100, std::round(alarm.dLimitValue * 100) / 100,
            text(alarm.strDescription), alarm.nConfirm != 0 ? 1 : 0, qMax(0, alarm.nGroup), alarm.nZone,
            text(alarm.strOperator)};
}
}

bool MainWindow::Recording() const
{
    // The pointer is tested before the connection, so this may be asked before there is a
    // database. Stations of another role never record.
    return m_nStationRole == 1 && m_pDatabase && m_pDatabase->Connection().isOpen();
}

void MainWindow::AddWarning(const QString &name, const QDateTime &time, int type, const QString &text,
                            double current, double limit, int confirm, int group, int zone,
                            const QString &operatorName)
{
    // The lambda captures by value, because the caller's arguments are gone by the time it runs. A
    // caller on another thread gets control back before the alarm is in any list.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [=] {
            AddWarning(name, time, type, text, current, limit, confirm, group, zone, operatorName);
        }, Qt::QueuedConnection);
        return;
    }
    // An alarm taken back from the history at start that is still open
    // stands for this one: a restart raises no second alarm of that name
    // and kind. Taken up once; a later crossing is an alarm of its own.
    for (int i = 0; i < m_loadedAlarms.size(); ++i) {
        const qint32 id = m_loadedAlarms.at(i);
        auto open = std::find_if(m_lstAlarms.cbegin(), m_lstAlarms.cend(),
                                 [id](const GVP_WARNINGDATA &a) { return a.nID == id; });
        // Everything that identifies the alarm must agree: same name, type and description, and
        // not yet confirmed. The description from DoWarning carries the limit, so an alarm raised
        // under a different limit does not match.
        if (open == m_lstAlarms.cend() || open->nConfirm != 0 || open->strName != name || open->nType != type
            || open->strDescription != text)
            continue;
        m_loadedAlarms.removeAt(i);
        return;
    }
    // No id is set here: the code relies on each newly constructed GVP_WARNINGDATA bringing its
    // own nID, the key that ties the alarm to its row and its later changes.
    GVP_WARNINGDATA alarm;
    alarm.time = time;
    alarm.nType = type;
    alarm.strName = name;
    alarm.strDescription = text;
    alarm.strOperator = operatorName;
    alarm.dCurrentValue = current;
    alarm.dLimitValue = limit;
    alarm.nConfirm = confirm;
    alarm.nGroup = group;
    alarm.nZone = zone;
    m_strLastAlarm = name + QStringLiteral(": ") + text;
    m_lstAlarms.append(alarm);
    // The alarm lists on the shown pages each refresh the one model too:
    // together with the window's own refresh that is one reset.
    CHMIAlarmModel *model = CHMIAlarmModel::instance();
    model->HoldResets();
    // Views of the list on hidden pages must not keep a stale row count.
    if (CHMIAlarmModel::AlarmList() == &m_lstAlarms)
        model->DoUpdate();
    GraphPageManager::getInstance()->UpdateAlarmPages(alarm);
    model->ReleaseResets();
    // The queue gets the alarm as it was raised. A confirmation that comes later changes the shown
    // list, not this copy, and so reaches the database as an AlarmChange.
    g_SaveAlarmList.append(alarm);
    ScheduleStore();
}

void MainWindow::AddEvent(const QString &name, const QDateTime &time, int code, const QString &text)
{
    // Port threads and the request service raise events too; the lists
    // and the save queue are the GUI thread's.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [=] { AddEvent(name, time, code, text); },
                                  Qt::QueuedConnection);
        return;
    }
    tagEventData event;
    event.time = time;
    event.code = code;
    event.name = name;
    event.text = text;
    // The operator is whoever is logged in when the event is entered on this thread; with nobody
    // logged in the name stays empty.
    if (m_pCurUser)
        event.operatorName = m_pCurUser->m_strName;
    m_strLastEvent = name + QStringLiteral(": ") + text;
    m_lstEvents.append(event);
    // Only the list on show is capped. The save queue below keeps every event until it is written,
    // and m_nEventsRaised goes on counting past the cap.
    if (m_lstEvents.size() > KeptEvents)
        m_lstEvents.removeFirst();
    ++m_nEventsRaised;
    g_SaveEventList.append(event);
    ScheduleStore();
    GraphPageManager::getInstance()->UpdateEventPages(event);
    // The event's one line in the daily log: whoever raises an event logs
    // nothing more of it.
    qInfo().noquote() << QStringLiteral("Event %1 %2: %3").arg(code).arg(name, text);
}

void MainWindow::AddNewEvent(const QString &name, const QString &text, int code)
{
    // The time is taken here, before AddEvent may hand over to the window's thread, so a wait in
    // the event queue does not shift it.
    AddEvent(name, Now(), code, text);
}

void MainWindow::DeviceStatusChanged(const QString &device, bool online)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [=] { DeviceStatusChanged(device, online); }, Qt::QueuedConnection);
        return;
    }
    const QString text = online ? QStringLiteral("Device %1 answers again").arg(device)
                                : QStringLiteral("Device %1 does not answer").arg(device);
    // The event is raised on every station; the stored status below is written only where history
    // is recorded.
    AddNewEvent(device, text, online ? 1003 : 1002);
    if (Recording() && !m_pDatabase->UpdateDeviceStatus(device, online ? 1 : 0))
        qWarning().noquote() << QStringLiteral("The status of device %1 is not stored").arg(device);
}

void MainWindow::ClearAlarm()
{
    // Not the operator's clear: the alarms stay open in the history.
    m_lstAlarms.clear();
    // The model is refreshed only while it shows this window's list; with another list set, its
    // row count has not changed.
    if (CHMIAlarmModel::AlarmList() == &m_lstAlarms)
        CHMIAlarmModel::instance()->DoUpdate();
}

void MainWindow::ScheduleStore()
{
    // Starting a running timer would begin its interval again, and a steady stream of alarms would
    // keep putting the save off.
    if (!m_storeTimer.isActive())
        m_storeTimer.start();
}

// New alarms must be written before the changes to them. For an alarm raised and confirmed between
// two saves, SaveWarning inserts the row and notes its number, say 57, in m_alarmRows;
// StoreAlarmChanges then updates row 57. If the insert fails, the alarm stays queued and its
// change waits with it.
void MainWindow::StoreAlarmsAndEvents()
{
    m_storeTimer.stop();
    StoreEvents();
    if (SaveWarning(g_SaveAlarmList, g_SaveAlarmList.size()))
        g_SaveAlarmList.clear();
    StoreAlarmChanges();
}

// True means the caller may drop the batch, not that it was written: it is also the answer when
// alarms are not to be saved or nothing is recording. False means nothing of the batch was kept
// and all of it must be offered again.
bool MainWindow::SaveWarning(const QList<GVP_WARNINGDATA> &alarms, int count)
{
    if (!m_pWorkSpace || !m_pWorkSpace->m_bSaveAlarms || count <= 0 || !Recording())
        return true;
    QSqlDatabase db = m_pDatabase->Connection();
    QString error;
    // Row numbers are gathered here and reach m_alarmRows only after the commit. Entered earlier,
    // they would survive a rollback, and the alarms would be skipped as stored at the next try.
    QHash<qint32, qint64> rows;
    if (db.transaction()) {
        QSqlQuery query(db);
        bool ok = query.prepare(QStringLiteral(
            "INSERT INTO Alarm (TagName, EventTime, TypeID, CurrentValue, LimitValue, "
            "Description, Confirm, AlarmGroup, CurZone, OperatorName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Only the low byte of the driver's code is compared, so 257 counts as 1 too. After any
        // other prepare error ok stays false, the loop is skipped and the alarms remain queued.
        if (!ok && (query.lastError().nativeErrorCode().toInt() & 0xff) == 1) {
            // A file without the table cannot take them, now or later.
            db.rollback();
            // The caller clears the queue on true, so the log line is the last trace of each of
            // these alarms.
            for (int i = 0; i < count && i < alarms.size(); ++i)
                logRefused(QStringLiteral("Alarm"), alarmRow(alarms.at(i)), query.lastError().text());
            return true;
        }
        for (int i = 0; ok && i < count && i < alarms.size(); ++i) {
            const GVP_WARNINGDATA &alarm = alarms.at(i);
            // One row per occurrence: a stored alarm changes only by update.
            if (m_alarmRows.contains(alarm.nID) || rows.contains(alarm.nID))
                continue;
            for (const QVariant &value : alarmRow(alarm))
                query.addBindValue(value);
            ok = query.exec();
            if (ok)
                rows.insert(alarm.nID, query.lastInsertId().toLongLong());
        }
        if (!ok)
            error = query.lastError().text();
        // The statement is ended before the transaction is, since an active statement can keep a
        // driver from finishing it.
        query.finish();
        if (ok && db.commit()) {
            for (auto it = rows.cbegin(); it != rows.cend(); ++it)
                m_alarmRows.insert(it.key(), it.value());
            m_bAlarmsFailing = false;
            return true;
        }
        // With ok still true it was the commit that failed, and its error is held by the
        // connection rather than the query.
        if (ok)
            error = db.lastError().text();
        db.rollback();
    } else {
        error = db.lastError().text();
    }
    // One warning per spell of failures. StoreAlarmChanges shares the flag, and it is reset when a
    // batch is committed here.
    if (!m_bAlarmsFailing)
        qWarning().noquote() << QStringLiteral("Alarms not written, %1 stay queued: %2").arg(count).arg(error);
    m_bAlarmsFailing = true;
    return false;
}

bool MainWindow::StoreAlarmChanges()
{
    if (!m_pWorkSpace || !m_pWorkSpace->m_bSaveAlarms || !Recording()) {
        // Without recording there are no rows to change, and the list would otherwise grow for the
        // whole run.
        m_lstAlarmChanges.clear();
        return true;
    }
    if (m_lstAlarmChanges.isEmpty())
        return true;
    QSqlDatabase db = m_pDatabase->Connection();
    // Changes whose alarm is still in the save queue. They replace the whole list after the
    // commit, so applied changes and those without a row drop out together.
    QList<AlarmChange> waiting;
    QString error;
    bool ok = db.transaction();
    if (ok) {
        QSqlQuery confirm(db);
        QSqlQuery clear(db);
        // The condition on ClearTime lets the first clear time stand: a second clear matches no
        // row and still counts as done. A repeated confirmation overwrites the earlier operator
        // and time.
        ok = confirm.prepare(QStringLiteral("UPDATE Alarm SET Confirm=1, OperatorName=?, ConfirmTime=? WHERE ID=?"))
            && clear.prepare(QStringLiteral("UPDATE Alarm SET ClearTime=? WHERE ID=? AND ClearTime IS NULL"));
        for (const AlarmChange &change : qAsConst(m_lstAlarmChanges)) {
            if (!ok)
                break;
            // An id without an entry gives 0, which stands for no row yet.
            const qint64 row = m_alarmRows.value(change.id);
            if (row == 0) {
                // Its row comes with the next batch; an alarm that is not
                // queued has none and never will.
                for (const GVP_WARNINGDATA &queued : qAsConst(g_SaveAlarmList)) {
                    if (queued.nID == change.id) {
                        waiting.append(change);
                        break;
                    }
                }
                continue;
            }
            QSqlQuery &query = change.confirm ? confirm : clear;
            // The confirm statement has one placeholder more, and it comes first; the time and the
            // row then follow in the same order for both statements.
            if (change.confirm)
                query.addBindValue(text(change.operatorName));
            query.addBindValue(change.time.toString(QLatin1String(kTimeFormat)));
            query.addBindValue(row);
            ok = query.exec();
            if (!ok)
                error = query.lastError().text();
        }
        confirm.finish();
        clear.finish();
        if (ok && !db.commit()) {
            ok = false;
            error = db.lastError().text();
        }
        if (!ok)
            db.rollback();
    } else {
        error = db.lastError().text();
    }
    // After a rollback m_lstAlarmChanges is left as it was, with the changes already executed in
    // this pass, so the next try repeats them all.
    if (!ok) {
        if (!m_bAlarmsFailing)
            qWarning().noquote() << QStringLiteral("Alarm confirmations not written, %1 stay queued: %2")
                                        .arg(m_lstAlarmChanges.size()).arg(error);
        m_bAlarmsFailing = true;
        return false;
    }
    m_lstAlarmChanges = waiting;
    return true;
}

// Must run before the tags are first checked: DoWarning matches loaded alarms to a tag only on
// that tag's first check. The alarms are not put into the save queue, as they have their rows
// already.
void MainWindow::LoadOpenAlarms()
{
    if (!m_pWorkSpace || !m_pWorkSpace->m_bSaveAlarms || !Recording())
        return;
    QSqlQuery query(m_pDatabase->Connection());
    // The newest thousand at most, oldest first like the alarms of the run.
    if (!query.exec(QStringLiteral(
            "SELECT ID, TagName, EventTime, TypeID, CurrentValue, LimitValue, Description, AlarmGroup, CurZone, "
            "OperatorName FROM (SELECT * FROM Alarm WHERE (Confirm IS NULL OR Confirm=0) AND ClearTime IS NULL "
            "ORDER BY ID DESC LIMIT 1000) ORDER BY ID"))) {
        qWarning().noquote() << QStringLiteral("Open alarms not read back: %1").arg(query.lastError().text());
        return;
    }
    int loaded = 0;
    while (query.next()) {
        GVP_WARNINGDATA alarm;
        alarm.strName = query.value(1).toString();
        alarm.time = QDateTime::fromString(query.value(2).toString(), QLatin1String(kTimeFormat));
        alarm.nType = query.value(3).toInt();
        alarm.dCurrentValue = query.value(4).toDouble();
        alarm.dLimitValue = query.value(5).toDouble();
        alarm.strDescription = query.value(6).toString();
        alarm.nGroup = query.value(7).toInt();
        alarm.nZone = query.value(8).toInt();
        alarm.strOperator = query.value(9).toString();
        // Ties the new id of this run to the existing row, so a later confirmation or clear
        // updates that row.
        m_alarmRows.insert(alarm.nID, query.value(0).toLongLong());
        m_loadedAlarms.append(alarm.nID);
        m_lstAlarms.append(alarm);
        // Overwritten on each pass; as the rows come oldest first, the newest alarm's text
        // remains.
        m_strLastAlarm = alarm.strName + QStringLiteral(": ") + alarm.strDescription;
        ++loaded;
    }
    if (loaded == 0)
        return;
    if (CHMIAlarmModel::AlarmList() == &m_lstAlarms)
        CHMIAlarmModel::instance()->DoUpdate();
    qInfo().noquote() << QStringLiteral("%1 open alarms taken back from the history").arg(loaded);
}

// The operator is read from the alarm in the list, so it must be entered there before this is
// called. Ids no longer in the list are passed over. All alarms of one call get the same confirm
// time.
void MainWindow::OnAlarmsConfirmed(const QList<qint32> &ids)
{
    const QDateTime now = Now();
    for (const GVP_WARNINGDATA &alarm : qAsConst(m_lstAlarms)) {
        if (ids.contains(alarm.nID))
            m_lstAlarmChanges.append({alarm.nID, true, alarm.strOperator, now});
    }
    ScheduleStore();
}

void MainWindow::OnAlarmsCleared(const QList<qint32> &ids)
{
    const QDateTime now = Now();
    // Goes by the ids alone, so an alarm that has already left the list can still be closed in the
    // history.
    for (qint32 id : ids)
        m_lstAlarmChanges.append({id, false, QString(), now});
    ScheduleStore();
}

void MainWindow::ClearTagAlarm(qint32 alarmId)
{
    // 0 is what a tag's memory holds while it has no open alarm.
    if (alarmId != 0)
        OnAlarmsCleared({alarmId});
}

bool MainWindow::WriteEventRows(const QString &table, const QList<QVariantList> &rows)
{
    QString error;
    // A table name cannot be a bound value and is joined into the statement; both callers get it
    // from EventTableName. The values themselves are bound.
    const bool written = WriteHistoryRows(
        m_pDatabase->Connection(),
        QStringLiteral("INSERT INTO ") + table
            + QStringLiteral(" (VALHOUR, VALMINUTE, VALSECOND, TYPE, CONTENT, TAG, DEVICE) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        rows, [&table](const QVariantList &row, const QString &why) { logRefused(table, row, why); },
        &error);
    if (!written && !m_bEventsFailing)
        qWarning().noquote() << QStringLiteral("Events not written into %1, they stay queued: %2").arg(table, error);
    // Follows the latest write, so a spell of failures is warned of once and the first success
    // arms the warning again.
    m_bEventsFailing = !written;
    return written;
}

// Writes at once, past the queue, and does not create the day's table itself as StoreEvents does.
// True is also the answer when nothing is recording.
bool MainWindow::SaveEvent(int year, int month, int day, const CSaveEvent &row)
{
    if (!Recording())
        return true;
    return WriteEventRows(CHMIDatabase::EventTableName(year, month, day),
                          {{row.m_nHour, row.m_nMinute, row.m_nSecond, row.m_nType, text(row.m_strContent),
                            text(row.m_strTag), text(row.m_strDevice)}});
}

void MainWindow::StoreEvents()
{
    if (m_nStationRole != 1) {
        // Such a station never writes events, so its queue would only grow.
        g_SaveEventList.clear();
        return;
    }
    if (!Recording())
        return; // kept until the database is open
    // One transaction per run of events of one day; what the database
    // fails stays queued, in order, for the next time.
    int done = 0;
    while (done < g_SaveEventList.size()) {
        const QString table = eventTable(g_SaveEventList.at(done));
        QList<QVariantList> rows;
        int end = done;
        // A run takes neighbouring events only, to keep the order. Two events of the 31st and one
        // of the 1st make two runs; if the second fails, done is 2 and the third event alone stays
        // queued.
        while (end < g_SaveEventList.size() && eventTable(g_SaveEventList.at(end)) == table)
            rows.append(eventRow(g_SaveEventList.at(end++)));
        // An event may come before the history tick has made its day's table.
        if (!m_eventTables.contains(table)) {
            const QDate day = g_SaveEventList.at(done).time.date();
            m_pDatabase->CreateDayEvent(day.year(), day.month(), day.day());
            m_eventTables.insert(table);
        }
        if (!WriteEventRows(table, rows))
            break;
        done = end;
    }
    // With done at 0 this erases nothing.
    g_SaveEventList.erase(g_SaveEventList.begin(), g_SaveEventList.begin() + done);
}

void MainWindow::ClearEvent()
{
    // Stored first, but nothing hangs on success: events that could not be written stay in the
    // queue, not in the list cleared here.
    StoreEvents();
    m_lstEvents.clear();
}

int MainWindow::GetPrevAlarmValue(const CGVParamObj *tag, double) const
{
    // value() adds no entry for an unknown tag, as operator[] would. The second argument is not
    // used.
    return m_tagAlarms.value(tag).state;
}

namespace {
// The limit states of the check, and what each raises.
enum LimitState { NoLimit, LowLow, Low, High, HighHigh, Rising, Falling, Changing };

// The message takes the tag's name as %1 and the limit as %2; type becomes the alarm's nType.
struct LimitText
{
    const char *name;
    const char *message;
    int type;
};

LimitText limitText(int state)
{
    // Low-low and high-high share type 3, and the digital states share 0, so the name is what
    // tells them apart. The default also answers for NoLimit, which callers must rule out before
    // they use the text.
    switch (state) {
    case LowLow: return {"Low Low warning", " Warning: tag:<%1>: low low than value %2", 3};
    case Low: return {"Low warning", " Warning:  tag:<%1>: low than value %2", 1};
    case High: return {"High warning", " Warning:  tag:<%1>: high than value %2", 2};
    case HighHigh: return {"High High warning", " Warning: tag:<%1>: high high than value %2", 3};
    case Rising: return {"Warning from 0 --> 1", " Warning: tag:<%1>: from 0 --> 1 Current: %2", 0};
    case Falling: return {"Warning from 1 --> 0", " Warning: tag:<%1>: from 1 --> 0 Current: %2", 0};
    default: return {"Warning from 1 <--> 0", " Warning: tag:<%1>: from 1 <--> 0 Current: %2", 0};
    }
}

bool isDigital(const CGVParamObj *tag)
{
    return tag->m_Value.nKind == 0;
}

// What an alarm of the state is raised as: the text typed for it in the
// tag's alarm settings, else the state's own name.
QString alarmName(const CGVParamObj *tag, int state)
{
    const QString fallback = QLatin1String(limitText(state).name);
    // Indexed by LimitState, so the order must follow the enum. Slot 0 is a null pointer, kept out
    // of reach by the range check below.
    static const char *const kKeys[] = {nullptr, "LLShow", "LShow", "HShow", "HHShow",
                                        "Description", "Description", "Description"};
    if (state <= NoLimit || state > Changing)
        return fallback;
    TagAlarmArchive settings;
    settings.loadAlarm(tag->m_strSignalClass, tag->m_strAlarm);
    const QString own = settings.m_alarmSettings.value(QLatin1String(kKeys[state])).trimmed();
    // The typed text was trimmed, so one of blanks alone counts as not set.
    return own.isEmpty() ? fallback : own;
}
}

// Each call compares the tag's value with what the last check remembered. With high at 80 and
// high-high at 90, 85 raises High, 95 closes it and raises HighHigh, 85 again closes that and
// raises High, and 70 only closes. At most one alarm per tag is held in the memory at a time.
void MainWindow::DoWarning(CGVParamObj *tag)
{
    if (!tag || !tag->m_bWarning)
        return;
    double value = tag->m_dCurrentValue;
    // A current value of 0 may mean that only the typed value is filled, so that is read by its
    // kind. If it is zero as well, the result is still 0.
    if (value == 0) {
        const FANY &typed = tag->m_Value;
        switch (typed.nKind) {
        case 0: value = typed.bVal ? 1 : 0; break;
        case 1: value = typed.strVal.toDouble(); break;
        case 2: value = typed.nVal; break;
        case 3: value = typed.fVal; break;
        case 4: value = typed.dVal; break;
        default: break;
        }
    }
    // The entry is made on first use. The reference is written to up to the last line, so nothing
    // called on the way may remove the tag's entry.
    TagAlarm &memory = m_tagAlarms[tag];
    const bool first = !memory.checked;
    const double previous = memory.value;
    memory.checked = true;
    // Stored before the early returns below; otherwise a digital tag's next check would compare
    // with an outdated value and miss or repeat an edge.
    memory.value = value;

    int state = NoLimit;
    double limit = 0;
    if (isDigital(tag)) {
        // An edge raises; the first check after start has no edge to see.
        const int mode = int(tag->m_dLowValue);
        const bool was = previous != 0;
        const bool now = value != 0;
        limit = mode;
        if (first || was == now)
            return;
        if (mode == 0 && now)
            state = Rising;
        else if (mode == 1 && !now)
            state = Falling;
        else if (mode == 2)
            state = Changing;
    } else if (tag->m_bWarningLowLow && value < tag->m_dLowLowValue) {
        // The outer limit is tested first because a value beyond it is beyond the inner one too:
        // with low-low 5 and low 10, 3 gives LowLow and 7 gives Low. A value equal to a limit
        // raises nothing.
        state = LowLow;
        limit = tag->m_dLowLowValue;
    } else if (tag->m_bWarningLow && value < tag->m_dLowValue) {
        // Below low-low with that limit off is still below low.
        state = Low;
        limit = tag->m_dLowValue;
    } else if (tag->m_bWarningHighHigh && value > tag->m_dHighHighValue) {
        // As on the low side, high-high must come before high, or it would never be reached while
        // both are on.
        state = HighHigh;
        limit = tag->m_dHighHighValue;
    } else if (tag->m_bWarningHigh && value > tag->m_dHighValue) {
        state = High;
        limit = tag->m_dHighValue;
    }
    // More than display text: it is compared with the descriptions read from the history, so its
    // form must stay the same across restarts. A limit of 80 gives "Value 80.00".
    const QString description = QStringLiteral(" tag:<%1> Value %2").arg(tag->m_strName, QString::number(limit, 'f', 2));
    if (first) {
        // Alarms taken back at start: the tag's own is taken up when it still
        // holds, the others of the tag are over.
        const QString prefix = QStringLiteral(" tag:<%1> ").arg(tag->m_strName);
        const QString name = state != NoLimit ? alarmName(tag, state) : QString();
        // Counted down because entries are removed on the way. It also meets the newest first, so
        // of several equal alarms the newest is taken up and the older ones are closed.
        for (int i = m_loadedAlarms.size() - 1; i >= 0; --i) {
            const qint32 id = m_loadedAlarms.at(i);
            for (const GVP_WARNINGDATA &alarm : qAsConst(m_lstAlarms)) {
                if (alarm.nID != id || !alarm.strDescription.startsWith(prefix))
                    continue;
                m_loadedAlarms.removeAt(i);
                if (memory.alarmId == 0 && alarm.strName == name && alarm.strDescription == description)
                    memory.alarmId = id;
                else
                    ClearTagAlarm(id);
                break;
            }
        }
        // The state is remembered along with the alarm, so the next check sees it as holding and
        // raises no second one.
        if (memory.alarmId != 0) {
            memory.state = state;
            return;
        }
    }
    // One alarm per crossing: a state that holds raises nothing more; an
    // edge of the either-way mode is a crossing each time.
    if (state == GetPrevAlarmValue(tag, value) && state != Changing)
        return;
    // Any change of state closes the old alarm, also a step from one limit to another. In the
    // either-way mode each edge closes the alarm of the edge before.
    const qint32 before = memory.alarmId;
    memory.state = state;
    memory.alarmId = 0;
    ClearTagAlarm(before);
    if (state == NoLimit)
        return;
    const LimitText what = limitText(state);
    const QString name = alarmName(tag, state);
    qWarning().noquote() << name + QString::fromLatin1(what.message).arg(tag->m_strName, QString::number(limit, 'f', 2));
    AddWarning(name, Now(), what.type, description, value, limit, 0, tag->m_nAlarmGroup,
               tag->m_nCurZone, QString());
    // AddWarning has just appended the alarm, so its id is the last in the list. That holds on the
    // window's thread, where AddWarning runs at once instead of being queued.
    memory.alarmId = m_lstAlarms.isEmpty() ? 0 : m_lstAlarms.constLast().nID;
}

// The limits are tested only at the moment of the call, so a value that crosses a limit and
// returns between two checks raises nothing.
void MainWindow::CheckTagAlarms()
{
    if (!m_pWorkSpace)
        return;
    for (CGVParamObj *tag : m_pWorkSpace->Params()) {
        if (tag->m_bWarning)
            DoWarning(tag);
    }
}

bool MainWindow::DeleteEvent(int type, const QDateTime &from, const QDateTime &to)
{
    if (!Recording())
        return false;
    QSqlQuery query(m_pDatabase->Connection());
    query.prepare(QStringLiteral("DELETE FROM Events WHERE TypeID=? AND EventTime>=? AND EventTime<=?"));
    query.addBindValue(type);
    query.addBindValue(from.toString(QLatin1String(kTimeFormat)));
    query.addBindValue(to.toString(QLatin1String(kTimeFormat)));
    // Both ends of the range are included. True says that the statement ran, even if no row
    // matched.
    return query.exec();
}
