/*
 * Checks how CHMIDatabase::database() hands out connections: the main thread gets the template, a
 * worker thread gets a numbered one of its own that goes when the thread ends. HistoryHost
 * collects the events reported on the way. QtTest runs the slots in the order they are declared,
 * and they build on each other: the first needs a process where no database was set, the second
 * opens the one that the next two use, and the last puts a MariaDB template in its place. Worker
 * keeps a thread alive after its job, so that its connection can be looked at.
 */
#include "historyhost.h"

#include "Vantor/history/hmidatabase.h"
#include "tests/peerrequired.h"

#include <QtNetwork/QTcpServer>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace
{
// A standard-library semaphore: ThreadSanitizer sees its hand-over, which it
// cannot see inside an uninstrumented Qt.
class Gate
{
public:
    // A release is counted, so it also serves an acquire() that comes later.
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_count;
        m_cv.notify_all();
    }
    // Only a stuck worker or database keeps it waiting this long.
    void acquire(const char *what)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The count is tested under the lock after each wake-up, so a spurious one does not let
        // the caller through.
        if (!m_cv.wait_for(lock, std::chrono::seconds(120), [this] { return m_count > 0; }))
            qFatal("Gave up after 120 s waiting for %s", what);
        --m_count;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    int m_count = 0;
};

// A thread that runs one job, then waits until it is let go.
class Worker : public QThread
{
public:
    explicit Worker(std::function<void()> job) : m_job(std::move(job)) {}
    // Keeps the thread from ending after the job, since its end is what releases the connection.
    // The job's results may be read once waitDone() has returned: the gate's mutex orders those
    // writes before the reads.
    void run() override
    {
        m_job();
        m_done.release();
        m_go.acquire("the test to let a worker go");
    }
    // Blocks without running the event loop, so events queued to the test's thread stay
    // undelivered until something like QTRY_COMPARE runs it.
    void waitDone() { m_done.acquire("a worker's database job to end"); }
    // Has to be called before a Worker is destroyed, because Qt aborts when a QThread object goes
    // while its thread still runs.
    void letGo()
    {
        m_go.release();
        wait();
    }

private:
    std::function<void()> m_job;
    Gate m_done, m_go;
};

int freePort()
{
    // Port 0 lets the system choose. The socket closes on return, so this listener no longer holds
    // the number: it serves both for starting a server and for an address where none answers.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

QStringList matching(const QStringList &events, const QString &part)
{
    QStringList out;
    for (const QString &e : events) {
        if (e.contains(part))
            out.append(e);
    }
    return out;
}
}

class TestDatabaseWrapper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { m_host.clear(); }

    void beforeSetDatabase();
    void mainThreadGetsTheTemplate();
    void oneConnectionPerThread();
    void connectionsReleasedWhenThreadsFinish();
    void mariaDbConnections();

private:
    QTemporaryDir m_dir;
    HistoryHost m_host;
    std::unique_ptr<CHMIDatabase> m_db;
    QProcess m_server;
};

void TestDatabaseWrapper::initTestCase()
{
    m_host.m_appPath = m_dir.path() + QLatin1Char('/');
}

void TestDatabaseWrapper::cleanupTestCase()
{
    // The database object goes before its folder, which m_dir removes later.
    m_db.reset();
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        // Ten seconds for an orderly stop, then force; the last wait sees the process end in
        // either case.
        if (!m_server.waitForFinished(10000))
            m_server.kill();
        m_server.waitForFinished();
    }
}

void TestDatabaseWrapper::beforeSetDatabase()
{
    // No template has been set yet, so the call gives an invalid connection and reports no event.
    QSqlDatabase db = CHMIDatabase::database();
    QVERIFY(!db.isValid());
    QVERIFY(m_host.events().isEmpty());
}

void TestDatabaseWrapper::mainThreadGetsTheTemplate()
{
    // Opening the history file makes its connection the template.
    m_db.reset(new CHMIDatabase);
    QVERIFY(m_db->OpenDB(QStringLiteral("W")));
    const QString thread = QString::number(quintptr(QThread::currentThreadId()));
    QCOMPARE(matching(m_host.events(), QStringLiteral("set database object")),
             QStringList{QStringLiteral("Info|set database object thread id: %1|1003").arg(thread)});
    // Drops the events of opening, so that the exact list below holds just the one for this call.
    m_host.clear();
    QSqlDatabase db = CHMIDatabase::database();
    QVERIFY(db.isOpen());
    // Numbered names belong to the worker threads; the main thread gets the opened connection
    // itself.
    QVERIFY(!db.connectionName().startsWith(QLatin1String("_database_")));
    QCOMPARE(m_host.events(),
             QStringList{QStringLiteral("Info|[main thread id: %1] get database object|1003").arg(thread)});
}

void TestDatabaseWrapper::oneConnectionPerThread()
{
    QString first, second, thread;
    bool bothOpen = false;
    Worker worker([&] {
        thread = QString::number(quintptr(QThread::currentThreadId()));
        // Two calls in one thread must give the same connection: the first creates it and reports
        // a new thread, the second finds it and reports a copy.
        QSqlDatabase a = CHMIDatabase::database();
        QSqlDatabase b = CHMIDatabase::database();
        first = a.connectionName();
        second = b.connectionName();
        bothOpen = a.isOpen() && b.isOpen();
    });
    worker.start();
    worker.waitDone();
    QCOMPARE(first, second);
    QVERIFY(first.startsWith(QLatin1String("_database_")));
    QVERIFY(bothOpen);
    // The events reach the host on this thread, queued.
    QVERIFY(m_host.events().isEmpty());
    QTRY_COMPARE(m_host.events().size(), 2);
    QCOMPARE(m_host.events(),
             (QStringList{QStringLiteral("Info|[new thread ID: %1] get database object|1003").arg(thread),
                          QStringLiteral("Info|[copy thread id: %1] get database object|1003").arg(thread)}));
    worker.letGo();
    // The thread has ended by now, but the name is polled for, as its removal may come a little
    // later.
    QTRY_VERIFY(!QSqlDatabase::contains(first));
}

void TestDatabaseWrapper::connectionsReleasedWhenThreadsFinish()
{
    // The three places exist beforehand, so worker i only fills in its own.
    QStringList names{QString(), QString(), QString()};
    std::vector<std::unique_ptr<Worker>> workers;
    for (int i = 0; i < 3; ++i) {
        workers.emplace_back(new Worker([&names, i] { names[i] = CHMIDatabase::database().connectionName(); }));
        workers.back()->start();
        workers.back()->waitDone(); // threads ask in turn
    }
    // The prefix _database_ has ten characters, so _database_4 gives 4. Earlier tests may have
    // used up numbers, so only the sequence from base onwards is fixed.
    const int base = names[0].mid(10).toInt();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(names[i], QStringLiteral("_database_%1").arg(base + i));
    // The middle one goes first, to show that a finished thread takes only its own connection
    // along.
    workers[1]->letGo();
    QTRY_VERIFY(!QSqlDatabase::contains(names[1]));
    QVERIFY(QSqlDatabase::contains(names[0]));
    QVERIFY(QSqlDatabase::contains(names[2]));
    workers[0]->letGo();
    workers[2]->letGo();
    QTRY_VERIFY(!QSqlDatabase::contains(names[0]) && !QSqlDatabase::contains(names[2]));
}

void TestDatabaseWrapper::mariaDbConnections()
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("mariadbd"), {QStringLiteral("/usr/sbin")});
    GV_REQUIRE_PEER(!server.isEmpty(), "mariadbd (mariadb-server)", "the MariaDB connections");
    GV_REQUIRE_PEER(QSqlDatabase::isDriverAvailable(QStringLiteral("QMYSQL")), "the QMYSQL driver (libqt5sql5-mysql)",
                    "the MariaDB connections");

    // A throw-away server on a loopback port: empty data folder, no grants.
    const QString data = m_dir.filePath(QStringLiteral("maria"));
    QVERIFY(QDir().mkpath(data));
    const int port = freePort();
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start(server, {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + data,
                            QStringLiteral("--skip-grant-tables"), QStringLiteral("--user=root"),
                            QStringLiteral("--bind-address=127.0.0.1"),
                            QStringLiteral("--port=%1").arg(port),
                            QStringLiteral("--socket=") + m_dir.filePath(QStringLiteral("maria.sock")),
                            QStringLiteral("--pid-file=") + m_dir.filePath(QStringLiteral("maria.pid")),
                            QStringLiteral("--innodb-buffer-pool-size=16M"), QStringLiteral("--skip-log-bin")});
    QVERIFY(m_server.waitForStarted());
    {
        // The handle lives in its own block, because removeDatabase() must find no copy of it in
        // use.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("admin"));
        admin.setHostName(QStringLiteral("127.0.0.1"));
        admin.setPort(port);
        admin.setUserName(QStringLiteral("root"));
        // The process has started but may not listen yet, so opening is repeated for up to 15
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(admin.open(), 15000);
        // A doubled backtick stands for a single one inside a quoted name. The schema's name
        // therefore contains a backtick, and selecting it later works only if the name is quoted
        // with the same care.
        QVERIFY(QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE `hist``x`")));
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));

    {
        QSqlDatabase tmpl = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("mysqltemplate"));
        CHMIDatabase::setDatabase(tmpl, QStringLiteral("hist`x"), QStringLiteral("root"), QString(),
                                  QStringLiteral("127.0.0.1"), port);
    }
    QString name, schema, charset, roundTrip;
    // The umlaut takes two bytes in UTF-8 and the emoji four. MySQL's three-byte utf8 cannot hold
    // the latter, so the round trip needs utf8mb4 on the connection as well as in the table.
    const QString text = QStringLiteral("Pumpe \u00fc \U0001F600");
    Worker worker([&] {
        // Connection and query live only inside the job, because Qt SQL wants a connection used in
        // the thread that created it, and both handles are gone before the thread ends.
        QSqlDatabase db = CHMIDatabase::database();
        name = db.connectionName();
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT DATABASE(), @@character_set_client")) && query.next()) {
            schema = query.value(0).toString();
            charset = query.value(1).toString();
        }
        query.exec(QStringLiteral("CREATE TABLE t (s VARCHAR(64)) CHARACTER SET utf8mb4"));
        query.prepare(QStringLiteral("INSERT INTO t VALUES (?)"));
        query.addBindValue(text);
        query.exec();
        if (query.exec(QStringLiteral("SELECT s FROM t")) && query.next())
            roundTrip = query.value(0).toString();
    });
    worker.start();
    worker.waitDone();
    QVERIFY(name.startsWith(QLatin1String("_database_")));
    QCOMPARE(schema, QStringLiteral("hist`x"));
    QCOMPARE(charset, QStringLiteral("utf8mb4"));
    QCOMPARE(roundTrip, text);
    worker.letGo();
    QTRY_VERIFY(!QSqlDatabase::contains(name));

    // A server that does not answer: the event, an invalid connection, and
    // the next call tries again under a new number.
    {
        // Passing false fetches the connection without trying to open it.
        QSqlDatabase tmpl = QSqlDatabase::database(QStringLiteral("mysqltemplate"), false);
        CHMIDatabase::setDatabase(tmpl, QStringLiteral("hist"), QStringLiteral("root"), QString(),
                                  QStringLiteral("127.0.0.1"), freePort());
    }
    m_host.clear();
    bool firstValid = true, secondValid = true;
    Worker failing([&] {
        // Each call makes its own attempt, as a failed connection is not kept; hence the two
        // events expected below.
        firstValid = CHMIDatabase::database().isValid();
        secondValid = CHMIDatabase::database().isValid();
    });
    failing.start();
    failing.waitDone();
    QVERIFY(!firstValid && !secondValid);
    QTRY_COMPARE(matching(m_host.events(), QStringLiteral("Open Database Failed!")).size(), 2);
    QCOMPARE(matching(m_host.events(), QStringLiteral("Open Database Failed!")).first(),
             QStringLiteral("Error|Open Database Failed!|1002"));
    failing.letGo();
}

QTEST_MAIN(TestDatabaseWrapper)
#include "tst_databasewrapper.moc"
