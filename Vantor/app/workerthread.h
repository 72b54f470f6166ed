#pragma once

#include <QtCore/QList>
#include <QtCore/QThread>

#include <atomic>
#include <functional>
#include <mutex>

class CDataUnit;
class QSqlDatabase;

// The history queue: the GUI thread appends, the worker takes from the
// front; both only under g_SaveDataLock. Null while the database is closed.
extern QList<CDataUnit *> *g_pSaveDataList;
extern std::mutex g_SaveDataLock;
// Set when the database closes: the worker writes what is queued and ends.
extern std::atomic<bool> g_bSaveStopFlag;

// Writes the history queue into the history database in passes: at most 50
// records of one table per pass, one transaction each, a pause between
// passes. A pass the database fails is rolled back and stays queued.
class WorkerThread : public QThread
{
    Q_OBJECT
public:
    enum { PassRows = 50, PauseMs = 10 };
    using PassHook = std::function<void(const QList<CDataUnit *> &pass)>;

    // Writes into the given SQLite file; by default the history database's.
    explicit WorkerThread(const QString &file = QString(), QObject *parent = nullptr);

    void run() override;
    void stop();

    // Writes one pass on the connection. The number of records it took off
    // the queue, 0 with an empty queue, -1 when the database failed it.
    int WritePass(const QSqlDatabase &db);
    // Writes passes until the queue is empty; a database that keeps failing
    // gets a few more tries, then what is left goes to the log.
    void Drain(const QSqlDatabase &db);

    // Set before start: the pause between passes, and who hears of each
    // committed pass (before its records are deleted).
    void SetPause(int ms) { m_nPauseMs = ms; }
    void SetPassHook(const PassHook &hook) { m_passHook = hook; }

    // The table a record belongs in.
    static QString TableOf(const CDataUnit &unit);

signals:
    void resultReady(const QString &result);

private:
    QString m_strFile;
    std::mutex m_mutex;
    bool m_bStop = false;
    int m_nPauseMs = PauseMs;
    bool m_bFailing = false;
    PassHook m_passHook;

    void run(QSqlDatabase &db);
};

// Writes records that can no longer reach the database to the log with
// their values, and deletes them.
void LogLostRecords(const QList<CDataUnit *> &records, const QString &why);
