// The application object's SQL client: one connection, one query and a
// cache of copied rows per instance.
#include "Vantor/core/runtimehost.h"
#include "Vantor/script/myobj.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

// The handle is held only while bound: even an empty QSqlDatabase refers to
// Qt statics that are gone when the process-wide object dies at exit.
struct MYObj::Sql
{
    std::unique_ptr<QSqlDatabase> handle;
    // Owned through a raw pointer: DropQuery must delete it, since destroying Sql alone would
    // leave it behind.
    QSqlQuery *query = nullptr;
    // Rows copied by the last SQLGenDB call. Exec empties the cache but leaves this count alone,
    // so SQLRows and SQLCols look at both.
    int rowCount = 0;
    QList<QStringList> rows;

    bool IsOpen() const { return handle && handle->isOpen(); }
    void DropQuery()
    {
        delete query;
        query = nullptr;
    }
    void Bind(const QSqlDatabase &db) { handle.reset(new QSqlDatabase(db)); }
    void Release()
    {
        // The query goes first because it refers to the connection that is closed and let go
        // below.
        DropQuery();
        if (IsOpen())
            handle->close();
        handle.reset();
    }
};

namespace
{
// Relative names live in the application directory, whatever the working
// directory; a name that climbs out with ".." is refused (empty result).
QString ResolveFile(const QString &file)
{
    // Whole path components are compared, so "a..b.db" passes while "data/../x.db" is refused. The
    // test comes before the absolute-path one and therefore covers absolute names too.
    if (file.isEmpty() || QDir::fromNativeSeparators(file).split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QString();
    if (QDir::isAbsolutePath(file))
        return file;
    RuntimeHost *host = RuntimeHost::instance();
    const QString base = host ? host->GetAppPath() : QString();
    // Without a host or an application path the base is ".", the current directory.
    return QDir(base.isEmpty() ? QStringLiteral(".") : base).filePath(file);
}

// Doubles embedded quotes so that the name stays one SQL identifier: a"b becomes "a""b".
QString QuotedIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
}

// Here, where the SQL state is a complete type.
MYObj::MYObj(QObject *parent) : QObject(parent)
{
    // RptScriptEngine::addObject publishes objects under their objectName, which makes this text
    // the global name scripts use.
    setObjectName(m_strName);
}

MYObj::~MYObj()
{
    if (m_sql) {
        // The exit routine may have released everything already; a second Release then finds no
        // query and no handle and does nothing.
        m_sql->Release();
        m_sql->rows.clear();
    }
}

// Tells that a statement was issued on an open connection, not that it succeeded: a failed Exec
// leaves its query in place.
bool MYObj::Ready() const
{
    return m_sql && m_sql->IsOpen() && m_sql->query;
}

// Returns true on every path, even if open() fails; SQLIsOpen tells whether the connection can be
// used. An empty or refused file name just releases the current connection.
bool MYObj::SQLConnectLite(const QString &strName, const QString &strFile)
{
    if (!m_sql) {
        m_sql.reset(new Sql);
        // The process-wide object outlives the application: let go first.
        if (this == &myAppHost)
            qAddPostRoutine([] {
                if (myAppHost.m_sql)
                    myAppHost.m_sql->Release();
            });
    }
    if (m_sql->IsOpen())
        m_sql->handle->close();
    const QString file = ResolveFile(strFile);
    if (file.isEmpty()) {
        m_sql->Release();
        return true;
    }
    if (!QFileInfo::exists(file)) {
        if (QSqlDatabase::contains(strName)) {
            // Our own handle and query must be gone before removeDatabase, which expects no users
            // of the connection.
            m_sql->Release();
            QSqlDatabase::removeDatabase(strName);
        }
        m_sql->Bind(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), strName));
        m_sql->handle->setDatabaseName(file);
    } else if (QSqlDatabase::contains(strName)) {
        // A registered name keeps the file it was registered with.
        m_sql->Bind(QSqlDatabase::database(strName, false));
    } else {
        m_sql->Bind(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), strName));
        m_sql->handle->setDatabaseName(file);
    }
    m_sql->handle->open();
    return true;
}

// Closes the connection but keeps its handle and registration. Cached rows stay readable through
// SQLGetValue.
bool MYObj::SQLDisconnect()
{
    if (m_sql && m_sql->IsOpen())
        m_sql->handle->close();
    return true;
}

bool MYObj::SQLIsOpen()
{
    return m_sql && m_sql->IsOpen();
}

// Shared by both SQLExec forms; returns 1 on success and 0 on failure, not a row count. Result
// rows reach the cache through SQLGenDB. On a closed connection the old query is dropped but the
// cached rows survive.
int MYObj::Exec(const QString &sql, const QVariantList *values)
{
    if (!m_sql)
        return 0;
    m_sql->DropQuery();
    if (!m_sql->IsOpen())
        return 0;
    m_sql->rows.clear();
    m_sql->query = new QSqlQuery(*m_sql->handle);
    if (!values)
        return m_sql->query->exec(sql) ? 1 : 0;
    if (!m_sql->query->prepare(sql))
        return 0;
    for (const QVariant &value : *values)
        m_sql->query->addBindValue(value);
    return m_sql->query->exec() ? 1 : 0;
}

int MYObj::SQLExec(const QString &sql)
{
    return Exec(sql, nullptr);
}

int MYObj::SQLExec(const QString &sql, const QVariantList &values)
{
    // An empty list still passes a non-null pointer, so the statement is prepared rather than
    // executed directly.
    return Exec(sql, &values);
}

// Copies records from the query's cursor to the end, as text, with NULL becoming an empty string.
// Straight after SQLExec that is the whole result; after SQLMoveToFirst on five rows, next()
// starts at the second and four are copied.
int MYObj::SQLGenDB()
{
    if (!Ready())
        return 0;
    int n = 0;
    while (m_sql->query->next()) {
        const QSqlRecord record = m_sql->query->record();
        QStringList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << record.value(i).toString();
        m_sql->rows << row;
        ++n;
    }
    m_sql->rowCount = n;
    return n;
}

// A placeholder cannot stand for a table name, hence the quoting. The result is the status from
// Exec; SQLGenDB must follow to load the rows.
int MYObj::SQLOpenTable(const QString &strTable)
{
    return SQLExec(QStringLiteral("select * from ") + QuotedIdentifier(strTable));
}

int MYObj::SQLCols()
{
    if (!Ready() || m_sql->rowCount <= 0 || m_sql->rows.isEmpty())
        return 0;
    return m_sql->rows.first().size();
}

int MYObj::SQLRows()
{
    if (!Ready() || m_sql->rowCount <= 0)
        return 0;
    return m_sql->rows.size();
}

bool MYObj::SQLRemoveDB(const QString &strName)
{
    SQLDisconnect();
    if (m_sql && m_sql->handle && m_sql->handle->connectionName() == strName)
        m_sql->Release();
    QSqlDatabase::removeDatabase(strName);
    return true;
}

// Reads the cache alone, with row and column counted from 0, and gives an empty string outside it.
QString MYObj::SQLGetValue(int nRow, int nCol)
{
    if (!m_sql || nRow < 0 || nRow >= m_sql->rows.size())
        return QString();
    const QStringList &row = m_sql->rows.at(nRow);
    return nCol >= 0 && nCol < row.size() ? row.at(nCol) : QString();
}

double MYObj::SQLGetValue2(int nRow, int nCol)
{
    bool ok = false;
    // Text that is not a number gives 0: "1.5" reads as 1.5, but "1,5" as 0.
    const double value = SQLGetValue(nRow, nCol).toDouble(&ok);   // C locale
    return ok ? value : 0;
}

// This and the other moves shift the query's cursor, not the cache, so SQLGetValue is unaffected.
void MYObj::SQLMoveToFirst()
{
    if (Ready())
        m_sql->query->first();
}

void MYObj::SQLMoveToLast()
{
    if (Ready())
        m_sql->query->last();
}

void MYObj::SQLMoveToPrev()
{
    if (Ready())
        m_sql->query->previous();
}

void MYObj::SQLMoveToNext()
{
    if (Ready())
        m_sql->query->next();
}

void MYObj::SQLGotoRecord(int nRecord)
{
    if (Ready())
        m_sql->query->seek(nRecord);
}

QString MYObj::SQLGetColName(int nCol)
{
    if (!m_sql || !m_sql->query || !m_sql->query->isActive())
        return QString();
    // This moves the cursor to the first record, so a SQLGenDB call that follows would begin at
    // the second one. Load the rows before asking for names.
    m_sql->query->first();
    const QSqlRecord record = m_sql->query->record();
    return nCol >= 0 && nCol < record.count() ? record.fieldName(nCol) : QString();
}

bool MYObj::SQLDSNExist(const QString &lpszDSN)
{
    // Looks among the connection names registered in this process.
    return QSqlDatabase::contains(lpszDSN);
}
