#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/sharememory.h"

#include "fakevendor.h"
#include "ipcsrow.h"
#include "recordinghost.h"

#include <QtTest/QtTest>

#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QByteArray kTableName("runtime.rtdb");

DBTagObject *registerTag(const QString &name, const QString &id, DBTagObject *tag)
{
    RealTimeDB::rtdb.insert(id, tag);
    RealTimeDB::varNameMapId.insert(name, id);
    return tag;
}

} // namespace

class tst_RealTimeDB : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void unknownNamesAndIds();
    void setDataString_data();
    void setDataString();
    void getDataString_data();
    void getDataString();
    void writesQueueEvenWithoutChange();
    void valueTheTypeCannotHoldIsRefused_data();
    void valueTheTypeCannotHoldIsRefused();
    void innerWriteStaysInMemory();
    void setTypeAndData();
    void tagWithoutDriverOrDeviceTag();
    void leftOverTableIsReplaced();
    void sharedTable();

private:
    DBTagObject *addTag(const QString &name, const QString &id, eTagDataType type, const QVariant &value,
                        bool withDeviceTag = true);

    RecordingHost m_host;
    FakeVendor *m_vendor = nullptr;
};

DBTagObject *tst_RealTimeDB::addTag(const QString &name, const QString &id, eTagDataType type,
                                    const QVariant &value, bool withDeviceTag)
{
    auto *tag = new DBTagObject(id, type, PERMISSION_READWRITE, 8, value, TAG_TYPE_IO, nullptr);
    if (withDeviceTag)
        m_vendor->addTag(id);
    tag->SetVendor(m_vendor);
    return registerTag(name, id, tag);
}

void tst_RealTimeDB::init()
{
    m_vendor = new FakeVendor;
    m_host.clear();
}

void tst_RealTimeDB::cleanup()
{
    qDeleteAll(RealTimeDB::rtdb);
    RealTimeDB::rtdb.clear();
    RealTimeDB::varNameMapId.clear();
    delete m_vendor;
    m_vendor = nullptr;
}

void tst_RealTimeDB::unknownNamesAndIds()
{
    addTag(QStringLiteral("Level"), QStringLiteral("id1"), TAG_DT_WORD16, QVariant(3u));
    QCOMPARE(RealTimeDB::getIdByTagName(QStringLiteral("Level")), QStringLiteral("id1"));
    // Names are taken exactly as the engine entered them.
    QCOMPARE(RealTimeDB::getIdByTagName(QStringLiteral("level")), QString());
    const QString none = RealTimeDB::getIdByTagName(QStringLiteral("Nowhere"));
    QCOMPARE(none, QString());
    RealTimeDB::SetDataString(none, QStringLiteral("5"));
    RealTimeDB::SetData(QStringLiteral("id9"), QVariant(5));
    RealTimeDB::SetTypeAndData(QStringLiteral("id9"), TAG_DT_WORD16, QVariant(5));
    QVERIFY(!RealTimeDB::GetData(QStringLiteral("id9")).isValid());
    QCOMPARE(RealTimeDB::GetDataString(QStringLiteral("id9")), QString());
    QCOMPARE(RealTimeDB::GetData(QStringLiteral("id1")), QVariant(3u));
    QVERIFY(m_vendor->queuedIds().isEmpty());
    QVERIFY(m_host.changes().isEmpty());
}

void tst_RealTimeDB::setDataString_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("queued");

    QTest::newRow("empty text changes nothing") << 5 << "" << QVariant(9u) << false;
    QTest::newRow("0 on a Word16 tag") << 5 << "0" << QVariant(0u) << true;
    QTest::newRow("abc on a Long32 tag writes 0") << 6 << "abc" << QVariant(0) << true;
    QTest::newRow("negative on a Short16 tag") << 4 << "-7" << QVariant(-7) << true;
    QTest::newRow("beyond 32 bits on a LongLong64 tag") << 8 << "-4294967296" << QVariant(qlonglong(-4294967296LL)) << true;
    QTest::newRow("text on a String tag") << 13 << "open" << QVariant(QStringLiteral("open")) << true;
    QTest::newRow("Double") << 11 << "2.5" << QVariant(2.5) << true;
    QTest::newRow("block tag takes no value") << 15 << "1" << QVariant() << true;
}

void tst_RealTimeDB::setDataString()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    QFETCH(bool, queued);
    DBTagObject *tag = addTag(QStringLiteral("T"), QStringLiteral("t1"), eTagDataType(type), QVariant(9u));
    RealTimeDB::SetDataString(QStringLiteral("t1"), text);
    QCOMPARE(tag->GetData().userType(), value.userType());
    QCOMPARE(tag->GetData(), value);
    if (queued)
        QCOMPARE(tag->GetWriteData(), value);
    else
        QVERIFY(!tag->GetWriteData().isValid());
    QCOMPARE(m_vendor->queuedIds(), queued ? QStringList({"t1"}) : QStringList());
}

void tst_RealTimeDB::getDataString_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("Double 1234567") << 11 << QVariant(1234567.0) << "1.23457e+06";
    QTest::newRow("Float 0.1") << 10 << QVariant(0.1f) << "0.1";
    QTest::newRow("Short16 -1") << 4 << QVariant(-1) << "-1";
    QTest::newRow("Dword32") << 7 << QVariant(4294967295u) << "4294967295";
    QTest::newRow("String") << 13 << QVariant(QByteArray("AB")) << "AB";
    QTest::newRow("block tag") << 15 << QVariant(3) << "";
}

void tst_RealTimeDB::getDataString()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    addTag(QStringLiteral("T"), QStringLiteral("t1"), eTagDataType(type), value);
    QCOMPARE(RealTimeDB::GetDataString(QStringLiteral("t1")), text);
}

void tst_RealTimeDB::writesQueueEvenWithoutChange()
{
    DBTagObject *tag = addTag(QStringLiteral("Pump"), QStringLiteral("p"), TAG_DT_BIT1, QVariant(1u));
    RealTimeDB::SetData(QStringLiteral("p"), QVariant(1u));
    RealTimeDB::SetData(QStringLiteral("p"), QVariant(1u));
    QCOMPARE(m_vendor->queuedIds(), QStringList({"p", "p"}));
    QCOMPARE(tag->GetWriteData(), QVariant(1u));
    QVERIFY(m_host.changes().isEmpty()); // no change, no notice
    RealTimeDB::SetData(QStringLiteral("p"), QVariant(0u));
    QCOMPARE(m_host.changes(), QStringList({"p"}));
}

void tst_RealTimeDB::valueTheTypeCannotHoldIsRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("70000 into Word16") << int(TAG_DT_WORD16) << QVariant(70000.0);
    QTest::newRow("-5 into Word16") << int(TAG_DT_WORD16) << QVariant(-5);
    QTest::newRow("12.7 into Short16") << int(TAG_DT_SHORT16) << QVariant(12.7);
    QTest::newRow("2 into Bit1") << int(TAG_DT_BIT1) << QVariant(2);
    QTest::newRow("1e300 into Float") << int(TAG_DT_FLOAT) << QVariant(1e300);
}

// Refused before it becomes the write value: the tag keeps its values, the
// driver gets nothing to send, and an event says why.
void tst_RealTimeDB::valueTheTypeCannotHoldIsRefused()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    DBTagObject *tag = addTag(QStringLiteral("Set"), QStringLiteral("s"), eTagDataType(type), QVariant(1u));
    RealTimeDB::SetData(QStringLiteral("s"), value);
    QCOMPARE(tag->GetData(), QVariant(1u));
    QVERIFY(!tag->GetWriteData().isValid());
    QVERIFY(m_vendor->queuedIds().isEmpty());
    QCOMPARE(m_host.events().size(), 1);
    QVERIFY2(m_host.events().first().startsWith(QStringLiteral("Error|value ")), qPrintable(m_host.events().first()));
    QVERIFY(m_host.events().first().contains(QStringLiteral("tag[s]")));
    RealTimeDB::SetData(QStringLiteral("s"), QVariant(1));
    QCOMPARE(m_vendor->queuedIds(), QStringList({"s"}));
}

void tst_RealTimeDB::innerWriteStaysInMemory()
{
    DBTagObject *tag = addTag(QStringLiteral("Pump"), QStringLiteral("p"), TAG_DT_WORD16, QVariant(1u));
    RealTimeDB::SetDataStringInner(QStringLiteral("p"), QStringLiteral("12"));
    QCOMPARE(tag->GetData(), QVariant(12u));
    QCOMPARE(tag->GetWriteData(), QVariant(12u));
    QVERIFY(m_vendor->queuedIds().isEmpty());
    RealTimeDB::SetDataStringInner(QStringLiteral("p"), QString());
    QCOMPARE(tag->GetData(), QVariant(12u));
}

void tst_RealTimeDB::setTypeAndData()
{
    DBTagObject *tag = addTag(QStringLiteral("V"), QStringLiteral("v"), TAG_DT_BIT1, QVariant(0u));
    RealTimeDB::SetTypeAndData(QStringLiteral("v"), TAG_DT_WORD16, QVariant(0x1234));
    QCOMPARE(tag->GetDataType(), TAG_DT_WORD16);
    QCOMPARE(tag->GetWriteDataBytes(), QByteArray::fromHex("3412"));
    QCOMPARE(m_vendor->queuedIds(), QStringList({"v"}));
}

void tst_RealTimeDB::tagWithoutDriverOrDeviceTag()
{
    DBTagObject *memoryOnly = registerTag(QStringLiteral("M"), QStringLiteral("m"),
        new DBTagObject(QStringLiteral("m"), TAG_DT_LONG32, PERMISSION_READWRITE, 4, QVariant(0), TAG_TYPE_IO, nullptr));
    RealTimeDB::SetData(QStringLiteral("m"), QVariant(5));
    QCOMPARE(memoryOnly->GetData(), QVariant(5));

    // A driver that has no device-side tag of that id gets nothing queued.
    DBTagObject *orphan = addTag(QStringLiteral("O"), QStringLiteral("o"), TAG_DT_LONG32, QVariant(0), false);
    RealTimeDB::SetData(QStringLiteral("o"), QVariant(6));
    QCOMPARE(orphan->GetData(), QVariant(6));
    QVERIFY(m_vendor->queuedIds().isEmpty());
}

// A table left by a killed runtime (ours, 0600, nobody attached) is removed
// and made anew, so the tag database does not run without its table.
void tst_RealTimeDB::leftOverTableIsReplaced()
{
    const qint32 key = Sharememory::keyOf(kTableName);
    if (shmget(key, 0, 0) != -1)
        QSKIP("a shared tag table exists already on this machine");
    const int id = shmget(key, 64, IPC_CREAT | IPC_EXCL | 0600);
    QVERIFY(id != -1);
    const pid_t child = fork();
    if (child == 0) {
        RecordingHost host;
        RealTimeDB::instance();
        const bool ok = host.events().contains("Info|create sharememory[runtime.rtdb] success!|1003")
                        && host.events().contains("Info|get sharememory[runtime.rtdb] pointer success!|1003");
        _exit(ok ? 0 : 1); // skips the instance's destructor on purpose
    }
    int status = 0;
    waitpid(child, &status, 0);
    const IpcsRow row = ipcsRow(key);
    const int now = shmget(key, 0, 0);
    if (now != -1)
        shmctl(now, IPC_RMID, nullptr);
    shmctl(id, IPC_RMID, nullptr);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY(row.found);
    QCOMPARE(row.bytes, qint64(5000 * 168));
}

void tst_RealTimeDB::sharedTable()
{
    const qint32 key = Sharememory::keyOf(kTableName);
    QCOMPARE(quint32(key), 0x9a6fe886u);
    if (shmget(key, 0, 0) != -1)
        QSKIP("a shared tag table exists already on this machine");

    RealTimeDB &db = RealTimeDB::instance();
    QCOMPARE(&RealTimeDB::instance(), &db);
    QCOMPARE(m_host.events(), QStringList({"Info|create sharememory[runtime.rtdb] success!|1003",
                                           "Info|get sharememory[runtime.rtdb] pointer success!|1003",
                                           "Info|clear sharememory[runtime.rtdb] success!|1003"}));
    const IpcsRow row = ipcsRow(key);
    QVERIFY(row.found);
    QCOMPARE(row.perms, QStringLiteral("600"));
    QCOMPARE(row.bytes, qint64(840000));

    // Another process of ours writes names into the table.
    Sharememory reader(kTableName);
    auto *table = static_cast<char *>(reader.open());
    QVERIFY(table);
    for (int i = 0; i < RealTimeDB::TableSize; ++i)
        QCOMPARE(table[i], '\0');
    std::strcpy(table + 168 * 3, "Tank_Level");
    std::memset(table + 168 * 4999, 'x', 168); // no terminator in the last record

    char *record = db.getDBTagObject(QStringLiteral("tank_LEVEL"));
    QVERIFY(record);
    QVERIFY(db.isFound());
    QCOMPARE(QByteArray(record), QByteArray("Tank_Level"));
    QCOMPARE(db.getDBTagObject(QStringLiteral("Tank_Level")), record);
    QVERIFY(!db.getDBTagObject(QStringLiteral("Pump")));
    QVERIFY(!db.isFound());
    QVERIFY(!db.getDBTagObject(QString(169, QLatin1Char('x'))));
    QVERIFY(db.getDBTagObject(QString(168, QLatin1Char('x'))));
    db.addNeedWriteTagToDeviceWriteQueue();
}

QTEST_MAIN(tst_RealTimeDB)
#include "tst_realtimedb.moc"
