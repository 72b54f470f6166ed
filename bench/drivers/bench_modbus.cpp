// Modbus TCP polling rate of the driver against a libmodbus client, both
// reading the same libmodbus server over loopback: a block of 125 holding
// registers, and 200 single-register tags spread over the map.
//
//   bench_modbus [seconds per run, default 1]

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
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

const int kBlock = 125;
const int kSpread = 200;
const int kStride = 47; // single tags at 0, 47, 94, ... (mod 9000)
const int kRounds = 5;

int tagAddress(int i)
{
    return (i * kStride) % 9000;
}

struct Rate
{
    double requests = 0;
    double registers = 0;
    int failures = 0;
};

// Runs one request after another for the given time.
Rate measure(double seconds, int registersPerRequest, const std::function<bool(int)> &request)
{
    Rate rate;
    QElapsedTimer clock;
    clock.start();
    long n = 0;
    while (clock.nsecsElapsed() < qint64(seconds * 1e9)) {
        if (!request(int(n)))
            ++rate.failures;
        ++n;
    }
    const double s = clock.nsecsElapsed() / 1e9;
    rate.requests = n / s;
    rate.registers = n * double(registersPerRequest) / s;
    return rate;
}

void report(const char *what, const Rate &ours, const Rate &theirs)
{
    std::printf("%-28s driver %9.0f req/s %10.0f reg/s | libmodbus %9.0f req/s %10.0f reg/s | ratio %.2f%s\n",
                what, ours.requests, ours.registers, theirs.requests, theirs.registers,
                ours.requests / theirs.requests,
                ours.failures || theirs.failures ? "  (failures!)" : "");
    // Microseconds per request: the ratio is our rate over libmodbus's.
    BenchResult(what, 1e6 / ours.requests, 1e6 / theirs.requests, "ratio", 1, "us");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;

    int port;
    {
        QTcpServer probe;
        probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        port = probe.serverPort();
    }
    QProcess server;
    server.start(QStringLiteral(GV_BENCH_SLAVE), {QStringLiteral("tcp"), QString::number(port)});
    if (!server.waitForReadyRead(5000) || !server.readAllStandardOutput().contains("ready")) {
        std::fprintf(stderr, "the libmodbus server did not start\n");
        return 1;
    }

    // The driver.
    NetPort net(QStringLiteral("127.0.0.1"), port);
    TCPIPModbus driver;
    driver.setPort(&net);
    IOTag block;
    block.SetRegisterArea(QStringLiteral("AO"));
    block.SetDataType(15);
    block.SetDeviceAddress(1);
    block.SetTagBufferLength(2 * kBlock);
    std::vector<std::unique_ptr<IOTag>> tags;
    for (int i = 0; i < kSpread; ++i) {
        tags.emplace_back(new IOTag);
        tags.back()->SetRegisterArea(QStringLiteral("AO"));
        tags.back()->SetDataType(5);
        tags.back()->SetDeviceAddress(1);
        tags.back()->SetRegisterAddress(tagAddress(i));
        tags.back()->SetTagBufferLength(8);
    }

    // The libmodbus client.
    modbus_t *client = modbus_new_tcp("127.0.0.1", port);
    modbus_set_slave(client, 1);
    if (modbus_connect(client) < 0) {
        std::fprintf(stderr, "libmodbus client could not connect\n");
        return 1;
    }
    uint16_t regs[kBlock];

    std::printf("Modbus TCP over loopback against a libmodbus server, median of %d alternating runs of %.1f s\n",
                kRounds, seconds);
    auto median = [](std::vector<Rate> runs) {
        std::sort(runs.begin(), runs.end(), [](const Rate &a, const Rate &b) { return a.requests < b.requests; });
        return runs[runs.size() / 2];
    };
    std::vector<Rate> ourBlock, theirBlock, ourSpread, theirSpread;
    for (int round = 0; round < kRounds; ++round) {
        ourBlock.push_back(measure(seconds, kBlock, [&](int) { return driver.readData(&block) == 1; }));
        theirBlock.push_back(measure(seconds, kBlock, [&](int) { return modbus_read_registers(client, 0, kBlock, regs) == kBlock; }));
        ourSpread.push_back(measure(seconds, 1, [&](int n) { return driver.readData(tags[size_t(n % kSpread)].get()) == 1; }));
        theirSpread.push_back(measure(seconds, 1, [&](int n) { return modbus_read_registers(client, tagAddress(n % kSpread), 1, regs) == 1; }));
    }
    report("block of 125 registers", median(ourBlock), median(theirBlock));
    report("200 single tags", median(ourSpread), median(theirSpread));

    modbus_close(client);
    modbus_free(client);
    server.kill();
    server.waitForFinished(2000);
    return 0;
}
