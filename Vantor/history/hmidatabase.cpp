/*
 * Keeps one SQLite file open through a writing connection and, once a read-only query asks for it,
 * a second connection that cannot write. OpenDB picks the file by base name, and creates the
 * tables when the file is new. RunSql and RunSqlReadOnly both leave their result in the one cursor
 * m_pQuery, which the row and field methods then read, so a new query ends the use of the previous
 * result. Qt registers connections by name for the whole process, so the cursor and the handles
 * have to be released before a name is removed.
 */
#include "Vantor/history/hmidatabase.h"

#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/runtimehost.h"
#include "Vantor/history/databasewrapper.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMetaObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <mutex>
#include <random>

namespace
{
const QString kSqlite = QStringLiteral("QSQLITE");

QString appPath()
{
    // OpenDB appends the file name directly to this path, so it has to end with a slash.
    if (RuntimeHost *host = RuntimeHost::instance())
        return host->GetAppPath();
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

// The per-thread template must not keep a connection that is going away.
void forgetTemplate(const QString &name)
{
    if (g_pGlobalDatabaseObj && !name.isEmpty()
        && g_pGlobalDatabaseObj->m_template.connectionName() == name)
        g_pGlobalDatabaseObj->m_template = QSqlDatabase();
}

// Picks the tags marked for saving and skips null entries. Without a host the list is empty, and
// LASTDATA then gets no rows.
QList<CGVParamObj *> statisticsTags()
{
    QList<CGVParamObj *> tags;
    if (RuntimeHost *host = RuntimeHost::instance()) {
        for (CGVParamObj *tag : host->GetTagList()) {
            if (tag && tag->m_bSaveData)
                tags.append(tag);
        }
    }
    return tags;
}
}

QString getRandomString(int length)
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Seeded once: names made within one millisecond must still differ, and
    // the process-wide rand() sequence that scripts use stays untouched.
    static std::mutex mutex;
    static std::mt19937 generator(std::random_device{}()
                                  ^ quint32(QDateTime::currentMSecsSinceEpoch()));
    QString text;
    if (length <= 0)
        return text;
    // The generator is shared by all callers and changes with each draw, so concurrent calls have
    // to take turns.
    std::lock_guard<std::mutex> lock(mutex);
    // The bounds are inclusive: 26 + 26 + 10 characters make 62, so index 61 is the final '9' and
    // the terminating null is never picked.
    std::uniform_int_distribution<int> pick(0, 61);
    for (int i = 0; i < length; ++i)
        text.append(QLatin1Char(kChars[pick(generator)]));
    return text;
}

CHMIDatabase::CHMIDatabase() = default;

CHMIDatabase::~CHMIDatabase()
{
    // The cursor holds a statement on one of the connections, so it goes before they are closed.
    delete m_pQuery;
    m_pQuery = nullptr;
    if (m_db.isOpen())
        m_db.close();
    // removeDatabase regards a connection as in use while a copy of its handle exists, so both
    // members are emptied first.
    m_db = QSqlDatabase();
    m_roDb = QSqlDatabase();
    if (!m_strConnName.isEmpty()) {
        forgetTemplate(m_strConnName);
        QSqlDatabase::removeDatabase(m_strConnName + QStringLiteral("_ro"));
        if (QSqlDatabase::contains(m_strConnName))
            QSqlDatabase::removeDatabase(m_strConnName);
    }
}

void CHMIDatabase::AddEvent(const QString &source, const QString &text, int code)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        if (RuntimeHost *host = RuntimeHost::instance())
            host->AddNewEvent(source, text, code);
        return;
    }
    // The host's event log belongs to the application's thread.
    QMetaObject::invokeMethod(app, [source, text, code] {
        // The host is looked up again when the queued call runs, as it may have gone by then. The
        // lambda holds its own copies of the texts for the same reason.
        if (RuntimeHost *host = RuntimeHost::instance())
            host->AddNewEvent(source, text, code);
    }, Qt::QueuedConnection);
}

// Tells whether a connection of this name is registered with Qt; it says nothing about a file on
// disk or whether the connection is open.
bool CHMIDatabase::IsDBExit(const QString &connectionName)
{
    return QSqlDatabase::contains(connectionName);
}

void CHMIDatabase::setFilePragmas()
{
    // WAL keeps readers off the writer's back; FULL makes every commit
    // survive a crash.
    QSqlQuery query(m_db);
    // The journal mode is stored in the file, but the synchronous setting belongs to the
    // connection and has to be made again after each open.
    query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    query.exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

bool CHMIDatabase::OpenDB(const QString &baseName)
{
    // Stored before any check can fail, so that isOpen() can later try the same file again.
    m_strBaseName = baseName;
    // Connection names are shared by the whole process, so a random one keeps several databases
    // apart.
    const QString name = getRandomString(10);
    // Drivers come from the system's Qt only: a plugin from the application
    // folder could arrive with a project.
    if (!QSqlDatabase::isDriverAvailable(kSqlite)) {
        AddEvent(QStringLiteral("Error"),
                 QStringLiteral("Open Database: driver %1 is not available").arg(kSqlite), 1002);
        return false;
    }
    Close();
    const QString dir = appPath();
    const QString path = dir + baseName + QStringLiteral(".db");
    if (!QDir(dir).exists()) {
        AfxMessageBox1(QStringLiteral("DB Path is not exist!"));
        return false;
    }
    // The read-only connection still points at the previous file and is named after the old
    // connection, so it is dropped before m_strConnName changes.
    m_roDb = QSqlDatabase();
    if (!m_strConnName.isEmpty())
        QSqlDatabase::removeDatabase(m_strConnName + QStringLiteral("_ro"));

    // An existing file keeps its tables and gains at most the missing Alarm columns. Otherwise
    // SQLite creates the file on open, and the tables are made further down.
    if (QFileInfo::exists(path)) {
        if (QSqlDatabase::contains(name)) {
            m_db = QSqlDatabase::database(name);
            const bool ok = m_db.open();
            if (ok)
                setFilePragmas();
            return ok;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(kSqlite, name);
        db.setHostName(QStringLiteral("localhost"));
        db.setDatabaseName(path);
        m_db = db;
        if (!m_db.open()) {
            AfxMessageBox1(QStringLiteral("db open error!"));
            return false;
        }
        m_strConnName = name;
        setFilePragmas();
        addAlarmStateColumns();
        setDatabase(m_db, QString(), QString(), QString(), QString(), 0);
        return true;
    }

    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    m_db = QSqlDatabase::addDatabase(kSqlite, name);
    m_strConnName = name;
    m_db.setDatabaseName(path);
    if (!m_db.open()) {
        AddEvent(QStringLiteral("Error"),
                 QStringLiteral("Open Database: %1 failed! %2").arg(path, m_db.lastError().text()),
                 1002);
        return false;
    }
    setFilePragmas();
    // The date is read once, so the day and month tables agree even if midnight passes between the
    // calls.
    const QDate today = QDate::currentDate();
    CreateDayTable(today.year(), today.month(), today.day());
    CreateMonthTable(today.year(), today.month());
    CreateDayEvent(today.year(), today.month(), today.day());
    CreateRealAnalogTable();
    CreateDeviceTable();
    ClearRealAnalogTable();
    CreateLastData();
    QSqlQuery query(m_db);
    // New files get ConfirmTime and ClearTime here, which is why addAlarmStateColumns is called
    // only for existing ones.
    query.exec(QStringLiteral(
        "CREATE TABLE Alarm (ID INTEGER PRIMARY KEY AUTOINCREMENT, TagName VARCHAR(64) NOT NULL, "
        "EventTime DATETIME NOT NULL, TypeID INTEGER, CurrentValue FLOAT, LimitValue FLOAT, "
        "Description TEXT, Confirm INTEGER, AlarmGroup INTEGER, CurZone INTEGER, "
        "OperatorName VARCHAR(64), ConfirmTime DATETIME, ClearTime DATETIME)"));
    query.exec(QStringLiteral(
        "CREATE TABLE RealData (ID INTEGER PRIMARY KEY AUTOINCREMENT, TagName VARCHAR(255) NOT NULL, "
        "EventTime DATETIME NOT NULL, UniqueID INTEGER, CurrentValue FLOAT, Quality INTEGER)"));
    query.exec(QStringLiteral(
        "CREATE TABLE Events (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(255) NOT NULL, "
        "EventTime DATETIME NOT NULL, Description TEXT, TypeID INTEGER NOT NULL)"));
    setDatabase(m_db, QString(), QString(), QString(), QString(), 0);
    return true;
}

void CHMIDatabase::addAlarmStateColumns()
{
    // Files of earlier versions have no columns for when an alarm was
    // confirmed or cleared.
    for (const char *column : {"ConfirmTime", "ClearTime"}) {
        // Each column is checked by itself: a file that has ConfirmTime but not ClearTime gains
        // just the second, and opening it again changes nothing.
        if (hasTable(QStringLiteral("Alarm")) && !hasColumns(QStringLiteral("Alarm"), {QLatin1String(column)}))
            QSqlQuery(m_db).exec(QStringLiteral("ALTER TABLE Alarm ADD COLUMN %1 DATETIME").arg(QLatin1String(column)));
    }
}

// The connections stay registered and the handles stay valid, so they can be opened again;
// dropping the names is left to the destructor, RemoveDB and Reconnect.
bool CHMIDatabase::Close()
{
    if (m_roDb.isOpen())
        m_roDb.close();
    if (m_db.isOpen())
        m_db.close();
    return true;
}

bool CHMIDatabase::RemoveDB(const QString &connectionName)
{
    // Closes this object's own connections whatever name is passed; m_db is given up only when the
    // name is its own.
    Close();
    if (connectionName == m_strConnName)
        m_db = QSqlDatabase();
    forgetTemplate(connectionName);
    QSqlDatabase::removeDatabase(connectionName);
    return true;
}

bool CHMIDatabase::Reconnect(const QString &baseName)
{
    // The order matters: cursor, connection, handle and template copy must all be released before
    // the name is removed. m_strConnName keeps its value, because OpenDB needs it to find the
    // read-only connection.
    if (m_db.isOpen()) {
        const QString name = m_db.connectionName();
        delete m_pQuery;
        m_pQuery = nullptr;
        m_db.close();
        m_db = QSqlDatabase();
        forgetTemplate(name);
        QSqlDatabase::removeDatabase(name);
    }
    return OpenDB(baseName);
}

// More than a question: it runs a small query to see that the connection answers, and if not,
// opens the last used file again and returns the result of that.
bool CHMIDatabase::isOpen()
{
    {
        // The block ends the probe before OpenDB closes the connection it runs on.
        QSqlQuery probe(m_db);
        if (m_db.isOpen() && probe.exec(QStringLiteral("select CURRENT_TIMESTAMP")))
            return true;
    }
    return OpenDB(m_strBaseName);
}

// Takes ownership of the new query and deletes the old one; null just drops the current result.
void CHMIDatabase::replaceCursor(QSqlQuery *query)
{
    delete m_pQuery;
    m_pQuery = query;
}

void CHMIDatabase::RunSql(const QString &statement)
{
    replaceCursor(nullptr);
    // Called for every report and table query: only a failure is logged.
    if (!m_db.isOpen())
        qWarning().noquote() << "Failed open DB" << m_db.lastError().text();
    // A failed statement still leaves a query object here, but an inactive one, for which
    // GetRecordCount returns -1.
    m_pQuery = new QSqlQuery(m_db);
    if (!m_pQuery->exec(statement))
        qWarning().noquote() << m_pQuery->lastError().text();
}

bool CHMIDatabase::openReadOnly()
{
    if (m_roDb.isOpen())
        return true;
    // The name and the path both come from the writing connection, so OpenDB must have succeeded
    // before.
    if (!m_db.isValid() || m_strConnName.isEmpty())
        return false;
    const QString name = m_strConnName + QStringLiteral("_ro");
    // Passing false fetches the connection without opening it, because the read-only option below
    // takes effect only at the next open.
    m_roDb = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                          : QSqlDatabase::addDatabase(kSqlite, name);
    m_roDb.setDatabaseName(m_db.databaseName());
    m_roDb.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    return m_roDb.open();
}

// The values fill the statement's placeholders in their order. A statement that tries to change
// the file fails, since SQLite refuses writes on this connection.
void CHMIDatabase::RunSqlReadOnly(const QString &statement, const QVariantList &values)
{
    replaceCursor(nullptr);
    if (!openReadOnly())
        qDebug().noquote() << "Failed open DB" << m_roDb.lastError().text();
    m_pQuery = new QSqlQuery(m_roDb);
    bool ok = m_pQuery->prepare(statement);
    if (ok) {
        for (const QVariant &value : values)
            m_pQuery->addBindValue(value);
        ok = m_pQuery->exec();
    }
    if (!ok)
        qDebug().noquote() << m_pQuery->lastError().text() << statement;
}

int CHMIDatabase::GetRecordCount()
{
    if (!m_pQuery || !m_pQuery->isActive())
        return -1;
    // SQLite does not report the size of a result, so the cursor runs to the last row and its
    // position gives the count: position 4 means 5 rows. This leaves the cursor on the first row,
    // so callers have to seek to their own row afterwards.
    m_pQuery->last();
    const int last = m_pQuery->at();
    m_pQuery->seek(0);
    return last + 1;
}

void CHMIDatabase::MoveToFirst()
{
    if (!m_pQuery || GetRecordCount() < 1)
        return;
    m_nCurRow = 0;
    m_pQuery->seek(0);
}

void CHMIDatabase::GoToPage(int row)
{
    if (!m_pQuery)
        return;
    const int count = GetRecordCount();
    // The argument is a row number from 0, clamped to the result: with 3 rows, 7 becomes 2 and -4
    // becomes 0. The lower bound is checked last because an empty result first gives -1, which
    // must end as 0.
    if (row >= count)
        row = count - 1;
    if (row < 0)
        row = 0;
    m_nCurRow = row;
    m_pQuery->seek(row);
}

void CHMIDatabase::MoveToPrev()
{
    if (!m_pQuery || GetRecordCount() < 1)
        return;
    // On the first row the cursor stays where it is; there is no wrapping round to the end.
    if (m_nCurRow <= 0) {
        m_nCurRow = 0;
        m_pQuery->seek(0);
        return;
    }
    --m_nCurRow;
    m_pQuery->seek(m_nCurRow);
}

void CHMIDatabase::MoveToNext()
{
    const int count = m_pQuery ? GetRecordCount() : 0;
    if (count < 1)
        return;
    if (m_nCurRow < count - 1)
        ++m_nCurRow;
    // The seek is needed even when the row does not change, because counting has moved the cursor
    // to the first row.
    m_pQuery->seek(m_nCurRow);
}

void CHMIDatabase::MoveToLast()
{
    const int count = m_pQuery ? GetRecordCount() : 0;
    if (count < 1)
        return;
    m_nCurRow = count - 1;
    m_pQuery->seek(m_nCurRow);
}

// Appends the row's values as text in column order. The list is not cleared first, and it stays as
// it was when there is no such row.
void CHMIDatabase::GetAllRecords(int row, QStringList &values)
{
    if (!m_pQuery || !m_pQuery->isActive() || !m_pQuery->seek(row))
        return;
    const QSqlRecord record = m_pQuery->record();
    for (int i = 0; i < record.count(); ++i)
        values.append(record.value(i).toString());
}

// Appends the column names to the list and returns how many the result has, or -1 without an
// active query.
int CHMIDatabase::GetAllCols(QStringList &names)
{
    if (!m_pQuery || !m_pQuery->isActive())
        return -1;
    m_pQuery->seek(0);
    const QSqlRecord record = m_pQuery->record();
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    return record.count();
}

// On success the cursor stands on the requested row, which the field getters rely on. Valid rows
// run from 0 to the count less one.
bool CHMIDatabase::readableRow(int row)
{
    if (!m_pQuery)
        return false;
    if (!m_pQuery->isActive()) {
        qDebug().noquote() << "Query is not active";
        return false;
    }
    if (row < 0 || row >= GetRecordCount()) {
        qDebug().noquote() << "recNo more than recordCount";
        return false;
    }
    return m_pQuery->seek(row);
}

QString CHMIDatabase::getFieldValue(const QString &column, int row)
{
    if (!readableRow(row))
        return QString();
    // An unknown column gives an empty string, just as an unreadable row does, so callers cannot
    // tell the two apart.
    return m_pQuery->value(column).toString();
}

QImage CHMIDatabase::getFieldImage(const QString &column, int row)
{
    if (!readableRow(row))
        return QImage();
    // The column holds the bytes of an encoded image file; bytes that Qt cannot decode give a null
    // image.
    return QImage::fromData(m_pQuery->value(column).toByteArray());
}

// The query is separate from the shared cursor but runs on the writing connection, so its
// statements belong to a transaction begun with beginTransaction.
QSqlQuery CHMIDatabase::createQuery()
{
    return QSqlQuery(m_db);
}

bool CHMIDatabase::beginTransaction()
{
    return m_db.transaction();
}

bool CHMIDatabase::commitTransaction()
{
    return m_db.commit();
}

bool CHMIDatabase::rollbackTransaction()
{
    return m_db.rollback();
}

bool CHMIDatabase::runCreate(const QString &statement)
{
    QSqlQuery query(m_db);
    return query.exec(statement);
}

bool CHMIDatabase::CreateDeviceTable()
{
    // Without IF NOT EXISTS the statement fails on a table that is already there, and the result
    // is then false.
    return runCreate(QStringLiteral(
        "CREATE TABLE device (NAME VARCHAR(64), DSCR VARCHAR(64), STATUS INTEGER, UPDATETIME VARCHAR(32))"));
}

bool CHMIDatabase::UpdateDeviceStatus(const QString &device, int status)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE device SET STATUS=?, UPDATETIME=? WHERE NAME=?"));
    query.addBindValue(status);
    query.addBindValue(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    query.addBindValue(device);
    // True means that the statement ran, not that a device was found: an unknown name updates no
    // row and none is added.
    return query.exec();
}

bool CHMIDatabase::CreateLastData()
{
    // Stopping here when the table already exists keeps its tags from being inserted a second
    // time.
    if (!runCreate(QStringLiteral("CREATE TABLE LASTDATA (ONLYNUM INTEGER, VARIANTNAME VARCHAR(64), "
                                  "TAGID INTEGER, DATA REAL)")))
        return false;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT INTO LASTDATA (VARIANTNAME, TAGID, DATA) VALUES (?, ?, ?)"));
    // One prepared insert serves all tags: after each exec the next addBindValue starts again at
    // the first placeholder. ONLYNUM is not named in the insert and stays null.
    for (const CGVParamObj *tag : statisticsTags()) {
        query.addBindValue(tag->m_strName);
        query.addBindValue(tag->m_nID);
        query.addBindValue(tag->m_dCurrentValue);
        query.exec();
    }
    return true;
}

void CHMIDatabase::UpdateLastData()
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "UPDATE LASTDATA SET VARIANTNAME=?, TAGID=?, DATA=? WHERE VARIANTNAME=?"));
    // Rows are found by tag name, so a changed id is brought up to date along with the value. A
    // tag marked for saving after the table was filled has no row, and the update adds none.
    for (const CGVParamObj *tag : statisticsTags()) {
        query.addBindValue(tag->m_strName);
        query.addBindValue(tag->m_nID);
        query.addBindValue(tag->m_dCurrentValue);
        query.addBindValue(tag->m_strName);
        query.exec();
    }
}

bool CHMIDatabase::CreateRealAnalogTable()
{
    return true;
}

bool CHMIDatabase::ClearRealAnalogTable()
{
    return runCreate(QStringLiteral("delete from realdigital"));
}
