#include "logcapture.h"
#include "tests/Vantor/history/historyhost.h"
#include "tests/Vantor/history/pysqlite.h"

#include "Vantor/app/workerthread.h"
#include "Vantor/history/dataunit.h"
#include "Vantor/history/hmidatabase.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

// The history writer's passes against a real file: their sizes and tables,
// a database that fails a pass, refused rows, and the queue drained at stop.
class TestWorkerThread : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void passes_data();
    void passes();
    void failedPassStaysQueued();
    void refusedRowIsLoggedWithItsValues();
    void stopWritesEveryQueuedRecord();
    void drainGivesUpIntoTheLog();

private:
    QString file() const { return m_dir->filePath(QStringLiteral("W.db")); }
    // A connection that gives up on a locked file at once.
    QSqlDatabase impatient();
    void lockFile(bool on);

    QTemporaryDir *m_dir = nullptr;
    HistoryHost *m_host = nullptr;
    CHMIDatabase *m_db = nullptr;
    QSqlDatabase m_locker;
    LogCapture *m_log = nullptr;
};

namespace {
// A run of records: how many, their type and their day in March 2024.
struct Run
{
    int count;
    int type;
    int day;
};

QList<CDataUnit *> makeRecords(const QList<Run> &runs, int emptyEvery = 0)
{
    QList<CDataUnit *> out;
    int n = 0;
    for (const Run &run : runs) {
        for (int i = 0; i < run.count; ++i, ++n) {
            auto *u = new CDataUnit;
            u->m_strName = emptyEvery && n % emptyEvery == 0 ? QString() : QStringLiteral("R%1").arg(n);
            u->m_nType = run.type;
            u->m_nYear = 2024;
            u->m_nMonth = 3;
            u->m_nDay = run.day;
            u->m_nHour = n / 60 % 24;
            u->m_nMinute = n % 60;
            u->m_nSecond = 7;
            u->m_dValue = n + 0.25;
            u->m_dMax = n * 2;
            u->m_dMin = -n;
            u->m_dAvg = n / 2.0;
            u->m_dAccu = n * 10;
            out.append(u);
        }
    }
    return out;
}

void queue(const QList<CDataUnit *> &records)
{
    std::lock_guard<std::mutex> lock(g_SaveDataLock);
    g_pSaveDataList->append(records);
}

int queued()
{
    std::lock_guard<std::mutex> lock(g_SaveDataLock);
    return g_pSaveDataList ? g_pSaveDataList->size() : 0;
}
}

Q_DECLARE_METATYPE(Run)

void TestWorkerThread::init()
{
    m_dir = new QTemporaryDir;
    m_host = new HistoryHost(m_dir->path() + QLatin1Char('/'));
    m_db = new CHMIDatabase;
    QVERIFY(m_db->OpenDB(QStringLiteral("W")));
    QVERIFY(m_db->CreateDayTable(2024, 3, 5));
    QVERIFY(m_db->CreateDayTable(2024, 3, 6));
    QVERIFY(m_db->CreateMonthTable(2024, 3));
    g_pSaveDataList = new QList<CDataUnit *>;
    g_bSaveStopFlag = false;
    // Installed here: the test runner sets its own handler when it starts.
    m_log = new LogCapture;
    LogCapture::clear();
}

void TestWorkerThread::cleanup()
{
    delete m_log;
    m_log = nullptr;
    if (m_locker.isValid()) {
        m_locker.close();
        m_locker = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    }
    if (QSqlDatabase::contains(QStringLiteral("impatient")))
        QSqlDatabase::removeDatabase(QStringLiteral("impatient"));
    {
        std::lock_guard<std::mutex> lock(g_SaveDataLock);
        qDeleteAll(*g_pSaveDataList);
        delete g_pSaveDataList;
        g_pSaveDataList = nullptr;
    }
    delete m_db;
    delete m_host;
    delete m_dir;
}

QSqlDatabase TestWorkerThread::impatient()
{
    QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("impatient"))
        ? QSqlDatabase::database(QStringLiteral("impatient"))
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("impatient"));
    db.setDatabaseName(file());
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=20"));
    db.open();
    return db;
}

void TestWorkerThread::lockFile(bool on)
{
    if (!m_locker.isValid()) {
        m_locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        m_locker.setDatabaseName(file());
        QVERIFY(m_locker.open());
    }
    QSqlQuery query(m_locker);
    QVERIFY(query.exec(on ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("COMMIT")));
}

void TestWorkerThread::passes_data()
{
    QTest::addColumn<QList<Run>>("runs");
    QTest::addColumn<int>("emptyEvery");
    QTest::addColumn<QList<int>>("passSizes");
    QTest::addColumn<int>("day5");
    QTest::addColumn<int>("day6");
    QTest::addColumn<int>("month");

    QTest::newRow("120 of one day: 50, 50, 20")
        << QList<Run>{{120, 4, 5}} << 0 << QList<int>{50, 50, 20} << 120 << 0 << 0;
    QTest::newRow("ten daily then ten minute records: two passes")
        << QList<Run>{{10, 1, 5}, {10, 4, 5}} << 0 << QList<int>{10, 10} << 10 << 0 << 10;
    QTest::newRow("a day change ends the pass")
        << QList<Run>{{30, 3, 5}, {30, 2, 6}, {5, 4, 5}} << 0 << QList<int>{30, 30, 5} << 35 << 30 << 0;
    QTest::newRow("records without a name are not written")
        << QList<Run>{{60, 4, 6}} << 6 << QList<int>{50, 10} << 0 << 50 << 0;
}

void TestWorkerThread::passes()
{
    QFETCH(QList<Run>, runs);
    QFETCH(int, emptyEvery);
    QFETCH(QList<int>, passSizes);

    const QList<CDataUnit *> records = makeRecords(runs, emptyEvery);
    queue(records);
    QList<int> sizes;
    QMutex sizesLock;
    WorkerThread worker;
    worker.SetPassHook([&](const QList<CDataUnit *> &pass) {
        QMutexLocker lock(&sizesLock);
        sizes.append(pass.size());
    });
    worker.start();
    QTRY_COMPARE(queued(), 0);
    g_bSaveStopFlag = true;
    worker.stop();
    QVERIFY(worker.wait(10000));
    QCOMPARE(sizes, passSizes);

    QTEST(PySqlite::value(file(), QStringLiteral("SELECT COUNT(*) FROM DAY20240305")).toInt(), "day5");
    QTEST(PySqlite::value(file(), QStringLiteral("SELECT COUNT(*) FROM DAY20240306")).toInt(), "day6");
    QTEST(PySqlite::value(file(), QStringLiteral("SELECT COUNT(*) FROM MON202403")).toInt(), "month");
    // Row shapes: the day row and the month row of record n.
    const QList<QStringList> day = PySqlite::query(
        file(), QStringLiteral("SELECT VARIANTNAME, VALHOUR, VALMINUTE, VALSECOND, TYPE, DATA FROM DAY20240305 "
                               "UNION ALL SELECT VARIANTNAME, VALHOUR, VALMINUTE, VALSECOND, TYPE, DATA FROM DAY20240306"));
    for (const QStringList &row : day) {
        const int n = row.value(0).mid(1).toInt();
        QCOMPARE(row, (QStringList{QStringLiteral("R%1").arg(n), QString::number(n / 60 % 24), QString::number(n % 60),
                                   "7", row.value(4), QString::number(n + 0.25)}));
        QVERIFY(row.value(4) != QLatin1String("1"));
    }
    for (const QStringList &row : PySqlite::query(file(), QStringLiteral("SELECT VARIANTNAME, DAYF, MAX_VALUE, MIN_VALUE, "
                                                                          "AVERAGE_VALUE, ACCU_VALUE FROM MON202403"))) {
        const int n = row.value(0).mid(1).toInt();
        QCOMPARE(row, (QStringList{QStringLiteral("R%1").arg(n), "5", QString::number(n * 2.0, 'f', 1),
                                   QString::number(-n * 1.0, 'f', 1), QString::number(n / 2.0, 'f', 1),
                                   QString::number(n * 10.0, 'f', 1)}));
    }
}

void TestWorkerThread::failedPassStaysQueued()
{
    queue(makeRecords({{60, 4, 5}}));
    WorkerThread worker;
    QSqlDatabase db = impatient();
    lockFile(true);
    QCOMPARE(worker.WritePass(db), -1);
    QCOMPARE(worker.WritePass(db), -1);
    QCOMPARE(queued(), 60);
    // Logged once while the failure lasts.
    QCOMPARE(LogCapture::matching(QStringLiteral("History pass into DAY20240305 failed, 50 records stay queued")).size(), 1);
    lockFile(false);
    QCOMPARE(worker.WritePass(db), 50);
    QCOMPARE(worker.WritePass(db), 10);
    QCOMPARE(worker.WritePass(db), 0);
    QCOMPARE(PySqlite::query(file(), QStringLiteral("SELECT MIN(VARIANTNAME), COUNT(*), SUM(DATA) FROM DAY20240305")),
             (QList<QStringList>{{"R0", "60", QString::number(60 * 59 / 2 + 60 * 0.25, 'f', 1)}}));
}

void TestWorkerThread::refusedRowIsLoggedWithItsValues()
{
    // Day 9 has no table: its records are refused, the others go on.
    queue(makeRecords({{3, 4, 5}, {2, 4, 9}, {3, 4, 6}}));
    WorkerThread worker;
    QSqlDatabase db = impatient();
    QCOMPARE(worker.WritePass(db), 3);
    QCOMPARE(worker.WritePass(db), 2);
    QCOMPARE(worker.WritePass(db), 3);
    QCOMPARE(queued(), 0);
    const QStringList refused = LogCapture::matching(QStringLiteral("History record refused by DAY20240309"));
    QCOMPARE(refused.size(), 2);
    QVERIFY2(refused.at(0).contains(QStringLiteral("R3 type 4 2024-03-09 00:03:07")), qPrintable(refused.at(0)));
    QVERIFY2(refused.at(0).contains(QStringLiteral("value 3.25")), qPrintable(refused.at(0)));
    QVERIFY(refused.at(1).contains(QStringLiteral("R4 type 4")));
    QCOMPARE(PySqlite::value(file(), QStringLiteral("SELECT COUNT(*) FROM DAY20240305")), QStringLiteral("3"));
    QCOMPARE(PySqlite::value(file(), QStringLiteral("SELECT COUNT(*) FROM DAY20240306")), QStringLiteral("3"));
}

void TestWorkerThread::stopWritesEveryQueuedRecord()
{
    WorkerThread worker;
    worker.start();
    queue(makeRecords({{1000, 4, 5}, {7, 1, 0}}));
    g_bSaveStopFlag = true;
    worker.stop();
    QVERIFY(worker.wait(30000));
    QCOMPARE(queued(), 0);
    QCOMPARE(PySqlite::value(file(), QStringLiteral("SELECT COUNT(*) FROM DAY20240305")), QStringLiteral("1000"));
    QCOMPARE(PySqlite::value(file(), QStringLiteral("SELECT COUNT(*) FROM MON202403")), QStringLiteral("7"));
}

void TestWorkerThread::drainGivesUpIntoTheLog()
{
    queue(makeRecords({{3, 4, 5}}));
    WorkerThread worker;
    QSqlDatabase db = impatient();
    lockFile(true);
    worker.Drain(db);
    QCOMPARE(queued(), 0);
    const QStringList lost = LogCapture::matching(QStringLiteral("History record not written (the history database kept failing)"));
    QCOMPARE(lost.size(), 3);
    QVERIFY(lost.at(2).contains(QStringLiteral("R2 type 4 2024-03-05 00:02:07")));
    lockFile(false);
}

QTEST_GUILESS_MAIN(TestWorkerThread)
#include "tst_workerthread.moc"
