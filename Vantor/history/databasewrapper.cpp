#include "Vantor/history/databasewrapper.h"

#include "Vantor/history/hmidatabase.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSqlQuery>
#include <QThread>

DatabaseWrapper *g_pGlobalDatabaseObj = nullptr;

namespace
{
QString threadId()
{
    return QString::number(quintptr(QThread::currentThreadId()));
}

void info(const QString &text)
{
    CHMIDatabase::AddEvent(QStringLiteral("Info"), text.arg(threadId()), 1003);
}

QString mysqlName(QString name)
{
    return QLatin1Char('`') + name.replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}
}

void releaseDatabase()
{
    delete g_pGlobalDatabaseObj;
    g_pGlobalDatabaseObj = nullptr;
}

void CHMIDatabase::setDatabase(const QSqlDatabase &db, const QString &databaseName,
                               const QString &userName, const QString &password,
                               const QString &hostName, int port)
{
    if (!g_pGlobalDatabaseObj) {
        g_pGlobalDatabaseObj = new DatabaseWrapper;
        qAddPostRoutine(releaseDatabase);
    }
    DatabaseWrapper *w = g_pGlobalDatabaseObj;
    w->m_template = db;
    w->m_strDatabaseName = databaseName;
    w->m_strUserName = userName;
    w->m_strPassword = password;
    w->m_strHostName = hostName;
    w->m_nPort = port;
    info(QStringLiteral("set database object thread id: %3"));
}

QSqlDatabase CHMIDatabase::database()
{
    return g_pGlobalDatabaseObj ? g_pGlobalDatabaseObj->connection() : QSqlDatabase();
}

QSqlDatabase DatabaseWrapper::connection()
{
    QThread *current = QThread::currentThread();
    if (current == thread()) {
        info(QStringLiteral("[main thread id: %3] get database object"));
        return m_template;
    }
    QMutexLocker lock(&m_mutex);
    auto found = m_threads.constFind(current);
    if (found != m_threads.constEnd()) {
        info(QStringLiteral("[copy thread id: %3] get database object"));
        return found.value();
    }
    connect(current, &QThread::finished, this, &DatabaseWrapper::onThreadFinished);
    const qint64 number = m_nCounter++;
    QSqlDatabase db = QSqlDatabase::cloneDatabase(m_template,
                                                  QStringLiteral("_database_%1").arg(number));
    if (db.driverName() == QLatin1String("QMYSQL") || db.driverName() == QLatin1String("QMYSQL3")) {
        db.setHostName(m_strHostName);
        db.setPort(m_nPort);
        if (!db.open(m_strUserName, m_strPassword)) {
            CHMIDatabase::AddEvent(QStringLiteral("Error"), QStringLiteral("Open Database Failed!"), 1002);
            return QSqlDatabase();
        }
        QSqlQuery query(db);
        query.exec(QStringLiteral("use %1").arg(mysqlName(m_strDatabaseName)));
        query.exec(QStringLiteral("set names utf8mb4"));
    } else if (db.open() && db.driverName() == QLatin1String("QSQLITE")) {
        // Per connection: each commit of a history file is made durable.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=FULL"));
    }
    m_threads.insert(current, db);
    info(QStringLiteral("[new thread ID: %3] get database object"));
    return db;
}

void DatabaseWrapper::onThreadFinished()
{
    auto *finished = qobject_cast<QThread *>(sender());
    if (!finished)
        return;
    QMutexLocker lock(&m_mutex);
    disconnect(finished, &QThread::finished, this, &DatabaseWrapper::onThreadFinished);
    const QString name = m_threads.value(finished).connectionName();
    m_threads.remove(finished);
    if (name.startsWith(QLatin1String("_database_")))
        QSqlDatabase::removeDatabase(name);
}
