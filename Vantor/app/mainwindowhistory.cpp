// The main window's history recording: the one-second history tick, the
// queue the project's savers fill and the worker thread that empties it.
#include "Vantor/app/mainwindow.h"

#include "Vantor/app/realdata.h"
#include "Vantor/app/workerthread.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/history/dataunit.h"
#include "Vantor/history/historyrows.h"
#include "Vantor/history/hmidatabase.h"
#include "Vantor/core/deviceinfo.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtSql/QSqlQuery>

#include <cmath>

namespace {
// The most changed values one pass of SaveRealAnalog gathers; m_nRealCursor carries the rest over
// to the next pass.
const int kRealBatch = 20;
// A value must move by more than this from the one last recorded for its tag to count as changed.
const double kRealThreshold = 0.0001;
}

// m_clock, when set, stands in for the system time, so the ticks and the tables they write follow
// that clock.
QDateTime MainWindow::Now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

// Takes the records over when it returns true: they are either deleted here or queued for the
// worker. False means that no queue exists, and the loss has been logged.
bool MainWindow::SaveAnalogData(const QList<CDataUnit *> &records)
{
    // A client or standby station keeps no history.
    if (m_nStationRole != 1) {
        qDeleteAll(records);
        return true;
    }
    {
        // The null test and the append share one lock, so StopWorker cannot delete the list
        // between them.
        std::lock_guard<std::mutex> lock(g_SaveDataLock);
        if (g_pSaveDataList) {
            g_pSaveDataList->append(records);
            return true;
        }
    }
    LogLostRecords(records, QStringLiteral("the history database is closed"));
    return false;
}

// A second call while the worker exists changes nothing. The queue is made before the thread
// starts, so savers and worker both find it.
bool MainWindow::OpenDatabase()
{
    if (m_pWorker)
        return true;
    {
        std::lock_guard<std::mutex> lock(g_SaveDataLock);
        if (!g_pSaveDataList)
            g_pSaveDataList = new QList<CDataUnit *>;
    }
    // StopWorker leaves this flag set, so it has to be cleared before a new worker starts.
    g_bSaveStopFlag = false;
    m_pWorker = new WorkerThread;
    m_pWorker->start(QThread::InheritPriority);
    return true;
}

void MainWindow::StopWorker()
{
    // The worker writes what is still queued before it ends.
    if (m_pWorker) {
        g_bSaveStopFlag = true;
        m_pWorker->stop();
        // A QThread must not be destroyed while its thread runs, so the delete waits for the
        // thread to end.
        m_pWorker->wait();
        delete m_pWorker;
        m_pWorker = nullptr;
    }
    QList<CDataUnit *> left;
    {
        // The queue is emptied and its pointer nulled under the lock; from then on SaveAnalogData
        // takes its logging path. What was left is logged after the lock is released.
        std::lock_guard<std::mutex> lock(g_SaveDataLock);
        if (g_pSaveDataList)
            left.swap(*g_pSaveDataList);
        delete g_pSaveDataList;
        g_pSaveDataList = nullptr;
    }
    LogLostRecords(left, QStringLiteral("the history writer has stopped"));
}

bool MainWindow::CloseDatabase()
{
    ClearEvent();
    StopWorker();
    // Events still listed once the worker has ended go to the log before the list is cleared. The
    // three texts are passed in one arg() call, so a percent sign inside a name is not taken for a
    // placeholder.
    for (const tagEventData &event : qAsConst(g_SaveEventList))
        qWarning().noquote() << QStringLiteral("Event not written: %1 %2 %3: %4 (%5)")
                                    .arg(event.time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                                    .arg(event.code).arg(event.name, event.text, event.operatorName);
    g_SaveEventList.clear();
    return true;
}

// Alarms are checked on every station, before the role test; the history below needs role 1, a
// workspace and a database.
void MainWindow::HandleData()
{
    // Tags that scripts and the one-second task change are checked here.
    CheckTagAlarms();
    if (m_nStationRole != 1 || !m_pWorkSpace || !m_pDatabase)
        return;
    // The time is read once, so that all the fields agree even when the tick falls on midnight.
    const QDateTime now = Now();
    const int year = now.date().year();
    const int month = now.date().month();
    const int day = now.date().day();
    const int hour = now.time().hour();
    const int minute = now.time().minute();
    const int second = now.time().second();
    // Marks m_nTableDay, which the day check below does not. After a start at 10:03:20 that check
    // creates the tables, and the 10:05:00 save creates them once more through here, so the create
    // calls meet tables that already exist.
    auto createDayTables = [&] {
        m_pDatabase->CreateDayTable(year, month, day);
        m_pDatabase->CreateDayEvent(year, month, day);
        m_nTableDay = day;
    };

    if (month != m_nLastMonth) {
        m_pDatabase->CreateMonthTable(year, month);
        m_nLastMonth = month;
    }
    if (day != m_nLastDay) {
        m_pDatabase->CreateDayTable(year, month, day);
        m_pDatabase->CreateDayEvent(year, month, day);
        m_nLastDay = day;
    }
    if (second == 0) {
        m_pWorkSpace->SaveMinuteData(year, month, day, hour, minute);
        // Minute 0 passes this test too, so a full hour gets its curve data before its hour data.
        if (minute % 5 == 0) {
            if (m_nTableDay != day)
                createDayTables();
            m_pWorkSpace->SaveCurveData(year, month, day, hour, minute);
        }
        if (minute == 0) {
            if (hour == 0) {
                createDayTables();
                if (day == 1 || m_nTableMonth != month) {
                    m_pDatabase->CreateMonthTable(year, month);
                    m_nTableMonth = month;
                }
                // The statistics are those of the day that has just ended.
                const QDate ended = now.date().addDays(-1);
                // The ended day may lie in the previous month: at 00:00:00 on 1 May it is 30
                // April, so April's table is asked for again before the statistic goes in.
                m_pDatabase->CreateMonthTable(ended.year(), ended.month());
                m_pWorkSpace->SaveDayStatistic(ended.year(), ended.month(), ended.day());
            }
            if (m_nTableDay != day)
                createDayTables();
            m_pWorkSpace->SaveHourData(year, month, day, hour);
            // The Init calls start new statistics, so each comes after the matching save; the
            // day's comes last, after both SaveDayStatistic and SaveHourData.
            m_pWorkSpace->InitHourStatastics();
            if (hour == 0)
                m_pWorkSpace->InitDayStatistic(day);
        }
    }
    StoreAlarmsAndEvents();
    if (m_nSaveRealValues && second % 5 == 0)
        SaveRealAnalog();
}

// Scans the history tags from the cursor and stops at a full batch. With 50 changed tags the first
// pass takes 0 to 19, the second starts at 19, finds it unchanged and takes 20 to 39, and the
// third takes 40 to 49 and sets the cursor back to 0.
void MainWindow::SaveRealAnalog()
{
    const int count = m_lstHistoryParams.size();
    if (count == 0)
        return;
    auto *records = new QList<CRealData *>;
    // The bound keeps the cursor inside the list if it has become shorter since the last pass.
    for (int i = qBound(0, m_nRealCursor, count - 1); i < count; ++i) {
        m_nRealCursor = i;
        const CGVParamObj *tag = m_lstHistoryParams.at(i);
        const double value = tag->m_dCurrentValue;
        // A tag with no entry in m_realSaved compares against 0, so a first value of 0 is not
        // recorded.
        if (tag->m_bSaveData && std::fabs(value - m_realSaved.value(tag)) > kRealThreshold) {
            records->append(new CRealData{tag->m_strName, QString(), value});
            m_realSaved.insert(tag, value);
        }
        if (records->size() == kRealBatch)
            break;
    }
    if (records->isEmpty())
        delete records;
    else
        UpdateRealAnalogValue(records);
    if (m_nRealCursor == count - 1)
        m_nRealCursor = 0;
}

void MainWindow::UpdateRealAnalogValue(QList<CRealData *> *records)
{
    // The changed values have no table of their own.
    if (!records)
        return;
    qDeleteAll(*records);
    delete records;
}

void MainWindow::InsertRealData(const QDateTime &time, const QString &name, int id, double value)
{
    if (!m_pWorkSpace || !m_pWorkSpace->m_bSaveHistory)
        return;
    // The row that finds 10000 waiting has them written first and is then added itself.
    if (m_lstRealRows.size() > 9999)
        AddSaveData();
    // The order matches the columns of the INSERT in AddSaveData. The value is rounded to two
    // decimals: 3.14159 becomes 314.159, then 314, then 3.14.
    const QVariantList row{name, time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), id,
                           std::round(value * 100) / 100, 1};
    if (m_bAddingSaveData)
        m_lstRealOverflow.append(row);
    else
        m_lstRealRows.append(row);
}

// While the rows are being written the flag sends new ones to m_lstRealOverflow, so the list being
// read does not change, and a nested call returns at once.
void MainWindow::AddSaveData()
{
    if (m_bAddingSaveData)
        return;
    m_bAddingSaveData = true;
    if (Recording()) {
        WriteHistoryRows(m_pDatabase->Connection(),
                         QStringLiteral("INSERT INTO RealData (TagName, EventTime, UniqueID, CurrentValue, Quality) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         m_lstRealRows, [](const QVariantList &row, const QString &why) {
                             qWarning().noquote() << QStringLiteral("RealData row refused (%1): %2")
                                                         .arg(why, row.value(0).toString());
                         });
    }
    // The overflow becomes the new waiting list. The old rows go whether they were written,
    // refused or, with no recording, not tried.
    m_lstRealRows = m_lstRealOverflow;
    m_lstRealOverflow.clear();
    m_bAddingSaveData = false;
}

void MainWindow::SaveAllDevice()
{
    if (!Recording() || !m_pWorkSpace)
        return;
    // The table is emptied first, so it ends up holding just the devices of the present project.
    QSqlQuery(m_pDatabase->Connection()).exec(QStringLiteral("delete from device"));
    QList<QVariantList> rows;
    for (const DeviceInfoObject *device : m_pWorkSpace->Devices().list())
        rows.append(QVariantList{device->m_strName, device->m_strProtocol, 1, QString()});
    WriteHistoryRows(m_pDatabase->Connection(),
                     QStringLiteral("INSERT INTO device (NAME, DSCR, STATUS, UPDATETIME) VALUES (?, ?, ?, ?)"), rows, {});
}

// The records are only read and stay the caller's. 250 of them are written as 100, 100 and 50.
void MainWindow::SaveAnalogInfo2RealTable(const QList<CRealData *> &records)
{
    if (!Recording())
        return;
    // One statement per row; the rows of a hundred go in one transaction.
    for (int first = 0; first < records.size(); first += 100) {
        QList<QVariantList> rows;
        for (int i = first; i < records.size() && i < first + 100; ++i)
            rows.append(QVariantList{records.at(i)->strTagName, records.at(i)->strDeviceName, records.at(i)->dValue,
                                     QString()});
        WriteHistoryRows(m_pDatabase->Connection(),
                         QStringLiteral("INSERT INTO NEWREALDATA (TAGNAME, DEVICENAME, VALUE, UPDATETIME) "
                                        "VALUES (?, ?, ?, ?)"),
                         rows, {});
    }
}
