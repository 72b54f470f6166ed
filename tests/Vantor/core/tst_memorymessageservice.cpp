#include "Vantor/core/memorymessageservice.h"

#include "ipcsrow.h"
#include "recordinghost.h"
#include "tests/Vantor/app/logcapture.h"

#include <QtCore/QSharedMemory>
#include <QtTest/QtTest>

#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// The key file Qt makes for a system semaphore. Built by hand: a
// QSharedMemory of that key would make a lock semaphore under it.
QString semaphoreKeyFile(const char *key)
{
    QString letters = QString::fromLatin1(key);
    letters.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
    return QDir::tempPath() + QStringLiteral("/qipc_systemsem_") + letters
        + QString::fromLatin1(QCryptographicHash::hash(QByteArray(key), QCryptographicHash::Sha1).toHex());
}

// The count of a system semaphore, or -1 when it does not exist.
int semaphoreValue(const char *key)
{
    const QByteArray file = QFile::encodeName(semaphoreKeyFile(key));
    if (!QFile::exists(QString::fromLocal8Bit(file)))
        return -1;
    const key_t k = ftok(file.constData(), 'Q');
    if (k == -1)
        return -1;
    const int id = semget(k, 1, 0);
    return id == -1 ? -1 : semctl(id, 0, GETVAL);
}

qint32 blockKey()
{
    QSharedMemory probe{QString::fromLatin1(MemoryMessageService::kBlockKey)};
    return qint32(ftok(QFile::encodeName(probe.nativeKey()).constData(), 'Q'));
}

int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// Runs the client program; its standard output, trimmed.
QString runClient(const QStringList &args, int *exitCode = nullptr)
{
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QStringLiteral(GV_MSGSERVICE_CLIENT), args);
    if (!client.waitForFinished(5000)) {
        client.kill();
        client.waitForFinished();
        if (exitCode)
            *exitCode = -1;
        return QStringLiteral("<no answer>");
    }
    if (exitCode)
        *exitCode = client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
    return QString::fromLatin1(client.readAllStandardOutput()).trimmed();
}

} // namespace

class tst_MemoryMessageService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void commandTwoAnswersKeysWithNullValues_data();
    void commandTwoAnswersKeysWithNullValues();
    void ignoredRequestsRaiseNoAnswer_data();
    void ignoredRequestsRaiseNoAnswer();
    void clientSequence();
    void blockIsOwnerOnly();
    void secondServiceLogsOnceAndLeavesFirstServing();
    void staleBlockOfCrashedRuntimeIsReplaced();
    void stopEndsThreadPromptly();
    void answerLongerThanBlockIsCut();

private:
    bool startService(MemoryMessageService &service);

    QTemporaryDir m_tmp;
    RecordingHost *m_host = nullptr;
    MemoryMessageService *m_service = nullptr;
};

void tst_MemoryMessageService::initTestCase()
{
    // Qt keeps the key files of blocks and semaphores in the temporary
    // folder: a private one keeps this test's keys apart from other runs.
    QVERIFY(m_tmp.isValid());
    qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
    QCOMPARE(QDir::tempPath(), QDir(m_tmp.path()).canonicalPath());
}

bool tst_MemoryMessageService::startService(MemoryMessageService &service)
{
    service.start();
    // The answer semaphore is made last.
    return QTest::qWaitFor([] { return semaphoreValue(MemoryMessageService::kAnswerSemaphoreKey) == 0; }, 3000);
}

void tst_MemoryMessageService::init()
{
    m_host = new RecordingHost;
    m_service = new MemoryMessageService;
    QVERIFY(startService(*m_service));
}

void tst_MemoryMessageService::cleanup()
{
    delete m_service;
    m_service = nullptr;
    delete m_host;
    m_host = nullptr;
}

void tst_MemoryMessageService::commandTwoAnswersKeysWithNullValues_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("answer");
    // int32 2, uint32 count, then per entry the key's UTF-16 and a null value
    // (0xffffffff); Qt writes a map's entries from the highest key down.
    QTest::newRow("keys b then a") << QStringList{"2", "b=1", "a=2"}
        << "00000002" "00000002" "00000002" "0062" "ffffffff" "00000002" "0061" "ffffffff";
    QTest::newRow("empty map") << QStringList{"2"} << "00000002" "00000000";
    QTest::newRow("non-ASCII key") << QStringList{"2", QString::fromUtf8("t\u00e4g=5")}
        << "00000002" "00000001" "00000006" "007400e40067" "ffffffff";
}

void tst_MemoryMessageService::commandTwoAnswersKeysWithNullValues()
{
    QFETCH(QStringList, args);
    QFETCH(QString, answer);
    // The same request twice from one client: each gets its own answer.
    QCOMPARE(runClient(args + QStringList{"--"} + args), answer + QLatin1Char('\n') + answer);
    QCOMPARE(m_host->events(), QStringList());
    QCOMPARE(m_host->changes(), QStringList());
}

void tst_MemoryMessageService::ignoredRequestsRaiseNoAnswer_data()
{
    QTest::addColumn<QStringList>("request");
    QTest::newRow("command 1") << QStringList{"1", "x=5", "y=6"};
    QTest::newRow("command 7") << QStringList{"7", "x=5"};
    QTest::newRow("command 0") << QStringList{"0"};
    // Command 2, then a map of 0x7fffffff entries that the block cannot hold.
    QTest::newRow("map cut short") << QStringList{"raw", "000000027fffffff00000002"};
    QTest::newRow("key longer than the block") << QStringList{"raw", "00000002000000017ffffffe0061"};
    QTest::newRow("odd key length") << QStringList{"raw", "000000020000000100000003006100"};
    QTest::newRow("empty block") << QStringList{"raw", ""};
}

void tst_MemoryMessageService::ignoredRequestsRaiseNoAnswer()
{
    QFETCH(QStringList, request);
    int code = -1;
    // Ignored, then the next request is served normally.
    const QString output = runClient(request + QStringList{"--", "2", "c=1"}, &code);
    QCOMPARE(code, 0);
    QCOMPARE(output, QStringLiteral("ignored done=0\n" "00000002" "00000001" "00000002" "0063" "ffffffff"));
    QCOMPARE(m_host->changes(), QStringList());
    QCOMPARE(m_host->events(), QStringList());
}

void tst_MemoryMessageService::clientSequence()
{
    // One client: command 2 with b and a, an empty map, command 1, command 7.
    QCOMPARE(runClient({"2", "b=x", "a=y", "--", "2", "--", "1", "b=3", "--", "7", "--", "2", "z=1"}),
             QStringLiteral("00000002" "00000002" "00000002" "0062" "ffffffff" "00000002" "0061" "ffffffff" "\n"
                            "00000002" "00000000" "\n"
                            "ignored done=0\n"
                            "ignored done=0\n"
                            "00000002" "00000001" "00000002" "007a" "ffffffff"));
}

void tst_MemoryMessageService::blockIsOwnerOnly()
{
    const IpcsRow row = ipcsRow(blockKey());
    QVERIFY(row.found);
    QCOMPARE(row.perms, QStringLiteral("600"));
    QCOMPARE(row.bytes, qint64(8192));
    QCOMPARE(row.owner, QString::fromLocal8Bit(getpwuid(getuid())->pw_name));
    QCOMPARE(row.nattch, 1);
}

void tst_MemoryMessageService::secondServiceLogsOnceAndLeavesFirstServing()
{
    // A second runtime on the machine is no error: one event says who
    // serves, and nothing else is logged of it.
    const char *const said = "Another runtime holds the shared-memory service (LindrelTime.MemoryMessageService); "
                             "this one serves no requests";
    {
        LogCapture log;
        MemoryMessageService second;
        second.start();
        QVERIFY(second.wait(3000)); // it gives up by itself
        const QStringList events = m_host->events();
        QCOMPARE(events, QStringList{QStringLiteral("Warning|%1|1003").arg(QLatin1String(said))});
        QCOMPARE(LogCapture::matching(QLatin1String(said)), QStringList());
        QCOMPARE(ipcsRow(blockKey()).nattch, 1);
        second.stop(); // harmless after the end
    }
    {
        // Without a host to take the event, the warning says it.
        RuntimeHost::setInstance(nullptr);
        LogCapture::clear();
        LogCapture log;
        MemoryMessageService third;
        QTest::ignoreMessage(QtWarningMsg, said);
        third.start();
        const bool ended = third.wait(3000);
        RuntimeHost::setInstance(m_host);
        QVERIFY(ended);
        QCOMPARE(LogCapture::matching(QLatin1String(said)).size(), 1);
        QCOMPARE(m_host->events().size(), 1);
    }
    QCOMPARE(runClient({"2", "k=v", "--", "2"}),
             QStringLiteral("00000002" "00000001" "00000002" "006b" "ffffffff" "\n" "00000002" "00000000"));
}

void tst_MemoryMessageService::staleBlockOfCrashedRuntimeIsReplaced()
{
    delete m_service;
    m_service = nullptr;
    QVERIFY(!ipcsRow(blockKey()).found);
    int code = -1;
    runClient({"crash"}, &code);
    QCOMPARE(code, 0);
    const IpcsRow stale = ipcsRow(blockKey());
    QVERIFY(stale.found);
    QCOMPARE(stale.nattch, 0);

    m_service = new MemoryMessageService;
    QVERIFY(startService(*m_service));
    QCOMPARE(m_host->events(), QStringList());
    QCOMPARE(ipcsRow(blockKey()).nattch, 1);
    QCOMPARE(runClient({"2"}), QStringLiteral("00000002" "00000000"));
}

void tst_MemoryMessageService::stopEndsThreadPromptly()
{
    delete m_service;
    m_service = nullptr;
    // A joined thread may linger in the task list for a moment.
    QTest::qWait(200);
    const int baseline = threadCount();
    // Stopped while waiting for a request, and right after the start, before
    // the thread may have made its semaphores.
    for (int round = 0; round < 10; ++round) {
        MemoryMessageService service;
        if (round == 0)
            QVERIFY(startService(service));
        else
            service.start();
        QElapsedTimer clock;
        clock.start();
        service.stop();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(service.isFinished());
    }
    QVERIFY2(QTest::qWaitFor([&] { return threadCount() <= baseline; }, 2000),
             qPrintable(QStringLiteral("%1 threads, %2 before").arg(threadCount()).arg(baseline)));
    QVERIFY(!ipcsRow(blockKey()).found); // the last one detached removes the block
    QCOMPARE(m_host->events(), QStringList());
}

void tst_MemoryMessageService::answerLongerThanBlockIsCut()
{
    QMap<QString, QString> map;
    for (int i = 0; i < 400; ++i)
        map.insert(QStringLiteral("key%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("v"));
    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    out << qint32(2) << map;
    const QByteArray answer = MemoryMessageService::answerFor(request);
    QCOMPARE(answer.size(), 8192);
    QCOMPARE(answer.left(8).toHex(), QByteArray("0000000200000190"));
}

QTEST_GUILESS_MAIN(tst_MemoryMessageService)
#include "tst_memorymessageservice.moc"
