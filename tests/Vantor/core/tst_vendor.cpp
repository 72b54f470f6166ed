#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/runtimehost.h"
#include "Vantor/core/sharememory.h"
#include "Vantor/core/vendor.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/netport.h"
#include "Vantor/drivers/vendorprivate.h"

#include "ipcsrow.h"
#include "testvendorprotocol.h"

#include <QtTest/QtTest>

#include <future>
#include <mutex>

namespace {

// Records events with the time they came, for the reconnect pacing.
class TimedHost : public RuntimeHost
{
public:
    // Installs itself as the global host, and the destructor sets the global pointer back to null.
    // Two of these alive at once would clash: the second takes over, and whichever dies first
    // leaves no host at all.
    TimedHost() { m_clock.start(); RuntimeHost::setInstance(this); }
    ~TimedHost() override { RuntimeHost::setInstance(nullptr); }
    void AddNewEvent(const QString &name, const QString &text, int code) override
    {
        // Both lists grow under one lock, so index i in m_events and in m_times means the same
        // event. The peer test relies on this when it measures gaps.
        std::lock_guard<std::mutex> lock(m_mutex);
        // One event becomes "name|text|code", for example "Info|create sharememory[runtime.rtdb]
        // success!|1003". The expected strings below are written in this form.
        m_events.append(QStringLiteral("%1|%2|%3").arg(name, text).arg(code));
        m_times.append(m_clock.elapsed());
    }
    void runOnConditionScripts(const QString &) override {}
    // Returns a copy made under the lock, so a test can walk it while events still come in. A
    // separate times() call may then see a longer list.
    QStringList events() const { std::lock_guard<std::mutex> lock(m_mutex); return m_events; }
    QList<qint64> times() const { std::lock_guard<std::mutex> lock(m_mutex); return m_times; }
    void clear() { std::lock_guard<std::mutex> lock(m_mutex); m_events.clear(); m_times.clear(); }

private:
    mutable std::mutex m_mutex;
    QElapsedTimer m_clock;
    QStringList m_events;
    QList<qint64> m_times;
};

// A port that only counts what is asked of it.
class CountingPort : public IPort
{
public:
    bool open(QString, QStringList) override { ++uses; return true; }
    bool reOpen() override { ++uses; return true; }
    // Reading reports 0 bytes while write() reports the full length; neither touches the buffer.
    int read(uchar *, int, int) override { ++uses; return 0; }
    int write(uchar *, int length, int) override { ++uses; return length; }
    bool close() override { ++uses; return true; }
    // Not counted, so asking for the port type leaves uses at 0.
    int getPortType() override { return type; }
    int uses = 0;
    int type = PortSerial;
};

// The vendor base with its parts put in by the test, as a driver would.
class TestVendor : public Vendor
{
public:
    // The setters just store the pointer. The tests pass ports and settings from the heap and do
    // not delete them afterwards, but the protocol lives on the test's stack and must outlive the
    // vendor.
    void setPort(IPort *port) { m_port = port; }
    void setProtocol(IVendorProtocol *protocol) { m_protocol = protocol; }
    void setSettings(VendorPrivate *settings) { m_settings = settings; }
    // Takes the queue's own mutex, so it must not be called by code that already holds it.
    int queued()
    {
        std::lock_guard<std::mutex> lock(m_writeQueueMutex);
        return m_writeQueue.size();
    }
};

// Returns a heap object for setSettings(). A retry count of 1 means one repetition after the first
// try, so two tries in total; the reconnect interval of 5 is in milliseconds.
NetDevicePrivate *netSettings(const QString &name, int port)
{
    auto *s = new NetDevicePrivate;
    s->m_deviceName = name;
    s->m_portKind = QStringLiteral("NET");
    s->m_host = QStringLiteral("127.0.0.1");
    s->m_port = port;
    s->m_retryCount = 1;
    s->m_reconnectInterval = 5;
    return s;
}

// Serial twin of netSettings(). The device path is just text here: these tests pair it with a
// CountingPort or with no port, and portNames() expects it back unchanged.
ComDevicePrivate *comSettings(const QString &name)
{
    auto *s = new ComDevicePrivate;
    s->m_deviceName = name;
    s->m_portKind = QStringLiteral("COM");
    s->m_portName = QStringLiteral("/dev/ttyS7");
    s->m_retryCount = 1;
    s->m_reconnectInterval = 5;
    return s;
}

// Builds an unlinked tag with an 8-byte buffer, which is why a 2- or 4-byte value shows up in the
// write checks followed by zeros. The address matters for the peer test alone, where the two tags
// need different registers.
IOTag *ioTag(const QString &id, int permission = PERMISSION_READWRITE, int address = 0)
{
    auto *tag = new IOTag;
    tag->SetTagID(id);
    tag->SetPermissionType(permission);
    tag->SetRegisterAddress(address);
    tag->SetTagBufferLength(8);
    return tag;
}

} // namespace

// Qt Test runs the private slots in the order they are declared here, and a slot ending in _data
// supplies the rows for the test of the same name.
class tst_Vendor : public QObject
{
    Q_OBJECT

private slots:
    // Must stay first. It waits for the event that reports the creation of the shared table, which
    // comes with the first doLoop() of the process; after the peer test that event would have gone
    // to another host.
    void loopMakesSharedTagTable();
    void withoutHandlerOrPortEveryTagSucceeds_data();
    void withoutHandlerOrPortEveryTagSucceeds();
    void readRepetition_data();
    void readRepetition();
    void writeRepetition_data();
    void writeRepetition();
    void writeTakesLiveTagBytes();
    void refusedWriteValueIsNoWrite();
    void queuingTwiceKeepsOneEntry();
    void writeQueueIsFreeDuringPortRead();
    void setUpAndClosingSteps();
    void portNames_data();
    void portNames();
    void offLineReconnectAndOnLineAgainAgainstPeer();
};

// Each row leaves out at least one part. The case with both present belongs to the repetition
// tests.
void tst_Vendor::withoutHandlerOrPortEveryTagSucceeds_data()
{
    QTest::addColumn<bool>("withHandler");
    QTest::addColumn<bool>("withPort");
    QTest::newRow("no handler") << false << true;
    QTest::newRow("no port") << true << false;
    QTest::newRow("neither") << false << false;
}

void tst_Vendor::withoutHandlerOrPortEveryTagSucceeds()
{
    QFETCH(bool, withHandler);
    QFETCH(bool, withPort);
    TimedHost host;
    ScriptedVendorProtocol protocol;
    // A result of 0 is a failed try, so if the protocol were asked at all, the calls below would
    // return false instead of true.
    protocol.readResults = {0, 0, 0, 0};
    protocol.writeResults = {0, 0, 0, 0};
    // On the heap because the vendor may receive it; the rows without a port delete it here
    // instead.
    auto *port = new CountingPort;
    TestVendor vendor;
    if (withHandler)
        vendor.setProtocol(&protocol);
    if (withPort)
        vendor.setPort(port);
    else
        delete port;
    vendor.setSettings(comSettings(QStringLiteral("dev")));
    // Tests that go through readIOTags(), writeIOTags() or doLoop() call start() first; those that
    // call readIOTag() or writeIOTag() directly do without it.
    vendor.start();
    for (int i = 0; i < 3; ++i)
        vendor.addIOTagToDeviceTagList(ioTag(QStringLiteral("t%1").arg(i)));
    vendor.addIOTagToDeviceTagWriteQueue(vendor.findIOTagByID(QStringLiteral("t1")));
    QVERIFY(vendor.readIOTag(vendor.findIOTagByID(QStringLiteral("t0"))));
    QVERIFY(vendor.writeIOTag(vendor.findIOTagByID(QStringLiteral("t0"))));
    // Writes go before reads because a waiting write cuts a read pass short, as
    // writeQueueIsFreeDuringPortRead() shows.
    QVERIFY(vendor.writeIOTags());
    QVERIFY(vendor.readIOTags());
    QVERIFY(vendor.isOnLine());
    // The queued tag is used up although nothing was sent.
    QCOMPARE(vendor.queued(), 0);
    QCOMPARE(protocol.calls, QStringList());
    // Without a port in the vendor the object was deleted above, so the pointer may be used just
    // in this case.
    if (withPort)
        QCOMPARE(port->uses, 0);
    QCOMPARE(host.events(), QStringList());
}

// Each try takes the next scripted result: 1 is good, 0 a failure, -2 a missing reply. The before
// step runs once however many tries follow, and the after step runs only once a try has succeeded.
void tst_Vendor::readRepetition_data()
{
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("calls");
    const QStringList once{"beforeRead a", "read a", "afterRead a"};
    QTest::newRow("good at once") << QList<int>{1} << true << once;
    QTest::newRow("fails, then good repetition") << QList<int>{0, 1} << true
        << QStringList{"beforeRead a", "read a", "read a", "afterRead a"};
    QTest::newRow("missing reply, then good") << QList<int>{-2, 1} << true
        << QStringList{"beforeRead a", "read a", "read a", "afterRead a"};
    // The third result is good on purpose: with one repetition allowed it must stay unused. A
    // third try would turn the outcome into true and add another "read a".
    QTest::newRow("fails twice") << QList<int>{0, -2, 1} << false
        << QStringList{"beforeRead a", "read a", "read a"};
}

void tst_Vendor::readRepetition()
{
    QFETCH(QList<int>, results);
    QFETCH(bool, ok);
    QFETCH(QStringList, calls);
    TimedHost host;
    ScriptedVendorProtocol protocol;
    protocol.readResults = results;
    TestVendor vendor;
    vendor.setProtocol(&protocol);
    vendor.setPort(new CountingPort);
    vendor.setSettings(comSettings(QStringLiteral("dev")));
    vendor.addIOTagToDeviceTagList(ioTag(QStringLiteral("a")));
    // Dirties the buffer first; otherwise the zero checked below would prove nothing.
    vendor.readBuffer()[0] = 0x55;
    QCOMPARE(vendor.readIOTag(vendor.findIOTagByID(QStringLiteral("a"))), ok);
    QCOMPARE(protocol.calls, calls);
    QCOMPARE(vendor.readBuffer()[0], uchar(0)); // cleared before the read
    // A repeated read leaves no event, unlike a repeated write.
    QCOMPARE(host.events(), QStringList());
}

// Same pattern as for reads, with the tag's permission and the expected host events added.
void tst_Vendor::writeRepetition_data()
{
    QTest::addColumn<int>("permission");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("events");
    // "1/1" is the number of the repetition over the allowed count. Failing twice still gives one
    // such event, because the second failure has no repetition to announce.
    const QString again = QStringLiteral("Info|device[dev] try to write tag[id: w] again! 1/1|1003");
    QTest::newRow("good at once") << int(PERMISSION_READWRITE) << QList<int>{1} << true
        << QStringList{"beforeWrite w", "write w", "afterWrite w"} << QStringList();
    QTest::newRow("write-only, fails then good") << int(PERMISSION_WRITEONLY) << QList<int>{0, 1} << true
        << QStringList{"beforeWrite w", "write w", "write w", "afterWrite w"} << QStringList{again};
    QTest::newRow("fails twice") << int(PERMISSION_READWRITE) << QList<int>{-2, 0} << false
        << QStringList{"beforeWrite w", "write w", "write w"} << QStringList{again};
    // The scripted 0 would make the write fail if it were used. True with no calls shows that the
    // permission is checked before the protocol is reached, and that a skipped write counts as
    // success.
    QTest::newRow("read-only is not written") << int(PERMISSION_READONLY) << QList<int>{0} << true
        << QStringList() << QStringList();
}

void tst_Vendor::writeRepetition()
{
    QFETCH(int, permission);
    QFETCH(QList<int>, results);
    QFETCH(bool, ok);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, events);
    TimedHost host;
    ScriptedVendorProtocol protocol;
    protocol.writeResults = results;
    TestVendor vendor;
    vendor.setProtocol(&protocol);
    vendor.setPort(new CountingPort);
    vendor.setSettings(comSettings(QStringLiteral("dev")));
    vendor.addIOTagToDeviceTagList(ioTag(QStringLiteral("w"), permission));
    QCOMPARE(vendor.writeIOTag(vendor.findIOTagByID(QStringLiteral("w"))), ok);
    QCOMPARE(protocol.calls, calls);
    QCOMPARE(host.events(), events);
}

// Writing takes the bytes from the linked live tag at the time of the call, not from what the
// buffer held before.
void tst_Vendor::writeTakesLiveTagBytes()
{
    TimedHost host;
    ScriptedVendorProtocol protocol;
    TestVendor vendor;
    vendor.setProtocol(&protocol);
    vendor.setPort(new CountingPort);
    vendor.setSettings(comSettings(QStringLiteral("dev")));
    // Both I/O tags share this one live tag. The link is the pointer, so the narrow tag may carry
    // another id.
    DBTagObject live(QStringLiteral("w"), TAG_DT_DWORD32, PERMISSION_READWRITE, 4, QVariant(0), TAG_TYPE_IO, nullptr);
    live.SetData(QVariant(0x11223344u), false);
    IOTag *wide = ioTag(QStringLiteral("w"));
    wide->SetDBTagObject(&live);
    wide->GetWriteBuffer()[6] = 0x77; // left over from an earlier write
    IOTag *narrow = ioTag(QStringLiteral("n"));
    // Replaces the 8 bytes set by ioTag(), so the buffer is shorter than the 4-byte value.
    narrow->SetTagBufferLength(2);
    narrow->SetDBTagObject(&live);
    vendor.addIOTagToDeviceTagList(wide);
    vendor.addIOTagToDeviceTagList(narrow);
    QVERIFY(vendor.writeIOTag(wide));
    QVERIFY(vendor.writeIOTag(narrow));
    // 0x11223344 goes out lowest byte first as 44 33 22 11. The other four bytes are cleared,
    // which also removes the 0x77 at index 6.
    QCOMPARE(protocol.written.value(0).toHex(), QByteArray("4433221100000000"));
    QCOMPARE(protocol.written.value(1).toHex(), QByteArray("4433")); // at most the buffer
}

// A write value the tag's type cannot hold never reaches the protocol, not
// even as zeros.
void tst_Vendor::refusedWriteValueIsNoWrite()
{
    TimedHost host;
    ScriptedVendorProtocol protocol;
    TestVendor vendor;
    vendor.setProtocol(&protocol);
    vendor.setPort(new CountingPort);
    vendor.setSettings(comSettings(QStringLiteral("dev")));
    DBTagObject live(QStringLiteral("w"), TAG_DT_WORD16, PERMISSION_READWRITE, 2, QVariant(0), TAG_TYPE_IO, nullptr);
    // 70000 is above 65535, the largest value of an unsigned 16-bit word.
    live.SetData(QVariant(70000.0), false);
    IOTag *tag = ioTag(QStringLiteral("w"));
    tag->SetDBTagObject(&live);
    vendor.addIOTagToDeviceTagList(tag);
    // The refusal still returns true, so the caller does not take it for a failed device.
    QVERIFY(vendor.writeIOTag(tag));
    QCOMPARE(protocol.calls, QStringList());
    QVERIFY(protocol.written.isEmpty());
    // The largest value that fits is accepted, which pins the limit from the other side.
    live.SetData(QVariant(65535.0), false);
    QVERIFY(vendor.writeIOTag(tag));
    // This is entry 0, so the refused attempt left nothing in the list.
    QCOMPARE(protocol.written.value(0).toHex(), QByteArray("ffff000000000000"));
}

void tst_Vendor::queuingTwiceKeepsOneEntry()
{
    TimedHost host;
    ScriptedVendorProtocol protocol;
    TestVendor vendor;
    vendor.setProtocol(&protocol);
    vendor.setPort(new CountingPort);
    vendor.setSettings(comSettings(QStringLiteral("dev")));
    vendor.addIOTagToDeviceTagList(ioTag(QStringLiteral("a")));
    vendor.addIOTagToDeviceTagList(ioTag(QStringLiteral("b")));
    IOTag *a = vendor.findIOTagByID(QStringLiteral("a"));
    IOTag *b = vendor.findIOTagByID(QStringLiteral("b"));
    // Queued as a, b, a: the second a is dropped and the first keeps its place, so the writes come
    // out as a, then b.
    vendor.addIOTagToDeviceTagWriteQueue(a);
    vendor.addIOTagToDeviceTagWriteQueue(b);
    vendor.addIOTagToDeviceTagWriteQueue(a);
    QCOMPARE(vendor.queued(), 2);
    vendor.start();
    QVERIFY(vendor.writeIOTags());
    // The match is case-sensitive, so "write " picks the actual writes and leaves out "beforeWrite
    // a" and "afterWrite a".
    QCOMPARE(protocol.calls.filter(QStringLiteral("write ")), (QStringList{"write a", "write b"}));
    QCOMPARE(vendor.queued(), 0);
}

// The queue's lock must not be held while the port is busy, or a thread that wants to queue a
// write would wait for the whole read.
void tst_Vendor::writeQueueIsFreeDuringPortRead()
{
    TimedHost host;
    ScriptedVendorProtocol protocol;
    TestVendor vendor;
    vendor.setProtocol(&protocol);
    vendor.setPort(new CountingPort);
    vendor.setSettings(comSettings(QStringLiteral("dev")));
    for (const char *id : {"a", "b", "c"})
        vendor.addIOTagToDeviceTagList(ioTag(QLatin1String(id)));
    bool queuedInTime = false;
    protocol.duringRead = [&](IOTag *tag) {
        // React to the first tag alone, so that b and c are still unread when the write arrives.
        if (tag->GetTagID() != QLatin1String("a"))
            return;
        // Another thread queues a write while the port is busy reading.
        auto queued = std::async(std::launch::async, [&] {
            // The wait below is over as soon as this returns. A future from std::async also waits
            // for its task when destroyed, so the captured locals stay valid until the queuing is
            // done.
            vendor.addIOTagToDeviceTagWriteQueue(vendor.findIOTagByID(QStringLiteral("c")));
        });
        queuedInTime = queued.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    };
    vendor.start();
    QVERIFY(vendor.readIOTags()); // ends early for the write
    QVERIFY(queuedInTime);
    // The waiting write ends the pass after a, so b and c are not read. The entry stays queued,
    // since a read pass does not write it.
    QCOMPARE(protocol.calls.filter(QStringLiteral("read ")), QStringList{"read a"});
    QCOMPARE(vendor.queued(), 1);
}

void tst_Vendor::setUpAndClosingSteps()
{
    ScriptedVendorProtocol protocol;
    TestVendor vendor;
    // These two calls must leave no trace: the log compared below holds one initialize and one
    // close, both made after the protocol was set.
    QVERIFY(vendor.initialize()); // no handler: nothing to do
    QVERIFY(vendor.close());
    vendor.setProtocol(&protocol);
    QVERIFY(vendor.initialize());
    QVERIFY(vendor.close());
    QCOMPARE(protocol.calls, (QStringList{"initialize vendor", "initializeDone 0", "close 0", "closeDone 0"}));
    // Opening works without a port and raises the restart flag, but it does not start the vendor;
    // that takes start().
    QVERIFY(vendor.open());
    QVERIFY(vendor.isRestart());
    QVERIFY(!vendor.isRunning());
    vendor.start();
    QVERIFY(vendor.isRunning());
    vendor.stop();
    QVERIFY(!vendor.isRunning());
}

// The kind number picks the settings built in the test: 0 none, 1 serial, 2 network, 3 a kind that
// is neither.
void tst_Vendor::portNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("portName");
    QTest::addColumn<QString>("deviceName");
    QTest::newRow("no settings") << 0 << QString() << QString();
    QTest::newRow("serial") << 1 << QStringLiteral("/dev/ttyS7") << QStringLiteral("plc");
    QTest::newRow("network") << 2 << QStringLiteral("127.0.0.1:1502") << QStringLiteral("plc");
    QTest::newRow("other kind") << 3 << QString() << QStringLiteral("plc");
}

void tst_Vendor::portNames()
{
    QFETCH(int, kind);
    QFETCH(QString, portName);
    QFETCH(QString, deviceName);
    TestVendor vendor;
    if (kind == 1)
        vendor.setSettings(comSettings(QStringLiteral("plc")));
    if (kind == 2)
        vendor.setSettings(netSettings(QStringLiteral("plc"), 1502));
    if (kind == 3) {
        // Host and port stay filled in and just the kind text changes, so the empty port name must
        // come from m_portKind and not from the settings class.
        VendorPrivate *s = netSettings(QStringLiteral("plc"), 1502);
        s->m_portKind = QStringLiteral("USB");
        vendor.setSettings(s);
    }
    QCOMPARE(vendor.getPortName(), portName);
    QCOMPARE(vendor.getDeviceName(), deviceName);
}

void tst_Vendor::offLineReconnectAndOnLineAgainAgainstPeer()
{
    TimedHost host;
    QProcess peer;
    // The child's error output goes straight to the test's own, which leaves standard output for
    // the "ready" line.
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The last two arguments are the number of answers before the peer goes away and the
    // milliseconds it stays away.
    peer.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(GV_TEST_DATA_DIR "/vendor_peer.py"),
                                                    QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("800")});
    // The peer reports its TCP port once it is ready, so connecting before this line arrives would
    // be too early.
    QVERIFY(peer.waitForReadyRead(5000));
    const QList<QByteArray> ready = peer.readLine().trimmed().split(' ');
    QCOMPARE(ready.value(0), QByteArray("ready"));
    const int tcpPort = ready.value(1).toInt();

    PeerVendorProtocol protocol;
    TestVendor vendor;
    auto *port = new NetPort(QStringLiteral("127.0.0.1"), tcpPort);
    QVERIFY(port->open(QStringLiteral("Net"), {QStringLiteral("127.0.0.1"), QString::number(tcpPort)}));
    vendor.setPort(port);
    vendor.setProtocol(&protocol);
    vendor.setSettings(netSettings(QStringLiteral("dev1"), tcpPort));
    vendor.addIOTagToDeviceTagList(ioTag(QStringLiteral("r1"), PERMISSION_READWRITE, 1));
    vendor.addIOTagToDeviceTagList(ioTag(QStringLiteral("r2"), PERMISSION_READWRITE, 2));
    vendor.start();

    // Two good passes (four answers), then the peer goes away.
    QVERIFY(vendor.doLoop());
    QVERIFY(vendor.doLoop());
    // The low byte follows the register address. The high byte is 1 before the peer goes away and
    // 2 after it returns, so a fresh value can be told from a leftover one.
    QCOMPARE(protocol.lastValue.value(QStringLiteral("r2")), 0x0102);
    QVERIFY(vendor.isOnLine());
    QVERIFY(host.events().filter(QStringLiteral("Info|")).filter(QStringLiteral("line")).isEmpty());

    QElapsedTimer clock;
    clock.start();
    bool wentOff = false;
    // The state must have been seen off line once before a good loop counts. Waiting for the new
    // value of r2 proves that a read got through, not merely a reconnect. Ten seconds is the
    // limit; the checks after the loop catch a timeout.
    while (clock.elapsed() < 10000) {
        const bool ok = vendor.doLoop();
        wentOff = wentOff || !vendor.isOnLine();
        if (wentOff && ok && vendor.isOnLine() && protocol.lastValue.value(QStringLiteral("r2")) == 0x0202)
            break;
    }
    QVERIFY(wentOff);
    QVERIFY(vendor.isOnLine());
    QCOMPARE(protocol.lastValue.value(QStringLiteral("r1")), 0x0201);

    // Copied before the write below, whose check compares the later event count with this one.
    const QStringList events = host.events();
    const QList<qint64> times = host.times();
    const QString offLine = QStringLiteral("Info|device[dev1] start off line! time: ");
    const QString attempt = QStringLiteral("Info|try to reconnect net device[dev1]! port name: 127.0.0.1:%1|1003").arg(tcpPort);
    QCOMPARE(events.filter(offLine).size(), 1);
    // Going off line is reported once, ahead of the first reconnect attempt.
    QVERIFY(events.at(0).startsWith(offLine));
    // Cuts the number between the prefix and the next blank: milliseconds since the epoch. The 20
    // seconds of slack cover the loop above, which may take 10.
    const qint64 stamp = events.at(0).mid(offLine.size()).section(QLatin1Char(' '), 0, 0).toLongLong();
    QVERIFY(qAbs(stamp - QDateTime::currentMSecsSinceEpoch()) < 20000);
    // Every later event is one reconnect attempt, more than 5 ms after the last.
    QVERIFY2(events.size() >= 4, qPrintable(events.join(QLatin1Char('\n'))));
    // Starts at 1, so the gap between going off line and the first attempt is measured too. The
    // clock gives whole milliseconds, so a true gap just above 5 can show as 5, hence >=.
    for (int i = 1; i < events.size(); ++i) {
        QCOMPARE(events.at(i), attempt);
        QVERIFY2(times.at(i) - times.at(i - 1) >= 5, qPrintable(QString::number(times.at(i) - times.at(i - 1))));
    }
    // The peer was away 800 ms: the attempts went on through it.
    QVERIFY2(times.last() - times.first() >= 100, qPrintable(QString::number(times.last() - times.first())));

    // On line again: a write goes through and the reads go on.
    IOTag *r1 = vendor.findIOTagByID(QStringLiteral("r1"));
    vendor.addIOTagToDeviceTagWriteQueue(r1);
    QVERIFY(vendor.doLoop());
    // No new event means that the write needed no repetition and the line stayed up.
    QCOMPARE(host.events().size(), events.size());
    vendor.stop();
    peer.kill();
    // Wait for the child to end; destroying a QProcess that still runs prints a warning.
    peer.waitForFinished();
}

// The vendor has no port, protocol or settings here, and the loop must still succeed.
void tst_Vendor::loopMakesSharedTagTable()
{
    TimedHost host;
    TestVendor vendor;
    vendor.start();
    QVERIFY(vendor.doLoop()); // the first loop of the process makes the table
    QVERIFY(host.events().contains(QStringLiteral("Info|create sharememory[runtime.rtdb] success!|1003")));
    // Asks the system for the segment by its key, so the size and rights are the real ones. 600
    // lets the owner read and write and gives no one else access.
    const IpcsRow row = ipcsRow(Sharememory::keyOf("runtime.rtdb"));
    QVERIFY(row.found);
    QCOMPARE(row.bytes, qint64(RealTimeDB::TableSize));
    QCOMPARE(row.perms, QStringLiteral("600"));
}

// Needs no GUI application. The moc include has to follow because the Q_OBJECT class is defined in
// a .cpp file.
QTEST_GUILESS_MAIN(tst_Vendor)
#include "tst_vendor.moc"
