/*
 * Runs drivers in a PortThread and checks starting, stopping, restarting and how long Stop may
 * take. Most tests use CountingVendor stubs, whose counters the test reads while the port thread
 * makes the passes; the last one puts a real polling device on a line that stays silent. The tests
 * with stubs wait until passes have been counted before they go on, so the figures compared come
 * from a thread that is really at work.
 */
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/tagdatatype.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/ivendor.h"
#include "Vantor/drivers/mitsubishidevice.h"
#include "Vantor/drivers/portthread.h"
#include "Vantor/drivers/s7_200device.h"

#include "plctestutil.h"
#include "scriptedresponder.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QtTest>

#include <atomic>

namespace {

// A driver whose pass takes a set time that Stop cannot cut short, as an
// exchange on the line; counts every call.
class CountingVendor : public IVendor
{
public:
    explicit CountingVendor(int passMs = 0)
        : m_passMs(passMs)
    {
    }
    bool Open() override { ++opens; return true; }
    void Initialize() override { ++initialises; }
    // Sets the inherited m_running itself, since the base Start is not called from here.
    bool Start() override { ++starts; m_running = true; return true; }
    bool Stop() override { ++stops; m_running = false; return true; }
    bool Close() override { ++closes; return true; }
    bool DoLoop() override
    {
        // Raised before the pass is counted and lowered only after the sleep, so a reader that
        // sees it true has caught the driver in the middle of a pass.
        inPass = true;
        ++loops;
        if (m_passMs > 0)
            QThread::msleep(ulong(m_passMs));
        inPass = false;
        return true;
    }

    // Atomic because the port thread changes them while the test thread polls them.
    std::atomic<int> opens{0}, initialises{0}, starts{0}, stops{0}, closes{0}, loops{0};
    std::atomic<bool> inPass{false};

private:
    const int m_passMs;
};

} // namespace

class TestPortThread : public QObject
{
    Q_OBJECT

private slots:
    void noDriversStartsAndStops();
    void startTwiceStartsOnce();
    void runningDriverIsNotOpenedAgain();
    void stopDuringSecondOfThree();
    void stoppedThreadStartsAgain();
    void stopWithinOneTimeoutOnASilentLine_data();
    void stopWithinOneTimeoutOnASilentLine();
};

void TestPortThread::noDriversStartsAndStops()
{
    PortThread thread("COM1");
    thread.Start();
    QVERIFY(thread.IsRunning());
    QThread::msleep(30);
    QElapsedTimer clock;
    clock.start();
    thread.Stop();
    // With no driver there is no exchange to wait out, so Stop has to return almost at once.
    QVERIFY(clock.elapsed() < 100);
    QVERIFY(!thread.IsRunning());
    QVERIFY(thread.isFinished());
}

void TestPortThread::startTwiceStartsOnce()
{
    CountingVendor a, b;
    PortThread thread("COM1");
    thread.AddVendor(&a);
    thread.AddVendor(&b);
    thread.Start();
    thread.Start();
    // Several passes of both drivers give a second opening, if the second Start caused one, time
    // to show in the counts below.
    QVERIFY(plc::waitFor([&] { return a.loops > 3 && b.loops > 3; }));
    QCOMPARE(a.opens.load(), 1);
    QCOMPARE(a.initialises.load(), 1);
    QCOMPARE(b.starts.load(), 1);
    thread.Stop();
    QCOMPARE(a.stops.load(), 1);
    QCOMPARE(b.closes.load(), 1);
    QVERIFY(thread.isFinished());
}

void TestPortThread::runningDriverIsNotOpenedAgain()
{
    CountingVendor a;
    // The qualified call goes past the counting override: the driver is running, yet starts stays
    // 0, so the zeros checked below speak for the thread alone.
    a.IVendor::Start(); // already running
    PortThread thread("COM1");
    thread.AddVendor(&a);
    thread.Start();
    QVERIFY(plc::waitFor([&] { return a.loops > 0; }));
    QCOMPARE(a.opens.load(), 0);
    QCOMPARE(a.starts.load(), 0);
    thread.Stop();
}

void TestPortThread::stopDuringSecondOfThree()
{
    CountingVendor first, second(300), third;
    PortThread thread("COM1");
    thread.AddVendor(&first);
    thread.AddVendor(&second);
    thread.AddVendor(&third);
    thread.Start();
    // A pass of the third shows that a full round is behind; inPass then catches the thread inside
    // the second driver's 300 ms.
    QVERIFY(plc::waitFor([&] { return third.loops > 0 && second.inPass; }));
    const int thirdLoops = third.loops;
    QElapsedTimer clock;
    clock.start();
    thread.Stop();
    const qint64 ms = clock.elapsed();
    // At most 300 ms of the pass are left when Stop is called, which leaves 100 ms for ending the
    // thread.
    QVERIFY2(ms < 400, qPrintable(QString::number(ms))); // the exchange in progress ends, no more
    // An unchanged count shows that the round was broken off after the second driver and did not
    // go on to the third.
    QCOMPARE(third.loops.load(), thirdLoops);
    QVERIFY(thread.isFinished());
    QCOMPARE(second.stops.load(), 1);
}

void TestPortThread::stoppedThreadStartsAgain()
{
    CountingVendor a;
    PortThread thread("COM1");
    thread.AddVendor(&a);
    thread.Start();
    QVERIFY(plc::waitFor([&] { return a.loops > 0; }));
    thread.Stop();
    // The counter runs on over a restart, so passes of the second run are known by exceeding this
    // value.
    const int loops = a.loops;
    thread.Start();
    QVERIFY(plc::waitFor([&] { return a.loops > loops; }));
    QCOMPARE(a.opens.load(), 2); // stopped drivers are started again
    thread.Stop();
    QVERIFY(thread.isFinished());
}

void TestPortThread::stopWithinOneTimeoutOnASilentLine_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("timeoutMs");

    // The time-out column is not handed to the device. It only sets the wait and the limit in the
    // test, so it has to agree with the time-out the driver itself uses.
    QTest::newRow("FX, reply time-out") << "FXPROTOCOL" << "D" << 1000;
    QTest::newRow("S7, acknowledge time-out") << "S7" << "V" << 3000;
}

void TestPortThread::stopWithinOneTimeoutOnASilentLine()
{
    QFETCH(QString, protocol);
    QFETCH(QString, area);
    QFETCH(int, timeoutMs);
    // The far end answers only the FX greeting: every exchange waits out
    // its time-out.
    ResponderLine line;
    // The first function takes whatever has arrived as one frame; the second answers a lone 0x05
    // with 0x06 and anything else with nothing.
    QVERIFY(line.start(
        "COM11", [](const QByteArray &b) { return b.size(); },
        [](const QByteArray &f) { return f == QByteArray(1, 0x05) ? QByteArray(1, 0x06) : QByteArray(); }));
    CWorkSpaceObj project;
    auto *def = new ComDevice;
    def->m_strName = protocol + "_SILENT";
    def->m_strPortSettings = "COM11|9600|8|1|N|0";
    project.Devices().insert(def);
    std::unique_ptr<PollingDevice> device = plc::makeDevice(protocol);
    QVERIFY(device->LoadData(def->m_strName));
    for (int i = 0; i < 3; ++i) {
        auto *tag = new IOTag;
        tag->SetTagID(QString::number(i));
        tag->SetRegisterArea(area);
        tag->SetRegisterAddress(i * 2);
        tag->SetDataType(TAG_DT_WORD16);
        tag->SetDeviceAddress(2);
        tag->SetTagBufferLength(8);
        device->AddIOTagToDeviceTagList(tag);
    }
    PortThread thread(device->GetPortName());
    thread.AddVendor(device.get());
    thread.Start();
    // Stop comes after 800 ms in the FX row and after 1800 ms in the S7 row.
    QThread::msleep(timeoutMs / 2 + 300); // in the middle of an exchange
    QElapsedTimer clock;
    clock.start();
    thread.Stop();
    const qint64 ms = clock.elapsed();
    // The limit is one whole time-out and 300 ms of slack, 1300 ms for FX and 3300 ms for S7,
    // however far the exchange had got.
    QVERIFY2(ms <= timeoutMs + 300, qPrintable(QString::number(ms)));
    QVERIFY(thread.isFinished());
    QVERIFY(!device->IsRunning());
}

QTEST_MAIN(TestPortThread)
#include "tst_portthread.moc"
