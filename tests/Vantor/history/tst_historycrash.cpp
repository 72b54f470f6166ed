/*
 * One executable plays two parts, and main() picks one by an environment variable. As the test, it
 * creates the database and its day table, then starts itself 20 times with the directory and a
 * first pass number in the environment. As the child, it writes passes of rows without end and
 * prints a pass number after each commit. The test gathers those numbers and, after each kill,
 * compares them with what a plain SQLite connection finds in the file.
 */
#include "historyhost.h"

#include "Vantor/history/dataunit.h"
#include "Vantor/history/hmidatabase.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

#include <cstdio>

// A child process writes passes into a history file and reports each
// commit on its standard output; the test kills it with SIGKILL at random
// moments and checks the file after every kill.
class TestHistoryCrash : public QObject
{
    Q_OBJECT

private slots:
    void killedWriterLeavesWholePasses();
};

namespace
{
const int kPassSize = 50;
const char kChildDir[] = "HISTORY_CRASH_CHILD_DIR";
const char kChildFirst[] = "HISTORY_CRASH_CHILD_FIRST";

// The child: writes pass after pass until it is killed.
int runChild()
{
    HistoryHost host(qEnvironmentVariable(kChildDir) + QLatin1Char('/'));
    CHMIDatabase db;
    if (!db.OpenDB(QStringLiteral("C")))
        return 2;
    QSqlDatabase conn = CHMIDatabase::database();
    for (int pass = qEnvironmentVariableIntValue(kChildFirst);; ++pass) {
        QList<CDataUnit *> units;
        for (int i = 0; i < kPassSize; ++i) {
            auto *u = new CDataUnit;
            u->m_strName = QStringLiteral("P%1").arg(pass);
            u->m_nType = CDataUnit::MinuteValue;
            u->m_nYear = 2024; u->m_nMonth = 3; u->m_nDay = 5;
            u->m_nHour = i / 60; u->m_nMinute = i % 60;
            // Each value names its pass and row, so the sum exposes a lost or foreign row: pass 2
            // holds 2000 to 2049, which add up to 101225.
            u->m_dValue = pass * 1000 + i;
            units.append(u);
        }
        const bool ok = CHMIDatabase::WriteDataUnits(conn, units);
        qDeleteAll(units);
        if (!ok)
            return 3;
        // Printed only once the write has returned true, and flushed because output to a pipe is
        // buffered. A kill between commit and print leaves a pass that is stored but unreported,
        // which the check accepts.
        std::printf("%d\n", pass);
        std::fflush(stdout);
    }
}
}

void TestHistoryCrash::killedWriterLeavesWholePasses()
{
    QTemporaryDir dir;
    {
        HistoryHost host(dir.path() + QLatin1Char('/'));
        CHMIDatabase db;
        QVERIFY(db.OpenDB(QStringLiteral("C")));
        QVERIFY(db.CreateDayTable(2024, 3, 5));
    }
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    qInfo("seed %u", seed);

    // Kept across rounds, so a later kill must not lose an earlier round's pass either.
    QSet<int> reported;
    int next = 0;
    for (int round = 0; round < 20; ++round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kChildDir), dir.path());
        env.insert(QLatin1String(kChildFirst), QString::number(next));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForStarted());
        // Every other round waits for a first commit, so that even a slow
        // machine kills some children mid-run; the others may die anywhere.
        QByteArray output;
        if (round % 2) {
            while (!output.contains('\n') && child.waitForReadyRead(10000))
                output += child.readAllStandardOutput();
            QVERIFY2(output.contains('\n'), "the child never committed");
            QTest::qWait(int(random.bounded(0, 100)));
        } else {
            QTest::qWait(int(random.bounded(20, 250)));
        }
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        // Return codes 2 and 3 from runChild() are normal exits and fail here; a SIGKILL counts as
        // a crash exit.
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, "the child stopped on its own");
        output += child.readAllStandardOutput();
        for (const QByteArray &line : output.split('\n')) {
            if (!line.isEmpty())
                reported.insert(line.toInt());
        }
        // Rounds must not share pass numbers, or one name could hold 100 rows. Round 19 starts at
        // 1900000, whose values near 1900000000 still fit an int.
        next += 100000;

        const QString name = QStringLiteral("check%1").arg(round);
        {
            QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            check.setDatabaseName(dir.filePath(QStringLiteral("C.db")));
            QVERIFY(check.open());
            QSqlQuery query(check);
            QVERIFY(query.exec(QStringLiteral("PRAGMA integrity_check")));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QStringLiteral("ok"));
            QVERIFY(query.exec(QStringLiteral("SELECT VARIANTNAME, COUNT(*), SUM(DATA) FROM DAY20240305 "
                                              "GROUP BY VARIANTNAME")));
            QSet<int> present;
            while (query.next()) {
                const int pass = query.value(0).toString().mid(1).toInt();
                present.insert(pass);
                // Whole or absent, never in part.
                QCOMPARE(query.value(1).toInt(), kPassSize);
                QCOMPARE(query.value(2).toDouble(), pass * 1000.0 * kPassSize + kPassSize * (kPassSize - 1) / 2);
            }
            for (int pass : reported)
                QVERIFY2(present.contains(pass), qPrintable(QStringLiteral("reported pass %1 is missing").arg(pass)));
        }
        // Has to follow the block above, which destroys the query and the connection handle that
        // use this name.
        QSqlDatabase::removeDatabase(name);
    }
    qInfo("%d passes reported over 20 kills", int(reported.size()));
    // Each of the ten odd rounds waited for at least one commit, so ten distinct passes are the
    // least to expect.
    QVERIFY(reported.size() >= 10);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildDir))
        return runChild();
    TestHistoryCrash test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_historycrash.moc"
