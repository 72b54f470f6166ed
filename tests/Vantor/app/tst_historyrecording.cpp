/*
 * Steps a HistoryWindow through chosen moments and compares what lands in p.db with exact expected
 * rows. Each test loads a project, then calls TickAt with a time string in place of waiting for
 * the real clock. Alarms and events wait in the process-wide lists g_SaveAlarmList and
 * g_SaveEventList until a tick, a StoreEvents call or the exit writes them, so the tests check
 * both the list sizes and the file. Most tests end the session with CloseDatabase or DoDel before
 * they read, because records still queued are written by then.
 */
#include "historywindow.h"
#include "logcapture.h"
#include "tests/Vantor/history/pysqlite.h"

#include "Vantor/app/workerthread.h"
#include "Vantor/core/userobj.h"
#include "Vantor/history/dataunit.h"
#include "Vantor/history/hmidatabase.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

// The main window's history tick, alarm and event hub and exit sequence,
// read back from the history file by Python's sqlite3.
class TestHistoryRecording : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstTickCreatesTheDatedTables_data();
    void firstTickCreatesTheDatedTables();
    void minuteAndCurveValues();
    void midnightStatisticsGoToTheDayThatEnded_data();
    void midnightStatisticsGoToTheDayThatEnded();
    void eventsOnBothSidesOfMidnight();
    void alarmsAreStoredAsRaised_data();
    void alarmsAreStoredAsRaised();
    void alarmsNotKeptWhenTheProjectSaysNo();
    void failedEventWritesStayQueued();
    void clientStationWritesNothing();
    void closeWritesEveryQueuedRecord();
    void exitLeavesEverythingInTheFile();
    void realValuePass_data();
    void realValuePass();
    void journalIsWal();

private:
    // Usable only between init() and cleanup(), since m_dir exists only there.
    QString file() const { return m_dir->filePath(QStringLiteral("p.db")); }
    // Turns each row into one string with its columns joined by '|', so a whole result compares in
    // one QCOMPARE. Reals keep their decimal point and integers have none, as in "2000|1999000.0".
    QStringList rows(const QString &sql) const
    {
        QStringList out;
        for (const QStringList &row : PySqlite::query(file(), sql))
            out.append(row.join(QLatin1Char('|')));
        return out;
    }

    // Made anew in init() and deleted in cleanup(), so no test sees the files or window state of
    // another.
    QTemporaryDir *m_dir = nullptr;
    HistoryWindow *m_window = nullptr;
    LogCapture *m_log = nullptr;
};

// Qt Test runs this before every test function and again for every data row.
void TestHistoryRecording::init()
{
    // Answers Yes whatever the text, so a question box does not wait for a person.
    GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
    m_dir = new QTemporaryDir;
    m_window = new HistoryWindow;
    // cleanup() deletes the window itself. If closing it also deleted it, the pointer would be
    // freed twice.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    // Installed here: the test runner sets its own handler when it starts.
    m_log = new LogCapture;
    // The tests count matching log lines exactly, so lines from making the window must not be
    // among them.
    LogCapture::clear();
}

// Takes things down in reverse order: the window goes before the directory that holds its database
// file.
void TestHistoryRecording::cleanup()
{
    delete m_log;
    m_log = nullptr;
    delete m_window;
    m_window = nullptr;
    delete m_dir;
    // These lists are global and outlive the window. A leftover entry would upset the size checks
    // of the next test.
    g_SaveAlarmList.clear();
    g_SaveEventList.clear();
    GVSetMessageBoxHook({});
    LindrelTime::m_sProjectPath.clear();
}

// Only role 1 makes dated tables; roles 0 and 2 expect an empty list. List comparison is sensitive
// to order, so the names stand in the order tables() gives them.
void TestHistoryRecording::firstTickCreatesTheDatedTables_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QStringList>("tables");
    const QStringList dated{"DAY20240305", "EVENT20240305", "MON202403"};
    QTest::newRow("server") << 1 << dated;
    QTest::newRow("client") << 0 << QStringList();
    QTest::newRow("standby") << 2 << QStringList();
}

void TestHistoryRecording::firstTickCreatesTheDatedTables()
{
    QFETCH(int, role);
    QFETCH(QStringList, tables);
    QVERIFY(Fixture::loadProject(m_window, *m_dir));
    // Must follow loadProject, which sets a role itself, and come before the first tick, which
    // makes the tables.
    m_window->m_nStationRole = role;
    m_window->TickAt(QStringLiteral("2024-03-05 10:00:01"));
    QVERIFY(m_window->CloseDatabase());
    // Keeps only names with the year in them, which leaves the fixed tables to the loop below.
    QCOMPARE(PySqlite::tables(file()).filter(QStringLiteral("2024")), tables);
    // The fixed tables are there on every station.
    for (const QString &fixed : {"Alarm", "RealData", "Events", "device", "LASTDATA"})
        QVERIFY2(PySqlite::tables(file()).contains(fixed), qPrintable(fixed));
}

// Four ticks, six rows: 10:04:00 and 10:05:00 each give both tags a TYPE 4 row, and 10:05:00 also
// gives each a TYPE 3 row. The ticks at 10:03:59 and 10:04:01 fall inside a minute and add none.
void TestHistoryRecording::minuteAndCurveValues()
{
    QVERIFY(Fixture::loadProject(m_window, *m_dir));
    m_window->TickAt(QStringLiteral("2024-03-05 10:03:59"));
    m_window->TickAt(QStringLiteral("2024-03-05 10:04:00"));
    m_window->TickAt(QStringLiteral("2024-03-05 10:04:01"));
    m_window->TickAt(QStringLiteral("2024-03-05 10:05:00"));
    QVERIFY(m_window->CloseDatabase());
    // ONLYNUM gives the order of writing, so the minute rows of 10:05 come before the curve rows.
    // The curve DATA is taken from the file itself, so for those two rows the comparison fixes
    // name, time, type and number of rows, not the value.
    QCOMPARE(rows(QStringLiteral("SELECT VARIANTNAME, VALHOUR, VALMINUTE, VALSECOND, TYPE, DATA FROM DAY20240305 "
                                 "ORDER BY ONLYNUM")),
             (QStringList{"H0|10|4|0|4|1.0", "H1|10|4|0|4|2.0", "H0|10|5|0|4|1.0", "H1|10|5|0|4|2.0",
                          "H0|10|5|0|3|" + rows("SELECT DATA FROM DAY20240305 WHERE TYPE=3 AND VARIANTNAME='H0'").value(0),
                          "H1|10|5|0|3|" + rows("SELECT DATA FROM DAY20240305 WHERE TYPE=3 AND VARIANTNAME='H1'").value(0)}));
}

// endedMonth and endedDay come from the moment before midnight. For the leap day, the tick at
// 2024-03-01 00:00:00 must write into MON202402 with DAYF 29. Only the rows that cross a month
// list a new MON table, as in mid month MON202403 is in use already.
void TestHistoryRecording::midnightStatisticsGoToTheDayThatEnded_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("midnight");
    QTest::addColumn<QString>("endedMonth");
    QTest::addColumn<int>("endedDay");
    QTest::addColumn<QStringList>("newTables");

    QTest::newRow("mid month") << QStringLiteral("2024-03-05 23:59:59") << QStringLiteral("2024-03-06 00:00:00") << QStringLiteral("MON202403") << 5
                               << QStringList{"DAY20240306", "EVENT20240306"};
    QTest::newRow("month end") << QStringLiteral("2024-03-31 23:59:59") << QStringLiteral("2024-04-01 00:00:00") << QStringLiteral("MON202403") << 31
                               << QStringList{"DAY20240401", "EVENT20240401", "MON202404"};
    QTest::newRow("leap day") << QStringLiteral("2024-02-29 23:59:59") << QStringLiteral("2024-03-01 00:00:00") << QStringLiteral("MON202402") << 29
                              << QStringList{"DAY20240301", "EVENT20240301", "MON202403"};
    QTest::newRow("year end") << QStringLiteral("2023-12-31 23:59:59") << QStringLiteral("2024-01-01 00:00:00") << QStringLiteral("MON202312") << 31
                              << QStringList{"DAY20240101", "EVENT20240101", "MON202401"};
}

void TestHistoryRecording::midnightStatisticsGoToTheDayThatEnded()
{
    QFETCH(QString, before);
    QFETCH(QString, midnight);
    QFETCH(QString, endedMonth);
    QFETCH(int, endedDay);
    QFETCH(QStringList, newTables);

    QVERIFY(Fixture::loadProject(m_window, *m_dir));
    // This first tick makes the tables of the day about to end, including the month table that the
    // midnight tick writes its statistics to.
    m_window->TickAt(before);
    m_window->TickAt(midnight);
    QVERIFY(m_window->CloseDatabase());
    const QStringList tables = PySqlite::tables(file());
    for (const QString &table : newTables)
        QVERIFY2(tables.contains(table), qPrintable(table));
    // The whole list is compared, so there must be exactly one row for each of the two tags, for
    // instance "H0|31" and "H1|31" at month end.
    QCOMPARE(rows(QStringLiteral("SELECT VARIANTNAME, DAYF FROM %1 ORDER BY ONLYNUM").arg(endedMonth)),
             (QStringList{QStringLiteral("H0|%1").arg(endedDay), QStringLiteral("H1|%1").arg(endedDay)}));
    // Nothing of the day that begins is a day statistic.
    const QString newMonth = newTables.filter(QStringLiteral("MON")).value(0);
    // In mid month no MON table is listed, newMonth is empty and there is nothing to count.
    if (!newMonth.isEmpty() && newMonth != endedMonth)
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(newMonth)), QStringList{"0"});
}

void TestHistoryRecording::eventsOnBothSidesOfMidnight()
{
    QVERIFY(Fixture::loadProject(m_window, *m_dir));
    m_window->TickAt(QStringLiteral("2024-03-05 23:59:57"));
    // SetTime moves the clock without running a tick, so the event is stamped 23:59:58 and is
    // still queued when the date changes.
    m_window->SetTime(QDateTime::fromString(QStringLiteral("2024-03-05 23:59:58"), Qt::ISODate));
    m_window->AddNewEvent(QStringLiteral("Info"), QStringLiteral("before"), 1003);
    // The tick of second 0 may be missed; the next one makes the new day's tables.
    m_window->TickAt(QStringLiteral("2024-03-06 00:00:01"));
    // Set only now, so the first event is stored with an empty DEVICE and the second with "Op".
    m_window->SetCurrentUser(m_window->Project()->FindUserByName(QStringLiteral("Op")));
    m_window->SetTime(QDateTime::fromString(QStringLiteral("2024-03-06 00:00:01"), Qt::ISODate));
    m_window->AddNewEvent(QStringLiteral("Error"), QStringLiteral("after it's midnight"), 1002);
    // The tick after an event writes it, each into its own day's table.
    QCOMPARE(g_SaveEventList.size(), 1);
    m_window->TickAt(QStringLiteral("2024-03-06 00:00:02"));
    QCOMPARE(g_SaveEventList.size(), 0);
    // The first argument of AddNewEvent ends up in CONTENT and the second in TAG. Of the Info
    // events only "before" passes the filter, so others, such as those of the start-up, do not
    // disturb the exact comparison.
    const QString select = QStringLiteral("SELECT VALHOUR, VALMINUTE, VALSECOND, TYPE, CONTENT, TAG, DEVICE FROM %1 "
                                          "WHERE CONTENT <> 'Info' OR TAG = 'before'");
    QCOMPARE(rows(select.arg(QStringLiteral("EVENT20240305"))), QStringList{"23|59|58|1003|Info|before|"});
    QCOMPARE(rows(select.arg(QStringLiteral("EVENT20240306"))),
             QStringList{"0|0|1|1002|Error|after it's midnight|Op"});
}

// The stored text follows the column order of the SELECT in the test. In the first row that is
// tag, time, type 3, value 12.0, limit 80.0, description, confirm 0, group 2, zone 4 and operator.
// The other rows change one thing each: quotes must survive unaltered, group -3 becomes 0, confirm
// 7 becomes 1 and 12.345678 becomes 12.35.
void TestHistoryRecording::alarmsAreStoredAsRaised_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<double>("current");
    QTest::addColumn<int>("confirm");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("stored");

    QTest::newRow("plain") << QStringLiteral("too high") << 12.0 << 0 << 2 << QStringLiteral("T1|2024-03-05 10:04:30|3|12.0|80.0|too high|0|2|4|Op");
    QTest::newRow("apostrophe") << QStringLiteral("it's 'quoted'") << 1.5 << 0 << 1
                                << QStringLiteral("T1|2024-03-05 10:04:30|3|1.5|80.0|it's 'quoted'|0|1|4|Op");
    QTest::newRow("group -3 stored as 0") << QStringLiteral("g") << 1.0 << 0 << -3 << QStringLiteral("T1|2024-03-05 10:04:30|3|1.0|80.0|g|0|0|4|Op");
    QTest::newRow("any confirm is 1") << QStringLiteral("c") << 1.0 << 7 << 0 << QStringLiteral("T1|2024-03-05 10:04:30|3|1.0|80.0|c|1|0|4|Op");
    QTest::newRow("values rounded to two decimals") << QStringLiteral("r") << 12.345678 << 0 << 0
                                                    << QStringLiteral("T1|2024-03-05 10:04:30|3|12.35|80.0|r|0|0|4|Op");
}

void TestHistoryRecording::alarmsAreStoredAsRaised()
{
    QFETCH(QString, description);
    QFETCH(double, current);
    QFETCH(int, confirm);
    QFETCH(int, group);
    QVERIFY(Fixture::loadProject(m_window, *m_dir));
    m_window->TickAt(QStringLiteral("2024-03-05 10:04:29"));
    // The alarm brings its own time, 10:04:30. The stored row must show that time and not
    // 10:05:00, when the tick writes it.
    m_window->AddWarning(QStringLiteral("T1"), QDateTime::fromString(QStringLiteral("2024-03-05T10:04:30"), Qt::ISODate), 3,
                         description, current, 80.0, confirm, group, 4, QStringLiteral("Op"));
    QCOMPARE(m_window->m_strLastAlarm, QStringLiteral("T1: ") + description);
    QCOMPARE(m_window->Alarms().size(), 1);
    // AddWarning shows the alarm at once but only queues it for the file; the next tick empties
    // the queue.
    QCOMPARE(g_SaveAlarmList.size(), 1);
    m_window->TickAt(QStringLiteral("2024-03-05 10:05:00"));
    QCOMPARE(g_SaveAlarmList.size(), 0);
    QTEST(rows(QStringLiteral("SELECT TagName, EventTime, TypeID, CurrentValue, LimitValue, Description, Confirm, "
                              "AlarmGroup, CurZone, OperatorName FROM Alarm")).value(0), "stored");
}

// The last argument of loadProject turns the keeping of alarms off. The alarm is then offered by
// AddWarning with a tick, by a direct SaveWarning and by the exit, and the Alarm table must stay
// empty after all three.
void TestHistoryRecording::alarmsNotKeptWhenTheProjectSaysNo()
{
    QVERIFY(Fixture::loadProject(m_window, *m_dir, 2, 1, false));
    m_window->TickAt(QStringLiteral("2024-03-05 10:04:29"));
    m_window->AddWarning(QStringLiteral("T1"), m_window->Now(), 3, QStringLiteral("x"), 1, 2, 0, 0, 0, QString());
    // Returns true even though nothing is stored: a project that keeps no alarms is not a failure.
    QVERIFY(m_window->SaveWarning(m_window->Alarms(), 1));
    m_window->TickAt(QStringLiteral("2024-03-05 10:05:00"));
    QVERIFY(g_SaveAlarmList.isEmpty());
    QVERIFY(m_window->DoDel());
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM Alarm")), QStringList{"0"});
}

void TestHistoryRecording::failedEventWritesStayQueued()
{
    QVERIFY(Fixture::loadProject(m_window, *m_dir));
    m_window->TickAt(QStringLiteral("2024-03-05 10:04:59"));
    // SQLite waits up to this many milliseconds for a lock before it gives up. A short wait makes
    // the StoreEvents calls below fail quickly.
    QSqlQuery(m_window->Database()->Connection()).exec(QStringLiteral("PRAGMA busy_timeout=20"));
    // Events of the start-up stamped with the real date are queued too.
    const int before = g_SaveEventList.size();
    m_window->AddNewEvent(QStringLiteral("Info"), QStringLiteral("kept"), 1003);
    m_window->AddNewEvent(QStringLiteral("Info"), QStringLiteral("kept too"), 1003);
    {
        // The inner block ends the life of the query and the database handle before
        // removeDatabase(), which needs the connection to be out of use.
        QSqlDatabase locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        locker.setDatabaseName(file());
        QVERIFY(locker.open());
        QSqlQuery lock(locker);
        // Takes the write lock at once without changing a row, so the window's own connection
        // cannot write until the COMMIT.
        QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
        // Called twice to show that a repeated failure neither drops nor doubles queued events and
        // puts just one line in the log.
        m_window->StoreEvents();
        m_window->StoreEvents();
        QCOMPARE(g_SaveEventList.size(), before + 2);
        QCOMPARE(LogCapture::matching(QStringLiteral("Events not written into EVENT")).size(), 1);
        QVERIFY(lock.exec(QStringLiteral("COMMIT")));
        locker.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    // With the lock released, an ordinary tick writes the whole backlog, and ONLYNUM shows the
    // events kept their order.
    m_window->TickAt(QStringLiteral("2024-03-05 10:05:00"));
    QCOMPARE(g_SaveEventList.size(), 0);
    QCOMPARE(rows(QStringLiteral("SELECT TAG FROM EVENT20240305 WHERE TAG LIKE 'kept%' ORDER BY ONLYNUM")),
             (QStringList{"kept", "kept too"}));
}

// Role 0 goes through the moments at which a station with role 1 writes: the end of a day,
// midnight and a full five minutes. Events, alarms, a record and the exit are tried as well, and
// neither a dated table nor an alarm row may appear.
void TestHistoryRecording::clientStationWritesNothing()
{
    QVERIFY(Fixture::loadProject(m_window, *m_dir, 2, 0));
    QCOMPARE(m_window->m_nStationRole, 0);
    m_window->SetCurrentUser(m_window->Project()->FindUserByName(QStringLiteral("Op")));
    for (const QString &time : {"2024-03-05 23:59:59", "2024-03-06 00:00:00", "2024-03-06 00:05:00"}) {
        m_window->TickAt(time);
        m_window->AddNewEvent(QStringLiteral("Info"), time, 1003);
        m_window->AddWarning(QStringLiteral("T"), m_window->Now(), 1, time, 1, 2, 0, 0, 0, QString());
    }
    m_window->SaveAnalogData({new CDataUnit});
    QVERIFY(m_window->DoDel());
    QCOMPARE(PySqlite::tables(file()).filter(QStringLiteral("2024")), QStringList());
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM Alarm")), QStringList{"0"});
}

// Closes the database straight after queueing 2000 records, so CloseDatabase has to write out what
// is still waiting before it lets go of the file.
void TestHistoryRecording::closeWritesEveryQueuedRecord()
{
    QVERIFY(Fixture::loadProject(m_window, *m_dir));
    m_window->TickAt(QStringLiteral("2024-03-05 10:00:01"));
    QList<CDataUnit *> records;
    for (int i = 0; i < 2000; ++i) {
        auto *u = new CDataUnit;
        u->m_strName = QStringLiteral("Q%1").arg(i);
        u->m_nType = CDataUnit::MinuteValue;
        // The date in the record selects the table, here DAY20240305, which the tick above has
        // made.
        u->m_nYear = 2024; u->m_nMonth = 3; u->m_nDay = 5;
        u->m_dValue = i;
        records.append(u);
    }
    QVERIFY(m_window->SaveAnalogData(records));
    QVERIFY(m_window->CloseDatabase());
    // The queue itself is gone after the close, and SaveAnalogData must cope with that below.
    QVERIFY(!g_pSaveDataList);
    // The values run from 0 to 1999 and add up to 1999 * 2000 / 2 = 1999000. Count and sum
    // together show a record that was lost, doubled or changed.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*), SUM(DATA) FROM DAY20240305 WHERE VARIANTNAME LIKE 'Q%'")),
             QStringList{"2000|1999000.0"});
    // With the database closed, a record reaches the log, not the void.
    auto *late = new CDataUnit;
    late->m_strName = QStringLiteral("late");
    QVERIFY(!m_window->SaveAnalogData({late}));
    QCOMPARE(LogCapture::matching(QStringLiteral("History record not written (the history database is closed): late")).size(), 1);
}

// No tick follows the records, the alarm and the changed value, so what the file holds of them was
// written by the exit sequence in DoDel.
void TestHistoryRecording::exitLeavesEverythingInTheFile()
{
    QVERIFY(Fixture::loadProject(m_window, *m_dir));
    m_window->TickAt(QStringLiteral("2024-03-05 10:00:01"));
    m_window->SetCurrentUser(m_window->Project()->FindUserByName(QStringLiteral("Op")));
    QList<CDataUnit *> records;
    for (int i = 0; i < 500; ++i) {
        auto *u = new CDataUnit;
        u->m_strName = QStringLiteral("X");
        u->m_nType = CDataUnit::MinuteValue;
        u->m_nYear = 2024; u->m_nMonth = 3; u->m_nDay = 5;
        u->m_dValue = i;
        records.append(u);
    }
    m_window->SaveAnalogData(records);
    m_window->AddWarning(QStringLiteral("A"), m_window->Now(), 1, QStringLiteral("alarm"), 1, 2, 0, 0, 0, QStringLiteral("Op"));
    // Changed after the last tick. LASTDATA must show 42.5, which proves that the exit saves the
    // value of that moment.
    m_window->Project()->FindParamByName(QStringLiteral("H1"))->m_dCurrentValue = 42.5;
    QVERIFY(m_window->DoDel());
    QVERIFY(!m_window->Worker());
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM DAY20240305 WHERE VARIANTNAME='X'")), QStringList{"500"});
    QCOMPARE(rows(QStringLiteral("SELECT TagName, Description FROM Alarm")), QStringList{"A|alarm"});
    QCOMPARE(rows(QStringLiteral("SELECT VARIANTNAME, DATA FROM LASTDATA ORDER BY VARIANTNAME")),
             (QStringList{"H0|1.0", "H1|42.5"}));
    // The exit event carries the window's clock, 10:00:01, and names the user both in its text and
    // in DEVICE.
    QCOMPARE(rows(QStringLiteral("SELECT VALHOUR, VALMINUTE, VALSECOND, TYPE, CONTENT, TAG, DEVICE FROM EVENT20240305 "
                                 "WHERE CONTENT='Exit Application'")),
             QStringList{"10|0|1|1001|Exit Application|Exit by Op|Op"});
}

// passSizes has one number for each pass that produced records. A pass without any leaves no
// entry, so a single tag that hardly moves gives {1} and not {1, 0, 0}.
void TestHistoryRecording::realValuePass_data()
{
    QTest::addColumn<int>("tags");
    QTest::addColumn<double>("move");
    QTest::addColumn<QList<int>>("passSizes");
    QTest::newRow("a move of 0.00005 makes nothing") << 1 << 0.00005 << QList<int>{1};
    QTest::newRow("a move of 0.001 makes a record") << 1 << 0.001 << QList<int>{1, 1};
    QTest::newRow("45 tags: 20, 20, then 5") << 45 << 0.0 << QList<int>{20, 20, 5};
}

void TestHistoryRecording::realValuePass()
{
    QFETCH(int, tags);
    QFETCH(double, move);
    QFETCH(QList<int>, passSizes);
    QVERIFY(Fixture::loadProject(m_window, *m_dir, tags));
    // Ticks on seconds divisible by five run the pass; the others do not.
    m_window->TickAt(QStringLiteral("2024-03-05 10:00:05"));
    m_window->TickAt(QStringLiteral("2024-03-05 10:00:06"));
    // The move is added once, between two passes. With 0.001 the pass at second 10 makes a second
    // record, and the one at second 15 finds no further change, which gives {1, 1}.
    for (CGVParamObj *tag : m_window->m_lstHistoryParams)
        tag->m_dCurrentValue += move;
    m_window->TickAt(QStringLiteral("2024-03-05 10:00:10"));
    m_window->TickAt(QStringLiteral("2024-03-05 10:00:15"));
    QList<int> sizes;
    for (const QStringList &pass : m_window->m_realPasses)
        sizes.append(pass.size());
    QCOMPARE(sizes, passSizes);
    // Sizes alone would not show the same 20 tags sent twice. The second pass must begin at H20
    // and the third must end at H44, the last of the 45.
    if (tags == 45) {
        QCOMPARE(m_window->m_realPasses.at(1).first(), QStringLiteral("H20"));
        QCOMPARE(m_window->m_realPasses.at(2).last(), QStringLiteral("H44"));
    }
}

// WAL mode is stored in the database file, so another connection can read it. Loading the project
// is enough to set it; no tick is needed.
void TestHistoryRecording::journalIsWal()
{
    QVERIFY(Fixture::loadProject(m_window, *m_dir));
    QCOMPARE(PySqlite::value(file(), QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
}

QTEST_MAIN(TestHistoryRecording)
#include "tst_historyrecording.moc"
