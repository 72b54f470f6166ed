/*
 * A writer thread inserts 40 passes of 50 rows while the main thread keeps querying the same day
 * table through its own CHMIDatabase. The main thread gathers the row counts it sees and judges
 * them after the writer has ended. At the end the totals must match the figures worked out from
 * the row numbers.
 */
#include "historyhost.h"

#include "Vantor/history/dataunit.h"
#include "Vantor/history/hmidatabase.h"

#include <QtSql/QSqlDatabase>
#include <QtTest/QtTest>

#include <atomic>
#include <vector>

// The history writer inserts on its own connection while the GUI thread
// runs report queries and walks the cursor. Built once with
// -DGV_SANITIZE=thread to check the threads share nothing unguarded.
class TestHistoryThreads : public QObject
{
    Q_OBJECT

private slots:
    void writerAndReaders();
};

namespace
{
const int kPasses = 40;
const int kPassSize = 50;

class Writer : public QThread
{
public:
    void run() override
    {
        // Asked for inside run() because Qt allows a connection to be used only in the thread that
        // created it.
        QSqlDatabase db = CHMIDatabase::database();
        for (int p = 0; p < kPasses; ++p) {
            QList<CDataUnit *> pass;
            for (int i = 0; i < kPassSize; ++i) {
                auto *u = new CDataUnit;
                // Runs from 0 to 1999 over all passes. Row 1999 becomes tag T3 at 09:19, since
                // 1999 / 60 is 33 and 33 % 24 is 9.
                const int n = p * kPassSize + i;
                u->m_strName = QStringLiteral("T%1").arg(n % 4);
                u->m_nType = CDataUnit::MinuteValue;
                u->m_nYear = 2024; u->m_nMonth = 3; u->m_nDay = 5;
                u->m_nHour = n / 60 % 24; u->m_nMinute = n % 60;
                u->m_dValue = n;
                pass.append(u);
            }
            if (CHMIDatabase::WriteDataUnits(db, pass))
                ++written;
            qDeleteAll(pass);
        }
    }
    // Atomic because the main thread may read it in the timeout message while the writer is still
    // counting.
    std::atomic<int> written{0};
};
}

void TestHistoryThreads::writerAndReaders()
{
    QTemporaryDir dir;
    HistoryHost host(dir.path() + QLatin1Char('/'));
    CHMIDatabase db;
    QVERIFY(db.OpenDB(QStringLiteral("T")));
    QVERIFY(db.CreateDayTable(2024, 3, 5));

    Writer writer;
    writer.start();
    std::vector<CDataUnit> records(512);
    int reads = 0;
    QList<int> counts;
    while (!writer.isFinished()) {
        db.RunSql(QStringLiteral("select * from DAY20240305"));
        const int count = db.GetRecordCount();
        // Only collected here: a failing check would leave the function and destroy a QThread that
        // is still running. The same reason calls for qFatal() below.
        counts.append(count);
        db.MoveToFirst();
        for (int i = 0; i < count && i < 60; ++i)
            db.MoveToNext();
        QStringList row;
        db.GetAllRecords(0, row);
        db.GetMinuteData(QStringLiteral("T1"), 2024, 3, 5, records.data());
        db.RunSqlReadOnly(QStringLiteral("select count(*) from DAY20240305 where DATA >= ?"), {0});
        db.getFieldValue(QStringLiteral("count(*)"), 0);
        ++reads;
        QCoreApplication::processEvents();
    }
    if (!writer.wait(120000))
        qFatal("Gave up after 120 s waiting for the writer's %d passes: %d written", kPasses, writer.written.load());
    QCOMPARE(writer.written.load(), kPasses);
    qInfo("%d reads during the writes", reads);
    // Without a read during the writes the test would have shown nothing.
    QVERIFY(reads > 0);
    // A reader only ever sees whole passes.
    for (int count : counts)
        QVERIFY2(count <= 0 || count % kPassSize == 0, qPrintable(QString::number(count)));
    db.RunSql(QStringLiteral("select count(*), sum(DATA) from DAY20240305"));
    const int total = kPasses * kPassSize;
    QCOMPARE(db.getFieldValue(QStringLiteral("count(*)"), 0).toInt(), total);
    // The values 0 to 1999 add up to 2000 * 1999 / 2 = 1999000.
    QCOMPARE(db.getFieldValue(QStringLiteral("sum(DATA)"), 0).toDouble(), double(total) * (total - 1) / 2);
    // T1 gets every fourth row, 2000 / 4 = 500, which stays below the 512 records of the buffer.
    QCOMPARE(db.GetMinuteData(QStringLiteral("T1"), 2024, 3, 5, records.data()), 500);
}

QTEST_MAIN(TestHistoryThreads)
#include "tst_historythreads.moc"
