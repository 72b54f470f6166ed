/*
 * Builds one slave process, one device and one port thread per index, joined by tags that are
 * registered under their id in RealTimeDB::rtdb. Input tags carry preset slave values up into the
 * database; output tags carry values from SetData down to the slave and, by polling, back again.
 * The port threads start only once every tag is in place, and they are stopped before the devices
 * and live tags go, since these are linked by raw pointers.
 */
#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/portthread.h"
#include "Vantor/drivers/tcpipmodbusdevice.h"

#include "modbuspeers.h"
#include "plctestutil.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// Four port threads poll four pymodbus slaves while another thread writes
// through the tag database: every write must reach its slave, every value
// its live tag.
class TestPortLoad : public QObject
{
    Q_OBJECT

private slots:
    void fourPortsUnderWrites();
};

namespace {

// Counters is the part of WriteTags that is rewritten in every round; the other 28 tags need one
// round each, so Rounds must not fall below 28. With a 10 ms sleep per round, 450 rounds keep the
// writer busy for at least 4.5 s, and the read tags have to arrive within that time.
enum { Devices = 4, ReadTags = 16, WriteTags = 32, Counters = 4, WriteBase = 100, Rounds = 450 };

// Differs for each device and tag, so a value that lands in the wrong place shows: device 3, tag
// 15 gives 4015. The presets stay below the unique values (10004 to 10331 as used) and the
// counters (20000 to 20449), and all of them fit in 16 bits.
int preset(int d, int k) { return 1000 * (d + 1) + k; }
int uniqueValue(int d, int k) { return 10000 + 100 * d + k; }
QString aiId(int d, int k) { return QStringLiteral("d%1_ai%2").arg(d).arg(k); }
QString aoId(int d, int k) { return QStringLiteral("d%1_ao%2").arg(d).arg(k); }

} // namespace

void TestPortLoad::fourPortsUnderWrites()
{
    CWorkSpaceObj project;
    peers::Process slaves[Devices];
    int ports[Devices];
    for (int d = 0; d < Devices; ++d) {
        ports[d] = peers::freeTcpPort();
        QStringList args{peers::slaveScript(), "--tcp", QString::number(ports[d])};
        for (int k = 0; k < ReadTags; ++k)
            args << "--ir" << QStringLiteral("%1:H:%2").arg(k).arg(preset(d, k));
        QVERIFY(slaves[d].start("/usr/bin/python3", args, "ready"));
        auto *def = new NetDevice;
        def->m_strName = QStringLiteral("MODBUSTCP_%1").arg(d);
        def->m_strPortSettings = QStringLiteral("127.0.0.1|%1|x|0").arg(ports[d]);
        project.Devices().insert(def);
    }

    std::vector<std::unique_ptr<TCPIPModbusDevice>> devices;
    std::vector<std::unique_ptr<DBTagObject>> live;
    std::vector<std::unique_ptr<PortThread>> threads;
    auto addTag = [&](TCPIPModbusDevice *device, int d, const QString &id, const char *area, int address) {
        auto *tag = new IOTag;
        tag->SetTagID(id);
        tag->SetDeviceName(QStringLiteral("MODBUSTCP_%1").arg(d));
        tag->SetDeviceAddress(1);
        tag->SetRegisterArea(area);
        tag->SetRegisterAddress(address);
        tag->SetDataType(TAG_DT_WORD16);
        tag->SetTagBufferLength(8);
        // The vector owns the live tag, while the database and the IOTag are given the bare
        // pointer. The entries therefore have to leave rtdb before the vector is destroyed.
        live.push_back(std::make_unique<DBTagObject>(id, TAG_DT_WORD16, PERMISSION_READWRITE, 2, 0, TAG_TYPE_IO, nullptr));
        live.back()->SetVendor(device);
        tag->SetDBTagObject(live.back().get());
        RealTimeDB::rtdb.insert(id, live.back().get());
        device->AddIOTagToDeviceTagList(tag);
    };
    for (int d = 0; d < Devices; ++d) {
        devices.push_back(std::make_unique<TCPIPModbusDevice>());
        TCPIPModbusDevice *device = devices.back().get();
        QVERIFY(device->LoadData(QStringLiteral("MODBUSTCP_%1").arg(d)));
        for (int k = 0; k < ReadTags; ++k)
            addTag(device, d, aiId(d, k), "AI", k);
        for (int k = 0; k < WriteTags; ++k)
            addTag(device, d, aoId(d, k), "AO", WriteBase + k);
        threads.push_back(std::make_unique<PortThread>(device->GetPortName()));
        threads.back()->AddVendor(device);
    }
    for (auto &t : threads)
        t->Start();

    // The writer: counters rewritten every round, and each other tag
    // written once, one per round per device.
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        for (int r = 0; r < Rounds; ++r) {
            for (int d = 0; d < Devices; ++d) {
                for (int k = 0; k < Counters; ++k)
                    RealTimeDB::SetData(aoId(d, k), 20000 + r);
                // Round 0 writes tag 4 and round 27 writes tag 31; from round 28 on only the
                // counters change.
                const int k = Counters + r;
                if (k < WriteTags)
                    RealTimeDB::SetData(aoId(d, k), uniqueValue(d, k));
            }
            QThread::msleep(10);
        }
        writing = false;
    });
    // The last round is 449, so the counters must end at 20449; an older count left in a slave
    // fails the comparison.
    auto expected = [](int d, int k) { return k < Counters ? 20000 + Rounds - 1 : uniqueValue(d, k); };
    auto value = [](const QString &id) { return RealTimeDB::rtdb.value(id)->GetData().toInt(); };

    // Every read tag reaches its value while the writes still pour in.
    const bool allRead = plc::waitFor([&] {
        for (int d = 0; d < Devices; ++d)
            for (int k = 0; k < ReadTags; ++k)
                if (value(aiId(d, k)) != preset(d, k))
                    return false;
        return true;
    }, 10000, 20);
    // Sampled before the join, which returns only after the writer has cleared the flag. The join
    // in turn precedes the checks: a failing QVERIFY returns at once, and destroying a std::thread
    // that is still joinable terminates the program.
    const bool stillWriting = writing;
    writer.join();
    QVERIFY(allRead);
    QVERIFY(stillWriting);

    // Every write reached its slave, as an independent client reads it ...
    for (int d = 0; d < Devices; ++d) {
        QStringList want;
        for (int k = 0; k < WriteTags; ++k)
            want << QString::number(expected(d, k));
        QStringList got;
        QVERIFY(plc::waitFor([&] { got = peers::mbpollRead(ports[d], "4", WriteBase, WriteTags); return got == want; }, 10000, 20));
        QCOMPARE(got, want);
    }
    // ... and polls bring the written values back into the live tags.
    QVERIFY(plc::waitFor([&] {
        for (int d = 0; d < Devices; ++d)
            for (int k = 0; k < WriteTags; ++k)
                if (value(aoId(d, k)) != expected(d, k))
                    return false;
        return true;
    }, 10000, 20));

    QElapsedTimer clock;
    clock.start();
    for (auto &t : threads)
        t->Stop();
    QVERIFY(clock.elapsed() < 2000);
    for (auto &t : threads)
        QVERIFY(t->isFinished());
    for (auto &device : devices) {
        QVERIFY(device->IsOnLine());
        QCOMPARE(device->failureCount(), 0);
    }
    threads.clear();
    devices.clear();
    for (auto &tag : live)
        RealTimeDB::rtdb.remove(tag->GetID());
}

QTEST_MAIN(TestPortLoad)
#include "tst_portload.moc"
