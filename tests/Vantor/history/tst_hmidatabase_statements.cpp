/*
 * Runs CHMIDatabase against a real SQLite file and checks both its return values and what is then
 * stored. Qt Test calls init before a test function or data row and cleanup after it, so the tests
 * start from the same three-row item table and an empty event list. Statements go through the
 * database object, while values() reads the outcome back with plain SQL. The host object collects
 * the events the database reports, and several tests compare their text exactly. Expected counts
 * and ids follow from the three starting rows, so changing those rows breaks most of the tests.
 */
#include "historyhost.h"

#include "Vantor/history/hmidatabase.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

// The general statement operations on a history file: names quoted and
// checked against the catalogue, conditions and values bound.
class TestHmiDatabaseStatements : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readRecords();
    void readWithoutRowsKeepsTheResult();
    void unknownNamesAreRefused_data();
    void unknownNamesAreRefused();
    void conditionValuesAreBound();
    void setRecords();
    void insertRecords();
    void insertRefusesACondition();
    void insertOrUpdate();
    void copyAndDelete();
    void countsAndIds();
    void createTableForms_data();
    void createTableForms();
    void tableLookups();
    void excSqlReportsEvents();
    void builtSelectText();
    void createFile();

private:
    // Gives the first column of the result as text, one entry per row.
    QStringList values(const QString &sql);

    // Members are destroyed in reverse order, so the database goes first, then the host, and the
    // folder holding the file last.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<HistoryHost> m_host;
    std::unique_ptr<CHMIDatabase> m_db;
};

// Expected numbers elsewhere rest on these rows: ids 1 to 3 with quantities 10.5, 3 and 0.
void TestHmiDatabaseStatements::init()
{
    m_dir.reset(new QTemporaryDir);
    // QTemporaryDir::path() has no trailing slash, so one is added for the host.
    m_host.reset(new HistoryHost(m_dir->path() + QLatin1Char('/')));
    m_db.reset(new CHMIDatabase);
    QVERIFY(m_db->OpenDB(QStringLiteral("S")));
    // The result is 1 for a newly made table, even though it has three columns; for an existing
    // table createTableForms expects other numbers.
    QCOMPARE(m_db->createTable(QStringLiteral("item"),
                               {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("qty")},
                               {QStringLiteral("INTEGER PRIMARY KEY"), QStringLiteral("VARCHAR(20)"),
                                QStringLiteral("REAL")},
                               QString()),
             1);
    // Column names may come as one comma-separated text, with one inner list of values per row.
    QVERIFY(m_db->insertRecord(QStringLiteral("item"), QStringLiteral("id, name, qty"),
                               {{1, "bolt", 10.5}, {2, "nut", 3}, {3, "washer", 0}}));
    // Drops events from the setup, so that tests comparing the event list see only what their own
    // calls report.
    m_host->clear();
}

void TestHmiDatabaseStatements::cleanup()
{
    // The database is released before the host it reports to. The folder stays until the next init
    // replaces it, by which time the database object is gone.
    m_db.reset();
    m_host.reset();
}

// Runs outside the record methods under test, so a mistake in getRecord can't hide one in
// setRecord or insertRecord. A failed statement gives the single entry "<error>", which no
// expected list contains, so the comparison fails rather than passing on an empty result.
QStringList TestHmiDatabaseStatements::values(const QString &sql)
{
    QSqlQuery query = m_db->createQuery();
    QStringList out;
    if (!query.exec(sql))
        return {QStringLiteral("<error>")};
    while (query.next())
        out.append(query.value(0).toString());
    return out;
}

void TestHmiDatabaseStatements::readRecords()
{
    QString one;
    // Only bolt, with 10.5, is above 5.
    QVERIFY(m_db->getRecord(QStringLiteral("item"), QStringLiteral("name"), one, QStringLiteral("qty > ?"), {5}));
    QCOMPARE(one, QStringLiteral("bolt"));

    QStringList firstRow;
    // Ids 2 and 3 both match, but a flat list with several columns receives just the first row.
    // Values follow the requested column order, qty before name, not the table's order.
    QVERIFY(m_db->getRecord(QStringLiteral("item"), QStringList{QStringLiteral("qty"), QStringLiteral("name")},
                            firstRow, QStringLiteral("id >= ?"), {2}));
    QCOMPARE(firstRow, (QStringList{QStringLiteral("3"), QStringLiteral("nut")}));

    QStringList column;
    // With a single column name the same list type collects that column over all rows instead of
    // one row's fields.
    QVERIFY(m_db->getRecord(QStringLiteral("item"), QStringLiteral("name"), column));
    QCOMPARE(column, (QStringList{QStringLiteral("bolt"), QStringLiteral("nut"), QStringLiteral("washer")}));

    QList<QStringList> rows;
    QVERIFY(m_db->getRecord(QStringLiteral("item"), QStringList{QStringLiteral("id"), QStringLiteral("name")},
                            rows, QStringLiteral("name <> ?"), {QStringLiteral("nut")}));
    QCOMPARE(rows, (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("bolt")},
                                       {QStringLiteral("3"), QStringLiteral("washer")}}));
    // An empty column name or an empty column list makes the read fail; it isn't taken to mean all
    // columns.
    QVERIFY(!m_db->getRecord(QStringLiteral("item"), QString(), one));
    QVERIFY(!m_db->getRecord(QStringLiteral("item"), QStringList(), rows));
}

void TestHmiDatabaseStatements::readWithoutRowsKeepsTheResult()
{
    QString one = QStringLiteral("kept");
    // Finding no row counts as success, and the output keeps its old value. A caller who must tell
    // "no match" from "found" has to preset the variable.
    QVERIFY(m_db->getRecord(QStringLiteral("item"), QStringLiteral("name"), one, QStringLiteral("id = ?"), {99}));
    QCOMPARE(one, QStringLiteral("kept"));
}

void TestHmiDatabaseStatements::unknownNamesAreRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("missing table") << "nothing" << "name";
    QTest::newRow("missing column") << "item" << "colour";
    QTest::newRow("table text with a statement") << "item; drop table item; --" << "name";
    // This text would be a valid expression in a select, so it is refused only if names are
    // compared with the table's real columns.
    QTest::newRow("column text with a subquery") << "item" << "(select sql from sqlite_master)";
    // A double quote in the name would end a quoted identifier early.
    QTest::newRow("quote inside a name") << "item\"" << "name";
}

void TestHmiDatabaseStatements::unknownNamesAreRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QString one;
    QStringList list;
    QVERIFY(!m_db->getRecord(table, column, one));
    QVERIFY(!m_db->getRecord(table, column, list));
    QVERIFY(!m_db->setRecord(table, column, 1));
    QVERIFY(!m_db->insertRecord(table, QStringList{column}, QVariantList{1}));
    QVERIFY(!m_db->insertOrUpdateRecord(table, QStringList{column}, QVariantList{1}));
    // The rows with a bad column use the real item table, where deleteRecord without a condition
    // would empty it and GetTableCols would list its columns. Both checks therefore apply only to
    // bad table names.
    if (table != QLatin1String("item")) {
        QVERIFY(!m_db->deleteRecord(table));
        m_db->GetTableCols(table, list);
        QVERIFY(list.isEmpty());
    }
    // Refusal must also leave no trace: the count shows that no row came or went, and the names
    // show that none was overwritten.
    QCOMPARE(values(QStringLiteral("select count(*) from item")), QStringList{QStringLiteral("3")});
    QCOMPARE(values(QStringLiteral("select group_concat(name) from item")),
             QStringList{QStringLiteral("bolt,nut,washer")});
}

void TestHmiDatabaseStatements::conditionValuesAreBound()
{
    // Pasted into the condition text, this would read name = 'x' OR '1'='1' and match all rows.
    // Bound as a value it equals no name, so the delete succeeds with nothing removed and the
    // count stays 3.
    const QString hostile = QStringLiteral("x' OR '1'='1");
    QVERIFY(m_db->deleteRecord(QStringLiteral("item"), QStringLiteral("name = ?"), {hostile}));
    QCOMPARE(values(QStringLiteral("select count(*) from item")), QStringList{QStringLiteral("3")});
    // The same text is now stored, quotes included, and found again by an equal bound value in
    // exactly one row.
    QVERIFY(m_db->setRecord(QStringLiteral("item"), QStringLiteral("name"), hostile,
                            QStringLiteral("id = ?"), {2}));
    QCOMPARE(values(QStringLiteral("select name from item where id = 2")), QStringList{hostile});
    QCOMPARE(m_db->getRowCount(QStringLiteral("item"), QStringLiteral("name = ?"), {hostile}), 1);
}

void TestHmiDatabaseStatements::setRecords()
{
    QVERIFY(m_db->setRecord(QStringLiteral("item"), QStringList{QStringLiteral("name"), QStringLiteral("qty")},
                            QVariantList{QStringLiteral("pin"), 7}, QStringLiteral("id = ?"), {3}));
    // SQLite turns the REAL value into text here and writes 7.0. Where a number reaches values()
    // as a double, Qt formats it and drops the fraction, as in the sum below.
    QCOMPARE(values(QStringLiteral("select name || ':' || qty from item where id = 3")),
             QStringList{QStringLiteral("pin:7.0")});
    // One name, two values: refused and nothing changes.
    QVERIFY(!m_db->setRecord(QStringLiteral("item"), QStringList{QStringLiteral("name")},
                             QVariantList{QStringLiteral("a"), QStringLiteral("b")}));
    // Without a condition the update reaches all rows, so three quantities of 1 add up to 3.
    QVERIFY(m_db->setRecord(QStringLiteral("item"), QStringLiteral("qty"), 1));
    QCOMPARE(values(QStringLiteral("select sum(qty) from item")), QStringList{QStringLiteral("3")});
}

void TestHmiDatabaseStatements::insertRecords()
{
    // The id is left out, and SQLite assigns one because the column is INTEGER PRIMARY KEY. The
    // SQL inside the name is stored as plain text, so the table survives and holds 4 rows.
    QVERIFY(m_db->insertRecord(QStringLiteral("item"), QStringList{QStringLiteral("name"), QStringLiteral("qty")},
                               QVariantList{QStringLiteral("rivet'); drop table item; --"), 2}));
    QCOMPARE(values(QStringLiteral("select count(*) from item")), QStringList{QStringLiteral("4")});
    // Three refusals: a name without a value, no column names, and no rows to insert.
    QVERIFY(!m_db->insertRecord(QStringLiteral("item"), QStringList{QStringLiteral("name")}, QVariantList{}));
    QVERIFY(!m_db->insertRecord(QStringLiteral("item"), QString(), QList<QVariantList>{{1}}));
    QVERIFY(!m_db->insertRecord(QStringLiteral("item"), QStringLiteral("name"), QList<QVariantList>{}));
    // A tuple of the wrong width refuses the whole statement.
    QVERIFY(!m_db->insertRecord(QStringLiteral("item"), QStringLiteral("name,qty"),
                                QList<QVariantList>{{"a", 1}, {"b"}}));
    // Still 4, so the first tuple, which had the right width, wasn't inserted either.
    QCOMPARE(values(QStringLiteral("select count(*) from item")), QStringList{QStringLiteral("4")});
}

void TestHmiDatabaseStatements::insertRefusesACondition()
{
    // The overload accepts a condition, but a non-empty one makes the call fail instead of being
    // dropped silently.
    QVERIFY(!m_db->insertRecord(QStringLiteral("item"), QStringList{QStringLiteral("name")},
                                QVariantList{QStringLiteral("x")}, QStringLiteral("id = 1")));
    QCOMPARE(values(QStringLiteral("select count(*) from item")), QStringList{QStringLiteral("3")});
}

void TestHmiDatabaseStatements::insertOrUpdate()
{
    // Id 2 already belongs to nut, so the primary key collides and the row takes the new values.
    // The count stays 3.
    QVERIFY(m_db->insertOrUpdateRecord(QStringLiteral("item"),
                                       {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("qty")},
                                       {2, QStringLiteral("locknut"), 4}));
    QCOMPARE(values(QStringLiteral("select name from item where id = 2")), QStringList{QStringLiteral("locknut")});
    QCOMPARE(values(QStringLiteral("select count(*) from item")), QStringList{QStringLiteral("3")});
    // Two empty lists are refused as well, with the same event text as lists of unequal length. It
    // is the only event, so the successful call before it reported none.
    QVERIFY(!m_db->insertOrUpdateRecord(QStringLiteral("item"), {}, {}));
    QCOMPARE(m_host->events(),
             QStringList{QStringLiteral("Error|insert record to item failed! keylist.count != valuelist.count|1002")});
}

void TestHmiDatabaseStatements::copyAndDelete()
{
    // The id here is a plain INTEGER without a key, which lets the same rows be copied in twice.
    QCOMPARE(m_db->createTable(QStringLiteral("item2"),
                               {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("qty")},
                               {QStringLiteral("INTEGER"), QStringLiteral("TEXT"), QStringLiteral("REAL")},
                               QString()),
             1);
    // Quantities 10.5 and 3 pass, 0 doesn't. The unconditional copy below adds all three rows
    // again, giving 2 + 3 = 5.
    QVERIFY(m_db->copyRecord(QStringLiteral("item"), QStringLiteral("item2"), QStringLiteral("qty > ?"), {1}));
    QCOMPARE(values(QStringLiteral("select group_concat(name) from item2")), QStringList{QStringLiteral("bolt,nut")});
    QVERIFY(m_db->copyRecord(QStringLiteral("item"), QStringLiteral("item2")));
    QCOMPARE(values(QStringLiteral("select count(*) from item2")), QStringList{QStringLiteral("5")});

    QVERIFY(!m_db->copyRecord(QStringLiteral("item"), QString()));
    // The two spaces before "failed!" enclose the empty target name. For a target that doesn't
    // exist, more text follows the message, so only its start is compared.
    QCOMPARE(m_host->events().last(), QStringLiteral("Error|copy record: form item to  failed!|1002"));
    QVERIFY(!m_db->copyRecord(QStringLiteral("item"), QStringLiteral("ghost")));
    QVERIFY(m_host->events().last().startsWith(QStringLiteral("Error|copy record: form item to ghost failed! ")));

    // Both copies brought a row with id 1, so this removes two and 5 becomes 3.
    QVERIFY(m_db->deleteRecord(QStringLiteral("item2"), QStringLiteral("id = ?"), {1}));
    QCOMPARE(values(QStringLiteral("select count(*) from item2")), QStringList{QStringLiteral("3")});
    QVERIFY(m_db->deleteRecord(QStringLiteral("item2")));
    QCOMPARE(values(QStringLiteral("select count(*) from item2")), QStringList{QStringLiteral("0")});
}

void TestHmiDatabaseStatements::countsAndIds()
{
    QCOMPARE(m_db->getRowCount(QStringLiteral("item")), 3);
    QCOMPARE(m_db->getRowCount(QStringLiteral("item"), QStringLiteral("qty < ?"), {5}), 2);
    QCOMPARE(m_db->getMaxId(QStringLiteral("item")), 3);
    QVERIFY(m_db->insertRecord(QStringLiteral("item"), QStringList{QStringLiteral("name")},
                               QVariantList{QStringLiteral("gear")}));
    // The highest id was 3, so SQLite gives the new row 4.
    QCOMPARE(m_db->getLastInsertId(QStringLiteral("item")), 4);
    m_host->clear();
    // A missing table yields 0 from both methods, so the return value alone doesn't reveal the
    // failure; the event does. The list was cleared just before so that exactly two events remain.
    QCOMPARE(m_db->getRowCount(QStringLiteral("ghost")), 0);
    QCOMPARE(m_db->getMaxId(QStringLiteral("ghost")), 0);
    const QStringList events = m_host->events();
    QCOMPARE(events.size(), 2);
    QVERIFY(events[0].startsWith(QStringLiteral("Error|getRowCount: ghost failed! ")));
    QVERIFY(events[1].startsWith(QStringLiteral("Error|getMaxId: ghost failed! ")));
}

void TestHmiDatabaseStatements::createTableForms_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QString>("index");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("event");
    // Nothing is missing, so the result is 0. The qty column, absent from the request, is kept.
    QTest::newRow("every column there") << QStringList{"id", "name"} << QStringList{"INTEGER", "TEXT"}
                                        << "" << 0 << "id,name,qty" << "";
    // For an existing table the result is the number of columns added. Here id is skipped, while
    // b2 and a1 go to the end in request order, not sorted.
    QTest::newRow("two missing, added in order") << QStringList{"b2", "id", "a1"}
                                                 << QStringList{"INTEGER", "INTEGER", "VARCHAR(10)"}
                                                 << "" << 2 << "id,name,qty,b2,a1" << "";
    // A refused request also gives 0, the same as nothing to do; the unchanged column list
    // confirms that x wasn't added.
    QTest::newRow("lists of different length") << QStringList{"x"} << QStringList{} << "" << 0
                                               << "id,name,qty" << "";
    QTest::newRow("a type that is not a type") << QStringList{"x"} << QStringList{"INT); DROP TABLE item; --"}
                                               << "" << 0 << "id,name,qty" << "";
}

void TestHmiDatabaseStatements::createTableForms()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, types);
    QFETCH(QString, index);
    QFETCH(int, result);
    QFETCH(QString, columns);
    QCOMPARE(m_db->createTable(QStringLiteral("item"), names, types, index), result);
    QStringList cols;
    m_db->GetTableCols(QStringLiteral("item"), cols);
    QCOMPARE(cols.join(QLatin1Char(',')), columns);
    // Adding columns or refusing them must leave the stored rows in place.
    QCOMPARE(values(QStringLiteral("select count(*) from item")), QStringList{QStringLiteral("3")});
}

void TestHmiDatabaseStatements::tableLookups()
{
    QVERIFY(m_db->isContain(QStringLiteral("item")));
    QVERIFY(!m_db->isContain(QStringLiteral("ghost")));
    // This lookup returns 0 for a table that exists and -1 for one that doesn't, so its result
    // can't be used as a truth value like that of isContain.
    QCOMPARE(m_db->IsTableExist(QStringLiteral("item")), 0);
    QCOMPARE(m_db->IsTableExist(QStringLiteral("ghost")), -1);
    // The list is taken once per process.
    QVERIFY(m_db->isExistTable(QStringLiteral("item")));
    // The table is made after isExistTable has already taken its list. isContain therefore sees
    // it, while isExistTable still answers from the old list.
    QCOMPARE(m_db->createTable(QStringLiteral("later"), {QStringLiteral("x")}, {QStringLiteral("INTEGER")}, QString()), 1);
    QVERIFY(m_db->isContain(QStringLiteral("later")));
    QVERIFY(!m_db->isExistTable(QStringLiteral("later")));
    // SQLite refuses an index element inside CREATE TABLE.
    QCOMPARE(m_db->createTable(QStringLiteral("indexed"), {QStringLiteral("x")}, {QStringLiteral("INTEGER")},
                               QStringLiteral("x")),
             0);
    // The prefix is matched letter for letter, spelling included, so the message and this test
    // have to change together.
    QVERIFY(m_host->events().last().startsWith(QStringLiteral("Error|create table: indexed failed! deatil: ")));
    QVERIFY(!m_db->isContain(QStringLiteral("indexed")));
    QStringList tables;
    m_db->GetAllTables(tables);
    QVERIFY(tables.contains(QStringLiteral("item")) && tables.contains(QStringLiteral("later")));
    m_db->createTables();
    QVERIFY(m_db->isContain(QStringLiteral("person")));
    QSqlQuery probe = m_db->createQuery();
    QVERIFY(m_db->validateSqliteTable(QStringLiteral("item"), probe));
}

void TestHmiDatabaseStatements::excSqlReportsEvents()
{
    // The entry put in beforehand shows that excSQL replaces the caller's list rather than
    // appending to it.
    QList<QStringList> rows{{QStringLiteral("stale")}};
    m_db->excSQL(QStringLiteral("select id, name from item where id < 3"), rows);
    QCOMPARE(rows, (QList<QStringList>{{"1", "bolt"}, {"2", "nut"}}));
    // A failing statement empties the list too, so rows from the previous query can't be mistaken
    // for its result.
    m_db->excSQL(QStringLiteral("select nope from item"), rows);
    QVERIFY(rows.isEmpty());
    const QStringList events = m_host->events();
    QCOMPARE(events.size(), 3);
    QCOMPARE(events[0], QStringLiteral("Info|DB sql:select id, name from item where id < 3|1003"));
    // The database's own error text stands between the brackets, so only the fixed beginning and
    // end are compared.
    QVERIFY(events[2].startsWith(QStringLiteral("Error|sql execute fail:(")));
    QVERIFY(events[2].endsWith(QStringLiteral(") sql:select nope from item|1002")));
}

void TestHmiDatabaseStatements::builtSelectText()
{
    const QDateTime from(QDate(2024, 3, 5), QTime(0, 0));
    // Only the start time is valid, so there is no upper bound on time. The ids 4 and 9 appear as
    // :id0 and :id1, leaving their values to be bound by the caller. The first argument has no
    // effect on the text.
    QCOMPARE(CHMIDatabase::selectQuery(QStringLiteral("ignored"), QStringLiteral("s"), QStringLiteral("v"),
                                       {4, 9}, from, QDateTime()),
             QStringLiteral("SELECT * FROM [s.v] LEFT JOIN [s.tag] ON [s.v].tag_id = [s.tag].id "
                            "WHERE time >= :from AND [s.v].tag_id IN (:id0,:id1) ORDER BY time DESC"));
    // Without times and ids the WHERE clause disappears entirely, while the join and the
    // descending order remain.
    QCOMPARE(CHMIDatabase::selectQuery(QString(), QStringLiteral("s"), QStringLiteral("v"), {}, QDateTime(), QDateTime()),
             QStringLiteral("SELECT * FROM [s.v] LEFT JOIN [s.tag] ON [s.v].tag_id = [s.tag].id ORDER BY time DESC"));
    // A closing bracket would end the [s.v] quoting early, so such a name yields an empty string
    // instead of a statement.
    QCOMPARE(CHMIDatabase::selectQuery(QString(), QStringLiteral("s"), QStringLiteral("v]; drop"), {},
                                       QDateTime(), QDateTime()),
             QString());
}

void TestHmiDatabaseStatements::createFile()
{
    const QString before = QDir::currentPath();
    // Neither a nor b exists yet, so the call has to create the whole path, and without leaving
    // the process in another working directory.
    const QString folder = m_dir->path() + QStringLiteral("/a/b");
    FcreateFile(folder, QStringLiteral("x.txt"));
    QVERIFY(QFile::exists(folder + QStringLiteral("/x.txt")));
    QCOMPARE(QDir::currentPath(), before);
    QFile file(folder + QStringLiteral("/x.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    FcreateFile(folder, QStringLiteral("x.txt")); // an existing file is left alone
    // The four bytes of "keep" are still there; recreating or truncating the file would give 0.
    QCOMPARE(QFileInfo(folder + QStringLiteral("/x.txt")).size(), qint64(4));
    QCOMPARE(QDir::currentPath(), before);
}

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included here, after the declaration.
QTEST_MAIN(TestHmiDatabaseStatements)
#include "tst_hmidatabase_statements.moc"
