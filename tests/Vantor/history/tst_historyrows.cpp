/*
 * Exercises WriteHistoryRows(), which runs one INSERT for a list of rows and hands each refused
 * row to a callback. Its result is true even when rows were refused, and false when the database
 * itself could not do the work. init() gives each test, and each data row, a new file and
 * connection, which cleanup() takes away again. What was stored is read back through PySqlite
 * rather than through the connection under test.
 */
#include "pysqlite.h"

#include "Vantor/history/historyrows.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

// One transaction per batch; a row the database refuses for its content is
// reported and left out, a database that fails keeps every row unwritten.
class TestHistoryRows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void refusedRowsAreReportedAndTheRestWritten_data();
    void refusedRowsAreReportedAndTheRestWritten();
    void lockedFileWritesNothing();
    void closedConnectionWritesNothing();

private:
    QTemporaryDir *m_dir = nullptr;
    QString m_file;
    QSqlDatabase m_db;
};

void TestHistoryRows::init()
{
    m_dir = new QTemporaryDir;
    m_file = m_dir->filePath(QStringLiteral("R.db"));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows"));
    m_db.setDatabaseName(m_file);
    // A locked file is given up after 50 ms instead of the driver's much longer default, which
    // keeps lockedFileWritesNothing() short.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=50"));
    QVERIFY(m_db.open());
    QSqlQuery query(m_db);
    QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
    // The table can refuse a row in two ways: a null NAME or a negative V.
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE T (NAME TEXT NOT NULL, V REAL CHECK (V >= 0))")));
}

void TestHistoryRows::cleanup()
{
    m_db.close();
    // The member handle must let go of the connection before removeDatabase(), or Qt warns that it
    // is still in use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("rows"));
    delete m_dir;
}

void TestHistoryRows::refusedRowsAreReportedAndTheRestWritten_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("refused");

    // The apostrophe gets through because values are bound to placeholders and not pasted into the
    // SQL.
    const QList<QVariantList> clean{{QStringLiteral("a"), 1.5}, {QStringLiteral("it's"), 2.0}};
    QTest::newRow("all written") << QStringLiteral("T") << clean << QStringList{"a", "it's"} << QStringList();
    QTest::newRow("a constraint refuses one row")
        << QStringLiteral("T") << QList<QVariantList>{{QStringLiteral("a"), 1.0}, {QStringLiteral("b"), -1.0}, {QStringLiteral("c"), 3.0}}
        << QStringList{"a", "c"} << QStringList{"b"};
    // A QVariant of type String without a value is null, so NOT NULL refuses it; the callback then
    // reads it back as an empty text, hence the "" among the refused.
    QTest::newRow("two refused rows")
        << QStringLiteral("T") << QList<QVariantList>{{QVariant(QVariant::String), 1.0}, {QStringLiteral("b"), 2.0}, {QStringLiteral("c"), -3.0}}
        << QStringList{"b"} << QStringList{"", "c"};
    // An unknown table counts as a refusal of each row, so the call still returns true.
    QTest::newRow("missing table refuses every row")
        << QStringLiteral("NOPE") << clean << QStringList() << QStringList{"a", "it's"};
    QTest::newRow("no rows") << QStringLiteral("T") << QList<QVariantList>() << QStringList() << QStringList();
}

void TestHistoryRows::refusedRowsAreReportedAndTheRestWritten()
{
    QFETCH(QString, table);
    QFETCH(QList<QVariantList>, rows);
    QFETCH(QStringList, written);
    QFETCH(QStringList, refused);

    QStringList seen;
    QString error;
    QVERIFY(WriteHistoryRows(m_db, QStringLiteral("INSERT INTO %1 (NAME, V) VALUES (?, ?)").arg(table), rows,
                             [&](const QVariantList &row, const QString &why) {
                                 seen.append(row.value(0).toString());
                                 // A failure here leaves only the lambda, but the test is still
                                 // marked as failed.
                                 QVERIFY(!why.isEmpty());
                             }, &error));
    QCOMPARE(seen, refused);
    QStringList stored;
    for (const QStringList &row : PySqlite::query(m_file, QStringLiteral("SELECT NAME FROM T ORDER BY rowid")))
        stored.append(row.value(0));
    QCOMPARE(stored, written);
}

void TestHistoryRows::lockedFileWritesNothing()
{
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    other.setDatabaseName(m_file);
    QVERIFY(other.open());
    {
        QSqlQuery lock(other);
        // Takes the write lock at once, so the connection under test finds the file busy until the
        // COMMIT below.
        QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(lock.exec(QStringLiteral("INSERT INTO T VALUES ('holder', 0)")));
        int refusals = 0;
        QString error;
        const QList<QVariantList> rows{{QStringLiteral("x"), 1.0}, {QStringLiteral("y"), 2.0}};
        QVERIFY(!WriteHistoryRows(m_db, QStringLiteral("INSERT INTO T (NAME, V) VALUES (?, ?)"), rows,
                                  [&](const QVariantList &, const QString &) { ++refusals; }, &error));
        // A busy file is no fault of the rows, so the callback must stay silent and only the error
        // text is set.
        QCOMPARE(refusals, 0);
        QVERIFY(!error.isEmpty());
        QVERIFY(lock.exec(QStringLiteral("COMMIT")));
        // The same rows now go in on the same connection, so the failed attempt left no
        // transaction open. The callback may be empty.
        QVERIFY(WriteHistoryRows(m_db, QStringLiteral("INSERT INTO T (NAME, V) VALUES (?, ?)"), rows, {}));
    }
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    // Each row appears once, after the holder's, so nothing of the failed attempt remained.
    QCOMPARE(PySqlite::query(m_file, QStringLiteral("SELECT NAME FROM T ORDER BY rowid")),
             (QList<QStringList>{{"holder"}, {"x"}, {"y"}}));
}

void TestHistoryRows::closedConnectionWritesNothing()
{
    m_db.close();
    int refusals = 0;
    QVERIFY(!WriteHistoryRows(m_db, QStringLiteral("INSERT INTO T (NAME, V) VALUES (?, ?)"),
                              {{QStringLiteral("x"), 1.0}}, [&](const QVariantList &, const QString &) { ++refusals; }));
    QCOMPARE(refusals, 0);
    QCOMPARE(PySqlite::value(m_file, QStringLiteral("SELECT COUNT(*) FROM T")), QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(TestHistoryRows)
#include "tst_historyrows.moc"
