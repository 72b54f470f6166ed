/*
 * Checks how PollingDevice orders, counts, paces and reports its exchanges. Most tests drive
 * ScriptedDevice, which records each protocol call instead of talking to equipment. A test adds
 * tags, calls Start, then runs passes by hand through DoLoop, ReadIOTags or WriteIOTags and
 * compares the log, the failure count and the live tag values. Two tests run the passes on a
 * second thread, to ask for state or queue a write while a read is under way. The last groups load
 * concrete protocol devices from a project's definitions to check pauses, port names and load
 * errors.
 */
#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/iport.h"
#include "Vantor/drivers/mitsubishidevice.h"
#include "Vantor/drivers/modbusasciidevice.h"
#include "Vantor/drivers/modbusrtudevice.h"
#include "Vantor/drivers/pollingdevice.h"
#include "Vantor/drivers/s7_200device.h"
#include "Vantor/drivers/tcpipmodbusdevice.h"
#include "Vantor/drivers/vendorprivate.h"

#include "fxpeer.h"
#include "plctestutil.h"
#include "scriptedport.h"
#include "scriptedresponder.h"
#include "tests/Vantor/core/recordinghost.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QtTest>

#include <functional>
#include <memory>
#include <thread>

namespace {

// The polling behaviour over a scripted protocol: each exchange is logged,
// and a hook may act in the middle of a read.
class ScriptedDevice : public PollingDevice
{
public:
    // A negative delay leaves the device without settings, which the pause test expects to mean no
    // pause at all. Zero or more creates settings, so the floor of 10 ms handed to the base class
    // comes into play.
    explicit ScriptedDevice(int pollDelay = -1)
        : PollingDevice(new ScriptedPort, 10, "scripted open fail")
    {
        if (pollDelay >= 0) {
            m_settings = new ComDevicePrivate;
            m_settings->m_pollDelay = pollDelay;
        }
    }
    // The device takes the tag over: destroyWithQueuedWrites shows it gone once the device is
    // destroyed. Callers keep the returned pointer only while the device lives. The buffer length
    // has to be set because protocolRead writes into the read buffer.
    IOTag *addTag(const QString &id, int permission = PERMISSION_READWRITE)
    {
        auto *tag = new IOTag;
        tag->SetTagID(id);
        tag->SetPermissionType(permission);
        tag->SetDataType(TAG_DT_WORD16);
        tag->SetTagBufferLength(8);
        AddIOTagToDeviceTagList(tag);
        return tag;
    }
    // Takes the same mutex that guards the queue, so the size is read whole even if another thread
    // is queueing.
    int queued()
    {
        std::lock_guard<std::mutex> lock(m_writeQueueMutex);
        return m_writeQueue.size();
    }

    // Has no lock of its own. While a second thread runs passes, only that thread may touch it.
    QStringList log;
    QSet<QString> failing;     // reads and writes of these ids fail
    QSet<QString> unreadable;  // isCanRead false
    std::function<void(IOTag *)> duringRead;

protected:
    bool protocolCanRead(IOTag *tag) override { return !unreadable.contains(tag->GetTagID()); }
    // The read is logged before the hook runs, so whatever the hook queues or stops comes later in
    // the log. The byte is put in the buffer even when the read then fails with -2; that lets a
    // test prove that bytes of a failed read do not reach the live tag.
    int protocolRead(IOTag *tag) override
    {
        log.append("R:" + tag->GetTagID());
        if (duringRead)
            duringRead(tag);
        tag->GetReadBuffer()[0] = 0x2A;
        return failing.contains(tag->GetTagID()) ? -2 : 1;
    }
    bool protocolCanWrite(IOTag *) override { return true; }
    // The value is recorded before the outcome is decided, so a refused write appears in sent as
    // well. An invalid refused value, the default, refuses nothing; ids in failing are still
    // turned down with 0.
    int protocolWrite(IOTag *tag) override
    {
        log.append("W:" + tag->GetTagID());
        sent.append(tag->writeValue());
        if (refused.isValid() && tag->writeValue() == refused)
            return 0;
        return failing.contains(tag->GetTagID()) ? 0 : 1;
    }

public:
    QVariantList sent;  // the value of each write, as the protocol sent it
    QVariant refused;   // writes of this value fail
};

// The warnings logged while it lives.
class WarningLog
{
public:
    // Qt's message handler is a plain function, so the lines and the previous handler are static.
    // Only one of these may live at a time: a second would overwrite the saved handler. Old lines
    // are cleared before the handler goes in, so a test sees just its own warnings.
    WarningLog()
    {
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            s_lines.clear();
        }
        s_previous = qInstallMessageHandler(&WarningLog::handle);
    }
    ~WarningLog() { qInstallMessageHandler(s_previous); }
    static QStringList lines() { std::lock_guard<std::mutex> lock(s_mutex); return s_lines; }

private:
    // May be called from whichever thread logs, hence the lock. Messages are not passed on to the
    // previous handler, so other types vanish while the log lives.
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type != QtWarningMsg)
            return;
        std::lock_guard<std::mutex> lock(s_mutex);
        s_lines.append(text);
    }
    static inline std::mutex s_mutex;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

class TestPollingDevice : public QObject
{
    Q_OBJECT

private slots:
    void emptyTagList();
    void writesGoBeforeReads();
    void writeQueuedMidPassEndsThePass();
    void writesFasterThanAPassStarveNoTag();
    void failureCountAndOnLine();
    void onLineAskedWhilePolling();
    void permissions_data();
    void permissions();
    void readHandsBytesToTheLiveTag();
    void readOlderThanAQueuedWriteLeavesTheTag();
    void failedWriteIsDroppedAndLogged_data();
    void failedWriteIsDroppedAndLogged();
    void queuedWritesKeepTheirValues_data();
    void queuedWritesKeepTheirValues();
    void stopMidPass();
    void pauseAfterEachTag_data();
    void pauseAfterEachTag();
    void classFloorsAndPortNames_data();
    void classFloorsAndPortNames();
    void missingDefinitionIsReported_data();
    void missingDefinitionIsReported();
    void destroyWithQueuedWrites();
    void queueingDoesNotWaitForASlowRead();
};

void TestPollingDevice::emptyTagList()
{
    ScriptedDevice device;
    device.Start();
    // With nothing to read a pass still reports success; false is kept for a stopped device, as
    // stopMidPass shows.
    QVERIFY(device.ReadIOTags());
    QVERIFY(device.DoLoop());
    QVERIFY(device.log.isEmpty());
}

void TestPollingDevice::writesGoBeforeReads()
{
    ScriptedDevice device;
    device.addTag("a");
    device.addTag("b");
    IOTag *c = device.addTag("c");
    device.Start();
    device.AddIOTagToDeviceTagWriteQueue(c);
    device.AddIOTagToDeviceTagWriteQueue(c); // twice: both go out
    QVERIFY(device.DoLoop());
    // Writes for the same tag are not merged, and all of them go before the first read of the
    // pass.
    QCOMPARE(device.log, QStringList({"W:c", "W:c", "R:a", "R:b", "R:c"}));
    QCOMPARE(device.queued(), 0);
}

void TestPollingDevice::writeQueuedMidPassEndsThePass()
{
    ScriptedDevice device;
    device.addTag("a");
    IOTag *b = device.addTag("b");
    device.addTag("c");
    device.Start();
    // Without this guard the third pass would queue another write at b and end there, never
    // reaching c.
    bool queuedOnce = false;
    device.duringRead = [&](IOTag *tag) {
        if (tag == b && !queuedOnce) {
            queuedOnce = true;
            device.AddIOTagToDeviceTagWriteQueue(b);
        }
    };
    // The read of b is finished first; the queue is looked at before the next tag, so the pass
    // ends with c unread and still returns true.
    QVERIFY(device.DoLoop());
    QCOMPARE(device.log, QStringList({"R:a", "R:b"})); // c waits
    device.log.clear();
    QVERIFY(device.DoLoop());
    // The second pass sends the write and resumes at c. It stops at the end of the list instead of
    // wrapping round to a, so the third pass is a full one again.
    QCOMPARE(device.log, QStringList({"W:b", "R:c"})); // goes on where it stopped
    device.log.clear();
    QVERIFY(device.DoLoop());
    QCOMPARE(device.log, QStringList({"R:a", "R:b", "R:c"}));
}

void TestPollingDevice::writesFasterThanAPassStarveNoTag()
{
    ScriptedDevice device;
    for (const char *id : {"a", "b", "c", "d"})
        device.addTag(id);
    IOTag *w = device.FindIOTagByID("a");
    device.Start();
    // A write arrives during every read: one tag per pass.
    device.duringRead = [&](IOTag *) { device.AddIOTagToDeviceTagWriteQueue(w); };
    for (int i = 0; i < 4; ++i)
        QVERIFY(device.DoLoop());
    // Pass 1 reads a; passes 2, 3 and 4 each write a first and then read b, c and d. If a pass
    // restarted at the head of the list after a write, a would be read four times and the others
    // never.
    QCOMPARE(device.log.filter("R:"), QStringList({"R:a", "R:b", "R:c", "R:d"}));
    // Four reads queued four writes, but the one queued during the read of d has no later pass to
    // send it.
    QCOMPARE(device.log.count("W:a"), 3);
}

void TestPollingDevice::failureCountAndOnLine()
{
    ScriptedDevice device;
    device.addTag("bad");
    device.Start();
    device.failing.insert("bad");
    // There is one tag, so each loop adds one failure. Counts 1 to 4 still leave the device on
    // line; the fifth takes it off, and a single good read brings the count back to 0.
    for (int i = 1; i <= 4; ++i) {
        device.DoLoop();
        QCOMPARE(device.failureCount(), i);
        QVERIFY(device.IsOnLine());
    }
    device.DoLoop();
    QCOMPARE(device.failureCount(), 5);
    QVERIFY(!device.IsOnLine());
    device.failing.clear();
    device.DoLoop();
    QCOMPARE(device.failureCount(), 0);
    QVERIFY(device.IsOnLine());
}

void TestPollingDevice::onLineAskedWhilePolling()
{
    // The port thread counts failures while other threads ask IsOnLine; run
    // under ThreadSanitizer this shows whether the count is shared safely.
    ScriptedDevice device;
    // Tag and failing id are set up before the thread starts, because neither the tag list nor the
    // set is guarded by the test.
    device.addTag("bad");
    device.failing.insert("bad");
    device.Start();
    std::atomic<bool> stop{false};
    std::thread poller([&] {
        while (!stop) {
            device.DoLoop();
            // Keeps the log from growing through the many passes. It is cleared on the polling
            // thread, the one that appends to it.
            device.log.clear();
        }
    });
    QElapsedTimer clock;
    clock.start();
    int offline = 0;
    while (clock.elapsed() < 200)
        offline += device.IsOnLine() ? 0 : 1;
    // The thread is stopped and joined before any check. A failed QVERIFY returns from the
    // function, and destroying a std::thread that is still joinable ends the program.
    stop = true;
    poller.join();
    QVERIFY(offline > 0);
    QVERIFY(device.failureCount() >= 5);
}

void TestPollingDevice::permissions_data()
{
    QTest::addColumn<int>("permission");
    QTest::addColumn<bool>("canRead");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("failures");

    // Each row: one failed read first, then the tag's own pass, then a write.
    QTest::newRow("read-write is read and written") << int(PERMISSION_READWRITE) << true << QStringList{"R:t", "W:t"} << 0;
    QTest::newRow("write-only: skipped read counts as good") << int(PERMISSION_WRITEONLY) << true << QStringList{"W:t"} << 0;
    QTest::newRow("read-only: queued write is dropped") << int(PERMISSION_READONLY) << true << QStringList{"R:t"} << 0;
    // The protocol's read is never reached, so no R:t is logged, yet the queued write goes out.
    // The count stays at 2 after that write, so a good write does not clear read failures.
    QTest::newRow("unreadable tag fails every pass") << int(PERMISSION_READWRITE) << false << QStringList{"W:t"} << 2;
}

void TestPollingDevice::permissions()
{
    QFETCH(int, permission);
    QFETCH(bool, canRead);
    QFETCH(QStringList, log);
    QFETCH(int, failures);
    ScriptedDevice device;
    IOTag *bad = device.addTag("bad");
    // Added after the bad tag so that its outcome is the last of the pass: a good or skipped read
    // here sets the count back to 0, whatever the bad tag added.
    IOTag *t = device.addTag("t", permission);
    device.Start();
    device.failing.insert("bad");
    if (!canRead)
        device.unreadable.insert("t");
    device.ReadIOTag(bad);
    device.ReadIOTags();
    // The bad tag is read twice, once directly and once in the pass; only what happened to t is
    // compared.
    device.log.removeAll("R:bad");
    device.AddIOTagToDeviceTagWriteQueue(t);
    device.WriteIOTags();
    QCOMPARE(device.log, log);
    QCOMPARE(device.failureCount(), failures);
    QCOMPARE(device.queued(), 0);
}

void TestPollingDevice::readHandsBytesToTheLiveTag()
{
    ScriptedDevice device;
    IOTag *t = device.addTag("t");
    IOTag *bad = device.addTag("bad");
    DBTagObject live("t", TAG_DT_WORD16, PERMISSION_READWRITE, 2, 0, TAG_TYPE_IO, nullptr);
    DBTagObject liveBad("bad", TAG_DT_WORD16, PERMISSION_READWRITE, 2, 7, TAG_TYPE_IO, nullptr);
    t->SetDBTagObject(&live);
    bad->SetDBTagObject(&liveBad);
    device.failing.insert("bad");
    device.Start();
    // One failed read does not make the pass return false. The failing tag's buffer also received
    // 0x2A, so the 7 kept below shows that its bytes were not handed on.
    QVERIFY(device.ReadIOTags());
    QCOMPARE(live.GetData().toInt(), 0x2A);
    QCOMPARE(liveBad.GetData().toInt(), 7); // keeps its last value
}

// An operator's value set and queued while a read of its tag was on the line
// is newer than what that read brings back: the tag keeps it until the write
// has gone and a later read shows what the device holds.
void TestPollingDevice::readOlderThanAQueuedWriteLeavesTheTag()
{
    ScriptedDevice device;
    IOTag *t = device.addTag("t");
    IOTag *other = device.addTag("other");
    DBTagObject live("t", TAG_DT_WORD16, PERMISSION_READWRITE, 2, 0, TAG_TYPE_IO, nullptr);
    DBTagObject liveOther("other", TAG_DT_WORD16, PERMISSION_READWRITE, 2, 0, TAG_TYPE_IO, nullptr);
    t->SetDBTagObject(&live);
    other->SetDBTagObject(&liveOther);
    device.duringRead = [&](IOTag *tag) {
        if (tag != t)
            return;
        // Runs while the read of t is still in progress. The read then returns 0x2A, which must
        // not replace the 7.
        live.SetData(QVariant(7), false);
        device.AddIOTagToDeviceTagWriteQueue(t);
    };
    device.Start();
    QVERIFY(device.ReadIOTags());
    QCOMPARE(live.GetData().toInt(), 7);
    // Otherwise the next read of t would set 7 and queue a write again, and 0x2A would never show.
    device.duringRead = nullptr;
    // The pass stopped for the write; the write goes, then the reads.
    QVERIFY(device.WriteIOTags());
    QVERIFY(device.ReadIOTags());
    // The second read pass resumed at other, so t has been read only once so far. The next call
    // starts over at t, and with no write waiting its 0x2A is accepted.
    QCOMPARE(device.log, (QStringList{"R:t", "W:t", "R:other"}));
    QVERIFY(device.ReadIOTags());
    QCOMPARE(live.GetData().toInt(), 0x2A);
    QCOMPARE(liveOther.GetData().toInt(), 0x2A);
}

void TestPollingDevice::failedWriteIsDroppedAndLogged_data()
{
    QTest::addColumn<bool>("hosted");
    QTest::newRow("a host takes the event") << true;
    QTest::newRow("no host") << false;
}

// Told once: as the host's event, else as a warning.
void TestPollingDevice::failedWriteIsDroppedAndLogged()
{
    QFETCH(bool, hosted);
    // The host is never passed to the device; that one exists is enough for the event to go there
    // instead of to the warning log.
    std::unique_ptr<RecordingHost> host(hosted ? new RecordingHost : nullptr);
    ScriptedDevice device;
    IOTag *t = device.addTag("t");
    DBTagObject live("t", TAG_DT_WORD16, PERMISSION_READWRITE, 2, 7, TAG_TYPE_IO, nullptr);
    t->SetDBTagObject(&live);
    live.SetData(12, false);
    device.failing.insert("t");
    device.Start();
    device.AddIOTagToDeviceTagWriteQueue(t);
    const QString text = QStringLiteral("value 12 not written to tag t: the device did not take it");
    WarningLog warnings;
    // A refused write still counts as a completed run of the queue: the call returns true and the
    // entry is gone, so it is not tried again.
    QVERIFY(device.WriteIOTags());
    QCOMPARE(device.log, QStringList({"W:t"}));
    QCOMPARE(device.queued(), 0);
    if (hosted) {
        QCOMPARE(host->events(), QStringList({"|" + text + "|1002"}));
        QCOMPARE(WarningLog::lines(), QStringList());
    } else {
        QCOMPARE(WarningLog::lines(), QStringList({": " + text}));
    }
}

void TestPollingDevice::queuedWritesKeepTheirValues_data()
{
    QTest::addColumn<QVariant>("refused");
    QTest::addColumn<QString>("told");
    QTest::addColumn<int>("shown");

    // An invalid QVariant refuses nothing, and an empty text means that no event is expected.
    QTest::newRow("both taken") << QVariant() << QString() << 7;
    // The later write is what the operator set last: the tag shows it.
    QTest::newRow("the first refused") << QVariant(5) << "value 5 not written to tag t: the device did not take it" << 7;
    // The device holds the first value, not the refused one.
    QTest::newRow("the last refused") << QVariant(7) << "value 7 not written to tag t: the device did not take it" << 5;
}

// Two values set before the port gets to send: each write goes with the
// value it was queued with, and a refusal names its own value.
void TestPollingDevice::queuedWritesKeepTheirValues()
{
    QFETCH(QVariant, refused);
    QFETCH(QString, told);
    QFETCH(int, shown);
    RecordingHost host;
    ScriptedDevice device;
    IOTag *t = device.addTag("t");
    DBTagObject live("t", TAG_DT_WORD16, PERMISSION_READWRITE, 2, 0, TAG_TYPE_IO, nullptr);
    t->SetDBTagObject(&live);
    device.refused = refused;
    device.Start();
    live.SetData(5, false);
    device.AddIOTagToDeviceTagWriteQueue(t);
    // The second value is set while the first is still queued. If the queue held only the tag,
    // both writes would read the current value and send 7 twice.
    live.SetData(7, false);
    device.AddIOTagToDeviceTagWriteQueue(t);
    QVERIFY(device.WriteIOTags());
    // Both values are listed in every row, since a refused write is recorded too. The extra
    // parentheses keep the macro from splitting the braced list at its comma.
    QCOMPARE(device.sent, (QVariantList{5, 7}));
    QCOMPARE(host.events(), told.isEmpty() ? QStringList() : QStringList({"|" + told + "|1002"}));
    QCOMPARE(live.GetData().toInt(), shown);
    // Sent outside the queue, a write takes the tag's write value.
    device.sent.clear();
    // Lifts the refusal, or the row that refuses 7 would fail here. In that row the tag shows 5,
    // yet its write value is still 7, and that is what a direct write sends.
    device.refused = QVariant();
    QVERIFY(device.WriteIOTag(t));
    QCOMPARE(device.sent, (QVariantList{7}));
}

void TestPollingDevice::stopMidPass()
{
    ScriptedDevice device(1000); // a long pause after each tag, cut short by Stop
    IOTag *a = device.addTag("a");
    device.addTag("b");
    device.Start();
    device.duringRead = [&](IOTag *tag) {
        // Stop comes from inside the read, so the pass meets it when the pause after a is due. An
        // uncut pause would take 1000 ms, far over the 200 ms allowed, and b must not be read.
        if (tag == a)
            device.Stop();
    };
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!device.ReadIOTags());
    QVERIFY(clock.elapsed() < 200);
    QCOMPARE(device.log, QStringList({"R:a"}));
    device.AddIOTagToDeviceTagWriteQueue(a);
    QVERIFY(!device.WriteIOTags()); // stopped: the write stays queued
    QCOMPARE(device.queued(), 1);
}

void TestPollingDevice::pauseAfterEachTag_data()
{
    QTest::addColumn<int>("pollDelay");
    QTest::addColumn<int>("pause");

    // The pause is the larger of floor and poll delay: with a floor of 10, a delay of 0 gives 10
    // and a delay of 100 gives 100. Without settings the floor does not apply either.
    QTest::newRow("poll delay 0 still pauses the floor") << 0 << 10;
    QTest::newRow("poll delay 100") << 100 << 100;
    QTest::newRow("no settings, no pause") << -1 << 0;
}

void TestPollingDevice::pauseAfterEachTag()
{
    QFETCH(int, pollDelay);
    QFETCH(int, pause);
    ScriptedDevice device(pollDelay);
    device.addTag("a");
    device.addTag("b");
    device.addTag("c");
    device.Start();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(device.ReadIOTags());
    const qint64 ms = clock.elapsed();
    // The pause follows the last tag too, so three tags give three pauses: for 100 ms the pass
    // must take at least 300 and less than 550. The 250 ms on top leave room for a slow scheduler.
    QVERIFY2(ms >= 3 * pause && ms < 3 * pause + 250, qPrintable(QString::number(ms)));
}

void TestPollingDevice::classFloorsAndPortNames_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("pollDelay");
    QTest::addColumn<int>("pause");
    QTest::addColumn<QString>("portName");

    QTest::newRow("RTU floor 5") << "MODBUSRTU" << 0 << 5 << "COM3";
    QTest::newRow("ASCII floor 10") << "MODBUSASCII" << 0 << 10 << "COM3";
    // A delay that is set but lies under the floor is raised: 3 becomes 10.
    QTest::newRow("FX floor 10") << "FXPROTOCOL" << 3 << 10 << "COM3";
    QTest::newRow("S7 floor 10") << "S7" << 0 << 10 << "COM3";
    QTest::newRow("S7 poll delay 100") << "S7" << 100 << 100 << "COM3";
    // The name joins the first two fields of the settings with a colon, while the serial rows use
    // the first field alone.
    QTest::newRow("TCP: host and port") << "MODBUSTCP" << 20 << 20 << "127.0.0.1:1502";
}

void TestPollingDevice::classFloorsAndPortNames()
{
    QFETCH(QString, protocol);
    QFETCH(int, pollDelay);
    QFETCH(int, pause);
    QFETCH(QString, portName);
    CWorkSpaceObj project;
    DeviceInfoObject *def;
    if (protocol == "MODBUSTCP") {
        def = new NetDevice;
        def->m_strPortSettings = "127.0.0.1|1502|x|0";
    } else {
        def = new ComDevice;
        def->m_strPortSettings = "COM3|9600|8|1|N|0";
    }
    // LoadData finds the definition by this name, so it has to match the string passed below.
    def->m_strName = protocol + "_1";
    def->m_nNumber8 = pollDelay;
    project.Devices().insert(def);

    std::unique_ptr<PollingDevice> device = plc::makeDevice(protocol);
    QVERIFY(device->GetDeviceName().isEmpty());
    QVERIFY(device->GetPortName().isEmpty());
    RecordingHost host;
    device->LoadData(protocol + "_1"); // COM3 has no device here; only the names matter
    QCOMPARE(device->GetDeviceName(), protocol + "_1");
    QCOMPARE(device->pauseAfterTagMs(), pause);
    QCOMPARE(device->GetPortName(), portName);
}

void TestPollingDevice::missingDefinitionIsReported_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("text");

    QTest::newRow("RTU") << "MODBUSRTU" << "ComPort open fail!";
    QTest::newRow("ASCII") << "MODBUSASCII" << "Com ASCII Port open fail!";
    QTest::newRow("TCP") << "MODBUSTCP" << "NetPort open fail!";
    QTest::newRow("FX") << "FXPROTOCOL" << "Mitsubishi ComPort open fail!";
    QTest::newRow("S7") << "S7" << "s7 200 ComPort open fail!";
}

void TestPollingDevice::missingDefinitionIsReported()
{
    QFETCH(QString, protocol);
    QFETCH(QString, text);
    CWorkSpaceObj project;
    std::unique_ptr<PollingDevice> device = plc::makeDevice(protocol);
    {
        // The host's event is the one record.
        RecordingHost host;
        WarningLog warnings;
        // The same device fails to load twice, first with a host and then without, so a failure
        // has to be reported on each attempt and not just the first.
        QVERIFY(!device->LoadData("NONE_1"));
        QCOMPARE(host.events(), QStringList({"Run_Logger|" + text + "|1002"}));
        QCOMPARE(WarningLog::lines(), QStringList());
    }
    {
        // Without a host, the warning.
        WarningLog warnings;
        QVERIFY(!device->LoadData("NONE_1"));
        QCOMPARE(WarningLog::lines(), QStringList({text}));
    }
    // The device still polls; its reads fail.
    device->Start();
    QVERIFY(device->IsRunning());
}

void TestPollingDevice::destroyWithQueuedWrites()
{
    auto device = std::make_unique<ScriptedDevice>();
    IOTag *a = device->addTag("a");
    // Becomes null when the tag is destroyed. The tag sits in the queue twice and in the tag list
    // once, yet must be deleted exactly once.
    QPointer<IOTag> watch(a);
    device->AddIOTagToDeviceTagWriteQueue(a);
    device->AddIOTagToDeviceTagWriteQueue(a);
    device.reset();
    QVERIFY(watch.isNull());
}

void TestPollingDevice::queueingDoesNotWaitForASlowRead()
{
    FxPeer peer;
    ResponderLine line;
    QVERIFY(line.start("COM9", &FxPeer::frameLength, [&](const QByteArray &f) { return peer.answer(f); }));
    CWorkSpaceObj project;
    auto *def = new ComDevice;
    def->m_strName = "FXPROTOCOL_SLOW";
    def->m_strPortSettings = "COM9|9600|7|1|E|0";
    project.Devices().insert(def);
    MitsubishiDevice device;
    QVERIFY(device.LoadData("FXPROTOCOL_SLOW"));
    auto *tag = new IOTag;
    tag->SetTagID("d0");
    tag->SetRegisterArea("D");
    tag->SetDataType(TAG_DT_WORD16);
    tag->SetTagBufferLength(8);
    device.AddIOTagToDeviceTagList(tag);
    device.Start();
    // Gets the greeting out of the way before the peer is made slow, so that the timed read below
    // is an ordinary one.
    device.ReadIOTags(); // greets
    peer.setSlowMs(800);
    peer.arm(FxPeer::Slow);
    std::thread poller([&] { device.ReadIOTags(); });
    QThread::msleep(150); // the read is waiting on the line now
    QElapsedTimer clock;
    // The read began about 150 ms ago and its answer takes 800, so queueing that waited for it
    // would need some 650 ms. The limit of 50 tells the two cases apart.
    clock.start();
    device.AddIOTagToDeviceTagWriteQueue(tag);
    const qint64 ms = clock.elapsed();
    // Joined before the check, since a failing QVERIFY2 returns at once and would destroy a
    // joinable thread.
    poller.join();
    QVERIFY2(ms < 50, qPrintable(QString::number(ms)));
    device.Stop();
}

QTEST_MAIN(TestPollingDevice)
#include "tst_pollingdevice.moc"
