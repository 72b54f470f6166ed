/*
 * Moves records from the shared queue into SQLite on a thread of its own. The thread repeats
 * WritePass until a stop is asked for, then Drain deals with what is still queued. A pass copies
 * pointers under the queue lock, writes without holding it, and takes the records off only after
 * the write succeeded, so a failed pass keeps its place at the front. Records that Drain has to
 * give up are logged and deleted.
 */
#include "Vantor/app/workerthread.h"

#include "Vantor/history/databasewrapper.h"
#include "Vantor/history/dataunit.h"
#include "Vantor/history/historyrows.h"
#include "Vantor/history/hmidatabase.h"

#include <QtCore/QDebug>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

QList<CDataUnit *> *g_pSaveDataList = nullptr;
std::mutex g_SaveDataLock;
std::atomic<bool> g_bSaveStopFlag{false};

namespace {
// Ten failures in a row end the drain. The wait falls between tries, so that is nine waits, about
// 0.9 seconds plus the time of the tries themselves.
const int kDrainTries = 10;
const int kDrainWaitMs = 100;

QString describe(const CDataUnit &u)
{
    // Seventeen significant digits are enough to get the exact double back from the log.
    return QStringLiteral("%1 type %2 %3-%4-%5 %6:%7:%8 max %9 min %10 avg %11 accu %12 value %13")
        .arg(u.m_strName).arg(u.m_nType)
        .arg(u.m_nYear, 4, 10, QLatin1Char('0')).arg(u.m_nMonth, 2, 10, QLatin1Char('0'))
        .arg(u.m_nDay, 2, 10, QLatin1Char('0')).arg(u.m_nHour, 2, 10, QLatin1Char('0'))
        .arg(u.m_nMinute, 2, 10, QLatin1Char('0')).arg(u.m_nSecond, 2, 10, QLatin1Char('0'))
        .arg(u.m_dMax, 0, 'g', 17).arg(u.m_dMin, 0, 'g', 17).arg(u.m_dAvg, 0, 'g', 17)
        .arg(u.m_dAccu, 0, 'g', 17).arg(u.m_dValue, 0, 'g', 17);
}

QString threadId()
{
    return QString::number(quintptr(QThread::currentThreadId()));
}
}

void LogLostRecords(const QList<CDataUnit *> &records, const QString &why)
{
    for (CDataUnit *unit : records) {
        if (unit && !unit->m_strName.isEmpty())
            qWarning().noquote() << QStringLiteral("History record not written (%1): %2").arg(why, describe(*unit));
    }
    // The caller gives up ownership here: records without a name are not logged but are deleted
    // like the others.
    qDeleteAll(records);
}

WorkerThread::WorkerThread(const QString &file, QObject *parent) : QThread(parent), m_strFile(file)
{
    if (m_strFile.isEmpty() && g_pGlobalDatabaseObj)
        m_strFile = g_pGlobalDatabaseObj->m_template.databaseName();
}

QString WorkerThread::TableOf(const CDataUnit &unit)
{
    // Day statistics share one table per month and carry the day in a column. Other records go
    // into a table per day, so their rows need only the time.
    if (unit.m_nType == CDataUnit::DayStatistic)
        return CHMIDatabase::MonthTableName(unit.m_nYear, unit.m_nMonth);
    return CHMIDatabase::DayTableName(unit.m_nYear, unit.m_nMonth, unit.m_nDay);
}

void WorkerThread::run()
{
    qDebug().noquote() << QStringLiteral("Worker Run Thread : ") + threadId();
    // This thread's own connection to the file, closed when the run ends: a
    // connection may only be used by the thread that opened it.
    static std::atomic<int> s_runs{0};
    // The counter gives each run its own connection name, since addDatabase replaces an existing
    // connection of the same name.
    const QString name = QStringLiteral("history_worker_%1").arg(++s_runs);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_strFile);
        run(db);
        db.close();
    }
    // The block above has destroyed db by now; Qt warns when a connection is removed while a
    // QSqlDatabase still refers to it.
    QSqlDatabase::removeDatabase(name);
}

void WorkerThread::run(QSqlDatabase &db)
{
    while (!g_bSaveStopFlag) {
        if (!db.isOpen() && db.open())
            QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=FULL"));
        const int taken = WritePass(db);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Like g_bSaveStopFlag, this only ends the loop; the queued records are still handled
            // by Drain below.
            if (m_bStop)
                break;
        }
        if (m_nPauseMs > 0)
            msleep(m_nPauseMs);
        else if (taken == 0)
            yieldCurrentThread();
    }
    // If the stop flag was set before the first round, the loop never opened the connection.
    if (!db.isOpen())
        db.open();
    Drain(db);
}

void WorkerThread::stop()
{
    qDebug().noquote() << QStringLiteral("Worker Stop Thread : ") + threadId();
    // This only leaves a request and returns at once; a caller that needs the thread finished has
    // to wait for it.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bStop = true;
}

int WorkerThread::WritePass(const QSqlDatabase &db)
{
    QList<CDataUnit *> pass;
    QString table;
    {
        std::lock_guard<std::mutex> lock(g_SaveDataLock);
        if (!g_pSaveDataList)
            return 0;
        const int n = qMin(int(PassRows), g_pSaveDataList->size());
        for (int i = 0; i < n; ++i) {
            CDataUnit *unit = g_pSaveDataList->at(i);
            const QString own = TableOf(*unit);
            // The pass ends at the first record for another table, which keeps the queue order:
            // three records of one day followed by one of the next make a pass of three.
            if (i > 0 && own != table)
                break;
            table = own;
            pass.append(unit);
        }
    }
    if (pass.isEmpty())
        return 0;

    // Only this thread removes records, so the pass stays at the front of
    // the queue while it is written outside the lock.
    const bool day = pass.first()->m_nType == CDataUnit::DayStatistic;
    // The value lists built below must follow the column order given here.
    const QString statement = QStringLiteral("INSERT INTO ") + table
        + (day ? QStringLiteral(" (VARIANTNAME, DAYF, MAX_VALUE, MIN_VALUE, AVERAGE_VALUE, ACCU_VALUE) "
                                "VALUES (?, ?, ?, ?, ?, ?)")
               : QStringLiteral(" (VARIANTNAME, VALHOUR, VALMINUTE, VALSECOND, TYPE, DATA) "
                                "VALUES (?, ?, ?, ?, ?, ?)"));
    QList<QVariantList> rows;
    QList<const CDataUnit *> rowUnits;
    for (const CDataUnit *u : qAsConst(pass)) {
        // A record without a name gets no row but stays in the pass, so it leaves the queue with
        // the others.
        if (u->m_strName.isEmpty())
            continue;
        if (day)
            rows.append(QVariantList{u->m_strName, u->m_nDay, u->m_dMax, u->m_dMin, u->m_dAvg, u->m_dAccu});
        else
            rows.append(QVariantList{u->m_strName, u->m_nHour, u->m_nMinute, u->m_nSecond, u->m_nType, u->m_dValue});
        // Kept in step with rows, because skipped records shift the positions: with a nameless
        // record first, pass entry 1 is row 0.
        rowUnits.append(u);
    }
    QString error;
    const bool written = WriteHistoryRows(db, statement, rows,
        [&](const QVariantList &row, const QString &why) {
            // If the row is not found, the index is -1 and value() returns null, hence the test of
            // unit below.
            const CDataUnit *unit = rowUnits.value(rows.indexOf(row));
            qWarning().noquote() << QStringLiteral("History record refused by %1 (%2): %3")
                                        .arg(table, why, unit ? describe(*unit) : QString());
        }, &error);
    if (!written) {
        // Only the first of several failures in a row is logged, so a long outage does not fill
        // the log.
        if (!m_bFailing)
            qWarning().noquote() << QStringLiteral("History pass into %1 failed, %2 records stay queued: %3")
                                        .arg(table).arg(pass.size()).arg(error);
        m_bFailing = true;
        return -1;
    }
    if (m_bFailing)
        qInfo().noquote() << QStringLiteral("History passes written again into %1").arg(table);
    m_bFailing = false;
    // The hook runs on the thread that wrote the pass, without the queue lock. It must not keep
    // the pointers, as the records are deleted below.
    if (m_passHook)
        m_passHook(pass);
    {
        std::lock_guard<std::mutex> lock(g_SaveDataLock);
        // Records may have been appended during the write, so only the first pass.size() entries
        // go. The queue itself must still exist here, so it may not be deleted while a pass is
        // running.
        g_pSaveDataList->erase(g_pSaveDataList->begin(), g_pSaveDataList->begin() + pass.size());
    }
    qDeleteAll(pass);
    return pass.size();
}

void WorkerThread::Drain(const QSqlDatabase &db)
{
    int failures = 0;
    for (;;) {
        const int taken = WritePass(db);
        if (taken == 0)
            return;
        if (taken > 0) {
            failures = 0;
            continue;
        }
        if (++failures >= kDrainTries)
            break;
        msleep(kDrainWaitMs);
    }
    QList<CDataUnit *> left;
    {
        std::lock_guard<std::mutex> lock(g_SaveDataLock);
        // The swap empties the queue in one step, so the slow logging happens after the lock is
        // released.
        if (g_pSaveDataList)
            left.swap(*g_pSaveDataList);
    }
    LogLostRecords(left, QStringLiteral("the history database kept failing"));
}
