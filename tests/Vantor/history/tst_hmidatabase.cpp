/*
 * Tests CHMIDatabase on real SQLite files in a temporary folder. Much of what it writes is read
 * back by the sqlite3 shell in a separate process, so the class is not judged by its own reading
 * code alone. Before each test, init makes a new folder, a host whose application path is that
 * folder, three tags and a hook that collects message boxes. Most tests then open the base name P,
 * which creates P.db with its tables if the file is new, and work on the cursor that the last
 * statement left behind.
 */
#include "historyhost.h"

#include "Vantor/core/gvparamobj.h"
#include "Vantor/history/dataunit.h"
#include "Vantor/history/hmidatabase.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QMessageBox>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

namespace
{
// Runs the sqlite3 command-line shell on a file: the independent reader.
QString sqlite3(const QString &file, const QString &command)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {file, command});
    // Also false when the shell cannot be started. The marker text then turns up in the failed
    // comparison and shows the cause.
    if (!shell.waitForFinished(10000))
        return QStringLiteral("<sqlite3 did not finish>");
    return QString::fromUtf8(shell.readAllStandardOutput());
}

// A REAL as the shell prints it: whole numbers keep a ".0".
QString real(double v)
{
    // The shell prints a REAL with up to 15 significant digits, so the same precision is used
    // here: 0.25 stays "0.25", while 3 becomes "3.0".
    const QString text = QString::number(v, 'g', 15);
    return text.contains(QLatin1Char('.')) ? text : text + QStringLiteral(".0");
}

QString today(const char *pattern)
{
    const QDate d = QDate::currentDate();
    // Year, month and day are passed whatever the pattern uses; printf ignores surplus arguments.
    // "MON%04d%02d" on 5 March 2024 gives MON202403 and drops the day.
    return QString::asprintf(pattern, d.year(), d.month(), d.day());
}
}

class TestHmiDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newFileGetsEveryTable();
    void existingFileGetsNoTable();
    void eachOpenRegistersANewName();
    void missingFolderIsReported();
    void newFileThatDoesNotOpenFails();
    void isOpenReopensTheSameFile();
    void failedStatementLeavesInactiveCursor();
    void cursorNavigation_data();
    void cursorNavigation();
    void fieldValuesOfTheCursor();
    void lastDataFollowsTheTags();
    void deviceStatusIsBound();
    void readOnlyStatementsCannotWrite();
    void writerPassesAreReadBackByTheShell();
    void failedPassWritesNothing();
    void dailyTableNames();
    void randomNames();

private:
    // The tests pass the base name P; the file is the host's application path plus that name plus
    // ".db".
    QString dbPath() const { return m_dir->path() + QStringLiteral("/P.db"); }

    // Replaced by init, which removes the previous test's folder together with its database files.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<HistoryHost> m_host;
    // Owned by the test. The host is handed the list by assignment, so a test that appends a tag
    // has to assign it again.
    QList<CGVParamObj *> m_tags;
    // Texts of the message boxes raised since init, in order.
    QStringList m_boxes;
};

void TestHmiDatabase::init()
{
    m_dir.reset(new QTemporaryDir);
    // The path carries its trailing slash, because names are appended to it directly.
    m_host.reset(new HistoryHost(m_dir->path() + QLatin1Char('/')));
    qDeleteAll(m_tags);
    m_tags.clear();
    // FLOW and LEVEL take part in the statistics and IDLE does not. That is why the tests below
    // expect two rows in a freshly made LASTDATA.
    const struct { const char *name; int id; bool stats; double value; } tags[] = {
        {"FLOW", 7, true, 1.5}, {"IDLE", 8, false, 2}, {"LEVEL", 9, true, -3.25}};
    for (const auto &t : tags) {
        auto *tag = new CGVParamObj;
        tag->m_strName = QLatin1String(t.name);
        tag->m_nID = t.id;
        tag->m_bSaveData = t.stats;
        tag->m_dCurrentValue = t.value;
        m_tags.append(tag);
    }
    m_host->m_tags = m_tags;
    m_boxes.clear();
    // Answers Yes at once, where a real dialog would wait for a click and block the run. The hook
    // captures this, so cleanup has to remove it.
    GVSetMessageBoxHook([this](const QString &text, int) {
        m_boxes.append(text);
        return int(QMessageBox::Yes);
    });
}

void TestHmiDatabase::cleanup()
{
    GVSetMessageBoxHook({});
    // The host goes before the tags, since it holds pointers to them.
    m_host.reset();
    qDeleteAll(m_tags);
    m_tags.clear();
}

void TestHmiDatabase::newFileGetsEveryTable()
{
    {
        // The inner scope closes and destroys the database object before the shell opens the file.
        CHMIDatabase db;
        QVERIFY(db.OpenDB(QStringLiteral("P")));
        db.Close();
    }
    // The shell lists the tables in the order they were created, so this text also fixes that
    // order. SQLite adds sqlite_sequence by itself along with the first AUTOINCREMENT table, which
    // puts it second.
    const QString expected =
        "CREATE TABLE " + today("DAY%04d%02d%02d") + " (ONLYNUM INTEGER PRIMARY KEY AUTOINCREMENT, "
        "VARIANTNAME VARCHAR(64), VALHOUR INTEGER, VALMINUTE INTEGER, VALSECOND INTEGER, "
        "TYPE INTEGER, DATA REAL);\n"
        "CREATE TABLE sqlite_sequence(name,seq);\n"
        "CREATE TABLE " + today("MON%04d%02d") + " (ONLYNUM INTEGER PRIMARY KEY AUTOINCREMENT, "
        "VARIANTNAME VARCHAR(64), DAYF INTEGER, MAX_VALUE REAL, MIN_VALUE REAL, "
        "AVERAGE_VALUE REAL, ACCU_VALUE REAL);\n"
        "CREATE TABLE " + today("EVENT%04d%02d%02d") + " (ONLYNUM INTEGER PRIMARY KEY AUTOINCREMENT, "
        "VALHOUR INTEGER, VALMINUTE INTEGER, VALSECOND INTEGER, TYPE INTEGER, "
        "CONTENT VARCHAR(120), TAG VARCHAR(64), DEVICE VARCHAR(64));\n"
        "CREATE TABLE device (NAME VARCHAR(64), DSCR VARCHAR(64), STATUS INTEGER, "
        "UPDATETIME VARCHAR(32));\n"
        "CREATE TABLE LASTDATA (ONLYNUM INTEGER, VARIANTNAME VARCHAR(64), TAGID INTEGER, DATA REAL);\n"
        "CREATE TABLE Alarm (ID INTEGER PRIMARY KEY AUTOINCREMENT, TagName VARCHAR(64) NOT NULL, "
        "EventTime DATETIME NOT NULL, TypeID INTEGER, CurrentValue FLOAT, LimitValue FLOAT, "
        "Description TEXT, Confirm INTEGER, AlarmGroup INTEGER, CurZone INTEGER, "
        "OperatorName VARCHAR(64), ConfirmTime DATETIME, ClearTime DATETIME);\n"
        "CREATE TABLE RealData (ID INTEGER PRIMARY KEY AUTOINCREMENT, TagName VARCHAR(255) NOT NULL, "
        "EventTime DATETIME NOT NULL, UniqueID INTEGER, CurrentValue FLOAT, Quality INTEGER);\n"
        "CREATE TABLE Events (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(255) NOT NULL, "
        "EventTime DATETIME NOT NULL, Description TEXT, TypeID INTEGER NOT NULL);\n";
    QCOMPARE(sqlite3(dbPath(), QStringLiteral(".schema")), expected);
    // One LASTDATA row per statistics tag, in list order, ONLYNUM empty.
    QCOMPARE(sqlite3(dbPath(), QStringLiteral("select quote(ONLYNUM), VARIANTNAME, TAGID, DATA from LASTDATA")),
             QStringLiteral("NULL|FLOW|7|1.5\nNULL|LEVEL|9|-3.25\n"));
    // WAL mode is stored in the file itself, so a fresh connection from the shell can see it.
    QCOMPARE(sqlite3(dbPath(), QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal\n"));
    QVERIFY(m_boxes.isEmpty());
}

void TestHmiDatabase::existingFileGetsNoTable()
{
    {
        // The raw handle lives in its own scope because Qt warns about a connection still in use
        // if a handle exists when removeDatabase is called.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        raw.setDatabaseName(dbPath());
        QVERIFY(raw.open());
        QVERIFY(QSqlQuery(raw).exec(QStringLiteral("CREATE TABLE other (x INTEGER)")));
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    CHMIDatabase db;
    QVERIFY(db.OpenDB(QStringLiteral("P")));
    // The shell pads table names into columns; simplified() removes the padding. The single name
    // shows that opening an existing file added nothing.
    QCOMPARE(sqlite3(dbPath(), QStringLiteral(".tables")).simplified(), QStringLiteral("other"));
    // The creators fail quietly on a table that is there.
    QVERIFY(db.CreateDayTable(2024, 3, 5));
    QVERIFY(!db.CreateDayTable(2024, 3, 5));
    QVERIFY(db.CreateLastData());
    QVERIFY(!db.CreateLastData());
    // The first call wrote the rows for FLOW and LEVEL. The failed second call must not add them
    // again, which would make 4.
    QCOMPARE(sqlite3(dbPath(), QStringLiteral("select count(*) from LASTDATA")), QStringLiteral("2\n"));
}

void TestHmiDatabase::eachOpenRegistersANewName()
{
    CHMIDatabase db;
    // Other connections may be registered already, so only the difference counts.
    const QStringList before = QSqlDatabase::connectionNames();
    QVERIFY(db.OpenDB(QStringLiteral("P")));
    QVERIFY(db.OpenDB(QStringLiteral("P")));
    QStringList added = QSqlDatabase::connectionNames();
    for (const QString &name : before)
        added.removeAll(name);
    QCOMPARE(added.size(), 2);
    QVERIFY(added[0] != added[1]);
    // The second open does not take the first connection's name away; both remain registered.
    QVERIFY(db.IsDBExit(added[0]) && db.IsDBExit(added[1]));
    QVERIFY(db.isOpen());
    QVERIFY(db.Reconnect(QStringLiteral("P")));
    QVERIFY(db.isOpen());
}

void TestHmiDatabase::missingFolderIsReported()
{
    // The application folder itself is missing here. That is reported by a message box, unlike the
    // missing subfolder in newFileThatDoesNotOpenFails, which is reported as an event.
    m_host->m_appPath = m_dir->path() + QStringLiteral("/nowhere/");
    CHMIDatabase db;
    QVERIFY(!db.OpenDB(QStringLiteral("P")));
    QCOMPARE(m_boxes, QStringList{QStringLiteral("DB Path is not exist!")});
}

void TestHmiDatabase::newFileThatDoesNotOpenFails()
{
    // The folder exists but the file's own folder does not: SQLite cannot
    // create it. That is a failure, with an event, not a quiet success.
    CHMIDatabase db;
    QVERIFY(!db.OpenDB(QStringLiteral("missing/P")));
    QCOMPARE(m_host->events().size(), 1);
    QVERIFY(m_host->events().first().startsWith(QStringLiteral("Error|")));
    QVERIFY(m_host->events().first().endsWith(QStringLiteral("|1002")));
    QVERIFY(!db.isOpen());

    // Once the folder is there, isOpen reopens the same base name.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("missing")));
    // isOpen is no plain query: it tries to open the file again. The base name is remembered even
    // though OpenDB failed, so creating the folder is enough for it to succeed.
    QVERIFY(db.isOpen());
    QVERIFY(QFile::exists(m_dir->path() + QStringLiteral("/missing/P.db")));
}

void TestHmiDatabase::isOpenReopensTheSameFile()
{
    CHMIDatabase db;
    QVERIFY(db.OpenDB(QStringLiteral("P")));
    db.Close();
    QVERIFY(db.isOpen());
    // A statement that runs logs nothing: reports run one on every refresh.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { logged << text; });
    db.RunSql(QStringLiteral("select count(*) from LASTDATA"));
    // Put back before the comparison. A failing QCOMPARE leaves the function at once and would
    // leave the handler installed for later tests.
    qInstallMessageHandler(before);
    QCOMPARE(logged, QStringList());
    // Fields are looked up by column name, and SQLite names an expression without an alias after
    // its own text.
    QCOMPARE(db.getFieldValue(QStringLiteral("count(*)"), 0), QStringLiteral("2"));
    // No second database came into being through the reopening. The pattern leaves out the side
    // files that WAL mode keeps next to P.db.
    QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.db")}), QStringList{QStringLiteral("P.db")});
}

void TestHmiDatabase::failedStatementLeavesInactiveCursor()
{
    CHMIDatabase db;
    QCOMPARE(db.GetRecordCount(), -1); // no cursor yet
    QVERIFY(db.OpenDB(QStringLiteral("P")));
    // Has to be announced before the statement runs. It works both ways: the test also fails if
    // the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no such table")));
    db.RunSql(QStringLiteral("select * from NoSuchTable"));
    QCOMPARE(db.GetRecordCount(), -1);
    QStringList names, values;
    // Without an active cursor the count is -1 and the output lists stay untouched, so a caller
    // can tell this from a result with no rows.
    QCOMPARE(db.GetAllCols(names), -1);
    db.GetAllRecords(0, values);
    QVERIFY(names.isEmpty() && values.isEmpty());
    QTest::ignoreMessage(QtDebugMsg, "Query is not active");
    QCOMPARE(db.getFieldValue(QStringLiteral("x"), 0), QString());
}

// Each letter is one move: F first, N next, P previous, L last, G followed by a row number. The
// table has rows 0 to 4 and the walk starts on row 0, so NN ends on 2, while G9 is held at 4 and
// G-3 at 0.
void TestHmiDatabase::cursorNavigation_data()
{
    QTest::addColumn<QString>("moves");
    QTest::addColumn<int>("row");
    QTest::newRow("first") << "F" << 0;
    QTest::newRow("next twice") << "NN" << 2;
    QTest::newRow("next stops on the last row") << "NNNNNNN" << 4;
    QTest::newRow("prev stays on row 0") << "PP" << 0;
    QTest::newRow("last then prev") << "LP" << 3;
    QTest::newRow("page below 0") << "G-3" << 0;
    QTest::newRow("page beyond the end") << "G9" << 4;
    QTest::newRow("page in range") << "G2" << 2;
}

void TestHmiDatabase::cursorNavigation()
{
    QFETCH(QString, moves);
    QFETCH(int, row);
    CHMIDatabase db;
    QVERIFY(db.OpenDB(QStringLiteral("P")));
    // The name and the status carry the same number, so either value identifies the row.
    QVERIFY(db.insertRecord(QStringLiteral("device"), QStringLiteral("NAME,STATUS"),
                            {{"d0", 0}, {"d1", 1}, {"d2", 2}, {"d3", 3}, {"d4", 4}}));
    db.RunSql(QStringLiteral("select NAME, STATUS from device"));
    QCOMPARE(db.GetRecordCount(), 5);
    for (int i = 0; i < moves.size(); ++i) {
        switch (moves[i].toLatin1()) {
        case 'F': db.MoveToFirst(); break;
        case 'N': db.MoveToNext(); break;
        case 'P': db.MoveToPrev(); break;
        case 'L': db.MoveToLast(); break;
        // G takes the rest of the text as its number, sign included, and ends the loop; it can
        // only be the last move.
        case 'G': db.GoToPage(moves.mid(i + 1).toInt()); i = moves.size(); break;
        }
    }
    QStringList values;
    db.GetAllRecords(row, values);
    QCOMPARE(values, (QStringList{QStringLiteral("d%1").arg(row), QString::number(row)}));
    // The walk left the cursor on that row.
    QCOMPARE(db.getFieldValue(QStringLiteral("STATUS"), row), QString::number(row));
}

void TestHmiDatabase::fieldValuesOfTheCursor()
{
    CHMIDatabase db;
    QVERIFY(db.OpenDB(QStringLiteral("P")));
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // PNG is lossless, so the pixel read back can be compared for exact equality.
    image.save(&buffer, "PNG");
    QVERIFY(db.createTable(QStringLiteral("pics"), {QStringLiteral("name"), QStringLiteral("img")},
                           {QStringLiteral("TEXT"), QStringLiteral("BLOB")}, QString()) == 1);
    QVERIFY(db.insertRecord(QStringLiteral("pics"), {QStringLiteral("name"), QStringLiteral("img")},
                            {QStringLiteral("red"), buffer.data()}));
    db.RunSql(QStringLiteral("select * from pics"));
    QStringList cols;
    QCOMPARE(db.GetAllCols(cols), 2);
    QCOMPARE(cols, (QStringList{QStringLiteral("name"), QStringLiteral("img")}));
    QCOMPARE(db.getFieldValue(QStringLiteral("name"), 0), QStringLiteral("red"));
    const QImage back = db.getFieldImage(QStringLiteral("img"), 0);
    QCOMPARE(back.size(), QSize(3, 2));
    QCOMPARE(back.pixel(1, 1), qRgb(255, 0, 0));
    QTest::ignoreMessage(QtDebugMsg, "recNo more than recordCount");
    // The table has one row, so record 1 is just past the end: the answer is a null image and a
    // debug message.
    QVERIFY(db.getFieldImage(QStringLiteral("img"), 1).isNull());
}

void TestHmiDatabase::lastDataFollowsTheTags()
{
    CHMIDatabase db;
    QVERIFY(db.OpenDB(QStringLiteral("P")));
    // The file was created with 1.5 for FLOW, so 42.5 can only get there through UpdateLastData.
    m_tags[0]->m_dCurrentValue = 42.5;
    // A statistics tag added after the file was made has no row to update.
    auto *late = new CGVParamObj;
    late->m_strName = QStringLiteral("LATE");
    late->m_bSaveData = true;
    m_tags.append(late);
    m_host->m_tags = m_tags;
    // Rows are updated and never inserted here: LATE stays out, and the untouched LEVEL keeps its
    // -3.25.
    db.UpdateLastData();
    QCOMPARE(sqlite3(dbPath(), QStringLiteral("select VARIANTNAME, TAGID, DATA from LASTDATA")),
             QStringLiteral("FLOW|7|42.5\nLEVEL|9|-3.25\n"));
}

void TestHmiDatabase::deviceStatusIsBound()
{
    CHMIDatabase db;
    QVERIFY(db.OpenDB(QStringLiteral("P")));
    // Pasted into the statement between quotes, this name would make the condition true for each
    // row and change pump as well. Bound as a value it matches only its own row.
    const QString odd = QStringLiteral("pump' OR '1'='1");
    QVERIFY(db.insertRecord(QStringLiteral("device"), QStringLiteral("NAME,STATUS"),
                            {{QStringLiteral("pump"), 1}, {odd, 1}}));
    QVERIFY(db.UpdateDeviceStatus(odd, 0));
    const QString rows = sqlite3(dbPath(), QStringLiteral("select NAME, STATUS, length(UPDATETIME) from device"));
    // pump keeps status 1 and has no update time; the length of a NULL is NULL, which prints as
    // nothing. The odd name gets status 0 and a time text of 19 characters.
    QCOMPARE(rows, QStringLiteral("pump|1|\n") + odd + QStringLiteral("|0|19\n"));
}

void TestHmiDatabase::readOnlyStatementsCannotWrite()
{
    CHMIDatabase db;
    QVERIFY(db.OpenDB(QStringLiteral("P")));
    // The question mark is filled from the list, so TAGID 9 selects LEVEL.
    db.RunSqlReadOnly(QStringLiteral("select VARIANTNAME, DATA from LASTDATA where TAGID=?"), {9});
    QCOMPARE(db.GetRecordCount(), 1);
    QCOMPARE(db.getFieldValue(QStringLiteral("VARIANTNAME"), 0), QStringLiteral("LEVEL"));

    const QStringList writes = {QStringLiteral("delete from LASTDATA"),
                                QStringLiteral("drop table LASTDATA"),
                                QStringLiteral("insert into device (NAME) values ('x')")};
    for (const QString &statement : writes) {
        db.RunSqlReadOnly(statement);
        // A refused statement leaves an inactive cursor, just as a failed one does, and not the
        // rows of the earlier select.
        QCOMPARE(db.GetRecordCount(), -1);
    }
    QCOMPARE(sqlite3(dbPath(), QStringLiteral("select count(*) from LASTDATA; select count(*) from device")),
             QStringLiteral("2\n0\n"));
    // The writing form still writes.
    db.RunSql(QStringLiteral("delete from LASTDATA"));
    // Also shows that the read-only restriction does not stick to the connection once
    // RunSqlReadOnly is done.
    QCOMPARE(sqlite3(dbPath(), QStringLiteral("select count(*) from LASTDATA")), QStringLiteral("0\n"));
}

void TestHmiDatabase::writerPassesAreReadBackByTheShell()
{
    CHMIDatabase db;
    QVERIFY(db.OpenDB(QStringLiteral("P")));
    // Opening creates the daily and monthly tables for today only. The units below carry dates in
    // 2024, so their tables have to be made first.
    QVERIFY(db.CreateDayTable(2024, 3, 5));
    QVERIFY(db.CreateMonthTable(2024, 2));
    QList<CDataUnit *> minutes, days;
    QString expectedDay, expectedMonth;
    for (int i = 0; i < 50; ++i) {
        auto *u = new CDataUnit;
        // Unit 7 has no name. The pass must skip it and still succeed, so 49 of the 50 units
        // arrive.
        u->m_strName = i == 7 ? QString() : QStringLiteral("T%1").arg(i % 3);
        u->m_nType = CDataUnit::MinuteValue;
        u->m_nYear = 2024; u->m_nMonth = 3; u->m_nDay = 5;
        u->m_nHour = i / 60; u->m_nMinute = i % 60;
        u->m_dValue = i * 0.25;
        minutes.append(u);
        if (!u->m_strName.isEmpty())
            expectedDay += QStringLiteral("%1|0|%2|0|4|%3\n").arg(u->m_strName).arg(i).arg(real(i * 0.25));
    }
    for (int d = 1; d <= 3; ++d) {
        auto *u = new CDataUnit;
        u->m_strName = QStringLiteral("FLOW");
        u->m_nType = CDataUnit::DayStatistic;
        u->m_nYear = 2024; u->m_nMonth = 2; u->m_nDay = d;
        u->m_dMax = d + 0.5; u->m_dMin = d - 0.5; u->m_dAvg = d; u->m_dAccu = d * 10;
        days.append(u);
        // Day 1 gives "FLOW|1|1.5|0.5|1.0|10.0". The day goes to an INTEGER column and prints
        // bare; the others are REAL and need the ".0".
        expectedMonth += QStringLiteral("FLOW|%1|%2|%3|%4|%5\n").arg(d).arg(real(d + 0.5), real(d - 0.5), real(d), real(d * 10));
    }
    QVERIFY(CHMIDatabase::WriteDataUnits(CHMIDatabase::database(), minutes));
    QVERIFY(CHMIDatabase::WriteDataUnits(CHMIDatabase::database(), days));
    // Writing does not take over the units; the caller still has to delete them.
    qDeleteAll(minutes);
    qDeleteAll(days);
    // ONLYNUM counts up with each insert, so sorting by it also checks that the units were written
    // in list order.
    QCOMPARE(sqlite3(dbPath(), QStringLiteral("select VARIANTNAME, VALHOUR, VALMINUTE, VALSECOND, TYPE, DATA "
                                              "from DAY20240305 order by ONLYNUM")),
             expectedDay);
    QCOMPARE(sqlite3(dbPath(), QStringLiteral("select VARIANTNAME, DAYF, MAX_VALUE, MIN_VALUE, AVERAGE_VALUE, "
                                              "ACCU_VALUE from MON202402 order by ONLYNUM")),
             expectedMonth);
}

void TestHmiDatabase::failedPassWritesNothing()
{
    CHMIDatabase db;
    QVERIFY(db.OpenDB(QStringLiteral("P")));
    QVERIFY(db.CreateDayTable(2024, 3, 5));
    QList<CDataUnit *> pass;
    for (int day : {5, 5, 6}) { // the last one's table does not exist
        auto *u = new CDataUnit;
        u->m_strName = QStringLiteral("T");
        u->m_nType = CDataUnit::MinuteValue;
        u->m_nYear = 2024; u->m_nMonth = 3; u->m_nDay = day;
        pass.append(u);
    }
    QVERIFY(!CHMIDatabase::WriteDataUnits(CHMIDatabase::database(), pass));
    qDeleteAll(pass);
    // The two units for 5 March had a table and would have been stored on their own. A count of 0
    // shows that a pass is written as a whole or not at all.
    QCOMPARE(sqlite3(dbPath(), QStringLiteral("select count(*) from DAY20240305")), QStringLiteral("0\n"));
}

void TestHmiDatabase::dailyTableNames()
{
    QCOMPARE(CHMIDatabase::DayTableName(2024, 3, 5), QStringLiteral("DAY20240305"));
    QCOMPARE(CHMIDatabase::MonthTableName(2024, 3), QStringLiteral("MON202403"));
    QCOMPARE(CHMIDatabase::EventTableName(2024, 3, 5), QStringLiteral("EVENT20240305"));
    // A year with three digits is padded to four, so the date part keeps its fixed width.
    QCOMPARE(CHMIDatabase::DayTableName(987, 12, 31), QStringLiteral("DAY09871231"));
}

void TestHmiDatabase::randomNames()
{
    // Zero and negative lengths give an empty text.
    QCOMPARE(getRandomString(0), QString());
    QCOMPARE(getRandomString(-3), QString());
    static const QRegularExpression alnum(QStringLiteral("^[A-Za-z0-9]{10}$"));
    QSet<QString> names;
    // Notes the first number that follows seed 77, then seeds again. If getRandomString drew from
    // qrand or reseeded it, the number drawn at the end would no longer be this one.
    qsrand(77);
    const int first = qrand();
    qsrand(77);
    // Many names within the same millisecond all differ.
    for (int i = 0; i < 1000; ++i) {
        const QString name = getRandomString(10);
        QVERIFY2(alnum.match(name).hasMatch(), qPrintable(name));
        names.insert(name);
    }
    // A set keeps equal names once, so a single repetition would bring the size below 1000.
    QCOMPARE(names.size(), 1000);
    // The process-wide sequence that scripts draw from was not reseeded.
    QCOMPARE(qrand(), first);
}

QTEST_MAIN(TestHmiDatabase)
#include "tst_hmidatabase.moc"
