// The main window's alarm and event hub: what is raised is kept in memory,
// shown on the visible pages and queued for the history database.
#include "Vantor/app/mainwindow.h"

#include "Vantor/app/graphpagemanager.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/history/historyrows.h"
#include "Vantor/history/hmialarmmodel.h"
#include "Vantor/history/hmidatabase.h"
#include "Vantor/history/saveevent.h"

#include <QtCore/QDebug>
#include <QtCore/QThread>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <cmath>

QList<GVP_WARNINGDATA> g_SaveAlarmList;
QList<tagEventData> g_SaveEventList;

namespace {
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
    qWarning().noquote() << QStringLiteral("%1 refused (%2): %3").arg(what, why, rowText(row));
}

// Empty texts are stored as empty texts, never as NULL.
QString text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

QVariantList eventRow(const tagEventData &event)
{
    const QTime t = event.time.time();
    return {t.hour(), t.minute(), t.second(), event.code, text(event.name), text(event.text),
            text(event.operatorName)};
}

QString eventTable(const tagEventData &event)
{
    const QDate d = event.time.date();
    return CHMIDatabase::EventTableName(d.year(), d.month(), d.day());
}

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
    return m_nStationRole == 1 && m_pDatabase && m_pDatabase->Connection().isOpen();
}

void MainWindow::AddWarning(const QString &name, const QDateTime &time, int type, const QString &text,
                            double current, double limit, int confirm, int group, int zone,
                            const QString &operatorName)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [=] {
            AddWarning(name, time, type, text, current, limit, confirm, group, zone, operatorName);
        }, Qt::QueuedConnection);
        return;
    }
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
    g_SaveAlarmList.append(alarm);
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
    if (m_pCurUser)
        event.operatorName = m_pCurUser->m_strName;
    m_strLastEvent = name + QStringLiteral(": ") + text;
    m_lstEvents.append(event);
    ++m_nEventsRaised;
    g_SaveEventList.append(event);
    GraphPageManager::getInstance()->UpdateEventPages(event);
    qInfo().noquote() << QStringLiteral("Event %1 %2: %3").arg(code).arg(name, text);
}

void MainWindow::AddNewEvent(const QString &name, const QString &text, int code)
{
    AddEvent(name, Now(), code, text);
}

void MainWindow::ClearAlarm()
{
    if (CHMIAlarmModel::AlarmList() == &m_lstAlarms)
        CHMIAlarmModel::instance()->clear();
    else
        m_lstAlarms.clear();
}

bool MainWindow::SaveWarning(const QList<GVP_WARNINGDATA> &alarms, int count)
{
    if (!m_pWorkSpace || !m_pWorkSpace->m_bSaveAlarms || count <= 0 || !Recording())
        return true;
    QList<QVariantList> rows;
    for (int i = 0; i < count && i < alarms.size(); ++i)
        rows.append(alarmRow(alarms.at(i)));
    QString error;
    const bool written = WriteHistoryRows(
        m_pDatabase->Connection(),
        QStringLiteral("INSERT INTO Alarm (TagName, EventTime, TypeID, CurrentValue, LimitValue, "
                       "Description, Confirm, AlarmGroup, CurZone, OperatorName) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        rows, [](const QVariantList &row, const QString &why) { logRefused(QStringLiteral("Alarm"), row, why); },
        &error);
    if (!written && !m_bAlarmsFailing)
        qWarning().noquote() << QStringLiteral("Alarms not written, %1 stay queued: %2").arg(rows.size()).arg(error);
    m_bAlarmsFailing = !written;
    return written;
}

bool MainWindow::WriteEventRows(const QString &table, const QList<QVariantList> &rows)
{
    QString error;
    const bool written = WriteHistoryRows(
        m_pDatabase->Connection(),
        QStringLiteral("INSERT INTO ") + table
            + QStringLiteral(" (VALHOUR, VALMINUTE, VALSECOND, TYPE, CONTENT, TAG, DEVICE) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        rows, [&table](const QVariantList &row, const QString &why) { logRefused(table, row, why); },
        &error);
    if (!written && !m_bEventsFailing)
        qWarning().noquote() << QStringLiteral("Events not written into %1, they stay queued: %2").arg(table, error);
    m_bEventsFailing = !written;
    return written;
}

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
    if (!Recording()) {
        g_SaveEventList.clear();
        return;
    }
    // One transaction per run of events of one day; what the database
    // fails stays queued, in order, for the next time.
    int done = 0;
    while (done < g_SaveEventList.size()) {
        const QString table = eventTable(g_SaveEventList.at(done));
        QList<QVariantList> rows;
        int end = done;
        while (end < g_SaveEventList.size() && eventTable(g_SaveEventList.at(end)) == table)
            rows.append(eventRow(g_SaveEventList.at(end++)));
        if (!WriteEventRows(table, rows))
            break;
        done = end;
    }
    g_SaveEventList.erase(g_SaveEventList.begin(), g_SaveEventList.begin() + done);
}

void MainWindow::ClearEvent()
{
    StoreEvents();
    m_lstEvents.clear();
}

int MainWindow::GetPrevAlarmValue(int, double) const
{
    return 0;
}

void MainWindow::DoWarning(CGVParamObj *tag)
{
    if (!tag || !tag->m_bWarning)
        return;
    double value = tag->m_dCurrentValue;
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
    // No previous alarm state is kept, so the check never goes further.
    if (GetPrevAlarmValue(tag->m_nID, value) == 0)
        return;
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
    return query.exec();
}
