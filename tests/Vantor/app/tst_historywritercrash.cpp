/*
 * Runs the history writer in a child process, kills it at random moments and compares what it
 * reported with what its database file holds. The same binary plays both parts: main turns into
 * the writer when kChildDir is set in the environment, and otherwise runs the test. Each child
 * carries on numbering its records where the stored rows end, so over all rounds the file must
 * hold the numbers 0, 1, 2 and so on without a gap. The child's standard output is the only
 * channel back to the test.
 */
#include "tests/Vantor/history/historyhost.h"
#include "tests/Vantor/history/pysqlite.h"

#include "Vantor/app/workerthread.h"
#include "Vantor/history/dataunit.h"
#include "Vantor/history/hmidatabase.h"

#include <QtTest/QtTest>

#include <cstdio>

// The history writer (queue and worker thread) runs in a child process on
// a real file and prints each committed pass; the test kills it with
// SIGKILL at random moments and checks the file after every kill.
class TestHistoryWriterCrash : public QObject
{
    Q_OBJECT

private slots:
    void killedWriterLosesNoCommittedPass();
};

namespace {
const char kChildDir[] = "HISTORY_WRITER_CHILD_DIR";
const char kChildFirst[] = "HISTORY_WRITER_CHILD_FIRST";
// The SQL check at the end of each round repeats this 70 as a literal, so the two must change
// together.
const int kBlock = 70;

// Record k goes, by blocks of 70, to two day tables and the month table in
// turn, so that passes also end at table changes.
CDataUnit *record(int k)
{
    auto *u = new CDataUnit;
    u->m_strName = QStringLiteral("R%1").arg(k);
    u->m_nYear = 2024;
    u->m_nMonth = 3;
    // Record 150: 150 / 70 = 2 and 2 % 3 = 2, so it goes to the month table with day 150 % 28 + 1
    // = 11. Record 215: 215 / 70 = 3 and 3 % 3 = 0, so it is back in the table of day 5.
    switch (k / kBlock % 3) {
    case 0: u->m_nType = CDataUnit::MinuteValue; u->m_nDay = 5; break;
    case 1: u->m_nType = CDataUnit::CurveValue; u->m_nDay = 6; break;
    default: u->m_nType = CDataUnit::DayStatistic; u->m_nDay = k % 28 + 1; break;
    }
    u->m_dValue = k;
    u->m_dAccu = k;
    return u;
}

int runChild()
{
    HistoryHost host(qEnvironmentVariable(kChildDir) + QLatin1Char('/'));
    CHMIDatabase db;
    if (!db.OpenDB(QStringLiteral("C")))
        return 2;
    db.CreateDayTable(2024, 3, 5);
    db.CreateDayTable(2024, 3, 6);
    db.CreateMonthTable(2024, 3);
    // The queue has to exist before the worker starts and before the producer's first tick appends
    // to it.
    g_pSaveDataList = new QList<CDataUnit *>;
    WorkerThread worker;
    worker.SetPassHook([](const QList<CDataUnit *> &pass) {
        std::printf("%s %s\n", qPrintable(pass.first()->m_strName.mid(1)), qPrintable(pass.last()->m_strName.mid(1)));
        // Output to a pipe is buffered, and SIGKILL drops what is still in the buffer, so each
        // line is flushed at once.
        std::fflush(stdout);
    });
    worker.start();
    int next = qEnvironmentVariableIntValue(kChildFirst);
    QTimer producer;
    QObject::connect(&producer, &QTimer::timeout, [&next] {
        QList<CDataUnit *> records;
        // 37 does not divide 70, so one batch can straddle a table change.
        for (int i = 0; i < 37; ++i)
            records.append(record(next++));
        std::lock_guard<std::mutex> lock(g_SaveDataLock);
        g_pSaveDataList->append(records);
    });
    producer.start(5);
    return QCoreApplication::exec();
}
}

void TestHistoryWriterCrash::killedWriterLosesNoCommittedPass()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("C.db"));
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    qInfo("seed %u", seed);

    int stored = 0;
    // Kept over all rounds, so a later kill that damaged earlier rows would show too.
    QSet<int> reported;
    for (int round = 0; round < 8; ++round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kChildDir), dir.path());
        env.insert(QLatin1String(kChildFirst), QString::number(stored));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForStarted());
        QByteArray output;
        while (!output.contains('\n') && child.waitForReadyRead(20000))
            output += child.readAllStandardOutput();
        QVERIFY2(output.contains('\n'), "the child never committed");
        QTest::qWait(int(random.bounded(0, 300)));
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // Collects the lines that were still in the pipe when the child died.
        output += child.readAllStandardOutput();
        for (const QByteArray &line : output.split('\n')) {
            const QList<QByteArray> range = line.split(' ');
            if (range.size() != 2)
                continue;
            // The range includes both ends: "140 209" stands for 70 records.
            for (int k = range.at(0).toInt(); k <= range.at(1).toInt(); ++k)
                reported.insert(k);
        }

        QCOMPARE(PySqlite::value(file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        QList<int> present;
        for (const QStringList &row : PySqlite::query(
                 file, QStringLiteral("SELECT VARIANTNAME FROM DAY20240305 UNION ALL SELECT VARIANTNAME FROM DAY20240306 "
                                      "UNION ALL SELECT VARIANTNAME FROM MON202403")))
            present.append(row.value(0).mid(1).toInt());
        // The three tables are read one after another, so the numbers need sorting before they can
        // be compared with their positions.
        std::sort(present.begin(), present.end());
        // The rows are a gapless prefix of what was queued: no pass in part,
        // none twice, none skipped; and the restarted writer went on.
        QVERIFY2(present.size() > stored, qPrintable(QStringLiteral("round %1 appended nothing").arg(round)));
        for (int i = 0; i < present.size(); ++i)
            QCOMPARE(present.at(i), i);
        for (int k : qAsConst(reported))
            QVERIFY2(k < present.size(), qPrintable(QStringLiteral("reported record %1 is missing").arg(k)));
        // Records count from 0, so the number of rows is also the first number the next child has
        // to use.
        stored = present.size();
        // Each row in the table its record belongs in.
        const QString day5 = PySqlite::value(file, QStringLiteral("SELECT COUNT(*) FROM DAY20240305 WHERE "
                                                                  "(CAST(SUBSTR(VARIANTNAME, 2) AS INTEGER) / 70) % 3 <> 0"));
        QCOMPARE(day5, QStringLiteral("0"));
    }
    qInfo("%d records stored, %d reported, over 8 kills", stored, int(reported.size()));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildDir))
        return runChild();
    TestHistoryWriterCrash test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_historywritercrash.moc"
