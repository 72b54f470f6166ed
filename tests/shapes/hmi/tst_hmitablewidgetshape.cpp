/*
 * Tests a table widget shape against a real SQLite file, with the sqlite3 command line program as
 * the second opinion on what the cells should hold. initTestCase fills the file through that
 * program, opens it read-only in a HistoryHost and installs the host for the shapes to query. Each
 * test then makes its own shape, has DoStartEdit create the table under the shared page widget,
 * sends SQL through RunSQL and reads the resulting QTableWidget. The database is shared by all
 * tests, so they rely on its three rows staying unchanged.
 */
#include "kernel/items/gvpropids.h"
#include "shapes/hmi/gvhmihosting.h"
#include "shapes/hmi/hmitablewidgetshape.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>

namespace {

// A runtime whose history is one SQLite file, read as the runtime reads
// script queries: a read-only connection of its own, values bound.
class HistoryHost final : public GVHmiRuntimeHost
{
public:
    // The file must exist by now: a read-only open does not create it. The connection has a name
    // of its own, which the destructor needs to remove it from Qt's global list.
    explicit HistoryHost(const QString& path)
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_table_ro"));
        m_db.setDatabaseName(path);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_db.open();
    }
    ~HistoryHost() override
    {
        m_db.close();
        // Drops the last handle to the connection before its name is removed; Qt warns that the
        // connection is still in use otherwise.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("tst_table_ro"));
    }
    // The rest of the interface gets neutral answers, as these tests exercise the query path.
    bool MayOperate(CGVDrawShape*) const override { return true; }
    GVHmiAlarmWidgetParts CreateAlarmWidget(QWidget*) override { return {}; }
    void RefreshAlarms() override {}
    qint64 EventCount() const override { return 0; }
    QList<GVHmiEventRow> EventsFrom(qint64) const override { return {}; }
    GVHmiEventRow EventRow(const tagEventData&) const override { return {}; }

    // Failure and a statement without result columns both come back as an empty result; lastOk
    // tells them apart. A SELECT that matches nothing still returns its column names.
    GVHmiQueryResult QueryHistory(const QString& statement, const QVariantList& values) override
    {
        GVHmiQueryResult result;
        QSqlQuery query(m_db);
        bool ok = query.prepare(statement);
        // Values go to the placeholders by position, so their order must match the question marks
        // in the statement.
        for (const QVariant& v : values)
            query.addBindValue(v);
        ok = ok && query.exec();
        lastOk = ok;
        if (!ok || !query.isActive() || query.record().count() == 0)
            return result;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            result.columns.append(record.fieldName(i));
        while (query.next()) {
            QStringList row;
            // NULL becomes an empty string here, which is also how the command line program prints
            // it by default.
            for (int i = 0; i < record.count(); ++i)
                row.append(query.value(i).toString());
            result.rows.append(row);
        }
        return result;
    }

    bool lastOk = false;

private:
    QSqlDatabase m_db;
};

// Runs sqlite3 on the file and returns its standard output. Error output and exit code are not
// passed on, so a failed statement shows up as missing text.
QString sqlite(const QString& path, const QStringList& args, const QString& input = {})
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), QStringList{path} + args);
    p.waitForStarted();
    p.write(input.toUtf8());
    // Ends the input, so that a sqlite3 reading its statements from there sees the end and exits.
    p.closeWriteChannel();
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The table as `sqlite3 -header` prints it: header line, then rows, "|" between.
QString asCli(const QTableWidget& table)
{
    QStringList lines;
    QStringList header;
    for (int c = 0; c < table.columnCount(); ++c)
        header.append(table.horizontalHeaderItem(c)->text());
    lines.append(header.join(QLatin1Char('|')));
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells.append(table.item(r, c) ? table.item(r, c)->text() : QString());
        lines.append(cells.join(QLatin1Char('|')));
    }
    // The program ends its last row with a newline too, so the comparison needs one here.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

class TestHmiTableWidgetShape : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void headersFromProperty_data();
    void headersFromProperty();
    void cellsEqualTheCli_data();
    void cellsEqualTheCli();
    void secondQueryStartsAtRowZero();
    void failingQueryLeavesNoColumns();
    void boundValueIsText();
    void deleteFailsReadOnly();
    void nothingBeforeTheTable();

private:
    // Declared first and so destroyed last: the directory is deleted after the host has closed the
    // file in it.
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<HistoryHost> m_history;
    std::unique_ptr<QWidget> m_page;
};

void TestHmiTableWidgetShape::initTestCase()
{
    m_path = m_dir.filePath(QStringLiteral("history.db"));
    // The file has to be written before HistoryHost opens it read-only.
    sqlite(m_path, {}, QStringLiteral("CREATE TABLE t(a INTEGER, b TEXT, c REAL, d TEXT);"
                                      "INSERT INTO t VALUES(1,'one',1.5,'x'),(2,'two',2.5,'y'),(3,'three',3.5,'z');"));
    m_history = std::make_unique<HistoryHost>(m_path);
    GVHmiSetRuntimeHost(m_history.get());
    m_page = std::make_unique<QWidget>();
}

void TestHmiTableWidgetShape::cleanupTestCase()
{
    // The runtime is given a plain pointer, so it is cleared before the host it points to is
    // destroyed.
    GVHmiSetRuntimeHost(nullptr);
    m_history.reset();
}

void TestHmiTableWidgetShape::headersFromProperty_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("headers");
    // With no text set, the table falls back to two default headers.
    QTest::newRow("empty") << QString() << QStringList{"First", "Second"};
    QTest::newRow("empty line dropped") << QStringLiteral("Name\r\n\r\nValue") << QStringList{"Name", "Value"};
    QTest::newRow("three") << QStringLiteral("a\nb\nc") << QStringList{"a", "b", "c"};
}

void TestHmiTableWidgetShape::headersFromProperty()
{
    QFETCH(QString, text);
    QFETCH(QStringList, headers);
    CHMITableWidgetShape shape;
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, text);
    QCOMPARE(shape.DoStartEdit(m_page.get()), 1);
    QTableWidget* table = shape.Table();
    // A new table has 50 rows whatever its headers, before any query has run.
    QCOMPARE(table->rowCount(), 50);
    QCOMPARE(table->columnCount(), headers.size());
    for (int c = 0; c < headers.size(); ++c)
        QCOMPARE(table->horizontalHeaderItem(c)->text(), headers.at(c));
}

void TestHmiTableWidgetShape::cellsEqualTheCli_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("3x4") << QStringLiteral("SELECT a, b, c, d FROM t ORDER BY a");
    QTest::newRow("unnamed") << QStringLiteral("SELECT 1 AS \"\", 2");
}

void TestHmiTableWidgetShape::cellsEqualTheCli()
{
    QFETCH(QString, sql);
    CHMITableWidgetShape shape;
    // Creates the table; RunSQL has nothing to fill before this.
    shape.DoStartEdit(m_page.get());
    shape.RunSQL(sql);
    QString expected = sqlite(m_path, {QStringLiteral("-header"), sql});
    // The shape names an unnamed column by its index.
    if (expected.startsWith(QLatin1Char('|')))
        expected.prepend(QStringLiteral("Column 0"));
    QCOMPARE(asCli(*shape.Table()), expected);
}

void TestHmiTableWidgetShape::secondQueryStartsAtRowZero()
{
    CHMITableWidgetShape shape;
    shape.DoStartEdit(m_page.get());
    shape.RunSQL(QStringLiteral("SELECT a, b FROM t"));
    // The first result is 3 rows by 2 columns, this one 1 by 1: a = 2 picks the row whose d is
    // "y". Cells left over or rows appended would break the counts below.
    shape.RunSQL(QStringLiteral("SELECT d FROM t WHERE a = ?"), {2});
    QTableWidget* table = shape.Table();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->columnCount(), 1);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("y"));
}

void TestHmiTableWidgetShape::failingQueryLeavesNoColumns()
{
    CHMITableWidgetShape shape;
    shape.DoStartEdit(m_page.get());
    shape.RunSQL(QStringLiteral("SELECT nothing FROM nowhere"));
    QCOMPARE(shape.Table()->columnCount(), 0);
    // The 50 starting rows must go as well as the headers.
    QCOMPARE(shape.Table()->rowCount(), 0);
}

void TestHmiTableWidgetShape::boundValueIsText()
{
    CHMITableWidgetShape shape;
    shape.DoStartEdit(m_page.get());
    // Bound as one value, the whole string is compared with b and matches no row. The count is
    // then taken by a separate process, which still finds the table with its 3 rows.
    shape.RunSQL(QStringLiteral("SELECT a FROM t WHERE b = ?"), {QStringLiteral("'; DROP TABLE t; --")});
    QCOMPARE(shape.Table()->rowCount(), 0);
    QCOMPARE(sqlite(m_path, {QStringLiteral("SELECT count(*) FROM t")}).trimmed(), QStringLiteral("3"));
}

void TestHmiTableWidgetShape::deleteFailsReadOnly()
{
    CHMITableWidgetShape shape;
    shape.DoStartEdit(m_page.get());
    shape.RunSQL(QStringLiteral("DELETE FROM t"));
    // A DELETE that succeeded would leave the table without columns too, so the refusal is checked
    // on the host and the row count in the file.
    QVERIFY(!m_history->lastOk);
    QCOMPARE(shape.Table()->columnCount(), 0);
    QCOMPARE(sqlite(m_path, {QStringLiteral("SELECT count(*) FROM t")}).trimmed(), QStringLiteral("3"));
}

void TestHmiTableWidgetShape::nothingBeforeTheTable()
{
    CHMITableWidgetShape shape;
    // DoStartEdit is left out on purpose: RunSQL must cope without a table and must not create
    // one.
    shape.RunSQL(QStringLiteral("SELECT 1"));
    QVERIFY(!shape.Table());
}

QTEST_MAIN(TestHmiTableWidgetShape)
#include "tst_hmitablewidgetshape.moc"
