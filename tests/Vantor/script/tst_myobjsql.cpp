/*
 * Tests the SQL slots against SQLite files and uses the sqlite3 command line tool, which must be
 * on the path, to create the data and to check the files independently. SQLOpenTable() or
 * SQLExec() runs a statement, SQLGenDB() copies the rows that follow the cursor into a cache, and
 * SQLRows(), SQLCols() and SQLGetValue() read that cache. Each test works in a temporary directory
 * that also serves as the application path.
 */
#include "Vantor/script/myobj.h"
#include "scripttesthost.h"

#include <QtTest/QtTest>
#include <QScriptEngine>
#include <QSqlDatabase>

// The application object's SQL client against files made by the sqlite3 tool.
class tst_MYObjSql : public QObject
{
    Q_OBJECT

    ScriptTestHost *m_host = nullptr;
    RunScript *m_runner = nullptr;
    QTemporaryDir *m_dir = nullptr;
    QString m_file;

    // Returns the tool's trimmed output. A failure gives a text beginning with "<sqlite3 failed",
    // which matches no expected output and converts to 0, so the caller's comparison fails and
    // shows the reason.
    static QString Cli(const QString &file, const QString &sql)
    {
        QProcess p;
        // The arguments go over as a list without a shell, so quotes in the statement need no
        // escaping.
        p.start("sqlite3", {file, sql});
        if (!p.waitForFinished(10000) || p.exitCode() != 0)
            return QStringLiteral("<sqlite3 failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    QScriptValue Eval(const QString &program)
    {
        const QScriptValue value = m_runner->Engine()->evaluate(program);
        if (value.isError())
            qWarning() << value.toString();
        return value;
    }

private slots:
    void init()
    {
        m_host = new ScriptTestHost;
        m_host->install();
        m_runner = new RunScript;
        m_host->runner = m_runner;
        m_dir = new QTemporaryDir;
        m_host->appPath = m_dir->path() + "/";
        m_file = m_dir->filePath("plant.db");
        // These statements print nothing, so empty output means success. The NULL level and the
        // table name with a blank are there for rows of sqlEdges.
        QCOMPARE(Cli(m_file, "create table t(id integer, name text, level real);"
                             "insert into t values (1, 'pump', 2.5), (2, 'valve', NULL), (3, 'tank', 7);"
                             "create table \"odd name\"(x);"
                             "insert into \"odd name\" values ('q');"),
                 QString());
    }
    void cleanup()
    {
        delete m_runner;
        // Named connections belong to the whole process and keep their file. Left in place,
        // "plant" would lead the next test to this test's database instead of its own.
        myAppHost.SQLRemoveDB("plant");
        m_host->uninstall();
        delete m_host;
        delete m_dir;
    }

    // Each row: a script that leaves its answer in r.
    void sqlEdges_data()
    {
        QTest::addColumn<QString>("script");
        // String(r) joins the array with commas, so [true, 3] reads "true,3". Texts that may be
        // empty stand in brackets to be visible.
        QTest::addColumn<QString>("result");
        const QString open = "app.SQLConnectLite('plant', 'plant.db');";
        QTest::newRow("open a file") << open + "r = [app.SQLIsOpen(), app.SQLDSNExist('plant'), app.SQLDSNExist('x')]"
                                     << "true,true,false";
        // SQLOpenTable() returns 1 for success, not the number of rows; SQLGenDB() returns the
        // number copied.
        QTest::newRow("three rows") << open + "r = [app.SQLOpenTable('t'), app.SQLGenDB(), app.SQLRows(), app.SQLCols(),"
                                              " app.SQLGetValue(0, 0), app.SQLGetValue(1, 1)]"
                                    << "1,3,3,3,1,valve";
        QTest::newRow("NULL is empty text") << open + "app.SQLOpenTable('t'); app.SQLGenDB();"
                                                      "r = ['[' + app.SQLGetValue(1, 2) + ']']"
                                            << "[]";
        // SQLGetValue2() returns a number: 2.5 for the level, but 0 both for the text 'pump' and
        // for a cell outside the cache.
        QTest::newRow("outside the cache")
            << open + "app.SQLOpenTable('t'); app.SQLGenDB();"
                      "r = ['[' + app.SQLGetValue(3, 0) + app.SQLGetValue(-1, 0) + app.SQLGetValue(0, 3) + ']',"
                      " app.SQLGetValue2(0, 2), app.SQLGetValue2(0, 1), app.SQLGetValue2(9, 9)]"
            << "[],2.5,0,0";
        // Asking for column names moves the cursor. The two calls use up one row between them, so
        // two of the three are left to copy.
        QTest::newRow("column name skips a row")
            << open + "app.SQLOpenTable('t'); r = [app.SQLGetColName(1), '[' + app.SQLGetColName(3) + ']', app.SQLGenDB()]"
            << "name,[],2";
        // The first copy leaves the cursor at the end. The second finds no rows and sets the row
        // count to 0, but the cells from before can still be read.
        QTest::newRow("second copy gives 0") << open + "app.SQLOpenTable('t'); r = [app.SQLGenDB(), app.SQLGenDB(),"
                                                       " app.SQLRows(), app.SQLGetValue(2, 1)]"
                                             << "3,0,0,tank";
        // Unlike an empty copy, a failing statement clears the cells as well.
        QTest::newRow("failing statement") << open + "app.SQLOpenTable('t'); app.SQLGenDB();"
                                                     "r = [app.SQLExec('select * from nowhere'), app.SQLRows(),"
                                                     " app.SQLCols(), '[' + app.SQLGetValue(0, 0) + ']']"
                                           << "0,0,0,[]";
        // Disconnecting closes the connection but keeps its name and the cache; SQLRemoveDB() is
        // what drops the name.
        QTest::newRow("closed keeps the cache")
            << open + "app.SQLOpenTable('t'); app.SQLGenDB(); app.SQLDisconnect();"
                      "r = [app.SQLIsOpen(), app.SQLExec('select 1'), app.SQLGetValue(0, 1), app.SQLDSNExist('plant')]"
            << "false,0,pump,true";
        // Last, then previous, puts the cursor on valve. Copying starts with the row after the
        // cursor, which leaves tank alone.
        QTest::newRow("cursor slots") << open + "app.SQLOpenTable('t'); app.SQLMoveToLast(); app.SQLMoveToPrev();"
                                                "r = [app.SQLGenDB(), app.SQLGetValue(0, 1)]"
                                      << "1,tank";
        // Records count from 0: record 0 and one step forward is valve again, so tank is copied.
        QTest::newRow("goto record") << open + "app.SQLOpenTable('t'); app.SQLGotoRecord(0); app.SQLMoveToNext();"
                                               "r = [app.SQLGenDB(), app.SQLGetValue(0, 1)]"
                                     << "1,tank";
        QTest::newRow("remove the connection") << open + "app.SQLRemoveDB('plant');"
                                                         "r = [app.SQLIsOpen(), app.SQLDSNExist('plant')]"
                                               << "false,false";
        // The whole argument is taken as one table name. The second text names no table, so it
        // gives 0 and t is not dropped.
        QTest::newRow("table names are identifiers") << open + "r = [app.SQLOpenTable('odd name'), app.SQLGenDB(),"
                                                               " app.SQLOpenTable('t; drop table t')]"
                                                     << "1,1,0";
        QTest::newRow("climbing out is refused") << "app.SQLConnectLite('plant', '../plant.db');"
                                                    "r = [app.SQLIsOpen(), app.SQLExec('select 1')]"
                                                 << "false,0";
        QTest::newRow("without a connection") << "r = [app.SQLIsOpen(), app.SQLExec('select 1'), app.SQLGenDB(),"
                                                 " app.SQLRows(), '[' + app.SQLGetColName(0) + ']']"
                                              << "false,0,0,0,[]";
        QTest::newRow("bound values") << open + "r = [app.SQLExec('insert into t values (?, ?, ?)', [4, 'pipe', 1.5]),"
                                                " app.SQLExec('select name from t where id = ?', [4]), app.SQLGenDB(),"
                                                " app.SQLGetValue(0, 0)]"
                                      << "1,1,1,pipe";
        // One value for three markers makes the call return 0.
        QTest::newRow("too few values") << open + "r = [app.SQLExec('insert into t values (?, ?, ?)', [5])]" << "0";
    }
    void sqlEdges()
    {
        QFETCH(QString, script);
        QFETCH(QString, result);
        QVERIFY(!Eval("var r; " + script).isError());
        // r is a global of the engine, so it outlasts the first evaluation and can be read by a
        // second.
        QCOMPARE(Eval("String(r)").toString(), result);
        // The tool sees the file intact.
        Eval("app.SQLDisconnect()");
        // At least 3, because the row with bound values adds a fourth.
        QVERIFY(Cli(m_file, "select count(*) from t").toInt() >= 3);
    }

    // A new file is made beside the application, not in the working directory.
    void relativeFilesLiveInTheAppDirectory()
    {
        QVERIFY(Eval("app.SQLConnectLite('plant', 'made.db')").toBool());
        QVERIFY(Eval("app.SQLIsOpen()").toBool());
        QCOMPARE(Eval("app.SQLExec('create table m(a)')").toInt32(), 1);
        Eval("app.SQLDisconnect()");
        QVERIFY(QFileInfo::exists(m_dir->filePath("made.db")));
        QVERIFY(!QFileInfo::exists(QDir::current().filePath("made.db")));
        // sqlite_master lists what the file contains, so this proves that the table went into
        // made.db.
        QCOMPARE(Cli(m_dir->filePath("made.db"), "select name from sqlite_master"), QStringLiteral("m"));
        // An absolute name is taken as it is.
        const QString other = m_dir->filePath("abs.db");
        QVERIFY(Eval(QStringLiteral("app.SQLConnectLite('abs', '%1')").arg(other)).toBool());
        QVERIFY(Eval("app.SQLIsOpen()").toBool());
        Eval("app.SQLRemoveDB('abs')");
        // Removing a connection drops the name only; the file stays.
        QVERIFY(QFileInfo::exists(other));
    }

    // An operator's text passed as a bound value stays text.
    void injectionIsStoredAsText()
    {
        // Pasted into the statement, this would close the text and the insert, drop t and comment
        // out the rest.
        const QString evil = "x'); DROP TABLE t; --";
        // Kind 1 is a text variable, so entry.text yields the string set here.
        m_host->AddVar("entry", 1)->m_Value.strVal = evil;
        // The script is rebuilt so the engine sees the variable host.
        delete m_runner;
        m_runner = new RunScript;
        m_host->runner = m_runner;
        // Run through runcode() rather than Eval(), so a failure would also be reported to the
        // host, whose event list is checked below.
        QVERIFY(m_runner->runcode("app.SQLConnectLite('plant', 'plant.db');"
                                  "if (app.SQLExec('insert into t(id, name) values (?, ?)', [9, entry.text]) != 1)"
                                  "  throw new Error('insert failed');"
                                  "app.SQLDisconnect();"));
        QVERIFY(m_host->events.isEmpty());
        QCOMPARE(Cli(m_file, "select name from t where id = 9"), evil);
        // The three rows from init() and the new one: t still exists.
        QCOMPARE(Cli(m_file, "select count(*) from t"), QStringLiteral("4"));
    }

    // Two objects that connect under one name share the connection.
    void instancesShareNamedConnections()
    {
        MYObj a, b;
        QVERIFY(a.SQLConnectLite("shared", m_file));
        const QString other = m_dir->filePath("other.db");
        QCOMPARE(Cli(other, "create table z(a)"), QString());
        QVERIFY(b.SQLConnectLite("shared", other));   // the name keeps plant.db
        // other.db holds only z, so opening t with its three rows proves that b works on plant.db.
        QCOMPARE(b.SQLOpenTable("t"), 1);
        QCOMPARE(b.SQLGenDB(), 3);
        // The connection is shared but the cache is not: the rows b copied do not appear in a.
        QCOMPARE(a.SQLRows(), 0);
        QVERIFY(a.SQLRemoveDB("shared"));
        QVERIFY(!a.SQLIsOpen());
        QVERIFY(!QSqlDatabase::contains("shared"));
    }
};

QTEST_MAIN(tst_MYObjSql)
#include "tst_myobjsql.moc"
