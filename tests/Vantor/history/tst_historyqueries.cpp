/*
 * A Python script writes a database and, beside it, a JSON object with the expected results.
 * initTestCase() runs it once, loads the JSON and opens the database, and the test functions then
 * share that one open CHMIDatabase. Most of them fetch a key, call one query and compare the
 * filled records field by field with the JSON array stored under that key. The others cover
 * missing tables, row caps, values left untouched and the cursor that a query leaves behind.
 */
#include "historyhost.h"

#include "Vantor/history/dataunit.h"
#include "Vantor/history/hmidatabase.h"
#include "Vantor/history/saveevent.h"

#include <QtTest/QtTest>

#include <vector>

// Every report query against a file that Python's sqlite3 module wrote, each
// result checked against what the fixture script computed on its own.
class TestHistoryQueries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void dayQueries_data();
    void dayQueries();
    void dayWithoutTable();
    void monthQueries_data();
    void monthQueries();
    void usedVolume();
    void dayUsedInMonth_data();
    void dayUsedInMonth();
    void monthUsed();
    void dayEvents_data();
    void dayEvents();
    void dayEventsAreCapped();
    void realData();
    void queriesLeaveTheirCursor();

private:
    // A key that is not in the JSON gives an undefined value, which reads as an empty array or as
    // 0. A mistyped key therefore looks like an expectation of no rows, so keys must match the
    // script's exactly.
    QJsonValue expected(const char *key) const { return m_expected.value(QLatin1String(key)); }

    // Declared first and so destroyed last: the directory has to outlive the database opened
    // inside it.
    QTemporaryDir m_dir;
    std::unique_ptr<HistoryHost> m_host;
    std::unique_ptr<CHMIDatabase> m_db;
    QJsonObject m_expected;
};

void TestHistoryQueries::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QProcess fixture;
    fixture.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(GV_TEST_DATA_DIR "/history_fixture.py"),
                   m_dir.filePath(QStringLiteral("H.db")), m_dir.filePath(QStringLiteral("H.json"))});
    // The exit code and the two files mean something only after the script has ended, so this wait
    // comes before any use of them.
    QVERIFY(fixture.waitForFinished(60000));
    QVERIFY2(fixture.exitCode() == 0, fixture.readAllStandardError().constData());
    QFile json(m_dir.filePath(QStringLiteral("H.json")));
    QVERIFY(json.open(QIODevice::ReadOnly));
    m_expected = QJsonDocument::fromJson(json.readAll()).object();
    // Text that does not parse also ends up as an empty object, so this catches broken JSON as
    // well as an empty result.
    QVERIFY(!m_expected.isEmpty());

    // The host is set up before the database object, and cleanupTestCase() takes the two down in
    // the reverse order.
    m_host.reset(new HistoryHost(m_dir.path() + QLatin1Char('/')));
    m_db.reset(new CHMIDatabase);
    QVERIFY(m_db->OpenDB(QStringLiteral("H")));
}

void TestHistoryQueries::cleanupTestCase()
{
    m_db.reset();
    m_host.reset();
}

void TestHistoryQueries::dayQueries_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    // A full day has 24 * 60 = 1440 minutes, far more than the query returns; the expected array
    // holds just the rows that fit under the cap.
    QTest::newRow("1440 minute rows give the first 512") << "FLOW" << 4 << "minute_flow";
    QTest::newRow("minute rows of a second tag") << "LEVEL" << 4 << "minute_level";
    QTest::newRow("five-minute rows") << "FLOW" << 3 << "curve_flow";
    QTest::newRow("more than 64 hour rows") << "FLOW" << 2 << "hour_flow";
}

void TestHistoryQueries::dayQueries()
{
    QFETCH(QString, tag);
    QFETCH(int, type);
    QFETCH(QString, key);
    // The getters receive a bare pointer and no size, so the buffer must hold the most they may
    // return, which is 512 records.
    std::vector<CDataUnit> records(512);
    records[0].m_dMax = 77; // not a field of these queries: left alone
    int count = 0;
    switch (type) {
    case 2: count = m_db->GetHourData(tag, 2024, 3, 5, records.data()); break;
    case 3: count = m_db->GetCurveData(tag, 2024, 3, 5, records.data()); break;
    case 4: count = m_db->GetMinuteData(tag, 2024, 3, 5, records.data()); break;
    }
    const QJsonArray rows = expected(qPrintable(key)).toArray();
    // A failed QCOMPARE leaves the function, so the loop below never indexes past the expected
    // rows.
    QCOMPARE(count, rows.size());
    for (int i = 0; i < count; ++i) {
        const QJsonArray row = rows[i].toArray();
        const CDataUnit &u = records[i];
        QCOMPARE(u.m_strName, tag);
        // Packs the date into one number, 2024 * 10000 + 3 * 100 + 5 = 20240305, so that one
        // comparison covers three fields.
        QCOMPARE(u.m_nYear * 10000 + u.m_nMonth * 100 + u.m_nDay, 20240305);
        QCOMPARE(u.m_nHour, row[0].toInt());
        QCOMPARE(u.m_nMinute, row[1].toInt());
        QCOMPARE(u.m_nSecond, row[2].toInt());
        QCOMPARE(u.m_nType, row[3].toInt());
        QCOMPARE(u.m_dValue, row[4].toDouble());
    }
    QCOMPARE(records[0].m_dMax, 77.0);
}

void TestHistoryQueries::dayWithoutTable()
{
    std::vector<CDataUnit> records(512);
    // A day or month without a table is an ordinary empty answer of 0 records, not an error.
    QCOMPARE(m_db->GetMinuteData(QStringLiteral("FLOW"), 2024, 1, 1, records.data()), 0);
    QCOMPARE(m_db->GetMonthData(QStringLiteral("FLOW"), 2023, 1, records.data()), 0);
    std::vector<CSaveEvent> events(4);
    QCOMPARE(m_db->GetDayEvent(2024, 1, 1, QString(), QString(), events.data()), 0);
    // Reading must not create the tables it fails to find. Their names carry a zero-padded date:
    // DAY plus year, month and day, MON plus year and month.
    QStringList tables;
    m_db->GetAllTables(tables);
    QVERIFY(!tables.contains(QStringLiteral("DAY20240101")));
    QVERIFY(!tables.contains(QStringLiteral("MON202301")));
}

void TestHistoryQueries::monthQueries_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("key");
    QTest::newRow("with a DAYF 0 row") << 2 << "month_flow_feb";
    QTest::newRow("70 rows give the first 64") << 5 << "month_flow_may";
}

void TestHistoryQueries::monthQueries()
{
    QFETCH(int, month);
    QFETCH(QString, key);
    // Matches the cap of 64 that the May row exercises; as with the day queries, the callee is not
    // told the size.
    std::vector<CDataUnit> records(64);
    const int count = m_db->GetMonthData(QStringLiteral("FLOW"), 2024, month, records.data());
    const QJsonArray rows = expected(qPrintable(key)).toArray();
    QCOMPARE(count, rows.size());
    for (int i = 0; i < count; ++i) {
        const QJsonArray row = rows[i].toArray();
        const CDataUnit &u = records[i];
        QCOMPARE(u.m_nMonth, month);
        QCOMPARE(u.m_nDay, row[0].toInt());
        QCOMPARE(u.m_dMax, row[1].toDouble());
        QCOMPARE(u.m_dMin, row[2].toDouble());
        QCOMPARE(u.m_dAvg, row[3].toDouble());
        QCOMPARE(u.m_dAccu, row[4].toDouble());
    }
}

void TestHistoryQueries::usedVolume()
{
    float used = -1;
    // The span crosses a month end, and in the leap year 2024 it also takes in 29 February.
    m_db->GetUsedVol(QStringLiteral("FLOW"), QDateTime(QDate(2024, 2, 28), QTime(8, 0)),
                     QDateTime(QDate(2024, 3, 3), QTime(9, 0)), used);
    // The expected double is narrowed to float first: QCOMPARE wants equal types, and both sides
    // must go through the same rounding.
    QCOMPARE(used, float(expected("used_feb28_mar3").toDouble()));
    m_db->GetUsedVol(QStringLiteral("FLOW"), QDateTime(QDate(2024, 2, 1), QTime(8, 0)),
                     QDateTime(QDate(2024, 3, 20), QTime(9, 0)), used);
    QCOMPARE(used, float(expected("used_feb1_mar20").toDouble()));
}

void TestHistoryQueries::dayUsedInMonth_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("key");
    QTest::newRow("every day, DAYF 0 skipped, later row wins") << "FLOW" << "day_used_flow_feb";
    QTest::newRow("days 1 and 2 only") << "TWO" << "day_used_two_feb";
}

void TestHistoryQueries::dayUsedInMonth()
{
    QFETCH(QString, tag);
    QFETCH(QString, key);
    float values[31];
    // One slot per day, with day 1 at index 0. The filler shows which slots the call wrote, and
    // since all 31 are compared, the expected array must also cover days without data.
    std::fill(values, values + 31, -7.0f);
    QVERIFY(m_db->GetDayUsedDataInMonth(tag, 2024, 2, values));
    const QJsonArray want = expected(qPrintable(key)).toArray();
    for (int i = 0; i < 31; ++i)
        QCOMPARE(values[i], float(want[i].toDouble()));
    // A month without a table leaves the values as they were.
    QVERIFY(m_db->GetDayUsedDataInMonth(tag, 2019, 2, values));
    QCOMPARE(values[0], float(want[0].toDouble()));
}

void TestHistoryQueries::monthUsed()
{
    float used = -1;
    m_db->GetMonthUsedData(QStringLiteral("FLOW"), 2024, 2, used);
    QCOMPARE(used, float(expected("month_used_flow_feb").toDouble()));
    // Unlike GetDayUsedDataInMonth(), this query does write its output when the month has no
    // table: used goes from February's figure to 0.
    m_db->GetMonthUsedData(QStringLiteral("FLOW"), 2019, 2, used);
    QCOMPARE(used, 0.0f);
}

void TestHistoryQueries::dayEvents_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::newRow("no filter") << "" << "" << "events_all";
    QTest::newRow("every second row by text") << "" << "pump on" << "events_pump_on";
    QTest::newRow("by user") << "bob" << "" << "events_bob";
    QTest::newRow("user and text") << "bob" << "pump off" << "events_bob_pump_off";
}

void TestHistoryQueries::dayEvents()
{
    QFETCH(QString, user);
    QFETCH(QString, text);
    QFETCH(QString, key);
    std::vector<CSaveEvent> events(400);
    const int count = m_db->GetDayEvent(2024, 3, 5, user, text, events.data());
    const QJsonArray rows = expected(qPrintable(key)).toArray();
    QCOMPARE(count, rows.size());
    for (int i = 0; i < count; ++i) {
        const QJsonArray row = rows[i].toArray();
        const CSaveEvent &e = events[i];
        QCOMPARE(e.m_nHour, row[0].toInt());
        QCOMPARE(e.m_nMinute, row[1].toInt());
        QCOMPARE(e.m_nSecond, row[2].toInt());
        QCOMPARE(e.m_nType, row[3].toInt());
        QCOMPARE(e.m_strContent, row[4].toString());
        QCOMPARE(e.m_strTag, row[5].toString());
        QCOMPARE(e.m_strDevice, row[6].toString());
        QCOMPARE(e.m_nYear, 0); // the date is not filled in
    }
}

void TestHistoryQueries::dayEventsAreCapped()
{
    // Exactly as large as the cap, so back() below is the last event the query stored, and its tag
    // shows where the cut fell.
    std::vector<CSaveEvent> events(28000);
    QCOMPARE(m_db->GetDayEvent(2024, 3, 6, QString(), QString(), events.data()), 28000);
    QCOMPARE(events.back().m_strTag, expected("events_capped_last_tag").toString());
}

void TestHistoryQueries::realData()
{
    // Turns JSON rows into the string lists the queries return. toString() gives an empty text for
    // a JSON number, so the script has to write every cell as a string.
    auto toLists = [](const QJsonArray &rows) {
        QList<QStringList> out;
        for (const QJsonValue &row : rows) {
            QStringList texts;
            for (const QJsonValue &v : row.toArray())
                texts.append(v.toString());
            out.append(texts);
        }
        return out;
    };
    QCOMPARE(m_db->QueryData(QStringLiteral("FLOW")), toLists(expected("realdata_flow").toArray()));
    QCOMPARE(m_db->GetTagData(QStringLiteral("LEVEL"), QDateTime(QDate(2024, 3, 5), QTime(10, 5)),
                              QDateTime(QDate(2024, 3, 5), QTime(10, 21))),
             toLists(expected("realdata_level_range").toArray()));
    QVERIFY(m_db->QueryData(QStringLiteral("NONE")).isEmpty());
}

void TestHistoryQueries::queriesLeaveTheirCursor()
{
    std::vector<CDataUnit> records(512);
    const int count = m_db->GetMinuteData(QStringLiteral("LEVEL"), 2024, 3, 5, records.data());
    // GetMinuteData() leaves its result set as the current one, so the cursor calls that follow
    // describe that query's rows and its 7 columns.
    QCOMPARE(m_db->GetRecordCount(), count);
    QStringList cols;
    QCOMPARE(m_db->GetAllCols(cols), 7);
    // GetUsedVol runs on queries of its own.
    float used;
    // A null QTime beside a valid date means midnight, so the span runs from the start of 2
    // February to the start of 3 February.
    m_db->GetUsedVol(QStringLiteral("FLOW"), QDateTime(QDate(2024, 2, 2), QTime()),
                     QDateTime(QDate(2024, 2, 3), QTime()), used);
    // The count of the minute query must still stand; a lower or different figure would mean that
    // GetUsedVol() had replaced the shared result set.
    QCOMPARE(m_db->GetRecordCount(), count);
}

QTEST_MAIN(TestHistoryQueries)
#include "tst_historyqueries.moc"
