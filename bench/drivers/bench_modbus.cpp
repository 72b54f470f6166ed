// Modbus TCP polling rate of the driver against libmodbus clients, both
// reading the same libmodbus servers over loopback: a block of 125 holding
// registers, 200 single-register tags spread over the map, and ten devices
// polled at once by a thread each, every device its own server.
//
// The two sides take turns in short slices within each run, so that a busy
// spell of a shared machine falls on both alike.
//
//   bench_modbus [seconds per run and side, default 1]

#include "bench/benchresult.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/netport.h"
#include "Vantor/drivers/tcpipmodbus.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>

#include <modbus/modbus.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace {

const int kBlock = 125;
const int kSpread = 200;
const int kStride = 47; // single tags at 0, 47, 94, ... (mod 9000)
const int kDevices = 10;
const int kRounds = 5;
const int kSlices = 50; // turns of each side per run

int tagAddress(int i)
{
    return (i * kStride) % 9000;
}

struct Count
{
    long requests = 0;
    long failures = 0;
};

// Polls for the given time; gives the requests made and failed.
using Poller = std::function<Count(double seconds)>;

struct Rate
{
    double requests = 0; // per second
    long failures = 0;
};

// One run: the two pollers in turns; the rates of both.
std::pair<Rate, Rate> compare(double seconds, const Poller &ours, const Poller &theirs)
{
    double time[2] = {0, 0};
    Count total[2];
    for (int slice = 0; slice < kSlices; ++slice) {
        for (int side = 0; side < 2; ++side) {
            QElapsedTimer clock;
            clock.start();
            const Count c = (side == 0 ? ours : theirs)(seconds / kSlices);
            time[side] += clock.nsecsElapsed() / 1e9;
            total[side].requests += c.requests;
            total[side].failures += c.failures;
        }
    }
    auto rate = [&](int side) { return Rate{total[side].requests / time[side], total[side].failures}; };
    return {rate(0), rate(1)};
}

// Runs one request after another for the given time.
Count pollFor(double seconds, const std::function<bool(long)> &request)
{
    Count count;
    QElapsedTimer clock;
    clock.start();
    while (clock.nsecsElapsed() < qint64(seconds * 1e9)) {
        if (!request(count.requests))
            ++count.failures;
        ++count.requests;
    }
    return count;
}

// Threads polling at once, each with its own connection: released together
// for a slice, which ends when the last one is done.
class PollingThreads
{
public:
    // request(thread, n) makes the n-th request of that thread.
    PollingThreads(int threads, std::function<bool(int, long)> request) : m_request(std::move(request))
    {
        for (int i = 0; i < threads; ++i) {
            m_threads.emplace_back(QThread::create([this, i] { work(i); }));
            m_threads.back()->start();
        }
    }
    ~PollingThreads()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        for (auto &t : m_threads)
            t->wait();
    }

    Count run(double seconds)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_slice = seconds;
        m_count = Count();
        m_busy = int(m_threads.size());
        ++m_generation;
        m_wake.notify_all();
        m_done.wait(lock, [this] { return m_busy == 0; });
        return m_count;
    }

private:
    void work(int index)
    {
        long n = 0;
        int seen = 0;
        for (;;) {
            double slice;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] { return m_quit || m_generation != seen; });
                if (m_quit)
                    return;
                seen = m_generation;
                slice = m_slice;
            }
            const Count c = pollFor(slice, [&](long) { return m_request(index, n++); });
            std::lock_guard<std::mutex> lock(m_mutex);
            m_count.requests += c.requests;
            m_count.failures += c.failures;
            if (--m_busy == 0)
                m_done.notify_one();
        }
    }

    std::function<bool(int, long)> m_request;
    std::vector<std::unique_ptr<QThread>> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    int m_generation = 0;
    double m_slice = 0;
    int m_busy = 0;
    bool m_quit = false;
    Count m_count;
};

IOTag *holdingTag(int address, int type, int bytes)
{
    auto *tag = new IOTag;
    tag->SetRegisterArea(QStringLiteral("AO"));
    tag->SetDataType(type);
    tag->SetDeviceAddress(1);
    tag->SetRegisterAddress(address);
    tag->SetTagBufferLength(bytes);
    return tag;
}

// The driver of one device: its connection and the 200 single tags.
struct DriverDevice
{
    explicit DriverDevice(int port) : net(QStringLiteral("127.0.0.1"), port)
    {
        protocol.setPort(&net);
        for (int i = 0; i < kSpread; ++i)
            tags.emplace_back(holdingTag(tagAddress(i), 5, 8));
    }
    bool poll(long n) { return protocol.readData(tags[size_t(n % kSpread)].get()) == 1; }

    NetPort net;
    TCPIPModbus protocol;
    std::vector<std::unique_ptr<IOTag>> tags;
};

// A libmodbus client of one device, connected on first use.
struct LibmodbusDevice
{
    explicit LibmodbusDevice(int port) : ctx(modbus_new_tcp("127.0.0.1", port)) { modbus_set_slave(ctx, 1); }
    ~LibmodbusDevice()
    {
        modbus_close(ctx);
        modbus_free(ctx);
    }
    bool connect()
    {
        if (!connected)
            connected = modbus_connect(ctx) == 0;
        return connected;
    }
    bool poll(long n)
    {
        uint16_t reg;
        return connect() && modbus_read_registers(ctx, tagAddress(int(n % kSpread)), 1, &reg) == 1;
    }

    modbus_t *ctx;
    bool connected = false;
};

void report(const char *what, const std::vector<std::pair<Rate, Rate>> &runs)
{
    std::vector<double> ours, theirs;
    long failures = 0;
    for (const auto &run : runs) {
        ours.push_back(1e6 / run.first.requests);
        theirs.push_back(1e6 / run.second.requests);
        failures += run.first.failures + run.second.failures;
    }
    const double us = BenchMedian(ours);
    const double peer = BenchMedian(theirs);
    std::printf("%-36s driver %9.0f req/s | libmodbus %9.0f req/s | ratio %.2f%s\n", what, 1e6 / us, 1e6 / peer,
                peer / us, failures ? "  (failures!)" : "");
    // Microseconds per request: the ratio is our rate over libmodbus's.
    BenchResult(what, us, peer, "ratio", 1, "us");
}

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    return probe.serverPort();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;

    // One server per device; the single-connection rows use the first.
    std::vector<int> ports;
    std::vector<std::unique_ptr<QProcess>> servers;
    for (int i = 0; i < kDevices; ++i) {
        ports.push_back(freePort());
        servers.emplace_back(new QProcess);
        servers.back()->start(QStringLiteral(GV_BENCH_SLAVE), {QStringLiteral("tcp"), QString::number(ports.back())});
        if (!servers.back()->waitForReadyRead(5000) || !servers.back()->readAllStandardOutput().contains("ready")) {
            std::fprintf(stderr, "the libmodbus server did not start\n");
            return 1;
        }
    }

    DriverDevice driver(ports[0]);
    std::unique_ptr<IOTag> block(holdingTag(0, 15, 2 * kBlock));
    LibmodbusDevice client(ports[0]);
    if (!client.connect()) {
        std::fprintf(stderr, "libmodbus client could not connect\n");
        return 1;
    }
    uint16_t regs[kBlock];

    std::vector<std::unique_ptr<DriverDevice>> drivers;
    std::vector<std::unique_ptr<LibmodbusDevice>> clients;
    for (int i = 0; i < kDevices; ++i) {
        drivers.emplace_back(new DriverDevice(ports[size_t(i)]));
        clients.emplace_back(new LibmodbusDevice(ports[size_t(i)]));
    }
    // Each connection is made and used on its own thread.
    PollingThreads driverThreads(kDevices, [&](int i, long n) { return drivers[size_t(i)]->poll(n); });
    PollingThreads clientThreads(kDevices, [&](int i, long n) { return clients[size_t(i)]->poll(n); });

    std::printf("Modbus TCP over loopback against libmodbus servers, median of %d runs of %.1f s a side\n", kRounds,
                seconds);
    std::vector<std::pair<Rate, Rate>> blockRuns, spreadRuns, deviceRuns;
    for (int round = 0; round < kRounds; ++round) {
        blockRuns.push_back(compare(
            seconds, [&](double s) { return pollFor(s, [&](long) { return driver.protocol.readData(block.get()) == 1; }); },
            [&](double s) {
                return pollFor(s, [&](long) { return modbus_read_registers(client.ctx, 0, kBlock, regs) == kBlock; });
            }));
        spreadRuns.push_back(compare(
            seconds, [&](double s) { return pollFor(s, [&](long n) { return driver.poll(n); }); },
            [&](double s) { return pollFor(s, [&](long n) { return client.poll(n); }); }));
        deviceRuns.push_back(compare(
            seconds, [&](double s) { return driverThreads.run(s); }, [&](double s) { return clientThreads.run(s); }));
    }
    report("block of 125 registers", blockRuns);
    report("200 single tags", spreadRuns);
    report("ten devices, a polling thread each", deviceRuns);

    for (auto &server : servers) {
        server->kill();
        server->waitForFinished(2000);
    }
    return 0;
}
